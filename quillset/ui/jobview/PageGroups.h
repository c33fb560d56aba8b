// A page group of the thumbnail view: its rows, which of its pages and rows
// are on screen, where each page is drawn, and the bitmaps of its slot ring
// (any copyable bitmap type whose default value is the null bitmap, with
// IsOk()). The lock guards the window, the loaded flags and the bitmaps.
#pragma once

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

#include "quillset/ui/jobview/ThumbnailRules.h"

namespace qvjob {

// What a group reads of its view.
class ThumbnailViewMetrics {
 public:
  virtual ~ThumbnailViewMetrics() = default;
  // Indexed by the page's number over all groups, not within one group.
  virtual const std::vector<PixelSize>& PageSizes() const = 0;
  virtual int RowHeight() const = 0;
  virtual const LayoutInfo& RowLayout() const = 0;
  virtual int ClientWidth() const = 0;
};

// Visible pages, rows and the buffer count pages from the group's start; PageRect, IsPageVisible
// and the bitmap methods take or return overall page numbers. Bitmaps go through FillBuffer, which
// sizes the ring, CollectMissing, which lists the pages to load, then StoreBitmap and FetchBitmap.
template <class Bitmap>
class GroupInfo {
 public:
  GroupInfo(const ThumbnailViewMetrics* view, int count, int first, bool expanded)
      : m_view(view), m_bExpanded(expanded), m_iFirstPage(first), m_iPageCount(count), m_buffer(count) {}
  virtual ~GroupInfo() = default;

