// Window-free rules of the specialty-colorant panels: the panel that a
// colorant version gets, help-text names and the enable rules of the clear
// dry ink panel.
#pragma once

#include <vector>

#include "framework/String.h"

namespace qvcolour {

enum class ColorantPanel { ClearDryInkV2, ClearDryInkV3, ClearDryInkV4, SelectiveWhiteV5, Marlo, ClearCoatRadio };

// By the whole version text, exactly: "2", "20"/"21", "22", "23", "24";
// anything else (" 2", "2.0", empty) the clear-coat radio control.
ColorantPanel ColorantPanelForVersion(const String& version);

// The key without a leading "*", "_" and the value when one is given, upper-
// cased unit by unit: ("*ZQClearCoat", "FullPrintArea") gives
// "ZQCLEARCOAT_FULLPRINTAREA".
String HelpTextName(const String& key, const String& value = String());

// The object type of a colorant's key: the key after "*ZQColorant" and the
// colorant's number, whatever its digit count ("*ZQColorant12Text" gives
// "Text"); "Spot" becomes "SpotColor". Empty for a key of another colorant.
String ColorantObjectType(const String& key, int colorant);

// The option values that get a radio button, in list order, each once:
// "None", "FullPrintArea", "NonWhiteArea", "SpotColor", "DoNotApply".
std::vector<String> ClearDryInkButtonValues(const std::vector<String>& values);

// Which dependent controls of the clear dry ink panel are enabled for the
// chosen value.
struct ClearDryInkEnables {
  bool objectTypes = false;
  bool glossReduction = false;
  bool range = false;
  bool coverageLimit = false;
};
ClearDryInkEnables ClearDryInkEnablesFor(const String& chosen, bool enable);

}  // namespace qvcolour
