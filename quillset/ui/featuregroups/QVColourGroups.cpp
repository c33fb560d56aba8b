#include "quillset/ui/featuregroups/QVColourGroups.h"

#include <algorithm>

#include <wx/gbsizer.h>
#include <wx/image.h>
#include <wx/statbmp.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/statline.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQHuecraftExpertInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQTextHelpers.h"
#include "quillset/qvmanager/QVServer.h"
#include "quillset/ui/colour/ColourModeRules.h"
#include "quillset/uitext/QVCtrlData.h"
#include "quillset/session/QVHostKinds.h"
#include "quillset/session/QVSessionFrame.h"
#include "quillset/session/QVUISession.h"
#include "quillset/images/BuiltinImages.h"
#include "quillset/ui/controls/QVUIControls.h"
#include "quillset/ui/controls/QVUIRanges.h"
#include "quillset/uibase/controls/Measure.h"
#include "quillset/ui/mainwindow/QVGroupContainer.h"
#include "platform/os/Prompt.h"
#include "quillset/Qvcc/ZQClasses/ZQServices.h"
#include "quillset/uibase/controls/KeptSize.h"

namespace {

constexpr long kRowStyle = 0x101;  // state icon with the lock and show buttons
enum : int {
  kFeatureClearCoat = 8,
  kFeatureEnhanceImage = 9,
  kFeatureColorInput = 17,
  kFeatureColorSetting = 18,
  kFeatureColorGradation = 22
};

// The number between "*ZQColorant" and "Area".
String ColorantNumber(const String& areaKey) {
  return areaKey.length() > 15 ? String(areaKey.Mid(11, areaKey.length() - 15)) : String();
}

void AddSeparator(QVGroupControls* group, wxSizer* sizer) {
  auto* line = new wxStaticLine(group, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL, "staticLine");
  sizer->Add(line, 0, wxEXPAND);
}

QVUIBase* MainWindowControl(QVUISession* session, const String& key) {
  QVSessionFrame* frame = session ? session->GetMainUI() : nullptr;
  return frame ? dynamic_cast<QVUIBase*>(frame->FindControlForKey(key)) : nullptr;
}

void DisableKeysInVKR(int instance, const std::vector<String>& keys) {
  QVUISession* session = GetUISession(instance);
  ZQControlInfo* model = session ? session->GetControlInfo() : nullptr;
  if (model && session->GetHostKind() == kHostVKR)
    for (const String& key : keys) model->SetEnabled(key, false);
}


}  // namespace

// ---- the clear-coat and specialty-colorant groups ---------------------------------------

QVUIClearCoat::QVUIClearCoat(int instance, wxWindow* parent, const String& name, const std::vector<String>& keys,
                             const String& colorantKey, bool separator)
    : QVGroupControls(instance, parent, name) {
  const String key = colorantKey.empty() ? String(L"*ZQClearCoat") : colorantKey;
  m_colorant = MakeSettingControl(this, this, key, kRowStyle);
  if (!m_colorant) return;
  Register(m_colorant);
  m_colorant->CreateSubControls(keys);
  GetMainSizer()->Add(m_colorant, 1, wxEXPAND | wxLEFT, FromDIP(16));
  GetMainSizer()->Add(0, FromDIP(18));
  if (separator) AddSeparator(this, GetMainSizer());
}

void QVUIClearCoat::RefreshControls(bool) {
  QVUISession* session = GetSession();
  QVUIBase* clearCoat = MainWindowControl(session, L"*ZQClearCoat");
  if (!clearCoat) return;
  clearCoat->EnableItems(session->GetHostKind() != kHostVKR && !AnySelectedJobReadOnly());
}

QVUISpecialtyColorant::QVUISpecialtyColorant(int instance, wxWindow* parent, const String& name,
                                             const std::vector<String>& keys, const String& colorantKey,
                                             bool separator)
    : QVGroupControls(instance, parent, name),
      m_enableKey(L"*ZQColorant" + ColorantNumber(colorantKey) + L"Enable"),
      m_areaKey(colorantKey.empty() ? String(L"*ZQClearCoat") : colorantKey) {
  std::vector<String> rest = keys;
  auto* box = new wxBoxSizer(wxVERTICAL);
  ZQControlInfo* model = GetModel();
  QVUISession* session = GetSession();
  const auto listed = std::find(rest.begin(), rest.end(), m_enableKey);
  if (listed != rest.end() && model && !model->IsHiddenInDriverUI(m_enableKey) && session &&
      session->GetControlKind(m_enableKey) == 5) {
    m_enable = QVGroupControls::CreateSettingControl(this, m_enableKey, 5, kRowStyle);
    if (m_enable) {
      Register(m_enable);
      m_enable->LoadValue();
      box->Add(m_enable, 0, wxLEFT, FromDIP(16));
      rest.erase(std::find(rest.begin(), rest.end(), m_enableKey));
    }
  }
  m_area = MakeSettingControl(this, this, m_areaKey, kRowStyle | 0x2);
  if (m_area) {
    Register(m_area);
    m_area->CreateSubControls(rest);
    box->Add(m_area, 1, wxEXPAND | wxLEFT, FromDIP(16));
    box->Add(0, FromDIP(18));
  }
  GetMainSizer()->Add(box, 0);
  if (separator) AddSeparator(this, GetMainSizer());
  Fit();
  Layout();
}

void QVUISpecialtyColorant::OnControlUpdated(QVUIBase* control, bool) {
  if (!control || control->GetKey() != m_enableKey) return;
  ZQControlInfo* model = GetModel();
  if (!model) return;
  String value;
  model->GetCurrentValue(m_enableKey, value);
  QVUIBase* area = MainWindowControl(GetSession(), m_areaKey);
  // The main window shows the group's own control; without it, the group's.
  if (!area) area = m_area;
  if (!area) return;
  area->SetGoverningKeyHasValue(!IsEmptyString(value));
  area->EnableItems((value == L"True" || value == L"ON") && !AnySelectedJobReadOnly());
}

QVGroupControls* CreateClearCoatGroup(int instance, wxWindow* parent, const String& name,
                                      const std::vector<String>& keys) {
  DisableKeysInVKR(instance, keys);
  return FinishGroup(new QVUIClearCoat(instance, parent, name, keys, String(), true));
}

