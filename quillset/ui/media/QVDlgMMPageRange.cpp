/*
 * Runs the mixed-media dialog that gives a media panel's settings to a range of pages or sheets,
 * or to a tab page. BuildLayout puts up the range section first, because whether a fixed range is
 * shown decides the buttons below it. UpdateOkButton gates the action button; pressing it goes
 * through CanEnd to StoreRange, which writes the fixed range, the edited entry or a new one.
 * RefreshAll goes the other way and loads the edited entry into the controls. For a tab page the
 * constructor suspends the "*ZQDuplex" option flag, and SavePlacement gives it back.
 */
#include "quillset/ui/media/QVDlgMMPageRange.h"

#include <wx/button.h>
#include <wx/sizer.h>

#include "platform/os/Prompt.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMMRangeList.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaSettings.h"
#include "quillset/registry/QVCtrlData.h"
#include "quillset/uitext/Translate.h"
#include "quillset/qvmanager/QVResourceManager.h"
#include "quillset/qvmanager/QVUIConfig.h"
#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/containers/QVUIContainer.h"
#include "quillset/ui/media/MediaRules.h"
#include "quillset/ui/media/QVMediaDialogOwner.h"
#include "quillset/ui/media/QVUIMedia.h"
#include "quillset/uibase/controls/TextCtrl.h"
#include "quillset/uibase/controls/KeptSize.h"
#include "quillset/uibase/paint/ThemeColours.h"
#include "quillset/uibase/controls/ReaderName.h"

namespace {

// A free function because the title is needed for the base class's constructor call, before this
// class's members exist. A null owner counts as neither booklet nor sheet mode.
wxString TitleFor(QVMediaDialogOwner* owner, bool tabPage) {
  const bool booklet = owner && owner->IsBookletGlobalMedia();
  return Translate(qvmedia::RangeDialogTitle(booklet, tabPage, owner && owner->IsSheetMode()));
}

}  // namespace

QVUIRangeText::QVUIRangeText(int instance, wxWindow* parent) : QVUIEditText(instance, parent, L"PaperRange", 2) {
  if (CNTextCtrl* text = GetText()) {
    // Digits, and "," and "-" between them ("1, 4, 5-20").
    text->allowSpace = true;
    // The filter judges characters only: "5--3" is made of permitted ones. Whether the text is a
    // usable range is left to CheckRangeText when the entry is stored.
    wxArrayString extra;
    extra.Add(",");
    extra.Add("-");
    extra.Add(" ");
    text->SetCharFilter(extra);
  }
}

QVDlgMMPageRange::QVDlgMMPageRange(int instance, wxWindow* parent, QVMediaDialogOwner* owner, bool tabPage)
    : QVDlgMixedMedia(instance, parent, owner, TitleFor(owner, tabPage)), m_bTabPage(tabPage) {
  const ZQControlInfo* model = Model();
  if (m_bTabPage && model) {
    // The tab page keeps "*ZQDuplex" out of the option checks while open.
    GetUISession(GetInstance())->States().SuspendOptionFlags({L"*ZQDuplex"}, m_bitsSavedDuplexFlags, false);
    // Marks the flags as owed back; SavePlacement tests this, so they are restored at most once.
    m_duplexSaved = true;
  }
  // For booklet global media the constructor stops here and does no initialising, saving of
  // initial values or placing.
  if (owner && owner->IsBookletGlobalMedia()) return;
  // Called from this constructor because virtual calls made during the base's construction would
  // not reach the overrides here, such as BuildLayout.
  Initialise(true);
  QVUISession* s = GetUISession(instance);
  if (s && s->GetUIManager() && s->GetUIManager()->m_bJobsImposed) DisableNonImposeControls();
  SaveInitialValues();
  GetSizer()->SetSizeHints(this);
  PlaceOnScreen();
  // Where the dialog last closed, while that is on the main window's display.
  if (QVUIConfig* config = s ? s->GetUIConfig() : nullptr) {
    // Two neighbouring slots hold x and y, and -1 in either means no stored place. Then, or when
    // the point is off the primary display, the position from PlaceOnScreen stands.
    const int32_t* at = config->m_mixedMediaDialog + qvmedia::kPageRangeDialogPlace;
    if (at[0] != -1 && at[1] != -1 && s->AreOnPrimaryDisplay(at[0], at[1])) Move(at[0], at[1]);
  }
}

QVDlgMMPageRange::~QVDlgMMPageRange() = default;

// Switches off each setting that the model knows but does not flag "Impose"; controls whose key
// the model can't find are left alone. "*ZQFold" goes off whatever its flag says.
void QVDlgMMPageRange::DisableNonImposeControls() {
  const ZQControlInfo* model = Model();
  if (!model) return;
  for (QVUIBase* c : GetSettingsContainer()->Controls())
    if (model->FindControl(String(c->GetKey())) && !model->HasFlag(String(c->GetKey()), L"Impose")) c->EnableItems(false);
  if (auto* fold = dynamic_cast<QVUIBase*>(FindControlForKey(L"*ZQFold", 0))) fold->EnableItems(false);
}

