#include "quillset/ui/featuregroups/QVGroupControls.h"
#include "quillset/ui/featuregroups/QVStampingControls.h"

#include <algorithm>

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/gbsizer.h>
#include <wx/sizer.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/uitext/QVCtrlData.h"
#include "quillset/images/BuiltinImages.h"
#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/session/QVSessionFrame.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/controls/QVUIBase.h"
#include "quillset/ui/controls/QVUIComboBoxEx.h"
#include "quillset/ui/controls/QVUIControls.h"
#include "quillset/ui/controls/QVUIRanges.h"
#include "quillset/ui/featuregroups/FeatureGroupRules.h"
#include "quillset/ui/featuregroups/QVColourGroups.h"
#include "quillset/ui/featuregroups/QVWorkflowControls.h"
#include "quillset/ui/featuregroups/QVUIUserAuth.h"
#include "quillset/ui/mainwindow/QVFrame.h"
#include "quillset/uibase/controls/KeptSize.h"

// ---- QVGroupControls ---------------------------------------------------------
QVGroupControls::QVGroupControls(int instance, wxWindow* parent, const String& name, long style)
    : QVUIContainer(instance, parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, style | wxTAB_TRAVERSAL),
      m_name(name) {
  SetName(name);
  SetScrollRate(0, 0);
  Scroll(0, 0);
  m_main = new wxBoxSizer(wxVERTICAL);
  SetSizer(m_main);
}

void QVGroupControls::RefreshControls(bool enable) { QVUIContainer::EnableControls(enable); }

void QVGroupControls::EnableControls(bool enable) {
  RefreshControls(enable);
  // Enabling from the model must not undo the rules between the controls.
  if (enable)
    for (QVUIBase* c : Controls()) OnControlUpdated(c, false);
}

QVUIBase* QVGroupControls::CreateControl(wxWindow* parent, const String& key, uint32_t, long style) {
  return MakeSettingControl(this, parent, key, style);
}

QVUIBase* QVGroupControls::CreateSettingControl(wxWindow* parent, const String& key, uint32_t kind, long style) {
  return CreateControl(parent, key, kind, style);
}

void QVGroupControls::AddControlsForKeys(const std::vector<String>& keys) {
  ZQControlInfo* model = GetModel();
  QVUISession* session = GetSession();
  for (const String& key : keys) {
    if (key.empty() || FindControlByKey(key) || (model && model->IsHiddenInDriverUI(key))) continue;
    const uint32_t kind = session ? static_cast<uint32_t>(session->GetControlKind(key)) : 0;
    QVUIBase* control = CreateSettingControl(this, key, kind, qvui::kStyleStateIcons | 0x1);
    if (!control) continue;
    Register(control);
    control->LoadValue();
    m_main->Add(control, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(10));
  }
}

void QVGroupControls::CommitUnitControl(QVUIBase* unitControl) {
  if (!CommitControl(unitControl)) return;
  ZQControlInfo* model = GetModel();
  QVSessionFrame* frame = GetFrame();
  if (!model || !frame) return;
  String value;
  model->GetCurrentValue(unitControl->GetKey(), value);
  frame->UpdateJobOverview(unitControl->GetKey(), value);
}

void QVGroupControls::ApplyUnitToLengths(QVUIBase* unitControl, const std::vector<int>& ids, bool slitTable) {
  ZQControlInfo* model = GetModel();
  if (!unitControl || !model) return;
  String value;
  model->GetCurrentValue(unitControl->GetKey(), value);
  const qvfeature::LengthUnit unit = qvfeature::LengthUnitFor(value, slitTable);
  if (unit.unit.empty()) return;
  const std::vector<QVUIBase*> controls = Controls();
  for (int id : ids) {
    // By the control's own id: a control with items owns a range of ids.
    auto at = std::find_if(controls.begin(), controls.end(), [id](QVUIBase* c) { return c->GetId() == id; });
    auto* size = at == controls.end() ? nullptr : dynamic_cast<QVUIUnitSize*>(*at);
    if (!size || size->GetControlKind() != qvui::kKindUnitSize) continue;
    size->SetNumberFormat(unit.format);
    size->SelectUnit(unit.unit);
    size->LoadValue();
  }
}

bool QVGroupControls::ApplyUnitRecord(QVUIBase* unitControl, bool slitTable) {
  if (!unitControl) return false;
  for (const UIAttribute& a : unitControl->GetAttributes())
    if (a.type == 0) {
      ApplyUnitToLengths(unitControl, std::vector<int>(a.values.begin(), a.values.end()), slitTable);
      return true;
    }
  return false;
}

void QVGroupControls::NotifyKeyChanged(const String& key) {
  if (QVSessionFrame* frame = GetFrame()) frame->OnKeyChanged(key, nullptr, -1);
}

QVUIBaseControl* QVGroupControls::AddHeaderStateControl(wxWindow* header, const String& masterKey) {
  if (!header || masterKey.empty()) return nullptr;
  auto* control = new QVUIBaseControl();
  control->CreateWithLabel(GetInstance(), header, masterKey, String(), qvui::kStyleStateIcons);
  const wxBitmap& lock = GetBuiltinImages().GetBitmapFrom40(0);
  const wxBitmap& shown = GetBuiltinImages().GetBitmapForFlag(true);
  control->SetSize(lock.GetWidth() + shown.GetWidth() + 8, lock.GetHeight() + shown.GetHeight() + 3);
  control->SetMinSize(control->GetSize());
  if (wxSizer* row = header->GetSizer()) row->Add(control, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, FromDIP(4));
  m_headerState = control;
  control->RefreshState();
  return control;
}

void QVGroupControls::AttachHeaderRow(wxWindow* header) {
  QVUIContainer::AttachHeaderRow(header);
  const String key = GetHeaderKey();
  QVUISession* session = GetSession();
  ZQControlInfo* model = GetModel();
  const int32_t kind = session && session->GetUIManager() ? session->GetUIManager()->GetKind() : kHostOPD;
  if (key.empty() || !model || !model->FindControl(key)) return;
  if (kind == kHostVP || kind == kHostServerPreset || kind == kHostVKR) AddHeaderStateControl(header, key);
}

void QVGroupControls::NotifyOwner() {
  if (QVUIBaseControl* state = m_headerState.get()) state->RefreshState();
}

bool QVGroupControls::IsVKRHost() const {
  QVUISession* session = GetSession();
  return session && session->GetUIManager() && session->GetUIManager()->GetKind() == kHostVKR;
}

bool QVGroupControls::FollowMasterState(const String& key, const wchar_t* master, bool locked) {
  ZQControlInfo* model = GetModel();
  if (!model || !IsVKRHost() || key.CmpNoCase(master) != 0) return false;
  bool flag = !locked;
  if ((locked ? model->IsLocked(master, flag) : model->IsShown(master, flag)) < 0) flag = !locked;
  for (QVUIBase* c : Controls()) {
    if (c->GetKey().empty()) continue;
    if (locked)
      model->SetLocked(c->GetKey(), flag);
    else
      model->SetShown(c->GetKey(), flag);
  }
  return true;
}

void QVGroupControls::EnableByMasterShown(const wchar_t* master) {
  ZQControlInfo* model = GetModel();
  bool shown = true;
  if (!model || model->IsShown(master, shown) < 0) shown = true;
  for (QVUIBase* c : Controls()) c->EnableItems(shown);
}

bool QVGroupControls::AnySelectedJobReadOnly() const {
  QVUISession* session = GetSession();
  return session && session->IsAnySelectedJobReadOnly();
}

bool QVGroupControls::AnySelectedJobArchived() const {
  QVUISession* session = GetSession();
  return session && session->IsAnySelectedJobArchived();
}

// ---- gloss level -------------------------------------------------------------
QVUIGroupGlossLevel::QVUIGroupGlossLevel(int instance, wxWindow* parent, const String& name,
                                         const std::vector<String>& keys)
    : QVGroupControls(instance, parent, name) {
  ZQControlInfo* model = GetModel();
  if (!model) return;
  QVUIGlossLevel* gloss = nullptr;
  switch (qvfeature::GlossControlFor(model->FindControl(L"*ZQGlossAdjustment") != nullptr,
                                     model->FindControl(L"*ZQGlossAdjustmentD") != nullptr)) {
    case qvfeature::GlossControl::CheckBox: gloss = new QVUIGlossLevelCheckBox(instance, this); break;
    case qvfeature::GlossControl::ComboBox: gloss = new QVUIGlossLevelComboBox(instance, this); break;
    case qvfeature::GlossControl::None: return;
  }
  Register(gloss);
  gloss->BuildSubControls(keys);
  gloss->LoadValue();
  GetMainSizer()->Add(gloss, 1, wxEXPAND | wxLEFT, 16);
  m_gloss = gloss;
}

