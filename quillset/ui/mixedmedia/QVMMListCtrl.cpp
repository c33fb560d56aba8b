#include "quillset/ui/mixedmedia/QVMMListCtrl.h"

#include <wx/dcclient.h>
#include <wx/settings.h>

QVMMListCtrl::QVMMListCtrl(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style)
    : CNListCtrl(parent, id, pos, size, style) {}

void QVMMListCtrl::SetEmptyText(const wxString& text) {
  if (text == m_emptyText) return;
  m_emptyText = text;
  Refresh();
}

void QVMMListCtrl::OnPaint(wxPaintEvent& event) {
  PaintNatively(event);
  if (m_emptyText.empty()) return;
  // A centred text leaves no traces once rows come and go.
  if (GetItemCount() < 2) Refresh(false);
  if (GetItemCount() != 0) return;
  wxWindow* rows = GetRowsWindow();
  if (!rows) return;
  wxPaintDC dc(rows);
  rows->PrepareDC(dc);
  dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
  dc.SetTextForeground(wxColour(140, 140, 140));
  const wxSize text = dc.GetTextExtent(m_emptyText);
  const wxSize client = rows->GetClientSize();
  dc.DrawText(m_emptyText, (client.x - text.x) / 2, (client.y - text.y) / 2);
}

void QVMMListCtrl::OnSize(wxSizeEvent& event) {
  event.Skip();
  if (!m_emptyText.empty() && GetItemCount() == 0) Refresh(true);
}
