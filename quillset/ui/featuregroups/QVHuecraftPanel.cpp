/*
 * Lays out the Color tab so that the colour mode stands above the ordinary rows, as one plain row
 * or as groups of its own. Because it is placed there, GetPageKeys takes its key out of the rows
 * and FilterSubGroups takes its sub-group out of the general list; the three have to agree, or the
 * mode would show up twice. When the user changes the output profile, AfterControlEvent reloads
 * the tab's other controls.
 */
#include "quillset/ui/featuregroups/QVHuecraftPanel.h"

#include <algorithm>

#include <wx/sizer.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQServices.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/colour/ColourModeRules.h"
#include "quillset/ui/featuregroups/QVColourGroups.h"
#include "quillset/ui/featuregroups/QVUIColorMode2.h"
#include "quillset/ui/mainwindow/SettingControlFactory.h"

using namespace qvcolourgroup;

void QVHuecraftPanel::GetPageKeys(std::vector<String>& keys) {
  QVGroupPanel::GetPageKeys(keys);
  const ZQControlInfo* model = GetModel();
  const String mode = model ? model->GetColorModeKey() : String();
  // Without a colour-mode key the rows stay as the base class gave them.
  if (mode.empty()) return;
  const auto first = std::find(keys.begin(), keys.end(), mode);
  if (first != keys.end()) keys.erase(first);
}

void QVHuecraftPanel::AddPageGroups(wxSizer* sizer) {
  const ZQControlInfo* model = GetModel();
  QVUISession* session = GetSession();
  if (!model || !session) return;
  std::vector<String> keys;
  model->GetGroupKeys(GetGroupName(), keys, false);
  const String mode = model->GetColorModeKey();
  // Nothing is built unless this tab's group lists the mode key and the session gives that key the
  // colour-mode kind.
  if (mode.empty() || std::find(keys.begin(), keys.end(), mode) == keys.end() ||
      session->GetControlKind(mode) != qvui::kKindColorMode)
    return;
  if (!qvcolour::WantsExtendedColorMode(*model)) {
    // One plain row.
    QVUIBase* control = MakeSettingControl(this, this, mode, QVGroupControls::kRowStyle);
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
    // Comes before the group is made, because FinishGroup enables the controls from the states the
    // model holds by then.
    DisableKeysInVKR(GetInstance(), groupKeys);
    auto* group = new QVUIColorMode2(GetInstance(), this, sub.key, groupKeys);
    FinishGroup(group);
    m_modeGroups.push_back(group);
    AddFeatureGroup(group, sub, sizer);
  };
  // A tab whose model lists no such sub-group still gets a colour-mode group, holding *ZQColorMode
  // alone under a translated caption.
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
  const ZQControlInfo* model = GetModel();
  if (!model) return;
  std::vector<String> expert;
  model->GetHuecraftKeys(expert, false);
  // Appended behind the tab's own keys without duplicates: A, B with the expert keys B, C gives A,
  // B, C.
  for (const String& key : expert)
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
}

void QVHuecraftPanel::AfterControlEvent(QVUIBase* control, bool byUser) {
  QVGroupPanel::AfterControlEvent(control, byUser);
  // Every row shows what the new output profile implies.
  if (!byUser || !control || control->GetKey() != kOutProfile) return;
  // The profile control itself is passed over, as it already holds the user's pick.
  for (QVUIBase* row : Controls())
    if (row != control) row->LoadValue();
  RefreshAllControls();
}
