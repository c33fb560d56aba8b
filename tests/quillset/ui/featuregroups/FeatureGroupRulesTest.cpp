#include <gtest/gtest.h>

#include <limits>

#include "quillset/ui/featuregroups/FeatureGroupRules.h"

using namespace qvfeature;

TEST(FeatureGroupRules, GlossPrefersTheOnOffForm) {
  EXPECT_EQ(GlossControlFor(true, true), GlossControl::CheckBox);
  EXPECT_EQ(GlossControlFor(true, false), GlossControl::CheckBox);
  EXPECT_EQ(GlossControlFor(false, true), GlossControl::ComboBox);
  EXPECT_EQ(GlossControlFor(false, false), GlossControl::None);
}

TEST(FeatureGroupRules, TrimmerGatesEveryOtherTrimKey) {
  EXPECT_TRUE(IsTrimmerOn(L"True"));
  EXPECT_TRUE(IsTrimmerOn(L"tRUE"));
  EXPECT_FALSE(IsTrimmerOn(L"False"));
  EXPECT_FALSE(IsTrimmerOn(L"On"));
  EXPECT_FALSE(IsTrimmerOn(L""));
  const std::vector<String> gated = TrimmerGatedKeys({L"*ZQTrimWidth", L"*zqtrimmer", L"*ZQTrimEdge"});
  EXPECT_EQ(gated, (std::vector<String>{L"*ZQTrimWidth", L"*ZQTrimEdge"}));
}