  // Height and row count stay zero until Layout runs again.
  void Reset(bool expanded) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_bExpanded = expanded;
    m_iRowCount = m_iHeight = m_iFirstRow = m_iTop = 0;
    m_visiblePages = m_visibleRows = {-1, -1};
    m_buffer.Clear();
    m_bitmaps.clear();
  }
  void Layout(LayoutInfo& layout) {
    layout.LayoutGroup(m_view->PageSizes(), m_view->ClientWidth(), m_iPageCount, m_iFirstPage);
    m_pagesPerRow = layout.m_pagesPerRow;
    m_iRowCount = static_cast<int>(m_pagesPerRow.size());
    m_iHeight = m_iRowCount * m_view->RowHeight();
  }
  // The row holding the group-relative page; -1 for none.
  int RowOfPage(int page) const {
    int sum = 0;
    for (size_t r = 0; r < m_pagesPerRow.size(); ++r) {
      sum += m_pagesPerRow[r];
      // With rows of 3, 3 and 2 pages, page 4 is in row 1, because the running sum 6 is the first
      // above 4. Page 8 is past the end.
      if (sum > page) return static_cast<int>(r);
    }
    return -1;
  }
  void SetAllVisible() { SetVisiblePages({0, m_iPageCount - 1}); }
  void SetVisiblePages(std::pair<int, int> pages) {
    m_visiblePages = pages;
    m_visibleRows = {RowOfPage(pages.first), RowOfPage(pages.second)};
  }
  // The offset is how far the viewport's top lies below the group's. With rows of 3, 3 and 2
  // pages, each 100 high, an offset of 150 makes page 3 in row 1 the first. At exactly 100, row 0
  // still counts as visible.
  int FirstVisibleFromTop(int offset, int rowHeight) {
    int pages = 0, before = 0, walked = 0;
    for (size_t r = 0; r < m_pagesPerRow.size() && offset > 0; ++r) {
      before = pages;
      pages += m_pagesPerRow[r];
      offset -= rowHeight;
      ++walked;
    }
    const int first = walked ? before : 0;
    if (first == m_visiblePages.first) return m_visibleRows.first;
    m_visiblePages.first = first;
    m_visibleRows.first = RowOfPage(first);
    return m_visibleRows.first;
  }
  // The gap is how far the group reaches below the viewport. With rows of 3, 3 and 2 pages, each
  // 100 high, a gap of 150 drops the last row and leaves page 5 as the last. A gap of zero or less
  // keeps all pages.
  void LastVisibleFromBottom(int gap, int rowHeight) {
    int counted = 0;
    for (int r = static_cast<int>(m_pagesPerRow.size()) - 1; r >= 0 && gap > rowHeight; --r) {
      gap -= rowHeight;
      counted += m_pagesPerRow[static_cast<size_t>(r)];
    }
    const int last = m_iPageCount - 1 - counted;
    if (last == m_visiblePages.second && m_visibleRows.second != -1) return;
    m_visiblePages.second = last;
    m_visibleRows.second = RowOfPage(last);
  }
  // Appends to counts and returns the first visible row; a collapsed group appends nothing.
  int CollectVisibleRowCounts(std::vector<int>& counts) const {
    if (m_visiblePages.second == -1) return 0;
    if (!m_bExpanded) return m_visibleRows.first;
    if (m_pagesPerRow.size() == 1) {
      // A single row may be visible only in part, so just its visible pages count: pages 4 to 9
      // give 6. Several rows count whole.
      counts.push_back(m_visiblePages.second - m_visiblePages.first + 1);
    } else {
      for (int r = m_visibleRows.first; r >= 0 && r <= m_visibleRows.second && r < static_cast<int>(m_pagesPerRow.size()); ++r)
        counts.push_back(m_pagesPerRow[static_cast<size_t>(r)]);
    }
    return m_visibleRows.first;
  }
  bool IsPageVisible(int page) const {
    const int p = page - m_iFirstPage;
    // The last test matters while the range is (-1, -1): the page just before the group would
    // otherwise pass as visible.
    return p >= m_visiblePages.first && p <= m_visiblePages.second && m_visiblePages.first >= 0;
  }
  // The page's rectangle in the scrolled area.
  PixelRect PageRect(int page) const {
    const LayoutInfo& layout = m_view->RowLayout();
    const std::vector<PixelSize>& sizes = m_view->PageSizes();
    int p = page - m_iFirstPage, y = layout.m_vgap + m_iTop;
    size_t r = 0;
    while (r < m_pagesPerRow.size() && p >= m_pagesPerRow[r]) {
      p -= m_pagesPerRow[r++];
      y += m_view->RowHeight();
    }
    // For page 14 of a group starting at 10 with rows of 3, p ends as 1 and the row begins at page
    // 13. With a gap of 5 and pages 60 wide, x is 5 + 60 + 5 = 70.
    const int rowFirst = page - p;
    int x = 0;
    for (int q = rowFirst;; ++q) {
      x += layout.m_hgap;
      if (q >= page) break;
      if (q >= 0 && q < static_cast<int>(sizes.size())) x += sizes[static_cast<size_t>(q)].width;
    }
    PixelRect rect{x, y, 0, 0};
    if (page >= 0 && page < static_cast<int>(sizes.size())) {
      rect.width = sizes[static_cast<size_t>(page)].width;
      rect.height = sizes[static_cast<size_t>(page)].height;
    }
    return rect;
  }
  bool FillBuffer() {
    std::lock_guard<std::mutex> lock(m_lock);
    if (m_visiblePages.first < 0 || m_visiblePages.second < m_visiblePages.first) return false;
    // Read before EnsureWindow works on the buffer, as new slots go in at the old head.
    const int head = m_buffer.m_head;
    if (!m_buffer.EnsureWindow(m_visiblePages.first, m_visiblePages.second)) return false;
    const size_t length = static_cast<size_t>(m_buffer.m_length);
    if (m_bitmaps.size() > length) m_bitmaps.resize(length);  // a rebuilt window
    // Growing from 6 to 8 slots with the head at 2 puts null bitmaps in slots 2 and 3 and moves
    // the old 2 to 5 up to 4 to 7. A head of 0 appends.
    size_t at = head != 0 ? std::min(static_cast<size_t>(head), m_bitmaps.size()) : m_bitmaps.size();
    while (m_bitmaps.size() < length) m_bitmaps.insert(m_bitmaps.begin() + static_cast<long>(at++), Bitmap());
    return true;
  }
  void CollectMissing(std::vector<int>& visible, std::vector<int>& ahead) {
    std::vector<int> missing;
    {
      std::lock_guard<std::mutex> lock(m_lock);
      for (int s = 0; s < m_buffer.m_length; ++s) {
        if (m_buffer.m_loaded[static_cast<size_t>(s)]) continue;
        // Clears what the slot held before, so FetchBitmap returns a null bitmap until the page is
        // stored.
        m_bitmaps[static_cast<size_t>(s)] = Bitmap();
        missing.push_back(m_buffer.PageOf(s) + m_iFirstPage);
      }
    }
    for (int page : missing) (IsPageVisible(page) ? visible : ahead).push_back(page);
  }
  void StoreBitmap(int page, const Bitmap& bitmap) {
    std::lock_guard<std::mutex> lock(m_lock);
    const int p = page - m_iFirstPage;
    // The window may have moved on since the page was requested; its bitmap is then dropped.
    if (!m_buffer.InWindow(p)) return;
    const size_t slot = static_cast<size_t>(m_buffer.SlotOf(p));
    // Set for a null bitmap too, so a page that gave no image is not listed as missing again while
    // the slot stays loaded.
    m_buffer.m_loaded[slot] = true;
    if (bitmap.IsOk()) m_bitmaps[slot] = bitmap;
  }
  Bitmap FetchBitmap(int page) {
    std::lock_guard<std::mutex> lock(m_lock);
    const int p = page - m_iFirstPage;
    if (!m_buffer.InWindow(p)) return Bitmap();
    return m_bitmaps[static_cast<size_t>(m_buffer.SlotOf(p))];
  }
  int OnScreenHeight() const { return m_bExpanded ? m_iHeight : kCollapsedGroupHeight; }

