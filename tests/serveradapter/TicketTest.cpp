// The server ticket: its second connection, its teardown against the
// simulated server, and the text rules of job attributes.
#include <algorithm>

#include "tests/serveradapter/AdapterTestEnv.h"
#include "corvane/scan.h"
#include "serveradapter/Threads.h"
#include "serveradapter/Ticket.h"

using namespace zqn_ap_internal_framework;
using namespace adaptertest;

namespace {

// Fixture for tests that build and destroy whole tickets against the simulated server. The base
// SetUp runs first, then the connect delay is reset.
class TicketTest : public SimulatedServerTest {
 protected:
  void SetUp() override {
    SimulatedServerTest::SetUp();
    // The delay is a static setting of CThreadConnect and so outlives a test.
    // AStoppedConnectWorkerNeverConnects raises it to a minute; without this reset, a later test
    // that joins its worker could sit through that wait.
    CThreadConnect::SetStartDelay(std::chrono::milliseconds(0));
  }
  // A ticket with a live connection and its four sessions open.
  std::unique_ptr<CServerTicket> ConnectedTicket() {
    auto t = std::make_unique<CServerTicket>();
    CorvaneConnection* h = nullptr;
    EXPECT_EQ(INIT_connectUTF8(kDemo, "admin", "demo-admin", "OPD5_client", "k", "opd4", -1, -1,
                               20, -1, 0, &h, 0),
              0);
    // From here the ticket looks after the connection: the tests never disconnect h themselves,
    // they destroy the ticket and check what it closed.
    t->SetConnection(h, false);
    // Each session is opened straight into the ticket's own slot, which is where its destructor
    // finds the handles to close.
    EXPECT_EQ(ATTR_openSession(h, t->AttributeSession(), nullptr, 0), 0);
    EXPECT_EQ(JOBM_openSession(h, t->JobSession(), nullptr, 0), 0);
    EXPECT_EQ(SCAN_openSession(h, t->ScanSession(), nullptr, 0), 0);
    EXPECT_EQ(ACCT_openSession(h, t->AccountingSession(), nullptr, 0), 0);
    // Drops the connect and open calls, so that a test's log begins with its own actions.
    corvane_ctl_clear_log();
    return t;
  }
};

TEST_F(TicketTest, DestroyingAConnectedTicketClosesItsSessionsAndDisconnects) {
  auto t = ConnectedTicket();
  // The record stays with the ticket. Handing it to the event call ties a server call to it, which
  // teardown has to end with NB_cancel_block_destroy.
  CorvaneTicket* record = t->AddEventRecord();
  ASSERT_EQ(SERVER_getEventsEx(t->Connection(), [](const CorvaneServerEvent*, void*) {}, nullptr,
                               record, 0),
            0);
  corvane_ctl_clear_log();
  t.reset();
  // The vectors are compared element by element, so the order counts too: timeout first, then the
  // four sessions, then the event record, and the disconnect last because everything before it
  // belongs to that connection.
  std::vector<std::string> expected = {"INIT_setTimeout",    "ATTR_closeSession",
                                       "JOBM_closeSession",  "SCAN_closeSession",
                                       "ACCT_closeSession",  "NB_cancel_block_destroy",
                                       "INIT_disconnectFromServer"};
  EXPECT_EQ(CallNames(), expected);
  EXPECT_EQ(corvane_ctl_open_sessions(), 0);
  EXPECT_EQ(corvane_ctl_open_connections(), 0);
}

TEST_F(TicketTest, ALostConnectionIsNeitherClosedNorDisconnected) {
  for (int lost : {-102, -9}) {
    auto t = ConnectedTicket();
    corvane_ctl_drop_connection(kDemo, lost);
    // The ticket is told of the loss through its connect result; teardown chooses its shorter path
    // for both codes in the loop.
    t->SetConnectResult(lost);
    corvane_ctl_clear_log();
    t.reset();
    // Compared with a live connection, ATTR_closeSession and INIT_disconnectFromServer drop out,
    // while the other three sessions are still closed. No event record was added here, so no
    // cancel call appears either.
    std::vector<std::string> expected = {"INIT_setTimeout", "JOBM_closeSession",
                                         "SCAN_closeSession", "ACCT_closeSession"};
    EXPECT_EQ(CallNames(), expected) << lost;
  }
}

TEST_F(TicketTest, TheSecondConnectionIsOpenedOnceOnItsThreadAndThePasswordWiped) {
  auto t = std::make_unique<CServerTicket>();
  // An empty user name starts no worker, and without a worker there is no transfer handle.
  t->StartConnectThread(kDemo, "", "demo-admin", "opd4", 20);
  EXPECT_FALSE(t->HasConnectThread());
  EXPECT_EQ(t->GetTransferHandle(), nullptr);

  t->StartConnectThread(kDemo, "admin", "demo-admin", "opd4", 20);
  ASSERT_TRUE(t->HasConnectThread());
  CThreadConnect* worker = t->ConnectThread();
  // A repeated start must leave the existing worker in place; the pointer comparison and the
  // connect count of 1 below both check this.
  t->StartConnectThread(kDemo, "admin", "demo-admin", "opd4", 20);
  EXPECT_EQ(t->ConnectThread(), worker);
  // The worker wipes the password and makes the connection on its own thread, so both may be
  // looked at only after the join.
  worker->Join();
  EXPECT_TRUE(worker->PasswordWiped());
  CorvaneConnection* second = t->GetTransferHandle();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(INIT_handleIsValid(second, 0), 0);
  EXPECT_EQ(corvane_ctl_call_count("INIT_connectToNonStandardServer"), 1);
  // The second connection belongs to the ticket as well, so destroying the ticket brings the count
  // of open connections back to zero.
  t.reset();
  EXPECT_EQ(corvane_ctl_open_connections(), 0);
}

TEST_F(TicketTest, AStoppedConnectWorkerNeverConnects) {
  // A minute's delay keeps the worker waiting ahead of its connect call, so the ticket is certain
  // to be destroyed first.
  CThreadConnect::SetStartDelay(std::chrono::milliseconds(60000));
  auto t = std::make_unique<CServerTicket>();
  t->StartConnectThread(kDemo, "admin", "demo-admin", "opd4", 20);
  t.reset();  // stops and joins the worker in its wait
  EXPECT_EQ(corvane_ctl_call_count("INIT_connectToNonStandardServer"), 0);
}

TEST_F(TicketTest, FontEncodingsAndTheirConverters) {
  // One encoding name with the number it maps to, one character in that encoding, and whether a
  // secondary converter is expected. Names are matched by case: "UTF8" gives 43, but "utf8" gives
  // 49 and reads 0x8E as é, just like MacRoman.
  struct Case {
    const char* name;
    int number;
    std::string bytes;
    const wchar_t* text;
    bool secondary;
  } cases[] = {
      {"MacRoman", 49, "\x8E", L"\u00E9", true},
      {"ISO8859_1", 1, "\xE9", L"\u00E9", false},
      {"ISO8859-1", 1, "\xE9", L"\u00E9", false},
      {"UTF8", 43, "\xC3\xA9", L"\u00E9", false},
      {"SJIS", 27, "\x82\xA0", L"\u3042", false},
      {"GBK", 28, "\xB0\xA1", L"\u554A", false},
      {"Big5", 30, "\xA4\x40", L"\u4E00", false},
      {"utf8", 49, "\x8E", L"\u00E9", true},
  };
  for (const Case& c : cases) {
    CServerTicket t;
    t.SetFontEncoding(c.name);
    EXPECT_EQ(t.EncodingNumber(), c.number) << c.name;
    EXPECT_EQ(t.SecondaryConverter() != nullptr, c.secondary) << c.name;
    EXPECT_EQ(t.DecodeAttributeValue("title", c.bytes.c_str()), String(c.text)) << c.name;
  }
  // A ticket whose encoding was never set still has a converter.
  CServerTicket fresh;
  EXPECT_EQ(fresh.EncodingNumber(), 49);
  EXPECT_EQ(fresh.DecodeAttributeValue("title", "\x8E"), String(L"\u00E9"));
}

// These tests need no server: a reader callback supplies the UTF-8 level that decides how each
// attribute is converted.
class JobAttributes : public ::testing::Test {
 protected:
  // A Mac Roman ticket of the given UTF-8 level; counts the reads.
  std::unique_ptr<CServerTicket> Ticket(const char* version) {
    auto t = std::make_unique<CServerTicket>();
    t->SetServerName("srv");
    t->SetFontEncoding("MacRoman");
    // The callback keeps the fixture and the version pointer, not a copy of the text, so the
    // version must outlive the ticket; the tests pass string literals. A null version plays a
    // server without the value.
    t->SetUserValueReader([this, version](const String& server, const String& key, String& v) {
      // Counted ahead of the checks, so a failed read counts too.
      ++reads;
      if (!version || server != "srv" || key != "UTF8_VERSION") return false;
      v = version;
      return true;
    });
    return t;
  }
  // Names and values run in parallel and the length is taken from names, so values must have at
  // least as many entries.
  StringPairList Decode(CServerTicket& t, std::vector<const char*> names,
                        std::vector<const char*> values) {
    StringPairList out;
    t.DecodeJobAttributes(out, names.data(), values.data(), static_cast<int>(names.size()));
    return out;
  }
  int reads = 0;
};

TEST_F(JobAttributes, TheUtf8LevelDecidesWhichValuesAreUtf8) {
  const char* e_utf8 = "\xC3\xA9";  // é in UTF-8; Mac Roman reads two other characters
  for (auto* version : {"2", "3"}) {
    auto t = Ticket(version);
    String notes = Decode(*t, {"Notes1"}, {e_utf8})[0].value;
    // At level 2 the bytes C3 A9 are read as two Mac Roman characters and the comparison is false;
    // at level 3 they become the single é.
    EXPECT_EQ(notes == String(L"\u00E9"), std::string(version) == "3") << version;
  }
  // Mixed-media texts: code page 1252 below level 5, UTF-8 from 5; too short a
  // name is not one.
  const char* mm15 = "MM_A1Page_Text";  // 14 characters
  auto v4 = Ticket("4");
  // The byte E9 is é in code page 1252 but È in Mac Roman, so this also shows that the ticket's
  // own encoding is not used here.
  EXPECT_EQ(v4->DecodeAttributeValue(mm15, "\xE9"), String(L"\u00E9"));
  auto v5 = Ticket("5");
  EXPECT_EQ(v5->DecodeAttributeValue(mm15, e_utf8), String(L"\u00E9"));
  EXPECT_TRUE(v5->IsUtf8Attribute(mm15));
  EXPECT_FALSE(v5->IsUtf8Attribute("MM_Text"));
  EXPECT_FALSE(v5->IsUtf8Attribute(nullptr));
  // The level needed depends on the key: ZQDSFileName is still refused at 6 and accepted at 7,
  // while ZQControlBar is accepted at 6.
  EXPECT_TRUE(Ticket("7")->IsUtf8Attribute("ZQDSFileName"));
  EXPECT_FALSE(Ticket("6")->IsUtf8Attribute("ZQDSFileName"));
  EXPECT_TRUE(Ticket("6")->IsUtf8Attribute("ZQControlBar"));
}

TEST_F(JobAttributes, TheVersionIsReadOnceAndMissingCountsAsZero) {
  auto t = Ticket("3");
  EXPECT_TRUE(t->IsUtf8VersionAtLeast(3));
  EXPECT_TRUE(t->IsUtf8Server());
  t->IsUtf8Attribute("Notes1");
  // Three questions about the level, one read: the first answer is kept by the ticket.
  EXPECT_EQ(reads, 1);
  auto none = Ticket(nullptr);
  EXPECT_FALSE(none->IsUtf8Server());
  EXPECT_EQ(none->ReadUtf8Version(), 0);
  // Negative numbers and text that is no number both end as level 0.
  auto negative = Ticket("-4");
  EXPECT_EQ(negative->ReadUtf8Version(), 0);
  auto text = Ticket("x");
  EXPECT_EQ(text->ReadUtf8Version(), 0);
}

TEST_F(JobAttributes, Utf8TwinsFoldIntoTheirPartners) {
  auto v2 = Ticket("2");
  // Four entries become two: the utf8title value replaces "Mac" under title, utf8orphan stays
  // under its own name for want of a partner, and the null name is skipped.
  StringPairList out = Decode(*v2, {"title", "utf8title", "utf8orphan", nullptr},
                              {"Mac", "\xC3\xA9t\xC3\xA9", "x", "skipped"});
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0], StringPair("title", String(L"\u00E9t\u00E9")));
  EXPECT_EQ(out[1].key, "utf8orphan");
  auto v1 = Ticket("1");
  // Below level 2 nothing is folded, so both entries remain.
  EXPECT_EQ(Decode(*v1, {"title", "utf8title"}, {"Mac", "x"}).size(), 2u);
}

