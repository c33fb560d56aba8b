// The dialog base of every dialog of the library: OK and Cancel by their ids
// (ID_DIALOG_OK is the affirmative button, ID_DIALOG_CANCEL the one Escape
// presses), one raise of the modal nesting count over an embedded host per
// show and one lowering per close, and the placement on the screen that the
// position given at construction asks for.
#pragma once

#include <wx/dialog.h>

#include "framework/DialogResult.h"

class CUDialog : public wxDialog {
 public:
  CUDialog(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos = wxDefaultPosition,
           const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE,
           const wxString& name = wxASCII_STR(wxDialogNameStr));

  // Shown modally within the nesting count.
  int ShowModal() override;
  // Ends once: the toolkit's own button handling may end it a second time.
  void EndModal(int code) override;
  // Centred on the screen for the default position; otherwise kept at the
  // given corner and pulled left or up until it fits the work area.
  void PlaceOnScreen();
  int GetPlacement() const { return m_placement; }

  // The embedding host of the nesting rule: its parent is disabled while a
  // dialog is open. Set by the host's run; none elsewhere.
  static void SetEmbeddingHost(wxWindow* host, wxWindow* parent);

 protected:
  // Whether EndModal ran since the last ShowModal.
  bool IsEnding() const { return m_ending; }

 private:
  int m_placement = 0;
  bool m_ending = false;
};
