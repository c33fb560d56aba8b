// The media dialogs' shared value operations: key/value lists into and out of
// the controls, the paper catalog's enabling and comparison.
#include <algorithm>
#include <cstdio>

#include "framework/Seam.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMMSetting.h"
#include "quillset/registry/QVCtrlData.h"
#include "quillset/uitext/Translate.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/containers/QVDlgContainer.h"
#include "quillset/ui/containers/QVUIContainer.h"
#include "quillset/ui/controls/ControlRules.h"
#include "quillset/ui/controls/QVUIBase.h"
#include "quillset/ui/controls/QVUIComboBox.h"
#include "quillset/ui/controls/QVUIPageSize.h"

namespace {

// The slot is a function-local static, built on first use and returned by reference, so that
// SetLists and ListsOr work on the same one. It is shared by the dialogs of every instance.
qv::Seam<QVDlgContainer::Lists*>& ListsSlot() {
  static qv::Seam<QVDlgContainer::Lists*> lists;
  return lists;
}

// Same pattern as ListsSlot: SetCatalogEntryReader fills it and ReadCatalogEntryId asks it. While
// it is empty, no entry id can be read from a control.
qv::Seam<QVDlgContainer::CatalogEntryReader>& EntryReader() {
  static qv::Seam<QVDlgContainer::CatalogEntryReader> reader;
  return reader;
}

// The first pair with the key wins, so a later duplicate is never seen through this lookup. The
// result points into `list` and must not be used after the list changes or goes away.
const StringPair* FindPair(const KeyValuePairList& list, const String& key) {
  for (const StringPair& p : list)
    if (p.key == key) return &p;
  return nullptr;
}

String ShownText(QVUIBase& control) {
  wxString text;
  control.GetValueText(text);
  return String(text);
}

bool Handles(QVUIBase& control, const wchar_t* key) { return control.GetKey() == key; }

// Null both when the instance has no session and when its session has no model, so callers need
// only one check.
const ZQControlInfo* ModelOf(int instance) {
  QVUISession* session = GetUISession(instance);
  return session ? session->GetControlInfo() : nullptr;
}

// The session's own lists, where no others were set.
class SessionLists : public QVDlgContainer::Lists {
 public:
  // The session is looked up once, here. When there is none, the reading methods return false
  // without touching the list and Complete does nothing, so callers need no session check of their
  // own.
  explicit SessionLists(int instance) : m_session(GetUISession(instance)) {}
  bool EntryValues(const String& entryId, KeyValuePairList& list) override {
    return m_session && m_session->GetPaperCatalogKeyValues(entryId, list) >= 0;
  }
  // A scope's values are its catalog member's defaults.
  bool ScopeValues(const String& scope, KeyValuePairList& list) override {
    return m_session && m_session->GetPaperCatalogRecordKeyValues(scope, list) >= 0;
  }
  bool ChangedEntryValues(const String& entryId, const String& sizeName, KeyValuePairList& list) override {
    return m_session && m_session->GetPaperCatalogSizeKeyValues(entryId, sizeName, list) >= 0;
  }
  bool MemberDefaults(const String& memberId, KeyValuePairList& list) override {
    return m_session && m_session->GetPaperCatalogRecordKeyValues(memberId, list) >= 0;
  }
  void Complete(const String& entryId, KeyValuePairList& list, const String& sizeName) override {
    if (m_session) m_session->AdjustCatalogKeyValues(entryId, list, sizeName);
  }

 private:
  QVUISession* m_session;
};

// May return the address of the caller's local fallback, so the result must not outlive the
// calling method.
QVDlgContainer::Lists* ListsOr(SessionLists& fallback) { return ListsSlot() ? ListsSlot().Get() : &fallback; }

}  // namespace

// ListsOr prefers the object set here to the session's own lists. Only the pointer is held, so the
// object has to stay alive for as long as it is set.
QVDlgContainer::Lists* QVDlgContainer::SetLists(Lists* lists) { return ListsSlot().Set(lists); }

QVDlgContainer::CatalogEntryReader QVDlgContainer::SetCatalogEntryReader(CatalogEntryReader reader) {
  return EntryReader().Set(std::move(reader));
}

// `id` is cleared first, so without a reader it comes out empty. Callers here ignore the result
// and go by the id: UpdateCatalogControlStates takes an empty one as nothing selected.
bool QVDlgContainer::ReadCatalogEntryId(QVUIBase& control, String& id) {
  id.clear();
  return EntryReader() && EntryReader()(control, id);
}

