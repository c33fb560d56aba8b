/*
 * Keeps a flat list of media entries, filled from a pull source, and answers questions about their
 * attributes, settings and page sizes by id. Load comes first, since it builds the entries, the
 * shared attribute names and the index that the lookups use. RebuildIdOptions then turns the
 * entries into options of the id control, with "-1" in front, so entry i is option i + 1. The
 * constraint builders and the narrowing rely on that offset and on the option pointers kept from
 * the rebuild, so they come after it.
 */
#include "quillset/Qvcc/ZQClasses/ZQPaperCatalogInfo.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQOptionControl.h"
#include "quillset/Qvcc/ZQClasses/ZQServices.h"
#include "quillset/Qvcc/ZQClasses/ZQTextHelpers.h"

namespace {

// Key of the option control whose options are "-1" and the entry ids.
const wchar_t kIdKey[] = L"*ZQPCMID";

// Two lengths in points as "%.3f %.3f" with a point as decimal separator.
String FormatTwoNumbers(double a, double b) { return wxString::FromCDouble(a, 3) + L" " + wxString::FromCDouble(b, 3); }

// The result points into the list and holds only as long as the list is not changed; null means no
// such key.
const KeyValuePair* FirstPair(const KeyValuePairList& list, const String& key, bool noCase) {
  for (const KeyValuePair& p : list)
    if (noCase ? p.key.CmpNoCase(key) == 0 : p.key == key) return &p;
  return nullptr;
}

}  // namespace

// The old options go before the new ones are set, and ids is emptied with them because its
// pointers refer to those options. On failure the control has lost its old options and ids stays
// empty.
bool ZQCatalogRebuildIdOptions(ZQControlInfo& owner, ZQOptionControl& setting, const String& key,
                               const std::vector<StringPair>& choices, std::vector<ZQOption*>& ids) {
  setting.RemoveAllOptions(true);
  ids.clear();
  if (owner.SetControlOptions(key, choices, false) < 0) return false;
  ids = setting.GetOptions();
  return true;
}

// Replacing the options hands back their conflicts in saved, and these are put back afterwards,
// once the kept options are in place.
void ZQCatalogNarrowIdOptions(ZQOptionControl& setting, const std::vector<StringPair>& kept,
                              const std::vector<StringPair>& choices, std::vector<ZQOption*>& ids) {
  std::vector<ZQOptionConflicts> saved;
  setting.ReplaceOptions(kept, saved);
  for (const ZQOptionConflicts& c : saved) setting.RestoreOptionConflicts(c, String());
  // Each position in ids still stands for the same choice; one that is no longer found becomes
  // null. With choices "-1", A, B and kept "-1", B, position 1 turns null and B stays at 2.
  for (std::size_t i = 0; i < ids.size(); ++i)
    ids[i] = i < choices.size() ? setting.FindOption(choices[i].key) : nullptr;
}

ZQControl* ZQPaperCatalogInfo::FindControl(const String& key) const {
  return m_pOwner ? m_pOwner->FindControl(key) : nullptr;
}

// The pointer goes into m_vEntries and is good only until the next Load.
const ZQPaperCatalogInfo::Entry* ZQPaperCatalogInfo::Find(const String& id) const {
  const int i = FindEntry(id);
  return i < 0 ? nullptr : &m_vEntries[i];
}

// Entries store a number into the shared name table instead of the name itself, so the text is
// looked up there. The first match wins and null means the entry has no such attribute.
const String* ZQPaperCatalogInfo::Attribute(const Entry& e, const String& name, bool noCase) const {
  for (const auto& a : e.attributes) {
    const String& n = m_vAttributeNames[a.first];
    if (noCase ? n.CmpNoCase(name) == 0 : n == name) return &a.second;
  }
  return nullptr;
}

// Looks up by a view of the text, without building a key string; -1 means unknown.
int ZQPaperCatalogInfo::FindEntry(const String& id) const {
  const auto found = m_mapEntryIndex.find(std::wstring_view(id.wc_str(), id.length()));
  return found == m_mapEntryIndex.end() ? -1 : found->second;
}

