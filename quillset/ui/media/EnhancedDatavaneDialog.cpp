/*
 * Lets the user map each page of a finished record to a variable page, or none, and to a master
 * page. The constructor looks up the master, builds fields and rows from the stored counts and
 * lists, then restores the saved master choices. m_rowsModel holds the order, while each arrow
 * button keeps the id of the row it was created in, so a move goes through the model and then to
 * the windows. New counts reach the rows through Continue, Default or the check in OK, which drop
 * the stored lists first. OK fills the result lists that GetPageMaps hands out.
 */
#include "quillset/ui/media/EnhancedDatavaneDialog.h"

#include <algorithm>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/dcclient.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include "platform/os/Prompt.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/registry/QVCtrlData.h"
#include "quillset/uitext/Translate.h"
#include "quillset/qvmanager/JobManager.h"
#include "quillset/qvmanager/QVServer.h"
#include "quillset/session/QVUISession.h"
#include "quillset/uibase/controls/SpinCtrl.h"
#include "quillset/uibase/controls/TextFitWindow.h"
#include "quillset/uibase/controls/KeptSize.h"

namespace {

// In DIPs; the arrow buttons pass it through FromDIP.
constexpr int kRowHeight = 23;
// The middle cell of a row, as built and as moved.
constexpr int kCellFlags = wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT;

// A 9 x 6 chevron in #3F3D3D on a clear ground.
wxBitmap ChevronBitmap(bool up) {
  wxImage image(9, 6);
  image.InitAlpha();
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 9; ++x) {
      image.SetRGB(x, y, 0x3F, 0x3D, 0x3D);
      // Rows are counted from the point, so one formula draws both directions. Row 0 fills only x
      // = 4, row 1 fills x = 3 to 5, and row 5 fills x = 0 and 8.
      const int row = up ? y : 5 - y;
      const int d = std::abs(x - 4);
      // Two pixels thick, the point at the top (up) or bottom (down).
      image.SetAlpha(x, y, (row == d + 1 || row == d) && d <= 4 ? 255 : 0);
    }
  return wxBitmap(image);
}

wxSize MeasureText(const wxWindow* window, const wxString& text) { return window->GetTextExtent(text); }

// RestoreMasterSelections finds an entry by this same text, so the combo boxes and the lookup must
// both take it from here.
wxString MasterEntry(int k) { return Translate("Master Page") + " " + wxString::Format("%ld", long(k)); }

}  // namespace

// ---- the column-title strip -----------------------------------------------------------------
wxIMPLEMENT_DYNAMIC_CLASS(WindowHeader, wxWindow);

WindowHeader::WindowHeader(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style,
                           const wxString& name)
    : wxWindow(parent, id, pos, size, style, name) {
  SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
  SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
  SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
  Bind(wxEVT_PAINT, &WindowHeader::OnPaint, this);
}

// emplace keeps an entry that is already there, so a column can get new values only after
// ClearColumns.
void WindowHeader::SetColumn(int index, const qvmedia::HeaderColumn& column) { m_columns.emplace(index, column); }

// An unknown index leaves the caller's column as it was.
void WindowHeader::GetColumn(int index, qvmedia::HeaderColumn& column) const {
  auto found = m_columns.find(index);
  if (found != m_columns.end()) column = found->second;
}

// The strip does not scroll itself, so its drawing origin is shifted by the rows' horizontal
// scroll. The view start is in scroll units: 3 units of 10 pixels give an origin of -30. The
// dialog is found as the parent's parent; with another nesting the cast gives null and the titles
// stay put.
void WindowHeader::AdjustDC(wxDC& dc) const {
  auto* dialog = GetParent() ? dynamic_cast<EnhancedDatavaneDialog*>(GetParent()->GetParent()) : nullptr;
  wxScrolledWindow* rows = dialog ? dialog->GetScrollWindow() : nullptr;
  if (!rows) return;
  int unitX = 0, unitY = 0;
  rows->GetScrollPixelsPerUnit(&unitX, &unitY);
  dc.SetDeviceOrigin(-rows->GetViewStart().x * unitX, 0);
}

void WindowHeader::OnPaint(wxPaintEvent&) {
  // wx needs a wxPaintDC made in each paint handler, even when there is no title to draw.
  wxPaintDC dc(this);
  PrepareDC(dc);
  AdjustDC(dc);
  dc.SetFont(GetFont());
  const wxSize client = GetClientSize();
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  dc.SetTextForeground(GetForegroundColour());
  for (const qvmedia::HeaderPaint& title : qvmedia::HeaderTitlesToPaint(m_columns, m_count, client.x)) {
    const int height = dc.GetTextExtent(title.title).y;
    // Centres the title vertically: a strip 26 pixels high and text 16 high give y = 13 - 8 = 5.
    dc.DrawText(title.title, title.x, client.y / 2 - height / 2);
  }
}