TEST(FeatureGroupRules, BookletIsOffOnlyForExactNoneOrFalseInAnyJob) {
  const struct {
    std::vector<String> values;
    bool off;
  } cases[] = {
      {{}, false},
      {{L"Saddle", L"Perfect"}, false},
      {{L"Saddle", L"False", L"Saddle"}, true},
      {{L"None"}, true},
      {{L"none", L"FALSE", L"false"}, false},  // letter case counts
      {{L"", L"Saddle"}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsBookletOff(c.values), c.off) << c.values.size();
}

TEST(FeatureGroupRules, SettingNumbersParseAsWholeDecimalsOrZero) {
  const struct {
    const wchar_t* text;
    int32_t value;
  } cases[] = {{L"1250", 1250},         {L"-40", -40}, {L"", 0},           {L"12.5", 0},
               {L"abc", 0},             {L"7x", 0},    {L"99999999999", 0}, {L"2147483647", 2147483647},
               {L"-2147483648", std::numeric_limits<int32_t>::min()}};
  for (const auto& c : cases) EXPECT_EQ(ParseSettingNumber(c.text), c.value) << c.text;
  EXPECT_EQ(FormatSettingNumber(-306000), L"-306000");
  EXPECT_EQ(FormatSettingNumber(0), L"0");
}

TEST(FeatureGroupRules, HeadFootLimitsScaleTruncateAndClamp) {
  EXPECT_EQ(HeadFootLimit(216), 21600);
  EXPECT_EQ(HeadFootLimit(-1), -100);  // a missing attribute
  EXPECT_EQ(HeadFootLimit(2.345), 234);
  EXPECT_EQ(HeadFootLimit(-2.345), -234);  // toward zero
  EXPECT_EQ(HeadFootLimit(1e12), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(HeadFootLimit(-1e12), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(HeadFootLimit(std::numeric_limits<double>::quiet_NaN()), 0);
  const std::pair<int, int32_t> scales[] = {{0, 1}, {2, 1}, {3, 10}, {4, 100}, {11, 1000000000}, {40, 2147483647}};
  for (const auto& s : scales) EXPECT_EQ(LimitScale(s.first), s.second) << s.first;
}

TEST(FeatureGroupRules, SquareFoldFinishAndTrimAddUpToHalfTheSheetHeight) {
  // Letter, 792 pt high: half is 396000 thousandths.
  SquareFinish f = SquareFinishFromTrim(true, 792000, 100000, 50000, 150000);
  EXPECT_TRUE(f.hasValue);
  EXPECT_EQ(f.value, 296000);
  EXPECT_EQ(f.min, 246000);
  EXPECT_EQ(f.max, 346000);
  EXPECT_EQ(TrimFromSquareFinish(792000, f.value), 100000);
  // An odd height truncates the half.
  EXPECT_EQ(SquareFinishFromTrim(true, 792001, 0, 0, 0).value, 396000);
  EXPECT_EQ(TrimFromSquareFinish(792001, 396000), 0);
  // No sheet size: the amount's range, no value.
  f = SquareFinishFromTrim(false, 792000, 100000, 50000, 150000);
  EXPECT_FALSE(f.hasValue);
  EXPECT_EQ(f.min, 50000);
  EXPECT_EQ(f.max, 150000);
  // Results outside 32 bits are held at the edge, never wrapped.
  EXPECT_EQ(SquareFinishFromTrim(true, 2000000000, std::numeric_limits<int32_t>::min(), 0, 0).value,
            std::numeric_limits<int32_t>::max());
  EXPECT_EQ(TrimFromSquareFinish(-2000000000, std::numeric_limits<int32_t>::max()),
            std::numeric_limits<int32_t>::min());
}

TEST(FeatureGroupRules, ThreeWayFinishIsTheSheetWidthLessBothTrimsHeldInItsRange) {
  const TrimRange trims{0, 36000};
  // Letter width 612 pt; the limits leave the trims' own bounds in force.
  struct Case {
    int32_t top, bottom, value;
  } cases[] = {{18000, 18000, 576000}, {36000, 36000, 540000}, {40000, 40000, 540000}, {0, 0, 612000}};
  for (const Case& c : cases) {
    const ThreeWayFinish f = ThreeWayFinishFor(true, 612000, trims, c.top, trims, c.bottom, 21600, 936000);
    EXPECT_EQ(f.lower, 540000);
    EXPECT_EQ(f.upper, 612000);
    EXPECT_TRUE(f.hasValue);
    EXPECT_EQ(f.value, c.value) << c.top << "+" << c.bottom;
  }
  // The scaled printer limits narrow the range when they are tighter.
  const ThreeWayFinish tight = ThreeWayFinishFor(true, 612000, trims, 0, trims, 0, 560000, 590000);
  EXPECT_EQ(tight.lower, 560000);
  EXPECT_EQ(tight.upper, 590000);
  EXPECT_EQ(tight.value, 590000);
  // No size: an empty range and no value.
  const ThreeWayFinish none = ThreeWayFinishFor(false, 612000, trims, 0, trims, 0, 21600, 936000);
  EXPECT_FALSE(none.hasValue);
  EXPECT_EQ(none.lower, 0);
  EXPECT_EQ(none.upper, 0);
}

TEST(FeatureGroupRules, TrimAdjustmentShiftsTheFinishBetweenHeadAndFoot) {
  // 576000 of 612000 leaves 18000 each side: 6000 moves it to 12000 / 24000.
  EXPECT_EQ(TopBottomTrims(612000, 576000, 6000), std::make_pair(12000, 24000));
  EXPECT_EQ(TrimAdjustmentOf(12000, 24000), 6000);
  EXPECT_EQ(TrimAdjustmentOf(24001, 12000), -6000);  // toward zero
  const TrimRange bottom{0, 36000};
  struct Case {
    int32_t finish, maxAdjustment, limit;
    const char* why;
  } cases[] = {
      {576000, 10000, 10000, "the printer's limit fits both sides"},
      {576000, 30000, 18000, "the smaller room"},
      {611850, 30000, 0, "room of 75 is below 100"},
      {611850, 50, 50, "a limit below 100 stays"},
      {612000, 10000, 0, "no trim: o is not strictly inside"},
      {540000, 10000, 0, "o at the maximum"},
  };
  for (const Case& c : cases) EXPECT_EQ(TrimAdjustmentLimit(612000, c.finish, bottom, c.maxAdjustment), c.limit) << c.why;
}

// The square-fold picture: 79 by 85 beside a choice at (200, 40) with an
// indent of 40; the finish width's label left-aligned, right-aligned when
// wider than the picture less 10, never left of the group.
TEST(FeatureGroupRules, SquareFoldPreviewPlacesThePictureItsTextsAndItsCover) {
  const SquareFoldPreview off = SquareFoldPreviewAt(200, 40, 40, 79, 85, false, 20, 60);
  EXPECT_EQ(off.picture, (PreviewBox{79, 50, 79, 85}));
  EXPECT_EQ(off.cover, (PreviewBox{79, 107, 79, 28}));
  const struct {
    int x, labelWidth, labelX;
    const char* why;
  } cases[] = {
      {200, 60, 79, "narrower than the picture less 10: at its left edge"},
      {200, 69, 79, "exactly the picture less 10: still at its left edge"},
      {200, 70, 78, "wider: right-aligned 10 pixels inside"},
      {200, 140, 8, "far wider: starts left of the picture"},
      {121, 60, 0, "a picture at the group's edge"},
      {121, 80, 6, "a label that would start left of the group: at 6"},
  };
  for (const auto& c : cases) {
    const SquareFoldPreview on = SquareFoldPreviewAt(c.x, 40, 40, 79, 85, true, 20, c.labelWidth);
    EXPECT_EQ(on.picture.x, c.x - 121) << c.why;
    EXPECT_EQ(on.labelX, c.labelX) << c.why;
    EXPECT_EQ(on.labelY, 50 + 85 - 18) << c.why;
    EXPECT_EQ(on.trimX, on.picture.x + 79 - 20) << c.why;
    EXPECT_EQ(on.trimY, 50 + 85 + 2) << c.why;
    EXPECT_EQ(on.cover, PreviewBox{}) << c.why;
  }
}

// The cross-process picture: 68 by 102 beside a check box at (180, 30)
// whose state icon is 32 wide.
TEST(FeatureGroupRules, CrossProcessPreviewPlacesThePictureItsCaptionsAndItsCovers) {
  const CrossProcessPreview p = CrossProcessPreviewAt(180, 30, 32, 68, 102);
  EXPECT_EQ(p.picture, (PreviewBox{33, 55, 68, 102}));
  EXPECT_EQ(p.topX, 103);
  EXPECT_EQ(p.topY, 70);
  EXPECT_EQ(p.bottomX, 103);
  EXPECT_EQ(p.bottomY, 135);
  EXPECT_EQ(p.labelX, 85);
  EXPECT_EQ(p.labelY, 110);
  EXPECT_EQ(p.bottomCover, (PreviewBox{33, 145, 68, 12}));
  EXPECT_EQ(p.rightCover, (PreviewBox{83, 55, 18, 102}));
  // Without a state icon the picture moves right by the icon's width.
  EXPECT_EQ(CrossProcessPreviewAt(180, 30, 0, 68, 102).picture.x, 65);
  // Captions wider than the 41 pixels beside the picture widen the gap by
  // what they lack; the picture stays put when the check box moves as far.
  EXPECT_EQ(CrossProcessCaptionRoom(30), 0);
  EXPECT_EQ(CrossProcessCaptionRoom(71), 30);
  const CrossProcessPreview wide = CrossProcessPreviewAt(210, 30, 32, 68, 102, CrossProcessCaptionRoom(71));
  EXPECT_EQ(wide.picture.x, 33);
  EXPECT_EQ(210 - 32 - wide.topX - 4, 71) << "the widest caption fits";
}

TEST(FeatureGroupRules, HeadFootLimitsAllowHalfAPoint) {
  const HeadFootLimits limits{216000, 936000, 0, 576000, 1368000};
  EXPECT_TRUE(WithinHeadFootLimits(612000, 792000, limits, 0, 0));
  EXPECT_TRUE(WithinHeadFootLimits(612000, 575501, limits, 0, 0));  // short by 499
  EXPECT_TRUE(WithinHeadFootLimits(612000, 575500, limits, 0, 0));  // by exactly 500: the bound holds
  EXPECT_FALSE(WithinHeadFootLimits(612000, 575499, limits, 0, 0));
  EXPECT_TRUE(WithinHeadFootLimits(936499, 792000, limits, 0, 0));
  EXPECT_FALSE(WithinHeadFootLimits(936501, 792000, limits, 0, 0));
  EXPECT_FALSE(WithinHeadFootLimits(612000, 1368501, limits, 0, 0));
  // The narrowest sheet must hold the finish and both minimum trims.
  EXPECT_TRUE(WithinHeadFootLimits(226000, 792000, limits, 5000, 5000));
  EXPECT_FALSE(WithinHeadFootLimits(225400, 792000, limits, 5000, 5000));
}

TEST(FeatureGroupRules, AccountingModesAreLabelledByKeywordAndGatedByThePrompt) {
  const std::vector<String> keys{L"AlwaysUseLast", L"AlwaysEnter"};
  const std::vector<String> texts{L"Use Last", L"Ask"};
  EXPECT_EQ(AccountingModeLabel(L"AlwaysEnter", keys, texts), L"Ask");
  EXPECT_EQ(AccountingModeLabel(L"AlwaysUseLast", keys, texts), L"Use Last");
  // Fewer texts than options, or none: the keyword, never past the list.
  EXPECT_EQ(AccountingModeLabel(L"AlwaysEnter", keys, {L"Use Last"}), L"AlwaysEnter");
  EXPECT_EQ(AccountingModeLabel(L"AlwaysEnter", {}, {}), L"AlwaysEnter");

  const struct {
    const wchar_t *display, *setting, *showLast;
    bool shown;
    bool first, modes, showLastOn, displayOn;
  } cases[] = {
      {L"True", L"AlwaysEnter", L"True", true, true, true, true, true},
      {L"true", L"alwaysenter", L"False", true, true, true, true, true},
      {L"True", L"AlwaysUseLast", L"True", true, false, true, false, true},
      {L"True", L"", L"True", true, false, true, false, true},  // anything else is the second mode
      {L"False", L"AlwaysEnter", L"True", true, true, false, false, true},
      {L"True", L"AlwaysEnter", L"True", false, true, false, false, false},  // hidden in the VKR host
  };
  for (const auto& c : cases) {
    const AccountingView v = AccountingViewFor(c.display, c.setting, c.showLast, c.shown);
    EXPECT_EQ(v.firstMode, c.first) << c.display << c.setting;
    EXPECT_EQ(v.modesEnabled, c.modes) << c.display << c.setting;
    EXPECT_EQ(v.showLastEnabled, c.showLastOn) << c.display << c.setting;
    EXPECT_EQ(v.displayEnabled, c.displayOn) << c.display << c.setting;
  }
}

TEST(FeatureGroupRules, MastersHaveThreeStatesAndCoverProfilesTheirOwnTests) {
  EXPECT_EQ(MasterStateOf(L""), MasterState::Empty);
  EXPECT_EQ(MasterStateOf(L"True"), MasterState::On);
  EXPECT_EQ(MasterStateOf(L"TRUE"), MasterState::On);
  EXPECT_EQ(MasterStateOf(L"False"), MasterState::Other);
  EXPECT_EQ(MasterStateOf(L"On"), MasterState::Other);
  EXPECT_TRUE(IsEnvelopeInsertKey(L"*ZQEnvelopeInsertTray"));
  EXPECT_TRUE(IsEnvelopeInsertKey(L"*ZQEnvelopeInsert"));
  EXPECT_FALSE(IsEnvelopeInsertKey(L"*ZQEnvelopeinsertTray"));
  EXPECT_FALSE(IsEnvelopeInsertKey(L"*ZQEnvelopeEncloseSheet"));

  EXPECT_TRUE(CoverProfileShiftsCover(L"Heavy", L"Plain"));
  EXPECT_FALSE(CoverProfileShiftsCover(L"PLAIN", L"Plain"));
  EXPECT_FALSE(CoverProfileShiftsCover(L"", L"Plain"));
  EXPECT_STREQ(kCoverShift, L"-14173");
  EXPECT_TRUE(CoverProfileUsable(false, L"WrapCoverBook"));
  EXPECT_TRUE(CoverProfileUsable(false, L"SaddleWrapCoverBook"));
  EXPECT_FALSE(CoverProfileUsable(false, L"wrapcoverbook"));
  EXPECT_FALSE(CoverProfileUsable(false, L"Saddle"));
  EXPECT_TRUE(CoverProfileUsable(true, L"Saddle"));
}

TEST(FeatureGroupRules, FoldRowsBookletOptionsAndLengthUnits) {
  EXPECT_TRUE(FoldRowsFor(L"spinehalffold").pressAdjustment);
  EXPECT_FALSE(FoldRowsFor(L"SpineHalfFold").dummyCrease);
  EXPECT_TRUE(FoldRowsFor(L"CollateHalfFold").dummyCrease);
  EXPECT_FALSE(FoldRowsFor(L"False").pressAdjustment || FoldRowsFor(L"False").dummyCrease);
  EXPECT_TRUE(IsBookletFoldOption(L"collatehalffold"));
  EXPECT_FALSE(IsBookletFoldOption(L"TriFold"));
  EXPECT_TRUE(IsBookletCreaseOption(L"Perfect"));
  EXPECT_FALSE(IsBookletCreaseOption(L"Saddle"));

  const struct {
    const wchar_t *value, *unit, *format;
  } units[] = {{L"Inches", L"Inch", L"%.03f"}, {L"Points", L"Point", L"%.01f"}, {L"InchPoint", L"Inch", L"%.03f"},
               {L"MM", L"MM", L"%.01f"},       {L"inches", L"MM", L"%.01f"},   {L"", L"", L""}};
  for (const auto& u : units) {
    const LengthUnit l = LengthUnitFor(u.value);
    EXPECT_EQ(l.unit, u.unit) << u.value;
    EXPECT_EQ(l.format, u.format) << u.value;
  }
  EXPECT_EQ(InitialLengthUnit(L"Inch", L"Points"), L"Inches");
  EXPECT_EQ(InitialLengthUnit(L"MM", L"Points"), L"MM");
  EXPECT_EQ(InitialLengthUnit(L"Point", L"Points"), L"Points");
  EXPECT_EQ(InitialLengthUnit(L"", L"MM"), L"MM");
}

TEST(FeatureGroupRules, OnlyWatermarksAfterThePrintersOwnCanBeDeleted) {
  EXPECT_EQ(BuiltInWatermarkCount(0), 0);
  EXPECT_EQ(BuiltInWatermarkCount(3), 3);
  EXPECT_EQ(BuiltInWatermarkCount(8), 5);
  struct Case {
    int position, builtIn;
    bool deletable;
  } cases[] = {{0, 0, false}, {1, 0, true}, {1, 5, false}, {5, 5, false}, {6, 5, true}, {3, 2, true}, {-1, 0, false}};
  for (const Case& c : cases)
    EXPECT_EQ(IsWatermarkDeletable(c.position, c.builtIn), c.deletable) << c.position << " after " << c.builtIn;
}

TEST(FeatureGroupRules, SlitUnitsAndTheirStart) {
  EXPECT_EQ(LengthUnitFor(L"Points", true).format, L"%.02f");
  EXPECT_EQ(LengthUnitFor(L"Points", false).format, L"%.01f");
  EXPECT_EQ(LengthUnitFor(L"Inches", true).format, L"%.03f");
  EXPECT_EQ(LengthUnitFor(L"MM", true).format, L"%.01f");
  EXPECT_EQ(InitialSlitUnit(L"Inches", L"MM"), L"Inches");
  EXPECT_EQ(InitialSlitUnit(L"points", L"MM"), L"MM");
  EXPECT_EQ(InitialSlitUnit(L"", L"MM"), L"MM");
}

TEST(FeatureGroupRules, RowKeysComeInTheFixedOrderAndLeaveTheRest) {
  const std::vector<String> fixed{L"*ZQSlipsheet", L"*ZQSlipSheetFreq", L"*ZQSlipSheetBoundary",
                                  L"*ZQSlipSheetPaperCatalog"};
  std::vector<String> remaining{L"*ZQSlipSheetPaperCatalog", L"*ZQSlipSheetBoundary", L"*ZQOther", L"*ZQSlipsheet"};
  EXPECT_EQ(SplitRowKeys(fixed, remaining), (std::vector<String>{L"*ZQSlipsheet", L"*ZQSlipSheetBoundary"}));
  EXPECT_EQ(remaining, (std::vector<String>{L"*ZQSlipSheetPaperCatalog", L"*ZQOther"}));
  std::vector<String> none{L"*ZQOther"};
  EXPECT_TRUE(SplitRowKeys(fixed, none).empty());
  EXPECT_EQ(none.size(), 1u);
  EXPECT_EQ(RowKeyStyle(L"*ZQSlipsheet", L"*ZQSlipsheet", L"*ZQSlipSheetFreq"), 771);
  EXPECT_EQ(RowKeyStyle(L"*ZQSlipSheetFreq", L"*ZQSlipsheet", L"*ZQSlipSheetFreq"), 20);
  EXPECT_EQ(RowKeyStyle(L"*ZQSlipSheetBoundary", L"*ZQSlipsheet", L"*ZQSlipSheetFreq"), 2);
}

TEST(FeatureGroupRules, BannerStatesFollowTheSwitchAndTheSource) {
  const struct {
    bool on, hasSource;
    const wchar_t *source, *templ;
    bool hasCover;
    const wchar_t* cover;
    bool src, count, templates, printCover, catalog;
  } cases[] = {
      {false, true, L"Document", L"Default", true, L"AfterJob", false, false, false, false, false},
      {true, true, L"document", L"Default", true, L"False", true, true, false, false, true},
      {true, true, L"Templates", L"Default", true, L"AfterJob", true, false, true, true, true},
      {true, true, L"Templates", L"Fancy", true, L"AfterJob", true, false, true, true, false},
      {true, true, L"Templates", L"Default", true, L"false", true, false, true, true, false},
      {true, true, L"Templates", L"Default", false, L"", true, false, true, true, false},
      {true, true, L"Other", L"Default", true, L"AfterJob", true, true, true, true, false},
      {true, false, L"", L"", true, L"AfterJob", false, true, true, true, false},
  };
  for (const auto& c : cases) {
    const BannerStates b = BannerStatesFor(c.on, c.hasSource, c.source, c.templ, c.hasCover, c.cover);
    EXPECT_EQ(b.source, c.src) << c.source << c.templ << c.cover;
    EXPECT_EQ(b.pageCount, c.count) << c.source << c.templ << c.cover;
    EXPECT_EQ(b.templates, c.templates) << c.source << c.templ << c.cover;
    EXPECT_EQ(b.printCover, c.printCover) << c.source << c.templ << c.cover;
    EXPECT_EQ(b.catalog, c.catalog) << c.source << c.templ << c.cover;
  }
}

TEST(FeatureGroupRules, ImageShiftKeepsFifteenSlotsWithAbsentKeysEmpty) {
  const std::vector<String> all = {L"*ZQImageFlag",  L"*ZQImageAlign", L"*ZQImageUnit", L"*ZQImageFrontX",
                                   L"*ZQImageFrontY", L"*ZQImageBackX", L"*ZQImageBackY"};
  std::vector<ShiftSlotPlan> plan = PlanImageShiftSlots(all);
  ASSERT_EQ(plan.size(), 15u);
  const int keys[] = {0, 1, 2, -1, -1, -1, -1, 3, 4, -1, -1, -1, -1, 5, 6};
  const int arrows[] = {-1, -1, -1, 0, 1, 2, 3, -1, -1, 0, 1, 2, 3, -1, -1};
  for (size_t i = 0; i < 15; ++i) {
    EXPECT_EQ(plan[i].key, keys[i]) << i;
    EXPECT_EQ(plan[i].arrow, arrows[i]) << i;
  }
  // No switch and no back X: their slots and the back arrows stay empty,
  // every other slot keeps its place; a short list counts as absent keys.
  std::vector<String> some = all;
  some[0].clear();
  some[5].clear();
  plan = PlanImageShiftSlots(some);
  EXPECT_EQ(plan[kShiftSwitch].key, -1);
  EXPECT_EQ(plan[kShiftAlign].key, 1);
  EXPECT_EQ(plan[kShiftFrontUp].arrow, 0);
  for (int s = kShiftBackUp; s <= kShiftBackX; ++s) EXPECT_TRUE(plan[size_t(s)].key == -1 && plan[size_t(s)].arrow == -1) << s;
  EXPECT_EQ(plan[kShiftBackY].key, 6);
  plan = PlanImageShiftSlots({L"*ZQImageFlag"});
  EXPECT_EQ(plan.size(), 15u);
  EXPECT_EQ(plan[kShiftFrontUp].arrow, -1);
}

TEST(FeatureGroupRules, ImageShiftArrowsUnitsAndMirroring) {
  // Up and down move Y, left and right move X, by one last decimal, held in range.
  const struct {
    int arrow;
    bool y;
    int delta;
  } steps[] = {{0, true, 1}, {1, false, -1}, {2, false, 1}, {3, true, -1}};
  for (const auto& s : steps) {
    EXPECT_EQ(ArrowStepOf(s.arrow).yAxis, s.y) << s.arrow;
    EXPECT_EQ(ArrowStepOf(s.arrow).delta, s.delta) << s.arrow;
  }
  EXPECT_EQ(ArrowStepOf(4).delta, 0);
  EXPECT_EQ(StepWithin(1250, 1, -7200, 7200), 1251);
  EXPECT_EQ(StepWithin(7200, 1, -7200, 7200), 7200);
  EXPECT_EQ(StepWithin(-7200, -1, -7200, 7200), -7200);

  EXPECT_EQ(ImageShiftUnitOf(L"Inches"), L"Inch");
  EXPECT_EQ(ImageShiftUnitOf(L"Points"), L"Point");
  EXPECT_EQ(ImageShiftUnitOf(L"MM"), L"MM");
  EXPECT_EQ(ImageShiftUnitOf(L"Centimeters"), L"MM");
  EXPECT_EQ(ImageShiftUnitOf(L"inches"), L"MM");  // letter case counts
  EXPECT_EQ(ImageShiftUnitOf(L""), L"");

  EXPECT_EQ(MirrorShiftValue(L"1250"), L"-1250");
  EXPECT_EQ(MirrorShiftValue(L"-300"), L"300");
  EXPECT_EQ(MirrorShiftValue(L""), L"");
}

TEST(FeatureGroupRules, SignInRulesAndMessages) {
  EXPECT_TRUE(IsThirdPartyAuthOn(L"True"));
  EXPECT_TRUE(IsThirdPartyAuthOn(L"on"));
  EXPECT_FALSE(IsThirdPartyAuthOn(L"False"));
  EXPECT_FALSE(IsThirdPartyAuthOn(L"Yes"));
  EXPECT_EQ(LoggedOnAccountName(L"example.test", L"alice", L"Alice A"), L"example.test\\alice");
  EXPECT_EQ(LoggedOnAccountName(L"", L"alice", L"Alice A"), L"Alice A");
  EXPECT_TRUE(ValidationModeFlag(false, false));
  EXPECT_TRUE(ValidationModeFlag(true, true));
  EXPECT_FALSE(ValidationModeFlag(true, false));

  auto joined = [](bool guest, int32_t result, int32_t rights) {
    String out;
    for (const String& piece : ValidationMessage(guest, result, rights)) out += piece;
    return out;
  };
  const String yours = L"Validation successful!\nYour printing privileges are:\n";
  EXPECT_EQ(joined(false, 0, 3), yours + L"B&W printing\nColor printing\n");
  EXPECT_EQ(joined(false, 0, 1), yours + L"B&W printing\n");
  EXPECT_EQ(joined(false, 0, 2), yours + L"Color printing\n");
  EXPECT_EQ(joined(false, 0, 0),
            L"Validation successful!\nHowever, you do not have any\nTolva printing privileges. Please\ncheck with your admin.");
  EXPECT_EQ(joined(false, -1, 3), L"Sorry! The username or password was incorrect.\nPlease check and try again.");
  // The guest's text as it stands, without the blank after the comma.
  EXPECT_EQ(joined(true, 0, 3),
            L"Validation successful!\nHowever,you do not have any Tolva printing privileges. Please\ncheck with your admin.");
  EXPECT_EQ(ValidationMessage(false, 0, 3).size(), 3u);  // translated piece by piece

  EXPECT_EQ(SignInPrompt(L"domain\nome de usuario\nI'm"), L"domain\\nome de usuario\nI'm");
}
