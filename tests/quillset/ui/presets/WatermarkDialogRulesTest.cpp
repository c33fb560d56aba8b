// The watermark editor's rules without a display: darkness both ways, the
// preview's size, the blank-text test, the page of the preview and the
// special colour option on real sessions.
#include <gtest/gtest.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/ui/presets/WatermarkDialogRules.h"
#include "tests/quillset/ui/controls/UiControlsEnv.h"

using namespace qvwmdlg;

namespace {

// The two directions do not undo each other: 0x404040 gives 75, but 75 gives back 0x3F3F3F. The
// components are weighted, not averaged: pure red gives 70, where a plain mean of 85 out of 255
// would give 67.
TEST(WatermarkDarkness, ColourAndDarknessConvertAsTheEditorStoresThem) {
  struct Case {
    int32_t colour;
    int darkness;
  } loads[] = {{0x404040, 75}, {0xFFFFFF, 0}, {0x000000, 100}, {0x787878, 53}, {0xFF0000, 70}};
  for (const Case& c : loads) EXPECT_EQ(DarknessOfColour(c.colour), c.darkness) << std::hex << c.colour;
  // 0 % is 254 per component, not 255; 100 % is black.
  EXPECT_EQ(ColourOfDarkness(0), 0xFEFEFE);
  EXPECT_EQ(ColourOfDarkness(100), 0x000000);
  // A quarter of 254 is 63.5, cut to 63, which is 0x3F.
  EXPECT_EQ(ColourOfDarkness(75), 0x3F3F3F);
  // Each component is clamped to 0..255 before packing, red in the high byte: 300 becomes 0xFF, -4
  // becomes 0 and 18 stays 0x12.
  EXPECT_EQ(ColourOfComponents(300, -4, 18), 0xFF0012);
}

TEST(WatermarkText, OnlyLeadingWhiteSpaceCountsAsBlank) {
  EXPECT_TRUE(IsBlankText(L""));
  EXPECT_TRUE(IsBlankText(L" \t\r\n"));
  EXPECT_FALSE(IsBlankText(L"  x"));
  // A no-break space is no white space of the rule: it enables OK.
  EXPECT_FALSE(IsBlankText(String(wxUniChar(0x00A0))));
}

TEST(WatermarkPreview, HeightAndWidthFollowTheColumnAndThePage) {
  // The column is compared with the minimum before the margin comes off: 300 - 10 = 290, and 180
  // still passes and gives 170. At 179 the minimum itself is returned without the margin, so the
  // result jumps up to 180.
  EXPECT_EQ(PreviewHeight(300, 10, 180), 290);
  EXPECT_EQ(PreviewHeight(180, 10, 180), 170);
  EXPECT_EQ(PreviewHeight(179, 10, 180), 180);
  int w = 0, h = 0;
  // A page that is not portrait ignores its own proportions: the width is nine tenths of the
  // height, 290 x 0.9 = 261.
  PreviewSize(290, 79200, 61200, w, h);  // landscape
  EXPECT_EQ(w, 261);
  EXPECT_EQ(h, 290);
  PreviewSize(290, 61200, 61200, w, h);  // square
  EXPECT_EQ(w, 261);
  PreviewSize(290, 61200, 79200, w, h);  // portrait: the page's shape
  EXPECT_EQ(w, 224);                     // 290 x 612 / 792 = 224.09
  PreviewSize(290, 0, 0, w, h);          // no page: the landscape rule
  EXPECT_EQ(w, 261);
}

TEST(WatermarkTexts, TicksPositionsAndFonts) {
  const String ticks = AngleTickText();
  EXPECT_EQ(ticks.substr(0, 4), String(L"-90") + wxUniChar(0x00B0));
  EXPECT_EQ(ticks.Last(), wxUniChar(0x00B0));
  // Offsets are in hundredths of a point, so 7200 is 72 points or one inch; -14173 is -49.999 mm
  // and is rounded to -50.
  EXPECT_EQ(OffsetText(7200, L"Inch"), L"1");
  EXPECT_EQ(OffsetText(-14173, L"MM"), L"-50");
  EXPECT_EQ(OffsetText(0, L"MM"), L"0");
  EXPECT_STREQ(OffsetUnitWord(L"MM"), L"mm");
  EXPECT_STREQ(OffsetUnitWord(L"Inch"), L"in");
  // The unit's name is matched with its case: anything but "MM" here, even "mm", reads as inches.
  EXPECT_STREQ(OffsetUnitWord(L"mm"), L"in");
  // By code units: capitals before small letters; equal names keep order.
  const std::vector<String> sorted = SortedFontNames({L"times", L"Arial", L"Times", L"Zapf", L"Arial"});
  EXPECT_EQ(sorted, (std::vector<String>{L"Arial", L"Arial", L"Times", L"Zapf", L"times"}));
}

class WatermarkSession : public uictest::ControlsTest {};

TEST_F(WatermarkSession, ThePreviewPageIsThePageSizeUnlessThePrintSizeNamesItsOwn) {
  Start(sessiontest::kModeDriver, 1, true);
  ZQControlInfo& model = Model();
  ASSERT_GE(model.SetCurrentValue(L"*PageSize", L"Letter"), 0);
  int32_t w = 0, h = 0;
  if (model.FindControl(L"*ZQPrintSize")) {
    // This printer's print size offers no "SameAsPageSize": the size it
    // names is the page's own.
    ASSERT_LT(model.SetCurrentValue(L"*ZQPrintSize", L"SameAsPageSize"), 0);
    ASSERT_GE(model.SetCurrentValue(L"*ZQPrintSize", L"Letter"), 0);
    EXPECT_EQ(WatermarkPageSizeName(model), L"Letter");
  }
  // Holds on both roads: from the print size set above, or from *PageSize when the printer has no
  // print size control.
  EXPECT_EQ(WatermarkPageSizeName(model), L"Letter");
  ASSERT_TRUE(WatermarkPageSize(model, w, h));
  // Hundredths of a point again: Letter is 612 x 792 points.
  EXPECT_EQ(w, 61200);
  EXPECT_EQ(h, 79200);
  // *PageSize is still Letter here, so the answer A4 shows that the print size wins. The condition
  // itself sets the value; a printer that refuses A4 skips the block.
  if (model.FindControl(L"*ZQPrintSize") && model.SetCurrentValue(L"*ZQPrintSize", L"A4") >= 0) {
    EXPECT_EQ(WatermarkPageSizeName(model), L"A4");
    ASSERT_TRUE(WatermarkPageSize(model, w, h));
    EXPECT_EQ(w, 59500);
  }
}

// The colorant alone does not decide: "Special" is a special toner at version 20 but nothing at
// version 2, and "False" gives none even at version 24.
TEST_F(WatermarkSession, TheSpecialOptionIsTheFirstThatTheJobOffers) {
  struct Case {
    const char* lines;
    const char* colorant;
    SpecialColour kind;
  } cases[] = {
      {"*%ZqnSpecialOption *ZQCDI_Version 24\n*%ZqnSpecialOption *ZQCDI_MaxN 2\n", "Gold", SpecialColour::Specialty},
      {"*%ZqnSpecialOption *ZQCDI_Version 20\n*%ZqnSpecialOption *ZQCDI_MaxN 2\n", "Special",
       SpecialColour::SpecialToner},
      {"*%ZqnSpecialOption *ZQCDI_Version 20\n*%ZqnSpecialOption *ZQCDI_MaxN 2\n", "Clear", SpecialColour::ClearToner},
      {"*%ZqnSpecialOption *ZQCDI_Version 2\n*%ZqnSpecialOption *ZQCDI_MaxN 2\n", "Special", SpecialColour::None},
      {"*%ZqnSpecialOption *ZQCDI_Version 24\n*%ZqnSpecialOption *ZQCDI_MaxN 2\n", "False", SpecialColour::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.colorant);
    // The lines differ per case, so each one gets a new server, then its job, and the session is
    // opened last.
    StartServer("ppd/plain_laser.ppd", true, c.lines);
    AddServerJob(sessiontest::Pairs({{"ZQColorant2Opt", c.colorant}}));
    auto session = Open(sessiontest::kModeDriver);
    EXPECT_EQ(SpecialColourOf(*session), c.kind);
    // The two toner kinds must answer false here, although they are special colours too.
    EXPECT_EQ(HasSpecialtyColour(*session), c.kind == SpecialColour::Specialty);
  }
  EXPECT_STREQ(SpecialColourText(SpecialColour::SpecialToner), L"Use Special toner");
  // No special colour gives an empty text, not a null pointer, which EXPECT_STREQ would tell
  // apart.
  EXPECT_STREQ(SpecialColourText(SpecialColour::None), L"");
}

}  // namespace
