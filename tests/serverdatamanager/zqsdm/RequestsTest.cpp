// Single requests through the table of entry points and the wrapper calls,
// against copies of the demo server: server defaults and the size catalog,
// dynamic attribute values, mailbox names, colour defaults and device links,
// colour and profile keys, public resources, the desktop plug-in, actions on
// several jobs, job submission from a local file and the logical-printer
// lists. Each family is also asked while the server refuses and without a
// handle, and after the connection is lost wherever that reaches the request
// (the desktop plug-in does not talk to the server).
#include <dlfcn.h>

#include <cstdlib>

#include "tests/serverdatamanager/zqsdm/SdmTestEnv.h"
#include "serverdatamanager/zqsdm/SDMFuncList.h"

using namespace sdmtest;
using namespace zqsdm;

namespace {

std::vector<std::pair<std::string, std::string>> Pairs(const KeyValueArray* array) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const StringPair& p : FromKeyValueArray(array))
    out.emplace_back(std::string(p.key.utf8_str()), std::string(p.value.utf8_str()));
  return out;
}

void AttributeValue(Json::Value& device, const std::string& key, const std::string& value, bool current) {
  Json::Value entry;
  entry["value"] = value;
  if (current) entry["current"] = true;
  device["values"][key] = Json::Value(Json::arrayValue);
  device["values"][key].append(entry);
}

void SizeKey(Json::Value& device, const std::string& key, std::initializer_list<const char*> sizes) {
  Json::Value k;
  k["value"] = *sizes.begin();
  for (const char* size : sizes) {
    Json::Value option;
    option["name"] = size;
    option["attributes"]["MediaColor"] = std::string("white ") + size;
    k["options"].append(option);
  }
  device["keys"][key] = k;
}

class Requests : public ServerTest {
 protected:
  void SetUp() override {
    SdmTest::SetUp();
    // The colour-set login the colour requests use.
    qvtest::WriteFile(m_config.File("system.ini"), "[Quillset/ColourSession]\nUser=GUEST\nPassword=VudEduzir\n");
  }
  void Start(DemoCopy& server, Session& s, Table& t) {
    ServerTest::Start(server, s, t);
    corvane_ctl_clear_log();
  }
  static CSDMToAP* Adapter(Session& s) { return static_cast<CSDMToAP*>(s.handle); }
  static std::string Text(Session& s, QVChar16*& text) {
    std::string out = text ? Utf8(text) : "<null>";
    if (text) SDMFreeMemory(s.handle, reinterpret_cast<void**>(&text));
    text = nullptr;
    return out;
  }
  static std::vector<std::pair<std::string, std::string>> Take(Session& s, KeyValueArray*& array) {
    auto out = Pairs(array);
    if (array) SDMFreeMemory(s.handle, reinterpret_cast<void**>(&array));
    array = nullptr;
    return out;
  }
};

using PairVector = std::vector<std::pair<std::string, std::string>>;

TEST_F(Requests, ServerDefaultsComeFromTheDictionaryElseTheDevice) {
  DemoCopy server("192.168.10.91");
  server.SetDeviceDefault("OUTPUT_PAPER_SIZE_KEYS", "NO");
  Session s;
  Table t(25);
  Start(server, s, t);
  auto query = TableEntry<kSlotQueryServerAttribute>(t.table);
  QVChar16* out = nullptr;
  ASSERT_EQ(query(s.handle, 0, &out, U("ZQNSYSVERNUM").c_str()), 0);
  EXPECT_EQ(Text(s, out), "5204");
  ASSERT_EQ(query(s.handle, 0, &out, U("OUTPUT_PAPER_SIZE_KEYS").c_str()), 0) << CallLog();
  EXPECT_EQ(Text(s, out), "NO");
  EXPECT_NE(CallLog().find("ZQNM_dictRead"), std::string::npos);

  EXPECT_EQ(query(nullptr, 0, &out, U("ZQNSYSVERNUM").c_str()), SDM_INVALID);
  EXPECT_EQ(query(s.handle, 0, nullptr, U("ZQNSYSVERNUM").c_str()), SDM_INVALID);
  corvane_ctl_drop_connection(server.Address().c_str(), -9);
  EXPECT_NE(query(s.handle, 0, &out, U("ZQNSYSVERNUM").c_str()), 0);
  EXPECT_EQ(out, nullptr);
}

