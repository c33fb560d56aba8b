#include "quillset/ui/mainwindow/QVFrame.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/display.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statline.h>
#include <wx/utils.h>
#include <wx/stattext.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/dllapi1_1/QVCtrlData.h"
#include "quillset/dllapi1_1/Translate.h"
#include "quillset/qvmanager/JobManager.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/controls/ControlRules.h"
#include "quillset/ui/controls/QVUIControls.h"
#include "quillset/ui/mainwindow/MessageTracker.h"
#include "quillset/ui/mainwindow/PanelHeader.h"
#include "quillset/ui/mainwindow/OnlineHelp.h"
#include "quillset/ui/mainwindow/QVSummaryUI.h"

namespace {

String& LibraryFolderSlot() {
  static String folder;
  return folder;
}

QVOnlineHelp*& OnlineHelpSlot() {
  static QVOnlineHelp* help = nullptr;
  return help;
}

const wxColour kStripColour(0x28, 0x2C, 0x37);
const wxColour kStripText(0xFF, 0xFF, 0xFF);
const wxColour kStripSelected(0x6C, 0xAD, 0xE5);

}  // namespace

QVOnlineHelp::~QVOnlineHelp() = default;

QVOnlineHelp* SetOnlineHelp(QVOnlineHelp* help) {
  QVOnlineHelp* previous = OnlineHelpSlot();
  OnlineHelpSlot() = help;
  return previous;
}

// ---- QVGroupPanel -----------------------------------------------------------
QVGroupPanel::QVGroupPanel(int instance, wxWindow* parent, const String& group, const String& title)
    : QVUIContainer(instance, parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxVSCROLL),
      m_group(group),
      m_title(title) {
  SetName(group);
}

QVUIBase* QVGroupPanel::MakeControl(wxWindow* parent, const String& key) {
  QVUISession* session = GetSession();
  if (!session) return nullptr;
  const uint32_t kind = static_cast<uint32_t>(session->GetControlKind(key));
  const qvmain::FactoryEntry entry = qvmain::FactoryEntryFor(kind, key, 0x101, false);
  const long style = qvui::kStyleStateIcons;
  const int instance = GetInstance();
  switch (entry.family) {
    case qvmain::ControlFamily::Combo: return new QVUIComboBox(instance, parent, key, style);
    case qvmain::ControlFamily::CheckBox: return new QVUICheckBox(instance, parent, key, style);
    case qvmain::ControlFamily::Radio: return new QVUIRadioButton(instance, parent, key, style);
    case qvmain::ControlFamily::Spin: return new QVUISpinCtrl(instance, parent, key, style);
    case qvmain::ControlFamily::FloatSpin: return new QVUIFloatSpin(instance, parent, key, style);
    case qvmain::ControlFamily::UnitSize: return new QVUIUnitSize(instance, parent, key, style, L"Point", L"Point");
    case qvmain::ControlFamily::EditText: return new QVUIEditText(instance, parent, key, style, entry.browse);
    case qvmain::ControlFamily::PageRange: return new QVUIPageRange(instance, parent, key, style);
    case qvmain::ControlFamily::None: break;
  }
  return nullptr;
}

void QVGroupPanel::UpdateTabButtons(const ZQControlInfo& model) {
  if (auto* lock = dynamic_cast<wxButton*>(FindWindow(kIdLockTab)))
    lock->SetLabel(TranslateLabel(model.IsTabLocked(m_group) ? L"Unlock Tab" : L"Lock Tab"));
  if (auto* show = dynamic_cast<wxButton*>(FindWindow(kIdShowTab)))
    show->SetLabel(TranslateLabel(model.IsTabHidden(m_group) ? L"Show Tab" : L"Hide Tab"));
}

