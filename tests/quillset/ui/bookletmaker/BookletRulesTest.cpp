// The booklet value algebra, the paper-size choice's list and commit
// routing, the cover list, the calculator's record walk, the size choice's
// limits and the numbers between settings and calculator, from the worked
// numbers of their rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "quillset/Qvcc/ZQClasses/ZQBookTrimCalculator.h"
#include "quillset/ui/bookletcontrols/BookletCalculator.h"
#include "quillset/ui/bookletcontrols/BookletControlRules.h"
#include "quillset/ui/bookletmaker/BmCoverInputRules.h"
#include "quillset/ui/bookletmaker/BmCoverPageRules.h"
#include "quillset/ui/bookletmaker/BmLinkRules.h"
#include "quillset/ui/bookletmaker/BmPictureRules.h"
#include "quillset/ui/bookletmaker/BmSizeLayoutRules.h"
#include "quillset/ui/bookletmaker/BmSummaryRules.h"
#include "quillset/ui/bookletmaker/BmTypePageRules.h"
#include "quillset/ui/bookletmaker/BmViewRules.h"
#include "quillset/ui/bookletmaker/BmWizardRules.h"
#include "tests/quillset/Qvcc/ZQClasses/BookTrimTables.h"
#include "tests/quillset/Qvcc/ZQClasses/ModelBuilder.h"
#include "tests/quillset/Qvcc/ZQClasses/PpdLoader.h"

namespace {

using namespace bmctl;
using namespace bmrules;

// Copies the UTF-8 bytes out of a temporary buffer, so the result outlives the call and compares
// with narrow literals. The copy stops at a NUL character, so a text holding just NUL comes back
// empty; a test that must see such a text has to compare it before converting.
std::string U(const String& s) { return std::string(s.utf8_str()); }

// The position in this list is the booklet index: four types of three bindings, so index = 3 *
// type + binding with the bindings in the order left, top, right. PerfectTop is 3 * 2 + 1 = 7.
// Left carries no suffix for TwoUp and Perfect but an L for the other two types. Several tests
// depend on this order, so entries cannot be rearranged.
const std::vector<String> kAllTwelve = {L"TwoUp",       L"TwoUpTop",       L"TwoUpRight",     L"NestSaddleL",
                                        L"NestSaddleT", L"NestSaddleR",    L"Perfect",        L"PerfectTop",
                                        L"PerfectRight", L"WrapCoverBookL", L"WrapCoverBookT", L"WrapCoverBookR"};

TEST(BookletValues, IndexAndValueGoBothWaysOverTheTwelveCombinations) {
  BookletTables t;
  t.Build(kAllTwelve);
  // Both directions are checked for each index, so a table that maps two values to one index, or
  // swaps two bindings, fails here with the index or the value printed.
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(U(t.ValueFromIndex(i)), U(kAllTwelve[i])) << i;
    EXPECT_EQ(t.IndexFromValue(kAllTwelve[i]), i) << U(kAllTwelve[i]);
  }
  // Index 12 is one past the last combination and yields an empty text instead of a neighbour's
  // value.
  EXPECT_EQ(U(t.ValueFromIndex(12)), "");
  EXPECT_TRUE(t.HasWrapCoverBook());
  // "False" names no type: it counts as Saddle, Left.
  EXPECT_EQ(t.IndexFromValue(L"False"), 0);
}

TEST(BookletValues, TablesHoldOnlyWhatThePrinterOffers) {
  BookletTables t;
  // "None" names no booklet type and adds no row. PerfectRight is listed before NestSaddleL here
  // to show that the input order does not reach the table.
  t.Build({L"None", L"TwoUp", L"TwoUpTop", L"PerfectRight", L"NestSaddleL"});
  const std::vector<String> types = t.TypeNames();
  // Four booklet values collapse into three types, because TwoUp and TwoUpTop are both Saddle. The
  // names come in the table's fixed order, with Nested Saddle ahead of Perfect although the
  // printer listed them the other way round.
  ASSERT_EQ(types.size(), 3u);
  EXPECT_EQ(U(types[0]), "Saddle");
  EXPECT_EQ(U(types[1]), "Nested Saddle");
  EXPECT_EQ(U(types[2]), "Perfect");
  // The bindings are gathered over the types: left from TwoUp and NestSaddleL, top from TwoUpTop,
  // right from PerfectRight. No single type here offers the three of them.
  EXPECT_EQ(t.BindingNames().size(), 3u);
  // Types() keeps a slot for a type that is not offered and marks it with an empty key, while
  // TypeNames() leaves it out. Slot 3 belongs to 1-up Perfect, so a position in the name list is
  // not a type row: Perfect is name 2 in both, but only because nothing before it is absent.
  EXPECT_TRUE(t.Types()[3].key.empty());
  EXPECT_FALSE(t.HasWrapCoverBook());
  EXPECT_FALSE(t.CanHaveCover(L"Perfect"));
  EXPECT_FALSE(t.CanHaveCover(L"NestSaddleL"));
  EXPECT_TRUE(t.CanHaveCover(L"TwoUp"));
  // Without the 1-up row, Perfect stays Perfect when the box is ticked.
  EXPECT_EQ(U(t.AdjustForCover(L"PerfectTop", true)), "PerfectTop");

  // With both Saddle and Nested Saddle absent, slot 0 stays present with an empty key. The name
  // lookup goes by the built table, so TwoUp, a valid value elsewhere, has an empty type name
  // here.
  BookletTables noSaddle;
  noSaddle.Build({L"PerfectTop", L"Perfect"});
  EXPECT_TRUE(noSaddle.Types()[0].key.empty());
  EXPECT_EQ(U(noSaddle.GetTypeName(L"PerfectTop")), "Perfect");
  EXPECT_EQ(U(noSaddle.GetTypeName(L"TwoUp")), "");
}

TEST(BookletValues, TypeAndBindingLookups) {
  BookletTables t;
  t.Build(kAllTwelve);
  // The flag chooses between the long form, "Top Binding", and the short one, "Right". A value
  // without a binding suffix, even an empty one, reads as left bound.
  EXPECT_EQ(U(t.GetBindingName(L"NestSaddleT", false)), "Top Binding");
  EXPECT_EQ(U(t.GetBindingName(L"WrapCoverBookR", true)), "Right");
  EXPECT_EQ(U(t.GetBindingName(L"TwoUp", false)), "Left Binding");
  EXPECT_EQ(U(t.GetBindingName(L"", false)), "Left Binding");
  // The two lookups treat an unknown value differently, which the filler texts make visible. The
  // type lookup leaves the caller's row as it was, so a caller must fill the row first or test it
  // afterwards; the binding lookup overwrites the row with Left.
  BookletRow untouched{L"k", L"n"};
  BookletTables::TypeFromValue(L"False", untouched);
  EXPECT_EQ(U(untouched.key), "k");
  BookletRow binding{L"x", L"y"};
  BookletTables::BindingFromValue(L"False", binding);
  EXPECT_EQ(U(binding.key), "Left");
  EXPECT_EQ(U(binding.name), "Left Binding");
  EXPECT_TRUE(BookletTables::IsSaddleValue(L"TwoUpRight"));
  EXPECT_FALSE(BookletTables::IsSaddleValue(L"WrapCoverBookL"));
  // The cover box turns Perfect into 1-up Perfect and back, binding kept.
  EXPECT_EQ(U(t.AdjustForCover(L"WrapCoverBookT", false)), "PerfectTop");
  EXPECT_EQ(U(t.AdjustForCover(L"PerfectRight", true)), "WrapCoverBookR");
  EXPECT_EQ(U(t.AdjustForCover(L"TwoUp", false)), "TwoUp");
  // Perfect sits in row 2, or in row 3 when the first flag is set, since 1-up Perfect is shown
  // under the name Perfect with a cover. An unknown name gives -1, which a caller must not use as
  // a row.
  EXPECT_EQ(t.TypeRowForName(L"Perfect", true, true), 3);
  EXPECT_EQ(t.TypeRowForName(L"Perfect", false, true), 2);
  EXPECT_EQ(t.TypeRowForName(L"Gangup", false, false), -1);
}

TEST(BookletValues, TypeChangesByTheFirstFiveCharacters) {
  // Five characters are enough to tell the types apart (TwoUp, NestS, Perfe, WrapC) and short
  // enough to leave the binding suffix out, so going from left to right binding is no change of
  // type.
  EXPECT_FALSE(TypeChanges(L"TwoUp", L"TwoUpRight"));
  EXPECT_TRUE(TypeChanges(L"TwoUp", L"PerfectRight"));
  EXPECT_TRUE(TypeChanges(L"NestSaddleL", L"WrapCoverBookL"));
  // An empty earlier value counts as no change, even though it differs from "Perfe".
  EXPECT_FALSE(TypeChanges(L"", L"Perfect"));
}

TEST(BookletValues, LayoutPicturesAndCoverStates) {
  BookletTables t;
  t.Build(kAllTwelve);
  // The expected numbers follow 11 + 5 * binding + group, where the groups are saddle without
  // cover, saddle with cover, nested saddle, perfect and 1-up perfect. NestSaddleR has binding 2
  // and group 2, so 11 + 10 + 2 = 23; PerfectTop has binding 1 and group 3, so 11 + 5 + 3 = 19.
  EXPECT_EQ(LayoutPictureNumber(t.IndexFromValue(L"NestSaddleR"), false, false), 23);
  EXPECT_EQ(LayoutPictureNumber(t.IndexFromValue(L"TwoUp"), false, false), 11);
  // For a saddle booklet either flag alone moves the picture from group 0 to group 1, that is from
  // 11 to 12. The flags do not move the perfect types.
  EXPECT_EQ(LayoutPictureNumber(t.IndexFromValue(L"TwoUp"), false, true), 12);
  EXPECT_EQ(LayoutPictureNumber(t.IndexFromValue(L"TwoUp"), true, false), 12);
  EXPECT_EQ(LayoutPictureNumber(t.IndexFromValue(L"WrapCoverBookR"), true, true), 25);
  EXPECT_EQ(LayoutPictureNumber(t.IndexFromValue(L"PerfectTop"), true, true), 19);
  // This lookup needs no built table, so it gives the position among the twelve combinations even
  // when the printer offers fewer. WrapCoverBookT is 3 * 3 + 1 = 10.
  EXPECT_EQ(PictureIndexOfValue(L"WrapCoverBookT"), 10);
  EXPECT_EQ(PictureIndexOfValue(L"TwoUpRight"), 2);
  // The result has three states. 1-up Perfect gives 1 with the flag off and Nested Saddle gives 0
  // with the flag on, so these two names decide by themselves, while Saddle follows the flag and
  // answers 1 or -1.
  EXPECT_EQ(CoverStateForTypeName(L"1-up Perfect", false), 1);
  EXPECT_EQ(CoverStateForTypeName(L"Nested Saddle", true), 0);
  EXPECT_EQ(CoverStateForTypeName(L"Saddle", true), 1);
  EXPECT_EQ(CoverStateForTypeName(L"Saddle", false), -1);
}

TEST(PaperSizeList, SpecialItemsSeparatorsAndFirstOptionIndex) {
  // Each special item is followed by a separator, so it pushes the paper options down by two
  // places. With three of them the items take 0, 2 and 4, the separators 1, 3 and 5, and the first
  // option lands at 6; with none the options start at 0 and there is no separator.
  struct Case {
    bool catalog, custom, document;
    std::vector<int> separators;
    int first;
  } cases[] = {
      {true, true, true, {1, 3, 5}, 6},
      {false, true, false, {1}, 2},
      {false, true, true, {1, 3}, 4},
      {true, false, false, {1}, 2},
      {false, false, false, {}, 0},
  };
  for (const Case& c : cases) {
    PaperSizeItemsInput in;
    in.catalog = c.catalog;
    in.catalogText = L"Select From Paper Catalog...";
    in.custom = c.custom;
    in.customText = L"Custom Paper Size...";
    in.document = c.document;
    in.documentText = L"Same as document size: Letter";
    in.options = {L"Letter", L"A4"};
    const PaperSizeItems items = BuildPaperSizeItems(in);
    EXPECT_EQ(items.separators, c.separators);
    EXPECT_EQ(items.firstOptionIndex, c.first);
    // The options close the list in their given order, so the last item is the last option
    // whatever stands in front.
    EXPECT_EQ(U(items.items.back()), "A4");
  }
}

TEST(PaperSizeList, OptionTextsLoseTheirFirstEmptyAndARepeatedLast) {
  // One pass removes at most one empty text and at most one repeated last entry. {A, empty, B,
  // empty} keeps its second empty text, and {B, B, B} still ends with two equal entries. A single
  // entry and an empty list pass through unchanged.
  struct Case {
    std::vector<String> in, out;
  } cases[] = {
      {{L"A", L"", L"B", L""}, {L"A", L"B", L""}},
      {{L"A", L"B", L"B"}, {L"A", L"B"}},
      {{L"A"}, {L"A"}},
      {{}, {}},
      {{L"B", L"B", L"B"}, {L"B", L"B"}},
  };
  for (Case& c : cases) {
    // The list is changed in place, which is why the loop takes its cases by non-const reference.
    CleanOptionTexts(c.in);
    EXPECT_EQ(c.in.size(), c.out.size());
    // A size mismatch above does not end the test, so the loop stops at the shorter of the two
    // lists and cannot read past either end.
    for (std::size_t i = 0; i < c.in.size() && i < c.out.size(); ++i) EXPECT_EQ(U(c.in[i]), U(c.out[i]));
  }
}

