// The pictures the mapping dialogs show: the arrow of the column headings
// and the warning of the footer.
#pragma once

#include <wx/bitmap.h>

wxBitmap MappingArrowIcon();
wxBitmap MappingWarningIcon();
