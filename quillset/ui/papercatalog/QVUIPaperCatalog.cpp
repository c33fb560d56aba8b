/*
 * Drives the combo boxes through which paper is chosen from the server's catalog: one for the
 * entry, one for the size name within a catalog family. Catalog ids and texts live in parallel
 * vectors, are grouped into a shown list, and become rows once separators are inserted, so rows
 * and entries are numbered differently and must be translated. A pick is read back as an id,
 * checked against the job, written to the key and then applied through the session, or handed to
 * the owning media dialog when there is one. If the check or the apply step fails, the control
 * returns to an earlier value. Programmatic selections are wrapped in the updating flag so that
 * they do not commit themselves.
 */
#include "quillset/ui/papercatalog/QVUIPaperCatalog.h"

#include <algorithm>
#include <memory>

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include "platform/os/Prompt.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/registry/QVCtrlData.h"
#include "quillset/uitext/Translate.h"
#include "quillset/qvmanager/QVServer.h"
#include "quillset/qvmanager/QVUIConfig.h"
#include "quillset/session/QVHostKinds.h"
#include "quillset/session/QVSessionFrame.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/containers/QVUIContainer.h"
#include "quillset/uibase/controls/Combo.h"
#include "quillset/uibase/controls/Events.h"
#include "quillset/uibase/controls/ImageCombo.h"
#include "quillset/uibase/controls/KeptSize.h"

namespace {

// The inner box that draws a picture before each row of its open list.
constexpr int kPictureChoice = 2;

const wchar_t kIdKey[] = L"*ZQPCMID";
const wchar_t kSizeNameKey[] = L"*ZQSizeName";

// Both spellings of "no entry" count, the empty id and "-1". The id "*" does not, so it goes
// through the same paths as a real entry.
bool IsNoEntry(const String& id) { return id.empty() || id.CmpNoCase(L"-1") == 0; }

String CatalogText(QVUISession* s, const wchar_t* text) {
  String labelled = text;
  if (s) s->GetCatalogLabel(labelled, text);
  return Translate(labelled);
}

bool IsFamilyMode(const ZQControlInfo* model) { return model && model->IsConfigModeOn(); }

// The server's catalog comes on first use: a control made over the model's
// options is that use, before it reads them.
const String& BringCatalogIn(int instance, const String& key) {
  // Handing the key straight back lets this call sit inside the base class initialiser, the one
  // place where it can run before the base constructor.
  if (QVUISession* s = GetUISession(instance)) s->UpdatePaperCatalogDependents(key);
  return key;
}

// The entry's check for the job, or for the owner's media item: a refusal of
// the page size alone passes on the driver hosts; any other warns unless the
// server prints to the document size.
bool CheckEntryFits(QVUIComboBox& control, QVDlgContainer* owner, bool refreshFirst, const String& id,
                    const String& memberId) {
  QVUISession* s = control.GetSession();
  // Without a session there is nothing to check against, so the entry passes.
  if (!s) return true;
  KeyValuePairList refused;
  bool fits = false;
  if (owner) {
    if (refreshFirst) owner->EnableCatalogControls(&control);
    fits = owner->CheckPaperCatalogEntry(id, refused, owner->GetCheckContext(&control), memberId);
  } else {
    if (refreshFirst) s->UpdatePageSizeOptions();
    fits = s->CheckPaperCatalogEntry(id, refused, memberId);
  }
  if (fits || qvpc::IsPageSizeOnlyRefusal(control.GetHostKind(), refused)) return true;
  QVServer* server = s->GetServer();
  // The server setting silences the prompt alone. The result is still false, so the caller treats
  // the entry as refused either way.
  if (!(server && server->IsRipToDocumentSize()))
    qvos::ShowPrompt(CatalogText(s, qvpc::PageSizeMismatchText()), Translate("Warning"), wxOK, nullptr);
  return false;
}

}  // namespace

void PlaceButtonBeside(wxWindow* list, wxWindow* button) {
  wxSizer* holder = list ? list->GetContainingSizer() : nullptr;
  if (!holder || !button) return;
  // A window may belong to one sizer at a time. Taking the button out before the list's position
  // is counted also keeps that count right when both share a sizer: [button, list] becomes [list],
  // position 0.
  if (wxSizer* old = button->GetContainingSizer()) old->Detach(button);
  const int at = [&] {
    int i = 0;
    for (wxSizerItem* item : holder->GetChildren()) {
      if (item->GetWindow() == list) return i;
      ++i;
    }
    return -1;
  }();
  // The position had to be found before this, since the list is no longer among the children
  // afterwards. With [label, list, note] the position is 1; detaching leaves [label, note], and
  // inserting the row at 1 puts it where the list was.
  holder->Detach(list);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(list, 0, wxALIGN_CENTER_VERTICAL);
  row->Add(button, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, list->FromDIP(4));
  if (at >= 0)
    holder->Insert(std::size_t(at), row, 0, wxBOTTOM, list->FromDIP(2));
  else
    holder->Add(row, 0, wxBOTTOM, list->FromDIP(2));
}

