// The server information lists as a driver component reads them: features
// with the server's name, version, disk space and memory; installable
// options; directory and web-services defaults; e-mail notification;
// virtual-printer attributes; the printer description.
#include "tests/hestor/HestorTestEnv.h"

using namespace hestortest;
using Pairs = DriverList::Pairs;

namespace {

// The wrappers hand back the raw status instead of asserting it, so a test can check a call that
// should answer ZQ_SERVER_OK with an empty list as easily as a full one. Calls with a null list or
// an unconnected record go to the api directly.
class HestorLists : public HestorTest {
 protected:
  ZQServerStatus Features(DriverList& list) {
    return api.ZQServerGetFeaturesList(&m_context, m_connection, list.List(), nullptr);
  }
  ZQServerStatus Installables(DriverList& list) {
    return api.ZQServerGetInstallablesList(&m_context, m_connection, list.List(), nullptr);
  }
  ZQServerStatus Defaults(DriverList& list) {
    return api.ZQServerGetMultipleDefaults(&m_context, m_connection, list.List(), nullptr);
  }
  ZQServerStatus Printer(const char16_t* name, DriverList& all, DriverList& marked) {
    return api.ZQServerGetVPAttributes(&m_context, m_connection, name, all.List(),
                                       marked.List());
  }
  // The ASSERTs leave only this helper on failure; the calling test runs on and then fails at its
  // next request. The e-mail test calls this with no Connect of its own before, so the disconnect
  // must also answer ZQ_SERVER_OK on a record that is not connected.
  void Reconnect(const std::u16string& server) {
    ASSERT_EQ(api.ZQServerDisconnect(&m_context, m_connection), ZQ_SERVER_OK);
    ASSERT_EQ(Connect(server), ZQ_SERVER_OK);
  }
  // The installables' free function, called with a null connection, is used here for feature and
  // default lists too, so the tests rely on it serving all three kinds. The list must end up empty
  // because tests fill the same DriverList again, and a get appends to what is left in it.
  void Free(DriverList& list) {
    EXPECT_EQ(api.ZQServerFreeInstallablesList(&m_context, nullptr, list.List()), ZQ_SERVER_OK);
    EXPECT_TRUE(list.Empty());
  }
};

// The order counts. The first six pairs are the server's own features and the last four are the
// records added after them; FeaturesStopWhereTheServerFails splits the list at index 6. A feature
// added to the demo server belongs before ZQDRVServerName and moves that index.
const Pairs kDemoFeatures = {
    {"UTF8_VERSION", "5"},
    {"PRODUCTION1_PAPER_CATALOG", "1"},
    {"PRODUCTION1_TABS", "1"},
    {"IMAGEVIEWER_CURVES", "1"},
    {"FEAT_DV_PREVIEW_GLOBOBJ_CALL", "0"},
    {"ZQCodeBase", "7"},
    {"ZQDRVServerName", "Demo Production Server"},
    {"ZQDRVServerVersion", "5.2.0"},
    {"ZQDRVDiskSpace", "500 / 200"},
    {"ZQDRVMemory", "16384 "},
};

TEST_F(HestorLists, FeaturesEndWithTheServersNameVersionDiskAndMemory) {
  ASSERT_EQ(Connect(), ZQ_SERVER_OK);
  DriverList list(2);  // several node blocks
  ASSERT_EQ(Features(list), ZQ_SERVER_OK);
  EXPECT_EQ(list.Read(), kDemoFeatures);
  EXPECT_NE(list.Word(5), 0u) << "node blocks are chained";

  // A get export appends to what the list holds.
  ASSERT_EQ(Features(list), ZQ_SERVER_OK);
  // The second export repeats the same keys, so 20 pairs are expected in order: nothing is
  // replaced or merged by key.
  Pairs twice = kDemoFeatures;
  twice.insert(twice.end(), kDemoFeatures.begin(), kDemoFeatures.end());
  EXPECT_EQ(list.Read(), twice);
  EXPECT_EQ(api.ZQServerFreeFeaturesList(&m_context, m_connection, list.List()), ZQ_SERVER_OK);
  EXPECT_TRUE(list.Empty());
}

TEST_F(HestorLists, FeatureValuesAndServerRecordsAreMappedCutAndTrimmed) {
  // 300 characters exceed both limits: the key is expected back with 127 characters and the value
  // with 259.
  const std::string longKey(300, 'k'), longValue(300, 'v');
  ScratchServer s("10.0.4.1",
                  R"("info": {"name": "Line one\r\nline two", "version": "7.1\n"},
                     "disk": [5368709120, 1610612736],
                     "features": {"A": "YES", "B": "No", "C": "maybe",
                                  "D": "\ufeffM\u00fcller", "E": "M\u00fcller", ")" +
                      longKey + R"(": ")" + longValue + R"("})",
                  R"({"name": "Press", "values": {"PHYSMEMSIZE": [
                       {"value": "1024"}, {"value": "4096", "current": true}]}})");
  // This server has neither info, disk nor memory values, to show what the four closing records
  // hold when there is nothing to fill them with.
  ScratchServer bare("10.0.4.2", R"("features": {})");
  ASSERT_EQ(Connect(s.Address()), ZQ_SERVER_OK);
  DriverList list;
  ASSERT_EQ(Features(list), ZQ_SERVER_OK);
  // YES and No become 1 and 0 whatever their case, while other words pass unchanged. The name ends
  // at its first line break and the version loses its newline. Disk sizes are whole units of 2^30
  // bytes, cut and not rounded: 5368709120 gives 5 and 1610612736, which is 1.5 units, gives 1.
  // Memory is the value marked current, 4096, not the first one listed. In E the two UTF-8 bytes
  // C3 BC are read as two Windows-1252 characters, which come back as the four bytes C3 83 C2 BC.
  EXPECT_EQ(list.Read(), (Pairs{{"A", "1"},
                                {"B", "0"},
                                {"C", "maybe"},
                                {"D", "\xEF\xBB\xBFM\xC3\xBCller"},  // by UTF-8 after its mark
                                {"E", "M\xC3\x83\xC2\xBCller"},       // by Windows-1252
                                {std::string(127, 'k'), std::string(259, 'v')},
                                {"ZQDRVServerName", "Line one"},
                                {"ZQDRVServerVersion", "7.1"},
                                {"ZQDRVDiskSpace", "5 / 1"},
                                {"ZQDRVMemory", "4096 "}}));
  Free(list);

  Reconnect(bare.Address());
  ASSERT_EQ(Features(list), ZQ_SERVER_OK);
  // The four closing records are still present without data. The memory value is then wholly
  // empty, without the trailing space that follows a number.
  EXPECT_EQ(list.Read(), (Pairs{{"ZQDRVServerName", "Scratch"},
                                {"ZQDRVServerVersion", ""},
                                {"ZQDRVDiskSpace", "0 / 0"},
                                {"ZQDRVMemory", ""}}));
  Free(list);
}

