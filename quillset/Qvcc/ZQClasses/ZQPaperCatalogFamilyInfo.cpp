/*
 * Holds paper families and their members, loaded from catalog records, and answers questions about
 * them by id, by position and by size name. Load filters the records into m_vFamilies, and Reindex
 * then builds the lookup maps, whose keys refer to the texts inside that vector; whatever moves or
 * changes the families must be followed by Reindex. Option lists put a "-1" choice first, so
 * family i stands at place i + 1 there. The owner supplies the validity, conflict and page size
 * rules, and many methods return early without it. Load builds new families, so tray icons and
 * favorites have to be set again afterwards.
 */
#include "quillset/Qvcc/ZQClasses/ZQPaperCatalogFamilyInfo.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <algorithm>
#include <set>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQOptionControl.h"
#include "quillset/Qvcc/ZQClasses/ZQServices.h"
#include "quillset/Qvcc/ZQClasses/ZQTextHelpers.h"

namespace {

const wchar_t kFamilyIdKey[] = L"*ZQPCMID";
const wchar_t kFamilySizeNameKey[] = L"*ZQSizeName";
const wchar_t kFamilyCustomSizeName[] = L"custom_size_overide";

// Returns a pointer into the list, valid only until the list changes, or null. With duplicate keys
// the first pair wins.
const KeyValuePair* FamilyFirstPair(const KeyValuePairList& list, const String& key, bool noCase) {
  for (const KeyValuePair& p : list)
    if (noCase ? p.key.CmpNoCase(key) == 0 : p.key == key) return &p;
  return nullptr;
}

// A whole base-10 integer text (leading blanks allowed) equal to -1.
bool FamilyIsMinusOne(const String& id) {
  const std::wstring text = id.ToStdWstring();
  const wchar_t* start = text.c_str();
  wchar_t* end = nullptr;
  errno = 0;
  const long v = std::wcstol(start, &end, 10);
  return end != start && *end == L'\0' && errno == 0 && v == -1;
}


}  // namespace

// Appends a member, making the family first when its id is new. A new family takes its settings
// from this first member; later members leave them alone. The indexes are rebuilt on each call, so
// the cost grows with the whole catalog.
void ZQPaperCatalogFamilyInfo::AddMember(const String& familyId, const String& memberId,
                                         const KeyValuePairList& settings) {
  const auto found = m_mapFamilyIndex.find(View(familyId));
  Family* family = found == m_mapFamilyIndex.end() ? nullptr : &m_vFamilies[found->second];
  if (!family) {
    m_vFamilies.emplace_back();
    family = &m_vFamilies.back();
    family->id = familyId;
    family->name = familyId;
    family->settings = settings;
  }
  Member m;
  m.id = memberId;
  m.name = memberId;
  m.settings = settings;
  family->members.push_back(std::move(m));
  // The families may have moved: their texts key the indexes.
  Reindex();
}

// Numbers the members of all families in one run. Families with 2, 0 and 3 members get the first
// positions 0, 2 and 2, and the members take positions 0 to 4. When two families share an id, the
// index keeps the first.
void ZQPaperCatalogFamilyInfo::Reindex() {
  m_mapFamilyIndex.clear();
  m_mapMemberIndex.clear();
  m_vFirstPositions.clear();
  m_mapFamilyIndex.reserve(m_vFamilies.size());
  m_vFirstPositions.reserve(m_vFamilies.size());
  int position = 0;
  for (std::size_t i = 0; i < m_vFamilies.size(); ++i) {
    const Family& f = m_vFamilies[i];
    m_mapFamilyIndex.emplace(View(f.id), static_cast<int>(i));
    m_vFirstPositions.push_back(position);
    for (std::size_t j = 0; j < f.members.size(); ++j, ++position) {
      MemberPlace& place = m_mapMemberIndex[View(f.members[j].id)];
      // A negative family marks a place not filled yet, so the first holder of an id sets family,
      // member and position. lastFamily moves on with each later holder, which IsFavorite relies
      // on.
      if (place.family < 0) place = {static_cast<int>(i), static_cast<int>(j), position, -1};
      place.lastFamily = static_cast<int>(i);
    }
  }
}

const ZQPaperCatalogFamilyInfo::MemberPlace* ZQPaperCatalogFamilyInfo::FindPlace(const String& memberId) const {
  const auto found = m_mapMemberIndex.find(View(memberId));
  return found == m_mapMemberIndex.end() ? nullptr : &found->second;
}

// Finds a member within one given family. The index knows just the first holder of an id, so for
// another family the members are searched in turn. An id missing from the index is in no family,
// which spares that search.
const ZQPaperCatalogFamilyInfo::Member* ZQPaperCatalogFamilyInfo::MemberOf(int family,
                                                                          const String& memberId) const {
  if (family < 0 || static_cast<std::size_t>(family) >= m_vFamilies.size()) return nullptr;
  const MemberPlace* place = FindPlace(memberId);
  if (!place) return nullptr;
  const std::vector<Member>& members = m_vFamilies[family].members;
  if (place->family == family) return &members[place->member];
  // An id that more than one family holds.
  for (const Member& m : members)
    if (m.id == memberId) return &m;
  return nullptr;
}

