/*
 * Pairs a check box for a mapping's on/off key with a settings button and passes the checked state
 * on to the session window. SelectIndex and ShowValueChange both end in EnableItems, which sets
 * the settings button and then either the mixed media panel or the output bin, depending on the
 * kind. The button reads the selected job's entries, hands them to the installed dialog and, after
 * OK, stores them through the session and tells the parent.
 */
#include "quillset/ui/controls/QVUIMapping.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>

#include "framework/Seam.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/uitext/TextWrap.h"
#include "quillset/uitext/Translate.h"
#include "quillset/session/QVSessionFrame.h"
#include "quillset/session/QVSessionPanels.h"
#include "quillset/session/QVUISession.h"
#include "quillset/uibase/controls/KeptSize.h"

namespace {

// The hook is a static inside a function, so it is built on first use and SetMappingDialog can be
// called even while another file's statics are being initialised.
qv::Seam<QVUISPDMapping::MappingDialog>& MappingDialogHook() {
  static qv::Seam<QVUISPDMapping::MappingDialog> dialog;
  return dialog;
}

}  // namespace

QVUISPDMapping::MappingDialog QVUISPDMapping::SetMappingDialog(MappingDialog dialog) {
  return MappingDialogHook().Set(std::move(dialog));
}

QVUISPDMapping::QVUISPDMapping(int instance, wxWindow* parent, const String& key, Kind kind) : m_kind(kind) {
  Create(instance, parent, key, qvui::kStyleItemBitmap | qvui::kStyleNoLabel | qvui::kStyleStateIcons);
  GetOnOffTexts(m_on, m_off);
  m_check = MakeKept<wxCheckBox>(this, wxID_ANY, MnemonicsEscaped(GetControlLabel()), wxDefaultPosition, wxDefaultSize, 0,
                           wxDefaultValidator, "check");
  SetInner(m_check);
  m_mainSizer->Add(m_check, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, FromDIP(6));
  if (HasStateIconFor()) BuildLabelRow(qvui::kStyleStateIcons | qvui::kStyleLabelBeside | qvui::kStyleNoLabel);
  wxString label = Translate("Settings");
  StripMnemonicsInPlace(label);
  m_settings = CreateButton(label, true, false, false);
  if (m_kind == Kind::OutputTray) m_settings->Disable();
  RefreshState();
}

// The converted value is compared with the on value alone, so any other value clears the box.
void QVUISPDMapping::SetValueText(const wxString& text) {
  String value;
  DisplayToValue(text, value);
  SelectIndex(value == m_on ? 1 : 0);
}

void QVUISPDMapping::GetValueText(wxString& out) {
  String text;
  ValueToDisplay(m_check->GetValue() ? m_on : m_off, text);
  out = text;
}

void QVUISPDMapping::SelectIndex(int index) {
  m_check->SetValue(index != 0);
  EnableItems(m_check->IsEnabled());
}

int QVUISPDMapping::GetSelectedIndex() { return m_check->GetValue() ? 1 : 0; }

// A mapping is edited for one job at a time: selected jobs {4} give 4, while {} and {4, 7} give
// -1, which ReadMapping and StoreMapping both turn down.
int QVUISPDMapping::SingleSelectedJob() const {
  std::vector<int> jobs;
  if (const ZQControlInfo* model = GetModel()) model->GetSelectedJobs(jobs);
  return jobs.size() == 1 ? jobs[0] : -1;
}

// The check box follows the argument alone; the settings button also needs the box to be checked.
void QVUISPDMapping::EnableItems(bool enable) {
  QVUIBaseControl::EnableItems(enable);
  m_check->Enable(enable);
  const bool inForce = enable && m_check->GetValue();
  m_settings->Enable(inForce);
  QVSessionFrame* frame = GetFrame();
  if (!frame) return;
  if (m_kind == Kind::Media) {
    if (auto* panel = static_cast<QVSessionMediaPanel*>(frame->GetMixedMediaPanel(0))) panel->RefreshControls(!inForce);
    return;
  }
  wxWindow* bin = frame->FindControlForKey(L"*ZQOutputBin");
  if (!bin) return;
  // The bin opens only when the mapping is not in force and no selected job is read-only: one
  // read-only job among three keeps it closed. With no job selected the loop changes nothing.
  bool allowed = !inForce;
  QVUISession* s = GetSession();
  const ZQControlInfo* model = GetModel();
  if (allowed && s && model) {
    std::vector<int> jobs;
    model->GetSelectedJobs(jobs);
    for (int job : jobs) allowed = allowed && !s->IsJobReadOnly(job);
  }
  // The session's state for the key and the window on screen are set to the same answer, so that
  // they agree.
  if (s) s->States().EnableKey(L"*ZQOutputBin", allowed);
  if (auto* control = dynamic_cast<UIBase_X*>(bin))
    control->EnableItems(allowed);
  else
    bin->Enable(allowed);
}

void QVUISPDMapping::ShowValueChange(const std::vector<String>& followed) {
  QVUIBaseControl::ShowValueChange(followed);
  EnableItems(true);
}

bool QVUISPDMapping::ReadMapping(int job, KeyValuePairList& entries) const {
  const ZQControlInfo* model = GetModel();
  if (!model || job < 0) return false;
  return m_kind == Kind::Media ? model->GetSPDMediaMapping(job, entries) : model->GetSPDOutputMapping(job, entries);
}

void QVUISPDMapping::StoreMapping(int job, const KeyValuePairList& entries) {
  QVUISession* session = GetSession();
  if (!session || job < 0) return;
  session->WriteJobMapping(job, m_kind == Kind::Media, entries);
}

void QVUISPDMapping::OnButton(wxCommandEvent& event) {
  if (event.GetEventObject() != m_settings) {
    QVUIBase::OnButton(event);
    return;
  }
  // With several jobs (or none) the dialog starts empty and its edit has no
  // job to go to.
  const int job = SingleSelectedJob();
  KeyValuePairList entries;
  ReadMapping(job, entries);
  // Pending covers just the time the dialog is open and is dropped before the result is looked at,
  // so a Cancel leaves it cleared too.
  SetPending(true);
  const bool ok = MappingDialogHook() && MappingDialogHook()(this, GetInstance(), m_kind, entries);
  SetPending(false);
  if (!ok) return;
  StoreMapping(job, entries);
  // Editing the entries does not touch the check box, so the control sends the parent a text event
  // in its own name to announce the change.
  if (GetParent()) {
    wxCommandEvent changed(wxEVT_TEXT, GetId());
    changed.SetEventObject(this);
    GetParent()->GetEventHandler()->ProcessEvent(changed);
  }
  if (QVSessionFrame* frame = GetFrame()) frame->RefreshPresets({});
}
