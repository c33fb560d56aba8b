// The page and sheet range control's window-free rules: which of its modes a
// job's N-up, booklet, imposition and variable-data state opens, and the value
// all selected jobs share.
#pragma once

#include "framework/String.h"

class ZQControlInfo;

namespace qvmm {

// 0: no value in a host kind other than "DW" and "ServerPresetExplicit";
// 1: the off value (any case), or no value in those two; 2: any other value.
int RangeOptionState(const String& value, const String& offValue, int hostKind);

struct RangeModes {
  bool variableData = false;
  bool pages = false;
  bool sheets = false;
};
RangeModes RangeModesOf(bool variableData, bool imposed, int nUpState, int bookletState);

// The first selected job's value when every selected job has it (letter case
// aside); empty otherwise.
String CommonJobValue(const ZQControlInfo& model, const String& key);

}  // namespace qvmm
