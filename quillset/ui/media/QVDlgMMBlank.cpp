/*
 * Runs the window that stores a blank insert with its media, plus two small forms that write the
 * same panel's media straight to the selected jobs. Start builds the controls, loads the values
 * and places the window; after that, control events arrive at CanEnd, which answers the action
 * button itself and hands other ids to QVDlgMixedMedia. For the plain form StoreInsert gathers the
 * range and the panel's values, checks them and then writes to the session. m_iActionButtonId ties
 * the steps together: BuildLayout sets it, and CanEnd, UpdateOkButton and OnEnterKey read it.
 */
#include "quillset/ui/media/QVDlgMMBlank.h"

#include <wx/button.h>
#include <wx/sizer.h>

#include "platform/os/Prompt.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMMRange.h"
#include "quillset/Qvcc/ZQClasses/ZQMMRangeList.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaSettings.h"
#include "quillset/registry/QVCtrlData.h"
#include "quillset/uitext/Translate.h"
#include "quillset/qvmanager/QVUIConfig.h"
#include "quillset/session/QVSessionFrame.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/containers/QVUIContainer.h"
#include "quillset/ui/media/MediaRules.h"
#include "quillset/ui/media/QVDialogControls.h"
#include "quillset/ui/media/QVDlgMMPageRange.h"
#include "quillset/ui/media/QVMediaDialogOwner.h"
#include "quillset/ui/media/QVUIMedia.h"
#include "quillset/uibase/controls/ReaderName.h"
#include "quillset/uibase/controls/TextCtrl.h"
#include "quillset/uibase/paint/ThemeColours.h"

namespace {

const wxColour kInsertBand(215, 215, 215);

// A free function because it runs in the constructor's initialiser list, before the dialog's own
// members exist. A null owner gives the plain form's title for a new entry.
wxString TitleOf(QVMediaDialogOwner* owner) {
  const qvmedia::InsertForm form = owner ? owner->GetInsertForm() : qvmedia::InsertForm::Plain;
  return Translate(qvmedia::InsertDialogTitle(form, owner && owner->IsEditingEntry()));
}

}  // namespace

// Compares with exactly "*" and keeps the order of the rest: {A=*, B=x} becomes {B=x}. When every
// value is "*" the result is empty, and the forms still hand that empty list to the session.
std::vector<StringPair> DropWildcardValues(const std::vector<StringPair>& values) {
  std::vector<StringPair> out;
  for (const StringPair& pair : values)
    if (pair.value != L"*") out.push_back(pair);
  return out;
}

// A form class needs an owner that reports its form. With a null owner, or one that reports Plain,
// Start would run here and a second time in the form's own constructor.
QVDlgMMBlank::QVDlgMMBlank(int instance, wxWindow* parent, QVMediaDialogOwner* owner)
    : QVDlgMixedMedia(instance, parent, owner, TitleOf(owner)) {
  // The forms start themselves once their own operations are in place.
  if (GetForm() == qvmedia::InsertForm::Plain) Start();
}

// Runs for the pad-cover and media-selection forms too, as they inherit it. The owner is read
// here, so it has to outlive the dialog.
QVDlgMMBlank::~QVDlgMMBlank() {
  if (m_owner && m_owner->GetMixedMediaInfo())
    if (QVUISession* s = Session()) s->States().ClearInsertType();
}

qvmedia::InsertForm QVDlgMMBlank::GetForm() const {
  return m_owner ? m_owner->GetInsertForm() : qvmedia::InsertForm::Plain;
}

// Initialise has to come first: it leads to BuildLayout, which sets the sizer used two lines
// further on. PlaceOnScreen gives the default position, which a stored one then overrides.
void QVDlgMMBlank::Start() {
  Initialise(true);
  SaveInitialValues();
  GetSizer()->SetSizeHints(this);
  PlaceOnScreen();
  // Where the dialog last closed, while that is on the main window's display.
  QVUISession* s = GetUISession(GetInstance());
  if (QVUIConfig* config = s ? s->GetUIConfig() : nullptr) {
    const int32_t* at = config->m_mixedMediaDialog + qvmedia::kBlankDialogPlace;
    // A -1 in either number counts as no stored place, so (-1, 150) keeps the default position
    // while (200, 150) moves the window if that point is on the primary display.
    if (at[0] != -1 && at[1] != -1 && s->AreOnPrimaryDisplay(at[0], at[1])) Move(at[0], at[1]);
  }
}