ZQControl* ZQPaperCatalogFamilyInfo::FindControl(const String& key) const {
  return m_pOwner ? m_pOwner->FindControl(key) : nullptr;
}

// Looks up the exact text of the id. The pointer is good until the families are next loaded or
// added to.
const ZQPaperCatalogFamilyInfo::Family* ZQPaperCatalogFamilyInfo::Find(const String& id) const {
  const auto found = m_mapFamilyIndex.find(View(id));
  return found == m_mapFamilyIndex.end() ? nullptr : &m_vFamilies[found->second];
}

// Unlike Find, this goes through FindEntry, so an id that reads as the number -1, such as " -1",
// finds nothing.
const ZQPaperCatalogFamilyInfo::Family* ZQPaperCatalogFamilyInfo::FindIndexed(const String& id) const {
  const int i = FindEntry(id);
  return i < 0 ? nullptr : &m_vFamilies[i];
}

const ZQPaperCatalogFamilyInfo::Member* ZQPaperCatalogFamilyInfo::FindMemberRecord(const String& memberId) const {
  const MemberPlace* place = FindPlace(memberId);
  return place ? &m_vFamilies[place->family].members[place->member] : nullptr;
}

String ZQPaperCatalogFamilyInfo::GetEntryName(const String& id) const {
  const Family* f = id == L"-1" ? nullptr : Find(id);
  return f ? f->name : String(L"-1");
}

// Puts a favorite column first unless the given columns already hold one, in which case their
// order is kept.
void ZQPaperCatalogFamilyInfo::SetColumns(const std::vector<StringPair>& columns) {
  m_vColumns.clear();
  bool hasFavorite = false;
  for (const StringPair& c : columns) hasFavorite = hasFavorite || c.key == L"PCFavorite";
  if (!hasFavorite) m_vColumns.push_back(StringPair(L"PCFavorite", Translate(L"Favorite")));
  m_vColumns.insert(m_vColumns.end(), columns.begin(), columns.end());
}

// The settings without an empty page size, with the user page size only
// while the server allows user sizes, and the size name moved last; false
// when the model does not accept them.
bool ZQPaperCatalogFamilyInfo::FilterSettings(KeyValuePairList& settings) const {
  // Only the first page size pair is looked at. Leaving the loop right after Erase also means the
  // shifted index is not used again.
  for (std::size_t i = 0; i < settings.size(); ++i) {
    if (settings[i].key != L"*PageSize") continue;
    if (settings[i].value.empty()) settings.Erase(i);
    break;
  }
  // The size name is set aside before the model check, so the model does not judge it, and goes
  // back at the end if the settings pass.
  KeyValuePair sizeName;
  for (std::size_t i = 0; i < settings.size(); ++i) {
    if (settings[i].key != kFamilySizeNameKey) continue;
    sizeName = settings[i];
    settings.Erase(i);
    break;
  }
  for (std::size_t i = 0; i < settings.size(); ++i) {
    if (settings[i].key != L"*ZQUserPageSize") continue;
    if (!m_pOwner || !m_pOwner->m_bUserPageSize || settings[i].value.empty()) settings.Erase(i);
    break;
  }
  // Without an owner nothing is checked and the settings are accepted. On false the list stays
  // without its size name; Load drops such a record.
  if (m_pOwner && !m_pOwner->AreKeyValuesValid(settings)) return false;
  if (!sizeName.key.empty()) settings.push_back(sizeName);
  return true;
}

// The texts are copied rather than moved, but the caller's records still change: Load adds the
// leading "*" to their setting keys in place.
void ZQPaperCatalogFamilyInfo::LoadEntries(std::map<String, PCMediaEntry*>& media) {
  Load(ZQCatalogMapSource(media), media.size(), false);
}

