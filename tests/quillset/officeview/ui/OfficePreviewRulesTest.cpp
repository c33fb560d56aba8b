// The page picture's rules through a recording canvas: which page image the
// settings choose, and where the staples and holes go.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "quillset/officeview/ui/OfficePreviewRules.h"

namespace {

// PaintPreview runs here against a canvas that records each call instead of drawing, and the
// recorded marks are compared with positions worked out by hand. A Picture holds the settings by
// key and hands them over through a lookup callback, so a test changes the map or the page size
// first and paints afterwards. Paint returns the staples and holes without the page mark, which
// stays on the canvas for the tests that check the page's place. The last test skips the painting
// and asks the lookup tables directly.
struct Mark {
  std::string what;
  int x, y;
  bool turned, unscaled;
  bool operator==(const Mark& o) const {
    return what == o.what && x == o.x && y == o.y && turned == o.turned && unscaled == o.unscaled;
  }
};
// GoogleTest finds this through the namespace of Mark and uses it to print the marks of a failed
// comparison. A flag appears only when set, as in "staple(26,80,turned)".
std::ostream& operator<<(std::ostream& os, const Mark& m) {
  return os << m.what << "(" << m.x << "," << m.y << (m.turned ? ",turned" : "") << (m.unscaled ? ",unscaled" : "")
            << ")";
}

class RecordingCanvas : public officeui::PreviewCanvas {
 public:
  // ImageSize answers this for whatever image is asked for, so the choice of image cannot move the
  // expected marks.
  officeui::PreviewSize page{100, 120};
  std::string pageName;
  // Kept in call order and not cleared between paints, so a second Paint on the same Picture would
  // return the second page mark among the staples and holes.
  std::vector<Mark> marks;
  officeui::PreviewSize ImageSize(const String&) override { return page; }
  void DrawPage(const String& name, int x, int y) override {
    pageName = std::string(name.utf8_str());
    marks.push_back({"page", x, y, false, false});
  }
  void DrawStaple(int x, int y, bool turned, bool unscaled) override { marks.push_back({"staple", x, y, turned, unscaled}); }
  void DrawHole(int x, int y) override { marks.push_back({"hole", x, y, false, false}); }
};

// Settings with the defaults of a plain page; the DIP scale doubles, so
// that a mark placed with a plain pixel count shows.
struct Picture {
  std::map<std::wstring, std::wstring> values{{L"*ZQColorMode", L"CMYK"},   {L"*ZQDuplex", L"False"},
                                              {L"*ZQDrvOrientation", L"Portrait"}, {L"*ZQRIPBooklet", L"False"},
                                              {L"*ZQStapler", L"False"},    {L"*ZQPunchHoleType", L"None"},
                                              {L"*ZQPunchEdge", L"None"}};
  RecordingCanvas canvas;
  // Client 140 x 160: the page of 100 x 120 sits at (20, 20).
  std::vector<Mark> Paint() {
    officeui::PaintPreview(
        canvas,
        [this](const wchar_t* key) {
          // A key that is not in the map yields a default String, which is how a test makes a
          // setting unknown.
          auto found = values.find(key);
          return found == values.end() ? String() : String(found->second);
        },
        {140, 160}, [](int n) { return 2 * n; });
    // The page has to be recorded before any other mark: the first entry is dropped without a look
    // at its kind, and begin() + 1 needs at least one entry.
    return std::vector<Mark>(canvas.marks.begin() + 1, canvas.marks.end());
  }
};

// The rows pin down the exceptions too. Colour and orientation match in exact case, so "cmyk"
// gives the bw image and "landscape" the upright one. "False" and "None" mean one side, while
// "Long", "True" and "DuplexNoTumble" mean two. The booklet image overrides the other three
// settings.
TEST(PreviewRules, ThePageImageFollowsColourSidesOrientationAndBooklet) {
  const struct {
    const wchar_t* colour;
    const wchar_t* duplex;
    const wchar_t* orientation;
    const wchar_t* booklet;  // null: the key is not known
    const char* image;
  } cases[] = {
      {L"CMYK", L"False", L"Portrait", L"False", "preview-generic-color.png"},
      {L"GRAY", L"False", L"Portrait", L"False", "preview-generic-bw.png"},
      {L"CMYK", L"DuplexNoTumble", L"Portrait", L"False", "preview-generic-color-2sided.png"},
      {L"cmyk", L"Long", L"Portrait", L"False", "preview-generic-bw-2sided.png"},
      {L"CMYK", L"False", L"Landscape", L"False", "preview-generic-landscape-color.png"},
      {L"GRAY", L"True", L"Landscape", L"False", "preview-generic-landscape-bw-2sided.png"},
      {L"CMYK", L"False", L"landscape", L"False", "preview-generic-color.png"},
      {L"CMYK", L"False", L"Portrait", L"True", "booklet-preview.png"},
      {L"GRAY", L"True", L"Landscape", nullptr, "booklet-preview.png"},
      {L"CMYK", L"None", L"Portrait", L"None", "preview-generic-color.png"},
  };
  for (const auto& c : cases) {
    Picture p;
    p.values[L"*ZQColorMode"] = c.colour;
    p.values[L"*ZQDuplex"] = c.duplex;
    p.values[L"*ZQDrvOrientation"] = c.orientation;
    // An erased key is expected to count as a booklet, whereas the value "None" is not one.
    if (c.booklet)
      p.values[L"*ZQRIPBooklet"] = c.booklet;
    else
      p.values.erase(L"*ZQRIPBooklet");
    p.Paint();
    EXPECT_EQ(p.canvas.pageName, c.image);
    EXPECT_EQ(p.canvas.marks.front(), (Mark{"page", 20, 20, false, false}));
  }
}

// The page's offsets are (20, 20), bw 100, bh 120; FromDIP(n) is 2n.
// A job handed in without the printer's defaults holds no value: no second
// side, no booklet.
TEST(PreviewRules, NoValueIsNeitherTwoSidesNorABooklet) {
  InstallNoValueMarker();
  Picture p;
  p.values[L"*ZQColorMode"] = L"GRAY";
  // The key stays in the map and holds the no-value string. That differs from the null booklet row
  // above, where the key is gone and the booklet image is expected.
  p.values[L"*ZQDuplex"] = MakeEmptyString();
  p.values[L"*ZQRIPBooklet"] = MakeEmptyString();
  p.Paint();
  EXPECT_EQ(p.canvas.pageName, "preview-generic-bw.png");
}

// Each sum starts with the page offset of 20. On the 100 x 120 page 50 and 60 are the halves, 33
// and 66 the thirds of the width, 40 and 80 the thirds of the height. A booklet moves a right
// staple 64 further left, so "1RightA" goes from x 110 to 46, and a bottom one 56 further up.
// "Center" changes altogether: two turned staples side by side become two unscaled ones above each
// other.
TEST(PreviewRules, StaplesGoWhereTheirTableRowSays) {
  const struct {
    const wchar_t* stapler;
    bool booklet;
    std::vector<Mark> marks;
  } cases[] = {
      {L"False", false, {}},
      {L"NotAStapler", false, {}},
      {L"1UpLeftS", false, {{"staple", 20 + 6, 20 + 60, false, false}}},
      {L"1LowLeftH", false, {{"staple", 20 + 6, 20 + 60, true, false}}},
      {L"2Up", false, {{"staple", 20 + 33, 20 + 6, true, false}, {"staple", 20 + 66, 20 + 6, true, false}}},
      {L"Center", false, {{"staple", 20 + 33, 20 + 60, true, false}, {"staple", 20 + 66, 20 + 60, true, false}}},
      {L"Center", true, {{"staple", 20 + 16, 20 + 40, false, true}, {"staple", 20 + 16, 20 + 80, false, true}}},
      {L"1CenterBottom", false, {{"staple", 20 + 50, 20 + 120 - 10, true, false}}},
      {L"1RightA", false, {{"staple", 20 + 100 - 10, 20 + 60, false, false}}},
      {L"1UpRightH", false, {{"staple", 20 + 100 - 10 - 10, 20 + 60, true, false}}},
      {L"1RightA", true, {{"staple", 20 + 100 - 10 - 64, 20 + 60, false, false}}},
      {L"2Low", true, {{"staple", 20 + 33, 20 + 120 - 10 - 56, true, false}, {"staple", 20 + 66, 20 + 120 - 10 - 56, true, false}}},
      {L"1CenterTop", false, {{"staple", 20 + 50, 20 + 6, true, false}}},
      {L"Stitch", false, {{"staple", 20 + 50, 20 + 40, false, false}, {"staple", 20 + 50, 20 + 80, false, false}}},
  };
  for (const auto& c : cases) {
    // "Center" and "1RightA" each occur with and without a booklet, so the name alone would not
    // tell which row failed.
    SCOPED_TRACE(std::string(wxString(c.stapler).utf8_str()) + (c.booklet ? " booklet" : ""));
    Picture p;
    p.values[L"*ZQStapler"] = c.stapler;
    p.values[L"*ZQRIPBooklet"] = c.booklet ? L"True" : L"False";
    // Vector equality also checks the drawing order: the left or upper staple comes first.
    EXPECT_EQ(p.Paint(), c.marks);
  }
}

// Holes divide their edge evenly: three on the height of 120 fall at 30, 60 and 90, two at 40 and
// 80. The extra 1 is added along the edge, not across it, so "3Even" on the left gives (34,51),
// (34,81) and (34,111). A booklet shifts the right edge by the same 64 as the staples. An unknown
// type or edge draws nothing, just like "None".
TEST(PreviewRules, HolesGoAlongTheirEdge) {
  const struct {
    const wchar_t* type;
    const wchar_t* edge;
    bool booklet;
    std::vector<Mark> marks;
  } cases[] = {
      {L"3Even", L"Left", false,
       {{"hole", 20 + 14, 20 + 30 + 1, false, false}, {"hole", 20 + 14, 20 + 60 + 1, false, false},
        {"hole", 20 + 14, 20 + 90 + 1, false, false}}},
      {L"R2-generic", L"2Top", false, {{"hole", 20 + 33 + 1, 20 + 14, false, false}, {"hole", 20 + 66 + 1, 20 + 14, false, false}}},
      {L"2Even", L"Right", true, {{"hole", 20 + 100 - 22 - 64, 20 + 40 + 1, false, false}, {"hole", 20 + 100 - 22 - 64, 20 + 80 + 1, false, false}}},
      {L"2Even", L"Bottom", false, {{"hole", 20 + 33 + 1, 20 + 120 - 22, false, false}, {"hole", 20 + 66 + 1, 20 + 120 - 22, false, false}}},
      {L"None", L"Left", false, {}},
      {L"NoSuchType", L"Left", false, {}},
      {L"3Even", L"None", false, {}},
      {L"3Even", L"Sideways", false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(wxString(c.type).utf8_str()) + " " + std::string(wxString(c.edge).utf8_str()));
    Picture p;
    p.values[L"*ZQPunchHoleType"] = c.type;
    p.values[L"*ZQPunchEdge"] = c.edge;
    p.values[L"*ZQRIPBooklet"] = c.booklet ? L"True" : L"False";
    EXPECT_EQ(p.Paint(), c.marks);
  }
}

// A page larger than the client area gets negative offsets; the marks
// follow the page.
TEST(PreviewRules, APageLargerThanThePanelHasNegativeOffsets) {
  Picture p;
  // Set before Paint, because the offsets come from this size: (140 - 200) / 2 is -30 and (160 -
  // 200) / 2 is -20. The staple's 100 is half of the new height.
  p.canvas.page = {200, 200};
  p.values[L"*ZQStapler"] = L"1UpLeftS";
  EXPECT_EQ(p.Paint(), (std::vector<Mark>{{"staple", -30 + 6, -20 + 100, false, false}}));
  // Valid only after the Paint above, since the canvas has no marks until then.
  EXPECT_EQ(p.canvas.marks.front(), (Mark{"page", -30, -20, false, false}));
}

TEST(PreviewRules, TheTablesAnswerUnknownValuesWithNothing) {
  EXPECT_EQ(officeui::GetStapleInfo(L"3_or_4_staples").count, 4);
  EXPECT_EQ(officeui::GetStapleInfo(L"3_or_4_staples").position, L"Left");
  EXPECT_EQ(officeui::GetStapleInfo(L"1upleftS").count, 0) << "exact case";
  EXPECT_TRUE(officeui::GetStapleInfo(L"").position.empty());
  EXPECT_EQ(officeui::GetPunchHoleCount(L"MultiPunchLetter"), 5);
  EXPECT_EQ(officeui::GetPunchHoleCount(L"None"), 0);
  // -1 marks an unknown type, while the known type "None" has 0 holes. Code that loops over or
  // divides by the count has to allow for both.
  EXPECT_EQ(officeui::GetPunchHoleCount(L"none"), -1);
  EXPECT_EQ(officeui::GetPunchEdge(L"2Right"), L"Right");
  // The prefixed form is known for "2Right" and "2Top" but not for the bottom edge, which is found
  // only as "Bottom".
  EXPECT_EQ(officeui::GetPunchEdge(L"2Bottom"), L"");
}

}  // namespace
