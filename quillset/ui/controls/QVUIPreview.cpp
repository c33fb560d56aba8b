/*
 * Shows a key's master options as a choice and ties two buttons to the option picked there.
 * Loading, committing, enabling and refilling all lead to UpdatePreviewButton, which turns the
 * shown text into the server's master name, enables the preview button by it and has the session
 * read its range controls again. RefreshButtonState then has the last word on one host. The update
 * button is made for some hosts only, so m_update can be null, and its click refills the lists of
 * both master keys through the frame.
 */
#include "quillset/ui/controls/QVUIPreview.h"

#include <wx/app.h>
#include <wx/button.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/uitext/TextWrap.h"
#include "quillset/uitext/Translate.h"
#include "quillset/qvmanager/QVServer.h"
#include "quillset/session/QVSessionFrame.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/controls/ChoiceRules.h"
#include "quillset/uibase/controls/ComboBase.h"

namespace {

const wchar_t* const kMasterKeys[] = {L"*ZQCreateMaster", L"*ZQUseMaster"};

// The mnemonic goes after the translation, so Translate gets "&Update" with its ampersand and the
// button shows the result without one.
wxString ButtonLabel(const char* text) {
  wxString label = Translate(text);
  StripMnemonicsInPlace(label);
  return label;
}

}  // namespace

QVUIPreview::QVUIPreview(int instance, wxWindow* parent, const String& key, long style)
    : QVUIComboBox(instance, parent, key, style) {
  // Under the choice, which keeps the catalog lists' width: beside it they
  // would run off a page of the window's opening size.
  m_preview = CreateButton(ButtonLabel("Preview Master"), true, true, false);
  const ZQControlInfo* model = GetModel();
  if (qvui::HasMasterUpdateButton(GetHostKind(), model && model->IsOnline()))
    m_update = CreateButton(ButtonLabel("&Update"), true, true, false);
  HideSurplusMasters();
  UpdatePreviewButton();
}

void QVUIPreview::HideSurplusMasters() {
  CNComboBoxBase* box = GetInnerBox();
  const ZQControlInfo* model = GetModel();
  if (!box || !model) return;
  // The pair is half open: (3, 5) hides the items 3 and 4, and equal ends pass an empty list.
  const std::pair<int, int> range =
      qvui::MasterHiddenItems(box->GetCount(), model->GetNumberOfDatavaneMasters(), GetHostKind());
  std::vector<int> hidden;
  for (int i = range.first; i < range.second; ++i) hidden.push_back(i);
  box->HideItems(hidden);
}

int QVUIPreview::GetPreviewButtonId() const { return m_preview ? m_preview->GetId() : wxID_NONE; }

// Goes from the shown text to the option value and from there to the server's name. A missing
// session, server, model or box, or a text that fits no option, gives an empty name, which the
// callers read as nothing to preview.
String QVUIPreview::ChosenMasterName() {
  QVUISession* session = GetSession();
  const ZQControlInfo* model = GetModel();
  CNComboBoxBase* box = GetInnerBox();
  if (!session || !model || !box || !session->GetServer()) return String();
  String value;
  if (!DisplayToValue(box->GetStringSelection(), value)) return String();
  return session->GetServer()->GetMasterNameForOption(model, value);
}

void QVUIPreview::UpdatePreviewButton() {
  if (!m_preview) return;
  m_preview->Enable(!ChosenMasterName().empty() && IsThisEnabled());
  QVSessionFrame* frame = GetFrame();
  QVUISession* session = GetSession();
  const ZQControlInfo* model = GetModel();
  if (!frame || !session || !model) return;
  // The page ranges depend on the master: the session's range controls
  // read them again.
  session->UpdatePrintRangeControls();
  session->UpdateTonegradeRange();
  session->UpdateClearDryInkRange();
  session->UpdateColorantRangeControls();
}

bool QVUIPreview::LoadValue() {
  if (!QVUIComboBox::LoadValue()) return false;
  UpdatePreviewButton();
  // Must follow UpdatePreviewButton: on kHostVKR it sets the button again by whether the key is
  // shown, and the other order would lose that.
  RefreshButtonState();
  return true;
}

ZQResult QVUIPreview::CommitValue() {
  const ZQResult result = QVUIComboBox::CommitValue();
  // The button follows the option just chosen.
  UpdatePreviewButton();
  return result;
}

void QVUIPreview::EnableItems(bool enable) {
  QVUIBase::EnableItems(enable);
  UpdatePreviewButton();
  RefreshButtonState();
}

void QVUIPreview::RefreshButtonState() {
  if (GetHostKind() != kHostVKR || !m_preview) return;
  const ZQControlInfo* model = GetModel();
  // Starts as true, so without a model the choice and the update button stay enabled.
  bool shown = true;
  if (model) model->IsShown(GetKey(), shown);
  m_preview->Enable(shown && !ChosenMasterName().empty());
  if (wxWindow* choice = GetInnerControl()) choice->Enable(shown);
  if (m_update) m_update->Enable(shown);
}

void QVUIPreview::SetItems(const wxArrayString& texts, bool refit) {
  QVUIComboBox::SetItems(texts, refit);
  // A refilled list still offers no more masters than the printer has, and
  // shows the job's master under its new text.
  HideSurplusMasters();
  LoadValue();
}

void QVUIPreview::OnButton(wxCommandEvent& event) {
  wxWindow* source = dynamic_cast<wxWindow*>(event.GetEventObject());
  if (m_preview && source == m_preview) {
    QVUISession* session = GetSession();
    CNComboBoxBase* box = GetInnerBox();
    String value;
    // The pending mark spans the ShowMasterName call. The focus returns to the choice afterwards,
    // also when no name could be asked for.
    SetPending(true);
    if (session && box && DisplayToValue(box->GetStringSelection(), value)) session->ShowMasterName(this, value);
    SetPending(false);
    if (wxWindow* inner = GetInnerControl()) inner->SetFocus();
    return;
  }
  if (m_update && source == m_update) {
    RefreshMasterLists();
    return;
  }
  QVUIComboBox::OnButton(event);
}

// Runs from the click on m_update, so the pointer is set here. Whatever the server answers, both
// controls and the button are enabled again at the end.
void QVUIPreview::RefreshMasterLists() {
  m_update->Disable();
  // Paints the disabled button at once, since the server call below keeps the event loop from
  // doing it.
  m_update->Update();
  QVSessionFrame* frame = GetFrame();
  auto controlOf = [frame](const wchar_t* key) -> UIBase_X* {
    return frame ? dynamic_cast<UIBase_X*>(frame->FindControlForKey(key)) : nullptr;
  };
  for (const wchar_t* key : kMasterKeys)
    if (UIBase_X* control = controlOf(key)) {
      control->EnableItems(false);
      control->Update();
    }
  // The disabled controls show before the server is asked.
  if (wxTheApp) wxTheApp->Yield(true);
  QVUISession* session = GetSession();
  const ZQControlInfo* model = GetModel();
  // When the refresh fails, both choices keep the lists they had.
  if (session && model && session->RefreshServerMasters() && frame) {
    for (const wchar_t* key : kMasterKeys) {
      std::vector<String> texts;
      model->GetOptionDisplayTexts(key, texts);
      frame->SetKeyChoices(key, texts);
    }
  }
  // Goes backwards through the keys, so the control of the first key is the last to run its
  // EnableItems.
  for (int i = 1; i >= 0; --i)
    if (UIBase_X* control = controlOf(kMasterKeys[i])) control->EnableItems(true);
  m_update->Enable();
}
