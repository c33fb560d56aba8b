// The session's exchange with its host beside the window: batch and
// interactive settings lists, the read-back rules, the special setting forms,
// the window placement and its file, the diagnostic text and small rules.
#include <wx/filename.h>

#include "quillset/Qvcc/ZQClasses/ZQControl.h"
#include "quillset/uitext/TextMeasurer.h"
#include "quillset/Qvcc/ZQClasses/ZQResults.h"
#include "quillset/qvmanager/KeyValueArrays.h"
#include "quillset/qvmanager/QVResourceManager.h"
#include "quillset/qvmanager/QVUIConfig.h"
#include "serverdatamanager/zqsdm/SDMMemory.h"
#include "tests/quillset/session/SessionTestEnv.h"
#include "tests/quillset/uibase/controls/FixedMeasurer.h"

using namespace sessiontest;

namespace {

class ExchangeTest : public SessionTest {
 protected:
  std::unique_ptr<QVUISession> Start() {
    StartServer("ppd/session_printer.ppd");
    AddServerJob(Pairs({{"*ZQDuplex", "None"}, {"*ZQMediaType", "Plain"}}));
    auto session = Open(kModeOPD);
    StartJobs(*session);
    return session;
  }
  static KeyValueArray* Array(const KeyValuePairList& list) {
    KeyValueArray* array = nullptr;
    qvmgr::KeyValueVectorToSdmArray(list, &array);
    return array;
  }
  const std::u16string m_id = u"id0";
};

TEST_F(ExchangeTest, BatchAppliesTheListAndLeavesTheByte) {
  auto session = Start();
  KeyValueArray* array = Array(Pairs({{"*ZQDuplex", "Long"}}));
  uint8_t conflict = 0;
  EXPECT_TRUE(session->SetQuillset(m_id.c_str(), array, &conflict));
  EXPECT_EQ(conflict, 0);
  EXPECT_EQ(Value(L"*ZQDuplex"), L"Long");
  EXPECT_FALSE(session->SetQuillset(nullptr, array, &conflict));
  zqsdm::SDMFreeTyped(array);
}

TEST_F(ExchangeTest, InteractiveRefusalsSetTheByteAndAskOnlyWithAWindow) {
  auto session = Start();
  Model().SetCurrentValue(L"*ZQMediaType", L"Transparency");
  KeyValueArray* array = Array(Pairs({{"*ZQDuplex", "Long"}, {"*ZQPCMID", "-1"}}));
  // Without a window: no prompt, the byte says a value was refused.
  uint8_t conflict = 1;
  EXPECT_TRUE(session->SetQuillset(m_id.c_str(), array, &conflict));
  EXPECT_EQ(conflict, 1);
  EXPECT_TRUE(prompts.empty());
  // With a window the user is asked; a confirmed conflict ends the call.
  FrameDouble frame;
  MainWindowDouble window(*session, frame);
  qvos::PromptHook previous = qvos::SetPromptHook([this](const qvos::PromptRequest& r) {
    prompts.push_back(std::string(r.message.utf8_str()));
    return wxYES;
  });
  conflict = 1;
  EXPECT_FALSE(session->SetQuillset(m_id.c_str(), array, &conflict));
  EXPECT_EQ(prompts.size(), 1u);
  // Declined: the call goes on and reports the refusal in the byte.
  qvos::SetPromptHook([this](const qvos::PromptRequest& r) {
    prompts.push_back(std::string(r.message.utf8_str()));
    return wxNO;
  });
  conflict = 1;
  EXPECT_TRUE(session->SetQuillset(m_id.c_str(), array, &conflict));
  EXPECT_EQ(conflict, 1);
  EXPECT_EQ(prompts.size(), 2u);
  qvos::SetPromptHook(previous);
  zqsdm::SDMFreeTyped(array);
}

TEST_F(ExchangeTest, ReadBackDropsPrintSizesAndNamesTheTemplateAndPrinter) {
  auto session = Start();
  KeyValueArray* out = nullptr;
  EXPECT_FALSE(session->GetQuillset(u"no such job", &out));
  EXPECT_EQ(out, nullptr);
  ASSERT_TRUE(session->GetQuillset(m_id.c_str(), &out));
  const KeyValuePairList pairs = TakePairs(out);
  int printer = 0;
  for (const StringPair& p : pairs) {
    EXPECT_NE(p.key, L"*ZQPrintSize");
    EXPECT_NE(p.key, L"CustomPrintSize");
    if (p.key == L"LP path") ++printer;
  }
  EXPECT_EQ(printer, 1);
}

TEST_F(ExchangeTest, SpecialFormsAndACustomPageSize) {
  auto session = Start();
  EXPECT_TRUE(session->SetJobControlSetting(m_id.c_str(), L"*ZQDuplex|Enable", L"TRUE"));
  EXPECT_FALSE(Model().FindControl(L"*ZQDuplex")->IsEnabled());
  EXPECT_TRUE(session->SetJobControlSetting(m_id.c_str(), L"*ZQDuplex|Enable", L"True"));
  EXPECT_TRUE(Model().FindControl(L"*ZQDuplex")->IsEnabled());
  EXPECT_TRUE(session->SetJobControlSetting(m_id.c_str(), L"*SelectImposeTemplate", L"True"));
  EXPECT_TRUE(session->IsImposeTemplateEditing());
  EXPECT_FALSE(session->SetJobControlSetting(nullptr, L"*ZQDuplex", L"Long"));
  // Two numbers are no option of the page size: the custom size takes them.
  EXPECT_TRUE(session->SetJobControlSetting(m_id.c_str(), L"*PageSize", L"612 792"));
  EXPECT_EQ(Value(L"*PageSize"), L"CustomPageSize0");
  EXPECT_TRUE(session->SetJobControlSetting(m_id.c_str(), L"*PageSize", L"A4"));
  EXPECT_EQ(Value(L"*PageSize"), L"A4");
}

TEST_F(ExchangeTest, PlacementGoesToTheUIConfigurationFile) {
  auto session = Start();
  FrameDouble frame;
  MainWindowDouble window(*session, frame);
  session->StoreWindowPlacement(11, 22, 640, 480, true, 7);
  QVUIConfig& config = *session->GetUIConfig();
  EXPECT_EQ(config.m_window[0], 11);
  EXPECT_EQ(config.m_window[3], 480);
  EXPECT_EQ(config.m_window[4], 0);
  EXPECT_TRUE(config.m_jobOverview);
  EXPECT_EQ(config.m_activePanel, 7);
  ASSERT_TRUE(session->SaveUIConfig());
  const String path = session->GetResourceManager()->GetUIConfigPath();
  EXPECT_TRUE(path.EndsWith(L"uiconfig.xml"));
  EXPECT_NE(qvtest::ReadFile(path).find("640"), std::string::npos);
  // A new session reads the arrangement back.
  auto again = Open(kModeOPD);
  EXPECT_EQ(again->GetUIConfig()->m_window[2], 640);
}

TEST_F(ExchangeTest, DiagnosticTextOfTheDescriptionsComments) {
  auto session = Start();
  const struct {
    std::vector<StringPair> comments;
    const wchar_t* text;
    bool result;
  } cases[] = {
      {{{L"Tarnel Project Id", L"P1"}, {L"Tarnel Project Version", L"2.0"}, {L"PPD Last Modified", L"2024-01-02"}},
       L"P1_2.0_2024-01-02", true},
      {{{L"Tarnel Project Version", L"2.0"}, {L"PPD Last Modified", L"D"}}, L"2.0_D", true},
      {{{L"Tarnel Project Id", L"P1"}, {L"Tarnel Project Version", L"2.0"}}, L"P1_2.0_", false},
      {{}, L"", false},
  };
  for (const auto& c : cases) {
    Model().m_szPPDHeaderInfo = c.comments;
    String text = L"old";
    EXPECT_EQ(session->GetDiagnosticText(text), c.result) << c.text;
    EXPECT_EQ(text, c.text);
  }
}

TEST(SessionRules, UnitAbbreviationAndNegatedFlag) {
  EXPECT_EQ(QVUISession::GetUnitAbbreviation(L"MM"), L"mm");
  EXPECT_EQ(QVUISession::GetUnitAbbreviation(L"Inch"), L"in");
  EXPECT_EQ(QVUISession::GetUnitAbbreviation(L"mm"), L"pt");
  EXPECT_EQ(QVUISession::GetUnitAbbreviation(L"Point"), L"pt");
  int32_t out = -1;
  QVUISession::NegateFlag(2, &out);
  EXPECT_EQ(out, 3);
  QVUISession::NegateFlag(1, &out);
  EXPECT_EQ(out, 0);
  QVUISession::NegateFlag(0x101, &out);
  EXPECT_EQ(out, 0);
  QVUISession::NegateFlag(0, nullptr);
}

TEST_F(ExchangeTest, WithoutAWindowOpenUIAnswersOneAndCloseLeavesNoWindow) {
  auto session = Start();
  EXPECT_EQ(session->OpenUI(0, "title", nullptr, nullptr, nullptr), 1);
  session->Close();
  EXPECT_EQ(session->GetUIManager()->GetMainUI(), nullptr);
  session->StopServerWork();  // the server reads nothing: returns at once
  EXPECT_FALSE(session->ValidateSettings());
}

// ---- small services: displays, description queries, text widths, Layout tab ----

// A Gale group, a custom print size declaration, a cover setting and a
// duplex/cover constraint over the session printer.
const char kServiceLines[] = R"(
*%CustomPrintSize True
*%ZqnGroupName KDGale/Gale Workflow Settings: Pane
*%ZqnFlags *ZQGaleMode Opsdesk
*%ZqnGroup x KDGale/Gale Workflow Settings:
*OpenUI *ZQGaleMode/Gale Mode: PickOne
*DefaultZQGaleMode: Off
*ZQGaleMode Off/Off: ""
*ZQGaleMode On/On: ""
*CloseUI: *ZQGaleMode
*%ZqnFlags *ZQMMCover Opsdesk
*%ZqnGroup x KDLayout/Layout:
*OpenUI *ZQMMCover/Cover: PickOne
*DefaultZQMMCover: None
*ZQMMCover None/None: ""
*ZQMMCover Front/Front: ""
*CloseUI: *ZQMMCover
*UIConstraints: *ZQDuplex Long *ZQMMCover Front
*UIConstraints: *ZQMMCover Front *ZQDuplex Long
)";

