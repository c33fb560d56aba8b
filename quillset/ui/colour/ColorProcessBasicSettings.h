// The colour-management dialog around the colour setup view, and the start
// of the view's expert editor.
#pragma once

#include <functional>

#include <wx/dialog.h>

class ITintkit2;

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
void SetColourSetupViewMaker(ColourSetupViewMaker maker);

class ColorProcessBasicSettings : public wxDialog {
 public:
  // The view comes from the installed maker; none without one.
  ColorProcessBasicSettings(wxWindow* parent, ITintkit2* kit);
  ~ColorProcessBasicSettings() override;
  ColourSetupView* GetView() const { return m_view; }

 private:
  ColourSetupView* m_view;
  wxEvtHandler* m_closeHandler;
};

// Fixed 900 x 650, centred; false (none) when no view can be made.
bool CreateColorProcessBasicSettings(wxWindow* parent, ITintkit2* kit, ColorProcessBasicSettings** out);
void DestroyColorProcessBasicSettings(ColorProcessBasicSettings** dialog);
// Runs the view's expert editor; the view is gone when this returns, before
// the caller destroys the object. The token is none when nothing ran.
void* StartColorExpertView(wxWindow* mainWindow, ITintkit2* kit);
void ReleaseColorExpertToken(void** token);
