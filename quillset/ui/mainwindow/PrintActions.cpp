/*
 * Turns the state of a frame's session, server and selected jobs into a pop-up menu, and carries
 * out the entry picked from it. The state is gathered afresh each time a menu is built, so the
 * entries follow the current selection. The frame's menu handler must be bound before the pop-up
 * opens, because the choice arrives as a menu event that climbs from the pop-up's window to the
 * frame.
 */
#include "quillset/ui/mainwindow/PrintActions.h"

#include <memory>
#include <set>

#include <wx/menu.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/registry/QVCtrlData.h"
#include "quillset/uitext/Translate.h"
#include "quillset/qvmanager/JobManager.h"
#include "quillset/qvmanager/QVJob.h"
#include "quillset/qvmanager/QVServer.h"
#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/mainwindow/QVFrame.h"

qvmain::PrintMenuState PrintMenuStateOf(QVFrame& frame) {
  qvmain::PrintMenuState state;
  QVUISession* session = GetUISession(frame.GetSessionIndex());
  // Without a session the state keeps its defaults; below, a missing model leaves the selection
  // empty, and a missing server leaves its feature flags untouched.
  if (!session) return state;
  const ZQControlInfo* model = session->GetControlInfo();
  JobManager* jobs = session->GetJobManager();
  std::vector<int> selected;
  if (model) model->GetSelectedJobs(selected);
  state.hostMode = session->GetUIManager() ? session->GetUIManager()->GetKind() : 0;
  state.anyRipped = jobs && jobs->IsAnyJobRipped(selected);
  if (QVServer* server = session->GetServer()) {
    state.hasServer = true;
    state.printAndDelete = server->IsFeatureEnabled(L"PRINT_AND_DELETE");
    state.proofPrint = server->IsFeatureEnabled(L"PROOF_PRINT_ENABLED");
  }
  state.anyArchived = session->IsAnySelectedJobArchived();
  // The first selected job's state text as its queue; empty without one.
  if (jobs) jobs->GetSelectedJobStatusText(state.firstQueue);
  return state;
}

wxMenu* BuildPrintActionsMenu(QVFrame& frame) {
  auto* menu = new wxMenu;
  for (int id : qvmain::PrintActionMenu(PrintMenuStateOf(frame)))
    if (const qvmain::PrintAction* action = qvmain::FindPrintAction(id)) menu->Append(id, TranslateLabel(action->label));
  return menu;
}

void ShowPrintActionsMenu(QVFrame& frame) {
  if (!GetUISession(frame.GetSessionIndex())) return;
  InstallPrintActions(frame);
  wxWindow* arrow = frame.FindWindow(kIdPrintActions);
  wxWindow* print = frame.FindWindow(kIdPrint);
  wxWindow* at = arrow ? arrow : print ? print : &frame;
  at->SetFocus();
  // PopupMenu does not take ownership and returns only once the menu is closed, so the menu can be
  // freed here.
  std::unique_ptr<wxMenu> menu(BuildPrintActionsMenu(frame));
  // At the button's lower left corner, over its last pixel row.
  at->PopupMenu(menu.get(), wxPoint(0, at->GetClientSize().y - 1));
}

void RunPrintAction(QVFrame& frame, int id) {
  // An id without a table entry only goes unreported: the print choice is still marked and the
  // jobs are still submitted.
  if (const qvmain::PrintAction* action = qvmain::FindPrintAction(id)) {
    QVGroupPanel* page = frame.GetPage(frame.GetCurrentTab());
    qvmain::TrackViewEvent(action->label, page ? page->GetGroupName() : String());
  }
  frame.SetPrintChosen();
  if (QVUISession* session = GetUISession(frame.GetSessionIndex())) session->SubmitJobsWithAction(id);
}

void InstallPrintActions(QVFrame& frame) {
  static std::set<const wxWindow*> installed;
  // A second call for the same frame stops here; binding twice would submit the jobs twice for one
  // choice.
  if (!installed.insert(&frame).second) return;
  frame.Bind(wxEVT_DESTROY, [&frame](wxWindowDestroyEvent& e) {
    // Destroy events of child windows climb up here too, so only the frame's own clears its entry.
    // A later frame at the same address then gets its handlers.
    if (e.GetEventObject() == &frame) installed.erase(&frame);
    e.Skip();
  });
  frame.Bind(wxEVT_MENU, [&frame](wxCommandEvent& event) {
    if (event.GetId() >= kIdPrintAndHold && event.GetId() <= kIdHold) RunPrintAction(frame, event.GetId());
    event.Skip();
  });
}
