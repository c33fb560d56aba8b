// The "Connect" request step by step against the simulated server: which
// steps run, the device and RIP loops, the jumps the service flags and the
// server's answers select, progress, what the connection delivers, and its
// failures.
#include <set>

#include "tests/serveradapter/AdapterHarness.h"
#include "corvane/zqnm.h"

using namespace adaptertest;

namespace {

// Drives connect requests to their end against simulated servers and compares the recorded steps,
// the step count, the transaction data and the library calls with what each server should cause.
// Service flags are set before the request starts, since they select its steps and subscriptions.
// Scratch servers differ in one property at a time, such as devices, RIPs, key versions or
// languages, and faults are placed at the library beforehand. The step observer belongs to the
// adapter object, so a test that replaces the adapter and looks at steps sets it again. A second
// fixture further down checks ticket handling, progress and flags without a full connection.
class Connect : public AdapterTest {};

TEST_F(Connect, TheDemoServerRunsEveryStepForEachOfItsDevices) {
  comm->SetServiceFlags(kAllServices);
  auto r = ConnectRequest(kDemo);
  ASSERT_EQ(RunConnect(*r), 0) << CallLog();
  EXPECT_EQ(r->overallProgress.load(), 100);
  // Three devices and two RIPs: 63 + 14 * 2 + 2 * 2 - 2.
  EXPECT_EQ(r->stepCount.load(), 93);
  // These steps form the device loop and run once for each of the three devices.
  for (int step : {6, 7, 8, 9, 10, 11, 22, 23, 24, 25, 28, 29, 30, 31, 36, 37})
    EXPECT_EQ(Runs(step), 3) << step;
  // Mixed-media versions 13 and 12 read the five capability keys; the proofer
  // has no mixed-media key.
  EXPECT_EQ(Runs(12), 2);
  EXPECT_EQ(Runs(21), 2);
  EXPECT_EQ(Runs(26), 9);  // three column sets per device
  // The RIP loop runs once for each of the two RIPs.
  EXPECT_EQ(Runs(43), 2);
  // Steps outside both loops run once, however many devices there are.
  for (int step : {38, 39, 40, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 63})
    EXPECT_EQ(Runs(step), 1) << step;
  EXPECT_FALSE(Ran(34));  // the server answers several defaults at once
  // Progress stays below 100 until the last step.
  ASSERT_FALSE(progress.empty());
  // The list was checked for entries first, because max_element on an empty one gives an end
  // iterator that must not be read.
  EXPECT_LT(*std::max_element(progress.begin(), progress.end()), 100);

  CDataTransConnect& t = Transaction(*r);
  ASSERT_EQ(t.devices.size(), 3u);
  EXPECT_EQ(t.devices[0].name, "Press1");
  EXPECT_EQ(t.devices[2].name, "Proof");
  EXPECT_EQ(t.devices[2].status, 2);
  EXPECT_EQ(t.devices[0].texts[1], "Ready");
  EXPECT_EQ(t.devices[0].texts[3], "+1 555 0100");
  EXPECT_EQ(t.devices[0].mediaTypes.GetCount(), 2);  // "0" and the typed entry left out
  EXPECT_EQ(t.devices[0].mediaTypes.GetCurrentName(), "Tab5");
  EXPECT_EQ(t.devices[0].columns.GetColumns().size(), 4u);
  EXPECT_EQ(t.devices[0].columns.GetJobLogColumns().size(), 3u);
  EXPECT_EQ(t.deviceTexts, std::vector<std::string>(3, "???"));
  // One map for each device, in device order; the size is fatal because the next lines index into
  // it.
  ASSERT_EQ(t.valueMaps.size(), 3u);
  EXPECT_EQ(t.valueMaps[0]["Finisher"], "BookletFinisher");
  EXPECT_EQ(t.valueMaps[2]["Duplexer"], "Installed");  // through the second category
  ASSERT_TRUE(t.serverInfo);
  EXPECT_EQ(t.serverInfo->texts[1], "5.2.0");
  // The value is 2 to the power of 35 and so does not fit into 32 bits; a narrower field on the
  // way would lose it.
  EXPECT_EQ(t.serverInfo->values[0], 34359738368ULL);
  ASSERT_EQ(t.rips.size(), 2u);
  EXPECT_EQ(t.rips[1].text, "Monochrome RIP");
  EXPECT_EQ(t.features[String("UTF8_VERSION")], "5");
  EXPECT_EQ(t.optionPairs.size(), 3u);
  ASSERT_EQ(t.files.size(), 1u);
  EXPECT_EQ(t.files[0]->name, "not-scsi0");
  EXPECT_EQ(t.files[0]->kind, 2);

  EXPECT_EQ(State(kDemo), 2);
  String logo;
  ASSERT_EQ(CDataMgr::Instance()->GetLogoFilePath(kDemo, logo), 0);
  // A bitmap file begins with the letters "BM", so this shows that file content arrived and not
  // just a path.
  EXPECT_EQ(qvtest::ReadFile(logo).substr(0, 2), "BM");

  TicketRef ticket = comm->FindTicket(kDemo);
  ASSERT_TRUE(ticket);
  EXPECT_EQ(ticket->LocaleSessionCount(), 3u);
  EXPECT_NE(ticket->AttributeSession()->handle, 0u);
  EXPECT_NE(ticket->JobSession()->handle, 0u);
  EXPECT_NE(ticket->AccountingSession()->handle, 0u);
  // Here 0 means that the handle is valid. It is the ticket's handle for transfers and has to
  // outlive the connect steps.
  EXPECT_EQ(INIT_handleIsValid(ticket->GetTransferHandle(), 0), 0);
  EXPECT_EQ(ticket->ConnectResult(), 0);
  // Attribute, job, accounting and three localisation sessions stay open;
  // the file-transfer session of the steps is closed.
  EXPECT_EQ(corvane_ctl_open_sessions(), 6);
  // Exactly one subscription of each kind: 0 would be a missing one, and 2 would deliver each
  // event twice.
  for (int kind : {CORVANE_EVENT_JOB, CORVANE_EVENT_SPECIAL, CORVANE_EVENT_DEVICE,
                   CORVANE_EVENT_SERVER, CORVANE_EVENT_ATTRIBUTE, CORVANE_EVENT_MONITOR,
                   CORVANE_EVENT_ACCOUNTING})
    EXPECT_EQ(corvane_ctl_subscriptions(kDemo, kind), 1) << kind;
  EXPECT_EQ(CallLog().find("demo-admin"), std::string::npos);
}

// With no flags the request shrinks to twelve steps, compared in their exact order. The loop over
// the calls then uses rfind at position 0 as a test for a prefix: no ATTR_ or DEV_ call is
// allowed, and of LOCL_ only the two that read the server's defaults.
TEST_F(Connect, WithoutServiceFlagsOnlyTheLoginAndTheServerInformationRun) {
  comm->SetServiceFlags(0);
  auto r = ConnectRequest(kDemo);
  ASSERT_EQ(RunConnect(*r), 0);
  // 2, 41, 45, 47, 49, 51 and 53 go on at once.
  std::vector<int> expected = {0, 1, 2, 39, 40, 41, 45, 47, 49, 51, 53, 63};
  EXPECT_EQ(steps, expected);
  // The server's text encoding is read; no device data is.
  for (const std::string& call : CallNames())
    EXPECT_TRUE(call.rfind("ATTR_", 0) != 0 && call.rfind("DEV_", 0) != 0 &&
                (call.rfind("LOCL_", 0) != 0 || call == "LOCL_getDefaultEncoding" ||
                 call == "LOCL_getDefaultLocale"))
        << call;
  EXPECT_EQ(corvane_ctl_call_count("LOCL_getDefaultEncoding"), 1);
  EXPECT_EQ(corvane_ctl_call_count("LOCL_getDefaultLocale"), 1);  // no language asked for
  EXPECT_EQ(State(kDemo), 2);
}

TEST_F(Connect, StepCountsFollowDevicesAndRips) {
  // The counts follow from 63 for one device: each further device adds 14, so two give 77 and
  // three give 91. With RIPs it is 2 for each less 2, so three give 63 + 6 - 2 = 67, while no RIPs
  // subtract nothing.
  struct Case {
    const char* address;
    int devices;
    int rips;
    int count;
  } cases[] = {{"10.1.0.1", 1, 0, 63}, {"10.1.0.2", 2, 0, 77}, {"10.1.0.3", 3, 0, 91},
               {"10.1.0.4", 1, 3, 67}};
  for (const Case& c : cases) {
    std::vector<std::string> devices;
    for (int i = 0; i < c.devices; ++i) devices.push_back(DeviceJson("D" + std::to_string(i)));
    std::string rips = R"("rips": [)";
    // The comma goes in front of every entry but the first, which keeps the array valid JSON for
    // any number of RIPs.
    for (int i = 0; i < c.rips; ++i) rips += std::string(i ? ", " : "") + R"({"id": 1, "texts": ["r", "s"]})";
    ScratchServer s(c.address, ServerJson(devices, rips + "]"));
    Source(s.Name());
    // The observer keeps adding to the same list while the adapter is reused, so each case starts
    // with an empty one.
    steps.clear();
    comm->SetServiceFlags(kAllServices);
    auto r = ConnectRequest(s.Name());
    ASSERT_EQ(RunConnect(*r), 0) << c.address << CallLog();
    EXPECT_EQ(r->stepCount.load(), c.count) << c.address;
    EXPECT_EQ(Runs(6), c.devices);
    EXPECT_EQ(Runs(43), c.rips);
    EXPECT_EQ(Runs(44), c.rips);
    EXPECT_EQ(Transaction(*r).rips.size(), static_cast<std::size_t>(c.rips));
  }
  // The second device's localisation session is opened for device index 1.
  EXPECT_NE(CallLog().find("LOCL_openSession device=1 locale=en -> pending"), std::string::npos);
}

// The session's language is the one the caller asked for, as a language
// code, else the server's default locale's; a language the server refuses
// falls back to English. The localisation sessions open in it.
TEST_F(Connect, TheSessionSpeaksTheLanguageAskedForElseTheServersDefault) {
  // The rows cover a plain code, a full locale cut down to its code, no wish with two different
  // server defaults, a wish that overrides the default, and one the server does not offer. "zh_TW"
  // keeps its region where "de_DE" becomes "de".
  struct Case {
    const char* address;
    const char* asked;
    const char* serverDefault;
    const char* language;
  } cases[] = {
      {"10.1.1.1", "de", "en_US", "de"},          {"10.1.1.2", "de_DE.UTF-8", "en_US", "de"},
      {"10.1.1.3", "", "de_DE", "de"},            {"10.1.1.4", "", "zh_TW", "zh_TW"},
      {"10.1.1.5", "ja", "de_DE", "ja"},          {"10.1.1.6", "fr", "de_DE", "en"},
  };
  for (const Case& c : cases) {
    // The JSON text is left open after the quote; the row's default locale and a closing quote
    // complete it.
    const std::string offers = R"("languages": ["en", "de", "ja", "zh_TW"], "defaultLocale": ")";
    ScratchServer s(c.address, ServerJson({DeviceJson("D0")}, offers + c.serverDefault + "\""));
    Source(s.Name());
    comm->SetServiceFlags(kAllServices);
    auto r = ConnectRequest(s.Name());
    // Has to be set before the request runs, because the localisation sessions are opened during
    // the steps.
    Transaction(*r).language = c.asked;
    ASSERT_EQ(RunConnect(*r), 0) << c.address << CallLog();
    EXPECT_EQ(comm->GetLanguage(s.Name()), c.language) << c.address;
    EXPECT_NE(CallLog().find(std::string("LOCL_openSession device=0 locale=") + c.language + " -> pending"),
              std::string::npos)
        << c.address;
  }
}