// Replaces all families with those the source yields until it returns false. A member without
// columns or with refused settings is dropped alone; a family is dropped with all its members for
// the same reasons. A family left with no members is kept. With take set, texts and settings are
// moved out of the records, which are then used up.
void ZQPaperCatalogFamilyInfo::Load(const ZQCatalogSource& next, std::size_t count, bool take) {
  m_vFamilies.clear();
  m_vFamilies.reserve(count);
  const auto prefix = [](PCMediaEntry& record) {
    // Must come before FilterSettings, which looks for keys with the star. A key that has one
    // already is left alone, so loading the same records twice adds no second star.
    for (KeyValuePair& p : record.values)
      if (!p.key.StartsWith(L"*")) p.key.Prepend(L"*");
  };
  String id;
  PCMediaEntry* given = nullptr;
  while (next(id, given)) {
    if (!given) continue;
    PCMediaEntry& record = *given;
    prefix(record);
    for (auto& c : record.children)
      if (c.second) prefix(*c.second);
    // A given record's texts move here.
    const auto text = [take](String& from) { return take ? std::move(from) : from; };
    Family f;
    // The id may be moved from, as it is not read again before the next call to the source.
    f.id = std::move(id);
    f.name = text(record.name);
    for (auto& c : record.columns) f.columns.push_back(KeyValuePair(c.first, text(c.second.value)));
    for (auto& c : record.children) {
      if (!c.second) continue;
      Member member;
      // The member's id is copied even when texts are taken, because it is the key of the record's
      // own map.
      member.id = c.first;
      member.name = text(c.second->name);
      member.inTray = c.second->flag;
      for (auto& col : c.second->columns) member.columns.push_back(KeyValuePair(col.first, text(col.second.value)));
      if (member.columns.empty()) continue;
      member.settings = take ? std::move(c.second->values) : c.second->values;
      if (!FilterSettings(member.settings)) continue;
      f.members.push_back(std::move(member));
    }
    if (f.columns.empty()) continue;
    f.settings = take ? std::move(record.values) : record.values;
    if (!FilterSettings(f.settings)) continue;
    f.inTray = record.flag;
    m_vFamilies.push_back(std::move(f));
  }
  // Shrinking may move the families to new storage, so it has to come before Reindex, whose keys
  // refer to their texts.
  m_vFamilies.shrink_to_fit();
  Reindex();
}

// Lists the "-1" choice and then each family in order, so that choice i + 1 belongs to family i.
// Other methods count on this shift. A family without a descriptive name gets an empty display
// text.
ZQResult ZQPaperCatalogFamilyInfo::GetIdChoices(std::vector<StringPair>& choices) const {
  choices.clear();
  String none;
  if (m_pOwner) m_pOwner->ValueToDisplay(kFamilyIdKey, L"-1", none);
  choices.push_back(StringPair(L"-1", none));
  for (const Family& f : m_vFamilies) {
    const KeyValuePair* d = FamilyFirstPair(f.columns, L"DescriptiveName", false);
    choices.push_back(StringPair(f.id, d ? d->value : String()));
  }
  return ZQ_OK;
}

// The new choices are stored, and the filter mark cleared, only once the control's options were
// rebuilt; otherwise the earlier choices stay in use.
void ZQPaperCatalogFamilyInfo::RebuildIdOptions() {
  std::vector<StringPair> choices;
  GetIdChoices(choices);
  ZQOptionControl* setting = dynamic_cast<ZQOptionControl*>(FindControl(kFamilyIdKey));
  if (!setting || !m_pOwner) return;
  if (!ZQCatalogRebuildIdOptions(*m_pOwner, *setting, kFamilyIdKey, choices, m_vIdOptions)) return;
  m_vIdChoices = choices;
  m_bFiltered = false;
}

// Narrows the id options to the families of the given members. Each flat position becomes a member
// id, then its group from SetGroups, then a family index, so the group names must be family ids.
// The "-1" choice is kept at the front, and m_bFiltered is set even when there is no control to
// narrow.
void ZQPaperCatalogFamilyInfo::FilterIdOptions(const std::vector<int>& memberPositions) {
  m_bFiltered = true;
  ZQOptionControl* setting = dynamic_cast<ZQOptionControl*>(FindControl(kFamilyIdKey));
  if (!setting || m_vIdChoices.empty()) return;
  std::vector<StringPair> kept{m_vIdChoices.front()};
  std::set<String> taken;
  for (int position : memberPositions) {
    const String family = FindGroup(GetMemberId(position));
    // Members without a group are passed over. A family joins once, at the place of its first
    // member in the list.
    if (family.empty() || !taken.insert(family).second) continue;
    const int i = FindEntry(family);
    // One ahead of the family index because of the "-1" choice: family 2 is choice 3.
    if (i >= 0 && static_cast<std::size_t>(i + 1) < m_vIdChoices.size()) kept.push_back(m_vIdChoices[i + 1]);
  }
  ZQCatalogNarrowIdOptions(*setting, kept, m_vIdChoices, m_vIdOptions);
}

// Accepts a family or a member id. A member gets the settings of the first family that holds it,
// with the size name replaced by its own if it has one. An unknown id, or one that reads as -1,
// fails and leaves out untouched.
ZQResult ZQPaperCatalogFamilyInfo::GetEntrySettings(const String& id, KeyValuePairList& out) const {
  int i = FindEntry(id);
  const bool member = i == -1;
  if (member) {
    if (FindMember(id) == -1) return ZQ_FAILED;
    String family;
    GetFamily(id, family);
    i = FindEntry(family);
    if (i == -1) return ZQ_FAILED;
  }
  const Family& f = m_vFamilies[i];
  out = f.settings;
  NormaliseCustomPageSize(i, out, String());
  NormaliseSizeKeys(out);
  if (const Member* m = member ? MemberOf(i, id) : nullptr)
    if (const KeyValuePair* name = FamilyFirstPair(m->settings, kFamilySizeNameKey, false)) SetPairValue(out, *name);
  return ZQ_OK;
}

