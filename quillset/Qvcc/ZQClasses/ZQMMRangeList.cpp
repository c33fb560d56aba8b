/*
 * Keeps the ordered entries of one mixed media job, with their ids, cover and tab settings, and
 * decides whether a range text may be added or changed. AddEntry and UpdateEntry send the text
 * through CheckEntryRangeText, which hands page ranges to CheckRangeText. That check compares
 * against m_Competitors, an index of the main texts of page ranges and competing tab inserts, so a
 * change to those texts, to "*Type" or to "*Padding" has to extend or drop the index. GetEntry
 * gives out a changeable pointer and marks the list as reached, after which the index is compared
 * with the entries before use. Default entries are borrowed pointers, read only after OwnerGone
 * has been asked.
 */
#include "quillset/Qvcc/ZQClasses/ZQMMRangeList.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

#include "quillset/Qvcc/ZQClasses/ZQMMFinishing.h"
#include "quillset/Qvcc/ZQClasses/ZQMMRange.h"
#include "quillset/Qvcc/ZQClasses/ZQTextHelpers.h"

namespace {

// The last id reached by counting up. From there on TakeNextEntryId looks for gaps among the ids
// in use.
const int32_t kTopEntryId = std::numeric_limits<int32_t>::max();

// The first "*Padding" pair decides.
bool IsPadBackCoverEntry(const ZQMMSetting* e) { return e && e->HasSettingValue(L"*Padding", L"BackCover"); }

}  // namespace

ZQMMRangeList::ZQMMRangeList() { AddEntry(MMDocument, std::vector<StringPair>(), String(), false, 0); }

// Entries are cloned, but m_vDefaultEntries copies pointers, so both lists share the default
// entries and a change through one shows in the other. m_Competitors and the pad flags are left
// out and start from their own initial values. A new member has to be added to this list to be
// copied.
ZQMMRangeList::ZQMMRangeList(const ZQMMRangeList& other)
    : m_iLastCheckCode(other.m_iLastCheckCode),
      m_szChapters(other.m_szChapters),
      m_bSubsetFinishing(other.m_bSubsetFinishing),
      m_bCoversPaired(other.m_bCoversPaired),
      m_bSameTabTextAttributes(other.m_bSameTabTextAttributes),
      m_iTabCuts(other.m_iTabCuts),
      m_vTabSetSettings(other.m_vTabSetSettings),
      m_vFrontCoverSettings(other.m_vFrontCoverSettings),
      m_vBackCoverSettings(other.m_vBackCoverSettings),
      m_vDefaultEntries(other.m_vDefaultEntries),
      m_iSheetLimit(other.m_iSheetLimit),
      m_iPageLimit(other.m_iPageLimit),
      m_bPageRangeMode(other.m_bPageRangeMode),
      m_pFinishing(other.m_pFinishing),
      m_owner(other.m_owner),
      m_bOwnerTracked(other.m_bOwnerTracked),
      m_iNextEntryID(other.m_iNextEntryID),
      m_iTabKind(other.m_iTabKind),
      m_bPadCover(other.m_bPadCover),
      m_bEngineTabShift(other.m_bEngineTabShift) {
  CopyEntries(m_vEntries.Own(), other.m_vEntries.Own());
}

ZQMMRangeList& ZQMMRangeList::operator=(const ZQMMRangeList& other) {
  if (this != &other) {
    // The copy is complete before anything here changes, so an exception while cloning leaves this
    // list as it was. The next line needs the move assignment; a copying one would call itself
    // without end.
    ZQMMRangeList copy(other);
    *this = std::move(copy);
  }
  return *this;
}

// ---- Lifecycle ----

void ZQMMRangeList::BindOwner(const std::vector<ZQMMSetting*>& defaults, const ZQMMFinishing* finishing) {
  // The binding is stored before ApplyDefaults, which reads the default entries through it.
  // Without a tracked owner, the caller has to keep the defaults and the finishing alive for as
  // long as this list uses them.
  m_vDefaultEntries = defaults;
  m_pFinishing = finishing;
  m_owner.reset();
  m_bOwnerTracked = false;
  ApplyDefaults();
}

void ZQMMRangeList::BindOwner(const std::vector<ZQMMSetting*>& defaults, const ZQMMFinishing* finishing,
                              const std::shared_ptr<const void>& owner) {
  m_vDefaultEntries = defaults;
  m_pFinishing = finishing;
  m_owner = owner;
  m_bOwnerTracked = true;
  ApplyDefaults();
}

void ZQMMRangeList::BindOwnerOf(const ZQMMRangeList& other) {
  // Asked once, so that defaults and finishing are taken over together or not at all; a vanished
  // owner leaves an empty list and a null pointer instead of stale ones.
  const bool gone = other.OwnerGone();
  m_vDefaultEntries = gone ? std::vector<ZQMMSetting*>() : other.m_vDefaultEntries;
  m_pFinishing = gone ? nullptr : other.m_pFinishing;
  m_owner = other.m_owner;
  m_bOwnerTracked = other.m_bOwnerTracked;
  ApplyDefaults();
}