class ServicesTest : public ExchangeTest {
 protected:
  void TearDown() override {
    QVUISession::SetDisplayLookup(nullptr);
    QVUISession::SetTextMeasurer(nullptr);
    QVUISession::SetWindowShownQuery(nullptr);
    ExchangeTest::TearDown();
  }
  std::unique_ptr<QVUISession> StartWithServices() {
    StartServer("ppd/session_printer.ppd", false, kServiceLines);
    AddServerJob(Pairs({{"*ZQDuplex", "None"}}));
    auto session = Open(kModeOPD);
    StartJobs(*session);
    return session;
  }
  // Whether the model refuses duplex "Long" while the cover is "Front".
  bool DuplexRefused() {
    std::vector<StringPair> changes;
    bool constrained = false;
    EXPECT_EQ(Model().CheckValueConstrained(StringPair(L"*ZQDuplex", L"Long"), changes, constrained), ZQ_OK);
    return constrained;
  }
};

// Two side-by-side displays: 0 (the primary) at x 0-999, 1 at x 1000-1999.
int TwoDisplays(int32_t x, int32_t y) {
  if (y < 0 || y >= 800 || x < 0) return -1;
  return x < 1000 ? 0 : x < 2000 ? 1 : -1;
}

TEST_F(ServicesTest, PrimaryDisplayNeedsBothTheStoredPositionAndThePoint) {
  auto session = Start();
  QVUIConfig& config = *session->GetUIConfig();
  const struct {
    int32_t storedX, x;
    bool primary;
  } cases[] = {{100, 50, true}, {1500, 50, false}, {100, 1500, false}, {5000, 50, false}, {100, 5000, false}};
  config.m_window[0] = 100;
  config.m_window[1] = 100;
  EXPECT_FALSE(session->AreOnPrimaryDisplay(50, 50));  // no display look-up: no display
  QVUISession::SetDisplayLookup(&TwoDisplays);
  for (const auto& c : cases) {
    config.m_window[0] = c.storedX;
    EXPECT_EQ(session->AreOnPrimaryDisplay(c.x, 50), c.primary) << c.storedX << " " << c.x;
  }
}

