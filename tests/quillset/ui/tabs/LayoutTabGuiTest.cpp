// The Layout tab in the main window on a third-generation booklet maker
// (a plain printer with the booklet maker's settings added): the choices,
// switching by real clicks with each mode's settings remembered and put
// back, the summary on the Details tab, the booklet maker's dialog and
// mode pages through their makers, and the imposition plug-in's template
// list window opened from the template control.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <algorithm>
#include <memory>
#include <vector>

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/choice.h>
#include <wx/frame.h>

#include "quillset/Qvcc/ZQClasses/ZQBookTrimCalculator.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaSettings.h"
#include "quillset/ui/containers/QVUIContainer.h"
#include "quillset/registry/QVCtrlData.h"
#include "quillset/qvmanager/QVUIConfig.h"
#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/bookletcontrols/QVUIBMMaker.h"
#include "quillset/ui/bookletmaker/BmAdvancedView.h"
#include "quillset/ui/tabs/QVDetailsTab.h"
#include "quillset/ui/tabs/QVLayoutTab.h"
#include "quillset/ui/containers/QVDlgContainer.h"
#include "quillset/ui/controls/QVUIControls.h"
#include "quillset/ui/mainwindow/FramePresets.h"
#include "quillset/ui/mainwindow/MainWindowRules.h"
#include "quillset/ui/mainwindow/PanelHeader.h"
#include "quillset/ui/mainwindow/SummaryPage.h"
#include "quillset/uibase/controls/Combo.h"
#include "quillset/wrappers/QVWSession.h"
#include "tests/quillset/session/PresetTableEnv.h"
#include "tests/quillset/session/SessionTestEnv.h"
#include "tests/support/GuiTest.h"
#include "tests/support/HostRoadKit.h"
#include "tests/support/TestEnv.h"
#include "tests/support/WindowChecks.h"
#include "tests/support/KeyWalk.h"
#include "tests/support/ModelAccess.h"
#include "tests/quillset/ui/mainwindow/TabPageTestEnv.h"
#include "framework/DialogResult.h"

namespace layoutgui {

void Pump() { qvtest::PumpEventsInAnyLoop(); }

// The imposition plug-in's template window answering as the plug-in does:
// its button's id (and the chosen row) sent to the window it was opened
// over, without a sender.
void PluginAnswers(wxWindow* over, int id, int row) {
  wxCommandEvent answer(wxEVT_BUTTON, id);
  answer.SetInt(row);
  over->GetEventHandler()->AddPendingEvent(answer);
  Pump();
}

class LayoutTabGui : public tabtest::TabPageTest {
 protected:
  LayoutTabGui() : tabtest::TabPageTest(6) {}
  void SetUp() override {
    tabtest::TabPageTest::SetUp();
    m_usage = qvmain::SetUsageHook([this](const String& name, const qvmain::UsageProperties& p,
                                          const std::vector<String>&) {
      if (name == L"Layout" && p.count(L"option")) options.push_back(p.at(L"option"));
    });
  }
  void TearDown() override {
    QVLayoutControls::SetModePanelMaker(nullptr);
    QVLayoutControls::SetBookletDialogRunner(nullptr);
    qvmain::SetUsageHook(m_usage);
    tabtest::TabPageTest::TearDown();
  }
  // `plugin`: the imposition plug-in answers; `settings`: the jobs' entries;
  // `extraLines` more of the description.
  void Open(int jobs = 1, bool plugin = false, const KeyValuePairList& settings = KeyValuePairList(),
            const std::string& extraLines = std::string()) {
    if (description.empty())
      StartServer("ppd/plain_laser.ppd", true,
                  qvtest::ReadFile(qvtest::Fixture("uicontrols/booklet_maker30.ppd")) + extraLines);
    else
      StartServer(description, false, extraLines);
    if (plugin) {
      sessiontest::InstallPresetEntries(*m_table);
      sessiontest::Presets().templates = {{L"T0", L"Standard"}, {L"T1", L"Cut and Stack"}};
      // The server's connection text, which the plug-in's calls go out with.
      m_server->ServerData().m_szServer = L"press";
    }
    for (int i = 0; i < jobs; ++i) AddServerJob(settings, L"job" + IntToString(i));
    OpenSession(sessiontest::kModeVP, jobs);
    if (!quickKeys.empty()) GetUISession(6)->GetUIConfig()->m_basicControlKeys = quickKeys;
    M().SetCurrentValue(L"*ZQRIPBooklet", L"False");
    M().SetCurrentValue(L"*ZQDuplex", L"False");
    M().SetCurrentValue(L"*num copies", L"1");
    ASSERT_EQ(OpenWindow(), ID_DIALOG_OK);
    ASSERT_NE(dialog, nullptr);
    page = dynamic_cast<QVLayoutPanel*>(ShowTab(L"KDLayout", wxSize(760, 600)));
    ASSERT_NE(page, nullptr);
    layout = page->GetLayout();
    ASSERT_NE(layout, nullptr);
    ASSERT_EQ(frame->GetLayoutControls(), layout);
  }
  String Now(const wchar_t* key) {
    String v;
    M().GetCurrentValue(key, v);
    return v;
  }
  // The choice list's entry by real keys: the focus on it, then Space.
  void Choose(int index) {
    wxRadioButton* button = layout->GetChoice()->GetButtons().at(static_cast<size_t>(index));
    // A click on its circle: the arrow keys would choose each layout they
    // pass on the way.
    ASSERT_TRUE(button->IsShownOnScreen() && button->IsEnabled());
    qvtest::ClickOn(button, wxPoint(8, button->GetClientSize().y / 2));
    Pump();
    qvtest::PumpUntil([&] { return layout->GetCurrentLayout() == index; }, 400);
    Pump();
  }

  QVLayoutPanel* page = nullptr;
  QVLayoutControls* layout = nullptr;
  std::vector<String> options;
  // The quick-access tab's keys, when set.
  std::vector<String> quickKeys;
  // A description of its own (an OPD server's) in place of the third-generation booklet maker's.
  std::string description;

 private:
  qvmain::UsageHook m_usage;
};

TEST_F(LayoutTabGui, TheChoicesOfAThirdGenerationBookletMakerWithoutThePlugin) {
  ASSERT_NO_FATAL_FAILURE(Open());
  EXPECT_EQ(layout->GetEntries(), (std::vector<String>{L"Normal", L"Gangup", L"Booklet"}));
  EXPECT_EQ(layout->GetImposeIndex(), -1);
  EXPECT_EQ(layout->GetTemplateControl(), nullptr);
  EXPECT_NE(layout->GetWizardButton(), nullptr);
  EXPECT_EQ(layout->GetCurrentLayout(), 0);
  EXPECT_EQ(layout->GetChoice()->GetSelectedIndex(), 0);
  // The booklet maker's own settings are not rows of the page.
  EXPECT_EQ(page->ControlForKey(L"*ZQBookCoverEnabled"), nullptr);
  EXPECT_NE(page->ControlForKey(L"*ZQDuplex"), nullptr);
  EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "containers", "layout-tab", "normal"));
}

TEST_F(LayoutTabGui, BookletGangupNormalAndBookletAgainBringTheRememberedSettingsBack) {
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_NO_FATAL_FAILURE(Choose(qvlayout::kBooklet));
  ASSERT_EQ(layout->GetCurrentLayout(), qvlayout::kBooklet);
  EXPECT_EQ(Now(L"*ZQRIPBooklet"), L"TwoUp");
  EXPECT_EQ(Now(L"*ZQBookCoverEnabled"), L"True");
  EXPECT_EQ(Now(L"*ZQCoverSizePCMID"), L"-1");
  EXPECT_TRUE(layout->GetWizardButton()->IsShown());
  EXPECT_EQ(layout->GetLayoutSummary(-1), L"Saddle, Left Binding");
  EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "containers", "layout-tab", "booklet"));
  // The user's booklet: top binding, long-edge duplex.
  M().SetCurrentValue(L"*ZQRIPBooklet", L"TwoUpTop");
  M().SetCurrentValue(L"*ZQDuplex", L"DuplexNoTumble");

  ASSERT_NO_FATAL_FAILURE(Choose(qvlayout::kGangup));
  ASSERT_EQ(layout->GetCurrentLayout(), qvlayout::kGangup);
  EXPECT_EQ(Now(L"*ZQRIPBooklet"), L"Speed");
  EXPECT_EQ(Now(L"*ZQBookCoverEnabled"), L"False") << "the job's own booklet-maker settings came back";
  EXPECT_EQ(layout->GetLayoutSummary(-1), L"Speed Gang-up");
  M().SetCurrentValue(L"*ZQRIPBooklet", L"Double");
  M().SetCurrentValue(L"*ZQDuplex", L"False");

  ASSERT_NO_FATAL_FAILURE(Choose(qvlayout::kNormal));
  ASSERT_EQ(layout->GetCurrentLayout(), qvlayout::kNormal);
  EXPECT_EQ(Now(L"*ZQRIPBooklet"), L"False");
  EXPECT_EQ(layout->GetLayoutSummary(-1), L"None");

  ASSERT_NO_FATAL_FAILURE(Choose(qvlayout::kBooklet));
  ASSERT_EQ(layout->GetCurrentLayout(), qvlayout::kBooklet);
  EXPECT_EQ(Now(L"*ZQRIPBooklet"), L"TwoUpTop");
  EXPECT_EQ(Now(L"*ZQDuplex"), L"DuplexNoTumble");
  ASSERT_NO_FATAL_FAILURE(Choose(qvlayout::kGangup));
  EXPECT_EQ(Now(L"*ZQRIPBooklet"), L"Double");
  EXPECT_EQ(Now(L"*ZQDuplex"), L"False");
  EXPECT_EQ(options, (std::vector<String>{L"Booklet", L"Gangup", L"Normal", L"Booklet", L"Gangup"}));
}

