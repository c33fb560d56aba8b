// The job view under a display: the page preview of the simulated demo
// server's twelve-page job (the pictures fetched by the job loader, the
// missing ones blank), its keys and closing while it loads; the Basic tab's
// hint balloon, Customize... button and dialog; the Tools tab's tiles.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>
#include <mutex>
#include <condition_variable>
#include <fstream>
#include <functional>
#include <iterator>
#include <typeinfo>
#include <memory>

#include <wx/toplevel.h>
#include <wx/file.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/stattext.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/dcmemory.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/log.h>
#include <wx/xml/xml.h>

#include "quillset/uitext/LanguageFolders.h"
#include "tests/quillset/qvmanager/OnlineServerEnv.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/registry/QVCtrlData.h"
#include "quillset/qvmanager/KeyValueArrays.h"
#include "quillset/qvmanager/QVResourceManager.h"
#include "quillset/qvmanager/QVUIConfig.h"
#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/mainwindow/HintCtrl.h"
#include "quillset/ui/jobview/InstallJobView.h"
#include "quillset/ui/jobview/JobOverview.h"
#include "quillset/ui/mixedmedia/PageGeometry.h"
#include "quillset/ui/jobview/JobViewSheetPane.h"
#include "quillset/ui/jobview/JobMediaView.h"
#include "quillset/ui/jobview/PagePreview.h"
#include "quillset/ui/jobview/QuickAccessDialog.h"
#include "quillset/ui/mainwindow/ToolsButtonPanel.h"
#include "quillset/ui/jobview/AutomationRequest.h"
#include "quillset/ui/tabs/QVDetailsTab.h"
#include "quillset/ui/mainwindow/MessageTracker.h"
#include "quillset/ui/mainwindow/PanelHeader.h"
#include "quillset/registry/QVLocalFiles.h"
#include "platform/os/Settings.h"
#include "corvane/control.h"
#include "framework/DialogResult.h"
#include "quillset/ui/mainwindow/QVFrame.h"
#include "quillset/ui/mainwindow/QuickAccessRules.h"
#include "quillset/ui/mixedmedia/QVUIMixedMedia.h"
#include "quillset/ui/mainwindow/ToolsControls.h"
#include "quillset/uibase/controls/GroupedList.h"
#include "quillset/uibase/controls/ReportList.h"
#include "serverdatamanager/zqsdm/SDMMemory.h"
#include "quillset/ui/jobview/AutomationResponder.h"
#include "tests/quillset/session/SessionTestEnv.h"
#include "tests/support/GuiTest.h"
#include "tests/support/HostRoadKit.h"
#include "tests/support/PickKit.h"
#include "tests/support/JobAgreement.h"
#include "tests/support/KeyWalk.h"
#include "tests/support/PersonWalk.h"
#include "tests/support/ReaderWalk.h"
#include "tests/support/TestEnv.h"
#include "tests/support/ThemeWalk.h"
#include "tests/support/WindowChecks.h"
#include "tests/support/ModelAccess.h"

using namespace sdmtest;

namespace {

std::string U(const String& s) { return std::string(s.utf8_str()); }

const ::testing::Environment* const kQuickProcessor = ::testing::AddGlobalTestEnvironment(new QuickProcessor);

// Every file name directly in the folder, sorted.
std::vector<std::string> FilesIn(const wxString& folder) {
  std::vector<std::string> out;
  wxDir dir(folder);
  if (!dir.IsOpened()) return out;
  wxString name;
  for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_FILES); more; more = dir.GetNext(&name))
    out.push_back(std::string(name.utf8_str()));
  std::sort(out.begin(), out.end());
  return out;
}

// ---- the page preview over the simulated server -----------------------------------
class PreviewOnline : public OnlineServerTest {
 protected:
  static constexpr int kSlot = 5;
  void SetUp() override {
    OnlineServerTest::SetUp();
    m_previousUserData = GetLanguageFolders().userDataFolder;
    GetLanguageFolders().userDataFolder = m_user.Path();
  }
  void TearDown() override {
    // A dialog a failed check left open goes before its session.
    for (wxWindow* top : std::vector<wxWindow*>(wxTopLevelWindows.begin(), wxTopLevelWindows.end()))
      if (dynamic_cast<QVDlgTabPreview*>(top) && !wxPendingDelete.Member(top)) top->Destroy();
    qvtest::PumpEvents();
    GetCtrlData().UnregisterUISession(kSlot);
    m_session.reset();
    if (m_index) Remove(m_index);
    m_demo.reset();
    GetLanguageFolders().userDataFolder = m_previousUserData;
    OnlineServerTest::TearDown();
  }
  // The demo server copy, job `id` added and a session over it in the slot.
  QVUISession* OpenJob(const wchar_t* id) {
    m_demo = std::make_unique<DemoCopy>("192.168.10.72");
    m_server = StartServer(*m_demo, SDM_FLAG_FILES | SDM_FLAG_INSTALLABLE, m_table, m_sdm, m_index);
    if (!m_server) return nullptr;
    KeyValueArray* attributes = nullptr;
    qvmgr::KeyValueVectorToSdmArray({StringPair(L"ID", id), StringPair(L"pdl", L"pdf")}, &attributes);
    int32_t job = -1;
    m_server->AddJob(0, attributes, &job);
    zqsdm::SDMFreeTyped(attributes);
    EXPECT_EQ(job, 0);
    int mode = 3;
    m_session = std::make_unique<QVUISession>(m_server, &mode, job, L"preview");
    EXPECT_TRUE(m_session->IsUsable());
    m_session->SetSessionIndex(kSlot);
    GetCtrlData().RegisterUISession(kSlot, m_session.get());
    return m_session.get();
  }
  wxString JobFolder(const wchar_t* id) { return m_session->GetResourceManager()->GetSessionSubFolder(kSlot, id); }
  // A preview shown until its twelve pages are in.
  QVDlgTabPreview* ShowPreview(const wchar_t* id, int expected) {
    auto* dialog = new QVDlgTabPreview(kSlot, nullptr, id);
    dialog->Move(20, 20);
    dialog->Show();
    EXPECT_TRUE(qvtest::PumpUntil([&] { return dialog->GetView()->GetStoredCount() >= expected; }, 200000))
        << dialog->GetView()->GetStoredCount() << " pages stored";
    qvtest::PumpEvents();
    return dialog;
  }

  qvtest::TempDir m_user;
  wxString m_previousUserData;
  std::unique_ptr<DemoCopy> m_demo;
  Table m_table{25};
  Session m_sdm;
  uint64_t m_index = 0;
  QVServer* m_server = nullptr;
  std::unique_ptr<QVUISession> m_session;
};

TEST_F(PreviewOnline, TheTwelvePagesArriveTheMissingOnesBlankAndTheTurnedOneUpright) {
  ASSERT_NE(OpenJob(L"1004"), nullptr);
  ASSERT_EQ(m_server->GetJobPageCount(L"1004"), 12);
  QVDlgTabPreview* dialog = ShowPreview(L"1004", 12);
  EXPECT_EQ(dialog->GetPageCount(), 12);
  EXPECT_EQ(U(dialog->GetTitle()), "Preview");
  // The server holds pictures of pages 1, 2, 3, 5, 8 and 12: those are fetched,
  // under the page's number from 0; the rest stay blank.
  EXPECT_EQ(FilesIn(JobFolder(L"1004")),
            (std::vector<std::string>{"0.jpg", "1.jpg", "11.jpg", "2.jpg", "4.jpg", "7.jpg"}));
  PageControl* pages = dialog->GetPageControl();
  for (int page = 1; page <= 12; ++page) {
    const bool present = page == 1 || page == 2 || page == 3 || page == 5 || page == 8 || page == 12;
    EXPECT_EQ(pages->IsPageFailed(page - 1), !present) << "page " << page;
  }
  // Page 2 came a quarter turn away: it is stored turned (80 x 60 -> 60 x 80).
  wxImage second(JobFolder(L"1004") + "/1.jpg", wxBITMAP_TYPE_JPEG);
  ASSERT_TRUE(second.IsOk());
  EXPECT_EQ(second.GetWidth(), 60);
  EXPECT_EQ(second.GetHeight(), 80);
  EXPECT_FALSE(wxFileName::FileExists(JobFolder(L"1004") + "/1.jpg.turning")) << "the turn's temporary file is gone";
  EXPECT_TRUE(qvtest::CheckLayout(dialog));
  EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "jobview", "preview-1004", "loaded"));

  // End shows the last pages, Home the first ones again.
  QVUIBitmaps* view = dialog->GetView();
  ASSERT_TRUE(qvtest::FocusWithKeyboard(view));
  qvtest::PressKey(WXK_END);
  qvtest::PumpEvents();
  int x = 0, y = 0;
  view->GetViewStart(&x, &y);
  EXPECT_GT(x, 0);
  EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "jobview", "preview-1004", "end"));
  qvtest::PressKey(WXK_HOME);
  qvtest::PumpEvents();
  view->GetViewStart(&x, &y);
  EXPECT_EQ(x, 0);
  // Tab goes from the pages to Close and back.
  auto* close = dynamic_cast<wxButton*>(dialog->FindWindow(wxID_CANCEL));
  ASSERT_NE(close, nullptr);
  EXPECT_TRUE(qvtest::WalkTab({{close, "Close"}, {view, "pages"}}));
  std::vector<String> toDelete;
  dialog->AddFilesToDelete(toDelete);
  EXPECT_TRUE(toDelete.empty()) << "the pictures stay for the next opening";
  dialog->Destroy();
  qvtest::PumpEvents();

  // Opened again, the pictures on disk are used as they are.
  const wxDateTime before = wxFileName(JobFolder(L"1004") + "/0.jpg").GetModificationTime();
  QVDlgTabPreview* again = ShowPreview(L"1004", 12);
  EXPECT_EQ(FilesIn(JobFolder(L"1004")).size(), 6u);
  EXPECT_EQ(wxFileName(JobFolder(L"1004") + "/0.jpg").GetModificationTime(), before);
  EXPECT_TRUE(qvtest::SaveScreenshot(again, "jobview", "preview-1004", "reopened"));
  again->Destroy();
  qvtest::PumpEvents();
}

