// The document-size choice, the catalog picker and the seams' registration.
#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "platform/os/Settings.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/dllapi1_1/QVCtrlData.h"
#include "quillset/dllapi1_1/Translate.h"
#include "quillset/session/QVHostKinds.h"
#include "quillset/session/QVPaperCatalogStates.h"
#include "quillset/session/QVSessionFrame.h"
#include "quillset/session/QVUISession.h"
#include "quillset/specialview/QVDlgCustomPageSize.h"
#include "quillset/ui/containers/QVUIContainer.h"
#include "quillset/ui/papercatalog/QVUIPaperCatalog.h"
#include "quillset/uibase/controls/Combo.h"

namespace {

const char kLastDocumentSize[] = "UI/LastCustomDocumentSize";
const char kSortDescending[] = "UI/PaperCatalogSortDescending";

QVUIContainer* EnclosingContainer(wxWindow* window) {
  for (wxWindow* w = window ? window->GetParent() : nullptr; w; w = w->GetParent())
    if (auto* c = dynamic_cast<QVUIContainer*>(w)) return c;
  return nullptr;
}

}  // namespace

QVUIDocumentSize::QVUIDocumentSize(int instance, wxWindow* parent, const String& key, long style)
    : QVUIPageSize(instance, parent, key, style) {
  // The page-size base's "Custom..." button is the last item.
  SetItemCount(GetItemCount() + 1);
  if (wxButton* custom = GetCustomButton()) custom->Show(true);
  if (ZQControlInfo* model = GetModel()) m_customSize = model->FormatCustomPrintSize(-1);
  // Picks in the list go no further up; the container hears the sync event.
  Bind(wxEVT_TEXT, &QVUIDocumentSize::OnText, this);
  m_syncContainer = EnclosingContainer(this);
  if (m_syncContainer) m_syncContainer->Bind(QVEVT_SYNC_PAGE_SIZE, &QVUIDocumentSize::OnSyncPageSize, this);
  ApplyHostState();
}

String QVUIDocumentSize::LoadSizes() {
  ZQControlInfo* model = GetModel();
  return model ? model->FormatCustomPrintSize(-1) : String();
}

void QVUIDocumentSize::ApplySize(const String& size) {
  if (ZQControlInfo* model = GetModel()) model->SetCustomPrintSize(size);
}

void QVUIDocumentSize::OpenCustomSize(const String& size) {
  // Kept always, a zero size too.
  qvos::WriteUserSetting(kLastDocumentSize, size);
}

String QVUIDocumentSize::CustomOption() const {
  return GetKey() == L"*PageSize" ? String(L"CustomPageSize0") : String(L"CustomPrintSize");
}

bool QVUIDocumentSize::ValueToDisplay(const String& value, String& text) {
  ZQControlInfo* model = GetModel();
  if (model && !value.empty() && model->ValueToDisplayWithSize(L"*PageSize", value, text, -1) >= 0 &&
      value == CustomOption() && !text.empty() && !qvpc::ReadsAsTwoNumbers(text)) {
    ShowSizeText(text);
    return true;
  }
  return QVUIPageSize::ValueToDisplay(value, text);
}

void QVUIDocumentSize::ShowSizeText(const String& text) {
  CNComboBox* combo = GetComboBox();
  ZQControlInfo* model = GetModel();
  if (!combo || !model) return;
  // The custom option's row shows the size.
  std::vector<String> options;
  model->GetOptionKeys(GetKey(), options);
  for (std::size_t i = 0; i < options.size() && int(i) < combo->GetCount(); ++i)
    if (options[i] == CustomOption()) {
      combo->SetStringAndFit(int(i), text, true);
      combo->SetSelection(int(i));
      combo->Refresh();
      return;
    }
}