TEST_F(LayoutTabGui, TheDetailsTabShowsTheLayoutSummaryForTheBookletType) {
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_NO_FATAL_FAILURE(Choose(qvlayout::kBooklet));
  M().SetCurrentValue(L"*ZQRIPBooklet", L"PerfectRight");
  const int tab = frame->FindTabIndex(L"KDSummary");
  if (tab < 0) GTEST_SKIP() << "the description has no Details pane";
  frame->SelectTab(tab);
  Pump();
  auto* details = dynamic_cast<QVDetailsPanel*>(frame->GetPage(tab));
  ASSERT_NE(details, nullptr);
  String text;
  ASSERT_TRUE(details->GetDetailsControls()->GetCellText(0, L"*ZQRIPBooklet", text));
  EXPECT_EQ(text, L"Perfect, Right Binding");
}

// A control that counts how often the window shows its key again.
class CountingCheckBox : public QVUICheckBox {
 public:
  using QVUICheckBox::QVUICheckBox;
  void RefreshState() override {
    ++refreshes;
    QVUICheckBox::RefreshState();
  }
  int refreshes = 0;
};

// A layout switch tells the window of the layout value more than once (the
// switch and the booklet value): a control of it on another page shows it
// once, with the value it ends with.
TEST_F(LayoutTabGui, ABurstOfChangesShowsEachControlOnce) {
  ASSERT_NO_FATAL_FAILURE(Open());
  // A built page of its own, which the switch leaves alone otherwise.
  QVGroupPanel* other = nullptr;
  for (int i = 0; i < frame->GetTabCount() && !other; ++i) {
    QVGroupPanel* p = frame->GetPage(i);
    if (!p || p == page || p->GetDetailsControls() || p->FindControlByKey(L"*ZQRIPBooklet")) continue;
    frame->SelectTab(i);
    Pump();
    if (p->IsBuilt()) other = p;
  }
  ASSERT_NE(other, nullptr);
  frame->SelectTab(frame->FindTabIndex(L"KDLayout"));
  Pump();
  auto* counter = new CountingCheckBox(6, other, L"*ZQRIPBooklet", 0);
  other->Register(counter);
  counter->Hide();
  Pump();
  counter->refreshes = 0;
  ASSERT_NO_FATAL_FAILURE(Choose(qvlayout::kBooklet));
  EXPECT_EQ(Now(L"*ZQRIPBooklet"), L"TwoUp");
  EXPECT_EQ(counter->refreshes, 1);
  counter->refreshes = 0;
  ASSERT_NO_FATAL_FAILURE(Choose(qvlayout::kNormal));
  EXPECT_EQ(Now(L"*ZQRIPBooklet"), L"False");
  EXPECT_EQ(counter->refreshes, 1);
}

TEST_F(LayoutTabGui, TheWizardRunsTheBookletMakerAndReportsItsKeysOnlyAfterOk) {
  int runs = 0;
  QVLayoutControls::SetModePanelMaker([](int, wxWindow* parent, bool booklet) -> wxWindow* {
    auto* panel = new wxPanel(parent, wxID_ANY);
    panel->SetName(booklet ? "bookletPage" : "gangupPage");
    panel->SetMinSize(wxSize(200, 60));
    return panel;
  });
  QVLayoutControls::SetBookletDialogRunner([&](int, wxWindow*, bool booklet, int option, std::vector<String>& changed) {
    ++runs;
    EXPECT_TRUE(booklet);
    EXPECT_EQ(option, 1);
    changed = {L"*ZQBookCoverTray"};
    return runs == 1 ? ID_DIALOG_CANCEL : ID_DIALOG_OK;
  });
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_NE(layout->GetModePanel(true), nullptr);
  ASSERT_NO_FATAL_FAILURE(Choose(qvlayout::kBooklet));
  EXPECT_TRUE(layout->GetModePanel(true)->IsShown());
  EXPECT_FALSE(layout->GetModePanel(false)->IsShown());
  wxButton* wizard = layout->GetWizardButton();
  ASSERT_TRUE(wizard->IsShown());
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(qvtest::FocusWithKeyboard(wizard));
    qvtest::PressKey(WXK_SPACE);
    Pump();
    qvtest::PumpUntil([&] { return runs > i; }, 400);
  }
  EXPECT_EQ(runs, 2);
  // From a setting popup elsewhere the switch comes first.
  ASSERT_NO_FATAL_FAILURE(Choose(qvlayout::kNormal));
  EXPECT_EQ(layout->RunDialogFromPopup(frame, true), ID_DIALOG_OK);
  EXPECT_EQ(layout->GetCurrentLayout(), qvlayout::kBooklet);
}


TEST_F(LayoutTabGui, ImposeAsksBeforeACustomImpositionIsLostAndRemembersTheJobsTemplate) {
  // The question answered on its box, No and then Yes.
  qvtest::StandingBoxAnswer boxes(wxNO);
  std::vector<wxString>& prompts = boxes.texts;
  int& answer = boxes.answer;
  ASSERT_NO_FATAL_FAILURE(Open(1, true, sessiontest::Pairs({{"status", "done spooling"}, {"ZQImpLayout", "2x2"}})));
  ASSERT_EQ(layout->GetEntries(), (std::vector<String>{L"Normal", L"Gangup", L"Booklet", L"Impose"}));
  ASSERT_EQ(layout->GetImposeIndex(), 3);
  ASSERT_NE(layout->GetTemplateControl(), nullptr);
  // The job's own imposition: Impose is in force from the start, its list
  // led by the custom imposition.
  EXPECT_EQ(layout->GetCurrentLayout(), 3);
  EXPECT_TRUE(layout->GetTemplateControl()->IsShown());
  const std::vector<StringPair>& list = layout->GetTemplateList();
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].key, L"CustomImposeTemplate");
  EXPECT_EQ(list[1].key, L"DefTemplateOpt");
  EXPECT_EQ(list[2].key, L"T1");
  // The job came with its custom imposition as its template.
  ASSERT_GE(M().SetCurrentValue(L"*ZQImposeTemplate", L"CustomImposeTemplate"), 0);
  layout->FillTemplateChoice();
  EXPECT_TRUE(prompts.empty());
  EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "containers", "layout-tab", "impose"));
  // The template list is the plug-in's own window: a click on the
  // choice's face opens it over the choice with the list's texts.
  CNComboBox* box = layout->GetTemplateControl()->GetComboBox();
  wxWindow* over = layout->GetTemplateControl()->GetInnerControl();
  ASSERT_NE(over, nullptr);
  auto openList = [&] {
    sessiontest::Presets().calls.clear();
    sessiontest::Presets().openTexts.clear();
    qvtest::ClickOn(box->GetFace());
    Pump();
    return qvtest::PumpUntil([&] { return layout->IsListWindowOpen(); }, 2000);
  };
  ASSERT_TRUE(openList()) << sessiontest::PresetCalls();
  EXPECT_EQ(sessiontest::PresetCalls().rfind("open template ", 0), 0u) << sessiontest::PresetCalls();
  ASSERT_EQ(sessiontest::Presets().openTexts.size(), 5u);
  EXPECT_EQ(sessiontest::Presets().openTexts[3], "Cut and Stack");
  // Another template, No: the custom imposition stays.
  PluginAnswers(over, ID_DIALOG_OK, 2);
  qvtest::PumpUntil([&] { return !prompts.empty(); }, 400);
  ASSERT_EQ(prompts.size(), 1u);
  EXPECT_EQ(prompts[0], "This action will delete custom imposition settings of the job.\nDo you wish to continue?");
  EXPECT_EQ(Now(L"*ZQImposeTemplate"), L"CustomImposeTemplate");
  EXPECT_EQ(layout->GetTemplateNames().Get(0), L"CustomImposeTemplate");
  EXPECT_FALSE(layout->IsListWindowOpen()) << "the answer ends the window";
  // Yes: the template is stored for the job.
  answer = wxYES;
  ASSERT_TRUE(openList()) << sessiontest::PresetCalls();
  PluginAnswers(over, ID_DIALOG_OK, 2);
  qvtest::PumpUntil([&] { return Now(L"*ZQImposeTemplate") == L"T1"; }, 400);
  EXPECT_EQ(Now(L"*ZQImposeTemplate"), L"T1");
  EXPECT_EQ(prompts.size(), 2u);
  EXPECT_EQ(layout->GetTemplateNames().Get(0), L"T1");
  // Cancelled in the plug-in's window, and an answer with no window open:
  // neither chooses anything.
  ASSERT_TRUE(openList());
  PluginAnswers(over, ID_DIALOG_CANCEL, 1);
  qvtest::PumpUntil([&] { return !layout->IsListWindowOpen(); }, 400);
  EXPECT_FALSE(layout->IsListWindowOpen());
  PluginAnswers(over, ID_DIALOG_OK, 1);
  EXPECT_EQ(Now(L"*ZQImposeTemplate"), L"T1");
  EXPECT_EQ(prompts.size(), 2u);
  // The editor through the plug-in, opened by its button from the keyboard
  // (the plug-in grants the right to modify the imposition).
  sessiontest::Presets().calls.clear();
  ASSERT_TRUE(qvtest::PressByKeys(layout->GetEditButton()));
  qvtest::PumpUntil([&] { return !sessiontest::Presets().calls.empty(); }, 2000);
  Pump();
  EXPECT_NE(sessiontest::PresetCalls().find("open 2 "), std::string::npos) << sessiontest::PresetCalls();
  EXPECT_EQ(Now(L"*ZQImposeTemplate"), L"T1") << "the editor kept the template";
  // Normal clears the template; the job's name survives for Impose.
  ASSERT_NO_FATAL_FAILURE(Choose(0));
  EXPECT_EQ(layout->GetCurrentLayout(), 0);
  EXPECT_EQ(layout->GetTemplateNames().Get(0), L"T1");
}

