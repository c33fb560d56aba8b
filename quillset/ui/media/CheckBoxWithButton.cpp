/*
 * Pairs a setting's check box or radio group with a button that opens a dialog for the details,
 * and keeps that button's state in step with the selection. In the variable-data form, value
 * changes, followed changes and shown-state changes all end in EnableItems, which asks the session
 * again about job, master and record and writes the box state back to it. Its button reads the
 * selected job's stored mapping, runs the modal mapping dialog and stores the result in the
 * session. The radio group opens its dialog through one shared replaceable function or, without
 * one, through the session. The makers installed at the end accept only certain keys.
 */
#include "quillset/ui/media/CheckBoxWithButton.h"

#include <vector>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>

#include "framework/Seam.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMappingInfo.h"
#include "quillset/ui/mainwindow/SettingControlFactory.h"
#include "quillset/registry/QVCtrlData.h"
#include "quillset/uitext/Translate.h"
#include "quillset/qvmanager/JobManager.h"
#include "quillset/qvmanager/QVServer.h"
#include "quillset/qvmanager/QVServerTable.h"
#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/session/QVSessionFrame.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/controls/ChoiceRules.h"
#include "quillset/ui/media/EnhancedDatavaneDialog.h"
#include "quillset/uibase/controls/KeptSize.h"
#include "platform/text/Utf16.h"

// ---- the check box with a button ---------------------------------------------------------------
CheckBoxWithButtonControl::CheckBoxWithButtonControl(int instance, wxWindow* parent, const String& key,
                                                     const wxString& buttonLabel)
    : m_session(instance) {
  // Create is the call that receives the key, so the on and off values, the label and m_mainSizer
  // are used only after it.
  Create(instance, parent, key, qvui::kStyleItemBitmap | qvui::kStyleNoLabel | qvui::kStyleStateIcons);
  GetOnOffTexts(m_on, m_off);
  wxString label = GetControlLabel();
  // A single ampersand in a wx label marks a mnemonic; escaping keeps one in the setting's name
  // visible as text.
  EscapeMnemonics(label);
  m_check = MakeKept<wxCheckBox>(this, wxID_ANY, label, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "check");
  SetInner(m_check);
  m_mainSizer->Add(m_check, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, FromDIP(6));
  if (HasStateIconFor()) BuildLabelRow(qvui::kStyleStateIcons | qvui::kStyleLabelBeside | qvui::kStyleNoLabel);
  m_button = CreateButton(TranslateLabel(buttonLabel), true, false, true);
  RefreshState();
  // The button follows the box from the start.
  CheckBoxWithButtonControl::EnableItems(false);
}

// Display text is first turned into the stored value; the box is checked only when that equals
// m_on, and any other value clears it. The button is not touched here.
void CheckBoxWithButtonControl::SetValueText(const wxString& text) {
  String value;
  DisplayToValue(text, value);
  m_check->SetValue(value == m_on);
}

void CheckBoxWithButtonControl::SelectIndex(int index) { m_check->SetValue(index != 0); }

// The box state picks m_on or m_off, and the caller gets the display form of it, not the stored
// value.
void CheckBoxWithButtonControl::GetValueText(wxString& out) {
  String text;
  ValueToDisplay(m_check->GetValue() ? m_on : m_off, text);
  out = text;
}

int CheckBoxWithButtonControl::GetSelectedIndex() { return m_check->GetValue() ? 1 : 0; }

// The argument is ignored: EnableItems(false) on a checked box leaves the button enabled. m_button
// is null until the constructor has made it, so an earlier call does nothing.
void CheckBoxWithButtonControl::EnableItems(bool) {
  if (m_button) m_button->Enable(m_check->GetValue());
}

// The base brings the box up to date first, as the button copies its state. The call after it is
// virtual and would reach a derived class's EnableItems with false.
void CheckBoxWithButtonControl::ShowValueChange(const std::vector<String>& followed) {
  QVUIBaseControl::ShowValueChange(followed);
  EnableItems(false);
}

// ---- the variable-data form --------------------------------------------------------------------
EnhancedDVControl::EnhancedDVControl(int instance, wxWindow* parent, const String& key)
    : CheckBoxWithButtonControl(instance, parent, key, "Define Mapping") {}