String ZQPaperCatalogInfo::GetEntryId(int index) const {
  return index >= 0 && index < GetEntryCount() ? m_vEntries[index].id : String();
}

// "-1" stands for no medium, and an unknown id gives the same answer.
String ZQPaperCatalogInfo::GetEntryName(const String& id) const {
  const Entry* e = id == L"-1" ? nullptr : Find(id);
  return e ? e->name : String(L"-1");
}

// The favorite column is put first unless the caller already lists it, in which case the caller's
// place and title are kept.
void ZQPaperCatalogInfo::SetColumns(const std::vector<StringPair>& columns) {
  m_vColumns.clear();
  bool hasFavorite = false;
  for (const StringPair& c : columns) hasFavorite = hasFavorite || c.key == L"PCFavorite";
  if (!hasFavorite) m_vColumns.push_back(StringPair(L"PCFavorite", Translate(L"Favorite")));
  m_vColumns.insert(m_vColumns.end(), columns.begin(), columns.end());
}

ZQCatalogSource ZQCatalogMapSource(std::map<String, PCMediaEntry*>& media) {
  // The position is shared, so copies of the returned function go on from the same place rather
  // than start over. The map is held by reference and must outlive the function, which runs
  // through it once.
  auto at = std::make_shared<std::map<String, PCMediaEntry*>::iterator>(media.begin());
  return [&media, at](String& id, PCMediaEntry*& record) {
    if (*at == media.end()) return false;
    id = (*at)->first;
    record = (*at)->second;
    ++*at;
    return true;
  };
}

void ZQPaperCatalogInfo::LoadEntries(std::map<String, PCMediaEntry*>& media) {
  // Names, attributes and settings are copied, so the records keep theirs.
  Load(ZQCatalogMapSource(media), media.size(), false);
}

void ZQPaperCatalogInfo::Load(const ZQCatalogSource& next, std::size_t count, bool take) {
  // The index goes first, as its keys are views into the id texts of the entries cleared next.
  m_mapEntryIndex.clear();
  m_vEntries.clear();
  m_vAttributeNames.clear();
  std::unordered_map<std::wstring, uint32_t> names;
  // Room for every medium, each list of its own size: a long catalog takes
  // no room it does not fill.
  m_vEntries.reserve(count);
  String id;
  PCMediaEntry* given = nullptr;
  while (next(id, given)) {
    // A null record is skipped and does not end the load; only the source returning false does.
    if (!given) continue;
    PCMediaEntry& record = *given;
    // Done on the record itself, with or without take, and before the settings are searched for
    // "*PageSize" and checked by the owner.
    for (KeyValuePair& p : record.values)
      if (!p.key.StartsWith(L"*")) p.key.Prepend(L"*");
    Entry e;
    e.id = std::move(id);
    e.name = take ? std::move(record.name) : record.name;
    e.inTray = record.flag;
    e.attributes.reserve(record.columns.size());
    for (auto& c : record.columns) {
      // A new name gets the next number, a known one keeps its own. Columns A, B and then B, C
      // give the numbers 0, 1 and 1, 2.
      const auto name = names.emplace(c.first.ToStdWstring(), static_cast<uint32_t>(m_vAttributeNames.size()));
      if (name.second) m_vAttributeNames.push_back(c.first);
      e.attributes.emplace_back(name.first->second, take ? std::move(c.second.value) : c.second.value);
    }
    // A record without columns makes no entry.
    if (e.attributes.empty()) continue;
    e.settings = take ? std::move(record.values) : record.values;
    for (std::size_t i = 0; i < e.settings.size(); ++i) {
      if (e.settings[i].key != L"*PageSize") continue;
      // An empty page size is dropped so that later lookups see no page size at all. Only the
      // first one is looked at, and the loop ends here because erasing shifts the positions.
      if (e.settings[i].value.empty()) e.settings.Erase(i);
      break;
    }
    // Without an owner there is nothing to check against, and the entry is taken.
    if (m_pOwner && !m_pOwner->AreKeyValuesValid(e.settings)) continue;
    m_vEntries.push_back(std::move(e));
  }
  // Must come before the index is built: shrinking can move the entries, and with them the texts
  // that the index views.
  m_vEntries.shrink_to_fit();
  // The entries stay where they are until the next load: their ids' texts
  // key the index.
  m_mapEntryIndex.reserve(m_vEntries.size());
  for (std::size_t i = 0; i < m_vEntries.size(); ++i)
    m_mapEntryIndex.emplace(std::wstring_view(m_vEntries[i].id.wc_str(), m_vEntries[i].id.length()),
                            static_cast<int>(i));
}

