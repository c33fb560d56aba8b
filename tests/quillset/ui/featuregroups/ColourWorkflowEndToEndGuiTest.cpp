// One job through the job-settings window end to end, on the demo server's
// printer with a workflow tab: Grayscale chosen, the colour-management
// dialog reached through the colour mode's hidden Basic Settings button (a
// stand-in for the colour setup view applies), an output profile with its
// calibration line, clear coat, a workflow of our stand-in workflow system,
// OK; the settings are read back.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/evtloop.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "tests/quillset/ui/colour/ColourTestEnv.h"
#include "tests/quillset/ui/featuregroups/WorkflowTestEnv.h"
#include "framework/DialogResult.h"
#include "platform/workflow/WorkflowClient.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/registry/QVCtrlData.h"
#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/ui/colour/ColorProcessBasicSettings.h"
#include "quillset/ui/colour/QVColourDialogs.h"
#include "quillset/ui/colour/QVUIColorMode.h"
#include "quillset/ui/colour/QVUIOutputProfile.h"
#include "quillset/ui/colour/Tintkit.h"
#include "quillset/ui/featuregroups/QVClearCoatControls.h"
#include "quillset/ui/featuregroups/QVWorkflowControls.h"
#include "quillset/ui/mainwindow/QVFrame.h"
#include "quillset/uibase/controls/ComboBase.h"
#include "tests/quillset/session/SessionTestEnv.h"
#include "tests/support/GuiTest.h"
#include "tests/support/HostRoadKit.h"
#include "tests/support/PickKit.h"
#include "tests/support/ThemeWalk.h"
#include "tests/support/WindowChecks.h"
#include "tests/support/ModelAccess.h"

namespace {

using namespace sessiontest;
constexpr int kEndToEndInstance = 5;

// The workflow tab's keys, added to the demo printer's description.
const char kWorkflowPane[] =
    "*%ZqnGroupName KDWorkflow/Workflow: Pane\n"
    "*%ZqnFlags *ZQIP Opsdesk\n*%ZqnGroup x KDWorkflow/Workflow:\n"
    "*%ZqnJobNote *ZQIP/Server Address: 31: Workflow server\n"
    "*%ZqnFlags *ZQUserName Opsdesk\n*%ZqnGroup x KDWorkflow/Workflow:\n"
    "*%ZqnJobNote *ZQUserName/User Name: 31: Login name\n"
    "*%ZqnFlags *ZQUserPassword Opsdesk\n*%ZqnGroup x KDWorkflow/Workflow:\n"
    "*%ZqnJobNote *ZQUserPassword/Password: 32: Password\n"
    "*%ZqnFlags *ZQRoutewiseJobId Opsdesk\n*%ZqnGroup x KDWorkflow/Workflow:\n"
    "*%ZqnJobNote *ZQRoutewiseJobId/Workflow Job: 255: Job id\n"
    "*%ZqnFlags *ZQWorkflowName Opsdesk\n*%ZqnGroup x KDWorkflow/Workflow:\n"
    "*%ZqnJobNote *ZQWorkflowName/Workflow Name: 255: Workflow\n"
    "*%ZqnFlags *ZQWorkflowFolder Opsdesk\n*%ZqnGroup x KDWorkflow/Workflow:\n"
    "*%ZqnJobNote *ZQWorkflowFolder/Workflow Folder: 255: Folder\n"
    "*%ZqnFlags *ZQRWNewJobID Opsdesk\n*%ZqnGroup x KDWorkflow/Workflow:\n"
    "*%ZqnJobNote *ZQRWNewJobID/New Workflow Job: 255: Job id\n"
    "*%ZqnFlags *ZQRWJobAction Opsdesk\n*%ZqnGroup x KDWorkflow/Workflow:\n"
    "*OpenUI *ZQRWJobAction/Workflow Job Action: PickOne\n*DefaultZQRWJobAction: Off\n"
    "*ZQRWJobAction Off/Off: \"\"\n*ZQRWJobAction SendPDL/Send: \"\"\n"
    "*ZQRWJobAction Change/Change: \"\"\n*ZQRWJobAction Delete/Delete: \"\"\n*CloseUI: *ZQRWJobAction\n";

int32_t CoatedCalibration(void*, const QVChar16* key, QVChar16** name, QVChar16** time) {
  if (qvtest::FakeUtf8(key) != "Coated Press") return 5;
  *name = qvtest::FakeText("Coated cal");
  *time = qvtest::FakeText("FACTORY");
  return 0;
}

// The colour setup view in the dialog: it reads the job's colour settings
// and, asked to close, applies them with the CMYK source changed.
class ViewStandIn : public wxPanel, public ColourSetupView {
 public:
  ViewStandIn(wxWindow* parent, ITintkit2* kit) : wxPanel(parent), m_kit(kit) {
    kit->GetCurrentSettings(m_record);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(this, wxID_ANY, "CMYK Source: " + m_record.simulation), 0, wxALL, 12);
    SetSizer(sizer);
  }
  wxWindow* GetWindow() override { return this; }
  bool OnCloseRequest() override {
    m_record.simulation = L"ISO Coated";
    m_kit->ApplySettings(m_record, 1);
    return true;
  }

