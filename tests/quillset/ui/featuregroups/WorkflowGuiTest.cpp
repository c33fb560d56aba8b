// The workflow tab under a display, made by the tab container for the panel
// KDWorkflow, talking to our stand-in workflow client library that the
// machine-wide settings' folder holds; the host kind set per case.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <sstream>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/filename.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "tests/quillset/ui/colour/ColourTestEnv.h"
#include "platform/workflow/WorkflowClient.h"
#include "quillset/ui/controls/QVUIControls.h"
#include "quillset/uibase/controls/TextCtrl.h"
#include "quillset/ui/featuregroups/QVWorkflowControls.h"
#include "tests/quillset/ui/featuregroups/WorkflowTestEnv.h"
#include "tests/support/GuiTest.h"
#include "tests/support/HostRoadKit.h"
#include "tests/support/JobAgreement.h"
#include "tests/support/PersonWalk.h"
#include "tests/support/ThemeWalk.h"
#include "tests/support/WindowChecks.h"

namespace {

using namespace sessiontest;
constexpr int kWorkflowInstance = 9;

std::vector<std::vector<wxString>> g_started;
bool g_editorSaves = true;
bool RecordStart(const std::vector<wxString>& argv) {
  g_started.push_back(argv);
  // The editor writes its output beside the definition (unless the person
  // closes it without saving).
  if (argv.size() == 3 && g_editorSaves) qvtest::WriteFile(argv[2], "<edited/>\n");
  return true;
}

class WorkflowGui : public colourtest::ColourSessionTest {
 protected:
  void SetUp() override {
    ColourSessionTest::SetUp();
    ASSERT_TRUE(workflowtest::PlaceWorkflowSystem(*m_dir, system));
    lib = system.lib;
    log = system.log;
    const wxString fixture = system.fixture;
    // The job that the stored workflow already holds.
    ASSERT_TRUE(qvtest::WriteFile(fixture + ".jobs", "next\t10\njob\tRW-5\tHot/Flyers\tjob\t\n"));
    log = m_dir->File("calls.log");
    setenv("QV_WORKFLOW_LOG", log.utf8_str(), 1);
    g_started.clear();
    g_editorSaves = true;
    previousStarter = qvworkflow::SetProgramStarter(RecordStart);
  }
  void TearDown() override {
    ColourSessionTest::TearDown();
    qvworkflow::SetProgramStarter(previousStarter);
    workflowtest::RemoveWorkflowSystem();
  }
  // The session of that host with the job's stored workflow settings, and
  // the tab built and shown.
  void Start(int mode, const KeyValuePairList& stored, int jobs = 1) {
    OpenSession(kWorkflowInstance, "workflow/workflow.ppd", mode, std::string(), jobs, mode == kModeDriver);
    std::vector<int> all;
    for (int i = 0; i < jobs; ++i) {
      for (const StringPair& pair : Pairs({{"*ZQIP", "10.0.0.5"}, {"*ZQUserName", "alice"}, {"*ZQUserPassword", "s3cret"}}))
        Model().SetJobValue(i, pair);
      for (const StringPair& pair : stored) Model().SetJobValue(i, pair);
      all.push_back(i);
    }
    Model().SetSelectedJobs(all);
    Model().MergeSelectedJobValues();
    InstallWorkflowTab();
    // The pointer away from the window: only the tests' own entries count.
    qvtest::ParkPointer();
    top = new wxFrame(nullptr, wxID_ANY, "workflow", wxPoint(0, 0), wxSize(700, 600));
    page = dynamic_cast<QVWorkflowPanel*>(ShowPage(L"KDWorkflow", L"Workflow"));
    ASSERT_NE(page, nullptr);
    group = page->GetWorkflowControls();
    ASSERT_NE(group, nullptr);
  }
  // The pointer moved in from outside onto the group's own area (the room
  // above its boxes), as a person's hand brings it.
  void Enter() {
    const wxSize screen = wxGetDisplaySize();
    wxUIActionSimulator& sim = qvtest::KeySimulator();
    sim.MouseMove(screen.x - 4, screen.y - 4);
    qvtest::PumpUntil([] { return false; }, 20);
    sim.MouseMove(group->ClientToScreen(wxPoint(group->GetClientSize().x / 2, group->FromDIP(4))));
    qvtest::PumpUntil([] { return false; }, 40);
  }
  // A workflow chosen in the list as a person does: a click opens it, keys
  // walk to the entry, Enter takes it.
  void Choose(const wchar_t* name) {
    wxChoice* choice = group->GetWorkflowChoice();
    const int index = choice->FindString(name, true);
    ASSERT_NE(index, wxNOT_FOUND) << std::string(wxString(name).utf8_str());
    qvtest::ChooseEntry(choice, index);
    EXPECT_EQ(choice->GetSelection(), index) << std::string(wxString(name).utf8_str());
  }
  // A click on the button as a person makes it.
  void Press(wxButton* button) {
    ASSERT_TRUE(button->IsShownOnScreen() && button->IsEnabled()) << button->GetLabel();
    wxUIActionSimulator sim;
    const wxRect r = button->GetScreenRect();
    sim.MouseMove(r.x + r.width / 2, r.y + r.height / 2);
    qvtest::PumpEvents();
    sim.MouseClick();
    qvtest::PumpEvents();
  }
  std::vector<std::string> Calls() {
    std::vector<std::string> out;
    std::istringstream in(qvtest::ReadFile(log));
    std::string line;
    while (std::getline(in, line)) out.push_back(line);
    return out;
  }
  size_t Count(const std::string& start) {
    size_t n = 0;
    for (const std::string& l : Calls()) n += l.rfind(start, 0) == 0 ? 1 : 0;
    return n;
  }
  wxString Work() const { return m_dir->File("config") + "/Routewise"; }

