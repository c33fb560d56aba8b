// Ticketed logins, closes and value reads, blocking on tickets, attribute-key
// types, defaults past the keys asked, logical printers, discovery and
// printer descriptions.
#include <cstring>
#include <thread>

#include "tests/platform/corvane/CorvaneTestEnv.h"
#include "corvane/zqnm.h"

using namespace corvanetest;

namespace {

// Every test here must destroy its tickets and close its connections before it ends, because the
// teardown counts both.
class CallForms : public StandInTest {
 protected:
  void TearDown() override {
    EXPECT_EQ(corvane_ctl_held_tickets(), 0);
    EXPECT_EQ(corvane_ctl_open_connections(), 0);
    StandInTest::TearDown();
  }
  // Blocks on a ticket and destroys it; returns its result.
  static int Wait(CorvaneTicket& t) {
    // The order matters: wait for the end, fetch the result, then destroy. NB_checkTicket's own
    // return value only says that the check worked; the outcome of the ticketed call arrives in r.
    // The -999 start shows up in the caller's comparison if nothing was written. After NB_destroy
    // the call number is 0, and the tests use the same ticket again for their next call.
    EXPECT_EQ(NB_block(&t), 0);
    float pct = 0;
    int32_t r = -999;
    EXPECT_EQ(NB_checkTicket(&t, &pct, 0, &r), 0);
    EXPECT_EQ(NB_destroy(&t), 0);
    EXPECT_EQ(t.call, 0u);
    return r;
  }
  static uint32_t SelfWord(const CorvaneConnection& c) {
    uint32_t word;
    // Reads the four bytes at offset 48 of the record, where a login leaves a mark and a
    // disconnect leaves 0. Copying the bytes avoids reading the struct through a pointer of
    // another type.
    std::memcpy(&word, reinterpret_cast<const unsigned char*>(&c) + 48, sizeof word);
    return word;
  }
};

TEST_F(CallForms, TicketedLoginFillsTheRecordAtTheEndAndMarksItAsItsOwn) {
  corvane_ctl_set_ticket_polls(3);
  CorvaneConnection record{};
  CorvaneTicket t{};
  // A return of 0 means only that the login has started. The record is filled later through the
  // pointer, so it must stay in place until the ticket ends.
  ASSERT_EQ(ZQNM_connect(kDemo, 5, 2, &record, &t), 0);
  EXPECT_EQ(record.serverName, nullptr) << "written before the ticket ended";
  EXPECT_EQ(Wait(t), 0);
  EXPECT_STREQ(record.serverName, kDemo);
  // The mark is the record's own address cut to its low 32 bits, so a copy of the record elsewhere
  // would normally not match its own address.
  EXPECT_EQ(SelfWord(record), static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&record)));

  ASSERT_EQ(INIT_disconnectFromServer(&record, &t), 0);
  EXPECT_EQ(corvane_ctl_open_connections(), 1) << "disconnects when the ticket ends";
  EXPECT_EQ(Wait(t), 0);
  EXPECT_EQ(SelfWord(record), 0u);
  EXPECT_EQ(INIT_disconnectFromServer(&record, nullptr), CORVANE_E_INVALID_HANDLE);

  // A refused login comes through the ticket.
  ScratchServer s("10.0.1.5", R"({"name": "Apps", "applications": {"Quillset": "QV"}, "devices": []})");
  // The start succeeds even for a login that will be refused, so the error has to be taken from
  // Wait, not from this return value.
  ASSERT_EQ(ZQNM_connect(s.Address(), 5, 2, &record, &t), 0);
  EXPECT_EQ(Wait(t), CORVANE_E_CLIENT_KEY);
  ASSERT_EQ(ZQNM_connect("10.9.9.9", 5, 2, &record, &t), 0);
  EXPECT_EQ(Wait(t), CORVANE_E_UNREACHABLE);
  // A null record is refused at once and no ticket is started: call stays 0 and there is nothing
  // to wait for or destroy.
  EXPECT_EQ(ZQNM_connect(kDemo, 5, 2, nullptr, &t), CORVANE_E_ARGUMENT);
  EXPECT_EQ(t.call, 0u);
}

