// The blocking connections, the small named requests, disconnecting with the
// usage count, the server-identity requests and the ticket accessors.
#include <cstring>

#include "tests/serveradapter/AdapterHarness.h"
#include "platform/os/Settings.h"

using namespace adaptertest;

namespace {

// The flags the server data manager gives the processor: direct mode,
// attributes, mixed media, job session, features and installed options.
constexpr uint64_t kDirectFlags = 0x1000034b;

class Blocking : public AdapterTest {};

TEST_F(Blocking, ABlockingConnectRunsTheShortSequence) {
  comm->SetServiceFlags(kDirectFlags);
  auto r = ConnectRequest(kDemo);
  int count = -1;
  String first;
  ASSERT_EQ(comm->BlockConnect(*r, count, first, "de"), 0) << CallLog();
  EXPECT_EQ(count, 3);
  EXPECT_EQ(first, "Press1");
  TicketRef t = comm->FindTicket(kDemo);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->FontEncodingName(), "ISO8859_1");
  EXPECT_EQ(t->EncodingNumber(), 1);
  EXPECT_EQ(t->Language(), "de");
  EXPECT_EQ(t->LocaleSessionCount(), 3u);
  CDataTransConnect& trans = Transaction(*r);
  EXPECT_EQ(trans.devices.size(), 3u);
  EXPECT_EQ(trans.valueMaps.at(0)["Inserter"], "PostInserter");
  EXPECT_EQ(trans.valueMaps.at(2)["Duplexer"], "Installed");
  EXPECT_FALSE(trans.features.empty());
  for (const char* call : {"ATTR_getAttributeKey", "DEV_getMessages", "SERVER_getNumRips",
                           "ACCT_openSession", "FT_openSession", "LOCL_cacheStrings"})
    EXPECT_EQ(corvane_ctl_call_count(call), 0) << call;
  EXPECT_EQ(State(kDemo), 2);
  // No call went through a ticket.
  EXPECT_EQ(CallLog().find("-> pending"), std::string::npos);
}

TEST_F(Blocking, ARefusedLanguageIsRetriedInEnglish) {
  corvane_ctl_refuse_language(kDemo, "de");
  comm->SetServiceFlags(kDirectFlags);
  auto r = ConnectRequest(kDemo);
  int count = 0;
  String first;
  ASSERT_EQ(comm->BlockConnect(*r, count, first, "de"), 0);
  EXPECT_NE(CallLog().find("LOCL_openSession device=0 locale=de -> -34"), std::string::npos);
  EXPECT_NE(CallLog().find("LOCL_openSession device=0 locale=en -> 0"), std::string::npos);
  EXPECT_EQ(comm->GetLanguage(kDemo), "en");
}

TEST_F(Blocking, AServerWithoutDevices) {
  ScratchServer s("10.6.0.1", ServerJson({}));
  Source(s.Name());
  comm->SetServiceFlags(kDirectFlags);
  auto r = ConnectRequest(s.Name());
  int count = -1;
  String first = "x";
  ASSERT_EQ(comm->BlockConnect(*r, count, first, "en"), 0) << CallLog();
  EXPECT_EQ(count, 0);
  EXPECT_EQ(first, "x");  // left as it was: no device name to give
  EXPECT_EQ(State(s.Name()), 2);
}

TEST_F(Blocking, WaitingForTheServerToBeReady) {
  corvane_ctl_set_not_ready(kDemo, 2);
  comm->SetServiceFlags(kDirectFlags);
  auto r = ConnectRequest(kDemo);
  ASSERT_EQ(comm->BlockConnectWithTimeout(*r, 45), 0) << CallLog();
  EXPECT_EQ(slept, (std::vector<long long>{500, 500}));  // ready on the third round
  EXPECT_EQ(corvane_ctl_connection_timeout(kDemo), 45);
  EXPECT_EQ(State(kDemo), 2);
  TicketRef t = comm->FindTicket(kDemo);
  EXPECT_EQ(t->LocaleSessionCount(), 1u);
}

TEST_F(Blocking, TheWaitEndsAfterItsRounds) {
  AdapterTimings timings;
  timings.readyRounds = 5;
  timings.sleep = [this](std::chrono::milliseconds ms) { slept.push_back(ms.count()); };
  comm->SetTimings(timings);
  corvane_ctl_set_not_ready(kDemo, 1000);
  comm->SetServiceFlags(kDirectFlags);
  auto r = ConnectRequest(kDemo);
  comm->BlockConnectWithTimeout(*r, 45);
  EXPECT_EQ(slept.size(), 5u);
  EXPECT_TRUE(comm->FindTicket(kDemo));
}

