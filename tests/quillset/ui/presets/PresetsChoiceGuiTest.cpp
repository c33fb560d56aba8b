// The main window's presets choice under a display, opened by the UI manager
// on the demo server's description with server presets, as a person meets
// it: the first real click fills it with the server's presets before its list
// opens, the list keeps inside the screen and the window, and a person's walk
// over the window finds every field showing what the job holds.
#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/display.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "framework/DialogResult.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/ui/mainwindow/FramePresets.h"
#include "quillset/ui/mainwindow/MainWindowFactory.h"
#include "quillset/ui/mainwindow/QVDialogBox.h"
#include "quillset/ui/mainwindow/QVFrame.h"
#include "quillset/ui/presets/DlgPresetName.h"
#include "quillset/ui/presets/QVDlgPresets.h"
#include "quillset/ui/presets/QVPresetBase.h"
#include "quillset/registry/QVCtrlData.h"
#include "tests/quillset/session/PresetTableEnv.h"
#include "tests/quillset/session/SessionTestEnv.h"
#include "tests/support/GuiTest.h"
#include "tests/support/HostRoadKit.h"
#include "tests/support/JobAgreement.h"
#include "tests/support/KeyWalk.h"
#include "tests/support/PersonWalk.h"
#include "tests/support/TestEnv.h"
#include "tests/support/ThemeWalk.h"
#include "tests/support/WindowChecks.h"

namespace {

std::string U(const String& s) { return std::string(s.utf8_str()); }

class PresetsChoiceGui : public sessiontest::SessionTest {
 protected:
  static constexpr int kInstance = 5;  // one of the registry's ten session slots
  void SetUp() override {
    sessiontest::SessionTest::SetUp();
    m_previousFactory = GetMainUIFactory();
    InstallMainWindowFactory(L"");
    m_previousMaker = SetPresetsControlMaker(nullptr);
    InstallPresetsControl();
  }
  void TearDown() override {
    if (m_session) m_session->GetUIManager()->DestroyMainUI();
    qvtest::PumpEvents();
    GetCtrlData().UnregisterUISession(kInstance);
    m_session.reset();
    SetPresetsControlMaker(m_previousMaker);
    SetMainUIFactory(m_previousFactory);
    sessiontest::SessionTest::TearDown();
  }
  // The Driver host's window on a job as the server hands it in, on a
  // server with presets; shown at its opening size.
  void OpenDriverWindow() {
    beforeInit = [](qvtest::FakeTable& table) {
      sessiontest::InstallPresetEntries(table);
      table.server.features["JOB_PRESET"] = "1";
    };
    StartServer("servers/demo/ppd/demo.ppd");
    sessiontest::Presets().names = {"Gold", "Silver coated, both sides, stapled at the top left"};
    AddServerJob(KeyValuePairList(), L"job");
    m_session = Open(sessiontest::kModeDriver);
    m_session->SetSessionIndex(kInstance);
    GetCtrlData().RegisterUISession(kInstance, m_session.get());
    // Prepared as the registry prepares a host's session: the job's load
    // gives what it does not name the description's defaults.
    GetCtrlData().PrepareSession(kInstance, nullptr, false);
    String copies;
    m_session->GetControlInfo()->GetCurrentValue(L"*num copies", copies);
    ASSERT_EQ(U(copies), "1") << "the job without copies holds the description's";
    QVUIManager& manager = *m_session->GetUIManager();
    ASSERT_EQ(manager.OpenMainUI(kInstance, "Job settings", nullptr, nullptr, false), ID_DIALOG_OK);
    frame = dynamic_cast<QVFrame*>(manager.GetMainUI());
    dialog = dynamic_cast<QVDialogBox*>(manager.GetDialog());
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(dialog, nullptr);
    dialog->Move(20, 20);
    dialog->Show();
    dialog->Raise();
    qvtest::PumpEvents();
  }
  int ServerListings() const {
    int n = 0;
    for (const std::string& call : sessiontest::Presets().calls) n += call.rfind("list", 0) == 0 ? 1 : 0;
    return n;
  }
  void ClickAt(const wxPoint& screen) {
    wxUIActionSimulator sim;
    sim.MouseMove(screen);
    qvtest::PumpEvents();
    sim.MouseClick();
    for (int i = 0; i < 5; ++i) qvtest::PumpEvents();
  }

