// The colour setup view's pictures (tile edges and icons, pipes, item marks,
// the printer), held in the program as PNG data.
#pragma once

#include <wx/bitmap.h>

enum FlowPicture {
  kPicLeftCap106,
  kPicBody106,
  kPicLeftCap63,
  kPicBody63,
  kPicLeftCap85,
  kPicBody85,
  kPicRightCap85,
  kPicIconCmyk,
  kPicIconRgb,
  kPicIconLab,
  kPicIconGray,
  kPicIconSpot,
  kPicIconOutput,
  kPicCalibrationWithin,
  kPicCalibrationNear,
  kPicCalibrationExpired,
  kPicCalibrationNoProfile,
  kPicCalibrationPlain,
  kPicFlowArrow,
  kPicMarkDefault,
  kPicMarkLink,
  kPicMarkLinkDefault,
  kPicMarkWarning,
  kPicMarkDefaultWarning,
  kPicEdgeCmyk,
  kPicEdgeRgb,
  kPicEdgeSpot,
  kPicEdgeGray,
  kPicBadgeCmyk,
  kPicBadgeRgb,
  kPicSocket,
  kPicBendLeftDown,
  kPicBendBelowRight,
  kPicPipeHorizontal,
  kPicJunctionAbove,
  kPicArrowRight,
  kPicPipeVertical,
  kPicBigBendDown,
  kPicBigBendUp,
  kPicMerge,
  kPicCross,
  kPicJunctionBelow,
  kPicBendLeftUp,
  kPicArrowUp,
  kPicArrowDown,
  kPicPrinter,
  kPicPageCmyk,
  kPicPageRgb,
  kPicPageSpot,
  kPicPageGray,
  kFlowPictureCount
};

// The picture as a bitmap; decoded once.
const wxBitmap& FlowBitmap(FlowPicture picture);
// The connector strips' picture of a ConnectorImage number.
const wxBitmap& ConnectorBitmap(int image);
