/*
 * Fills a page-size combo box, checks its sizes against the current limits and writes the chosen
 * row back to the job. Rows are display texts, so the code turns them into values through the
 * model whenever it has to measure or compare them. BuildItems and SetTrimMode both build the list
 * with MakeItems, and m_firstSize marks where the special rows end and the sizes begin.
 * CommitValue tells a special row from a size, runs the matching dialog or write, and then has
 * LoadValue show what the job now holds. The catalog id "-1" stands for no catalog entry
 * throughout.
 */
#include "quillset/ui/controls/QVUITrimPageSize.h"

#include <algorithm>

#include <wx/sizer.h>
#include <wx/stattext.h>

#include "platform/os/Settings.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQCustomSizeInfo.h"
#include "quillset/uitext/Translate.h"
#include "quillset/session/QVHostKinds.h"
#include "quillset/session/QVUISession.h"
#include "quillset/uibase/controls/ComboBase.h"
#include "quillset/uibase/controls/Measure.h"

namespace {

const wchar_t kCatalogText[] = L"Select From Paper Catalog";
const wchar_t kCustomText[] = L"Custom Paper Size";
const wchar_t kDefaultCustomSize[] = L"612 792";

bool SameNoCase(const String& a, const wchar_t* b) { return a.CmpNoCase(b) == 0; }

// Brings a 64-bit limit into 0..kNone before it is narrowed: -5 becomes 0, and anything above
// kNone becomes kNone.
int32_t Clamp32(int64_t n) {
  return int32_t(std::max<int64_t>(std::min<int64_t>(n, qvui::TrimLimits::kNone), 0));
}

}  // namespace

// The base is told to add no options, whatever the caller's style says, because this class fills
// the list itself. m_style keeps the caller's own flags, and those decide below whether there is a
// list at all.
QVUITrimPageSize::QVUITrimPageSize(int instance, wxWindow* parent, const String& key, bool trimMode, long style)
    : QVUIComboBox(instance, parent, key, style | kStyleNoOptions), m_trimMode(trimMode), m_style(style) {
  LoadSizeLimits();
  if (!(style & kStyleNoOptions)) {
    std::vector<String> options;
    GetOptions(options, false);
    BuildItems(options);
  }
}

String QVUITrimPageSize::DisplayWithSize(const String& key, const String& value) const {
  String text;
  if (const ZQControlInfo* model = GetModel()) model->ValueToDisplayWithSize(key, value, text, -1);
  return text;
}

// The session may replace the label before it is translated. The row in the list adds "..." to
// this text, so CommitValue recognises it by its beginning.
String QVUITrimPageSize::CatalogItemText() const {
  String label = kCatalogText;
  if (QVUISession* s = GetSession()) s->GetCatalogLabel(label, kCatalogText);
  return Translate(label);
}

// The limits come from the trimmer's rules in trim mode and from the model's custom width and
// height ranges otherwise, so m_trimMode must be set first. Without a model the earlier limits
// stay.
void QVUITrimPageSize::LoadSizeLimits() {
  const ZQControlInfo* model = GetModel();
  if (!model) return;
  if (m_trimMode) {
    m_limits = qvui::ComputeTrimLimits(*model);
  } else {
    int32_t a = 0, b = 0, c = 0, d = 0;
    model->GetCustomWidthRange(a, b);
    model->GetCustomHeightRange(c, d);
    m_limits.minWidth = a;
    m_limits.maxWidth = b;
    m_limits.minHeight = c;
    m_limits.maxHeight = d;
  }
  SetCustomSizeLimits({Clamp32(m_limits.minWidth), Clamp32(m_limits.maxWidth)},
                      {Clamp32(m_limits.minHeight), Clamp32(m_limits.maxHeight)}, false, false);
}

// Gives the same clamped limits that LoadSizeLimits passes to the base. `exchange` has no effect,
// and `flag` comes back false.
bool QVUITrimPageSize::GetMinSize(std::pair<int32_t, int32_t>& width, std::pair<int32_t, int32_t>& height, bool& flag,
                                  bool exchange) const {
  (void)exchange;
  width = {Clamp32(m_limits.minWidth), Clamp32(m_limits.maxWidth)};
  height = {Clamp32(m_limits.minHeight), Clamp32(m_limits.maxHeight)};
  flag = false;
  return true;
}

