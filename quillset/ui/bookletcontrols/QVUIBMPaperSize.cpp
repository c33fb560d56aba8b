/*
 * Runs a combo box whose list can open with a paper catalog item, a custom size item and the
 * document's size, followed by the key's own options. BuildItems lays the list out and records
 * where the ordinary options start. A pick arrives in CommitValue, which sorts it by item, writes
 * the catalog id, the custom size and the key's value, then reloads the selection through
 * LoadValue and passes the result to the cover entry of the mixed media list. The custom size has
 * two homes, m_szCustomSize here and the model's own, and the size must reach the model before the
 * option naming it is written. The catalog id "-1" stands for no catalog entry throughout.
 */
#include "quillset/ui/bookletcontrols/QVUIBMPaperSize.h"

#include <wx/dcclient.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "platform/os/Settings.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaSettings.h"
#include "quillset/uitext/Translate.h"
#include "quillset/session/QVSessionFrame.h"
#include "quillset/session/QVUISession.h"
#include "quillset/uibase/controls/ComboBase.h"
#include "quillset/uibase/controls/KeptSize.h"

namespace {

// The top bit makes this negative as a signed 32-bit result, so it fails the same >= 0 tests as
// the model's own errors.
const ZQResult kItemConflict = static_cast<ZQResult>(0x80000100u);

bool SameKeyNoCase(const String& a, const String& b) { return a.CmpNoCase(b) == 0; }

}  // namespace

// The base is told not to build because the list needs the special items as well. Virtual calls
// made from here reach this class's versions, not a subclass's, so a subclass whose overrides
// shape the list has to pass kStyleNoBuild and call BuildItems from its own constructor.
QVUIBMPaperSize::QVUIBMPaperSize(int instance, wxWindow* parent, const String& key, bool modelRange, long style)
    : QVUIComboBox(instance, parent, key, style | kStyleNoBuild), m_bUseModelSizeRange(modelRange) {
  ReloadCustomSizeRange();
  if (!(style & kStyleNoBuild)) {
    std::vector<String> options;
    GetOptions(options, false);
    BuildItems(style, options);
  }
}

QVUIBMPaperSize::QVUIBMPaperSize(int instance, wxWindow* parent, const String& key, const String& label,
                                 const std::vector<String>& options, bool modelRange, long style)
    : QVUIComboBox(instance, parent, key, label, std::vector<String>(), style | kStyleNoBuild),
      m_bUseModelSizeRange(modelRange) {
  // Here kStyleNoBuild in the caller's style has no effect on the build. The base gets an empty
  // option list, and the real options go in through BuildItems.
  ReloadCustomSizeRange();
  BuildItems(style, options);
}

// Without a model the ranges keep their former values, which are zero after construction.
void QVUIBMPaperSize::ReloadCustomSizeRange() {
  if (const ZQControlInfo* model = GetModel()) {
    model->GetCustomWidthRange(m_iCustomWidthMin, m_iCustomWidthMax);
    model->GetCustomHeightRange(m_iCustomHeightMin, m_iCustomHeightMax);
  }
}

String QVUIBMPaperSize::GetCustomOption() const {
  QVUISession* s = GetSession();
  // The driver host names the custom size differently from the model's default. GetCustomSizeKey
  // makes the same choice for the key, and the two must stay in step.
  if (s && s->IsDriverHost()) return L"CustomPrintSize";
  return ZQControlInfo::GetCustomPageSizeOption();
}

String QVUIBMPaperSize::GetCustomSizeKey() const {
  QVUISession* s = GetSession();
  if (s && s->IsDriverHost()) return L"*CustomPrintSize";
  return ZQControlInfo::GetCustomPageSizeKey();
}

int QVUIBMPaperSize::GetItemCount() const { return GetInnerBox() ? GetInnerBox()->GetCount() : 0; }

// Any index outside the list, including the -1 of an empty selection, yields an empty text instead
// of reaching the box.
wxString QVUIBMPaperSize::GetItemText(int index) const {
  return GetInnerBox() && index >= 0 && index < GetItemCount() ? GetInnerBox()->GetString(index) : wxString();
}

// The updating mark surrounds the change because CommitValue passes IsUpdating() on when it
// classifies a pick, which lets a selection made by code be told from the user's.
void QVUIBMPaperSize::SelectItemIndex(int index) {
  SetUpdating(true);
  SelectIndex(index);
  SetUpdating(false);
  if (GetInnerBox()) GetInnerBox()->Refresh();
}