// Gives the job only when exactly one is selected: {7} gives 7, while {7, 9}, an empty selection
// or a missing model gives -1.
int EnhancedDVControl::SingleSelectedJob() const {
  std::vector<int> jobs;
  if (const ZQControlInfo* model = GetModel()) model->GetSelectedJobs(jobs);
  return jobs.size() == 1 ? jobs[0] : -1;
}

// Tells none from several, which SingleSelectedJob both reports as -1.
int EnhancedDVControl::SelectedJobCount() const {
  std::vector<int> jobs;
  if (const ZQControlInfo* model = GetModel()) model->GetSelectedJobs(jobs);
  return int(jobs.size());
}

// In the OPD host the answer depends on the one selected job and its format; in other hosts the
// host kind alone decides. readOnly is set only on the OPD path and can be true together with a
// true result, so callers must look at both.
bool EnhancedDVControl::IsEligible(bool& readOnly) const {
  readOnly = false;
  QVUISession* s = GetSession();
  if (!s || !s->GetUIManager()) return false;
  const int32_t mode = s->GetUIManager()->GetKind();
  if (mode == kHostOPD) {
    const int job = SingleSelectedJob();
    JobManager* jobs = s->GetJobManager();
    if (job < 0 || !jobs) return false;
    readOnly = s->IsJobReadOnly(job);
    const String format = jobs->GetJobFormat(job);
    return format == L"postscript" || format == L"pdf";
  }
  return qvui::VariableDataEligibleForHost(mode);
}

// A master counts as found when the current *ZQUseMaster value leads to a non-empty name on the
// server. A missing session, server or model counts as not found.
bool EnhancedDVControl::IsMasterFound() const {
  QVUISession* s = GetSession();
  const ZQControlInfo* model = GetModel();
  QVServer* server = s ? s->GetServer() : nullptr;
  if (!server || !model) return false;
  String value;
  model->GetCurrentValue(L"*ZQUseMaster", value);
  return !server->GetMasterNameForOption(model, value).empty();
}

// Only a successful query answered YES, in any case of letters, gives true; no server, a negative
// status or no text gives false.
bool EnhancedDVControl::IsNoRecord() const {
  QVUISession* s = GetSession();
  QVServer* server = s ? s->GetServer() : nullptr;
  if (!server) return false;
  QVChar16* text = nullptr;
  const int32_t status = server->QueryServerAttribute(server->GetFirstJobDeviceIndex(), &text, L"DV1_NO_RECORD");
  // The text is copied before its block goes back to the server's table. The release depends on
  // the pointer and not on the status, so a block that came with a failed query is released too.
  const String answer = text ? String(qvtext::FromUtf16(text)) : String();
  if (text) qvmgr::FreeTableBlock(server->Table(), &text);
  return status >= 0 && answer.CmpNoCase(L"YES") == 0;
}

// Goes through SetCheckedState, so a stored "on" shows as checked only when job, master and record
// allow it.
void EnhancedDVControl::SetValueText(const wxString& text) {
  String value;
  DisplayToValue(text, value);
  SetCheckedState(value == m_on);
}

void EnhancedDVControl::SelectIndex(int index) { SetCheckedState(index != 0); }

// A read-only job does not stop the check here: its stored state stays visible, and EnableItems
// only shuts the control.
void EnhancedDVControl::SetCheckedState(bool on) {
  bool readOnly = false;
  const bool eligible = IsEligible(readOnly);
  m_check->SetValue(on && eligible && IsMasterFound() && !IsNoRecord());
  EnableItems(true);
}

// Works out one answer from the caller's wish and the session's state. For a read-only job with a
// master and a checked box, the check stays, but the control and its button are disabled.
void EnhancedDVControl::EnableItems(bool enable) {
  bool readOnly = false;
  const bool eligible = IsEligible(readOnly);
  const bool master = IsMasterFound();
  const bool noRecord = IsNoRecord();
  const bool able = enable && eligible && master && !readOnly && !noRecord;
  // Only an ineligible job or a missing master clears the check; read-only and no-record states
  // leave it as it was.
  if (!(eligible && master)) m_check->SetValue(false);
  QVUIBase::EnableItems(able);
  // The mapping goes to the one selected job: with none or several, OK would
  // store nothing, so the button stays shut.
  if (m_button)
    m_button->Enable(qvui::MappingButtonEnabled(m_check->GetValue() && able && !readOnly, SelectedJobCount()));
  // The box state is written on each call, also when the check was just cleared above or the
  // caller only disabled the control. With none or several jobs selected nothing is written.
  const int job = SingleSelectedJob();
  if (job >= 0)
    if (QVUISession* session = GetSession()) session->SetVariableDataMappingOn(job, m_check->GetValue());
}