QVGroupControls* CreateColorantGroup(int instance, wxWindow* parent, const String& name,
                                     const std::vector<String>& keys, const String& areaKey, bool separator) {
  DisableKeysInVKR(instance, keys);
  QVUISession* session = GetUISession(instance);
  ZQControlInfo* model = session ? session->GetControlInfo() : nullptr;
  if (model && model->GetCDIVersion() == L"24")
    return FinishGroup(new QVUISpecialtyColorant(instance, parent, name, keys, areaKey, separator));
  return FinishGroup(new QVUIClearCoat(instance, parent, name, keys, areaKey, separator));
}

// ---- clear coat with a variable-data form -----------------------------------------------

namespace {

const wchar_t kClearCoat[] = L"*ZQClearCoat";
const wchar_t kClearCoatPass[] = L"*ZQClearCoatPass";
const wchar_t kClearCoatForm[] = L"*ZQClearCoatDatavane";
const wchar_t kClearCoatFormName[] = L"*ZQClearCoatFormName";
const wchar_t* const kClearCoatObjects[] = {L"*ZQTextClearCoat", L"*ZQGraphicClearCoat", L"*ZQImageClearCoat",
                                            L"*ZQSpotColorClearCoat"};

// The copier form's name, which asks its group before the window takes the values.
class ClearCoatFormName : public QVUIEditText {
 public:
  ClearCoatFormName(int instance, wxWindow* parent, const String& key, long style, QVClearCoatControls* group)
      : QVUIEditText(instance, parent, key, style), m_group(group) {}
  bool Validate(wxWindow** focusOnFailure) override {
    if (!QVUIEditText::Validate(focusOnFailure)) return false;
    return !m_group || m_group->CheckFormName();
  }

 private:
  QVClearCoatControls* m_group;
};

bool Listed(const std::vector<String>& keys, const wchar_t* key) {
  return std::find(keys.begin(), keys.end(), String(key)) != keys.end();
}

}  // namespace

QVClearCoatControls::QVClearCoatControls(int instance, wxWindow* parent, const String& name,
                                         const std::vector<String>& keys)
    : QVGroupControls(instance, parent, name) {
  GetMainSizer()->Add(0, FromDIP(18));
  ZQControlInfo* model = GetModel();
  auto usable = [&](const wchar_t* key) { return Listed(keys, key) && model && !model->IsHiddenInDriverUI(key); };
  auto make = [&](const wchar_t* key) -> QVUIBase* {
    if (!usable(key)) return nullptr;
    QVUIBase* control = String(key) == kClearCoatFormName
                            ? new ClearCoatFormName(GetInstance(), this, key, kRowStyle, this)
                            : MakeSettingControl(this, this, key, kRowStyle);
    if (!control) return nullptr;
    Register(control);
    control->LoadValue();
    return control;
  };
  m_mode = make(kClearCoat);
  m_pass = make(kClearCoatPass);
  m_form = make(kClearCoatForm);
  m_formName = make(kClearCoatFormName);
  for (const wchar_t* key : kClearCoatObjects)
    if (QVUIBase* control = make(key)) m_objects.push_back(control);
  m_label = MakeKept<wxStaticText>(this, wxID_ANY, Translate(L"Apply clear coat to") + Translate(L":"), wxDefaultPosition,
                             wxDefaultSize, 0, "staticText");
  auto* objects = new wxBoxSizer(wxVERTICAL);
  for (QVUIBase* control : m_objects) objects->Add(control);
  m_grid = new wxGridBagSizer(0, 0);
  if (m_mode) m_grid->Add(m_mode, wxGBPosition(1, 0), wxDefaultSpan, wxLEFT, FromDIP(16));
  m_grid->Add(m_label, wxGBPosition(2, 0), wxDefaultSpan, wxLEFT, FromDIP(32 + 20));
  m_grid->Add(objects, wxGBPosition(3, 0), wxDefaultSpan, wxLEFT, FromDIP(16));
  m_grid->Add(FromDIP(268), 0, wxGBPosition(0, 0));
  int row = 1;
  for (QVUIBase* control : {m_pass, m_form, m_formName}) {
    if (control) m_grid->Add(control, wxGBPosition(row, 2), wxDefaultSpan, wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(10));
    ++row;
  }
  GetMainSizer()->Add(m_grid, 0);
  const String mode = Current(kClearCoat);
  ArrangeRows(mode);
  UpdateRowStates(mode);
  Layout();
}

String QVClearCoatControls::Current(const wchar_t* key) const {
  String value;
  if (ZQControlInfo* model = GetModel()) model->GetCurrentValue(key, value);
  return value;
}

std::vector<StringPair> QVClearCoatControls::GetDependentValues(const String& key, const String& value) {
  std::vector<StringPair> out;
  if (key != kClearCoat) return out;
  auto objectsOff = [&out] {
    for (const wchar_t* object : kClearCoatObjects) out.emplace_back(object, L"False");
  };
  if (value == L"None" || value == L"FullPrintArea") {
    out.emplace_back(kClearCoatPass, L"None");
    objectsOff();
    out.emplace_back(kClearCoatForm, L"None");
    out.emplace_back(kClearCoatFormName, String());
  } else if (value == L"NonWhiteArea") {
    out.emplace_back(kClearCoatForm, L"None");
    out.emplace_back(kClearCoatFormName, String());
  } else if (value == L"UseDatavane") {
    if (m_form && Current(kClearCoatForm) == L"None") out.emplace_back(kClearCoatPass, L"None");
    objectsOff();
  }
  return out;
}

void QVClearCoatControls::ApplyDependentValues(const String& key, const String& value) {
  ZQControlInfo* model = GetModel();
  if (!model) return;
  for (const StringPair& pair : GetDependentValues(key, value)) {
    QVUIBase* control = FindControlByKey(pair.key);
    if (!control) continue;
    String written = pair.value;
    String fallback;
    if (model->GetPPDDefault(pair.key, fallback) >= 0) written = fallback;
    control->SetKeyValue(written);
    control->LoadValue();
  }
}

