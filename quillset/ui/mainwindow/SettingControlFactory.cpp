/*
 * Makes the control that edits one setting, chosen by the kind the session reports for its key. A
 * maker installed for that kind is tried first; without one, or when it returns null, the kind's
 * family from FactoryEntryFor picks the class. The table of makers is shared by the whole process,
 * so a maker has to be installed before the pages that need it are made. Null is a normal result,
 * and callers have to expect it.
 */
#include "quillset/ui/mainwindow/SettingControlFactory.h"

#include <utility>

#include "framework/Seam.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/session/QVSessionFrame.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/containers/QVUIContainer.h"
#include "quillset/ui/controls/ControlRules.h"
#include "quillset/ui/controls/QVUIChoices.h"
#include "quillset/ui/controls/QVUIControls.h"
#include "quillset/ui/controls/QVUIFields.h"
#include "quillset/ui/controls/QVUIMapping.h"
#include "quillset/ui/controls/QVUIPageSize.h"
#include "quillset/ui/controls/QVUIPreview.h"
#include "quillset/ui/controls/QVUIRanges.h"
#include "quillset/ui/controls/QVUIScale.h"
#include "quillset/ui/mainwindow/MainWindowRules.h"
#include "quillset/ui/papercatalog/QVUIPaperCatalog.h"

namespace {

// The makers of the kinds whose controls live in libraries above this one.
qv::KeyedSeam<uint32_t, QVSettingControlMaker>& SettingControlMakers() {
  // A static inside the function is built at its first use, so a library may install its maker
  // while its own globals are still being initialized, whatever the order of the source files.
  static qv::KeyedSeam<uint32_t, QVSettingControlMaker> makers;
  return makers;
}

}  // namespace

// An empty maker takes the kind back to its family's control, as MakeSettingControl skips makers
// that hold no function.
QVSettingControlMaker SetSettingControlMaker(uint32_t kind, QVSettingControlMaker maker) {
  return SettingControlMakers().Set(kind, std::move(maker));
}