// ---- the catalog choice ----------------------------------------------------------------

QVUIPaperCatalog::QVUIPaperCatalog(int instance, wxWindow* parent, const String& key, long style, bool trailingRows)
    : QVUIComboBox(instance, parent, BringCatalogIn(instance, key), style, kPictureChoice), m_trailingRows(trailingRows) {
  SetUpPictureChoice();
  // The texts are read back while the box has no separators yet, so row i is still entry i. After
  // BuildGroupSeparators this loop would pick up separator rows too.
  if (CNComboBoxBase* combo = GetInnerBox())
    for (int i = 0; i < combo->GetCount(); ++i) m_catalogTexts.push_back(combo->GetString(i));
  if (const ZQControlInfo* model = GetModel()) model->GetOptionKeys(GetKey(), m_catalogIds);
  if (NeedsExtraOption()) m_catalogIds.push_back(String());
  // Ids lead: surplus texts are dropped and missing ones become empty, so an index valid for one
  // vector is valid for the other.
  m_catalogTexts.resize(m_catalogIds.size());
  m_list.ids = m_catalogIds;
  m_list.texts = m_catalogTexts;
  BuildGroupSeparators();
  const ZQControlInfo* model = GetModel();
  // In family mode the picker button depends on the stored option. A control without a model is
  // not in family mode and therefore gets the button.
  if (!IsFamilyMode(model) || (model && model->IsStoredOptionNotNo())) {
    m_select = MakeKept<wxButton>(this, wxID_ANY, Translate("Select") + "...", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "button");
    AddWindow(m_select, 2);
    PlaceButtonBeside(GetInnerBox(), m_select);
    SetItemCount(GetItemCount() + 1);
  }
}

QVUIPaperCatalog::QVUIPaperCatalog(int instance, wxWindow* parent, const String& key, const std::vector<String>& texts,
                                   const std::vector<String>& ids, long style, bool trailingRows)
    : QVUIComboBox(instance, parent, key, style | qvui::kStyleDeferItems, kPictureChoice),
      m_trailingRows(trailingRows) {
  m_currentId = L"*";
  m_givenLists = true;
  // The rows come from the caller's texts here, and must be in the box before separators are
  // inserted between them.
  FillItems(texts);
  SetUpPictureChoice();
  m_catalogIds = ids;
  m_catalogTexts = texts;
  m_catalogTexts.resize(m_catalogIds.size());
  m_list.ids = m_catalogIds;
  m_list.texts = m_catalogTexts;
  // Number of rows ahead of the groups. The ids {"-1", "*", "A"} give 2, while {"-1", "A"} give 1.
  m_list.lead = std::find(ids.begin(), ids.end(), String(L"*")) != ids.end() ? 2 : 1;
  if (ids.size() > 1) BuildGroupSeparators();
  const ZQControlInfo* model = GetModel();
  if (!IsFamilyMode(model) || (model && model->IsStoredOptionNotNo())) {
    m_select = MakeKept<wxButton>(this, wxID_ANY, Translate("Select") + "...", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "button");
    AddWindow(m_select, 2);
    PlaceButtonBeside(GetInnerBox(), m_select);
    SetItemCount(GetItemCount() + 1);
  }
}

void QVUIPaperCatalog::SetUpPictureChoice() {
  CNComboBoxBase* combo = GetInnerBox();
  QVUISession* s = GetSession();
  if (combo && s && s->GetUIConfig()) {
    const UIColour& c = s->GetUIConfig()->m_themeColour;
    combo->SetDisabledTextColour(wxColour(c.red, c.green, c.blue, c.alpha));
  }
  Bind(EVT_CNTEXTARROW_TOGGLED, &QVUIPaperCatalog::OnListOpening, this);
}

void QVUIPaperCatalog::OnListOpening(wxCommandEvent& event) {
  // Skipped first, so that other handlers get the notice whatever is decided below.
  event.Skip();
  // The picture choice tells of its list once the list exists, with id 0.
  // The same notice comes on up from the box once more: one set per list.
  auto* combo = dynamic_cast<CNComboBoxImage*>(GetInnerBox());
  // HasItemBitmaps() holds only when the last build had in-tray entries, so a list without them
  // opens with no picture work.
  if (event.GetId() == 0 && combo && event.GetEventObject() == combo->GetFace() && combo->GetPopup() &&
      !combo->GetPopup()->HasImages() && HasItemBitmaps())
    ShowItemBitmaps();
}

