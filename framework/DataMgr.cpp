#include "framework/DataMgr.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "framework/ApplicationProcessor.h"
#include "framework/EventRecords.h"
#include "framework/PathUtil.h"
#include "framework/ResultCodes.h"
#include "platform/text/CodePage.h"

namespace zqn_ap_internal_framework {

namespace {
String FromCodePage(const std::string& text) { return String(qvtext::FromSystemCodePage(text)); }
}  // namespace

CDataMgr::~CDataMgr() {
  std::lock_guard<std::mutex> guard(m_lock);
  m_servers.clear();
  m_textPool.clear();
}

CDataSourceUserInfo* CDataMgr::FindLocked(const String& name) const {
  auto it = m_servers.find(name);
  return it == m_servers.end() ? nullptr : it->second.get();
}

String CDataMgr::WithRecord(const String& name,
                            const std::function<String(CDataSourceUserInfo&)>& fn) {
  std::lock_guard<std::mutex> guard(m_lock);
  CDataSourceUserInfo* info = FindLocked(name);
  return info ? fn(*info) : String();
}

int CDataMgr::AddDataSource(const String& name) {
  std::lock_guard<std::mutex> guard(m_lock);
  if (CDataSourceUserInfo* info = FindLocked(name)) {
    switch (info->state) {
      case kServerNotConnected: return AP_ERROR_ITEM_ON_LIST;
      case kServerConnecting: return AP_ERROR_ITEM_CONNECTING;
      case kServerConnected: return AP_ERROR_ITEM_CONNECTED;
      case kServerDisconnecting: return AP_ERROR_ITEM_DISCONNECTING;
      case kServerDisconnected: return AP_ERROR_ITEM_DISCONNECTED;
      default: return AP_OK;
    }
  }
  std::unique_ptr<CDataSourceUserInfo> info(new CDataSourceUserInfo());
  info->name = name;
  m_servers.emplace(name, std::move(info));
  return AP_OK;
}

int CDataMgr::AddDataSources(const std::vector<CDataSourceDescription>& descriptions) {
  std::lock_guard<std::mutex> guard(m_lock);
  for (const CDataSourceDescription& d : descriptions) {
    String name = FromCodePage(d.name);
    if (FindLocked(name)) continue;
    std::unique_ptr<CDataSourceUserInfo> info(new CDataSourceUserInfo());
    info->name = name;
    info->displayName = FromCodePage(d.displayName);
    info->description = d;
    m_servers.emplace(name, std::move(info));
  }
  return AP_OK;
}

int CDataMgr::RemoveDataSource(const String& name) {
  std::unique_ptr<CDataSourceUserInfo> removed;
  std::lock_guard<std::mutex> guard(m_lock);
  auto it = m_servers.find(name);
  if (it == m_servers.end()) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  removed = std::move(it->second);
  m_servers.erase(it);
  return AP_OK;
}

int CDataMgr::GetServerState(const String& name, int32_t& state) const {
  if (name.empty()) return AP_ERROR_NULL_PARAMETER;
  std::lock_guard<std::mutex> guard(m_lock);
  CDataSourceUserInfo* info = FindLocked(name);
  if (!info) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  state = info->state;
  return AP_OK;
}

int CDataMgr::StoreServerState(const String& name, int32_t state) {
  if (name.empty()) return AP_ERROR_NULL_PARAMETER;
  std::lock_guard<std::mutex> guard(m_lock);
  CDataSourceUserInfo* info = FindLocked(name);
  if (!info) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  info->state = state;
  return AP_OK;
}

int CDataMgr::SetServerState(const String& name, int32_t state) {
  int result = AP_OK;
  {
    std::lock_guard<std::mutex> guard(m_lock);
    auto it = m_servers.find(name);
    if (it == m_servers.end())
      result = AP_ERROR_DATA_SOURCE_NOT_FOUND;
    else if (it->second)
      it->second->state = state;
  }
  if (state == kServerDisconnected) m_jobs.RemoveDataSourceJobs(name);
  return result;
}

int CDataMgr::BeginConnect(const String& name) {
  if (name.empty()) return AP_ERROR_NULL_PARAMETER;
  std::lock_guard<std::mutex> guard(m_lock);
  CDataSourceUserInfo* info = FindLocked(name);
  if (!info) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  switch (info->state) {
    case kServerConnecting: return AP_ERROR_ITEM_CONNECTING;
    case kServerConnected: return AP_ERROR_ITEM_CONNECTED;
    case kServerDisconnecting: return AP_ERROR_ITEM_DISCONNECTING;
    default: info->state = kServerConnecting; return AP_OK;
  }
}

int CDataMgr::StoreConnectionData(const String& name, const CDataTransConnect* data) {
  int result;
  {
    std::lock_guard<std::mutex> guard(m_lock);
    CDataSourceUserInfo* info = FindLocked(name);
    if (!info) {
      result = AP_ERROR_DATA_SOURCE_NOT_FOUND;
    } else {
      result = info->SetFromConnection(data);
      if (result == AP_OK && !name.empty()) info->state = kServerConnected;
    }
  }
  PublishEvent(name, kEventConnected, nullptr, -1);
  return result;
}

int CDataMgr::GetServerDisplayName(const String& name, String& displayName) const {
  if (name.empty()) return AP_ERROR_NULL_PARAMETER;
  std::lock_guard<std::mutex> guard(m_lock);
  CDataSourceUserInfo* info = FindLocked(name);
  if (!info) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  displayName = info->displayName;
  return AP_OK;
}

int CDataMgr::GetServerUserInfo(const String& name, CDataSourceUserInfo& out) const {
  std::lock_guard<std::mutex> guard(m_lock);
  for (const auto& entry : m_servers) {
    if (entry.second && entry.second->name == name) {
      out.Assign(*entry.second);
      return AP_OK;
    }
  }
  return AP_ERROR_DATA_SOURCE_NOT_FOUND;
}

int CDataMgr::GetAllUserInfo(std::vector<CDataSourceUserInfo>& infos) const {
  std::lock_guard<std::mutex> guard(m_lock);
  for (const auto& entry : m_servers)
    if (entry.second) infos.emplace_back(*entry.second);
  return AP_OK;
}

int CDataMgr::FindUserInfo(const String& name, CDataSourceUserInfo** info) {
  std::lock_guard<std::mutex> guard(m_lock);
  CDataSourceUserInfo* found = FindLocked(name);
  if (!found) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  if (info) *info = found;
  return AP_OK;
}

int CDataMgr::GetDeviceCount(const String& name, int& count) const {
  std::lock_guard<std::mutex> guard(m_lock);
  CDataSourceUserInfo* info = FindLocked(name);
  if (!info) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  count = static_cast<int>(info->devices.size());
  return AP_OK;
}

int CDataMgr::SetDeviceFontLists(const String& name, const std::vector<CFontList>& lists) {
  std::lock_guard<std::mutex> guard(m_lock);
  CDataSourceUserInfo* info = FindLocked(name);
  if (!info) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  return info->SetDeviceFontLists(lists);
}

int CDataMgr::GetDeviceFontLists(const String& name, std::vector<CFontList>& lists) const {
  std::lock_guard<std::mutex> guard(m_lock);
  CDataSourceUserInfo* info = FindLocked(name);
  if (!info) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  for (const CDeviceEntry& d : info->devices) lists.push_back(d.fonts);
  return AP_OK;
}

int CDataMgr::SetLogoFilePath(const String& name, const String& path) {
  std::lock_guard<std::mutex> guard(m_lock);
  CDataSourceUserInfo* info = FindLocked(name);
  if (!info) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  info->logoPath = path;
  return AP_OK;
}

int CDataMgr::GetLogoFilePath(const String& name, String& path) const {
  std::lock_guard<std::mutex> guard(m_lock);
  CDataSourceUserInfo* info = FindLocked(name);
  if (!info) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  path = info->logoPath;
  return AP_OK;
}

int CDataMgr::MakeLogoFilePath(const String& name, String& path) {
  return MakeServerFilePath(name, "logo.bmp", path);
}

int CDataMgr::MakeServerFilePath(const String& name, const String& fileName, String& path) {
  {
    std::lock_guard<std::mutex> guard(m_lock);
    if (!FindLocked(name)) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  }
  if (!IsSinglePathComponent(fileName)) return AP_ERROR_NULL_PARAMETER;
  String folder;
  int result;
  {
    // Connection steps come here on the request worker, also while the
    // processor is being destroyed: only a live one is asked, none is made.
    CProcessSingleton<CApplicationProcessor>::Use processor;
    if (!processor) return AP_ERROR_NOT_INITIALIZED;
    result = processor->GetTempFolder(folder, true);
  }
  if (result != AP_OK) return result;
  path = folder;
  if (!EnsurePrivateFolder(folder)) return AP_ERROR_TMP_PATH_INCOMPLETE;
  if (IsSinglePathComponent(name)) {
    folder += "/" + name;
    if (!EnsurePrivateFolder(folder)) return AP_ERROR_TMP_PATH_INCOMPLETE;
  }
  path = folder + "/" + fileName;
  ::unlink(path.ToStdString().c_str());
  return AP_OK;
}

int CDataMgr::GetJobPrinterDescription(const String& name, const String& jobId, String& path) {
  String pdl = "postscript";
  int32_t device = -1;
  std::vector<StringPair> pairs;
  int result = m_jobs.GetJobKeyValues(name, jobId, pairs, device, pdl);
  if (result != AP_OK) return result;
  String fileName = "ppd" + IntToString(device) + (pdl == "pcl" ? ".pdd" : ".ppd");
  String local;
  result = MakeServerFilePath(name, fileName, local);
  if (result != AP_OK) return result;
  String language;
  {
    CProcessSingleton<CApplicationProcessor>::Use processor;
    if (!processor) return AP_ERROR_NOT_INITIALIZED;
    processor->GetServerLocale(name, language);
  }
  if (language.empty()) language = "en";
  FileTransferRequest request;
  request.localPath = qvtext::ToSystemCodePage(local);
  request.language = qvtext::ToSystemCodePage(language);
  request.pdl = qvtext::ToSystemCodePage(pdl);
  request.deviceIndex = device;
  result = TransferFile(name, request);
  if (result == AP_OK) path = local;
  return result;
}

int CDataMgr::CheckJob(const String& name, const String& jobId) const {
  std::vector<StringPair> pairs;
  int32_t device = -1;
  String pdl = "postscript";
  return m_jobs.GetJobKeyValues(name, jobId, pairs, device, pdl);
}

int CDataMgr::GetJobAttribute(const String& name, const String& jobId, const String& key,
                              String& value, String& wideValue) const {
  return m_jobs.GetJobAttribute(name, jobId, key, value, wideValue);
}

const String* CDataMgr::InternText(const String& text) {
  if (text.empty()) return nullptr;
  std::lock_guard<std::mutex> guard(m_lock);
  return &*m_textPool.insert(text).first;
}

int CDataMgr::CreateJobEventHandler(const String& name, CEventHandlerHolder** holder) {
  {
    std::lock_guard<std::mutex> guard(m_lock);
    if (!FindLocked(name)) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  }
  if (!holder) return AP_ERROR_NULL_PARAMETER;
  *holder = new CEventHandlerHolder{[this](const void* event) { return m_jobs.OnJobEvent(event); }};
  return AP_OK;
}

int CDataMgr::CreateJobSummaryEventHandler(const String& name, CEventHandlerHolder** holder) {
  std::lock_guard<std::mutex> guard(m_lock);
  CDataSourceUserInfo* info = FindLocked(name);
  if (!info) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  if (info->jobSummary) return AP_OK;
  if (!holder) return AP_ERROR_NULL_PARAMETER;
  info->jobSummary.reset(new CJobSummary());
  *holder = new CEventHandlerHolder{[this, name](const void* event) {
    return WithRecord(name, [event](CDataSourceUserInfo& r) { return r.OnJobSummaryEvent(event); });
  }};
  return AP_OK;
}

int CDataMgr::CreateDeviceEventHandler(const String& name, CEventHandlerHolder** holder) {
  {
    std::lock_guard<std::mutex> guard(m_lock);
    if (!FindLocked(name)) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  }
  if (!holder) return AP_ERROR_NULL_PARAMETER;
  *holder = new CEventHandlerHolder{[this, name](const void* event) {
    return WithRecord(name, [event](CDataSourceUserInfo& r) { return r.OnDeviceEvent(event); });
  }};
  return AP_OK;
}

int CDataMgr::CreateServerEventHandler(const String& name, CEventHandlerHolder** holder) {
  {
    std::lock_guard<std::mutex> guard(m_lock);
    if (!FindLocked(name)) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  }
  if (!holder) return AP_ERROR_NULL_PARAMETER;
  *holder = new CEventHandlerHolder{[this, name](const void* event) {
    return WithRecord(name, [event](CDataSourceUserInfo& r) { return r.OnServerEvent(event); });
  }};
  return AP_OK;
}

namespace {
String CallHolder(const void* event, void* holder) {
  CEventHandlerHolder* h = static_cast<CEventHandlerHolder*>(holder);
  if (!event || !h || !h->handler) return String();
  return h->handler(event);
}
}  // namespace

void CDataMgr::OnJobEvent(const void* event, void* holder) {
  const JobEventRecord* e = static_cast<const JobEventRecord*>(event);
  if (!e || !holder || !e->jobId) return;
  if (!e->attributes && e->type != 2) return;
  String name = CallHolder(event, holder);
  int32_t value = (e->type >= 0 && e->type <= 9) ? 129 + e->type : -1;
  PublishEvent(name, kEventJobs, e->jobId, value);
}

void CDataMgr::OnJobSummaryEvent(const void* event, void* holder) {
  if (!event || !holder) return;
  PublishEvent(CallHolder(event, holder), kEventServerData, nullptr, -1);
}

void CDataMgr::OnDeviceEvent(const void* event, void* holder) {
  if (!event || !holder) return;
  PublishEvent(CallHolder(event, holder), kEventServerData, nullptr, -1);
}

void CDataMgr::OnServerEvent(const void* event, void* holder) {
  if (!event || !holder) return;
  PublishEvent(CallHolder(event, holder), kEventServerData, nullptr, -1);
}

void CDataMgr::OnAccountingEvent(const void* event, void* userData) {
  if (!event) return;
  PublishEvent(m_jobLog.OnJobLogEvent(event), kEventJobs, nullptr, -1);
}

void CDataMgr::OnServerNotification(const char* text) {
  if (!text || std::strlen(text) <= 7) return;
  String name = FromCodePage(text);
  {
    std::lock_guard<std::mutex> guard(m_lock);
    if (CDataSourceUserInfo* info = FindLocked(name)) info->state = kServerDisconnected;
  }
  m_jobs.RemoveDataSourceJobs(name);
  PublishEvent(name, kEventConnectionLost, nullptr, -1);
}

int CDataMgr::PublishEvent(const String& name, int32_t type, const char* text, int32_t value) {
  if (name.empty()) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  CEvent event;
  event.SetId(type);
  event.SetName(name);
  event.SetValue(value);
  if (text) event.SetText(FromCodePage(text));
  return CApplicationProcessor::PostUpdateEventToRunning(event);
}

int CDataMgr::SetJobLogEntries(const String& name, int count,
                               const CorvaneKeyList* const* records) {
  std::vector<String> ids;
  std::vector<CJobInfo> jobs;
  for (int i = 0; records && i < count; ++i) {
    CJobUpdate update;
    update.FromAttributes(name, i, records[i]);
    ids.push_back(IntToString(i));
    jobs.push_back(update.info);
  }
  m_jobLog.AddJobs(name, ids, jobs);
  PublishEvent(name, kEventJobs, nullptr, -1);
  return AP_OK;
}

int CDataMgr::TransferFile(const String& name, const FileTransferRequest& request) {
  // The caller's thread waits for the download; only a processor that exists
  // is used.
  CApplicationProcessor* processor = CProcessSingleton<CApplicationProcessor>::Current();
  return processor ? processor->GetPPDFile(name, request, true) : AP_ERROR_NOT_INITIALIZED;
}

int CDataMgr::GetDataSourceValue(const String& name, const String& key, const String& valueIn,
                                 String& valueOut) const {
  valueOut = valueIn;
  return AP_OK;
}

}  // namespace zqn_ap_internal_framework
