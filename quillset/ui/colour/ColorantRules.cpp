/*
 * Holds the decisions behind the colorant panels as functions over strings and flags, with no
 * window involved. A version picks a panel kind; from that kind the functions decide which keys
 * become sub-controls, which option buttons appear, what is enabled and which help texts are
 * named. Keys of numbered colorants are built from the panel's area key, while version 2 has a
 * fixed set. Keys are compared without regard to case, but many tests on option values need an
 * exact match.
 */
#include "quillset/ui/colour/ColorantRules.h"

#include <algorithm>
#include <cwctype>

namespace qvcolour {

// The match is exact, so an empty or unlisted version ends up as ClearCoatRadio, for which
// ColorantSubFor returns no sub-controls.
ColorantPanel ColorantPanelForVersion(const String& version) {
  if (version == L"2") return ColorantPanel::ClearDryInkV2;
  if (version == L"20" || version == L"21") return ColorantPanel::ClearDryInkV3;
  if (version == L"22") return ColorantPanel::ClearDryInkV4;
  if (version == L"23") return ColorantPanel::SelectiveWhiteV5;
  if (version == L"24") return ColorantPanel::Marlo;
  return ColorantPanel::ClearCoatRadio;
}

// Key "*ZQClearDryInk_RangeType" with value "AllPages" gives "ZQCLEARDRYINK_RANGETYPE_ALLPAGES";
// an empty value adds no underscore.
String HelpTextName(const String& key, const String& value) {
  String name = key.StartsWith(L"*") ? String(key.Mid(1)) : key;
  if (!value.empty()) name += L"_" + value;
  String upper;
  for (wxUniChar c : name) upper += static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c.GetValue())));
  return upper;
}

// For key "*ZQColorant1Spot" and colorant 1 the prefix is 12 characters long and the result is
// "SpotColor". A different prefix, or nothing after it, gives an empty string.
String ColorantObjectType(const String& key, int colorant) {
  const String prefix = L"*ZQColorant" + String::Format(L"%d", colorant);
  if (key.length() <= prefix.length() || key.Left(prefix.length()).CmpNoCase(prefix) != 0) return String();
  String type = key.Mid(prefix.length());
  if (type.CmpNoCase(L"Spot") == 0) type += L"Color";
  return type;
}

// Keeps the order of the input and drops unknown values and repeats: FullPrintArea, CMYKArea,
// None, None becomes FullPrintArea, None.
std::vector<String> ClearDryInkButtonValues(const std::vector<String>& values) {
  static const wchar_t* const kKnown[] = {L"None", L"FullPrintArea", L"NonWhiteArea", L"SpotColor", L"DoNotApply"};
  std::vector<String> out;
  for (const String& v : values) {
    const bool known = std::any_of(std::begin(kKnown), std::end(kKnown), [&v](const wchar_t* k) { return v == k; });
    if (known && std::find(out.begin(), out.end(), v) == out.end()) out.push_back(v);
  }
  return out;
}

ClearDryInkEnables ClearDryInkEnablesFor(const String& chosen, bool enable) {
  ClearDryInkEnables e;
  e.objectTypes = enable && chosen == L"NonWhiteArea";
  e.glossReduction = enable && chosen == L"FullPrintArea";
  e.range = enable && (chosen == L"FullPrintArea" || chosen == L"NonWhiteArea");
  // This test excludes values instead of listing them, so SpotColor enables the coverage limit but
  // neither the range nor the object types.
  e.coverageLimit = enable && chosen != L"DoNotApply" && chosen != L"None";
  return e;
}

// ---- the panels of colorant versions "2" to "24" ------------------------------------

namespace {

bool Same(const String& a, const wchar_t* b) { return a.CmpNoCase(b) == 0; }
// An empty first key matches nothing, not even another empty key, so fields that ClearDryInkKeys
// leaves unset cannot be hit by accident.
bool SameKey(const String& a, const String& b) { return !a.empty() && a.CmpNoCase(b) == 0; }
bool OneOf(const String& v, std::initializer_list<const wchar_t*> values, bool noCase) {
  for (const wchar_t* x : values)
    if (noCase ? v.CmpNoCase(x) == 0 : v == x) return true;
  return false;
}
String Upper(const String& name) { return HelpTextName(name); }

}  // namespace