// Each text is resolved to a value and then to a width and height in points. "SameAsPageSize" is
// followed to the job's current page size, and a custom option to the size text behind it. Without
// a model or session nothing is kept.
std::vector<String> QVUITrimPageSize::FilterSizesByTrimLimits(const std::vector<String>& options) {
  std::vector<String> kept;
  const ZQControlInfo* model = GetModel();
  QVUISession* session = GetSession();
  if (!model || !session) return kept;
  for (const String& text : options) {
    String v;
    model->DisplayToValue(GetKey(), text, v, false, 0);
    bool custom = false;
    if (v != L"SameAsPageSize") {
      if (SameNoCase(v, L"CustomPrintSize")) {
        custom = true;
        String size;
        model->DisplayToValue(L"*CustomPrintSize", DisplayWithSize(L"*ZQPrintSize", v), size, false, 0);
        v = size;
      }
    } else {
      model->GetCurrentValue(L"*PageSize", v);
      if (SameNoCase(v, ZQControlInfo::GetCustomPageSizeOption().wc_str())) {
        String size;
        model->DisplayToValue(ZQControlInfo::GetCustomPageSizeKey(), DisplayWithSize(L"*PageSize", v), size, false,
                              0);
        v = size;
        custom = true;
      }
    }
    int32_t w = 0, h = 0;
    // A value the model has no size for is read as size text. If that fails too, the size counts
    // as 0 by 0 and the limits decide.
    if (model->GetCustomSizeInfo(v, w, h, L"Point") < 0 &&
        !ZQCustomSizeInfo::ParseSizeText(v, w, h, L"Point", L"Point", L" "))
      w = h = 0;
    // Custom sizes are given as fed; a named size is turned unless it is fed
    // short edge first.
    if (!custom && !session->IsShortEdgeFeed(v)) std::swap(w, h);
    // A named size of 612 by 792 that is not fed short edge first is tested here as 792 by 612; a
    // custom size of the same numbers is tested as 612 by 792. The display text is kept, not the
    // value.
    if (qvui::FitsTrimLimits(m_limits, w, h)) kept.push_back(text);
  }
  return kept;
}

// Separators are positions in the finished list, so a later one counts those before it. With both
// special items the rows are catalog 0, separator 1, custom 2, separator 3, and the separators are
// {1, 3}. The separators themselves are not in `items`; the caller inserts them.
void QVUITrimPageSize::MakeItems(const std::vector<String>& options, bool special, std::vector<String>& items,
                                 std::vector<int>& separators) {
  const ZQControlInfo* model = GetModel();
  const bool catalog = special && (m_style & kStyleCatalogItem) && model && model->FindSettingControl(L"*ZQPCMID");
  if (catalog) {
    items.push_back(CatalogItemText() + L"...");
    separators.push_back(int(items.size()));
  }
  if (special && (m_style & kStyleCustomItem)) {
    // Kept as shown, dots included, because CommitValue compares the selected row with it.
    m_customItemText = Translate(kCustomText) + L"...";
    items.push_back(m_customItemText);
    separators.push_back((catalog ? 1 : 0) + int(items.size()));
  }
  // Counts the special items without their separators. The caller adds the separators once they
  // are known: 2 items and 2 separators make the first size row 4.
  m_firstSize = int(items.size());
  if (m_trimMode) {
    m_limits = model ? qvui::ComputeTrimLimits(*model) : qvui::TrimLimits();
    const std::vector<String> kept = FilterSizesByTrimLimits(options);
    items.insert(items.end(), kept.begin(), kept.end());
  } else {
    items.insert(items.end(), options.begin(), options.end());
  }
  // Removes the first empty text only. The line after it drops the last item when it repeats the
  // one before; equal texts elsewhere stay.
  const auto empty = std::find(items.begin(), items.end(), String());
  if (empty != items.end()) items.erase(empty);
  if (items.size() >= 2 && items[items.size() - 1] == items[items.size() - 2]) items.pop_back();
}

