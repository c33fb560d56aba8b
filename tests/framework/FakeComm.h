// A small server adapter for the processor's tests. It keeps the adapter's
// contract: step handlers start or advance a request and set its state, a
// running step holds a ticket that the shared poll handler advances, the last
// step sets the overall progress to 100; connect steps drive the data-source
// manager (StoreConnectionData, then state 2; state 0 on failure), the
// disconnect step sets state 4. The pass-through operations record their name
// and arguments ("Name:server:arg...") and answer kPassCode, which shows that
// a call reached the adapter with what the caller gave and that its code came
// back unchanged.
#pragma once

#include <atomic>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "corvane/cxp10.h"
#include "framework/ApplicationProcessor.h"
#include "framework/Comm.h"
#include "framework/DataMgr.h"
#include "framework/LogicalPrinter.h"

namespace fake {

using namespace zqn_ap_internal_framework;

// A client-library ticket: finishes after `polls` polls with `result`.
class FakeTicket : public CDataAction {
 public:
  // With polls = 1 the first poll reports 99 and the second completes; with 0 the first poll
  // already completes. A non-zero result is reported only once the polls are used up.
  explicit FakeTicket(int polls, int result = 0) : remaining(polls), finalResult(result) {}
  // Lets a test check that requests give up their tickets. The counter is shared by all tickets,
  // so compare it with its earlier value. It is only declared here and needs one definition in a
  // source file.
  ~FakeTicket() override { ++released; }
  int remaining;
  int finalResult;
  static std::atomic<int> released;
};

struct ConnectedDevice {
  std::string name;
};

// The code the pass-through operations answer: no framework code has it.
constexpr int kPassCode = 4711;

// Stands in for the real adapter. The settings and plain members are read without a lock, so
// change them only while no request is running; the recorded calls are guarded by m_lock.
class FakeComm : public CComm {
 public:
  // Settings the test changes before requests run.
  struct Config {
    int pollsPerStep = 1;      // polls before a ticket completes
    // Each step has its own ticket. A value of 1 or less still runs one ticket, since the first
    // call starts it without looking at the count.
    int connectSteps = 2;      // steps of a "Connect" request
    // Also makes ConnectDirect, and through it ConnectWithTimeout, fail with this code.
    int connectResult = 0;     // non-zero: the first connect step fails with it
    // Goes into the tickets that FinishWithTicket starts; the tickets of a connect request end
    // with 0.
    int ticketResult = 0;      // a failure code the last ticket reports
    int connectionResult = 0;  // GetConnectionResult
    std::vector<std::string> devices{"Engine1"};
    std::map<String, String> features;
    bool ready = true;
  };

  FakeComm() = default;
  ~FakeComm() override { ++destroyed; }

  Config config;
  std::atomic<uint64_t> options{0};
  // Counts requests that PollRequestStep ended because they were cancelled, not those that ran to
  // their end.
  std::atomic<int> completions{0};
  static std::atomic<int> destroyed;

  // Calls recorded by name, with the first argument.
  std::vector<std::string> Calls() {
    // The list is copied under the lock, so the caller can walk its copy while other threads go on
    // recording.
    std::lock_guard<std::mutex> g(m_lock);
    return m_calls;
  }
  void Record(const std::string& call) {
    std::lock_guard<std::mutex> g(m_lock);
    m_calls.push_back(call);
  }

  int ApplyOptions(uint64_t flags) override {
    options = flags;
    return 0;
  }

