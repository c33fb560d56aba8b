#include <wx/button.h>
#include <wx/textctrl.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/uitext/Translate.h"
#include "quillset/images/BuiltinImages.h"
#include "quillset/qvmanager/QVServer.h"
#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/session/QVSessionFrame.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/controls/ControlRules.h"
#include "framework/DialogResult.h"
#include "quillset/ui/controls/QVUIBase.h"
#include "quillset/uibase/controls/BitmapButtonBase.h"
#include "quillset/uibase/controls/ScreenPicture.h"

QVUIBaseControl::QVUIBaseControl() = default;
QVUIBaseControl::QVUIBaseControl(UIValueKind kind) : QVUIBase(kind) {}

bool QVUIBaseControl::ReadCurrentValue(String& value) {
  ZQControlInfo* model = GetModel();
  return model && model->GetCurrentValue(GetKey(), value) >= 0;
}

bool QVUIBaseControl::LoadValue() {
  String value;
  bool ok = ReadCurrentValue(value);
  if (ok) {
    if (m_numericValue) {
      long index = -1;
      value.ToLong(&index);
      SetUpdating(true);
      SelectIndex(int(index));
      SetUpdating(false);
    } else {
      ok = ApplyValueText(value);
    }
  }
  RefreshButtonState();
  return ok;
}

ZQResult QVUIBaseControl::CommitValue() {
  if (IsUpdating()) return 0;
  String value;
  if (m_numericValue) {
    value = String::Format(L"%d", GetSelectedIndex());
  } else {
    GetStoredValue(value);
  }
  return SetKeyValue(value);
}

bool QVUIBaseControl::IsMultiJobSelection() const {
  ZQControlInfo* model = GetModel();
  if (!model) return false;
  std::vector<int> jobs;
  model->GetSelectedJobs(jobs);
  return jobs.size() > 1;
}

bool QVUIBaseControl::IsChangedValue(const String& value) {
  ZQControlInfo* model = GetModel();
  if (!model) return false;
  String current;
  model->GetCurrentValue(GetKey(), current);
  return current != value;
}

ZQResult QVUIBaseControl::SetKeyValue(const String& value) {
  ZQControlInfo* model = GetModel();
  if (!model) return ZQ_FAILED;
  const bool changed = IsChangedValue(value);
  const ZQResult status = value.empty() && IsMultiJobSelection() ? model->SetCurrentValueOnly(GetKey(), value)
                                                                 : model->SetCurrentValue(GetKey(), value);
  if (status >= 0 && changed) OnValueChanged();
  return status;
}

bool QVUIBaseControl::DisplayToValue(const String& text, String& value) {
  if (m_hasExtraOption && text == GetExtraOptionText()) {
    value.clear();
    return true;
  }
  ZQControlInfo* model = GetModel();
  if (!model || model->DisplayToValue(GetKey(), text, value, false, m_conversionMode) < 0) {
    value.clear();
    return false;
  }
  return true;
}

bool QVUIBaseControl::ValueToDisplay(const String& value, String& text) {
  // The model's no-value marker shows as no value.
  if (value.empty() || IsEmptyString(value)) {
    text = m_hasExtraOption ? GetExtraOptionText() : String();
    return true;
  }
  ZQControlInfo* model = GetModel();
  return model && model->ValueToDisplayWithSize(GetKey(), value, text, -1) >= 0;
}

void QVUIBaseControl::GetOptions(std::vector<String>& options, bool withExtraOption) {
  ZQControlInfo* model = GetModel();
  if (model) model->GetOptionDisplayTexts(GetKey(), options);
  if (withExtraOption) {
    m_hasExtraOption = true;
    options.push_back(GetExtraOptionText());
  }
}

bool QVUIBaseControl::NeedsExtraOption() const {
  QVUISession* s = GetSession();
  return s && s->OffersPreserveDocumentOption(GetKey());
}

String QVUIBaseControl::GetExtraOptionText() const {
  QVUISession* s = GetSession();
  return s ? s->GetPreserveDocumentLabel() : String(Translate("Preserve Document Setting"));
}

void QVUIBaseControl::GetOnOffTexts(String& on, String& off) const {
  std::vector<String> options;
  if (ZQControlInfo* model = GetModel()) model->GetOptionKeys(GetKey(), options);
  qvui::GetOnOffTexts(options, on, off);
}