// An earlier booklet maker's settings are a sub-group of the Layout tab:
// Impose chosen by keys hides it with the tab's other rows, Normal shows
// it again as it was.
TEST_F(LayoutTabGui, ImposeHidesTheBookletMakerGroupWithTheOtherRows) {
  description = "servers/demo/ppd/demo.ppd";
  ASSERT_NO_FATAL_FAILURE(Open(1, true, sessiontest::Pairs({{"status", "done spooling"}})));
  ASSERT_EQ(layout->GetEntries(), (std::vector<String>{L"Normal", L"Impose"}));
  if (layout->GetCurrentLayout() != 0) ASSERT_NO_FATAL_FAILURE(Choose(0));
  QVPanelHeader* booklet = nullptr;
  for (QVPanelHeader* header : page->GetHeaders())
    if (header->GetTitle() == L"Booklet Maker") booklet = header;
  ASSERT_NE(booklet, nullptr);
  ASSERT_NE(booklet->GetBody(), nullptr);
  EXPECT_TRUE(booklet->IsShownOnScreen());
  EXPECT_TRUE(booklet->GetBody()->IsShownOnScreen());
  ASSERT_NO_FATAL_FAILURE(Choose(layout->GetImposeIndex()));
  EXPECT_TRUE(layout->GetTemplateControl()->IsShownOnScreen());
  EXPECT_FALSE(booklet->IsShownOnScreen());
  EXPECT_FALSE(booklet->GetBody()->IsShownOnScreen());
  EXPECT_TRUE(qvtest::CheckLayout(page));
  EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "containers", "layout-tab", "impose-earlier-booklet-maker"));
  ASSERT_NO_FATAL_FAILURE(Choose(0));
  EXPECT_FALSE(layout->GetTemplateControl()->IsShownOnScreen());
  EXPECT_TRUE(booklet->IsShownOnScreen());
  EXPECT_TRUE(booklet->GetBody()->IsShownOnScreen());
}

// A job that comes imposed opens the tab in Impose, its booklet maker hidden.
TEST_F(LayoutTabGui, AnImposedJobOpensTheTabWithoutTheBookletMakerGroup) {
  description = "servers/demo/ppd/demo.ppd";
  ASSERT_NO_FATAL_FAILURE(Open(1, true, sessiontest::Pairs({{"status", "done spooling"}, {"ZQImpLayout", "2x2"}})));
  ASSERT_EQ(layout->GetCurrentLayout(), layout->GetImposeIndex());
  ASSERT_FALSE(page->GetHeaders().empty());
  for (QVPanelHeader* header : page->GetHeaders()) EXPECT_FALSE(header->IsShownOnScreen()) << header->GetTitle();
  EXPECT_TRUE(layout->GetTemplateControl()->IsShownOnScreen());
}

// Factory defaults empty both remembered modes and the template, and the
// template names of the selected jobs only.
TEST_F(LayoutTabGui, AppliedDefaultsResetTheImpositionOfTheSelectedJobs) {
  ASSERT_NO_FATAL_FAILURE(Open(2, true, sessiontest::Pairs({{"status", "done spooling"}})));
  ASSERT_NO_FATAL_FAILURE(Choose(qvlayout::kBooklet));
  ASSERT_NO_FATAL_FAILURE(Choose(qvlayout::kGangup));
  ASSERT_NO_FATAL_FAILURE(Choose(qvlayout::kNormal));
  ASSERT_FALSE(layout->GetMemory(true).empty());
  ASSERT_FALSE(layout->GetMemory(false).empty());
  ASSERT_GE(M().SetCurrentValue(L"*ZQImposeTemplate", L"T1"), 0);
  ASSERT_EQ(layout->GetTemplateNames().Get(0), L"DefTemplateOpt");
  ASSERT_EQ(layout->GetTemplateNames().Get(1), L"DefTemplateOpt");

  M().SetSelectedJobs({1});
  ApplyDefaultSettings(*frame, true);
  EXPECT_TRUE(layout->GetMemory(true).empty());
  EXPECT_TRUE(layout->GetMemory(false).empty());
  EXPECT_EQ(Now(L"*ZQImposeTemplate"), L"");
  EXPECT_EQ(layout->GetTemplateNames().Get(1), L"");
  EXPECT_EQ(layout->GetTemplateNames().Get(0), L"DefTemplateOpt") << "not selected";
}

TEST_F(LayoutTabGui, SeveralJobsCannotBeImposedAndReadNoTemplates) {
  ASSERT_NO_FATAL_FAILURE(Open(2, true, sessiontest::Pairs({{"status", "done spooling"}})));
  ASSERT_EQ(layout->GetImposeIndex(), 3);
  EXPECT_FALSE(layout->GetChoice()->GetButtons().at(3)->IsEnabled());
  EXPECT_FALSE(layout->GetEditButton()->IsEnabled());
  sessiontest::Presets().calls.clear();
  layout->ShowLayoutPanel(3);
  EXPECT_EQ(sessiontest::PresetCalls().find("enumerate"), std::string::npos) << sessiontest::PresetCalls();
}


TEST_F(LayoutTabGui, TheGangupDuplexControlCommitsAgainAfterEverySwitch) {
  QVUIBase* duplex = nullptr;
  QVLayoutControls::SetModePanelMaker([&](int instance, wxWindow* parent, bool booklet) -> wxWindow* {
    auto* panel = new wxPanel(parent, wxID_ANY);
    if (!booklet) {
      duplex = new QVUIComboBox(instance, panel, L"*ZQDuplex", 0x101);
      auto* sizer = new wxBoxSizer(wxVERTICAL);
      sizer->Add(duplex);
      panel->SetSizer(sizer);
    }
    return panel;
  });
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_NE(duplex, nullptr);
  // First Gangup, then Normal, then Gangup again with the remembered value
  // (the case that kept the suppression on).
  ASSERT_NO_FATAL_FAILURE(Choose(qvlayout::kGangup));
  EXPECT_FALSE(duplex->IsPending());
  M().SetCurrentValue(L"*ZQRIPBooklet", L"Double");
  ASSERT_NO_FATAL_FAILURE(Choose(qvlayout::kNormal));
  ASSERT_NO_FATAL_FAILURE(Choose(qvlayout::kGangup));
  EXPECT_EQ(Now(L"*ZQRIPBooklet"), L"Double");
  EXPECT_FALSE(duplex->IsPending()) << "a later duplex edit would be dropped";
}


