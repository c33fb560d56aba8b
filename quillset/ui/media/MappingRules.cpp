/*
 * Works on plain values and text, so the mapping rules can run without a window. Media rows are
 * tested one by one against those accepted before them, and tray bins are read from and written to
 * a key/value list. For variable data, blank-separated text becomes number lists, from which
 * DatavaneRows builds its cells. Build has to come first, then UpdateEndButtons; each Move then
 * keeps the button flags right, and ResultVariablePages reads the final order.
 */
#include "quillset/ui/media/MappingRules.h"

#include <algorithm>

namespace qvmedia {

// ---- set-page-device media mapping ------------------------------------------------------
namespace {
// An empty customText means there is no such entry to refuse; without that test a row with an
// empty type or colour would match it.
bool IsRefusedEntry(const String& text, const String& customText) {
  return text == MappingSeparatorText() || (!customText.empty() && text == customText);
}
}  // namespace

// Only the pair is refused: "Ignore" with "Blue" passes, "IGNORE" with "ignore" does not.
bool IsLegalCombination(const SPDMediaMappingRow& row, const String& customText) {
  // The entries are the English set-page-device values whatever the language.
  if (row.mediaType.CmpNoCase(L"Ignore") == 0 && row.mediaColor.CmpNoCase(L"Ignore") == 0) return false;
  return !IsRefusedEntry(row.mediaType, customText) && !IsRefusedEntry(row.mediaColor, customText);
}

// The two tests are independent: an equal catalog id clashes even when type and colour differ.
// With nothing accepted yet, every row is unique.
bool IsUniqueRow(const SPDMediaMappingRow& row, const std::vector<SPDMediaMappingRow>& accepted) {
  for (const SPDMediaMappingRow& a : accepted) {
    if (row.mediaType == a.mediaType && row.mediaColor == a.mediaColor) return false;
    if (row.catalogId == a.catalogId) return false;
  }
  return true;
}

bool ValidateMappingRows(const std::vector<std::optional<SPDMediaMappingRow>>& rows, const String& customText,
                         std::vector<SPDMediaMappingRow>& accepted, std::vector<RowPaint>& paints) {
  accepted.clear();
  // Paints match rows by index, while accepted is packed and does not. Missing rows and rows from
  // index 1000 on stay Skipped and leave the result alone.
  paints.assign(rows.size(), RowPaint::Skipped);
  bool result = true;
  for (std::size_t n = 0; n < rows.size() && n < std::size_t(kMaxMappingRows); ++n) {
    if (!rows[n]) continue;
    const SPDMediaMappingRow& row = *rows[n];
    // Only accepted rows can block a later one. If row 0 is red for Ignore/Ignore with some
    // catalog id, row 1 may still use that id and be black.
    if (IsUniqueRow(row, accepted) && IsLegalCombination(row, customText)) {
      accepted.push_back(row);
      paints[n] = RowPaint::Black;
    } else {
      paints[n] = RowPaint::Red;
      result = false;
    }
  }
  return result;
}

// ---- set-page-device output-tray mapping --------------------------------------------------
String TrayName(int tray) { return String::Format(L"%s%d", L"Tray", tray + 1); }

std::vector<std::optional<String>> ReadTrayBins(const KeyValuePairList& list, const TextConverter& toDisplay) {
  std::vector<std::optional<String>> bins(kOutputTrays);
  for (int k = 0; k < kOutputTrays; ++k) {
    String switchKey, binKey;
    BuildOutputBinMappingKeys(k, switchKey, binKey);
    for (const StringPair& p : list) {
      if (p.key != binKey) continue;
      String shown;
      // The stored value itself is shown when there is no converter or it fails. The first pair
      // with the key wins.
      bins[std::size_t(k)] = toDisplay && toDisplay(p.value, shown) ? shown : p.value;
      break;
    }
  }
  return bins;
}

KeyValuePairList CollectTrayMappings(const std::vector<std::optional<String>>& shown, const TextConverter& toValue) {
  KeyValuePairList out;
  for (int k = 0; k < kOutputTrays && std::size_t(k) < shown.size(); ++k) {
    if (!shown[std::size_t(k)]) continue;
    String switchKey, binKey;
    BuildOutputBinMappingKeys(k, switchKey, binKey);
    // The switch pair is written before the conversion is tried, so a bin text that does not
    // convert still leaves its tray's switch in the list. Four bins that convert give eight pairs.
    out.emplace_back(switchKey, TrayName(k));
    String value;
    if (toValue && toValue(*shown[std::size_t(k)], value)) out.emplace_back(binKey, value);
  }
  return out;
}

// ---- variable-data page maps ---------------------------------------------------------------
void EnhancedDVPageMaps::ToText(String& variableText, String& masterText) const {
  // Appends to both texts without clearing them. Pages 1 and 0 add "1 0 "; the closing blank does
  // no harm, as ParseNumberList skips blanks.
  for (std::size_t i = 0; i < variablePages.size(); ++i) {
    variableText += String::Format(L"%d", int(variablePages[i])) + L" ";
    // A master list shorter than the variable list gives no number there.
    if (i < masterPages.size()) masterText += String::Format(L"%d", int(masterPages[i])) + L" ";
  }
}

void EnhancedDVPageMaps::FromText(const String& variableText, const String& masterText) {
  // ParseNumberList only appends, so the old entries must go first.
  variablePages.clear();
  masterPages.clear();
  ParseNumberList(variableText, variablePages);
  ParseNumberList(masterText, masterPages);
}

void EnhancedDVPageMaps::ParseNumberList(const String& text, std::vector<int32_t>& list) {
  std::size_t i = 0;
  while (i < text.length()) {
    while (i < text.length() && text[i] == ' ') ++i;
    if (i >= text.length()) break;
    std::size_t end = i;
    while (end < text.length() && text[end] != ' ') ++end;
    const String piece = text.Mid(i, end - i);
    long n = 0;
    // ToLong alone would also take forms such as "+5". Here "1 +5 -3" gives 1, -1, -3: a bad piece
    // still fills its place, so later entries keep their index.
    const bool digits = std::all_of(piece.begin(), piece.end(), [](wxUniChar c) { return c >= '0' && c <= '9'; }) ||
                        (piece.length() > 1 && piece[0] == '-' &&
                         std::all_of(piece.begin() + 1, piece.end(), [](wxUniChar c) { return c >= '0' && c <= '9'; }));
    // The range is tested before the cast, so 3000000000 gives -1 and not a wrapped number.
    if (digits && piece.ToLong(&n) && n >= INT32_MIN && n <= INT32_MAX)
      list.push_back(int32_t(n));
    else
      list.push_back(-1);
    i = end;
  }
}

// ---- variable-data rows --------------------------------------------------------------------
void DatavaneRows::Build(int variablePages, int totalPages, const std::vector<int32_t>& storedVariable,
                         const std::vector<int32_t>& storedMaster) {
  m_cells.clear();
  if (storedVariable.empty() || storedMaster.empty()) {
    // With 2 variable pages of 4 in total, the rows carry 1, 2, 0, 0.
    for (int r = 0; r < totalPages; ++r) m_cells.push_back({r, r < variablePages ? r + 1 : 0});
    return;
  }
  // A negative total is raised to 0 first, as the cast would make it huge. Total 5 with lists of 4
  // and 3 entries gives 3 rows.
  const std::size_t n = std::min({std::size_t(std::max(totalPages, 0)), storedVariable.size(), storedMaster.size()});
  for (std::size_t i = 0; i < n; ++i) m_cells.push_back({int(i), int(storedVariable[i])});
}

int DatavaneRows::RowOfCell(int created) const {
  for (std::size_t r = 0; r < m_cells.size(); ++r)
    if (m_cells[r].created == created) return int(r);
  return -1;
}

// Rows out of range and cells that carry a page are left alone, so callers may pass any row
// unchecked.
void DatavaneRows::SetUp(int row, bool on) {
  if (row >= 0 && row < RowCount() && m_cells[std::size_t(row)].page == 0) m_cells[std::size_t(row)].up = on;
}

void DatavaneRows::SetDown(int row, bool on) {
  if (row >= 0 && row < RowCount() && m_cells[std::size_t(row)].page == 0) m_cells[std::size_t(row)].down = on;
}

bool DatavaneRows::IsUpEnabled(int row) const {
  return row >= 0 && row < RowCount() && m_cells[std::size_t(row)].page == 0 && m_cells[std::size_t(row)].up;
}

bool DatavaneRows::IsDownEnabled(int row) const {
  return row >= 0 && row < RowCount() && m_cells[std::size_t(row)].page == 0 && m_cells[std::size_t(row)].down;
}

void DatavaneRows::UpdateEndButtons(const std::vector<int32_t>& storedVariable, int fieldVariable,
                                    int fieldTotal) {
  // Judges the rows by the stored list, so it must run before any cell moves.
  if (storedVariable.size() >= 2) {
    if (storedVariable.front() == 0) SetUp(0, false);
    if (storedVariable.back() == 0) SetDown(int(storedVariable.size()) - 1, false);
  } else if (fieldVariable != fieldTotal) {
    // Rows built from counts have their No Variable cells at the bottom, so only the last Down
    // needs switching off; equal counts leave no such cell.
    SetDown(fieldTotal - 1, false);
  }
}

bool DatavaneRows::Move(int created, bool up, int& from, int& to) {
  const int c = RowOfCell(created);
  if (c < 0 || m_cells[std::size_t(c)].page != 0) return false;
  const int b = up ? c - 1 : c + 1;
  if (b < 0 || b >= RowCount()) return false;
  // The whole cell is swapped, so creation row, page and button flags travel together. AfterMove
  // then corrects the flags for the new places.
  std::swap(m_cells[std::size_t(c)], m_cells[std::size_t(b)]);
  from = c;
  to = b;
  AfterMove(c, b, up);
  return true;
}

// Runs after the swap: b holds the moved cell and c the neighbour it displaced.
void DatavaneRows::AfterMove(int c, int b, bool up) {
  const int last = RowCount() - 1;
  if (up) {
    if (b == 0) {
      SetUp(0, false);
      // The neighbour has left the top row and may go up again; if it carries a page, SetUp
      // ignores the call.
      SetUp(c, true);
    }
    // The moved cell may have come from the last row, where its Down was off.
    SetDown(b, true);
    if (c == last) SetDown(c, false);
  } else {
    if (b == last) {
      SetDown(b, false);
      SetDown(c, true);
    }
    SetUp(b, true);
    if (c == 0) SetUp(0, false);
  }
}

std::vector<int32_t> DatavaneRows::ResultVariablePages() const {
  std::vector<int32_t> out;
  int32_t page = 1;
  // Numbers follow position, not the stored page: cells with 5, 0, 3 give 1, 0, 2.
  for (const Cell& cell : m_cells) out.push_back(cell.page == 0 ? 0 : page++);
  return out;
}

PageCountError CheckPageCounts(int variablePages, int totalPages) {
  // Must come first, or the next test would report two zeros as VariableZero.
  if (variablePages == 0 && totalPages == 0) return PageCountError::BothZero;
  if (variablePages == 0) return PageCountError::VariableZero;
  if (totalPages == 0) return PageCountError::TotalZero;
  if (totalPages < variablePages) return PageCountError::TooManyVariable;
  return PageCountError::None;
}

int PageCountOf(const String& text) {
  long n = 0;
  // Text that is no number, a negative and anything above 1000000 all become 0, which
  // CheckPageCounts then reports as a zero count.
  if (!text.Strip(wxString::both).ToLong(&n) || n < 0 || n > 1000000) return 0;
  return int(n);
}

// ---- the column-title strip ---------------------------------------------------------------
std::vector<HeaderPaint> HeaderTitlesToPaint(const std::map<int, HeaderColumn>& columns, int count,
                                             int clientWidth) {
  std::vector<HeaderPaint> out;
  HeaderColumn current;
  int edge = 1;
  // With widths of 100 and a client width of 150 the edge runs 1, 101, 201, so two columns are
  // visited.
  for (int i = 0; i < count && edge < clientWidth; ++i) {
    auto found = columns.find(i);
    // A gap repeats the earlier column's position too; before any column is found, the empty title
    // paints nothing.
    if (found != columns.end()) current = found->second;
    if (!current.title.empty()) out.push_back({current.left + 4, current.title});
    edge += current.width;
  }
  return out;
}

std::vector<int> HeaderLeftPositions(const std::vector<int>& cellLefts) {
  std::vector<int> out = cellLefts;
  if (!out.empty() && out[0] < 0) {
    // Copied before the loop, because the first step sets out[0] to 0. Lefts of -30, 70, 170
    // become 0, 100, 200.
    const int x0 = out[0];
    for (int& x : out) x -= x0;
  }
  return out;
}

}  // namespace qvmedia
