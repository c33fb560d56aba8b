// The sheet strip's cells, selection, scrolling, arrows, typed numbers,
// view tabs, dragging and drawing.
#include "quillset/ui/mixedmedia/BookletSheetMap.h"

#include <algorithm>
#include <cstdlib>

#include "quillset/ui/mixedmedia/BookletNumberText.h"

int BookletSheetMap::TotalCells() const {
  int total = 0;
  for (const auto& s : segments) total += s->GetLabelCount();
  return total;
}

// Finds the segment at the strip's left edge, firstCell, and how far into it that edge lies.
// sideOffset is not written when the result is -1.
int BookletSheetMap::FindSegmentOfCell(int& sideOffset) const {
  int before = 0;
  for (size_t i = 0; i < segments.size(); ++i) {
    const int n = segments[i]->GetLabelCount();
    if (firstCell >= before && firstCell < before + n) {
      sideOffset = firstCell - before;
      return static_cast<int>(i);
    }
    before += n;
  }
  return -1;
}

bool BookletSheetMap::SheetToCell(int sheet, int& cell) const {
  if (sheet <= 0) {
    cell = -1;
    return false;
  }
  int sum = 0;
  for (const auto& s : segments) {
    if (sheet >= s->m_iFirstSheet && sheet < s->m_iFirstSheet + s->GetSheetCount()) {
      // Each sheet takes two cells. In a segment that starts at cell 5 with sheet 3, sheet 4 is at
      // cell 7.
      cell = sum + 2 * (sheet - s->m_iFirstSheet);
      return true;
    }
    sum += s->GetLabelCount();
  }
  // For a number above all segments the cell is one past the last, which SelectSheet uses to step
  // back; -1 is kept for numbers below 1.
  cell = sum;
  return false;
}

int BookletSheetMap::PageToCell(int page) const {
  if (segments.empty()) return -1;
  int index = 0;
  // A cover holds up to five labels on one sheet, so its cell comes from the label's place and not
  // from the two-cell sheet arithmetic below.
  if (segments.front()->IsCover() && segments.front()->FindLabel(page, index)) return index;
  if (segments.size() > 1 && segments.back()->IsCover() && segments.back()->FindLabel(page, index)) {
    int others = 0;
    for (size_t i = 0; i + 1 < segments.size(); ++i) others += segments[i]->GetLabelCount();
    return index + others;
  }
  for (const auto& s : segments) {
    int i = 0;
    if (!s->FindSide(page, i)) continue;
    // The maximum keeps the division and remainder from using 0. In a two-sided segment side 3 is
    // the second side of its second sheet.
    const int sps = std::max(1, s->m_iSidesPerSheet);
    const int side = i % sps;
    const int sheet = s->IsCover() ? s->m_iFirstSheet - (coverFirst ? 1 : 0) : s->m_iFirstSheet + i / sps;
    if (sheet <= 0) return -1;
    int cell = -1;
    SheetToCell(sheet, cell);
    return cell + side;
  }
  return -1;
}

// For a page on the cover with coverFirst the answer is the sheet before the cover's number, which
// is the last body sheet. side is written only when the page is found.
int BookletSheetMap::PageToSheet(int page, int* side) const {
  for (const auto& s : segments) {
    int i = 0;
    if (!s->FindSide(page, i)) continue;
    const int sps = std::max(1, s->m_iSidesPerSheet);
    if (side) *side = i % sps;
    return s->IsCover() ? s->m_iFirstSheet - (coverFirst ? 1 : 0) : i / sps + s->m_iFirstSheet;
  }
  return -1;
}

bool BookletSheetMap::SelectPage(int page) {
  const int cell = PageToCell(page);
  // A cell that is already highlighted also gives false, and then neither the selection nor the
  // scroll position changes.
  if (cell == -1 || !UpdateArrowButtons(cell)) return false;
  selectedNumber = page;
  selectionKind = 1;
  ScrollToCell(cell, page);
  Repaint();
  return true;
}

bool BookletSheetMap::SelectSheet(int sheet) {
  int cell = -1;
  const bool found = SheetToCell(sheet, cell);
  if (cell == -1) return false;
  if (!found) {
    // The cell is one past the end here, so it moves back by the sides of one sheet.
    cell -= sidesPerSheet;
    if (cell < 0) return false;
  }
  // Kind and number are stored first because UpdateArrowButtons compares both.
  selectionKind = 0;
  selectedNumber = sheet;
  if (UpdateArrowButtons(cell)) {
    ScrollToCell(cell, sheet);
    Repaint();
  }
  return true;
}

