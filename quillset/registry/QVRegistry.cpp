// The registry's servers and sessions: the server slots of the server
// manager, the ten session slots, the office session's binding, and the
// operations behind the job-settings exports. The exports hold the registry
// lock around every operation here.
#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include <wx/debug.h>
#include <wx/log.h>
#include <wx/sysopt.h>
#include <wx/thread.h>

#include "framework/Seam.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQServices.h"
#include "quillset/registry/QVCtrlData.h"
#include "quillset/registry/QVLocalFiles.h"
#include "qv2/qv2.h"
#include "quillset/qvmanager/KeyValueArrays.h"
#include "quillset/qvmanager/QVJob.h"
#include "quillset/qvmanager/QVServer.h"
#include "quillset/qvmanager/QVServerManager.h"
#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/session/QVUISession.h"
#include "quillset/uitext/LanguageFolders.h"
#include "serverdatamanager/zqsdm/SDMMemory.h"

namespace {

qv::Seam<QVOfficeSessionMaker> g_officeMaker;
qv::Seam<QVServerStartHook> g_serverStartHook;

// Holds back what is logged on this thread while a server starts, as the
// toolkit's log is kept quiet then; a start that fails passes it on, so that
// the library's log says why.
class HeldLog : public wxLog {
 public:
  HeldLog() : m_main(wxThread::IsMain()) {
    m_previous = m_main ? wxLog::SetActiveTarget(this) : wxLog::SetThreadActiveTarget(this);
  }
  ~HeldLog() override { Release(); }
  // Gives the log back; with `passOn` what was held goes to it.
  void Release(bool passOn = false) {
    if (m_released) return;
    m_released = true;
    if (m_main) wxLog::SetActiveTarget(m_previous);
    else wxLog::SetThreadActiveTarget(m_previous);
    if (passOn)
      for (const Record& r : m_records) wxLog::OnLog(r.level, r.text, r.info);
  }

 protected:
  void DoLogRecord(wxLogLevel level, const wxString& text, const wxLogRecordInfo& info) override {
    m_records.push_back({level, text, info});
  }

 private:
  struct Record {
    wxLogLevel level;
    wxString text;
    wxLogRecordInfo info;
  };
  bool m_main;
  bool m_released = false;
  wxLog* m_previous = nullptr;
  std::vector<Record> m_records;
};

}  // namespace

void SetOfficeSessionMaker(QVOfficeSessionMaker maker) { g_officeMaker.Set(maker); }
void SetServerStartHook(QVServerStartHook hook) { g_serverStartHook.Set(hook); }

const char* UnitOfJobFlags(uint32_t flags) {
  switch (flags & QV_JOB_UNIT_MASK) {
    case QV_JOB_UNIT_INCH:
      return "Inch";
    case QV_JOB_UNIT_MM:
      return "MM";
    default:
      return "Point";
  }
}

wxString FieldText(const char* field, std::size_t size) {
  if (!field) return wxString();
  const std::size_t length = strnlen(field, size);
  return wxString::FromUTF8(field, length);
}

QVCtrlData::QVCtrlData() = default;

QVCtrlData::~QVCtrlData() = default;

QVCtrlData& GetCtrlData() {
  static QVCtrlData data;
  return data;
}

void QVCtrlData::RegisterUISession(int index, QVUISession* session) {
  std::lock_guard<std::recursive_mutex> hold(m_lock);
  if (index >= 0 && index < kSessionSlots) sessions[index] = session;
}

QVUISession* QVCtrlData::GetSession(int index) const {
  return index < 0 || index >= kSessionSlots ? nullptr : sessions[index];
}

QVUISession* GetUISession(int index) {
  QVCtrlData& data = GetCtrlData();
  std::lock_guard<std::recursive_mutex> hold(data.Lock());
  return data.GetSession(index);
}

QVOfficeSessionLink* GetOfficeSession() {
  QVCtrlData& data = GetCtrlData();
  std::lock_guard<std::recursive_mutex> hold(data.Lock());
  return data.GetOfficeSession();
}

int QVCtrlData::FindFreeSessionSlot() const {
  for (int i = 0; i < kSessionSlots; ++i)
    if (!sessions[i]) return i;
  return -1;
}

int QVCtrlData::FindSessionOfServer(uint64_t server) const {
  QVServer* record = GetServerManager().GetServer(server);
  if (!record) return -1;
  for (int i = 0; i < kSessionSlots; ++i)
    if (sessions[i] && sessions[i]->GetServer() == record) return i;
  return -1;
}

uint64_t QVCtrlData::AddServer(SDMFuncList* table) {
  wxLogNull quiet;
  GetServerManager().SetNotificationLock(&m_lock);
  return GetServerManager().AddServer(table);
}

void QVCtrlData::FillFolders() {
  QVLanguageFolders& folders = GetLanguageFolders();
  std::lock_guard<std::recursive_mutex> hold(folders.Lock());
  if (folders.moduleFolder.empty()) {
    folders.moduleFolder = GetModuleFolder();
    folders.userDataFolder = qvfiles::GetUserDataFolder();
  }
  if (folders.userDataFolder.empty()) folders.userDataFolder = qvfiles::GetUserDataFolder();
}

