// The booklet strip's pictures: the four entry actions (Edit and Delete with
// disabled pictures), the first/previous/next/last arrows and the
// previous/next entry arrows, each with a disabled picture.
#pragma once

#include <wx/bitmap.h>

namespace qvmm {

// 0 "AddRange", 1 "AddInsert", 2 "Edit", 3 "Delete"; 24 x 24. The disabled
// picture of the first two is invalid (they have none).
wxBitmap BookletActionPicture(int action, bool enabled);
// 0 first, 1 previous, 2 next, 3 last; 16 x 16.
wxBitmap BookletArrowPicture(int arrow, bool enabled);
// 14 x 18.
wxBitmap BookletEntryPicture(bool next, bool enabled);

}  // namespace qvmm