QVUIBase* MakeSettingControl(QVUIContainer* owner, wxWindow* parent, const String& key, long style) {
  if (!owner) return nullptr;
  QVUISession* session = owner->GetSession();
  if (!session) return nullptr;
  const uint32_t kind = static_cast<uint32_t>(session->GetControlKind(key));
  // Besides the family, the entry carries flags used further down: sorted options, a browse button
  // for text fields and numeric values.
  const qvmain::FactoryEntry entry =
      qvmain::FactoryEntryFor(kind, key, qvui::kStyleItemBitmap | qvui::kStyleStateIcons, false);
  const int instance = owner->GetInstance();
  // May be null: the cases that need the model test it themselves, and the others build their
  // control without it.
  const ZQControlInfo* model = owner->GetModel();
  // A kind whose control lives in a library above this one.
  if (const QVSettingControlMaker maker = SettingControlMakers().Get(kind))
    if (QVUIBase* registered = maker(instance, parent, key, style)) return registered;
  // Stays null for a family that makes nothing, which the caller then gets as the result.
  QVUIBase* made = nullptr;
  switch (entry.family) {
    case qvmain::ControlFamily::Combo: {
      auto* combo = new QVUIComboBox(instance, parent, key, style);
      if (entry.sorted) combo->SetSortedOptions(true);
      made = combo;
      break;
    }
    case qvmain::ControlFamily::CheckBox: made = new QVUICheckBox(instance, parent, key, style); break;
    case qvmain::ControlFamily::Radio: made = new QVUIRadioButton(instance, parent, key, style); break;
    case qvmain::ControlFamily::Spin: made = new QVUISpinCtrl(instance, parent, key, style); break;
    case qvmain::ControlFamily::FloatSpin: made = new QVUIFloatSpin(instance, parent, key, style); break;
    case qvmain::ControlFamily::UnitSize: made = new QVUIUnitSize(instance, parent, key, style, L"Point", L"Point"); break;
    case qvmain::ControlFamily::EditText: made = new QVUIEditText(instance, parent, key, style, entry.browse); break;
    case qvmain::ControlFamily::PageRange: made = new QVUIPageRange(instance, parent, key, style); break;
    case qvmain::ControlFamily::Choice: made = new QVUIChoice(instance, parent, key, style); break;
    case qvmain::ControlFamily::ListBox: made = new QVUIListBox(instance, parent, key, style); break;
    case qvmain::ControlFamily::PageSize: made = new QVUIPageSize(instance, parent, key, style); break;
    case qvmain::ControlFamily::Scale:
    // Both scale families share the checks and differ only in the class made. The key is looked up
    // in the parent, if that is a container, and then in the owner, because the two may be
    // different windows.
    case qvmain::ControlFamily::Scale2: {
      // One scale control per container, over the scaling key the printer has.
      if (auto* container = dynamic_cast<QVUIContainer*>(parent))
        if (container->FindControlByKey(key)) return nullptr;
      if (owner->FindControlByKey(key) || !model) return nullptr;
      // The control is bound to the model's scaling key and not to the key passed in. A printer
      // without scaling has an empty one, and then no control is made.
      const String scaling = model->GetScalingKey();
      if (scaling.empty()) return nullptr;
      if (entry.family == qvmain::ControlFamily::Scale)
        made = new QVUIScale(instance, parent, scaling, L"*ZQScale");
      else
        made = new QVUIScale2(instance, parent, scaling, L"*ZQScale");
      break;
    }
    case qvmain::ControlFamily::NUp: made = new QVUINUp(instance, parent, key, style); break;
    case qvmain::ControlFamily::MakeReadyId: made = new QVMakeReadyEditTextControl(instance, parent, key, style); break;
    case qvmain::ControlFamily::ServerPassword: made = new QVDocumentServerPwdTextCtrl(instance, parent, key, style); break;
    case qvmain::ControlFamily::ComboWithText: {
      auto* combo = new QVUIComboBoxWithTextCtl(instance, parent, key, style, true);
      if (entry.sorted) combo->SetSortedOptions(true);
      made = combo;
      break;
    }
    case qvmain::ControlFamily::MailBoxNum: made = new QVUIMailBoxNum(instance, parent, key, style); break;
    case qvmain::ControlFamily::PaperCatalog:
      // The catalog's display order first, while the model has none.
      if (model && !model->GetPaperCatalogMode())
        if (QVSessionFrame* frame = session->GetMainUI()) frame->OpenPaperCatalog(false);
      // Made in any case: without a model, or without a main frame to open the catalog, only the
      // step above is left out.
      made = new QVUIPaperCatalog(instance, parent, key, style);
      break;
    case qvmain::ControlFamily::SizeName: {
      auto* names = new QVUISizeName(instance, parent, key, style);
      // Sorted whatever the entry's sorted flag says, unlike the combo boxes above.
      names->SetSortedOptions(true);
      made = names;
      break;
    }
    case qvmain::ControlFamily::DocumentSize:
      made = new QVUIDocumentSize(instance, parent, key, style);
      // On this host the document size control also switches off the *PageSize key. That is done
      // in the session's states, so it reaches beyond this control and this page.
      if (session->GetUIManager() && session->GetUIManager()->GetKind() == kHostVKR && model)
        session->States().EnableKey(L"*PageSize", false);
      break;
    case qvmain::ControlFamily::PunchHoleType: made = new QVUIPunchHoleType(instance, parent, key, style); break;
    case qvmain::ControlFamily::DateTime: made = new QVUIDateTime(instance, parent, key, style); break;
    case qvmain::ControlFamily::EnhanceRange: made = new EnhanceImagePageRangeControl(instance, parent, key, style); break;
    case qvmain::ControlFamily::Margin: made = new QVUIMargin(instance, parent, key, style, true); break;
    case qvmain::ControlFamily::SpdMediaMapping: made = new QVUISPDMediaMapping(instance, parent, key); break;
    case qvmain::ControlFamily::SpdOutputTray: made = new QVUISPDOutputTray(instance, parent, key); break;
    case qvmain::ControlFamily::Preview: made = new QVUIPreview(instance, parent, key, style); break;
    case qvmain::ControlFamily::None: break;
  }
  // Only controls made by the switch get here. One from an installed maker was returned earlier,
  // so its maker has to set numeric values itself.
  if (made && entry.numericValue) made->SetNumericValue(true);
  return made;
}