TEST(PaperSizeList, ACommitTakesTheItemsRoute) {
  // The first flag outranks the rest: with it set, an index equal to the document item's position
  // still gives Busy. After that, index 4 matches the document position 4, indexes 0 and 2 are
  // recognised by their flags, and index 7 matches nothing and is an ordinary paper.
  struct Case {
    PaperSizePickInput in;
    PaperSizePick out;
  } cases[] = {
      {{true, 4, 4, false, false}, PaperSizePick::Busy},
      {{false, 4, 4, false, false}, PaperSizePick::Document},
      {{false, 0, 4, true, false}, PaperSizePick::Catalog},
      {{false, 2, 4, false, true}, PaperSizePick::Custom},
      {{false, 7, 4, false, false}, PaperSizePick::Other},
      // No selection is never the document item, even without one.
      {{false, -1, -1, false, false}, PaperSizePick::Other},
  };
  // The enum values are compared as integers so that a failure prints readable numbers, followed
  // by the index of the case.
  for (const Case& c : cases) EXPECT_EQ(int(ClassifyPaperSizePick(c.in)), int(c.out)) << c.in.index;
}

TEST(SizeTexts, FormatParseAndCompare) {
  // Sizes are held as whole thousandths of a point, so three decimals lose nothing: 612000 becomes
  // 612.000.
  EXPECT_EQ(U(FormatPointSize(612000, 792000)), "612.000 792.000");
  int32_t w = 0, h = 0;
  EXPECT_TRUE(ParsePointSize(L"612 792", w, h));
  EXPECT_EQ(w, 612000);
  EXPECT_EQ(h, 792000);
  EXPECT_TRUE(SameSizeTexts(L"612 792", L"612.000 792.000"));
  EXPECT_FALSE(SameSizeTexts(L"612 792", L"612 793"));
  // Both texts must measure as sizes before they can be the same size. Two equal paper names
  // therefore compare as different, and a caller that wants to match names has to compare the
  // texts itself.
  EXPECT_FALSE(SameSizeTexts(L"A4", L"A4"));
  // Exactly two numbers are accepted, and their thousandths must fit the 32-bit result. One
  // number, three numbers and 1e300 are each refused.
  EXPECT_FALSE(ParsePointSize(L"612", w, h));
  EXPECT_FALSE(ParsePointSize(L"612 792 1", w, h));
  EXPECT_FALSE(ParsePointSize(L"1e300 5", w, h));
  EXPECT_TRUE(IsZeroSizeText(L"0.00 0.00"));
  // The short form drops trailing zeros and keeps the decimals that count: 792500 thousandths are
  // 792.5.
  EXPECT_EQ(U(ShortestSizeText(612000, 792500)), "612 792.5");
}

TEST(CoverListTest, TheCoverSizeAndItsCustomText) {
  CoverListInput in;
  in.pageSizeKey = L"*PageSize";
  in.customKey = L"*CustomPageSize";
  in.customOption = L"CustomPageSize0";
  in.modelCustomSize = L"500 700";
  in.coverSize = L"Letter";
  // This flag says whether the size has a display text, which is how a listed paper is told from a
  // custom one. A listed cover fills the first pair with its own name and the second with "False",
  // meaning no custom text.
  in.coverSizeHasDisplay = true;
  CoverList list = BuildCoverList(in);
  ASSERT_EQ(list.pairs.size(), 2u);
  EXPECT_EQ(U(list.pairs[0].value), "Letter");
  EXPECT_EQ(U(list.pairs[1].value), "False");
  // A size with no display text is a custom size: the 1-up cover's own
  // text, the saddle cover's the model's custom page size.
  in.coverSize = L"900.000 700.000";
  in.coverSizeHasDisplay = false;
  in.oneUp = true;
  list = BuildCoverList(in);
  // The first pair now carries the name of the custom option and the second the measured size, so
  // the size itself is never lost in the option's name.
  EXPECT_EQ(U(list.pairs[0].value), "CustomPageSize0");
  EXPECT_EQ(U(list.pairs[1].value), "900.000 700.000");
  in.oneUp = false;
  list = BuildCoverList(in);
  EXPECT_EQ(U(list.pairs[1].value), "500 700");
  // For the saddle cover the list's own cover size is replaced too: 900 by 700 went in, the
  // model's 500 by 700 comes out. Code that runs afterwards has to read the size from the list and
  // not from its input.
  EXPECT_EQ(U(list.coverSize), "500 700");
}

TEST(LinkRecords, EachTypeHasItsReaction) {
  // A type with no special reaction, such as 99, is passed on and not dropped. Of the types tried
  // here 40 alone gives None, so swallowing a record is an explicit choice.
  struct Case {
    int type;
    LinkReaction reaction;
  } cases[] = {{0, LinkReaction::BookletType}, {1, LinkReaction::PassOn},     {4, LinkReaction::PassOn},
               {5, LinkReaction::CheckBoxFollow}, {7, LinkReaction::SpineWidth}, {9, LinkReaction::Centering},
               {11, LinkReaction::PassOn},     {12, LinkReaction::Units},      {20, LinkReaction::TrimType},
               {21, LinkReaction::TrimSwitch}, {22, LinkReaction::LinkedTrim}, {31, LinkReaction::FaceTrimOnly},
               {32, LinkReaction::TrimValue},  {33, LinkReaction::FinishSize}, {40, LinkReaction::None},
               {99, LinkReaction::PassOn}};
  for (const Case& c : cases) EXPECT_EQ(int(ReactionForLink(c.type)), int(c.reaction)) << c.type;
}

TEST(CalculatorRecords, SizePairsBecomeRebuildsInThousandths) {
  // A record holds a number, the lower limit, the value and the upper limit. Sizes arrive as
  // neighbouring pairs, width then height: 113 with 114 for the body, 115 with 116 for the cover.
  TrimChangeList records = {{9, 100, 400, 500},      {113, 300.5, 400, 500.25}, {114, 200, 600, 700},
                            {115, 1, 2, 3} /*no height*/, {10, 1, 2, 3},       {115, 100, 200, 300},
                            {116, 10, 20, 30}};
  const std::vector<ChangeStep> steps = PlanCalculatorChanges(records);
  // Seven records become four steps. Record 9 passes through, 113 and 114 join into the body's
  // rebuild, the first 115 has no 116 after it and drops out, 10 passes through, and the last pair
  // becomes the cover's rebuild.
  ASSERT_EQ(steps.size(), 4u);
  EXPECT_FALSE(steps[0].size);
  EXPECT_EQ(steps[0].record.number, 9);
  ASSERT_TRUE(steps[1].size);
  EXPECT_TRUE(steps[1].rebuild.body);
  // The limits are turned from points into whole thousandths without losing the fraction: 300.5
  // becomes 300500 and 500.25 becomes 500250. The height fields come from the second record of the
  // pair, here 114.
  EXPECT_EQ(steps[1].rebuild.widthMin, 300500u);
  EXPECT_EQ(steps[1].rebuild.targetWidth, 400000u);
  EXPECT_EQ(steps[1].rebuild.widthMax, 500250u);
  EXPECT_EQ(steps[1].rebuild.heightMax, 700000u);
  // The width record without its height is skipped; the next record stays.
  EXPECT_EQ(steps[2].record.number, 10);
  EXPECT_FALSE(steps[3].rebuild.body);
  EXPECT_EQ(steps[3].rebuild.targetHeight, 20000u);
  // The conversion saturates at both ends of the unsigned range. A plain cast of a negative or
  // huge double to a 32-bit unsigned value would be undefined behaviour.
  EXPECT_EQ(ToThousandths(-5), 0u);
  EXPECT_EQ(ToThousandths(1e20), UINT32_MAX);
}

// Gives a size choice the model's own range of 100 to 1000 points each way, in thousandths. It
// works on a copy, so a caller has to use the returned value.
SizeChoiceInput Bounds(SizeChoiceInput in) {
  in.boundWidthMin = 100000;
  in.boundWidthMax = 1000000;
  in.boundHeightMin = 100000;
  in.boundHeightMax = 1000000;
  return in;
}

TEST(SizeChoice, FixedLimitsSnapToACurrentSizeWithinOnePoint) {
  SizeChoiceInput in = Bounds({});
  // The body flag has to be off here. The current size of 400.6 by 500 is taller than wide, and a
  // body would be turned to landscape, which would exchange width and height before the limits are
  // compared.
  in.body = false;
  // Equal lower and upper limits make the width a fixed size, the situation in which snapping
  // applies. The current width is 600 thousandths off, less than one point, so both limits and the
  // target move to 400600.
  in.widthMin = in.widthMax = in.targetWidth = 400000;
  in.heightMin = 300000;
  in.heightMax = 800000;
  in.targetHeight = 500000;
  in.currentWidth = 400600;
  in.currentHeight = 500000;
  SizeChoiceLimits out = ComputeSizeChoice(in);
  EXPECT_EQ(out.widthMin, 400600);
  EXPECT_EQ(out.widthMax, 400600);
  EXPECT_EQ(out.targetWidth, 400600u);
  // Exactly one point away no longer counts as within one point. The target stays at 400000 and
  // the upper limit grows to 401000 instead, so the current size remains selectable.
  in.currentWidth = 401000;
  out = ComputeSizeChoice(in);
  EXPECT_EQ(out.targetWidth, 400000u);
  // Widened to the current size.
  EXPECT_EQ(out.widthMin, 400000);
  EXPECT_EQ(out.widthMax, 401000);
}

TEST(SizeChoice, TheBodyTurnsLandscapeAndTheComputedSizeKeepsItsBounds) {
  SizeChoiceInput in = Bounds({});
  in.body = true;
  in.widthMin = 500000;
  in.widthMax = 900000;
  in.heightMin = 300000;
  in.heightMax = 700000;
  // The target lies below the model's minimum of 100000 and also below the lower limit of 500000.
  // The computed text shows 100.000, so the target is held to the model's range and not to the
  // limits of the choice.
  in.targetWidth = 50000;  // below the model's minimum
  in.targetHeight = 600000;
  in.currentWidth = 612000;
  in.currentHeight = 792000;  // taller than wide: turned
  SizeChoiceLimits out = ComputeSizeChoice(in);
  EXPECT_EQ(out.currentWidth, 792000);
  EXPECT_EQ(out.currentHeight, 612000);
  EXPECT_EQ(U(out.computedText), "100.000 600.000");
  // The turned size of 792 by 612 already lies inside 500 to 900 and 300 to 700, so the limits are
  // not widened for it.
  EXPECT_EQ(out.widthMin, 500000);
  EXPECT_EQ(out.widthMax, 900000);
  // Both directions have to fit. 600 by 400 does; 950 by 400 fails on its width alone, the upper
  // limit being 900.
  EXPECT_TRUE(SizeWithinLimits(600000, 400000, out));
  EXPECT_FALSE(SizeWithinLimits(950000, 400000, out));
  // A refused current value is replaced by the target.
  in.currentAccepted = false;
  in.targetWidth = 800000;
  out = ComputeSizeChoice(in);
  EXPECT_EQ(out.currentWidth, 800000);
  // Limits outside the bounds are clipped.
  in.widthMax = 2000000;
  out = ComputeSizeChoice(in);
  EXPECT_EQ(out.widthMax, 1000000);
  // A model without the size record (bounds 0..0) clips nothing: a cover of
  // 700 by 1000 points stays within its limits.
  SizeChoiceInput cover;
  cover.body = false;
  cover.widthMin = 600000;
  cover.widthMax = 900000;
  cover.heightMin = 700000;
  cover.heightMax = 1300000;
  cover.targetWidth = 700000;
  cover.targetHeight = 1000000;
  cover.currentWidth = 700000;
  cover.currentHeight = 1000000;
  out = ComputeSizeChoice(cover);
  EXPECT_TRUE(SizeWithinLimits(700000, 1000000, out));
  EXPECT_EQ(out.widthMax, 900000);
  EXPECT_EQ(U(out.computedText), "700.000 1000.000");
}

TEST(CalculatorNumbers, ScaledByTheControlsDecimals) {
  // The control holds a whole number scaled by its decimals: "125" with one decimal stands for
  // 12.5. Text that is no number counts as 0.
  EXPECT_DOUBLE_EQ(ValueForCalculator(L"125", 1), 12.5);
  EXPECT_DOUBLE_EQ(ValueForCalculator(L"abc", 2), 0);
  // The way back multiplies and rounds: 12.46 gives 124.6 and so 125, 12.44 gives 124.4 and so
  // 124. A half goes away from zero, -2.5 to -3, and a value beyond the 32-bit range stops at its
  // end.
  EXPECT_EQ(ScaleFromCalculator(12.46, 1), 125);
  EXPECT_EQ(ScaleFromCalculator(12.44, 1), 124);
  EXPECT_EQ(ScaleFromCalculator(-0.25, 1), -3);
  EXPECT_EQ(ScaleFromCalculator(1e30, 2), INT32_MAX);
  EXPECT_NEAR(SpineForCalculator(L"2835", 2), 28.35, 1e-9);
  EXPECT_EQ(LeadingInteger(L"12mm"), 12);
  EXPECT_EQ(LeadingInteger(L"mm"), 0);
  // The threshold belongs to the range that asks: 2834 does not, 2835 does. An empty field counts
  // as no spine and does not ask.
  EXPECT_FALSE(SpineAsksForCrease(L"2834"));
  EXPECT_TRUE(SpineAsksForCrease(L"2835"));
  EXPECT_FALSE(SpineAsksForCrease(L""));
  // The calculator numbers the bindings differently: codes 1 and 2 trade places and 0 stays.
  // Passing an index through unconverted would exchange those two bindings without any error.
  EXPECT_EQ(CalculatorBindingCode(0), 0);
  EXPECT_EQ(CalculatorBindingCode(1), 2);
  EXPECT_EQ(CalculatorBindingCode(2), 1);
}

