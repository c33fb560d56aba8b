// The model's forwards to its paper-catalog record and size catalog.
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQCustomSizeInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaSettings.h"
#include "quillset/Qvcc/ZQClasses/ZQOptionControl.h"
#include "quillset/Qvcc/ZQClasses/ZQPaperCatalogFamilyInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQPaperCatalogInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQSizeCatalogInfo.h"

// Despite the name, true means that the record finds the entry in a tray. Without a catalog record
// the answer is false.
bool ZQControlInfo::IsPaperCatalogIdFree(const String& id) const {
  return m_pPaperCatalogFamilyInfo && m_pPaperCatalogFamilyInfo->IsEntryInTray(id);
}

// The same tray test as for entries, but by member id.
bool ZQControlInfo::IsPaperCatalogMemberIdFree(const String& memberId) const {
  return m_pPaperCatalogFamilyInfo && m_pPaperCatalogFamilyInfo->IsMemberInTray(memberId);
}

// An unknown id and a missing record both give index -1 and count as short-edge fed. The test of
// the index also guards the pointer, since the record is asked for the feed direction only after
// it has returned an index.
bool ZQControlInfo::IsPaperCatalogEntryShortEdgeFed(const String& id, const String& memberId) const {
  const int index = m_pPaperCatalogFamilyInfo ? m_pPaperCatalogFamilyInfo->FindEntry(id) : -1;
  return index == -1 || !m_pPaperCatalogFamilyInfo->IsLongEdgeFeed(index, memberId);
}

String ZQControlInfo::GetPaperCatalogEntryId(int index) const {
  return m_pPaperCatalogFamilyInfo ? m_pPaperCatalogFamilyInfo->GetEntryId(index) : String();
}

String ZQControlInfo::GetPaperCatalogMemberId(int index) const {
  return m_pPaperCatalogFamilyInfo ? m_pPaperCatalogFamilyInfo->GetMemberId(index) : String();
}

// A missing record gives -1, the value IsPaperCatalogEntryShortEdgeFed also takes as entry not
// found, so callers need a single test.
int ZQControlInfo::FindPaperCatalogEntry(const String& id) const {
  return m_pPaperCatalogFamilyInfo ? m_pPaperCatalogFamilyInfo->FindEntry(id) : -1;
}

int ZQControlInfo::FindPaperCatalogMember(const String& id) const {
  return m_pPaperCatalogFamilyInfo ? m_pPaperCatalogFamilyInfo->FindMember(id) : -1;
}

ZQResult ZQControlInfo::GetPaperCatalogFavorites(std::vector<StringPair>& columns) const {
  // Clearing first means that a failed call leaves an empty list, not the caller's old columns.
  // What comes back is the record's column list, the counterpart of the columns passed to
  // SetPaperCatalogData.
  columns.clear();
  if (!m_pPaperCatalogFamilyInfo) return ZQ_FAILED;
  columns = m_pPaperCatalogFamilyInfo->GetColumns();
  return ZQ_OK;
}

// Replaces the columns, loads the entries from the map, and leaves the rest to
// FinishPaperCatalogData. Without a record it fails before the map is touched.
ZQResult ZQControlInfo::SetPaperCatalogData(const std::vector<StringPair>& columns,
                                            std::map<String, PCMediaEntry*>& entries, bool fetched, bool reload,
                                            bool (*callback)(void*), void* server) {
  ZQPaperCatalogBase* catalog = m_pPaperCatalogFamilyInfo.get();
  if (!catalog) return ZQ_FAILED;
  catalog->SetColumns(columns);
  catalog->LoadEntries(entries);
  return FinishPaperCatalogData(*catalog, fetched, reload, callback, server);
}

// Does the same for entries that come from a source with a count instead of a map. Both forms end
// in the shared finish, so a change to the flag or rebuild steps belongs there.
ZQResult ZQControlInfo::SetPaperCatalogData(const std::vector<StringPair>& columns, const ZQCatalogSource& entries,
                                            std::size_t count, bool fetched, bool reload, bool (*callback)(void*),
                                            void* server) {
  ZQPaperCatalogBase* catalog = m_pPaperCatalogFamilyInfo.get();
  if (!catalog) return ZQ_FAILED;
  catalog->SetColumns(columns);
  catalog->TakeEntries(entries, count);
  return FinishPaperCatalogData(*catalog, fetched, reload, callback, server);
}