  // What the screen shows there (the open list is a window of its own), as
  // <build>/screenshots/presets/<name>.png.
  static void SaveScreenPart(const wxRect& rect, const wxString& name) {
    wxBitmap shot(rect.width, rect.height);
    {
      wxMemoryDC memory(shot);
      wxScreenDC screen;
      memory.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
    }
    const wxString dir = wxString(QV_BINARY_DIR) + "/screenshots/presets";
    wxFileName::Mkdir(dir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    EXPECT_TRUE(shot.SaveFile(dir + "/" + name + ".png", wxBITMAP_TYPE_PNG));
  }

  std::unique_ptr<QVUISession> m_session;
  QVMainUIFactory* m_previousFactory = nullptr;
  QVPresetsControlMaker m_previousMaker = nullptr;
  QVFrame* frame = nullptr;
  QVDialogBox* dialog = nullptr;
};

}  // namespace

// The first real click fills the choice with the server's presets before
// the list opens; the list is as wide as the presets' names (the long
// headings cut) and ends inside the screen and the window; a second click
// asks the server nothing more.
TEST_F(PresetsChoiceGui, TheFirstClickFillsTheListWithTheServersPresetsAndItKeepsInsideTheWindow) {
  OpenDriverWindow();
  auto* presets = dynamic_cast<QVPresetBase*>(GetPresetsControl(*frame));
  ASSERT_NE(presets, nullptr);
  auto* choice = dynamic_cast<QVPresetChoiceCtrl*>(presets->GetChoice());
  ASSERT_NE(choice, nullptr);
  EXPECT_TRUE(choice->IsFillPending());
  const std::vector<String> before = presets->GetEntries();
  EXPECT_EQ(std::count(before.begin(), before.end(), String(L"   Gold")), 0) << "no server preset before a touch";
  EXPECT_EQ(ServerListings(), 0);
  EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "presets", "choice", "closed"));

  ClickAt(choice->GetScreenRect().GetPosition() + choice->GetSize() / 2);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !choice->GetListRect().IsEmpty(); }, 5000)) << "the click opens the list";
  for (int i = 0; i < 10; ++i) qvtest::PumpEvents();
  EXPECT_FALSE(choice->IsFillPending()) << "the click filled it";
  EXPECT_EQ(ServerListings(), 1);
  const std::vector<String> entries = presets->GetEntries();
  EXPECT_EQ(std::count(entries.begin(), entries.end(), String(L"   Gold")), 1) << "the server's presets are listed";
  EXPECT_EQ(std::count(entries.begin(), entries.end(), QVPresetBase::LastServerHeader()), 1);

  const wxRect list = choice->GetListRect();
  const wxRect screen = wxDisplay(0u).GetClientArea();
  EXPECT_LE(list.GetRight(), screen.GetRight()) << "the list ends inside the screen";
  EXPECT_LE(list.width, std::max(choice->GetSize().x, choice->GetBestListWidth()) + 40)
      << "as wide as the presets' names: the headings do not widen it";
  SaveScreenPart(dialog->GetScreenRect().Union(list), "choice-open");
  qvtest::PressKey(WXK_ESCAPE);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return choice->GetListRect().IsEmpty(); }, 5000));

  ClickAt(choice->GetScreenRect().GetPosition() + choice->GetSize() / 2);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !choice->GetListRect().IsEmpty(); }, 5000));
  EXPECT_EQ(ServerListings(), 1) << "a second click fills nothing";
  qvtest::PressKey(WXK_ESCAPE);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return choice->GetListRect().IsEmpty(); }, 5000));
}

