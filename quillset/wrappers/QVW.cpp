// CQVW1_1: the wrapper session's start, waits, window and end, and the QVW
// exports.
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <ctime>
#include <mutex>
#include <set>
#include <thread>

#include <wx/app.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/stdpaths.h>
#include <wx/strconv.h>

#include "framework/DialogResult.h"
#include "platform/os/Folders.h"
#include "platform/os/Settings.h"
#include "platform/text/Utf16.h"
#include "quillset/registry/QVCtrlData.h"
#include "quillset/dllapi1_1/QVToolkit.h"
#include "qv2/qv2.h"
#include "quillset/qvmanager/QVServerManager.h"
#include "quillset/session/QVUISession.h"
#include "quillset/wrappers/QVExchangeXML.h"
#include "quillset/wrappers/QVWExports.h"
#include "quillset/wrappers/QVWSession.h"
#include "serverdatamanager/zqsdm/SDMEntries.h"
#include "serverdatamanager/zqsdm/SDMExports.h"
#include "serverdatamanager/zqsdm/SDMMemory.h"

namespace qvwxw {

namespace {

// Bound to OnIgnoredMenuEvent in the event table below.
constexpr int kMenuIgnored = 1001;
// Queued by OnServerDataStarted when a start fails, and handled by OnEndServerData.
constexpr int kMenuEndServerData = 1003;

// Guards both live sets and the ending of a session. It is recursive because StartCallback holds
// it through the whole start report, and a call made from there on the same thread may take it
// again.
std::recursive_mutex& LiveLock() {
  static std::recursive_mutex lock;
  return lock;
}
// Sessions enter in the constructor and leave in the destructor. The exports look a handle up here
// before they cast it, so a stale handle is compared as an address and not dereferenced.
std::set<const void*>& LiveSessions() {
  static std::set<const void*> sessions;
  return sessions;
}
std::set<const void*>& LiveServers() {
  static std::set<const void*> servers;
  return servers;
}

// The volatile pointer forces every write to happen. A plain memset on memory that is about to be
// freed could be dropped as a dead store, leaving the password behind.
void WipeBytes(void* data, std::size_t size) {
  volatile unsigned char* p = static_cast<volatile unsigned char*>(data);
  while (size--) *p++ = 0;
}

// The start report of the server-data layer, on its start thread.
void StartCallback(SDMInitStatus* record) {
  if (!record || !record->context) return;
  // The lock stays held through the whole report. The destructor needs the same lock to take the
  // session out of the set, so the session cannot go while its report runs, and a report that
  // comes later finds no entry and is dropped.
  std::lock_guard<std::recursive_mutex> guard(LiveLock());
  if (!LiveSessions().count(record->context)) return;
  static_cast<CQVW1_1*>(record->context)->OnServerDataStarted(record);
}

// Delivers queued events while a wait blocks the host's thread, among them the end event of a
// failed start. Without an application object it does nothing. Yield(true) returns quietly when a
// yield is already running.
void LetToolkitRun() {
  if (wxAppConsole* app = wxAppConsole::GetInstance()) {
    app->ProcessIdle();
    app->Yield(true);
  }
}

// Text that the current code page cannot express comes back empty, which SetDescriptionFiles takes
// as a reason to skip the job.
std::string SystemCodePage(const String& text) {
  const wxScopedCharBuffer converted = text.mb_str(*wxConvCurrent);
  return converted.data() ? std::string(converted.data(), converted.length()) : std::string();
}

// Zeroes the whole field first, so no old bytes stay behind the text and the copy always ends in a
// zero.
void CopyBytesField(char* field, std::size_t size, const std::string& bytes) {
  std::memset(field, 0, size);
  if (size == 0) return;
  // One byte is kept for the terminator. With a size of 4 and the bytes 61 62 C3 A9, n starts at
  // 3; bytes[3] is the continuation byte A9, so n drops to 2 and only "ab" is copied.
  std::size_t n = std::min(bytes.size(), size - 1);
  // Never half a UTF-8 character.
  while (n > 0 && n < bytes.size() && (static_cast<unsigned char>(bytes[n]) & 0xC0) == 0x80) --n;
  std::memcpy(field, bytes.data(), n);
}

}  // namespace

QVWWaits& Waits() {
  static QVWWaits waits;
  return waits;
}

// Only compares the address, so a null or already ended handle gives false. The lock is released
// on return: the answer holds only as long as no other thread ends the session.
bool IsLiveSession(const void* handle) {
  std::lock_guard<std::recursive_mutex> guard(LiveLock());
  return handle && LiveSessions().count(handle);
}

bool IsLiveServer(const void* handle) {
  std::lock_guard<std::recursive_mutex> guard(LiveLock());
  return handle && LiveServers().count(handle);
}

void RegisterLiveServer(const void* handle, bool live) {
  std::lock_guard<std::recursive_mutex> guard(LiveLock());
  if (live)
    LiveServers().insert(handle);
  else
    LiveServers().erase(handle);
}

void CopyUtf8Field(char* field, std::size_t size, const String& text) {
  const wxScopedCharBuffer utf8 = text.utf8_str();
  CopyBytesField(field, size, utf8.data() ? std::string(utf8.data(), utf8.length()) : std::string());
}

// Takes off one character at most: "*PageSize" becomes "PageSize", and "**A" becomes "*A". A byte
// above 127 is first converted with the current code page; if it is no character by itself, the
// text is returned unchanged.
String RemoveLeadingChar(const String& text, char c) {
  if (text.empty()) return text;
  wxUniChar wanted(static_cast<unsigned char>(c));
  if (static_cast<unsigned char>(c) > 127) {
    const char bytes[2] = {c, 0};
    const String converted(bytes, *wxConvCurrent);
    if (converted.empty()) return text;
    wanted = converted[0];
  }
  if (text[0] != wanted) return text;
  return String(text.Mid(1));
}

// The result belongs to the caller and must go through DeleteKeyValueArray. At least one pair is
// allocated, so pairs is not null even for an empty list, while count stays 0.
KeyValueArray* PairListToKeyValueArray(const KeyValuePairList& list) {
  auto* array = new KeyValueArray{};
  array->count = list.size();
  array->pairs = new SDMKeyValue[list.size() ? list.size() : 1]();
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::u16string key = qvtext::ToUtf16(list[i].key), value = qvtext::ToUtf16(list[i].value);
    array->pairs[i].key = new QVChar16[key.size() + 1];
    // The extra element copies the terminating zero too, since the readers of the array have no
    // length to go by.
    std::copy(key.c_str(), key.c_str() + key.size() + 1, array->pairs[i].key);
    array->pairs[i].value = new QVChar16[value.size() + 1];
    std::copy(value.c_str(), value.c_str() + value.size() + 1, array->pairs[i].value);
  }
  return array;
}

