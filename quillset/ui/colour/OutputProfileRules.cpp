/*
 * Prepares what the output-profile control shows: sorted items, their enabled states, the
 * device-link note and the calibration line. The model turns display texts into values and back,
 * and its answers are reduced to plain texts and flags. CalibrationLineOf fetches the lists and
 * the server's feature flag, then leaves the wording to CalibrationLine, which needs no session.
 */
#include "quillset/ui/colour/OutputProfileRules.h"

#include <algorithm>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/uitext/TextWrap.h"
#include "quillset/uitext/Translate.h"
#include "quillset/qvmanager/QVServer.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/colour/Tintkit.h"

namespace qvcolour {

namespace {

String CurrentDisplay(const ZQControlInfo& model, const wchar_t* key) {
  String value, display;
  model.GetCurrentValue(key, value);
  // Cleared on failure too, so a failed conversion cannot leave text behind.
  if (value.empty() || model.ValueToDisplayWithSize(key, value, display, -1) < 0) display.clear();
  return display;
}

}  // namespace

void SortProfileTexts(std::vector<String>& texts) {
  // Stable, so texts that compare equal even with case keep their given order.
  std::stable_sort(texts.begin(), texts.end(),
                   [](const String& a, const String& b) { return CompareTextNoCaseThenCase(a, b) < 0; });
}

std::vector<bool> ProfileItemStates(const ZQControlInfo& model, const std::vector<String>& texts) {
  std::vector<bool> states;
  for (const String& text : texts) {
    String value;
    // Starts as constrained so that a text without a value ends up false. Each text adds one
    // entry, which keeps the states aligned with `texts`.
    bool constrained = true;
    if (model.DisplayToValue(L"*ZQOutProfile", text, value, false, 0) >= 0)
      model.IsOptionConstrained(StringPair(L"*ZQOutProfile", value), constrained);
    states.push_back(!constrained);
  }
  return states;
}

String DeviceLinkNote(const ZQControlInfo& model) {
  const String output = CurrentDisplay(model, L"*ZQOutProfile");
  String name;
  // The RGB source is asked only when the simulation forms no link; the link's name is not used.
  const bool linked = model.GetHuecraftAttribute(CurrentDisplay(model, L"*ZQSimulation"), output, name) ||
                      model.GetHuecraftAttribute(CurrentDisplay(model, L"*ZQRGBOverride"), output, name);
  return linked ? String(L"** ") + Translate(L"Device link profile is selected") : String();
}

String CalibrationLine(const wxArrayString& names, const wxArrayString& times, bool nonTolvaCalibration) {
  if (names.empty()) return Translate(L"Unknown");
  if (names.size() > 1) return Translate(L"Calibration is media defined");
  const String name = names[0];
  const String time = times.empty() ? String() : String(times[0]);
  if (name.empty() && time.empty()) return String();
  String detail;
  // The time is compared with the translated word. ("Cal A", "FACTORY" as translated) gives "Cal
  // A, Default measurements", or just "Cal A" when `nonTolvaCalibration` is set.
  if (!nonTolvaCalibration) detail = time == Translate(L"FACTORY") ? String(Translate(L"Default measurements")) : time;
  return detail.empty() ? name : String(name + L", " + detail);
}

String CalibrationLineOf(QVUISession& session, const String& profile) {
  // Returns early because empty lists would otherwise read "Unknown".
  if (profile.empty()) return String();
  wxArrayString names, times;
  std::vector<int32_t> expiry;
  GetProfileCalibrationLists(&session, profile, names, times, expiry);
  QVServer* server = session.GetServer();
  // Without a server the feature counts as off, so the detail is shown.
  return CalibrationLine(names, times, server && server->IsFeatureEnabled(L"NON_TOLVA_CALIBRATION"));
}

}  // namespace qvcolour
