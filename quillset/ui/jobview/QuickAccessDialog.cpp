/*
 * Lets the user build the quick access list by moving shortcuts between an offered and a chosen
 * list. m_currentIds holds the id of the row at the same index in m_current, so whatever changes
 * one must change the other in step. FillLists rebuilds both sides from a list of ids; Add, Remove
 * and the move buttons then edit them in place and finish with UpdateButtons. Nothing reaches the
 * session's configuration until OK calls SaveShortcuts. The session is looked up again in the
 * methods that need it and may be null.
 */
#include "quillset/ui/jobview/QuickAccessDialog.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/ui/mainwindow/QVFrameBase.h"
#include "quillset/ui/mainwindow/QVGroupContainer.h"
#include "quillset/registry/QVCtrlData.h"
#include "quillset/uitext/Translate.h"
#include "quillset/qvmanager/QVResourceManager.h"
#include "quillset/qvmanager/QVUIConfig.h"
#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/mainwindow/MainWindowRules.h"
#include "quillset/ui/mainwindow/QuickAccessRules.h"
#include "quillset/uibase/controls/GroupedList.h"
#include "quillset/uibase/controls/KeptSize.h"
#include "quillset/uibase/controls/ReaderName.h"

namespace {

QVFrameBase* MainFrame(int session) { return FrameOfSession(session); }

}  // namespace

QVDlgBasicView::QVDlgBasicView(int session, wxWindow* parent)
    : QVDlgContainer(session, parent, Translate(L"Customize Quick Access"), wxDefaultPosition, wxDefaultSize,
                     wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX) {
  // The lists must exist before FillLists runs, and so must the catalogue, which FillLists and
  // AddToAvailable ask what is offered.
  CreateControls();
  QVUISession* s = GetUISession(session);
  const ZQControlInfo* model = s ? s->GetControlInfo() : nullptr;
  if (!model) {
    // Without a session nothing is offered: an empty model stands in.
    int scope = 0, pdl = 0, lang = 0;
    m_noModel = std::make_unique<ZQControlInfo>(false, false, scope, pdl, lang, false);
  }
  const int32_t host = s && s->GetUIManager() ? s->GetUIManager()->GetKind() : kHostOPD;
  m_catalogue = std::make_unique<qvjob::ShortcutCatalogue>(
      model ? *model : *m_noModel, s, host, [model](const String& panel, std::vector<String>& keys) {
        if (!model) return;
        // The keys the window's panel shows, in its order.
        std::vector<String> all;
        model->GetGroupKeys(panel, all, false);
        for (const String& k : all)
          if (!model->IsHiddenInDriverUI(k)) keys.push_back(k);
      });
  m_catalogue->Collect(GetShortcutPanels());
  FillLists(StoredOrDefaults());
  // The size is taken once the lists are filled, and the fitted size then becomes the smallest one
  // allowed.
  SetSize(GetSizer()->GetMinSize());
  Fit();
  SetMinSize(GetSize());
  PlaceOnScreen();
  Bind(wxEVT_LISTBOX, &QVDlgBasicView::OnListSelection, this);
}

// Members go in reverse order of declaration, so m_catalogue is destroyed before the m_noModel it
// may have been built on. Keep that order in the class.
QVDlgBasicView::~QVDlgBasicView() = default;

std::vector<String> QVDlgBasicView::DefaultList() const {
  QVUISession* s = GetUISession(GetInstance());
  std::vector<String> keys;
  if (s && s->GetControlInfo()) qvmain::RemoveUnknownKeys(*s->GetControlInfo(), keys);
  return keys;
}

std::vector<String> QVDlgBasicView::StoredOrDefaults() const {
  QVUISession* s = GetUISession(GetInstance());
  QVUIConfig* config = s ? s->GetUIConfig() : nullptr;
  std::vector<String> list = config ? config->m_basicControlKeys : std::vector<String>();
  return list.empty() ? DefaultList() : list;
}

std::vector<StringPair> QVDlgBasicView::GetShortcutPanels() const {
  std::vector<StringPair> panels;
  if (QVFrameBase* frame = MainFrame(GetInstance()))
    if (frame->GetGroupContainer()) frame->GetGroupContainer()->GetPageIdsAndTitles(panels);
  return qvjob::ShortcutPanels(panels);
}