// A mode page as the booklet subsystem makes it: a settings container with
// one control, answering what the tab asks and recording it.
class StandInPage : public QVUIContainer, public QVLayoutModePage {
 public:
  StandInPage(int instance, wxWindow* parent, bool booklet, const wchar_t* key) : QVUIContainer(instance, parent) {
    SetName(booklet ? "bookletPage" : "gangupPage");
    control = new QVUIComboBox(instance, this, key, 0x101);
    Register(control);
    control->LoadValue();
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(control);
    SetSizer(sizer);
  }
  bool ValidateControls() override {
    ++validations;
    return valid;
  }
  void UpdateTrimValues(bool) override { ++trimUpdates; }
  bool HasBookletMaker() override { return maker; }
  void SetTrimCalculator(bmrules::BookletCalculator* c) override { calculator = c; }
  bool IsOneUpPerfect() override { return oneUp; }
  // The real page writes the booklet's imposition cover into the mixed media.
  void ComputeCoverSettings() override {
    ++coverComputations;
    // It writes as the session does for it: a stand-in writes the model itself.
    ZQMixedMediaInfo* mm = GetSession() ? qvtest::EditModel(*GetSession()).GetMixedMediaInfo() : nullptr;
    if (!mm || !writeCover) return;
    std::vector<StringPair> cover;
    mm->GetSettings()->BuildDefaultEntrySettings(10, cover);
    cover.emplace_back(L"*ZQBookCoverTray", L"Tray1");
    if (oneUp) {
      // The front cover is no imposition cover then.
      std::vector<StringPair> front;
      mm->GetSettings()->BuildDefaultEntrySettings(1, front);
      mm->SetFrontCoverSettings(front);
      mm->GetSettings()->SetFrontCover(false, -1);
      mm->SetBackCoverSettings(cover);
      mm->GetSettings()->SetBackCover(true, -1);
    } else {
      mm->SetFrontCoverSettings(cover);
      mm->GetSettings()->SetFrontCover(true, -1);
    }
  }
  void ApplyCoverSizeChoice() override { ++coverSizeChoices; }
  String GetPageSizeKey() const override { return L"*PageSize"; }
  void RefreshKeyControl(const String& key, bool withSource) override {
    refreshed.push_back(key + (withSource ? L" from elsewhere" : L""));
  }
  void RefreshCoverSize(bool force) override { coverSizeRefreshes.push_back(force); }

  QVUIComboBox* control = nullptr;
  bool valid = true;
  bool maker = true;
  bool oneUp = false;
  bool writeCover = false;
  int validations = 0;
  int trimUpdates = 0;
  int coverComputations = 0;
  int coverSizeChoices = 0;
  bmrules::BookletCalculator* calculator = nullptr;
  std::vector<String> refreshed;
  std::vector<bool> coverSizeRefreshes;
};

// Mixed media with covers on a Media tab, a paper catalog and the book trim
// type, for the pages' and the cover's cases.
const char kMediaLines[] =
    "*%ZqnValue ZQMixedMedia[driver]\n"
    "*%ZqnValue ZQEnableMixedMediaCoverPages[driver]\n"
    "*%ZqnGroupName KDMedia/Media: Pane\n"
    "*%ZqnFlags *ZQPCMID Opsdesk|MMCover|ImposeMMCover\n"
    "*%ZqnGroup x KDMedia/Media:\n"
    "*OpenUI *ZQPCMID/Paper Catalog: PickOne\n"
    "*DefaultZQPCMID: -1\n"
    "*ZQPCMID -1/None: \"\"\n"
    "*ZQPCMID E1/Entry 1: \"\"\n"
    "*CloseUI: *ZQPCMID\n"
    "*%ZqnFlags *ZQPrintSize Opsdesk|Impose|MediaKey\n"
    "*%ZqnGroup x KDMedia/Media:\n"
    "*OpenUI *ZQPrintSize/Print Size: PickOne\n"
    "*DefaultZQPrintSize: Letter\n"
    "*ZQPrintSize Letter/Letter: \"\"\n"
    "*ZQPrintSize A4/A4: \"\"\n"
    "*CloseUI: *ZQPrintSize\n"
    "*%ZqnFlags *ZQClearDryInk_RangeType Opsdesk\n"
    "*%ZqnGroup x KDMedia/Media:\n"
    "*OpenUI *ZQClearDryInk_RangeType/Clear Ink Pages: PickOne\n"
    "*DefaultZQClearDryInk_RangeType: All\n"
    "*ZQClearDryInk_RangeType All/All Pages: \"\"\n"
    "*ZQClearDryInk_RangeType Range/Page Range: \"\"\n"
    "*CloseUI: *ZQClearDryInk_RangeType\n"
    "*%ZqnFlags *ZQBookTrimType Opsdesk|Impose\n"
    "*%ZqnGroup x KDLayout/Layout:\n"
    "*OpenUI *ZQBookTrimType/Trim: PickOne\n"
    "*DefaultZQBookTrimType: None\n"
    "*ZQBookTrimType None/None: \"\"\n"
    "*ZQBookTrimType Face/Face: \"\"\n"
    "*CloseUI: *ZQBookTrimType\n"
    "*%ZqnSubGroup *ZQBookTrimType: KDBookletMaker\n";

class LayoutPagesGui : public LayoutTabGui {
 protected:
  void OpenWithPages(int jobs = 1, bool plugin = false, const KeyValuePairList& settings = KeyValuePairList(),
                     const std::string& extraLines = std::string()) {
    QVLayoutControls::SetModePanelMaker([this](int instance, wxWindow* parent, bool booklet) -> wxWindow* {
      auto* made = new StandInPage(instance, parent, booklet, booklet ? L"*ZQBookCoverTray" : L"*ZQDuplex");
      (booklet ? bookletPage : gangupPage) = made;
      return made;
    });
    ASSERT_NO_FATAL_FAILURE(Open(jobs, plugin, settings, kMediaLines + extraLines));
    ASSERT_NE(bookletPage, nullptr);
    ASSERT_NE(gangupPage, nullptr);
    mm = M().GetMixedMediaInfo();
    ASSERT_NE(mm, nullptr);
  }
  String Cover(bool back, const wchar_t* key) {
    std::vector<StringPair> values;
    if (back)
      mm->GetBackCoverSettings(values, -1);
    else
      mm->GetFrontCoverSettings(values, -1);
    return FindPairValue(values, key);
  }
  // The first value a mode's memory holds for the key.
  String Remembered(bool booklet, const wchar_t* key) {
    for (const auto& entry : layout->GetMemory(booklet))
      if (entry.first == key && !entry.second.empty()) return entry.second.front();
    return String();
  }
  StandInPage* bookletPage = nullptr;
  StandInPage* gangupPage = nullptr;
  ZQMixedMediaInfo* mm = nullptr;
};

// The booklet page gets the book trim calculator; only the shown page's
// values count for the tab's validation; a change of units reaches both
// pages' trim values and the custom size's units; ignoring events reaches
// the pages; the tab's keys are the booklet maker's and the media's too.
TEST_F(LayoutPagesGui, TheModePagesTakePartInTheTabsOperations) {
  ASSERT_NO_FATAL_FAILURE(OpenWithPages());
  EXPECT_NE(bookletPage->calculator, nullptr);
  EXPECT_EQ(bookletPage->calculator, layout->GetTrimCalculator());
  EXPECT_TRUE(BookTrimCalculator::IsOpen());

  gangupPage->valid = false;
  EXPECT_TRUE(page->ValidateControls()) << "the hidden gang-up page is not asked";
  ASSERT_NO_FATAL_FAILURE(Choose(qvlayout::kGangup));
  EXPECT_FALSE(page->ValidateControls());
  EXPECT_FALSE(frame->ValidatePages());
  gangupPage->valid = true;
  bookletPage->valid = false;
  EXPECT_TRUE(page->ValidateControls());
  EXPECT_EQ(bookletPage->validations, 0);

  const int before = gangupPage->trimUpdates + bookletPage->trimUpdates;
  page->ApplyDisplayUnits();
  EXPECT_EQ(gangupPage->trimUpdates + bookletPage->trimUpdates, before + 2);

  page->SetIgnoreControlEvents(true);
  EXPECT_TRUE(gangupPage->IgnoresControlEvents());
  EXPECT_TRUE(bookletPage->IgnoresControlEvents());
  EXPECT_TRUE(layout->IgnoresControlEvents());
  page->SetIgnoreControlEvents(false);
  EXPECT_FALSE(bookletPage->IgnoresControlEvents());

  std::vector<String> keys;
  page->CollectAllKeys(keys);
  for (const String& key : {String(L"*ZQRIPBooklet"), String(L"*ZQBookCoverEnabled"), String(L"*ZQBookTrimType"),
                            M().GetPageSizeKey(), String(L"*ZQPCMID")})
    EXPECT_NE(std::find(keys.begin(), keys.end(), key), keys.end()) << key;
  EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "containers", "layout-tab", "gangup-page"));
}

