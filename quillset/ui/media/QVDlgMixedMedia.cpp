/*
 * Runs a media dialog whose controls change the job while it is open and whose end gives the job
 * its old values back. OnCommand finds the control behind an event, records its key, routes the
 * event and hands the id to CanEnd. For a control, CanEnd follows its links to dependent controls
 * through OnControlChanged; for OK and Cancel it goes on to EndWithButton. Concrete dialogs supply
 * layout, validation and catalog refresh through virtual hooks, so Initialise must be called after
 * construction: a base constructor cannot reach their overrides.
 */
#include "quillset/ui/media/QVDlgMixedMedia.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>

#include "platform/os/Prompt.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMMRangeList.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaSettings.h"
#include "quillset/registry/QVCtrlData.h"
#include "quillset/uitext/Translate.h"
#include "quillset/qvmanager/QVResourceManager.h"
#include "quillset/qvmanager/QVUIConfig.h"
#include "quillset/session/QVHostKinds.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/bookletcontrols/BookletCalculator.h"
#include "quillset/ui/containers/QVUIContainer.h"
#include "quillset/ui/controls/ControlRules.h"
#include "quillset/ui/controls/QVUIPageSize.h"
#include "quillset/ui/media/MediaRules.h"
#include "quillset/ui/media/QVDlgMMPageRange.h"
#include "quillset/ui/media/QVMediaDialogOwner.h"
#include "quillset/ui/media/QVUIMedia.h"
#include "quillset/ui/papercatalog/PaperCatalogRules.h"
#include "quillset/ui/papercatalog/QVUIPaperCatalog.h"
#include "quillset/uibase/controls/Combo.h"
#include "quillset/uibase/controls/ComboBase.h"
#include "quillset/uibase/controls/Measure.h"
#include "quillset/uibase/controls/TextCtrl.h"
#include "quillset/uibase/paint/ThemeColours.h"

namespace {

const wxColour kDlgBackground(230, 230, 230);
const wxColour kDlgBand(215, 215, 215);
const wxColour kDlgLine(200, 200, 200);

}  // namespace

// ---- the scrolled header text --------------------------------------------------------

myScrollText::myScrollText(wxWindow* parent, const wxArrayString& lines, const wxSize& size)
    : wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, size, wxHSCROLL | wxVSCROLL, "panel"), m_lines(lines) {
  // The rate of 0 turns sideways scrolling off, as the lines arrive already wrapped; downwards one
  // step is 10 pixels.
  SetScrollRate(0, 10);
  qvpaint::SetColours(this, kDlgBand);
  SetSizer(new wxBoxSizer(wxVERTICAL));
  Bind(wxEVT_PAINT, &myScrollText::OnPaint, this);
}

void myScrollText::OnPaint(wxPaintEvent& event) {
  wxPaintDC dc(this);
  DoPrepareDC(dc);
  dc.SetFont(GetFont());
  const int line = GetCharHeight();
  for (std::size_t i = 0; i < m_lines.size(); ++i) dc.DrawText(m_lines[i], 0, int(i) * line);
  event.Skip();
}

// ---- construction and end ------------------------------------------------------------

QVDlgMixedMedia::QVDlgMixedMedia(int instance, wxWindow* parent, QVMediaDialogOwner* owner, const wxString& title,
                                 const wxPoint& pos, const wxSize& size, long style)
    : QVDlgContainer(instance, parent, title, pos, size, style), m_owner(owner) {
  // Both values are read before a panel exists, because CreateMediaPanel relabels the custom
  // option. The destructor uses the saved size and RestoreCustomLabel the label; without a model
  // both stay empty.
  if (const ZQControlInfo* model = Model()) {
    m_savedCustomSize = model->FormatCustomPageSize(-1);
    model->ValueToDisplay(GetSizeKey(), GetCustomSizeOption(), m_customLabel);
  }
  qvpaint::SetColours(this, kDlgBackground);
  // The dialog's controls take fresh ids from 30000 on.
  if (QVUISession* s = GetUISession(instance))
    if (QVResourceManager* ids = s->GetResourceManager()) ids->SetIDMode(1, true);
  Bind(QVEVT_CHECK_CUSTOM_SIZE, &QVDlgMixedMedia::OnCatalogQuery, this);
  Bind(QVEVT_CHECK_CATALOG_ENTRY, &QVDlgMixedMedia::OnCatalogQuery, this);
  Bind(QVEVT_CATALOG_RELOADED, &QVDlgMixedMedia::OnCatalogQuery, this);
  Bind(wxEVT_CLOSE_WINDOW, &QVDlgMixedMedia::OnCloseBox, this);
  Bind(wxEVT_CHAR_HOOK, &QVDlgMixedMedia::OnCharHook, this);
}

