// The server record over a table whose entries answer from a fake server:
// start-up failures, the demonstration record, feature flags, server calls,
// language, status texts and device lists.
#include <gtest/gtest.h>
#include <wx/log.h>

#include <algorithm>
#include <memory>
#include <thread>
#include <typeinfo>

#include "tests/quillset/qvmanager/FakeTable.h"
#include "platform/os/Prompt.h"
#include "platform/text/CodePage.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/qvmanager/QVServer.h"
#include "quillset/qvmanager/ZQVKRInfo.h"
#include "tests/support/TestEnv.h"

using qvtest::FakeTable;

namespace {

// Prompts are answered at once and counted.
class ServerRecord : public ::testing::Test {
 protected:
  void SetUp() override {
    // The hook stands in for the user: it answers wxOK at once, so code that prompts does not
    // block the test run. It keeps the old hook for TearDown and stores message and caption joined
    // by a bar, which is the form the tests compare, as in "PPD or PDD was missing!|Fatal Error!".
    m_previous = qvos::SetPromptHook([this](const qvos::PromptRequest& r) {
      prompts.push_back(std::string(r.message.utf8_str()) + "|" + std::string(r.caption.utf8_str()));
      return wxOK;
    });
  }
  // The lambda set in SetUp holds a pointer to this fixture, and gtest destroys the fixture after
  // its one test. A hook left in place would write into a dead object at the next prompt.
  void TearDown() override { qvos::SetPromptHook(m_previous); }
  // One entry per prompt, in order. gtest makes a new fixture object for each test, so the counts
  // start at zero without any clearing.
  std::vector<std::string> prompts;

 private:
  qvos::PromptHook m_previous;
};

std::string DemoPpd() { return std::string(qvtest::Fixture("servers/demo/ppd/demo.ppd").utf8_str()); }

// The messages the toolkit's log functions receive while it lives.
class CapturedLog : public wxLog {
 public:
  // Initialisation follows the member order: first this object becomes the active target, then
  // logging is switched on. Both calls return the former setting, which the destructor needs.
  CapturedLog() : m_previous(wxLog::SetActiveTarget(this)), m_enabled(wxLog::EnableLogging(true)) {}
  // Undoes the constructor's two steps in reverse order. It must run before the object's memory
  // goes, since wxLog would otherwise keep a pointer to a dead target.
  ~CapturedLog() override {
    wxLog::EnableLogging(m_enabled);
    wxLog::SetActiveTarget(m_previous);
  }
  std::string text;

 protected:
  // Overriding at this level skips wxLog's own formatting, which would add a time stamp and a
  // level prefix. That is why the tests can compare whole texts with nothing but a newline after
  // each message.
  void DoLogRecord(wxLogLevel, const wxString& msg, const wxLogRecordInfo&) override {
    text += std::string(msg.utf8_str()) + "\n";
  }