  // Not owned; the view must outlive the group.
  const ThumbnailViewMetrics* m_view;
  bool m_bExpanded;
  int m_iFirstPage;
  int m_iFirstRow = 0;
  int m_iPageCount;
  // Both ends are inclusive and counted from the group's first page; -1 means none.
  std::pair<int, int> m_visiblePages{-1, -1};
  std::pair<int, int> m_visibleRows{-1, -1};
  int m_iRowCount = 0;
  int m_iHeight = 0;
  std::vector<int> m_pagesPerRow;
  int m_iTop = 0;
  BufferInfo m_buffer;
  // Indexed by slot, not page. CollectMissing relies on there being an entry for each slot of
  // m_buffer.
  std::vector<Bitmap> m_bitmaps;
  std::mutex m_lock;
};

// The first and last visible page over all groups; `origin` receives where
// the first visible row begins. Nothing visible: (0, -1).
template <class Group>
std::pair<int, int> ComputeVisibleRange(std::vector<Group*>& groups, const ThumbnailViewMetrics& view,
                                        const UIInfo& ui, bool vertical, PixelSize& origin) {
  origin = {0, 0};
  if (groups.empty()) return {0, -1};
  const int X = ui.m_scrollPos.width, Y = ui.m_scrollPos.height;
  const int W = ui.m_clientSize.width, H = ui.m_clientSize.height;
  if (vertical) {
    int firstGroup = -1, lastGroup = 0;
    for (size_t i = 0; i < groups.size(); ++i) {
      Group& g = *groups[i];
      // Starts from full visibility, so groups between the first and last keep all their pages;
      // only those two are trimmed below.
      g.SetAllVisible();
      if (firstGroup < 0 && g.m_iTop + g.OnScreenHeight() >= Y) firstGroup = static_cast<int>(i);
      if (g.m_iTop <= Y + H) lastGroup = static_cast<int>(i);
    }
    // No group reaches the viewport's top (scrolled past the content):
    // nothing is visible.
    if (firstGroup < 0) return {0, -1};
    Group& last = *groups[static_cast<size_t>(lastGroup)];
    last.LastVisibleFromBottom(last.m_iTop + last.OnScreenHeight() - (Y + H), view.RowHeight());
    const int lastPage = last.m_visiblePages.second + last.m_iFirstPage;
    Group& first = *groups[static_cast<size_t>(firstGroup)];
    const int row = first.FirstVisibleFromTop(Y - first.m_iTop, view.RowHeight());
    // With rows 100 high, two groups 400 high at 0 and 400, Y = 250 and H = 300, the first visible
    // row is row 2 of the first group and the origin is 200. The maximum covers a group without
    // rows.
    origin.height = std::max(0, row) * view.RowHeight() + first.m_iTop;
    return {first.m_visiblePages.first + first.m_iFirstPage, lastPage};
  }
  Group& g = *groups.front();
  const std::vector<PixelSize>& sizes = view.PageSizes();
  int x = 0, firstPage = -1, lastPage = -1;
  for (int p = 0; p < static_cast<int>(sizes.size()) && x <= X + W; ++p) {
    const int need = sizes[static_cast<size_t>(p)].width + view.RowLayout().m_hgap;
    // The first page is the one whose end, gap included, passes X. With pages 100 wide, a gap of
    // 10 and X = 250, that is page 2, starting at 220.
    if (firstPage < 0 && x + need > X) {
      firstPage = p;
      origin.width = x;
    }
    x += need;
    lastPage = p;
  }
  if (firstPage < 0) return {0, -1};
  g.SetVisiblePages({firstPage - g.m_iFirstPage, lastPage - g.m_iFirstPage});
  return {firstPage, lastPage};
}

}  // namespace qvjob
