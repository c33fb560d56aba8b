/*
 * Implements the setting controls on their common base: combo, picture buttons, radios, check box,
 * integer and decimal spins, text field and print range. A value is loaded by turning it into a
 * display text and setting that on the inner windows; a commit reads them back, by position or by
 * text, and writes to the model. The commits here return at once while the control is updating
 * itself. Unusable input is dropped silently by a commit and reported by Validate, which loss of
 * focus starts for spins and ranges. The pending flag, raised around pickers and prompts opened
 * here, keeps the focus they take from starting another check.
 */
#include "quillset/ui/controls/QVUIControls.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/dirdlg.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/radiobut.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/utils.h>
#include <wx/valtext.h>

#include "platform/os/Prompt.h"
#include "platform/os/Settings.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMMSetting.h"
#include "quillset/qvmanager/QVUIConfig.h"
#include "quillset/uibase/controls/Events.h"
#include "quillset/uitext/QVCtrlData.h"
#include "quillset/uitext/TextWrap.h"
#include "quillset/uitext/Translate.h"
#include "quillset/qvmanager/QVServer.h"
#include "quillset/session/QVSessionFrame.h"
#include "quillset/session/QVUISession.h"
#include "quillset/uibase/controls/Combo.h"
#include "quillset/uibase/controls/KeptSize.h"
#include "quillset/uibase/controls/Measure.h"
#include "quillset/uibase/controls/FloatSpin.h"
#include "quillset/uibase/controls/SpinCtrl.h"
#include "quillset/uibase/controls/TextCtrl.h"

using qvui::RangeRow;

namespace {

// Button labels are made with Escaped, so they have to pass through here before they are compared
// with a plain option text. Works on a copy because the helper changes its argument.
wxString Stripped(const wxString& label) {
  wxString text = label;
  StripMnemonicsInPlace(text);
  return text;
}

wxString Escaped(const wxString& label) {
  wxString text = label;
  EscapeMnemonics(text);
  return text;
}

// A focus event carries no window when, for instance, another program takes the focus; -1 then
// stands for that.
int FocusId(wxWindow* window) { return window ? window->GetId() : -1; }

}  // namespace

// ---- combo box -------------------------------------------------------------------

QVUIComboBox::QVUIComboBox(int instance, wxWindow* parent, const String& key, long style, int innerKind)
    : m_innerKind(innerKind) {
  Create(instance, parent, key, style | qvui::kStyleNoStateIconDW);
  Bind(EVT_CNCOMBO_DROPDOWN, &QVUIComboBox::OnDropDown, this);
  Bind(EVT_CNPOPUP_CLOSED, &QVUIComboBox::OnPopupDismissed, this);
  // With deferred items there is no inner box yet. The methods below test m_combo for that reason,
  // and FillOrReplaceItems makes the box at its first call.
  if (!(style & qvui::kStyleDeferItems)) {
    std::vector<String> options;
    GetOptions(options, NeedsExtraOption());
    FillItems(options);
  }
  RefreshState();
}

// The given texts replace the key's in the list, but CommitValue still looks up the keyword by
// position. They have to stand in the order of the model's keywords.
QVUIComboBox::QVUIComboBox(int instance, wxWindow* parent, const String& key, const String& label,
                           const std::vector<String>& options, long style, int innerKind)
    : m_innerKind(innerKind) {
  CreateWithLabel(instance, parent, key, label, style | qvui::kStyleNoStateIconDW);
  Bind(EVT_CNCOMBO_DROPDOWN, &QVUIComboBox::OnDropDown, this);
  Bind(EVT_CNPOPUP_CLOSED, &QVUIComboBox::OnPopupDismissed, this);
  FillItems(options);
  RefreshState();
}