void QVClearCoatControls::UpdateRowStates(const String& v) {
  const bool noForm = m_form && Current(kClearCoatForm) == L"None";
  if (m_pass) m_pass->Show(v == L"NonWhiteArea" || v == L"FullPrintArea" || v == L"UseDatavane");
  if (m_form) m_form->Show(v == L"UseDatavane");
  if (m_formName) m_formName->Show(v == L"UseDatavane" && noForm);
  if (m_pass) {
    const bool off = v == L"FullPrintArea" || (v == L"UseDatavane" && m_formName && noForm);
    m_pass->EnableItems(!off && !AnySelectedJobReadOnly());
  }
  for (QVUIBase* control : m_objects) control->Show(v == L"NonWhiteArea");
  m_label->Show(v == L"NonWhiteArea");
}

QVUIBase* QVClearCoatControls::RightRow(int row) const {
  for (QVUIBase* control : {m_pass, m_form, m_formName})
    if (control && m_grid->GetItemPosition(control) == wxGBPosition(row, 2)) return control;
  return nullptr;
}

bool QVClearCoatControls::MoveTo(QVUIBase* control, int row, int column) {
  return !control || m_grid->SetItemPosition(control, wxGBPosition(row, column));
}

void QVClearCoatControls::ArrangeRows(const String& v) {
  if (v == L"None") return;
  std::vector<QVUIBase*> order;
  if (v == L"UseDatavane" || v == kClearCoatForm) {
    if (v == L"UseDatavane" && (!m_form || RightRow(2) != m_form)) return;
    const bool noForm = m_form && Current(kClearCoatForm) == L"None";
    if (v == kClearCoatForm && noForm && (!m_formName || RightRow(3) != m_formName)) return;
    order = noForm ? std::vector<QVUIBase*>{m_form, m_formName, m_pass} : std::vector<QVUIBase*>{m_form, m_pass, m_formName};
  } else {
    if (!m_pass || RightRow(1) == m_pass) return;
    QVUIBase* first = RightRow(1);
    // A free first row: the passes simply move up.
    if (!first) {
      MoveTo(m_pass, 1, 2);
      return;
    }
    order = {m_pass, first};
    for (QVUIBase* control : {m_formName, m_form})
      if (control && std::find(order.begin(), order.end(), control) == order.end()) order.push_back(control);
  }
  // Through the spare column, so that no move lands on an occupied cell.
  int spare = 1;
  for (QVUIBase* control : order)
    if (control && !MoveTo(control, spare++, 3)) return;
  int row = 1;
  for (QVUIBase* control : order) {
    if (control && !MoveTo(control, row, 2)) return;
    ++row;
  }
}

void QVClearCoatControls::Relayout() {
  GetMainSizer()->Layout();
  Layout();
  ForceRelayout(this);
  if (wxWindow* parent = GetParent()) parent->Refresh(true);
}

void QVClearCoatControls::OnControlUpdated(QVUIBase* control, bool byUser) {
  if (!control) return;
  if (control->GetKey() == kClearCoat) {
    const String v = Current(kClearCoat);
    ApplyDependentValues(kClearCoat, v);
    ArrangeRows(v);
    UpdateRowStates(v);
    Relayout();
  } else if (control->GetKey() == kClearCoatForm) {
    const String v = m_mode ? Current(kClearCoat) : String();
    ApplyDependentValues(kClearCoat, v);
    if (byUser) ArrangeRows(kClearCoatForm);
    UpdateRowStates(v);
    if (byUser) Relayout();
  }
}

bool QVClearCoatControls::CheckFormName() {
  if (!m_mode || Current(kClearCoat) != L"UseDatavane") return true;
  if (!m_form || Current(kClearCoatForm) != L"None") return true;
  if (!m_formName) return true;
  wxString shown;
  m_formName->GetValueText(shown);
  if (!shown.empty()) return true;
  qvos::ShowPrompt(Translate(L"Copier form name is blank.\nEnter a value for form name."), Translate(L"Error"),
                   wxOK | wxICON_ERROR, this);
  m_formName->SetValueText(wxString());
  if (wxWindow* inner = m_formName->GetInnerControl()) inner->SetFocus();
  return false;
}

// ---- the Color tab: colour mode and colour settings ---------------------------------------

namespace {

const wchar_t kColorMode[] = L"*ZQColorMode";
const wchar_t kProcessColorants[] = L"*ZQProcessNColorants";
const wchar_t kSpotOnly[] = L"*ZQProcessColorantsSpotOnly";
const wchar_t kOutProfile[] = L"*ZQOutProfile";

}  // namespace

QVUIColorMode2::QVUIColorMode2(int instance, wxWindow* parent, const String& name, const std::vector<String>& keys)
    : QVGroupControls(instance, parent, name) {
  m_mode = MakeSettingControl(this, this, kColorMode, kRowStyle);
  if (!m_mode) return;
  Register(m_mode);
  m_mode->LoadValue();
  GetMainSizer()->Add(m_mode, 1, wxEXPAND | wxLEFT, FromDIP(16));
}

void QVUIColorMode2::RefreshControls(bool enable) {
  QVUISession* session = GetSession();
  ZQControlInfo* model = GetModel();
  if (!session || !model) return;
  QVUIBase* mode = MainWindowControl(session, kColorMode);
  if (!mode) mode = m_mode;
  if (session->GetHostKind() == kHostVKR) {
    QVGroupControls::RefreshControls(false);
    if (mode) mode->EnableItems(false);
    return;
  }
  if (!mode) return;
  bool on = false;
  if (enable) model->IsEnabled(kColorMode, on);
  mode->EnableItems(enable && on && !AnySelectedJobReadOnly());
}

void QVUIColorMode2::OnControlUpdated(QVUIBase* control, bool byUser) {
  if (!control) return;
  QVUISession* session = GetSession();
  ZQControlInfo* model = GetModel();
  if (!session || !model) return;
  auto shown = [&](const wchar_t* key) -> QVUIBase* {
    QVUIBase* found = MainWindowControl(session, key);
    return found ? found : FindControlByKey(key);
  };
  if (control->GetKey() == kProcessColorants) {
    String colorants;
    model->GetCurrentValue(kProcessColorants, colorants);
    if (byUser) {
      if (shown(kSpotOnly)) {
        String value;
        model->GetPPDDefault(kSpotOnly, value);
        model->SetCurrentValueOnly(kSpotOnly, value);
        NotifyKeyChanged(kSpotOnly);
      }
      UpdateOutputProfile(colorants);
      session->UpdateCurveAdjust(true, true);
      session->UpdateOutputProfiles(true, true);
    }
    if (QVUIBase* mode = shown(kColorMode)) mode->EnableItems(true);
  } else if (control->GetKey() == kColorMode) {
    if (!shown(kProcessColorants)) control->EnableItems(true);
  }
}