// Finds the control by counting matches down. The decrement sits behind the key test, so only
// controls with this key count: occurrence 0 gives the first match, 1 skips one and gives the
// second. Null when there are too few.
QVUIBase* QVDlgContainer::ControlForKey(const String& key, int occurrence) {
  if (!m_settings) return nullptr;
  for (QVUIBase* control : m_settings->Controls())
    if (control->GetKey() == key && occurrence-- == 0) return control;
  return nullptr;
}

// Converts through the first control with the key and fails with -1 when there is none, unlike
// DialogValueToDisplay, which asks the model and so also works for a key without a control.
int32_t QVDlgContainer::DialogDisplayToValue(const String& key, const String& text, String& value) {
  if (QVUIBase* control = ControlForKey(key))
    if (control->DisplayToValue(text, value)) return 0;
  return -1;
}

int32_t QVDlgContainer::DialogValueToDisplay(const String& key, const String& value, String& text) {
  const ZQControlInfo* model = ModelOf(GetInstance());
  if (!model || model->ValueToDisplayWithSize(key, value, text, -1) < 0) return -1;
  return 0;
}

// Returns how many numbers were read: "612 792" gives 2, "612" gives 1 and leaves `second` at 0.
// An empty text gives a negative result with both at 0.
int QVDlgContainer::ScanText(const String& text, double& first, double& second) {
  first = second = 0;
  const std::string utf8(text.utf8_str());
  return std::sscanf(utf8.c_str(), "%lf %lf", &first, &second);
}

// Appends the control's pair to `list`, followed by a companion pair for a page size control when
// there is a model. Existing entries stay, so collecting a key twice leaves two pairs, of which
// FindPair sees the first.
void QVDlgContainer::CollectControlValue(KeyValuePairList& list, QVUIBase* control, QVDlgContainer* dialog) {
  if (!control) return;
  const ZQControlInfo* model = ModelOf(control->GetInstance());
  const String key = control->GetKey();
  const String shown = ShownText(*control);
  StringPair first(key, String());
  bool converted = false;
  if (key == L"*ZQPCMID") {
    // "*" is the id that CatalogEntryValues turns into a wildcard for every key.
    if (shown == Translate(L"Document Setting")) first.value = L"*";
    else ReadCatalogEntryId(*control, first.value);
    // Set even when no id could be read: the pair then carries an empty value instead of the shown
    // text, which is not an id.
    converted = true;
  } else {
    converted = control->DisplayToValue(shown, first.value);
  }
  bool second = false;
  StringPair custom;
  if (control->GetControlKind() == qvui::kKindPageSize && model) {
    const bool pageSize = Handles(*control, L"*PageSize");
    // The companion is appended for a named size too, with "False", so the list states explicitly
    // that no custom size applies.
    custom = StringPair(pageSize ? ZQControlInfo::GetCustomPageSizeKey() : String(L"*CustomPrintSize"), L"False");
    second = true;
    // The test needs the value converted above. For a custom size the measurements go into the
    // companion pair, while the main pair holds just the option's name.
    if (model->IsPageSizeKey(first)) {
      auto* size = dynamic_cast<QVUIPageSize*>(control);
      custom.value = size ? size->GetCustomSizeValue() : String();
      first.value = pageSize ? ZQControlInfo::GetCustomPageSizeOption() : String(L"CustomPrintSize");
      converted = true;
    }
  }
  // Two fallbacks: the first control of the dialog with this key may convert the text, otherwise
  // the text itself becomes the value. `dialog` may be null.
  if (!converted) {
    String value;
    if (dialog && dialog->DialogDisplayToValue(key, shown, value) >= 0) first.value = value;
    else first.value = shown;
  }
  list.push_back(first);
  if (second) list.push_back(custom);
}

