// The colour setup view as the colour-management dialog and the expert route
// see it, and the maker that the composition root installs.
#pragma once

#include <functional>

class ITintkit2;
class wxWindow;

// The colour setup view as the dialog and the expert route see it. The view
// is a window; it goes with its parent window or when it is destroyed.
class ColourSetupView {
 public:
  virtual ~ColourSetupView() = default;
  virtual wxWindow* GetWindow() = 0;
  // Asks the save question when settings are unapplied; false on Cancel.
  virtual bool OnCloseRequest() = 0;
};
// Makes the view over the colour-management object. In dialog mode it is the
// parent's only child; otherwise it runs its expert editor modally while it is
// made. None while no view is installed.
using ColourSetupViewMaker = std::function<ColourSetupView*(wxWindow* parent, ITintkit2* kit, bool dialogMode)>;
