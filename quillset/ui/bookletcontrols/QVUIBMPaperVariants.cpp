/*
 * Supplies the booklet page's paper drop-downs and the entry that defines the cover, and registers
 * makers that build controls for booklet settings by kind. The drop-downs extend one paper-size
 * list control and differ in the items they add, filter or remember. Text on screen and stored
 * values are converted through the session's control model, and a failed or empty conversion
 * counts as no match. Custom cover sizes are shared through the session's recent list, so a size
 * entered in one control is there for the next one that reads the list. Refreshing goes from the
 * stored value to the list, committing goes the other way.
 */
#include <vector>

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/ui/mainwindow/SettingControlFactory.h"
#include "quillset/uitext/Translate.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/bookletcontrols/BookletControlRules.h"
#include "quillset/ui/bookletcontrols/QVUIBMMaker.h"
#include "quillset/ui/bookletcontrols/QVUIBMPaperSize.h"
#include "quillset/ui/controls/ControlRules.h"
#include "quillset/uibase/controls/ComboBase.h"
#include "quillset/uibase/controls/KeptSize.h"

namespace {

// Stands in for the recent list when there is no session. RecentCustomSizes empties it at each
// such request, so entries written through the returned reference do not reach the next caller.
std::vector<String> g_noSession;

// False without a model, on a negative status and on a different value, so callers cannot tell
// "set to something else" from "not readable".
bool ModelValueIs(const ZQControlInfo* model, const wchar_t* key, const wchar_t* value) {
  String v;
  return model && model->GetCurrentValue(key, v) >= 0 && v == value;
}

// Success needs a status of 0 or more and a text that is not empty. The text is cleared first, so
// without a model the caller gets an empty text and not an old one.
bool ToDisplay(const ZQControlInfo* model, const String& key, const String& value, String& text) {
  text.clear();
  return model && model->ValueToDisplayWithSize(key, value, text, -1) >= 0 && !text.empty();
}

// The counterpart of ToDisplay with the same rule: an empty value counts as failure even if the
// model reports success.
bool ToValue(const ZQControlInfo* model, const String& key, const String& text, String& value) {
  value.clear();
  return model && model->DisplayToValue(key, text, value, false, 0) >= 0 && !value.empty();
}

}  // namespace

// Returns a reference on purpose: the cover size controls assign to it to replace the session's
// list. Take a copy before changing the entries step by step.
std::vector<String>& RecentCustomSizes(QVUISession* session) {
  if (!session) {
    g_noSession.clear();
    return g_noSession;
  }
  return session->RecentCustomSizes();
}

// An empty result means that there is no session or no model, or that the model has no size to
// offer. ApplyCalculatedSize leaves the cover size alone in that case.
String CalculatedCoverSize(QVUISession* session) {
  if (!session || !session->GetControlInfo()) return String();
  String page;
  session->GetPageSizeValue(page, 0);
  return session->GetControlInfo()->GetBookletCoverSize(page, -1);
}

// ---- cover tray --------------------------------------------------------------------------

QVUIBMPaperSource::QVUIBMPaperSource(int instance, wxWindow* parent, const String& key, long style)
    : QVUIBMPaperSize(instance, parent, key, false, style | kStyleNoBuild) {
  // The base is told not to build its list, and the items are made here instead. At this point
  // GetOptions is this class's version, so trays under a constraint are missing from the first
  // list on.
  std::vector<String> options;
  GetOptions(options, false);
  // Masks out the catalog and custom-size bits: a tray list has neither item, whatever style the
  // caller passes.
  BuildItems(style & ~long(kStyleCatalog | kStyleCustom), options);
}

void QVUIBMPaperSource::GetOptions(std::vector<String>& options, bool withExtraOption) {
  QVUIBMPaperSize::GetOptions(options, withExtraOption);
  const ZQControlInfo* model = GetModel();
  if (!model) return;
  // Runs from the back so that an erase moves only entries already visited. With three options i
  // takes 2, 1 and 0, and with an empty list the test fails before the first pass.
  for (std::size_t i = options.size(); i-- > 0;) {
    String value;
    // An option whose text has no value cannot be checked against the constraints, so it stays in
    // the list.
    if (!ToValue(model, GetKey(), options[i], value)) continue;
    bool inForce = false;
    if (model->HasConstraintInForce(StringPair(L"*InputSlot", value), inForce) >= 0 && inForce)
      options.erase(options.begin() + long(i));
  }
}