// Works in three stages: turn the list's value into display text, set it, then read it back to
// learn whether the control took it. A key missing from the list leaves the control as it is.
void QVDlgContainer::ShowListValue(QVDlgContainer& dialog, const KeyValuePairList& list, QVUIBase* control) {
  if (!control) return;
  const String key = control->GetKey();
  const StringPair* pair = FindPair(list, key);
  if (!pair) return;
  const ZQControlInfo* model = ModelOf(control->GetInstance());
  QVUISession* session = GetUISession(control->GetInstance());
  String value = pair->value;
  String shown;
  const bool sizeControl = Handles(*control, L"*PageSize") || Handles(*control, L"*ZQPrintSize");
  const String customOption = !sizeControl || Handles(*control, L"*PageSize") ? ZQControlInfo::GetCustomPageSizeOption()
                                                                              : String(L"CustomPrintSize");
  const bool comboBased = dynamic_cast<QVUIComboBox*>(control) != nullptr;
  // A named size shown as a custom size, by its feed direction: the custom
  // option with that size, as a custom size the list holds would be.
  bool namedAsCustom = false;
  if (sizeControl && comboBased && dialog.ShowsNamedSizesAsCustom() && model) {
    int32_t w = 0, h = 0;
    // A size of 0 by 0 is not treated as custom. The numbers are divided by 1000 for the text:
    // 612000 and 792000 become "612.000 792.000" with short edge feed and "792.000 612.000"
    // otherwise.
    if (model->GetCustomSizeInfo(value, w, h, L"Point") >= 0 && (w || h)) {
      const bool shortFirst = session && session->IsShortEdgeFeed(value);
      const int32_t a = shortFirst ? std::min(w, h) : std::max(w, h);
      const int32_t b = shortFirst ? std::max(w, h) : std::min(w, h);
      shown = String::Format(L"%.3f %.3f", a / 1000.0, b / 1000.0);
      value = customOption;
      namedAsCustom = true;
    }
  }
  if (namedAsCustom || (model && model->IsPageSizeKey(StringPair(key, value)))) {
    // A named size already has its text. Otherwise it comes from the list's companion pair, the
    // page size one before the print size one.
    if (!namedAsCustom) {
      const StringPair* custom = FindPair(list, ZQControlInfo::GetCustomPageSizeKey());
      if (!custom) custom = FindPair(list, L"*CustomPrintSize");
      if (custom) shown = custom->value;
    }
    // The dialog gets the plain measurements here, before the control's own wording replaces them
    // below.
    if (!shown.empty()) dialog.OnCustomSizeText(shown);
    // The size choice takes a size text in and gives its shown text.
    String text = shown;
    if (control->ValueToDisplay(customOption, text)) shown = text;
  } else if (shown.empty()) {
    // The control converts first, and the model is the fallback. In between a placeholder is
    // resolved: for the key "*MediaType" the value "MediaTypeDEF" is the key without its asterisk
    // plus "DEF", and the default replaces it before the model is asked.
    if (!control->ValueToDisplay(value, shown)) {
      // The key's default placeholder: the description's default.
      if (model && value == key.Mid(1) + L"DEF") model->GetPPDDefault(key, value);
      dialog.DialogValueToDisplay(key, value, shown);
      if (shown.empty() && Handles(*control, L"*ZQSizeName")) shown = pair->value;
    }
  }
  // A wildcard nothing converts is shown as itself, so that a control that
  // does not offer it shows the key's current value below.
  if (shown.empty() && ZQMMSetting::IsWildcard(pair->value)) shown = pair->value;
  if (shown.empty()) return;
  // Remembered before the text is set, so that the earlier selection can be put back if the
  // control does not take the text.
  int index = control->GetSelectedIndex();
  control->SetValueText(shown);
  if (ShownText(*control) == shown) return;
  // The control does not offer the text.
  if (ZQMMSetting::IsWildcard(pair->value)) {
    String current, text;
    if (model && model->GetCurrentValue(key, current) == 0 && model->ValueToDisplayWithSize(key, current, text, -1) >= 0 &&
        !text.empty()) {
      control->SetValueText(text);
      index = control->GetSelectedIndex();
    }
  } else if (sizeControl && comboBased) {
    // The text goes in at the front, which is why index 0 selects it afterwards.
    wxArrayString items;
    control->GetItemTexts(items, 0);
    items.Insert(shown, 0);
    control->SetItems(items, true);
    index = 0;
  }
  // A control that had no selection falls back to its first item.
  control->SelectIndex(index < 0 ? 0 : index);
}

void QVDlgContainer::CatalogEntryValues(const String& entryId, KeyValuePairList& list) {
  const ZQControlInfo* model = ModelOf(GetInstance());
  SessionLists session(GetInstance());
  Lists* lists = ListsOr(session);
  if (!model) return;
  if (entryId != L"*") {
    lists->EntryValues(entryId, list);
  } else {
    // For "*" the first entry or member only supplies the keys: each value is then overwritten
    // with "*", so its real settings never reach the controls.
    const String first = model->IsConfigModeOn() ? model->GetPaperCatalogMemberId(0) : model->GetPaperCatalogEntryId(0);
    lists->EntryValues(first, list);
    for (StringPair& p : list) p.value = L"*";
  }
  // In config mode the size name and the page size keys are dropped, so showing an entry leaves
  // those controls alone. SelectPaperCatalog is the path that fills them.
  if (model->IsConfigModeOn()) {
    list.RemoveAll(L"*ZQSizeName", false);
    list.RemoveAll(model->GetPageSizeKey(), false);
    list.RemoveAll(model->GetCustomSizeKey(), false);
  }
}