// Another page's page-size and clear-ink range controls are told when the
// layout changes.
TEST_F(LayoutPagesGui, ALayoutChangeTellsTheOtherPagesOfThePageSizeAndTheInkRange) {
  ASSERT_NO_FATAL_FAILURE(OpenWithPages());
  ASSERT_EQ(M().GetPageSizeKey(), String(L"*ZQPrintSize"));
  const int own = frame->FindTabIndex(L"KDLayout");
  const int media = frame->FindTabIndex(L"KDMedia");
  ASSERT_GE(media, 0);
  frame->SelectTab(media);
  Pump();
  QVUIBase* size = frame->GetPage(media)->ControlForKey(L"*ZQPrintSize");
  QVUIBase* range = frame->GetPage(media)->ControlForKey(L"*ZQClearDryInk_RangeType");
  ASSERT_NE(size, nullptr);
  ASSERT_NE(range, nullptr);
  frame->SelectTab(own);
  Pump();
  // The model changes behind the controls' backs.
  ASSERT_GE(M().SetCurrentValue(L"*ZQPrintSize", L"Letter"), 0);
  ASSERT_GE(M().SetCurrentValue(L"*ZQClearDryInk_RangeType", L"All"), 0);
  size->LoadValue();
  range->LoadValue();
  ASSERT_GE(M().SetCurrentValue(L"*ZQPrintSize", L"A4"), 0);
  ASSERT_GE(M().SetCurrentValue(L"*ZQClearDryInk_RangeType", L"Range"), 0);
  wxString shown, rangeShown;
  size->GetValueText(shown);
  range->GetValueText(rangeShown);
  ASSERT_EQ(shown, "Letter");
  ASSERT_EQ(rangeShown, "All Pages");
  ASSERT_NO_FATAL_FAILURE(Choose(qvlayout::kGangup));
  size->GetValueText(shown);
  range->GetValueText(rangeShown);
  EXPECT_EQ(shown, "A4");
  EXPECT_EQ(rangeShown, "Page Range");

  // One choice disabled and enabled again, with its page and the wizard.
  layout->EnableLayoutChoice(false, qvlayout::kBooklet);
  EXPECT_FALSE(layout->GetChoice()->GetButtons().at(2)->IsEnabled());
  EXPECT_FALSE(layout->GetWizardButton()->IsEnabled());
  EXPECT_FALSE(bookletPage->IsEnabled());
  EXPECT_TRUE(layout->GetChoice()->GetButtons().at(1)->IsEnabled());
  layout->EnableLayoutChoice(true, qvlayout::kBooklet);
  EXPECT_TRUE(layout->GetChoice()->GetButtons().at(2)->IsEnabled());
  EXPECT_TRUE(layout->GetWizardButton()->IsEnabled());
}

// A first booklet with a catalog entry starts its cover from it; leaving the
// booklet takes the imposition cover out, coming back gives the collected
// cover back (as the back cover for one-up perfect binding).
TEST_F(LayoutPagesGui, TheBookletsImpositionCoverIsStartedCollectedGivenBackAndTakenOut) {
  ASSERT_NO_FATAL_FAILURE(OpenWithPages());
  ASSERT_GE(M().SetCurrentValue(L"*ZQPCMID", L"E1"), 0);
  ASSERT_NO_FATAL_FAILURE(Choose(qvlayout::kBooklet));
  EXPECT_EQ(Now(L"*ZQCoverSizePCMID"), L"E1");
  EXPECT_TRUE(mm->HasFrontCover(-1));
  EXPECT_EQ(Cover(false, L"*ZQPCMID"), L"E1");
  EXPECT_EQ(Cover(false, L"*ZQPCName"), L"Entry 1");
  EXPECT_EQ(Cover(false, L"*ImposeMMCover"), L"True");

  ASSERT_NO_FATAL_FAILURE(Choose(qvlayout::kNormal));
  EXPECT_FALSE(mm->HasFrontCover(-1)) << "the imposition cover went with the booklet";
  EXPECT_EQ(Now(L"*ZQCoverSizePCMID"), L"-1");
  ASSERT_FALSE(layout->GetCoverSettings().empty()) << "collected when the booklet was left";
  EXPECT_EQ(FindPairValue(layout->GetCoverSettings(), L"*ZQPCMID"), L"E1");

  ASSERT_NO_FATAL_FAILURE(Choose(qvlayout::kBooklet));
  EXPECT_TRUE(mm->HasFrontCover(-1));
  EXPECT_EQ(Cover(false, L"*ZQPCMID"), L"E1");
  EXPECT_EQ(Now(L"*ZQCoverSizePCMID"), L"-1");

  // One-up perfect binding: the page's cover is the back cover, its size
  // choice taken when collected.
  bookletPage->oneUp = true;
  bookletPage->writeCover = true;
  ASSERT_NO_FATAL_FAILURE(Choose(qvlayout::kNormal));
  EXPECT_FALSE(mm->HasBackCover(-1));
  EXPECT_GT(bookletPage->coverSizeChoices, 0);
  bookletPage->writeCover = false;
  ASSERT_NO_FATAL_FAILURE(Choose(qvlayout::kBooklet));
  EXPECT_TRUE(mm->HasBackCover(-1));
  EXPECT_EQ(Cover(true, L"*ZQBookCoverTray"), L"Tray1");

  // Without the booklet maker's control the cover is left to the page.
  bookletPage->maker = false;
  ASSERT_NO_FATAL_FAILURE(Choose(qvlayout::kNormal));
  ASSERT_NO_FATAL_FAILURE(Choose(qvlayout::kBooklet));
  EXPECT_FALSE(mm->HasBackCover(-1));
}

// The tab closes the book trim calculator with itself, but not one that
// was opened again since (by another window).
class LayoutCalculatorGui : public LayoutPagesGui, public ::testing::WithParamInterface<bool> {};

TEST_P(LayoutCalculatorGui, TheTabClosesOnlyTheCalculatorItOpened) {
  const bool reopened = GetParam();
  ASSERT_NO_FATAL_FAILURE(OpenWithPages());
  ASSERT_TRUE(BookTrimCalculator::IsOpen());
  if (reopened) ASSERT_TRUE(BookTrimCalculator::Open(6, &M()));
  GetUISession(6)->GetUIManager()->DestroyMainUI();
  qvtest::PumpEvents();
  EXPECT_EQ(BookTrimCalculator::IsOpen(), reopened);
  BookTrimCalculator::Close();
}

INSTANTIATE_TEST_SUITE_P(OwnOrOpenedAgain, LayoutCalculatorGui, ::testing::Bool());

// The booklet maker, also cancelled, leaves the booklet page's trims to be
// read again and gives the collected cover back.
TEST_F(LayoutPagesGui, AfterTheBookletMakerThePageReadsItsTrimsAndTheCoverIsGivenBack) {
  int runs = 0;
  QVLayoutControls::SetBookletDialogRunner([&](int, wxWindow*, bool, int, std::vector<String>&) {
    ++runs;
    return ID_DIALOG_CANCEL;
  });
  ASSERT_NO_FATAL_FAILURE(OpenWithPages());
  ASSERT_GE(M().SetCurrentValue(L"*ZQPCMID", L"E1"), 0);
  ASSERT_NO_FATAL_FAILURE(Choose(qvlayout::kBooklet));
  // The cover as the page had it when the mode was remembered.
  ASSERT_NO_FATAL_FAILURE(Choose(qvlayout::kNormal));
  ASSERT_FALSE(layout->GetCoverSettings().empty());
  EXPECT_EQ(layout->RunDialogFromPopup(frame, true), ID_DIALOG_CANCEL) << "the popup's switch comes first";
  EXPECT_EQ(runs, 1);
  const int trims = bookletPage->trimUpdates;
  mm->GetSettings()->SetFrontCover(false, -1);
  ASSERT_TRUE(qvtest::FocusWithKeyboard(layout->GetWizardButton()));
  qvtest::PressKey(WXK_SPACE);
  qvtest::PumpUntil([&] { return runs == 2; }, 400);
  Pump();
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(bookletPage->trimUpdates, trims + 1);
  EXPECT_TRUE(mm->HasFrontCover(-1));
}

