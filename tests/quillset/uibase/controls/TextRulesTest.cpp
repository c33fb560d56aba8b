// Wrapping, shortening, splitting, padding and tool-tip columns over a
// fixed-width measurer; sort order, grey level and time texts.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>
#include <wx/arrstr.h>

#include "tests/quillset/uibase/controls/FixedMeasurer.h"
#include "quillset/uitext/TextWrap.h"
#include "quillset/uibase/controls/TextFitting.h"
#include "quillset/uibase/controls/TimeText.h"

using uitest::FixedMeasurer;

namespace {

struct WrapCase {
  const char* in;
  int width;
  int limit;
  bool anywhere;
  bool wrapped;
  const char* out;
};

}  // namespace

TEST(WrapTextToWidth, Cases) {
  const FixedMeasurer m(10);
  const WrapCase cases[] = {
      {"fits", 40, -1, false, false, "fits"},
      {"", 40, -1, false, false, ""},
      {"exactly", 70, -1, false, false, "exactly"},
      {"one two three", 70, -1, false, true, "one two\nthree"},
      {"aaaa,bbbb", 60, -1, false, true, "aaaa\nbbbb"},
      {"abcdefgh", 30, -1, false, true, "abc\ndef\ngh"},
      {"ab cdefgh", 60, -1, true, true, "ab cde\nfgh"},
      {"abcdef ghi", 60, -1, true, true, "abcdef\nghi"},
      {"aaa bbb ccc", 30, 2, false, true, "aaa\n..."},
      {"aa bb cc dd", 20, 3, false, true, "aa\nbb..."},
      // A width below one character: one character a line, no endless walk.
      {"abc", 5, -1, false, true, "a\nb\nc"},
      // The limit never cuts more than the text has.
      {"a b c", 5, 1, false, true, "..."},
  };
  for (const auto& c : cases) {
    wxString text = c.in;
    EXPECT_EQ(WrapTextToWidth(m, text, c.width, c.limit, c.anywhere), c.wrapped) << c.in;
    EXPECT_EQ(text, c.out) << c.in << " at " << c.width;
  }
}

TEST(WrapTextToWidth, LimitShorterThanTheMarkKeepsNothingOutsideTheText) {
  // One-character lines with a limit of 1: the first line has fewer than three
  // characters, so only it is replaced.
  const FixedMeasurer m(10);
  wxString text = "xy";
  EXPECT_TRUE(WrapTextToWidth(m, text, 10, 1, false));
  EXPECT_EQ(text, "...");
}

TEST(SortAndGrey, Rules) {
  wxArrayString list = uitest::Strings({"Banana", "abc", "apple", "ABC"});
  std::sort(list.begin(), list.end(),
            [](const wxString& a, const wxString& b) { return CompareTextNoCaseThenCase(a, b) < 0; });
  EXPECT_EQ(list, uitest::Strings({"ABC", "abc", "apple", "Banana"}));
  EXPECT_EQ(CompareTextNoCaseThenCase("x", "x"), 0);
  EXPECT_EQ(ColourToGrey(0xFFFFFF), 255);
  EXPECT_EQ(ColourToGrey(0x000000), 0);
  EXPECT_EQ(ColourToGrey(0xFF0000), 77);
  EXPECT_EQ(ColourToGrey(0x00FF00), 150);
}

TEST(ShortenText, Cases) {
  const FixedMeasurer m(10);
  struct {
    const char* in;
    int width;
    bool changed;
    const char* out;
  } cases[] = {
      {"abc", 40, false, "abc"},
      {"abcdefgh", 60, true, "ab..."},
      {"abcdefgh", 10, true, "a..."},
      {"a", 5, false, "a"},
      {"", 0, false, ""},
  };
  for (const auto& c : cases) {
    wxString t = c.in;
    EXPECT_EQ(ShortenText(m, t, c.width), c.changed) << c.in;
    EXPECT_EQ(t, c.out) << c.in;
  }
}

TEST(SplitTextIntoLines, Cases) {
  const FixedMeasurer m(10);
  struct {
    const char* in;
    int width;
    bool pad;
    bool split;
    const char* out;
  } cases[] = {
      // Holds "abc d" but not "abc de".
      {"abc def", 50, false, true, "abc\ndef"},
      {"abcdef", 30, false, true, "abcd\nef"},
      {"a,b", 10, false, true, "a\nb"},
      {"short", 100, false, true, "short"},
      {"", 30, false, false, ""},
      {"ab cd", 30, true, true, "  ab\n  cd"},
  };
  for (const auto& c : cases) {
    wxString t = c.in;
    EXPECT_EQ(SplitTextIntoLines(m, t, c.width, c.pad), c.split) << c.in;
    EXPECT_EQ(t, c.out) << c.in;
  }
}

TEST(ToolTipColumns, PaddedLabelsAndWidestFirstLine) {
  const FixedMeasurer m(10);
  wxString t = "ab";
  EXPECT_EQ(PadTextToWidth(m, t, 45), 50);
  EXPECT_EQ(t, "ab  ");
  // A measurer whose blank has no width cannot loop.
  const FixedMeasurer noBlank(10, {{' ', 0}});
  wxString u = "ab";
  PadTextToWidth(noBlank, u, 100);
  EXPECT_EQ(u, "ab");

  wxArrayString labels = uitest::Strings({"", "Size: ", "Tray: "});
  wxArrayString values = uitest::Strings({"Disabled because of :", "A4", "Tray 1"});
  wxString tip = FormatToolTipText(m, m, m, labels, values);
  wxArrayString lines = wxSplit(tip, '\n', '\0');
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1], "Size: A4");
  EXPECT_EQ(lines[2], "Tray: Tray 1");
  EXPECT_EQ(m.TextWidth(lines[0]), 60 + 210) << "label column plus the widest value";
}

