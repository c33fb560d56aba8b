/*
 * Shows the paper catalog as a sortable list with movable layout, conflict colours and a painted
 * legend, and hands back the id of the chosen entry. BuildList makes the columns and FillColumn
 * their cells; hidden catalog rows are left out, so a list item carries its ordinal among the
 * offered rows, which OrdinalToRow and IdOf turn back into a catalog row and an id. The item's
 * data also tells whether the entry may be chosen, which CanEnd and OnItemActivated read. Ending
 * with OK or Cancel passes through CanEnd, which stores the layout. A second constructor builds a
 * list only to deliver the sorted order.
 */
#include <algorithm>

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/listctrl.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/tokenzr.h>
#include <wx/utils.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQPaperCatalogFamilyInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQPaperCatalogInfo.h"
#include "quillset/registry/QVCtrlData.h"
#include "quillset/uitext/Translate.h"
#include "quillset/qvmanager/QVResourceManager.h"
#include "quillset/qvmanager/QVUIConfig.h"
#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/session/QVPaperCatalogStates.h"
#include "quillset/session/QVSessionFrame.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/papercatalog/QVUIPaperCatalog.h"
#include "quillset/uibase/controls/ReaderName.h"
#include "quillset/uibase/paint/ThemeColours.h"

namespace {

// Shared by the rows and the legend, which must show the same colour to explain it.
const wxColour kInTrayConflict(255, 255, 3);

QVUIConfig* ConfigOf(int instance) {
  QVUISession* s = GetUISession(instance);
  return s ? s->GetUIConfig() : nullptr;
}

// Without a configuration the colour is that of a default-constructed one, so rows and legend
// still agree.
UIColour ConflictColour(const QVUIConfig* config) {
  return config ? config->m_conflictColour : QVUIConfig().m_conflictColour;
}

const ZQControlInfo* ModelOf(int instance) {
  QVUISession* s = GetUISession(instance);
  return s ? s->GetControlInfo() : nullptr;
}

// The saved place is used only while it lies on the primary display; otherwise the platform
// chooses, so the dialog cannot open on a screen that is gone.
wxPoint SavedPosition(int instance) {
  QVUISession* s = GetUISession(instance);
  QVUIConfig* config = ConfigOf(instance);
  if (!s || !config) return wxDefaultPosition;
  const wxPoint at(config->m_paperCatalogWindow[0], config->m_paperCatalogWindow[1]);
  return s->AreOnPrimaryDisplay(at.x, at.y) ? at : wxDefaultPosition;
}

wxSize SavedSize(int instance) {
  QVUIConfig* config = ConfigOf(instance);
  // A width or height of 0 or less counts as not saved. The default is scaled for the display,
  // while saved numbers are used as they are because SaveLayout stores them straight from GetSize.
  if (!config || config->m_paperCatalogWindow[2] <= 0 || config->m_paperCatalogWindow[3] <= 0)
    return wxWindow::FromDIP(wxSize(700, 460), nullptr);
  return wxSize(config->m_paperCatalogWindow[2], config->m_paperCatalogWindow[3]);
}

}  // namespace

// Turns a member's id into the id of the family that holds it. Outside config mode, without family
// data or for an id found in no family, the id comes back unchanged, so callers may pass an entry
// id too.
String PaperCatalogEntryOfMember(const ZQControlInfo& model, const String& id) {
  auto* families = dynamic_cast<const ZQPaperCatalogFamilyInfo*>(model.GetPaperCatalogInfo());
  if (!families || !model.IsConfigModeOn()) return id;
  for (const ZQPaperCatalogFamilyInfo::Family& family : families->GetFamilies())
    for (const ZQPaperCatalogFamilyInfo::Member& member : family.members)
      if (member.id == id) return family.id;
  return id;
}

namespace {

// A family member's own size name; empty for anything else.
String MemberSizeName(const ZQControlInfo& model, const String& id) {
  auto* families = dynamic_cast<const ZQPaperCatalogFamilyInfo*>(model.GetPaperCatalogInfo());
  if (!families) return String();
  for (const ZQPaperCatalogFamilyInfo::Family& family : families->GetFamilies())
    for (const ZQPaperCatalogFamilyInfo::Member& member : family.members)
      if (member.id == id) return FindPairValue(member.settings, L"*ZQSizeName");
  return String();
}

}  // namespace