void QVDlgMixedMedia::OnCharHook(wxKeyEvent& event) {
  // A key in an open drop-down's list (a window of its own) is the list's:
  // Enter takes its row and Escape closes it, not the dialog.
  auto* source = dynamic_cast<wxWindow*>(event.GetEventObject());
  if (source && wxGetTopLevelParent(source) != this) {
    event.Skip();
    return;
  }
  const int key = event.GetKeyCode();
  if (key == WXK_ESCAPE && event.GetModifiers() == wxMOD_NONE) {
    CanEnd(ID_DIALOG_CANCEL);
    return;
  }
  // A focused push button keeps Enter for itself. Elsewhere OnEnterKey may take the key, and when
  // it returns false the key goes on as usual.
  if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && event.GetModifiers() == wxMOD_NONE &&
      !dynamic_cast<wxButton*>(wxWindow::FindFocus()) && OnEnterKey())
    return;
  event.Skip();
}

QVDlgMixedMedia::~QVDlgMixedMedia() {
  // The custom size goes back only here, not in EndWithButton, so it still holds the dialog's
  // value after the modal loop has ended. SetKeepCustomSize(true) leaves it as it is.
  QVUISession* session = Model() ? GetUISession(GetInstance()) : nullptr;
  if (session && !m_keepCustomSize && !m_savedCustomSize.empty()) session->States().SetCustomPageSize(m_savedCustomSize);
}

void QVDlgMixedMedia::ShowAddedEntry(const ZQMixedMediaSettings& lists) {
  const ZQMMRangeList* shared = lists.GetList(-1);
  // With 5 shared entries the last index is 4. If a pad back cover takes that last place, the
  // added entry is the one before it, index 3. Without a shared list the count starts from -1.
  int32_t index = shared ? int32_t(shared->GetEntryCount()) - 1 : -1;
  if (lists.FindPadBackCover(-1) != -1) --index;
  m_owner->InsertEntryRow(index, -1);
  m_owner->Reload(true);
}

void QVDlgMixedMedia::ShowRangeCheckError(QVUIRangeText* field, int32_t code) {
  if (code < 0) {
    const ZQMixedMediaInfo* mm = m_owner ? m_owner->GetMixedMediaInfo() : nullptr;
    const ZQMMRangeList* shared = mm && mm->GetSettings() ? mm->GetSettings()->GetList(-1) : nullptr;
    // With no shared list the code becomes 0, and the owner is still asked for the text of that
    // code.
    code = shared ? shared->m_iLastCheckCode : 0;
  }
  if (m_owner) qvos::ShowPrompt(m_owner->GetRangeErrorText(code), Translate("Error"), wxOK | wxICON_ERROR, this);
  if (field && field->GetText()) field->GetText()->SetFocus();
}

bool QVDlgMixedMedia::RefuseRemovedEntry() {
  if (!m_owner || !m_owner->IsEditingEntry() || !m_owner->IsEditedEntryRemoved()) return false;
  qvos::ShowPrompt(Translate(qvmedia::RemovedEntryText()), Translate("Error"), wxOK | wxICON_ERROR, this);
  return true;
}

// The first of the edited entries stands for the selection. The output index is left untouched
// when nothing is being edited, so callers should read it only after a non-null result.
const ZQMixedMediaInfo* QVDlgMixedMedia::EditedEntry(int32_t& entry) const {
  if (!m_owner || !m_owner->IsEditingEntry()) return nullptr;
  const std::vector<int32_t> edits = m_owner->GetEditEntries();
  if (edits.empty()) return nullptr;
  entry = edits.front();
  return m_owner->GetMixedMediaInfo();
}

const ZQControlInfo* QVDlgMixedMedia::Model() const {
  QVUISession* s = GetUISession(GetInstance());
  return s ? s->GetControlInfo() : nullptr;
}

QVUISession* QVDlgMixedMedia::Session() const { return GetUISession(GetInstance()); }

String QVDlgMixedMedia::GetSizeKey() const {
  QVUISession* s = GetUISession(GetInstance());
  return s && IsDriverHostKind(s->GetHostKind()) ? String(L"*ZQPrintSize") : String(L"*PageSize");
}