TEST_F(HestorLists, FeaturesStopWhereTheServerFails) {
  ASSERT_EQ(Connect(), ZQ_SERVER_OK);
  DriverList list;
  // A failed SERVER_getInfo costs all four closing records, memory included, yet the status stays
  // ZQ_SERVER_OK and the six features already listed are kept.
  corvane_ctl_fail_call("SERVER_getInfo", CORVANE_E_FAILED, 1, 0);
  ASSERT_EQ(Features(list), ZQ_SERVER_OK);
  EXPECT_EQ(list.Read(), Pairs(kDemoFeatures.begin(), kDemoFeatures.begin() + 6));
  Free(list);

  // The reverse case: the feature list is refused and the four closing records still follow. Their
  // presence also shows that the fault set above is used up.
  corvane_ctl_fail_call("FEAT_getFeatureList", CORVANE_E_FAILED, 1, CORVANE_FAULT_ON_TICKET);
  ASSERT_EQ(Features(list), ZQ_SERVER_OK);
  EXPECT_EQ(list.Read(), Pairs(kDemoFeatures.begin() + 6, kDemoFeatures.end()));
  Free(list);

  // Nothing is asked of a record that is not connected.
  alignas(8) unsigned char idle[CORVANE_CONNECTION_SIZE] = {};
  // The count is taken before the two refused calls and compared after them, so an unchanged count
  // proves that neither the idle record nor the null list led to a request.
  int calls = corvane_ctl_call_count("FEAT_getFeatureList");
  EXPECT_EQ(api.ZQServerGetFeaturesList(&m_context, idle, list.List(), nullptr),
            ZQ_SERVER_FAILED);
  EXPECT_EQ(api.ZQServerGetFeaturesList(&m_context, m_connection, nullptr, nullptr),
            ZQ_SERVER_FAILED);
  EXPECT_EQ(corvane_ctl_call_count("FEAT_getFeatureList"), calls);
  EXPECT_TRUE(list.Empty());
}

