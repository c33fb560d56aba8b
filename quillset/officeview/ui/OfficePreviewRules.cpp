/*
 * Chooses the page picture for the current settings and works out where its staples and punch
 * holes go. PaintPreview picks the image name, centres that image in the client area and draws it,
 * then places staples and holes relative to the same page rectangle. Setting values become counts,
 * positions and edges through fixed lookup tables, and a value missing from them leads to no
 * marks. The booklet flag found while naming the image goes on to both drawing steps, because the
 * margins differ on the booklet picture.
 */
#include "quillset/officeview/ui/OfficePreviewRules.h"

#include <map>

namespace officeui {

namespace {

struct Offsets {
  int x;
  int y;
};

// Gives the page's top left corner. A page 300 wide in a client 200 wide gives x = -50, so an
// oversized page is cut equally on both sides.
Offsets Centre(PreviewSize page, PreviewSize client) {
  return {(client.width - page.width) / 2, (client.height - page.height) / 2};
}

// Built at the first call and shared by later ones; a key has to match the whole setting value.
const std::map<String, StapleInfo>& StapleTable() {
  static const std::map<String, StapleInfo> table = [] {
    std::map<String, StapleInfo> t;
    struct Row {
      const wchar_t* value;
      int count;
      const wchar_t* position;
      const wchar_t* orientation;
    };
    // DrawStaples searches the position and orientation texts for words such as Left, Up or Tilt,
    // so a new row has to use the same words to be drawn.
    static const Row rows[] = {
        {L"False", 0, L"", L""},
        {L"StapleFreeLowLeft", 1, L"LowLeft", L"Tilt"},
        {L"StapleFreeLowRight", 1, L"LowRight", L"Tilt"},
        {L"StapleFreeUpLeft", 1, L"UpLeft", L"Tilt"},
        {L"StapleFreeUpRight", 1, L"UpRight", L"Tilt"},
        {L"1RightA", 1, L"UpRight", L"Vertical"},
        {L"1LeftA", 1, L"UpLeft", L"Vertical"},
        {L"1LowRightS", 1, L"LowRight", L"Tilt"},
        {L"1LowRightV", 1, L"LowRight", L"Vertical"},
        {L"1UpLeftH", 1, L"UpLeft", L"Horizontal"},
        {L"1UpLeftS", 1, L"UpLeft", L"Tilt"},
        {L"1UpLeftV", 1, L"UpLeft", L"Vertical"},
        {L"1UpRightH", 1, L"UpRight", L"Horizontal"},
        {L"1UpRightS", 1, L"UpRight", L"Tilt"},
        {L"1UpRightV", 1, L"UpRight", L"Vertical"},
        {L"1LowLeftH", 1, L"LowLeft", L"Horizontal"},
        {L"1LowLeftS", 1, L"LowLeft", L"Tilt"},
        {L"1LowLeftV", 1, L"LowLeft", L"Vertical"},
        {L"1LowRightH", 1, L"LowRight", L"Horizontal"},
        {L"1CenterLeft", 1, L"CenterLeft", L"Vertical"},
        {L"1CenterRight", 1, L"CenterRight", L"Vertical"},
        {L"1CenterBottom", 1, L"CenterBottom", L"Horizontal"},
        {L"1CenterTop", 1, L"CenterTop", L"Horizontal"},
        {L"2Left", 2, L"Left", L"Vertical"},
        {L"2Low", 2, L"Low", L"Horizontal"},
        {L"2Right", 2, L"Right", L"Vertical"},
        {L"2Up", 2, L"Up", L"Horizontal"},
        {L"3_or_4_staples", 4, L"Left", L"Vertical"},
        {L"4Up", 4, L"Up", L"Horizontal"},
        {L"4Left", 4, L"Left", L"Vertical"},
        {L"4Right", 4, L"Right", L"Vertical"},
        {L"Center", 2, L"Center", L"Horizontal"},
        {L"Stitch", 2, L"Center", L"Vertical"},
        {L"4Center", 4, L"Center", L"Vertical"},
    };
    for (const Row& r : rows) t[r.value] = StapleInfo{r.count, r.position, r.orientation};
    return t;
  }();
  return table;
}

const std::map<String, int>& HoleTable() {
  static const std::map<String, int> table = {
      {L"None", 0},           {L"2Even", 2},           {L"2EvenJapanese", 2},     {L"3Even", 3},
      {L"4Even", 4},          {L"4Grouped", 4},        {L"MultiPunch", 5},        {L"P16_9i-rect-0t", 5},
      {L"R2-generic", 2},     {L"R2i-US-a", 2},        {L"R2i-US-b", 2},          {L"R2m-DIN", 2},
      {L"R2m-ISO", 2},        {L"R3-generic", 3},      {L"R4-generic", 4},        {L"W2_1i-square-0t", 5},
      {L"W2_1i-round-0t", 5}, {L"W3_1i-square-0t", 5}, {L"W3_1i-round-0t", 5},    {L"DoubleMultiPunch", 5},
      {L"MultiPunchA4", 5},   {L"MultiPunchANSI", 5},  {L"MultiPunchISO", 5},     {L"MultiPunchLetter", 5},
      {L"S4-generic", 4},
  };
  return table;
}

const std::map<String, String>& EdgeTable() {
  static const std::map<String, String> table = {
      {L"None", L""},     {L"Left", L"Left"},   {L"Right", L"Right"}, {L"Top", L"Top"},
      {L"Bottom", L"Bottom"}, {L"2Left", L"Left"}, {L"2Right", L"Right"}, {L"2Top", L"Top"},
  };
  return table;
}

bool Has(const String& text, const wchar_t* part) { return text.Find(part) != wxNOT_FOUND; }

void DrawStaples(PreviewCanvas& canvas, const PreviewValues& values, PreviewSize page, PreviewSize client,
                 bool booklet, const std::function<int(int)>& dip) {
  const String stapler = values(L"*ZQStapler");
  if (stapler == L"False") return;
  // A value without a row gives count 0, so the loop below does not run.
  const StapleInfo info = GetStapleInfo(stapler);
  const int n = info.count;
  const bool right = Has(info.position, L"Right");
  const bool left = Has(info.position, L"Left");
  const bool top = Has(info.position, L"Top") || Has(info.position, L"Up");
  const bool bottom = Has(info.position, L"Bottom") || Has(info.position, L"Low");
  // An exact match, since CenterLeft and CenterTop also contain the word Center but belong to an
  // edge.
  const bool centre = info.position == L"Center";
  // Tilt is drawn upright like Vertical; a Horizontal staple asks the canvas for the turned image.
  bool upright = Has(info.orientation, L"Vertical") || Has(info.orientation, L"Tilt");
  bool unscaled = false;
  // On the booklet picture centre staples stand upright near the left side and keep the bitmap's
  // own size, whatever orientation the row gives.
  if (booklet && centre) {
    upright = true;
    unscaled = true;
  }
  const Offsets off = Centre(page, client);
  const int bw = page.width, bh = page.height;
  for (int i = 1; i <= n; ++i) {
    int x = 0, y = 0;
    if (centre) {
      if (upright) {
        x = booklet ? off.x + dip(8) : off.x + bw / 2;
        // n staples split the height into n + 1 steps: with bh 300 and n 2 the step is 100, giving
        // 100 and 200 below the page's top. The division comes first and drops the remainder, so
        // bh 200 gives 66 and 132.
        y = off.y + i * (bh / (n + 1));
      } else {
        x = off.x + i * (bw / (n + 1));
        y = off.y + bh / 2;
      }
    } else if (left || right) {
      // Sides are tested before top and bottom, so UpLeft, which sets both left and top, goes
      // along the left edge. On the right, with bw 200 and one pixel per dip, an upright staple is
      // at 195, a turned one at 190, and an upright one on a booklet at 163.
      if (right)
        x = off.x + bw - dip(5) - (booklet ? dip(32) : 0) - (upright ? 0 : dip(5));
      else
        x = booklet ? off.x + dip(8) : off.x + dip(3);
      y = off.y + i * (bh / (n + 1));
    } else if (top || bottom) {
      x = off.x + i * (bw / (n + 1));
      if (top)
        y = booklet ? off.y + dip(8) : off.y + dip(3);
      else
        y = off.y + bh - dip(5) - (booklet ? dip(28) : 0) - (upright ? dip(3) : 0);
    } else {
      return;
    }
    canvas.DrawStaple(x, y, !upright, unscaled);
  }
}

void DrawPunchHoles(PreviewCanvas& canvas, const PreviewValues& values, PreviewSize page, PreviewSize client,
                    bool booklet, const std::function<int(int)>& dip) {
  const String type = values(L"*ZQPunchHoleType");
  if (type == L"None") return;
  // An unlisted type gives -1, which skips the loop just as 0 does.
  const int n = GetPunchHoleCount(type);
  // The edge is a single word or empty, so at most one of the four flags below is set. When it is
  // empty, the loop returns before it draws.
  const String edge = GetPunchEdge(values(L"*ZQPunchEdge"));
  const bool left = Has(edge, L"Left"), right = Has(edge, L"Right");
  const bool top = Has(edge, L"Top"), bottom = Has(edge, L"Bottom");
  const Offsets off = Centre(page, client);
  const int bw = page.width, bh = page.height;
  for (int i = 1; i <= n; ++i) {
    if (left || right) {
      int x = booklet ? off.x + dip(13) : off.x + dip(7);
      if (right) x = off.x + bw - dip(11) - (booklet ? dip(32) : 0);
      // Spaced like the staples, plus one pixel: four holes on a page 500 high are at 101, 201,
      // 301 and 401 from its top.
      canvas.DrawHole(x, off.y + i * (bh / (n + 1)) + 1);
    } else if (top || bottom) {
      int y = booklet ? off.y + dip(13) : off.y + dip(7);
      if (bottom) y = off.y + bh - dip(11) - (booklet ? dip(33) : 0);
      canvas.DrawHole(off.x + i * (bw / (n + 1)) + 1, y);
    } else {
      return;
    }
  }
}

}  // namespace

PreviewCanvas::~PreviewCanvas() = default;

StapleInfo GetStapleInfo(const String& stapler) {
  auto found = StapleTable().find(stapler);
  return found == StapleTable().end() ? StapleInfo() : found->second;
}

int GetPunchHoleCount(const String& holeType) {
  auto found = HoleTable().find(holeType);
  return found == HoleTable().end() ? -1 : found->second;
}

String GetPunchEdge(const String& edge) {
  auto found = EdgeTable().find(edge);
  return found == EdgeTable().end() ? String() : found->second;
}

String PageBitmapName(const PreviewValues& values, bool& booklet) {
  // "False" and "None" say a setting is off, and so does no value (the
  // no-value marker) of a job handed in without the printer's defaults.
  const auto isSet = [&](const wchar_t* key) {
    const String v = values(key);
    return v != L"False" && v != L"None" && !IsEmptyString(v);
  };
  const bool colour = values(L"*ZQColorMode") == L"CMYK";
  const bool twoSided = isSet(L"*ZQDuplex");
  const bool landscape = values(L"*ZQDrvOrientation") == L"Landscape";
  // Written before either return, so the caller's flag is valid for both kinds of image.
  booklet = isSet(L"*ZQRIPBooklet");
  // The booklet has a single picture; colour, sides and orientation do not change it.
  if (booklet) return L"booklet-preview.png";
  String name = L"preview-generic-";
  if (landscape) name += L"landscape-";
  name += colour ? L"color" : L"bw";
  if (twoSided) name += L"-2sided";
  // For example, CMYK with Landscape and a set duplex value gives
  // preview-generic-landscape-color-2sided.png, and none of the three gives
  // preview-generic-bw.png.
  return name + L".png";
}

void PaintPreview(PreviewCanvas& canvas, const PreviewValues& values, PreviewSize client,
                  const std::function<int(int)>& dip) {
  bool booklet = false;
  const String name = PageBitmapName(values, booklet);
  const PreviewSize page = canvas.ImageSize(name);
  const Offsets off = Centre(page, client);
  // The page goes first because the staples and holes are painted over it.
  canvas.DrawPage(name, off.x, off.y);
  DrawStaples(canvas, values, page, client, booklet, dip);
  DrawPunchHoles(canvas, values, page, client, booklet, dip);
}

}  // namespace officeui