  // "Connect": step i starts ticket i; the last step stores the connection.
  int ConnectStep(CUserRequest& r) override {
    CDataTransConnect* t = r.GetActionData<CDataTransConnect>();
    if (!t) {
      // A failure is told twice, by the request's state and by the returned code, and both have to
      // be set.
      r.state = kRequestFailed;
      return AP_ERROR_REQUEST_DATA_NULL;
    }
    // The first call only sets the request up. With two steps, call 1 starts ticket 0, call 2
    // starts ticket 1 (next = 1 < 2), and call 3 (next = 2) stores the connection.
    if (r.state.load() == kRequestNew) {
      r.stepCount = config.connectSteps;
      if (config.connectResult) {
        // Without this the server would stay in kServerConnecting, and BeginConnect would refuse
        // another attempt.
        CDataMgr::Instance()->SetServerState(r.dataSource, kServerNotConnected);
        r.state = kRequestFailed;
        return config.connectResult;
      }
      r.state = kRequestStarted;
      r.actionTicket.reset(new FakeTicket(config.pollsPerStep));
      return 0;
    }
    int next = r.stepIndex.load() + 1;
    if (next < r.stepCount.load()) {
      // The index moves together with the new ticket, because UpdateRequestProgress counts the
      // steps before it as done.
      r.stepIndex = next;
      r.actionTicket.reset(new FakeTicket(config.pollsPerStep));
      return 0;
    }
    // The last ticket is finished; it is released before the result is stored.
    r.actionTicket.reset();
    FillConnection(*t);
    // A successful store sets the connected state itself. The call after it matters for a failed
    // store, which would otherwise leave the server connecting.
    int stored = CDataMgr::Instance()->StoreConnectionData(r.dataSource, t);
    CDataMgr::Instance()->SetServerState(r.dataSource,
                                         stored == 0 ? kServerConnected : kServerNotConnected);
    if (stored != 0) {
      r.state = kRequestFailed;
      return stored;
    }
    // Only this line brings the request to 100, as UpdateRequestProgress stops at 99. The request
    // therefore cannot look complete before the connection data is stored.
    r.overallProgress = 100;
    return 0;
  }

  int DisconnectStep(CUserRequest& r) override {
    r.state = kRequestWaiting;
    // This state also makes the manager drop the server's jobs.
    CDataMgr::Instance()->SetServerState(r.dataSource, kServerDisconnected);
    r.overallProgress = 100;
    return 0;
  }

  int AddDataSourceStep(CUserRequest& r) override {
    r.state = kRequestStarted;
    int result = CDataMgr::Instance()->AddDataSource(r.dataSource);
    r.overallProgress = 100;
    // A server that is already listed counts as success. Other answers, such as
    // AP_ERROR_ITEM_CONNECTED for a connected one, go back to the caller.
    return result == AP_ERROR_ITEM_ON_LIST ? 0 : result;
  }

  int ReadDisplayStringStep(CUserRequest& r) override {
    r.state = kRequestStarted;
    CDataTransGeneric* t = r.GetActionData<CDataTransGeneric>();
    // The generic value carries the address of the caller's record, so that record must stay alive
    // until this step has run. The answer is written straight into it: "a" and "b" give "a/b".
    DisplayStringRequest* record = reinterpret_cast<DisplayStringRequest*>(t->value);
    record->answer = record->first + "/" + record->second;
    r.overallProgress = 100;
    return 0;
  }

  // Needs two calls, one to start the ticket and one to write the file.
  int GetPPDFileFinalize(CUserRequest& r) override { return FinishWithTicket(r, "GetPPDFile"); }
  int GetJSONFileFinalize(CUserRequest& r) override { return FinishWithTicket(r, "GetJSONFile"); }
  int GetDeviceKeysStep(CUserRequest& r) override { return FinishAtOnce(r, "GetDeviceKeys"); }
  int GetKeysOptionsOutsidePPDStep(CUserRequest& r) override {
    return FinishAtOnce(r, "GetKeysOptionsOutsidePPD");
  }
  int GetKeysDefaultValuesStep(CUserRequest& r) override {
    return FinishAtOnce(r, "GetKeysDefaultValues");
  }
  int PerformJobsAsyncActionFinalize(CUserRequest& r) override {
    CDataJobPerformAction* t = r.GetActionData<CDataJobPerformAction>();
    // Two entries are recorded: this one with the action number, or -1 without action data, and
    // then the step's name. LastCall therefore returns the step's name, and the action has to be
    // looked up in Calls.
    Record("PerformJobAction:" + std::to_string(t ? t->action : -1));
    return FinishAtOnce(r, "PerformJobActionStep");
  }