void QVDlgMMBlank::BuildLayout(bool) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  SetSizer(sizer);
  sizer->Add(0, FromDIP(14));
  BuildInsertSection();
  // Has to follow BuildInsertSection, which sets m_fixedShown. A fixed range and the two forms get
  // the OK and Cancel row; the plain form gets its own action button and Close.
  const bool fixed = m_fixedShown || GetForm() != qvmedia::InsertForm::Plain;
  if (fixed) {
    m_iActionButtonId = ID_DIALOG_OK;
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    CreateButtons(row, wxLEFT, 6);
    sizer->Add(0, FromDIP(10));
    sizer->Add(row, 0, wxALIGN_RIGHT | wxRIGHT, FromDIP(16));
  } else {
    // A fresh id keeps this button apart from ID_DIALOG_OK, so CanEnd can store an insert without
    // running the OK ending.
    m_iActionButtonId = NewDialogControlId(GetInstance());
    const bool editing = m_owner && m_owner->IsEditingEntry();
    sizer->Add(0, FromDIP(10));
    auto* action = new QVUIDialogButton(GetInstance(), this, m_iActionButtonId, Translate(editing ? "Modify" : "Insert"));
    AddSettingControl(action);
    // A new insert starts with the button disabled because no range has been typed yet; an edited
    // entry already has its values. UpdateOkButton decides from then on.
    action->EnableItems(editing);
    action->GetButton()->SetDefault();
    sizer->Add(action, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT, FromDIP(16));
    sizer->Add(0, FromDIP(18));
    wxString close = Translate("&Close");
    StripMnemonicsInPlace(close);
    auto* closeButton = new QVUIDialogButton(GetInstance(), this, ID_DIALOG_CANCEL, close);
    AddSettingControl(closeButton);
    sizer->Add(closeButton, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT, FromDIP(16));
  }
  sizer->Add(0, FromDIP(10));
  sizer->SetSizeHints(this);
}

// Builds one of three heads: a fixed range as text, the Before/After row, or nothing for the two
// forms. In the first and last cases m_insert, m_blank and m_pRangeField stay null, which is why
// the other methods test them.
void QVDlgMMBlank::BuildInsertSection() {
  wxSizer* sizer = GetSizer();
  const String fixed = m_owner ? m_owner->GetFixedRangeText() : String();
  if (!fixed.empty()) {
    m_fixedShown = AddHeaderRow(this, sizer, Translate("Define Media for Blank Paper(s) Before"), fixed);
  } else if (GetForm() == qvmedia::InsertForm::Plain) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    wxArrayString where;
    where.Add(Translate("Before"));
    where.Add(Translate("After"));
    m_insert = new QVUIDialogChoice(GetInstance(), this, L"Insert", Translate("Insert"), where);
    qvpaint::SetColours(m_insert, kInsertBand);
    AddSettingControl(m_insert);
    row->Add(m_insert, 0, wxALIGN_CENTER_VERTICAL);
    wxArrayString positions;
    const bool sheets = m_owner && m_owner->IsSheetMode();
    for (const String& text : qvmedia::InsertPositionTexts(sheets, m_owner && m_owner->IsBookletView()))
      positions.Add(Translate(text));
    m_blank = new QVUIDialogRadio(GetInstance(), this, L"Blank", "   ", positions);
    qvpaint::SetColours(m_blank, kInsertBand);
    // Index 1 is the position with typed page numbers. FollowPosition, UpdateOkButton, StoreInsert
    // and RefreshAll all rely on that index, so the order of the position texts must not change
    // alone.
    m_blank->SelectIndex(1);
    AddSettingControl(m_blank);
    row->Add(m_blank, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, FromDIP(6));
    m_pRangeField = new QVUIRangeText(GetInstance(), this);
    // Read by the position it holds the numbers of, not by its key.
    if (positions.size() > 1) {
      qvui::SetReaderName(m_pRangeField, positions[1]);
      qvui::SetReaderName(m_pRangeField->GetText(), positions[1]);
    }
    qvpaint::SetColours(m_pRangeField, kInsertBand);
    AddSettingControl(m_pRangeField);
    row->Add(m_pRangeField, 0, wxALIGN_CENTER_VERTICAL);
    sizer->Add(row, 0, wxLEFT | wxRIGHT, FromDIP(16));
    sizer->Add(0, FromDIP(10));
  }
  CreateMediaPanel(qvmedia::kBlankInsert, false);
}

