/*
 * Keeps a drop-down list in step with one setting of the model: options become items, the picked
 * item becomes the stored value, and constraints disable or colour items. Loading a value first
 * checks whether the items still are the key's options (m_optionItems, m_optionTexts), rebuilds a
 * stale list, and gives a value that no option shows an item of its own. Committing goes by
 * position while the items stand in option order and by text once they are sorted. Code that
 * replaces items therefore has to end by renewing that record. The custom-size and catalog dialogs
 * are reached through replaceable functions.
 */
#include "quillset/ui/controls/QVUIComboBox.h"

#include <algorithm>

#include "framework/Seam.h"
#include "platform/os/Settings.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMMSetting.h"
#include "quillset/qvmanager/QVServer.h"
#include "quillset/qvmanager/QVUIConfig.h"
#include "quillset/session/QVSessionFrame.h"
#include "quillset/session/QVUISession.h"
#include "quillset/uibase/controls/Combo.h"
#include "quillset/uibase/controls/Events.h"
#include "quillset/uibase/controls/Measure.h"
#include "quillset/uitext/TextWrap.h"
#include "quillset/uitext/Translate.h"

namespace {

// The items and the record in m_optionTexts have to be sorted by this same order; with two
// different orders ItemsAreOptionTexts would fail and the list would pass for the control's own.
void SortTexts(std::vector<String>& texts) {
  std::sort(texts.begin(), texts.end(), [](const String& a, const String& b) { return CompareTextNoCaseThenCase(a, b) < 0; });
}

}  // namespace

// With kStyleDeferItems no inner box is made here and m_combo stays null until FillItems runs,
// which is why the methods below test it.
QVUIComboBox::QVUIComboBox(int instance, wxWindow* parent, const String& key, long style, int innerKind)
    : m_innerKind(innerKind) {
  Create(instance, parent, key, style | qvui::kStyleNoStateIconDW);
  Bind(EVT_CNCOMBO_DROPDOWN, &QVUIComboBox::OnDropDown, this);
  Bind(EVT_CNPOPUP_CLOSED, &QVUIComboBox::OnPopupDismissed, this);
  if (!(style & qvui::kStyleDeferItems)) {
    std::vector<String> options;
    GetOptions(options, NeedsExtraOption());
    FillItems(options);
    // Set directly, without the comparison in NoteOptionItems, because the items were made from
    // these very texts a line earlier.
    m_optionItems = true;
    m_optionTexts = options;
  }
  RefreshState();
}

// Leaves m_optionItems false, so ApplyValueText takes the given items for the control's own list:
// it neither rebuilds them from the model nor appends an item for an unlisted value.
QVUIComboBox::QVUIComboBox(int instance, wxWindow* parent, const String& key, const String& label,
                           const std::vector<String>& options, long style, int innerKind)
    : m_innerKind(innerKind) {
  CreateWithLabel(instance, parent, key, label, style | qvui::kStyleNoStateIconDW);
  Bind(EVT_CNCOMBO_DROPDOWN, &QVUIComboBox::OnDropDown, this);
  Bind(EVT_CNPOPUP_CLOSED, &QVUIComboBox::OnPopupDismissed, this);
  FillItems(options);
  RefreshState();
}

void QVUIComboBox::FillItems(const std::vector<String>& options) {
  wxArrayString texts;
  for (const String& o : options) texts.Add(o);
  // Stays an invalid colour when there is no session or UI configuration, and is handed to the box
  // like that.
  wxColour colour;
  QVUISession* s = GetSession();
  if (s && s->GetUIConfig()) {
    const UIColour& c = s->GetUIConfig()->m_themeColour;
    colour = wxColour(c.red, c.green, c.blue, c.alpha);
  }
  m_combo = CreateComboBox(wxID_ANY, texts, colour, wxDefaultPosition, wxDefaultSize, m_innerKind);
  if (!m_combo) return;
  SetInner(m_combo);
  AddWindow(m_combo, FromDIP(2));
}

void QVUIComboBox::FillOrReplaceItems(const std::vector<String>& options, bool refit) {
  if (!m_combo) {
    FillItems(options);
    return;
  }
  wxArrayString texts;
  for (const String& o : options) texts.Add(o);
  SetItems(texts, refit);
}

CNComboBox* QVUIComboBox::GetComboBox() const { return dynamic_cast<CNComboBox*>(m_combo); }

int QVUIComboBox::FindItem(const wxString& text) const { return m_combo ? m_combo->FindString(text) : -1; }

