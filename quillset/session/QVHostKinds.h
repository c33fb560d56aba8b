// Host-kind groups the settings session tests instead of single kinds. The
// kinds themselves come from the user-interface manager.
#pragma once

#include <cstdint>

#include "quillset/qvmanager/QVUIManager.h"

// Driver, DorAZ and VKR.
inline bool IsDriverHostKind(int32_t kind) { return kind == kHostDriver || kind == kHostDorAZ || kind == kHostVKR; }
// The two OPD kinds.
inline bool IsOPDHostKind(int32_t kind) { return kind == kHostOPD || kind == kHostOPD2; }
// Hosts whose jobs the imposition plug-in may lay out.
inline bool IsImpositionHostKind(int32_t kind) {
  return kind == kHostOPD || kind == kHostVP || kind == kHostDW || kind == kHostOPD2 || kind == kHostServerPreset ||
         kind == kHostServerPresetExplicit;
}