TEST_F(CallForms, BlockingOnATicketWaitsForTheManualClock) {
  CorvaneConnection* h = Connect();
  corvane_ctl_use_manual_clock(1);
  // At 100 a step, the clock thread needs five steps to cover this duration.
  corvane_ctl_set_ticket_duration(500);
  CorvaneTicket t{};
  int32_t count = 0;
  ASSERT_EQ(DEV_getNumDevices(h, &count, &t, 0), 0);
  std::thread clock([] {
    // Moves the clock until the blocked call has seen it pass the duration.
    while (corvane_ctl_call_count("NB_block") == 0) {
      corvane_ctl_advance_clock(100);
      std::this_thread::yield();
    }
  });
  // Blocks this thread while the other one moves the clock; on a single thread nothing would
  // advance it and the wait would not end.
  EXPECT_EQ(NB_block(&t), 0);
  clock.join();
  EXPECT_EQ(count, 3);
  EXPECT_EQ(NB_destroy(&t), 0);
  // A zeroed ticket and a subscription do not block; an unknown one fails.
  EXPECT_EQ(NB_block(&t), 0);
  // Filled in by hand rather than by a call, so it names no running ticket.
  CorvaneTicket stale{1, 987654321};
  EXPECT_EQ(NB_block(&stale), CORVANE_E_FAILED);
  EXPECT_EQ(INIT_disconnectFromServer(h, nullptr), 0);
}

TEST_F(CallForms, AttributeReadsAndClosesThroughATicket) {
  CorvaneConnection* h = Connect();
  CorvaneSession attr{};
  CorvaneTicket t{};
  ASSERT_EQ(ATTR_openSession(h, &attr, &t, 0), 0);
  EXPECT_EQ(Wait(t), 0);
  ASSERT_NE(attr.handle, 0u);

  char** values = nullptr;
  int32_t* flags = nullptr;
  int32_t n = 0;
  // The three outputs are written when the ticket ends, so these variables must outlive it and
  // mean nothing before Wait.
  ASSERT_EQ(ATTR_getAttributeValues(&attr, 0, "Finisher", &values, &flags, &n, &t), 0);
  EXPECT_EQ(values, nullptr);
  EXPECT_EQ(Wait(t), 0);
  ASSERT_EQ(n, 2);
  EXPECT_STREQ(values[1], "BookletFinisher");
  EXPECT_EQ(flags[1], 1);
  // The strings go back as a list with their count, the flags as one plain block.
  freeStringList(values, n);
  corvane_free(flags);
  ASSERT_EQ(ATTR_getAttributeValues(&attr, 0, "NoSuchKey", &values, &flags, &n, &t), 0);
  EXPECT_EQ(Wait(t), CORVANE_E_NOT_FOUND);

  // Key names with their type texts and flag words.
  ScratchServer s("10.0.1.6", R"({"name": "Typed", "devices": [{"name": "D",
      "keys": {"A": {"type": "PickOne", "flags": 4}, "B": {}},
      "groups": {"g": ["A", "B"]}}]})");
  CorvaneConnection* typed = Connect(s.Address());
  CorvaneSession ts{};
  ASSERT_EQ(ATTR_openSession(typed, &ts, nullptr, 0), 0);
  char** keys = nullptr;
  char** types = nullptr;
  int32_t* keyFlags = nullptr;
  // Keys, types and flags are parallel arrays of n entries. B states neither type nor flags, so it
  // gets a null type and a flag word of 0 but keeps its index.
  ASSERT_EQ(ATTR_getAttributeKeys(&ts, 0, "g", &keys, &types, &keyFlags, &n, &t), 0);
  EXPECT_EQ(Wait(t), 0);
  ASSERT_EQ(n, 2);
  EXPECT_STREQ(keys[0], "A");
  EXPECT_STREQ(types[0], "PickOne");
  EXPECT_EQ(types[1], nullptr);
  EXPECT_EQ(keyFlags[0], 4);
  EXPECT_EQ(keyFlags[1], 0);
  freeStringList(keys, n);
  freeStringList(types, n);
  corvane_free(keyFlags);
  EXPECT_EQ(ATTR_closeSession(&ts, nullptr), 0);
  EXPECT_EQ(INIT_disconnectFromServer(typed, nullptr), 0);

  ASSERT_EQ(ATTR_closeSession(&attr, &t), 0);
  EXPECT_NE(attr.handle, 0u) << "closes when the ticket ends";
  EXPECT_EQ(Wait(t), 0);
  EXPECT_EQ(attr.handle, 0u);
  // The handle is already 0, so the call fails directly and leaves no ticket to wait for.
  EXPECT_EQ(ATTR_closeSession(&attr, &t), CORVANE_E_NO_SESSION);
  EXPECT_EQ(INIT_disconnectFromServer(h, nullptr), 0);
}

