/*
 * Answers questions about a session's jobs by index and prepares their settings for storing.
 * Lookups go through a range-checked search that gives null for a bad index; each query then falls
 * back to a default, and some also report the missing job to the toolkit's assertion handler.
 * Questions about the selected jobs take the selection from the control model, which may be null.
 * All live managers are also entered in one process-wide set behind a mutex, so that the server
 * can tell which job records are still in use before it frees them.
 */
#include "quillset/qvmanager/JobManager.h"

#include <algorithm>
#include <mutex>
#include <set>

#include <wx/debug.h>
#include <wx/filefn.h>

#include "core/xml/XMLJob.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQPasswordCipher.h"
#include "quillset/qvmanager/QVJob.h"

namespace {

// A missing job goes to the toolkit's assertion handler (when one is set);
// the caller goes on with its default answer.
void ReportMissingJob(const char* function, const char* condition = "pJob!=0") {
  wxOnAssert("JobManager", 0, function, condition, static_cast<const char*>(nullptr));
}

// The getters return references, so a missing job needs a text that outlives the call; a local
// empty string would leave the reference dangling. The empty list below serves the same purpose.
const String& SharedEmptyJobText() {
  static const String empty;
  return empty;
}

const std::vector<String>& SharedEmptyJobList() {
  static const std::vector<String> empty;
  return empty;
}

bool JobListHasKey(const KeyValuePairList& list, const String& key) {
  for (const StringPair& p : list)
    if (p.key == key) return true;
  return false;
}

// The special options are searched before the PPD header, and the first match wins even if its
// value is empty. The model is used without a test, so callers check it for null first.
String JobPrinterAttribute(const ZQControlInfo* model, const wchar_t* name) {
  for (const auto* list : {&model->m_szZQSpecialOptions, &model->m_szPPDHeaderInfo})
    for (const StringPair& p : *list)
      if (p.key == name) return p.value;
  return String();
}

// Accepts ASCII digits and the letters a to f in either case. An empty text passes, which is why
// the key check tests for emptiness itself.
bool IsHexCipherText(const String& text) {
  for (wxUniChar c : text) {
    const auto v = c.GetValue();
    if (!((v >= '0' && v <= '9') || (v >= 'a' && v <= 'f') || (v >= 'A' && v <= 'F'))) return false;
  }
  return true;
}

// A key is usable when it is hexadecimal and not empty or all zeros (which is
// what the cipher would make of a missing key).
bool IsUsableCipherKey(const String& key) {
  if (key.empty() || !IsHexCipherText(key)) return false;
  for (wxUniChar c : key)
    if (c != '0') return true;
  return false;
}

}  // namespace

namespace {

std::mutex g_managersLock;
// A set local to the function is built on first use, so it exists even for a manager created
// during static initialization. Touch it only while holding g_managersLock.
std::set<const JobManager*>& LiveManagers() {
  static std::set<const JobManager*> managers;
  return managers;
}

}  // namespace

JobManager::JobManager(ZQControlInfo* model, int32_t hostKind) : m_pControlInfo(model), m_iHostKind(hostKind) {
  std::lock_guard<std::mutex> guard(g_managersLock);
  LiveManagers().insert(this);
}

// The entry is removed before the members are destroyed, so IsHeldByAnother cannot search the list
// of a dead manager. Neither the model nor the job records are deleted here.
JobManager::~JobManager() {
  std::lock_guard<std::mutex> guard(g_managersLock);
  LiveManagers().erase(this);
}

// Compares pointers only and does not look into the job. A manager passes itself as `self` to ask
// about the others; null asks about all of them.
bool JobManager::IsHeldByAnother(const QVJob* job, const JobManager* self) {
  std::lock_guard<std::mutex> guard(g_managersLock);
  for (const JobManager* manager : LiveManagers())
    if (manager != self && std::find(manager->m_jobs.begin(), manager->m_jobs.end(), job) != manager->m_jobs.end())
      return true;
  return false;
}

// The other methods rely on this for the range check. The result can be null even for a valid
// index, because the list itself may hold null entries.
QVJob* JobManager::FindJob(int32_t index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= m_jobs.size()) return nullptr;
  return m_jobs[static_cast<std::size_t>(index)];
}