void QVUIDocumentSize::RefreshItems(bool onlySelected) {
  CNComboBox* combo = GetComboBox();
  ZQControlInfo* model = GetModel();
  if (!combo || !model) return;
  String printSize;
  model->GetCurrentValue(L"*ZQPrintSize", printSize);
  int from = 0, to = combo->GetCount();
  if (onlySelected) {
    from = std::max(combo->GetSelectionIndex(), 0);
    to = std::min(from + 1, to);
  }
  for (int row = from; row < to; ++row) {
    String option;
    if (!DisplayToValue(combo->GetString(row), option) || option.empty()) continue;
    bool constrained = false;
    model->IsOptionConstrained(StringPair(L"*ZQPrintSize", qvpc::PrintSizeOptionFor(option)), constrained);
    combo->SetItemEnabled(row, qvpc::IsDocumentSizeRowEnabled(printSize, constrained));
  }
  combo->Refresh();
}

void QVUIDocumentSize::ApplyHostState() {
  if (GetHostKind() != kHostVKR) return;
  if (wxButton* custom = GetCustomButton()) custom->Disable();
  if (CNComboBox* combo = GetComboBox()) combo->Disable();
}

void QVUIDocumentSize::EnableItems(bool enable) {
  QVUIPageSize::EnableItems(enable);
  if (wxButton* custom = GetCustomButton()) custom->Enable(enable);
  ApplyHostState();
}

void QVUIDocumentSize::OnText(wxCommandEvent& event) {
  event.StopPropagation();
  if (!IsUpdating()) NotifyIfChanged(false);
}

void QVUIDocumentSize::NotifyIfChanged(bool force) {
  String shown;
  const bool differs = GetStoredValue(shown) && IsChangedValue(shown);
  if (!differs && !force) return;
  wxWindow* parent = GetParent();
  if (!parent) return;
  QVCatalogEvent sync = MakeRisingEvent(QVEVT_SYNC_PAGE_SIZE, 0, this);
  parent->GetEventHandler()->ProcessEvent(sync);
}

void QVUIDocumentSize::OnSyncPageSize(QVCatalogEvent& event) {
  if (event.GetEventObject() != this || !m_syncContainer) {
    event.Skip();
    return;
  }
  SyncPrintSizeConstraints();
  if (!m_syncContainer->CommitControl(this)) {
    ReleasePrintSizeConstraints();
    LoadValue();
  }
  RefreshItems(false);
}

void QVUIDocumentSize::CopyConstraintsForShownValue() {
  String shown;
  if (ZQControlInfo* model = GetModel(); model && GetStoredValue(shown) && !shown.empty())
    model->CopyPageSizeConstraintsToPrintSize(shown);
}

void QVUIDocumentSize::RemoveCopiedConstraints(bool fromShownValue) {
  ZQControlInfo* model = GetModel();
  if (!model) return;
  String value;
  if (fromShownValue)
    GetStoredValue(value);
  else
    model->GetCurrentValue(GetKey(), value);
  if (!value.empty()) model->RemovePageSizeConstraintsFromPrintSize(value);
}

void QVUIDocumentSize::SyncPrintSizeConstraints() {
  RemoveCopiedConstraints(false);
  CopyConstraintsForShownValue();
}

void QVUIDocumentSize::ReleasePrintSizeConstraints() {
  RemoveCopiedConstraints(true);
  if (QVSessionFrame* frame = GetFrame())
    if (auto* page = dynamic_cast<QVUIBase*>(frame->FindControlForKey(L"*PageSize")); page && page != this)
      page->LoadValue();
}

bool QVUIDocumentSize::OpenCustomSizeDialog(String& sizeText) {
  ZQControlInfo* model = GetModel();
  if (!model) return false;
  const StringPair width(L"*ZQCustomDocumentSizeWidth", Translate("Width"));
  const StringPair height(L"*ZQCustomDocumentSizeHeight", Translate("Height"));
  // The control's range stands in for the print size's limits while the
  // dialog is open; they go back afterwards.
  int32_t widthRange[2] = {int32_t(m_range.width.first), int32_t(m_range.width.second)};
  int32_t heightRange[2] = {int32_t(m_range.height.first), int32_t(m_range.height.second)};
  const bool swapped = m_range.Any();
  if (swapped) model->ExchangeCustomPrintSizeRanges(widthRange, heightRange);
  StringPair units(model->GetCustomPrintUnitsKey(), String());
  model->GetCurrentValue(units.key, units.value);
  if (!sizeText.empty()) model->SetCustomPrintSize(sizeText);
  int result = 0;
  {
    QVDlgCustomPageSize dialog(GetInstance(), this, Translate("Custom Document Size"), width, height, units, false);
    result = dialog.ShowModal();
  }
  if (swapped) model->ExchangeCustomPrintSizeRanges(widthRange, heightRange);
  if (result != 5100) return false;
  sizeText = model->FormatCustomPrintSize(-1);
  // Kept always, a zero size too.
  qvos::WriteUserSetting(kLastDocumentSize, sizeText);
  return true;
}

