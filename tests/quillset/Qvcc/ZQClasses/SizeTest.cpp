/*
 * Checks the length arithmetic behind custom page sizes and the record that ties a size text to
 * three model settings: units, width and height. Lengths are whole numbers in thousandths of their
 * unit, so 8.5 inches is 8500 and 612 points is 612000. The first tests call free and static
 * functions on plain values. The fixture tests build a model with a page-size option and ranged
 * width and height settings, create the record on it, and move sizes between text, display text,
 * settings and jobs.
 */
#include <clocale>

#include <gtest/gtest.h>

#include "quillset/Qvcc/ZQClasses/ZQCustomSizeInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQSettingControl.h"
#include "tests/quillset/Qvcc/ZQClasses/ModelBuilder.h"
#include "tests/support/NumberLocale.h"

using namespace zqtest;

namespace {

TEST(Lengths, ConvertBetweenUnits) {
  struct Case {
    int32_t value;
    const char* from;
    const char* to;
    int32_t expected;
  };
  // Results are rounded: 1000 thousandths of a millimeter make 2834.6 thousandths of a point,
  // hence 2835, and 36 thousandths of a point are exactly half a thousandth of an inch, which goes
  // up to 1, while 35 gives 0. Unit names are matched by case, so "inch" is unknown and the value
  // passes through unchanged. A result too large for 32 bits stops at the largest value.
  const Case cases[] = {
      {8500, "Inch", "Point", 612000}, {612000, "Point", "Inch", 8500}, {1000, "MM", "Point", 2835},
      {-1000, "MM", "Point", -2835},   {1000, "Point", "MM", 353},      {36, "Point", "Inch", 1},
      {35, "Point", "Inch", 0},        {5, "Inch", "Inch", 5},          {5, "inch", "Point", 5},
      {210000, "MM", "Point", 595276}, {297000, "MM", "Point", 841890}, {0, "MM", "Point", 0},
      {2147483647, "Inch", "Point", 2147483647},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ConvertLengthUnits(c.value, c.from, c.to), c.expected) << c.value << " " << c.from << "->" << c.to;
  // A tie moves away from zero on the negative side too: -2.5 becomes -3, not -2.
  EXPECT_EQ(RoundAwayFromZero(-2.5, 0.5), -3);
  EXPECT_EQ(RoundAwayFromZero(2.4, 0.5), 2);
  EXPECT_EQ(InchesToPoints(1, 0.5), 72);
}

TEST(SizeText, ParseAcceptsNumbersAndRefusesMalformedText) {
  struct Case {
    const char* text;
    const char* from;
    const char* to;
    bool ok;
    int32_t width;
    int32_t height;
  };
  // Without a unit change, digits past the third decimal are cut, so 8.5678 gives 8567. A comma
  // counts as a decimal sign like the point. With a unit change the result is rounded: 210 mm are
  // 595.2756 points, hence 595276.
  const Case cases[] = {
      {"8.5678 11", "Inch", "Inch", true, 8567, 11000},
      {"12,5 3", "Point", "Point", true, 12500, 3000},
      {"8.5 11", "Inch", "Point", true, 612000, 792000},
      {"210 297 ", "MM", "Point", true, 595276, 841890},
      // Malformed sides are refused, not read as another number.
      {"-5 1", "Point", "Point", true, -5000, 1000},
      {"8a5 11", "Point", "Point", false, 0, 0},
      {"8.5.1 2", "Point", "Point", false, 0, 0},
      {"abc 2", "Point", "Point", false, 0, 0},
      {"12", "Point", "Point", false, 0, 0},
      {"", "Point", "Point", false, 0, 0},
      {"99999999999 1", "Point", "Point", false, 0, 0},
  };
  for (const Case& c : cases) {
    // The -7 is a marker: after a refused text the width must still hold it, so a caller's value
    // survives a failed parse.
    int32_t w = -7, h = -7;
    EXPECT_EQ(ZQCustomSizeInfo::ParseSizeText(c.text, w, h, c.from, c.to, " "), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(w, c.width) << c.text;
      EXPECT_EQ(h, c.height) << c.text;
    } else {
      EXPECT_EQ(w, -7) << c.text;
    }
  }
}

// The target unit sets the number of decimals, two for inches and three for points, and the
// separator is copied as given, its case included.
TEST(SizeText, Format) {
  EXPECT_EQ(ZQCustomSizeInfo::FormatSizeText(612000, 792000, "Point", "Inch", " x "), "8.50 x 11.00");
  EXPECT_EQ(ZQCustomSizeInfo::FormatSizeText(612000, 792000, "Point", "Inch", " X "), "8.50 X 11.00");
  EXPECT_EQ(ZQCustomSizeInfo::FormatSizeText(612000, 792000, "Point", "Point", " "), "612.000 792.000");
}

TEST(SizeText, FormatIgnoresACommaLocale) {
  // Under this locale the C library prints a comma as decimal sign, which would give "612,000".
  // The test stops if the locale can't be set, since it would then pass without proving anything.
  qvtest::GermanNumbers german;
  ASSERT_TRUE(german.On()) << "the German numbers: " << german.Why();
  EXPECT_EQ(ZQCustomSizeInfo::FormatSizeText(612000, 792000, "Point", "Point", " "), "612.000 792.000");
  int32_t w = 0, h = 0;
  EXPECT_TRUE(ZQCustomSizeInfo::ParseSizeText("612,5 792", w, h, "Point", "Point", " "));
  EXPECT_EQ(w, 612500);
}

// The settings are added before the record is created, because its construction reads their ranges
// and defaults. The width runs from 72 to 900 points and the height from 72 to 1300. The raw
// pointers are taken from the model and are of use only while it lives.
class CustomSize : public ::testing::Test {
 protected:
  void SetUp() override {
    AddOptions(*model, "*PageSize", "KDMedia", {"A4", "CustomPageSize0"});
    width = AddValue(*model, "*ZQCustomPrintSizeWidth", "KDMedia", 72000, 900000);
    height = AddValue(*model, "*ZQCustomPrintSizeHeight", "KDMedia", 72000, 1300000);
    model->CreateCustomPageSizeInfo();
    size = model->GetCustomPageSizeInfo();
  }
  std::unique_ptr<ZQControlInfo> model = MakeModel();
  ZQValueControl* width = nullptr;
  ZQValueControl* height = nullptr;
  ZQCustomSizeInfo* size = nullptr;
};

TEST_F(CustomSize, ConstructionAddsTheUnitSettingAndDefaults) {
  ZQControl* unit = model->FindControl("*ZQCustomPrintSizeUnits");
  ASSERT_NE(unit, nullptr);
  EXPECT_TRUE(unit->m_bHiddenInDriver && unit->m_bSynthetic && !unit->m_bResettable);
  EXPECT_EQ(Current(*model, "*ZQCustomPrintSizeUnits"), "Point");
  ZQSettingControl* units = model->FindSettingControl("*ZQCustomPrintSizeUnits");
  String def;
  ASSERT_EQ(units->GetDefaultValue(def), ZQ_OK);
  EXPECT_EQ(def, "Point");
  StringPair ppd;
  units->GetPPDDefaultPair(ppd);
  EXPECT_EQ(ppd, StringPair("Point", ""));
  EXPECT_EQ(units->GetJobCount(), 0);
  // 61200 and 79200 lie below the minimum: the settings stay without a value.
  EXPECT_TRUE(IsEmptyString(Current(*model, "*ZQCustomPrintSizeWidth")));
  // Four of the ten text entries carry the unit setting's key with an empty second part.
  int count = 0;
  for (const StringPair& p : model->GetLocStrings())
    if (p == StringPair("*ZQCustomPrintSizeUnits", "")) ++count;
  EXPECT_EQ(count, 4);
  EXPECT_EQ(model->GetLocStrings().size(), 10u);
  // Index 0 holds the lower bound and index 1 the upper one, both taken from the ranges given in
  // SetUp.
  EXPECT_EQ(model->m_szBodyWidth[0], 72000);
  EXPECT_EQ(model->m_szBodyHeight[1], 1300000);
  EXPECT_EQ(model->GetDisplayUnits(), "Inch");
}

TEST_F(CustomSize, ValueAndDisplayRoundTrip) {
  String display;
  // 612 points divided by 72 are 8.50 inches, and the way back multiplies again, so this size
  // returns without loss. The unit word at the end of the display text decides how the numbers are
  // read: with "Millimeters", 210 becomes 595.276 points.
  ASSERT_EQ(size->ValueToDisplayInUnit("612.000 792.000", "Inch", display), ZQ_OK);
  EXPECT_EQ(display, "8.50 x 11.00 Inches");
  String value;
  ASSERT_EQ(size->DisplayToValue(display, value), ZQ_OK);
  EXPECT_EQ(value, "612.000 792.000");
  ASSERT_EQ(model->DisplayToValue("*CustomPageSize", "210 x 297 Millimeters", value, false, 0), ZQ_OK);
  EXPECT_EQ(value, "595.276 841.890");
  EXPECT_EQ(size->DisplayToValue("8.50", value), ZQ_FAILED);
  EXPECT_EQ(size->DisplayToValue("", value), ZQ_FAILED);
  EXPECT_EQ(size->DisplayToValue("8.50 x 11.00 Furlongs", value), ZQ_FAILED);
  // The display text of the earlier call must still be there after the failure.
  EXPECT_EQ(size->ValueToDisplayInUnit("612 wide", "Inch", display), ZQ_FAILED);
  EXPECT_EQ(display, "8.50 x 11.00 Inches");
}

TEST_F(CustomSize, SettingsMoveBetweenTextAndTheThreeSettings) {
  ASSERT_EQ(size->SetSize("8.5 11", "Inch", -1), ZQ_OK);
  EXPECT_EQ(Current(*model, "*ZQCustomPrintSizeWidth"), "612000");
  EXPECT_EQ(size->FormatSize(" x ", "Inch", -1), "8.50 x 11.00");
  // Malformed text leaves the size as it was.
  EXPECT_EQ(size->SetSize("8,5,5 11", "Inch", -1), ZQ_FAILED);
  EXPECT_EQ(Current(*model, "*ZQCustomPrintSizeWidth"), "612000");

  std::vector<StringPair> settings;
  EXPECT_FALSE(size->SizeTextToSettings("False", settings));
  EXPECT_FALSE(size->SizeTextToSettings("", settings));
  EXPECT_FALSE(size->SizeTextToSettings("wide tall", settings));
  EXPECT_TRUE(settings.empty());
  // Sizes outside the ranges are pulled to the nearest bound: 10 points rise to 72000 and 2000
  // points fall to 1300000. The entries come out in the order units, width, height.
  ASSERT_TRUE(size->SizeTextToSettings("10 2000", settings));
  ASSERT_EQ(settings.size(), 3u);
  EXPECT_EQ(settings[0], StringPair("*ZQCustomPrintSizeUnits", "Point"));
  EXPECT_EQ(settings[1], StringPair("*ZQCustomPrintSizeWidth", "72000"));
  EXPECT_EQ(settings[2], StringPair("*ZQCustomPrintSizeHeight", "1300000"));

  // The second argument is the index where the size entries start, and the combined entry takes
  // that place.
  size->CollapseSizeSettings(settings, 0);
  ASSERT_EQ(settings.size(), 1u);
  EXPECT_EQ(settings[0], StringPair("*CustomPageSize", "72.000 1300.000"));

  // Only the size entries are taken out; another setting among them stays.
  settings = {StringPair("*Copies", "2"), StringPair("*ZQCustomPrintSizeUnits", "Inch"), StringPair("*ZQDuplex", "True"),
              StringPair("*ZQCustomPrintSizeWidth", "8500"), StringPair("*ZQCustomPrintSizeHeight", "11000")};
  // The height lies beyond the three entries that start at index 1, so it stays in the list and
  // the combined value is "False" instead of half a size.
  size->CollapseSizeSettings(settings, 1);
  EXPECT_EQ(settings, (std::vector<StringPair>{StringPair("*Copies", "2"), StringPair("*CustomPageSize", "False"),
                                               StringPair("*ZQDuplex", "True"),
                                               StringPair("*ZQCustomPrintSizeHeight", "11000")}));
  // The order of the three entries doesn't matter, and their unit is honored: 8500 and 11000 in
  // inches become 612 and 792 points.
  settings = {StringPair("*ZQCustomPrintSizeWidth", "8500"), StringPair("*ZQCustomPrintSizeUnits", "Inch"),
              StringPair("*ZQCustomPrintSizeHeight", "11000")};
  size->CollapseSizeSettings(settings, 0);
  EXPECT_EQ(settings, (std::vector<StringPair>{StringPair("*CustomPageSize", "612.000 792.000")}));
}

TEST_F(CustomSize, RangeIncludesBoundsAndRefusesMalformedText) {
  EXPECT_TRUE(size->IsSizeInRange("72 1300"));
  EXPECT_TRUE(size->IsSizeInRange("900 72"));
  EXPECT_FALSE(size->IsSizeInRange("71.999 100"));
  // The range test rounds to thousandths of a point; size texts cut.
  EXPECT_TRUE(size->IsSizeInRange("71.9995 100"));
  // 71.9994 rounds to 71999, one below the minimum of 72000, while 71.9995 reaches it.
  EXPECT_FALSE(size->IsSizeInRange("71.9994 100"));
  int32_t w = 0, h = 0;
  EXPECT_TRUE(ParseSizePair(w, h, "612.0005 1.2344"));
  EXPECT_EQ(w, 612001);
  EXPECT_EQ(h, 1234);
  // Half a thousandth below zero rounds away from zero to -1.
  EXPECT_TRUE(ParseSizePair(w, h, "-0.0005 0"));
  EXPECT_EQ(w, -1);
  EXPECT_FALSE(size->IsSizeInRange("-100 100"));
  EXPECT_FALSE(size->IsSizeInRange("100"));
  EXPECT_FALSE(size->IsSizeInRange("100 tall"));
}

TEST_F(CustomSize, JobSizeChangesAndMergedCustomSizes) {
  model->CreateMultiJobInfo();
  model->AddJob();
  model->AddJob();
  model->SetSelectedJobs({0, 1});
  // Each job's page size equals its original, so a reported change can come only from the custom
  // width or height.
  for (int job : {0, 1}) {
    model->SetJobValue(job, StringPair("*PageSize", "CustomPageSize0"));
    model->SetJobOriginalValue(job, StringPair("*PageSize", "CustomPageSize0"));
    model->SetJobValue(job, StringPair("*ZQCustomPrintSizeWidth", "612000"));
  }
  model->SetJobValue(1, StringPair("*ZQCustomPrintSizeHeight", "792000"));
  bool changed = false;
  model->IsJobValueChanged("*PageSize", 1, changed);
  EXPECT_TRUE(changed);
  model->IsJobValueChanged("*PageSize", 0, changed);
  EXPECT_TRUE(changed);  // width changed against the loaded (empty) value
  // Both jobs name the same page size but only job 1 has a height, so the custom sizes differ and
  // the merged value is empty.
  model->MergeSelectedJobValues();
  EXPECT_TRUE(IsEmptyString(Current(*model, "*PageSize")));
}

// The unit setting and its texts depend on a "*PageSize" setting: without one, creating the record
// leaves the model as it was.
TEST(CustomSizeRecord, NoPageSizeMeansNoUnitSetting) {
  auto model = MakeModel();
  model->CreateCustomPageSizeInfo();
  EXPECT_EQ(model->FindControl("*ZQCustomPrintSizeUnits"), nullptr);
  EXPECT_TRUE(model->GetLocStrings().empty());
}

}  // namespace