int QVGroupPanel::AddControls(wxWindow* parent, wxSizer* sizer, const std::vector<String>& keys) {
  ZQControlInfo* model = GetModel();
  std::vector<QVUIBase*> made;
  for (const String& key : keys) {
    bool shown = true;
    if (model && model->IsShown(key, shown) == 0 && !shown) continue;
    if (FindControlByKey(key)) continue;
    QVUIBase* control = MakeControl(parent, key);
    if (!control) continue;
    Register(control);
    control->LoadValue();
    made.push_back(control);
  }
  // Two balanced columns; a wide control has a row of its own.
  std::vector<qvmain::ColumnItem> items;
  for (QVUIBase* control : made) {
    const wxSize size = control->GetBestSize();
    items.push_back({size.GetWidth(), size.GetHeight(), false});
  }
  const std::vector<qvmain::ColumnPlace> places =
      qvmain::BalanceColumns(items, FromDIP(232), FromDIP(18), FromDIP(10), FromDIP(22));
  wxBoxSizer* columns[2] = {nullptr, nullptr};
  int row = -1;
  for (size_t i = 0; i < made.size(); ++i) {
    const qvmain::ColumnPlace& place = places[i];
    if (place.row != row) {
      row = place.row;
      auto* rowSizer = new wxBoxSizer(wxHORIZONTAL);
      columns[0] = new wxBoxSizer(wxVERTICAL);
      rowSizer->Add(columns[0], 1, wxEXPAND | wxRIGHT, FromDIP(12));
      columns[1] = nullptr;
      if (!place.singleColumn) {
        columns[1] = new wxBoxSizer(wxVERTICAL);
        rowSizer->Add(columns[1], 1, wxEXPAND);
      }
      sizer->Add(rowSizer, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, FromDIP(place.rowGapBefore ? 10 : 6));
    }
    wxBoxSizer* column = columns[place.column] ? columns[place.column] : columns[0];
    column->Add(made[i], 0, wxEXPAND | wxTOP, place.gapAbove);
  }
  return static_cast<int>(made.size());
}

void QVGroupPanel::BuildPage() {
  if (m_built) return;
  m_built = true;
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* titleRow = new wxBoxSizer(wxHORIZONTAL);
  auto* title = new wxStaticText(this, wxID_ANY, Translate(m_title));
  title->SetFont(title->GetFont().Bold());
  titleRow->Add(title, 1, wxALIGN_CENTER_VERTICAL | wxALL, FromDIP(6));
  ZQControlInfo* model = GetModel();
  if (m_tabButtons) {
    // Each sized for the longer of its two labels.
    const std::pair<int, std::pair<const wchar_t*, const wchar_t*>> buttons[] = {
        {kIdLockTab, {L"Unlock Tab", L"Lock Tab"}}, {kIdShowTab, {L"Hide Tab", L"Show Tab"}}, {kIdResetTab, {L"Reset", L"Reset"}}};
    for (const auto& b : buttons) {
      auto* button = new wxButton(this, b.first, TranslateLabel(b.second.first));
      button->SetMinSize(button->GetBestSize());
      button->SetLabel(TranslateLabel(b.second.second));
      titleRow->Add(button, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, FromDIP(6));
    }
    if (model) UpdateTabButtons(*model);
  }
  sizer->Add(titleRow, 0, wxEXPAND);
  std::vector<String> keys;
  if (model) model->GetGroupKeys(m_group, keys, true);
  AddControls(this, sizer, keys);
  // Each sub-group under its header, kept expanded or collapsed.
  std::vector<StringPair> subGroups;
  if (model) model->GetSubGroups(m_group, subGroups);
  for (const StringPair& sub : subGroups) {
    std::vector<String> subKeys;
    model->GetSubGroupKeys(m_group, sub.key, subKeys);
    auto* body = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, sub.key);
    auto* bodySizer = new wxBoxSizer(wxVERTICAL);
    body->SetSizer(bodySizer);
    if (AddControls(body, bodySizer, subKeys) == 0) {
      body->Destroy();
      continue;
    }
    auto* header = new QVPanelHeader(this, sub.value.empty() ? sub.key : sub.value, body, m_group + L"/" + sub.key);
    m_headers.push_back(header);
    sizer->Add(header, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, FromDIP(6));
    sizer->Add(body, 0, wxEXPAND | wxLEFT, FromDIP(12));
  }
  SetSizer(sizer);
  SetScrollRate(0, FromDIP(10));
  FitInside();
}

// ---- QVToolStrip ------------------------------------------------------------
QVToolStrip::QVToolStrip(wxWindow* parent) : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                                     wxTAB_TRAVERSAL | wxBORDER_NONE, "panel") {
  SetBackgroundColour(kStripColour);
  SetSizer(new wxBoxSizer(wxVERTICAL));
}

wxButton* QVToolStrip::AddTool(const String& title, const wxBitmap& icon) {
  wxString label = title;
  EscapeMnemonics(label);
  auto* button = new wxButton(this, wxID_ANY, label, wxDefaultPosition, wxSize(-1, FromDIP(30)),
                              wxBU_LEFT | wxBORDER_NONE);
  if (icon.IsOk()) button->SetBitmap(icon);
  // Room for the whole title beside the icon, whatever the theme's padding.
  const int width = button->GetBestSize().GetWidth() + button->GetTextExtent(label).GetWidth() / 4 + FromDIP(16);
  button->SetMinSize(wxSize(width, FromDIP(30)));
  button->SetBackgroundColour(kStripColour);
  button->SetForegroundColour(kStripText);
  button->Bind(wxEVT_KEY_DOWN, &QVToolStrip::OnToolKey, this);
  GetSizer()->Add(button, 0, wxEXPAND | wxALL, FromDIP(1));
  m_tools.push_back(button);
  return button;
}