// The "-1" choice is there even for an empty catalog, which FilterIdOptions relies on when it
// takes the front. An entry without a descriptive name gets an empty text.
ZQResult ZQPaperCatalogInfo::GetIdChoices(std::vector<StringPair>& choices) const {
  choices.clear();
  String none;
  if (m_pOwner) m_pOwner->ValueToDisplay(kIdKey, L"-1", none);
  choices.push_back(StringPair(L"-1", none));
  for (const Entry& e : m_vEntries) {
    const String* d = Attribute(e, L"DescriptiveName", false);
    choices.push_back(StringPair(e.id, d ? *d : String()));
  }
  return ZQ_OK;
}

void ZQPaperCatalogInfo::RebuildIdOptions() {
  std::vector<StringPair> choices;
  GetIdChoices(choices);
  ZQOptionControl* setting = dynamic_cast<ZQOptionControl*>(FindControl(kIdKey));
  // With no control or no owner nothing is changed, so a former option list and its flags stay.
  if (!setting || !m_pOwner) return;
  if (!ZQCatalogRebuildIdOptions(*m_pOwner, *setting, kIdKey, choices, m_vIdOptions)) return;
  // The choices are the entries': a narrowing makes them again rather than
  // keep a long catalog's ids and names a second time.
  m_bIdChoicesMade = true;
  m_bFiltered = false;
}

// The custom size is turned and fitted in the caller's copy; the stored settings stay as loaded.
// An unknown id leaves out untouched.
ZQResult ZQPaperCatalogInfo::GetEntrySettings(const String& id, KeyValuePairList& out) const {
  const int i = FindEntry(id);
  if (i < 0) return ZQ_FAILED;
  out = m_vEntries[i].settings;
  NormalizeCustomSize(i, out);
  return ZQ_OK;
}

// The last parameter is ignored, as these entries have no members. A custom size comes back turned
// and fitted, a known name as its dimensions such as "612.000 792.000", and an unknown name as it
// is.
ZQResult ZQPaperCatalogInfo::GetEntryPageSize(const String& id, String& size, bool& custom, const String&) const {
  const int i = FindEntry(id);
  if (i < 0) return ZQ_FAILED;
  KeyValuePairList copy = m_vEntries[i].settings;
  if (NormalizeCustomSize(i, copy)) {
    const KeyValuePair* c = FirstPair(copy, ZQControlInfo::GetCustomPageSizeKey(), false);
    size = c ? c->value : String();
    custom = true;
    return ZQ_OK;
  }
  const KeyValuePair* p = FirstPair(copy, L"*PageSize", false);
  size = p ? p->value : String();
  custom = false;
  int32_t w = 0, h = 0;
  if (!size.empty() && m_pOwner && m_pOwner->GetCustomSizeInfo(size, w, h, L"Point") >= 0)
    size = FormatTwoNumbers(w / 1000.0, h / 1000.0);
  return ZQ_OK;
}

// Rewrites the first page size that is directly followed by a custom size. True means such a pair
// was found, even if the size does not fit the printer.
bool ZQPaperCatalogInfo::NormalizeCustomSize(int index, KeyValuePairList& settings) const {
  if (!m_pOwner) return false;
  for (std::size_t i = 0; i + 1 < settings.size(); ++i) {
    if (!m_pOwner->IsPageSizeKey(settings[i]) || settings[i + 1].key != L"*CustomPageSize") continue;
    int32_t w = 0, h = 0;
    ParseSizePair(w, h, settings[i + 1].value);
    OrientCustomSize(index, w, h);
    settings[i + 1].value = FormatTwoNumbers(static_cast<uint32_t>(w) / 1000.0, static_cast<uint32_t>(h) / 1000.0);
    return true;
  }
  return false;
}

