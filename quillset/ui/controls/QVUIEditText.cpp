#include "quillset/ui/controls/QVUIEditText.h"

#include <wx/button.h>
#include <wx/dirdlg.h>
#include <wx/filename.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include "framework/Seam.h"
#include "platform/os/Prompt.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/qvmanager/QVServer.h"
#include "quillset/session/QVUISession.h"
#include "quillset/uibase/controls/KeptSize.h"
#include "quillset/uibase/controls/TextCtrl.h"
#include "quillset/registry/QVCtrlData.h"
#include "quillset/uitext/Translate.h"

namespace {

qv::Seam<QVUIEditText::FolderPicker>& Picker() {
  static qv::Seam<QVUIEditText::FolderPicker> picker;
  return picker;
}

bool ShowFolderDialog(wxWindow* parent, const String& title, String& path) {
  wxDirDialog dialog(parent, title, path, wxDD_DEFAULT_STYLE | wxRESIZE_BORDER, wxDefaultPosition, wxDefaultSize,
                     "wxDirCtrl");
  if (dialog.ShowModal() != wxID_OK) return false;
  path = dialog.GetPath();
  return true;
}

}  // namespace

QVUIEditText::FolderPicker QVUIEditText::SetFolderPicker(FolderPicker picker) {
  return Picker().Set(std::move(picker));
}

namespace {

UIValueKind KindOfKey(int instance, const String& key) {
  QVUISession* s = GetUISession(instance);
  ZQControlInfo* model = s ? s->GetControlInfo() : nullptr;
  return model && qvui::IsSecretSetting(*model, key) ? UIValueKind::Secret : UIValueKind::Plain;
}

}  // namespace

QVUIEditText::QVUIEditText(int instance, wxWindow* parent, const String& key, long style, bool browse)
    : QVUIBaseControl(KindOfKey(instance, key)) {
  Create(instance, parent, key, style);
  qvui::TextFieldRules rules;
  if (ZQControlInfo* model = GetModel()) rules = qvui::MakeTextFieldRules(*model, key, style);
  int width = FromDIP(180);
  int height = -1;
  long textStyle = 0;
  const int average = GetCharWidth();
  if (rules.password) {
    textStyle |= wxTE_PASSWORD;
    if (rules.lengthWide) width = int(rules.maxLength) * average;
  } else if (rules.lengthWide) {
    width = int(rules.maxLength) * average;
  } else if (rules.multiLine) {
    textStyle |= wxTE_MULTILINE;
    width += wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this);
    height = 6 * GetCharHeight();
  }
  m_text = new CNTextCtrl(this, wxID_ANY, wxDefaultPosition, wxSize(width, height), textStyle);
  if (rules.filter != qvui::kFilterNone) {
    m_text->filterStyle = rules.filter;
    m_text->allowSpace = rules.allowSpace;
    if (!rules.allowed.empty()) m_text->SetCharFilter(rules.allowed);
  }
  if (rules.maxLength > 0) {
    // A multi-line field has no entry limit of its own here; the tip says it.
    if (!rules.multiLine) m_text->SetMaxLength(rules.maxLength);
    m_text->SetToolTip(CNTextCtrl::MaxLengthToolTip(int(rules.maxLength), rules.filter));
  }
  SetInner(m_text);
  AddWindow(m_text, FromDIP(2));
  if (browse) {
    m_browse = MakeKept<wxButton>(this, wxID_ANY, Translate("Browse"), wxDefaultPosition, wxDefaultSize, 0,
                            wxDefaultValidator, "button");
    m_mainSizer->Add(m_browse, 0, wxALIGN_BOTTOM | wxLEFT | wxBOTTOM, FromDIP(2));
  }
  RefreshState();
}

void QVUIEditText::SetValueText(const wxString& text) { m_text->ChangeValue(text); }

void QVUIEditText::GetValueText(wxString& out) { out = m_text->GetValue(); }

bool QVUIEditText::Validate(wxWindow** focusOnFailure) {
  ZQControlInfo* model = GetModel();
  if (!model) return true;
  uint32_t minimum = 0;
  if (!qvui::GetMinLength(*model, GetKey(), minimum)) return true;
  const uint32_t maximum = model->GetNoteMaxLength(GetKey());
  if (qvui::FindTooShortJob(*model, GetKey(), minimum, maximum) < 0) return true;
  if (focusOnFailure) *focusOnFailure = m_text;
  wxString message = Translate("Password must be between %d - %d digits.");
  message.Replace("%d", wxString::Format("%u", minimum), false);
  message.Replace("%d", maximum ? wxString::Format("%u", maximum) : wxString(L"\u221e"), false);
  SetPending(true);
  qvos::ShowPrompt(message, Translate("Error") + Translate(": ") + GetControlLabel(), wxOK | wxICON_ERROR, this);
  SetPending(false);
  return false;
}

void QVUIEditText::OnButton(wxCommandEvent& event) {
  if (event.GetEventObject() != m_browse || !m_browse) {
    QVUIBaseControl::OnButton(event);
    return;
  }
  String path = m_text->GetValue();
  if (BrowseFolder(path)) {
    SetValueText(path);
    CommitValue();
  }
}

bool QVUIEditText::BrowseFolder(String& path) {
  String chosen = path.empty() ? String(wxGetHomeDir()) : path;
  SetPending(true);
  const bool ok =
      Picker() ? Picker()(this, GetControlLabel(), chosen) : ShowFolderDialog(this, GetControlLabel(), chosen);
  SetPending(false);
  if (!ok || chosen.empty() || !wxFileName::DirExists(chosen)) return false;
  QVUISession* s = GetSession();
  if (s && s->GetServer() && s->GetServer()->IsLocalServer()) {
    path = chosen;
    return true;
  }
  if (!qvui::IsNetworkPath(chosen)) {
    wxString message = Translate("'%s' is not a network path!");
    message.Replace("%s", chosen, false);
    qvos::ShowPrompt(message, Translate("Error"), wxOK | wxICON_ERROR, this);
    return false;
  }
  path = chosen;
  return true;
}
