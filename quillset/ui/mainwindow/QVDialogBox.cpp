#include "quillset/ui/mainwindow/QVDialogBox.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/display.h>
#include <wx/sizer.h>

#include "quillset/qvmanager/QVUIConfig.h"
#include "quillset/session/QVUISession.h"
#include "quillset/registry/QVCtrlData.h"
#include "quillset/ui/mainwindow/FrameIds.h"
#include "quillset/ui/mainwindow/MainWindowRules.h"
#include "quillset/ui/mainwindow/QVFrame.h"

QVDialogBox::QVDialogBox(int session, wxWindow* parent)
    : CUDialog(parent, wxID_ANY, wxEmptyString, wxDefaultPosition,
               wxSize(qvmain::kDialogSize.width, qvmain::kDialogSize.height),
               wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxMAXIMIZE_BOX | wxRESIZE_BORDER, "dialog"),
      m_frame(new QVFrame(session, this)) {
  SetSizer(new wxBoxSizer(wxVERTICAL));
  Bind(wxEVT_BUTTON, &QVDialogBox::OnButton, this);
  Bind(wxEVT_CLOSE_WINDOW, &QVDialogBox::OnClose, this);
  Bind(wxEVT_CHAR_HOOK, &QVDialogBox::OnCharHook, this);
  Bind(wxEVT_MENU, &QVDialogBox::OnMenu, this);
  Bind(wxEVT_SIZE, &QVDialogBox::OnSize, this);
  Bind(wxEVT_MOVE, &QVDialogBox::OnMove, this);
}

QVDialogBox::~QVDialogBox() = default;

QVMainFrame* QVDialogBox::GetFrame() const { return m_frame; }

int QVDialogBox::PrepareFrame(int32_t kind) {
  m_frame->BuildLayout(&kind);
  const qvmain::Extent minimum = qvmain::DialogMinSize(m_frame->GetHeaderMinWidth());
  // No narrower than the window's rows need (its button row with Cancel at
  // the end among them); the pages scroll.
  const int rows = m_frame->GetSizer() ? m_frame->GetSizer()->CalcMin().GetWidth() : 0;
  SetMinSize(wxSize(std::max(FromDIP(minimum.width), rows), FromDIP(minimum.height)));
  const int affirmative = qvmain::AffirmativeId(kind);
  SetAffirmativeId(affirmative);
  // The window opens with the focus on the first control of its page (Print
  // in the profiler's host), not on a tab's tool, which would take Enter for
  // itself: Enter is the default button's from the first press.
  wxWindow* ok = FindWindow(affirmative);
  if (auto* button = dynamic_cast<wxButton*>(ok)) button->SetDefault();
  if (ok && kind == kHostProfiler)
    ok->SetFocus();
  else
    m_frame->FocusFirstControl();
  GetSizer()->Add(m_frame, 1, wxEXPAND);
  Layout();
  // Where and how large the session's last window was.
  if (QVUIConfig* config = Config()) {
    const int32_t* w = config->m_window;
    SetSize(w[0], w[1], qvmain::PlacedWidth(w[2], m_frame->GetHeaderMinWidth()), w[3], wxSIZE_USE_EXISTING);
    if (w[4] == 1) Maximize();
  }
  KeepOnScreen();
  m_placementKept = true;
  return kMainUIReady;
}

QVUIConfig* QVDialogBox::Config() const {
  QVUISession* session = GetUISession(m_frame->GetSessionIndex());
  return session ? session->GetUIConfig() : nullptr;
}

void QVDialogBox::OnSize(wxSizeEvent& event) {
  QVUIConfig* config = m_placementKept && !IsMaximized() ? Config() : nullptr;
  if (config) {
    config->m_window[2] = GetSize().GetWidth();
    config->m_window[3] = GetSize().GetHeight();
  }
  event.Skip();
}

void QVDialogBox::OnMove(wxMoveEvent& event) {
  QVUIConfig* config = m_placementKept && !IsMaximized() ? Config() : nullptr;
  if (config) {
    config->m_window[0] = GetPosition().x;
    config->m_window[1] = GetPosition().y;
  }
  event.Skip();
}