// Only keys are filled. The values stay null from the zeroing allocation, which
// DeleteKeyValueArray can handle.
KeyValueArray* TextListToKeyValueArray(const std::vector<String>& list) {
  auto* array = new KeyValueArray{};
  array->count = list.size();
  array->pairs = new SDMKeyValue[list.size() ? list.size() : 1]();
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::u16string key = qvtext::ToUtf16(list[i]);
    array->pairs[i].key = new QVChar16[key.size() + 1];
    std::copy(key.c_str(), key.c_str() + key.size() + 1, array->pairs[i].key);
  }
  return array;
}

// Only for arrays made by the two functions above. Arrays from QV1_1GetJobKeyValues go back
// through QV1_1Free, and those from SDMGetQuillset through SDMFreeMemory.
void DeleteKeyValueArray(KeyValueArray* array) {
  if (!array) return;
  for (uint64_t i = 0; i < array->count; ++i) {
    delete[] array->pairs[i].key;
    delete[] array->pairs[i].value;
  }
  delete[] array->pairs;
  delete array;
}

void AcquireToolkit(bool* flag) {
  // The library's one toolkit reference (released by QV1_1DllEnd), taken on
  // the host's thread before any start thread can reach it.
  qvtoolkit::Start(false, true);
  if (flag) *flag = true;
}

void ReleaseToolkit(bool flag) {
  if (flag) qvtoolkit::Stop();
}

// Falls back from the application name to the executable's name and then to a fixed one. The
// result ends in a slash so a file name can be appended directly; it is empty when no folder could
// be had, and callers must test for that.
String GetLogFolder() {
  String app = wxAppConsole::GetInstance() ? wxAppConsole::GetInstance()->GetAppName() : String();
  if (app.empty()) app = wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetName();
  if (app.empty()) app = "Quillset";
  // An application name that is no single folder name keeps the logs in QVLogs itself.
  if (app.Find('/') != wxNOT_FOUND || app == "." || app == "..") app.clear();
  const String folder = qvos::PrivateSubFolder(qvos::RoamingFolder(), app.empty() ? String("QVLogs") : "QVLogs/" + app);
  return folder.empty() ? String() : folder + "/";
}

