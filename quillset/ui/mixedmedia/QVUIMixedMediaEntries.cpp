// The panel's entry actions: its buttons, the media dialogs they open, the
// exported interface's dialogs and entry settings, and the buttons' states.
#include "quillset/ui/mixedmedia/QVUIMixedMedia.h"

#include <algorithm>

#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>
#include <wx/window.h>

#include "framework/DialogResult.h"
#include "platform/os/Prompt.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaSettings.h"
#include "quillset/uitext/Translate.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/mixedmedia/QVMMListCtrl.h"
#include "quillset/ui/mixedmedia/QVUIBookletMixedMedia.h"

// Runs the media dialogs for the panel's entries, from its buttons and from the session interface,
// and brings the panel back in step afterwards. OnAction and the exported calls choose a kind and
// fill m_vecEditEntries, where an empty list means a new entry; RunEntryDialog then prepares the
// job, runs the dialog and ends in AfterDialog. Edited entries are also remembered by id, because
// indexes can shift while a dialog is up. m_bBusy is set around several of the dialogs so that
// OnAction ignores presses meanwhile. Pending refreshes are flushed before rows or indexes are
// used.
void QVUIMixedMedia::OnButton(wxCommandEvent& event) { OnAction(event.GetId()); }

// Leaves m_bBusy false whatever it was before, so call it outside a stretch that relies on the
// flag.
void QVUIMixedMedia::ShowMessage(const String& text, const String& caption, long icon) {
  m_bBusy = true;
  qvos::ShowPrompt(text, caption, wxOK | icon, this);
  m_bBusy = false;
}

bool QVUIMixedMedia::OnAction(int id) {
  // A press while busy is dropped but still answers true, because false is kept for the tab limit.
  if (m_bBusy) return true;
  // The rows show the entries as they are now before anything acts on them.
  FlushEntriesRefresh();
  if (id == m_iDeleteID) {
    wxWindow* pressed = GetButton(m_iDeleteID);
    // Noted before anything is deleted or disabled, since either can move the focus.
    const bool keyboardOnIt = pressed && wxWindow::FindFocus() == pressed;
    m_bBusy = true;
    DeleteRows(GetSelectedRows());
    // The remembered row numbers no longer fit the list once rows are gone.
    m_vecSelectedRows.clear();
    m_bBusy = false;
    RefreshBookletPanel();
    if (pressed) pressed->Disable();
    if (wxWindow* b = GetButton(m_iEditID)) b->Disable();
    // The button that took the keyboard is disabled now: the keyboard goes
    // to the list, not out of the window.
    if (keyboardOnIt && m_pList && m_pList->IsShownOnScreen()) m_pList->SetFocus();
    if (m_pBookletPanel) {
      m_pBookletPanel->EnableActionButton(2, false);
      m_pBookletPanel->EnableActionButton(3, false);
    }
    return true;
  }
  // An id whose button this panel does not have is ignored.
  if (!GetButton(id)) return true;
  int32_t kind = 0;
  if (id == m_iEditID) {
    // -1 takes the selected rows. The first of them decides which dialog opens; with none selected
    // the kind is 0, for which RunEntryDialog opens nothing.
    SetEditEntries(-1);
    m_bEditingEntry = true;
    const ZQMixedMediaInfo* media = m_editor.Media();
    kind = m_vecEditEntries.empty() || !media ? 0 : media->GetSettings()->GetSharedList().GetEntryKind(m_vecEditEntries[0]);
    // A tab insert that carries a "*Type" setting is edited as a tab range, in the page-range
    // dialog.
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
    const ZQControlInfo* model = GetModel();
    const ZQMixedMediaInfo* media = m_editor.Media();
    const int32_t limit = model ? model->GetTabMaxNum() : 0;
    // Counts the tabs already there: with a limit of 10, the tenth can be added and the eleventh
    // is refused. Without a model the limit is 0. Editing an existing tab does not come this way.
    if (media && media->GetSettings()->GetSharedList().CountEntriesOfKind(MMTabInsert) >= limit) {
      ShowMessage(qvmm::TabLimitMessage(limit), Translate(L"Error"), wxICON_ERROR);
      return false;
    }
    kind = MMTabInsert;
  }
  // An empty list tells RunEntryDialog that this is a new entry.
  if (id != m_iEditID) m_vecEditEntries.clear();
  RunEntryDialog(kind, GetParent());
  m_bEditingEntry = false;
  // The refresh after the dialog can take the focus from the button that
  // opened it; the keyboard goes back to that button, or to the list.
  if (!wxWindow::FindFocus()) {
    wxWindow* button = GetButton(id);
    if (button && button->IsShownOnScreen() && button->IsEnabled())
      button->SetFocus();
    else if (m_pList && m_pList->IsShownOnScreen())
      m_pList->SetFocus();
  }
  return true;
}