// Closes a load. The fetched flag is stored in every case, while the id options and constraints
// are rebuilt only on reload; without it the call succeeds at once, and the old options and
// constraints are not refreshed here.
ZQResult ZQControlInfo::FinishPaperCatalogData(ZQPaperCatalogBase& loaded, bool fetched, bool reload,
                                               bool (*callback)(void*), void* server) {
  ZQPaperCatalogBase* catalog = &loaded;
  catalog->SetLoadFlag(fetched);
  if (!reload) return ZQ_OK;
  // The id options are renewed before the constraints are built, so that the constraints are made
  // against the new list.
  catalog->RebuildIdOptions();
  // The mode decides which kind of record is expected: families in mode 1, the flat catalog
  // otherwise. If the record is of the other kind the cast gives null, no constraints are built,
  // and the result is still ZQ_OK.
  if (m_iConfigMode == 1) {
    if (auto* families = dynamic_cast<ZQPaperCatalogFamilyInfo*>(catalog))
      return families->BuildConstraintsWhile(callback, server);
  } else if (auto* flat = dynamic_cast<ZQPaperCatalogInfo*>(catalog)) {
    return flat->BuildConstraintsWhile(callback, server);
  }
  return ZQ_OK;
}

ZQResult ZQControlInfo::GetPaperCatalogEntries(KeyValuePairList& out) const {
  return m_pPaperCatalogFamilyInfo ? m_pPaperCatalogFamilyInfo->GetSettingKeys(out) : ZQ_FAILED;
}

// On a missing record size and custom are not written, so callers must look at the result before
// using them.
ZQResult ZQControlInfo::GetPaperCatalogAttribute(const String& id, String& size, bool& custom,
                                                 const String& extra) const {
  return m_pPaperCatalogFamilyInfo ? m_pPaperCatalogFamilyInfo->GetEntryPageSize(id, size, custom, extra) : ZQ_FAILED;
}

ZQResult ZQControlInfo::GetPaperCatalogEntryForKey(const String& key, KeyValuePairList& out) const {
  return m_pPaperCatalogFamilyInfo ? m_pPaperCatalogFamilyInfo->GetEntryForKey(key, out) : ZQ_FAILED;
}

ZQResult ZQControlInfo::GetPaperCatalogSizesList(std::vector<std::vector<String>>& rows) const {
  return m_pPaperCatalogFamilyInfo ? m_pPaperCatalogFamilyInfo->GetTableRows(rows) : ZQ_FAILED;
}

// Counts the entries in the record, unlike GetPaperCatalogVersion, which returns the number given
// to SetPaperCatalogNumber.
int ZQControlInfo::GetPaperCatalogCount() const {
  return m_pPaperCatalogFamilyInfo ? m_pPaperCatalogFamilyInfo->GetEntryCount() : 0;
}

ZQResult ZQControlInfo::LoadPaperCatalogEntry(const String& id, KeyValuePairList& out) const {
  return m_pPaperCatalogFamilyInfo ? m_pPaperCatalogFamilyInfo->GetEntrySettings(id, out) : ZQ_FAILED;
}

// The short form of GetPaperCatalogAttribute, with no extra text to narrow the look-up.
ZQResult ZQControlInfo::QueryPaperCatalog(const String& id, String& size, bool& custom) const {
  return GetPaperCatalogAttribute(id, size, custom, String());
}

ZQResult ZQControlInfo::GetPaperCatalogMediaColor(const String& id, String& out) const {
  return m_pPaperCatalogFamilyInfo ? m_pPaperCatalogFamilyInfo->GetEntryColorName(id, out) : ZQ_FAILED;
}

ZQResult ZQControlInfo::GetPaperCatalogEntryValue(const String& id, String& out) const {
  if (!m_pPaperCatalogFamilyInfo) return ZQ_FAILED;
  // ZQ_OK means only that there is a record. The outcome of the name look-up is not reported, so
  // an unknown id cannot be told from the result.
  out = m_pPaperCatalogFamilyInfo->GetEntryName(id);
  return ZQ_OK;
}

ZQResult ZQControlInfo::GetPaperCatalogEntrySetting(const String& id, const String& key, String& out) const {
  return m_pPaperCatalogFamilyInfo ? m_pPaperCatalogFamilyInfo->GetEntrySettingValue(id, key, out) : ZQ_FAILED;
}

ZQResult ZQControlInfo::GetPaperCatalogEntryAttributeValue(const String& id, const String& key, String& out) const {
  return m_pPaperCatalogFamilyInfo ? m_pPaperCatalogFamilyInfo->GetEntryAttribute(id, key, out) : ZQ_FAILED;
}

// Reports whether the id options are filtered. It is not the reading side of SetPaperCatalogMode,
// which sets the per-setting check instead.
bool ZQControlInfo::GetPaperCatalogMode() const {
  return m_pPaperCatalogFamilyInfo && m_pPaperCatalogFamilyInfo->IsIdOptionsFiltered();
}