TEST_F(Requests, TheSizeCatalogIsReadWhenTheDeviceOrTheServerEnablesIt) {
  DemoCopy server("192.168.10.92");
  server.EditDevice([](Json::Value& d) {
    SizeKey(d, "ZQUserPageSize", {"A4", "Letter"});
    SizeKey(d, "ZQPrintSize", {"SRA3"});
    AttributeValue(d, "USER_DEFINED_SUBSTRATESIZE", "ON", true);
  });
  server.SetDeviceDefault("OUTPUT_PAPER_SIZE_KEYS", "YES");
  Session s;
  Table t(25);
  Start(server, s, t);
  auto load = TableEntry<kSlotGetCustomSizeKeys>(t.table);
  CSDMData record;
  record.m_szServer = server.Address();
  ASSERT_EQ(load(s.handle, U("ZQUserPageSize").c_str(), 0, &record), 0) << CallLog();
  EXPECT_EQ(record.m_SizeCatalogOrder, (std::vector<String>{"A4", "Letter"}));
  ASSERT_EQ(record.m_mapSizeCatalogInfo.count("Letter"), 1u);
  EXPECT_EQ(FindPairValue(record.m_mapSizeCatalogInfo["Letter"], "MediaColor"), "white Letter");
  EXPECT_NE(CallLog().find("ZQUserPageSize"), std::string::npos);

  // All devices: "OUTPUT_PAPER_SIZE_KEYS" other than "NO" chooses the print
  // size; the other devices do not enable the catalog and leave it alone.
  record.SetDevices(3, String());
  ASSERT_EQ(Adapter(s)->UpdateSizeCatalogs(&record, true), 0);
  EXPECT_EQ(record.m_SizeCatalogOrder, (std::vector<String>{"SRA3"}));

  // A refused read leaves the catalog empty and is reported.
  corvane_ctl_fail_call("ATTR_getAttributeKey", -1, 1, 0);
  EXPECT_NE(load(s.handle, U("ZQUserPageSize").c_str(), 0, &record), 0);
  EXPECT_TRUE(record.m_SizeCatalogOrder.empty());
  EXPECT_TRUE(record.m_mapSizeCatalogInfo.empty());

  EXPECT_EQ(load(s.handle, U("ZQUserPageSize").c_str(), 0, nullptr), SDM_INVALID);
  EXPECT_EQ(load(nullptr, U("ZQUserPageSize").c_str(), 0, &record), SDM_INVALID);
  EXPECT_EQ(Adapter(s)->UpdateSizeCatalogs(nullptr, true), SDM_INVALID);
}

TEST_F(Requests, ACatalogNotEnabledLeavesTheRecordAlone) {
  DemoCopy server("192.168.10.93");
  server.EditDevice([](Json::Value& d) {
    SizeKey(d, "ZQUserPageSize", {"A4"});
    AttributeValue(d, "USER_DEFINED_SUBSTRATESIZE", "on", true);  // only "ON" enables it
  });
  Session s;
  Table t(25);
  Start(server, s, t);
  auto load = TableEntry<kSlotGetCustomSizeKeys>(t.table);
  CSDMData record;
  record.m_szServer = server.Address();
  record.m_SizeCatalogOrder = {"kept"};
  EXPECT_EQ(load(s.handle, U("ZQUserPageSize").c_str(), 0, &record), 0);
  EXPECT_EQ(record.m_SizeCatalogOrder, (std::vector<String>{"kept"}));
  EXPECT_EQ(CallLog().find("ZQUserPageSize"), std::string::npos);
}