int32_t JobManager::GetJobOriginalNumPages(int32_t index) const {
  QVJob* job = FindJob(index);
  return job ? job->m_iOriginalNumPages : -1;
}

// An unknown id gives index -1, which FindJob turns into null, so the answer is false.
bool JobManager::IsJobRippedById(const String& id) const {
  QVJob* job = FindJob(GetJobIndex(id));
  return job && job->m_bRippedJob;
}

void JobManager::ApplyImposeResult(int32_t index, const KeyValuePairList& extra) {
  if (QVJob* job = FindJob(index)) job->SetExtraSettings(extra);
}

// ---- single job ----------------------------------------------------------------------

QVJob* JobManager::GetJob(int32_t index) const { return FindJob(index); }

const String& JobManager::GetJobID(int32_t index) const {
  if (QVJob* job = FindJob(index)) return job->m_strID;
  ReportMissingJob("JobManager::GetJobID");
  return SharedEmptyJobText();
}

const String& JobManager::GetJobName(int32_t index) const {
  QVJob* job = FindJob(index);
  return job ? job->m_strName : SharedEmptyJobText();
}

String JobManager::GetJobFormat(int32_t index) const {
  QVJob* job = FindJob(index);
  return job ? job->m_strType : String();
}

bool JobManager::IsJobPrintable(int32_t index) const {
  // Only the two flags together rule out printing: a ripped job that is no DV master, or a DV
  // master not yet ripped, is printable.
  if (QVJob* job = FindJob(index)) return !(job->m_bRippedJob && job->m_bDVMasterJob);
  ReportMissingJob("JobManager::IsJobPrintable");
  return false;
}

bool JobManager::IsJobReadyToPlan(int32_t index) const {
  if (QVJob* job = FindJob(index)) return !job->m_bDVMasterJob && job->m_bReadyToPlan;
  ReportMissingJob("JobManager::IsJobReadyToPlan");
  return false;
}

bool JobManager::IsLocalArchivedJob(int32_t index) const {
  if (QVJob* job = FindJob(index)) return job->m_bArchived && job->m_bLocalArchive;
  ReportMissingJob("JobManager::IsLocalArchivedJob");
  return false;
}

bool JobManager::IsLocalArchivedJobExists(int32_t index) const {
  // Looks at the disk on each call, so the answer changes when the folder is removed while the job
  // is still listed as archived.
  if (QVJob* job = FindJob(index))
    return job->m_bArchived && job->m_bLocalArchive && wxDirExists(job->m_strLocalArchivePath);
  ReportMissingJob("JobManager::IsLocalArchivedJobExists");
  return false;
}

// The order of the tests matters. A job without a type is imposable even when read-only; after
// that, read-only jobs and jobs not yet "done spooling" are refused. A "PDF" job that is done
// spooling passes, as the type is compared without regard to case.
bool JobManager::IsJobImposable(int32_t index) const {
  QVJob* job = FindJob(index);
  if (!job) return false;
  if (job->m_strType.empty()) return true;
  if (job->m_bReadOnlyJob) return false;
  if (FindPairValue(job->m_szSettings, L"status") != L"done spooling") return false;
  return job->m_strType.CmpNoCase(L"postscript") == 0 || job->m_strType.CmpNoCase(L"pdf") == 0 || job->m_bVDPJob ||
         job->m_bDVMasterJob || job->m_bDVDisabled;
}

const std::vector<String>& JobManager::GetLocks(int32_t index) const {
  if (QVJob* job = FindJob(index)) return job->m_szLocks;
  ReportMissingJob("JobManager::GetLocks");
  return SharedEmptyJobList();
}

const std::vector<String>& JobManager::GetShowHideKeys(int32_t index) const {
  if (QVJob* job = FindJob(index)) return job->m_szHiddenKeys;
  ReportMissingJob("JobManager::GetShowHideKeys");
  return SharedEmptyJobList();
}