void QVUIPaperCatalog::ShowItemBitmaps() {
  CNComboBoxBase* combo = GetInnerBox();
  if (!combo) return;
  for (int row = 0; row < combo->GetCount(); ++row) {
    const int index = RowToEntryIndex(row);
    const bool entry = index >= 0 && std::size_t(index) < m_list.ids.size();
    // An empty id makes GetItemBitmap return wxNullBitmap, so separators are also given a value
    // and no row is passed over.
    combo->SetItemBitmap(row, GetItemBitmap(entry ? m_list.ids[std::size_t(index)] : String()));
  }
}

int QVUIPaperCatalog::RowToEntryIndex(int row) const {
  CNComboBoxBase* combo = GetInnerBox();
  if (!combo) return -1;
  const int index = qvpc::RowToEntryIndex(row, combo->GetSeparators(), combo->GetCount(), m_trailingRows);
  // Rows given from outside may outnumber the lists.
  return index >= 0 && std::size_t(index) < m_list.ids.size() ? index : -1;
}

int QVUIPaperCatalog::EntryIndexToRow(int index) const {
  CNComboBoxBase* combo = GetInnerBox();
  return combo ? qvpc::EntryIndexToRow(index, combo->GetSeparators()) : -1;
}

// On false, `id` is left as it was. OnButton and ApplyChoice ignore the result and go on with the
// empty string they passed in.
bool QVUIPaperCatalog::GetValue(String& id) {
  const int index = RowToEntryIndex(GetSelectedIndex());
  if (index < 0 || std::size_t(index) >= m_list.ids.size()) return false;
  id = m_list.ids[std::size_t(index)];
  return true;
}

bool QVUIPaperCatalog::ApplyValueText(const String& id) {
  // The model's no-value marker is no entry.
  if (!id.empty() && IsEmptyString(id)) return ApplyValueText(String());
  const auto at = std::find(m_list.ids.begin(), m_list.ids.end(), id);
  // An empty id without a row of its own counts as shown, though the selection does not move. Any
  // other unknown id is a failure, which LoadValue and HasValidSelection build on.
  if (at == m_list.ids.end()) return id.empty();
  SetUpdating(true);
  // The base version is called on purpose: it leaves m_currentId alone. CommitChoice needs the
  // previously applied id there to go back to when applying a new entry fails.
  QVUIComboBox::SelectIndex(EntryIndexToRow(int(at - m_list.ids.begin())));
  SetUpdating(false);
  return true;
}

void QVUIPaperCatalog::SelectIndex(int index) {
  QVUIComboBox::SelectIndex(index);
  String id;
  // Landing on a separator keeps the former id, so m_currentId does not become a row without an
  // entry.
  if (GetValue(id)) m_currentId = id;
  UpdateEntryToolTip();
}

// ---- the list --------------------------------------------------------------------------

void QVUIPaperCatalog::ShowItemTexts() {
  CNComboBoxBase* combo = GetInnerBox();
  if (!combo) return;
  combo->Clear();
  // These are bare rows without separators, colours or pictures. BuildGroupSeparators has to
  // follow with m_list unchanged, or rows and entries no longer match.
  for (const String& t : m_list.texts) combo->Append(t, true);
}

void QVUIPaperCatalog::BuildGroupSeparators() {
  CNComboBoxBase* combo = GetInnerBox();
  if (!combo) return;
  std::vector<int> rows;
  wxArrayString titles;
  for (const qvpc::SeparatorRow& r : qvpc::SeparatorRows(m_list.lead, m_list.inTray, m_list.favourites)) {
    rows.push_back(r.row);
    // An empty label gives an untitled separator and is not sent through Translate.
    titles.Add(*r.label ? wxString(Translate(r.label)) : wxString());
  }
  // Colours and pictures are set after this because RowToEntryIndex works from the separators the
  // box holds. Set earlier, they would land on rows that the insertion then shifts.
  combo->InsertTitledSeparators(rows, titles);
  m_inTrayShown = m_list.inTray > 0;
  // In-tray rows are green; the rows get their tray pictures (the picture
  // choice takes them again each time its list opens).
  for (int row = 0; row < combo->GetCount(); ++row) {
    const int index = RowToEntryIndex(row);
    if (index < 0) continue;
    const String& id = m_list.ids[std::size_t(index)];
    wxColour colour;
    if (GetItemColour(id, colour)) combo->SetItemColour(row, colour);
    const wxBitmap picture = GetItemBitmap(id);
    if (picture.IsOk()) combo->SetItemBitmap(row, picture);
  }
}

void QVUIPaperCatalog::Regroup() {
  const qvpc::ModelCatalogFacts facts(GetModel());
  // The shown list is built afresh from the full catalog vectors and the model's present facts, so
  // regrouping needs no new read of the options.
  m_list = qvpc::GroupCatalog(facts, m_catalogIds, m_catalogTexts, m_givenLists);
}