// Also runs from the constructor, where the virtual HasCustomSizeText resolves to this class's
// version and not to an override in a derived class.
void QVUITrimPageSize::BuildItems(const std::vector<String>& options) {
  const ZQControlInfo* model = GetModel();
  // The assignment inside the condition is intended: m_customItem records whether the custom
  // option has a text, and the size is read only if it has.
  if ((m_style & kStyleCustomItem) && (m_customItem = HasCustomSizeText()) && model)
    m_customSize = model->FormatCustomPageSize(-1);
  std::vector<String> items;
  std::vector<int> separators;
  MakeItems(options, true, items, separators);
  FillItems(items);
  const bool catalog = (m_style & kStyleCatalogItem) && model && model->FindSettingControl(L"*ZQPCMID");
  if (catalog && GetKey() != L"*ZQCoverSizePCMID") {
    m_catalogLabel = CreateStaticText(this, wxString(), false);
    m_catalogLabel->SetFont(GetParent()->GetFont());
    m_catalogLabel->SetName("catalogLabel");
    wxSizer* sizer = GetSizer();
    // The label's room goes under the row, so a row sizer is wrapped too.
    auto* row = dynamic_cast<wxBoxSizer*>(sizer);
    if (sizer && ((m_style & kStyleWrapSizer) || (row && row->GetOrientation() == wxHORIZONTAL))) {
      auto* column = new wxBoxSizer(wxVERTICAL);
      // False keeps the old sizer alive, since it becomes the first child of the new column.
      SetSizer(column, false);
      column->Add(sizer, 0, 0, 0);
      sizer = column;
    }
    // Room for the label under the choice.
    if (sizer) {
      // Only a spacer of the label's height goes into the sizer. The label itself is placed by
      // hand in PlaceCatalogLabel.
      sizer->Add(0, m_catalogLabel->GetBestSize().y);
      InvalidateBestSize();
      sizer->SetSizeHints(this);
    }
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
      event.Skip();
      // Put off until the size event has been handled, so that the label follows the combo box's
      // new place and not its old one.
      CallAfter([this] { PlaceCatalogLabel(); });
    });
  }
  m_firstSize += int(separators.size());
  if (CNComboBoxBase* box = GetInnerBox()) box->InsertSeparators(separators);
  // The units as found, which CommitValue writes back after the custom-size dialog.
  if (model) m_customUnit = model->GetCustomUnits();
}

// Rebuilds the list for the new mode. Switching off only reloads the job's value; switching on may
// also change it, when the current size is not among those the trimmer takes. A null control is
// ignored.
void QVUITrimPageSize::SetTrimMode(QVUITrimPageSize* c, int instance, bool on) {
  (void)instance;
  if (!c) return;
  const ZQControlInfo* model = c->GetModel();
  // Set before LoadSizeLimits and MakeItems, which both choose their rules by it.
  c->m_trimMode = on;
  c->LoadSizeLimits();
  std::vector<String> options;
  if (!(c->m_style & kStyleNoOptions)) c->GetOptions(options, false);
  if ((c->m_style & kStyleCustomItem) && (c->m_customItem = c->HasCustomSizeText()) && model)
    c->m_customSize = model->FormatCustomPageSize(-1);
  std::vector<String> items;
  std::vector<int> separators;
  c->MakeItems(options, on, items, separators);
  CNComboBoxBase* box = c->GetInnerBox();
  if (box) {
    box->Clear();
    for (const String& item : items) box->Append(item, true);
    c->m_firstSize += int(separators.size());
    if (on) box->InsertSeparators(separators);
  }
  if (model) c->m_customUnit = model->GetCustomUnits();
  if (!on || !model) {
    c->LoadValue();
    return;
  }
  String v;
  c->ReadCurrentValue(v);
  // The replacement is sought in steps: the key's default, or the size behind a custom value, and
  // if that is not allowed either, the default of *PageSize. This last one is written without
  // another check.
  if (!c->IsSizeAllowed(v)) {
    String d;
    if (!SameNoCase(v, L"CustomPrintSize")) {
      model->GetPPDDefault(c->GetKey(), d);
      String page;
      model->GetCurrentValue(L"*PageSize", page);
      if (d == L"SameAsPageSize" && SameNoCase(page, ZQControlInfo::GetCustomPageSizeOption().wc_str()))
        model->DisplayToValue(ZQControlInfo::GetCustomPageSizeKey(), c->DisplayWithSize(L"*PageSize", page), d,
                              false, 0);
    } else {
      model->DisplayToValue(L"*CustomPrintSize", c->DisplayWithSize(L"*ZQPrintSize", v), d, false, 0);
    }
    if (!c->IsSizeAllowed(d)) model->GetPPDDefault(L"*PageSize", d);
    c->SetKeyValue(d);
    v = d;
  }
  if (box) box->SetSelection(box->FindString(c->DisplayWithSize(c->GetKey(), v)));
  c->UpdateCatalogLabel();
}

