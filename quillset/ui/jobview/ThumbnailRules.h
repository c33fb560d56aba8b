// The arithmetic of the page thumbnail view: breaking a group's pages into
// rows, the row height, and the ring of slots that caches the bitmaps of a
// window of pages around the visible ones.
#pragma once

#include <vector>

#include "quillset/uibase/controls/PixelGeometry.h"

namespace qvjob {

constexpr int kVertical = 8;     // the toolkit's vertical orientation: rows wrap
constexpr int kHorizontal = 4;   // one row that scrolls sideways
constexpr int kCollapsedGroupHeight = 16;
constexpr int kScrollUnit = 10;

using qvui::PixelRect;
using qvui::PixelSize;

class LayoutInfo {
 public:
  LayoutInfo(int orientation, int hgap, int vgap) : m_orientation(orientation), m_hgap(hgap), m_vgap(vgap) {}
  // The group's pages (`count` from `first`, widths from `sizes`) broken into
  // rows for a view `clientWidth` wide.
  void LayoutGroup(const std::vector<PixelSize>& sizes, int clientWidth, int count, int first);

  int m_orientation;
  int m_hgap;
  int m_vgap;
  int m_widestRow = 0;
  int m_totalHeight = 0;
  std::vector<int> m_pagesPerRow;
};

// The view's sizes.
class UIInfo {
 public:
  virtual ~UIInfo() = default;
  // Sets the caption area and the row height; returns thumbnail box plus
  // caption area.
  int UpdateRowHeight(int vgap, int lineHeight);

  PixelSize m_clientSize{-1, -1};
  PixelSize m_scrollPos{0, 0};
  int m_iHScrollHeight = 0;
  int m_iVScrollWidth = 0;
  int m_iRowHeight = 0;
  int m_iThumbHeight = 110;
  int m_iCaptionArea = 0;
  bool m_bShowCaption = true;
  bool m_bShowSubCaption = false;
};

// The ring of slots of one group: slot s holds page PageOf(s); the window is
// start .. start + length - 1.
class BufferInfo {
 public:
  explicit BufferInfo(int total) : m_total(total) {}
  virtual ~BufferInfo() = default;
  // max(length, min(5 n, total)): the buffer never shrinks.
  virtual int DesiredLength(int visible) const;
  int SlotOf(int page) const;
  int PageOf(int slot) const;
  bool InWindow(int page) const { return m_length > 0 && page >= m_start && page < m_start + m_length; }
  void ResetWindow(int first, int last);
  void Grow(int n);
  // Moves or rebuilds the window over the visible pages; false when nothing
  // changed.
  bool EnsureWindow(int first, int last);
  // One cleared slot at position i (0 .. length); the ring start keeps its slot.
  void InsertSlot(int i);
  void Clear();

  int m_total;
  int m_start = 0;
  int m_length = 0;
  int m_head = 0;
  std::vector<bool> m_loaded;
};

}  // namespace qvjob