// A changed setting is remembered for the mode in force and shown on its
// page; a changed *ZQRIPBooklet brings its choice and page.
TEST_F(LayoutPagesGui, AChangedSettingIsRememberedForTheModeInForce) {
  ASSERT_NO_FATAL_FAILURE(OpenWithPages());
  auto remembered = [&](bool booklet, const wchar_t* key) {
    for (const auto& entry : layout->GetMemory(booklet))
      if (entry.first == key && !entry.second.empty()) return entry.second.front();
    return String();
  };
  ASSERT_NO_FATAL_FAILURE(Choose(qvlayout::kGangup));
  ASSERT_EQ(remembered(false, L"*ZQDuplex"), L"False");
  M().SetCurrentValue(L"*ZQDuplex", L"DuplexNoTumble");
  layout->RefreshControlForKey(L"*ZQDuplex", nullptr);
  EXPECT_EQ(remembered(false, L"*ZQDuplex"), L"DuplexNoTumble");
  String shown;
  gangupPage->control->GetStoredValue(shown);
  EXPECT_EQ(shown, L"DuplexNoTumble") << "the gang-up page shows it";

  ASSERT_NO_FATAL_FAILURE(Choose(qvlayout::kBooklet));
  M().SetCurrentValue(L"*ZQBookCoverTray", L"Outbin12");
  layout->RefreshControlForKey(L"*ZQBookCoverTray", nullptr);
  EXPECT_EQ(remembered(true, L"*ZQBookCoverTray"), L"Outbin12");
  EXPECT_EQ(remembered(false, L"*ZQDuplex"), L"DuplexNoTumble") << "the other mode's memory stays";

  // Nothing is remembered in Normal.
  ASSERT_NO_FATAL_FAILURE(Choose(qvlayout::kNormal));
  M().SetCurrentValue(L"*ZQBookCoverTray", L"Tray1");
  layout->RefreshControlForKey(L"*ZQBookCoverTray", nullptr);
  EXPECT_EQ(remembered(true, L"*ZQBookCoverTray"), L"Outbin12");

  // The host writes a gang-up value: the choice and its page follow.
  M().SetCurrentValue(L"*ZQRIPBooklet", L"Speed");
  layout->RefreshControlForKey(L"*ZQRIPBooklet", nullptr);
  EXPECT_EQ(layout->GetCurrentLayout(), qvlayout::kGangup);
  EXPECT_EQ(layout->GetChoice()->GetSelectedIndex(), qvlayout::kGangup);
  EXPECT_TRUE(gangupPage->IsShown());
  EXPECT_FALSE(bookletPage->IsShown());
}

// A one-up perfect-bound booklet page works its cover size out again when
// a switch applies nothing remembered, and only then.
TEST_F(LayoutPagesGui, TheOneUpPerfectPageWorksItsCoverSizeOutWhenNothingRememberedIsApplied) {
  ASSERT_NO_FATAL_FAILURE(OpenWithPages());
  bookletPage->oneUp = true;
  ASSERT_NO_FATAL_FAILURE(Choose(qvlayout::kBooklet));
  EXPECT_EQ(bookletPage->coverSizeRefreshes, std::vector<bool>{true}) << "a first booklet";
  ASSERT_NO_FATAL_FAILURE(Choose(qvlayout::kNormal));
  ASSERT_NO_FATAL_FAILURE(Choose(qvlayout::kBooklet));
  EXPECT_EQ(bookletPage->coverSizeRefreshes.size(), 1u) << "the remembered booklet was applied";
  // Gangup with nothing remembered for it, the page still one-up.
  ASSERT_NO_FATAL_FAILURE(Choose(qvlayout::kGangup));
  EXPECT_EQ(bookletPage->coverSizeRefreshes, (std::vector<bool>{true, true}));
  bookletPage->oneUp = false;
  ASSERT_NO_FATAL_FAILURE(Choose(qvlayout::kNormal));
  ASSERT_NO_FATAL_FAILURE(Choose(qvlayout::kGangup));
  ASSERT_NO_FATAL_FAILURE(Choose(qvlayout::kBooklet));
  EXPECT_EQ(bookletPage->coverSizeRefreshes.size(), 2u) << "not one-up perfect";
}

// The main window's full refresh reads the tab from the model: both pages'
// controls, the choice and its page, and the mode's settings remembered.
TEST_F(LayoutPagesGui, AFullRefreshReadsTheChoiceAndBothPagesFromTheModel) {
  ASSERT_NO_FATAL_FAILURE(OpenWithPages());
  ASSERT_EQ(layout->GetCurrentLayout(), qvlayout::kNormal);
  // The host writes behind the controls' backs.
  ASSERT_GE(M().SetCurrentValue(L"*ZQRIPBooklet", L"Double"), 0);
  ASSERT_GE(M().SetCurrentValue(L"*ZQDuplex", L"DuplexNoTumble"), 0);
  ASSERT_GE(M().SetCurrentValue(L"*ZQBookCoverTray", L"Outbin12"), 0);
  frame->RefreshBuiltPages();
  Pump();
  EXPECT_EQ(layout->GetCurrentLayout(), qvlayout::kGangup);
  EXPECT_EQ(layout->GetChoice()->GetSelectedIndex(), qvlayout::kGangup);
  EXPECT_TRUE(gangupPage->IsShown());
  EXPECT_TRUE(gangupPage->IsEnabled()) << "the page the model brought can be used";
  EXPECT_FALSE(bookletPage->IsShown());
  String shown;
  gangupPage->control->GetStoredValue(shown);
  EXPECT_EQ(shown, L"DuplexNoTumble");
  bookletPage->control->GetStoredValue(shown);
  EXPECT_EQ(shown, L"Outbin12") << "the hidden booklet page too";
  EXPECT_EQ(Remembered(false, L"*ZQRIPBooklet"), L"Double");
  EXPECT_EQ(Remembered(false, L"*ZQDuplex"), L"DuplexNoTumble");
  EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "containers", "layout-tab", "refreshed-to-gangup"));
}

// With the booklet subsystem's own pages: a booklet type the host wrote
// reaches the booklet page on the main window's full refresh.
TEST_F(LayoutTabGui, AFullRefreshShowsTheHostsBookletTypeOnTheInstalledBookletPage) {
  InstallBookletViews();
  ASSERT_NO_FATAL_FAILURE(Open());
  auto* booklet = dynamic_cast<BmGroupControlBase*>(layout->GetModePanel(true));
  ASSERT_NE(booklet, nullptr);
  ASSERT_NE(booklet->GetMaker(), nullptr);
  ASSERT_NO_FATAL_FAILURE(Choose(qvlayout::kBooklet));
  wxChoice* binding = booklet->GetMaker()->GetBindingChoice();
  ASSERT_NE(binding, nullptr);
  const wxString before = binding->GetStringSelection();
  ASSERT_GE(M().SetCurrentValue(L"*ZQRIPBooklet", L"TwoUpTop"), 0);
  frame->RefreshBuiltPages();
  Pump();
  EXPECT_EQ(layout->GetCurrentLayout(), qvlayout::kBooklet);
  EXPECT_TRUE(booklet->IsShown());
  EXPECT_NE(binding->GetStringSelection(), before) << "the page shows the host's binding";
  EXPECT_EQ(layout->GetLayoutSummary(-1), L"Saddle, Top Binding");
  EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "containers", "layout-tab", "booklet-page-refreshed"));
}

// The tab's scaling control: remembering a mode puts the scaling key in use
// and the scale back to the description's defaults, and the control shows it.
const char kScaleLines[] =
    "*%ZqnFlags *ZQScale Opsdesk\n"
    "*%ZqnGroup x KDLayout/Layout:\n"
    "*OpenUI *ZQScale/Scale: PickOne\n"
    "*DefaultZQScale: 100\n"
    "*ZQScale 100/100%: \"\"\n"
    "*ZQScale 50/50%: \"\"\n"
    "*CloseUI: *ZQScale\n"
    "*%ZqnFlags *ZQAutoScaling Opsdesk\n"
    "*%ZqnGroup x KDMedia/Media:\n"
    "*OpenUI *ZQAutoScaling/Fit: PickOne\n"
    "*DefaultZQAutoScaling: False\n"
    "*ZQAutoScaling False/Off: \"\"\n"
    "*ZQAutoScaling True/On: \"\"\n"
    "*CloseUI: *ZQAutoScaling\n";

