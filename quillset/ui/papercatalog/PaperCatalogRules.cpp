/*
 * Decides how the paper catalog is ordered, matched and sorted, apart from the windows that show
 * it. GroupCatalog puts tray entries and favourites after the leading entries, SeparatorRows turns
 * its counts into heading rows, and the two index functions convert between displayed rows and
 * entries using those rows. The entry tests compare catalog sizes and settings with the model
 * after choosing a feed orientation. CatalogColumns keeps the sort column and per-column states in
 * step as columns are clicked, removed and restored. Apart from the booklet table, which is built
 * once per process, the functions keep no state of their own.
 */
#include "quillset/ui/papercatalog/PaperCatalogRules.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <mutex>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQPaperCatalogFamilyInfo.h"
#include "quillset/uitext/TextWrap.h"
#include "quillset/session/QVHostKinds.h"
#include "quillset/session/QVUISession.h"

wxDEFINE_EVENT(QVEVT_CHECK_CUSTOM_SIZE, QVCatalogEvent);
wxDEFINE_EVENT(QVEVT_CHECK_CATALOG_ENTRY, QVCatalogEvent);
wxDEFINE_EVENT(QVEVT_CATALOG_RELOADED, QVCatalogEvent);

QVCatalogEvent MakeRisingEvent(wxEventType type, int id, wxObject* object) {
  QVCatalogEvent event(type, id);
  event.SetEventObject(object);
  // Sets the propagation level to its maximum so the event can climb through parent windows; a
  // plain wxEvent does not do so by default.
  event.ResumePropagation(wxEVENT_PROPAGATE_MAX);
  return event;
}