// The list's item data holds each row's model index, so selected rows turn into model indexes
// here. The ids are noted at once, while those indexes still name the same entries.
void QVUIMixedMedia::SetEditEntries(int32_t index) {
  m_vecEditEntries.clear();
  if (index != -1) {
    m_vecEditEntries.push_back(index);
  } else {
    for (int32_t row : GetSelectedRows()) m_vecEditEntries.push_back(static_cast<int32_t>(m_pList->GetItemData(row)));
  }
  NoteEditIds();
}

// Gives one id per edited entry, in the same order. The list stays empty without media settings,
// so readers test it before taking the first id.
void QVUIMixedMedia::NoteEditIds() {
  m_vecEditIds.clear();
  const ZQMixedMediaInfo* media = m_editor.Media();
  if (!media || !media->GetSettings()) return;
  for (int32_t entry : m_vecEditEntries) m_vecEditIds.push_back(media->GetSettings()->GetSharedList().GetEntryId(entry));
}

namespace {

// The job's insert type as the dialog found it comes back when it ends
// without storing anything.
class KeptInsertType {
 public:
  // Begin and end are tied to the object's life, so that each return path of a dialog method ends
  // the insert type. The editor must outlive the object.
  explicit KeptInsertType(qvmm::MixedMediaEditor& editor) : m_editor(editor) { m_editor.BeginInsertType(); }
  ~KeptInsertType() { m_editor.EndInsertType(m_stored); }
  // A copy would end the same insert type twice.
  KeptInsertType(const KeptInsertType&) = delete;
  KeptInsertType& operator=(const KeptInsertType&) = delete;
  // Until this is called with true, the destructor reports that nothing was stored, which covers
  // early returns.
  void SetStored(bool stored) { m_stored = stored; }

 private:
  qvmm::MixedMediaEditor& m_editor;
  bool m_stored = false;
};

}  // namespace