 private:
  wxLog* m_previous;
  bool m_enabled;
};

TEST_F(ServerRecord, AStartWithoutAUsableTableFailsAtItsFirstStep) {
  for (int version : {-1, 0}) {
    FakeTable t(version);
    // The server text is a good one, the same that starts a server in later tests, so the failure
    // can come only from the table: version -1, version 0 or a null pointer.
    t.server.serverData = "Demo1" + DemoPpd();
    for (SDMFuncList* table : {t.get(), static_cast<SDMFuncList*>(nullptr)}) {
      QVServer server(0, table);
      CapturedLog log;
      // gtest allows one stdout capture at a time and aborts on a second. Each CaptureStdout
      // therefore needs its GetCapturedStdout before the loop comes round again.
      testing::internal::CaptureStdout();
      EXPECT_FALSE(server.RunInitInfo());
      wxLog::FlushActive();
      // The host's standard output stays the host's: the message is logged.
      EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
      EXPECT_EQ(server.GetStatus(), kStatusStartFailed);
      EXPECT_EQ(log.text, "QVServer::InitInfo Err 0xA003\n");
    }
  }
}

TEST_F(ServerRecord, ServerDataWithoutADescriptionWritesBothLines) {
  FakeTable t(25);
  // Well-formed XML, but without a printer description in it. The start gets further than with an
  // unusable table and so logs two lines, 0xA002 and then 0xA003, where the table failure above
  // logs 0xA003 alone. The expected text fixes their order too.
  t.server.serverData = "<?xml version=\"1.0\"?><SDMData/>";
  QVServer server(0, t.get());
  CapturedLog log;
  testing::internal::CaptureStdout();
  EXPECT_FALSE(server.RunInitInfo());
  wxLog::FlushActive();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(log.text, "QVServer::InitInfo Err 0xA002\nQVServer::InitInfo Err 0xA003\n");
  EXPECT_EQ(server.GetStatus(), kStatusStartFailed);
}

TEST_F(ServerRecord, TextThatIsNotServerDataFailsTheStart) {
  FakeTable t(25);
  t.server.serverData = "<SDMData";
  QVServer server(0, t.get());
  testing::internal::CaptureStdout();
  EXPECT_FALSE(server.RunInitInfo());
  // The text is dropped, but the call has to stay: it ends the capture, and one left open would
  // abort the next test that starts its own.
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(server.GetStatus(), kStatusStartFailed);
}

TEST_F(ServerRecord, TheDemonstrationTextBuildsOneModelForEachHostMode) {
  struct {
    char mode;
    const char* scope;
    int hostMode;
  } cases[] = {{'1', "OPD", 2}, {'0', "Driver", 1}};
  for (const auto& c : cases) {
    FakeTable t(25);
    // The text is "Demo", one mode digit and the path of the description. "Demo1" plus the path
    // gives scope "OPD" and host mode 2, and "Demo0" plus the path gives "Driver" and host mode 1.
    t.server.serverData = std::string("Demo") + c.mode + DemoPpd();
    QVServer server(0, t.get());
    ASSERT_TRUE(server.RunInitInfo()) << c.scope;
    EXPECT_EQ(server.GetStatus(), 0);
    EXPECT_EQ(server.ServerData().m_szControlScope, c.scope);
    EXPECT_EQ(server.GetHostMode(), c.hostMode);
    ASSERT_EQ(server.ServerData().m_devices.size(), 1u);
    ASSERT_EQ(server.ServerData().m_ppdLocations.size(), 1u);
    EXPECT_EQ(server.ServerData().m_ppdLocations[0], wxString::FromUTF8(DemoPpd().c_str()));
    ASSERT_EQ(server.GetControlInfos().size(), 1u);
    ZQControlInfo* model = server.GetControlInfos()[0];
    EXPECT_NE(model->FindControl(L"*PageSize"), nullptr);
    QVModelExtras* extras = server.GetModelExtras(model);
    ASSERT_NE(extras, nullptr);
    // Only a driver host's model gets the driver-customisation record.
    EXPECT_EQ(extras->vkr != nullptr, c.hostMode == 1);
    // A driver host always works on the first device's model.
    EXPECT_EQ(server.GetControlInfo(3) == model, c.hostMode == 1);
  }
  EXPECT_EQ(prompts.size(), 1u);  // the OPD host's request for device 3
}

TEST_F(ServerRecord, AMissingDescriptionIsReportedAndTheServerDoesNotStart) {
  FakeTable t(25);
  // The text has the right form and only the path leads nowhere. The start must then fail with
  // exactly one prompt, a status other than 0 and no half-built model in the list.
  t.server.serverData = "Demo1/nonexistent/none.ppd";
  QVServer server(0, t.get());
  EXPECT_FALSE(server.RunInitInfo());
  ASSERT_EQ(prompts.size(), 1u);
  EXPECT_EQ(prompts[0], "PPD or PDD was missing!|Fatal Error!");
  EXPECT_NE(server.GetStatus(), 0);
  EXPECT_TRUE(server.GetControlInfos().empty());
}

TEST_F(ServerRecord, ModelsAreSharedAndResetOrMadeAnewPerRequest) {
  FakeTable t(25);
  t.server.serverData = "Demo1" + DemoPpd();
  QVServer server(0, t.get());
  ASSERT_TRUE(server.RunInitInfo());
  ZQControlInfo* shared = server.GetControlInfo(0);
  ASSERT_EQ(shared, server.GetControlInfos()[0]);
  // Leaves a selection behind so that the release has something to reset. A shared model is
  // emptied on release, not deleted, and the next request for device 0 gets the same pointer
  // again.
  shared->m_vecSelectedJobs = {0, 1};
  server.ReleaseControlInfo(shared);
  EXPECT_TRUE(server.IsResetJobs());
  EXPECT_TRUE(shared->m_vecSelectedJobs.empty());
  EXPECT_EQ(server.GetControlInfo(0), shared);

  // From here device 0 lends a new model for each request. The borrower must hand it back through
  // ReleaseControlInfo, which deletes it, so the pointer is dead afterwards, unlike the shared
  // one.
  server.SetPerRequest(0, true);
  ZQControlInfo* own = server.GetControlInfo(0);
  ASSERT_NE(own, nullptr);
  EXPECT_NE(own, shared);
  server.ReleaseControlInfo(own);  // deleted: the sanitizer sees a leak or a double free otherwise
  // The record has one device, so -1 and 5 are both out of range. Each gives null and one prompt,
  // which accounts for the two prompts expected below; the valid requests above add none.
  EXPECT_EQ(server.GetControlInfo(-1), nullptr);
  EXPECT_EQ(server.GetControlInfo(5), nullptr);
  EXPECT_EQ(prompts.size(), 2u);
}

TEST_F(ServerRecord, DeviceListsFallBackToTheFirstDeviceAndAreEmptyWithoutOne) {
  FakeTable t(25);
  QVServer server(0, t.get());
  // No device record at all: nothing is lent, never another device's list.
  EXPECT_TRUE(server.GetDeviceDefaults(0).empty());
  EXPECT_TRUE(server.GetInstalledOptions(0).empty());
  EXPECT_EQ(server.GetDeviceDefaultValue(L"*PageSize", 0), L"");
  // Nothing is checked after this call. It shows that writing a default with no device at all is a
  // harmless no-op and does not index an empty list.
  server.SetDeviceDefaultValue(0, StringPair(L"*PageSize", L"A4"));

  auto& devices = server.ServerData().m_devices;
  devices.resize(2);
  devices[0].m_keyDefaults = {StringPair(L"*PageSize", L"A4")};
  devices[1].m_keyDefaults = {StringPair(L"*PageSize", L"Letter")};
  devices[0].m_installedOptions = {StringPair(L"ZQCreaseOpt", L"True")};
  // With two devices, -1, 2 and 7 all lie outside 0 to 1 and fall back to device 0, so they read
  // "A4". Index 1 is valid and keeps its own "Letter".
  for (int index : {-1, 2, 7}) {
    EXPECT_EQ(server.GetDeviceDefaultValue(L"*PageSize", index), L"A4") << index;
    EXPECT_EQ(server.GetInstalledOptions(index).size(), 1u);
  }
  EXPECT_EQ(server.GetDeviceDefaultValue(L"*PageSize", 1), L"Letter");
  // Writes fall back as reads do: index 7 changes the default of device 0 from "A4" to "A3".
  server.SetDeviceDefaultValue(7, StringPair(L"*PageSize", L"A3"));
  EXPECT_EQ(server.GetDeviceDefaultValue(L"*PageSize", 0), L"A3");
  // Setting a default only replaces a pair that is already there. An unknown key is dropped, so
  // device 1 still has one pair.
  server.SetDeviceDefaultValue(1, StringPair(L"*Missing", L"x"));
  EXPECT_EQ(devices[1].m_keyDefaults.size(), 1u);
}

TEST_F(ServerRecord, HostModeAndLanguageFollowTheirTables) {
  EXPECT_EQ(HostModeOfScope(L"OPD"), 2);
  EXPECT_EQ(HostModeOfScope(L"Driver"), 1);
  // The scope is compared with its case: "driver" is not "Driver" and gives 0, the same answer as
  // an empty scope.
  EXPECT_EQ(HostModeOfScope(L"driver"), 0);
  EXPECT_EQ(HostModeOfScope(L""), 0);
  // The spelling counts, and not evenly: "PT_BR" gives 6 but "PT" gives 0, and "zh_TW" gives 10
  // but "zh_tw" gives 0. Folding the case before the lookup would break these rows. Unknown and
  // empty locales give 0, the same id as "en".
  const struct {
    const wchar_t* locale;
    int32_t id;
  } languages[] = {{L"en", 0},    {L"en_gb", 1}, {L"fr", 2},  {L"it", 3},   {L"de", 4},    {L"ja", 8},
                   {L"pt", 6},    {L"PT_BR", 6}, {L"PT", 0},  {L"zh_GBK", 9}, {L"zh", 9},  {L"zh_TW", 10},
                   {L"zh_tw", 0}, {L"cs_CZ", 19}, {L"th", 23}, {L"xx", 0},   {L"", 0}};
  for (const auto& l : languages) EXPECT_EQ(QVServer::GetLanguageId(l.locale), l.id) << l.locale;
}

TEST_F(ServerRecord, ConvertersReadTheLocalesCodePage) {
  // "\xE9" is e-acute in Mac Roman; "\x82\xA0" is hiragana A in code page 932.
  const struct {
    const wchar_t* locale;
    std::string bytes;
    const wchar_t* text;
  } cases[] = {{L"en", "\x8E", L"\u00E9"},    {L"de", "\x8E", L"\u00E9"},        {L"", "\x8E", L"\u00E9"},
               {L"ja", "\x82\xA0", L"\u3042"}, {L"pl", "\xC3\xA9", L"\u00E9"},   {L"ko_KR", "\xC3\xA9", L"\u00E9"},
               {L"utf8", "\xC3\xA9", L"\u00E9"}, {L"ru", "\xC0", L"\u0410"},      {L"zh_tw", "\xA4\x40", L"\u4E00"},
               {L"zh_GBK", "\xD2\xBB", L"\u4E00"}};
  for (const auto& c : cases) {
    // MakeTextConverter hands over a new converter that the caller must delete, hence the
    // unique_ptr.
    std::unique_ptr<wxMBConv> conv(MakeTextConverter(c.locale));
    ASSERT_NE(conv, nullptr);
    // Each row decodes bytes that mean something else in another page, so a wrong choice shows up.
    // Here "zh_tw" in lower case does read its traditional Chinese bytes A4 40 as U+4E00, although
    // the language table above answers 0 for that spelling.
    EXPECT_EQ(wxString(c.bytes.c_str(), *conv), wxString(c.text)) << c.locale;
  }
}

TEST_F(ServerRecord, CodePageConvertersTellTheirCodePage) {
  const struct {
    const wchar_t* locale;
    const char* page;  // null: UTF-8
  } cases[] = {{L"en", "MACINTOSH"}, {L"", "MACINTOSH"}, {L"ja", "CP932"},   {L"zh", "CP936"},   {L"zh_CN", "CP936"},
               {L"zh_GBK", "CP936"}, {L"zh_TW", "CP950"}, {L"ru", "CP1251"}, {L"tr", "CP1254"}, {L"th", "CP874"},
               {L"utf8", nullptr},   {L"pl", nullptr}};
  for (const auto& c : cases) {
    std::unique_ptr<wxMBConv> conv(MakeTextConverter(c.locale));
    ASSERT_NE(conv, nullptr);
    if (!c.page) {
      const wxMBConv& utf8 = *conv;
      // typeid on a reference gives the object's real type and compares it exactly, so a class
      // merely derived from wxMBConvUTF8 would fail here.
      EXPECT_TRUE(typeid(utf8) == typeid(wxMBConvUTF8)) << c.locale;
      continue;
    }
    // The converter and its clone are of the named kind.
    std::unique_ptr<wxMBConv> clone(conv->Clone());
    for (const wxMBConv* one : {conv.get(), clone.get()}) {
      // This has to be an ASSERT: the static_cast on the next line is valid only for an object of
      // this very type, and a failed assertion leaves the test before the cast is reached. Testing
      // the clone as well catches a Clone that returns some other kind of converter.
      ASSERT_TRUE(typeid(*one) == typeid(qvtext::CodePageConverter)) << c.locale;
      EXPECT_EQ(static_cast<const qvtext::CodePageConverter&>(*one).Name(), c.page) << c.locale;
    }
  }
}

TEST_F(ServerRecord, NumericFeaturesSetTheirFlagsAtTheirThresholds) {
  // Each feature has two rows, one on either side of its threshold: 25 is off and 26 on, 20 is off
  // and 21 on, 3 is off and 4 on. The 25 passed to FakeTable below is the table's version and has
  // nothing to do with the feature value 25.
  const struct {
    const char* name;
    const char* value;
    int flag;  // job flag index, or -1 for UTF8
    bool on;
  } cases[] = {{"VUDAZEDIDIRE", "25", 0, false}, {"VUDAZEDIDIRE", "26", 0, true}, {"VDPImpose", "20", 1, false},
               {"VDPImpose", "21", 1, true},     {"UTF8_VERSION", "3", -1, false}, {"UTF8_VERSION", "4", -1, true}};
  for (const auto& c : cases) {
    FakeTable t(25);
    t.server.features[c.name] = c.value;
    QVServer server(0, t.get());
    server.ReadFeatureFlags();
    // The UTF8 flag has its own getter, so -1 must be sorted out before it could be used as an
    // index into the job flags.
    bool on = c.flag < 0 ? server.IsUtf8Server() : server.JobFlags()[c.flag];
    EXPECT_EQ(on, c.on) << c.name << "=" << c.value;
  }
}

TEST_F(ServerRecord, FeatureFlagsNeedTheFeatureEntry) {
  FakeTable t(25);
  t.server.features["GA1_TRAPPING"] = "yes";
  t.server.features["JOB_PRESET"] = "1";
  QVServer server(0, t.get());
  server.ReadFeatureFlags();
  EXPECT_TRUE(server.JobFlags()[3]);
  EXPECT_TRUE(server.JobFlags()[5]);  // no PRODUCTION1_TABS: no tabs
  EXPECT_TRUE(server.JobFlags()[7]);  // no PrintSchedule
  EXPECT_TRUE(server.FurtherFeatureFlags()[2]);

  FakeTable without(25);
  without.server.features = t.server.features;
  without.server.features["VUDAZEDIDIRE"] = "30";
  // The features are all still there, and 30 is well over the threshold of 26, but the entry that
  // answers for them is gone. No flag may be set then, not even 5 and 7, which an absent feature
  // switches on when the entry exists.
  without.Clear(zqsdm::kSlotIsFeatureEnabled);
  QVServer other(0, without.get());
  other.ReadFeatureFlags();
  for (int i = 0; i < 9; ++i) EXPECT_FALSE(other.JobFlags()[i]) << i;
}

TEST_F(ServerRecord, MaxCopiesComesOnlyFromAnEnabledFeature) {
  FakeTable t(25);
  QVServer server(0, t.get());
  server.ReadMaxCopies();
  // The limit without the feature is 9999. The fake is read again at each ReadMaxCopies, so a
  // feature added after the server was built takes effect on the next read and gives 500.
  EXPECT_EQ(server.GetMaxCopies(), 9999);
  t.server.features["MAXCOPIES"] = "500";
  server.ReadMaxCopies();
  EXPECT_EQ(server.GetMaxCopies(), 500);
}

// The two attributes read the same text by different rules: "1" switches on the SPD mapping but
// not the height-to-length flag. Neither trims blanks, so "yes " is off for both, and neither
// accepts "01" or "on".
TEST_F(ServerRecord, AttributeFlagsFollowTheirOwnRules) {
  const struct {
    const char* value;
    bool spd;
    bool heightToLength;
  } cases[] = {{"yes", true, true},   {"True", true, true}, {"1", true, false},
               {"01", false, false},  {"on", false, false}, {"yes ", false, false}};
  for (const auto& c : cases) {
    FakeTable t(25);
    t.server.attributes["SPD_MAPPING_ENABLE"] = c.value;
    t.server.attributes["SUBSTRATE_HEIGHT_TO_LENGTH"] = c.value;
    QVServer server(0, t.get());
    // The flag starts as the opposite of the expected answer. A read that did nothing would then
    // fail the check instead of passing by luck.
    server.SetSpdMappingEnabled(!c.spd);
    server.ReadSpdMappingEnable(0);
    EXPECT_EQ(server.IsSpdMappingEnabled(), c.spd) << c.value;
    EXPECT_EQ(server.IsSubstrateHeightToLength(), c.heightToLength) << c.value;
  }
  // An old table: the flag is cleared, the test answers no.
  FakeTable old(5);
  old.server.attributes["SPD_MAPPING_ENABLE"] = "yes";
  QVServer server(0, old.get());
  server.SetSpdMappingEnabled(true);
  // The attribute says "yes", but version 5 of the table is too old for it. The read must still
  // clear the flag set a line earlier, so a stale true does not survive.
  server.ReadSpdMappingEnable(0);
  EXPECT_FALSE(server.IsSpdMappingEnabled());
}

TEST_F(ServerRecord, TheMultiColourMapFlagStaysOnceSet) {
  FakeTable t(25);
  QVServer server(0, t.get());
  t.server.colour["SPOT.MULTICOLORMAP.NSEPARATIONS"] = "2";
  server.ReadMultiColorMapSeparations();
  EXPECT_TRUE(server.IsMultiColorMap());
  // The read with "2" sets the flag, and the later read with "1" does not clear it. Both reads
  // must go to the same server object for this to show.
  t.server.colour["SPOT.MULTICOLORMAP.NSEPARATIONS"] = "1";
  server.ReadMultiColorMapSeparations();
  EXPECT_TRUE(server.IsMultiColorMap());
}

TEST_F(ServerRecord, ServerGenerationAndTabVersion) {
  // An info 18 of "11" is enough by itself. Otherwise info 1 decides by the character after
  // "b_talon", in either case: "B_TALON4" and "b_talon9x" are new, while "B_TALON3", "B_TALON"
  // with nothing after it and "B_TALONx" are not. So "10" with "B_TALON4" is still new.
  const struct {
    const char* info18;  // null: not available
    const char* info1;
    bool newGeneration;
  } generations[] = {{"11", nullptr, true},       {"10", "B_TALON4", true},  {"10", nullptr, false},
                     {nullptr, "b_talon9x", true}, {nullptr, "B_TALON3", false}, {nullptr, "B_TALON", false},
                     {nullptr, "B_TALONx", false}};
  for (const auto& g : generations) {
    FakeTable t(25);
    if (g.info18) t.server.info[18] = g.info18;
    if (g.info1) t.server.info[1] = g.info1;
    QVServer server(0, t.get());
    EXPECT_EQ(server.IsNewServerGeneration(), g.newGeneration) << (g.info18 ? g.info18 : "-") << " "
                                                               << (g.info1 ? g.info1 : "-");
  }
  const struct {
    const char* value;
    int32_t version;
  } tabs[] = {{"2", 2}, {"1x", 1}, {"3", 0}, {" 2", 0}, {"", 0}};
  for (const auto& tab : tabs) {
    FakeTable t(25);
    t.server.features["SheetwrightTabVersion"] = tab.value;
    QVServer server(0, t.get());
    EXPECT_EQ(server.GetSheetwrightTabVersion(), tab.version) << "'" << tab.value << "'";
  }
}

TEST_F(ServerRecord, ServerCallsKeepTheirOutputsOnAFailureAndFreeWhatTheyTake) {
  FakeTable t(25);
  QVServer server(0, t.get());
  String info = L"old";
  // The counter is static and shared by all fake tables, so other tests have moved it already.
  // Only the difference can be checked: no free after the failed call, which took nothing, and
  // exactly one after the call that received a text.
  int frees = FakeTable::FreeCount();
  EXPECT_FALSE(server.GetServerInfo(4, info));
  EXPECT_EQ(info, L"old");
  EXPECT_EQ(FakeTable::FreeCount(), frees);
  t.server.info[4] = "Build 5204";
  EXPECT_TRUE(server.GetServerInfo(4, info));
  EXPECT_EQ(info, L"Build 5204");
  EXPECT_EQ(FakeTable::FreeCount(), frees + 1);

  // Only the top bit of the attribute query's answer is kept.
  t.server.attributeStatus["X"] = 7100;
  // 7100 is far below 2 to the power of 31, so its top bit is clear and the answer is 0. A caller
  // cannot tell this failure code from success.
  EXPECT_EQ(server.QueryServerAttribute(0, nullptr, L"X"), 0);
  EXPECT_EQ(server.ValidateUser(1, nullptr, nullptr, nullptr), -1);
}

TEST_F(ServerRecord, APageCountWithoutItsEntryIsZero) {
  FakeTable t(25);
  QVServer server(0, t.get());
  EXPECT_EQ(server.GetJobPageCount(L"job1"), 12);
  // The call before this line shows that the entry works and gives 12. With the slot cleared the
  // answer is 0, which looks the same to a caller as a job without pages.
  t.Clear(zqsdm::kSlotGetJobPageCount);
  EXPECT_EQ(server.GetJobPageCount(L"job1"), 0);
}

TEST_F(ServerRecord, CalibrationInfoBecomesOneLinePerPart) {
  // Each backslash ends a part, and each part becomes one line. Two in a row enclose an empty
  // part, so A, two backslashes and B give "A", an empty line and "B". A leading backslash gives
  // an empty first line, but a trailing one adds nothing. The lines are appended, so "before"
  // stays in front.
  const struct {
    const char* text;
    const char* lines;
  } cases[] = {{"A\\B\\C", "A\nB\nC\n"}, {"A\\\\B", "A\n\nB\n"}, {"A\\", "A\n"}, {"\\A", "\nA\n"}};
  for (const auto& c : cases) {
    FakeTable t(25);
    t.server.calibration = c.text;
    QVServer server(0, t.get());
    String out = L"before\n";
    EXPECT_EQ(server.GetOutsideCalibrationInfo(out), 0);
    EXPECT_EQ(out, String("before\n") + c.lines) << c.text;
  }
  FakeTable old(11);
  QVServer server(0, old.get());
  String out;
  EXPECT_EQ(server.GetOutsideCalibrationInfo(out), 4096);
}

TEST_F(ServerRecord, SuppliesAndTraysAreReadRecordByRecord) {
  FakeTable t(25);
  auto supply = [](const char* colorant, const char* name, int32_t level, int32_t present) {
    SDMSupplyRecord r{};
    static std::vector<std::u16string> texts;
    // The records point straight into these strings, and a short string keeps its characters
    // inside the string object itself. If the vector grew past its reserve it would move the
    // strings and leave the pointers dangling, so no more than 64 texts may be added.
    texts.reserve(64);
    if (colorant) {
      texts.push_back(qvtext::ToUtf16(colorant));
      r.colorant = &texts.back()[0];
    }
    if (name) {
      texts.push_back(qvtext::ToUtf16(name));
      r.name = &texts.back()[0];
    }
    r.level = level;
    r.present = present;
    r.values[0] = 1;
    return r;
  };
  t.server.supplies = {supply("vidMarkerColorantV12", nullptr, 50, 1), supply("V10", nullptr, 20, 0),
                       supply("6", nullptr, 70, 1), supply(nullptr, "Clear", 30, 1), supply(nullptr, "Clear", 31, 1)};
  QVServer server(0, t.get());
  String letters;
  std::vector<int32_t> levels;
  std::map<String, std::vector<int32_t>> values;
  std::vector<bool> named;
  ASSERT_TRUE(server.GetMarkerSupplies(letters, levels, values, named));
  // The codes give one letter each, V12 as O, V10 as K and 6 as C, while a supply without a code
  // gives its full name. Run together like this the text cannot be split again, which is why the
  // list form below exists.
  EXPECT_EQ(letters, L"OKCClearClear");
  // The second supply reports level 20 but is marked not present, so its level becomes -1. A level
  // of 0 would instead read as an empty supply.
  EXPECT_EQ(levels, (std::vector<int32_t>{50, -1, 70, 30, 31}));
  EXPECT_EQ(named, (std::vector<bool>{false, false, false, true, true}));
  ASSERT_EQ(values.size(), 1u);
  // Each supply keeps its own name; one without a code is black.
  t.server.supplies.push_back(supply(nullptr, nullptr, 5, 1));
  std::vector<String> names;
  // The lists still hold the five entries of the first call. Cleared, they can be compared in size
  // with the names, whether the call appends or replaces.
  levels.clear();
  named.clear();
  ASSERT_TRUE(server.GetMarkerSupplies(names, levels, values, named));
  EXPECT_EQ(names, (std::vector<String>{L"O", L"K", L"C", L"Clear", L"Clear", L"K"}));
  EXPECT_EQ(levels.size(), names.size());

  SDMTrayRecord tray{};
  std::u16string slot = qvtext::ToUtf16("Tray1");
  // The record points into the local string, which must live until GetInputTrays has read it. The
  // other texts stay null from the zeroed record.
  tray.texts[1] = &slot[0];
  tray.level = 40;
  tray.maximum = 0;
  t.server.trays = {tray};
  std::vector<String> slots, sizes, types, weights;
  std::vector<int32_t> trayLevels;
  ASSERT_TRUE(server.GetInputTrays(slots, sizes, types, weights, trayLevels));
  EXPECT_EQ(slots, std::vector<String>{L"Tray1"});
  // A tray without a size still adds an empty text, so the lists stay parallel and one index means
  // the same tray in each of them.
  EXPECT_EQ(sizes, std::vector<String>{L""});
  // With a maximum of 0 the level 40 has nothing to be measured against, and -1 is reported in its
  // place.
  EXPECT_EQ(trayLevels, std::vector<int32_t>{-1});
}

TEST_F(ServerRecord, AFailedPresetDownloadIsReturned) {
  FakeTable t(25);
  QVServer server(0, t.get());
  EXPECT_EQ(server.GetServerPresetFile(L"p1", L"/tmp/x"), 0);
  t.server.resourceFileStatus = 7548;
  EXPECT_EQ(server.GetServerPresetFile(L"p1", L"/tmp/x"), 7548);
  FakeTable old(4);
  QVServer oldServer(0, old.get());
  // The constant is above the largest int32_t, so the cast turns it into the negative value the
  // call returns. It differs from both 0 and the server's own status, such as the 7548 that is
  // passed on unchanged above.
  EXPECT_EQ(oldServer.GetServerPresetFile(L"p1", L"/tmp/x"), static_cast<int32_t>(0x80000000u));
}

TEST_F(ServerRecord, StatusReportsFillTheirTexts) {
  QVServer server(0, nullptr);
  // Kind 1 fills the third text and leaves the other two alone; kind 0 fills the state or the
  // detail, depending on its code. The table is null throughout, as these texts need no server.
  server.SetStatus(1, L"", L"third");
  server.SetStatus(0, L"vid_printing", L"Printing");
  String state, detail, third;
  server.GetStatusTexts(state, detail, third);
  EXPECT_EQ(state, L"Printing");
  EXPECT_EQ(detail, L"");
  EXPECT_EQ(third, L"third");
  // A kind 0 report replaces both texts, not just its own: the jam goes into the detail and the
  // earlier "Printing" is emptied, so the two never show together here.
  server.SetStatus(0, L"VID_paper_jam", L"Jam");
  server.GetStatusTexts(state, detail, third);
  EXPECT_EQ(state, L"");
  EXPECT_EQ(detail, L"Jam");
  server.SetStatus(0, L"other", L"");
  // Kind 2 changes none of the three texts, even with a text of its own. The report before it,
  // with a code that is neither state nor detail, has emptied the first two, and "third" from the
  // start of the test is still there.
  server.SetStatus(2, L"STR_IDLE", L"Idle");
  server.GetStatusTexts(state, detail, third);
  EXPECT_EQ(state + detail, L"");
  EXPECT_EQ(third, L"third");
  EXPECT_TRUE(server.HasThirdStatusText());
}

TEST_F(ServerRecord, StatusTextsOfTwoServersAreWrittenAndReadUnderOneLock) {
  QVServer a(0, nullptr), b(1, nullptr);
  // The flag is read in one thread and set in another, so a plain bool would itself be a data
  // race.
  std::atomic<bool> stop{false};
  std::thread reader([&] {
    while (!stop) {
      String s, d, t;
      a.GetStatusTexts(s, d, t);
      b.HasThirdStatusText();
      a.HasThirdStatusText();
    }
  });
  std::thread writerA([&] {
    // The kind alternates between 0 and 1, so the writer touches all the texts of server a while
    // the reader copies them.
    for (int i = 0; i < 2000; ++i) a.SetStatus(i % 2, L"STR_BUSY", String::Format("a%d", i));
  });
  std::thread writerB([&] {
    for (int i = 0; i < 2000; ++i) b.SetStatus(1, L"", String::Format("b%d", i));
  });
  // The writers are joined before the flag is set, so the reader keeps reading for as long as
  // anything is written. All three threads must be joined before the servers and the flag go out
  // of scope; destroying a thread that is still joinable ends the program.
  writerA.join();
  writerB.join();
  stop = true;
  reader.join();
  String s, d, t;
  b.GetStatusTexts(s, d, t);
  // The last of the 2000 rounds has i = 1999. Seeing it in b shows that no write was lost and that
  // nothing from server a got into b.
  EXPECT_EQ(t, L"b1999");
}

}  // namespace