void QVDialogBox::KeepOnScreen() {
  if (IsMaximized()) return;
  const wxRect r = GetRect();
  const int at = wxDisplay::GetFromPoint(wxPoint(r.x + r.width / 2, r.y + r.height / 2));
  const wxRect area = wxDisplay(at == wxNOT_FOUND ? 0u : unsigned(at)).GetClientArea();
  if (area.IsEmpty()) return;
  // On a small or highly scaled display the stored size may not fit.
  const wxSize minimum = GetMinSize();
  const qvmain::Placement p = qvmain::FitOnDisplay({r.x, r.y, r.width, r.height},
                                                   {area.x, area.y, area.width, area.height},
                                                   {minimum.x, minimum.y}, at != wxNOT_FOUND);
  if (wxRect(p.x, p.y, p.width, p.height) != r) SetSize(p.x, p.y, p.width, p.height);
}

void QVDialogBox::ProcessMainUIEvent(int id) {
  wxCommandEvent event(wxEVT_MENU, id);
  event.SetEventObject(this);
  GetEventHandler()->ProcessEvent(event);
}

void QVDialogBox::End(int code) {
  if (IsModal()) EndModal(code);
  else if (IsShown()) Hide();
  SetReturnCode(code);
}

void QVDialogBox::OnButton(wxCommandEvent& event) {
  switch (event.GetId()) {
    case kIdPrint: case kIdPlan: case ID_DIALOG_OK: {
      wxWindow* focus = FindFocus();
      if (focus && focus->GetParent() && !focus->GetParent()->Validate()) return;
      End(ID_DIALOG_OK);
      return;
    }
    case ID_DIALOG_CANCEL:
      if (!IsShown()) return;
      m_frame->RestoreOpeningValues();
      End(ID_DIALOG_CANCEL);
      return;
    default: event.Skip();
  }
}

void QVDialogBox::OnClose(wxCloseEvent&) {
  if (!IsShown()) return;
  m_frame->StoreWindowPlacement();
  m_frame->RestoreOpeningValues();
  End(ID_DIALOG_CANCEL);
}

void QVDialogBox::OnCharHook(wxKeyEvent& event) {
  // The keys of an open drop-down list (a window of its own) are the list's:
  // Escape closes the list, not the dialog.
  auto* source = dynamic_cast<wxWindow*>(event.GetEventObject());
  if (source && wxGetTopLevelParent(source) != this) {
    if (event.GetKeyCode() != WXK_ESCAPE) {
      event.Skip();
      return;
    }
    // Skipped, Escape would go to the dialog's own Cancel first.
    wxKeyEvent down(event);
    down.SetEventType(wxEVT_KEY_DOWN);
    source->GetEventHandler()->ProcessEvent(down);
    return;
  }
  if (event.GetKeyCode() == WXK_ESCAPE) {
    wxCommandEvent cancel(wxEVT_BUTTON, ID_DIALOG_CANCEL);
    OnButton(cancel);
    return;
  }
  // A native choice hands Tab to the toolkit's own focus chain, which leaves
  // the window at the job overview and skips the button row: Tab moves on in
  // the window's own order instead.
  if (event.GetKeyCode() == WXK_TAB && (event.GetModifiers() & ~wxMOD_SHIFT) == 0 && dynamic_cast<wxChoice*>(source)) {
    source->Navigate(event.ShiftDown() ? wxNavigationKeyEvent::IsBackward : wxNavigationKeyEvent::IsForward);
    return;
  }
  // The tabs' letters are the frame's own (QVFrame::HandleTabMnemonic); a
  // key that comes here from outside the frame (the buttons' row) is asked
  // of it too.
  if (!(source && m_frame->IsDescendant(source)) && m_frame->HandleTabMnemonic(event)) return;
  event.Skip();
}

void QVDialogBox::OnMenu(wxCommandEvent& event) {
  switch (event.GetId()) {
    case kMainUIEventId:
      if (IsShown() && IsModal()) m_frame->ShowConnectionLost();
      return;
    case kIdPrintAndHold: case kIdPrintAndDelete: case kIdProcessAndHold: case kIdProofPrint: case kIdHold:
      End(ID_DIALOG_OK);
      return;
    default: event.Skip();
  }
}