// Must test the host in the same way as GetSizeKey: the option returned here is looked up under
// that key, and a mismatch would pair "CustomPrintSize" with "*PageSize".
String QVDlgMixedMedia::GetCustomSizeOption() const {
  QVUISession* s = GetUISession(GetInstance());
  return s && IsDriverHostKind(s->GetHostKind()) ? String(L"CustomPrintSize")
                                                  : ZQControlInfo::GetCustomPageSizeOption();
}

void QVDlgMixedMedia::Initialise(bool fill) {
  // The layout comes first because the steps below read m_front: without it no margin is recorded
  // and no synthetic key is found.
  BuildLayout(fill);
  if (m_front)
    for (QVUIBase* c : m_front->Controls())
      if (c->GetControlKind() == qvui::kKindMargin) RecordChangedKey(c->GetKey());
  SetSyntheticOptionFlags(true);
  if (fill) CompleteInitialisation();
}

void QVDlgMixedMedia::CompleteInitialisation() {
  RefreshAll();
  if (m_front) m_front->EnablePanel(true);
  RefreshControls();
  RefreshCatalogChoices(false);
  // The default panel kind of -1 stands for a dialog without a back side, whose back choices are
  // then not refreshed.
  if (GetBackPanelKind() != -1) RefreshCatalogChoices(true);
  if (IsPanelActive(false) && m_front) m_front->UpdateCatalogKeyControls();
  if (IsPanelActive(true) && m_back) m_back->UpdateCatalogKeyControls();
}

bool QVDlgMixedMedia::AddHeaderRow(wxWindow* parent, wxSizer* sizer, const wxString& label, const wxString& text) {
  wxStaticText* title = CreateStaticText(parent, label + Translate(": "), false);
  wxFont bold = title->GetFont();
  bold.MakeBold();
  title->SetFont(bold);
  qvpaint::SetColours(title, kDlgBand);
  if (text.empty()) {
    sizer->Add(title, 0, wxLEFT, FromDIP(16));
    return false;
  }
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(title, 0);
  wxStaticText* shown = CreateStaticText(parent, wxString(), false);
  // The label is still empty here, so its width is close to nothing and the text wraps near 308
  // pixels. The floor of 40 keeps the width usable: a label 290 wide would leave 18 and be raised
  // to 40.
  const int wrap = std::max(40, 308 - shown->GetSize().x);
  wxString broken = text;
  SplitTextIntoLines(shown, broken, wrap, false);
  if (qvmedia::HeaderScrolls(broken)) {
    const wxArrayString lines = wxSplit(broken, '\n', 0);
    const int line = parent->GetCharHeight();
    auto* scroll = new myScrollText(
        parent, lines, wxSize(wrap + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, parent), 4 * line));
    // The lines are painted, not child windows, so this spacer gives the scrolled window its
    // virtual height. For 9 lines of 16 pixels it is 144 high behind a view of 64, and FitInside
    // turns the difference into scroll range.
    scroll->GetSizer()->Add(wrap, int(lines.size()) * line);
    scroll->FitInside();
    row->Add(scroll, 0);
    // This label served to measure the wrapping; the scrolled text takes its place in the row.
    shown->Destroy();
  } else {
    qvpaint::SetColours(shown, kDlgBand);
    shown->SetLabel(broken);
    row->Add(shown, 0);
  }
  sizer->Add(row, 0, wxLEFT | wxRIGHT, FromDIP(16));
  return true;
}

void QVDlgMixedMedia::CreateMediaPanel(int32_t entryKind, bool coverPair) {
  auto* panel = new QVUIMedia(GetInstance(), this, this, m_owner, entryKind, coverPair);
  if (GetSizer()) GetSizer()->Add(panel, 0, wxEXPAND);
  // Just this kind fills the back side; any other kind becomes the front panel. The relabelling
  // and the recording below run for the front alone.
  if (entryKind == qvmedia::kBackCover) {
    m_back = panel;
    return;
  }
  m_front = panel;
  RelabelCustomSize();
  // A custom size is spread over units, width and height, so the three keys are recorded together;
  // restoring only some of them would mix the old size with the new.
  if (const ZQControlInfo* model = Model()) {
    RecordChangedKey(model->GetCustomUnitsKey());
    RecordChangedKey(model->GetCustomWidthKey());
    RecordChangedKey(model->GetCustomHeightKey());
  }
}