// ---- the rows' scroll window ----------------------------------------------------------------
wxIMPLEMENT_DYNAMIC_CLASS(EnhancedDVMappingScrollWindow, wxScrolledWindow);

EnhancedDVMappingScrollWindow::EnhancedDVMappingScrollWindow(wxWindow* parent, int id, const wxPoint& pos,
                                                             const wxSize& size)
    : wxScrolledWindow(parent, id, pos, size, wxHSCROLL | wxVSCROLL, "panel") {
  // One vertical unit, 33 pixels, stands for about one row: Move compares the view start directly
  // with row numbers, so this step and the row height belong together. The extents given here last
  // until OnSize or FitInside sets the real ones.
  SetScrollbars(10, 33, 20, 198, 0, 0);
  EnableScrolling(true, true);
  // The rows' bar stays in sight, also where bars would float over the rows.
  ShowScrollbars(wxSHOW_SB_DEFAULT, wxSHOW_SB_ALWAYS);
  Bind(wxEVT_SIZE, &EnhancedDVMappingScrollWindow::OnSize, this);
  for (const wxEventTypeTag<wxScrollWinEvent>& type :
       {wxEVT_SCROLLWIN_TOP, wxEVT_SCROLLWIN_BOTTOM, wxEVT_SCROLLWIN_LINEUP, wxEVT_SCROLLWIN_LINEDOWN,
        wxEVT_SCROLLWIN_PAGEUP, wxEVT_SCROLLWIN_PAGEDOWN, wxEVT_SCROLLWIN_THUMBTRACK, wxEVT_SCROLLWIN_THUMBRELEASE})
    Bind(type, &EnhancedDVMappingScrollWindow::OnScroll, this);
}

// The virtual size comes from the sizer's minimum, so the bars reach all rows however small the
// window gets. Skip leaves the event to wx's own size handling as well.
void EnhancedDVMappingScrollWindow::OnSize(wxSizeEvent& event) {
  if (GetSizer()) SetVirtualSize(GetSizer()->GetMinSize());
  AdjustScrollbars();
  event.Skip();
}

// Refresh only queues a repaint and Skip lets the rows scroll, so the strip is painted later with
// the new view start.
void EnhancedDVMappingScrollWindow::OnScroll(wxScrollWinEvent& event) {
  if (auto* dialog = GetParent() ? dynamic_cast<EnhancedDatavaneDialog*>(GetParent()->GetParent()) : nullptr)
    if (WindowHeader* header = dialog->GetHeader()) header->Refresh();
  event.Skip();
}

// ---- the dialog -------------------------------------------------------------------------------
EnhancedDatavaneDialog::EnhancedDatavaneDialog(int instance, wxWindow* parent,
                                               const std::vector<int32_t>& storedMaster,
                                               const std::vector<int32_t>& storedVariable, int storedTotal,
                                               int storedVariablePages, const wxString& title, const wxPoint& pos,
                                               const wxSize& size, long style)
    : QVDlgContainer(instance, parent, title, pos, size, style),
      m_title(title),
      m_instance(instance),
      m_storedMaster(storedMaster),
      m_storedVariable(storedVariable),
      m_storedTotal(storedTotal),
      m_storedVariablePages(storedVariablePages) {
  // Has to come before CreateControls, because each row's combo box lists as many entries as the
  // master has pages.
  LoadMasterInfo();
  CreateControls();
  m_topSizer->Add(CreateButtonRow(kIdDefault), 0, wxALL | wxALIGN_RIGHT, FromDIP(5));
  SetSizer(m_topSizer);
  m_topSizer->SetSizeHints(this);
  // SetSizeHints has just laid the dialog out, so the column widths may differ from those read
  // while the rows were built; the titles are placed again.
  UpdateHeaderColumns();
  m_header->Refresh();
  // Saved choices are used only when both lists exist and the total is not below the variable
  // pages. Otherwise the rows keep their default masters.
  if (m_storedTotal >= m_storedVariablePages && !m_storedVariable.empty() && !m_storedMaster.empty())
    RestoreMasterSelections();
  CentreOnParent(wxBOTH);
  Bind(wxEVT_BUTTON, &EnhancedDatavaneDialog::OnButton, this);
}

