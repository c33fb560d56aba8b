// A picture that works as a small push button: four faces, the keyboard
// focus drawn as a frame over them, keys,
// a click on release, and optional auto-repeat while it is held. Also the
// painter of flat button faces.
#pragma once

#include <wx/bitmap.h>
#include <wx/bmpbuttn.h>
#include <wx/generic/statbmpg.h>
#include <wx/timer.h>

#include "quillset/uibase/controls/Automation.h"

// The toolkit's native static bitmap gets no mouse input on this platform, so
// the button is built on the generic one, which draws itself.
class CNBitmapButtonBase : public wxGenericStaticBitmap {
 public:
  // Milliseconds of the first delay and of the repeat that follows.
  enum { kRepeatDelay = 500, kRepeatInterval = 50 };

  CNBitmapButtonBase();
  CNBitmapButtonBase(wxWindow* parent, int id, const wxBitmap& bitmap, const wxSize& size = wxDefaultSize);
  ~CNBitmapButtonBase() override;

  // All four faces become the bitmap; creates the window.
  bool CreateWithBitmap(wxWindow* parent, int id, const wxBitmap& bitmap, const wxSize& size = wxDefaultSize);
  // An arrow button: creates the window, then its arrow faces.
  bool Create(wxWindow* parent, int id, int direction, const wxSize& size, int arrowSize, const wxSize& stem,
              const wxColour& colour, const wxColour& background);
  // Builds the four faces as arrows over the face background, at the size
  // (device-independent pixels) scaled for this window: normal in the colour
  // (greyed while disabled), hover and pressed in black, disabled in light grey.
  void SetupArrowBitmap(bool flag, int direction, const wxSize& size, int arrowSize, const wxColour& colour,
                        const wxSize& stem);

  // Enabled: the pressed face when latched, else the normal one; disabled: the
  // disabled face when there is one. Repaints.
  void UpdateFace();
  void StopRepeat();
  bool AcceptsFocus() const override { return m_focusOnClick; }

  virtual void SendClick();
  // Whether Enter clicks the button as Space does.
  virtual bool ClicksOnEnter() const { return false; }
  virtual void OnLeftDown(wxMouseEvent& event);
  virtual void OnLeftUp(wxMouseEvent& event);

  const wxBitmap& GetNormalFace() const { return m_normal; }
  const wxBitmap& GetHoverFace() const { return m_hover; }
  const wxBitmap& GetPressedFace() const { return m_pressed; }
  const wxBitmap& GetDisabledFace() const { return m_disabled; }
  void SetAutoRepeat(bool on) { m_autoRepeat = on; }
  bool GetAutoRepeat() const { return m_autoRepeat; }
  // Whether the button takes the focus (from a click or from Tab); the
  // toolkit, and the screen readers it serves, are told too.
  void SetFocusOnClick(bool on) {
    m_focusOnClick = on;
    SetCanFocus(on);
  }
  // The label is also what a screen reader calls the button.
  void SetLabel(const wxString& label) override;

 protected:
  void DoSetToolTip(wxToolTip* tip) override;

 public:
  void SetLatched(bool on) { m_latched = on; }
  bool IsLatched() const { return m_latched; }
  bool IsRepeatDelayPending() const { return m_repeatDelayPending; }
  // The press-and-repeat timer while the button is held; null otherwise.
  wxTimer* GetRepeatTimer() const { return m_timer; }
  const wxColour& GetFaceBackground() const { return m_background; }
  int GetArrowDirection() const { return m_arrowDirection; }
  const wxSize& GetArrowFaceSize() const { return m_arrowFaceSize; }
  int GetArrowSize() const { return m_arrowSize; }
  // The face on show.
  const wxBitmap& GetShownFace() const { return m_shown; }

 protected:
  void ShowFace(const wxBitmap& face);

  wxBitmap m_normal;
  wxBitmap m_hover;
  wxBitmap m_pressed;
  wxBitmap m_disabled;
  bool m_autoRepeat = false;
  bool m_focusOnClick = true;
  bool m_latched = false;
  bool m_repeatDelayPending = false;
  wxTimer* m_timer = nullptr;
  wxColour m_background;
  int m_arrowDirection = 0;
  wxSize m_arrowFaceSize;
  int m_arrowSize = 0;
  // Stored for subclasses; this class does not read it.
  bool m_arrowFlag = false;

 private:
  void StartRepeatTimer(int milliseconds);
  void OnTimer(wxTimerEvent& event);
  void OnEnter(wxMouseEvent& event);
  void OnLeave(wxMouseEvent& event);
  void OnFocus(wxFocusEvent& event);
  void OnKeyUp(wxKeyEvent& event);
  void OnKeyDown(wxKeyEvent& event);
  void OnPaintFace(wxPaintEvent& event);

  wxBitmap m_shown;

  wxDECLARE_EVENT_TABLE();
};

// An arrow button that remembers whether what it opens is expanded. The owner
// sets the state (and the arrow) when it handles the click; automation reads
// it as "ExpandButton" and its check state.
class CNBitmapExpandButton : public AUTLExpandButtonT<CNBitmapExpandButton, CNBitmapButtonBase> {
 public:
  CNBitmapExpandButton() = default;

  void SetExpanded(bool expanded) { m_expanded = expanded ? 1 : 0; }
  bool IsExpanded() const { return m_expanded != 0; }
  bool AutlChecked() const { return IsExpanded(); }
  // Enter opens or closes as Space does: the button stands for no dialog's
  // default.
  bool ClicksOnEnter() const override { return true; }
  // The one-byte flag of the arrow set-up.
  void SetArrowFlag(bool on) { m_arrowFlag = on; }
  bool GetArrowFlag() const { return m_arrowFlag; }

 private:
  int m_expanded = 0;
};

// The toolkit's picture button, answering automation as a "Button".
class AUTLTextBitmapButton : public AUTLButtonT<AUTLTextBitmapButton, wxBitmapButton> {
 public:
  using AUTLButtonT<AUTLTextBitmapButton, wxBitmapButton>::AUTLButtonT;
};

// The borders of a painted button face: none; a rounded outline a little
// darker than the background; sunken edges; raised edges (any other value too).
enum : int { kFaceNoBorder = 0, kFaceOutline = 1, kFaceSunken = 2, kFaceRaised = 3 };
// Paints a flat button face: the background, a corner image at the top right,
// an image in the middle, and a border.
wxBitmap CreateButtonBitmap(const wxSize& size, const wxColour& background, const wxBitmap& image,
                            const wxBitmap& cornerImage, int borderStyle);
// The outline colour of kFaceOutline over the background.
wxColour ButtonOutlineColour(const wxColour& background);