// ---- cover medium ------------------------------------------------------------------------

QVUIBMCoverMedia::QVUIBMCoverMedia(int instance, wxWindow* parent, const String& label, long style)
    : QVUIBMPaperSize(instance, parent, L"*ZQCoverSizePCMID", label, std::vector<String>(), false,
                      style & ~long(kStyleCustom)) {
  // The entry is appended after the base has built its items, so its index depends on whether a
  // catalog item precedes it. The width is fitted afterwards to take the new text into account.
  if (CNComboBoxBase* box = GetInnerBox()) box->Append(Translate("Same as body"), true);
  FitWidthToItems();
}

int QVUIBMCoverMedia::FindDocumentSizeItem() {
  // "Same as body" by its real place: behind the catalog entry, or first.
  CNComboBoxBase* box = GetInnerBox();
  return box ? box->FindString(Translate("Same as body")) : -1;
}

// The value "-1" stands for "Same as body". Other texts are looked up under *ZQPCMID, although the
// control itself stores under *ZQCoverSizePCMID.
bool QVUIBMCoverMedia::DisplayToValue(const String& text, String& value) {
  if (text == wxString(Translate("Same as body"))) {
    value = L"-1";
    return true;
  }
  return ToValue(GetModel(), L"*ZQPCMID", text, value);
}

// An empty value reads as "Same as body" too, so a setting never written shows the same entry as
// "-1".
bool QVUIBMCoverMedia::ValueToDisplay(const String& value, String& text) {
  if (value.empty() || value == L"-1") {
    text = Translate("Same as body");
    return true;
  }
  return ToDisplay(GetModel(), L"*ZQPCMID", value, text);
}

bool QVUIBMCoverMedia::RefreshSelection() {
  UpdateCatalogLabel();
  CNComboBoxBase* box = GetInnerBox();
  if (!box) return true;
  const String id = GetCatalogId();
  if (!id.empty() && id != L"-1") {
    String text;
    ToDisplay(GetModel(), L"*ZQPCMID", id, text);
    // The chosen catalog entry lives in the fourth place. With three items it is appended and gets
    // index 3; on the next refresh the count is 4, so item 3 is overwritten and the list does not
    // grow with each new choice.
    int at = 3;
    if (box->GetCount() == 4)
      box->SetString(3, text, true);
    else
      at = box->Append(text, true);
    SelectItemIndex(at);
  } else {
    SelectItemIndex(FindDocumentSizeItem());
  }
  // A catalog entry brings its own size: the page size and the cover tray
  // do not constrain each other while one is chosen.
  if (GetModel())
    GetSession()->LinkConstraints(L"*PageSize", L"*ZQBookCoverTray", GetSelectedIndex() != FindDocumentSizeItem());
  return true;
}

// Only "Same as body" is handled here; other items go to the base. Nothing is written while the
// control is updating itself, and the selection is refreshed and applied only after a successful
// write.
ZQResult QVUIBMCoverMedia::CommitValue() {
  if (IsUpdating()) return ZQ_FAILED;
  const int index = GetSelectedIndex();
  // The test for a negative index is needed because FindDocumentSizeItem also answers -1 when it
  // finds nothing. Without it, "no selection" would equal "no such item" and store "-1".
  if (index < 0 || index != FindDocumentSizeItem()) return QVUIBMPaperSize::CommitValue();
  const ZQResult status = QVUIBaseControl::SetKeyValue(L"-1");
  if (status >= 0) {
    RefreshSelection();
    ApplySelection();
  }
  return status;
}

// ---- cover size with one custom entry ------------------------------------------------

QVUIBMCoverSize::QVUIBMCoverSize(int instance, wxWindow* parent, const String& key, bool modelRange, long style)
    : QVUIBMPaperSize(instance, parent, key, modelRange, style) {
  // Taken before the append below, so it is the index the custom entry will get. With 12 built
  // items it is 12, and RefreshCustomItem overwrites the last item only from that index on.
  m_customIndex = GetItemCount();
  const std::vector<String>& recent = RecentCustomSizes(GetSession());
  String text;
  m_bHasCustomSize = false;
  // Only the newest recent size is offered. If it has no display text the list stays without a
  // custom entry, and m_bHasCustomSize tells RefreshCustomItem to append one later.
  if (!recent.empty() && ToDisplay(GetModel(), ZQControlInfo::GetCustomPageSizeKey(), recent.front(), text) &&
      GetInnerBox()) {
    GetInnerBox()->Append(text, true);
    m_szCustomSize = recent.front();
    m_bHasCustomSize = true;
  }
}