// Index -1 asks for the size shared by the selected jobs: "A4" and "A4" give "A4", while "A4" and
// "Letter" give an empty text. Each selected job is read by calling this method again with its
// index.
String JobManager::GetJobDocSize(int32_t index) const {
  if (index != -1) {
    QVJob* job = FindJob(index);
    return job ? job->m_strDocSize : String();
  }
  std::vector<int> selected;
  if (m_pControlInfo) m_pControlInfo->GetSelectedJobs(selected);
  String common;
  for (int i : selected) {
    const String size = GetJobDocSize(i);
    if (!common.empty() && size != common) return String();
    common = size;
  }
  return common;
}

bool JobManager::IsImposeCanModifyJobUpdated(int32_t index) const {
  if (QVJob* job = FindJob(index)) return job->m_bImposeCanModifyUpdated;
  ReportMissingJob("JobManager::IsImposeCanModifyJobUpdated", "pJob != 0");
  return false;
}

bool JobManager::ImposeCanModifyJob(int32_t index) const {
  if (QVJob* job = FindJob(index)) return job->m_bImposeCanModify;
  ReportMissingJob("JobManager::ImposeCanModifyJob", "pJob != 0");
  return false;
}

void JobManager::SetImposeCanModifyJob(int32_t index, bool value) {
  if (QVJob* job = FindJob(index))
    job->SetImposeCanModify(value);
  else
    ReportMissingJob("JobManager::SetImposeCanModifyJob", "pJob != 0");
}

bool JobManager::IsJobDVDisabled(int32_t index) const {
  QVJob* job = FindJob(index);
  return job && job->m_bDVDisabled;
}

// The first job with the id wins. Null entries are reported and skipped but still count, so the
// result is a valid position in the job list.
int32_t JobManager::GetJobIndex(const String& id) const {
  for (std::size_t i = 0; i < m_jobs.size(); ++i) {
    if (!m_jobs[i]) {
      ReportMissingJob("JobManager::GetJobIndex");
      continue;
    }
    if (m_jobs[i]->m_strID == id) return static_cast<int32_t>(i);
  }
  return -1;
}

// ---- over index lists -----------------------------------------------------------------

bool JobManager::GetJobsImposeFlag(const std::vector<int>& jobs) const {
  // An empty list is answered with false here, since the loop alone would call it all imposed.
  // Indexes without a job do not count against the rest.
  if (jobs.empty()) return false;
  for (int i : jobs)
    if (QVJob* job = FindJob(i))
      if (!job->m_bImposedJob) return false;
  return true;
}

// True when no job in a non-empty list speaks against it. A job passes by its own flag, by being
// split into records in the model, or by a master value it accepts; an index without a job is
// skipped.
bool JobManager::GetJobsVDPFlag(const std::vector<int>& jobs) const {
  if (jobs.empty()) return false;
  for (int i : jobs) {
    QVJob* job = FindJob(i);
    if (!job || job->m_bVDPJob) continue;
    // Both stay empty without a model or a value, and then the job's own judgement of an empty
    // master value decides.
    String split, useMaster;
    if (m_pControlInfo) {
      StringPair s(L"*ZQSplitToRec");
      if (m_pControlInfo->GetJobValue(i, s) >= 0) split = s.value;
      StringPair m(L"*ZQUseMaster");
      if (m_pControlInfo->GetJobValue(i, m) >= 0) useMaster = m.value;
    }
    if (split == L"True") continue;
    if (!job->IsVDPValue(useMaster)) return false;
  }
  return true;
}

bool JobManager::IsAnyJobPrintable(const std::vector<int>& jobs) const {
  for (int i : jobs)
    if (IsJobPrintable(i)) return true;
  return false;
}

bool JobManager::IsAnyJobReadyToPlan(const std::vector<int>& jobs) const {
  for (int i : jobs)
    if (IsJobReadyToPlan(i)) return true;
  return false;
}

bool JobManager::IsAnyJobRipped(const std::vector<int>& jobs) const {
  for (int i : jobs) {
    QVJob* job = FindJob(GetJobIndex(GetJobID(i)));
    if (job && job->m_bRippedJob) return true;
  }
  return false;
}

bool JobManager::IsAnyLocalArchivedJob(const std::vector<int>& jobs) const {
  for (int i : jobs)
    if (IsLocalArchivedJob(i)) return true;
  return false;
}