namespace {

// The imposition entries record what reaches them.
struct ImposeLog {
  // The table takes plain function pointers, which cannot carry state, so the log has to be
  // static. It outlives the test, and a test must clear it before it compares.
  static std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
  }
  static int32_t& BindStatus() {
    static int32_t status = 0;
    return status;
  }
  static int32_t Bind(void*, const QVChar16* id) {
    Calls().push_back("bind " + qvtest::FakeUtf8(id));
    return BindStatus();
  }
  // The job's text comes first.
  static int32_t SetTemplate(void*, const QVChar16* job, const QVChar16* name) {
    Calls().push_back("template " + qvtest::FakeUtf8(job) + " '" + qvtest::FakeUtf8(name) + "'");
    return 0;
  }
  static int32_t SetFolder(void*, const QVChar16* job, const QVChar16* folder) {
    Calls().push_back("folder " + qvtest::FakeUtf8(job) + " " + qvtest::FakeUtf8(folder));
    return 0;
  }
  static int32_t FinishSize(void*, int32_t*) {
    Calls().push_back("finish");
    return 0;
  }
  static int32_t Enumerate(void*, const QVChar16*, const QVChar16*, KeyValueArray** out) {
    KeyValuePairList list{StringPair(L"T1", L"First"), StringPair(L"T2", L"Second")};
    return zqsdm::ToKeyValueArray(list, out);
  }
};

