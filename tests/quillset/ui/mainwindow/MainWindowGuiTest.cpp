// The main window under a display, opened through the UI manager with the
// window library's factory on the demo server's description: tabs chosen by
// click and Alt+letter, a setting changed, OK and Escape, asserted on the
// model; a Tab walk, layout checks and a picture of each tab.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <typeinfo>
#include <memory>
#include <set>
#include <wx/app.h>
#include <wx/bmpbuttn.h>
#include <wx/menu.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/evtloop.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/settings.h>
#include <wx/timer.h>
#include <wx/popupwin.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "framework/DialogResult.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/images/BuiltinImages.h"
#include "quillset/uitext/LanguageFolders.h"
#include "tests/quillset/Qvcc/ZQClasses/HostileTexts.h"
#include "quillset/registry/QVCtrlData.h"
#include "quillset/ui/controls/QVUIControls.h"
#include "platform/os/Prompt.h"
#include "platform/os/Settings.h"
#include "quillset/qvmanager/JobManager.h"
#include "quillset/qvmanager/QVJob.h"
#include "quillset/qvmanager/QVUIConfig.h"
#include "quillset/ui/mainwindow/HintCtrl.h"
#include "quillset/ui/mainwindow/MessageTracker.h"
#include "quillset/ui/mainwindow/PanelHeader.h"
#include "quillset/ui/containers/QVUIContainer.h"
#include "quillset/ui/mainwindow/QVFrame.h"
#include "quillset/ui/mainwindow/ZQTabMenuButton.h"
#include "tests/quillset/qvmanager/FakeTable.h"
#include "quillset/ui/mainwindow/QVSummaryUI.h"
#include "quillset/ui/mainwindow/SummaryPage.h"
#include "quillset/ui/mainwindow/FramePresets.h"
#include "quillset/ui/presets/DlgPresetName.h"
#include "quillset/ui/presets/PresetDescription.h"
#include "quillset/ui/presets/QVDlgPresets.h"
#include "quillset/ui/presets/QVPresetBase.h"
#include "quillset/ui/mainwindow/TabPages.h"
#include "quillset/ui/mainwindow/QVGroupContainer.h"
#include "quillset/officeview/ui/OfficeToolsPanels.h"
#include "quillset/Qvcc/ZQClasses/ZQServices.h"
#include "quillset/ui/media/MediaDialogRunners.h"
#include "quillset/ui/media/QVDlgMMBlank.h"
#include "quillset/ui/papercatalog/QVPCListCtrl.h"
#include "quillset/ui/papercatalog/QVUIPaperCatalog.h"
#include "platform/text/Utf16.h"
#include "serverdatamanager/zqsdm/SDMData.h"
#include "serverdatamanager/zqsdm/SDMTypes.h"
#include "quillset/uibase/controls/GroupedList.h"
#include "quillset/uibase/controls/ScreenPicture.h"
#include "quillset/uitext/Translate.h"
#include "quillset/uibase/controls/Combo.h"
#include "quillset/uibase/controls/SpinCtrl.h"
#include "tests/quillset/session/PresetTableEnv.h"
#include "tests/quillset/session/SessionTestEnv.h"
#include "tests/support/GuiTest.h"
#include "tests/support/TestEnv.h"
#include "quillset/uibase/controls/Choice.h"
#include "tests/support/HostRoadKit.h"
#include "tests/support/KeyWalk.h"
#include "tests/support/PickKit.h"
#include "tests/support/ReaderWalk.h"
#include "quillset/uibase/paint/Contrast.h"
#include "tests/support/ThemeWalk.h"
#include "tests/support/WindowChecks.h"
#include "tests/support/ModelAccess.h"

namespace {

std::string U(const String& s) { return std::string(s.utf8_str()); }

void Pump() { qvtest::PumpEventsInAnyLoop(); }

// Runs `step` once the dialog is modal; after about 10 s it runs anyway, so a
// dialog that never became modal fails instead of hanging.
class ModalStep : public wxTimer {
 public:
  ModalStep(wxDialog* dialog, std::function<void()> step) : m_dialog(dialog), m_step(std::move(step)) { Start(30); }
  void Notify() override {
    if (!m_dialog->IsModal() && ++m_ticks < 330) return;
    Stop();
    std::function<void()> step = std::move(m_step);
    m_step = nullptr;
    if (step) step();
    // A window the step left open fails the test, and is ended so that
    // nothing hangs.
    qvtest::ClosesOrFails(m_dialog, "the window stayed open after the step", ID_DIALOG_CANCEL, 2000);
  }

 private:
  wxDialog* m_dialog;
  std::function<void()> m_step;
  int m_ticks = 0;
};

class MainWindowGui : public sessiontest::SessionTest {
 protected:
  static constexpr int kInstance = 4;  // one of the registry's ten session slots
  void SetUp() override {
    sessiontest::SessionTest::SetUp();
    m_previousFactory = GetMainUIFactory();
    InstallMainWindowFactory(L"");
  }
  void TearDown() override {
    if (m_session) m_session->GetUIManager()->DestroyMainUI();
    if (host) host->Destroy();
    qvtest::PumpEvents();
    GetCtrlData().UnregisterUISession(kInstance);
    m_session.reset();
    SetMainUIFactory(m_previousFactory);
    sessiontest::SessionTest::TearDown();
  }
  // The demo description; `jobs` server jobs; the window opened through the
  // UI manager in the host mode (the dialog prepared, not yet shown); with
  // `driverScope` the description is read as a driver's.
  int Open(int mode, int jobs = 1, bool driverScope = false) {
    StartServer("servers/demo/ppd/demo.ppd", driverScope, m_extraLines);
    if (m_serverLogo) m_table->Set<zqsdm::kSlotGetServerPicture>(&ServerLogo);
    const KeyValuePairList settings = sessiontest::Pairs({{"*ZQDuplex", "None"}});
    for (int i = 0; i < jobs; ++i) AddServerJob(settings, L"job" + IntToString(i));
    m_session = sessiontest::SessionTest::Open(mode);
    m_session->SetSessionIndex(kInstance);
    GetCtrlData().RegisterUISession(kInstance, m_session.get());
    if (jobs) StartJobs(*m_session);
    sessiontest::ApplyDescriptionDefaults(M());
    if (m_planFlags) M().SetPlanFlags(true, true);
    M().SetCurrentValue(L"*ZQDuplex", L"None");
    // The jobs carry no copies: the window's check would refuse the empty count.
    M().SetCurrentValue(L"*num copies", L"1");
    if (m_beforeWindow) m_beforeWindow();
    QVUIManager& manager = *m_session->GetUIManager();
    if (manager.GetKind() == kHostDorAZ) {
      host = new wxFrame(nullptr, wxID_ANY, "host", wxPoint(20, 20), wxSize(800, 700));
      host->SetSizer(new wxBoxSizer(wxVERTICAL));
    }
    const int result = manager.OpenMainUI(kInstance, "Job settings", host, nullptr, false);
    frame = dynamic_cast<QVFrame*>(manager.GetMainUI());
    dialog = dynamic_cast<QVDialogBox*>(manager.GetDialog());
    return result;
  }
  // The window closed and opened again on the same session.
  void Reopen() {
    QVUIManager& manager = *m_session->GetUIManager();
    manager.DestroyMainUI();
    qvtest::PumpEvents();
    ASSERT_EQ(manager.OpenMainUI(kInstance, "Job settings", host, nullptr, false), ID_DIALOG_OK);
    frame = dynamic_cast<QVFrame*>(manager.GetMainUI());
    dialog = dynamic_cast<QVDialogBox*>(manager.GetDialog());
  }
  // Scrolls the page down until the window sits near its top.
  void ScrollPageTo(QVGroupPanel* page, wxWindow* window) {
    int stepX = 0, stepY = 0;
    page->GetScrollPixelsPerUnit(&stepX, &stepY);
    if (stepY > 0) page->Scroll(0, (page->ScreenToClient(window->GetScreenPosition()).y - 40) / stepY);
    Pump();
  }
  void ShowIt() {
    wxTopLevelWindow* top = dialog ? static_cast<wxTopLevelWindow*>(dialog) : host;
    if (host) {
      host->GetSizer()->Add(frame, 1, wxEXPAND);
      host->Layout();
    }
    top->SetSize(top->FromDIP(wxSize(750, 640)));
    top->Move(20, 20);
    top->Show();
    top->Raise();
    qvtest::PumpEvents();
  }
  ZQControlInfo& M() { return qvtest::EditModel(*m_session); }
  String Now(const wchar_t* key) {
    String v;
    M().GetCurrentValue(key, v);
    return v;
  }
  std::vector<std::string> Tabs() const {
    std::vector<std::string> out;
    for (int i = 0; i < frame->GetTabCount(); ++i) out.push_back(U(frame->GetPage(i)->GetGroupName()));
    return out;
  }
  int TabOfKey(const String& key) {
    String group;
    if (M().GetGroupOfKey(key, group) != 0) return -1;
    return frame->FindTabIndex(group);
  }
  void ClickTool(int index) {
    wxButton* tool = frame->GetToolStrip()->GetTool(index);
    ASSERT_NE(tool, nullptr);
    qvtest::ClickOnBox(tool);
    qvtest::PumpUntil([&] { return frame->GetCurrentTab() == index; }, 2000);
  }
  // The tab opened as a person opens it: by a click on its tool in the side
  // strip, the page then shown.
  void OpenTab(int index) {
    ASSERT_GE(index, 0);
    ASSERT_TRUE(qvtest::OpenTab(frame->GetToolStrip()->GetTool(index), frame->GetPage(index))) << index;
    ASSERT_EQ(frame->GetCurrentTab(), index);
  }
  // A person's pick in a combo on the shown tab (whichever box the host
  // gets): a click opens its list, keys walk to the row, Enter takes it.
  static void Pick(QVUIComboBox* combo, int index) {
    ASSERT_NE(combo, nullptr);
    ASSERT_TRUE(combo->IsShownOnScreen());
    qvtest::ChooseRowAt(combo->GetInnerBox(), index);
    Pump();
  }
  QVUIComboBox* Duplex() { return dynamic_cast<QVUIComboBox*>(frame->FindControlForKey(L"*ZQDuplex")); }

  // The server's logo 0: 24 by 12 blue pixels, or with `logoSides` the sizes
  // the entry claims for the same pixels.
  static uint8_t ServerLogo(void*, void** handle, int32_t* width, int32_t* height, int32_t* depth, int32_t kind) {
    static unsigned char pixels[24 * 12 * 3];
    for (size_t i = 0; i < sizeof pixels; i += 3) {
      pixels[i] = 0;
      pixels[i + 1] = 0;
      pixels[i + 2] = 255;
    }
    if (kind != 0) return 0;
    *handle = pixels;
    *width = LogoSides().first;
    *height = LogoSides().second;
    *depth = 24;
    return 1;
  }
  static std::pair<int32_t, int32_t>& LogoSides() {
    static std::pair<int32_t, int32_t> sides{24, 12};
    return sides;
  }
  // The pictures of the window's header by size.
  std::vector<wxSize> HeaderPictures() const {
    std::vector<wxSize> out;
    for (wxWindow* child : frame->GetChildren())
      if (auto* picture = dynamic_cast<wxStaticBitmap*>(child))
        if (picture->GetName() == "staticBitmap" && picture->GetBitmap().IsOk()) out.push_back(picture->GetBitmap().GetSize());
    return out;
  }

  // Set before Open: lines added to the description, the model's plan flags,
  // the server's logo, a step on the opened session before its window.
  std::string m_extraLines;
  std::function<void()> m_beforeWindow;
  bool m_planFlags = false;
  bool m_serverLogo = false;
  std::unique_ptr<QVUISession> m_session;
  QVMainUIFactory* m_previousFactory = nullptr;
  QVFrame* frame = nullptr;
  QVDialogBox* dialog = nullptr;
  wxFrame* host = nullptr;
};

// The page's layout, control by control and each against its siblings.
::testing::AssertionResult CheckPageLayout(wxWindow* page) {
  // What lies past the page's right edge has a scroll bar to reach it.
  if (auto* scrolled = dynamic_cast<wxScrolledWindow*>(page)) {
    ::testing::AssertionResult reachable = qvtest::ControlsReachable(scrolled);
    if (!reachable) return reachable;
  }
  for (wxWindow* child : page->GetChildren()) {
    if (!child->IsShown()) continue;
    // A sub-group's body: its controls one by one as well.
    const bool body = !dynamic_cast<QVUIBase*>(child) && !dynamic_cast<QVPanelHeader*>(child) &&
                      dynamic_cast<wxPanel*>(child) && !child->GetChildren().empty();
    ::testing::AssertionResult r = body ? CheckPageLayout(child) : qvtest::CheckLayout(child);
    if (!r) return r;
  }
  std::vector<wxWindow*> shown;
  for (wxWindow* child : page->GetChildren())
    if (child->IsShown()) shown.push_back(child);
  for (size_t i = 0; i < shown.size(); ++i) {
    const wxRect r = shown[i]->GetRect();
    for (size_t j = i + 1; j < shown.size(); ++j)
      if (r.Intersects(shown[j]->GetRect()))
        return ::testing::AssertionFailure() << shown[i]->GetName() << " overlaps " << shown[j]->GetName();
  }
  return ::testing::AssertionSuccess();
}

// Every choice on a page shows the job's value for its key.
::testing::AssertionResult ChoicesShowTheirValues(wxWindow* page) {
  for (wxWindow* child : page->GetChildren()) {
    if (auto* combo = dynamic_cast<QVUIComboBox*>(child)) {
      String value;
      const ZQControlInfo* model = combo->GetModel();
      if (model && model->GetCurrentValue(combo->GetKey(), value) >= 0 && !value.empty() && !IsEmptyString(value) &&
          combo->GetSelectedIndex() < 0) {
        wxArrayString items;
        combo->GetItemTexts(items, 0);
        return ::testing::AssertionFailure() << combo->GetKey().ToStdString() << " = " << value.ToStdString()
                                             << " shows nothing of " << items.size() << " items in a " << typeid(*combo).name();
      }
    }
    ::testing::AssertionResult r = ChoicesShowTheirValues(child);
    if (!r) return r;
  }
  return ::testing::AssertionSuccess();
}

bool Locked(ZQControlInfo& m, const wchar_t* key) {
  bool locked = false;
  m.IsLocked(key, locked);
  return locked;
}

TEST_F(MainWindowGui, VPHostTabsByClickAndAltLetterDuplexChangedThenEscapeRestores) {
  ASSERT_EQ(Open(sessiontest::kModeVP), ID_DIALOG_OK);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->GetMainFrame(), frame);
  const std::vector<std::string> tabs = Tabs();
  ASSERT_GE(tabs.size(), 3u);
  EXPECT_EQ(tabs.front(), "KDBasic");
  EXPECT_EQ(tabs.back(), "KDSummary");
  EXPECT_EQ(frame->GetCurrentTab(), 0);
  for (int i = 1; i < frame->GetTabCount(); ++i) EXPECT_FALSE(frame->GetPage(i)->IsBuilt()) << "built before shown";
  EXPECT_EQ(dialog->GetMinSize().GetHeight(), dialog->FromDIP(450));
  EXPECT_GE(dialog->GetMinSize().GetWidth(), dialog->FromDIP(520));
  ShowIt();
  EXPECT_TRUE(qvtest::CheckLayout(dialog));

  // Every tab by a click on its tool, pictured.
  for (int i = 0; i < frame->GetTabCount(); ++i) {
    ClickTool(i);
    ASSERT_EQ(frame->GetCurrentTab(), i) << tabs[static_cast<size_t>(i)];
    EXPECT_TRUE(frame->GetPage(i)->IsBuilt());
    EXPECT_TRUE(frame->GetPage(i)->IsShown());
    EXPECT_TRUE(CheckPageLayout(frame->GetPage(i))) << tabs[static_cast<size_t>(i)];
    EXPECT_TRUE(ChoicesShowTheirValues(frame->GetPage(i))) << tabs[static_cast<size_t>(i)];
    // The page's own rows line up: each control on it stands in the left or
    // the right column, whichever row it is in.
    std::set<int> lefts;
    for (wxWindow* child : frame->GetPage(i)->GetChildren())
      if (dynamic_cast<QVUIBase*>(child) && child->IsShown()) lefts.insert(child->GetPosition().x);
    EXPECT_LE(lefts.size(), 2u) << tabs[static_cast<size_t>(i)] << ": " << ::testing::PrintToString(lefts);
    EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "mainwindow", "vp-" + wxString(tabs[static_cast<size_t>(i)]), "normal"));
  }

  // Alt+letter picks the tab with that letter: Layout holds Duplex.
  const int layout = TabOfKey(L"*ZQDuplex");
  ASSERT_GE(layout, 0);
  ClickTool(0);
  const wchar_t letter = static_cast<wchar_t>(M().GetGroupLetter(frame->GetPage(layout)->GetGroupName()));
  ASSERT_NE(letter, 0);
  EXPECT_EQ(frame->GetMnemonics().Find(letter), layout);
  qvtest::PressKey(wxTolower(letter), wxMOD_ALT);
  Pump();
  ASSERT_EQ(frame->GetCurrentTab(), layout);
  qvtest::PressKey('z', wxMOD_ALT);  // no tab has Z
  Pump();
  EXPECT_EQ(frame->GetCurrentTab(), layout);

  const std::string before = U(Now(L"*ZQDuplex"));
  QVUIComboBox* duplex = Duplex();
  ASSERT_NE(duplex, nullptr);
  Pick(duplex, 1);
  EXPECT_NE(U(Now(L"*ZQDuplex")), before);
  EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "mainwindow", "vp-KDLayout", "duplex-changed"));

  qvtest::PressKey(WXK_ESCAPE);
  Pump();
  EXPECT_FALSE(dialog->IsShown());
  EXPECT_EQ(dialog->GetReturnCode(), ID_DIALOG_CANCEL);
  EXPECT_EQ(U(Now(L"*ZQDuplex")), before) << "Escape leaves the settings as found";
  EXPECT_EQ(duplex->GetSelectedIndex(), 0) << "and the control shows them again";
}

TEST_F(MainWindowGui, OkInTheModalDialogKeepsTheChange) {
  ASSERT_EQ(Open(sessiontest::kModeVP), ID_DIALOG_OK);
  ShowIt();
  dialog->Hide();
  std::string chosen;
  ModalStep step(dialog, [&] {
    OpenTab(TabOfKey(L"*ZQDuplex"));
    Pump();
    QVUIComboBox* duplex = Duplex();
    ASSERT_NE(duplex, nullptr);
    Pick(duplex, 1);
    chosen = U(Now(L"*ZQDuplex"));
    ASSERT_TRUE(qvtest::FocusWithKeyboard(dialog->FindWindow(ID_DIALOG_OK)));
    Pump();
    wxUIActionSimulator sim;
    sim.Char(WXK_RETURN);
    Pump();
  });
  EXPECT_EQ(RunMainDialog(dialog), ID_DIALOG_OK);
  EXPECT_FALSE(chosen.empty());
  EXPECT_EQ(U(Now(L"*ZQDuplex")), chosen);
}

TEST_F(MainWindowGui, EscapeInTheModalDialogCancels) {
  ASSERT_EQ(Open(sessiontest::kModeDW), ID_DIALOG_OK);
  const std::string before = U(Now(L"*ZQDuplex"));
  ASSERT_EQ(before, "None");
  ModalStep step(dialog, [&] {
    const int layout = TabOfKey(L"*ZQDuplex");
    ClickTool(layout);
    if (QVUIComboBox* duplex = Duplex()) Pick(duplex, 1);
    // The keys go to the window that has the focus: the tab's tool.
    EXPECT_TRUE(qvtest::FocusWithKeyboard(frame->GetToolStrip()->GetTool(layout)));
    qvtest::PressKey(WXK_ESCAPE);
    Pump();
  });
  EXPECT_EQ(RunMainDialog(dialog), ID_DIALOG_CANCEL);
  EXPECT_EQ(U(Now(L"*ZQDuplex")), before);
}

TEST_F(MainWindowGui, ToolStripArrowsAndTabWalkOverTheButtons) {
  ASSERT_EQ(Open(sessiontest::kModeVP), ID_DIALOG_OK);
  ShowIt();
  QVToolStrip* strip = frame->GetToolStrip();
  ASSERT_TRUE(qvtest::FocusWithKeyboard(strip->GetTool(0)));
  qvtest::PressKey(WXK_DOWN);
  Pump();
  EXPECT_EQ(frame->GetCurrentTab(), 1);
  qvtest::PressKey(WXK_UP);
  Pump();
  EXPECT_EQ(frame->GetCurrentTab(), 0);
  qvtest::PressKey(WXK_UP);  // nothing before the first tool
  Pump();
  EXPECT_EQ(frame->GetCurrentTab(), 0);
  // Each tool is an entry panel round its button: a press on the panel's
  // margin picks the tool too.
  ZQTabMenuButton* entry = strip->GetEntry(2);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->GetButton(), strip->GetTool(2));
  wxUIActionSimulator sim;
  sim.MouseMove(entry->GetScreenRect().GetLeftTop() + wxPoint(3, entry->GetSize().y / 2));
  Pump();
  sim.MouseClick();
  EXPECT_TRUE(qvtest::PumpUntil([&] { return frame->GetCurrentTab() == 2; }, 2000));
  EXPECT_TRUE(entry->m_selected);
  EXPECT_FALSE(strip->GetEntry(0)->m_selected);
  EXPECT_EQ(entry->GetBackgroundColour(), wxColour(0x6C, 0xAD, 0xE5));

  wxWindow* help = dialog->FindWindow(kIdHelp);
  wxWindow* ok = dialog->FindWindow(ID_DIALOG_OK);
  wxWindow* cancel = dialog->FindWindow(ID_DIALOG_CANCEL);
  ASSERT_TRUE(help && ok && cancel);
  ASSERT_TRUE(qvtest::FocusWithKeyboard(help));
  EXPECT_TRUE(qvtest::WalkTab({{ok, "OK"}, {cancel, "Cancel"}}));
  ASSERT_TRUE(qvtest::FocusWithKeyboard(cancel));
  EXPECT_TRUE(qvtest::WalkTab({{ok, "OK"}, {help, "Help"}}, false));
  EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "mainwindow", "vp-KDBasic", "focused-help"));
}

TEST_F(MainWindowGui, SeveralJobsAllEntryAndSpin) {
  ASSERT_EQ(Open(sessiontest::kModeVP, 3), ID_DIALOG_OK);
  ShowIt();
  wxChoice* jobs = frame->GetJobChoice();
  ASSERT_NE(jobs, nullptr);
  ASSERT_EQ(jobs->GetCount(), 4u);
  EXPECT_EQ(jobs->GetString(0), "All(3)");
  EXPECT_EQ(jobs->GetString(1), "job0");
  EXPECT_TRUE(frame->IsAllJobsSelected());
  qvtest::ChooseEntry(jobs, 2);
  EXPECT_EQ(M().GetSelectedJobList(), std::vector<int>{1});
  EXPECT_EQ(frame->GetJobSpin()->GetValue(), 2);
  EXPECT_FALSE(frame->IsAllJobsSelected());
  // The pages show the chosen job's own value.
  OpenTab(TabOfKey(L"*ZQDuplex"));
  QVUIComboBox* duplex = Duplex();
  ASSERT_NE(duplex, nullptr);
  StringPair third{L"*ZQDuplex", L"DuplexTumble"};
  ASSERT_EQ(M().SetJobValue(2, third), 0);
  qvtest::ChooseEntry(jobs, 3);
  EXPECT_EQ(M().GetSelectedJobList(), std::vector<int>{2});
  EXPECT_EQ(U(Now(L"*ZQDuplex")), "DuplexTumble");
  std::vector<String> options;
  M().GetOptionKeys(L"*ZQDuplex", options);
  const auto tumble = std::find(options.begin(), options.end(), String(L"DuplexTumble"));
  ASSERT_NE(tumble, options.end());
  EXPECT_EQ(duplex->GetSelectedIndex(), static_cast<int>(tumble - options.begin()));
  qvtest::ChooseEntry(jobs, 2);
  EXPECT_EQ(U(Now(L"*ZQDuplex")), "None");
  EXPECT_EQ(duplex->GetSelectedIndex(), 0);
  EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "mainwindow", "vp-jobs", "second-job"));
}