TEST_F(PreviewOnline, ClosingWhileThePagesLoadStopsTheLoadersAtOnce) {
  ASSERT_NE(OpenJob(L"1004"), nullptr);
  for (int round = 0; round < 3; ++round) {
    auto* dialog = new QVDlgTabPreview(kSlot, nullptr, L"1004");
    dialog->Show();
    qvtest::PumpEvents();
    const auto started = std::chrono::steady_clock::now();
    dialog->Destroy();
    qvtest::PumpEvents();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3)) << "round " << round;
  }
}

// The server slow to hand out a picture (its preview calls paced on the
// library's clock, which the test moves): Close, pressed by keys while a
// page is being fetched, ends the preview at once; the main window keeps the
// page list until that call ends, and the picture still arrives on disk.
// The preview calls paced; the clock back to real time and the pace gone at
// the end, so that a call still waiting answers before the session ends.
// A watchdog gives the clock back to real time after 20 seconds, so that a
// Close that waits for the server fails the test instead of hanging it.
struct PacedPreviews {
  PacedPreviews(long ms, bool manualClock) {
    for (const char* call : {"JOBM_getPreviewFilename2", "JOBM_getPreviewFilename", "FT_getFile"})
      corvane_ctl_pace_call(call, ms);
    if (!manualClock) return;
    corvane_ctl_use_manual_clock(1);
    m_watchdog = std::thread([this] {
      std::unique_lock<std::mutex> lock(m_lock);
      if (!m_done.wait_for(lock, std::chrono::seconds(20), [this] { return m_over; })) corvane_ctl_use_manual_clock(0);
    });
  }
  ~PacedPreviews() {
    if (m_watchdog.joinable()) {
      {
        std::lock_guard<std::mutex> lock(m_lock);
        m_over = true;
      }
      m_done.notify_all();
      m_watchdog.join();
    }
    for (const char* call : {"JOBM_getPreviewFilename2", "JOBM_getPreviewFilename", "FT_getFile"})
      corvane_ctl_pace_call(call, 0);
    corvane_ctl_use_manual_clock(0);
  }
  std::mutex m_lock;
  std::condition_variable m_done;
  bool m_over = false;
  std::thread m_watchdog;
};

TEST_F(PreviewOnline, CloseDuringASlowFetchEndsAtOnce) {
  ASSERT_NE(OpenJob(L"1004"), nullptr);
  PacedPreviews paced(60000, true);
  auto* main = new wxFrame(nullptr, wxID_ANY, "main window");
  main->Show();
  auto* dialog = new QVDlgTabPreview(kSlot, main, L"1004");
  dialog->Show();
  qvtest::PumpEvents();
  PageControl* pages = dialog->GetPageControl();
  ASSERT_NE(pages, nullptr);
  // The loader is inside the first page's call.
  ASSERT_TRUE(qvtest::PumpUntil([] { return corvane_ctl_paced_calls_waiting() > 0; }, 10000));
  EXPECT_FALSE(pages->JobLoaderEnded());
  EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "jobview", "preview-1004", "slow-fetch"));
  auto* close = dynamic_cast<wxButton*>(dialog->FindWindow(wxID_CANCEL));
  ASSERT_NE(close, nullptr);
  ASSERT_TRUE(qvtest::FocusWithKeyboard(close));
  const auto started = std::chrono::steady_clock::now();
  qvtest::PressKey(WXK_SPACE);
  qvtest::PumpUntil([&] { return !dialog->IsShown(); }, 5000);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2)) << "Close waited for the server";
  EXPECT_FALSE(dialog->IsShown());
  EXPECT_TRUE(dialog->IsLoaderKept());
  dialog->Destroy();
  qvtest::PumpEvents();
  PreviewLoaderKeeper* keeper = PreviewLoaderKeeper::Of(main);
  EXPECT_EQ(keeper->KeptCount(), 1u);
  // The server answers: the loader ends after that one page, and the keeper
  // lets the page list go.
  for (int call = 0; call < 2 && keeper->KeptCount() != 0; ++call) {
    qvtest::PumpUntil([] { return corvane_ctl_paced_calls_waiting() > 0; }, 5000);
    corvane_ctl_advance_clock(60000);
    qvtest::PumpUntil([&] { return keeper->KeptCount() == 0; }, 2000);
  }
  EXPECT_EQ(keeper->KeptCount(), 0u);
  EXPECT_EQ(FilesIn(JobFolder(L"1004")), (std::vector<std::string>{"0.jpg"})) << "the page in flight was kept";
  EXPECT_EQ(corvane_ctl_call_count("JOBM_getPreviewFilename2"), 1) << "no further page was asked for";
  main->Destroy();
  qvtest::PumpEvents();
}

// Closed with its main window while a call is still in flight, the page list
// goes with the window, once the call has ended.
TEST_F(PreviewOnline, AKeptLoaderGoesWithTheMainWindow) {
  ASSERT_NE(OpenJob(L"1004"), nullptr);
  PacedPreviews paced(400, false);
  auto* main = new wxFrame(nullptr, wxID_ANY, "main window");
  auto* dialog = new QVDlgTabPreview(kSlot, main, L"1004");
  dialog->Show();
  ASSERT_TRUE(qvtest::PumpUntil([] { return corvane_ctl_paced_calls_waiting() > 0; }, 10000));
  dialog->Close();
  EXPECT_TRUE(dialog->IsLoaderKept());
  dialog->Destroy();
  main->Destroy();
  qvtest::PumpEvents();
  EXPECT_LE(corvane_ctl_call_count("JOBM_getPreviewFilename2"), 1);
}

TEST_F(PreviewOnline, AJobIdThatIsNoPlainNameMakesNoFolderAndFetchesNothing) {
  ASSERT_NE(OpenJob(L"1004"), nullptr);
  const wxString root = m_session->GetResourceManager()->GetFolder();
  auto* dialog = new QVDlgTabPreview(kSlot, nullptr, L"../1004");
  dialog->Show();
  qvtest::PumpEvents();
  EXPECT_FALSE(wxFileName::DirExists(root + "/1004"));
  EXPECT_FALSE(wxFileName::DirExists(root + "/" + wxString::Format("%d", kSlot) + "/1004"));
  for (int page = 0; page < dialog->GetPageCount(); ++page) EXPECT_TRUE(dialog->GetPageControl()->IsPageFailed(page));
  dialog->Destroy();
  qvtest::PumpEvents();
}

// ---- the main window's Basic and Tools tabs ------------------------------------------
template <class T>
using WhenModal = qvtest::DialogStep<T>;

class QuickAccessGui : public sessiontest::SessionTest {
 protected:
  static constexpr int kInstance = 6;
  void SetUp() override {
    sessiontest::SessionTest::SetUp();
    m_previousFactory = GetMainUIFactory();
    InstallMainWindowFactory(L"");
    InstallJobView();
  }
  void TearDown() override {
    if (m_session) m_session->GetUIManager()->DestroyMainUI();
    qvtest::PumpEvents();
    GetCtrlData().UnregisterUISession(kInstance);
    m_session.reset();
    SetQuickAccessDialogRunner(nullptr);
    SetTabPreviewRunner(nullptr);
    SetMainUIFactory(m_previousFactory);
    sessiontest::SessionTest::TearDown();
  }
  // With `handedIn`, one job as the server hands it in, loaded by the
  // session's own road; else `jobs` jobs over the description's defaults.
  void Open(int mode, const std::string& extraLines = std::string(), int jobs = 1,
            const KeyValuePairList* handedIn = nullptr) {
    StartServer("servers/demo/ppd/demo.ppd", false, extraLines);
    if (handedIn) jobs = 0;
    for (int i = 0; i < jobs; ++i) AddServerJob(sessiontest::Pairs({{"*ZQDuplex", "None"}}), L"job" + IntToString(i));
    if (handedIn) AddServerJob(*handedIn, L"job0");
    m_session = sessiontest::SessionTest::Open(mode);
    m_session->SetSessionIndex(kInstance);
    GetCtrlData().RegisterUISession(kInstance, m_session.get());
    if (handedIn) {
      m_session->LoadJobSettings();
    } else {
      StartJobs(*m_session);
      sessiontest::ApplyDescriptionDefaults(M());
      M().SetCurrentValue(L"*ZQDuplex", L"None");
      M().SetCurrentValue(L"*num copies", L"1");
    }
    QVUIManager& manager = *m_session->GetUIManager();
    ASSERT_EQ(manager.OpenMainUI(kInstance, "Job settings", nullptr, nullptr, false), ID_DIALOG_OK);
    frame = dynamic_cast<QVFrame*>(manager.GetMainUI());
    dialog = dynamic_cast<QVDialogBox*>(manager.GetDialog());
    ASSERT_TRUE(frame && dialog);
    dialog->SetSize(dialog->FromDIP(wxSize(780, 640)));
    dialog->Move(20, 20);
    dialog->Show();
    dialog->Raise();
    qvtest::PumpEvents();
  }
  ZQControlInfo& M() { return qvtest::EditModel(*m_session); }
  QVGroupPanel* Basic() { return frame->GetPage(frame->FindTabIndex(L"KDBasic")); }
  template <class W>
  static W* FindChild(wxWindow* root) {
    for (wxWindow* child : root->GetChildren()) {
      if (auto* w = dynamic_cast<W*>(child)) return w;
      if (W* inner = FindChild<W>(child)) return inner;
    }
    return nullptr;
  }
  wxButton* CustomizeButton() {
    QVGroupPanel* page = Basic();
    if (!page || !page->GetHeader()) return nullptr;
    for (wxWindow* child : page->GetHeader()->GetChildren())
      if (auto* b = dynamic_cast<wxButton*>(child))
        if (b->GetLabel() == "Customize...") return b;
    return nullptr;
  }
  std::unique_ptr<QVUISession> m_session;
  QVMainUIFactory* m_previousFactory = nullptr;
  QVFrame* frame = nullptr;
  QVDialogBox* dialog = nullptr;
};