String GetLocaleName() {
  const wxLocale* locale = wxGetLocale();
  return locale ? String(locale->GetName()) : String();
}

wxBEGIN_EVENT_TABLE(CQVW1_1, wxEvtHandler)
  EVT_MENU(kMenuIgnored, CQVW1_1::OnIgnoredMenuEvent)
  EVT_MENU(kMenuEndServerData, CQVW1_1::OnEndServerData)
wxEND_EVENT_TABLE()

CQVW1_1::CQVW1_1() {
  std::lock_guard<std::recursive_mutex> guard(LiveLock());
  LiveSessions().insert(this);
}

// The session leaves the live set first, so no new report can reach it during the teardown. The
// inner block frees the lock before EndStep, because ending the server-data session ends its start
// thread, which may itself be waiting for that lock in StartCallback.
CQVW1_1::~CQVW1_1() {
  {
    std::lock_guard<std::recursive_mutex> guard(LiveLock());
    LiveSessions().erase(this);
  }
  EndStep(false);
  WipeBytes(&m_params, sizeof m_params);
}

void CQVW1_1::SetDescriptionFiles(QVExchangeData& record, SDMConnectParams& params) {
  // File names are case-sensitive here: the file is looked for, and handed
  // on, under the name the host gave; only the "pdd" test ignores case.
  for (auto& job : record.jobs) {
    // A name that does not convert or whose file does not exist is skipped. Each job writes into
    // the same two fields, so of several files of one kind the last one counts.
    const std::string name = SystemCodePage(job->PPDFileName);
    if (name.empty() || !wxFileName::FileExists(job->PPDFileName)) continue;
    const String lower = job->PPDFileName.Lower();
    const bool pdd = lower.length() >= 3 && lower.EndsWith("pdd");
    CopyBytesField(pdd ? params.pddFile : params.ppdFile, sizeof params.ppdFile, name);
  }
}

// Starts the connection and returns without waiting for it: 0 means the start is under way, and
// its outcome arrives later in OnServerDataStarted. WaitForStart is what waits for it.
int32_t CQVW1_1::BeginSession(const QVChar16* connection) {
  QVExchangeData* record = nullptr;
  const int32_t parsed = ParseExchangeXML(connection, &record);
  if (parsed != 0 || !record) {
    // An empty text fails but still stores a fresh record, so the record is deleted here as well.
    // Marking the session ready lets CheckConnection answer with the stored error instead of
    // kNotReady.
    delete record;
    m_sdmResult = kMissingParameter;
    m_ready = true;
    return kMissingParameter;
  }
  SDMConnectParams& p = m_params;
  std::memset(&p, 0, sizeof p);
  // Only the exact text "ConnOnly" gives 1. Any other Flags value, such as the decimal number
  // OpenUI reads, gives 0xFFFF.
  p.dataFlags = record->Flags == "ConnOnly" ? 1 : 0xFFFF;
  p.requestLimit = 64;
  const wxScopedCharBuffer temp = record->TemporaryPath.mb_str(wxConvWhateverWorks);
  CopyBytesField(p.tempFolder, sizeof p.tempFolder, temp.data() ? std::string(temp.data(), temp.length()) : "");
  auto utf8 = [](const String& text) {
    const wxScopedCharBuffer b = text.utf8_str();
    return b.data() ? std::string(b.data(), b.length()) : std::string();
  };
  CopyBytesField(p.locale, sizeof p.locale, MapChineseEncodingName(utf8(record->Locale)));
  CopyBytesField(p.encoding, sizeof p.encoding, MapChineseEncodingName(utf8(record->Encoding)));
  CopyUtf8Field(p.server, sizeof p.server, record->ServerIPAddress);
  CopyUtf8Field(p.userName, sizeof p.userName, record->UserID);
  CopyUtf8Field(p.password, sizeof p.password, record->Pswd);
  SetDescriptionFiles(*record, p);
  delete record;  // wipes the password

  // The table and the start record belong to the session but are used by the server-data layer and
  // its start thread, so they are freed only in EndStep, after SDMTerminate.
  m_table = new SDMFuncList{};
  m_table->version = 25;
  m_startRecord = new SDMInitStatus{};
  m_startRecord->callback = &StartCallback;
  m_startRecord->context = this;

  AcquireToolkit(nullptr);
  // Must be cleared before SDMInitialize. The start thread may report before that call returns,
  // and clearing the flag afterwards would lose the report and leave WaitForStart polling to its
  // limit.
  m_ready = false;
  void* handle = nullptr;
  const int32_t rc = SDMInitialize(&p, m_table, m_startRecord, &handle);
  // The start has copied what it needs: the password and the rest go.
  WipeBytes(p.password, sizeof p.password);
  WipeBytes(p.userName, sizeof p.userName);
  m_sdmHandle = handle;
  // A failed start may still have handed out a handle, which is ended here. The table and the
  // start record stay for EndStep.
  if (rc != 0) {
    if (m_sdmHandle) SDMTerminate(m_sdmHandle);
    m_sdmHandle = nullptr;
    m_sdmResult = rc;
    m_ready = true;
    return rc;
  }
  SDMSetUserData(m_sdmHandle, this);
  return 0;
}

