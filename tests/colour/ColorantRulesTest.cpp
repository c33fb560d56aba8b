// The specialty-colorant panels' window-free rules.
#include <gtest/gtest.h>

#include "quillset/ui/colour/ColorantRules.h"

using namespace qvcolour;

namespace {

// Turns the library's string into UTF-8 bytes, so results compare with plain literals and print
// readably when a check fails.
std::string S(const String& s) { return std::string(s.utf8_str()); }

// The text is matched as it stands, not read as a number. " 2" and "2.0" would both parse as 2,
// yet they get the fallback panel, as do the empty text and the unlisted "25". "20" and "21" share
// one panel.
TEST(ColorantRules, ThePanelFollowsTheWholeVersionText) {
  const struct {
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

// The name loses its leading star, if it has one, and is upper-cased; a value is joined on with an
// underscore. A space inside the value stays, as in "MIXED CASE".
TEST(ColorantRules, HelpTextNamesAndObjectTypes) {
  EXPECT_EQ(S(HelpTextName(L"*ZQClearCoat", L"FullPrintArea")), "ZQCLEARCOAT_FULLPRINTAREA");
  EXPECT_EQ(S(HelpTextName(L"*ZQTextClearCoat")), "ZQTEXTCLEARCOAT");
  EXPECT_EQ(S(HelpTextName(L"*ZQClearDryInk_RangeType", L"AllPages")), "ZQCLEARDRYINK_RANGETYPE_ALLPAGES");
  EXPECT_EQ(S(HelpTextName(L"ZQNoStar", L"mixed Case")), "ZQNOSTAR_MIXED CASE");

  // The type follows the colorant number however many digits it has.
  const struct {
    // The number in the key must be the whole colorant number: "*ZQColorant1Text" asked for
    // colorant 12 yields an empty type. So does a key that ends at its number. The type's own
    // letter case is kept, as "graphic" shows.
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
  // Five values give three buttons. The check has to stop the test on failure, since the lines
  // below index into the result.
  ASSERT_EQ(buttons.size(), 3u);
  EXPECT_EQ(S(buttons[0]), "NonWhiteArea");
  EXPECT_EQ(S(buttons[2]), "SpotColor");

  // With enable false each flag is off, even for NonWhiteArea, which otherwise turns on three.
  // Object types go with NonWhiteArea and gloss reduction with FullPrintArea, while SpotColor
  // keeps only the coverage limit.
  const struct {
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