void QVUIGroupGlossLevel::RefreshControls(bool) {
  if (m_gloss) m_gloss->Enable(!AnySelectedJobReadOnly());
}

// ---- trim ----------------------------------------------------------------------
QVUITrim::QVUITrim(int instance, wxWindow* parent, const String& name, const std::vector<String>& keys)
    : QVGroupControls(instance, parent, name) {
  GetMainSizer()->Add(0, 18);
  auto* box = new wxBoxSizer(wxVERTICAL);
  const int flags = wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM;
  // The trimmer first, wherever the list has it.
  for (const String& key : keys)
    if (key == L"*ZQTrimmer" && !FindControlByKey(key)) {
      auto* trimmer = new QVUICheckBox(instance, this, key, 0x303);
      box->Add(trimmer, 0, flags, 10);
      Register(trimmer);
      trimmer->LoadValue();
    }
  QVUISession* session = GetSession();
  for (const String& key : keys) {
    if (key == L"*ZQTrimmer" || key.empty() || FindControlByKey(key)) continue;
    const uint32_t kind = session ? static_cast<uint32_t>(session->GetControlKind(key)) : 0;
    QVUIBase* control = CreateControl(this, key, kind, 0x101);
    if (!control) continue;
    box->Add(control, 0, flags, 10);
    Register(control);
    control->LoadValue();
  }
  GetMainSizer()->Add(box, 0, wxEXPAND);
}

void QVUITrim::OnControlUpdated(QVUIBase* control, bool) {
  ZQControlInfo* model = GetModel();
  if (!model || !control) return;
  std::vector<String> keys;
  model->GetSubGroupKeys(L"KDFinishing", L"KDTrim", keys);
  if (AnySelectedJobArchived() || AnySelectedJobReadOnly()) {
    for (const String& key : keys)
      if (QVUIBase* c = FindControlByKey(key)) c->EnableItems(false);
    return;
  }
  if (control->GetKey().CmpNoCase(L"*ZQTrimmer") != 0) return;
  String value;
  model->GetCurrentValue(control->GetKey(), value);
  const bool on = qvfeature::IsTrimmerOn(value);
  for (const String& key : qvfeature::TrimmerGatedKeys(keys)) {
    QVUIBase* c = FindControlByKey(key);
    if (!c) continue;
    if (on) {
      EnableControl(c, true);
    } else {
      String defaultValue;
      if (model->GetPPDDefault(key, defaultValue) >= 0) {
        String current;
        model->GetCurrentValue(key, current);
        if (current != defaultValue) model->SetCurrentValue(key, defaultValue);
      }
      c->LoadValue();
      c->FindOrAddString(L"*ZQTrimmer");
      c->EnableItems(false);
    }
    NotifyKeyChanged(key);
  }
}

// ---- booklet -------------------------------------------------------------------
QVUIBooklet::QVUIBooklet(int instance, wxWindow* parent, const String& name) : QVGroupControls(instance, parent, name) {}

QVUIBase* QVUIBooklet::CreateSettingControl(wxWindow* parent, const String& key, uint32_t kind, long style) {
  QVUIBase* control = CreateControl(parent, key, kind, style);
  if (control && control->GetKey() == L"*ZQRIPBooklet") control->AddAttribute(1, -1);
  return control;
}

void QVUIBooklet::RefreshControls(bool) {
  QVUIContainer::EnableControls(true);
  QVUIBase* booklet = FindControlByKey(L"*ZQRIPBooklet");
  ZQControlInfo* model = GetModel();
  if (!booklet || !model) return;
  std::vector<int> jobs;
  model->GetSelectedJobs(jobs);
  std::vector<String> values;
  for (int job : jobs) {
    StringPair pair(L"*ZQRIPBooklet", String());
    if (model->GetJobValue(job, pair) >= 0) values.push_back(pair.value);
  }
  const bool off = qvfeature::IsBookletOff(values);
  const std::vector<QVUIBase*> controls = Controls();
  for (size_t i = 1; i < controls.size(); ++i) {
    QVUIBase* c = controls[i];
    if (c == booklet) continue;
    if (off) {
      c->FindOrAddString(L"*ZQRIPBooklet");
      c->EnableItems(false);
      continue;
    }
    bool enabled = false;
    if (model->IsEnabled(c->GetKey(), enabled) >= 0 && enabled) EnableControl(c, true);
  }
}

void QVUIBooklet::OnControlUpdated(QVUIBase* control, bool) {
  if (!control) return;
  for (const UIAttribute& a : control->GetAttributes())
    if (a.type == 1) RefreshControls(true);
}

// ---- accounting ----------------------------------------------------------------
AccountingPopupControl::AccountingPopupControl(int instance, wxWindow* parent) {
  Create(instance, parent, L"*ZQDisplayJobTracking", qvui::kStyleNoLabel);
  SetCaption(String());
  QVUISession* session = GetSession();
  ZQControlInfo* model = session ? session->GetControlInfo() : nullptr;
  String displayText, showLastText;
  if (session) {
    session->GetKeyDisplayName(L"*ZQDisplayJobTracking", displayText);
    session->GetKeyDisplayName(L"*ZQAccountShowLast", showLastText);
  }
  std::vector<String> optionKeys, optionTexts;
  if (model) {
    model->GetOptionKeys(L"*ZQAccountSetting", optionKeys);
    model->GetOptionDisplayTexts(L"*ZQAccountSetting", optionTexts);
  }
  auto label = [](const String& text, const wchar_t* key) { return text.empty() ? String(key) : text; };
  m_display = MakeKept<wxCheckBox>(this, kIdDisplay, label(displayText, L"*ZQDisplayJobTracking"), wxDefaultPosition,
                             wxDefaultSize, 0, wxDefaultValidator, "check");
  m_first = MakeKept<wxRadioButton>(this, kIdFirstMode, qvfeature::AccountingModeLabel(L"AlwaysEnter", optionKeys, optionTexts),
                              wxDefaultPosition, wxDefaultSize, wxRB_GROUP, wxDefaultValidator, "radioButton");
  m_showLast = MakeKept<wxCheckBox>(this, kIdShowLast, label(showLastText, L"*ZQAccountShowLast"), wxDefaultPosition,
                              wxDefaultSize, 0, wxDefaultValidator, "check");
  m_second = MakeKept<wxRadioButton>(this, kIdSecondMode,
                               qvfeature::AccountingModeLabel(L"AlwaysUseLast", optionKeys, optionTexts),
                               wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "radioButton");
  SetInner(m_display);
  auto* column = new wxBoxSizer(wxVERTICAL);
  m_mainSizer->Add(column, 1, wxEXPAND);
  column->Add(m_display, 0, wxLEFT, 16);
  column->AddSpacer(10);
  column->Add(m_first, 0, wxLEFT, 32);
  column->AddSpacer(10);
  column->Add(m_showLast, 0, wxLEFT, 48);
  column->AddSpacer(10);
  column->Add(m_second, 0, wxLEFT, 32);
  Fit();
  RefreshFromModel();
}

String AccountingPopupControl::Read(const wchar_t* key) const {
  ZQControlInfo* model = GetSession() ? GetSession()->GetControlInfo() : nullptr;
  if (!model) return String();
  StringPair pair(key, String());
  if (model->GetJobValue(0, pair) >= 0) return pair.value;
  String value;
  model->GetCurrentValue(key, value);
  return value;
}

void AccountingPopupControl::Write(const wchar_t* key, const String& value) {
  if (ZQControlInfo* model = GetSession() ? GetSession()->GetControlInfo() : nullptr) model->SetCurrentValue(key, value);
}

void AccountingPopupControl::RefreshFromModel() {
  bool shown = true;
  QVUISession* session = GetSession();
  ZQControlInfo* model = session ? session->GetControlInfo() : nullptr;
  // In the VKR host the prompt's shown state rules; shown when the model cannot tell.
  if (GetHostKind() == kHostVKR && model && model->IsShown(L"*ZQDisplayJobTracking", shown) < 0) shown = true;
  const qvfeature::AccountingView view = qvfeature::AccountingViewFor(
      Read(L"*ZQDisplayJobTracking"), Read(L"*ZQAccountSetting"), Read(L"*ZQAccountShowLast"), shown);
  m_display->SetValue(view.display);
  m_showLast->SetValue(view.showLast);
  m_first->SetValue(view.firstMode);
  m_second->SetValue(!view.firstMode);
  m_display->Enable(view.displayEnabled);
  m_first->Enable(view.modesEnabled);
  m_second->Enable(view.modesEnabled);
  m_showLast->Enable(view.showLastEnabled);
}

