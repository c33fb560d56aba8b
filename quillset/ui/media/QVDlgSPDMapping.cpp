#include "quillset/ui/media/QVDlgSPDMapping.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/uibase/controls/ReaderName.h"
#include "quillset/registry/QVCtrlData.h"
#include "quillset/uitext/Translate.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/controls/QVUIMapping.h"
#include "quillset/ui/media/MappingIcons.h"
#include "quillset/ui/mixedmedia/MediaMappingChoices.h"
#include "quillset/ui/papercatalog/QVUIPaperCatalog.h"
#include "quillset/uibase/controls/ComboBase.h"
#include "quillset/uibase/controls/KeptSize.h"
#include "quillset/uibase/paint/ThemeColours.h"

namespace {

const ZQControlInfo* ModelOf(int instance) {
  QVUISession* s = GetUISession(instance);
  return s ? s->GetControlInfo() : nullptr;
}

bool Succeeded(ZQResult r) { return (static_cast<uint32_t>(r) & 0x80000000u) == 0; }

wxStaticText* BoldText(wxWindow* parent, const wxString& text) {
  auto* label = MakeKept<wxStaticText>(parent, wxID_ANY, text);
  wxFont bold = label->GetFont();
  bold.SetWeight(wxFONTWEIGHT_BOLD);
  label->SetFont(bold);
  return label;
}

wxChoice* NewDropDown(wxWindow* parent, int id, const wxSize& size, const wxArrayString& entries) {
  auto* choice = new wxChoice(parent, id, wxDefaultPosition, size, entries);
  qvui::ReportFocusAsOwn(choice);
  if (!entries.empty()) choice->SetSelection(0);
  return choice;
}

// Selects the text; one that is not an entry leaves the choice as it is.
void SelectText(wxChoice* choice, const String& text) {
  const int at = choice->FindString(text, true);
  if (at != wxNOT_FOUND) choice->SetSelection(at);
}

String ChoiceText(wxChoice* choice) {
  const int at = choice->GetSelection();
  return at == wxNOT_FOUND ? String() : String(choice->GetString(at));
}

// The footer note that the values stay English.
wxStaticText* EnglishNote(wxWindow* parent) {
  return MakeKept<wxStaticText>(parent, wxID_ANY,
                          wxString::Format("%s %s", "*) ",
                                           Translate("The Set Page Device commands and values appear in English "
                                                     "for all languages.")));
}

}  // namespace

// ---- media mapping ---------------------------------------------------------------------------
QVDlgSPDMediaMapping::QVDlgSPDMediaMapping(int instance, wxWindow* parent,
                                           const std::vector<qvmedia::SPDMediaMappingRow>& rows,
                                           const wxArrayString& mediaTypes, const wxArrayString& mediaColours,
                                           const wxString& title, const wxPoint& pos, const wxSize& size, long style)
    : QVDlgContainer(instance, parent, title, pos, size, style),
      m_instance(instance),
      m_types(mediaTypes),
      m_colours(mediaColours),
      m_rows(rows) {
  qvpaint::SetColours(this, wxColour(230, 230, 230));
  BuildLayout();
  AddRows(rows);
  Bind(wxEVT_BUTTON, &QVDlgSPDMediaMapping::OnButton, this);
}

