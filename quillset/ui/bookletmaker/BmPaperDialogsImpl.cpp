#include "quillset/ui/bookletmaker/BmPaperDialogsImpl.h"

#include "quillset/ui/bookletmaker/BmGroupControlBase.h"
#include "quillset/ui/media/MediaDialogRunners.h"

namespace {

// The body paper in the booklet "Media" dialog, the cover paper and the
// cover medium in the cover dialog's booklet form.
class MediaPaperDialogs : public BmPaperDialogs {
 public:
  int Run(wxWindow* parent, int instance, const BmPaperDialogRequest& request, KeyValuePairList& settings) override {
    BookletMediaRequest media;
    switch (request.mode) {
      case BmPaperDialogRequest::Body: media.form = BookletMediaRequest::Body; break;
      case BmPaperDialogRequest::CoverPaper: media.form = BookletMediaRequest::CoverPaper; break;
      case BmPaperDialogRequest::CoverMedia: media.form = BookletMediaRequest::CoverMedia; break;
    }
    media.calculator = request.calculator;
    media.pageSizes = request.allowedSizes;
    media.sizeInputEnabled = request.sizeInputEnabled;
    media.catalogWidth = request.catalogWidth;
    media.catalogHeight = request.catalogHeight;
    media.catalogRangeInForce = request.catalogRangeInForce;
    media.calculatorMode = request.calculatorMode;
    media.calculatedCoverSize = request.calculatedCoverSize;
    media.coverCustomSize = request.coverCustomSize;
    media.sizeWidth = request.sizeWidth;
    media.sizeHeight = request.sizeHeight;
    media.catalogSize = request.catalogSize;
    media.staticSaddle = request.staticSaddle;
    media.minimumWidth = request.minimumWidth;
    media.minimumHeight = request.minimumHeight;
    return RunBookletMediaDialog(parent, instance, media, settings);
  }
};

}  // namespace

void InstallBmPaperDialogs() {
  static MediaPaperDialogs dialogs;
  SetBmPaperDialogs(&dialogs);
}
