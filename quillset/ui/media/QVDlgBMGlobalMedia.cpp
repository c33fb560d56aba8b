#include "quillset/ui/media/QVDlgBMGlobalMedia.h"

#include <wx/sizer.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/registry/QVCtrlData.h"
#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/containers/QVUIContainer.h"
#include "quillset/ui/controls/QVUIControls.h"
#include "quillset/ui/media/QVUIMedia.h"
#include "quillset/ui/papercatalog/QVUIPaperCatalog.h"
#include "quillset/uibase/controls/Combo.h"

QVDlgBMGlobalMedia::QVDlgBMGlobalMedia(int instance, wxWindow* parent, QVMediaDialogOwner* owner)
    : QVDlgMMPageRange(instance, parent, owner, false) {
  SetKeepCustomSize(true);
  Initialise(false);
  QVUISession* s = GetUISession(instance);
  const int32_t host = s ? s->GetHostKind() : -1;
  if (host == kHostDW || host == kHostServerPresetExplicit) AddPreserveDocumentItems();
  // Cancel gives back whatever changed while the dialog was open.
  SaveInitialValues();
}

QVDlgBMGlobalMedia::~QVDlgBMGlobalMedia() = default;

void QVDlgBMGlobalMedia::AddPreserveDocumentItems() {
  QVUISession* s = GetUISession(GetInstance());
  const ZQControlInfo* model = Model();
  if (!s || !model) return;
  const wxString label = s->GetPreserveDocumentLabel();
  const String sizeKey = model->GetPageSizeKey();
  for (QVUIBase* c : GetSettingsContainer()->Controls()) {
    auto* choice = dynamic_cast<QVUIComboBox*>(c);
    if (!choice || !choice->GetComboBox()) continue;
    const String key = c->GetKey();
    if (key == sizeKey || key == L"*ZQDuplex" || key == L"*ZQPCMID") continue;
    if (choice->GetComboBox()->FindString(label) == wxNOT_FOUND) {
      // A media choice keeps a keyword per item: the empty value.
      if (auto* media = dynamic_cast<QVUIMediaChoice*>(choice))
        media->AppendOption(String(label), String());
      else
        choice->GetComboBox()->Append(label, true);
    }
    choice->FitWidthToItems();
    choice->SetHasExtraOption(true);
  }
  if (GetSizer()) GetSizer()->SetSizeHints(this);
}

void QVDlgBMGlobalMedia::RefreshAll() {
  const ZQControlInfo* model = Model();
  auto* catalog = dynamic_cast<QVUIPaperCatalog*>(FindControlForKeySide(L"*ZQPCMID", false));
  if (catalog && model) {
    // The entries are read before one of them is selected.
    catalog->ReloadCatalogOptions();
    String id;
    model->GetCurrentValue(L"*ZQPCMID", id);
    String shown;
    if (!id.empty() && model->ValueToDisplayWithSize(L"*ZQPCMID", id, shown, -1) >= 0 && !shown.empty())
      catalog->SelectEntry(id);
    if (!id.empty() && model->IsConfigModeOn()) {
      String size;
      model->GetCurrentValue(model->GetPageSizeKey(), size);
      if (auto* name = dynamic_cast<QVUISizeName*>(FindControlForKeySide(L"*ZQSizeName", false)); name && !size.empty())
        name->FillSizeList(id, size, false);
    }
  }
  GetSettingsContainer()->RefreshAll();
  // An empty list has no first item to select.
  if (catalog && catalog->GetSelectedIndex() == -1 && catalog->GetInnerBox() &&
      catalog->GetInnerBox()->GetCount() > 0) catalog->SelectIndex(0);
}

bool QVDlgBMGlobalMedia::CanEnd(int id) {
  if (id != ID_DIALOG_OK) return QVDlgMMPageRange::CanEnd(id);
  if (ClosePopupsOnDialogButton(id)) return false;
  // The chosen media stay for the booklet maker; the flags and the custom
  // option's label are put back as on any other end.
  EndModal(ID_DIALOG_OK);
  SetSyntheticOptionFlags(false);
  RestoreCustomLabel();
  return true;
}