TEST_F(Blocking, AFailedBlockingLogin) {
  comm->SetServiceFlags(kDirectFlags);
  auto r = ConnectRequest(kDemo, "admin", "nope");
  int count = 0;
  String first;
  EXPECT_EQ(comm->BlockConnect(*r, count, first, "en"), CORVANE_E_LOGIN);
  EXPECT_EQ(State(kDemo), 0);
  EXPECT_FALSE(comm->FindTicket(kDemo));
}

class ClientKeys : public AdapterTest {
 protected:
  void TearDown() override {
    unsetenv("QV_SYSTEM_CONFIG");
    AdapterTest::TearDown();
  }
  qvtest::TempDir config;
};

TEST_F(ClientKeys, TheClientKeyComesFromTheSettings) {
  const char* key = "5C1D0E27A9B44F0B8E3C2A1D7F6E5B40";
  ScratchServer s("10.7.0.1", ServerJson({DeviceJson("D")},
                                         std::string(R"("clientKeys": [")") + key + "\"]"));
  Source(s.Name());
  comm->SetServiceFlags(0);
  setenv("QV_SYSTEM_CONFIG", config.Utf8().append("/none.ini").c_str(), 1);
  auto refused = ConnectRequest(s.Name());
  EXPECT_EQ(RunConnect(*refused), CORVANE_E_CLIENT_KEY);
  qvtest::WriteFile(config.File("system.ini"),
                    std::string("[Quillset/ServerAdapter]\nClientKey=") + key + "\n");
  setenv("QV_SYSTEM_CONFIG", config.Utf8().append("/system.ini").c_str(), 1);
  auto accepted = ConnectRequest(s.Name());
  EXPECT_EQ(RunConnect(*accepted), 0) << CallLog();
  EXPECT_EQ(CallLog().find(key), std::string::npos);
}

TEST_F(ClientKeys, AnotherApplicationsLoginTakesItsKeyFromTheSettings) {
  const char* key = "0A1B2C3D4E5F60718293A4B5C6D7E8F9";
  ScratchServer s("10.7.0.2", ServerJson({DeviceJson("D")}, std::string(R"("applications": {"other_ZQN_app": ")") + key + "\"}"));
  Source(s.Name());
  comm->SetServiceFlags(0);
  comm->SetHostPathFlag(true);
  setenv("QV_SYSTEM_CONFIG", config.Utf8().append("/none.ini").c_str(), 1);
  auto refused = ConnectRequest(s.Name());
  EXPECT_EQ(RunConnect(*refused), CORVANE_E_CLIENT_KEY);
  qvtest::WriteFile(config.File("system.ini"),
                    std::string("[Quillset/ServerAdapter]\nApplicationKey=") + key + "\n");
  setenv("QV_SYSTEM_CONFIG", config.Utf8().append("/system.ini").c_str(), 1);
  auto accepted = ConnectRequest(s.Name());
  EXPECT_EQ(RunConnect(*accepted), 0) << CallLog();
  EXPECT_EQ(corvane_ctl_call_count("INIT_connectUTF8"), 0);
  EXPECT_EQ(CallLog().find(key), std::string::npos);
}

class Disconnecting : public AdapterTest {};

TEST_F(Disconnecting, TheLastUserTearsTheConnectionDown) {
  ASSERT_EQ(Connected(), 0);
  ASSERT_EQ(comm->AddServerReference(kDemo), 0);
  ASSERT_EQ(comm->AddServerReference(kDemo), 0);
  CUserRequest first;
  first.dataSource = kDemo;
  EXPECT_EQ(comm->Disconnect(first), 0);
  EXPECT_EQ(first.overallProgress.load(), 100);
  TicketRef t = comm->FindTicket(kDemo);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->UsageCount(), 1);
  EXPECT_EQ(State(kDemo), 2);
  t.reset();
  corvane_ctl_clear_log();
  CUserRequest last;
  last.dataSource = kDemo;
  EXPECT_EQ(comm->Disconnect(last), 0);
  EXPECT_FALSE(comm->FindTicket(kDemo));
  EXPECT_EQ(State(kDemo), 4);
  EXPECT_EQ(corvane_ctl_open_sessions(), 0);
  EXPECT_EQ(corvane_ctl_open_connections(), 0);
  EXPECT_EQ(corvane_ctl_subscriptions(kDemo, 0), 0);
  std::vector<std::string> calls = CallNames();
  EXPECT_EQ(calls.front(), "INIT_handleIsValid");
  EXPECT_EQ(calls[1], "INIT_setTimeout");
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "LOCL_closeSession"), 3);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "INIT_disconnectFromServer"), 2);
  CUserRequest again;
  again.dataSource = kDemo;
  EXPECT_EQ(comm->DisconnectServer(again), AP_ERROR_DATA_SOURCE_NOT_FOUND);
}