QVDlgPaperCatalog::QVDlgPaperCatalog(int instance, wxWindow* parent, const String& entryId)
    : QVDlgPaperCatalog(instance, parent, nullptr, entryId) {}

QVDlgPaperCatalog::QVDlgPaperCatalog(int instance, wxWindow* parent, QVPaperCatalog* catalog, const String& entryId)
    : QVDlgContainer(instance, parent, Translate(L"Paper Catalog"), SavedPosition(instance), SavedSize(instance),
                     wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER),
      m_instance(instance) {
  // Shows the busy cursor until the constructor returns, since loading and filling may take a
  // while.
  wxBusyCursor busy;
  QVUISession* s = GetUISession(instance);
  if (!catalog) {
    // m_ownCatalog keeps a catalog loaded here alive as long as the dialog. One handed in by the
    // caller is only pointed to and must outlive the dialog.
    m_ownCatalog = std::make_unique<QVPaperCatalog>();
    if (s) s->LoadPaperCatalog(*m_ownCatalog, false);
    catalog = m_ownCatalog.get();
  }
  m_pCatalog = catalog;
  const ZQControlInfo* model = ModelOf(instance);
  if (s && model && model->IsConfigModeOn()) {
    String title;
    s->GetCatalogLabel(title, L"Paper Catalog");
    SetTitle(Translate(title));
  }
  BuildList();
  // Sorted only after all columns are filled; from here on an item's position no longer tells its
  // ordinal, so items are looked up with FindItemByEntryIndex.
  m_pList->Resort();
  // The preselected entry, by its ordinal among the offered rows.
  const int index = FindIndex(entryId);
  if (index >= 0) {
    int ordinal = 0;
    // Hidden rows before the entry do not count: index 5 with two hidden rows before it gives
    // ordinal 3.
    for (int r = 0; r < index; ++r)
      if (!IsHidden(r)) ++ordinal;
    const long row = m_pList->FindItemByEntryIndex(ordinal);
    if (row >= 0) {
      m_pList->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                            wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
      m_pList->EnsureVisible(row);
    }
  }
  // The selection handler is bound only further down, so the preselection does not reach it; this
  // call sets the OK button's state, also when nothing is selected.
  CanEnd(m_pList->GetId());
  // The list takes the focus once the dialog is shown.
  Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent& e) {
    e.Skip();
    // Deferred until the pending events are done, because the default handling of this event may
    // set the focus itself.
    CallAfter([this] { m_pList->SetFocus(); });
  });
  Bind(wxEVT_MENU, &QVDlgPaperCatalog::OnAddColumn, this);
  m_pList->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& e) {
    CanEnd(m_pList->GetId());
    e.Skip();
  });
  m_pList->Bind(wxEVT_LIST_ITEM_DESELECTED, &QVDlgPaperCatalog::OnItemDeselected, this);
  m_pList->Bind(wxEVT_LIST_ITEM_ACTIVATED, &QVDlgPaperCatalog::OnItemActivated, this);
}

// Delivers the sorted order without a dialog for the user: it makes the list with a single column,
// sorts it and reads the entry indices back into `order`. No buttons, layout or handlers are set
// up.
QVDlgPaperCatalog::QVDlgPaperCatalog(int instance, wxWindow* parent, QVPaperCatalog* catalog, std::vector<int>& order)
    : QVDlgContainer(instance, parent, wxString(), wxDefaultPosition, wxDefaultSize,
                     wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX),
      m_instance(instance) {
  if (!catalog) {
    m_ownCatalog = std::make_unique<QVPaperCatalog>();
    if (QVUISession* s = GetUISession(instance)) s->LoadPaperCatalog(*m_ownCatalog, false);
    catalog = m_ownCatalog.get();
  }
  m_pCatalog = catalog;
  m_pList = new QVPCListCtrl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxLC_SINGLE_SEL);
  qvui::SetReaderName(m_pList, Translate("Paper Catalog"));
  QVUIConfig* config = ConfigOf(instance);
  String sortKey = config ? config->GetPaperCatalogSortColumn() : String();
  if (sortKey.empty()) sortKey = L"DescriptiveName";
  const bool descending = config && config->m_paperCatalogSortOrder != 0;
  // One column, the sort key's (the first column when the catalog lacks it).
  int column = CatalogColumnOf(sortKey);
  // With no catalog columns at all the number stays -1, FillColumn adds nothing and the order
  // comes out empty.
  if (column < 0 && !m_pCatalog->m_vCatalogAttributes.empty()) column = 0;
  m_pList->InsertColumn(0, wxString());
  FillColumn(0, column);
  // By the rule of NextSortState, 1 is followed by descending and 0 by ascending, so the number
  // given is the state before the wanted one.
  m_pList->AddSortColumn(descending ? 1 : 0);
  m_pList->SetSortColumn(0);
  m_pList->Resort();
  // Whatever the caller had in the vector is dropped first.
  order.clear();
  m_pList->GetItemEntryIndices(order);
}

