#include "quillset/ui/mixedmedia/QVUIMixedMedia.h"

#include <algorithm>

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/clipbrd.h>
#include <wx/dcclient.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/statbmp.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include "platform/os/Prompt.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaSettings.h"
#include "quillset/Qvcc/ZQClasses/ZQMMRange.h"
#include "quillset/Qvcc/ZQClasses/ZQNumberText.h"
#include "quillset/uitext/Translate.h"
#include "quillset/images/BuiltinImages.h"
#include "quillset/qvmanager/QVResourceManager.h"
#include "quillset/qvmanager/QVServer.h"
#include "quillset/qvmanager/QVUIConfig.h"
#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/session/QVSessionFrame.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/controls/ControlRules.h"
#include "quillset/ui/controls/QVUIBase.h"
#include "quillset/ui/mixedmedia/QVMMListCtrl.h"
#include "quillset/ui/mixedmedia/QVUIBookletMixedMedia.h"
#include "quillset/uibase/controls/KeptSize.h"

namespace {

const int kAll = ZQMixedMediaInfo::kSharedList;
const int kOK = 5100;

String Label(const wchar_t* text) {
  wxString label = TranslateLabel(text);
  StripMnemonicsInPlace(label);
  return label;
}

// Show boxes in the order of their filter bits 1, 2, 4, 8 and their places
// in the configuration's Show states (0 is "All").
const struct {
  int bit;
  const wchar_t* key;
  int state;
} kShowBoxes[] = {{qvmm::kShowCovers, L"ShowCover", 1}, {qvmm::kShowRanges, L"ShowRange", 2},
                  {qvmm::kShowBlank, L"ShowBlank", 3}, {qvmm::kShowTabs, L"ShowTab", 4}};

}  // namespace

// ---- the remove-edits warning ----

QVUIFinishSubset::QVUIFinishSubset(wxWindow* parent, bool mixedMedia)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxFULL_REPAINT_ON_RESIZE, L"panel"),
      m_mixedMedia(mixedMedia) {
  SetBackgroundStyle(wxBG_STYLE_ERASE);
  m_warning = wxArtProvider::GetBitmap(wxART_WARNING, wxART_MESSAGE_BOX, wxSize(24, 24));
  m_remove = MakeKept<wxButton>(this, wxID_ANY, Translate(L"Remove Tolva Sheetwright/Leafset Data"), wxDefaultPosition,
                          wxDefaultSize, 0, wxDefaultValidator, L"button");
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(0, 10);
  sizer->Add(m_remove, 0, wxALIGN_RIGHT | wxRIGHT, 16);
  sizer->Add(0, m_remove->GetBestSize().GetHeight() + 10);
  m_remove->Hide();
  SetSizer(sizer);
  Bind(wxEVT_PAINT, &QVUIFinishSubset::OnPaint, this);
  Bind(wxEVT_ERASE_BACKGROUND, &QVUIFinishSubset::OnEraseBackground, this);
}

void QVUIFinishSubset::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  PrepareDC(dc);
  const wxSize size = GetClientSize();
  if (m_warning.IsOk()) dc.DrawBitmap(m_warning, 6, (size.GetHeight() - m_warning.GetHeight()) / 2, false);
  wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  font.SetWeight(wxFONTWEIGHT_BOLD);
  dc.SetFont(font);
  const int x = (m_warning.IsOk() ? m_warning.GetWidth() : 0) + 16;
  const int y = (size.GetHeight() - 2 * dc.GetCharHeight()) / 2;
  dc.DrawText(Translate(L"This job was edited with options only available in Tolva Sheetwright/Leafset."), x, y);
  font.SetWeight(wxFONTWEIGHT_NORMAL);
  dc.SetFont(font);
  dc.DrawText(Translate(L"Please remove these edits using Tolva Sheetwright/Leafset before using related options in "
                        L"Quillset."),
              x, y + dc.GetCharHeight());
}

void QVUIFinishSubset::OnEraseBackground(wxEraseEvent& event) {
  wxDC* dc = event.GetDC();
  std::unique_ptr<wxClientDC> own;
  if (!dc) {
    own.reset(new wxClientDC(this));
    dc = own.get();
  }
  const wxSize size = GetClientSize();
  dc->SetPen(wxPen(wxColour(220, 220, 220), 1, wxPENSTYLE_SOLID));
  dc->SetBrush(*wxTRANSPARENT_BRUSH);
  dc->DrawRectangle(0, 0, size.GetWidth(), size.GetHeight());
  for (int y = 1; y < size.GetHeight(); ++y) {
    const qvmm::Rgb c = qvmm::FinishSubsetRowColour(y);
    dc->SetPen(wxPen(wxColour(c.red, c.green, c.blue), 1, wxPENSTYLE_SOLID));
    dc->DrawLine(1, y, size.GetWidth() - 1, y);
  }
}

// ---- the panel ----

QVUIMixedMedia::QVUIMixedMedia(int session, wxWindow* parent, const String& name, bool compact, bool booklet)
    : QVUIContainer(session, parent),
      m_editor(GetSession(), GetModel()),
      m_iShowFilter(qvmm::InitialShowFilter(compact)),
      m_bCompact(compact),
      m_iFlags(qvmm::kViewBase),
      m_strWildcardText(Translate(L"Document Setting")) {
  SetName(name);
  m_editor.resolveConflict = [this](wxWindow* p) { return ResolveConflict(p ? p : this, false); };
  m_editor.setBusy = [this](bool busy) { m_bBusy = busy; };
  m_editor.wrapHostWindow = [](void* host) { return QVUISession::WrapNativeParent(host); };
  QVUISession* s = GetSession();
  if (s && s->GetUIConfig()) {
    m_editor.imposition = s->GetUIConfig()->m_bImpositionUI;
    m_editor.sheetMode = m_editor.imposition && m_editor.GetMediaUIInfo().mode != 0;
    m_bSummaryEdit = s->GetUIConfig()->m_bSummaryEdit;
  }
  // Edited from the summary, the panel starts with the main window's filter and fonts.
  if (QVUIMixedMedia* main = m_bSummaryEdit ? MainWindowPanel() : nullptr) {
    m_iShowFilter = main->m_iShowFilter;
    if (!main->m_arrFontNames.empty()) {
      m_arrFontNames = main->m_arrFontNames;
      m_arrFontSizes = main->m_arrFontSizes;
    }
  }
  m_iFlags = qvmm::ViewFlags(compact, m_bSummaryEdit, m_editor.Media());
  BuildViews(booklet && !m_bSummaryEdit);
  if (booklet && !m_bSummaryEdit) {
    m_pBookletPanel = new QVUIBookletMixedMedia(session, parent, true, m_editor.sheetMode);
    m_pBookletPanel->SetOwner(this, {{m_iNewRangeID, m_iNewInsertID, m_iEditID, m_iDeleteID}});
    // The strip's four actions arrive as clicks of the panel's own buttons.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) {
      if (event.GetEventObject() == m_pBookletPanel)
        OnAction(event.GetId());
      else
        event.Skip();
    });
    String position;
    if (ZQControlInfo* model = GetModel()) model->GetCurrentValue(L"*ZQBookPBCoverPos", position);
    m_pBookletPanel->Map().coverFirst = position != L"BodyFirst";
    // An insert's out-of-range flag follows the sheet map's reading.
    m_pBookletPanel->Map().setEntryFlag = [this](int entry, bool flagged) {
      if (ZQMixedMediaInfo* media = m_editor.Media())
        if (media->GetSettings()) media->GetSettings()->SetEntryOutOfRange(entry, flagged, kAll);
    };
  }
  RefreshControls(true);
  RefreshAll();
}

QVUIMixedMedia::~QVUIMixedMedia() {
  if (m_pTimer) m_pTimer->Stop();
  // The main window's panels keep their column widths for the next window.
  if (!m_bCompact) SaveColumnWidths();
}

QVUIMixedMedia* QVUIMixedMedia::MainWindowPanel() const {
  QVSessionFrame* frame = GetFrame();
  return frame ? dynamic_cast<QVUIMixedMedia*>(frame->GetMediaPanel()) : nullptr;
}