void QVDlgMixedMedia::RelabelCustomSize() {
  QVUISession* s = GetUISession(GetInstance());
  const ZQControlInfo* model = Model();
  if (!s || !model || !s->GetUIConfig() || s->GetUIConfig()->m_customPageSize.empty()) return;
  model->ValueToDisplay(GetSizeKey(), GetCustomSizeOption(), m_customLabel);
  String shown;
  // A negative result or an empty text leaves the option's label alone. m_relabelled is set only
  // once the text has been replaced, so it tells RestoreCustomLabel that there is something to
  // undo.
  if (model->ValueToDisplayWithSize(ZQControlInfo::GetCustomPageSizeKey(), s->GetUIConfig()->m_customPageSize, shown,
                                    -1) < 0 ||
      shown.empty())
    return;
  GetUISession(GetInstance())->SetOptionText(GetSizeKey(), GetCustomSizeOption(), shown);
  m_relabelled = true;
}

void QVDlgMixedMedia::SetPageSizeChoices(const wxArrayString& texts) {
  auto* size = dynamic_cast<QVUIPageSize*>(FindControlForKey(GetSizeKey(), 0));
  // The class alone is not enough: a control of this class but of another kind keeps its own
  // items.
  if (!size || size->GetControlKind() != qvui::kKindPageSize) return;
  size->SetItems(texts, false);
  size->FillPageSizes(false, qvui::kStyleItemBitmap | qvui::kStyleStateIcons);
}

String QVDlgMixedMedia::GetPaperRangeText() {
  auto* range = dynamic_cast<UIBase_X*>(FindControlForKey(L"PaperRange", 0));
  if (!range) return String();
  wxString text;
  range->GetValueText(text);
  return text;
}

// ---- the panels ----------------------------------------------------------------------

QVUIBase* QVDlgMixedMedia::FindControlById(int id) {
  // Rejects 0 and negative ids such as wxID_ANY before they can match by accident. A control
  // answers to its first id, its window id or an id it owns, and the first match in container
  // order wins.
  if (id <= 0) return nullptr;
  for (QVUIBase* c : GetSettingsContainer()->Controls())
    if (c->GetFirstId() == id || c->GetId() == id || c->OwnsId(id)) return c;
  return nullptr;
}

QVUIBase* QVDlgMixedMedia::FindControlForKeySide(const String& key, bool back) {
  if (QVUIMedia* panel = PanelOf(back)) return panel->FindKeyControl(key, 0);
  // Without a panel, the front side falls back to the whole container. The back side returns null
  // instead, so that a caller never takes a front control for a back one.
  return back ? nullptr : GetSettingsContainer()->FindControlByKey(key);
}

void QVDlgMixedMedia::CollectPanelValues(std::vector<StringPair>& values, bool back) {
  QVUIMedia* panel = PanelOf(back);
  if (!panel) return;
  const ZQControlInfo* model = Model();
  for (QVUIBase* c : panel->Controls()) {
    if (!c) break;
    String value;
    // Controls without a readable value are left out. Hidden controls and those not bound to a
    // setting still count here, unlike in CollectPanelSettingValues.
    if (!ReadMediaControlValue(c, value)) continue;
    values.push_back(StringPair(c->GetKey(), value));
    // A custom size goes with its width and height.
    auto* size = dynamic_cast<QVUIPageSize*>(c);
    // One control can yield two pairs: a "*PageSize" control set to a custom size adds its choice
    // and then the measurements under the custom page size key. Another page size key puts them
    // under "*CustomPrintSize".
    if (size && model && model->IsPageSizeKey(StringPair(c->GetKey(), value)) && !size->GetCustomSizeValue().empty())
      values.push_back(StringPair(c->GetKey() == L"*PageSize" ? ZQControlInfo::GetCustomPageSizeKey()
                                                             : String(L"*CustomPrintSize"),
                                  size->GetCustomSizeValue()));
  }
}

void QVDlgMixedMedia::CollectPanelSettingValues(std::vector<StringPair>& values, bool back) {
  QVUIMedia* panel = PanelOf(back);
  if (!panel) return;
  for (QVUIBase* c : panel->Controls()) {
    // Narrower than CollectPanelValues: a control must be shown and its key known to the model,
    // and no extra pair is added for a custom size.
    if (!c || !c->IsShown() || !IsSettingControl(c)) continue;
    String value;
    if (ReadMediaControlValue(c, value)) values.push_back(StringPair(c->GetKey(), value));
  }
}