QVDlgPaperCatalog::~QVDlgPaperCatalog() = default;

bool QVDlgPaperCatalog::IsFamilyMode() const {
  const ZQControlInfo* model = ModelOf(m_instance);
  return model && model->IsConfigModeOn();
}

// A flag list shorter than the rows means not hidden. A negative row becomes a huge number in the
// cast and also answers false.
bool QVDlgPaperCatalog::IsHidden(int row) const {
  return std::size_t(row) < m_pCatalog->m_abHidden.size() && m_pCatalog->m_abHidden[std::size_t(row)];
}

// Guards its index the same way as IsHidden, so a row without a flag has no conflict.
bool QVDlgPaperCatalog::IsConflict(int row) const {
  return std::size_t(row) < m_pCatalog->m_abDisabled.size() && m_pCatalog->m_abDisabled[std::size_t(row)];
}

// The index counts members in config mode and entries otherwise, in step with the catalog's rows;
// FindIndex is the way back. Mixing the two modes would name another paper.
String QVDlgPaperCatalog::IdOf(int index) const {
  const ZQControlInfo* model = ModelOf(m_instance);
  if (!model) return String();
  return IsFamilyMode() ? model->GetPaperCatalogMemberId(index) : model->GetPaperCatalogEntryId(index);
}

int QVDlgPaperCatalog::FindIndex(const String& id) const {
  const ZQControlInfo* model = ModelOf(m_instance);
  // An empty id means that nothing is to be preselected.
  if (!model || id.empty()) return -1;
  return IsFamilyMode() ? model->FindPaperCatalogMember(id) : model->FindPaperCatalogEntry(id);
}

bool QVDlgPaperCatalog::IsInTray(const String& id) const {
  const ZQControlInfo* model = ModelOf(m_instance);
  if (!model || !model->GetPaperCatalogInfo()) return false;
  return IsFamilyMode() ? model->GetPaperCatalogInfo()->IsMemberInTray(id)
                        : model->GetPaperCatalogInfo()->IsEntryInTray(id);
}

// The flag on the id itself is enough. In config mode a member also counts when it or its family
// is marked as favourite, or when the family's id is flagged.
bool QVDlgPaperCatalog::IsFavourite(const String& id) const {
  const ZQControlInfo* model = ModelOf(m_instance);
  if (!model) return false;
  if (model->IsPaperCatalogEntryFlagged(id)) return true;
  // A member is a favourite with its family.
  auto* families = dynamic_cast<const ZQPaperCatalogFamilyInfo*>(model->GetPaperCatalogInfo());
  if (!families || !IsFamilyMode()) return false;
  for (const ZQPaperCatalogFamilyInfo::Family& family : families->GetFamilies())
    for (const ZQPaperCatalogFamilyInfo::Member& member : family.members)
      if (member.id == id) return member.favorite || family.favorite || model->IsPaperCatalogEntryFlagged(family.id);
  return false;
}

int QVDlgPaperCatalog::CatalogColumnOf(const String& key) const {
  const std::vector<StringPair>& columns = m_pCatalog->m_vCatalogAttributes;
  for (std::size_t c = 0; c < columns.size(); ++c)
    if (columns[c].key == key) return int(c);
  return -1;
}