int BookletSheetMap::ScrollRangeCells() const {
  // Rounds up to whole cells: 20 cells give a virtual width of 959, and 959 + 47 divided by 48 is
  // 20 again.
  return scrollShown ? (scrollVirtualWidth + kStripCell - 1) / kStripCell : 0;
}

void BookletSheetMap::ScrollToCell(int cell, int number) {
  const std::vector<int>& shown = selectionKind == 1 ? pagesDrawn : sheetsDrawn;
  // The lists hold what DrawRow last drew, so a number already in view does not move the strip.
  if (booklettext::Contains(shown, number)) return;
  if (!scrollShown) return;
  // Brings the cell to the middle. In a strip 480 wide, cell 20 gives 20 - 5 = 15, and for sheets
  // 14, so that the left edge falls on an even cell.
  int target = cell - stripRect.width / (2 * kStripCell);
  if (selectionKind == 0 && target % 2) target -= 1;
  target = std::min(target, ScrollRangeCells() - stripRect.width / kStripCell);
  // This comes after the upper limit, which may itself be negative.
  target = std::max(target, 0);
  scrollPosition = target;
  ScrollTo(target);
}

void BookletSheetMap::ScrollTo(int cell) {
  if (firstCell == cell) return;
  firstCell = cell;
  Repaint();
}

// Stores the highlighted cell and works out the arrows, or returns false at once if the cell is
// the same. Callers that need the arrows renewed set highlightCell to another value first.
bool BookletSheetMap::UpdateArrowButtons(int cell) {
  if (cell == highlightCell) return false;
  highlightCell = cell;
  if (viewMode == selectionKind) {
    int first = 1, last = sheetCount;
    if (viewMode == 1) {
      last = GetPageCount();
    } else if (coverFirst) {
      // The strip shows the cover first, so four sheets run 4, 1, 2, 3: the first is sheetCount
      // and the last is one less.
      first = sheetCount;
      last = sheetCount - 1;
    }
    arrows.first = selectedNumber != first;
    arrows.previous = selectedNumber != -1 && selectedNumber != first;
    arrows.next = selectedNumber != -1 && selectedNumber != last;
    arrows.last = selectedNumber != last;
  } else {
    // The selection belongs to the other view, so there is no neighbour to step to, only the two
    // ends.
    arrows.first = arrows.last = true;
    arrows.previous = arrows.next = false;
  }
  return true;
}

void BookletSheetMap::UpdateScrollRange() {
  const int total = 12 + kStripCell * TotalCells();
  scrollShown = stripRect.width < total;
  scrollVirtualWidth = scrollShown ? total - 13 : 0;
  if (!scrollShown) scrollPosition = 0;
}

void BookletSheetMap::OnArrow(Arrow arrow) {
  int prev = selectedNumber - 1, next = selectedNumber + 1;
  int first = 1, last = viewMode == 1 ? GetPageCount() : sheetCount;
  if (viewMode == 0 && coverFirst) {
    first = sheetCount;
    last = sheetCount - 1;
    // Steps follow the strip's order: before sheet 1 comes the cover with the highest number, and
    // after the cover comes sheet 1.
    if (selectedNumber == 1) prev = sheetCount;
    if (selectedNumber == sheetCount) next = 1;
  }
  const int target = arrow == kFirst ? first : arrow == kPrevious ? prev : arrow == kNext ? next : last;
  const int limit = viewMode == 1 ? GetPageCount() : sheetCount;
  // Also stops the steps when nothing is selected, as -1 leads to -2 or 0.
  if (target <= 0 || target > limit) return;
  // The number is set before the call because SelectPage updates the arrows before it stores the
  // page itself.
  selectedNumber = target;
  if (viewMode == 1)
    SelectPage(target);
  else
    SelectSheet(target);
}

void BookletSheetMap::OnNumberEnter(const String& text) {
  if (text.empty()) return;
  const int n = booklettext::WholeNumber(text);
  // The same cell may be highlighted for the other kind; clearing it lets the new selection take
  // effect.
  if (viewMode != selectionKind) highlightCell = -1;
  const int limit = viewMode == 1 ? GetPageCount() : sheetCount;
  if (n <= 0 || n > limit) return;
  selectedNumber = n;
  if (viewMode == 1)
    SelectPage(n);
  else
    SelectSheet(n);
}