void QVUIPaperCatalog::ReloadCatalog() {
  // Once the lock is set at the end of an earlier load, further calls leave the lists and rows as
  // they are.
  if (m_reloadLocked) return;
  wxBusyCursor busy;
  m_catalogIds.clear();
  m_catalogTexts.clear();
  GetOptions(m_catalogTexts, NeedsExtraOption());
  if (const ZQControlInfo* model = GetModel()) model->GetOptionKeys(GetKey(), m_catalogIds);
  // The extra option has no key from the model. Its empty id goes last, to pair with the row that
  // GetOptions was asked to add.
  if (NeedsExtraOption()) m_catalogIds.push_back(String());
  m_catalogTexts.resize(m_catalogIds.size());
  Regroup();
  ShowItemTexts();
  BuildGroupSeparators();
  QVUISession* s = GetSession();
  if (s && !s->IsKeyNotFiltered(kIdKey)) m_reloadLocked = true;
}

void QVUIPaperCatalog::TakeListsFrom(const QVUIPaperCatalog& other) {
  // The catalog vectors are copied along with the shown list, so a later Regroup here starts from
  // the same entries. m_currentId is not copied, and no row is selected.
  m_list = other.m_list;
  m_catalogIds = other.m_catalogIds;
  m_catalogTexts = other.m_catalogTexts;
  ShowRows();
}

void QVUIPaperCatalog::ShowRows() {
  ShowItemTexts();
  BuildGroupSeparators();
}

void QVUIPaperCatalog::ResetItems() {
  Regroup();
  ShowItemTexts();
  BuildGroupSeparators();
  // The rows were cleared and filled again, so the job's value has to be looked up and selected
  // anew.
  LoadValue();
}

void QVUIPaperCatalog::ReloadCatalogOptions() {
  QVUISession* s = GetSession();
  const bool changed = s && s->UpdatePaperCatalogDependents(GetKey());
  // The lock skips the work only when nothing changed. After a change LoadValue still runs, even
  // though a locked ReloadCatalog returns at once.
  if (!changed && m_reloadLocked) return;
  ReloadCatalog();
  LoadValue();
}

bool QVUIPaperCatalog::GetItemColour(const String& id, wxColour& colour) const {
  if (!qvpc::ModelCatalogFacts(GetModel()).IsInTray(id)) return false;
  colour = *wxGREEN;
  return true;
}

wxBitmap QVUIPaperCatalog::GetItemBitmap(const String& id) const {
  const ZQControlInfo* model = GetModel();
  if (!model || id.empty() || id.CmpNoCase(L"-1") == 0 || id == L"*") return wxNullBitmap;
  // A negative number means the entry has no tray picture.
  const int32_t number = model->GetPaperCatalogTrayIcon(id);
  return number < 0 ? wxNullBitmap : model->GetTrayIcon(number);
}

void QVUIPaperCatalog::RefreshItems(bool onlySelected) {
  CNComboBoxBase* combo = GetInnerBox();
  const ZQControlInfo* model = GetModel();
  if (!combo || !model) return;
  int from = 0, to = combo->GetCount();
  if (onlySelected) {
    // A selection index of -1 is taken as row 0. With row 4 selected out of 10, the range is 4 up
    // to but excluding 5; in an empty box `to` stays 0 and the loop does not run.
    from = std::max(combo->GetSelectionIndex(), 0);
    to = std::min(from + 1, to);
  }
  for (int row = from; row < to; ++row) {
    const int index = RowToEntryIndex(row);
    if (index < 0) continue;
    const String& id = m_list.ids[std::size_t(index)];
    bool constrained = false;
    // Rows with an empty id are not asked about and stay enabled, so the choice of no entry cannot
    // be greyed here.
    if (!id.empty()) model->IsOptionConstrained(StringPair(GetKey(), id), constrained);
    combo->SetItemEnabled(row, !constrained);
    wxColour colour;
    if (GetItemColour(id, colour)) combo->SetItemColour(row, colour);
  }
  combo->Refresh();
}

void QVUIPaperCatalog::UpdateEntryToolTip() {
  CNComboBoxBase* combo = GetInnerBox();
  QVUISession* s = GetSession();
  const ZQControlInfo* model = GetModel();
  if (!combo || !s || !model) return;
  m_toolTip.clear();
  String id;
  KeyValuePairList settings;
  if (GetValue(id) && !IsNoEntry(id)) s->GetPaperCatalogKeyValues(id, settings);
  // A family's members differ in size, so page size and size name are left out of the family's
  // tooltip.
  if (IsFamilyMode(model)) {
    settings.RemoveAll(model->GetPageSizeKey(), false);
    settings.RemoveAll(kSizeNameKey, false);
  }
  for (const StringPair& p : settings) {
    String label;
    // A key without a display name is shown under its raw name rather than dropped.
    if (s->GetKeyDisplayName(p.key, label) < 0 || label.empty()) label = p.key;
    const String value = model->ShownValueText(p.key, p.value, -1);
    if (!m_toolTip.empty()) m_toolTip += "\n";
    m_toolTip += label + Translate(":") + " " + value;
  }
  // Set even when the text is empty, which clears the tooltip of the entry shown before.
  combo->SetToolTipText(m_toolTip);
}

