/*
 * Paints a notice panel: OnEraseBackground lays down a frame and a ground coloured row by row, and
 * OnPaint then draws the warning picture and two lines of text over it. The constructor also
 * creates a button, which starts out hidden.
 */
#include "quillset/ui/mixedmedia/QVUIFinishSubset.h"

#include <memory>

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include "quillset/uitext/Translate.h"
#include "quillset/ui/mixedmedia/MixedMediaRules.h"
#include "quillset/uibase/controls/KeptSize.h"

QVUIFinishSubset::QVUIFinishSubset(wxWindow* parent, bool mixedMedia)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxFULL_REPAINT_ON_RESIZE, L"panel"),
      m_mixedMedia(mixedMedia) {
  // This style makes wxWidgets send the erase events that OnEraseBackground depends on.
  SetBackgroundStyle(wxBG_STYLE_ERASE);
  m_warning = wxArtProvider::GetBitmap(wxART_WARNING, wxART_MESSAGE_BOX, wxSize(24, 24));
  m_remove = MakeKept<wxButton>(this, wxID_ANY, Translate(L"Remove Tolva Sheetwright/Leafset Data"), wxDefaultPosition,
                          wxDefaultSize, 0, wxDefaultValidator, L"button");
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(0, FromDIP(10));
  sizer->Add(m_remove, 0, wxALIGN_RIGHT | wxRIGHT, FromDIP(16));
  // A hidden button takes no room in the sizer. At normal scaling a button 25 high then leaves 10
  // + 35 = 45 pixels.
  sizer->Add(0, m_remove->GetBestSize().GetHeight() + FromDIP(10));
  m_remove->Hide();
  SetSizer(sizer);
  Bind(wxEVT_PAINT, &QVUIFinishSubset::OnPaint, this);
  Bind(wxEVT_ERASE_BACKGROUND, &QVUIFinishSubset::OnEraseBackground, this);
}

void QVUIFinishSubset::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  PrepareDC(dc);
  const wxSize size = GetClientSize();
  if (m_warning.IsOk()) dc.DrawBitmap(m_warning, 6, (size.GetHeight() - m_warning.GetHeight()) / 2, false);
  wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  font.SetWeight(wxFONTWEIGHT_BOLD);
  dc.SetFont(font);
  // Text starts at 24 + 16 = 40 beside the picture, or at 16 if none was found.
  const int x = (m_warning.IsOk() ? m_warning.GetWidth() : 0) + 16;
  // Centres two lines: a height of 100 and characters 16 high give (100 - 32) / 2 = 34.
  const int y = (size.GetHeight() - 2 * dc.GetCharHeight()) / 2;
  dc.DrawText(Translate(L"This job was edited with options only available in Tolva Sheetwright/Leafset."), x, y);
  font.SetWeight(wxFONTWEIGHT_NORMAL);
  dc.SetFont(font);
  dc.DrawText(Translate(L"Please remove these edits using Tolva Sheetwright/Leafset before using related options in "
                        L"Quillset."),
              x, y + dc.GetCharHeight());
}

void QVUIFinishSubset::OnEraseBackground(wxEraseEvent& event) {
  wxDC* dc = event.GetDC();
  std::unique_ptr<wxClientDC> own;
  // The event may carry no DC; own then keeps a substitute alive until the method ends.
  if (!dc) {
    own.reset(new wxClientDC(this));
    dc = own.get();
  }
  const wxSize size = GetClientSize();
  dc->SetPen(wxPen(wxColour(220, 220, 220), 1, wxPENSTYLE_SOLID));
  dc->SetBrush(*wxTRANSPARENT_BRUSH);
  dc->DrawRectangle(0, 0, size.GetWidth(), size.GetHeight());
  for (int y = 1; y < size.GetHeight(); ++y) {
    const qvmm::Rgb c = qvmm::FinishSubsetRowColour(y);
    dc->SetPen(wxPen(wxColour(c.red, c.green, c.blue), 1, wxPENSTYLE_SOLID));
    // The line's end point is not drawn, so the frame's left and right sides stay visible.
    dc->DrawLine(1, y, size.GetWidth() - 1, y);
  }
}