// The title doubles as a key: SaveLayout and OnAddColumn find the catalog column by comparing
// titles with this text, so each column must be inserted under it. The column must be a valid
// index, as it is not checked here.
String QVDlgPaperCatalog::HeaderOf(int column) const {
  const StringPair& pair = m_pCatalog->m_vCatalogAttributes[std::size_t(column)];
  return pair.key == L"TrayNo" ? String(Translate(L"Tray")) : pair.value;
}

long QVDlgPaperCatalog::GetSelectedItem() const {
  // Returns -1 when nothing is selected; the list allows one selection at most.
  return m_pList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
}

// Counts the offered rows up to the ordinal. With rows 0 to 3 and row 1 hidden, ordinal 1 gives
// row 2; an ordinal past the last offered row gives -1.
int QVDlgPaperCatalog::OrdinalToRow(int ordinal) const {
  int seen = -1;
  for (int r = 0; r < int(m_pCatalog->m_vRows.size()); ++r) {
    if (IsHidden(r)) continue;
    if (++seen == ordinal) return r;
  }
  return -1;
}

// Moves a key that is present and leaves the list alone when it is not. The position is limited
// after the removal, so one past the end appends. `key` must not refer to an element of `keys`,
// because erasing shifts the elements.
void QVDlgPaperCatalog::MoveColumnKey(std::vector<String>& keys, const String& key, std::size_t position) {
  auto at = std::find(keys.begin(), keys.end(), key);
  if (at == keys.end()) return;
  keys.erase(at);
  keys.insert(keys.begin() + std::ptrdiff_t(std::min(position, keys.size())), key);
}

String QVDlgPaperCatalog::GetChosenId() const {
  const long item = GetSelectedItem();
  if (item < 0) return String();
  // Halving the item's data drops the choosable bit and leaves the ordinal.
  return IdOf(OrdinalToRow(int(m_pList->GetItemData(item) / 2)));
}