void QVUIBMPaperSize::FillList(const std::vector<String>& items) { FillOrReplaceItems(items, false); }

// ---- the list --------------------------------------------------------------------------

String QVUIBMPaperSize::GetDocumentSize() {
  String value;
  if (QVUISession* s = GetSession()) s->GetPageSizeValue(value, 0);
  return value;
}

// An empty result means that the list takes no such item. That is so when the control's key is not
// the model's page size key, when the document has no size, or when the model accepts
// "SameAsPageSize" as a print size.
String QVUIBMPaperSize::DocumentSizeItemText() {
  const ZQControlInfo* model = GetModel();
  if (!model || !SameKeyNoCase(GetKey(), model->GetPageSizeKey())) return String();
  const String size = GetDocumentSize();
  if (size.empty()) return String();
  if (model->ValidateValueForKey(StringPair(L"*ZQPrintSize", L"SameAsPageSize")) >= 0) return String();
  // A size name shows its display text; a custom size ("500 700" in points)
  // shows itself in the job's unit, not the job's own custom size.
  String shown;
  if (model->ValueToDisplayWithSize(L"*PageSize", size, shown, -1) < 0 || shown.empty())
    model->ValueToDisplayWithSize(ZQControlInfo::GetCustomPageSizeKey(), size, shown, -1);
  return Translate("Same as document size") + L": " + shown;
}

// The custom option counts as present when the model knows a non-empty display text for it.
bool QVUIBMPaperSize::HasCustomOption() {
  const ZQControlInfo* model = GetModel();
  String shown;
  return model && model->ValueToDisplay(GetKey(), GetCustomOption(), shown) >= 0 && !shown.empty();
}

void QVUIBMPaperSize::BuildItems(long style, const std::vector<String>& options) {
  const ZQControlInfo* model = GetModel();
  QVUISession* s = GetSession();
  bmctl::PaperSizeItemsInput in;
  if (style & kStyleCustom) {
    // This must be settled before the list is filled: the flag tells the later methods that the
    // last item is the custom size.
    m_bHasCustomSize = HasCustomOption();
    if (m_bHasCustomSize && model) m_szCustomSize = model->FormatCustomPageSize(-1);
  }
  if ((style & kStyleCatalog) && model && model->FindControl(L"*ZQPCMID")) {
    String label = L"Select From Paper Catalog";
    // The label already holds the default wording, so it is usable when there is no session to
    // ask.
    if (s) s->GetCatalogLabel(label, String(L"Select From Paper Catalog"));
    m_catalogText = Translate(label);
    in.catalog = true;
    in.catalogText = m_catalogText + L"...";
  }
  if (style & kStyleCustom) {
    m_szCustomItemText = Translate("Custom Paper Size") + L"...";
    in.custom = true;
    in.customText = m_szCustomItemText;
  }
  const String document = DocumentSizeItemText();
  if (!document.empty()) {
    // Just the prefix is kept, without the size that follows the colon. FindDocumentSizeItem
    // compares beginnings, so the item is still found.
    m_szDocumentSizeLabel = Translate("Same as document size");
    in.document = true;
    in.documentText = document;
  }
  in.options = options;
  const bmctl::PaperSizeItems items = bmctl::BuildPaperSizeItems(in);
  FillList(items.items);
  // The name of the chosen catalog entry gets a line under the box, except for the control whose
  // own key is the catalog id and whose selection therefore stands for the entry.
  if (in.catalog && GetKey() != L"*ZQCoverSizePCMID") {
    m_pCatalogLabel = MakeKept<wxStaticText>(this, wxID_ANY, wxEmptyString);
    wxSizer* main = GetMainSizer();
    const int height = m_pCatalogLabel->GetBestSize().y;
    // The catalog name's line goes below the row (the main sizer runs
    // across), so the control's own height holds it.
    if (main) {
      auto* column = new wxBoxSizer(wxVERTICAL);
      // The false keeps wxWidgets from deleting the sizer being replaced, since main goes on
      // living inside the new column.
      SetSizer(column, false);
      column->Add(main, 0);
      // The spacer reserves the label's place, because UpdateCatalogLabel positions the label by
      // hand. The 2 matches the gap used there.
      column->Add(0, height + 2);
      if (style & kStyleOwnSizer) m_mainSizer = column;
    }
    // Skip() lets the normal layout run for this event, and CallAfter waits until it is done.
    // Measured at once, the box would still have its old width and the name would be shortened to
    // the wrong length.
    Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
      e.Skip();
      CallAfter([this] { UpdateCatalogLabel(); });
    });
  }
  // Later edits of the list depend on this index: RefreshCustomItem will not overwrite an item
  // before it, and adding or removing the document item shifts it by two.
  m_iFirstOptionIndex = items.firstOptionIndex;
  if (GetInnerBox()) GetInnerBox()->InsertSeparators(items.separators);
  if (model) m_szUnits = model->GetCustomUnits();
}

