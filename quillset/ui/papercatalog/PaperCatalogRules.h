// The paper-catalog controls' window-free rules: the In Tray and Favorites
// groups of the catalog list and its separator rows, the mapping between rows
// and entries, the page-size check's exemptions, the size-name rows, the
// size and booklet tests of an entry, the custom-size dialog's layout
// numbers and the library's own event types.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include <wx/event.h>

#include "framework/String.h"

class QVUISession;
class ZQControlInfo;

// The library's own question events: the answer comes back in the id.
class QVCatalogEvent : public wxEvent {
 public:
  QVCatalogEvent(wxEventType type = wxEVT_NULL, int id = 0) : wxEvent(id, type) {}
  wxEvent* Clone() const override { return new QVCatalogEvent(*this); }
};

// Sent by the custom-size dialog on OK; a handler refuses by setting the id
// to the event type itself.
wxDECLARE_EVENT(QVEVT_CHECK_CUSTOM_SIZE, QVCatalogEvent);
// Sent for each candidate entry with its catalog index; -1 refuses it.
wxDECLARE_EVENT(QVEVT_CHECK_CATALOG_ENTRY, QVCatalogEvent);
// Sent after a catalog list was rebuilt, id 0.
wxDECLARE_EVENT(QVEVT_CATALOG_RELOADED, QVCatalogEvent);

// An event of one of the types above that rises through every parent.
QVCatalogEvent MakeRisingEvent(wxEventType type, int id, wxObject* object);

namespace qvpc {

// What the list asks the catalog about one entry.
class CatalogFacts {
 public:
  virtual ~CatalogFacts() = default;
  virtual bool IsInTray(const String& id) const = 0;
  // The tray table's number of the entry's tray; false when no member of
  // the entry names a tray.
  virtual bool GetTrayNumber(const String& id, int32_t& number) const = 0;
  virtual bool IsFavourite(const String& id) const = 0;
};

// The same questions through the settings model's catalog record; without a
// record every answer is no.
class ModelCatalogFacts : public CatalogFacts {
 public:
  explicit ModelCatalogFacts(const ZQControlInfo* model) : m_model(model) {}
  bool IsInTray(const String& id) const override;
  bool GetTrayNumber(const String& id, int32_t& number) const override;
  bool IsFavourite(const String& id) const override;