bool AccountingPopupControl::LoadValue() {
  const bool loaded = QVUIBaseControl::LoadValue();
  m_display->SetValue(Read(L"*ZQDisplayJobTracking").CmpNoCase(L"True") == 0);
  OnDisplay();
  return loaded;
}

void AccountingPopupControl::OnDisplay() {
  ZQControlInfo* model = GetSession() ? GetSession()->GetControlInfo() : nullptr;
  if (m_display->GetValue()) {
    Write(L"*ZQDisplayJobTracking", L"True");
  } else if (model) {
    // Off: the two dependent keys start from the description's defaults.
    for (const wchar_t* key : {L"*ZQAccountSetting", L"*ZQAccountShowLast"}) {
      String value;
      if (model->GetPPDDefault(key, value) >= 0) Write(key, value);
    }
    Write(L"*ZQDisplayJobTracking", L"False");
  }
  RefreshFromModel();
}

void AccountingPopupControl::OnCheckBox(wxCommandEvent& event) {
  if (event.GetId() == kIdDisplay)
    OnDisplay();
  else if (event.GetId() == kIdShowLast)
    Write(L"*ZQAccountShowLast", m_showLast->GetValue() ? L"True" : L"False");
  else
    event.Skip();
}

void AccountingPopupControl::OnRadioButton(wxCommandEvent& event) {
  if (event.GetId() == kIdFirstMode) {
    m_showLast->Enable(true);
    Write(L"*ZQAccountSetting", L"AlwaysEnter");
  } else if (event.GetId() == kIdSecondMode) {
    m_showLast->Enable(false);
    Write(L"*ZQAccountSetting", L"AlwaysUseLast");
    m_showLast->SetValue(false);
    Write(L"*ZQAccountShowLast", L"False");
  } else {
    return;
  }
  event.Skip();
}

QVUIAccountingPopup::QVUIAccountingPopup(int instance, wxWindow* parent, const String& name)
    : QVGroupControls(instance, parent, name) {
  m_control = new AccountingPopupControl(instance, this);
  GetMainSizer()->Add(m_control, 1, wxEXPAND | wxLEFT, 32);
  Register(m_control);
  GetMainSizer()->Fit(this);
}

void QVUIAccountingPopup::OnControlUpdated(QVUIBase* control, bool) {
  if (control == m_control) m_control->RefreshFromModel();
}

void QVUIAccountingPopup::RefreshControls(bool enable) {
  QVGroupControls::RefreshControls(enable);
  if (enable) m_control->RefreshFromModel();
}

namespace {
const wchar_t* const kAccountingKeys[] = {L"*ZQDisplayJobTracking", L"*ZQAccountSetting", L"*ZQAccountShowLast"};
}

void QVUIAccountingPopup::RefreshControlForKey(const String& key, QVUIBase*) {
  bool ours = false;
  for (const wchar_t* k : kAccountingKeys) ours = ours || key.CmpNoCase(k) == 0;
  if (ours) m_control->RefreshFromModel();
  ZQControlInfo* model = GetModel();
  if (!model || !IsVKRHost() || key.CmpNoCase(kAccountingKeys[0]) != 0) return;
  bool shown = true;
  if (model->IsShown(kAccountingKeys[0], shown) < 0) shown = true;
  if (QVUIBase* prompt = FindControlByKey(kAccountingKeys[0])) prompt->EnableItems(shown);
  EnableControlForKey(kAccountingKeys[1], shown);
  EnableControlForKey(kAccountingKeys[2], shown);
  // The prompt's own windows follow the model again.
  if (shown) m_control->RefreshFromModel();
  NotifyOwner();
}

void QVUIAccountingPopup::RefreshAllControls() {
  m_control->RefreshFromModel();
  if (IsVKRHost()) NotifyOwner();
}

void QVUIAccountingPopup::OnKeyShownChanged(const String& key, bool) {
  ZQControlInfo* model = GetModel();
  if (!model || !IsVKRHost() || key.CmpNoCase(kAccountingKeys[0]) != 0) return;
  bool shown = true;
  if (model->IsShown(kAccountingKeys[0], shown) < 0) shown = true;
  model->SetShown(kAccountingKeys[1], shown);
  model->SetShown(kAccountingKeys[2], shown);
}

void QVUIAccountingPopup::OnKeyLockedChanged(const String& key, bool) {
  ZQControlInfo* model = GetModel();
  if (!model || !IsVKRHost() || key.CmpNoCase(kAccountingKeys[0]) != 0) return;
  bool locked = false;
  if (model->IsLocked(kAccountingKeys[0], locked) < 0) locked = false;
  model->SetLocked(kAccountingKeys[1], locked);
  model->SetLocked(kAccountingKeys[2], locked);
}

// ---- mail ----------------------------------------------------------------------
QVUIMail::QVUIMail(int instance, wxWindow* parent, const String& name, const std::vector<String>& keys)
    : QVGroupControls(instance, parent, name) {
  ZQControlInfo* model = GetModel();
  QVUISession* session = GetSession();
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  auto* column = new wxBoxSizer(wxVERTICAL);
  for (const String& key : keys) {
    if (key.empty() || FindControlByKey(key) || (model && model->IsHiddenInDriverUI(key))) continue;
    const uint32_t kind = session ? static_cast<uint32_t>(session->GetControlKind(key)) : 0;
    QVUIBase* control = CreateSettingControl(this, key, kind, 0x101);
    if (!control) continue;
    Register(control);
    control->LoadValue();
    column->Add(control, 0, wxTOP, 10);
  }
  row->Add(column, 0, wxLEFT, 16);
  GetMainSizer()->Add(row, 0, wxEXPAND);
}

void QVUIMail::ResetKeysToDefault(const std::vector<String>& keys) {
  ZQControlInfo* model = GetModel();
  if (!model) return;
  for (const String& key : keys) {
    String value;
    if (model->GetPPDDefault(key, value) < 0) continue;
    model->SetCurrentValue(key, value);
    if (QVUIBase* c = FindControlByKey(key)) c->LoadValue();
  }
}

void QVUIMail::CollectEnvelopeInsertKeys(std::vector<String>& keys) {
  std::vector<String> all;
  CollectKeys(all);
  for (const String& key : all)
    if (qvfeature::IsEnvelopeInsertKey(key)) keys.push_back(key);
}

void QVUIMail::ApplyMaster(const String& master, const std::vector<String>& dependents) {
  ZQControlInfo* model = GetModel();
  if (!model) return;
  String value;
  model->GetCurrentValue(master, value);
  const qvfeature::MasterState state = qvfeature::MasterStateOf(value);
  if (state == qvfeature::MasterState::Other) ResetKeysToDefault(dependents);
  const bool on = state == qvfeature::MasterState::On && !AnySelectedJobReadOnly();
  const bool mailMaster = master == L"*ZQMailMaker";
  for (const String& key : dependents) {
    // The mail master leaves the envelope-insert rows to their own master.
    if (mailMaster && qvfeature::IsEnvelopeInsertKey(key)) continue;
    if (QVUIBase* c = FindControlByKey(key)) {
      if (on) {
        EnableControl(c, true);
      } else {
        c->FindOrAddString(master);
        c->EnableItems(false);
      }
    }
    NotifyKeyChanged(key);
  }
}

void QVUIMail::OnControlUpdated(QVUIBase* control, bool) {
  if (!control) return;
  const String key = control->GetKey();
  if (key == L"*ZQMailMaker") {
    std::vector<String> keys;
    CollectKeys(keys);
    keys.erase(std::remove(keys.begin(), keys.end(), String(L"*ZQMailMaker")), keys.end());
    ApplyMaster(key, keys);
  } else if (key == L"*ZQEnvelopeEncloseSheet") {
    std::vector<String> keys;
    CollectEnvelopeInsertKeys(keys);
    ApplyMaster(key, keys);
  }
}

// ---- finisher profile ------------------------------------------------------------
namespace {
enum : int { kEngage = 1, kCoverGrid = 2, kCoverColumn = 3, kBody = 4 };

void SortOptions(QVUIBase* control) {
  if (auto* combo = dynamic_cast<QVUIComboBox*>(control)) combo->SetSortedOptions(true);
}
}  // namespace

QVUIFinisherProfile::QVUIFinisherProfile(int instance, wxWindow* parent, const String& name,
                                         const std::vector<String>& keys)
    : QVUIFinisherProfile(instance, parent, name, keys, false) {}