// Compares values, not display texts, and applies the trim filter in trim mode, so the special
// rows do not count as sizes. Without a model nothing is allowed.
bool QVUITrimPageSize::IsSizeAllowed(const String& value) {
  const ZQControlInfo* model = GetModel();
  if (!model) return false;
  std::vector<String> options;
  GetOptions(options, false);
  if (m_trimMode) options = FilterSizesByTrimLimits(options);
  for (const String& text : options) {
    String v;
    if (model->DisplayToValue(GetKey(), text, v, false, 0) >= 0 && v == value) return true;
  }
  return false;
}

// The caller's wish is ignored. The choice is disabled only when the model reports the page-size
// key as enabled; if there is no model or the query fails, it stays usable.
void QVUITrimPageSize::EnableItems(bool) {
  const ZQControlInfo* model = GetModel();
  bool enabled = false;
  const bool reported = model && model->IsEnabled(model->GetPageSizeKey(), enabled) >= 0;
  QVUIComboBox::EnableItems(!reported || !enabled);
}

bool QVUITrimPageSize::LoadValue() {
  String v, text;
  ReadCurrentValue(v);
  if (v.empty() || !ValueToDisplay(v, text)) {
    SelectIndex(-1);
  } else {
    // Must come before ApplyValueText, so that the custom row already has its current text when
    // the value is looked up.
    if (m_customItem) UpdateCustomItem();
    ApplyValueText(v);
  }
  UpdateCatalogLabel();
  return true;
}

// Brings the custom row in line with the model's custom size, appending it if the list had none.
// The custom row is taken to be the last one, so nothing may be added after it.
void QVUITrimPageSize::UpdateCustomItem() {
  const ZQControlInfo* model = GetModel();
  CNComboBoxBase* box = GetInnerBox();
  if (!model || !box) return;
  const String s = model->FormatCustomPageSize(-1);
  const String r = DisplayWithSize(ZQControlInfo::GetCustomPageSizeKey(), s);
  if (!r.empty()) {
    GetSession()->SetOptionText(GetKey(), GetCustomOptionName(), r);
    const int widest = box->GetMaxTextWidth();
    const int last = box->GetCount() - 1;
    const bool lastSelected = last >= 0 && box->GetSelectionIndex() == last;
    if (!m_customItem && box->FindString(r) < 0) {
      m_customItem = true;
      box->Append(r, true);
    } else if (last >= m_firstSize) {
      // The check against m_firstSize keeps a special row from being overwritten when the list has
      // no sizes.
      box->SetString(last, r, true);
    }
    // Selects the row again after its text was replaced. The width below is refitted only when the
    // texts have grown.
    if (lastSelected) box->SetSelection(last);
    if (box->GetMaxTextWidth() > widest) FitWidthToItems();
  }
  m_customSize = s;
  // A zero size is shown but never remembered.
  if (!s.empty() && !SameNoCase(s, L"0.00 0.00")) qvos::WriteUserSetting("UI/LastCustomSize", s);
}