TEST_F(ServicesTest, DescriptionQueriesAndTheLongestGroupText) {
  {
    auto plain = Start();
    EXPECT_FALSE(plain->HasCustomPrintSizeDeclaration());
    EXPECT_FALSE(plain->IsGaleKeyOrMakeReady(L"*ZQDuplex"));
    Model().m_bMakeReady = true;
    EXPECT_TRUE(plain->IsGaleKeyOrMakeReady(L"*ZQDuplex"));
    EXPECT_EQ(plain->GetLongestKeyText(), L"Finishing");
  }
  auto session = StartWithServices();
  EXPECT_TRUE(session->HasCustomPrintSizeDeclaration());
  EXPECT_TRUE(session->IsGaleKeyOrMakeReady(L"*ZQGaleMode"));
  EXPECT_FALSE(session->IsGaleKeyOrMakeReady(L"*ZQDuplex"));
  EXPECT_FALSE(session->IsGaleKeyOrMakeReady(L"*NoSuchKey"));
  // Widths come from the measurer: none installed measures nothing.
  EXPECT_EQ(session->GetLongestKeyText(), L"Gale Workflow Settings");
  EXPECT_EQ(session->GetLongestKeyTextWidth(), 0);
  const uitest::FixedMeasurer measurer(7, {{'W', 20}});
  EXPECT_EQ(session->GetLongestKeyTextWidth(measurer), 21 * 7 + 20);
  QVUISession::SetTextMeasurer(&measurer);
  EXPECT_EQ(session->GetLongestKeyTextWidth(), 21 * 7 + 20);
}

