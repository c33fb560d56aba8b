// Job requests of the adapter: the job list, a job's settings and their save
// (with the clearing of the key families the save replaces), page counts and
// previews, single attributes, job actions and the server-file transfers the
// save uses.
#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <cstring>

#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/stdpaths.h>

#include "framework/ApplicationProcessor.h"
#include "platform/os/Folders.h"
#include "framework/ResultCodes.h"
#include "platform/os/Module.h"
#include "platform/text/Utf16.h"
#include "serverdatamanager/zqsdm/SDMMemory.h"
#include "serverdatamanager/zqsdm/SDMToAP.h"

namespace zqsdm {

using namespace zqn_ap_internal_framework;

namespace {

bool JobsBeginsWith(const String& key, const char* word) { return key.StartsWith(word); }

// Narrow text by the C library's conversion; empty when it cannot convert.
std::string JobsNarrowText(const wxString& wide) {
  wxCharBuffer buffer = wide.mb_str(wxConvLibc);
  if (!buffer.data() || (buffer.length() == 0 && !wide.empty())) return std::string();
  return std::string(buffer.data(), buffer.length());
}

String JobsText(const QVChar16* text) { return text ? String(qvtext::FromUtf16(text)) : String(); }

String JobsFromUtf8(const char* text) {
  if (!text) return String();
  wxString out;
  if (qvtext::FromUtf8Strict(text, std::strlen(text), out)) return out;
  return String();
}

std::mutex g_templateFolderLock;
std::unique_ptr<std::vector<String>>& TemplateFolderSlot() {
  static std::unique_ptr<std::vector<String>> folders;
  return folders;
}

String JobsCanonical(const String& path) {
  if (path.empty()) return String();
  char resolved[PATH_MAX];
  if (!realpath(path.utf8_str(), resolved)) return String();
  return String(wxString::FromUTF8(resolved));
}

}  // namespace

bool IsMixedMediaKey(const String& key) {
  return JobsBeginsWith(key, "RangeNum") || JobsBeginsWith(key, "RangeProp") ||
         JobsBeginsWith(key, "MM_A") || key == "ChaptersOn" || key == "SubsetFinishing" ||
         key == "Chapters" || key == "ZQMMInUse";
}
bool IsSetPageDeviceKey(const String& key) {
  return JobsBeginsWith(key, "ZQSPD_MediaType") || JobsBeginsWith(key, "ZQSPD_MediaColor") ||
         JobsBeginsWith(key, "ZQSPD_PCMID");
}
bool IsSlipSheetOrCoverKey(const String& key) {
  return JobsBeginsWith(key, "SlipSheet_") || JobsBeginsWith(key, "CoverPage_");
}
bool IsPadCoverKey(const String& key) { return JobsBeginsWith(key, "PadCover_"); }

void SetJobTemplateFolders(const std::vector<String>* folders) {
  std::lock_guard<std::mutex> guard(g_templateFolderLock);
  TemplateFolderSlot().reset(folders ? new std::vector<String>(*folders) : nullptr);
}

String CheckedTemplateFile(const String& path) {
  std::vector<String> folders;
  {
    std::lock_guard<std::mutex> guard(g_templateFolderLock);
    if (TemplateFolderSlot()) folders = *TemplateFolderSlot();
  }
  if (!TemplateFolderSlot()) {
    String library = qvos::ModuleFolderOf(reinterpret_cast<const void*>(&CheckedTemplateFile));
    if (!library.empty()) folders.push_back(library + "/Impose3/template");
    if (!qvos::RoamingFolder().empty()) folders.push_back(qvos::RoamingFolder() + "/ImposePresetTemplates");
  }
  String file = JobsCanonical(path);
  struct stat info;
  if (file.empty() || stat(file.utf8_str(), &info) != 0 || !S_ISREG(info.st_mode)) return String();
  for (const String& folder : folders) {
    String root = JobsCanonical(folder);
    if (root.empty()) continue;
    if (!root.EndsWith("/")) root += "/";
    if (file.StartsWith(root)) return file;
  }
  return String();
}

// ---------------------------------------------------------------------------
// State test and stored login

bool CSDMToAP::CheckReadyForJob(int32_t* code) {
  int32_t c = StateTest();
  if (code) *code = c;
  return c == 0;
}

bool CSDMToAP::IsConnecting(int32_t* code) {
  int32_t c = StateTest();
  if (code) *code = c;
  return m_iState.load() == 1;
}

void CSDMToAP::StoredLogin(String& user, String& password) {
  std::lock_guard<std::recursive_mutex> lock(ServerDataLock());
  if (m_pSDMData) {
    user = m_pSDMData->m_szUserName;
    password = m_pSDMData->m_szPassword;
  }
}

int32_t CSDMToAP::ReadJobAttributesConnected(const String& jobId, StringPairList& attributes,
                                             const std::function<int32_t(int32_t)>& work,
                                             bool closedSession) {
  CApplicationProcessor* ap = CApplicationProcessor::Instance();
  int rc = ap->BlockGetJobAttributes(m_szServer, jobId, attributes);
  if (rc != AP_ERROR_DATA_SOURCE_NOT_FOUND && !(closedSession && rc == -9)) return work(rc);
  String user, password;
  StoredLogin(user, password);
  int connected = ap->ConnectServer(m_szServer, user, password, true);
  if (connected < 0) return TranslateResultCode(connected);
  attributes.clear();
  rc = ap->BlockGetJobAttributes(m_szServer, jobId, attributes);
  // What depends on the read runs while the connection made for it is open.
  int32_t result = work(rc);
  ap->DisconnectServer(m_szServer, true);
  return result;
}

// ---------------------------------------------------------------------------
// Job list and settings

int32_t CSDMToAP::GetServerJobList(SDMJobList** out) {
  if (!out) return SDM_INVALID;
  CApplicationProcessor* ap = CApplicationProcessor::Instance();
  std::vector<String> jobs;
  int rc = ap->GetJobList(m_szServer, jobs);
  if (rc != 0) return TranslateResultCode(rc);
  void* block = SDMAllocTyped(sizeof(SDMJobList), kBlockJobs);
  if (!block) return SDM_OUT_OF_MEMORY;
  *out = static_cast<SDMJobList*>(block);
  SDMJobList list{};
  list.count = jobs.size();
  std::memcpy(block, &list, sizeof list);
  const uint64_t bytes = sizeof(SDMJobListEntry) * (jobs.empty() ? 1 : jobs.size());
  void* records = SDMAllocTyped(bytes, kBlockPlain);
  if (!records) return SDM_OUT_OF_MEMORY;
  std::memset(records, 0, bytes);
  list.entries = static_cast<SDMJobListEntry*>(records);
  std::memcpy(block, &list, sizeof list);
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    StringPairList attributes;
    if (ap->BlockGetJobAttributes(m_szServer, jobs[i], attributes) == 0)
      FillJobListEntry(attributes, jobs[i], list.entries + i);
  }
  return 0;
}