 private:
  ITintkit2* m_kit;
  TintkitSettings m_record;
};

class ColourWorkflowEndToEnd : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    workflowtest::WorkflowSystem system;
    ASSERT_TRUE(workflowtest::PlaceWorkflowSystem(*m_dir, system));
    log = system.log;
    m_previousFactory = GetMainUIFactory();
    InstallMainWindowFactory(L"");
    InstallColourDialogs();
    InstallFeatureGroups();
    SetColourSetupViewMaker([](wxWindow* parent, ITintkit2* kit, bool) -> ColourSetupView* {
      return new ViewStandIn(parent, kit);
    });
  }
  void TearDown() override {
    if (session) session->GetUIManager()->DestroyMainUI();
    qvtest::PumpEvents();
    GetCtrlData().UnregisterUISession(kEndToEndInstance);
    session.reset();
    SetMainUIFactory(m_previousFactory);
    SetColourSetupViewMaker(nullptr);
    colourtest::ResetWindowMakers();
    workflowtest::RemoveWorkflowSystem();
    SessionTest::TearDown();
  }
  void Open() {
    StartServer("servers/demo/ppd/demo.ppd", false, kWorkflowPane);
    m_table->Set<zqsdm::kSlotGetCalibrationInfo>(&CoatedCalibration);
    AddServerJob(Pairs({{"*ZQDuplex", "None"}}), L"report");
    session = SessionTest::Open(kModeOPD);
    session->SetSessionIndex(kEndToEndInstance);
    GetCtrlData().RegisterUISession(kEndToEndInstance, session.get());
    StartJobs(*session);
    std::vector<String> keys;
    M().GetAllKeys(keys, false);
    for (const String& key : keys) {
      String now, initial;
      M().GetCurrentValue(key, now);
      if (!IsEmptyString(now) || M().GetPPDDefault(key, initial) < 0 || initial.empty()) continue;
      M().SetCurrentValue(key, initial);
    }
    M().SetCurrentValue(L"*num copies", L"1");
    // The colour mode's and output profile's kinds, as the demo server gives them.
    M().SetSettingTypeCode(L"*ZQColorMode", 15, String());
    M().SetSettingTypeCode(L"*ZQOutProfile", 27, String());
    for (const StringPair& p : Pairs({{"*ZQIP", "10.0.0.5"}, {"*ZQUserName", "alice"}, {"*ZQUserPassword", "s3cret"}}))
      M().SetCurrentValue(p.key, p.value);
    QVUIManager& manager = *session->GetUIManager();
    ASSERT_EQ(manager.OpenMainUI(kEndToEndInstance, "Job settings", nullptr, nullptr, false), ID_DIALOG_OK);
    frame = dynamic_cast<QVFrame*>(manager.GetMainUI());
    dialog = dynamic_cast<QVDialogBox*>(manager.GetDialog());
    ASSERT_TRUE(frame && dialog);
    // The pointer away from the window until a step moves it.
    qvtest::ParkPointer();
    dialog->SetSize(dialog->FromDIP(wxSize(820, 700)));
    dialog->Move(0, 0);
    dialog->Show();
    qvtest::PumpEvents();
  }
  ZQControlInfo& M() { return qvtest::EditModel(*session); }
  std::string V(const wchar_t* key) {
    String v;
    M().GetCurrentValue(key, v);
    return IsEmptyString(v) ? std::string() : std::string(v.utf8_str());
  }
  QVGroupPanel* Tab(const wchar_t* group) {
    frame->SelectTabById(group);
    qvtest::PumpEvents();
    return frame->GetCurrentPage();
  }
  // The combo's row of that text chosen with the mouse and keys.
  static void Pick(QVUIComboBox* combo, const wxString& text) {
    ASSERT_TRUE(qvtest::ChooseRow(combo, text)) << text;
    qvtest::PumpEvents();
  }
  size_t Calls(const std::string& start) {
    size_t n = 0;
    std::istringstream in(qvtest::ReadFile(log));
    for (std::string line; std::getline(in, line);) n += line.rfind(start, 0) == 0 ? 1 : 0;
    return n;
  }

  std::unique_ptr<QVUISession> session;
  QVMainUIFactory* m_previousFactory = nullptr;
  QVFrame* frame = nullptr;
  QVDialogBox* dialog = nullptr;
  wxString log;
};