bool BookletSheetMap::SwitchView(int view) {
  if (view == viewMode) return false;
  // The cover is joined or split before an entry is selected, since cell positions depend on the
  // segments.
  if (view == 0) {
    highlightCell = -1;
    JoinCoverForSheetView();
  } else {
    highlightCell = selectedNumber;
    SplitCoverForPageView();
  }
  const int previous = highlightCell;
  const int entry = EntryOfText(currentText);
  const bool selecting = currentText != -1 && entry >= 0;
  if (selecting) SelectEntry(entry);
  highlightCell = -2;
  // A number of the other kind means nothing in the new view. The test has to come before
  // selectionKind is set to the view below.
  if (view != selectionKind) selectedNumber = -1;
  // Set before UpdateArrowButtons, which takes its limits from the view.
  viewMode = view;
  if (!selecting) selectionKind = view;
  UpdateArrowButtons(previous);
  Repaint();
  return true;
}

bool BookletSheetMap::DragTo(int x) {
  if (dragStartX == 0) return false;
  const int d = dragStartX - x;
  // A move of less than one cell keeps the press point, so slow movement adds up until a cell is
  // reached.
  if (std::abs(d) < kStripCell || !scrollShown) return false;
  dragStartX = x;
  // Dragging left moves forward: from x 300 to 200 is 100, which is two cells.
  const int target = std::max(0, firstCell + d / kStripCell);
  if (target > ScrollRangeCells() - stripRect.width / kStripCell) return false;
  scrollPosition = target;
  ScrollTo(target);
  return true;
}

void BookletSheetMap::DrawRow(StripPainter& painter, bool sheetsRow, int y) {
  StripRect rect{0, y, stripRect.width, 60};
  int offset = 0;
  int index = FindSegmentOfCell(offset);
  std::vector<int>& drawn = sheetsRow ? sheetsDrawn : pagesDrawn;
  drawn.clear();
  if (index < 0) {
    index = 0;
    offset = 0;
  }
  for (size_t i = static_cast<size_t>(index); i < segments.size(); ++i) {
    const InsertPagination& s = *segments[i];
    // Only the first segment drawn may begin in the middle; the later ones start at their first
    // label.
    const int start = i == static_cast<size_t>(index) ? offset : 0;
    const bool more = sheetsRow ? s.DrawSheets(painter, rect, stripRect.width, start, drawn)
                                : s.DrawPages(painter, rect, stripRect.width, start, drawn);
    if (!sheetsRow && s.IsCover()) rect.x += kStripCoverGap;
    if (!more) break;
  }
  if (highlightCell < 0 || (sheetsRow ? selectionKind != 0 : selectionKind != 1)) return;
  int x = (highlightCell - firstCell) * kStripCell;
  // A frame to the right of the first cell is moved by the cover gap while the strip starts at
  // cell 0 or 1: highlight 3 from cell 0 is at 144 + 12 = 156.
  if (firstCell < highlightCell && firstCell < 2) x += kStripCoverGap;
  int width = kStripCell;
  if (sheetsRow) {
    width = 2 * kStripCell;
    // The cover is one sheet with all its labels, so five of them make a frame 240 wide.
    if (!segments.empty() && segments[0]->IsCover() && highlightCell == 0)
      width = kStripCell * segments[0]->GetLabelCount();
  }
  painter.SelectionFrame(StripRect{x, y, width, 60});
}

// Here cell counts from the start of the strip, whatever the scroll position. The row whose number
// equals the view gives sheet numbers, the other one page numbers.
bool BookletSheetMap::GetCellText(int row, int cell, String& out) const {
  if (row != 0 && row != 1) return false;
  int offset = 0, before = 0, index = -1;
  for (size_t i = 0; i < segments.size(); ++i) {
    const int n = segments[i]->GetLabelCount();
    if (cell >= before && cell < before + n) {
      index = static_cast<int>(i);
      offset = cell - before;
      break;
    }
    before += n;
  }
  if (index < 0 || cell < 0) return false;
  const InsertPagination& s = *segments[index];
  if (row == viewMode) {
    const int sheet = s.m_iFirstSheet + (offset ? s.GetSheetOfSide(offset) : 0);
    if (sheet == -1) return false;
    out = sheet == 0 ? String(L" ") : booklettext::Dec(sheet);
    return true;
  }
  const String& label = s.m_arrLabels[offset];
  // A label starting with "^" has no page number and shows as a blank, as do numbers of 0 or less.
  const int n = label.StartsWith(L"^") ? 0 : booklettext::LeadingNumber(label);
  out = n <= 0 ? String(L" ") : booklettext::Dec(n);
  return true;
}