// Calls QVUIBaseControl directly, because the parent class's version would end in
// EnableItems(false) and shut this form.
void EnhancedDVControl::ShowValueChange(const std::vector<String>& followed) {
  QVUIBaseControl::ShowValueChange(followed);
  EnableItems(true);
}

// Does nothing outside the VKR host. A hidden key disables the control but does not by itself
// clear the check.
void EnhancedDVControl::UpdateShowHideTip() {
  if (GetHostKind() != kHostVKR) return;
  const bool shown = IsKeyShown();
  EnableItems(shown);
  m_check->Refresh();
  ShowShownIcon(shown);
  RefreshDialogOk();
}

// Events from other sources go to the base. For its own button it reads the job's mapping, runs
// the dialog on it, and stores and announces the result only after OK.
void EnhancedDVControl::OnButton(wxCommandEvent& event) {
  if (event.GetEventObject() != m_button) {
    QVUIBase::OnButton(event);
    return;
  }
  const ZQControlInfo* model = GetModel();
  if (!model) return;
  const int job = SingleSelectedJob();
  KeyValuePairList stored;
  if (job >= 0) model->GetVariableDataMapping(job, stored);
  bool enabled = false;
  int32_t variablePages = 0, totalPages = 0;
  std::vector<int32_t> variableMap, masterPages;
  // Without a job's mapping, or with a count of 0, the record starts as one
  // variable page.
  if (job < 0 || !ReadDatavaneMappingKeys(stored, enabled, variablePages, totalPages, variableMap, masterPages, false) ||
      variablePages == 0 || totalPages == 0) {
    // The lists are emptied along with the counts, so that pages of a longer record do not reach a
    // dialog that starts with one page.
    variablePages = totalPages = 1;
    variableMap.clear();
    masterPages.clear();
  }
  SetPending(true);
  EnhancedDatavaneDialog dialog(GetInstance(), this, masterPages, variableMap, totalPages, variablePages,
                                Translate("Define Mapping"));
  const bool ok = dialog.ShowModal() == ID_DIALOG_OK;
  // Ends the pending state before the result is tested, so a cancelled dialog does not leave it
  // set.
  SetPending(false);
  if (!ok) return;
  qvmedia::EnhancedDVPageMaps maps;
  dialog.GetPageMaps(maps);
  KeyValuePairList mapping;
  BuildDatavaneMappingKeys(true, dialog.GetVariablePagesPerRecord(), dialog.GetTotalPagesInRecord(), maps.masterPages,
                           maps.variablePages, mapping);
  if (job >= 0)
    if (QVUISession* session = GetSession()) session->SetVariableDataMapping(job, mapping);
  // ProcessEvent runs the parent's handlers at once, so they have seen the change, sent as a text
  // event from this control, before the presets are refreshed.
  if (GetParent()) {
    wxCommandEvent changed(wxEVT_TEXT, GetId());
    changed.SetEventObject(this);
    GetParent()->GetEventHandler()->ProcessEvent(changed);
  }
  if (QVSessionFrame* frame = GetFrame()) frame->RefreshPresets({});
}

// ---- the radio group with a button ----------------------------------------------------------------
namespace {
// One seam serves all the radio groups, and as a function-local static it is built on first use.
qv::Seam<QVUIRadioButtonWithButton::KeyDialog>& KeyDialogSeam() {
  static qv::Seam<QVUIRadioButtonWithButton::KeyDialog> dialog;
  return dialog;
}
}  // namespace

QVUIRadioButtonWithButton::KeyDialog QVUIRadioButtonWithButton::SetKeyDialog(KeyDialog dialog) {
  return KeyDialogSeam().Set(std::move(dialog));
}

// The base constructor has to come first, since the button is placed beside a radio it made.
// Without a "Custom" option m_button stays null, and the methods that use it allow for that.
QVUIRadioButtonWithButton::QVUIRadioButtonWithButton(int instance, wxWindow* parent, const String& key,
                                                     const wxString& buttonLabel, long style)
    : QVUIRadioButton(instance, parent, key, style), m_label(buttonLabel) {
  PlaceButtonBesideCustom();
  FollowSelection();
}

