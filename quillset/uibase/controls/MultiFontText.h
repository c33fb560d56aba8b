// A scrolled panel of text lines, each run of lines in its own font and
// colour, that can also crawl its lines upwards or to the left like a ticker.
#pragma once

#include <vector>

#include <wx/arrstr.h>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/scrolwin.h>
#include <wx/timer.h>

// A style run: from line `line` on, text is drawn in this font and colour.
struct T_Fonts {
  int line = 0;
  wxFont font;
  wxColour colour;
};

class CNText : public wxScrolledWindow {
 public:
  // The upward crawl's mode (the toolkit's vertical orientation value); 0 is
  // static text and any other value crawls to the left.
  enum { kStatic = 0, kUpward = wxVERTICAL };
  enum { kTickMilliseconds = 60 };

  CNText(wxWindow* parent, int id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
         const wxSize& size = wxDefaultSize, long style = 0);
  ~CNText() override;

  // Text to read, not a Tab stop.
  bool AcceptsFocus() const override { return false; }
  bool AcceptsFocusFromKeyboard() const override { return false; }

  // Makes the next static paint measure the lines again.
  void ClearLines();
  void StartScrolling();
  void StopScrolling();
  int ClampOffset();
  void MeasureLine(wxDC& dc, const wxString& line, wxSize& size) const;
  static bool IsShownWithParents(const wxWindow* window);
  wxTimer* GetScrollTimer() const { return m_pTimer; }

  // Owners fill these directly, then call ClearLines.
  int m_iScrollMode = kStatic;
  int m_iScrollPos = 10000;
  std::vector<T_Fonts> m_arrFonts;  // sorted by line, at most one per line
  wxArrayString m_arrLines;         // a line that starts with NUL is a separator

 private:
  void OnPaint(wxPaintEvent& event);
  void OnTimer(wxTimerEvent& event);
  void OnMouseEnter(wxMouseEvent& event);
  void OnMouseLeave(wxMouseEvent& event);
  void DrawStatic(wxDC& dc);
  void DrawScrollingUp(wxDC& dc);
  void DrawScrollingLeft(wxDC& dc);
  // Applies the run for line i when it is the current one; `pen` too in the static mode.
  void ApplyRun(wxDC& dc, std::size_t& run, int line, bool pen) const;
  // The crawl's extent: the panel's height (upward) or width.
  int CrawlLimit() const;

  wxTimer* m_pTimer = nullptr;

  wxDECLARE_EVENT_TABLE();
};
