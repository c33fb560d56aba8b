// The context, loading the client libraries, connections, discovery and the
// connection's sessions.
#include <arpa/inet.h>

#include "tests/hestor/HestorTestEnv.h"

using namespace hestortest;

namespace {

std::string CallLog() {
  std::string text(corvane_ctl_call_log(nullptr, 0) + 1, '\0');
  corvane_ctl_call_log(&text[0], text.size());
  text.resize(text.size() - 1);
  return text;
}

TEST(HestorContext, EveryExportFailsWithoutAContext) {
  Hestor h(HESTOR_LIBRARY);
  ASSERT_TRUE(h.Loaded()) << dlerror();
  EXPECT_EQ(h.ZQServerInitialize(nullptr), ZQ_SERVER_FAILED);
  ZQServerContext* none = nullptr;
  ZQServerContext** noAddress = nullptr;
  unsigned char record[CORVANE_CONNECTION_SIZE] = {};
  DriverList list;
  uint32_t length = 7;
  char* buffer = nullptr;
  uint32_t notify[2] = {};
  for (ZQServerContext** c : {&none, noAddress}) {
    EXPECT_EQ(h.ZQServerTerminate(c), ZQ_SERVER_FAILED);
    EXPECT_EQ(h.ZQServerConnect(c, kDemo, record), ZQ_SERVER_FAILED);
    EXPECT_EQ(h.ZQServerDisconnect(c, record), ZQ_SERVER_FAILED);
    EXPECT_EQ(h.ZQServerDiscover(c, &length, &buffer, u"", u"", 1), ZQ_SERVER_FAILED);
    EXPECT_EQ(h.ZQServerFreeDiscover(c, &buffer), ZQ_SERVER_FAILED);
    EXPECT_EQ(h.ZQServerGetFeaturesList(c, record, list.List(), nullptr), ZQ_SERVER_FAILED);
    EXPECT_EQ(h.ZQServerFreeFeaturesList(c, record, list.List()), ZQ_SERVER_FAILED);
    EXPECT_EQ(h.ZQServerGetInstallablesList(c, record, list.List(), nullptr), ZQ_SERVER_FAILED);
    EXPECT_EQ(h.ZQServerFreeInstallablesList(c, nullptr, list.List()), ZQ_SERVER_FAILED);
    EXPECT_EQ(h.ZQServerGetMultipleDefaults(c, record, list.List(), nullptr), ZQ_SERVER_FAILED);
    EXPECT_EQ(h.ZQServerFreeMultipleDefaults(c, nullptr, list.List()), ZQ_SERVER_FAILED);
    EXPECT_EQ(h.ZQServerGetPPD(c, record, u"/tmp/x.ppd"), ZQ_SERVER_FAILED);
    EXPECT_EQ(h.ZQServerGetVPAttributes(c, record, u"Proof Queue", list.List(), list.List()),
              ZQ_SERVER_FAILED);
    EXPECT_EQ(h.ZQServerFreeVPAttributes(c, nullptr, list.List(), list.List()),
              ZQ_SERVER_FAILED);
    EXPECT_EQ(h.ZQServerGetEMailNotifyInfo(c, record, notify, nullptr), ZQ_SERVER_FAILED);
  }
  EXPECT_EQ(length, 7u) << "nothing is touched without a context";
  EXPECT_TRUE(list.Empty());
}

TEST(HestorContext, LoadsTheClientLibrariesFromTheFolderNamedAfterItself) {
  corvane_ctl_reset();
  struct Case {
    const char* what;
    std::vector<std::string> clients;
    ZQServerStatus initialized;
    bool connects;
    const char* file = "libhestor.so";
  };
  std::vector<std::string> withoutPcat(kAllClients.begin(), kAllClients.end() - 1);
  std::vector<std::string> withoutMain(kAllClients.begin() + 1, kAllClients.end());
  std::vector<std::string> withoutZqnm = kAllClients;
  withoutZqnm.erase(withoutZqnm.begin() + 1);
  const Case cases[] = {
      {"every library", kAllClients, ZQ_SERVER_OK, true},
      {"no folder", {}, ZQ_SERVER_FAILED, false},
      {"no pcat library", withoutPcat, ZQ_SERVER_OK, true},
      {"no main library", withoutMain, ZQ_SERVER_FAILED, false},
      {"no zqnm library", withoutZqnm, ZQ_SERVER_OK, false},
      // As installed: the file bears the SONAME, the folder its name without ".so.1".
      {"versioned file", kAllClients, ZQ_SERVER_OK, true, "libhestor.so.1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Layout layout(c.clients, c.file);
    Hestor h(layout.Library());
    ASSERT_TRUE(h.Loaded()) << dlerror();
    int loads = corvane_ctl_call_count("corvane_load");
    ZQServerContext* context = nullptr;
    EXPECT_EQ(h.ZQServerInitialize(&context), c.initialized);
    ASSERT_NE(context, nullptr) << "the caller owns the context whatever the result";
    EXPECT_EQ(corvane_ctl_call_count("corvane_load") - loads, c.initialized == ZQ_SERVER_OK);
    alignas(8) unsigned char record[CORVANE_CONNECTION_SIZE] = {};
    EXPECT_EQ(h.ZQServerConnect(&context, kDemo, record), c.connects ? ZQ_SERVER_OK
                                                                      : ZQ_SERVER_FAILED);
    EXPECT_EQ(h.ZQServerDisconnect(&context, record), ZQ_SERVER_OK);
    int unloads = corvane_ctl_call_count("corvane_unload");
    ZQServerContext* kept = context;
    EXPECT_EQ(h.ZQServerTerminate(&context), ZQ_SERVER_OK);
    EXPECT_EQ(context, nullptr);
    // A kept copy of the ended context is refused, not freed again.
    EXPECT_EQ(h.ZQServerTerminate(&kept), ZQ_SERVER_FAILED);
    EXPECT_EQ(h.ZQServerConnect(&kept, kDemo, record), ZQ_SERVER_FAILED);
    EXPECT_EQ(corvane_ctl_call_count("corvane_unload") - unloads, c.initialized == ZQ_SERVER_OK);
    EXPECT_EQ(h.ZQServerTerminate(&context), ZQ_SERVER_FAILED);
  }
  EXPECT_EQ(corvane_ctl_open_connections(), 0);
}

using HestorConnection = HestorTest;

TEST_F(HestorConnection, ConnectsWithATicketAndDisconnects) {
  ASSERT_EQ(Connect(), ZQ_SERVER_OK);
  EXPECT_EQ(SelfWord(), static_cast<uint32_t>(reinterpret_cast<uintptr_t>(m_connection)));
  EXPECT_STREQ(Record().serverName, "192.168.10.20");
  std::string log = CallLog();
  EXPECT_NE(log.find("ZQNM_connect address=192.168.10.20 -> pending"), std::string::npos) << log;
  EXPECT_EQ(corvane_ctl_call_count("NB_block"), 1);
  EXPECT_EQ(corvane_ctl_call_count("NB_destroy"), 1);
  EXPECT_EQ(corvane_ctl_open_connections(), 1);

  EXPECT_EQ(api.ZQServerDisconnect(&m_context, m_connection), ZQ_SERVER_OK);
  EXPECT_EQ(corvane_ctl_open_connections(), 0);
  EXPECT_EQ(SelfWord(), 0u);
  EXPECT_EQ(corvane_ctl_call_count("NB_destroy"), 2) << "the disconnect's ticket is waited on";
}

TEST_F(HestorConnection, RefusedConnectionsFail) {
  ScratchServer apps("10.0.2.1", R"("applications": {"Quillset": "QV"})");
  EXPECT_EQ(Connect(u"10.9.9.9"), ZQ_SERVER_FAILED) << "unreachable";
  EXPECT_EQ(Connect(apps.Address()), ZQ_SERVER_FAILED) << "refused through the ticket";
  EXPECT_EQ(api.ZQServerConnect(&m_context, nullptr, m_connection), ZQ_SERVER_FAILED);
  EXPECT_EQ(api.ZQServerConnect(&m_context, kDemo, nullptr), ZQ_SERVER_FAILED);
  corvane_ctl_fail_call("ZQNM_connect", CORVANE_E_ARGUMENT, 1, 0);
  EXPECT_EQ(Connect(), ZQ_SERVER_FAILED) << "refused at once";
  EXPECT_EQ(corvane_ctl_open_connections(), 0);
}

// A status the ticket never reported is no success.
TEST_F(HestorConnection, AStatusNeverWrittenIsAFailure) {
  corvane_ctl_fail_call("NB_checkTicket", CORVANE_E_FAILED, 1, 0);
  EXPECT_EQ(Connect(), ZQ_SERVER_FAILED);
  EXPECT_EQ(corvane_ctl_call_count("NB_destroy"), 1) << "the ticket is released all the same";
  // The login itself went through; the record is the client library's.
  ASSERT_EQ(api.ZQServerDisconnect(&m_context, m_connection), ZQ_SERVER_OK);
  EXPECT_EQ(Connect(), ZQ_SERVER_OK) << "the next connect reports its own status";
}

TEST_F(HestorConnection, DisconnectingARecordThatIsNotConnectedCallsNothing) {
  EXPECT_EQ(api.ZQServerDisconnect(&m_context, nullptr), ZQ_SERVER_OK);
  EXPECT_EQ(api.ZQServerDisconnect(&m_context, m_connection), ZQ_SERVER_OK);
  uint32_t elsewhere = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(m_connection)) + 8;
  std::memcpy(m_connection + CORVANE_CONNECTION_SELF_OFFSET, &elsewhere, sizeof elsewhere);
  EXPECT_EQ(api.ZQServerDisconnect(&m_context, m_connection), ZQ_SERVER_OK);
  EXPECT_EQ(corvane_ctl_call_count("INIT_disconnectFromServer"), 0);
  std::memset(m_connection, 0, sizeof m_connection);
}

// The server name goes out in the thread's code page (Windows-1252 here), or
// in UTF-8 when it carries U+FEFF.
TEST_F(HestorConnection, ServerNamesAreNarrowedByCodePageOrUtf8) {
  const std::string demo = std::string(HESTOR_FIXTURES_DIR) + "/servers/demo";
  corvane_ctl_add_server("Dr\xFCK", demo.c_str());
  corvane_ctl_add_server("\xEF\xBB\xBF" "Dr\xC3\xBCK", demo.c_str());
  ASSERT_EQ(Connect(u"Dr\u00FCK"), ZQ_SERVER_OK);
  EXPECT_STREQ(Record().serverName, "Dr\xFCK");
  EXPECT_EQ(api.ZQServerDisconnect(&m_context, m_connection), ZQ_SERVER_OK);
  ASSERT_EQ(Connect(u"\uFEFFDr\u00FCK"), ZQ_SERVER_OK);
  EXPECT_STREQ(Record().serverName, "\xEF\xBB\xBF" "Dr\xC3\xBCK");
}

// --- Discovery ---------------------------------------------------------------

class HestorDiscovery : public HestorTest {
 protected:
  ZQServerStatus Discover(const char16_t* first, const char16_t* second) {
    return api.ZQServerDiscover(&m_context, &m_length, &m_buffer, first, second, 7);
  }
  void TearDown() override {
    if (m_buffer) {
      EXPECT_EQ(api.ZQServerFreeDiscover(&m_context, &m_buffer), ZQ_SERVER_OK);
    }
    HestorTest::TearDown();
  }
  std::string Buffer() const { return std::string(m_buffer, m_length); }
  uint32_t m_length = 99;
  char* m_buffer = reinterpret_cast<char*>(1);
};

TEST_F(HestorDiscovery, ListsEachServersNameThenAddressAndAFinalNul) {
  ASSERT_EQ(Discover(u"192.168.10.0", u"192.168.10.255"), ZQ_SERVER_OK);
  EXPECT_EQ(Buffer(), std::string("Demo Production Server\0" "192.168.10.20\0\0", 38));
  EXPECT_NE(CallLog().find("DISCOV_getTolvaList number=7 range=192.168.10.0-192.168.10.255"),
            std::string::npos);
  EXPECT_EQ(api.ZQServerFreeDiscover(&m_context, &m_buffer), ZQ_SERVER_OK);
  EXPECT_EQ(m_buffer, nullptr);
  EXPECT_EQ(api.ZQServerFreeDiscover(&m_context, &m_buffer), ZQ_SERVER_FAILED);
  EXPECT_EQ(api.ZQServerFreeDiscover(&m_context, nullptr), ZQ_SERVER_FAILED);
}

TEST_F(HestorDiscovery, NoServerFoundGivesOneNulByte) {
  ASSERT_EQ(Discover(u"10.200.0.1", u"10.200.0.9"), ZQ_SERVER_OK);
  EXPECT_EQ(m_length, 1u);
  EXPECT_EQ(Buffer(), std::string(1, '\0'));
}

TEST_F(HestorDiscovery, OneFilterTextAloneIsNoFilter) {
  ASSERT_EQ(Discover(u"10.200.0.1", u""), ZQ_SERVER_OK);
  EXPECT_NE(CallLog().find("DISCOV_getTolvaList number=7 range=- -> 0"), std::string::npos)
      << CallLog();
  EXPECT_NE(Buffer().find("192.168.10.20"), std::string::npos) << "every server answers";
  EXPECT_EQ(Buffer().find("127.0.0.1"), std::string::npos);
}

TEST_F(HestorDiscovery, AFailedDiscoveryLeavesTheOutputsEmpty) {
  corvane_ctl_fail_call("DISCOV_getTolvaList", CORVANE_E_FAILED, 1, 0);
  EXPECT_EQ(Discover(nullptr, nullptr), ZQ_SERVER_FAILED);
  EXPECT_EQ(m_buffer, nullptr);
  EXPECT_EQ(m_length, 0u);
}

TEST_F(HestorDiscovery, ManyServersGrowTheBufferToTheExactConcatenation) {
  std::vector<std::unique_ptr<ScratchServer>> servers;
  std::string expected;
  for (int i = 1; i <= 200; ++i) {
    std::string address = "10.7." + std::to_string(i / 100) + "." + std::to_string(i % 100 + 1);
    std::string name = "Print server number " + std::to_string(i) + std::string(60, '.');
    servers.push_back(std::make_unique<ScratchServer>(address, "", kPlainDevice, name));
    expected += name + '\0' + address + '\0';
  }
  // Discovery lists them in address order; the addresses above are ascending.
  expected += '\0';
  ASSERT_EQ(Discover(u"10.7.0.0", u"10.7.255.255"), ZQ_SERVER_OK);
  EXPECT_EQ(m_length, expected.size());
  EXPECT_EQ(Buffer(), expected);
  EXPECT_EQ(Buffer().substr(Buffer().size() - 2), std::string(2, '\0'));
}

// --- Sessions ---------------------------------------------------------------------

TEST_F(HestorConnection, AFailedAttributeSessionStaysFailedUntilDisconnect) {
  ASSERT_EQ(Connect(), ZQ_SERVER_OK);
  uint32_t notify[2] = {};
  corvane_ctl_fail_call("ATTR_openSession", CORVANE_E_NO_SESSION, 1, 0);
  EXPECT_EQ(api.ZQServerGetEMailNotifyInfo(&m_context, m_connection, notify, nullptr),
            ZQ_SERVER_FAILED);
  DriverList list;
  EXPECT_EQ(api.ZQServerGetMultipleDefaults(&m_context, m_connection, list.List(), nullptr),
            ZQ_SERVER_FAILED);
  EXPECT_EQ(corvane_ctl_call_count("ATTR_openSession"), 1) << "not opened again";
  EXPECT_EQ(notify[1], 0u);

  ASSERT_EQ(api.ZQServerDisconnect(&m_context, m_connection), ZQ_SERVER_OK);
  ASSERT_EQ(Connect(), ZQ_SERVER_OK);
  EXPECT_EQ(api.ZQServerGetEMailNotifyInfo(&m_context, m_connection, notify, nullptr),
            ZQ_SERVER_OK);
  EXPECT_EQ(corvane_ctl_call_count("ATTR_openSession"), 2);
  EXPECT_EQ(notify[1], 1u);
}

TEST_F(HestorConnection, DisconnectClosesTheSessionsOfThatConnectionOnly) {
  ASSERT_EQ(Connect(), ZQ_SERVER_OK);
  alignas(8) unsigned char second[CORVANE_CONNECTION_SIZE] = {};
  ASSERT_EQ(api.ZQServerConnect(&m_context, kDemo, second), ZQ_SERVER_OK);
  uint32_t notify[2] = {};
  DriverList all, marked;
  EXPECT_EQ(api.ZQServerGetEMailNotifyInfo(&m_context, m_connection, notify, nullptr),
            ZQ_SERVER_OK);
  EXPECT_EQ(api.ZQServerGetVPAttributes(&m_context, m_connection, u"Proof Queue", all.List(),
                                        marked.List()),
            ZQ_SERVER_OK);
  EXPECT_EQ(api.ZQServerGetEMailNotifyInfo(&m_context, second, notify, nullptr), ZQ_SERVER_OK);
  EXPECT_EQ(corvane_ctl_open_sessions(), 3);
  EXPECT_EQ(corvane_ctl_call_count("ATTR_openSession"), 2) << "one attribute session each";

  EXPECT_EQ(api.ZQServerDisconnect(&m_context, m_connection), ZQ_SERVER_OK);
  EXPECT_EQ(corvane_ctl_open_sessions(), 1);
  EXPECT_EQ(corvane_ctl_call_count("LP_closeSession"), 1);
  EXPECT_EQ(api.ZQServerDisconnect(&m_context, second), ZQ_SERVER_OK);
  EXPECT_EQ(corvane_ctl_open_sessions(), 0);
  EXPECT_EQ(api.ZQServerFreeVPAttributes(&m_context, nullptr, all.List(), marked.List()),
            ZQ_SERVER_OK);
}

}  // namespace