 private:
  const ZQControlInfo* m_model;
};

// The shown list: ids and texts in list order, and its groups.
struct CatalogList {
  std::vector<String> ids, texts;
  int lead = 1;
  int inTray = 0;
  int favourites = 0;
};

// The catalog's entries (catalog order) regrouped: the lead block (two
// entries when "*" is among given lists), the in-tray entries by tray
// number, the favourites that are not in a tray, then the rest.
CatalogList GroupCatalog(const CatalogFacts& facts, const std::vector<String>& ids, const std::vector<String>& texts,
                         bool givenLists);

// A separator row: its row number and its (untranslated) label.
struct SeparatorRow {
  int row;
  const wchar_t* label;
};
std::vector<SeparatorRow> SeparatorRows(int lead, int inTray, int favourites);
std::vector<int> SeparatorRowNumbers(const std::vector<SeparatorRow>& rows);

// Row of the inner list to entry index; -1 for separators, a negative row
// and, with trailing rows, the last two rows.
int RowToEntryIndex(int row, const std::vector<int>& separators, int rowCount, bool trailingRows);
int EntryIndexToRow(int index, const std::vector<int>& separators);

// The page-size check: on driver-type hosts an entry whose only refused
// settings are the page size (handed as "*ZQPrintSize" there) is accepted.
bool IsPageSizeOnlyRefusal(int32_t hostKind, const KeyValuePairList& refused);
const wchar_t* PageSizeMismatchText();

// Size names: sorted without case first, with case as the tie-break.
void SortSizeNames(std::vector<String>& names);
// "SameAsPageSize" stands for the current page size on driver-type hosts.
String ResolveSizeName(int32_t hostKind, const String& sizeName, const String& currentPageSize);

// ---- entry tests ----------------------------------------------------------------------
// A size range in thousandths of a point, in force when `on`.
struct SizeRange {
  std::pair<uint32_t, uint32_t> width{0, 0}, height{0, 0};
  bool limit = false;
  bool maySwap = false;
  bool Any() const { return width.first || width.second || height.first || height.second; }
  bool InForce() const { return Any() && limit; }
};

// Two "w h" texts in points name the same paper size (whole inches or
// millimetres decide sizes that are close).
bool SizeTextsMatch(const ZQControlInfo& model, const String& a, const String& b);
// The entry's page size, oriented by its feed edge, matches the size text.
bool EntrySizeMatches(const ZQControlInfo& model, const String& id, const String& sizeText);
// The entry carries the pair's value (by size: its paper size) and fits the
// range when that is in force.
bool EntryMatches(const ZQControlInfo& model, const QVUISession& session, const String& id, const StringPair& pair,
                  bool bySize, const SizeRange& range);

// The booklet styles of "*ZQRIPBooklet": style keyword to display name.
bool ClassifyBookletOption(const String& keyword, String& style, String& name);
bool IsOneUpPerfectBooklet(const ZQControlInfo& model);
bool IsCoverBookletJob(const ZQControlInfo& model);
// The process-wide table, built once from the first model asked.
const std::vector<std::pair<String, String>>& BookletStyleTable(const ZQControlInfo& model);

// ---- the custom page-size dialog ------------------------------------------------------
// Left borders that line up the two number boxes: (width field, height field).
std::pair<int, int> CustomSizeFieldBorders(int widthLabel, int heightLabel);
// The unit column's spacers: (top, bottom) around the radio group, beside
// the dimensions column of two fields.
std::pair<int, int> UnitColumnSpacers(int fieldHeight, int radioHeight);
// "(min - max) " of a field's range in its shown unit.
String RangeText(const String& minimum, const String& maximum);

// ---- the document-size control --------------------------------------------------------
// A display text that scans as two numbers ("%f %f").
bool ReadsAsTwoNumbers(const String& text);
// A row of the document-size list: greyed only while the print size is
// "SameAsPageSize" and its print-size option is constrained.
bool IsDocumentSizeRowEnabled(const String& printSize, bool printOptionConstrained);
// The print-size option of a page-size option.
String PrintSizeOptionFor(const String& pageSizeOption);

// ---- the catalog table's columns ----
// Sort states: 0 not sorted, 1 ascending, -1 descending; a click moves a
// column from 0 or -1 to 1 and from 1 to -1.
int NextSortState(int state);
// A cell that shows only the in-tray or favourite picture sorts as "*".
String CatalogSortKey(const String& cellText, bool showsTrayOrFavourite);
// The direction times the keys' order without case, then with case.
int CompareCatalogSortKeys(const String& a, const String& b, int direction);

// Which column the table is sorted by, each column's sort state and the
// titles the user removed.
struct CatalogColumns {
  int sortColumn = -1;
  std::vector<int> states;
  std::vector<String> removed;

  // Sorts by `column`: every other state is cleared and the column's state
  // advances. False (only the sort column set) outside the known columns.
  bool Click(int column);
  // Removed title `n` comes back as a column at `at`; false when there is
  // no such title.
  bool Restore(std::size_t n, int at, String& title);
  // The column at `at`, titled `title`, is removed.
  void Remove(int at, const String& title);
  int CurrentDirection() const;
};

}  // namespace qvpc

namespace qvpc {

// ---- icon groups ----------------------------------------------------------------------
// One entry of a group-icon directory (6-byte header, 14-byte entries).
struct IconGroupEntry {
  int width = 0, height = 0;  // a stored 0 reads as 256
  int colours = 0, planes = 0, bitCount = 0;
  uint32_t bytes = 0;
  uint16_t id = 0;
};
// False, nothing read, for a blob shorter than its header and its entries,
// a type other than icon (1) or an entry without bytes or id.
bool ParseIconGroup(const std::vector<uint8_t>& blob, std::vector<IconGroupEntry>& entries);

}  // namespace qvpc