// A person's click on a shown button.
void Click(wxWindow* button) {
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->IsShownOnScreen());
  qvtest::ClickOn(button);
}

bool Shown(ZQControlInfo& m, const wchar_t* key) {
  bool shown = true;
  m.IsShown(key, shown);
  return shown;
}

TEST_F(MainWindowGui, LockAllTogglesAndLeavesCopiesUnlocked) {
  ASSERT_EQ(Open(sessiontest::kModeVP), ID_DIALOG_OK);
  ShowIt();
  OpenTab(TabOfKey(L"*num copies"));
  Pump();
  auto* lockAll = dynamic_cast<wxButton*>(dialog->FindWindow(kIdLockAll));
  ASSERT_NE(lockAll, nullptr);
  EXPECT_EQ(lockAll->GetLabel(), "Lock All");
  Click(lockAll);
  EXPECT_TRUE(Locked(M(), L"*ZQDuplex"));
  EXPECT_TRUE(Locked(M(), L"*Notes1"));
  EXPECT_FALSE(Locked(M(), L"*num copies"));
  EXPECT_EQ(lockAll->GetLabel(), "Unlock All");
  Pump();
  EXPECT_TRUE(qvtest::CheckLayout(frame));
  EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "mainwindow", "vp-KDJobInfo", "locked"));
  Click(lockAll);
  EXPECT_FALSE(Locked(M(), L"*ZQDuplex"));
  EXPECT_FALSE(Locked(M(), L"*num copies"));
  EXPECT_EQ(lockAll->GetLabel(), "Lock All");
  EXPECT_EQ(dialog->FindWindow(kIdShowAll), nullptr) << "Hide All is the VKR host's";
}

TEST_F(MainWindowGui, VKRHideAllDisablesOkAndTabButtonsLockShowAndReset) {
  ASSERT_EQ(Open(sessiontest::kModeVKR), ID_DIALOG_OK);
  ShowIt();
  auto* hideAll = dynamic_cast<wxButton*>(dialog->FindWindow(kIdShowAll));
  ASSERT_NE(hideAll, nullptr);
  EXPECT_EQ(hideAll->GetLabel(), "Hide All");
  Click(hideAll);
  EXPECT_FALSE(dialog->FindWindow(ID_DIALOG_OK)->IsEnabled());
  EXPECT_FALSE(Shown(M(), L"*ZQDuplex"));
  EXPECT_EQ(hideAll->GetLabel(), "Show All");
  Click(hideAll);
  EXPECT_TRUE(dialog->FindWindow(ID_DIALOG_OK)->IsEnabled());
  EXPECT_TRUE(Shown(M(), L"*ZQDuplex"));

  const int layout = TabOfKey(L"*ZQDuplex");
  ClickTool(layout);
  QVGroupPanel* page = frame->GetPage(layout);
  auto* lockTab = dynamic_cast<wxButton*>(page->FindWindow(kIdLockTab));
  auto* showTab = dynamic_cast<wxButton*>(page->FindWindow(kIdShowTab));
  ASSERT_TRUE(lockTab && showTab && page->FindWindow(kIdResetTab));
  EXPECT_EQ(lockTab->GetLabel(), "Lock Tab");
  Click(lockTab);
  EXPECT_TRUE(M().IsTabLocked(page->GetGroupName()));
  EXPECT_TRUE(Locked(M(), L"*ZQDuplex"));
  EXPECT_EQ(lockTab->GetLabel(), "Unlock Tab");
  Click(showTab);  // hides the tab's settings
  EXPECT_FALSE(Shown(M(), L"*ZQOrientation"));
  EXPECT_EQ(showTab->GetLabel(), "Show Tab");
  Pump();
  EXPECT_TRUE(CheckPageLayout(page));
  EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "mainwindow", "vkr-KDLayout", "tab-locked-hidden"));
  Click(page->FindWindow(kIdResetTab));  // back to the state at load
  EXPECT_FALSE(M().IsTabLocked(page->GetGroupName()));
  EXPECT_FALSE(Locked(M(), L"*ZQDuplex"));
  EXPECT_TRUE(Shown(M(), L"*ZQOrientation"));
  EXPECT_EQ(lockTab->GetLabel(), "Lock Tab");
  EXPECT_EQ(showTab->GetLabel(), "Hide Tab");
}

TEST_F(MainWindowGui, ConnectionLostClosesItsDialogsHidesAllButCancelAndAddsTheNoticeEachTime) {
  ASSERT_EQ(Open(sessiontest::kModeVP), ID_DIALOG_OK);
  auto notices = [&] {
    int n = 0;
    for (wxWindow* w : frame->GetChildren())
      if (auto* text = dynamic_cast<wxStaticText*>(w))
        n += text->GetName() == "staticText" && text->GetLabel() == "Server connection lost, please close QV now!";
    return n;
  };
  frame->ShowConnectionLost();
  EXPECT_EQ(notices(), 0) << "not on screen: nothing";
  std::vector<std::string> shownAfter;
  int firstCount = -1, secondCount = -1;
  bool innerShown = true;
  ModalStep step(dialog, [&] {
    auto* inner = new wxDialog(dialog, wxID_ANY, "inner");
    inner->Show();
    Pump();
    m_session->GetUIManager()->GetDialog()->ProcessMainUIEvent(kMainUIEventId);
    Pump();
    innerShown = inner->IsShown();
    firstCount = notices();
    for (wxWindow* w : frame->GetChildren())
      if (w->IsShown())
        shownAfter.push_back(w->GetId() == ID_DIALOG_CANCEL ? "cancel" : std::string(w->GetName().utf8_str()));
    EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "mainwindow", "vp-KDBasic", "connection-lost"));
    m_session->GetUIManager()->GetDialog()->ProcessMainUIEvent(kMainUIEventId);
    Pump();
    secondCount = notices();
    inner->Destroy();
    // Cancel, the one button left, closes the window.
    EXPECT_TRUE(qvtest::ClickButton(dialog->FindWindow(ID_DIALOG_CANCEL)));
    EXPECT_TRUE(qvtest::PumpUntil([&] { return !dialog->IsModal(); }, 4000)) << "Cancel closes the window";
  });
  dialog->SetSize(dialog->FromDIP(wxSize(750, 640)));
  RunMainDialog(dialog);
  EXPECT_FALSE(innerShown) << "a dialog of the window is closed";
  EXPECT_EQ(firstCount, 1);
  EXPECT_EQ(secondCount, 2);
  EXPECT_EQ(shownAfter, (std::vector<std::string>{"cancel", "staticText"}));
}

TEST_F(MainWindowGui, HostKindsGiveTheirTabsAndHeader) {
  struct Case {
    int mode;
    const char* name;
    bool summary, about, printerStatus, jobChoice, lockAll, vkr;
  } cases[] = {
      {sessiontest::kModeDriver, "driver", false, true, true, false, false, false},
      {sessiontest::kModeVKR, "vkr", false, false, false, true, true, true},
      {sessiontest::kModeDW, "dw", true, false, true, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(Open(c.mode), ID_DIALOG_OK);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(frame->FindTabIndex(L"KDBasic"), 0);
    EXPECT_EQ(frame->FindTabIndex(L"KDSummary") >= 0, c.summary);
    EXPECT_EQ(frame->FindTabIndex(L"KDAbout") >= 0, c.about);
    if (!c.printerStatus) {
      EXPECT_LT(frame->FindTabIndex(L"KDPrinterStatus"), 0);
    }
    EXPECT_EQ(frame->GetJobChoice() != nullptr, c.jobChoice);
    EXPECT_EQ(dialog->FindWindow(kIdLockAll) != nullptr, c.lockAll);
    EXPECT_EQ(dialog->FindWindow(kIdShowAll) != nullptr, c.vkr);

    ShowIt();
    EXPECT_TRUE(qvtest::CheckLayout(dialog));
    EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "mainwindow", wxString(c.name) + "-KDBasic", "normal"));
    EXPECT_EQ(frame->GetPage(0)->FindWindow(kIdLockTab), nullptr) << "Quick Access has no lock buttons";
    const bool reset = c.mode != sessiontest::kModeDriver;
    EXPECT_EQ(frame->GetPage(0)->FindWindow(kIdResetTab) != nullptr, reset);
    OpenTab(TabOfKey(L"*ZQDuplex"));
    EXPECT_EQ(frame->GetCurrentPage()->FindWindow(kIdLockTab) != nullptr, c.vkr) << "the tab's own buttons";
    EXPECT_EQ(frame->GetCurrentPage()->FindWindow(kIdResetTab) != nullptr, reset);
    m_session->GetUIManager()->DestroyMainUI();
    qvtest::PumpEvents();
    GetCtrlData().UnregisterUISession(kInstance);
    m_session.reset();
  }
}

TEST_F(MainWindowGui, SubGroupsCollapseByTheirExpandButtonAndKeepTheirState) {
  ASSERT_EQ(Open(sessiontest::kModeVP), ID_DIALOG_OK);
  ShowIt();
  int tab = -1;
  for (int i = 0; i < frame->GetTabCount() && tab < 0; ++i) {
    OpenTab(i);
    if (!frame->GetPage(i)->GetHeaders().empty()) tab = i;
  }
  ASSERT_GE(tab, 0) << "no page has a sub-group";
  Pump();
  QVGroupPanel* page = frame->GetPage(tab);
  QVPanelHeader* header = page->GetHeaders().front();
  QVExpandButton* button = header->GetExpandButton();
  char16_t name[32] = {32};
  EXPECT_EQ(SendAutlQuery(button, autl::MessageId(), autl::kQueryClassName, 0, name, sizeof name), 1);
  EXPECT_EQ(std::u16string(name), u"ExpandButton");
  EXPECT_EQ(SendAutlQuery(button, autl::kBmGetCheck, 0, 0), 1);
  EXPECT_TRUE(header->GetBody()->IsShown());
  EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "mainwindow", "vp-" + page->GetGroupName(), "expanded"));
  wxUIActionSimulator sim;
  sim.MouseMove(button->GetScreenRect().GetPosition() + button->GetSize() / 2);
  Pump();
  sim.MouseClick();
  Pump();
  qvtest::PumpUntil([&] { return !header->GetBody()->IsShown(); }, 2000);
  EXPECT_FALSE(header->GetBody()->IsShown());
  EXPECT_EQ(SendAutlQuery(button, autl::kBmGetCheck, 0, 0), 0);
  EXPECT_TRUE(CheckPageLayout(page));
  EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "mainwindow", "vp-" + page->GetGroupName(), "collapsed"));
  const String group = page->GetGroupName();

  // Opened again, the sub-group comes back collapsed.
  m_session->GetUIManager()->DestroyMainUI();
  GetCtrlData().UnregisterUISession(kInstance);
  m_session.reset();
  ASSERT_EQ(Open(sessiontest::kModeVP), ID_DIALOG_OK);
  ShowIt();
  OpenTab(frame->FindTabIndex(group));
  QVPanelHeader* again = frame->GetPage(frame->FindTabIndex(group))->GetHeaders().front();
  EXPECT_FALSE(again->GetExpandButton()->IsExpanded());
  EXPECT_FALSE(again->GetBody()->IsShown());
  // Expanded again by its arrow: later tests find it expanded.
  qvtest::ClickOn(again->GetExpandButton());
  EXPECT_TRUE(qvtest::PumpUntil([&] { return again->GetBody()->IsShown(); }, 2000));
  EXPECT_TRUE(again->GetExpandButton()->IsExpanded());
}

TEST_F(MainWindowGui, HelpReachesTheOnlineHelpAndUsageHearsIt) {
  struct Recording : QVOnlineHelp {
    void OpenOnlineHelp(wxWindow*, int session, const String& page, const String& kind) override {
      opened.push_back(std::to_string(session) + " " + U(page) + " " + U(kind));
    }
    std::vector<std::string> opened;
  } help;
  std::vector<std::string> usage;
  qvmain::UsageHook previousHook = qvmain::SetUsageHook(
      [&](const String& name, const qvmain::UsageProperties&, const std::vector<String>&) { usage.push_back(U(name)); });
  QVOnlineHelp* previous = SetOnlineHelp(&help);
  ASSERT_EQ(Open(sessiontest::kModeVP), ID_DIALOG_OK);
  ShowIt();
  ClickTool(TabOfKey(L"*ZQDuplex"));
  EXPECT_EQ(frame->GetCurrentPage()->FindWindow(kIdTabHelp), nullptr) << "the Color tab's own";
  Click(dialog->FindWindow(kIdHelp));
  // The Color tab's help button asks for the colour topic.
  const int color = frame->FindTabIndex(L"KDColor");
  ASSERT_GE(color, 0);
  ClickTool(color);
  wxWindow* tabHelp = frame->GetCurrentPage()->FindWindow(kIdTabHelp);
  ASSERT_NE(tabHelp, nullptr);
  EXPECT_TRUE(tabHelp->IsShown());
  EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "mainwindow", "vp-KDColor", "tab-help"));
  Click(tabHelp);
  SetOnlineHelp(previous);
  qvmain::SetUsageHook(previousHook);
  const std::string k = std::to_string(kInstance);
  EXPECT_EQ(help.opened, (std::vector<std::string>{k + " KDLayout MacDriver", k + " color OPD"}));
  EXPECT_NE(std::find(usage.begin(), usage.end(), "Select View"), usage.end());
  EXPECT_EQ(std::count(usage.begin(), usage.end(), "Help"), 2);
}

// What the booklet maker's Help button asks of the window: its own help
// page beside the library when it is there, else the online help.
TEST_F(MainWindowGui, TheBookletMakersHelpIsItsPageBesideTheLibraryElseOnline) {
  struct Recording : QVOnlineHelp, qvmain::Launcher {
    void OpenOnlineHelp(wxWindow*, int, const String& page, const String& kind) override {
      opened.push_back("online " + U(page) + "|" + U(kind));
    }
    bool OpenUrl(const String& url) override { return opened.push_back("url " + U(url)), true; }
    bool OpenFile(const String& path) override { return opened.push_back("file " + U(path)), true; }
    std::vector<std::string> opened;
  } help;
  qvtest::TempDir dir;
  const wxString lib = dir.File("ZQLib");
  const wxString page = lib + "/BM_Help/en/Output/BookletMaker.htm";
  ASSERT_TRUE(wxFileName::Mkdir(lib + "/BM_Help/en/Output", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
  ASSERT_TRUE(qvtest::WriteFile(page, "<html></html>"));
  ASSERT_TRUE(qvtest::WriteFile(lib + "/BM.chm", "x"));  // another host's help: not this one's
  InstallMainWindowFactory(String(lib));
  QVOnlineHelp* previousHelp = SetOnlineHelp(&help);
  qvmain::Launcher* previousLauncher = qvmain::SetLauncher(&help);
  ASSERT_EQ(Open(sessiontest::kModeVP), ID_DIALOG_OK);
  EXPECT_EQ(U(frame->GetBookletMakerHelpPath()), U(page));
  EXPECT_TRUE(frame->HasBookletMakerHelp());
  frame->ShowBookletMakerHelp();
  wxRemoveFile(page);
  EXPECT_FALSE(frame->HasBookletMakerHelp());
  frame->ShowBookletMakerHelp();
  SetOnlineHelp(previousHelp);
  qvmain::SetLauncher(previousLauncher);
  InstallMainWindowFactory(L"");
  EXPECT_EQ(help.opened, (std::vector<std::string>{"file " + U(page), "online |BookletMaker"}));
}

TEST_F(MainWindowGui, TrackerOnlyWhenTheSettingTurnsItOn) {
  struct Recording : QVAutomationResponder {
    void HandleAutomationRequest(QVSessionFrame* f, const std::vector<std::uint8_t>& r) override {
      frames.push_back(f);
      sizes.push_back(r.size());
    }
    std::vector<QVSessionFrame*> frames;
    std::vector<size_t> sizes;
  };
  auto owned = std::make_shared<Recording>();
  Recording& responder = *owned;
  QVAutomationResponderPtr previous = SetAutomationResponder(owned);
  ASSERT_EQ(Open(sessiontest::kModeVP), ID_DIALOG_OK);
  EXPECT_EQ(frame->GetTracker(), nullptr) << "off by default";
  m_session->GetUIManager()->DestroyMainUI();
  GetCtrlData().UnregisterUISession(kInstance);
  m_session.reset();

  ASSERT_TRUE(qvos::WriteUserSetting(kTrackerSetting, L"1"));
  ASSERT_EQ(Open(sessiontest::kModeVP), ID_DIALOG_OK);
  ASSERT_NE(frame->GetTracker(), nullptr);
  const char request[] = "ping";
  EXPECT_EQ(frame->GetTracker()->HandleRequest(request, sizeof request), 1);
  // Replaced and let go by whoever set it: the window's tracker still holds it.
  SetAutomationResponder(previous);
  owned.reset();
  EXPECT_EQ(frame->GetTracker()->HandleRequest(request, sizeof request), 1);
  ASSERT_EQ(responder.frames.size(), 2u);
  EXPECT_EQ(responder.frames[0], static_cast<QVSessionFrame*>(frame));
  EXPECT_EQ(responder.sizes[0], sizeof request);
}

TEST_F(MainWindowGui, EmbeddedHostGetsTheFrameInItsWindow) {
  ASSERT_EQ(Open(sessiontest::kModeDorAZ), ID_DIALOG_OK);
  EXPECT_EQ(dialog, nullptr);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->GetParent(), host);
  EXPECT_EQ(frame->GetKind(), kHostDorAZ);
  EXPECT_LT(frame->FindTabIndex(L"KDSummary"), 0);
  ShowIt();
  const int layout = TabOfKey(L"*ZQDuplex");
  ClickTool(layout);
  ASSERT_EQ(frame->GetCurrentTab(), layout);
  QVUIComboBox* duplex = Duplex();
  ASSERT_NE(duplex, nullptr);
  const std::string before = U(Now(L"*ZQDuplex"));
  Pick(duplex, 1);
  EXPECT_NE(U(Now(L"*ZQDuplex")), before);
  EXPECT_TRUE(qvtest::CheckLayout(frame->GetToolStrip()));
  EXPECT_TRUE(CheckPageLayout(frame->GetPage(layout)));
  EXPECT_TRUE(qvtest::SaveScreenshot(host, "mainwindow", "doraz-KDLayout", "normal"));
}

// The embedded header shows the server's logo before the logo mark; a logo
// whose sizes exceed what a picture may be is left out.
TEST_F(MainWindowGui, TheEmbeddedHeaderShowsTheServersLogo) {
  m_serverLogo = true;
  LogoSides() = {24, 12};
  ASSERT_EQ(Open(sessiontest::kModeDorAZ), ID_DIALOG_OK);
  ShowIt();
  wxStaticBitmap* logo = nullptr;
  for (wxWindow* child : frame->GetChildren())
    if (auto* picture = dynamic_cast<wxStaticBitmap*>(child))
      if (picture->GetBitmap().IsOk() && picture->GetBitmap().GetSize() == wxSize(24, 12)) logo = picture;
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(logo->GetName(), "staticBitmap");
  const wxImage image = logo->GetBitmap().ConvertToImage();
  EXPECT_EQ(image.GetRed(23, 11), 0);
  EXPECT_EQ(image.GetBlue(23, 11), 255);
  // The logo comes before the logo mark, a line between them.
  const std::vector<wxSize> pictures = HeaderPictures();
  ASSERT_GE(pictures.size(), 2u);
  EXPECT_EQ(pictures[pictures.size() - 2], wxSize(24, 12));
  EXPECT_TRUE(qvtest::SaveScreenshot(host, "mainwindow", "doraz-header", "server-logo"));

  // Another index, or sides past what a picture may be: no logo, the width
  // untouched and the pixels not read.
  int width = -7;
  EXPECT_EQ(frame->CreateServerLogo(frame, 1, width), nullptr);
  for (const auto& sides : {std::make_pair(20000, 12), std::make_pair(24, 0), std::make_pair(-24, 12)}) {
    LogoSides() = sides;
    EXPECT_EQ(frame->CreateServerLogo(frame, 0, width), nullptr) << sides.first << "x" << sides.second;
  }
  EXPECT_EQ(width, -7);
  LogoSides() = {24, 12};
}

// The user's own shortcut list replaces the defaults, in its order; names
// the model does not know are left out.
TEST_F(MainWindowGui, QuickAccessShowsTheUsersShortcutsInTheirOrder) {
  ASSERT_EQ(Open(sessiontest::kModeVP), ID_DIALOG_OK);
  QVUIConfig* config = m_session->GetUIConfig();
  ASSERT_NE(config, nullptr);
  config->m_basicControlKeys = {L"*ZQDuplex", L"*ZQNoSuchKey", L"*PageSize"};
  Reopen();
  ShowIt();
  QVGroupPanel* quick = frame->GetPage(0);
  ASSERT_EQ(U(quick->GetGroupName()), "KDBasic");
  ASSERT_TRUE(quick->IsBuilt());
  QVUIBase* duplex = quick->ControlForKey(L"*ZQDuplex");
  QVUIBase* size = quick->ControlForKey(L"*PageSize");
  ASSERT_NE(duplex, nullptr);
  ASSERT_NE(size, nullptr);
  EXPECT_EQ(quick->ControlForKey(L"*num copies"), nullptr) << "a default the user's list leaves out";
  // The page's children in the order they were made.
  auto place = [&](wxWindow* w) {
    int i = 0;
    for (wxWindow* child : quick->GetChildren()) {
      if (child == w) return i;
      ++i;
    }
    return -1;
  };
  EXPECT_LT(place(duplex), place(size));
  EXPECT_GE(place(duplex), 0);
  EXPECT_TRUE(CheckPageLayout(quick));
  EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "mainwindow", "vp-KDBasic", "user-shortcuts"));
}

TEST_F(MainWindowGui, QuickAccessShowsTheShortcutKeysAndFollowsTheirTabs) {
  ASSERT_EQ(Open(sessiontest::kModeVP), ID_DIALOG_OK);
  ShowIt();
  QVGroupPanel* quick = frame->GetPage(0);
  ASSERT_EQ(U(quick->GetGroupName()), "KDBasic");
  ASSERT_TRUE(quick->IsBuilt());
  const std::vector<String>& shortcuts = M().GetShortCutKeys();
  ASSERT_EQ(shortcuts.size(), 3u);
  EXPECT_EQ(U(shortcuts[0]), "*num copies");
  for (const String& key : shortcuts) EXPECT_NE(quick->ControlForKey(key), nullptr) << U(key);
  EXPECT_TRUE(CheckPageLayout(quick));
  EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "mainwindow", "vp-KDBasic", "quick-access"));

  // The Layout tab is not built: its control is none yet, the label the
  // session's display name.
  const int layout = TabOfKey(L"*ZQDuplex");
  ASSERT_GT(layout, 0);
  EXPECT_FALSE(frame->GetPage(layout)->IsBuilt());
  EXPECT_EQ(frame->FindControlForKey(L"*ZQDuplex"), nullptr);
  String label, name;
  EXPECT_EQ(frame->GetKeyLabel(L"*ZQDuplex", label), m_session->GetKeyDisplayName(L"*ZQDuplex", name));
  EXPECT_EQ(U(label), U(name));

  // Duplex changed on Quick Access by the keyboard reaches the model and the
  // Layout tab's own control.
  auto* quickDuplex = dynamic_cast<QVUIComboBox*>(quick->ControlForKey(L"*ZQDuplex"));
  ASSERT_NE(quickDuplex, nullptr);
  Pick(quickDuplex, 1);
  const std::string chosen = U(Now(L"*ZQDuplex"));
  EXPECT_NE(chosen, "None");
  ClickTool(layout);
  ASSERT_EQ(frame->GetCurrentTab(), layout);
  QVUIComboBox* duplex = Duplex();
  ASSERT_NE(duplex, nullptr);
  EXPECT_NE(static_cast<QVUIBase*>(duplex), quick->ControlForKey(L"*ZQDuplex")) << "the key's own tab answers";
  EXPECT_EQ(duplex->GetSelectedIndex(), quickDuplex->GetSelectedIndex());
  EXPECT_EQ(U(frame->GetKeyLabel(L"*ZQDuplex", label) == 0 ? label : String()), U(duplex->GetControlLabel()));

  // Back on Quick Access, a change on the Layout tab shows there too.
  Pick(duplex, 0);
  EXPECT_EQ(U(Now(L"*ZQDuplex")), "None");
  EXPECT_EQ(quickDuplex->GetSelectedIndex(), 0);
}

