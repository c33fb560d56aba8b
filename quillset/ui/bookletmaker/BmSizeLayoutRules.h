// The booklet-maker wizard's size and layout pages' window-free rules (which
// rows a booklet shows, the size page's sheet picture) and the numbers of
// the trim-angles dialog's inch mode.
#pragma once

#include <wx/gdicmn.h>

#include "framework/String.h"

namespace bmrules {

// A number text multiplied by a factor, written as a standard stream writes
// a double (at most six significant digits, no trailing zeros); a text that
// does not read counts as 0.
String ScaleNumberText(const String& text, double factor);
// A value ten times its own scale back to it: the nearest whole number,
// halves away from zero ((v + 5) / 10 for v > 0, else (v - 5) / 10, cut
// towards zero).
String UnscaleTenfold(const String& text);

// What the size page shows for a booklet.
struct SizePageRows {
  bool oneUp = false;          // cover on and "1-up Perfect"
  bool coverMediaRow = false;  // cover on and "Saddle"
  bool coverSizeRow = false;
  bool trimSection = false;
  bool editButtons = false;
  bool subsetRow = false;      // "Nested Saddle"
  bool unitRadio = false;      // one-up with a trim panel
};
SizePageRows SizePageRowsFor(bool coverOn, bool oneUpType, bool saddle, bool nestedSaddle, bool hasTrimPanel);

// The size page's sheet picture: kind 1 top, 2 right, 0 left binding; the
// built-in images and their places on a bitmap for images w x h.
struct SheetPicture {
  int first = 22, second = 23;  // built-in images in drawing order
  bool both = true;             // one-up: the first image alone
  bool across = false;          // the separator runs across (top binding)
  wxSize size;
  wxPoint secondAt;
};
SheetPicture SheetPictureFor(int kind, bool oneUp, int w, int h);

// What the layout page shows for a booklet.
struct LayoutPageRows {
  bool scaling = false;
  bool bodyShiftPanel = false;
  bool marginPanel = false;
  bool gutter = false;
  bool bodyPositionBox = false;
  bool unitRadio = false;
  const char* title = "Select body scaling & alignment";
};
LayoutPageRows LayoutPageRowsFor(bool oneUp, bool hasScaling, bool hasBodyShiftPanel, bool hasMarginPanel);

}  // namespace bmrules