// The order of steps matters: column keys first, then the columns with their cells, then the
// colours, which need the items to exist. The item data set here is 2 * ordinal, plus 1 when the
// entry has no conflict, so the third offered row holds 5, or 4 in conflict.
void QVDlgPaperCatalog::BuildList() {
  QVUISession* s = GetUISession(m_instance);
  const int id = s && s->GetResourceManager() ? s->GetResourceManager()->NewControlID() : static_cast<int>(wxID_ANY);
  m_pList = new QVPCListCtrl(this, id, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxLC_SINGLE_SEL);
  qvui::SetReaderName(m_pList, Translate("Paper Catalog"));
  m_pList->EnableColumnMenu(true);
  QVUIConfig* config = ConfigOf(m_instance);
  // Column keys: the saved layout's, else the catalog's with the favourites
  // second when there is no tray column; the tray column always first.
  std::vector<String> keys;
  if (config) config->GetPaperCatalogColumnNames(keys);
  if (!keys.empty()) {
    // A saved layout without the favourites gets them in front, and the tray then moves before
    // them: TrayNo, X becomes PCFavorite, TrayNo, X and finally TrayNo, PCFavorite, X.
    if (std::find(keys.begin(), keys.end(), String(L"PCFavorite")) == keys.end()) keys.insert(keys.begin(), L"PCFavorite");
  } else {
    for (const StringPair& column : m_pCatalog->m_vCatalogAttributes) keys.push_back(column.key);
    if (std::find(keys.begin(), keys.end(), String(L"TrayNo")) == keys.end()) MoveColumnKey(keys, L"PCFavorite", 1);
  }
  MoveColumnKey(keys, L"TrayNo", 0);
  const bool descending = config && config->m_paperCatalogSortOrder != 0;
  for (const String& key : keys) {
    QVPaperCatalogColumn state;
    // A column the configuration does not know is shown, 100 wide and unsorted.
    if (!config || !config->FindPaperCatalogColumn(key, state)) {
      state.shown = true;
      state.width = 100;
      state.sorted = false;
    }
    // Kept so that SaveLayout can tell whether the user changed the sorting.
    if (state.sorted) m_strInitialSortKey = key;
    const int column = CatalogColumnOf(key);
    // A saved key that this catalog lacks is passed over.
    if (column < 0) continue;
    const String header = HeaderOf(column);
    if (!state.shown) {
      // Hidden columns leave only their title with the list, from which OnAddColumn can bring them
      // back.
      m_pList->AddHiddenColumn(header);
      continue;
    }
    const long at = m_pList->GetColumnCount();
    m_pList->InsertColumn(at, header, wxLIST_FORMAT_LEFT, state.width);
    // Each inserted column needs its own sort state, so that the states stay in step with the
    // list's columns.
    m_pList->AddSortColumn(state.sorted && descending ? 1 : 0);
    if (state.sorted) m_pList->SetSortColumn(int(at));
    FillColumn(int(at), column);
  }
  // Conflicting rows stand out; one in a tray the more.
  const UIColour conflict = ConflictColour(config);
  wxFont underlined = m_pList->GetFont();
  underlined.SetUnderlined(true);
  int ordinal = 0;
  for (int r = 0; r < int(m_pCatalog->m_vRows.size()); ++r) {
    if (IsHidden(r)) continue;
    // Looked up by ordinal, since the position may differ once the list is sorted.
    const long item = m_pList->FindItemByEntryIndex(ordinal);
    if (item >= 0) {
      if (IsConflict(r)) {
        const bool inTray = IsInTray(IdOf(r));
        m_pList->SetItemBackgroundColour(item, inTray ? kInTrayConflict : wxColour(conflict.red, conflict.green, conflict.blue));
        m_pList->SetItemTextColour(item, wxColour(0, 0, 255));
        m_pList->SetItemFont(item, underlined);
        m_pList->SetItemData(item, long(2 * ordinal));
      } else {
        // The theme's list colours (white and black in a light theme).
        m_pList->SetItemBackgroundColour(item, m_pList->GetBackgroundColour());
        m_pList->SetItemTextColour(item, qvpaint::ThemeTextOn(m_pList->GetBackgroundColour()));
        m_pList->SetItemData(item, long(2 * ordinal + 1));
      }
    }
    // Counts every offered row, also one whose item was not found, so that the later rows keep
    // their numbers.
    ++ordinal;
  }
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_pList, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, FromDIP(10));
  // Room for the legend under the list.
  sizer->AddSpacer(GetCharHeight() + FromDIP(24));
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  CreateButtons(buttons, wxLEFT | wxTOP, 10);
  sizer->Add(buttons, 0, wxALIGN_RIGHT | wxRIGHT | wxBOTTOM, FromDIP(10));
  SetSizer(sizer);
  Layout();
  if (wxWindow* ok = FindWindow(ID_DIALOG_OK)) SetDefaultItem(ok);
  // Reached only when no inserted column was marked as sorted.
  if (m_pList->GetSortColumn() < 0) {
    String sortKey = config ? config->GetPaperCatalogSortColumn() : String();
    int sortColumn = 1;
    if (sortKey.empty()) {
      sortKey = L"DescriptiveName";
      auto at = std::find(keys.begin(), keys.end(), sortKey);
      QVPaperCatalogColumn state;
      const bool hidden = config && config->FindPaperCatalogColumn(sortKey, state) && !state.shown;
      if (at != keys.end() && !hidden) sortColumn = int(at - keys.begin());
    }
    m_pList->SetSortColumn(sortColumn);
  }
}