void QVDlgSPDMediaMapping::BuildLayout() {
  auto* top = new wxFlexGridSizer(1, 0, 0);
  top->AddGrowableCol(0);

  auto* heading = new wxFlexGridSizer(2, 0, 0);
  heading->AddGrowableCol(0);
  heading->Add(BoldText(this, Translate("Define the Set Page Device media mapping")), 0,
               wxALIGN_CENTER_VERTICAL | wxALL, FromDIP(5));
  heading->Add(MakeKept<wxButton>(this, kIdAdd, TranslateLabel("&Add")), 0, wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT | wxALL,
               FromDIP(5));
  top->Add(heading, 0, wxEXPAND | wxALL, FromDIP(5));
  top->Add(new wxStaticLine(this, wxID_ANY), 0, wxEXPAND | wxLEFT | wxRIGHT, FromDIP(10));

  auto* columns = new wxBoxSizer(wxHORIZONTAL);
  auto* names = new wxFlexGridSizer(3, 0, 0);
  names->Add(MakeKept<wxStaticText>(this, wxID_ANY, Translate("Media Type*")), 0, wxALIGN_CENTER_VERTICAL | wxLEFT,
             FromDIP(5));
  names->Add(MakeKept<wxStaticText>(this, wxID_ANY, "&&"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, FromDIP(43));
  names->Add(MakeKept<wxStaticText>(this, wxID_ANY, Translate("Media Color*")), 0, wxALIGN_CENTER_VERTICAL | wxLEFT,
             FromDIP(10));
  columns->Add(names, 0, wxALIGN_CENTER_VERTICAL | wxALL, FromDIP(5));
  auto* entry = new wxFlexGridSizer(2, 0, 0);
  entry->Add(new wxStaticBitmap(this, wxID_ANY, MappingArrowIcon()), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, FromDIP(28));
  entry->Add(MakeKept<wxStaticText>(this, wxID_ANY, wxString::Format("%s %s", "Paper Catalog", Translate("Entry"))), 0,
             wxALIGN_CENTER_VERTICAL | wxLEFT, FromDIP(5));
  columns->Add(entry, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, FromDIP(3));
  top->Add(columns, 0, wxEXPAND | wxLEFT | wxRIGHT, FromDIP(5));
  top->Add(new wxStaticLine(this, wxID_ANY, wxDefaultPosition, FromDIP(wxSize(20, -1))), 0, wxEXPAND | wxLEFT | wxRIGHT,
           FromDIP(10));

  CreateScrollArea();
  top->Add(m_scroll, 1, wxEXPAND, 0);
  top->AddGrowableRow(5);
  top->Add(new wxStaticLine(this, wxID_ANY), 0, wxEXPAND | wxALL, FromDIP(10));
  BuildFooter();
  top->Add(m_footer, 0, wxEXPAND | wxALIGN_RIGHT, 0);
  SetSizer(top);
  top->SetSizeHints(this);
}

void QVDlgSPDMediaMapping::CreateScrollArea() {
  m_scroll = new wxScrolledWindow(this, wxID_ANY, wxDefaultPosition, FromDIP(wxSize(600, 310)),
                                  wxHSCROLL | wxVSCROLL);
  m_rowsSizer = new wxBoxSizer(wxVERTICAL);
  m_scroll->SetSizer(m_rowsSizer);
  m_scroll->SetScrollRate(0, 10);
  m_scroll->SetScrollbars(0, 10, 0, 0, 0, 0);
}

void QVDlgSPDMediaMapping::BuildFooter() {
  if (m_footer) m_footer->Destroy();
  m_footer = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
  auto* grid = new wxFlexGridSizer(2, 0, FromDIP(80));
  grid->AddGrowableCol(0);
  auto* notes = new wxBoxSizer(wxVERTICAL);
  notes->Add(MakeKept<wxStaticText>(m_footer, wxID_ANY, Translate("Preflight the job for the list of Set Page Device Commands")),
             20, wxALL, FromDIP(5));
  notes->Add(EnglishNote(m_footer), 20, wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(5));
  auto* error = new wxBoxSizer(wxHORIZONTAL);
  auto* icon = new wxStaticBitmap(m_footer, kIdWarning, MappingWarningIcon());
  error->Add(icon, 0, wxRIGHT | wxBOTTOM, FromDIP(5));
  m_errorText = MakeKept<wxStaticText>(m_footer, wxID_ANY, Translate("Illegal fields combinations or duplicated entries were found"));
  m_errorText->SetForegroundColour(wxColour(255, 0, 0));
  error->Add(m_errorText, 0, wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(5));
  notes->Add(error, 0, wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(5));
  icon->Hide();
  icon->Disable();
  m_errorText->Hide();
  m_errorText->Disable();
  grid->Add(notes, 0, wxALIGN_CENTER_VERTICAL | wxALL, FromDIP(5));
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* ok = MakeKept<wxButton>(m_footer, kIdOK, TranslateLabel("&OK"));
  buttons->Add(ok, 0, wxALIGN_CENTER_VERTICAL | wxALL, FromDIP(5));
  buttons->Add(MakeKept<wxButton>(m_footer, ID_DIALOG_CANCEL, TranslateLabel("&Cancel")), 0,
               wxALIGN_CENTER_VERTICAL | wxALL, FromDIP(5));
  grid->Add(buttons, 0, wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT | wxALL, FromDIP(20));
  m_footer->SetSizer(grid);
  grid->SetSizeHints(m_footer);
  m_footer->Layout();
  ok->SetDefault();
}

void QVDlgSPDMediaMapping::AddRows(const std::vector<qvmedia::SPDMediaMappingRow>& rows) {
  if (!m_rowControls.empty()) return;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (!AddRow()) break;
    auto* type = dynamic_cast<wxChoice*>(FindWindow(kIdTypeFirst + int(i)));
    auto* colour = dynamic_cast<wxChoice*>(FindWindow(kIdColourFirst + int(i)));
    if (!type || !colour || !m_rowControls[i]) continue;
    SelectText(type, rows[i].mediaType);
    SelectText(colour, rows[i].mediaColor);
    String display;
    if (PaperCatalogValueToDisplay(rows[i].catalogId, display)) m_rowControls[i]->SetValueText(display);
  }
}

