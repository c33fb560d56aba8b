// The watermark editor's window-free rules: colour and darkness, the
// preview's size and page, the text test that enables OK, the position
// texts, the special colour option and the font list.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/String.h"

class QVUISession;
class ZQControlInfo;

namespace qvwmdlg {

// The code each field control carries; the change handling dispatches on it.
enum FieldCode : int {
  kCodeText = 0,
  kCodeFont = 1,
  kCodeSize = 2,
  kCodeStyle = 3,
  kCodeAngle = 4,
  kCodeColour = 5,
  kCodeDarkness = 6,
  kCodePosition = 7,
  kCodeOffset = 8,
  kCodeColourSelection = 9,
};

// Darkness in percent of a colour 0xRRGGBB: (255 - grey) x 100 / 255,
// rounded half up.
int DarknessOfColour(int32_t colour);
// One colour component of a darkness: 255 - (darkness x 255 / 100 + 0.5),
// cut toward zero (0 % gives 254, 100 % gives 0).
int ComponentOfDarkness(int darkness);
// 0xRRGGBB of three components, each held to 0..255.
int32_t ColourOfComponents(int red, int green, int blue);
// The colour a darkness stands for: its component three times.
int32_t ColourOfDarkness(int darkness);

// True when the text holds nothing but leading white space (characters up
// to code 126 that count as white space): OK stays disabled then.
bool IsBlankText(const String& text);

// The preview's height from the settings column's height H (its bottom
// margin included): H less `tenDip` when H is at least `minimum`, else
// `minimum` (both in pixels).
int PreviewHeight(int columnHeight, int tenDip, int minimum);
// The preview's size for that height: 0.9 x height wide (cut), or, for a
// page narrower than high, height x width / height rounded half up.
void PreviewSize(int height, int pageWidth, int pageHeight, int& width, int& outHeight);

// The size name whose proportions the preview shows: the current
// "*PageSize", or the print size when it names one of its own (a custom
// print size through its display text).
String WatermarkPageSizeName(const ZQControlInfo& model);
// That size in hundredths of a point; false (0, 0) when the model cannot
// measure it.
bool WatermarkPageSize(const ZQControlInfo& model, int32_t& width, int32_t& height);

// The record's offset (hundredths of a point) in the display unit, as a
// decimal text of six significant digits.
String OffsetText(int32_t offset, const String& displayUnit);
// The unit word after the offsets: "mm" for exactly "MM", else "in"
// (untranslated).
const wchar_t* OffsetUnitWord(const String& displayUnit);

// The colour selection's special option, the first that the job offers:
// a specialty colorant, a special toner, a clear toner; none (empty).
enum class SpecialColour { None, Specialty, SpecialToner, ClearToner };
SpecialColour SpecialColourOf(const QVUISession& session);
// "Use specialty color", "Use Special toner", "Use Clear toner" (untranslated).
const wchar_t* SpecialColourText(SpecialColour kind);
// "*ZQCDI_Version" is "24" and one of the colorants 1 to "*ZQCDI_MaxN" is on.
bool HasSpecialtyColour(const QVUISession& session);

// The model's font names, sorted by UTF-16 code units (stable).
std::vector<String> SortedFontNames(const std::vector<String>& names);

// The angle and darkness sliders' tick texts.
String AngleTickText();
String DarknessTickText();

}  // namespace qvwmdlg