ZQResult ZQPaperCatalogFamilyInfo::GetEntryColorName(const String& id, String& out) const {
  return GetEntryAttribute(id, L"MediaColorName", out);
}

// Answers for family ids only; a member id fails. The key is matched without regard to case, and
// out changes only on success.
ZQResult ZQPaperCatalogFamilyInfo::GetEntrySettingValue(const String& id, const String& key, String& out) const {
  const Family* f = FindIndexed(id);
  if (!f) return ZQ_FAILED;
  const KeyValuePair* p = FamilyFirstPair(f->settings, key, true);
  if (!p) return ZQ_FAILED;
  out = p->value;
  return ZQ_OK;
}

// Works like GetEntrySettingValue but reads the family's columns instead of its settings.
ZQResult ZQPaperCatalogFamilyInfo::GetEntryAttribute(const String& id, const String& name, String& out) const {
  const Family* f = FindIndexed(id);
  if (!f) return ZQ_FAILED;
  const KeyValuePair* p = FamilyFirstPair(f->columns, name, true);
  if (!p) return ZQ_FAILED;
  out = p->value;
  return ZQ_OK;
}

// One leading decimal integer as "%d" reads it; a number beyond 32 bits
// counts as none.
bool ZQPaperCatalogFamilyInfo::GetMediaSetCount(const String& id, int32_t& count) const {
  const Family* f = FindIndexed(id);
  if (!f) return false;
  const std::wstring text = FindPairValue(f->columns, L"MediaSetCount").ToStdWstring();
  const wchar_t* start = text.c_str();
  wchar_t* end = nullptr;
  errno = 0;
  const long v = std::wcstol(start, &end, 10);
  // Where long has 64 bits, a number can pass wcstol without ERANGE and still exceed 32 bits,
  // hence the explicit bounds. Text after the digits is ignored: "12 sets" gives 12.
  if (end == start || errno == ERANGE || v < INT32_MIN || v > INT32_MAX) return false;
  count = static_cast<int32_t>(v);
  return true;
}

bool ZQPaperCatalogFamilyInfo::IsEntryInTray(const String& id) const {
  const Family* f = FindIndexed(id);
  return f && f->inTray;
}

bool ZQPaperCatalogFamilyInfo::IsMemberInTray(const String& id) const {
  const Member* m = FindMemberRecord(id);
  return m && m->inTray;
}

// Makes one row a member, in the order of the flat positions, so row n belongs to GetMemberId(n).
// The cells follow m_vColumns, and a column the member lacks gives an empty cell.
ZQResult ZQPaperCatalogFamilyInfo::GetTableRows(ZQCatalogRows& rows) const {
  rows.clear();
  for (const Family& f : m_vFamilies)
    for (const Member& m : f.members) {
      std::vector<String> row;
      for (const StringPair& column : m_vColumns) {
        const KeyValuePair* p = FamilyFirstPair(m.columns, column.key, false);
        String cell = p ? p->value : String();
        // A custom size that is no named page size is shown as the custom size.
        String size, value, display;
        bool custom = false;
        // The order of these tests matters: GetEntryPageSize fills size and custom, which the
        // later ones read. The cell changes only when all of them hold.
        if (column.key.CmpNoCase(L"Dimension") == 0 && m_pOwner &&
            GetEntryPageSize(f.id, size, custom, m.id) == ZQ_OK && custom &&
            m_pOwner->DisplayToValue(L"*PageSize", size, value, false, 0) != ZQ_OK &&
            m_pOwner->ValueToDisplayWithSize(ZQControlInfo::GetCustomPageSizeKey(), size, display, -1) == ZQ_OK)
          cell = display;
        row.push_back(cell);
      }
      rows.push_back(std::move(row));
    }
  return ZQ_OK;
}

// Takes a position in the option list, where family 0 is position 1. Depending on
// m_bPerSettingCheck, it asks the owner about the id option as a whole or about the family's
// settings one by one.
bool ZQPaperCatalogFamilyInfo::IsEntryConstrained(int position) const {
  if (!m_pOwner) return false;
  const int index = position - 1;
  bool constrained = false;
  if (!m_bPerSettingCheck) {
    m_pOwner->IsOptionConstrained(StringPair(kFamilyIdKey, GetEntryId(index)), constrained);
    return constrained;
  }
  // In the setting-by-setting check, the "-1" choice at position 0 and positions past the end
  // count as unconstrained.
  if (index < 0 || index >= GetEntryCount()) return false;
  for (const KeyValuePair& p : m_vFamilies[index].settings) {
    constrained = false;
    m_pOwner->IsOptionConstrained(p, constrained);
    if (constrained) return true;
  }
  return false;
}