TEST_F(QuickAccessGui, TheHintShowsUntilItsCloseIconIsClickedAndThenStaysAway) {
  Open(sessiontest::kModeVP);
  frame->SelectTabById(L"KDBasic");
  qvtest::PumpEvents();
  HintCtrl* hint = FindChild<HintCtrl>(Basic());
  ASSERT_NE(hint, nullptr);
  EXPECT_TRUE(hint->IsShownOnScreen());
  ASSERT_GE(hint->GetLines().size(), 3u);
  EXPECT_EQ(U(hint->GetLines().front()), " ");
  EXPECT_EQ(U(hint->GetLines().back()), " ");
  ASSERT_NE(CustomizeButton(), nullptr);
  EXPECT_TRUE(qvtest::CheckLayout(Basic()));
  EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "jobview", "vp-KDBasic", "hint"));

  // A click beside the icon leaves it; a click on the drawn icon closes it.
  qvtest::ClickOn(hint, wxPoint(hint->GetCloseRect().GetLeft() - 30, hint->GetCloseRect().GetTop() + 4));
  EXPECT_TRUE(hint->IsShown());
  qvtest::ClickOn(hint, hint->GetCloseRect().GetPosition() + wxPoint(hint->GetCloseRect().width / 2, hint->GetCloseRect().height / 2));
  qvtest::PumpUntil([&] { return qvmain::ReadQuickAccessHint(kHostVP, QVFrame::GetLibraryFolder()) == 1u; }, 2000);
  EXPECT_FALSE(hint->IsShown());
  EXPECT_EQ(qvmain::ReadQuickAccessHint(kHostVP, QVFrame::GetLibraryFolder()), 1u);
  EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "jobview", "vp-KDBasic", "hint-closed"));

  // The window opened again shows no hint.
  m_session->GetUIManager()->DestroyMainUI();
  qvtest::PumpEvents();
  ASSERT_EQ(m_session->GetUIManager()->OpenMainUI(kInstance, "Job settings", nullptr, nullptr, false), ID_DIALOG_OK);
  frame = dynamic_cast<QVFrame*>(m_session->GetUIManager()->GetMainUI());
  EXPECT_EQ(FindChild<HintCtrl>(Basic()), nullptr);
}

TEST_F(QuickAccessGui, ABasicXPSDriverHasNeitherHintNorCustomizeButton) {
  Open(sessiontest::kModeVP, "*%ZqnSpecialOption *ZQIsBasicXPSDrvr True\n");
  frame->SelectTabById(L"KDBasic");
  qvtest::PumpEvents();
  ASSERT_NE(Basic(), nullptr);
  EXPECT_EQ(FindChild<HintCtrl>(Basic()), nullptr);
  EXPECT_EQ(CustomizeButton(), nullptr);
  EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "jobview", "vp-KDBasic", "basic-xps"));
}

TEST_F(QuickAccessGui, CustomizeAddsAShortcutMovesItAndThePageIsRebuiltFromTheList) {
  Open(sessiontest::kModeVP);
  frame->SelectTabById(L"KDBasic");
  qvtest::PumpEvents();
  QVGroupPanel* before = Basic();
  wxButton* customize = CustomizeButton();
  ASSERT_NE(customize, nullptr);
  std::vector<std::string> shown;
  WhenModal<QVDlgBasicView> step([&](QVDlgBasicView& d) {
    for (const String& id : d.GetCurrentIds()) shown.push_back(U(id));
    EXPECT_TRUE(qvtest::CheckLayout(&d));
    EXPECT_TRUE(qvtest::SaveScreenshot(&d, "jobview", "quick-access-dialog", "opened"));
    // Pages per Sheet from the list of what is offered, then moved to the top.
    CNVerticalHeaderCtrl* available = d.GetAvailableList();
    int row = -1;
    for (int r = 0; r < available->GetRowCount(); ++r)
      if (available->GetFlatRowEntry(r).first == "*ZQNUpOption") row = r;
    ASSERT_GE(row, 0) << "Pages per Sheet is offered";
    EXPECT_EQ(U(available->GetFlatRowEntry(row).second), "Pages per Sheet");
    // A screen reader reads the offered shortcuts on screen as the list's
    // items (the groups' headers among them, expanded), a chosen one
    // selected, over the accessibility bus.
    const int firstItem = 1;  // below the first group's header
    available->SelectOnly(firstItem);
    qvtest::PumpEventsInAnyLoop();
    EXPECT_TRUE(qvtest::CheckToldOverTheBus(&d));
    std::vector<wxString> items, shownRows, selected, expanded;
    for (const qvtest::ReaderObject& o : qvtest::ReadWindowOverTheBus(available))
      if (o.role == "list item") {
        items.push_back(o.name);
        if (o.Has("selected")) selected.push_back(o.name);
        if (o.Has("expanded")) expanded.push_back(o.name);
      }
    for (int r = 0; r < available->GetRowCount(); ++r)
      if (!available->ReaderRowRect(r).IsEmpty()) shownRows.push_back(available->ReaderRowText(r));
    EXPECT_EQ(items, shownRows);
    EXPECT_EQ(selected, std::vector<wxString>{available->ReaderRowText(firstItem)});
    EXPECT_FALSE(expanded.empty());
    EXPECT_EQ(expanded.front(), available->ReaderRowText(0));
    available->SelectOnly(row);
    d.UpdateButtons();
    qvtest::PumpEventsInAnyLoop();
    wxWindow* add = d.FindWindow(d.GetAddId());
    ASSERT_TRUE(add && add->IsEnabled());
    qvtest::ClickOn(add);
    qvtest::PumpEventsInAnyLoop();
    ASSERT_EQ(U(d.GetCurrentIds().back()), "*ZQNUpOption");
    wxWindow* up = d.FindWindow(d.GetUpId());
    wxWindow* down = d.FindWindow(d.GetDownId());
    ASSERT_TRUE(up && down);
    EXPECT_TRUE(up->IsEnabled());
    EXPECT_FALSE(down->IsEnabled()) << "the last item cannot go down";
    for (size_t i = 1; i < d.GetCurrentIds().size(); ++i) {
      qvtest::ClickOn(up);
      qvtest::PumpEventsInAnyLoop();
    }
    EXPECT_EQ(U(d.GetCurrentIds().front()), "*ZQNUpOption");
    EXPECT_FALSE(up->IsEnabled());
    EXPECT_TRUE(qvtest::SaveScreenshot(&d, "jobview", "quick-access-dialog", "added-and-moved"));
    qvtest::ClickOn(d.FindWindow(ID_DIALOG_OK));
  });
  qvtest::ClickOn(customize);
  qvtest::PumpUntil([&] { return step.ran; }, 20000);
  ASSERT_TRUE(step.ran);
  EXPECT_EQ(shown, (std::vector<std::string>{"*num copies", "*PageSize", "*ZQDuplex"}))
      << "the description's defaults while nothing is stored";
  QVUIConfig* config = m_session->GetUIConfig();
  ASSERT_NE(config, nullptr);
  std::vector<std::string> stored;
  for (const String& id : config->m_basicControlKeys) stored.push_back(U(id));
  EXPECT_EQ(stored, (std::vector<std::string>{"*ZQNUpOption", "*num copies", "*PageSize", "*ZQDuplex"}));
  // The page is made anew once the click is over, with the new control first.
  qvtest::PumpUntil([&] { return Basic() != before; }, 5000);
  QVGroupPanel* after = Basic();
  ASSERT_NE(after, before);
  EXPECT_TRUE(after->IsShown());
  EXPECT_NE(after->ControlForKey(L"*ZQNUpOption"), nullptr);
  EXPECT_EQ(FindChild<HintCtrl>(after), nullptr) << "Customize closed the hint, which stays closed";
  EXPECT_EQ(qvmain::ReadQuickAccessHint(kHostVP, QVFrame::GetLibraryFolder()), 1u);
  qvtest::PumpEvents();
  EXPECT_TRUE(qvtest::CheckLayout(after));
  EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "jobview", "vp-KDBasic", "customized"));

  // Opened again and left with OK unchanged: nothing is stored, the page stays.
  WhenModal<QVDlgBasicView> unchanged([&](QVDlgBasicView& d) { qvtest::ClickOn(d.FindWindow(ID_DIALOG_OK)); });
  qvtest::ClickOn(CustomizeButton());
  qvtest::PumpUntil([&] { return unchanged.ran; }, 20000);
  qvtest::PumpEvents();
  EXPECT_EQ(Basic(), after);
}