// Expects m_vecEditEntries, and for an edit m_vecEditIds, to be filled by the caller. Temporary
// changes to the duplex setting and constraints are made before the dialog and taken back after
// it. The answer is true only if a dialog was opened and confirmed.
bool QVUIMixedMedia::RunEntryDialog(int32_t kind, wxWindow* parent) {
  const ZQControlInfo* model = GetModel();
  const ZQMixedMediaInfo* media = m_editor.Media();
  if (!model || !media) return false;
  KeptInsertType keptInsertType(m_editor);
  const std::vector<String> duplexKey = {L"*ZQDuplex"};
  std::vector<bool> savedFlags;
  String savedDuplex;
  std::vector<StringPair> editSettings;
  // With several entries being edited, the first one's settings stand for all in the test below.
  if (!m_vecEditEntries.empty()) {
    int32_t k = 0;
    String text;
    media->GetEntry(m_vecEditEntries[0], k, editSettings, text, kAll);
  }
  const bool withoutContent = qvmm::IsInsertWithoutContent(kind, editSettings);
  // At most one of the two duplex changes is made. Whichever of savedFlags and savedDuplex is
  // filled tells the later code what to put back.
  if (withoutContent) {
    GetSession()->States().SuspendOptionFlags(duplexKey, savedFlags, false);
  } else if (m_editor.imposition && kind == MMPageRange && !m_editor.GetMediaUIInfo().duplexText.empty()) {
    // Set-up: the dialog opens with the imposition's duplex, put back after.
    model->GetCurrentValue(L"*ZQDuplex", savedDuplex);
    GetSession()->WriteValue(L"*ZQDuplex", m_editor.GetMediaUIInfo().duplexText);
  }
  // A dialog that is not installed changes nothing.
  const qvmm::MediaDialog wanted = kind == MMFrontCover || kind == MMBackCover ? qvmm::MediaDialog::Cover
                                   : kind == MMPageRange || kind == MMTabRange ? qvmm::MediaDialog::PageRange
                                   : kind == MMBlankInsert                     ? qvmm::MediaDialog::BlankInsert
                                                                               : qvmm::MediaDialog::Tab;
  // Checked before any dialog is prepared, and the duplex is put back before the message appears.
  // Kinds outside the range pass through to the switch, which opens nothing for them.
  if (kind >= MMFrontCover && kind <= MMTabInsert && !qvmm::HasMediaDialog(wanted)) {
    if (!savedFlags.empty()) GetSession()->States().RestoreOptionFlags(duplexKey, savedFlags);
    if (!savedDuplex.empty()) GetSession()->WriteValue(L"*ZQDuplex", savedDuplex);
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
      // A negative answer means that the insert type could not be applied, so the dialog is not
      // opened.
      if (m_editor.ApplyInsertType(request.parent, kind) < 0) {
        GetSession()->States().ClearInsertType();
        made = false;
      } else if (model->m_iBMVersion >= 30 && model->IsBookletOn(kAll)) {
        // Linked for the time of the dialog; the matching call with false follows once it has
        // closed.
        GetSession()->LinkConstraints(L"*ZQRIPBooklet", L"*InputSlot", true);
      }
      break;
    case MMTabMedia:
      dialog = qvmm::MediaDialog::Tab;
      request.mode = 1;
      break;
    case MMTabInsert:
      dialog = qvmm::MediaDialog::Tab;
      if (!m_editor.ResolveAndApplyInsertType(request.parent, kind)) {
        GetSession()->States().ClearInsertType();
        // AfterDialog is skipped when no dialog was made, so the panel is refreshed here instead.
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
    // Kind 0 marks the end of the shared list.
    for (int32_t i = 0; shared.GetEntryKind(i) != 0; ++i) idsBefore.push_back(shared.GetEntryId(i));
  }
  if (made) {
    m_bBusy = true;
    ok = qvmm::RunMediaDialog(dialog, request) == ID_DIALOG_OK;
    m_bBusy = false;
  }
  // An insert type that could not be applied stays "None".
  keptInsertType.SetStored(ok || !made);
  if (model->m_iBMVersion >= 30 && model->IsBookletOn(kAll) && kind == MMBlankInsert)
    GetSession()->LinkConstraints(L"*ZQRIPBooklet", L"*InputSlot", false);
  if (!savedFlags.empty()) GetSession()->States().RestoreOptionFlags(duplexKey, savedFlags);
  // Restore: the duplex held before the dialog.
  if (!savedDuplex.empty()) GetSession()->WriteValue(L"*ZQDuplex", savedDuplex);
  // This runs for a cancelled dialog too; AfterDialog tells the cases apart by `ok`.
  if (made) {
    // The entry the dialog made or edited.
    const ZQMMRangeList& shared = media->GetSettings()->GetSharedList();
    int32_t added = -1;
    if (!m_vecEditEntries.empty()) {
      m_currentEntryId = m_vecEditIds.empty() ? -1 : m_vecEditIds[0];
    } else {
      // Finds the first entry whose id was not there before. With ids 4, 9 before and 4, 12, 9
      // after, the new entry has id 12 and `added` is 1. If there is no new id, `added` stays -1
      // and m_currentEntryId keeps its value.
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

// Works in two stages. Inside the block, the in-use keys, the rows and the model's lists are
// brought up to date as one shown change. After it, with any refresh from that change done, the
// selection and buttons are set, so that a rebuild of the rows does not undo them.
void QVUIMixedMedia::AfterDialog(bool ok, int32_t added) {
  {
    // Edited entries stay selected, the dialog confirmed or not: the refresh
    // the in-use key brings rebuilds the rows, so it is shown first, as this
    // change ends.
    qvchange::ChangeSink::Batch shown = GetSession()->BeginShownChange();
    // The in-use key follows the entries the dialog stored.
    if (GetModel()) GetSession()->UpdateMixedMediaInUseKeys(InUseSource());
    if (ok) {
      RebuildRows();
      // A new entry is selected and shown.
      if (m_vecEditEntries.empty() && added >= 0) {
        SelectEntries({added});
        const int32_t row = RowOfEntry(added);
        // The Show filter may hide the new entry, so its row is checked before the list scrolls to
        // it.
        if (row >= 0 && row < m_pList->GetItemCount()) m_pList->EnsureVisible(row);
      }
    }
    Reload(ok);
  }
  // They are found by their ids: the host may have changed the entries
  // meanwhile.
  FlushEntriesRefresh();
  // Turns the ids back into present indexes; entries that are gone from the model drop out.
  if (!m_vecEditIds.empty()) SelectEntries(IndexesOfIds(m_vecEditIds));
  UpdateButtons();
  RefreshControls(true);
  // The booklet strip shows the entries as they are now.
  if (ok && IsEditorOpen()) RefreshBookletPanel();
}

// Opens the dialog that fits the entry at this model index. m_bEditingEntry is set for the whole
// run, so that IsEditingEntry answers true while the dialog is up.
bool QVUIMixedMedia::EditEntry(int32_t index, wxWindow* parent) {
  m_bEditingEntry = true;
  SetEditEntries(index);
  const ZQMixedMediaInfo* media = m_editor.Media();
  int32_t kind = 0;
  std::vector<StringPair> settings;
  String text;
  // An entry that cannot be read gets kind 0, and RunEntryDialog then opens nothing.
  if (media && !media->GetEntry(index, kind, settings, text, kAll)) kind = 0;
  if (kind == MMTabInsert && qvmm::FindStarred(settings, L"*Type")) kind = MMTabRange;
  const bool ok = RunEntryDialog(kind, parent);
  m_bEditingEntry = false;
  return ok;
}

// Wraps the native window set by SetDialogParent, or falls back to the panel. A result other than
// the panel belongs to the caller, who destroys it after the dialog; the panel itself must not be
// destroyed.
wxWindow* QVUIMixedMedia::DialogParent() const {
  wxWindow* wrapped = QVUISession::WrapNativeParent(m_dialogParent);
  return wrapped ? wrapped : const_cast<QVUIMixedMedia*>(this);
}

// The export's dialogs: false when none could be opened.
bool QVUIMixedMedia::RunEntryDialog(int32_t kind, bool& confirmed) {
  // Indexed by kind, so the order must follow the kind values. The condition below tests the range
  // before it reads the table.
  static const qvmm::MediaDialog dialogs[] = {qvmm::MediaDialog::Cover, qvmm::MediaDialog::Cover,
                                              qvmm::MediaDialog::Cover, qvmm::MediaDialog::PageRange,
                                              qvmm::MediaDialog::PageRange, qvmm::MediaDialog::BlankInsert,
                                              qvmm::MediaDialog::Tab, qvmm::MediaDialog::Tab};
  if (kind < MMFrontCover || kind > MMTabInsert || !qvmm::HasMediaDialog(dialogs[kind])) return false;
  FlushEntriesRefresh();
  // A tab insert works on the entries given through SetSelectedEntries; the other kinds start a
  // new entry.
  m_vecEditEntries = kind == MMTabInsert ? m_vecSelectedEntries : std::vector<int32_t>();
  NoteEditIds();
  wxWindow* parent = DialogParent();
  // The return value says that a dialog was available, `confirmed` how it ended.
  confirmed = RunEntryDialog(kind, parent);
  if (parent != this) parent->Destroy();
  return true;
}

// The exported form looks the entry up first, so that false can mean no such entry or no dialog
// for it. In both cases `confirmed` is left as it was.
bool QVUIMixedMedia::EditEntry(int32_t index, bool& confirmed) {
  FlushEntriesRefresh();
  const ZQMixedMediaInfo* media = m_editor.Media();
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

// Shared by the dialogs that need no set-up of the entry kind. The request is a copy: the caller
// fills in what is special to its dialog, while parent and panel are set here. `confirmed` is not
// written when the dialog is missing.
static bool RunSimpleDialog(QVUIMixedMedia& panel, qvmm::MediaDialog dialog, wxWindow* parent, bool& confirmed,
                            qvmm::DialogRequest request = qvmm::DialogRequest()) {
  if (!qvmm::HasMediaDialog(dialog)) return false;
  request.parent = parent;
  request.panel = &panel;
  confirmed = qvmm::RunMediaDialog(dialog, request) == ID_DIALOG_OK;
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
  // `ok` means that the dialog was opened, so the panel is refreshed after a cancel as well.
  if (ok) RefreshAll();
  return ok;
}

bool QVUIMixedMedia::OpenPaperCatalog(int32_t kind, const String& current, int32_t* index, bool& confirmed) {
  qvmm::DialogRequest request;
  request.kind = kind;
  request.catalogId = current;
  // The dialog works on a local copy, so the caller's index changes only on confirmation. A null
  // index is accepted and starts the dialog at -1.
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
  // Looks for the first blank insert whose "Padding" setting is "BackCover", and stops at the end
  // of the entries.
  if (const ZQMixedMediaInfo* media = m_editor.Media())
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
  KeptInsertType keptInsertType(m_editor);
  m_bBusy = true;
  const bool ok = RunSimpleDialog(*this, qvmm::MediaDialog::PadCover, parent ? parent : this, confirmed, request);
  m_bBusy = false;
  // `confirmed` counts only if the dialog was opened, hence both tests.
  keptInsertType.SetStored(ok && confirmed);
  m_bEditingEntry = false;
  return ok;
}

bool QVUIMixedMedia::OpenMediaSelection(wxWindow* parent, const String& key, bool& confirmed) {
  qvmm::DialogRequest request;
  // Two catalog keys choose a mode of their own; any other key leaves the request's default.
  if (key == L"*ZQSlipSheetPaperCatalog")
    request.mode = 1;
  else if (key == L"*ZQCoverPagePaperCatalog")
    request.mode = 2;
  // The selected entries are noted for GetEditEntries; the request itself does not carry them.
  SetEditEntries(-1);
  m_bEditingEntry = false;
  KeptInsertType keptInsertType(m_editor);
  m_bBusy = true;
  const bool ok = RunSimpleDialog(*this, qvmm::MediaDialog::MediaSelection, parent ? parent : this, confirmed, request);
  m_bBusy = false;
  keptInsertType.SetStored(ok && confirmed);
  return ok;
}

int32_t QVUIMixedMedia::ApplyEntrySettings(int32_t* kind, const KeyValuePairList& settings, bool flag) {
  // A null kind is passed on as 0.
  return m_editor.SetEntryKindSettings(kind ? *kind : 0, std::vector<StringPair>(settings.begin(), settings.end()), flag);
}

bool QVUIMixedMedia::GetEditedKeys(int32_t* kind, std::vector<String>& keys) {
  // A null kind answers false and leaves `keys` untouched.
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
  // A host adds many in a row: the list (and the in-use keys, which the
  // first entries turn on) follow once it is done.
  ScheduleEntriesRefresh();
  return ok;
}

bool QVUIMixedMedia::SetEntrySettings(const KeyValuePairList& settings, int32_t id) {
  const bool ok = m_editor.SetEntrySettings(std::vector<StringPair>(settings.begin(), settings.end()), id);
  // Scheduled whatever the answer, and joined with other pending changes instead of rebuilding the
  // rows per call.
  ScheduleEntriesRefresh();
  return ok;
}

// Does nothing at all without a button panel; the chapter field and subset box then keep their
// state too.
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
      // The tick is removed as well as the box greyed out. SetValue sends no event, so
      // ApplySubsetFinishing does not run and the stored setting is not changed from here.
      m_subsetBox->SetValue(false);
      m_subsetBox->Disable();
    }
  }
}

// The order matters: first the four entry buttons get one common state, then the cover and tab
// buttons their own, then UpdateButtons runs, and an active strip overrides last. Without a model
// or media the controls stay as they are.
void QVUIMixedMedia::RefreshControls(bool start) {
  const ZQControlInfo* model = GetModel();
  if (!model || !m_editor.Media()) return;
  // Entries in use keep the panel open for editing them, and so do the
  // entries a job came with once they are gone (removed by the person or
  // reset by the host while the window is up).
  const bool allowed = m_editor.EntryButtonsAllowed(start);
  EnableEntryButtons(allowed);
  const qvmm::MixedMediaEditor::CoverTabState state = m_editor.CoverAndTabButtons(allowed);
  // Replaces the common state just set, since covers and tabs can be ruled out while ranges and
  // inserts are allowed.
  if (wxWindow* b = GetButton(m_iDefineCoverID)) b->Enable(state.cover);
  if (wxWindow* b = GetButton(m_iNewTabID)) b->Enable(state.tab);
  UpdateButtons();
  // While the booklet strip is active its buttons rule.
  if (IsEditorOpen()) UpdateBookletModeControls();
}
