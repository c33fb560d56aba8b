// The specialty-colorant panels' window-free rules.
#include <gtest/gtest.h>

#include "quillset/ui/colour/ColorantRules.h"

using namespace qvcolour;

namespace {

// Checks the rules that turn a version text, a colorant key and the current choices into a panel,
// its buttons, its sub-controls, their enabled states and the names of their help texts. Most
// tests walk a table of inputs and expected results and label a failure with the row's input, so a
// new case is usually one more row. Results come back as String and pass through S, which copies
// them as UTF-8 into std::string so they compare by content with narrow literals. Sub and Subs
// likewise flatten enum results into one readable line. The tests share no state, but the last one
// changes a single state object step by step, so its statements depend on their order.
std::string S(const String& s) { return std::string(s.utf8_str()); }

TEST(ColorantRules, ThePanelFollowsTheWholeVersionText) {
  const struct {
    // The text is matched whole, with no trimming and no reading as a number: " 2" and "2.0" both
    // miss "2" and get ClearCoatRadio, as do the empty text and "25".
    const char* version;
    ColorantPanel panel;
  } rows[] = {
      {"2", ColorantPanel::ClearDryInkV2},     {"20", ColorantPanel::ClearDryInkV3},
      {"21", ColorantPanel::ClearDryInkV3},    {"22", ColorantPanel::ClearDryInkV4},
      {"23", ColorantPanel::SelectiveWhiteV5}, {"24", ColorantPanel::Marlo},
      {" 2", ColorantPanel::ClearCoatRadio},   {"2.0", ColorantPanel::ClearCoatRadio},
      {"", ColorantPanel::ClearCoatRadio},     {"25", ColorantPanel::ClearCoatRadio},
  };
  for (const auto& r : rows) EXPECT_EQ(ColorantPanelForVersion(String(r.version)), r.panel) << r.version;
}

TEST(ColorantRules, HelpTextNamesAndObjectTypes) {
  // The star goes, the letters become upper case and an underscore joins the two parts.
  EXPECT_EQ(S(HelpTextName(L"*ZQClearCoat", L"FullPrintArea")), "ZQCLEARCOAT_FULLPRINTAREA");
  // Without a second part there is no trailing underscore.
  EXPECT_EQ(S(HelpTextName(L"*ZQTextClearCoat")), "ZQTEXTCLEARCOAT");
  EXPECT_EQ(S(HelpTextName(L"*ZQClearDryInk_RangeType", L"AllPages")), "ZQCLEARDRYINK_RANGETYPE_ALLPAGES");
  // A key without a star is taken as it is, and the space inside the value stays.
  EXPECT_EQ(S(HelpTextName(L"ZQNoStar", L"mixed Case")), "ZQNOSTAR_MIXED CASE");

  // The type follows the colorant number however many digits it has.
  const struct {
    // The number has to match in full: "*ZQColorant1Text" asked for colorant 12 gives an empty
    // type, and so does a key that ends right after its number. "Spot" comes back as "SpotColor",
    // while "graphic" keeps its lower case.
    const char* key;
    int colorant;
    const char* type;
  } rows[] = {
      {"*ZQColorant1Text", 1, "Text"},      {"*ZQColorant12Text", 12, "Text"},
      {"*ZQColorant12Spot", 12, "SpotColor"}, {"*ZQColorant3graphic", 3, "graphic"},
      {"*ZQColorant1Text", 12, ""},         {"*ZQColorant12", 12, ""},
  };
  for (const auto& r : rows) EXPECT_EQ(S(ColorantObjectType(String(r.key), r.colorant)), r.type) << r.key;
}

TEST(ColorantRules, ButtonsAndEnablesOfTheClearDryInkPanel) {
  const std::vector<String> values{L"NonWhiteArea", L"Other", L"None", L"NonWhiteArea", L"SpotColor"};
  const std::vector<String> buttons = ClearDryInkButtonValues(values);
  // ASSERT rather than EXPECT, since the lines below index the vector and must not run on a
  // shorter one. Five values go in and three buttons come out.
  ASSERT_EQ(buttons.size(), 3u);
  EXPECT_EQ(S(buttons[0]), "NonWhiteArea");
  EXPECT_EQ(S(buttons[2]), "SpotColor");

  const struct {
    // The chosen value decides which groups are live, and enable false overrides it: NonWhiteArea
    // opens everything but gloss reduction, yet the last row, with the same value and enable
    // false, has all four off. Gloss reduction goes with FullPrintArea alone in this table.
    const char* chosen;
    bool enable, objects, gloss, range, coverage;
  } rows[] = {
      {"NonWhiteArea", true, true, false, true, true},  {"FullPrintArea", true, false, true, true, true},
      {"SpotColor", true, false, false, false, true},    {"None", true, false, false, false, false},
      {"DoNotApply", true, false, false, false, false}, {"NonWhiteArea", false, false, false, false, false},
  };
  for (const auto& r : rows) {
    const ClearDryInkEnables e = ClearDryInkEnablesFor(String(r.chosen), r.enable);
    EXPECT_EQ(e.objectTypes, r.objects) << r.chosen;
    EXPECT_EQ(e.glossReduction, r.gloss) << r.chosen;
    EXPECT_EQ(e.range, r.range) << r.chosen;
    EXPECT_EQ(e.coverageLimit, r.coverage) << r.chosen;
  }
}

}  // namespace

