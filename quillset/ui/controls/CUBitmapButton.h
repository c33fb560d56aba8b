// The picture button of the setting-bound button rows.
#pragma once

#include <wx/bitmap.h>

#include "quillset/uibase/controls/BmpButton.h"

// A picture button with a pressed state.
class CUBitmapButton : public CBmpButton {
 public:
  CUBitmapButton(wxWindow* parent, int id, const wxBitmap& picture, const wxSize& size);
  void SetPressed(bool pressed);
  bool IsPressed() const { return IsSelected(); }
};
