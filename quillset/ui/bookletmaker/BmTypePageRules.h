// The booklet-maker type page's window-free rules: which binding pictures it
// shows, where they lie below the type list and how each is filled.
#pragma once

#include <wx/gdicmn.h>

namespace bmrules {

// ---- binding pictures of the type page ----
// The picture group (0 to 4) of a picture index (3 x type group + binding):
// the type group + 1, except a saddle booklet below version 40, which shows
// the group with a cover (1) only while the cover is enabled.
int TypePictureGroup(int pictureIndex, bool version40, bool coverEnabled);
// The embedded picture of a group and binding index (0 left, 1 top, 2 right).
int BindingPictureNumber(int group, int binding);
// Rectangle n below the type list: (picture width + 20) x (picture height
// + 20), n x (picture width + 40) right of the list's left edge, `gap`
// below its bottom edge; 20 high without a picture.
wxRect BindingRect(int n, int listLeft, int listBottom, const wxSize& picture, int gap);

enum class BindingFill { Selected, Hovered, Plain };
BindingFill BindingFillFor(int n, int selected, int hovered);

}  // namespace bmrules