void QVDlgContainer::ShowCatalogEntry(const String& entryId, QVUIBase*) {
  KeyValuePairList list;
  CatalogEntryValues(entryId, list);
  // Keys without a control are skipped, because ShowListValue returns on null. The whole list goes
  // along since a custom size needs its companion pair.
  for (const StringPair& p : list) ShowListValue(*this, list, ControlForKey(p.key));
}

void QVDlgContainer::ShowScopeValues(const String& scope) {
  const ZQControlInfo* model = ModelOf(GetInstance());
  SessionLists session(GetInstance());
  Lists* lists = ListsOr(session);
  if (!model) return;
  KeyValuePairList list;
  lists->ScopeValues(scope, list);
  if (model->IsConfigModeOn()) {
    list.RemoveAll(L"*ZQSizeName", false);
    list.RemoveAll(model->GetPageSizeKey(), false);
    list.RemoveAll(model->GetCustomSizeKey(), false);
  }
  for (const StringPair& p : list) ShowListValue(*this, list, ControlForKey(p.key));
}

void QVDlgContainer::CatalogSelectionValues(const String& sizeName, const String& entryId, KeyValuePairList& list) {
  const ZQControlInfo* model = ModelOf(GetInstance());
  // With the id "-1" the list stays untouched, so SelectPaperCatalog then shows nothing and still
  // returns 0.
  if (!model || entryId == L"-1") return;
  SessionLists session(GetInstance());
  Lists* lists = ListsOr(session);
  // The order matters: Complete adjusts the pairs fetched here, and the user's page size is
  // applied to the finished list.
  lists->ChangedEntryValues(entryId, sizeName, list);
  lists->Complete(entryId, list, sizeName);
  model->ApplyUserPageSize(list);
}

int32_t QVDlgContainer::SelectPaperCatalog(const String& sizeName, const String& entryId, QVUIBase*) {
  const ZQControlInfo* model = ModelOf(GetInstance());
  if (!model || !model->IsConfigModeOn()) return 0;
  String id = entryId;
  // An empty id means the entry currently chosen in the catalog control, and without that control
  // the call fails.
  if (id.empty()) {
    QVUIBase* catalog = ControlForKey(L"*ZQPCMID");
    if (!catalog) return ZQ_FAILED;
    ReadCatalogEntryId(*catalog, id);
  }
  KeyValuePairList list;
  CatalogSelectionValues(sizeName, id, list);
  for (const StringPair& p : list) ShowListValue(*this, list, ControlForKey(p.key));
  return 0;
}

bool QVDlgContainer::CheckPaperCatalogEntry(const String& entryId, KeyValuePairList& refused, int context,
                                            const String& memberId) {
  QVUISession* session = GetUISession(GetInstance());
  // Without a session the result is true and `refused` stays as it was passed in.
  return !session || session->CheckPaperCatalogEntry(entryId, refused, memberId);
}

void QVDlgContainer::SetSizeNameText(const String& text, QVUIBase*) {
  if (QVUIBase* sizeName = ControlForKey(L"*ZQSizeName")) sizeName->SetValueText(text);
}

int32_t QVDlgContainer::GetSizeNameText(String& text, QVUIBase*) {
  QVUIBase* sizeName = ControlForKey(L"*ZQSizeName");
  if (!sizeName) return ZQ_FAILED;
  text = ShownText(*sizeName);
  return 0;
}

void QVDlgContainer::EnableCatalogControls(QVUIBase*) {
  const ZQControlInfo* model = ModelOf(GetInstance());
  if (!model || !model->IsConfigModeOn()) return;
  KeyValuePairList keys;
  model->GetPaperCatalogEntries(keys);
  const String pageSizeKey = model->GetPageSizeKey();
  for (const StringPair& k : keys) {
    QVUIBase* control = ControlForKey(k.key);
    if (!control) continue;
    // The page-size choice keeps its own disabled state.
    wxWindow* inner = control->GetInnerControl();
    if (k.key == pageSizeKey && inner && !inner->IsEnabled()) continue;
    control->Enable(true);
    control->Refresh();
  }
}

