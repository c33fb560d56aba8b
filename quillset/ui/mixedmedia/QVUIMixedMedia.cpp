/*
 * Keeps a list of mixed media entries on screen and in step with the job. Entries come from
 * m_editor's media, pass the Show filter and become rows whose item data is the entry's index, so
 * a row number must be mapped through that data before it is used on the entries. Host changes
 * only mark the rows stale and queue one refresh, and code that needs current rows flushes it
 * first. RebuildRows refills the list and drops the selection, UpdateButtons follows the
 * selection, and Reload updates the in-use key, which decides whether rows are shown. The booklet
 * panel, when there is one, borrows this panel's button ids and is refreshed along with it.
 */
#include "quillset/ui/mixedmedia/QVUIMixedMedia.h"

#include <algorithm>
#include <unordered_map>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/settings.h>
#include <wx/statbmp.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaSettings.h"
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
#include "quillset/uibase/controls/ReaderName.h"

// The list index passed to the entry calls in this panel. Entry indexes read with it are also used
// on GetSharedList(), so the two must go on meaning the same list.
const int QVUIMixedMedia::kAll = ZQMixedMediaInfo::kSharedList;

namespace {

// Show boxes in the order of their filter bits 1, 2, 4, 8 and their places
// in the configuration's Show states (0 is "All").
const struct {
  int bit;
  const wchar_t* key;
  int state;
} kShowBoxes[] = {{qvmm::kShowCovers, L"ShowCover", 1}, {qvmm::kShowRanges, L"ShowRange", 2},
                  {qvmm::kShowBlank, L"ShowBlank", 3}, {qvmm::kShowTabs, L"ShowTab", 4}};

}  // namespace

// ---- the panel ----

QVUIMixedMedia::QVUIMixedMedia(int session, wxWindow* parent, const String& name, bool compact, bool booklet)
    : QVUIContainer(session, parent),
      m_editor(GetSession(), GetModel()),
      m_iShowFilter(qvmm::InitialShowFilter(compact)),
      m_bCompact(compact),
      m_iFlags(qvmm::kViewBase),
      m_strWildcardText(Translate(L"Document Setting")) {
  SetName(name);
  // A conflict raised without a window of its own is shown over this panel.
  m_editor.resolveConflict = [this](wxWindow* p) { return ResolveConflict(p ? p : this, false); };
  m_editor.setBusy = [this](bool busy) { m_bBusy = busy; };
  m_editor.wrapHostWindow = [](void* host) { return QVUISession::WrapNativeParent(host); };
  QVUISession* s = GetSession();
  if (s && s->GetUIConfig()) {
    m_editor.imposition = s->GetUIConfig()->m_bImpositionUI;
    // Sheet mode needs both the imposition UI and a nonzero media mode. It must be settled before
    // BuildViews, which picks the "Sheet" or "Page" wording from it.
    m_editor.sheetMode = m_editor.imposition && m_editor.GetMediaUIInfo().mode != 0;
    // Read before the main panel is looked up and the views are built, since both depend on it.
    // Without a configuration the member keeps its initial value.
    m_bSummaryEdit = s->GetUIConfig()->m_bSummaryEdit;
  }
  // Edited from the summary, the panel starts with the main window's filter and fonts.
  if (QVUIMixedMedia* main = m_bSummaryEdit ? MainWindowPanel() : nullptr) {
    m_iShowFilter = main->m_iShowFilter;
    // Empty lists are not copied, so LoadTabFonts still asks the server when the main panel has
    // not loaded its fonts yet.
    if (!main->m_arrFontNames.empty()) {
      m_arrFontNames = main->m_arrFontNames;
      m_arrFontSizes = main->m_arrFontSizes;
    }
  }
  // Replaces the base flags from the initializer list. BuildViews decides from these which rows
  // and buttons exist, so they must be final here.
  m_iFlags = qvmm::ViewFlags(compact, m_bSummaryEdit, m_editor.Media());
  // Edited from the summary, the panel gets the ordinary views even if a booklet was asked for.
  BuildViews(booklet && !m_bSummaryEdit);
  if (booklet && !m_bSummaryEdit) {
    m_pBookletPanel = new QVUIBookletMixedMedia(session, parent, true, m_editor.sheetMode);
    // The ids exist only once BuildViews has made the buttons. Their order is a contract:
    // UpdateButtons enables the strip's actions by place, 2 for Edit and 3 for Delete.
    m_pBookletPanel->SetOwner(this, {{m_iNewRangeID, m_iNewInsertID, m_iEditID, m_iDeleteID}});
    // The strip's four actions arrive as clicks of the panel's own buttons.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) {
      if (event.GetEventObject() == m_pBookletPanel)
        OnAction(event.GetId());
      else
        event.Skip();
    });
    String position;
    if (const ZQControlInfo* model = GetModel()) model->GetCurrentValue(L"*ZQBookPBCoverPos", position);
    // Only the exact value "BodyFirst" puts the body first. An empty or unknown value, or no
    // model, leaves the cover first.
    m_pBookletPanel->Map().coverFirst = position != L"BodyFirst";
    // An insert's out-of-range flag follows the sheet map's reading.
    m_pBookletPanel->Map().setEntryFlag = [this](int entry, bool flagged) {
      if (const ZQMixedMediaInfo* media = m_editor.Media())
        if (media->GetSettings()) GetSession()->States().MarkEntryOutOfRange(entry, flagged, kAll);
    };
    // So is its position text: "^01" right after the front cover, "-1^"
    // right before the back cover.
    m_pBookletPanel->Map().setPositionText = [this](int entry, const String& text) {
      if (const ZQMixedMediaInfo* media = m_editor.Media())
        if (media->GetSettings()) GetSession()->States().SetEntryEdgeMark(entry, text, kAll);
    };
  }
  RefreshControls(true);
  RefreshAll();
}