// The records are the library's, not the server's: freeing them does not
// depend on the connection.
TEST_F(HestorLists, FeaturesAreFreedAlsoAfterADisconnect) {
  ASSERT_EQ(Connect(), ZQ_SERVER_OK);
  DriverList list(3);
  ASSERT_EQ(Features(list), ZQ_SERVER_OK);
  // Six features and four closing records. The check makes sure there is something to free once
  // the connection is gone.
  ASSERT_EQ(list.Count(), 10);
  ASSERT_EQ(api.ZQServerDisconnect(&m_context, m_connection), ZQ_SERVER_OK);
  EXPECT_EQ(api.ZQServerFreeFeaturesList(&m_context, m_connection, list.List()), ZQ_SERVER_OK);
  EXPECT_TRUE(list.Empty());
  // Freeing a null list is accepted, whereas a get with a null list answers ZQ_SERVER_FAILED.
  EXPECT_EQ(api.ZQServerFreeFeaturesList(&m_context, m_connection, nullptr), ZQ_SERVER_OK);
}

TEST_F(HestorLists, InstallableOptionsCarryTheirCurrentValues) {
  ASSERT_EQ(Connect(), ZQ_SERVER_OK);
  DriverList list;
  ASSERT_EQ(Installables(list), ZQ_SERVER_OK);
  EXPECT_EQ(list.Read(), (Pairs{{"Finisher", "BookletFinisher"},
                                {"Inserter", "PostInserter"},  // the preferred value
                                {"HighCapacityStacker", "Installed"}}));
  // One call for the feeders and one for each of the three options makes four.
  EXPECT_EQ(corvane_ctl_call_count("ATTR_getAttributeValues"), 4) << "the feeders, then each";
  EXPECT_EQ(corvane_ctl_ticket_reuses(), 0);
  Free(list);
}

TEST_F(HestorLists, InstallableOptionsFallBackToTheSecondGroupAndKeepUnreadValuesEmpty) {
  // Finisher stands only in the first group, so its absence from the result proves that the second
  // group was used. Stapler lists Off first but marks On as current. Punch has no values at all
  // and must still appear, with an empty one.
  ScratchServer s("10.0.4.3", "",
                  R"({"name": "Press",
                      "groups": {"kdinstallableoptions": ["Finisher"],
                                 "zqppinstallableoptions": ["Stapler", "Punch"]},
                      "values": {"Stapler": [{"value": "Off"},
                                             {"value": "On", "current": true}]}})");
  ASSERT_EQ(Connect(s.Address()), ZQ_SERVER_OK);
  DriverList list;
  // The code -17 for the first group is what sends the library on to the second; CORVANE_E_FAILED,
  // tried below, ends the search with ZQ_SERVER_OK and an empty list.
  corvane_ctl_fail_call("ATTR_getAttributeKeys", -17, 1, CORVANE_FAULT_ON_TICKET);
  ASSERT_EQ(Installables(list), ZQ_SERVER_OK);
  EXPECT_EQ(list.Read(), (Pairs{{"Stapler", "On"}, {"Punch", ""}}));
  Free(list);

  // Another refusal of the first group is no reason to ask the second.
  corvane_ctl_fail_call("ATTR_getAttributeKeys", CORVANE_E_FAILED, 1, CORVANE_FAULT_ON_TICKET);
  ASSERT_EQ(Installables(list), ZQ_SERVER_OK);
  EXPECT_EQ(list.Count(), 0);
}