void QVUIColorMode2::UpdateOutputProfile(const String& colorants) {
  QVUISession* session = GetSession();
  ZQControlInfo* model = GetModel();
  if (!session || !model) return;
  session->UpdatePaperCatalogDependents(kOutProfile);
  String profile;
  if (ZQHuecraftExpertInfo* expert = model->GetHuecraftExpertInfo()) profile = expert->GetSavedValue(kOutProfile);
  if (profile.empty()) model->GetCurrentValue(kOutProfile, profile);
  if (profile.CmpNoCase(L"DEFAULT_MEDIA") != 0) {
    std::vector<String> items;
    String serverDefault;
    QVServer* server = session->GetServer();
    if (server && server->GetProfileList(colorants, items, serverDefault) == 0 && !serverDefault.empty()) {
      std::vector<StringPair> pairs;
      model->GetOutputProfileList(pairs);
      for (const StringPair& pair : pairs)
        if (pair.value == serverDefault) {
          profile = pair.key;
          break;
        }
    }
  }
  model->SetCurrentValue(kOutProfile, profile);
}

QVUIColorSettingsGroup::QVUIColorSettingsGroup(int instance, wxWindow* parent, const String& name,
                                               const std::vector<String>& keys)
    : QVGroupControls(instance, parent, name) {
  GetMainSizer()->Add(0, FromDIP(14));
  ZQControlInfo* model = GetModel();
  QVUISession* session = GetSession();
  std::vector<QVUIBase*> controls;
  for (const String& key : keys) {
    if (!model || !session || model->IsHiddenInDriverUI(key) || FindControlByKey(key)) continue;
    QVUIBase* control = CreateSettingControl(this, key, static_cast<uint32_t>(session->GetControlKind(key)), kRowStyle);
    if (!control) continue;
    Register(control);
    control->LoadValue();
    controls.push_back(control);
  }
  std::vector<qvfeature::ColumnItem> items;
  for (QVUIBase* control : controls) {
    const wxSize size = ToDIP(control->GetSizer() ? control->GetSizer()->GetMinSize() : control->GetMinSize());
    qvfeature::ColumnItem item;
    item.width = size.x;
    item.height = size.y;
    item.stateIconWidth = control->HasStateIconFor() ? 32 : 0;
    items.push_back(item);
  }
  m_places = qvfeature::PlanColourSettingsColumns(items);
  wxBoxSizer* column[2] = {nullptr, nullptr};
  int row = -1;
  for (size_t k = 0; k < controls.size(); ++k) {
    const qvfeature::ColumnPlace& place = m_places[k];
    if (place.row != row) {
      if (row >= 0) GetMainSizer()->Add(0, FromDIP(10));
      row = place.row;
      auto* rowSizer = new wxBoxSizer(wxHORIZONTAL);
      column[0] = new wxBoxSizer(wxVERTICAL);
      column[0]->Add(FromDIP(272), 0);
      rowSizer->Add(column[0], 0);
      column[1] = nullptr;
      if (place.columns == 2) {
        column[1] = new wxBoxSizer(wxVERTICAL);
        rowSizer->Add(column[1], 0);
      }
      GetMainSizer()->Add(rowSizer, 0, wxLEFT, FromDIP(16));
    }
    wxBoxSizer* target = column[place.column] ? column[place.column] : column[0];
    target->Add(controls[k], 0, place.topBorder ? wxTOP : 0, place.topBorder);
  }
  Layout();
}

void QVHuecraftPanel::GetPageKeys(std::vector<String>& keys) {
  QVGroupPanel::GetPageKeys(keys);
  ZQControlInfo* model = GetModel();
  const String mode = model ? model->GetColorModeKey() : String();
  if (mode.empty()) return;
  const auto first = std::find(keys.begin(), keys.end(), mode);
  if (first != keys.end()) keys.erase(first);
}

void QVHuecraftPanel::AddPageGroups(wxSizer* sizer) {
  ZQControlInfo* model = GetModel();
  QVUISession* session = GetSession();
  if (!model || !session) return;
  std::vector<String> keys;
  model->GetGroupKeys(GetGroupName(), keys, false);
  const String mode = model->GetColorModeKey();
  if (mode.empty() || std::find(keys.begin(), keys.end(), mode) == keys.end() || session->GetControlKind(mode) != 18)
    return;
  if (!qvcolour::WantsExtendedColorMode(*model)) {
    // One plain row.
    QVUIBase* control = MakeSettingControl(this, this, mode, kRowStyle);
    if (!control) return;
    Register(control);
    control->LoadValue();
    sizer->Add(control, 0, wxLEFT, FromDIP(10));
    sizer->Add(0, FromDIP(10));
    return;
  }
  std::vector<StringPair> subs;
  model->GetSubGroups(GetGroupName(), subs);
  auto build = [&](const StringPair& sub, const std::vector<String>& groupKeys) {
    DisableKeysInVKR(GetInstance(), groupKeys);
    auto* group = new QVUIColorMode2(GetInstance(), this, sub.key, groupKeys);
    FinishGroup(group);
    m_modeGroups.push_back(group);
    AddFeatureGroup(group, sub, sizer);
  };
  if (std::none_of(subs.begin(), subs.end(), [](const StringPair& s) { return s.key == L"KDColorMode"; }))
    build(StringPair(L"KDColorMode", Translate(L"Color mode")), {String(kColorMode)});
  for (const StringPair& sub : subs) {
    if (sub.key.CmpNoCase(L"KDColorMode") != 0) continue;
    std::vector<String> subKeys;
    model->GetSubGroupKeys(GetGroupName(), L"KDColorMode", subKeys);
    build(sub, subKeys);
  }
}

