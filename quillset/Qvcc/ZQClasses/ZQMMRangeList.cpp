#include "quillset/Qvcc/ZQClasses/ZQMMRangeList.h"

#include <algorithm>

#include "quillset/Qvcc/ZQClasses/ZQMMFinishing.h"
#include "quillset/Qvcc/ZQClasses/ZQMMRange.h"
#include "quillset/Qvcc/ZQClasses/ZQTextHelpers.h"

ZQMMRangeList::ZQMMRangeList() { AddEntry(MMDocument, std::vector<StringPair>(), String(), false, 0); }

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
      m_iNextEntryID(other.m_iNextEntryID),
      m_iTabKind(other.m_iTabKind),
      m_bPadCover(other.m_bPadCover),
      m_bEngineTabShift(other.m_bEngineTabShift) {
  CopyEntries(m_vEntries, other.m_vEntries);
}

ZQMMRangeList& ZQMMRangeList::operator=(const ZQMMRangeList& other) {
  if (this != &other) {
    ZQMMRangeList copy(other);
    *this = std::move(copy);
  }
  return *this;
}

// ---- Lifecycle ----

void ZQMMRangeList::BindOwner(const std::vector<ZQMMSetting*>& defaults, ZQMMFinishing* finishing) {
  m_vDefaultEntries = defaults;
  m_pFinishing = finishing;
  ApplyDefaults();
}

void ZQMMRangeList::ApplyDefaults() {
  m_iTabCuts = 5;
  if (ZQMMSetting* front = FindDefaultEntry(MMFrontCover)) m_vFrontCoverSettings = front->m_vSettings;
  if (ZQMMSetting* back = FindDefaultEntry(MMBackCover)) m_vBackCoverSettings = back->m_vSettings;
  std::vector<StringPair> tabs;
  if (GetDefaultSettings(MMTabMedia, tabs) == 0) m_vTabSetSettings = tabs;
}

void ZQMMRangeList::Clear(bool applyDefaults) {
  m_szChapters.clear();
  m_bSubsetFinishing = false;
  m_vEntries.clear();
  if (applyDefaults) ApplyDefaults();
  AddEntry(MMDocument, std::vector<StringPair>(), String(), false, 0);
}

void ZQMMRangeList::Reset() {
  m_iNextEntryID = 0;
  Clear(true);
  m_bCoversPaired = m_bSameTabTextAttributes = m_bPageRangeMode = m_bPadCover = false;
  m_iLastCheckCode = 0;
  m_iTabCuts = 5;
  m_iSheetLimit = m_iPageLimit = -1;
  m_iTabKind = MMTabInsert;
}

void ZQMMRangeList::ReleaseEntries() {
  m_vDefaultEntries.clear();
  Clear(false);
}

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
  CopyEntries(m_vEntries, other.m_vEntries);
  UpdateNextEntryId();
}

void ZQMMRangeList::Assign(const ZQMMRangeList& other) {
  m_bCoversPaired = other.m_bCoversPaired;
  m_bSameTabTextAttributes = other.m_bSameTabTextAttributes;
  CopyFrom(other);
}

void ZQMMRangeList::UpdateNextEntryId() {
  int32_t next = 0;
  for (const auto& e : m_vEntries)
    if (e && e->m_iEntryID >= next) next = e->m_iEntryID + 1;
  m_iNextEntryID = next;
}

bool ZQMMRangeList::IsEqual(const ZQMMRangeList& other) const {
  if (m_vEntries.size() != other.m_vEntries.size()) return false;
  if (m_szChapters != other.m_szChapters || m_bSubsetFinishing != other.m_bSubsetFinishing ||
      m_bPadCover != other.m_bPadCover)
    return false;
  if (!ZQMMSetting::AreSettingsEqual(m_vTabSetSettings, other.m_vTabSetSettings)) return false;
  // Each entry takes an equal entry of the other list that no entry took yet.
  std::vector<bool> taken(other.m_vEntries.size(), false);
  for (const auto& e : m_vEntries) {
    bool matched = false;
    for (size_t j = 0; j < other.m_vEntries.size() && !matched; ++j) {
      if (taken[j] || !e || !e->IsEqual(other.m_vEntries[j].get())) continue;
      taken[j] = matched = true;
    }
    if (!matched) return false;
  }
  return true;
}