QVUIFinisherProfile::QVUIFinisherProfile(int instance, wxWindow* parent, const String& name,
                                         const std::vector<String>& keys, bool booklet)
    : QVGroupControls(instance, parent, name), m_keys(keys), m_booklet(booklet) {
  GetMainSizer()->Add(0, 0);
  if (m_booklet)
    BuildColumn();
  else
    BuildGrid();
}

void QVUIFinisherProfile::BuildGrid() {
  ZQControlInfo* model = GetModel();
  QVUISession* session = GetSession();
  auto* grid = new wxGridBagSizer(0, 0);
  int placed = 0;
  for (const String& key : m_keys) {
    if (key.empty() || FindControlByKey(key) || (model && model->IsHiddenInDriverUI(key))) continue;
    const uint32_t kind = session ? static_cast<uint32_t>(session->GetControlKind(key)) : 0;
    QVUIBase* control = CreateControl(this, key, kind, 0x101);
    if (!control) continue;
    if (control->GetKey().CmpNoCase(L"*ZQTUProfileCover") == 0) {
      control->AddAttribute(kCoverGrid, -1);
      SortOptions(control);
    } else if (control->GetKey().CmpNoCase(L"*ZQTUProfileBody") == 0) {
      control->AddAttribute(kBody, -1);
      SortOptions(control);
    }
    Register(control);
    control->LoadValue();
    const int column = placed % 2;
    grid->Add(control, wxGBPosition(1 + placed / 2, column), wxDefaultSpan,
              column == 0 ? wxLEFT | wxRIGHT | wxBOTTOM : wxLEFT, FromDIP(column == 0 ? 10 : 50));
    ++placed;
  }
  GetMainSizer()->Add(grid, 0, wxEXPAND);
}

void QVUIFinisherProfile::BuildColumn() {
  ZQControlInfo* model = GetModel();
  QVUISession* session = GetSession();
  if (!model) return;
  auto* box = new wxBoxSizer(wxVERTICAL);
  if (model->FindControl(L"*ZQEngageTU510")) {
    auto* engage = new QVUICheckBox(GetInstance(), this, L"*ZQEngageTU510", 0x2);
    box->Add(engage, 0, wxALL, 10);
    Register(engage);
    engage->AddAttribute(kEngage, -1);
    engage->LoadValue();
  }
  QVUIComboBoxEx* first = nullptr;
  int firstWidth = 0;
  for (const String& key : m_keys) {
    if (key != L"*ZQTUProfileBody" && key != L"*ZQTUProfileCover") continue;
    if (FindControlByKey(key) || model->IsHiddenInDriverUI(key)) continue;
    String label;
    if (!session || session->GetKeyDisplayName(key, label) < 0 || label.empty()) label = key;
    std::vector<String> texts;
    model->GetOptionDisplayTexts(key, texts);
    auto* control = new QVUIComboBoxEx(GetInstance(), this, key, label, texts, 0x14);
    // The two value columns start at the same place.
    const int width = GetTextExtent(label).GetWidth();
    if (!first) {
      first = control;
      firstWidth = width;
    } else if (width < firstWidth) {
      if (wxSizer* own = control->GetSizer()) own->Insert(0, firstWidth - width, 0);
    } else if (width > firstWidth) {
      if (wxSizer* own = first->GetSizer()) own->Insert(0, width - firstWidth, 0);
    }
    if (key.Contains(L"Cover")) control->AddAttribute(kCoverColumn, -1);
    if (key.CmpNoCase(L"*ZQTUProfileBody") == 0) control->AddAttribute(kBody, -1);
    box->Add(control, 0, wxLEFT, 30);
    Register(control);
    control->SetSortedOptions(true);
    control->LoadValue();
    box->AddSpacer(10);
  }
  GetMainSizer()->Add(box, 0, wxEXPAND);
}

void QVUIFinisherProfile::ApplyCoverShift() {
  ZQControlInfo* model = GetModel();
  if (!model) return;
  String value, defaultValue;
  model->GetCurrentValue(L"*ZQTUProfileCover", value);
  model->GetPPDDefault(L"*ZQTUProfileCover", defaultValue);
  if (!qvfeature::CoverProfileShiftsCover(value, defaultValue)) return;
  model->SetCurrentValue(L"*ZQBookCoverShiftH", qvfeature::kCoverShift);
  NotifyKeyChanged(L"*ZQBookCoverShiftH");
}

void QVUIFinisherProfile::OnControlUpdated(QVUIBase* control, bool byUser) {
  ZQControlInfo* model = GetModel();
  if (!control || !model) return;
  for (const UIAttribute& a : control->GetAttributes()) {
    switch (a.type) {
      case kEngage: {
        const bool engaged = control->GetSelectedIndex() != 0;
        for (const String& key : m_keys)
          if (QVUIBase* c = FindControlByKey(key)) c->EnableItems(engaged);
        Refresh();
        if (byUser && engaged) ApplyCoverShift();
        break;
      }
      case kCoverGrid: {
        if (!model->IsTUCoverForAllJobTypes()) {
          String booklet;
          model->GetCurrentValue(L"*ZQRIPBooklet", booklet);
          control->EnableItems(qvfeature::CoverProfileUsable(false, booklet));
        }
        if (byUser) model->UpdateTonerProfiles();
        break;
      }
      case kCoverColumn:
        if (byUser) {
          ApplyCoverShift();
          model->UpdateTonerProfiles();
        }
        break;
      case kBody:
        if (byUser) model->UpdateTonerProfiles();
        break;
      default: break;
    }
  }
}

void QVUIFinisherProfile::OnControlChanged(wxWindow* window, bool byUser) {
  if (byUser && !m_booklet && !m_firstEventHandled) {
    auto* control = dynamic_cast<QVUIBase*>(window);
    if (control && control->GetKey() != L"*ZQTUProfileBody")
      if (QVUISession* session = GetSession()) session->UpdatePaperCatalogDependents(L"*ZQTUProfileBody");
    m_firstEventHandled = true;
  }
  QVGroupControls::OnControlChanged(window, byUser);
}

// ---- fold and crease ---------------------------------------------------------------
namespace {
// The combo's items whose values pass, in their order.
void KeepOptions(QVUIBase* control, bool (*keep)(const String&)) {
  auto* combo = dynamic_cast<QVUIComboBox*>(control);
  if (!combo) return;
  wxArrayString texts, kept;
  combo->GetItemTexts(texts, 0);
  for (const wxString& text : texts) {
    String value;
    if (combo->DisplayToValue(text, value) && keep(value)) kept.Add(text);
  }
  combo->SetItems(kept, true);
}

// Two controls a row from row 1: the first column bordered left, right and
// below, the second `secondLeft` from it.
void PlaceInGrid(wxWindow* owner, wxGridBagSizer* grid, wxWindow* control, int placed, int secondLeft) {
  const int column = placed % 2;
  grid->Add(control, wxGBPosition(1 + placed / 2, column), wxDefaultSpan,
            column == 0 ? wxLEFT | wxRIGHT | wxBOTTOM : wxLEFT, owner->FromDIP(column == 0 ? 10 : secondLeft));
}

void Relayout(QVGroupControls* group) {
  group->GetMainSizer()->Layout();
  ForceRelayout(group);
  if (wxWindow* parent = group->GetParent()) parent->Refresh();
}
}  // namespace

QVUIFold::QVUIFold(int instance, wxWindow* parent, const String& name, const std::vector<String>& keys)
    : QVGroupControls(instance, parent, name) {
  Build(keys, true);
}

QVUIFold::QVUIFold(int instance, wxWindow* parent, const String& name, const std::vector<String>& keys, bool booklet,
                   bool showDummyCrease)
    : QVGroupControls(instance, parent, name), m_booklet(booklet) {
  Build(keys, showDummyCrease);
}

