// Window-free rules of the output-profile control: the order of its items,
// which are constrained, the device-link note and the calibration line.
#pragma once

#include <vector>

#include <wx/arrstr.h>

#include "framework/String.h"

class QVUISession;
class ZQControlInfo;

namespace qvcolour {

// Without regard to case, ties in case-sensitive order.
void SortProfileTexts(std::vector<String>& texts);

// Per display text: false when its option is constrained or unknown.
std::vector<bool> ProfileItemStates(const ZQControlInfo& model, const std::vector<String>& texts);

// "** " and "Device link profile is selected" (translated) when the current
// profile forms a device link with the current CMYK simulation or RGB
// source; empty otherwise.
String DeviceLinkNote(const ZQControlInfo& model);

// The calibration line from the calibration lists of the profile:
// "Unknown" without names; empty for one empty name and time; the name, with
// ", " and the detail ("Default measurements" for the factory calibration,
// else the time) unless the server calibrates itself; "Calibration is media
// defined" for several names.
String CalibrationLine(const wxArrayString& names, const wxArrayString& times, bool nonTolvaCalibration);
// The line of the profile's display text, from the server.
String CalibrationLineOf(QVUISession& session, const String& profile);

}  // namespace qvcolour
