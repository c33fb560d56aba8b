// A handle's life as hosts drive it against the simulated server: ending it
// while the library delivers file notices, queued poll notices, a connection
// lost between polls, two handles on one server, where the start puts its
// downloads, the server's spelling of remote file names, and fetches that
// meet a lost connection.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <future>

#include "tests/serverdatamanager/zqsdm/SdmTestEnv.h"
#include "serverdatamanager/zqsdm/SDMEntries.h"

using namespace sdmtest;
using namespace zqsdm;

namespace {

class Lifecycle : public ServerTest {
 protected:
  // Starts server data with the downloads on and reads the record it hands out.
  void StartWithFiles(DemoCopy& server, Session& s, CSDMData& record) {
    SDMConnectParams p = Params(server.Address(), Folder(), SDM_FLAG_FILES);
    ASSERT_EQ(SDMInitialize(&p, nullptr, nullptr, &s.handle), 0);
    QVChar16* xml = nullptr;
    ASSERT_EQ(SDMGetServerData(s.handle, &xml), 0);
    ASSERT_EQ(ReadRecord(record, qvtext::FromUtf16(xml)), 0);
    SDMFreeMemory(s.handle, reinterpret_cast<void**>(&xml));
  }
};

// Runs the call on a thread of its own. A call still running at the deadline
// hangs, and no check after it could end: the program stops with a message.
template <class Call>
void WithinDeadline(const char* what, std::chrono::seconds deadline, Call call) {
  std::packaged_task<void()> task(call);
  std::future<void> done = task.get_future();
  std::thread runner(std::move(task));
  if (done.wait_for(deadline) != std::future_status::ready) {
    std::fprintf(stderr, "%s has not returned after %lld s\n", what, static_cast<long long>(deadline.count()));
    std::_Exit(1);
  }
  runner.join();
}

TEST_F(Lifecycle, TerminatingWhileFileNoticesArriveReturns) {
  DemoCopy server("192.168.10.70");
  SDMConnectParams p = Params(server.Address(), Folder(), SDM_FLAG_FILES);
  Session s;
  ASSERT_EQ(SDMInitialize(&p, nullptr, nullptr, &s.handle), 0);
  ASSERT_EQ(Adapter(s.handle)->SubscribeUtilityEvents(server.Address()), 0);
  // The refreshes' downloads take a while, so notices wait behind them.
  corvane_ctl_set_ticket_duration(150);
  const int before = corvane_ctl_call_count("FT_getFileEx");
  for (int i = 0; i < 3; ++i) {
    ASSERT_GE(corvane_ctl_post_event(server.Address().c_str(), CORVANE_EVENT_UTILITY, 0, 0, "Tags", ""), 1);
    ASSERT_GE(corvane_ctl_post_event(server.Address().c_str(), CORVANE_EVENT_UTILITY, 0, 0, "PCFavorites", ""), 1);
  }
  ASSERT_TRUE(WaitFor([&] { return corvane_ctl_call_count("FT_getFileEx") > before; })) << CallLog();
  void* handle = s.handle;
  s.handle = nullptr;
  WithinDeadline("SDMTerminate", std::chrono::seconds(60), [handle] { EXPECT_EQ(SDMTerminate(handle), 0); });
  EXPECT_EQ(corvane_ctl_subscriptions(server.Address().c_str(), CORVANE_EVENT_UTILITY), 0);
}

TEST_F(Lifecycle, QueuedPollNoticesHandOutEachChangeOnceAndNoEmptyText) {
  DemoCopy server("192.168.10.71");
  SDMConnectParams p = Params(server.Address(), Folder(), 0);
  Table t(25);
  Session s;
  ASSERT_EQ(SDMInitialize(&p, t.table, nullptr, &s.handle), 0);
  std::vector<std::string> texts;
  auto callback = +[](void* context, const QVChar16* text) -> int32_t {
    static_cast<std::vector<std::string>*>(context)->push_back(text ? Utf8(text) : std::string("<null>"));
    return 0;
  };
  auto notify = TableEntry<kSlotSetNotifyCallback>(t.table);
  ASSERT_EQ(notify(s.handle, reinterpret_cast<uint64_t>(callback), reinterpret_cast<uint64_t>(&texts)), 0);
  // Two polls' notices reach the event loop together; the data changed once.
  for (int i = 0; i < 2; ++i) Adapter(s.handle)->QueueEvent(new wxThreadEvent(EVT_SDM_POLL, kPollEventId));
  wxAppConsole::GetInstance()->ProcessPendingEvents();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NE(texts[0].find("<SDMData"), std::string::npos);
}

TEST_F(Lifecycle, AConnectionLostBetweenPollsIsSeenByTheNextPoll) {
  auto clock = std::make_shared<ManualClock>();
  SetPollClock(clock);
  DemoCopy server("192.168.10.72");
  SDMConnectParams p = Params(server.Address(), Folder(), SDM_FLAG_POLL | SDM_FLAG_INSTALLABLE);
  Table t(25);
  Session s;
  SDMInitStatus status{};
  ASSERT_EQ(SDMInitialize(&p, t.table, &status, &s.handle), 0);
  ASSERT_TRUE(Finished(status));
  ASSERT_EQ(status.progress, 100);
  ASSERT_TRUE(WaitFor([&] { return clock->WaiterAhead(); }));
  corvane_ctl_clear_log();
  corvane_ctl_drop_connection(server.Address().c_str(), -102);
  clock->Advance(std::chrono::seconds(50));
  // The poll asked the server for the installed options' defaults.
  ASSERT_TRUE(WaitFor([&] { return Adapter(s.handle)->State() == 3; })) << CallLog();
  EXPECT_NE(CallLog().find("ATTR_getDefault"), std::string::npos);
  QVChar16* xml = nullptr;
  EXPECT_EQ(SDMGetServerData(s.handle, &xml), SDM_INIT_FAILED);
  KeyValueArray *first = nullptr, *second = nullptr;
  EXPECT_EQ(TableEntry<kSlotGetHoldQueueAttributes>(t.table)(s.handle, &first, &second), SDM_INIT_FAILED);
}

TEST_F(Lifecycle, ASecondHandleOfAConnectedServerStartsAndOutlivesTheFirst) {
  DemoCopy server("192.168.10.73");
  SDMConnectParams p = Params(server.Address(), Folder(), SDM_FLAG_INSTALLABLE);
  Session first, second;
  ASSERT_EQ(SDMInitialize(&p, nullptr, nullptr, &first.handle), 0);
  ASSERT_EQ(SDMInitialize(&p, nullptr, nullptr, &second.handle), 0);
  EXPECT_EQ(Adapter(second.handle)->State(), 2);
  EXPECT_EQ(corvane_ctl_open_connections(), 1);  // one connection, shared
  EXPECT_EQ(SDMTerminate(first.handle), 0);
  first.handle = nullptr;
  // The other handle's data source still reaches the server.
  EXPECT_EQ(corvane_ctl_open_connections(), 1);
  KeyValueArray *held = nullptr, *other = nullptr;
  std::u16string hold = U("hold");
  ASSERT_EQ(SDMGetQueueAttributes(second.handle, hold.c_str(), &held, &other), 0) << CallLog();
  SDMFreeMemory(second.handle, reinterpret_cast<void**>(&held));
  SDMFreeMemory(second.handle, reinterpret_cast<void**>(&other));
  EXPECT_EQ(SDMTerminate(second.handle), 0);
  second.handle = nullptr;
  EXPECT_EQ(corvane_ctl_open_connections(), 0);
}

TEST_F(Lifecycle, DownloadsGoIntoTheCallersFolderAndTheConfigurationFilesStay) {
  DemoCopy server("192.168.10.74");
  const wxString folder = m_temp.Path();
  // A link planted at a download's name is replaced, never written through.
  qvtest::TempDir elsewhere;
  const wxString target = elsewhere.File("target.json");
  ASSERT_TRUE(qvtest::WriteFile(target, "mine"));
  const wxString planted = folder + "/UIConfig_192.168.10.74.json";
  ASSERT_EQ(::symlink(target.utf8_str(), planted.utf8_str()), 0);

  Session s;
  CSDMData record;
  ASSERT_NO_FATAL_FAILURE(StartWithFiles(server, s, record));
  ASSERT_EQ(record.m_devices.size(), 3u);
  for (const String& ppd : record.m_ppdLocations) {
    EXPECT_TRUE(ppd.StartsWith(folder + "/SDMTmp") && ppd.EndsWith(".ppd")) << ppd;
    EXPECT_TRUE(wxFileExists(ppd)) << ppd;
  }
  EXPECT_TRUE(record.m_pddLocations[0].StartsWith(folder + "/SDMTmp")) << record.m_pddLocations[0];
  EXPECT_EQ(record.m_spclLocations[0], folder + "/SpecialityGenericUI_192.168.10.74.json");
  EXPECT_EQ(record.m_uiconfLocations[0], planted);
  EXPECT_EQ(record.m_jobtagconfLocations[0], folder + "/JobTag_192.168.10.74.json");
  EXPECT_EQ(qvtest::ReadFile(target), "mine");
  struct stat st;
  ASSERT_EQ(::lstat(planted.utf8_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(qvtest::ReadFile(planted), "{\"fileRevision\": 1}");

  EXPECT_EQ(SDMTerminate(s.handle), 0);
  s.handle = nullptr;
  // The descriptions go with the handle; the configuration and job-tag files stay.
  for (const String& ppd : record.m_ppdLocations) EXPECT_FALSE(wxFileExists(ppd)) << ppd;
  EXPECT_FALSE(wxFileExists(record.m_pddLocations[0]));
  EXPECT_FALSE(wxFileExists(record.m_spclLocations[0]));
  EXPECT_TRUE(wxFileExists(record.m_uiconfLocations[0]));
  EXPECT_TRUE(wxFileExists(record.m_jobtagconfLocations[0]));
  // Nothing else was left in the folder: no staging file of a download.
  wxArrayString left;
  wxDir::GetAllFiles(folder, &left, "*", wxDIR_FILES | wxDIR_HIDDEN);
  EXPECT_EQ(left.size(), 2u) << left.size();
}

TEST_F(Lifecycle, AFlaggedHostReusesTheConfigurationFileAlreadyThere) {
  DemoCopy server("192.168.10.76");
  const wxString folder = m_temp.Path();
  const wxString kept = folder + "/UIConfig_192.168.10.76.json";
  ASSERT_TRUE(qvtest::WriteFile(kept, "{\"kept\": 1}"));
  auto* ap = zqn_ap_internal_framework::CApplicationProcessor::Instance();
  // The processor takes the flag from the program's path when it starts: start
  // it first (a plain start on another copy), so the flag set here holds
  // whether or not an earlier test in this process started it.
  if (!ap->IsInitialized()) {
    DemoCopy other("192.168.10.77");
    Session first;
    Table t(25);
    ASSERT_NO_FATAL_FAILURE(Start(other, first, t));
  }
  ASSERT_TRUE(ap->IsInitialized());
  corvane_ctl_clear_log();
  ap->SetStateFlag(true);
  struct Reset {
    zqn_ap_internal_framework::CApplicationProcessor* ap;
    ~Reset() { ap->SetStateFlag(false); }
  } reset{ap};

  Session s;
  CSDMData record;
  ASSERT_NO_FATAL_FAILURE(StartWithFiles(server, s, record));
  EXPECT_EQ(record.m_uiconfLocations[0], kept);
  EXPECT_EQ(qvtest::ReadFile(kept), "{\"kept\": 1}");
  EXPECT_EQ(CallLog().find("QVUIConfiguration.json"), std::string::npos) << CallLog();
  // The files not yet there are still fetched.
  EXPECT_NE(CallLog().find("SpecialityGenericUI.json"), std::string::npos) << CallLog();
  EXPECT_EQ(SDMTerminate(s.handle), 0);
  s.handle = nullptr;
}

TEST_F(Lifecycle, RemoteFileNamesGoOutInTheServersEncoding) {
  DemoCopy server("192.168.10.75");
  SDMConnectParams p = Params(server.Address(), Folder(), 0);
  Table t(25);
  Session s;
  ASSERT_EQ(SDMInitialize(&p, t.table, nullptr, &s.handle), 0);
  const wxString local = m_temp.File(wxString::FromUTF8("B\xC3\xBC" "cher.txt"));
  ASSERT_TRUE(qvtest::WriteFile(local, "chapter one"));
  std::u16string from = qvtext::ToUtf16(local), to = U("/not-scsi0/B\xC3\xBC" "cher.txt");
  corvane_ctl_clear_log();
  ASSERT_EQ(SDMPutServerFile(s.handle, from.c_str(), to.c_str(), 1), 0) << CallLog();
  // The demo server speaks ISO-8859-1.
  EXPECT_NE(CallLog().find("remote=/not-scsi0/B\xFC" "cher.txt"), std::string::npos) << CallLog();
  EXPECT_EQ(TableEntry<kSlotServerFileExists>(t.table)(s.handle, to.c_str()), 1);
  EXPECT_EQ(TableEntry<kSlotDeleteServerFile>(t.table)(s.handle, to.c_str()), 0);
  EXPECT_EQ(TableEntry<kSlotServerFileExists>(t.table)(s.handle, to.c_str()), 0);
}

TEST_F(Lifecycle, FetchesThatMeetALostConnectionFail) {
  DemoCopy server("192.168.10.76");
  SDMConnectParams p = Params(server.Address(), Folder(), 0);
  Table t(25);
  Session s;
  ASSERT_EQ(SDMInitialize(&p, t.table, nullptr, &s.handle), 0);
  const struct {
    const char* what;
    int32_t (*fetch)(SDMFuncList*, void*, CSDMData&);
    bool (*filled)(const CSDMData&);
  } cases[] = {
      {"curves", [](SDMFuncList* t, void* h, CSDMData& r) { return TableEntry<kSlotLoadCurvePresets>(t)(h, &r); },
       [](const CSDMData& r) { return !r.m_mapCurvePresets.empty(); }},
      {"masters", [](SDMFuncList* t, void* h, CSDMData& r) { return TableEntry<kSlotLoadMasters>(t)(h, &r); },
       [](const CSDMData& r) { return !r.m_mapDatavaneMasters.empty(); }},
      {"trays", [](SDMFuncList* t, void* h, CSDMData& r) { return TableEntry<kSlotLoadPaperCatalogTrays>(t)(h, &r); },
       [](const CSDMData& r) { return !r.m_mapTrayRows.empty(); }},
  };
  for (const auto& c : cases) {
    CSDMData record;
    record.m_szServer = server.Address();
    ASSERT_EQ(c.fetch(t.table, s.handle, record), 0) << c.what;
    EXPECT_TRUE(c.filled(record)) << c.what;
  }
  corvane_ctl_drop_connection(server.Address().c_str(), -9);
  for (const auto& c : cases) {
    CSDMData record;
    record.m_szServer = server.Address();
    EXPECT_NE(c.fetch(t.table, s.handle, record), 0) << c.what;
  }
}

}  // namespace