// Each call makes another box and adds it to the layout, so a control that has one goes through
// FillOrReplaceItems.
void QVUIComboBox::FillItems(const std::vector<String>& options) {
  wxArrayString texts;
  for (const String& o : options) texts.Add(o);
  wxColour colour;
  QVUISession* s = GetSession();
  if (s && s->GetUIConfig()) {
    const UIColour& c = s->GetUIConfig()->m_themeColour;
    colour = wxColour(c.red, c.green, c.blue, c.alpha);
  }
  m_combo = CreateComboBox(wxID_ANY, texts, colour, wxDefaultPosition, wxDefaultSize, m_innerKind);
  if (!m_combo) return;
  SetInner(m_combo);
  AddWindow(m_combo, 2);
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

void QVUIComboBox::SetValueText(const wxString& text) {
  if (!m_combo) return;
  // A text without an item passes the not-found index on, so the former selection is not kept.
  const int at = m_combo->FindString(text);
  m_combo->SetSelection(at);
  m_combo->Refresh();
}

// `out` is left as it was when nothing is selected.
void QVUIComboBox::GetValueText(wxString& out) {
  if (m_combo && m_combo->GetSelectionIndex() >= 0) out = m_combo->GetStringSelection();
}

void QVUIComboBox::SelectIndex(int index) {
  if (m_combo) m_combo->SetSelection(index);
}

int QVUIComboBox::GetSelectedIndex() { return m_combo ? m_combo->GetSelectionIndex() : -1; }

ZQResult QVUIComboBox::CommitValue() {
  if (IsUpdating()) return 0;
  // By position: a key whose display texts repeat still writes the chosen
  // option; no selection writes nothing.
  const int index = GetSelectedIndex();
  String value;
  if (m_sortedOptions) {
    // Sorted items no longer stand in the options' order: by their text.
    if (index < 0 || !m_combo || !DisplayToValue(m_combo->GetString(index), value)) return 0;
    return SetKeyValue(value);
  }
  std::vector<String> keywords;
  // The keywords are read afresh at each commit, and without a model the list stays empty.
  // HasExtraOption tells the lookup whether the items include one that has no keyword in this
  // list.
  if (ZQControlInfo* model = GetModel()) model->GetOptionKeys(GetKey(), keywords);
  if (!qvui::KeywordForIndex(keywords, index, HasExtraOption(), value)) return 0;
  return SetKeyValue(value);
}

void QVUIComboBox::RefreshItems(bool onlySelected) {
  ZQControlInfo* model = GetModel();
  if (!m_combo || !model) return;
  int from = 0, to = m_combo->GetCount();
  if (onlySelected) {
    from = m_combo->GetSelectionIndex();
    to = from + 1;
    // Turns "nothing selected" into the empty range 0 to 0, as the loop would otherwise start at
    // item -1.
    if (from < 0) to = from = 0;
  }
  for (int i = from; i < to; ++i) {
    String value;
    // An item whose text converts to no value keeps its present state and colour.
    if (!DisplayToValue(m_combo->GetString(i), value)) continue;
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

// Tests each item's value against the entries one at a time. The first entry that rules it out
// disables the item, and the result tells whether that happened to at least one.
bool QVUIComboBox::MarkMixedMediaConflicts(const KeyValuePairList& entries, const String& text) {
  ZQControlInfo* model = GetModel();
  if (!m_combo || !model) return false;
  bool any = false;
  for (int i = 0; i < m_combo->GetCount(); ++i) {
    String value;
    const wxString itemText = m_combo->GetString(i);
    if (!DisplayToValue(itemText, value)) {
      value.clear();
      // The item being shown may have a text of its own making; what the setting holds now is then
      // tested for it.
      if (itemText == text) ReadCurrentValue(value);
    }
    if (value.empty()) continue;
    bool constrained = false;
    for (const StringPair& entry : entries) {
      if (entry.key == GetKey()) continue;
      StringPair by = entry;
      // `by` is a copy, so filling in the current value for a wildcard leaves the caller's list as
      // it is.
      if (ZQMMSetting::IsWildcard(by.value)) model->GetCurrentValue(by.key, by.value);
      if (model->IsOptionConstrainedBy(StringPair(GetKey(), value), by, constrained) >= 0 && constrained) break;
      // Clears a flag set by a call that reported failure; after the last entry it would otherwise
      // count as a conflict.
      constrained = false;
    }
    m_combo->SetItemEnabled(i, !constrained);
    wxColour colour;
    // Unlike RefreshItems, this leaves the colour alone for an item that has none of its own.
    if (GetItemColour(value, colour) && colour.IsOk()) m_combo->SetItemColour(i, colour);
    any = any || constrained;
  }
  m_combo->Refresh();
  return any;
}

// Keeps the selection by text. If "Tray 2" was selected and now stands third, index 2 is selected;
// if it is gone, the first item is; an empty list ends with none. A list without a selection stays
// without one.
void QVUIComboBox::SetItems(const wxArrayString& texts, bool refit) {
  if (!m_combo) return;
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
}

// Reuses the existing items where it can. Five items, `first` 2 and one new text: item 2 is
// overwritten, items 3 and 4 are deleted, and items 0 and 1 stay untouched. More texts than items
// are appended at the end.
void QVUIComboBox::ReplaceItems(const wxArrayString& texts, int first) {
  if (!m_combo) return;
  const int noted = m_combo->GetMaxTextWidth();
  std::size_t next = 0;
  for (int i = std::max(first, 0); i < m_combo->GetCount();) {
    if (next < texts.size()) {
      m_combo->SetString(i, texts[next++], true);
      ++i;
    } else {
      // No step forward here: the following item has taken this index.
      m_combo->Delete(i);
    }
  }
  for (; next < texts.size(); ++next) m_combo->Append(texts[next], true);
  wxArrayString all;
  GetItemTexts(all, 0);
  // The layout is touched just when the widest text exceeds the one noted before the change.
  if (GetMaxTextWidth(all, this) > noted) {
    wxSize size = wxDefaultSize;
    if (ComputeBestWidth(all, size)) SetControlWidth(size.x);
  }
  m_combo->Refresh();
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

// The texts are not measured for keys that depend on the paper catalog, so reloading their lists
// does not make the window jump.
bool QVUIComboBox::ComputeBestWidth(const wxArrayString& texts, wxSize& size) {
  // The catalog-dependent choices keep one width whatever their options say.
  if (IsPaperCatalogDependentKey(GetKey())) {
    size.x = FromDIP(GetKey() == L"*ZQOutProfileNonSpot" ? 180 : 450);
    return true;
  }
  return QVUIBase::ComputeBestWidth(texts, size);
}

void QVUIComboBox::SetControlWidth(int width) {
  if (!m_combo) return;
  wxWindow* face = m_combo->GetFace();
  // The face decides the present width where there is one. A request that is not wider ends here,
  // so the control can grow but not shrink.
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

// Sorting breaks the link between position and keyword. Callers that sort have m_sortedOptions
// set, which makes CommitValue go by text.
void QVUIComboBox::ReplaceWithOptions(bool sort) {
  std::vector<String> options;
  GetOptions(options, NeedsExtraOption());
  if (sort) std::sort(options.begin(), options.end(),
                      [](const String& a, const String& b) { return CompareTextNoCaseThenCase(a, b) < 0; });
  wxArrayString texts;
  TextVectorToArray(options, texts);
  ReplaceItems(texts, 0);
}

void QVUIComboBox::SetSortedOptions(bool sorted) {
  m_sortedOptions = sorted;
  if (sorted) ReplaceWithOptions(true);
}

void QVUIComboBox::ReloadOptions() {
  // Other keys ignore this reload. For this one the list stays sorted from now on, so later
  // commits go by text.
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

// The options are brought up to date before states and pictures are applied, since both go over
// the items as they stand. The pending flag set at the end lasts until OnPopupDismissed.
void QVUIComboBox::OnDropDown(wxCommandEvent& event) {
  event.Skip();
  // A catalog-dependent list opens on options brought up to date first.
  if (IsPaperCatalogDependentKey(GetKey()))
    if (QVUISession* s = GetSession()) s->UpdatePaperCatalogDependents(GetKey());
  if (!m_suppressRefresh) RefreshItems(false);
  if (HasItemBitmaps()) ApplyItemBitmaps();
  SetPending(true);
}

void QVUIComboBox::OnPopupDismissed(wxCommandEvent& event) {
  event.Skip();
  SetPending(false);
}

// With a width of 100 to 300 and a height of 200 to 500, a swapped control asked with
// swapIfFlagged gives 200 to 500 as width and 100 to 300 as height. The stored ranges do not
// change.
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

// One dialog function serves all combos. It is empty until SetCustomSizeDialog is called, and
// EditCustomSize then returns false.
QVUIComboBox::CustomSizeDialog& SizeDialog() {
  static QVUIComboBox::CustomSizeDialog dialog;
  return dialog;
}

QVUIComboBox::CatalogPicker& Catalog() {
  static QVUIComboBox::CatalogPicker picker;
  return picker;
}

}  // namespace

// The former function is handed back so that a caller can restore it later.
QVUIComboBox::CustomSizeDialog QVUIComboBox::SetCustomSizeDialog(CustomSizeDialog dialog) {
  CustomSizeDialog previous = SizeDialog();
  SizeDialog() = std::move(dialog);
  return previous;
}

QVUIComboBox::CatalogPicker QVUIComboBox::SetCatalogPicker(CatalogPicker picker) {
  CatalogPicker previous = Catalog();
  Catalog() = std::move(picker);
  return previous;
}

// keepModel asks for a size without changing the job: the job's size is the starting point and is
// written back after OK. Otherwise the new size stays in the job and, unless zero, becomes the
// remembered last size. `sizeText` is written on OK alone.
bool QVUIComboBox::EditCustomSize(String& sizeText, bool keepModel) {
  ZQControlInfo* model = GetModel();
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
      // From here on the model's own ranges are treated like limits set on the control, so they
      // too are handed to the session around the dialog.
      limits = true;
    }
    request.widthLabel += L"(" + Translate("Feed edge") + L"*)";
    request.feedEdge = true;
  }
  // The limits stand in for the settings' own while the dialog is open.
  std::pair<int32_t, int32_t> width = request.widthRange, height = request.heightRange;
  // Has its counterpart with the same two pairs after the dialog, before the cancel return. Keep
  // it ahead of any new exit.
  if (limits) s->GetCustomSizeKeys(width, height);
  SetPending(true);
  const bool ok = SizeDialog()(this, request);
  SetPending(false);
  if (ok) {
    sizeText = request.sizeText;
    model->SetCustomPageSize(sizeText);
  }
  if (limits) s->GetCustomSizeKeys(width, height);
  if (!ok) return false;
  if (keepModel) {
    // The dialog's size went into the model above; this puts back the one read at the start.
    model->SetCustomPageSize(start);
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

QVUIComboPopup::QVUIComboPopup(int instance, wxWindow* parent, const String& key, long style)
    : QVUIComboBox(instance, parent, key, style) {}

ZQResult QVUIComboPopup::CommitValue() { return QVUIComboBox::CommitValue(); }

// ---- picture buttons ----------------------------------------------------------------

namespace {

// Centres the picture on a plate of the given size: a picture 20 wide on a plate 32 wide starts at
// 6. A button without a picture asks for size 0 by 0, and the bitmap is then made 1 by 1, as one
// without any extent cannot be drawn on.
wxBitmap Face(const wxBitmap& picture, const wxSize& size, const wxColour& background, bool sunken) {
  wxBitmap face(std::max(size.x, 1), std::max(size.y, 1));
  wxMemoryDC dc(face);
  dc.SetBackground(wxBrush(background));
  dc.Clear();
  if (picture.IsOk()) dc.DrawBitmap(picture, (size.x - picture.GetWidth()) / 2, (size.y - picture.GetHeight()) / 2, true);
  dc.SetPen(wxPen(sunken ? wxColour(96, 96, 96) : wxColour(160, 160, 160)));
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  dc.DrawRectangle(0, 0, size.x, size.y);
  // The bitmap has to be released from the device context before it can be used elsewhere.
  dc.SelectObject(wxNullBitmap);
  return face;
}

}  // namespace

// The faces for the button's states are drawn once here, so a later change of state just picks
// another bitmap. Pressed and selected share a face, which makes a chosen button look held down.
CUBitmapButton::CUBitmapButton(wxWindow* parent, int id, const wxBitmap& picture, const wxSize& size)
    : CBmpButton(parent, id, Face(picture, size, *wxWHITE, false), size) {
  m_bmpNormal = Face(picture, size, *wxWHITE, false);
  m_bmpSelected = Face(picture, size, wxColour(192, 192, 192), true);
  m_bmpPressed = m_bmpSelected;
  m_bmpHover = Face(picture, size, wxColour(192, 192, 192), false);
  // Drawn on the parent's background in place of white, so that a disabled button recedes.
  m_bmpDisabled = Face(picture, size, parent->GetBackgroundColour(), false);
}

void CUBitmapButton::SetPressed(bool pressed) {
  SetSelected(pressed);
  Refresh();
}

QVUIBitmapButtons::QVUIBitmapButtons(int instance, wxWindow* parent, const String& key, long style) {
  Create(instance, parent, key, style);
}

// m_buttons and m_values grow together, so one index serves both. Values beyond the last picture
// still get a button, an empty one.
void QVUIBitmapButtons::AddButtonsFromPictures(const std::vector<String>& values, const std::vector<wxBitmap>& pictures) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  for (std::size_t i = 0; i < values.size(); ++i) {
    const wxBitmap picture = i < pictures.size() ? pictures[i] : wxBitmap();
    const wxSize size = picture.IsOk() ? picture.GetSize() : wxSize(0, 0);
    auto* button = new CUBitmapButton(this, wxID_ANY, picture, size);
    m_buttons.push_back(button);
    m_values.push_back(values[i]);
    row->Add(button, 0, wxRIGHT | wxTOP | wxBOTTOM, 2);
  }
  if (!m_buttons.empty()) SetInner(m_buttons.front());
  AddSizer(row, 0, 0);
}

// The second kind of button. m_values runs parallel to m_drawn here and to m_buttons above, and
// the lookups turn to m_drawn just when m_buttons is empty, so one control has to keep to one
// kind.
CBmpButton* QVUIBitmapButtons::AddDrawnButton(int id, const wxSize& size, const String& value, const wxBitmap& picture,
                                              wxSizer* sizer) {
  auto* button = new CBmpButton(this, id, picture, size);
  m_drawn.push_back(button);
  m_values.push_back(value);
  if (sizer) sizer->Add(button);
  return button;
}

CBmpButton* QVUIBitmapButtons::GetButton(int index) const {
  if (!IsValidIndex(index)) return nullptr;
  if (!m_buttons.empty()) return m_buttons[std::size_t(index)];
  return m_drawn[std::size_t(index)];
}

void QVUIBitmapButtons::SetValueText(const wxString& text) {
  String value;
  DisplayToValue(text, value);
  int at = -1;
  for (std::size_t i = 0; i < m_values.size(); ++i)
    if (!value.empty() && m_values[i] == value) at = int(i);
  SelectIndex(at);
}

// The result is empty both without a selection and for a button whose value is empty.
void QVUIBitmapButtons::GetValueText(wxString& out) {
  const int index = GetSelectedIndex();
  out.clear();
  if (index < 0 || std::size_t(index) >= m_values.size() || m_values[std::size_t(index)].empty()) return;
  String text;
  ValueToDisplay(m_values[std::size_t(index)], text);
  out = text;
}

void QVUIBitmapButtons::SelectIndex(int index) {
  // An index of -1 equals no position and so releases the whole group.
  for (std::size_t i = 0; i < m_buttons.size(); ++i) m_buttons[i]->SetPressed(int(i) == index);
}

int QVUIBitmapButtons::GetSelectedIndex() {
  for (std::size_t i = 0; i < m_buttons.size(); ++i)
    if (m_buttons[i]->IsPressed()) return int(i);
  if (m_buttons.empty())
    for (std::size_t i = 0; i < m_drawn.size(); ++i)
      if (m_drawn[i]->IsSelected()) return int(i);
  return -1;
}

void QVUIBitmapButtons::EnableItems(bool enable) {
  QVUIBaseControl::EnableItems(enable);
  for (CUBitmapButton* b : m_buttons) {
    b->Enable(enable);
    b->Refresh();
  }
  if (m_buttons.empty())
    for (CBmpButton* b : m_drawn) {
      b->Enable(enable);
      b->UpdateHoverState();
    }
}

// Several buttons behave like radios: the clicked one goes down and the others come up. A lone
// button is a switch, and a second click releases it. Skip just marks the event, so handlers that
// run after this one find the new states already set.
void QVUIBitmapButtons::OnButton(wxCommandEvent& event) {
  event.Skip();
  for (CUBitmapButton* b : m_buttons) {
    if (b == event.GetEventObject()) {
      if (m_buttons.size() == 1 && b->IsPressed()) {
        b->SetPressed(false);
        break;
      }
      b->SetPressed(true);
    } else if (b->IsPressed()) {
      b->SetPressed(false);
    }
  }
}

// The text goes into the tooltip as well, because the faces show a picture and no label.
void QVUIBitmapButtons::SetButtonText(int index, const wxString& text) {
  CBmpButton* button = GetButton(index);
  if (!button) return;
  button->SetToolTip(text);
  button->SetLabel(text);
}

void QVUIBitmapButtons::SetButtonEnabled(int index, bool enable) {
  CBmpButton* button = GetButton(index);
  if (!button) return;
  button->Enable(enable);
  button->UpdateHoverState();
}

// ---- radios -----------------------------------------------------------------------

QVUIRadioButton::QVUIRadioButton(int instance, wxWindow* parent, const String& key, long style) {
  Create(instance, parent, key, style);
  std::vector<String> options;
  // Asked for without the extra option, so that a button's position equals its keyword's position;
  // CommitValue relies on that.
  GetOptions(options, false);
  m_buttons = AddRadioGroup(options, style, 0);
  if (!m_buttons.empty()) SetInner(m_buttons.front());
  SetItemCount(int(m_buttons.size()));
  RefreshState();
}

// Looks for a button with that label first and then for the model's display text at the same
// position, which serves groups whose buttons are labelled differently from the options.
void QVUIRadioButton::SetValueText(const wxString& text) {
  for (wxRadioButton* b : m_buttons) b->SetValue(false);
  for (wxRadioButton* b : m_buttons)
    if (Stripped(b->GetLabel()) == text) {
      b->SetValue(true);
      return;
    }
  std::vector<String> options;
  if (ZQControlInfo* model = GetModel()) model->GetOptionDisplayTexts(GetKey(), options);
  for (std::size_t i = 0; i < options.size() && i < m_buttons.size(); ++i)
    if (options[i] == text) {
      m_buttons[i]->SetValue(true);
      return;
    }
}

// The counterpart of SetValueText: a label the model does not know is replaced by the option text
// at its position, so the result can be converted to a value. With label "Left" on button 1 and
// options "None", "Left edge", the result is "Left edge".
void QVUIRadioButton::GetValueText(wxString& out) {
  const int index = GetSelectedIndex();
  if (index < 0) {
    out.clear();
    return;
  }
  out = Stripped(m_buttons[std::size_t(index)]->GetLabel());
  std::vector<String> options;
  if (ZQControlInfo* model = GetModel()) model->GetOptionDisplayTexts(GetKey(), options);
  if (std::find(options.begin(), options.end(), String(out)) == options.end() && std::size_t(index) < options.size())
    out = options[std::size_t(index)];
}

void QVUIRadioButton::SelectIndex(int index) {
  for (wxRadioButton* b : m_buttons) b->SetValue(false);
  if (index >= 0 && std::size_t(index) < m_buttons.size()) m_buttons[std::size_t(index)]->SetValue(true);
}

int QVUIRadioButton::GetSelectedIndex() {
  for (std::size_t i = 0; i < m_buttons.size(); ++i)
    if (m_buttons[i]->GetValue()) return int(i);
  return -1;
}

// Goes by position, so neither a differing label nor two equal ones can lead to the wrong keyword.
// No button on writes nothing.
ZQResult QVUIRadioButton::CommitValue() {
  if (IsUpdating()) return 0;
  std::vector<String> keywords;
  if (ZQControlInfo* model = GetModel()) model->GetOptionKeys(GetKey(), keywords);
  String value;
  if (!qvui::KeywordForIndex(keywords, GetSelectedIndex(), false, value)) return 0;
  return SetKeyValue(value);
}

// ---- tab-strip radios ----------------------------------------------------------------

QVUICustomRadios::QVUICustomRadios(int instance, wxWindow* parent, const wxArrayString& texts, const wxSize& spacing,
                                   const String& key, const String& label, long style)
    : m_texts(texts) {
  CreateWithLabel(instance, parent, key, label, style | qvui::kStyleNoLabel);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  int widest = 0, height = 0;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    // Just the first button carries wxRB_GROUP; a second one with it would start another group and
    // end the mutual exclusion.
    auto* b = MakeKept<wxRadioButton>(this, wxID_ANY, Escaped(texts[i]), wxDefaultPosition, wxDefaultSize,
                                i == 0 ? wxRB_GROUP : 0, wxDefaultValidator, "radioButton");
    m_buttons.push_back(b);
    sizer->AddSpacer(spacing.y / 2);
    sizer->Add(b, 0, wxLEFT, spacing.x / 2);
    sizer->AddSpacer(spacing.y / 2);
    // The widest button sets the cell, its height included.
    const wxSize best = b->GetBestSize();
    if (best.x > widest) {
      widest = best.x;
      height = best.y;
    }
  }
  // An empty strip that holds the column at the widest button plus the spacing, whatever the
  // single buttons take up.
  sizer->Add(widest + spacing.x, 0);
  // Best widths of 50, 80 and 60 with a height of 17 and a spacing of 20 by 10 give a cell of 99
  // by 27. OnPaint draws with these numbers, so they have to match the spacers added above.
  m_cell = wxSize(spacing.x + widest - 1, height + spacing.y);
  m_mainSizer->Add(sizer, 0, 0, 0);
  SetItemCount(int(m_buttons.size()));
  if (!m_buttons.empty()) SetInner(m_buttons.front());
  Bind(wxEVT_PAINT, &QVUICustomRadios::OnPaint, this);
}

// m_texts holds the texts as given, before escaping, so they compare directly.
void QVUICustomRadios::SetValueText(const wxString& text) {
  const int at = m_texts.Index(text);
  SelectIndex(at == wxNOT_FOUND ? -1 : at);
}

void QVUICustomRadios::GetValueText(wxString& out) {
  const int index = GetSelectedIndex();
  out = index < 0 ? wxString() : m_texts[std::size_t(index)];
}

void QVUICustomRadios::SelectIndex(int index) {
  // A native group always keeps one button on: "none" is this control's own.
  m_checked = index >= 0 && std::size_t(index) < m_buttons.size() ? index : -1;
  for (std::size_t i = 0; i < m_buttons.size(); ++i) m_buttons[i]->SetValue(int(i) == m_checked);
  Refresh();
}

// Asks m_checked and not the buttons, as they cannot express that none is chosen.
int QVUICustomRadios::GetSelectedIndex() { return m_checked; }

// m_checked has to follow the click here, since GetSelectedIndex reads nothing else. It is set
// before the event travels on, so a commit further along sees the new choice.
void QVUICustomRadios::OnRadioButton(wxCommandEvent& event) {
  for (std::size_t i = 0; i < m_buttons.size(); ++i)
    if (m_buttons[i] == event.GetEventObject()) m_checked = int(i);
  Refresh();
  event.Skip();
}

bool QVUICustomRadios::EnableButton(int index, bool enable) {
  if (index < 0 || std::size_t(index) >= m_buttons.size()) return false;
  return m_buttons[std::size_t(index)]->Enable(enable);
}

// Draws a tab strip: a line under each cell and a right edge beside each but the checked one,
// which thus opens to the page. With cells of 99 by 27 and button 1 checked, the edge at x 99
// covers y 0 to 26 and 54 to 80, and the lines lie at y 26, 53 and 80.
void QVUICustomRadios::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  const int W = m_cell.x, H = m_cell.y;
  const int checked = GetSelectedIndex();
  const wxSize client = GetClientSize();
  dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
  int s = 0;
  for (std::size_t i = 0; i < m_buttons.size(); ++i) {
    if (int(i) != checked) dc.DrawLine(W, s, W, s + H - 1);
    dc.DrawLine(W, s + H - 1, 0, s + H - 1);
    s += H;
  }
  // Carries the right edge on below the last cell. It may run past the window, where it is
  // clipped.
  dc.DrawLine(W, s, W, s + client.y);
}

// ---- check box -----------------------------------------------------------------------

QVUICheckBox::QVUICheckBox(int instance, wxWindow* parent, const String& key, long style) {
  // The box carries the label itself, so the base is told to make none.
  Create(instance, parent, key, style | qvui::kStyleNoLabel);
  GetOnOffTexts(m_on, m_off);
  m_check = MakeKept<wxCheckBox>(this, wxID_ANY, Escaped(GetControlLabel()), wxDefaultPosition, wxDefaultSize, 0L,
                                 wxDefaultValidator, wxString("check"));
  SetInner(m_check);
  m_mainSizer->Add(m_check, 0, wxALIGN_CENTER_VERTICAL | wxBOTTOM | wxRIGHT, 2);
  if ((style & qvui::kStyleStateIcons) && HasStateIconFor()) {
    // The icons stand right of the box.
    BuildLabelRow(qvui::kStyleStateIcons | qvui::kStyleLabelBeside | qvui::kStyleNoLabel);
  }
  RefreshState();
}

void QVUICheckBox::SetValueText(const wxString& text) {
  String value;
  DisplayToValue(text, value);
  // Anything but the "on" value clears the box, a text that could not be converted included.
  m_check->SetValue(value == m_on);
  ApplyButtonRule();
}

void QVUICheckBox::GetValueText(wxString& out) {
  String text;
  ValueToDisplay(m_check->GetValue() ? m_on : m_off, text);
  out = text;
}

void QVUICheckBox::SelectIndex(int index) {
  // Index 0 is off and any other index is on; GetSelectedIndex answers with 0 or 1.
  m_check->SetValue(index != 0);
  ApplyButtonRule();
}

int QVUICheckBox::GetSelectedIndex() { return m_check->GetValue() ? 1 : 0; }

void QVUICheckBox::EnableItems(bool enable) {
  QVUIBaseControl::EnableItems(enable);
  ApplyButtonRule();
}

void QVUICheckBox::OnCheckBox(wxCommandEvent& event) {
  ApplyButtonRule();
  event.Skip();
}

// Buttons inside the control can be used just while the box is checked and the control is enabled.
// Setting a wxCheckBox by code sends no event, so each place that changes either state calls this
// itself.
void QVUICheckBox::ApplyButtonRule() {
  if (!m_buttonsFollow) return;
  for (wxWindow* child : GetChildren())
    if (auto* b = dynamic_cast<wxButton*>(child)) b->Enable(m_check->GetValue() && IsEnabled());
}

// ---- integer spin --------------------------------------------------------------------

QVUISpinCtrl::QVUISpinCtrl(int instance, wxWindow* parent, const String& key, long style) {
  Create(instance, parent, key, style);
  AddWindow(MakeSpin(wxSP_ARROW_KEYS), 2);
  RefreshState();
}

// Leaves m_spin unset. The other methods use it without a test, so the derived class has to call
// MakeSpin before any of them can run.
QVUISpinCtrl::QVUISpinCtrl(int instance, wxWindow* parent, const String& key, long style, DeferSpin) {
  Create(instance, parent, key, style);
}

CNSpinCtrl* QVUISpinCtrl::MakeSpin(long spinStyle) {
  // A key without range still gets a spin, of 0 to 1.
  m_spin = CreateSpinForKey(spinStyle);
  if (!m_spin) m_spin = CreateSpinCtrl(0, 1, 1, spinStyle);
  SetInner(m_spin);
  SetRangeToolTip();
  return m_spin;
}

// The tip quotes the spin's present bounds and has to be renewed after each SetRange.
void QVUISpinCtrl::SetRangeToolTip() {
  m_spin->UnsetToolTip();
  m_spin->SetToolTip(qvui::FormatRangeText(m_spin->GetMin(), m_spin->GetMax()));
}

// Shared by CommitValue and Validate, so that an empty field is not stored by one and refused by
// the other.
bool QVUISpinCtrl::EmptyAllowed() const { return IsMultiJobSelection() || NeedsExtraOption(); }

void QVUISpinCtrl::SetValueText(const wxString& text) {
  long value = 0;
  // A number outside the range is not pulled to the nearest bound: with 1 to 99, "12" is shown and
  // "120" leaves the field empty.
  if (!text.empty() && qvui::ParseIntegerInRange(text, m_spin->GetMin(), m_spin->GetMax(), false, value))
    SelectIndex(int(value));
  else
    m_spin->SetValueText(wxString());
}

void QVUISpinCtrl::GetValueText(wxString& out) { out = m_spin->GetTextValue(); }

// The index is the number itself. A disabled spin is enabled for the write and disabled again, so
// the caller finds the state it left.
void QVUISpinCtrl::SelectIndex(int index) {
  const bool disabled = !m_spin->IsEnabled();
  if (disabled) m_spin->Enable(true);
  m_spin->SetValueText(wxString::Format("%ld", long(index)));
  if (disabled) m_spin->Enable(false);
}

// An empty field gives 0, so a 0 from here does not prove that a number was entered.
int QVUISpinCtrl::GetSelectedIndex() {
  long value = 0;
  m_spin->GetTextValue().ToLong(&value);
  return int(value);
}

ZQResult QVUISpinCtrl::CommitValue() {
  if (IsUpdating()) return 0;
  long value = 0;
  const wxString text = m_spin->GetTextValue();
  // Only a number in range goes in while it is typed; the focus check
  // reports the rest.
  if (!qvui::ParseIntegerInRange(text, m_spin->GetMin(), m_spin->GetMax(), EmptyAllowed(), value)) return 0;
  // An accepted empty field is stored as an empty string; writing `value` would turn it into 0.
  return SetKeyValue(text.empty() ? String() : String::Format(L"%ld", value));
}

// Reports what CommitValue has passed over. The rejected number, the bounds and the text field go
// to the base, and the caller learns through `focusOnFailure` where the focus belongs.
bool QVUISpinCtrl::Validate(wxWindow** focusOnFailure) {
  if (!IsRangeCheckOn()) return true;
  long value = 0;
  if (qvui::ParseIntegerInRange(m_spin->GetTextValue(), m_spin->GetMin(), m_spin->GetMax(), EmptyAllowed(), value))
    return true;
  RejectOutOfRange(String::Format(L"%d", m_spin->GetMin()), String::Format(L"%d", m_spin->GetMax()), int(value),
                   m_spin->GetTextCtrl());
  if (focusOnFailure) *focusOnFailure = m_spin->GetTextCtrl();
  return false;
}

void QVUISpinCtrl::OnKillFocus(wxFocusEvent& event) {
  if (!m_validateOnFocusLoss || !GetParent() || !GetParent()->IsShown()) {
    event.Skip();
    return;
  }
  wxWindow* next = event.GetWindow();
  // Moving between the spin and its inner text field does not count as leaving the control.
  if (next && (next == m_spin || next->GetParent() == m_spin)) return;
  if (!qvui::ValidatesOnFocusLoss(FocusId(next), IsPending(), IsSummaryMode())) return;
  Validate(nullptr);
}

void QVUISpinCtrl::ReloadControl() {
  LoadValue();
  ZQControlInfo* model = GetModel();
  if (!model) return;
  const qvui::SpinRange range = qvui::KeySpinRange(*model, GetKey());
  // A range that does not come from the model is ignored, so the spin keeps its bounds, for
  // instance the fallback of 0 to 1.
  if (range.fromModel && (range.minimum != m_spin->GetMin() || range.maximum != m_spin->GetMax())) {
    m_spin->SetRange(int(range.minimum), int(range.maximum));
    SetRangeToolTip();
  }
}

// ---- decimal spin --------------------------------------------------------------------

QVUIFloatSpin::QVUIFloatSpin(int instance, wxWindow* parent, const String& key, long style) {
  Create(instance, parent, key, style);
  qvui::SpinRange range;
  if (ZQControlInfo* model = GetModel()) range = qvui::KeySpinRange(*model, key);
  // Values are stored as whole numbers with an implied decimal point: with two decimals 1.25 is
  // 125. m_scale, m_min and m_max describe the stored form, and the "shown" members the form in
  // the field. Both start out equal and part when the format, the scale or the unit changes.
  m_scale = range.decimals;
  m_shownScale = m_scale;
  m_min = range.minimum;
  m_max = range.maximum;
  m_shownMin = m_min;
  m_shownMax = m_max;
  m_spin = new CNFloatSpinCtrl(this, wxID_ANY, int(m_min), int(m_max), FormatOfScale(m_scale));
  auto* sizer = new wxBoxSizer(wxHORIZONTAL);
  sizer->Add(m_spin, 0, wxRIGHT, 2);
  sizer->Add(m_spin->GetRangeLabel(), 0, wxALIGN_CENTER_VERTICAL);
  SetInner(m_spin);
  AddSizer(sizer, wxBOTTOM, 2);
  // The spin's own bounds and range label follow the key's range.
  UpdateRange();
  RefreshState();
}

wxString QVUIFloatSpin::FormatOfScale(unsigned scale) {
  // Three decimals give "%.3f"; two give "%0.2f".
  return scale == 2 ? wxString("%0.2f") : wxString::Format("%%.%uf", scale);
}

namespace {

// A scaled value at another number of decimals (half away from zero).
int64_t Rescale(int64_t value, unsigned from, unsigned to) {
  for (; from < to; ++from) value *= 10;
  // Adding or taking off 5 before the division rounds away from zero: from three decimals to two,
  // 1255 becomes 1260 / 10 = 126 and -1255 becomes -126, while 1254 becomes 125.
  for (; from > to; --from) value = (value + (value < 0 ? -5 : 5)) / 10;
  return value;
}

}  // namespace

// Converts at the larger of the two scales so that no decimals are lost before the unit changes.
// 25.4 mm stored as 254 with one decimal and shown in inches with three goes 254, 25400, 1000 and
// appears as 1.000.
int64_t QVUIFloatSpin::ToShown(int64_t stored) const {
  const unsigned wide = std::max(m_scale, m_shownScale);
  const int64_t converted = qvui::ConvertScaledLength(Rescale(stored, m_scale, wide), m_storedUnit, GetDisplayUnit());
  return Rescale(converted, wide, m_shownScale);
}

// The same way back. Rounding on the way can land slightly outside the stored range, so
// DisplayToValue clamps the result.
int64_t QVUIFloatSpin::ToStored(int64_t shown) const {
  const unsigned wide = std::max(m_scale, m_shownScale);
  const int64_t converted =
      qvui::ConvertScaledLength(Rescale(shown, m_shownScale, wide), GetDisplayUnit(), m_storedUnit);
  return Rescale(converted, wide, m_scale);
}

void QVUIFloatSpin::SetShownScale(unsigned scale) {
  if (scale == m_shownScale) return;
  m_shownScale = scale;
  m_spin->SetFormat(FormatOfScale(scale));
  // Follows SetFormat because UpdateRange reads the spin's own number of decimals.
  UpdateRange();
}

// Parsing and formatting both get their separator here and so agree under a locale with a comma. A
// locale that names none falls back to a full stop.
wxUniChar QVUIFloatSpin::DecimalPoint() const {
  const wxString point = wxLocale::GetInfo(wxLOCALE_DECIMAL_POINT, wxLOCALE_CAT_NUMBER);
  return point.empty() ? wxUniChar('.') : point[0];
}

bool QVUIFloatSpin::EmptyAllowed() const { return IsMultiJobSelection() || NeedsExtraOption(); }

// Has to run after any change of unit, scale or format, since parsing checks against m_shownMin
// and m_shownMax. The spin counts in its own power, which need not equal m_shownScale, hence the
// second conversion for its bounds.
void QVUIFloatSpin::UpdateRange() {
  m_shownMin = ToShown(m_min);
  m_shownMax = ToShown(m_max);
  const unsigned power = unsigned(m_spin->GetPower());
  m_spin->SetRange(int(Rescale(m_shownMin, m_shownScale, power)), int(Rescale(m_shownMax, m_shownScale, power)));
}

void QVUIFloatSpin::SetValueText(const wxString& text) {
  int64_t value = 0;
  const wxUniChar point = DecimalPoint();
  // Keeps CommitValue from writing back while the text is being set.
  SetUpdating(true);
  if (!text.empty() && qvui::ParseDecimalInRange(text, m_shownScale, point, m_shownMin, m_shownMax, false, value))
    m_spin->ChangeTextSilently(qvui::FormatScaled(value, m_shownScale, point));
  else
    m_spin->ChangeTextSilently(wxString());
  SetUpdating(false);
}

void QVUIFloatSpin::GetValueText(wxString& out) { out = m_spin->GetTextValue(); }

void QVUIFloatSpin::SetNumberFormat(const wxString& format) {
  if (!m_spin) return;
  m_spin->SetFormat(format);
  const int digits = m_spin->GetDigitsOfFormat();
  // A format without a usable number of decimals, or with the present one, leaves scale and range
  // as they are.
  if (digits < 0 || unsigned(digits) == m_shownScale) return;
  // The field shows as many decimals as the format gives; values are
  // rounded to them on the way in and converted back on the way out.
  m_shownScale = unsigned(digits);
  UpdateRange();
  m_spin->SetFormat(format);
}

bool QVUIFloatSpin::DisplayToValue(const String& text, String& value) {
  const wxUniChar point = DecimalPoint();
  // Texts that are no decimal number, such as an option's name, are left to the base class. The
  // sign is allowed just when the shown minimum lies below zero.
  if (text.empty() || !qvui::IsValidDecimalText(text, m_shownScale, m_shownMin < 0, point))
    return QVUIBaseControl::DisplayToValue(text, value);
  int64_t scaled = 0;
  if (!qvui::ParseScaled(text, m_shownScale, point, scaled)) return QVUIBaseControl::DisplayToValue(text, value);
  // A stored maximum of 995 with one decimal appears as 100 without decimals. Typing 100 leads
  // back to 1000, which the clamp brings to 995.
  const int64_t stored = qvui::Clamp(ToStored(scaled), m_min, m_max);
  value = String::Format(L"%lld", static_cast<long long>(stored));
  return true;
}

bool QVUIFloatSpin::ValueToDisplay(const String& value, String& text) {
  if (value.empty() || IsEmptyString(value)) return QVUIBaseControl::ValueToDisplay(value, text);
  long long stored = 0;
  // False tells the caller that the stored value is not a number and has no text here.
  if (!value.ToLongLong(&stored)) return false;
  text = qvui::FormatScaled(ToShown(qvui::Clamp(stored, m_min, m_max)), m_shownScale, DecimalPoint());
  return true;
}

// Does not clamp, unlike ValueToDisplay, so a value beyond the range is named as it is.
String QVUIFloatSpin::FormatWithUnit(const String& value) {
  long long stored = 0;
  value.ToLongLong(&stored);
  return qvui::FormatScaled(ToShown(stored), m_shownScale, DecimalPoint()) + L" " + Translate(GetDisplayUnit());
}

ZQResult QVUIFloatSpin::CommitValue() {
  if (IsUpdating()) return 0;
  int64_t value = 0;
  const wxString text = m_spin->GetTextValue();
  // Checked in shown units, against the bounds the person sees; the conversion to the stored form
  // comes after.
  if (!qvui::ParseDecimalInRange(text, m_shownScale, DecimalPoint(), m_shownMin, m_shownMax, EmptyAllowed(), value))
    return 0;
  String stored;
  DisplayToValue(text, stored);
  return SetKeyValue(stored);
}

// Goes further than the integer spin: after the message the number handed back by the parser
// replaces the entry, is committed and announced, and the field gets the focus with its text
// selected for overtyping. A hidden parent or a switched-off range check counts as valid.
bool QVUIFloatSpin::Validate(wxWindow** focusOnFailure) {
  if (!IsRangeCheckOn() || !GetParent() || !GetParent()->IsShown()) return true;
  int64_t value = 0;
  const wxUniChar point = DecimalPoint();
  if (qvui::ParseDecimalInRange(m_spin->GetTextValue(), m_shownScale, point, m_shownMin, m_shownMax, EmptyAllowed(),
                                value))
    return true;
  ShowRangeError(qvui::FormatScaled(m_shownMin, m_shownScale, point),
                 qvui::FormatScaled(m_shownMax, m_shownScale, point));
  m_spin->SetValue(qvui::FormatScaled(value, m_shownScale, point));
  CommitValue();
  Announce(GetKey(), nullptr);
  // In the toolkit's convention -1, -1 selects the whole text.
  m_spin->SetTextSelection(-1, -1);
  m_spin->GetTextCtrl()->SetFocus();
  if (focusOnFailure) *focusOnFailure = m_spin->GetTextCtrl();
  return false;
}

void QVUIFloatSpin::OnKillFocus(wxFocusEvent& event) {
  if (IsPending() || !GetParent() || !GetParent()->IsShown()) return;
  wxWindow* next = event.GetWindow();
  // Focus that stays within the spin, on itself or its text field, starts no check.
  if (next && (next == m_spin || next->GetParent() == m_spin)) return;
  if (!qvui::ValidatesOnFocusLoss(FocusId(next), IsPending(), IsSummaryMode())) return;
  Validate(nullptr);
}

QVUIUnitSize::QVUIUnitSize(int instance, wxWindow* parent, const String& key, long style, const String& storedUnit,
                           const String& displayUnit)
    : QVUIFloatSpin(instance, parent, key, style) {
  // The base constructor has already worked out a range, but before the units were known; that is
  // why UpdateRange runs again at the end.
  m_storedUnit = storedUnit;
  if (ZQControlInfo* model = GetModel()) {
    // A unit flag of the key overrides the unit the caller passed, and millimetres are asked for
    // first.
    if (model->HasFlag(key, L"UnitMM"))
      m_storedUnit = L"MM";
    else if (model->HasFlag(key, L"UnitInches"))
      m_storedUnit = L"Inch";
  }
  m_displayUnit = displayUnit;
  UpdateRange();
}

bool QVUIUnitSize::HasUnit(const String& unit) const {
  return unit == L"Inch" || unit == L"MM" || unit == L"Point";
}

void QVUIUnitSize::SelectUnit(const String& unit) {
  // An unknown unit leaves the present one in place.
  if (HasUnit(unit)) m_displayUnit = unit;
  UpdateRange();
}

// ---- text field ----------------------------------------------------------------------

namespace {

QVUIEditText::FolderPicker& Picker() {
  static QVUIEditText::FolderPicker picker;
  return picker;
}

// `path` is both the starting folder and the result, and is left alone on cancel.
bool ShowFolderDialog(wxWindow* parent, const String& title, String& path) {
  wxDirDialog dialog(parent, title, path, wxDD_DEFAULT_STYLE | wxRESIZE_BORDER, wxDefaultPosition, wxDefaultSize,
                     "wxDirCtrl");
  if (dialog.ShowModal() != wxID_OK) return false;
  path = dialog.GetPath();
  return true;
}

}  // namespace

QVUIEditText::FolderPicker QVUIEditText::SetFolderPicker(FolderPicker picker) {
  FolderPicker previous = Picker();
  Picker() = std::move(picker);
  return previous;
}

namespace {

// Runs while the base class is being initialised, before Create has told the control its instance,
// so the session is looked up by number. Without a session or model the key counts as plain.
UIValueKind KindOfKey(int instance, const String& key) {
  QVUISession* s = GetUISession(instance);
  ZQControlInfo* model = s ? s->GetControlInfo() : nullptr;
  return model && qvui::IsSecretSetting(*model, key) ? UIValueKind::Secret : UIValueKind::Plain;
}

}  // namespace

QVUIEditText::QVUIEditText(int instance, wxWindow* parent, const String& key, long style, bool browse)
    : QVUIBaseControl(KindOfKey(instance, key)) {
  Create(instance, parent, key, style);
  qvui::TextFieldRules rules;
  if (ZQControlInfo* model = GetModel()) rules = qvui::MakeTextFieldRules(*model, key, style);
  int width = FromDIP(180);
  int height = -1;
  long textStyle = 0;
  const int average = GetCharWidth();
  // The branches exclude each other in this order: password, width by length, multi-line. A
  // password field therefore stays on one line. A width by length is the maximum times the average
  // character width, so 8 characters at 7 pixels give 56.
  if (rules.password) {
    textStyle |= wxTE_PASSWORD;
    if (rules.lengthWide) width = int(rules.maxLength) * average;
  } else if (rules.lengthWide) {
    width = int(rules.maxLength) * average;
  } else if (rules.multiLine) {
    textStyle |= wxTE_MULTILINE;
    // Adds the scroll bar's width so that it takes nothing from the text area.
    width += wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this);
    height = 6 * GetCharHeight();
  }
  m_text = new CNTextCtrl(this, wxID_ANY, wxDefaultPosition, wxSize(width, height), textStyle);
  if (rules.filter != qvui::kFilterNone) {
    m_text->filterStyle = rules.filter;
    m_text->allowSpace = rules.allowSpace;
    // An empty set of allowed characters leaves the filter to its style alone.
    if (!rules.allowed.empty()) m_text->SetCharFilter(rules.allowed);
  }
  if (rules.maxLength > 0) {
    // A multi-line field has no entry limit of its own here; the tip says it.
    if (!rules.multiLine) m_text->SetMaxLength(rules.maxLength);
    m_text->SetToolTip(CNTextCtrl::MaxLengthToolTip(int(rules.maxLength), rules.filter));
  }
  SetInner(m_text);
  AddWindow(m_text, 2);
  if (browse) {
    m_browse = MakeKept<wxButton>(this, wxID_ANY, Translate("Browse"), wxDefaultPosition, wxDefaultSize, 0,
                            wxDefaultValidator, "button");
    m_mainSizer->Add(m_browse, 0, wxALIGN_BOTTOM | wxLEFT | wxBOTTOM, 2);
  }
  RefreshState();
}

// ChangeValue sends no text event, so showing a stored value is not taken for typing.
void QVUIEditText::SetValueText(const wxString& text) { m_text->ChangeValue(text); }

void QVUIEditText::GetValueText(wxString& out) { out = m_text->GetValue(); }

// Asks the model about the stored values of the jobs and not the field, so a typed text has to be
// committed before this is called. A key without a minimum length passes.
bool QVUIEditText::Validate(wxWindow** focusOnFailure) {
  ZQControlInfo* model = GetModel();
  if (!model) return true;
  uint32_t minimum = 0;
  if (!qvui::GetMinLength(*model, GetKey(), minimum)) return true;
  const uint32_t maximum = model->GetNoteMaxLength(GetKey());
  if (qvui::FindTooShortJob(*model, GetKey(), minimum, maximum) < 0) return true;
  if (focusOnFailure) *focusOnFailure = m_text;
  wxString message = Translate("Password must be between %d - %d digits.");
  // Replacing one occurrence at a time puts the minimum into the first %d and the maximum into the
  // second; 4 and 12 read "between 4 - 12 digits".
  message.Replace("%d", wxString::Format("%u", minimum), false);
  // A maximum of 0 means that there is no upper limit and is shown as the infinity sign.
  message.Replace("%d", maximum ? wxString::Format("%u", maximum) : wxString(L"\u221e"), false);
  SetPending(true);
  qvos::ShowPrompt(message, Translate("Error") + Translate(": ") + GetControlLabel(), wxOK | wxICON_ERROR, this);
  SetPending(false);
  return false;
}

void QVUIEditText::OnButton(wxCommandEvent& event) {
  // m_browse is null for a field without the button, so other buttons go to the base class.
  if (event.GetEventObject() != m_browse || !m_browse) {
    QVUIBaseControl::OnButton(event);
    return;
  }
  String path = m_text->GetValue();
  if (BrowseFolder(path)) {
    SetValueText(path);
    // Needed because SetValueText sends no event that would lead to a commit.
    CommitValue();
  }
}

// `path` changes just on success. An empty one starts the picker in the home folder.
bool QVUIEditText::BrowseFolder(String& path) {
  String chosen = path.empty() ? String(wxGetHomeDir()) : path;
  SetPending(true);
  const bool ok = Picker() ? Picker()(this, GetControlLabel(), chosen) : ShowFolderDialog(this, GetControlLabel(), chosen);
  SetPending(false);
  // Checked whichever picker answered, as a replaced one may return a folder that does not exist.
  if (!ok || chosen.empty() || !wxFileName::DirExists(chosen)) return false;
  QVUISession* s = GetSession();
  // For a local server any existing folder will do. Otherwise, and also without a session or
  // server, the folder has to be a network path.
  if (s && s->GetServer() && s->GetServer()->IsLocalServer()) {
    path = chosen;
    return true;
  }
  if (!qvui::IsNetworkPath(chosen)) {
    wxString message = Translate("'%s' is not a network path!");
    message.Replace("%s", chosen, false);
    qvos::ShowPrompt(message, Translate("Error"), wxOK | wxICON_ERROR, this);
    return false;
  }
  path = chosen;
  return true;
}

// ---- print range ---------------------------------------------------------------------

QVUIPageRange::QVUIPageRange(int instance, wxWindow* parent, const String& key, long style) {
  CreateWithLabel(instance, parent, key, Translate("Print Range"), style | qvui::kStyleNoLabel);
  std::vector<String> options;
  GetOptions(options, false);
  wxStaticBoxSizer* box = CreateStaticBoxSizer();
  const wxString labels[3] = {Translate("Pages") + Translate(":"), Translate("Records") + Translate(":"),
                              Translate("Sheets") + Translate(":")};
  bool first = true;
  wxArrayString digits;
  digits.Add(",");
  digits.Add("-");
  for (int row = 0; row < 3; ++row) {
    auto* line = new wxBoxSizer(wxHORIZONTAL);
    if (std::size_t(row) < options.size()) {
      auto* option = MakeKept<wxRadioButton>(box->GetStaticBox(), wxID_ANY, Escaped(options[std::size_t(row)]),
                                       wxDefaultPosition, wxDefaultSize, first ? wxRB_GROUP : 0, wxDefaultValidator,
                                       "radioButton");
      first = false;
      m_optionRadios.push_back(option);
      line->Add(option, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    }
    // Just the first radio made carries wxRB_GROUP, so options and rows form one group and exclude
    // each other.
    auto* radio = MakeKept<wxRadioButton>(box->GetStaticBox(), wxID_ANY, labels[row], wxDefaultPosition, wxDefaultSize,
                                    first ? wxRB_GROUP : 0, wxDefaultValidator, "radioButton");
    first = false;
    auto* field = new CNTextCtrl(box->GetStaticBox(), wxID_ANY, wxDefaultPosition, wxSize(FromDIP(150), -1));
    field->SetCharFilter(digits);
    // The same minimum for the three rows, taken from the "Records" label, so that the fields line
    // up; a wider label still gets its own width.
    radio->SetMinSize(wxSize(std::max(radio->GetBestSize().x, GetTextExtent(labels[1]).x + FromDIP(30)), -1));
    line->Add(radio, 0, wxALIGN_CENTER_VERTICAL);
    line->Add(field, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 6);
    box->Add(line, 0, wxTOP | wxBOTTOM | wxLEFT | wxRIGHT, FromDIP(6));
    m_rowRadios[row] = radio;
    m_rowFields[row] = field;
    // Focus events do not travel up to parent windows, so each field has to be bound by itself.
    field->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
      OnKillFocus(e);
      e.Skip();
    });
  }
  auto* hint = MakeKept<wxStaticText>(
      box->GetStaticBox(), wxID_ANY,
      Translate("Enter print range separated by commas and in ascending order (e.g. 1, 4, 5-20)."),
      wxDefaultPosition, wxDefaultSize, 0, "staticText");
  hint->Wrap(FromDIP(300));
  box->Add(hint, 0, wxALL, FromDIP(6));
  m_mainSizer->Add(box, 0, wxALL, 2);
  SetInner(m_rowFields[0]);
  const bool records = GetSession() && GetSession()->GetServer() && GetSession()->GetServer()->JobFlags()[1];
  const bool sheets = GetSession() && GetSession()->IsNUpRangeSupported();
  // Rows that do not apply are hidden and not left out, so the indexes 0 to 2 stay valid
  // everywhere.
  m_rowRadios[1]->Show(records);
  m_rowFields[1]->Show(records);
  m_rowRadios[2]->Show(sheets);
  m_rowFields[2]->Show(sheets);
  RenewFieldStates();
  RefreshState();
}