QVUIMixedMedia::~QVUIMixedMedia() {
  // The timer sends its ticks to this panel, so it is stopped before the rest is torn down.
  if (m_pTimer) m_pTimer->Stop();
  // The main window's panels keep their column widths for the next window.
  if (!m_bCompact) SaveColumnWidths();
}

wxSize QVUIMixedMedia::DoGetBestSize() const {
  wxSize best = QVUIContainer::DoGetBestSize();
  // The sizer's minimum height is a lower bound, so rows taller than the container's own estimate
  // are not cut off. The width is left as the container gives it.
  if (wxSizer* content = GetSizer()) best.y = std::max(best.y, content->GetMinSize().GetHeight());
  return best;
}

// Gives null without a frame or when the frame's media panel is of another type. The result can be
// this very panel, which callers that copy state have to check for.
QVUIMixedMedia* QVUIMixedMedia::MainWindowPanel() const {
  QVSessionFrame* frame = GetFrame();
  return frame ? dynamic_cast<QVUIMixedMedia*>(frame->GetMediaPanel()) : nullptr;
}

// Hands column widths and tab fonts back to the main window's panel. Widths are matched by column
// position, and columns that only one of the lists has are left alone.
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
  // The size leaves room for both pictures side by side and one above the other. With two 16 by 16
  // pictures it is 16+16+8 = 40 wide and 16+16+3 = 35 high.
  control->SetSize(lock.GetWidth() + shown.GetWidth() + 8, lock.GetHeight() + shown.GetHeight() + 3);
  // Fixed as the minimum too, so that the header row's sizer does not shrink the control below its
  // pictures.
  control->SetMinSize(control->GetSize());
  m_pInUseControl = control;
  return control;
}

void QVUIMixedMedia::SaveColumnWidths() {
  QVUIConfig* config = GetSession() ? GetSession()->GetUIConfig() : nullptr;
  // A panel edited from the summary does not write the configuration. Its widths go to the main
  // window's panel through CopyStateToMainPanel.
  if (!config || !m_pList || m_bSummaryEdit) return;
  std::vector<int32_t> widths;
  for (int c = 0; c < m_pList->GetColumnCount(); ++c) widths.push_back(m_pList->GetColumnWidth(c));
  // Replaces the whole stored list. BuildListAndButtons reads it back by column position, so the
  // order here must stay the list's column order.
  config->m_mixedMediaHeaderWidths = widths;
}

void QVUIMixedMedia::LoadTabFonts() {
  // Names already present, loaded earlier or copied from the main panel, mean there is nothing to
  // do, so the server's font map is read once at most after it has given names.
  if (!m_arrFontNames.empty()) return;
  QVServer* server = GetSession() ? GetSession()->GetServer() : nullptr;
  if (!server) return;
  qvmm::TabFontLists(server->GetFontMap(), server->GetLanguage(), m_arrFontNames, m_arrFontSizes);
}

bool QVUIMixedMedia::GetPlacement(wxPoint& position, wxSize& size) const {
  position = wxPoint(m_Placement[0], m_Placement[1]);
  size = wxSize(m_Placement[2], m_Placement[3]);
  // Four zeros stand for "no placement kept yet". A window at 0, 0 still counts as long as its
  // size is not zero. The output values are written in either case.
  return m_Placement[0] || m_Placement[1] || m_Placement[2] || m_Placement[3];
}

void QVUIMixedMedia::SetPlacement(const wxPoint& position, const wxSize& size) {
  m_Placement[0] = position.x;
  m_Placement[1] = position.y;
  m_Placement[2] = size.x;
  m_Placement[3] = size.y;
}

wxWindow* QVUIMixedMedia::GetButton(int id) const {
  // An id of -1 marks a button that was not built. It is also wxID_ANY, so it must not reach
  // FindWindow as if it were a real id.
  return id == -1 || !m_pButtonPanel ? nullptr : m_pButtonPanel->FindWindow(id);
}

// Gives null for an unknown bit and also for a box whose kind of entry the media does not enable,
// so callers must check the result.
wxCheckBox* QVUIMixedMedia::GetShowBox(int bit) const {
  for (int i = 0; i < 4; ++i)
    if (kShowBoxes[i].bit == bit) return m_showBoxes[i];
  return nullptr;
}

void QVUIMixedMedia::BuildViews(bool booklet) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  SetSizer(sizer);
  // The booklet view goes without the header row, and so without the in-use control made there.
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
  row->Add(title, 0, wxLEFT | wxTOP, FromDIP(4));
  // Without a session the host counts as one that does not get the in-use control.
  const int32_t host = GetSession() ? GetSession()->GetHostKind() : kHostOPDOther;
  if (host == kHostVP || host == kHostServerPreset || host == kHostVKR) {
    row->Add(CreateInUseControl(this), 0, wxLEFT | wxTOP, FromDIP(4));
    if (const ZQControlInfo* model = GetModel()) {
      bool locked = false, shown = true;
      // Taken at build time so that RestoreInUseState has values to put back even if
      // SaveInUseState has not run. A lock state the model cannot tell counts as unlocked, a show
      // state it cannot tell as shown.
      m_bSavedInUseLocked = model->IsLocked(L"*ZQMMInUse", locked) >= 0 && locked;
      m_bSavedInUseShown = model->IsShown(L"*ZQMMInUse", shown) < 0 || shown;
    }
  }
  sizer->Add(row, 0, wxLEFT | wxTOP, FromDIP(10));
}