int QVToolStrip::GetToolIndex(wxWindow* window) const {
  auto it = std::find(m_tools.begin(), m_tools.end(), window);
  return it == m_tools.end() ? -1 : static_cast<int>(it - m_tools.begin());
}

wxButton* QVToolStrip::GetTool(int index) const {
  return index >= 0 && index < GetToolCount() ? m_tools[static_cast<size_t>(index)] : nullptr;
}

void QVToolStrip::SetSelected(int index) {
  if (wxButton* old = GetTool(m_selected)) old->SetBackgroundColour(kStripColour), old->Refresh();
  m_selected = index;
  if (wxButton* now = GetTool(index)) now->SetBackgroundColour(kStripSelected), now->Refresh();
}

void QVToolStrip::OnToolKey(wxKeyEvent& event) {
  int step = 0;
  switch (event.GetKeyCode()) {
    case WXK_UP: case WXK_LEFT: case WXK_NUMPAD_UP: case WXK_NUMPAD_LEFT: step = -1; break;
    case WXK_DOWN: case WXK_RIGHT: case WXK_NUMPAD_DOWN: case WXK_NUMPAD_RIGHT: step = 1; break;
    default: event.Skip(); return;
  }
  const int from = GetToolIndex(dynamic_cast<wxWindow*>(event.GetEventObject()));
  wxButton* next = GetTool(from + step);
  if (from < 0 || !next) return;  // no tool past the ends
  next->SetFocus();
  wxCommandEvent click(wxEVT_BUTTON, next->GetId());
  click.SetEventObject(next);
  next->GetEventHandler()->ProcessEvent(click);
}

// ---- QVFrame ----------------------------------------------------------------
void QVFrame::SetLibraryFolder(const String& folder) { LibraryFolderSlot() = folder; }
const String& QVFrame::GetLibraryFolder() { return LibraryFolderSlot(); }

QVFrame::QVFrame(int session, wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxPoint(0, 0), wxSize(750, 550), wxTAB_TRAVERSAL | wxBORDER_NONE, "panel"),
      m_session(session) {
  Bind(wxEVT_BUTTON, &QVFrame::OnButton, this);
}

QVFrame::~QVFrame() = default;

ZQControlInfo* QVFrame::Model() const {
  QVUISession* session = GetUISession(m_session);
  return session ? session->GetControlInfo() : nullptr;
}

void QVFrame::SetTracker(std::unique_ptr<QVMSGTracker> tracker) { m_tracker = std::move(tracker); }

bool QVFrame::InitUnitNames(void*) {
  ZQControlInfo* model = Model();
  if (!model) return true;
  const String key = model->GetCustomUnitsKey();
  model->SetOptionDisplayText(key, L"Inch", Translate(L"Inches"));
  model->SetOptionDisplayText(key, L"MM", Translate(L"Millimeters"));
  model->SetOptionDisplayText(key, L"Point", Translate(L"Points"));
  return true;
}

void QVFrame::AddKindEntries(const int32_t* kind) {
  m_kind = kind ? *kind : kHostOPD;
  ZQControlInfo* model = Model();
  if (!model) return;
  for (const qvmain::FixedTab& tab : qvmain::FixedTabsForKind(m_kind))
    model->AddFixedPane(tab.iconId, Translate(tab.title), tab.first);
}

int QVFrame::BuildLayout(const int32_t* kind) {
  if (kind) m_kind = *kind;
  ZQControlInfo* model = Model();
  if (model) {
    std::vector<String> keys;
    model->GetAllKeys(keys, false);
    for (const String& key : keys) {
      qvui::RecordInitialValue(*model, key, m_opening);
      model->GetCurrentValue(key, m_openingCurrent[key]);
    }
  }

  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* body = new wxBoxSizer(wxHORIZONTAL);
  auto* right = new wxBoxSizer(wxVERTICAL);
  m_pageColumn = right;

  std::vector<StringPair> groups;
  if (model) model->GetVisibleGroups(groups, true);
  for (const StringPair& g : groups) {
    if (g.key.CmpNoCase(L"common") == 0) continue;
    if (g.key == L"KDColorant") continue;  // no specialty colorants here yet
    if (g.key == L"KDPrinterStatus" && m_kind == kHostVKR) continue;
    auto* page = new QVGroupPanel(m_session, this, g.key, g.value);
    page->SetTabButtons(m_kind == kHostVKR);
    if (model) {
      m_openingTabLocks[g.key] = model->IsTabLocked(g.key);
      m_openingTabHidden[g.key] = model->IsTabHidden(g.key);
    }
    page->Hide();
    m_pages.push_back(page);
  }
  BuildToolStrip();
  CreateHeader(right);
  right->Add(new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL, "staticLine"), 0,
             wxEXPAND);
  for (QVGroupPanel* page : m_pages) right->Add(page, 1, wxEXPAND);
  CreateButtons(right);
  body->Add(m_strip, 0, wxEXPAND);
  body->Add(right, 1, wxEXPAND);
  top->Add(body, 1, wxEXPAND);
  SetSizer(top);
  FillJobChoice();
  SelectTab(0);
  Layout();
  return 5100;
}