// Cover and tab set settings are copied out of the defaults, so later changes to a default show
// here only after another call. A kind without a default keeps its present settings, but the cut
// count goes back to 5 each time.
void ZQMMRangeList::ApplyDefaults() {
  m_iTabCuts = 5;
  if (ZQMMSetting* front = FindDefaultEntry(MMFrontCover)) m_vFrontCoverSettings = front->m_vSettings;
  if (ZQMMSetting* back = FindDefaultEntry(MMBackCover)) m_vBackCoverSettings = back->m_vSettings;
  std::vector<StringPair> tabs;
  if (GetDefaultSettings(MMTabMedia, tabs) == 0) m_vTabSetSettings = tabs;
}

// Destroys the entries, so pointers obtained from GetEntry end here. The list is left with one new
// document entry. The id counter goes on counting, which gives that document a fresh id.
void ZQMMRangeList::Clear(bool applyDefaults) {
  m_szChapters.clear();
  m_bSubsetFinishing = false;
  m_vEntries.Own().clear();
  m_vEntries.ForgetReached();
  m_Competitors.valid = false;
  if (applyDefaults) ApplyDefaults();
  AddEntry(MMDocument, std::vector<StringPair>(), String(), false, 0);
}

void ZQMMRangeList::Reset() {
  // Set before Clear, because Clear adds the document entry, which thereby gets id 0.
  m_iNextEntryID = 0;
  Clear(true);
  m_bCoversPaired = m_bSameTabTextAttributes = m_bPageRangeMode = m_bPadCover = false;
  m_iLastCheckCode = 0;
  m_iTabCuts = 5;
  // MakeRange casts -1 to 0xFFFFFFFF, which the range checks treat as no limit.
  m_iSheetLimit = m_iPageLimit = -1;
  m_iTabKind = MMTabInsert;
}

void ZQMMRangeList::ReleaseEntries() {
  // The defaults go first and Clear is told not to apply them; cover and tab set settings copied
  // earlier stay in place.
  m_vDefaultEntries.clear();
  Clear(false);
}

// Takes content only: the owner binding, the limits, the range mode and the last check code stay
// those of this list. The test for self-copy is needed because Clear would empty the source.
void ZQMMRangeList::CopyFrom(const ZQMMRangeList& other) {
  if (this == &other) return;
  Clear(true);
  m_szChapters = other.m_szChapters;
  m_bSubsetFinishing = other.m_bSubsetFinishing;
  m_iTabKind = other.m_iTabKind;
  m_bPadCover = other.m_bPadCover;
  m_bEngineTabShift = other.m_bEngineTabShift;
  m_vFrontCoverSettings = other.m_vFrontCoverSettings;
  m_vBackCoverSettings = other.m_vBackCoverSettings;
  m_vTabSetSettings = other.m_vTabSetSettings;
  m_iTabCuts = other.m_iTabCuts;
  // Replaces the document entry that Clear has just added. The clones keep their ids, so the
  // counter has to be worked out again afterwards.
  CopyEntries(m_vEntries.Own(), other.m_vEntries.Own());
  UpdateNextEntryId();
}

void ZQMMRangeList::Assign(const ZQMMRangeList& other) {
  m_bCoversPaired = other.m_bCoversPaired;
  m_bSameTabTextAttributes = other.m_bSameTabTextAttributes;
  CopyFrom(other);
}

// The next id is the highest one held plus one: ids 0, 4 and 2 give 5. The sum is made in 64 bits
// and cut back to kTopEntryId, so it can't overflow.
void ZQMMRangeList::UpdateNextEntryId() {
  int64_t next = 0;
  for (const auto& e : m_vEntries.Own())
    if (e && e->m_iEntryID >= next) next = static_cast<int64_t>(e->m_iEntryID) + 1;
  m_iNextEntryID = static_cast<int32_t>(std::min<int64_t>(next, kTopEntryId));
}

int32_t ZQMMRangeList::TakeNextEntryId() {
  int32_t id = m_iNextEntryID;
  // A counter at the top is ambiguous: the top id may still be free or already be held, so the
  // entries are asked.
  if (id < 0 || (id == kTopEntryId && FindEntryById(id) >= 0)) {
    // Past the top: the lowest id that no entry holds.
    std::vector<int32_t> held;
    held.reserve(m_vEntries.Own().size());
    for (const auto& e : m_vEntries.Own())
      if (e && e->m_iEntryID >= 0) held.push_back(e->m_iEntryID);
    std::sort(held.begin(), held.end());
    id = 0;
    // The ids must be sorted for this walk: 0, 1, 3 stops at 3 and gives 2. A repeated id is below
    // the candidate by then and is passed over.
    for (int32_t h : held) {
      if (h > id) break;
      if (h == id) ++id;
    }
    // Stays at the top, so that the next call searches for a gap again once the top id is held.
    m_iNextEntryID = kTopEntryId;
    return id;
  }
  // Pinned at the top rather than increased, since one more would overflow.
  m_iNextEntryID = id < kTopEntryId ? id + 1 : kTopEntryId;
  return id;
}