int QVUIBMPaperSize::FindDocumentSizeItem() {
  // Every text starts with an empty prefix, so without this test the first item would be taken for
  // the document's size.
  if (m_szDocumentSizeLabel.empty()) return -1;
  for (int i = 0; i < GetItemCount(); ++i)
    if (GetItemText(i).StartsWith(m_szDocumentSizeLabel)) return i;
  return -1;
}

// Takes out the item and the separator after it. With the item at 0, the first Delete moves the
// separator to 0 and the second removes it, hence the shift of two. Clearing the label lets
// AddDocumentSizeItem work again.
void QVUIBMPaperSize::RemoveDocumentSizeItem() {
  const int at = FindDocumentSizeItem();
  if (at < 0 || !GetInnerBox()) return;
  m_szDocumentSizeLabel.clear();
  GetInnerBox()->Delete(at);
  if (at < GetItemCount()) GetInnerBox()->Delete(at);
  m_iFirstOptionIndex -= 2;
}

void QVUIBMPaperSize::AddDocumentSizeItem() {
  // A label that is already set means the item is in the list, so a second call adds no duplicate.
  if (!m_szDocumentSizeLabel.empty() || !GetInnerBox()) return;
  const String text = DocumentSizeItemText();
  if (text.empty()) return;
  // The whole text is stored here, not just the prefix as in BuildItems; the prefix search matches
  // either.
  m_szDocumentSizeLabel = text;
  GetInnerBox()->Append(text, true);
  m_iFirstOptionIndex += 2;
  GetInnerBox()->InsertSeparators({m_iFirstOptionIndex - 1});
}

// Brings the last item in line with the model's custom size, adding it when the list has none yet.
// It leaves the list alone when the model can give no text for the size.
void QVUIBMPaperSize::RefreshCustomItem() {
  const ZQControlInfo* model = GetModel();
  CNComboBoxBase* box = GetInnerBox();
  if (!model || !box) return;
  const String size = model->FormatCustomPageSize(-1);
  String shown;
  model->ValueToDisplayWithSize(ZQControlInfo::GetCustomPageSizeKey(), size, shown, -1);
  if (shown.empty()) return;
  GetSession()->SetOptionText(GetKey(), GetCustomOption(), shown);
  // The last position and its selection are noted before the list changes, because the custom size
  // is the last item and may be the chosen one.
  const int formerLast = box->GetCount() - 1;
  const bool lastSelected = formerLast >= 0 && box->GetSelectionIndex() == formerLast;
  // Measured before the text changes, so that the comparison below can tell whether the items
  // grew. The control is refitted for a wider text and keeps its width for a shorter one.
  const int noted = box->GetMaxTextWidth();
  if (!m_bHasCustomSize && box->FindString(shown) == wxNOT_FOUND) {
    m_bHasCustomSize = true;
    box->Append(shown, true);
  } else if (formerLast >= m_iFirstOptionIndex) {
    box->SetString(formerLast, shown, true);
  }
  if (lastSelected) SelectItemIndex(formerLast);
  m_szCustomSize = size;
  // A zero size is not written, so the last usable size stays in the user's settings.
  if (!bmctl::IsZeroSizeText(size)) qvos::WriteUserSetting("UI/LastCustomSize", size);
  if (box->GetMaxTextWidth() > noted) FitWidthToItems();
  box->Refresh();
}

void QVUIBMPaperSize::RefreshItems(bool onlySelected) {
  QVUIComboBox::RefreshItems(onlySelected);
  // The subclasses return other kinds and stop here. For the plain paper size, the document item
  // is greyed out while any selected job's page size is constrained.
  if (GetControlKind() != qvui::kKindBookletPaperSize) return;
  const int document = FindDocumentSizeItem();
  String constrained;
  if (document >= 0 && GetInnerBox()) GetInnerBox()->SetItemEnabled(document, !FindConstrainedJobPageSize(constrained));
}