// Standard page sizes are tried before custom ones, so a text known under both keys gives the page
// size value. ValueToDisplay keeps the same order.
bool QVUIBMCoverSize::DisplayToValue(const String& text, String& value) {
  const ZQControlInfo* model = GetModel();
  if (!model) return false;
  return ToValue(model, model->GetPageSizeKey(), text, value) ||
         ToValue(model, ZQControlInfo::GetCustomPageSizeKey(), text, value);
}

bool QVUIBMCoverSize::ValueToDisplay(const String& value, String& text) {
  const ZQControlInfo* model = GetModel();
  if (!model) return false;
  return ToDisplay(model, model->GetPageSizeKey(), value, text) ||
         ToDisplay(model, ZQControlInfo::GetCustomPageSizeKey(), value, text);
}

void QVUIBMCoverSize::RefreshCustomItem() {
  const ZQControlInfo* model = GetModel();
  CNComboBoxBase* box = GetInnerBox();
  if (!model || !box) return;
  const String customKey = ZQControlInfo::GetCustomPageSizeKey();
  // Takes the last entry from text to value and back, which writes it again in the form the model
  // displays now. If either step fails the old text stays.
  if (m_bHasCustomSize && box->GetCount() > 0) {
    String value, text;
    if (ToValue(model, customKey, box->GetString(box->GetCount() - 1), value) && ToDisplay(model, customKey, value, text))
      box->SetString(box->GetCount() - 1, text, true);
  }
  String r, s;
  ReadCurrentValue(r);
  // Goes on only if the current value can be shown as a custom size. For other values the custom
  // entry and the recent list stay as they are.
  if (!ToDisplay(model, customKey, r, s)) return;
  // The last index, its selection and the text width are noted before the list changes, because
  // the lines below compare with the earlier state.
  const int last = box->GetCount() - 1;
  const bool lastSelected = last >= 0 && box->GetSelectionIndex() == last;
  const int noted = box->GetMaxTextWidth();
  if (!m_bHasCustomSize) {
    m_bHasCustomSize = true;
    box->Append(s, true);
  } else if (last >= m_customIndex) {
    // The index check protects the built-in items: with m_customIndex at 12, a list whose last
    // index is 11 has no custom entry, and its last item is not overwritten.
    box->SetString(last, s, true);
  }
  if (lastSelected) SelectItemIndex(last);
  m_szCustomSize = r;
  // Replaces the whole recent list with this one size, since this control has a single custom
  // entry. Other controls that read the list see the same.
  RecentCustomSizes(GetSession()) = {r};
  if (box->GetMaxTextWidth() > noted) FitWidthToItems();
}

// Without an earlier custom size the text is made from the first figure of the model's width and
// height ranges, or from 0 by 0 if there is no model.
String QVUIBMCoverSize::GetInitialCustomSize() {
  if (!m_szCustomSize.empty()) return m_szCustomSize;
  int32_t width = 0, height = 0, ignore = 0;
  if (const ZQControlInfo* model = GetModel()) {
    model->GetCustomWidthRange(width, ignore);
    model->GetCustomHeightRange(height, ignore);
  }
  return bmctl::ShortestSizeText(width, height);
}

bool QVUIBMCoverSize::StoreCustomSize(const String& size) {
  QVUIBaseControl::SetKeyValue(size);
  return false;
}

// A text that is no page size can only be the custom entry here, so its stored value is used
// instead of parsing the text. The answer is true even if that value is empty.
bool QVUIBMCoverSize::GetSelectionValue(String& value) {
  const ZQControlInfo* model = GetModel();
  const wxString text = GetItemText(GetSelectedIndex());
  if (!model || !ToValue(model, model->GetPageSizeKey(), text, value)) value = m_szCustomSize;
  return true;
}

// ---- calculated cover size and recent sizes ---------------------------------------