TEST(TrimEnablesTest, ByTrimType) {
  // MinTrim and None both switch the picture off, but the trim angles stay available for MinTrim,
  // where the book is still trimmed.
  TrimEnables e = TrimEnablesFor(L"MinTrim", false);
  EXPECT_FALSE(e.pictureEnabled);
  EXPECT_TRUE(e.anglesEnabled);
  e = TrimEnablesFor(L"None", false);
  EXPECT_FALSE(e.pictureEnabled);
  EXPECT_FALSE(e.anglesEnabled);
  e = TrimEnablesFor(L"TrimByFinish", false);
  // The five inputs form two groups. Inputs 0 and 1 are the finished size and belong to
  // TrimByFinish; inputs 2 to 4 are the trims and belong to TrimByValue.
  EXPECT_TRUE(e.inputs[0] && e.inputs[1]);
  EXPECT_FALSE(e.inputs[2] || e.inputs[3] || e.inputs[4]);
  e = TrimEnablesFor(L"TrimByValue", false);
  EXPECT_TRUE(e.faceOnlyEnabled);
  EXPECT_TRUE(e.inputs[2] && e.inputs[3] && e.inputs[4]);
  // With face-trim-only on, input 2, the face trim, stays open while the two remaining trims
  // close.
  e = TrimEnablesFor(L"TrimByValue", true);
  EXPECT_TRUE(e.inputs[2]);
  EXPECT_FALSE(e.inputs[3] || e.inputs[4]);
  // Leaving TrimByValue while face-trim-only is on turns it off.
  e = TrimEnablesFor(L"TrimByFinish", true);
  EXPECT_TRUE(e.faceOnlyReset);
  EXPECT_FALSE(e.faceOnlyEnabled);
}

TEST(CoverInput, IndexValueAndSelection) {
  const std::vector<String> values = {L"MultiPageNoSpine", L"SinglePageSpread", L"PrePrinted"};
  const std::vector<String> blanked = {L"MultiPageNoSpine", L"", L"PrePrinted"};
  const std::vector<String> texts = {L"Front & Back Separately", L"Front & Back Together", L"Pre-Printed"};
  // TwoPageSpread has no entry of its own: both spread values share the entry of SinglePageSpread,
  // which gives index 1. A value that matches nothing falls back to 0.
  EXPECT_EQ(CoverInputIndex(L"TwoPageSpread", values), 1);
  EXPECT_EQ(CoverInputIndex(L"PrePrinted", values), 2);
  // The result counts the filled entries and not the positions. With the middle value blank,
  // PrePrinted moves from 2 to 1, matching a list in which the blank entry is not shown.
  EXPECT_EQ(CoverInputIndex(L"PrePrinted", blanked), 1);
  EXPECT_EQ(CoverInputIndex(L"Other", values), 0);
  // One text stands for two values, so the current value settles the choice. Picking "Together"
  // again keeps a two-page spread as it is, while coming from PrePrinted it starts as
  // SinglePageSpread. An unknown text gives an empty value, which must not be stored as a choice.
  EXPECT_EQ(U(CoverInputValueForText(L"Front & Back Together", texts, values, L"TwoPageSpread")), "TwoPageSpread");
  EXPECT_EQ(U(CoverInputValueForText(L"Front & Back Together", texts, values, L"PrePrinted")), "SinglePageSpread");
  EXPECT_EQ(U(CoverInputValueForText(L"Pre-Printed", texts, values, L"TwoPageSpread")), "PrePrinted");
  EXPECT_EQ(U(CoverInputValueForText(L"Nothing", texts, values, L"TwoPageSpread")), "");
  CoverInputSelection s = SelectCoverInput(L"TwoPageSpread", false);
  EXPECT_EQ(s.input, 1);
  EXPECT_EQ(s.coverFor, 1);
  // PrePrinted moves with the flag, from 2 down to 1, while MultiPageNoSpine and the spread keep
  // their places with the flag off.
  EXPECT_EQ(SelectCoverInput(L"PrePrinted", true).input, 2);
  EXPECT_EQ(SelectCoverInput(L"PrePrinted", false).input, 1);
  EXPECT_EQ(SelectCoverInput(L"MultiPageNoSpine", false).input, 0);
}

TEST(UnitsAndRecentSizes, Rules) {
  EXPECT_EQ(UnitsIndexFor(L"MM"), 0);
  // An empty unit name falls to index 1, the same as Inch.
  EXPECT_EQ(UnitsIndexFor(L""), 1);
  EXPECT_EQ(UnitsIndexFor(L"Inch"), 1);
  std::vector<String> texts = {L"a", L"b", L"c", L"d", L"e"}, values = {L"1", L"2", L"3", L"4", L"5"};
  // The lists are already full at five entries. A new text goes to the front of both and the
  // oldest pair, e and 5, falls off the end, so the last value is now 4. The two lists have to
  // stay in step, because a text and its value are matched by position.
  EXPECT_EQ(RememberRecentSize(texts, values, L"f", L"6"), 0);
  ASSERT_EQ(texts.size(), 5u);
  EXPECT_EQ(U(texts[0]), "f");
  EXPECT_EQ(U(values.back()), "4");
  // A known text keeps the order and refreshes its value only.
  EXPECT_EQ(RememberRecentSize(texts, values, L"c", L"33"), 3);
  EXPECT_EQ(U(values[3]), "33");
  EXPECT_EQ(U(texts[0]), "f");
}

TEST(PairedTrims, TheSumStaysTheTotal) {
  // 30 out of a total of 100 would leave 70 for the partner, above its limit of 60. The partner is
  // held at 60 and the changed value is pushed back to 40, so the sum is still 100 and the caller
  // learns of it through the flag.
  PairedValues p = SyncPaired(30, 100, 0, 60);
  EXPECT_EQ(p.paired, 60);
  EXPECT_EQ(p.changed, 40);
  EXPECT_TRUE(p.clamped);
  // Here the partner's 30 lies within 0 to 60, and the changed value is taken as entered.
  p = SyncPaired(70, 100, 0, 60);
  EXPECT_EQ(p.paired, 30);
  EXPECT_EQ(p.changed, 70);
  EXPECT_FALSE(p.clamped);
}

TEST(Pictures, LabelsRangesAndRectangles) {
  // The label depends on the input and on the binding together. In these pictures 1 is right and 2
  // is top, unlike the booklet index where 1 is top. For a top-bound book the page is turned, so
  // input 0 is the finish height and input 4 the left trim.
  EXPECT_STREQ(TrimLabelFor(3, 1), L"Foot Trim");
  EXPECT_STREQ(TrimLabelFor(4, 1), L"Head Trim");
  EXPECT_STREQ(TrimLabelFor(0, 2), L"Finish Height");
  EXPECT_STREQ(TrimLabelFor(0, 0), L"Finish Width");
  EXPECT_STREQ(TrimLabelFor(4, 2), L"Left Trim");
  String low, high;
  SplitRangeText(L"5.00-12.00", low, high);
  EXPECT_EQ(U(low), "5.00");
  EXPECT_EQ(U(high), "12.00");
  // A text without a hyphen fills both ends, so a single value reads as a range from 7 to 7.
  SplitRangeText(L"7", low, high);
  EXPECT_EQ(U(low + high), "77");
  // Pixel sizes are given for 96 dots per inch: 14 * 144 / 96 = 21. A resolution of 0 leaves the
  // size unscaled.
  EXPECT_EQ(ScaledPixels(14, 144), 21);
  EXPECT_EQ(ScaledPixels(14, 0), 14);
  // Against the spine, the body's content block is flush with the sheet.
  const wxRect sheet(0, 0, 100, 92);
  EXPECT_EQ(BodyContentRect(sheet, 0, false, 96).x, 0);
  EXPECT_EQ(BodyContentRect(sheet, 1, false, 96).GetRight(), sheet.GetRight());
  EXPECT_EQ(BodyContentRect(sheet, 2, false, 96).y, 0);
  // With the flag set the margin of 14 pixels returns on the spine side as well, where otherwise
  // the block touches the edge.
  EXPECT_EQ(BodyContentRect(sheet, 0, true, 96).x, 14);
  // The body's spine strip is 4 wide and lies inside the right edge, 100 - 4 = 96. The cover's is
  // 10 wide and centred on the spread sheet, (140 - 10) / 2 = 65.
  EXPECT_EQ(BodySpineRect(sheet, 1, 96), wxRect(96, 0, 4, 92));
  EXPECT_EQ(CoverSpineRect(wxRect(0, 0, 140, 92), 0, 96), wxRect(65, 0, 10, 92));
  // The top-bound finished page leaves 8 pixels of face at the bottom.
  const wxRect top(0, 0, 86, 74);
  EXPECT_EQ(TrimFinishedRect(top, 2, 20, 96), wxRect(20, 0, 46, 66));
  // Head and foot take 20 each, 86 - 40 = 46. The face of this right-bound page is on the left and
  // takes 12, which leaves 110 - 12 = 98 up to the spine at the right edge.
  EXPECT_EQ(TrimFinishedRect(wxRect(0, 0, 110, 86), 1, 20, 96), wxRect(12, 20, 98, 46));
  EXPECT_DOUBLE_EQ(CoverLabelScale(16), 0.6);
  EXPECT_DOUBLE_EQ(CoverLabelScale(14), 0.65);
  EXPECT_DOUBLE_EQ(CoverLabelScale(5), 1.0);
}

// ---- the type page and the cover page ----

TEST(TypePagePictures, GroupsNumbersAndRectangles) {
  // The group replaces the type in the picture number: saddle splits into 0 and 1 by its cover,
  // and nested saddle, perfect and 1-up perfect are 2, 3 and 4. Index 7 is type 7 / 3 = 2,
  // perfect, and so group 3.
  struct Case {
    int index;
    bool v40, cover;
    int group;
  } cases[] = {
      {0, true, false, 1},   // a saddle booklet from version 40 always has a cover
      {2, false, false, 0},  // below 40 the cover switch decides
      {1, false, true, 1},   {3, false, false, 2},  // nested saddle
      {7, true, false, 3},   // perfect, top
      {11, false, false, 4}, // 1-up perfect, right
  };
  for (const Case& c : cases) EXPECT_EQ(TypePictureGroup(c.index, c.v40, c.cover), c.group) << c.index;
  // The same number grid as the layout pictures, addressed by group and binding: 11 + 5 * 2 + 4 =
  // 25, and 11 + 5 * 1 + 1 = 17.
  EXPECT_EQ(BindingPictureNumber(0, 0), 11);
  EXPECT_EQ(BindingPictureNumber(4, 2), 25);
  EXPECT_EQ(BindingPictureNumber(1, 1), 17);
  // 115 x 115 pictures: 135-wide rectangles 155 apart, 40 below the list.
  const wxRect second = BindingRect(1, 58, 200, wxSize(115, 115), 40);
  EXPECT_EQ(second, wxRect(58 + 155, 240, 135, 135));
  // An empty picture still leaves a frame of 20, and the step shrinks with it to 40, so the third
  // rectangle starts at 2 * 40 = 80.
  EXPECT_EQ(BindingRect(2, 0, 0, wxSize(), 40), wxRect(80, 40, 20, 20)) << "without a picture";
  const std::vector<wxRect> rects = {BindingRect(0, 58, 200, wxSize(115, 115), 40), second};
  // The first rectangle covers x from 58 to 192, so 192 is its last pixel. The gap runs from 193
  // to 212, and the second one starts at 213 and ends at y 374. These points sit on the edges,
  // where an error of one pixel would show.
  EXPECT_EQ(HitTestRects(rects, wxPoint(58 + 134, 240)), 0);
  EXPECT_EQ(HitTestRects(rects, wxPoint(58 + 140, 240)), -1) << "the 20 between them";
  EXPECT_EQ(HitTestRects(rects, wxPoint(58 + 155, 374)), 1);
  // Selected outranks hovered when both fall on one picture. A selection of -1 matches no picture.
  EXPECT_EQ(BindingFillFor(1, 1, 1), BindingFill::Selected);
  EXPECT_EQ(BindingFillFor(2, 1, 2), BindingFill::Hovered);
  EXPECT_EQ(BindingFillFor(0, -1, 2), BindingFill::Plain);
}