void QVUIBMPaperSize::GetCatalogDisplayName(const String& id, String& text) {
  const ZQControlInfo* model = GetModel();
  // With no entry the caller's text is left untouched, which UpdateCatalogLabel relies on to show
  // an empty line.
  if (!model || id.empty() || id == L"-1") return;
  model->ValueToDisplayWithSize(L"*ZQPCMID", id, text, -1);
}

bool QVUIBMPaperSize::HasCatalogLabelText() const { return m_pCatalogLabel && !m_pCatalogLabel->GetLabel().empty(); }

void QVUIBMPaperSize::UpdateCatalogLabel() {
  if (!m_pCatalogLabel) return;
  String text;
  GetCatalogDisplayName(GetCatalogId(), text);
  wxWindow* face = GetInnerBox();
  const int width = face ? face->GetSize().x : 0;
  wxString shown = text;
  if (!shown.empty() && width > 0) {
    // The name is cut to the width of the box, and the full name moves into the tooltip. A name
    // that fits gets an empty tooltip.
    shown = wxControl::Ellipsize(text, wxClientDC(m_pCatalogLabel), wxELLIPSIZE_END, width);
    m_pCatalogLabel->SetToolTip(shown != text ? wxString(text) : wxString());
  }
  m_pCatalogLabel->SetLabel(shown);
  if (face) {
    const wxRect r = face->GetRect();
    // GetBottom() is the last row inside the box. For a box at y 0 and 24 high it is 23, so the
    // label starts at 26, two pixels below the box. A label 13 high ends at 39, which is the 24
    // plus the 15 reserved in BuildItems.
    m_pCatalogLabel->SetSize(r.x, r.GetBottom() + 3, width, m_pCatalogLabel->GetBestSize().y);
  }
}

void QVUIBMPaperSize::SetUnits(const String& units) {
  m_szUnits = units;
  if (m_bHasCustomSize) RefreshCustomItem();
}

// A false result leaves both ranges as the caller set them. The swap needs the caller's request
// and the stored mark together: width 100 to 300 and height 200 to 500 then come back as width 200
// to 500 and height 100 to 300.
bool QVUIBMPaperSize::GetCustomSizeRange(Range& width, Range& height, bool& flag, bool swapRequest) {
  flag = false;
  if (!UsesModelSizeRange()) return false;
  width = {m_iCustomWidthMin, m_iCustomWidthMax};
  height = {m_iCustomHeightMin, m_iCustomHeightMax};
  if (swapRequest && m_bSwapSizeRange) std::swap(width, height);
  return true;
}

// Replaces the limits read by ReloadCustomSizeRange; a later reload overwrites them again but does
// not touch the swap mark.
void QVUIBMPaperSize::SetCustomSizeBounds(int32_t widthMin, int32_t widthMax, int32_t heightMin, int32_t heightMax,
                                          bool swap) {
  m_iCustomWidthMin = widthMin;
  m_iCustomWidthMax = widthMax;
  m_iCustomHeightMin = heightMin;
  m_iCustomHeightMax = heightMax;
  m_bSwapSizeRange = swap;
}

// The list itself is not changed. hasEntry must say truly whether the last item is the custom
// size, as GetCustomSizeText and CommitValue read that item on the strength of it.
void QVUIBMPaperSize::SetCustomSizeText(const String& size, bool hasEntry) {
  m_szCustomSize = size;
  m_bHasCustomSize = hasEntry;
}

// ---- settings --------------------------------------------------------------------------

void QVUIBMPaperSize::SetCatalogId(const String& value) {
  const String key = GetCatalogIdKey();
  // A kind with an empty key, such as the cover tray, has no catalog id to write and passes
  // through without effect.
  if (QVUISession* session = GetSession(); session && !key.empty()) WriteOwnChange(*session, key, value);
}

ZQResult QVUIBMPaperSize::WriteOwnChange(QVUISession& session, const String& key, const String& value) {
  return session.ApplyChange(QVUISession::Change::Alone(key, value, this)).status;
}