void QVFrame::BuildToolStrip() {
  m_strip = new QVToolStrip(this);
  ZQControlInfo* model = Model();
  for (size_t i = 0; i < m_pages.size(); ++i) {
    QVGroupPanel* page = m_pages[i];
    int32_t iconId = -1;
    if (model && model->GetGroupId(page->GetGroupName(), iconId) != 0) iconId = -1;
    wxBitmap icon;
    const String path = qvmain::SkinIconPath(GetLibraryFolder(), qvmain::TabIconFileName(iconId, 1));
    if (!GetLibraryFolder().empty() && wxFileName::FileExists(path)) {
      wxImage image(path, wxBITMAP_TYPE_PNG);
      if (image.IsOk()) icon = wxBitmap(image.Rescale(FromDIP(image.GetWidth()), FromDIP(image.GetHeight())));
    }
    wxButton* tool = m_strip->AddTool(Translate(page->GetTitle()), icon);
    const char letter = model ? model->GetGroupLetter(page->GetGroupName()) : 0;
    if (letter) {
      m_mnemonics.Add(static_cast<wchar_t>(letter), static_cast<int>(i));
      tool->SetToolTip(Translate(page->GetTitle()) + wxString::Format(" (Alt+%c)", wxToupper(letter)));
    }
  }
}

void QVFrame::CreateHeader(wxBoxSizer* column) {
  const qvmain::HeaderLayout header = qvmain::HeaderForKind(m_kind);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  const int gap = FromDIP(6);
  if (header.jobChoice) {
    row->Add(new wxStaticText(this, wxID_ANY, TranslateLabel(L"&Job") + Translate(L":")), 0,
             wxALIGN_CENTER_VERTICAL | wxALL, gap);
    m_jobChoice = new wxChoice(this, kIdJobChoice);
    m_jobChoice->Bind(wxEVT_CHOICE, &QVFrame::OnJobChoice, this);
    row->Add(m_jobChoice, 1, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM, gap);
    m_jobSpin = new wxSpinButton(this, kIdJobSpin, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
    m_jobSpin->Bind(wxEVT_SPIN, &QVFrame::OnJobSpin, this);
    row->Add(m_jobSpin, 0, wxALIGN_CENTER_VERTICAL | wxALL, gap);
  } else {
    row->AddStretchSpacer(1);
  }
  if (header.lockButtons) {
    // Sized for the longer of its two labels.
    auto* lock = new wxButton(this, kIdLockAll, TranslateLabel(L"Unlock All"));
    lock->SetMinSize(lock->GetBestSize());
    lock->SetLabel(TranslateLabel(L"Lock All"));
    row->Add(lock, 0, wxALIGN_CENTER_VERTICAL | wxALL, gap);
  }
  if (header.vkrButtons) {
    auto* hide = new wxButton(this, kIdShowAll, TranslateLabel(L"Show All"));
    hide->SetMinSize(hide->GetBestSize());
    hide->SetLabel(TranslateLabel(L"Hide All"));
    row->Add(hide, 0, wxALIGN_CENTER_VERTICAL | wxALL, gap);
  }
  column->Add(row, 0, wxEXPAND);
  m_status = new wxStaticText(this, wxID_ANY, wxEmptyString);
  m_status->SetForegroundColour(*wxRED);
  m_status->Hide();
  column->Add(m_status, 0, wxLEFT | wxRIGHT, gap);
  m_headerMinWidth = row->CalcMin().GetWidth();
}

void QVFrame::CreateButtons(wxBoxSizer* column) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  const int gap = FromDIP(6);
  row->Add(new wxButton(this, kIdHelp, TranslateLabel(L"&Help")), 0, wxALL, gap);
  row->AddStretchSpacer(1);
  auto* ok = new wxButton(this, qvmain::AffirmativeId(m_kind), Translate(L"OK"));
  row->Add(ok, 0, wxALL, gap);
  row->Add(new wxButton(this, 5101, Translate(L"Cancel")), 0, wxALL, gap);
  column->Add(new wxStaticLine(this), 0, wxEXPAND);
  column->Add(row, 0, wxEXPAND);
}