// The order of the entries doesn't matter, but their number does. Limits, cover settings and the
// cut count are not compared, so lists that differ only there are equal.
bool ZQMMRangeList::IsEqual(const ZQMMRangeList& other) const {
  if (m_vEntries.Own().size() != other.m_vEntries.Own().size()) return false;
  if (m_szChapters != other.m_szChapters || m_bSubsetFinishing != other.m_bSubsetFinishing ||
      m_bPadCover != other.m_bPadCover)
    return false;
  if (!ZQMMSetting::AreSettingsEqual(m_vTabSetSettings, other.m_vTabSetSettings)) return false;
  // Each entry takes the first equal entry of the other list that no entry
  // took yet; only entries that hash alike can be equal.
  std::unordered_map<size_t, std::vector<size_t>> candidates;
  candidates.reserve(other.m_vEntries.Own().size());
  // Relies on entries that IsEqual accepts having the same EqualityHash; a field compared there
  // but hashed differently would hide a match.
  for (size_t j = 0; j < other.m_vEntries.Own().size(); ++j)
    if (other.m_vEntries.Own()[j]) candidates[other.m_vEntries.Own()[j]->EqualityHash()].push_back(j);
  std::vector<bool> taken(other.m_vEntries.Own().size(), false);
  for (const auto& e : m_vEntries.Own()) {
    if (!e) return false;
    auto it = candidates.find(e->EqualityHash());
    if (it == candidates.end()) return false;
    bool matched = false;
    for (size_t j : it->second) {
      // taken makes repeats count: two equal entries here need two equal entries in the other
      // list.
      if (taken[j] || !e->IsEqual(other.m_vEntries.Own()[j].get())) continue;
      taken[j] = matched = true;
      break;
    }
    if (!matched) return false;
  }
  return true;
}

// A document entry with no more than one setting doesn't count as use, so a newly cleared list is
// not in use. A second setting, or an entry of another kind, makes it so.
bool ZQMMRangeList::IsInUse() const {
  if (!m_szChapters.empty()) return true;
  for (const auto& e : m_vEntries.Own())
    if (e && (e->m_iKind != MMDocument || e->m_vSettings.size() > 1)) return true;
  return false;
}

bool ZQMMRangeList::HasSubsetFinishingRange() const {
  for (const auto& e : m_vEntries.Own())
    if (e && e->m_iKind == MMDocument && (!e->m_szPaperRange.empty() || !e->m_szPageRange.empty())) return true;
  return false;
}

bool ZQMMRangeList::ContainsEqualEntry(const ZQMMSetting& entry) const {
  for (const auto& e : m_vEntries.Own())
    if (e && entry.IsEqual(e.get())) return true;
  return false;
}

// ---- Entry access ----

bool ZQMMRangeList::IsValidIndex(int32_t index) const {
  // An empty slot counts as invalid too, so a valid index always leads to an entry that can be
  // dereferenced.
  return index >= 0 && static_cast<size_t>(index) < m_vEntries.Own().size() && m_vEntries.Own()[static_cast<size_t>(index)];
}

ZQMMSetting* ZQMMRangeList::EntryAt(int32_t index) const {
  return IsValidIndex(index) ? m_vEntries.Own()[static_cast<size_t>(index)].get() : nullptr;
}

ZQMMSetting* ZQMMRangeList::GetEntry(int32_t index) const {
  // The caller can change the entry through the pointer without the list knowing. The mark makes
  // VerifyCompetitors compare all texts from then on; methods in here use EntryAt to avoid that
  // cost.
  m_vEntries.MarkReached();
  return EntryAt(index);
}

int32_t ZQMMRangeList::GetEntryKind(int32_t index) const {
  const ZQMMSetting* e = EntryAt(index);
  return e ? e->m_iKind : 0;
}

// Hands out copies and therefore doesn't mark the list as reached. When the index is bad, the
// output arguments keep their values.
int32_t ZQMMRangeList::ReadEntry(int32_t index, int32_t& kind, std::vector<StringPair>& settings, String& mainText,
                                 String& pageText, bool& insertBefore, int32_t& insertCount,
                                 bool& outOfRange) const {
  const ZQMMSetting* e = EntryAt(index);
  if (!e) return kMMFailed;
  kind = e->m_iKind;
  settings = e->m_vSettings;
  mainText = e->m_szPaperRange;
  pageText = e->m_szPageRange;
  insertBefore = e->m_bInsertBefore;
  insertCount = e->GetInsertCount();
  outOfRange = e->m_bOutOfRange;
  return 0;
}

int32_t ZQMMRangeList::CountEntriesOfKind(int32_t kind) const {
  int32_t n = 0;
  for (const auto& e : m_vEntries.Own())
    if (e && e->m_iKind == kind) ++n;
  return n;
}

int32_t ZQMMRangeList::FindFirstOfKind(int32_t kind) const {
  for (size_t i = 0; i < m_vEntries.Own().size(); ++i)
    if (m_vEntries.Own()[i] && m_vEntries.Own()[i]->m_iKind == kind) return static_cast<int32_t>(i);
  return -1;
}

const String& ZQMMRangeList::GetActiveRangeText(const ZQMMSetting& entry) const {
  return m_bPageRangeMode ? entry.m_szPageRange : entry.m_szPaperRange;
}

void ZQMMRangeList::SetActiveRangeText(ZQMMSetting& entry, const String& text) const {
  // The index may hold the text that is about to change, so it is dropped with every write.
  m_Competitors.valid = false;
  (m_bPageRangeMode ? entry.m_szPageRange : entry.m_szPaperRange) = text;
}

void ZQMMRangeList::MakeRange(ZQMMRange& range) const {
  range.m_uLastNumber = static_cast<uint32_t>(m_bPageRangeMode ? m_iPageLimit : m_iSheetLimit);
}

