#include "quillset/ui/bookletmaker/BmPaperDialogsImpl.h"

#include "quillset/ui/bookletmaker/BmGroupControlBase.h"
#include "quillset/ui/media/MediaDialogRunners.h"

namespace {

// The body paper in the booklet "Media" dialog, the cover paper and the
// cover medium in the cover dialog's booklet form.
class MediaPaperDialogs : public BmPaperDialogs {
 public:
  int Run(wxWindow* parent, int instance, const BmPaperDialogRequest& request, KeyValuePairList& settings) override {
    return RunBookletMediaDialog(parent, instance, request, settings);
  }
};

}  // namespace

void InstallBmPaperDialogs() {
  static MediaPaperDialogs dialogs;
  SetBmPaperDialogs(&dialogs);
}
