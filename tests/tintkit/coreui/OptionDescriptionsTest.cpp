// Descriptions of the colour setup controls by id, shown value, link state
// and job mode.
#include <gtest/gtest.h>

#include <map>

#include "tintkit/coreui/OptionDescriptions.h"

namespace {

// Checks which description DescribeOption gives for a control id, with a fake in place of the live
// settings. A test fills the fake's maps and flags, then calls Describe, which passes the fake on
// and returns the text. The path runs from a setting's code to its shown text and from there to an
// option value, and a miss in either map yields an empty string. Each test has its own fake, but
// table tests reuse it across their cases, so shown values stay until they are overwritten.
struct FakeQueries : OptionQueries {
  std::map<int32_t, String> shown;
  std::map<String, String> keys;  // shown text -> option value
  bool spot = false, cmykLink = false, rgbLink = false;
  String GetOptionValue(int32_t code) const override {
    auto it = shown.find(code);
    return it == shown.end() ? String() : it->second;
  }
  String OptionKey(int32_t, const String& text) const override {
    auto it = keys.find(text);
    return it == keys.end() ? String() : it->second;
  }
  bool GetSpotFlag() const override { return spot; }
  bool IsCmykLinkActive() const override { return cmykLink; }
  bool IsRgbLinkActive() const override { return rgbLink; }
};

// Tells "no description" from "an empty description": the marker text survives when DescribeOption
// returns false, while a true result with empty text comes back as "". A false result that still
// touched the text fails here.
String Describe(int id, bool jobMode, const FakeQueries& q) {
  String text = "unchanged";
  if (!DescribeOption(id, jobMode, q, text)) EXPECT_EQ(text, "unchanged") << id;
  return text;
}

TEST(OptionDescriptions, FixedTextsAndIdsWithoutOne) {
  FakeQueries q;
  EXPECT_EQ(Describe(6000, true, q), "Settings for CMYK and grayscale data.");
  EXPECT_EQ(Describe(6006, false, q), "Printer");
  EXPECT_EQ(Describe(6037, true, q), Describe(6011, true, q));
  EXPECT_TRUE(Describe(6058, true, q).StartsWith("Optimizes shadow detail"));
  for (int id : {-1, 5999, 6023, 6029, 6054, 6057, 6059}) EXPECT_EQ(Describe(id, true, q), "unchanged") << id;
  EXPECT_NE(Describe(6007, true, q), Describe(6030, false, q));
  EXPECT_TRUE(Describe(6030, true, q).Contains("this job's"));
}

TEST(OptionDescriptions, CmykSourceByLinkAndValue) {
  FakeQueries q;
  // "Unknown" is left out on purpose of the lookup: it gets an empty option value and must fall
  // back to the general text, as "Coated" does.
  q.keys = {{"No Conversion", "SIMNONE"}, {"Off", "MATCHCOPY"}, {"Coated", "COATED"}};
  struct Case {
    const char* shown;
    bool link;
    const char* starts;
  } cases[] = {
      {"No Conversion", false, "CMYK source set to \"No Conversion\" by-passes conversion"},
      {"No Conversion", true, "Use selected \"Device Link\" profile."},
      {"Off", false, "CMYK source set to \"Huecraft off\" by-passes both"},
      {"Coated", false, "Use selected profile for untagged CMYK"},
      {"Unknown", false, "Use selected profile for untagged CMYK"},
  };
  for (const Case& c : cases) {
    q.shown[2] = c.shown;
    q.cmykLink = c.link;
    EXPECT_TRUE(Describe(6032, true, q).StartsWith(c.starts)) << c.shown << c.link;
  }
}

TEST(OptionDescriptions, ListsByOptionValue) {
  FakeQueries q;
  // The lookup goes by text alone and ignores the setting's code, so "Off" means OFF for each list
  // in the table.
  q.keys = {{"Proof", "BETR"},     {"Vivid", "FAST"},       {"Photo", "PHOTOGRAPHIC"}, {"Odd", "ODD"},
            {"Off", "OFF"},        {"All", "TEXTGRAPHICSIMAG"}, {"Rich", "BLACKRICHON"}, {"Text", "TEXTONLY"},
            {"None", "NONE"}};
  struct Case {
    int id;
    int32_t code;
    const char* shown;
    bool jobMode;
    const char* want;  // a part of the text; "" for nothing shown
  } cases[] = {
      {6010, 3, "Proof", true, "Incompatible with paper simulation."},
      {6034, 3, "Vivid", false, "when accuracy is less of a concern"},
      {6010, 3, "Odd", true, ""},
      {6014, 1, "Photo", true, "smooth color transitions"},
      {6017, 9, "Off", true, "Custom processing is not applied."},
      {6047, 10, "All", true, "applied to all object types"},
      {6045, 9, "", true, "Gray RGB objects of the selected types"},
      {6019, 10, "Odd", true, "Gray CMYK objects of the selected types"},
      {6049, 6, "Rich", true, "plus cyan"},
      {6020, 6, "Off", true, "Incompatible with black overprint."},
      {6020, 6, "", true, ""},
      {6051, 7, "Text", true, "overprint text only"},
      {6021, 7, "", true, ""},
      {6039, 0, "None", true, "uses profile embedded in RGB data"},
  };
  for (const Case& c : cases) {
    q.shown[c.code] = c.shown;
    String text = Describe(c.id, c.jobMode, q);
    // An empty want stands for no description. For instance "Odd" maps to ODD, which id 6010 has
    // no text for, so Describe returns its marker.
    if (*c.want)
      EXPECT_TRUE(text.Contains(c.want)) << c.id << " " << c.shown << ": " << text;
    else
      EXPECT_EQ(text, "unchanged") << c.id << " " << c.shown;
  }
  // The table left "Odd" under code 3, which has no description and would satisfy the next check
  // for the wrong reason.
  q.shown[3] = "Proof";
  EXPECT_FALSE(Describe(6010, false, q).Contains("paper simulation"));
}

TEST(OptionDescriptions, RenderingIntentUnderAnRgbLink) {
  FakeQueries q;
  q.rgbLink = true;
  q.shown[1] = "Something else";
  // The shown text has no option value, so only the link's sentence remains, with the leading
  // blank that otherwise parts it from the text before.
  EXPECT_EQ(Describe(6041, true, q), " Applies to Lab conversion only.");
  q.rgbLink = false;
  EXPECT_EQ(Describe(6014, true, q), "");  // shown, though empty
  q.rgbLink = true;
  q.shown[6] = "x";
  q.keys = {{"Rel", "RELATIVE"}};
  q.shown[1] = "Rel";
  EXPECT_TRUE(Describe(6014, true, q).EndsWith("photographs. Applies to Lab conversion only."));
  EXPECT_TRUE(Describe(6013, true, q).StartsWith("Use selected \"Device Link\""));
}

TEST(OptionDescriptions, SpotColourMatchingByCheckState) {
  FakeQueries q;
  // The fake's spot flag starts out false, so this is the text for the unchecked state.
  EXPECT_TRUE(Describe(6015, true, q).Contains("simulation of the spot colors"));
  q.spot = true;
  EXPECT_TRUE(Describe(6043, true, q).Contains("same color as the referenced"));
}

}  // namespace