void QVUIDocumentSize::OnButton(wxCommandEvent& event) {
  wxWindow* source = dynamic_cast<wxWindow*>(event.GetEventObject());
  if (source && (source == GetLockIcon() || source == GetShowHideIcon())) {
    QVUIComboBox::OnButton(event);
    return;
  }
  if (!source || source != GetCustomButton()) {
    event.Skip();
    return;
  }
  String size = m_customSize;
  SetUpdating(true);
  const bool ok = OpenCustomSizeDialog(size);
  SetUpdating(false);
  if (!ok) return;
  ZQControlInfo* model = GetModel();
  String shown;
  if (model) model->ValueToDisplayWithSize(model->GetCustomPageSizeKey(), size, shown, -1);
  m_customSize = size;
  ShowSizeText(shown.empty() ? size : shown);
  NotifyIfChanged(true);
}

// ---- the catalog picker --------------------------------------------------------------------

// ---- the picker dialog ---------------------------------------------------------------------

QVDlgPaperCatalog::QVDlgPaperCatalog(int instance, wxWindow* parent, const String& entryId)
    : QVDlgContainer(instance, parent, wxString(), wxDefaultPosition, wxSize(560, 380),
                     wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER) {
  QVUISession* s = GetUISession(instance);
  String title = L"Paper Catalog";
  if (s) s->GetCatalogLabel(title, L"Paper Catalog");
  SetTitle(Translate(title));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  m_list = new QVPCListCtrl(this, wxID_ANY, wxDefaultPosition, wxSize(520, 260), wxLC_REPORT | wxLC_SINGLE_SEL);
  sizer->Add(m_list, 1, wxEXPAND | wxALL, 10);
  if (s && s->LoadPaperCatalog(m_catalog, false) >= 0) Fill(*s, entryId);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  CreateButtons(buttons, wxLEFT, 10);
  sizer->Add(buttons, 0, wxALIGN_RIGHT | wxRIGHT | wxBOTTOM, 10);
  SetSizerAndFit(sizer);
  if (wxWindow* ok = FindWindow(5100)) SetDefaultItem(ok);
  // Enter or a double click on a row is OK.
  m_list->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { CanEnd(5100); });
  Bind(wxEVT_MENU, &QVDlgPaperCatalog::OnColumnAdded, this, QVPCListCtrl::kAddFirst, QVPCListCtrl::kAddFirst + 999);
}

String QVDlgPaperCatalog::GetChosenId() const {
  const long item = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
  if (item < 0) return String();
  const std::size_t entry = std::size_t(m_list->GetItemData(item) / 2);
  return entry < m_rowIds.size() ? m_rowIds[entry] : String();
}

