#include "quillset/ui/colour/QVUIColorMode.h"

#include <memory>

#include <wx/button.h>
#include <wx/sizer.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQHuecraftExpertInfo.h"
#include "quillset/dllapi1_1/Translate.h"
#include "quillset/session/QVHostKinds.h"
#include "quillset/session/QVSessionFrame.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/colour/ColorProcessBasicSettings.h"
#include "quillset/ui/colour/ColourModeRules.h"
#include "quillset/ui/colour/Tintkit.h"
#include "quillset/ui/containers/QVUIContainer.h"

QVUIColorMode::QVUIColorMode(int instance, wxWindow* parent, const String& key, long style)
    : QVUIRadioButton(instance, parent, key, style) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->AddSpacer(FromDIP(20));
  m_basic = new wxButton(this, wxID_ANY, TranslateLabel(L"Basic Settings"));
  row->Add(m_basic);
  row->AddSpacer(FromDIP(20));
  m_expert = new wxButton(this, wxID_ANY, TranslateLabel(L"Expert Settings"));
  row->Add(m_expert);
  AddSizer(row, wxTOP, FromDIP(10));
  UpdateButtonStates();
}

QVUIColorMode::~QVUIColorMode() {
  if (m_dialog) {
    m_dialog->Hide();
    delete m_dialog;
    m_dialog = nullptr;
  }
}

ZQResult QVUIColorMode::SetKeyValue(const String& value) {
  ZQControlInfo* model = GetModel();
  if (!model) return QVUIRadioButton::SetKeyValue(value);
  return qvcolour::WriteColorMode(*model, GetKey(), value, [this, &value]() -> ZQResult {
    ZQResult status = QVUIRadioButton::SetKeyValue(value);
    if (!ZQIsConflict(status)) return status;
    SetPending(true);
    QVUIContainer resolver(GetInstance(), this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0x80000);
    if (resolver.ResolveConflictFor(this, false)) {
      OnValueChanged();
      status = 0;
    } else {
      LoadValue();
      status = ZQ_FAILED;
    }
    SetPending(false);
    return status;
  });
}

void QVUIColorMode::OnValueChanged() {
  QVUIRadioButton::OnValueChanged();
  QVUISession* session = GetSession();
  ZQControlInfo* model = GetModel();
  if (!session || !model) return;
  String mode;
  model->GetCurrentValue(GetKey(), mode);
  qvcolour::ResetColorExpertForMode(*session, mode);
  String shown;
  if (ValueToDisplay(mode, shown)) SetValueText(shown);
}

void QVUIColorMode::EnableItems(bool enable) {
  QVUIRadioButton::EnableItems(enable);
  UpdateButtonStates();
}

void QVUIColorMode::UpdateButtonStates() {
  if (!m_basic || !m_expert) return;
  QVUISession* session = GetSession();
  ZQControlInfo* model = GetModel();
  bool enabled = false;
  if (session && model && FindPairValue(model->m_szZQSpecialOptions, L"*ZQIsBasicXPSDrvr") != L"True") {
    const int32_t kind = session->GetHostKind();
    enabled = model->IsOnline() && kind != kHostVKR && !session->IsAnySelectedJobArchived();
    bool own = true;
    if ((kind == kHostDriver || kind == kHostDorAZ) && model->IsEnabled(GetKey(), own) >= 0 && !own) enabled = false;
  }
  m_basic->Enable(enabled);
  m_expert->Enable(enabled);
  // The routes are reached through the buttons' events only.
  m_basic->Hide();
  m_expert->Hide();
}

void QVUIColorMode::SetExpertDefaultsAvailable(bool available) {
  ZQControlInfo* model = GetModel();
  if (model && model->IsOnline())
    if (ZQHuecraftExpertInfo* expert = model->GetHuecraftExpertInfo()) expert->ApplyToAllKeys(available);
}

void QVUIColorMode::OnButton(wxCommandEvent& event) {
  if (event.GetEventObject() == m_expert) {
    SetPending(true);
    RunExpertRoute();
    SetPending(false);
    return;
  }
  if (event.GetEventObject() == m_basic) {
    RunBasicRoute();
    return;
  }
  QVUIRadioButton::OnButton(event);
}

void QVUIColorMode::RunBasicRoute() {
  QVUISession* session = GetSession();
  if (!session) return;
  SetPending(true);
  SetExpertDefaultsAvailable(false);
  QVTintkit kit(GetInstance(), this, session->GetPreserveDocumentLabel(), String());
  QVSessionFrame* frame = session->GetMainUI();
  wxWindow* main = frame ? frame->GetPromptParent() : nullptr;
  if (CreateColorProcessBasicSettings(main ? main : wxGetTopLevelParent(this), &kit, &m_dialog)) {
    DisableHostWindow();
    m_dialog->ShowModal();
    DestroyColorProcessBasicSettings(&m_dialog);
    EnableHostWindow();
    SetFocus();
  }
  SetExpertDefaultsAvailable(true);
  SetPending(false);
  if (kit.WasApplied())
    if (QVSessionFrame* f = session->GetMainUI()) f->RefreshPresets({});
}

void QVUIColorMode::RunExpertRoute() {
  QVUISession* session = GetSession();
  ZQControlInfo* model = GetModel();
  if (!session || !model || !model->IsOnline() || !model->GetHuecraftExpertInfo()) return;
  SetExpertDefaultsAvailable(false);
  auto kit = std::make_unique<QVTintkit>(GetInstance(), this, session->GetPreserveDocumentLabel(), String());
  QVSessionFrame* frame = session->GetMainUI();
  wxWindow* main = frame ? frame->GetPromptParent() : nullptr;
  DisableHostWindow();
  void* token = StartColorExpertView(main ? main : wxGetTopLevelParent(this), kit.get());
  ReleaseColorExpertToken(&token);
  EnableHostWindow();
  SetFocus();
  const bool applied = kit->WasApplied();
  kit.reset();
  SetExpertDefaultsAvailable(true);
  if (applied)
    if (QVSessionFrame* f = session->GetMainUI()) f->RefreshPresets({});
}
