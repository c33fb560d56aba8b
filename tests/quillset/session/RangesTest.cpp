// The print range between the page range and the output print range, the
// locking of the ranges, the window's range controls, the dependent settings
// and the slip-sheet media dialog.
#include <algorithm>

#include "tests/quillset/session/SessionTestEnv.h"

using namespace sessiontest;

namespace {

class RangesTest : public SessionTest {
 protected:
  // One job, selected, on the ranges printer.
  std::unique_ptr<QVUISession> OpenRanges(int mode = kModeOPD, const KeyValuePairList& job = {}) {
    StartServer("ppd/session_ranges.ppd");
    AddServerJob(job);
    auto session = Open(mode);
    StartJobs(*session);
    return session;
  }
  // Page range, input units, output units, input range, output range.
  std::vector<String> RangeState() {
    return {Value(L"*ZQPageRange"), Value(L"*ZQInpPrintUnits"), Value(L"*ZQOutPrintUnits"),
            Value(L"*ZQInpPrintRange"), Value(L"*ZQOutPrintRange")};
  }
};

TEST_F(RangesTest, ALockedRangeMovesToTheOutputPrintRangeAndBack) {
  auto session = OpenRanges();
  Published published(*session);
  ASSERT_GE(Model().SetCurrentValue(L"*ZQPageRange", L"1-3,5"), 0);
  ASSERT_GE(Model().SetCurrentValue(L"*ZQNUpOption", L"4"), 0);  // laid out four-up: locked
  ASSERT_TRUE(session->IsPrintRangeLocked());
  session->UpdatePrintRangeControls();
  EXPECT_EQ(RangeState(), (std::vector<String>{L"", L"None", L"Sheets", L"", L"1-3,5"}));
  // The page range shown again, with every key the move wrote, at once.
  EXPECT_EQ(published.publications, 1);
  EXPECT_EQ(published.entries, (std::vector<std::string>{"written mentioned *ZQPageRange", "written *ZQInpPrintUnits",
                                                         "written *ZQOutPrintUnits", "written *ZQInpPrintRange",
                                                         "written *ZQOutPrintRange"}));

  // Locked again: the range is where it belongs, nothing moves.
  published.Clear();
  session->UpdatePrintRangeControls();
  EXPECT_EQ(RangeState(), (std::vector<String>{L"", L"None", L"Sheets", L"", L"1-3,5"}));
  EXPECT_EQ(published.entries, std::vector<std::string>{"mentioned *ZQPageRange"});

  Model().SetCurrentValue(L"*ZQNUpOption", L"1");
  ASSERT_FALSE(session->IsPrintRangeLocked());
  session->UpdatePrintRangeControls();
  EXPECT_EQ(RangeState(), (std::vector<String>{L"1-3,5", L"", L"", L"", L""}));
}

TEST_F(RangesTest, APageRangeThatIsNoValidRangeTextStaysInThePageRange) {
  auto session = OpenRanges();
  Model().SetCurrentValue(L"*ZQNUpOption", L"2");
  const wchar_t* const invalid[] = {L"5-3", L"3,1", L"1,,2", L"1-", L"0", L" 1", L"1 - 3",
                                    L"99999999999", L",", L";", L"1-2-", L"12345678901-2"};
  for (const wchar_t* text : invalid) {
    for (const wchar_t* key : {L"*ZQInpPrintUnits", L"*ZQOutPrintUnits", L"*ZQInpPrintRange", L"*ZQOutPrintRange"})
      Model().SetCurrentValue(key, String());
    ASSERT_GE(Model().SetCurrentValue(L"*ZQPageRange", text), 0) << text;
    session->UpdatePrintRangeControls();
    EXPECT_EQ(RangeState(), (std::vector<String>{text, L"", L"", L"", L""})) << text;
  }
  // Whatever the text, it is in exactly one place afterwards: never lost.
  const String noise[] = {L"abc", L"1-3x", L"x-y", L"\u00e91", String(L'9', 200), String(L',', 200),
                          L"1;2;3", L"7"};
  for (const String& text : noise) {
    for (const wchar_t* key : {L"*ZQInpPrintUnits", L"*ZQOutPrintUnits", L"*ZQInpPrintRange", L"*ZQOutPrintRange"})
      Model().SetCurrentValue(key, String());
    ASSERT_GE(Model().SetCurrentValue(L"*ZQPageRange", text), 0);
    session->UpdatePrintRangeControls();
    const std::vector<String> state = RangeState();
    EXPECT_TRUE((state[0] == text && state[4].empty()) || (state[0].empty() && state[4] == text)) << text;
  }
}

TEST_F(RangesTest, VariableDataJobsKeepTheirPageRangeUnlessLockingApplies) {
  auto session = OpenRanges();
  m_table->server.features["VDPImpose"] = "25";
  m_server->ReadFeatureFlags();
  m_server->Jobs()[0]->m_bVDPJob = true;
  ASSERT_TRUE(session->IsVDPImposeJobSelection());
  Model().SetCurrentValue(L"*ZQPageRange", L"2-4");
  session->UpdatePrintRangeControls();
  EXPECT_EQ(RangeState(), (std::vector<String>{L"2-4", L"", L"", L"", L""}));

  // A server without the imposition flag does not count the job.
  m_table->server.features["VDPImpose"] = "20";
  m_server->ReadFeatureFlags();
  EXPECT_FALSE(session->IsVDPImposeJobSelection());

  Model().SetCurrentValue(L"*ZQNUpOption", L"4");
  session->UpdatePrintRangeControls();
  EXPECT_EQ(RangeState(), (std::vector<String>{L"", L"None", L"Sheets", L"", L"2-4"}));
}

TEST_F(RangesTest, RangesAreLockedWhenEverySelectedJobIsLaidOut) {
  struct {
    const char* name;
    int32_t bookletVersion;
    const wchar_t* booklet;
    const wchar_t* nup;
    const wchar_t* templ;  // null: left alone
    const char* displayName;
    bool locked;
  } cases[] = {
      {"one-up", 0, L"False", L"1", nullptr, nullptr, false},
      {"four-up", 0, L"False", L"4", nullptr, nullptr, true},
      {"template wins over one-up", 0, L"False", L"1", L"T1", nullptr, true},
      {"blank template, display name", 0, L"False", L"1", L" ", "Booklet 2", true},
      {"blank template, blank display name", 0, L"False", L"1", L" ", " ", false},
      {"empty template ends the template test", 0, L"False", L"1", L"", "Booklet 2", false},
      {"booklet maker 30 with a booklet", 30, L"Saddle", L"1", nullptr, nullptr, true},
      {"booklet maker 29 with a booklet", 29, L"Saddle", L"1", nullptr, nullptr, false},
  };
  for (const auto& c : cases) {
    KeyValuePairList job;
    if (c.displayName) job.push_back(StringPair("TmplDispName", c.displayName));
    m_server.reset();
    auto session = OpenRanges(kModeOPD, job);
    ZQControlInfo& m = Model();
    m.m_iBMVersion = c.bookletVersion;
    std::vector<ZQOption*> made;
    m.SetOptions(L"*ZQImposeTemplate", {StringPair(L"T1", L"T1"), StringPair(L" ", L" ")}, false, made);
    if (c.templ) {
      // The job's own value, whatever the setting accepts.
      m.SetJobValue(0, StringPair(L"*ZQImposeTemplate", c.templ));
      StringPair read(L"*ZQImposeTemplate");
      ASSERT_GE(m.GetJobValue(0, read), 0) << c.name;
      ASSERT_EQ(read.value, c.templ) << c.name;
    }
    ASSERT_GE(m.SetCurrentValue(L"*ZQRIPBooklet", c.booklet), 0) << c.name;
    ASSERT_GE(m.SetCurrentValue(L"*ZQNUpOption", c.nup), 0) << c.name;
    EXPECT_EQ(session->IsPrintRangeLocked(), c.locked) << c.name;
    session.reset();
  }
}

TEST_F(RangesTest, NoSelectedJobLocksWhenNUpRangesAreSupported) {
  StartServer("ppd/session_ranges.ppd");
  auto session = Open(kModeOPD);
  EXPECT_TRUE(session->IsNUpRangeSupported());  // the printer has an n-up setting
  EXPECT_TRUE(session->IsPrintRangeLocked());
  session.reset();
  m_server.reset();
  StartServer();  // no n-up setting, booklet maker below 30
  auto plain = Open(kModeOPD);
  EXPECT_FALSE(plain->IsNUpRangeSupported());
  EXPECT_FALSE(plain->IsPrintRangeLocked());
  m_table->server.features["VUDAZEDIDIRE"] = "26";
  m_server->ReadFeatureFlags();
  EXPECT_TRUE(plain->IsNUpRangeSupported());
}

TEST_F(RangesTest, RangeControlsAreShownAgainWithoutAWrite) {
  auto session = OpenRanges();
  Published published(*session);
  session->UpdateTonegradeRange();
  session->UpdateClearDryInkRange();
  EXPECT_EQ(published.entries,
            (std::vector<std::string>{"mentioned *ZQTonegradeRange", "mentioned *ZQClearDryInk_RangeType"}));
  struct {
    const wchar_t* maxN;  // null: no attribute
    std::vector<std::string> calls;
  } cases[] = {
      {L"2", {"mentioned *ZQColorant1_RangeType", "mentioned *ZQColorant2_RangeType"}},
      {L"0", {}},
      {L"x3", {}},
      {L"", {}},
      {nullptr, {}},
  };
  for (const auto& c : cases) {
    auto& specials = Model().m_szZQSpecialOptions;
    specials.erase(std::remove_if(specials.begin(), specials.end(),
                                  [](const StringPair& p) { return p.key == L"*ZQCDI_MaxN"; }),
                   specials.end());
    if (c.maxN) specials.push_back(StringPair(L"*ZQCDI_MaxN", c.maxN));
    published.Clear();
    session->UpdateColorantRangeControls();
    EXPECT_EQ(published.entries, c.calls) << (c.maxN ? "set" : "absent");
    EXPECT_LE(published.publications, 1);
  }
}

TEST_F(RangesTest, DependentSettingsFollowTheChangedSetting) {
  auto session = OpenRanges();
  ZQControlInfo& m = Model();
  ASSERT_GE(m.AddDependentSetting(L"*ZQRIPBooklet", StringPair(L"*ZQSplitToRecNum", L"7")), 0);
  ASSERT_GE(m.AddDependentSetting(L"*ZQRIPBooklet", StringPair(L"*ZQSlipSheetFreq", L"")), 0);
  m.SetEnabled(L"*ZQSplitToRecNum", false);
  m.SetEnabled(L"*ZQSlipSheetFreq", false);
  m.SetCurrentValue(L"*ZQSlipSheetFreq", L"12");
  FrameDouble frame;
  MainWindowDouble window(*session, frame);
  Published published(*session);
  session->UpdateDependentSettings(L"*ZQRIPBooklet");
  String minimum, maximum;
  m.GetValueRange(L"*ZQSplitToRecNum", minimum, maximum);
  EXPECT_EQ(minimum, L"7");  // the minimum follows the value
  EXPECT_EQ(maximum, L"500");
  EXPECT_EQ(Value(L"*ZQSlipSheetFreq"), L"5");  // back to its description default
  // Each control enabled as the model says and shown again in full, once.
  EXPECT_EQ(frame.calls, (std::vector<std::string>{"enable *ZQSplitToRecNum off", "enable *ZQSlipSheetFreq off"}));
  EXPECT_EQ(published.publications, 1);
  EXPECT_EQ(published.entries,
            (std::vector<std::string>{"mentioned *ZQSplitToRecNum", "written mentioned *ZQSlipSheetFreq"}));

  // Enabled again: the limits as they read now, and the value 1.
  m.SetEnabled(L"*ZQSplitToRecNum", true);
  m.SetCurrentValue(L"*ZQSplitToRecNum", L"9");
  frame.calls.clear();
  published.Clear();
  session->UpdateDependentSettings(L"*ZQRIPBooklet");
  m.GetValueRange(L"*ZQSplitToRecNum", minimum, maximum);
  EXPECT_EQ(minimum + L" " + maximum, L"7 500");
  EXPECT_EQ(frame.calls.front(), "enable *ZQSplitToRecNum on");
  // 1 is below the minimum: the model keeps 9, and the key is shown again
  // without a write.
  EXPECT_EQ(Value(L"*ZQSplitToRecNum"), L"9");
  ASSERT_FALSE(published.entries.empty());
  EXPECT_EQ(published.entries.front(), "mentioned *ZQSplitToRecNum");

  // A change of the setting itself takes its dependents along.
  std::vector<String> options;
  m.GetOptionKeys(L"*ZQRIPBooklet", options);
  ASSERT_GE(options.size(), 2u);
  String held;
  m.GetCurrentValue(L"*ZQRIPBooklet", held);
  frame.calls.clear();
  ASSERT_GE(session->ApplyChange(L"*ZQRIPBooklet", options[0] == held ? options[1] : options[0]).status, 0);
  EXPECT_NE(std::find(frame.calls.begin(), frame.calls.end(), "enable *ZQSplitToRecNum on"), frame.calls.end())
      << ::testing::PrintToString(frame.calls);

  // A key without dependents, or without a setting, changes nothing.
  frame.calls.clear();
  published.Clear();
  session->UpdateDependentSettings(L"*ZQDuplexNone");
  session->UpdateDependentSettings(L"*PageSize");
  EXPECT_TRUE(frame.calls.empty());
  EXPECT_TRUE(published.entries.empty());
}

TEST_F(RangesTest, ADisabledDependentWithoutValueThatOffersTheExtraOptionIsLeftAlone) {
  auto session = OpenRanges(kModeDW);
  ZQControlInfo& m = Model();
  m.AddDependentSetting(L"*ZQRIPBooklet", StringPair(L"*ZQSlipSheetFreq", L""));
  m.SetEnabled(L"*ZQSlipSheetFreq", false);
  m.SetCurrentValue(L"*ZQSlipSheetFreq", L"12");
  ASSERT_TRUE(session->OffersPreserveDocumentOption(L"*ZQSlipSheetFreq"));
  FrameDouble frame;
  MainWindowDouble window(*session, frame);
  Published published(*session);
  session->UpdateDependentSettings(L"*ZQRIPBooklet");
  EXPECT_EQ(Value(L"*ZQSlipSheetFreq"), L"12");
  EXPECT_TRUE(frame.calls.empty());
  EXPECT_TRUE(published.entries.empty());
}

TEST_F(RangesTest, TheSlipSheetMediaDialogRunsWithABlankInsert) {
  auto session = OpenRanges();
  ASSERT_GE(Model().SetCurrentValue(L"*ZQMMInsType", L"None"), 0);
  // No window: no dialog, and the insert type is as before.
  session->OpenSlipSheetMedia(nullptr, L"*ZQSlipSheetPaperCatalog");
  EXPECT_EQ(Value(L"*ZQMMInsType"), L"None");

  FrameDouble frame;
  MainWindowDouble window(*session, frame);
  std::vector<String> during;
  frame.onMediaSelection = [&](const String&) { during.push_back(Value(L"*ZQMMInsType")); };
  session->OpenSlipSheetMedia(nullptr, L"*zqslipsheetpapercatalog");
  session->OpenSlipSheetMedia(nullptr, L"*ZQCoverPaperCatalog");
  Model().SetCurrentValue(L"*ZQMMInsType", L"Blank");
  session->OpenSlipSheetMedia(nullptr, L"*ZQSlipSheetPaperCatalog");
  EXPECT_EQ(during, (std::vector<String>{L"Blank", L"None", L"Blank"}));
  EXPECT_EQ(Value(L"*ZQMMInsType"), L"Blank");
  EXPECT_EQ(frame.calls, (std::vector<std::string>{"media *zqslipsheetpapercatalog", "media *ZQCoverPaperCatalog",
                                                   "media *ZQSlipSheetPaperCatalog"}));
  Model().SetCurrentValue(L"*ZQMMInsType", L"None");
  during.clear();
  session->OpenSlipSheetMedia(nullptr, L"*ZQSlipSheetPaperCatalog");
  EXPECT_EQ(during, (std::vector<String>{L"Blank"}));
  EXPECT_EQ(Value(L"*ZQMMInsType"), L"None");
}

TEST_F(RangesTest, ColourCurvesApplyWithCMYKPlusOrACurveSetting) {
  StartServer("ppd/session_ranges.ppd");
  EXPECT_TRUE(Open(kModeOPD)->HasColorModeCurves());
  Model().RemoveControl(L"*ZQCurveAdjust");
  EXPECT_TRUE(Open(kModeOPD)->HasColorModeCurves());  // CMYKPLUS alone
  m_server.reset();
  StartServer();
  EXPECT_FALSE(Open(kModeOPD)->HasColorModeCurves());
  m_server.reset();
  StartServer("ppd/session_printer.ppd", false,
              "*%ZqnFlags *ZQCurveAdjust Opsdesk\n*%ZqnGroup x KDMedia/Media:\n"
              "*OpenUI *ZQCurveAdjust/Curve: PickOne\n*DefaultZQCurveAdjust: None\n"
              "*ZQCurveAdjust None/None: \"\"\n*CloseUI: *ZQCurveAdjust\n");
  EXPECT_TRUE(Open(kModeOPD)->HasColorModeCurves());
}


TEST_F(RangesTest, TheVariableDataMappingFollowsTheJobsSettingAndKeepsItsPages) {
  StartServer("ppd/session_ranges.ppd", false,
              "\n*%ZqnFlags *ZQEnhancedDV Opsdesk\n*%ZqnGroup x KDLayout/Layout:\n"
              "*OpenUI *ZQEnhancedDV/Enhanced: PickOne\n*DefaultZQEnhancedDV: False\n"
              "*ZQEnhancedDV True/On: \"\"\n*ZQEnhancedDV False/Off: \"\"\n*CloseUI: *ZQEnhancedDV\n");
  AddServerJob({});
  auto session = Open(kModeOPD);
  StartJobs(*session);
  const int32_t job = 0;
  KeyValuePairList mapping;
  session->RefreshDVMapping(nullptr);
  session->RefreshDVMapping(&job);
  EXPECT_EQ(Model().GetVariableDataMapping(job, mapping), 0);  // no entry is made
  ASSERT_TRUE(Model().SetVariableDataMapping(job, Pairs({{"*ZQEnhancedDV", "False"},
                                                           {"*ZQEnDVVarPagesPerRecord", "2"},
                                                           {"*ZQEnDVTotalPagesInRecord", "4"},
                                                           {"*ZQEnDVVariablePageMap", "2 3"},
                                                           {"*ZQEnDVMasterPageMap", "1 4"}})));
  ASSERT_GE(Model().SetCurrentValue(L"*ZQEnhancedDV", L"True"), 0);
  session->RefreshDVMapping(&job);
  ASSERT_EQ(Model().GetVariableDataMapping(job, mapping), 1);
  const KeyValuePairList on = Pairs({{"*ZQEnhancedDV", "True"},
                                     {"*ZQEnDVVarPagesPerRecord", "2"},
                                     {"*ZQEnDVTotalPagesInRecord", "4"},
                                     {"*ZQEnDVVariablePageMap", "2 3 "},
                                     {"*ZQEnDVMasterPageMap", "1 4 "}});
  EXPECT_EQ(mapping, on);
  // Switched off and on again, the pages are still the job's.
  ASSERT_GE(Model().SetCurrentValue(L"*ZQEnhancedDV", L"False"), 0);
  session->RefreshDVMapping(&job);
  Model().GetVariableDataMapping(job, mapping = {});
  EXPECT_EQ(mapping, Pairs({{"*ZQEnhancedDV", "False"}}));
  ASSERT_GE(Model().SetCurrentValue(L"*ZQEnhancedDV", L"True"), 0);
  session->RefreshDVMapping(&job);
  Model().GetVariableDataMapping(job, mapping = {});
  EXPECT_EQ(mapping, on);
}

}  // namespace