TEST_F(LayoutPagesGui, RememberingAModeResetsTheScalingAndTheScaleControlShowsIt) {
  ASSERT_NO_FATAL_FAILURE(OpenWithPages(1, false, KeyValuePairList(), kScaleLines));
  QVUIBase* scale = layout->FindControlByKey(L"*ZQScale");
  ASSERT_NE(scale, nullptr);
  ASSERT_EQ(M().GetScalingKey(), String(L"*ZQAutoScaling"));
  ASSERT_GE(M().SetCurrentValue(L"*ZQScale", L"50"), 0);
  ASSERT_GE(M().SetCurrentValue(L"*ZQAutoScaling", L"True"), 0);
  scale->LoadValue();
  ASSERT_NO_FATAL_FAILURE(Choose(qvlayout::kGangup));
  EXPECT_EQ(Now(L"*ZQScale"), L"100");
  EXPECT_EQ(Now(L"*ZQAutoScaling"), L"False");
  String shown;
  scale->GetStoredValue(shown);
  EXPECT_EQ(shown, L"100");
  // Normal remembers nothing: the user's scale stays.
  ASSERT_NO_FATAL_FAILURE(Choose(qvlayout::kNormal));
  ASSERT_GE(M().SetCurrentValue(L"*ZQScale", L"50"), 0);
  layout->RefreshControlForKey(L"*ZQScale", nullptr);
  EXPECT_EQ(Now(L"*ZQScale"), L"50");
}

// The tab's media refresh (its reset ends with it) stores each job's own
// template again.
TEST_F(LayoutPagesGui, TheMediaRefreshStoresTheJobsOwnTemplateAgain) {
  ASSERT_NO_FATAL_FAILURE(
      OpenWithPages(1, true, sessiontest::Pairs({{"status", "done spooling"}})));
  // The template the job came with.
  ASSERT_GE(M().SetJobOriginalValue(0, StringPair(L"*ZQImposeTemplate", L"T1")), 0);
  ASSERT_NO_FATAL_FAILURE(Choose(qvlayout::kNormal));
  EXPECT_EQ(Now(L"*ZQImposeTemplate"), L"");
  // The window's imposed flag says otherwise than the job, until the
  // window is evaluated again for the job.
  QVUISession* session = GetUISession(6);
  const bool imposed = session->GetJobManager()->GetJobsImposeFlag({0});
  session->GetUIManager()->m_bJobsImposed = !imposed;
  page->RefreshMediaControls(true);
  EXPECT_EQ(Now(L"*ZQImposeTemplate"), L"T1");
  EXPECT_EQ(layout->GetCurrentLayout(), layout->GetImposeIndex());
  EXPECT_EQ(session->GetUIManager()->m_bJobsImposed, session->GetJobManager()->GetJobsImposeFlag({0}));
}

// The conflict dialog answers the booklet's conflict with the job's stapler:
// Escape keeps the normal layout and the stapler, OK takes the booklet.
class ConflictAnswer : public wxTimer {
 public:
  explicit ConflictAnswer(int key) : m_key(key) { Start(30); }
  void Notify() override {
    QVDlgConstraint* found = nullptr;
    for (wxWindow* w : wxTopLevelWindows)
      if (auto* d = dynamic_cast<QVDlgConstraint*>(w))
        if (d->IsModal()) found = d;
    if (!found && ++m_ticks < 330) return;
    Stop();
    if (!found) return;
    seen = true;
    // Return answers on the button that has the keyboard: OK, reached by Tab.
    if (m_key == WXK_RETURN && found->FindWindow(ID_DIALOG_OK)) qvtest::FocusWithKeyboard(found->FindWindow(ID_DIALOG_OK));
    Pump();
    wxUIActionSimulator sim;
    sim.Char(m_key);
    Pump();
    qvtest::ClosesOrFails(found, "the key left the conflict dialog open", wxID_CANCEL, 2000);
  }
  bool seen = false;

 private:
  int m_key;
  int m_ticks = 0;
};

TEST_F(LayoutTabGui, ARefusedConflictKeepsTheNormalLayoutAndAnAcceptedOneTakesTheBooklet) {
  ASSERT_NO_FATAL_FAILURE(Open(1, false, KeyValuePairList(),
                               "*%ZqnFlags *ZQStapler Opsdesk\n"
                               "*%ZqnGroup x KDLayout/Layout:\n"
                               "*OpenUI *ZQStapler/Stapler: PickOne\n"
                               "*DefaultZQStapler: Off\n"
                               "*ZQStapler Off/Off: \"\"\n"
                               "*ZQStapler Corner/Corner: \"\"\n"
                               "*CloseUI: *ZQStapler\n"
                               "*UIConstraints: *ZQRIPBooklet TwoUp *ZQStapler Corner\n"
                               "*UIConstraints: *ZQStapler Corner *ZQRIPBooklet TwoUp\n"));
  ASSERT_GE(M().SetCurrentValue(L"*ZQStapler", L"Corner"), 0);
  {
    ConflictAnswer refuse(WXK_ESCAPE);
    ASSERT_NO_FATAL_FAILURE(Choose(qvlayout::kBooklet));
    qvtest::PumpUntil([&] { return !refuse.IsRunning(); }, 400);
    EXPECT_TRUE(refuse.seen);
  }
  Pump();
  EXPECT_EQ(layout->GetCurrentLayout(), qvlayout::kNormal);
  EXPECT_EQ(layout->GetChoice()->GetSelectedIndex(), qvlayout::kNormal);
  EXPECT_EQ(Now(L"*ZQRIPBooklet"), L"False");
  EXPECT_EQ(Now(L"*ZQStapler"), L"Corner");
  {
    ConflictAnswer accept(WXK_RETURN);
    ASSERT_NO_FATAL_FAILURE(Choose(qvlayout::kBooklet));
    qvtest::PumpUntil([&] { return !accept.IsRunning(); }, 400);
    EXPECT_TRUE(accept.seen);
  }
  Pump();
  EXPECT_EQ(layout->GetCurrentLayout(), qvlayout::kBooklet);
  EXPECT_EQ(Now(L"*ZQRIPBooklet"), L"TwoUp");
  EXPECT_NE(Now(L"*ZQStapler"), L"Corner");
}

// The imposition plug-in's own template list window: the windowed stand-in
// reached through the wrapper, which queues its answers to the template
// control's parent.
const std::string kWindowedPlugin = std::string(QV_LAYOUTCORE_DIR) + "/windows/layoutcore.so";
qvwxw::CQVWServer* g_plugin = nullptr;

int32_t OpenTemplateThroughPlugin(void*, void* window, int32_t a, int32_t b, int64_t text, int64_t list,
                                  int32_t unit) {
  return g_plugin ? g_plugin->ImposeOpenTemplateUI(window, a, b, text, list, unit) : 1;
}

std::string PluginLog() {
  void* h = dlopen(kWindowedPlugin.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (!h) return "(not loaded)";
  auto log = reinterpret_cast<const char* (*)()>(dlsym(h, "LayoutStandInLog"));
  std::string text = log ? log() : "";
  if (auto clear = reinterpret_cast<void (*)()>(dlsym(h, "LayoutStandInClear"))) clear();
  dlclose(h);
  return text;
}

wxFrame* TemplateWindow() { return dynamic_cast<wxFrame*>(wxWindow::FindWindowByName("layoutTemplateWindow")); }

class LayoutTemplateWindowGui : public LayoutTabGui {
 protected:
  void SetUp() override {
    LayoutTabGui::SetUp();
    qvwxw::impose::Unload();
    ASSERT_TRUE(qvtest::WriteFile(m_pluginDir.File("system.ini"),
                                  "[Corvane/RNX]\nInstallPath=" + std::string(QV_LAYOUTCORE_DIR) + "/windows\n"));
    setenv("QV_SYSTEM_CONFIG", m_pluginDir.Utf8().append("/system.ini").c_str(), 1);
    ASSERT_EQ(m_plugin.SetJobHandle("job-1"), 0);
    g_plugin = &m_plugin;
  }
  void TearDown() override {
    // The window goes before its owner.
    m_plugin.ImposeOpenTemplateUI(nullptr, 0, 0, 0, 0, 0);
    qvtest::PumpEvents();
    g_plugin = nullptr;
    m_plugin.ImposeDeleteAllInstances();
    LayoutTabGui::TearDown();
    qvwxw::impose::Unload();
    unsetenv("QV_SYSTEM_CONFIG");
  }
  // Impose chosen by keys on one job with the plug-in's two templates; the
  // template control's list goes to the windowed plug-in.
  void OpenImpose(const KeyValuePairList& settings = sessiontest::Pairs({{"status", "done spooling"}})) {
    ASSERT_NO_FATAL_FAILURE(Open(1, true, settings));
    m_table->Set<zqsdm::kSlotImposeOpenTemplateUI>(&OpenTemplateThroughPlugin);
    // A named server: the plug-in's windows and rights are asked for.
    m_server->ServerData().m_szServer = L"layout-host";
    layout->EnableControls(true);
    ASSERT_EQ(layout->GetImposeIndex(), 3);
    // A job with its own imposition is imposed already.
    if (layout->GetCurrentLayout() != 3) ASSERT_NO_FATAL_FAILURE(Choose(3));
    ASSERT_EQ(layout->GetCurrentLayout(), 3);
    box = layout->GetTemplateControl()->GetComboBox();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->IsShownOnScreen());
    ASSERT_TRUE(box->GetTextArrow()->IsEnabled());
    PluginLog();
  }
  void ClickArrow() {
    CNTextArrow* face = box->GetTextArrow();
    const wxRect arrow = face->GetArrowRect();
    wxUIActionSimulator sim;
    sim.MouseMove(face->ClientToScreen(arrow.GetPosition() + arrow.GetSize() / 2));
    Pump();
    sim.MouseClick();
    Pump();
  }
  static bool WindowShown() { return TemplateWindow() && TemplateWindow()->IsShown(); }
  static wxListBox* WindowList() {
    return dynamic_cast<wxListBox*>(wxWindow::FindWindowByName("templateList", TemplateWindow()));
  }

  qvtest::TempDir m_pluginDir;
  qvwxw::CQVWServer m_plugin;
  CNComboBox* box = nullptr;
};