// Called on the start thread with LiveLock held. Progress 100 begins a settings server on the
// function table; an error before that has the server-data session ended. Once the session is
// closing or ending, nothing is recorded or begun.
int32_t CQVW1_1::OnServerDataStarted(SDMInitStatus* record) {
  if (m_closing || m_ending) return 0;
  int32_t answer = 0;
  m_sdmResult = record->result;
  if (record->progress == 100) {
    // The handle is kept only when the begin succeeded. Otherwise m_qvHandle stays at -1, the mark
    // for no settings server that the waits and CheckConnection test.
    uint64_t index = static_cast<uint64_t>(-1);
    answer = QV1_1BeginSession(m_table, &index);
    if (answer == 0) m_qvHandle = static_cast<int64_t>(index);
  } else if (record->result != 0) {
    // The end is queued, not done here: SDMTerminate ends the start thread, which is the very
    // thread running this report. QueueEvent may be called from another thread and takes ownership
    // of the event.
    wxCommandEvent* event = new wxCommandEvent(wxEVT_MENU, kMenuEndServerData);
    QueueEvent(event);
  }
  // Set last, after the result and the handle, because the waits read both as soon as this turns
  // true.
  m_ready = true;
  return answer;
}

void CQVW1_1::OnEndServerData(wxCommandEvent&) {
  if (m_sdmHandle) {
    SDMTerminate(m_sdmHandle);
    m_sdmHandle = nullptr;
  }
}

// The code tells three failures apart: kNotReady while the start runs, the start's own error if it
// had one, and kMissingParameter when the start reported no error but a handle is missing.
bool CQVW1_1::CheckConnection(int32_t* code) {
  int32_t c = 0;
  bool ok = false;
  if (!m_ready)
    c = kNotReady;
  else if (m_qvHandle != -1 && m_sdmHandle && m_sdmResult == 0)
    ok = true;
  else
    c = m_sdmResult != 0 ? m_sdmResult.load() : kMissingParameter;
  if (code) *code = c;
  return ok;
}

// Returns 0 once the start record is gone, so later calls cost nothing. A close and a timeout both
// give -1. Success means only that the report came in; whether the connection works is tested by
// WaitUntilConnected.
int32_t CQVW1_1::WaitForStart() {
  if (!m_startRecord) return 0;
  const QVWWaits& w = Waits();
  for (int i = 0; i < w.startPolls && !m_ready; ++i) {
    if (m_closing) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(w.startSleepMs));
    LetToolkitRun();
  }
  if (m_closing || !m_ready) return -1;
  // A call of the host's that ran meanwhile may have seen the start through.
  if (!m_startRecord) return 0;
  // The report is in; the start thread lets go of the record right after.
  for (int i = 0; i < w.startPolls && __atomic_load_n(&m_startRecord->busy, __ATOMIC_ACQUIRE); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // A record the start thread still holds is kept, since freeing it would let that thread write
  // into freed memory. A later wait or EndStep can free it.
  if (__atomic_load_n(&m_startRecord->busy, __ATOMIC_ACQUIRE)) return -1;
  delete m_startRecord;
  m_startRecord = nullptr;
  return 0;
}

