// The document-size choice, the catalog picker and the seams' registration.
#include <algorithm>
#include <memory>

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "platform/os/Settings.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/registry/QVCtrlData.h"
#include "quillset/uitext/Translate.h"
#include "quillset/session/QVHostKinds.h"
#include "quillset/session/QVPaperCatalogStates.h"
#include "quillset/session/QVSessionFrame.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/papercatalog/QVDlgCustomPageSize.h"
#include "quillset/ui/papercatalog/QVUIPaperCatalog.h"
#include "quillset/uibase/controls/Combo.h"

namespace {

const char kLastDocumentSize[] = "UI/LastCustomDocumentSize";

// Whether the document-size record holds a width and a height.
bool HoldsCustomSize(const ZQControlInfo& model) {
  // Both fields must have a key and a text that reads as a whole number. A stored 0 passes, since
  // its size is not tested.
  for (const String& key : {model.GetCustomPrintWidthKey(), model.GetCustomPrintHeightKey()}) {
    String value;
    long number = 0;
    if (key.empty() || model.GetCurrentValue(key, value) < 0 || IsEmptyString(value) || !value.ToLong(&number))
      return false;
  }
  return true;
}

// The custom document size that belongs to the session's first job, held to
// the record's limits ("w h", points).
String JobCustomSize(const ZQControlInfo& model, QVUISession* session) {
  // Stays empty when there is no session; an empty or unreadable size makes the result empty too.
  String text;
  if (session) session->GetJobCustomPageSize(0, text);
  int32_t width = 0, height = 0;
  if (text.empty() || !ParseSizePair(width, height, text)) return String();
  int32_t low = 0, high = 0;
  model.GetCustomPrintWidthRange(low, high);
  // A range applies when its upper end is positive and not below its lower end; a 0 to 0 range
  // leaves the width as it is.
  if (high > 0 && low <= high) width = std::clamp(width, low, high);
  // Reset so that the width's limits can't carry over to the height if the next call sets nothing.
  low = high = 0;
  model.GetCustomPrintHeightRange(low, high);
  if (high > 0 && low <= high) height = std::clamp(height, low, high);
  if (width <= 0 || height <= 0) return String();
  // Written without the locale's decimal mark.
  return String::Format(L"%d.%03d %d.%03d", width / 1000, width % 1000, height / 1000, height % 1000);
}

}  // namespace

QVUIDocumentSize::QVUIDocumentSize(int instance, wxWindow* parent, const String& key, long style)
    : QVUIPageSize(instance, parent, key, style) {
  // The page-size base's "Custom..." button is the last item.
  SetItemCount(GetItemCount() + 1);
  // GetCustomButton may return null, here and in the methods below, so each use tests it.
  if (wxButton* custom = GetCustomButton()) custom->Show(true);
  if (const ZQControlInfo* model = GetModel()) SetCustomSizeValue(model->FormatCustomPrintSize(-1));
  // Picks in the list go no further up; the container hears the sync event.
  Bind(wxEVT_TEXT, &QVUIDocumentSize::OnText, this);
  // Comes last so that nothing earlier in the constructor can leave the controls enabled for the
  // host kind that locks them.
  ApplyHostState();
}

String QVUIDocumentSize::LoadSizes() {
  const ZQControlInfo* model = GetModel();
  return model ? model->FormatCustomPrintSize(-1) : String();
}

void QVUIDocumentSize::ApplySize(const String& size) {
  if (GetModel()) GetSession()->States().SetCustomPrintSize(size);
}

void QVUIDocumentSize::OpenCustomSize(const String& size) {
  // Kept always, a zero size too.
  qvos::WriteUserSetting(kLastDocumentSize, size);
}

String QVUIDocumentSize::CustomOption() const {
  return GetKey() == L"*PageSize" ? String(L"CustomPageSize0") : String(L"CustomPrintSize");
}