void EnhancedDatavaneDialog::LoadMasterInfo() {
  QVUISession* session = GetUISession(m_instance);
  const ZQControlInfo* model = session ? session->GetControlInfo() : nullptr;
  // Stays in force on an early return, so each combo box has at least one entry.
  m_masterPages = 1;
  // The master is looked up for the print server's jobs only.
  JobManager* jobs = session ? session->GetJobManager() : nullptr;
  if (!model || !jobs || !jobs->GetJob(0)) return;
  String value;
  model->GetCurrentValue(L"*ZQUseMaster", value);
  QVServer* server = session->GetServer();
  const String name = server ? server->GetMasterNameForOption(model, value) : String();
  String display;
  if (model->ValueToDisplayWithSize(L"*ZQUseMaster", value, display, -1) >= 0) m_masterText = display;
  const int count = server && !name.empty() ? server->GetJobPageCount(name) : 0;
  // A master without a name or with no pages is treated as none: one page and an empty name.
  if (count > 0) {
    m_masterPages = count;
  } else {
    m_masterText.clear();
  }
}

// Gives, for example, "Master Name: Form A(Total Pages: 4)", shortened to fit a width of 450 DIPs.
wxString EnhancedDatavaneDialog::DescribeMaster() const {
  const wxString text = Translate("Master Name:") + " " + m_masterText + "(" + Translate("Total Pages:") + " " +
                        wxString::Format("%ld", long(m_masterPages)) + ")";
  return EllipsizeText(text, 2, this, FromDIP(450), nullptr, nullptr);
}

// Null for ids other than the two count fields; FixField and OnKillFocus rely on that.
CNSpinCtrl* EnhancedDatavaneDialog::Field(int id) const {
  return id == kIdVariablePages ? m_variableField : id == kIdTotalPages ? m_totalField : nullptr;
}

void EnhancedDatavaneDialog::CreateControls() {
  m_topSizer = new wxFlexGridSizer(1, 0, 0);
  m_topSizer->AddGrowableCol(0);
  auto* master = MakeKept<wxStaticText>(this, kIdMaster, DescribeMaster());
  wxFont bold = GetFont();
  bold.SetWeight(wxFONTWEIGHT_BOLD);
  master->SetFont(bold);
  m_topSizer->Add(master, 0, wxEXPAND | wxALL, FromDIP(5));

  auto* counts = new wxFlexGridSizer(2, 3, 0, 0);
  counts->AddGrowableRow(0);
  counts->AddGrowableCol(1);
  counts->AddGrowableCol(2);
  auto field = [this](int id) {
    // Room for two digits beside the spin buttons.
    auto* spin = new CNSpinCtrl(this, id, wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS | wxSP_VERTICAL);
    // The limit of 99 also keeps row numbers below 100, the size of the id blocks by which
    // OnButton recognises the arrow buttons. Typed text can still be empty or 0, which OnKillFocus
    // and ValidatePageCounts catch.
    spin->SetRange(1, 99);
    spin->maxTextLength = 2;
    spin->GetTextCtrl()->SetMaxLength(2);
    // Bound to the inner text control, since that is what holds the focus while typing. The id is
    // captured to tell the handler which of the two fields it was.
    spin->GetTextCtrl()->Bind(wxEVT_KILL_FOCUS, [this, id](wxFocusEvent& e) { OnKillFocus(e, id); });
    return spin;
  };
  counts->Add(MakeKept<wxStaticText>(this, 10009, Translate("Variable Pages per record:")), 0,
              wxALL | wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL, FromDIP(5));
  m_variableField = field(kIdVariablePages);
  counts->Add(m_variableField, 0, wxALL, FromDIP(5));
  wxString preview = TranslateLabel("Preview Master");
  counts->Add(MakeKept<wxButton>(this, kIdPreview, preview + "..."), 0, wxALL, FromDIP(5));
  counts->Add(MakeKept<wxStaticText>(this, wxID_ANY, Translate("Total pages per record to be finished:")), 0,
              wxALL | wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL, FromDIP(5));
  m_totalField = field(kIdTotalPages);
  counts->Add(m_totalField, 0, wxALL, FromDIP(5));
  counts->Add(MakeKept<wxButton>(this, kIdContinue, Translate("Continue")), 0, wxALL, FromDIP(5));
  m_topSizer->Add(counts, 0, wxEXPAND | wxALIGN_CENTER_VERTICAL | wxALL, 0);
  m_topSizer->Add(new wxStaticLine(this, 10005, wxDefaultPosition, wxSize(FromDIP(20), -1)), 0,
                  wxEXPAND | wxALIGN_CENTER_VERTICAL | wxALL, FromDIP(5));
  auto* order = MakeKept<wxStaticText>(this, 10007, wxString());
  // The doubled ampersand shows as one; a single one would be taken as a mnemonic mark.
  order->SetLabel(Translate("Select mapping && order"));
  m_topSizer->Add(order, 0, wxEXPAND | wxALL, FromDIP(5));
  m_topSizer->Add(new wxStaticLine(this, 10006, wxDefaultPosition, wxSize(FromDIP(20), -1)), 0,
                  wxEXPAND | wxALIGN_CENTER_VERTICAL | wxALL, FromDIP(5));
  m_areaSizer = new wxFlexGridSizer(1, 0, 0);
  m_areaSizer->AddGrowableCol(0);
  m_areaSizer->AddGrowableRow(0);
  // Must run before CreateMappingArea, because BuildRows reads the counts from the fields and not
  // from the stored members.
  ShowPageCounts();
  CreateMappingArea();
  m_topSizer->Add(m_areaSizer, 0, wxEXPAND | wxALIGN_CENTER_VERTICAL | wxALL, FromDIP(5));
  // Rows count from 0: master name, counts, line, caption and line come first, so 5 is the mapping
  // area, which takes the spare height.
  m_topSizer->AddGrowableRow(5);
  m_topSizer->Add(new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxSize(FromDIP(20), -1)), 0,
                  wxEXPAND | wxALIGN_CENTER_VERTICAL | wxALL, FromDIP(5));
}

