/*
 * Lets a job be tied to a workflow picked from a list that is fetched with the address, user name
 * and password in the setup rows. The first mouse entry or the retrieve button runs
 * RetrieveWorkflows, which refills m_list and copies its names into the choice in the same order,
 * so one index serves both. A pick writes the workflow's folder at once, while the name waits for
 * ApplyWorkflowOnPrint, which hands a snapshot to DecideWorkflowOnPrint and carries out what it
 * returns. Several selected jobs turn editing off throughout.
 */
#include "quillset/ui/featuregroups/QVWorkflowControls.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/filename.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include "platform/os/Prompt.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQServices.h"
#include "quillset/qvmanager/JobManager.h"
#include "quillset/session/QVHostKinds.h"
#include "quillset/session/QVSessionFrame.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/mainwindow/QVGroupContainer.h"
#include "quillset/ui/mainwindow/SettingControlFactory.h"
#include "quillset/uibase/controls/ChoiceFill.h"
#include "quillset/uibase/controls/KeptSize.h"
#include "quillset/uibase/controls/ReaderName.h"

namespace {

// The keys the group keeps to itself: they never get a row.
const wchar_t* const kOwnKeys[] = {L"*ZQRoutewiseJobId", L"*ZQWorkflowName", L"*ZQWorkflowFolder", L"*ZQRWNewJobID",
                                   L"*ZQRWJobAction"};

// Compares the texts, not the pointers, so a key built at run time matches too.
bool IsOwnKey(const String& key) {
  return std::any_of(std::begin(kOwnKeys), std::end(kOwnKeys), [&key](const wchar_t* own) { return key == own; });
}

// The list is reset with this word, and both selections and stored names are compared with it, so
// every use has to take it from here.
String None() { return Translate(L"None"); }

// The state icon's width: the boxes line up with the rows of other tabs.
constexpr int kIconSize = 32;

// A copy of a secret in a string, cleared before the string goes.
void WipeString(wxString& text) {
  // Each character is overwritten first, as clear() alone drops the length but may leave the text
  // in memory.
  for (size_t i = 0; i < text.length(); ++i) text[i] = L'\0';
  text.clear();
}

}  // namespace

// ---- the group ------------------------------------------------------------------------------

QVWorkflowControls::QVWorkflowControls(int instance, wxWindow* parent, const String& name,
                                       const std::vector<String>& keys)
    : QVGroupControls(instance, parent, name) {
  wxBoxSizer* main = GetMainSizer();
  // Goes first because the width step at the end reads m_workflowBox.
  BuildWorkflowBox();
  main->Add(0, FromDIP(20));
  const int indent = FromDIP(kIconSize + 16);
  m_setupBox = new wxStaticBoxSizer(wxVERTICAL, this, Translate(L"Flow Module Setup"));
  m_setupBox->GetStaticBox()->SetName("groupBox");
  main->Add(m_setupBox, 0, wxLEFT, indent);
  wxWindow* box = m_setupBox->GetStaticBox();
  const ZQControlInfo* model = GetModel();
  // The rows carry no lock or hide icon (style 0: no state icon).
  for (const String& key : keys) {
    // Without a model only the group's own keys are left out.
    if (IsOwnKey(key) || (model && model->IsHiddenInDriverUI(key))) continue;
    QVUIBase* control = MakeSettingControl(this, box, key, 0);
    if (!control) continue;
    Register(control);
    control->LoadValue();
    m_setupBox->Add(control, 0, wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(10));
  }
  m_retrieve = MakeKept<wxButton>(box, wxID_ANY, Translate(L"Retrieve Workflows"));
  m_setupBox->Add(m_retrieve, 0, wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(10));
  // The two boxes equally wide.
  const int width = std::max(m_workflowBox->GetMinSize().x, m_setupBox->GetMinSize().x);
  // Both boxes take the larger minimum: widths of 300 and 420 become 420 twice. The -1 leaves the
  // height to the contents.
  m_workflowBox->SetMinSize(wxSize(width, -1));
  m_setupBox->SetMinSize(wxSize(width, -1));

  // Command events climb from child windows to their parents, so this one binding hears every
  // button in the group, those in the setting rows included. The handlers therefore compare the
  // event's object before acting.
  Bind(wxEVT_BUTTON, &QVWorkflowControls::OnButton, this);
  // Mouse events do not climb to the parent, so this one comes from the group's own area and not
  // from the controls on it.
  Bind(wxEVT_ENTER_WINDOW, &QVWorkflowControls::OnEnterWindow, this);
  Bind(wxEVT_CHOICE, &QVWorkflowControls::OnWorkflowSelected, this);
  Layout();
}