namespace {

// A run of blanks measured as a whole and rounded, as a device context does:
// its width is not the width of one blank times its length. Counts the texts
// it measures.
class RoundedRunMeasurer : public TextMeasurer {
 public:
  RoundedRunMeasurer(double blank, bool up, int cap = 1 << 30) : m_blank(blank), m_up(up), m_cap(cap) {}
  int TextWidth(const wxString& text) const override {
    ++measured;
    const double w = m_blank * static_cast<double>(text.length());
    return std::min(m_cap, static_cast<int>(m_up ? std::ceil(w) : std::floor(w)));
  }
  mutable int measured = 0;

 private:
  double m_blank;
  bool m_up;
  int m_cap;
};

}  // namespace

// The fewest blanks that reach the width, found from a few measured runs.
TEST(BlanksToWidth, FewestBlanksThatReachTheWidth) {
  const FixedMeasurer m(10);
  const struct {
    int width;
    size_t blanks;
  } fixed[] = {{45, 5}, {40, 4}, {1, 1}, {10, 1}, {11, 2}, {0, 0}, {-5, 0}};
  for (const auto& c : fixed) EXPECT_EQ(BlanksToWidth(m, c.width), wxString(' ', c.blanks)) << c.width;

  // One blank 3.4 wide, runs rounded down: 29 blanks give 98, 30 give 102;
  // the first guess (100 / 3 = 33) is too many.
  const RoundedRunMeasurer down(3.4, false);
  EXPECT_EQ(BlanksToWidth(down, 100).length(), 30u);
  EXPECT_LT(down.measured, 10) << "a few runs, not every one";
  // One blank 2.6 wide, runs rounded up: 38 blanks give 99, 39 give 102; the
  // first guess (100 / 3 = 33) is too few.
  const RoundedRunMeasurer up(2.6, true);
  EXPECT_EQ(BlanksToWidth(up, 100).length(), 39u);
  EXPECT_LT(up.measured, 12);
}

TEST(BlanksToWidth, BlanksThatDoNotGrowEndTheSearch) {
  // Without width a blank never reaches anything: no blanks, and no endless loop.
  EXPECT_EQ(BlanksToWidth(FixedMeasurer(10, {{' ', 0}}), 100), wxString());
  // Runs that stop growing at 50 wide: the search ends with a run as wide as
  // blanks get.
  const RoundedRunMeasurer capped(10, false, 50);
  EXPECT_EQ(capped.TextWidth(BlanksToWidth(capped, 100)), 50);
}

namespace {
bool TwelveHour() { return true; }
bool TwentyFourHour() { return false; }
}  // namespace

TEST(TimeTexts, ClockAndTimestamps) {
  wxString am, pm;
  wxDateTime::GetAmPmStrings(&am, &pm);
  SetTwelveHourClockRule(&TwelveHour);
  wxString ampm, h, mi, s;
  SplitTime(wxDateTime(1, wxDateTime::Mar, 2024, 0, 5, 9), ampm, h, mi, s);
  EXPECT_EQ(h, "12") << "a 12-hour clock has no hour 0";
  EXPECT_EQ(mi, "05");
  EXPECT_EQ(s, "09");
  EXPECT_EQ(ampm, am);
  SplitTime(wxDateTime(1, wxDateTime::Mar, 2024, 12, 0, 0), ampm, h, mi, s);
  EXPECT_EQ(h, "12");
  EXPECT_EQ(ampm, pm);
  EXPECT_EQ(FormatTimeText(wxDateTime(1, wxDateTime::Mar, 2024, 23, 10, 0)), "11:10:00 " + pm);
  SetTwelveHourClockRule(&TwentyFourHour);
  EXPECT_EQ(FormatTimeText(wxDateTime(1, wxDateTime::Mar, 2024, 23, 10, 0)), "23:10:00 ");
  SetTwelveHourClockRule(nullptr);

  // A missing time is shown as missing, never as the first day of 1970.
  for (const char* missing : {"", "   ", "abc", "-1", "0", "000", "12abc", "1.5", "86400 s", "99999999999999999999"})
    EXPECT_EQ(FormatTimestampText(missing), "") << "'" << missing << "'";
  wxDateTime t(wxLongLong(86400) * 1000);
  EXPECT_EQ(FormatTimestampText("86400"), FormatDateText(t) + " " + FormatTimeText(t));
  EXPECT_EQ(FormatTimestampText(" 86400\n"), FormatTimestampText("86400")) << "blanks around it aside";
  EXPECT_EQ(FormatTimestampText("1"), FormatDateText(wxDateTime(wxLongLong(1000))) + " " +
                                          FormatTimeText(wxDateTime(wxLongLong(1000))));
  EXPECT_NE(FormatDateText(t).Find(' '), wxNOT_FOUND);
}