// A missing owner or a bad index counts as constrained here, the opposite of IsEntryConstrained.
bool ZQPaperCatalogFamilyInfo::IsFamilyConstrained(int index) const {
  if (index < 0 || index >= GetEntryCount() || !m_pOwner) return true;
  // The first member setting that decides gives the answer: a constrained
  // setting rules the family out, an unconstrained printer page size keeps it.
  for (const Member& m : m_vFamilies[index].members) {
    // A copy, since the normalising below rewrites the list while the stored settings must stay as
    // loaded.
    KeyValuePairList settings = m.settings;
    NormaliseSizeKeys(settings);
    settings.RemoveAll(kFamilySizeNameKey, false);
    const bool custom = NormaliseCustomPageSize(index, settings, m.id);
    for (KeyValuePair p : settings) {
      bool constrained = false;
      if (p.key != L"*PageSize") {
        m_pOwner->IsOptionConstrained(p, constrained);
        if (constrained) return true;
        continue;
      }
      // Custom, empty and catalog page sizes decide nothing; the loop goes on to the next setting.
      if (custom || p.value.empty() || m_pOwner->IsSizeInCatalog(p.value)) continue;
      if (m_pOwner->IsDriverScope()) p.key = m_pOwner->GetPageSizeKey();
      m_pOwner->IsOptionConstrained(p, constrained);
      if (!constrained) return false;
    }
  }
  // Nothing decided, so the family is constrained. A family with no members ends here too.
  return true;
}

// One constrained setting is enough. An unknown member, or a missing owner, counts as
// unconstrained.
bool ZQPaperCatalogFamilyInfo::IsMemberConstrained(const String& id) const {
  const Member* m = m_pOwner ? FindMemberRecord(id) : nullptr;
  if (!m) return false;
  KeyValuePairList settings = m->settings;
  NormaliseSizeKeys(settings);
  for (KeyValuePair p : settings) {
    if (p.key == L"*PageSize" && m_pOwner->IsDriverScope()) p.key = m_pOwner->GetPageSizeKey();
    bool constrained = false;
    m_pOwner->IsOptionConstrained(p, constrained);
    if (constrained) return true;
  }
  return false;
}

// Turns the conflicts of each family's settings into constraints against its id option. It needs
// m_vIdOptions to match the loaded families, one place ahead. The callback is asked before each
// family and can end the run early; the result is still ZQ_OK and the constraints added so far
// stay.
ZQResult ZQPaperCatalogFamilyInfo::RegisterConstraints(ZQCatalogContinue callback, void* argument,
                                                        bool checkCustomSize) {
  m_vSizeConstraintKeys.clear();
  if (!m_pOwner) return ZQ_OK;
  const auto collect = [this](const KeyValuePairList& list, KeyValuePairList& out) {
    for (const KeyValuePair& p : list) {
      std::vector<StringPair> conflicts;
      m_pOwner->GetOptionConflicts(p, conflicts);
      // Conflicts with options flagged as media keys are left out and get no constraint.
      for (const StringPair& c : conflicts)
        if (!m_pOwner->HasFlag(c.key, L"MediaKey")) out.push_back(c);
    }
  };
  for (int i = 0; i < GetEntryCount(); ++i) {
    if (callback && !callback(argument)) break;
    // Added before the option is tested, so the lists stay in step with the family index even for
    // a family without an option.
    m_vSizeConstraintKeys.emplace_back();
    if (static_cast<std::size_t>(i + 1) >= m_vIdOptions.size() || !m_vIdOptions[i + 1]) continue;
    const StringPair entryPair(kFamilyIdKey, m_vIdOptions[i + 1]->GetKeyword());
    KeyValuePairList all, size;
    const KeyValuePairList& settings = m_vFamilies[i].settings;
    // The conflicts of the page size are gathered apart, under the driver's key in driver scope,
    // because SuspendSizeConstraints later needs just their keys. They then join the others to be
    // added as constraints.
    if (const KeyValuePair* page = FamilyFirstPair(settings, L"*PageSize", false)) {
      KeyValuePair pair = *page;
      if (m_pOwner->IsDriverScope()) pair.key = m_pOwner->GetPageSizeKey();
      collect(KeyValuePairList{pair}, size);
    }
    collect(settings, all);
    for (const KeyValuePair& c : size) m_vSizeConstraintKeys.back().push_back(c.key);
    all.insert(all.end(), size.begin(), size.end());
    for (const KeyValuePair& c : all) {
      m_pOwner->AddUIConstraint(c, entryPair, true, 0);
      if (c.key == L"*ZQBookCoverTray") m_pOwner->LinkOptionConstraint(L"*ZQBookCoverTray", kFamilyIdKey, true);
    }
    if (!checkCustomSize) continue;
    KeyValuePairList sized = settings;
    NormaliseCustomPageSize(i, sized, String());
    const String custom = FindPairValue(sized, ZQControlInfo::GetCustomPageSizeKey());
    // The id option is constrained against itself, because the custom size is out of range
    // whatever the other options are.
    if (!custom.empty() && !m_pOwner->IsCustomPageSizeInRange(custom)) m_pOwner->AddUIConstraint(entryPair, entryPair, true, 0);
  }
  return ZQ_OK;
}

