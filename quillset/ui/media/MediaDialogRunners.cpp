#include "quillset/ui/media/MediaDialogRunners.h"

#include "quillset/ui/media/MediaDialogs.h"
#include "quillset/ui/media/QVMediaDialogOwner.h"
#include "quillset/ui/mixedmedia/MixedMediaDialogSeams.h"
#include "quillset/ui/mixedmedia/QVUIMixedMedia.h"

namespace {

constexpr int kOK = 5100;
constexpr int kCancel = 5101;

// The page and sheet range dialog over the panel's session; a tab page
// (kind 4) gets the dialog's tab-page form.
int RunRangeDialog(const qvmm::DialogRequest& request) {
  if (!request.panel) return kCancel;
  QVMediaEntryOwner owner(request.panel->GetInstance());
  owner.SetEditEntries(request.entries);
  return ShowRangeMediaDialog(request.parent, owner, request.kind == 4) ? kOK : kCancel;
}

}  // namespace

void InstallMediaDialogs() { qvmm::SetMediaDialog(qvmm::MediaDialog::PageRange, RunRangeDialog); }