bool QVUIPageRange::IsVariableData() const {
  QVUISession* s = GetSession();
  return s && s->IsVDPImposeJobSelection();
}

bool QVUIPageRange::IsLocked() const {
  QVUISession* s = GetSession();
  return s && s->IsPrintRangeLocked();
}

// None means that an option radio, or nothing, is on.
RangeRow QVUIPageRange::SelectedRow() const {
  if (m_rowRadios[0]->GetValue()) return RangeRow::Pages;
  if (m_rowRadios[1]->GetValue()) return RangeRow::Records;
  if (m_rowRadios[2]->GetValue()) return RangeRow::Sheets;
  return RangeRow::None;
}

void QVUIPageRange::ClearRadios() {
  for (wxRadioButton* r : m_optionRadios) r->SetValue(false);
  for (wxRadioButton* r : m_rowRadios) r->SetValue(false);
}

void QVUIPageRange::RenewFieldStates() {
  // LoadValue calls this while already updating. Restoring the former state, and not plain false,
  // keeps that outer span intact.
  const bool was = IsUpdating();
  SetUpdating(true);
  const bool vdp = IsVariableData();
  const bool locked = IsLocked();
  ZQControlInfo* model = GetModel();
  // An ordinary job offers pages, a variable-data job records, and a locked range sheets. Sheets
  // are also offered for a booklet when m_iBMVersion is at least 30.
  const bool enabled[3] = {!vdp && !locked, vdp,
                           locked || (model && model->m_iBMVersion >= 30 && model->IsBookletOn(-1))};
  for (int row = 0; row < 3; ++row) {
    const bool on = IsEnabled() && enabled[row];
    m_rowRadios[row]->Enable(on);
    const bool selected = m_rowRadios[row]->GetValue() && on;
    m_rowFields[row]->Enable(selected);
    // A row that is not selected, or not allowed, loses its text. Whoever fills a field has to
    // switch on its radio before calling this.
    if (!selected) m_rowFields[row]->ChangeValue(wxString());
  }
  SetUpdating(was);
}