  int PollRequestStep(CUserRequest& r) override {
    // A step marked finished needs no ticket. The flag is taken back here, so it counts for one
    // poll only.
    if (r.stepFinished.load()) {
      r.stepFinished = false;
      r.stepProgress = 100;
      return 0;
    }
    FakeTicket* ticket = r.GetActionTicket<FakeTicket>();
    if (!ticket) return AP_ERROR_REQUEST_DATA_NULL;
    // Checked before the remaining polls, so a cancelled request ends at the next poll however
    // long its ticket would still run.
    if (r.state.load() == kRequestCancelled) {
      // Released before the completion handler is called, so the handler finds no ticket in the
      // request.
      r.actionTicket.reset();
      if (r.completionHandler) r.completionHandler(r);
      ++completions;
      return AP_ERROR_REQUEST_CANCELED;
    }
    // Each such poll uses up one count and reports 99, so 100 is left for the poll that finds
    // nothing remaining.
    if (ticket->remaining > 0) {
      --ticket->remaining;
      r.stepProgress = 99;
      return 0;
    }
    // A failing ticket returns its code and leaves the step progress where it was, so the step
    // never shows 100.
    if (ticket->finalResult) return ticket->finalResult;
    r.stepProgress = 100;
    return 0;
  }

  int UpdateRequestProgress(CUserRequest& r) override {
    // A request that has not set its step count is treated as having one step, which also avoids a
    // division by zero.
    int count = r.stepCount.load() > 0 ? r.stepCount.load() : 1;
    // The index counts finished steps. With two steps, the first at 100 gives (0 + 100) / 2 = 50,
    // and the second at 100 gives (100 + 100) / 2 = 100, which the next line holds at 99 until the
    // last step sets 100 itself.
    int progress = (r.stepIndex.load() * 100 + r.stepProgress.load()) / count;
    r.overallProgress = progress > 99 ? 99 : progress;
    return 0;
  }

  // Connects within the call, without tickets or polls. deviceCount is written only on success,
  // and text and narrow stay as the caller had them.
  int ConnectDirect(CUserRequest& r, int& deviceCount, String& text,
                    std::string& narrow) override {
    // Recorded before the configured result is looked at, so failed attempts show up as well.
    Record("ConnectDirect");
    CDataTransConnect* t = r.GetActionData<CDataTransConnect>();
    if (config.connectResult) {
      CDataMgr::Instance()->SetServerState(r.dataSource, kServerNotConnected);
      return config.connectResult;
    }
    // Set only after the configured failure is ruled out; a failed direct connect leaves the
    // request's state unchanged.
    r.state = kRequestWaiting;
    FillConnection(*t);
    CDataMgr::Instance()->StoreConnectionData(r.dataSource, t);
    CDataMgr::Instance()->SetServerState(r.dataSource, kServerConnected);
    deviceCount = static_cast<int>(t->devices.size());
    return 0;
  }

  int ConnectWithTimeout(CUserRequest& r, int timeout) override {
    int count;
    String text;
    std::string narrow;
    // The timeout is only recorded, nothing waits for it. ConnectDirect then adds its own entry,
    // so a timeout of 30 leaves "ConnectWithTimeout:30" followed by "ConnectDirect".
    Record("ConnectWithTimeout:" + std::to_string(timeout));
    return ConnectDirect(r, count, text, narrow);
  }

  int GetConnectionResult(const String&) override { return config.connectionResult; }
  int AddSessionReference(const String& server) override {
    Record("AddSessionReference");
    return 0;
  }
  // The client library's connection handle the test hands in (or none).
  void* connectionHandle = nullptr;
  void* GetConnectionHandle(const String&) override { return connectionHandle; }
  bool IsServerReady(const String&) override {
    // The null test comes first so that the client library is not called without a handle. Its
    // answer 0 means ready.
    return connectionHandle &&
           INIT_serverIsReady(static_cast<CorvaneConnection*>(connectionHandle), 0) == 0;
  }
  // The processor's connection timeout as it reached the adapter (-1: never).
  int processorTimeout = -1;
  void SetProcessorTimeout(int seconds) override { processorTimeout = seconds; }
  int GetServerLocale(const String&, String& locale) override {
    locale = "de";
    return 0;
  }