QVGroupPanel* QVFrame::GetPage(int index) const {
  return index >= 0 && index < GetTabCount() ? m_pages[static_cast<size_t>(index)] : nullptr;
}

int QVFrame::FindTabIndex(const String& group) const {
  for (size_t i = 0; i < m_pages.size(); ++i)
    if (m_pages[i]->GetGroupName() == group) return static_cast<int>(i);
  return -1;
}

void QVFrame::SelectTab(int index) {
  QVGroupPanel* page = GetPage(index);
  if (!page) return;
  if (index != m_current) {
    if (QVGroupPanel* old = GetPage(m_current)) old->Hide();
    page->BuildPage();
    page->Show();
    m_current = index;
    qvmain::ReportUsage(L"Select View", {{L"view", page->GetGroupName()}}, {});
  }
  if (m_strip) m_strip->SetSelected(index);
  Layout();
  page->Layout();
}

bool QVFrame::SelectByMnemonic(wchar_t letter) {
  const int tool = m_mnemonics.Find(letter);
  if (tool < 0) return false;
  SelectTab(tool);
  if (m_strip && m_strip->GetTool(tool)) m_strip->GetTool(tool)->SetFocus();
  return true;
}

bool QVFrame::FillJobChoice() {
  if (!m_jobChoice) return false;
  QVUISession* session = GetUISession(m_session);
  JobManager* jobs = session ? session->GetJobManager() : nullptr;
  m_jobChoice->Clear();
  const int count = jobs ? static_cast<int>(jobs->Jobs().size()) : 0;
  if (count > 1) qvmain::ReportUsage(L"Multiple Jobs", {{L"numberOfJobs ", wxString::Format("%d", count)}}, {});
  const String all = qvmain::AllJobsLabel(count, Translate(L"All"));
  if (!all.empty()) m_jobChoice->Append(all);
  for (int i = 0; i < count; ++i) m_jobChoice->Append(jobs->GetJobName(i));
  if (m_jobChoice->GetCount()) m_jobChoice->SetSelection(0);
  m_jobSpin->SetRange(0, std::max(0, static_cast<int>(m_jobChoice->GetCount()) - 1));
  m_jobSpin->SetValue(0);
  m_jobChoice->Enable(m_jobChoice->GetCount() > 1);
  m_jobSpin->Enable(m_jobChoice->GetCount() > 1);
  return true;
}

bool QVFrame::IsAllJobsSelected() const {
  return m_jobChoice && m_jobChoice->GetCount() > 1 && m_jobChoice->GetSelection() == 0;
}

void QVFrame::ApplyJobEntry(int entry) {
  if (!m_jobChoice) return;
  QVUISession* session = GetUISession(m_session);
  JobManager* jobs = session ? session->GetJobManager() : nullptr;
  ZQControlInfo* model = session ? session->GetControlInfo() : nullptr;
  const int count = jobs ? static_cast<int>(jobs->Jobs().size()) : 0;
  bool several = false;
  const std::vector<int> indices = qvmain::SelectedJobIndices(entry, count, &several);
  if (model && !indices.empty() && count > 0) model->SetSelectedJobs(indices);
  m_jobChoice->SetToolTip(m_jobChoice->GetStringSelection());
  RefreshBuiltPages();
}

void QVFrame::OnJobChoice(wxCommandEvent& event) {
  if (m_jobSpin) m_jobSpin->SetValue(event.GetSelection());
  ApplyJobEntry(event.GetSelection());
}

void QVFrame::OnJobSpin(wxSpinEvent& event) {
  if (!m_jobChoice) return;
  const int entry = event.GetPosition();
  if (entry < 0 || entry >= static_cast<int>(m_jobChoice->GetCount())) return;
  m_jobChoice->SetSelection(entry);
  ApplyJobEntry(entry);
}

void QVFrame::RefreshBuiltPages() {
  for (QVGroupPanel* page : m_pages)
    if (page->IsBuilt()) page->RefreshAllControls();
}

