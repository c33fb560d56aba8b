// The session start's job steps, the job records seen from the session, and
// the session's small rules and forwarders.
#include <algorithm>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaSettings.h"
#include "quillset/Qvcc/ZQClasses/ZQMultiJobInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQPaperCatalogFamilyInfo.h"
#include "quillset/qvmanager/JobManager.h"
#include "quillset/qvmanager/QVJob.h"
#include "quillset/qvmanager/QVServer.h"
#include "quillset/session/QVSessionFrame.h"
#include "quillset/session/QVUISession.h"

// ---- session start ------------------------------------------------------------

void QVUISession::ApplyJobEntry() {
  // Pairs are applied in list order, so with a repeated key the last one is set last. A pair the
  // model refuses does not stop the others.
  if (!m_pControlInfo) return;
  for (const StringPair& p : GetJobEntry()) {
    // Works on a copy, because job entry keys may lack the asterisk that the model's keys carry:
    // "PageSize" becomes "*PageSize", while a key that has it stays as it is.
    String key = p.key;
    EnsureLeadingChar(key, '*');
    m_pControlInfo->SetCurrentValue(key, p.value);
  }
}

// Brings the job manager's list, then the model's job count, in line with the server. Without a
// model only the first part happens.
void QVUISession::SyncJobList() {
  if (!m_pServer || !m_pJobManager) return;
  m_pJobManager->Jobs() = m_pServer->Jobs();
  if (!m_pControlInfo) return;
  // A second start adds only the jobs the model does not have yet. A model
  // that an ended session handed back keeps its job count but its settings
  // no longer hold their jobs: what they hold counts.
  std::size_t held = 0;
  // Jobs are counted by asking for one known key in job 0, 1, 2 and so on until the model has no
  // answer. With three server jobs and a model that answers only for job 0, held becomes 1 and two
  // jobs are added.
  std::vector<String> keys;
  m_pControlInfo->GetAllKeys(keys, false);
  if (!keys.empty()) {
    StringPair probe(keys.front(), String());
    // The bound on the server's count keeps the probing finite even if the model answers for more
    // jobs than the server has.
    while (held < m_pServer->Jobs().size() && m_pControlInfo->GetJobValue(static_cast<int>(held), probe) >= 0)
      ++held;
  } else if (const ZQMultiJobInfo* jobs = m_pControlInfo->GetMultiJobInfo()) {
    // Without a single key there is nothing to probe with, so the stored count has to do.
    held = static_cast<std::size_t>(jobs->GetJobCount());
  }
  // Jobs are only added. When the model already holds as many as the server or more, the loop does
  // not run.
  for (std::size_t i = held; i < m_pServer->Jobs().size(); ++i) m_pControlInfo->AddJob();
}

// ---- job records ------------------------------------------------------------------

namespace {

// Gives an empty list without a model, so the callers below need no check of their own.
std::vector<int> SessionSelectedJobs(const ZQControlInfo* model) {
  std::vector<int> jobs;
  if (model) model->GetSelectedJobs(jobs);
  return jobs;
}

}  // namespace

// Needs a job manager. An index without a record counts as not read-only, and IsJobArchived
// follows the same rule.
bool QVUISession::IsJobReadOnly(int32_t job) const {
  QVJob* record = m_pJobManager->GetJob(job);
  return record && record->m_bReadOnlyJob;
}

bool QVUISession::IsJobArchived(int32_t job) const {
  QVJob* record = m_pJobManager->GetJob(job);
  return record && record->m_bArchived;
}

// One read-only job is enough; an empty selection gives false.
bool QVUISession::IsAnySelectedJobReadOnly() const {
  for (int job : SessionSelectedJobs(m_pControlInfo))
    if (IsJobReadOnly(job)) return true;
  return false;
}

bool QVUISession::IsAnySelectedJobArchived() const {
  for (int job : SessionSelectedJobs(m_pControlInfo))
    if (IsJobArchived(job)) return true;
  return false;
}

// The model is asked only for a job that has been ripped, so an unripped job never reports a need
// to rip again.
bool QVUISession::IsReripNeeded(int32_t job) const {
  QVJob* record = m_pJobManager->GetJob(job);
  return record && record->m_bRippedJob && m_pControlInfo && m_pControlInfo->NeedsRerip(job);
}

// A single job without a name counts as no job: one unnamed record gives false, one named record
// gives true, and two records give true whatever their names.
bool QVUISession::HasJobs() const {
  const std::size_t count = m_pJobManager->Jobs().size();
  if (count > 1) return true;
  return count == 1 && !m_pJobManager->GetJobName(0).empty();
}

// A driver host takes the model's page size and falls back to the document size if that is empty.
// An OPD host uses the document size directly, and for other hosts value is left empty.
void QVUISession::GetPageSizeValue(String& value, int32_t job) const {
  value.clear();
  if (IsDriverHost()) {
    if (m_pControlInfo) m_pControlInfo->GetCurrentValue(L"*PageSize", value);
    if (value.empty()) value = m_pJobManager->GetJobDocSize(job);
  } else if (IsOPDHost()) {
    value = m_pJobManager->GetJobDocSize(job);
  }
}