void QVDlgMixedMedia::CollectSyntheticKeys(std::vector<String>& keys) {
  const ZQControlInfo* model = Model();
  if (!m_front || !model) return;
  for (QVUIBase* c : m_front->Controls())
    if (IsSettingControl(c) && model->IsSyntheticSetting(c->GetKey())) keys.push_back(c->GetKey());
}

int32_t QVDlgMixedMedia::StoreEntry(int32_t kind, const std::vector<StringPair>& values, const String& rangeText,
                                    int32_t index) {
  const ZQMixedMediaInfo* mm = m_owner ? m_owner->GetMixedMediaInfo() : nullptr;
  const ZQMixedMediaSettings* lists = mm ? mm->GetSettings() : nullptr;
  if (!lists) return -1;
  // The range joins an entry of the kind with the same settings; a new entry
  // takes the settings of the one at the index with these over them.
  int32_t stored = Session()->States().FindOrAddMixedMediaEntry(kind, values, rangeText, index);
  // A refusal goes back to the caller unchanged, with the owner's list and current entry
  // untouched.
  if (stored < 0) return stored;
  m_owner->Reload(true);
  // The reload comes first, so the owner has read the entry before it is made current. The entry
  // is named by its id, looked up from the index just stored.
  m_owner->SetCurrentEntryId(lists->GetEntryId(stored, -1));
  return stored;
}

bool QVDlgMixedMedia::IsSettingControl(QVUIBase* control) const {
  const ZQControlInfo* model = Model();
  return control && model && model->FindControl(String(control->GetKey())) != nullptr;
}

void QVDlgMixedMedia::EnablePanel(bool on, bool back) {
  if (QVUIMedia* panel = PanelOf(back)) panel->EnablePanel(on);
}

bool QVDlgMixedMedia::SetPanelCoverState(int state, bool back) {
  if (QVUIMedia* panel = PanelOf(back))
    if (panel->ApplyCoverState(state, back)) panel->UpdateCatalogControlState();
  return false;
}

void QVDlgMixedMedia::ApplyPanelValues(const std::vector<StringPair>& values, bool back) {
  QVUIMedia* panel = PanelOf(back);
  if (!panel) return;
  // The catalog choice first: choosing its entry sets the media it holds,
  // which the entry's own values then follow.
  std::vector<QVUIBase*> controls;
  for (QVUIBase* c : panel->Controls()) {
    if (!c) break;
    // Putting catalogs in front leaves the other controls in panel order. Applied after them, a
    // catalog could overwrite values of the stored entry that were already set.
    if (dynamic_cast<QVUIPaperCatalog*>(c)) controls.insert(controls.begin(), c);
    else controls.push_back(c);
  }
  for (QVUIBase* c : controls) {
    const String* value = ZQMMSetting::FindValue(values, c->GetKey());
    if (value) {
      auto* size = dynamic_cast<QVUIPageSize*>(c);
      const String* custom =
          size ? ZQMMSetting::FindValue(values, c->GetKey() == L"*PageSize" ? ZQControlInfo::GetCustomPageSizeKey()
                                                                           : String(L"*CustomPrintSize"))
               : nullptr;
      if (auto* catalog = dynamic_cast<QVUIPaperCatalog*>(c)) {
        // "False" or an empty text under the custom key counts as no custom size; such a value
        // falls through to ApplyValueText below.
        catalog->SelectEntry(*value);
      } else if (size && *value == size->GetCustomSizeOption() && custom && !custom->empty() && *custom != L"False") {
        // The entry's own custom size, not the job's.
        String text = *custom;
        size->ValueToDisplay(*value, text);
      } else if (!c->ApplyValueText(*value) && ZQMMSetting::IsWildcard(*value) &&
                 c->GetControlKind() == qvui::kKindPageSize && c->GetSelectedIndex() < 0) {
        // A size choice without a "Document Setting" row shows the document's
        // own size for the wildcard, as it did when the panel was built.
        c->LoadValue();
        if (c->GetSelectedIndex() < 0) c->SelectIndex(0);
      }
    }
    // Runs after each control, not once at the end, because a link can change which items a later
    // control offers, and the next value is applied against those items.
    RefreshControls();
  }
  panel->SetSecondCoverValue(values);
}