TEST_F(QuickAccessGui, TheCustomizeDialogWorksFromTheKeyboard) {
  Open(sessiontest::kModeVP);
  frame->SelectTabById(L"KDBasic");
  qvtest::PumpEvents();
  wxButton* customize = CustomizeButton();
  ASSERT_NE(customize, nullptr);
  // Tab visits every enabled control in reading order and comes round.
  {
    auto* d = new QVDlgBasicView(kInstance, dialog);
    d->Show();
    qvtest::PumpEvents();
    CNVerticalHeaderCtrl* available = d->GetAvailableList();
    ASSERT_TRUE(qvtest::FocusWithKeyboard(available));
    std::vector<qvtest::TabStop> stops;
    const std::vector<std::pair<wxWindow*, const char*>> order = {
        {d->FindWindow(d->GetAddId()), "Add"},     {d->FindWindow(d->GetRemoveId()), "Remove"},
        {d->GetCurrentList(), "current"},          {d->FindWindow(d->GetUpId()), "Move Up"},
        {d->FindWindow(d->GetDownId()), "Move Down"}, {d->FindWindow(kIdQuickAccessDefaults), "Defaults"},
        {d->FindWindow(ID_DIALOG_OK), "OK"},               {d->FindWindow(ID_DIALOG_CANCEL), "Cancel"}};
    for (const auto& stop : order) {
      ASSERT_NE(stop.first, nullptr) << stop.second;
      if (stop.first->IsEnabled()) stops.push_back({stop.first, stop.second});
    }
    stops.push_back({available, "available"});
    EXPECT_TRUE(qvtest::WalkTab(stops));
    d->Destroy();
    qvtest::PumpEvents();
  }
  // Opened by its button: Escape cancels.
  bool escaped = false;
  WhenModal<QVDlgBasicView> first([&](QVDlgBasicView& d) {
    ASSERT_TRUE(qvtest::FocusWithKeyboard(d.GetAvailableList()));
    qvtest::PressKey(WXK_ESCAPE);
    escaped = !d.IsModal();
  });
  qvtest::ClickOn(customize);
  qvtest::PumpUntil([&] { return first.ran; }, 20000);
  ASSERT_TRUE(first.ran);
  EXPECT_TRUE(escaped) << "Escape cancels";
  QVUIConfig* config = m_session->GetUIConfig();
  EXPECT_TRUE(config->m_basicControlKeys.empty());

  // Defaults by its mnemonic; Enter on the default button stores the change.
  bool entered = false;
  WhenModal<QVDlgBasicView> second([&](QVDlgBasicView& d) {
    ASSERT_TRUE(qvtest::ChooseListRowByKeys(d.GetCurrentList(), 0));
    ASSERT_TRUE(qvtest::PressByKeys(d.FindWindow(d.GetRemoveId())));
    qvtest::PumpEventsInAnyLoop();
    ASSERT_EQ(d.GetCurrentIds().size(), 2u);
    qvtest::PressKey('D', wxMOD_ALT);
    qvtest::PumpEventsInAnyLoop();
    EXPECT_EQ(d.GetCurrentIds().size(), 3u) << "Alt+D restores the defaults";
    ASSERT_TRUE(qvtest::ChooseListRowByKeys(d.GetCurrentList(), 0));
    ASSERT_TRUE(qvtest::PressByKeys(d.FindWindow(d.GetRemoveId())));
    ASSERT_TRUE(qvtest::FocusWithKeyboard(d.GetAvailableList()));
    qvtest::PressKey(WXK_RETURN);
    qvtest::PumpEventsInAnyLoop();
    entered = !d.IsModal();
  });
  qvtest::ClickOn(CustomizeButton());
  qvtest::PumpUntil([&] { return second.ran; }, 20000);
  ASSERT_TRUE(second.ran);
  EXPECT_TRUE(entered) << "Enter presses OK";
  std::vector<std::string> stored;
  for (const String& id : config->m_basicControlKeys) stored.push_back(U(id));
  EXPECT_EQ(stored, (std::vector<std::string>{"*PageSize", "*ZQDuplex"}));
}

TEST_F(QuickAccessGui, TheToolTilesDrawTheirTextsAndKeepTheirButtons) {
  Open(sessiontest::kModeVP);
  auto* host = new wxFrame(nullptr, wxID_ANY, "tools", wxPoint(20, 20), wxDefaultSize);
  host->SetSizer(new wxBoxSizer(wxVERTICAL));
  auto* tools = new QVToolsControls(kInstance, host, L"");
  host->GetSizer()->Add(tools, 1, wxEXPAND);
  host->SetSize(host->FromDIP(wxSize(760, 300)));
  host->Show();
  host->Layout();
  qvtest::PumpEvents();
  ToolsButtonPanel* tile = FindChild<ToolsButtonPanel>(tools);
  ASSERT_NE(tile, nullptr);
  EXPECT_EQ(U(tile->GetTitle()), "Netpanel");
  ASSERT_GE(tile->GetLines().size(), 1u);
  EXPECT_EQ(U(tile->GetLines().front()).rfind("Tolva Netpanel", 0), 0u);
  auto* web = dynamic_cast<wxButton*>(tools->FindWindow(kIdNetpanelLaunch));
  ASSERT_NE(web, nullptr);
  EXPECT_EQ(web->GetParent(), tile);
  EXPECT_EQ(web->GetSize().x, tools->FromDIP(176));
  EXPECT_GE(tile->GetSize().y, tools->FromDIP(100));
  EXPECT_GT(web->GetPosition().x, tile->GetTextRight()) << "the button leaves the texts their room";
  EXPECT_TRUE(qvtest::CheckLayout(tools));
  EXPECT_TRUE(qvtest::SaveScreenshot(host, "jobview", "tools", "tile"));
  host->Destroy();
  qvtest::PumpEvents();
}

TEST_F(QuickAccessGui, TheWindowShowsTheJobsPreviewModallyAndRemovesItsFilesWhenItGoes) {
  Open(sessiontest::kModeVP);
  bool shown = false;
  WhenModal<QVDlgTabPreview> preview([&](QVDlgTabPreview& d) {
    shown = true;
    EXPECT_EQ(U(d.GetTitle()), "Preview");
    EXPECT_EQ(d.GetParent(), dialog);
    EXPECT_NE(d.GetView(), nullptr);
  });
  EXPECT_TRUE(frame->ShowTabPreview(dialog, L"job0"));
  EXPECT_TRUE(shown);
  EXPECT_TRUE(frame->GetFilesToDeleteAtClose().empty()) << "the previews are kept for the next opening";
  // Without the job view installed there is nothing to show.
  const QVTabPreviewRunner previous = SetTabPreviewRunner(nullptr);
  EXPECT_FALSE(frame->ShowTabPreview(dialog, L"job0"));
  SetTabPreviewRunner(previous);
  // The window's list: each file goes with the window, a missing one is passed over.
  qvtest::TempDir scratch;
  const wxString kept = scratch.Path() + "/kept.txt", listed = scratch.Path() + "/listed.txt";
  wxFile().Create(kept);
  wxFile().Create(listed);
  frame->AddFileToDeleteAtClose(scratch.Path() + "/absent.txt");
  frame->AddFileToDeleteAtClose(listed);
  m_session->GetUIManager()->DestroyMainUI();
  qvtest::PumpEvents();
  frame = nullptr;
  EXPECT_FALSE(wxFileExists(listed));
  EXPECT_TRUE(wxFileExists(kept));
}

// ---- UI automation through the main window's tracker ------------------------------
class AutomationGui : public QuickAccessGui {
 protected:
  void OpenWithTracker() {
    ASSERT_TRUE(qvos::WriteUserSetting(kTrackerSetting, L"1"));
    // A password setting on the Job Info tab, for the masking.
    Open(sessiontest::kModeVP,
         "*%ZqnFlags *ZQSecretPwd Opsdesk|Password\n*%ZqnGroup x KDJobInfo/Job Info:\n"
         "*%ZqnJobNote *ZQSecretPwd/Secret: 16: The secret\n*%DefaultZQSecretPwd: \"\"\n");
    ASSERT_NE(frame->GetTracker(), nullptr);
  }
  // The request as the requester's block; the tracker's answer (1: handed on).
  long Send(int32_t op, const std::string& path, const std::string& answer, const std::string& value = "",
            uint8_t keep = 0) {
    std::vector<uint8_t> b(qvauto::kValueAt, 0);
    for (int i = 0; i < 4; ++i) b[static_cast<size_t>(i)] = static_cast<uint8_t>(static_cast<uint32_t>(op) >> (8 * i));
    b[qvauto::kKeepAnswerAt] = keep;
    std::memcpy(&b[qvauto::kControlPathAt], path.data(), std::min(path.size(), qvauto::kControlPathSize));
    std::memcpy(&b[qvauto::kAnswerPathAt], answer.data(), std::min(answer.size(), qvauto::kAnswerPathSize));
    b.insert(b.end(), value.begin(), value.end());
    b.push_back(0);
    return frame->GetTracker()->HandleRequest(b.data(), b.size());
  }
  wxString Folder() const { return qvfiles::GetUserDataFolder() + "/Automation"; }
  std::string Answer(const char* name = "answer.xml") { return qvtest::ReadFile(Folder() + "/" + name); }
  bool HasAnswer(const char* name = "answer.xml") { return wxFileName::FileExists(Folder() + "/" + name); }
  String Now(const wchar_t* key) {
    String v;
    M().GetCurrentValue(key, v);
    return v;
  }
};

TEST_F(AutomationGui, DuplexIsListedSetAndReadBackThroughTheWindow) {
  OpenWithTracker();
  frame->SelectTabById(L"KDBasic");
  qvtest::PumpEvents();
  // The options of the setting behind the label.
  ASSERT_EQ(Send(qvauto::kListControlOptions, "Layout!!Duplex:", "answer.xml"), 1);
  std::string answer = Answer();
  EXPECT_NE(answer.find("<UIElement Name=\"Layout\" Key=\"KDLayout\">"), std::string::npos) << answer;
  EXPECT_NE(answer.find("<UIElement Name=\"Duplex:\" Key=\"*ZQDuplex\">"), std::string::npos) << answer;
  EXPECT_NE(answer.find("<Option Name=\"Long Edge\" Key=\"DuplexNoTumble\"/>"), std::string::npos) << answer;
  EXPECT_EQ(frame->GetCurrentTab(), frame->FindTabIndex(L"KDBasic")) << "listing changes no tab";

  // Set as the user would pick it: the Layout tab comes to the front.
  ASSERT_EQ(Send(qvauto::kSetControlValue, "Layout!!Duplex:", "answer.xml", "Long Edge"), 1);
  qvtest::PumpEvents();
  EXPECT_EQ(frame->GetCurrentTab(), frame->FindTabIndex(L"KDLayout"));
  EXPECT_EQ(U(Now(L"*ZQDuplex")), "DuplexNoTumble");
  EXPECT_FALSE(HasAnswer()) << "a set that works answers nothing; the old answer went first";
  EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "jobview", "automation-KDLayout", "duplex-set"));

  // Focus brings the tab to the front and the control behind the label
  // takes the focus.
  frame->SelectTabById(L"KDBasic");
  qvtest::PumpEvents();
  ASSERT_EQ(Send(qvauto::kFocusControl, "Layout!!Duplex:", "answer.xml"), 1);
  qvtest::PumpEvents();
  EXPECT_EQ(frame->GetCurrentTab(), frame->FindTabIndex(L"KDLayout"));
  wxWindow* focused = wxWindow::FindFocus();
  ASSERT_NE(focused, nullptr);
  wxWindow* duplex = frame->FindControlForKey(L"*ZQDuplex");
  ASSERT_NE(duplex, nullptr);
  EXPECT_TRUE(focused == duplex || duplex->IsDescendant(focused)) << typeid(*focused).name();
  EXPECT_FALSE(HasAnswer());

  // Read back from the window.
  ASSERT_EQ(Send(qvauto::kReadCurrentSelection, "Layout!!Duplex:", "answer.xml"), 1);
  answer = Answer();
  EXPECT_NE(answer.find("<UIElement Name=\"Duplex:\" Key=\"*ZQDuplex\" CurrentSelection=\"Long Edge\"/>"),
            std::string::npos)
      << answer;

  // The whole group: an empty element first, then each setting with its value.
  ASSERT_EQ(Send(qvauto::kListGroupControls, "Layout", "group.xml"), 1);
  answer = Answer("group.xml");
  EXPECT_NE(answer.find("<UIElement Name=\"Layout\" Key=\"KDLayout\">\n    <UIElement/>"), std::string::npos) << answer;
  EXPECT_NE(answer.find("Key=\"*ZQDuplex\" DefaultValue=\"Long Edge\""), std::string::npos) << answer;

  // Two answers kept: one root, in request order.
  ASSERT_EQ(Send(qvauto::kReadCurrentSelection, "Layout!!Duplex:", "kept.xml", "", 1), 1);
  ASSERT_EQ(Send(qvauto::kReadCurrentSelection, "Layout!!No Such:", "kept.xml", "", 1), 1) << "the tracker's answer";
  answer = Answer("kept.xml");
  const size_t first = answer.find("CurrentSelection=\"Long Edge\"");
  const size_t second = answer.find("<Error>Sorry! Unable to find the control:-No Such:</Error>");
  EXPECT_NE(first, std::string::npos) << answer;
  EXPECT_NE(second, std::string::npos) << answer;
  EXPECT_LT(first, second);
  EXPECT_EQ(answer.find("<QVResultData>"), answer.rfind("<QVResultData>"));
}

