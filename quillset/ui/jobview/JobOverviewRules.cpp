/*
 * Computes the overview's geometry and chooses its marks without touching a window, so callers
 * pass in pixel sizes, a DIP converter and, for marks, a drawer. StripLayout gathers sheet sizes
 * through Clear and Add, then answers hits, rectangles and the origin from the same edge list.
 * PlanRows and HitTestRow share one row step, a 6 DIP gap plus the text height, and must change
 * together. The mark functions map finishing numbers to anchor points on a sheet side and mirror
 * them for the back where the number calls for it. Numbers they do not know draw nothing.
 */
#include "quillset/ui/jobview/JobOverviewRules.h"

#include <algorithm>

#include "quillset/uitext/TextMeasurer.h"

namespace qvjob {

// The tab is added before doubling, so each side of a duplex sheet carries one. A width of 100
// with a tab of 10 and a gap of 4 gives 2 * 110 + 4 = 224.
PixelSize SheetSize(int width, int height, int kind, int duplex, int duplexGap, int tabWidth) {
  PixelSize s{width, height};
  if (kind == 7) s.width += tabWidth;
  if (duplex != 0) s.width = 2 * s.width + duplexGap;
  return s;
}

void StripLayout::Clear(int gap) {
  m_gap = gap;
  m_edges = {gap / 2};
  m_heights.clear();
  m_width = 0;
  m_height = 0;
}

// Keeps one more edge than there are heights; the last edge is where the next sheet would start.
// With a gap of 20, sheets 100 and 50 wide give edges 10, 130 and 200 and a width of 190, which
// includes half a gap at either end.
void StripLayout::Add(const PixelSize& sheet) {
  // Covers a strip that Clear has not yet set up; the other methods count on that first edge.
  if (m_edges.empty()) m_edges.push_back(m_gap / 2);
  m_edges.push_back(m_edges.back() + m_gap + sheet.width);
  m_heights.push_back(sheet.height);
  m_height = std::max(m_height, sheet.height);
  m_width = m_edges.back() - m_gap / 2;
}

// With edges 10, 130, 200 and a gap of 20 the sheets end at 110 and 180, so x 50 gives 0, x 115
// gives 1 and x 180 gives 2. That last value equals Count() and is no valid index, though
// GetPageRect rejects it.
int StripLayout::HitTestPage(int x) const {
  int n = 0;
  for (size_t i = 0; i + 1 < m_edges.size(); ++i)
    if (m_edges[i + 1] - m_gap <= x) ++n;
  return n;
}

// The origin is a PixelSize used as an offset: its width is added to x, its height is y. On a bad
// index `out` stays untouched.
bool StripLayout::GetPageRect(int index, const PixelSize& origin, PixelRect& out) const {
  if (index < 0 || index >= Count()) return false;
  const size_t i = static_cast<size_t>(index);
  out = {m_edges[i] + origin.width, origin.height, m_edges[i + 1] - m_gap - m_edges[i], m_heights[i]};
  return true;
}

// An area 200 high with a 150 high strip, a 17 px scrollbar and dip2 of 2 leaves 31. When less
// than 2 px is left, dip2 is returned, so a strip that is too tall still starts near the top.
int StripLayout::VerticalRoom(const PixelSize& area, int scrollbarHeight, int dip2) const {
  const int room = area.height - m_height - scrollbarHeight - dip2;
  return room < 2 ? dip2 : room;
}

// All the vertical room goes above the strip, so the sheets sit near the bottom. A strip as wide
// as the area or wider starts at x 0.
PixelSize StripLayout::Origin(const PixelSize& area, int scrollbarHeight, int dip2) const {
  const int x = m_width < area.width ? (area.width - m_width) / 2 : 0;
  return {x, VerticalRoom(area, scrollbarHeight, dip2)};
}

// The offset has two meanings. With lock icons it is the y of the first row; without them rows
// start at 0 and the offset moves the band of visible rows instead. With a 6 px gap, 13 px text
// and rows from 0, the first text is drawn at 4 and its separator at 19, the second at 23 and 38.
RowPlan PlanRows(const std::vector<int>& widths, int offset, bool withLockIcons, int margin, int visibleHeight,
                 int textHeight, const Dip& dip, const std::function<bool(int)>& locked) {
  RowPlan plan;
  const int inset = withLockIcons ? dip(kLockInsetDip) : 0;
  const int textX = inset + margin;
  int y = withLockIcons ? offset : 0;
  const int band = withLockIcons ? 0 : offset;
  const int six = dip(kRowGapDip);
  // Lets through one row step beyond either end of the view, so partly visible rows are still
  // drawn.
  auto inBand = [&](int at) { return at > band - six - textHeight && at < visibleHeight + six + textHeight + band; };
  for (size_t i = 0; i < widths.size(); ++i) {
    RowPlan::Row row;
    row.visible = inBand(y);
    y += six;
    row.textX = textX;
    row.textY = y - dip(2);
    // The callback may be empty, and it is asked only about visible rows.
    row.lockIcon = row.visible && withLockIcons && locked && locked(static_cast<int>(i));
    row.bottom = y + textHeight;
    row.separator = y < visibleHeight + six + textHeight + band;
    y = row.bottom;
    // Hidden rows count too, so the width does not change as the view scrolls.
    plan.widest = std::max(plan.widest, textX + widths[i]);
    plan.rows.push_back(row);
  }
  plan.height = y;
  return plan;
}

// The gap above a text belongs to its row: with a step of 19 and offset 0, y 18 is row 0 and y 19
// is row 1. The test on step also prevents a division by zero.
int HitTestRow(int y, int offset, int count, int textHeight, const Dip& dip) {
  const int step = dip(kRowGapDip) + textHeight;
  if (step <= 0 || y < offset) return -1;
  const int row = (y - offset) / step;
  return row < count ? row : -1;
}

PixelRect HeaderArrowRect(int headerHeight) { return {6, (headerHeight - 10) / 2, 10, 10}; }

PixelRect HeaderArrowHitArea(int headerHeight) {
  const PixelRect r = HeaderArrowRect(headerHeight);
  return {r.x - 4, r.y - 4, r.width + 8, r.height + 8};
}

String ShortenCaption(const TextMeasurer& measurer, const String& text, int width) {
  if (measurer.TextWidth(text) <= width) return text;
  // Tests n before lowering it, so the unsigned counter ends cleanly at 0 and an empty text skips
  // the loop. The longest prefix that fits wins.
  for (size_t n = text.length(); n-- > 0;) {
    const String cut = text.Left(n) + L"...";
    if (measurer.TextWidth(cut) <= width) return cut;
  }
  return L"...";
}

namespace {

struct Anchor {
  int x;
  int y;
};

enum Shape { kAcross, kDown, kSlant, kLetter, kEdge };

// Anchors of one sheet side: the plain ones lie 5 DIP inside the edges, the X ones almost on the
// corners for the kEdge line.
class Marks {
 public:
  Marks(MarkDrawer& d, int w, int h, const Dip& dip) : m_d(d), m_w(w), m_h(h), m_dip(dip) {}
  Anchor TL() const { return {m_dip(5), m_dip(5)}; }
  Anchor TR() const { return {m_w - 1 - m_dip(5), m_dip(5)}; }
  Anchor BL() const { return {m_dip(5), m_h - m_dip(5)}; }
  Anchor BR() const { return {m_w - 1 - m_dip(5), m_h - m_dip(5)}; }
  Anchor TM() const { return {(m_w - 1) / 2, m_dip(5)}; }
  Anchor BM() const { return {(m_w - 1) / 2, m_h - m_dip(5)}; }
  Anchor LM() const { return {m_dip(5), m_h / 2}; }
  Anchor RM() const { return {m_w - 1 - m_dip(5), m_h / 2}; }
  Anchor XTL() const { return {1, 1}; }
  Anchor XTR() const { return {m_w - 2, 1}; }
  Anchor XBL() const { return {1, m_h - 1}; }
  Anchor XBR() const { return {m_w - 2, m_h - 1}; }
  // Inward: towards smaller coordinates when past 5 DIP, else larger.
  int In(int coordinate, int length) const { return coordinate > m_dip(5) ? coordinate - length : coordinate + length; }
  // Marks run 7 DIP from their anchor, right or down from an anchor at 5 DIP and left or up from
  // one beyond it. At one pixel per DIP on a side 100 wide, kAcross runs from 5 to 12 at TL and
  // from 94 to 87 at TR.
  void Draw(Shape s, Anchor a) {
    const int seven = m_dip(7);
    switch (s) {
      case kAcross: m_d.Line(a.x, a.y, In(a.x, seven), a.y, MarkDrawer::kBlack); break;
      case kDown: m_d.Line(a.x, a.y, a.x, In(a.y, seven), MarkDrawer::kBlack); break;
      // Joins the two inward ends, so the line cuts across the corner: at TL from (5, 12) to (12,
      // 5).
      case kSlant: m_d.Line(a.x, In(a.y, seven), In(a.x, seven), a.y, MarkDrawer::kBlack); break;
      case kEdge: {
        const int twelve = m_dip(12);
        m_d.Line(a.x, In(a.y, twelve), In(a.x, twelve), a.y, MarkDrawer::kEdge);
        break;
      }
      case kLetter:
        // A letter is placed by its top left corner, so at the right or bottom it moves back by
        // its 7 DIP box.
        m_d.Letter(a.x > m_dip(5) ? a.x - seven : a.x, a.y > m_dip(5) ? a.y - seven : a.y);
        break;
    }
  }