void QVUIMixedMedia::CopyStateToMainPanel() {
  QVUIMixedMedia* main = MainWindowPanel();
  if (!main || main == this) return;
  if (m_pList && main->m_pList)
    for (int c = 0; c < m_pList->GetColumnCount() && c < main->m_pList->GetColumnCount(); ++c)
      main->m_pList->SetColumnWidth(c, m_pList->GetColumnWidth(c));
  main->m_arrFontNames = m_arrFontNames;
  main->m_arrFontSizes = m_arrFontSizes;
}

QVUIBaseControl* QVUIMixedMedia::CreateInUseControl(wxWindow* parent) {
  auto* control = new QVUIBaseControl();
  control->CreateWithLabel(GetInstance(), parent, L"*ZQMMInUse", String(), qvui::kStyleStateIcons);
  // Room for the lock and the show-or-hide pictures.
  const wxBitmap& lock = GetBuiltinImages().GetBitmapFrom40(0);
  const wxBitmap& shown = GetBuiltinImages().GetBitmapForFlag(true);
  control->SetSize(lock.GetWidth() + shown.GetWidth() + 8, lock.GetHeight() + shown.GetHeight() + 3);
  control->SetMinSize(control->GetSize());
  m_pInUseControl = control;
  return control;
}

void QVUIMixedMedia::SaveColumnWidths() {
  QVUIConfig* config = GetSession() ? GetSession()->GetUIConfig() : nullptr;
  if (!config || !m_pList || m_bSummaryEdit) return;
  std::vector<int32_t> widths;
  for (int c = 0; c < m_pList->GetColumnCount(); ++c) widths.push_back(m_pList->GetColumnWidth(c));
  config->m_mixedMediaHeaderWidths = widths;
}

void QVUIMixedMedia::LoadTabFonts() {
  if (!m_arrFontNames.empty()) return;
  QVServer* server = GetSession() ? GetSession()->GetServer() : nullptr;
  if (!server) return;
  qvmm::TabFontLists(server->GetFontMap(), server->GetLanguage(), m_arrFontNames, m_arrFontSizes);
}

bool QVUIMixedMedia::GetPlacement(wxPoint& position, wxSize& size) const {
  position = wxPoint(m_Placement[0], m_Placement[1]);
  size = wxSize(m_Placement[2], m_Placement[3]);
  return m_Placement[0] || m_Placement[1] || m_Placement[2] || m_Placement[3];
}

void QVUIMixedMedia::SetPlacement(const wxPoint& position, const wxSize& size) {
  m_Placement[0] = position.x;
  m_Placement[1] = position.y;
  m_Placement[2] = size.x;
  m_Placement[3] = size.y;
}

wxWindow* QVUIMixedMedia::GetButton(int id) const {
  return id == -1 || !m_pButtonPanel ? nullptr : m_pButtonPanel->FindWindow(id);
}

wxCheckBox* QVUIMixedMedia::GetShowBox(int bit) const {
  for (int i = 0; i < 4; ++i)
    if (kShowBoxes[i].bit == bit) return m_showBoxes[i];
  return nullptr;
}

void QVUIMixedMedia::BuildViews(bool booklet) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  SetSizer(sizer);
  if (!booklet && (m_iFlags & qvmm::kViewHeader)) BuildHeaderRow(sizer);
  if (m_iFlags & qvmm::kViewChapters) BuildChaptersRow(sizer);
  if (m_iFlags & qvmm::kViewShowRow) BuildShowFilterRow(sizer);
  BuildListAndButtons(sizer);
}

void QVUIMixedMedia::BuildHeaderRow(wxSizer* sizer) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxStaticBitmap(this, wxID_ANY, GetBuiltinImages().GetBitmap(30), wxDefaultPosition, wxDefaultSize, 0,
                              L"staticBitmap"));
  auto* title = MakeKept<wxStaticText>(this, wxID_ANY, Translate(L"Mixed Media"), wxDefaultPosition, wxDefaultSize, 0,
                                 L"staticText");
  title->SetFont(wxFont(9, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false,
                        QVResourceManager::GetFontFaceName()));
  row->Add(title, 0, wxLEFT | wxTOP, 4);
  const int32_t host = GetSession() ? GetSession()->GetHostKind() : kHostOPDOther;
  if (host == kHostVP || host == kHostServerPreset || host == kHostVKR) {
    row->Add(CreateInUseControl(this), 0, wxLEFT | wxTOP, 4);
    if (ZQControlInfo* model = GetModel()) {
      bool locked = false, shown = true;
      m_bSavedInUseLocked = model->IsLocked(L"*ZQMMInUse", locked) >= 0 && locked;
      m_bSavedInUseShown = model->IsShown(L"*ZQMMInUse", shown) < 0 || shown;
    }
  }
  sizer->Add(row, 0, wxLEFT | wxTOP, 10);
}

