/*
 * Turns the client library's job and accounting events into job records, kept per data source and
 * job id. An event is first parsed into a CJobUpdate or CJobLogUpdate, which copies its texts,
 * chooses an action and flattens nested key lists; CDataJobs then applies the action to its map
 * under m_lock. Attribute names and parents are interned, so updates match them by pointer, and
 * the dictionary must outlive the stored jobs. The map owns its CJobInfo objects through raw
 * pointers, so whoever drops an entry must delete the object. The lock is not recursive: methods
 * holding it must not call one another.
 */
#include "framework/JobInfo.h"

#include <cstdlib>
#include <cstring>

#include "framework/Dictionary.h"
#include "framework/EventRecords.h"
#include "framework/ResultCodes.h"
#include "platform/text/CodePage.h"

namespace zqn_ap_internal_framework {

namespace {

// Narrow texts in the system code page; plain ASCII needs no converter, which
// keeps sorting and attribute reads cheap.
String FromNarrow(const std::string& text) {
  for (unsigned char c : text)
    if (c >= 0x80) return String(qvtext::FromSystemCodePage(text));
  return String(wxString::FromAscii(text.data(), text.size()));
}

String FromNarrow(const std::string* text) { return text ? FromNarrow(*text) : String(); }

String FromNarrow(const char* text) { return text ? FromNarrow(std::string(text)) : String(); }

// Null becomes the shared empty text, so an attribute built from it has a valid pointer.
const std::string* Intern(const char* text) {
  return CDictionary::Instance()->InternText(text ? std::string(text) : std::string());
}

bool EqualsNoCase(const String& a, const char* b) { return CmpNoCaseChars(a, wxString(b).wc_str()) == 0; }

struct StatusName {
  const char* text;
  int32_t code;
};
const StatusName kStatusNames[] = {
    {"spooling", kJobSpooling},
    {"done spooling", kJobDoneSpooling},
    {"waiting to rip", kJobWaitingToRip},
    {"ripping", kJobRipping},
    {"done ripping", kJobDoneRipping},
    {"waiting to print", kJobWaitingToPrint},
    {"printing", kJobPrinting},
    {"printing suspended", kJobPrintingSuspended},
    {"done printing", kJobDonePrinting},
    {"scanning", kJobScanning},
    {"done scanning", kJobDoneScanning},
    {"archived", kJobArchived},
    {"datavane master", kJobDatavaneMaster},
};

}  // namespace

// Returns the first attribute with that name, whatever its parent. A missing attribute and an
// empty value both give the empty text.
String CJobInfo::GetAttribute(const String& name) const {
  std::string utf8 = name.ToStdString();
  // A name that cannot be converted becomes empty; without this check it could match an attribute
  // whose name is empty.
  if (utf8.empty() && !name.empty()) return String();
  for (const JobAttribute& a : attributes) {
    if (a.name && *a.name == utf8) return FromNarrow(a.value);
  }
  return String();
}

// The status text decides first and the two flags count only when it matches no table entry:
// "printing" gives kJobPrinting even if "is archived?" is "yes". The flags are compared without
// regard to case.
int32_t CJobInfo::GetStatus() const {
  String status = GetAttribute("status");
  for (const StatusName& s : kStatusNames)
    if (status == s.text) return s.code;
  if (EqualsNoCase(GetAttribute("is datavane master?"), "yes")) return kJobDatavaneMaster;
  if (EqualsNoCase(GetAttribute("is archived?"), "yes")) return kJobArchived;
  return kJobStatusNone;
}

// Appends every attribute, nested ones included, to pairs without clearing it. deviceIndex and pdl
// keep the caller's values when the job lacks those attributes, so the caller must initialise
// them.
void CJobInfo::GetKeyValues(std::vector<StringPair>& pairs, int32_t& deviceIndex,
                            String& pdl) const {
  for (const JobAttribute& a : attributes) {
    String name = FromNarrow(a.name);
    String value = FromNarrow(a.value);
    // strtol gives 0 for a text without leading digits, so "2" yields 2 and "x" yields 0.
    if (a.name && *a.name == "device index")
      deviceIndex = static_cast<int32_t>(std::strtol(a.GetValue().c_str(), nullptr, 10));
    else if (a.name && *a.name == "pdl")
      pdl = value;
    pairs.emplace_back(name, value);
  }
}

void CJobInfo::SetDataSource(const String& name) {
  dataSource = CDictionary::Instance()->InternText(name.ToStdString());
}

bool CJobInfo::IsDataSource(const String& name) const {
  return dataSource && *dataSource == name.ToStdString();
}

// Compares addresses, which works because parent and name are interned. The parent is part of the
// match, so equal names under different parents stay apart. An attribute the job does not have is
// ignored, not added.
void CJobInfo::UpdateValue(const JobAttribute& attribute) {
  for (JobAttribute& a : attributes) {
    if (a.parent == attribute.parent && a.name == attribute.name) {
      a.value = attribute.value;
      return;
    }
  }
}

void CJobInfo::UpdateValues(const CJobInfo& other) {
  for (const JobAttribute& a : other.attributes) UpdateValue(a);
}

// Flattens the tree depth first; each attribute keeps just the name of its direct parent. With
// parent null, an entry "a" holding a child "b" becomes (null, "a") followed by ("a", "b"). An
// entry without a name is skipped together with its children.
void CJobUpdate::AddAttributes(const CorvaneKeyList* list, const std::string* parent) {
  if (!list || list->count <= 0 || !list->names) return;
  for (int32_t i = 0; i < list->count; ++i) {
    const char* name = list->names[i];
    if (!name) continue;
    JobAttribute a;
    a.parent = parent;
    a.name = Intern(name);
    a.value = Intern(list->values ? list->values[i] : nullptr);
    info.AddAttribute(a);
    if (list->children && list->children[i]) AddAttributes(list->children[i], a.name);
  }
}

int CJobUpdate::AddChildAttributes(const CorvaneKeyList* list, const std::string* parent) {
  if (!list) return AP_ERROR_NULL_PARAMETER;
  AddAttributes(list, parent);
  return AP_OK;
}

int CJobUpdate::FromJobEvent(const void* event) {
  if (!event) return AP_OK;
  const JobEventRecord* e = static_cast<const JobEventRecord*>(event);
  jobId = FromNarrow(e->jobId);
  dataSource = (e->dataSource && *e->dataSource) ? FromNarrow(*e->dataSource) : String();
  info.SetDataSource(dataSource);
  // Types not listed, such as 4, become kJobActionNone, for which ApplyJobUpdate returns the empty
  // text.
  switch (e->type) {
    case 0:
    case 1:
      action = kJobActionAdd;
      break;
    case 2:
      action = kJobActionRemove;
      break;
    case 3:
    case 6:
      action = kJobActionUpdate;
      break;
    case 8:
      action = kJobActionNoChange3;
      break;
    case 9:
      action = kJobActionNoChange4;
      break;
    default:
      action = kJobActionNone;
      break;
  }
  // Checked last, so that id, data source and action are already set: a removal without attributes
  // still works, because OnJobEvent does not look at this result.
  if (!e->attributes) return AP_ERROR_NULL_PARAMETER;
  AddAttributes(e->attributes, nullptr);
  return AP_OK;
}

int CJobUpdate::FromAttributes(const String& source, int32_t number, const CorvaneKeyList* list) {
  if (!list) return AP_OK;
  // The longest int, "-2147483648", takes 11 characters and the terminator. The decimal form
  // matches the ids made by FromJobLogEvent, so 17 is "17" in both.
  char id[16];
  std::snprintf(id, sizeof id, "%d", number);
  jobId = String(id);
  dataSource = source;
  info.SetDataSource(source);
  AddAttributes(list, nullptr);
  return AP_OK;
}

int CJobLogUpdate::FromJobLogEvent(const void* event) {
  if (!event) return AP_OK;
  const AccountingEventRecord* e = static_cast<const AccountingEventRecord*>(event);
  jobId = String(std::to_string(e->entry));
  dataSource = (e->dataSource && *e->dataSource) ? FromNarrow(*e->dataSource) : String();
  info.SetDataSource(dataSource);
  switch (e->kind) {
    case 0:
      logAction = kJobActionAdd;
      break;
    case 1:
      logAction = kJobActionUpdate;
      break;
    case 2:
      logAction = kJobActionNoChange3;
      break;
    default:
      logAction = kJobActionNone;
      break;
  }
  if (!e->attributes) return AP_ERROR_NULL_PARAMETER;
  AddAttributes(e->attributes, nullptr);
  return AP_OK;
}

CDataJobs::~CDataJobs() {
  for (auto& source : m_jobs)
    for (auto& job : source.second) delete job.second;
}

String CDataJobs::OnJobEvent(const void* event) {
  CJobUpdate update;
  update.FromJobEvent(event);
  return ApplyJobUpdate(update);
}

String CDataJobs::OnJobLogEvent(const void* event) {
  CJobLogUpdate update;
  update.FromJobLogEvent(event);
  return ApplyJobLogUpdate(update);
}

// Returns the data source the update concerns, also when the job was unknown or the action changes
// nothing; an action not handled here gives the empty text.
String CDataJobs::ApplyJobUpdate(const CJobUpdate& update) {
  switch (update.action) {
    case kJobActionAdd:
      AddJob(update.dataSource, update.jobId, update.info);
      break;
    case kJobActionUpdate:
      UpdateJob(update.dataSource, update.jobId, update.info);
      break;
    case kJobActionRemove:
      RemoveJob(update.dataSource, update.jobId);
      break;
    case kJobActionNoChange3:
    case kJobActionNoChange4:
      break;
    default:
      return String();
  }
  return update.dataSource;
}

String CDataJobs::ApplyJobLogUpdate(const CJobLogUpdate& update) {
  switch (update.logAction) {
    case kJobActionAdd:
      AddJob(update.dataSource, update.jobId, update.info);
      break;
    case kJobActionNoChange3:
      break;
    case kJobActionRemove:
      RemoveJob(update.dataSource, update.jobId);
      break;
    default:
      return String();
  }
  return update.dataSource;
}

String CDataJobs::AddJobFromAttributes(const String& dataSource, int32_t number,
                                       const CorvaneKeyList* list) {
  CJobLogUpdate update;
  update.FromAttributes(dataSource, number, list);
  update.logAction = kJobActionAdd;
  return ApplyJobLogUpdate(update);
}

void CDataJobs::AddJob(const String& dataSource, const String& jobId, const CJobInfo& job) {
  std::lock_guard<std::mutex> guard(m_lock);
  JobMap& jobs = m_jobs[dataSource];
  // Checked before allocating, so a repeated id neither replaces the stored job nor leaves a new
  // object without an owner.
  if (jobs.count(jobId)) return;
  jobs.emplace(jobId, new CJobInfo(job));
}

void CDataJobs::UpdateJob(const String& dataSource, const String& jobId, const CJobInfo& job) {
  std::lock_guard<std::mutex> guard(m_lock);
  auto source = m_jobs.find(dataSource);
  if (source == m_jobs.end()) return;
  auto it = source->second.find(jobId);
  if (it == source->second.end()) return;
  it->second->UpdateValues(job);
}

// Leaves the data source in place even when its last job goes, so CountJobs then gives 0.
void CDataJobs::RemoveJob(const String& dataSource, const String& jobId) {
  std::lock_guard<std::mutex> guard(m_lock);
  auto source = m_jobs.find(dataSource);
  if (source == m_jobs.end()) return;
  auto it = source->second.find(jobId);
  if (it == source->second.end()) return;
  // Must precede erase, which invalidates the iterator.
  delete it->second;
  source->second.erase(it);
}

void CDataJobs::RemoveDataSourceJobs(const String& dataSource) {
  std::lock_guard<std::mutex> guard(m_lock);
  auto source = m_jobs.find(dataSource);
  if (source == m_jobs.end()) return;
  for (auto& job : source->second) delete job.second;
  m_jobs.erase(source);
}

// Pairs ids and jobs by position and ignores the surplus of the longer list: three ids and two
// jobs add at most two. One lock covers the whole batch, so readers never see part of it.
void CDataJobs::AddJobs(const String& dataSource, const std::vector<String>& jobIds,
                        const std::vector<CJobInfo>& jobs) {
  std::lock_guard<std::mutex> guard(m_lock);
  JobMap& map = m_jobs[dataSource];
  std::size_t n = std::min(jobIds.size(), jobs.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (map.count(jobIds[i])) continue;
    map.emplace(jobIds[i], new CJobInfo(jobs[i]));
  }
}

int CDataJobs::GetJobKeyValues(const String& dataSource, const String& jobId,
                               std::vector<StringPair>& pairs, int32_t& deviceIndex,
                               String& pdl) const {
  std::lock_guard<std::mutex> guard(m_lock);
  auto source = m_jobs.find(dataSource);
  if (source == m_jobs.end()) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  auto it = source->second.find(jobId);
  if (it == source->second.end()) return AP_ERROR_JOB_ID_NOT_FOUND;
  // Runs under the lock, since another thread could otherwise delete the job during the read.
  it->second->GetKeyValues(pairs, deviceIndex, pdl);
  return AP_OK;
}

int CDataJobs::GetJobAttribute(const String& dataSource, const String& jobId, const String& name,
                               String& value, String& wideValue) const {
  std::lock_guard<std::mutex> guard(m_lock);
  auto source = m_jobs.find(dataSource);
  if (source == m_jobs.end()) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  auto it = source->second.find(jobId);
  if (it == source->second.end()) return AP_ERROR_JOB_ID_NOT_FOUND;
  String found = it->second->GetAttribute(name);
  // An attribute that exists with an empty value also counts as not found. This path clears value
  // but leaves wideValue alone; the two earlier errors touch neither.
  if (found.empty()) {
    value.clear();
    return AP_ERROR_JOB_ATTRIBUTE_NOT_FOUND;
  }
  value = found;
  wideValue = found;
  return AP_OK;
}

int CDataJobs::CountJobs(const String& dataSource) const {
  std::lock_guard<std::mutex> guard(m_lock);
  auto source = m_jobs.find(dataSource);
  // -1 means an unknown data source, 0 a known one without jobs.
  return source == m_jobs.end() ? -1 : static_cast<int>(source->second.size());
}

}  // namespace zqn_ap_internal_framework