TEST_F(CallForms, MultipleDefaultsAnswerKeyByKeyAndMayReportMore) {
  ScratchServer s("10.0.1.7", R"({"name": "Chatty", "extraMultipleDefaults": ["x", "y"],
      "devices": [{"name": "D", "defaults": {"A": "1", "C": "3"}}]})");
  CorvaneConnection* h = Connect(s.Address());
  CorvaneSession attr{};
  ASSERT_EQ(ATTR_openSession(h, &attr, nullptr, 0), 0);
  const char* asked[] = {"A", "B", "C"};
  char** values = nullptr;
  int32_t n = 0;
  ASSERT_EQ(ATTR_getMultipleDefaults(&attr, 0, const_cast<char**>(asked), &values, 3, &n, nullptr),
            0);
  // Three answers, one for each key asked, plus the two extra ones make five. Loops and the free
  // below must go by n, not by the three keys asked; B has no default and holds its place with a
  // null.
  ASSERT_EQ(n, 5);
  EXPECT_STREQ(values[0], "1");
  EXPECT_EQ(values[1], nullptr);
  EXPECT_STREQ(values[2], "3");
  EXPECT_STREQ(values[4], "y");
  freeStringList(values, n);
  EXPECT_EQ(ATTR_closeSession(&attr, nullptr), 0);
  EXPECT_EQ(INIT_disconnectFromServer(h, nullptr), 0);
}

TEST_F(CallForms, LogicalPrinterAttributesWithTheirMarks) {
  CorvaneConnection* h = Connect();
  CorvaneSession lp{};
  ASSERT_EQ(LP_openSession(h, &lp, nullptr, 0), 0);
  CorvaneKeyList* a = nullptr;
  ASSERT_EQ(LP_getAttributes(&lp, "Proof Queue", &a, 0), 0);
  ASSERT_EQ(a->count, 6);
  EXPECT_STREQ(a->names[1], "LP Hidden");
  EXPECT_STREQ(a->values[1], "yes");
  EXPECT_STREQ(a->names[2], "num copies");
  EXPECT_STREQ(a->values[2], "2");
  EXPECT_EQ(a->flags[2], 1);
  EXPECT_EQ(a->flags[4], 0);
  EXPECT_EQ(a->children, nullptr);
  corvane_free(a);  // either free function takes the record back
  ASSERT_EQ(LP_getAttributes(&lp, "Hold Queue", &a, 0), 0);
  freeCorvaneAttributes(a);
  EXPECT_EQ(LP_getAttributes(&lp, "No Queue", &a, 0), CORVANE_E_NOT_FOUND);
  // An attribute session is not a logical-printer session.
  CorvaneSession attr{};
  ASSERT_EQ(ATTR_openSession(h, &attr, nullptr, 0), 0);
  // Both kinds of session share the CorvaneSession type, so the compiler cannot catch a mix-up;
  // the call itself has to refuse it.
  EXPECT_EQ(LP_getAttributes(&attr, "Proof Queue", &a, 0), CORVANE_E_NO_SESSION);
  EXPECT_EQ(ATTR_closeSession(&attr, nullptr), 0);
  EXPECT_EQ(LP_closeSession(&lp, nullptr), 0);

  // Entries without a name or a value, in the list form.
  ScratchServer s("10.0.1.8", R"({"name": "Odd", "devices": [], "logicalPrinters": {"Q":
      [{"key": null, "value": "v"}, {"key": "k", "value": null, "marked": true}]}})");
  CorvaneConnection* odd = Connect(s.Address());
  ASSERT_EQ(LP_openSession(odd, &lp, nullptr, 0), 0);
  ASSERT_EQ(LP_getAttributes(&lp, "Q", &a, 0), 0);
  // An entry lacking its name or value still takes a slot, which keeps names, values and flags
  // aligned. Readers must test each pointer for null.
  ASSERT_EQ(a->count, 2);
  EXPECT_EQ(a->names[0], nullptr);
  EXPECT_STREQ(a->values[0], "v");
  EXPECT_EQ(a->values[1], nullptr);
  EXPECT_EQ(a->flags[1], 1);
  freeCorvaneAttributes(a);
  EXPECT_EQ(LP_closeSession(&lp, nullptr), 0);
  EXPECT_EQ(INIT_disconnectFromServer(odd, nullptr), 0);
  EXPECT_EQ(INIT_disconnectFromServer(h, nullptr), 0);
}