bool QVDlgMixedMedia::IsControlComplete(QVUIBase* control) {
  // Null counts as complete, so it cannot block OK.
  if (!control) return true;
  qvmedia::ChoiceState state;
  state.shown = control->IsShown();
  auto* combo = dynamic_cast<QVUIComboBox*>(control);
  state.isChoice = combo != nullptr;
  state.isSizeName = control->GetKey() == L"*ZQSizeName";
  if (combo) {
    wxString shown;
    combo->GetValueText(shown);
    state.shownText = shown;
    state.selected = combo->GetSelectedIndex();
    CNComboBoxBase* box = combo->GetInnerBox();
    // Only a real row can be disabled. With nothing selected (-1) this stays true, and the missing
    // choice is left for IsChoiceComplete to judge from the index and the text.
    state.selectedEnabled = !box || state.selected < 0 || box->IsItemEnabled(state.selected);
  }
  return qvmedia::IsChoiceComplete(state, Translate("Choose") + "...");
}

bool QVDlgMixedMedia::IsPanelComplete(bool back) {
  QVUIMedia* panel = PanelOf(back);
  if (!panel) return true;
  for (QVUIBase* c : panel->Controls())
    if (!IsControlComplete(c)) return false;
  return true;
}

// Appends to the list it is given and skips keys already there, so calling it for the front and
// then the back names a key found on both sides once.
void QVDlgMixedMedia::CollectIncompleteKeys(std::vector<String>& keys, bool back) {
  QVUIMedia* panel = PanelOf(back);
  if (!panel) return;
  for (QVUIBase* c : panel->Controls())
    if (!IsControlComplete(c) && std::find(keys.begin(), keys.end(), c->GetKey()) == keys.end())
      keys.push_back(c->GetKey());
}

void QVDlgMixedMedia::SetSyntheticOptionFlags(bool on) {
  const ZQControlInfo* model = Model();
  if (!model) return;
  std::vector<String> keys;
  CollectSyntheticKeys(keys);
  if (keys.empty()) return;
  std::vector<bool> previous;
  GetUISession(GetInstance())->States().SuspendOptionFlags(keys, previous, on);
}

// ---- links ---------------------------------------------------------------------------

String QVDlgMixedMedia::SizeTextOf(QVUIBase* pageSize, const String& value, bool& custom) {
  const ZQControlInfo* model = Model();
  // A plain value passes through unchanged. The custom option of the model's page size becomes its
  // actual measurements, and the size control's own custom size, if it has one, wins over the
  // job's. The flag is only ever set, never cleared, so callers must start it at false.
  String v = value;
  if (model && pageSize && pageSize->GetKey() == model->GetPageSizeKey() &&
      (value == GetCustomSizeOption() || value == ZQControlInfo::GetCustomPageSizeOption())) {
    v = model->FormatCustomPageSize(-1);
    custom = true;
  }
  if (auto* size = dynamic_cast<QVUIPageSize*>(pageSize))
    if (!size->GetCustomSizeValue().empty() && custom) v = size->GetCustomSizeValue();
  return v;
}