TEST(CoverSideValues, BoxesAndTheNextValue) {
  // A side number means a different face on each cover: Side1 is the outside of the front cover
  // but the inside of the back cover. The second argument, front or back, is therefore needed to
  // read a stored value.
  EXPECT_TRUE(CoverSidesOf(L"Side1", true).outside);
  EXPECT_FALSE(CoverSidesOf(L"Side1", true).inside);
  EXPECT_TRUE(CoverSidesOf(L"Side1", false).inside);
  EXPECT_TRUE(CoverSidesOf(L"Side2", false).outside);
  EXPECT_TRUE(CoverSidesOf(L"Both", false).outside && CoverSidesOf(L"Both", false).inside);
  for (const wchar_t* v : {L"None", L"Blank", L"AnySide", L""}) {
    EXPECT_FALSE(CoverSidesOf(v, true).outside);
    EXPECT_FALSE(CoverSidesOf(v, true).inside);
  }
  // Ticking a box adds its side and unticking removes it: on the front, Side1 with the inside
  // ticked becomes Both, and Both with the outside unticked leaves Side2. When no side is left the
  // value is Blank if that is offered and the cover is not pre-printed, else None. A value that is
  // not understood comes back as it was.
  struct Case {
    const wchar_t* current;
    bool front, outside, on, blank, prePrinted;
    const char* next;
  } cases[] = {
      {L"None", true, true, true, false, false, "Side1"},    {L"Blank", true, false, true, false, false, "Side2"},
      {L"AnySide", false, true, true, false, false, "Side2"}, {L"None", false, false, true, false, false, "Side1"},
      {L"Side1", true, false, true, false, false, "Both"},   {L"Both", true, true, false, false, false, "Side2"},
      {L"Both", true, false, false, false, false, "Side1"},  {L"Both", false, true, false, false, false, "Side1"},
      {L"Both", false, false, false, false, false, "Side2"}, {L"Side2", true, false, false, false, false, "None"},
      {L"Side2", true, false, false, true, false, "Blank"},  {L"Side2", true, false, false, true, true, "None"},
      {L"Other", true, true, true, true, false, "Other"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(U(NextCoverSide(c.current, c.front, c.outside, c.on, c.blank, c.prePrinted)), c.next)
        << U(c.current) << " front " << c.front << " outside " << c.outside << " on " << c.on;
  EXPECT_EQ(U(SpreadCoverInput(true)), "TwoPageSpread");
  EXPECT_EQ(U(SpreadCoverInput(false)), "SinglePageSpread");
}

TEST(CoverSources, RadioIndexAndDetectedSpine) {
  const std::vector<String> all = {L"MultiPageNoSpine", L"SinglePageSpread", L"PrePrinted"};
  const std::vector<String> noSeparate = {L"SinglePageSpread", L"PrePrinted"};
  // The spread again shares the entry of SinglePageSpread, so it finds a place in a list that does
  // not name it.
  EXPECT_EQ(SourceRadioIndex(L"TwoPageSpread", all), 1);
  EXPECT_EQ(SourceRadioIndex(L"PrePrinted", all), 2);
  EXPECT_EQ(SourceRadioIndex(L"PrePrinted", noSeparate), 1) << "the missing first option moves the others";
  // A value that is not in the list selects the first radio button, so 0 does not prove that the
  // setting is really the first option.
  EXPECT_EQ(SourceRadioIndex(L"MultiPageNoSpine", noSeparate), 0);
  int32_t inches = 0, mm = 0;
  // The text is in points and may start with blanks. 18 / 72 is a quarter inch, returned as 250
  // thousandths, and 0.25 * 25.4 is 6.35 mm, returned as 6350. Text without a number gives false.
  ASSERT_TRUE(SpineWidthInUnits(L"  18", inches, mm));
  EXPECT_EQ(inches, 250);
  EXPECT_EQ(mm, 6350);
  EXPECT_EQ(U(DetectedSpineText(inches, L"Inches", mm, L"Millimeters")), "0.25 Inches, 6.35 Millimeters");
  EXPECT_FALSE(SpineWidthInUnits(L"", inches, mm));
  EXPECT_FALSE(SpineWidthInUnits(L"wide", inches, mm));
}

TEST(CoverPicture, PanelsLabelsAndClicks) {
  // Which box each panel shows.
  EXPECT_EQ(PanelBox(true, true, 0), 2);
  EXPECT_EQ(PanelBox(true, false, 2), 0);
  EXPECT_EQ(PanelBox(false, true, 0), 3);
  EXPECT_EQ(PanelBox(true, true, 1), 0);
  EXPECT_EQ(PanelBox(false, true, 1), 5);
  // Left binding, separate, only box 0: grey back on the left, blue "1"
  // on the right, the inside grey.
  CoverBoxStates s;
  // One set box is enough to show that the panels are judged one by one: box 0 prints the front
  // outside and leaves the back and the inside unprinted.
  s.set[0] = true;
  EXPECT_FALSE(CoverPanelLook(s, true, 2).printed);
  EXPECT_TRUE(CoverPanelLook(s, true, 0).printed);
  EXPECT_EQ(U(CoverPanelLook(s, true, 0).label), "1");
  EXPECT_FALSE(CoverPanelLook(s, false, 3).printed);
  EXPECT_EQ(CoverPanelImage(true, true, false), 28);
  EXPECT_EQ(CoverPanelImage(true, false, true), 27);
  EXPECT_EQ(CoverPanelImage(false, true, true), 31);
  EXPECT_EQ(CoverPanelImage(false, false, false), 32);
  // The back cover's page numbers with and without a document spine.
  s.set[2] = s.set[5] = true;
  // A spine taken from the document uses up page N, so the back cover moves one page forward: its
  // outside is N-1 and its inside N-2. Without it the back ends the document with N and N-1.
  s.spineFromDocument = true;
  EXPECT_EQ(U(CoverPanelLook(s, true, 2).label), "N-1");
  EXPECT_EQ(U(CoverPanelLook(s, false, 5).label), "N-2");
  s.spineFromDocument = false;
  EXPECT_EQ(U(CoverPanelLook(s, true, 2).label), "N");
  EXPECT_EQ(U(CoverPanelLook(s, false, 5).label), "N-1");
  // The inside front is page 2 when the outside takes page 1. Once box 0 is cleared nothing comes
  // before it, and the inside itself becomes page 1.
  s.set[3] = true;
  EXPECT_EQ(U(CoverPanelLook(s, false, 3).label), "2");
  s.set[0] = false;
  EXPECT_EQ(U(CoverPanelLook(s, false, 3).label), "1");
  // A spread: "1" outside, "2" inside while box 3 is set.
  CoverBoxStates spread;
  spread.spread = true;
  spread.set[0] = true;
  EXPECT_EQ(U(CoverPanelLook(spread, true, 2).label), "1");
  EXPECT_FALSE(CoverPanelLook(spread, false, 5).printed);
  spread.set[3] = true;
  EXPECT_EQ(U(CoverPanelLook(spread, false, 5).label), "2");
  CoverBoxStates insert;
  // A pre-printed cover ignores the boxes: no box is set here, and still both panels look printed
  // and the label reads "Insert".
  insert.prePrinted = true;
  EXPECT_EQ(U(CoverPanelLook(insert, false, 3).label), "Insert");
  EXPECT_TRUE(CoverPanelLook(insert, true, 2).printed);
  // The spine.
  CoverBoxStates spine;
  EXPECT_EQ(CoverSpineLook(spine, false).image, 36);
  EXPECT_EQ(CoverSpineLook(spine, true).image, 34);
  // Box 1 is the spine, and setting it changes the outside picture from 34 to 35 and gives the
  // label N, the document's last page.
  spine.set[1] = true;
  EXPECT_EQ(CoverSpineLook(spine, true).image, 35);
  EXPECT_EQ(U(CoverSpineLook(spine, true).label), "N");
  // A hidden spine loses its label even though box 1 stays set, so the label must not be derived
  // from the box alone.
  spine.spineShown = false;
  EXPECT_EQ(U(CoverSpineLook(spine, true).label), "");
  // Clicks: the outside panels swap for left and top binding, the inside
  // ones for right; a spread's inside is box 3 throughout.
  struct Click {
    int rect, binding;
    bool spread;
    int box;
  } clicks[] = {{0, 0, false, 2}, {2, 2, false, 0}, {3, 0, false, 3}, {3, 1, false, 5}, {5, 1, false, 3},
                {0, 1, false, 0}, {1, 0, false, 1}, {4, 0, false, 4}, {5, 0, true, 3},  {4, 1, true, 3},
                {2, 0, true, 0},  {6, 0, false, -1}, {-1, 0, false, -1}};
  for (const Click& c : clicks)
    EXPECT_EQ(BoxForPanelClick(c.rect, c.binding, c.spread), c.box) << c.rect << " binding " << c.binding;
}

TEST(CoverPicture, SheetRectanglesAndParts) {
  // The sheet is described as for a 1-up perfect book with left binding, spine included. The cases
  // below take the spine away, 340 - 40 = 300, or turn the sheet.
  SheetInput in;
  in.anchor = wxPoint(20, 300);
  in.sheetWidth = 340;
  in.sheetHeight = 171;
  in.spineWidth = 40;
  // Without a 1-up perfect book the sheet is narrower by the spine; the
  // inside sheet below, both 30 lower while the boxes show.
  EXPECT_EQ(CoverSheetRect(in, true), wxRect(20, 330, 300, 171));
  // The inside sheet starts at the sheet height of 171 plus a gap of 20 below the outside one.
  EXPECT_EQ(CoverSheetRect(in, false), wxRect(20, 330 + 191, 300, 171));
  in.boxesShown = false;
  EXPECT_EQ(CoverSheetRect(in, true), wxRect(20, 300, 300, 171));
  // Top binding: turned, 10 lower, the inside sheet to the right.
  in.oneUpPerfect = true;
  in.binding = 2;
  // Turning exchanges width and height, 340 by 171 becoming 171 by 340, and the spine stays
  // included for this type. The inside sheet then stands beside the outside one with a gap of 40,
  // 171 + 40 = 211.
  EXPECT_EQ(CoverSheetRect(in, true), wxRect(20, 310, 171, 340));
  EXPECT_EQ(CoverSheetRect(in, false), wxRect(20 + 211, 310, 171, 340));
  // With the flag set the radio buttons start below the rectangle, at 100 + 20 + 30 + 60 = 210;
  // without it they start 50 below its top.
  EXPECT_EQ(RadioAnchor(wxRect(10, 100, 80, 20), 50, true, 10), wxPoint(20, 100 + 20 + 30 + 60));
  EXPECT_EQ(RadioAnchor(wxRect(10, 100, 80, 20), 50, false, 10), wxPoint(20, 150));
  // Left binding, 1-up perfect: left panel, spine 10 lower outside, right
  // panel; the fanned edge 34 below the top sits above the sheet.
  const wxRect sheet(0, 100, 340, 171);
  // The last four numbers are offsets: 10 insets the outside spine, 12 sets the inside body off a
  // turned sheet, 34 places the fanned edge and 36 the turned body. The body is centred along the
  // sheet, (340 - 296) / 2 = 22, and its top is 100 + 34 - 58 = 76, above the sheet.
  SheetParts p = LayoutCoverSheet(sheet, true, 0, true, wxSize(150, 171), wxSize(40, 149), wxSize(150, 171),
                                  wxSize(296, 58), 10, 12, 34, 36);
  EXPECT_EQ(p.left, wxRect(0, 100, 150, 171));
  EXPECT_EQ(p.spine, wxRect(150, 110, 40, 149));
  EXPECT_EQ(p.right, wxRect(190, 100, 150, 171));
  EXPECT_EQ(p.body, wxRect(22, 100 + 34 - 58, 296, 58));
  // Without 1-up perfect there is no spine part, and the right panel follows directly on the left
  // one at 150.
  p = LayoutCoverSheet(sheet, false, 0, false, wxSize(150, 171), wxSize(), wxSize(150, 171), wxSize(273, 188), 10,
                       12, 34, 36);
  EXPECT_FALSE(p.hasSpine);
  EXPECT_EQ(p.right.x, 150);
  EXPECT_EQ(p.body.y, 100);
  // Top binding: the parts run downwards; the turned body at the right edge
  // outside and 12 left of the sheet inside.
  const wxRect turned(0, 0, 171, 340);
  p = LayoutCoverSheet(turned, true, 2, true, wxSize(171, 150), wxSize(149, 40), wxSize(171, 150), wxSize(58, 296),
                       10, 12, 34, 36);
  EXPECT_EQ(p.spine, wxRect(10, 150, 149, 40));
  EXPECT_EQ(p.right, wxRect(0, 190, 171, 150));
  // The right edge is the last pixel column, 171 - 1 = 170, and 36 less puts the body at 134.
  EXPECT_EQ(p.body, wxRect(171 - 1 - 36, 22, 58, 296));
  p = LayoutCoverSheet(turned, false, 2, true, wxSize(171, 150), wxSize(171, 42), wxSize(171, 150),
                       wxSize(188, 273), 10, 12, 34, 36);
  // On the inside the spine has no inset and begins at the sheet's edge.
  EXPECT_EQ(p.spine.x, 0);
  EXPECT_EQ(p.body.x, -12);
}

}  // namespace

// ---- the wizard ----
namespace {

TEST(BookletWizardRules, BackAndNextPassOverTheCoverStepWithoutACover) {
  // Step 1 is the cover step and is passed over in both directions when there is no cover. Going
  // on from step 4 finishes the wizard and leaves the step at 4, and going back from step 0 stays
  // at 0, so a move never leaves the range 0 to 4.
  struct Case {
    int shown, direction;
    bool cover;
    bool finish;
    int step;
  } cases[] = {
      {0, +1, true, false, 1},  {0, +1, false, false, 2}, {2, -1, false, false, 0}, {2, -1, true, false, 1},
      {1, +1, true, false, 2},  {3, +1, false, false, 4}, {4, -1, false, false, 3}, {4, +1, true, true, 4},
      {4, +1, false, true, 4},  {0, -1, true, false, 0},
  };
  for (const Case& c : cases) {
    const WizardMove move = NextWizardStep(c.shown, c.direction, c.cover);
    EXPECT_EQ(move.finish, c.finish) << c.shown << " " << c.direction << " " << c.cover;
    EXPECT_EQ(move.step, c.step) << c.shown << " " << c.direction << " " << c.cover;
  }
  // Back on "Basic" shows "Size & Media" for a cover step without a cover.
  EXPECT_EQ(BasicTabStep(1, false), 2);
  EXPECT_EQ(BasicTabStep(1, true), 1);
  EXPECT_EQ(BasicTabStep(3, false), 3);
  // The spare width goes left of Back on "Basic", left of OK on "Advanced".
  EXPECT_EQ(GrowableButtonColumn(true, true), 1);
  EXPECT_EQ(GrowableButtonColumn(true, false), 0);
  EXPECT_EQ(GrowableButtonColumn(false, true), 3);
  EXPECT_EQ(GrowableButtonColumn(false, false), 2);
}

TEST(BookletWizardRules, ALowDisplayGivesTheReducedHeightAndAScrollBar) {
  WizardMetrics m;
  m.contentWidth = 700;
  m.contentHeight = 500;
  m.caption = 20;
  m.nextHeight = 30;
  m.okHeight = 32;
  m.gap = 10;
  m.scrollBar = 15;
  // 500 + 30 + 20 + 40 = 590 fits exactly.
  m.displayHeight = 590;
  WizardContentSize size = WizardContentMinSize(m);
  EXPECT_TRUE(size.fits);
  // The content gains one gap in width, 700 + 10. Its height is 500 + 20 + 20 - 32 = 508.
  EXPECT_EQ(size.width, 710);
  EXPECT_EQ(size.height, 500 + 20 + 20 - 32);
  // One pixel less is enough to fail the test. The scroll bar then adds its 15 to the width, 725,
  // and the height is computed from the display instead of the content: 589 - 30 - 20 - 40 - 32 =
  // 467.
  m.displayHeight = 589;
  size = WizardContentMinSize(m);
  EXPECT_FALSE(size.fits);
  EXPECT_EQ(size.width, 700 + 10 + 15);
  EXPECT_EQ(size.height, 589 - 30 - 20 - 40 - 32);
}

TEST(BookletWizardRules, TheKeysTheWizardRecordsAndTheSettingsItPutsBack) {
  const std::vector<String> layout = {L"*ZQDuplex", L"*ZQRIPBooklet", L"*ZQBookletCreep", L"*ZQOutputBin"};
  // The caller decides which layout keys belong to the booklet. Duplex and the output bin do not
  // pass this test and are therefore left out of the record.
  const auto booklet = [](const String& key) { return key == L"*ZQRIPBooklet" || key == L"*ZQBookletCreep"; };
  const std::vector<String> media = {L"*PageSize", L"*ZQPCMID"};
  // The chosen layout keys come first in their own order, followed by the media keys as given. The
  // flag adds the print size at the end.
  EXPECT_EQ(WizardRecordedKeys(layout, booklet, media, false),
            (std::vector<String>{L"*ZQRIPBooklet", L"*ZQBookletCreep", L"*PageSize", L"*ZQPCMID"}));
  EXPECT_EQ(WizardRecordedKeys(layout, booklet, {}, true).back(), L"*ZQPrintSize");

  // Both booklet conditions go, whatever value they hold, and the duplex condition between them
  // survives, so the filter looks at the key alone.
  const std::vector<StringPair> conditions = {{L"*ZQRIPBooklet", L"WrapCoverBookL"}, {L"*ZQDuplex", L"False"},
                                              {L"*ZQRIPBooklet", L"WrapCoverBookR"}};
  const std::vector<StringPair> kept = WithoutBookletConditions(conditions);
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].key, L"*ZQDuplex");

  UnusedBookletKeys names;
  names.marginKey = L"*ZQBookMargin";
  names.subsetKey = L"*ZQBMNumPage";
  names.spineKey = L"*ZQBookSpine";
  // An empty key is left out of the list: once the subset key is cleared its entry disappears
  // instead of becoming an empty name. The margin key joins for this type when the model has the
  // horizontal body shift.
  EXPECT_EQ(KeysUnusedByType(true, names), (std::vector<String>{L"*ZQBMNumPage", L"*ZQBookletCreep"}));
  names.hasBodyShiftH = true;
  names.subsetKey.clear();
  EXPECT_EQ(KeysUnusedByType(true, names), (std::vector<String>{L"*ZQBookMargin", L"*ZQBookletCreep"}));
  // The other types have no use for the cover keys. The spine key is taken from the given names,
  // so it keeps its place at position 2 although the model supplies it.
  const std::vector<String> others = KeysUnusedByType(false, names);
  ASSERT_EQ(others.size(), 9u);
  EXPECT_EQ(others[0], L"*ZQBookCoverSize");
  EXPECT_EQ(others[2], L"*ZQBookSpine");
  EXPECT_EQ(others[8], L"*ZQBookCoverShiftV");
}

}  // namespace

