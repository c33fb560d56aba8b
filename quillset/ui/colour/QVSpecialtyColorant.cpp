/*
 * Picks the specialty-colorant control that fits the colorant version the session's model reports.
 */
#include "quillset/ui/colour/QVSpecialtyColorant.h"

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/colour/ClearDryInkUI_V4.h"
#include "quillset/ui/colour/ColorantRules.h"
#include "quillset/ui/colour/QVClearCoatRadio.h"
#include "quillset/ui/colour/SelectiveWhiteUI_V5.h"
#include "quillset/ui/colour/SpecialtyColorantUI_Marlo.h"
#include "quillset/registry/QVCtrlData.h"

using namespace qvcolour;

QVUIBaseControl* CreateSpecialtyColorantControl(int instance, wxWindow* parent, String key) {
  const long style = qvui::kStyleStateIcons | qvui::kStyleItemBitmap;
  QVUISession* session = GetUISession(instance);
  const ZQControlInfo* model = session ? session->GetControlInfo() : nullptr;
  // Without a session or model the version is empty, and the lookup still runs on that empty text.
  const String version = model ? model->GetCDIVersion() : String();
  switch (ColorantPanelForVersion(version)) {
    case ColorantPanel::ClearDryInkV2: return new ClearDryInkUI_V2(instance, parent, key, style);
    case ColorantPanel::ClearDryInkV3: return new ClearDryInkUI_V3(instance, parent, key, style);
    case ColorantPanel::ClearDryInkV4: return new ClearDryInkUI_V4(instance, parent, key, style);
    // This constructor takes the key before the parent, unlike its neighbours.
    case ColorantPanel::SelectiveWhiteV5: return new SelectiveWhiteUI_V5(instance, key, parent, style);
    case ColorantPanel::Marlo: return new SpecialtyColorantUI_Marlo(instance, parent, key, style);
    // Leaves the switch for the return below, which also catches a panel value without a case.
    // With no default label, a compiler can warn when a new panel is not handled.
    case ColorantPanel::ClearCoatRadio: break;
  }
  return new QVClearCoatRadio(instance, parent, key, style);
}