// Uses m_pOwner untested, so the caller checks it, as NormalizeCustomSize does. Returns whether
// the size fits; the sides can be changed either way.
bool ZQPaperCatalogInfo::OrientCustomSize(int index, int32_t& width, int32_t& height) const {
  const bool longEdge = IsLongEdgeFeed(index, String());
  if ((longEdge && width < height) || (!longEdge && height < width)) std::swap(width, height);
  auto text = [](int32_t w, int32_t h) { return FormatTwoNumbers(w / 1000.0, h / 1000.0); };
  if (m_pOwner->IsSizeInCustomRange(text(width, height))) return true;
  int32_t wMin = 0, wMax = 0, hMin = 0, hMax = 0;
  m_pOwner->GetCustomWidthRange(wMin, wMax);
  m_pOwner->GetCustomHeightRange(hMin, hMax);
  auto snap = [](int32_t v, int32_t lo, int32_t hi) {
    // A side at most 3000 thousandths outside a limit moves onto it: with an upper limit of
    // 841890, 842500 is 610 over and becomes 841890, while 845000 stays. The 64-bit difference
    // cannot overflow.
    if (v < lo && static_cast<int64_t>(lo) - v <= 3000) return lo;
    if (v > hi && static_cast<int64_t>(v) - hi <= 3000) return hi;
    return v;
  };
  width = snap(width, wMin, wMax);
  height = snap(height, hMin, hMax);
  if (m_pOwner->IsSizeInCustomRange(text(width, height))) return true;
  // Nothing fitted, so the sides leave in the order opposite to the feed edge, with any snapped
  // value kept.
  std::swap(width, height);
  return false;
}

bool ZQPaperCatalogInfo::IsLongEdgeFeed(int index, const String&) const {
  if (index < 0 || index >= GetEntryCount() || !m_pOwner) return false;
  const Entry& e = m_vEntries[index];
  const String* feed = Attribute(e, L"InternalFeedDirection", true);
  // A filled feed column settles the matter; any value other than "LEF", in whatever letter case,
  // means short edge. An empty one falls through to the page size.
  if (feed && !feed->empty()) return feed->CmpNoCase(L"LEF") == 0;
  for (std::size_t i = 0; i < e.settings.size(); ++i) {
    if (e.settings[i].key != L"*PageSize") continue;
    const String& size = e.settings[i].value;
    if (m_pOwner->IsPageSizeKey(e.settings[i]) && i + 1 < e.settings.size() &&
        e.settings[i + 1].key == L"*CustomPageSize") {
      int32_t w = 0, h = 0;
      if (m_pOwner->GetCustomSizeInfo(size, w, h, L"Point") < 0) w = h = 0;
      return w >= h;
    }
    return !m_pOwner->IsShortEdgeFeed(size);
  }
  return false;
}

// Gives one row per entry in catalog order, with cells in the order of m_vColumns. A missing
// attribute still gets an empty cell, so that the cells stay under their columns.
ZQResult ZQPaperCatalogInfo::GetTableRows(ZQCatalogRows& rows) const {
  rows.clear();
  for (const Entry& e : m_vEntries) {
    std::vector<String> row;
    for (const StringPair& c : m_vColumns) {
      const String* a = Attribute(e, c.key, false);
      String cell = a ? *a : String();
      if (c.key.CmpNoCase(L"Dimension") == 0 && m_pOwner) {
        String size;
        bool custom = false;
        String value, display;
        // Only a custom size that matches no listed page size is shown in the owner's own size
        // format. In other cases the cell keeps the attribute's text.
        if (GetEntryPageSize(e.id, size, custom, String()) == ZQ_OK && custom &&
            m_pOwner->DisplayToValue(L"*PageSize", size, value, false, -1) < 0 &&
            m_pOwner->ValueToDisplayWithSize(L"*CustomPageSize", size, display, -1) >= 0)
          cell = display;
      }
      row.push_back(cell);
    }
    rows.push_back(std::move(row));
  }
  return ZQ_OK;
}

