#include "tintkit/coreui/FlowConnectors.h"

#include <wx/dcbuffer.h>
#include <wx/image.h>

#include "tintkit/coreui/ColorSetupControls.h"
#include "tintkit/coreui/ConnectorRules.h"
#include "tintkit/coreui/FlowPictures.h"

void SendFlowHover(wxWindow* from, int id) {
  wxCommandEvent hover(COLOR_FLOW_HOVER_EVENT, id);
  hover.SetEventObject(from);
  hover.ResumePropagation(wxEVENT_PROPAGATE_MAX);
  from->GetEventHandler()->ProcessEvent(hover);
}

namespace {

wxBitmap Scaled(const wxBitmap& bitmap, int width, int height) {
  if (!bitmap.IsOk() || width <= 0 || height <= 0) return wxBitmap();
  wxImage image = bitmap.ConvertToImage();
  image.Rescale(width, height, wxIMAGE_QUALITY_NORMAL);
  return wxBitmap(image);
}

void DrawPieces(wxDC& dc, const std::vector<ConnectorPiece>& pieces) {
  for (const ConnectorPiece& p : pieces) {
    const wxBitmap& bitmap = ConnectorBitmap(p.image);
    if (!bitmap.IsOk()) continue;
    if (p.width < 0 && p.height < 0) {
      dc.DrawBitmap(bitmap, p.x, p.y, true);
      continue;
    }
    wxBitmap stretched = Scaled(bitmap, p.width < 0 ? bitmap.GetWidth() : p.width,
                                p.height < 0 ? bitmap.GetHeight() : p.height);
    if (stretched.IsOk()) dc.DrawBitmap(stretched, p.x, p.y, true);
  }
}

void PaintWhite(wxDC& dc, const wxSize& client) {
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(*wxWHITE_BRUSH);
  dc.DrawRectangle(0, 0, client.x, client.y);
}

}  // namespace

CNVisualElement::CNVisualElement(wxWindow* parent, wxWindowID id, const wxBitmap& picture, const wxBitmap& overlay)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxNO_BORDER | wxCLIP_CHILDREN, "panel"),
      m_picture(picture),
      m_overlay(overlay.IsOk() ? overlay : wxBitmap()) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  wxSize size = m_picture.IsOk() ? m_picture.GetSize() : wxSize(0, 0);
  SetSizeHints(size, size);
  SetSize(size);
  Bind(wxEVT_PAINT, &CNVisualElement::OnPaint, this);
}

void CNVisualElement::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(GetBackgroundColour()));
  dc.DrawRectangle(wxPoint(0, 0), GetClientSize());
  if (m_picture.IsOk()) dc.DrawBitmap(m_picture, 0, 0, false);
  if (m_overlay.IsOk() && m_picture.IsOk())
    dc.DrawBitmap(m_overlay, (m_picture.GetWidth() - m_overlay.GetWidth()) / 2,
                  (m_picture.GetHeight() - m_overlay.GetHeight()) / 2, false);
}

CurvedPanel::CurvedPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                         const wxString& name)
    : wxPanel(parent, id, pos, size, style, name) {
  // A card of text: the keyboard passes it by.
  m_container.DisableSelfFocus();
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &CurvedPanel::OnPaint, this);
}

void CurvedPanel::OnPaint(wxPaintEvent&) {
  wxBufferedPaintDC dc(this);
  wxSize client = GetClientSize();
  // The corners outside the outline take the parent's white.
  PaintWhite(dc, client);
  dc.SetPen(*wxGREY_PEN);
  dc.SetBrush(*wxWHITE_BRUSH);
  dc.DrawRoundedRectangle(0, 0, client.x, client.y, 4.0);
}

ConnectorPanel::ConnectorPanel(wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(105, 436), wxNO_BORDER | wxTAB_TRAVERSAL, "panel") {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  SetMinSize(wxSize(105, 436));
  Bind(wxEVT_PAINT, &ConnectorPanel::OnPaint, this);
  Bind(wxEVT_ENTER_WINDOW, &ConnectorPanel::OnEnter, this);
}

void ConnectorPanel::SetRouteState(int index, int route) {
  if (index < 1 || index > 4) return;
  m_routes[index] = route;
  Refresh(true);
}

void ConnectorPanel::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  PaintWhite(dc, GetClientSize());
  DrawPieces(dc, ConnectorPieces(m_routes));
}

void ConnectorPanel::OnEnter(wxMouseEvent& event) {
  SendFlowHover(this, ID_CONNECTOR_AREA);
  event.Skip();
}

SubConnectorPanel::SubConnectorPanel(wxWindow* parent, wxWindowID id)
    : wxPanel(parent, id, wxDefaultPosition, wxSize(105, 140), wxNO_BORDER | wxTAB_TRAVERSAL, "panel") {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  m_margin = SubConnectorMargin(GetFont().GetPointSize());
  SetMinSize(wxSize(105, 140 - m_margin));
  Bind(wxEVT_PAINT, &SubConnectorPanel::OnPaint, this);
  Bind(wxEVT_ENTER_WINDOW, &SubConnectorPanel::OnEnter, this);
  Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    Refresh(true);
    event.Skip();
  });
}

void SubConnectorPanel::SetRouteState(int route) {
  m_route = route;
  Refresh(true);
}

void SubConnectorPanel::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  wxSize client = GetClientSize();
  PaintWhite(dc, client);
  DrawPieces(dc, SubConnectorPieces(GetId(), m_route, client.x, client.y, m_margin));
}

void SubConnectorPanel::OnEnter(wxMouseEvent& event) {
  SendFlowHover(this, ID_CONNECTOR_AREA);
  event.Skip();
}