// Works on the keys the last RegisterConstraints recorded, so before that it has nothing to do. A
// key recorded for several families is passed on once for each.
void ZQPaperCatalogFamilyInfo::SuspendSizeConstraints(bool suspend) {
  if (!m_pOwner) return;
  for (const std::vector<String>& keys : m_vSizeConstraintKeys)
    for (const String& key : keys) m_pOwner->LinkOptionConstraint(key, kFamilyIdKey, suspend);
}

String ZQPaperCatalogFamilyInfo::GetEntryId(int index) const {
  return index >= 0 && index < GetEntryCount() ? m_vFamilies[index].id : String();
}

// Turns a flat position back into a member id. With first positions 0, 2 and 2, position 2 picks
// the third family, so empty families are skipped. Negative positions and those past the end give
// an empty text.
String ZQPaperCatalogFamilyInfo::GetMemberId(int index) const {
  if (index < 0 || m_vFirstPositions.empty()) return String();
  // The last family whose first member is at or before the position.
  const auto after = std::upper_bound(m_vFirstPositions.begin(), m_vFirstPositions.end(), index);
  // The subtraction cannot go below zero: the first entry is 0 and the index is not negative, so
  // at least one entry lies at or before it.
  const std::size_t family = static_cast<std::size_t>(after - m_vFirstPositions.begin()) - 1;
  const std::size_t member = static_cast<std::size_t>(index - m_vFirstPositions[family]);
  return member < m_vFamilies[family].members.size() ? m_vFamilies[family].members[member].id : String();
}

int ZQPaperCatalogFamilyInfo::FindEntry(const String& id) const {
  if (FamilyIsMinusOne(id)) return -1;
  const auto found = m_mapFamilyIndex.find(View(id));
  return found == m_mapFamilyIndex.end() ? -1 : found->second;
}

// The result has two meanings: for a family id it is the family's index, for a member id the flat
// position. The two count differently, so a caller that may pass either should test only for -1.
int ZQPaperCatalogFamilyInfo::FindMember(const String& id) const {
  if (FamilyIsMinusOne(id)) return -1;
  const int entry = FindEntry(id);
  if (entry >= 0) return entry;
  const MemberPlace* place = FindPlace(id);
  return place ? place->position : -1;
}

// The first family's settings stand for the whole catalog, values included. With no families the
// keys come from m_vKeyNames, with the size name in front, a star added where it is missing and
// empty values.
ZQResult ZQPaperCatalogFamilyInfo::GetSettingKeys(KeyValuePairList& out) const {
  if (!m_vFamilies.empty()) {
    out = m_vFamilies.front().settings;
    return ZQ_OK;
  }
  if (m_vKeyNames.empty()) return ZQ_FAILED;
  out.clear();
  out.push_back(KeyValuePair(kFamilySizeNameKey, String()));
  for (const String& name : m_vKeyNames)
    out.push_back(KeyValuePair(name.StartsWith(L"*") ? name : String(L"*" + name), String()));
  return ZQ_OK;
}

void ZQPaperCatalogFamilyInfo::SetTrayIcons(const std::vector<StringPair>& icons) {
  // Each family takes the first picture of its id.
  std::vector<bool> set(m_vFamilies.size(), false);
  for (const StringPair& p : icons) {
    const auto found = m_mapFamilyIndex.find(View(p.key));
    // Ids that are not loaded are skipped, so the families must be loaded before their icons are
    // set.
    if (found == m_mapFamilyIndex.end() || set[found->second]) continue;
    set[found->second] = true;
    m_vFamilies[found->second].number = ReadLeadingInt(p.value);
  }
}

// Takes the first member with a tray number that is not empty. When there is none, number keeps
// the value the caller gave it.
void ZQPaperCatalogFamilyInfo::GetTrayNumber(const String& id, int32_t& number) const {
  if (id == L"-1") return;
  const Family* f = FindIndexed(id);
  if (!f) return;
  for (const Member& m : f->members) {
    const String tray = FindPairValue(m.columns, L"TrayNo");
    if (tray.empty()) continue;
    number = ReadLeadingInt(tray);
    return;
  }
}

int32_t ZQPaperCatalogFamilyInfo::GetTrayIcon(const String& id) const {
  const Family* f = Find(id);
  return f ? f->number : -1;
}

// Concerns the size name key alone, and only while the owner flags it as a media key. An empty id
// asks about the key in general; otherwise the entry's settings must hold it.
bool ZQPaperCatalogFamilyInfo::IsEntryMediaKey(const String& key, const String& id) const {
  if (key.CmpNoCase(kFamilySizeNameKey) != 0 || !m_pOwner || !m_pOwner->HasFlag(key, L"MediaKey")) return false;
  if (id.empty()) return true;
  KeyValuePairList settings;
  // On failure the list stays empty, so an unknown id ends in false.
  GetEntrySettings(id, settings);
  return FamilyFirstPair(settings, key, false) != nullptr;
}