// The indices are passed to the record as the filter for its id options; the entries themselves
// are not changed from here.
void ZQControlInfo::ApplyPaperCatalogSelectionList(const std::vector<int>& indices) {
  if (m_pPaperCatalogFamilyInfo) m_pPaperCatalogFamilyInfo->FilterIdOptions(indices);
}

// Switches the record's per-setting check; GetPaperCatalogMode does not return this value.
void ZQControlInfo::SetPaperCatalogMode(bool hold) {
  if (m_pPaperCatalogFamilyInfo) m_pPaperCatalogFamilyInfo->SetPerSettingCheck(hold);
}

bool ZQControlInfo::IsPaperCatalogMediaKey(const String& key, const String& value) const {
  // Without a record the setting's own "MediaKey" flag decides, the value plays no part, and a key
  // with no setting gives false.
  if (!m_pPaperCatalogFamilyInfo) return FindSettingControl(key) && HasFlag(key, L"MediaKey");
  if (m_Scope == 1) {
    // In this scope the print size takes the role of the page size. The record knows the size as
    // *PageSize, so the key is translated, and *PageSize itself answers false so that the two are
    // not both taken as media keys.
    if (key == L"*ZQPrintSize") return m_pPaperCatalogFamilyInfo->IsEntryMediaKey(L"*PageSize", value);
    if (key == L"*PageSize") return false;
  }
  return m_pPaperCatalogFamilyInfo->IsEntryMediaKey(key, value);
}

void ZQControlInfo::SetPaperCatalogNumber(int32_t number) {
  if (m_pPaperCatalogFamilyInfo) m_pPaperCatalogFamilyInfo->SetRecordCount(number);
}

// Returns the record count, so the number has a meaning of its own and need not equal
// GetPaperCatalogCount. Zero also stands for no record.
int32_t ZQControlInfo::GetPaperCatalogVersion() const {
  return m_pPaperCatalogFamilyInfo ? m_pPaperCatalogFamilyInfo->GetRecordCount() : 0;
}

// The names are kept in the record as its key names. With no record they are dropped without a
// sign to the caller.
void ZQControlInfo::SetPaperCatalogTrayList(const std::vector<String>& names) {
  if (m_pPaperCatalogFamilyInfo) m_pPaperCatalogFamilyInfo->SetKeyNames(names);
}

// Leaves names as it was when there is no record, so a caller that reuses a list should clear it
// first.
void ZQControlInfo::GetPaperCatalogTrayList(std::vector<String>& names) const {
  if (m_pPaperCatalogFamilyInfo) m_pPaperCatalogFamilyInfo->GetKeyNames(names);
}

ZQResult ZQControlInfo::GetPaperCatalogEntrySettingsForKey(const String& key, KeyValuePairList& out) const {
  return m_pPaperCatalogFamilyInfo ? m_pPaperCatalogFamilyInfo->GetEntrySettingsFor(key, out, true) : ZQ_FAILED;
}

// The marked ids are the record's favorites; GetPaperCatalogMarkedIds and
// IsPaperCatalogEntryFlagged read the same set.
void ZQControlInfo::SetPaperCatalogMarkedIds(const std::vector<String>& ids) {
  if (m_pPaperCatalogFamilyInfo) m_pPaperCatalogFamilyInfo->SetFavorites(ids);
}

void ZQControlInfo::GetPaperCatalogMarkedIds(std::vector<String>& ids) const {
  if (m_pPaperCatalogFamilyInfo) m_pPaperCatalogFamilyInfo->GetFavorites(ids);
}

// Has the record mark its favorites again; the entries and id options are not reloaded from here.
void ZQControlInfo::RebuildPaperCatalogIndex() {
  if (m_pPaperCatalogFamilyInfo) m_pPaperCatalogFamilyInfo->MarkFavorites();
}

bool ZQControlInfo::IsPaperCatalogEntryFlagged(const String& id) const {
  return m_pPaperCatalogFamilyInfo && m_pPaperCatalogFamilyInfo->IsFavorite(id);
}

// Changes no chosen entry: it just passes on whether the size constraints are suspended. The
// failure result tells the caller that there was no record to take the flag.
ZQResult ZQControlInfo::SetPaperCatalogSelection(bool suspendSizeConstraints) {
  if (!m_pPaperCatalogFamilyInfo) return ZQ_FAILED;
  m_pPaperCatalogFamilyInfo->SuspendSizeConstraints(suspendSizeConstraints);
  return ZQ_OK;
}

