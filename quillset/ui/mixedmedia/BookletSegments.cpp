/*
 * Builds the page labels of booklet segments and draws them as a strip of page cells or sheet
 * boxes. The constructors fill m_arrLabels, where an empty text is a side without a number and a
 * leading "^" marks a chapter; the lookups remove that mark before comparing. Both drawing methods
 * move the caller's rect along and append the numbers they show, so the next segment can go on
 * from there. They return false when the limit cuts the segment short.
 */
#include "quillset/ui/mixedmedia/BookletSegments.h"

#include <algorithm>

#include "quillset/uitext/Translate.h"
#include "quillset/ui/mixedmedia/BookletNumberText.h"

// A blank sheet has two empty labels, whatever the sides per sheet. A negative count gives none.
InsertPagination::InsertPagination(int sidesPerSheet, int blankSheets)
    : m_iSidesPerSheet(sidesPerSheet), m_arrLabels(static_cast<size_t>(std::max(0, blankSheets) * 2)) {}

int InsertPagination::CollectLabelsFrom(int start, int n, std::vector<String>& out) const {
  int added = 0;
  for (int i = std::max(0, start); i < GetLabelCount(); ++i, ++added) out.push_back(m_arrLabels[i]);
  // The result is what is still wanted of n. The loop does not stop at n, so it can be negative: n
  // = 3 with five labels added returns -2.
  return n - added;
}

bool InsertPagination::FindLabel(int page, int& index) const {
  const String want = booklettext::Dec(page);
  for (int i = 0; i < GetLabelCount(); ++i)
    if (booklettext::WithoutCarets(m_arrLabels[i]) == want) {
      index = i;
      return true;
    }
  return false;
}

// On one-sided sheets the empty backs are not counted. With the labels "1", "", "2", "" page 2 has
// label index 2 but side index 1. When the page is not found, `index` is left unchanged.
bool InsertPagination::FindSide(int page, int& index) const {
  const String want = booklettext::Dec(page);
  int printed = 0;
  for (int i = 0; i < GetLabelCount(); ++i) {
    const String label = booklettext::WithoutCarets(m_arrLabels[i]);
    if (label == want) {
      index = m_iSidesPerSheet == 1 ? printed : i;
      return true;
    }
    if (!m_arrLabels[i].empty()) ++printed;
  }
  return false;
}

bool InsertPagination::DrawPages(StripPainter& p, StripRect& rect, int limit, int startLabel,
                                 std::vector<int>& numbers) const {
  rect.width = kStripCell;
  for (int i = 0; i < GetLabelCount(); ++i) {
    // Tested before drawing, so a cell that starts inside the limit is drawn even if it extends
    // past it.
    if (rect.x >= limit) return false;
    // Skipped labels do not move the rect, so the label at startLabel lands where the rect began.
    if (i < startLabel) continue;
    p.Cell(rect);
    String text = m_arrLabels[i];
    if (text.StartsWith(L"^")) {
      p.ChapterMarker(rect.x + 4, rect.y - 1);
      // The mark must go before LeadingNumber reads the text, which would give -1 for a text
      // starting with "^".
      text.Replace(L"^", L"");
    }
    if (!text.empty()) {
      numbers.push_back(booklettext::LeadingNumber(text));
      p.CentredText(text, rect);
    } else {
      p.DottedBox(StripRect{rect.x + 2, rect.y + 2, rect.width - 4, rect.height - 4});
    }
    p.Line(rect.x + rect.width - 1, rect.y, rect.x + rect.width - 1, rect.y + rect.height - 1);
    rect.x += rect.width;
  }
  return true;
}

