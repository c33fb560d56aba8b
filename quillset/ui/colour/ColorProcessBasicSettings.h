// The colour-management dialog around the colour setup view, and the start
// of the view's expert editor.
#pragma once

#include "quillset/uibase/controls/Dialog.h"
#include "tintkit/ColourSetupView.h"

void SetColourSetupViewMaker(ColourSetupViewMaker maker);

class ColorProcessBasicSettings : public CUDialog {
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