QVUIBMCalcCoverSize::QVUIBMCalcCoverSize(int instance, wxWindow* parent, const String& key, bool modelRange,
                                         long style)
    : QVUIBMPaperSize(instance, parent, key, modelRange, style) {
  // Copies the leading fixed items so that they can be put back whenever the list is rebuilt. If
  // the list is shorter than the fixed count nothing is copied, and the recent sizes then start at
  // index 0.
  const int fixed = GetFixedItemCount();
  if (GetItemCount() >= fixed)
    for (int i = 0; i < fixed; ++i) m_fixedTexts.push_back(GetItemText(i));
  RebuildRecentItems();
}

bool QVUIBMCalcCoverSize::EngagesTU510() { return ModelValueIs(GetModel(), L"*ZQEngageTU510", L"True"); }

// Fixed items come first and recent sizes after them, an order that SetValueText and
// RefreshCustomItem rely on when they count from m_fixedTexts.size(). A recent value without a
// display text is left out.
void QVUIBMCalcCoverSize::RebuildRecentItems() {
  wxArrayString texts;
  for (const String& t : m_fixedTexts) texts.Add(t);
  for (const String& v : RecentCustomSizes(GetSession())) {
    String text;
    if (ValueToDisplay(v, text)) texts.Add(text);
  }
  SetItems(texts, false);
}

// A value the model can display is returned unchanged. Another one is read as a custom size in
// points and rewritten from its width and height, so that ValueToDisplay can try again with that
// form. False means that no value could be read.
bool QVUIBMCalcCoverSize::ReadCurrentValue(String& value) {
  const ZQControlInfo* model = GetModel();
  if (!model || model->GetCurrentValue(GetKey(), value) < 0 || value.empty()) return false;
  String text;
  if (ValueToDisplay(value, text)) return true;
  int32_t w = 0, h = 0;
  if (model->GetCustomSizeInfo(value, w, h, L"Point") < 0) return true;
  // A catalog entry names the cover in the configuration mode: its own text
  // stays as the value.
  if (model->IsConfigModeOn() && GetCatalogId() != L"-1") return true;
  value = bmctl::FormatPointSize(w, h);
  return true;
}

// The page size key is asked only where the model has *ZQEngageTU510 and its value is "True". In
// the other cases, or if that lookup fails, the text is treated as a custom size.
bool QVUIBMCalcCoverSize::DisplayToValue(const String& text, String& value) {
  const ZQControlInfo* model = GetModel();
  if (!model) return false;
  if (model->FindControl(L"*ZQEngageTU510") && EngagesTU510() && ToValue(model, model->GetPageSizeKey(), text, value))
    return true;
  return ToValue(model, ZQControlInfo::GetCustomPageSizeKey(), text, value);
}

bool QVUIBMCalcCoverSize::ValueToDisplay(const String& value, String& text) {
  const ZQControlInfo* model = GetModel();
  if (!model) return false;
  if (model->FindControl(L"*ZQEngageTU510") && EngagesTU510() && ToDisplay(model, model->GetPageSizeKey(), value, text))
    return true;
  return ToDisplay(model, ZQControlInfo::GetCustomPageSizeKey(), value, text);
}

void QVUIBMCalcCoverSize::SetValueText(const wxString& text) {
  const ZQControlInfo* model = GetModel();
  CNComboBoxBase* box = GetInnerBox();
  if (!model || !box) return;
  const int fixed = int(m_fixedTexts.size());
  if (EngagesTU510()) {
    std::vector<String> sizes;
    model->GetOptionDisplayTexts(model->GetPageSizeKey(), sizes);
    String last;
    // The last option is a free slot. With sizes A, B, C and a calculated size X, the slot first
    // shows X. If the text is B the list stays A, B, X; if it is an unlisted Y the slot takes it
    // and the list is A, B, Y.
    if (!sizes.empty() && ValueToDisplay(m_lastCalculated, last)) sizes.back() = last;
    if (std::find(sizes.begin(), sizes.end(), String(text)) == sizes.end() && !sizes.empty()) sizes.back() = text;
    wxArrayString texts;
    for (const String& t : m_fixedTexts) texts.Add(t);
    for (const String& t : sizes) texts.Add(t);
    SetItems(texts, false);
    // Searched after SetItems, because the index has to count the fixed items in the new list.
    box->SetSelection(box->FindString(text));
    return;
  }
  String v;
  ReadCurrentValue(v);
  // A working copy: RebuildRecentItems still reads the session's list, and the changed copy is
  // written back only once the shown items have been replaced.
  std::vector<String> values = RecentCustomSizes(GetSession());
  if (model->FindControl(L"*ZQEngageTU510")) RebuildRecentItems();
  std::vector<String> shown;
  for (int i = fixed; i < box->GetCount(); ++i) shown.push_back(box->GetString(i));
  // Gets the texts and the values together, so that the new size can enter both lists. The
  // position counts from the first recent item: with 2 fixed items and position 0, index 2 is
  // selected.
  const int position = bmctl::RememberRecentSize(shown, values, text, v);
  wxArrayString texts;
  for (const String& t : shown) texts.Add(t);
  ReplaceItems(texts, fixed);
  RecentCustomSizes(GetSession()) = values;
  box->SetSelection(fixed + position);
  box->Refresh();
}