TEST_F(CallForms, DiscoveryByRangeOrBroadcast) {
  ScratchServer a("10.0.2.9", R"({"name": "Nine", "devices": []})");
  ScratchServer b("10.0.2.10", R"({"name": "Ten", "devices": []})");
  ScratchServer hidden("10.0.2.11", R"({"name": "Hidden", "discoverable": false, "devices": []})");
  CorvaneDiscoveredServer** list = nullptr;
  int32_t n = 0;
  // The range covers all three scratch servers, but the one marked as not discoverable is left
  // out.
  ASSERT_EQ(DISCOV_getTolvaList(7, 0, "10.0.2.1", "10.0.2.255", 0, 0, 0, &list, &n, 0), 0);
  ASSERT_EQ(n, 2);  // in address order
  EXPECT_STREQ(list[0]->address, "10.0.2.9");
  EXPECT_STREQ(list[0]->name, "Nine");
  EXPECT_STREQ(list[1]->address, "10.0.2.10");
  EXPECT_EQ(DISCOV_freeDiscoveredTolvaExList(list, n, 0), 0);

  // Null for both ends asks by broadcast. Other servers may answer too, so the loop looks for
  // addresses instead of expecting a count or positions.
  ASSERT_EQ(DISCOV_getTolvaList(7, 0, nullptr, nullptr, 0, 0, 0, &list, &n, 0), 0);
  bool demo = false, loopback = false;
  for (int i = 0; i < n; ++i) {
    demo |= std::strcmp(list[i]->address, kDemo) == 0;
    loopback |= std::strcmp(list[i]->address, "127.0.0.1") == 0;
  }
  EXPECT_TRUE(demo);
  EXPECT_FALSE(loopback) << "a broadcast does not answer from this computer";
  EXPECT_EQ(DISCOV_freeDiscoveredTolvaExList(list, n, 0), 0);

  ASSERT_EQ(DISCOV_getTolvaList(7, 0, "10.0.3.1", "10.0.3.9", 0, 0, 0, &list, &n, 0), 0);
  // Finding nobody is a success with a count of 0, and the list is still handed back to the free
  // function.
  EXPECT_EQ(n, 0);
  EXPECT_EQ(DISCOV_freeDiscoveredTolvaExList(list, n, 0), 0);
  // A range needs both ends, and both must be addresses; one end alone does not fall back to a
  // broadcast.
  EXPECT_EQ(DISCOV_getTolvaList(7, 0, "10.0.2.1", nullptr, 0, 0, 0, &list, &n, 0),
            CORVANE_E_ARGUMENT);
  EXPECT_EQ(DISCOV_getTolvaList(7, 0, "a", "b", 0, 0, 0, &list, &n, 0), CORVANE_E_ARGUMENT);

  // The ticketed form, as a probe of one address.
  CorvaneTicket t{};
  // The same address at both ends probes one server, and this computer does answer that, unlike a
  // broadcast.
  ASSERT_EQ(DISCOV_getTolvaListEx(15, &list, &n, "127.0.0.1", "127.0.0.1", &t), 0);
  EXPECT_EQ(Wait(t), 0);
  ASSERT_EQ(n, 1);
  EXPECT_STREQ(list[0]->name, "Demo Production Server");
  EXPECT_EQ(DISCOV_freeTolvaList(list, n, 0), 0);
  EXPECT_NE(DISCOV_freeTolvaList(list, n, 0), 0);  // twice
  EXPECT_EQ(corvane_ctl_bad_frees(), 1);
  corvane_ctl_reset();  // the deliberate bad free
}

TEST_F(CallForms, PrinterDescriptionsAreWrittenToTheGivenPath) {
  CorvaneConnection* h = Connect();
  qvtest::TempDir dir;
  std::string path = dir.Utf8() + "/demo.ppd";
  CorvaneTicket t{};
  ASSERT_EQ(ZQNM_getPPDEx(h, 0, "ps", "en", path.c_str(), &t), 0);
  EXPECT_EQ(Wait(t), 0);
  std::string text = qvtest::ReadFile(wxString::FromUTF8(path));
  EXPECT_EQ(text.compare(0, 11, "*PPD-Adobe:"), 0);
  // The missing folder is not created. Without a ticket the result comes back directly, while the
  // temporary path string is still alive.
  ASSERT_EQ(ZQNM_getPPDEx(h, 0, "ps", "en", (dir.Utf8() + "/none/x.ppd").c_str(), nullptr),
            CORVANE_E_FAILED);
  ScratchServer s("10.0.1.9", R"({"name": "Bare", "devices": [{"name": "D"}]})");
  CorvaneConnection* bare = Connect(s.Address());
  // Device 0 exists but has no description, which gives the no-data code; index 1 is past the only
  // device and counts as a wrong argument.
  EXPECT_EQ(ZQNM_getPPDEx(bare, 0, "ps", "en", path.c_str(), nullptr), CORVANE_E_NO_DATA);
  EXPECT_EQ(ZQNM_getPPDEx(bare, 1, "ps", "en", path.c_str(), nullptr), CORVANE_E_ARGUMENT);
  EXPECT_EQ(INIT_disconnectFromServer(bare, nullptr), 0);
  EXPECT_EQ(INIT_disconnectFromServer(h, nullptr), 0);
}

}  // namespace