int32_t CQVW1_1::WaitUntilConnected() {
  if (WaitForStart() != 0) return -1;
  return m_ready && m_qvHandle != -1 && m_sdmHandle && m_sdmResult == 0 ? 0 : -1;
}

// Asks before it sleeps, so a ready server costs no delay. Unlike WaitForStart it runs no toolkit
// events between the polls.
bool CQVW1_1::WaitServerReady() {
  const QVWWaits& w = Waits();
  if (m_qvHandle == -1) return false;
  for (int i = 0; i < w.readyPolls; ++i) {
    if (QV1_1IsServerReady(static_cast<uint64_t>(m_qvHandle.load())) == 1) return true;
    if (m_closing) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(w.readySleepMs));
  }
  return false;
}

// Frees nothing, so it can be called while the window is up: OpenUI and the waits see m_closing
// and return by themselves. The teardown is left to EndStep.
void CQVW1_1::Disconnect(bool flag) {
  m_closing = flag;
  if (flag && m_sdmHandle) zqsdm::SDMDisconnect(m_sdmHandle);
}

void CQVW1_1::EndServersOfTable() {
  if (!m_table) return;
  std::lock_guard<std::recursive_mutex> hold(GetCtrlData().Lock());
  for (uint64_t index : GetServerManager().ServersOf(m_table)) QV1_1EndSession(index);
}

// Can be run more than once: each handle and pointer is reset after its release, so the
// destructor's call finds nothing left after QVWEndSession. The order matters: settings servers
// first, then the server-data session, then the record and table they use.
int32_t CQVW1_1::EndStep(bool endSettings) {
  {
    // The start's report, which runs under the same lock, begins no settings
    // server from now on; one it began already is in the registry now.
    std::lock_guard<std::recursive_mutex> guard(LiveLock());
    m_ending = true;
  }
  if (endSettings && m_qvHandle != -1) QV1_1EndSession(static_cast<uint64_t>(m_qvHandle.load()));
  m_qvHandle = -1;
  // Every settings server that reads the table goes while its server-data
  // session still answers, whether or not its start succeeded: a failed one
  // keeps its index without handing it out.
  EndServersOfTable();
  // The server-data session (and its start thread) ends before the records
  // it writes go.
  if (m_sdmHandle) {
    // Takes back the pointer set in BeginSession before the layer shuts down.
    SDMSetUserData(m_sdmHandle, nullptr);
    SDMTerminate(m_sdmHandle);
    m_sdmHandle = nullptr;
  }
  if (m_startRecord && !__atomic_load_n(&m_startRecord->busy, __ATOMIC_ACQUIRE)) {
    delete m_startRecord;
    m_startRecord = nullptr;
  }
  delete m_table;
  m_table = nullptr;
  return 0;
}

namespace {

// The first matching bit wins, so the order of the tests is a priority. Flags "12" is 0x0C and
// gives 5, because 0x08 is tested before 0x04; "64" is 0x40 and gives 7; no known bit gives 1.
int32_t HostMode(long flags) {
  if (flags & 0x08) return 5;
  if (flags & 0x04) return 4;
  if (flags & 0x40) return 7;
  if (flags & 0x80) return 8;
  if (flags & 0x800) return 9;
  if (flags & 0x100) return 10;
  if (flags & 0x400) return 12;
  return 1;
}

// The names are collected before anything is removed, so the folder does not change under its own
// enumeration. Subfolders stay, and a file that cannot be removed is only logged.
void ClearPresetFolder() {
  String folder;
  if (!QVUISession::GetPresetTemplateFolder(folder)) return;
  wxDir dir(folder);
  if (!dir.IsOpened()) return;
  wxString name;
  std::vector<String> files;
  for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN); more; more = dir.GetNext(&name))
    files.push_back(folder + "/" + name);
  for (const String& file : files) {
    // A link is removed itself, never followed.
    if (unlink(file.fn_str()) != 0) wxLogWarning("Cannot remove %s", file.wc_str());
  }
}

}  // namespace

