// The drawn parts of the colour flow that hold no settings: the pipes beside
// the source tiles and above and below the output row, the printer picture
// and the rounded description card.
#pragma once

#include <wx/bitmap.h>
#include <wx/panel.h>

// One picture, with an optional second one centred on it.
class CNVisualElement : public wxPanel {
 public:
  CNVisualElement(wxWindow* parent, wxWindowID id, const wxBitmap& picture, const wxBitmap& overlay);
  const wxBitmap& GetPicture() const { return m_picture; }
  const wxBitmap& GetOverlay() const { return m_overlay; }

 private:
  void OnPaint(wxPaintEvent& event);
  wxBitmap m_picture;
  wxBitmap m_overlay;
};

// The printer at the end of the output row: never a focus stop.
class CustomCNVisualElement : public CNVisualElement {
 public:
  using CNVisualElement::CNVisualElement;
  bool AcceptsFocus() const override { return false; }
  bool AcceptsFocusFromKeyboard() const override { return false; }
};

// A white card with a grey rounded outline.
class CurvedPanel : public wxPanel {
 public:
  CurvedPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
              const wxString& name);

 private:
  void OnPaint(wxPaintEvent& event);
};

// The 105 x 436 strip beside the four source tiles.
class ConnectorPanel : public wxPanel {
 public:
  explicit ConnectorPanel(wxWindow* parent);
  void SetRouteState(int index, int route);
  int GetRouteState(int index) const { return index >= 1 && index <= 4 ? m_routes[index] : 0; }
  bool AcceptsFocus() const override { return false; }
  bool AcceptsFocusFromKeyboard() const override { return false; }

 private:
  void OnPaint(wxPaintEvent& event);
  void OnEnter(wxMouseEvent& event);
  int m_routes[5] = {0, 0, 0, 0, 0};
};

// A pipe into the output row from above (id 1) or below (id 2).
class SubConnectorPanel : public wxPanel {
 public:
  SubConnectorPanel(wxWindow* parent, wxWindowID id);
  void SetRouteState(int route);
  int GetRouteState() const { return m_route; }
  int FontMargin() const { return m_margin; }
  bool AcceptsFocus() const override { return false; }
  bool AcceptsFocusFromKeyboard() const override { return false; }

 private:
  void OnPaint(wxPaintEvent& event);
  void OnEnter(wxMouseEvent& event);
  int m_route = 0;
  int m_margin = 0;
};

// Sends COLOR_FLOW_HOVER_EVENT with the id up from the window at once.
void SendFlowHover(wxWindow* from, int id);