// With a device count of 0 the loop must not be entered at all, as its first pass would already
// ask for a device that does not exist.
TEST_F(Connect, AServerWithoutDevicesGoesFromTheCountToTheServerInformation) {
  ScratchServer s("10.1.0.10", ServerJson({}));
  Source(s.Name());
  comm->SetServiceFlags(kAllServices);
  auto r = ConnectRequest(s.Name());
  ASSERT_EQ(RunConnect(*r), 0);
  EXPECT_TRUE(Ran(5));
  // The whole range is checked, so a jump that lands inside the device loop is noticed as well.
  for (int step = 6; step <= 38; ++step) EXPECT_FALSE(Ran(step)) << step;
  EXPECT_TRUE(Ran(39));
  EXPECT_TRUE(Transaction(*r).devices.empty());
}

TEST_F(Connect, WithoutAttributesNoDeviceDataIsRead) {
  // Only the flag 0x2 is taken away from the full set.
  comm->SetServiceFlags(kAllServices & ~uint64_t(0x2));
  auto r = ConnectRequest(kDemo);
  ASSERT_EQ(RunConnect(*r), 0);
  EXPECT_FALSE(Ran(4));
  // The recorded order is 0, 1, 2, 39: step 2 jumps over the device steps straight to the server
  // information.
  EXPECT_EQ(steps[2], 2);
  EXPECT_EQ(steps[3], 39);
}