bool QVUIBaseControl::IsValueSet() {
  ZQControlInfo* model = GetModel();
  if (!model) return false;
  if (qvui::SetMeansLocked(GetHostKind())) {
    bool locked = false;
    model->IsLocked(GetKey(), locked);
    return locked;
  }
  String value;
  model->GetCurrentValue(GetKey(), value);
  return !value.empty() && !IsEmptyString(value);
}

bool QVUIBaseControl::SetValueSet(bool set) {
  ZQControlInfo* model = GetModel();
  QVUISession* s = GetSession();
  if (!model || !s) return false;
  if (qvui::SetMeansLocked(GetHostKind())) {
    model->SetLocked(GetKey(), set);
    s->NotifyLockedChanged(GetKey(), set);
  } else {
    if (set) return false;
    SetKeyValue(String());
    LoadValue();
  }
  if (QVSessionFrame* frame = GetFrame()) frame->OnControlKeyChanged(GetKey(), this);
  return true;
}

bool QVUIBaseControl::IsKeyShown() {
  ZQControlInfo* model = GetModel();
  bool shown = true;
  if (model && model->IsShown(GetKey(), shown) < 0) shown = true;
  return shown;
}

bool QVUIBaseControl::SetKeyShown(bool shown) {
  ZQControlInfo* model = GetModel();
  QVUISession* s = GetSession();
  if (!model || !s) return false;
  model->SetShown(GetKey(), shown);
  s->NotifyShownChanged(GetKey(), shown);
  if (GetHostKind() == kHostVKR) RefreshButtonState();
  if (QVSessionFrame* frame = GetFrame()) frame->OnControlKeyChanged(GetKey(), this);
  return true;
}

bool QVUIBaseControl::HasOptionIcons() const {
  ZQControlInfo* model = GetModel();
  bool has = false;
  return model && model->HasValueIcons(GetKey(), has) >= 0 && has;
}

wxBitmap QVUIBaseControl::GetStateBitmap(wxWindow* itemWindow) {
  wxBitmap picture = GetTransparentItemBitmap();
  QVUISession* s = GetSession();
  String value;
  if (!s || !itemWindow || !HasOptionIcons() || !ReadCurrentValue(value)) return picture;
  if (value.empty() && GetKey() != L"*ZQScale") {
    if (!OptionIconSwitch()) return picture;
    const wxBitmap& blank = GetBuiltinImages().GetBitmap(0);
    return blank.IsOk() ? blank : picture;
  }
  if (GetKey() == L"*ZQControlBar" && value != L"False" && value != L"ZQControlBarDEF") value = L"True";
  const wxBitmap icon = s->GetOptionBitmap(GetKey(), value);
  if (!icon.IsOk()) return picture;
  return CreateButtonBitmap(itemWindow->GetClientSize(), wxColour(240, 240, 240), icon, wxBitmap(), kFaceNoBorder);
}

void QVUIBaseControl::RefreshButtonState() {
  if (GetHostKind() != kHostVKR) return;
  const bool shown = IsKeyShown();
  for (wxWindow* child : GetChildren()) {
    auto* button = dynamic_cast<wxButton*>(child);
    if (!button) continue;
    button->Enable(shown && GetKey().CmpNoCase(L"*ZQPCPadCover") != 0);
  }
}

void QVUIBaseControl::Announce(const String& key, wxWindow* source) {
  if (QVUISession* s = GetSession()) s->SetMainUIText(key);
  if (QVSessionFrame* frame = GetFrame()) frame->OnControlKeyChanged(key, source);
}

void QVUIBaseControl::ValidateWhenFocusSettles() {
  if (m_validationQueued) return;
  m_validationQueued = true;
  CallAfter([this] {
    m_validationQueued = false;
    // A native choice on GTK keeps the focus where the toolkit does not
    // name it: where its native widget holds it.
    wxWindow* next = KeyboardFocusWindow();
    if (!next || !GetParent() || !GetParent()->IsShown()) return;
    if (FocusStaysInField(next)) return;
    if (next->GetId() == ID_DIALOG_CANCEL && !IsPending() && !IsSummaryMode()) {
      DropRefusedText();
      return;
    }
    if (!qvui::ValidatesOnFocusLoss(next->GetId(), IsPending(), IsSummaryMode())) return;
    Validate(nullptr);
  });
}

bool QVUIBaseControl::FocusStaysInField(wxWindow* next) {
  for (wxWindow* w = next; w; w = w->GetParent())
    if (w == this) return true;
  return false;
}

