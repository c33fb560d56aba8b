// The drawings of the embedded PNG table (positions 0 to 38): the booklet
// wizard's step icons, the heading bar, the cover source options, the box
// and warning icons, the binding pictures and the cover sheet's parts.
#pragma once

#include <string>

#include <wx/gdicmn.h>

namespace qvimages {

// The SVG drawing of a PNG table position at the given size; empty outside the table.
std::string PngGlyphSvg(int position, const wxSize& size);

}  // namespace qvimages
