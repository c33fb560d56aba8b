/*
 * Lays out a sub-group as one horizontal row of fixed keys with generic controls for the rest
 * beneath it. The shared constructor does the work; the slip-sheet and offset classes just supply
 * their fixed keys, switch key and frequency key.
 */
#include "quillset/ui/featuregroups/QVUIRowSubGroup.h"

#include <wx/sizer.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/featuregroups/FeatureGroupRules.h"

QVUIRowSubGroup::QVUIRowSubGroup(int instance, wxWindow* parent, const String& name, const std::vector<String>& keys,
                                 const std::vector<String>& fixedKeys, const String& switchKey,
                                 const String& frequencyKey)
    : QVGroupControls(instance, parent, name) {
  GetMainSizer()->Add(0, FromDIP(18));
  const ZQControlInfo* model = GetModel();
  QVUISession* session = GetSession();
  // A copy, because the split needs a list it can change while `keys` is const.
  std::vector<String> remaining = keys;
  const std::vector<String> rowKeys = qvfeature::SplitRowKeys(fixedKeys, remaining);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  for (size_t i = 0; i < rowKeys.size(); ++i) {
    const String& key = rowKeys[i];
    // Without a model the row stays empty. A key skipped here is not handed back to `remaining`,
    // so it does not turn up below instead.
    if (!model || model->IsHiddenInDriverUI(key) || FindControlByKey(key)) continue;
    const uint32_t kind = session ? static_cast<uint32_t>(session->GetControlKind(key)) : 0;
    QVUIBase* control = CreateControl(this, key, kind, qvfeature::RowKeyStyle(key, switchKey, frequencyKey));
    if (!control) continue;
    Register(control);
    control->LoadValue();
    // `i` counts keys, not controls made. If the key at 0 is hidden, the control for key 1 comes
    // first in the row but still gets the 8 DIP top border and the 6 DIP spacer after it.
    if (i == 0) {
      row->Add(control, 0, wxALIGN_CENTER_VERTICAL | wxTOP, 0);
    } else {
      row->Add(control, 0, wxALIGN_CENTER_VERTICAL | wxTOP, FromDIP(8));
      row->AddSpacer(FromDIP(6));
    }
  }
  GetMainSizer()->Add(row, 0, wxLEFT, FromDIP(16));
  GetMainSizer()->AddSpacer(FromDIP(10));
  AddControlsForKeys(remaining);
}

namespace {
// Turns the out-parameter call into a return value, so the list can be passed straight to the base
// constructor. Being a free function, it needs nothing from the object still under construction.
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
