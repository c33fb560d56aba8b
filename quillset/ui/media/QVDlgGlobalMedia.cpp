/*
 * Lets the user edit the job's media settings in a dialog and keeps the paper catalog, page size
 * and size name in step. A command from a settings control reaches the content container, which
 * has the dialog record the key, routes the event to the settings and then follows the control's
 * links to the controls that depend on it. Choosing a catalog entry also writes that entry's
 * settings to the job before the controls are read again. A catalog reload arrives as its own
 * event and sets a flag that the next page-size link uses up. The page size is enabled while the
 * dialog lives and gets its earlier state back in the destructor.
 */
#include "quillset/ui/media/QVDlgGlobalMedia.h"

#include <wx/sizer.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/registry/QVCtrlData.h"
#include "quillset/uitext/Translate.h"
#include "quillset/qvmanager/QVUIConfig.h"
#include "quillset/session/QVHostKinds.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/controls/ControlRules.h"
#include "quillset/ui/controls/QVUIPageSize.h"
#include "quillset/ui/media/MediaRules.h"
#include "quillset/ui/media/QVUIMedia.h"
#include "quillset/ui/papercatalog/PaperCatalogRules.h"
#include "quillset/ui/papercatalog/QVUIPaperCatalog.h"
#include "quillset/uibase/paint/ThemeColours.h"

namespace {

// The same value as qvmedia::kPageRange, so the media panel is built for the page-range kind.
constexpr int kMediaEntryKind = 3;

// Null without a session or a model; callers test the result before use.
const ZQControlInfo* ModelOf(int instance) {
  QVUISession* s = GetUISession(instance);
  return s ? s->GetControlInfo() : nullptr;
}

// The custom size a page-size control holds of its own; empty for none.
String OwnCustomSize(QVUIBase* control) {
  // A null control also ends in the empty string, so the result of a failed search can be passed
  // in unchecked.
  auto* size = dynamic_cast<QVUIPageSize*>(control);
  return size ? size->GetCustomSizeValue() : String();
}

}  // namespace

// ---- the content container -----------------------------------------------------------

QVUIGlobalMediaContainer::QVUIGlobalMediaContainer(int instance, wxWindow* parent)
    : QVUIContainer(instance, parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL),
      m_pDialog(dynamic_cast<QVDlgGlobalMedia*>(parent)) {
  // The dialog fits its content: nothing to scroll.
  ShowScrollbars(wxSHOW_SB_NEVER, wxSHOW_SB_NEVER);
  SetScrollRate(0, 0);
  Bind(QVEVT_CATALOG_RELOADED, &QVUIGlobalMediaContainer::OnCatalogRefilled, this);
}

QVUIGlobalMediaContainer::~QVUIGlobalMediaContainer() = default;

// Resolves an id stored in a link to a control of the settings container; null when the id is
// wxID_ANY or belongs to none of them.
QVUIBase* QVUIGlobalMediaContainer::FindDialogControl(int id) {
  if (!m_pDialog || id == wxID_ANY) return nullptr;
  for (QVUIBase* c : m_pDialog->GetSettingsContainer()->Controls())
    if (c->GetFirstId() == id || c->GetId() == id) return c;
  return nullptr;
}

// Commands that do not come from a settings control are skipped, so that other handlers still get
// them.
void QVUIGlobalMediaContainer::OnCommand(wxCommandEvent& event) {
  QVUIContainer* settings = m_pDialog ? m_pDialog->GetSettingsContainer() : nullptr;
  QVUIBase* control = FindOwningControl(dynamic_cast<wxWindow*>(event.GetEventObject()));
  if (!settings || !control || !settings->ContainsControl(control)) {
    event.Skip();
    return;
  }
  // The value before the user's first change is what Cancel gives back.
  m_pDialog->RecordChangedKey(control->GetKey());
  // The settings handle the change first, because the links followed next read the controls'
  // values.
  settings->RouteControlEvent(event);
  UpdateControl(control, true);
}

// The flag must be set before the update, which uses it up. The update counts as not made by the
// user, so a reload by itself writes no catalog choice to the job.
void QVUIGlobalMediaContainer::OnCatalogRefilled(QVCatalogEvent& event) {
  auto* control = dynamic_cast<QVUIBase*>(event.GetEventObject());
  if (!control) return;
  m_bCatalogRefilled = true;
  UpdateControl(control, false);
}