  int PerformJobsAction(const String& server, const std::vector<std::string>& ids,
                        int action) override {
    // Records how many ids came, not which: two ids with action 5 give "PerformJobsAction:2:5".
    Record("PerformJobsAction:" + std::to_string(ids.size()) + ":" + std::to_string(action));
    return 0;
  }
  int GetJobPreviewFile(const String& server, const String& jobId, int page,
                        const String& localPath, int& rotation) override {
    Record("GetJobPreviewFile:" + localPath.ToStdString());
    // Leaves a real file at the given path, so a test can see that the caller's path was used. The
    // folder must exist already.
    std::ofstream(localPath.ToStdString()) << "jpeg";
    rotation = 90;
    return 0;
  }
  int SetJobAttributes(const String& server, const JobAttributesRecord& record) override {
    std::string text = "SetJobAttributes:" + record.jobId;
    // Keys and values are parallel lists, and values needs an entry for each key. Job 42 with
    // copies set to 2 is recorded as "SetJobAttributes:42:copies=2".
    for (std::size_t i = 0; i < record.keys.size(); ++i)
      text += ":" + record.keys[i] + "=" + record.values[i];
    Record(text);
    return 0;
  }
  int ConvertJobAttributes(IServerSession*, const StringPairList& attributes,
                           std::vector<std::string>& keys,
                           std::vector<std::string>& values) override {
    Record("ConvertJobAttributes");
    // The added "c" makes the conversion visible: title=Report becomes ctitle=cReport, and a
    // second pass would show as "cc". The results are appended to whatever the lists already hold.
    for (const StringPair& p : attributes) {
      keys.push_back("c" + p.key.ToStdString());
      values.push_back("c" + p.value.ToStdString());
    }
    return 0;
  }
  int GetContextString(const String&, int, const String&, const String& key,
                       String& text) override {
    text = "Gold";
    // An empty key fails with -100, but the text has been set by then, so a test can tell whether
    // the caller heeds the code.
    return key.empty() ? -100 : 0;
  }
  int GetColorProperty(const String&, const String& device, String& value,
                       const String& property) override {
    Record("GetColorProperty:" + device.ToStdString() + ":" + property.ToStdString());
    value = "GLD";
    return 0;
  }
  // The answer of GetContextStringLocalized; a test may change it, for instance to an empty text.
  String localizedAbbreviation = "G";
  int GetContextStringLocalized(const String&, int, const String&, const String& key,
                                String& text) override {
    Record("Localized:" + key.ToStdString());
    text = localizedAbbreviation;
    return 0;
  }
  int GetLogicalPrinters(const String& server, LogicalPrinterList* printers, const String& path,
                         bool merge) override {
    // Checked before the configured result, so a null list gives this error even when
    // logicalPrintersResult is set.
    if (!printers) return AP_ERROR_NULL_PARAMETER;
    if (logicalPrintersResult) return logicalPrintersResult;
    // Appends two printers, "hold" and "print", whose templates are shown as "Booklet hold" and
    // "Booklet print". Entries already in the list stay, and the list takes ownership of the new
    // ones.
    for (const String& p : {String("hold"), String("print")}) {
      std::unique_ptr<CLogicalPrinter> lp(new CLogicalPrinter(p, 0, false));
      CImposeTemplate t;
      t.useTemplate = true;
      t.displayName = "Booklet " + p;
      lp->SetTemplate(t);
      printers->push_back(std::move(lp));
    }
    return 0;
  }
  // A non-zero value is answered as it is, with no printers added.
  int logicalPrintersResult = 0;
  bool FileExists(const String&, const std::string&) override { return true; }