ZQResult ZQPaperCatalogInfo::GetEntryColorName(const String& id, String& out) const {
  return GetEntryAttribute(id, L"MediaColorName", out);
}

// Reads the stored settings, so a custom size comes back as loaded, not turned or fitted as
// GetEntrySettings gives it. The key matches in any letter case.
ZQResult ZQPaperCatalogInfo::GetEntrySettingValue(const String& id, const String& key, String& out) const {
  const Entry* e = Find(id);
  const KeyValuePair* p = e ? FirstPair(e->settings, key, true) : nullptr;
  if (!p) return ZQ_FAILED;
  out = p->value;
  return ZQ_OK;
}

ZQResult ZQPaperCatalogInfo::GetEntryAttribute(const String& id, const String& name, String& out) const {
  const Entry* e = Find(id);
  const String* value = e ? Attribute(*e, name, true) : nullptr;
  if (!value) return ZQ_FAILED;
  out = *value;
  return ZQ_OK;
}

// Leading digits are enough: "12 sheets" gives 12. A missing attribute reads as empty text and
// fails, and count is written only on success.
bool ZQPaperCatalogInfo::GetMediaSetCount(const String& id, int32_t& count) const {
  const Entry* e = Find(id);
  if (!e) return false;
  const String* value = Attribute(*e, L"MediaSetCount", false);
  const std::string text = value ? value->ToStdString() : std::string();
  char* end = nullptr;
  // strtol sets errno on overflow but does not clear it, so an older error would otherwise be
  // taken for one of this call.
  errno = 0;
  const long n = std::strtol(text.c_str(), &end, 10);
  // No digits, or a number that does not fit 32 bits. The two limits matter where long is wider
  // than 32 bits.
  if (end == text.c_str() || errno == ERANGE || n < INT32_MIN || n > INT32_MAX) return false;
  count = static_cast<int32_t>(n);
  return true;
}

bool ZQPaperCatalogInfo::IsEntryInTray(const String& id) const {
  const Entry* e = Find(id);
  return e && e->inTray;
}

bool ZQPaperCatalogInfo::IsEntryConstrained(int position) const {
  if (!m_pOwner) return false;
  // Positions are those of the id options, where 0 is "-1"; position 1 is therefore entry 0.
  const int index = position - 1;
  const bool inside = index >= 0 && index < GetEntryCount();
  bool constrained = false;
  // In this mode the owner is asked once about the id option itself, with an empty id for a
  // position outside the list. The other mode asks about each setting of the entry until one is
  // constrained.
  if (!m_bPerSettingCheck) {
    m_pOwner->IsOptionConstrained(StringPair(kIdKey, inside ? m_vEntries[index].id : String()), constrained);
    return constrained;
  }
  if (!inside) return false;
  for (const KeyValuePair& p : m_vEntries[index].settings) {
    constrained = false;
    m_pOwner->IsOptionConstrained(p, constrained);
    if (constrained) return true;
  }
  return false;
}

// Conflicts with options flagged "MediaKey" are left out of both lists. The page size is asked
// about a second time for its own list, so that ConstrainEntry can remember which keys came from
// the size.
void ZQPaperCatalogInfo::CollectConflicts(const Entry& e, KeyValuePairList& settingConflicts,
                                          KeyValuePairList& sizeConflicts) const {
  for (const KeyValuePair& p : e.settings) {
    std::vector<StringPair> conflicts;
    m_pOwner->GetOptionConflicts(p, conflicts);
    for (const StringPair& c : conflicts)
      if (!m_pOwner->HasFlag(c.key, L"MediaKey")) settingConflicts.push_back(c);
  }
  const KeyValuePair* size = FirstPair(e.settings, L"*PageSize", false);
  if (!size) return;
  // Works on a copy, since in driver scope the same size has to be asked about under the owner's
  // page size key.
  KeyValuePair pair = *size;
  if (m_pOwner->IsDriverScope()) pair.key = m_pOwner->GetPageSizeKey();
  std::vector<StringPair> conflicts;
  m_pOwner->GetOptionConflicts(pair, conflicts);
  for (const StringPair& c : conflicts)
    if (!m_pOwner->HasFlag(c.key, L"MediaKey")) sizeConflicts.push_back(c);
}