// Appends the size names of a family's members and proposes one to select. The names are shown
// texts, with the custom size translated, while selected may be the stored value. Neither is
// cleared first, so the caller should start with both empty.
void ZQPaperCatalogFamilyInfo::UpdateSizeNameChoices(const String& id, std::vector<String>& names, String& selected,
                                                     const String& printSize) const {
  if (const Family* family = Find(id)) {
    const Family& f = *family;
    for (const Member& m : f.members) {
      const KeyValuePair* name = FamilyFirstPair(m.settings, kFamilySizeNameKey, false);
      if (!name) continue;
      if (!printSize.empty()) {
        // The user page size stands in for a missing print size. A member with neither is listed
        // whatever print size is asked for.
        String p = FindPairValue(m.settings, L"*ZQPrintSize");
        if (p.empty()) p = FindPairValue(m.settings, L"*ZQUserPageSize");
        if (!p.empty() && p != printSize) continue;
      }
      names.push_back(name->value == kFamilyCustomSizeName ? Translate(L"Custom") : name->value);
    }
    const KeyValuePair* own = FamilyFirstPair(f.settings, kFamilySizeNameKey, false);
    // Without a size name of its own the family proposes nothing, even when names were listed.
    if (!own) return;
    if (printSize.empty()) {
      selected = own->value;
    } else if (std::find(names.begin(), names.end(), own->value) != names.end()) {
      selected = own->value;
    } else if (!names.empty()) {
      // The family's own name was filtered out by the print size, so the first remaining one is
      // proposed.
      selected = names.front();
    }
  }
}

void ZQPaperCatalogFamilyInfo::FillSizeNameItems(ZQSizeNameItems& items, const String& id, const String& sizeName,
                                                  const String& printSize) const {
  std::vector<String> names;
  String preferred;
  UpdateSizeNameChoices(id, names, preferred, printSize);
  items.Clear();
  for (const String& name : names) items.Append(name);
  // The given name when listed, else the family's own, else the first.
  auto position = [&names](const String& name) {
    // The list holds the translated text for the custom size, so the stored name has to be
    // translated before it is searched for.
    const String shown = name == kFamilyCustomSizeName ? Translate(L"Custom") : name;
    auto it = std::find(names.begin(), names.end(), shown);
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
  };
  // Stays -1 only when the list is empty, since the last fallback picks the first name.
  int selected = sizeName.empty() ? -1 : position(sizeName);
  if (selected < 0 && !preferred.empty()) selected = position(preferred);
  if (selected < 0 && !names.empty()) selected = 0;
  items.Select(selected);
}

// Looks in the given family, so a member held by several families gives the size name it has
// there. sizeName is left as it was when nothing is found.
void ZQPaperCatalogFamilyInfo::GetSizeText(const String& id, const String& memberId, String& sizeName) const {
  const auto family = m_mapFamilyIndex.find(View(id));
  const Member* m = family == m_mapFamilyIndex.end() ? nullptr : MemberOf(family->second, memberId);
  if (!m) return;
  if (const KeyValuePair* p = FamilyFirstPair(m->settings, kFamilySizeNameKey, false)) sizeName = p->value;
}

// The custom size belongs to no member and gives "-1". Otherwise the first member of the family
// with that size name wins, and memberId is unchanged when none has it.
void ZQPaperCatalogFamilyInfo::UpdateSelection(const String& id, const String& sizeName, String& memberId) const {
  if (sizeName == kFamilyCustomSizeName) {
    memberId = L"-1";
    return;
  }
  const Family* f = Find(id);
  if (!f) return;
  for (const Member& m : f->members) {
    const KeyValuePair* p = FamilyFirstPair(m.settings, kFamilySizeNameKey, false);
    if (p && p->value == sizeName) {
      memberId = m.id;
      return;
    }
  }
}

// For a member held by several families this is the first one. An unknown member leaves id
// unchanged.
void ZQPaperCatalogFamilyInfo::GetFamily(const String& memberId, String& id) const {
  if (const MemberPlace* place = FindPlace(memberId)) id = m_vFamilies[place->family].id;
}

// Copies the settings of the family's first member with the given size name, leaving that name
// out.
ZQResult ZQPaperCatalogFamilyInfo::GetSizes(const String& id, const String& sizeName, KeyValuePairList& out) const {
  ZQResult result = ZQ_FAILED;
  const auto family = m_mapFamilyIndex.find(View(id));
  if (family != m_mapFamilyIndex.end()) {
    const std::size_t n = static_cast<std::size_t>(family->second);
    for (const Member& m : m_vFamilies[n].members) {
      const KeyValuePair* p = FamilyFirstPair(m.settings, kFamilySizeNameKey, false);
      if (!p || p->value != sizeName) continue;
      out = m.settings;
      // out is a fresh copy in the same order, so the pair's offset in the member's list is also
      // its index in out.
      out.Erase(static_cast<std::size_t>(p - m.settings.data()));
      NormaliseCustomPageSize(static_cast<int>(n), out, m.id);
      result = ZQ_OK;
      break;
    }
  }
  // Runs on failure too, so whatever the caller passed in out is normalised even when no member
  // matched.
  NormaliseSizeKeys(out);
  return result;
}