void QVUIMixedMedia::BuildShowFilterRow(wxSizer* sizer) {
  const ZQMixedMediaInfo* media = m_editor.Media();
  QVUIConfig* config = GetSession() ? GetSession()->GetUIConfig() : nullptr;
  const bool sheet = m_editor.sheetMode;
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  m_pShowSizer = row;
  row->Add(MakeKept<wxStaticText>(this, wxID_ANY, Translate(L"Show") + L":", wxDefaultPosition, wxDefaultSize, 0, L"staticText"),
           0, wxALIGN_CENTER_VERTICAL);
  auto add = [&](const wchar_t* key, const String& label, int state) {
    auto* box = MakeKept<wxCheckBox>(this, wxID_ANY, label, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, key);
    // Without a configuration the boxes start ticked, so no entry is hidden by default.
    box->SetValue(config ? config->m_mixedMediaShow[state] : true);
    box->Bind(wxEVT_CHECKBOX, &QVUIMixedMedia::OnShowBox, this);
    row->Add(box, 0, wxLEFT, FromDIP(6));
    return box;
  };
  m_showAll = add(L"ShowAll", Translate(L"All"), 0);
  // The place in m_showBoxes must match kShowBoxes, which gives the filter bit and the stored
  // state. Boxes for kinds the media does not enable stay null, so loops over the array check for
  // that.
  if (media && media->m_bEnableCoverPages) m_showBoxes[0] = add(L"ShowCover", Translate(L"Covers"), 1);
  m_showBoxes[1] = add(L"ShowRange", Translate(sheet ? L"Sheet Ranges" : L"Page Ranges"), 2);
  if (media && media->m_bEnableInsertion)
    m_showBoxes[2] = add(L"ShowBlank", Translate(sheet ? L"Blank Sheets" : L"Blank Pages"), 3);
  if (media && media->m_bEnableTabs) m_showBoxes[3] = add(L"ShowTab", Translate(L"Tabs"), 4);
  // "All" stands for every other box.
  if (m_showAll->GetValue())
    for (wxCheckBox* box : m_showBoxes)
      if (box) box->SetValue(true);
  sizer->Add(0, FromDIP(10));
  sizer->Add(row, 0, wxLEFT, FromDIP(16));
  // Must come last, as it reads the finished boxes. What they show replaces the filter the
  // constructor set, so filter and boxes agree from here on.
  UpdateShowFilter();
}

