/*
 * Builds an indented column of setting rows and keeps dependent rows in step with their master
 * key. An update to a master control enters through OnControlUpdated, which gathers the
 * dependents; ApplyMaster then reads the master's value from the model and resets, enables or
 * disables them. The model must already hold the new value by then, since the control itself is
 * not asked.
 */
#include "quillset/ui/featuregroups/QVUIMail.h"

#include <algorithm>

#include <wx/sizer.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/featuregroups/FeatureGroupRules.h"

QVUIMail::QVUIMail(int instance, wxWindow* parent, const String& name, const std::vector<String>& keys)
    : QVGroupControls(instance, parent, name) {
  const ZQControlInfo* model = GetModel();
  QVUISession* session = GetSession();
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  auto* column = new wxBoxSizer(wxVERTICAL);
  for (const String& key : keys) {
    // A key that already has a control gets no second one, so a duplicate in `keys` is harmless.
    // Without a model no key counts as hidden.
    if (key.empty() || FindControlByKey(key) || (model && model->IsHiddenInDriverUI(key))) continue;
    const uint32_t kind = session ? static_cast<uint32_t>(session->GetControlKind(key)) : 0;
    QVUIBase* control = CreateSettingControl(this, key, kind, kRowStyle);
    if (!control) continue;
    Register(control);
    control->LoadValue();
    column->Add(control, 0, wxTOP, FromDIP(10));
  }
  row->Add(column, 0, wxLEFT, FromDIP(16));
  GetMainSizer()->Add(row, 0, wxEXPAND);
}

void QVUIMail::ResetKeysToDefault(const std::vector<String>& keys) {
  const ZQControlInfo* model = GetModel();
  if (!model) return;
  for (const String& key : keys) {
    // The model is reset first and the control reloads from it; a key whose reset reports false
    // keeps its control as it was.
    if (!ResetToDescriptionDefault(key)) continue;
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
  const ZQControlInfo* model = GetModel();
  if (!model) return;
  String value;
  model->GetCurrentValue(master, value);
  const qvfeature::MasterState state = qvfeature::MasterStateOf(value);
  // Other resets the dependents and then still takes the disabling path below, because `on` needs
  // the On state.
  if (state == qvfeature::MasterState::Other) ResetKeysToDefault(dependents);
  // A read-only job among the selected ones disables the dependents even when the master is on.
  const bool on = state == qvfeature::MasterState::On && !AnySelectedJobReadOnly();
  const bool mailMaster = master == L"*ZQMailMaker";
  // The master gates what the dependents offer: every control of theirs
  // shows them again in full.
  std::vector<String> gated;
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
    // Keys without a control in this group are mentioned too.
    gated.push_back(key);
  }
  if (QVUISession* session = GetSession()) session->Changes().Mention(gated);
}

void QVUIMail::OnControlUpdated(QVUIBase* control, bool) {
  if (!control) return;
  const String key = control->GetKey();
  if (key == L"*ZQMailMaker") {
    std::vector<String> keys;
    CollectKeys(keys);
    // The master must not be its own dependent: switched off, it would disable its own control and
    // could not be switched on again.
    keys.erase(std::remove(keys.begin(), keys.end(), String(L"*ZQMailMaker")), keys.end());
    ApplyMaster(key, keys);
  } else if (key == L"*ZQEnvelopeEncloseSheet") {
    std::vector<String> keys;
    CollectEnvelopeInsertKeys(keys);
    ApplyMaster(key, keys);
  }
}