void QVHuecraftPanel::FilterSubGroups(std::vector<StringPair>& subGroups) {
  subGroups.erase(std::remove_if(subGroups.begin(), subGroups.end(),
                                 [](const StringPair& s) { return s.key.CmpNoCase(L"KDColorMode") == 0; }),
                  subGroups.end());
}

void QVHuecraftPanel::CollectKeys(std::vector<String>& keys) {
  QVGroupPanel::CollectKeys(keys);
  ZQControlInfo* model = GetModel();
  if (!model) return;
  std::vector<String> expert;
  model->GetHuecraftKeys(expert, false);
  for (const String& key : expert)
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
}

void QVHuecraftPanel::AfterControlEvent(QVUIBase* control, bool byUser) {
  QVGroupPanel::AfterControlEvent(control, byUser);
  // Every row shows what the new output profile implies.
  if (!byUser || !control || control->GetKey() != kOutProfile) return;
  for (QVUIBase* row : Controls())
    if (row != control) row->LoadValue();
  RefreshAllControls();
}

// ---- automatic adjustment ------------------------------------------------------------

QVUIAutomaticAdjustment::QVUIAutomaticAdjustment(int instance, wxWindow* parent, const String& name,
                                                 const std::vector<String>& keys)
    : QVGroupControls(instance, parent, name) {
  AddControlsForKeys(keys);
}

void QVUIAutomaticAdjustment::OnControlUpdated(QVUIBase*, bool) { ApplyCorrectionRule(); }

void QVUIAutomaticAdjustment::ApplyCorrectionRule() {
  QVUIBase* correction = FindControlByKey(L"*ZQCorrection");
  ZQControlInfo* model = GetModel();
  if (!correction || !model) return;
  // An adjustment without a control of its own is read from the model.
  auto off = [model](const wchar_t* key) {
    String value;
    model->GetCurrentValue(key, value);
    return value.empty() || value == L"False";
  };
  const bool bothOff = off(L"*ZQImagePosition") && off(L"*ZQGradation");
  String value;
  if (!bothOff) model->GetCurrentValue(L"*ZQCorrection", value);
  if (value.empty()) model->GetPPDDefault(L"*ZQCorrection", value);
  String shown;
  model->GetCurrentValue(L"*ZQCorrection", shown);
  if (shown != value) {
    correction->SetKeyValue(value);
    correction->LoadValue();
  }
  model->SetEnabled(L"*ZQCorrection", !bothOff);
  correction->EnableItems(!bothOff && !AnySelectedJobReadOnly());
  if (QVSessionFrame* frame = GetFrame()) frame->EnableKeyControls(L"*ZQCorrection", !bothOff);
}

// ---- the colour input group --------------------------------------------------------

namespace {

// The block's icon: bands of the space's colours (a round patch for spot colour).
wxBitmap SpaceIcon(int space, wxWindow* window) {
  const int size = 24;
  wxImage image(size, size);
  image.InitAlpha();
  static const unsigned char kBands[3][4][3] = {
      {{220, 40, 40}, {40, 170, 60}, {40, 80, 220}, {0, 0, 0}},
      {{0, 170, 230}, {230, 0, 140}, {250, 220, 0}, {30, 30, 30}},
      {{230, 230, 230}, {160, 160, 160}, {90, 90, 90}, {30, 30, 30}}};
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      unsigned char alpha = 255;
      if (space == qvfeature::kSpaceSpot) {
        const int dx = x - 12, dy = y - 12;
        alpha = dx * dx + dy * dy <= 100 ? 255 : 0;
        image.SetRGB(x, y, 200, 120, 20);
      } else {
        const int bands = space == qvfeature::kSpaceRGB ? 3 : 4;
        const unsigned char* c = kBands[space == qvfeature::kSpaceGray ? 2 : space][x * bands / size];
        image.SetRGB(x, y, c[0], c[1], c[2]);
        alpha = (y >= 3 && y < 21) ? 255 : 0;
      }
      image.SetAlpha(x, y, alpha);
    }
  (void)window;
  return wxBitmap(image);
}

}  // namespace

QVUIColorInputGroup::QVUIColorInputGroup(int instance, wxWindow* parent, const String& name,
                                         const std::vector<String>& keys)
    : QVGroupControls(instance, parent, name), m_keys(keys) {
  auto* grid = new wxGridBagSizer(0, 0);
  auto place = [this, grid](int space, int row, int column) {
    wxSizer* block = BuildSpaceBlock(CollectSpaceKeys(space), space);
    grid->Add(block, wxGBPosition(row, column), wxDefaultSpan, wxLEFT, FromDIP(column == 0 ? 16 : 32));
    m_positions[space] = wxPoint(row, column);
  };
  place(qvfeature::kSpaceRGB, 0, 0);
  place(qvfeature::kSpaceCMYK, 0, 1);
  const bool gray = !CollectSpaceKeys(qvfeature::kSpaceGray).empty();
  if (gray) place(qvfeature::kSpaceGray, 1, 0);
  place(qvfeature::kSpaceSpot, 1, gray ? 1 : 0);
  GetMainSizer()->Add(grid, 0, 0);
  GetMainSizer()->AddSpacer(FromDIP(14));
}

std::vector<String> QVUIColorInputGroup::CollectSpaceKeys(int space) {
  ZQControlInfo* model = GetModel();
  if (!model) return {};
  std::vector<String> flagged, expert;
  model->GetKeysWithFlag(flagged, qvfeature::ColourSpaceFlag(space));
  model->GetHuecraftKeys(expert, false);
  return qvfeature::SelectSpaceKeys(m_keys, flagged, model->IsCodeBaseAbove5(),
                                    qvfeature::ExpertSpaceKeys(space, expert));
}