// Asks the record directly. Unlike IsPaperCatalogMediaKey it does not translate the print size by
// scope and does not fall back on the "MediaKey" flag, so the two can differ for the same key.
bool ZQControlInfo::GetPaperCatalogEntryFlag(const String& key, const String& value) const {
  return m_pPaperCatalogFamilyInfo && m_pPaperCatalogFamilyInfo->IsEntryMediaKey(key, value);
}

// The settings list is both input and output: the record applies the entry's custom size to it.
// Without a record the list stays as it came.
void ZQControlInfo::FillPaperCatalogSizeNames(const String& id, KeyValuePairList& settings,
                                              const String& sizeName) const {
  if (m_pPaperCatalogFamilyInfo) m_pPaperCatalogFamilyInfo->ApplyCustomSize(id, settings, sizeName);
}

void ZQControlInfo::AdjustCatalogKeyValues(const String& id, KeyValuePairList& settings,
                                           const String& sizeName) const {
  FillPaperCatalogSizeNames(id, settings, sizeName);
}

bool ZQControlInfo::MatchPaperCatalogSize(const String& id, const StringPair& pair, bool bySize,
                                          const std::pair<uint32_t, uint32_t>& width,
                                          const std::pair<uint32_t, uint32_t>& height, bool checkSize,
                                          const String& memberId) const {
  // Only the family record has sizes to match; the plain one answers false.
  return CheckPaperCatalogSizeRange(id, pair, bySize, width, height, checkSize, memberId);
}

bool ZQControlInfo::CheckPaperCatalogSizeRange(const String& id, const StringPair& pair, bool bySize,
                                               const std::pair<uint32_t, uint32_t>& width,
                                               const std::pair<uint32_t, uint32_t>& height, bool checkSize,
                                               const String& memberId) const {
  return m_pPaperCatalogFamilyInfo &&
         m_pPaperCatalogFamilyInfo->HasMatchingSize(id, pair, bySize, width, height, checkSize, memberId);
}

// Takes the same size criteria as the match test above but collects names; without a record
// nothing is added to the list.
void ZQControlInfo::GetPaperCatalogSizeNames(const String& id, const StringPair& pageSize, bool bySize,
                                             const std::pair<uint32_t, uint32_t>& width,
                                             const std::pair<uint32_t, uint32_t>& height, bool checkSize,
                                             std::vector<String>& names) const {
  if (m_pPaperCatalogFamilyInfo)
    m_pPaperCatalogFamilyInfo->GetMatchingSizeNames(id, pageSize, bySize, width, height, checkSize, names);
}

// The missing record is treated the opposite way from the tray and match tests: with nothing to
// ask, the member counts as constrained and so is not offered as usable.
bool ZQControlInfo::IsPaperCatalogSizeConstrained(const String& memberId) const {
  return !m_pPaperCatalogFamilyInfo || m_pPaperCatalogFamilyInfo->IsMemberConstrained(memberId);
}

// Takes an entry number, whereas IsPaperCatalogEntryConstrainedAt takes a family's index. Both are
// plain ints, so the compiler will not catch a mix-up.
bool ZQControlInfo::IsPaperCatalogEntryConstrained(int number) const {
  return !m_pPaperCatalogFamilyInfo || m_pPaperCatalogFamilyInfo->IsEntryConstrained(number);
}

bool ZQControlInfo::IsPaperCatalogEntryConstrainedAt(int index) const {
  return !m_pPaperCatalogFamilyInfo || m_pPaperCatalogFamilyInfo->IsFamilyConstrained(index);
}

bool ZQControlInfo::IsPaperCatalogMemberConstrained(const String& memberId) const {
  return !m_pPaperCatalogFamilyInfo || m_pPaperCatalogFamilyInfo->IsMemberConstrained(memberId);
}