TEST_F(AutomationGui, AReportListACheckBoxAndAButtonAnswerAsTabled) {
  OpenWithTracker();
  // Reset on the Layout tab is pressed after the request returns.
  M().SetCurrentValue(L"*ZQDuplex", L"DuplexTumble");
  frame->SelectTabById(L"KDLayout");
  qvtest::PumpEvents();
  frame->RefreshBuiltPages();
  ASSERT_EQ(Send(qvauto::kPressButton, "Layout!!Reset", "answer.xml"), 1);
  EXPECT_EQ(U(Now(L"*ZQDuplex")), "DuplexTumble") << "queued, not yet pressed";
  qvtest::PumpEvents();
  EXPECT_EQ(U(Now(L"*ZQDuplex")), "None");
  EXPECT_FALSE(HasAnswer());
  // The control is looked for on the shown page only.
  ASSERT_EQ(Send(qvauto::kPressButton, "Media!!Nothing Here", "answer.xml"), 1);
  EXPECT_NE(Answer().find("<Error>Sorry! Unable to find the control:-Nothing Here</Error>"), std::string::npos);
  // "OnChild": only a match after a dialog counts, and the page holds none.
  ASSERT_EQ(Send(qvauto::kReadCurrentSelection, "OnChild!!Duplex:", "answer.xml"), 1);
  EXPECT_NE(Answer().find("Unable to find the control:-Duplex:"), std::string::npos);
  // A report list is no list of items: reading or setting it is the error answer.
  frame->SelectTabById(L"KDLayout");
  QVGroupPanel* page = frame->GetCurrentPage();
  auto* label = new wxStaticText(page, wxID_ANY, "Report:", wxDefaultPosition, wxDefaultSize, 0, "staticText");
  auto* report = new CNListCtrl(page, wxID_ANY, wxDefaultPosition, wxSize(100, 60), wxLC_REPORT);
  report->InsertColumn(0, "Name");
  report->InsertItem(0, "First");
  ASSERT_EQ(report->GetName(), "listCtrl");
  ASSERT_EQ(Send(qvauto::kReadCurrentSelection, "Layout!!Report:", "answer.xml"), 1);
  EXPECT_NE(Answer().find("<Error>Sorry! Unable to find the control:-Report:</Error>"), std::string::npos) << Answer();
  ASSERT_EQ(Send(qvauto::kSetControlValue, "Layout!!Report:", "answer.xml", "First"), 1);
  EXPECT_NE(Answer().find("<Error>Sorry! Unable to find the control:-Report:</Error>"), std::string::npos) << Answer();
  // A check box is clicked when the value asks for the other state; "true"
  // on a set box leaves it set.
  auto* check = new wxCheckBox(page, wxID_ANY, "Flag", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "check");
  int clicks = 0;
  check->Bind(wxEVT_CHECKBOX, [&](wxCommandEvent&) { ++clicks; });
  ASSERT_EQ(Send(qvauto::kSetControlValue, "Layout!!Flag", "answer.xml", "true"), 1);
  EXPECT_TRUE(check->GetValue());
  EXPECT_EQ(clicks, 1);
  ASSERT_EQ(Send(qvauto::kSetControlValue, "Layout!!Flag", "answer.xml", "true"), 1);
  EXPECT_TRUE(check->GetValue()) << "asked for the state it has: no click";
  EXPECT_EQ(clicks, 1);
  ASSERT_EQ(Send(qvauto::kReadCurrentSelection, "Layout!!Flag", "answer.xml"), 1);
  EXPECT_NE(Answer().find("CurrentSelection=\"true\""), std::string::npos) << Answer();
  ASSERT_EQ(Send(qvauto::kSetControlValue, "Layout!!Flag", "answer.xml", "toggle"), 1);
  EXPECT_FALSE(check->GetValue()) << "any other value clicks";
  EXPECT_FALSE(HasAnswer());
  check->Destroy();
  report->Destroy();
  label->Destroy();
  // Operations outside 0 to 5 do nothing but clear the old answer.
  EXPECT_EQ(Send(6, "Layout!!Duplex:", "answer.xml"), 1);
  EXPECT_FALSE(HasAnswer());
  EXPECT_EQ(Send(-1, "Layout!!Duplex:", "answer.xml"), 1);
}