void QVFrame::RestoreOpeningValues() {
  ZQControlInfo* model = Model();
  if (!model) return;
  qvui::InitialValueMap changed;
  for (const auto& entry : m_opening) {
    qvui::InitialValueMap now;
    qvui::RecordInitialValue(*model, entry.first, now);
    String current;
    model->GetCurrentValue(entry.first, current);
    if (now[entry.first] != entry.second || current != m_openingCurrent[entry.first]) changed.insert(entry);
  }
  if (changed.empty()) return;
  qvui::WriteInitialValues(*model, changed);
  for (const auto& entry : changed) {
    const String& value = m_openingCurrent[entry.first];
    String current;
    model->GetCurrentValue(entry.first, current);
    if (current == value) continue;
    // A value no option has (the mark of a value not set) goes back as it was.
    if (model->SetCurrentValue(entry.first, value) != 0) model->SetCurrentValueOnly(entry.first, value);
  }
  RefreshBuiltPages();
}

void QVFrame::LockAll(bool lock) {
  ZQControlInfo* model = Model();
  if (!model) return;
  model->SetAllLocked(lock);
  if (lock)
    for (const wchar_t* key : {L"*num copies"}) model->SetLocked(key, false);
  if (auto* button = dynamic_cast<wxButton*>(FindWindow(kIdLockAll)))
    button->SetLabel(TranslateLabel(lock ? L"Unlock All" : L"Lock All"));
  qvmain::ReportUsage(lock ? L"Lock All" : L"Unlock All", {}, {L"click", L"button"});
  RefreshPageStates();
}

void QVFrame::ShowAll(bool shown) {
  ZQControlInfo* model = Model();
  if (!model) return;
  model->SetAllShown(shown);
  if (auto* button = dynamic_cast<wxButton*>(FindWindow(kIdShowAll)))
    button->SetLabel(TranslateLabel(shown ? L"Hide All" : L"Show All"));
  // Nothing shown is nothing to accept.
  if (wxWindow* ok = FindWindow(qvmain::AffirmativeId(m_kind))) ok->Enable(shown);
  RefreshPageStates();
}

void QVFrame::RefreshPageStates() {
  for (QVGroupPanel* page : m_pages)
    if (page->IsBuilt())
      for (QVUIBase* control : page->Controls()) control->RefreshState();
}

void QVFrame::LockTab(int index, bool lock) {
  QVGroupPanel* page = GetPage(index);
  ZQControlInfo* model = Model();
  if (!page || !model) return;
  model->SetTabLocked(page->GetGroupName(), lock);
  std::vector<String> keys;
  page->CollectAllKeys(keys);
  for (const String& key : keys) {
    model->SetLocked(key, lock);
    OnKeyChanged(key, nullptr, -1);
  }
  page->UpdateTabButtons(*model);
  RefreshPageStates();
}

void QVFrame::ShowTab(int index, bool shown) {
  QVGroupPanel* page = GetPage(index);
  ZQControlInfo* model = Model();
  if (!page || !model) return;
  model->SetTabHidden(page->GetGroupName(), !shown);
  std::vector<String> keys;
  page->CollectAllKeys(keys);
  for (const String& key : keys) {
    model->SetShown(key, shown);
    OnKeyChanged(key, nullptr, -1);
  }
  if (shown)
    if (wxWindow* ok = FindWindow(qvmain::AffirmativeId(m_kind))) ok->Enable();
  page->UpdateTabButtons(*model);
  RefreshPageStates();
}

void QVFrame::ResetTab(int index) {
  QVGroupPanel* page = GetPage(index);
  ZQControlInfo* model = Model();
  if (!page || !model) return;
  // The tab's lock and hidden state as the job carried them at load.
  const auto locked = m_openingTabLocks.find(page->GetGroupName());
  const auto hidden = m_openingTabHidden.find(page->GetGroupName());
  LockTab(index, locked != m_openingTabLocks.end() && locked->second);
  ShowTab(index, !(hidden != m_openingTabHidden.end() && hidden->second));
}

void QVFrame::ShowConnectionLost() {
  if (!m_status) return;
  m_status->SetLabel(Translate(qvmain::ConnectionLostText()));
  m_status->Show();
  if (wxWindow* ok = FindWindow(qvmain::AffirmativeId(m_kind))) ok->Disable();
  Layout();
}

bool QVFrame::OpenHelpFile(const String& path) { return qvmain::OpenHelpTarget(path, GetLibraryFolder()); }