void QVDlgContainer::UpdateCatalogControlStates() {
  const ZQControlInfo* model = ModelOf(GetInstance());
  QVUISession* session = GetUISession(GetInstance());
  if (!model || !session || !model->IsConfigModeOn()) return;
  QVUIBase* catalog = ControlForKey(L"*ZQPCMID");
  if (!catalog) return;
  String id;
  ReadCatalogEntryId(*catalog, id);
  // Both an empty id and "-1" count as no selection.
  const bool selected = !id.empty() && id != L"-1";
  const bool readOnly = session->IsAnySelectedJobReadOnly();
  const bool lockMedia = model->IsStoredOptionNotNo() && model->DisableMediaKeysWhenPCSelected();
  KeyValuePairList keys;
  model->GetPaperCatalogEntries(keys);
  const String pageSizeKey = model->GetPageSizeKey();
  for (const StringPair& k : keys) {
    if (k.key.CmpNoCase(pageSizeKey) == 0) continue;
    QVUIBase* control = ControlForKey(k.key);
    if (!control) continue;
    // The size name follows the selection, the other keys oppose it. With an entry selected and
    // `lockMedia` set, the size name is on and the others are off; with nothing selected it is the
    // reverse. Without `lockMedia` the others stay on. A read-only job then turns all of them off.
    bool enable = k.key == L"*ZQSizeName" ? selected : !(selected && lockMedia);
    if (readOnly) enable = false;
    control->Enable(enable);
    control->Refresh();
  }
}

int32_t QVDlgContainer::ReloadCatalogKeepSizeName() {
  const ZQControlInfo* model = ModelOf(GetInstance());
  if (!model || !model->IsConfigModeOn()) return ZQ_FAILED;
  QVUIBase* sizeName = ControlForKey(L"*ZQSizeName");
  QVUIBase* catalog = ControlForKey(L"*ZQPCMID");
  if (!sizeName || !catalog) return ZQ_FAILED;
  // Read before the reload, because the change handling that follows may write another size name.
  // It is put back last, and an empty text is not written.
  const String kept = ShownText(*sizeName);
  catalog->ReloadCatalogOptions();
  OnControlChanged(catalog, true);
  if (!kept.empty()) sizeName->SetValueText(kept);
  return 0;
}

// Returns true when nothing differs, and also when there is no model. Each mismatch is added to
// `differences` as the key and the control's label.
bool QVDlgContainer::CompareControlsWithList(const String& entryId, std::vector<StringPair>& differences,
                                             int occurrence, const String& memberId) {
  const ZQControlInfo* model = ModelOf(GetInstance());
  SessionLists session(GetInstance());
  Lists* lists = ListsOr(session);
  if (!model) return true;
  KeyValuePairList list;
  String sizeText;
  // With a member id the member's defaults are the basis, and the entry's size text helps complete
  // them. Otherwise the entry's own values are used and the size text stays empty.
  if (!memberId.empty()) {
    lists->MemberDefaults(memberId, list);
    model->GetPaperCatalogSizeText(entryId, memberId, sizeText);
  } else {
    lists->EntryValues(entryId, list);
  }
  lists->Complete(entryId, list, sizeText);
  if (QVUIBase* range = ControlForKey(L"PaperRange"))
    if (ShownText(*range) == L"1-") return true;
  bool same = true;
  const StringPair* listCustom = FindPair(list, ZQControlInfo::GetCustomPageSizeKey());
  for (const StringPair& p : list) {
    if (model->IsConfigModeOn() && p.key == L"*ZQSizeName") continue;
    QVUIBase* control = ControlForKey(p.key, occurrence);
    // Only the controls that the catalog governs (disabled) are compared.
    if (!control || control->IsEnabled()) continue;
    String value;
    DialogDisplayToValue(p.key, ShownText(*control), value);
    const bool wildcard = ZQMMSetting::IsWildcard(value);
    // A wildcard cannot be compared with a concrete value, so the control's current value takes
    // its place.
    if (wildcard) control->ReadCurrentValue(value);
    // Custom sizes are compared as numbers, since the texts may differ in form: "612 792" equals
    // "612.000 792.000". The order counts, so "792 612" is a difference.
    if (listCustom && model->IsPageSizeKey(StringPair(p.key, value))) {
      String custom;
      if (wildcard) {
        custom = model->FormatCustomPageSize(-1);
      } else if (auto* size = dynamic_cast<QVUIPageSize*>(control)) {
        custom = size->GetCustomSizeValue();
      }
      double w1 = 0, h1 = 0, w2 = 0, h2 = 0;
      ScanText(custom, w1, h1);
      ScanText(listCustom->value, w2, h2);
      if (w1 != w2 || h1 != h2) {
        differences.emplace_back(p.key, control->GetControlLabel());
        same = false;
      }
      // The size has settled this key, so the option's name is not compared as well.
      continue;
    }
    if (value != p.value) {
      differences.emplace_back(p.key, control->GetControlLabel());
      same = false;
    }
  }
  return same;
}
