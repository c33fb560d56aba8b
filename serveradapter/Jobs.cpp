// Blocking requests on a server's jobs: the job list, page counts, single and
// all attributes, attribute writes (whole or in chunks), mixed-media blanking,
// archives, previews and their files, the imposition page information, the
// print-queue-manager id, the rerun of a job, job actions and the
// variable-data masters.
#include <cstdlib>
#include <cstring>
#include <set>

#include "corvane/cxp10.h"
#include "corvane/globobj.h"
#include "corvane/zqnm.h"
#include "framework/DataMgr.h"
#include "framework/ResultCodes.h"
#include "serveradapter/Blocking.h"
#include "serveradapter/Comm_Corvane.h"
#include "serveradapter/Utilities.h"

namespace zqn_ap_internal_framework {

namespace {
const int kChunk = 1500;
const std::size_t kJobPage = 100;

int RotationOf(int32_t orientation) {
  switch (orientation) {
    case 2:
      return 90;
    case 3:
      return 270;
    case 4:
      return 180;
    default:
      return 0;
  }
}

// A path of the global-object tree; its texts come from the client library's
// allocator, which GLOBOBJ_FreePath hands back.
class CObjectPath {
 public:
  CObjectPath() { m_path.names = static_cast<char**>(corvane_calloc(3, sizeof(char*))); }
  void Set(const std::vector<std::string>& parts) {
    Clear();
    if (!m_path.names) return;
    for (std::size_t i = 0; i < parts.size() && i < 3; ++i) m_path.names[i] = ClientText(parts[i]);
    m_path.count = static_cast<int32_t>(parts.size() < 3 ? parts.size() : 3);
  }
  void Free(CorvaneConnection* handle) {
    Clear();
    GLOBOBJ_FreePath(handle, &m_path, 0);
  }
  const CorvaneObjectPath* Get() const { return &m_path; }