int32_t CQVW1_1::OpenUI(uint64_t parent, const QVChar16* jobData, int32_t* resultCode, QVChar16** resultText) {
  // The whole call counts: its waits and its window run the host's events,
  // which may end the session or call again.
  struct Counted {
    explicit Counted(std::atomic<int>& calls) : m_calls(calls) { ++m_calls; }
    ~Counted() { --m_calls; }
    std::atomic<int>& m_calls;
  } counted(m_windowCalls);
  // Set before the first return, so an early failure reads as a cancel.
  if (resultCode) *resultCode = ID_DIALOG_CANCEL;
  if (WaitUntilConnected() != 0) return -1;
  // Without job data there is nothing to show the window for.
  if (!jobData || !*jobData) return kMissingParameter;
  if (!WaitServerReady()) return -1;
  const uint64_t server = static_cast<uint64_t>(m_qvHandle.load());
  QVExchangeData* record = nullptr;
  // The return value is not needed: a text that yields no record is replaced by an empty one,
  // which means no jobs, no locked keys and flags 0.
  ParseExchangeXML(jobData, &record);
  if (!record) record = new QVExchangeData;
  std::unique_ptr<QVExchangeData> owned(record);
  long flags = std::wcstol(record->Flags.wc_str(), nullptr, 10);

  QVJobRecord block;
  std::memset(&block, 0, sizeof block);
  CopyUtf8Field(block.title, sizeof block.title, record->WindowCaption);
  CopyBytesField(block.secondText, sizeof block.secondText, SystemCodePage(record->MainWindowLabel));
  block.flags = (flags & 0x10) ? 0x1000u : (flags & 0x20) ? 0x2000u : 0u;
  CopyBytesField(block.reserved, sizeof block.reserved, SystemCodePage(record->DefaultTabSel));
  CopyBytesField(block.hostText, sizeof block.hostText, SystemCodePage(record->UIScope));

  if (record->UIScope.CmpNoCase("RZM") == 0 && m_table) {
    // Empties the imposition entries of the table the settings server reads. An offset counts 16
    // bytes of header and then 8 bytes per entry, so offset 40 is entry 3. The table belongs to
    // the session, so the change outlasts this window.
    for (std::size_t offset : {zqsdm::kSlotImposeSetJobHandle, zqsdm::kSlotImposeOpenTemplateUI,
                               zqsdm::kSlotImposeOpenUI, zqsdm::kSlotImposeEnumerateTemplate,
                               zqsdm::kSlotImposeSetTemplate, zqsdm::kSlotImposeUploadFileToServer,
                               zqsdm::kSlotIsImposePluginInstalled, zqsdm::kSlotImposeGetFinishSizeType,
                               zqsdm::kSlotImposeSetCustomTemplateFolder})
      m_table->entries[(offset - 16) / 8] = nullptr;
  }
  const int32_t mode = HostMode(flags);
  m_result.clear();

  // These modes take the settings from the job text, and only those of its first job. The other
  // modes read each job's settings from the server, if the text asks for it; one failed read ends
  // the call before the window opens.
  if (mode == 4 || mode == 5 || mode == 8 || mode == 9 || mode == 10 || mode == 12) {
    if (!record->jobs.empty()) {
      KeyValueArray* array = PairListToKeyValueArray(record->jobs.front()->settings);
      QV1_1SetJobKeyValues(server, array);
      DeleteKeyValueArray(array);
    }
  } else if (record->PropertiesReadFromServer) {
    for (auto& job : record->jobs) {
      KeyValueArray* settings = nullptr;
      const wxScopedCharBuffer id = job->JobID.utf8_str();
      if (SDMGetQuillset(m_sdmHandle, id.data() ? id.data() : "", &settings) != 0) return 1;
      QV1_1SetJobKeyValues(server, settings);
      void* block = settings;
      SDMFreeMemory(m_sdmHandle, &block);
    }
  }
  if (!record->lockedKeys.empty()) {
    KeyValueArray* keys = TextListToKeyValueArray(record->lockedKeys);
    QV1_1SetJobLockedKeys(server, keys);
    DeleteKeyValueArray(keys);
  }

  // Starts at 1, which reads as a cancel below, in case the call returns without setting it.
  // Values 0 and 3 lead to a result text, 2 is an OK without text, and the rest is a cancel.
  int32_t dialog = 1;
  QV1_1OpenUI(server, &block, mode, parent, &dialog);
  // Tested before the dialog's answer: after a disconnect no job is read or saved any more.
  if (m_closing) {
    if (resultText) *resultText = nullptr;
    if (resultCode) *resultCode = ID_DIALOG_CANCEL;
    return -1;
  }
  if (dialog != 0 && dialog != 3) {
    if (resultText) *resultText = nullptr;
    if (resultCode) *resultCode = dialog == 2 ? ID_DIALOG_OK : ID_DIALOG_CANCEL;
  } else {
    CQVXMLWriter writer;
    uint64_t count = 0;
    QV1_1GetJobCount(server, &count);
    for (uint64_t i = 0; i < count; ++i) {
      QVChar16* id = nullptr;
      KeyValueArray* settings = nullptr;
      if (QV1_1GetJobKeyValues(server, static_cast<int32_t>(i), &id, &settings) != 0) continue;
      // The id and the settings are used by both the writer and the save, so they are freed only
      // after the two.
      writer.AddJob(qvtext::FromUtf16(id), settings);
      if (record->PropertiesWriteToServer && settings) SDMSaveQuillset(m_sdmHandle, id, settings);
      QV1_1Free(reinterpret_cast<void**>(&id));
      QV1_1Free(reinterpret_cast<void**>(&settings));
      if (mode == 5 || mode == 8) {
        KeyValueArray* locked = nullptr;
        if (QV1_1GetJobLockedKeys(server, &locked) == 0 && locked) {
          writer.SetLockedKeys(locked);
          QV1_1Free(reinterpret_cast<void**>(&locked));
        }
      }
    }
    String text;
    writer.Write(text);
    m_result = qvtext::ToUtf16(text);
    // The host gets a pointer into m_result, not a block of its own. It must not free it, and must
    // copy the text before the next OpenUI, which clears m_result, or the end of the session.
    if (resultText) *resultText = const_cast<QVChar16*>(m_result.c_str());
    if (resultCode) *resultCode = ID_DIALOG_OK;
  }
  if (mode != 8) ClearPresetFolder();
  return 0;
}

}  // namespace qvwxw