  // ---- pass-through operations: recorded with their arguments ----------------
  int GetJobList(const String& s, std::vector<String>&) override { return Pass("GetJobList", s); }
  // The unnamed int& stays as the caller set it. Only the inputs are recorded, as in
  // "GetJobPageCount:srv:42".
  int GetJobPageCount(const String& s, const String& id, int&) override {
    return Pass("GetJobPageCount", s, id);
  }
  int GetJobAttribute(const String& s, const String& id, const String& key, String&) override {
    return Pass("GetJobAttribute", s, id, key);
  }
  int BlockGetJobAttributes(const String& s, const String& id, StringPairList&) override {
    return Pass("BlockGetJobAttributes", s, id);
  }
  int BlockUnarchiveJob(const String& s, const String& id, String&) override {
    return Pass("BlockUnarchiveJob", s, id);
  }
  int GetJobQueueId(const String& s, const String& id, uint32_t&) override {
    return Pass("GetJobQueueId", s, id);
  }
  int BlockGetDatavaneNames(const String& s, DatavaneMasterMap&) override {
    return Pass("BlockGetDatavaneNames", s);
  }
  // The attributes become one argument, for example
  // "BlockSetJobAttributes:srv:42:copies=2,title=Report".
  int BlockSetJobAttributes(const String& s, const String& id, const StringPairList& a) override {
    return Pass("BlockSetJobAttributes", s, id, Pairs(a));
  }
  int BlockGetAllPCTrayInfo(const String& s, PCTrayMap&) override {
    return Pass("BlockGetAllPCTrayInfo", s);
  }
  int BlockGetPCData(const String& s, PCMediaMap&, StringPairList&) override {
    return Pass("BlockGetPCData", s);
  }
  int GetPaperCatalogChecksum(const String& s, String&) override {
    return Pass("GetPaperCatalogChecksum", s);
  }
  int IsOptionalPaperSizeEnabled(const String& s, bool&) override {
    return Pass("IsOptionalPaperSizeEnabled", s);
  }
  int GetPaperCatalogMediaIds(const String& s, StringPairList&) override {
    return Pass("GetPaperCatalogMediaIds", s);
  }
  int GetPaperCatalogPageSizes(const String& s, std::map<String, String>&) override {
    return Pass("GetPaperCatalogPageSizes", s);
  }
  int GetPaperCatalogPageSizesForUpdate(const String& s, std::map<String, String>&) override {
    return Pass("GetPaperCatalogPageSizesForUpdate", s);
  }
  // Of the request record only the device index is recorded, and the flag is written as true or
  // false.
  int BlockGetKeysOptionsOutsidePPD(const String& s, KeyOptionsRequest& r, bool only) override {
    return Pass("BlockGetKeysOptionsOutsidePPD", s, r.deviceIndex, only);
  }
  int BlockGetKeysDefaultValues(const String& s, KeyDefaultsRequest& r) override {
    return Pass("BlockGetKeysDefaultValues", s, r.deviceIndex);
  }
  int BlockGetHuecraftKeys(const String& s, KeyOptionsRequest& r,
                           std::map<String, String>&) override {
    return Pass("BlockGetHuecraftKeys", s, r.deviceIndex);
  }
  int GetDeviceKeyOptions(const String& s, int d, const String& key, KeyOptionMap&,
                          std::vector<String>&) override {
    return Pass("GetDeviceKeyOptions", s, d, key);
  }
  int GetAttributeValues(const String& s, int d, const String& a, std::vector<String>&,
                         std::vector<int>&) override {
    return Pass("GetAttributeValues", s, d, a);
  }
  int GetAttributeDefault(const String& s, int d, AttributeDefaultRecord&) override {
    return Pass("GetAttributeDefault", s, d);
  }
  int GetEngineTabKickOut(const String& s, String&) override {
    return Pass("GetEngineTabKickOut", s);
  }
  int GetSystemVersion(const String& s, String&) override { return Pass("GetSystemVersion", s); }
  int GetMixedMediaSupport(const String& s, int d, int&) override {
    return Pass("GetMixedMediaSupport", s, d);
  }
  int GetOutputProfileOptionNames(const String& s, StringPairList&) override {
    return Pass("GetOutputProfileOptionNames", s);
  }
  int GetMailboxNames(const String& s, int d, std::vector<String>& names) override {
    // The names passed in are recorded, joined by commas, and the list is not changed. An empty
    // list still leaves its colon: "GetMailboxNames:srv:0:".
    std::string list;
    for (const String& n : names) list += (list.empty() ? "" : ",") + n.ToStdString();
    return Pass("GetMailboxNames", s, d, list);
  }
  int BlockGetNColorOptions(const String& s, StringPairList&, bool cmyk) override {
    return Pass("BlockGetNColorOptions", s, cmyk);
  }
  int BlockGetNColorOptionMap(const String& s, NColorOptionMap&) override {
    return Pass("BlockGetNColorOptionMap", s);
  }
  int BlockGetCurvePreset(const String& s, CurvePresetMap&) override {
    return Pass("BlockGetCurvePreset", s);
  }
  int DoesDeviceLinkProfileExist(const String& s, const String& device, const String& locale,
                                 const String& source, const String& output, bool&) override {
    return Pass("DoesDeviceLinkProfileExist", s, device, locale, source, output);
  }
  // The two single pairs are wrapped in lists so that Pairs can write them as key=value.
  int GetDeviceLinkProfile(const String& s, const String& device, const String& locale,
                           const StringPair& source, const StringPair& output, String&) override {
    return Pass("GetDeviceLinkProfile", s, device, locale, Pairs({source}), Pairs({output}));
  }
  int BlockGetMailboxNumberNames(const String& s, int d, StringPairList& mailboxes) override {
    return Pass("BlockGetMailboxNumberNames", s, d, Pairs(mailboxes));
  }
  int BlockSubmitJobFile(const String& s, const std::string& local, const std::string& job,
                         const std::string& action, const std::string& user, String&) override {
    return Pass("BlockSubmitJobFile", s, local, job, action, user);
  }
  int PerformPluginJobAction(const String& s, const std::vector<std::string>& jobs, int action,
                             int mode, bool flag) override {
    // The job ids share one argument: jobs 1 and 2 with action 3, mode 0 and the flag set give
    // "PerformPluginJobAction:srv:1,2:3:0:true".
    std::string list;
    for (const std::string& j : jobs) list += (list.empty() ? "" : ",") + j;
    return Pass("PerformPluginJobAction", s, list, action, mode, flag);
  }
  int GetServerPresetSettings(const String& s, const String& preset, StringPairList&,
                              StringPairList&, StringPairList&) override {
    return Pass("GetServerPresetSettings", s, preset);
  }
  // Takes the same inputs as GetServerPresetSettings, so only the recorded name shows which of the
  // two was called.
  int GetServerPresetSettingsEx(const String& s, const String& preset, StringPairList&,
                                StringPairList&, StringPairList&, StringPairList&,
                                StringPairList&) override {
    return Pass("GetServerPresetSettingsEx", s, preset);
  }
  int SaveServerPreset(const String& s, const String& preset, const StringPairList& settings,
                       int d) override {
    return Pass("SaveServerPreset", s, preset, Pairs(settings), d);
  }
  int DownloadFile(const String& s, const String& file, const String& queue, const String& job,
                   const String& user) override {
    return Pass("DownloadFile", s, file, queue, job, user);
  }
  int PutFile(const String& s, const std::string& remote, const std::string& local,
              int mode) override {
    return Pass("PutFile", s, remote, local, mode);
  }
  int DeleteFile(const String& s, const std::string& remote) override {
    return Pass("DeleteFile", s, remote);
  }
  int GetDeviceCount(const String& s, int& count) override {
    // Gives the output a defined value even though the call answers kPassCode.
    count = 0;
    return Pass("GetDeviceCount", s);
  }
  int GetServerDiskInfo(const String& s, int64_t&, int64_t&) override {
    return Pass("GetServerDiskInfo", s);
  }
  int BlockGetQueueAttributes(const String& s, const String& queue, StringPairList&,
                              StringPairList&) override {
    return Pass("BlockGetQueueAttributes", s, queue);
  }
  int ValidateServerUserAuth(const String& s, const String& user, const String& pw) override {
    return Pass("ValidateServerUserAuth", s, user, pw);
  }
  int SetConnectionStatus(const String& s, int code) override {
    return Pass("SetConnectionStatus", s, code);
  }
  int GetServerHandleTexts(const String& s, String&, String&) override {
    return Pass("GetServerHandleTexts", s);
  }
  int GetPluginCount(const String& s, const String& key, int&) override {
    return Pass("GetPluginCount", s, key);
  }
  int GetKeyOptionDisplayString(const String& s, int d, const String& context, const String& key,
                                String&) override {
    return Pass("GetKeyOptionDisplayString", s, d, context, key);
  }
  int GetLocalizedString(const String& s, const String& key, String&) override {
    return Pass("GetLocalizedString", s, key);
  }
  int GetStringWithContext(const String& s, int d, const String& context, const String& key,
                           String&) override {
    return Pass("GetStringWithContext", s, d, context, key);
  }
  // texts is recorded as it comes in, so the pairs the caller prepared can be checked; nothing is
  // filled in.
  int GetContextStringsUtf8(const String& s, const String& context,
                            StringPairList& texts) override {
    return Pass("GetContextStringsUtf8", s, context, Pairs(texts));
  }
  int GetCalibration(const String& s, void* handle, const String& description, char*,
                     char*) override {
    // An address differs from run to run, so only whether there is a handle is recorded.
    return Pass("GetCalibration", s, handle ? "handle" : "null", description);
  }