// A missing model, an empty key, a failed read and an empty value all come back as "-1", so
// callers need to test for one value.
String QVUIBMPaperSize::GetCatalogId() {
  String value = L"-1";
  const String key = GetCatalogIdKey();
  const ZQControlInfo* model = GetModel();
  if (model && !key.empty()) {
    String v;
    if (model->GetCurrentValue(key, v) >= 0 && !v.empty()) value = v;
  }
  return value;
}

String QVUIBMPaperSize::GetSizeName() {
  String value = L"-1";
  const ZQControlInfo* model = GetModel();
  String v;
  if (model && model->GetCurrentValue(GetSizeNameKey(), v) >= 0 && !v.empty()) value = v;
  return value;
}

bool QVUIBMPaperSize::IsCatalogItem(int index) {
  // The item carries "..." after the catalog text, so the beginning is compared. An empty catalog
  // text means that no such item was built.
  return !m_catalogText.empty() && index >= 0 && GetItemText(index).StartsWith(m_catalogText);
}

// Stops at the first selected job whose page size is constrained and returns that size. When there
// is none, the caller's string stays as it was.
bool QVUIBMPaperSize::FindConstrainedJobPageSize(String& value) {
  const ZQControlInfo* model = GetModel();
  QVUISession* s = GetSession();
  if (!model || !s) return false;
  std::vector<int> jobs;
  model->GetSelectedJobs(jobs);
  for (int job : jobs) {
    String size;
    s->GetPageSizeValue(size, job);
    bool constrained = false;
    if (!size.empty() && model->IsOptionConstrained(StringPair(L"*PageSize", size), constrained) >= 0 && constrained) {
      value = size;
      return true;
    }
  }
  return false;
}

bool QVUIBMPaperSize::CheckItemConflict(int index, const String& value) {
  CNComboBoxBase* box = GetInnerBox();
  const ZQControlInfo* model = GetModel();
  // An enabled item cannot be in conflict here, and the method then writes nothing.
  if (index < 0 || !box || !model || box->IsItemEnabled(index)) return false;
  String chosen = value;
  // The document item may come with no value, in which case the job size that caused the greying
  // stands in for it.
  if (chosen.empty()) FindConstrainedJobPageSize(chosen);
  bool constrained = false;
  model->IsOptionConstrained(StringPair(GetKey(), chosen), constrained);
  // The model records the conflict of the pair it refuses; an item that it
  // does not hold back takes the ordinary road.
  if (!constrained) return false;
  // The write is made although refusal is expected, because the attempt is what makes the model
  // record the conflict. True means the value was refused and the caller must stop.
  return WriteOwnChange(*GetSession(), GetKey(), chosen) < 0;
}

String QVUIBMPaperSize::GetInitialCustomSize() {
  if (m_bHasCustomSize && !m_szCustomSize.empty()) return m_szCustomSize;
  // In points, 72 to the inch, this is 8.5 by 11 inches.
  return L"612 792";
}

// True tells CommitValue to write the custom option in place of the size text. After "500 700" is
// entered, the size goes to the model and the key gets GetCustomOption(). An override returning
// false makes the key take the size text itself.
bool QVUIBMPaperSize::StoreCustomSize(const String& size) {
  if (GetModel()) GetSession()->States().SetCustomPageSize(size);
  return true;
}

bool QVUIBMPaperSize::EditCustomSize(String& size) {
  const ZQControlInfo* model = GetModel();
  if (!model) return false;
  Range width{0, 0}, height{0, 0};
  bool flag = false;
  if (!GetCustomSizeRange(width, height, flag, true)) width = height = {0, 0};
  SetCustomSizeLimits(width, height, false, flag);
  // The dialog starts from the choice's own size; the model keeps its own.
  const String before = model->FormatCustomPageSize(-1);
  GetSession()->States().SetCustomPageSize(GetInitialCustomSize());
  String chosen;
  const bool ok = QVUIComboBox::EditCustomSize(chosen, false);
  GetSession()->States().SetCustomPageSize(before);
  // A cancelled dialog leaves the caller with an empty size, not a half-edited one.
  size = ok ? chosen : String();
  String unitValue = m_szUnits;
  model->GetCurrentValue(model->GetCustomUnitsKey(), unitValue);
  // Restore: the units as the model holds them after the size dialog.
  GetSession()->WriteValue(model->GetCustomUnitsKey(), unitValue);
  return ok;
}