void QVUITrimPageSize::UpdateCatalogLabel() {
  if (!m_catalogLabel) return;
  const String id = GetCatalogId();
  wxString n;
  if (!id.empty() && id != L"-1") n = DisplayWithSize(L"*ZQPCMID", id);
  // Cleared first, so that a name that fits does not keep the tooltip of an earlier, shortened
  // one.
  m_catalogLabel->UnsetToolTip();
  CNComboBoxBase* box = GetInnerBox();
  const int room = box ? box->GetSize().x : 0;
  if (!n.empty() && room > 0 && GetTextExtent(n).x > room) {
    wxString shortened = n;
    ShortenTextToWidth(shortened, room, m_catalogLabel);
    m_catalogLabel->SetToolTip(n);
    n = shortened;
  }
  m_catalogLabel->SetLabel(n);
  m_catalogLabel->SetSize(m_catalogLabel->GetBestSize());
  PlaceCatalogLabel();
}

void QVUITrimPageSize::PlaceCatalogLabel() {
  CNComboBoxBase* box = GetInnerBox();
  if (!m_catalogLabel || !box) return;
  const wxRect r = box->GetRect();
  // GetBottom is the last pixel row inside the box, hence the 1: a box at 0 with height 24 ends at
  // 23, and the label starts at 24 plus the gap.
  m_catalogLabel->Move(r.GetLeft(), r.GetBottom() + 1 + FromDIP(2));
}

void QVUITrimPageSize::GetJobPageSize(String& size) {
  size.clear();
  if (QVUISession* s = GetSession()) s->GetPageSizeValue(size, 0);
}

// Applies the entry to the session, takes over the entry's size if it has one, and reloads. The
// reload sets the selection again from the job, so callers must read the selected row before
// calling this.
void QVUITrimPageSize::ApplyCatalogEntry(int instance, const String& id) {
  (void)instance;
  QVUISession* s = GetSession();
  const ZQControlInfo* model = GetModel();
  if (!s || !model) return;
  s->ApplyPaperCatalogSelection(id, false);
  String size;
  bool custom = false;
  if (model->QueryPaperCatalog(id, size, custom) >= 0 && !size.empty()) m_customSize = size;
  LoadValue();
}

String QVUITrimPageSize::GetCustomOptionName() const {
  return IsDriverHostKind(GetHostKind()) ? String(L"CustomPrintSize") : ZQControlInfo::GetCustomPageSizeOption();
}

bool QVUITrimPageSize::HasCustomSizeText() {
  const ZQControlInfo* model = GetModel();
  String text;
  return model && model->ValueToDisplay(GetKey(), GetCustomOptionName(), text) >= 0 && !text.empty();
}

// The size the dialog opens with: the remembered one, or the default when there is no custom row
// or nothing is remembered.
String QVUITrimPageSize::GetCustomSizeText() {
  return m_customItem && !m_customSize.empty() ? m_customSize : String(kDefaultCustomSize);
}

bool QVUITrimPageSize::StoreCustomSize(const String& text) {
  if (QVUISession* session = GetSession()) session->States().SetCustomPageSize(text);
  return true;
}

String QVUITrimPageSize::GetCatalogId() const {
  String id;
  if (const ZQControlInfo* model = GetModel()) model->GetCurrentValue(L"*ZQPCMID", id);
  return id.empty() ? String(L"-1") : id;
}

void QVUITrimPageSize::SetCatalogId(const String& id) {
  // The pick's catalog entry: the write alone, which resets nothing.
  if (QVUISession* session = GetSession()) session->ApplyChange(QVUISession::Change::Alone(L"*ZQPCMID", id));
}

bool QVUITrimPageSize::PromptCustomSize(String& size) {
  // The dialog opens with the given size and holds it to this control's
  // limits.
  CustomSizeDialog dialog = SetCustomSizeDialog(nullptr);
  // The setter hands back the dialog it replaces, so the lines here read it by swapping in null
  // and putting it back. This must stay ahead of the early return, or the dialog would be lost.
  SetCustomSizeDialog(dialog);
  const ZQControlInfo* model = GetModel();
  if (!dialog || !model) return false;
  CustomSizeRequest request;
  request.title = Translate(L"Custom Paper Size");
  request.widthKey = model->GetCustomWidthKey();
  request.widthLabel = Translate("Width");
  request.heightKey = model->GetCustomHeightKey();
  request.heightLabel = Translate("Height");
  request.unitKey = model->GetCustomUnitsKey();
  model->GetCurrentValue(request.unitKey, request.unitValue);
  request.sizeText = size;
  bool flag = false;
  GetMinSize(request.widthRange, request.heightRange, flag, false);
  SetPending(true);
  const bool ok = dialog(this, request);
  SetPending(false);
  // `size` changes only when the dialog was confirmed.
  if (ok) size = request.sizeText;
  return ok;
}