void QVDlgBasicView::CreateControls() {
  QVUISession* s = GetUISession(GetInstance());
  QVResourceManager* ids = s ? s->GetResourceManager() : nullptr;
  // The ids come from the session's resource manager, or from wxWidgets when there is none. They
  // are known only at run time, which is why OnButton compares members instead of using a switch.
  auto newId = [ids] { return ids ? static_cast<int>(ids->NewControlID()) : wxWindow::NewControlId(); };
  auto* main = new wxBoxSizer(wxVERTICAL);
  // Three columns with no vertical gap: offered list, Add and Remove, chosen list.
  auto* row = new wxFlexGridSizer(3, 0, FromDIP(6));

  auto* left = new wxBoxSizer(wxVERTICAL);
  left->Add(MakeKept<wxStaticText>(this, wxID_ANY, Translate(L"Available Shortcuts")), 0, wxBOTTOM, FromDIP(4));
  m_available = new CNVerticalHeaderCtrl(this, wxID_ANY, wxDefaultPosition, FromDIP(wxSize(160, 280)), 99);
  qvui::SetReaderName(m_available, Translate(L"Available Shortcuts"), qvui::ReaderRole::List);
  m_available->SetBackgroundColour(*wxWHITE);
  m_available->textColour = *wxBLACK;
  left->Add(m_available, 1, wxEXPAND);
  row->Add(left, 0, wxLEFT | wxRIGHT | wxEXPAND, FromDIP(10));

  auto* middle = new wxBoxSizer(wxVERTICAL);
  m_addId = newId();
  m_removeId = newId();
  middle->Add(MakeKept<wxButton>(this, m_addId, TranslateLabel(L"&Add") + L" >"), 0, wxEXPAND);
  middle->Add(MakeKept<wxButton>(this, m_removeId, L"< " + TranslateLabel(L"Remove")), 0, wxEXPAND | wxTOP,
              FromDIP(10));
  row->Add(middle, 0, wxALIGN_CENTER);

  auto* right = new wxBoxSizer(wxVERTICAL);
  right->Add(MakeKept<wxStaticText>(this, wxID_ANY, Translate(L"Current Shortcuts")), 0, wxBOTTOM, FromDIP(4));
  // Extended selection lets several rows be picked at once, so the handlers work on sets of
  // indices and not on a single row.
  m_current = new wxListBox(this, wxID_ANY, wxDefaultPosition, FromDIP(wxSize(160, 280)), 0, nullptr,
                            wxLB_EXTENDED | wxLB_HSCROLL);
  qvui::SetReaderName(m_current, Translate(L"Current Shortcuts"));
  right->Add(m_current, 1, wxEXPAND);
  auto* moves = new wxBoxSizer(wxHORIZONTAL);
  m_upId = newId();
  m_downId = newId();
  moves->Add(MakeKept<wxButton>(this, m_upId, Translate(L"Move Up")));
  moves->Add(MakeKept<wxButton>(this, m_downId, Translate(L"Move Down")), 0, wxLEFT, FromDIP(4));
  right->Add(moves, 0, wxTOP, FromDIP(10));
  row->Add(right, 0, wxLEFT | wxRIGHT | wxEXPAND, FromDIP(10));
  main->Add(row, 0, wxALL, FromDIP(10));

  // Defaults at the left, OK and Cancel (the base's) at the right.
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(MakeKept<wxButton>(this, kIdQuickAccessDefaults, TranslateLabel(L"&Defaults")), 0, wxLEFT, FromDIP(10));
  buttons->AddStretchSpacer(1);
  CreateButtons(buttons, wxALIGN_CENTER_VERTICAL | wxRIGHT, FromDIP(10));
  main->Add(buttons, 0, wxEXPAND | wxTOP | wxBOTTOM, FromDIP(10));

  m_available->SetFont(m_current->GetFont());
  m_available->groupFont = m_current->GetFont().Bold();
  // The OK button can be found only after CreateButtons has made it.
  if (wxWindow* ok = FindWindow(ID_DIALOG_OK)) {
    if (auto* button = dynamic_cast<wxButton*>(ok)) button->SetDefault();
  }
  SetSizer(main);
}

void QVDlgBasicView::AddPanelGroups() {
  for (const StringPair& panel : GetShortcutPanels()) m_available->AddGroup(panel.key, Translate(panel.value), true);
}

