// The picture button of the setting-bound button rows.
#pragma once

#include <wx/bitmap.h>

#include "quillset/uibase/controls/BitmapButtonBase.h"

// A picture button with a pressed state (latched): four faces painted around
// the picture, the keyboard focus drawn as a frame (the base's), and Space or
// Enter clicking it as the mouse does. Automation reads it as a "Button".
class CUBitmapButton : public AUTLButtonT<CUBitmapButton, CNBitmapButtonBase> {
 public:
  CUBitmapButton(wxWindow* parent, int id, const wxBitmap& picture, const wxSize& size);
  // Pressed: the pressed face stays; released: the normal face.
  void SetPressed(bool pressed);
  bool IsPressed() const { return IsLatched(); }
  // Enter clicks it as Space does: the row's buttons stand for no dialog's
  // default.
  bool ClicksOnEnter() const override { return true; }

 protected:
  // The face follows the enabled state (its own or its parents'): the
  // disabled one while disabled.
  void DoEnable(bool enable) override;
};