  // The last recorded call, or empty.
  std::string LastCall() {
    // Returns a copy made under the lock. With several threads recording, the last entry may come
    // from any of them.
    std::lock_guard<std::mutex> g(m_lock);
    return m_calls.empty() ? std::string() : m_calls.back();
  }

 private:
  static std::string Text(const String& v) { return v.ToStdString(); }
  static std::string Text(const std::string& v) { return v; }
  // Needed for the string literals: without it a const char* would convert to bool rather than to
  // a string, and be recorded as "true".
  static std::string Text(const char* v) { return v; }
  // Without this overload a bool would go to the int one and be recorded as 1 or 0.
  static std::string Text(bool v) { return v ? "true" : "false"; }
  static std::string Text(int v) { return std::to_string(v); }
  // Writes key=value pairs separated by commas; an empty list gives an empty text.
  static std::string Pairs(const StringPairList& pairs) {
    std::string text;
    for (const StringPair& p : pairs)
      text += (text.empty() ? "" : ",") + p.key.ToStdString() + "=" + p.value.ToStdString();
    return text;
  }
  template <class... Args>
  int Pass(const char* name, const Args&... args) {
    // The fold adds the arguments from left to right, each after a colon: "GetJobAttribute" with
    // srv, 42 and title gives "GetJobAttribute:srv:42:title". An empty argument keeps its colon,
    // so the positions stay countable. An argument type without a Text overload or a conversion to
    // one does not compile.
    std::string call = name;
    ((call += ":" + Text(args)), ...);
    Record(call);
    return kPassCode;
  }

