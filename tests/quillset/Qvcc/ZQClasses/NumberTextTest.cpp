/*
 * Runs the text helpers for numbers, size pairs, key lists and page maps over literal cases,
 * mostly as a table walked by one loop. Some number readers are tried both in whatever locale the
 * process has and under a fixture that holds German numbers for one test. The mapping tests build
 * a list of pairs, read it back and compare, then give the reader partial or loose lists to pin
 * down which outputs it leaves alone. Outputs are often preset to an odd value first, so a call
 * that wrote nothing, or wrote when it should not, shows up.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "quillset/Qvcc/ZQClasses/ZQMappingInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQNumberText.h"
#include "quillset/Qvcc/ZQClasses/ZQTextHelpers.h"
#include "tests/support/NumberLocale.h"

namespace {

// The holder is made in SetUp and not in a constructor because ASSERT_TRUE returns from the
// function it stands in, which a constructor does not allow.
class CommaLocaleNumbers : public ::testing::Test {
 protected:
  // The German numbers, whatever locales the machine has.
  void SetUp() override {
    german_ = std::make_unique<qvtest::GermanNumbers>();
    // A fatal failure here makes gtest skip the test body, so no comma case runs without the comma
    // numbers.
    ASSERT_TRUE(german_->On()) << "the German numbers: " << german_->Why();
  }
  // gtest runs this also when the body stopped at an ASSERT, so the holder does not live on into
  // the next test.
  void TearDown() override { german_.reset(); }
  std::unique_ptr<qvtest::GermanNumbers> german_;
};

// Keeps order and duplicates and drops the values, so a comparison shows which entries are left
// and in which order.
std::vector<String> Keys(const std::vector<StringPair>& list) {
  std::vector<String> keys;
  for (const StringPair& p : list) keys.push_back(p.key);
  return keys;
}

}  // namespace

// Comma and point both count as the decimal mark, and empty text is a success that gives 0. A
// sign, a second mark, a letter or a leading blank refuses the whole text. The value column of a
// refused case is filler and is not compared.
TEST(NumberText, UnsignedDecimal) {
  const struct {
    const wchar_t* text;
    bool ok;
    double value;
  } cases[] = {{L"12,5", true, 12.5}, {L"12.5", true, 12.5}, {L"612", true, 612}, {L"", true, 0},
               {L".25", true, 0.25},  {L"-3", false, 0},     {L"1-2", false, 0}, {L"1.2.3", false, 0},
               {L"12a", false, 0},    {L" 1", false, 0}};
  for (const auto& c : cases) {
    // Preset to -1 so that the empty text must really write its 0.
    double v = -1;
    EXPECT_EQ(ParseUnsignedDecimal(c.text, v), c.ok) << c.text;
    if (c.ok) EXPECT_DOUBLE_EQ(v, c.value) << c.text;
  }
}

// Two numbers parted by blanks or a tab; text after the second is ignored. The zero-filled cases
// fix the length limit: "612 " is 4 characters, so 4 + 123 = 127 characters still read and 128 are
// refused.
TEST(NumberText, TrimSizePair) {
  const struct {
    String text;
    bool ok;
    double a, b;
  } cases[] = {{L"612 792", true, 612, 792},  {L"  8.5\t11 extra", true, 8.5, 11}, {L"612", false, 0, 0},
               {L"612x792", false, 0, 0},    {L"612  ", false, 0, 0},            {L"a4 b5", false, 0, 0},
               {String(L"612 ") + String(L'0', 123), true, 612, 0},
               {String(L"612 ") + String(L'0', 124), false, 0, 0}};
  for (const auto& c : cases) {
    double a = -1, b = -1;
    EXPECT_EQ(ParseTrimSizePair(c.text, a, b), c.ok) << c.text;
    if (c.ok) {
      EXPECT_DOUBLE_EQ(a, c.a) << c.text;
      EXPECT_DOUBLE_EQ(b, c.b) << c.text;
    } else {
      // An exact comparison is right here, as -1 is the preset itself and not a computed value.
      EXPECT_EQ(a, -1) << "outputs untouched on failure: " << c.text;
    }
  }
}

// Texts for the model's float reader, which must read each as ParseFloat
// does: plain decimals (its quick path) and every other kind.
const wchar_t* const kFloatTexts[] = {L"72",   L"-72",   L"+5",   L"0.01",  L"1224.5", L"-.5",  L".5",    L"12.",
                                      L"007",  L"1e3",   L"1e",   L"100e",  L" 5",     L"5 ",   L"",      L".",
                                      L"-",    L"+",     L"0x10", L"inf",   L"nan",    L"1,5",  L"1.5.2", L"abc",
                                      L"3.4028236e38", L"99999999999999999999999999999999999999999", L"1.00000005"};

// Both targets start at -1, so where ParseFloat refuses a text and writes nothing, ParseFloatText
// must write nothing either. The table has overflow as well: 3.4028236e38 lies past the largest
// float, and the two readers must still agree. Return values are not compared.
void ExpectFloatTextsReadAsParseFloat(const char* locale) {
  for (const wchar_t* t : kFloatTexts) {
    float expected = -1, got = -1;
    ParseFloat(String(t), expected);
    ParseFloatText(String(t), got);
    // NaN is the one value that differs from itself. An equality check would fail even when both
    // readers give it, so that case asks only that got is NaN too.
    if (expected != expected)
      EXPECT_NE(got, got) << locale << " " << String(t).ToStdString();
    else
      EXPECT_EQ(got, expected) << locale << " " << String(t).ToStdString();
  }
}

// The "C" is only a label for the failure messages; nothing here sets a locale.
TEST(NumberText, FloatTextReadsAsParseFloat) { ExpectFloatTextsReadAsParseFloat("C"); }

TEST_F(CommaLocaleNumbers, FloatAndDecimalTextsReadAsBefore) {
  ExpectFloatTextsReadAsParseFloat("de_DE");
  float f = 0;
  // Under German numbers this reader takes the comma as the decimal mark. 1.5 is exact in a float,
  // so plain equality will do.
  ParseFloatText(L"1,5", f);
  EXPECT_EQ(f, 1.5f);
  double d = 0;
  // The decimal reader still takes the point while the locale's mark is the comma.
  ASSERT_TRUE(ParseDecimalText(L"-7.25", d));
  EXPECT_DOUBLE_EQ(d, -7.25);
  ASSERT_TRUE(ParseDecimalText(L"12", d));
  EXPECT_DOUBLE_EQ(d, 12);
}

TEST_F(CommaLocaleNumbers, UnitNumberAndDecimalTextUseThePointForm) {
  double v = 0;
  ASSERT_TRUE(ParseDecimalText(L"1.5", v));
  EXPECT_DOUBLE_EQ(v, 1.5);
  // One inch is 72 points, so 1.5 gives 108. The unit letter may be lower case.
  ASSERT_TRUE(UnitNumberToPoints(L"1.5", L'i', v));
  EXPECT_DOUBLE_EQ(v, 108);
  ASSERT_TRUE(UnitNumberToPoints(L"25.4", L'M', v));
  // 25.4 mm is one inch, or 72 points, but the conversion may round, hence the tolerance.
  EXPECT_NEAR(v, 72, 1e-9);
  ASSERT_TRUE(UnitNumberToPoints(L"10", L'P', v));
  EXPECT_DOUBLE_EQ(v, 10);
  // Longer than the reader's room: refused, not cut or overrun.
  v = 5;
  EXPECT_FALSE(UnitNumberToPoints(String(L'1', kUnitNumberTextMax + 1), L'I', v));
  // A refused text sets the output to 0, unlike ParseTrimSizePair, which leaves its outputs alone.
  // The 5 put in before the call makes that visible.
  EXPECT_EQ(v, 0);
  // Exactly the maximum number of digits still passes, even with a letter that is none of the
  // units used above.
  EXPECT_TRUE(UnitNumberToPoints(String(L'1', kUnitNumberTextMax), L'X', v));
}

// The comparison looks up the keys of the first list in the second. In case 4 both lists hold two
// pairs, the empty *A matches its absence, and the *C that only the second list has goes
// unnoticed. In case 6 a list is unequal to its own copy: the second *A, with "2", finds the first
// *A, with "1".
TEST(NumberText, KeyValueListsEqual) {
  const std::vector<StringPair> a = {{L"*A", L"1"}, {L"*B", L"x"}};
  const struct {
    std::vector<StringPair> a, b;
    bool equal;
  } cases[] = {
      {{}, {}, true},
      {a, {{L"*B", L"x"}, {L"*A", L"1"}}, true},                   // order does not count
      {a, {{L"*A", L"1"}, {L"*B", L"X"}}, false},                  // letter case counts
      {a, {{L"*A", L"1"}}, false},                                 // counts differ
      {{{L"*A", L""}, {L"*B", L"x"}}, {{L"*B", L"x"}, {L"*C", L"9"}}, true},  // empty matches missing
      {{{L"*A", L"1"}, {L"*B", L"x"}}, {{L"*B", L"x"}, {L"*C", L"9"}}, false},
      {{{L"*A", L"1"}, {L"*A", L"2"}}, {{L"*A", L"1"}, {L"*A", L"2"}}, false},  // first match only
  };
  for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i)
    EXPECT_EQ(KeyValueListsEqual(cases[i].a, cases[i].b), cases[i].equal) << "case " << i;
}

// Range A has the number "^1" and a TabNum property, so it goes with all its RangePropA_ entries,
// even the late RangePropA_12. B has a page property, C the number "^12" and D the number "^x", so
// all three stay. "^12" shows that "^1" is not matched as a mere beginning.
TEST(KeyListFilters, RemoveTabRanges) {
  std::vector<StringPair> list = {
      {L"RangeNumA", L"^1"},        {L"RangePropA_0", L"TabNum3"}, {L"RangePropA_1", L"x"},
      {L"MM_ACount", L"2"},         {L"RangeNumB", L"^2"},         {L"RangePropB_0", L"Page"},
      {L"RangePropB_1", L"y"},      {L"RangeNumC", L"^12"},        {L"RangePropC_0", L"TabNum1"},
      {L"RangePropA_12", L"z"},     {L"MM_B", L"keep"},            {L"*ZQMediaType", L"Plain"},
      {L"RangeNumD", L"^x"},        {L"RangePropD_0", L"TabNum9"}};
  RemoveTabRanges(list);
  const std::vector<String> want = {L"RangeNumB",    L"RangePropB_0", L"RangePropB_1", L"RangeNumC",
                                    L"RangePropC_0", L"MM_B",         L"*ZQMediaType", L"RangeNumD",
                                    L"RangePropD_0"};
  EXPECT_EQ(Keys(list), want);

  // Keys that begin with MM_A go even when the list holds no range; MM_B stayed in the list above.
  std::vector<StringPair> plain = {{L"MM_A", L"1"}, {L"*ZQDuplex", L"True"}, {L"MM_AB", L"2"}};
  RemoveTabRanges(plain);
  EXPECT_EQ(Keys(plain), std::vector<String>{L"*ZQDuplex"});

  // Only one leading asterisk is taken from a key, so "**X" becomes "*X". An empty key is allowed,
  // and values keep their asterisks.
  std::vector<StringPair> stars = {{L"*ZQMediaType", L"*"}, {L"**X", L"v"}, {L"", L"e"}};
  StripKeyAsterisks(stars);
  EXPECT_EQ(Keys(stars), (std::vector<String>{L"ZQMediaType", L"*X", L""}));
  EXPECT_EQ(stars[0].value, L"*");
}

TEST(DatavaneMapping, ReadBackWhatWasWritten) {
  KeyValuePairList on;
  // Mind the argument order: the builder takes the master pages before the variable pages, while
  // the reader hands back the variable pages first.
  BuildDatavaneMappingKeys(true, 2, 6, {3, 4}, {1, 2, 5}, on);
  bool enabled = false;
  int32_t variable = -1, total = -1;
  std::vector<int32_t> variableMap, master;
  ASSERT_TRUE(ReadDatavaneMappingKeys(on, enabled, variable, total, variableMap, master, false));
  EXPECT_TRUE(enabled);
  EXPECT_EQ(variable, 2);
  EXPECT_EQ(total, 6);
  EXPECT_EQ(variableMap, (std::vector<int32_t>{1, 2, 5}));
  EXPECT_EQ(master, (std::vector<int32_t>{3, 4}));

  // The stripped form is found only when asked for.
  KeyValuePairList stripped = on;
  StripKeyAsterisks(stripped);
  EXPECT_FALSE(ReadDatavaneMappingKeys(stripped, enabled, variable, total, variableMap, master, false));
  // Emptied so that the pages compared below can only come from this read.
  variableMap.clear();
  EXPECT_TRUE(ReadDatavaneMappingKeys(stripped, enabled, variable, total, variableMap, master, true));
  EXPECT_EQ(variableMap, (std::vector<int32_t>{1, 2, 5}));

  // Off, or on with empty page maps, lacks keys: nothing is read.
  for (const bool withMaps : {false, true}) {
    KeyValuePairList partial;
    BuildDatavaneMappingKeys(withMaps, 1, 1, {}, {}, partial);
    enabled = true;
    variable = 77;
    // The outputs keep their presets on failure. In the first round the mapping was built as off,
    // yet enabled stays true, so a caller must look at the result before the outputs.
    EXPECT_FALSE(ReadDatavaneMappingKeys(partial, enabled, variable, total, variableMap, master, false));
    EXPECT_TRUE(enabled);
    EXPECT_EQ(variable, 77);
  }

  // Loose texts: any run of blanks, words skipped, a bad count kept.
  KeyValuePairList loose = {{L"*ZQEnhancedDV", L"true"},
                            {L"*ZQEnDVVarPagesPerRecord", L"two"},
                            {L"*ZQEnDVTotalPagesInRecord", L"8"},
                            {L"*ZQEnDVVariablePageMap", L"1  2 x 7"},
                            {L"*ZQEnDVMasterPageMap", L""}};
  variable = 5;
  variableMap.clear();
  master.clear();
  ASSERT_TRUE(ReadDatavaneMappingKeys(loose, enabled, variable, total, variableMap, master, false));
  EXPECT_TRUE(enabled);
  // "two" is no number, so the 5 from before the call stays, while the read as a whole still
  // succeeds.
  EXPECT_EQ(variable, 5);
  EXPECT_EQ(total, 8);
  EXPECT_EQ(variableMap, (std::vector<int32_t>{1, 2, 7}));
  EXPECT_TRUE(master.empty());

  // Joining an empty list reports false but still clears the old text. The separator follows each
  // number, the last one too, so {1, -2} gives "1,-2,".
  String text = L"keep";
  EXPECT_FALSE(JoinIntegerList({}, text, L" "));
  EXPECT_EQ(text, L"");
  EXPECT_TRUE(JoinIntegerList({1, -2}, text, L","));
  EXPECT_EQ(text, L"1,-2,");
}

TEST(SpdMapping, RowsAndPairs) {
  const std::vector<MediaMappingRow> rows = {{L"Plain", L"White", L"101"}, {L"Heavy", L"Blue", L""}};
  std::vector<StringPair> pairs = {{L"other", L"kept"}};
  MappingRowsToPairs(pairs, rows);
  // Each row becomes three pairs appended after what is there: 1 + 2 x 3 = 7. Suffixes count from
  // 00, so the second row starts at index 4 with _01 and ends at index 6.
  ASSERT_EQ(pairs.size(), 7u);
  EXPECT_EQ(pairs[0].key, L"other");
  EXPECT_EQ(pairs[4].key, L"ZQSPD_MediaType_01");
  EXPECT_EQ(pairs[6].key, L"ZQSPD_PCMID_01");
  // Rows are read back in groups of three pairs, so the unrelated first pair has to go or the
  // groups would not line up.
  pairs.erase(pairs.begin());
  // The stale row shows that the output is replaced and not added to.
  std::vector<MediaMappingRow> back = {{L"stale", L"", L""}};
  MappingPairsToRows(pairs, back);
  EXPECT_EQ(back, rows);
  // A last group of one or two pairs is left out rather than read past.
  for (size_t extra : {1u, 2u}) {
    std::vector<StringPair> cut = pairs;
    for (size_t i = 0; i < extra; ++i) cut.push_back(StringPair(L"k", L"v"));
    MappingPairsToRows(cut, back);
    EXPECT_EQ(back, rows) << extra;
  }
}