// Sorts the selected row into one of four cases: remembered item, catalog item, custom item or
// plain size. `write` stays true when the case leaves `value` to be written at the end.
ZQResult QVUITrimPageSize::CommitValue() {
  if (IsUpdating()) return ZQ_FAILED;
  const ZQControlInfo* model = GetModel();
  CNComboBoxBase* box = GetInnerBox();
  if (!model || !box) return 0;
  // Row and text are taken once, before any case reloads the control and moves the selection.
  const int s = GetSelectedIndex();
  const wxString text = s >= 0 ? box->GetString(s) : wxString();
  ZQResult result = 0;
  String value;
  bool write = true;
  // FindRememberedItem gives -1 here unless overridden, so having no row selected also takes this
  // path and commits the job's own page size again.
  if (s == FindRememberedItem()) {
    String j;
    GetJobPageSize(j);
    String shown;
    // A job size with no display text under this key is taken as custom size text: it is stored as
    // the custom size, and the key gets the option's name instead.
    const bool custom = !j.empty() && (model->ValueToDisplay(GetKey(), j, shown) < 0 || shown.empty());
    SetCatalogId(L"-1");
    ApplyCatalogEntry(GetInstance(), L"-1");
    if (custom) {
      GetSession()->States().SetCustomPageSize(j);
      result = SetKeyValue(GetCustomOptionName());
      write = false;
    } else {
      value = j;
    }
  } else if (s < m_firstSize && (m_style & kStyleCatalogItem) && text.StartsWith(CatalogItemText())) {
    // While this is set, a nested CommitValue returns at once.
    SetUpdating(true);
    String id = GetCatalogId();
    if (SelectPaperCatalogEntry(id)) {
      SetCatalogId(id);
      UpdateCatalogLabel();
      ApplyCatalogEntry(GetInstance(), id);
    }
    SetUpdating(false);
    // The catalog row is a command, not a value, so it is not written. The reload at the end moves
    // the selection back to the job's size, also after a cancelled pick.
    write = false;
  } else if (!m_customItemText.empty() && text == m_customItemText) {
    String t = GetCustomSizeText();
    const bool ok = PromptCustomSize(t);
    // Restore: the units as the control found them, whatever the dialog showed.
    GetSession()->WriteValue(model->GetCustomUnitsKey(), m_customUnit);
    if (!ok) {
      write = false;
    } else {
      // Stored before UpdateCustomItem, which reads the custom size back from the model for the
      // row's text.
      StoreCustomSize(t);
      value = GetCustomOptionName();
      UpdateCustomItem();
      SetCatalogId(L"-1");
      ApplyCatalogEntry(GetInstance(), L"-1");
      // The size's controls list the new custom size, this one too.
      GetSession()->Changes().Mention(GetKey());
    }
  } else {
    // Read before ApplyCatalogEntry reselects. A row without a stored value counts as the custom
    // option.
    if (!GetStoredValue(value) || value.empty()) value = GetCustomOptionName();
    SetCatalogId(L"-1");
    ApplyCatalogEntry(GetInstance(), L"-1");
  }
  if (write) {
    // The custom size goes in ahead of the key that may refer to it.
    if (model->IsPageSizeKey(StringPair(GetKey(), value)) && !m_customSize.empty())
      GetSession()->States().SetCustomPageSize(m_customSize);
    result = SetKeyValue(value);
  }
  if (result >= 0) {
    // The reload changes the selection, and the updating mark keeps that from being committed as a
    // new choice. After a failed write the list is left as it is.
    SetUpdating(true);
    LoadValue();
    SetUpdating(false);
  }
  return result;
}