TEST_F(ServerRecord, ImpositionCallsNeedTheirEntriesVersionsAndABoundJob) {
  for (int version : {8, 9, 10}) {
    FakeTable t(version);
    t.Set<zqsdm::kSlotImposeSetJobHandle>(&ImposeLog::Bind);
    t.Set<zqsdm::kSlotImposeSetTemplate>(&ImposeLog::SetTemplate);
    t.Set<zqsdm::kSlotImposeSetCustomTemplateFolder>(&ImposeLog::SetFolder);
    t.Set<zqsdm::kSlotImposeGetFinishSizeType>(&ImposeLog::FinishSize);
    QVServer server(0, t.get());
    ImposeLog::Calls().clear();
    EXPECT_EQ(server.SetImposeTemplateFolder(L"j1", L"/f"), version >= 9) << version;
    EXPECT_EQ(server.GetImposeFinishSizeType(L"j1"), version >= 10) << version;
    // The job is bound once and first, whatever the version: version 8 binds and then refuses both
    // calls, 9 adds the folder, and 10 adds the finish size. The second call is for the same job
    // and adds no further bind.
    std::vector<std::string> expected{"bind j1"};
    if (version >= 9) expected.push_back("folder j1 /f");
    if (version >= 10) expected.push_back("finish");
    EXPECT_EQ(ImposeLog::Calls(), expected) << version;
  }
  FakeTable t(25);
  t.Set<zqsdm::kSlotImposeSetJobHandle>(&ImposeLog::Bind);
  t.Set<zqsdm::kSlotImposeSetTemplate>(&ImposeLog::SetTemplate);
  t.Set<zqsdm::kSlotImposeEnumerateTemplate>(&ImposeLog::Enumerate);
  QVServer server(0, t.get());
  ImposeLog::Calls().clear();
  EXPECT_TRUE(server.SetImposeTemplate(L"j1", L"DefTemplateOpt"));
  // The default's key is matched with its case. "DefTemplateOpt" reaches the entry as an empty
  // name, while "defTemplateOpt" is taken for an ordinary template and passed on as it is.
  EXPECT_TRUE(server.SetImposeTemplate(L"j1", L"defTemplateOpt"));
  // With a failing bind the template entry must not be reached, so the log ends in a lone "bind
  // j1". The status is static and has to go back to 0, or later calls would fail as well.
  ImposeLog::BindStatus() = 4096;
  EXPECT_FALSE(server.SetImposeTemplate(L"j1", L"T2"));
  ImposeLog::BindStatus() = 0;
  EXPECT_EQ(ImposeLog::Calls(), (std::vector<std::string>{"bind j1", "template j1 ''", "bind j1",
                                                          "template j1 'defTemplateOpt'", "bind j1"}));
  KeyValuePairList list{StringPair(L"Old", L"kept")};
  EXPECT_TRUE(server.EnumerateImposeTemplates(L"j1", L"", list));
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].key, L"DefTemplateOpt");  // the list's first pair, not the first appended
  EXPECT_EQ(list[1].key, L"T1");
  EXPECT_FALSE(server.IsImposePluginInstalled());
}