TEST_F(AutomationGui, AnswersGoNowhereButThePrivateFolderAndPasswordsAreMasked) {
  OpenWithTracker();
  qvtest::TempDir outside;
  const std::string victim = std::string(outside.File("victim.xml").utf8_str());
  ASSERT_TRUE(qvtest::WriteFile(outside.File("victim.xml"), "keep me"));
  ASSERT_EQ(Send(qvauto::kReadCurrentSelection, "Layout!!No Such:", "first.xml"), 1);
  EXPECT_TRUE(HasAnswer("first.xml"));
  // A full path or one with a folder part: nothing deleted, nothing written.
  EXPECT_EQ(Send(qvauto::kReadCurrentSelection, "Layout!!No Such:", victim), 1);
  EXPECT_EQ(qvtest::ReadFile(outside.File("victim.xml")), "keep me");
  EXPECT_EQ(Send(qvauto::kListGroupControls, "Layout", "../victim.xml"), 1);
  EXPECT_FALSE(wxFileName::FileExists(qvfiles::GetUserDataFolder() + "/victim.xml"));
  struct stat st {};
  ASSERT_EQ(stat(Folder().utf8_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  // A block shorter than its fixed part is refused by the responder.
  std::vector<uint8_t> shortBlock(100, 0);
  shortBlock[0] = 4;
  EXPECT_EQ(GetJobViewAutomationResponder().Respond(frame, shortBlock.data(), shortBlock.size()), 0);

  // A password setting's value never leaves the window.
  M().SetCurrentValue(L"*ZQSecretPwd", L"hunter2");
  frame->SelectTabById(L"KDJobInfo");
  qvtest::PumpEvents();
  frame->RefreshBuiltPages();
  qvtest::PumpEvents();
  ASSERT_EQ(Send(qvauto::kListGroupControls, "Job Info", "secret.xml"), 1);
  std::string answer = Answer("secret.xml");
  EXPECT_EQ(answer.find("hunter2"), std::string::npos) << answer;
  EXPECT_NE(answer.find("Key=\"*ZQSecretPwd\" DefaultValue=\"********\""), std::string::npos) << answer;
  Send(qvauto::kReadCurrentSelection, "Job Info!!Secret:", "secret.xml");
  answer = Answer("secret.xml");
  EXPECT_EQ(answer.find("hunter2"), std::string::npos) << answer;
}

// Four requesters on threads of their own send at once while the window's
// loop runs: each request runs on the window's thread, one at a time, and
// each requester finds its own answer complete when its call returns.
TEST_F(AutomationGui, RequestsFromFourThreadsRunOnTheWindowsThread) {
  OpenWithTracker();
  frame->SelectTabById(L"KDLayout");
  qvtest::PumpEvents();
  constexpr int kThreads = 4, kRounds = 5;
  const std::string folder(Folder().utf8_str());
  auto read = [](const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  std::atomic<int> finished{0};
  std::vector<std::vector<long>> answers(kThreads);
  std::vector<std::vector<std::string>> files(kThreads);
  std::vector<std::thread> requesters;
  for (int t = 0; t < kThreads; ++t)
    requesters.emplace_back([&, t] {
      for (int n = 0; n < kRounds; ++n) {
        const std::string name = "t" + std::to_string(t) + "-" + std::to_string(n) + ".xml";
        answers[t].push_back(Send(n % 2 ? qvauto::kListControlOptions : qvauto::kReadCurrentSelection,
                                  "Layout!!Duplex:", name));
        files[t].push_back(read(folder + "/" + name));  // complete when the call returned
      }
      ++finished;
    });
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (finished < kThreads && std::chrono::steady_clock::now() < end) {
    qvtest::PumpEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  for (std::thread& t : requesters) t.join();
  for (int t = 0; t < kThreads; ++t) {
    EXPECT_EQ(answers[t], std::vector<long>(kRounds, 1)) << "requester " << t;
    for (int n = 0; n < kRounds; ++n) {
      const std::string& answer = files[t][static_cast<size_t>(n)];
      EXPECT_NE(answer.find("<UIElement Name=\"Duplex:\" Key=\"*ZQDuplex\""), std::string::npos) << answer;
      EXPECT_NE(answer.find(n % 2 ? "<Option Name=\"Long Edge\"" : "CurrentSelection="), std::string::npos) << answer;
    }
  }
}

// A value longer than the field takes (the 16-character secret) is refused
// whole at once with the error answer; one that fits is set.
TEST_F(AutomationGui, AValueLongerThanItsFieldIsRefusedAtOnce) {
  OpenWithTracker();
  frame->SelectTabById(L"KDJobInfo");
  qvtest::PumpEvents();
  auto field = [&] {
    auto* text = dynamic_cast<wxTextCtrl*>(GetJobViewAutomationResponder().FindControlWindow(*frame, "Secret:", ""));
    return text ? std::string(text->GetValue().utf8_str()) : std::string("(no field)");
  };
  ASSERT_EQ(field(), "");
  for (const size_t length : {size_t(17), size_t(64 * 1024 - 1)}) {  // the longest a request carries
    ASSERT_EQ(Send(qvauto::kSetControlValue, "Job Info!!Secret:", "long.xml", std::string(length, 'x')), 1);
    EXPECT_NE(Answer("long.xml").find("<Error>Sorry! Unable to find the control:-Secret:</Error>"), std::string::npos)
        << length;
    EXPECT_EQ(field(), "") << length;
  }
  ASSERT_EQ(Send(qvauto::kSetControlValue, "Job Info!!Secret:", "long.xml", std::string(16, 'y')), 1);
  EXPECT_FALSE(HasAnswer("long.xml"));
  EXPECT_EQ(field(), std::string(16, 'y'));
}

// A release PIN that only the description's "Password" flag makes a secret,
// in the job as the server hands it in: no answer holds it.
TEST_F(AutomationGui, AFlaggedPinOfAHandedInJobIsMaskedInEveryAnswer) {
  ASSERT_TRUE(qvos::WriteUserSetting(kTrackerSetting, L"1"));
  const KeyValuePairList job = sessiontest::Pairs({{"ZQJobPIN", "4711"}, {"ZQDuplex", "None"}, {"num copies", "1"}});
  Open(sessiontest::kModeVP,
       "*%ZqnFlags *ZQJobPIN Opsdesk|Password|Numeric\n*%ZqnGroup x KDJobInfo/Job Info:\n"
       "*%ZqnJobNote *ZQJobPIN/Release PIN: 8: PIN\n",
       1, &job);
  ASSERT_NE(frame->GetTracker(), nullptr);
  ASSERT_EQ(U(Now(L"*ZQJobPIN")), "4711");
  frame->SelectTabById(L"KDJobInfo");
  qvtest::PumpEvents();
  // The Job Info page as a person meets it: its fields show the job.
  // The print range is left alone: its "Pages:" row clicked with no pages
  // shows none while the job keeps "All" (the print range control's own rule).
  qvtest::PersonWalk walk;
  walk.root = frame->GetCurrentPage();
  walk.agrees = [&] { return qvtest::FieldsShowTheJob(walk.root); };
  wxWindow* range = frame->FindControlForKey(L"*ZQPageRange");
  walk.leaveAlone = [range](wxWindow* w) { return range && (w == range || range->IsDescendant(w)); };
  EXPECT_TRUE(qvtest::WalkAsPerson(walk));
  qvtest::PumpEvents();
  ASSERT_EQ(U(Now(L"*ZQJobPIN")), "4711");
  // The PIN's field hides what it holds; a new PIN typed and left with Tab
  // is the job's.
  wxWindow* control = frame->FindControlForKey(L"*ZQJobPIN");
  ASSERT_NE(control, nullptr);
  auto* field = dynamic_cast<wxTextCtrl*>(control);
  if (!field) field = FindChild<wxTextCtrl>(control);
  ASSERT_NE(field, nullptr);
  EXPECT_TRUE(field->HasFlag(wxTE_PASSWORD));
  EXPECT_EQ(U(field->GetValue()), "4711");
  ASSERT_TRUE(qvtest::TypeInto(field, "1234", true));
  qvtest::PumpEvents();
  EXPECT_EQ(U(field->GetValue()), "1234");
  EXPECT_EQ(U(Now(L"*ZQJobPIN")), "1234");
  EXPECT_TRUE(qvtest::SaveScreenshot(frame->GetCurrentPage(), "jobview", "automation-KDJobInfo", "pin-typed"));
  ASSERT_EQ(Send(qvauto::kListGroupControls, "Job Info", "pin.xml"), 1);
  std::string answer = Answer("pin.xml");
  EXPECT_EQ(answer.find("1234"), std::string::npos) << answer;
  EXPECT_NE(answer.find("Key=\"*ZQJobPIN\" DefaultValue=\"********\""), std::string::npos) << answer;
  ASSERT_EQ(Send(qvauto::kReadCurrentSelection, "Job Info!!Release PIN:", "read.xml"), 1);
  answer = Answer("read.xml");
  EXPECT_EQ(answer.find("1234"), std::string::npos) << answer;
  EXPECT_NE(answer.find("Key=\"*ZQJobPIN\" CurrentSelection=\"********\""), std::string::npos) << answer;
  EXPECT_EQ(U(Now(L"*ZQJobPIN")), "1234");
}

// What stands in the answers' place: an open Automation folder is made
// private; a link, FIFO or folder where an answer goes is refused, never
// opened or followed, and what a link names is kept; an Automation folder
// that is a link is refused; control characters of a request still give an
// answer the toolkit's strict reader takes.
TEST_F(AutomationGui, ALinkFifoOrOpenFolderInTheAnswersPlaceIsRefusedAndAnswersStayReadable) {
  OpenWithTracker();
  frame->SelectTabById(L"KDLayout");
  qvtest::PumpEvents();
  const std::string folder(Folder().fn_str());
  ASSERT_EQ(::mkdir(folder.c_str(), 0777), 0);
  ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
  ASSERT_EQ(Send(qvauto::kReadCurrentSelection, "Layout!!Duplex:", "answer.xml"), 1);
  struct stat st {};
  ASSERT_EQ(::stat(folder.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0700u);
  EXPECT_TRUE(HasAnswer());
  ASSERT_EQ(::stat((folder + "/answer.xml").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);

  qvtest::TempDir outside;
  ASSERT_EQ(::chmod(std::string(outside.Path().fn_str()).c_str(), 0755), 0);
  const std::string victim(outside.File("victim.xml").fn_str());
  ASSERT_TRUE(qvtest::WriteFile(outside.File("victim.xml"), "keep me"));
  ASSERT_EQ(::symlink(victim.c_str(), (folder + "/link.xml").c_str()), 0);
  ASSERT_EQ(::mkfifo((folder + "/fifo.xml").c_str(), 0600), 0);
  ASSERT_EQ(::mkdir((folder + "/folder.xml").c_str(), 0700), 0);
  for (const char* name : {"link.xml", "fifo.xml", "folder.xml"}) {
    for (uint8_t keep : {uint8_t(0), uint8_t(1)}) {
      SCOPED_TRACE(std::string(name) + (keep ? " kept" : " replaced"));
      // A found control, a failed search and a listing: each writes or adds.
      EXPECT_EQ(Send(qvauto::kReadCurrentSelection, "Layout!!Duplex:", name, "", keep), 1);
      EXPECT_EQ(Send(qvauto::kReadCurrentSelection, "Layout!!No Such:", name, "", keep), 1);
      EXPECT_EQ(Send(qvauto::kListGroupControls, "Layout", name, "", keep), 1);
    }
  }
  EXPECT_EQ(qvtest::ReadFile(outside.File("victim.xml")), "keep me");
  ASSERT_EQ(::lstat((folder + "/link.xml").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  ASSERT_EQ(::lstat((folder + "/fifo.xml").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  ASSERT_EQ(::lstat((folder + "/folder.xml").c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));

  // Control characters in the label: the answer still reads as XML.
  ASSERT_EQ(Send(qvauto::kReadCurrentSelection, std::string("Layout!!No\x01Such\x1f\x7f:"), "control.xml"), 1);
  {
    wxLogNull quiet;
    wxXmlDocument doc;
    ASSERT_TRUE(doc.Load(Folder() + "/control.xml")) << Answer("control.xml");
    ASSERT_NE(doc.GetRoot(), nullptr);
    EXPECT_EQ(U(doc.GetRoot()->GetNodeContent()), "");
    ASSERT_NE(doc.GetRoot()->GetChildren(), nullptr);
    EXPECT_EQ(U(doc.GetRoot()->GetChildren()->GetNodeContent()), "Sorry! Unable to find the control:-NoSuch\x7f:");
  }

  // The Automation folder itself a link to a folder elsewhere: refused,
  // nothing written there.
  ASSERT_EQ(wxFileName::Rmdir(Folder(), wxPATH_RMDIR_RECURSIVE), true);
  ASSERT_EQ(::symlink(std::string(outside.Path().fn_str()).c_str(), folder.c_str()), 0);
  EXPECT_EQ(Send(qvauto::kReadCurrentSelection, "Layout!!No Such:", "answer.xml"), 1);
  EXPECT_FALSE(wxFileName::FileExists(outside.File("answer.xml")));
  ASSERT_EQ(::stat(std::string(outside.Path().fn_str()).c_str(), &st), 0);
  EXPECT_NE(st.st_mode & 07777, 0700u) << "the folder the link names is not touched";
  ::unlink(folder.c_str());
}

// ---- the job overview in the Driver host -------------------------------------------------
class OverviewGui : public QuickAccessGui {
 protected:
  void OpenDriver(int jobs) {
    Open(sessiontest::kModeDriver, std::string(), jobs);
    overview = dynamic_cast<QVUIJobOverview*>(frame->GetJobOverview());
  }
  QVUIJobOverview* overview = nullptr;
};

// The job view folded and unfolded by its arrow: Tab goes round every
// control of the window, the panes shown by the arrow among them, and
// comes back by Shift+Tab.
TEST_F(OverviewGui, TabReachesEveryControlWithTheViewFoldedAndUnfolded) {
  OpenDriver(1);
  ASSERT_NE(overview, nullptr);
  wxWindow* top = wxGetTopLevelParent(overview);
  ASSERT_TRUE(qvtest::ActivateWindow(top));
  EXPECT_TRUE(qvtest::TabReachesEveryControl(top)) << "folded";
  QVJobOverviewPanelHeader* header = overview->GetHeader();
  const wxRect arrow = header->GetArrowHitArea();
  qvtest::ClickOn(header, wxPoint(arrow.x + arrow.width / 2, arrow.y + arrow.height / 2));
  ASSERT_TRUE(overview->IsExpanded());
  qvtest::PumpEvents();
  ASSERT_TRUE(overview->GetBodyPane()->IsShownOnScreen());
  EXPECT_TRUE(qvtest::TabReachesEveryControl(top)) << "unfolded";
}

TEST_F(OverviewGui, OneJobShowsItsSheetAndTheStripAndFoldsByItsArrow) {
  OpenDriver(1);
  ASSERT_NE(overview, nullptr) << "the Driver host shows the overview";
  EXPECT_FALSE(overview->IsExpanded()) << "the configuration's default";
  EXPECT_EQ(overview->GetHeader()->GetArrowState(), 2);
  EXPECT_FALSE(overview->GetBodyPane()->IsShown());
  frame->SelectTabById(L"KDLayout");
  qvtest::PumpEvents();
  EXPECT_EQ(U(overview->GetHeader()->GetText()), "Job View: Layout");
  // A release beside the arrow does nothing; on it the panes unfold.
  QVJobOverviewPanelHeader* header = overview->GetHeader();
  qvtest::ClickOn(header, wxPoint(header->GetSize().x / 2, header->GetSize().y / 2));
  EXPECT_FALSE(overview->IsExpanded());
  const wxRect arrow = header->GetArrowHitArea();
  qvtest::ClickOn(header, wxPoint(arrow.x + arrow.width / 2, arrow.y + arrow.height / 2));
  ASSERT_TRUE(overview->IsExpanded());
  EXPECT_EQ(header->GetArrowState(), 4);
  qvtest::PumpEvents();
  EXPECT_TRUE(overview->GetBodyPane()->IsShownOnScreen());
  EXPECT_EQ(U(overview->GetBodyPane()->GetTitle()), "Body + Finishing");
  EXPECT_EQ(U(overview->GetMediaPane()->GetTitle()), "Media Exceptions");
  EXPECT_TRUE(overview->GetBodyPane()->IsSingleJobMode());
  overview->GetBodyPane()->GetDrawingPanel()->Update();
  qvtest::PumpEvents();
  EXPECT_FALSE(overview->GetBodyPane()->GetBodyRect().IsEmpty()) << "the job's sheet was drawn";
  EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "jobview", "driver-overview", "simplex"));

  // A duplex job draws both sides; the main window passes the change on.
  const wxRect simplex = overview->GetBodyPane()->GetBodyRect();
  M().SetCurrentValue(L"*ZQDuplex", L"DuplexNoTumble");
  frame->UpdateJobOverview(L"*ZQDuplex", L"DuplexNoTumble");
  overview->GetBodyPane()->GetDrawingPanel()->Update();
  qvtest::PumpEvents();
  EXPECT_GT(overview->GetBodyPane()->GetBodyRect().width, simplex.width * 2) << "two sides 4 DIP apart";
  EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "jobview", "driver-overview", "duplex"));

  // The expanded state goes into the configuration with the placement.
  frame->StoreWindowPlacement();
  EXPECT_TRUE(m_session->GetUIConfig()->m_jobOverview);
  // Pages without settings hide it.
  int plain = -1;
  for (int i = 0; i < frame->GetTabCount() && plain < 0; ++i)
    if (!frame->GetPage(i)->ShowsJobOverview()) plain = i;
  if (plain >= 0) {
    frame->SelectTab(plain);
    qvtest::PumpEvents();
    EXPECT_FALSE(overview->IsShown());
  }
  frame->SelectTabById(L"KDLayout");
  qvtest::PumpEvents();
  EXPECT_TRUE(overview->IsShown());
}

TEST_F(OverviewGui, SeveralJobsListTheirNamesAndTableTheTabsSettings) {
  OpenDriver(3);
  ASSERT_NE(overview, nullptr);
  overview->ToggleExpanded();
  frame->SelectTabById(L"KDLayout");
  M().SetSelectedJobs({0, 1, 2});
  frame->ShowOverviewJobs();
  qvtest::PumpEvents();
  QVUIJobViewPanel1* body = overview->GetBodyPane();
  QVUIJobViewPanel2* media = overview->GetMediaPane();
  EXPECT_EQ(U(body->GetTitle()), "Jobs: ");
  EXPECT_TRUE(media->GetTitle().empty());
  EXPECT_FALSE(body->IsSingleJobMode());
  std::vector<std::string> names;
  for (const String& n : body->GetJobNames()) names.push_back(U(n));
  EXPECT_EQ(names, (std::vector<std::string>{"job0", "job1", "job2"}));
  // One column per setting of the Layout tab, one value per job.
  const std::vector<String> keys = media->GetColumnKeys();
  ASSERT_FALSE(keys.empty());
  EXPECT_NE(std::find(keys.begin(), keys.end(), L"*ZQDuplex"), keys.end());
  ASSERT_EQ(media->GetColumnValues().size(), keys.size());
  EXPECT_EQ(media->GetColumnValues().front().size(), 3u);
  EXPECT_EQ(media->GetColumnWidths().size(), keys.size());
  const size_t duplex = static_cast<size_t>(std::find(keys.begin(), keys.end(), L"*ZQDuplex") - keys.begin());
  EXPECT_EQ(U(media->GetColumnValues()[duplex][1]), "Off");
  for (const auto& column : media->GetColumnValues())
    for (const String& cell : column) EXPECT_FALSE(!cell.empty() && IsEmptyString(cell)) << "no empty-value marker shown";
  // A changed setting refreshes its column for every row.
  // (the jobs edited together all take the first one's value).
  ASSERT_EQ(M().SetJobValue(0, StringPair(L"*ZQDuplex", L"DuplexTumble")), 0);
  EXPECT_TRUE(media->OnSettingChanged(L"*ZQDuplex", L"DuplexTumble"));
  for (const String& cell : media->GetColumnValues()[duplex]) {
    EXPECT_NE(U(cell), "Off");
    EXPECT_EQ(cell, media->GetColumnValues()[duplex][0]);
  }
  EXPECT_FALSE(media->OnSettingChanged(L"*ZQNoSuchKey", L"x")) << "a key off the tab changes nothing";
  media->GetDrawingPanel()->Update();
  body->GetDrawingPanel()->Update();
  qvtest::PumpEvents();
  EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "jobview", "driver-overview", "three-jobs"));
  // The table scrolled sideways: its headers follow by the same amount.
  EXPECT_EQ(media->GetContentMargin(), media->FromDIP(10));
  media->GetDrawingPanel()->Scroll(3, 0);
  media->GetDrawingPanel()->Refresh();
  media->GetDrawingPanel()->Update();
  qvtest::PumpEvents();
  ASSERT_EQ(media->GetDrawingPanel()->GetScrollPos(wxHORIZONTAL), 3) << "the table is wider than its pane";
  EXPECT_EQ(media->GetContentMargin(), media->FromDIP(10) - 30);
  EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "jobview", "driver-overview", "three-jobs-scrolled"));
  media->GetDrawingPanel()->Scroll(0, 0);
  media->GetDrawingPanel()->Update();
  qvtest::PumpEvents();

  // A double click on the second name edits that job alone.
  const wxRect second = body->JobNameRect(1);
  ASSERT_FALSE(second.IsEmpty());
  EXPECT_GT(second.y, body->JobNameRect(0).GetBottom());
  wxScrolledWindow* namePane = body->GetDrawingPanel();
  // Beside the names nothing happens.
  qvtest::DoubleClickOn(namePane, namePane->CalcScrolledPosition(wxPoint(second.GetRight() + 40, second.y + second.height / 2)));
  qvtest::PumpEvents();
  EXPECT_FALSE(body->IsSingleJobMode());
  qvtest::DoubleClickOn(namePane, namePane->CalcScrolledPosition(wxPoint(second.x + 2, second.y + second.height / 2)));
  qvtest::PumpEvents();
  std::vector<int> selected;
  M().GetSelectedJobs(selected);
  EXPECT_EQ(selected, (std::vector<int>{1}));
  EXPECT_TRUE(body->IsSingleJobMode());
  EXPECT_EQ(U(body->GetTitle()), "Body + Finishing");
  EXPECT_EQ(body->GetListOffset(), 0);
}

// The table's cells are the Details tab's texts: through the window's Details
// controls when it has them, worded the same way from the window alone in the
// Driver host, which has no Details tab; passwords masked, empty ones empty.
class OverviewCellsGui : public OverviewGui {
 protected:
  void CheckCells(bool withDetails);
};

void OverviewCellsGui::CheckCells(bool withDetails) {
  const std::string secret =
      "*%ZqnFlags *ZQSecretPwd Opsdesk|Password\n*%ZqnGroup x KDJobInfo/Job Info:\n"
      "*%ZqnJobNote *ZQSecretPwd/Secret: 16: The secret\n*%DefaultZQSecretPwd: \"\"\n";
  // The Driver host has no Details tab: the About page stands in for it.
  QVPageMaker previous;
  if (withDetails) previous = SetPageMaker(qvmain::PageClass::About, &NewDetailsPage);
  Open(sessiontest::kModeDriver, secret, 3);
  if (withDetails) SetPageMaker(qvmain::PageClass::About, previous);
  overview = dynamic_cast<QVUIJobOverview*>(frame->GetJobOverview());
  ASSERT_NE(overview, nullptr);
  QVDetailsControls* details = nullptr;
  if (withDetails) {
    frame->SelectTabById(L"KDAbout");
    qvtest::PumpEvents();
    details = frame->GetDetailsControls();
    ASSERT_NE(details, nullptr);
  }
  EXPECT_EQ(frame->GetDetailsControls(), details);
  ASSERT_EQ(M().SetJobValue(0, StringPair(L"*ZQSecretPwd", L"hunter2")), 0);
  ASSERT_EQ(M().SetJobValue(1, StringPair(L"*ZQSecretPwd", L"")), 0);
  ASSERT_EQ(M().SetJobValue(2, StringPair(L"*ZQDuplex", L"DuplexTumble")), 0);
  overview->ToggleExpanded();
  M().SetSelectedJobs({0, 1, 2});
  QVUIJobViewPanel2* media = overview->GetMediaPane();
  for (const wchar_t* tab : {L"KDJobInfo", L"KDLayout"}) {
    SCOPED_TRACE(U(tab));
    frame->SelectTabById(tab);
    frame->ShowOverviewJobs();
    qvtest::PumpEvents();
    ASSERT_FALSE(media->IsSingleJobMode());
    const std::vector<String> keys = media->GetColumnKeys();
    ASSERT_FALSE(keys.empty());
    ASSERT_EQ(media->GetColumnValues().size(), keys.size());
    int shown = 0;
    for (size_t c = 0; c < keys.size(); ++c) {
      ASSERT_EQ(media->GetColumnValues()[c].size(), 3u);
      for (int j = 0; j < 3 && details; ++j) {
        String expected;
        details->GetCellText(j, keys[c], expected);
        EXPECT_EQ(U(media->GetColumnValues()[c][static_cast<size_t>(j)]), U(expected)) << U(keys[c]) << " job " << j;
      }
      for (const String& cell : media->GetColumnValues()[c]) {
        EXPECT_FALSE(!cell.empty() && IsEmptyString(cell)) << "no empty-value marker shown";
        if (!cell.empty()) ++shown;
      }
    }
    EXPECT_GT(shown, 0) << "the cells hold texts";
  }
  // The Layout tab: each job's own duplex, as the tab words it.
  const std::vector<String> layout = media->GetColumnKeys();
  const auto duplex = static_cast<size_t>(std::find(layout.begin(), layout.end(), L"*ZQDuplex") - layout.begin());
  ASSERT_LT(duplex, layout.size());
  EXPECT_EQ(U(media->GetColumnValues()[duplex][0]), "Off");
  EXPECT_NE(U(media->GetColumnValues()[duplex][2]), "Off");
  // A unit size carries its unit, as the window's control writes it.
  const auto margin = static_cast<size_t>(std::find(layout.begin(), layout.end(), L"*ZQBookMargin") - layout.begin());
  ASSERT_LT(margin, layout.size());
  EXPECT_EQ(U(media->GetColumnValues()[margin][1]), "0.236 Inch");
  // The Job Info tab: the password masked, an empty one left empty.
  frame->SelectTabById(L"KDJobInfo");
  frame->ShowOverviewJobs();
  qvtest::PumpEvents();
  const std::vector<String> info = media->GetColumnKeys();
  const auto pwd = static_cast<size_t>(std::find(info.begin(), info.end(), L"*ZQSecretPwd") - info.begin());
  ASSERT_LT(pwd, info.size()) << "the password is a column of the Job Info tab";
  EXPECT_EQ(U(media->GetColumnValues()[pwd][0]), "********");
  EXPECT_EQ(U(media->GetColumnValues()[pwd][1]), "");
  // A change writes job 0's masked text into every row.
  EXPECT_TRUE(media->OnSettingChanged(L"*ZQSecretPwd", L"hunter2"));
  for (const String& cell : media->GetColumnValues()[pwd]) EXPECT_EQ(U(cell), "********");
  if (details) {
    String text = L"stale";
    details->GetJobValueText(kInstance + 1, 0, L"*ZQDuplex", text);
    EXPECT_TRUE(text.empty()) << "another session's text is not this tab's";
    details->GetJobValueText(kInstance, 0, L"*ZQSecretPwd", text);
    EXPECT_EQ(U(text), "********");
  }
}

TEST_F(OverviewCellsGui, WithoutADetailsTabTheCellsAreWordedAsThatTabWouldAndPasswordsMasked) {
  ASSERT_NO_FATAL_FAILURE(CheckCells(false));
}

TEST_F(OverviewCellsGui, WithTheDetailsTabsControlsTheCellsAreItsTextsAndPasswordsMasked) {
  ASSERT_NO_FATAL_FAILURE(CheckCells(true));
}

}  // namespace

TEST_F(OverviewGui, GoToShowsTheStripsEntryInTheMixedMediaList) {
  OpenDriver(1);
  ASSERT_NE(overview, nullptr);
  ZQMixedMediaInfo* media = M().GetMixedMediaInfo();
  ASSERT_NE(media, nullptr) << "the demo job offers mixed media";
  M().SetCurrentValue(L"*ZQMMInUse", L"True");
  // Listed in this order; the strip shows the front cover first.
  media->AddEntry(MMPageRange, {StringPair(L"*ZQDuplex", L"DuplexTumble")}, L"2", false, 1);
  media->AddEntry(MMFrontCover, {}, L"", false, 1);
  frame->SelectTabById(L"KDLayout");
  qvtest::PumpEvents();
  auto* panel = dynamic_cast<QVUIMixedMedia*>(frame->GetMediaPanel());
  ASSERT_NE(panel, nullptr);
  panel->RefreshAll();
  const int32_t cover = M().GetMixedMediaEntryPosition(1);
  ASSERT_GT(cover, 0) << "the strip's first entry is not the list's first";
  // An entry of no list (past the strip's end) only shows the page.
  overview->GetMediaPane()->RunMenuItem(200, 5);
  qvtest::PumpEvents();
  EXPECT_EQ(frame->GetCurrentPage()->GetMixedMediaPanel(), panel);
  EXPECT_TRUE(panel->GetSelectedRows().empty());
  frame->SelectTabById(L"KDLayout");
  qvtest::PumpEvents();
  overview->GetMediaPane()->RunMenuItem(200, 0);
  qvtest::PumpEvents();
  EXPECT_EQ(frame->GetCurrentPage()->GetMixedMediaPanel(), panel) << "the page holding the panel is shown";
  const std::vector<int32_t> rows = panel->GetSelectedRows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(panel->EntryOfRow(rows.front()), cover);
  EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "jobview", "driver-overview", "go-to-entry"));
}