// ---- the advanced and gang-up views ----
namespace {

TEST(BookletViewRules, PageHintsFollowTheCoverSidesAndTheContentInput) {
  // Both sides make two page numbers and one side makes one. With the spine taken from the
  // document, page N belongs to the spine, so the back hint moves from "N-1, N" to "N-2, N-1". A
  // pre-printed cover, no printed side or no cover hides both hints.
  struct Case {
    const wchar_t* cover;
    const wchar_t* input;
    bool hasCover, spineFromDocument;
    const char *front, *back;  // "" hidden
  } cases[] = {
      {L"Both", L"MultiPageNoSpine", true, false, "Page 1, 2", "Page N-1, N"},
      {L"Both", L"MultiPageNoSpine", true, true, "Page 1, 2", "Page N-2, N-1"},
      {L"Side1", L"SinglePageSpread", true, false, "Page 1", "Page N"},
      {L"Side2", L"MultiPageNoSpine", true, true, "Page 1", "Page N-1"},
      {L"Both", L"PrePrinted", true, false, "", ""},
      {L"None", L"MultiPageNoSpine", true, false, "", ""},
      {L"Both", L"MultiPageNoSpine", false, false, "", ""},
  };
  for (const Case& c : cases) {
    const PageHint front = FrontCoverPageHint(L"Page", c.hasCover, c.cover, c.input);
    const PageHint back = BackCoverPageHint(L"Page", c.hasCover, c.cover, c.input, c.spineFromDocument);
    // A hidden hint is compared as an empty text, so any text left in it does not matter.
    EXPECT_EQ(front.shown ? U(front.text) : "", c.front) << U(c.cover) << " " << U(c.input);
    EXPECT_EQ(back.shown ? U(back.text) : "", c.back) << U(c.cover) << " " << U(c.input);
  }
  // A single-page spread takes one page for the whole cover side and a two-page spread takes pages
  // 1 and 2. Without a cover, or with separate pages, this hint stays hidden and the front and
  // back hints apply instead.
  EXPECT_EQ(U(SpreadPageHint(L"Page", true, L"SinglePageSpread").text), "Page 1");
  EXPECT_EQ(U(SpreadPageHint(L"Page", true, L"TwoPageSpread").text), "Page 1, 2");
  EXPECT_TRUE(SpreadPageHint(L"Page", true, L"TwoPageSpread").shown);
  EXPECT_FALSE(SpreadPageHint(L"Page", false, L"TwoPageSpread").shown);
  EXPECT_FALSE(SpreadPageHint(L"Page", true, L"MultiPageNoSpine").shown);
}

TEST(BookletViewRules, CoverRowsByTypeAndContentInput) {
  // The two kinds of rows exclude each other: separate pages show the cover sides, spreads show
  // what the cover is for, and a pre-printed cover shows neither.
  EXPECT_TRUE(CoverInputRowsFor(L"MultiPageNoSpine").coverSides);
  EXPECT_FALSE(CoverInputRowsFor(L"MultiPageNoSpine").coverFor);
  EXPECT_FALSE(CoverInputRowsFor(L"PrePrinted").coverSides || CoverInputRowsFor(L"PrePrinted").coverFor);
  EXPECT_TRUE(CoverInputRowsFor(L"TwoPageSpread").coverFor);
  EXPECT_FALSE(CoverInputRowsFor(L"SinglePageSpread").coverSides);
  // cover size and spine only for 1-up perfect, the catalog only for the others
  EXPECT_TRUE(CoverRowShown(L"*ZQBookCoverSize", L"*ZQBookSpine", true, true));
  EXPECT_FALSE(CoverRowShown(L"*ZQBookCoverSize", L"*ZQBookSpine", true, false));
  EXPECT_FALSE(CoverRowShown(L"*ZQBookSpine", L"*ZQBookSpine", true, false));
  EXPECT_FALSE(CoverRowShown(L"*ZQCoverSizePCMID", L"*ZQBookSpine", true, true));
  EXPECT_TRUE(CoverRowShown(L"*ZQCoverSizePCMID", L"*ZQBookSpine", true, false));
  // A key without a rule about the type follows the cover flag alone, so it disappears in the next
  // case where there is no cover.
  EXPECT_TRUE(CoverRowShown(L"CoverInput", L"*ZQBookSpine", true, false));
  EXPECT_FALSE(CoverRowShown(L"CoverInput", L"*ZQBookSpine", false, false));
}

TEST(BookletViewRules, LayoutSwitchSimplexAndSizes) {
  // The view changes when exactly one of the flags is set. With both set there is nothing to show,
  // with neither the present layout stays, and the two results must be kept apart.
  EXPECT_EQ(ChooseLayout(true, true), LayoutSwitch::Nothing);
  EXPECT_EQ(ChooseLayout(false, true), LayoutSwitch::ShowInherited);
  EXPECT_EQ(ChooseLayout(true, false), LayoutSwitch::ShowOwn);
  EXPECT_EQ(ChooseLayout(false, false), LayoutSwitch::Keep);
  // A cleared "Simplex" takes the first duplex the booklet allows.
  EXPECT_EQ(U(SimplexOffValue({L"False", L"ShortEdge", L"LongEdge"}, {false, true, false})), "LongEdge");
  EXPECT_EQ(U(SimplexOffValue({L"False", L"ShortEdge", L"LongEdge"}, {false, false, false})), "ShortEdge");
  EXPECT_EQ(U(SimplexOffValue({L"False", L"ShortEdge", L"LongEdge"}, {false, true, true})), "False");
  EXPECT_EQ(U(SimplexOffValue({}, {})), "False");
  // 36 points: half an inch, 12.7 mm.
  EXPECT_EQ(U(DetectedSpineText(true, 500, 12700, L"Inches", L"Millimeters")), "0.50 Inches, 12.70 Millimeters");
  // A detected spine of zero is still a result and prints as 0.00; "n/a" is kept for the case
  // where the first argument says that nothing was detected.
  EXPECT_EQ(U(DetectedSpineText(true, 0, 0, L"Inches", L"Millimeters")), "0.00 Inches, 0.00 Millimeters");
  EXPECT_EQ(U(DetectedSpineText(false, 500, 12700, L"Inches", L"Millimeters")), "n/a");
  EXPECT_EQ(AdvancedPreferredSize(wxSize(300, 400), wxSize(500, 450), 30, 40), wxSize(500, 470));
  EXPECT_EQ(AdvancedPreferredSize(wxSize(600, 400), wxSize(500, 300), 0, 40), wxSize(600, 450));
}

TEST(BookletViewRules, GangupTypesAndPictureNumbers) {
  // Removes "False" and the booklet value TwoUp, leaving the gang-up types in their order.
  const std::vector<String> kept = GangupTypes({L"False", L"Double", L"TwoUp", L"Speed"});
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(U(kept[0]), "Double");
  EXPECT_EQ(U(kept[1]), "Speed");
  // The numbers are 40, plus 3 for landscape, plus 6 for the second set, plus 0 to 2 for the
  // duplex value. Short and long edge exchange places in landscape: 41 and 42 in portrait, 45 and
  // 44 in landscape. An unknown duplex value takes the place after simplex. Second, landscape and
  // short edge give 40 + 6 + 3 + 2 = 51.
  struct Case {
    bool second, landscape;
    const wchar_t* duplex;
    int picture;
  } cases[] = {
      {false, false, L"False", 40},     {false, false, L"ShortEdge", 41}, {false, false, L"LongEdge", 42},
      {false, true, L"False", 43},      {false, true, L"LongEdge", 44},   {false, true, L"ShortEdge", 45},
      {false, false, L"Other", 41},     {false, true, L"Other", 44},      {true, false, L"ShortEdge", 47},
      {true, true, L"LongEdge", 50},    {true, true, L"ShortEdge", 51},   {true, false, L"False", 46},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GangupPictureNumber(c.second, c.landscape, c.duplex), c.picture) << U(c.duplex) << c.landscape;
}

}  // namespace

// ---- the wizard's size, layout and summary pages and the trim angles ----

