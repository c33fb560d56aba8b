/*
 * Starts demo servers for tests, hands jobs to them, opens the settings window and works it as a
 * person would. A fixture runs on one of two roads: a suite-wide one kept in s_suite, begun once
 * and reached through the library's QV1_1 calls, or a road of its own that each test builds with
 * Begin, BeginOn or StartServerRoad and TearDown takes apart. Server, HostJob and HostPairs choose
 * between the two, so a test reads its job the same way on both. Calls that open a modal window do
 * not return until it closes, so the test's step is set up beforehand and runs from inside the
 * window's loop.
 */
#include "tests/support/RoadEnv.h"

#include <cstring>

#include <gtest/gtest.h>
#include <json/json.h>
#include <wx/button.h>
#include <wx/dialog.h>

#include "quillset/dllapi1_1/QVMinimalMainUI.h"
#include "quillset/ui/mainwindow/MainWindowFactory.h"
#include "quillset/ui/mainwindow/QVToolStrip.h"
#include "quillset/ui/mainwindow/SummaryPage.h"
#include "quillset/ui/popup/QVUIPopup.h"
#include "quillset/uibase/controls/ComboBase.h"
#include "quillset/uitext/LanguageFolders.h"
#include "serverdatamanager/zqsdm/SDMFuncList.h"

