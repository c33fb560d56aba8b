// The colour settings group's arrangement in rows of one or two columns
// (sizes in device-independent pixels) and the colour input group's rules,
// window-free.
#pragma once

#include <vector>

#include "framework/String.h"

namespace qvfeature {

struct ColumnItem {
  int width = 0;
  int height = 0;
  bool valueIcons = false;
  int stateIconWidth = 0;
};

struct ColumnPlace {
  int row = 0;
  int column = 0;     // 0 left, 1 right
  int topBorder = 0;  // 10 when the column already holds something
  int columns = 2;    // of the control's row
};

// A control of 232 or more is wide and starts a row of its own (of one
// column, unless the next control has no value icons and the wide one is
// narrower than 232 plus that control's state icon); a narrow one joins the
// current row: the right column while the left is at least 22 higher, or
// while the right is empty and the left is not; else the left.
std::vector<ColumnPlace> PlanColourSettingsColumns(const std::vector<ColumnItem>& items);

// ---- the colour input group: a block per colour space ----

enum : int { kSpaceRGB = 0, kSpaceCMYK = 1, kSpaceGray = 2, kSpaceSpot = 3 };
enum : int { kRecordRendering = 4, kRecordSimSpeed = 5 };

// The flag word the space's settings carry ("RGB", "CMYK", "GrayScale",
// "SpotColor") and the block's title (untranslated); empty for another type.
String ColourSpaceFlag(int space);
String ColourSpaceTitle(int space);
// `*ZQRGBOverride`, `*ZQSimulation`, `*ZQGrayOverride` or `*ZQSpotColors`.
bool IsColourInputMaster(const String& key);
// The records a control of the block gets, in order: the block's type for
// its master; the rendering record for the rendering control and, when the
// model has the rendering key, the CMYK master; the same with the
// simulation speed.
std::vector<int> ColourInputRecords(const String& key, int space, bool modelHasRendering, bool modelHasSpeed);
// "NONE", "SIMNONE", "MATCHCOPY": the CMYK block's other settings off.
bool SimulationTurnsCmykOff(const String& value);
// The keys of a space: the group's keys (in the group's order) among those
// that carry the space's flag; when none, on a code base of 5 or lower, the
// colour expert's keys of the space.
std::vector<String> SelectSpaceKeys(const std::vector<String>& groupKeys, const std::vector<String>& flagged,
                                    bool codeBaseAbove5, const std::vector<String>& expertSpaceKeys);
// The colour expert's keys (in the record's order) that belong to a space
// by name, for descriptions without colour-space flags.
std::vector<String> ExpertSpaceKeys(int space, const std::vector<String>& expertKeys);
// The value that turns a setting off: the option among "OFF", "False", "0"
// and "No" (any letter case), else the first option.
String OffOption(const std::vector<String>& options);

}  // namespace qvfeature