int32_t CSDMToAP::GetJobSettings(const char* jobIdUtf8, KeyValueArray** out) {
  if (int32_t wait = WaitForConnection()) return wait;
  if (!jobIdUtf8) return SDM_INVALID;
  if (int32_t state = StateTest()) return state;
  StringPairList attributes;
  int32_t rc = ReadJobAttributesConnected(JobsFromUtf8(jobIdUtf8), attributes,
                                          [](int32_t read) { return read; }, true);
  if (rc != 0) return TranslateResultCode(rc);
  return ToKeyValueArray(attributes, out);
}

int32_t CSDMToAP::GetJobInfo(const char* jobIdUtf8, int32_t kind, QVChar16** text, KeyValueArray** pairs) {
  if (text) *text = nullptr;
  if (pairs) *pairs = nullptr;
  if (!jobIdUtf8) return SDM_INVALID;
  if (kind == kJobInfoAttributes) return pairs ? GetJobSettings(jobIdUtf8, pairs) : SDM_INVALID;
  if (kind != kJobInfoPageCount || !text) return SDM_INVALID;
  const std::u16string id = qvtext::ToUtf16(JobsFromUtf8(jobIdUtf8));
  int32_t count = 0;
  if (int32_t rc = GetJobPageCount(id.c_str(), &count)) return rc;
  return CopyTextToSdmBlock(String::Format("%d", static_cast<int>(count)), text) ? 0 : SDM_OUT_OF_MEMORY;
}

int32_t CSDMToAP::SaveJobSettings(const QVChar16* jobId, const KeyValueArray* pairs) {
  if (int32_t wait = WaitForConnection()) return wait;
  if (!jobId || !pairs) return SDM_INVALID;
  KeyValuePairList list = FromKeyValueArray(pairs);
  return SaveJobAttributes(JobsText(jobId), list);
}