// ---- applying an entry -----------------------------------------------------------------

ZQResult QVUIPaperCatalog::SelectEntry(const String& id) {
  UpdateEntryToolTip();
  // No entry is a success with nothing to apply. CommitChoice relies on that: a negative result
  // would make it roll back a pick of "-1".
  if (IsNoEntry(id)) return 0;
  ZQResult status = 0;
  if (m_owner) {
    m_owner->ShowCatalogEntry(id, this);
  } else {
    QVUISession* s = GetSession();
    if (!s) return ZQ_FAILED;
    status = s->ApplyPaperCatalogSelection(id, true);
    // Leaving before m_currentId changes is what lets the caller restore the earlier entry.
    if (status < 0) return status;
  }
  m_currentId = id;
  // The hook runs before the row is selected because an override may rebuild the list.
  // ApplyValueText then looks the id up in the rows as they are now.
  OnEntryApplied(StringPair(GetKey(), id), String());
  ApplyValueText(id);
  return status;
}

ZQResult QVUIPaperCatalog::SelectFamilyMember(const String& familyId, const String& memberId) {
  UpdateEntryToolTip();
  if (IsNoEntry(familyId)) return 0;
  ZQResult status = 0;
  if (m_owner) {
    m_owner->FillSizeNames(familyId, memberId, this);
  } else {
    QVUISession* s = GetSession();
    if (!s) return ZQ_FAILED;
    status = s->ApplyPaperCatalogEntries(familyId, memberId, true);
    if (status < 0) return status;
  }
  m_currentId = familyId;
  OnEntryApplied(StringPair(GetKey(), familyId), memberId);
  // The row shown is the family's, since the list holds family ids in this mode. The member id
  // travels only to the owner or session and to the hook.
  ApplyValueText(familyId);
  return status;
}

bool QVUIPaperCatalog::CheckPageSizeMatch(bool refreshFirst, const String& memberId) {
  String id;
  if (!GetValue(id) || id.CmpNoCase(L"-1") == 0 || id.empty()) return true;
  return CheckEntryFits(*this, m_owner, refreshFirst, id, memberId);
}

void QVUIPaperCatalog::RefreshGlossKey() {
  const ZQControlInfo* model = GetModel();
  QVUISession* s = GetSession();
  if (!model || !s) return;
  if (model->FindControl(L"*ZQGlossAdjustment"))
    s->Changes().Mention(L"*ZQGlossAdjustment");
  else if (model->FindControl(L"*ZQGlossAdjustmentD"))
    s->Changes().Mention(L"*ZQGlossAdjustmentD");
}

ZQResult QVUIPaperCatalog::CommitChoice(const String& memberId, bool fromBase) {
  QVUISession* s = GetSession();
  const ZQControlInfo* model = GetModel();
  if (!s || !model) return ZQ_FAILED;
  // Checked before anything is written, so reloading the job's value is enough to undo a refused
  // pick.
  if (!CheckPageSizeMatch(true, memberId)) {
    LoadValue();
    return ZQ_FAILED;
  }
  String id;
  if (!GetValue(id)) {
    // A separator or no row: nothing is written, the job's entry shows again.
    LoadValue();
    return 0;
  }
  // A media dialog's entry is its owner's to apply.
  const ZQResult status = m_owner ? 0 : SetKeyValue(id);
  if (status < 0) return status;
  s->UpdateSizeOptionList();
  // The key is already written when the entry's settings are applied, so a failure has to write
  // the old id back. With an owner nothing was written, and only the row returns.
  if (SelectEntry(id) < 0) {
    // The entry applied before comes back.
    if (ApplyValueText(m_currentId) && !m_owner) SetKeyValue(m_currentId);
    s->UpdateSizeOptionList();
  }
  if (id.CmpNoCase(L"-1") == 0 && IsFamilyMode(model)) {
    // No entry, no member's size: part of the pick, the write alone.
    s->ApplyChange(QVUISession::Change::Alone(kSizeNameKey, String(), this));
  }
  s->UpdatePaperCatalogKeyStates();
  if (fromBase) RefreshGlossKey();
  return status;
}

ZQResult QVUIPaperCatalog::CommitValue() {
  // Selections made by code run with the updating flag set. Without this guard, showing a value
  // would write it to the job.
  if (IsUpdating()) return 0;
  return CommitChoice(String(), true);
}

