/*
 * Dialogs report each modal run to the shared nesting count, which disables and later raises the
 * embedding host's parent through a small adapter held here. The constructor turns the requested
 * position into a placement, and PlaceOnScreen applies it later against the work area of the
 * display the dialog is on. ShowModal brackets the toolkit's loop, so the count is lowered only
 * once that loop has returned.
 */
#include "quillset/uibase/controls/Dialog.h"

#include <memory>

#include <wx/display.h>
#include <wx/settings.h>

#include "quillset/uibase/controls/DialogRules.h"
#include "quillset/uibase/controls/TabStops.h"

namespace {

// The embedding host's parent, enabled again and raised when the last
// dialog closes.
class WindowNestingHost : public qvui::ModalNesting::Host {
 public:
  explicit WindowNestingHost(wxWindow* parent) : m_parent(parent) {}
  void EnableParent(bool enable) override {
    if (m_parent) m_parent->Enable(enable);
  }
  void RaiseParent() override {
    if (m_parent) m_parent->Raise();
  }

 private:
  wxWindow* m_parent;
};

std::unique_ptr<WindowNestingHost>& HostHolder() {
  static std::unique_ptr<WindowNestingHost> holder;
  return holder;
}

}  // namespace

void CUDialog::SetEmbeddingHost(wxWindow* host, wxWindow* parent) {
  if (host && parent) {
    HostHolder() = std::make_unique<WindowNestingHost>(parent);
    qvui::ModalNesting::SetHost(HostHolder().get());
  } else {
    // The nesting rule keeps a raw pointer, so it is cleared before the adapter it points to is
    // destroyed.
    qvui::ModalNesting::SetHost(nullptr);
    HostHolder().reset();
  }
}

CUDialog::CUDialog(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                   long style, const wxString& name)
    : wxDialog(parent, id, title, pos, size, style, name), m_placement(qvui::PlacementFromPosition(pos.x, pos.y)) {
  SetAffirmativeId(ID_DIALOG_OK);
  SetEscapeId(ID_DIALOG_CANCEL);
  KeepTabStopsCurrent(this);
}

int CUDialog::ShowModal() {
  // Cleared for each run, so a dialog shown again can be ended again.
  m_ending = false;
  qvui::ModalNesting::Shown();
  const int result = wxDialog::ShowModal();
  qvui::ModalNesting::Closed();
  return result;
}

void CUDialog::EndModal(int code) {
  if (m_ending || !IsModal()) return;
  m_ending = true;
  wxDialog::EndModal(code);
}

void CUDialog::PlaceOnScreen() {
  if (m_placement == qvui::kPlaceCentred) {
    CentreOnScreen(wxBOTH);
    return;
  }
  const int display = wxDisplay::GetFromWindow(this);
  const wxRect area = wxDisplay(display == wxNOT_FOUND ? 0u : unsigned(display)).GetClientArea();
  int caption = wxSystemSettings::GetMetric(wxSYS_CAPTION_Y, this);
  if (caption < 0) caption = 0;
  const wxPoint at = GetPosition();
  const wxSize size = GetSize();
  int x = at.x, y = at.y;
  // GetRight and GetBottom name the last pixel inside the area, so adding 1 gives the edge: a
  // right of 1919 becomes 1920.
  if (qvui::FitOnScreen(m_placement, x, y, size.x, size.y, area.GetRight() + 1, area.GetBottom() + 1 - caption))
    Move(x, y);
}