TEST_F(ServerRecord, AConstraintQuestionGivesTheModelItsSelectionBack) {
  FakeTable t(25);
  t.server.serverData = "Demo1" + DemoPpd();
  QVServer server(0, t.get());
  ASSERT_TRUE(server.RunInitInfo());
  ZQControlInfo* model = server.GetControlInfos()[0];
  ASSERT_EQ(model->CreateMultiJobInfo(), ZQ_OK);
  model->AddJob();
  model->AddJob();
  // The model knows two jobs but the server's list gets only this one. Job index 1 is therefore
  // unknown to the server, and the first question below is answered false.
  auto* job = new QVJob(0, L"", L"", L"", 0);
  job->m_szSettings = {StringPair(L"*PageSize", L"A4")};
  server.Jobs().push_back(job);
  EXPECT_FALSE(server.IsOptionConstrainedForJob(2, StringPair(L"PageSize", L"A4"), 1));  // no such job
  // The order is the wrong way round on purpose: the question must give back the selection exactly
  // as it was, not a sorted copy or just the job it asked about. Its own answer does not matter
  // here. The empty selection further down must come back empty too.
  model->SetSelectedJobs({1, 0});
  server.IsOptionConstrainedForJob(2, StringPair(L"PageSize", L"A4"), 0);
  std::vector<int> after;
  model->GetSelectedJobs(after);
  EXPECT_EQ(after, (std::vector<int>{1, 0}));
  model->SetSelectedJobs({});
  server.IsOptionConstrainedForJob(2, StringPair(L"PageSize", L"A4"), 0);
  model->GetSelectedJobs(after);
  EXPECT_TRUE(after.empty());
}

}  // namespace