bool JobManager::DoLocalArchivesExist(const std::vector<int>& jobs) const {
  bool exists = false;
  for (int i : jobs) {
    QVJob* job = FindJob(i);
    if (!job) {
      ReportMissingJob("JobManager::IsLocalArchivedJobExists");
      continue;
    }
    if (job->m_bArchived && job->m_bLocalArchive) exists = wxDirExists(job->m_strLocalArchivePath);
  }
  return exists;
}

// A true flag means that the job is free of all three limits, not that it is read-only. Each index
// gets one flag in the same order, and a missing job gets true.
void JobManager::GetJobsReadOnlyFlags(const std::vector<int>& jobs, std::vector<bool>& flags) const {
  flags.clear();
  for (int i : jobs) {
    QVJob* job = FindJob(i);
    flags.push_back(!job || !(job->m_bReadOnlyJob || job->m_bArchived || job->m_bTrimmerCrossProcess));
  }
}

// True means gradation and image position are not off for the job, or that the job is missing. The
// flags line up with `jobs`.
void JobManager::GetJobsGradationFlags(const std::vector<int>& jobs, std::vector<bool>& flags) const {
  flags.clear();
  for (int i : jobs) {
    QVJob* job = FindJob(i);
    flags.push_back(!job || !job->IsGradationAndImagePositionOff());
  }
}

// ---- selected jobs --------------------------------------------------------------------

void JobManager::GetSelectedJobStatusText(String& text) const {
  std::vector<int> selected;
  if (m_pControlInfo) m_pControlInfo->GetSelectedJobs(selected);
  // `text` is left as the caller passed it when nothing is selected or the job is missing. With
  // several jobs selected, only the first one's status counts.
  if (selected.empty()) return;
  QVJob* job = FindJob(selected.front());
  if (!job) return;
  if (job->m_strJobStatus == L"done printing")
    text = L"Printed";
  else if (job->m_strJobStatus == L"archived")
    text = L"Archived";
  else
    text = L"Held";
}

// One selected job without a width is enough for false; with no selection the answer is true.
bool JobManager::HaveSelectedJobsSpineWidth() const {
  std::vector<int> selected;
  if (m_pControlInfo) m_pControlInfo->GetSelectedJobs(selected);
  for (int i : selected) {
    QVJob* job = FindJob(i);
    String width;
    if (!job || !job->GetEngineSpineWidth(width) || width.empty()) return false;
  }
  return true;
}

// True when the selected jobs agree on one width, compared as text, so "5" and "5.0" differ. After
// false, `width` may still hold an earlier job's value, so check the result before using it.
bool JobManager::GetSelectedJobsSpineWidth(String& width) const {
  width.clear();
  std::vector<int> selected;
  if (m_pControlInfo) m_pControlInfo->GetSelectedJobs(selected);
  for (int i : selected) {
    QVJob* job = FindJob(i);
    if (!job) continue;
    String value;
    if (!job->GetEngineSpineWidth(value)) return false;
    if (!width.empty() && width != value) return false;
    width = value;
  }
  return true;
}

// Adds to what `names` already holds, in job order, and keeps duplicates.
void JobManager::GetJobPresetNames(std::vector<String>& names) const {
  for (QVJob* job : m_jobs) {
    if (!job) continue;
    const String& name = job->GetPresetName();
    if (!name.empty() && !IsEmptyString(name)) names.push_back(name);
  }
}

// ---- stored settings -----------------------------------------------------------------