// Files one id under its panel's title in the left list. An id that is not offered, has no label
// or whose group cannot be found is dropped silently, so callers may pass any id, as Remove does.
void QVDlgBasicView::AddToAvailable(const String& id) {
  if (!m_catalogue->IsOffered(id)) return;
  QVUISession* s = GetUISession(GetInstance());
  const ZQControlInfo* model = s ? s->GetControlInfo() : nullptr;
  if (!model) return;
  String header;
  if (qvjob::IsShortcutSubPane(id)) {
    // A sub-pane must belong to one of the window's shortcut panels. Unlike an ordinary key, it
    // gets no second try among the model's groups.
    const String group = qvjob::FindGroupOfSubPane(*model, id);
    for (const StringPair& panel : GetShortcutPanels())
      if (panel.key == group) header = Translate(panel.value);
    if (header.empty()) return;
  } else {
    String group;
    // A result of 0 means that the group was found.
    if (model->GetGroupOfKey(id, group) != 0) return;
    for (const StringPair& panel : GetShortcutPanels())
      if (panel.key == group) header = Translate(panel.value);
    // The key's group may have no panel in the window; its title is then looked for among the
    // model's visible groups.
    if (header.empty()) {
      std::vector<StringPair> groups;
      model->GetVisibleGroups(groups, true);
      for (const StringPair& g : groups)
        if (g.key == group) header = Translate(g.value);
    }
  }
  const String label = m_catalogue->LabelOf(id);
  if (label.empty()) return;
  m_available->AddItem(header, label, id);
}

// Rebuilds both lists from scratch, so ids may be the stored list or the defaults and earlier
// unsaved edits are lost.
void QVDlgBasicView::FillLists(const std::vector<String>& ids) {
  m_currentIds.clear();
  m_current->Clear();
  m_available->Clear();
  m_available->UpdateVirtualSize(96);
  QVUISession* s = GetUISession(GetInstance());
  const ZQControlInfo* model = s ? s->GetControlInfo() : nullptr;
  for (const String& id : ids) {
    const String label = model ? qvjob::CurrentShortcutLabel(*model, s, id) : String();
    // An id without a label is left out of the list box and of m_currentIds alike, which keeps the
    // indices matched. It is then also absent from what SaveShortcuts compares. Without a model no
    // id has a label, so the right list stays empty.
    if (label.empty()) continue;
    m_current->Append(label);
    m_currentIds.push_back(id);
  }
  // The groups are added before any item, in the order of the window's panels, so a panel with
  // nothing to offer is added too.
  AddPanelGroups();
  // An offered shortcut goes to the left only when it is not already on the right, so none is
  // shown on both sides.
  for (const StringPair& offered : m_catalogue->Offered())
    if (std::find(m_currentIds.begin(), m_currentIds.end(), offered.key) == m_currentIds.end())
      AddToAvailable(offered.key);
  m_available->UpdateVirtualSize(96);
  m_available->PositionButtons();
  m_available->Refresh();
  UpdateButtons();
}

void QVDlgBasicView::EnableButton(int id, bool enable) {
  wxWindow* button = FindWindow(id);
  if (!button) return;
  // Focus moves to the chosen list before the button is disabled; otherwise a keyboard user would
  // be left on a control that no longer takes keys. Pressing Remove is such a case, since it
  // empties the selection and so disables its own button.
  if (!enable && FindFocus() == button) m_current->SetFocus();
  button->Enable(enable);
}

void QVDlgBasicView::UpdateButtons() {
  wxArrayInt picked;
  m_current->GetSelections(picked);
  std::vector<int> s(picked.begin(), picked.end());
  // The selection is put in ascending order before the move rules see it, without relying on the
  // order the list box reports.
  std::sort(s.begin(), s.end());
  EnableButton(m_addId, m_available->GetSelectedCount() > 0);
  EnableButton(m_removeId, !s.empty());
  const qvjob::MoveButtons moves = qvjob::MoveButtonStates(s, static_cast<int>(m_current->GetCount()));
  EnableButton(m_upId, moves.up);
  EnableButton(m_downId, moves.down);
}

// Gathers the picked rows into a block at `position` and rebuilds the list box from the result.
// The rows are taken out as id and label pairs so that the two stay together while they are
// reordered.
void QVDlgBasicView::MoveSelection(int position) {
  wxArrayInt picked;
  m_current->GetSelections(picked);
  std::vector<int> s(picked.begin(), picked.end());
  std::sort(s.begin(), s.end());
  std::vector<StringPair> items;
  for (unsigned i = 0; i < m_current->GetCount(); ++i) items.push_back({m_currentIds[i], m_current->GetString(i)});
  const std::vector<int> placed = qvjob::MoveSelectionBlock(items, s, position);
  m_current->Clear();
  m_currentIds.clear();
  for (const StringPair& item : items) {
    m_current->Append(item.value);
    m_currentIds.push_back(item.key);
  }
  // The moved rows are selected again at their new places, so pressing the same button again
  // carries them further.
  for (int i : placed) m_current->SetSelection(i);
  UpdateButtons();
}

