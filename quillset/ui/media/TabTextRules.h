// Window-free rules of the tab-text editor: the row records, tab numbers
// within a set, how many row widgets exist and where they stand while the
// list scrolls, the key list of a row, the page check, the tab picture's
// geometry and the automation view's cells.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/String.h"
#include "quillset/Qvcc/ZQClasses/ZQMMTabText.h"

namespace qvmedia {

// One tab of the editor.
struct TabTextRow {
  int tabNumber = 0;
  String tabText;
  String pageNumber;
  bool before = true;
  bool attributesShown = false;
  TabTextStyle style;
};

// Tabs per set below 1 count as 1.
inline int TabsPerSet(int tabsPerSet) { return tabsPerSet < 1 ? 1 : tabsPerSet; }
// The position within its set of the tab with absolute number n:
// ((n - 1) mod t) + 1 with truncating division (n = 0 gives 0 for t > 1).
int TabNumberInSet(int absolute, int tabsPerSet);
// "*TabNum" of the list read as a decimal number (0 when missing or not one),
// as a position within its set.
int TabNumberFromList(const std::vector<StringPair>& list, int tabsPerSet);

// Rows are 5 character heights plus 24 pixels high.
inline int TabRowHeight(int charHeight) { return 5 * charHeight + 24; }
// Row widgets wanted for a rows height: the whole rows that fit plus one,
// plus one more when a part row shows; never more than the rows. One while
// the row height is not known.
int RowWidgetCount(int rowsHeight, int rowHeight, int rows);
// Rows height less the header, less a horizontal scroll bar when the columns
// are wider than the client area.
int VisibleRowsHeight(int clientWidth, int clientHeight, int columnsWidth, int scrollBarHeight);
// The offset that puts the row's bottom edge at the bottom of the visible
// height; 0 when that is negative.
int OffsetForRow(int row, int rowHeight, int visibleHeight);
// The row the first widget shows at an offset: max(0, ceil(y / h) - 1).
int TopRowForOffset(int offset, int rowHeight);
// Where row widget k stands in the rows panel at an offset with that top row.
inline int RowWidgetTop(int topRow, int offset, int k, int rowHeight) {
  return topRow * rowHeight - offset + k * rowHeight;
}

// The key list of row `index` (GetRow): "*TabNum" (the set's first tab
// number plus the row's tab number), "*Text", then the six style keys.
void RowKeyList(int index, int tabsPerSet, const TabTextRow& row, std::vector<StringPair>& out);
// Every row's style equals the first row's in all six fields.
bool AreAllStylesEqual(const std::vector<TabTextRow>& rows);
// The leading decimal number of a page text, 0 when it has none.
int LeadingPageNumber(const String& text);
// The first row whose page number reads as 0; -1 when every row has a page.
int FirstInvalidPageRow(const std::vector<TabTextRow>& rows);
// The same look for every row (colour space "RGB").
void ApplyStyleToRows(std::vector<TabTextRow>& rows, const TabTextStyle& style);
// One look for all: every row but the first shows no attributes of its own
// and, when switched on, takes the first row's style; switched off, every
// row shows its attributes and keeps its style.
void SetSameAttributesForAll(std::vector<TabTextRow>& rows, bool on);

// The colour names the editor offers: "Black", and red, green and blue only
// on a colour device.
std::vector<String> TabColourNames(bool colourDevice);
// The position of a text in a list (case counts), -1 when absent.
int IndexOfText(const std::vector<String>& texts, const String& text);

// The tab picture of a row of height h for tab n, with the first two column
// widths: the number's origin and the six lines of the outline.
struct TabShape {
  int numberX = 0, numberY = 0;
  struct Line {
    int x1, y1, x2, y2;
  };
  std::vector<Line> lines;
};
TabShape ComputeTabShape(int rowHeight, int tabNumber, int width0, int width1, int textHeight);

// The attribute column's geometry: labels at x, values at xValue, line i at
// 4 + i * spacing; the arrows' x; the preview's x.
struct AttributeLayout {
  int x = 0;
  int valueX = 0;
  int spacing = 0;
  int arrowX = 0;
  int previewX = 0;
};
AttributeLayout ComputeAttributeLayout(int width0, int width1, int width2, int labelWidth, int charHeight,
                                       int alignBitmapWidth, int valueTextWidth, int previewWidth);
// The attribute under a point of a row (0 font ... 4 alignment), -1 for
// none; the colour line only when more than one colour is offered.
int AttributeAt(int x, int y, int width0, int width1, int labelWidth, int valueTextWidth, int charHeight,
                bool colourChoosable);
// Preview picture index: rotation code * 3 + alignment code (0 when either
// is out of its range).
int PreviewIndex(int rotation, int align);

// The automation view: eight columns; cells 3 to 7 from a row's style.
enum : int { kTabAutomationColumns = 8 };
// "%d" degrees of the rotation (270, 90, 0), "left"/"center"/"right", the
// colour name of the index (empty outside the list).
String AutomationCellText(int column, const TabTextStyle& style, const std::vector<String>& colourNames);
// Column codes: 0 and 2 give 0x80000009, 1 gives 0x80000003, 3 to 7 give 2.
uint32_t AutomationColumnCode(int column);

}  // namespace qvmedia