void QVUIMixedMedia::BuildChaptersRow(wxSizer* sizer) {
  ZQControlInfo* model = GetModel();
  const bool inUse = model && model->IsMixedMediaInUseForJob(kAll);
  if (model && (model->IsSubsetFinishingInUse(kAll) || inUse)) {
    m_pFinishSubset = new QVUIFinishSubset(this, inUse);
    sizer->Add(m_pFinishSubset, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  }
  const bool sheet = m_editor.sheetMode;
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  auto* label = MakeKept<wxStaticText>(this, wxID_ANY, Translate(sheet ? L"Chapter Start Sheet(s)" : L"Chapter Start Page(s)"));
  row->Add(label, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  m_iChapterTextID = wxWindow::NewControlId(2);
  // Digits and commas only, typed or pasted.
  wxTextValidator digits(wxFILTER_INCLUDE_CHAR_LIST);
  digits.SetCharIncludes(L"0123456789,");
  m_chapterText = MakeKept<wxTextCtrl>(this, m_iChapterTextID, wxEmptyString, wxDefaultPosition, FromDIP(wxSize(160, -1)),
                                 wxTE_PROCESS_ENTER, digits, L"Chapters");
  m_chapterText->Enable(!m_editor.JobsImposed());
  m_chapterText->Bind(wxEVT_TEXT_ENTER, &QVUIMixedMedia::OnChapterText, this);
  m_chapterText->Bind(wxEVT_KILL_FOCUS, &QVUIMixedMedia::OnChapterFocus, this);
  m_chapterText->Bind(wxEVT_TEXT_PASTE, &QVUIMixedMedia::OnChapterPaste, this);
  row->Add(m_chapterText, 0, wxRIGHT, 4);
  m_pChaptersHint =
      MakeKept<wxStaticText>(this, wxID_ANY, Translate(sheet ? L"(separate sheet by comma)" : L"(separate page by comma)"));
  row->Add(m_pChaptersHint, 0, wxALIGN_CENTER_VERTICAL);
  sizer->Add(row, 0, wxLEFT | wxTOP, 16);
  ZQMixedMediaInfo* media = m_editor.Media();
  if (media && media->m_bEnableSubsetFinishing) {
    m_subsetBox = MakeKept<wxCheckBox>(this, m_iChapterTextID + 1, Translate(L"Define Each Chapter As A Separate Finishing Set"),
                                 wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, L"SubsetFinishing");
    m_subsetBox->Enable(!m_editor.JobsImposed());
    m_subsetBox->Bind(wxEVT_CHECKBOX, &QVUIMixedMedia::OnSubsetFinishing, this);
    sizer->Add(0, 6);
    sizer->Add(m_subsetBox, 0, wxLEFT, label->GetTextExtent(label->GetLabel()).GetWidth() + 20);
  }
}

void QVUIMixedMedia::BuildShowFilterRow(wxSizer* sizer) {
  ZQMixedMediaInfo* media = m_editor.Media();
  QVUIConfig* config = GetSession() ? GetSession()->GetUIConfig() : nullptr;
  const bool sheet = m_editor.sheetMode;
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  m_pShowSizer = row;
  row->Add(MakeKept<wxStaticText>(this, wxID_ANY, Translate(L"Show") + L":", wxDefaultPosition, wxDefaultSize, 0, L"staticText"),
           0, wxALIGN_CENTER_VERTICAL);
  auto add = [&](const wchar_t* key, const String& label, int state) {
    auto* box = MakeKept<wxCheckBox>(this, wxID_ANY, label, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, key);
    box->SetValue(config ? config->m_mixedMediaShow[state] : true);
    box->Bind(wxEVT_CHECKBOX, &QVUIMixedMedia::OnShowBox, this);
    row->Add(box, 0, wxLEFT, 6);
    return box;
  };
  m_showAll = add(L"ShowAll", Translate(L"All"), 0);
  if (media && media->m_bEnableCoverPages) m_showBoxes[0] = add(L"ShowCover", Translate(L"Covers"), 1);
  m_showBoxes[1] = add(L"ShowRange", Translate(sheet ? L"Sheet Ranges" : L"Page Ranges"), 2);
  if (media && media->m_bEnableInsertion)
    m_showBoxes[2] = add(L"ShowBlank", Translate(sheet ? L"Blank Sheets" : L"Blank Pages"), 3);
  if (media && media->m_bEnableTabs) m_showBoxes[3] = add(L"ShowTab", Translate(L"Tabs"), 4);
  // "All" stands for every other box.
  if (m_showAll->GetValue())
    for (wxCheckBox* box : m_showBoxes)
      if (box) box->SetValue(true);
  sizer->Add(0, 10);
  sizer->Add(row, 0, wxLEFT, 16);
  UpdateShowFilter();
}

std::vector<String> QVUIMixedMedia::ColumnKeys(bool displayNames) const {
  std::vector<String> keys;
  if (displayNames) keys.push_back(Translate(L"Description"));
  if (ZQMixedMediaInfo* media = m_editor.Media()) {
    std::vector<String> group;
    media->GetGroupKeys(group, 15, displayNames);
    keys.insert(keys.end(), group.begin(), group.end());
  }
  return keys;
}

void QVUIMixedMedia::BuildListAndButtons(wxSizer* sizer) {
  QVUIConfig* config = GetSession() ? GetSession()->GetUIConfig() : nullptr;
  const std::vector<String> titles = ColumnKeys(true);
  int width = config ? config->m_mixedMediaListWidth : -1;
  if (width <= 0) width = 658 - wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, this);
  m_pList = new QVMMListCtrl(this, wxID_ANY, wxDefaultPosition, wxSize(width, FromDIP(160)),
                             wxLC_REPORT | wxLC_ALIGN_LEFT | wxLC_NO_SORT_HEADER);
  m_pList->SetName(L"MixedMediaList");
  std::vector<int32_t> stored = config ? config->m_mixedMediaHeaderWidths : std::vector<int32_t>();
  if (m_bSummaryEdit) {
    // Edited from the summary: the main window's panel's widths, as it shows them now.
    stored.clear();
    if (QVUIMixedMedia* main = MainWindowPanel(); main && main->m_pList)
      for (int c = 0; c < main->m_pList->GetColumnCount(); ++c) stored.push_back(main->m_pList->GetColumnWidth(c));
  }
  for (size_t i = 0; i < titles.size(); ++i)
    m_pList->AppendColumn(titles[i], wxLIST_FORMAT_LEFT, i < stored.size() && stored[i] > 0 ? stored[i] : 80);
  m_pList->Bind(wxEVT_LIST_ITEM_SELECTED, &QVUIMixedMedia::OnListSelection, this);
  m_pList->Bind(wxEVT_LIST_ITEM_DESELECTED, &QVUIMixedMedia::OnListSelection, this);
  m_pList->Bind(wxEVT_LIST_ITEM_ACTIVATED, &QVUIMixedMedia::OnListActivated, this);
  // With the Show row the list follows the page's width instead of its own.
  if (m_iFlags & qvmm::kViewShowRow) m_pList->SetMinSize(wxSize(FromDIP(240), FromDIP(160)));
  sizer->Add(0, 10);
  sizer->Add(m_pList, 0, (m_iFlags & qvmm::kViewShowRow ? wxEXPAND : 0) | wxLEFT | wxRIGHT, 16);

  m_pButtonPanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE, L"panel");
  auto* grid = new wxFlexGridSizer(1, 10, 0, 0);
  m_pButtonPanel->SetSizer(grid);
  const bool imposed = m_editor.JobsImposed();
  const bool sheet = m_editor.sheetMode;
  int column = 0;
  auto add = [&](int& id, const String& label, bool enabled, int flags, int border) {
    id = wxWindow::NewControlId();
    auto* button = MakeKept<wxButton>(m_pButtonPanel, id, label);
    button->Enable(enabled);
    button->Bind(wxEVT_BUTTON, &QVUIMixedMedia::OnButton, this);
    grid->Add(button, 0, flags, border);
    return column++;
  };
  if (m_iFlags & qvmm::kViewCovers) add(m_iDefineCoverID, Translate(L"Define Cover") + L"...", !imposed, wxRIGHT, 6);
  add(m_iNewRangeID, Translate(sheet ? L"New Sheet Range" : L"New Page Range") + L"...", true, wxRIGHT, 6);
  if (m_iFlags & qvmm::kViewInserts) add(m_iNewInsertID, Translate(L"New Insert") + L"...", !imposed, wxRIGHT, 6);
  if (m_iFlags & qvmm::kViewTabs) add(m_iNewTabID, Translate(L"New Tab") + L"...", !imposed, wxRIGHT, 6);
  grid->AddGrowableCol(add(m_iEditID, Label(L"&Edit") + L"...", false, wxALIGN_RIGHT | wxRIGHT, 10));
  add(m_iDeleteID, Label(L"De&lete"), false, wxRIGHT, 6);
  sizer->Add(0, 10);
  sizer->Add(m_pButtonPanel, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 16);
}

qvmm::EntryFilter QVUIMixedMedia::Filter() const {
  static ZQMixedMediaInfo* none = nullptr;
  (void)none;
  return qvmm::EntryFilter(*m_editor.Media(), m_iShowFilter, m_editor.JobsImposed());
}

int32_t QVUIMixedMedia::EntryOfRow(int32_t row) const { return m_editor.Media() ? Filter().EntryOfRow(row) : -1; }

int32_t QVUIMixedMedia::RowOfEntry(int32_t index) const { return m_editor.Media() ? Filter().RowOfEntry(index) : -1; }

bool QVUIMixedMedia::BuildRowCells(int32_t row, const std::vector<String>& columns, std::vector<String>& cells) const {
  ZQMixedMediaInfo* media = m_editor.Media();
  const int32_t index = EntryOfRow(row);
  int32_t kind = 0;
  std::vector<StringPair> settings;
  String text;
  if (index < 0 || !media->GetEntry(index, kind, settings, text, kAll)) return false;
  ZQControlInfo* model = GetModel();
  if (kind == MMTabInsert) {
    std::vector<StringPair> base;
    media->GetTabSetSettings(base, kAll);
    settings = base;
  } else if (kind == MMFrontCover || kind == MMBackCover) {
    const String* type = qvmm::FindStarred(settings, L"*ZQBookCoverInType");
    if (type && *type == L"PrePrinted") {
      settings.erase(std::remove_if(settings.begin(), settings.end(),
                                    [](const StringPair& p) { return p.key == L"*ZQMMCover"; }),
                     settings.end());
    } else if (kind == MMBackCover) {
      for (StringPair& p : settings)
        if (p.key == L"*ZQMMCover") p.value = qvmm::MirrorCoverSide(*model, p.value);
    }
  }
  cells = qvmm::FormatEntryCells(*model, columns, settings, m_strWildcardText);
  String description = text;
  if (kind == MMFrontCover) description = Translate(L"Front Cover");
  else if (kind == MMBackCover) description = Translate(L"Back Cover");
  if (!cells.empty()) cells.front() = description;
  else cells.push_back(description);
  return true;
}

void QVUIMixedMedia::RebuildRows() {
  if (!m_pList) return;
  m_pList->Freeze();
  // Emptying an empty list still lays it out and works its bars out.
  if (m_pList->GetItemCount() > 0) m_pList->DeleteAllItems();
  String inUse;
  ZQControlInfo* model = GetModel();
  if (model && m_editor.Media() && (model->GetCurrentValue(L"*ZQMMInUse", inUse) < 0 || inUse != L"False")) {
    std::vector<String> columns = ColumnKeys(false);
    // The first column is the description; the keys follow.
    columns.insert(columns.begin(), String());
    ZQMixedMediaInfo* media = m_editor.Media();
    for (int32_t row = 0;; ++row) {
      const int32_t index = EntryOfRow(row);
      if (index < 0) break;
      std::vector<String> cells;
      if (media->GetSettings()->GetSharedList().GetEntryKind(index) == MMBlankInsert) {
        int32_t kind = 0;
        std::vector<StringPair> settings;
        String text;
        // A padding insert is no row of its own; the entries after it are.
        if (media->GetEntry(index, kind, settings, text, kAll) && qvmm::FindStarred(settings, L"Padding")) continue;
      }
      if (!BuildRowCells(row, columns, cells)) break;
      const long item = m_pList->InsertItem(m_pList->GetItemCount(), cells[0]);
      m_pList->SetItemData(item, index);
      for (size_t c = 1; c < cells.size() && static_cast<int>(c) < m_pList->GetColumnCount(); ++c)
        m_pList->SetItem(item, static_cast<int>(c), cells[c]);
    }
  }
  m_pList->Thaw();
  UpdateEmptyText();
}

