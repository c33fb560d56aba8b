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
  // The range a host handed in is the dialog's fixed range.
  owner.SetFixedRangeText(request.panel->GetRangeText());
  return ShowRangeMediaDialog(request.parent, owner, request.kind == 4) ? kOK : kCancel;
}

// The compact mixed-media panel the media exceptions dialog hosts.
class CompactMixedMedia : public QVUIMixedMedia, public QVMediaExceptionPanel {
 public:
  CompactMixedMedia(wxWindow* parent, int instance) : QVUIMixedMedia(instance, parent, String(), true) {}
  wxWindow* GetWindow() override { return this; }
  void SaveInUseState() override { QVUIMixedMedia::SaveInUseState(); }
  void RestoreInUseState() override { QVUIMixedMedia::RestoreInUseState(); }
  void RefreshAll() override { QVUIMixedMedia::RefreshAll(); }
};

int RunMediaExceptions(const qvmm::DialogRequest& request) {
  if (!request.panel) return kCancel;
  auto maker = [](wxWindow* parent, int instance) -> QVMediaExceptionPanel* {
    return new CompactMixedMedia(parent, instance);
  };
  return ShowMediaExceptionsDialog(request.parent, request.panel->GetInstance(), maker) ? kOK : kCancel;
}

}  // namespace

void InstallMediaDialogs() {
  qvmm::SetMediaDialog(qvmm::MediaDialog::PageRange, RunRangeDialog);
  qvmm::SetMediaDialog(qvmm::MediaDialog::MediaExceptions, RunMediaExceptions);
}