 private:
  MarkDrawer& m_d;
  int m_w;
  int m_h;
  Dip m_dip;
};

}  // namespace

void DrawStapleMarks(MarkDrawer& d, int number, int w, int h, bool back, const Dip& dip) {
  Marks m(d, w, h, dip);
  // Turning a sheet over swaps left and right, so the back takes the mirrored anchor. Numbers that
  // do not use pick draw the same on both sides.
  auto pick = [back](Anchor front, Anchor backSide) { return back ? backSide : front; };
  switch (number) {
    case 4021: m.Draw(kAcross, m.LM()); m.Draw(kAcross, m.RM()); break;
    case 4022: m.Draw(kDown, m.TM()); m.Draw(kDown, m.BM()); break;
    case 4023: m.Draw(kDown, pick(m.TL(), m.TR())); m.Draw(kDown, pick(m.BL(), m.BR())); break;
    case 4024: m.Draw(kDown, pick(m.TR(), m.TL())); m.Draw(kDown, pick(m.BR(), m.BL())); break;
    case 4025: m.Draw(kAcross, m.TL()); m.Draw(kAcross, m.TR()); break;
    case 4026: m.Draw(kAcross, m.BL()); m.Draw(kAcross, m.BR()); break;
    case 4027: m.Draw(kLetter, pick(m.TL(), m.TR())); break;
    case 4028: m.Draw(kAcross, pick(m.TL(), m.TR())); break;
    case 4029: m.Draw(kDown, pick(m.TL(), m.TR())); break;
    case 4030: m.Draw(kSlant, pick(m.TL(), m.TR())); break;
    case 4031: m.Draw(kLetter, pick(m.TR(), m.TL())); break;
    case 4032: m.Draw(kAcross, pick(m.TR(), m.TL())); break;
    case 4033: m.Draw(kDown, pick(m.TR(), m.TL())); break;
    case 4034: m.Draw(kSlant, pick(m.TR(), m.TL())); break;
    case 4037: m.Draw(kAcross, pick(m.BL(), m.BR())); break;
    case 4038: m.Draw(kDown, pick(m.BL(), m.BR())); break;
    case 4039: m.Draw(kSlant, pick(m.BL(), m.BR())); break;
    case 4040: m.Draw(kAcross, pick(m.BR(), m.BL())); break;
    case 4041: m.Draw(kDown, pick(m.BR(), m.BL())); break;
    case 4042: m.Draw(kSlant, pick(m.BR(), m.BL())); break;
    case 4044: m.Draw(kDown, pick(m.LM(), m.RM())); break;
    case 4045: m.Draw(kDown, m.RM()); break;
    case 4046: m.Draw(kAcross, m.TM()); break;
    case 4047: m.Draw(kAcross, m.BM()); break;
    case 4048: m.Draw(kEdge, pick(m.XTL(), m.XTR())); break;
    case 4049: m.Draw(kEdge, pick(m.XTR(), m.XTL())); break;
    case 4052: m.Draw(kEdge, pick(m.XBL(), m.XBR())); break;
    case 4053: m.Draw(kEdge, pick(m.XBR(), m.XBL())); break;
    case 6016:
    case 6017: {
      // Four marks down one edge: at both corners and 7 + 20 DIP below the
      // top one, 20 DIP above the bottom one.
      const bool left = (number == 6016) != back;
      const Anchor top = left ? m.TL() : m.TR(), bottom = left ? m.BL() : m.BR();
      m.Draw(kDown, top);
      m.Draw(kDown, bottom);
      // Inner marks run upwards, hence the extra 7: at one pixel per DIP the corner mark covers 5
      // to 12 and this one 25 to 32, mirroring the spacing at the bottom.
      m.Draw(kDown, {top.x, top.y + dip(7) + dip(20)});
      m.Draw(kDown, {bottom.x, bottom.y - dip(20)});
      break;
    }
    case 6018: {
      const Anchor tl = m.TL(), tr = m.TR();
      m.Draw(kAcross, tl);
      m.Draw(kAcross, tr);
      // The inner marks run left from here: 5 to 12 is followed by 18 to 25, the same 6 px space
      // as at the right end.
      m.Draw(kAcross, {tl.x + dip(7) + dip(13), tl.y});
      m.Draw(kAcross, {tr.x - dip(13), tr.y});
      break;
    }
    default: break;
  }
}

void DrawPunchMarks(MarkDrawer& d, int number, int holes, int w, int h, bool back, const Dip& dip) {
  const Anchor tl{dip(8), dip(8)}, tr{w - dip(8), dip(8)}, bl{dip(8), h - dip(8)}, br{w - dip(8), h - dip(8)};
  // The end holes are drawn for any count; 3 adds the middle and 4 adds the thirds. Ends at 8 and
  // 98 with four holes give 8, 38, 68 and 98.
  auto row = [&](Anchor a, Anchor b, int count) {
    d.Hole(a.x, a.y);
    d.Hole(b.x, b.y);
    if (count == 3) d.Hole((a.x + b.x) / 2, (a.y + b.y) / 2);
    if (count == 4) {
      d.Hole(a.x + (b.x - a.x) / 3, a.y + (b.y - a.y) / 3);
      d.Hole(a.x + 2 * (b.x - a.x) / 3, a.y + 2 * (b.y - a.y) / 3);
    }
  };
  switch (number) {
    case 3212: case 3231: case 3234: case 3242: row(tl, tr, holes); break;
    case 3214: case 3236: row(bl, br, holes); break;
    // This number, 3220 and 3222 fix the count at three and ignore `holes`.
    case 3221: row(tl, tr, 3); break;
    case 3211: case 3230: case 3233: case 3240: back ? row(tr, br, holes) : row(tl, bl, holes); break;
    case 3220: back ? row(tr, br, 3) : row(tl, bl, 3); break;
    case 3213: case 3232: case 3235: case 3241: back ? row(tl, bl, holes) : row(tr, br, holes); break;
    case 3222: back ? row(tl, bl, 3) : row(tr, br, 3); break;
    default: break;
  }
}

// Directions 1 to 4 draw a line along one edge and an arrow 7 px away; 5 to 8 draw two edges and a
// corner image. The range check comes before the frame, so other values draw nothing and the
// default case is 8 alone.
void DrawShiftMark(MarkDrawer& d, int direction, const PixelRect& r) {
  if (direction < 1 || direction > 8) return;
  const int x = r.x, y = r.y, w = r.width, h = r.height;
  d.Frame(r);
  const MarkDrawer::Pen k = MarkDrawer::kBlack;
  switch (direction) {
    case 1: d.Line(x - 1, y, x - 1, y + h, k); d.Arrow(x - 11, y + (h - 4) / 2, 1); break;
    case 2: d.Line(x + w, y, x + w, y + h, k); d.Arrow(x + w + 7, y + (h - 4) / 2, 2); break;
    case 3: d.Line(x, y - 1, x + w, y - 1, k); d.Arrow(x + (w - 4) / 2, y - 11, 3); break;
    case 4: d.Line(x, y + h, x + w, y + h, k); d.Arrow(x + (w - 4) / 2, y + h + 7, 4); break;
    case 5: d.Line(x - 1, y, x - 1, y + h, k); d.Line(x, y - 1, x + w, y - 1, k); d.Corner(x - 8, y - 8, 10100); break;
    case 6: d.Line(x + w, y, x + w, y + h, k); d.Line(x, y - 1, x + w, y - 1, k); d.Corner(x + w - 1, y - 8, 10102); break;
    case 7: d.Line(x - 1, y, x - 1, y + h, k); d.Line(x, y + h, x + w, y + h, k); d.Corner(x - 8, y + h - 1, 10101); break;
    default: d.Line(x + w, y, x + w, y + h, k); d.Line(x, y + h, x + w, y + h, k); d.Corner(x + w - 1, y + h - 1, 10103); break;
  }
}

// Points are held as PixelSize, width as x and height as y. On a 100 x 100 side at one pixel per
// DIP, the body's right edge is at 91 and the tab reaches 99, starting at y 67 and sloping back to
// 91 at y 99.
std::vector<PixelSize> TabOutline(int w, int h, bool back, bool duplex, const Dip& dip) {
  const int t = dip(8);
  const int y0 = h - 1 - dip(8) - dip(24);
  std::vector<PixelSize> p{{w - 1 - t, y0},         {w - 1, y0 + dip(8)}, {w - 1, y0 + dip(24)},
                           {w - 1 - t, y0 + dip(32)}, {w - 1 - t, h - 1}, {0, h - 1},
                           {0, 0},                  {w - 1 - t, 0}};
  if (duplex) {
    // The corner beside the tab folded: the top edge ends 10 DIP before it.
    p.back().width -= dip(10);
    // The last point moved from (91, 0) to (81, 0) in that example; this adds (91, 10), and the
    // closing edge runs down to the tab.
    p.push_back({w - 1 - t, dip(10)});
  }
  // Has to follow the duplex change so that the folded corner is mirrored too: x 91 becomes 8 and
  // 99 becomes 0.
  if (back)
    for (PixelSize& point : p) point.width = w - 1 - point.width;
  return p;
}

}  // namespace qvjob