namespace {

TEST(TrimAngleScale, TenfoldTextsInTheStreamsDefaultForm) {
  // The result has the six significant digits of a stream's default format, so 1234560 turns into
  // 1.23456e+06, and a whole result has no decimal point. Empty text, letters and "nan" count as
  // 0, which keeps a not-a-number out of the setting.
  const struct {
    const wchar_t* text;
    const char* scaled;
  } cases[] = {{L"0", "0"}, {L"20", "200"}, {L"7", "70"}, {L"-10", "-100"}, {L"2.5", "25"},
               {L"0.123456", "1.23456"}, {L"123456", "1.23456e+06"}, {L"", "0"}, {L"abc", "0"}, {L"nan", "0"}};
  for (const auto& c : cases) EXPECT_EQ(U(ScaleNumberText(c.text, 10)), c.scaled) << U(c.text);
}

TEST(TrimAngleScale, BackToTheOwnScaleRoundsHalvesAwayFromZero) {
  // 75 is 7.5 and becomes 8, -75 becomes -8, and 74 goes down to 7. The result is clamped to the
  // 64-bit range, so 1e300 gives the largest such integer instead of an undefined conversion.
  const struct {
    const wchar_t* text;
    const char* back;
  } cases[] = {{L"70", "7"},  {L"74", "7"},  {L"75", "8"},  {L"-70", "-7"}, {L"-74", "-7"}, {L"-75", "-8"},
               {L"0", "0"},   {L"4", "0"},   {L"5", "1"},   {L"", "0"},    {L"x", "0"},    {L"200", "20"},
               {L"71.9", "7"}, {L"1e300", "9223372036854775807"}};
  for (const auto& c : cases) EXPECT_EQ(U(UnscaleTenfold(c.text)), c.back) << U(c.text);
}

TEST(SizePageRows, FollowTheBookletType) {
  // cover on, 1-up type, saddle, nested, trim panel
  const struct {
    bool cover, oneUpType, saddle, nested, trim;
    bool oneUp, media, size, trimSection, edit, subset, units;
  } cases[] = {
      {true, true, false, false, true, true, false, true, true, true, false, true},
      {true, true, false, false, false, true, false, true, false, true, false, false},
      {false, true, false, false, true, false, false, false, false, false, false, false},
      {true, false, true, false, true, false, true, false, false, false, false, false},
      {false, false, true, false, true, false, false, false, false, false, false, false},
      {false, false, false, true, true, false, false, false, false, false, true, false},
      {false, false, false, false, true, false, false, false, false, false, false, false},
  };
  for (const auto& c : cases) {
    const SizePageRows r = SizePageRowsFor(c.cover, c.oneUpType, c.saddle, c.nested, c.trim);
    SCOPED_TRACE(::testing::Message() << c.cover << c.oneUpType << c.saddle << c.nested << c.trim);
    EXPECT_EQ(r.oneUp, c.oneUp);
    EXPECT_EQ(r.coverMediaRow, c.media);
    EXPECT_EQ(r.coverSizeRow, c.size);
    EXPECT_EQ(r.trimSection, c.trimSection);
    EXPECT_EQ(r.editButtons, c.edit);
    EXPECT_EQ(r.subsetRow, c.subset);
    EXPECT_EQ(r.unitRadio, c.units);
  }
}

TEST(SheetPicture, PagesAAndBByBinding) {
  // Left: A then B side by side; right: B then A; top: A above B; 1-up: A.
  const struct {
    int kind;
    bool oneUp;
    int first, second;
    bool both, across;
    wxSize size;
    wxPoint secondAt;
  } cases[] = {
      {0, false, 22, 23, true, false, wxSize(160, 108), wxPoint(84, 4)},
      {2, false, 23, 22, true, false, wxSize(160, 108), wxPoint(84, 4)},
      {1, false, 24, 25, true, true, wxSize(108, 160), wxPoint(4, 84)},
      {0, true, 22, 23, false, false, wxSize(80, 108), wxPoint(0, 0)},
      {1, true, 24, 25, false, false, wxSize(108, 80), wxPoint(0, 0)},
  };
  for (const auto& c : cases) {
    // A page picture is 72 by 100, turned for top binding. Two pages with margins of 4 and a gap
    // of 8 take 4 + 72 + 8 + 72 + 4 = 160, and the second page begins at 4 + 72 + 8 = 84. One page
    // alone needs 72 + 8 = 80.
    const int w = c.kind == 1 ? 100 : 72, h = c.kind == 1 ? 72 : 100;
    const SheetPicture p = SheetPictureFor(c.kind, c.oneUp, w, h);
    SCOPED_TRACE(::testing::Message() << c.kind << " " << c.oneUp);
    EXPECT_EQ(p.first, c.first);
    // A 1-up sheet shows a single page, so the second picture and its position carry no meaning
    // and are not compared.
    if (c.both) EXPECT_EQ(p.second, c.second);
    EXPECT_EQ(p.both, c.both);
    EXPECT_EQ(p.across, c.across);
    EXPECT_EQ(p.size, c.size);
    if (c.both) EXPECT_EQ(p.secondAt, c.secondAt);
  }
}

TEST(LayoutPageRows, OneUpShowsScalingAndPositionOthersTheGutter) {
  // The first argument is 1-up and the last the margin panel. The same settings are given to a
  // saddle booklet below, so the differences there come from the type alone.
  const LayoutPageRows oneUp = LayoutPageRowsFor(true, true, true, false);
  EXPECT_TRUE(oneUp.scaling);
  EXPECT_TRUE(oneUp.bodyShiftPanel);
  EXPECT_TRUE(oneUp.bodyPositionBox);
  EXPECT_FALSE(oneUp.gutter);
  EXPECT_TRUE(oneUp.unitRadio);
  EXPECT_STREQ(oneUp.title, "Select body scaling & alignment");
  const LayoutPageRows saddle = LayoutPageRowsFor(false, true, true, false);
  EXPECT_FALSE(saddle.scaling);
  EXPECT_FALSE(saddle.bodyShiftPanel);
  EXPECT_FALSE(saddle.bodyPositionBox);
  EXPECT_TRUE(saddle.gutter);
  EXPECT_FALSE(saddle.unitRadio);
  EXPECT_STREQ(saddle.title, "Select body alignment");
  // Without a scaling setting the title never changes.
  EXPECT_STREQ(LayoutPageRowsFor(false, false, false, true).title, "Select body scaling & alignment");
  // The margin panel alone is shown for one-up and brings the units.
  const LayoutPageRows margin = LayoutPageRowsFor(true, false, false, true);
  EXPECT_TRUE(margin.marginPanel);
  EXPECT_TRUE(margin.unitRadio);
  // Units appear when something measured is on the page. A 1-up book with neither a body shift nor
  // a margin panel has nothing to measure and shows no unit choice.
  EXPECT_FALSE(LayoutPageRowsFor(true, false, false, false).unitRadio);
}

// Builds a control with one plain row. The value is the text shown in the summary and current is
// the setting behind it; the summary rules look at current, for example "True" for the automatic
// spine, so the two must not be confused.
SummaryControl Row(const wchar_t* key, int kind, const wchar_t* label, const wchar_t* value, bool listed = true,
                   const wchar_t* current = L"") {
  SummaryControl c;
  c.key = key;
  c.kind = kind;
  c.listed = listed;
  c.rows.push_back({label, value, false});
  c.value = current;
  return c;
}

// Joins label and value with a bar so that a whole listing is compared and printed at once. The
// title mark of a row is not part of the text and is not checked here.
std::vector<std::string> Texts(const std::vector<SummaryRow>& rows) {
  std::vector<std::string> out;
  for (const SummaryRow& r : rows) out.push_back(U(r.label) + "|" + U(r.value));
  return out;
}

TEST(SummaryRows, ListingFiltersAndTheSpineRule) {
  SummaryTexts texts;
  texts.spineLabel = L"Spine Width: ";
  // Of these rows, two survive. The booklet type is left out, the trim type needs a 1-up book, the
  // subset size is not listed and the fourth has kind 0. The automatic spine takes over the spine
  // width's label, and the width row behind it is dropped, so the summary does not say both
  // "Automatic" and "0 mm".
  std::vector<SummaryControl> page = {
      Row(L"*ZQRIPBooklet", 57, L"Booklet: ", L"Saddle"),
      Row(L"*ZQBookTrimType", 9, L"Trim: ", L"None"),
      Row(L"*ZQBMNumPage", 9, L"Subset Size: ", L"All Sheets", false),
      Row(L"Hidden", 0, L"Kind none: ", L"x"),
      Row(L"*ZQBookAutoSpine", 9, L"Spine: ", L"Automatic", true, L"True"),
      Row(L"*ZQBookSpine", 20, L"Spine Width: ", L"0 mm"),
      Row(L"*ZQCentering", 9, L"Page Alignment: ", L"Centered"),
  };
  // A listed control with a valid kind still stays out when it has no setting behind it.
  SummaryControl media = Row(L"*ZQMMCoverEntry", 65, L"Media: ", L"Plain");
  media.hasSetting = false;
  page.push_back(media);
  EXPECT_EQ(Texts(SummaryRowsOf(page, texts)),
            (std::vector<std::string>{"Spine Width: |Automatic", "Page Alignment: |Centered"}));
  // The trim type is listed for a "1-up Perfect" book; a spine given by
  // hand keeps its own row and the width that follows.
  texts.oneUp = true;
  // Position 4 is the automatic spine in the list above; inserting a control before it would make
  // this line change another one.
  page[4].value = L"False";
  EXPECT_EQ(Texts(SummaryRowsOf(page, texts)),
            (std::vector<std::string>{"Trim: |None", "Spine: |Automatic", "Spine Width: |0 mm",
                                      "Page Alignment: |Centered"}));
}

TEST(SummaryRows, TheCreepPairStaysWithinItsList) {
  SummaryTexts texts;
  texts.creepLabel = L"Compensate creep: ";
  const SummaryControl on = Row(L"CreepComp", 3, L"Compensate creep: ", L"On", true, L"True");
  const SummaryControl off = Row(L"CreepComp", 3, L"Compensate creep: ", L"Off", true, L"False");
  const SummaryControl creep = Row(L"*ZQBookletCreep", 9, L"Creep: ", L"Thick Paper", false);
  const SummaryControl margin = Row(L"*ZQBookMargin", 20, L"Increase gutter by: ", L"6 mm");
  // The ticked box and the creep choice after it become one row: the label of the box with the
  // value of the choice, although the choice itself is not listed. The pair depends on the two
  // being neighbours.
  EXPECT_EQ(Texts(SummaryRowsOf({margin, on, creep}, texts)),
            (std::vector<std::string>{"Increase gutter by: |6 mm", "Compensate creep: |Thick Paper"}));
  // An unticked box suppresses itself and the creep choice after it, and the margin that follows
  // is still read.
  EXPECT_EQ(Texts(SummaryRowsOf({off, creep, margin}, texts)),
            (std::vector<std::string>{"Increase gutter by: |6 mm"}));
  // The check box as the page's last control: nothing after it is read.
  EXPECT_EQ(Texts(SummaryRowsOf({margin, on}, texts)),
            (std::vector<std::string>{"Increase gutter by: |6 mm", "Compensate creep: |On"}));
  EXPECT_EQ(Texts(SummaryRowsOf({off}, texts)), std::vector<std::string>{});
  // The creep choice listed on its own takes the check box's label.
  SummaryControl alone = creep;
  // The order of the copies matters little here; what counts is that the choice is now listed and
  // has no check box before it.
  alone.listed = true;
  EXPECT_EQ(Texts(SummaryRowsOf({alone}, texts)), (std::vector<std::string>{"Compensate creep: |Thick Paper"}));
}

TEST(SummaryRows, TheBodySizeAddsTheDocumentSize) {
  SummaryTexts texts;
  texts.documentLabel = L"Document size:  ";
  SummaryControl body = Row(L"*PageSize", 59, L"Paper Size for 2-up: ", L"Plain Letter");
  EXPECT_EQ(Texts(SummaryRowsOf({body}, texts)), (std::vector<std::string>{"Paper Size for 2-up: |Plain Letter"}));
  // The extra row appears once the document size is filled. It follows directly on the paper size
  // and uses the label from the texts.
  body.documentSize = L"A4";
  EXPECT_EQ(Texts(SummaryRowsOf({body}, texts)),
            (std::vector<std::string>{"Paper Size for 2-up: |Plain Letter", "Document size:  |A4"}));
}

TEST(SummaryText, TitlesRulesGapsAndPaddedLabels) {
  SummaryText text;
  AddBookletLines(text, L"Binding", L"Left");
  // Labels are padded to the widest label over both sections: "Page Alignment: " has 16
  // characters, so "Paper: " gains nine blanks and "Cover size: " four, and the values line up
  // across the titles.
  const std::vector<SummaryRow> rows = {{L"Size & Media", L"", true},
                                        {L"Paper: ", L"Letter", false},
                                        {L"Cover size: ", L"A3", false},
                                        {L"Layout", L"", true},
                                        {L"Page Alignment: ", L"Centered", false}};
  // One pixel a character; padding appends blanks up to the widest label.
  AddSummaryRows(
      text, rows, [](const String& s) { return int(s.length()); },
      [](String& label, int width) {
        while (int(label.length()) < width) label += L" ";
      });
  // A rule is stored as a line holding a single NUL character. It has to be recognised before the
  // conversion, which would turn it into an empty text and make it look like a blank line.
  const String nul(wxUniChar(0));
  std::vector<std::string> lines;
  for (const String& l : text.lines) lines.push_back(l == nul ? "<rule>" : U(l));
  EXPECT_EQ(lines, (std::vector<std::string>{"", "Binding", "<rule>", "    Left", "", "", "Size & Media", "<rule>",
                                             "Paper:          Letter", "Cover size:     A3", "", "", "Layout",
                                             "<rule>", "Page Alignment: Centered"}));
  std::vector<std::pair<int, bool>> runs;
  for (const SummaryRun& r : text.runs) runs.push_back({r.line, r.font == SummaryFont::Title});
  EXPECT_EQ(runs, (std::vector<std::pair<int, bool>>{{1, true}, {3, false}, {6, true}, {8, false}, {12, true},
                                                      {14, false}}));
}

TEST(SummaryText, LabelsAndUnits) {
  // An ending that is already present is replaced and not doubled; a label without it gets the
  // full ending appended.
  EXPECT_EQ(U(SummaryLabel(L"Increase gutter by:", L":", L": ")), "Increase gutter by: ");
  EXPECT_EQ(U(SummaryLabel(L"Size", L":", L": ")), "Size: ");
  EXPECT_STREQ(UnitAbbreviation(L"MM"), "mm");
  EXPECT_STREQ(UnitAbbreviation(L"Inch"), "in");
  EXPECT_STREQ(UnitAbbreviation(L"Point"), "pt");
}

}  // namespace

// ---- the process's book trim calculator ----