// The pairs stand in the order in which they are answered: ten LDAP keys, then the two WS_PRINT
// keys that are added for a web-services server.
const Pairs kDemoDefaults = {
    {"LDAP_capable", "yes"},
    {"LDAP_enable", "yes"},
    {"LDAP_server", "ldap.demo.local"},
    {"LDAP_port", "389"},
    {"LDAP_user", "cn=printing,dc=demo,dc=local"},
    {"LDAP_domain", "DEMO"},
    {"LDAP_searchKey", "uid"},
    {"LDAP_authReq", "no"},
    {"LDAP_secure_comm_enabled", "no"},
    {"LDAP_authType", "simple"},
    {"WS_PRINT_QUEUE", "Print Queue"},
    {"WS_PRINT_ENABLE", "yes"},
};

TEST_F(HestorLists, DefaultsOfTwelveKeysForAWebServicesServerElseTen) {
  ASSERT_EQ(Connect(), ZQ_SERVER_OK);  // its WSD_CAPABLE is "Yes"
  DriverList list;
  int waits = corvane_ctl_call_count("NB_block");
  ASSERT_EQ(Defaults(list), ZQ_SERVER_OK);
  EXPECT_EQ(list.Read(), kDemoDefaults);
  EXPECT_EQ(corvane_ctl_call_count("NB_block"), waits) << "calls without a ticket wait on none";
  Free(list);

  // The device does hold a WS_PRINT_QUEUE default, so a list of ten shows that the key was not
  // asked for, not that it had no value.
  const std::string device = R"({"name": "Press", "defaults": {"LDAP_capable": "yes",
                                 "LDAP_user": "M\u00fcller", "WS_PRINT_QUEUE": "q"}})";
  ScratchServer no("10.0.4.4", R"("dictionary": {"QM4_SYSTEM": {"WSD_CAPABLE": "no"}})", device);
  ScratchServer none("10.0.4.5", "", device);
  // One server says no and the other has no dictionary entry; both must be treated alike. Index 1
  // shows that a key without a default keeps its place with an empty value, so positions stay
  // fixed.
  for (const ScratchServer* s : {&no, &none}) {
    Reconnect(s->Address());
    ASSERT_EQ(Defaults(list), ZQ_SERVER_OK);
    Pairs got = list.Read();
    ASSERT_EQ(got.size(), 10u);
    EXPECT_EQ(got[0], (std::pair<std::string, std::string>("LDAP_capable", "yes")));
    EXPECT_EQ(got[1], (std::pair<std::string, std::string>("LDAP_enable", "")));
    // Unlike feature values, which are read as Windows-1252 unless they begin with a mark, a
    // default's bytes C3 BC stay one character.
    EXPECT_EQ(got[4].second, "M\xC3\xBCller") << "values are UTF-8";
    EXPECT_EQ(got[9].first, "LDAP_authType");
    Free(list);
  }
}

// A server may count more values than keys were asked: only the keys asked
// for are answered, and every value is given back.
TEST_F(HestorLists, DefaultsReadNoFurtherThanTheKeysAsked) {
  // Eight surplus values stand against twelve keys asked. The upper-case YES counts as
  // web-services capable just as the demo server's Yes does.
  ScratchServer s("10.0.4.6",
                  R"("dictionary": {"QM4_SYSTEM": {"WSD_CAPABLE": "YES"}},
                     "extraMultipleDefaults": ["a", "b", "c", "d", "e", "f", "g", "h"])",
                  R"({"name": "Press", "defaults": {"WS_PRINT_ENABLE": "no"}})");
  ASSERT_EQ(Connect(s.Address()), ZQ_SERVER_OK);
  DriverList list;
  ASSERT_EQ(Defaults(list), ZQ_SERVER_OK);
  Pairs got = list.Read();
  ASSERT_EQ(got.size(), 12u);
  // The last key asked for must still hold its own value at index 11, so the surplus neither
  // shifts nor overwrites the pairs.
  EXPECT_EQ(got[11], (std::pair<std::string, std::string>("WS_PRINT_ENABLE", "no")));
  Free(list);
}