// Gives the first entry in list order whose active text names the number, both ends included:
// "1-3,7" holds 7 but not 5. The parser's code is ignored, so pairs read before a bad item still
// count.
int32_t ZQMMRangeList::FindEntryForNumber(uint32_t number, int32_t kind) const {
  ZQMMRange range;
  for (size_t i = 0; i < m_vEntries.Own().size(); ++i) {
    const ZQMMSetting* e = m_vEntries.Own()[i].get();
    if (!e || e->m_iKind != kind) continue;
    std::vector<ZQRangePair> pairs;
    range.ParseRangeText(GetActiveRangeText(*e), pairs, false);
    for (const ZQRangePair& p : pairs)
      if (p.first <= number && number <= p.second) return static_cast<int32_t>(i);
  }
  return -1;
}

std::vector<StringPair> ZQMMRangeList::DocumentSettings(int32_t index) const {
  // With a finishing bound, the entry at index 0 also gets the job's finishing pairs that it
  // lacks, so the result can hold more than the entry's own settings.
  if (const ZQMMFinishing* finishing = Finishing()) return finishing->GetFinishSettings(m_vEntries.Own(), index);
  const ZQMMSetting* e = EntryAt(index);
  return e ? e->m_vSettings : std::vector<StringPair>();
}

int32_t ZQMMRangeList::FindEntryBySettings(int32_t kind, const std::vector<StringPair>& settings) const {
  if (kind == MMTabRange) return -1;
  // Entries with another number of settings are passed over at once.
  const size_t wanted = kind == MMDocument ? 0 : ZQMMSetting::CountComparedSettings(settings);
  for (size_t i = 0; i < m_vEntries.Own().size(); ++i) {
    const ZQMMSetting* e = m_vEntries.Own()[i].get();
    if (!e || e->m_iKind != kind || e->m_bFixedRange) continue;
    if (kind != MMDocument && ZQMMSetting::CountComparedSettings(e->m_vSettings) != wanted) continue;
    if (ZQMMSetting::AreSettingsEqual(e->m_vSettings, settings)) return static_cast<int32_t>(i);
    if (kind == MMDocument &&
        ZQMMSetting::AreSettingsEqual(DocumentSettings(static_cast<int32_t>(i)), settings))
      return static_cast<int32_t>(i);
  }
  return -1;
}

bool ZQMMRangeList::GetEntrySettingsById(int32_t id, std::vector<StringPair>& out) const {
  const int32_t index = FindEntryById(id);
  const ZQMMSetting* e = EntryAt(index);
  if (!e) return false;
  // The order of the result is the entry's settings, then the tab set for a tab insert while the
  // list's tab kind is MMTabInsert, and "MediaId" last.
  out = e->m_iKind == MMDocument ? DocumentSettings(index) : e->m_vSettings;
  if (e->m_iKind == MMTabInsert && m_iTabKind == MMTabInsert) {
    const std::vector<StringPair> tabs = GetTabSetPairs();
    out.insert(out.end(), tabs.begin(), tabs.end());
  }
  out.push_back(StringPair(L"MediaId", IntToString(e->m_iEntryID)));
  return true;
}

ZQMMSetting* ZQMMRangeList::FindDefaultEntry(int32_t kind) const {
  // Must come before the loop: once the owner is gone the stored pointers may no longer be
  // dereferenced.
  if (OwnerGone()) return nullptr;
  for (ZQMMSetting* d : m_vDefaultEntries)
    if (d && d->m_iKind == kind) return d;
  return nullptr;
}

int32_t ZQMMRangeList::GetDefaultSettings(int32_t kind, std::vector<StringPair>& out) const {
  if (kind == MMAnyTab) {
    // Tab set settings win over the tab range defaults, which only fill in missing keys: A=1
    // joined with A=2, B=3 gives A=1, B=3. If there is no tab range default, range stays empty and
    // the tab set is used alone.
    std::vector<StringPair> combined = m_vTabSetSettings, range;
    GetDefaultSettings(MMTabRange, range);
    for (const StringPair& p : range) {
      bool has = false;
      for (const StringPair& q : combined) has = has || q.key == p.key;
      if (!has) combined.push_back(p);
    }
    SetPairValue(combined, StringPair(L"*ZQDuplex", L"False"));
    combined.insert(combined.begin(), StringPair(L"*TotalCuts", IntToString(m_iTabCuts)));
    out = combined;
    return 0;
  }
  const ZQMMSetting* d = FindDefaultEntry(kind);
  if (!d) return kMMFailed;
  out = d->m_vSettings;
  if (kind == MMTabRange && m_iTabKind == MMTabRange && m_bEngineTabShift)
    SetPairValue(out, StringPair(L"*ZQEngTabShift", L"True"));
  return 0;
}

int32_t ZQMMRangeList::SetDefaultEntrySettings(int32_t kind, const std::vector<StringPair>& settings) {
  ZQMMSetting* d = FindDefaultEntry(kind);
  if (!d) return kMMFailed;
  // Writes into the shared default entry itself. The cover and tab set copies in this list follow
  // only at the next ApplyDefaults.
  d->m_vSettings = settings;
  return 0;
}

// ---- Entry changes ----

