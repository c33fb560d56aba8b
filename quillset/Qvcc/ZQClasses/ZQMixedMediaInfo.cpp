/*
 * Keeps the mixed-media entries of a print job in step with the control model and answers
 * questions about them. Entry work goes to the ZQMixedMediaSettings object, which the constructor
 * creates and the destructor deletes; the control model is only borrowed and may be null, so it is
 * tested before use. A job argument picks a job's list, and kSharedList picks the shared one.
 * Editing an entry here does not write "*ZQMMInUse": the caller follows up with one of the update
 * methods, which derive the value from the list as it then stands.
 */
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"

#include "quillset/Qvcc/ZQClasses/ZQConstraint.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaSettings.h"
#include "quillset/Qvcc/ZQClasses/ZQMultiJobInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQOptionControl.h"
#include "quillset/Qvcc/ZQClasses/ZQSettingControl.h"

namespace {

const wchar_t kInUseKey[] = L"*ZQMMInUse";

// The first pair with the name decides, so a later duplicate is ignored: with ("A", "") followed
// by ("A", "x"), feature "A" is off. A name that is not in the list is off too.
bool FeatureOn(const std::vector<StringPair>& features, const wchar_t* name) {
  for (const StringPair& p : features)
    if (p.key == name) return !p.value.empty();
  return false;
}

}  // namespace

ZQMixedMediaInfo::ZQMixedMediaInfo(ZQControlInfo* owner, const std::vector<StringPair>& features)
    : m_pControlInfo(owner) {
  m_bEnableChapter = FeatureOn(features, L"ZQEnableChapter");
  m_bEnableSubsetFinishing = FeatureOn(features, L"ZQEnableSubsetFinishing");
  m_bFinishingReady = m_bEnableSubsetFinishing;
  m_bEnableCoverPages = FeatureOn(features, L"ZQEnableMixedMediaCoverPages");
  m_bEnableInsertion = FeatureOn(features, L"ZQEnableMixedMediaInsertion");
  m_bEnableTabs = FeatureOn(features, L"ZQEnableMixedMediaTabs");
  m_bEnforceConstraints = FeatureOn(features, L"ZQMixedMediaEnforceConstraints");
  ApplyJobKeyDefaults();
  // The settings object receives this while m_pSettings is still null, so a call it makes back
  // during its own construction meets the null checks in these methods. The feature flags are
  // already set by then.
  m_pSettings = new ZQMixedMediaSettings(this);
  // Jobs the model took on before the facade existed get their lists too.
  if (m_pControlInfo && m_pControlInfo->GetMultiJobInfo())
    for (int i = 0; i < m_pControlInfo->GetMultiJobInfo()->GetJobCount(); ++i) m_pSettings->AddJob();
  CreateInUseSetting();
}

ZQMixedMediaInfo::~ZQMixedMediaInfo() { delete m_pSettings; }

void ZQMixedMediaInfo::CreateInUseSetting() {
  // A setting the model already has is kept as it is, with its options and default untouched.
  if (!m_pControlInfo || m_pControlInfo->FindControl(kInUseKey)) return;
  ZQControl* c = m_pControlInfo->CreateSettingControl(L"KDMedia", 1, String(), StringPair(kInUseKey, String()), false);
  if (!c) return;
  c->SetSubGroupName(L"KDMixedMedia");
  // The options go in before the default, which names one of them. The setting is then looked up
  // again because the creation call returns a plain ZQControl, while the default is set through
  // ZQSettingControl.
  m_pControlInfo->SetControlOptions(kInUseKey, {StringPair(L"False", String()), StringPair(L"True", String())}, false);
  if (ZQSettingControl* s = m_pControlInfo->FindSettingControl(kInUseKey)) s->SetDefaultValueForJobs(L"False");
}

// Without an owner the answer is the same as outside driver scope: the plain page size key.
String ZQMixedMediaInfo::GetPageSizeKey() const {
  return m_pControlInfo && m_pControlInfo->IsDriverScope() ? String(L"*ZQPrintSize") : String(L"*PageSize");
}

String ZQMixedMediaInfo::GetCustomSizeKey() const {
  return m_pControlInfo && m_pControlInfo->IsDriverScope() ? String(L"*CustomPrintSize") : String(L"*CustomPageSize");
}

// ---- In-use key ----

