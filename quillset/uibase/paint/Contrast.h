// Whether a text colour can be read on a background: the contrast ratio of
// two colours by their relative luminance (sRGB), and the choice of a text
// colour that keeps a background readable. Window-free.
#pragma once

#include "quillset/uibase/paint/PaintRules.h"

namespace qvpaint {

// The ratio a text needs against what stands behind it to be read (the
// usual figure for body text; 1 is none, 21 black on white).
constexpr double kReadableContrast = 4.5;

// 0 for black to 1 for white.
double RelativeLuminance(Rgb colour);
// From 1 (the same luminance) to 21; the same either way round.
double ContrastRatio(Rgb a, Rgb b);
bool IsReadable(Rgb text, Rgb background);
// Whether the background is dark (light text reads better on it).
bool IsDark(Rgb background);

// `preferred` when it reads on the background; else that colour moved
// towards white on a dark background (black on a light one) until it reads,
// so a coloured text keeps its hue where it can.
Rgb ReadableOn(Rgb background, Rgb preferred);
// The colour mixed part-way (0 to 1) from `from` towards `to`.
Rgb Mix(Rgb from, Rgb to, double part);

}  // namespace qvpaint