// A result of 0 or more says that the job exists, not that info was filled: without mixed-media
// settings info keeps what the caller put there.
int32_t QVUISession::GetJobTabInfo(const String& id, JobTabInfo& info) const {
  const int32_t index = m_pJobManager->GetJobIndex(id);
  if (index < 0) return -1;
  ZQMixedMediaInfo* mixedMedia = m_pControlInfo ? m_pControlInfo->GetMixedMediaInfo() : nullptr;
  ZQMixedMediaSettings* settings = mixedMedia ? mixedMedia->GetSettings() : nullptr;
  if (settings) {
    info.cutsPerSet = settings->GetTabCutCount(index);
    info.firstToLast = settings->IsTabOrderFirstToLast(index) ? 1 : 0;
  }
  return index;
}

// The list is replaced as a whole if the job has a record and left alone if not, so an unknown job
// does not show up as an empty list.
void QVUISession::GetJobSettings(int32_t job, KeyValuePairList& list) const {
  if (QVJob* record = m_pJobManager->GetJob(job)) list = record->m_szSettings;
}

// Only the first selected job's locks count, even when several are selected. Its record is looked
// up before its locks are asked for, and without one the keys stay as they are.
void QVUISession::RemoveLockedKeys(std::vector<String>& keys) const {
  const std::vector<int> selected = SessionSelectedJobs(m_pControlInfo);
  if (selected.empty() || !m_pJobManager->GetJob(selected.front())) return;
  const std::vector<String>& locks = m_pJobManager->GetLocks(selected.front());
  keys.erase(std::remove_if(keys.begin(), keys.end(),
                            [&locks](const String& k) { return std::find(locks.begin(), locks.end(), k) != locks.end(); }),
             keys.end());
}

// The same rule as RemoveLockedKeys, applied to the key of each pair; the values play no part.
void QVUISession::RemoveLockedKeyValues(KeyValuePairList& pairs) const {
  const std::vector<int> selected = SessionSelectedJobs(m_pControlInfo);
  if (selected.empty() || !m_pJobManager->GetJob(selected.front())) return;
  const std::vector<String>& locks = m_pJobManager->GetLocks(selected.front());
  pairs.erase(std::remove_if(pairs.begin(), pairs.end(),
                             [&locks](const StringPair& p) {
                               return std::find(locks.begin(), locks.end(), p.key) != locks.end();
                             }),
              pairs.end());
}

bool QVUISession::IsAPPEEnabled() const { return m_pServer && m_pServer->GetAppeFlag() != 0; }

// ---- small rules, queries and forwarders ----------------------------------------

bool QVUISession::IsTrimmerProfileOn() const {
  // Key and value are compared without regard to case, and one matching pair is enough, even if
  // another pair with the same key says otherwise.
  for (const StringPair& p : GetJobEntry())
    if (p.key.CmpNoCase(L"ZQTrimmerProfileOpt") == 0 && p.value.CmpNoCase(L"True") == 0) return true;
  return false;
}

// Only visible groups are searched, and the first that contains the subgroup wins. An empty group
// on return means that none was found.
void QVUISession::FindParentGroup(String& group, const String& subGroupKey) const {
  group.clear();
  if (!m_pControlInfo) return;
  std::vector<StringPair> groups;
  m_pControlInfo->GetVisibleGroups(groups, false);
  for (const StringPair& g : groups) {
    std::vector<StringPair> subGroups;
    m_pControlInfo->GetSubGroups(g.key, subGroups);
    for (const StringPair& s : subGroups) {
      if (s.key == subGroupKey) {
        group = g.key;
        return;
      }
    }
  }
}

void QVUISession::UpdateCorrectionState() {
  if (!m_pControlInfo || !m_pControlInfo->FindControl(L"*ZQCorrection")) return;
  String g, i;
  m_pControlInfo->GetCurrentValue(L"*ZQGradation", g);
  m_pControlInfo->GetCurrentValue(L"*ZQImagePosition", i);
  // Correction is off when both settings are off in some form: "False" with "False", blank with
  // blank, or one of each. An empty value pairs only with another empty one. So "False" and " "
  // give off, while "True" and "False" leave it on.
  const bool gOff = g == L"False", iOff = i == L"False";
  const bool gBlank = g == L" ", iBlank = i == L" ";
  const bool off = (gOff && iOff) || (g.empty() && i.empty()) || (gBlank && iBlank) || (gOff && iBlank) ||
                   (iOff && gBlank);
  String value;
  // Switched off, the control goes back to its PPD default, so no earlier choice stays behind in a
  // disabled control. Switched on, its current value is written back unchanged.
  if (off)
    m_pControlInfo->GetPPDDefault(L"*ZQCorrection", value);
  else
    m_pControlInfo->GetCurrentValue(L"*ZQCorrection", value);
  m_pControlInfo->SetCurrentValue(L"*ZQCorrection", value);
  m_pControlInfo->SetEnabled(L"*ZQCorrection", !off);
  // The model and the window's controls are enabled separately, and without a main window the
  // model's state is still set.
  if (QVSessionFrame* frame = GetMainUI()) frame->EnableKeyControls(L"*ZQCorrection", !off);
}