bool JobManager::EncipherPasswordSettings(KeyValuePairList& list, const String& keyText,
                                          const String& chainText) const {
  // A printer that does not ask for enciphering leaves the list untouched, without the marker
  // pair, and that counts as success.
  if (!m_pControlInfo || JobPrinterAttribute(m_pControlInfo, L"*ZQOEMUseQVEncrypt") != L"True") return true;
  const String selector = JobPrinterAttribute(m_pControlInfo, L"*UseSpecialAlgorithm");
  // Any selector other than "1" or "2" leaves both flags false; the first password that is not
  // empty then counts as a failure and does not stay in clear text.
  const bool des = selector.CmpNoCase(L"1") == 0;
  const bool aes = selector.CmpNoCase(L"2") == 0;
  const bool keysUsable = IsUsableCipherKey(keyText) && (!aes || IsHexCipherText(chainText));

  // `seen` decides whether the marker pair is added, `enciphered` what it says, and `failed` the
  // return value.
  bool seen = false, enciphered = false, failed = false;
  for (StringPair& p : list) {
    if (!m_pControlInfo->HasFlag(p.key, L"Encrypt")) continue;
    seen = true;
    // An empty password needs no cipher and is no failure. If all are empty, the marker pair is
    // added with an empty value.
    if (p.value.empty()) continue;
    String cipher;
    if (keysUsable && des)
      EncryptTextDes(keyText, p.value, cipher);
    else if (keysUsable && aes)
      EncryptTextAes(keyText, chainText, p.value, cipher);
    // An empty cipher text is the sign of failure, whether no cipher ran or the cipher gave
    // nothing. If the second of two passwords fails, both are emptied, the marker stays empty and
    // the result is false.
    if (cipher.empty()) {
      failed = true;
      break;
    }
    p.value = cipher;
    enciphered = true;
  }
  if (failed) {
    // Neither clear values nor a part of the cipher texts go out.
    for (StringPair& p : list)
      if (m_pControlInfo->HasFlag(p.key, L"Encrypt")) p.value.clear();
    enciphered = false;
  }
  if (seen) list.emplace_back(L"*ZQEngAuthPwdEncrypted", enciphered ? String(L"True") : String());
  return !failed;
}

// ---- the settings split's key steps -------------------------------------------------------

void JobManager::AddPaperCatalogKeys(int32_t index, KeyValuePairList& list) const {
  if (!m_pControlInfo) return;
  auto position = [&list](const String& key) {
    for (std::size_t i = 0; i < list.size(); ++i)
      if (list[i].key == key) return static_cast<long>(i);
    return -1L;
  };
  // Both positions are taken before anything is appended and serve only to tell whether the key
  // was there.
  const long size = position(m_pControlInfo->GetPageSizeKey());
  const long name = position(L"*ZQSizeName");
  if ((size != -1 || name != -1) && !JobListHasKey(list, L"*ZQPCMID")) {
    StringPair id(L"*ZQPCMID");
    m_pControlInfo->GetJobValue(index, id);
    // "-1", an empty text and the marker all mean that there is no catalog entry, so no id is
    // stored for them.
    if (id.value != L"-1" && !id.value.empty() && !IsEmptyString(id.value)) list.push_back(id);
  }
  // A size name the job has no value for (the model's mark of none) is not stored.
  if (name == -1) {
    StringPair sizeName(L"*ZQSizeName");
    m_pControlInfo->GetJobValue(index, sizeName);
    if (!sizeName.value.empty() && !IsEmptyString(sizeName.value)) list.push_back(sizeName);
  }
  // Runs after the step above so that it covers an added name too: a "-1" from the model is
  // appended first and then emptied here.
  for (StringPair& p : list)
    if (p.key == L"*ZQSizeName") {
      if (p.value == L"-1" || IsEmptyString(p.value)) p.value.clear();
      break;
    }
}

void JobManager::NormalizeSpecialtyColorantKeys(KeyValuePairList& list) const {
  if (!m_pControlInfo) return;
  const long count = m_pControlInfo->GetColorantCount();
  // Colorants are numbered from 1, so with a count of 2 the keys are "*ZQColorant1Rip" and
  // "*ZQColorant2Rip" with their areas. The counter is a long to match the %ld in the format.
  for (long n = 1; n <= count; ++n) {
    const String rip = wxString::Format("*ZQColorant%ldRip", n);
    const String area = FindPairValue(list, wxString::Format("*ZQColorant%ldArea", n));
    if (!area.empty() && area.CmpNoCase(L"None") == 0) {
      if (!SetPairValue(list, StringPair(rip, L"False"))) list.emplace_back(rip, String());
    } else if (area.empty()) {
      // Without an area setting the colorant's rip setting has nothing to apply to, so each copy
      // of it is taken out.
      list.RemoveAll(rip, false);
    }
  }
}