TEST_F(Requests, DynamicValuesAreTakenOnceWithTheirServerDefaults) {
  DemoCopy server("192.168.10.94");
  server.EditDevice([](Json::Value& d) {
    for (const char* key : {"dynStaple", "dynStaple2", "dynFold", "dynCurrent"}) d["groups"]["OpsdeskDyn"].append(key);
    AttributeValue(d, "dynStaple", "ZQStaple", false);
    AttributeValue(d, "dynStaple2", "ZQStaple", false);
    AttributeValue(d, "dynFold", "ZQFold", false);
    AttributeValue(d, "dynCurrent", "ZQCurrent", true);  // a flagged first value is no value
    d["defaults"]["ZQStaple"] = "Corner";
  });
  server.EditServer([](Json::Value& srv) { srv["dictionary"]["QM4_SYSTEM"]["ZQFold"] = "Half fold"; });
  Session s;
  Table t(25);
  Start(server, s, t);
  auto get = TableEntry<kSlotGetDynamicKeyOptions>(t.table);
  KeyValueArray* out = nullptr;
  int32_t count = -1;
  ASSERT_EQ(get(s.handle, 0, &out, &count), 0) << CallLog();
  EXPECT_EQ(count, 3);
  EXPECT_EQ(Take(s, out), (PairVector{{"ZQStaple", "Corner"}, {"ZQFold", "Half fold"}, {"", ""}}));
  EXPECT_NE(CallLog().find("OpsdeskDyn"), std::string::npos);

  // Pairs that cannot be handed out are no success with a count.
  count = -1;
  EXPECT_EQ(get(s.handle, 0, nullptr, &count), SDM_INVALID);
  EXPECT_EQ(count, 0);

  // Without a handle the entry answers 0 and hands nothing out.
  count = -1;
  EXPECT_EQ(get(nullptr, 0, &out, &count), 0);
  EXPECT_EQ(out, nullptr);
  corvane_ctl_fail_call("ATTR_getAttributeKeysEx", -1, 1, 0);
  EXPECT_NE(get(s.handle, 0, &out, &count), 0);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(count, 0);
  corvane_ctl_drop_connection(server.Address().c_str(), -9);
  EXPECT_NE(get(s.handle, 0, &out, &count), 0);
  EXPECT_EQ(out, nullptr);
}

TEST_F(Requests, MailboxNamesColourDefaultsAndDeviceLinks) {
  DemoCopy server("192.168.10.95");
  server.EditJson("strings/en.json", [](Json::Value& texts) { texts["*ZQRGBOverride"]["sRGB to Coated"] = "sRGB to coated stock"; });
  Session s;
  Table t(25);
  Start(server, s, t);
  auto mailboxes = TableEntry<kSlotGetLocalizedStrings>(t.table);
  KeyValueArray* names = nullptr;
  ASSERT_EQ(mailboxes(s.handle, 0, &names), 0) << CallLog();
  PairVector list = Take(s, names);
  ASSERT_EQ(list.size(), 100u);
  EXPECT_EQ(list[0].first, "0");
  EXPECT_EQ(list[1], (std::pair<std::string, std::string>{"1", "Top tray"}));
  EXPECT_EQ(list[99].first, "99");
  EXPECT_NE(CallLog().find("LOCL_getStringsWithContext count=100"), std::string::npos);
  EXPECT_EQ(mailboxes(s.handle, 0, nullptr), SDM_INVALID);

  auto colour = TableEntry<kSlotGetDeviceDefaultValue>(t.table);
  QVChar16* value = nullptr;
  ASSERT_EQ(colour(s.handle, 0, &value, U("ZQTrapping").c_str()), 0) << CallLog();
  EXPECT_EQ(Text(s, value), "False");
  EXPECT_NE(CallLog().find("CLDF_getDefaultValue"), std::string::npos);

  auto link = TableEntry<kSlotGetColorProfileName>(t.table);
  std::u16string a = U("*ZQRGBOverride"), b = U("ICC:///sRGB IEC61966-2.1"), c = U("*ZQOutProfile"),
                 d = U("ICC:///Coated FOGRA39");
  const QVChar16* source[2] = {a.c_str(), b.c_str()};
  const QVChar16* output[2] = {c.c_str(), d.c_str()};
  QVChar16* name = nullptr;
  ASSERT_EQ(link(s.handle, 0, source, output, &name), 0) << CallLog();
  EXPECT_EQ(Text(s, name), "sRGB to coated stock");  // the link's name in the source key's context
  EXPECT_EQ(link(s.handle, 0, nullptr, output, &name), SDM_INVALID);

  for (void* handle : {static_cast<void*>(nullptr)}) {
    EXPECT_EQ(mailboxes(handle, 0, &names), SDM_INVALID);
    EXPECT_EQ(colour(handle, 0, &value, U("ZQTrapping").c_str()), SDM_INVALID);
    EXPECT_EQ(link(handle, 0, source, output, &name), SDM_INVALID);
  }

  // The colour library refuses the session: the code, and an empty text.
  corvane_ctl_fail_call("CLDF_openSession", -7, 1, 0);
  EXPECT_NE(colour(s.handle, 0, &value, U("ZQTrapping").c_str()), 0);
  EXPECT_EQ(Text(s, value), "");

  // A lost connection: no mailbox names; the colour library's session cannot
  // be opened, which the adapter reads as "no link".
  corvane_ctl_drop_connection(server.Address().c_str(), -9);
  EXPECT_NE(mailboxes(s.handle, 0, &names), 0);
  EXPECT_EQ(names, nullptr);
  link(s.handle, 0, source, output, &name);
  EXPECT_EQ(Text(s, name), "");
  EXPECT_NE(CallLog().find("COLR_openSession device=Press1 category=CSET user=GUEST -> -9"), std::string::npos);
}