using namespace qvwxw;

QVW_EXPORT void* QVWDllLoad(void) { return nullptr; }

QVW_EXPORT void* QVWDllUnLoad(void) {
  QV1_1DllEnd();
  return nullptr;
}

// The handle is handed out even when the start fails, so the host can and must still pass it to
// QVWEndSession. Only a missing handle pointer or failed allocation creates no session.
QVW_EXPORT int32_t QVWBeginSession(const QVChar16* connection, void** handle) {
  if (!handle) return kMissingParameter;
  *handle = nullptr;
  CQVW1_1* session = new (std::nothrow) CQVW1_1;
  if (!session) return -1;
  *handle = session;
  return session->BeginSession(connection);
}

QVW_EXPORT int32_t QVWOpenUI(void* handle, uint64_t parent, const QVChar16* jobData, int32_t* resultCode,
                             QVChar16** resultText) {
  if (!IsLiveSession(handle)) return -1;
  CQVW1_1* session = static_cast<CQVW1_1*>(handle);
  if (session->Closing()) return -1;
  session->BeforeOpenUI();
  const int32_t result = session->OpenUI(parent, jobData, resultCode, resultText);
  session->AfterOpenUI();
  // A session whose connection went while the window was up winds down once
  // no other window call of it runs; the handle stays the host's to end.
  if (result == -1 && session->Closing() && !session->WindowOpen()) session->EndStep(true);
  return result;
}

QVW_EXPORT int32_t QVWDisconnect(void* handle) {
  if (!IsLiveSession(handle)) return -1;
  static_cast<CQVW1_1*>(handle)->Disconnect(true);
  return 0;
}

QVW_EXPORT int32_t QVWEndSession(void* handle) {
  if (!IsLiveSession(handle)) return -1;
  CQVW1_1* session = static_cast<CQVW1_1*>(handle);
  // Not from inside its own window (the window's loop is on the stack).
  if (session->WindowOpen()) return -1;
  session->EndStep(true);
  delete session;
  return 0;
}

// Takes blocks of the server-data allocator, such as the job id of QVW2DownloadJob, but not the
// result text of QVWOpenUI, which lies inside the session. A null block with a nonzero flag counts
// as freed.
QVW_EXPORT int32_t QVWFreeMemory(int32_t flag, void* block) {
  if (flag == 0) return -1;
  // A block already freed, or an address that is no block, is left alone.
  return !block || zqsdm::SDMFreeBlock(block) ? 0 : -1;
}
