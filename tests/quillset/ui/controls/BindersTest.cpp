// The setting binders without a display: typed text to value and message,
// value to display, item to keyword.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/String.h"
#include "quillset/ui/controls/ChoiceBinder.h"
#include "quillset/ui/controls/NumberBinder.h"
#include "quillset/ui/controls/TextBinder.h"
#include "tests/quillset/ui/controls/UiControlsEnv.h"

using namespace qvui;
using namespace uictest;

namespace {

// A length held in hundredths of a point from 0 to 720 pt, shown in
// millimetres with one decimal (0.0 to 254.0 mm).
NumberBinder Millimetres(wxUniChar point = '.') {
  NumberBinder b;
  b.SetStoredUnit(L"Point");
  // Stored numbers are whole hundredths, so 72000 on the next line is 720.00 pt, which is ten
  // inches or 254.0 mm.
  b.SetStoredDecimals(2);
  b.SetStoredRange(0, 72000);
  b.SetShownUnit(L"MM");
  b.SetShownDecimals(1);
  b.SetUnitWordShown(true);
  // Governs how numbers are written. For reading, the comma and the dot both count, as the cases
  // below show with the default dot.
  b.SetDecimalPoint(point);
  return b;
}

TEST(NumberBinder, TypedTextReadsAgainstTheShownRangeInTheShownUnit) {
  struct Case {
    const wchar_t* text;
    bool emptyAllowed;
    bool accepted;
    RangeCheck check;
    int64_t shown;  // tenths of a millimetre
  } cases[] = {
      {L"25.4", false, true, RangeCheck::InRange, 254},
      {L"25,4", false, true, RangeCheck::InRange, 254},  // a comma is the decimal point too
      {L"+25.4", false, true, RangeCheck::InRange, 254},
      {L" 7 ", false, true, RangeCheck::InRange, 70},
      {L"1.25", false, true, RangeCheck::InRange, 13},  // half away from zero at the shown place
      {L"-1", false, false, RangeCheck::Below, 0},      // the nearer bound
      {L"300", false, false, RangeCheck::Above, 2540},
      {L"99999999999999999999", false, false, RangeCheck::Above, 2540},
      {L"", false, false, RangeCheck::Empty, 0},
      {L"", true, true, RangeCheck::Empty, 0},  // a multi-job edit or the extra option
      {L"-", false, false, RangeCheck::Invalid, 0},
      {L",", false, false, RangeCheck::Invalid, 0},
      {L"1.2.3", false, false, RangeCheck::Invalid, 0},
      {L"12a", false, false, RangeCheck::Invalid, 0},
  };
  const NumberBinder b = Millimetres();
  for (const Case& c : cases) {
    // A refused text still gives a number to fall back on. 300 mm would be 3000 tenths and is held
    // to 2540; the twenty-digit number, too large for 64 bits, ends at the same bound; a text that
    // is no number gives the minimum.
    const NumberBinder::Reading r = b.Read(c.text, c.emptyAllowed);
    EXPECT_EQ(r.accepted, c.accepted) << U(c.text);
    EXPECT_EQ(r.check, c.check) << U(c.text);
    EXPECT_EQ(r.shown, c.shown) << U(c.text);
  }
}

// Storing is more lenient than Read. 300 is refused there as too large, but here it converts and
// is held to the upper bound.
TEST(NumberBinder, TypedNumbersAreStoredInTheStoredUnitHeldToTheRange) {
  struct Case {
    const wchar_t* text;
    bool converts;
    const char* stored;  // hundredths of a point
  } cases[] = {
      {L"25.4", true, "7200"}, {L"25,4", true, "7200"}, {L"+0.1", true, "28"},  // 0.283 pt
      {L"300", true, "72000"},                                                  // held to 720 pt
      // More decimals than the field shows (a paste) round at its last place:
      // 1.3 mm, never a number read in another unit.
      {L"1.25", true, "369"},    {L"3,25", true, "935"},
      {L"-1", false, "kept"},    // no negative numbers in this range
      {L"", false, "kept"},      {L"-", false, "kept"},
  };
  const NumberBinder b = Millimetres();
  for (const Case& c : cases) {
    // Starts with a marker text, so a failed conversion is also seen to leave the caller's value
    // untouched.
    String value = L"kept";
    // The text is rounded to the shown place first and converted after that. 1.25 becomes 1.3 mm,
    // which is 3.685 pt and is stored as 369; converting 1.25 mm directly would give 354. In the
    // same way 3,25 becomes 3.3 mm and 935.
    EXPECT_EQ(b.DisplayToValue(c.text, value), c.converts) << U(c.text);
    EXPECT_EQ(U(value), c.stored) << U(c.text);
  }
}

TEST(NumberBinder, StoredValuesShowInTheShownUnitDecimalsAndPoint) {
  struct Case {
    const wchar_t* value;
    bool shows;
    const char* text;
  } cases[] = {
      {L"7200", true, "25,4"},     {L"0", true, "0,0"},    {L"72000", true, "254,0"},
      {L"100000", true, "254,0"},  // beyond the range: held to it
      {L"-5", true, "0,0"},        {L"abc", false, "kept"},
  };
  // Built with a comma, so the output side is checked too: 7200 is 72 pt, one inch, and is written
  // as 25,4.
  const NumberBinder b = Millimetres(',');
  for (const Case& c : cases) {
    String text = L"kept";
    // A stored number outside the range is still shown, held to the nearer bound, while a text
    // that is no number shows nothing and leaves the output as it was.
    EXPECT_EQ(b.ValueToDisplay(c.value, text), c.shows) << U(c.value);
    EXPECT_EQ(U(text), c.text) << U(c.value);
  }
  // One inch, stored in points, shown with three decimals and back.
  NumberBinder inches = Millimetres();
  inches.SetShownUnit(L"Inch");
  inches.SetShownDecimals(3);
  // 72.00 pt is one inch, and with three shown decimals that is 1000 thousandths.
  EXPECT_EQ(inches.ToShown(7200), 1000);
  EXPECT_EQ(inches.ToStored(1000), 7200);
  // The upper bound follows the unit and the decimals: 720 pt is 10 inches, hence 10000.
  EXPECT_EQ(inches.ShownMax(), 10000);
  // A unit that does not convert shows the stored number.
  NumberBinder plain = Millimetres();
  plain.SetShownUnit(L"Percent");
  // Just the decimals change here. 72.00 held with two decimals is 720 with one, and the way back
  // multiplies by ten again.
  EXPECT_EQ(plain.ToShown(7200), 720);
  EXPECT_EQ(plain.ToStored(720), 7200);
}

TEST(NumberBinder, TheRefusalNamesTheBoundsAsTheFieldShowsThem) {
  // The bounds in the message go through the same unit, decimals and decimal point as the field,
  // so the user can type them exactly as they are printed.
  EXPECT_EQ(U(Millimetres().RefusalMessage()), "Numeric value must be between 0.0 mm and 254.0 mm.");
  EXPECT_EQ(U(Millimetres(',').RefusalMessage()), "Numeric value must be between 0,0 mm and 254,0 mm.");
  NumberBinder noWord = Millimetres();
  noWord.SetUnitWordShown(false);
  EXPECT_EQ(U(noWord.RefusalMessage()), "Numeric value must be between 0.0 and 254.0.");
  NumberBinder inches = Millimetres();
  inches.SetShownUnit(L"Inch");
  inches.SetShownDecimals(3);
  EXPECT_EQ(U(inches.MinText()), "0.000 in");
  EXPECT_EQ(U(inches.MaxText()), "10.000 in");
  EXPECT_EQ(U(IntegerBinder(60, 300).RefusalMessage()), "Numeric value must be between 60 and 300.");
  EXPECT_EQ(U(IntegerBinder(-15, 15).RefusalMessage()), "Numeric value must be between -15 and 15.");
  // A decimal in a whole-number field lies in its range: it is said to be no
  // whole number.
  EXPECT_EQ(U(IntegerBinder(-360, 360).RefusalMessage(RangeCheck::NotWhole)),
            "Numeric value must be a whole number between -360 and 360.");
  // Text that is no number at all gets the ordinary range message. The whole-number wording is
  // kept for NotWhole.
  EXPECT_EQ(U(IntegerBinder(-360, 360).RefusalMessage(RangeCheck::Invalid)),
            "Numeric value must be between -360 and 360.");
}

// The integer spins: no decimals, no unit.
TEST(NumberBinder, WholeNumbersTakeASignButNoDecimals) {
  struct Case {
    const wchar_t* text;
    bool accepted;
    RangeCheck check;
    int64_t shown;
    const char* written;
  } cases[] = {
      {L"50", true, RangeCheck::InRange, 50, "50"},   {L"+50", true, RangeCheck::InRange, 50, "50"},
      {L"-3", true, RangeCheck::InRange, -3, "-3"},    {L"1,5", false, RangeCheck::NotWhole, -5, "-5"},
      {L"1.5", false, RangeCheck::NotWhole, -5, "-5"}, {L"101", false, RangeCheck::Above, 100, "100"},
      {L"-6", false, RangeCheck::Below, -5, "-5"},     {L"-", false, RangeCheck::Invalid, -5, "-5"},
  };
  // The lower bound is not zero here, which shows that the number given for unreadable text is the
  // minimum, -5, and not a plain 0.
  const NumberBinder b = IntegerBinder(-5, 100);
  for (const Case& c : cases) {
    const NumberBinder::Reading r = b.Read(c.text, false);
    EXPECT_EQ(r.accepted, c.accepted) << U(c.text);
    EXPECT_EQ(r.check, c.check) << U(c.text);
    EXPECT_EQ(r.shown, c.shown) << U(c.text);
    // Writes the reading back as the field would, so a refused text is seen to be replaced by a
    // number that lies in the range.
    EXPECT_EQ(U(b.Format(r.shown)), c.written) << U(c.text);
  }
}

// The numbers are scaled integers: 125 with two decimals is 1.25 and becomes 13 tenths. The
// negative case tells the rule apart from rounding upwards, which would give -12. More decimals
// just multiply, 7 to 7000.
TEST(NumberBinder, RescalingRoundsHalfAwayFromZero) {
  EXPECT_EQ(RescaleDecimals(125, 2, 1), 13);
  EXPECT_EQ(RescaleDecimals(-125, 2, 1), -13);
  EXPECT_EQ(RescaleDecimals(124, 2, 1), 12);
  EXPECT_EQ(RescaleDecimals(7, 0, 3), 7000);
  EXPECT_EQ(RescaleDecimals(7, 1, 1), 7);
}

// ---- choices over the demo description ------------------------------------

const wchar_t* const kExtra = L"Preserve Document Setting";

TEST_F(ControlsTest, AChoiceItemIsItsOptionByPositionAndTheExtraOptionIsNoValue) {
  Start(sessiontest::kModeVP);
  const ChoiceBinder plain(&M(), L"*ZQDuplex");
  // The extra text stands after the description's options, so the positions of the real options
  // are the same in both binders and its own index is the number of options, 3.
  const ChoiceBinder extra(&M(), L"*ZQDuplex", true, kExtra);
  const std::vector<String> keywords = plain.Keywords();
  ASSERT_EQ(keywords.size(), 3u);
  EXPECT_EQ(U(keywords[1]), "DuplexNoTumble");
  std::vector<std::string> items;
  for (const String& t : extra.Items()) items.push_back(U(t));
  EXPECT_EQ(items, (std::vector<std::string>{"Off", "Long Edge", "Short Edge", "Preserve Document Setting"}));
  EXPECT_EQ(plain.Items().size(), 3u);
  EXPECT_EQ(plain.ExtraIndex(), -1);
  EXPECT_EQ(extra.ExtraIndex(), 3);

  struct Case {
    const ChoiceBinder* binder;
    int index;
    bool writes;
    const char* value;
  } cases[] = {
      {&plain, 0, true, "None"},   {&plain, 2, true, "DuplexTumble"}, {&plain, 3, false, "kept"},
      {&plain, -1, false, "kept"}, {&extra, 3, true, ""},             {&extra, 4, false, "kept"},
  };
  for (const Case& c : cases) {
    String value = L"kept";
    // The return value separates two results that look alike. The extra item writes an empty value
    // and returns true; an index outside the list returns false and leaves the value alone.
    EXPECT_EQ(c.binder->ValueAt(c.index, value), c.writes) << c.index;
    EXPECT_EQ(U(value), c.value) << c.index;
  }
  EXPECT_EQ(extra.IndexOfText(L"Short Edge"), 2);
  EXPECT_EQ(extra.IndexOfText(kExtra), 3);
  EXPECT_EQ(plain.IndexOfText(kExtra), -1);
  // Texts are compared with their case, so the lower-case form is not found.
  EXPECT_EQ(plain.IndexOfText(L"short edge"), -1);
}

TEST_F(ControlsTest, ASettingsTextAndValueConvertThroughTheKeyWithTheExtraOption) {
  Start(sessiontest::kModeVP);
  const SettingBinder plain(&M(), L"*ZQDuplex");
  const SettingBinder extra(&M(), L"*ZQDuplex", true, kExtra);
  struct ToValue {
    const SettingBinder* binder;
    const wchar_t* text;
    bool known;
    const char* value;
  } toValue[] = {
      {&plain, L"Long Edge", true, "DuplexNoTumble"}, {&extra, L"Long Edge", true, "DuplexNoTumble"},
      {&extra, kExtra, true, ""},                     {&plain, kExtra, false, ""},
      {&plain, L"Sideways", false, ""},
  };
  for (const ToValue& c : toValue) {
    String value = L"kept";
    // Unlike ValueAt, an unknown text clears the value as well as returning false. A caller must
    // look at the result to tell this from the extra option, which is also empty but known.
    EXPECT_EQ(c.binder->DisplayToValue(c.text, value), c.known) << U(c.text);
    EXPECT_EQ(U(value), c.value) << U(c.text);
  }
  struct ToText {
    const SettingBinder* binder;
    String value;
    bool shows;
    const char* text;
  } toText[] = {
      {&plain, L"DuplexTumble", true, "Short Edge"},
      {&plain, L"", true, ""},
      {&extra, L"", true, "Preserve Document Setting"},
      {&extra, MakeEmptyString(), true, "Preserve Document Setting"},  // the model's no-value marker
      {&plain, L"Sideways", false, ""},
  };
  for (const ToText& c : toText) {
    String text;
    // An empty value is never an error here: it shows as the extra option where there is one, and
    // as an empty text otherwise. An option that the key does not have shows nothing and returns
    // false.
    EXPECT_EQ(c.binder->ValueToDisplay(c.value, text), c.shows) << U(c.value);
    EXPECT_EQ(U(text), c.text) << U(c.value);
  }
  // Without a model nothing converts but the extra option.
  const SettingBinder none(nullptr, L"*ZQDuplex", true, kExtra);
  String value = L"kept";
  EXPECT_FALSE(none.DisplayToValue(L"Long Edge", value));
  EXPECT_TRUE(none.DisplayToValue(kExtra, value));
  EXPECT_TRUE(ChoiceBinder(nullptr, L"*ZQDuplex").Items().empty());
}

TEST_F(ControlsTest, ATwoStateChoiceKnowsItsOnAndOffKeywords) {
  Start(sessiontest::kModeVP);
  String on, off;
  ChoiceBinder(&M(), L"*ZQPCInUse").OnOffValues(on, off);
  EXPECT_EQ(U(on), "True");
  EXPECT_EQ(U(off), "False");
}

// ---- text and print range -----------------------------------------------------

TEST_F(ControlsTest, ATextsLengthsAreCheckedPerChangedJobWithTheirMessage) {
  // Two jobs are needed, because the check goes over the jobs' own values and one bad value is
  // enough to fail it.
  Start(sessiontest::kModeVP, 2);
  const TextBinder pin(&M(), L"*ZQPin");
  EXPECT_TRUE(pin.IsSecret());
  EXPECT_FALSE(TextBinder(&M(), L"*Notes1").IsSecret());
  EXPECT_EQ(pin.FieldRules(257).maxLength, 8u);
  EXPECT_TRUE(pin.FieldRules(257).password);
  struct Case {
    const wchar_t* first;
    const wchar_t* second;
    bool passes;
  } cases[] = {
      {L"abcde", L"", true},          // an empty value is not checked
      {L"abc", L"", false},           // shorter than 4
      {L"abcd", L"abcdefghij", false},  // longer than 8
      {L"abcd", L"abcdefgh", true},
  };
  for (const Case& c : cases) {
    ASSERT_GE(M().SetJobValue(0, StringPair(L"*ZQPin", c.first)), 0);
    // In the third case the first job is right with four characters and the second has ten, so the
    // failure comes from the second job alone.
    ASSERT_GE(M().SetJobValue(1, StringPair(L"*ZQPin", c.second)), 0);
    String message = L"none";
    EXPECT_EQ(pin.CheckLengths(message), c.passes) << U(c.first) << " " << U(c.second);
    // The message is written on failure only. On success the caller's text stays, so it must not
    // be read without looking at the result.
    EXPECT_EQ(U(message), c.passes ? "none" : "Password must be between 4 - 8 digits.") << U(c.first);
  }
  String message;
  EXPECT_TRUE(TextBinder(&M(), L"*Notes1").CheckLengths(message)) << "no minimum length: nothing to check";
  EXPECT_TRUE(TextBinder(nullptr, L"*ZQPin").CheckLengths(message));
}

TEST_F(ControlsTest, ARangeRowWritesItsKeysAndAnEmptiedRowGoesBackToTheWholeJob) {
  Start(sessiontest::kModeVP);
  const RangeBinder range(&M(), L"*ZQPrintRange");
  // The job must start without a range: an empty row then has nothing to undo and writes nothing,
  // which the fourth case relies on.
  ASSERT_FALSE(range.HoldsARange());
  struct Case {
    RangeRow row;
    bool locked;
    const wchar_t* text;
    bool writes;
    const char* keyValue;
    const char* inputUnits;
    const char* outputUnits;
    const char* inputRange;
    const char* outputRange;
  } cases[] = {
      {RangeRow::Pages, false, L"1-3,5", true, "1-3,5", "", "", "", ""},
      {RangeRow::Pages, false, L"3-1", false, "", "", "", "", ""},   // not ascending
      {RangeRow::Pages, false, L"1, 4", false, "", "", "", "", ""},  // a blank
      {RangeRow::Pages, false, L"", false, "", "", "", "", ""},      // nothing typed, no range held
      {RangeRow::Records, true, L"2-4", true, "", "Records", "None", "2-4", ""},
      {RangeRow::Records, false, L"2-4", true, "", "None", "Records", "", "2-4"},
      {RangeRow::Sheets, false, L"1,4", true, "", "None", "Sheets", "", "1,4"},
      {RangeRow::None, false, L"Odd", true, "Odd", "", "", "", ""},  // an option radio
  };
  for (const Case& c : cases) {
    // A page range goes into the key itself and empties the other four. Records and sheets empty
    // the key and use a pair of units and range: the input pair when locked, the output pair
    // otherwise, with None as the units of the other side.
    const PrintRangeWrite w = range.Commit(c.row, c.locked, c.text);
    EXPECT_EQ(w.writes, c.writes) << U(c.text);
    // The fields of a refused row carry no meaning, so they are not compared.
    if (!w.writes) continue;
    EXPECT_EQ(U(w.keyValue), c.keyValue) << U(c.text);
    EXPECT_EQ(U(w.inputUnits), c.inputUnits) << U(c.text);
    EXPECT_EQ(U(w.outputUnits), c.outputUnits) << U(c.text);
    EXPECT_EQ(U(w.inputRange), c.inputRange) << U(c.text);
    EXPECT_EQ(U(w.outputRange), c.outputRange) << U(c.text);
  }
  // Once the job holds a range, an emptied row empties the five keys.
  ASSERT_GE(M().SetCurrentValue(L"*ZQOutPrintRange", L"2-4"), 0);
  EXPECT_TRUE(range.HoldsARange());
  const PrintRangeWrite back = range.Commit(RangeRow::Sheets, false, L"");
  EXPECT_TRUE(back.writes);
  // The five values are joined, so the result is empty only if each of them is.
  EXPECT_EQ(U(back.keyValue + back.inputUnits + back.outputUnits + back.inputRange + back.outputRange), "");
  EXPECT_EQ(U(range.NoRangeValue()), "") << "a text key has no keyword for the whole job";

  EXPECT_TRUE(RangeBinder::Accepts(RangeRow::None, L"Odd"));
  // An empty row passes the check of its form. Whether it writes anything is decided later in
  // Commit, by whether the job holds a range.
  EXPECT_TRUE(RangeBinder::Accepts(RangeRow::Pages, L""));
  EXPECT_FALSE(RangeBinder::Accepts(RangeRow::Sheets, L"1-"));
  EXPECT_EQ(U(RangeBinder::RefusalMessage()),
            "The print range is not valid. Enter print range separated by commas and in ascending order (e.g. 1, "
            "4, 5-20).");
}

// The way back to the whole job is the key's own keyword where its default
// is no range.
TEST_F(ControlsTest, ARangeKeyWithAKeywordDefaultGoesBackToIt) {
  Start(sessiontest::kModeVP);
  const RangeBinder pages(&M(), L"*ZQPageRange");
  EXPECT_EQ(U(pages.NoRangeValue()), "All");
  ASSERT_GE(M().SetCurrentValue(L"*ZQPageRange", L"All"), 0);
  EXPECT_FALSE(pages.HoldsARange());
  // The key does hold a value, All, but that is its keyword for the whole job, so there is nothing
  // to go back from.
  EXPECT_FALSE(pages.Commit(RangeRow::Pages, false, L"").writes);
  // A keyword other than the default counts as a held range, so emptying the row now writes All
  // rather than an empty value.
  ASSERT_GE(M().SetCurrentValue(L"*ZQPageRange", L"Even"), 0);
  EXPECT_TRUE(pages.HoldsARange());
  const PrintRangeWrite back = pages.Commit(RangeRow::Pages, false, L"");
  EXPECT_TRUE(back.writes);
  EXPECT_EQ(U(back.keyValue), "All");
}

}  // namespace