void QVDlgPaperCatalog::Fill(QVUISession& s, const String& entryId) {
  ZQControlInfo* model = s.GetControlInfo();
  const bool descending = qvos::ReadUserSetting(kSortDescending) == "1";
  for (std::size_t c = 0; c < m_catalog.m_vCatalogAttributes.size(); ++c) {
    m_list->InsertColumn(long(c), Translate(m_catalog.m_vCatalogAttributes[c].value), wxLIST_FORMAT_LEFT, 160);
    m_list->AddSortColumn(c == 0 && descending ? 1 : 0);
  }
  const bool families = model && model->IsConfigModeOn();
  long chosen = -1;
  for (std::size_t r = 0; r < m_catalog.m_vRows.size(); ++r) {
    if (r < m_catalog.m_abHidden.size() && m_catalog.m_abHidden[r]) continue;
    String id;
    if (model) id = families ? model->GetPaperCatalogMemberId(int(r)) : model->GetPaperCatalogEntryId(int(r));
    const std::vector<String>& cells = m_catalog.m_vRows[r];
    const long item = m_list->InsertItem(m_list->GetItemCount(), cells.empty() ? wxString() : wxString(cells[0]));
    for (std::size_t c = 1; c < cells.size() && c < m_catalog.m_vCatalogAttributes.size(); ++c)
      m_list->SetItem(item, long(c), cells[c]);
    // A constrained entry is greyed.
    if (r < m_catalog.m_abDisabled.size() && m_catalog.m_abDisabled[r])
      m_list->SetItemTextColour(item, wxColour(140, 140, 140));
    m_list->SetItemData(item, long(2 * m_rowIds.size()));
    if (id == entryId) chosen = long(m_rowIds.size());
    m_rowIds.push_back(id);
    m_catalogRows.push_back(r);
  }
  m_list->SetSortColumn(0);
  m_list->Resort();
  m_list->EnableColumnMenu(true);
  const long row = chosen < 0 ? -1 : m_list->FindItemByEntryIndex(int(chosen));
  if (row >= 0) {
    m_list->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                         wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    m_list->EnsureVisible(row);
  }
}

void QVDlgPaperCatalog::OnColumnAdded(wxCommandEvent& event) {
  const int column = m_list->GetMenuColumn();
  const wxString title = m_list->GetColumnTitle(column);
  std::size_t attribute = m_catalog.m_vCatalogAttributes.size();
  for (std::size_t c = 0; c < m_catalog.m_vCatalogAttributes.size(); ++c)
    if (Translate(m_catalog.m_vCatalogAttributes[c].value) == title) attribute = c;
  m_list->SetColumnWidth(column, 160);
  for (long row = 0; row < m_list->GetItemCount(); ++row) {
    const std::size_t entry = std::size_t(m_list->GetItemData(row) / 2);
    if (entry >= m_catalogRows.size()) continue;
    const std::vector<String>& cells = m_catalog.m_vRows[m_catalogRows[entry]];
    m_list->SetItem(row, column, attribute < cells.size() ? wxString(cells[attribute]) : wxString());
  }
  (void)event;
}

bool PickPaperCatalogEntry(wxWindow* parent, int instance, String& entryId) {
  QVDlgPaperCatalog dialog(instance, parent, entryId);
  const int result = dialog.ShowModal();
  qvos::WriteUserSetting(kSortDescending, dialog.GetList()->CurrentSortDirection() < 0 ? "1" : "0");
  if (result != 5100) return false;
  const String chosen = dialog.GetChosenId();
  if (chosen.empty()) return false;
  entryId = chosen;
  return true;
}

bool EditCustomSizeInDialog(wxWindow* parent, CustomSizeRequest& request) {
  auto* control = dynamic_cast<QVUIBase*>(parent);
  const int instance = control ? control->GetInstance() : 0;
  QVUISession* s = GetUISession(instance);
  ZQControlInfo* model = s ? s->GetControlInfo() : nullptr;
  if (!model) return false;
  const bool print = !request.widthKey.empty() && request.widthKey == model->GetCustomPrintWidthKey();
  int result = 0;
  {
    QVDlgCustomPageSize dialog(instance, parent, request.title, request.sizeText,
                               StringPair(request.widthKey, request.widthLabel),
                               StringPair(request.heightKey, request.heightLabel),
                               StringPair(request.unitKey, request.unitValue), false);
    result = dialog.ShowModal();
  }
  if (result != 5100) return false;
  request.sizeText = print ? model->FormatCustomPrintSize(-1) : model->FormatCustomPageSize(-1);
  return true;
}

void InstallPaperCatalogDialogs() {
  QVUIComboBox::SetCustomSizeDialog(&EditCustomSizeInDialog);
  QVUIComboBox::SetCatalogPicker(&PickPaperCatalogEntry);
  // The settings dialogs read a catalog choice's selected entry.
  QVDlgContainer::SetCatalogEntryReader([](QVUIBase& control, String& id) {
    auto* catalog = dynamic_cast<QVUIPaperCatalog*>(&control);
    return catalog && catalog->GetValue(id);
  });
}