bool QVUIBMPaperSize::GetCustomSizeText(String& text) {
  const ZQControlInfo* model = GetModel();
  if (!model) return false;
  // The custom item's own text is tried first. If it cannot be turned into a value, the control's
  // current value is converted to points instead.
  if (m_bHasCustomSize && GetItemCount() > 0) {
    String value;
    if (model->DisplayToValue(ZQControlInfo::GetCustomPageSizeKey(), GetItemText(GetItemCount() - 1), value, false,
                              0) >= 0 &&
        !value.empty()) {
      text = value;
      return true;
    }
  }
  String value;
  ReadCurrentValue(value);
  int32_t w = 0, h = 0;
  if (value.empty() || model->GetCustomSizeInfo(value, w, h, L"Point") < 0) return false;
  text = bmctl::FormatPointSize(w, h);
  return true;
}

// Each case either leaves a value for the common write below or clears the write flag because it
// has written already or was cancelled. A cancelled pick keeps status 0, so the reload at the end
// moves the selection back from the special item to the value in force.
ZQResult QVUIBMPaperSize::CommitValue() {
  const ZQControlInfo* model = GetModel();
  QVUISession* s = GetSession();
  if (!model || !s) return ZQ_FAILED;
  bmctl::PaperSizePickInput pick;
  pick.updating = IsUpdating();
  pick.index = GetSelectedIndex();
  pick.documentIndex = FindDocumentSizeItem();
  pick.catalogItem = IsCatalogItem(pick.index);
  // The emptiness test comes first because a list without a custom item has an empty text here,
  // and so has an index of -1; the two would match.
  pick.customText = !m_szCustomItemText.empty() && GetItemText(pick.index) == wxString(m_szCustomItemText);
  String value;
  ZQResult status = 0;
  bool write = true;
  switch (bmctl::ClassifyPaperSizePick(pick)) {
    case bmctl::PaperSizePick::Busy:
      return ZQ_FAILED;
    case bmctl::PaperSizePick::Document: {
      value = GetDocumentSize();
      String customSize, shown;
      // A document size that the key does not list is passed on as a custom size. If the document
      // has "500 700" and the key has no such value, that text becomes customSize and the key gets
      // the custom option.
      if (!value.empty() && model->ValueToDisplay(GetKey(), value, shown) < 0) {
        customSize = value;
        value = GetCustomOption();
      }
      // Checked before the catalog id is reset, so a refused pick leaves the former catalog entry
      // in place.
      if (CheckItemConflict(pick.index, value)) return kItemConflict;
      SetCatalogId(L"-1");
      ApplyCatalogEntry(L"-1");
      if (!customSize.empty()) {
        // The size goes in ahead of the option that refers to it. The common write is then
        // skipped, since it could put m_szCustomSize over the document's size.
        GetSession()->States().SetCustomPageSize(customSize);
        status = QVUIBaseControl::SetKeyValue(value);
        write = false;
      }
      break;
    }
    case bmctl::PaperSizePick::Catalog: {
      SetUpdating(true);
      String id = GetCatalogId();
      const int kind = GetControlKind();
      std::vector<String> keys;
      if (kind == qvui::kKindBookletCoverSize) keys = {L"*ZQDuplex", L"*InputSlot"};
      std::vector<bool> saved;
      if (kind == qvui::kKindBookletCoverSize || kind == qvui::kKindBookletCalcCoverSize)
        GetSession()->SuspendCatalogSizeConstraints(true);
      // The key list is empty for kinds other than the cover size. The states saved here must go
      // back with the same keys, which is why restore holds on to both.
      GetSession()->States().SuspendOptionFlags(keys, saved, false);
      bool catalogMode = false;
      if (kind == qvui::kKindBookletCoverSize) {
        std::vector<StringPair> a, b;
        std::vector<bool> f;
        if (model->CheckExtraConditions(a, b, f) >= 0) {
          GetSession()->HoldPaperCatalogMode(true);
          catalogMode = true;
        }
      }
      auto restore = [&] {
        if (kind == qvui::kKindBookletCoverSize || kind == qvui::kKindBookletCalcCoverSize)
          GetSession()->SuspendCatalogSizeConstraints(false);
        if (catalogMode) GetSession()->HoldPaperCatalogMode(false);
        GetSession()->States().RestoreOptionFlags(keys, saved);
      };
      bool confirmed = false;
      try {
        confirmed = SelectPaperCatalogEntry(id);
      } catch (...) {
        // A failing picker leaves the choice and the model as they were.
        restore();
        SetUpdating(false);
        throw;
      }
      // The suspended constraints and flags return before the chosen entry is written, so they are
      // not left lifted while the change goes through.
      restore();
      value = id;
      if (confirmed) {
        // The id goes in first, because the steps after it read it back: the label through
        // GetCatalogId, and RefreshSelection from within ApplyCatalogEntry.
        SetCatalogId(id);
        UpdateCatalogLabel();
        ApplyCatalogEntry(value);
        if (IsCoverSizeKind()) {
          String size;
          bool custom = false;
          if (model->QueryPaperCatalog(id, size, custom) >= 0) WriteOwnChange(*s, GetSizeNameKey(), size);
        }
      }
      SetUpdating(false);
      write = false;
      break;
    }
    case bmctl::PaperSizePick::Custom: {
      if (!EditCustomSize(value)) {
        write = false;
        break;
      }
      if (StoreCustomSize(value)) value = GetCustomOption();
      // This also copies the new size into m_szCustomSize. The common write below sends that
      // member to the model, and an older one would undo the edit.
      RefreshCustomItem();
      SetCatalogId(L"-1");
      ApplyCatalogEntry(L"-1");
      // The custom item's text changed: every control of the key shows it.
      s->Changes().Mention(GetKey());
      break;
    }
    case bmctl::PaperSizePick::Other: {
      if (m_bHasCustomSize && pick.index == GetItemCount() - 1 && CheckItemConflict(pick.index, GetCustomOption()))
        return kItemConflict;
      // An item that yields no value of its own is taken for the custom size.
      if (!GetSelectionValue(value) || value.empty()) value = GetCustomOption();
      SetCatalogId(L"-1");
      ApplyCatalogEntry(L"-1");
      break;
    }
  }
  if (write) {
    // The model's answer for this pair serves as the test for a custom size, as in
    // ApplyCatalogEntry. The stored size is sent first, so that the option refers to the size
    // shown in this list.
    if (model->IsPageSizeKey(StringPair(GetKey(), value)) && !m_szCustomSize.empty())
      GetSession()->States().SetCustomPageSize(m_szCustomSize);
    status = QVUIBaseControl::SetKeyValue(value);
  }
  if (status >= 0) {
    // Reloading changes the selection, and the mark keeps that from passing as a new pick. A
    // refused write skips both the reload and the cover entry.
    SetUpdating(true);
    LoadValue();
    SetUpdating(false);
    ApplySelection();
  }
  return status;
}

