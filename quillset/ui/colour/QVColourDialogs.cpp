#include "quillset/ui/colour/QVColourDialogs.h"

#include "quillset/ui/colour/Tintkit.h"
#include "quillset/ui/containers/QVDlgContainer.h"

namespace {

class ConstraintDialogResolver : public TintkitConflictDialog {
 public:
  bool Resolve(int32_t sessionIndex, wxWindow* parent, const String& title, bool show) override {
    // The dialog applies the chosen settings itself on OK.
    QVDlgConstraint dialog(sessionIndex, parent, title, String(), true, false);
    return show ? dialog.ShowModal() == 5100 : dialog.ApplyChoices();
  }
};

}  // namespace

void InstallColourDialogs() {
  static ConstraintDialogResolver resolver;
  SetTintkitConflictDialog(&resolver);
}