// With display names this gives the column titles, "Description" first. Without them it gives the
// bare setting keys and no slot for the description, so RebuildRows adds an empty one in front to
// line the two up.
std::vector<String> QVUIMixedMedia::ColumnKeys(bool displayNames) const {
  std::vector<String> keys;
  if (displayNames) keys.push_back(Translate(L"Description"));
  if (const ZQMixedMediaInfo* media = m_editor.Media()) {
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
  // No usable width is stored, so the default leaves out the scroll bar. At 100% scaling with a
  // bar of 17 pixels that is 658-17 = 641.
  if (width <= 0) width = FromDIP(658) - wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, this);
  // A virtual list holds no items of its own: rows reach it through SetRows in RebuildRows.
  m_pList = new QVMMListCtrl(this, wxID_ANY, wxDefaultPosition, wxSize(width, FromDIP(160)),
                             wxLC_REPORT | wxLC_VIRTUAL | wxLC_ALIGN_LEFT | wxLC_NO_SORT_HEADER);
  m_pList->SetName(L"MixedMediaList");
  qvui::SetReaderName(m_pList, Translate(L"Mixed Media"));
  // A reader reads the entries as the list's rows.
  qvui::TellReaderListRows(m_pList, m_pList->GetRowsWindow());
  std::vector<int32_t> stored = config ? config->m_mixedMediaHeaderWidths : std::vector<int32_t>();
  if (m_bSummaryEdit) {
    // Edited from the summary: the main window's panel's widths, as it shows them now.
    stored.clear();
    if (QVUIMixedMedia* main = MainWindowPanel(); main && main->m_pList)
      for (int c = 0; c < main->m_pList->GetColumnCount(); ++c) stored.push_back(main->m_pList->GetColumnWidth(c));
  }
  // A column with no stored width, or one of zero or less, gets 80 pixels. This covers a stored
  // list that is shorter than the present set of columns.
  for (size_t i = 0; i < titles.size(); ++i)
    m_pList->AppendColumn(titles[i], wxLIST_FORMAT_LEFT, i < stored.size() && stored[i] > 0 ? stored[i] : 80);
  m_pList->Bind(wxEVT_LIST_ITEM_SELECTED, &QVUIMixedMedia::OnListSelection, this);
  m_pList->Bind(wxEVT_LIST_ITEM_DESELECTED, &QVUIMixedMedia::OnListSelection, this);
  m_pList->Bind(wxEVT_LIST_ITEM_ACTIVATED, &QVUIMixedMedia::OnListActivated, this);
  // The list tells of a row selected alone, not of rows a click or key let
  // go or a Shift range takes in: the buttons follow each click and key
  // once the list has handled it.
  if (wxWindow* rows = m_pList->GetRowsWindow()) {
    const auto follow = [this](wxEvent& event) {
      event.Skip();
      // The comparison is with the rows CanEditSelection last recorded, so a key or click that
      // leaves the selection as it was does not touch the buttons.
      CallAfter([this] {
        if (GetSelectedRows() != m_vecSelectedRows) UpdateButtons();
      });
    };
    rows->Bind(wxEVT_LEFT_DOWN, follow);
    rows->Bind(wxEVT_LEFT_UP, follow);
    rows->Bind(wxEVT_KEY_DOWN, follow);
    // Ctrl+A selects every row, as in other lists of several rows.
    rows->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
      // The modifiers must be Control alone. Ctrl+Shift+A and the rest are skipped on to the list
      // and to the handler bound before this one.
      if (event.GetModifiers() != wxMOD_CONTROL || (event.GetKeyCode() != 'A' && event.GetKeyCode() != 'a')) {
        event.Skip();
        return;
      }
      // Bound last, this handler runs first, and as it does not skip the event the follow-up above
      // is not reached. SelectAllRows therefore updates the buttons itself.
      SelectAllRows();
    });
  }
  // With the Show row the list follows the page's width instead of its own.
  if (m_iFlags & qvmm::kViewShowRow) m_pList->SetMinSize(wxSize(FromDIP(240), FromDIP(160)));
  sizer->Add(0, FromDIP(10));
  sizer->Add(m_pList, 0, (m_iFlags & qvmm::kViewShowRow ? wxEXPAND : 0) | wxLEFT | wxRIGHT, FromDIP(16));

  m_pButtonPanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE, L"panel");
  // All four kinds of entry to add make a row wider than a page: Edit and
  // Delete then stand on a line of their own, at the right.
  const int adders = 1 + ((m_iFlags & qvmm::kViewCovers) != 0) + ((m_iFlags & qvmm::kViewInserts) != 0) +
                     ((m_iFlags & qvmm::kViewTabs) != 0);
  auto* lines = new wxBoxSizer(wxVERTICAL);
  auto* adding = new wxBoxSizer(wxHORIZONTAL);
  lines->Add(adding, 0, wxEXPAND);
  wxBoxSizer* editing = adding;
  // The page range button is there in each case, so with covers, inserts and tabs the count is
  // 1+1+1+1 = 4 and a second line is made. With three or fewer, editing and adding are the same
  // sizer.
  if (adders > 3) {
    editing = new wxBoxSizer(wxHORIZONTAL);
    lines->Add(editing, 0, wxEXPAND | wxTOP, FromDIP(6));
  }
  // Pushes Edit and Delete to the right. On a shared line it is in place before any button, which
  // is why the adding buttons are inserted in front of it below.
  editing->AddStretchSpacer(1);
  m_pButtonPanel->SetSizer(lines);
  // For imposed jobs the cover, insert and tab buttons start disabled, while a new range can still
  // be added.
  const bool imposed = m_editor.JobsImposed();
  const bool sheet = m_editor.sheetMode;
  auto add = [&](wxSizer* into, int& id, const String& label, bool enabled, int flags, int border) {
    // The new id goes into the caller's member, which is how GetButton and the booklet panel find
    // the button later. The member of a button that is not built is left as it was.
    id = wxWindow::NewControlId();
    auto* button = MakeKept<wxButton>(m_pButtonPanel, id, label);
    button->Enable(enabled);
    button->Bind(wxEVT_BUTTON, &QVUIMixedMedia::OnButton, this);
    // On a shared line the stretch spacer is the last item, so a button goes just before it: with
    // Define Cover and the spacer there, the count is 2 and the next button lands at 1. On two
    // lines the spacer is in the other sizer and the button is simply appended.
    into->Insert(into == adding && adding == editing ? into->GetItemCount() - 1 : into->GetItemCount(), button, 0,
                 flags, FromDIP(border));
  };
  if (m_iFlags & qvmm::kViewCovers) add(adding, m_iDefineCoverID, Translate(L"Define Cover") + L"...", !imposed, wxRIGHT, 6);
  add(adding, m_iNewRangeID, Translate(sheet ? L"New Sheet Range" : L"New Page Range") + L"...", true, wxRIGHT, 6);
  if (m_iFlags & qvmm::kViewInserts) add(adding, m_iNewInsertID, Translate(L"New Insert") + L"...", !imposed, wxRIGHT, 6);
  if (m_iFlags & qvmm::kViewTabs) add(adding, m_iNewTabID, Translate(L"New Tab") + L"...", !imposed, wxRIGHT, 6);
  // Edit keeps its mnemonic (Alt+E); Delete has none: no one key takes
  // entries away, and its letter is the Layout tab's.
  const auto last = [&](wxSizer* into, int& id, const String& label, int flags, int border) {
    id = wxWindow::NewControlId();
    auto* button = MakeKept<wxButton>(m_pButtonPanel, id, label);
    // Nothing is selected yet. UpdateButtons enables the button once the selection allows it.
    button->Enable(false);
    button->Bind(wxEVT_BUTTON, &QVUIMixedMedia::OnButton, this);
    into->Add(button, 0, flags, FromDIP(border));
  };
  // These two are appended behind the spacer, so they must be added after the adding buttons,
  // which count on the spacer being last.
  last(editing, m_iEditID, String(TranslateLabel(L"&Edit")) + L"...", wxLEFT | wxRIGHT, 10);
  last(editing, m_iDeleteID, MnemonicsStripped(TranslateLabel(L"De&lete")), wxRIGHT, 6);
  sizer->Add(0, FromDIP(10));
  sizer->Add(m_pButtonPanel, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(16));
}