bool QVUIPaperCatalog::LoadValue() {
  bool ok = QVUIBaseControl::LoadValue();
  // The server's catalog comes on first use: an entry is missing only once
  // the catalog is in.
  if (!ok && !m_askingMissing)
    if (QVUISession* s = GetSession(); s && s->UpdatePaperCatalogDependents(GetKey())) {
      // The list is rebuilt and the lookup repeated only when the update reports a change;
      // otherwise the same lookup would fail again.
      ReloadCatalog();
      ok = QVUIBaseControl::LoadValue();
    }
  if (ok) {
    String id;
    if (GetValue(id)) m_currentId = id;
    RefreshGlossKey();
  } else if (!IsMultiJobSelection() && !m_askingMissing && !AskedAboutMissing()) {
    // Asked for one job only, and once: Yes commits the first row, and a
    // commit that cannot take it shows the job's value again unasked.
    QVUISession* s = GetSession();
    const String text = String::Format(
        CatalogText(s, L"The selected Paper Catalog cannot be found. Do you want to set Paper Catalog to \"%s\"?"),
        Translate("Not defined"));
    m_askingMissing = true;
    if (qvos::ShowPrompt(text, Translate("Error"), wxYES_NO | wxICON_ERROR, this) == wxYES) {
      // Not wrapped in SetUpdating, because CommitValue would then return without writing.
      // SelectIndex also makes the first row's id current.
      SelectIndex(0);
      CommitValue();
    }
    m_askingMissing = false;
  }
  UpdateEntryToolTip();
  return ok;
}

// Testing also records, so LoadValue calls this last in its condition; earlier, an entry could be
// marked as asked about with no question shown. Only the latest id is kept: after "A", "A" gives
// true, but after "A", "B" a new "A" gives false. An empty id equals the initial value and raises
// no question.
bool QVUIPaperCatalog::AskedAboutMissing() {
  String id;
  if (!ReadCurrentValue(id)) return false;
  if (id == m_askedMissingId) return true;
  m_askedMissingId = id;
  return false;
}

void QVUIPaperCatalog::SelectNotDefined() {
  CNComboBoxBase* combo = GetInnerBox();
  int row = combo ? combo->FindString(Translate("Not defined")) : -1;
  if (row < 0 || RowToEntryIndex(row) < 0) {
    const auto at = std::find(m_list.ids.begin(), m_list.ids.end(), String(L"-1"));
    row = at == m_list.ids.end() ? -1 : EntryIndexToRow(int(at - m_list.ids.begin()));
    // The row of no entry reads "Not defined", whatever the description
    // calls it.
    if (combo && row >= 0 && row < combo->GetCount()) combo->SetString(row, Translate("Not defined"), true);
  }
  SetUpdating(true);
  // Unlike ApplyValueText, this uses the overridden SelectIndex, so m_currentId follows the row.
  SelectIndex(row);
  SetUpdating(false);
  String id;
  if (!GetValue(id)) m_currentId = L"-1";
}

bool QVUIPaperCatalog::HasValidSelection(bool commit) {
  if (!ApplyValueText(m_currentId)) return false;
  return !commit || CommitValue() >= 0;
}

bool QVUIPaperCatalog::ApplyChoice(const String& id, bool reloadAfter) {
  QVUISession* s = GetSession();
  const ZQControlInfo* model = GetModel();
  if (!s || !model) return false;
  String work = id.empty() ? m_currentId : id;
  if (m_owner && id.empty() && IsFamilyMode(model)) {
    // The member of the current family in the owner's size name.
    String sizeName, member;
    if (m_owner->GetSizeNameText(sizeName, this) >= 0) s->UpdatePaperCatalogSelection(m_currentId, sizeName, member);
    if (!member.empty()) work = member;
  }
  // The flag is up while the picker is open, so changes to this control meanwhile are not
  // committed by CommitValue.
  SetUpdating(true);
  const bool chosen = SelectPaperCatalogEntry(work);
  SetUpdating(false);
  if (!chosen) return false;
  // The rows are rebuilt before the chosen id is looked up in them below.
  if (reloadAfter) ReloadCatalog();
  String member = work, family;
  if (!IsNoEntry(work) && IsFamilyMode(model)) {
    s->GetPaperCatalogFamilyOfMember(work, family);
    // The list shows families, the picker returns members. If "M3" of family "F1" was picked,
    // member is "M3" and work becomes "F1". Outside family mode work keeps the picked id and
    // member is cleared.
    work = family;
  } else {
    member.clear();
  }
  String before;
  GetValue(before);
  ApplyValueText(work);
  if (CommitChoice(member, false) < 0) {
    ApplyValueText(before);
    return false;
  }
  if (!family.empty()) {
    if (!m_owner) s->UpdateSizeOptionList();
    // CommitChoice applied the family alone; this second step applies the member that was actually
    // picked.
    if (SelectFamilyMember(family, member) >= 0 && m_owner) {
      SendControlEvent(this, wxEVT_TEXT);
      String sizeName;
      s->GetPaperCatalogSizeText(family, member, sizeName);
      m_owner->SetSizeNameText(sizeName, this);
    }
    if (!m_owner) s->UpdatePaperCatalogKeyStates();
    return true;
  }
  if (SelectEntry(work) >= 0) SendControlEvent(this, wxEVT_TEXT);
  return true;
}