bool ZQMMRangeList::IsInUse() const {
  if (!m_szChapters.empty()) return true;
  for (const auto& e : m_vEntries)
    if (e && (e->m_iKind != MMDocument || e->m_vSettings.size() > 1)) return true;
  return false;
}

bool ZQMMRangeList::HasSubsetFinishingRange() const {
  for (const auto& e : m_vEntries)
    if (e && e->m_iKind == MMDocument && (!e->m_szPaperRange.empty() || !e->m_szPageRange.empty())) return true;
  return false;
}

bool ZQMMRangeList::ContainsEqualEntry(const ZQMMSetting& entry) const {
  for (const auto& e : m_vEntries)
    if (e && entry.IsEqual(e.get())) return true;
  return false;
}

// ---- Entry access ----

bool ZQMMRangeList::IsValidIndex(int32_t index) const {
  return index >= 0 && static_cast<size_t>(index) < m_vEntries.size() && m_vEntries[static_cast<size_t>(index)];
}

ZQMMSetting* ZQMMRangeList::GetEntry(int32_t index) const {
  return IsValidIndex(index) ? m_vEntries[static_cast<size_t>(index)].get() : nullptr;
}

int32_t ZQMMRangeList::GetEntryKind(int32_t index) const {
  const ZQMMSetting* e = GetEntry(index);
  return e ? e->m_iKind : 0;
}

int32_t ZQMMRangeList::ReadEntry(int32_t index, int32_t& kind, std::vector<StringPair>& settings, String& mainText,
                                 String& pageText, bool& insertBefore, int32_t& insertCount,
                                 bool& outOfRange) const {
  const ZQMMSetting* e = GetEntry(index);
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
  for (const auto& e : m_vEntries)
    if (e && e->m_iKind == kind) ++n;
  return n;
}

int32_t ZQMMRangeList::FindFirstOfKind(int32_t kind) const {
  for (size_t i = 0; i < m_vEntries.size(); ++i)
    if (m_vEntries[i] && m_vEntries[i]->m_iKind == kind) return static_cast<int32_t>(i);
  return -1;
}

const String& ZQMMRangeList::GetActiveRangeText(const ZQMMSetting& entry) const {
  return m_bPageRangeMode ? entry.m_szPageRange : entry.m_szPaperRange;
}

void ZQMMRangeList::SetActiveRangeText(ZQMMSetting& entry, const String& text) const {
  (m_bPageRangeMode ? entry.m_szPageRange : entry.m_szPaperRange) = text;
}

void ZQMMRangeList::MakeRange(ZQMMRange& range) const {
  range.m_uLastNumber = static_cast<uint32_t>(m_bPageRangeMode ? m_iPageLimit : m_iSheetLimit);
}

int32_t ZQMMRangeList::FindEntryForNumber(uint32_t number, int32_t kind) const {
  ZQMMRange range;
  for (size_t i = 0; i < m_vEntries.size(); ++i) {
    const ZQMMSetting* e = m_vEntries[i].get();
    if (!e || e->m_iKind != kind) continue;
    std::vector<ZQRangePair> pairs;
    range.ParseRangeText(GetActiveRangeText(*e), pairs, false);
    for (const ZQRangePair& p : pairs)
      if (p.first <= number && number <= p.second) return static_cast<int32_t>(i);
  }
  return -1;
}

std::vector<StringPair> ZQMMRangeList::DocumentSettings(int32_t index) const {
  if (m_pFinishing) return m_pFinishing->GetFinishSettings(m_vEntries, index);
  const ZQMMSetting* e = GetEntry(index);
  return e ? e->m_vSettings : std::vector<StringPair>();
}