TEST_F(MainWindowGui, ValueToDisplayGoesThroughTheKeysControl) {
  ASSERT_EQ(Open(sessiontest::kModeVP), ID_DIALOG_OK);
  ShowIt();
  OpenTab(TabOfKey(L"*ZQDuplex"));
  QVUIBase* duplex = Duplex();
  ASSERT_NE(duplex, nullptr);
  std::vector<String> options;
  M().GetOptionKeys(L"*ZQDuplex", options);
  ASSERT_GE(options.size(), 2u);
  String shown, expected;
  ASSERT_TRUE(duplex->ValueToDisplay(options[1], expected));
  EXPECT_EQ(frame->ValueToDisplay(L"*ZQDuplex", options[1], shown, -1), 0);
  EXPECT_EQ(U(shown), U(expected));
  EXPECT_NE(U(shown), "");
  EXPECT_EQ(frame->ValueToDisplay(L"*NoSuchKey", L"x", shown, -1), static_cast<int32_t>(0x80000000u));

  // An image offset converts in the job's image unit; its control keeps
  // the unit it shows.
  OpenTab(TabOfKey(L"*ZQImageFrontX"));
  auto* offset = dynamic_cast<QVUIUnitSize*>(frame->FindControlForKey(L"*ZQImageFrontX"));
  ASSERT_NE(offset, nullptr);
  ASSERT_EQ(m_session->GetControlKind(L"*ZQImageFrontX"), qvui::kKindUnitSize);
  ASSERT_EQ(M().SetCurrentValue(L"*ZQImageUnit", L"Inches"), 0);
  offset->SetDisplayUnit(L"MM");
  String inches, millimetres;
  offset->SetDisplayUnit(L"Inch");
  ASSERT_TRUE(offset->ValueToDisplay(L"7200", inches));
  offset->SetDisplayUnit(L"MM");
  ASSERT_TRUE(offset->ValueToDisplay(L"7200", millimetres));
  ASSERT_NE(U(inches), U(millimetres));
  EXPECT_EQ(frame->ValueToDisplay(L"*ZQImageFrontX", L"7200", shown, -1), 0);
  EXPECT_EQ(U(shown), U(inches));
  EXPECT_EQ(U(offset->GetDisplayUnit()), "MM") << "the control shows its own unit again";
  // A job's own unit for that job.
  StringPair unit{L"*ZQImageUnit", L"MM"};
  ASSERT_EQ(M().SetJobValue(0, unit), 0);
  EXPECT_EQ(frame->ValueToDisplay(L"*ZQImageFrontX", L"7200", shown, 0), 0);
  EXPECT_EQ(U(shown), U(millimetres));
}

TEST_F(MainWindowGui, AFailedCheckKeepsItsPageAndTheDialogOpen) {
  // Each refusal is answered on its box, by the box's OK button.
  qvtest::ScreenAnswers answers(qvtest::ScreenAnswers::Answer::Ok, false);
  auto prompts = [&] {
    std::vector<std::string> out;
    for (const qvtest::ScreenAnswers::Box& box : answers.shown) out.push_back(std::string(box.message.utf8_str()));
    return out;
  };
  ASSERT_EQ(Open(sessiontest::kModeVP), ID_DIALOG_OK);
  ShowIt();
  auto* copies = dynamic_cast<QVUISpinCtrl*>(frame->GetPage(0)->ControlForKey(L"*num copies"));
  ASSERT_NE(copies, nullptr);
  // A value out of range typed into the field, reached by Tab, and left
  // there.
  auto typeCopies = [&](const char* text) {
    ASSERT_TRUE(qvtest::TypeInto(copies->GetSpin(), text));
    Pump();
  };
  typeCopies("999999");
  // Another tab while Quick Access holds a bad value: refused.
  ClickTool(1);
  qvtest::PumpUntil([&] { return !answers.shown.empty(); }, 2000);
  Pump();
  EXPECT_EQ(frame->GetCurrentTab(), 0);
  ASSERT_FALSE(prompts().empty());
  EXPECT_NE(prompts().back().find("Numeric value must be between"), std::string::npos) << prompts().back();

  // OK with the bad value typed again: refused, the page and the dialog
  // stay.
  typeCopies("999999");
  const size_t asked = answers.shown.size();
  qvtest::ClickOn(dialog->FindWindow(ID_DIALOG_OK));
  qvtest::PumpUntil([&] { return answers.shown.size() > asked; }, 2000);
  Pump();
  EXPECT_GT(prompts().size(), asked);
  EXPECT_TRUE(dialog->IsShown());
  EXPECT_EQ(frame->GetCurrentTab(), 0);
  EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "mainwindow", "vp-KDBasic", "copies-refused"));
  // The control put a value of its range back: OK now ends the dialog.
  qvtest::ClickOn(dialog->FindWindow(ID_DIALOG_OK));
  EXPECT_FALSE(dialog->IsShown());
  EXPECT_EQ(dialog->GetReturnCode(), ID_DIALOG_OK);
}

TEST_F(MainWindowGui, PlacementIsReadFromTheSessionAndStoredBack) {
  ASSERT_EQ(Open(sessiontest::kModeVP), ID_DIALOG_OK);
  QVUIConfig& config = *m_session->GetUIConfig();
  const int32_t placed[5] = {90, 70, 780, 610, 0};
  std::copy(placed, placed + 5, config.m_window);
  config.m_activePanel = 2;
  Reopen();
  EXPECT_EQ(dialog->GetSize(), wxSize(780, 610));
  EXPECT_EQ(frame->GetCurrentTab(), 2) << "the page the session remembers";
  EXPECT_TRUE(frame->GetPage(2)->IsBuilt());
  EXPECT_FALSE(frame->GetPage(0)->IsBuilt()) << "only the first page shown is built";
  dialog->Show();
  Pump();
  ClickTool(3);
  dialog->SetSize(dialog->FromDIP(wxSize(760, 640)));
  dialog->Move(30, 40);
  Pump();
  const wxRect rect = dialog->GetRect();
  qvtest::ClickOn(dialog->FindWindow(ID_DIALOG_CANCEL));
  EXPECT_FALSE(dialog->IsShown());
  EXPECT_EQ(config.m_activePanel, 3);
  EXPECT_EQ(wxRect(config.m_window[0], config.m_window[1], config.m_window[2], config.m_window[3]), rect);

  // The Driver host always starts on its first page.
  m_session->GetUIManager()->DestroyMainUI();
  GetCtrlData().UnregisterUISession(kInstance);
  m_session.reset();
  ASSERT_EQ(Open(sessiontest::kModeDriver), ID_DIALOG_OK);
  m_session->GetUIConfig()->m_activePanel = 2;
  Reopen();
  EXPECT_EQ(frame->GetCurrentTab(), 0);
}

TEST_F(MainWindowGui, PrintInTheJobListHostSavesTheJobsAndEndsTheDialog) {
  ASSERT_EQ(Open(sessiontest::kModeOPD, 2), ID_DIALOG_OK);
  ShowIt();
  wxWindow* print = dialog->FindWindow(kIdPrint);
  ASSERT_NE(print, nullptr);
  EXPECT_TRUE(print->IsShown()) << "two server jobs";
  ASSERT_TRUE(print->IsEnabled());
  EXPECT_NE(dialog->FindWindow(kIdPrintWarning), nullptr);
  EXPECT_FALSE(dialog->FindWindow(kIdPrintWarning)->IsShown());
  EXPECT_TRUE(qvtest::CheckLayout(dialog));
  EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "mainwindow", "opd-KDBasic", "print-button"));
  // A long warning breaks into lines that leave Print its place.
  frame->ShowPrintWarning(L"Job will be processed again before printing. The settings of the job changed since it was processed.");
  Pump();
  EXPECT_TRUE(dialog->FindWindow(kIdPrintWarning)->IsShown());
  EXPECT_TRUE(frame->GetPrintWarningText()->GetLabel().Contains("\n"));
  EXPECT_LE(frame->GetPrintWarningText()->GetRect().GetRight(), print->GetPosition().x);
  // The taller row keeps its buttons on one line.
  {
    auto middle = [](wxWindow* w) { return w->GetRect().GetTop() + w->GetRect().GetHeight() / 2; };
    wxWindow* help = dialog->FindWindow(kIdHelp);
    ASSERT_TRUE(help && dialog->FindWindow(ID_DIALOG_OK) && dialog->FindWindow(ID_DIALOG_CANCEL));
    EXPECT_GT(frame->GetPrintWarningText()->GetSize().y, print->GetSize().y) << "the wrapped text is the taller";
    for (wxWindow* w : {print, dialog->FindWindow(ID_DIALOG_OK), dialog->FindWindow(ID_DIALOG_CANCEL)})
      EXPECT_NEAR(middle(w), middle(help), 1) << w->GetLabel();
  }
  EXPECT_TRUE(qvtest::CheckLayout(dialog));
  EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "mainwindow", "opd-KDBasic", "print-warning"));
  frame->ShowPrintWarningIcon(false);
  EXPECT_FALSE(frame->GetPrintWarningText()->IsShown());

  OpenTab(TabOfKey(L"*ZQDuplex"));
  Pump();
  Pick(Duplex(), 1);
  const String chosen = Now(L"*ZQDuplex");
  qvtest::ClickOn(print);
  EXPECT_FALSE(dialog->IsShown());
  EXPECT_EQ(dialog->GetReturnCode(), ID_DIALOG_OK);
  EXPECT_TRUE(frame->WasPrintChosen());
  // Both jobs' records hold the change the caller prints with.
  JobManager& jobs = *m_session->GetJobManager();
  ASSERT_EQ(jobs.Jobs().size(), 2u);
  for (QVJob* job : jobs.Jobs()) EXPECT_EQ(U(FindPairValue(job->m_szSettings, L"*ZQDuplex")), U(chosen));
}

TEST_F(MainWindowGui, ButtonRowsByHostKind) {
  struct Case {
    int mode;
    const char* name;
    bool ok, print, legend;
  } cases[] = {
      {sessiontest::kModeVP, "vp", true, false, true},
      {sessiontest::kModeVKR, "vkr", true, false, true},
      {sessiontest::kModeDW, "dw", true, false, false},
      {sessiontest::kModeOPD2, "opd2", true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(Open(c.mode, 1), ID_DIALOG_OK);
    EXPECT_EQ(dialog->FindWindow(ID_DIALOG_OK) != nullptr, c.ok);
    EXPECT_EQ(dialog->FindWindow(kIdPrint) != nullptr, c.print);
    EXPECT_EQ(dialog->FindWindow(ID_DIALOG_CANCEL) != nullptr, true);
    bool legend = false;
    for (wxWindow* w : frame->GetChildren())
      if (auto* text = dynamic_cast<wxStaticText*>(w))
        legend = legend || text->GetLabel() == "Locking prevents users from changing values.";
    EXPECT_EQ(legend, c.legend);
    ShowIt();
    EXPECT_TRUE(qvtest::CheckLayout(dialog));
    EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "mainwindow", wxString(c.name) + "-buttons", "normal"));
    m_session->GetUIManager()->DestroyMainUI();
    qvtest::PumpEvents();
    GetCtrlData().UnregisterUISession(kInstance);
    m_session.reset();
  }
}

}  // namespace

// The QVUIBase control holding the window, if any.
QVUIBase* OwnerControl(wxWindow* window) {
  for (wxWindow* w = window; w; w = w->GetParent())
    if (auto* control = dynamic_cast<QVUIBase*>(w)) return control;
  return nullptr;
}

TEST_F(MainWindowGui, KeyboardOnlyTabsIntoThePageChoosesFromTheListAndReturnIsOk) {
  ASSERT_EQ(Open(sessiontest::kModeVP), ID_DIALOG_OK);
  ShowIt();
  const int layout = TabOfKey(L"*ZQDuplex");
  ASSERT_GE(layout, 0);
  QVGroupPanel* page = frame->GetPage(layout);
  const wchar_t letter = static_cast<wchar_t>(M().GetGroupLetter(page->GetGroupName()));
  ASSERT_TRUE(qvtest::FocusWithKeyboard(frame->GetToolStrip()->GetTool(0)));
  qvtest::PressKey(wxTolower(letter), wxMOD_ALT);
  Pump();
  ASSERT_EQ(frame->GetCurrentTab(), layout);
  wxButton* tool = frame->GetToolStrip()->GetTool(layout);
  ASSERT_EQ(wxWindow::FindFocus(), tool);

  // The page's controls that can take the focus, in the order they are laid out.
  std::vector<QVUIBase*> controls;
  std::function<void(wxWindow*)> collect = [&](wxWindow* parent) {
    for (wxWindow* child : parent->GetChildren()) {
      if (!child->IsShown()) continue;
      if (auto* control = dynamic_cast<QVUIBase*>(child)) {
        if (control->IsEnabled() && control->AcceptsFocusFromKeyboard()) controls.push_back(control);
      } else {
        collect(child);
      }
    }
  };
  collect(page);
  ASSERT_GE(controls.size(), 2u);
  QVUIComboBox* duplex = Duplex();
  ASSERT_NE(duplex, nullptr);

  // One Tab from the strip: the title strip's Reset, then the page's first control.
  qvtest::PressKey(WXK_TAB);
  Pump();
  ASSERT_EQ(wxWindow::FindFocus(), page->FindWindow(kIdResetTab));
  qvtest::PressKey(WXK_TAB);
  Pump();
  ASSERT_EQ(OwnerControl(wxWindow::FindFocus()), controls.front());
  EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "mainwindow", "vp-" + page->GetGroupName(), "focused-first-control"));

  // On through every control of the page, then out to the header's button.
  std::vector<QVUIBase*> forward{controls.front()};
  wxWindow* duplexFace = nullptr;
  wxWindow* focus = wxWindow::FindFocus();
  for (int presses = 0; presses < 60 && page->IsDescendant(focus); ++presses) {
    if (focus == duplex->GetComboBox()->GetTextArrow()) duplexFace = focus;
    qvtest::PressKey(WXK_TAB);
    Pump();
    ASSERT_NE(wxWindow::FindFocus(), focus) << "Tab was swallowed";
    focus = wxWindow::FindFocus();
    QVUIBase* owner = OwnerControl(focus);
    if (owner && owner != forward.back()) forward.push_back(owner);
  }
  ASSERT_FALSE(page->IsDescendant(focus));
  EXPECT_EQ(focus, dialog->FindWindow(kIdLockAll)) << "after the page: the header's Lock All";
  EXPECT_EQ(forward.size(), controls.size() + (OwnerControl(focus) ? 1 : 0));
  for (size_t i = 0; i < controls.size() && i < forward.size(); ++i)
    EXPECT_EQ(forward[i], controls[i]) << "stop " << i << " out of the page's order";
  EXPECT_NE(duplexFace, nullptr) << "Tab reaches the Duplex list";

  // Shift+Tab walks back through the page to the selected tool.
  std::vector<QVUIBase*> backward;
  for (int presses = 0; presses < 60 && wxWindow::FindFocus() != tool; ++presses) {
    qvtest::PressKey(WXK_TAB, wxMOD_SHIFT);
    Pump();
    QVUIBase* owner = OwnerControl(wxWindow::FindFocus());
    if (owner && (backward.empty() || owner != backward.back())) backward.push_back(owner);
  }
  EXPECT_EQ(wxWindow::FindFocus(), tool) << "Shift+Tab from the page's first control: the tab's tool";
  EXPECT_EQ(std::vector<QVUIBase*>(controls.rbegin(), controls.rend()), backward);

  // From its lock to the list's face, which shows the focus.
  ASSERT_NE(duplex->GetLockIcon(), nullptr);
  ASSERT_TRUE(qvtest::FocusWithKeyboard(duplex->GetLockIcon()));
  EXPECT_TRUE(qvtest::WalkTab({{duplex->GetComboBox()->GetTextArrow(), "the Duplex list"}}));
  // Shift+Tab back onto the lock, which shows the focus too; Space locks and unlocks.
  ASSERT_TRUE(qvtest::FocusWithKeyboard(duplex->GetComboBox()->GetTextArrow()));
  EXPECT_TRUE(qvtest::WalkTab({{duplex->GetLockIcon(), "the Duplex lock"}}, false));
  ASSERT_TRUE(qvtest::FocusWithKeyboard(duplex->GetLockIcon()));
  EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "mainwindow", "vp-" + page->GetGroupName(), "focused-duplex-lock"));
  ASSERT_FALSE(Locked(M(), L"*ZQDuplex"));
  qvtest::PressKey(WXK_SPACE);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return Locked(M(), L"*ZQDuplex"); }, 2000)) << "Space on the lock locks";
  EXPECT_TRUE(duplex->GetLockIcon()->IsChecked());
  qvtest::PressKey(WXK_SPACE);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !Locked(M(), L"*ZQDuplex"); }, 2000)) << "and again unlocks";
  EXPECT_EQ(U(Now(L"*ZQDuplex")), "None") << "the lock writes no value";

  // The list from the keyboard only: Alt+Down opens it, Down moves, Return takes it.
  ASSERT_TRUE(qvtest::FocusWithKeyboard(duplex->GetComboBox()->GetTextArrow()));
  EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "mainwindow", "vp-" + page->GetGroupName(), "focused-duplex"));
  ASSERT_EQ(U(Now(L"*ZQDuplex")), "None");
  qvtest::PressKey(WXK_DOWN, wxMOD_ALT);
  Pump();
  ASSERT_TRUE(qvtest::PumpUntil([&] { return duplex->GetComboBox()->IsPopupShown(); }, 2000));
  // A screen reader hears the open list once, the shown choice its one chosen row.
  const std::vector<wxString> duplexRows = {"Off", "Long Edge", "Short Edge"};
  EXPECT_TRUE(qvtest::CheckFocusedListOverTheBus("Duplex", duplexRows, 0));
  qvtest::PressKey(WXK_DOWN);
  Pump();
  EXPECT_TRUE(qvtest::CheckFocusedListOverTheBus("Duplex", duplexRows, 1));
  EXPECT_EQ(U(Now(L"*ZQDuplex")), "None") << "moving in the open list only previews";
  qvtest::PressKey(WXK_RETURN);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !duplex->GetComboBox()->IsPopupShown(); }, 2000));
  Pump();
  const std::string chosen = U(Now(L"*ZQDuplex"));
  EXPECT_NE(chosen, "None") << "Return in the open list takes the choice";
  EXPECT_EQ(duplex->GetSelectedIndex(), 1);
  EXPECT_TRUE(dialog->IsShown()) << "Return in the list is not the dialog's";
  EXPECT_EQ(wxWindow::FindFocus(), duplex->GetComboBox()->GetTextArrow());
  EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "mainwindow", "vp-" + page->GetGroupName(), "duplex-chosen"));

  // Escape in an open list closes the list only, keeping the choice.
  qvtest::PressKey(WXK_DOWN, wxMOD_ALT);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return duplex->GetComboBox()->IsPopupShown(); }, 2000));
  qvtest::PressKey(WXK_ESCAPE);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !duplex->GetComboBox()->IsPopupShown(); }, 2000));
  Pump();
  EXPECT_TRUE(dialog->IsShown());
  EXPECT_EQ(U(Now(L"*ZQDuplex")), chosen);

  // Return on the closed list is the dialog's default button: OK keeps it.
  qvtest::PressKey(WXK_RETURN);
  qvtest::PumpUntil([&] { return !dialog->IsShown(); }, 2000);
  EXPECT_FALSE(dialog->IsShown());
  EXPECT_EQ(dialog->GetReturnCode(), ID_DIALOG_OK);
  EXPECT_EQ(U(Now(L"*ZQDuplex")), chosen);
}

namespace {

std::vector<std::string>& JobActions() {
  static std::vector<std::string> calls;
  return calls;
}
int32_t AcceptJobSave(void*, const QVChar16*, const KeyValueArray*) { return 0; }
int32_t RecordJobAction(void*, const QVChar16* id, int32_t action, int32_t) {
  JobActions().push_back(qvtest::FakeUtf8(id) + " " + std::to_string(action));
  return 0;
}

// Runs `step` once from the toolkit's loop (a pop-up menu runs its own).
class OnceLater : public wxTimer {
 public:
  explicit OnceLater(std::function<void()> step) : m_step(std::move(step)) { StartOnce(400); }
  void Notify() override { m_step(); }

 private:
  std::function<void()> m_step;
};

}  // namespace

TEST_F(MainWindowGui, ThePrintActionsArrowBesidePrintOpensTheMenuAndItsEntryPrints) {
  ASSERT_EQ(Open(sessiontest::kModeOPD, 2), ID_DIALOG_OK);
  m_table->Set<zqsdm::kSlotSaveQuillset>(&AcceptJobSave);
  m_table->Set<zqsdm::kSlotPerformJobAction>(&RecordJobAction);
  JobActions().clear();
  ShowIt();
  wxWindow* print = dialog->FindWindow(kIdPrint);
  auto* arrow = dynamic_cast<wxBitmapButton*>(dialog->FindWindow(kIdPrintActions));
  ASSERT_TRUE(print && arrow);
  EXPECT_TRUE(arrow->IsShown());
  EXPECT_TRUE(arrow->IsEnabled()) << "printable jobs";
  EXPECT_EQ(arrow->GetSize().y, print->GetSize().y);
  EXPECT_LT(arrow->GetSize().x, print->GetSize().x / 2);
  EXPECT_GE(arrow->GetPosition().x, print->GetRect().GetRight()) << "right of Print";
  // The two chevrons: inked where they run, clear elsewhere.
  const wxImage chevrons = arrow->GetBitmap().ConvertToImage();
  ASSERT_TRUE(chevrons.HasAlpha());
  const int cell = chevrons.GetWidth() / 7;
  ASSERT_GE(cell, 1);
  EXPECT_GT(chevrons.GetAlpha(0, 0), 160);
  EXPECT_LT(chevrons.GetAlpha(2 * cell, 0), 60);
  EXPECT_GT(chevrons.GetAlpha(3 * cell, 6 * cell), 160);
  EXPECT_LT(chevrons.GetAlpha(0, 6 * cell), 60);
  EXPECT_TRUE(qvtest::CheckLayout(dialog));
  EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "mainwindow", "opd-KDBasic", "print-actions-arrow"));

  // Chosen with the keyboard from the menu under the arrow: the first entry.
  bool shown = false;
  OnceLater keys([&] {
    shown = true;
    qvtest::PressKey(WXK_DOWN);
    qvtest::PressKey(WXK_RETURN);
  });
  std::vector<std::string> usage;
  qvmain::UsageHook previousHook = qvmain::SetUsageHook(
      [&](const String& name, const qvmain::UsageProperties& p, const std::vector<String>& tags) {
        std::string s = U(name);
        for (const auto& kv : p) s += " " + U(kv.first) + "=" + U(kv.second);
        for (const String& tag : tags) s += " #" + U(tag);
        usage.push_back(s);
      });
  Click(arrow);
  qvtest::PumpEvents();
  qvmain::SetUsageHook(previousHook);
  ASSERT_TRUE(shown);
  // The action by its label, with the tab's title, as a button's click.
  ASSERT_FALSE(usage.empty());
  EXPECT_EQ(usage.back(), "Print and Hold view=Quick Access #click #button #source:Quillset");
  EXPECT_TRUE(frame->IsPrintChosen());
  EXPECT_FALSE(frame->IsPlanChosen());
  EXPECT_EQ(dialog->GetReturnCode(), ID_DIALOG_OK);
  EXPECT_EQ(JobActions().size(), 2u) << "each selected job gets the action";
}