// Edit Workflow starts disabled and is enabled only by a fetch that finds the stored workflow or
// by a pick with an id.
void QVWorkflowControls::BuildWorkflowBox() {
  wxBoxSizer* main = GetMainSizer();
  main->Add(0, FromDIP(14));
  m_workflowBox = new wxStaticBoxSizer(wxHORIZONTAL, this, Translate(L"Workflow"));
  wxStaticBox* box = m_workflowBox->GetStaticBox();
  box->SetName("groupBox");
  m_choice = new wxChoice(box, wxID_ANY, wxDefaultPosition, wxSize(FromDIP(150), -1), 0, nullptr, 0, wxDefaultValidator,
                          "comboBox");
  qvui::ReportFocusAsOwn(m_choice);
  // Needs m_choice, as FillChoice writes straight into it.
  ResetWorkflowList();
  QVUISession* session = GetSession();
  // Asking about job 0 is enough here: with more than one job selected the first test has already
  // disabled the choice.
  if (IsMultiJob() || (session && session->IsJobReadOnly(0))) m_choice->Disable();
  // The label stays in English in every language.
  m_edit = MakeKept<wxButton>(box, wxID_ANY, L"Edit Workflow");
  m_edit->Disable();
  m_workflowBox->Add(m_choice, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, FromDIP(10));
  m_workflowBox->Add(m_edit, 0, wxLEFT | wxRIGHT, FromDIP(6));
  main->Add(m_workflowBox, 0, wxLEFT, FromDIP(kIconSize + 16));
}

void QVWorkflowControls::ResetWorkflowList() {
  m_list.Reset(None());
  FillChoice();
}

// Item i of the choice must stay entry i of m_list, because OnWorkflowSelected uses the selected
// index to look up the entry.
void QVWorkflowControls::FillChoice() {
  m_choice->Clear();
  wxArrayString names;
  for (const qvworkflow::WorkflowEntry& entry : m_list.Entries()) names.Add(entry.name);
  cnlists::AppendEntries(m_choice, names);
  // A selection set from code raises no wxEVT_CHOICE, so a refill never writes a folder into the
  // job.
  m_choice->SetSelection(0);
}

// Without a model, or with one job or none selected, the answer is false.
bool QVWorkflowControls::IsMultiJob() const {
  const ZQControlInfo* model = GetModel();
  if (!model) return false;
  std::vector<int> jobs;
  model->GetSelectedJobs(jobs);
  return jobs.size() > 1;
}

// False without a session as well. Only Edit Workflow is governed by this; the choice itself stays
// usable on the DW host.
bool QVWorkflowControls::EditsAllowed() const {
  QVUISession* session = GetSession();
  return session && session->GetHostKind() != kHostDW && !IsMultiJob();
}

// Several selected jobs overrule a caller that asks for enabled controls, for the rows and for the
// retrieve button alike.
void QVWorkflowControls::RefreshControls(bool enable) {
  QVGroupControls::RefreshControls(enable && !IsMultiJob());
  if (m_retrieve) m_retrieve->Enable(enable && !IsMultiJob());
}

String QVWorkflowControls::Current(const wchar_t* key) const {
  String value;
  if (const ZQControlInfo* model = GetModel()) model->GetCurrentValue(key, value);
  // The model's mark of a text never set reads as empty.
  return IsEmptyString(value) ? String() : value;
}

void QVWorkflowControls::Store(const wchar_t* key, const String& value) {
  // What the person's edit made of the job: the write alone.
  if (QVUISession* session = GetSession()) session->ApplyChange(QVUISession::Change::Alone(key, value));
}