// Returns true only when a new list was stored. Without a configuration, or when the decision
// finds no change, the stored list is left as it was.
bool QVDlgBasicView::SaveShortcuts() {
  QVUISession* s = GetUISession(GetInstance());
  QVUIConfig* config = s ? s->GetUIConfig() : nullptr;
  if (!config) return false;
  const qvjob::ShortcutSave save =
      qvjob::DecideShortcuts(config->m_basicControlKeys, DefaultList(), m_currentIds,
                             [this](const String& id) { return m_catalogue->IsOffered(id); });
  if (!save.changed) return false;
  config->m_basicControlKeys = save.list;
  // An emptied list is stored but not reported.
  if (!save.list.empty()) qvmain::ReportUsage(L"Quick Access", {{L"controls", save.joined}}, {});
  return true;
}

bool QVDlgBasicView::OnButton(int id) {
  // While popups are open, OK or Cancel may serve just to close them; the dialog then stays open
  // and nothing is saved.
  if ((id == ID_DIALOG_OK || id == ID_DIALOG_CANCEL) && ClosePopupsOnDialogButton(id)) return false;
  if (id == kIdQuickAccessDefaults) {
    FillLists(DefaultList());
    return true;
  }
  if (id == ID_DIALOG_OK) {
    // The caller of the modal dialog sees OK only if the stored list changed. Pressing OK without
    // a change ends as Cancel does.
    EndModal(SaveShortcuts() ? ID_DIALOG_OK : ID_DIALOG_CANCEL);
    return false;
  }
  if (id == ID_DIALOG_CANCEL) {
    EndModal(ID_DIALOG_CANCEL);
    return false;
  }
  if (id == m_addId) {
    wxArrayInt rows;
    m_available->GetSelections(rows);
    for (int row : rows) {
      const std::pair<wxString, wxString> entry = m_available->GetFlatRowEntry(row);
      int group = -1, item = -1;
      // A flat row can also be a group heading, which has no item index and is not a shortcut.
      if (!m_available->FlatToGroupItem(row, group, item) || item < 0) continue;
      m_currentIds.push_back(entry.first);
      // Added rows become selected, so they can be moved or removed again straight away.
      m_current->SetSelection(static_cast<int>(m_current->Append(entry.second)));
    }
    // The rows are deleted after the loop because deleting one inside it would shift the flat
    // indices still to be read.
    m_available->DeleteRows(rows);
    m_available->Refresh();
    UpdateButtons();
    return true;
  }
  if (id == m_removeId) {
    wxArrayInt picked;
    m_current->GetSelections(picked);
    std::vector<int> s(picked.begin(), picked.end());
    std::sort(s.begin(), s.end());
    // The ids are read before the rows are erased below. An id the catalogue does not offer is not
    // added on the left, so it simply leaves the dialog.
    for (int i : s) AddToAvailable(m_currentIds[static_cast<size_t>(i)]);
    m_available->UpdateVirtualSize(96);
    m_available->Refresh();
    // Deleting from the back keeps the smaller indices valid: with rows 1 and 3 picked, row 3 goes
    // first and row 1 is still the right one.
    for (auto it = s.rbegin(); it != s.rend(); ++it) {
      m_current->Delete(static_cast<unsigned>(*it));
      m_currentIds.erase(m_currentIds.begin() + *it);
    }
    UpdateButtons();
    return true;
  }
  if (id == m_upId || id == m_downId) {
    wxArrayInt picked;
    m_current->GetSelections(picked);
    if (picked.empty()) return true;
    std::vector<int> s(picked.begin(), picked.end());
    std::sort(s.begin(), s.end());
    // The position is where the block's first row lands. With rows 2 and 3 picked, Up gives 2 - 1
    // = 1 and Down gives 3 - 2 + 2 = 3, so the block then fills rows 3 and 4. With rows 1 and 4
    // picked, Down gives 4, which closes the gap and puts the last row one below its old place.
    MoveSelection(id == m_upId ? s.front() - 1 : s.back() - static_cast<int>(s.size()) + 2);
    return true;
  }
  return true;
}

void QVDlgBasicView::OnCommand(wxCommandEvent& event) {
  if (event.GetEventType() == wxEVT_BUTTON) {
    OnButton(event.GetId());
    return;
  }
  event.Skip();
}

void QVDlgBasicView::OnListSelection(wxCommandEvent& event) {
  event.Skip();
  // Selection events from other child lists travel up to the dialog as well, so the source is
  // checked.
  if (event.GetEventObject() == m_available || event.GetEventObject() == m_current) UpdateButtons();
}