// Options and radios are matched by index, and the option is recognised by its stored value, not
// its translated text. Its radio is then replaced in the sizer by a row holding the radio and the
// button.
void QVUIRadioButtonWithButton::PlaceButtonBesideCustom() {
  std::vector<String> options;
  GetOptions(options, false);
  const std::vector<wxRadioButton*>& radios = GetButtons();
  for (std::size_t i = 0; i < options.size() && i < radios.size(); ++i) {
    String value;
    if (!DisplayToValue(options[i], value) || value != L"Custom") continue;
    wxRadioButton* radio = radios[i];
    wxSizer* sizer = radio->GetContainingSizer();
    if (!sizer) return;
    wxSizerItem* item = sizer->GetItem(radio);
    // Counts the items before the radio, so the row can take its place: a radio that is third gets
    // index 2, and the row goes in at 2.
    int index = 0;
    for (wxSizerItem* child : sizer->GetChildren()) {
      if (child == item) break;
      ++index;
    }
    // Read before Detach, which deletes the sizer item though not the radio.
    const int flags = item->GetFlag(), border = item->GetBorder();
    sizer->Detach(radio);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(radio, 0, wxRIGHT | wxALIGN_CENTER_VERTICAL, FromDIP(6));
    wxString label = TranslateLabel(m_label);
    StripMnemonicsInPlace(label);
    m_button = CreateButton(label, false, false, false);
    row->Add(m_button, 0, wxRIGHT | wxBOTTOM | wxALIGN_CENTER_VERTICAL, FromDIP(2));
    sizer->Insert(std::size_t(index), row, 0, flags, border);
    // The button after its radio in the Tab order.
    m_button->MoveAfterInTabOrder(radio);
    return;
  }
}

// Goes by position: the first option, index 0, or no selection shuts the button, and a later
// option opens it if the control is enabled.
void QVUIRadioButtonWithButton::FollowSelection() {
  if (m_button) m_button->Enable(IsEnabled() && GetSelectedIndex() > 0);
}

void QVUIRadioButtonWithButton::SetValueText(const wxString& text) {
  QVUIRadioButton::SetValueText(text);
  FollowSelection();
}

// After a general enable the button is shut again while the first option is selected, as it has
// nothing to define then.
void QVUIRadioButtonWithButton::EnableItems(bool enable) {
  QVUIBase::EnableItems(enable);
  if (enable && GetSelectedIndex() == 0 && m_button) m_button->Disable();
}

void QVUIRadioButtonWithButton::ShowValueChange(const std::vector<String>& followed) {
  QVUIRadioButton::ShowValueChange(followed);
  FollowSelection();
}

void QVUIRadioButtonWithButton::OnButton(wxCommandEvent& event) {
  if (!m_button || event.GetEventObject() != m_button) {
    QVUIRadioButton::OnButton(event);
    return;
  }
  // The pending state covers the whole time the dialog is open. An installed function goes before
  // the session; with neither, nothing opens and the state is simply reset.
  SetPending(true);
  if (KeyDialogSeam()) {
    KeyDialogSeam()(GetParent(), GetInstance(), GetKey());
  } else if (QVUISession* session = GetUISession(GetInstance())) {
    session->OpenKeyDialog(GetParent(), GetKey());
  }
  SetPending(false);
}

// ---- the factory ------------------------------------------------------------------------------------
void InstallCheckBoxWithButtonControls() {
  SetSettingControlMaker(qvui::kKindCheckBoxWithButton,
                         [](int instance, wxWindow* parent, const String& key, long) -> QVUIBase* {
                           // Other keys of this kind get null, since this form's checks and dialog
                           // apply to one key only.
                           if (key.CmpNoCase(L"*ZQEnhancedDV") != 0) return nullptr;
                           return new EnhancedDVControl(instance, parent, key);
                         });
  // The radio group takes the caller's style, as the stand-in did.
  SetSettingControlMaker(qvui::kKindRadioWithButton,
                         [](int instance, wxWindow* parent, const String& key, long style) -> QVUIBase* {
                           if (key.CmpNoCase(L"*ZQSlipSheetPaperCatalog") != 0 &&
                               key.CmpNoCase(L"*ZQCoverPagePaperCatalog") != 0)
                             return nullptr;
                           // A style of 0 counts as none given and is replaced by the default.
                           return new QVUIRadioButtonWithButton(
                               instance, parent, key, "Define",
                               style ? style : long(QVUIRadioButtonWithButton::kDefaultStyle));
                         });
}