// Takes the three texts from the rows before the model, so an address or password typed a moment
// ago is used even if the model does not hold it yet.
void QVWorkflowControls::ReadCredentials(qvworkflow::Credentials& c) {
  auto read = [this](const wchar_t* key, qvworkflow::NarrowText& out) {
    // What the row holds as typed; the model's value without a row.
    wxString value;
    if (QVUIBase* control = FindControlByKey(key)) control->GetValueText(value);
    else value = Current(key);
    out.Set(value);
    // Done for all three texts, since the password goes through the same lambda as the others.
    WipeString(value);
  };
  read(L"*ZQIP", c.address);
  read(L"*ZQUserName", c.user);
  read(L"*ZQUserPassword", c.password);
}

// The job name comes from the job manager's entry 0 and the other two texts from the model.
// Without a session or manager the name is empty.
void QVWorkflowControls::ReadJobTexts(qvworkflow::JobTexts& job) {
  job.jobId.Set(Current(L"*ZQRoutewiseJobId"));
  job.workflowFolder.Set(Current(L"*ZQWorkflowFolder"));
  QVUISession* session = GetSession();
  JobManager* jobs = session ? session->GetJobManager() : nullptr;
  job.jobName.Set(jobs ? jobs->GetJobName(0) : String());
}

// Looked up anew for each client or editor start. The flag is true only for the driver host kinds,
// and false without a session.
qvworkflow::ClientFiles QVWorkflowControls::GetClientFiles() const {
  QVUISession* session = GetSession();
  const ZQControlInfo* model = GetModel();
  const bool named = session && IsDriverHostKind(session->GetHostKind());
  return qvworkflow::FindClientFiles(named, model ? model->GetDescriptionFileName() : String());
}

// Refills the list and the choice, then puts the selection back on the stored workflow. The
// client's result code is passed on, and anything but kDone ends before the stored name is looked
// for.
int32_t QVWorkflowControls::RetrieveWorkflows() {
  qvworkflow::Credentials credentials;
  ReadCredentials(credentials);
  qvworkflow::WorkflowClient client(GetClientFiles().library);
  const int32_t result = client.RetrieveWorkflows(credentials, m_list, None());
  // Runs on failure too, so that the choice shows what the client left in m_list.
  FillChoice();
  // A later pick overwrites this setting at once, so its value has to be noted now.
  m_folderAtFetch = Current(L"*ZQWorkflowFolder");
  if (result != qvworkflow::kDone) return result;
  // The stored workflow selected (the last item of its name); never disables
  // Edit, and never enables it where edits are off (DW, several jobs).
  const String stored = Current(L"*ZQWorkflowName");
  for (unsigned i = 0; i < m_choice->GetCount(); ++i) {
    if (m_choice->GetString(i) != stored) continue;
    // The loop goes on after a match. With None, A, B, A listed and A stored, item 1 is selected
    // first and then item 3.
    m_choice->SetSelection(static_cast<int>(i));
    if (stored != None() && EditsAllowed()) m_edit->Enable();
  }
  return result;
}

void QVWorkflowControls::OnEnterWindow(wxMouseEvent& event) {
  event.Skip();
  if (m_retrieved) return;
  // Set before the fetch and kept after a failure, so moving the mouse in and out does not contact
  // the workflow system each time. Another try takes the retrieve button.
  m_retrieved = true;
  RetrieveWorkflows();
}

void QVWorkflowControls::OnWorkflowSelected(wxCommandEvent& event) {
  event.Skip();
  // Choices inside the setting rows send their events here too.
  if (event.GetEventObject() != m_choice) return;
  const int index = m_choice->GetSelection();
  // The sign is tested before the cast, as wxNOT_FOUND is -1 and would turn into a huge size_t.
  if (index < 0 || static_cast<size_t>(index) >= m_list.Entries().size()) return;
  const qvworkflow::WorkflowEntry& entry = m_list.Entries()[static_cast<size_t>(index)];
  // Unlike a fetch, a pick can also turn Edit off: an entry with id 0 disables it.
  m_edit->Enable(entry.id != 0 && EditsAllowed());
  // The person's pick; the write alone, as no follow-up rule names the folder.
  if (QVUISession* session = GetSession())
    session->ApplyChange(QVUISession::Change::Alone(L"*ZQWorkflowFolder", entry.folder, m_choice));
}

