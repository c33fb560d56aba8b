// Host kinds: what the settings session and its windows test instead of the
// numeric host mode a host passes in.
#pragma once

#include <cstdint>

#include "framework/String.h"

enum QVHostKind : int32_t {
  kHostOPD = 0,
  kHostDriver = 1,
  kHostVP = 2,
  kHostDW = 3,
  kHostOPD2 = 4,
  kHostDorAZ = 5,
  kHostProfiler = 6,
  kHostServerPreset = 7,
  kHostVKR = 8,
  kHostOther = 9,
  kHostServerPresetExplicit = 11,
};

// The kind for a host mode; mode 10 gives VP with the second-view flag set.
int32_t HostKindOfMode(int32_t mode, bool* secondView = nullptr);
// "Driver", "VP", "DW", "DorAZ", "Profiler", "ServerPreset", "VKR",
// "ServerPresetExplicit"; "OPD" for every other kind.
String HostKindName(int32_t kind);

// Driver, DorAZ and VKR.
inline bool IsDriverHostKind(int32_t kind) { return kind == kHostDriver || kind == kHostDorAZ || kind == kHostVKR; }
// The two OPD kinds.
inline bool IsOPDHostKind(int32_t kind) { return kind == kHostOPD || kind == kHostOPD2; }
// Hosts whose jobs the imposition plug-in may lay out.
inline bool IsImpositionHostKind(int32_t kind) {
  return kind == kHostOPD || kind == kHostVP || kind == kHostDW || kind == kHostOPD2 || kind == kHostServerPreset ||
         kind == kHostServerPresetExplicit;
}