TEST_F(Requests, PublicResourcesColourKeysAndProfileKeys) {
  DemoCopy server("192.168.10.96");
  Session s;
  Table t(25);
  Start(server, s, t);
  auto resources = TableEntry<kSlotGetResourceListByKind>(t.table);
  QVChar16** list = nullptr;
  int32_t count = 0;
  ASSERT_EQ(resources(s.handle, 0, &list, &count, 0), 0) << CallLog();
  ASSERT_EQ(count, 2);
  EXPECT_EQ(Utf8(list[0]), "Saddle stitch");
  EXPECT_EQ(Utf8(list[1]), "Press2 fold");
  for (int32_t i = 0; i < count; ++i) std::free(list[i]);
  std::free(list);
  EXPECT_NE(CallLog().find("RESMAN_getResourcesWithSelectedAttributes"), std::string::npos);
  EXPECT_EQ(resources(s.handle, 0, nullptr, &count, 0), SDM_INVALID);
  EXPECT_EQ(resources(nullptr, 0, &list, &count, 0), SDM_INVALID);

  // The two profile keys offer the resources by name.
  CSDMData record;
  record.m_szServer = server.Address();
  record.SetDevices(3, String());
  ASSERT_EQ(Adapter(s)->UpdateTUProfileOptionsAllDevices(&record.m_devices, true), 0);
  for (const char* key : {"ZQTUProfileBody", "ZQTUProfileCover"}) {
    const KeyValuePairList& options = record.m_devices[0].m_mapHuecraftDynamic[key].options;
    EXPECT_EQ(options, (KeyValuePairList{{"Saddle stitch", "Saddle stitch"}, {"Press2 fold", "Press2 fold"}})) << key;
    EXPECT_EQ(record.m_devices[1].m_mapHuecraftDynamic[key].options,
              (KeyValuePairList{{"Press2 fold", "Press2 fold"}}))
        << key;
  }
  EXPECT_EQ(Adapter(s)->UpdateTUProfileOptions(&record.m_devices, 3, false), SDM_INVALID);
  EXPECT_EQ(Adapter(s)->UpdateTUProfileOptionsAllDevices(nullptr, false), SDM_INVALID);

  // Colour keys of one device are merged into its dynamic options.
  auto colourKeys = TableEntry<kSlotLoadNColorOptions>(t.table);
  ASSERT_EQ(colourKeys(s.handle, 0, &record), 0) << CallLog();
  ASSERT_EQ(record.m_devices[0].m_mapHuecraftDynamic.count("ZQOutProfile"), 1u);
  EXPECT_FALSE(record.m_devices[0].m_mapHuecraftDynamic["ZQOutProfile"].options.empty());
  EXPECT_EQ(record.m_devices[0].m_mapHuecraftDynamic.count("ZQTUProfileBody"), 1u);  // merged, not replaced
  EXPECT_EQ(colourKeys(s.handle, 0, nullptr), SDM_INVALID);
  EXPECT_EQ(colourKeys(nullptr, 0, &record), SDM_INVALID);

  // Refused and lost: the codes, nothing handed out, the record as it was.
  corvane_ctl_fail_call("RESMAN_getResourcesWithSelectedAttributes", -1, 2, 0);
  list = reinterpret_cast<QVChar16**>(&count);
  EXPECT_EQ(resources(s.handle, 0, &list, &count, 0), -1);
  EXPECT_EQ(list, nullptr);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(Adapter(s)->UpdateTUProfileOptions(&record.m_devices, 0, false), -1);
  EXPECT_EQ(record.m_devices[0].m_mapHuecraftDynamic["ZQTUProfileBody"].options.size(), 2u);
  corvane_ctl_drop_connection(server.Address().c_str(), -9);
  EXPECT_NE(resources(s.handle, 0, &list, &count, 0), 0);
  // The device names cannot be listed: nothing is merged, and (as the
  // adapter answers for a device list it cannot read) no failure.
  std::size_t before = record.m_devices[0].m_mapHuecraftDynamic["ZQOutProfile"].options.size();
  EXPECT_EQ(colourKeys(s.handle, 0, &record), 0);
  EXPECT_EQ(record.m_devices[0].m_mapHuecraftDynamic["ZQOutProfile"].options.size(), before);
  EXPECT_NE(CallLog().find("DEV_getDeviceNameList -> -9"), std::string::npos);
}