  QVWorkflowPanel* page = nullptr;
  QVWorkflowControls* group = nullptr;
  workflowtest::WorkflowSystem system;
  wxString lib;
  wxString log;
  qvworkflow::ProgramStarter previousStarter = nullptr;
};

// The two boxes: the choice with only None and Edit Workflow off above, the
// three rows (the password masked, no state icon) and Retrieve below; the
// keys the tab keeps to itself have no row; nothing is fetched yet.
TEST_F(WorkflowGui, TheTabShowsItsTwoBoxesAndFetchesNothingYet) {
  Start(kModeOPD, {});
  wxChoice* choice = group->GetWorkflowChoice();
  ASSERT_EQ(choice->GetCount(), 1u);
  EXPECT_EQ(choice->GetString(0), L"None");
  EXPECT_EQ(choice->GetName(), "comboBox");
  EXPECT_FALSE(group->GetEditButton()->IsEnabled());
  EXPECT_EQ(group->GetEditButton()->GetLabel(), L"Edit Workflow");
  EXPECT_EQ(group->GetWorkflowBox()->GetStaticBox()->GetLabel(), L"Workflow");
  EXPECT_EQ(group->GetSetupBox()->GetStaticBox()->GetLabel(), L"Flow Module Setup");
  EXPECT_TRUE(group->GetRetrieveButton()->IsEnabled());
  for (const wchar_t* key : {L"*ZQIP", L"*ZQUserName", L"*ZQUserPassword"}) EXPECT_NE(page->ControlForKey(key), nullptr);
  for (const wchar_t* key :
       {L"*ZQRoutewiseJobId", L"*ZQWorkflowName", L"*ZQWorkflowFolder", L"*ZQRWNewJobID", L"*ZQRWJobAction"})
    EXPECT_EQ(page->ControlForKey(key), nullptr);
  auto* password = dynamic_cast<QVUIEditText*>(page->ControlForKey(L"*ZQUserPassword"));
  ASSERT_NE(password, nullptr);
  EXPECT_TRUE(password->GetText()->HasFlag(wxTE_PASSWORD));
  EXPECT_EQ(group->GetWorkflowBox()->GetSize().x, group->GetSetupBox()->GetSize().x);
  EXPECT_TRUE(Calls().empty());
  EXPECT_TRUE(qvtest::SaveScreenshot(top, "featuregroups", "workflow", "none"));
}

// The first entry fetches the list once and selects the stored workflow;
// its definition file is gone after the refresh; Retrieve fetches again.
TEST_F(WorkflowGui, EnteringTheGroupFetchesTheListOnce) {
  Start(kModeOPD, Pairs({{"*ZQWorkflowName", "Flyers"}, {"*ZQRoutewiseJobId", "RW-5"}}));
  Enter();
  wxChoice* choice = group->GetWorkflowChoice();
  ASSERT_EQ(choice->GetCount(), 5u);
  EXPECT_EQ(choice->GetStringSelection(), L"Flyers");
  EXPECT_TRUE(group->GetEditButton()->IsEnabled());
  EXPECT_EQ(Count("RWEnumNetworkPrinters"), 1u);
  Enter();
  EXPECT_EQ(Count("RWEnumNetworkPrinters"), 1u);
  Press(group->GetRetrieveButton());
  EXPECT_EQ(Count("RWEnumNetworkPrinters"), 2u);
  EXPECT_EQ(qvtest::ReadFile(log).find("s3cret"), std::string::npos);
  // A workflow that cannot be edited turns Edit Workflow off; its folder is stored.
  Choose(L"Locked");
  EXPECT_FALSE(group->GetEditButton()->IsEnabled());
  EXPECT_EQ(V(L"*ZQWorkflowFolder"), "Hot/Locked");
  Choose(L"Brochures");
  EXPECT_TRUE(group->GetEditButton()->IsEnabled());
  EXPECT_EQ(V(L"*ZQWorkflowFolder"), "Hot/Brochures");
  EXPECT_TRUE(qvtest::SaveScreenshot(top, "featuregroups", "workflow", "listed"));
}

// From the keyboard: Tab runs from the workflow choice through Edit
// Workflow, the three rows and Retrieve Workflows and back; typing changes
// the address; Space on Retrieve asks the workflow system at that address.
TEST_F(WorkflowGui, TheTabWorksFromTheKeyboard) {
  Start(kModeOPD, Pairs({{"*ZQWorkflowName", "Brochures"}}));
  Enter();
  ASSERT_TRUE(group->GetEditButton()->IsEnabled());
  auto text = [this](const wchar_t* key) -> wxWindow* {
    auto* row = dynamic_cast<QVUIEditText*>(page->ControlForKey(key));
    return row ? row->GetText() : nullptr;
  };
  wxWindow* address = text(L"*ZQIP");
  wxWindow* user = text(L"*ZQUserName");
  wxWindow* password = text(L"*ZQUserPassword");
  ASSERT_TRUE(address && user && password);
  ASSERT_TRUE(qvtest::FocusWithKeyboard(group->GetWorkflowChoice()));
  EXPECT_TRUE(qvtest::WalkTab({{group->GetEditButton(), "edit"},
                               {address, "address"},
                               {user, "user"},
                               {password, "password"},
                               {group->GetRetrieveButton(), "retrieve"}}));
  ASSERT_TRUE(qvtest::FocusWithKeyboard(group->GetRetrieveButton()));
  EXPECT_TRUE(qvtest::WalkTab({{password, "password"}, {user, "user"}, {address, "address"}}, false));
  EXPECT_TRUE(qvtest::SaveScreenshot(top, "featuregroups", "workflow", "focused"));

  ASSERT_TRUE(qvtest::TypeInto(address, "10.0.0.9"));
  qvtest::PumpEvents();
  EXPECT_EQ(static_cast<wxTextCtrl*>(address)->GetValue(), "10.0.0.9");
  ASSERT_TRUE(qvtest::FocusWithKeyboard(group->GetRetrieveButton()));
  qvtest::PressKey(WXK_SPACE);
  qvtest::PumpEvents();
  // The typed address is the one asked (the stand-in knows no login there).
  EXPECT_EQ(Count("RWOpenSession\t10.0.0.9\talice\t"), 1u);
  EXPECT_EQ(group->GetWorkflowChoice()->GetCount(), 1u);
}

// A person walks the tab (the workflow list opened and closed, Tab and
// Shift+Tab round it): the sign-in fields keep showing what the job holds
// and the list keeps the job's workflow.
TEST_F(WorkflowGui, APersonWalkOverTheTabKeepsItShowingTheJob) {
  Start(kModeOPD, Pairs({{"*ZQWorkflowName", "Brochures"}}));
  Enter();
  qvtest::PersonWalk walk;
  walk.root = page;
  walk.agrees = [this]() -> ::testing::AssertionResult {
    if (group->GetWorkflowChoice()->GetStringSelection() != "Brochures")
      return ::testing::AssertionFailure() << "the list shows " << group->GetWorkflowChoice()->GetStringSelection();
    return qvtest::FieldsShowTheJob(page);
  };
  EXPECT_TRUE(qvtest::WalkAsPerson(walk));
  EXPECT_GT(walk.clicked, 0);
  EXPECT_GE(walk.tabStops, 5);
  EXPECT_TRUE(g_started.empty()) << "the walk started no editor";
  EXPECT_EQ(V(L"*ZQWorkflowName"), "Brochures");
}

// The pointer moving into the group fetches the list.
TEST_F(WorkflowGui, ThePointerEnteringTheGroupFetchesTheList) {
  Start(kModeOPD, Pairs({{"*ZQWorkflowName", "Brochures"}}));
  EXPECT_EQ(Count("RWEnumNetworkPrinters"), 0u);
  const wxRect area = group->GetScreenRect();
  wxUIActionSimulator sim;
  sim.MouseMove(area.GetRight() - 10, area.GetTop() + 4);
  qvtest::PumpEvents();
  EXPECT_TRUE(group->IsRetrieved());
  EXPECT_EQ(Count("RWEnumNetworkPrinters"), 1u);
  EXPECT_EQ(group->GetWorkflowChoice()->GetStringSelection(), L"Brochures");
}

// A user who never enters the group changes nothing on OK.
TEST_F(WorkflowGui, OkWithoutAFetchChangesNothing) {
  Start(kModeOPD, Pairs({{"*ZQWorkflowName", "Flyers"}, {"*ZQRoutewiseJobId", "RW-5"}}));
  EXPECT_TRUE(page->ApplyWorkflowOnPrint());
  EXPECT_EQ(V(L"*ZQWorkflowName"), "Flyers");
  EXPECT_EQ(V(L"*ZQRWJobAction"), "Off");
  EXPECT_TRUE(Calls().empty());
}

// In a server host: another workflow duplicates the job into it ("Change");
// None deletes it; a first workflow creates it.
TEST_F(WorkflowGui, OkInAServerHostActsOnTheJob) {
  Start(kModeOPD, Pairs({{"*ZQWorkflowName", "Flyers"}, {"*ZQRoutewiseJobId", "RW-5"}}));
  Enter();
  Choose(L"Brochures");
  page->ApplyWorkflowOnPrint();
  EXPECT_EQ(V(L"*ZQWorkflowName"), "Brochures");
  EXPECT_EQ(V(L"*ZQRWJobAction"), "Change");
  EXPECT_EQ(V(L"*ZQRWNewJobID"), "RW-10");
  EXPECT_EQ(V(L"*ZQRoutewiseJobId"), "RW-5");
  EXPECT_EQ(Count("RWDuplicateJob\tRW-5\tHot/Brochures\t"), 1u);
  Choose(L"None");
  page->ApplyWorkflowOnPrint();
  EXPECT_EQ(V(L"*ZQWorkflowName"), "None");
  EXPECT_EQ(V(L"*ZQRWJobAction"), "Delete");
  EXPECT_EQ(Count("RWDeleteJob\tRW-5"), 1u);
  Choose(L"Flyers");
  page->ApplyWorkflowOnPrint();
  EXPECT_EQ(V(L"*ZQRWJobAction"), "SendPDL");
  EXPECT_EQ(V(L"*ZQRWNewJobID"), "RW-11");
  EXPECT_EQ(V(L"*ZQRoutewiseJobId"), "RW-11");
  EXPECT_EQ(Count("RWCreateNewJobEx\tHot/Flyers\t"), 1u);
  EXPECT_TRUE(prompts.empty());
}

// Opening the workflow in the editor downloads its definition (the job's own
// data for the stored workflow) and starts the editor by its path with the
// definition and output files; OK on the same workflow sends the output.
TEST_F(WorkflowGui, AnEditedWorkflowSendsItsDataOnOk) {
  Start(kModeOPD, Pairs({{"*ZQWorkflowName", "Flyers"}, {"*ZQRoutewiseJobId", "RW-5"}}));
  Enter();
  Press(group->GetEditButton());
  ASSERT_EQ(g_started.size(), 1u);
  ASSERT_EQ(g_started[0].size(), 3u);
  EXPECT_EQ(g_started[0][0], lib + "/rw2_edit.set");
  EXPECT_EQ(g_started[0][1], Work() + "/flyer.xml");
  EXPECT_EQ(g_started[0][2], Work() + "/flyer.out");
  EXPECT_EQ(Count("RWGetWorkflowDataForJob_DIME\tRW-5\t"), 1u);
  EXPECT_EQ(qvtest::ReadFile(Work() + "/flyer.xml"), "<job id=\"RW-5\" folder=\"Hot/Flyers\"/>\n");
  // A second opening uses the file this list fetched.
  Press(group->GetEditButton());
  EXPECT_EQ(Count("RWGetWorkflowDataForJob_DIME"), 1u);
  EXPECT_EQ(g_started.size(), 2u);
  page->ApplyWorkflowOnPrint();
  EXPECT_EQ(Count("RWSetWorkflowDataForJob_DIME\tRW-5\t" + std::string((Work() + "/flyer.out").utf8_str()) +
                  "\t<edited/>"),
            1u);
  EXPECT_EQ(V(L"*ZQRWJobAction"), "Off");
  struct stat st;
  ASSERT_EQ(::stat(Work().utf8_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

// An editor closed without saving leaves no output: OK sends the definition
// as it was fetched, and an output of an earlier opening is never sent.
TEST_F(WorkflowGui, AnEditorThatSavedNothingSendsTheFetchedDefinition) {
  Start(kModeOPD, Pairs({{"*ZQWorkflowName", "Flyers"}, {"*ZQRoutewiseJobId", "RW-5"}}));
  Enter();
  ASSERT_TRUE(qvtest::WriteFile(Work() + "/flyer.out", "<stale/>\n"));
  g_editorSaves = false;
  Press(group->GetEditButton());
  ASSERT_EQ(g_started.size(), 1u);
  EXPECT_FALSE(wxFileName::FileExists(Work() + "/flyer.out"));
  page->ApplyWorkflowOnPrint();
  EXPECT_EQ(Count("RWSetWorkflowDataForJob_DIME\tRW-5\t" + std::string((Work() + "/flyer.xml").utf8_str()) +
                  "\t<job id=\"RW-5\" folder=\"Hot/Flyers\"/>"),
            1u);
  for (const std::string& call : Calls()) EXPECT_EQ(call.find("<stale/>"), std::string::npos) << call;
  EXPECT_EQ(V(L"*ZQRWJobAction"), "Off");
}

// A fetch the workflow system refused leaves only None, and OK then changes
// nothing: the stored workflow's job is not deleted.
TEST_F(WorkflowGui, AfterAFailedFetchOkChangesNothing) {
  Start(kModeOPD, Pairs({{"*ZQWorkflowName", "Flyers"}, {"*ZQRoutewiseJobId", "RW-5"}, {"*ZQUserPassword", "nope"}}));
  Enter();
  EXPECT_EQ(group->GetWorkflowChoice()->GetCount(), 1u);
  page->ApplyWorkflowOnPrint();
  EXPECT_EQ(V(L"*ZQWorkflowName"), "Flyers");
  EXPECT_EQ(V(L"*ZQRWJobAction"), "Off");
  EXPECT_EQ(Count("RWDeleteJob"), 0u);
}

// A stored workflow the system no longer lists: OK changes nothing.
TEST_F(WorkflowGui, WithAnUnlistedWorkflowOkChangesNothing) {
  Start(kModeOPD, Pairs({{"*ZQWorkflowName", "Gone"}, {"*ZQRoutewiseJobId", "RW-5"}}));
  Enter();
  EXPECT_EQ(group->GetWorkflowChoice()->GetStringSelection(), L"None");
  page->ApplyWorkflowOnPrint();
  EXPECT_EQ(V(L"*ZQWorkflowName"), "Gone");
  EXPECT_EQ(Count("RWDeleteJob"), 0u);
}

// A job action the system refuses records nothing and tells the user.
TEST_F(WorkflowGui, ARefusedJobActionRecordsNothing) {
  Start(kModeOPD, Pairs({{"*ZQWorkflowName", "None"}}));
  qvtest::WriteFile(wxString::FromUTF8(std::getenv("QV_WORKFLOW_FIXTURE")),
                    qvtest::ReadFile(qvtest::Fixture("workflow/routewise.txt")) + "refuse\tRWCreateNewJobEx\n");
  Enter();
  Choose(L"Brochures");
  page->ApplyWorkflowOnPrint();
  EXPECT_EQ(V(L"*ZQWorkflowName"), "None");
  EXPECT_EQ(V(L"*ZQRWJobAction"), "Off");
  EXPECT_EQ(V(L"*ZQRoutewiseJobId"), "");
  EXPECT_EQ(V(L"*ZQWorkflowFolder"), "");
  ASSERT_EQ(prompts.size(), 1u);
}

// In a driver host the library is the one named after the description, and
// OK only records the choice: "SendPDL", "Off" for None, no job call.
TEST_F(WorkflowGui, ADriverHostOnlyRecordsTheChoice) {
  Start(kModeDriver, {});
  EXPECT_EQ(group->GetClientFiles().library, lib + "/WORKFLOW.rw2");
  Enter();
  ASSERT_EQ(group->GetWorkflowChoice()->GetCount(), 5u);
  Choose(L"Flyers");
  page->ApplyWorkflowOnPrint();
  EXPECT_EQ(V(L"*ZQWorkflowName"), "Flyers");
  EXPECT_EQ(V(L"*ZQRWJobAction"), "SendPDL");
  Choose(L"None");
  page->ApplyWorkflowOnPrint();
  EXPECT_EQ(V(L"*ZQRWJobAction"), "Off");
  EXPECT_EQ(Count("RWCreateNewJobEx") + Count("RWDuplicateJob") + Count("RWDeleteJob"), 0u);
}

TEST_F(WorkflowGui, InADwHostEditWorkflowNeverTurnsOn) {
  Start(kModeDW, Pairs({{"*ZQWorkflowName", "Flyers"}}));
  Enter();
  EXPECT_EQ(group->GetWorkflowChoice()->GetStringSelection(), L"Flyers");
  EXPECT_FALSE(group->GetEditButton()->IsEnabled());
  Choose(L"Brochures");
  EXPECT_FALSE(group->GetEditButton()->IsEnabled());
}

// Several jobs: the choice and the rows are off, and OK changes nothing.
TEST_F(WorkflowGui, SeveralJobsLeaveTheTabOff) {
  Start(kModeOPD, Pairs({{"*ZQWorkflowName", "Flyers"}}), 2);
  EXPECT_FALSE(group->GetWorkflowChoice()->IsEnabled());
  EXPECT_FALSE(group->GetRetrieveButton()->IsEnabled());
  EXPECT_FALSE(page->ControlForKey(L"*ZQIP")->IsEnabled());
  Enter();
  // A click on the greyed list opens nothing and chooses nothing.
  wxChoice* choice = group->GetWorkflowChoice();
  const int before = choice->GetSelection();
  qvtest::ChooseEntry(choice, choice->FindString(L"Brochures", true));
  EXPECT_EQ(choice->GetSelection(), before);
  EXPECT_FALSE(group->GetEditButton()->IsEnabled());
  page->ApplyWorkflowOnPrint();
  EXPECT_EQ(V(L"*ZQWorkflowName"), "Flyers");
  EXPECT_TRUE(qvtest::SaveScreenshot(top, "featuregroups", "workflow", "several-jobs"));
}

}  // namespace