int32_t CSDMToAP::SaveJobAttributes(const String& jobId, KeyValuePairList& list) {
  if (int32_t wait = WaitForConnection()) return wait;
  CApplicationProcessor* ap = CApplicationProcessor::Instance();

  bool changed = false;
  for (const StringPair& p : list) {
    if (!p.key.StartsWith("ZQImp") && p.key != "ImposeFile.JobFile" && p.key != "TmplDispName") continue;
    String current;
    ap->GetJobAttribute(m_szServer, jobId, p.key, current);
    if (current != p.value) {
      changed = true;
      break;
    }
  }

  String templ;
  auto findKey = [&](const char* key) {
    for (std::size_t i = 0; i < list.size(); ++i)
      if (list[i].key == key) return static_cast<long>(i);
    return -1L;
  };
  long imposeAt = findKey("ZQImposeTemplate");
  if (imposeAt < 0) {
    long pathAt = findKey("ZQTemplatePath");
    if (pathAt >= 0) templ = list[static_cast<std::size_t>(pathAt)].value;
  } else {
    templ = list[static_cast<std::size_t>(imposeAt)].value;
    if (templ == "CustomImposeTemplate") {
      list.Erase(static_cast<std::size_t>(imposeAt));
      long pathAt = findKey("ZQTemplatePath");
      if (pathAt >= 0) list.Erase(static_cast<std::size_t>(pathAt));
    }
  }
  if (templ == "DefTemplateOpt") templ = String();

  if (changed) {
    uint32_t id = 0;
    // Without the job's queue id there is no file of this job to touch.
    if (ap->GetJobQueueId(m_szServer, jobId, id) == 0 && static_cast<int32_t>(id) >= 0) {
      String remote = String::Format("/not-scsi0/spool/jobconf/job%d.impinfo", static_cast<int>(id));
      std::u16string remoteWide = qvtext::ToUtf16(remote);
      if (templ.empty()) {
        DeleteServerFile(remoteWide.c_str());
      } else {
        // Only a template inside the imposition-template folders goes out.
        String file = CheckedTemplateFile(templ);
        if (!file.empty()) {
          std::u16string local = qvtext::ToUtf16(file);
          PutServerFile(local.c_str(), remoteWide.c_str(), true);
        } else if (wxFileExists(templ)) {
          wxLogDebug("SaveJobAttributes: template outside the template folders not sent");
        }
      }
    }
  }

  if (findKey("ZQUseMaster") >= 0) UpdateUseMaster(jobId, list);

  // The families the new pairs replace are emptied first; a failed clear
  // fails the save, since its stale keys would survive the write.
  if (int32_t rc = ClearMixedMediaAttributes(jobId)) return rc;
  if (int32_t rc = ClearSetPageDeviceAttributes(jobId)) return rc;
  if (int32_t rc = ClearPadCoverAttributes(jobId)) return rc;
  if (int32_t rc = ClearSlipSheetAndCoverAttributes(jobId)) return rc;

  return TranslateResultCode(ap->SetJobAttributes(m_szServer, jobId, list));
}

int32_t CSDMToAP::ClearFamily(const String& jobId, bool (*member)(const String&)) {
  if (int32_t state = StateTest()) return state;
  StringPairList attributes;
  return ReadJobAttributesConnected(jobId, attributes, [&](int32_t read) -> int32_t {
    if (read != 0) return TranslateResultCode(read);
    StringPairList empty;
    for (const StringPair& p : attributes)
      if (member(p.key)) empty.push_back(StringPair(p.key, String()));
    if (empty.empty()) return 0;
    // Written while the connection the read used is still open.
    int rc = CApplicationProcessor::Instance()->SetJobAttributes(m_szServer, jobId, empty);
    return TranslateResultCode(rc);
  }, false);
}

int32_t CSDMToAP::ClearMixedMediaAttributes(const String& jobId) { return ClearFamily(jobId, &IsMixedMediaKey); }
int32_t CSDMToAP::ClearSetPageDeviceAttributes(const String& jobId) {
  return ClearFamily(jobId, &IsSetPageDeviceKey);
}
int32_t CSDMToAP::ClearSlipSheetAndCoverAttributes(const String& jobId) {
  return ClearFamily(jobId, &IsSlipSheetOrCoverKey);
}
int32_t CSDMToAP::ClearPadCoverAttributes(const String& jobId) { return ClearFamily(jobId, &IsPadCoverKey); }