TEST_F(ColourWorkflowEndToEnd, ColourClearCoatAndAWorkflowThenOk) {
  Open();
  ASSERT_NE(frame->FindTabIndex(L"KDWorkflow"), -1);

  // Grayscale, by a click on its radio button.
  ASSERT_NE(Tab(L"KDColor"), nullptr);
  auto* mode = dynamic_cast<QVUIColorMode*>(frame->FindControlForKey(L"*ZQColorMode"));
  ASSERT_NE(mode, nullptr);
  wxRadioButton* gray = nullptr;
  for (wxRadioButton* b : mode->GetButtons())
    if (b->GetLabel() == "Grayscale") gray = b;
  ASSERT_NE(gray, nullptr);
  dialog->Raise();
  ASSERT_TRUE(qvtest::FocusWithKeyboard(mode->GetButtons().front()));
  wxUIActionSimulator sim;
  sim.MouseMove(gray->GetScreenRect().GetPosition() + wxPoint(8, gray->GetSize().GetHeight() / 2));
  sim.MouseClick();
  qvtest::PumpUntil([&] { return V(L"*ZQColorMode") == "Grayscale"; }, 2000);
  // The demo printer forbids spot-colour matching with Grayscale: the colour
  // expert's reset must not undo the mode.
  EXPECT_EQ(V(L"*ZQColorMode"), "Grayscale");

  // The colour-management dialog through the hidden button's event; closing
  // it, the view applies its settings.
  bool opened = false;
  wxTimer watch;
  watch.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    for (wxWindow* top : wxTopLevelWindows) {
      auto* settings = dynamic_cast<wxDialog*>(top);
      if (!settings || settings == dialog || !settings->IsModal() || !loop || !loop->IsRunning()) continue;
      watch.Stop();
      opened = true;
      settings->Close();
      return;
    }
  });
  watch.Start(30);
  wxCommandEvent basic(wxEVT_BUTTON, mode->GetBasicButton()->GetId());
  basic.SetEventObject(mode->GetBasicButton());
  mode->GetBasicButton()->GetEventHandler()->ProcessEvent(basic);
  watch.Stop();
  EXPECT_TRUE(opened);
  EXPECT_EQ(V(L"*ZQSimulation"), "ISOCOATED");

  // An output profile and its calibration line.
  auto* profile = dynamic_cast<QVUIOutputProfile*>(frame->FindControlForKey(L"*ZQOutProfile"));
  ASSERT_NE(profile, nullptr);
  Pick(profile, "Coated Press");
  EXPECT_EQ(V(L"*ZQOutProfile"), "Coated");
  EXPECT_EQ(std::string(profile->GetCalibration()->GetLabel().utf8_str()), "Coated cal, Default measurements");
  EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "featuregroups", "endtoend", "colour"));

  // Clear coat on the Image tab, in the options group of the variable-data form.
  QVGroupPanel* image = Tab(L"KDImage");
  ASSERT_NE(image, nullptr);
  QVClearCoatControls* coat = nullptr;
  for (QVUIContainer* g : image->GetFeatureGroups())
    if (auto* found = dynamic_cast<QVClearCoatControls*>(g)) coat = found;
  ASSERT_NE(coat, nullptr);
  auto* clearCoat = dynamic_cast<QVUIComboBox*>(coat->GetModeControl());
  ASSERT_NE(clearCoat, nullptr);
  Pick(clearCoat, "Flood");
  EXPECT_EQ(V(L"*ZQClearCoat"), "Flood");
  EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "featuregroups", "endtoend", "clearcoat"));

  // A workflow: the list comes when the pointer enters the tab's group.
  auto* workflowPage = dynamic_cast<QVWorkflowPanel*>(Tab(L"KDWorkflow"));
  ASSERT_NE(workflowPage, nullptr);
  QVWorkflowControls* workflow = workflowPage->GetWorkflowControls();
  ASSERT_NE(workflow, nullptr);
  const wxRect area = workflow->GetScreenRect();
  sim.MouseMove(area.GetRight() - 10, area.GetTop() + 4);
  qvtest::PumpUntil([&] { return workflow->IsRetrieved(); }, 2000);
  wxChoice* choice = workflow->GetWorkflowChoice();
  ASSERT_EQ(choice->GetCount(), 5u);
  qvtest::ChooseEntry(choice, choice->FindString(L"Brochures", true));
  ASSERT_EQ(choice->GetStringSelection(), "Brochures");
  EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "featuregroups", "endtoend", "workflow"));

  // OK, clicked.
  wxWindow* ok = dialog->FindWindow(ID_DIALOG_OK);
  ASSERT_NE(ok, nullptr);
  ASSERT_TRUE(qvtest::ClickButton(ok));
  qvtest::PumpUntil([&] { return !dialog->IsShown(); }, 3000);
  EXPECT_FALSE(dialog->IsShown());

  // Read back: the colour, clear-coat and workflow settings; the job made in
  // the workflow system.
  EXPECT_EQ(V(L"*ZQColorMode"), "Grayscale");
  EXPECT_EQ(V(L"*ZQSimulation"), "ISOCOATED");
  EXPECT_EQ(V(L"*ZQOutProfile"), "Coated");
  EXPECT_EQ(V(L"*ZQClearCoat"), "Flood");
  EXPECT_EQ(V(L"*ZQWorkflowName"), "Brochures");
  EXPECT_EQ(V(L"*ZQWorkflowFolder"), "Hot/Brochures");
  EXPECT_EQ(V(L"*ZQRWJobAction"), "SendPDL");
  EXPECT_EQ(V(L"*ZQRoutewiseJobId"), "RW-1");
  EXPECT_EQ(V(L"*ZQRWNewJobID"), "RW-1");
  EXPECT_EQ(Calls("RWCreateNewJobEx\tHot/Brochures\t"), 1u);
  EXPECT_EQ(qvtest::ReadFile(log).find("s3cret"), std::string::npos);
}

}  // namespace