// A person's walk over the window as it opens, its presets choice and the
// page it opens on clicked and typed into (the tab tools left alone, so the
// page stays), Tab and Shift+Tab round the whole window; after each step
// every field shows what the server's job holds.
TEST_F(PresetsChoiceGui, APersonsWalkOverTheOpenedWindowFindsEveryFieldShowingTheJob) {
  OpenDriverWindow();
  QVPresetsControl* presets = GetPresetsControl(*frame);
  ASSERT_NE(presets, nullptr);
  wxWindow* const choice = presets->GetChoice();
  wxWindow* const page = frame->GetPage(frame->GetCurrentTab());
  qvtest::PersonWalk walk;
  walk.root = frame;
  walk.agrees = [&] { return qvtest::FieldsShowTheJob(frame); };
  walk.leaveAlone = [&](wxWindow* w) {
    if (w == choice) return false;
    for (wxWindow* p = w; p; p = p->GetParent())
      if (p == page) return false;
    return true;
  };
  walk.perKind = 3;
  EXPECT_TRUE(qvtest::WalkAsPerson(walk));
  EXPECT_GE(walk.clicked, 3) << "the presets choice and the page's choices";
  EXPECT_EQ(walk.typedInto, 3) << "three texts into the copies";
  EXPECT_GE(walk.tabStops, 8);
  EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "presets", "walk", "after"));
}

// The presets' windows under the desktop's themes: the main window's header
// with its choice, the save dialog and the manage dialog (its list and
// details); every text readable under the light,
// dark and high-contrast themes, pictures of each under the dark one and of
// the save dialog at scale 2.
TEST_F(PresetsChoiceGui, ThePresetsWindowsReadUnderEachTheme) {
  OpenDriverWindow();
  auto* presets = dynamic_cast<QVPresetBase*>(GetPresetsControl(*frame));
  ASSERT_NE(presets, nullptr);
  // Clear of the main window, which the name dialog, made without a parent,
  // would lie under.
  auto openName = [&]() -> wxWindow* {
    auto* name = new DlgPresetName(nullptr, L"Save Preset", {L"Mine"}, {L"Glossy"}, true, false, false, L"Mine");
    const int room = wxGetDisplaySize().x - name->GetSize().x;
    name->Move(std::max(0, std::min(dialog->GetScreenRect().GetRight() + 10, room)), 20);
    name->Show();
    return name;
  };
  auto openManage = [&]() -> wxWindow* {
    auto* manage = new QVDlgPresets(kInstance, dialog, presets, "Manage Presets", L"");
    manage->Show();
    return manage;
  };
  auto close = [](wxWindow* w) {
    w->Destroy();
    qvtest::PumpEvents();
  };
  EXPECT_TRUE(qvtest::CheckReadable(dialog)) << "the window as opened";
  {
    qvtest::ThemeScope dark(qvtest::Theme::Dark);
    QVUIManager& manager = *m_session->GetUIManager();
    manager.DestroyMainUI();
    qvtest::PumpEvents();
    ASSERT_EQ(manager.OpenMainUI(kInstance, "Job settings", nullptr, nullptr, false), ID_DIALOG_OK);
    frame = dynamic_cast<QVFrame*>(manager.GetMainUI());
    dialog = dynamic_cast<QVDialogBox*>(manager.GetDialog());
    ASSERT_NE(dialog, nullptr);
    dialog->Move(20, 20);
    dialog->Show();
    dialog->Raise();
    qvtest::PumpEvents();
    EXPECT_TRUE(qvtest::CheckReadable(dialog)) << "the window under the dark theme";
    EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "presets", "choice", "dark"));
    presets = dynamic_cast<QVPresetBase*>(GetPresetsControl(*frame));
    ASSERT_NE(presets, nullptr);
  }
  EXPECT_TRUE(qvtest::CheckThemes({{"save-name", openName, close}, {"manage", openManage, close}}, "presets"));
  EXPECT_TRUE(qvtest::SaveScaledScreenshot(openName, close, "presets", "save-name"));
}

// Manage Presets as it opens: Tab goes round every control it shows and
// comes back by Shift+Tab.
TEST_F(PresetsChoiceGui, TabReachesEveryControlOfManagePresets) {
  OpenDriverWindow();
  auto* presets = dynamic_cast<QVPresetBase*>(GetPresetsControl(*frame));
  ASSERT_NE(presets, nullptr);
  auto* manage = new QVDlgPresets(kInstance, dialog, presets, "Manage Presets", L"");
  manage->Show();
  qvtest::PumpEvents();
  EXPECT_TRUE(qvtest::ActivateWindow(manage));
  EXPECT_TRUE(qvtest::TabReachesEveryControl(manage));
  manage->Destroy();
  qvtest::PumpEvents();
}