void QVFrame::OnButton(wxCommandEvent& event) {
  wxWindow* source = dynamic_cast<wxWindow*>(event.GetEventObject());
  if (m_strip && source && source->GetParent() == m_strip) {
    SelectTab(m_strip->GetToolIndex(source));
    return;
  }
  switch (event.GetId()) {
    case kIdLockAll:
      if (source) LockAll(source->GetLabel() == TranslateLabel(L"Lock All"));
      return;
    case kIdShowAll:
      if (source) ShowAll(source->GetLabel() == TranslateLabel(L"Show All"));
      return;
    case kIdLockTab: case kIdShowTab: case kIdResetTab: {
      QVGroupPanel* page = GetPage(m_current);
      ZQControlInfo* model = Model();
      if (!page || !model) return;
      if (event.GetId() == kIdLockTab) LockTab(m_current, !model->IsTabLocked(page->GetGroupName()));
      else if (event.GetId() == kIdShowTab) ShowTab(m_current, model->IsTabHidden(page->GetGroupName()));
      else ResetTab(m_current);
      return;
    }
    case kIdHelp:
      qvmain::ReportUsage(L"Help", {}, {L"click", L"button"});
      if (QVOnlineHelp* help = OnlineHelpSlot()) {
        QVGroupPanel* page = GetPage(m_current);
        help->OpenOnlineHelp(this, m_session, page ? page->GetGroupName() : String());
      }
      return;
    default: event.Skip();
  }
}

// ---- what the session and the controls tell the window ----------------------
void QVFrame::OnShownChanged(const String& key, bool) {
  for (QVGroupPanel* page : m_pages)
    if (QVUIBase* c = page->ControlForKey(key)) c->RefreshState();
}

void QVFrame::OnLockedChanged(const String& key, bool locked) { OnShownChanged(key, locked); }

void QVFrame::OnKeyChanged(const String& key, const String*, int index) {
  for (size_t i = 0; i < m_pages.size(); ++i)
    if (static_cast<int>(i) != index && m_pages[i]->IsBuilt()) m_pages[i]->RefreshControlForKey(key, nullptr);
}

void QVFrame::EnableKeyControls(const String& key, bool enable) {
  for (QVGroupPanel* page : m_pages)
    if (page->IsBuilt()) page->EnableControlForKey(key, enable);
}

void QVFrame::SetKeyChoices(const String& key, const std::vector<String>& choices) {
  wxArrayString texts;
  for (const String& c : choices) texts.Add(c);
  for (QVGroupPanel* page : m_pages)
    if (QVUIBase* c = page->ControlForKey(key)) c->SetItems(texts, true);
}

void QVFrame::RefreshControlForKey(const String& key) { OnKeyChanged(key, nullptr, -1); }

void QVFrame::OnControlKeyChanged(const String& key, wxWindow* source) {
  QVUIBase* from = source ? FindOwningControl(source) : nullptr;
  for (QVGroupPanel* page : m_pages)
    if (page->IsBuilt()) page->RefreshControlForKey(key, from);
}

void QVFrame::RefreshPresets(const std::vector<String>& keys) {
  // The presets choice comes with its own issue; the rule that decides is here.
  (void)qvmain::ChangeTouchesPresets(keys);
}

void QVFrame::SelectGroupTab(wxWindow* control) {
  for (size_t i = 0; i < m_pages.size(); ++i)
    for (wxWindow* w = control; w; w = w->GetParent())
      if (w == m_pages[i]) return SelectTab(static_cast<int>(i));
}

wxWindow* QVFrame::FindControlForKey(const String& key) {
  for (QVGroupPanel* page : m_pages)
    if (QVUIBase* c = page->ControlForKey(key)) return c;
  return nullptr;
}

// ---- QVDialogBox ------------------------------------------------------------
QVDialogBox::QVDialogBox(int session, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxEmptyString, wxDefaultPosition,
               wxSize(qvmain::kDialogSize.width, qvmain::kDialogSize.height),
               wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxMAXIMIZE_BOX | wxRESIZE_BORDER, "dialog"),
      m_frame(new QVFrame(session, this)) {
  SetSizer(new wxBoxSizer(wxVERTICAL));
  Bind(wxEVT_BUTTON, &QVDialogBox::OnButton, this);
  Bind(wxEVT_CLOSE_WINDOW, &QVDialogBox::OnClose, this);
  Bind(wxEVT_CHAR_HOOK, &QVDialogBox::OnCharHook, this);
  Bind(wxEVT_MENU, &QVDialogBox::OnMenu, this);
}

QVDialogBox::~QVDialogBox() = default;