// The text is set silently, so filling the fields does not pass for user input. lastValidText is
// read back from the field to equal what is shown.
void EnhancedDatavaneDialog::ShowPageCounts() {
  m_variableField->ChangeTextSilently(wxString::Format("%ld", long(m_storedVariablePages)));
  m_totalField->ChangeTextSilently(wxString::Format("%ld", long(m_storedTotal)));
  m_variableField->lastValidText = m_variableField->GetTextValue();
  m_totalField->lastValidText = m_totalField->GetTextValue();
}

void EnhancedDatavaneDialog::CreateMappingArea() {
  // Destroys the windows of an earlier area; m_scroll, m_header and m_rowsSizer are all set anew
  // below.
  m_areaSizer->Clear(true);
  auto* panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, FromDIP(wxSize(460, 260)), wxTAB_TRAVERSAL, "panel");
  m_areaSizer->Add(panel, 0, wxEXPAND | wxALIGN_CENTER_VERTICAL | wxALL, FromDIP(5));
  auto* grid = new wxFlexGridSizer(1, 0, 0);
  grid->AddGrowableCol(0);
  grid->AddGrowableRow(1);
  panel->SetSizer(grid);
  // The scroll window and the strip must both be children of this panel, as each finds the dialog
  // through its parent's parent.
  m_scroll = new EnhancedDVMappingScrollWindow(panel, wxID_ANY, wxDefaultPosition, FromDIP(wxSize(520, 210)));
  m_header = new WindowHeader(panel, wxID_ANY, wxPoint(0, 0), wxSize(m_scroll->GetClientSize().x, FromDIP(26)),
                              wxTAB_TRAVERSAL, "wxlistctrlcolumntitles");
  m_header->SetColumnCount(3);
  grid->Add(m_header, 0, wxEXPAND | wxALIGN_CENTER_VERTICAL | wxALL, FromDIP(5));
  grid->Add(m_scroll, 0, wxEXPAND | wxALIGN_CENTER_VERTICAL | wxALL, FromDIP(5));
  // With three columns, row r owns items 3r, 3r + 1 and 3r + 2. Move and UpdateHeaderColumns count
  // on this layout.
  m_rowsSizer = new wxFlexGridSizer(3, 0, 0);
  for (int c = 0; c < 3; ++c) m_rowsSizer->AddGrowableCol(c);
  m_scroll->SetSizer(m_rowsSizer);
  // Needs m_scroll, m_header and m_rowsSizer in place, since it fills the rows and then updates
  // the strip.
  RebuildRows();
  Layout();
}

// flags is a set of bits: 4 adds OK, 16 adds Cancel, and a bit shared with kIdDefault adds
// Default. The constructor passes kIdDefault itself, so the value of that id also decides whether
// OK and Cancel appear.
wxSizer* EnhancedDatavaneDialog::CreateButtonRow(int flags) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  wxButton* ok = nullptr;
  if (flags & kIdDefault)
    row->Add(MakeKept<wxButton>(this, kIdDefault, Translate("Default")), 0, wxLEFT | wxRIGHT, FromDIP(6));
  if (flags & 4)
    row->Add(ok = MakeKept<wxButton>(this, ID_DIALOG_OK, Translate("OK")), 0, wxLEFT | wxRIGHT, FromDIP(6));
  if (flags & 16)
    row->Add(MakeKept<wxButton>(this, ID_DIALOG_CANCEL, Translate("Cancel")), 0, wxLEFT | wxRIGHT, FromDIP(6));
  if (ok) {
    ok->SetDefault();
    ok->SetFocus();
  }
  return row;
}

