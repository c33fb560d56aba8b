// The wrapper sessions behind the QVW and QVW2 exports: CQVW1_1 connects to
// a print server through the server-data layer from an exchange XML text and
// shows the settings window over a job text; CQVWServer adds the QVW2 entry
// table, the imposition plug-in's instance and the job actions.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include <wx/event.h>

#include "framework/String.h"
#include "serverdatamanager/zqsdm/SDMImpose.h"
#include "serverdatamanager/zqsdm/SDMTypes.h"

namespace qvwxw {

struct QVExchangeData;

// Result codes of the QVW2 family.
enum : int32_t {
  QVW2_OK = 0,
  QVW2_FAILED = 4096,
  QVW2_MISSING_ARGUMENT = 4102,
  QVW2_NULL_HANDLE = 4112,
  QVW2_NO_CONTROL = 4352,
};

constexpr int32_t kNotReady = -3007;
constexpr int32_t kMissingParameter = -3004;

// Bounds of the waits: the start is awaited 1000 x 100 ms; a settings
// library that never reports its server ready is given up after the same
// time in 50 ms polls.
struct QVWWaits {
  int startPolls = 1000;
  int startSleepMs = 100;
  int readyPolls = 2000;
  int readySleepMs = 50;
};
QVWWaits& Waits();

class CQVW1_1 : public wxEvtHandler {
 public:
  CQVW1_1();
  ~CQVW1_1() override;

  virtual int32_t OnServerDataStarted(SDMInitStatus* record);
  virtual void BeforeOpenUI() {}
  virtual void AfterOpenUI() {}
  virtual void Disconnect(bool flag);

  int32_t BeginSession(const QVChar16* connection);
  int32_t OpenUI(uint64_t parent, const QVChar16* jobData, int32_t* resultCode, QVChar16** resultText);
  // Ends the settings library's server (when asked), every other settings
  // server that reads the table, and the server-data session, then frees the
  // table and the start record; 0. A start that reports afterwards begins
  // nothing.
  int32_t EndStep(bool endSettings);

  bool CheckConnection(int32_t* code);
  int32_t WaitForStart();
  int32_t WaitUntilConnected();
  // Polls the settings library's server every 50 ms up to the bound.
  bool WaitServerReady();

  void* SdmHandle() const { return m_sdmHandle; }
  int64_t QvHandle() const { return m_qvHandle.load(); }
  SDMFuncList* Table() const { return m_table; }
  bool Closing() const { return m_closing.load(); }
  bool Ready() const { return m_ready.load(); }
  int32_t SdmResult() const { return m_sdmResult.load(); }
  // Whether a window call of the session runs (waiting for its server, or
  // its window open), nested ones counted.
  bool WindowOpen() const { return m_windowCalls.load() > 0; }
  bool ImposeUIFlag() const { return m_imposeUI.load(); }
  void SetImposeUIFlag(bool on) { m_imposeUI.store(on); }
  // The start parameters last handed to the server-data layer (wiped after
  // the start call); for the tests of the wipe.
  const SDMConnectParams& StartParams() const { return m_params; }

  static void SetDescriptionFiles(QVExchangeData& record, SDMConnectParams& params);

 protected:
  void OnEndServerData(wxCommandEvent& event);
  void EndServersOfTable();
  void OnIgnoredMenuEvent(wxCommandEvent&) {}

  void* m_sdmHandle = nullptr;
  SDMFuncList* m_table = nullptr;
  std::atomic<int64_t> m_qvHandle{-1};
  std::u16string m_result;
  SDMInitStatus* m_startRecord = nullptr;
  std::atomic<bool> m_ready{false};
  std::atomic<int32_t> m_sdmResult{0};
  std::atomic<bool> m_closing{false};
  std::atomic<bool> m_ending{false};
  std::atomic<int> m_windowCalls{0};
  std::atomic<bool> m_imposeUI{false};
  SDMConnectParams m_params{};

  wxDECLARE_EVENT_TABLE();
};

// Whether the address is a wrapper session that has not been deleted
// (CQVWServer: also of that class).
bool IsLiveSession(const void* handle);
bool IsLiveServer(const void* handle);

struct ConnectionLostCallback {
  void (*function)(void* context) = nullptr;
  void* context = nullptr;
};

class ImposeTemplateList;

class CQVWServer : public CQVW1_1, public zqsdm::SDMImposeOperations {
 public:
  static constexpr int kEntrySlots = 72;