wxSizer* QVUIColorInputGroup::BuildSpaceBlock(const std::vector<String>& keys, int space) {
  auto* block = new wxBoxSizer(wxVERTICAL);
  if (space >= 0 && space < 4) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* icon = new wxStaticBitmap(this, wxID_ANY, SpaceIcon(space, this), wxDefaultPosition, wxDefaultSize, 0,
                                    "staticBitmap");
    auto* title = MakeKept<wxStaticText>(this, wxID_ANY, Translate(qvfeature::ColourSpaceTitle(space)), wxDefaultPosition,
                                   wxDefaultSize, 0, "staticText");
    title->SetFont(wxFont(wxFontInfo(8).Bold().FaceName("Tahoma")));
    row->Add(icon, 0, wxTOP | wxEXPAND, FromDIP(3));
    row->Add(title, 1, wxLEFT | wxRIGHT | wxTOP | wxALIGN_CENTER_VERTICAL, FromDIP(7));
    block->Add(row, 0, wxLEFT | wxTOP, FromDIP(10));
  }
  ZQControlInfo* model = GetModel();
  QVUISession* session = GetSession();
  for (const String& key : keys) {
    if (!model || model->IsHiddenInDriverUI(key)) continue;
    const uint32_t kind = session ? static_cast<uint32_t>(session->GetControlKind(key)) : 0;
    QVUIBase* control = QVGroupControls::CreateSettingControl(this, key, kind, kRowStyle);
    if (!control) continue;
    Register(control);
    control->LoadValue();
    m_records[control] = qvfeature::ColourInputRecords(key, space, model->FindControl(L"*ZQCMYKColorRendDict"),
                                                        model->FindControl(L"*ZQSimSpeed"));
    block->Add(control, 0, wxTOP | wxBOTTOM, FromDIP(6));
    if (qvfeature::IsColourInputMaster(key) && space != qvfeature::kSpaceSpot) {
      auto* notice = MakeKept<wxStaticText>(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0, "staticText");
      notice->Hide();
      m_notices[control] = notice;
      // Under the master's label and field, past its state icon.
      block->Add(notice, 0, wxLEFT | wxBOTTOM, QVBuiltinImages::GetIconSize().x + FromDIP(4));
    }
  }
  return block;
}

wxPoint QVUIColorInputGroup::GetBlockPosition(int space) const {
  auto it = m_positions.find(space);
  return it == m_positions.end() ? wxPoint(-1, -1) : it->second;
}

wxWindow* QVUIColorInputGroup::GetNotice(QVUIBase* master) const {
  auto it = m_notices.find(master);
  return it == m_notices.end() ? nullptr : it->second;
}

const std::vector<int>& QVUIColorInputGroup::GetRecords(QVUIBase* control) const {
  static const std::vector<int> kNone;
  auto it = m_records.find(control);
  return it == m_records.end() ? kNone : it->second;
}

String QVUIColorInputGroup::ShownText(const String& key) {
  ZQControlInfo* model = GetModel();
  String value, display;
  if (!model || model->GetCurrentValue(key, value) < 0 || IsEmptyString(value)) return String();
  if (model->ValueToDisplayWithSize(key, value, display, -1) < 0) display.clear();
  return display;
}

bool QVUIColorInputGroup::FindDeviceLink(const String& source, String& link) {
  ZQControlInfo* model = GetModel();
  return model && model->GetHuecraftAttribute(source, ShownText(L"*ZQOutProfile"), link);
}

String QVUIColorInputGroup::BuildSelectedNotice(QVUIBase* control, const String& link, bool& shortened) {
  const wxString prefix = Translate("** ");
  const wxString pattern = Translate("\"%s\" is selected");
  wxWindow* measureOn = control->GetInnerControl() ? control->GetInnerControl() : static_cast<wxWindow*>(control);
  const int overhead = measureOn->GetTextExtent(prefix + pattern).x - measureOn->GetTextExtent("%s").x;
  wxString name = link;
  shortened = ShortenTextToWidth(name, measureOn->GetSize().x - overhead, measureOn);
  wxString notice = pattern;
  notice.Replace("%s", name);
  return prefix + notice;
}

void QVUIColorInputGroup::EnableByRule(QVUIBase* control, bool on) {
  ZQControlInfo* model = GetModel();
  bool enabled = true;
  if (model) model->IsEnabled(control->GetKey(), enabled);
  control->EnableItems(on && !AnySelectedJobReadOnly() && enabled);
}

void QVUIColorInputGroup::TurnOff(QVUIBase* control) {
  ZQControlInfo* model = GetModel();
  if (!model) return;
  std::vector<String> options;
  model->GetOptionKeys(control->GetKey(), options);
  control->SetKeyValue(qvfeature::OffOption(options));
  control->LoadValue();
  control->CommitValue();
}

void QVUIColorInputGroup::EnableSpaceControls(int space, const String& masterKey, bool enable) {
  ZQControlInfo* model = GetModel();
  if (!model) return;
  std::vector<String> flagged, expert;
  model->GetKeysWithFlag(flagged, qvfeature::ColourSpaceFlag(space));
  if (flagged.empty() && !model->IsCodeBaseAbove5()) {
    model->GetHuecraftKeys(expert, false);
    flagged = qvfeature::ExpertSpaceKeys(space, expert);
  }
  for (const String& key : flagged)
    if (key != masterKey)
      if (QVUIBase* c = FindControlByKey(key)) EnableByRule(c, enable);
}

void QVUIColorInputGroup::EvaluateMaster(QVUIBase* control, int space) {
  String link;
  const bool found = FindDeviceLink(ShownText(control->GetKey()), link);
  bool shortened = false;
  String notice = found && !link.empty() ? BuildSelectedNotice(control, link, shortened) : String();
  bool enable = !found;
  if (space == qvfeature::kSpaceCMYK) {
    String value;
    if (ZQControlInfo* model = GetModel()) model->GetCurrentValue(control->GetKey(), value);
    if (qvfeature::SimulationTurnsCmykOff(value)) enable = false;
  }
  if (wxStaticText* label = m_notices.count(control) ? m_notices[control] : nullptr) {
    label->SetLabel(notice);
    label->SetToolTip(shortened ? wxString(link) : wxString());
    label->Show(!notice.empty());
  }
  EnableSpaceControls(space, control->GetKey(), enable);
  NotifyKeyChanged(L"*ZQOutProfile");
}

bool QVUIColorInputGroup::CmykConversionApplies() {
  ZQControlInfo* model = GetModel();
  String simulation;
  if (model) model->GetCurrentValue(L"*ZQSimulation", simulation);
  String link;
  return !FindDeviceLink(ShownText(L"*ZQSimulation"), link) && !qvfeature::SimulationTurnsCmykOff(simulation);
}