// With items A, B, C and a stored value X that none of them shows, X gets item 3: m_unlisted
// becomes 3, m_unlistedValue keeps X, and the item is selected. Listed values, and lists the
// control made itself, go the base class's way.
bool QVUIComboBox::ApplyValueText(const String& value) {
  // Has to come first: the extra item of the previous value would make the item count differ from
  // m_optionTexts, and the list would no longer be recognised as the key's options.
  DropUnlistedItem();
  const bool ownItems = !m_optionItems || !m_combo || !ItemsAreOptionTexts();
  // Items made before the model's options changed (a list the server sent
  // since) are made again: an item's place stands for its option.
  if (!ownItems) {
    std::vector<String> options;
    GetOptions(options, NeedsExtraOption());
    if (m_sortedOptions) SortTexts(options);
    // ReplaceWithOptions ends in NoteOptionItems, so items and record agree again before FindItem
    // searches them below.
    if (options != m_optionTexts) ReplaceWithOptions(m_sortedOptions);
  }
  String text;
  const bool shown = ValueToDisplay(value, text);
  // An option whose display text is empty counts as listed, since there is no text to search for.
  const bool listed = shown && (text.empty() || FindItem(text) >= 0);
  if (listed || ownItems || value.empty() || value == L"*" || IsEmptyString(value)) return QVUIBaseControl::ApplyValueText(value);
  // While this is set CommitValue returns at once, so selecting the item by code writes nothing to
  // the job.
  SetUpdating(true);
  m_unlistedValue = value;
  const ZQControlInfo* model = GetModel();
  if (!shown || text.empty()) text = model ? model->ShownValueText(GetKey(), value, -1) : value;
  m_unlisted = m_combo->Append(text, true);
  m_combo->SetSelection(m_unlisted);
  m_combo->Refresh();
  SetUpdating(false);
  return true;
}

// One text added, changed or moved is enough for false. The box has to exist; the callers test
// m_combo first.
bool QVUIComboBox::ItemsAreOptionTexts() const {
  if (static_cast<int>(m_optionTexts.size()) != m_combo->GetCount()) return false;
  for (int i = 0; i < m_combo->GetCount(); ++i)
    if (m_optionTexts[static_cast<size_t>(i)] != m_combo->GetString(i)) return false;
  return true;
}

void QVUIComboBox::DropUnlistedItem() {
  if (m_unlisted < 0) return;
  // The box may have been emptied or shortened since the item was appended, hence the check
  // against the count.
  if (m_combo && m_unlisted < m_combo->GetCount()) m_combo->Delete(m_unlisted);
  m_unlisted = -1;
  m_unlistedValue.clear();
}

// The text of the extra item need not be one the model can turn back into a value. The remembered
// value is given out only while that item is selected and the text is its own; other texts take
// the normal conversion.
bool QVUIComboBox::DisplayToValue(const String& text, String& value) {
  if (m_unlisted >= 0 && m_combo && m_combo->GetSelectionIndex() == m_unlisted &&
      text == String(m_combo->GetString(m_unlisted))) {
    value = m_unlistedValue;
    return true;
  }
  return QVUIBaseControl::DisplayToValue(text, value);
}

void QVUIComboBox::SetValueText(const wxString& text) {
  if (!m_combo) return;
  const int at = m_combo->FindString(text);
  m_combo->SetSelection(at);
  m_combo->Refresh();
}

void QVUIComboBox::GetValueText(wxString& out) {
  // Without a selection `out` keeps what the caller put in it.
  if (m_combo && m_combo->GetSelectionIndex() >= 0) out = m_combo->GetStringSelection();
}

void QVUIComboBox::SelectIndex(int index) {
  if (m_combo) m_combo->SetSelection(index);
}

int QVUIComboBox::GetSelectedIndex() { return m_combo ? m_combo->GetSelectionIndex() : -1; }

// Returns 0 in the cases that write nothing. With unsorted items A, B, C, picking B gives index 1,
// and ValueAt(1) supplies the value to store.
ZQResult QVUIComboBox::CommitValue() {
  if (IsUpdating()) return 0;
  // The job's unlisted value stays until an option is picked.
  if (m_unlisted >= 0 && GetSelectedIndex() == m_unlisted) return 0;
  // By position: a key whose display texts repeat still writes the chosen
  // option; no selection writes nothing.
  const int index = GetSelectedIndex();
  String value;
  if (m_sortedOptions) {
    // Sorted items no longer stand in the options' order: by their text.
    if (index < 0 || !m_combo || !DisplayToValue(m_combo->GetString(index), value)) return 0;
    return SetKeyValue(value);
  }
  if (!KeyBinding().ValueAt(index, value)) return 0;
  return SetKeyValue(value);
}