bool QVDlgSPDMediaMapping::AddRow() {
  // Row numbers 0 to 999 keep their ids apart.
  if (m_nextRemove - kIdRemoveFirst >= qvmedia::kMaxMappingRows) return false;
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->AddSpacer(FromDIP(15));
  row->Add(NewDropDown(m_scroll, m_nextType, wxSize(FromDIP(100), -1), m_types), 0, wxALIGN_CENTER_VERTICAL, 0);
  row->AddSpacer(FromDIP(30));
  row->Add(NewDropDown(m_scroll, m_nextColour, wxSize(FromDIP(100), -1), m_colours), 0, wxALIGN_CENTER_VERTICAL, 0);
  row->AddSpacer(FromDIP(28));
  auto* catalog = new QVUIPaperCatalogEx(m_instance, m_scroll, L"*ZQPCMID", qvui::kStyleNoLabel);
  m_rowControls.push_back(catalog);
  if (wxButton* select = catalog->GetSelectButton()) select->Hide();
  catalog->SelectIndex(0);
  row->Add(catalog, 0, wxALIGN_CENTER_VERTICAL | wxTOP, FromDIP(3));
  row->AddSpacer(FromDIP(10));
  row->Add(MakeKept<wxButton>(m_scroll, m_nextRemove, Translate("Remove")), 0, wxALIGN_CENTER_VERTICAL, 0);
  ++m_nextType;
  ++m_nextColour;
  ++m_nextRemove;
  row->Layout();
  m_rowsSizer->Add(row, 0, wxTOP, FromDIP(3));
  m_scroll->FitInside();
  m_scroll->Layout();
  if (m_nextRemove - kIdRemoveFirst >= qvmedia::kMaxMappingRows)
    if (wxWindow* add = GetAddButton()) add->Disable();
  return true;
}

void QVDlgSPDMediaMapping::RemoveRow(int removeId) {
  const int n = removeId - kIdRemoveFirst;
  if (n < 0 || n >= int(m_rowControls.size()) || !m_rowControls[std::size_t(n)]) return;
  QVUIPaperCatalogEx* catalog = m_rowControls[std::size_t(n)];
  m_rowControls[std::size_t(n)] = nullptr;
  // The row's own Remove button is being clicked: its windows go after the
  // click has been handled.
  for (int id : {kIdTypeFirst + n, kIdColourFirst + n, kIdRemoveFirst + n})
    if (wxWindow* w = FindWindow(id)) w->Hide();
  catalog->Hide();
  CallAfter([this, catalog, n] {
    wxSizer* rowSizer = nullptr;
    for (wxSizerItem* item : m_rowsSizer->GetChildren())
      if (item->IsSizer() && item->GetSizer()->GetItem(catalog)) rowSizer = item->GetSizer();
    for (int id : {kIdTypeFirst + n, kIdColourFirst + n, kIdRemoveFirst + n})
      if (wxWindow* w = FindWindow(id)) w->Destroy();
    catalog->Destroy();
    if (rowSizer) m_rowsSizer->Remove(rowSizer);
    if (m_scroll) {
      m_scroll->Layout();
      m_scroll->FitInside();
    }
  });
}

wxWindow* QVDlgSPDMediaMapping::GetAddButton() const { return FindWindow(kIdAdd); }

QVUIPaperCatalogEx* QVDlgSPDMediaMapping::GetRowCatalog(int row) const {
  return row >= 0 && row < int(m_rowControls.size()) ? m_rowControls[std::size_t(row)] : nullptr;
}

wxChoice* QVDlgSPDMediaMapping::GetTypeChoice(int row) const {
  return GetRowCatalog(row) ? dynamic_cast<wxChoice*>(FindWindow(kIdTypeFirst + row)) : nullptr;
}

wxChoice* QVDlgSPDMediaMapping::GetColourChoice(int row) const {
  return GetRowCatalog(row) ? dynamic_cast<wxChoice*>(FindWindow(kIdColourFirst + row)) : nullptr;
}