void QVUIBMPaperSize::ApplyCatalogEntry(const String& id) {
  const ZQControlInfo* model = GetModel();
  QVUISession* s = GetSession();
  if (!model || !s) return;
  if (GetControlKind() == qvui::kKindBookletPaperSize) {
    // The entry's id went in just before (SetCatalogId), which the window shows.
    s->ApplyPaperCatalogSelection(id, false);
  } else if (id != L"-1" && !id.empty()) {
    KeyValuePairList list;
    if (s->GetPaperCatalogKeyValues(id, list) >= 0) {
      const String pageKey = s->IsDriverHost() ? model->GetPageSizeKey() : String(L"*PageSize");
      const String pageValue = FindPairValue(list, pageKey);
      if (!pageValue.empty()) {
        // For a custom page the page key names just the option, so the measurements are taken from
        // the custom size key of the same entry.
        const bool custom = model->IsPageSizeKey(StringPair(pageKey, pageValue));
        String apply = custom ? FindPairValue(list, GetCustomSizeKey()) : pageValue;
        if (GetControlKind() == qvui::kKindBookletCalcCoverSize && !custom) {
          bool flag = false;
          model->QueryPaperCatalog(id, apply, flag);
        }
        QVUIBaseControl::SetKeyValue(apply);
        if (custom) RefreshCustomItem();
        // A back cover first in the media list takes the entry too.
        if (const ZQMixedMediaInfo* media = model->GetMixedMediaInfo()) {
          int32_t kind = 0;
          std::vector<StringPair> settings;
          String text;
          if (media->GetEntry(int32_t(0), kind, settings, text, -1) && kind == 2) {
            KeyValuePairList pairs = list;
            pairs.emplace_back(L"*ZQPCMID", id);
            KeyValuePairList::CopyValuesInto(pairs, settings);
            s->States().SetCoverSettings(true, settings);
            if (media->GetSettings()) s->States().SetCoverOn(true, true, -1);
          }
        }
      }
    }
  }
  String size;
  bool custom = false;
  if (id != L"-1" && !id.empty() && model->QueryPaperCatalog(id, size, custom) >= 0 && custom) m_szCustomSize = size;
  RefreshSelection();
}

