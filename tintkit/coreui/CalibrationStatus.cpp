/*
 * Fills a CalibrationTexts in two steps: the number of names picks the detail lines and the
 * explanatory text, then the number of times decides whether a status picture and a status
 * sentence follow. The smallest remaining time found in the first step drives the second, so the
 * order of the two matters.
 */
#include "tintkit/coreui/CalibrationStatus.h"

#include <algorithm>

#include <wx/intl.h>

#include "tintkit/coreui/ColorSetupData.h"

namespace {

// Reading past the end gives an empty string, so the lists may differ in length.
String At(const wxArrayString& a, size_t i) { return i < a.size() ? String(a[i]) : String(); }

String DateText(const String& date) { return date == "FACTORY" ? String(wxGetTranslation("Default measurements")) : date; }

}  // namespace

void SetCalibrations(CalibrationTexts& tile, const wxArrayString& names, const wxArrayString& dates,
                     const std::vector<int32_t>& timeLeft) {
  const size_t n = names.size();
  const size_t r = timeLeft.size();
  // Stays 0, which counts as expired, when the times do not pair with the names. Two names with
  // times 40 and 12 give 12, near expiration; two names with one time give 0.
  int32_t worst = 0;
  const String name0 = At(names, 0);
  const String date0 = At(dates, 0);
  if (n == 0) {
    tile.detailLine1 = wxGetTranslation("Unknown");
    if (!tile.hasExtraText)
      tile.extraText = wxGetTranslation(
          "Calibration is unknown because the job is not processed and was not produced by a Tolva driver.");
    tile.detailLine2.clear();
  } else if (n == 1 && (!name0.empty() || !date0.empty())) {
    tile.detailLine1 = name0;
    if (!tile.hasExtraText) {
      tile.detailLine2 = DateText(date0);
      tile.extraText.clear();
      if (r > 0)
        worst = r == 1 ? timeLeft[0] : 0;
      else
        tile.extraText = "\n" + wxGetTranslation("The last date and time the calibration was updated.");
    }
  } else if (n == 1) {
    tile.detailLine1.clear();
    tile.detailLine2.clear();
    tile.extraText.clear();
  } else {
    tile.detailLine1 = wxGetTranslation("Calibration is media defined");
    tile.detailLine2.clear();
    if (!tile.hasExtraText) {
      tile.extraText = "\n" + wxGetTranslation("Calibrations used by selected job:") + "\n";
      for (size_t i = 0; i < n; ++i)
        tile.extraText += FillTextPlaceholders("%s [%s]", {String(names[i]), DateText(At(dates, i))}) + "\n";
      // At least two names reach this branch, so equal counts also mean that min_element has an
      // element to point to.
      if (r == n) worst = *std::min_element(timeLeft.begin(), timeLeft.end());
    }
  }

  // Without times there is no limit to judge, so no status sentence is added.
  if (r == 0) {
    tile.icon = tile.detailLine1 == wxGetTranslation("Unknown") ? CalibrationIcon::kNoProfile : CalibrationIcon::kPlain;
    return;
  }
  tile.extraText += "\n";
  if (name0.empty() && date0.empty()) {
    tile.icon = CalibrationIcon::kNone;
    return;
  }
  const bool one = n == 1;
  const char* sentence;
  // 0 and below is expired, 1 to 30 is near expiration, 31 and up is within the limit.
  if (worst <= 0) {
    tile.icon = CalibrationIcon::kExpired;
    sentence = one ? "Calibration time limit is expired." : "At least one calibration time limit is expired.";
  } else if (worst <= 30) {
    tile.icon = CalibrationIcon::kNearExpiration;
    sentence = one ? "Calibration time limit is near expiration."
                   : "At least one calibration time limit is near expiration.";
  } else {
    tile.icon = CalibrationIcon::kWithinLimit;
    sentence = one ? "Calibration is within specified time limit." : "All calibrations are within specified time limit.";
  }
  tile.extraText += wxGetTranslation(sentence);
}