namespace {

std::string Sub(ColorantSub s) {
  // There is no default label, so a compiler that warns about unhandled enumerators can point here
  // when one is added. The return after the switch covers a value outside the list.
  switch (s) {
    case ColorantSub::None: return "-";
    case ColorantSub::ObjectType: return "object";
    case ColorantSub::Pass: return "pass";
    case ColorantSub::Range: return "range";
    case ColorantSub::Coverage: return "coverage";
    case ColorantSub::NoTonerLimit: return "notoner";
    case ColorantSub::Knockout: return "knockout";
    case ColorantSub::Invert: return "invert";
    case ColorantSub::Optimised: return "optimised";
    case ColorantSub::Enable: return "enable";
    case ColorantSub::PrintOrder: return "printorder";
  }
  return "?";
}

// The sub-controls a colorant's keys get, joined in key order.
std::string Subs(ColorantPanel panel, const char* colorant, bool whiteFirstLive = false, bool whiteFirstModel = false,
                 bool autoTwoPass = false) {
  // Everything is judged from the point of view of colorant 3, so the key of colorant 4 at the end
  // of the list must add nothing to the result.
  const ColorantKeys keys = ColorantKeysFor(L"*ZQColorant3Area");
  ColorantSubContext x;
  x.panel = panel;
  x.colorant = colorant;
  x.whiteFirstLive = whiteFirstLive;
  x.whiteFirstModel = whiteFirstModel;
  x.autoTwoPass = autoTwoPass;
  // The kind depends on the key's ending alone; the PrintOrder key is the one entry in the list
  // that gets 3.
  x.kindOf = [](const String& key) { return key.EndsWith(L"PrintOrder") ? 3 : 5; };
  // The order here is the order of words in the expected strings, so moving an entry changes every
  // row that uses it. The first key is in lower case on purpose of the check: it is the colorant's
  // own area key and yields no sub-control.
  const wchar_t* list[] = {L"*zqcolorant3area", L"*ZQColorant3Text", L"*ZQColorant3Graphic", L"*ZQColorant3Image",
                           L"*ZQColorant3Spot", L"*ZQColorant3Pass", L"*ZQColorant3_RangeType",
                           L"*ZQColorant3_RangeValue", L"*ZQColorant3_LimitCoverage", L"*ZQColorant_NoTonerLimit",
                           L"*ZQColorant3Knockout", L"*ZQColorant3Invert", L"*ZQColorant3Optimised",
                           L"*ZQColorant3Enable", L"*ZQColorant3PrintOrder", L"*ZQColorant4Text"};
  std::string out;
  for (const wchar_t* key : list) {
    const ColorantSub s = ColorantSubFor(keys, key, x);
    // Keys without a sub-control leave no mark, and the space is added only once something is
    // there, so the text never starts with a blank.
    if (s != ColorantSub::None) out += (out.empty() ? "" : " ") + Sub(s);
  }
  return out;
}

TEST(ColorantRules, TheKeysOfAColorantFollowItsNumber) {
  const ColorantKeys k = ColorantKeysFor(L"*ZQColorant12Area");
  EXPECT_EQ(S(k.number), "12");
  EXPECT_EQ(S(k.opt), "*ZQColorant12Opt");
  // Index 3 of the object types is the Spot key, so the order of that array matters to this check.
  EXPECT_EQ(S(k.objectTypes[3]), "*ZQColorant12Spot");
  EXPECT_EQ(S(k.rangeValue), "*ZQColorant12_RangeValue");
  EXPECT_EQ(S(k.enable), "*ZQColorant12Enable");
  // No test is made: whatever lies between the cuts is the number.
  EXPECT_EQ(S(ColorantKeysFor(L"*ZQColorantXArea").pass), "*ZQColorantXPass");
}

TEST(ColorantRules, SubControlsByPanelAndColorant) {
  const struct {
    ColorantPanel panel;
    const char* colorant;
    // The 0 and 1 in the rows are constants that fit a bool, so brace initialisation accepts them.
    // Two-pass adds printorder for White on ClearDryInkV4 but not for Special. On Marlo, White has
    // knockout with both white-first flags off and loses it with both on, while Special keeps it
    // with both on.
    bool live, model, twoPass;
    const char* subs;
  } rows[] = {
      {ColorantPanel::ClearDryInkV3, "Clear", 0, 0, 0, "object object object object range coverage notoner"},
      {ColorantPanel::ClearDryInkV3, "gold", 0, 0, 0, "object object object range coverage"},
      {ColorantPanel::ClearDryInkV3, "White", 0, 0, 0, "pass range"},
      {ColorantPanel::ClearDryInkV3, "", 0, 0, 0, "range"},
      {ColorantPanel::ClearDryInkV4, "White", 0, 0, 0, "object object object object range"},
      {ColorantPanel::ClearDryInkV4, "White", 0, 0, 1, "object object object object range printorder"},
      {ColorantPanel::ClearDryInkV4, "Special", 0, 0, 1, "range"},
      {ColorantPanel::SelectiveWhiteV5, "White", 0, 0, 0, "optimised enable"},
      {ColorantPanel::Marlo, "White", 0, 0, 0,
       "object object object object pass range coverage notoner knockout invert"},
      {ColorantPanel::Marlo, "White", 1, 1, 0, "object object object object pass range coverage notoner invert"},
      {ColorantPanel::Marlo, "Special", 1, 1, 0,
       "object object object object pass range coverage notoner knockout invert optimised"},
      {ColorantPanel::Marlo, "Gold", 0, 1, 0,
       "object object object object pass range coverage notoner invert optimised"},
      {ColorantPanel::Marlo, "", 0, 1, 0, "range coverage notoner invert optimised"},
  };
  for (const auto& r : rows)
    EXPECT_EQ(Subs(r.panel, r.colorant, r.live, r.model, r.twoPass), r.subs) << r.colorant << int(r.panel);

  // Version "2": the fixed keys, any other key a check box.
  const ColorantKeys v2 = ClearDryInkKeys();
  ColorantSubContext x;
  // The key matches although its case differs from the usual spelling.
  EXPECT_EQ(Sub(ColorantSubFor(v2, L"*zqcleardryink_limitcoverage", x)), "coverage");
  EXPECT_EQ(Sub(ColorantSubFor(v2, L"*ZQClearDryInk_GlossReduction", x)), "-");
  EXPECT_EQ(Sub(ColorantSubFor(v2, L"*ZQClearDryInk_RangeValue", x)), "-");
  EXPECT_EQ(Sub(ColorantSubFor(v2, L"*ZQClearCoat", x)), "-");
  EXPECT_EQ(Sub(ColorantSubFor(v2, L"*ZQTextClearCoat", x)), "object");
}

TEST(ColorantRules, ButtonsRangesAndCoverageLimits) {
  const std::vector<String> values{L"FullPrintArea", L"NonWhiteArea", L"CMYKArea", L"DoNotApply"};
  // GOLD in capitals still counts as gold: on this panel FullPrintArea drops out, so four values
  // become three and NonWhiteArea moves to the front. Marlo keeps all four for the same colorant.
  ColorantButtons gold = ColorantButtonsFor(ColorantPanel::ClearDryInkV3, values, L"GOLD");
  ASSERT_EQ(gold.values.size(), 3u);
  EXPECT_EQ(S(gold.values[0]), "NonWhiteArea");
  EXPECT_EQ(S(gold.objectAfter), "NonWhiteArea");
  EXPECT_EQ(ColorantButtonsFor(ColorantPanel::Marlo, values, L"Gold").values.size(), 4u);
  // The value that the object types follow depends on the panel: CMYKArea here, NonWhiteArea for
  // gold above.
  EXPECT_EQ(S(ColorantButtonsFor(ColorantPanel::SelectiveWhiteV5, values, L"White").objectAfter), "CMYKArea");

  EXPECT_TRUE(ColorantRangeAllowed(ColorantPanel::ClearDryInkV3, L"WithWhiteArea", true));
  EXPECT_FALSE(ColorantRangeAllowed(ColorantPanel::ClearDryInkV4, L"WithWhiteArea", true));
  EXPECT_TRUE(ColorantRangeAllowed(ColorantPanel::ClearDryInkV4, L"ReplaceCMYK", true));
  EXPECT_FALSE(ColorantRangeAllowed(ColorantPanel::ClearDryInkV2, L"SpotColor", true));
  // With the last argument false, even FullPrintArea gets no range.
  EXPECT_FALSE(ColorantRangeAllowed(ColorantPanel::ClearDryInkV3, L"FullPrintArea", false));

  const struct {
    ColorantPanel panel;
    // On ClearDryInkV3 the spin follows the no-toner value: "True" turns it on, "false" turns it
    // off and resets it. On Marlo "False" leaves it on. An empty choice switches both controls off
    // but resets neither, even with reset set.
    const char *chosen, *noToner;
    bool enable, reset;
    bool noTonerOn, noTonerReset, spinOn, spinReset;
  } rows[] = {
      {ColorantPanel::ClearDryInkV3, "FullPrintArea", "True", 1, 1, 1, 0, 1, 0},
      {ColorantPanel::ClearDryInkV3, "FullPrintArea", "false", 1, 1, 1, 0, 0, 1},
      {ColorantPanel::ClearDryInkV3, "FullPrintArea", "", 1, 0, 1, 0, 0, 0},
      {ColorantPanel::ClearDryInkV3, "CMYKArea", "True", 1, 1, 0, 1, 0, 1},
      {ColorantPanel::ClearDryInkV3, "", "True", 1, 1, 0, 0, 0, 0},
      {ColorantPanel::Marlo, "CMYKArea", "False", 1, 1, 1, 0, 1, 0},
      {ColorantPanel::Marlo, "NonWhiteArea", "True", 0, 1, 0, 1, 0, 1},
  };
  for (const auto& r : rows) {
    // The no-toner text is the last argument although it stands third in the row.
    const CoverageLimitPlan p = PlanCoverageLimit(r.panel, String(r.chosen), r.enable, r.reset, String(r.noToner));
    EXPECT_EQ(p.noTonerEnabled, r.noTonerOn) << r.chosen << r.noToner;
    EXPECT_EQ(p.noTonerReset, r.noTonerReset) << r.chosen << r.noToner;
    EXPECT_EQ(p.spinEnabled, r.spinOn) << r.chosen << r.noToner;
    EXPECT_EQ(p.spinReset, r.spinReset) << r.chosen << r.noToner;
  }
}

TEST(ColorantRules, DescriptionNamesByKind) {
  const ColorantKeys k = ColorantKeysFor(L"*ZQColorant12Area");
  ColorantDescriptionState s;
  s.chosen = L"FullPrintArea";
  s.colorant = L"Clear";
  // The state is captured by reference, so each call sees whatever the lines before it have set.
  auto names = [&](ColorantPanel panel, int kind) {
    std::string out;
    for (const String& n : ColorantHelpNames(panel, k, kind, s)) out += (out.empty() ? "" : " ") + S(n);
    return out;
  };
  EXPECT_EQ(names(ColorantPanel::ClearDryInkV3, kDescValue), "SPECIALTYTONERS_FULLPRINTAREA_HELP_CLEAR");
  // With no object checked, the objects description falls back to the name of the chosen value.
  EXPECT_EQ(names(ColorantPanel::ClearDryInkV3, kDescObjects), "SPECIALTYTONERS_FULLPRINTAREA_HELP_CLEAR");
  // The object type after the whole number (a two-digit colorant here).
  s.checkedObjects = {L"*ZQColorant12Spot", L"*ZQColorant12Text"};
  EXPECT_EQ(names(ColorantPanel::ClearDryInkV3, kDescObjects), "SPECIALTYTONERS_ZQSPOTCOLOR_HELP_CLEAR");
  EXPECT_EQ(names(ColorantPanel::ClearDryInkV3, kDescRange), "SPECIALTYTONERS_RANGETYPE_ALLPAGES_HELP_CLEAR");
  EXPECT_EQ(names(ColorantPanel::ClearDryInkV3, kDescCoverage), "SPECIALTYTONERS_LIMITCOVERAGE_HELP_CLEAR");
  s.colorant = L"White";
  s.passValue = L"one";
  // A pass value counts only while passes are enabled; until then the chosen value's name is used,
  // and afterwards "one" gives 1PASS and "Two" gives 2PASS.
  EXPECT_EQ(names(ColorantPanel::ClearDryInkV3, kDescPasses), "SPECIALTYTONERS_FULLPRINTAREA_HELP_WHITE");
  s.passEnabled = true;
  EXPECT_EQ(names(ColorantPanel::ClearDryInkV3, kDescPasses), "SPECIALTYTONERS_1PASS_HELP_WHITE");
  s.passValue = L"Two";
  EXPECT_EQ(names(ColorantPanel::ClearDryInkV3, kDescPasses), "SPECIALTYTONERS_2PASS_HELP_WHITE");

  // Version "24": a colorant not enabled says so first.
  s.colorant = L"Silver";
  EXPECT_EQ(names(ColorantPanel::Marlo, kDescValue), "SPECIALTYTONERS_KESTA_ENABLE_FALSE_HELP_SILVER");
  s.enableValue = L"true";
  EXPECT_EQ(names(ColorantPanel::Marlo, kDescValue), "SPECIALTYTONERS_FULLPRINTAREA_HELP_SILVER");
  // Passes are still enabled with "Two" from above, yet this panel answers with the chosen value's
  // name for Silver.
  EXPECT_EQ(names(ColorantPanel::Marlo, kDescPasses), "SPECIALTYTONERS_FULLPRINTAREA_HELP_SILVER");
  EXPECT_EQ(names(ColorantPanel::Marlo, kDescCoverage), "SPECIALTYTONERS_KESTA_LIMITCOVERAGE_HELP_SILVER");
  // Here the range must be enabled before it is described, whereas ClearDryInkV3 gave its ALLPAGES
  // name above without that being set.
  EXPECT_EQ(names(ColorantPanel::Marlo, kDescRange), "SPECIALTYTONERS_FULLPRINTAREA_HELP_SILVER");
  s.rangeEnabled = true;
  s.rangeType = L"PageRange";
  EXPECT_EQ(names(ColorantPanel::Marlo, kDescRange), "SPECIALTYTONERS_RANGETYPE_PAGERANGE_HELP_SILVER");
  s.invert = L"True";
  s.knockout = L"true";  // exactly "True" only
  EXPECT_EQ(names(ColorantPanel::Marlo, kDescInvert), "SPECIALTYTONERS_INVERT_HELP_SILVER");
  EXPECT_EQ(names(ColorantPanel::Marlo, kDescKnockout), "SPECIALTYTONERS_FULLPRINTAREA_HELP_SILVER");
  s.optimised = L"TRUE";
  EXPECT_EQ(names(ColorantPanel::Marlo, kDescOptimised), "SPECIALTYTONERS_FULLPRINTAREA_HELP_SILVER");
  // The value "TRUE" has no effect until the control is marked as existing; once it is, capitals
  // are accepted, unlike the exact match for knockout.
  s.optimisedExists = true;
  EXPECT_EQ(names(ColorantPanel::Marlo, kDescOptimised), "SPECIALTYTONERS_OPTIMISE_HELP_SILVER");

  // Version "2".
  s.chosen = L"NonWhiteArea";
  s.rangeEnabled = false;
  // These names carry no colorant ending, though the state still says Silver.
  EXPECT_EQ(names(ColorantPanel::ClearDryInkV2, kDescValue), "ZQCLEARCOAT_NONWHITEAREA");
  EXPECT_EQ(names(ColorantPanel::ClearDryInkV2, kDescObjects), "ZQTEXTCLEARCOAT");
  EXPECT_EQ(names(ColorantPanel::ClearDryInkV2, kDescRange), "ZQCLEARCOAT_NONWHITEAREA");
  s.rangeEnabled = true;
  // PAGERANGE comes from the range type set in the version "24" part, which is still in the state.
  EXPECT_EQ(names(ColorantPanel::ClearDryInkV2, kDescRange), "ZQCLEARDRYINK_RANGETYPE_PAGERANGE");
  EXPECT_EQ(names(ColorantPanel::ClearDryInkV2, kDescCoverage), "ZQCLEARDRYINK_LIMITCOVERAGE");
}

}  // namespace