bool ZQMixedMediaInfo::IsMixedMediaInUse(int job) const {
  // An unknown list counts as not in use. Subset finishing ranges are enough on their own: they
  // give true even when the list itself reports that it is not in use.
  const ZQMMRangeList* list = m_pSettings ? m_pSettings->GetList(job) : nullptr;
  if (!list) return false;
  const bool subsetRanges = list->HasSubsetFinishingRange();
  if (!list->IsInUse()) return subsetRanges;
  // Only a booklet with m_iBMVersion of 30 or more and no subset ranges goes on to the entry scan;
  // any other list in use is mixed media at once.
  if (!m_pControlInfo || m_pControlInfo->m_iBMVersion < 30 || !m_pControlInfo->IsBookletOn(job) || subsetRanges)
    return true;
  // The covers that the booklet maker's imposition adds are not mixed media.
  int32_t kind = 0;
  std::vector<StringPair> settings;
  String text;
  // Document entries are skipped, and one other entry without "*ImposeMMCover" settles the answer.
  // A document plus a cover that carries the key gives false; add a tab insert without it and the
  // result is true. The loop ends when GetEntry fails past the last entry.
  for (int32_t i = 0; GetEntry(i, kind, settings, text, job); ++i) {
    if (kind == MMDocument) continue;
    bool impose = false;
    for (const StringPair& p : settings) impose = impose || p.key == L"*ImposeMMCover";
    if (!impose) return true;
  }
  return false;
}

ZQResult ZQMixedMediaInfo::UpdateInUseKeyDefault(int job) {
  if (!m_pControlInfo) return ZQ_FAILED;
  const StringPair pair(kInUseKey, IsMixedMediaInUse(job) ? L"True" : L"False");
  // A single job gets its own original value. The shared list instead changes the default on the
  // setting control, and fails if that control does not exist.
  if (job != kSharedList) return m_pControlInfo->SetJobOriginalValue(job, pair);
  ZQSettingControl* s = m_pControlInfo->FindSettingControl(kInUseKey);
  return s ? s->SetDefaultValueForJobs(pair.value) : ZQ_FAILED;
}

ZQResult ZQMixedMediaInfo::UpdateInUseKey(int job) {
  if (!m_pControlInfo) return ZQ_FAILED;
  const StringPair pair(kInUseKey, IsMixedMediaInUse(job) ? L"True" : L"False");
  if (job != kSharedList) return m_pControlInfo->SetJobValue(job, pair);
  return m_pControlInfo->SetCurrentValue(pair.key, pair.value);
}

// ---- Constraint check ----

bool ZQMixedMediaInfo::CheckConstraint(ZQOption* option, ZQSettingControl* setting, ZQConstraint** constraint,
                                       int mode) {
  if (!option || !m_pControlInfo) return false;
  std::vector<int> jobs;
  m_pControlInfo->GetSelectedJobs(jobs);
  // With exactly one job selected, the shared list is checked in its place. With several, each
  // job's own list is checked in turn and the first conflict ends the search.
  if (jobs.size() == 1) jobs[0] = kSharedList;
  for (int job : jobs)
    if (CheckEntriesAgainstOption(option, job, setting, constraint, mode)) return true;
  return CheckEntriesAgainstOption(option, kSharedList, setting, constraint, mode);
}

bool ZQMixedMediaInfo::IsConstraintCheckOn() const {
  return m_bEnforceConstraints && m_pControlInfo && m_pControlInfo->GetOptionFlag(kInUseKey);
}

bool ZQMixedMediaInfo::IsInUseKeyOn() const {
  String value;
  // A negative result means the read failed, which counts as off.
  return m_pControlInfo && m_pControlInfo->GetCurrentValue(kInUseKey, value) >= 0 && value == L"True";
}

// This is no success flag: false covers a key already on, a successful write and a failure with
// any other code. Only the two codes compared below give true.
bool ZQMixedMediaInfo::TurnInUseKeyOn() {
  if (!m_pControlInfo || IsInUseKeyOn()) return false;
  const ZQResult r = m_pControlInfo->SetCurrentValue(kInUseKey, L"True");
  return r == static_cast<ZQResult>(0x80000010u) || r == static_cast<ZQResult>(0x80000100u);
}

// ---- Entries ----

bool ZQMixedMediaInfo::GetEntry(int32_t index, int32_t& kind, std::vector<StringPair>& settings, String& text,
                                int job) const {
  if (!m_pSettings) return false;
  int32_t k = 0, count = 0;
  std::vector<StringPair> s;
  String t;
  bool before = false;
  // Reading into locals leaves the caller's variables unchanged when the entry cannot be read.
  if (!m_pSettings->ReadEntry(index, k, s, t, before, count, job)) return false;
  if (k == MMBlankInsert || k == MMTabInsert) t = ZQMMSetting::FormatInsertMarks(t, before, count);
  kind = k;
  settings = s;
  text = t;
  return true;
}

bool ZQMixedMediaInfo::GetEntry(std::size_t index, ZQMMSetting& entry, int job) const {
  const ZQMMRangeList* list = m_pSettings ? m_pSettings->GetList(job) : nullptr;
  // The index is compared while still unsigned, so the cast to int32_t below only sees values
  // under the entry count.
  if (!list || index >= list->GetEntryCount()) return false;
  const ZQMMSetting* e = list->GetEntry(static_cast<int32_t>(index));
  if (!e) return false;
  entry = *e;
  return true;
}

