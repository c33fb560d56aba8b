// The text of number fields: what a person may type, how it reads when the
// field is left, and how a value is shown.
#include <gtest/gtest.h>

#include "quillset/uibase/controls/NumberText.h"

namespace {

using qvnum::Reading;

// Typing is judged leniently, since a field passes through unfinished texts: an empty text or a
// lone sign is allowed, and so is a number too long for 64 bits, which ReadNumber later reports as
// Above. Surplus places are refused in a field with decimals ("1.25" with one), but a whole-number
// field lets them through ("1.234").
TEST(NumberText, TypedTexts) {
  struct Case {
    const char* text;
    unsigned decimals;
    bool typed;
  } cases[] = {
      {"", 2, true},        {"+", 2, true},      {"-", 0, true},        {"+200", 0, true},
      {"-15", 1, true},     {"1,5", 1, true},    {"1.5", 1, true},      {",5", 2, true},
      {"1,5", 0, true},     // a decimal in a whole-number field is read, then refused
      {"1.234", 0, true},   {"1.25", 1, false},  {"1.2.3", 2, false},   {"1,2.3", 2, false},
      {"+-1", 0, false},    {"1-", 0, false},    {"1+", 0, false},      {"x", 0, false},
      {"1x2", 0, false},    {" 1", 0, false},    {"12345678901234567890", 0, true},
  };
  for (const Case& c : cases) EXPECT_EQ(qvnum::IsTypedNumber(c.text, c.decimals), c.typed) << c.text << " / " << c.decimals;
}

// Values and limits are integers scaled by ten to the number of decimals: "50.01" with two
// decimals is 5001, which is above 5000. Below and Above give back the limit that was passed, and
// Empty gives the minimum. "1.25" with one decimal is 12.5 and rounds to 13.
TEST(NumberText, ReadWhenLeft) {
  struct Case {
    const char* text;
    unsigned decimals;
    int64_t min, max;
    Reading reading;
    int64_t value;
  } cases[] = {
      {"150", 0, 60, 300, Reading::InRange, 150},
      {"+200", 0, 60, 300, Reading::InRange, 200},
      {"-5", 0, 1, 9999, Reading::Below, 1},
      {"99999", 0, 1, 9999, Reading::Above, 9999},
      {"12345678901234567890", 0, 1, 9999, Reading::Above, 9999},
      {"-12345678901234567890", 1, -150, 150, Reading::Below, -150},
      {"", 0, 1, 9999, Reading::Empty, 1},
      {"  ", 1, -150, 150, Reading::Empty, -150},
      {"1,5", 1, -150, 150, Reading::InRange, 15},
      {"1.5", 1, -150, 150, Reading::InRange, 15},
      {"-4,5", 1, -150, 150, Reading::InRange, -45},
      {",5", 2, 0, 1000, Reading::InRange, 50},
      {"1.", 2, 0, 1000, Reading::InRange, 100},
      {"1.25", 1, 0, 1000, Reading::InRange, 13},   // half away from zero at the last place
      {"-1.25", 1, -100, 0, Reading::InRange, -13},
      {"1.24", 1, 0, 1000, Reading::InRange, 12},
      {"1,5", 0, 1, 9999, Reading::NotWhole, 7},  // value left alone
      {"+", 1, -150, 150, Reading::NotANumber, 7},
      {"-", 0, -10, 10, Reading::NotANumber, 7},
      {".", 2, 0, 100, Reading::NotANumber, 7},
      {"1,2,3", 2, 0, 100000, Reading::NotANumber, 7},
      {"1x", 0, 0, 100, Reading::NotANumber, 7},
      {"-0", 0, 0, 100, Reading::InRange, 0},
      {"50", 0, 0, 50, Reading::InRange, 50},
      {"50.01", 2, 0, 5000, Reading::Above, 5000},
  };
  for (const Case& c : cases) {
    // No reading in the table yields 7, so finding it afterwards proves that NotWhole and
    // NotANumber did not write to the value.
    int64_t value = 7;
    EXPECT_EQ(qvnum::ReadNumber(c.text, c.decimals, c.min, c.max, value), c.reading) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
  }
}

TEST(NumberText, ReadScaledAlone) {
  int64_t v = 0;
  EXPECT_TRUE(qvnum::ReadScaled("+12,34", 2, v));
  EXPECT_EQ(v, 1234);
  EXPECT_FALSE(qvnum::ReadScaled("", 2, v));
  EXPECT_FALSE(qvnum::ReadScaled("-", 2, v));
  // ReadScaled knows no limits to clamp to, so 21 digits, more than the 19 an int64_t can hold,
  // make it fail.
  EXPECT_FALSE(qvnum::ReadScaled("123456789012345678901", 0, v));
}

// A step goes from the number the field shows, whichever separator it was
// typed with, to the next number of the field's grid.
TEST(NumberText, StepsFromTheShownNumber) {
  // A number on the grid moves by the full step, so 7 with step 5 becomes 12 and not 10. One
  // between two grid points goes only to its neighbour: "1.57" with one decimal lies between 15
  // and 16, so up gives 16 and down gives 15.
  struct Case {
    const char* text;
    unsigned decimals;
    int64_t step;
    bool up;
    bool steps;
    int64_t value;
  } cases[] = {
      {"1,5", 1, 1, true, true, 16},      {"1.5", 1, 1, false, true, 14},    {"-2.5", 1, 1, false, true, -26},
      {"-2,5", 1, 1, true, true, -24},    {"+3", 0, 1, true, true, 4},       {"250,5", 1, 1, true, true, 2506},
      {"2,5", 1, 1, false, true, 24},     {" 7 ", 0, 5, true, true, 12},     {"1,5", 0, 1, true, true, 2},
      {"1,5", 0, 1, false, true, 1},      {"-1,5", 0, 1, true, true, -1},    {"-1,5", 0, 1, false, true, -2},
      {"1.57", 1, 1, true, true, 16},     {"1.57", 1, 1, false, true, 15},   // a pasted number's grid neighbours
      {"149", 0, 1, true, true, 150},     {"-150", 0, 1, false, true, -150},  // held to the minimum
      {"", 1, 1, true, false, 99},        {"-", 1, 1, true, false, 99},      {"x", 0, 1, true, false, 99},
  };
  for (const Case& c : cases) {
    // 99 is a marker: the texts that hold no number must return false and leave it untouched.
    int64_t value = 99;
    EXPECT_EQ(qvnum::StepNumber(c.text, c.decimals, c.step, c.up, -150, 15000, value), c.steps)
        << c.text << (c.up ? " up" : " down");
    EXPECT_EQ(value, c.value) << c.text << (c.up ? " up" : " down");
  }
  int64_t held = 0;
  ASSERT_TRUE(qvnum::StepNumber("149", 0, 1, true, -150, 150, held));
  EXPECT_EQ(held, 150);
  // A step that is already at the limit still returns true. The result says that the text could be
  // read, not that the value changed.
  ASSERT_TRUE(qvnum::StepNumber("150", 0, 1, true, -150, 150, held));
  EXPECT_EQ(held, 150) << "held to the maximum";
  ASSERT_TRUE(qvnum::StepNumber("-150", 0, 1, false, -150, 150, held));
  EXPECT_EQ(held, -150) << "held to the minimum";
}

TEST(NumberText, Shown) {
  EXPECT_EQ(qvnum::FormatNumber(150, 1, '.'), "15.0");
  EXPECT_EQ(qvnum::FormatNumber(-45, 1, ','), "-4,5");
  // The whole part is zero here, so the minus sign has to come from the value itself, and the
  // fraction needs its leading zero: -5 with two decimals is -0.05.
  EXPECT_EQ(qvnum::FormatNumber(-5, 2, '.'), "-0.05");
  EXPECT_EQ(qvnum::FormatNumber(200, 0, '.'), "200");
  EXPECT_EQ(qvnum::FormatNumber(0, 3, '.'), "0.000");
  EXPECT_EQ(qvnum::WholeNumberMessage("-360", "360"), "Numeric value must be a whole number between -360 and 360.");
}

}  // namespace