// The stand-in plug-in's record of the job actions it was asked for.
std::string PluginJobActions(bool clear = false) {
  void* module = dlopen(QV_TEST_PLUGIN_DIR "/TolvaPlugin.so", RTLD_NOW | RTLD_NOLOAD);
  if (!module) return "<not loaded>";
  auto actions = reinterpret_cast<size_t (*)(char*, size_t)>(dlsym(module, "StandInJobActions"));
  std::string text(4096, '\0');
  if (clear) actions(nullptr, 0);
  else text.resize(std::min<size_t>(actions(&text[0], text.size()), text.size() - 1));
  dlclose(module);
  return clear ? std::string() : text;
}

TEST_F(Requests, DesktopPluginAnswersAndJobActions) {
  DemoCopy server("192.168.10.97");
  Session s;
  Table t(25);
  Start(server, s, t);
  auto list = TableEntry<kSlotGetPluginList>(t.table);
  auto forName = TableEntry<kSlotGetPluginListFor>(t.table);
  auto number = TableEntry<kSlotGetPluginValue>(t.table);
  auto lists = TableEntry<kSlotGetPluginListFor2>(t.table);
  auto act = TableEntry<kSlotPerformJobsActionByPlugin>(t.table);
  KeyValueArray* out = nullptr;
  int32_t n = 0;
  std::u16string job1 = U("1001"), job2 = U("1002");
  const QVChar16* jobs[] = {job1.c_str(), job2.c_str()};
  int32_t two = 2;

  // Without the plug-in: -12, passed through.
  EXPECT_EQ(list(s.handle, 0, &out), -12);
  EXPECT_EQ(out, nullptr);

  qvtest::WriteFile(m_config.File("system.ini"),
                    "[Corvane/Tolva Opsdesk]\nCommonFiles=" + std::string(QV_TEST_PLUGIN_DIR) + "\n");
  ASSERT_EQ(list(s.handle, 0, &out), 0);
  EXPECT_EQ(Take(s, out)[0], (std::pair<std::string, std::string>{"server", server.Address()}));
  ASSERT_EQ(forName(s.handle, 0, U("k").c_str(), &out), 0);
  EXPECT_EQ(Take(s, out), (PairVector{{"k.a", "first"}, {"k.z", "last"}}));
  ASSERT_EQ(number(s.handle, 0, U("four").c_str(), &n), 0);
  EXPECT_EQ(n, 4);
  ASSERT_EQ(lists(s.handle, 0, U("abc").c_str(), &out), 0);
  EXPECT_EQ(Take(s, out), (PairVector{{"key", "abc"}}));
  EXPECT_EQ(lists(s.handle, 0, U("mismatch").c_str(), &out), -20);
  EXPECT_EQ(out, nullptr);

  // Actions: (job ids, their count, action, a result per job); the entry uses
  // the plug-in's first operation, the adapter either.
  PluginJobActions(true);
  struct Case {
    int32_t action, mode, result;
    const char* asked;
  } cases[] = {
      {8, 0, 0, "first 1001,1002 1 0\n"},                          // print
      {7, 0, 0, "first 1001,1002 0 0\nfirst 1001,1002 1 0\n"},     // re-rip, then print
      {18, 0, 0, "first 1001,1002 18 1\n"},                        // press queue: one request, flagged
      {19, 1, -5, "second 1001,1002 19 1\n"},                      // the second operation refuses
      {13, 0, 0, "first 1001,1002 16 0\n"},
  };
  for (const Case& c : cases) {
    int32_t results[2] = {99, 99};
    if (c.mode == 0) {
      EXPECT_EQ(act(s.handle, jobs, two, c.action, results), c.result) << c.action;
      EXPECT_EQ(results[0], c.result);
      EXPECT_EQ(results[1], c.result);
    } else {
      EXPECT_EQ(Adapter(s)->PerformJobsActionByPlugin(jobs, c.action, c.mode, two), c.result) << c.action;
    }
    EXPECT_EQ(PluginJobActions(), c.asked) << c.action;
    PluginJobActions(true);
  }
  EXPECT_EQ(act(s.handle, nullptr, two, 8, nullptr), SDM_INVALID);
  EXPECT_EQ(PluginJobActions(), "");

  for (void* handle : {static_cast<void*>(nullptr)}) {
    EXPECT_EQ(list(handle, 0, &out), SDM_INVALID);
    EXPECT_EQ(forName(handle, 0, U("k").c_str(), &out), SDM_INVALID);
    EXPECT_EQ(number(handle, 0, U("k").c_str(), &n), SDM_INVALID);
    EXPECT_EQ(lists(handle, 0, U("k").c_str(), &out), SDM_INVALID);
    EXPECT_EQ(act(handle, jobs, two, 8, nullptr), SDM_INVALID);
  }
}