// The button has an empty key, so it is told apart by its id, which the wrapper and the inner
// wxButton share.
QVUIDialogButton::QVUIDialogButton(int instance, wxWindow* parent, int id, const wxString& label) {
  CreatePlain(instance, parent, id, wxString());
  SetKeyAndId(wxString(), id);
  m_button = MakeKept<wxButton>(this, id, label);
  SetInner(m_button);
  AddWindow(m_button, 0);
}

QVUIBase* QVDlgMMPageRange::AddButton(wxSizer* sizer, int id, const wxString& label) {
  auto* button = new QVUIDialogButton(GetInstance(), this, id, label);
  AddSettingControl(button);
  sizer->Add(button, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT, FromDIP(16));
  return button;
}

void QVDlgMMPageRange::BuildLayout(bool) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  // Must be set before BuildRangeSection, which fetches it through GetSizer().
  SetSizer(sizer);
  // Sets m_fixedShown, which the choice of buttons below reads.
  BuildRangeSection();
  const bool booklet = m_owner && m_owner->IsBookletGlobalMedia();
  if (booklet || m_fixedShown) {
    m_iActionButtonId = ID_DIALOG_OK;
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    CreateButtons(row, wxLEFT, booklet ? 10 : 6);
    if (booklet) {
      sizer->Add(row, 0, wxALIGN_RIGHT | wxALL, FromDIP(16));
    } else {
      sizer->Add(0, FromDIP(10));
      sizer->Add(row, 0, wxALIGN_RIGHT | wxRIGHT, FromDIP(16));
    }
  } else {
    QVUISession* s = GetUISession(GetInstance());
    // A fresh id, distinct from the OK and Cancel ids, lets CanEnd tell this button's press from a
    // request to close.
    m_iActionButtonId = s && s->GetResourceManager() ? int(s->GetResourceManager()->NewControlID()) : wxWindow::NewControlId();
    const bool editing = m_owner && m_owner->IsEditingEntry();
    sizer->Add(0, FromDIP(10));
    QVUIBase* action = AddButton(sizer, m_iActionButtonId, Translate(editing ? "Modify" : "Add Definition"));
    if (auto* button = dynamic_cast<wxButton*>(action->GetInnerControl())) button->SetDefault();
    sizer->Add(0, FromDIP(18));
    wxString close = Translate("&Close");
    StripMnemonicsInPlace(close);
    AddButton(sizer, ID_DIALOG_CANCEL, close);
  }
  if (!booklet) sizer->Add(0, FromDIP(10));
  sizer->SetSizeHints(this);
}

void QVDlgMMPageRange::BuildRangeSection() {
  const bool booklet = m_owner && m_owner->IsBookletGlobalMedia();
  // Booklet wins over tab page when both hold.
  const int kind = booklet ? qvmedia::kImposeRange : m_bTabPage ? qvmedia::kTabPage : qvmedia::kPageRange;
  wxSizer* sizer = GetSizer();
  if (!booklet) {
    sizer->Add(0, FromDIP(14));
    const String fixed = m_owner ? m_owner->GetFixedRangeText() : String();
    const String heading = Translate(qvmedia::RangeHeading(m_owner && m_owner->IsSheetMode()));
    m_fixedShown = AddHeaderRow(this, sizer, heading, fixed);
    // With a fixed range there is no edit box, so m_range stays null; the booklet form leaves it
    // null too, with m_fixedShown still false.
    if (!m_fixedShown) {
      sizer->Add(0, FromDIP(4));
      m_range = new QVUIRangeText(GetInstance(), this);
      // Read by the heading it stands under, not by its key.
      qvui::SetReaderName(m_range, heading);
      qvui::SetReaderName(m_range->GetText(), heading);
      qvpaint::SetColours(m_range, wxColour(215, 215, 215));
      AddSettingControl(m_range);
      sizer->Add(m_range, 0, wxLEFT, FromDIP(16));
    }
  }
  CreateMediaPanel(kind, false);
}

// May return null; UpdateOkButton and OnEnterKey then look for a plain window with the same id.
QVUIBase* QVDlgMMPageRange::GetActionButton() { return FindControlById(m_iActionButtonId); }

// The result is inverted: true means the button was found and is now disabled. False means it is
// enabled, or that the control is neither the range box nor a setting, or that no button exists.
bool QVDlgMMPageRange::UpdateOkButton(QVUIBase* control) {
  if (!control) return false;
  if (control != m_range && !IsSettingControl(control)) return false;
  QVUIBase* action = GetActionButton();
  wxWindow* button = action ? action : FindWindow(m_iActionButtonId);
  if (!button) return false;
  const String range = m_range ? String(m_range->GetText()->GetValue()) : String();
  const bool complete = IsPanelComplete(false);
  const bool enable = qvmedia::IsActionEnabled(m_range != nullptr, range, complete);
  if (action) {
    if (m_range && range.empty()) action->FindOrAddString(L"PaperRange");
    // The keys of the incomplete settings are handed to the button before it is switched, as
    // "PaperRange" is for an empty range.
    if (!complete) {
      std::vector<String> keys;
      CollectIncompleteKeys(keys, false);
      for (const String& key : keys) action->FindOrAddString(key);
    }
    action->EnableItems(enable);
  } else {
    button->Enable(enable);
  }
  return !enable;
}

