/*
 * Hosts the range control for image enhancement and, in the VKR host, keeps its three keys in the
 * same shown and locked state. A refresh or a button of the control first runs the base behaviour
 * and then calls ShareMasterStates, which reads the master's state from the model, writes it to
 * the session for the three keys and enables or disables the group's controls. Outside VKR the
 * sharing does nothing.
 */
#include "quillset/ui/featuregroups/EnhanceImageRangeUI.h"

#include <algorithm>

#include <wx/sizer.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/session/QVHostKinds.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/controls/QVUIRanges.h"
#include "quillset/ui/featuregroups/QVColourGroups.h"
#include "quillset/registry/QVCtrlData.h"

using namespace qvcolourgroup;

namespace {

// The first entry is the master: code here reads index 0 for the state and loops over the whole
// array to spread it, so the master has to stay first.
const wchar_t* const kEnhanceKeys[] = {L"*ZQTonegradeRange", L"*ZQTonegrade_RangeType", L"*ZQTonegrade_RangeValue"};

// The range control. A change of the master's shown or locked state
// reaches it as a state refresh (the tab container's, on the session's
// notice) or through its own buttons; either way the group shares it out.
class EnhanceRangeMaster : public EnhanceImagePageRangeControl {
 public:
  EnhanceRangeMaster(EnhanceImageRangeUI* group, int instance, const String& key, long style)
      : EnhanceImagePageRangeControl(instance, group, key, style), m_group(group) {}
  void RefreshState() override {
    // The base goes first, so that the group shares the state as it stands after the refresh.
    EnhanceImagePageRangeControl::RefreshState();
    m_group->ShareMasterStates();
  }
  bool SetKeyShown(bool shown) override {
    // The base's result is kept and returned; sharing the states does not alter it.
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
  // Without the master among the keys no control is made and m_range stays null, so users of
  // GetRangeControl must expect null.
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
  // Changes made by the user are left out; only a refresh by the program applies the shown state
  // here.
  if (!byUser && control && InVKR() && String(control->GetKey()).CmpNoCase(kEnhanceKeys[0]) == 0)
    ApplyRangeShownState();
}

void EnhanceImageRangeUI::OnKeyShownChanged(const String& key, bool) {
  const ZQControlInfo* model = GetModel();
  if (!model || !InVKR() || key.CmpNoCase(kEnhanceKeys[0]) != 0) return;
  bool shown = true;
  // A negative result means the model gave no answer, and the keys then count as shown.
  if (model->IsShown(kEnhanceKeys[0], shown) < 0) shown = true;
  for (const wchar_t* k : kEnhanceKeys) GetSession()->States().ShowKey(k, shown);
}

void EnhanceImageRangeUI::OnKeyLockedChanged(const String& key, bool) {
  const ZQControlInfo* model = GetModel();
  if (!model || !InVKR() || key.CmpNoCase(kEnhanceKeys[0]) != 0) return;
  bool locked = false;
  // Here a missing answer counts as unlocked.
  if (model->IsLocked(kEnhanceKeys[0], locked) < 0) locked = false;
  for (const wchar_t* k : kEnhanceKeys) GetSession()->States().LockKey(k, locked);
}

void EnhanceImageRangeUI::CollectKeys(std::vector<String>& keys) {
  if (!InVKR()) return QVGroupControls::CollectKeys(keys);
  for (const wchar_t* k : kEnhanceKeys) keys.push_back(k);
}

void EnhanceImageRangeUI::ShareMasterStates() {
  if (!InVKR()) return;
  // The two flags passed are ignored by the handlers, which ask the model themselves.
  OnKeyShownChanged(kEnhanceKeys[0], true);
  OnKeyLockedChanged(kEnhanceKeys[0], false);
  ApplyRangeShownState();
}

void EnhanceImageRangeUI::ApplyRangeShownState() {
  QVUIBase* range = FindControlByKey(kEnhanceKeys[0]);
  const ZQControlInfo* model = GetModel();
  if (!range || !model) return;
  bool shown = true;
  if (model->IsShown(range->GetKey(), shown) < 0) shown = true;
  for (QVUIBase* c : Controls()) c->EnableItems(shown);
}