TEST_F(Requests, ActionsOnSeveralJobsAnswerForEachJob) {
  DemoCopy server("192.168.10.98");
  Session s;
  Table t(25);
  Start(server, s, t);
  auto act = TableEntry<kSlotPerformJobsAction>(t.table);
  std::u16string job = U("1001");
  const QVChar16* jobs[] = {job.c_str()};
  int32_t result = 99;
  ASSERT_EQ(act(s.handle, jobs, 1, 8, &result), 0) << CallLog();
  EXPECT_EQ(result, 0);
  QVChar16* value = nullptr;
  ASSERT_EQ(SDMGetJobAttribute(s.handle, job.c_str(), U("last action").c_str(), &value), 0);
  EXPECT_EQ(Text(s, value), "1");
  EXPECT_NE(CallLog().find("JOBM_performAction"), std::string::npos);
  EXPECT_EQ(act(s.handle, jobs, 1, 8, nullptr), 0);  // the results are optional
  EXPECT_EQ(act(s.handle, nullptr, 1, 8, &result), SDM_INVALID);
  EXPECT_EQ(act(nullptr, jobs, 1, 8, &result), SDM_INVALID);

  corvane_ctl_fail_call("JOBM_performAction", -1, -1, 0);
  EXPECT_NE(act(s.handle, jobs, 1, 2, &result), 0);
  EXPECT_EQ(result, act(s.handle, jobs, 1, 2, nullptr));
  corvane_ctl_drop_connection(server.Address().c_str(), -9);
  EXPECT_NE(act(s.handle, jobs, 1, 8, &result), 0);
  EXPECT_NE(result, 0);
}