// The first column filled creates the items, later ones only add cells to them. Both walks skip
// the same hidden rows, which keeps the ordinals equal from column to column.
void QVDlgPaperCatalog::FillColumn(int listColumn, int catalogColumn) {
  if (catalogColumn < 0) return;
  QVUISession* s = GetUISession(m_instance);
  const String key = m_pCatalog->m_vCatalogAttributes[std::size_t(catalogColumn)].key;
  const bool first = m_pList->GetItemCount() == 0;
  int ordinal = 0;
  for (int r = 0; r < int(m_pCatalog->m_vRows.size()); ++r) {
    if (IsHidden(r)) continue;
    const std::vector<String>& cells = m_pCatalog->m_vRows[std::size_t(r)];
    // A row with fewer cells than the catalog has columns shows an empty text.
    String text = std::size_t(catalogColumn) < cells.size() ? cells[std::size_t(catalogColumn)] : String();
    if (key == L"TrayNo" && !text.empty()) {
      // Tray numbers to tray names, "-2" for a number the table lacks.
      String names;
      // With tray 1 named Upper and no tray 4, "1, 4" becomes "Upper, -2". Without a session no
      // name can be looked up, so each number becomes "-2".
      wxStringTokenizer numbers(text, L",");
      while (numbers.HasMoreTokens()) {
        long number = 0;
        numbers.GetNextToken().Trim(true).Trim(false).ToLong(&number);
        String name = L"-2";
        if (s) GetPaperCatalogTrayName(*s, int32_t(number), name);
        names += (names.empty() ? String() : String(L", ")) + name;
      }
      text = names;
    }
    if (first) {
      // A favourites column built first shows its pictures too.
      const bool tray = key == L"TrayNo" && !text.empty();
      const bool favourite = key == L"PCFavorite";
      const int image = tray ? QVPCListCtrl::kImageInTray
                             : favourite && IsFavourite(IdOf(r)) ? QVPCListCtrl::kImageFavourite : -1;
      const long item = m_pList->InsertItem(
          ordinal, favourite || (tray && text == L"-2") ? wxString() : wxString(text), image);
      // Even for now, which reads as not choosable; BuildList sets the final value when it colours
      // the rows.
      m_pList->SetItemData(item, long(2 * ordinal));
    } else {
      // In an unsorted list the items still stand in the order they were inserted, so the ordinal
      // is the position.
      const long item = m_pList->IsSorted() ? m_pList->FindItemByEntryIndex(ordinal) : long(ordinal);
      if (item >= 0) {
        if (key == L"PCFavorite") {
          const bool favourite = IsFavourite(IdOf(r));
          // The image -1 means no picture.
          m_pList->SetItem(item, listColumn, wxString(), favourite ? QVPCListCtrl::kImageFavourite : -1);
        } else {
          m_pList->SetItem(item, listColumn, text, -1);
        }
      }
    }
    ++ordinal;
  }
}

// Serves three callers: the list's id only refreshes the OK button, OK first takes over the chosen
// id, and both OK and Cancel store the layout before the base class goes on.
bool QVDlgPaperCatalog::CanEnd(int id) {
  if (id == m_pList->GetId()) {
    // OK follows the selection; the focus stays in the list, so that the
    // arrow keys keep walking it (Enter is OK there).
    if (wxWindow* ok = FindControl(ID_DIALOG_OK)) {
      const long item = GetSelectedItem();
      // An odd number marks an entry without a conflict; m_bAnyEntry lets conflicting ones be
      // chosen too.
      ok->Enable(item >= 0 && (m_pCatalog->m_bAnyEntry || (m_pList->GetItemData(item) & 1) != 0));
    }
    return QVDlgContainer::CanEnd(id);
  }
  if (id == ID_DIALOG_OK) {
    const long item = GetSelectedItem();
    // Without a selection OK is refused, and the layout is not stored either.
    if (item < 0) return false;
    m_strResultId = IdOf(OrdinalToRow(int(m_pList->GetItemData(item) / 2)));
  }
  if (id == ID_DIALOG_OK || id == ID_DIALOG_CANCEL) SaveLayout();
  return QVDlgContainer::CanEnd(id);
}

