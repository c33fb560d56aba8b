/*
 * Rechecks one dependent key whenever a control in the group changes, first correcting its value
 * and then its enabled state in the session, the group's control and the frame.
 */
#include "quillset/ui/featuregroups/QVUIAutomaticAdjustment.h"

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/session/QVSessionFrame.h"
#include "quillset/session/QVUISession.h"

QVUIAutomaticAdjustment::QVUIAutomaticAdjustment(int instance, wxWindow* parent, const String& name,
                                                 const std::vector<String>& keys)
    : QVGroupControls(instance, parent, name) {
  AddControlsForKeys(keys);
}

void QVUIAutomaticAdjustment::OnControlUpdated(QVUIBase*, bool) { ApplyCorrectionRule(); }

void QVUIAutomaticAdjustment::ApplyCorrectionRule() {
  QVUIBase* correction = FindControlByKey(L"*ZQCorrection");
  const ZQControlInfo* model = GetModel();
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
  // Reached with an empty value either because both adjustments are off or because the key has no
  // current value; both cases take the default.
  if (value.empty()) model->GetPPDDefault(L"*ZQCorrection", value);
  String shown;
  model->GetCurrentValue(L"*ZQCorrection", shown);
  // Writes only on a real difference, so a repeated pass with the value already right changes
  // nothing.
  if (shown != value) {
    correction->SetKeyValue(value);
    correction->LoadValue();
  }
  GetSession()->States().EnableKey(L"*ZQCorrection", !bothOff);
  // A read-only job among the selected ones keeps the control disabled even while the rule allows
  // it.
  correction->EnableItems(!bothOff && !AnySelectedJobReadOnly());
  if (QVSessionFrame* frame = GetFrame()) frame->EnableKeyControls(L"*ZQCorrection", !bothOff);
}