// Three outcomes: version 12 or 13 runs steps 12 to 21, version 11 or a key without a version runs
// only 20 and 21, and a device without the key runs none of them. Step 22 follows in every case.
TEST_F(Connect, MixedMediaVersionsChooseTheCapabilityReads) {
  struct Case {
    const char* address;
    const char* keys;
    bool twelveToNineteen;
    bool chapterSeparation;
  } cases[] = {
      {"10.2.0.1", R"("keys": {"ZQMixedMedia": {"options": [{"name": "version", "value": "12"}]}})", true, true},
      {"10.2.0.2", R"("keys": {"ZQMixedMedia": {"options": [{"name": "version", "value": "13"}]}})", true, true},
      {"10.2.0.3", R"("keys": {"ZQMixedMedia": {"options": [{"name": "version", "value": "11"}]}})", false, true},
      {"10.2.0.4", R"("keys": {"ZQMixedMedia": {}})", false, true},
      {"10.2.0.5", R"("keys": {})", false, false},
  };
  for (const Case& c : cases) {
    ScratchServer s(c.address, ServerJson({DeviceJson("D", c.keys)}));
    Source(s.Name());
    steps.clear();
    comm->SetServiceFlags(kAllServices);
    auto r = ConnectRequest(s.Name());
    ASSERT_EQ(RunConnect(*r), 0) << c.address;
    // The eight steps run together or not at all.
    for (int step = 12; step <= 19; ++step) EXPECT_EQ(Ran(step), c.twelveToNineteen) << c.address;
    EXPECT_EQ(Ran(20), c.chapterSeparation) << c.address;
    EXPECT_EQ(Ran(21), c.chapterSeparation) << c.address;
    EXPECT_TRUE(Ran(22)) << c.address;
  }
}