 private:
  void Clear() {
    for (int i = 0; m_path.names && i < 3; ++i) {
      corvane_free(m_path.names[i]);
      m_path.names[i] = nullptr;
    }
    m_path.count = 0;
  }
  CorvaneObjectPath m_path{};
};

// A master name as the ASCII text of a path: any other character becomes "_".
std::string AsciiName(const String& name) {
  std::string out;
  for (wxString::const_iterator it = name.begin(); it != name.end(); ++it) {
    wxUniChar c = *it;
    out += c.GetValue() < 0x80 ? static_cast<char>(c.GetValue()) : '_';
  }
  return out;
}

std::string AttributeOf(const CorvaneKeyList* list, const char* name) {
  for (int32_t i = 0; list && list->names && i < list->count; ++i)
    if (list->names[i] && std::strcmp(list->names[i], name) == 0)
      return list->values && list->values[i] ? list->values[i] : "";
  return std::string();
}

bool HasAttribute(const CorvaneKeyList* list, const char* name) {
  for (int32_t i = 0; list && list->names && i < list->count; ++i)
    if (list->names[i] && std::strcmp(list->names[i], name) == 0) return true;
  return false;
}
}  // namespace

// ---------------------------------------------------------------------------
// Job list, pages, one attribute

int CComm_Corvane::GetJobList(const String& name, std::vector<String>& jobs) {
  TicketUse t = UseTicket(name);
  if (!t || !SessionHandle(t->JobSession())) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  int32_t n = 0;
  int result = JOBM_getNumJobs(t->JobSession(), &n, 0);
  if (result != 0) return result;
  if (n < 0) n = 0;
  std::vector<char> buffers(static_cast<std::size_t>(n ? n : 1) * CORVANE_JOB_ID_SIZE, '\0');
  auto* ids = reinterpret_cast<char(*)[CORVANE_JOB_ID_SIZE]>(buffers.data());
  int32_t count = 0;
  result = JOBM_getJobList(t->JobSession(), 0, n, ids, &count, 0);
  if (result == 0)
    // An id that fills its buffer has no terminator: it is read within the buffer.
    for (int32_t i = 0; i < count && i < n; ++i)
      jobs.push_back(FromUtf8Bounded(ids[i], CORVANE_JOB_ID_SIZE));
  return result;
}

int CComm_Corvane::GetNumPages(const String& name, const String& jobId, int& count) {
  TicketUse t = UseTicket(name);
  if (!t || !SessionHandle(t->JobSession())) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  int32_t pages = 0;
  std::string id = jobId.ToStdString();
  int result = JOBM_getNumPages(t->JobSession(), id.c_str(), &pages, 0);
  if (result == 0) count = pages;
  return result;
}

int CComm_Corvane::GetJobAttribute(const String& name, const String& jobId,
                                   const String& attribute, String& value) {
  TicketUse t = UseTicket(name);
  if (!t || !SessionHandle(t->JobSession())) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  std::string id = jobId.ToStdString(), key = attribute.ToStdString();
  char* text = nullptr;
  int result = JOBM_getJobAttribute(t->JobSession(), id.c_str(), key.c_str(), &text, 0);
  if (result != 0 || !text || !*text) {
    corvane_free(text);
    return result;
  }
  if (attribute.StartsWith("utf8") || t->IsUtf8Attribute(key.c_str())) {
    value = FromUtf8(text);
  } else if (t->IsUtf8Server() &&
             (attribute.CmpNoCase("title") == 0 || attribute.CmpNoCase("username") == 0)) {
    char* twin = nullptr;
    std::string twinKey = "utf8" + key;
    if (JOBM_getJobAttribute(t->JobSession(), id.c_str(), twinKey.c_str(), &twin, 0) == 0 && twin &&
        *twin)
      value = FromUtf8(twin);
    else
      value = t->DecodeAttributeValue(key.c_str(), text);
    corvane_free(twin);
  } else {
    value = t->DecodeAttributeValue(key.c_str(), text);
  }
  corvane_free(text);
  return 0;
}

// ---------------------------------------------------------------------------
// Previews

int CComm_Corvane::PreviewFileName(CServerTicket& t, const std::string& jobId, int page,
                                   char* name, int32_t& orientation) {
  std::memset(name, 0, 256);
  orientation = 0;
  int result = JOBM_getPreviewFilename2(t.JobSession(), jobId.c_str(), page + 1, 0, 0.0f, 0, 0, 3,
                                        name, &orientation, 0);
  if (result != 0) {
    orientation = 0;
    result = JOBM_getPreviewFilename(t.JobSession(), jobId.c_str(), page + 1, 0, 0.0f, 0, 0, 3,
                                     name, 0);
  }
  name[255] = '\0';
  return result;
}

int CComm_Corvane::GetNumPreviewPages(const String& name, const String& jobId, int& count) {
  std::string id = jobId.ToStdString();
  count = 0;
  for (int page = 0;; ++page) {
    TicketUse t = UseTicket(name);
    if (!t || !SessionHandle(t->JobSession()) || !t->Connection())
      return page == 0 ? AP_ERROR_DATA_SOURCE_NOT_FOUND : AP_OK;
    CTimeoutScope timeout(t->Connection(), 90);
    char file[256];
    int32_t orientation = 0;
    if (PreviewFileName(*t, id, page, file, orientation) != 0) break;
    ++count;
  }
  return AP_OK;
}

int CComm_Corvane::CheckPreviewPage(const String& name, const String& jobId, int page) {
  TicketUse t = UseTicket(name);
  if (!t || !SessionHandle(t->JobSession()) || !t->Connection()) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  CTimeoutScope timeout(t->Connection(), 90);
  char file[256];
  int32_t orientation = 0;
  return PreviewFileName(*t, jobId.ToStdString(), page, file, orientation);
}

int CComm_Corvane::DownloadPreview(const String& name, const String& jobId, int page,
                                   const String& localPath, int& rotation) {
  TicketUse t = UseTicket(name);
  if (!t || !SessionHandle(t->JobSession()) || !t->Connection()) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  CTimeoutScope timeout(t->Connection(), 90);
  char file[256];
  int32_t orientation = 0;
  int result = PreviewFileName(*t, jobId.ToStdString(), page, file, orientation);
  if (result != 0) return result;
  result = t->OpenFileTransferSession();
  if (result == 0) {
    std::string local = LocalPathText(localPath);
    result = FT_getFile(t->FileTransferSession(), file, local.c_str(), nullptr, 0);
  }
  rotation = RotationOf(orientation);
  return result;
}

int CComm_Corvane::RemoveImposePageInfo(const String& name, const String& jobId) {
  TicketUse t = UseTicket(name);
  if (!t || !SessionHandle(t->JobSession()) || !t->Connection()) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  std::string id = jobId.ToStdString();
  int32_t pqm = -1;
  int result = ZQNM_getPQMId(t->Connection(), id.c_str(), &pqm, 0);
  if (result != 0 || pqm < 0) return result;
  result = t->OpenFileTransferSession();
  if (result != 0) return result;
  char path[128];
  std::snprintf(path, sizeof path, "/not-scsi0/spool/jobconf/vdpimpose/pageinfo_dir_%d", pqm);
  return FT_rmrfdir(t->FileTransferSession(), path, 0);
}

// ---------------------------------------------------------------------------
// All attributes, writes, blanking, archives

int CComm_Corvane::BlockGetJobAttributes(const String& name, const String& jobId,
                                         StringPairList& attributes) {
  TicketUse t = UseTicket(name);
  if (!t || !SessionHandle(t->JobSession())) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  std::string id = jobId.ToStdString();
  CorvaneKeyList* record = nullptr;
  int result = JOBM_getJobAttributes(t->JobSession(), id.c_str(), &record, 0);
  if (result == 0 && record)
    t->DecodeJobAttributes(attributes, record->names, record->values, record->count);
  if (record) freeCorvaneAttributes(record);
  // The document size of the job's preparse data; its read never fails the request.
  char** keys = nullptr;
  char** values = nullptr;
  int32_t count = 0;
  if (t->Connection() &&
      ZQNM_getJobPreparse(t->Connection(), id.c_str(), &keys, &values, &count, 0) == 0 && keys &&
      values) {
    for (int32_t i = 0; i < count; ++i) {
      if (!keys[i] || std::strcmp(keys[i], "*PageSize") != 0) continue;
      StringPair size("document size", StringFromServerText(values[i], t->ServerConverter()));
      if (!SetPairValue(attributes, size)) attributes.push_back(size);
      break;
    }
  }
  freeStringList(keys, count);
  freeStringList(values, count);
  return result;
}

int CComm_Corvane::BlockSetJobAttributes(const String& name, const String& jobId,
                                         const StringPairList& attributes) {
  TicketUse t = UseTicket(name);
  if (!t || !SessionHandle(t->JobSession())) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  std::vector<std::string> keys, values;
  t->EncodeJobAttributes(attributes, keys, values);
  CClientRecord record;
  for (std::size_t i = 0; i < keys.size(); ++i) record.Add(keys[i], values[i]);
  std::string id = jobId.ToStdString();
  return JOBM_setJobAttributes(t->JobSession(), id.c_str(), record.Get(), 0);
}

int CComm_Corvane::BlockRemoveMixedMediaAttributes(const String& name, const String& jobId) {
  StringPairList attributes;
  int result = BlockGetJobAttributes(name, jobId, attributes);
  if (result != 0) return result;
  StringPairList blank;
  for (const StringPair& p : attributes)
    if (IsMixedMediaKey(p.key)) blank.emplace_back(p.key, String());
  return blank.empty() ? AP_OK : BlockSetJobAttributes(name, jobId, blank);
}

int CComm_Corvane::BlockUnarchiveJob(const String& name, const String& jobId, String& restored) {
  TicketUse t = UseTicket(name);
  if (!t || !SessionHandle(t->JobSession())) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  std::string id = jobId.ToStdString();
  char* text = nullptr;
  int result = JOBM_unarchiveJob(t->JobSession(), id.c_str(), &text, 0);
  if (result == 0 && text) restored = FromSystemText(text);
  corvane_free(text);
  return result;
}

int CComm_Corvane::SetJobAttributes(const String& name, const JobAttributesRecord& record) {
  TicketUse t = UseTicket(name);
  if (!t || !SessionHandle(t->JobSession())) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  // The timeout belongs to the connection that carries the job session.
  CTimeoutScope timeout(t->Connection(), 180);
  if (record.keys.size() >= static_cast<std::size_t>(kChunk))
    return SetJobAttributesInChunks(t->JobSession(), record, kChunk);
  return WriteJobAttributes(t->JobSession(), record, 0, record.keys.size());
}

int CComm_Corvane::WriteJobAttributes(CorvaneSession* session, const JobAttributesRecord& record,
                                      std::size_t start, std::size_t end) {
  CClientRecord list;
  for (std::size_t i = start; i < end && i < record.keys.size(); ++i) {
    const std::string& value = i < record.values.size() ? record.values[i] : std::string();
    // An empty value goes with a null value pointer.
    if (value.empty()) list.AddWithoutValue(record.keys[i]);
    else list.Add(record.keys[i], value);
  }
  return JOBM_setJobAttributes(session, record.jobId.c_str(), list.Get(), 0);
}

int CComm_Corvane::SetJobAttributesInChunks(CorvaneSession* session,
                                            const JobAttributesRecord& record, int chunk) {
  std::size_t size = static_cast<std::size_t>(chunk < 1 ? 1 : chunk);
  for (std::size_t start = 0; start < record.keys.size(); start += size) {
    int result = WriteJobAttributes(session, record, start, start + size);
    if (result != 0) return result;
  }
  return AP_OK;
}

// ---------------------------------------------------------------------------
// Rerun, queue id, attribute keys, job actions

int CComm_Corvane::BlockPerformPressQueueJobAction(const String& name, const String& jobId,
                                                   bool first, bool second) {
  TicketUse t = UseTicket(name);
  if (!t || !SessionHandle(t->JobSession())) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  std::string id = jobId.ToStdString();
  return JOBM_recallAndRerip(t->JobSession(), id.c_str(), first ? 1 : 0, second ? 1 : 0, 0);
}

int CComm_Corvane::GetPQMId(const String& name, const String& jobId, int32_t& out) {
  TicketUse t = UseTicket(name);
  if (!t || !SessionHandle(t->JobSession())) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  std::string id = jobId.ToStdString();
  int32_t pqm = -1;
  int result = ZQNM_getPQMId(t->Connection(), id.c_str(), &pqm, 0);
  if (result == 0 || pqm < 0) out = pqm;
  return result;
}

int CComm_Corvane::GetJobQueueId(const String& name, const String& jobId, uint32_t& id) {
  int32_t pqm = -1;
  int result = GetPQMId(name, jobId, pqm);
  if (result == 0) id = static_cast<uint32_t>(pqm);
  return result;
}

int CComm_Corvane::BlockGetAttributeKeys(const String& name, KeyOptionsRequest& request,
                                         std::vector<String>& keys) {
  TicketUse t = UseTicket(name);
  if (!t || !SessionHandle(t->AttributeSession())) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  CorvaneKey** records = nullptr;
  char** auxiliary = nullptr;
  int32_t count = 0;
  int result = ATTR_getAttributeKeysEx(t->AttributeSession(), request.deviceIndex,
                                       request.group.c_str(), &records, &auxiliary, &count, nullptr, 0);
  if (result != 0) return result;
  for (int32_t i = 0; i < count; ++i) {
    if (records && records[i] && records[i]->name) keys.push_back(FromLocaleText(records[i]->name));
    if (auxiliary) corvane_free(auxiliary[i]);
    if (records && records[i]) ATTR_freeKey(SessionHandle(t->AttributeSession()), records[i], 0);
  }
  corvane_free(records);
  corvane_free(auxiliary);
  return result;
}

int CComm_Corvane::PerformJobsAction(const String& name, const std::vector<std::string>& jobIds,
                                     int action) {
  TicketUse t = UseTicket(name);
  if (!t || !SessionHandle(t->JobSession())) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  std::vector<const char*> ids;
  for (const std::string& id : jobIds) ids.push_back(id.c_str());
  return JOBM_performAction(t->JobSession(), ids.empty() ? nullptr : ids.data(),
                            static_cast<int32_t>(ids.size()), action, 0);
}

// ---------------------------------------------------------------------------
// Variable-data masters

int CComm_Corvane::BlockGetDatavaneNames(const String& name, DatavaneMasterMap& masters) {
  TicketUse t = UseTicket(name);
  if (!t || !SessionHandle(t->JobSession())) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  CDataSourceUserInfo info;
  if (CDataMgr::Instance()->GetServerUserInfo(name, info) != AP_OK) return AP_OK;
  auto flag = info.features.find("FEAT_DV_PREVIEW_GLOBOBJ_CALL");
  bool global = flag != info.features.end() && flag->second.CmpNoCase("YES") == 0;
  return global ? DatavaneMastersFromObjects(*t, masters) : DatavaneMastersFromJobs(*t, masters);
}

int CComm_Corvane::DatavaneMastersFromJobs(CServerTicket& t, DatavaneMasterMap& masters) {
  int32_t n = 0;
  int result = JOBM_getNumJobs(t.JobSession(), &n, 0);
  if (result != 0) return result;
  bool utf8 = t.IsUtf8Server();
  const char* titleKey = utf8 ? "utf8title" : "title";
  char* names[] = {const_cast<char*>("is datavane master?"),
                   const_cast<char*>("datavane master name"),
                   const_cast<char*>("datavane master number"), const_cast<char*>("ID"),
                   const_cast<char*>(titleKey)};
  char* wanted[] = {const_cast<char*>("yes"), nullptr, nullptr, nullptr, nullptr};
  int32_t numbers[] = {0, 0, 0, 0, 0};
  CorvaneSelection selection{names, wanted, numbers, 5};
  for (int32_t start = 0; start < n; start += static_cast<int32_t>(kJobPage)) {
    std::vector<char> buffers(kJobPage * CORVANE_JOB_ID_SIZE, '\0');
    auto* ids = reinterpret_cast<char(*)[CORVANE_JOB_ID_SIZE]>(buffers.data());
    CorvaneKeyList** jobs = nullptr;
    int32_t count = 0;
    result = JOBM_getJobListWithSelectedAttributes(t.JobSession(), start,
                                                   static_cast<int32_t>(kJobPage), ids, &selection,
                                                   &jobs, &count, 0);
    if (result != 0) break;
    for (int32_t i = 0; i < count; ++i) {
      CorvaneKeyList* job = jobs ? jobs[i] : nullptr;
      if (!job) continue;
      DatavaneMaster master;
      master.name = FromSystemText(AttributeOf(job, "datavane master name").c_str());
      master.number = FromSystemText(AttributeOf(job, "datavane master number").c_str());
      std::string title = AttributeOf(job, titleKey);
      master.title = utf8 ? FromUtf8(title.c_str())
                          : StringFromServerText(title.c_str(), t.ServerConverter());
      String id = FromSystemText(AttributeOf(job, "ID").c_str());
      if (HasAttribute(job, "ID")) masters.emplace(id, master);  // the first entry of an id stays
      freeCorvaneAttributes(job);
    }
    corvane_free(jobs);
  }
  return result;
}

int CComm_Corvane::DatavaneMastersFromObjects(CServerTicket& t, DatavaneMasterMap& masters) {
  CorvaneConnection* handle = t.Connection();
  CorvaneSession session{};
  GLOBOBJ_openSession(handle, &session, 0);
  CObjectPath path;
  int result = 0;
  for (const char* folder : {"DV1", "DV2"}) {
    path.Set({"Datavane", folder});
    CorvaneObjectList* objects = nullptr;
    result = GLOBOBJ_GetObjList(&session, path.Get(), &objects, 0);
    if (result != 0 || !objects) continue;
    for (int32_t i = 0; i < objects->count; ++i) {
      const char* object = objects->names ? objects->names[i] : nullptr;
      if (!object) continue;
      path.Set({"Datavane", folder, object});
      CorvaneObjectJobs* jobs = nullptr;
      result = GLOBOBJ_GetJobsEx2(&session, path.Get(), &jobs, 0);
      if (result != 0 || !jobs) continue;
      for (int32_t j = 0; j < jobs->count; ++j) {
        const CorvaneObjectJob& job = jobs->jobs[j];
        if (GLOBOBJ_JobIsMasterEx(handle, job.number, 0) != 0) continue;
        DatavaneMaster master;
        master.name = master.title = FromUtf8(job.title);
        master.number = IntToString(std::atoi(object));
        masters.emplace(FromUtf8(job.id), master);
        break;
      }
      GLOBOBJ_FreeJobsEx2(handle, jobs, 0);
    }
    GLOBOBJ_FreeList(handle, objects, 0);
  }
  path.Free(handle);
  GLOBOBJ_closeSession(&session, 0);
  return result;
}

int CComm_Corvane::BlockGetDatavaneMasters(const String& name, StringPairList& masters,
                                           std::vector<String>& texts) {
  TicketUse t = UseTicket(name);
  CorvaneConnection* handle = t ? t->Connection() : nullptr;
  CorvaneSession session{};
  GLOBOBJ_openSession(handle, &session, 0);
  CObjectPath path;
  for (StringPair& master : masters) {
    path.Set({"Datavane", "DV1", AsciiName(master.key)});
    CorvaneObjectJobs* jobs = nullptr;
    int result = GLOBOBJ_GetJobsEx2(&session, path.Get(), &jobs, 0);
    // One text per master: empty when the master has no master job.
    String text;
    if (result == 0 && jobs)
      for (int32_t j = 0; j < jobs->count; ++j) {
        const CorvaneObjectJob& job = jobs->jobs[j];
        if (GLOBOBJ_JobIsMasterEx(handle, job.number, 0) != 0) continue;
        master.value = FromUtf8(job.title);
        text = FromUtf8(job.id);
        break;
      }
    texts.push_back(text);
    if (jobs) GLOBOBJ_FreeJobsEx2(handle, jobs, 0);
  }
  path.Free(handle);
  GLOBOBJ_closeSession(&session, 0);
  return AP_OK;
}

}  // namespace zqn_ap_internal_framework