TEST_F(MainWindowGui, PlanStandsInForPrintWhenThePlanFlagsAreSetAndCommitsTheJobs) {
  m_planFlags = true;
  ASSERT_EQ(Open(sessiontest::kModeOPD, 2), ID_DIALOG_OK);
  EXPECT_EQ(dialog->FindWindow(kIdPrint), nullptr);
  EXPECT_EQ(dialog->FindWindow(kIdPrintActions), nullptr);
  wxWindow* plan = dialog->FindWindow(kIdPlan);
  ASSERT_NE(plan, nullptr);
  ShowIt();
  EXPECT_TRUE(plan->IsShown());
  EXPECT_FALSE(plan->IsEnabled()) << "no job ready to plan";
  m_session->GetJobManager()->GetJob(1)->SetReadyToPlan(true);
  frame->RefreshPrintButtons();
  EXPECT_TRUE(plan->IsEnabled());
  EXPECT_TRUE(qvtest::CheckLayout(dialog));
  EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "mainwindow", "opd-KDBasic", "plan-button"));

  OpenTab(TabOfKey(L"*ZQDuplex"));
  Pump();
  Pick(Duplex(), 1);
  const String chosen = Now(L"*ZQDuplex");
  qvtest::ClickOn(plan);
  EXPECT_FALSE(dialog->IsShown());
  EXPECT_EQ(dialog->GetReturnCode(), ID_DIALOG_OK);
  EXPECT_TRUE(frame->WasPrintChosen());
  EXPECT_TRUE(frame->WasPlanChosen());
  for (QVJob* job : m_session->GetJobManager()->Jobs()) EXPECT_EQ(U(FindPairValue(job->m_szSettings, L"*ZQDuplex")), U(chosen));
}

TEST_F(MainWindowGui, TheReprocessingNoticeLooksAtTheJobsTheChoiceEdits) {
  ASSERT_EQ(Open(sessiontest::kModeOPD, 2), ID_DIALOG_OK);
  ShowIt();
  m_session->GetJobManager()->GetJob(1)->m_bRippedJob = true;
  wxWindow* icon = dialog->FindWindow(kIdPrintWarning);
  ASSERT_NE(icon, nullptr);
  auto choose = [&](int entry) { qvtest::ChooseEntry(frame->GetJobChoice(), entry); };
  // The first job is not ripped: a page range that needs a new rip changes nothing.
  choose(1);
  M().SetCurrentValue(L"*ZQPageRange", L"Odd");
  frame->RefreshBuiltPages();
  EXPECT_FALSE(icon->IsShown());
  // The second is ripped.
  choose(2);
  M().SetCurrentValue(L"*ZQPageRange", L"Even");
  frame->RefreshBuiltPages();
  EXPECT_TRUE(icon->IsShown());
  EXPECT_TRUE(icon->IsEnabled());
  EXPECT_TRUE(frame->GetPrintWarningText()->IsShown());
  // The notice is wrapped to the room beside the buttons.
  wxString notice = frame->GetPrintWarningText()->GetLabel();
  notice.Replace("\n", " ");
  EXPECT_TRUE(notice.StartsWith("Job will be processed")) << notice;
  EXPECT_TRUE(qvtest::CheckLayout(dialog));
  EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "mainwindow", "opd-KDBasic", "reprocessing-notice"));
}

TEST_F(MainWindowGui, TheReprocessingNoticeReachesASingleRippedJob) {
  ASSERT_EQ(Open(sessiontest::kModeOPD, 1), ID_DIALOG_OK);
  ShowIt();
  m_session->GetJobManager()->GetJob(0)->m_bRippedJob = true;
  ASSERT_EQ(frame->GetJobChoice()->GetCount(), 1u) << "no All entry for one job";
  M().SetCurrentValue(L"*ZQPageRange", L"Odd");
  frame->RefreshBuiltPages();
  EXPECT_TRUE(dialog->FindWindow(kIdPrintWarning)->IsShown());
}

TEST_F(MainWindowGui, ResetPutsTheTabsUnlockedSettingsBackToTheDefaultsOutsideVKR) {
  std::vector<std::string> usage;
  qvmain::UsageHook previousHook = qvmain::SetUsageHook(
      [&](const String& name, const qvmain::UsageProperties&, const std::vector<String>&) { usage.push_back(U(name)); });
  ASSERT_EQ(Open(sessiontest::kModeVP), ID_DIALOG_OK);
  ShowIt();
  const int layout = TabOfKey(L"*ZQDuplex");
  ClickTool(layout);
  QVGroupPanel* page = frame->GetPage(layout);
  wxWindow* reset = page->FindWindow(kIdResetTab);
  ASSERT_NE(reset, nullptr);
  EXPECT_EQ(page->FindWindow(kIdLockTab), nullptr) << "Lock Tab is the VKR host's";
  Pick(Duplex(), 1);
  ASSERT_NE(U(Now(L"*ZQDuplex")), "None");
  M().SetCurrentValue(L"*ZQOrientation", L"Landscape");
  M().SetLocked(L"*ZQOrientation", true);
  EXPECT_FALSE(page->OnReset(L"Lock Tab")) << "no reset label";
  EXPECT_EQ(std::count(usage.begin(), usage.end(), "Reset"), 0);
  Click(reset);
  qvmain::SetUsageHook(previousHook);
  EXPECT_EQ(U(Now(L"*ZQDuplex")), "None");
  EXPECT_EQ(Duplex()->GetSelectedIndex(), 0) << "the control shows it";
  EXPECT_EQ(U(Now(L"*ZQOrientation")), "Landscape") << "a locked setting stays";
  EXPECT_EQ(std::count(usage.begin(), usage.end(), "Reset"), 1);
  Pump();
  EXPECT_TRUE(CheckPageLayout(page));
  EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "mainwindow", "vp-KDLayout", "reset"));
}

TEST_F(MainWindowGui, SettingsContainersTakeTheMainWindowsHeaderAsTheirSubHeader) {
  host = new wxFrame(nullptr, wxID_ANY, "sub-header", wxPoint(20, 20), wxSize(300, 200));
  auto* container = new QVUIContainer(kInstance, host);
  container->SetSizer(new wxBoxSizer(wxVERTICAL));
  int ups = 0;
  wxObject* from = nullptr;
  QVPanelHeader* header = nullptr;
  // The owner decides: the first click is only heard, the second expands.
  container->Bind(wxEVT_LEFT_UP, [&](wxMouseEvent& e) {
    ++ups;
    from = e.GetEventObject();
    if (ups == 2 && header) header->SetExpanded(true);
  });
  header = dynamic_cast<QVPanelHeader*>(container->AddSubHeader(L"Paper", false, wxBitmap(), nullptr));
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(U(header->GetTitle()), "Paper");
  EXPECT_NE(container->GetSizer()->GetItem(header), nullptr);
  ASSERT_NE(header->GetExpandButton(), nullptr);
  EXPECT_FALSE(header->GetExpandButton()->IsExpanded());
  wxStaticText* title = nullptr;
  for (wxWindow* w : header->GetChildren())
    if (auto* text = dynamic_cast<wxStaticText*>(w)) title = text;
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->GetFont().GetPointSize(), 8);
  EXPECT_EQ(title->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
  // The arrow hands the click to the container, which decides.
  host->Show();
  Pump();
  Click(header->GetExpandButton());
  EXPECT_EQ(ups, 1);
  EXPECT_EQ(from, header);
  EXPECT_FALSE(header->GetExpandButton()->IsExpanded());
  Click(header->GetExpandButton());
  EXPECT_EQ(ups, 2);
  EXPECT_TRUE(header->GetExpandButton()->IsExpanded());
}

namespace {

// A pad-printing sub-pane of four keys on the Finishing tab.
const char kPadPrinting[] = R"(
*%ZqnSubGroupName KDPadPrinting/Pad Printing:
*%ZqnSubGroupParent KDPadPrinting: KDFinishing
*%ZqnFlags *ZQPadPrinting Opsdesk
*%ZqnGroup x KDFinishing/Finishing:
*OpenUI *ZQPadPrinting/Pad Printing: PickOne
*DefaultZQPadPrinting: False
*ZQPadPrinting False/Off: ""
*ZQPadPrinting True/On: ""
*CloseUI: *ZQPadPrinting
*%ZqnSubGroup *ZQPadPrinting: KDPadPrinting
*%ZqnFlags *ZQPadCover Opsdesk
*%ZqnGroup x KDFinishing/Finishing:
*OpenUI *ZQPadCover/Pad Cover: PickOne
*DefaultZQPadCover: False
*ZQPadCover False/Off: ""
*ZQPadCover True/On: ""
*CloseUI: *ZQPadCover
*%ZqnSubGroup *ZQPadCover: KDPadPrinting
*%ZqnFlags *ZQPadBackCoverTray Opsdesk
*%ZqnGroup x KDFinishing/Finishing:
*OpenUI *ZQPadBackCoverTray/Back Cover Tray: PickOne
*DefaultZQPadBackCoverTray: Tray1
*ZQPadBackCoverTray Tray1/Tray 1: ""
*ZQPadBackCoverTray Tray2/Tray 2: ""
*CloseUI: *ZQPadBackCoverTray
*%ZqnSubGroup *ZQPadBackCoverTray: KDPadPrinting
*%ZqnFlags *ZQOffsetPad Opsdesk
*%ZqnGroup x KDFinishing/Finishing:
*OpenUI *ZQOffsetPad/Offset Pads: PickOne
*DefaultZQOffsetPad: False
*ZQOffsetPad False/Off: ""
*ZQOffsetPad True/On: ""
*CloseUI: *ZQOffsetPad
*%ZqnSubGroup *ZQOffsetPad: KDPadPrinting
)";

std::vector<std::string> Dependents(ZQControlInfo& model, const wchar_t* key) {
  std::vector<StringPair> pairs;
  model.GetDependentSettings(key, pairs);
  std::vector<std::string> out;
  for (const StringPair& p : pairs) out.push_back(U(p.key) + (p.value.empty() ? "" : "=" + U(p.value)));
  return out;
}

}  // namespace

TEST_F(MainWindowGui, PadPrintingLinksItsSwitchAndCoverToTheKeysTheyGateOnce) {
  m_extraLines = kPadPrinting;
  ASSERT_EQ(Open(sessiontest::kModeVP), ID_DIALOG_OK);
  ShowIt();
  const int finishing = TabOfKey(L"*ZQPadPrinting");
  ASSERT_GE(finishing, 0);
  ClickTool(finishing);
  ASSERT_NE(frame->FindControlForKey(L"*ZQPadCover"), nullptr);
  // In the order the sub-group shows them: the cover moved to the right column.
  const std::vector<std::string> gatedBySwitch{"*ZQOffsetPad", "*ZQPadBackCoverTray", "*ZQPadCover"};
  EXPECT_EQ(Dependents(M(), L"*ZQPadPrinting"), gatedBySwitch);
  EXPECT_EQ(Dependents(M(), L"*ZQPadCover"), std::vector<std::string>{"*ZQPadBackCoverTray"});
  // The page made again adds nothing twice.
  Reopen();
  ShowIt();
  ClickTool(frame->FindTabIndex(L"KDFinishing"));
  EXPECT_EQ(Dependents(M(), L"*ZQPadPrinting"), gatedBySwitch);
  EXPECT_EQ(Dependents(M(), L"*ZQPadCover"), std::vector<std::string>{"*ZQPadBackCoverTray"});
  Pump();
  EXPECT_TRUE(CheckPageLayout(frame->GetCurrentPage()));
  EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "mainwindow", "vp-KDFinishing", "pad-printing"));
}

// A printer with pad-cover media: the cover's control carries "Define
// Cover...", which opens the pad-cover form of the media page's panel.
TEST_F(MainWindowGui, PadCoverMediaGivesTheCoverADefineCoverButton) {
  InstallMediaDialogs();
  m_extraLines = std::string(kPadPrinting) + "*%ZqnSpecialOption *PadCoverMedia True\n";
  ASSERT_EQ(Open(sessiontest::kModeVP), ID_DIALOG_OK);
  ShowIt();
  ClickTool(TabOfKey(L"*ZQPadPrinting"));
  wxWindow* cover = frame->FindControlForKey(L"*ZQPadCover");
  ASSERT_NE(cover, nullptr);
  wxButton* define = nullptr;
  for (wxWindow* child : cover->GetChildren())
    if (auto* b = dynamic_cast<wxButton*>(child))
      if (b->GetLabel() == "Define Cover...") define = b;
  ASSERT_NE(define, nullptr);
  // The page scrolled down to the cover.
  QVGroupPanel* page = frame->GetPage(frame->GetCurrentTab());
  ScrollPageTo(page, cover);
  EXPECT_TRUE(CheckPageLayout(page));
  EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "mainwindow", "vp-KDFinishing", "define-cover"));

  // Pressed from the keyboard; Escape in the form stores nothing (the form
  // itself, with this printer's empty media panel, is pictured by the media
  // dialogs' tests).
  wxString title;
  qvtest::DialogStep<QVDlgPadCover> step([&](QVDlgPadCover& form) {
    title = form.GetTitle();
    wxUIActionSimulator().Char(WXK_ESCAPE);
    Pump();
  });
  ASSERT_TRUE(qvtest::FocusWithKeyboard(define));
  qvtest::PressKey(WXK_SPACE);
  qvtest::PumpUntil([&] { return step.ran && !qvtest::AnyModalDialog(); }, 4000);
  EXPECT_TRUE(step.ran);
  EXPECT_EQ(title, "Define Media for Pad Back Cover");
  KeyValuePairList stored;
  M().GetPadBackCoverSettings(0, stored);
  EXPECT_TRUE(stored.empty());
}

// A plain catalog of three media in id order, whose names sort the other way
// round in part: P1 "Plain", P2 "Card", P3 "Gloss".
struct PlainCatalog {
  std::vector<std::unique_ptr<PCMediaEntry>> owned;
  void Load(ZQControlInfo& m) {
    m.m_iConfigMode = 0;
    if (!m.GetPaperCatalogInfo()) m.SetPaperCatalogFamilyInfo(m.CreatePaperCatalogRecord());
    std::map<String, PCMediaEntry*> media;
    for (const auto& e : std::vector<std::pair<const char*, const char*>>{{"P1", "Plain"}, {"P2", "Card"}, {"P3", "Gloss"}}) {
      owned.emplace_back(new PCMediaEntry);
      PCMediaEntry& entry = *owned.back();
      entry.name = e.second;
      entry.columns[L"DescriptiveName"] = StringPair(L"DescriptiveName", e.second);
      media[e.first] = &entry;
    }
    ASSERT_EQ(m.SetPaperCatalogData({{L"DescriptiveName", L"Name"}}, media, true, true, nullptr, nullptr), ZQ_OK);
    m.SetCurrentValue(L"*ZQPCMID", L"-1");
  }
};

std::vector<std::string> Ids(const std::vector<String>& ids) {
  std::vector<std::string> out;
  for (const String& id : ids) out.push_back(U(id));
  return out;
}

TEST_F(MainWindowGui, TheCatalogChoiceListsThePickersSortAndFollowsANewSort) {
  InstallPaperCatalogDialogs();
  PlainCatalog catalog;
  m_beforeWindow = [&] {
    catalog.Load(M());
    // The picker was last left sorted by name, descending.
    QVUIConfig& config = *m_session->GetUIConfig();
    config.m_paperCatalogColumns.clear();
    config.AddPaperCatalogColumn(L"DescriptiveName", 160, true, true);
    config.m_paperCatalogSortOrder = 1;
  };
  ASSERT_EQ(Open(sessiontest::kModeVP), ID_DIALOG_OK);
  EXPECT_FALSE(M().GetPaperCatalogMode()) << "no order before the choice is made";
  ShowIt();
  ClickTool(TabOfKey(L"*ZQPCMID"));
  auto* choice = dynamic_cast<QVUIPaperCatalog*>(frame->FindControlForKey(L"*ZQPCMID"));
  ASSERT_NE(choice, nullptr);
  // Making the choice put the catalog in the picker's order first.
  EXPECT_TRUE(M().GetPaperCatalogMode());
  const std::vector<std::string> descending{"-1", "P1", "P3", "P2"}, ascending{"-1", "P2", "P3", "P1"};
  EXPECT_EQ(Ids(choice->GetCatalogIds()), descending);
  std::vector<String> options;
  M().GetOptionKeys(L"*ZQPCMID", options);
  EXPECT_EQ(Ids(options), descending);
  // The page scrolled down to the choice.
  QVGroupPanel* page = frame->GetPage(frame->GetCurrentTab());
  ScrollPageTo(page, choice);
  EXPECT_TRUE(CheckPageLayout(page));
  EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "mainwindow", "vp-KDMedia", "catalog-choice"));

  // The user turns the picker's sort round and cancels: the window's choice
  // follows; the job's entry is untouched.
  wxSize header;
  qvtest::DialogStep<QVDlgPaperCatalog> step([&](QVDlgPaperCatalog& picker) {
    QVPCListCtrl* list = picker.GetList();
    wxWindow* titles = list->GetHeaderHandle();
    if (!titles) return;
    header = titles->GetSize();
    // The name column's title.
    int x = 0;
    for (int c = 0; c < list->GetColumnCount() && list->GetColumnTitle(c) != "Name"; ++c) x += list->GetColumnWidth(c);
    x += 20;
    wxUIActionSimulator sim;
    sim.MouseMove(titles->GetScreenPosition() + wxPoint(x, titles->GetSize().y / 2));
    Pump();
    sim.MouseClick();
    Pump();
    EXPECT_TRUE(qvtest::SaveScreenshot(&picker, "mainwindow", "vp-KDMedia", "catalog-picker-resorted"));
    qvtest::ClickOn(picker.FindWindow(ID_DIALOG_CANCEL));
  });
  ASSERT_NE(choice->GetSelectButton(), nullptr);
  ASSERT_TRUE(qvtest::FocusWithKeyboard(choice->GetSelectButton()));
  qvtest::PressKey(WXK_SPACE);
  qvtest::PumpUntil([&] { return step.ran && !qvtest::AnyModalDialog(); }, 6000);
  ASSERT_TRUE(step.ran);
  EXPECT_GT(header.y, 0);
  EXPECT_EQ(m_session->GetUIConfig()->m_paperCatalogSortOrder, 0);
  EXPECT_EQ(Ids(choice->GetCatalogIds()), ascending);
  options.clear();
  M().GetOptionKeys(L"*ZQPCMID", options);
  EXPECT_EQ(Ids(options), ascending);
  EXPECT_EQ(U(Now(L"*ZQPCMID")), "-1");

  // A catalog fetched anew (the order gone) is put in order again by the window.
  catalog.Load(M());
  EXPECT_FALSE(M().GetPaperCatalogMode());
  m_session->GetMainUI()->ReloadPaperCatalog(false);
  EXPECT_TRUE(M().GetPaperCatalogMode());
  EXPECT_EQ(Ids(choice->GetCatalogIds()), ascending);
}

// The slip-sheet paper with its insert type.
const char kSlipSheet[] = R"(
*%ZqnFlags *ZQMMInsType Opsdesk
*%ZqnGroup x KDFinishing/Finishing:
*OpenUI *ZQMMInsType/Insert Type: PickOne
*DefaultZQMMInsType: None
*ZQMMInsType None/None: ""
*ZQMMInsType Blank/Blank: ""
*CloseUI: *ZQMMInsType
)";

TEST_F(MainWindowGui, TheSlipSheetPapersDefineOpensItsMediaFormWithABlankInsert) {
  InstallMediaDialogs();
  m_extraLines = qvtest::ReadFile(qvtest::Fixture("media/mapping.ppd")) + kSlipSheet;
  ASSERT_EQ(Open(sessiontest::kModeVP), ID_DIALOG_OK);
  ShowIt();
  ClickTool(TabOfKey(L"*ZQSlipSheetPaperCatalog"));
  wxWindow* radio = frame->FindControlForKey(L"*ZQSlipSheetPaperCatalog");
  ASSERT_NE(radio, nullptr);
  wxButton* define = nullptr;
  std::vector<wxRadioButton*> radios;
  for (wxWindow* child : radio->GetChildren()) {
    if (auto* b = dynamic_cast<wxButton*>(child))
      if (b->GetLabel() == "Define") define = b;
    if (auto* r = dynamic_cast<wxRadioButton*>(child)) radios.push_back(r);
  }
  ASSERT_NE(define, nullptr);
  ASSERT_EQ(radios.size(), 2u);
  EXPECT_FALSE(define->IsEnabled());
  qvtest::ClickOn(radios[1]);
  qvtest::PumpUntil([&] { return define->IsEnabled(); }, 2000);
  ASSERT_TRUE(define->IsEnabled());
  EXPECT_EQ(U(Now(L"*ZQSlipSheetPaperCatalog")), "Custom");
  EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "mainwindow", "vp-KDFinishing", "slip-sheet-define"));

  // Space on Define opens the slip-sheet form of the mixed-media panel over
  // the window, with the insert type Blank while it runs; Escape stores
  // nothing and gives the type back.
  wxString title;
  String during;
  qvtest::DialogStep<QVDlgMediaSelection> step([&](QVDlgMediaSelection& form) {
    title = form.GetTitle();
    during = Now(L"*ZQMMInsType");
    wxUIActionSimulator().Char(WXK_ESCAPE);
    Pump();
  });
  ASSERT_TRUE(qvtest::FocusWithKeyboard(define));
  qvtest::PressKey(WXK_SPACE);
  qvtest::PumpUntil([&] { return step.ran && !qvtest::AnyModalDialog(); }, 4000);
  EXPECT_TRUE(step.ran);
  EXPECT_EQ(title, "Define Media for Slip Sheet");
  EXPECT_EQ(U(during), "Blank");
  EXPECT_EQ(U(Now(L"*ZQMMInsType")), "None");
  KeyValuePairList stored;
  M().GetSlipSheetSettings(0, stored);
  EXPECT_TRUE(stored.empty());
  // Another key has no dialog of its own.
  EXPECT_FALSE(m_session->OpenKeyDialog(frame, L"*ZQEnhancedDV"));
  EXPECT_FALSE(qvtest::AnyModalDialog());
}

TEST_F(MainWindowGui, ASubPaneWithAStyleTextAndNoFeatureIsATitledBox) {
  // Outside DorAZ and VKR the user-authentication pane is no feature: its
  // style text "Login" makes it a box.
  ASSERT_EQ(Open(sessiontest::kModeVP), ID_DIALOG_OK);
  ShowIt();
  const int jobInfo = TabOfKey(L"*ZQUserAuthName");
  ASSERT_GE(jobInfo, 0);
  ClickTool(jobInfo);
  QVGroupPanel* page = frame->GetPage(jobInfo);
  wxWindow* control = frame->FindControlForKey(L"*ZQUserAuthName");
  ASSERT_NE(control, nullptr);
  auto* box = dynamic_cast<wxStaticBox*>(control->GetParent());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetName(), "groupBox");
  EXPECT_EQ(box->GetLabel(), "User Authentication");
  for (QVPanelHeader* header : page->GetHeaders()) EXPECT_NE(U(header->GetTitle()), "User Authentication");
  Pump();
  EXPECT_TRUE(CheckPageLayout(page));
  EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "mainwindow", "vp-KDJobInfo", "titled-box"));
}