// Besides converting, this writes the size into the combo's custom row. That happens when the
// value is this control's custom option and the model returns a readable text; two bare numbers,
// an empty text or a failed call go to the page-size base instead.
bool QVUIDocumentSize::ValueToDisplay(const String& value, String& text) {
  const ZQControlInfo* model = GetModel();
  if (model && !value.empty() && model->ValueToDisplayWithSize(L"*PageSize", value, text, -1) >= 0 &&
      value == CustomOption() && !text.empty() && !qvpc::ReadsAsTwoNumbers(text)) {
    ShowSizeText(text);
    return true;
  }
  return QVUIPageSize::ValueToDisplay(value, text);
}

void QVUIDocumentSize::ShowSizeText(const String& text) {
  CNComboBox* combo = GetComboBox();
  const ZQControlInfo* model = GetModel();
  if (!combo || !model) return;
  // The custom option's row shows the size: the description's own row of
  // it, else the custom row the page-size choice keeps after its options.
  std::vector<String> options;
  // Option i is taken to be row i of the combo, so option 3 is renamed in row 3. The row count
  // bounds the search in case the combo holds fewer rows.
  model->GetOptionKeys(GetKey(), options);
  for (std::size_t i = 0; i < options.size() && int(i) < combo->GetCount(); ++i)
    if (options[i] == CustomOption()) {
      combo->SetStringAndFit(int(i), text, true);
      combo->SetSelection(int(i));
      combo->Refresh();
      return;
    }
  SelectCustomSize(text);
}

void QVUIDocumentSize::RefreshItems(bool onlySelected) {
  CNComboBox* combo = GetComboBox();
  const ZQControlInfo* model = GetModel();
  if (!combo || !model) return;
  String printSize;
  model->GetCurrentValue(L"*ZQPrintSize", printSize);
  int from = 0, to = combo->GetCount();
  if (onlySelected) {
    // With no selection the index is negative and row 0 is checked. In an empty combo the upper
    // bound stays 0 and the loop doesn't run.
    from = std::max(combo->GetSelectionIndex(), 0);
    to = std::min(from + 1, to);
  }
  for (int row = from; row < to; ++row) {
    String option;
    // A row whose text can't be turned back into an option keeps its present state.
    if (!DisplayToValue(combo->GetString(row), option) || option.empty()) continue;
    bool constrained = false;
    // Constraints are looked up under the print-size key, so the option is first mapped to its
    // print-size counterpart.
    model->IsOptionConstrained(StringPair(L"*ZQPrintSize", qvpc::PrintSizeOptionFor(option)), constrained);
    combo->SetItemEnabled(row, qvpc::IsDocumentSizeRowEnabled(printSize, constrained));
  }
  combo->Refresh();
}

// Disables but never enables, so it has to run after any code that may have enabled the controls.
void QVUIDocumentSize::ApplyHostState() {
  if (GetHostKind() != kHostVKR) return;
  if (wxButton* custom = GetCustomButton()) custom->Disable();
  if (CNComboBox* combo = GetComboBox()) combo->Disable();
}

void QVUIDocumentSize::EnableItems(bool enable) {
  QVUIPageSize::EnableItems(enable);
  if (wxButton* custom = GetCustomButton()) custom->Enable(enable);
  // Undoes the enabling above for the locked host kind, whatever the caller asked for.
  ApplyHostState();
}

void QVUIDocumentSize::OnText(wxCommandEvent& event) {
  event.StopPropagation();
  // While OnButton has the updating flag set, text changes from the dialog's work send no sync
  // event; OnButton sends one itself at the end.
  if (!IsUpdating()) NotifyIfChanged(false);
}

// Without force, the parent hears of it when a stored value can be read and differs. Force is for
// a new custom size, where the option may stay the same while its dimensions change. ProcessEvent
// runs the parent's handler before this method returns.
void QVUIDocumentSize::NotifyIfChanged(bool force) {
  String shown;
  const bool differs = GetStoredValue(shown) && IsChangedValue(shown);
  if (!differs && !force) return;
  wxWindow* parent = GetParent();
  if (!parent) return;
  wxCommandEvent sync(EVT_QV_SYNC_PAGE_SIZE, 0);
  sync.SetEventObject(this);
  parent->GetEventHandler()->ProcessEvent(sync);
}