int32_t ZQMixedMediaInfo::AddEntry(int32_t kind, const std::vector<StringPair>& settings, const String& rangeText,
                                   bool insertBefore, int32_t insertCount) {
  return m_pSettings ? m_pSettings->AddEntryToAll(kind, settings, rangeText, insertBefore, insertCount) : kMMFailed;
}

int32_t ZQMixedMediaInfo::AddEntry(int job, const ZQMMSetting& entry) {
  return m_pSettings ? m_pSettings->AddEntryCopy(entry, job) : kMMFailed;
}

int32_t ZQMixedMediaInfo::UpdateEntry(int32_t index, const std::vector<StringPair>& settings, const String& rangeText,
                                      bool insertBefore, int32_t insertCount, bool clearPageRange, int job) {
  return m_pSettings
             ? m_pSettings->UpdateEntry(index, settings, rangeText, insertBefore, insertCount, clearPageRange, job)
             : kMMFailed;
}

void ZQMixedMediaInfo::RemoveEntry(int32_t index) {
  if (m_pSettings) m_pSettings->RemoveEntry(index, kSharedList);
}

void ZQMixedMediaInfo::ResetEntries(int job, bool coversOnly) {
  if (m_pSettings) m_pSettings->ResetJobList(job, coversOnly);
}

void ZQMixedMediaInfo::ResetAllLists() {
  if (m_pSettings) m_pSettings->ResetAll();
}

// Unlike GetEntry, this gives the range text without insertion marks and returns the position and
// count separately; the kind is dropped.
bool ZQMixedMediaInfo::ReadEntry(int32_t index, std::vector<StringPair>& settings, String& rangeText,
                                 bool& insertBefore, int32_t& insertCount, int job) const {
  int32_t kind = 0;
  return m_pSettings && m_pSettings->ReadEntry(index, kind, settings, rangeText, insertBefore, insertCount, job);
}

bool ZQMixedMediaInfo::HasFrontCover(int job) const { return m_pSettings && m_pSettings->HasFrontCover(job); }

bool ZQMixedMediaInfo::HasBackCover(int job) const { return m_pSettings && m_pSettings->HasBackCover(job); }

void ZQMixedMediaInfo::Reset() {
  if (m_pSettings) {
    // Job lists stay as many as the model's jobs; only their content goes.
    const int32_t jobs = m_pSettings->GetJobCount();
    m_pSettings->ResetAll();
    for (int32_t i = 0; i < jobs; ++i) m_pSettings->AddJob();
  }
  m_szTestValues.clear();
}

// Positions are appended in ascending order, each setting at most once, and earlier contents of
// the vector stay. Prefixes match numbered keys while names must match whole: "*StapleSet2" is
// found, "*FinishCount2" is not.
void ZQMixedMediaInfo::FindSubsetFinishingKeys(const std::vector<StringPair>& settings,
                                               std::vector<std::size_t>& positions) {
  static const wchar_t* const kPrefixes[] = {L"PageRange", L"SheetRange", L"StapleSet", L"FoldSet", L"PunchSet"};
  static const wchar_t* const kNames[] = {L"FinishDef", L"FinishPageRange", L"FinishSheetRange", L"FinishCount"};
  for (std::size_t i = 0; i < settings.size(); ++i) {
    const String key = settings[i].key.StartsWith(L"*") ? String(settings[i].key.Mid(1)) : settings[i].key;
    bool found = false;
    for (const wchar_t* p : kPrefixes) found = found || key.StartsWith(p);
    for (const wchar_t* n : kNames) found = found || key == n;
    if (found) positions.push_back(i);
  }
}

ZQResult ZQMixedMediaInfo::UpdateSubsetFinishingInUse(int job) {
  if (!m_pControlInfo) return ZQ_FAILED;
  const bool inUse = m_pSettings && m_pSettings->HasSubsetFinishingEntry(job);
  // Subset finishing also affects the in-use key, so that is refreshed first. When no entry has
  // subset finishing, the in-use key is left alone, and only the result of the second write is
  // returned.
  if (inUse) UpdateInUseKey(job);
  const StringPair pair(L"*ZQSubsetFinishingInUse", inUse ? L"True" : L"False");
  if (job == kSharedList) return m_pControlInfo->SetCurrentValue(pair.key, pair.value);
  return m_pControlInfo->SetJobValue(job, pair);
}

// A text stored by SetKeyText wins over the built-in label.
ZQResult ZQMixedMediaInfo::GetKeyText(const String& key, String& text) const {
  for (const StringPair& p : m_vKeyTexts) {
    if (p.key == key) {
      text = p.value;
      return ZQ_OK;
    }
  }
  return GetEntryKeyLabel(key, text);
}

// Replacing an existing pair keeps one text per key, so the first match in GetKeyText is the
// latest text.
void ZQMixedMediaInfo::SetKeyText(const String& key, const String& text) {
  for (StringPair& p : m_vKeyTexts) {
    if (p.key == key) {
      p.value = text;
      return;
    }
  }
  m_vKeyTexts.push_back(StringPair(key, text));
}