// Reads what the fields show now, which may differ from the counts the rows were built from. If
// either pointer is null, neither value is written.
void EnhancedDatavaneDialog::GetPageCountValues(int* variablePages, int* totalPages) const {
  if (!variablePages || !totalPages) return;
  *variablePages = qvmedia::PageCountOf(GetVariablePagesText());
  *totalPages = qvmedia::PageCountOf(GetTotalPagesText());
}

// Empty while the field does not exist yet.
String EnhancedDatavaneDialog::GetVariablePagesText() const {
  return m_variableField ? String(m_variableField->GetTextValue()) : String();
}

String EnhancedDatavaneDialog::GetTotalPagesText() const {
  return m_totalField ? String(m_totalField->GetTextValue()) : String();
}

// Adds exactly three items to m_rowsSizer: the row number, the middle cell and the master choice.
// The ids carry the row as an offset, by which the windows are found later. Page 0 means the row
// has no variable page; only such a row gets arrows.
void EnhancedDatavaneDialog::AddRowWindows(int row, int page) {
  auto* number = MakeKept<wxStaticText>(m_scroll, kIdPageFirst + row, wxString::Format("%d", row + 1));
  const wxSize totalText = MeasureText(this, Translate("Total Pages"));
  // At least as wide as its column title, so the title above has room; the middle cell does the
  // same.
  number->SetMinSize(wxSize(totalText.x + FromDIP(5), totalText.y));
  m_rowsSizer->Add(number, 0, wxALIGN_CENTER_VERTICAL | wxALL, FromDIP(5));

  auto* cell = new wxFlexGridSizer(3, 0, 0);
  cell->AddGrowableCol(0);
  const wxSize variableText = MeasureText(this, Translate("Variable Pages"));
  cell->SetMinSize(wxSize(variableText.x + FromDIP(5), variableText.y));
  if (page != 0) {
    cell->Add(MakeKept<wxStaticText>(m_scroll, wxID_ANY, Translate("Page") + " " + wxString::Format("%d", page)), 0,
              wxALIGN_CENTER_VERTICAL);
  } else {
    cell->Add(MakeKept<wxStaticText>(m_scroll, kIdNoVariableFirst + row, Translate("No Variable")), 0,
              wxALIGN_CENTER_VERTICAL | wxRIGHT, FromDIP(4));
    cell->Add(new wxBitmapButton(m_scroll, kIdUpFirst + row, ChevronBitmap(true), wxDefaultPosition,
                                 FromDIP(wxSize(30, kRowHeight))));
    cell->Add(new wxBitmapButton(m_scroll, kIdDownFirst + row, ChevronBitmap(false), wxDefaultPosition,
                                 FromDIP(wxSize(30, kRowHeight))));
  }
  m_rowsSizer->Add(cell, 0, kCellFlags, FromDIP(5));
  // Keyed by the row the cell was created in, which a move does not change.
  m_cells[row] = cell;

  wxArrayString entries;
  for (int k = 1; k <= m_masterPages; ++k) entries.push_back(MasterEntry(k));
  auto* choice = new wxComboBox(m_scroll, kIdMasterFirst + row, wxString(), wxDefaultPosition, wxDefaultSize,
                                entries, wxCB_READONLY);
  // Only a default; RestoreMasterSelections may replace it once the dialog is built.
  choice->SetSelection(qvmedia::DefaultMasterIndex(row, m_masterPages));
  m_rowsSizer->Add(choice, 0, wxEXPAND | wxALL, FromDIP(5));
}

// The model decides the rows from the current counts and the stored lists, and windows are then
// made for each row. After ResetMapping the lists are empty and the model works from the counts
// alone.
void EnhancedDatavaneDialog::BuildRows() {
  int v = 0, t = 0;
  GetPageCountValues(&v, &t);
  m_rowsModel.Build(v, t, m_storedVariable, m_storedMaster);
  for (int r = 0; r < m_rowsModel.RowCount(); ++r) AddRowWindows(r, m_rowsModel.PageAt(r));
  // Remembers the counts these rows were built from, so CheckSettingsUnchanged can tell whether a
  // field was edited since.
  m_storedVariablePages = int16_t(v);
  m_builtFromTotal = int16_t(t);
  // The rows built, which may be fewer than T when the stored lists are
  // shorter: moves and OK's lists stop there.
  m_builtRows = int16_t(m_rowsModel.RowCount());
}