class LayoutRecorder : public LayoutDouble {
 public:
  bool SelectLayout(int32_t choice) override {
    calls.push_back("select " + std::to_string(choice));
    return choice != 9;
  }
  void ShowLayoutChoice(int32_t choice) override { calls.push_back("show " + std::to_string(choice)); }
  void SetStateForChoice(bool state, int32_t choice) override {
    calls.push_back(std::string("state ") + (state ? "on " : "off ") + std::to_string(choice));
  }
  std::vector<std::string> calls;
};

TEST_F(ServicesTest, LayoutForwardersReachTheLayoutTabOnly) {
  auto session = Start();
  // No window: nothing to forward to.
  EXPECT_FALSE(session->SetLayoutSelection(2));
  session->UpdateLayoutChoice(2);
  FrameDouble frame;
  MainWindowDouble window(*session, frame);
  EXPECT_FALSE(session->SetLayoutSelection(2));  // a window without a Layout tab
  LayoutRecorder layout;
  frame.layout = &layout;
  EXPECT_TRUE(session->SetLayoutSelection(2));
  EXPECT_FALSE(session->SetLayoutSelection(9));
  session->UpdateLayoutChoice(3);
  session->SetLayoutStateIcon(true, 4);
  EXPECT_EQ(layout.calls, (std::vector<std::string>{"select 2", "select 9", "show 3", "state on 4"}));
}

bool AlwaysShown(QVMainFrame*) { return true; }

TEST_F(ServicesTest, CloseGivesBackTheDuplexCoverConstraintsOfAHiddenWindowOnly) {
  auto session = StartWithServices();
  Model().SetCurrentValue(L"*ZQMMCover", L"Front");
  ASSERT_TRUE(DuplexRefused());
  Model().LinkOptionConstraint(L"*ZQDuplex", L"*ZQMMCover", true);
  ASSERT_FALSE(DuplexRefused());
  // Without a window Close leaves them.
  session->Close();
  EXPECT_FALSE(DuplexRefused());
  // A window still shown leaves them too.
  QVUISession::SetWindowShownQuery(&AlwaysShown);
  {
    FrameDouble frame;
    MainWindowDouble window(*session, frame);
    session->Close();
    EXPECT_EQ(session->GetUIManager()->GetMainUI(), nullptr);
  }
  EXPECT_FALSE(DuplexRefused());
  // A hidden window: in force again.
  QVUISession::SetWindowShownQuery(nullptr);
  {
    FrameDouble frame;
    MainWindowDouble window(*session, frame);
    session->Close();
  }
  EXPECT_TRUE(DuplexRefused());
}

TEST_F(ServicesTest, CloseDropsTheJobsFeatureRecordsAndTheConstraintPair) {
  auto session = StartWithServices();
  const KeyValuePairList sheet = Pairs({{"*PageSize", "A4"}});
  ZQControlInfo& m = Model();
  ASSERT_TRUE(m.SetSPDMediaMapping(0, Pairs({{"ZQSPD_MediaType_00", "Plain"}})));
  ASSERT_TRUE(m.SetVariableDataMapping(0, Pairs({{"*ZQEnhancedDV", "True"}})));
  ASSERT_TRUE(m.StoreSettingsSnapshot(0, Pairs({{"PresetName", "Proof"}})));
  ASSERT_TRUE(m.SetSlipSheetSettings(0, sheet));
  ASSERT_TRUE(m.SetCoverPageSettings(0, sheet));
  m.SetPadBackCoverSettings(0, sheet);
  m.SetConstraintPairFromKeys(StringPair(L"*ZQDuplex", L"Long"), StringPair(L"*ZQMMCover", L"Front"));
  ASSERT_NE(m.GetConstraintRoot(0), nullptr);
  ASSERT_NE(m.GetConstraintRoot(1), nullptr);
  session->Close();
  KeyValuePairList list;
  EXPECT_FALSE(m.GetSPDMediaMapping(0, list));
  EXPECT_EQ(m.GetVariableDataMapping(0, list), 0);
  EXPECT_FALSE(m.GetSettingsSnapshot(0, list));
  EXPECT_FALSE(m.GetSlipSheetSettings(0, list));
  EXPECT_FALSE(m.GetCoverPageSettings(0, list));
  EXPECT_FALSE(m.GetPadBackCoverSettings(0, list));
  EXPECT_EQ(m.GetConstraintRoot(0), nullptr);
  EXPECT_EQ(m.GetConstraintRoot(1), nullptr);
}

}  // namespace