// The number is what remains after 11 leading and 4 trailing characters are cut:
// "*ZQColorant12Area" has 17 characters, so Mid(11, 2) yields "12". A key of 15 characters or
// fewer leaves the number as it was constructed.
ColorantKeys ColorantKeysFor(const String& areaKey) {
  ColorantKeys k;
  k.own = areaKey;
  // Whatever lies between the two cuts is the number; no test is made.
  if (areaKey.length() > 15) k.number = areaKey.Mid(11, areaKey.length() - 15);
  const String base = L"*ZQColorant" + k.number;
  k.opt = base + L"Opt";
  for (const wchar_t* type : {L"Text", L"Graphic", L"Image", L"Spot"}) k.objectTypes.push_back(base + type);
  k.pass = base + L"Pass";
  k.rangeType = base + L"_RangeType";
  k.rangeValue = base + L"_RangeValue";
  k.limitCoverage = base + L"_LimitCoverage";
  // Equals the Image entry in objectTypes, which is how ClearDryInkV3Sub singles it out for Gold
  // and Silver.
  k.image = base + L"Image";
  k.invert = base + L"Invert";
  k.knockout = base + L"Knockout";
  k.printOrder = base + L"PrintOrder";
  k.enable = base + L"Enable";
  k.optimised = base + L"Optimised";
  return k;
}

ColorantKeys ClearDryInkKeys() {
  ColorantKeys k;
  k.own = L"*ZQClearCoat";
  k.objectTypes = {L"*ZQTextClearCoat", L"*ZQGraphicClearCoat", L"*ZQImageClearCoat", L"*ZQSpotColorClearCoat"};
  k.rangeType = L"*ZQClearDryInk_RangeType";
  k.rangeValue = L"*ZQClearDryInk_RangeValue";
  k.limitCoverage = L"*ZQClearDryInk_LimitCoverage";
  return k;
}

namespace {

bool IsObjectTypeKey(const ColorantKeys& keys, const String& key) {
  return std::any_of(keys.objectTypes.begin(), keys.objectTypes.end(),
                     [&key](const String& k) { return SameKey(k, key); });
}

ColorantSub ClearDryInkV2Sub(const ColorantKeys& k, const String& key) {
  if (SameKey(k.rangeValue, key) || Same(key, L"*ZQClearDryInk_GlossReduction")) return ColorantSub::None;
  if (SameKey(k.rangeType, key)) return ColorantSub::Range;
  if (SameKey(k.limitCoverage, key)) return ColorantSub::Coverage;
  // Whatever is left becomes an object type, so a key added to this panel's list turns into one
  // unless it is excluded above.
  return ColorantSub::ObjectType;
}

// White gets the pass choice but no object types or coverage limit. Clear and Special get object
// types, coverage and the no-toner limit; Gold and Silver get coverage and the object types
// without Image. The range does not depend on the colorant.
ColorantSub ClearDryInkV3Sub(const ColorantKeys& k, const String& key, const String& c) {
  const bool objectColorant = OneOf(c, {L"Clear", L"Special", L"Gold", L"Silver"}, true);
  if (IsObjectTypeKey(k, key)) {
    if (!objectColorant) return ColorantSub::None;
    if (OneOf(c, {L"Gold", L"Silver"}, true) && SameKey(k.image, key)) return ColorantSub::None;
    return ColorantSub::ObjectType;
  }
  if (SameKey(k.pass, key) && Same(c, L"White")) return ColorantSub::Pass;
  if (SameKey(k.rangeType, key)) return ColorantSub::Range;
  if (SameKey(k.rangeValue, key)) return ColorantSub::None;
  if (SameKey(k.limitCoverage, key) && objectColorant) return ColorantSub::Coverage;
  if (Same(key, L"*ZQColorant_NoTonerLimit") && OneOf(c, {L"Clear", L"Special"}, true)) return ColorantSub::NoTonerLimit;
  return ColorantSub::None;
}

ColorantSub ClearDryInkV4Sub(const ColorantKeys& k, const String& key, const ColorantSubContext& x) {
  if (IsObjectTypeKey(k, key) && OneOf(x.colorant, {L"Clear", L"White"}, true)) return ColorantSub::ObjectType;
  if (SameKey(k.rangeType, key)) return ColorantSub::Range;
  // The callback is tested before it is called; without one the print order is not offered.
  if (SameKey(k.printOrder, key) && Same(x.colorant, L"White") && x.autoTwoPass && x.kindOf && x.kindOf(key) == 3)
    return ColorantSub::PrintOrder;
  return ColorantSub::None;
}

ColorantSub SelectiveWhiteSub(const ColorantKeys& k, const String& key, const ColorantSubContext& x) {
  const bool checkBox = x.kindOf && x.kindOf(key) == 5;
  if (SameKey(k.optimised, key) && checkBox) return ColorantSub::Optimised;
  if (SameKey(k.enable, key) && checkBox) return ColorantSub::Enable;
  return ColorantSub::None;
}

ColorantSub MarloSub(const ColorantKeys& k, const String& key, const ColorantSubContext& x) {
  const String& c = x.colorant;
  if (IsObjectTypeKey(k, key) && !c.empty()) return ColorantSub::ObjectType;
  if (SameKey(k.pass, key) && !c.empty()) return ColorantSub::Pass;
  if (SameKey(k.rangeType, key)) return ColorantSub::Range;
  if (SameKey(k.rangeValue, key)) return ColorantSub::None;
  if (SameKey(k.limitCoverage, key)) return ColorantSub::Coverage;
  if (Same(key, L"*ZQColorant_NoTonerLimit")) return ColorantSub::NoTonerLimit;
  // For White, knockout is offered only while whiteFirstLive is false; for Special it does not
  // depend on that flag.
  if (SameKey(k.knockout, key))
    return (Same(c, L"White") && !x.whiteFirstLive) || Same(c, L"Special") ? ColorantSub::Knockout : ColorantSub::None;
  if (SameKey(k.invert, key)) return ColorantSub::Invert;
  if (SameKey(k.optimised, key) && !Same(c, L"White") && x.whiteFirstModel && x.kindOf && x.kindOf(key) == 5)
    return ColorantSub::Optimised;
  return ColorantSub::None;
}

}  // namespace