int32_t ZQMMRangeList::AddEntry(int32_t kind, const std::vector<StringPair>& settings, const String& rangeText,
                                bool insertBefore, int32_t insertCount) {
  // Cleared first, so that a set flag further down can only come from a walk made by this call's
  // own check.
  m_bPadNoted = false;
  const bool mode = m_bPageRangeMode;
  // The main text is checked against the sheet limit and a "PageRange" setting against the page
  // limit, so the mode is switched for each. Every way out restores the caller's mode.
  m_bPageRangeMode = false;
  if (!rangeText.empty() && !CheckEntryRangeText(kind, m_iLastCheckCode, rangeText, String())) {
    m_bPageRangeMode = mode;
    return kMMFailed;
  }
  std::vector<StringPair> s = settings;
  String pageText = rangeText, mainText = rangeText;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i].key != L"PageRange") continue;
    pageText = s[i].value;
    if (rangeText.empty()) mainText = pageText;
    m_bPageRangeMode = true;
    pageText.Replace(L"^", L"");
    // An overlap is tolerated for the page text, while any other failure code refuses the entry.
    // The list is still unchanged at this point.
    if (!CheckEntryRangeText(kind, m_iLastCheckCode, pageText, String()) && m_iLastCheckCode != kRangeOverlap) {
      m_bPageRangeMode = mode;
      return kMMFailed;
    }
    s.erase(s.begin() + static_cast<std::ptrdiff_t>(i));
    break;
  }
  m_bPageRangeMode = mode;
  std::unique_ptr<ZQMMSetting> entry(new ZQMMSetting(kind, s, mainText, insertBefore, insertCount));
  entry->m_szPageRange = pageText;
  const bool cover = kind == MMFrontCover || kind == MMBackCover;
  // When the check has just walked the entries, m_bPadSeen already tells whether a pad back cover
  // exists and GetInsertIndex needn't scan. With five entries, the last being that cover, the new
  // one goes to index 4 and the cover stays last.
  const int32_t at = !cover && m_bPadNoted ? static_cast<int32_t>(m_vEntries.Own().size()) - (m_bPadSeen ? 1 : 0)
                                           : GetInsertIndex(kind, m_vEntries.Own());
  m_bPadNoted = false;
  // Taken only after the checks have passed, so a refused entry uses up no id.
  entry->m_iEntryID = TakeNextEntryId();
  m_vEntries.Own().insert(m_vEntries.Own().begin() + at, std::move(entry));
  const ZQMMSetting& added = *m_vEntries.Own()[static_cast<size_t>(at)];
  // An added page range can extend the index; a competing tab insert makes it stale. Other kinds
  // contribute no text to it.
  if (kind == MMPageRange)
    NoteAddedRange(at);
  else if (IsCompetingTab(added))
    m_Competitors.valid = false;
  const bool pad = IsPadBackCoverEntry(&added);
  // m_bPadAdded answers GetInsertIndex during a rebuild, and m_bPadSeen has to stay right for as
  // long as the index is used without a walk.
  m_bPadAdded = m_bPadAdded || pad;
  m_bPadSeen = m_bPadSeen || pad;
  return 0;
}

// An empty rangeText means that only the settings change; the insert arguments and clearPageRange
// are then ignored.
int32_t ZQMMRangeList::UpdateEntry(int32_t index, const std::vector<StringPair>& settings, const String& rangeText,
                                   bool insertBefore, int32_t insertCount, bool clearPageRange) {
  ZQMMSetting* e = EntryAt(index);
  if (!e) return kMMFailed;
  const String cuts = FindPairValue(settings, L"*TotalCuts");
  if (!cuts.empty()) {
    const int32_t n = ReadLeadingInt(cuts);
    // A count outside the bound is ignored: 20 is taken only when the settings also name a
    // "*Type", since the bound is 15 without one.
    const int32_t bound = FindPairValue(settings, L"*Type").empty() ? 15 : 50;
    if (n >= 1 && n <= bound) m_iTabCuts = n;
  }
  // Its text or "*Type" may change (after the check, which reads the index);
  // new settings alone keep the competing texts and the pad back cover as
  // they were unless they change "*Type" or "*Padding".
  if (rangeText.empty()) {
    // Compared before the settings are overwritten, while the old values can still be read.
    for (const wchar_t* key : {L"*Type", L"*Padding"})
      if (FindPairValue(e->m_vSettings, key) != FindPairValue(settings, key)) m_Competitors.valid = false;
    e->m_vSettings = settings;
    return 0;
  }
  // The entry's present main text goes along so that the entry doesn't compete with itself. Its
  // settings and texts are written only after the check, so a refusal leaves them untouched.
  if (!CheckEntryRangeText(e->m_iKind, m_iLastCheckCode, rangeText, e->m_szPaperRange)) return kMMFailed;
  m_Competitors.valid = false;
  e->m_vSettings = settings;
  e->m_szPaperRange = rangeText;
  e->m_bInsertBefore = insertBefore;
  e->m_iInsertCount = insertCount;
  if (clearPageRange) e->m_szPageRange.clear();
  return 0;
}

bool ZQMMRangeList::SetEntrySetting(int32_t id, const StringPair& pair) {
  return SetEntrySettingAt(FindEntryById(id), pair);
}