TEST_F(Disconnecting, ALostConnectionIsForgottenWithoutClosingThroughTheLibrary) {
  ASSERT_EQ(Connected(), 0);
  corvane_ctl_drop_connection(kDemo, CORVANE_E_CONNECTION_LOST);
  corvane_ctl_wait_events();
  EXPECT_EQ(State(kDemo), 4);  // told by the connection monitor
  TicketRef t = comm->FindTicket(kDemo);
  corvane_ctl_clear_log();
  CUserRequest r;
  r.dataSource = kDemo;
  EXPECT_EQ(comm->Disconnect(r), 0);
  EXPECT_EQ(t->ConnectResult(), -12);
  EXPECT_FALSE(comm->FindTicket(kDemo));
  t.reset();
  std::vector<std::string> calls = CallNames();
  for (const std::string& call : calls) EXPECT_EQ(call.find("close"), std::string::npos) << call;
  // Only the second connection is ended, by the ticket as it goes.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "INIT_disconnectFromServer"), 1);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "INIT_setTimeout"), 0);
}

TEST_F(Disconnecting, SessionHandleAndReadiness) {
  CorvaneConnection* handle = reinterpret_cast<CorvaneConnection*>(1);
  EXPECT_EQ(comm->GetServerSessionHandle(kDemo, &handle), AP_ERROR_DATA_SOURCE_NOT_FOUND);
  EXPECT_EQ(handle, nullptr);
  EXPECT_FALSE(comm->IsServerReady(kDemo));
  ASSERT_EQ(Connected(), 0);
  EXPECT_EQ(comm->GetServerSessionHandle(kDemo, nullptr), AP_ERROR_NULL_PARAMETER);
  EXPECT_EQ(comm->GetServerSessionHandle(kDemo, &handle), 0);
  EXPECT_EQ(INIT_handleIsValid(handle, 0), 0);
  EXPECT_TRUE(comm->IsServerReady(kDemo));
  corvane_ctl_set_not_ready(kDemo, 1);
  EXPECT_FALSE(comm->IsServerReady(kDemo));
  EXPECT_EQ(comm->AddServerReference("other"), AP_ERROR_DATA_SOURCE_NOT_FOUND);
  EXPECT_EQ(comm->ReleaseServerReference("other"), AP_ERROR_DATA_SOURCE_NOT_FOUND);
}

class NamedRequests : public AdapterTest {
 protected:
  void SetUp() override {
    AdapterTest::SetUp();
    ASSERT_EQ(Connected(), 0);
  }
  static std::unique_ptr<CUserRequest> Generic(const String& name, void* record) {
    auto r = std::make_unique<CUserRequest>();
    r->dataSource = name;
    auto data = std::make_unique<CDataTransGeneric>();
    data->value = reinterpret_cast<uintptr_t>(record);
    r->SetActionData(std::move(data));
    return r;
  }
  int ReadDisplayString(const String& name, const std::string& context, const std::string& key,
                        std::string& answer) {
    auto r = Generic(name, nullptr);
    auto payload = std::make_shared<DisplayStringRequest>();
    payload->first = context;
    payload->second = key;
    r->GetActionData<CDataTransGeneric>()->owned = payload;
    int result =
        Drive(*r, [this](CUserRequest& q) { return comm->ReadDisplayStringFromDataSrc(q); });
    answer = payload->answer;
    return result;
  }
};

TEST_F(NamedRequests, DisplayStrings) {
  std::string answer;
  EXPECT_EQ(ReadDisplayString(kDemo, "ZQTabMedia", "Tab5", answer), 0);
  EXPECT_EQ(answer, "5-bank tab stock");
  EXPECT_EQ(ReadDisplayString(kDemo, "", "Ready", answer), 0);
  EXPECT_EQ(answer, "Ready");
  EXPECT_EQ(corvane_ctl_connection_timeout(kDemo), 0);  // reset after the lookup
  EXPECT_EQ(ReadDisplayString(kDemo, "ZQTabMedia", "", answer), AP_ERROR_NULL_PARAMETER);
  EXPECT_EQ(ReadDisplayString("nowhere", "", "Ready", answer), AP_ERROR_DATA_SOURCE_NOT_FOUND);
}