void QVWorkflowControls::OnButton(wxCommandEvent& event) {
  event.Skip();
  // Buttons that belong to the setting rows match neither pointer and are left to their own
  // handlers.
  if (event.GetEventObject() == m_edit) EditWorkflow();
  else if (event.GetEventObject() == m_retrieve) RetrieveWorkflows();
}

// Reads credentials and job texts again on each call, so rows changed since the list came are
// taken into account.
int32_t QVWorkflowControls::FetchWorkflowData(const qvworkflow::WorkflowEntry& entry) {
  qvworkflow::Credentials credentials;
  ReadCredentials(credentials);
  qvworkflow::JobTexts job;
  ReadJobTexts(job);
  // The job's own workflow data when the job's stored workflow is chosen.
  const bool forJob = m_choice->GetStringSelection() == Current(L"*ZQWorkflowName");
  qvworkflow::WorkflowClient client(GetClientFiles().library);
  return client.FetchWorkflowData(credentials, m_list, entry.key, job, forJob);
}

void QVWorkflowControls::EditWorkflow() {
  const String selected = m_choice->GetStringSelection();
  if (selected == None()) return;
  qvworkflow::WorkflowEntry* entry = m_list.FindByName(selected);
  // The key becomes part of the work file names below, so one that is not a plain base name ends
  // the edit here.
  if (!entry || !qvworkflow::IsPlainBaseName(entry->key)) return;
  // The mark stays on the entry in m_list and reaches DecideWorkflowOnPrint as newEdited, which is
  // what leads to SendData for an unchanged choice.
  entry->edited = true;
  FetchWorkflowData(*entry);
  const wxString folder = qvworkflow::WorkFolder(true);
  const wxString definition = qvworkflow::WorkFile(folder, entry->key, L".xml");
  // ApplyWorkflowOnPrint builds this same path again and takes a file found there as the editor's
  // result.
  const wxString output = qvworkflow::WorkFile(folder, entry->key, L".out");
  if (definition.empty() || output.empty()) return;
  // An output the editor did not write in this session is never sent.
  if (wxFileName::FileExists(output)) wxRemoveFile(output);
  qvworkflow::StartEditor(GetClientFiles().editor, definition, output);
}

