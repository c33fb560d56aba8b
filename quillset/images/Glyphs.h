// The drawn icons: each picture is a small SVG drawing, rendered through
// wxBitmapBundle at the size asked (the table's size times the scale), so it
// stays sharp at every scale.
#pragma once

#include <string>

#include <wx/bmpbndl.h>
#include <wx/gdicmn.h>
#include <wx/image.h>

namespace qvimages {

// The SVG drawing of an id's icon at the given size; empty when the id has
// no drawn icon.
std::string IdGlyphSvg(int id, const wxSize& size);
// The SVG drawing of a state image's position; empty when it has none.
std::string StateGlyphSvg(int position, const wxSize& size);

// The SVG drawing of a booklet picture's position; empty when it has none.
std::string BookletGlyphSvg(int position, const wxSize& size);

// A bundle of a drawing whose default size is `size`; invalid for an empty drawing.
wxBitmapBundle BundleOfSvg(const std::string& svg, const wxSize& size);
// The drawing rendered at size times scale; invalid for an empty drawing.
wxImage RenderSvg(const std::string& svg, const wxSize& size, double scale = 1.0);

}  // namespace qvimages
