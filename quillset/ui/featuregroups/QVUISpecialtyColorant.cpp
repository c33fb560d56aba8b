/*
 * Builds a colorant group from an optional enable checkbox and an area control, which makes its
 * own sub-controls from the keys left over. When the checkbox changes, OnControlUpdated reads the
 * enable key from the model and opens or closes the area to match. CreateColorantGroup is the
 * entry point and chooses between this class and QVUIClearCoat.
 */
#include "quillset/ui/featuregroups/QVUISpecialtyColorant.h"

#include <algorithm>
#include <vector>

#include <wx/sizer.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQTextHelpers.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/featuregroups/QVColourGroups.h"
#include "quillset/ui/featuregroups/QVUIClearCoat.h"
#include "quillset/ui/mainwindow/SettingControlFactory.h"
#include "quillset/registry/QVCtrlData.h"

using namespace qvcolourgroup;

namespace {

// The number between "*ZQColorant" and "Area".
String ColorantNumber(const String& areaKey) {
  // Works by position alone: 11 characters before the number and 4 after. "*ZQColorant5Area" has
  // 16, so Mid(11, 1) gives "5"; "*ZQClearCoat" has 12 and gives an empty string.
  return areaKey.length() > 15 ? String(areaKey.Mid(11, areaKey.length() - 15)) : String();
}


}  // namespace

// An empty `colorantKey` makes the enable key "*ZQColorantEnable" and the area key "*ZQClearCoat".
QVUISpecialtyColorant::QVUISpecialtyColorant(int instance, wxWindow* parent, const String& name,
                                             const std::vector<String>& keys, const String& colorantKey,
                                             bool separator)
    : QVGroupControls(instance, parent, name),
      m_enableKey(L"*ZQColorant" + ColorantNumber(colorantKey) + L"Enable"),
      m_areaKey(colorantKey.empty() ? String(L"*ZQClearCoat") : colorantKey) {
  std::vector<String> rest = keys;
  auto* box = new wxBoxSizer(wxVERTICAL);
  const ZQControlInfo* model = GetModel();
  QVUISession* session = GetSession();
  const auto listed = std::find(rest.begin(), rest.end(), m_enableKey);
  // If any of these conditions fails, the enable key stays in `rest` and goes to the area with the
  // others.
  if (listed != rest.end() && model && !model->IsHiddenInDriverUI(m_enableKey) && session &&
      session->GetControlKind(m_enableKey) == qvui::kKindCheckBox) {
    m_enable = QVGroupControls::CreateSettingControl(this, m_enableKey, qvui::kKindCheckBox, kRowStyle);
    if (m_enable) {
      Register(m_enable);
      m_enable->LoadValue();
      box->Add(m_enable, 0, wxLEFT, FromDIP(16));
      // Removed once its checkbox exists, so the area is not asked to make a second control for
      // the same key.
      rest.erase(std::find(rest.begin(), rest.end(), m_enableKey));
    }
  }
  m_area = MakeSettingControl(this, this, m_areaKey, kRowStyle | qvui::kStyleNoLabel);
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
  // Changes to the area or its sub-controls end here; the enable key alone governs the area.
  if (!control || control->GetKey() != m_enableKey) return;
  const ZQControlInfo* model = GetModel();
  if (!model) return;
  String value;
  model->GetCurrentValue(m_enableKey, value);
  QVUIBase* area = MainWindowControl(GetSession(), m_areaKey);
  // The main window shows the group's own control; without it, the group's.
  if (!area) area = m_area;
  if (!area) return;
  // An empty value is reported as the governing key having none, which the area can tell apart
  // from a plain off; both disable its items below.
  area->SetGoverningKeyHasValue(!IsEmptyString(value));
  // The match is exact, so "True" and "ON" enable the items while "true" or "On" would not. A
  // read-only job among the selected ones overrides either.
  area->EnableItems((value == L"True" || value == L"ON") && !AnySelectedJobReadOnly());
}
QVGroupControls* CreateColorantGroup(int instance, wxWindow* parent, const String& name,
                                     const std::vector<String>& keys, const String& areaKey, bool separator) {
  // Runs before the choice below, so it applies to both kinds of group.
  DisableKeysInVKR(instance, keys);
  QVUISession* session = GetUISession(instance);
  const ZQControlInfo* model = session ? session->GetControlInfo() : nullptr;
  // Without a session or model, or with a version text other than exactly "24", the group is a
  // QVUIClearCoat.
  if (model && model->GetCDIVersion() == L"24")
    return FinishGroup(new QVUISpecialtyColorant(instance, parent, name, keys, areaKey, separator));
  return FinishGroup(new QVUIClearCoat(instance, parent, name, keys, areaKey, separator));
}