void QVUIDocumentSize::CopyConstraintsForShownValue() {
  String shown;
  if (GetModel() && GetStoredValue(shown) && !shown.empty()) GetSession()->States().LendPageSizeConstraints(shown, true);
}

// The flag picks whose constraints are withdrawn: those of the value shown in the control, or
// those of the value the model holds now.
void QVUIDocumentSize::RemoveCopiedConstraints(bool fromShownValue) {
  const ZQControlInfo* model = GetModel();
  if (!model) return;
  String value;
  if (fromShownValue)
    GetStoredValue(value);
  else
    model->GetCurrentValue(GetKey(), value);
  if (!value.empty()) GetSession()->States().LendPageSizeConstraints(value, false);
}

void QVUIDocumentSize::SyncPrintSizeConstraints() {
  // The withdrawal must come first. If the model's value and the shown value are the same, the
  // reverse order would end by taking back what was just lent.
  RemoveCopiedConstraints(false);
  CopyConstraintsForShownValue();
}

void QVUIDocumentSize::ReleasePrintSizeConstraints() {
  RemoveCopiedConstraints(true);
  if (QVSessionFrame* frame = GetFrame())
    if (auto* page = dynamic_cast<QVUIBase*>(frame->FindControlForKey(L"*PageSize")); page && page != this)
      page->LoadValue();
}

// On OK sizeText receives the new size and the result is true. On Cancel, or without a model,
// sizeText is left as it came.
bool QVUIDocumentSize::OpenCustomSizeDialog(String& sizeText) {
  const ZQControlInfo* model = GetModel();
  if (!model) return false;
  const StringPair width(L"*ZQCustomDocumentSizeWidth", Translate("Width"));
  const StringPair height(L"*ZQCustomDocumentSizeHeight", Translate("Height"));
  // The control's range stands in for the print size's limits while the
  // dialog is open; they go back afterwards.
  int32_t widthRange[2] = {int32_t(m_range.width.first), int32_t(m_range.width.second)};
  int32_t heightRange[2] = {int32_t(m_range.height.first), int32_t(m_range.height.second)};
  const bool swapped = m_range.Any();
  // The call trades the arrays' contents with the session's limits, so afterwards the arrays hold
  // the old limits. They must stay untouched until the second call.
  if (swapped) GetSession()->ExchangeCustomPrintSizeRanges(widthRange, heightRange);
  StringPair units(model->GetCustomPrintUnitsKey(), String());
  model->GetCurrentValue(units.key, units.value);
  // Stored before the check for a held size below, so a size passed in counts as the record's own
  // and the job's size isn't used.
  if (!sizeText.empty()) GetSession()->States().SetCustomPrintSize(sizeText);
  // A job may bring no custom document size (a driver's job names a page
  // size only): the dialog then opens on the one that belongs to the job,
  // stored after it kept the record's values, so that Cancel leaves the
  // record without a size again. Over several jobs empty fields say that
  // their sizes differ.
  const String start =
      HoldsCustomSize(*model) || IsMultiJobSelection() ? String() : JobCustomSize(*model, GetSession());
  int result = 0;
  {
    const wxString title = Translate("Custom Document Size");
    std::unique_ptr<QVDlgCustomPageSize> dialog =
        start.empty() ? std::make_unique<QVDlgCustomPageSize>(GetInstance(), this, title, width, height, units, false)
                      : std::make_unique<QVDlgCustomPageSize>(GetInstance(), this, title, start, width, height, units,
                                                              false);
    result = dialog->ShowModal();
  }
  // Comes before the result is tested so that Cancel restores the limits too. A return added
  // between the two exchanges would leave the control's range in force.
  if (swapped) GetSession()->ExchangeCustomPrintSizeRanges(widthRange, heightRange);
  if (result != ID_DIALOG_OK) return false;
  // The size is read from the model, not from the dialog, so the dialog has to have stored it
  // there by now.
  sizeText = model->FormatCustomPrintSize(-1);
  // Kept always, a zero size too.
  qvos::WriteUserSetting(kLastDocumentSize, sizeText);
  return true;
}