TEST_F(Connect, TabMediaSkipTheNullEntryAndTypedEntriesAndFindTheirDefault) {
  // Five options, three kept: "0" is the null entry, and T carries type attributes but no value. U
  // has the same attributes and a value, and stays. A and B both carry flag 2, so the default has
  // to be chosen between them.
  const char* tabs = R"("keys": {"ZQTabMedia": {"options": [
      {"name": "0"}, {"name": "A", "value": "a", "flags": 2}, {"name": "B", "value": "b", "flags": 2},
      {"name": "T", "attributes": {"type": "x", "editable": "y", "polymorphic": "z"}},
      {"name": "U", "value": "u", "attributes": {"editable": "y", "type": "x", "polymorphic": "z"}}]}})";
  ScratchServer s("10.3.0.1", ServerJson({DeviceJson("D", tabs)}));
  Source(s.Name());
  comm->SetServiceFlags(kAllServices);
  auto r = ConnectRequest(s.Name());
  ASSERT_EQ(RunConnect(*r), 0);
  const CMediaTypeInfo& media = Transaction(*r).devices[0].mediaTypes;
  ASSERT_EQ(media.GetCount(), 3);
  EXPECT_EQ(media.GetNameAt(0), "A");
  EXPECT_EQ(media.GetNameAt(2), "U");
  EXPECT_EQ(media.GetCurrentName(), "B");  // the later of two preferred entries
}

TEST_F(Connect, DefaultsAreReadOneByOneWhenTheServerRefusesSeveralAtOnce) {
  // The other groups are empty, so the two installable options are the only defaults these steps
  // have to read.
  const char* device = R"("groups": {"column": [], "static_sans_ppd_overlap": [], "joblog": [],
                         "kdinstallableoptions": ["Finisher", "Stacker"]},
                         "defaults": {"Finisher": "Saddle", "Stacker": "None"})";
  ScratchServer s("10.4.0.1", ServerJson({DeviceJson("D", device)}, R"("multipleDefaults": false)"));
  Source(s.Name());
  comm->SetServiceFlags(kAllServices);
  auto r = ConnectRequest(s.Name());
  ASSERT_EQ(RunConnect(*r), 0) << CallLog();
  // The common read is tried once and refused. Steps 34 and 35 then run once for each option,
  // Finisher and Stacker, before the request goes on to 36.
  EXPECT_EQ(Runs(33), 1);
  EXPECT_EQ(Runs(34), 2);
  EXPECT_EQ(Runs(35), 2);
  EXPECT_TRUE(Ran(36));
  auto& map = Transaction(*r).valueMaps.at(0);
  EXPECT_EQ(map["Finisher"], "Saddle");
  EXPECT_EQ(map["Stacker"], "None");
}