// Leaving index 1 empties the page field as well as disabling it, so old numbers are not
// collected: "3-5" is gone after a switch to index 0 and back. In booklet view Before/After can be
// chosen only together with typed numbers.
void QVDlgMMBlank::FollowPosition() {
  if (!m_blank) return;
  const bool numbers = m_blank->GetSelectedIndex() == 1;
  if (m_pRangeField) {
    if (!numbers) m_pRangeField->SetValueText(wxString());
    m_pRangeField->EnableItems(numbers);
  }
  if (m_insert && m_owner && m_owner->IsBookletView()) m_insert->EnableItems(numbers);
}

// Returns true when the button ends up disabled, and false when it is enabled or cannot be found.
bool QVDlgMMBlank::UpdateOkButton(QVUIBase*) {
  QVUIBase* action = FindControlById(m_iActionButtonId);
  // The action may be a setting control or a bare window with that id, so both lookups are tried,
  // and the enabling below differs to match.
  wxWindow* button = action ? static_cast<wxWindow*>(action) : FindWindow(m_iActionButtonId);
  if (!button) return false;
  const bool complete = IsPanelComplete(false);
  const bool needsRange = m_blank && m_blank->GetSelectedIndex() == 1;
  // Tests only that something was typed. Text such as "abc" enables the button and is judged by
  // the parse in StoreInsert.
  const bool hasRange = !needsRange || (m_pRangeField && !m_pRangeField->GetText()->GetValue().empty());
  const bool enable = complete && hasRange;
  if (action) {
    // The button is given the keys of what is missing. Gaps in the panel come first; the
    // position's key "Blank" is added only once the panel is complete.
    if (!complete) {
      std::vector<String> keys;
      CollectIncompleteKeys(keys, false);
      for (const String& key : keys) action->FindOrAddString(key);
    } else if (!hasRange) {
      action->FindOrAddString(L"Blank");
    }
    action->EnableItems(enable);
  } else {
    button->Enable(enable);
  }
  return !enable;
}

// A fixed range wins and goes before its pages. Without one, the position, the Before/After choice
// and the typed text are turned into a range. The forms have neither, so they would get an empty
// range.
void QVDlgMMBlank::CollectInsertValues(String& rangeText, std::vector<StringPair>& values, bool& before) {
  rangeText = m_owner ? m_owner->GetFixedRangeText() : String();
  before = true;
  if (rangeText.empty() && m_blank) {
    const String typed = m_pRangeField ? String(m_pRangeField->GetText()->GetValue()) : String();
    const qvmedia::InsertRange r =
        qvmedia::InsertRangeFor(m_blank->GetSelectedIndex(), !m_insert || m_insert->GetSelectedIndex() == 0, typed,
                                m_owner && m_owner->IsBookletView());
    rangeText = r.rangeText;
    // Taken from the result and not from the choice, since InsertRangeFor settles the direction
    // together with the range.
    before = r.before;
  }
  CollectPanelValues(values, false);
}

// Called with the ids of ordinary controls as well as buttons, so a click on the position radio
// also passes here. The forms override this method and bypass StoreInsert.
bool QVDlgMMBlank::CanEnd(int id) {
  if (id != m_iActionButtonId) {
    QVUIBase* control = FindControlById(id);
    if (control && control == m_blank) FollowPosition();
    return QVDlgMixedMedia::CanEnd(id);
  }
  // A request can arrive while the button is disabled, so its state is tested again. A control
  // without an inner window counts as disabled.
  if (QVUIBase* action = FindControlById(m_iActionButtonId))
    if (!action->GetInnerControl() || !action->GetInnerControl()->IsEnabled()) return false;
  if (!StoreInsert()) return false;
  if (m_iActionButtonId == ID_DIALOG_OK) {
    // The fixed range's OK ends through the dialog's ending work.
    EndWithButton(ID_DIALOG_OK);
    return false;
  }
  return true;
}