ColorantSub ColorantSubFor(const ColorantKeys& keys, const String& key, const ColorantSubContext& context) {
  // Must come first: ClearDryInkV2Sub would otherwise take the panel's own key for an object type.
  if (SameKey(keys.own, key)) return ColorantSub::None;
  switch (context.panel) {
    case ColorantPanel::ClearDryInkV2: return ClearDryInkV2Sub(keys, key);
    case ColorantPanel::ClearDryInkV3: return ClearDryInkV3Sub(keys, key, context.colorant);
    case ColorantPanel::ClearDryInkV4: return ClearDryInkV4Sub(keys, key, context);
    case ColorantPanel::SelectiveWhiteV5: return SelectiveWhiteSub(keys, key, context);
    case ColorantPanel::Marlo: return MarloSub(keys, key, context);
    case ColorantPanel::ClearCoatRadio: break;
  }
  return ColorantSub::None;
}

ColorantButtons ColorantButtonsFor(ColorantPanel panel, const std::vector<String>& values, const String& colorant) {
  ColorantButtons out;
  if (panel == ColorantPanel::ClearDryInkV2) {
    out.values = ClearDryInkButtonValues(values);
    return out;
  }
  // Gold with None, FullPrintArea and NonWhiteArea is left with None and NonWhiteArea. passAfter
  // still names the missing button, and ClearDryInkUI_V3::CreateOptionButtons then puts the pass
  // area after the last one.
  const bool noFullArea = panel != ColorantPanel::Marlo && OneOf(colorant, {L"Gold", L"Silver"}, true);
  for (const String& v : values) {
    if (noFullArea && Same(v, L"FullPrintArea")) continue;
    if (std::find(out.values.begin(), out.values.end(), v) == out.values.end()) out.values.push_back(v);
  }
  out.passAfter = L"FullPrintArea";
  out.objectAfter = panel == ColorantPanel::SelectiveWhiteV5 ? L"CMYKArea" : L"NonWhiteArea";
  return out;
}

bool ColorantRangeAllowed(ColorantPanel panel, const String& v, bool enable) {
  if (!enable) return false;
  switch (panel) {
    case ColorantPanel::ClearDryInkV2: return OneOf(v, {L"FullPrintArea", L"NonWhiteArea"}, false);
    case ColorantPanel::ClearDryInkV4:
      return OneOf(v, {L"FullPrintArea", L"NonWhiteArea", L"CMYKArea", L"ReplaceCMYK"}, false);
    default: return OneOf(v, {L"FullPrintArea", L"NonWhiteArea", L"WithWhiteArea"}, false);
  }
}

CoverageLimitPlan PlanCoverageLimit(ColorantPanel panel, const String& v, bool enable, bool reset,
                                    const String& noTonerLimit) {
  CoverageLimitPlan p;
  const bool marlo = panel == ColorantPanel::Marlo;
  bool e = enable && (marlo ? OneOf(v, {L"FullPrintArea", L"NonWhiteArea", L"WithWhiteArea", L"CMYKArea"}, false)
                            : OneOf(v, {L"FullPrintArea", L"NonWhiteArea", L"WithWhiteArea"}, false));
  // While no option is chosen a reset is ignored, so nothing is overwritten before there is a
  // choice.
  const bool r = reset && !v.empty();
  p.noTonerEnabled = e;
  p.noTonerReset = !e && r;
  // Runs after the no-toner fields are set, so an empty or False limit locks the spin but leaves
  // the no-toner control usable. For version 3 with NonWhiteArea, enable, reset and "False",
  // noTonerEnabled is true, noTonerReset false, spinEnabled false and spinReset true. Marlo skips
  // this gate.
  if (!marlo && e && (noTonerLimit.empty() || Same(noTonerLimit, L"False"))) e = false;
  p.spinEnabled = e;
  p.spinReset = !e && r;
  return p;
}