bool ZQMMRangeList::SetEntrySettingAt(int32_t index, const StringPair& pair) {
  ZQMMSetting* e = EntryAt(index);
  if (!e) return false;
  // "*Type" decides whether a tab insert competes and "*Padding" whether the entry is the pad back
  // cover; both are remembered with the index.
  if (pair.key == L"*Type" || pair.key == L"*Padding") m_Competitors.valid = false;
  if (!SetPairValue(e->m_vSettings, pair)) e->m_vSettings.push_back(pair);
  return true;
}

bool ZQMMRangeList::TakeEntryContent(int32_t index, const ZQMMSetting& from) {
  ZQMMSetting* e = EntryAt(index);
  if (!e || e->m_iKind != from.m_iKind) return false;
  m_Competitors.valid = false;
  // Saved because the assignment replaces the whole entry, id included, and callers find entries
  // by id.
  const int32_t id = e->m_iEntryID;
  *e = from;
  e->m_iEntryID = id;
  return true;
}

// An existing cover keeps its id, place and range and only gets the current cover settings. A new
// one is put at page 1 or, for the back, at "-1", the end of the document.
void ZQMMRangeList::SetCover(int32_t kind, bool on) {
  const int32_t index = FindFirstOfKind(kind);
  if (!on) {
    if (index >= 0) RemoveEntryAt(index);
    return;
  }
  const std::vector<StringPair>& s = kind == MMFrontCover ? m_vFrontCoverSettings : m_vBackCoverSettings;
  if (ZQMMSetting* e = EntryAt(index)) {
    m_Competitors.valid = false;
    e->m_vSettings = s;
    return;
  }
  AddEntry(kind, s, kind == MMFrontCover ? L"1" : L"-1", true, 1);
}

void ZQMMRangeList::RemoveEntryAt(int32_t index) {
  // Tests the bounds only, not IsValidIndex, so an empty slot can be removed as well.
  if (index < 0 || static_cast<size_t>(index) >= m_vEntries.Own().size()) return;
  const ZQMMSetting* e = m_vEntries.Own()[static_cast<size_t>(index)].get();
  const bool cover = e && (e->m_iKind == MMFrontCover || e->m_iKind == MMBackCover);
  m_Competitors.valid = false;
  m_vEntries.Own().erase(m_vEntries.Own().begin() + index);
  if (cover && m_bCoversPaired) {
    // Counted after the removal. With one front and one back cover, removing the front leaves 0
    // and 1 and ends the pairing; equal counts or no covers keep the flag.
    const int32_t fronts = CountEntriesOfKind(MMFrontCover), backs = CountEntriesOfKind(MMBackCover);
    if (fronts + backs > 0 && fronts != backs) m_bCoversPaired = false;
  }
}

void ZQMMRangeList::RemoveEntriesById(const std::vector<int32_t>& ids) {
  // All ids are turned into indexes before anything is removed, because each removal shifts the
  // entries behind it.
  const std::unordered_map<int32_t, int32_t> at = IndexById();
  std::vector<int32_t> indexes;
  for (int32_t id : ids) {
    const int32_t index = FindEntryById(id, at);
    if (index >= 0) indexes.push_back(index);
  }
  std::sort(indexes.begin(), indexes.end());
  // An id given twice would otherwise remove a second, unrelated entry that had moved into the
  // same index.
  indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
  // Goes from the highest index down, so that the ones still waiting stay right: with 2 and 4,
  // entry 4 goes first.
  for (size_t i = indexes.size(); i-- > 0;) RemoveEntryAt(indexes[i]);
}

// Unlike Clear, this puts no new document entry back, so the list can end up empty.
void ZQMMRangeList::RemoveDocumentEntries() {
  m_Competitors.valid = false;
  m_vEntries.Own().erase(std::remove_if(m_vEntries.Own().begin(), m_vEntries.Own().end(),
                                  [](const std::unique_ptr<ZQMMSetting>& e) { return e && e->m_iKind == MMDocument; }),
                   m_vEntries.Own().end());
}

// ---- Range checks ----

bool ZQMMRangeList::IsCompetingTab(const ZQMMSetting& e) {
  return e.m_iKind == MMTabInsert && e.HasSettingValue(L"*Type", L"TabInsert");
}

// The texts stand back to back in chars, and ends[k] is where text k stops. "1-3" and "5" are kept
// as "1-35" with ends 3 and 4, so text 1 starts at 3 and is one character long. k must be below
// Count().
bool ZQMMRangeList::CompetitorIndex::Holds(size_t k, const String& text) const {
  const size_t from = k ? ends[k - 1] : 0;
  return ZQMMSetting::SameChars(text, chars.data() + from, ends[k] - from);
}

void ZQMMRangeList::CompetitorIndex::Append(const String& text) {
  chars.append(text.wc_str(), text.length());
  ends.push_back(chars.size());
}

String ZQMMRangeList::CompetitorIndex::Text(size_t k) const {
  const size_t from = k ? ends[k - 1] : 0;
  return String(chars.data() + from, ends[k] - from);
}

