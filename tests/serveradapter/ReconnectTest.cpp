// Connections over their life: the same connection under every ticket pacing,
// reconnecting after a lost connection, a second connect on a live one, the
// server's text encoding, and logins slower than the connection's time-out.
#include "tests/serveradapter/AdapterHarness.h"
#include "corvane/zqnm.h"

using namespace adaptertest;

namespace {

const int kEventKinds[] = {CORVANE_EVENT_JOB,       CORVANE_EVENT_SPECIAL, CORVANE_EVENT_DEVICE,
                           CORVANE_EVENT_SERVER,    CORVANE_EVENT_ATTRIBUTE,
                           CORVANE_EVENT_MONITOR,   CORVANE_EVENT_ACCOUNTING};

struct Pacing {
  const char* name;
  int polls;     // checks per ticket
  long duration;  // ms on the manual clock (0: paced by polls)
};

class ConnectPacing : public AdapterTest, public ::testing::WithParamInterface<Pacing> {
 protected:
  void SetUp() override {
    AdapterTest::SetUp();
    const Pacing& p = GetParam();
    corvane_ctl_set_ticket_polls(p.polls);
    if (p.duration > 0) {
      corvane_ctl_use_manual_clock(1);
      corvane_ctl_set_ticket_duration(p.duration);
      eachPoll = [] { corvane_ctl_advance_clock(10); };
    }
  }
};

TEST_P(ConnectPacing, TheDemoServerConnectsTheSameWay) {
  comm->SetServiceFlags(kAllServices);
  auto r = ConnectRequest(kDemo);
  ASSERT_EQ(RunConnect(*r), 0) << CallLog();
  EXPECT_EQ(r->overallProgress.load(), 100);
  EXPECT_EQ(r->stepCount.load(), 93);
  for (int step : {6, 8, 28, 36}) EXPECT_EQ(Runs(step), 3) << step;
  EXPECT_EQ(Runs(63), 1);
  // A ticket that needs several checks is checked until it is done.
  std::size_t checks = progress.size();
  if (GetParam().polls > 1 || GetParam().duration > 0) EXPECT_GT(checks, steps.size());
  EXPECT_LT(*std::max_element(progress.begin(), progress.end()), 100);
  EXPECT_EQ(Transaction(*r).devices.size(), 3u);
  EXPECT_EQ(Transaction(*r).rips.size(), 2u);
  EXPECT_EQ(State(kDemo), 2);
  EXPECT_EQ(corvane_ctl_open_sessions(), 6);
  for (int kind : kEventKinds) EXPECT_EQ(corvane_ctl_subscriptions(kDemo, kind), 1) << kind;
}

TEST_P(ConnectPacing, ADisconnectLeavesNoSessionOpen) {
  ASSERT_EQ(Connected(), 0) << CallLog();
  CUserRequest r;
  r.dataSource = kDemo;
  ASSERT_EQ(comm->Disconnect(r), 0);
  EXPECT_EQ(corvane_ctl_open_connections(), 0);
  EXPECT_EQ(corvane_ctl_open_sessions(), 0) << CallLog();
  EXPECT_EQ(corvane_ctl_subscriptions(kDemo, 0), 0);
}

INSTANTIATE_TEST_SUITE_P(Pacings, ConnectPacing,
                         ::testing::Values(Pacing{"OnePoll", 1, 0}, Pacing{"FourPolls", 4, 0},
                                           Pacing{"Clock", 1, 35}),
                         [](const ::testing::TestParamInfo<Pacing>& i) { return i.param.name; });

class Reconnect : public AdapterTest {};

TEST_F(Reconnect, ALostConnectionGivesWayToTheNewOne) {
  ASSERT_EQ(Connected(), 0) << CallLog();
  ASSERT_EQ(comm->AddServerReference(kDemo), 0);
  TicketRef lost = comm->FindTicket(kDemo);
  corvane_ctl_drop_connection(kDemo, CORVANE_E_CONNECTION_LOST);
  lost.reset();
  comm->SetServiceFlags(kAllServices);
  auto again = ConnectRequest(kDemo);
  ASSERT_EQ(RunConnect(*again), 0) << CallLog();
  TicketRef t = comm->FindTicket(kDemo);
  ASSERT_TRUE(t);
  EXPECT_EQ(INIT_handleIsValid(t->Connection(), 0), 0);
  EXPECT_EQ(t->ConnectResult(), 0);
  EXPECT_EQ(t->UsageCount(), 1) << "the users of the lost connection carry over";
  EXPECT_EQ(t->LocaleSessionCount(), 3u);
  EXPECT_EQ(State(kDemo), 2);
  // Only the new connection's sessions and subscriptions are open.
  EXPECT_EQ(corvane_ctl_open_sessions(), 6);
  for (int kind : kEventKinds) EXPECT_EQ(corvane_ctl_subscriptions(kDemo, kind), 1) << kind;
  String text;
  EXPECT_EQ(comm->GetZQNServerNum(kDemo, text), 0);
}

TEST_F(Reconnect, ABlockingReconnectAfterALostConnection) {
  comm->SetServiceFlags(0x1000034b);
  for (int round = 0; round < 2; ++round) {
    auto r = ConnectRequest(kDemo);
    int count = 0;
    String first;
    ASSERT_EQ(comm->BlockConnect(*r, count, first, "en"), 0) << round << CallLog();
    EXPECT_EQ(count, 3);
    corvane_ctl_drop_connection(kDemo, CORVANE_E_UNREACHABLE);
  }
  auto r = ConnectRequest(kDemo);
  ASSERT_EQ(comm->BlockConnectWithTimeout(*r, 20), 0) << CallLog();
  EXPECT_EQ(INIT_handleIsValid(comm->FindTicket(kDemo)->Connection(), 0), 0);
}

TEST_F(Reconnect, ASecondConnectOnALiveConnectionDoublesNothing) {
  ASSERT_EQ(Connected(), 0) << CallLog();
  TicketRef first = comm->FindTicket(kDemo);
  CorvaneConnection* handle = first->Connection();
  int connections = corvane_ctl_open_connections();
  ASSERT_EQ(Connected(), 0) << CallLog();
  TicketRef t = comm->FindTicket(kDemo);
  EXPECT_EQ(t, first);
  EXPECT_EQ(t->Connection(), handle);
  EXPECT_EQ(t->LocaleSessionCount(), 3u);
  EXPECT_EQ(corvane_ctl_open_sessions(), 6);
  EXPECT_EQ(corvane_ctl_open_connections(), connections) << "the new login is ended";
  for (int kind : kEventKinds) EXPECT_EQ(corvane_ctl_subscriptions(kDemo, kind), 1) << kind;

  comm->SetServiceFlags(0x1000034b);
  auto r = ConnectRequest(kDemo);
  int count = 0;
  String name;
  ASSERT_EQ(comm->BlockConnect(*r, count, name, "en"), 0) << CallLog();
  EXPECT_EQ(t->LocaleSessionCount(), 3u);
  EXPECT_EQ(corvane_ctl_open_sessions(), 6);
}

class Encoding : public AdapterTest {};

TEST_F(Encoding, TheConnectStepsReadTheServersEncoding) {
  ASSERT_EQ(Connected(), 0) << CallLog();
  TicketRef t = comm->FindTicket(kDemo);
  EXPECT_EQ(t->FontEncodingName(), "ISO8859_1");
  EXPECT_EQ(t->EncodingNumber(), 1);
  EXPECT_EQ(comm->GetServerEncodingId(kDemo), 1);
  EXPECT_NE(CallLog().find("LOCL_openSession device=0 locale=en"), std::string::npos);

  // Texts of the standing sessions arrive in the server's encoding.
  ScratchServer s("10.9.1.1", ServerJson({DeviceJson("D")}, R"("encoding": "ISO8859_1")"));
  s.Write("strings/en.json", R"({"ZQBinding": {"Left": "Bindung links für Bücher"}})");
  Source(s.Name());
  ASSERT_EQ(Connected(s.Name()), 0) << CallLog();
  String text;
  ASSERT_EQ(comm->GetKeyOptionDisplayString(s.Name(), 0, "ZQBinding", "Left", text), 0)
      << CallLog();
  EXPECT_EQ(text, String::FromUTF8("Bindung links für Bücher"));
}

TEST_F(Encoding, ConverterAndEncodingNameOutliveTheConnection) {
  ASSERT_EQ(Connected(), 0);
  const wxMBConv& converter = comm->GetServerConverter(kDemo);
  String name = comm->GetFontEncodingName(kDemo);
  CUserRequest r;
  r.dataSource = kDemo;
  ASSERT_EQ(comm->Disconnect(r), 0);
  ASSERT_FALSE(comm->FindTicket(kDemo));
  EXPECT_EQ(name, "ISO8859_1");
  EXPECT_EQ(String::FromNarrow("f\xFCr", 3, converter), String::FromUTF8("für"));
  EXPECT_TRUE(comm->GetFontEncodingName(kDemo).empty());
}

class SlowLogin : public AdapterTest {
 protected:
  void SetUp() override {
    AdapterTest::SetUp();
    corvane_ctl_use_manual_clock(1);
    comm->SetServiceFlags(0x1000034b);
    comm->SetProcessorTimeout(5);
  }
  int ConnectDirect() {
    auto r = ConnectRequest(kDemo);
    int count = 0;
    String text;
    std::string narrow;
    return comm->ConnectDirect(*r, count, text, narrow);
  }
};

TEST_F(SlowLogin, ALoginWithinTheTimeoutConnects) {
  corvane_ctl_delay_call("INIT_connectUTF8", 4000);
  EXPECT_EQ(ConnectDirect(), 0) << CallLog();
  EXPECT_EQ(corvane_ctl_connection_timeout(kDemo), 5);
  EXPECT_EQ(State(kDemo), 2);
}

TEST_F(SlowLogin, ALoginSlowerThanTheTimeoutFails) {
  for (const char* login : {"INIT_connectUTF8", "INIT_connectToNonStandardServer"})
    corvane_ctl_delay_call(login, 6000);
  EXPECT_EQ(ConnectDirect(), CORVANE_E_UNREACHABLE) << CallLog();
  EXPECT_FALSE(comm->FindTicket(kDemo));
  EXPECT_EQ(State(kDemo), 0);
  EXPECT_EQ(corvane_ctl_open_connections(), 0);
  // A longer time-out lets the same login through.
  comm->SetProcessorTimeout(7);
  EXPECT_EQ(ConnectDirect(), 0) << CallLog();
}

TEST_F(SlowLogin, ASlowCallOnTheConnectionFailsPastItsTimeout) {
  ASSERT_EQ(ConnectDirect(), 0);
  corvane_ctl_delay_call("DEV_getNumDevices", 6000);
  int count = -1;
  EXPECT_EQ(comm->GetDeviceCount(kDemo, count), CORVANE_E_UNREACHABLE);
  EXPECT_EQ(count, 0);
  corvane_ctl_delay_call("DEV_getNumDevices", 3000);
  EXPECT_EQ(comm->GetDeviceCount(kDemo, count), 0);
  EXPECT_EQ(count, 3);
}

}  // namespace