void QVUIPageRange::SetRowText(int row, const String& text) {
  ClearRadios();
  m_rowFields[row]->ChangeValue(text);
  m_rowRadios[row]->SetValue(true);
}

void QVUIPageRange::EnableItems(bool enable) {
  QVUIBaseControl::EnableItems(enable);
  RenewFieldStates();
}

// A variable-data or locked job is read from the separate unit and range settings, output before
// input. If they name no usable row, the key's own value is shown.
bool QVUIPageRange::LoadValue() {
  ZQControlInfo* model = GetModel();
  if (!model) return false;
  if (IsVariableData() || IsLocked()) {
    String out, in, range;
    model->GetCurrentValue(L"*ZQOutPrintUnits", out);
    model->GetCurrentValue(L"*ZQInpPrintUnits", in);
    int row = -1;
    if (out == L"Sheets") {
      model->GetCurrentValue(L"*ZQOutPrintRange", range);
      row = 2;
    } else if (out == L"Records") {
      model->GetCurrentValue(L"*ZQOutPrintRange", range);
      // Records without a range select no row and fall through to the key's value, whereas sheets
      // select their row even when the range is empty.
      row = range.empty() ? -1 : 1;
    } else if (in == L"Records") {
      model->GetCurrentValue(L"*ZQInpPrintRange", range);
      row = range.empty() ? -1 : 1;
    }
    if (row >= 0) {
      SetUpdating(true);
      SetRowText(row, range);
      RenewFieldStates();
      SetUpdating(false);
      return true;
    }
  }
  String value;
  if (!ReadCurrentValue(value)) return false;
  SetUpdating(true);
  // Fields and radios are cleared first, so that nothing of the previous job stays beside the new
  // value.
  for (CNTextCtrl* f : m_rowFields) f->ChangeValue(wxString());
  ClearRadios();
  SetUpdating(false);
  ApplyValueText(value);
  // Runs once more here because SetValueText returns early when an option radio matches and then
  // leaves the fields as they were.
  RenewFieldStates();
  return true;
}