void QVUIComboBox::RefreshItems(bool onlySelected) {
  const ZQControlInfo* model = GetModel();
  if (!m_combo || !model) return;
  int from = 0, to = m_combo->GetCount();
  if (onlySelected) {
    from = m_combo->GetSelectionIndex();
    to = from + 1;
    // No selection gives the empty range 0 to 0 in place of one starting at item -1.
    if (from < 0) to = from = 0;
  }
  for (int i = from; i < to; ++i) {
    String value;
    if (!DisplayToValue(m_combo->GetString(i), value)) continue;
    // An empty value names no option the model could be asked about, so just the colour is
    // renewed.
    if (!value.empty()) {
      bool constrained = false;
      model->IsOptionConstrained(StringPair(GetKey(), value), constrained);
      m_combo->SetItemEnabled(i, !constrained);
    }
    // An item without a colour of its own takes the box's default.
    wxColour colour;
    GetItemColour(value, colour);
    m_combo->SetItemColour(i, colour);
  }
  m_combo->Refresh();
}

// An item is disabled as soon as one entry rules its value out; the remaining entries are then not
// asked.
bool QVUIComboBox::MarkMixedMediaConflicts(const KeyValuePairList& entries, const String& text) {
  const ZQControlInfo* model = GetModel();
  if (!m_combo || !model) return false;
  bool any = false;
  for (int i = 0; i < m_combo->GetCount(); ++i) {
    String value;
    const wxString itemText = m_combo->GetString(i);
    if (!DisplayToValue(itemText, value)) {
      value.clear();
      // The shown item may have a text that converts to no value; the setting's current value then
      // stands in for it.
      if (itemText == text) ReadCurrentValue(value);
    }
    if (value.empty()) continue;
    bool constrained = false;
    for (const StringPair& entry : entries) {
      // Entries for this control's own key are passed over, as they would be tested against its
      // own options.
      if (entry.key == GetKey()) continue;
      StringPair by = entry;
      // A wildcard entry holds no value to test against, so the setting's current value takes its
      // place.
      if (ZQMMSetting::IsWildcard(by.value)) model->GetCurrentValue(by.key, by.value);
      if (model->IsOptionConstrainedBy(StringPair(GetKey(), value), by, constrained) >= 0 && constrained) break;
      // The call may have set the flag while returning a negative result; without this reset the
      // last entry could disable the item by mistake.
      constrained = false;
    }
    m_combo->SetItemEnabled(i, !constrained);
    wxColour colour;
    if (GetItemColour(value, colour) && colour.IsOk()) m_combo->SetItemColour(i, colour);
    any = any || constrained;
  }
  m_combo->Refresh();
  return any;
}

// The selection follows the text, not the position. With B selected, new items C, B select 1 and
// new items C, D fall back to 0; where nothing was selected, nothing is afterwards. Of several
// equal texts the last one is taken.
void QVUIComboBox::SetItems(const wxArrayString& texts, bool refit) {
  if (!m_combo) return;
  // Clear removes the extra item together with the rest, so just its index has to be forgotten.
  m_unlisted = -1;
  const bool had = m_combo->GetSelectionIndex() >= 0;
  const wxString old = had ? m_combo->GetStringSelection() : wxString();
  m_combo->Clear();
  int select = had ? 0 : -1;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    m_combo->Append(texts[i], true);
    if (had && texts[i] == old) select = int(i);
  }
  if (texts.empty()) select = -1;
  if (refit) FitWidthToItems();
  m_combo->SetSelection(select);
  NoteOptionItems();
}

// Overwrites from `first` on, deletes what is left over and appends what is missing. Items A, B,
// C, D with `first` 1 and texts X, Y become A, X, Y.
void QVUIComboBox::ReplaceItems(const wxArrayString& texts, int first) {
  if (!m_combo) return;
  // An extra item in the replaced part is overwritten or deleted below, so its index would point
  // at an ordinary option.
  if (m_unlisted >= first) m_unlisted = -1;
  const int noted = m_combo->GetMaxTextWidth();
  std::size_t next = 0;
  for (int i = std::max(first, 0); i < m_combo->GetCount();) {
    if (next < texts.size()) {
      m_combo->SetString(i, texts[next++], true);
      ++i;
    } else {
      // The index stays put, because the next item has moved up to it.
      m_combo->Delete(i);
    }
  }
  for (; next < texts.size(); ++next) m_combo->Append(texts[next], true);
  wxArrayString all;
  GetItemTexts(all, 0);
  // Compared with the width noted before the change, so texts that fit cause no new layout.
  if (GetMaxTextWidth(all, this) > noted) {
    wxSize size = wxDefaultSize;
    if (ComputeBestWidth(all, size)) SetControlWidth(size.x);
  }
  m_combo->Refresh();
  NoteOptionItems();
}