// With byUser false, as at opening and after a reload, linked controls are only aligned. With
// byUser true a catalog choice is also written to the job, and an entry that no longer matches a
// changed setting is deselected.
void QVUIGlobalMediaContainer::UpdateControl(QVUIBase* control, bool byUser) {
  if (!control || !m_pDialog) return;
  QVUISession* s = GetSession();
  const ZQControlInfo* model = GetModel();
  if (!s || !model) return;
  const int kind = control->GetControlKind();
  // The catalog control only shows a chosen entry: the entry goes to the
  // job before the controls read the job again.
  if (kind == qvui::kKindPaperCatalog && byUser) m_pDialog->ApplyCatalogChoice(control);
  // A catalog entry can set several keys at once, so all settings controls are refreshed, not just
  // the one that changed.
  if (kind == qvui::kKindPaperCatalog || kind == qvui::kKindSizeName) m_pDialog->GetSettingsContainer()->RefreshAll();
  // The loop runs over its own list, which the refreshes inside it cannot alter.
  const std::vector<UIAttribute> links = control->GetAttributes();
  for (const UIAttribute& link : links) {
    if (link.values.empty()) {
      // A page-size link without a target still uses up the flag, so an old reload cannot affect a
      // later update.
      if (link.type == qvmedia::kLinkPageSize) m_bCatalogRefilled = false;
      continue;
    }
    switch (link.type) {
      // The first link value is the catalog and the optional second one the size name. The catalog
      // is told the new key and value in either case; only a user's change can go on to deselect
      // its entry.
      case qvmedia::kLinkCatalog: {
        QVUIBase* target = FindDialogControl(link.values[0]);
        auto* catalog = dynamic_cast<QVUIPaperCatalog*>(target);
        if (!catalog) break;
        String key = control->GetKey();
        String value;
        ReadMediaControlValue(control, value);
        if (kind == qvui::kKindPageSize && value == ZQControlInfo::GetCustomPageSizeOption()) {
          // A custom size compares the entry's custom size with the size text.
          key = ZQControlInfo::GetCustomPageSizeKey();
          // The custom size held by the control comes first; the model's formatted size stands in
          // when the control has none.
          value = OwnCustomSize(control);
          if (value.empty()) value = model->FormatCustomPageSize(-1);
        }
        catalog->OnEntryApplied(StringPair(key, value), String());
        if (!byUser) break;
        String id;
        if (catalog->GetValue(id) && !id.empty() && id != L"-1") {
          KeyValuePairList entry;
          s->GetPaperCatalogKeyValues(id, entry);
          // If the entry sets a tray to "Tray1" and the user picks "Tray1", the values match and
          // the entry stays selected. Picking "Tray2" falls through to the deselection below.
          if (FindPairValue(entry, key) == value) break;
        }
        // The chosen entry no longer fits the setting.
        catalog->SelectNotDefined();
        // Without an entry the size names of the old one no longer apply, so in this mode the list
        // is refilled for "-1" with no size.
        if (model->IsConfigModeOn() && link.values.size() > 1)
          if (auto* name = dynamic_cast<QVUISizeName*>(FindDialogControl(link.values[1]))) {
            name->FillSizeList(L"-1", String(), false);
            m_pDialog->RefreshMediaPanel();
          }
        break;
      }
      case qvmedia::kLinkPageSize: {
        // After a reload the catalog is matched to the current page size, once, as the flag is
        // cleared first. Without a reload only a user's choice does anything here: it refreshes
        // the panel.
        if (m_bCatalogRefilled) {
          m_bCatalogRefilled = false;
          auto* catalog = dynamic_cast<QVUIPaperCatalog*>(control);
          QVUIBase* size = FindDialogControl(link.values[0]);
          if (!catalog || !size) break;
          String value;
          ReadMediaControlValue(size, value);
          // The sorted catalog selects the entry of the page size.
          catalog->OnEntryApplied(StringPair(size->GetKey(), value), String());
        } else if (byUser) {
          m_pDialog->RefreshMediaPanel();
        }
        break;
      }
      case qvmedia::kLinkSizeName: {
        auto* name = dynamic_cast<QVUISizeName*>(FindDialogControl(link.values[0]));
        // Refilling and applying a size name is left to user changes; the opening pass fills the
        // list through SyncSizeName instead.
        if (!name || name->GetControlKind() != qvui::kKindSizeName || !byUser) break;
        String id, size;
        ReadMediaControlValue(control, id);
        // The page-size control is optional: without it the list is filled with an empty size.
        if (link.values.size() > 1)
          if (QVUIBase* sizeControl = FindDialogControl(link.values[1])) ReadMediaControlValue(sizeControl, size);
        name->FillSizeList(id, size, false);
        // Read after the refill, so the name applied is the one the new list shows.
        wxString shown;
        name->GetValueText(shown);
        name->ApplySizeName(String(shown), String());
        break;
      }
      default:
        break;
    }
  }
}