void QVUIPageRange::SetValueText(const wxString& text) {
  ClearRadios();
  for (wxRadioButton* r : m_optionRadios)
    if (Stripped(r->GetLabel()) == text) {
      r->SetValue(true);
      return;
    }
  String value;
  DisplayToValue(text, value);
  if (!value.empty()) {
    // A bare range does not say what it counts, so the kind of job decides the row, by the same
    // distinction as in RenewFieldStates.
    const int row = IsVariableData() ? 1 : IsLocked() ? 2 : 0;
    m_rowFields[row]->ChangeValue(text);
    m_rowRadios[row]->SetValue(true);
  }
  RenewFieldStates();
}

void QVUIPageRange::GetValueText(wxString& out) {
  // The rows come first; an option's label is given just when no row is on, and an empty text when
  // nothing is.
  for (int row = 0; row < 3; ++row)
    if (m_rowRadios[row]->GetValue()) {
      out = m_rowFields[row]->GetValue();
      return;
    }
  for (wxRadioButton* r : m_optionRadios)
    if (r->GetValue()) {
      out = Stripped(r->GetLabel());
      return;
    }
  out.clear();
}

bool QVUIPageRange::DisplayToValue(const String& text, String& value) {
  // A typed range is no option the base knows and is its own value: "1, 4, 5-20" is stored as
  // written. The same holds in the other direction below.
  if (!QVUIBaseControl::DisplayToValue(text, value)) value = text;
  return true;
}