// The summary tab, reached by the tool strip's arrows: a group per other tab
// with the job's values, shown again after a change on another tab.
TEST_F(MainWindowGui, SummaryTabByKeysShowsEachTabsSettingsAndFollowsAChange) {
  ASSERT_EQ(Open(sessiontest::kModeVP), ID_DIALOG_OK);
  ShowIt();
  const int summaryTab = frame->FindTabIndex(L"KDSummary");
  const int layoutTab = TabOfKey(L"*ZQDuplex");
  ASSERT_GT(summaryTab, 0);
  ASSERT_GE(layoutTab, 0);
  ASSERT_TRUE(qvtest::FocusWithKeyboard(frame->GetToolStrip()->GetTool(0)));
  for (int i = 0; i < summaryTab; ++i) {
    qvtest::PressKey(WXK_DOWN);
    Pump();
  }
  ASSERT_EQ(frame->GetCurrentTab(), summaryTab);
  auto* page = dynamic_cast<QVSummaryPage*>(frame->GetPage(summaryTab));
  ASSERT_NE(page, nullptr);
  QVSummaryUI* panel = page->GetSummary();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->IsShown());
  // Showing the summary builds every tab.
  for (int i = 0; i < frame->GetTabCount(); ++i) EXPECT_TRUE(frame->GetPage(i)->IsBuilt());
  // One job: one column, no header row.
  ASSERT_EQ(panel->GetColumnCount(), 1);
  EXPECT_TRUE(panel->GetList()->HasFlag(wxLC_NO_HEADER));

  // The Layout tab's group, found by its title, holds the duplex row.
  const String layoutTitle = Translate(frame->GetPage(layoutTab)->GetTitle());
  int group = -1;
  for (int g = 0; g < panel->GetGroupCount(); ++g)
    if (panel->GetHeader()->groups[static_cast<size_t>(g)].title == layoutTitle) group = g;
  ASSERT_GE(group, 0) << U(layoutTitle);
  EXPECT_EQ(panel->GetList()->GetItemCount(), panel->GetGroupCount()) << "groups start collapsed";
  const std::vector<CNGroupItem>& items = panel->GetHeader()->groups[static_cast<size_t>(group)].items;
  int duplexItem = -1;
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i].key == L"*ZQDuplex") duplexItem = static_cast<int>(i);
  ASSERT_GE(duplexItem, 0);
  EXPECT_FALSE(items[static_cast<size_t>(duplexItem)].text.empty());
  // Right on the selected group row expands it.
  QVSummaryListCtrl* list = panel->GetList();
  ASSERT_TRUE(qvtest::FocusWithKeyboard(list));
  list->SetItemState(panel->GroupRow(group), wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                     wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  qvtest::PressKey(WXK_RIGHT);
  Pump();
  ASSERT_TRUE(panel->IsGroupExpanded(group));
  const long row = panel->GroupRow(group) + duplexItem + 1;
  String shown;
  ASSERT_EQ(frame->ValueToDisplay(L"*ZQDuplex", L"None", shown, 0), 0);
  EXPECT_FALSE(shown.empty());
  EXPECT_EQ(U(panel->GetList()->GetItemText(row, 0)), U(shown));

  EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "mainwindow", "vp-KDSummary", "layout-expanded"));

  // The pages the summary built while hidden are fitted to their controls
  // as they are shown: each one scrolls over all of its rows.
  for (int i = 0; i < frame->GetTabCount(); ++i) {
    if (i == summaryTab) continue;
    ClickTool(i);
    QVGroupPanel* shownPage = frame->GetPage(i);
    ASSERT_NE(shownPage->GetSizer(), nullptr) << i;
    EXPECT_GE(shownPage->GetVirtualSize().y, shownPage->GetSizer()->GetMinSize().y) << i;
    EXPECT_GE(shownPage->GetVirtualSize().x, shownPage->GetSizer()->GetMinSize().x) << i;
  }

  // A change on the Layout tab shows when the summary is shown again.
  ClickTool(layoutTab);
  Pick(Duplex(), 1);
  const String chosen = Now(L"*ZQDuplex");
  ASSERT_NE(U(chosen), "None");
  ClickTool(summaryTab);
  panel = page->GetSummary();
  ASSERT_TRUE(panel->IsGroupExpanded(group)) << "the expanded state is kept";
  ASSERT_EQ(frame->ValueToDisplay(L"*ZQDuplex", chosen, shown, 0), 0);
  EXPECT_EQ(U(panel->GetList()->GetItemText(row, 0)), U(shown));
  EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "mainwindow", "vp-KDSummary", "after-change"));
}

// Several jobs: the job names head the value columns, and every row the
// list shows sits beside its label in the grouped header, with the group
// rows (white) and item rows (grey) drawn where the list puts them.
TEST_F(MainWindowGui, SummaryOfSeveralJobsKeepsValuesBesideTheirLabels) {
  ASSERT_EQ(Open(sessiontest::kModeVP, 2), ID_DIALOG_OK);
  ShowIt();
  const int summaryTab = frame->FindTabIndex(L"KDSummary");
  ASSERT_GT(summaryTab, 0);
  ClickTool(summaryTab);
  ASSERT_EQ(frame->GetCurrentTab(), summaryTab);
  auto* page = dynamic_cast<QVSummaryPage*>(frame->GetPage(summaryTab));
  ASSERT_NE(page, nullptr);
  QVSummaryUI* panel = page->GetSummary();
  ASSERT_NE(panel, nullptr);
  QVSummaryListCtrl* list = panel->GetList();
  CNVerticalHeaderCtrl* header = panel->GetHeader();
  ASSERT_EQ(panel->GetColumnCount(), 2);
  EXPECT_FALSE(list->HasFlag(wxLC_NO_HEADER));
  EXPECT_EQ(U(list->GetColumnTitle(0)), "job0");
  EXPECT_EQ(U(list->GetColumnTitle(1)), "job1");
  ASSERT_GE(panel->GetGroupCount(), 2);

  // The first two groups opened from the keyboard.
  ASSERT_TRUE(qvtest::FocusWithKeyboard(list));
  for (int group : {1, 0}) {
    if (panel->IsGroupExpanded(group)) continue;
    list->SetItemState(panel->GroupRow(group), wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                       wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    qvtest::PressKey(WXK_RIGHT);
    Pump();
    ASSERT_TRUE(panel->IsGroupExpanded(group));
  }
  const long selected = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
  list->Refresh();
  header->Refresh();
  Pump();

  wxWindow* rows = list->GetRowsWindow();
  ASSERT_NE(rows, nullptr);
  const wxImage picture = CaptureOnScreen(rows, 0);
  ASSERT_TRUE(picture.IsOk());
  const int headerTop = header->GetScreenPosition().y + header->firstRowY - header->GetScrollPixels();
  const long top = list->GetTopItem();
  const long end = std::min<long>(list->GetItemCount(), top + list->GetCountPerPage());
  ASSERT_GT(end - top, 3);
  for (long row = top; row < end; ++row) {
    SCOPED_TRACE("row " + std::to_string(row));
    wxRect rect;
    ASSERT_TRUE(list->GetItemRect(row, rect));
    const int listY = list->ClientToScreen(rect.GetTopLeft()).y;
    EXPECT_NEAR(listY, headerTop + row * header->rowHeight, 1) << "the label and its values on one line";
    EXPECT_EQ(rect.height, header->rowHeight);
    // The cells hold the values of the label beside them.
    int group = -1, item = -1;
    panel->GetRowPosition(row, group, item);
    ASSERT_GE(group, 0);
    for (int c = 0; c < 2; ++c) {
      wxString text;
      bool flag = false;
      if (item >= 0) header->GetItemCell(group, c, item, text, flag);
      EXPECT_EQ(U(list->GetItemText(row, c)), U(text)) << "column " << c;
    }
    // A blank spot of the row, right of the first column's text (a text
    // that reaches it leaves the row unprobed).
    if (row == selected) continue;
    const int x = list->GetColumnWidth(0) - 12;
    if (list->GetTextExtent(list->GetItemText(row, 0)).x + 16 >= x) continue;
    const int y = rows->ScreenToClient(wxPoint(0, listY + rect.height / 2)).y;
    ASSERT_TRUE(x > 0 && y >= 0 && x < picture.GetWidth() && y < picture.GetHeight());
    const int shade = picture.GetRed(x, y);
    EXPECT_EQ(shade, item < 0 ? 255 : 240) << (item < 0 ? "a group row is white" : "an item row is grey");
  }
  EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "mainwindow", "vp-KDSummary", "two-jobs"));
}

// The Driver host's presets choice: "Factory Default" brings the job's
// factory values back, empties the preset identity and is reported once;
// "Default" is reported as itself.
// The window opens with the focus on the selected tab's tool, so the first
// Alt+letter picks its tab; from the header's presets choice too.
// The focus starts on the page's first setting control, so Enter is OK's
// from the first press (the tab's tool would take it); Alt+letter still picks
// a tab, and Alt+C, the letter of no tab, leaves the window open.
TEST_F(MainWindowGui, DriverOpensFocusedOnItsPagesFirstControlAndAltLetterPicksTheTab) {
  ASSERT_EQ(Open(sessiontest::kModeDriver), ID_DIALOG_OK);
  QVPresetsControl* presets = GetPresetsControl(*frame);
  ASSERT_NE(presets, nullptr);
  ShowIt();
  QVUIBase* focused = OwnerControl(wxWindow::FindFocus());
  ASSERT_NE(focused, nullptr) << "the focus is on no setting's control";
  EXPECT_EQ(U(focused->GetKey()), "*num copies");
  EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "mainwindow", "driver", "opened-focused"));
  qvtest::PressKey('c', wxMOD_ALT);
  Pump();
  EXPECT_TRUE(dialog->IsShown()) << "Alt+C is no tab's letter and not Cancel's";
  EXPECT_EQ(frame->GetCurrentTab(), 0);
  const int layout = TabOfKey(L"*ZQDuplex");
  ASSERT_GT(layout, 0);
  const wchar_t letter = static_cast<wchar_t>(M().GetGroupLetter(frame->GetPage(layout)->GetGroupName()));
  ASSERT_NE(letter, 0);
  qvtest::PressKey(wxTolower(letter), wxMOD_ALT);
  Pump();
  EXPECT_EQ(frame->GetCurrentTab(), layout);
  ClickTool(0);
  ASSERT_TRUE(qvtest::FocusWithKeyboard(presets->GetChoice()));
  qvtest::PressKey(wxTolower(letter), wxMOD_ALT);
  Pump();
  EXPECT_EQ(frame->GetCurrentTab(), layout);
  qvtest::PressKey(WXK_ESCAPE);
  Pump();
}

TEST_F(MainWindowGui, DriverPresetsFactoryDefaultRestoresTheJobAndEmptiesItsPreset) {
  std::vector<std::pair<std::string, std::string>> usage;
  qvmain::UsageHook previousHook = qvmain::SetUsageHook(
      [&](const String& name, const qvmain::UsageProperties& p, const std::vector<String>& tags) {
        auto it = p.find(L"type ");
        // The event carries no tag but the source's.
        if (U(name) == "Apply Preset")
          usage.emplace_back(U(name), (it == p.end() ? "" : U(it->second)) + (tags == std::vector<String>{
                                                                                  L"source:Quillset"}
                                                                                  ? ""
                                                                                  : " (other tags)"));
      });
  ASSERT_EQ(Open(sessiontest::kModeDriver), ID_DIALOG_OK);
  QVPresetsControl* presets = GetPresetsControl(*frame);
  ASSERT_NE(presets, nullptr);
  wxChoice* choice = presets->GetChoice();
  EXPECT_EQ(presets->GetEntries(), (std::vector<String>{L"Factory Default", L"Default"}));
  ShowIt();
  EXPECT_TRUE(qvtest::CheckLayout(dialog));

  std::vector<int> jobs;
  M().GetSelectedJobs(jobs);
  ASSERT_FALSE(jobs.empty());
  KeyValuePairList identity = sessiontest::Pairs({{"PresetType", "SERVER"}, {"PresetName", "Glossy"},
                                                  {"PresetTimestampModified", "12"}});
  for (int job : jobs) M().StoreSettingsSnapshot(job, identity);
  ClickTool(TabOfKey(L"*ZQDuplex"));
  Pick(Duplex(), 1);
  ASSERT_NE(U(Now(L"*ZQDuplex")), "None");

  auto choose = [&](int index) {
    qvtest::ChooseEntry(choice, index);
    Pump();
  };
  EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "mainwindow", "driver-presets", "before"));
  ASSERT_TRUE(qvtest::FocusWithKeyboard(choice));
  choose(0);
  EXPECT_FALSE(presets->applying);
  EXPECT_EQ(presets->current, 0);
  EXPECT_EQ(U(Now(L"*ZQDuplex")), "None") << "the job's factory value";
  EXPECT_EQ(Duplex()->GetSelectedIndex(), 0) << "and the page shows it";
  for (int job : jobs) {
    KeyValuePairList stored;
    ASSERT_TRUE(M().GetSettingsSnapshot(job, stored));
    for (const wchar_t* key : {L"PresetType", L"PresetName", L"PresetTimestampModified"})
      EXPECT_EQ(U(FindPairValue(stored, key)), "") << U(key);
  }
  EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "mainwindow", "driver-presets", "factory-default"));
  choose(1);
  EXPECT_EQ(presets->current, 1);
  qvmain::SetUsageHook(previousHook);
  EXPECT_EQ(usage, (std::vector<std::pair<std::string, std::string>>{{"Apply Preset", "Factory Default"},
                                                                     {"Apply Preset", "Default"}}));
}

namespace {
std::vector<std::string>& ProfileListsAsked() {
  static std::vector<std::string> asked;
  return asked;
}
int32_t NoProfileList(void*, const QVChar16* set, QVChar16***, int32_t*, QVChar16**) {
  ProfileListsAsked().push_back(qvtest::FakeUtf8(set));
  return 4096;
}
}  // namespace

// After a built-in entry is applied the output profiles offered beside the
// RGB source are asked for again, unless the RGB source is filtered out.
TEST_F(MainWindowGui, AppliedPresetsRefreshTheRGBSourcesProfilesUnlessFiltered) {
  m_extraLines =
      "*%ZqnFlags *ZQRGBOverride Opsdesk\n"
      "*OpenUI *ZQRGBOverride/RGB Source: PickOne\n"
      "*DefaultZQRGBOverride: sRGB\n"
      "*ZQRGBOverride sRGB/sRGB: \"\"\n"
      "*CloseUI: *ZQRGBOverride\n";
  ProfileListsAsked().clear();
  ASSERT_EQ(Open(sessiontest::kModeDriver), ID_DIALOG_OK);
  m_table->Set<zqsdm::kSlotGetProfileList>(&NoProfileList);
  ASSERT_NE(M().FindControl(L"*ZQRGBOverride"), nullptr);
  ASSERT_TRUE(OnPresetChosen(*frame, 0));
  EXPECT_EQ(ProfileListsAsked(), std::vector<std::string>{"CMYK"});
  m_session->KeyFilterList().push_back(L"*ZQRGBOverride");
  ASSERT_TRUE(OnPresetChosen(*frame, 1));
  EXPECT_EQ(ProfileListsAsked().size(), 1u);
}

using qvtest::DialogStep;
using NameDialogStep = DialogStep<DlgPresetName>;

// The Driver host's presets control: the list is filled without the
// server's names until the first key; a local preset is saved by typing its
// name (a disallowed character refused, Enter saves), written to the presets
// file and selected; a setting change drops the selection; choosing the
// preset applies it again. Saving under another device's preset's name asks
// to replace it, and Cancel there keeps the dialog open.
TEST_F(MainWindowGui, DriverPresetsSaveTypedLocalPresetAndApplyIt) {
  const QVPresetsControlMaker previousMaker = SetPresetsControlMaker(nullptr);
  InstallPresetsControl();
  std::vector<std::pair<std::string, std::string>> usage;
  qvmain::UsageHook previousHook = qvmain::SetUsageHook(
      [&](const String& name, const qvmain::UsageProperties& p, const std::vector<String>&) {
        auto it = p.find(L"type");
        usage.emplace_back(U(name), it == p.end() ? "" : U(it->second));
      });
  // Each question answered on its box, with the answer set below.
  qvtest::StandingBoxAnswer boxes(wxOK);
  std::vector<wxString>& prompts = boxes.texts;
  int& promptAnswer = boxes.answer;
  ASSERT_EQ(Open(sessiontest::kModeDriver), ID_DIALOG_OK);
  auto* presets = dynamic_cast<QVPresetBase*>(GetPresetsControl(*frame));
  ASSERT_NE(presets, nullptr);
  auto* choice = dynamic_cast<QVPresetChoiceCtrl*>(presets->GetChoice());
  ASSERT_NE(choice, nullptr);
  std::vector<String> expected{L"Save Preset...", L"Manage Local Presets...", L"Factory Default"};
  if (M().IsOnline()) expected.push_back(L"Default");
  EXPECT_EQ(presets->GetEntries(), expected);
  EXPECT_GE(choice->GetDroppedWidth(), choice->GetBestListWidth());
  ShowIt();
  EXPECT_TRUE(choice->IsFillPending());
  // A local preset of another device.
  int kind = 2;
  ASSERT_EQ(M().SaveJobTemplate(L"Other", L"1", 7, KeyValuePairList(), true, kind), 0);
  ASSERT_TRUE(qvtest::FocusWithKeyboard(choice));
  wxUIActionSimulator sim;
  sim.KeyDown(WXK_SHIFT);
  sim.KeyUp(WXK_SHIFT);
  Pump();
  EXPECT_FALSE(choice->IsFillPending()) << "the first key fills the list";
  EXPECT_EQ(presets->GetEntries(), expected) << "another device's preset is not listed";
  EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "presets", "driver-presets", "list"));

  auto choose = [&](int index) {
    qvtest::ChooseEntry(choice, index);
    Pump();
  };
  ClickTool(TabOfKey(L"*ZQDuplex"));
  Pick(Duplex(), 1);
  const String saved = Now(L"*ZQDuplex");
  ASSERT_NE(U(saved), "None");

  NameDialogStep typed([&](DlgPresetName& d) {
    wxWindow* save = d.FindWindow(ID_DIALOG_OK);
    ASSERT_NE(save, nullptr);
    EXPECT_FALSE(save->IsEnabled()) << "Save waits for a name";
    ASSERT_TRUE(qvtest::FocusWithKeyboard(d.GetNameField()));
    wxUIActionSimulator keys;
    keys.Text("Office.1");
    Pump();
    EXPECT_EQ(U(d.GetNameField()->GetValue()), "Office1") << "the full stop is refused";
    EXPECT_TRUE(save->IsEnabled());
    EXPECT_TRUE(qvtest::SaveScreenshot(&d, "presets", "save-preset", "typed"));
    keys.Char(WXK_RETURN);
    for (int i = 0; i < 2000 && d.GetReturnCode() != ID_DIALOG_OK; ++i) {
      Pump();
      wxMilliSleep(1);
    }
    EXPECT_EQ(d.GetReturnCode(), ID_DIALOG_OK) << "Enter saves";
  });
  choose(0);
  EXPECT_TRUE(typed.ran);
  EXPECT_TRUE(prompts.empty()) << (prompts.empty() ? wxString() : prompts.front());
  const std::vector<String> entries = presets->GetEntries();
  ASSERT_FALSE(entries.empty());
  EXPECT_EQ(U(entries.back()), "   Office1");
  EXPECT_EQ(U(presets->GetSelectedPresetName()), "   Office1");
  EXPECT_EQ(presets->current, static_cast<int>(entries.size()) - 1);
  wxString file;
  ASSERT_TRUE(wxFileName::FileExists(presets->GetPresetsFile())) << U(presets->GetPresetsFile());
  {
    wxFFile in(presets->GetPresetsFile(), "rb");
    ASSERT_TRUE(in.IsOpened());
    ASSERT_TRUE(in.ReadAll(&file, wxConvUTF8));
  }
  EXPECT_NE(file.Find("Title = \"Office1\""), wxNOT_FOUND) << U(file);
  EXPECT_NE(file.Find(saved), wxNOT_FOUND);
  EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "presets", "driver-presets", "saved"));

  // Its description: a bold heading per group, the duplex line among them
  // in the window's words.
  std::vector<String> lines;
  std::vector<T_Fonts> fonts;
  qvpresets::ReadPresetSettings({kInstance, frame}, L"Office1", 2, lines, fonts, true);
  String label, shown;
  m_session->GetKeyDisplayName(L"*ZQDuplex", label);
  frame->ValueToDisplay(L"*ZQDuplex", saved, shown, -1);
  const String line = L"   " + label + (label.EndsWith(L":") ? L"" : L":") + L" " + shown;
  EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << U(line);
  ASSERT_FALSE(fonts.empty());
  EXPECT_EQ(fonts.front().line, 0);
  EXPECT_EQ(fonts.front().font.GetWeight(), wxFONTWEIGHT_BOLD);
  EXPECT_TRUE(lines.front().EndsWith(L"Settings:")) << U(lines.front());
  size_t headings = 0;
  for (size_t i = 0; i < fonts.size(); i += 2) {
    ASSERT_LT(static_cast<size_t>(fonts[i].line), lines.size());
    EXPECT_EQ(fonts[i + 1].line, fonts[i].line + 1) << "the plain font follows each heading";
    ++headings;
  }
  EXPECT_GT(headings, 1u);

  // A setting changed by the user leaves the preset.
  Pick(Duplex(), 0);
  ASSERT_EQ(U(Now(L"*ZQDuplex")), "None");
  EXPECT_EQ(choice->GetSelection(), wxNOT_FOUND);
  EXPECT_EQ(presets->current, -1);

  choose(static_cast<int>(entries.size()) - 1);
  EXPECT_EQ(Now(L"*ZQDuplex"), saved) << "the preset's value";
  EXPECT_EQ(Duplex()->GetSelectedIndex(), 1) << "and the page shows it";
  EXPECT_EQ(presets->current, static_cast<int>(entries.size()) - 1);

  // The other device's preset's name, in other letters: the replace question
  // (it would be replaced); Cancel keeps the dialog open, Escape leaves it.
  promptAnswer = wxCANCEL;
  bool stayedOpen = false;
  NameDialogStep again([&](DlgPresetName& d) {
    ASSERT_TRUE(qvtest::FocusWithKeyboard(d.GetNameField()));
    wxUIActionSimulator keys;
    keys.Text("other");
    Pump();
    keys.Char(WXK_RETURN);
    for (int i = 0; i < 2000 && prompts.empty(); ++i) {
      Pump();
      wxMilliSleep(1);
    }
    Pump();
    stayedOpen = d.IsModal() && d.GetReturnCode() != ID_DIALOG_OK;
    keys.Char(WXK_ESCAPE);
    Pump();
  });
  choose(0);
  EXPECT_TRUE(again.ran);
  EXPECT_TRUE(stayedOpen);
  ASSERT_EQ(prompts.size(), 1u);
  EXPECT_NE(prompts.front().Find("\"(other)\" already exists"), wxNOT_FOUND) << prompts.front();
  EXPECT_EQ(presets->GetEntries(), entries);
  EXPECT_TRUE(M().HasKindTwoTemplate(L"Other")) << "nothing replaced";

  // Manage: rename Office1 (applied) to Office2, export, delete it, import
  // the export back; Escape closes. The list follows the rename.
  const String exported = wxFileName::CreateTempFileName("presets-export");
  wxRemoveFile(exported);
  PresetFileAsker previousFiles = SetPresetFileAsker([&](wxWindow*, bool, const String&, String& path) {
    path = exported.BeforeLast(L'.') + L".txt";
    return true;
  });
  PresetNameAsker previousAsker = SetPresetNameAsker([](wxWindow*, PresetNameRequest& request) {
    EXPECT_TRUE(request.hideTypeRow) << "a rename has no type row";
    request.name = L"Office2";
    return true;
  });
  promptAnswer = wxYES;
  prompts.clear();
  std::vector<std::string> rows;
  DialogStep<QVDlgPresets> manage([&](QVDlgPresets& d) {
    auto listed = [&d] {
      std::vector<std::string> out;
      for (unsigned i = 0; i < d.GetList()->GetCount(); ++i) out.push_back(U(d.GetList()->GetString(i)));
      return out;
    };
    EXPECT_EQ(listed(), (std::vector<std::string>{"Office1"})) << "this device's presets only";
    EXPECT_EQ(d.GetList()->GetSelection(), 0);
    ASSERT_GT(d.GetDetails()->m_arrLines.size(), 3u);
    EXPECT_EQ(U(d.GetDetails()->m_arrLines[0]), "Preset Name: Office1");
    EXPECT_TRUE(qvtest::SaveScreenshot(&d, "presets", "manage-presets", "open"));
    auto press = [&d](int id) {
      qvtest::ClickOn(d.FindWindow(id));
      Pump();
    };
    press(d.GetRenameId());
    EXPECT_EQ(listed(), (std::vector<std::string>{"Office2"}));
    EXPECT_EQ(U(d.GetCurrentPresetName()), "Office2") << "the applied preset's new name";
    press(d.GetExportId());
    press(d.GetDeleteId());
    EXPECT_TRUE(listed().empty());
    EXPECT_FALSE(d.FindWindow(d.GetDeleteId())->IsEnabled());
    EXPECT_FALSE(d.FindWindow(d.GetExportId())->IsEnabled());
    SetPresetFileAsker([&](wxWindow*, bool save, const String&, String& path) {
      EXPECT_FALSE(save);
      path = exported.BeforeLast(L'.') + L".txt.xml";
      return true;
    });
    // The export holds every device's presets: the other device's one is a
    // duplicate; No with the box keeps it and every later one.
    std::vector<std::string> asked;
    DuplicateAsker previousDuplicates = SetDuplicateAsker([&](wxWindow*, const String& name, bool& all) {
      asked.push_back(U(name));
      all = true;
      return 5104;
    });
    press(d.GetImportId());
    rows = listed();
    EXPECT_EQ(asked, (std::vector<std::string>{"Other"}));
    // The same file again: both are duplicates, one question.
    press(d.GetImportId());
    SetDuplicateAsker(previousDuplicates);
    EXPECT_EQ(asked, (std::vector<std::string>{"Other", "Other"}));
    EXPECT_EQ(listed(), rows);
    EXPECT_TRUE(qvtest::SaveScreenshot(&d, "presets", "manage-presets", "imported"));
    wxUIActionSimulator keys;
    ASSERT_TRUE(qvtest::FocusWithKeyboard(d.GetList()));
    keys.Char(WXK_ESCAPE);
    Pump();
  });
  choose(1);
  EXPECT_TRUE(manage.ran);
  EXPECT_EQ(rows, (std::vector<std::string>{"Office2"})) << "the exported preset came back";
  EXPECT_TRUE(wxFileName::FileExists(exported.BeforeLast(L'.') + L".txt.xml")) << "\".xml\" after another extension";
  ASSERT_EQ(prompts.size(), 1u) << "the delete question only";
  EXPECT_NE(prompts.front().Find("delete the preset"), wxNOT_FOUND);
  EXPECT_EQ(U(presets->GetEntries().back()), "   Office2");
  EXPECT_EQ(U(presets->GetSelectedPresetName()), "   Office2") << "the renamed preset stays chosen";
  wxRemoveFile(exported.BeforeLast(L'.') + L".txt.xml");
  {
    wxString stored;
    wxFFile in(presets->GetPresetsFile(), "rb");
    ASSERT_TRUE(in.IsOpened());
    ASSERT_TRUE(in.ReadAll(&stored, wxConvUTF8));
    EXPECT_NE(stored.Find("Title = \"Office2\""), wxNOT_FOUND);
    EXPECT_EQ(stored.Find("Title = \"Office1\""), wxNOT_FOUND);
  }
  SetPresetFileAsker(previousFiles);
  SetPresetNameAsker(previousAsker);

  qvmain::SetUsageHook(previousHook);
  SetPresetsControlMaker(previousMaker);
  const std::vector<std::pair<std::string, std::string>> wanted{{"Create Preset", "Local Preset"},
                                                                {"Apply Preset", "Local Preset"},
                                                                {"Manage Preset", ""},
                                                                {"Manage Preset", ""},
                                                                {"Manage Preset", ""},
                                                                {"Manage Preset", ""},
                                                                {"Manage Preset", ""}};
  std::vector<std::pair<std::string, std::string>> presetUsage;
  for (const auto& u : usage)
    if (u.first.find("Preset") != std::string::npos) presetUsage.push_back(u);
  EXPECT_EQ(presetUsage, wanted);
}

