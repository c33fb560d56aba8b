// A picture that behaves as a flat button: hover, pressed and selected looks,
// a greyed look when disabled, an optional drawn button frame, all drawn into
// an off-screen buffer that is redrawn only after a change. Also the greyed
// copy of a picture, the horizontal tiling of a strip, and the shared fonts.
#pragma once

#include <wx/anybutton.h>
#include <wx/bitmap.h>
#include <wx/control.h>
#include <wx/font.h>

#include "quillset/uibase/controls/Automation.h"
#include "quillset/uibase/paint/CUPaintDC.h"

class wxDC;

class ZQNStaticBitmap : public AUTLButtonT<ZQNStaticBitmap, wxControl> {
 public:
  enum { kNormal = 0, kHover = 1, kPressed = 2 };

  ZQNStaticBitmap(wxWindow* parent, int id, const wxBitmap& bitmap, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize, long style = wxBORDER_NONE,
                  const wxString& name = "staticBitmap");
  ~ZQNStaticBitmap() override;

  virtual void SetFrame(bool frame);
  virtual bool HasFrame() const { return m_bFrame; }
  virtual wxBitmap GetBitmap() const { return m_bmpNormal; }
  virtual wxBitmap GetHoverBitmap() const { return m_bmpHover; }
  virtual wxBitmap GetPressedBitmap() const { return m_bmpPressed; }
  virtual wxBitmap GetSelectedBitmap() const { return m_bmpSelected; }
  virtual wxBitmap GetDisabledBitmap() const { return m_bmpDisabled; }
  virtual void SetBitmap(const wxBitmap& bitmap);
  virtual void SetHoverBitmap(const wxBitmap& bitmap);
  virtual void SetPressedBitmap(const wxBitmap& bitmap);
  virtual void SetSelectedBitmap(const wxBitmap& bitmap);
  virtual void SetDisabledBitmap(const wxBitmap& bitmap);
  virtual void SetBackgroundBitmap(const wxBitmap& bitmap);
  virtual void SetSelected(bool selected);
  virtual bool IsSelected() const { return m_bSelected; }
  virtual bool Disable();
  virtual void OnSysColourChanged(wxSysColourChangedEvent& event);
  virtual void OnEraseBackground(wxEraseEvent& event);
  virtual void OnMove(wxMoveEvent& event);
  virtual void OnPaint(wxPaintEvent& event);
  virtual void OnMouse(wxMouseEvent& event);
  virtual void OnKillFocus(wxFocusEvent& event);

  bool Enable(bool enable = true) override;
  bool AcceptsFocus() const override { return false; }
  bool SetBackgroundColour(const wxColour& colour) override;

  int GetState() const { return m_nState; }
  // The off-screen image of the client area; null before the first paint.
  const wxBitmap* GetBuffer() const { return m_pBuffer; }
  bool IsDirty() const { return m_bDirty; }

 protected:
  wxSize DoGetBestSize() const override;

 private:
  void Redraw();
  void OnCaptureLost(wxMouseCaptureLostEvent& event);
  void RegreyDisabled();
  void SendClick();
  bool PointerInside() const;
  // What a look shows without a frame: a missing picture falls back a look.
  int ShownLook(int state) const;
  void DrawBuffer(wxDC& dc, int w, int h, bool& framed);

  wxBitmap m_bmpNormal;
  wxBitmap m_bmpHover;
  wxBitmap m_bmpPressed;
  wxBitmap m_bmpSelected;
  wxBitmap m_bmpDisabled;
  wxBitmap m_bmpBackground;
  wxBitmap* m_pBuffer = nullptr;
  bool m_bHasDisabledBitmap = false;
  bool m_bDirty = true;
  bool m_bSelected = false;
  bool m_bFrame = false;
  bool m_bTileBackground = false;
  int m_nState = kNormal;

  wxDECLARE_EVENT_TABLE();
};

// The picture mixed with the background: weight 1 keeps the picture, 0 gives
// the background. The source itself when it cannot be converted.
wxBitmap MakeDisabledBitmap(const wxBitmap& source, const wxColour& background, float weight);


// The library's shared fonts, made at their first use (after the toolkit has
// started): 8 pt normal, 8 pt bold, 10 pt bold.
const wxFont& FontNormal();
const wxFont& FontNormalBold();
const wxFont& FontLargeBold();