void QVDlgSPDMediaMapping::ResetRowIds() {
  m_nextType = kIdTypeFirst;
  m_nextColour = kIdColourFirst;
  m_nextRemove = kIdRemoveFirst;
}

bool QVDlgSPDMediaMapping::ReadRow(int row, String& type, String& colour, String& id) {
  auto* typeChoice = dynamic_cast<wxChoice*>(FindWindow(kIdTypeFirst + row));
  auto* colourChoice = dynamic_cast<wxChoice*>(FindWindow(kIdColourFirst + row));
  QVUIPaperCatalogEx* catalog = GetRowCatalog(row);
  if (!typeChoice || !colourChoice || !catalog) return false;
  type = ChoiceText(typeChoice);
  colour = ChoiceText(colourChoice);
  wxString shown;
  catalog->GetValueText(shown);
  String converted;
  if (PaperCatalogDisplayToValue(shown, converted)) id = converted;
  return true;
}

bool QVDlgSPDMediaMapping::PaperCatalogDisplayToValue(const String& text, String& id) const {
  const ZQControlInfo* model = ModelOf(m_instance);
  String value;
  if (!model || text.empty() || !Succeeded(model->DisplayToValue(L"*ZQPCMID", text, value, true, 0))) return false;
  id = value;
  return true;
}

bool QVDlgSPDMediaMapping::PaperCatalogValueToDisplay(const String& id, String& text) const {
  const ZQControlInfo* model = ModelOf(m_instance);
  String display;
  if (!model || !Succeeded(model->ValueToDisplayWithSize(L"*ZQPCMID", id, display, -1))) return false;
  text = display;
  return true;
}

void QVDlgSPDMediaMapping::SetRowColour(int row, const wxColour& colour) {
  auto* type = dynamic_cast<wxChoice*>(FindWindow(kIdTypeFirst + row));
  auto* col = dynamic_cast<wxChoice*>(FindWindow(kIdColourFirst + row));
  QVUIPaperCatalogEx* catalog = GetRowCatalog(row);
  if (!type || !col || !catalog) return;
  type->SetForegroundColour(colour);
  col->SetForegroundColour(colour);
  type->Refresh();
  col->Refresh();
  if (CNComboBoxBase* box = catalog->GetInnerBox())
    if (wxWindow* face = box->GetFace()) {
      face->SetForegroundColour(colour);
      face->Refresh();
    }
  Refresh();
}

bool QVDlgSPDMediaMapping::ValidateRows() {
  std::vector<std::optional<qvmedia::SPDMediaMappingRow>> rows(m_rowControls.size());
  for (std::size_t n = 0; n < m_rowControls.size() && n < std::size_t(qvmedia::kMaxMappingRows); ++n) {
    String type, colour, id = L"-1";
    if (ReadRow(int(n), type, colour, id)) rows[n] = qvmedia::SPDMediaMappingRow{type, colour, id};
  }
  std::vector<qvmedia::RowPaint> paints;
  const bool ok = qvmedia::ValidateMappingRows(rows, Translate("Custom..."), m_rows, paints);
  for (std::size_t n = 0; n < paints.size(); ++n) {
    if (paints[n] == qvmedia::RowPaint::Skipped) continue;
    SetRowColour(int(n), paints[n] == qvmedia::RowPaint::Red ? wxColour(255, 0, 0) : wxColour(0, 0, 0));
  }
  return ok;
}

void QVDlgSPDMediaMapping::ShowError() {
  if (!m_footer) return;
  wxWindow* icon = m_footer->FindWindow(kIdWarning);
  if (!icon) return;
  icon->Show();
  icon->Enable();
  m_errorText->Show();
  m_errorText->Enable();
  m_footer->Layout();
  Layout();
}

bool QVDlgSPDMediaMapping::GetMappingRows(std::vector<qvmedia::SPDMediaMappingRow>& out) const {
  if (m_rows.empty()) return false;
  out = m_rows;
  return true;
}

void QVDlgSPDMediaMapping::OnButton(wxCommandEvent& event) {
  const int id = event.GetId();
  if (id == kIdAdd) {
    AddRow();
  } else if (id >= kIdRemoveFirst && id <= kIdRemoveFirst + 1000) {
    RemoveRow(id);
  } else if (id == kIdOK) {
    if (ValidateRows())
      EndModal(ID_DIALOG_OK);
    else
      ShowError();
  }
  event.Skip();
}

