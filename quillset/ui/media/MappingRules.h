// Window-free rules of the mapping dialogs: which set-page-device media rows
// are accepted, the output trays' bins read and written, the variable-data
// page maps and their text form, the variable-data rows (build, moves,
// buttons, results, page-count checks) and what the column-title strip
// paints.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "framework/String.h"
#include "quillset/Qvcc/ZQClasses/ZQMappingInfo.h"

namespace qvmedia {

// ---- set-page-device media mapping ------------------------------------------------------
using SPDMediaMappingRow = MediaMappingRow;

// Rows numbers 0 to 999; Add stops there.
enum : int { kMaxMappingRows = 1000 };
inline const wchar_t* MappingSeparatorText() { return L"---------------------"; }

// False for "Ignore" as both type and colour (the English entry, case
// ignored), and for the separator line or the "Custom..." entry in either.
bool IsLegalCombination(const SPDMediaMappingRow& row, const String& customText);
// A duplicate: the same type and colour, or the same catalog id, as an
// accepted row (exact comparisons).
bool IsUniqueRow(const SPDMediaMappingRow& row, const std::vector<SPDMediaMappingRow>& accepted);

// How a row came out of validation.
enum class RowPaint { Skipped, Black, Red };
// Checks the rows in row-number order (a missing row was removed): the
// first of two clashing rows is accepted, the later one is red. True when
// every row present was accepted.
bool ValidateMappingRows(const std::vector<std::optional<SPDMediaMappingRow>>& rows, const String& customText,
                         std::vector<SPDMediaMappingRow>& accepted, std::vector<RowPaint>& paints);

// ---- set-page-device output-tray mapping --------------------------------------------------
enum : int { kOutputTrays = 4 };
// The tray name "Tray1" ... "Tray4" of tray k (0 to 3).
String TrayName(int tray);
// Each tray's stored bin, read by its key "ZQSPD_OutputBin_0k" (none when
// the list has no such pair) and shown through `toDisplay` when it
// converts.
using TextConverter = std::function<bool(const String& in, String& out)>;
std::vector<std::optional<String>> ReadTrayBins(const KeyValuePairList& list, const TextConverter& toDisplay);
// The list of the shown bins (none: that tray's drop-down is missing): per
// tray its switch pair and, when the bin's text converts, its bin pair.
KeyValuePairList CollectTrayMappings(const std::vector<std::optional<String>>& shown, const TextConverter& toValue);

// ---- variable-data page maps ---------------------------------------------------------------
struct EnhancedDVPageMaps {
  std::vector<int32_t> variablePages;
  std::vector<int32_t> masterPages;

  // "%d " of every entry; the variable list's length governs both.
  void ToText(String& variableText, String& masterText) const;
  void FromText(const String& variableText, const String& masterText);
  // Pieces between blanks; one that is not wholly a decimal number gives -1.
  static void ParseNumberList(const String& text, std::vector<int32_t>& list);
};

// The rows of one finished record: per row the variable page it carries, or
// 0 for No Variable; the cells move, the rows' page and master do not.
class DatavaneRows {
 public:
  // From the counts when either stored list is empty; else one row per
  // stored entry below T and the lists' lengths.
  void Build(int variablePages, int totalPages, const std::vector<int32_t>& storedVariable,
             const std::vector<int32_t>& storedMaster);
  int RowCount() const { return int(m_cells.size()); }
  // The cell standing at a row: its creation row, and its page (0: No Variable).
  int CellAt(int row) const { return m_cells[std::size_t(row)].created; }
  int PageAt(int row) const { return m_cells[std::size_t(row)].page; }
  // The row where the cell created at `created` stands now, -1 when none.
  int RowOfCell(int created) const;
  // Moves the cell created at `created` one row up or down; false (nothing
  // moved) when there is none, it carries a page, or it would leave the rows.
  bool Move(int created, bool up, int& from, int& to);
  // The buttons of the No Variable cell at a row.
  bool IsUpEnabled(int row) const;
  bool IsDownEnabled(int row) const;
  // The first and last rows' end buttons after a build.
  void UpdateEndButtons(const std::vector<int32_t>& storedVariable, int fieldVariable, int fieldTotal);
  // What OK gives: variable pages numbered from 1 down the rows, 0 for No
  // Variable.
  std::vector<int32_t> ResultVariablePages() const;

 private:
  struct Cell {
    int created = 0;
    int page = 0;
    bool up = true;
    bool down = true;
  };
  void SetUp(int row, bool on);
  void SetDown(int row, bool on);
  void AfterMove(int from, int to, bool up);
  std::vector<Cell> m_cells;
};
// The master choice's entry a row starts at: row mod N.
inline int DefaultMasterIndex(int row, int masterPages) { return masterPages > 0 ? row % masterPages : 0; }

// The page-count checks, in order; the first message and the field to fix.
enum class PageCountError { None, VariableZero, TotalZero, BothZero, TooManyVariable };
PageCountError CheckPageCounts(int variablePages, int totalPages);
// A field's text as a number, 0 when it is not one.
int PageCountOf(const String& text);

// ---- the column-title strip ---------------------------------------------------------------
struct HeaderColumn {
  int index = 0;
  String title;
  int width = 0;
  int left = 0;
};
struct HeaderPaint {
  int x = 0;
  String title;
};
// The titles the strip paints within its client width: columns 0 to
// count - 1 while the running edge (from 1, plus each width) is inside; a
// missing column repeats the one before.
std::vector<HeaderPaint> HeaderTitlesToPaint(const std::map<int, HeaderColumn>& columns, int count,
                                             int clientWidth);
// The left positions of the three columns from the first row's cells: as
// they are, or from 0 while the rows are scrolled sideways.
std::vector<int> HeaderLeftPositions(const std::vector<int>& cellLefts);

}  // namespace qvmedia
