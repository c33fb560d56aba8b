// What the office view's page picture shows, without a window: the page
// image for the colour, sides, orientation and booklet settings, and where
// the staples and punch holes go on it. The picture is drawn through a
// canvas, so the rules are the same for the window and for a recording.
#pragma once

#include <functional>

#include "framework/String.h"

namespace officeui {

struct StapleInfo {
  int count = 0;
  String position;
  String orientation;
};
// The stapler value's row; count 0 and empty texts for a value not listed.
StapleInfo GetStapleInfo(const String& stapler);
// The number of holes of a hole type; -1 for a type not listed.
int GetPunchHoleCount(const String& holeType);
// "Left", "Right", "Top", "Bottom" or empty.
String GetPunchEdge(const String& edge);

// A setting's current value; empty for a key not known.
using PreviewValues = std::function<String(const wchar_t* key)>;
// The page image's file name; `booklet` tells whether the booklet image was
// chosen.
String PageBitmapName(const PreviewValues& values, bool& booklet);

struct PreviewSize {
  int width = 0;
  int height = 0;
};

// Where the picture goes.
class PreviewCanvas {
 public:
  virtual ~PreviewCanvas();
  // The size the named image is drawn at (0 x 0 when it has none).
  virtual PreviewSize ImageSize(const String& name) = 0;
  virtual void DrawPage(const String& name, int x, int y) = 0;
  // "staple-normal.png": turned a quarter turn clockwise, or at its own
  // (unscaled) size.
  virtual void DrawStaple(int x, int y, bool turned, bool unscaled) = 0;
  virtual void DrawHole(int x, int y) = 0;
};

// The page centred in the client area, then its staples and holes; `dip`
// converts device-independent pixels for the window.
void PaintPreview(PreviewCanvas& canvas, const PreviewValues& values, PreviewSize client,
                  const std::function<int(int)>& dip);

}  // namespace officeui