bool QVUIBMCalcCoverSize::RefreshSelection() {
  String value, text;
  if (ReadCurrentValue(value) && ValueToDisplay(value, text)) {
    // The flag is up while the list and the selection change, a state in which a commit such as
    // QVUIBMCoverMedia::CommitValue refuses to write. It has to come down again before the method
    // returns.
    SetUpdating(true);
    SetValueText(text);
    SetUpdating(false);
    UpdateCatalogLabel();
    return true;
  }
  // Reached when there is no readable value or no text for it; the base then decides what to
  // select.
  return QVUIBMPaperSize::RefreshSelection();
}

void QVUIBMCalcCoverSize::RefreshCustomItem() {
  const ZQControlInfo* model = GetModel();
  CNComboBoxBase* box = GetInnerBox();
  if (!model || !box) return;
  const int selected = box->GetSelectionIndex();
  if (EngagesTU510()) {
    // In this mode only the last item can hold a free size, so it alone is converted to a value
    // and back to renew its text.
    const int last = box->GetCount() - 1;
    String value, text;
    if (last >= 0 && DisplayToValue(box->GetString(last), value) && ValueToDisplay(value, text))
      box->SetString(last, text, true);
    box->SetSelection(selected);
    return;
  }
  const std::vector<String> values = RecentCustomSizes(GetSession());
  if (model->FindControl(L"*ZQEngageTU510")) RebuildRecentItems();
  wxArrayString texts;
  // Shows at most five sizes. A value without a text still gets its row, so row i of this part
  // belongs to entry i of the recent list.
  for (std::size_t i = 0; i < values.size() && i < 5; ++i) {
    String text;
    ValueToDisplay(values[i], text);
    texts.Add(text);
  }
  ReplaceItems(texts, int(m_fixedTexts.size()));
  // The list may have become shorter. With 7 items left an old index 6 is kept, while 7 becomes
  // -1, no selection.
  box->SetSelection(selected < box->GetCount() ? selected : -1);
  const String id = GetCatalogId();
  if (id == L"-1") return;
  String size;
  bool custom = false;
  // Set-up: the catalog entry's size. A catalog that answers nothing leaves
  // the cover size as it is.
  if (model->QueryPaperCatalog(id, size, custom) >= 0 && !size.empty()) GetSession()->WriteValue(GetKey(), size);
}

String QVUIBMCalcCoverSize::GetInitialCustomSize() {
  String value;
  if (ReadCurrentValue(value) && !value.empty()) return value;
  return QVUIBMPaperSize::GetInitialCustomSize();
}

// The limits come from the model's cover width and height pairs and not from its custom page
// range. The last argument is ignored, and the ranges are untouched when false is returned.
bool QVUIBMCalcCoverSize::GetCustomSizeRange(Range& width, Range& height, bool& flag, bool) {
  flag = false;
  const ZQControlInfo* model = GetModel();
  if (!model) return false;
  width = {model->m_szCoverWidth[0], model->m_szCoverWidth[1]};
  height = {model->m_szCoverHeight[0], model->m_szCoverHeight[1]};
  return true;
}

void QVUIBMCalcCoverSize::ApplyCalculatedSize() {
  // A catalog entry's label takes precedence, so the calculated size does not replace the size
  // that belongs to it.
  if (HasCatalogLabelText()) return;
  const String v = CalculatedCoverSize(GetSession());
  if (v.empty()) return;
  QVUIBaseControl::SetKeyValue(v);
  ApplySelection();
  // Has to be set before RefreshSelection, because SetValueText reads it to fill the last slot of
  // the list.
  m_lastCalculated = v;
  RefreshSelection();
}

