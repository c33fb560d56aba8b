// The office view's pictures: PNG files of the resource manager's folder,
// each read once and kept, and on a display scaled above 115 % a second copy
// enlarged to the window's resolution.
#pragma once

#include <functional>

#include <wx/bitmap.h>

#include "framework/String.h"

class OfficeDriverPresetsModel;
class OfficeDriverResourceManager;
class wxWindow;

namespace officeui {

// Whether a display that shows 50 device-independent pixels as `pixels`
// pixels gets enlarged pictures: above 115 %.
bool ScalingWanted(int pixels);

// The decision is made once per process, at the first scaled request, from
// that request's window (none: never). A test installs its own decision;
// an empty one restores the window's.
using ScalingDecision = std::function<bool(wxWindow*)>;
void SetScalingDecision(ScalingDecision decision);

// The file's bitmap at its own size, or the 32 x 32 placeholder (a missing
// or broken file is tried again at the next request).
const wxBitmap& GetBitmap(const OfficeDriverResourceManager& manager, const String& name);
// Enlarged for the window when scaling is on, else GetBitmap.
const wxBitmap& GetScaledBitmap(const OfficeDriverResourceManager& manager, const String& name, wxWindow* window);
// The model's picture folder; one of no folder (every picture a
// placeholder) without a model.
const OfficeDriverResourceManager& ResourcesOf(const OfficeDriverPresetsModel* model);

// The placeholder a missing picture gets.
const wxBitmap& PlaceholderBitmap();

}  // namespace officeui