int QVDialogBox::PrepareFrame(int32_t kind) {
  m_frame->BuildLayout(&kind);
  const qvmain::Extent minimum = qvmain::DialogMinSize(m_frame->GetHeaderMinWidth());
  SetMinSize(FromDIP(wxSize(minimum.width, minimum.height)));
  const int affirmative = qvmain::AffirmativeId(kind);
  SetAffirmativeId(affirmative);
  if (wxWindow* ok = FindWindow(affirmative)) {
    if (auto* button = dynamic_cast<wxButton*>(ok)) button->SetDefault();
    if (kind == kHostProfiler) ok->SetFocus();
  }
  SetEscapeId(5101);
  GetSizer()->Add(m_frame, 1, wxEXPAND);
  Layout();
  KeepOnScreen();
  return 5100;
}

void QVDialogBox::KeepOnScreen() {
  const wxRect r = GetRect();
  const wxPoint middle(r.x + r.width / 2, r.y + r.height / 2);
  if (wxDisplay::GetFromPoint(middle) != wxNOT_FOUND) return;
  Move(wxDisplay(0u).GetClientArea().GetTopLeft());
}

void QVDialogBox::ProcessMainUIEvent(int id) {
  wxCommandEvent event(wxEVT_MENU, id);
  event.SetEventObject(this);
  GetEventHandler()->ProcessEvent(event);
}

void QVDialogBox::End(int code) {
  if (IsModal()) EndModal(code);
  else if (IsShown()) Hide();
  SetReturnCode(code);
}

void QVDialogBox::OnButton(wxCommandEvent& event) {
  switch (event.GetId()) {
    case 4001: case 4008: case 5100: {
      wxWindow* focus = FindFocus();
      if (focus && focus->GetParent() && !focus->GetParent()->Validate()) return;
      End(5100);
      return;
    }
    case 5101:
      if (!IsShown()) return;
      m_frame->RestoreOpeningValues();
      End(5101);
      return;
    default: event.Skip();
  }
}

void QVDialogBox::OnClose(wxCloseEvent&) {
  if (!IsShown()) return;
  m_frame->RestoreOpeningValues();
  End(5101);
}

void QVDialogBox::OnCharHook(wxKeyEvent& event) {
  if (event.GetKeyCode() == WXK_ESCAPE) {
    wxCommandEvent cancel(wxEVT_BUTTON, 5101);
    OnButton(cancel);
    return;
  }
  const int code = event.GetKeyCode();
  if (event.GetModifiers() == wxMOD_ALT && code < 128 && wxIsalpha(code) &&
      m_frame->SelectByMnemonic(static_cast<wchar_t>(code)))
    return;
  event.Skip();
}

void QVDialogBox::OnMenu(wxCommandEvent& event) {
  switch (event.GetId()) {
    case kMainUIEventId:
      if (IsShown() && IsModal()) m_frame->ShowConnectionLost();
      return;
    case 4012: case 4013: case 4014: case 4015: case 4016: End(5100); return;
    default: event.Skip();
  }
}

// ---- the factory ------------------------------------------------------------
namespace {

class MainWindowFactory : public QVMainUIFactory {
 public:
  QVMainDialog* NewDialogBox(int session, wxWindow* parent) override { return new QVDialogBox(session, parent); }
  // The office edition's frame is not built: the full frame serves both.
  QVMainFrame* NewFrame(int session, wxWindow* parent, bool) override { return new QVFrame(session, parent); }
  // The tracker lives as long as the frame's window.
  void AttachTracker(QVMainFrame* frame, wxWindow*) override {
    auto* window = dynamic_cast<QVFrame*>(frame);
    QVAutomationResponder* responder = GetAutomationResponder();
    if (window && responder && IsMessageTrackerEnabled()) window->SetTracker(std::make_unique<QVMSGTracker>(window, *responder));
  }
  QVSummaryPanel* NewSummaryPanel(int session, wxWindow* parent) override { return NewSummaryUI(session, parent); }
};

// Both take the target as one argument: no shell sees it.
class ToolkitLauncher : public qvmain::Launcher {
 public:
  bool OpenUrl(const String& url) override { return wxLaunchDefaultBrowser(url); }
  bool OpenFile(const String& path) override { return wxLaunchDefaultApplication(path); }
};

}  // namespace

void InstallMainWindowFactory(const String& libraryFolder) {
  static MainWindowFactory factory;
  static ToolkitLauncher launcher;
  qvmain::Launcher* previous = qvmain::SetLauncher(&launcher);
  if (previous) qvmain::SetLauncher(previous);
  QVFrame::SetLibraryFolder(libraryFolder);
  InstallOnlineHelp(libraryFolder);
  SetMainUIFactory(&factory);
}

int RunMainDialog(QVMainDialog* dialog) {
  auto* box = dynamic_cast<QVDialogBox*>(dialog);
  if (!box) return 5101;
  return box->ShowModal();
}
