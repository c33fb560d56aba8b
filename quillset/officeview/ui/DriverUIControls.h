// The office view's small controls: the one-pixel separator and the picture
// button with its hover, pressed and disabled states.
#pragma once

#include <wx/button.h>
#include <wx/panel.h>

#include "framework/String.h"

class OfficeDriverResourceManager;

// A panel of texts and pictures only: never a Tab stop.
class OfficeTextPanel : public wxPanel {
 public:
  using wxPanel::wxPanel;
  bool AcceptsFocus() const override { return false; }
  bool AcceptsFocusFromKeyboard() const override { return false; }
};

// A light grey line one pixel thick.
class DriverUIStaticLine : public OfficeTextPanel {
 public:
  DriverUIStaticLine(wxWindow* parent, bool vertical);
};

// A button showing "<base>.png", "<base>_over.png", "<base>_disabled.png"
// and "<base>_pressed.png", without text; its help text is the base name.
wxButton* CreateImageButton(wxWindow* parent, const OfficeDriverResourceManager& resources, const String& baseName);