// Ids other than the action button's go to the base class. For the action button a disabled inner
// control or a failed store refuses the end.
bool QVDlgMMPageRange::CanEnd(int id) {
  if (id != m_iActionButtonId) return QVDlgMixedMedia::CanEnd(id);
  if (QVUIBase* action = GetActionButton())
    if (!action->GetInnerControl() || !action->GetInnerControl()->IsEnabled()) return false;
  if (!StoreRange()) return false;
  if (m_fixedShown) {
    // The fixed range's OK ends as Close does: the settings it changed are
    // given back and the option flags restored.
    EndWithButton(ID_DIALOG_OK);
    return false;
  }
  return true;
}

// Returns false when nothing could be stored, which makes CanEnd refuse. m_stored goes up only
// after a successful write.
bool QVDlgMMPageRange::StoreRange() {
  const ZQMixedMediaInfo* mm = m_owner ? m_owner->GetMixedMediaInfo() : nullptr;
  const ZQMixedMediaSettings* lists = mm ? mm->GetSettings() : nullptr;
  if (!mm || !lists) return false;
  const String rangeText = m_fixedShown ? m_owner->GetFixedRangeText() : String(m_range->GetText()->GetValue());
  std::vector<StringPair> values;
  CollectPanelValues(values, false);
  if (RefuseRemovedEntry()) return false;
  const std::vector<int32_t> edits = m_owner->GetEditEntries();
  if (m_fixedShown) {
    if (m_bTabPage) values.push_back(StringPair(L"*ZQDuplex", L"False"));
    // Only the first edited entry counts: edits of 4 and 7 give 4, and an empty list gives -1.
    const int32_t index = edits.empty() ? -1 : edits.front();
    if (StoreEntry(m_bTabPage ? qvmedia::kTabPage : qvmedia::kPageRange, values, rangeText, index) < 0) {
      ShowRangeCheckError(m_range);
      return false;
    }
    ++m_stored;
    return true;
  }
  if (m_owner->IsEditingEntry() && !edits.empty()) {
    const int32_t first = edits.front();
    // The range is checked against the entry's own index, where a new entry passes -1. A rejected
    // range short-circuits, so the stored entry is not touched.
    if (lists->CheckRangeText(rangeText, first) && Session()->States().UpdateMixedMediaEntry(first, values, rangeText, false, 0, true, -1) >= 0) {
      m_owner->UpdateEntryRow(first);
      m_owner->Reload(true);
      ++m_stored;
      return true;
    }
    ShowRangeCheckError(m_range);
    return false;
  }
  if (!lists->CheckRangeText(rangeText, -1)) {
    ShowRangeCheckError(m_range);
    return false;
  }
  // If this step returns false, nothing is added and m_stored stays as it is, but the result is
  // true and no range error is shown.
  if (!m_owner->ResolveAndApplyInsertType(this, 0, values)) return true;
  if (Session()->States().AddMixedMediaEntry(qvmedia::kPageRange, values, rangeText, false, 1) < 0) {
    ShowRangeCheckError(m_range);
    return false;
  }
  ShowAddedEntry(*lists);
  ++m_stored;
  return true;
}

// Without an edited entry, or when its values can't be read, the controls keep what they show.
void QVDlgMMPageRange::RefreshAll() {
  int32_t entry = -1;
  const ZQMixedMediaInfo* mm = EditedEntry(entry);
  if (!mm) return;
  std::vector<StringPair> values;
  String rangeText;
  if (!mm->GetSharedEntry(entry, values, rangeText)) return;
  if (m_range) m_range->SetValueText(rangeText);
  ApplyPanelValues(values, false);
}

// Keeps the position only; width and height are ignored. It also ends the tab page's hold on the
// duplex flag.
void QVDlgMMPageRange::SavePlacement(int x, int y, int, int) {
  QVUISession* s = GetUISession(GetInstance());
  if (QVUIConfig* config = s ? s->GetUIConfig() : nullptr) {
    config->m_mixedMediaDialog[qvmedia::kPageRangeDialogPlace] = x;
    config->m_mixedMediaDialog[qvmedia::kPageRangeDialogPlace + 1] = y;
  }
  if (m_duplexSaved) {
    if (Model()) GetUISession(GetInstance())->States().RestoreOptionFlags({L"*ZQDuplex"}, m_bitsSavedDuplexFlags);
    m_bitsSavedDuplexFlags.clear();
    m_duplexSaved = false;
  }
}

bool QVDlgMMPageRange::EndWithButton(int id) { return QVDlgMixedMedia::EndWithButton(id); }

// Returns false when the button is missing or disabled, leaving the key unhandled. Otherwise the
// key counts as used, even if CanEnd refuses.
bool QVDlgMMPageRange::OnEnterKey() {
  QVUIBase* action = GetActionButton();
  wxWindow* button = action ? action->GetInnerControl() : FindWindow(m_iActionButtonId);
  if (!button || !button->IsEnabled()) return false;
  CanEnd(m_iActionButtonId);
  return true;
}