  CQVWServer();
  ~CQVWServer() override;

  void BeforeOpenUI() override;
  void AfterOpenUI() override;
  void Disconnect(bool flag) override;

  int32_t BeginServerSession(const QVChar16* connection);
  int32_t RegisterConnectionLostCallback(void (*function)(void*), void* context);
  void** EntryTable() const { return m_entries; }
  int32_t SessionIndex() const { return m_sessionIndex; }
  void SetSessionIndex(int32_t index) { m_sessionIndex = index; }
  // The settings session's index, -1 when there is none: no forward ever
  // reaches slot 0 of another host's sessions.
  int32_t ForwardIndex() const;

  // The plug-in binding.
  bool ImposeCreateInstance(bool* created);
  void ImposeDeleteInstance();
  int32_t ImposeDeleteAllInstances();
  int32_t ImposeSelectJob(const String& job);
  // Hands the instance the job without selecting it (flag 0) and keeps it
  // as the current imposition job.
  void BindJob(const String& job);
  int32_t ImposeOpenUI(void* parent, int32_t first, int32_t second);
  int32_t ImposeOpenTemplateUI(void* parent, int32_t first, int32_t second, int64_t a, int64_t b, int32_t unit);
  int32_t ImposeEnumerateTemplate(const String& job, const String& selection, KeyValuePairList* out);
  int32_t ImposeSetTemplate(const String& job, const String& name);
  int32_t ImposeUploadFileToServer(const String& job, int64_t file);
  int32_t ImposeSetCustomTemplateFolder(const String& job, const String& folder);
  int32_t ImposeApplySettings(const String& job, const KeyValuePairList& settings);
  int32_t ImposePopulateTemplate(const String& jobId, const String& output);
  int32_t ImposePDFFiles(const KeyValuePairList& files);
  int32_t CheckImposeCanModifyJob(const String& job);
  void* Instance() const { return m_instance; }
  int32_t InstanceReferences() const { return m_references; }
  const String& SelectedJob() const { return m_selectedJob; }
  void SetSelectedJob(const String& job) { m_selectedJob = job; }

  // The server-data table's imposition entries reach these.
  int32_t SetJobHandle(const String& jobFile) override;
  int32_t OpenTemplateUI(void* window, int32_t first, int32_t second, int64_t a, int64_t b, int32_t last) override;
  int32_t OpenUI(void* window, int32_t a, int32_t b) override;
  int32_t EnumerateTemplates(const String& jobId, const String& text, KeyValuePairList& out) override;
  int32_t SetTemplate(const String& jobId, const String& name) override;
  int32_t UploadFile(const String& jobId, const QVChar16* file) override;
  int32_t SetCustomTemplateFolder(const String& jobId, const String& folder) override;
  int32_t GetFinishSizeType(int32_t* out) override;

 private:
  void* m_instance = nullptr;
  String m_selectedJob;
  int32_t m_sessionIndex = -1;
  int32_t m_references = 0;
  void** m_entries = nullptr;
  ConnectionLostCallback* m_lost = nullptr;
};

// The plug-in library, bound once per process.
namespace impose {
String GetImposePluginPath();
int32_t Load();
bool IsLoaded();
void Unload();
bool HasSetImposeUnit();
}  // namespace impose

// Key/value arrays of the general heap for the settings library.
KeyValueArray* PairListToKeyValueArray(const KeyValuePairList& list);
KeyValueArray* TextListToKeyValueArray(const std::vector<String>& list);
void DeleteKeyValueArray(KeyValueArray* array);

// text without its first character when that is `c`.
String RemoveLeadingChar(const String& text, char c);

// Copies text into a fixed field of `size` bytes as UTF-8, cut at a whole
// character and always terminated.
void CopyUtf8Field(char* field, std::size_t size, const String& text);

// Toolkit reference, log folder and locale name.
void AcquireToolkit(bool* flag);
void ReleaseToolkit(bool flag);
String GetLogFolder();
String GetLocaleName();

// Job actions.
int32_t RunDownloadJob(CQVWServer& server, const QVChar16* action, QVChar16** jobId);
void ApplyActionSettings(CQVWServer& server, const String& jobId, const class XMLElement& root, const String& name);

}  // namespace qvwxw