// Adds one pair for each member that has a size name, so a name shared by several members appears
// several times.
void ZQPaperCatalogFamilyInfo::CollectSizeNames(KeyValuePairList& out) const {
  for (const Family& f : m_vFamilies)
    for (const Member& m : f.members)
      if (const KeyValuePair* p = FamilyFirstPair(m.settings, kFamilySizeNameKey, false)) out.push_back(*p);
}

// Unlike GetEntrySettings, this returns the member's own settings, those held in its first family.
// When the member is unknown, out keeps the caller's list, still normalised if asked, and the
// result is ZQ_FAILED.
ZQResult ZQPaperCatalogFamilyInfo::GetEntrySettingsFor(const String& memberId, KeyValuePairList& out,
                                                        bool normalise) const {
  if (const MemberPlace* place = FindPlace(memberId)) {
    KeyValuePairList settings = m_vFamilies[place->family].members[place->member].settings;
    NormaliseCustomPageSize(place->family, settings, memberId);
    out = settings;
    if (normalise) NormaliseSizeKeys(out);
    return ZQ_OK;
  }
  if (normalise) NormaliseSizeKeys(out);
  return ZQ_FAILED;
}

// Members take the mark of their family. Since the marks live in the families, this has to run
// again after a load or a change of m_vFavorites.
void ZQPaperCatalogFamilyInfo::MarkFavorites() {
  for (Family& f : m_vFamilies) {
    f.favorite = std::find(m_vFavorites.begin(), m_vFavorites.end(), f.id) != m_vFavorites.end();
    for (Member& m : f.members) m.favorite = f.favorite;
  }
}

// A family id is tried before a member id. For a member held by families 0 and 2, the mark it
// carries in family 2 counts.
bool ZQPaperCatalogFamilyInfo::IsFavorite(const String& id) const {
  if (const Family* f = Find(id)) return f->favorite;
  // The last family holding the member decides.
  const MemberPlace* place = FindPlace(id);
  const Member* m = place ? MemberOf(place->lastFamily, id) : nullptr;
  return m && m->favorite;
}

// The reverse map refers to texts inside m_mapGroups, so it is emptied before they are replaced
// and then filled from the stored copy, not from the argument, which may not live as long. A
// member listed in several groups keeps the first.
void ZQPaperCatalogFamilyInfo::SetGroups(const ZQCatalogGroups& groups) {
  m_mapGroupOf.clear();
  m_mapGroups = groups;
  for (const auto& group : m_mapGroups)
    for (const String& memberId : group.second) m_mapGroupOf.emplace(View(memberId), &group.first);
}

String ZQPaperCatalogFamilyInfo::FindGroup(const String& memberId) const {
  const auto found = m_mapGroupOf.find(View(memberId));
  return found == m_mapGroupOf.end() ? String() : *found->second;
}

// Writes two pairs for each member, its id and then its size name. The group's name is used as the
// family id, so the size name is empty when that family lacks the member. Entries of other groups
// already in the map are kept.
void ZQPaperCatalogFamilyInfo::FillGroupMap(std::map<String, KeyValuePairList>& groups) const {
  for (const auto& group : m_mapGroups) {
    KeyValuePairList list;
    for (const String& memberId : group.second) {
      String sizeName;
      GetSizeText(group.first, memberId, sizeName);
      list.emplace_back(GetIdKey(), memberId);
      list.emplace_back(kFamilySizeNameKey, sizeName);
    }
    groups[group.first] = list;
  }
}

// Joins the settings of all members of a family into one flat list, added after what the map
// already holds for it. Each member's part ends with its id and then its size name.
void ZQPaperCatalogFamilyInfo::ExportMemberSettings(std::map<String, KeyValuePairList>& out) const {
  for (const Family& f : m_vFamilies) {
    KeyValuePairList& list = out[f.id];
    for (const Member& m : f.members) {
      KeyValuePairList settings = m.settings;
      settings.push_back(KeyValuePair(kFamilyIdKey, m.id));
      String sizeName;
      for (std::size_t i = 0; i < settings.size(); ++i) {
        if (settings[i].key != kFamilySizeNameKey) continue;
        sizeName = settings[i].value;
        settings.Erase(i);
        break;
      }
      // Added even when empty, so the size name closes each member's part and a reader can tell
      // where the next begins.
      settings.push_back(KeyValuePair(kFamilySizeNameKey, sizeName));
      list.insert(list.end(), settings.begin(), settings.end());
    }
  }
}