std::vector<String> ClearDryInkHelpNames(int kind, const ColorantDescriptionState& s) {
  switch (kind) {
    case kDescObjects: return {HelpTextName(L"*ZQTextClearCoat")};
    case kDescRange:
      // With the range disabled the text falls back to that of the chosen option, as for a kind
      // not handled here.
      if (s.rangeEnabled) return {HelpTextName(L"*ZQClearDryInk_RangeType", s.rangeType)};
      break;
    case kDescCoverage: return {HelpTextName(L"*ZQClearDryInk_LimitCoverage")};
    default: break;
  }
  return {HelpTextName(L"*ZQClearCoat", s.chosen)};
}

std::vector<String> ColorantHelpNames(ColorantPanel panel, const ColorantKeys& keys, int kind,
                                      const ColorantDescriptionState& s) {
  if (panel == ColorantPanel::ClearDryInkV2) return ClearDryInkHelpNames(kind, s);
  const String tail = L"_HELP_" + s.colorant;
  const bool marlo = panel == ColorantPanel::Marlo;
  // Starts with one general name; a case below replaces it only when its own condition holds, so
  // the list never comes back empty.
  std::vector<String> names;
  if (marlo && !Same(s.enableValue, L"True"))
    names.push_back(L"SPECIALTYTONERS_KESTA_ENABLE_FALSE" + tail);
  else
    names.push_back(L"SPECIALTYTONERS_" + s.chosen + tail);
  switch (kind) {
    case kDescObjects:
      // Only the first checked object counts. With number "1", "*ZQColorant1Spot" is cut at 12 to
      // "Spot", and colorant White ends in "SPECIALTYTONERS_ZQSPOTCOLOR_HELP_WHITE".
      if (!s.checkedObjects.empty()) {
        // The type follows the whole colorant number.
        String type = s.checkedObjects.front().Mid(11 + keys.number.length());
        if (Same(type, L"Spot")) type += L"Color";
        names = {L"SPECIALTYTONERS_ZQ" + type + tail};
      }
      break;
    case kDescRange:
      if (!marlo)
        names = {L"SPECIALTYTONERS_RANGETYPE_ALLPAGES" + tail};
      else if (s.rangeEnabled)
        names = {L"SPECIALTYTONERS_RANGETYPE_" + s.rangeType + tail};
      break;
    case kDescCoverage:
      names = {(marlo ? L"SPECIALTYTONERS_KESTA_LIMITCOVERAGE" : L"SPECIALTYTONERS_LIMITCOVERAGE") + tail};
      break;
    case kDescPasses:
      // A pass value other than One, an empty one included, selects the two-pass text.
      if (!marlo && s.passEnabled)
        names = {String(L"SPECIALTYTONERS_") + (Same(s.passValue, L"One") ? L"1" : L"2") + L"PASS" + tail};
      break;
    case kDescNoToner:
      if (marlo && s.noTonerLimit == L"True") names = {L"SPECIALTYTONERS_NOTONERLIMIT" + tail};
      break;
    case kDescInvert:
      if (marlo && s.invert == L"True") names = {L"SPECIALTYTONERS_INVERT" + tail};
      break;
    case kDescKnockout:
      if (marlo && s.knockout == L"True") names = {L"SPECIALTYTONERS_KNOCKOUT" + tail};
      break;
    case kDescOptimised:
      if (marlo && s.optimisedExists && Same(s.optimised, L"True")) names = {L"SPECIALTYTONERS_OPTIMISE" + tail};
      break;
    default: break;
  }
  // Chosen values and colorants can arrive in mixed case, so the finished name is raised as a
  // whole. HelpTextName also strips a leading asterisk, which these names do not have.
  for (String& n : names) n = Upper(n);
  return names;
}

String ColorantFallbackText() {
  return String(L"Description is not available because Two-Way Communication is not enabled. Please refer to "
                L"Driver Help for instructions to enable Two-Way Communication.") +
         L"\n\n";
}

}  // namespace qvcolour