TEST_F(JobAttributes, ProfileValuesKeepTheirPrefix) {
  auto t = Ticket("2");
  StringPairList out = Decode(*t, {"ZQOutProfile", "ZQSimulation"}, {"ICC:///Caf\x8E", "Caf\x8E"});
  EXPECT_EQ(out[0].value, String(L"ICC:///Caf\u00E9"));
  EXPECT_EQ(out[1].value, String(L"Caf\u00E9"));
}

TEST_F(JobAttributes, EncodingAddsTwinsAndChoosesEachValuesEncoding) {
  auto t = Ticket("2");
  StringPairList in = {{"username", String(L"J\u00F6rg")}, {"Notes1", String(L"\u00E9")},
                       {"ZQSPD_SizeName1", String(L"\u00E9")}};
  std::vector<std::string> names, values;
  t->EncodeJobAttributes(in, names, values);
  // Three attributes give four: the twin of username is appended at the end, so indexes 0 to 2
  // still match the input. Notes1 and the size name get no twin.
  ASSERT_EQ(names.size(), 4u);
  EXPECT_EQ(names[3], "utf8username");
  EXPECT_EQ(values[0], "J\x9Arg");         // Mac Roman
  EXPECT_EQ(values[3], "J\xC3\xB6rg");     // UTF-8 twin
  EXPECT_EQ(values[1], "\x8E");            // level 2: Notes1 in the server's encoding
  EXPECT_EQ(values[2], "\xC3\xA9");        // size names always UTF-8
  // A character the encoding lacks does not empty the value.
  std::vector<std::string> n2, v2;
  // U+4E00 does not exist in Mac Roman and becomes a question mark, with its neighbours kept.
  t->EncodeJobAttributes({{"title", String(L"a\u4E00b")}}, n2, v2);
  EXPECT_EQ(v2[0], "a?b");
}

}  // namespace