int32_t CSDMToAP::UpdateUseMaster(const String& jobId, const KeyValuePairList& list) {
  if (int32_t state = StateTest()) return state;
  CApplicationProcessor* ap = CApplicationProcessor::Instance();
  String current;
  int rc = ap->GetJobAttribute(m_szServer, jobId, "ZQUseMaster", current);
  bool connected = false;
  if (rc == AP_ERROR_DATA_SOURCE_NOT_FOUND) {
    String user, password;
    StoredLogin(user, password);
    int c = ap->ConnectServer(m_szServer, user, password, true);
    if (c < 0) return TranslateResultCode(c);
    connected = true;
    current = String();
    rc = ap->GetJobAttribute(m_szServer, jobId, "ZQUseMaster", current);
  }
  String wanted = FindPairValue(list, "ZQUseMaster");
  if (!current.empty() && current != wanted) ap->DeleteJobPageInfo(m_szServer, jobId);
  if (connected) ap->DisconnectServer(m_szServer, true);
  return TranslateResultCode(rc);
}

int32_t CSDMToAP::SetJobAttributes(const QVChar16* jobId, const KeyValuePairList& list) {
  if (list.empty()) return SDM_PLAIN_FAILURE;
  StringPairList pairs(list.begin(), list.end());
  int rc = CApplicationProcessor::Instance()->SetJobAttributes(m_szServer, JobsText(jobId), pairs);
  return rc != 0 ? SDM_PLAIN_FAILURE : 0;
}

int32_t CSDMToAP::GetJobAttribute(const QVChar16* jobId, const QVChar16* key, QVChar16** out) {
  String value;
  int rc = CApplicationProcessor::Instance()->GetJobAttribute(m_szServer, JobsText(jobId), JobsText(key), value);
  if (rc != 0) return SDM_PLAIN_FAILURE;
  return CopyTextToSdmBlock(value, out) ? 0 : SDM_OUT_OF_MEMORY;
}

int32_t CSDMToAP::GetJobAttributeValue(const QVChar16* jobId, const QVChar16* name, QVChar16** out) {
  if (int32_t wait = WaitForConnection()) return wait;
  String value;
  int rc = CApplicationProcessor::Instance()->GetJobAttribute(m_szServer, JobsText(jobId), JobsText(name), value);
  if (rc != 0) value = String();
  if (out) CopyTextToSdmBlock(value, out);
  return TranslateResultCode(rc);
}

int32_t CSDMToAP::GetJobAttributeValues(const char* jobIdUtf8, int32_t count, const QVChar16* const* names,
                                        KeyValueArray** out) {
  if (int32_t wait = WaitForConnection()) return wait;
  if (!jobIdUtf8 || (count > 0 && !names)) return SDM_INVALID;
  if (int32_t state = StateTest()) return state;
  const String jobId = JobsFromUtf8(jobIdUtf8);
  StringPairList pairs;
  for (int32_t i = 0; i < count; ++i) {
    String name = JobsText(names[i]), value;
    if (CApplicationProcessor::Instance()->GetJobAttribute(m_szServer, jobId, name, value) == 0)
      pairs.push_back(StringPair(name, value));
  }
  return ToKeyValueArray(pairs, out);
}

// ---------------------------------------------------------------------------
// Pages and previews

int32_t CSDMToAP::GetJobPageCount(const QVChar16* jobId, int32_t* out) {
  if (int32_t wait = WaitForConnection()) return wait;
  if (!jobId || !out) return SDM_INVALID;
  if (int32_t state = StateTest()) return state;
  CApplicationProcessor* ap = CApplicationProcessor::Instance();
  const String job = JobsText(jobId);
  int count = 0;
  int rc = ap->GetJobPageCount(m_szServer, job, count);
  if (rc != 0 || count <= 0) {
    count = 0;
    int probe = 0;
    for (int index = 0;; ++index) {
      probe = ap->PrepareJobPreview(m_szServer, job, index);
      if (probe != 0) break;
      ++count;
    }
    if (count <= 0) return TranslateResultCode(probe != 0 ? probe : rc);
  }
  if (count % 2 == 0) {
    StringPairList attributes;
    if (ap->BlockGetJobAttributes(m_szServer, job, attributes) == 0) {
      long original = 0;
      String text = FindPairValue(attributes, "OrigPageCount");
      if (!text.ToLong(&original)) original = 0;
      if (original > 0 && original % 2 == 1 && original != count) --count;
    }
  }
  *out = count;
  return 0;
}