// Writes the window's place and the columns in the order shown, which BuildList follows the next
// time. Columns not shown come last, as hidden ones.
void QVDlgPaperCatalog::SaveLayout() {
  QVUIConfig* config = ConfigOf(m_instance);
  if (!config) return;
  const wxPoint at = GetPosition();
  const wxSize size = GetSize();
  config->m_paperCatalogWindow[0] = at.x;
  config->m_paperCatalogWindow[1] = at.y;
  config->m_paperCatalogWindow[2] = size.x;
  config->m_paperCatalogWindow[3] = size.y;
  // Cleared first, or the columns added below would join the earlier ones.
  config->m_paperCatalogColumns.clear();
  std::vector<int> remaining;
  for (int c = 0; c < int(m_pCatalog->m_vCatalogAttributes.size()); ++c) remaining.push_back(c);
  wxArrayString titles;
  m_pList->GetColumnTitles(titles);
  String sortKey;
  for (std::size_t t = 0; t < titles.size(); ++t)
    for (auto it = remaining.begin(); it != remaining.end(); ++it) {
      if (HeaderOf(*it) != String(titles[t])) continue;
      const String key = m_pCatalog->m_vCatalogAttributes[std::size_t(*it)].key;
      const bool sorted = int(t) == m_pList->GetSortColumn();
      if (sorted) sortKey = key;
      config->AddPaperCatalogColumn(key, m_pList->GetColumnWidth(int(t)), true, sorted);
      // Each catalog column is used up once, so two equal titles get two different columns. The
      // erase makes the iterator invalid, hence the break right after it.
      remaining.erase(it);
      break;
    }
  for (int c : remaining) config->AddPaperCatalogColumn(m_pCatalog->m_vCatalogAttributes[std::size_t(c)].key, 100, false, false);
  const int descending = m_pList->CurrentSortDirection() < 0 ? 1 : 0;
  // Only a change of sort direction or sort column reloads the catalog; moving or resizing columns
  // or the window does not.
  if (descending != config->m_paperCatalogSortOrder || sortKey != m_strInitialSortKey) {
    config->m_paperCatalogSortOrder = descending;
    QVUISession* s = GetUISession(m_instance);
    if (QVSessionFrame* frame = s ? s->GetMainUI() : nullptr) frame->ReloadPaperCatalog(false);
  }
}

void QVDlgPaperCatalog::OnCommand(wxCommandEvent& event) {
  const int id = event.GetId();
  // The two buttons go straight to CanEnd and not to the base handler, so that the layout is
  // stored on either way out.
  if (event.GetEventType() == wxEVT_BUTTON && (id == ID_DIALOG_OK || id == ID_DIALOG_CANCEL)) {
    CanEnd(id);
    return;
  }
  QVDlgContainer::OnCommand(event);
}

void QVDlgPaperCatalog::OnItemDeselected(wxListEvent& event) {
  // Nothing is selected at this moment; when another row is selected next, its event enables OK
  // again if that row allows it.
  if (wxWindow* ok = FindControl(ID_DIALOG_OK)) ok->Enable(false);
  event.Skip();
}

// Enter or a double click either ends the dialog or, for a conflicting entry, writes the entry
// into the settings for a moment, shows the conflict dialog and puts the former values back.
void QVDlgPaperCatalog::OnItemActivated(wxListEvent& event) {
  const long item = GetSelectedItem();
  if (item < 0) return;
  if (m_pCatalog->m_bAnyEntry || (m_pList->GetItemData(item) & 1) != 0) {
    // A choosable entry: Enter or a double click is OK.
    CanEnd(ID_DIALOG_OK);
    return;
  }
  // A conflicting entry shows why it conflicts.
  QVUISession* s = GetUISession(m_instance);
  const ZQControlInfo* model = ModelOf(m_instance);
  m_strResultId = IdOf(OrdinalToRow(int(m_pList->GetItemData(item) / 2)));
  if (!s || !model) return;
  const bool families = IsFamilyMode();
  String savedId, savedSize;
  bool sizeChanged = false;
  // Must be read before the first hold, which overwrites it.
  model->GetCurrentValue(L"*ZQPCMID", savedId);
  // The entry is held only while the conflict shows: the writes alone, no
  // catalog follow-up.
  auto hold = [s](const String& key, const String& value) {
    return s->ApplyChange(QVUISession::Change::Alone(key, value)).status;
  };
  if (!families) {
    hold(L"*ZQPCMID", m_strResultId);
  } else if (hold(L"*ZQPCMID", PaperCatalogEntryOfMember(*model, m_strResultId)) >= 0) {
    // The member's size name shows with its family while the conflict is.
    model->GetCurrentValue(L"*ZQSizeName", savedSize);
    const String size = MemberSizeName(*model, m_strResultId);
    // The size options are brought up to date after the family is written and before its size name
    // goes in; the way back below keeps the same order.
    s->UpdateSizeOptionList();
    sizeChanged = hold(L"*ZQSizeName", size) >= 0;
  }
  {
    wxWindow* parent = dynamic_cast<wxWindow*>(s->GetMainUI());
    // Modal, so the code that puts the values back runs only after the user has closed it.
    QVDlgConstraint conflict(m_instance, parent ? parent : this, Translate(L"Conflict"), String(), false, true);
    conflict.ShowModal();
  }
  // The entry could not be chosen: the job keeps its own entry in both modes.
  s->WriteValue(L"*ZQPCMID", savedId);
  // The size name is written back only when it was changed above.
  if (sizeChanged) {
    s->UpdateSizeOptionList();
    s->WriteValue(L"*ZQSizeName", savedSize);
  }
  (void)event;
}