void QVUIBaseControl::OnValueChanged() {
  ZQControlInfo* model = GetModel();
  QVUISession* s = GetSession();
  if (!model || !s) return;
  wxArrayString collected;
  CollectKeys(collected);
  std::vector<String> keys;
  for (const wxString& k : collected) keys.push_back(k);
  if (keys.empty()) keys.push_back(GetKey());
  const String key = keys.front();
  String pcmid;
  model->GetCurrentValue(L"*ZQPCMID", pcmid);
  // A media key of the paper catalog drops the catalog's selection unless the
  // server lets custom sizes go with it.
  String value;
  model->GetCurrentValue(key, value);
  if (model->IsPaperCatalogMediaKey(key, pcmid)) {
    String sizeName, allow;
    model->GetCurrentValue(L"*ZQSizeName", sizeName);
    QVServer* server = s->GetServer();
    if (server) server->GetServerFeatureValue(L"AllowCustomSizeWithPaperCatalog", allow);
    const bool allowed = allow.CmpNoCase(L"YES") == 0 || allow.CmpNoCase(L"TRUE") == 0 || allow == L"1";
    if (!allowed && sizeName != L"custom_size_overide" && pcmid != L"-1" &&
        !(pcmid.empty() && NeedsExtraOption())) {
      model->SetCurrentValue(L"*ZQPCMID", L"-1");
      keys.push_back(L"*ZQPCMID");
      Announce(L"*ZQPCMID", nullptr);
      if (model->IsConfigModeOn()) {
        model->SetCurrentValue(L"*ZQSizeName", String());
        s->UpdateSizeOptionList();
        s->UpdatePaperSizeControls();
      }
    }
  }
  // A master form of one job renews the job's variable-data mapping; the
  // enhanced mapping goes off.
  if (key == L"*ZQUseMaster") {
    std::vector<int> jobs;
    model->GetSelectedJobs(jobs);
    if (jobs.size() == 1) {
      s->RefreshDVMapping(&jobs.front());
      QVSessionFrame* frame = GetFrame();
      if (auto* enhanced = dynamic_cast<QVUIBase*>(frame ? frame->FindControlForKey(L"*ZQEnhancedDV") : nullptr)) {
        enhanced->ApplyValueText(L"False");
        model->SetCurrentValue(L"*ZQEnhancedDV", L"False");
      }
    }
  }
  if (key == L"*ZQNUpOption") {
    s->UpdateClearDryInkRange();
    s->UpdateColorantRangeControls();
  }
  if (key == L"*ZQAllow3rdPartyUserAuth") {
    String on;
    model->GetCurrentValue(key, on);
    if (on.CmpNoCase(L"True") == 0) {
      model->SetCurrentValue(L"*QVUserAuthWindows", L"False");
      model->SetCurrentValue(L"*QVUserAuthGuest", L"True");
      Announce(L"*QVUserAuthGuest", nullptr);
    } else {
      model->SetCurrentValue(L"*QVUserAuthWindows", L"True");
    }
    Announce(L"*QVUserAuthWindows", nullptr);
  }
  RefreshState();
  AfterValueChanged();
  if (!m_mainWindowNotified) return;
  QVSessionFrame* frame = GetFrame();
  // While the booklet maker is open the preset choice waits for its end.
  if (frame && !s->IsBookletMakerOpen()) frame->RefreshPresets(keys);
  for (const String& k : keys) {
    Announce(k, this);
    String v;
    if (!k.empty()) model->GetCurrentValue(k, v);
    // The overview never shows a secret.
    if (frame) frame->UpdateJobOverview(k, qvui::IsSecretSetting(*model, k) && !v.empty() ? String(qvui::kSecretMask) : v);
  }
}

void QVUIBaseControl::RejectOutOfRange(const String& minimum, const String& maximum, int index, wxWindow* field) {
  ShowRangeError(minimum, maximum);
  SelectIndex(index);
  CommitValue();
  Announce(GetKey(), nullptr);
  ReturnToField(field);
}

void QVUIBaseControl::RejectNotANumber(const String& minimum, const String& maximum, wxWindow* field) {
  ShowRangeError(minimum, maximum);
  LoadValue();
  ReturnToField(field);
}

void QVUIBaseControl::ReturnToField(wxWindow* field) {
  if (QVSessionFrame* frame = GetFrame()) frame->SelectGroupTab(this);
  if (auto* text = dynamic_cast<wxTextCtrl*>(field)) {
    text->SelectAll();
    text->SetFocus();
  } else if (field) {
    field->SetFocus();
  }
}