namespace {

// Each case starts from the built-in limit tables and leaves them so; the
// calculator is opened from the model's booklet limits.
class ProcessCalculator : public ::testing::Test {
 protected:
  // A booklet maker of the version, with or without a trim type, whose body
  // paper is 200 to 800 wide, 200 to 1200 high, higher than wide, with a
  // height-to-width ratio of at least 0.5.
  std::unique_ptr<ZQControlInfo> MakeBooklet(int version, bool trimType) {
    auto m = zqtest::MakeModel();
    // The version is held as ten times the number in the description, so 40 is booklet maker 4.0.
    m->m_iBMVersion = version;
    m->AddControlToGroup(StringPair("KDLayout", "Layout"), false);
    if (trimType) zqtest::AddOptions(*m, "*ZQBookTrimType", "KDLayout", {"None", "TrimByValue"});
    // The limits are handed over as texts among the model's special options, from where the
    // calculator picks them up on opening. No cover paper limits are set, so in these tests a
    // cover is turned down for its feed direction and not for its size.
    for (const auto& o : std::vector<std::pair<const wchar_t*, const wchar_t*>>{
             {L"*ZQBookBodyPaperWidthMin", L"200"}, {L"*ZQBookBodyPaperWidthMax", L"800"},
             {L"*ZQBookBodyPaperHeightMin", L"200"}, {L"*ZQBookBodyPaperHeightMax", L"1200"},
             {L"*ZQBookOrientSupport", L"BookSEF"}, {L"*ZQBookHWRatioMin", L"0.5"}})
      m->m_szZQSpecialOptions.push_back(StringPair(o.first, o.second));
    return m;
  }
  // No test uses this member by name. It matters through its lifetime, which begins before the
  // test's body and ends after it, because the calculator and its tables are shared by the whole
  // process.
  zqtest::BookTrimTablesKept m_tables;
};

}  // namespace

TEST_F(ProcessCalculator, OpensOnlyForAVersionFortyBookletMakerWithATrimType) {
  // The case that opens the calculator comes last. Nothing in the loop closes it again, so a case
  // placed after it would begin with an open calculator.
  struct Case {
    int version;
    bool trimType;
    bool opens;
  } cases[] = {{30, true, false}, {40, false, false}, {40, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.version << (c.trimType ? " with" : " without") << " a trim type");
    auto m = MakeBooklet(c.version, c.trimType);
    BookletCalculator* calculator = OpenBookletCalculator(2, *m);
    EXPECT_EQ(calculator != nullptr, c.opens);
    EXPECT_EQ(BookTrimCalculator::IsOpen(), c.opens);
    if (c.opens) {
      EXPECT_EQ(BookTrimCalculator::GetSession(), 2);
      // The open calculator is shared, not opened again.
      EXPECT_EQ(OpenBookletCalculator(3, *m), calculator);
      EXPECT_EQ(BookTrimCalculator::GetSession(), 2);
    }
  }
}

TEST_F(ProcessCalculator, AnswersByPaperSideWithTheRefusalsReasonAndNothingWhileClosed) {
  auto m = MakeBooklet(40, true);
  BookletCalculator* calculator = OpenBookletCalculator(1, *m);
  ASSERT_NE(calculator, nullptr);
  struct Case {
    int32_t parameter;
    double width, height;
    bool shortEdge;
    bool ok;
    int32_t reason;
  } cases[] = {
      {109, 700, 1000, true, true, 0},   // the body within its limits
      {109, 300, 1000, true, false, 1},  // ratio 0.30 below 0.50
      {109, 802, 1000, true, false, 3},  // wider than the limit allows
      {110, 800, 1000, false, false, 2}, // the cover fed the wrong way
      {110, 800, 1000, true, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.parameter << " " << c.width << "x" << c.height);
    // The starting value of -1 shows that the reason is written on success as well, where it
    // becomes 0.
    int32_t reason = -1;
    EXPECT_EQ(calculator->CheckValueWithReason(c.parameter, String(), c.width, c.height, c.shortEdge, reason), c.ok);
    EXPECT_EQ(reason, c.reason);
    EXPECT_EQ(calculator->CheckValue(c.parameter, String(), c.width, c.height, c.shortEdge), c.ok);
  }
  TrimChangeList changes;
  // A body of 600 by 500 is wider than high, which these limits refuse. The second call has the
  // proper shape, and the name kept afterwards comes from that accepted call.
  EXPECT_EQ(calculator->SetValue(109, L"Mine", 600, 500, false, changes), kBookTrimBodySizeRefused);
  EXPECT_EQ(calculator->SetValue(109, L"Mine", 500, 600, true, changes), kBookTrimOk);
  EXPECT_EQ(U(BookTrimCalculator::GetBodySizeName()), "Mine");
  EXPECT_EQ(calculator->SetBinding(CalculatorBindingCode(1), changes), kBookTrimOk);
  EXPECT_EQ(calculator->SetTrimType(BookTrimCalculator::TrimTypeFromName(L"TrimByValue"), changes), kBookTrimOk);
  // Emptied first, so that a head trim found below can come only from the parameters set in the
  // next line.
  changes.clear();
  EXPECT_EQ(calculator->SetParameters({kTrimHead, kTrimFace}, {12.5, 20}, changes), kBookTrimOk);
  const auto head = std::find_if(changes.begin(), changes.end(), [](const TrimChange& c) { return c.number == kTrimHead; });
  // This must end the test when the record is absent, since the lines below read through the
  // iterator.
  ASSERT_NE(head, changes.end()) << "the changed head trim is reported";
  EXPECT_LE(head->lower, head->value);
  EXPECT_LE(head->value, head->upper);

  // After closing, the pointer can still be called: the setters answer with the closed code and
  // report no change, the check answers false, and the finish limits open up to 0 to 99999.99. A
  // caller can therefore keep its pointer but has to look at the results.
  BookTrimCalculator::Close();
  changes.clear();
  EXPECT_EQ(calculator->SetTrimType(1, changes), kBookTrimClosed);
  EXPECT_EQ(calculator->SetSwitch120(true, changes), kBookTrimClosed);
  EXPECT_EQ(calculator->SetBinding(0, changes), kBookTrimClosed);
  EXPECT_EQ(calculator->SetValue(110, L"x", 800, 1000, true, changes), kBookTrimClosed);
  EXPECT_TRUE(changes.empty());
  EXPECT_FALSE(calculator->CheckValue(109, String(), 700, 1000, true));
  double wmin = -1, wmax = -1, hmin = -1, hmax = -1;
  calculator->GetFinishLimits(wmin, wmax, hmin, hmax);
  EXPECT_EQ(wmin, 0);
  EXPECT_EQ(hmin, 0);
  EXPECT_DOUBLE_EQ(wmax, 99999.99);
  EXPECT_DOUBLE_EQ(hmax, 99999.99);
}

TEST_F(ProcessCalculator, APaperCheckMeasuresItsSizeAndRefusesWhatDoesNotMeasure) {
  auto m = MakeBooklet(40, true);
  BookletCalculator* calculator = OpenBookletCalculator(1, *m);
  ASSERT_NE(calculator, nullptr);
  // A text that does not measure and an id that is not found both fail with reason 0, the same
  // reason as success. The return value has to be read first; the reason explains a refusal by the
  // limits, such as 1 for the 300 by 1000 paper.
  struct Case {
    const wchar_t* value;
    bool catalogId;
    bool ok;
    int32_t reason;
  } cases[] = {
      {L"700 1000", false, true, 0}, {L"700x1000", false, true, 0}, {L"300 1000", false, false, 1},
      {L"not a size", false, false, 0}, {L"101", true, false, 0},  // no catalog holds the entry
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U(c.value));
    PaperCheck check;
    check.value = c.value;
    check.catalogId = c.catalogId;
    check.valueShortEdge = true;
    int32_t reason = -1;
    double width = 0, height = 0;
    EXPECT_EQ(CheckPaperSize(*m, *calculator, check, &reason, &width, &height), c.ok);
    EXPECT_EQ(reason, c.reason);
    // The measured size is compared for accepted papers only, since a value that does not measure
    // has no size to report.
    if (c.ok) {
      EXPECT_DOUBLE_EQ(width, 700);
      EXPECT_DOUBLE_EQ(height, 1000);
    }
  }
  EXPECT_EQ(ParameterForSide(L'm'), 109);
  EXPECT_EQ(ParameterForSide(L'n'), 110);
}

TEST(CoverMediaSizesTest, ByTheCoversSaddleAndTheSlitter) {
  // The cover is 612 x 792; A4 is narrower, Tabloid larger, one option
  // has no size, and the custom option shows the cover's size.
  const std::vector<SizeOption> options = {{L"Letter", L"Letter", 612000, 792000, true},
                                           {L"A4", L"A4", 595276, 841890, true},
                                           {L"Tabloid", L"Tabloid", 792000, 1224000, true},
                                           {L"Odd", L"Odd", 0, 0, false},
                                           {L"CustomPageSize0", L"Custom", 0, 0, false}};
  // A static saddle without a slitter takes exactly the cover's size. A slitter can cut a sheet
  // down, so it lifts the restriction. A dynamic saddle without one needs a sheet at least as
  // large in both directions: A4 is taller but only 595.276 wide against 612, and is left out. A
  // paper without a known size is kept, as it cannot be judged.
  struct Case {
    bool staticSaddle, slitter;
    std::vector<std::string> offered;
  } cases[] = {
      {true, false, {"Letter"}},
      {true, true, {"Letter", "A4", "Tabloid", "Odd", "612 x 792"}},
      {false, true, {"Letter", "A4", "Tabloid", "Odd", "612 x 792"}},
      {false, false, {"Letter", "Tabloid", "Odd", "612 x 792"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.staticSaddle ? "static" : "dynamic") << (c.slitter ? " with" : " without")
                                    << " a slitter");
    std::vector<std::string> offered;
    for (const String& t : CoverMediaSizes(options, L"Letter", 612000, 792000, c.staticSaddle, c.slitter,
                                           L"CustomPageSize0", L"612 x 792"))
      offered.push_back(U(t));
    EXPECT_EQ(offered, c.offered);
  }
}

// ---- the wrap-around cover of a page's hand-over ----

namespace {

// The tests' booklet description at booklet-maker version 4.0: finished
// size up to 1296 x 1800, trims 0 to 100, no cover paper limits, no feed
// directions, nothing listed larger than 12 x 18.
std::unique_ptr<ZQControlInfo> BookletDescription() {
  zqtest::ModelOptions o;
  o.initialize = true;
  // The version line is appended to the fixture's text so that the description loads as booklet
  // maker 4.0. The caller owns the returned model, and each call reads the file anew.
  return zqtest::LoadPpd(qvtest::ReadFile(qvtest::Fixture("booklet/booklet.ppd")) +
                             "*%ZqnSpecialOption *ZQBookPBVer 4.0\n",
                         o);
}

}  // namespace

// A Letter body fed long edge first (792 points along the spine) trimmed
// by finish size at the least trims: the finished size is the body's, and
// the cover the calculator asks for is 792 along the spine and 2 x 612 +
// 17 (its least spine) = 1241 across, up to 200 more each way (the largest
// trims). That size, computed for the cover choice, is fed short edge first
// as it is shaped and fits; checked long edge first it was refused like
// every listed paper, which this description feeds long edge first.
TEST_F(ProcessCalculator, ALetterBookByFinishSizeFitsTheCoverItAsksFor) {
  auto m = BookletDescription();
  // A calculator opens from version 40 on, so a description that lost its version line stops here
  // and not at a confusing later check.
  ASSERT_EQ(m->m_iBMVersion, 40);
  BookletCalculator* calculator = OpenBookletCalculator(1, *m);
  ASSERT_NE(calculator, nullptr);
  // The page's first hand-over: the description's trim inputs, no trim,
  // no spine, left binding, the body, no cover size yet.
  TrimChangeList changes;
  calculator->SetParameters({kTrimFinishWidth, kTrimFinishHeight, kTrimHead, kTrimFace, kTrimFoot}, {0, 0, 4, 9, 4},
                            changes);
  calculator->SetTrimType(BookTrimCalculator::TrimTypeFromName(L"None"), changes);
  calculator->SetParameters({kTrimSpine}, {0}, changes);
  calculator->SetBinding(CalculatorBindingCode(0), changes);
  // Letter is handed over as 612 by 792 with long edge feed, so the calculator sees 792 along the
  // spine. That is why the finish width below is 792 and the finish height 612.
  const PaperHandOver body = PaperForCalculator(*m, L"Letter");
  ASSERT_EQ(calculator->SetValue(109, body.value, body.width, body.height, body.shortEdge, changes), kBookTrimOk);
  // An empty value is not handed over as nothing: it falls back to 612 by 792, short edge first.
  // The answer to it is not checked.
  const PaperHandOver none = PaperForCalculator(*m, String());
  calculator->SetValue(110, none.value, none.width, none.height, none.shortEdge, changes);
  // By finish size, the body handed again.
  calculator->SetTrimType(BookTrimCalculator::TrimTypeFromName(L"TrimByFinish"), changes);
  // The list is emptied so that the records read below are the answer to the body's second
  // hand-over, made under the new trim type.
  changes.clear();
  ASSERT_EQ(calculator->SetValue(109, body.value, body.width, body.height, body.shortEdge, changes), kBookTrimOk);
  // Returns the first record with the number, or one numbered -1 with zero values, so that a
  // record that was not reported fails the comparison instead of reading past the list.
  auto record = [&](int32_t number) {
    const auto r = std::find_if(changes.begin(), changes.end(), [&](const TrimChange& c) { return c.number == number; });
    return r == changes.end() ? TrimChange{-1, 0, 0, 0} : *r;
  };
  EXPECT_DOUBLE_EQ(record(kTrimFinishWidth).value, 792);
  EXPECT_DOUBLE_EQ(record(kTrimFinishHeight).value, 612);
  SizeRebuild rebuild;
  bool coverRebuilt = false;
  // The records are planned as the page does it, and the body's rebuilds are passed over. Should
  // several cover rebuilds be reported, the last one counts.
  for (const ChangeStep& step : PlanCalculatorChanges(changes))
    if (step.size && !step.rebuild.body) {
      rebuild = step.rebuild;
      coverRebuilt = true;
    }
  ASSERT_TRUE(coverRebuilt);
  EXPECT_EQ(rebuild.targetWidth, 792000u);
  EXPECT_EQ(rebuild.targetHeight, 1241000u);
  EXPECT_EQ(rebuild.widthMax, 992000u);
  EXPECT_EQ(rebuild.heightMin, 1241000u);
  EXPECT_EQ(rebuild.heightMax, 1441000u);

  SizeChoiceInput in;
  // Assigns just the rebuild part of the larger input, the limits and the target. The current size
  // and the bounds keep their defaults until they are set below.
  static_cast<SizeRebuild&>(in) = rebuild;
  EXPECT_FALSE(in.body);
  // There is no chosen cover yet, so the current size is refused and the target takes its place.
  in.currentAccepted = false;
  m->GetCustomPrintWidthRange(in.boundWidthMin, in.boundWidthMax);
  m->GetCustomPrintHeightRange(in.boundHeightMin, in.boundHeightMax);
  const SizeChoiceLimits limits = ComputeSizeChoice(in);
  ASSERT_EQ(U(limits.computedText), "792.000 1241.000");
  int32_t reason = -1;
  EXPECT_TRUE(CheckPaperSize(*m, *calculator, PaperCheckFor(*m, 110, limits.computedText, false), &reason));
  EXPECT_EQ(reason, 0);
  PaperCheck longEdge = PaperCheckFor(*m, 110, limits.computedText, false);
  // Everything but the feed direction stays the same, so the refusal that follows is caused by the
  // feed alone.
  longEdge.valueShortEdge = false;
  EXPECT_FALSE(CheckPaperSize(*m, *calculator, longEdge));
  for (const wchar_t* paper : {L"Letter", L"Legal", L"Tabloid", L"A4", L"A3", L"SRA3", L"12x18"}) {
    SCOPED_TRACE(U(paper));
    EXPECT_FALSE(FedShortEdgeFirst(*m, paper));
    EXPECT_FALSE(CheckPaperSize(*m, *calculator, PaperCheckFor(*m, 110, paper, false)));
  }
  // The cover handed back as chosen: a numeric record moves, no refusal.
  const PaperHandOver cover = PaperForCalculator(*m, limits.computedText);
  EXPECT_TRUE(cover.shortEdge);
  changes.clear();
  EXPECT_EQ(calculator->SetValue(110, cover.value, cover.width, cover.height, cover.shortEdge, changes), kBookTrimOk);
  EXPECT_EQ(U(BookTrimCalculator::GetCoverSizeName()), "792.000 1241.000");
}

