/*
 * Computes the tab-text editor's numbers, styles, geometry and automation texts from plain values
 * and row records, keeping no state between calls. The scrolling functions work as a set:
 * OffsetForRow gives an offset, TopRowForOffset turns it into a first row, and RowWidgetCount
 * provides enough widgets to fill the view from there. ComputeAttributeLayout and AttributeAt
 * share their margins, so a change to one must be repeated in the other. Functions that change
 * rows work on the records in place; the editor reloads its widgets afterwards.
 */
#include "quillset/ui/media/TabTextRules.h"

#include <algorithm>

namespace qvmedia {

int TabNumberInSet(int absolute, int tabsPerSet) {
  const int t = TabsPerSet(tabsPerSet);
  // With five tabs per set, 5 gives 5, 6 gives 1 and 12 gives 2.
  return (absolute - 1) % t + 1;
}

int TabNumberFromList(const std::vector<StringPair>& list, int tabsPerSet) {
  long n = 0;
  for (const StringPair& p : list)
    if (p.key == L"*TabNum") {
      // The limits keep the value well within int for the cast and the subtraction that follow.
      // Text that is not a number, or is out of range, counts as 0. The first "*TabNum" entry
      // decides.
      if (!p.value.ToLong(&n) || n < -1000000 || n > 1000000) n = 0;
      break;
    }
  return TabNumberInSet(int(n), tabsPerSet);
}

int RowWidgetCount(int rowsHeight, int rowHeight, int rows) {
  if (rows <= 0) return 0;
  if (rowHeight <= 0) return 1;
  // At a row height of 100, a height of 200 wants 3 widgets and 250 wants 4. The spare covers the
  // part rows that scrolling shows at both ends.
  const int wanted = rowsHeight / rowHeight + (rowsHeight % rowHeight != 0 ? 2 : 1);
  return std::min(std::max(wanted, 1), rows);
}

int VisibleRowsHeight(int clientWidth, int clientHeight, int columnsWidth, int scrollBarHeight) {
  int v = clientHeight - 22;
  if (clientWidth < columnsWidth) v -= scrollBarHeight;
  return v;
}

int OffsetForRow(int row, int rowHeight, int visibleHeight) {
  // Row 4 at height 100 in a view of 250 gives 500 - 250 = 250, so the view spans 250 to 500 and
  // the row ends at its bottom edge.
  return std::max(0, rowHeight * (row + 1) - visibleHeight);
}

int TopRowForOffset(int offset, int rowHeight) {
  if (rowHeight <= 0 || offset <= 0) return 0;
  // Offset 250 with height 100 rounds up to 3 and gives row 2, half of it scrolled off. At exactly
  // 200 the result is row 1, just above the view; RowWidgetCount's extra widget makes up for it.
  const int ceiling = (offset + rowHeight - 1) / rowHeight;
  return std::max(0, ceiling - 1);
}

void RowKeyList(int index, int tabsPerSet, const TabTextRow& row, std::vector<StringPair>& out) {
  const int t = TabsPerSet(tabsPerSet);
  out.clear();
  // index - index % t is the number of tabs before this set. Row 7 with five per set and tab
  // number 3 gives 7 - 2 + 3 = 8.
  out.emplace_back(L"*TabNum", String::Format(L"%d", index - index % t + row.tabNumber));
  out.emplace_back(L"*Text", row.tabText);
  row.style.WriteSettings(out);
}

namespace {
bool SameStyle(const TabTextStyle& a, const TabTextStyle& b) {
  return a.m_szFontName == b.m_szFontName && a.m_szFontSize == b.m_szFontSize && a.m_iColor == b.m_iColor &&
         a.m_szColorSpace == b.m_szColorSpace && a.m_iRotation == b.m_iRotation && a.m_iAlign == b.m_iAlign;
}
}  // namespace

// Comparing with the first row is enough, since rows equal to it are equal to one another. An
// empty list or a single row counts as equal.
bool AreAllStylesEqual(const std::vector<TabTextRow>& rows) {
  for (std::size_t i = 1; i < rows.size(); ++i)
    if (!SameStyle(rows[i].style, rows[0].style)) return false;
  return true;
}

int LeadingPageNumber(const String& text) {
  long n = 0;
  std::size_t i = 0;
  // Reading stops at the first character that is not a digit: "12a" gives 12, while "a12" gives 0
  // and so counts as a missing page in FirstInvalidPageRow.
  while (i < text.length() && text[i] >= '0' && text[i] <= '9') {
    n = n * 10 + long(text[i] - '0');
    if (n > 1000000000L) return 1000000000;
    ++i;
  }
  return int(n);
}

int FirstInvalidPageRow(const std::vector<TabTextRow>& rows) {
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (LeadingPageNumber(rows[i].pageNumber) == 0) return int(i);
  return -1;
}

void ApplyStyleToRows(std::vector<TabTextRow>& rows, const TabTextStyle& style) {
  for (TabTextRow& row : rows) {
    row.style = style;
    // Set after the copy, so the colour space of the given style is replaced in the rows.
    row.style.m_szColorSpace = L"RGB";
  }
}

// Row 0 is the source and is left untouched, its shown flag included. Switching off does not bring
// back earlier styles; the rows keep the one copied to them.
void SetSameAttributesForAll(std::vector<TabTextRow>& rows, bool on) {
  for (std::size_t i = 1; i < rows.size(); ++i) {
    rows[i].attributesShown = !on;
    if (on) rows[i].style = rows[0].style;
  }
}

std::vector<String> TabColourNames(bool colourDevice) {
  // Black comes first on both kinds of device, so colour index 0 means the same in either list.
  std::vector<String> names = {L"Black"};
  if (colourDevice) names.insert(names.end(), {L"Red", L"Green", L"Blue"});
  return names;
}

int IndexOfText(const std::vector<String>& texts, const String& text) {
  for (std::size_t i = 0; i < texts.size(); ++i)
    if (texts[i] == text) return int(i);
  return -1;
}

TabShape ComputeTabShape(int rowHeight, int tabNumber, int width0, int width1, int textHeight) {
  TabShape shape;
  // For a row height of 104 and widths adding up to 119, x0 is 100, yb 98 and v 36. The outline
  // follows y = 98 to x = 100, goes up, juts out to x = 112 between 62 and 36, then goes on up to
  // 0.
  const int x0 = width0 + width1 - 19, yb = rowHeight - 6, v = (rowHeight - 32) / 2;
  shape.numberX = x0 + 13;
  shape.numberY = (yb - textHeight) / 2 + (tabNumber <= 9 ? 2 : 0);
  shape.lines = {{0, yb, x0, yb},          {x0, yb, x0, v + 25},         {x0, v + 26, x0 + 12, v + 26},
                 {x0 + 12, v + 26, x0 + 12, v}, {x0 + 12, v, x0, v}, {x0, v, x0, 0}};
  return shape;
}

AttributeLayout ComputeAttributeLayout(int width0, int width1, int width2, int labelWidth, int charHeight,
                                       int alignBitmapWidth, int valueTextWidth, int previewWidth) {
  AttributeLayout out;
  out.x = width0 + width1 + 4;
  out.spacing = charHeight + 4;
  out.valueX = out.x + labelWidth + 4;
  int extent = labelWidth + std::max(alignBitmapWidth, valueTextWidth) + 12;
  // In a narrow column the extent is cut back so that the arrow stays inside. With width2 120,
  // label 60 and value 50, 122 is too wide and becomes 108, which puts the arrow at x + 104.
  if (extent + 8 >= width2) extent = std::max(width2 - 12, 4);
  out.arrowX = out.x + extent - 4;
  out.previewX = out.x + std::max(width2 - previewWidth - 4, extent + 8);
  return out;
}

int AttributeAt(int x, int y, int width0, int width1, int labelWidth, int valueTextWidth, int charHeight,
                bool colourChoosable) {
  const int left = width0 + width1 + labelWidth + 8, width = valueTextWidth + 12;
  int top = 4;
  for (int i = 0; i < 5; ++i, top += charHeight + 4) {
    // Skipping the colour line still advances `top`, so the lines below it keep their places.
    if (i == 2 && !colourChoosable) continue;
    if (x >= left && x < left + width && y >= top && y < top + charHeight) return i;
  }
  return -1;
}

int PreviewIndex(int rotation, int align) {
  if (rotation < 0 || rotation > 2 || align < 0 || align > 2) return 0;
  return rotation * 3 + align;
}

String AutomationCellText(int column, const TabTextStyle& style, const std::vector<String>& colourNames) {
  switch (column) {
    case 3: return style.m_szFontName;
    case 4: return style.m_szFontSize;
    case 5:
      return style.m_iColor >= 0 && std::size_t(style.m_iColor) < colourNames.size()
                 ? colourNames[std::size_t(style.m_iColor)]
                 : String();
    // The degrees match the angles in DrawRotationSample and must change together with them.
    case 6: return String::Format(L"%d", style.m_iRotation == 0 ? 270 : style.m_iRotation == 1 ? 90 : 0);
    case 7: return style.m_iAlign == 1 ? L"center" : style.m_iAlign == 2 ? L"right" : L"left";
    default: return String();
  }
}

uint32_t AutomationColumnCode(int column) {
  if (column == 0 || column == 2) return 0x80000009u;
  if (column == 1) return 0x80000003u;
  if (column >= 3 && column <= 7) return 2u;
  return 0u;
}

}  // namespace qvmedia
