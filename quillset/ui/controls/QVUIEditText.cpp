#include "quillset/ui/controls/QVUIEditText.h"

#include <wx/button.h>
#include <wx/dirdlg.h>
#include <wx/filename.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include "framework/Seam.h"
#include "platform/os/Prompt.h"
#include "quillset/qvmanager/QVServer.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/controls/TextBinder.h"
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
  return qvui::TextBinder(s ? s->GetControlInfo() : nullptr, key).IsSecret() ? UIValueKind::Secret
                                                                            : UIValueKind::Plain;
}

}  // namespace

QVUIEditText::QVUIEditText(int instance, wxWindow* parent, const String& key, long style, bool browse)
    : QVUIBaseControl(KindOfKey(instance, key)) {
  Create(instance, parent, key, style);
  const qvui::TextFieldRules rules = qvui::TextBinder(GetModel(), key).FieldRules(style);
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
  String message;
  if (qvui::TextBinder(GetModel(), GetKey()).CheckLengths(message)) return true;
  if (focusOnFailure) *focusOnFailure = m_text;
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
