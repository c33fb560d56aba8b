// The booklet-maker wizard's window-free rules: its steps, the moves of
// Back and Next, its button row and content size, and the settings it
// records and prepares.
#pragma once

#include <functional>
#include <vector>

#include "framework/String.h"

namespace bmrules {

enum : int { kWizardSteps = 5, kStartStep = 0, kCoverStep = 1, kSizeStep = 2, kLayoutStep = 3, kFinishStep = 4 };

// Where Back (-1) or Next (+1) goes from the shown step: "Cover & Content"
// is passed over both ways when no cover is used; Next on the last step
// finishes; Back on the first stays.
struct WizardMove {
  bool finish = false;
  int step = 0;
};
WizardMove NextWizardStep(int shown, int direction, bool coverUsed);
// The step the "Basic" tab shows again (the cover step without a cover
// shows "Size & Media").
int BasicTabStep(int shown, bool coverUsed);
// The button row's growable column: the Back and Next buttons' side on
// "Basic", the OK side on "Advanced".
int GrowableButtonColumn(bool basic, bool helpButton);

// The content's minimum size from the size the pages need (W, H): on a
// display too low for it (D < H + next + 2d + 2 caption) the reduced height
// with room for a vertical scroll bar.
struct WizardMetrics {
  int contentWidth = 0, contentHeight = 0;  // W, H
  int displayHeight = 0;                    // D
  int caption = 0, nextHeight = 0, okHeight = 0, gap = 0, scrollBar = 0;
};
struct WizardContentSize {
  bool fits = true;
  int width = 0, height = 0;
};
WizardContentSize WizardContentMinSize(const WizardMetrics& m);

// The keys the wizard records as changed when it opens: the Layout keys of
// the booklet-maker pane (in order), every media key, and on the driver
// hosts the print size.
std::vector<String> WizardRecordedKeys(const std::vector<String>& layoutKeys,
                                       const std::function<bool(const String&)>& isBookletKey,
                                       const std::vector<String>& mediaKeys, bool driverHost);
// Enabling conditions without those on the booklet type.
std::vector<StringPair> WithoutBookletConditions(const std::vector<StringPair>& conditions);
// The settings a finished booklet of that type does not use, in order (an
// empty key is left out); they go back to the printer's defaults.
struct UnusedBookletKeys {
  String marginKey, subsetKey, spineKey;
  bool hasBodyShiftH = false;
};
std::vector<String> KeysUnusedByType(bool oneUpPerfect, const UnusedBookletKeys& keys);

}  // namespace bmrules