void QVDlgMixedMedia::OnControlChanged(wxWindow* window, bool apply) {
  auto* control = dynamic_cast<QVUIBase*>(window);
  if (!control) return;
  const ZQControlInfo* model = Model();
  QVUISession* s = GetUISession(GetInstance());
  // A copy, since the cases below call into other controls and hooks while the loop is running.
  const std::vector<UIAttribute> links = control->GetAttributes();
  for (const UIAttribute& link : links) {
    if (link.values.empty()) {
      // A page size link without a target cannot use up a pending reload, so the mark is dropped
      // here.
      if (link.type == qvmedia::kLinkPageSize) m_catalogReloaded = false;
      continue;
    }
    switch (link.type) {
      case qvmedia::kLinkCatalog: {
        auto* catalog = dynamic_cast<QVUIPaperCatalog*>(FindControlById(link.values[0]));
        if (!catalog || !model || !s) break;
        const String key = control->GetKey();
        String value;
        ReadMediaControlValue(control, value);
        bool bySize = false;
        const String matched = SizeTextOf(control, value, bySize);
        // A refresh only tells the catalog about the current value; dropping an entry that does
        // not match is kept for a user's change.
        if (!apply) {
          catalog->OnEntryApplied(StringPair(key, matched), value);
          break;
        }
        String id;
        // The chosen entry stays if it agrees with the new value. If it was for another size, say
        // A4 when the page size has just become A5, it is dropped below. The ids "-1" and "*" are
        // not compared and lead straight there.
        if (catalog->GetValue(id) && id != L"-1" && id != L"*" &&
            qvpc::EntryMatches(*model, *s, id, StringPair(key, matched), bySize, qvpc::SizeRange()))
          break;
        // The chosen entry no longer fits the setting.
        catalog->SelectNotDefined();
        OnMediaControlChanged(catalog->GetFirstId());
        // The id was read before SelectNotDefined, so this passes on the entry just dropped, or
        // the control's value if there was none.
        catalog->OnEntryApplied(StringPair(key, matched), id.empty() ? value : id);
        break;
      }
      case qvmedia::kLinkShow: {
        QVUIBase* dependent = FindControlById(link.values[0]);
        if (!dependent) break;
        // A hidden or disabled control is reported as inactive whichever row it holds. The result
        // decides which items the dependent offers, whether it returns to its first row, and
        // whether its value may be loaded, which needs a user's change as well.
        const qvmedia::ShowLinkResult r =
            qvmedia::EvaluateShowLink(control->IsShown() && control->IsEnabled(), control->GetSelectedIndex());
        dependent->EnableItems(r.show);
        if (r.resetToFirst) dependent->SelectIndex(0);
        if (r.done) break;
        if (apply) dependent->LoadValue();
        break;
      }
      case qvmedia::kLinkSizeList: {
        // A calculated cover size: the chosen position's recent cover size.
        auto* size = dynamic_cast<QVUIPageSize*>(control);
        QVUIConfig* config = s ? s->GetUIConfig() : nullptr;
        if (!apply || !size || !config) break;
        // The row number doubles as the index into the remembered cover sizes. With 3 sizes, rows
        // 0 to 2 set one, while row 3 or no selection (-1) changes nothing.
        const int chosen = size->GetSelectedIndex();
        if (chosen >= 0 && std::size_t(chosen) < config->m_bookletCustomCoverSizes.size())
          size->SetCustomSizeValue(config->m_bookletCustomCoverSizes[std::size_t(chosen)]);
        break;
      }
      case qvmedia::kLinkPageSize: {
        // The mark is used once: it is cleared before the call, so one reload passes the size to
        // the catalog one time and later refreshes skip this.
        if (!m_catalogReloaded) break;
        m_catalogReloaded = false;
        auto* catalog = dynamic_cast<QVUIPaperCatalog*>(control);
        QVUIBase* size = FindControlById(link.values[0]);
        if (!catalog || !size) break;
        String value;
        ReadMediaControlValue(size, value);
        bool custom = false;
        catalog->OnEntryApplied(StringPair(size->GetKey(), SizeTextOf(size, value, custom)), value);
        break;
      }
      case qvmedia::kLinkSizeName: {
        auto* name = dynamic_cast<QVUISizeName*>(FindControlById(link.values[0]));
        // This link needs two ids, the size name control and then the size control; with fewer it
        // is ignored.
        if (!name || !apply || link.values.size() < 2) break;
        QVUIBase* size = FindControlById(link.values[1]);
        if (!size) break;
        String id, value;
        ReadMediaControlValue(control, id);
        ReadMediaControlValue(size, value);
        bool custom = false;
        const String sizeText = SizeTextOf(size, value, custom);
        // The list must be filled before the name is read back, because the name shown afterwards
        // is the one to apply.
        name->FillSizeList(id, sizeText, custom);
        wxString shown;
        name->GetValueText(shown);
        name->ApplySizeName(shown, String());
        break;
      }
      default:
        break;
    }
  }
  // Comes after the links, so the button is judged by the state in which they left the dependent
  // controls.
  UpdateOkButton(control);
}

void QVDlgMixedMedia::RefreshControls() {
  for (QVUIBase* c : GetSettingsContainer()->Controls()) OnControlChanged(c, false);
}

// ---- the flow ------------------------------------------------------------------------

void QVDlgMixedMedia::RecordControlChange(QVUIBase* control) {
  if (control && IsSettingControl(control)) RecordChangedKey(control->GetKey());
}

bool QVDlgMixedMedia::CanEnd(int id) {
  // The result does not tell whether the dialog ended: it is false after a closed popup, a refused
  // OK and a finished end alike, and true once a control's change has been worked through.
  if (ClosePopupsOnDialogButton(id)) return false;
  OnCatalogEvent(id);
  OnSizeNameEvent(id);
  if (id == ID_DIALOG_OK) {
    // ValidateOk is not reached when ValidateBeforeOk refuses. Either refusal keeps the dialog
    // open, with the job's live values still in place.
    if (!ValidateBeforeOk() || !ValidateOk()) return false;
    EndWithButton(ID_DIALOG_OK);
    return false;
  }
  if (id == ID_DIALOG_CANCEL) {
    EndWithButton(ID_DIALOG_CANCEL);
    return false;
  }
  if (m_front) m_front->UpdateCatalogControlState();
  if (m_back) m_back->UpdateCatalogControlState();
  QVUIBase* control = FindControlById(id);
  OnControlChanged(control, true);
  // A changed setting can alter which catalog entries fit, so the choices are refreshed after the
  // links have run. A control not bound to a setting skips this.
  if (control && IsSettingControl(control)) RefreshCatalogChoices(false);
  return true;
}