// Gathers and checks first, then takes one of three ways: store at the fixed range of an
// imposition, update the edited entry, or add a new one. Each success raises m_stored by one, and
// a false result leaves the dialog open.
bool QVDlgMMBlank::StoreInsert() {
  const ZQMixedMediaInfo* mm = m_owner ? m_owner->GetMixedMediaInfo() : nullptr;
  const ZQMixedMediaSettings* lists = mm ? mm->GetSettings() : nullptr;
  if (!mm || !lists) return false;
  String rangeText;
  std::vector<StringPair> values;
  bool before = true;
  CollectInsertValues(rangeText, values, before);
  if (RefuseRemovedEntry()) return false;
  const std::vector<int32_t> edits = m_owner->GetEditEntries();
  if (m_blank && m_blank->GetSelectedIndex() == 1) {
    // Typed pages are read as the model reads ranges: numbers in order.
    std::vector<ZQRangePair> pairs;
    // The parsed pairs are thrown away; only the code counts, and 0 means accepted. A temporary
    // range does the parsing, so the job is not touched.
    const int32_t code = ZQMMRange().ParseOrdered(rangeText, pairs);
    if (code != 0) {
      ShowRangeCheckError(m_pRangeField, code);
      return false;
    }
  }
  if (m_fixedShown && m_owner->IsImposition()) {
    // With no edited entry -1 is passed, which asks for a new one; otherwise the first edited
    // entry is replaced. A negative result is a refusal.
    if (StoreEntry(qvmedia::kBlankInsert, values, rangeText, edits.empty() ? -1 : edits.front()) < 0) {
      ShowRangeCheckError(m_pRangeField);
      return false;
    }
    ++m_stored;
    return true;
  }
  if (m_owner->IsEditingEntry() && !edits.empty()) {
    if (Session()->States().UpdateMixedMediaEntry(edits.front(), values, rangeText, before, 1, true, -1) < 0) {
      ShowRangeCheckError(m_pRangeField);
      return false;
    }
    m_owner->UpdateEntryRow(edits.front());
    m_owner->Reload(true);
    ++m_stored;
    return true;
  }
  // A refused switch-on of mixed media stores nothing and keeps the dialog.
  if (!m_owner->ResolveAndApplyInsertType(this, qvmedia::kBlankInsert, values)) return false;
  if (Session()->States().AddMixedMediaEntry(qvmedia::kBlankInsert, values, rangeText, before, 1) < 0) {
    ShowRangeCheckError(m_pRangeField);
    return false;
  }
  ShowAddedEntry(*lists);
  ++m_stored;
  return true;
}

// Shows the edited entry. When there is none, or it cannot be read, the controls keep the values
// they were built with.
void QVDlgMMBlank::RefreshAll() {
  int32_t entry = -1;
  const ZQMixedMediaInfo* mm = EditedEntry(entry);
  if (!mm) return;
  std::vector<StringPair> values;
  String rangeText;
  bool before = true;
  int32_t count = 0;
  if (!mm->ReadEntry(entry, values, rangeText, before, count, -1)) return;
  if (m_insert) m_insert->SelectIndex(before ? 0 : 1);
  if (m_blank) {
    const bool booklet = m_owner->IsBookletView();
    // The reverse of InsertRangeFor: the stored range text gives back the position and the field's
    // text. The enabling below repeats the rule in FollowPosition, so a change to one needs the
    // other.
    const qvmedia::InsertShown shown = qvmedia::InsertShownFor(rangeText, booklet);
    m_blank->SelectIndex(shown.position);
    if (m_pRangeField) m_pRangeField->SetValueText(shown.fieldText);
    if (m_insert && booklet) m_insert->EnableItems(shown.position == 1);
    if (m_pRangeField) m_pRangeField->EnableItems(shown.position == 1);
  }
  ApplyPanelValues(values, false);
}

// The forms inherit this and Start reads the same two slots, so all three kinds of window share
// one remembered position. The size is not kept.
void QVDlgMMBlank::SavePlacement(int x, int y, int, int) {
  QVUISession* s = GetUISession(GetInstance());
  if (QVUIConfig* config = s ? s->GetUIConfig() : nullptr) {
    config->m_mixedMediaDialog[qvmedia::kBlankDialogPlace] = x;
    config->m_mixedMediaDialog[qvmedia::kBlankDialogPlace + 1] = y;
  }
}