void EnhancedDatavaneDialog::RebuildRows() {
  m_scroll->Freeze();
  // Deletes the row windows and the cell sizers, so the pointers in m_cells would dangle if they
  // were not dropped next.
  m_rowsSizer->Clear(true);
  m_cells.clear();
  BuildRows();
  // Sets the scroll range to the new number of rows before they are laid out. The strip is updated
  // last, since it reads its widths from the finished layout.
  m_scroll->FitInside();
  m_scroll->Layout();
  m_scroll->Thaw();
  UpdateEndButtons();
  UpdateHeaderColumns();
  m_header->Refresh();
}

// Copies the model's arrow states to the buttons. After a move, a screen row can hold a cell
// created elsewhere: if row 1 now shows the cell made for row 2, CellAt(1) is 2 and its buttons
// have offset 2. Rows with a page have no arrows and are passed over.
void EnhancedDatavaneDialog::SyncButtons() {
  for (int r = 0; r < m_rowsModel.RowCount(); ++r) {
    if (m_rowsModel.PageAt(r) != 0) continue;
    const int created = m_rowsModel.CellAt(r);
    if (wxWindow* up = m_scroll->FindWindow(kIdUpFirst + created)) up->Enable(m_rowsModel.IsUpEnabled(r));
    if (wxWindow* down = m_scroll->FindWindow(kIdDownFirst + created)) down->Enable(m_rowsModel.IsDownEnabled(r));
  }
}

// The model works out which arrows may be used at first; SyncButtons then carries that to the
// windows.
void EnhancedDatavaneDialog::UpdateEndButtons() {
  int v = 0, t = 0;
  GetPageCountValues(&v, &t);
  m_rowsModel.UpdateEndButtons(m_storedVariable, v, t);
  SyncButtons();
}

void EnhancedDatavaneDialog::UpdateHeaderColumns() {
  if (!m_header) return;
  // Needed before the new titles, as SetColumn does not overwrite an index already set.
  m_header->ClearColumns();
  // Fewer than three items means there is no complete row to measure, and the strip stays blank.
  if (m_rowsSizer->GetItemCount() < 3) return;
  const wxArrayInt widths = m_rowsSizer->GetColWidths();
  std::vector<int> lefts;
  int x = m_rowsSizer->GetItem(std::size_t(0))->GetPosition().x;
  int ux = 0, uy = 0;
  // Takes the scroll offset out of the position, because AdjustDC applies it again when painting;
  // otherwise a scrolled view would shift the titles twice.
  m_scroll->CalcUnscrolledPosition(x, 0, &ux, &uy);
  x = ux;
  for (int c = 0; c < 3; ++c) {
    lefts.push_back(x);
    // Each column starts where the one before ends: a left edge of 5 with widths 90 and 200 gives
    // 5, 95 and 295, before HeaderLeftPositions adjusts them.
    x += c < int(widths.size()) ? widths[c] : 0;
  }
  lefts = qvmedia::HeaderLeftPositions(lefts);
  const char* titles[3] = {"Total Pages", "Variable Pages", "Master Pages"};
  for (int c = 0; c < 3; ++c)
    m_header->SetColumn(c, qvmedia::HeaderColumn{c, Translate(titles[c]), c < int(widths.size()) ? widths[c] : 0,
                                                 lefts[std::size_t(c)]});
}

// Works over the rows that have both a stored master and a combo box. Saved page 6 of a master
// that now has 4 pages is not found, and that row keeps its default.
void EnhancedDatavaneDialog::RestoreMasterSelections() {
  int v = 0, t = 0;
  GetPageCountValues(&v, &t);
  for (int i = 0; i < t && i < int(m_storedMaster.size()); ++i) {
    wxComboBox* choice = GetMasterChoice(i);
    if (!choice) continue;
    const int at = choice->FindString(MasterEntry(m_storedMaster[std::size_t(i)]), true);
    if (at != wxNOT_FOUND) choice->SetSelection(at);
  }
}

// Null when no such row was built, so callers must test the result.
wxComboBox* EnhancedDatavaneDialog::GetMasterChoice(int row) const {
  return m_scroll ? dynamic_cast<wxComboBox*>(m_scroll->FindWindow(kIdMasterFirst + row)) : nullptr;
}