bool QVDlgMixedMedia::EndWithButton(int id) {
  const wxPoint at = GetPosition();
  const wxSize size = GetSize();
  SavePlacement(at.x, at.y, size.x, size.y);
  // Runs for OK as well as Cancel, so whatever OK is to keep must be stored by the validation
  // hooks before this point.
  RestoreInitialValues();
  // EndModal only asks the modal loop to stop, so the two steps below still run before ShowModal
  // returns to the caller.
  EndModal(id);
  SetSyntheticOptionFlags(false);
  RestoreCustomLabel();
  return true;
}

void QVDlgMixedMedia::RestoreCustomLabel() {
  if (Model() && (!m_customLabel.empty() || m_relabelled))
    GetUISession(GetInstance())->SetOptionText(GetSizeKey(), GetCustomSizeOption(), m_customLabel);
}

void QVDlgMixedMedia::OnCommand(wxCommandEvent& event) {
  const int id = event.GetId();
  if (event.GetEventType() == wxEVT_BUTTON && (id == ID_DIALOG_OK || id == ID_DIALOG_CANCEL)) {
    CanEnd(id);
    return;
  }
  QVUIBase* control = FindOwningControl(dynamic_cast<wxWindow*>(event.GetEventObject()));
  if (control && GetSettingsContainer()->ContainsControl(control)) {
    if (event.GetEventType() == wxEVT_BUTTON && control->GetKey().empty()) {
      // A button of the dialog's own, such as an action button.
      CanEnd(control->GetFirstId());
      return;
    }
    // Must come before the event is routed: routing may write the new value to the job, and
    // recording afterwards would take that as the value to restore.
    RecordControlChange(control);
    GetSettingsContainer()->RouteControlEvent(event);
    CanEnd(control->GetFirstId());
    return;
  }
  event.Skip();
}

void QVDlgMixedMedia::OnCloseBox(wxCloseEvent& event) {
  if (IsModal()) {
    CanEnd(ID_DIALOG_CANCEL);
    return;
  }
  event.Skip();
}

void QVDlgMixedMedia::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  if (!m_front) return;
  const int width = GetClientSize().x;
  dc.SetBrush(wxBrush(kDlgBand));
  dc.SetPen(*wxTRANSPARENT_PEN);
  // The header band reaches down to the top of the front panel: with the panel at y 60 it fills
  // rows 0 to 59.
  dc.DrawRectangle(0, 0, width, m_front->GetPosition().y);
  if (m_back) dc.DrawRectangle(0, m_front->GetRect().GetBottom() + 1, width, m_front->GetPosition().y);
  const std::vector<QVUIBase*> controls = GetSettingsContainer()->Controls();
  if (!controls.empty()) {
    dc.SetPen(wxPen(kDlgLine, 1));
    // Follows the last control in the container, 8 pixels above its top. This works without
    // conversion only while that control is a direct child of the dialog.
    const int y = controls.back()->GetPosition().y - 8;
    dc.DrawLine(0, y, width, y);
  }
}

bool QVDlgMixedMedia::DisplayToValue(const String& key, const String& display, String& value) {
  // The owner's wildcard text is tested before the model is asked and gives "*" for any key.
  // Otherwise a negative result from the model, or no model, is a failure.
  if (m_owner && display == m_owner->GetWildcardText()) {
    value = L"*";
    return true;
  }
  const ZQControlInfo* model = Model();
  return model && model->DisplayToValue(key, display, value, false, 0) >= 0;
}

bool QVDlgMixedMedia::ValueToDisplay(const String& key, const String& value, String& display) {
  // The reverse of DisplayToValue: a wildcard takes the owner's text, or "Document Setting" when
  // there is no owner, and needs no model.
  if (ZQMMSetting::IsWildcard(value)) {
    display = m_owner ? m_owner->GetWildcardText() : String(Translate("Document Setting"));
    return true;
  }
  const ZQControlInfo* model = Model();
  return model && model->ValueToDisplayWithSize(key, value, display, -1) >= 0;
}