void QVUIComboBox::GetItemTexts(wxArrayString& texts, int first) {
  if (!m_combo) return;
  for (int i = std::max(first, 0); i < m_combo->GetCount(); ++i) texts.Add(m_combo->GetString(i));
}

namespace {

bool IsPaperCatalogDependentKey(const String& key) {
  std::vector<String> keys;
  ZQControlInfo::GetPaperCatalogKeys(keys);
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

}  // namespace

bool QVUIComboBox::ComputeBestWidth(const wxArrayString& texts, wxSize& size) {
  // The catalog-dependent choices keep one width whatever their options say.
  if (IsPaperCatalogDependentKey(GetKey())) {
    size.x = FromDIP(GetKey() == L"*ZQOutProfileNonSpot" ? 180 : 450);
    return true;
  }
  return QVUIBase::ComputeBestWidth(texts, size);
}

// Grows the box and never narrows it: a width at or below the present one returns at once.
void QVUIComboBox::SetControlWidth(int width) {
  if (!m_combo) return;
  wxWindow* face = m_combo->GetFace();
  const int now = face ? face->GetSize().x : m_combo->GetSize().x;
  if (width <= now) return;
  if (face) {
    face->SetMinSize(wxSize(width, -1));
    face->SetSize(wxSize(width, face->GetSize().y));
  }
  m_combo->SetMinSize(wxSize(width, -1));
  m_combo->SetSize(wxSize(width, m_combo->GetSize().y));
  m_combo->SetMinTextWidth(width);
  RefreshParentLayout(m_combo);
}

void QVUIComboBox::FitWidthToItems() {
  wxArrayString all;
  GetItemTexts(all, 0);
  wxSize size = wxDefaultSize;
  if (ComputeBestWidth(all, size)) SetControlWidth(size.x);
}

// `sort` has to agree with m_sortedOptions, because NoteOptionItems orders its copy by the member.
void QVUIComboBox::ReplaceWithOptions(bool sort) {
  std::vector<String> options;
  GetOptions(options, NeedsExtraOption());
  if (sort) SortTexts(options);
  wxArrayString texts;
  TextVectorToArray(options, texts);
  ReplaceItems(texts, 0);
}

// m_optionTexts is filled even when the items turn out to be another list; m_optionItems tells
// whether it describes them.
void QVUIComboBox::NoteOptionItems() {
  std::vector<String> options;
  GetOptions(options, NeedsExtraOption());
  if (m_sortedOptions) SortTexts(options);
  m_optionTexts = options;
  m_optionItems = ItemsAreOptionTexts();
}

void QVUIComboBox::SetSortedOptions(bool sorted) {
  m_sortedOptions = sorted;
  if (sorted) ReplaceWithOptions(true);
}

void QVUIComboBox::ReloadOptions() {
  if (GetKey() != L"*ZQCurveAdjust") return;
  m_sortedOptions = true;
  ReplaceWithOptions(true);
}

void QVUIComboBox::ReloadCatalogOptions() {
  if (IsPaperCatalogDependentKey(GetKey())) ReplaceWithOptions(m_sortedOptions);
}

void QVUIComboBox::ApplyItemBitmaps() {
  if (!m_combo) return;
  for (int i = 0; i < m_combo->GetCount(); ++i) {
    String value;
    if (!DisplayToValue(m_combo->GetString(i), value)) continue;
    m_combo->SetItemBitmap(i, GetItemBitmap(value));
  }
}

void QVUIComboBox::OnDropDown(wxCommandEvent& event) {
  event.Skip();
  // A catalog-dependent list opens on options brought up to date first.
  if (IsPaperCatalogDependentKey(GetKey()))
    if (QVUISession* s = GetSession()) s->UpdatePaperCatalogDependents(GetKey());
  // Constraints may have changed through other settings since the last opening, so item states are
  // renewed at each one unless suppressed.
  if (!m_suppressRefresh) RefreshItems(false);
  if (HasItemBitmaps()) ApplyItemBitmaps();
  SetPending(true);
}

void QVUIComboBox::OnPopupDismissed(wxCommandEvent& event) {
  event.Skip();
  SetPending(false);
}

// One bound other than 0 is enough for true; four zeros mean that no limits were set.
bool QVUIComboBox::GetCustomSizeLimits(std::pair<int32_t, int32_t>& width, std::pair<int32_t, int32_t>& height,
                                       bool& mark, bool swapIfFlagged) const {
  const bool swap = swapIfFlagged && m_swapRanges;
  width = swap ? m_heightRange : m_widthRange;
  height = swap ? m_widthRange : m_heightRange;
  mark = m_limitMark;
  return width.first || width.second || height.first || height.second;
}

void QVUIComboBox::SetCustomSizeLimits(const std::pair<int32_t, int32_t>& width,
                                       const std::pair<int32_t, int32_t>& height, bool swap, bool mark) {
  m_widthRange = width;
  m_heightRange = height;
  m_swapRanges = swap;
  m_limitMark = mark;
}

namespace {

// A static inside the function is made at first use, so a dialog can be set even during another
// file's static initialisation.
qv::Seam<QVUIComboBox::CustomSizeDialog>& SizeDialog() {
  static qv::Seam<QVUIComboBox::CustomSizeDialog> dialog;
  return dialog;
}

qv::Seam<QVUIComboBox::CatalogPicker>& Catalog() {
  static qv::Seam<QVUIComboBox::CatalogPicker> picker;
  return picker;
}

}  // namespace

QVUIComboBox::CustomSizeDialog QVUIComboBox::SetCustomSizeDialog(CustomSizeDialog dialog) {
  return SizeDialog().Set(std::move(dialog));
}

QVUIComboBox::CatalogPicker QVUIComboBox::SetCatalogPicker(CatalogPicker picker) {
  return Catalog().Set(std::move(picker));
}

// With keepModel the dialog starts from the job's size, and that size is put back after OK, so the
// choice travels in `sizeText` alone. Without it the dialog starts empty, the choice stays in the
// job, and a size other than zero is remembered for the next time.
bool QVUIComboBox::EditCustomSize(String& sizeText, bool keepModel) {
  const ZQControlInfo* model = GetModel();
  QVUISession* s = GetSession();
  if (!model || !s || !SizeDialog()) return false;
  CustomSizeRequest request;
  QVServer* server = s->GetServer();
  const bool substrate = server && server->IsSubstrateSizeByWidth();
  request.title = Translate(qvui::CustomSizeTitle(substrate));
  request.widthKey = model->GetCustomWidthKey();
  request.widthLabel = Translate("Width");
  request.heightKey = model->GetCustomHeightKey();
  request.heightLabel = Translate("Height");
  request.unitKey = model->GetCustomUnitsKey();
  model->GetCurrentValue(request.unitKey, request.unitValue);
  const String start = keepModel ? model->FormatCustomPageSize(-1) : String();
  request.sizeText = start;
  bool mark = false;
  bool limits = GetCustomSizeLimits(request.widthRange, request.heightRange, mark, false);
  if (keepModel) {
    if (!limits) {
      model->GetCustomWidthRange(request.widthRange.first, request.widthRange.second);
      model->GetCustomHeightRange(request.heightRange.first, request.heightRange.second);
      limits = true;
    }
    request.widthLabel += L"(" + Translate("Feed edge") + L"*)";
    request.feedEdge = true;
  }
  // The limits stand in for the settings' own while the dialog is open; a
  // size of the job's outside them is put back after a cancel, unclamped.
  const String held = model->FormatCustomPageSize(-1);
  std::pair<int32_t, int32_t> width = request.widthRange, height = request.heightRange;
  if (limits) s->GetCustomSizeKeys(width, height);
  SetPending(true);
  const bool ok = SizeDialog()(this, request);
  SetPending(false);
  if (ok) {
    sizeText = request.sizeText;
    s->States().SetCustomPageSize(sizeText);
  }
  if (limits) s->GetCustomSizeKeys(width, height);
  if (!ok) {
    if (limits) s->States().SetCustomPageSize(held);
    return false;
  }
  if (keepModel) {
    // `start` was read before the dialog opened, so this undoes the size set on OK above.
    s->States().SetCustomPageSize(start);
    if (QVSessionFrame* frame = GetFrame()) frame->UpdateJobOverview(String(), String());
  } else if (!qvui::IsZeroCustomSize(sizeText)) {
    // A zero size never replaces the remembered one.
    qvos::WriteUserSetting("UI/LastCustomSize", sizeText);
  }
  return true;
}

bool QVUIComboBox::SelectPaperCatalogEntry(String& entryId) {
  if (!Catalog()) return false;
  SetPending(true);
  const bool ok = Catalog()(this, GetInstance(), entryId);
  SetPending(false);
  return ok;
}