TEST_F(Connect, EveryDeviceKeepsItsOwnDefaultMap) {
  // The first device has no installable options: its map stays empty and the
  // second device's map is the second.
  const char* second = R"("groups": {"column": [], "static_sans_ppd_overlap": [], "joblog": [],
                         "kdinstallableoptions": ["Finisher"]}, "defaults": {"Finisher": "Saddle"})";
  // The order matters: the device without options comes first, so a map added only when there is
  // something to store would put the second device's values at index 0.
  ScratchServer s("10.4.0.2", ServerJson({DeviceJson("A"), DeviceJson("B", second)}));
  Source(s.Name());
  comm->SetServiceFlags(kAllServices);
  auto r = ConnectRequest(s.Name());
  ASSERT_EQ(RunConnect(*r), 0);
  auto& maps = Transaction(*r).valueMaps;
  ASSERT_EQ(maps.size(), 2u);
  EXPECT_TRUE(maps[0].empty());
  EXPECT_EQ(maps[1]["Finisher"], "Saddle");
}

// The comparison is exact: "guest" differs in case and "Guest " in a trailing blank, and both are
// treated as ordinary users.
TEST_F(Connect, OnlyTheExactGuestUserSkipsAccountingFileTransferAndLogo) {
  ScratchServer s("10.5.0.1", ServerJson({DeviceJson("D")}));
  Source(s.Name());
  struct Case {
    const char* user;
    bool guest;
  } cases[] = {{"Guest", true}, {"guest", false}, {"Guest ", false}};
  for (const Case& c : cases) {
    steps.clear();
    corvane_ctl_clear_log();
    // A new adapter for each user, so that no ticket or session of the previous login is left to
    // influence the steps.
    comm = std::make_unique<CComm_Corvane>();
    // The new adapter has no observer yet; without this line the list of steps would stay empty.
    comm->SetStepObserver([this](int step) { steps.push_back(step); });
    comm->SetServiceFlags(kAllServices);
    auto r = ConnectRequest(s.Name(), c.user, "");
    ASSERT_EQ(RunConnect(*r), 0) << c.user;
    EXPECT_EQ(Ran(53), !c.guest) << c.user;
    EXPECT_EQ(Ran(57), !c.guest) << c.user;
    EXPECT_EQ(corvane_ctl_call_count("ACCT_openSession"), c.guest ? 0 : 1) << c.user;
    // The third row expects 1 again, not 2, so destroying the adapter of the second row must have
    // ended its subscription.
    EXPECT_EQ(corvane_ctl_subscriptions(s.Address(), CORVANE_EVENT_ACCOUNTING), c.guest ? 0 : 1);
    // A guest finishes the connection at once within step 51.
    EXPECT_EQ(steps.back(), c.guest ? 51 : 63);
    EXPECT_EQ(r->overallProgress.load(), 100);
  }
}

// An empty user name takes another path: the login goes through ZQNM_connectUTF8 once, and
// INIT_connectUTF8 is not called.
TEST_F(Connect, AnEmptyUserLogsInAsTheApplicationWithoutASecondConnection) {
  comm->SetServiceFlags(kAllServices & ~uint64_t(0x2000));
  auto r = ConnectRequest(kDemo, "", "");
  ASSERT_EQ(RunConnect(*r), 0) << CallLog();
  EXPECT_EQ(corvane_ctl_call_count("ZQNM_connectUTF8"), 1);
  EXPECT_EQ(corvane_ctl_call_count("INIT_connectUTF8"), 0);
  EXPECT_FALSE(comm->FindTicket(kDemo)->HasConnectThread());
}

TEST_F(Connect, AnOlderServerIsLoggedInAgainWithTheOlderCall) {
  // The low UTF8_VERSION marks the server as older; the demo server reports 5.
  ScratchServer s("10.5.0.2", R"({"name": "Old", "features": {"UTF8_VERSION": "1"}, "devices": [],
                                  "info": {"texts": ["a", "b", "c"]}})");
  Source(s.Name());
  comm->SetServiceFlags(0x100);
  auto r = ConnectRequest(s.Name());
  ASSERT_EQ(RunConnect(*r), 0);
  std::vector<std::string> calls = CallNames();
  // The four calls must follow one another directly: log in, read the features, disconnect, then
  // log in with the older call. The version is only known after the first login, which is why
  // there are two.
  auto first = std::find(calls.begin(), calls.end(), "INIT_connectUTF8");
  ASSERT_NE(first, calls.end());
  EXPECT_EQ(*(first + 1), "FEAT_getFeatureList");
  EXPECT_EQ(*(first + 2), "INIT_disconnect");
  EXPECT_EQ(*(first + 3), "INIT_connectToNonStandardServer");
  // On this path the adapter allocated the connection itself and has to free it.
  EXPECT_TRUE(comm->FindTicket(s.Name())->OwnsConnection());
  comm.reset();  // frees the 80 bytes it allocated (the leak check would see them)
}

