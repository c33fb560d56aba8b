/*
 * Registers the conflict dialog and the makers of the three colour controls, and opens the expert
 * editor for a caller that holds the colour-mode control merely as a window.
 */
#include "quillset/ui/colour/QVColourDialogs.h"

#include <algorithm>
#include <vector>

#include "framework/DialogResult.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/ui/mainwindow/QVFrameBase.h"
#include "quillset/ui/mainwindow/SettingControlFactory.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/colour/QVColorMode.h"
#include "quillset/ui/colour/QVUIColorMode.h"
#include "quillset/ui/colour/QVSpecialtyColorant.h"
#include "quillset/ui/colour/QVUIOutputProfile.h"
#include "quillset/ui/colour/Tintkit.h"
#include "quillset/ui/containers/QVDlgContainer.h"
#include "quillset/ui/controls/ControlRules.h"

namespace {

class ConstraintDialogResolver : public TintkitConflictDialog {
 public:
  // When shown, closing the dialog with anything but OK gives false; otherwise no window appears
  // and ApplyChoices supplies the result.
  bool Resolve(int32_t sessionIndex, wxWindow* parent, const String& title, bool show) override {
    // The dialog applies the chosen settings itself on OK.
    QVDlgConstraint dialog(sessionIndex, parent, title, String(), true, false);
    return show ? dialog.ShowModal() == ID_DIALOG_OK : dialog.ApplyChoices();
  }
};

}  // namespace

void InstallColourDialogs() {
  // Only the address is handed over, so the resolver is static and outlives this call.
  static ConstraintDialogResolver resolver;
  SetTintkitConflictDialog(&resolver);
  SetSettingControlMaker(qvui::kKindColorMode, &MakeColorModeControl);
  SetSettingControlMaker(qvui::kKindOutputProfile, &MakeOutputProfileControl);
  SetSettingControlMaker(qvui::kKindSpecialtyColorant,
                         [](int instance, wxWindow* parent, const String& key, long) -> QVUIBase* {
                           // The maker's style argument is dropped, as the specialty control picks
                           // its own.
                           return CreateSpecialtyColorantControl(instance, parent, key);
                         });
}

bool OpenColourExpertEditor(QVFrameBase&, wxWindow* colourModeControl, const String& key) {
  // The two controls share no colour-mode base class, so each is tried in turn. The flag selects
  // the matching kit, and the pending mark is set here because the route does not set it. A null
  // window fails both casts and gives false.
  if (auto* extended = dynamic_cast<QVColorMode*>(colourModeControl)) {
    extended->SetPending(true);
    const bool ran = RunColourExpertRoute(*extended, true, key);
    extended->SetPending(false);
    return ran;
  }
  if (auto* plain = dynamic_cast<QVUIColorMode*>(colourModeControl)) {
    plain->SetPending(true);
    const bool ran = RunColourExpertRoute(*plain, false, key);
    plain->SetPending(false);
    return ran;
  }
  return false;
}