// Manage Local Presets, Export All to a path that cannot be written: the
// failure is shown and the dialog stays open.
TEST_F(MainWindowGui, DriverPresetsAFailedExportIsShown) {
  const QVPresetsControlMaker previousMaker = SetPresetsControlMaker(nullptr);
  InstallPresetsControl();
  ASSERT_EQ(Open(sessiontest::kModeDriver), ID_DIALOG_OK);
  auto* presets = dynamic_cast<QVPresetBase*>(GetPresetsControl(*frame));
  ASSERT_NE(presets, nullptr);
  int kind = 2;
  ASSERT_EQ(M().SaveJobTemplate(L"Office", L"1", 0, KeyValuePairList(), true, kind), 0);  // this device's
  ShowIt();
  // Below a plain file: no user, not even the superuser, can write there.
  const std::string blocker = m_dir->Utf8() + "/plain-file";
  ASSERT_TRUE(qvtest::WriteFile(wxString::FromUTF8(blocker.c_str()), "x"));
  PresetFileAsker previousFiles = SetPresetFileAsker([&](wxWindow*, bool save, const String&, String& path) {
    EXPECT_TRUE(save);
    path = wxString::FromUTF8((blocker + "/presets.xml").c_str());
    return true;
  });
  // The failure answered on its box.
  qvtest::StandingBoxAnswer boxes(wxOK);
  std::vector<wxString>& prompts = boxes.texts;
  bool stayedOpen = false;
  DialogStep<QVDlgPresets> manage([&](QVDlgPresets& d) {
    ASSERT_EQ(d.GetList()->GetCount(), 1u);
    wxWindow* button = d.FindWindow(d.GetExportId());
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->IsEnabled());
    qvtest::ClickOn(button);
    Pump();
    stayedOpen = d.IsModal();
    EXPECT_TRUE(qvtest::SaveScreenshot(&d, "presets", "manage-presets", "export-failed"));
  });
  // Manage Local Presets... chosen in the list as a person chooses it, once
  // a first key has filled it.
  auto* choice = dynamic_cast<QVPresetChoiceCtrl*>(presets->GetChoice());
  ASSERT_NE(choice, nullptr);
  ASSERT_TRUE(qvtest::FocusWithKeyboard(choice));
  {
    wxUIActionSimulator sim;
    sim.KeyDown(WXK_SHIFT);
    sim.KeyUp(WXK_SHIFT);
  }
  Pump();
  ASSERT_FALSE(choice->IsFillPending());
  ASSERT_EQ(U(presets->GetEntries().at(1)), "Manage Local Presets...");
  qvtest::ChooseEntry(choice, 1);
  Pump();
  EXPECT_TRUE(manage.ran);
  EXPECT_TRUE(stayedOpen);
  ASSERT_EQ(prompts.size(), 1u);
  EXPECT_EQ(prompts.front(), "The presets could not be exported.");
  EXPECT_FALSE(wxFileName::FileExists(wxString::FromUTF8((blocker + "/presets.xml").c_str())));
  SetPresetFileAsker(previousFiles);
  SetPresetsControlMaker(previousMaker);
}

// A release PIN that only the description's "Password" flag makes a secret,
// in the job as the server hands it in. Save Preset... typed and Enter, then
// Manage Local Presets...: neither the presets file, nor its export, nor the
// details text holds the PIN; a link planted in the presets file's place is
// refused, and the file it names is kept.
TEST_F(MainWindowGui, DriverPresetsKeepNoFlaggedPinInTheFileTheExportOrTheDetails) {
  const QVPresetsControlMaker previousMaker = SetPresetsControlMaker(nullptr);
  InstallPresetsControl();
  // Each failure answered on its box.
  qvtest::StandingBoxAnswer boxes(wxOK);
  std::vector<wxString>& prompts = boxes.texts;
  m_extraLines =
      "*%ZqnFlags *ZQJobPIN Opsdesk|Password|Numeric\n*%ZqnGroup x KDJobInfo/Job Info:\n"
      "*%ZqnJobNote *ZQJobPIN/Release PIN: 8: PIN\n";
  m_beforeWindow = [this] {
    AddServerJob(sessiontest::Pairs({{"ZQJobPIN", "4711"}, {"ZQDuplex", "None"}, {"num copies", "1"}}), L"job0");
    m_session->LoadJobSettings();
  };
  ASSERT_EQ(Open(sessiontest::kModeDriver, 0), ID_DIALOG_OK);
  ASSERT_EQ(U(Now(L"*ZQJobPIN")), "4711");
  auto* presets = dynamic_cast<QVPresetBase*>(GetPresetsControl(*frame));
  ASSERT_NE(presets, nullptr);
  auto* choice = dynamic_cast<QVPresetChoiceCtrl*>(presets->GetChoice());
  ASSERT_NE(choice, nullptr);
  ShowIt();
  ASSERT_TRUE(qvtest::FocusWithKeyboard(choice));
  wxUIActionSimulator sim;
  sim.KeyDown(WXK_SHIFT);
  sim.KeyUp(WXK_SHIFT);
  Pump();
  auto choose = [&](int index) {
    qvtest::ChooseEntry(choice, index);
    Pump();
  };
  auto typeName = [&](const char* name) {
    return NameDialogStep([name](DlgPresetName& d) {
      ASSERT_TRUE(qvtest::FocusWithKeyboard(d.GetNameField()));
      wxUIActionSimulator keys;
      keys.Text(name);
      Pump();
      keys.Char(WXK_RETURN);
      for (int i = 0; i < 2000 && d.GetReturnCode() != ID_DIALOG_OK; ++i) {
        Pump();
        wxMilliSleep(1);
      }
      EXPECT_EQ(d.GetReturnCode(), ID_DIALOG_OK) << "Enter saves";
    });
  };
  const String file = presets->GetPresetsFile();
  ASSERT_FALSE(file.empty());
  const std::string path(file.fn_str());
  const std::string outside = m_dir->Utf8() + "/outside.xml";
  ASSERT_TRUE(qvtest::WriteFile(wxString::FromUTF8(outside.c_str()), "stored"));
  ::unlink(path.c_str());
  ASSERT_EQ(::symlink(outside.c_str(), path.c_str()), 0);
  {
    NameDialogStep typed = typeName("Linked");
    choose(0);
    EXPECT_TRUE(typed.ran);
  }
  EXPECT_EQ(qvtest::ReadFile(wxString::FromUTF8(outside.c_str())), "stored");
  ASSERT_EQ(prompts.size(), 1u);
  EXPECT_EQ(prompts.front(), "The presets could not be saved.");
  struct stat st {};
  ASSERT_EQ(::lstat(path.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  ASSERT_EQ(::unlink(path.c_str()), 0);

  {
    NameDialogStep typed = typeName("Pin1");
    choose(0);
    EXPECT_TRUE(typed.ran);
  }
  EXPECT_EQ(prompts.size(), 1u) << prompts.back();
  const std::string stored = qvtest::ReadFile(file);
  EXPECT_NE(stored.find("Title = \"Pin1\""), std::string::npos) << stored;
  EXPECT_EQ(stored.find("4711"), std::string::npos) << stored;
  EXPECT_EQ(stored.find("ZQJobPIN"), std::string::npos) << stored;
  ASSERT_EQ(::lstat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  ASSERT_EQ(::stat(std::string(wxFileName(file).GetPath().fn_str()).c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0700u);
  EXPECT_EQ(U(Now(L"*ZQJobPIN")), "4711") << "the job keeps its PIN";

  // Manage: the details of the chosen preset, then Export All.
  const std::string exported = m_dir->Utf8() + "/export.xml";
  PresetFileAsker previousFiles = SetPresetFileAsker([&](wxWindow*, bool, const String&, String& to) {
    to = wxString::FromUTF8(exported.c_str());
    return true;
  });
  String pinLabel;
  m_session->GetKeyDisplayName(L"*ZQJobPIN", pinLabel);
  DialogStep<QVDlgPresets> manage([&](QVDlgPresets& d) {
    ASSERT_GT(d.GetList()->GetCount(), 0u);
    ASSERT_GT(d.GetDetails()->m_arrLines.size(), 3u);
    EXPECT_EQ(U(d.GetDetails()->m_arrLines[0]), "Preset Name: Pin1");
    for (const wxString& line : d.GetDetails()->m_arrLines) {
      EXPECT_EQ(line.Find("4711"), wxNOT_FOUND) << U(line);
      EXPECT_EQ(line.Find(pinLabel), wxNOT_FOUND) << U(line);
    }
    EXPECT_TRUE(qvtest::SaveScreenshot(&d, "presets", "manage-presets", "no-pin"));
    qvtest::ClickOn(d.FindWindow(d.GetExportId()));
    Pump();
    wxUIActionSimulator keys;
    ASSERT_TRUE(qvtest::FocusWithKeyboard(d.GetList()));
    keys.Char(WXK_ESCAPE);
    Pump();
  });
  choose(1);
  EXPECT_TRUE(manage.ran);
  const std::string exportText = qvtest::ReadFile(wxString::FromUTF8(exported.c_str()));
  EXPECT_NE(exportText.find("Title = \"Pin1\""), std::string::npos) << exportText;
  EXPECT_EQ(exportText.find("4711"), std::string::npos) << exportText;
  ASSERT_EQ(::stat(exported.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);

  // A full disk (no file may grow past a little more than the stored one):
  // the next save fails, the person is told, and the file stays byte for byte.
  const std::string before = qvtest::ReadFile(file);
  {
    zqtest::FileSizeLimit full(before.size() + 64);
    ASSERT_TRUE(full.IsSet());
    NameDialogStep typed = typeName("Pin2");
    choose(0);
    EXPECT_TRUE(typed.ran);
  }
  ASSERT_EQ(prompts.size(), 2u);
  EXPECT_EQ(prompts.back(), "The presets could not be saved.");
  EXPECT_EQ(qvtest::ReadFile(file), before);
  SetPresetFileAsker(previousFiles);
  SetPresetsControlMaker(previousMaker);
}

// The server's presets over the fake server's preset store: "Brochure",
// time-stamped T2; the table answers the presets feature.
namespace {
void ServePresets(qvtest::FakeTable& table) {
  table.server.features["JOB_PRESET"] = "yes";
  sessiontest::InstallPresetEntries(table);
  table.Set<zqsdm::kSlotSaveResource>(&sessiontest::presetfake::Save);
  sessiontest::FakePresetServer& store = sessiontest::Presets();
  store.names = {"Brochure"};
  store.presets["Brochure"].settings = sessiontest::Pairs({{"ZQDuplex", "DuplexTumble"}});
  store.presets["Brochure"].attributes = sessiontest::Pairs({{"resman timestamp modified", "T2"}});
}
}  // namespace

// The Driver host, offline, whose job carries the server preset "Brochure"
// as it was at T1: the first key fills the list with the server's section
// and the "*" entry of the changed preset. Choosing the listed preset takes
// its values and its new time stamp; the refill drops the "*" entry and
// keeps "Save Preset..." first. A setting change then leaves the preset.
TEST_F(MainWindowGui, DriverServerPresetChangedOnTheServerIsMarkedAndApplied) {
  const QVPresetsControlMaker previousMaker = SetPresetsControlMaker(nullptr);
  InstallPresetsControl();
  beforeInit = &ServePresets;
  ASSERT_EQ(Open(sessiontest::kModeDriver), ID_DIALOG_OK);
  sessiontest::FakePresetServer& store = sessiontest::Presets();
  M().m_bBidi = false;  // offline: online the Driver host would apply it again at once
  M().StoreSettingsSnapshot(0, sessiontest::Pairs({{"PresetName", "Brochure"}, {"PresetTimestampModified", "T1"},
                                                   {"PresetType", "SERVER"}}));
  auto* presets = dynamic_cast<QVPresetBase*>(GetPresetsControl(*frame));
  ASSERT_NE(presets, nullptr);
  auto* choice = dynamic_cast<QVPresetChoiceCtrl*>(presets->GetChoice());
  ASSERT_NE(choice, nullptr);
  ShowIt();
  store.calls.clear();
  ASSERT_TRUE(qvtest::FocusWithKeyboard(choice));
  wxUIActionSimulator sim;
  sim.KeyDown(WXK_SHIFT);
  sim.KeyUp(WXK_SHIFT);
  Pump();
  std::vector<String> entries = presets->GetEntries();
  ASSERT_FALSE(entries.empty());
  EXPECT_EQ(U(entries.front()), "*Brochure") << "the changed preset's entry";
  EXPECT_EQ(choice->GetSelection(), 0);
  const auto listed = std::find(entries.begin(), entries.end(), String(L"   Brochure"));
  ASSERT_NE(listed, entries.end()) << "the server's preset in its section";
  EXPECT_NE(std::find(store.calls.begin(), store.calls.end(), "list 0"), store.calls.end());
  EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "presets", "driver-server-presets", "changed"));

  qvtest::ChooseEntry(choice, static_cast<int>(listed - entries.begin()));
  Pump();
  EXPECT_EQ(U(Now(L"*ZQDuplex")), "DuplexTumble");
  entries = presets->GetEntries();
  EXPECT_EQ(std::find(entries.begin(), entries.end(), String(L"*Brochure")), entries.end());
  EXPECT_EQ(U(entries.front()), "Save Preset...");
  EXPECT_EQ(U(presets->GetSelectedPresetName()), "   Brochure");
  KeyValuePairList identity;
  M().GetSettingsSnapshot(0, identity);
  EXPECT_EQ(U(FindPairValue(identity, L"PresetTimestampModified")), "T2");
  EXPECT_TRUE(std::any_of(store.calls.begin(), store.calls.end(), [](const std::string& c) {
    return c.rfind("settings", 0) == 0 && c.find(" Brochure") != std::string::npos;
  })) << sessiontest::PresetCalls();
  EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "presets", "driver-server-presets", "applied"));

  // A setting changed by the user leaves the server preset and empties the
  // job's preset identity.
  ClickTool(TabOfKey(L"*ZQDuplex"));
  ASSERT_NE(Duplex(), nullptr);
  Pick(Duplex(), 0);
  EXPECT_EQ(choice->GetSelection(), wxNOT_FOUND);
  identity.clear();
  M().GetSettingsSnapshot(0, identity);
  EXPECT_TRUE(FindPairValue(identity, L"PresetName").empty());
  SetPresetsControlMaker(previousMaker);
}

// An OPD host's preset choice over an administrator's job: a preset saved
// with the name dialog's Server Presets (clicked, the name typed) goes out
// with the job's stored settings and is listed and chosen; one the server
// refuses is reported and not listed.
TEST_F(MainWindowGui, OpdServerPresetSavedThroughTheTypeRowAndARefusal) {
  InstallPresetsControl();
  const QVPresetsControlMaker maker = SetPresetsControlMaker(nullptr);
  beforeInit = &ServePresets;
  ASSERT_EQ(Open(sessiontest::kModeOPD), ID_DIALOG_OK);
  sessiontest::FakePresetServer& store = sessiontest::Presets();
  m_server->Jobs()[0]->m_bAdminJob = true;  // offers the server type
  ShowIt();
  ASSERT_NE(maker, nullptr);
  std::unique_ptr<QVPresetsControl> control = maker(*frame, frame);
  auto* presets = dynamic_cast<QVPresetBase*>(control.get());
  ASSERT_NE(presets, nullptr);
  // The preset is made from the job's stored settings.
  const std::string stored = U(FindPairValue(m_server->Jobs()[0]->m_szSettings, L"*ZQDuplex"));
  ASSERT_FALSE(stored.empty());

  auto saveOnServer = [&](const char* name) {
    bool serverChosen = false;
    NameDialogStep step([&](DlgPresetName& d) {
      wxRadioButton* server = nullptr;
      for (wxWindow* child : d.GetChildren())
        if (auto* radio = dynamic_cast<wxRadioButton*>(child))
          if (radio->GetLabelText().Contains("Server")) server = radio;
      ASSERT_NE(server, nullptr);
      ASSERT_TRUE(server->IsEnabled());
      qvtest::ClickOn(server);
      serverChosen = d.IsServerPresetSelected();
      qvtest::ClickOn(d.GetNameField());
      ASSERT_TRUE(d.GetNameField()->HasFocus());
      wxUIActionSimulator keys;
      keys.Text(name);
      Pump();
      EXPECT_TRUE(qvtest::SaveScreenshot(&d, "presets", "save-preset", "server"));
      keys.Char(WXK_RETURN);
      for (int i = 0; i < 2000 && d.GetReturnCode() != ID_DIALOG_OK; ++i) {
        Pump();
        wxMilliSleep(1);
      }
    });
    presets->OnPresetCommand(0);
    EXPECT_TRUE(step.ran);
    EXPECT_TRUE(serverChosen);
  };
  // The refusal answered on its box.
  qvtest::StandingBoxAnswer boxes(wxOK);
  std::vector<wxString>& prompts = boxes.texts;
  store.calls.clear();
  saveOnServer("Leaflet");
  EXPECT_TRUE(prompts.empty()) << (prompts.empty() ? wxString() : prompts.front());
  EXPECT_NE(std::find(store.calls.begin(), store.calls.end(), "save Leaflet 0"), store.calls.end())
      << sessiontest::PresetCalls();
  ASSERT_EQ(store.presets.count("Leaflet"), 1u);
  EXPECT_EQ(U(FindPairValue(store.presets["Leaflet"].settings, L"ZQDuplex")), stored)
      << "the job's settings, without the leading star";
  EXPECT_TRUE(FindPairValue(store.presets["Leaflet"].settings, L"*ZQDuplex").empty());
  std::vector<String> entries = presets->GetEntries();
  EXPECT_NE(std::find(entries.begin(), entries.end(), String(L"   Leaflet")), entries.end());
  EXPECT_EQ(U(presets->GetSelectedPresetName()), "   Leaflet");

  // Refused: the server does not list it afterwards.
  store.saveStatus = 6100;
  saveOnServer("Poster");
  ASSERT_EQ(prompts.size(), 1u);
  EXPECT_EQ(prompts.front(), "The server did not save the preset.");
  EXPECT_EQ(presets->GetEntries(), entries);
  EXPECT_EQ(store.presets.count("Poster"), 0u);
  control.reset();
  SetPresetsControlMaker(maker);
}

// The save dialog with the server type: a name the server lists already is
// refused with OK only and the dialog stays open; a reserved word is an
// invalid name; a new name saves as a server preset.
TEST(PresetNameDialog, AServerNameInUseKeepsTheDialogOpen) {
  // Each refusal answered on its box; what the box offers is recorded.
  qvtest::StandingBoxAnswer boxes(wxOK);
  DlgPresetName dialog(nullptr, L"Save Preset", {L"Mine"}, {L"Glossy"}, true, false, false, L"");
  bool stayedOpen = false, invalidStayedOpen = false;
  int ended = 0;
  DialogStep<DlgPresetName> step([&](DlgPresetName& d) {
    auto* server = dynamic_cast<wxRadioButton*>(d.FindWindowByLabel(L"Server Presets"));
    ASSERT_NE(server, nullptr);
    qvtest::ClickOnBox(server);
    EXPECT_TRUE(d.IsServerPresetSelected());
    auto save = [&](const char* name) {
      ASSERT_TRUE(qvtest::TypeInto(d.GetNameField(), name));
      qvtest::ClickOn(d.FindWindow(ID_DIALOG_OK));
    };
    save("glossy");
    stayedOpen = d.IsModal() && d.GetReturnCode() != ID_DIALOG_OK;
    save("Custom");
    invalidStayedOpen = d.IsModal() && d.GetReturnCode() != ID_DIALOG_OK;
    save("Fresh");
    ended = d.GetReturnCode();
  });
  const int result = dialog.ShowModal();
  EXPECT_TRUE(step.ran);
  EXPECT_TRUE(stayedOpen);
  EXPECT_TRUE(invalidStayedOpen) << "Custom is no server preset's name";
  EXPECT_EQ(ended, ID_DIALOG_OK);
  EXPECT_EQ(result, ID_DIALOG_OK);
  EXPECT_EQ(U(dialog.GetPresetName()), "Fresh");
  EXPECT_TRUE(dialog.IsServerPresetSelected());
  ASSERT_EQ(boxes.texts.size(), 2u);
  EXPECT_EQ(boxes.texts[0], "Preset name is already in use, choose another name");
  EXPECT_EQ(boxes.buttons[0], wxOK) << "OK only: nothing to accept";
  EXPECT_EQ(boxes.texts[1], "Invalid preset name \"(Custom)\"!");
}

// The About tab of the Driver host: the driver's version, the library's and
// the description's, no file row.
TEST_F(MainWindowGui, AboutTabShowsTheVersions) {
  ASSERT_EQ(Open(sessiontest::kModeDriver), ID_DIALOG_OK);
  const int about = frame->FindTabIndex(L"KDAbout");
  ASSERT_GE(about, 0);
  ShowIt();
  ClickTool(about);
  auto* page = dynamic_cast<QVContentPage*>(frame->GetPage(about));
  ASSERT_NE(page, nullptr);
  ASSERT_NE(page->GetContent(), nullptr);
  EXPECT_TRUE(page->GetContent()->IsShown());
  std::vector<std::string> all;
  for (wxWindow* child : page->GetContent()->GetChildren())
    if (auto* t = dynamic_cast<wxStaticText*>(child)) all.push_back(U(t->GetLabelText()));
  auto has = [&all](const std::string& start) {
    return std::any_of(all.begin(), all.end(), [&](const std::string& t) { return t.rfind(start, 0) == 0; });
  };
  EXPECT_TRUE(has("Driver Quillset Version: 3.5.2.015"));
  EXPECT_TRUE(has("PPD Version: "));
  EXPECT_TRUE(has("Driver Version: "));
  EXPECT_FALSE(has("Files: "));
  EXPECT_TRUE(CheckPageLayout(page->GetContent()));
  EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "mainwindow", "driver-KDAbout", "normal"));
}