namespace qvpc {

// ---- catalog facts ---------------------------------------------------------------------

bool ModelCatalogFacts::IsInTray(const String& id) const {
  return m_model && m_model->GetPaperCatalogInfo() && m_model->GetPaperCatalogInfo()->IsEntryInTray(id);
}

bool ModelCatalogFacts::GetTrayNumber(const String& id, int32_t& number) const {
  if (!m_model || !m_model->GetPaperCatalogInfo()) return false;
  // INT32_MIN marks "no tray": if the model leaves it in place the function returns false and
  // number is untouched.
  int32_t tray = INT32_MIN;
  m_model->GetPaperCatalogTrayNo(id, tray);
  if (tray == INT32_MIN) return false;
  // Preset so that number has a defined value even if the model does not write one.
  number = -2;
  m_model->GetTrayNumber(tray, number);
  return true;
}

bool ModelCatalogFacts::IsFavourite(const String& id) const {
  return m_model && m_model->GetPaperCatalogInfo() && m_model->GetPaperCatalogInfo()->IsFavorite(id);
}

// ---- grouping --------------------------------------------------------------------------

namespace {

int FindId(const std::vector<String>& ids, const String& id) {
  for (std::size_t i = 0; i < ids.size(); ++i)
    if (ids[i] == id) return int(i);
  return -1;
}

// Moves the first entry with this id, keeping ids and texts parallel. The position counts after
// the removal and is capped at the list's end. The id must not refer to an element of list.ids,
// since the erase would change it before it is inserted again; callers pass ids from separate
// vectors.
void MoveTo(CatalogList& list, const String& id, int position) {
  const int at = FindId(list.ids, id);
  if (at < 0) return;
  const String text = list.texts[std::size_t(at)];
  list.ids.erase(list.ids.begin() + at);
  list.texts.erase(list.texts.begin() + at);
  position = std::min<int>(position, int(list.ids.size()));
  list.ids.insert(list.ids.begin() + position, id);
  list.texts.insert(list.texts.begin() + position, text);
}

}  // namespace

// With lead 1 and ids x, A, B, C, D, where C is in tray 1, A in tray 2 and D is a favourite, the
// order becomes x, C, A, D, B with inTray 2 and favourites 1. These counts are what SeparatorRows
// needs.
CatalogList GroupCatalog(const CatalogFacts& facts, const std::vector<String>& ids, const std::vector<String>& texts,
                         bool givenLists) {
  CatalogList list;
  list.ids = ids;
  list.texts = texts;
  // MoveTo indexes both vectors with one position, so missing texts are filled with empty ones and
  // surplus texts dropped.
  list.texts.resize(list.ids.size());
  list.lead = givenLists && FindId(list.ids, L"*") >= 0 ? 2 : 1;

  // In a tray, by tray number; an entry without a tray is left out.
  std::vector<std::pair<int32_t, String>> inTray;
  for (const String& id : list.ids) {
    int32_t number = 0;
    if (facts.IsInTray(id) && facts.GetTrayNumber(id, number)) inTray.emplace_back(number, id);
  }
  // Stable, so entries with the same tray number keep their catalog order.
  std::stable_sort(inTray.begin(), inTray.end(),
                   [](const std::pair<int32_t, String>& a, const std::pair<int32_t, String>& b) {
                     return a.first < b.first;
                   });
  std::vector<String> trayIds;
  for (const auto& t : inTray) trayIds.push_back(t.second);
  std::vector<String> favourites;
  for (const String& id : list.ids)
    if (facts.IsFavourite(id) && FindId(trayIds, id) < 0) favourites.push_back(id);

  // Moving in group order matters: each move lands right behind the ones before it, and the
  // favourites start where the tray group ends.
  for (std::size_t k = 0; k < trayIds.size(); ++k) MoveTo(list, trayIds[k], list.lead + int(k));
  list.inTray = int(trayIds.size());
  for (std::size_t k = 0; k < favourites.size(); ++k) MoveTo(list, favourites[k], list.lead + list.inTray + int(k));
  list.favourites = int(favourites.size());
  return list;
}

// Rows are final display rows, each already counting the separators above it. Lead 1, two in trays
// and one favourite give "In Tray" at 1, "Favorites" at 4 and an untitled row at 6. Without either
// group a single untitled separator follows the lead.
std::vector<SeparatorRow> SeparatorRows(int lead, int inTray, int favourites) {
  std::vector<SeparatorRow> rows;
  rows.push_back({lead, inTray > 0 ? L"In Tray" : favourites > 0 ? L"Favorites" : L""});
  if (inTray > 0) rows.push_back({lead + 1 + inTray, favourites > 0 ? L"Favorites" : L""});
  if (favourites > 0) rows.push_back({inTray > 0 ? lead + 2 + inTray + favourites : lead + 1 + favourites, L""});
  return rows;
}

std::vector<int> SeparatorRowNumbers(const std::vector<SeparatorRow>& rows) {
  std::vector<int> out;
  for (const SeparatorRow& r : rows) out.push_back(r.row);
  return out;
}

// Returns -1 for a separator, a negative row or, with trailingRows, one of the last two rows. With
// separators 1, 4 and 6, row 5 has two above it and is entry 3.
int RowToEntryIndex(int row, const std::vector<int>& separators, int rowCount, bool trailingRows) {
  if (row < 0) return -1;
  if (trailingRows && row >= rowCount - 2) return -1;
  int above = 0;
  for (int s : separators) {
    if (s == row) return -1;
    if (s < row) ++above;
  }
  return row - above;
}

// The inverse of RowToEntryIndex: with separators 1, 4 and 6, entry 3 moves to 4 past the first,
// then to 5 past the second, and stops before 6.
int EntryIndexToRow(int index, const std::vector<int>& separators) {
  if (index < 0) return -1;
  std::vector<int> sorted = separators;
  // Each separator is compared with the row as already shifted, so ascending order is needed:
  // taking 4 before 1 would leave entry 3 on row 4, a separator.
  std::sort(sorted.begin(), sorted.end());
  int row = index;
  for (int s : sorted)
    if (s <= row) ++row;
  return row;
}

// ---- the page-size check ---------------------------------------------------------------

bool IsPageSizeOnlyRefusal(int32_t hostKind, const KeyValuePairList& refused) {
  // An empty refusal list is not a page-size refusal, so it yields false and not a vacuous true.
  if (!IsDriverHostKind(hostKind) || refused.empty()) return false;
  for (const StringPair& p : refused)
    if (p.key != L"*PageSize" && p.key != L"*ZQPrintSize") return false;
  return true;
}

const wchar_t* PageSizeMismatchText() {
  return L"The page size selected in Paper Catalog must match the sheet size for the imposed job.";
}

// ---- size names ------------------------------------------------------------------------

void SortSizeNames(std::vector<String>& names) {
  std::stable_sort(names.begin(), names.end(),
                   [](const String& a, const String& b) { return CompareTextNoCaseThenCase(a, b) < 0; });
}

String ResolveSizeName(int32_t hostKind, const String& sizeName, const String& currentPageSize) {
  if (IsDriverHostKind(hostKind) && sizeName == L"SameAsPageSize") return currentPageSize;
  return sizeName;
}

// ---- entry tests -----------------------------------------------------------------------

namespace {

// Turns thousandths into the text form the model's range and size checks take: 8500 and 11000
// become "8.500 11.000".
String FormatThousandths(int32_t w, int32_t h) { return String::Format(L"%.3f %.3f", w / 1000.0, h / 1000.0); }

}  // namespace

bool SizeTextsMatch(const ZQControlInfo& model, const String& a, const String& b) {
  return ZQPaperCatalogFamilyInfo::AreSizesEquivalent(&model, a, b);
}

bool EntrySizeMatches(const ZQControlInfo& model, const String& id, const String& sizeText) {
  String size;
  bool custom = false;
  // An entry the model cannot report matches only an empty size text.
  if (model.QueryPaperCatalog(id, size, custom) < 0) return String() == sizeText;
  int32_t w = 0, h = 0;
  if (!ParseSizePair(w, h, size)) return false;
  if (!custom) {
    const bool shortEdge = model.IsPaperCatalogEntryShortEdgeFed(id, String());
    // Short-edge feed wants width no larger than height, long-edge feed the reverse. A long-edge
    // 8500 by 11000 is turned to 11000 by 8500, and turned back if the model's custom range does
    // not take it that way. Custom sizes skip this and keep their stated order.
    if (shortEdge ? w > h : w < h) std::swap(w, h);
    if (!model.IsSizeInCustomRange(FormatThousandths(w, h))) std::swap(w, h);
  }
  return SizeTextsMatch(model, sizeText, FormatThousandths(w, h));
}

// Has two modes: by size, pair.value is a size text and the range is ignored; otherwise the
// entry's setting for pair.key must equal pair.value, and its size is checked only when a range is
// in force.
bool EntryMatches(const ZQControlInfo& model, const QVUISession& session, const String& id, const StringPair& pair,
                  bool bySize, const SizeRange& range) {
  if (bySize) return EntrySizeMatches(model, id, pair.value);
  KeyValuePairList settings;
  session.GetPaperCatalogKeyValues(id, settings);
  const String value = FindPairValue(settings, pair.key);
  if (value != pair.value) return false;
  if (!range.InForce()) return true;
  String size;
  bool custom = false;
  model.QueryPaperCatalog(id, size, custom);
  int32_t w = 0, h = 0;
  ParseSizePair(w, h, size);
  if (model.IsPaperCatalogEntryShortEdgeFed(id, String())) {
    std::swap(w, h);
    // The turned size is kept if the model's range accepts it or the setting itself is a
    // short-edge feed; otherwise the swap is undone.
    if (!model.IsSizeInCustomRange(FormatThousandths(w, h)) && !session.IsShortEdgeFeed(value)) std::swap(w, h);
  }
  // Compared as unsigned, so a negative dimension becomes a very large one. Both ends of each
  // range are inclusive.
  const uint32_t uw = uint32_t(w), uh = uint32_t(h);
  return uw >= range.width.first && uw <= range.width.second && uh >= range.height.first &&
         uh <= range.height.second;
}

bool ClassifyBookletOption(const String& keyword, String& style, String& name) {
  // Searched in order and the first fragment found wins, so a keyword holding both "Perfect" and
  // "WrapCoverBook" is classed as "Perfect". Without a match the outputs stay unchanged.
  static const wchar_t* const kRules[][2] = {
      {L"TwoUp", L"Saddle"}, {L"NestSaddle", L"Nested Saddle"}, {L"Perfect", L"Perfect"},
      {L"WrapCoverBook", L"1-up Perfect"}};
  for (const auto& rule : kRules)
    if (keyword.find(rule[0]) != String::npos) {
      style = rule[0];
      name = rule[1];
      return true;
    }
  return false;
}

const std::vector<std::pair<String, String>>& BookletStyleTable(const ZQControlInfo& model) {
  static std::vector<std::pair<String, String>> table;
  static std::once_flag once;
  // Filled from the model of the first call; later calls get the same table whatever model they
  // pass. call_once makes other threads wait until it is complete, after which it is only read.
  std::call_once(once, [&model] {
    // A name stays empty until the model offers an option of that style, so an empty name means
    // the style is not available.
    table = {{L"TwoUp", String()}, {L"NestSaddle", String()}, {L"Perfect", String()}, {L"WrapCoverBook", String()}};
    std::vector<String> keywords;
    model.GetOptionKeys(L"*ZQRIPBooklet", keywords);
    for (const String& k : keywords) {
      String style, name;
      if (!ClassifyBookletOption(k, style, name)) continue;
      bool taken = false;
      for (const auto& row : table) taken = taken || row.second == name;
      if (taken) continue;
      for (auto& row : table)
        if (row.first == style) row.second = name;
    }
  });
  return table;
}

bool IsOneUpPerfectBooklet(const ZQControlInfo& model) {
  const auto& table = BookletStyleTable(model);
  String value;
  model.GetCurrentValue(L"*ZQRIPBooklet", value);
  for (const auto& row : table)
    if (!row.first.empty() && value.find(row.first) != String::npos) return row.second == L"1-up Perfect";
  return false;
}

bool IsCoverBookletJob(const ZQControlInfo& model) {
  if (IsOneUpPerfectBooklet(model)) return true;
  String cover;
  model.GetCurrentValue(L"*ZQBookCoverEnabled", cover);
  return cover == L"True";
}

// ---- the custom page-size dialog ------------------------------------------------------

std::pair<int, int> CustomSizeFieldBorders(int widthLabel, int heightLabel) {
  // The shorter label gets the extra space so both fields start at the same x: labels of 40 and 55
  // give borders 25 and 10, and both sums are 65.
  if (heightLabel > widthLabel) return {heightLabel - widthLabel + 10, 10};
  return {10, widthLabel - heightLabel + 10};
}

std::pair<int, int> UnitColumnSpacers(int fieldHeight, int radioHeight) {
  const int total = 2 * fieldHeight + 22;
  const int top = (total - radioHeight) / 2;
  // The lower spacer takes the odd pixel, so the column adds up exactly: fields of 20 and radios
  // of 31 give a total of 62 and spacers 15 and 16.
  return {top, total - radioHeight - top};
}

String RangeText(const String& minimum, const String& maximum) {
  return L"(" + minimum + L" - " + maximum + L") ";
}

// ---- the document-size control --------------------------------------------------------

bool ReadsAsTwoNumbers(const String& text) {
  float a = 0, b = 0;
  // Text after the second number is ignored: "8.5 11 in" passes, while "8.5" and "8.5x11" stop
  // after one number and fail.
  return std::sscanf(text.utf8_str().data(), "%f %f", &a, &b) == 2;
}

bool IsDocumentSizeRowEnabled(const String& printSize, bool printOptionConstrained) {
  return printSize != L"SameAsPageSize" || !printOptionConstrained;
}

String PrintSizeOptionFor(const String& pageSizeOption) {
  return pageSizeOption == L"CustomPageSize0" ? String(L"CustomPrintSize") : pageSizeOption;
}

// An unsorted column (0) starts at 1, and further clicks alternate between -1 and 1.
int NextSortState(int state) { return state == 1 ? -1 : 1; }

String CatalogSortKey(const String& cellText, bool showsTrayOrFavourite) {
  return showsTrayOrFavourite && cellText.empty() ? String(L"*") : cellText;
}

int CompareCatalogSortKeys(const String& a, const String& b, int direction) {
  int c = a.CmpNoCase(b);
  // Case only breaks ties, so texts differing in case alone still get a fixed order. A direction
  // of 0 makes all keys equal.
  if (c == 0) c = a.Cmp(b);
  return direction * (c < 0 ? -1 : c > 0 ? 1 : 0);
}

bool CatalogColumns::Click(int column) {
  // Stored before the range check, so clicking -1 clears the sort column while the states stay as
  // they are.
  sortColumn = column;
  if (column < 0 || std::size_t(column) >= states.size()) return false;
  // Saved before the reset so that a repeated click reverses the order: states {0, 1} become {0,
  // -1} on column 1, and a click on column 0 then gives {1, 0}.
  const int kept = states[std::size_t(column)];
  std::fill(states.begin(), states.end(), 0);
  states[std::size_t(column)] = NextSortState(kept);
  return true;
}

// Takes the n-th removed title and puts the column back at position at, unsorted. A sort column at
// or right of it moves up one, so 2 becomes 3 when restoring at 1. On failure title is left alone.
bool CatalogColumns::Restore(std::size_t n, int at, String& title) {
  if (n >= removed.size() || at < 0) return false;
  title = removed[n];
  if (sortColumn >= at) ++sortColumn;
  states.insert(states.begin() + std::min(std::size_t(at), states.size()), 0);
  removed.erase(removed.begin() + std::ptrdiff_t(n));
  return true;
}

void CatalogColumns::Remove(int at, const String& title) {
  if (at < 0) return;
  removed.push_back(title);
  // The sort column must keep naming the same column: removing it ends the sorting, and removing
  // one to its left shifts it down, so 3 becomes 2 after Remove(1).
  if (sortColumn == at) sortColumn = -1;
  else if (sortColumn > at) --sortColumn;
  if (std::size_t(at) < states.size()) states.erase(states.begin() + at);
}

int CatalogColumns::CurrentDirection() const {
  return sortColumn >= 0 && std::size_t(sortColumn) < states.size() ? states[std::size_t(sortColumn)] : 0;
}

}  // namespace qvpc