std::vector<int32_t> QVUIMixedMedia::GetSelectedRows() const {
  std::vector<int32_t> rows;
  if (!m_pList) return rows;
  for (long item = -1; (item = m_pList->GetNextItem(item, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) != -1;)
    rows.push_back(static_cast<int32_t>(item));
  return rows;
}

void QVUIMixedMedia::SelectEntries(const std::vector<int32_t>& indexes) {
  if (!m_pList) return;
  for (long i = 0; i < m_pList->GetItemCount(); ++i) {
    const int32_t entry = static_cast<int32_t>(m_pList->GetItemData(i));
    const bool on = std::find(indexes.begin(), indexes.end(), entry) != indexes.end();
    m_pList->SetItemState(i, on ? wxLIST_STATE_SELECTED : 0, wxLIST_STATE_SELECTED);
  }
}

bool QVUIMixedMedia::CanEditSelection() {
  if (!m_pButtonPanel || !m_pButtonPanel->IsEnabled()) return false;
  m_vecSelectedRows = GetSelectedRows();
  std::vector<int32_t> kinds;
  ZQMixedMediaInfo* media = m_editor.Media();
  for (int32_t row : m_vecSelectedRows)
    kinds.push_back(media ? media->GetSettings()->GetSharedList().GetEntryKind(
                                static_cast<int32_t>(m_pList->GetItemData(row)))
                          : 0);
  wxWindow* cover = GetButton(m_iDefineCoverID);
  return qvmm::CanEditKinds(kinds, cover != nullptr, cover && cover->IsEnabled());
}

void QVUIMixedMedia::DeleteRows(const std::vector<int32_t>& rows) {
  if (!m_pList || rows.empty()) return;
  std::vector<int32_t> entries;
  for (int32_t row : rows) entries.push_back(static_cast<int32_t>(m_pList->GetItemData(row)));
  std::vector<int32_t> sorted = rows;
  std::sort(sorted.rbegin(), sorted.rend());
  for (int32_t row : sorted) m_pList->DeleteItem(row);
  m_editor.RemoveEntries(entries);
  Reload(true);
  RebuildRows();
}

wxListCtrl* QVUIMixedMedia::GetList() const { return m_pList; }

wxString QVUIMixedMedia::GetListEmptyText() const { return m_pList ? m_pList->GetEmptyText() : wxString(); }

void QVUIMixedMedia::UpdateEmptyText() {
  // The list shows it in its middle while it has no rows.
  if (m_pList) m_pList->SetEmptyText(GetEmptyText());
}

String QVUIMixedMedia::GetEmptyText() const {
  ZQControlInfo* model = GetModel();
  return model ? qvmm::EmptyListText(*model, false) : String();
}

void QVUIMixedMedia::Reload(bool notify) {
  UpdateEmptyText();
  ZQControlInfo* model = GetModel();
  if (model) model->UpdateMixedMediaInUseKeys();
  QVSessionFrame* frame = GetFrame();
  if (!frame) return;
  if (notify) frame->RefreshPresets({});
  // Edited from the summary, the summary reports the key when its popup closes.
  if (!m_bSummaryEdit) frame->OnControlKeyChanged(L"*ZQMMInUse", this);
}

void QVUIMixedMedia::RefreshAll() {
  ZQMixedMediaInfo* media = m_editor.Media();
  if ((m_iFlags & qvmm::kViewChapters) && m_chapterText && media) {
    String text;
    media->GetChapterText(text);
    m_bSettingControls = true;
    m_chapterText->ChangeValue(text);
    bool flag = false;
    if (m_subsetBox && media->GetSubsetFinishingFlag(flag) >= 0) m_subsetBox->SetValue(flag);
    m_bSettingControls = false;
  }
  RebuildRows();
  UpdateButtons();
  if (m_pInUseControl) m_pInUseControl->RefreshState();
  Reload(false);
  if (!m_pBookletPanel) return;
  m_pBookletPanel->RefreshBooklet();
  UpdateBookletModeControls();
  if (!m_pBookletPanel->IsActive() || !media) return;
  String chapters;
  media->GetChapterText(chapters);
  // Parses the starts and rebuilds the sheet map when they changed.
  m_pBookletPanel->SetChapters(chapters);
  RefreshBookletPanel();
  SyncBookletPanel(false);
}

namespace {
bool IsVKRHost(QVUISession* session) {
  return session && session->GetUIManager() && session->GetUIManager()->GetKind() == kHostVKR;
}
// Whether the VKR host shows the in-use key; shown when the model cannot tell.
bool InUseShown(ZQControlInfo& model) {
  bool shown = true;
  if (model.IsShown(L"*ZQMMInUse", shown) < 0) shown = true;
  return shown;
}
}  // namespace

void QVUIMixedMedia::RefreshAllControls() {
  QVUIContainer::RefreshAllControls();
  UpdateEmptyText();
  if (m_pInUseControl) m_pInUseControl->RefreshState();
  ZQControlInfo* model = GetModel();
  if (m_pFinishSubset && model) {
    const bool show = model->IsSubsetFinishingInUse(kAll) || model->IsMixedMediaInUseForJob(kAll);
    if (show != m_pFinishSubset->IsShown()) {
      m_pFinishSubset->Show(show);
      Layout();
    }
  }
  if (m_pBookletPanel) {
    m_pBookletPanel->RefreshBooklet();
    UpdateBookletModeControls();
  }
  if (model && IsVKRHost(GetSession())) EnableEntryButtons(InUseShown(*model));
}

void QVUIMixedMedia::RefreshControlForKey(const String& key, QVUIBase*) {
  ZQControlInfo* model = GetModel();
  if (!model || m_bRefreshingForKey) return;
  m_bRefreshingForKey = true;
  if (m_editor.Media() && key == model->GetMixedMediaKey()) RefreshAll();
  m_bRefreshingForKey = false;
  if (IsVKRHost(GetSession())) EnableEntryButtons(InUseShown(*model));
  RefreshBookletForKey(key);
}

void QVUIMixedMedia::UpdateButtons() {
  const bool selected = !GetSelectedRows().empty();
  bool deletable = selected;
  if (deletable && m_editor.HasImposeCoverEntry())
    for (int32_t row : GetSelectedRows()) {
      const int32_t kind = m_editor.Media()->GetSettings()->GetSharedList().GetEntryKind(
          static_cast<int32_t>(m_pList->GetItemData(row)));
      if (kind == MMFrontCover || kind == MMBackCover) deletable = false;
    }
  const bool editable = CanEditSelection();
  deletable = deletable && m_pButtonPanel->IsEnabled();
  if (wxWindow* edit = GetButton(m_iEditID)) edit->Enable(editable);
  if (wxWindow* del = GetButton(m_iDeleteID)) del->Enable(deletable);
  // The strip's Edit and Delete follow the panel's.
  if (m_pBookletPanel) {
    m_pBookletPanel->EnableActionButton(2, editable);
    m_pBookletPanel->EnableActionButton(3, deletable);
  }
  if (m_subsetBox && m_chapterText) {
    if (!m_editor.IsPadPrintingOffForAllJobs()) {
      m_subsetBox->SetValue(false);
      m_subsetBox->Disable();
    } else if (!m_chapterText->GetValue().empty()) {
      m_subsetBox->Enable(m_chapterText->IsEnabled());
    } else {
      m_subsetBox->SetValue(false);
      m_subsetBox->Disable();
    }
  }
}

bool QVUIMixedMedia::UpdateShowFilter() {
  if (!m_showAll) return false;
  int mask = 0;
  if (m_showAll->GetValue()) {
    mask = qvmm::kShowAll;
  } else {
    for (int i = 0; i < 4; ++i)
      if (m_showBoxes[i] && m_showBoxes[i]->GetValue()) mask |= kShowBoxes[i].bit;
  }
  const bool changed = mask != m_iShowFilter;
  m_iShowFilter = mask;
  return changed;
}

void QVUIMixedMedia::OnShowBox(wxCommandEvent& event) {
  auto* box = dynamic_cast<wxCheckBox*>(event.GetEventObject());
  QVUIConfig* config = GetSession() ? GetSession()->GetUIConfig() : nullptr;
  if (box == m_showAll) {
    if (config) config->m_mixedMediaShow[0] = box->GetValue();
    if (box->GetValue())
      for (int i = 0; i < 4; ++i)
        if (m_showBoxes[i]) {
          m_showBoxes[i]->SetValue(true);
          if (config) config->m_mixedMediaShow[kShowBoxes[i].state] = true;
        }
  } else {
    for (int i = 0; i < 4; ++i)
      if (box == m_showBoxes[i] && config) config->m_mixedMediaShow[kShowBoxes[i].state] = box->GetValue();
    if (box && !box->GetValue() && m_showAll) {
      m_showAll->SetValue(false);
      if (config) config->m_mixedMediaShow[0] = false;
    }
  }
  if (UpdateShowFilter()) {
    CopyStateToMainPanel();
    RebuildRows();
  }
  UpdateButtons();
}

void QVUIMixedMedia::OnListSelection(wxListEvent&) {
  if (!m_pTimer) {
    m_pTimer.reset(new wxTimer(this));
    Bind(wxEVT_TIMER, &QVUIMixedMedia::OnSelectionTimer, this);
  }
  if (!m_pTimer->IsRunning()) m_pTimer->Start(250);
  UpdateButtons();
}

void QVUIMixedMedia::OnSelectionTimer(wxTimerEvent&) {
  const std::vector<int32_t> now = GetSelectedRows();
  if (now == m_vecSelectedRows) {
    m_pTimer->Stop();
    return;
  }
  UpdateButtons();
}

void QVUIMixedMedia::OnListActivated(wxListEvent&) {
  if (wxWindow* edit = GetButton(m_iEditID))
    if (edit->IsEnabled()) OnAction(m_iEditID);
}

void QVUIMixedMedia::OnButton(wxCommandEvent& event) { OnAction(event.GetId()); }

void QVUIMixedMedia::ShowMessage(const String& text, const String& caption, long icon) {
  m_bBusy = true;
  qvos::ShowPrompt(text, caption, wxOK | icon, this);
  m_bBusy = false;
}

bool QVUIMixedMedia::OnAction(int id) {
  if (m_bBusy) return true;
  if (id == m_iDeleteID) {
    m_bBusy = true;
    DeleteRows(GetSelectedRows());
    m_vecSelectedRows.clear();
    m_bBusy = false;
    RefreshBookletPanel();
    if (wxWindow* b = GetButton(m_iDeleteID)) b->Disable();
    if (wxWindow* b = GetButton(m_iEditID)) b->Disable();
    if (m_pBookletPanel) {
      m_pBookletPanel->EnableActionButton(2, false);
      m_pBookletPanel->EnableActionButton(3, false);
    }
    return true;
  }
  if (!GetButton(id)) return true;
  int32_t kind = 0;
  if (id == m_iEditID) {
    SetEditEntries(-1);
    m_bEditingEntry = true;
    ZQMixedMediaInfo* media = m_editor.Media();
    kind = m_vecEditEntries.empty() || !media ? 0 : media->GetSettings()->GetSharedList().GetEntryKind(m_vecEditEntries[0]);
    if (kind == MMTabInsert && media) {
      int32_t k = 0;
      std::vector<StringPair> settings;
      String text;
      if (media->GetEntry(m_vecEditEntries[0], k, settings, text, kAll) && qvmm::FindStarred(settings, L"*Type"))
        kind = MMTabRange;
    }
  } else if (id == m_iDefineCoverID) {
    kind = MMFrontCover;
  } else if (id == m_iNewRangeID) {
    kind = MMPageRange;
  } else if (id == m_iNewInsertID) {
    kind = MMBlankInsert;
  } else if (id == m_iNewTabID) {
    ZQControlInfo* model = GetModel();
    ZQMixedMediaInfo* media = m_editor.Media();
    const int32_t limit = model ? model->GetTabMaxNum() : 0;
    if (media && media->GetSettings()->GetSharedList().CountEntriesOfKind(MMTabInsert) >= limit) {
      ShowMessage(qvmm::TabLimitMessage(limit), Translate(L"Error"), wxICON_ERROR);
      return false;
    }
    kind = MMTabInsert;
  }
  if (id != m_iEditID) m_vecEditEntries.clear();
  RunEntryDialog(kind, GetParent());
  m_bEditingEntry = false;
  return true;
}

void QVUIMixedMedia::SetEditEntries(int32_t index) {
  m_vecEditEntries.clear();
  if (index != -1) {
    m_vecEditEntries.push_back(index);
    return;
  }
  for (int32_t row : GetSelectedRows()) m_vecEditEntries.push_back(static_cast<int32_t>(m_pList->GetItemData(row)));
}

bool QVUIMixedMedia::RunEntryDialog(int32_t kind, wxWindow* parent) {
  ZQControlInfo* model = GetModel();
  ZQMixedMediaInfo* media = m_editor.Media();
  if (!model || !media) return false;
  const std::vector<String> duplexKey = {L"*ZQDuplex"};
  std::vector<bool> savedFlags;
  String savedDuplex;
  std::vector<StringPair> editSettings;
  if (!m_vecEditEntries.empty()) {
    int32_t k = 0;
    String text;
    media->GetEntry(m_vecEditEntries[0], k, editSettings, text, kAll);
  }
  const bool withoutContent = qvmm::IsInsertWithoutContent(kind, editSettings);
  if (withoutContent) {
    model->SetOptionFlagForKeys(duplexKey, savedFlags, false);
  } else if (m_editor.imposition && kind == MMPageRange && !m_editor.GetMediaUIInfo().duplexText.empty()) {
    model->GetCurrentValue(L"*ZQDuplex", savedDuplex);
    model->SetCurrentValue(L"*ZQDuplex", m_editor.GetMediaUIInfo().duplexText);
  }
  // A dialog that is not installed changes nothing.
  const qvmm::MediaDialog wanted = kind == MMFrontCover || kind == MMBackCover ? qvmm::MediaDialog::Cover
                                   : kind == MMPageRange || kind == MMTabRange ? qvmm::MediaDialog::PageRange
                                   : kind == MMBlankInsert                     ? qvmm::MediaDialog::BlankInsert
                                                                               : qvmm::MediaDialog::Tab;
  if (kind >= MMFrontCover && kind <= MMTabInsert && !qvmm::HasMediaDialog(wanted)) {
    if (!savedFlags.empty()) model->RestoreOptionFlagForKeys(duplexKey, savedFlags);
    if (!savedDuplex.empty()) model->SetCurrentValue(L"*ZQDuplex", savedDuplex);
    ShowMessage(Translate(L"This media dialog is not available."), Translate(L"Error"), wxICON_ERROR);
    return false;
  }
  qvmm::DialogRequest request;
  request.parent = parent ? parent : this;
  request.panel = this;
  request.kind = kind;
  request.entries = m_vecEditEntries;
  qvmm::MediaDialog dialog = qvmm::MediaDialog::Cover;
  bool made = true;
  switch (kind) {
    case MMFrontCover:
    case MMBackCover:
      request.mode = m_editor.imposition && kind == MMBackCover ? 1 : 0;
      break;
    case MMPageRange:
    case MMTabRange:
      dialog = qvmm::MediaDialog::PageRange;
      break;
    case MMBlankInsert:
      dialog = qvmm::MediaDialog::BlankInsert;
      if (m_editor.ApplyInsertType(request.parent, kind) < 0) {
        media->ClearInsertType();
        made = false;
      } else if (model->m_iBMVersion >= 30 && model->IsBookletOn(kAll)) {
        model->LinkOptionConstraint(L"*ZQRIPBooklet", L"*InputSlot", true);
      }
      break;
    case MMTabMedia:
      dialog = qvmm::MediaDialog::Tab;
      request.mode = 1;
      break;
    case MMTabInsert:
      dialog = qvmm::MediaDialog::Tab;
      if (!m_editor.ResolveAndApplyInsertType(request.parent, kind)) {
        media->ClearInsertType();
        RefreshAll();
        made = false;
      }
      request.mode = m_editor.imposition ? 2 : 3;
      break;
    default:
      made = false;
  }
  bool ok = false;
  // The ids before the dialog: a new entry is the one with an id not among them.
  std::vector<int32_t> idsBefore;
  {
    const ZQMMRangeList& shared = media->GetSettings()->GetSharedList();
    for (int32_t i = 0; shared.GetEntryKind(i) != 0; ++i) idsBefore.push_back(shared.GetEntryId(i));
  }
  if (made) {
    m_bBusy = true;
    ok = qvmm::RunMediaDialog(dialog, request) == kOK;
    m_bBusy = false;
  }
  if (model->m_iBMVersion >= 30 && model->IsBookletOn(kAll) && kind == MMBlankInsert)
    model->LinkOptionConstraint(L"*ZQRIPBooklet", L"*InputSlot", false);
  if (!savedFlags.empty()) model->RestoreOptionFlagForKeys(duplexKey, savedFlags);
  if (!savedDuplex.empty()) model->SetCurrentValue(L"*ZQDuplex", savedDuplex);
  if (made) {
    // The entry the dialog made or edited.
    const ZQMMRangeList& shared = media->GetSettings()->GetSharedList();
    int32_t added = -1;
    if (!m_vecEditEntries.empty()) {
      m_currentEntryId = shared.GetEntryId(m_vecEditEntries[0]);
    } else {
      for (int32_t i = 0; shared.GetEntryKind(i) != 0; ++i)
        if (std::find(idsBefore.begin(), idsBefore.end(), shared.GetEntryId(i)) == idsBefore.end()) {
          m_currentEntryId = shared.GetEntryId(i);
          added = i;
          break;
        }
    }
    AfterDialog(ok, added);
  }
  return made && ok;
}

void QVUIMixedMedia::AfterDialog(bool ok, int32_t added) {
  // The in-use key follows the entries the dialog stored.
  if (ZQControlInfo* model = GetModel()) model->UpdateMixedMediaInUseKeys();
  if (ok) {
    RebuildRows();
    // Edited entries stay selected; a new one is selected and shown.
    if (!m_vecEditEntries.empty()) {
      SelectEntries(m_vecEditEntries);
    } else if (added >= 0) {
      SelectEntries({added});
      const int32_t row = RowOfEntry(added);
      if (row >= 0 && row < m_pList->GetItemCount()) m_pList->EnsureVisible(row);
    }
  }
  Reload(ok);
  UpdateButtons();
  RefreshControls(true);
  // The booklet strip shows the entries as they are now.
  if (ok && IsEditorOpen()) RefreshBookletPanel();
}

bool QVUIMixedMedia::EditEntry(int32_t index, wxWindow* parent) {
  m_bEditingEntry = true;
  SetEditEntries(index);
  ZQMixedMediaInfo* media = m_editor.Media();
  int32_t kind = 0;
  std::vector<StringPair> settings;
  String text;
  if (media && !media->GetEntry(index, kind, settings, text, kAll)) kind = 0;
  if (kind == MMTabInsert && qvmm::FindStarred(settings, L"*Type")) kind = MMTabRange;
  const bool ok = RunEntryDialog(kind, parent);
  m_bEditingEntry = false;
  return ok;
}

wxWindow* QVUIMixedMedia::DialogParent() const {
  wxWindow* wrapped = QVUISession::WrapNativeParent(m_dialogParent);
  return wrapped ? wrapped : const_cast<QVUIMixedMedia*>(this);
}

// The export's dialogs: false when none could be opened.
bool QVUIMixedMedia::RunEntryDialog(int32_t kind, bool& confirmed) {
  static const qvmm::MediaDialog dialogs[] = {qvmm::MediaDialog::Cover, qvmm::MediaDialog::Cover,
                                              qvmm::MediaDialog::Cover, qvmm::MediaDialog::PageRange,
                                              qvmm::MediaDialog::PageRange, qvmm::MediaDialog::BlankInsert,
                                              qvmm::MediaDialog::Tab, qvmm::MediaDialog::Tab};
  if (kind < 1 || kind > 7 || !qvmm::HasMediaDialog(dialogs[kind])) return false;
  m_vecEditEntries = kind == MMTabInsert ? m_vecSelectedEntries : std::vector<int32_t>();
  wxWindow* parent = DialogParent();
  confirmed = RunEntryDialog(kind, parent);
  if (parent != this) parent->Destroy();
  return true;
}

bool QVUIMixedMedia::EditEntry(int32_t index, bool& confirmed) {
  ZQMixedMediaInfo* media = m_editor.Media();
  int32_t kind = 0;
  std::vector<StringPair> settings;
  String text;
  if (!media || !media->GetEntry(index, kind, settings, text, kAll)) return false;
  if (kind == MMTabInsert && qvmm::FindStarred(settings, L"*Type")) kind = MMTabRange;
  const qvmm::MediaDialog dialog = kind == MMFrontCover || kind == MMBackCover ? qvmm::MediaDialog::Cover
                                   : kind == MMBlankInsert                      ? qvmm::MediaDialog::BlankInsert
                                   : kind == MMTabInsert                        ? qvmm::MediaDialog::Tab
                                                                                : qvmm::MediaDialog::PageRange;
  if (!qvmm::HasMediaDialog(dialog)) return false;
  wxWindow* parent = DialogParent();
  confirmed = EditEntry(index, parent);
  if (parent != this) parent->Destroy();
  return true;
}

static bool RunSimpleDialog(QVUIMixedMedia& panel, qvmm::MediaDialog dialog, wxWindow* parent, bool& confirmed,
                            qvmm::DialogRequest request = qvmm::DialogRequest()) {
  if (!qvmm::HasMediaDialog(dialog)) return false;
  request.parent = parent;
  request.panel = &panel;
  confirmed = qvmm::RunMediaDialog(dialog, request) == kOK;
  return true;
}

bool QVUIMixedMedia::OpenGlobalMedia(bool& confirmed) {
  wxWindow* parent = DialogParent();
  const bool ok = RunSimpleDialog(*this, qvmm::MediaDialog::GlobalMedia, parent, confirmed);
  if (parent != this) parent->Destroy();
  return ok;
}

bool QVUIMixedMedia::OpenMediaExceptions(bool& confirmed) {
  wxWindow* parent = DialogParent();
  m_bBusy = true;
  const bool ok = RunSimpleDialog(*this, qvmm::MediaDialog::MediaExceptions, parent, confirmed);
  m_bBusy = false;
  if (parent != this) parent->Destroy();
  if (ok) RefreshAll();
  return ok;
}

bool QVUIMixedMedia::OpenPaperCatalog(int32_t kind, const String& current, int32_t* index, bool& confirmed) {
  qvmm::DialogRequest request;
  request.kind = kind;
  request.catalogId = current;
  int32_t chosen = index ? *index : -1;
  request.catalogIndex = &chosen;
  wxWindow* parent = DialogParent();
  const bool ok = RunSimpleDialog(*this, qvmm::MediaDialog::PaperCatalog, parent, confirmed, request);
  if (parent != this) parent->Destroy();
  if (ok && confirmed && index) *index = chosen;
  return ok;
}

bool QVUIMixedMedia::OpenPadCover(wxWindow* parent, bool& confirmed) {
  // The pad back cover's own insert, when the job has one, is the one edited.
  int32_t found = -1;
  if (ZQMixedMediaInfo* media = m_editor.Media())
    for (int32_t i = 0; found < 0; ++i) {
      int32_t kind = 0;
      std::vector<StringPair> settings;
      String text;
      if (!media->GetEntry(i, kind, settings, text, kAll)) break;
      const String* padding = qvmm::FindStarred(settings, L"Padding");
      if (kind == MMBlankInsert && padding && *padding == L"BackCover") found = i;
    }
  SetEditEntries(found);
  m_bEditingEntry = found >= 0;
  qvmm::DialogRequest request;
  request.entries = m_vecEditEntries;
  m_bBusy = true;
  const bool ok = RunSimpleDialog(*this, qvmm::MediaDialog::PadCover, parent ? parent : this, confirmed, request);
  m_bBusy = false;
  m_bEditingEntry = false;
  return ok;
}

bool QVUIMixedMedia::OpenMediaSelection(wxWindow* parent, const String& key, bool& confirmed) {
  qvmm::DialogRequest request;
  if (key == L"*ZQSlipSheetPaperCatalog")
    request.mode = 1;
  else if (key == L"*ZQCoverPagePaperCatalog")
    request.mode = 2;
  SetEditEntries(-1);
  m_bEditingEntry = false;
  m_bBusy = true;
  const bool ok = RunSimpleDialog(*this, qvmm::MediaDialog::MediaSelection, parent ? parent : this, confirmed, request);
  m_bBusy = false;
  return ok;
}

int32_t QVUIMixedMedia::ApplyEntrySettings(int32_t* kind, const KeyValuePairList& settings, bool flag) {
  return m_editor.SetEntryKindSettings(kind ? *kind : 0, std::vector<StringPair>(settings.begin(), settings.end()), flag);
}

bool QVUIMixedMedia::GetEditedKeys(int32_t* kind, std::vector<String>& keys) {
  return kind && m_editor.GetEntryKeys(*kind, keys);
}

void QVUIMixedMedia::SetMediaUIInfo(const String& range, int32_t mode, const String& duplex) {
  qvmm::MediaUIInfo info;
  info.rangeText = range;
  info.mode = mode;
  info.duplexText = duplex;
  m_editor.SetMediaUIInfo(info);
}

bool QVUIMixedMedia::AddMediaRanges(const String& type, const String& text, std::vector<int32_t>* record) {
  const bool ok = m_editor.AddMediaRanges(type, text, record);
  RebuildRows();
  Reload(true);
  return ok;
}

bool QVUIMixedMedia::SetEntrySettings(const KeyValuePairList& settings, int32_t id) {
  const bool ok = m_editor.SetEntrySettings(std::vector<StringPair>(settings.begin(), settings.end()), id);
  RebuildRows();
  return ok;
}

void QVUIMixedMedia::EnableEntryButtons(bool on) {
  if (!m_pButtonPanel) return;
  for (int id : {m_iDefineCoverID, m_iNewRangeID, m_iNewInsertID, m_iNewTabID})
    if (wxWindow* b = GetButton(id)) b->Enable(on);
  m_pButtonPanel->Enable(on);
  if (m_chapterText) m_chapterText->Enable(on);
  if (m_subsetBox) {
    if (on && m_editor.IsPadPrintingOffForAllJobs()) {
      m_subsetBox->Enable(true);
    } else {
      m_subsetBox->SetValue(false);
      m_subsetBox->Disable();
    }
  }
}

void QVUIMixedMedia::RefreshControls(bool start) {
  ZQControlInfo* model = GetModel();
  if (!model || !m_editor.Media()) return;
  // Entries already in use keep the panel open for editing them.
  const bool allowed = m_editor.CanSwitchOn(start) || model->IsMixedMediaInUseForJob(kAll);
  EnableEntryButtons(allowed);
  String booklet;
  const bool readable = model->GetCurrentValue(L"*ZQRIPBooklet", booklet) >= 0;
  const bool tabInsert = m_editor.HasTabInsertEntry();
  if (readable) {
    const bool coverAllowed = allowed && !m_editor.HasImposeCoverEntry();
    if (wxWindow* b = GetButton(m_iDefineCoverID)) b->Enable(coverAllowed);
    if (wxWindow* b = GetButton(m_iNewTabID)) b->Enable(coverAllowed && !tabInsert);
  } else if (wxWindow* b = GetButton(m_iNewTabID)) {
    if (tabInsert) b->Disable();
  }
  UpdateButtons();
  // While the booklet strip is active its buttons rule.
  if (IsEditorOpen()) UpdateBookletModeControls();
}

void QVUIMixedMedia::ApplyChapterText() {
  ZQMixedMediaInfo* media = m_editor.Media();
  if (!(m_iFlags & qvmm::kViewChapters) || !m_chapterText || !media || m_bSettingControls) return;
  const String text = m_chapterText->GetValue();
  String old;
  media->GetChapterText(old);
  if (text == old) return;
  if (!text.empty()) {
    media->SetSharedChapterText(text);
    if (!m_editor.ResolveAndApplyInsertType(this, 0)) {
      media->SetSharedChapterText(old);
      m_bSettingControls = true;
      m_chapterText->ChangeValue(old);
      m_bSettingControls = false;
      media->ClearInsertType();
      return;
    }
  }
  media->SetChapterText(text, kAll);
  media->ClearInsertType();
  UpdateButtons();
  if (QVSessionFrame* frame = GetFrame()) frame->RefreshPresets({});
}

void QVUIMixedMedia::ApplySubsetFinishing() {
  ZQMixedMediaInfo* media = m_editor.Media();
  if (!media || !m_subsetBox || m_bSettingControls) return;
  if (media->m_bEnableSubsetFinishing)
    media->SetSubsetFinishingFlag(m_subsetBox->GetValue() && m_editor.IsPadPrintingOffForAllJobs(), kAll);
  if (QVSessionFrame* frame = GetFrame()) frame->RefreshPresets({});
}

void QVUIMixedMedia::OnChapterText(wxCommandEvent&) { ApplyChapterText(); }

void QVUIMixedMedia::OnChapterFocus(wxFocusEvent& event) {
  ApplyChapterText();
  event.Skip();
}

void QVUIMixedMedia::OnChapterPaste(wxClipboardTextEvent& event) {
  // Pasted text keeps only its digits and commas.
  String pasted;
  if (wxTheClipboard && wxTheClipboard->Open()) {
    wxTextDataObject data;
    if (wxTheClipboard->GetData(data)) pasted = data.GetText();
    wxTheClipboard->Close();
  }
  String kept;
  for (wxUniChar c : pasted)
    if ((c >= '0' && c <= '9') || c == ',') kept += c;
  m_chapterText->WriteText(kept);
  (void)event;
}

void QVUIMixedMedia::OnSubsetFinishing(wxCommandEvent&) { ApplySubsetFinishing(); }

void QVUIMixedMedia::SaveInUseState() {
  ZQMixedMediaInfo* media = m_editor.Media();
  if (media && media->GetSettings()) media->GetSettings()->SaveBackup();
  // The in-use key's states only when the panel shows its control.
  ZQControlInfo* model = GetModel();
  if (!model || !m_pInUseControl) return;
  bool locked = false, shown = true;
  m_bSavedInUseLocked = model->IsLocked(L"*ZQMMInUse", locked) >= 0 && locked;
  m_bSavedInUseShown = model->IsShown(L"*ZQMMInUse", shown) < 0 || shown;
}

void QVUIMixedMedia::RestoreInUseState() {
  ZQMixedMediaInfo* media = m_editor.Media();
  if (media && media->GetSettings()) media->GetSettings()->RestoreBackup(kAll);
  ZQControlInfo* model = GetModel();
  if (model && m_pInUseControl) {
    model->SetLocked(L"*ZQMMInUse", m_bSavedInUseLocked);
    model->SetShown(L"*ZQMMInUse", m_bSavedInUseShown);
  }
  if (model) model->UpdateMixedMediaInUseKeys();
  if (QVSessionFrame* frame = m_pInUseControl ? GetFrame() : nullptr) frame->OnKeyChanged(L"*ZQMMInUse", nullptr, -1);
  RefreshAll();
}

// ---- the booklet sub-panel ----

bool QVUIMixedMedia::IsEditorOpen() const { return m_pBookletPanel && m_pBookletPanel->IsActive(); }

void QVUIMixedMedia::UpdateBookletModeControls() {
  if (!m_pBookletPanel) return;
  const bool active = m_pBookletPanel->IsActive();
  ShowBookletPreview(active && IsExpanded());
  const bool shown = !active;
  if (m_pShowSizer) m_pShowSizer->ShowItems(shown);
  for (const wchar_t* name : {L"SubsetFinishing", L"Chapters", L"ShowCover", L"ShowTab"})
    if (wxWindow* w = FindWindow(name)) w->Show(shown);
  if (m_pChaptersHint) m_pChaptersHint->Show(shown);
  // A chapters row's label goes with its field.
  if (m_chapterText)
    if (wxSizer* row = m_chapterText->GetContainingSizer()) row->ShowItems(shown);
  auto enable = [this](int id, bool on) {
    if (wxWindow* b = GetButton(id)) {
      b->Enable(on);
      for (wxWindow* child : b->GetChildren()) child->Enable(on);
    }
  };
  if (active) {
    enable(m_iNewRangeID, true);
    enable(m_iNewInsertID, true);
    // The strip offers what the panel can do: no insert button (the printer
    // takes no inserts), no insert from the strip.
    m_pBookletPanel->EnableActionButton(0, GetButton(m_iNewRangeID) != nullptr);
    m_pBookletPanel->EnableActionButton(1, GetButton(m_iNewInsertID) != nullptr);
  }
  enable(m_iDefineCoverID, shown);
  enable(m_iNewTabID, shown);
  if (m_pButtonPanel) m_pButtonPanel->Layout();
  Layout();
  ForceRelayout(this);
}

bool QVUIMixedMedia::SyncBookletInserts() {
  ZQMixedMediaInfo* media = m_editor.Media();
  if (!IsEditorOpen() || !media || !m_pList) return false;
  std::vector<String> texts;
  std::vector<int> entries;
  int largest = -2;
  ZQMMRange parser;
  for (int32_t row = 0; row < m_pList->GetItemCount(); ++row) {
    const int32_t index = EntryOfRow(row);
    int32_t kind = 0;
    std::vector<StringPair> settings;
    String text;
    if (index < 0 || !media->GetEntry(index, kind, settings, text, kAll)) continue;
    if (kind == MMBlankInsert) {
      if (media->GetSettings()) media->GetSettings()->SetEntryOutOfRange(index, false, kAll);
      for (const wxString& part : wxSplit(text, L',', 0)) {
        texts.push_back(part);
        entries.push_back(index);
      }
      bool leading = false;
      int count = 1;
      text = SplitTabNumberText(text, leading, count);
    }
    std::vector<ZQRangePair> pairs;
    parser.ParseRangeText(text, pairs, false);
    for (const ZQRangePair& p : pairs)
      if (p.second <= 1000000000u) largest = std::max(largest, static_cast<int>(p.second));
  }
  return m_pBookletPanel->Map().SetInserts(texts, largest, entries);
}

bool QVUIMixedMedia::SyncBookletRanges() {
  ZQMixedMediaInfo* media = m_editor.Media();
  ZQControlInfo* model = GetModel();
  if (!IsEditorOpen() || !media || !model) return false;
  std::vector<qvmm::BookletRange> taken = qvmm::TakeBookletRanges(*model, *media, kAll);
  qvmm::MergeEqualBookletRanges(taken);
  std::vector<String> texts;
  std::vector<int> flags;
  for (const qvmm::BookletRange& t : taken) {
    texts.push_back(t.text);
    flags.push_back(t.flag);
  }
  return m_pBookletPanel->Map().SetPageRanges(texts, flags);
}

void QVUIMixedMedia::SyncBookletPanel(bool selectionOnly) {
  ZQMixedMediaInfo* media = m_editor.Media();
  if (!IsEditorOpen() || !media || !m_pList) return;
  BookletSheetMap& map = m_pBookletPanel->Map();
  if (!selectionOnly) {
    map.entryTexts.clear();
    map.entryLabels.clear();
    map.entryFirstText.clear();
    map.currentText = -1;
    for (int32_t row = 0; row < m_pList->GetItemCount(); ++row) {
      const int32_t index = EntryOfRow(row);
      int32_t kind = 0;
      std::vector<StringPair> settings;
      String text;
      if (index < 0 || !media->GetEntry(index, kind, settings, text, kAll)) continue;
      int offset = 0;
      if (kind == MMBlankInsert) {
        bool leading = false;
        int count = 1;
        offset = CountInsertedSheetsBefore(SplitTabNumberText(text, leading, count), index);
      }
      map.entryFirstText.push_back(static_cast<int>(map.entryTexts.size()));
      map.AddEntryTexts(text, text, offset);
    }
  }
  const std::vector<int32_t> rows = GetSelectedRows();
  map.SelectEntry(rows.empty() ? 0 : rows.front());
  m_pBookletPanel->SyncWindows();
}

int QVUIMixedMedia::CountInsertedSheetsBefore(const String& pageText, int32_t index) const {
  auto leadingNumber = [](const String& t) {
    long n = 0;
    size_t i = 0;
    while (i < t.length() && t[i] >= '0' && t[i] <= '9' && n < 1000000000L) n = n * 10 + (t[i++] - '0');
    return i == 0 ? 0L : n;
  };
  const long a = leadingNumber(pageText);
  ZQMixedMediaInfo* media = m_editor.Media();
  int sum = 0;
  int32_t kind = 0;
  std::vector<StringPair> settings;
  String text;
  for (int32_t i = 0; media && media->GetEntry(i, kind, settings, text, kAll); ++i) {
    if (kind != MMBlankInsert || i == index) continue;
    bool leading = false;
    int count = 1;
    const long p = leadingNumber(SplitTabNumberText(text, leading, count));
    if (a == -1 || p < a || (p == a && i < index)) sum += count;
  }
  return sum;
}

void QVUIMixedMedia::RefreshBookletPanel() {
  if (!m_pBookletPanel) return;
  const bool inserts = SyncBookletInserts();
  const bool ranges = SyncBookletRanges();
  SyncBookletPanel(false);
  if (inserts || ranges) {
    m_pBookletPanel->Map().RebuildSheetMap();
    m_pBookletPanel->SyncWindows();
  }
}

void QVUIMixedMedia::ShowBookletPreview(bool show) {
  if (!m_pBookletPanel) return;
  wxWindow* header = m_pBookletPanel->GetHeader();
  auto* arrow = dynamic_cast<QVContainerHeader*>(header);
  const wxColour grey(100, 100, 100, 255);
  if (!show) {
    if (header) header->Hide();
    if (arrow) arrow->SetHeaderExpanded(false, grey);
    m_pBookletPanel->Hide();
  } else if (IsExpanded()) {
    if (header) header->Show();
    if (arrow) arrow->SetHeaderExpanded(m_pBookletPanel->IsExpanded(), grey);
    m_pBookletPanel->Show(m_pBookletPanel->IsExpanded());
  }
  if (wxWindow* parent = m_pBookletPanel->GetParent()) parent->Layout();
}

bool QVUIMixedMedia::ToggleExpanded() {
  const bool expanded = QVUIContainer::ToggleExpanded();
  if (m_pBookletPanel && m_pBookletPanel->IsActive()) {
    ZQControlInfo* model = GetModel();
    std::vector<int> jobs;
    String booklet;
    if (model) {
      model->GetSelectedJobs(jobs);
      model->GetCurrentValue(L"*ZQRIPBooklet", booklet);
    }
    ShowBookletPreview(jobs.size() == 1 && booklet.Contains(L"WrapCoverBook") && IsExpanded());
  }
  return expanded;
}

void QVUIMixedMedia::RefreshBookletForKey(const String& key) {
  if (!IsEditorOpen()) return;
  QVUIBookletMixedMedia& booklet = *m_pBookletPanel;
  bool inserts = false;
  if (key == L"*ZQDuplex") {
    if (booklet.ReadDuplex()) {
      SyncBookletRanges();
      booklet.Map().RebuildSheetMap();
    }
  } else if (key == L"*ZQBookSpineContentType") {
    inserts = booklet.ReadSpineContent();
  } else if (key == L"*ZQBookCoverInType") {
    inserts = booklet.ReadCoverLayout();
  } else {
    std::vector<String> mediaKeys;
    if (ZQMixedMediaInfo* media = m_editor.Media()) media->GetGroupKeys(mediaKeys, 15, false);
    std::vector<String> coverKeys;
    ZQControlInfo::GetBookCoverKeys(coverKeys);
    if (std::find(mediaKeys.begin(), mediaKeys.end(), key) != mediaKeys.end())
      SyncBookletRanges();
    else if (std::find(coverKeys.begin(), coverKeys.end(), key) != coverKeys.end())
      inserts = booklet.ReadCoverLayout();
  }
  if (inserts) {
    booklet.Map().insertPositions.clear();
    if (SyncBookletInserts()) SyncBookletPanel(false);
    booklet.Map().RebuildSheetMap();
  }
  booklet.SyncWindows();
}
