/*
 * Hosts one exception panel in a dialog where edits reach the job at once, so cancelling means
 * undoing. Construction makes the panel, lets it save the in-use state and only then refreshes it.
 * The buttons, Escape and, while the dialog is modal, the close box meet in EndWithButton, which
 * restores that state for an id other than OK before ending the modal loop.
 */
#include "quillset/ui/media/QVDlgMediaException.h"

#include <wx/dcclient.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>

#include "quillset/uitext/Translate.h"
#include "quillset/ui/containers/QVUIContainer.h"

QVDlgMediaException::QVDlgMediaException(int instance, wxWindow* parent, const MediaExceptionPanelMaker& maker)
    : QVDlgContainer(instance, parent, Translate("Media Exceptions"), wxDefaultPosition, wxDefaultSize,
                     wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX) {
  BuildUI(maker);
  SaveInitialValues();
  if (m_pPanel) m_pPanel->RefreshAll();
  Bind(wxEVT_CLOSE_WINDOW, &QVDlgMediaException::OnCloseBox, this);
  // Escape is Cancel; the buttons sit in panels the toolkit's own handling
  // does not find.
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_ESCAPE && event.GetModifiers() == wxMOD_NONE) {
      EndWithButton(ID_DIALOG_CANCEL);
      return;
    }
    event.Skip();
  });
  PlaceOnScreen();
}

void QVDlgMediaException::BuildUI(const MediaExceptionPanelMaker& maker) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  SetSizer(sizer);
  sizer->Add(0, FromDIP(14));
  // An empty maker, or one that returns null, leaves a dialog with just its buttons; the later
  // uses of m_pPanel test for that.
  m_pPanel = maker ? maker(this, GetInstance()) : nullptr;
  if (m_pPanel) m_pPanel->SaveInUseState();
  if (wxWindow* window = m_pPanel ? m_pPanel->GetWindow() : nullptr) {
    if (auto* scrolled = dynamic_cast<wxScrolledWindow*>(window)) {
      scrolled->SetScrollRate(10, 10);
      if (scrolled->GetSizer()) scrolled->GetSizer()->SetSizeHints(scrolled);
    }
    sizer->Add(window, 1, wxEXPAND | wxRIGHT, FromDIP(10));
  }
  sizer->Add(0, FromDIP(8));
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  CreateButtons(buttons, wxLEFT, 10);
  sizer->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT, FromDIP(16));
  sizer->Add(0, FromDIP(10));
  sizer->SetSizeHints(this);
}

bool QVDlgMediaException::EndWithButton(int id) {
  if (id != ID_DIALOG_OK && m_pPanel) m_pPanel->RestoreInUseState();
  EndModal(id);
  return true;
}

void QVDlgMediaException::OnCommand(wxCommandEvent& event) {
  const int id = event.GetId();
  if (event.GetEventType() == wxEVT_BUTTON && (id == ID_DIALOG_OK || id == ID_DIALOG_CANCEL)) {
    // True means the press was used up by closing a popup, so the dialog stays open.
    if (ClosePopupsOnDialogButton(id)) return;
    EndWithButton(id);
    return;
  }
  event.Skip();
}

void QVDlgMediaException::OnCloseBox(wxCloseEvent& event) {
  // EndModal is valid only inside a modal loop; otherwise the skipped event goes to the default
  // close handling.
  if (!IsModal()) {
    event.Skip();
    return;
  }
  EndWithButton(ID_DIALOG_CANCEL);
}

void QVDlgMediaException::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  PrepareDC(dc);
  // The Cancel button, the last of the row.
  wxWindow* last = FindWindow(ID_DIALOG_CANCEL);
  while (last && last->GetParent() && last->GetParent() != this) last = last->GetParent();
  // A position is relative to the parent, so the walk above stops at the dialog's direct child,
  // whose y is in the coordinates of the line.
  if (!last) return;
  dc.SetPen(wxPen(wxColour(200, 200, 200), 1));
  const int y = last->GetPosition().y - 8;
  dc.DrawLine(0, y, GetClientSize().x, y);
}