// The Printer tab over a server whose status waits for an Update: "n/a"
// first, then the trays and supplies; a later Update refreshes the values.
// A driver with the simplified edition's factory presets beside the library
// has a Preference tab: the office view's preferences page without its
// header, whose choice goes to the UI-scope store with the tab's session.
TEST_F(MainWindowGui, ThePreferenceTabHoldsThePreferencesPage) {
  qvtest::TempDir dir;
  ASSERT_TRUE(wxMkdir(dir.File("lib")));
  ASSERT_TRUE(qvtest::WriteFile(dir.File("DEMObriskfactorypresets.xml"), "<BriskPresets/>"));
  std::vector<std::pair<int, QVUISession*>> stored;
  // What the case installs is put back however it ends.
  struct Installed {
    String module = GetModuleFolder();
    QVPageMaker maker;
    officeui::UIScopeSetter setter;
    ~Installed() {
      SetPageMaker(qvmain::PageClass::Preference, maker);
      officeui::SetUIScopeSetter(setter);
      SetModuleFolder(module);
    }
  } installed;
  SetModuleFolder(String(dir.File("lib")));
  installed.maker = SetPageMaker(qvmain::PageClass::Preference, MakeContentPageMaker(&officeui::NewPreferenceContent));
  installed.setter =
      officeui::SetUIScopeSetter([&](int scope, QVUISession* session) { stored.emplace_back(scope, session); });

  ASSERT_EQ(Open(sessiontest::kModeDriver, 1, true), ID_DIALOG_OK);
  const int tab = frame->FindTabIndex(L"KDPreference");
  ASSERT_GE(tab, 0);
  ShowIt();
  ClickTool(tab);
  QVGroupPanel* page = frame->GetPage(tab);
  ASSERT_NE(page, nullptr);
  OfficeDriverPreferencePanel* preferences = nullptr;
  std::function<void(wxWindow*)> find = [&](wxWindow* w) {
    for (wxWindow* child : w->GetChildren()) {
      if (auto* p = dynamic_cast<OfficeDriverPreferencePanel*>(child)) preferences = p;
      if (!preferences) find(child);
    }
  };
  find(page);
  ASSERT_NE(preferences, nullptr);
  EXPECT_TRUE(preferences->IsShownOnScreen());
  EXPECT_FALSE(preferences->GetHeader()->IsShown());
  EXPECT_TRUE(CheckPageLayout(page));
  EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "mainwindow", "driver-KDPreference", "page"));

  const bool predefined = preferences->GetPredefined()->GetValue();
  qvtest::ClickOn(predefined ? preferences->GetProduction() : preferences->GetPredefined());
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].first, predefined ? 0 : 1);
  EXPECT_EQ(stored[0].second, m_session.get());
}

TEST_F(MainWindowGui, PrinterTabShowsTraysAndSuppliesAfterUpdate) {
  std::vector<std::u16string> texts;
  texts.reserve(16);
  auto text = [&texts](const char* t) {
    texts.push_back(qvtext::ToUtf16(t));
    return &texts.back()[0];
  };
  auto tray = [&](const char* slot, const char* size, const char* type, const char* weight, int level) {
    SDMTrayRecord r{};
    r.texts[1] = text(slot);
    r.texts[3] = text(size);
    r.texts[5] = text(type);
    r.texts[7] = text(weight);
    r.level = level;
    r.maximum = 100;
    return r;
  };
  auto supply = [&](const char* colorant, const char* name, int level, int present) {
    SDMSupplyRecord r{};
    if (colorant) r.colorant = text(colorant);
    if (name) r.name = text(name);
    r.level = level;
    r.present = present;
    r.values[0] = 10, r.values[1] = 20, r.values[2] = 30;
    return r;
  };
  ASSERT_EQ(Open(sessiontest::kModeDriver, 1, true), ID_DIALOG_OK);
  // The page reads the server when it is first shown.
  m_table->server.trays = {tray("Tray 1", "A4", "", "0", 5), tray("Tray 2", "", "Plain", "80", -3)};
  m_table->server.supplies = {supply("6", nullptr, 40, 1), supply("7", nullptr, 0, 0),
                              supply(nullptr, "Clear", 8, 1)};
  m_server->ServerData().m_iDataFlags = 0x40;
  const int printer = frame->FindTabIndex(L"KDPrinterStatus");
  ASSERT_GE(printer, 0);
  ShowIt();
  ClickTool(printer);
  auto* page = dynamic_cast<QVPrinterPage*>(frame->GetPage(printer));
  ASSERT_NE(page, nullptr);
  QVPrinterControls* controls = page->GetControls();
  ASSERT_NE(controls, nullptr);
  EXPECT_TRUE(controls->Trays().empty()) << "deferred: n/a until Update";
  EXPECT_TRUE(controls->SupplyTexts().empty());
  for (wxWindow* child : controls->GetChildren())
    if (auto* box = dynamic_cast<wxStaticBox*>(child))
      EXPECT_GE(box->GetSize().x, box->GetTextExtent(box->GetLabelText()).x) << "the box holds its title";
  EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "mainwindow", "driver-KDPrinterStatus", "deferred"));

  wxWindow* update = nullptr;
  for (wxWindow* child : page->GetHeader()->GetChildren())
    if (auto* b = dynamic_cast<wxButton*>(child); b && b->GetLabelText() == "Update") update = b;
  ASSERT_NE(update, nullptr);
  qvtest::ClickOn(update);
  controls = page->GetControls();
  ASSERT_EQ(controls->Trays().size(), 2u);
  const QVPrinterControls::TrayRow& first = controls->Trays()[0];
  EXPECT_EQ(U(first.name->GetLabelText()), "Tray 1, ");
  EXPECT_EQ(U(first.size->GetLabelText()), "A4");
  EXPECT_EQ(U(first.type->GetLabelText()), "Type Unknown");
  EXPECT_EQ(U(first.weight->GetLabelText()), "");
  EXPECT_EQ(U(first.level->GetLabelText()), "5%");
  EXPECT_EQ(first.level->GetForegroundColour(), wxColour(255, 0, 0));
  const QVPrinterControls::TrayRow& second = controls->Trays()[1];
  EXPECT_EQ(U(second.size->GetLabelText()), "Size Unknown");
  EXPECT_EQ(U(second.weight->GetLabelText()), "80");
  EXPECT_EQ(U(second.level->GetLabelText()), "Ready");
  // The absent supply gets no column; the low one shows red.
  ASSERT_EQ(controls->SupplyTexts().size(), 2u);
  EXPECT_EQ(U(controls->SupplyTexts()[0]->GetLabelText()), "40%");
  EXPECT_EQ(U(controls->SupplyTexts()[1]->GetLabelText()), "8%");
  EXPECT_EQ(controls->SupplyTexts()[1]->GetForegroundColour(), wxColour(255, 0, 0));
  EXPECT_TRUE(CheckPageLayout(controls));
  EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "mainwindow", "driver-KDPrinterStatus", "status"));

  // A second Update refreshes the values in the rows it has.
  m_table->server.trays[0].level = 60;
  m_table->server.trays.push_back(tray("Tray 3", "A3", "Plain", "90", 50));
  qvtest::ClickOn(update);
  ASSERT_EQ(controls->Trays().size(), 2u) << "rows stay as built";
  EXPECT_EQ(U(controls->Trays()[0].level->GetLabelText()), "60%");
  EXPECT_EQ(controls->Trays()[0].level->GetForegroundColour(), *wxBLACK);
}

// The driver's window under the desktop's themes, at scale 1 and 2: every
// tab opened by its tool, each text on it readable against what stands
// behind it under the light, dark, high-contrast and inverse high-contrast
// themes (a picture of each tab under the other themes, and of the first tab
// at scale 2 under each; at scale 2 the tabs with the most kinds of controls).
TEST_F(MainWindowGui, EveryTabReadsUnderEachThemeAndAtScaleTwo) {
  {
    qvtest::ThemeScope scope(qvtest::Theme::Light);
    for (qvtest::Theme theme : qvtest::kThemes) {
      scope.Switch(theme);
      for (const int scale : {1, 2}) {
        std::unique_ptr<qvtest::ScaleScope> scaled = scale == 2 ? std::make_unique<qvtest::ScaleScope>(2) : nullptr;
        // The window takes the theme's colours and scale when it is made.
        if (m_session)
          Reopen();
        else
          ASSERT_EQ(Open(sessiontest::kModeDriver), ID_DIALOG_OK);
        ShowIt();
        if (scale == 2) {
          // As the window fits itself on a screen of half the logical size.
          dialog->SetSize(wxSize(620, 500));
          dialog->Move(0, 0);
          qvtest::PumpEvents();
        }
        for (int i = 0; i < frame->GetTabCount(); ++i) {
          const wxString tab = frame->GetPage(i)->GetGroupName();
          // At scale 2 the tabs with the most kinds of controls.
          if (scale == 2 && tab != L"KDBasic" && tab != L"KDMedia" && tab != L"KDLayout") continue;
          ClickTool(i);
          ASSERT_EQ(frame->GetCurrentTab(), i);
          EXPECT_TRUE(qvtest::CheckReadable(dialog))
              << qvtest::ThemeName(theme) << " theme at scale " << scale << ", tab " << tab;
          if (theme != qvtest::Theme::Light && scale == 1)
            EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "mainwindow", "driver-" + tab, qvtest::ThemeName(theme)));
        }
        if (scale == 2) {
          ClickTool(0);
          EXPECT_TRUE(qvtest::SaveDevicePicture(qvtest::DevicePixelsOf(dialog), "mainwindow", "driver-KDBasic",
                                                wxString(qvtest::ThemeName(theme)) + "-x2"));
        }
        m_session->GetUIManager()->DestroyMainUI();
        qvtest::PumpEvents();
      }
    }
  }
  EXPECT_TRUE(qvtest::SaveScaledScreenshot(
      [&]() -> wxWindow* {
        Reopen();
        ShowIt();
        return dialog;
      },
      [&](wxWindow*) {
        m_session->GetUIManager()->DestroyMainUI();
        qvtest::PumpEvents();
      },
      "mainwindow", "driver-KDBasic"));
}

// What a screen reader finds: on every tab of the driver's window each
// control a person can reach has a name.
TEST_F(MainWindowGui, EveryTabNamesItsControlsForReaders) {
  ASSERT_EQ(Open(sessiontest::kModeDriver), ID_DIALOG_OK);
  ShowIt();
  for (int i = 0; i < frame->GetTabCount(); ++i) {
    ClickTool(i);
    ASSERT_EQ(frame->GetCurrentTab(), i);
    EXPECT_TRUE(qvtest::CheckNamedForReaders(dialog)) << "tab " << frame->GetPage(i)->GetGroupName();
    EXPECT_TRUE(qvtest::CheckNoRawKeys(dialog)) << "tab " << frame->GetPage(i)->GetGroupName();
  }
}

// What a screen reader is told over the accessibility bus, read from
// outside the program: on every tab each control a person reaches has a
// role, a name and the value and state the screen shows.
TEST_F(MainWindowGui, EveryTabIsToldRightOverTheBus) {
  ASSERT_EQ(Open(sessiontest::kModeDriver, 1, true), ID_DIALOG_OK);
  ShowIt();
  for (int i = 0; i < frame->GetTabCount(); ++i) {
    ClickTool(i);
    ASSERT_EQ(frame->GetCurrentTab(), i);
    const wxString tab = frame->GetPage(i)->GetGroupName();
    EXPECT_TRUE(qvtest::CheckToldOverTheBus(dialog)) << "tab " << tab;
    // The side strip's tabs: the current one, and only it, said selected.
    std::vector<wxString> selected;
    int tabs = 0;
    for (const qvtest::ReaderObject& o : qvtest::ReadWindowOverTheBus(frame->GetToolStrip()))
      if (o.role == "page tab") {
        ++tabs;
        if (o.Has("selected")) selected.push_back(o.name);
      }
    EXPECT_EQ(tabs, frame->GetTabCount());
    EXPECT_EQ(selected, std::vector<wxString>{frame->GetToolStrip()->GetTool(i)->GetLabelText()}) << "tab " << tab;
  }
}

// With the keyboard alone: on every tab each letter the window announces
// (the tabs' tool tips, the page's labels) is announced once and reaches its
// control, a page's own before a tab's (the tabs' letters are pressed from
// the first tab); and Tab goes round the window and Shift+Tab back with the
// focus known at every stop, the header's Presets list among them.
TEST_F(MainWindowGui, EveryAnnouncedLetterAndEveryTabStopReachItsControl) {
  // Alt+H asks for the help, which opens nothing here.
  struct NoHelp : QVOnlineHelp {
    void OpenOnlineHelp(wxWindow*, int, const String&, const String&) override { ++asked; }
    int asked = 0;
  } help;
  QVOnlineHelp* previous = SetOnlineHelp(&help);
  // The header's list as the library makes it (the presets' own control).
  InstallPresetsControl();
  // As the driver host has it: with the Stamping, Tools and Printer tabs.
  ASSERT_EQ(Open(sessiontest::kModeDriver, 1, true), ID_DIALOG_OK);
  ShowIt();
  QVToolStrip* strip = frame->GetToolStrip();
  for (int i = 0; i < frame->GetTabCount(); ++i) {
    ClickTool(i);
    qvtest::MnemonicWalk walk;
    walk.root = dialog;
    walk.leaveAlone = [&](wxWindow* w) { return i > 0 && strip->GetToolIndex(w) >= 0; };
    walk.restore = [&] {
      if (frame->GetCurrentTab() != i) ClickTool(i);
    };
    EXPECT_TRUE(qvtest::PressEachMnemonic(walk)) << "tab " << frame->GetPage(i)->GetGroupName();
  }
  // The first key on the header's list (the Shift of Shift+Tab) fills it
  // from the server: the focus stays on it.
  ClickTool(0);
  std::vector<wxWindow*> stops;
  EXPECT_TRUE(qvtest::TabReachesEveryControl(dialog, &stops));
  wxWindow* presets = GetPresetsControl(*frame)->GetChoice();
  EXPECT_NE(std::find(stops.begin(), stops.end(), presets), stops.end()) << "the Presets list is a Tab stop";
  // Every other tab: each control it shows is reached by Tab both ways.
  for (int i = 1; i < frame->GetTabCount(); ++i) {
    ClickTool(i);
    EXPECT_TRUE(qvtest::TabReachesEveryControl(dialog)) << "tab " << frame->GetPage(i)->GetGroupName();
  }
  SetOnlineHelp(previous);
  EXPECT_EQ(help.asked, frame->GetTabCount()) << "Alt+H on every tab";
}

// The window in a host's own window: the tabs' letters the tips announce
// work there too, each control is reached by Tab both ways, and a letter
// the window does not show is left to the host.
TEST_F(MainWindowGui, InTheHostsWindowEveryAnnouncedLetterAndEveryControlAreReachedByKeys) {
  ASSERT_EQ(Open(sessiontest::kModeDorAZ), ID_DIALOG_OK);
  ASSERT_EQ(dialog, nullptr);
  ShowIt();
  ASSERT_TRUE(qvtest::ActivateWindow(host));
  QVToolStrip* strip = frame->GetToolStrip();
  ASSERT_GT(frame->GetTabCount(), 1);
  for (int i = 0; i < frame->GetTabCount(); ++i) {
    ClickTool(i);
    qvtest::MnemonicWalk walk;
    walk.root = host;
    walk.restore = [&] {
      if (frame->GetCurrentTab() != i) ClickTool(i);
    };
    EXPECT_TRUE(qvtest::PressEachMnemonic(walk)) << "tab " << frame->GetPage(i)->GetGroupName();
    // The tabs' letters were pressed and took their tabs.
    const auto tabLetters = std::count_if(walk.letters.begin(), walk.letters.end(), [&](const wxString& l) {
      return l.Contains("wxBitmapButton");
    });
    EXPECT_GT(tabLetters, 0) << "tab " << frame->GetPage(i)->GetGroupName();
    EXPECT_TRUE(qvtest::TabReachesEveryControl(host)) << "tab " << frame->GetPage(i)->GetGroupName();
  }
  // A letter no control shows goes on to the host.
  ClickTool(0);
  wxChar unused = 0;
  for (wxChar c = 'A'; c <= 'Z' && !unused; ++c)
    if (frame->GetMnemonics().Find(c) < 0 && !frame->PageHasMnemonic(c)) unused = c;
  ASSERT_NE(unused, 0);
  int hostHeard = 0;
  host->Bind(wxEVT_CHAR_HOOK, [&](wxKeyEvent& e) {
    if (e.GetModifiers() == wxMOD_ALT && e.GetKeyCode() == int(unused)) ++hostHeard;
    e.Skip();
  });
  qvtest::PressKey(wxTolower(unused), wxMOD_ALT);
  Pump();
  EXPECT_EQ(hostHeard, 1);
  EXPECT_EQ(frame->GetCurrentTab(), 0);
}

// A dialog as a screen reader and a keyboard user meet it, once it has the
// input focus as a window manager gives it: each control a person reaches
// is told right over the accessibility bus, each announced letter reaches
// its own control (the buttons that close or store, and those `leaveAlone`
// names, are announced, not pressed), Tab goes round and Shift+Tab back;
// then Escape.
void WalkDialogByReaderAndKeys(wxDialog& d, const std::function<bool(wxWindow*)>& leaveAlone = nullptr) {
  ASSERT_TRUE(qvtest::ActivateWindow(&d));
  EXPECT_TRUE(qvtest::CheckToldOverTheBus(&d));
  qvtest::MnemonicWalk walk;
  walk.root = &d;
  walk.leaveAlone = [&](wxWindow* w) {
    const int id = w->GetId();
    return id == ID_DIALOG_OK || id == ID_DIALOG_CANCEL || id == wxID_OK || id == wxID_CANCEL ||
           (leaveAlone && leaveAlone(w));
  };
  EXPECT_TRUE(qvtest::PressEachMnemonic(walk));
  EXPECT_TRUE(qvtest::TabRoundTrip(&d));
  qvtest::PressKey(WXK_ESCAPE);
}

// Every dialog a tab's buttons open ("...": a button that opens a window),
// reached by Tab and pressed with Space as a keyboard user does: each
// control a person reaches in it is told right over the accessibility bus,
// each announced letter reaches its own control (the buttons that close or
// store are announced, not pressed), Tab goes round and Shift+Tab back, and
// Escape leaves the job as it was.
TEST_F(MainWindowGui, EveryDialogATabOpensIsToldRightAndReachedByKeys) {
  InstallMediaDialogs();
  InstallPaperCatalogDialogs();
  ASSERT_EQ(Open(sessiontest::kModeDriver, 1, true), ID_DIALOG_OK);
  ShowIt();
  std::vector<StringPair> before;
  M().GetAllCurrentValues(before);
  std::vector<wxString> opened;
  for (int i = 0; i < frame->GetTabCount(); ++i) {
    ClickTool(i);
    const wxString tab = frame->GetPage(i)->GetGroupName();
    std::vector<wxButton*> openers;
    std::function<void(wxWindow*)> collect = [&](wxWindow* w) {
      for (wxWindow* child : w->GetChildren()) {
        if (auto* b = dynamic_cast<wxButton*>(child);
            b && b->IsShownOnScreen() && b->IsEnabled() && b->GetLabel().EndsWith("..."))
          openers.push_back(b);
        collect(child);
      }
    };
    collect(frame->GetPage(i));
    for (wxButton* opener : openers) {
      const wxString what = tab + ": " + wxStripMenuCodes(opener->GetLabel());
      SCOPED_TRACE(what.utf8_str().data());
      if (!qvtest::FocusWithKeyboard(opener)) {
        ADD_FAILURE() << "no focus on the button";
        continue;
      }
      wxString title;
      qvtest::DialogStep<wxDialog> step([&](wxDialog& d) {
        title = d.GetTitle();
        WalkDialogByReaderAndKeys(d);
      });
      qvtest::PressKey(WXK_SPACE);
      qvtest::PumpUntil([&] { return step.ran && !qvtest::AnyModalDialog(); }, 12000);
      EXPECT_TRUE(step.ran) << "no dialog opened";
      opened.push_back(what + " -> " + title);
    }
  }
  EXPECT_EQ(opened, (std::vector<wxString>{
                        "KDBasic: Custom... -> Custom Document Size", "KDMedia: Custom... -> Custom Document Size",
                        "KDMedia: Custom... -> Custom Paper Size", "KDMedia: Define Cover... -> Cover Media",
                        "KDMedia: New Page Range... -> Page/Page Range Media",
                        "KDMedia: New Insert... -> Insert Blank", "KDMedia: New Tab... -> Insert Tab",
                        "KDMedia: Select... -> Paper Catalog"}));
  std::vector<StringPair> after;
  M().GetAllCurrentValues(after);
  EXPECT_TRUE(after == before) << "Escape in every dialog leaves the job as it was";
}

// The header's Presets list with the keyboard alone: Space opens it on
// "Save Preset...", Down walks on to "Manage Local Presets...", and Return
// picks the entry; each opens its dialog, walked as above (the files' buttons
// announced, not pressed), and Escape leaves the job as it was.
TEST_F(MainWindowGui, ThePresetsListsDialogsAreToldRightAndReachedByKeys) {
  InstallPresetsControl();
  ASSERT_EQ(Open(sessiontest::kModeDriver, 1, true), ID_DIALOG_OK);
  ShowIt();
  std::vector<StringPair> before;
  M().GetAllCurrentValues(before);
  auto* presets = dynamic_cast<CNChoice*>(GetPresetsControl(*frame)->GetChoice());
  ASSERT_NE(presets, nullptr);
  for (const auto& [downs, expected] : {std::make_pair(0, "Save Preset"), std::make_pair(1, "Manage Local Presets")}) {
    SCOPED_TRACE(expected);
    ASSERT_TRUE(qvtest::FocusWithKeyboard(presets));
    ASSERT_EQ(presets->GetSelection(), -1) << "no preset applied";
    qvtest::PressKey(WXK_SPACE);
    ASSERT_TRUE(qvtest::PumpUntil([&] { return !presets->GetListRect().IsEmpty(); }, 3000)) << "the list opens";
    for (int i = 0; i < downs; ++i) qvtest::PressKey(WXK_DOWN);
    wxString title;
    qvtest::DialogStep<wxDialog> step([&](wxDialog& d) {
      title = d.GetTitle();
      WalkDialogByReaderAndKeys(d, [](wxWindow* w) {
        const wxString label = wxStripMenuCodes(w->GetLabel());
        return label == "Import All" || label == "Export All";
      });
    });
    qvtest::PressKey(WXK_RETURN);
    qvtest::PumpUntil([&] { return step.ran && !qvtest::AnyModalDialog(); }, 12000);
    EXPECT_TRUE(step.ran) << "no dialog opened";
    EXPECT_EQ(title, wxString(expected));
  }
  std::vector<StringPair> after;
  M().GetAllCurrentValues(after);
  EXPECT_TRUE(after == before) << "Escape in each dialog leaves the job as it was";
}