int32_t QVUISession::GetOfficeControlKind(int32_t& kind, const String& key) const {
  kind = 0;
  if (!m_pControlInfo) return 0;
  static const struct {
    const wchar_t* word;
    int32_t kind;
  } kWords[] = {{L"CheckBox", 5}, {L"RadioButton", 7}, {L"ComboBox", 3}};
  // The table's order decides for a key with more than one of the flags: CheckBox comes before
  // RadioButton, and RadioButton before ComboBox. Without any of them both kind and the result are
  // 0.
  for (const auto& w : kWords) {
    if (m_pControlInfo->HasFlag(key, w.word)) {
      kind = w.kind;
      return 1;
    }
  }
  return 0;
}

// Names are added to what the caller passes in, and two jobs with the same preset add its name
// twice.
void QVUISession::GetJobPresetNames(std::vector<String>& names) const {
  if (!m_pJobManager) return;
  for (QVJob* job : m_pJobManager->Jobs()) {
    if (!job) continue;
    const String& name = job->GetPresetName();
    // A job without a preset holds the one-blank placeholder (or the model's
    // no-value marker).
    if (!name.empty() && name != L" " && !IsEmptyString(name)) names.push_back(name);
  }
}

// Applies the whole list in one call and records which keys changed through it. SetMMSetting uses
// it for settings of the job itself.
int32_t QVUISession::SetKeyValueList(const KeyValuePairList& list, bool onlyApplicable, bool toPoints) {
  if (!m_pControlInfo) return ZQ_FAILED;
  std::vector<StringPair> rejected;
  std::map<String, std::vector<StringPair>> conflicts;
  // What the model takes: its settings' keys but those it leaves out as not
  // applicable or refuses.
  std::vector<String> taken;
  // Collected before the list is applied, so applicability is judged by the values the model holds
  // at this point. A key that occurs twice is listed once.
  for (const KeyValuePair& p : list)
    if (m_pControlInfo->FindControl(p.key) && (!onlyApplicable || m_pControlInfo->IsSettingApplicable(p)) &&
        std::find(taken.begin(), taken.end(), p.key) == taken.end())
      taken.push_back(p.key);
  const int32_t result = m_pControlInfo->ApplySettings(std::vector<StringPair>(list.begin(), list.end()),
                                                       onlyApplicable, toPoints, rejected, conflicts);
  // One rejected pair takes its key off the list, even if another pair with that key was accepted.
  for (const StringPair& r : rejected) taken.erase(std::remove(taken.begin(), taken.end(), r.key), taken.end());
  m_changes.Record(taken);
  return result;
}

// A key is pending until it stands in m_vLoadedKeys, so an unknown key is pending too.
bool QVUISession::IsKeyDataPending(const String& key) const {
  return std::find(m_vLoadedKeys.begin(), m_vLoadedKeys.end(), key) == m_vLoadedKeys.end();
}

// Without a model or its catalog familyId is left as passed in, so the caller should set it
// beforehand. UpdatePaperCatalogSelection treats memberId the same way.
void QVUISession::GetPaperCatalogFamilyOfMember(const String& memberId, String& familyId) const {
  if (m_pControlInfo && m_pControlInfo->GetPaperCatalogInfo())
    m_pControlInfo->GetPaperCatalogFamilyId(memberId, familyId);
}

void QVUISession::UpdatePaperCatalogSelection(const String& familyId, const String& sizeName, String& memberId) const {
  if (m_pControlInfo && m_pControlInfo->GetPaperCatalogInfo())
    m_pControlInfo->UpdatePaperCatalogSelection(familyId, sizeName, memberId);
}

bool QVUISession::HasFactoryPresetsFile() const {
  return m_pControlInfo && m_pControlInfo->HasBriskFactoryPresetsFile();
}

// Null when there is no main window. The type is lost in the return value, so the caller must know
// what to cast it to.
void* QVUISession::GetMixedMediaPanel() const {
  QVSessionFrame* frame = GetMainUI();
  return frame ? frame->GetMixedMediaPanel(0) : nullptr;
}

// The value is set first, and RecordKeyed then gets the key together with the result of setting
// it.
int32_t QVUISession::SetCurrentValue(const String& key, const String& value) {
  return m_pControlInfo ? RecordKeyed(key, m_pControlInfo->SetCurrentValue(key, value)) : ZQ_FAILED;
}