// A refused login must leave nothing behind: no ticket, state 0 for the data source, and no
// password in the log.
TEST_F(Connect, AFailedLoginEndsTheRequestWithoutATicket) {
  comm->SetServiceFlags(kAllServices);
  auto r = ConnectRequest(kDemo, "admin", "wrong");
  EXPECT_EQ(RunConnect(*r), CORVANE_E_LOGIN);
  EXPECT_EQ(r->state.load(), kRequestFailed);
  EXPECT_EQ(State(kDemo), 0);
  EXPECT_FALSE(comm->FindTicket(kDemo));
  EXPECT_EQ(CallLog().find("wrong"), std::string::npos);
}

TEST_F(Connect, OptionalInformationDoesNotEndTheRequestButMissingServerDataDoes) {
  comm->SetServiceFlags(kAllServices);
  // The four faults hit the logo, the RIP information, the file list and the single defaults. The
  // checks after the run find each of these results empty while the request as a whole succeeds.
  corvane_ctl_fail_call("FT_getFile", CORVANE_E_NOT_FOUND, 1, CORVANE_FAULT_ON_TICKET);
  corvane_ctl_fail_call("SERVER_getRipInfo", -5, 1, CORVANE_FAULT_ON_TICKET);
  corvane_ctl_fail_call("FT_dirList", -5, 1, CORVANE_FAULT_ON_TICKET);
  corvane_ctl_fail_call("ATTR_getDefault", -100, -1, CORVANE_FAULT_ON_TICKET);
  auto r = ConnectRequest(kDemo);
  ASSERT_EQ(RunConnect(*r), 0) << CallLog();
  String logo;
  // Its code is not checked; the empty path is what shows that no logo was stored.
  CDataMgr::Instance()->GetLogoFilePath(kDemo, logo);
  EXPECT_TRUE(logo.empty());
  EXPECT_TRUE(Transaction(*r).files.empty());
  EXPECT_TRUE(Transaction(*r).rips.empty());
  EXPECT_TRUE(Transaction(*r).devices[0].texts[3].empty());
  // The adapter goes first, so that it closes its connection while the library still knows it; the
  // reset below then clears the faults and the state.
  comm.reset();

  corvane_ctl_reset();
  comm = std::make_unique<CComm_Corvane>();
  comm->SetServiceFlags(kAllServices);
  corvane_ctl_fail_call("SERVER_getInfo", -5, 1, CORVANE_FAULT_ON_TICKET);
  auto failed = ConnectRequest(kDemo);
  EXPECT_EQ(RunConnect(*failed), AP_ERROR_SERVER_INFO);
  EXPECT_EQ(failed->state.load(), kRequestFailed);
}

// Unlike a refused login, which leaves the data source known with state 0, this failure removes
// it, and asking for its state reports that it was not found.
TEST_F(Connect, AFailedInstalledOptionsReadForgetsTheDataSource) {
  comm->SetServiceFlags(kAllServices);
  corvane_ctl_fail_call("FEAT_getFeatureOptions", -5, 1, CORVANE_FAULT_ON_TICKET);
  auto r = ConnectRequest(kDemo);
  EXPECT_EQ(RunConnect(*r), -5);
  int32_t state = 0;
  EXPECT_EQ(CDataMgr::Instance()->GetServerState(kDemo, state), AP_ERROR_DATA_SOURCE_NOT_FOUND);
}

TEST_F(Connect, DirectModeFinishesTheLoginAtOnce) {
  // 0x10000000 selects direct mode. The flag 0x2000 is taken out because file transfer needs the
  // second connection, which direct mode does not make; the last part of the test leaves it in and
  // fails.
  comm->SetServiceFlags((kAllServices & ~uint64_t(0x2000)) | 0x10000000);
  auto r = ConnectRequest(kDemo);
  ASSERT_EQ(RunConnect(*r), 0) << CallLog();
  EXPECT_EQ(steps[0], 0);
  EXPECT_EQ(steps[1], 2);  // step 1 is skipped
  EXPECT_FALSE(comm->FindTicket(kDemo)->HasConnectThread());
  EXPECT_EQ(corvane_ctl_subscriptions(kDemo, CORVANE_EVENT_MONITOR), 0);
  EXPECT_EQ(corvane_ctl_connection_timeout(kDemo), 20);
  // Without the second connection the file-transfer step cannot run.
  comm = std::make_unique<CComm_Corvane>();
  comm->SetServiceFlags(kAllServices | 0x10000000);
  auto ft = ConnectRequest(kDemo);
  EXPECT_EQ(RunConnect(*ft), AP_ERROR_DATA_SOURCE_NOT_FOUND);
}