void QVUIDocumentSize::OnButton(wxCommandEvent& event) {
  wxWindow* source = dynamic_cast<wxWindow*>(event.GetEventObject());
  // Clicks on the two icons go straight to the combo-box class, past the page-size base.
  if (source && (source == GetLockIcon() || source == GetShowHideIcon())) {
    QVUIComboBox::OnButton(event);
    return;
  }
  // The null test also keeps a missing source from matching a missing custom button.
  if (!source || source != GetCustomButton()) {
    event.Skip();
    return;
  }
  String size = GetCustomSizeValue();
  // Must be cleared on both outcomes, so it is reset before ok is tested.
  SetUpdating(true);
  const bool ok = OpenCustomSizeDialog(size);
  SetUpdating(false);
  if (!ok) return;
  const ZQControlInfo* model = GetModel();
  String shown;
  // If the model gives no display text, the plain size string is shown instead.
  if (model) model->ValueToDisplayWithSize(model->GetCustomPageSizeKey(), size, shown, -1);
  SetCustomSizeValue(size);
  ShowSizeText(shown.empty() ? size : shown);
  NotifyIfChanged(true);
}

// Changes entryId only after OK with a non-empty result, so a caller can pass its current value
// and keep it on Cancel.
bool PickPaperCatalogEntry(wxWindow* parent, int instance, String& entryId) {
  QVDlgPaperCatalog dialog(instance, parent, entryId);
  if (dialog.ShowModal() != ID_DIALOG_OK) return false;
  const String chosen = dialog.GetResultId();
  if (chosen.empty()) return false;
  entryId = chosen;
  return true;
}

bool EditCustomSizeInDialog(wxWindow* parent, CustomSizeRequest& request) {
  auto* control = dynamic_cast<QVUIBase*>(parent);
  // A parent that isn't one of these controls, or is null, falls back to instance 0.
  const int instance = control ? control->GetInstance() : 0;
  QVUISession* s = GetUISession(instance);
  const ZQControlInfo* model = s ? s->GetControlInfo() : nullptr;
  if (!model) return false;
  // Tells a print size from a page size by the width key, and so decides which record is read
  // after OK. The empty test keeps two missing keys from counting as a match.
  const bool print = !request.widthKey.empty() && request.widthKey == model->GetCustomPrintWidthKey();
  int result = 0;
  {
    QVDlgCustomPageSize dialog(instance, parent, request.title, request.sizeText,
                               StringPair(request.widthKey, request.widthLabel),
                               StringPair(request.heightKey, request.heightLabel),
                               StringPair(request.unitKey, request.unitValue), false);
    result = dialog.ShowModal();
  }
  if (result != ID_DIALOG_OK) return false;
  // As in the control's own dialog, the result comes from the model. After Cancel the request is
  // unchanged.
  request.sizeText = print ? model->FormatCustomPrintSize(-1) : model->FormatCustomPageSize(-1);
  return true;
}

void InstallPaperCatalogDialogs() {
  // The combo-box class calls both dialogs through these function pointers, so they must be set
  // before a control needs them.
  QVUIComboBox::SetCustomSizeDialog(&EditCustomSizeInDialog);
  QVUIComboBox::SetCatalogPicker(&PickPaperCatalogEntry);
  // The settings dialogs read a catalog choice's selected entry.
  QVDlgContainer::SetCatalogEntryReader([](QVUIBase& control, String& id) {
    // Any other kind of control yields false and leaves id untouched.
    auto* catalog = dynamic_cast<QVUIPaperCatalog*>(&control);
    return catalog && catalog->GetValue(id);
  });
}