TEST(PaperHandOverTest, FeedBySizeAndTheFallbacks) {
  auto m = BookletDescription();
  struct Case {
    const wchar_t* value;
    const char* handed;
    double width, height;
    bool shortEdge;
  } cases[] = {
      {L"Letter", "Letter", 612, 792, false},              // listed: as the description feeds it
      {L"700 1000", "700 1000", 700, 1000, true},          // a size text by its shape
      {L"1000x700", "1000x700", 1000, 700, false},
      {L"not a size", "612 792", 612, 792, true},          // US Letter in points
      {L"", "612 792", 612, 792, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U(c.value));
    const PaperHandOver paper = PaperForCalculator(*m, c.value);
    EXPECT_EQ(U(paper.value), c.handed);
    EXPECT_DOUBLE_EQ(paper.width, c.width);
    EXPECT_DOUBLE_EQ(paper.height, c.height);
    EXPECT_EQ(paper.shortEdge, c.shortEdge);
    // The hand-over of an unmeasurable text is short edge first because of the fallback size, but
    // the text itself is not fed that way. The second half of the condition tells the two apart:
    // "not a size" is handed as "612 792", the values differ, and false is expected.
    EXPECT_EQ(FedShortEdgeFirst(*m, c.value), c.shortEdge && paper.value == c.value);
  }
  EXPECT_EQ(U(PaperForCalculator(*m, L"CustomPrintSize").value), "CustomPageSize0");
  // A catalog id is fed as its entry says, not by its text.
  EXPECT_FALSE(PaperCheckFor(*m, 109, L"700 1000", true).valueShortEdge);
}

// ---- the finished sizes the papers carry ----

TEST(FinishLimits, NarrowedToTheSizesTheSmallestBodyAndCoverCarry) {
  // A Letter-wide book (792 along the spine, 612 across), face trims 0 to
  // 100, a spine of 17, the cover fed higher than wide, no paper limits of
  // the calculator's own.
  BookTrimFinishInputs base;
  base.finishWidthLow = 0;
  base.finishWidthHigh = 1296;
  base.finishHeightLow = 0;
  base.finishHeightHigh = 1800;
  base.finishWidth = 792;
  base.finishHeight = 612;
  base.faceMax = 100;
  base.spine = 17;
  // These upper limits lie far above any size in the cases, so the results below come from the
  // other inputs.
  base.bodyWidthMax = base.bodyHeightMax = base.coverWidthMax = base.coverHeightMax = 28346.5;
  base.coverOrientation = 1;
  FinishPaperBounds custom;  // the description's custom sizes for the body
  custom.bodyWidthMin = custom.bodyHeightMin = 288;
  custom.bodyWidthMax = 1296;
  custom.bodyHeightMax = 1800;
  struct Case {
    const char* name;
    // Applied to fresh copies of the base inputs and the custom bounds, so a case states just its
    // difference and cannot influence the next one.
    std::function<void(BookTrimFinishInputs&, FinishPaperBounds&)> change;
    // In the first case the cover is 2 * 612 + 17 = 1241 high, which caps the width. With trims of
    // 14 the cover grows to 2 * (612 + 14) + 17 = 1269, and taking off head and foot, 28, gives
    // 1241 again. Its smallest finish height is (820 - 17) / 2 - 14 = 387.5, the same as without
    // trims.
    double widthMin, widthMax, heightMin, heightMax;
  } cases[] = {
      // The cover at least as high as the body is wide: (792 - 17) / 2; the
      // body up to the custom height; the width up to the cover's height.
      {"face trim only", [](BookTrimFinishInputs&, FinishPaperBounds&) {}, 288, 1241, 387.5, 1800},
      {"head and foot trimmed 14 to 141.7",
       [](BookTrimFinishInputs& in, FinishPaperBounds&) {
         in.headFootTrimmed = true;
         in.headMin = in.footMin = in.faceMin = 14;
         in.headMax = in.footMax = in.faceMax = 141.7;
       },
       288 - 283.4, 1269 - 28, (820 - 17) / 2.0 - 14, 1800 - 14},
      {"a cover paper up to 1800 high",
       [](BookTrimFinishInputs&, FinishPaperBounds& p) {
         p.coverHeightMin = 288;
         p.coverHeightMax = 1800;
       },
       288, 1241, 387.5, (1800 - 17) / 2.0},
      {"the body fed wider than high",
       [](BookTrimFinishInputs& in, FinishPaperBounds&) { in.bodyOrientation = 0; }, 612, 1241, 387.5, 792},
      {"the finish limits narrower still",
       [](BookTrimFinishInputs& in, FinishPaperBounds&) {
         in.finishHeightLow = 400;
         in.finishHeightHigh = 700;
         in.finishWidthHigh = 1000;
       },
       288, 1000, 400, 700},
      {"no bound on the body", [](BookTrimFinishInputs&, FinishPaperBounds& p) { p = FinishPaperBounds(); }, 0, 1241,
       387.5, 1800},
      // A ratio of 1.00 to 1.50 as the calculator rounds it (to 0.995 and
      // below 1.505): the body from 792 / 1.505 to 792 / 0.995 high.
      {"a body ratio of 1.00 to 1.50",
       [](BookTrimFinishInputs& in, FinishPaperBounds&) {
         in.ratioChecked = true;
         in.ratioMinimum = 1;
         in.ratioMaximum = 1.5;
       },
       612 * 0.995, 612 * (1.505 - 1e-9), 792 / (1.505 - 1e-9), 792 / 0.995},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BookTrimFinishInputs in = base;
    FinishPaperBounds papers = custom;
    c.change(in, papers);
    // The result is the overlap of what the calculator allows, what the body can carry and what
    // the cover can carry. The tolerance of 1e-9 absorbs the rounding of the divisions.
    const FinishLimits limits = NarrowFinishLimits(in, papers);
    EXPECT_NEAR(limits.widthMin, c.widthMin, 1e-9);
    EXPECT_NEAR(limits.widthMax, c.widthMax, 1e-9);
    EXPECT_NEAR(limits.heightMin, c.heightMin, 1e-9);
    EXPECT_NEAR(limits.heightMax, c.heightMax, 1e-9);
    EXPECT_TRUE(limits.WidthFits());
    EXPECT_TRUE(limits.HeightFits());
  }
  // A body no higher than 300 and a cover that must be higher than 792
  // wide: no finish height fits, and the limits say so.
  FinishPaperBounds low = custom;
  low.bodyHeightMax = 300;
  const FinishLimits none = NarrowFinishLimits(base, low);
  // The cover needs a finish height of at least 387.5 while the body ends at 300. The range is
  // left crossed, so a caller must ask whether it fits before using its ends.
  EXPECT_FALSE(none.HeightFits());
  EXPECT_TRUE(none.WidthFits());
}

// The limits the process's calculator reports under trimming by finish
// size, swept point by point: every finish height inside them gets a body
// and a cover the calculator takes (the smallest ones, as a page computes
// them); the point below them does not (the body is fed higher than wide).
TEST_F(ProcessCalculator, EveryFinishHeightInsideTheReportedLimitsGetsABodyAndACover) {
  auto m = MakeBooklet(40, true);
  BookletCalculator* calculator = OpenBookletCalculator(1, *m);
  ASSERT_NE(calculator, nullptr);
  TrimChangeList changes;
  // The finish size drives the calculation under this trim type, so it is chosen before the papers
  // and the finish size are handed over.
  ASSERT_EQ(calculator->SetTrimType(BookTrimCalculator::TrimTypeFromName(L"TrimByFinish"), changes), kBookTrimOk);
  ASSERT_EQ(calculator->SetValue(109, L"500 700", 500, 700, true, changes), kBookTrimOk);
  ASSERT_EQ(calculator->SetValue(110, L"500 1300", 500, 1300, true, changes), kBookTrimOk);
  changes.clear();
  ASSERT_EQ(calculator->SetParameters({kTrimFinishWidth, kTrimFinishHeight}, {480, 600}, changes), kBookTrimOk);
  const FinishLimits limits = calculator->GetPaperFinishLimits(FinishPaperBounds());
  ASSERT_TRUE(limits.HeightFits());
  // The raw range of finish heights is at least this wide; a smaller distance shows that the
  // papers really narrowed it.
  EXPECT_LT(limits.heightMax - limits.heightMin, 1200);
  // Plays a page's part for one finish height: set it, read the smallest body, check and hand that
  // over, then read the smallest cover and check it. The order matters because the cover is
  // computed from the body that was set last. Each call leaves the calculator at the height it
  // tried.
  auto carried = [&](double height) {
    TrimChangeList records;
    calculator->SetParameters({kTrimFinishHeight}, {height}, records);
    TrimLimit w, h;
    double width = 0, tall = 0;
    BookTrimCalculator::GetSizeLimits(kTrimBodySide, w, width, h, tall);
    double bw = w.value, bh = h.value;
    if (!calculator->CheckValue(109, String(), bw, bh, bw < bh)) return false;
    records.clear();
    // The text is a name with at most six significant digits; the exact measures travel as
    // separate numbers.
    calculator->SetValue(109, String::Format(L"%g %g", bw, bh), bw, bh, bw < bh, records);
    BookTrimCalculator::GetSizeLimits(kTrimCoverSide, w, width, h, tall);
    const double cw = w.value, ch = h.value;
    return calculator->CheckValue(110, String(), cw, ch, cw < ch);
  };
  // Counts the points tried, so that a range without a whole point in it cannot pass unnoticed.
  int inside = 0;
  for (double v = std::ceil(limits.heightMin); v <= std::floor(limits.heightMax); v += 1) {
    SCOPED_TRACE(v);
    EXPECT_TRUE(carried(v));
    ++inside;
  }
  EXPECT_GT(inside, 10);
  // The first whole point below the lower limit, which has to fail; otherwise the reported limit
  // would be narrower than necessary.
  EXPECT_FALSE(carried(std::ceil(limits.heightMin) - 1));
  // The finish width likewise, at the finish height of 600.
  TrimChangeList records;
  // The sweep and the failed point left another finish height behind, so 600 is set again before
  // the width limits are read.
  calculator->SetParameters({kTrimFinishHeight}, {600}, records);
  const FinishLimits widths = calculator->GetPaperFinishLimits(FinishPaperBounds());
  ASSERT_TRUE(widths.WidthFits());
  // Sets the width and then runs the whole body and cover check at the fixed height of 600, so a
  // width is judged by the same path as a height.
  auto carriedWidth = [&](double width) {
    TrimChangeList changes;
    calculator->SetParameters({kTrimFinishWidth}, {width}, changes);
    return carried(600);
  };
  inside = 0;
  for (double v = std::ceil(widths.widthMin); v <= std::floor(widths.widthMax); v += 1) {
    SCOPED_TRACE(v);
    EXPECT_TRUE(carriedWidth(v));
    ++inside;
  }
  EXPECT_GT(inside, 10);
  // The first whole point above the upper limit. The width is tested at its upper end and the
  // height at its lower one.
  EXPECT_FALSE(carriedWidth(std::floor(widths.widthMax) + 1));
}