TEST_F(Requests, AFileIsSentAsAHeldJobAndActedOn) {
  DemoCopy server("192.168.10.99");
  Session s;
  Table t(25);
  Start(server, s, t);
  wxString local = m_temp.File("booklet.pdf");
  qvtest::WriteFile(local, "%PDF-1.4\n");
  auto listOf = [&](const char* action) {
    return KeyValuePairList{{"Source", local}, {"Name", "Booklet"}, {"Action", action}};
  };
  auto lastAction = [&](const QVChar16* id) {
    QVChar16* value = nullptr;
    SDMGetJobAttribute(s.handle, id, U("last action").c_str(), &value);
    return Text(s, value);
  };

  QVChar16* id = nullptr;
  ASSERT_EQ(SDMSendFileToQueue(s.handle, listOf("print"), &id), 0) << CallLog();
  ASSERT_NE(id, nullptr);
  EXPECT_FALSE(Utf8(id).empty());
  EXPECT_EQ(lastAction(id), "1");  // print
  std::string log = CallLog();
  EXPECT_NE(log.find("DL_openSession"), std::string::npos);
  EXPECT_NE(log.find("hold"), std::string::npos);
  delete[] id;

  // "Print" is no action word; without an out address nothing is done after the submission.
  id = nullptr;
  corvane_ctl_clear_log();
  ASSERT_EQ(SDMSendFileToQueue(s.handle, listOf("Print"), &id), 0);
  EXPECT_NE(id, nullptr);
  delete[] id;
  EXPECT_EQ(CallLog().find("JOBM_performAction"), std::string::npos);
  corvane_ctl_clear_log();
  EXPECT_EQ(SDMSendFileToQueue(s.handle, listOf("print"), nullptr), 0);
  EXPECT_NE(CallLog().find("DL_writeFile"), std::string::npos);
  EXPECT_EQ(CallLog().find("JOBM_performAction"), std::string::npos);

  // A file that cannot be sent, a refusing server, no handle.
  id = nullptr;
  KeyValuePairList missing{{"Source", m_temp.File("missing.pdf")}, {"Name", "X"}, {"Action", "print"}};
  EXPECT_EQ(SDMSendFileToQueue(s.handle, missing, &id), SDM_PLAIN_FAILURE);
  EXPECT_EQ(id, nullptr);
  corvane_ctl_fail_call("DL_openSession", -1, 1, 0);
  EXPECT_EQ(SDMSendFileToQueue(s.handle, listOf("print"), &id), SDM_PLAIN_FAILURE);
  EXPECT_EQ(id, nullptr);
  EXPECT_EQ(SDMSendFileToQueue(nullptr, listOf("print"), &id), SDM_INVALID);
  corvane_ctl_drop_connection(server.Address().c_str(), -9);
  EXPECT_EQ(SDMSendFileToQueue(s.handle, listOf("print"), &id), SDM_PLAIN_FAILURE);
  EXPECT_EQ(id, nullptr);
}

TEST_F(Requests, LogicalPrinterLists) {
  DemoCopy server("192.168.10.100");
  Session s;
  Table t(25);
  Start(server, s, t);
  KeyValueArray* attributes = nullptr;
  KeyValueArray* untouched = reinterpret_cast<KeyValueArray*>(&attributes);
  KeyValueArray* templates = untouched;
  ASSERT_EQ(SDMGetLogicalPrinterLists(s.handle, U("hold").c_str(), &attributes, &templates), 0) << CallLog();
  PairVector pairs = Take(s, attributes);
  EXPECT_NE(std::find(pairs.begin(), pairs.end(), std::pair<std::string, std::string>{"LP queue name", "hold"}),
            pairs.end());
  EXPECT_EQ(templates, untouched);  // no template: the second list is empty
  EXPECT_NE(CallLog().find("LP_getLogicalPrinterAttributesList"), std::string::npos);

  EXPECT_EQ(SDMGetLogicalPrinterLists(s.handle, nullptr, &attributes, &templates), SDM_PLAIN_FAILURE);
  EXPECT_EQ(SDMGetLogicalPrinterLists(nullptr, U("hold").c_str(), &attributes, &templates), SDM_INVALID);
  corvane_ctl_fail_call("LP_openSession", -1, 1, 0);
  EXPECT_EQ(SDMGetLogicalPrinterLists(s.handle, U("hold").c_str(), &attributes, &templates), SDM_PLAIN_FAILURE);
  EXPECT_EQ(attributes, nullptr);
  corvane_ctl_drop_connection(server.Address().c_str(), -9);
  EXPECT_EQ(SDMGetLogicalPrinterLists(s.handle, U("hold").c_str(), &attributes, &templates), SDM_PLAIN_FAILURE);
  EXPECT_EQ(attributes, nullptr);
  EXPECT_EQ(templates, untouched);
}

}  // namespace