bool QVUIPageRange::ValueToDisplay(const String& value, String& text) {
  if (!QVUIBaseControl::ValueToDisplay(value, text)) text = value;
  return true;
}

ZQResult QVUIPageRange::CommitValue() {
  if (IsUpdating()) return 0;
  ZQControlInfo* model = GetModel();
  if (!model) return 0;
  String value;
  GetStoredValue(value);
  const RangeRow row = SelectedRow();
  // A row with a range the validator refuses writes nothing; the focus check
  // reports it.
  if (row != RangeRow::None && !value.empty() && !qvui::IsValidPrintRange(value)) return 0;
  const qvui::PrintRangeWrite w = qvui::MakePrintRangeWrite(row, IsLocked(), value);
  if (!w.writes) return 0;
  // Units and ranges go in before the key's value, so that whatever reacts to SetKeyValue finds
  // the four settings already matching it.
  model->SetCurrentValue(L"*ZQInpPrintUnits", w.inputUnits);
  model->SetCurrentValue(L"*ZQOutPrintUnits", w.outputUnits);
  model->SetCurrentValue(L"*ZQInpPrintRange", w.inputRange);
  model->SetCurrentValue(L"*ZQOutPrintRange", w.outputRange);
  // Has to be asked before SetKeyValue, after which the stored value would equal the new one.
  const bool changed = IsChangedValue(w.keyValue);
  const ZQResult status = SetKeyValue(w.keyValue);
  // An unchanged empty value reports no change by itself.
  if (status >= 0 && w.keyValue.empty() && !changed) OnValueChanged();
  return status;
}