// Save Preset opened from the choice as a person opens it: Tab goes round
// every control it shows without leaving it, and comes back by Shift+Tab;
// Escape closes it.
TEST_F(PresetsChoiceGui, TabReachesEveryControlOfSavePreset) {
  OpenDriverWindow();
  auto* presets = dynamic_cast<QVPresetBase*>(GetPresetsControl(*frame));
  ASSERT_NE(presets, nullptr);
  auto* choice = dynamic_cast<QVPresetChoiceCtrl*>(presets->GetChoice());
  ASSERT_NE(choice, nullptr);
  qvtest::DialogStep<DlgPresetName> walked([&](DlgPresetName& d) {
    EXPECT_TRUE(qvtest::ActivateWindow(&d));
    EXPECT_EQ(wxWindow::FindFocus(), d.GetNameField()) << "the name field has the focus as it opens";
    EXPECT_TRUE(qvtest::TabReachesEveryControl(&d));
    qvtest::PressKey(WXK_ESCAPE);
    qvtest::PumpUntil([&] { return !d.IsModal(); }, 4000);
    EXPECT_EQ(d.GetReturnCode(), ID_DIALOG_CANCEL) << "Escape cancels";
  });
  ClickAt(choice->GetScreenRect().GetPosition() + choice->GetSize() / 2);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !choice->GetListRect().IsEmpty(); }, 5000));
  qvtest::PressKey(WXK_HOME);
  qvtest::PressKey(WXK_RETURN);
  qvtest::PumpUntil([&] { return walked.ran && !qvtest::AnyModalDialog(); }, 5000);
  ASSERT_TRUE(walked.ran);
}

// Save Preset with real keys: the blank of a two-word name and a full stop
// typed mid-name are refused where they were typed, the next character lands
// in their place, and Enter saves and lists the name as the field kept it.
TEST_F(PresetsChoiceGui, SavePresetRefusesATypedBlankInPlaceAndSavesTheNameKept) {
  OpenDriverWindow();
  auto* presets = dynamic_cast<QVPresetBase*>(GetPresetsControl(*frame));
  ASSERT_NE(presets, nullptr);
  auto* choice = dynamic_cast<QVPresetChoiceCtrl*>(presets->GetChoice());
  ASSERT_NE(choice, nullptr);
  qvtest::DialogStep<DlgPresetName> typed([](DlgPresetName& d) {
    wxTextCtrl* field = d.GetNameField();
    ASSERT_TRUE(qvtest::FocusWithKeyboard(field));
    qvtest::TypeText("Fresh tabs");
    EXPECT_EQ(U(field->GetValue()), "Freshtabs") << "the blank refused";
    for (int i = 0; i < 4; ++i) qvtest::PressKey(WXK_LEFT);
    qvtest::TypeText(".");
    EXPECT_EQ(U(field->GetValue()), "Freshtabs") << "the full stop refused";
    EXPECT_EQ(field->GetInsertionPoint(), 5) << "the caret where the refused character went";
    qvtest::TypeText("-");
    EXPECT_EQ(U(field->GetValue()), "Fresh-tabs");
    qvtest::PressKey(WXK_RETURN);
    qvtest::PumpUntil([&] { return !d.IsModal(); }, 4000);
    EXPECT_EQ(d.GetReturnCode(), ID_DIALOG_OK) << "Enter saves";
  });
  // The list opened by a click (which fills it first), Save Preset chosen by keys.
  ClickAt(choice->GetScreenRect().GetPosition() + choice->GetSize() / 2);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !choice->GetListRect().IsEmpty(); }, 5000));
  qvtest::PressKey(WXK_HOME);
  qvtest::PressKey(WXK_RETURN);
  qvtest::PumpUntil([&] { return typed.ran && !qvtest::AnyModalDialog(); }, 5000);
  ASSERT_TRUE(typed.ran);
  // Neither the name nor the fields the click left ask anything.
  EXPECT_EQ(prompts, std::vector<std::string>());
  const std::vector<String> entries = presets->GetEntries();
  EXPECT_EQ(std::count(entries.begin(), entries.end(), String(L"   Fresh-tabs")), 1);
  EXPECT_EQ(U(presets->GetSelectedPresetName()), "   Fresh-tabs");
  const std::string file = qvtest::ReadFile(presets->GetPresetsFile());
  EXPECT_NE(file.find("Title = \"Fresh-tabs\""), std::string::npos) << file;
}
