// The pictures of the job settings that have no family of their own (output
// order, raster and hold, screens, coats, bindings, ...): one drawing per
// setting, one variant per value. Internal to the drawn icons.
#pragma once

#include <string>

namespace qvimages {

// The body (on the 32 x 32 canvas of GlyphShapes.h) of a setting value's
// picture; empty for an id that is none of these.
std::string SettingGlyph(int id);

}  // namespace qvimages