TEST_F(NamedRequests, KeysOptionsOutsideThePrinterDescription) {
  KeyOptionsRequest listed;
  listed.group = "dynamic";
  listed.keys[String("ZQTrimMode")] = {StringPair("stale", "x")};
  listed.keys[String("ZQUnknown")] = {};
  auto r = Generic(kDemo, &listed);
  ASSERT_EQ(Drive(*r, [this](CUserRequest& q) { return comm->GetKeysOptionsOutsidePPD(q); }), 0);
  EXPECT_EQ(r->overallProgress.load(), 100);
  EXPECT_EQ(listed.keys.size(), 2u);  // only the listed keys are filled
  ASSERT_EQ(listed.keys[String("ZQTrimMode")].size(), 2u);
  EXPECT_EQ(listed.keys[String("ZQTrimMode")][1], StringPair("On", ""));
  EXPECT_TRUE(listed.keys[String("ZQUnknown")].empty());

  KeyOptionsRequest all;
  all.group = "dynamic";
  auto d = Generic(kDemo, &all);
  ASSERT_EQ(Drive(*d, [this](CUserRequest& q) { return comm->GetDeviceKeys(q); }), 0);
  EXPECT_EQ(all.keys.size(), 2u);

  KeyOptionsRequest missing;
  missing.group = "dynamic";
  auto none = Generic("nowhere", &missing);
  EXPECT_EQ(Drive(*none, [this](CUserRequest& q) { return comm->GetKeysOptionsOutsidePPD(q); }),
            AP_ERROR_DATA_SOURCE_NOT_FOUND);
  EXPECT_EQ(none->state.load(), kRequestFailed);
}

TEST_F(NamedRequests, KeyDefaults) {
  KeyDefaultsRequest request;
  request.keys[String("support_contact_phone")] = "";
  request.keys[String("Finisher")] = "";
  auto r = Generic(kDemo, &request);
  ASSERT_EQ(Drive(*r, [this](CUserRequest& q) { return comm->GetKeysDefaultValues(q); }), 0);
  EXPECT_EQ(request.keys[String("Finisher")], "BookletFinisher");
  EXPECT_EQ(request.keys[String("support_contact_phone")], "+1 555 0100");
  KeyDefaultsRequest empty;
  auto e = Generic(kDemo, &empty);
  EXPECT_EQ(comm->GetKeysDefaultValues(*e), 0);
  EXPECT_EQ(e->overallProgress.load(), 100);
}

TEST_F(NamedRequests, FinishingAStep) {
  CUserRequest r;
  r.stepIndex = 3;
  auto* a = new CDataActionCorvane();
  a->result = -7;
  r.actionTicket.reset(a);
  EXPECT_EQ(comm->FinishStep("test", r, true), -7);
  EXPECT_TRUE(r.stepFinished.load());
  EXPECT_EQ(r.stepIndex.load(), 4);
  EXPECT_FALSE(r.actionTicket);
}

class Identity : public AdapterTest {};

TEST_F(Identity, TheDemoServersIdentity) {
  ASSERT_EQ(Connected(), 0);
  String text;
  EXPECT_EQ(comm->GetZQNEngineKickout(kDemo, text), 0);
  EXPECT_EQ(text, "1");
  EXPECT_EQ(comm->GetZQNServerNum(kDemo, text), 0);
  EXPECT_EQ(text, "5204");
  EXPECT_EQ(comm->GetZQNSystemVersion(kDemo, text), 0);
  EXPECT_EQ(text, "5.2.4");  // the value flagged current
  EXPECT_EQ(comm->GetServerDefaultLocale(kDemo, text), 0);
  EXPECT_EQ(text, "en_US");
  EXPECT_EQ(comm->LookupContextString(kDemo, 0, "ZQTabMedia", "Tab10", text), 0);
  EXPECT_EQ(text, "10-bank tab stock");
  int64_t second = 0, first = 0;
  EXPECT_EQ(comm->GetServerDiskInfo(kDemo, second, first), 0);
  EXPECT_EQ(second, 214748364800LL) << "the library's second figure comes out first";
  EXPECT_EQ(first, 536870912000LL);
  bool optional = false;
  EXPECT_EQ(comm->GetOptionalPaperSize(kDemo, optional), 0);
  EXPECT_TRUE(optional);
  char buffer[512];
  CorvaneConnection* h = nullptr;
  comm->GetServerSessionHandle(kDemo, &h);
  EXPECT_EQ(comm->GetNonTolvaCalibrationInfo(h, buffer), 0);
  EXPECT_STREQ(buffer, "Calibrated with the press's own tools");
}

