/*
 * Applies what follows from a colour mode: which values are written, reset, locked or shut. The
 * functions that take a session start from its current model, and the two around a mode change
 * take their keys and targets from the `qvchange` rules and write them through one local helper.
 * The Plan functions touch no session; they only turn their arguments into enable and reset flags
 * for the caller to carry out.
 */
#include "quillset/ui/colour/ColourModeRules.h"

#include <algorithm>
#include <vector>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/uitext/Translate.h"
#include "quillset/session/ChangeRules.h"
#include "quillset/session/QVSessionFrame.h"
#include "quillset/session/QVUISession.h"
#include "quillset/session/StateWriter.h"
#include "quillset/ui/colour/Tintkit.h"

namespace qvcolour {

namespace {

// A reset that follows the person's mode: the write alone.
void WriteForMode(QVUISession& session, const String& key, const String& value, bool valueOnly) {
  QVUISession::Change change = QVUISession::Change::Alone(key, value);
  // True for the resets after a printer-default mode, false for the expert's reset in
  // ResetColorExpertForMode.
  change.valueOnly = valueOnly;
  session.ApplyChange(change);
}

}  // namespace

bool WantsExtendedColorMode(const ZQControlInfo& model) {
  std::vector<String> modes;
  model.GetOptionKeys(L"*ZQColorMode", modes);
  // Letter case is ignored here, so "cmykplus" counts, while PlanProcessColorants and
  // ApplyNonSpotProfileRule compare the current mode exactly. With no options at all, the curve
  // setting alone decides.
  return std::any_of(modes.begin(), modes.end(), [](const String& m) { return m.IsSameAs(L"CMYKPLUS", false); }) ||
         model.FindControl(L"*ZQCurveAdjust") != nullptr;
}

int32_t WriteColorMode(QVUISession& session, const String& key, const String& value,
                       const std::function<int32_t()>& write) {
  const ZQControlInfo* model = session.GetControlInfo();
  // Without a model there are no flags to suspend and no defaults to find, but the value is still
  // written and its status answered.
  if (!model) return write();
  std::vector<String> keys;
  model->GetHuecraftKeys(keys, false);
  std::vector<bool> flags;
  // `keys` and `flags` go back together to RestoreOptionFlags, so neither may change in between.
  session.States().SuspendOptionFlags(keys, flags, false);
  const int32_t status = write();
  // The resets run while the flags are still suspended. A negative status skips them, but the
  // flags are restored all the same.
  if (status >= 0)
    for (const qvchange::FollowUp& reset : qvchange::ColorModeDefaultResets(*model, key, value))
      WriteForMode(session, reset.key, reset.value, true);
  session.States().RestoreOptionFlags(keys, flags);
  return status;
}

void ResetColorExpertForMode(QVUISession& session, const String& mode) {
  const ZQControlInfo* model = session.GetControlInfo();
  if (!model) return;
  std::vector<String> keys = qvchange::ColorExpertKeysWithValue(*model);
  // The list of keys to reset is settled once for the mode, whereas `keys` holds the expert keys
  // with a value and is reported below even when nothing is reset.
  const std::vector<String> resets = qvchange::ColorExpertResetKeys(*model, mode);
  QVSessionFrame* frame = session.GetMainUI();
  wxWindow* parent = frame ? frame->GetPromptParent() : nullptr;
  for (const String& key : resets) {
    // Read at the key's turn: a conflict settled for one key can move the
    // next key's target.
    const String target = qvchange::ColorExpertTarget(*model, key, mode);
    if (target.empty()) continue;
    String current;
    model->GetCurrentValue(key, current);
    // A value already at its target is not written again, yet it still goes through the conflict
    // check, since the new mode may constrain it.
    if (target != current) WriteForMode(session, key, target, false);
    std::vector<StringPair> collected;
    bool flag = false;
    session.CheckValueConstrained(StringPair(key, target), collected, flag);
    // Only the collected pairs of the first check are used; its flag is dropped, and
    // IsOptionConstrained alone decides whether there is a conflict to settle.
    flag = false;
    model->IsOptionConstrained(StringPair(key, target), flag);
    if (!flag) continue;
    TintkitConflictDialog* dialog = GetTintkitConflictDialog();
    if (!dialog) continue;
    if (!collected.empty())
      dialog->Resolve(session.GetSessionIndex(), parent, Translate(L"Conflict"), false);
    else
      dialog->Resolve(session.GetSessionIndex(), parent, Translate(L"Conflict") + L": no solution found!", true);
  }
  keys.push_back(model->GetColorModeKey());
  // The mode decides what the colour settings offer: their controls show
  // them again in full.
  session.Changes().Mention(keys);
  // The changes are mentioned even without a main window; only the job overview needs one.
  if (!frame) return;
  for (const String& key : keys) {
    String value;
    // An empty key is not looked up but is still passed on, with an empty value.
    if (!key.empty()) model->GetCurrentValue(key, value);
    frame->UpdateJobOverview(key, value);
  }
}

void FollowColorModeFlags(const ZQControlInfo& model, qvchange::StateWriter& states) {
  std::vector<String> keys;
  model.GetHuecraftKeys(keys, false);
  // The results of the two calls are not checked, so these defaults stand wherever a call leaves
  // its output alone.
  bool shown = true, locked = false;
  model.IsShown(L"*ZQColorMode", shown);
  model.IsLocked(L"*ZQColorMode", locked);
  for (const String& key : keys) {
    states.ShowKey(key, shown);
    states.LockKey(key, locked);
  }
}

ProcessColorantPlan PlanProcessColorants(const String& mode, bool allowed, bool resets, bool hasColorants,
                                         const String& colorants, const String& spot) {
  ProcessColorantPlan plan;
  bool on = allowed && mode == L"CMYKPLUS";
  if (hasColorants) {
    // Must be planned before `on` and `resets` are altered below, because "None" affects the spot
    // box only. With "CMYKPLUS", allowed, `resets` false, colorants "None" and spot "True", the
    // colorants get {true, false} and the spot box {false, true}.
    plan.colorants = {on, !colorants.empty() && !on && resets};
    if (colorants == L"None") {
      on = false;
      resets = true;
    }
  }
  plan.spot = {on, !spot.empty() && !on && resets};
  return plan;
}

SubSettingPlan PlanGrayInk(const String& mode, bool allowed, bool resets, const String& grayInk) {
  const bool notGray = mode != L"Grayscale";
  // An empty value is never reset. ("CMYK", true, true, "True") gives {false, true}; the same call
  // with "Grayscale" gives {true, false}.
  return {!notGray && allowed, !grayInk.empty() && (notGray || !allowed) && resets};
}

void ApplyNonSpotProfileRule(QVUISession& session) {
  static const wchar_t kNonSpot[] = L"*ZQOutProfileNonSpot";
  const ZQControlInfo* model = session.GetControlInfo();
  if (!model || !model->FindControl(kNonSpot)) return;
  String mode, spot, profile;
  model->GetCurrentValue(L"*ZQColorMode", mode);
  model->GetCurrentValue(L"*ZQProcessColorantsSpotOnly", spot);
  model->GetCurrentValue(L"*ZQOutProfile", profile);
  QVSessionFrame* frame = session.GetMainUI();
  bool enabled = false;
  if (mode == L"CMYKPLUS" && spot == L"True" && profile != L"DEFAULT_MEDIA") {
    // A read-only job only shuts the control here; the chosen profile keeps its value, unlike in
    // the branch below.
    enabled = !session.IsAnySelectedJobReadOnly();
  } else {
    String fallback, current;
    model->GetPPDDefault(kNonSpot, fallback);
    model->GetCurrentValue(kNonSpot, current);
    // Set-up: a profile shown disabled holds its default.
    if (current != fallback) session.WriteValue(kNonSpot, fallback);
  }
  // The session's state is set with or without a main window; the window's controls follow when
  // there is one.
  session.States().EnableKey(kNonSpot, enabled);
  if (frame) frame->EnableKeyControls(kNonSpot, enabled);
}

}  // namespace qvcolour