// Returns true when the duplex option conflicts with the other settings of the mixed-media entry,
// and then names the first option that does not. If A is asked for and conflicts, B conflicts too
// and C is free, alternative becomes C. If none is free the result is still true and alternative
// keeps its old text, so callers should clear it beforehand.
bool ZQControlInfo::FindAllowedDuplexOption(int32_t entryId, const String& option, String& alternative) const {
  const String key = L"*ZQDuplex";
  ZQOptionControl* duplex = LookUpOptionControl(key);
  if (!m_pMixedMediaInfo || !m_pMixedMediaInfo->GetSettings() || !duplex || !duplex->FindOption(option)) return false;
  const int32_t index = m_pMixedMediaInfo->GetSettings()->FindEntryIndex(entryId, -1);
  int32_t kind = 0;
  std::vector<StringPair> settings;
  String text;
  // Entries of a kind other than 3 answer false, the same as an option without conflict.
  if (index < 0 || !m_pMixedMediaInfo->GetEntry(index, kind, settings, text, -1) || kind != 3) return false;
  KeyValuePairList rest(settings.begin(), settings.end());
  // The entry's own duplex value must go, or the options would be tested against the duplex choice
  // that is to be replaced.
  rest.RemoveAll(key, false);
  bool constrained = false;
  IsOptionConstrainedByAny(StringPair(key, option), rest, constrained);
  if (!constrained) return false;
  for (ZQOption* o : duplex->GetOptions()) {
    if (!o || o->GetKeyword() == option) continue;
    // The flag still holds the last answer, so it is cleared before the next query; otherwise a
    // query that does not write it would repeat the old conflict.
    constrained = false;
    IsOptionConstrainedByAny(StringPair(key, o->GetKeyword()), rest, constrained);
    if (!constrained) {
      alternative = o->GetKeyword();
      break;
    }
  }
  return true;
}

// Works from the current *ZQPCMID value. A missing or plain control, or "-1" for no family, ends
// the call with both outputs untouched.
void ZQControlInfo::GetCurrentFamilySizeNames(std::vector<String>& names, String& current) const {
  ZQSettingControl* s = LookUpSettingControl(L"*ZQPCMID");
  if (!s || s->GetKind() == ZQControl::kPlain) return;
  String family;
  GetCurrentValue(L"*ZQPCMID", family);
  if (family.CmpNoCase(L"-1") == 0) return;
  ForwardFamilySizeNames(family, names, current, String());
}

// Does nothing outside configuration mode. The print size is passed on to the record;
// GetCurrentFamilySizeNames leaves it empty.
void ZQControlInfo::ForwardFamilySizeNames(const String& familyId, std::vector<String>& names, String& current,
                                           const String& printSize) const {
  if (IsConfigModeOn() && m_pPaperCatalogFamilyInfo)
    m_pPaperCatalogFamilyInfo->UpdateSizeNameChoices(familyId, names, current, printSize);
}

void ZQControlInfo::SetSizeCatalogNameList(const std::vector<String>& names) {
  if (m_pSizeCatalogInfo) m_pSizeCatalogInfo->SetNameList(names);
}

// The output is written in both cases, so without a size catalog an old dimension is cleared.
void ZQControlInfo::GetSizeCatalogName(String& dimension, const String& size) const {
  dimension = m_pSizeCatalogInfo ? m_pSizeCatalogInfo->GetPaperDimension(size) : String();
}

// True means that the catalog treats the size as a custom one; a size it holds in another way is
// not reported here.
bool ZQControlInfo::IsSizeInCatalog(const String& size) const {
  return m_pSizeCatalogInfo && m_pSizeCatalogInfo->IsCustomSize(size);
}

bool ZQControlInfo::IsCatalogSizePublished(const String& size) const {
  return m_pSizeCatalogInfo && m_pSizeCatalogInfo->IsSizePublished(size);
}

String ZQControlInfo::GetCatalogFeedDirection(const String& size) const {
  return m_pSizeCatalogInfo ? m_pSizeCatalogInfo->GetFeedDirection(size) : String();
}

// A value the page size setting can display goes by the model's feed direction. For others the
// dimensions are compared, so "612x792" gives true and "792x612" false. A square size or a text
// that cannot be parsed gives false.
bool ZQControlInfo::IsSizeShortEdgeFirst(const String& value) const {
  String display;
  if (ValueToDisplay(GetPageSizeKey(), value, display) >= 0) return IsShortEdgeFeed(value);
  int32_t width = 0, height = 0;
  if (GetCustomSizeInfo(value, width, height, L"Point") < 0) {
    // The separator is taken from the text itself: an "x" anywhere selects "x", otherwise the two
    // numbers are expected to be parted by a space, as in the text that GetBookletCoverSize
    // returns.
    const String separator = value.find('x') != String::npos ? L"x" : L" ";
    if (!ZQCustomSizeInfo::ParseSizeText(value, width, height, L"Point", L"Point", separator)) return false;
  }
  return width < height;
}

// The record fills the items in place; without one they are left as the caller passed them.
void ZQControlInfo::FillSizeNameItems(ZQSizeNameItems& items, const String& familyId, const String& sizeName,
                                      const String& printSize) const {
  if (m_pPaperCatalogFamilyInfo) m_pPaperCatalogFamilyInfo->FillSizeNameItems(items, familyId, sizeName, printSize);
}
