/*
 * Linearises 8-bit sRGB channels, weighs them into a luminance and turns two luminances into a
 * ratio, on which the readable and dark tests rest. ReadableOn combines these: it tries the
 * preferred colour, then blends it in steps towards black or white.
 */
#include "quillset/uibase/paint/Contrast.h"

#include <algorithm>
#include <cmath>

namespace qvpaint {

namespace {

double Linear(unsigned char channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

double RelativeLuminance(Rgb colour) {
  return 0.2126 * Linear(colour.r) + 0.7152 * Linear(colour.g) + 0.0722 * Linear(colour.b);
}

double ContrastRatio(Rgb a, Rgb b) {
  const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
  // The 0.05 keeps the divisor above zero for black: white on black gives 1.05 / 0.05 = 21.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool IsReadable(Rgb text, Rgb background) { return ContrastRatio(text, background) >= kReadableContrast; }

bool IsDark(Rgb background) {
  // Where black and white read equally well.
  return ContrastRatio(background, Rgb{255, 255, 255}) > ContrastRatio(background, Rgb{0, 0, 0});
}

Rgb ReadableOn(Rgb background, Rgb preferred) {
  if (IsReadable(preferred, background)) return preferred;
  const Rgb extreme = IsDark(background) ? Rgb{255, 255, 255} : Rgb{0, 0, 0};
  // Steps of 5 percent from 0.05 to 0.95, so the first hit is the smallest change on this grid.
  for (int step = 1; step < 20; ++step) {
    const Rgb moved = Mix(preferred, extreme, step / 20.0);
    if (IsReadable(moved, background)) return moved;
  }
  return extreme;
}

Rgb Mix(Rgb from, Rgb to, double part) {
  part = std::clamp(part, 0.0, 1.0);
  auto mix = [part](unsigned char a, unsigned char b) {
    return static_cast<unsigned char>(std::lround(a + (b - a) * part));
  };
  return Rgb{mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b)};
}

}  // namespace qvpaint