// ---- output-tray mapping --------------------------------------------------------------------
QVDlgSPDOutputTrayMapping::QVDlgSPDOutputTrayMapping(int instance, wxWindow* parent, const wxArrayString& bins,
                                                     const KeyValuePairList& list, const wxString& title,
                                                     const wxPoint& pos, const wxSize& size, long style)
    : QVDlgContainer(instance, parent, title, pos, size, style), m_bins(bins), m_list(list), m_instance(instance) {
  qvpaint::SetColours(this, wxColour(230, 230, 230));
  BuildLayout();
  FillTrayCombos();
  Bind(wxEVT_BUTTON, &QVDlgSPDOutputTrayMapping::OnButton, this);
}

void QVDlgSPDOutputTrayMapping::BuildLayout() {
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(BoldText(this, Translate("Define the Set Page Device output bin mapping")), 0, wxALL, FromDIP(10));
  top->Add(new wxStaticLine(this, wxID_ANY), 0, wxEXPAND | wxLEFT | wxRIGHT, FromDIP(10));
  auto* headings = new wxFlexGridSizer(3, 0, 0);
  headings->Add(MakeKept<wxStaticText>(this, wxID_ANY, "Output Bin*"), 0,
                wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT | wxLEFT | wxRIGHT, FromDIP(10));
  headings->Add(new wxStaticBitmap(this, wxID_ANY, MappingArrowIcon()), 0,
                wxALIGN_CENTER_VERTICAL | wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT, FromDIP(12));
  headings->Add(MakeKept<wxStaticText>(this, wxID_ANY, Translate("Physical Bin")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT,
                FromDIP(150));
  top->Add(headings, 0, wxLEFT | wxRIGHT, FromDIP(10));
  top->Add(new wxStaticLine(this, wxID_ANY), 0, wxEXPAND | wxLEFT | wxRIGHT, FromDIP(10));
  auto* trays = new wxFlexGridSizer(2, 0, FromDIP(60));
  for (int tray = 1; tray <= qvmedia::kOutputTrays; ++tray) {
    trays->Add(MakeKept<wxStaticText>(this, wxID_ANY, Translate(wxString::Format("Tray %d*", tray))), 0,
               wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT | wxALL, FromDIP(10));
    trays->Add(NewDropDown(this, kIdTrayFirst + tray - 1, wxSize(FromDIP(300), -1), m_bins), 0,
               wxALIGN_CENTER_VERTICAL | wxRIGHT, FromDIP(150));
  }
  top->Add(trays, 0, wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(10));
  top->Add(new wxStaticLine(this, wxID_ANY), 0, wxEXPAND | wxALL, FromDIP(10));
  BuildFooter();
  top->Add(m_footer, 0, wxEXPAND, 0);
  SetSizer(top);
  top->SetSizeHints(this);
}

void QVDlgSPDOutputTrayMapping::BuildFooter() {
  if (m_footer) m_footer->Destroy();
  m_footer = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
  auto* grid = new wxFlexGridSizer(2, 0, FromDIP(70));
  auto* notes = new wxBoxSizer(wxVERTICAL);
  notes->Add(MakeKept<wxStaticText>(m_footer, wxID_ANY, Translate("Preflight the job for the list of Output Bins.")), 20,
             wxALL, FromDIP(5));
  notes->Add(EnglishNote(m_footer), 20, wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(5));
  grid->Add(notes, 0, wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT | wxALL, FromDIP(5));
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* ok = MakeKept<wxButton>(m_footer, ID_DIALOG_OK, TranslateLabel("&OK"));
  buttons->Add(ok, 0, wxALIGN_CENTER_VERTICAL | wxALL, FromDIP(5));
  buttons->Add(MakeKept<wxButton>(m_footer, ID_DIALOG_CANCEL, TranslateLabel("&Cancel")), 0,
               wxALIGN_CENTER_VERTICAL | wxALL, FromDIP(5));
  grid->Add(buttons, 0, wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT | wxALL, FromDIP(5));
  m_footer->SetSizer(grid);
  grid->SetSizeHints(m_footer);
  m_footer->Layout();
  ok->SetDefault();
}

wxChoice* QVDlgSPDOutputTrayMapping::GetTrayChoice(int tray) const {
  return dynamic_cast<wxChoice*>(FindWindow(kIdTrayFirst + tray));
}

bool QVDlgSPDOutputTrayMapping::OutputBinValueToDisplay(const String& value, String& text) const {
  const ZQControlInfo* model = ModelOf(m_instance);
  String display;
  if (!model || !Succeeded(model->ValueToDisplayWithSize(L"*ZQOutputBin", value, display, -1))) return false;
  text = display;
  return true;
}

bool QVDlgSPDOutputTrayMapping::OutputBinDisplayToValue(const String& text, String& value) const {
  const ZQControlInfo* model = ModelOf(m_instance);
  String converted;
  if (!model || text.empty() || !Succeeded(model->DisplayToValue(L"*ZQOutputBin", text, converted, true, 0)))
    return false;
  value = converted;
  return true;
}

void QVDlgSPDOutputTrayMapping::FillTrayCombos() { SetTrayCombos(m_list); }

void QVDlgSPDOutputTrayMapping::SetTrayCombos(const KeyValuePairList& list) {
  // Each tray's bin by its key: a tray whose pair is missing moves no other.
  const std::vector<std::optional<String>> bins = qvmedia::ReadTrayBins(
      list, [this](const String& in, String& out) { return OutputBinValueToDisplay(in, out); });
  for (int k = 0; k < qvmedia::kOutputTrays; ++k) {
    wxChoice* choice = GetTrayChoice(k);
    if (choice && bins[std::size_t(k)]) SelectText(choice, *bins[std::size_t(k)]);
  }
}

bool QVDlgSPDOutputTrayMapping::ReadComboText(int id, String& text) const {
  auto* choice = dynamic_cast<wxChoice*>(FindWindow(id));
  if (!choice) return false;
  text = ChoiceText(choice);
  return true;
}

bool QVDlgSPDOutputTrayMapping::CollectMappings() {
  std::vector<std::optional<String>> shown(qvmedia::kOutputTrays);
  for (int k = 0; k < qvmedia::kOutputTrays; ++k) {
    String text;
    if (ReadComboText(kIdTrayFirst + k, text)) shown[std::size_t(k)] = text;
  }
  m_list = qvmedia::CollectTrayMappings(
      shown, [this](const String& in, String& out) { return OutputBinDisplayToValue(in, out); });
  return true;
}

bool QVDlgSPDOutputTrayMapping::GetMappings(KeyValuePairList& out) const {
  if (m_list.empty()) return false;
  out = m_list;
  return true;
}

void QVDlgSPDOutputTrayMapping::OnButton(wxCommandEvent& event) {
  if (event.GetId() == ID_DIALOG_OK) CollectMappings();
  event.Skip();
}

// ---- the class-name scroll window -----------------------------------------------------------
wxIMPLEMENT_DYNAMIC_CLASS(ScrollWindowForPanel, wxScrolledWindow);

ScrollWindowForPanel::ScrollWindowForPanel(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size)
    : wxScrolledWindow(parent, id, pos, size, wxHSCROLL, "panel") {
  SetScrollbars(10, 10, 20, 500, 0, 0, false);
  Refresh();
  Bind(wxEVT_SIZE, &ScrollWindowForPanel::OnSize, this);
}

void ScrollWindowForPanel::OnSize(wxSizeEvent& event) {
  Layout();
  AdjustScrollbars();
  event.Skip();
}

// ---- the openers' seam -----------------------------------------------------------------------
void InstallMappingDialogs() {
  QVUISPDMapping::SetMappingDialog(
      [](wxWindow* parent, int instance, QVUISPDMapping::Kind kind, KeyValuePairList& entries) -> bool {
        const wxString title = Translate("Set Page Device");
        if (kind == QVUISPDMapping::Kind::Media) {
          std::vector<MediaMappingRow> rows;
          MappingPairsToRows(entries, rows);
          wxArrayString types, colours;
          MediaTypeChoices(types, instance);
          MediaColorChoices(colours, instance);
          QVDlgSPDMediaMapping dialog(instance, parent, rows, types, colours, title);
          if (dialog.ShowModal() != ID_DIALOG_OK) return false;
          // With every row removed the job keeps no rule.
          std::vector<MediaMappingRow> accepted;
          dialog.GetMappingRows(accepted);
          entries.clear();
          MappingRowsToPairs(entries, accepted);
          return true;
        }
        wxArrayString bins;
        OutputBinChoices(bins, instance);
        QVDlgSPDOutputTrayMapping dialog(instance, parent, bins, entries, title);
        if (dialog.ShowModal() != ID_DIALOG_OK) return false;
        KeyValuePairList collected;
        dialog.GetMappings(collected);
        entries = collected;
        return true;
      });
}