void QVUIFold::Build(const std::vector<String>& keys, bool showDummyCrease) {
  GetMainSizer()->Add(0, 0);
  ZQControlInfo* model = GetModel();
  QVUISession* session = GetSession();
  if (m_booklet) {
    auto* box = new wxBoxSizer(wxVERTICAL);
    for (const String& key : keys) {
      if (key.empty() || FindControlByKey(key)) continue;
      QVUIBase* control = nullptr;
      if (key == L"*ZQDummyCrease") {
        control = new QVUICheckBox(GetInstance(), this, key, 0x303);
        control->Show(showDummyCrease);
        box->Add(control, 0, wxLEFT, 100);
      } else {
        control = new QVUIComboBox(GetInstance(), this, key, 0x105);
        box->Add(control, 0);
      }
      Register(control);
      control->LoadValue();
    }
    GetMainSizer()->Add(box, 0, wxEXPAND);
    return;
  }
  auto* grid = new wxGridBagSizer(0, 0);
  int placed = 0;
  for (const String& key : keys) {
    if (key.empty() || FindControlByKey(key) || (model && model->IsHiddenInDriverUI(key))) continue;
    const uint32_t kind = session ? static_cast<uint32_t>(session->GetControlKind(key)) : 0;
    QVUIBase* control = CreateSettingControl(this, key, kind, 0x101);
    if (!control) continue;
    Register(control);
    control->LoadValue();
    PlaceInGrid(this, grid, control, placed++, 90);
  }
  GetMainSizer()->Add(grid, 0, wxEXPAND);
}

QVUIBase* QVUIFold::CreateSettingControl(wxWindow* parent, const String& key, uint32_t kind, long) {
  QVUISession* session = GetSession();
  if (session && session->GetUIManager() && session->GetUIManager()->GetKind() == kHostVKR) {
    // The VKR host shows the choices only.
    if (kind == 3 || kind == 25) return new QVUIComboBox(GetInstance(), parent, key, 0x81);
    return nullptr;
  }
  return MakeSettingControl(this, parent, key, 0x101);
}

void QVUIFold::OnKeyShownChanged(const String& key, bool) { FollowMasterState(key, L"*ZQFold", false); }

void QVUIFold::OnKeyLockedChanged(const String& key, bool) { FollowMasterState(key, L"*ZQFold", true); }

void QVUIFold::RefreshControlForKey(const String& key, QVUIBase* except) {
  if (!IsVKRHost()) {
    // Outside the customisation host a change elsewhere shows here too.
    QVGroupControls::RefreshControlForKey(key, except);
    return;
  }
  if (key.CmpNoCase(L"*ZQFold") != 0) return;
  EnableByMasterShown(L"*ZQFold");
  QVGroupControls::RefreshControlForKey(key, nullptr);
  NotifyOwner();
}

void QVUIFold::FilterFoldOptions() { KeepOptions(FindControlByKey(L"*ZQFold"), &qvfeature::IsBookletFoldOption); }

void QVUIFold::OnControlUpdated(QVUIBase* control, bool byUser) {
  ZQControlInfo* model = GetModel();
  if (!control || !model) return;
  const String key = control->GetKey();
  if (key == L"*ZQFold") {
    String value;
    model->GetCurrentValue(key, value);
    QVUIBase* press = FindControlByKey(L"*ZQPressAdjustment");
    QVUIBase* dummy = FindControlByKey(L"*ZQDummyCrease");
    if (press) {
      const qvfeature::FoldRows rows = qvfeature::FoldRowsFor(value);
      press->Show(rows.pressAdjustment);
      if (dummy) dummy->Show(rows.dummyCrease);
      Relayout(this);
    }
  } else if (key == L"*ZQDummyCrease") {
    String value;
    model->GetCurrentValue(key, value);
    control->LoadValue();
    if (byUser) {
      const String crease = qvfeature::CreaseForDummyCrease(value);
      if (!crease.empty()) model->SetCurrentValue(L"*ZQCrease", crease);
      NotifyKeyChanged(L"*ZQCrease");
    }
  }
  QVUISession* session = GetSession();
  if (session && session->GetUIManager() && session->GetUIManager()->GetKind() == kHostVKR) {
    bool shown = true;
    if (model->IsShown(L"*ZQFold", shown) < 0) shown = true;
    for (QVUIBase* c : Controls()) c->EnableItems(shown);
  }
}

QVUICrease::QVUICrease(int instance, wxWindow* parent, const String& name, const std::vector<String>& keys)
    : QVGroupControls(instance, parent, name) {
  Build(keys);
}

QVUICrease::QVUICrease(int instance, wxWindow* parent, const String& name, const std::vector<String>& keys,
                       bool booklet)
    : QVGroupControls(instance, parent, name), m_booklet(booklet) {
  Build(keys);
}

