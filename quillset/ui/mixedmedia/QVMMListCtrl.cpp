#include "quillset/ui/mixedmedia/QVMMListCtrl.h"

#include <wx/dcclient.h>
#include <wx/renderer.h>
#include <wx/settings.h>

QVMMListCtrl::QVMMListCtrl(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style)
    : CNListCtrl(parent, id, pos, size, style) {
  // The focus frame of a list without a focused row comes and goes with the focus.
  if (wxWindow* rows = GetRowsWindow()) {
    auto refresh = [rows](wxFocusEvent& event) {
      rows->Refresh(false);
      event.Skip();
    };
    rows->Bind(wxEVT_SET_FOCUS, refresh);
    rows->Bind(wxEVT_KILL_FOCUS, refresh);
  }
}

void QVMMListCtrl::SetEmptyText(const wxString& text) {
  if (text == m_emptyText) return;
  m_emptyText = text;
  Refresh();
}

void QVMMListCtrl::OnPaint(wxPaintEvent& event) {
  PaintNatively(event);
  wxWindow* rows = GetRowsWindow();
  if (!rows) return;
  // A centred text leaves no traces once rows come and go.
  if (!m_emptyText.empty() && GetItemCount() < 2) Refresh(false);
  const bool emptyText = !m_emptyText.empty() && GetItemCount() == 0;
  // With the focus but no focused row (none at all, say) the list shows the
  // focus round its rows' area.
  const bool focusFrame = rows->HasFocus() && GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED) < 0;
  if (!emptyText && !focusFrame) return;
  wxPaintDC dc(rows);
  const wxSize client = rows->GetClientSize();
  if (focusFrame) wxRendererNative::Get().DrawFocusRect(rows, dc, wxRect(client).Deflate(1));
  if (!emptyText) return;
  rows->PrepareDC(dc);
  dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
  dc.SetTextForeground(wxColour(140, 140, 140));
  const wxSize text = dc.GetTextExtent(m_emptyText);
  dc.DrawText(m_emptyText, (client.x - text.x) / 2, (client.y - text.y) / 2);
}

void QVMMListCtrl::OnSize(wxSizeEvent& event) {
  event.Skip();
  if (!m_emptyText.empty() && GetItemCount() == 0) Refresh(true);
}