// Skips the sheets before startSide, then draws one box per sheet until the limit or the last
// sheet. `record` tells whether the next sheet's number may be added to `numbers`; covers add
// none.
bool InsertPagination::DrawSheets(StripPainter& p, StripRect& rect, int limit, int startSide,
                                  std::vector<int>& numbers) const {
  int remaining = GetSheetCount();
  int number = m_iFirstSheet;
  bool record = true;
  if (startSide != 0) {
    const int o = GetSheetOfSide(startSide);
    number += o;
    remaining -= o;
    if (IsCover()) {
      // A cover is one wide box, so it is moved left by its hidden sides instead of being started
      // partway through.
      rect.x -= kStripCell * startSide;
    } else if (startSide % 2) {
      // An odd start side is the second half of a sheet. The box starts one cell to the left so
      // that just that half falls in view, and its number is not recorded.
      rect.x -= kStripCell;
      record = false;
    }
  }
  rect.width = IsCover() ? kStripCell * GetLabelCount() : 2 * kStripCell;
  const int gap = IsCover() ? kStripCoverGap : 0;
  while (rect.x < limit && remaining != 0) {
    if (IsBlank())
      p.BlankSheet(StripRect{rect.x + 1, rect.y + 1, rect.width - 2, rect.height - 2});
    else if (m_iSidesPerSheet == 1)
      p.Cell(rect);
    else
      p.FoldedSheet(rect);
    String text;
    if (IsCover()) {
      const String word = Translate(L"Cover");
      text = IsBlank() ? word : String(booklettext::Dec(number) + L" " + word);
    } else {
      text = booklettext::Dec(number);
      if (record && rect.x + rect.width <= limit) numbers.push_back(number);
    }
    p.CentredText(text, rect);
    p.Line(rect.x + rect.width - 1, rect.y, rect.x + rect.width - 1, rect.y + rect.height - 1);
    --remaining;
    rect.x += rect.width + gap;
    ++number;
    // The rect has already moved on, so this tests whether the next sheet will fit completely.
    record = rect.x + rect.width <= limit;
  }
  return remaining == 0;
}

Pagination::Pagination(int firstPage, int lastPage, int sidesPerSheet, bool chapter) : InsertPagination(sidesPerSheet) {
  for (int page = firstPage; page <= lastPage; ++page) {
    m_arrLabels.push_back(booklettext::Dec(page));
    // One-sided sheets get an empty back after each page: pages 3 to 4 become "3", "", "4", "".
    if (sidesPerSheet == 1) m_arrLabels.push_back(String());
  }
  // An odd number of pages leaves the last sheet half filled, so pages 1 to 3 get a fourth, empty
  // side.
  if (sidesPerSheet == 2 && m_arrLabels.size() % 2) m_arrLabels.push_back(String());
  if (chapter && !m_arrLabels.empty()) m_arrLabels[0].Prepend(L"^");
}

CoverPagination::CoverPagination(const std::vector<int>& pages, int sidesPerSheet) : InsertPagination(sidesPerSheet) {
  // A page number of 0 stands for an empty side.
  for (int n : pages) m_arrLabels.push_back(n ? booklettext::Dec(n) : String());
}

// Splits a typed text at "*" into a number text and a count, with "^" deciding which side is
// which. "12*3" returns "12" with count 3. In "3*^12" the mark follows the star, so the count
// comes first: it returns "12" with count 3 and `leading` true.
String SplitTabNumberText(const String& text, bool& leading, int& count) {
  const int caret = text.Find(L'^');
  const int star = text.Find(L'*');
  leading = caret == 0 || (caret > 0 && star >= 0 && caret == star + 1);
  if (star > 0) {
    const String before = text.Left(static_cast<size_t>(star));
    const String after = text.Mid(static_cast<size_t>(star) + 1);
    const String& countText = leading ? before : after;
    const int n = booklettext::LeadingNumber(booklettext::WithoutCarets(countText));
    // `count` keeps the caller's value when there is no star after the first character or no
    // digits in the count part, as in "12*", so the caller must set it beforehand.
    if (n >= 0) count = n;
    return booklettext::WithoutCarets(leading ? after : before);
  }
  return booklettext::WithoutCarets(text);
}
