// The calibration tile's texts and status by the calibrations reported.
#include <gtest/gtest.h>

#include "tintkit/coreui/CalibrationStatus.h"

namespace {

// Keeps the order given, since names, dates and times are matched by position. A test passes `{}`
// instead where it wants an empty list.
wxArrayString CalTexts(std::initializer_list<const char*> texts) {
  wxArrayString out;
  for (const char* t : texts) out.Add(t);
  return out;
}

// With all three lists empty there is no time to judge, so the icon is kNoProfile, not kExpired.
TEST(CalibrationStatus, NoCalibrationIsUnknown) {
  CalibrationTexts t;
  SetCalibrations(t, {}, {}, {});
  EXPECT_EQ(t.detailLine1, "Unknown");
  EXPECT_EQ(t.extraText,
            "Calibration is unknown because the job is not processed and was not produced by a Tolva driver.");
  EXPECT_EQ(t.icon, CalibrationIcon::kNoProfile);
}

TEST(CalibrationStatus, OneCalibrationByTimeLeft) {
  struct Case {
    // Every row needs at least one time, because the failure message below reads `times[0]`.
    std::vector<int32_t> times;
    CalibrationIcon icon;
    const char* sentence;
  } cases[] = {
      {{30}, CalibrationIcon::kNearExpiration, "Calibration time limit is near expiration."},
      {{31}, CalibrationIcon::kWithinLimit, "Calibration is within specified time limit."},
      {{0}, CalibrationIcon::kExpired, "Calibration time limit is expired."},
      {{-4}, CalibrationIcon::kExpired, "Calibration time limit is expired."},
      {{90, 90}, CalibrationIcon::kExpired, "Calibration time limit is expired."},  // unpaired
  };
  for (const Case& c : cases) {
    CalibrationTexts t;
    SetCalibrations(t, CalTexts({"Press cal"}), CalTexts({"1/2/2026"}), c.times);
    EXPECT_EQ(t.detailLine1, "Press cal");
    EXPECT_EQ(t.detailLine2, "1/2/2026");
    EXPECT_EQ(t.icon, c.icon) << c.times[0];
    // The sentence follows a line break even with no text before it. The `String` is needed
    // because two C string pointers cannot be added.
    EXPECT_EQ(t.extraText, String("\n") + c.sentence);
  }
}

TEST(CalibrationStatus, FactoryDateWithoutTimes) {
  CalibrationTexts t;
  // With no times at all there is no verdict: the icon is plain and the sentence speaks of the
  // date instead.
  SetCalibrations(t, CalTexts({"Press cal"}), CalTexts({"FACTORY"}), {});
  EXPECT_EQ(t.detailLine2, "Default measurements");
  EXPECT_EQ(t.extraText, "\nThe last date and time the calibration was updated.");
  EXPECT_EQ(t.icon, CalibrationIcon::kPlain);

  CalibrationTexts unknown;  // a calibration called "Unknown"
  SetCalibrations(unknown, CalTexts({"Unknown"}), CalTexts({"x"}), {});
  EXPECT_EQ(unknown.icon, CalibrationIcon::kNoProfile);
}

TEST(CalibrationStatus, SeveralCalibrationsListedWithTheWorst) {
  CalibrationTexts t;
  // The smallest time decides: 12 is under the limit of 30, so 100 and 50 do not help.
  SetCalibrations(t, CalTexts({"A", "B", "C"}), CalTexts({"d1", "FACTORY", "d3"}), {100, 12, 50});
  EXPECT_EQ(t.detailLine1, "Calibration is media defined");
  EXPECT_EQ(t.extraText,
            "\nCalibrations used by selected job:\nA [d1]\nB [Default measurements]\nC [d3]\n\n"
            "At least one calibration time limit is near expiration.");
  EXPECT_EQ(t.icon, CalibrationIcon::kNearExpiration);

  // Two times for three names do not pair up, so the result is expired although both 100 and 50
  // exceed 30.
  SetCalibrations(t, CalTexts({"A", "B", "C"}), CalTexts({"d1", "d2", "d3"}), {100, 50});
  EXPECT_EQ(t.icon, CalibrationIcon::kExpired);
  EXPECT_TRUE(t.extraText.EndsWith("At least one calibration time limit is expired."));
}

TEST(CalibrationStatus, OutsideCalibrationKeepsItsText) {
  CalibrationTexts t;
  // With this flag set the existing text stays in front, and 80 left still gives expired, where 31
  // without the flag is within the limit.
  t.hasExtraText = true;
  t.extraText = "Outside cal";
  SetCalibrations(t, CalTexts({"Press cal"}), CalTexts({"d"}), {80});
  EXPECT_EQ(t.extraText, "Outside cal\nCalibration time limit is expired.");
  EXPECT_EQ(t.icon, CalibrationIcon::kExpired);
}

// Counts that do not match are read within their bounds.
TEST(CalibrationStatus, MismatchedCountsStayInBounds) {
  CalibrationTexts t;
  // The text matches that of no calibration, but the icon is kNone rather than kNoProfile.
  SetCalibrations(t, {}, {}, {40});  // times without names
  EXPECT_EQ(t.detailLine1, "Unknown");
  EXPECT_EQ(t.icon, CalibrationIcon::kNone);

  // Only the times must match the names for a verdict: 40 and 50 both pass 30, while the missing
  // date leaves empty brackets.
  SetCalibrations(t, CalTexts({"A", "B"}), CalTexts({"d1"}), {40, 50});  // a date missing
  EXPECT_TRUE(t.extraText.Contains("B []\n"));
  EXPECT_EQ(t.icon, CalibrationIcon::kWithinLimit);

  SetCalibrations(t, CalTexts({"Only"}), {}, {});
  EXPECT_EQ(t.detailLine1, "Only");
  EXPECT_EQ(t.detailLine2, "");
}

}  // namespace
