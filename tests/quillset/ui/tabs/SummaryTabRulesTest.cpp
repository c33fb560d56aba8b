// The Details tab's window-free rules on the demo printer's session: group
// keys, edit kinds, editable cells and their dependents, and cell texts.
#include <gtest/gtest.h>

#include <algorithm>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/ui/tabs/SummaryTabRules.h"
#include "tests/quillset/ui/controls/UiControlsEnv.h"
#include "tests/support/ModelAccess.h"

using namespace qvdetails;

namespace {

// Exact match at any position, for tests that care whether a key is in the list and not where it
// stands.
bool Holds(const std::vector<String>& keys, const wchar_t* key) {
  return std::find(keys.begin(), keys.end(), String(key)) != keys.end();
}

TEST(SummaryTexts, PasswordsShowAFixedMaskAndMillimetresReadLowerCase) {
  // Six and twenty characters give the same eight asterisks, so the mask does not tell the length.
  // An empty password stays empty, which keeps "not set" apart from "set".
  EXPECT_EQ(MaskText(L"secret"), L"********");
  EXPECT_EQ(MaskText(L"a much longer secret"), L"********");
  EXPECT_EQ(MaskText(L""), L"");
  // Both MM in the text change, not just the first, and the numbers and the x between them stay as
  // they are.
  EXPECT_EQ(LowerMillimetres(L"10.0 MM x 4 MM"), L"10.0 mm x 4 mm");
  EXPECT_EQ(ImageUnitOf(L"Inch"), L"Inch");
  EXPECT_EQ(ImageUnitOf(L"Points"), L"Point");
  EXPECT_EQ(ImageUnitOf(L"Millimeter"), L"MM");
  String format, unit;
  CreaseFormatOf(L"Inch", format, unit);
  EXPECT_EQ(format, L"%.03f");
  EXPECT_EQ(unit, L"Inch");
  CreaseFormatOf(L"Point", format, unit);
  EXPECT_EQ(format, L"%.01f");
  EXPECT_EQ(unit, L"Point");
  // The two strings still hold the results for Point from the call above, so this also shows that
  // an empty unit overwrites the old one with MM.
  CreaseFormatOf(L"", format, unit);
  EXPECT_EQ(unit, L"MM");
}

// Adds nothing to the shared fixture and just gives these tests a suite name of their own. A test
// starts its session first and then asks for the model.
class SummaryRules : public uictest::ControlsTest {};

TEST_F(SummaryRules, GroupsDropTheirOwnExceptions) {
  Start(sessiontest::kModeDriver, 1, true);
  ZQControlInfo& model = M();
  std::vector<String> layout = {L"*ZQDuplex", L"*ZQRIPBooklet", L"*ZQBookCoverInType"};
  // The list is edited in place. With the third argument true the cover key goes and the other two
  // keep their order; with false, below, the same key stays.
  AdjustGroupKeys(model, kTabLayout, true, layout);
  EXPECT_EQ(layout, (std::vector<String>{L"*ZQDuplex", L"*ZQRIPBooklet"}));
  std::vector<String> plain = {L"*ZQDuplex", L"*ZQBookCoverInType"};
  AdjustGroupKeys(model, kTabLayout, false, plain);
  EXPECT_EQ(plain.size(), 2u);
  // The width key stands on both sides of the fold key, so dropping just the first match would
  // fail here.
  std::vector<String> finishing = {L"*ZQSquareFinishWidth", L"*ZQFold", L"*ZQSquareFinishWidth"};
  AdjustGroupKeys(model, kTabFinishing, false, finishing);
  EXPECT_EQ(finishing, (std::vector<String>{L"*ZQFold"}));
  // Colorant version 10: the Image group keeps its own keys only.
  std::vector<String> image = {L"*ZQClearCoat"};
  // One key in and one key out: at this version nothing is added.
  AdjustGroupKeys(model, kTabImage, false, image);
  EXPECT_EQ(image.size(), 1u);
}

TEST_F(SummaryRules, ColorantVersionTwoAddsTheClearKeysToTheImageGroup) {
  // The added line gives the plain printer colorant version 2, the case in which the Image group
  // grows. The session above has version 10 and shows the opposite.
  StartServer("ppd/plain_laser.ppd", true, "*%ZqnSpecialOption *ZQCDI_Version 2\n");
  AddServerJob(sessiontest::Pairs({}));
  auto session = Open(sessiontest::kModeDriver);
  std::vector<String> image = {L"*ZQOwn"};
  AdjustGroupKeys(*session->GetControlInfo(), kTabImage, false, image);
  // Eight is the one key passed in plus seven added behind it, so the first added key is at index
  // 1. The ASSERT stops the test before image[7] could read past the end of a shorter list.
  ASSERT_EQ(image.size(), 8u);
  EXPECT_EQ(image[1], L"*ZQGraphicClearCoat");
  EXPECT_EQ(image[7], L"*ZQClearDryInk_RangeType");
}

TEST_F(SummaryRules, EditKindsFollowTheControlKind) {
  Start(sessiontest::kModeDriver, 1, true);
  ZQControlInfo& model = M();
  // The mixed media key gives 2 even with control kind 1, while the duplex key needs kind 15 for
  // the same answer. The key is therefore looked at as well as the kind.
  EXPECT_EQ(EditKind(model, model.GetMixedMediaKey(), 1), 2);
  EXPECT_EQ(EditKind(model, L"*ZQDuplex", 15), 2);
  for (int kind : {3, 12, 17, 19}) EXPECT_EQ(EditKind(model, L"*ZQDuplex", kind), 1) << kind;
  EXPECT_EQ(EditKind(model, L"*ZQDuplex", 2), 3);
}

TEST_F(SummaryRules, BookletMakingLocksTheLayoutRowsAndTheMixedMediaRow) {
  Start(sessiontest::kModeDriver, 1, true);
  ZQControlInfo& model = M();
  // An empty key would make the last check on this key pass for the wrong reason, since a key the
  // model does not know is not editable either.
  ASSERT_FALSE(model.GetMixedMediaKey().empty());
  // Between these two calls just the fourth argument changes, so the lock on the duplex row comes
  // from that flag and not from the model. The booklet row itself stays editable with the flag
  // set.
  EXPECT_TRUE(IsKeyEditable(model, L"*ZQDuplex", 0, false, nullptr));
  EXPECT_FALSE(IsKeyEditable(model, L"*ZQDuplex", 0, true, nullptr));
  EXPECT_TRUE(IsKeyEditable(model, L"*ZQRIPBooklet", 0, true, nullptr));
  EXPECT_FALSE(IsKeyEditable(model, model.GetMixedMediaKey(), 0, true, nullptr));
  // The booklet maker's own settings wait for a booklet type.
  ASSERT_GE(model.SetCurrentValue(L"*ZQRIPBooklet", L"None"), 0);
  EXPECT_FALSE(IsKeyEditable(model, L"*ZQBookCoverInType", 0, false, nullptr));
  // The ASSERT treats a negative result as a value that was not taken. Without it the next check
  // could run against the old booklet type.
  ASSERT_GE(model.SetCurrentValue(L"*ZQRIPBooklet", L"Saddle"), 0);
  EXPECT_TRUE(IsKeyEditable(model, L"*ZQBookCoverInType", 0, false, nullptr));
}

TEST_F(SummaryRules, ImageShiftValuesWaitForImageShift) {
  Start(sessiontest::kModeDriver, 1, true);
  ZQControlInfo& model = M();
  ASSERT_GE(model.SetCurrentValue(L"*ZQImageFlag", L"False"), 0);
  // The switch stays editable while it is off; it is the alignment row that is locked.
  EXPECT_TRUE(IsKeyEditable(model, L"*ZQImageFlag", 0, false, nullptr));
  EXPECT_FALSE(IsKeyEditable(model, L"*ZQImageAlign", 0, false, nullptr));
  ASSERT_GE(model.SetCurrentValue(L"*ZQImageFlag", L"True"), 0);
  // Starts as false so that the comparison has a defined value even if the call leaves it alone.
  bool enabled = false;
  model.IsEnabledForJob(0, L"*ZQImageAlign", enabled);
  // With image shift on, the rule adds no lock of its own, so the expected answer is the one the
  // model gives for job 0 and not a fixed true.
  EXPECT_EQ(IsKeyEditable(model, L"*ZQImageAlign", 0, false, nullptr), enabled);
}

// Without a watermark model's first flag (the plain printer with a trimmer,
// square fold and clear coat added).
const char kFinishingLines[] =
    "*%ZqnSpecialOption *ZQCDI_Version 10\n*%ZqnGroupName KDFinishing/Finishing: Pane\n"
    "*%ZqnFlags *ZQTrimmer Opsdesk|Impose\n*%ZqnGroup x KDFinishing/Finishing:\n"
    "*OpenUI *ZQTrimmer/Trimmer: Boolean\n*DefaultZQTrimmer: False\n"
    "*ZQTrimmer False/Off: \"\"\n*ZQTrimmer True/On: \"\"\n*CloseUI: *ZQTrimmer\n"
    "*%ZqnFlags *ZQSpineBurnishing Opsdesk|Impose\n*%ZqnGroup x KDFinishing/Finishing:\n"
    "*OpenUI *ZQSpineBurnishing/Square Fold: Boolean\n*DefaultZQSpineBurnishing: False\n"
    "*ZQSpineBurnishing False/Off: \"\"\n*ZQSpineBurnishing True/On: \"\"\n*CloseUI: *ZQSpineBurnishing\n"
    "*%ZqnFlags *ZQBannerPage Opsdesk|Impose\n*%ZqnGroup x KDFinishing/Finishing:\n"
    "*OpenUI *ZQBannerPage/Banner Page: Boolean\n*DefaultZQBannerPage: False\n"
    "*ZQBannerPage False/Off: \"\"\n*ZQBannerPage True/On: \"\"\n*CloseUI: *ZQBannerPage\n";

TEST_F(SummaryRules, FinishingLengthsNeedTheTrimmerAndBannersAreNeverEditedHere) {
  StartServer("ppd/plain_laser.ppd", true, kFinishingLines);
  AddServerJob(sessiontest::Pairs({}));
  auto session = Open(sessiontest::kModeDriver);
  StartJobs(*session);
  ZQControlInfo& model = qvtest::EditModel(*session);
  // The trimmer rule below belongs to printers without this flag. With the flag set, the square
  // fold row is editable without the test touching a trimmer, as the next test shows.
  ASSERT_FALSE(model.IsWatermarkColorDevice());
  ASSERT_NE(model.FindControl(L"*ZQTrimmer"), nullptr);
  ASSERT_GE(model.SetCurrentValue(L"*ZQTrimmer", L"False"), 0);
  // The trimmer's value is all that changes between this check and the next one on the same key,
  // so the trimmer decides the answer.
  EXPECT_FALSE(IsKeyEditable(model, L"*ZQSpineBurnishing", 0, false, nullptr));
  ASSERT_GE(model.SetCurrentValue(L"*ZQTrimmer", L"True"), 0);
  EXPECT_TRUE(IsKeyEditable(model, L"*ZQSpineBurnishing", 0, false, nullptr));
  // The banner key is declared in the added printer lines, so it is refused by rule and not for
  // being unknown.
  EXPECT_FALSE(IsKeyEditable(model, L"*ZQBannerPage", 0, false, nullptr));
  EXPECT_TRUE(IsKeyEditable(model, L"*ZQTrimmer", 0, false, nullptr));
  // A key the model does not know is never editable.
  EXPECT_FALSE(IsKeyEditable(model, L"*ZQNoSuchKey", 0, false, nullptr));
  // Dependents without the flag: the key itself, the clear-coat family.
  EXPECT_EQ(DependentKeys(model, L"*ZQTrimmer", false), (std::vector<String>{L"*ZQTrimmer"}));
  std::vector<String> coat = DependentKeys(model, L"*ZQClearCoat", false);
  // The key itself comes first and seven more follow; the ASSERT guards the read of coat[7].
  ASSERT_EQ(coat.size(), 8u);
  EXPECT_EQ(coat[0], L"*ZQClearCoat");
  EXPECT_EQ(coat[7], L"*ZQClearCoatFormName");
  EXPECT_EQ(DependentKeys(model, L"*ZQUseSPDOutputMapping", false),
            (std::vector<String>{L"*ZQUseSPDOutputMapping", L"*ZQOutputBin"}));
}

TEST_F(SummaryRules, WithTheWatermarkFlagOnlyFirstPageOnlyDependsOnTheWatermark) {
  Start(sessiontest::kModeDriver, 1, true);
  ZQControlInfo& model = M();
  ASSERT_TRUE(model.IsWatermarkColorDevice());
  // With the flag the list no longer starts with the key itself: duplex gives nothing at all, and
  // the watermark key gives just its first-page row.
  EXPECT_TRUE(DependentKeys(model, L"*ZQDuplex", false).empty());
  EXPECT_EQ(DependentKeys(model, L"*ZQ_WATERMARK", false),
            (std::vector<String>{L"*ZQ_WATERMARK_FIRSTPAGEONLY"}));
  // Checked just when the model has this control. An unknown key is refused anyway, so without the
  // control the check would prove nothing about the watermark value.
  if (model.FindControl(L"*ZQ_WATERMARK_FIRSTPAGEONLY")) {
    model.SetCurrentValue(L"*ZQ_WATERMARK", L"0");
    EXPECT_FALSE(IsKeyEditable(model, L"*ZQ_WATERMARK_FIRSTPAGEONLY", 0, false, nullptr));
  }
  // Other keys keep the model's answer under the flag.
  EXPECT_TRUE(IsKeyEditable(model, L"*ZQSpineBurnishing", 0, false, nullptr));
}

TEST_F(SummaryRules, DependentRowsOfTheBookletAndImageShiftKeys) {
  Start(sessiontest::kModeDriver, 1, true);
  ZQControlInfo& model = M();
  std::vector<String> shift = DependentKeys(model, L"*ZQImageFlag", false);
  EXPECT_FALSE(shift.empty());
  // The shift and booklet keys are absent from their own lists, unlike the trimmer key on the
  // printer without the flag.
  EXPECT_FALSE(Holds(shift, L"*ZQImageFlag"));
  EXPECT_TRUE(Holds(shift, L"*ZQImageAlign"));
  std::vector<String> booklet = DependentKeys(model, L"*ZQRIPBooklet", false);
  EXPECT_TRUE(Holds(booklet, L"*ZQBookCoverInType"));
  EXPECT_FALSE(Holds(booklet, L"*ZQRIPBooklet"));
  // The third argument swaps one set of rows for another: with true, duplex comes in and the cover
  // key goes out. The mixed media key has to be last.
  std::vector<String> booklet3 = DependentKeys(model, L"*ZQRIPBooklet", true);
  EXPECT_TRUE(Holds(booklet3, L"*ZQDuplex"));
  EXPECT_FALSE(Holds(booklet3, L"*ZQBookCoverInType"));
  EXPECT_EQ(booklet3.back(), model.GetMixedMediaKey());
}

}  // namespace