// ---- the dialog ----------------------------------------------------------------------

QVDlgGlobalMedia::QVDlgGlobalMedia(int instance, wxWindow* parent, QVMediaDialogOwner* owner,
                                   wxWindow* mixedMediaPanel)
    : QVDlgContainer(instance, parent, Translate("Media"), wxDefaultPosition, wxDefaultSize,
                     wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX),
      m_owner(owner) {
  CreateControls(mixedMediaPanel);
  // Taken before FillEmptyDefaults writes to any control, so the saved values are those from
  // before the dialog's own changes.
  SaveInitialValues();
  if (const ZQControlInfo* model = ModelOf(instance)) {
    m_pageSizeKey = model->GetPageSizeKey();
    // The old state is kept for the destructor, and only counts as known when the model could
    // report it; then the key is enabled whatever it was.
    bool enabled = true;
    m_pageSizeKnown = model->IsEnabled(m_pageSizeKey, enabled) >= 0;
    m_bPageSizeWasEnabled = enabled;
    GetUISession(instance)->States().EnableKey(m_pageSizeKey, true);
  }
  // Defaults and the size list are settled before the refresh, so the controls show the final
  // values.
  FillEmptyDefaults();
  SyncSizeName();
  GetSettingsContainer()->RefreshAll();
  if (QVUIBase* size = FindMediaControl(m_pageSizeKey)) size->RefreshState();
  // Follows each control's links once, as no user change, so that linked controls agree when the
  // dialog opens.
  for (QVUIBase* c : GetSettingsContainer()->Controls()) m_pContent->UpdateControl(c, false);
  RefreshMediaPanel();
  PlaceOnScreen();
}

// A model implies a session here, so the second lookup needs no test. If the earlier state was
// never learned, the key is left alone.
QVDlgGlobalMedia::~QVDlgGlobalMedia() {
  if (ModelOf(GetInstance()) && m_pageSizeKnown)
    GetUISession(GetInstance())->States().EnableKey(m_pageSizeKey, m_bPageSizeWasEnabled);
}

void QVDlgGlobalMedia::CreateControls(wxWindow* mixedMediaPanel) {
  auto* content = new wxBoxSizer(wxVERTICAL);
  // The container must exist before the media panel, which is created as its child.
  m_pContent = new QVUIGlobalMediaContainer(GetInstance(), this);
  m_pContent->SetSizer(content);
  m_pMedia = new QVUIMedia(GetInstance(), m_pContent, this, m_owner, kMediaEntryKind, false);
  // The catalog and size-name choices go through this dialog.
  if (auto* catalog = dynamic_cast<QVUIPaperCatalog*>(FindMediaControl(L"*ZQPCMID"))) catalog->SetOwner(this);
  if (auto* name = dynamic_cast<QVUISizeName*>(FindMediaControl(L"*ZQSizeName"))) name->SetOwner(this);
  if (mixedMediaPanel) mixedMediaPanel->Show();
  // The colours come from the media panel, so this has to follow its creation.
  qvpaint::SetColours(this, m_pMedia->GetBackgroundColour());
  qvpaint::SetColours(m_pContent, m_pMedia->GetBackgroundColour());
  content->Add(m_pMedia, 0, wxEXPAND);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  SetSizer(sizer);
  sizer->Add(m_pContent, 0, wxEXPAND);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  CreateButtons(buttons, wxLEFT, 10);
  sizer->Add(buttons, 0, wxALL | wxALIGN_RIGHT, FromDIP(16));
  // Comes last, since the size is worked out from the rows already added.
  sizer->SetSizeHints(this);
}

