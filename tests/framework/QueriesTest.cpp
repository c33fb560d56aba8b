/*
 * Sends queries through the processor and checks which ones reach the adapter, with what
 * arguments, and what comes back. The fake records a call as text, "name:server" plus arguments,
 * and answers the table's queries with kPassCode, so the code and the record together show that a
 * query got through. Two tests run the table from Cases(): one against connected, idle and unknown
 * servers, the other before Initialize. The remaining tests cover answers the processor works out
 * itself, such as feature switches, device lookup and preview paths, and end with the teardown.
 * Fake settings go into `config` before Init and through `comm` after it.
 */
#include <sys/stat.h>

#include <functional>

#include <gtest/gtest.h>

#include "corvane/control.h"
#include "corvane/cxp10.h"
#include "framework/LogicalPrinter.h"
#include "tests/framework/ProcessorFixture.h"
#include "framework/ResultCodes.h"

namespace fake {
namespace {

// The server name stays open so that one row can be run against several servers; the lambda fixes
// the other arguments.
typedef std::function<int(CApplicationProcessor&, const String&)> Query;

// One row of the gate table: the query, whether it needs a connected server, and the record it
// should leave in the fake. Rows that omit the last field get false, meaning the connection is
// checked first.
struct GatedCase {
  // The name the fake records, which need not be the processor's method name:
  // BlockGetNColorOptionMap is the map overload of BlockGetNColorOptions.
  const char* name;
  // If true, a server that is not connected is answered with AP_ERROR_DATA_SOURCE_NOT_FOUND and
  // the adapter is not called. If false, the query goes through for any name, even an empty one.
  bool needsConnection;
  Query call;
  // What the adapter records after "name:server" (the arguments it got).
  const char* arguments;
  // The initialisation is checked before the connection.
  bool initialisedFirst = false;
};

// One call of each kind of gate; the fake records each call with its
// arguments and answers kPassCode, which the processor must pass back.
std::vector<GatedCase> Cases() {
  // The lambdas outlive this function, so what they refer to must be static; that also lets them
  // go without captures. The variables are shared by the rows and keep their contents from call to
  // call. Several expected records count on them staying empty, such as ":1:" for
  // BlockSetJobAttributes, where the list of pairs would follow the last colon.
  static StringPairList pairs, pairs2, pairs3, pairs4, pairs5;
  static std::vector<String> texts;
  static std::vector<int> ints;
  static String text, text2, text3, text4;
  static KeyOptionsRequest keys;
  static KeyDefaultsRequest defaults;
  static std::map<String, String> map;
  static PCMediaMap media;
  static PCMediaTree tree;
  static PCTrayMap trays;
  static DatavaneMasterMap masters;
  static NColorOptionMap ncolor;
  static KeyOptionMap options;
  static AttributeDefaultRecord attr;
  static bool flag;
  static int number;
  static uint32_t id;
  static int64_t big1, big2;
  // GetJobPageCount on "srv" must leave "GetJobPageCount:srv:1". Lists are joined with commas and
  // pairs written as key=value, so two keys with empty values read "a=,b=". Some records hold more
  // than the caller passed: the device link queries turn device index 0 into the name Engine1, and
  // BlockGetNColorOptions adds a false of its own. A new row needs its fake method to record
  // arguments in the same form.
  return {
      {"GetJobList", true, [](CApplicationProcessor& p, const String& s) { return p.GetJobList(s, texts); }, ""},
      {"GetJobPageCount", true, [](CApplicationProcessor& p, const String& s) { return p.GetJobPageCount(s, "1", number); }, ":1"},
      {"GetJobAttribute", true, [](CApplicationProcessor& p, const String& s) { return p.GetJobAttribute(s, "1", "k", text); }, ":1:k"},
      {"BlockGetJobAttributes", true, [](CApplicationProcessor& p, const String& s) { return p.BlockGetJobAttributes(s, "1", pairs); }, ":1"},
      {"BlockUnarchiveJob", true, [](CApplicationProcessor& p, const String& s) { return p.BlockUnarchiveJob(s, "1", text); }, ":1"},
      {"GetJobQueueId", true, [](CApplicationProcessor& p, const String& s) { return p.GetJobQueueId(s, "1", id); }, ":1"},
      {"BlockGetDatavaneNames", true, [](CApplicationProcessor& p, const String& s) { return p.BlockGetDatavaneNames(s, masters); }, ""},
      {"BlockSetJobAttributes", true, [](CApplicationProcessor& p, const String& s) { return p.BlockSetJobAttributes(s, "1", pairs); }, ":1:"},
      {"BlockGetAllPCTrayInfo", true, [](CApplicationProcessor& p, const String& s) { return p.BlockGetAllPCTrayInfo(s, trays); }, ""},
      {"IsOptionalPaperSizeEnabled", false, [](CApplicationProcessor& p, const String& s) { return p.IsOptionalPaperSizeEnabled(s, flag); }, ""},
      {"GetPaperCatalogMediaIds", true, [](CApplicationProcessor& p, const String& s) { return p.GetPaperCatalogMediaIds(s, pairs); }, ""},
      {"BlockGetKeysOptionsOutsidePPD", true, [](CApplicationProcessor& p, const String& s) { return p.BlockGetKeysOptionsOutsidePPD(s, keys, true); }, ":0:true"},
      {"BlockGetKeysDefaultValues", true, [](CApplicationProcessor& p, const String& s) { return p.BlockGetKeysDefaultValues(s, defaults); }, ":0"},
      {"BlockGetHuecraftKeys", true, [](CApplicationProcessor& p, const String& s) { return p.BlockGetHuecraftKeys(s, keys, map); }, ":0"},
      {"GetDeviceKeyOptions", true, [](CApplicationProcessor& p, const String& s) { return p.GetDeviceKeyOptions(s, 0, "k", options, texts); }, ":0:k"},
      {"GetAttributeValues", true, [](CApplicationProcessor& p, const String& s) { return p.GetAttributeValues(s, 0, "a", texts, ints); }, ":0:a"},
      {"GetAttributeDefault", false, [](CApplicationProcessor& p, const String& s) { return p.GetAttributeDefault(s, 0, attr); }, ":0"},
      {"GetEngineTabKickOut", false, [](CApplicationProcessor& p, const String& s) { return p.GetEngineTabKickOut(s, text); }, ""},
      {"GetSystemVersion", false, [](CApplicationProcessor& p, const String& s) { return p.GetSystemVersion(s, text); }, ""},
      {"GetMixedMediaSupport", false, [](CApplicationProcessor& p, const String& s) { return p.GetMixedMediaSupport(s, 0, number); }, ":0"},
      {"BlockGetNColorOptions", true, [](CApplicationProcessor& p, const String& s) { return p.BlockGetNColorOptions(s, pairs); }, ":false"},
      {"BlockGetNColorOptionMap", true, [](CApplicationProcessor& p, const String& s) { return p.BlockGetNColorOptions(s, ncolor); }, ""},
      {"GetServerPresetSettings", true, [](CApplicationProcessor& p, const String& s) { return p.GetServerPresetSettings(s, nullptr, pairs, pairs2, pairs3); }, ":"},
      {"GetServerPresetSettingsEx", true, [](CApplicationProcessor& p, const String& s) { return p.GetServerPresetSettingsEx(s, L"p", pairs, pairs2, pairs3, pairs4, pairs5); }, ":p"},
      {"SaveServerPreset", true, [](CApplicationProcessor& p, const String& s) { return p.SaveServerPreset(s, L"p", pairs, 0); }, ":p::0"},
      {"DownloadFile", false, [](CApplicationProcessor& p, const String& s) { return p.DownloadFile(s, "f", "q", "j", "u"); }, ":f:q:j:u"},
      {"PutFile", false, [](CApplicationProcessor& p, const String& s) { return p.PutFile(s, "r", "l", 0); }, ":r:l:0"},
      {"DeleteFile", false, [](CApplicationProcessor& p, const String& s) { return p.DeleteFile(s, "r"); }, ":r"},
      {"GetDeviceCount", false, [](CApplicationProcessor& p, const String& s) { return p.GetDeviceCount(s, number); }, ""},
      {"GetServerDiskInfo", true, [](CApplicationProcessor& p, const String& s) { return p.GetServerDiskInfo(s, big1, big2); }, ""},
      {"BlockGetQueueAttributes", true, [](CApplicationProcessor& p, const String& s) { return p.BlockGetQueueAttributes(s, "hold", pairs, pairs2); }, ":hold"},
      {"ValidateServerUserAuth", true, [](CApplicationProcessor& p, const String& s) { return p.ValidateServerUserAuth(s, "u", "p"); }, ":u:p"},
      {"SetConnectionStatus", false, [](CApplicationProcessor& p, const String& s) { return p.SetConnectionStatus(s, 1); }, ":1"},
      {"GetServerHandleTexts", true, [](CApplicationProcessor& p, const String& s) { return p.GetServerHandleTexts(s, text, text2); }, ""},
      {"GetPluginCount", true, [](CApplicationProcessor& p, const String& s) { return p.GetPluginCount(s, "k", number); }, ":k"},
      {"GetKeyOptionDisplayString", false, [](CApplicationProcessor& p, const String& s) { return p.GetKeyOptionDisplayString(s, 0, "c", "k", text); }, ":0:c:k"},
      {"GetLocalizedString", false, [](CApplicationProcessor& p, const String& s) { return p.GetLocalizedString(s, "k", text); }, ":k"},
      {"GetStringWithContext", false, [](CApplicationProcessor& p, const String& s) { return p.GetStringWithContext(s, 1, "c", "k", text); }, ":1:c:k"},
      {"GetContextStringsUtf8", false, [](CApplicationProcessor& p, const String& s) { StringPairList keys{{"a", ""}, {"b", ""}}; return p.GetContextStringsUtf8(s, "ctx", keys); }, ":ctx:a=,b="},
      {"GetPaperCatalogPageSizes", true, [](CApplicationProcessor& p, const String& s) { return p.GetPaperCatalogPageSizes(s, map); }, ""},
      {"GetPaperCatalogPageSizesForUpdate", true, [](CApplicationProcessor& p, const String& s) { return p.GetPaperCatalogPageSizesForUpdate(s, map); }, ""},
      {"GetMailboxNames", true, [](CApplicationProcessor& p, const String& s) { std::vector<String> names{"1", "2"}; return p.GetMailboxNames(s, 0, names); }, ":0:1,2"},
      {"GetOutputProfileOptionNames", true, [](CApplicationProcessor& p, const String& s) { return p.GetOutputProfileOptionNames(s, pairs); }, ""},
      {"DoesDeviceLinkProfileExist", true, [](CApplicationProcessor& p, const String& s) { return p.DoesDeviceLinkProfileExist(s, 0, "src", "out", flag); }, ":Engine1:de:src:out", true},
      {"GetDeviceLinkProfile", true, [](CApplicationProcessor& p, const String& s) { return p.GetDeviceLinkProfile(s, 0, {"c", "src"}, {"d", "out"}, text); }, ":Engine1:de:c=src:d=out", true},
      {"BlockGetMailboxNumberNames", true, [](CApplicationProcessor& p, const String& s) { StringPairList m{{"0", ""}, {"1", ""}}; return p.BlockGetMailboxNumberNames(s, 2, m); }, ":2:0=,1="},
      {"BlockSubmitJobFile", false, [](CApplicationProcessor& p, const String& s) { return p.BlockSubmitJobFile(s, "/tmp/a.pdf", "J", "hold", text); }, ":/tmp/a.pdf:J:hold:"},
      {"PerformPluginJobAction", true, [](CApplicationProcessor& p, const String& s) { return p.PerformPluginJobAction(s, {"1", "2"}, 18, 1, true); }, ":1,2:18:1:true"},
      {"GetCalibration", false, [](CApplicationProcessor& p, const String& s) { char a[256] = {}, b[256] = {}; return p.GetCalibration(s, nullptr, "d", a, b); }, ":null:d"},
  };
}

TEST_F(ProcessorTest, GatesAndPassThrough) {
  ASSERT_EQ(Init(), 0);
  Connect("srv");
  // "idle" is known but never connected. Together with an unknown and an empty name it covers the
  // ways a server can lack a connection, which a gated query must answer alike.
  ASSERT_EQ(CDataMgr::Instance()->AddDataSource("idle"), 0);
  for (const GatedCase& c : Cases()) {
    EXPECT_EQ(c.call(*processor, "srv"), kPassCode) << c.name << " on a connected server";
    // Comparing the whole record checks the order and value of the arguments as well as the fact
    // that the call was made.
    EXPECT_EQ(comm->LastCall(), std::string(c.name) + ":srv" + c.arguments);
    for (const char* server : {"idle", "unknown", ""}) {
      // The error code alone would not show that the adapter was left alone, so the number of
      // recorded calls is compared as well.
      std::size_t before = comm->Calls().size();
      if (c.needsConnection) {
        EXPECT_EQ(c.call(*processor, server), AP_ERROR_DATA_SOURCE_NOT_FOUND) << c.name << " on " << server;
        EXPECT_EQ(comm->Calls().size(), before) << c.name << " reached the adapter for " << server;
      } else {
        // These queries leave the judgement to the adapter, so the name is passed on as given and
        // no error is made up here.
        EXPECT_EQ(c.call(*processor, server), kPassCode) << c.name << " on " << server;
        EXPECT_EQ(comm->LastCall(), std::string(c.name) + ":" + server + c.arguments);
      }
    }
  }
}

TEST_F(ProcessorTest, AnEmptyContextKeyIsAnsweredWithoutTheAdapter) {
  ASSERT_EQ(Init(), 0);
  Connect("srv");
  std::size_t before = comm->Calls().size();
  // The old text shows that the output is cleared and not merely left as it was.
  String text = "old";
  EXPECT_EQ(processor->GetStringWithContext("srv", 0, "c", "", text), 0);
  EXPECT_EQ(text, "");
  EXPECT_EQ(comm->Calls().size(), before);
}

TEST_F(ProcessorTest, GatesBeforeInitialisation) {
  processor = CApplicationProcessor::Instance();
  for (const GatedCase& c : Cases()) {
    // The two gates come in different orders. GetJobList looks for the connection first and
    // reports a missing data source. GetDeviceLinkProfile needs a connection too but checks the
    // initialisation first, and DownloadFile has no connection gate, so both report
    // AP_ERROR_NOT_INITIALIZED.
    int expected = c.needsConnection && !c.initialisedFirst ? AP_ERROR_DATA_SOURCE_NOT_FOUND
                                                            : AP_ERROR_NOT_INITIALIZED;
    EXPECT_EQ(c.call(*processor, "srv"), expected) << c.name;
  }
}

TEST_F(ProcessorTest, FeatureValues) {
  config.features = {{"a", "YES"}, {"b", "Yes"}, {"c", "1"}, {"d", "2"}, {"e", "10"},
                     {"f", "3abc"}, {"g", "0"}, {"h", "-1"}, {"i", "no"}, {"j", "true"},
                     {"k", "abc3"}, {"l", ""}, {"m", " 7"}, {"n", "99999999999"}};
  ASSERT_EQ(Init(), 0);
  Connect("srv");
  // A feature is on for "yes" in any of the letter cases tried, or for text that starts with a
  // number above zero: "3abc" reads as 3 and " 7" as 7.
  for (const char* on : {"a", "b", "c", "d", "e", "f", "m"})
    EXPECT_TRUE(processor->IsFeatureEnabled("srv", on)) << on;
  // "true" is no accepted word, and "abc3" does not start with a number. 99999999999 is beyond the
  // 32-bit limit of 2147483647 and counts as off instead of wrapping to some other number.
  for (const char* off : {"g", "h", "i", "j", "k", "l", "n", "missing"})
    EXPECT_FALSE(processor->IsFeatureEnabled("srv", off)) << off;
  String value = "old";
  // The return value says whether the key was found, 1 or 0, and is not an error code. A missing
  // key also clears the output, so an earlier value cannot be taken for the answer.
  EXPECT_EQ(processor->GetDataSourceUserValue("srv", "d", value), 1);
  EXPECT_EQ(value, "2");
  EXPECT_EQ(processor->GetDataSourceUserValue("srv", "missing", value), 0);
  EXPECT_EQ(value, "");
  EXPECT_FALSE(processor->IsFeatureEnabled("other", "a"));
}

TEST_F(ProcessorTest, PaperCatalogAndCurveGates) {
  ASSERT_EQ(Init(), 0);
  Connect("srv");
  PCMediaMap media;
  StringPairList columns;
  String checksum;
  CurvePresetMap curves;
  // With the feature off the query succeeds without data. A caller therefore cannot conclude from
  // 0 that the containers were filled.
  EXPECT_EQ(processor->BlockGetPCData("srv", media, columns), 0) << "feature off: no call";
  EXPECT_EQ(processor->GetPaperCatalogChecksum("srv", checksum), 0);
  EXPECT_EQ(processor->BlockGetCurvePreset("srv", curves), 0);
  std::vector<std::string> calls = comm->Calls();
  // rfind with position 0 tests whether the record begins with the name, so a call would be found
  // whatever server or arguments follow it.
  EXPECT_EQ(calls.end(), std::find_if(calls.begin(), calls.end(), [](const std::string& c) {
              return c.rfind("BlockGetPCData", 0) == 0 || c.rfind("GetPaperCatalogChecksum", 0) == 0 ||
                     c.rfind("BlockGetCurvePreset", 0) == 0;
            })) << "feature off: no call";
  PCTrayMap trays;
  EXPECT_EQ(processor->BlockGetAllPCTrayInfo("srv", trays), kPassCode)
      << "trays have no feature gate";
  // Disconnecting leaves the server in the disconnected state; the reset comes before it is
  // connected again under other features.
  processor->DisconnectServer("srv", true);
  processor->ResetServerState("srv");

  // The living adapter has its own copy of the settings, so the change must be made there. The
  // fixture's `config` is then brought into line for any adapter the factory may make later.
  comm->config.features = {{"NONPPP_PAPER_CATALOG", "yes"}, {"IMAGEVIEWER_CURVES", "1"}};
  config = comm->config;
  ASSERT_EQ(processor->ConnectServer("srv", "u", "p", true), 0);
  // The same three queries now reach the adapter. The two features are switched on by different
  // spellings, "yes" and "1".
  EXPECT_EQ(processor->BlockGetPCData("srv", media, columns), kPassCode);
  EXPECT_EQ(comm->LastCall(), "BlockGetPCData:srv");
  EXPECT_EQ(processor->GetPaperCatalogChecksum("srv", checksum), kPassCode);
  EXPECT_EQ(comm->LastCall(), "GetPaperCatalogChecksum:srv");
  EXPECT_EQ(processor->BlockGetCurvePreset("srv", curves), kPassCode);
  EXPECT_EQ(comm->LastCall(), "BlockGetCurvePreset:srv");
}

TEST_F(ProcessorTest, DeviceLookupAndSpecialtyToner) {
  // Two devices make 0 and 1 the valid indexes, so the lookups below try 2 and -1, one step
  // outside on either side.
  config.devices = {"Engine1", "Engine2"};
  ASSERT_EQ(Init(), 0);
  Connect("srv");
  bool exists = false;
  StringPairList profiles;
  EXPECT_EQ(processor->DoesDeviceLinkProfileExist("srv", 2, "a", "b", exists), AP_ERROR_NO_DEVICES);
  EXPECT_EQ(processor->GetDeviceLinkProfiles("srv", -1, profiles), AP_ERROR_NO_DEVICES);
  // An unknown server is reported as such, although index 0 could not be found either: the server
  // is looked up before the device.
  EXPECT_EQ(processor->GetDeviceLinkProfiles("none", 0, profiles), AP_ERROR_DATA_SOURCE_NOT_FOUND);

  String abbreviation;
  // Device 1 is Engine2, and "*ZQGold" loses its "*ZQ" to give the property
  // SPECIALTYTONERS.Gold.ABBREVIATION. The answer GLD then becomes part of the key
  // ABBREVIATION_GLD, whose localised text "G" is taken because it is a single character.
  EXPECT_EQ(processor->GetSpecialtyTonerAbbreviation("srv", 1, abbreviation, "*ZQGold"), 0);
  EXPECT_EQ(abbreviation, "G") << "a one-character localised text replaces it";
  std::vector<std::string> calls = comm->Calls();
  EXPECT_NE(std::find(calls.begin(), calls.end(),
                      "GetColorProperty:Engine2:SPECIALTYTONERS.Gold.ABBREVIATION"),
            calls.end());
  EXPECT_NE(std::find(calls.begin(), calls.end(), "Localized:ABBREVIATION_GLD"), calls.end());
  // Two characters are already too long, so the result falls back to GLD.
  comm->localizedAbbreviation = "GD";
  EXPECT_EQ(processor->GetSpecialtyTonerAbbreviation("srv", 1, abbreviation, "*ZQGold"), 0);
  EXPECT_EQ(abbreviation, "GLD") << "a longer text leaves the server's abbreviation";
  EXPECT_EQ(processor->GetSpecialtyTonerAbbreviation("srv", 1, abbreviation, ""), -100)
      << "the colorant lookup's code comes back";
}

TEST_F(ProcessorTest, JobAttributesFollowTheEncoding) {
  ASSERT_EQ(Init(1, "UTF8"), 0);
  EXPECT_EQ(processor->SetJobAttributes("srv", "7", {{"Title", L"\u00e9t\u00e9"}}), 0);
  std::vector<std::string> calls = comm->Calls();
  // In UTF-8 the character U+00E9 becomes the two bytes C3 A9. The text arrives in this form with
  // its key unchanged.
  EXPECT_EQ(calls.back(), "SetJobAttributes:7:Title=\xc3\xa9t\xc3\xa9");
  // Initialize refuses a second call while the processor is initialised, so changing the encoding
  // takes a Shutdown first.
  processor->Shutdown();
  CProcessorSettings s;
  s.encoding = "ISO8859_1";
  ASSERT_EQ(processor->Initialize(&s), 0);
  EXPECT_EQ(processor->SetJobAttributes("srv", "7", {{"Title", "x"}}), 0);
  calls = comm->Calls();
  // The conversion has to come directly before the call that uses its result. The fake marks
  // converted text with a leading "c", so "cTitle=cx" proves that the converted key and value were
  // sent, not the caller's.
  EXPECT_EQ(calls[calls.size() - 2], "ConvertJobAttributes");
  EXPECT_EQ(calls.back(), "SetJobAttributes:7:cTitle=cx");
}

TEST_F(ProcessorTest, JobPreviewPathIsOneComponentOfThePrivateFolder) {
  ASSERT_EQ(Init(), 0);
  Connect("srv");
  String folder = tmp.Path() + "/ap_tmp";
  // The test makes the folder itself, because Init has not created it and an older preview must
  // lie there before the query runs.
  ASSERT_EQ(::mkdir(folder.utf8_str(), 0700), 0);
  ASSERT_TRUE(qvtest::WriteFile(folder + "/1234_3.jpg", "old"));
  String path;
  int rotation = 0;
  // An empty path asks the processor to choose one. It joins job id and page, so "1234" and 3
  // become 1234_3.jpg in the temporary folder.
  EXPECT_EQ(processor->GetJobPreviewFile("srv", "1234", 3, path, rotation), 0);
  EXPECT_EQ(path, folder + "/1234_3.jpg");
  EXPECT_EQ(qvtest::ReadFile(path), "jpeg") << "the older file was replaced";
  EXPECT_EQ(rotation, 90);
  // The id becomes part of a file name, so one with a slash, a dot name or an empty one is
  // refused, and no path is handed out.
  for (const char* id : {"../escape", "a/b", "..", ".", ""}) {
    String p;
    EXPECT_EQ(processor->GetJobPreviewFile("srv", id, 1, p, rotation), AP_ERROR_JOB_ID_NOT_FOUND)
        << id;
    EXPECT_TRUE(p.empty());
  }
  struct stat st;
  // This is where "../escape" with page 1 would have ended up if it had simply been joined to the
  // folder: one level above ap_tmp.
  EXPECT_NE(::stat((tmp.Path() + "/escape_1.jpg").utf8_str(), &st), 0);
  String given = tmp.File("mine.jpg");
  // With a path given, the id no longer shapes a file name, so even "../x" is accepted.
  EXPECT_EQ(processor->GetJobPreviewFile("srv", "../x", 1, given, rotation), 0)
      << "a caller's own path is used unchanged";
  EXPECT_EQ(given, tmp.File("mine.jpg"));
}

TEST_F(ProcessorTest, TheConnectionTimeoutReachesTheAdapter) {
  processor = CApplicationProcessor::Instance();
  // Init has no parameter for the connection timeout, so its steps are repeated here by hand.
  processor->SetTimings(timings);
  CProcessorSettings s;
  s.workingFolder = tmp.Path();
  s.connectionTimeout = 45;
  ASSERT_EQ(processor->Initialize(&s), 0);
  EXPECT_EQ(comm->processorTimeout, 45);
}

TEST_F(ProcessorTest, ReadyFileAndTemplateQueriesReportTheRealOutcome) {
  ASSERT_EQ(Init(), 0);
  ASSERT_EQ(CDataMgr::Instance()->AddDataSource("srv"), 0);
  EXPECT_FALSE(processor->TestServerReady("srv")) << "not connected is not ready";
  EXPECT_FALSE(processor->FileExists("srv", "/x")) << "not connected: no file known";
  StringPairList templates;
  EXPECT_EQ(processor->GetTemplateFileList("srv", "hold", templates),
            AP_ERROR_DATA_SOURCE_NOT_FOUND);

  ASSERT_EQ(processor->ConnectServer("srv", "u", "p", true), 0);
  // Being connected in the manager's books is not enough for this query; it also needs a session
  // handle from the adapter, and the fake has none yet.
  EXPECT_FALSE(processor->TestServerReady("srv")) << "no session handle";
  // A real session of the simulated demo server.
  corvane_ctl_reset();
  CorvaneConnection* handle = nullptr;
  ASSERT_EQ(INIT_connectUTF8("192.168.10.20", "admin", "demo-admin", "OPD5_client", "k", "opd4",
                             -1, -1, 20, -1, 0, &handle, 0),
            0);
  // The adapter only borrows the handle. The test opened the session and closes it again below.
  comm->connectionHandle = handle;
  EXPECT_TRUE(processor->TestServerReady("srv"));
  // The setting lasts for one query: the first check reports not ready and the next one ready
  // again. The processor must therefore ask the server each time and not keep an earlier answer.
  corvane_ctl_set_not_ready("192.168.10.20", 1);
  EXPECT_FALSE(processor->TestServerReady("srv"));
  EXPECT_TRUE(processor->TestServerReady("srv"));
  // The handle is taken back before the session is closed, so the adapter is not left pointing at
  // a closed connection.
  comm->connectionHandle = nullptr;
  EXPECT_EQ(INIT_disconnectFromServer(handle, 0), 0);
  EXPECT_TRUE(processor->IsHostLocal("localhost"));
  EXPECT_FALSE(processor->IsHostLocal("192.168.10.20"));
  EXPECT_TRUE(processor->FileExists("srv", "/x"));
  EXPECT_EQ(processor->GetTemplateFileList("srv", "hold", templates), 0);
  ASSERT_EQ(templates.size(), 1u);
  // The template belongs to the printer asked for: "hold" gives "Booklet hold", and "print"
  // further down gives "Booklet print".
  EXPECT_EQ(templates[0].key, "Booklet hold");
  comm->logicalPrintersResult = -3411;
  // Emptied first, so that the check after the failed call shows whether that call added anything.
  templates.clear();
  EXPECT_EQ(processor->GetTemplateFileList("srv", "hold", templates), -3411);
  EXPECT_TRUE(templates.empty());
  comm->logicalPrintersResult = 0;
  StringPairList attributes;
  EXPECT_EQ(processor->GetLogicalPrinterData("srv", "print", attributes, templates, false), 0);
  EXPECT_FALSE(attributes.empty());

  // The lists of one printer name; any failure to read them is -4000, and
  // nothing partial comes out.
  StringPairList first, second;
  ASSERT_EQ(processor->GetLogicalPrinterLists("srv", "print", first, second, 0, 1), 0);
  EXPECT_FALSE(first.empty());
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0].key, "Booklet print");
  first.clear();
  second.clear();
  comm->logicalPrintersResult = -3411;
  // GetTemplateFileList passed -3411 on, while this query replaces it with its own code. The
  // unknown server below gets that same code too, so a caller cannot tell the causes apart.
  EXPECT_EQ(processor->GetLogicalPrinterLists("srv", "print", first, second, 0, 1), AP_ERROR_FILE_TRANSFER_FAILED);
  comm->logicalPrintersResult = 0;
  EXPECT_EQ(processor->GetLogicalPrinterLists("unknown", "print", first, second, 0, 1), AP_ERROR_FILE_TRANSFER_FAILED);
  EXPECT_TRUE(first.empty());
  EXPECT_TRUE(second.empty());
}

