// Window-free rules of the specialty-colorant panels: the panel that a
// colorant version gets, help-text names and the enable rules of the clear
// dry ink panel.
#pragma once

#include <functional>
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

// ---- the panels of colorant versions "2" to "24" ------------------------------------

// The keys a colorant's area key names: "*ZQColorant" + number + a suffix,
// the number being what lies between "*ZQColorant" and "Area".
struct ColorantKeys {
  String own, number;
  String opt, pass, rangeType, rangeValue, limitCoverage, image, invert, knockout, printOrder, enable, optimised;
  std::vector<String> objectTypes;  // Text, Graphic, Image, Spot
};
ColorantKeys ColorantKeysFor(const String& areaKey);
// The clear dry ink panel's fixed keys ("2").
ColorantKeys ClearDryInkKeys();

// What a key of the panel's key list becomes.
enum class ColorantSub {
  None,
  ObjectType,     // a check box in the object-type area
  Pass,           // the passes radio group
  Range,          // the page and sheet range control
  Coverage,       // the coverage-limit spin (0 to 100 on "2")
  NoTonerLimit,   // the no-toner-limit check box
  Knockout,
  Invert,
  Optimised,
  Enable,
  PrintOrder,
};
struct ColorantSubContext {
  ColorantPanel panel = ColorantPanel::ClearDryInkV2;
  String colorant;              // the "Opt" key's value
  bool whiteFirstLive = false;  // the server's attribute now
  bool whiteFirstModel = false; // the model's flag
  bool autoTwoPass = false;
  // The key's control kind (5 a check box, 3 a choice).
  std::function<int(const String&)> kindOf;
  bool noTonerMadeBefore = false;
};
ColorantSub ColorantSubFor(const ColorantKeys& keys, const String& key, const ColorantSubContext& context);

// The option values that get a button, in list order; `objectAfter` and
// `passAfter` name the button whose row the object-type and passes areas
// follow (empty: none).
struct ColorantButtons {
  std::vector<String> values;
  String objectAfter, passAfter;
};
ColorantButtons ColorantButtonsFor(ColorantPanel panel, const std::vector<String>& values, const String& colorant);

// Whether the range control is allowed for the chosen area.
bool ColorantRangeAllowed(ColorantPanel panel, const String& chosen, bool enable);

// The no-toner-limit and coverage-limit rule: enabled states and resets.
struct CoverageLimitPlan {
  bool noTonerEnabled = false, noTonerReset = false;
  bool spinEnabled = false, spinReset = false;
};
CoverageLimitPlan PlanCoverageLimit(ColorantPanel panel, const String& chosen, bool enable, bool reset,
                                    const String& noTonerLimit);

// The description's help-text names of a kind, upper-cased, in order.
enum DescriptionKind { kDescValue = 0, kDescObjects = 1, kDescRange = 2, kDescCoverage = 3, kDescPasses = 4,
                       kDescNoToner = 5, kDescInvert = 6, kDescKnockout = 7, kDescOptimised = 11 };
struct ColorantDescriptionState {
  String chosen, colorant;
  // The checked object-type keys, in key order.
  std::vector<String> checkedObjects;
  bool rangeEnabled = false;
  String rangeType;
  bool passEnabled = false;
  String passValue;
  String enableValue, noTonerLimit, invert, knockout, optimised;
  bool optimisedExists = false;
};
std::vector<String> ClearDryInkHelpNames(int kind, const ColorantDescriptionState& state);
std::vector<String> ColorantHelpNames(ColorantPanel panel, const ColorantKeys& keys, int kind,
                                      const ColorantDescriptionState& state);
// Shown when no help text is found or the server has no two-way
// communication (two line feeds included).
String ColorantFallbackText();

}  // namespace qvcolour