// A tool's tip, with its Alt+letter, shows beside the strip while the pointer
// rests on the tool, never over the tool below it: moving down and clicking
// at once opens the next tab.
TEST_F(MainWindowGui, AToolsTipLeavesTheToolBelowItFree) {
  ASSERT_EQ(Open(sessiontest::kModeDriver), ID_DIALOG_OK);
  ShowIt();
  QVToolStrip* strip = frame->GetToolStrip();
  const int layout = frame->FindTabIndex(L"KDLayout");
  ASSERT_GE(layout, 0);
  ASSERT_LT(layout + 1, strip->GetToolCount());
  wxButton* tool = strip->GetTool(layout);
  wxUIActionSimulator sim;
  sim.MouseMove(tool->GetScreenRect().GetLeftTop() + wxPoint(8, tool->GetSize().y / 2));
  ASSERT_TRUE(qvtest::PumpUntil([&] { return strip->GetTipWindow() && strip->GetTipWindow()->IsShown(); }))
      << "the tip shows after a rest";
  EXPECT_EQ(U(strip->GetTip(layout)), "Layout (Alt+L)");
  const wxRect tip = strip->GetTipWindow()->GetScreenRect();
  EXPECT_FALSE(tip.Intersects(strip->GetScreenRect())) << "beside the strip";
  // Its text reads on its face.
  qvtest::PumpUntil([&] { return qvtest::CheckReadable(strip->GetTipWindow()); }, 2000);
  EXPECT_TRUE(qvtest::CheckReadable(strip->GetTipWindow()));
  EXPECT_TRUE(qvtest::SaveScreenshot(strip->GetTipWindow(), "mainwindow", "driver-tools", "tip"));
  ClickTool(layout + 1);
  EXPECT_EQ(frame->GetCurrentTab(), layout + 1);
  EXPECT_FALSE(strip->GetTipWindow()->IsShown());
}

namespace {

// A picture a window shows: at scale 1 of its logical size; above it of the
// scale's pixels, marked with the scale, smoothed, not blown up.
::testing::AssertionResult HasScalePixels(const wxBitmap& shown, const wxSize& logical, double scale) {
  if (!shown.IsOk()) return ::testing::AssertionFailure() << "no picture";
  const wxSize pixels(int(std::lround(logical.x * scale)), int(std::lround(logical.y * scale)));
  if (shown.GetScaleFactor() != scale || shown.GetSize() != pixels)
    return ::testing::AssertionFailure() << shown.GetWidth() << "x" << shown.GetHeight() << " pixels at scale "
                                         << shown.GetScaleFactor() << ", not " << pixels.x << "x" << pixels.y
                                         << " at " << scale;
  return scale > 1 ? qvtest::DrawnWithDevicePixels(shown.ConvertToImage()) : ::testing::AssertionSuccess();
}

// The window shown low enough that at scale 2 the screen holds its height
// (and narrow enough for its width unless `width` is given).
void FitOnScreenAtScaleTwo(wxTopLevelWindow* top, int width = 620) {
  top->SetSize(wxSize(width, 500));
  top->Move(0, 0);
  qvtest::PumpEvents();
}

// The first tab's hint balloon, its text and icons drawn into one picture,
// at scale 2.
::testing::AssertionResult HintHasScalePixels(wxWindow* frame) {
  HintCtrl* hint = nullptr;
  std::function<void(wxWindow*)> find = [&](wxWindow* w) {
    for (wxWindow* child : w->GetChildren())
      if (!hint && !(hint = dynamic_cast<HintCtrl*>(child))) find(child);
  };
  find(frame);
  if (!hint) return ::testing::AssertionFailure() << "no hint";
  ::testing::AssertionResult drawn = HasScalePixels(hint->GetBitmap(), hint->GetSize(), 2);
  return drawn ? qvtest::ScreenShowsDevicePixels(hint) : drawn;
}

// The picture before a legend's text.
wxStaticBitmap* LegendIcon(wxWindow* frame, const wxString& start) {
  for (wxWindow* child : frame->GetChildren())
    if (auto* text = dynamic_cast<wxStaticText*>(child); text && text->GetLabelText().StartsWith(start))
      return dynamic_cast<wxStaticBitmap*>(text->GetPrevSibling());
  return nullptr;
}

}  // namespace

// The legends of the lock and hide icons below the VKR pages: drawn with the
// pixels of scale 2 at the state images' size, as the screen shows them; at
// scale 1 the images' own size.
TEST_F(MainWindowGui, TheLegendsHaveTheScalesPixels) {
  const std::pair<const char*, int> legends[] = {{"Locking prevents", 42}, {"Hiding prevents", 52}};
  {
    qvtest::ScaleScope scale(2);
    ASSERT_EQ(Open(sessiontest::kModeVKR), ID_DIALOG_OK);
    ShowIt();
    FitOnScreenAtScaleTwo(dialog ? static_cast<wxTopLevelWindow*>(dialog) : host);
    ASSERT_EQ(frame->GetContentScaleFactor(), 2.0);
    for (const auto& [text, image] : legends) {
      SCOPED_TRACE(text);
      wxStaticBitmap* icon = LegendIcon(frame, text);
      ASSERT_NE(icon, nullptr);
      EXPECT_TRUE(HasScalePixels(icon->GetBitmap(), qvimages::StateImage(image).GetSize(), 2));
      EXPECT_EQ(icon->GetSize(), qvimages::StateImage(image).GetSize());
      EXPECT_TRUE(qvtest::ScreenShowsDevicePixels(icon));
    }
    EXPECT_TRUE(qvtest::SaveDevicePicture(qvtest::DevicePixelsOf(dialog), "mainwindow", "vkr-buttons", "x2"));
    m_session->GetUIManager()->DestroyMainUI();
    qvtest::PumpEvents();
  }
  Reopen();
  ShowIt();
  for (const auto& [text, image] : legends) {
    wxStaticBitmap* icon = LegendIcon(frame, text);
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(HasScalePixels(icon->GetBitmap(), qvimages::StateImage(image).GetSize(), 1)) << text;
  }
}

// The job-list host's reprocessing warning, the print-actions arrow and the
// first tab's hint at scale 2: the warning and the hint of the scale's
// pixels, the arrow's chevrons smoothed on the screen.
TEST_F(MainWindowGui, TheWarningAndThePrintActionsArrowHaveTheScalesPixels) {
  qvtest::ScaleScope scale(2);
  ASSERT_EQ(Open(sessiontest::kModeOPD, 2), ID_DIALOG_OK);
  ShowIt();
  FitOnScreenAtScaleTwo(dialog, 750);
  m_session->GetJobManager()->GetJob(1)->m_bRippedJob = true;
  qvtest::ChooseEntry(frame->GetJobChoice(), 2);
  M().SetCurrentValue(L"*ZQPageRange", L"Even");
  frame->RefreshBuiltPages();
  auto* warning = dynamic_cast<wxStaticBitmap*>(dialog->FindWindow(kIdPrintWarning));
  ASSERT_TRUE(warning && warning->IsShown());
  qvtest::PumpEvents();
  EXPECT_TRUE(HasScalePixels(warning->GetBitmap(), qvimages::StateImage(29).GetSize(), 2));
  EXPECT_TRUE(qvtest::ScreenShowsDevicePixels(warning));
  auto* arrow = dynamic_cast<wxBitmapButton*>(dialog->FindWindow(kIdPrintActions));
  ASSERT_TRUE(arrow && arrow->IsShown());
  EXPECT_TRUE(qvtest::ScreenShowsDevicePixels(arrow));
  // The chevrons in the button's middle, 7 x 7 at scale 1, in a square of
  // whole 2 x 2 blocks.
  const wxImage shown = qvtest::DevicePixelsOf(arrow);
  ASSERT_TRUE(shown.IsOk());
  const wxPoint middle(((shown.GetWidth() - 20) / 2) & ~1, ((shown.GetHeight() - 20) / 2) & ~1);
  EXPECT_TRUE(qvtest::DrawnWithDevicePixels(shown.GetSubImage(wxRect(middle, wxSize(20, 20)))));
  EXPECT_TRUE(HintHasScalePixels(frame));
  EXPECT_TRUE(qvtest::SaveDevicePicture(qvtest::DevicePixelsOf(dialog), "mainwindow", "opd-buttons", "x2"));
  m_session->GetUIManager()->DestroyMainUI();
  qvtest::PumpEvents();
}

// Under the dark theme the print-actions arrow's chevrons read on the
// theme's button face, and the hint balloon's text on its own pale fill.
TEST_F(MainWindowGui, UnderTheDarkThemeTheArrowAndTheHintsTextRead) {
  qvtest::ThemeScope dark(qvtest::Theme::Dark);
  ASSERT_EQ(Open(sessiontest::kModeOPD, 2), ID_DIALOG_OK);
  ShowIt();
  const auto rgb = [](const wxImage& im, int x, int y) {
    return Rgb{im.GetRed(x, y), im.GetGreen(x, y), im.GetBlue(x, y)};
  };
  auto* arrow = dynamic_cast<wxBitmapButton*>(dialog->FindWindow(kIdPrintActions));
  ASSERT_TRUE(arrow && arrow->IsShown());
  const wxImage chevrons = arrow->GetBitmap().ConvertToImage();
  ASSERT_TRUE(chevrons.HasAlpha());
  const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
  const Rgb faceRgb{face.Red(), face.Green(), face.Blue()};
  int inked = 0;
  for (int y = 0; y < chevrons.GetHeight(); ++y)
    for (int x = 0; x < chevrons.GetWidth(); ++x)
      if (chevrons.GetAlpha(x, y) > 200) {
        ++inked;
        EXPECT_GE(qvpaint::ContrastRatio(rgb(chevrons, x, y), faceRgb), 3.0) << x << "," << y;
      }
  EXPECT_GT(inked, 6);

  HintCtrl* hint = nullptr;
  std::function<void(wxWindow*)> find = [&](wxWindow* w) {
    for (wxWindow* child : w->GetChildren())
      if (!hint && !(hint = dynamic_cast<HintCtrl*>(child))) find(child);
  };
  find(frame);
  ASSERT_NE(hint, nullptr);
  // The text's strokes: pixels beside the balloon's fill that read on it,
  // between the information icon and the close icon.
  const wxImage picture = hint->GetBitmap().ConvertToImage();
  const Rgb fill{255, 255, 204};
  const auto isFill = [&](int x, int y) { return rgb(picture, x, y) == fill; };
  const wxRect close = hint->GetCloseRect();
  int strokes = 0;
  for (int y = 1; y + 1 < picture.GetHeight(); ++y)
    for (int x = picture.GetWidth() / 8; x < close.GetLeft() - 2; ++x)
      if (qvpaint::IsReadable(rgb(picture, x, y), fill) &&
          (isFill(x - 1, y) || isFill(x + 1, y) || isFill(x, y - 1) || isFill(x, y + 1)))
        ++strokes;
  EXPECT_GT(strokes, 100) << "the hint's text on its fill";
  EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "mainwindow", "opd-KDBasic", "dark-arrow-hint"));
}

// The embedded header's logo mark and the first tab's hint balloon (its
// text and icons drawn into one picture) at scale 2; the mark at scale 1.
TEST_F(MainWindowGui, TheEmbeddedHeadersLogoMarkHasTheScalesPixels) {
  const wxSize mark = qvimages::StateImage(45).GetSize();
  auto logoMark = [&]() -> wxStaticBitmap* {
    for (wxWindow* child : frame->GetChildren())
      if (auto* picture = dynamic_cast<wxStaticBitmap*>(child); picture && picture->GetSize() == mark) return picture;
    return nullptr;
  };
  {
    qvtest::ScaleScope scale(2);
    ASSERT_EQ(Open(sessiontest::kModeDorAZ), ID_DIALOG_OK);
    ShowIt();
    FitOnScreenAtScaleTwo(dialog ? static_cast<wxTopLevelWindow*>(dialog) : host);
    wxStaticBitmap* logo = logoMark();
    ASSERT_NE(logo, nullptr);
    EXPECT_TRUE(HasScalePixels(logo->GetBitmap(), mark, 2));
    EXPECT_TRUE(qvtest::ScreenShowsDevicePixels(logo));
    EXPECT_TRUE(HintHasScalePixels(frame));
    EXPECT_TRUE(qvtest::SaveDevicePicture(qvtest::DevicePixelsOf(host), "mainwindow", "doraz-header", "x2"));
    m_session->GetUIManager()->DestroyMainUI();
    qvtest::PumpEvents();
  }
  Reopen();
  ShowIt();
  wxStaticBitmap* logo = logoMark();
  ASSERT_NE(logo, nullptr);
  EXPECT_TRUE(HasScalePixels(logo->GetBitmap(), mark, 1));
}

// The About tab's logo with "Driver" beside it and the Printer tab's tray
// and toner pictures: painted with the pixels of scale 2 (the text's as well)
// at the sizes they have at scale 1; the tab icons of a skin without its
// twice as large files enlarged smoothly, at their files' size.
TEST_F(MainWindowGui, TheAboutAndPrinterTabsPicturesAndTheTabIconsHaveTheScalesPixels) {
  // A skin of two-coloured tab icons beside the library, without "@2x" files.
  qvtest::TempDir dir;
  const wxString skins = dir.File("lib") + "/Resources/skins/default/";
  ASSERT_TRUE(wxFileName::Mkdir(skins, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
  wxImage icon(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) icon.SetRGB(x, y, x < 8 ? 200 : 20, 40, x < 8 ? 40 : 200);
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  for (int32_t id = 2500; id <= 2520; ++id)
    for (int state = 0; state < 4; ++state)
      ASSERT_TRUE(icon.SaveFile(skins + qvmain::TabIconFileName(id, state), wxBITMAP_TYPE_PNG));
  struct Folder {
    wxString before = GetLanguageFolders().moduleFolder;
    ~Folder() { GetLanguageFolders().moduleFolder = before; }
  } folder;
  GetLanguageFolders().moduleFolder = dir.File("lib");

  SDMTrayRecord tray{};
  std::u16string slot = qvtext::ToUtf16("Tray 1"), colorant = qvtext::ToUtf16("6");
  tray.texts[1] = &slot[0];
  tray.level = 40;
  tray.maximum = 100;
  SDMSupplyRecord supply{};
  supply.colorant = &colorant[0];
  supply.level = 40;
  supply.present = 1;
  const wxSize logo = MakeDriverLogo(QVBuiltinImages::GetBundle(45), 1).GetSize();
  auto check = [&](double scale) {
    SCOPED_TRACE(scale);
    ASSERT_GT(frame->GetToolStrip()->GetToolCount(), 0);
    for (int i = 0; i < frame->GetToolStrip()->GetToolCount(); ++i)
      EXPECT_TRUE(HasScalePixels(frame->GetToolStrip()->GetEntry(i)->GetSlotBitmap(0), wxSize(16, 16), scale)) << i;
    const int about = frame->FindTabIndex(L"KDAbout");
    ASSERT_GE(about, 0);
    ClickTool(about);
    wxStaticBitmap* picture = nullptr;
    for (wxWindow* child : dynamic_cast<QVContentPage*>(frame->GetPage(about))->GetContent()->GetChildren())
      if (!picture) picture = dynamic_cast<wxStaticBitmap*>(child);
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(HasScalePixels(picture->GetBitmap(), logo, scale));
    if (scale > 1)
      EXPECT_TRUE(qvtest::SaveDevicePicture(qvtest::DevicePixelsOf(picture->GetParent()),
                                            "mainwindow", "driver-KDAbout", "x2"));
    const int printer = frame->FindTabIndex(L"KDPrinterStatus");
    ASSERT_GE(printer, 0);
    ClickTool(printer);
    QVPrinterControls* controls = dynamic_cast<QVPrinterPage*>(frame->GetPage(printer))->GetControls();
    ASSERT_TRUE(controls && controls->Trays().size() == 1 && controls->SupplyPictures().size() == 1);
    EXPECT_TRUE(HasScalePixels(controls->Trays()[0].picture->GetBitmap(), wxSize(41, 24), scale));
    EXPECT_TRUE(HasScalePixels(controls->SupplyPictures()[0]->GetBitmap(), wxSize(16, 80), scale));
    EXPECT_EQ(controls->SupplyPictures()[0]->GetSize(), wxSize(16, 80));
    if (scale > 1) {
      // The page scrolled to the toner, as the screen shows it.
      QVGroupPanel* page = frame->GetPage(printer);
      wxStaticBitmap* toner = controls->SupplyPictures()[0];
      int stepX = 0, stepY = 0;
      page->GetScrollPixelsPerUnit(&stepX, &stepY);
      if (stepX > 0) page->Scroll(std::max(0, page->ScreenToClient(toner->GetScreenPosition()).x - 300) / stepX, -1);
      EXPECT_TRUE(qvtest::ScreenShowsDevicePixels(toner));
      EXPECT_TRUE(qvtest::SaveDevicePicture(qvtest::DevicePixelsOf(page),
                                            "mainwindow", "driver-KDPrinterStatus", "x2"));
    }
  };
  {
    qvtest::ScaleScope scale(2);
    ASSERT_EQ(Open(sessiontest::kModeDriver, 1, true), ID_DIALOG_OK);
    m_table->server.trays = {tray};
    m_table->server.supplies = {supply};
    m_server->ServerData().m_iDataFlags = 0;
    ShowIt();
    FitOnScreenAtScaleTwo(dialog);
    check(2);
    EXPECT_TRUE(qvtest::SaveDevicePicture(qvtest::DevicePixelsOf(frame->GetToolStrip()),
                                          "mainwindow", "driver-tabs", "x2"));
    m_session->GetUIManager()->DestroyMainUI();
    qvtest::PumpEvents();
  }
  Reopen();
  ShowIt();
  check(1);
}

namespace {

// The header's preset choice, counting how often it looks at the settings.
class CountingPresets : public QVPresetsControl {
 public:
  explicit CountingPresets(wxWindow* parent) : m_choice(new wxChoice(parent, wxID_ANY)) {
    m_choice->Append(L"Factory Default");
    m_choice->Append(L"Default");
  }
  wxChoice* GetChoice() const override { return m_choice; }
  bool IsPresetEntry(int) const override { return false; }
  void OnPresetCommand(int) override {}
  void OnSettingsChanged() override { ++Looks(); }
  static int& Looks() {
    static int looks = 0;
    return looks;
  }
  static std::unique_ptr<QVPresetsControl> Make(QVFrameBase&, wxWindow* parent) {
    return std::make_unique<CountingPresets>(parent);
  }

 private:
  wxChoice* m_choice;
};

// The job overview below the pages (a child of the frame, which it goes
// with), noting the texts it is given.
class NotingOverview : public wxPanel, public QVJobOverviewPane {
 public:
  explicit NotingOverview(wxWindow* parent) : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(10, 10)) {}
  wxWindow* GetWindow() override { return this; }
  void SetSingleJob(bool) override {}
  void SetJobNames(const std::vector<String>&) override {}
  void SetTabContainer(QVUIContainer*) override {}
  void OnSettingChanged(const String& key, const String& value) override {
    if (!key.empty()) Texts().push_back(U(key) + "=" + U(value));
  }
  void ReloadMediaExceptions() override {}
  void ReloadTable() override {}
  void UpdateTitle() override {}
  bool IsExpanded() const override { return true; }
  static std::vector<std::string>& Texts() {
    static std::vector<std::string> texts;
    return texts;
  }
};

}  // namespace

// What the session writes reaches the window with no word from the writer:
// every page's control of the key but the source's shows it in full (its
// offered options too), and a person's change (a write with a source) also
// gets the overview's text and the preset choice, which a rule's write, a
// write that changed nothing and a preset being applied leave alone.
TEST_F(MainWindowGui, TheSessionsWritesShowOnEveryPageWithTheOverviewAndThePresetChoice) {
  const QVPresetsControlMaker previousPresets = SetPresetsControlMaker(&CountingPresets::Make);
  const QVJobOverviewMaker previousOverview =
      SetJobOverviewMaker([](int, wxWindow* parent, bool) { return new NotingOverview(parent); });
  ASSERT_EQ(Open(sessiontest::kModeDriver), ID_DIALOG_OK);
  ShowIt();
  frame->GetGroupContainer()->BuildAllGroups();
  Pump();
  const String key = L"*ZQDuplex";
  std::vector<QVUIComboBox*> controls;
  for (int i = 0; i < frame->GetTabCount(); ++i)
    if (auto* c = dynamic_cast<QVUIComboBox*>(frame->GetPage(i)->ControlForKey(key))) controls.push_back(c);
  ASSERT_GE(controls.size(), 2u) << "two pages show the key";
  QVUIComboBox* source = controls[0];
  QVUIComboBox* other = controls[1];
  wxArrayString rows;
  other->GetItemTexts(rows, 0);
  ASSERT_GE(rows.size(), 3u);
  QVUISession& session = *m_session;
  const String before = Now(L"*ZQDuplex");
  const int sourceShows = source->GetSelectedIndex();
  ASSERT_EQ(U(before), "None");
  // A value the list offers other than the one held, and one to take away.
  const String picked = L"DuplexTumble";
  const String dropped = L"DuplexNoTumble";
  auto shows = [](QVUIComboBox* c) {
    wxString text;
    c->GetValueText(text);
    return std::string(text.utf8_str());
  };
  auto display = [&](const String& value) {
    String text;
    other->ValueToDisplay(value, text);
    return U(text);
  };
  CountingPresets::Looks() = 0;
  NotingOverview::Texts().clear();
  {
    qvchange::ChangeSink::Batch batch = session.BeginChange(source);
    ASSERT_GE(session.WriteValue(key, picked).status, 0);
    session.States().OfferOption(key, dropped, false);
  }
  Pump();
  EXPECT_EQ(shows(other), display(picked)) << "the other page's control shows the value";
  wxArrayString now;
  other->GetItemTexts(now, 0);
  EXPECT_EQ(now.size() + 1, rows.size()) << "and the options the model offers";
  EXPECT_EQ(source->GetSelectedIndex(), sourceShows) << "the source keeps what it shows";
  EXPECT_EQ(NotingOverview::Texts(), (std::vector<std::string>{"*ZQDuplex=" + U(picked)}));
  EXPECT_EQ(CountingPresets::Looks(), 1);

  struct Case {
    const char* name;
    std::function<void()> write;
    const char* shown;
  };
  QVPresetsControl* presets = GetPresetsControl(*frame);
  ASSERT_NE(presets, nullptr);
  const std::vector<Case> cases = {
      {"a rule's write", [&] { session.WriteValue(key, before); }, "before"},
      {"a person's write that changed nothing",
       [&] {
         qvchange::ChangeSink::Batch batch = session.BeginChange(source);
         session.WriteValue(key, before);
       },
       "before"},
      {"a preset being applied",
       [&] {
         presets->applying = true;
         {
           qvchange::ChangeSink::Batch batch = session.BeginChange(source);
           session.WriteValue(key, picked);
         }
         presets->applying = false;
       },
       "picked"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CountingPresets::Looks() = 0;
    NotingOverview::Texts().clear();
    c.write();
    Pump();
    EXPECT_EQ(shows(other), display(std::string(c.shown) == "before" ? before : picked));
    EXPECT_EQ(CountingPresets::Looks(), 0);
    if (std::string(c.name) == "a rule's write") EXPECT_TRUE(NotingOverview::Texts().empty());
  }
  SetPresetsControlMaker(previousPresets);
  SetJobOverviewMaker(previousOverview);
}