void QVUICrease::Build(const std::vector<String>& keys) {
  GetMainSizer()->Add(0, 18);
  ZQControlInfo* model = GetModel();
  if (m_booklet) {
    auto* box = new wxBoxSizer(wxVERTICAL);
    for (const String& key : keys) {
      if (key.empty() || FindControlByKey(key)) continue;
      // A key without options (a length) gets its own control: an empty
      // choice could not be set.
      std::vector<String> options;
      const bool choice = !model || model->GetOptionKeys(key, options) >= 0;
      QVUIBase* control = choice ? new QVUIComboBox(GetInstance(), this, key, 0x105)
                                 : MakeSettingControl(this, this, key, 0x105);
      if (!control) continue;
      Register(control);
      control->LoadValue();
      box->Add(control, 0);
    }
    GetMainSizer()->Add(box, 0, wxEXPAND);
    return;
  }
  const bool unitKey = std::find(keys.begin(), keys.end(), String(L"*ZQCreaseUnit")) != keys.end();
  if (unitKey && model && !model->IsHiddenInDriverUI(L"*ZQCreaseUnit")) {
    BuildUnitLayout(keys);
    return;
  }
  QVUISession* session = GetSession();
  auto* grid = new wxGridBagSizer(0, 0);
  int row = 0;
  for (const String& key : keys) {
    if (key.empty() || FindControlByKey(key) || (model && model->IsHiddenInDriverUI(key))) continue;
    const uint32_t kind = session ? static_cast<uint32_t>(session->GetControlKind(key)) : 0;
    QVUIBase* control = CreateSettingControl(this, key, kind, 0x101);
    if (!control) continue;
    Register(control);
    control->LoadValue();
    grid->Add(control, wxGBPosition(row++, 0), wxDefaultSpan, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  }
  GetMainSizer()->Add(grid, 0, wxEXPAND);
}

void QVUICrease::BuildUnitLayout(const std::vector<String>& keys) {
  ZQControlInfo* model = GetModel();
  QVUISession* session = GetSession();
  auto* box = new wxBoxSizer(wxVERTICAL);
  QVUIBase* unitControl = nullptr;
  wxVector<int> sizes;
  for (const String& key : keys) {
    if (key.empty() || FindControlByKey(key) || model->IsHiddenInDriverUI(key)) continue;
    const int kind = session ? session->GetControlKind(key) : 0;
    QVUIBase* control = nullptr;
    if ((kind == 3 || kind == 25) && key == L"*ZQCreaseUnit") {
      control = new QVUIRadioButton(GetInstance(), this, key, 0x101);
      unitControl = control;
    } else if (kind == 9) {
      control = new QVUIUnitSize(GetInstance(), this, key, 0x101, L"Point", L"Point");
      sizes.push_back(control->GetId());
    } else {
      control = MakeSettingControl(this, this, key, 0x101);
    }
    if (!control) continue;
    Register(control);
    control->LoadValue();
    box->Add(control, 0, wxLEFT | wxRIGHT | wxBOTTOM, 10);
  }
  if (unitControl) {
    String unitDefault;
    model->GetPPDDefault(L"*ZQCreaseUnit", unitDefault);
    unitControl->ApplyValueText(qvfeature::InitialLengthUnit(model->GetCustomUnits(), unitDefault));
    CommitUnitControl(unitControl);
    unitControl->AddAttributeList(0, sizes);
  }
  GetMainSizer()->Add(box, 0, wxEXPAND);
}

void QVUICrease::FilterCreaseOptions() {
  KeepOptions(FindControlByKey(L"*ZQCrease"), &qvfeature::IsBookletCreaseOption);
}

void QVUICrease::EnableCreaseControls(bool enable) {
  for (const wchar_t* key : {L"*ZQCrease", L"*ZQCreaseType"})
    if (QVUIBase* c = FindControlByKey(key)) c->EnableItems(enable);
  Refresh();
}

void QVUICrease::OnControlUpdated(QVUIBase* control, bool) {
  ZQControlInfo* model = GetModel();
  if (!control || !model) return;
  const String key = control->GetKey();
  if (key == L"*ZQCrease") {
    String value;
    model->GetCurrentValue(key, value);
    if (QVUIBase* type = FindControlByKey(L"*ZQCreaseType")) {
      type->Show(value.CmpNoCase(L"Perfect") == 0);
      QVUISession* session = GetSession();
      type->EnableItems(session && session->IsCreaseOptionOn());
      model->SetCurrentValue(L"*ZQDummyCrease", qvfeature::DummyCreaseForCrease(value));
      // The fold group shows the dummy crease: the main window refreshes it.
      NotifyKeyChanged(L"*ZQDummyCrease");
    }
    Relayout(this);
  } else if (key == L"*ZQCreaseUnit") {
    if (ApplyUnitRecord(control, false)) Relayout(this);
  }
}

// ---- edge trim and slit ----------------------------------------------------------
QVUIEdgeTrim::QVUIEdgeTrim(int instance, wxWindow* parent, const String& name, const std::vector<String>& keys)
    : QVGroupControls(instance, parent, name) {
  GetMainSizer()->Add(0, 18);
  ZQControlInfo* model = GetModel();
  QVUISession* session = GetSession();
  auto* box = new wxBoxSizer(wxVERTICAL);
  QVUIBase* unitControl = nullptr;
  wxVector<int> sizes;
  int placed = 0;
  for (const String& key : keys) {
    if (!model || key.empty() || FindControlByKey(key) || model->IsHiddenInDriverUI(key)) continue;
    const int kind = session ? session->GetControlKind(key) : 0;
    QVUIBase* control = nullptr;
    if ((kind == 3 || kind == 25) && key == L"*ZQCreaseUnit") {
      control = new QVUIRadioButton(GetInstance(), this, key, 0x101);
      unitControl = control;
    } else if (kind == 9) {
      control = new QVUIUnitSize(GetInstance(), this, key, 0x101, L"Point", L"Point");
      sizes.push_back(control->GetId());
    } else {
      control = MakeSettingControl(this, this, key, 0x101);
    }
    if (!control) continue;
    Register(control);
    control->LoadValue();
    if (placed == 0 && key == L"*ZQCreaserTrimmer" && kind == 5) m_indent = true;
    box->Add(control, 0, wxLEFT, m_indent && placed > 0 ? 30 : 10);
    box->AddSpacer(10);
    ++placed;
  }
  if (unitControl) {
    String unitDefault;
    model->GetPPDDefault(L"*ZQCreaseUnit", unitDefault);
    unitControl->ApplyValueText(qvfeature::InitialLengthUnit(model->GetCustomUnits(), unitDefault));
    CommitUnitControl(unitControl);
    unitControl->AddAttributeList(0, sizes);
  }
  GetMainSizer()->Add(box, 0, wxEXPAND);
}

void QVUIEdgeTrim::OnControlUpdated(QVUIBase* control, bool) {
  ZQControlInfo* model = GetModel();
  if (!control || !model) return;
  if (control->GetKey() == L"*ZQCreaseUnit") {
    if (ApplyUnitRecord(control, false)) Relayout(this);
    return;
  }
  if (!m_indent || control->GetKey() != L"*ZQCreaserTrimmer") return;
  const bool on = control->GetSelectedIndex() != 0;
  QVUIBase* unitControl = nullptr;
  std::vector<int> reset;
  for (QVUIBase* c : Controls()) {
    if (c == control) continue;
    if (!on) {
      // The description gives a length's default unscaled; the unit-size
      // control stores it scaled by its setting's decimals.
      String value;
      if (model->GetPPDDefault(c->GetKey(), value) >= 0) {
        uint32_t decimals = 0;
        String minimum, maximum;
        if (c->GetControlKind() == qvui::kKindUnitSize &&
            model->GetValueRange(c->GetKey(), minimum, maximum, nullptr, &decimals) >= 0)
          value = qvfeature::ScaledLengthDefault(value, static_cast<int>(decimals));
        if (model->SetCurrentValue(c->GetKey(), value) >= 0) c->LoadValue();
      }
      if (c->GetKey() == L"*ZQCreaseUnit")
        unitControl = c;
      else
        reset.push_back(c->GetId());
      c->FindOrAddString(L"*ZQCreaserTrimmer");
    }
    c->EnableItems(on);
  }
  if (unitControl && !reset.empty()) ApplyLengthUnit(unitControl, reset);
}

QVUISlit::QVUISlit(int instance, wxWindow* parent, const String& name, const std::vector<String>& keys)
    : QVGroupControls(instance, parent, name) {
  GetMainSizer()->Add(0, 18);
  ZQControlInfo* model = GetModel();
  QVUISession* session = GetSession();
  if (!model) return;
  String imageUnit, slitDefault;
  model->GetImageShiftUnitName(imageUnit);
  model->GetPPDDefault(L"*ZQSlitUnit", slitDefault);
  m_unitText = qvfeature::InitialSlitUnit(imageUnit, slitDefault);
  auto* grid = new wxGridBagSizer(0, 0);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  int gridRow = 0;
  QVUIBase* unitControl = nullptr;
  for (const String& key : keys) {
    if (key.empty() || FindControlByKey(key) || model->IsHiddenInDriverUI(key)) continue;
    const int kind = session ? session->GetControlKind(key) : 0;
    QVUIBase* control = nullptr;
    if ((kind == 3 || kind == 25) && key == L"*ZQSlitUnit") {
      unitControl = new QVUIRadioButton(GetInstance(), this, key, 0x81);
      Register(unitControl);
      grid->Add(unitControl, wxGBPosition(0, 1), wxDefaultSpan, wxLEFT, 100);
      m_unitId = unitControl->GetId();
      unitControl->ApplyValueText(m_unitText);
      CommitUnitControl(unitControl);
      continue;
    }
    if (kind == 3 || kind == 25) {
      control = new QVUIComboBox(GetInstance(), this, key, 0x85);
    } else if (kind == 9) {
      control = new QVUIUnitSize(GetInstance(), this, key, 0x14, L"Point", L"Point");
      m_sizeIds.push_back(control->GetId());
    } else {
      control = MakeSettingControl(this, this, key, 0x101);
    }
    if (!control) continue;
    Register(control);
    control->LoadValue();
    if (key == L"*ZQBodySlit")
      row->Add(control, 0, wxLEFT, 30);
    else
      grid->Add(control, wxGBPosition(gridRow++, 0), wxDefaultSpan, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  }
  if (unitControl) unitControl->AddAttributeList(0, wxVector<int>(m_sizeIds.begin(), m_sizeIds.end()));
  GetMainSizer()->Add(grid, 0, wxEXPAND);
  GetMainSizer()->Add(row, 0, wxEXPAND);
}

void QVUISlit::OnKeyShownChanged(const String& key, bool) { FollowMasterState(key, L"*ZQSlit", false); }

void QVUISlit::OnKeyLockedChanged(const String& key, bool) { FollowMasterState(key, L"*ZQSlit", true); }

void QVUISlit::RefreshControlForKey(const String& key, QVUIBase* except) {
  if (!IsVKRHost()) {
    // Outside the customisation host a change elsewhere shows here too.
    QVGroupControls::RefreshControlForKey(key, except);
    return;
  }
  if (key.CmpNoCase(L"*ZQSlit") != 0) return;
  EnableByMasterShown(L"*ZQSlit");
  NotifyOwner();
}

void QVUISlit::OnControlUpdated(QVUIBase* control, bool) {
  if (ApplyUnitRecord(control, true)) Relayout(this);
  QVUISession* session = GetSession();
  ZQControlInfo* model = GetModel();
  if (model && session && session->GetUIManager() && session->GetUIManager()->GetKind() == kHostVKR) {
    bool shown = true;
    if (model->IsShown(L"*ZQSlit", shown) < 0) shown = true;
    for (QVUIBase* c : Controls()) c->EnableItems(shown);
  }
}

// ---- slip sheets and offset -------------------------------------------------------
QVUIRowSubGroup::QVUIRowSubGroup(int instance, wxWindow* parent, const String& name, const std::vector<String>& keys,
                                 const std::vector<String>& fixedKeys, const String& switchKey,
                                 const String& frequencyKey)
    : QVGroupControls(instance, parent, name) {
  GetMainSizer()->Add(0, 18);
  ZQControlInfo* model = GetModel();
  QVUISession* session = GetSession();
  std::vector<String> remaining = keys;
  const std::vector<String> rowKeys = qvfeature::SplitRowKeys(fixedKeys, remaining);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  for (size_t i = 0; i < rowKeys.size(); ++i) {
    const String& key = rowKeys[i];
    if (!model || model->IsHiddenInDriverUI(key) || FindControlByKey(key)) continue;
    const uint32_t kind = session ? static_cast<uint32_t>(session->GetControlKind(key)) : 0;
    QVUIBase* control = CreateControl(this, key, kind, qvfeature::RowKeyStyle(key, switchKey, frequencyKey));
    if (!control) continue;
    Register(control);
    control->LoadValue();
    if (i == 0) {
      row->Add(control, 0, wxALIGN_CENTER_VERTICAL | wxTOP, 0);
    } else {
      row->Add(control, 0, wxALIGN_CENTER_VERTICAL | wxTOP, 8);
      row->AddSpacer(6);
    }
  }
  GetMainSizer()->Add(row, 0, wxLEFT, 16);
  GetMainSizer()->AddSpacer(10);
  AddControlsForKeys(remaining);
}

namespace {
std::vector<String> SlipSheetKeys() {
  std::vector<String> keys;
  ZQControlInfo::GetSlipSheetKeys(keys);
  return keys;
}
std::vector<String> OffsetKeys() {
  std::vector<String> keys;
  ZQControlInfo::GetOffsetKeys(keys);
  return keys;
}
}  // namespace

QVUISlipSheetSubGroup::QVUISlipSheetSubGroup(int instance, wxWindow* parent, const String& name,
                                             const std::vector<String>& keys)
    : QVUIRowSubGroup(instance, parent, name, keys, SlipSheetKeys(), L"*ZQSlipsheet", L"*ZQSlipSheetFreq") {}

QVUIOffsetSubGroup::QVUIOffsetSubGroup(int instance, wxWindow* parent, const String& name,
                                       const std::vector<String>& keys)
    : QVUIRowSubGroup(instance, parent, name, keys, OffsetKeys(), L"*ZQOffsetWithinJob", L"*ZQOffsetFreq") {}

// ---- banner page -------------------------------------------------------------------
namespace {
std::vector<String> BannerKeys() {
  std::vector<String> keys;
  ZQControlInfo::GetBannerPageKeys(keys);
  return keys;
}
bool IsBannerKey(const String& key) {
  const std::vector<String> keys = BannerKeys();
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}
}  // namespace

QVUIBannerPageSubGroup::QVUIBannerPageSubGroup(int instance, wxWindow* parent, const String& name,
                                               const std::vector<String>& keys)
    : QVGroupControls(instance, parent, name), m_session(instance) {
  GetMainSizer()->Add(0, 18);
  ZQControlInfo* model = GetModel();
  QVUISession* session = GetSession();
  std::vector<String> remaining = keys;
  std::vector<String> kept;
  for (const String& key : BannerKeys()) {
    auto at = std::find(remaining.begin(), remaining.end(), key);
    if (at == remaining.end()) continue;
    remaining.erase(at);
    kept.push_back(key);
  }
  auto* outer = new wxBoxSizer(wxVERTICAL);
  auto* left = new wxBoxSizer(wxVERTICAL);
  auto* lower = new wxBoxSizer(wxHORIZONTAL);
  outer->Add(left, 0);
  outer->AddSpacer(24);
  outer->Add(lower, 0);
  auto make = [&](const String& key, long style) -> QVUIBase* {
    const uint32_t kind = session ? static_cast<uint32_t>(session->GetControlKind(key)) : 0;
    QVUIBase* control = CreateControl(this, key, kind, style);
    if (!control) return nullptr;
    Register(control);
    control->LoadValue();
    return control;
  };
  // The source's own choices first, hidden or not.
  std::vector<QVUIBase*> sourceChoices;
  for (const String& key : kept)
    if (key == L"*ZQBannerTemplates" || key == L"*ZQBannerPageCount")
      if (QVUIBase* c = make(key, 2)) sourceChoices.push_back(c);
  const bool hasSourceKey = std::find(kept.begin(), kept.end(), String(L"*ZQBannerSource")) != kept.end();
  long style = !sourceChoices.empty() ? 2 : hasSourceKey ? 32 : 257;
  for (const String& key : kept) {
    if (!model || model->IsHiddenInDriverUI(key)) continue;
    if (key == L"*ZQCoverPagePaperCatalog")
      style = 1;
    else if (key == L"*ZQBannerPage")
      style = 257;
    else if (key == L"*ZQBannerSource")
      style = 34;
    if (key == L"*ZQBannerTemplates" || key == L"*ZQBannerPageCount") continue;
    QVUIBase* control = make(key, style);
    if (!control) continue;
    if (key == L"*ZQBannerPage") {
      left->Add(control, 0, wxLEFT, 0);
    } else if (key == L"*ZQBannerSource") {
      // The choices in the order of the source's options when they match.
      std::vector<String> options;
      model->GetOptionKeys(key, options);
      if (options.size() == sourceChoices.size()) {
        QVUIBase* count = nullptr;
        QVUIBase* templates = nullptr;
        for (QVUIBase* c : sourceChoices) (c->GetKey() == L"*ZQBannerPageCount" ? count : templates) = c;
        sourceChoices.clear();
        for (const String& option : options) {
          if (option == L"Document" && count) sourceChoices.push_back(count);
          if (option == L"Templates" && templates) sourceChoices.push_back(templates);
        }
      }
      left->Add(control, 0, wxLEFT, 50);
      // Each choice under the source, in that order.
      for (QVUIBase* c : sourceChoices) left->Add(c, 0, wxLEFT, 70);
    } else if (key == L"*ZQCoverPagePaperCatalog") {
      lower->Add(control, 0, wxALIGN_BOTTOM | wxLEFT, 0);
    } else if (key == L"*ZQPrintCover") {
      lower->AddSpacer(24);
      lower->Add(control, 0, wxALIGN_BOTTOM | wxLEFT, 0);
    }
  }
  // Choices without a source control still show.
  for (QVUIBase* c : sourceChoices)
    if (!left->GetItem(c)) left->Add(c, 0, wxLEFT, 50);
  GetMainSizer()->Add(outer, 0, wxLEFT, 16);
  GetMainSizer()->AddSpacer(10);
  AddControlsForKeys(remaining);
}

String QVUIBannerPageSubGroup::Current(const wchar_t* key) const {
  String value;
  if (ZQControlInfo* model = GetModel()) model->GetCurrentValue(key, value);
  return value;
}

String QVUIBannerPageSubGroup::ControlValue(const wchar_t* key) {
  String value;
  if (QVUIBase* c = FindControlByKey(key)) c->ReadCurrentValue(value);
  return value;
}

void QVUIBannerPageSubGroup::EnableBanner(const wchar_t* key, bool on) {
  QVUIBase* c = FindControlByKey(key);
  ZQControlInfo* model = GetModel();
  if (!c || !model) return;
  bool enabled = false;
  c->EnableItems(on && model->IsEnabled(key, enabled) >= 0 && enabled);
  c->Refresh();
  c->Update();
}

void QVUIBannerPageSubGroup::ApplyStates(const qvfeature::BannerStates& states) {
  EnableBanner(L"*ZQBannerSource", states.source);
  EnableBanner(L"*ZQBannerPageCount", states.pageCount);
  EnableBanner(L"*ZQBannerTemplates", states.templates);
  EnableBanner(L"*ZQPrintCover", states.printCover);
  EnableBanner(L"*ZQCoverPagePaperCatalog", states.catalog);
}

void QVUIBannerPageSubGroup::RefreshControls(bool) {
  QVUISession* session = GetSession();
  if (session && (session->IsAnySelectedJobReadOnly() || session->AreSelectedJobsImposed())) {
    for (const String& key : BannerKeys()) EnableBanner(key.wc_str(), false);
    return;
  }
  EnableBanner(L"*ZQBannerPage", true);
  BannerPageRule(Current(L"*ZQBannerPage").CmpNoCase(L"True") == 0);
}

void QVUIBannerPageSubGroup::BannerPageRule(bool on) {
  ApplyStates(qvfeature::BannerStatesFor(on, FindControlByKey(L"*ZQBannerSource") != nullptr,
                                         ControlValue(L"*ZQBannerSource"), ControlValue(L"*ZQBannerTemplates"),
                                         FindControlByKey(L"*ZQPrintCover") != nullptr, ControlValue(L"*ZQPrintCover")));
  Refresh();
  GetMainSizer()->Layout();
}

void QVUIBannerPageSubGroup::SourceRule(const String& value) {
  ZQControlInfo* model = GetModel();
  if (!model || Current(L"*ZQBannerPage").CmpNoCase(L"False") == 0) return;
  const bool document = value.CmpNoCase(L"Document") == 0;
  if (document) {
    if (model->SetCurrentValue(L"*ZQPrintCover", L"AfterJob") < 0) return;
    if (QVUIBase* cover = FindControlByKey(L"*ZQPrintCover")) cover->LoadValue();
    NotifyKeyChanged(L"*ZQPrintCover");
  }
  EnableBanner(L"*ZQBannerPageCount", document || value.CmpNoCase(L"Templates") != 0);
  EnableBanner(L"*ZQBannerTemplates", !document);
  EnableBanner(L"*ZQPrintCover", !document);
  if (document)
    EnableBanner(L"*ZQCoverPagePaperCatalog", true);
  else if (FindControlByKey(L"*ZQBannerTemplates"))
    TemplateRule(ControlValue(L"*ZQBannerTemplates"));
  Refresh();
  GetMainSizer()->Layout();
}

void QVUIBannerPageSubGroup::TemplateRule(const String& value) {
  if (Current(L"*ZQBannerPage").CmpNoCase(L"False") == 0) return;
  const bool coverOn = !FindControlByKey(L"*ZQPrintCover") || ControlValue(L"*ZQPrintCover").CmpNoCase(L"False") != 0;
  EnableBanner(L"*ZQCoverPagePaperCatalog", value.CmpNoCase(L"Default") == 0 && coverOn);
}

void QVUIBannerPageSubGroup::PrintCoverRule(const String& value) {
  if (Current(L"*ZQBannerPage").CmpNoCase(L"True") != 0) {
    EnableBanner(L"*ZQCoverPagePaperCatalog", false);
    return;
  }
  const bool defaultTemplate =
      !FindControlByKey(L"*ZQBannerTemplates") || ControlValue(L"*ZQBannerTemplates").CmpNoCase(L"Default") == 0;
  EnableBanner(L"*ZQCoverPagePaperCatalog", defaultTemplate && value.CmpNoCase(L"False") != 0);
}

void QVUIBannerPageSubGroup::ResetBannerKeys() {
  ZQControlInfo* model = GetModel();
  if (!model) return;
  for (const String& key : BannerKeys()) {
    String value;
    if (model->GetPPDDefault(key, value) < 0) continue;
    model->SetCurrentValue(key, value);
    if (QVUIBase* c = FindControlByKey(key)) c->LoadValue();
  }
}

void QVUIBannerPageSubGroup::OnControlUpdated(QVUIBase* control, bool) {
  if (control) ApplyChangeRules(control->GetKey());
}

void QVUIBannerPageSubGroup::RefreshControlForKey(const String& key, QVUIBase* except) {
  if (!IsBannerKey(key)) return;
  QVUIBase* control = FindControlByKey(key);
  if (control && control != except) control->LoadValue();
  ApplyChangeRules(control ? control->GetKey() : key);
}

void QVUIBannerPageSubGroup::ApplyChangeRules(const String& key) {
  ZQControlInfo* model = GetModel();
  QVUISession* session = GetSession();
  if (!model || !IsBannerKey(key)) return;
  const int host = session && session->GetUIManager() ? session->GetUIManager()->GetKind() : kHostOPD;
  String value;
  model->GetCurrentValue(key, value);
  const bool bannerKey = key.CmpNoCase(L"*ZQBannerPage") == 0;
  if ((host == kHostDW || host == kHostServerPresetExplicit) && bannerKey) {
    // An emptied banner page empties every banner key; a value fills the empty ones.
    for (const String& k : BannerKeys()) {
      String current, byDefault;
      model->GetCurrentValue(k, current);
      if (value.empty())
        model->SetCurrentValue(k, String());
      else if (current.empty() && model->GetPPDDefault(k, byDefault) >= 0)
        model->SetCurrentValue(k, byDefault);
      else
        continue;
      if (QVUIBase* c = FindControlByKey(k)) c->LoadValue();
    }
  }
  if ((host == kHostVP || host == kHostServerPreset) && bannerKey) {
    bool locked = false;
    if (model->IsLocked(key, locked) >= 0)
      for (const String& k : BannerKeys())
        if (k != key) model->SetLocked(k, locked);
  }
  if (host != kHostDW && bannerKey && value.CmpNoCase(L"False") == 0) ResetBannerKeys();
  if (bannerKey)
    BannerPageRule(value.CmpNoCase(L"True") == 0);
  else if (key.CmpNoCase(L"*ZQBannerSource") == 0)
    SourceRule(value);
  else if (key.CmpNoCase(L"*ZQBannerTemplates") == 0)
    TemplateRule(value);
  else if (key.CmpNoCase(L"*ZQPrintCover") == 0)
    PrintCoverRule(value);
}

// ---- the makers ----------------------------------------------------------------
namespace {
// Feature kinds of the tab pages' sub-panes.
enum : int {
  kFeatureBooklet = 3,
  kFeatureTrim = 4,
  kFeatureAccounting = 10,
  kFeatureFold = 11,
  kFeatureCrease = 12,
  kFeatureSlit = 13,
  kFeatureOffset = 14,
  kFeatureSlipSheet = 15,
  kFeatureMail = 16,
  kFeatureGloss = 19,
  kFeatureBannerPage = 20,
  kFeatureFinisherProfile = 21,
  kFeatureEdgeTrim = 23,
};

}  // namespace

// The VKR host's creators disable the sub-group's keys first.
static void DisableInVKR(int instance, const std::vector<String>& keys) {
  QVUISession* session = GetUISession(instance);
  ZQControlInfo* model = session ? session->GetControlInfo() : nullptr;
  if (model && session->GetUIManager() && session->GetUIManager()->GetKind() == kHostVKR)
    for (const String& key : keys) model->SetEnabled(key, false);
}

// A group made from the sub-pane's keys: with needKeys, none without keys;
// with vkrDisabled, the keys disabled first in the VKR host.
template <class Group>
static void InstallGroup(int feature, bool needKeys, bool vkrDisabled) {
  SetFeatureGroupMaker(feature, [needKeys, vkrDisabled](int instance, wxWindow* parent, const String&,
                                                         const String& sub,
                                                         const std::vector<String>& keys) -> QVUIContainer* {
    if (needKeys && keys.empty()) return nullptr;
    if (vkrDisabled) DisableInVKR(instance, keys);
    return FinishGroup(new Group(instance, parent, sub, keys));
  });
}

QVGroupControls* FinishGroup(QVGroupControls* group) {
  // Enabled as the model says first, then the group's own rules.
  group->RefreshControls(true);
  group->RefreshAllControls();
  group->Layout();
  return group;
}

void InstallFeatureGroups() {
  InstallColourGroups();
  InstallWorkflowTab();
  InstallImageShiftAndUserAuth();
  InstallStampingGroup();
  InstallGroup<QVUIBannerPageSubGroup>(kFeatureBannerPage, false, false);
  InstallGroup<QVUISlipSheetSubGroup>(kFeatureSlipSheet, false, true);
  InstallGroup<QVUIOffsetSubGroup>(kFeatureOffset, false, true);
  InstallGroup<QVUIEdgeTrim>(kFeatureEdgeTrim, true, false);
  InstallGroup<QVUISlit>(kFeatureSlit, true, false);
  InstallGroup<QVUIFold>(kFeatureFold, true, false);
  InstallGroup<QVUICrease>(kFeatureCrease, true, true);
  InstallGroup<QVUIMail>(kFeatureMail, true, true);
  InstallGroup<QVUIFinisherProfile>(kFeatureFinisherProfile, true, false);
  SetFeatureGroupMaker(kFeatureAccounting, [](int instance, wxWindow* parent, const String&, const String& sub,
                                              const std::vector<String>&) -> QVUIContainer* {
    return FinishGroup(new QVUIAccountingPopup(instance, parent, sub));
  });
  InstallGroup<QVUIGroupGlossLevel>(kFeatureGloss, false, false);
  SetFeatureGroupMaker(kFeatureTrim, [](int instance, wxWindow* parent, const String&, const String& sub,
                                        const std::vector<String>& keys) -> QVUIContainer* {
    QVUISession* session = GetUISession(instance);
    ZQControlInfo* model = session ? session->GetControlInfo() : nullptr;
    if (keys.empty() || !model) return nullptr;
    std::vector<String> squareFold, crossProcess;
    model->GetTrimmerKeys(squareFold);
    model->GetCrossProcessTrimmerKeys(crossProcess);
    // The square-fold and three-way trimmers have a group of their own.
    if (squareFold.empty() && crossProcess.empty()) return FinishGroup(new QVUITrim(instance, parent, sub, keys));
    auto* group = new QVUISquareFoldTrim(instance, parent, sub);
    group->AddControlsForKeys(keys);
    FinishGroup(group);
    group->RefreshTrims();
    return group;
  });
  SetFeatureGroupMaker(kFeatureBooklet, [](int instance, wxWindow* parent, const String&, const String& sub,
                                           const std::vector<String>& keys) -> QVUIContainer* {
    if (keys.empty()) return nullptr;
    auto* group = new QVUIBooklet(instance, parent, sub);
    group->AddControlsForKeys(keys);
    return FinishGroup(group);
  });
}
