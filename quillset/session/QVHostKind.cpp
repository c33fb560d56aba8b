/*
 * Maps the numeric host mode to a kind and the kind to its name, with two separate switches whose
 * defaults catch unknown numbers.
 */
#include "quillset/session/QVHostKind.h"

// Mode and kind numbers differ: mode 9 gives kind 11, while mode 11 falls to kHostOther, which
// HostKindName then calls "OPD".
int32_t HostKindOfMode(int32_t mode, bool* secondView) {
  if (secondView) *secondView = mode == 10;
  switch (mode) {
    case 1: return kHostOPD;
    case 2: return kHostOPD2;
    case 3: return kHostDriver;
    case 4: return kHostDW;
    case 5:
    case 10: return kHostVP;
    case 6: return kHostDorAZ;
    case 7: return kHostProfiler;
    case 8: return kHostServerPreset;
    case 9: return kHostServerPresetExplicit;
    case 12: return kHostVKR;
    default: return kHostOther;
  }
}

String HostKindName(int32_t kind) {
  switch (kind) {
    case kHostDriver: return L"Driver";
    case kHostVP: return L"VP";
    case kHostDW: return L"DW";
    case kHostDorAZ: return L"DorAZ";
    case kHostProfiler: return L"Profiler";
    case kHostServerPreset: return L"ServerPreset";
    case kHostVKR: return L"VKR";
    case kHostServerPresetExplicit: return L"ServerPresetExplicit";
    default: return L"OPD";
  }
}