// Works in the order snapshot, decision, job action, settings. The settings come last so that the
// job never names a workflow for which the action failed.
void QVWorkflowControls::ApplyWorkflowOnPrint() {
  QVUISession* session = GetSession();
  if (!session || !m_choice) return;
  const int32_t host = session->GetHostKind();
  qvfeature::WorkflowPrintState state;
  // DW is no driver host kind by IsDriverHostKind, so it is named separately; both only record.
  state.recordOnly = IsDriverHostKind(host) || host == kHostDW;
  state.multiJob = IsMultiJob();
  state.retrieved = m_retrieved;
  state.listLoaded = m_list.IsLoaded();
  state.none = None();
  state.oldName = Current(L"*ZQWorkflowName");
  state.newName = m_choice->GetStringSelection();
  // An empty name or None needs no entry in the list. Any other stored name has to be found there,
  // or the decision is to change nothing.
  state.oldListed = state.oldName.empty() || state.oldName == state.none || m_list.FindByName(state.oldName);
  const qvworkflow::WorkflowEntry* chosen = m_list.FindByName(state.newName);
  state.newEdited = chosen && chosen->edited;
  state.hasJobId = !Current(L"*ZQRoutewiseJobId").empty();
  const qvfeature::WorkflowPrintDecision decision = qvfeature::DecideWorkflowOnPrint(state);
  if (decision.call != qvfeature::WorkflowJobAction::None) {
    const wxString folder = qvworkflow::WorkFolder(true);
    wxString definition;
    // Delete sends no definition, so the path stays empty for it.
    if (chosen && decision.call != qvfeature::WorkflowJobAction::Delete) {
      // The edited definition is the editor's output, when it wrote one: the
      // fetched definition is only what the editor read, and sending it
      // would drop the person's edits.
      const wxString output = qvworkflow::WorkFile(folder, chosen->key, L".out");
      // Only SendData looks for the editor's file; Create and Duplicate send the fetched .xml even
      // when an .out file exists.
      definition = decision.call == qvfeature::WorkflowJobAction::SendData && wxFileName::FileExists(output)
                       ? output
                       : qvworkflow::WorkFile(folder, chosen->key, L".xml");
    }
    qvworkflow::Credentials credentials;
    ReadCredentials(credentials);
    qvworkflow::JobTexts job;
    ReadJobTexts(job);
    qvworkflow::WorkflowClient client(GetClientFiles().library);
    wxString newId;
    // The cast carries the bare number across, so both enums must keep the same values: Duplicate
    // is 1 here and has to be 1 in qvworkflow::JobAction.
    const int32_t result =
        client.RunJobAction(credentials, static_cast<qvworkflow::JobAction>(decision.call), job, definition, newId);
    if (result != qvworkflow::kDone) {
      // Nothing is recorded for an action the workflow system did not take.
      if (QVUISession* session = GetSession()) session->WriteValue(L"*ZQWorkflowFolder", m_folderAtFetch);
      qvos::ShowPrompt(Translate(L"The workflow system did not take the change. The job's workflow is unchanged."),
                       Translate(L"Workflow"), wxOK | wxICON_WARNING, this);
      // Leaves before any Store call, so the name, the job ids and the job action keep their
      // earlier values.
      return;
    }
    // A duplicate records only the new id and leaves "*ZQRoutewiseJobId" on the job it was copied
    // from. A created job has no such source, so both settings take the new id.
    if (decision.call == qvfeature::WorkflowJobAction::Duplicate) Store(L"*ZQRWNewJobID", newId);
    if (decision.call == qvfeature::WorkflowJobAction::Create) {
      Store(L"*ZQRWNewJobID", newId);
      Store(L"*ZQRoutewiseJobId", newId);
    }
  }
  if (decision.writeName) Store(L"*ZQWorkflowName", state.newName);
  // SendData comes with an empty jobAction, so the name is written and the earlier action stays.
  if (!decision.jobAction.empty()) Store(L"*ZQRWJobAction", decision.jobAction);
}

// ---- the page -------------------------------------------------------------------------------

QVWorkflowPanel::QVWorkflowPanel(int instance, wxWindow* parent, const String& group, const String& title)
    : QVGroupPanel(instance, parent, group, title) {}

// The page reports no keys of its own; AddPageGroups fetches them from the base class and gives
// them to the group instead.
void QVWorkflowPanel::GetPageKeys(std::vector<String>& keys) { keys.clear(); }

void QVWorkflowPanel::AddPageGroups(wxSizer* sizer) {
  std::vector<String> keys;
  // The class name is needed: a plain call would reach the override above and return an empty
  // list.
  QVGroupPanel::GetPageKeys(keys);
  m_controls = new QVWorkflowControls(GetInstance(), this, GetGroupName(), keys);
  // The page finds, refreshes and enables the group's rows too.
  for (QVUIBase* control : m_controls->Controls()) Register(control);
  m_controls->RefreshControls(true);
  sizer->Add(m_controls, 0, wxEXPAND);
}

// True says that the page has a workflow group, not that a job action succeeded or that anything
// was written.
bool QVWorkflowPanel::ApplyWorkflowOnPrint() {
  if (!m_controls) return false;
  m_controls->ApplyWorkflowOnPrint();
  return true;
}

// The panel pair's key becomes the group name and its value the title.
void InstallWorkflowTab() {
  SetPageMaker(qvmain::PageClass::Workflow, [](int instance, wxWindow* parent, const StringPair& panel) -> QVGroupPanel* {
    return new QVWorkflowPanel(instance, parent, panel.key, panel.value);
  });
}