TEST_F(HestorLists, DefaultsFailOnlyBeforeTheServerIsAsked) {
  ASSERT_EQ(Connect(), ZQ_SERVER_OK);
  DriverList list;
  EXPECT_EQ(api.ZQServerGetMultipleDefaults(&m_context, m_connection, nullptr, nullptr),
            ZQ_SERVER_FAILED);
  // Once the server has been asked, its error no longer shows in the status: the caller gets
  // ZQ_SERVER_OK and an empty list.
  corvane_ctl_fail_call("ATTR_getMultipleDefaults", CORVANE_E_NO_DATA, 1, 0);
  EXPECT_EQ(Defaults(list), ZQ_SERVER_OK);
  EXPECT_EQ(list.Count(), 0);
  corvane_ctl_fail_call("ZQNM_dictRead", CORVANE_E_FAILED, 1, 0);
  ASSERT_EQ(Defaults(list), ZQ_SERVER_OK);
  EXPECT_EQ(list.Count(), 10) << "without an answer the server is no web-services server";
  EXPECT_EQ(api.ZQServerFreeMultipleDefaults(&m_context, nullptr, list.List()), ZQ_SERVER_OK);
  EXPECT_TRUE(list.Empty());
}

TEST_F(HestorLists, EMailNotificationNeedsCapableAndEnabled) {
  struct Case {
    const char* capable;
    const char* enable;
    uint32_t word;
  };
  // The word becomes 1 only when both settings read yes or 1, in any case; the word true is not
  // accepted. An expected 7 is the value preset in the record, so it means that the word was left
  // alone, not that 7 was written.
  const Case cases[] = {
      {"yes", "1", 1}, {"YES", "Yes", 1}, {"1", "yes", 1}, {"yes", "0", 7},
      {"no", "1", 7},  {"yes", nullptr, 7}, {"true", "1", 7},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.capable) + "/" + (c.enable ? c.enable : "none"));
    // A value of no that is not current comes first, so code that took the first value instead of
    // the current one would fail the cases that expect 1.
    std::string values = std::string(R"("MAIL_capable": [{"value": "no"}, {"value": ")") +
                         c.capable + R"(", "current": true}])";
    if (c.enable)
      values += std::string(R"(, "MAIL_enable": [{"value": ")") + c.enable +
                R"(", "current": true}])";
    ScratchServer s("10.0.5." + std::to_string(++n), "",
                    R"({"name": "Press", "values": {)" + values + "}}");
    Reconnect(s.Address());
    // The outer words are guards: the call may write the middle word and nothing on either side of
    // it.
    uint32_t record[3] = {0xAAAAAAAAu, 7, 0xBBBBBBBBu};
    EXPECT_EQ(api.ZQServerGetEMailNotifyInfo(&m_context, m_connection, record, nullptr),
              ZQ_SERVER_OK);
    EXPECT_EQ(record[1], c.word);
    EXPECT_EQ(record[0], 0xAAAAAAAAu);
    EXPECT_EQ(record[2], 0xBBBBBBBBu);
  }
  EXPECT_EQ(api.ZQServerGetEMailNotifyInfo(&m_context, m_connection, nullptr, nullptr),
            ZQ_SERVER_FAILED);
}

