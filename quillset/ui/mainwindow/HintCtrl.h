// The dismissable hint balloon of the Basic tab: a pale yellow callout with
// an upward pointer near its right end, an information icon, the wrapped
// text and a close icon. Closing it hides it and queues HintClosedEvent
// (propagating) to its parent.
#pragma once

#include <vector>

#include <wx/bitmap.h>
#include <wx/event.h>
#include <wx/image.h>
#include <wx/generic/statbmpg.h>

#include "framework/String.h"

wxDECLARE_EVENT(HintClosedEvent, wxCommandEvent);

class HintCtrl : public wxGenericStaticBitmap {
 public:
  HintCtrl(wxWindow* parent, const String& text);
  ~HintCtrl() override;
  const std::vector<String>& GetLines() const { return m_lines; }
  // The drawn close icon, in the control's coordinates.
  wxRect GetCloseRect() const;
  // The artwork (tests).
  static wxImage BalloonTop();
  static wxImage BalloonBody();
  static wxImage BalloonBottom();

 private:
  // The picture, drawn with the pixels of the window's content scale.
  void BuildImages(const String& text);
  void OnClose(wxCloseEvent& event);
  void OnLeftDown(wxMouseEvent& event);

  wxImage m_top;
  wxImage m_body;
  wxImage m_bottom;
  std::vector<String> m_lines;
  String m_text;
  // The content scale the picture was drawn at: a window made before it had
  // its place on the screen draws it again at its first paint.
  double m_scale = 1.0;
};
