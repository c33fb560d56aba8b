/*
 * Breaks thumbnails into rows and tracks which pages a ring of cache slots covers. EnsureWindow is
 * the usual entry to the ring: it keeps, shifts or rebuilds the window around the visible pages
 * and clears the flags of slots whose page changed. m_start is the window's first page and m_head
 * is the slot that holds it.
 */
#include "quillset/ui/jobview/ThumbnailRules.h"

#include <algorithm>
#include <cstdlib>

namespace qvjob {

void LayoutInfo::LayoutGroup(const std::vector<PixelSize>& sizes, int clientWidth, int count, int first) {
  m_widestRow = 0;
  m_totalHeight = 0;
  m_pagesPerRow.clear();
  auto width = [&](int page) {
    return page >= 0 && page < static_cast<int>(sizes.size()) ? sizes[static_cast<size_t>(page)].width : 0;
  };
  if (m_orientation != kVertical) {
    int sum = 0;
    for (int i = 0; i < count; ++i) sum += width(first + i) + m_hgap;
    m_widestRow = sum;
    m_pagesPerRow.push_back(count);
    return;
  }
  const int limit = clientWidth - 12;
  int rowCount = 0, rowWidth = 0;
  for (int i = 0; i < count; ++i) {
    const int need = width(first + i) + m_hgap;
    // The gap counts for every page, and a row must stay below the limit. With limit 330, gap 10
    // and pages 100 wide, two pages take 220; a third would reach 330 and starts a new row.
    if (rowWidth + need < limit) {
      ++rowCount;
      rowWidth += need;
      continue;
    }
    bool placed = false;
    if (rowCount == 0) {  // an over-wide page gets a row of its own
      rowCount = 1;
      rowWidth = need;
      placed = true;
    }
    m_widestRow = std::max(m_widestRow, rowWidth);
    m_pagesPerRow.push_back(rowCount);
    rowCount = placed ? 0 : 1;
    rowWidth = placed ? 0 : need;
  }
  // An empty group still gets one row, of zero pages.
  if (rowCount > 0 || m_pagesPerRow.empty()) m_pagesPerRow.push_back(rowCount);
  m_widestRow = std::max(m_widestRow, rowWidth);
}

int UIInfo::UpdateRowHeight(int vgap, int lineHeight) {
  m_iCaptionArea = (m_bShowCaption ? lineHeight : 0) + (m_bShowSubCaption ? lineHeight : 0);
  m_iRowHeight = vgap + 8 + m_iThumbHeight + m_iCaptionArea;
  return m_iThumbHeight + m_iCaptionArea;
}

int BufferInfo::DesiredLength(int visible) const { return std::max(m_length, std::min(5 * visible, m_total)); }

// Inverse of PageOf. With length 5, start 10 and head 2, page 13 is in slot 0, and PageOf(0) gives
// 13 again.
int BufferInfo::SlotOf(int page) const {
  return m_length > 0 ? ((m_head + m_length + page - m_start) % m_length + m_length) % m_length : 0;
}

int BufferInfo::PageOf(int slot) const {
  return m_length > 0 ? ((m_length + slot - m_head) % m_length + m_length) % m_length + m_start : m_start;
}

void BufferInfo::ResetWindow(int first, int last) {
  m_length = std::max(0, last - first + 1);
  m_loaded.assign(static_cast<size_t>(m_length), false);
  m_start = first;
  m_head = 0;
}

void BufferInfo::Grow(int n) {
  if (n <= 0) return;
  // The window's last page sits just before the head, so new slots go in there and the head moves
  // past them. Loaded pages keep their flags.
  if (m_head != 0) {
    m_loaded.insert(m_loaded.begin() + m_head, static_cast<size_t>(n), false);
    m_head = (n + m_head) % (n + m_length);
  } else {
    m_loaded.insert(m_loaded.end(), static_cast<size_t>(n), false);
  }
  m_length += n;
}

bool BufferInfo::EnsureWindow(int first, int last) {
  if (m_length > 0 && first >= m_start && last < m_start + m_length) return false;
  const int visible = last - first + 1;
  const int d = DesiredLength(visible);
  if (d <= 0) return false;
  // One screenful is kept ahead of the visible pages: for pages 20 to 23 of 100 and an empty ring,
  // the window is 16 to 35.
  int newFirst = std::max(0, first - visible);
  int newLast = newFirst + d - 1;
  if (newLast >= m_total) {
    newLast = m_total - 1;
    newFirst = std::max(0, newLast - d + 1);
  }
  if (m_length == 0 || newFirst > m_start + m_length - 1 || newLast < m_start) {
    ResetWindow(newFirst, newLast);
    return true;
  }
  Grow(d - m_length);
  const int shift = newFirst - m_start;
  const int newHead = ((shift + d + m_head) % d + d) % d;
  // Slots that leave one end of the window are reused at the other, so their flags are cleared.
  for (int k = 1; k <= std::abs(shift); ++k) {
    const int slot = shift > 0 ? ((newHead - k) % d + d) % d : (newHead + k - 1) % d;
    m_loaded[static_cast<size_t>(slot)] = false;
  }
  m_start = newFirst;
  m_head = newHead;
  return true;
}

void BufferInfo::InsertSlot(int i) {
  if (i < 0 || i > m_length) return;
  m_loaded.insert(m_loaded.begin() + i, false);
  ++m_length;
  // Inserting at the head itself leaves m_head alone, so the new slot becomes the first page's.
  if (i < m_head) m_head = (m_head + 1) % m_length;
}

void BufferInfo::Clear() {
  m_start = m_length = m_head = 0;
  m_loaded.clear();
}

}  // namespace qvjob