int32_t ZQMMRangeList::FindEntryBySettings(int32_t kind, const std::vector<StringPair>& settings) const {
  if (kind == MMTabRange) return -1;
  for (size_t i = 0; i < m_vEntries.size(); ++i) {
    const ZQMMSetting* e = m_vEntries[i].get();
    if (!e || e->m_iKind != kind) continue;
    if (ZQMMSetting::AreSettingsEqual(e->m_vSettings, settings)) return static_cast<int32_t>(i);
    if (kind == MMDocument &&
        ZQMMSetting::AreSettingsEqual(DocumentSettings(static_cast<int32_t>(i)), settings))
      return static_cast<int32_t>(i);
  }
  return -1;
}

bool ZQMMRangeList::GetEntrySettingsById(int32_t id, std::vector<StringPair>& out) const {
  const int32_t index =
      id == kMMFrontCoverId ? FindFrontCover() : id == kMMBackCoverId ? FindBackCover() : FindEntryById(id);
  const ZQMMSetting* e = GetEntry(index);
  if (!e) return false;
  out = e->m_iKind == MMDocument ? DocumentSettings(index) : e->m_vSettings;
  if (e->m_iKind == MMTabInsert && m_iTabKind == MMTabInsert) {
    const std::vector<StringPair> tabs = GetTabSetPairs();
    out.insert(out.end(), tabs.begin(), tabs.end());
  }
  out.push_back(StringPair(L"MediaId", IntToString(e->m_iEntryID)));
  return true;
}

ZQMMSetting* ZQMMRangeList::FindDefaultEntry(int32_t kind) const {
  for (ZQMMSetting* d : m_vDefaultEntries)
    if (d && d->m_iKind == kind) return d;
  return nullptr;
}

int32_t ZQMMRangeList::GetDefaultSettings(int32_t kind, std::vector<StringPair>& out) const {
  if (kind == MMAnyTab) {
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
  d->m_vSettings = settings;
  return 0;
}

// ---- Entry changes ----

int32_t ZQMMRangeList::AddEntry(int32_t kind, const std::vector<StringPair>& settings, const String& rangeText,
                                bool insertBefore, int32_t insertCount) {
  const bool mode = m_bPageRangeMode;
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
  const int32_t at = GetInsertIndex(kind, m_vEntries);
  entry->m_iEntryID = m_iNextEntryID++;
  m_vEntries.insert(m_vEntries.begin() + at, std::move(entry));
  return 0;
}

int32_t ZQMMRangeList::UpdateEntry(int32_t index, const std::vector<StringPair>& settings, const String& rangeText,
                                   bool insertBefore, int32_t insertCount, bool clearPageRange) {
  ZQMMSetting* e = GetEntry(index);
  if (!e) return kMMFailed;
  const String cuts = FindPairValue(settings, L"*TotalCuts");
  if (!cuts.empty()) {
    const int32_t n = ReadLeadingInt(cuts);
    const int32_t bound = FindPairValue(settings, L"*Type").empty() ? 15 : 50;
    if (n >= 1 && n <= bound) m_iTabCuts = n;
  }
  if (rangeText.empty()) {
    e->m_vSettings = settings;
    return 0;
  }
  if (!CheckEntryRangeText(e->m_iKind, m_iLastCheckCode, rangeText, e->m_szPaperRange)) return kMMFailed;
  e->m_vSettings = settings;
  e->m_szPaperRange = rangeText;
  e->m_bInsertBefore = insertBefore;
  e->m_iInsertCount = insertCount;
  if (clearPageRange) e->m_szPageRange.clear();
  return 0;
}

bool ZQMMRangeList::SetEntrySetting(int32_t id, const StringPair& pair) {
  ZQMMSetting* e = GetEntry(FindEntryById(id));
  if (!e) return false;
  if (!SetPairValue(e->m_vSettings, pair)) e->m_vSettings.push_back(pair);
  return true;
}

void ZQMMRangeList::SetCover(int32_t kind, bool on) {
  const int32_t index = FindFirstOfKind(kind);
  if (!on) {
    if (index >= 0) RemoveEntryAt(index);
    return;
  }
  const std::vector<StringPair>& s = kind == MMFrontCover ? m_vFrontCoverSettings : m_vBackCoverSettings;
  if (ZQMMSetting* e = GetEntry(index)) {
    e->m_vSettings = s;
    return;
  }
  AddEntry(kind, s, kind == MMFrontCover ? L"1" : L"-1", true, 1);
}

void ZQMMRangeList::RemoveEntryAt(int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= m_vEntries.size()) return;
  const ZQMMSetting* e = m_vEntries[static_cast<size_t>(index)].get();
  const bool cover = e && (e->m_iKind == MMFrontCover || e->m_iKind == MMBackCover);
  m_vEntries.erase(m_vEntries.begin() + index);
  if (cover && m_bCoversPaired) {
    const int32_t fronts = CountEntriesOfKind(MMFrontCover), backs = CountEntriesOfKind(MMBackCover);
    if (fronts + backs > 0 && fronts != backs) m_bCoversPaired = false;
  }
}

