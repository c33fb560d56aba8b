#include "quillset/ui/media/MediaDialogs.h"

#include "quillset/ui/media/QVDlgMMPageRange.h"
#include "quillset/ui/media/QVMediaDialogOwner.h"

bool ShowRangeMediaDialog(wxWindow* parent, QVMediaDialogOwner& owner, bool tabPage) {
  QVDlgMMPageRange dialog(owner.GetInstance(), parent, &owner, tabPage);
  dialog.ShowModal();
  return dialog.GetStoredCount() > 0;
}

bool ShowMediaExceptionsDialog(wxWindow* parent, int instance, const MediaExceptionPanelMaker& maker) {
  QVDlgMediaException dialog(instance, parent, maker);
  return dialog.ShowModal() == 5100;
}