void QVUIColorInputGroup::ApplyRendering() {
  ZQControlInfo* model = GetModel();
  if (!model || !CmykConversionApplies()) return;
  String rendering;
  model->GetCurrentValue(L"*ZQCMYKColorRendDict", rendering);
  if (QVUIBase* bpc = FindControlByKey(L"*ZQBlackPointCompCMYK")) {
    EnableByRule(bpc, rendering == L"RELATIVE");
    if (rendering != L"RELATIVE") TurnOff(bpc);
  }
}

void QVUIColorInputGroup::ApplySimSpeed() {
  ZQControlInfo* model = GetModel();
  if (!model || !CmykConversionApplies()) return;
  String speed;
  model->GetCurrentValue(L"*ZQSimSpeed", speed);
  const bool fast = speed == L"S4X4";
  for (const wchar_t* key : {L"*ZQBlackPointCompCMYK", L"*ZQPaperSim"})
    if (QVUIBase* c = FindControlByKey(key)) {
      EnableByRule(c, fast);
      if (!fast) TurnOff(c);
    }
}

void QVUIColorInputGroup::OnControlUpdated(QVUIBase* control, bool) {
  if (!control) return;
  const std::vector<int> records = GetRecords(control);
  for (int record : records) {
    switch (record) {
      case qvfeature::kSpaceRGB:
      case qvfeature::kSpaceCMYK:
      case qvfeature::kSpaceGray:
        EvaluateMaster(control, record);
        break;
      case qvfeature::kSpaceSpot: {
        String value;
        if (ZQControlInfo* model = GetModel()) model->GetCurrentValue(control->GetKey(), value);
        if (QVUIBase* priority = FindControlByKey(L"*ZQSpotPriority")) EnableByRule(priority, value == L"ON");
        break;
      }
      case qvfeature::kRecordRendering:
        ApplyRendering();
        break;
      case qvfeature::kRecordSimSpeed:
        ApplySimSpeed();
        break;
    }
    Layout();
  }
}

// ---- the image-enhancement range ------------------------------------------------------

namespace {

const wchar_t* const kEnhanceKeys[] = {L"*ZQTonegradeRange", L"*ZQTonegrade_RangeType", L"*ZQTonegrade_RangeValue"};

// The range control. A change of the master's shown or locked state
// reaches it as a state refresh (the tab container's, on the session's
// notice) or through its own buttons; either way the group shares it out.
class EnhanceRangeMaster : public EnhanceImagePageRangeControl {
 public:
  EnhanceRangeMaster(EnhanceImageRangeUI* group, int instance, const String& key, long style)
      : EnhanceImagePageRangeControl(instance, group, key, style), m_group(group) {}
  void RefreshState() override {
    EnhanceImagePageRangeControl::RefreshState();
    m_group->ShareMasterStates();
  }
  bool SetKeyShown(bool shown) override {
    const bool done = EnhanceImagePageRangeControl::SetKeyShown(shown);
    m_group->ShareMasterStates();
    return done;
  }
  bool SetValueSet(bool set) override {
    const bool done = EnhanceImagePageRangeControl::SetValueSet(set);
    m_group->ShareMasterStates();
    return done;
  }

 private:
  EnhanceImageRangeUI* m_group;
};

}  // namespace

EnhanceImageRangeUI::EnhanceImageRangeUI(int instance, wxWindow* parent, const String& name,
                                         const std::vector<String>& keys)
    : QVGroupControls(instance, parent, name), m_keys(keys) {
  if (std::find(keys.begin(), keys.end(), String(kEnhanceKeys[0])) == keys.end()) return;
  m_range = new EnhanceRangeMaster(this, instance, kEnhanceKeys[0], kRowStyle);
  Register(m_range);
  GetMainSizer()->Add(m_range, 0, wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(10));
}

bool EnhanceImageRangeUI::IsRangeKey(const String& key) {
  for (const wchar_t* k : kEnhanceKeys)
    if (key.CmpNoCase(k) == 0) return true;
  return false;
}

bool EnhanceImageRangeUI::InVKR() const {
  QVUISession* session = GetUISession(GetInstance());
  return session && session->GetHostKind() == kHostVKR;
}

void EnhanceImageRangeUI::OnControlUpdated(QVUIBase* control, bool byUser) {
  if (!byUser && control && InVKR() && String(control->GetKey()).CmpNoCase(kEnhanceKeys[0]) == 0)
    ApplyRangeShownState();
}

void EnhanceImageRangeUI::OnKeyShownChanged(const String& key, bool) {
  ZQControlInfo* model = GetModel();
  if (!model || !InVKR() || key.CmpNoCase(kEnhanceKeys[0]) != 0) return;
  bool shown = true;
  if (model->IsShown(kEnhanceKeys[0], shown) < 0) shown = true;
  for (const wchar_t* k : kEnhanceKeys) model->SetShown(k, shown);
}

void EnhanceImageRangeUI::OnKeyLockedChanged(const String& key, bool) {
  ZQControlInfo* model = GetModel();
  if (!model || !InVKR() || key.CmpNoCase(kEnhanceKeys[0]) != 0) return;
  bool locked = false;
  if (model->IsLocked(kEnhanceKeys[0], locked) < 0) locked = false;
  for (const wchar_t* k : kEnhanceKeys) model->SetLocked(k, locked);
}

void EnhanceImageRangeUI::CollectKeys(std::vector<String>& keys) {
  if (!InVKR()) return QVGroupControls::CollectKeys(keys);
  for (const wchar_t* k : kEnhanceKeys) keys.push_back(k);
}

void EnhanceImageRangeUI::ShareMasterStates() {
  if (!InVKR()) return;
  OnKeyShownChanged(kEnhanceKeys[0], true);
  OnKeyLockedChanged(kEnhanceKeys[0], false);
  ApplyRangeShownState();
}

void EnhanceImageRangeUI::ApplyRangeShownState() {
  QVUIBase* range = FindControlByKey(kEnhanceKeys[0]);
  ZQControlInfo* model = GetModel();
  if (!range || !model) return;
  bool shown = true;
  if (model->IsShown(range->GetKey(), shown) < 0) shown = true;
  for (QVUIBase* c : Controls()) c->EnableItems(shown);
}