TEST_F(ProcessorTest, TeardownEndsQueuesFolderAndAdapterInOrder) {
  ASSERT_EQ(Init(1 | kOptionQueueUpdates), 0);
  EventSink sink;
  Subscribe(sink, kEventConnected);
  Connect("srv");
  // Waiting for the event proves that the connection was reported and delivered before the
  // teardown begins.
  ASSERT_TRUE(sink.Wait(1));
  String logo;
  ASSERT_EQ(CDataMgr::Instance()->MakeLogoFilePath("srv", logo), 0);
  // A real file at the manager's own path means the teardown has something on disk to deal with,
  // not just state in memory.
  ASSERT_TRUE(qvtest::WriteFile(logo, "bmp"));
  int destroyed = FakeComm::destroyed.load();
  // The adapter dies with the processor, so `comm` must not be used from here on. The fixture's
  // TearDown calls DestroyInstance once more, which has to work with no processor left.
  EXPECT_TRUE(CApplicationProcessor::DestroyInstance());
  EXPECT_EQ(FakeComm::destroyed.load(), destroyed + 1);
  struct stat st;
  EXPECT_NE(::stat((tmp.Path() + "/ap_tmp").utf8_str(), &st), 0) << "ap_tmp removed";
  EXPECT_EQ(::stat(tmp.Path().utf8_str(), &st), 0) << "the working folder stays";
  // Instance() now gives a new, empty manager, so neither the jobs nor the server of the old one
  // can be found.
  EXPECT_EQ(CDataMgr::Instance()->CheckJob("srv", "1"), AP_ERROR_DATA_SOURCE_NOT_FOUND);
  int32_t state;
  EXPECT_EQ(CDataMgr::Instance()->GetServerState("srv", state), AP_ERROR_DATA_SOURCE_NOT_FOUND)
      << "the data-source manager went with the processor";
  // With the processor gone there is nothing to deliver an event, and the manager reports that as
  // an error code.
  EXPECT_EQ(CDataMgr::Instance()->PublishEvent("srv", 15, nullptr, -1), AP_ERROR_NOT_INITIALIZED);
}

}  // namespace
}  // namespace fake