// The job view under the desktop's themes: the overview of several jobs
// unfolded beneath the Layout tab and the Customize Quick Access dialog, every
// text readable under the light, dark and high-contrast themes; pictures of
// both under the dark one and of the overview at scale 2.
// At scale 2 the job's sheets in the overview, drawn into pictures with
// their marks and letters, have the scale's pixels at the size the sheet
// has at scale 1, and the screen shows them so.
TEST_F(OverviewGui, TheJobsSheetIsDrawnWithTheScalesPixels) {
  qvtest::ScaleScope scale(2);
  OpenDriver(1);
  ASSERT_NE(overview, nullptr);
  dialog->SetSize(wxSize(620, 500));
  dialog->Move(0, 0);
  dialog->Show();
  frame->SelectTabById(L"KDLayout");
  if (!overview->IsExpanded()) overview->ToggleExpanded();
  M().SetCurrentValue(L"*ZQDuplex", L"DuplexNoTumble");
  frame->UpdateJobOverview(L"*ZQDuplex", L"DuplexNoTumble");
  qvtest::PumpEvents();
  QVJobMediaView& view = overview->GetBodyPane()->MediaView();
  ASSERT_NE(view.Geometry(), nullptr);
  const SheetGeometry& sheet = view.Geometry()->m_JobSheet;
  // The same sheet for a window of scale 1.
  QVJobMediaView plain(view.GetSession(), view.Geometry(), nullptr);
  for (const bool back : {false, true}) {
    SCOPED_TRACE(back ? "back" : "front");
    const wxBitmap side = view.RenderSide(sheet, back);
    const wxSize logical = plain.RenderSide(sheet, back).GetSize();
    EXPECT_EQ(side.GetScaleFactor(), 2.0);
    EXPECT_EQ(side.GetLogicalSize(), logical);
    EXPECT_EQ(side.GetSize(), logical * 2) << "the scale's pixels";
    EXPECT_TRUE(qvtest::DrawnWithDevicePixels(side.ConvertToImage()));
  }
  overview->GetBodyPane()->GetDrawingPanel()->Update();
  EXPECT_TRUE(qvtest::ScreenShowsDevicePixels(overview->GetBodyPane()->GetDrawingPanel()));
  EXPECT_TRUE(qvtest::SaveDevicePicture(qvtest::DevicePixelsOf(overview), "jobview", "driver-overview-duplex", "x2"));
}