// True when the index still describes the entries; on false the caller has to run ReadCompetitors.
// sharesText reports whether a competing text equals the given one. On the way it may note the pad
// back cover for AddEntry.
bool ZQMMRangeList::VerifyCompetitors(const String& text, bool& sharesText) const {
  const CompetitorIndex& c = m_Competitors;
  sharesText = false;
  // During a rebuild a valid index is accepted unseen. m_bPadNoted stays unset here, so AddEntry
  // asks GetInsertIndex, which then goes by m_bPadAdded.
  if (m_bRebuilding && c.valid && text.empty()) return true;
  if (c.valid && !m_vEntries.WereReached()) {
    // Only the list's own operations changed the entries since the last
    // walk, and they kept the index and m_bPadSeen or dropped the index.
    for (size_t k = 0; k < c.Count() && !sharesText && !text.empty(); ++k) sharesText = c.Holds(k, text);
    m_bPadNoted = true;
    return true;
  }
  bool same = c.valid, pad = false;
  size_t k = 0;
  // Compares text by text with the index at the same position, so a changed order counts as a
  // difference too.
  auto visit = [&](const String& t) {
    if (!sharesText && !text.empty() && ZQMMSetting::SameChars(t, text)) sharesText = true;
    if (same) same = k < c.Count() && c.Holds(k, t);
    ++k;
  };
  bool tabs = false;
  for (const auto& e : m_vEntries.Own()) {
    if (!e) continue;
    if (e->m_iKind == MMPageRange) visit(e->m_szPaperRange);
    tabs = tabs || IsCompetingTab(*e);
    pad = pad || IsPadBackCoverEntry(e.get());
  }
  m_bPadNoted = true;
  m_bPadSeen = pad;
  // The border between page ranges and tab inserts has to match as well: "1-3" and "5" give the
  // same sequence whether "5" belongs to a range or a tab insert.
  same = same && k == c.ranges;
  if (tabs)
    for (const auto& e : m_vEntries.Own())
      if (e && IsCompetingTab(*e)) visit(e->m_szPaperRange);
  return same && k == c.Count();
}

// Reads page ranges first and tab inserts second. VerifyCompetitors walks in the same order, and
// the two have to stay in step or the index would never match.
void ZQMMRangeList::ReadCompetitors() const {
  CompetitorIndex& c = m_Competitors;
  c.chars.clear();
  c.ends.clear();
  c.sorted.clear();
  ZQMMRange range;
  for (const auto& e : m_vEntries.Own()) {
    if (!e || e->m_iKind != MMPageRange) continue;
    c.Append(e->m_szPaperRange);
    range.ParseRangeText(e->m_szPaperRange, c.sorted, false);
  }
  c.ranges = c.Count();
  for (const auto& e : m_vEntries.Own()) {
    if (!e || !IsCompetingTab(*e)) continue;
    c.Append(e->m_szPaperRange);
    // A tab insert at "-1" gives a text but no pair, because the parser refuses the wrapped
    // number; it can't overlap anything.
    range.ParseRangeText(e->m_szPaperRange, c.sorted, false);
  }
  std::sort(c.sorted.begin(), c.sorted.end());
  c.disjoint = true;
  c.reach = 0;
  for (size_t i = 0; i < c.sorted.size(); ++i) {
    // In sorted order, comparing neighbours is enough to find an overlap: 5-9 followed by 9-12
    // shares page 9. reach is still carried on to the end after that.
    if (c.disjoint && i > 0 && c.sorted[i].first <= c.sorted[i - 1].second) c.disjoint = false;
    c.reach = std::max(c.reach, c.sorted[i].second);
  }
  c.valid = true;
}

// Extends the index by one new page range instead of reading every text again. The entry must
// already be in the list at the given index.
void ZQMMRangeList::NoteAddedRange(int32_t at) {
  CompetitorIndex& c = m_Competitors;
  if (!c.valid) return;
  // Only an entry behind every other page range, with no tab insert among
  // the competitors, keeps the order of the texts.
  if (c.ranges != c.Count()) {
    c.valid = false;
    return;
  }
  for (size_t i = static_cast<size_t>(at) + 1; i < m_vEntries.Own().size(); ++i) {
    if (m_vEntries.Own()[i] && m_vEntries.Own()[i]->m_iKind == MMPageRange) {
      c.valid = false;
      return;
    }
  }
  const String& text = m_vEntries.Own()[static_cast<size_t>(at)]->m_szPaperRange;
  c.Append(text);
  ++c.ranges;
  std::vector<ZQRangePair> pairs;
  ZQMMRange().ParseRangeText(text, pairs, false);
  for (const ZQRangePair& p : pairs) {
    auto pos = std::upper_bound(c.sorted.begin(), c.sorted.end(), p);
    // While the pairs are disjoint, only the two neighbours can touch the new one. Adding 5-8 to
    // 1-3 and 8-9 meets 8-9 at page 8. Once disjoint is false it stays so until the next full
    // read.
    if ((pos != c.sorted.begin() && std::prev(pos)->second >= p.first) ||
        (pos != c.sorted.end() && pos->first <= p.second))
      c.disjoint = false;
    c.sorted.insert(pos, p);
    c.reach = std::max(c.reach, p.second);
  }
}