// A click on the arrow opens the plug-in's list under the control instead
// of the control's own; Down and Enter there choose the next template, which
// the job stores; the group ends the window. Space on the control opens it
// again on that template, and Escape keeps it.
TEST_F(LayoutTemplateWindowGui, TheArrowOpensThePluginsListWhoseChoiceTheJobStores) {
  ASSERT_NO_FATAL_FAILURE(OpenImpose());
  ASSERT_EQ(Now(L"*ZQImposeTemplate"), L"DefTemplateOpt");
  ClickArrow();
  ASSERT_TRUE(qvtest::PumpUntil(&WindowShown, 4000)) << PluginLog();
  EXPECT_FALSE(box->IsPopupShown()) << "the control's own list stays shut";
  EXPECT_TRUE(layout->IsListWindowOpen());
  wxListBox* list = WindowList();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->GetCount(), 2u);
  EXPECT_EQ(list->GetString(0), "Standard");
  EXPECT_EQ(list->GetString(1), "Cut and Stack");
  EXPECT_EQ(list->GetSelection(), 0) << "the control's template comes chosen";
  EXPECT_GE(TemplateWindow()->GetPosition().y, box->GetScreenRect().GetBottom()) << "under the control";
  EXPECT_NE(PluginLog().find("TemplateWindow open rows=2 selected=0"), std::string::npos);
  EXPECT_TRUE(qvtest::SaveScreenshot(TemplateWindow(), "containers", "layout-tab", "template-window"));

  ASSERT_TRUE(qvtest::FocusWithKeyboard(list));
  qvtest::PressKey(WXK_DOWN);
  qvtest::PressKey(WXK_RETURN);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return Now(L"*ZQImposeTemplate") == L"T1"; }, 4000)) << PluginLog();
  Pump();
  EXPECT_EQ(layout->GetTemplateNames().Get(0), L"T1");
  EXPECT_EQ(layout->GetTemplateControl()->GetSelectedIndex(), 1);
  EXPECT_FALSE(layout->IsListWindowOpen());
  EXPECT_TRUE(dialog->IsShown()) << "the answer's id is not the window's OK";
  EXPECT_EQ(layout->GetCurrentLayout(), 3);
  qvtest::PumpUntil([] { return TemplateWindow() == nullptr; }, 400);
  EXPECT_EQ(TemplateWindow(), nullptr) << "the group ended the window";
  const std::string log = PluginLog();
  EXPECT_NE(log.find("TemplateWindow 5100 row=1 answered true"), std::string::npos) << log;
  EXPECT_NE(log.find("TemplateWindow closed"), std::string::npos) << log;

  // By keys on the control, then cancelled.
  ASSERT_TRUE(qvtest::FocusWithKeyboard(box->GetTextArrow()));
  qvtest::PressKey(WXK_SPACE);
  ASSERT_TRUE(qvtest::PumpUntil(&WindowShown, 4000)) << PluginLog();
  list = WindowList();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetSelection(), 1);
  ASSERT_TRUE(qvtest::FocusWithKeyboard(list));
  qvtest::PressKey(WXK_ESCAPE);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !layout->IsListWindowOpen(); }, 4000));
  Pump();
  EXPECT_EQ(Now(L"*ZQImposeTemplate"), L"T1");
  EXPECT_EQ(layout->GetTemplateNames().Get(0), L"T1");
  EXPECT_EQ(layout->GetTemplateControl()->GetSelectedIndex(), 1);
  EXPECT_TRUE(dialog->IsShown());
}

// A job with its own imposition: the row the control shows changes
// nothing and asks nothing; another one asks before the custom imposition
// is lost, and No keeps it. When the plug-in shows no window, the arrow
// opens the control's own list.
TEST_F(LayoutTemplateWindowGui, ACustomImpositionIsAskedForAndWithoutAWindowTheControlsListOpens) {
  // Each question answered No on its box.
  auto boxes = std::make_unique<qvtest::StandingBoxAnswer>(wxNO);
  std::vector<wxString>& asked = boxes->texts;
  ASSERT_NO_FATAL_FAILURE(OpenImpose(sessiontest::Pairs({{"status", "done spooling"}, {"ZQImpLayout", "2x2"}})));
  ASSERT_GE(M().SetCurrentValue(L"*ZQImposeTemplate", L"CustomImposeTemplate"), 0);
  layout->FillTemplateChoice();
  ASSERT_EQ(layout->GetTemplateControl()->GetSelectedIndex(), 0);
  for (int downs = 0; downs < 2; ++downs) {
    ClickArrow();
    ASSERT_TRUE(qvtest::PumpUntil(&WindowShown, 4000)) << PluginLog();
    ASSERT_EQ(WindowList()->GetCount(), 3u);
    EXPECT_EQ(WindowList()->GetString(0), "Custom Imposition");
    ASSERT_TRUE(qvtest::FocusWithKeyboard(WindowList()));
    for (int i = 0; i < downs; ++i) qvtest::PressKey(WXK_DOWN);
    qvtest::PressKey(WXK_RETURN);
    ASSERT_TRUE(qvtest::PumpUntil([&] { return !layout->IsListWindowOpen(); }, 4000));
    Pump();
    EXPECT_EQ(asked.size(), static_cast<size_t>(downs)) << "asked only for another template";
    EXPECT_EQ(Now(L"*ZQImposeTemplate"), L"CustomImposeTemplate");
    EXPECT_EQ(layout->GetTemplateControl()->GetSelectedIndex(), 0) << "the control shows the kept template";
  }
  EXPECT_EQ(layout->GetTemplateNames().Get(0), L"CustomImposeTemplate") << "the kept template is the job's";
  boxes.reset();

  sessiontest::Presets().openStatus = 1;
  m_table->Set<zqsdm::kSlotImposeOpenTemplateUI>(&sessiontest::presetfake::OpenTemplateUI);
  ClickArrow();
  ASSERT_TRUE(qvtest::PumpUntil([&] { return box->IsPopupShown(); }, 4000));
  EXPECT_FALSE(layout->IsListWindowOpen());
  EXPECT_FALSE(WindowShown());
  qvtest::PressKey(WXK_ESCAPE);
  qvtest::PumpUntil([&] { return !box->IsPopupShown(); }, 400);
  EXPECT_FALSE(box->IsPopupShown());
}

// The booklet page, hidden when the tab was built and shown by the layout
// choice: Tab reaches each of its fields and Shift+Tab comes back, the
// paper size beside "Paper Size for 2-up" among them.
TEST_F(LayoutTabGui, EveryFieldOfTheBookletPageIsATabStopBothWays) {
  InstallBookletViews();
  ASSERT_NO_FATAL_FAILURE(Open());
  auto* booklet = dynamic_cast<BmGroupControlBase*>(layout->GetModePanel(true));
  ASSERT_NE(booklet, nullptr);
  ASSERT_NO_FATAL_FAILURE(Choose(qvlayout::kBooklet));
  ASSERT_TRUE(booklet->IsShownOnScreen());
  ASSERT_TRUE(qvtest::ActivateWindow(dialog));
  std::vector<wxWindow*> stops;
  EXPECT_TRUE(qvtest::TabReachesEveryControl(dialog, &stops));
  QVUIBase* size = booklet->FindControlByKey(L"*PageSize");
  ASSERT_NE(size, nullptr);
  ASSERT_NE(size->GetLabelWindow(), nullptr);
  EXPECT_EQ(size->GetLabelWindow()->GetLabel(), "Paper Size for 2-up:");
  EXPECT_TRUE(std::any_of(stops.begin(), stops.end(), [&](wxWindow* w) { return size->IsDescendant(w); }))
      << "the paper size is a Tab stop";
}

}  // namespace layoutgui