TEST_F(OverviewGui, TheOverviewAndTheCustomizeDialogReadUnderEachTheme) {
  OpenDriver(3);
  auto reopen = [&]() -> wxWindow* {
    QVUIManager& manager = *m_session->GetUIManager();
    manager.DestroyMainUI();
    qvtest::PumpEvents();
    if (manager.OpenMainUI(kInstance, "Job settings", nullptr, nullptr, false) != ID_DIALOG_OK) return nullptr;
    frame = dynamic_cast<QVFrame*>(manager.GetMainUI());
    dialog = dynamic_cast<QVDialogBox*>(manager.GetDialog());
    overview = dynamic_cast<QVUIJobOverview*>(frame->GetJobOverview());
    if (!overview) return nullptr;
    dialog->SetSize(dialog->FromDIP(wxSize(780, 640)));
    dialog->Move(20, 20);
    dialog->Show();
    frame->SelectTabById(L"KDLayout");
    if (!overview->IsExpanded()) overview->ToggleExpanded();
    qvtest::PumpEvents();
    return dialog;
  };
  auto closeNothing = [](wxWindow*) {};
  EXPECT_TRUE(qvtest::CheckThemes(reopen, closeNothing, "jobview", "driver-overview"));
  EXPECT_TRUE(qvtest::SaveScaledScreenshot(reopen, closeNothing, "jobview", "driver-overview"));
  ASSERT_NE(reopen(), nullptr);
  auto openCustomize = [&]() -> wxWindow* {
    auto* d = new QVDlgBasicView(kInstance, dialog);
    d->Show();
    return d;
  };
  auto close = [](wxWindow* d) {
    d->Destroy();
    qvtest::PumpEvents();
  };
  EXPECT_TRUE(qvtest::CheckThemes(openCustomize, close, "jobview", "customize"));
}