namespace {

// The key-defaults entry answers "*" for the output profile, "Letter" for the
// page size and nothing for the rest, and records the keys it was asked for.
struct KeyDefaultsLog {
  static std::vector<std::string>& Keys() {
    static std::vector<std::string> keys;
    return keys;
  }
  // The array is both question and answer: the keys come in, and the values are written into the
  // same pairs. Pairs left alone count as unanswered. The log is cleared first, so it holds the
  // keys of the latest call only.
  static int32_t Get(void*, int64_t, KeyValueArray* array) {
    Keys().clear();
    for (uint64_t i = 0; i < array->count; ++i) {
      const std::string key = qvtest::FakeUtf8(array->pairs[i].key);
      Keys().push_back(key);
      if (key == "ZQOutProfile") array->pairs[i].value = qvtest::FakeText("*");
      if (key == "PageSize") array->pairs[i].value = qvtest::FakeText("Letter");
    }
    return 0;
  }
};

bool Has(const std::vector<std::string>& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

TEST_F(ServerRecord, KeyDefaultsComeFromTheServerWithTheDescriptionForBlankAnswers) {
  FakeTable t(25);
  t.server.serverData = "Demo1" + DemoPpd();
  t.Set<zqsdm::kSlotGetKeyDefaults>(&KeyDefaultsLog::Get);
  QVServer server(0, t.get());
  ASSERT_TRUE(server.RunInitInfo());
  server.ServerData().m_szServer = L"192.168.10.20";
  ZQControlInfo* model = server.GetControlInfos()[0];
  model->m_bBidi = true;  // an online model
  server.RefreshKeyDefaults(model, 7);  // no such device: the first
  // Keys go to the server without their asterisk but are stored with it, so the list asked for has
  // "PageSize" while the defaults below are read as "*PageSize".
  EXPECT_TRUE(Has(KeyDefaultsLog::Keys(), "PageSize"));
  EXPECT_TRUE(Has(KeyDefaultsLog::Keys(), "USEMIXEDMEDIA"));
  EXPECT_FALSE(Has(KeyDefaultsLog::Keys(), "ZQPCMGID"));  // no paper-catalog families
  EXPECT_EQ(server.GetDeviceDefaultValue(L"*PageSize", 0), L"Letter");
  String profile;
  model->GetPPDDefault(L"*ZQOutProfile", profile);
  EXPECT_EQ(server.GetDeviceDefaultValue(L"*ZQOutProfile", 0), profile);  // "*" is no answer
  EXPECT_EQ(FindPairValue(model->m_szServerKeyValues, L"*PageSize"), L"Letter");
}

TEST_F(ServerRecord, ADriverHostAsksTheServerOnlyForItsDynamicKeys) {
  FakeTable t(25);
  t.server.serverData = "Demo0" + DemoPpd();
  t.Set<zqsdm::kSlotGetKeyDefaults>(&KeyDefaultsLog::Get);
  QVServer server(0, t.get());
  ASSERT_TRUE(server.RunInitInfo());
  ZQControlInfo* model = server.GetControlInfos()[0];
  model->m_bBidi = true;
  server.GetModelExtras(model)->paperCatalogFamilies = true;
  server.RefreshKeyDefaults(model, 0);
  EXPECT_TRUE(Has(KeyDefaultsLog::Keys(), "ZQOutProfile"));  // flagged "Dynamic"
  EXPECT_FALSE(Has(KeyDefaultsLog::Keys(), "PageSize"));
  EXPECT_TRUE(Has(KeyDefaultsLog::Keys(), "ZQPCMGID"));
  // The fake would have answered "Letter" had it been asked. The empty default shows that the key
  // was neither sent nor filled from elsewhere.
  EXPECT_EQ(server.GetDeviceDefaultValue(L"*PageSize", 0), L"");
  // The fake gives no value for this key, and the stored default is then "-1" rather than an empty
  // text. The key is asked for only because the paper-catalog flag was set above; the test before
  // this one leaves it unset.
  EXPECT_EQ(server.GetDeviceDefaultValue(L"*ZQPCMGID", 0), L"-1");
}

TEST_F(ServerRecord, ColourSelectionsAndFiltersFollowTheSettingsFlags) {
  std::map<String, zqsdm::SDMKeyOptions> lists;
  lists[L"ZQOutProfile"].options = {StringPair(L"P1", L"Profile 1")};
  // P1 is already listed, so the new pair is ignored and the old text stays. P0 is new but has an
  // empty text and is ignored as well, which keeps the list at one entry. P2 has both a new key
  // and a text, and goes to the front.
  QVServer::RecordColourSelection(lists, L"*ZQOutProfile", StringPair(L"P1", L"again"));
  QVServer::RecordColourSelection(lists, L"*ZQOutProfile", StringPair(L"P0", L""));
  EXPECT_EQ(lists[L"ZQOutProfile"].options.size(), 1u);
  QVServer::RecordColourSelection(lists, L"*ZQOutProfile", StringPair(L"P2", L"Profile 2"));
  ASSERT_EQ(lists[L"ZQOutProfile"].options.size(), 2u);
  EXPECT_EQ(lists[L"ZQOutProfile"].options[0].key, L"P2");
  QVServer::RecordColourSelection(lists, L"*ZQMissing", StringPair(L"P2", L"x"));
  // count is used because operator[] would create the very entry whose absence is being checked.
  EXPECT_EQ(lists.count(L"ZQMissing"), 0u);

  int scope = 2, pdl = 0, lang = 0;
  ZQControlInfo model(false, false, scope, pdl, lang, false);
  ASSERT_GE(model.LoadPrinterDescription(qvtest::Fixture("qvmanager/colour.ppd"), wxConvUTF8), 0);
  model.InitializeAfterLoad();
  // The check further down is worth something only if the fixture file really carries this flag,
  // so the test stops here if it does not.
  ASSERT_TRUE(model.HasFlag(L"*ZQSimulation", L"HucrftExp"));
  lists[L"ZQSimulation"].options = {StringPair(L"GRACoL", L"GRACoL")};
  lists[L"ZQRGBSource"].options = {StringPair(L"AdobeRGB", L"Adobe RGB")};
  std::map<String, zqsdm::SDMKeyOptions> out;
  QVServer::FilterColourOptions(&model, lists, out);
  // A colour-expert setting takes server options only when it is also dynamic.
  EXPECT_EQ(out.count(L"ZQSimulation"), 0u);
  EXPECT_EQ(out.count(L"ZQRGBSource"), 1u);
  EXPECT_EQ(out.count(L"ZQOutProfile"), 1u);
}

TEST_F(ServerRecord, ServerDataThatDoesNotReadLeavesTheCachedDataAlone) {
  FakeTable t(25);
  t.server.serverData = "Demo1" + DemoPpd();
  QVServer server(0, t.get());
  ASSERT_TRUE(server.RunInitInfo());
  // A broken text must not cost the server the data it already has: the apply answers false and
  // the one description path from the start is still there. An empty text is refused in the same
  // way.
  server.SetServerDataText(L"<SDMData");
  EXPECT_FALSE(server.ApplyServerDataText());
  EXPECT_EQ(server.ServerData().m_ppdLocations.size(), 1u);
  server.SetServerDataText(L"");
  EXPECT_FALSE(server.ApplyServerDataText());
}

}  // namespace

namespace {

struct PresetLog {
  static KeyValuePairList& Saved() {
    static KeyValuePairList saved;
    return saved;
  }
  static int32_t& Status() {
    static int32_t status = 0;
    return status;
  }
  static int32_t Save(void*, const QVChar16*, const KeyValueArray* array, int32_t) {
    // The pairs are copied into a list of the test's own, so they can be checked after the call
    // without relying on the caller's array.
    Saved() = zqsdm::FromKeyValueArray(array);
    return Status();
  }
};

TEST_F(ServerRecord, APresetTakesTheJobsSettingsWithoutAsterisksAndReturnsTheSave) {
  FakeTable t(25);
  t.server.serverData = "Demo1" + DemoPpd();
  t.Set<zqsdm::kSlotSaveResource>(&PresetLog::Save);
  QVServer server(0, t.get());
  ASSERT_TRUE(server.RunInitInfo());
  ZQControlInfo* model = server.GetControlInfos()[0];
  auto* job = new QVJob(0, L"", L"", L"", 0);
  job->m_szSettings = {StringPair(L"*PageSize", L"A4"), StringPair(L"*ZQPrintSize", L"A3"),
                       StringPair(L"*ZQNotASetting", L"7")};
  server.Jobs().push_back(job);

  const struct {
    // The print size is saved from version 30 on and left out at 29. When saved it is "A4", the
    // job's page size, and not the "A3" the job holds under its own print-size key.
    int32_t booklet;
    bool printSize;
  } cases[] = {{29, false}, {30, true}};
  for (const auto& c : cases) {
    model->m_iBMVersion = c.booklet;
    PresetLog::Saved().clear();
    EXPECT_EQ(server.SaveServerPreset(0, L"preset1", model), 0);
    const KeyValuePairList& saved = PresetLog::Saved();
    for (const StringPair& p : saved) EXPECT_FALSE(p.key.StartsWith(L"*")) << p.key;
    EXPECT_EQ(FindPairValue(saved, L"PageSize"), L"A4");
    EXPECT_EQ(FindPairValue(saved, L"ZQPrintSize"), c.printSize ? L"A4" : L"");
    EXPECT_EQ(FindPairValue(saved, L"ZQNotASetting"), L"7");
  }
  // A failed save is the caller's answer, and so is a job that is not there.
  PresetLog::Status() = 7115;
  EXPECT_EQ(server.SaveServerPreset(0, L"preset1", model), 7115);
  PresetLog::Status() = 0;
  EXPECT_EQ(server.SaveServerPreset(3, L"preset1", model), static_cast<int32_t>(0x80000000u));
  FakeTable old(6);
  QVServer oldServer(0, old.get());
  // The old server gets a job at index 0, so the refusal comes from its table of version 6 and not
  // from a missing job.
  oldServer.Jobs().push_back(new QVJob(0, L"", L"", L"", 0));
  EXPECT_EQ(oldServer.SaveServerPreset(0, L"preset1", model), static_cast<int32_t>(0x80000000u));
}

}  // namespace

namespace {

TEST_F(ServerRecord, ForwardersAnswerTheirNotAvailableValuesOnAnOldTable) {
  FakeTable t(17);
  QVServer server(0, t.get());
  KeyValuePairList masters{StringPair(L"m1", L"")};
  std::vector<String> names;
  // There is no common sign for "not available": this call answers true and leaves its lists
  // alone, the loads answer 0x80000000, and the localized strings answer 0. A caller has to know
  // the value of each call.
  EXPECT_TRUE(server.GetMasterJobs(0, masters, names));
  EXPECT_EQ(masters.size(), 1u);
  EXPECT_TRUE(names.empty());
  zqsdm::CSDMData record;
  EXPECT_EQ(server.LoadMasters(&record), static_cast<int32_t>(0x80000000u));
  EXPECT_EQ(server.LoadControlBarOptions(0, &record), static_cast<int32_t>(0x80000000u));
  EXPECT_EQ(server.ListResourcesByKind(1, names, 0), static_cast<int32_t>(0x80000000u));
  EXPECT_FALSE(server.ServerFileExists(L"/x"));
  EXPECT_FALSE(server.IsPaperCatalogChanged());
  KeyValuePairList strings{StringPair(L"kept", L"")};
  EXPECT_EQ(server.GetLocalizedStrings(3, strings), 0);
  EXPECT_EQ(strings.size(), 1u);
  // The handle starts out as something other than null, so the null seen afterwards must have been
  // written by the call itself.
  void* handle = &server;
  EXPECT_FALSE(server.GetCorvaneServerHandle(&handle));
  EXPECT_EQ(handle, nullptr);
}

int32_t AnswerProfiles(void*, const QVChar16* const*, KeyValueArray** out, int32_t*) {
  return zqsdm::ToKeyValueArray(KeyValuePairList{StringPair(L"Coated", L"id1")}, out);
}

TEST_F(ServerRecord, ProfileListsNeedVersionSixteen) {
  for (int version : {15, 16}) {
    FakeTable t(version);
    t.Set<zqsdm::kSlotGetOutputProfiles>(&AnswerProfiles);
    QVServer server(0, t.get());
    KeyValuePairList profiles;
    std::vector<String> items;
    String name;
    // Version 15 has the entry set as well, yet the call answers 4096 and leaves the list empty.
    // The version is checked in addition to the entry, not instead of it.
    EXPECT_EQ(server.GetOutputProfiles({L"Coated"}, profiles), version >= 16 ? 0 : 4096);
    EXPECT_EQ(profiles.size(), version >= 16 ? 1u : 0u);
    EXPECT_EQ(server.GetProfileList(L"x", items, name), 4096);  // no entry
  }
}

}  // namespace

namespace {

struct HelpLog {
  static std::vector<std::string>& Keys() {
    static std::vector<std::string> keys;
    return keys;
  }
  static int32_t Get(void*, int32_t, const QVChar16* const*, const QVChar16* const* keys, QVChar16*** out,
                     int32_t* count) {
    Keys().clear();
    // The count comes in as the number of keys and is left as it is, so the caller gets one text
    // for each key. One more slot than needed is allocated, which keeps the size above zero for an
    // empty list.
    auto** texts = static_cast<QVChar16**>(zqsdm::SDMAllocTyped(sizeof(QVChar16*) * (*count + 1), 0));
    for (int32_t i = 0; i < *count; ++i) {
      Keys().push_back(qvtest::FakeUtf8(keys[i]));
      texts[i] = qvtest::FakeText("help " + Keys().back());
    }
    *out = texts;
    return 0;
  }
};

TEST_F(ServerRecord, HelpKeysFollowTheColorantVersionExactly) {
  FakeTable t(25);
  t.Set<zqsdm::kSlotGetColorantHelp>(&HelpLog::Get);
  QVServer server(0, t.get());
  // The version is compared as a whole text: "20" asks for 20 keys and "22" for 24, while "22 "
  // with a trailing blank falls back to the same 12 keys as "21".
  const struct {
    const char* version;
    std::size_t count;
    const char* first;
  } cases[] = {{"21", 12, "XER_ZQCLEARCOAT_NONWHITEAREA_HELP"},
               {"20", 20, "SPECIALTYTONERS_NONWHITEAREA_HELP_WHITE"},
               {"22", 24, "SPECIALTYTONERS_NONWHITEAREA_HELP_WHITE"},
               {"22 ", 12, "XER_ZQCLEARCOAT_NONWHITEAREA_HELP"}};
  for (const auto& c : cases) {
    std::vector<String> keys, texts;
    ASSERT_TRUE(server.GetColorantHelpTexts(0, keys, texts, c.version));
    ASSERT_EQ(HelpLog::Keys().size(), c.count) << c.version;
    EXPECT_EQ(HelpLog::Keys()[0], c.first);
    EXPECT_EQ(texts.size(), c.count);
    EXPECT_EQ(texts[0], String("help ") + c.first);
  }
  // The log still holds the loop's last call, the row "22 ", and index 11 is the last of its
  // twelve keys. Reordering the rows would break this check.
  EXPECT_EQ(HelpLog::Keys()[11], "XER_ZQCLEARDRYINK_LIMITCOVERAGE_HELP");
  std::vector<String> keys, texts;
  server.GetColorantHelpTexts(0, keys, texts, "20");
  // The list for "20" is checked at the end of each half: index 9 closes the first ten keys with a
  // WHITE one, and index 19 closes the second ten with a CLEAR one.
  EXPECT_EQ(HelpLog::Keys()[9], "SPECIALTYTONERS_2PASS_HELP_WHITE");
  EXPECT_EQ(HelpLog::Keys()[19], "SPECIALTYTONERS_2PASS_HELP_CLEAR");
  // An old table: no texts, and no failure.
  FakeTable old(10);
  QVServer oldServer(0, old.get());
  std::vector<String> oldKeys, oldTexts;
  // True does not promise any texts. A caller must look at the size before it takes the first one.
  EXPECT_TRUE(oldServer.GetColorantHelpTexts(0, oldKeys, oldTexts, "20"));
  EXPECT_TRUE(oldTexts.empty());
}

}  // namespace