QVUIBase* QVDlgGlobalMedia::FindMediaControl(const String& key) {
  return m_pMedia ? m_pMedia->FindKeyControl(key, 0) : nullptr;
}

// Acts only in the imposition UI under the two hosts tested below; elsewhere empty settings stay
// empty.
void QVDlgGlobalMedia::FillEmptyDefaults() {
  QVUISession* s = GetUISession(GetInstance());
  const ZQControlInfo* model = s ? s->GetControlInfo() : nullptr;
  QVUIConfig* config = s ? s->GetUIConfig() : nullptr;
  if (!model || !config || !config->m_bImpositionUI) return;
  const int32_t host = s->GetHostKind();
  if (host != kHostDW && host != kHostServerPresetExplicit) return;
  for (QVUIBase* c : GetSettingsContainer()->Controls()) {
    const String key = c->GetKey();
    if (key.empty()) continue;
    String value, fallback;
    c->ReadCurrentValue(value);
    // The default is looked up only for an empty value; a key without a default, or with an empty
    // one, is passed over.
    if (!value.empty() || model->GetPPDDefault(key, fallback) < 0 || fallback.empty()) continue;
    c->SetKeyValue(fallback);
  }
}

// Chooses the size that fills the name list, in rising priority: the job's stored size, the
// model's formatted custom size, then the custom size held by the page-size control. Either custom
// source sets the flag passed along with it.
void QVDlgGlobalMedia::SyncSizeName() {
  const ZQControlInfo* model = ModelOf(GetInstance());
  if (!model || !model->IsConfigModeOn()) return;
  const String sizeKey = model->GetPageSizeKey();
  String id, size;
  model->GetCurrentValue(L"*ZQPCMID", id);
  model->GetCurrentValue(sizeKey, size);
  bool custom = false;
  if (model->IsPageSizeKey(StringPair(sizeKey, size))) {
    size = model->FormatCustomPageSize(-1);
    custom = true;
  }
  const String own = OwnCustomSize(FindMediaControl(sizeKey));
  if (!own.empty()) {
    size = own;
    custom = true;
  }
  if (auto* name = dynamic_cast<QVUISizeName*>(FindMediaControl(L"*ZQSizeName"))) name->FillSizeList(id, size, custom);
}

// An unreadable or empty id, or "*", leaves the job untouched, and so does the id already stored.
void QVDlgGlobalMedia::ApplyCatalogChoice(QVUIBase* catalog) {
  QVUISession* s = GetUISession(GetInstance());
  const ZQControlInfo* model = s ? s->GetControlInfo() : nullptr;
  String id, stored;
  if (!model || !catalog || !ReadCatalogEntryId(*catalog, id) || id.empty() || id == L"*") return;
  model->GetCurrentValue(catalog->GetKey(), stored);
  if (id == stored) return;
  // Cancel gives back every key the entry sets.
  KeyValuePairList entry;
  // For "-1" the list stays empty: only the catalog key itself is recorded and written, and no
  // entry settings are applied.
  if (id != L"-1") s->GetPaperCatalogKeyValues(id, entry);
  RecordChangedKey(catalog->GetKey());
  for (const StringPair& p : entry) RecordChangedKey(p.key);
  // Recording is complete by now, as the old values must be noted before this write. If the write
  // fails, none of the entry's settings are applied.
  if (catalog->SetKeyValue(id) < 0) return;
  if (!entry.empty()) s->ApplyPaperCatalogSelection(id, true);
  s->UpdatePaperCatalogKeyStates();
}

// Updates the controls of the catalog's keys first and the catalog control's own state after them;
// does nothing until the panel exists.
void QVDlgGlobalMedia::RefreshMediaPanel() {
  if (!m_pMedia) return;
  m_pMedia->UpdateCatalogKeyControls();
  m_pMedia->UpdateCatalogControlState();
}