void ZQPaperCatalogInfo::ConstrainEntry(int i, bool blockOutOfRange) {
  // Added before any return, so that row i belongs to entry i even when the entry has no option.
  m_vSizeConstraintKeys.emplace_back();
  // The option is missing when the rebuild gave fewer options, or null when a narrowing dropped
  // it; such an entry gets no constraints.
  if (static_cast<std::size_t>(i + 1) >= m_vIdOptions.size() || !m_vIdOptions[i + 1]) return;
  const StringPair entryPair(kIdKey, m_vIdOptions[i + 1]->GetKeyword());
  const Entry& e = m_vEntries[i];
  KeyValuePairList settingConflicts, sizeConflicts;
  CollectConflicts(e, settingConflicts, sizeConflicts);
  for (const KeyValuePair& c : sizeConflicts) m_vSizeConstraintKeys.back().push_back(c.key);
  KeyValuePairList all = settingConflicts;
  all.insert(all.end(), sizeConflicts.begin(), sizeConflicts.end());
  for (const KeyValuePair& c : all) {
    m_pOwner->AddUIConstraint(c, entryPair, true, 0);
    if (c.key == L"*ZQBookCoverTray") m_pOwner->LinkOptionConstraint(L"*ZQBookCoverTray", kIdKey, true);
  }
  if (!blockOutOfRange) return;
  KeyValuePairList copy = e.settings;
  // Checked after turning and fitting, so a size within 3 points of a limit is not blocked.
  NormalizeCustomSize(i, copy);
  const KeyValuePair* custom = FirstPair(copy, L"*CustomPageSize", false);
  if (custom && !custom->value.empty() && !m_pOwner->IsCustomPageSizeInRange(custom->value))
    m_pOwner->AddUIConstraint(entryPair, entryPair, true, 0);
}

ZQResult ZQPaperCatalogInfo::BuildConstraints() {
  m_vSizeConstraintKeys.clear();
  if (!m_pOwner) return ZQ_OK;
  for (int i = 0; i < GetEntryCount(); ++i) ConstrainEntry(i, true);
  return ZQ_OK;
}

// Asks the callback before each entry and stops when it returns false; the constraints added so
// far stay and the result is still ZQ_OK. A null callback runs through all entries. Unlike
// BuildConstraints, it does not block sizes that are out of range.
ZQResult ZQPaperCatalogInfo::BuildConstraintsWhile(ZQCatalogContinue callback, void* argument) {
  m_vSizeConstraintKeys.clear();
  if (!m_pOwner) return ZQ_OK;
  for (int i = 0; i < GetEntryCount(); ++i) {
    if (callback && !callback(argument)) break;
    ConstrainEntry(i, false);
  }
  return ZQ_OK;
}

// Acts on the keys noted by the last constraint build, so without one it does nothing. A key noted
// for several entries is passed on each time.
void ZQPaperCatalogInfo::SuspendSizeConstraints(bool suspend) {
  if (!m_pOwner) return;
  for (const std::vector<String>& keys : m_vSizeConstraintKeys)
    for (const String& key : keys) m_pOwner->LinkOptionConstraint(key, kIdKey, suspend);
}

// The first entry stands for the whole catalog, and its values come along with the keys. With no
// entries the known key names are given a leading "*" where it is missing, and empty values.
ZQResult ZQPaperCatalogInfo::GetSettingKeys(KeyValuePairList& out) const {
  if (!m_vEntries.empty()) {
    out = m_vEntries.front().settings;
    return ZQ_OK;
  }
  if (m_vKeyNames.empty()) return ZQ_FAILED;
  out.clear();
  for (const String& name : m_vKeyNames)
    out.push_back(KeyValuePair(name.StartsWith(L"*") ? name : String(L"*" + name), String()));
  return ZQ_OK;
}