void QVUIPaperCatalog::OnButton(wxCommandEvent& event) {
  if (!m_select || event.GetEventObject() != m_select) {
    QVUIComboBox::OnButton(event);
    return;
  }
  // The picker opens on the member of the family in the current size.
  String id;
  GetValue(id);
  const ZQControlInfo* model = GetModel();
  QVUISession* s = GetSession();
  // The row gives only a family id, so the member is worked out from that id and the job's size
  // name. If none is found, the picker opens on the family id itself.
  if (s && IsFamilyMode(model) && !IsNoEntry(id)) {
    String sizeName, member;
    model->GetCurrentValue(kSizeNameKey, sizeName);
    s->UpdatePaperCatalogSelection(id, sizeName, member);
    if (!member.empty()) id = member;
  }
  ApplyChoice(id, true);
}

bool QVUIPaperCatalog::SetValueSet(bool set) {
  QVUIBaseControl::SetValueSet(set);
  const int32_t host = GetHostKind();
  if (host != kHostVP && host != kHostServerPreset && host != kHostVKR) return false;
  const ZQControlInfo* model = GetModel();
  if (!model) return false;
  KeyValuePairList keys;
  model->GetPaperCatalogEntries(keys);
  for (const StringPair& k : keys) {
    std::vector<String> targets{k.key};
    // An entry that sets the page size also holds the print size, so both keys are locked and
    // released together.
    if (k.key.CmpNoCase(L"*PageSize") == 0) targets.push_back(L"*ZQPrintSize");
    for (const String& key : targets) GetSession()->States().LockKey(key, set);
  }
  return true;
}

// ---- the once-loaded form ------------------------------------------------------------------

QVUIPaperCatalogEx::QVUIPaperCatalogEx(int instance, wxWindow* parent, const String& key, long style,
                                       bool trailingRows)
    : QVUIPaperCatalog(instance, parent, key, style, trailingRows) {}

void QVUIPaperCatalogEx::ReloadCatalog() {
  std::unique_ptr<wxBusyCursor> busy(m_loaded ? nullptr : new wxBusyCursor);
  QVUIPaperCatalog::ReloadCatalog();
  // The rebuild does not select a row. The current entry is shown again if the new list has it;
  // otherwise the first row becomes current.
  if (!ApplyValueText(m_currentId)) SelectIndex(0);
  m_loaded = true;
}

void QVUIPaperCatalogEx::ReloadCatalogOptions() {
  // The dependents are brought up to date, but a change reloads nothing.
  if (QVUISession* s = GetSession()) s->UpdatePaperCatalogDependents(GetKey());
  // Only this path is limited to one load. ReloadOptions calls ReloadCatalog directly and still
  // rebuilds the list.
  if (!m_loaded) ReloadCatalog();
}

// ---- size names ------------------------------------------------------------------------

QVUISizeName::QVUISizeName(int instance, wxWindow* parent, const String& key, long style)
    : QVUIComboBox(instance, parent, key, style) {}

void QVUISizeName::FillSizeList(const String& entryId, const String& sizeName, bool custom) {
  const ZQControlInfo* model = GetModel();
  QVUISession* s = GetSession();
  if (!model || !s) return;
  String pageSize;
  model->GetCurrentValue(L"*PageSize", pageSize);
  const String name = qvpc::ResolveSizeName(GetHostKind(), sizeName, pageSize);
  StringPair pair(L"*PageSize", name);
  if (model->IsPageSizeKey(pair)) {
    // When the model recognises the pair as its page size key, the value is replaced by the
    // formatted custom size, and the names are requested as custom whatever the caller passed.
    pair.value = model->FormatCustomPageSize(-1);
    custom = true;
  }
  std::vector<String> names;
  model->GetPaperCatalogSizeNames(entryId, pair, custom, m_range.width, m_range.height, m_range.InForce(), names);
  QVServer* server = s->GetServer();
  if (server && server->IsCustomSizeWithPaperCatalog() && !names.empty()) names.push_back(Translate("Custom"));
  // Taken before filtering, so the prompt row appears even if the filter drops every name: three
  // names with none left still give one row, "Choose...".
  const bool any = !names.empty();
  std::vector<String> rows;
  const String pageKey = model->GetPageSizeKey();
  for (const String& n : names) {
    // With a size name given, the request above already carried the size, so names are filtered
    // only when it is empty.
    if (m_pageSizeFilter && name.empty()) {
      KeyValuePairList changed;
      s->GetPaperCatalogSizeKeyValues(entryId, n, changed);
      const String value = FindPairValue(changed, pageKey);
      bool constrained = false;
      if (!value.empty()) model->IsOptionConstrained(StringPair(pageKey, value), constrained);
      if (value.empty() || !model->IsSizeInCatalog(value) || constrained) continue;
    }
    rows.push_back(n);
  }
  qvpc::SortSizeNames(rows);
  // Inserted after sorting, or the prompt would be sorted in among the names.
  if (m_prompt && name.empty() && any) rows.insert(rows.begin(), Translate("Choose") + "...");
  wxArrayString texts;
  for (const String& r : rows) texts.Add(r);
  SetItems(texts, true);
  SelectIndex(0);
}