bool ZQMMRangeList::CheckRangeText(const String& text, int32_t& code, const String& currentText) const {
  // The competing texts: the main texts of every page range, then of every
  // tab insert of "*Type" "TabInsert".
  ZQMMRange range;
  MakeRange(range);
  bool sharesText = false;
  if (!VerifyCompetitors(currentText, sharesText)) ReadCompetitors();
  const CompetitorIndex& c = m_Competitors;
  // The full validation is needed in two cases: the entry's own old text must be left out of the
  // comparison, or the competitors already overlap and the binary search below would not hold.
  if (sharesText || !c.disjoint) {
    std::vector<String> texts;
    texts.reserve(c.Count());
    for (size_t k = 0; k < c.Count(); ++k) texts.push_back(c.Text(k));
    code = range.ValidateRangeText(text, texts, currentText);
    return code == 0;
  }
  // The competitors share no page: only the text's own pairs can overlap.
  std::vector<ZQRangePair> own;
  code = range.ParseOrdered(text, own);
  if (code != 0) return false;
  const size_t none = static_cast<size_t>(-1);
  size_t beyond = none;
  for (size_t i = 0; i < own.size() && beyond == none; ++i)
    if (own[i].second > range.m_uLastNumber) beyond = i;
  size_t overlap = ZQMMRange::FirstOverlap(own);
  // Only pairs before the text's own first overlap are tried, since the lowest index decides the
  // code.
  for (size_t i = 0; i < own.size() && i < overlap; ++i) {
    // Finds the first competitor that ends at or after the pair's first page. For 5-8 against 1-3
    // and 8-9 that is 8-9, which starts within the pair, so they overlap.
    auto it = std::lower_bound(c.sorted.begin(), c.sorted.end(), own[i].first,
                               [](const ZQRangePair& b, uint32_t first) { return b.second < first; });
    if (it != c.sorted.end() && it->first <= own[i].second) overlap = i;
  }
  if (beyond != none || overlap != none)
    code = beyond <= overlap ? kRangeBeyondLimit : kRangeOverlap;
  else
    code = c.reach > range.m_uLastNumber ? kRangeBeyondLimit : kRangeValid;
  return code == 0;
}

bool ZQMMRangeList::CheckDocumentRangeText(const String& text, int32_t& code, const String& currentText) const {
  std::vector<String> others;
  // Only the main texts of document entries compete here; page ranges and inserts may name the
  // same pages.
  for (const auto& e : m_vEntries.Own())
    if (e && e->m_iKind == MMDocument) others.push_back(e->m_szPaperRange);
  ZQMMRange range;
  MakeRange(range);
  code = range.ValidateRangeText(text, others, currentText);
  return code == 0;
}

bool ZQMMRangeList::CheckEntryRangeText(int32_t kind, int32_t& code, const String& text,
                                        const String& previousText) const {
  // Has to be reset first, because an insert list of "-1" is valid without the code being written.
  // Kinds other than inserts and page ranges accept any text and leave it at 0.
  code = 0;
  if (kind == MMBlankInsert || kind == MMTabInsert) {
    ZQMMRange range;
    MakeRange(range);
    int c = code;
    const bool ok = range.IsValidInsertPageList(text, c);
    code = c;
    return ok;
  }
  if (kind == MMPageRange) return CheckRangeText(text, code, previousText);
  return true;
}

// ---- Placement and helpers ----

int32_t ZQMMRangeList::GetInsertIndex(int32_t kind, const ZQMMEntryList& entries) const {
  // A second cover of a kind goes in front of the first one. Without an existing cover of that
  // kind, it is placed like any other entry.
  if (kind == MMFrontCover || kind == MMBackCover) {
    for (size_t i = 0; i < entries.size(); ++i)
      if (entries[i] && entries[i]->m_iKind == kind) return static_cast<int32_t>(i);
  }
  // During a rebuild of the own list the flag replaces the scan, which would otherwise run over
  // all entries for each one added.
  bool pad = m_bRebuilding && &entries == &m_vEntries.Own() && m_bPadAdded;
  if (!m_bRebuilding || &entries != &m_vEntries.Own())
    for (size_t i = entries.size(); i-- > 0 && !pad;) pad = IsPadBackCoverEntry(entries[i].get());
  const int32_t count = static_cast<int32_t>(entries.size());
  // Counts on the pad back cover being the last entry: of four entries with that cover at index 3,
  // the new one goes to 3 and moves it to 4.
  return pad ? count - 1 : count;
}

int32_t ZQMMRangeList::FindPadBackCover() const {
  for (size_t i = m_vEntries.Own().size(); i-- > 0;)
    if (IsPadBackCoverEntry(m_vEntries.Own()[i].get())) return static_cast<int32_t>(i);
  return -1;
}

// Empty slots are left out, so target may come out shorter than source. The clones are built aside
// and swapped in, so a failure leaves target as it was. The id counter and the index are left to
// the caller.
void ZQMMRangeList::CopyEntries(ZQMMEntryList& target, const ZQMMEntryList& source) {
  ZQMMEntryList copies;
  copies.reserve(source.size());
  for (const auto& e : source)
    if (e) copies.emplace_back(new ZQMMSetting(*e));
  target.swap(copies);
}

std::vector<StringPair> ZQMMRangeList::GetTabSetPairs() const {
  std::vector<StringPair> out;
  out.push_back(StringPair(L"*ZQMMInsType", L"Tab"));
  // The cut count comes from m_iTabCuts, which UpdateEntry may have changed, and stands ahead of
  // the tab set's own settings.
  out.push_back(StringPair(L"*TotalCuts", IntToString(m_iTabCuts)));
  out.insert(out.end(), m_vTabSetSettings.begin(), m_vTabSetSettings.end());
  return out;
}
