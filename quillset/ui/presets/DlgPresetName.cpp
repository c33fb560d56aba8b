/*
 * Asks for a preset name and, unless the type row is hidden, whether the preset is local or on the
 * server. OnNameText runs when the field's text changes, puts back m_name when a disallowed
 * character appears and switches Save on or off. On Save, OnButton checks the trimmed name, first
 * its form, then whether the chosen type already has it, and ends the dialog only when both are
 * settled. The result is then read through GetPresetName and IsServerPresetSelected.
 */
#include "quillset/ui/presets/DlgPresetName.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "platform/os/Prompt.h"
#include "quillset/uitext/Translate.h"
#include "quillset/ui/presets/PresetRules.h"
#include "quillset/uibase/controls/KeptSize.h"
#include "quillset/uibase/controls/ReaderName.h"

namespace {
constexpr int kNameFieldId = 10000;
// Applied twice: by SetMaxLength to typing and by OnNameText to text set from code.
constexpr size_t kMaxNameLength = 64;
}  // namespace

DlgPresetName::DlgPresetName(wxWindow* parent, const String& title, const std::vector<String>& localNames,
                             const std::vector<String>& serverNames, bool serverEnabled, bool hideTypeRow,
                             bool adminNote, const String& typePrefix)
    : CUDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX,
               "dialog"),
      m_localNames(localNames),
      m_serverNames(serverNames),
      m_serverEnabled(serverEnabled && !hideTypeRow),
      m_hideTypeRow(hideTypeRow),
      m_adminNote(adminNote) {
  // The controls come first, since the handlers bound next use m_field without a test.
  CreateControls(typePrefix);
  Bind(wxEVT_BUTTON, &DlgPresetName::OnButton, this);
  Bind(wxEVT_TEXT, &DlgPresetName::OnNameText, this, kNameFieldId);
}

void DlgPresetName::CreateControls(const String& typePrefix) {
  auto* main = new wxBoxSizer(wxVERTICAL);
  auto* grid = new wxFlexGridSizer(2, 0, 0);
  grid->Add(MakeKept<wxStaticText>(this, wxID_ANY, Translate(L"Preset Name"), wxDefaultPosition, wxDefaultSize, 0,
                             "staticText"),
            0, wxALIGN_CENTER_VERTICAL | wxALL, FromDIP(5));
  m_field = MakeKept<wxTextCtrl>(this, kNameFieldId, wxEmptyString, wxDefaultPosition, wxSize(FromDIP(190), -1), 0,
                           wxDefaultValidator, "text");
  m_field->SetMaxLength(kMaxNameLength);
  qvui::SetReaderName(m_field, Translate(L"Preset Name"));
  grid->Add(m_field, 0, wxALIGN_CENTER_VERTICAL | wxALL, FromDIP(5));
  if (!m_hideTypeRow) {
    grid->Add(MakeKept<wxStaticText>(this, wxID_ANY, Translate(L"Type")), 0, wxALIGN_CENTER_VERTICAL | wxALL,
              FromDIP(5));
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // A prefix goes in front with a space: "Job" gives "Job Local Presets" in English; without one
    // the plain label is used.
    auto label = [&typePrefix](const wchar_t* text) {
      return typePrefix.empty() ? String(Translate(text)) : typePrefix + L" " + Translate(text);
    };
    // wxRB_GROUP starts the group and the next radio button joins it, so choosing one type clears
    // the other.
    m_local = MakeKept<wxRadioButton>(this, wxID_ANY, label(L"Local Presets"), wxDefaultPosition, wxDefaultSize,
                                wxRB_GROUP, wxDefaultValidator, "radioButton");
    m_server = MakeKept<wxRadioButton>(this, wxID_ANY, label(L"Server Presets"));
    m_server->Enable(m_serverEnabled);
    row->Add(m_local, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT | wxTOP | wxBOTTOM, FromDIP(5));
    row->Add(m_server, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT | wxTOP | wxBOTTOM, FromDIP(5));
    if (!m_serverEnabled && m_adminNote)
      row->Add(MakeKept<wxStaticText>(this, wxID_ANY, Translate(L"(Requires Administrator Login)")), 0,
               wxALIGN_CENTER_VERTICAL | wxRIGHT | wxTOP | wxBOTTOM, FromDIP(5));
    grid->Add(row, 0, wxALIGN_CENTER_VERTICAL | wxALL, FromDIP(5));
    m_local->SetValue(true);
  }
  main->Add(grid, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, FromDIP(5));
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* save = MakeKept<wxButton>(this, ID_DIALOG_OK, TranslateLabel(L"&Save"));
  save->SetDefault();
  save->Disable();
  buttons->Add(save, 0, wxALIGN_CENTER_VERTICAL | wxALL, FromDIP(5));
  buttons->Add(MakeKept<wxButton>(this, ID_DIALOG_CANCEL, TranslateLabel(L"&Cancel")), 0,
               wxALIGN_CENTER_VERTICAL | wxALL, FromDIP(5));
  main->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, FromDIP(5));
  SetSizerAndFit(main);
  m_field->SetFocus();
}