bool QVUIPageRange::ValidateValue() {
  // The option radios carry no range that could be wrong.
  if (SelectedRow() == RangeRow::None) return true;
  wxString text;
  GetValueText(text);
  return qvui::IsValidPrintRange(text);
}

// Answers false without a second prompt while a window of this control is still open. On a bad
// range it shows the message, brings the control's tab forward and then selects the field's text;
// the focus comes after the tab so that the field is in view.
bool QVUIPageRange::Validate(wxWindow** focusOnFailure) {
  if (IsPending()) return false;
  if (ValidateValue()) return true;
  CNTextCtrl* field = m_rowFields[SelectedRow() == RangeRow::Records ? 1 : SelectedRow() == RangeRow::Sheets ? 2 : 0];
  if (focusOnFailure) *focusOnFailure = field;
  SetPending(true);
  qvos::ShowPrompt(Translate("The print range is not valid.") + " " +
                       Translate("Enter print range separated by commas and in ascending order (e.g. 1, 4, 5-20)."),
                   Translate("Error"), wxOK | wxICON_ERROR, this);
  SetPending(false);
  if (QVSessionFrame* frame = GetFrame()) frame->SelectGroupTab(this);
  field->SetFocus();
  field->SelectAll();
  return false;
}

void QVUIPageRange::OnRadioButton(wxCommandEvent& event) {
  // First, because it enables the chosen row's field, which could not take the focus while
  // disabled.
  RenewFieldStates();
  event.Skip();
  const RangeRow row = SelectedRow();
  if (row != RangeRow::None) m_rowFields[row == RangeRow::Pages ? 0 : row == RangeRow::Records ? 1 : 2]->SetFocus();
}

// Acts on the text fields alone; other windows' focus events, and those under a hidden parent, are
// ignored.
void QVUIPageRange::OnKillFocus(wxFocusEvent& event) {
  if (IsSummaryMode() || !GetParent() || !GetParent()->IsShown()) return;
  if (!dynamic_cast<wxTextCtrl*>(event.GetEventObject())) return;
  // The toolkit names the new focus only once it has arrived.
  CallAfter([this] {
    wxWindow* next = wxWindow::FindFocus();
    if (!next || next->GetId() == 5101 || IsPending()) return;
    // Going to another radio or field of this control is not leaving it. A check here would stop
    // the person from switching rows to correct a range.
    for (wxRadioButton* r : m_rowRadios)
      if (next == r) return;
    for (wxRadioButton* r : m_optionRadios)
      if (next == r) return;
    for (CNTextCtrl* f : m_rowFields)
      if (next == f) return;
    // Reached just when the focus has settled outside the control, so the prompt appears after the
    // move and not in the middle of it.
    Validate(nullptr);
  });
}