// With the stored lists empty, the next BuildRows starts from a fresh order. m_resultMaster can
// stay, since OnOK empties it before filling it.
void EnhancedDatavaneDialog::ResetMapping() {
  m_resultVariable.clear();
  m_storedVariable.clear();
  m_storedMaster.clear();
}

// The lists hold what the last accepted OK or SetPageMaps put there, not the rows' present state.
void EnhancedDatavaneDialog::GetPageMaps(qvmedia::EnhancedDVPageMaps& maps) const {
  maps.variablePages = m_resultVariable;
  maps.masterPages = m_resultMaster;
}

void EnhancedDatavaneDialog::SetPageMaps(const qvmedia::EnhancedDVPageMaps& maps) {
  m_resultVariable = maps.variablePages;
  m_resultMaster = maps.masterPages;
}

void EnhancedDatavaneDialog::Message(const wxString& text) {
  // The prompt takes the focus from a field; while this flag is set, OnKillFocus does not answer
  // with a second prompt.
  m_messageShown = true;
  qvos::ShowPrompt(text, Translate("Mapping Error"), wxOK | wxCENTRE, nullptr);
  m_messageShown = false;
}

void EnhancedDatavaneDialog::FixField(int id) {
  CNSpinCtrl* field = Field(id);
  if (!field) return;
  field->ChangeTextSilently(wxString::Format("%d", 1));
  field->lastValidText = field->GetTextValue();
  // -1, -1 selects the whole text, so typing replaces the 1.
  field->SetTextSelection(-1, -1);
  field->GetTextCtrl()->SetFocus();
}

// Both fields are checked for 0 on their own, so two bad fields give two prompts, and each is set
// to 1. The counts are compared only when both are valid: 5 variable pages in a total of 3 are
// refused, 3 in 3 are accepted. That last case changes no field and only moves the focus.
bool EnhancedDatavaneDialog::ValidatePageCounts() {
  int v = 0, t = 0;
  GetPageCountValues(&v, &t);
  bool ok = true;
  if (v == 0) {
    Message(Translate("Minimum expected value is one."));
    FixField(kIdVariablePages);
    ok = false;
  }
  if (t == 0) {
    Message(Translate("Minimum expected value is one."));
    FixField(kIdTotalPages);
    ok = false;
  }
  if (ok && t < v) {
    Message(Translate("Number of variable pages in a record can't be greater than number of pages in finished "
                      "record."));
    m_variableField->GetTextCtrl()->SetFocus();
    ok = false;
  }
  return ok;
}

// Compares the fields with the counts behind the present rows. If they were built from 2 and 4 and
// the total now reads 6, the user is told, the rows are rebuilt from 2 and 6, and false keeps the
// dialog open, so the new mapping is seen before a second OK.
bool EnhancedDatavaneDialog::CheckSettingsUnchanged() {
  int v = 0, t = 0;
  GetPageCountValues(&v, &t);
  if (v == m_storedVariablePages && t == m_builtFromTotal) return true;
  Message(Translate("The Settings have been changed. Please verify the new mapping."));
  if (ValidatePageCounts()) {
    ResetMapping();
    RebuildRows();
  }
  if (wxWindow* ok = FindWindow(ID_DIALOG_OK)) ok->SetFocus();
  return false;
}

void EnhancedDatavaneDialog::OnKillFocus(wxFocusEvent& event, int id) {
  // The text control needs its own focus handling as well, so the event is passed on in each case.
  event.Skip();
  if (m_messageShown) return;
  CNSpinCtrl* field = Field(id);
  if (!field || qvmedia::PageCountOf(field->GetTextValue()) >= 1) return;
  Message(Translate("Minimum expected value is one."));
  field->ChangeTextSilently(wxString::Format("%d", 1));
  field->lastValidText = field->GetTextValue();
  field->SetTextSelection(-1, -1);
  wxTextCtrl* text = field->GetTextCtrl();
  // Focus is still changing hands inside this handler, so taking it back waits until the event is
  // done.
  CallAfter([text] { text->SetFocus(); });
}