namespace qvtest {

// The test's own pairs follow the demo's, so a key present in both is handed on twice, with the
// test's value last.
TextPairs DriverJob(const TextPairs& own) {
  TextPairs driver = DemoDriverSettings();
  driver.insert(driver.end(), own.begin(), own.end());
  return HostJob(DemoDescription(), driver);
}

TextPairs DriverJobFor(const std::string& ppdText) { return HostJob(ppdText, DemoDriverSettings(false)); }

TextPairs AsHandedIn(const JobMap& job) {
  TextPairs pairs(job.begin(), job.end());
  pairs.emplace_back("ID", "demo-1");
  pairs.emplace_back("title", "Brochure");
  return pairs;
}

// Lists the keys of before first, lost or changed, then the added ones. For example, {a=1, b=2}
// against {b=3, c=4} gives "a: 1 -> (none)", "b: 2 -> 3" and "c: (none) -> 4". Equal maps give an
// empty list.
std::vector<std::string> Changes(const JobMap& before, const JobMap& after) {
  std::vector<std::string> out;
  for (const auto& p : before) {
    const auto it = after.find(p.first);
    if (it == after.end())
      out.push_back(p.first + ": " + p.second + " -> (none)");
    else if (it->second != p.second)
      out.push_back(p.first + ": " + p.second + " -> " + it->second);
  }
  for (const auto& p : after)
    if (!before.count(p.first)) out.push_back(p.first + ": (none) -> " + p.second);
  return out;
}

// Cuts each line of Changes at its first colon, so "b: 2 -> 3" becomes "b". This relies on that
// line format and on keys that hold no colon themselves.
std::vector<std::string> ChangedKeys(const JobMap& before, const JobMap& after) {
  std::vector<std::string> keys;
  for (const std::string& c : Changes(before, after)) keys.push_back(c.substr(0, c.find(':')));
  return keys;
}

wxString Shown(QVUIBase* control) {
  wxString text;
  if (control) control->GetValueText(text);
  return text;
}

// A null combo, or one without an inner box, gives no rows, the same result as an empty list.
std::vector<std::string> Rows(QVUIComboBox* combo) {
  std::vector<std::string> out;
  if (CNComboBoxBase* box = combo ? combo->GetInnerBox() : nullptr)
    for (int i = 0; i < box->GetCount(); ++i) out.push_back(std::string(box->GetString(i).utf8_str()));
  return out;
}

wxButton* FindButton(wxWindow* root, int id) {
  std::vector<wxButton*> buttons;
  FindAll(root, buttons);
  for (wxButton* b : buttons)
    if (b->GetId() == id) return b;
  return nullptr;
}

// Mnemonic marks are taken off both sides, so "&Close" finds a button that reads "Close". Buttons
// not on screen are passed over, since a hidden page may hold one with the same label.
wxButton* ButtonLabelled(wxWindow* root, const wxString& label) {
  std::vector<wxButton*> buttons;
  FindAll(root, buttons);
  for (wxButton* b : buttons)
    if (b->IsShownOnScreen() && b->GetLabelText() == wxStripMenuCodes(label)) return b;
  return nullptr;
}

// Modal dialogs already open are remembered, so that the step goes to one opened after this point.
// The timer then looks every 30 ms, from within whatever loop the new dialog runs.
NextDialog::NextDialog(std::function<void(wxDialog&)> step) : m_step(std::move(step)) {
  for (wxWindow* w : wxTopLevelWindows)
    if (auto* d = dynamic_cast<wxDialog*>(w); d && d->IsModal()) m_before.push_back(d);
  Start(30);
}

// Ticks until a new modal dialog is on the screen, then runs the step once. The step must end the
// dialog's modal state but not delete the dialog, because it is asked again afterwards whether it
// is still modal.
void NextDialog::Notify() {
  wxDialog* found = nullptr;
  for (wxWindow* w : wxTopLevelWindows)
    if (auto* d = dynamic_cast<wxDialog*>(w); d && d->IsModal() && d->IsShownOnScreen() &&
                                               std::find(m_before.begin(), m_before.end(), d) == m_before.end())
      found = d;
  if (!found) return;
  // Stopped before the step runs: a step that pumps events would otherwise let the timer tick
  // again and enter this method a second time.
  Stop();
  ran = true;
  title = found->GetTitle();
  std::function<void(wxDialog&)> step = std::move(m_step);
  m_step = nullptr;
  if (ActivateWindow(found) && step) step(*found);
  // Also reached when the dialog could not be activated and the step was skipped. Ending it here
  // lets the blocked ShowModal return instead of hanging the test run.
  if (found->IsModal()) {
    ADD_FAILURE() << "the dialog \"" << title.utf8_str().data() << "\" was left open";
    found->EndModal(wxID_CANCEL);
  }
}

namespace {

ScreenAnswers::Answer AnswerOf(int answer) {
  using A = ScreenAnswers::Answer;
  return answer == wxYES ? A::Yes : answer == wxNO ? A::No : answer == wxOK ? A::Ok : A::Default;
}

const int32_t kDataFlags = SDM_FLAG_FILES | SDM_FLAG_DYNAMIC | SDM_FLAG_INSTALLABLE | SDM_FLAG_TRAYS;

// Keeps the pairs in the order the library gives them, repeated keys included. Both the id and the
// array are released here, after the texts have been copied out.
TextPairs ReadJobPairs(uint64_t server, int32_t job) {
  QVChar16* id = nullptr;
  KeyValueArray* pairs = nullptr;
  QV1_1GetJobKeyValues(server, job, &id, &pairs);
  TextPairs out;
  if (pairs)
    for (const auto& p : zqsdm::FromKeyValueArray(pairs)) out.emplace_back(U(p.key), U(p.value));
  zqsdm::SDMFreeTyped(pairs);
  zqsdm::SDMFreeTyped(id);
  return out;
}

// As a map, it keeps the last value of a repeated key; use ReadJobPairs where order or repeats
// matter.
JobMap ReadJob(uint64_t server, int32_t job) {
  JobMap out;
  for (const auto& p : ReadJobPairs(server, job)) out[p.first] = p.second;
  return out;
}

// Searches depth first below root; root itself is not tested. A child that is a top-level window
// may be the answer, but its own children are not searched, so a frame inside another dialog is
// not mistaken for this window's.
QVFrame* FindFrame(wxWindow* root) {
  for (wxWindow* child : root->GetChildren()) {
    if (auto* f = dynamic_cast<QVFrame*>(child)) return f;
    if (!child->IsTopLevel())
      if (QVFrame* f = FindFrame(child)) return f;
  }
  return nullptr;
}

}  // namespace

// The suite's road: its own settings folder for the process, its server's
// data for a guest, the library begun on its table.
struct RoadEnv::SuiteRoad {
  // One folder for the whole process, shared by every suite's road, so the paths put in the
  // environment stay valid after a suite ends.
  static const TempDir& ConfigFolder() {
    static const TempDir folder;
    return folder;
  }
  const TempDir& config = ConfigFolder();
  TempDir temp;
  std::unique_ptr<sdmtest::DemoCopy> demo;
  sdmtest::Table table{25};
  sdmtest::Session sdm;
  uint64_t index = 0;
  bool ready = false;
  // Any early return leaves ready false, which SetUp later reports as a failed test. The edit runs
  // on the copied data before SDMInitialize connects to it.
  void Start(const std::string& address, const std::function<void(sdmtest::DemoCopy&)>& edit) {
    setenv("QV_CONFIG_DIR", std::string(config.Path().utf8_str()).c_str(), 1);
    setenv("QV_SYSTEM_CONFIG", std::string(config.File("system.ini").utf8_str()).c_str(), 1);
    demo = std::make_unique<sdmtest::DemoCopy>(address);
    if (edit) edit(*demo);
    SDMConnectParams p = sdmtest::Params(demo->Address(), temp.Utf8(), kDataFlags, "Guest", "");
    SDMInitStatus status{};
    if (SDMInitialize(&p, table.table, &status, &sdm.handle) != 0 || !sdm.handle) return;
    // The acquire load keeps the later read of progress from being moved ahead of the check that
    // the work is finished.
    if (!sdmtest::WaitFor([&] { return __atomic_load_n(&status.busy, __ATOMIC_ACQUIRE) == 0; })) return;
    ready = status.progress == 100 && QV1_1BeginSession(table.table, &index) == 0;
  }
  // Ends the session only if it was begun. The members go after this body in reverse order, so sdm
  // is destroyed while the table it was started on and the demo data still exist.
  ~SuiteRoad() {
    if (ready) QV1_1EndSession(index);
  }
};

// Call it from the suite's set-up; TearDownTestSuite deletes what is made here. A failed start is
// not reported here but by SetUp, for each test on the suite's road.
void RoadEnv::StartSuiteRoad(const std::string& address, const std::function<void(sdmtest::DemoCopy&)>& edit) {
  s_suite = new SuiteRoad;
  s_suite->Start(address, edit);
}

// The extra edit runs after the description is written, so it can still change it. Capturing it by
// reference holds because the edit is used before StartSuiteRoad returns.
void RoadEnv::StartBookletRoad(const std::string& address, const std::function<void(sdmtest::DemoCopy&)>& also) {
  StartSuiteRoad(address, [&also](sdmtest::DemoCopy& demo) {
    demo.Write("ppd/demo.ppd", ReadFile(Fixture("booklet/booklet.ppd")) + "*%ZqnSpecialOption *ZQBookPBVer 4.0\n");
    if (also) also(demo);
  });
}

// Clearing the pointer matters as much as the delete: Server and HostJob take a non-null s_suite
// to mean the suite's road is in use.
void RoadEnv::TearDownTestSuite() {
  delete s_suite;
  s_suite = nullptr;
}

void RoadEnv::SetUp() {
  if (!TestRoad()) {
    // The suite's road keeps its settings folder and its server's state.
    ASSERT_TRUE(s_suite->ready) << "the demo server's data did not arrive";
    return;
  }
  OnlineServerTest::SetUp();
  m_previousUserData = GetLanguageFolders().userDataFolder;
  m_previousFactory = GetMainUIFactory();
  // The windows behind their seams as the library's composition root puts
  // them: the main window, its tabs, feature groups and dialogs (a test may
  // point the library's folder elsewhere after this).
  SetMainUIFactory(nullptr);
  InstallMainUIFactory();
  std::strncpy(m_record.title, "Brochure - job settings", sizeof m_record.title - 1);
  m_record.flags = QV_JOB_UNIT_MM;
}

void RoadEnv::TearDown() {
  if (!TestRoad()) {
    // The server lives on for the next test, so sessions in slots 0 to 9 are deleted whichever of
    // them the test used.
    for (int i = 0; i < 10; ++i) QV1_1DeleteUISession(i);
    return;
  }
  // The order matters from here on: windows go first, and the events are pumped so that pending
  // destruction finishes while the session still exists. The session is unregistered before it is
  // freed, since the registry was given a plain pointer. The server is removed before the
  // connection, table and demo data beneath it.
  if (m_session && m_session->GetUIManager()) m_session->GetUIManager()->DestroyMainUI();
  if (m_slot >= 0) GetCtrlData().DeleteSession(m_slot);
  PumpEvents();
  if (m_session) GetCtrlData().UnregisterUISession(kInstance);
  m_session.reset();
  answers.reset();
  if (m_server) Remove(m_index);
  m_sdm.reset();
  m_table.reset();
  m_demo.reset();
  // The windows' seams as they were.
  SetMainUIFactory(m_previousFactory);
  SetPageMaker(qvmain::PageClass::Details, &NewSummaryPage);
  SetPageMaker(qvmain::PageClass::Layout, nullptr);
  QVUIPopup::SetContentFactory(nullptr);
  GetLanguageFolders().userDataFolder = m_previousUserData;
  OnlineServerTest::TearDown();
}

uint64_t RoadEnv::Server() { return s_suite ? s_suite->index : s_testServer; }

// The array belongs to this method and is freed once the library call has returned.
void RoadEnv::HandIn(const TextPairs& job) {
  KeyValueArray* array = nullptr;
  qvmgr::KeyValueVectorToSdmArray(ToKeyValues(job), &array);
  QV1_1SetJobKeyValues(Server(), array);
  zqsdm::SDMFreeTyped(array);
}

// Reads job 0 on the suite's road or when Begin has started no session, otherwise the job under
// the test's own slot.
JobMap RoadEnv::HostJob() { return ReadJob(Server(), s_suite || m_slot < 0 ? 0 : m_slot); }

TextPairs RoadEnv::HostPairs() { return ReadJobPairs(Server(), s_suite || m_slot < 0 ? 0 : m_slot); }

// Returns the result the library reports for the closed window. The members window and frame are
// valid only while the step runs; they are cleared again before returning.
int32_t RoadEnv::OpenWindow(const std::function<void()>& step, int32_t hostMode, uint32_t unit) {
  window = nullptr;
  frame = nullptr;
  // Must be in place before QV1_1OpenUI, which blocks until the window closes. If several modal
  // dialogs are open, the last in the toolkit's list is taken.
  NextModalStep run([&] {
    for (wxWindow* w : wxTopLevelWindows)
      if (auto* d = dynamic_cast<wxDialog*>(w))
        if (d->IsModal()) window = d;
    frame = window ? FindFrame(window) : nullptr;
    // As the person leaves it: tall enough that a page's controls are in
    // sight (a window manager's move and resize).
    if (window) {
      window->SetSize(window->FromDIP(wxSize(900, 980)));
      window->Move(10, 10);
    }
    if (frame && ActivateWindow(window))
      step();
    else
      ADD_FAILURE() << "the window did not come up with the input focus";
    // A window the steps leave open is left by Escape, as a person leaves it.
    LeaveByEscape(window, ID_DIALOG_CANCEL);
  });
  QVJobRecord record{};
  // The record starts zeroed and the copy stops one byte short of the field, so the title stays
  // terminated however long it is.
  std::strncpy(record.title, "Brochure - job settings", sizeof record.title - 1);
  record.flags = unit;
  // A starting value that comes back unchanged if the call sets no result.
  int32_t result = 9;
  EXPECT_EQ(QV1_1OpenUI(Server(), &record, hostMode, 0, &result), 0);
  window = nullptr;
  frame = nullptr;
  return result;
}

// Builds the test's own road from the bottom up: demo data, table, connection, then the managed
// server. Failures are recorded with EXPECT because ASSERT cannot be used in a method that returns
// a value; callers must stop on false, as m_server may be null.
bool RoadEnv::StartData(const std::string& address, const char* user, const char* password) {
  m_demo = std::make_unique<sdmtest::DemoCopy>(address);
  // The last chance to change the demo's data before the connection reads it.
  if (beforeStart) beforeStart(*m_demo);
  m_table = std::make_unique<sdmtest::Table>(25);
  m_sdm = std::make_unique<sdmtest::Session>();
  SDMConnectParams p = sdmtest::Params(m_demo->Address(), Folder(), kDataFlags, user, password);
  SDMInitStatus status{};
  EXPECT_EQ(SDMInitialize(&p, m_table->table, &status, &m_sdm->handle), 0);
  if (!m_sdm->handle) return false;
  EXPECT_TRUE(sdmtest::WaitFor([&] { return __atomic_load_n(&status.busy, __ATOMIC_ACQUIRE) == 0; }));
  EXPECT_EQ(status.progress, 100);
  if (status.progress != 100) return false;
  m_index = Add(m_table->table);
  // Server falls back to this index when there is no suite road.
  s_testServer = m_index;
  m_server = GetServerManager().GetServer(m_index);
  EXPECT_NE(m_server, nullptr);
  if (!m_server) return false;
  EXPECT_TRUE(m_server->RunInitInfo());
  return true;
}

bool RoadEnv::Begin(const TextPairs& job, const std::string& address,
                    const std::function<void(sdmtest::DemoCopy&)>& edit) {
  GetLanguageFolders().userDataFolder = m_user.Path();
  beforeStart = edit;
  if (!StartData(address, "admin", "demo-admin")) return false;
  // As QV1_1SetJobKeyValues hands it in.
  KeyValueArray* pairs = nullptr;
  qvmgr::KeyValueVectorToSdmArray(ToKeyValues(job), &pairs);
  // The job is filed under the slot that is free now, while HostJob reads it by the slot
  // BeginSession returns below. Nothing may take a slot between the two calls, or the session and
  // its job would part.
  m_server->AddJob(GetCtrlData().FindFreeSessionSlot(), pairs, nullptr);
  zqsdm::SDMFreeTyped(pairs);
  // As QV1_1OpenUI begins and prepares the session.
  int mode = QV_HOST_DRIVER;
  m_slot = GetCtrlData().BeginSession(m_index, &mode);
  if (m_slot < 0) return false;
  InstallMainUIFactory();
  GetCtrlData().PrepareSession(m_slot, &m_record, false);
  return true;
}

// With an empty ppd the demo's own description is used and extraLines has no effect. Otherwise the
// fixture plus those lines serves both as the server's description and as the source of the job's
// settings, so the two agree.
bool RoadEnv::BeginOn(const std::string& ppd, const std::string& extraLines) {
  std::string text = ReadFile(Fixture("servers/demo/ppd/demo.ppd"));
  std::function<void(sdmtest::DemoCopy&)> edit;
  if (!ppd.empty()) {
    text = ReadFile(Fixture(wxString::FromUTF8(ppd.c_str()))) + extraLines;
    // The text is captured by value because the edit is also stored in beforeStart, which outlives
    // this call.
    edit = [text](sdmtest::DemoCopy& demo) {
      demo.Write("ppd/fixture.ppd", text);
      demo.EditDevice([](Json::Value& device) { device["ppd"] = "ppd/fixture.ppd"; });
    };
  }
  return Begin(DriverJobFor(text), "192.168.10.93", edit);
}

// Needs a session from Begin or BeginOn, and blocks until the window closes. Each call makes a new
// ScreenAnswers, so the boxes of the previous one are first moved to m_earlierBoxes; Prompts can
// then still tell the whole test's questions.
int RoadEnv::Show(const std::function<void()>& inWindow) {
  NextModalStep step([this, inWindow] {
    // Every question the window asks is answered on the screen, to its end.
    if (answers) m_earlierBoxes.insert(m_earlierBoxes.end(), answers->boxes.begin(), answers->boxes.end());
    answers = std::make_unique<ScreenAnswers>(AnswerOf(answer), answerDialogs);
    inWindow();
    // The person leaves the window by Escape, which cancels it; a window that
    // stays is a failure, ended so that nothing hangs.
    if (wxDialog* w = Window()) {
      // The count before Escape shows whether leaving raised a question: if it grows from 2 to 3
      // and the window stays, the third prompt is named in the failure.
      const std::size_t asked = Prompts().size();
      if (!LeaveByEscape(w, ID_DIALOG_CANCEL) && Prompts().size() > asked)
        ADD_FAILURE() << "leaving asked: " << Prompts().back().utf8_str();
    }
  });
  int shown = 1;
  GetCtrlData().ShowSessionDialog(m_slot, &m_record, nullptr, &shown, nullptr);
  return shown;
}

// Starts the road as a guest. With handJobIn off it stops once the server is up, and attributes
// are not used.
bool RoadEnv::StartServerRoad(const std::string& address, const KeyValuePairList& attributes) {
  screen = std::make_unique<StandingBoxAnswer>(wxYES);
  GetLanguageFolders().userDataFolder.clear();
  if (!StartData(address, "Guest", "")) return false;
  if (!handJobIn) return true;
  KeyValuePairList handed{StringPair(L"ID", L"1001"), StringPair(L"pdl", L"pdf"),
                          StringPair(L"title", L"Annual report")};
  handed.insert(handed.end(), attributes.begin(), attributes.end());
  KeyValueArray* array = nullptr;
  qvmgr::KeyValueVectorToSdmArray(handed, &array);
  // Begins at -1 so that an unset number fails the check below. The job has to be number 0,
  // because the hidden keys, the tab queries and the session all address job 0.
  int32_t job = -1;
  m_server->AddJob(0, array, &job);
  zqsdm::SDMFreeTyped(array);
  EXPECT_EQ(job, 0);
  return job == 0;
}

// Goes straight to m_server, so the road must have been started first.
void RoadEnv::HandInHiddenKeys(const std::vector<std::string>& keys) {
  KeyValuePairList pairs;
  for (const std::string& key : keys) pairs.push_back(StringPair(wxString::FromUTF8(key.c_str()), String()));
  KeyValueArray* array = nullptr;
  qvmgr::KeyValueVectorToSdmArray(pairs, &array);
  m_server->SetJobHiddenKeys(array, 0);
  zqsdm::SDMFreeTyped(array);
}

// Asks for job 0's hidden tabs, or its locked ones when hidden is false.
std::vector<std::string> RoadEnv::JobTabs(bool hidden) {
  KeyValueArray* array = nullptr;
  if (hidden)
    m_server->GetJobHiddenTabs(0, &array);
  else
    m_server->GetJobLockedTabs(0, &array);
  KeyValuePairList pairs;
  qvmgr::AppendKeyValueArray(array, pairs);
  zqsdm::SDMFreeTyped(array);
  std::vector<std::string> tabs;
  // A tab's name may stand in either half of the pair: the key is taken, or the value when the key
  // is empty.
  for (const StringPair& p : pairs) tabs.push_back(std::string((p.key.empty() ? p.value : p.key).utf8_str()));
  return tabs;
}

// The session stays owned by m_session, while the registry gets a plain pointer that TearDown
// takes out again. Registering comes before PrepareSession, which is given only the instance
// number.
void RoadEnv::PrepareRoadSession(int mode) {
  m_session = std::make_unique<QVUISession>(m_server, &mode, 0, L"online");
  EXPECT_TRUE(m_session->IsUsable());
  m_session->SetSessionIndex(kInstance);
  GetCtrlData().RegisterUISession(kInstance, m_session.get());
  GetCtrlData().PrepareSession(kInstance, nullptr, false);
}

// Prepares the session itself. Either member is null afterwards if the manager's window is of
// another kind, so check them before use.
int RoadEnv::OpenFrame(int mode) {
  PrepareRoadSession(mode);
  QVUIManager& manager = *m_session->GetUIManager();
  const int result = manager.OpenMainUI(kInstance, "Job settings", nullptr, nullptr, false);
  frame = dynamic_cast<QVFrame*>(manager.GetMainUI());
  dialog = dynamic_cast<QVDialogBox*>(manager.GetDialog());
  return result;
}

// Unlike OpenFrame, it expects PrepareRoadSession to have been called. The step runs inside
// OpenUI's modal loop, and only when both the frame and its dialog are found.
int32_t RoadEnv::RunHostWindow(const std::function<void()>& step) {
  NextModalStep run([&] {
    QVUIManager& manager = *m_session->GetUIManager();
    frame = dynamic_cast<QVFrame*>(manager.GetMainUI());
    dialog = dynamic_cast<QVDialogBox*>(manager.GetDialog());
    if (frame && dialog) step();
    // A window the step left open fails the test, and is cancelled so
    // that nothing hangs.
    if (dialog) ClosesOrFails(dialog, "the window stayed open after the step", ID_DIALOG_CANCEL);
  });
  return m_session->OpenUI(kInstance, "Job settings", nullptr, nullptr, nullptr);
}

// For a window opened by OpenFrame. The size is in device-independent pixels, so a layout test
// asks for the same room on any display scale.
void RoadEnv::ShowAt(const wxSize& size) {
  ASSERT_NE(dialog, nullptr);
  dialog->SetSize(dialog->FromDIP(size));
  dialog->Move(20, 20);
  dialog->Show();
  dialog->Raise();
  PumpEvents();
}

// Goes to a group's tab by a real click and returns its page, or null if there is no frame, no
// such tab or the click did not bring it up within three seconds. A tab that is already current is
// not clicked.
wxWindow* RoadEnv::Tab(const String& group) {
  QVFrame* f = Frame();
  if (!f) return nullptr;
  const int tab = f->FindTabIndex(group);
  if (tab < 0) return nullptr;
  if (wxDialog* w = Window()) {
    const wxSize size = w->FromDIP(wxSize(900, 980));
    // Resizing is skipped when the size already fits, so a second call does not move the window.
    // Where it is needed, the events are pumped before the click so that it meets the new layout.
    if (w->GetSize() != size) {
      w->SetSize(size);
      w->Move(10, 10);
      PumpUntil([&] { return w->IsShownOnScreen(); }, 3000);
      PumpEvents();
    }
  }
  wxButton* tool = f->GetToolStrip()->GetTool(tab);
  if (f->GetCurrentTab() != tab && tool) {
    PumpUntil([&] { return tool->IsShownOnScreen(); }, 3000);
    // On its face, clear of the menu arrow.
    ClickOn(tool, wxPoint(8, tool->GetClientSize().y / 2));
  }
  PumpUntil([&] { return f->GetCurrentTab() == tab; }, 3000);
  return f->GetCurrentTab() == tab ? f->GetPage(tab) : nullptr;
}

// Works on the window as it stands, without the resizing that Tab does. True means the tab really
// became current within four seconds, not merely that it was clicked.
bool RoadEnv::ClickTab(int index) {
  wxWindow* tool = frame ? frame->GetToolStrip()->GetTool(index) : nullptr;
  if (!tool) return false;
  ClickOnBox(tool);
  return PumpUntil([&] { return frame->GetCurrentTab() == index; }, 4000);
}

// Gives -1 for a key that belongs to no group. The frame must be open.
int RoadEnv::TabOfKey(const wchar_t* key) {
  String group;
  if (M().GetGroupOfKey(key, group) != 0) return -1;
  return frame->FindTabIndex(group);
}

// Oldest first: the boxes of earlier Show calls, then those of the current one.
std::vector<wxString> RoadEnv::Prompts() const {
  std::vector<wxString> all = m_earlierBoxes;
  if (answers) all.insert(all.end(), answers->boxes.begin(), answers->boxes.end());
  return all;
}

// Counts boxes, not occurrences: a box that holds the text twice adds one.
std::size_t RoadEnv::Asked(const char* text) const {
  std::size_t n = 0;
  for (const wxString& p : Prompts()) n += p.Contains(text) ? 1 : 0;
  return n;
}

}  // namespace qvtest