TEST_F(HestorLists, OnlyAHiddenVirtualPrintersOneWordAttributesAreReported) {
  ASSERT_EQ(Connect(), ZQ_SERVER_OK);
  DriverList all(2), marked(2);
  ASSERT_EQ(Printer(u"Proof Queue", all, marked), ZQ_SERVER_OK);
  EXPECT_EQ(all.Read(), (Pairs{{"num copies", "2"},
                               {"Duplex", "DuplexNoTumble"},
                               {"MediaType", "Coated"}}));
  // The marked list repeats part of the full one: MediaType is an attribute of the printer but is
  // not marked.
  EXPECT_EQ(marked.Read(), (Pairs{{"num copies", "2"}, {"Duplex", "DuplexNoTumble"}}));
  EXPECT_EQ(api.ZQServerFreeVPAttributes(&m_context, nullptr, all.List(), marked.List()),
            ZQ_SERVER_OK);
  EXPECT_TRUE(all.Empty());
  EXPECT_TRUE(marked.Empty());

  // Both names answer ZQ_SERVER_OK with empty lists, so a caller cannot tell them apart by the
  // status.
  for (const char16_t* name : {u"Hold Queue", u"No Such Queue"}) {
    EXPECT_EQ(Printer(name, all, marked), ZQ_SERVER_OK);
    EXPECT_TRUE(all.Empty());
    EXPECT_TRUE(marked.Empty());
  }
  // A name the runtime cannot narrow, and missing lists, fail before the
  // server is asked.
  int calls = corvane_ctl_call_count("LP_getAttributes");
  // U+4E00 does not fit in one byte, while units up to U+00FF, as in the next test, go out as they
  // are.
  EXPECT_EQ(Printer(u"Proof \u4E00", all, marked), ZQ_SERVER_FAILED);
  EXPECT_EQ(api.ZQServerGetVPAttributes(&m_context, m_connection, u"Proof Queue", all.List(),
                                        nullptr),
            ZQ_SERVER_FAILED);
  EXPECT_EQ(corvane_ctl_call_count("LP_getAttributes"), calls);
  // Either list may be null when freeing, though the get above needs both.
  EXPECT_EQ(api.ZQServerFreeVPAttributes(&m_context, nullptr, nullptr, all.List()),
            ZQ_SERVER_OK);
}

TEST_F(HestorLists, VirtualPrinterEntriesWithoutKeyOrValueAreSkipped) {
  // The lp hidden entry makes the printer count as hidden and is not reported itself. The entry
  // with a null key and the one with a null value are dropped without ending the list, since NUM
  // COPIES and Tray after them still arrive.
  ScratchServer s("10.0.4.7", R"("logicalPrinters": {"Q\u00e9": [
                      {"key": "lp hidden", "value": "1"},
                      {"key": null, "value": "orphan"},
                      {"key": "Colour", "value": null},
                      {"key": "NUM COPIES", "value": "3", "marked": true},
                      {"key": "Tray", "value": "T\u00e9"}]})");
  ASSERT_EQ(Connect(s.Address()), ZQ_SERVER_OK);
  DriverList all, marked;
  // The name goes out unit for unit as bytes (here the UTF-8 of "Q\u00e9"),
  // and the texts come back byte for byte.
  ASSERT_EQ(Printer(u"Q\u00C3\u00A9", all, marked), ZQ_SERVER_OK);
  // The value's UTF-8 bytes C3 A9 each become one 16-bit unit, U+00C3 and U+00A9, which read back
  // as C3 83 C2 A9.
  EXPECT_EQ(all.Read(), (Pairs{{"NUM COPIES", "3"}, {"Tray", "T\xC3\x83\xC2\xA9"}}));
  EXPECT_EQ(marked.Read(), (Pairs{{"NUM COPIES", "3"}}));
  EXPECT_EQ(api.ZQServerFreeVPAttributes(&m_context, nullptr, all.List(), marked.List()),
            ZQ_SERVER_OK);
}

TEST_F(HestorLists, ThePrinterDescriptionIsWrittenToTheGivenFile) {
  ASSERT_EQ(Connect(), ZQ_SERVER_OK);
  TempDir dir;
  fs::path target = dir.Path() / "Demo.ppd";
  const std::string narrow = target.string();
  // Each byte is widened to one unit, which gives the right name for an ASCII path.
  std::u16string path(narrow.begin(), narrow.end());
  ASSERT_EQ(api.ZQServerGetPPD(&m_context, m_connection, path.c_str()), ZQ_SERVER_OK);
  EXPECT_EQ(ReadText(target), ReadText(fs::path(HESTOR_FIXTURES_DIR) / "servers/demo/ppd/demo.ppd"));
  // The comparison above would also hold for two empty texts, so the content is checked as well.
  EXPECT_FALSE(ReadText(target).empty());
  EXPECT_EQ(corvane_ctl_call_count("ZQNM_getPPDEx"), 1);

  EXPECT_EQ(api.ZQServerGetPPD(&m_context, nullptr, path.c_str()), ZQ_SERVER_FAILED);
  alignas(8) unsigned char idle[CORVANE_CONNECTION_SIZE] = {};
  EXPECT_EQ(api.ZQServerGetPPD(&m_context, idle, path.c_str()), ZQ_SERVER_FAILED);
}

}  // namespace
