// One entry of the main window's side tool strip: a small panel holding a
// borderless bitmap button with the tool's label and tool tip, that acts as
// one button as a whole (a press on its margin reaches the parent as a
// button event with the panel's own id).
#pragma once

#include <wx/bmpbuttn.h>
#include <wx/containr.h>
#include <wx/window.h>

#include <vector>

class ZQTabMenuButton : public wxNavigationEnabled<wxWindow> {
 public:
  ZQTabMenuButton(wxWindow* parent, wxWindowID buttonId, const wxBitmap& bitmap, const wxSize& size,
                  const wxString& label, bool toggleEntry);
  ~ZQTabMenuButton() override;

  // The first four bitmaps go to the four slots; a shorter list leaves the
  // other slots as they were. Nothing is shown until one of the next two.
  void SetBitmaps(std::vector<wxBitmap> bitmaps);
  // Slot 0 (true) or slot 1 (false) as the button's picture, when valid.
  void ShowStateBitmap(bool state);
  // The bitmap as the button's picture, when valid; true in every case.
  bool SetNormalBitmap(const wxBitmap& bitmap);
  const wxBitmap& GetSlotBitmap(int slot) const;

  bool SetBackgroundColour(const wxColour& colour) override;
  void SetLabel(const wxString& label) override;

  wxBitmapButton* GetButton() const { return m_button; }
  bool IsToggleEntry() const { return m_toggleEntry; }
  // Set by the tool strip for its selected tool; the button does not read it.
  bool m_selected = false;

  // Whether the panel (and so its button) is a stop of the keyboard's Tab
  // walk (the strip makes only its selected tool one); it always takes a
  // click. The owner makes its own Tab order again after a change.
  void SetKeyboardStop(bool stop) { m_keyboardStop = stop; }
  bool IsKeyboardStop() const { return m_keyboardStop; }
  bool AcceptsFocusFromKeyboard() const override;

 private:
  void OnLeftDown(wxMouseEvent& event);

  wxBitmapButton* m_button = nullptr;
  wxBitmap m_bitmaps[4];
  const bool m_toggleEntry;
  bool m_keyboardStop = true;
};