  // Starts and completes the request in a single call. No ticket is made, so there is nothing to
  // poll.
  int FinishAtOnce(CUserRequest& r, const std::string& name) {
    Record(name);
    r.state = kRequestStarted;
    r.overallProgress = 100;
    return 0;
  }
  // Starts a ticket on the first call; completes on the next.
  int FinishWithTicket(CUserRequest& r, const std::string& name) {
    if (r.state.load() == kRequestNew) {
      r.state = kRequestStarted;
      // The name is not recorded yet, so a request whose ticket is still running does not appear
      // among the calls.
      r.actionTicket.reset(new FakeTicket(config.pollsPerStep, config.ticketResult));
      return 0;
    }
    Record(name);
    r.actionTicket.reset();
    // The file is written only when the request carries file transfer data, and the folder of
    // localPath has to exist. A request without such data still completes.
    if (CDataTransFileTransfer* t = r.GetActionData<CDataTransFileTransfer>())
      std::ofstream(t->localPath) << "*PPD-Adobe: \"4.3\"\n";
    r.overallProgress = 100;
    return 0;
  }

  void FillConnection(CDataTransConnect& t) {
    // The name ends in two spaces and a tab, so a test that reads it back has to allow for them.
    t.serverInfo->texts[0] = "Press One  \t";
    // Emptied first because devices are appended below; filling the same record twice would
    // otherwise double them. Features and RIPs are assigned and need no such step.
    t.devices.clear();
    for (const std::string& d : config.devices) {
      CDeviceEntry e;
      e.name = d;
      t.devices.push_back(e);
    }
    t.features = config.features;
    CRipEntry rip;
    rip.name = "rip0";
    t.rips = {rip};
  }

  // Guards m_calls alone. It is not recursive, so a method that holds it must not call Record,
  // Calls or LastCall.
  std::mutex m_lock;
  // In order of recording. Nothing in this class empties it, so a test interested in new calls has
  // to remember the earlier size.
  std::vector<std::string> m_calls;
};

}  // namespace fake