// Builds a new filter from the present entries on each call. It dereferences the media, so callers
// check Media() first. In a loop, one filter should be kept instead of asking again for each row.
qvmm::EntryFilter QVUIMixedMedia::Filter() const {
  static ZQMixedMediaInfo* none = nullptr;
  (void)none;
  return qvmm::EntryFilter(*m_editor.Media(), m_iShowFilter, m_editor.JobsImposed());
}

// The row here is a place among the entries the filter lets through, worked out from the media and
// not from the list, so it can differ from the list while its rows are stale. Without media both
// this and its inverse give -1.
int32_t QVUIMixedMedia::EntryOfRow(int32_t row) const { return m_editor.Media() ? Filter().EntryOfRow(row) : -1; }

int32_t QVUIMixedMedia::RowOfEntry(int32_t index) const { return m_editor.Media() ? Filter().RowOfEntry(index) : -1; }

// Fills one row's cells from a copy of the entry's settings. The caller must have media and a
// model, and the first of the columns must be the empty one kept for the description. It returns
// false, leaving the cells alone, for a negative index or an entry that cannot be read.
bool QVUIMixedMedia::BuildEntryCells(int32_t index, const std::vector<String>& columns, std::vector<String>& cells,
                                     qvmm::CellTextMemo* memo) const {
  const ZQMixedMediaInfo* media = m_editor.Media();
  int32_t kind = 0;
  std::vector<StringPair> settings;
  String text;
  if (index < 0 || !media->GetEntry(index, kind, settings, text, kAll)) return false;
  const ZQControlInfo* model = GetModel();
  if (kind == MMTabInsert) {
    std::vector<StringPair> base;
    // A tab row shows the settings of the tab set in place of its own.
    media->GetTabSetSettings(base, kAll);
    settings = base;
  } else if (kind == MMFrontCover || kind == MMBackCover) {
    const String* type = qvmm::FindStarred(settings, L"*ZQBookCoverInType");
    if (type && *type == L"PrePrinted") {
      // A preprinted cover loses its cover side key before the cells are made. The erase works on
      // the local copy, so the entry keeps its setting.
      settings.erase(std::remove_if(settings.begin(), settings.end(),
                                    [](const StringPair& p) { return p.key == L"*ZQMMCover"; }),
                     settings.end());
    } else if (kind == MMBackCover) {
      // The back cover's side is mirrored for display only. Writing this value back to the entry
      // would turn the side over each time.
      for (StringPair& p : settings)
        if (p.key == L"*ZQMMCover") p.value = qvmm::MirrorCoverSide(*model, p.value);
    }
  }
  cells = qvmm::FormatEntryCells(*model, columns, settings, m_strWildcardText, memo);
  const String description = GetRangeDisplayText(kind, text);
  // Overwrites whatever the formatter made of the empty first key.
  if (!cells.empty()) cells.front() = description;
  else cells.push_back(description);
  return true;
}

String QVUIMixedMedia::GetRangeDisplayText(int32_t kind, const String& rangeText) const {
  return qvmm::RangeDisplayText(kind, rangeText, m_editor.sheetMode, IsEditorOpen());
}

void QVUIMixedMedia::RebuildRows() {
  if (!m_pList) return;
  // Cleared before the work, so a refresh still waiting in the queue finds nothing to do, and
  // UpdateButtons does not start another rebuild.
  m_bRowsStale = false;
  // The rows the entries give now, worked out in one pass over them.
  std::vector<long> entries;
  std::vector<std::vector<String>> rows;
  String inUse;
  const ZQControlInfo* model = GetModel();
  // Only the value "False" leaves the list without rows. If the key cannot be read, the entries
  // are shown.
  if (model && m_editor.Media() && (model->GetCurrentValue(L"*ZQMMInUse", inUse) < 0 || inUse != L"False")) {
    std::vector<String> columns = ColumnKeys(false);
    // The first column is the description; the keys follow.
    columns.insert(columns.begin(), String());
    const size_t columnCount = static_cast<size_t>(m_pList->GetColumnCount());
    // Entries share their values: each key and value is worked out once.
    qvmm::CellTextMemo memo;
    for (int32_t index : Filter().ShownEntries()) {
      std::vector<String> cells;
      // The first entry that cannot be read ends the pass, and the rows made so far are still
      // shown.
      if (!BuildEntryCells(index, columns, cells, &memo)) break;
      // Gives the row exactly one cell per column: missing cells become empty, surplus ones are
      // cut.
      cells.resize(columnCount);
      // The two vectors are filled in step, because the list pairs them by position and later
      // hands the index back as item data.
      entries.push_back(index);
      rows.push_back(std::move(cells));
    }
  }
  // As after the list was emptied and filled again, no row stays selected
  // or focused.
  if (m_pList->GetItemCount() > 0 &&
      m_pList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED) != -1)
    m_pList->SetItemState(-1, 0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  // The list keeps the rows and paints those it shows.
  m_pList->SetRows(std::move(entries), std::move(rows));
  // Told only after the new rows are in place, so that a reader asking at once gets the new ones.
  if (wxWindow* shown = m_pList->GetRowsWindow()) qvui::ReaderRowsChanged(shown);
  UpdateEmptyText();
}