// True means the key was used. That holds even when CanEnd refuses the insert, because its result
// is not looked at; a disabled button leaves the key to others.
bool QVDlgMMBlank::OnEnterKey() {
  QVUIBase* action = FindControlById(m_iActionButtonId);
  wxWindow* button = action ? action->GetInnerControl() : FindWindow(m_iActionButtonId);
  if (!button || !button->IsEnabled()) return false;
  CanEnd(m_iActionButtonId);
  return true;
}

// ---- the pad back cover ------------------------------------------------------------------

QVDlgPadCover::QVDlgPadCover(int instance, wxWindow* parent, QVMediaDialogOwner* owner)
    : QVDlgMMBlank(instance, parent, owner) {
  Start();
}

// Goes to QVDlgMixedMedia::CanEnd directly. QVDlgMMBlank's version would take OK for the insert
// action, as the forms use ID_DIALOG_OK as their action id, and would call StoreInsert.
bool QVDlgPadCover::CanEnd(int id) {
  if (id == ID_DIALOG_OK) {
    const ZQControlInfo* model = Model();
    if (!model) return false;
    if (!IsPanelComplete(false)) return false;
    std::vector<StringPair> values;
    CollectPanelValues(values, false);
    const std::vector<StringPair> kept = DropWildcardValues(values);
    if (QVUISession* s = GetUISession(GetInstance())) {
      s->SetSelectedJobsPadBackCover(KeyValuePairList(kept.begin(), kept.end()));
      if (QVSessionFrame* frame = s->GetMainUI()) frame->RefreshPresets({});
    }
  }
  return QVDlgMixedMedia::CanEnd(id);
}

void QVDlgPadCover::RefreshAll() {
  const ZQControlInfo* model = Model();
  if (!model) return;
  std::vector<int> jobs;
  model->GetSelectedJobs(jobs);
  KeyValuePairList list;
  // Settings are shown only when exactly one job is selected. With none or several the panel gets
  // an empty list, although OK still writes to the whole selection.
  if (jobs.size() == 1) model->GetPadBackCoverSettings(jobs.front(), list);
  ApplyPanelValues(std::vector<StringPair>(list.begin(), list.end()), false);
}

// ---- slip sheets and cover pages ---------------------------------------------------------

QVDlgMediaSelection::QVDlgMediaSelection(int instance, wxWindow* parent, QVMediaDialogOwner* owner)
    : QVDlgMMBlank(instance, parent, owner) {
  Start();
}

// The owner's form picks the setter, so one class serves both cover pages and slip sheets. Without
// a model OK passes to the base with nothing stored.
bool QVDlgMediaSelection::CanEnd(int id) {
  const ZQControlInfo* model = Model();
  const qvmedia::InsertForm form = GetForm();
  if (id == ID_DIALOG_OK && model) {
    if (!IsPanelComplete(false)) return false;
    std::vector<StringPair> values;
    CollectPanelValues(values, false);
    const std::vector<StringPair> kept = DropWildcardValues(values);
    const KeyValuePairList list(kept.begin(), kept.end());
    if (QVUISession* s = GetUISession(GetInstance())) {
      if (form == qvmedia::InsertForm::CoverPage) s->SetSelectedJobsCoverPage(list);
      if (form == qvmedia::InsertForm::SlipSheet) s->SetSelectedJobsSlipSheet(list);
    }
  }
  return QVDlgMixedMedia::CanEnd(id);
}

void QVDlgMediaSelection::RefreshAll() {
  const ZQControlInfo* model = Model();
  if (!model) return;
  std::vector<int> jobs;
  model->GetSelectedJobs(jobs);
  KeyValuePairList list;
  // As in the pad cover, a single selected job is needed to have values to show; the form decides
  // which of its settings are read.
  if (jobs.size() == 1) {
    if (GetForm() == qvmedia::InsertForm::CoverPage) model->GetCoverPageSettings(jobs.front(), list);
    if (GetForm() == qvmedia::InsertForm::SlipSheet) model->GetSlipSheetSettings(jobs.front(), list);
  }
  ApplyPanelValues(std::vector<StringPair>(list.begin(), list.end()), false);
}