namespace qvpc {

// Reads an icon group resource: a 6-byte header, then 14-byte entries ending in a 16-bit icon id.
// One bad entry rejects the whole group, and entries is then left empty because it is filled only
// at the end. A count of zero succeeds with no entries.
bool ParseIconGroup(const std::vector<uint8_t>& blob, std::vector<IconGroupEntry>& entries) {
  entries.clear();
  // Both readers are little-endian and do no bounds checks, so the size tests below must come
  // before the reads they cover.
  const auto u16 = [&blob](std::size_t at) { return uint16_t(blob[at] | (blob[at + 1] << 8)); };
  const auto u32 = [&blob](std::size_t at) {
    return uint32_t(blob[at]) | (uint32_t(blob[at + 1]) << 8) | (uint32_t(blob[at + 2]) << 16) |
           (uint32_t(blob[at + 3]) << 24);
  };
  if (blob.size() < 6 || u16(2) != 1) return false;
  const std::size_t count = u16(4);
  // Two entries need 34 bytes. The count is at most 65535, so the product cannot overflow.
  if (blob.size() < 6 + 14 * count) return false;
  std::vector<IconGroupEntry> read;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t at = 6 + 14 * i;
    IconGroupEntry e;
    // One byte cannot hold 256, so the format stores it as 0.
    e.width = blob[at] ? blob[at] : 256;
    e.height = blob[at + 1] ? blob[at + 1] : 256;
    e.colours = blob[at + 2];
    e.planes = u16(at + 4);
    e.bitCount = u16(at + 6);
    e.bytes = u32(at + 8);
    e.id = u16(at + 12);
    if (e.bytes == 0 || e.id == 0) return false;
    read.push_back(e);
  }
  entries = std::move(read);
  return true;
}

}  // namespace qvpc
