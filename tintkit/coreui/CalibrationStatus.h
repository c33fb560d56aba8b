// The calibration tile's texts and status picture for the calibrations the
// data source reports for the shown output profile. Window-free.
#pragma once

#include <cstdint>
#include <vector>

#include <wx/arrstr.h>

#include "framework/String.h"

enum class CalibrationIcon { kNone, kPlain, kNoProfile, kWithinLimit, kNearExpiration, kExpired };

struct CalibrationTexts {
  String detailLine1;
  String detailLine2;
  String extraText;
  bool hasExtraText = false;  // an outside calibration's name stands in extraText
  CalibrationIcon icon = CalibrationIcon::kPlain;
};

// Rewrites the texts and the icon; an outside calibration's text is kept and
// only gets the status appended. Names, dates and times are read within
// their own counts: a missing name or date reads as empty, and times that do
// not pair with the names give the expired status.
void SetCalibrations(CalibrationTexts& tile, const wxArrayString& names, const wxArrayString& dates,
                     const std::vector<int32_t>& timeLeft);