int32_t CSDMToAP::GetJobPagePreview(const QVChar16* jobId, int32_t page, QVChar16** path, int32_t* rotation) {
  if (int32_t wait = WaitForConnection()) return wait;
  if (!jobId || !path || !rotation) return SDM_INVALID;
  const bool given = *path != nullptr;
  String local = given ? JobsText(*path) : String();
  int turn = 0;
  int rc = CApplicationProcessor::Instance()->GetJobPreviewFile(m_szServer, JobsText(jobId), page, local, turn);
  if (rc == 0) {
    *rotation = turn;
    if (!given && !CopyTextToSdmBlock(local, path)) return SDM_OUT_OF_MEMORY;
  }
  return TranslateResultCode(rc);
}

// ---------------------------------------------------------------------------
// Job actions

int32_t CSDMToAP::TranslateJobAction(int32_t action) {
  switch (action) {
    case -1: return -1;
    case 1: return 12;
    case 2: return 11;
    case 3: return 7;
    case 4: return 7;
    case 5: return 2;
    case 8: return 1;
    case 9: return 9;
    case 10: return 3;
    case 11: return 5;
    case 12: return 6;
    case 13: return 16;
    case 14: return 15;
    case 15: return 17;
    case 16: return 18;
    case 17: return 19;
    default: return 0;
  }
}

int32_t CSDMToAP::UnarchiveJob(const String& jobId, QVChar16** out) {
  if (int32_t wait = WaitForConnection()) return wait;
  if (!out) return SDM_INVALID;
  if (int32_t state = StateTest()) return state;
  String restored;
  int rc = CApplicationProcessor::Instance()->BlockUnarchiveJob(m_szServer, jobId, restored);
  if (rc == 0 && !CopyTextToSdmBlock(restored, out)) return SDM_OUT_OF_MEMORY;
  return TranslateResultCode(rc);
}

namespace {
// The job's id after restoring it when the server keeps it archived.
int32_t JobsRestoreIfArchived(CSDMToAP* adapter, const String& server, String& jobId) {
  String archived;
  CApplicationProcessor::Instance()->GetJobAttribute(server, jobId, "is archived?", archived);
  if (archived.CmpNoCase("yes") != 0) return 0;
  QVChar16* restored = nullptr;
  if (int32_t rc = adapter->UnarchiveJob(jobId, &restored)) return rc;
  jobId = restored ? JobsText(restored) : String();
  SDMFreeTyped(restored);
  return 0;
}
}  // namespace

int32_t CSDMToAP::PerformJobAction(const QVChar16* jobId, int32_t action, bool wait) {
  if (int32_t w = WaitForConnection()) return w;
  if (int32_t state = StateTest()) return state;
  CApplicationProcessor* ap = CApplicationProcessor::Instance();
  String job = JobsText(jobId);
  if (int32_t rc = JobsRestoreIfArchived(this, m_szServer, job)) return rc;
  switch (action) {
    case 7: {
      int32_t r = TranslateResultCode(ap->PerformJobAction(m_szServer, job, 0, wait));
      if (r == SDM_PLAIN_FAILURE) return r;
      return TranslateResultCode(ap->PerformJobAction(m_szServer, job, TranslateJobAction(8), wait));
    }
    case 18:
      return TranslateResultCode(ap->BlockPerformPressQueueJobAction(m_szServer, job, false, false));
    case 19:
      return TranslateResultCode(ap->BlockPerformPressQueueJobAction(m_szServer, job, true, false));
    default:
      return TranslateResultCode(ap->PerformJobAction(m_szServer, job, TranslateJobAction(action), wait));
  }
}