String DlgPresetName::GetPresetName() const { return qvpresets::TrimPresetName(m_field->GetValue()); }

// m_server stays null when the type row is hidden, and such a dialog answers local.
bool DlgPresetName::IsServerPresetSelected() const { return m_serverEnabled && m_server && m_server->GetValue(); }

// The answer depends on the type selected now, so a name has to be checked again after the type
// changes.
bool DlgPresetName::IsValidPresetName(const String& name) const {
  return qvpresets::IsValidPresetName(name, IsServerPresetSelected());
}

void DlgPresetName::OnNameText(wxCommandEvent&) {
  const String before = m_name;
  String text = m_field->GetValue();
  if (!text.empty() && qvpresets::FirstDisallowedCharacter(text) >= 0) {
    const long point = m_field->GetInsertionPoint();
    // ChangeValue sends no text event, unlike SetValue, so this handler does not call itself.
    m_field->ChangeValue(before);
    // The caret returns to where the rejected character was typed: after "Dr" in "Draft" it stands
    // at 3 and goes back to 2. A longer paste rejected at the end is held to the length, 5.
    m_field->SetInsertionPoint(std::max(0L, std::min(point - 1, static_cast<long>(before.length()))));
    text = before;
  }
  if (text.length() > kMaxNameLength) {
    text = text.Left(kMaxNameLength);
    m_field->ChangeValue(text);
    m_field->SetInsertionPointEnd();
  }
  m_name = text;
  // Judged on the untrimmed text; trimming waits until Save is pressed.
  if (wxWindow* save = FindWindow(ID_DIALOG_OK)) save->Enable(!text.empty());
}

void DlgPresetName::OnButton(wxCommandEvent& event) {
  const int id = event.GetId();
  if (id == ID_DIALOG_CANCEL) {
    event.Skip();
    return;
  }
  if (id != ID_DIALOG_OK) return;
  const String name = GetPresetName();
  const String quoted = qvpresets::QuotedPresetName(name);
  if (!IsValidPresetName(name)) {
    qvos::ShowPrompt(wxString::Format(Translate(L"Invalid preset name %s!"), wxString(quoted)), Translate(L"Error"),
                     wxOK | wxICON_ERROR, this);
    m_field->SetFocus();
    return;
  }
  const bool server = IsServerPresetSelected();
  // Local names can change while the dialog is open, so they are read again just before the
  // comparison; server names stay as given.
  if (!server && m_freshLocalNames) m_localNames = m_freshLocalNames();
  if (qvpresets::ContainsPresetName(server ? m_serverNames : m_localNames, name)) {
    if (server) {
      // A server preset is never replaced: the name must change.
      qvos::ShowPrompt(Translate(L"Preset name is already in use, choose another name"), GetTitle(),
                       wxOK | wxICON_INFORMATION, this);
      m_field->SetFocus();
      return;
    }
    const int answer =
        qvos::ShowPrompt(wxString::Format(Translate(L"Preset %s already exists. Do you want to replace it?"), wxString(quoted)),
                         GetTitle(), wxOK | wxCANCEL | wxICON_INFORMATION, this);
    if (answer != wxOK) {
      m_field->SetFocus();
      return;
    }
  }
  // For a local name that exists, OK also means the user agreed to replace it.
  EndModal(ID_DIALOG_OK);
}