TEST_F(Identity, WithoutATicket) {
  String text = "kept";
  bool flag = false;
  int64_t a = 0, b = 0;
  EXPECT_EQ(comm->GetZQNEngineKickout("x", text), AP_ERROR_DATA_SOURCE_NOT_FOUND);
  EXPECT_EQ(comm->GetZQNServerNum("x", text), AP_ERROR_DATA_SOURCE_NOT_FOUND);
  EXPECT_EQ(comm->GetZQNSystemVersion("x", text), AP_ERROR_DATA_SOURCE_NOT_FOUND);
  EXPECT_EQ(comm->GetOptionalPaperSize("x", flag), AP_ERROR_DATA_SOURCE_NOT_FOUND);
  EXPECT_EQ(comm->GetServerDiskInfo("x", a, b), AP_ERROR_DATA_SOURCE_NOT_FOUND);
  EXPECT_EQ(comm->LookupContextString("x", 0, "c", "k", text), AP_ERROR_DATA_SOURCE_NOT_FOUND);
  EXPECT_EQ(comm->GetServerDefaultLocale("x", text), 0);
  EXPECT_EQ(text, "kept");
  EXPECT_EQ(comm->LookupContextString("x", 0, "c", "", text), 0);
  EXPECT_TRUE(text.empty());
  // The accessors' answers without a ticket.
  EXPECT_EQ(comm->GetConnectResult("x"), AP_ERROR_DATA_SOURCE_NOT_FOUND);
  EXPECT_EQ(comm->SetConnectResult("x", 5), AP_ERROR_DATA_SOURCE_NOT_FOUND);
  EXPECT_TRUE(comm->GetFontEncodingName("x").empty());
  EXPECT_EQ(comm->GetEncodingNumber("x"), 49);
  EXPECT_EQ(comm->GetLanguage("x"), "en");
  EXPECT_FALSE(comm->GetServerTicket("x"));
  EXPECT_EQ(&comm->GetServerConverter("x"), &SystemConverter());
}

TEST_F(Identity, OptionalPaperSizeAndCalibrationTexts) {
  struct Case {
    const char* address;
    const char* sysconfig;
    bool expected;
  } cases[] = {{"10.8.0.1", R"("sysconfig": {})", true},
               {"10.8.0.2", R"("sysconfig": {"OptionalPaperSize": "Yes"})", false},
               {"10.8.0.3", R"("sysconfig": {"OptionalPaperSize": "YES"})", false},
               {"10.8.0.4", R"("sysconfig": {"OptionalPaperSize": "yes"})", true}};
  for (const Case& c : cases) {
    ScratchServer s(c.address, ServerJson({DeviceJson("D")}, c.sysconfig));
    Source(s.Name());
    ASSERT_EQ(Connected(s.Name(), 0x2), 0);
    bool optional = !c.expected;
    EXPECT_EQ(comm->GetOptionalPaperSize(s.Name(), optional), 0);
    EXPECT_EQ(optional, c.expected) << c.address;
  }
  corvane_ctl_fail_call("PCAT_getSysConfigProperty", -5, 1, 0);
  bool optional = false;
  EXPECT_EQ(comm->GetOptionalPaperSize("10.8.0.1", optional), AP_ERROR_NOT_IMPLEMENTED);
  EXPECT_TRUE(optional);
}