void EnhancedDatavaneDialog::Move(int id, bool up) {
  // The id gives the row the cell was created in, not where it is now; the model finds its present
  // place.
  const int created = up ? id - kIdUpFirst : id - kIdDownFirst;
  int p = m_scroll->GetViewStart().y;
  m_scroll->Freeze();
  int from = -1, to = -1;
  // A refused move changes nothing, but the window must still be thawed and put back at its old
  // position.
  if (!m_rowsModel.Move(created, up, from, to)) {
    m_scroll->Thaw();
    m_scroll->Layout();
    m_scroll->Scroll(0, p);
    return;
  }
  // Only the middle cells change places; pages and masters stay in their rows.
  const int first = std::min(from, to), second = std::max(from, to);
  // The middle cell of row r is item 3r + 1, so rows 1 and 2 trade items 4 and 7.
  wxSizer* a = m_rowsSizer->GetItem(std::size_t(3 * first + 1))->GetSizer();
  wxSizer* b = m_rowsSizer->GetItem(std::size_t(3 * second + 1))->GetSizer();
  // The later item is detached first so that the earlier index stays right, and the inserts run
  // the other way round for the same reason. Detach does not delete the cell sizers.
  m_rowsSizer->Detach(3 * second + 1);
  m_rowsSizer->Detach(3 * first + 1);
  m_rowsSizer->Insert(std::size_t(3 * first + 1), b, 0, kCellFlags, FromDIP(5));
  m_rowsSizer->Insert(std::size_t(3 * second + 1), a, 0, kCellFlags, FromDIP(5));
  // Keeps the moved row in sight, taking six rows as visible. Moving up from the top visible row
  // (p = 2, from = 2) scrolls to 1; moving down from the sixth (p = 0, from = 5) scrolls to 1.
  if (up && p == from) --p;
  if (!up && p + 5 == from) ++p;
  m_scroll->Thaw();
  m_scroll->Layout();
  m_scroll->Scroll(0, std::max(p, 0));
  SyncButtons();
  // The moved cell keeps the keyboard: its button in the new row.
  if (wxWindow* button = m_scroll->FindWindow(id))
    if (!button->IsEnabled())
      if (wxWindow* other = m_scroll->FindWindow(up ? kIdDownFirst + created : kIdUpFirst + created)) other->SetFocus();
}

void EnhancedDatavaneDialog::OnButton(wxCommandEvent& event) {
  const int id = event.GetId();
  // Skipped before the handlers run, so that the base dialog also gets the event. OnOK can still
  // take this back on the same event object.
  event.Skip();
  if (id == kIdContinue) OnContinue(event);
  else if (id == kIdPreview) OnPreviewMaster(event);
  else if (id >= kIdUpFirst && id < kIdUpFirst + 100) OnMoveUp(event);
  else if (id >= kIdDownFirst && id < kIdDownFirst + 100) OnMoveDown(event);
  else if (id == ID_DIALOG_OK) OnOK(event);
  else if (id == kIdDefault) OnDefault(event);
}

void EnhancedDatavaneDialog::OnContinue(wxCommandEvent&) {
  // Bad counts leave the present mapping and rows untouched.
  if (!ValidatePageCounts()) return;
  ResetMapping();
  RebuildRows();
}

void EnhancedDatavaneDialog::OnDefault(wxCommandEvent&) {
  ResetMapping();
  m_storedTotal = m_storedVariablePages = 1;
  // The fields have to show 1 and 1 before RebuildRows, which takes its counts from them.
  ShowPageCounts();
  RebuildRows();
}

void EnhancedDatavaneDialog::OnMoveUp(wxCommandEvent& event) { Move(event.GetId(), true); }
void EnhancedDatavaneDialog::OnMoveDown(wxCommandEvent& event) { Move(event.GetId(), false); }

void EnhancedDatavaneDialog::OnOK(wxCommandEvent& event) {
  if (!ValidatePageCounts() || !CheckSettingsUnchanged()) {
    // Undoes the Skip made in OnButton, so the event goes no further and the dialog stays open.
    event.Skip(false);
    return;
  }
  m_resultVariable = m_rowsModel.ResultVariablePages();
  m_resultMaster.clear();
  for (int k = 0; k < m_rowsModel.RowCount(); ++k) {
    wxComboBox* choice = GetMasterChoice(k);
    const int at = choice ? choice->GetSelection() : wxNOT_FOUND;
    // Selections count from 0 and master pages from 1, so selection 2 is stored as page 3. A row
    // without a selection stores 0, which keeps the list at one entry per row.
    m_resultMaster.push_back(at == wxNOT_FOUND ? 0 : at + 1);
  }
}

void EnhancedDatavaneDialog::OnPreviewMaster(wxCommandEvent&) {
  QVUISession* session = GetUISession(m_instance);
  const ZQControlInfo* model = session ? session->GetControlInfo() : nullptr;
  if (!model) return;
  String value;
  // m_masterText is display text and is turned back into the option's value first. When that
  // fails, no preview opens.
  if (model->DisplayToValue(L"*ZQUseMaster", m_masterText, value, true, -1) >= 0)
    session->ShowMasterName(this, value);
  SetFocus();
}
