/*
 * Builds each media dialog on the stack, runs it modally and reduces its end to one bool for the
 * opener. Dialogs that take an owner hold a pointer to it, so it has to live until the call
 * returns. Cover, tab and exceptions report a plain OK, while the range and plain blank dialogs go
 * by what they stored.
 */
#include "quillset/ui/media/MediaDialogs.h"

#include "quillset/ui/media/QVDlgMMBlank.h"
#include "quillset/ui/media/QVDlgMMCover.h"
#include "quillset/ui/media/QVDlgMMTab.h"
#include "quillset/ui/media/QVDlgMMPageRange.h"
#include "quillset/ui/media/QVMediaDialogOwner.h"

bool ShowRangeMediaDialog(wxWindow* parent, QVMediaDialogOwner& owner, bool tabPage) {
  QVDlgMMPageRange dialog(owner.GetInstance(), parent, &owner, tabPage);
  dialog.ShowModal();
  // The modal result is left out on purpose of the answer: a range stored before the dialog is
  // cancelled still counts.
  return dialog.GetStoredCount() > 0;
}

bool ShowCoverMediaDialog(wxWindow* parent, QVMediaDialogOwner& owner, bool singlePanel) {
  QVDlgMMCover dialog(owner.GetInstance(), parent, &owner, singlePanel, false);
  return dialog.ShowModal() == ID_DIALOG_OK;
}

bool ShowTabMediaDialog(wxWindow* parent, QVMediaDialogOwner& owner, const String& presetsPath, int mode) {
  QVDlgMMTab dialog(owner.GetInstance(), parent, &owner, presetsPath, mode);
  return dialog.ShowModal() == ID_DIALOG_OK;
}

bool ShowInsertMediaDialog(wxWindow* parent, QVMediaDialogOwner& owner) {
  switch (owner.GetInsertForm()) {
    case qvmedia::InsertForm::Plain: {
      QVDlgMMBlank dialog(owner.GetInstance(), parent, &owner);
      const int result = dialog.ShowModal();
      // A stored blank counts even after a cancel, and OK counts even with nothing stored.
      return dialog.GetStoredCount() > 0 || result == ID_DIALOG_OK;
    }
    case qvmedia::InsertForm::PadCover: {
      QVDlgPadCover dialog(owner.GetInstance(), parent, &owner);
      return dialog.ShowModal() == ID_DIALOG_OK;
    }
    default: {
      QVDlgMediaSelection dialog(owner.GetInstance(), parent, &owner);
      return dialog.ShowModal() == ID_DIALOG_OK;
    }
  }
}

bool ShowMediaExceptionsDialog(wxWindow* parent, int instance, const MediaExceptionPanelMaker& maker) {
  QVDlgMediaException dialog(instance, parent, maker);
  return dialog.ShowModal() == ID_DIALOG_OK;
}