void ZQMMRangeList::RemoveEntriesById(const std::vector<int32_t>& ids) {
  std::vector<int32_t> indexes;
  for (int32_t id : ids) {
    const int32_t index =
        id == kMMFrontCoverId ? FindFrontCover() : id == kMMBackCoverId ? FindBackCover() : FindEntryById(id);
    if (index >= 0) indexes.push_back(index);
  }
  std::sort(indexes.begin(), indexes.end());
  indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
  for (size_t i = indexes.size(); i-- > 0;) RemoveEntryAt(indexes[i]);
}

void ZQMMRangeList::RemoveDocumentEntries() {
  m_vEntries.erase(std::remove_if(m_vEntries.begin(), m_vEntries.end(),
                                  [](const std::unique_ptr<ZQMMSetting>& e) { return e && e->m_iKind == MMDocument; }),
                   m_vEntries.end());
}

// ---- Range checks ----

bool ZQMMRangeList::CheckRangeText(const String& text, int32_t& code, const String& currentText) const {
  std::vector<String> others;
  for (const auto& e : m_vEntries)
    if (e && e->m_iKind == MMPageRange) others.push_back(e->m_szPaperRange);
  for (const auto& e : m_vEntries)
    if (e && e->m_iKind == MMTabInsert && e->GetSetting(L"*Type") == L"TabInsert") others.push_back(e->m_szPaperRange);
  ZQMMRange range;
  MakeRange(range);
  code = range.ValidateRangeText(text, others, currentText);
  return code == 0;
}

bool ZQMMRangeList::CheckDocumentRangeText(const String& text, int32_t& code, const String& currentText) const {
  std::vector<String> others;
  for (const auto& e : m_vEntries)
    if (e && e->m_iKind == MMDocument) others.push_back(e->m_szPaperRange);
  ZQMMRange range;
  MakeRange(range);
  code = range.ValidateRangeText(text, others, currentText);
  return code == 0;
}

bool ZQMMRangeList::CheckEntryRangeText(int32_t kind, int32_t& code, const String& text,
                                        const String& previousText) const {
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
  if (kind == MMFrontCover || kind == MMBackCover) {
    for (size_t i = 0; i < entries.size(); ++i)
      if (entries[i] && entries[i]->m_iKind == kind) return static_cast<int32_t>(i);
  }
  int32_t pad = -1;
  for (size_t i = entries.size(); i-- > 0;) {
    if (entries[i] && entries[i]->GetSetting(L"*Padding") == L"BackCover") {
      pad = static_cast<int32_t>(i);
      break;
    }
  }
  const int32_t count = static_cast<int32_t>(entries.size());
  return pad >= 0 ? count - 1 : count;
}

int32_t ZQMMRangeList::FindPadBackCover() const {
  for (size_t i = m_vEntries.size(); i-- > 0;)
    if (m_vEntries[i] && m_vEntries[i]->GetSetting(L"*Padding") == L"BackCover") return static_cast<int32_t>(i);
  return -1;
}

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
  out.push_back(StringPair(L"*TotalCuts", IntToString(m_iTabCuts)));
  out.insert(out.end(), m_vTabSetSettings.begin(), m_vTabSetSettings.end());
  return out;
}
