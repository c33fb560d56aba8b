// Window-free rules of the colour-mode controls: writing a new mode around the
// colour expert's settings, and the expert's reset after a mode change, each
// carrying out what the change rules (`qvchange`) decide.
#pragma once

#include <cstdint>
#include <functional>

#include "framework/String.h"

class QVUISession;
class ZQControlInfo;
namespace qvchange {
class StateWriter;
}  // namespace qvchange

namespace qvcolour {

// Writes a new colour mode: the colour expert's option flags are cleared
// around `write`, which commits the value and settles its conflict and
// answers the status. A non-negative status with the key's printer-default
// option ("ZQColorModeDEF", exact) resets every expert setting to its
// description default, current values only.
int32_t WriteColorMode(QVUISession& session, const String& key, const String& value,
                       const std::function<int32_t()>& write);

// After the mode became `mode`: unless it is "CMYK" with the colour expert,
// each expert setting with a value takes its target (the server's colour
// default online, else the description default); a target's conflict is
// settled by the conflict dialog's own choices, or shown when it has none.
// Then the main window hears of every such key and the mode key last.
void ResetColorExpertForMode(QVUISession& session, const String& mode);

// The colour mode with the process-colorant settings is wanted: "CMYKPLUS"
// among the colour mode's options (any letter case), or a `*ZQCurveAdjust`
// setting.
bool WantsExtendedColorMode(const ZQControlInfo& model);

// The VKR host: the colour expert's settings are shown and locked as the
// colour mode is, through `states`.
void FollowColorModeFlags(const ZQControlInfo& model, qvchange::StateWriter& states);

// What the process-colorant mode does with one of its sub-settings.
struct SubSettingPlan {
  bool enabled = false;
  bool reset = false;  // back to the description default
};
struct ProcessColorantPlan {
  SubSettingPlan colorants, spot;
};

// The colorant choice and spot-colour box for the chosen mode: open under
// "CMYKPLUS" (exact) when `allowed`; a value is reset when shut and `resets`.
// A colorant choice at "None" shuts the spot box and lets it reset.
ProcessColorantPlan PlanProcessColorants(const String& mode, bool allowed, bool resets, bool hasColorants,
                                         const String& colorants, const String& spot);
// The gray-ink box: open only under "Grayscale" (exact) when `allowed`.
SubSettingPlan PlanGrayInk(const String& mode, bool allowed, bool resets, const String& grayInk);

// The non-spot output profile is allowed with "CMYKPLUS", spot colours only
// ("True") and an output profile other than "DEFAULT_MEDIA"; then enabled
// unless a selected job is read-only, else put back to its default (the
// main window hears of it) and shut. Nothing without the setting.
void ApplyNonSpotProfileRule(QVUISession& session);

}  // namespace qvcolour