bool QVCtrlData::InitServer(uint64_t server) {
  HeldLog held;
  QVServer* record = GetServerManager().GetServer(server);
  if (!record) return false;
  // The printers' models read the UI scope while they load: the simplified
  // edition's model parts exist only when it is known by then.
  FillFolders();
  QVLanguageFolders& folders = GetLanguageFolders();
  qvfiles::IsBriskUIScope(folders.moduleFolder, folders.userDataFolder);
  record->SetUserDataFolder(folders.userDataFolder);
  // The server's language becomes the user-interface language before its
  // models are built.
  const bool ok = record->RunInitInfo([&folders](int32_t language) { folders.SetUILanguage(language); });
  if (!ok) {
    held.Release(true);
    wxLogError("The server's start failed (status 0x%X): no session can begin.", unsigned(record->GetStatus()));
  }
  if (g_serverStartHook) g_serverStartHook(record);
  return ok;
}

bool QVCtrlData::IsServerReady(uint64_t server) const {
  wxLogNull quiet;
  QVServer* record = GetServerManager().GetServer(server);
  // Ready once its data is loaded: a server that failed to start, or an index
  // that names none, is not.
  return record && record->IsLoaded();
}

bool QVCtrlData::EndServer(uint64_t server) {
  wxLogNull quiet;
  QVServer* record = GetServerManager().GetServer(server);
  if (!record) return true;
  for (int i = 0; i < kSessionSlots; ++i)
    if (sessions[i] && sessions[i]->GetServer() == record && IsSessionWindowRunning(i)) return false;
  // A session must not outlive the server it reads.
  for (int i = 0; i < kSessionSlots; ++i)
    if (sessions[i] && sessions[i]->GetServer() == record) DeleteSession(i);
  GetServerManager().RemoveServer(server);
  return true;
}

int QVCtrlData::SetServerData(uint64_t server, const QVChar16* text) {
  return GetServerManager().SetHostServerData(server, text) ? 0 : 1;
}

int QVCtrlData::BeginSession(uint64_t server, const int* hostMode) {
  wxLogNull quiet;
  QVServer* record = GetServerManager().GetServer(server);
  if (!record || record->GetStatus() != 0) return -1;
  FillFolders();
  // A refused session leaves the office binding as it was.
  const int slot = FindFreeSessionSlot();
  if (slot < 0) return -1;
  auto* session =
      new QVUISession(record, hostMode, record->GetFirstJobDeviceIndex(), record->GetFirstJobDeviceName());
  if (!session->IsUsable()) {
    delete session;
    return -1;
  }
  session->SetSessionIndex(slot);
  sessions[slot] = session;
  // The new session replaces the office binding; the old office session is freed.
  officeSession.reset();
  officeSlot = -1;
  const QVLanguageFolders& folders = GetLanguageFolders();
  if (g_officeMaker && qvfiles::IsBriskUIScope(folders.moduleFolder, folders.userDataFolder)) {
    officeSession.reset(g_officeMaker(*session));
    if (officeSession) officeSlot = slot;
  }
  return slot;
}

void QVCtrlData::PrepareSession(int index, const QVJobRecord* job, bool firstTime) {
  wxLogNull quiet;
  wxSetAssertHandler(nullptr);
  wxSystemOptions::SetOption("scroll-window-no-scrolling-when-focus", 1);
  QVUISession* session = GetSession(index);
  if (!session) return;
  session->PrepareForHost(UnitOfJobFlags(job ? job->flags : 0),
                          job ? FieldText(job->hostText, sizeof job->hostText) : String(), firstTime);
}

void QVCtrlData::ShowSessionDialog(int index, const QVJobRecord* job, wxWindow* parent, int* result,
                                   const KeyValueArray* pairs) {
  wxLogNull quiet;
  QVUISession* session = GetSession(index);
  if (!session || !result) return;
  const std::string title = job ? std::string(FieldText(job->title, sizeof job->title).utf8_str()) : std::string();
  // The session stays while its window runs: whatever the window's loop
  // calls meanwhile cannot end it under the window.
  const int language = GetLanguageFolders().GetLanguage();
  ++windowRuns[index];
  *result = session->OpenUI(index, title.c_str(), parent, &language, pairs);
  --windowRuns[index];
}

bool QVCtrlData::IsSessionWindowRunning(int index) const {
  return index >= 0 && index < kSessionSlots && windowRuns[index] > 0;
}

void QVCtrlData::CreateDriverPanel(int index, const QVJobRecord* job, wxWindow* parent, int* result) {
  ShowSessionDialog(index, job, parent, result, nullptr);
}

void QVCtrlData::SaveDriverPanel(int index) {
  wxLogNull quiet;
  QVUISession* session = GetSession(index);
  if (!session) return;
  QVUIManager* ui = session->GetUIManager();
  QVMainFrame* frame = ui ? ui->GetMainUI() : nullptr;
  if (frame && frame->WasPrintChosen()) return;
  session->SaveJobs();
  if (session->GetServer() && session->GetJobManager()) session->CopyJobListToServer();
}