// Shows the current value if it has a display text. Otherwise it falls back to the catalog item,
// then to the document's item, and finally to -1, which selects nothing.
bool QVUIBMPaperSize::RefreshSelection() {
  String value, shown;
  ReadCurrentValue(value);
  if (!value.empty() && ValueToDisplay(value, shown) && !shown.empty()) {
    if (m_bHasCustomSize) RefreshCustomItem();
    ApplyValueText(value);
  } else {
    const String id = GetCatalogId();
    int index = -1;
    if (id != L"-1") index = GetCatalogItemIndex();
    if (index == -1) index = FindDocumentSizeItem();
    SelectItemIndex(index);
  }
  UpdateCatalogLabel();
  return true;
}

void QVUIBMPaperSize::ApplySelection() {
  const ZQControlInfo* model = GetModel();
  QVUISession* s = GetSession();
  if (GetControlKind() == qvui::kKindBookletPaperSize || !model || !s) return;
  const bool driver = s->IsDriverHost();
  const String pageKey = driver ? String(L"*ZQPrintSize") : String(L"*PageSize");
  const String customKey = driver ? String(L"*CustomPrintSize") : String(L"*CustomPageSize");
  const String id = GetCatalogId();
  KeyValuePairList list;
  if (id == L"-1") {
    String v;
    ReadCurrentValue(v);
    StringPair page(pageKey, v), custom(customKey, L"False");
    String shown;
    // A value that the page key cannot display is treated as a custom size. "500 700" becomes the
    // custom option under the page key and "500 700" under the custom key; a named size leaves the
    // custom key at "False".
    if (v != L"SameAsPageSize" && model->ValueToDisplayWithSize(pageKey, v, shown, -1) < 0) {
      page.value = GetCustomOption();
      custom.value = v;
    }
    list.push_back(page);
    list.push_back(custom);
  }
  // Added for "-1" as well, so that a cover entry made from an earlier catalog pick does not keep
  // its old id.
  list.emplace_back(L"*ZQPCMID", id);
  if (model->IsConfigModeOn()) list.emplace_back(L"*ZQSizeName", GetSizeName());
  if (!id.empty() && id != L"-1") {
    KeyValuePairList entry;
    const String sizeName = GetSizeName();
    // A size name selects one size of the entry, and it counts in config mode only; otherwise the
    // entry's general values are taken.
    const int32_t got = model->IsConfigModeOn() && !sizeName.empty() && sizeName != L"-1"
                            ? s->GetPaperCatalogSizeKeyValues(id, sizeName, entry)
                            : s->GetPaperCatalogKeyValues(id, entry);
    const String entryKey = driver ? model->GetPageSizeKey() : String(L"*PageSize");
    const String pageValue = FindPairValue(entry, entryKey);
    if (got >= 0 && !pageValue.empty()) {
      list.emplace_back(entryKey, pageValue);
      const String customValue = FindPairValue(entry, customKey);
      if (model->IsPageSizeKey(StringPair(entryKey, pageValue)) && !customValue.empty())
        list.emplace_back(customKey, customValue);
    }
  }
  ApplyToCoverEntry(*model, s->States(), list);
}

void ApplyToCoverEntry(const ZQControlInfo& model, qvchange::StateWriter& states, const KeyValuePairList& list) {
  const ZQMixedMediaInfo* media = model.GetMixedMediaInfo();
  if (!media || !media->GetSettings()) return;
  int32_t kind = 0;
  std::vector<StringPair> settings;
  // The entry's kind comes back with its settings and becomes a flag below: kind 1, the front
  // cover, gives false, and any other kind gives true. Without a cover entry nothing is written.
  if (!media->FindImposeCoverEntry(kind, settings, -1)) return;
  KeyValuePairList::CopyValuesInto(list, settings);
  // Stored as the cover's settings and put into the cover's entry, which
  // keeps a copy of its own.
  states.SetCoverSettings(kind != 1, settings);
  states.SetCoverOn(kind != 1, true, -1);
}