TEST_F(Identity, TheCalibrationTextLosesItsMarkAndIsCut) {
  struct Case {
    const char* address;
    std::string text;
    std::string expected;
  } cases[] = {{"10.8.0.9", "\xEF\xBB\xBF" "Calibrated", "Calibrated"},
               {"10.8.0.10", std::string(600, 'x'), std::string(511, 'x')}};
  for (const Case& c : cases) {
    ScratchServer s(c.address, ServerJson({DeviceJson("D")}));
    s.Write("strings/en.json", R"({"L10N": {"NON_TOLVA_CALIBRATION": ")" + c.text + "\"}}");
    Source(s.Name());
    ASSERT_EQ(Connected(s.Name(), 0x2), 0);
    CorvaneConnection* h = nullptr;
    ASSERT_EQ(comm->GetServerSessionHandle(s.Name(), &h), 0);
    char buffer[512];
    std::memset(buffer, 'z', sizeof buffer);
    EXPECT_EQ(comm->GetNonTolvaCalibrationInfo(h, buffer), 0) << c.address;
    EXPECT_EQ(std::string(buffer), c.expected) << c.address;
  }
  // Without a text the request says so.
  ScratchServer bare("10.8.0.11", ServerJson({DeviceJson("D")}));
  Source(bare.Name());
  ASSERT_EQ(Connected(bare.Name(), 0x2), 0);
  CorvaneConnection* h = nullptr;
  comm->GetServerSessionHandle(bare.Name(), &h);
  char buffer[512] = {0};
  EXPECT_EQ(comm->GetNonTolvaCalibrationInfo(h, buffer), AP_ERROR_CLIENT_EXCEPTION);
  EXPECT_EQ(comm->GetNonTolvaCalibrationInfo(nullptr, buffer), AP_ERROR_COLR_UNKNOWN);
}

TEST_F(Identity, OutstandingCallsAreCancelledOnce) {
  comm->CancelOutstandingCalls();
  EXPECT_EQ(corvane_ctl_call_count("NB_cancel_block_destroy"), 0);
  ASSERT_EQ(Connected(), 0);
  TicketRef t = comm->FindTicket(kDemo);
  CorvaneTicket watch{};
  ASSERT_EQ(INIT_monitorServer(t->Connection(), 10, 60, &watch, 0), 0);
  comm->AddOutstandingCall(&watch);
  corvane_ctl_clear_log();
  comm->CancelOutstandingCalls();
  comm->CancelOutstandingCalls();
  EXPECT_EQ(corvane_ctl_call_count("NB_cancel_block_destroy"), 1);
  EXPECT_EQ(watch.call, 0u);
}

}  // namespace

namespace {

class AddingDataSources : public AdapterTest {
 protected:
  int Add(const String& name) {
    CUserRequest r;
    r.dataSource = name;
    r.SetActionData(std::unique_ptr<CDataTransaction>(new CDataTransAddDataSrc()));
    return Drive(r, [this](CUserRequest& q) { return comm->AddDataSource(q); });
  }
  static bool Known(const String& name) {
    int32_t state = -1;
    return CDataMgr::Instance()->GetServerState(name, state) == AP_OK;
  }
};

TEST_F(AddingDataSources, OnlyAnAddressThatADiscoveryFindsIsAdded) {
  struct Case {
    const char* name;
    int result;
    bool discovers;
  } cases[] = {
      {"0.1.2.3", AP_ERROR_NOT_IMPLEMENTED, false},  {"224.1.1.1", AP_ERROR_NOT_IMPLEMENTED, false},
      {"10.256.0.1", AP_ERROR_NOT_IMPLEMENTED, false}, {"10.1.1", AP_ERROR_NOT_IMPLEMENTED, false},
      {"press-one", AP_ERROR_NOT_IMPLEMENTED, false},  {"10.77.0.9", AP_ERROR_DATA_SOURCE_NOT_FOUND, true},
  };
  for (const Case& c : cases) {
    corvane_ctl_clear_log();
    EXPECT_EQ(Add(c.name), c.result) << c.name;
    EXPECT_EQ(CallLog().find("DISCOV_getTolvaListEx") != std::string::npos, c.discovers) << c.name;
    EXPECT_FALSE(Known(c.name)) << c.name;
  }
}

TEST_F(AddingDataSources, TheDemoServerIsAddedOnceThroughTheQueue) {
  ASSERT_EQ(CDataMgr::Instance()->RemoveDataSource(kDemo), AP_OK);
  CApplicationProcessor* processor = CApplicationProcessor::Instance();
  EXPECT_EQ(processor->AddDataSource(kDemo, true, true), AP_OK) << CallLog();
  EXPECT_TRUE(Known(kDemo));
  EXPECT_EQ(State(kDemo), kServerNotConnected);
  CDataMgr::Instance()->SetServerState(kDemo, kServerConnected);
  EXPECT_EQ(processor->AddDataSource(kDemo, true, true), AP_ERROR_ITEM_CONNECTED);
  CDataMgr::Instance()->SetServerState(kDemo, kServerNotConnected);
  EXPECT_EQ(processor->AddDataSource("10.77.0.9", true, true), AP_ERROR_DATA_SOURCE_NOT_FOUND);
}

}  // namespace