ZQResult QVUISizeName::ApplySizeName(const String& sizeName, const String& entryId) {
  if (sizeName.empty()) return 0;
  if (m_owner) return m_owner->SelectPaperCatalog(sizeName, entryId, this);
  QVUISession* s = GetSession();
  return s ? s->ApplySizeName(sizeName, entryId) : ZQ_FAILED;
}

bool QVUISizeName::CheckSizeName(bool refreshFirst) {
  const ZQControlInfo* model = GetModel();
  QVUISession* s = GetSession();
  if (!model || !s) return true;
  String pcmid, name, member;
  model->GetCurrentValue(kIdKey, pcmid);
  if (pcmid.CmpNoCase(L"-1") == 0) return true;
  wxString shown;
  GetValueText(shown);
  name = shown;
  // In config mode the entry is a family, so the shown name is resolved to its member. Otherwise
  // member stays empty and the entry alone is checked.
  if (model->IsConfigModeOn()) s->UpdatePaperCatalogSelection(pcmid, name, member);
  if (member.CmpNoCase(L"-1") == 0) return true;
  return CheckEntryFits(*this, m_owner, refreshFirst, pcmid, member);
}

ZQResult QVUISizeName::ApplySizeNameToJob(const String& sizeName, bool onlyApplicable) {
  const ZQControlInfo* model = GetModel();
  QVUISession* s = GetSession();
  if (!model || !s) return ZQ_FAILED;
  String pcmid;
  model->GetCurrentValue(kIdKey, pcmid);
  KeyValuePairList list;
  // For "-1" the list stays empty: no size settings are written, but the id is still announced and
  // reported below.
  if (pcmid.CmpNoCase(L"-1") != 0) {
    s->GetPaperCatalogSizeKeyValues(pcmid, sizeName, list);
    model->ApplyUserPageSize(list);
  }
  if (s->SetKeyValueList(list, onlyApplicable, true) < 0) return ZQ_FAILED;
  // The catalog entry's controls show it again with the size it now holds.
  s->Changes().Mention(kIdKey);
  // Added after the settings were written, so the id is reported to the job overview without being
  // written again.
  list.push_back(StringPair(kIdKey, pcmid));
  if (QVSessionFrame* frame = GetFrame())
    for (const StringPair& p : list) {
      String value;
      // Values are read back from the model, because what it holds after the write can differ from
      // what the list asked for.
      if (!p.key.empty()) model->GetCurrentValue(p.key, value);
      frame->UpdateJobOverview(p.key, value);
    }
  s->UpdatePaperCatalogKeyStates();
  return 0;
}

ZQResult QVUISizeName::CommitValue() {
  if (IsUpdating()) return 0;
  if (!CheckSizeName(true)) {
    LoadValue();
    return ZQ_FAILED;
  }
  String value;
  if (!GetStoredValue(value)) return 0;  // the prompt row
  const ZQResult status = SetKeyValue(value);
  if (status < 0) return status;
  return ApplySizeNameToJob(value, true);
}

void QVUISizeName::ReloadCatalogOptions() {
  const ZQControlInfo* model = GetModel();
  if (!model) return;
  if (m_owner) {
    // The owner re-checks its size name when the dependents changed.
    QVUISession* s = GetSession();
    if (s && s->UpdatePaperCatalogDependents(GetKey())) m_owner->ReloadCatalogKeepSizeName();
    return;
  }
  String pcmid, sizeName;
  model->GetCurrentValue(kIdKey, pcmid);
  model->GetCurrentValue(kSizeNameKey, sizeName);
  // The empty size name asks for the list without narrowing it to one size. FillSizeList ends on
  // its first row, so LoadValue must follow to show the job's own name.
  FillSizeList(pcmid, String(), false);
  LoadValue();
}