bool QVCtrlData::DeleteSession(int index) {
  wxLogNull quiet;
  QVUISession* session = GetSession(index);
  if (!session) return true;
  if (IsSessionWindowRunning(index)) return false;
  session->Close();
  sessions[index] = nullptr;
  // The office session reads its settings session and that session's model.
  if (index == officeSlot) {
    officeSession.reset();
    officeSlot = -1;
  }
  delete session;
  return true;
}

void QVCtrlData::DisconnectServer(uint64_t server) {
  std::vector<QVUISession*> found;
  {
    std::lock_guard<std::recursive_mutex> hold(Lock());
    QVServer* record = GetServerManager().GetServer(server);
    if (!record) return;
    for (int i = 0; i < kSessionSlots; ++i)
      if (sessions[i] && sessions[i]->GetServer() == record) found.push_back(sessions[i]);
  }
  for (QVUISession* session : found) session->StopServerWork();
}

int QVCtrlData::OnServerStatus(uint64_t server, int32_t status, const wxString& id, const wxString& text) {
  QVServer* record = GetServerManager().GetServer(server);
  if (record) record->SetStatus(status, id, text);
  if (record && FindSessionOfServer(server) >= 0 && officeSession) {
    String state, detail, third;
    record->GetStatusTexts(state, detail, third);
    officeSession->EmitStatus(state, detail, third);
  }
  return 0;
}

bool QVCtrlData::SetJobControlsSettings(uint64_t server, const KeyValueArray* pairs) {
  const int index = FindSessionOfServer(server);
  QVUISession* session = GetSession(index);
  if (!session) return false;
  KeyValuePairList list;
  qvmgr::AppendKeyValueArray(pairs, list);
  return session->ApplyHostJobSettings(std::move(list));
}

bool QVCtrlData::RegisterNotificationList(uint64_t server, QVNotificationRecord* record) {
  QVUISession* session = GetSession(FindSessionOfServer(server));
  return session && session->SetNotificationTarget(record);
}

bool QVCtrlData::UnRegisterNotificationList(uint64_t server) {
  QVUISession* session = GetSession(FindSessionOfServer(server));
  return session && session->ClearNotificationTarget();
}

bool QVCtrlData::ValidateSettings(uint64_t server) {
  QVUISession* session = GetSession(FindSessionOfServer(server));
  return session && session->ValidateSettings();
}

int QVCtrlData::IsKeyValueConstrained(uint64_t server, wxWindow* parent, const int* hostMode, QVChar16** pair,
                                      int job, bool show) {
  wxLogNull quiet;
  KeyValueArray* array = qvmgr::NewKeyValueArray(1);
  if (!array) return 0;
  // Copies: the caller's texts stay the caller's.
  array->pairs[0].key = qvmgr::CopyWStringToSdm(pair && pair[0] ? qvtext::FromUtf16(pair[0]) : String());
  array->pairs[0].value = qvmgr::CopyWStringToSdm(pair && pair[1] ? qvtext::FromUtf16(pair[1]) : String());
  int answer = 0;
  if (show) {
    const int index = BeginSession(server, hostMode);
    if (index >= 0) {
      PrepareSession(index, nullptr, false);
      const QVJobRecord empty{};
      int result = 1;
      ShowSessionDialog(index, &empty, parent, &result, array);
      answer = result == 0 ? 1 : 0;
      // The session was made for this question alone.
      DeleteSession(index);
    }
  } else if (QVServer* record = GetServerManager().GetServer(server)) {
    KeyValuePairList list;
    qvmgr::AppendKeyValueArray(array, list);
    for (const StringPair& p : list)
      if (record->IsOptionConstrainedForJob(hostMode ? *hostMode : 0, p, job)) {
        answer = 1;
        break;
      }
  }
  zqsdm::SDMFreeTyped(array);
  return answer;
}

bool QVCtrlData::IsServerOfSession(const QVServer* server) const {
  for (QVUISession* session : sessions)
    if (session && session->GetServer() == server) return true;
  return false;
}

void QVCtrlData::EndAll() {
  std::lock_guard<std::recursive_mutex> hold(Lock());
  // A session holds toolkit objects (its windows, its images, the window
  // settings it writes at its end): one the host did not end stays as it
  // is, in its slot, and so do the office session bound to it and the
  // server it reads.
  leftOfficeSession = officeSession.release();
  officeSlot = -1;
  // Every other server is freed (its data needs no toolkit) once its server
  // data no longer notify it; one still starting on another thread stays.
  QVServerManager& servers = GetServerManager();
  for (std::size_t i = 0; i < servers.SlotCount(); ++i) {
    QVServer* server = servers.GetServer(i);
    if (!server) continue;
    if (IsServerOfSession(server) || server->IsInitialising())
      servers.TakeServer(i);
    else
      servers.RemoveServer(i);
  }
}