// ---- the cover as a mixed-media entry -----------------------------------------------

QVUIBMCoverMixedMedia::QVUIBMCoverMixedMedia(int instance, wxWindow* parent, const String&, int buttonId, long style) {
  // The key is fixed to *ZQCoverSizePCMID and the one passed in is ignored. The button is created
  // with the caller's id, so its click can be handled outside this class.
  CreateWithLabel(instance, parent, L"*ZQCoverSizePCMID", String(), style | qvui::kStyleNoLabel);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  wxString label = Translate("Define Cover");
  label.Replace("&", "");
  m_button = MakeKept<wxButton>(this, buttonId, label + "...");
  row->Add(m_button, 0);
  m_text = MakeKept<wxStaticText>(this, wxID_ANY, wxEmptyString);
  row->Add(m_text, 0, wxTOP | wxBOTTOM | wxLEFT | wxALIGN_CENTER_VERTICAL, FromDIP(4));
  row->AddStretchSpacer();
  GetMainSizer()->Add(row, 1, wxLEFT | wxRIGHT, FromDIP(2));
  SetInner(m_button);
}

void QVUIBMCoverMixedMedia::SetValueText(const wxString& text) {
  // Keeps the full text, including "Not defined", while the label beside the button stays blank
  // for that text. Read m_current and not the label to learn the state.
  m_current = text;
  m_text->SetLabel(text == Translate("Not defined") ? wxString() : text);
  Layout();
}

// Unlike QVUIBMCoverMedia there is no "Same as body" case here: a text the model does not know
// simply fails.
bool QVUIBMCoverMixedMedia::DisplayToValue(const String& text, String& value) {
  return ToValue(GetModel(), L"*ZQPCMID", text, value);
}

bool QVUIBMCoverMixedMedia::ValueToDisplay(const String& value, String& text) {
  return ToDisplay(GetModel(), L"*ZQPCMID", value, text);
}

// ---- the main window's factory --------------------------------------------------------

void InstallBookletControls() {
  // The catalog and custom-size items, in a sizer of the choice's own.
  constexpr long kSizeChoiceStyle =
      QVUIBMPaperSize::kStyleCatalog | QVUIBMPaperSize::kStyleCustom | QVUIBMPaperSize::kStyleOwnSizer;
  // The makers ignore the style argument they are called with and set their own. Only this one
  // loads the value before it hands the control over.
  SetSettingControlMaker(
      qvui::kKindBookletType, [](int instance, wxWindow* parent, const String& key, long) -> QVUIBase* {
        auto* c = new QVUIBMMaker(instance, parent, key, Translate("Booklet Type"),
                                  qvui::kStyleLabelBeside | qvui::kStyleBesideBottomBorder);
        c->LoadValue();
        return c;
      });
  SetSettingControlMaker(
      qvui::kKindBookletPaperSize, [](int instance, wxWindow* parent, const String& key, long) -> QVUIBase* {
        return new QVUIBMPaperSize(instance, parent, key, true, kSizeChoiceStyle);
      });
  SetSettingControlMaker(
      qvui::kKindBookletPaperSource, [](int instance, wxWindow* parent, const String& key, long) -> QVUIBase* {
        return new QVUIBMPaperSource(instance, parent, key, QVUIBMPaperSize::kStyleOwnSizer);
      });
  SetSettingControlMaker(
      qvui::kKindBookletCoverSize, [](int instance, wxWindow* parent, const String& key, long) -> QVUIBase* {
        return new QVUIBMCoverSize(instance, parent, key, true, kSizeChoiceStyle);
      });
  // The key is ignored too, because QVUIBMCoverMedia brings its own. The style leaves out the
  // custom-size item, which that constructor would mask out anyway.
  SetSettingControlMaker(
      qvui::kKindBookletCoverMedia, [](int instance, wxWindow* parent, const String&, long) -> QVUIBase* {
        return new QVUIBMCoverMedia(instance, parent, Translate("Cover Media"),
                                    QVUIBMPaperSize::kStyleCatalog | QVUIBMPaperSize::kStyleOwnSizer);
      });
  SetSettingControlMaker(
      qvui::kKindBookletCalcCoverSize, [](int instance, wxWindow* parent, const String& key, long) -> QVUIBase* {
        return new QVUIBMCalcCoverSize(instance, parent, key, true, kSizeChoiceStyle);
      });
}