int32_t CSDMToAP::PerformJobsAction(const QVChar16* const* jobIds, int32_t action, bool wait, int32_t count) {
  if (int32_t w = WaitForConnection()) return w;
  if (int32_t state = StateTest()) return state;
  if (count > 0 && !jobIds) return SDM_INVALID;
  CApplicationProcessor* ap = CApplicationProcessor::Instance();
  std::vector<String> list;
  for (int32_t i = 0; i < count; ++i) {
    String job = JobsText(jobIds[i]);
    if (int32_t rc = JobsRestoreIfArchived(this, m_szServer, job)) return rc;
    list.push_back(job);
  }
  switch (action) {
    case 7: {
      int32_t r = TranslateResultCode(ap->PerformJobsAction(m_szServer, list, 0, wait));
      if (r == SDM_PLAIN_FAILURE) return r;
      return TranslateResultCode(ap->PerformJobsAction(m_szServer, list, TranslateJobAction(8), wait));
    }
    case 18:
    case 19: {
      int32_t r = 0;
      for (const String& job : list)
        r = TranslateResultCode(ap->BlockPerformPressQueueJobAction(m_szServer, job, action == 19, false));
      return r;
    }
    default:
      return TranslateResultCode(ap->PerformJobsAction(m_szServer, list, TranslateJobAction(action), wait));
  }
}

int32_t CSDMToAP::PerformJobsActionByPlugin(const QVChar16* const* jobIds, int32_t action, int32_t mode,
                                            int32_t count) {
  if (int32_t w = WaitForConnection()) return w;
  if (int32_t state = StateTest()) return state;
  if (count > 0 && !jobIds) return SDM_INVALID;
  CApplicationProcessor* ap = CApplicationProcessor::Instance();
  std::vector<std::string> list;
  for (int32_t i = 0; i < count; ++i) {
    String job = JobsText(jobIds[i]);
    if (int32_t rc = JobsRestoreIfArchived(this, m_szServer, job)) return rc;
    list.push_back(JobsNarrowText(job));
  }
  switch (action) {
    case 7: {
      int32_t r = TranslateResultCode(ap->PerformPluginJobAction(m_szServer, list, 0, mode, false));
      if (r == SDM_PLAIN_FAILURE) return r;
      return TranslateResultCode(ap->PerformPluginJobAction(m_szServer, list, TranslateJobAction(8), mode, false));
    }
    case 18:
    case 19:
      return TranslateResultCode(ap->PerformPluginJobAction(m_szServer, list, action, mode, true));
    default:
      return TranslateResultCode(ap->PerformPluginJobAction(m_szServer, list, TranslateJobAction(action), mode, false));
  }
}

// ---------------------------------------------------------------------------
// Server files

std::string CSDMToAP::ServerPathBytes(const QVChar16* path) {
  if (!path) return std::string();
  const wxString wide = qvtext::FromUtf16(path);
  wxCharBuffer buffer = wide.mb_str(CApplicationProcessor::Instance()->GetServerConverter(m_szServer));
  if (!buffer.data() || (buffer.length() == 0 && !wide.empty())) return std::string();
  return std::string(buffer.data(), buffer.length());
}

namespace {

// A local path as the file system spells it; empty when it cannot.
std::string JobsLocalPath(const QVChar16* path) {
  if (!path) return std::string();
  const wxString wide = qvtext::FromUtf16(path);
  wxCharBuffer buffer = wide.fn_str();
  if (!buffer.data() || (buffer.length() == 0 && !wide.empty())) return std::string();
  return std::string(buffer.data(), buffer.length());
}

}  // namespace

// Server paths go out in the server's encoding, local paths in the file
// system's: neither depends on the C library's locale.
int32_t CSDMToAP::PutServerFile(const QVChar16* localPath, const QVChar16* serverPath, bool wait) {
  const std::string remote = ServerPathBytes(serverPath), local = JobsLocalPath(localPath);
  if (remote.empty() || local.empty()) return SDM_PLAIN_FAILURE;
  int rc = CApplicationProcessor::Instance()->PutFile(m_szServer, remote, local, wait ? 1 : 0);
  return rc != 0 ? SDM_PLAIN_FAILURE : 0;
}

int32_t CSDMToAP::DeleteServerFile(const QVChar16* serverPath) {
  const std::string remote = ServerPathBytes(serverPath);
  if (remote.empty()) return SDM_PLAIN_FAILURE;
  int rc = CApplicationProcessor::Instance()->DeleteFile(m_szServer, remote);
  return rc != 0 ? SDM_PLAIN_FAILURE : 0;
}

bool CSDMToAP::FileExists(const QVChar16* serverPath) {
  const std::string remote = ServerPathBytes(serverPath);
  return !remote.empty() && CApplicationProcessor::Instance()->FileExists(m_szServer, remote);
}

}  // namespace zqsdm