// Fills a column the user brings back from the list's menu. The menu ids start at kAddFirst, so id
// kAddFirst + 2 means the third removed title; ids outside that range belong to other commands and
// are passed on.
void QVDlgPaperCatalog::OnAddColumn(wxCommandEvent& event) {
  const int n = event.GetId() - QVPCListCtrl::kAddFirst;
  const std::vector<String>& hidden = m_pList->GetRemovedColumns();
  if (n < 0 || std::size_t(n) >= hidden.size()) {
    event.Skip();
    return;
  }
  const int column = m_pList->GetMenuColumn();
  // Stays -1 when no catalog column has the title; the column then gets the default width and
  // FillColumn leaves it empty.
  int catalogColumn = -1;
  for (int c = 0; c < int(m_pCatalog->m_vCatalogAttributes.size()); ++c)
    if (HeaderOf(c) == hidden[std::size_t(n)]) catalogColumn = c;
  int width = 100;
  QVPaperCatalogColumn state;
  if (QVUIConfig* config = ConfigOf(m_instance))
    if (catalogColumn >= 0 &&
        config->FindPaperCatalogColumn(m_pCatalog->m_vCatalogAttributes[std::size_t(catalogColumn)].key, state) &&
        state.width > 0)
      width = state.width;
  m_pList->SetColumnWidth(column, width);
  FillColumn(column, catalogColumn);
}

// Draws the text centred in a filled box and returns the box's right edge, where the next one can
// start. A text of 40 by 13 at x = 28 gives a box of 56 by 17, the text at 36, and returns 84.
int QVDlgPaperCatalog::DrawLegendEntry(wxDC& dc, const wxString& text, const wxColour& box, int x, int y) {
  const wxSize extent = dc.GetTextExtent(text);
  const int width = extent.x + 16, height = extent.y + 4;
  dc.SetBrush(wxBrush(box));
  dc.DrawRectangle(x, y, width, height);
  dc.SetTextForeground(qvpaint::ThemeTextOn(box));
  dc.DrawText(text, x + (width - extent.x) / 2, y + 2);
  return x + width;
}

void QVDlgPaperCatalog::OnPaint(wxPaintEvent& event) {
  // A paint handler must create this object even if it draws nothing, or some platforms keep
  // sending paint events.
  wxPaintDC dc(this);
  dc.SetFont(m_pList->GetFont());
  // The boxes get their outline in the dialog's own background colour, so only the fill shows.
  dc.SetPen(wxPen(GetBackgroundColour()));
  // The legend follows the list's lower edge, in the gap that BuildList's spacer keeps free above
  // the buttons.
  const int y = m_pList->GetPosition().y + m_pList->GetSize().y + 10;
  QVUIConfig* config = ConfigOf(m_instance);
  const UIColour conflict = ConflictColour(config);
  const wxBitmap tray = m_pList->GetImageList(wxIMAGE_LIST_SMALL)
                            ? m_pList->GetImageList(wxIMAGE_LIST_SMALL)->GetBitmap(QVPCListCtrl::kImageInTray)
                            : wxBitmap();
  // Without the picture the legend still shows its texts.
  if (tray.IsOk()) dc.DrawBitmap(tray, 10, y + 1, true);
  // Filled with the background colour, this box looks like a plain label; starting at 28 leaves
  // room for the picture drawn at 10.
  int x = DrawLegendEntry(dc, Translate(L"In Tray"), GetBackgroundColour(), 28, y);
  x = DrawLegendEntry(dc, Translate(L"Conflict"), wxColour(conflict.red, conflict.green, conflict.blue), x, y);
  DrawLegendEntry(dc, Translate(L"In Tray") + L" & " + Translate(L"Conflict"), kInTrayConflict, x + 10, y);
  (void)event;
}
