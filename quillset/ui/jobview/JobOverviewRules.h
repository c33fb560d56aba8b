// The job overview's window-free rules: the strip of media sheets (layout,
// origin, hits, rectangles), sheet sizes, the text rows of the multi-job
// panes, the header's arrow, caption shortening, and the staple, punch and
// image-shift marks of a sheet drawn through a recording drawer.
#pragma once

#include <functional>
#include <vector>

#include "framework/String.h"
#include "quillset/ui/jobview/ThumbnailRules.h"

class TextMeasurer;

namespace qvjob {

// DIP lengths of the overview.
constexpr int kTitleBandDip = 22;
constexpr int kStripGapDip = 20;
constexpr int kRowGapDip = 6;
constexpr int kLockInsetDip = 18;

// DIP to pixels.
using Dip = std::function<int(int)>;

// The size of one sheet (both sides of a duplex page, with its tab) from the
// thumbnail size of one side, in the same unit.
PixelSize SheetSize(int width, int height, int kind, int duplex, int duplexGap, int tabWidth);

// The strip: the left edge of every sheet and one more, every sheet's height.
class StripLayout {
 public:
  void Clear(int gap);
  void Add(const PixelSize& sheet);
  int Count() const { return static_cast<int>(m_heights.size()); }
  int Width() const { return m_width; }
  int Height() const { return m_height; }
  int Gap() const { return m_gap; }
  const std::vector<int>& Edges() const { return m_edges; }
  // Sheets whose right edge is at or left of x: a point in a gap belongs to
  // the sheet after it; right of the last sheet, the count.
  int HitTestPage(int x) const;
  bool GetPageRect(int index, const PixelSize& origin, PixelRect& out) const;
  // Where the strip starts in an area: centred when narrower, vertically the
  // room left (at least `minRoom`) as the pane measures it.
  PixelSize Origin(const PixelSize& area, int scrollbarHeight, int dip2) const;
  int VerticalRoom(const PixelSize& area, int scrollbarHeight, int dip2) const;

 private:
  std::vector<int> m_edges;
  std::vector<int> m_heights;
  int m_gap = 0;
  int m_width = 0;
  int m_height = 0;
};

// The rows of a text column as DrawRows draws them.
struct RowPlan {
  struct Row {
    bool visible = false;
    int textX = 0;
    int textY = 0;   // where the text is drawn
    int bottom = 0;  // the separator's y
    bool separator = false;
    bool lockIcon = false;
  };
  std::vector<Row> rows;
  int widest = 0;  // the right edge of the widest text
  int height = 0;  // the y after the last row
};
// `widths`: each text's width; `margin`: the text x before the lock inset;
// `locked(i)`: whether row i shows the lock (only with lock icons).
RowPlan PlanRows(const std::vector<int>& widths, int offset, bool withLockIcons, int margin, int visibleHeight,
                 int textHeight, const Dip& dip, const std::function<bool(int)>& locked);
// The row under y (rows start at `offset`, each 6 DIP + text high); -1 above
// the first or below the last.
int HitTestRow(int y, int offset, int count, int textHeight, const Dip& dip);

// The header's arrow (10 x 10 at x 6, centred) and the area that takes clicks.
PixelRect HeaderArrowRect(int headerHeight);
PixelRect HeaderArrowHitArea(int headerHeight);

// The caption cut to its first n characters and "..." until it fits (n down
// to 0); the whole text when it fits; "..." when nothing else does.
String ShortenCaption(const TextMeasurer& measurer, const String& text, int width);

// What the marks of a sheet side draw.
class MarkDrawer {
 public:
  enum Pen { kBlack, kEdge /* 2 px (204, 204, 224) */ };
  virtual ~MarkDrawer() = default;
  virtual void Line(int x1, int y1, int x2, int y2, Pen pen) = 0;
  virtual void Letter(int x, int y) = 0;  // a 6-point "A"
  virtual void Hole(int x, int y) = 0;    // three circles of 0, 2 and 4 px
  virtual void Frame(const PixelRect& r) = 0;  // the dotted cyan frame
  // direction 1 left, 2 right, 3 up, 4 down: a 4 x 4 arrow box at (x, y)
  virtual void Arrow(int x, int y, int direction) = 0;
  virtual void Corner(int x, int y, int image) = 0;  // images 10100 to 10103
};
// A side W x H; `back`: the back side (the tables' second anchors).
void DrawStapleMarks(MarkDrawer& d, int number, int width, int height, bool back, const Dip& dip);
void DrawPunchMarks(MarkDrawer& d, int number, int holes, int width, int height, bool back, const Dip& dip);
void DrawShiftMark(MarkDrawer& d, int direction, const PixelRect& r);

// The tab outline of a side W x H (the back mirrored), folded beside the tab
// on a duplex page; and the fold's two lines.
std::vector<PixelSize> TabOutline(int width, int height, bool back, bool duplex, const Dip& dip);

}  // namespace qvjob