TEST_F(Connect, ACancelWhileWaitingDisconnectsOnce) {
  comm->SetServiceFlags(kAllServices);
  // Makes this one call last longer than the 400 rounds driven below, so the request is certain to
  // be waiting in step 40.
  corvane_ctl_slow_call("SERVER_getInfo", 1000);
  auto r = ConnectRequest(kDemo);
  // Advance until the server-information call waits.
  Drive(*r, [this](CUserRequest& q) { return comm->Connect(q); }, 400);
  ASSERT_EQ(r->stepIndex.load(), 40);
  ASSERT_TRUE(comm->FindTicket(kDemo));
  // Cancelling only sets the state; the clean-up happens in the next CheckTicket, which
  // disconnects and lets go of the action.
  r->state = kRequestCancelled;
  EXPECT_EQ(comm->CheckTicket(*r), AP_ERROR_REQUEST_CANCELED);
  EXPECT_FALSE(r->actionTicket);
  EXPECT_EQ(corvane_ctl_call_count("INIT_disconnectFromServer"), 2);  // both connections, once
  EXPECT_FALSE(comm->FindTicket(kDemo));
  EXPECT_EQ(State(kDemo), 4);
  // Destroying the adapter waits for its release worker, so the count of held tickets is reliable
  // only after this line.
  comm.reset();  // the release worker has ended the call's ticket
  EXPECT_EQ(corvane_ctl_held_tickets(), 0);
}

// Calls single parts of the adapter directly, often with a request filled in by hand, where a
// whole connect would hide the rule being checked.
class Protocol : public AdapterTest {};

TEST_F(Protocol, TheStepTableHoldsSixtyFiveNames) {
  const auto& names = comm->StepNames();
  // The numbers -1 to 63 make 65 entries, the error step included.
  EXPECT_EQ(names.size(), 65u);
  EXPECT_EQ(names.at(-1), "kStepError");
  EXPECT_EQ(names.at(0), "kStepConnect");
  EXPECT_EQ(names.at(30), "kStepGetDeviceInstallableOptionsKeys");
  EXPECT_EQ(names.at(63), "kStepConnectTransactionFinalize");
  EXPECT_EQ(comm->ServiceFlags(), 1u);
}

TEST_F(Protocol, ServiceFlagsSelectTheSubscriptions) {
  // The flags 0x400 and 0x800 add job and device events; the monitor needs no flag of its own.
  comm->SetServiceFlags(0x400 | 0x800);
  EXPECT_EQ(comm->SubscriptionCount(), 3u);  // job, device, monitor
  EXPECT_FALSE(comm->HasAccountingSubscription());
  comm->SetServiceFlags(0x400 | 0x800 | 0x4000 | 0x10000000);
  // Direct mode drops the monitor, and the accounting subscription is reported apart from the
  // count, so only job and device remain.
  EXPECT_EQ(comm->SubscriptionCount(), 2u);
  EXPECT_TRUE(comm->HasAccountingSubscription());
  comm->ClearSubscriptions();
  EXPECT_EQ(comm->SubscriptionCount(), 0u);
  // Job, device and monitor run in that order when the connection finishes.
  comm->SetServiceFlags(0x2 | 0x40 | 0x400 | 0x800);
  auto r = ConnectRequest(kDemo);
  ASSERT_EQ(RunConnect(*r), 0);
  std::vector<std::string> calls = CallNames();
  // Keeps just the three subscribing calls in the order they were logged, so other calls between
  // them do not matter.
  std::vector<std::string> subscribed;
  for (const std::string& c : calls)
    if (c == "JOBM_getFilteredEvents" || c == "DEV_getEventsEx" || c == "INIT_monitorServer")
      subscribed.push_back(c);
  EXPECT_EQ(subscribed, (std::vector<std::string>{"JOBM_getFilteredEvents", "DEV_getEventsEx",
                                                   "INIT_monitorServer"}));
}

// The second attempt brings a different login and is still refused, since the name alone decides.
// The first ticket stays in place and is the same object as before.
TEST_F(Protocol, ASecondTicketForANameIsRefused) {
  EXPECT_TRUE(comm->AddServerTicket("s", kDemo, "", "", "opd4", 20));
  TicketRef first = comm->FindTicket("s");
  EXPECT_FALSE(comm->AddServerTicket("s", kDemo, "admin", "demo-admin", "opd4", 20));
  EXPECT_EQ(comm->FindTicket("s"), first);
  EXPECT_FALSE(first->HasConnectThread());
  comm->RemoveServerTicket("s");
  EXPECT_FALSE(comm->FindTicket("s"));
}

