// The About window: a borderless window in the shape of its picture, with the
// program's version and legal notice scrolling slowly upwards in a box.
#pragma once

#include <vector>

#include <wx/bitmap.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/timer.h>

#include "varnel/ui/Scroller.h"

namespace varnel {
namespace ui {

wxDECLARE_EVENT(EVT_SCROLLER_WRAPPED, wxCommandEvent);

// The text box that scrolls, drawn through a back buffer.
class CScrollerCtrl : public wxWindow {
 public:
  CScrollerCtrl() = default;
  bool Create(wxWindow* parent, int id, const wxRect& rect);

  void SetText(const wxString& text);
  const wxString& GetText() const { return m_text; }
  void SetPaused(bool paused) { m_model.paused = paused; }
  // Starts the scroll timer (every scroll interval) and the one-shot pause timer.
  void StartTimers();

  ScrollerModel& Model() { return m_model; }
  // One timer tick, as the timers deliver it.
  void Tick(int timer);
  // One scroll request, as the scroll bar, the keys and the wheel deliver it.
  void Scroll(ScrollerModel::Request request, int position = 0);

  // Remeasures the content when the client size changed.
  virtual void UpdateLayout(wxDC& dc);
  // The background colour, or the background picture tiled from the top-left
  // corner or centred on the colour.
  virtual void DrawBackground(wxDC& dc);
  // Draws (or only measures) the logo centred at y; its height, 0 without one.
  virtual int DrawLogo(wxDC& dc, int y, bool draw);
  // Draws (or only measures) the word-wrapped text from y; its height.
  virtual int DrawScrollText(wxDC& dc, int y, bool draw);

  wxColour m_crBackground = *wxBLACK;
  wxColour m_crText = *wxWHITE;
  wxBitmap m_bmpBackground;  // none in the About window
  wxBitmap m_bmpLogo;        // none in the About window
  bool m_bTileBackground = true;

 private:
  void OnPaint(wxPaintEvent& event);
  void OnEraseBackground(wxEraseEvent&) {}
  void OnTimer(wxTimerEvent& event);
  void OnKeyDown(wxKeyEvent& event);
  void OnMouseWheel(wxMouseEvent& event);
  void OnScrollWin(wxScrollWinEvent& event);
  void OnButtonDown(wxMouseEvent& event);

  ScrollerModel m_model;
  wxString m_text;
  wxBitmap m_backBuffer;
  wxTimer m_scrollTimer, m_pauseTimer;

  wxDECLARE_EVENT_TABLE();
};

class CSplashScreenEx : public wxFrame {
 public:
  enum Flags : unsigned {
    kShow = 1,
    kHideBeforeDestroy = 2,
    kDropShadow = 4,
    kCenterScreen = 8,
    kCenterParent = 16,
    kCloseOnInput = 32
  };

  CSplashScreenEx();
  ~CSplashScreenEx() override;

  // Sets no display time and the flags 43, and creates the window.
  bool Create(wxWindow* parent);
  // Loads the picture, places and shapes the window, starts the scroller with
  // its text. False when the picture cannot be loaded.
  bool SetTexts();
  // Shows the window and starts its display timer as the About command does.
  void Present();

  unsigned Flags() const { return m_flags; }
  unsigned DisplayTime() const { return m_displayTime; }
  wxPoint Position() const { return wxPoint(m_x, m_y); }
  wxSize PictureSize() const { return wxSize(m_width, m_height); }
  CScrollerCtrl* Scroller() { return m_scroller; }
  bool IsClosing() const { return m_closing; }
  // Closes the window as input does: hidden first when asked, then destroyed.
  void CloseSplash();

  // The picture of the About window (magenta is transparent).
  static wxBitmap LoadPicture();

 private:
  void OnPaint(wxPaintEvent& event);
  void OnEraseBackground(wxEraseEvent&) {}
  void OnTimer(wxTimerEvent& event);
  void OnInput(wxEvent& event);
  void BindCloseOnInput(wxWindow* window);

  bool m_animate = true;  // the window-animation entry of the platform
  wxWindow* m_parent = nullptr;
  wxBitmap m_bitmap;
  unsigned m_flags = 0;
  unsigned m_displayTime = 2000;
  int m_width = 0, m_height = 0, m_x = 0, m_y = 0;
  CScrollerCtrl* m_scroller = nullptr;
  wxTimer m_timer;
  bool m_closing = false;
};

// The window's shape: one rectangle per unbroken run of pixels that are not
// magenta, row by row from the bottom row up.
std::vector<wxRect> RegionRectsFromImage(const wxImage& image);

// The About text: the version line, the legal notice and four line feeds.
wxString AboutText();

}  // namespace ui
}  // namespace varnel