// ---- the Image and Specialty Colorant tabs -------------------------------------------

bool QVImagePanel::HasDatavaneForm() {
  ZQControlInfo* model = GetModel();
  return model && model->FindControl(L"*ZQClearCoatDatavane");
}

void QVImagePanel::AddPageGroups(wxSizer* sizer) {
  ZQControlInfo* model = GetModel();
  if (!model || HasDatavaneForm()) return;
  std::vector<StringPair> subs;
  model->GetSubGroups(GetGroupName(), subs);
  std::vector<String> keys;
  const StringPair* first = nullptr;
  for (const StringPair& sub : subs) {
    if (sub.key != L"KDClearCoat" && sub.key != L"KDClearDryInk") continue;
    if (!first) first = &sub;
    model->GetSubGroupKeys(GetGroupName(), sub.key, keys);
  }
  if (keys.empty() || !first) return;
  AddFeatureGroup(CreateClearCoatGroup(GetInstance(), this, first->key, keys), *first, sizer);
}

void QVImagePanel::FilterSubGroups(std::vector<StringPair>& subGroups) {
  if (HasDatavaneForm()) return;
  subGroups.erase(std::remove_if(subGroups.begin(), subGroups.end(),
                                 [](const StringPair& s) { return s.key == L"KDClearCoat" || s.key == L"KDClearDryInk"; }),
                  subGroups.end());
}

void QVSpecialtyColorPanel::AddPageGroups(wxSizer* sizer) {
  ZQControlInfo* model = GetModel();
  if (!model || ReadLeadingInt(model->GetCDIVersion()) < 20) return;
  std::vector<String> rows;
  GetPageKeys(rows);
  const bool separator =
      std::any_of(rows.begin(), rows.end(), [model](const String& key) { return !model->IsHiddenInDriverUI(key); });
  std::vector<StringPair> subs;
  model->GetSubGroups(GetGroupName(), subs);
  const int32_t count = model->GetColorantCount();
  for (int32_t i = 1; i <= count; ++i) {
    const String id = String::Format(L"KDColorant%dArea", i);
    std::vector<String> keys;
    const StringPair* first = nullptr;
    for (const StringPair& sub : subs)
      if (sub.key == id) {
        if (!first) first = &sub;
        model->GetSubGroupKeys(GetGroupName(), sub.key, keys);
      }
    if (keys.empty() || !first) continue;
    const String area = String::Format(L"*ZQColorant%dArea", i);
    AddFeatureGroup(CreateColorantGroup(GetInstance(), this, first->key, keys, area, separator), *first, sizer);
    const String range = String::Format(L"*ZQColorant%d_RangeValue", i);
    if (std::find(keys.begin(), keys.end(), range) != keys.end()) m_rangeKeys.push_back(range);
  }
}

void QVSpecialtyColorPanel::CollectAllKeys(std::vector<String>& keys) {
  QVGroupPanel::CollectAllKeys(keys);
  for (const String& range : m_rangeKeys)
    if (std::find(keys.begin(), keys.end(), range) == keys.end()) keys.push_back(range);
}

void QVSpecialtyColorPanel::FilterSubGroups(std::vector<StringPair>& subGroups) {
  ZQControlInfo* model = GetModel();
  const int32_t count = model ? model->GetColorantCount() : 0;
  subGroups.erase(std::remove_if(subGroups.begin(), subGroups.end(),
                                 [count](const StringPair& s) {
                                   if (s.key == L"KDClearCoat" || s.key == L"KDClearDryInk") return true;
                                   for (int32_t i = 1; i <= count; ++i)
                                     if (s.key == String::Format(L"KDColorant%dArea", i)) return true;
                                   return false;
                                 }),
                  subGroups.end());
}

// A sub-pane with keys becomes the group, built and refreshed; without keys, none.
template <class Group>
QVUIContainer* GroupOfKeys(int instance, wxWindow* parent, const String&, const String& sub,
                           const std::vector<String>& keys) {
  return keys.empty() ? nullptr : FinishGroup(new Group(instance, parent, sub, keys));
}

void InstallColourGroups() {
  SetFeatureGroupMaker(kFeatureColorSetting, GroupOfKeys<QVUIColorSettingsGroup>);
  SetPageMaker(qvmain::PageClass::Color, [](int instance, wxWindow* parent, const StringPair& panel) -> QVGroupPanel* {
    return new QVHuecraftPanel(instance, parent, panel.key, panel.value);
  });
  // With a variable-data form among the sub-pane's keys; else the plain sub-pane.
  SetFeatureGroupMaker(kFeatureClearCoat, [](int instance, wxWindow* parent, const String&, const String& sub,
                                             const std::vector<String>& keys) -> QVUIContainer* {
    if (keys.empty() || std::find(keys.begin(), keys.end(), String(kClearCoatForm)) == keys.end()) return nullptr;
    DisableKeysInVKR(instance, keys);
    return FinishGroup(new QVClearCoatControls(instance, parent, sub, keys));
  });
  SetFeatureGroupMaker(kFeatureColorGradation, [](int instance, wxWindow* parent, const String&, const String& sub,
                                                  const std::vector<String>& keys) -> QVUIContainer* {
    if (keys.empty()) return nullptr;
    auto* group = FinishGroup(new QVUIAutomaticAdjustment(instance, parent, sub, keys));
    static_cast<QVUIAutomaticAdjustment*>(group)->ApplyCorrectionRule();
    return group;
  });
  SetFeatureGroupMaker(kFeatureColorInput, GroupOfKeys<QVUIColorInputGroup>);
  SetFeatureGroupMaker(kFeatureEnhanceImage, GroupOfKeys<EnhanceImageRangeUI>);
  SetPageMaker(qvmain::PageClass::Image, [](int instance, wxWindow* parent, const StringPair& panel) -> QVGroupPanel* {
    return new QVImagePanel(instance, parent, panel.key, panel.value);
  });
  SetPageMaker(qvmain::PageClass::Colorant,
               [](int instance, wxWindow* parent, const StringPair& panel) -> QVGroupPanel* {
                 return new QVSpecialtyColorPanel(instance, parent, panel.key, panel.value);
               });
}