std::vector<int32_t> QVUIMixedMedia::GetSelectedRows() const {
  std::vector<int32_t> rows;
  if (!m_pList) return rows;
  // The search starts before row 0 and runs downwards, so the rows come out in ascending order.
  // That lets two selections be compared with ==.
  for (long item = -1; (item = m_pList->GetNextItem(item, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) != -1;)
    rows.push_back(static_cast<int32_t>(item));
  return rows;
}

// Takes entry indexes, not rows. Rows whose entry is not named are deselected, and an entry the
// filter hides has no row and is passed over.
void QVUIMixedMedia::SelectEntries(const std::vector<int32_t>& indexes) {
  if (!m_pList) return;
  long first = -1;
  for (long i = 0; i < m_pList->GetItemCount(); ++i) {
    const int32_t entry = static_cast<int32_t>(m_pList->GetItemData(i));
    const bool on = std::find(indexes.begin(), indexes.end(), entry) != indexes.end();
    m_pList->SetItemState(i, on ? wxLIST_STATE_SELECTED : 0, wxLIST_STATE_SELECTED);
    if (on && first < 0) first = i;
  }
  // The list takes a click as the selection of the clicked row alone only
  // when the row it last selected is its current one.
  if (first >= 0) m_pList->SetItemState(first, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
}

void QVUIMixedMedia::SelectAllRows() {
  if (!m_pList || m_pList->GetItemCount() == 0) return;
  // Waiting changes are shown first, since a rebuild after the loop would drop the selection
  // again.
  FlushEntriesRefresh();
  if (m_pList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED) < 0)
    m_pList->SetItemState(0, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
  for (long i = 0; i < m_pList->GetItemCount(); ++i)
    m_pList->SetItemState(i, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  UpdateButtons();
}

// Turns entry ids into their present indexes, in the order of the ids. An id that is no longer in
// the list is left out, so the result can be shorter than the input and must not be matched to it
// by position.
std::vector<int32_t> QVUIMixedMedia::IndexesOfIds(const std::vector<int32_t>& ids) const {
  std::vector<int32_t> indexes;
  const ZQMixedMediaInfo* media = m_editor.Media();
  if (!media || !media->GetSettings()) return indexes;
  const ZQMMRangeList& shared = media->GetSettings()->GetSharedList();
  // Built once for the whole call, so that each id does not need a search of its own through the
  // entries.
  const std::unordered_map<int32_t, int32_t> at = shared.IndexById();
  for (int32_t id : ids) {
    const int32_t index = shared.FindEntryById(id, at);
    if (index >= 0) indexes.push_back(index);
  }
  return indexes;
}

void QVUIMixedMedia::ScheduleEntriesRefresh() {
  m_bRowsStale = true;
  // Any number of changes before the next idle turn share one refresh: fifty calls in a row set
  // the stale mark fifty times but queue a single CallAfter.
  if (m_bRefreshQueued) return;
  m_bRefreshQueued = true;
  CallAfter([this] {
    // Cleared before the flush, so a change that arrives during it can queue a refresh of its own.
    m_bRefreshQueued = false;
    FlushEntriesRefresh();
  });
}

void QVUIMixedMedia::FlushEntriesRefresh() {
  // Makes the call free when nothing has changed, so callers flush without asking first. The
  // queued call also ends here if something else has rebuilt the rows in the meantime.
  if (!m_bRowsStale) return;
  // The rows are read again (which lets every row go, as any rebuild does);
  // the buttons follow the entries as the host left them.
  RebuildRows();
  Reload(true);
  RefreshControls(true);
  if (IsEditorOpen()) RefreshBookletPanel();
}

bool QVUIMixedMedia::CanEditSelection() {
  if (!m_pButtonPanel || !m_pButtonPanel->IsEnabled()) return false;
  // More than a query: the rows recorded here are what the selection timer and the click handler
  // compare with to see whether the buttons are up to date.
  m_vecSelectedRows = GetSelectedRows();
  std::vector<int32_t> kinds;
  const ZQMixedMediaInfo* media = m_editor.Media();
  for (int32_t row : m_vecSelectedRows)
    kinds.push_back(media ? media->GetSettings()->GetSharedList().GetEntryKind(
                                static_cast<int32_t>(m_pList->GetItemData(row)))
                          : 0);
  wxWindow* cover = GetButton(m_iDefineCoverID);
  // Whether the cover button exists and is enabled goes into the rule too, so the Define Cover
  // button must have its state before this is asked.
  return qvmm::CanEditKinds(kinds, cover != nullptr, cover && cover->IsEnabled());
}

void QVUIMixedMedia::DeleteRows(const std::vector<int32_t>& rows) {
  if (!m_pList || rows.empty()) return;
  std::vector<int32_t> entries;
  // The entry indexes are read before any row goes, because the item data moves with the rows.
  for (int32_t row : rows) entries.push_back(static_cast<int32_t>(m_pList->GetItemData(row)));
  std::vector<int32_t> sorted = rows;
  // Rows go from the bottom up, so that the numbers still to come stay right. For rows 2 and 5,
  // deleting 2 first would move row 5 to 4 and the second call would hit the wrong one.
  std::sort(sorted.rbegin(), sorted.rend());
  for (int32_t row : sorted) m_pList->DeleteItem(row);
  m_editor.RemoveEntries(entries);
  // Comes before the rebuild, which reads the in-use key that this brings up to date.
  Reload(true);
  // The rows left over still carry the indexes from before the removal, so they have to be read
  // again before they are used.
  RebuildRows();
}

QVMMListCtrl* QVUIMixedMedia::GetList() const { return m_pList; }

wxString QVUIMixedMedia::GetListEmptyText() const { return m_pList ? m_pList->GetEmptyText() : wxString(); }

void QVUIMixedMedia::UpdateEmptyText() {
  // The list shows it in its middle while it has no rows.
  if (m_pList) m_pList->SetEmptyText(GetEmptyText());
}

String QVUIMixedMedia::GetEmptyText() const {
  const ZQControlInfo* model = GetModel();
  return model ? qvmm::EmptyListText(*model, false) : String();
}

// Works out the in-use key again from the entries and reports it if its value changed. With notify
// the frame refreshes its presets as well; RefreshAll passes false and leaves them alone.
void QVUIMixedMedia::Reload(bool notify) {
  UpdateEmptyText();
  const ZQControlInfo* model = GetModel();
  // Without a model both stay empty and equal, so no change is reported.
  String before, after;
  if (model) {
    model->GetCurrentValue(L"*ZQMMInUse", before);
    GetSession()->UpdateMixedMediaInUseKeys(InUseSource());
    model->GetCurrentValue(L"*ZQMMInUse", after);
  }
  QVSessionFrame* frame = GetFrame();
  if (!frame) return;
  if (notify) frame->RefreshPresets({});
  // A key the entries set back is shown on the control that wrote it too,
  // even within a pass that showed that write already. Edited from the
  // summary, the summary reports the key when its popup closes.
  if (after != before && !m_bSummaryEdit) GetSession()->Changes().Mention(L"*ZQMMInUse", this);
}

void QVUIMixedMedia::RefreshAll() {
  // Rows the host's changes left behind come first, with the buttons that
  // follow them: the rows built again below would drop the waiting refresh.
  FlushEntriesRefresh();
  const ZQMixedMediaInfo* media = m_editor.Media();
  if ((m_iFlags & qvmm::kViewChapters) && m_chapterText && media) {
    String text;
    media->GetChapterText(text);
    // Marks the writes below as the panel's own and not the user's. It must be cleared again on
    // the way out.
    m_bSettingControls = true;
    m_chapterText->ChangeValue(text);
    bool flag = false;
    // If the flag cannot be read, the box keeps the state it has.
    if (m_subsetBox && media->GetSubsetFinishingFlag(flag) >= 0) m_subsetBox->SetValue(flag);
    m_bSettingControls = false;
  }
  RebuildRows();
  // Follows the rebuild, which let the selection go, so Edit and Delete match the empty selection.
  UpdateButtons();
  if (m_pInUseControl) m_pInUseControl->RefreshState();
  Reload(false);
  if (!m_pBookletPanel) return;
  m_pBookletPanel->RefreshBooklet();
  UpdateBookletModeControls();
  // The sheet map is worked out only while the booklet is active; the panel itself was refreshed
  // above in any case.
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
bool InUseShown(const ZQControlInfo& model) {
  bool shown = true;
  if (model.IsShown(L"*ZQMMInUse", shown) < 0) shown = true;
  return shown;
}
}  // namespace

void QVUIMixedMedia::RefreshAllControls() {
  QVUIContainer::RefreshAllControls();
  UpdateEmptyText();
  if (m_pInUseControl) m_pInUseControl->RefreshState();
  const ZQControlInfo* model = GetModel();
  if (m_pFinishSubset && model) {
    // Either kind of edit is enough to show the warning.
    const bool show = model->IsSubsetFinishingInUse(kAll) || model->IsMixedMediaInUseForJob(kAll);
    // The layout is done again only when the warning appears or goes, not on each refresh.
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
  const ZQControlInfo* model = GetModel();
  if (!model || m_bRefreshingForKey) return;
  // RefreshAll can raise changes that lead back here. Such a nested call returns at once, whatever
  // its key, so it can neither recurse nor refresh the booklet for that key.
  m_bRefreshingForKey = true;
  {
    // What the refresh raised is shown while the panel keeps out of it.
    qvchange::ChangeSink::Batch shown = GetSession()->BeginShownChange();
    if (m_editor.Media() && key == model->GetMixedMediaKey()) RefreshAll();
  }
  // Cleared only after the block above has ended the batch, so what is shown at its end still
  // finds the panel guarded.
  m_bRefreshingForKey = false;
  if (IsVKRHost(GetSession())) EnableEntryButtons(InUseShown(*model));
  RefreshBookletForKey(key);
}

void QVUIMixedMedia::UpdateButtons() {
  // Rows the host's changes left behind are built again first (that ends here).
  if (m_bRowsStale) return FlushEntriesRefresh();
  const bool selected = !GetSelectedRows().empty();
  bool deletable = selected;
  // One cover in the selection is then enough to turn Delete off for all of it: a page range
  // selected along with the front cover cannot be deleted until the cover is deselected.
  if (deletable && m_editor.HasImposeCoverEntry())
    for (int32_t row : GetSelectedRows()) {
      const int32_t kind = m_editor.Media()->GetSettings()->GetSharedList().GetEntryKind(
          static_cast<int32_t>(m_pList->GetItemData(row)));
      if (kind == MMFrontCover || kind == MMBackCover) deletable = false;
    }
  // Called even when nothing is selected, since it also records the selection for the timer.
  const bool editable = CanEditSelection();
  deletable = deletable && m_pButtonPanel->IsEnabled();
  if (wxWindow* edit = GetButton(m_iEditID)) edit->Enable(editable);
  if (wxWindow* del = GetButton(m_iDeleteID)) del->Enable(deletable);
  // The strip's Edit and Delete follow the panel's.
  if (m_pBookletPanel) {
    // The numbers are the places in the id list given to SetOwner in the constructor.
    m_pBookletPanel->EnableActionButton(2, editable);
    m_pBookletPanel->EnableActionButton(3, deletable);
  }
  if (m_subsetBox && m_chapterText) {
    // The box can be ticked only when this holds and there is chapter text. Otherwise it is both
    // cleared and disabled, so no tick stays behind in a box the user cannot reach.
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

// Reads the filter from the boxes and tells whether it changed. Without the Show row it returns
// false and the filter keeps the value it was given.
bool QVUIMixedMedia::UpdateShowFilter() {
  if (!m_showAll) return false;
  int mask = 0;
  if (m_showAll->GetValue()) {
    mask = qvmm::kShowAll;
  } else {
    // Boxes that were not built add nothing. With Covers and Tabs ticked the mask is 1 | 8 = 9;
    // with none ticked it is 0.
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
  // Ticking "All" ticks the others, while clearing it leaves them as they are. Clearing another
  // box clears "All", but ticking the last one does not bring "All" back.
  if (box == m_showAll) {
    if (config) config->m_mixedMediaShow[0] = box->GetValue();
    if (box->GetValue())
      for (int i = 0; i < 4; ++i)
        if (m_showBoxes[i]) {
          // SetValue sends no checkbox event, so this handler does not run again for these boxes
          // and their stored states have to be written here.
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
  // A click that leaves the mask as it was does not rebuild the rows, and so keeps the selection.
  if (UpdateShowFilter()) {
    CopyStateToMainPanel();
    RebuildRows();
  }
  UpdateButtons();
}

void QVUIMixedMedia::OnListSelection(wxListEvent&) {
  if (!m_pTimer) {
    // Made on the first selection and then kept, so the tick handler is bound just once.
    m_pTimer.reset(new wxTimer(this));
    Bind(wxEVT_TIMER, &QVUIMixedMedia::OnSelectionTimer, this);
  }
  // A running timer is not restarted, so a steady stream of selection events cannot hold its ticks
  // off.
  if (!m_pTimer->IsRunning()) m_pTimer->Start(250);
  UpdateButtons();
}

void QVUIMixedMedia::OnSelectionTimer(wxTimerEvent&) {
  const std::vector<int32_t> now = GetSelectedRows();
  // The selection is what the buttons were last set for, so polling ends until the next selection
  // event. Otherwise the buttons are updated and the next tick looks again.
  if (now == m_vecSelectedRows) {
    m_pTimer->Stop();
    return;
  }
  UpdateButtons();
}

void QVUIMixedMedia::OnListActivated(wxListEvent&) {
  // A double click or Enter counts as Edit only while the Edit button is enabled, so the rules in
  // CanEditSelection hold here too.
  if (wxWindow* edit = GetButton(m_iEditID))
    if (edit->IsEnabled()) OnAction(m_iEditID);
}

// Keeps the entries and the in-use key's states for RestoreInUseState. A second call replaces the
// lock and show states taken by the first.
void QVUIMixedMedia::SaveInUseState() {
  const ZQMixedMediaInfo* media = m_editor.Media();
  if (media && media->GetSettings()) GetSession()->States().SaveMixedMediaBackup();
  // The in-use key's states only when the panel shows its control.
  const ZQControlInfo* model = GetModel();
  if (!model || !m_pInUseControl) return;
  bool locked = false, shown = true;
  m_bSavedInUseLocked = model->IsLocked(L"*ZQMMInUse", locked) >= 0 && locked;
  m_bSavedInUseShown = model->IsShown(L"*ZQMMInUse", shown) < 0 || shown;
}

// Puts back what SaveInUseState kept. The entries come first, then the key's lock and show states,
// then the keys worked out from the entries, and last the refresh, so the panel is drawn from the
// restored state.
void QVUIMixedMedia::RestoreInUseState() {
  const ZQMixedMediaInfo* media = m_editor.Media();
  if (media && media->GetSettings()) GetSession()->States().RestoreMixedMediaBackup(kAll);
  const ZQControlInfo* model = GetModel();
  // The same condition as for saving, so a panel without the in-use control leaves the key's lock
  // and show states alone.
  if (model && m_pInUseControl) {
    GetSession()->States().LockKey(L"*ZQMMInUse", m_bSavedInUseLocked);
    GetSession()->States().ShowKey(L"*ZQMMInUse", m_bSavedInUseShown);
  }
  if (model) GetSession()->UpdateMixedMediaInUseKeys();
  RefreshAll();
}