bool ZQPaperCatalogInfo::IsEntryMediaKey(const String& key, const String& id) const {
  if (!m_pOwner || !m_pOwner->HasFlag(key, L"MediaKey")) return false;
  // Without an id the flag alone decides. With one the entry must also hold the key, so an unknown
  // id gives false.
  if (id.empty()) return true;
  KeyValuePairList settings;
  GetEntrySettings(id, settings);
  return FirstPair(settings, key, false) != nullptr;
}

// The number is left as the caller set it when the id is "-1" or unknown, or when no filled
// "TrayNo" attribute exists.
void ZQPaperCatalogInfo::GetTrayNumber(const String& id, int32_t& number) const {
  if (id == L"-1") return;
  const Entry* e = Find(id);
  if (!e) return;
  for (const auto& a : e->attributes) {
    if (a.second.empty() || m_vAttributeNames[a.first].CmpNoCase(L"TrayNo") != 0) continue;
    number = ReadLeadingInt(a.second);
    return;
  }
}

void ZQPaperCatalogInfo::SetTrayIcons(const std::vector<StringPair>& icons) {
  // Each entry takes the first pair of its id.
  std::vector<bool> given(m_vEntries.size(), false);
  for (const StringPair& p : icons) {
    const int i = FindEntry(p.key);
    // Ids that are not in the catalog are skipped, and entries not mentioned keep the icon they
    // had.
    if (i < 0 || given[i]) continue;
    given[i] = true;
    m_vEntries[i].trayIcon = ReadLeadingInt(p.value);
  }
}

int32_t ZQPaperCatalogInfo::GetTrayIcon(const String& id) const {
  const Entry* e = Find(id);
  return e ? e->trayIcon : -1;
}

// The flags live in the entries, so this has to run again after a load or a change of
// m_vFavorites; IsFavorite reads only the flags. Favorites that are not in the catalog are
// ignored.
void ZQPaperCatalogInfo::MarkFavorites() {
  // The entries' ids are those of a map's keys: one entry each.
  for (Entry& e : m_vEntries) e.favorite = false;
  for (const String& f : m_vFavorites) {
    const int i = FindEntry(f);
    if (i >= 0) m_vEntries[i].favorite = true;
  }
}

bool ZQPaperCatalogInfo::IsFavorite(const String& id) const {
  const Entry* e = Find(id);
  return e && e->favorite;
}

void ZQPaperCatalogInfo::FilterIdOptions(const std::vector<int>& indices) {
  // Set before the checks, so the catalog counts as filtered even if there is no control to
  // narrow.
  m_bFiltered = true;
  ZQOptionControl* setting = dynamic_cast<ZQOptionControl*>(FindControl(kIdKey));
  if (!setting || m_vIdOptions.empty() || !m_bIdChoicesMade) return;
  std::vector<StringPair> choices;
  // Made from all entries and not from the options left by an earlier narrowing, so a later call
  // can bring entries back.
  GetIdChoices(choices);
  // "-1" first, then each entry once in the order given; indices out of
  // range are skipped.
  std::vector<StringPair> kept{choices.front()};
  std::vector<bool> taken(choices.size(), false);
  // With three entries, the indices 2, 0, 2, 9 keep "-1", entry 2 and entry 0: the second 2 is
  // already taken and 9 is out of range.
  for (int k : indices)
    if (k >= 0 && k < GetEntryCount() && static_cast<std::size_t>(k + 1) < choices.size() && !taken[k + 1]) {
      taken[k + 1] = true;
      kept.push_back(choices[k + 1]);
    }
  // The full choices go along so that m_vIdOptions stays in entry order, whatever order the
  // control now shows.
  ZQCatalogNarrowIdOptions(*setting, kept, choices, m_vIdOptions);
}