TEST_F(Protocol, TicketChecksTurnPercentIntoStepProgress) {
  CorvaneConnection* h = nullptr;
  ASSERT_EQ(INIT_connectUTF8(kDemo, "admin", "demo-admin", "c", "k", "opd4", -1, -1, 20, -1, 0,
                             &h, 0),
            0);
  // Starts a real library call with a chosen number of polls and a chosen final percentage, checks
  // the ticket once and compares the progress.
  auto check = [&](int polls, float finalPercent, int expectedProgress) {
    corvane_ctl_set_ticket_polls(polls);
    corvane_ctl_set_final_percent("DEV_getNumDevices", finalPercent);
    CUserRequest r;
    r.state = kRequestWaiting;
    auto* a = new CDataActionCorvaneDevInfo();
    // The request owns the action from here; the raw pointer is only used while the request lives.
    r.actionTicket.reset(a);
    ASSERT_EQ(DEV_getNumDevices(h, &a->deviceCount, a->Ticket(), 0), 0);
    EXPECT_EQ(comm->CheckTicket(r), 0);
    EXPECT_EQ(r.stepProgress.load(), expectedProgress);
  };
  // The three rows show the limits: a finished call is held between 1 and 100, and a running one
  // stays at 99 even when it reports 100 percent.
  check(1, 150.f, 100);  // above 100 counts as 100
  check(3, 100.f, 99);   // still running
  check(1, 0.f, 1);      // finished at 0 percent
  INIT_disconnectFromServer(h, 0);

  // A waiting request without an action is an error, unless its step is already marked as
  // finished. That mark gives a progress of 100 and is used up by the check.
  CUserRequest none;
  none.state = kRequestWaiting;
  EXPECT_EQ(comm->CheckTicket(none), AP_ERROR_REQUEST_DATA_NULL);
  none.stepFinished = true;
  EXPECT_EQ(comm->CheckTicket(none), 0);
  EXPECT_EQ(none.stepProgress.load(), 100);
  EXPECT_FALSE(none.stepFinished.load());
}

TEST_F(Protocol, OverallProgressStaysBelowAHundred) {
  CUserRequest r;
  r.stepCount = 63;
  r.stepIndex = 62;
  r.stepProgress = 100;
  // The plain result would be (62 * 100 + 100) / 63 = 100, which is held at 99 because the request
  // has not ended.
  comm->ComputeProgress(r);
  EXPECT_EQ(r.overallProgress.load(), 99);
  r.stepIndex = 31;
  r.stepProgress = 50;
  comm->ComputeProgress(r);
  // Works out as 3150 / 63 = 50, far from the limit and so not altered.
  EXPECT_EQ(r.overallProgress.load(), (31 * 100 + 50) / 63);
}

TEST_F(Protocol, CancellingAWaitingRequestRunsItsCancelFunctorOnce) {
  CUserRequest r;
  r.state = kRequestCancelled;
  int calls = 0;
  // The comma expression counts the call and returns 0 as the handler's result.
  r.completionHandler = [&](CUserRequest&) { return ++calls, 0; };
  r.actionTicket.reset(new CDataActionCorvane());
  EXPECT_EQ(comm->CheckTicket(r), AP_ERROR_REQUEST_CANCELED);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(r.actionTicket);
  // The first check has removed the action, so the second finds nothing to cancel and does not
  // reach the handler.
  EXPECT_EQ(comm->CheckTicket(r), AP_ERROR_REQUEST_DATA_NULL);
  EXPECT_EQ(calls, 1);
}

TEST_F(Protocol, ErrorAndFinalSteps) {
  CUserRequest r;
  // Step -1 is the error step: reaching it through Connect fails the request.
  r.stepIndex = -1;
  EXPECT_EQ(comm->Connect(r), AP_ERROR_STEP_OUT_OF_ORDER);
  EXPECT_EQ(r.state.load(), kRequestFailed);
  CUserRequest done;
  // One past the last step, 63, counts as finished: the call returns 0 and sets the progress to
  // 100.
  done.stepIndex = 64;
  EXPECT_EQ(comm->Connect(done), 0);
  EXPECT_EQ(done.overallProgress.load(), 100);
}

}  // namespace
