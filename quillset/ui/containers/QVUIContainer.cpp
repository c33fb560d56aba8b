/*
 * Carries a change from a control into the model and deals with the model's answer. An event is
 * traced to its registered control, the control's value is committed, and the status decides
 * between keeping it, reloading the old value and asking the user through QVDlgConstraint. After
 * an accepted resolution the dependent settings, job overview and presets follow, or the enclosing
 * settings dialog takes over the earlier values. The same list of controls serves for refreshing,
 * enabling, recording values and sending media keys to the selected jobs. Session, model and main
 * window are looked up through the instance number when needed, and each may be missing.
 */
#include "quillset/ui/containers/QVUIContainer.h"

#include <algorithm>

#include <wx/sizer.h>

#include "framework/Seam.h"
#include "platform/os/Prompt.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/registry/QVCtrlData.h"
#include "quillset/uitext/Translate.h"
#include "quillset/qvmanager/JobManager.h"
#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/session/QVSessionFrame.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/containers/QVDlgContainer.h"
#include "quillset/ui/controls/ControlRules.h"
#include "quillset/ui/controls/QVUIBase.h"
#include "quillset/ui/controls/QVUIUnitSize.h"

namespace {
// One maker shared by all containers. As a local static it is constructed on first use, so it can
// be set during start-up whatever the initialisation order of other files.
qv::Seam<QVUIContainer::SubHeaderMaker>& SubHeaderMakerSlot() {
  static qv::Seam<QVUIContainer::SubHeaderMaker> maker;
  return maker;
}
}  // namespace

QVUIContainer::SubHeaderMaker QVUIContainer::SetSubHeaderMaker(SubHeaderMaker maker) {
  return SubHeaderMakerSlot().Set(std::move(maker));
}

wxWindow* QVUIContainer::AddSubHeader(const String& title, bool expandFlag, const wxBitmap& icon, wxSizer* sizer) {
  // Without a maker there is no header, and callers must expect null.
  if (!SubHeaderMakerSlot()) return nullptr;
  SubHeaderLook look;
  look.title = title;
  look.expand = expandFlag;
  look.icon = icon;
  look.font = wxFont(8, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false, "Tahoma");
  look.text = *wxBLACK;
  look.button = wxColour(100, 100, 100, 255);
  wxWindow* header = SubHeaderMakerSlot()(this, look);
  if (!header) return nullptr;
  // The given sizer wins over the container's own. With neither, the header is still returned and
  // the caller has to place it.
  if (wxSizer* target = sizer ? sizer : GetSizer()) target->Add(header, 0, wxEXPAND);
  return header;
}

QVUIContainer::QVUIContainer(int instance, wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                             long style)
    : m_instance(instance) {
  Create(parent, wxString(), pos, size, style);
  // Set after Create, which is called here without an id.
  if (id != wxID_ANY) SetId(id);
  Bind(EVT_QV_SYNC_PAGE_SIZE, &QVUIContainer::OnSyncPageSize, this);
}

QVUIContainer::~QVUIContainer() = default;

QVUISession* QVUIContainer::GetSession() const { return GetUISession(m_instance); }

const ZQControlInfo* QVUIContainer::GetModel() const {
  QVUISession* s = GetSession();
  return s ? s->GetControlInfo() : nullptr;
}

QVSessionFrame* QVUIContainer::GetFrame() const {
  QVUISession* s = GetSession();
  return s ? s->GetMainUI() : nullptr;
}

void QVUIContainer::ShowWaitingKeys() const {
  if (QVSessionFrame* frame = GetFrame()) frame->ShowWaitingKeys();
}

// Returns a copy, so a loop over it is not upset when a reload or commit registers further
// controls. The pointers are shared: a control destroyed during such a loop would still be
// visited.
std::vector<QVUIBase*> QVUIContainer::Controls() { return m_registered; }

// Null and repeated controls are ignored. The order of registration counts, because
// FindControlByKey returns the first match.
void QVUIContainer::Register(QVUIBase* control) {
  if (!control || ContainsControl(control)) return;
  m_registered.push_back(control);
  AddControl(control, false);
}

// Replaces both lists rather than adding to them. The controls keep their parents and are then
// listed in two containers.
void QVUIContainer::CopyControlsFrom(const QVUIContainer& other) {
  m_registered = other.m_registered;
  SetControlList(other.GetControlList());
}

// Compares the control's main key alone; further keys that a control reports through CollectKeys
// are not found here.
QVUIBase* QVUIContainer::FindControlByKey(const String& key) {
  for (QVUIBase* c : m_registered)
    if (c->GetKey() == key) return c;
  return nullptr;
}

// Compares addresses, so any window may be passed, null included.
bool QVUIContainer::ContainsControl(wxWindow* window) {
  return std::find(m_registered.begin(), m_registered.end(), window) != m_registered.end();
}

// ---- the road of one change ------------------------------------------------------

void QVUIContainer::OnCommand(wxCommandEvent& event) {
  UIContainer_X::OnCommand(event);
  // An event that belongs to none of the registered controls is skipped, so that it travels on to
  // the parent window.
  if (!RouteControlEvent(event)) event.Skip();
}

bool QVUIContainer::RouteControlEvent(wxCommandEvent& event) {
  // The event may come from an inner window, such as a text field within the control, so the owner
  // is looked up first. It must also be registered here; otherwise the answer is false and the
  // caller passes the event on.
  QVUIBase* control = FindOwningControl(dynamic_cast<wxWindow*>(event.GetEventObject()));
  if (!control || !ContainsControl(control)) return false;
  // The control's own icons are its business.
  wxWindow* source = dynamic_cast<wxWindow*>(event.GetEventObject());
  if (source && (source == control->GetLockIcon() || source == control->GetShowHideIcon())) return true;
  OnControlChanged(control, true);
  return true;
}

void QVUIContainer::OnControlChanged(wxWindow* window, bool byUser) {
  if (m_ignoreControlEvents) return;
  auto* control = dynamic_cast<QVUIBase*>(window);
  // A control that is loading its value raises events as well; committing those would write back
  // what was just read. Hidden controls are passed over too.
  if (!control || !control->IsShown() || control->IsUpdating()) return;
  // A control waiting for a conflict answer is not committed again, but AfterControlEvent still
  // runs for it, as it does after a refused value.
  if (!control->IsPending()) HandleCommitStatus(control, control->CommitValue());
  AfterControlEvent(control, byUser);
}

// Commits without the event checks: a hidden control is written too, m_ignoreControlEvents has no
// say, and AfterControlEvent is not run.
bool QVUIContainer::CommitControl(QVUIBase* control) {
  if (!control || control->IsUpdating() || control->IsPending()) return false;
  return HandleCommitStatus(control, control->CommitValue());
}

bool QVUIContainer::CommitControlById(int windowId) {
  // Matches the control's own id or that of a window inside it. The first match decides, and its
  // commit result is returned.
  for (QVUIBase* c : Controls())
    if (c->GetId() == windowId || (c->FindWindow(windowId) && windowId != wxID_ANY)) return CommitControl(c);
  return false;
}

// Writes the given value instead of the one the control shows, then treats the status like any
// other commit.
bool QVUIContainer::CommitControlValue(QVUIBase* control, const String& value) {
  if (!control || control->IsUpdating()) return false;
  return HandleCommitStatus(control, control->SetKeyValue(value));
}

// True means that the value stands or that somebody else has taken over the conflict. On false the
// control has been reloaded from the model, so screen and model agree again.
bool QVUIContainer::HandleCommitStatus(QVUIBase* control, ZQResult status) {
  const ZQControlInfo* model = GetModel();
  switch (qvui::ClassifyStatus(status)) {
    case qvui::CommitOutcome::Accepted:
      return true;
    case qvui::CommitOutcome::Refused:
      // A value the model refused for another reason does not stay on screen.
      control->LoadValue();
      return false;
    case qvui::CommitOutcome::PreferredPrinter: {
      String preference, shown;
      if (model) {
        model->GetCurrentValue(L"*ZQVVPreference", preference);
        model->ValueToDisplayWithSize(L"*ZQVVPreference", preference, shown, -1);
      }
      wxString text = Translate("This option is not selectable because you have chosen the prefered printer %s.");
      // Only the first %s is replaced, so a translation must hold it exactly once.
      text.Replace("%s", shown, false);
      qvos::ShowPrompt(text, Translate("Attention"), wxOK | wxICON_INFORMATION, control->GetParent());
      control->LoadValue();
      return false;
    }
    case qvui::CommitOutcome::Conflict:
      break;
  }
  const bool checkFlag = control->IsCheckBeforeConflict();
  // With the check flag set, another handler may take the conflict; then no dialog opens here and
  // the control is not reloaded.
  if (checkFlag && HandlesConflictFor(control)) return true;
  // The dialog runs its own event loop. The pending mark keeps an event of this control from
  // committing it again meanwhile and opening a second conflict dialog.
  control->SetPending(true);
  const bool accepted = ResolveConflict(control->GetParent(), checkFlag);
  if (!accepted) {
    // Reloaded while still marked pending, so that events raised by the reload do not commit the
    // value.
    control->LoadValue();
    control->SetPending(false);
    return false;
  }
  control->RefreshItems(false);
  control->SetPending(false);
  if (control->GetControlKind() == qvui::kKindPaperCatalog || control->GetControlKind() == qvui::kKindSizeName)
    ReselectCatalogValue(control);
  control->OnValueChanged();
  return true;
}

void QVUIContainer::ReselectCatalogValue(QVUIBase* control) {
  String value;
  // Read before the option lists are rebuilt below, then selected again in the new lists. The
  // paper size controls come last because they follow that selection.
  control->ReadCurrentValue(value);
  QVUISession* s = GetSession();
  if (s) {
    s->UpdatePageSizeOptions();
    s->UpdateSizeOptionList();
  }
  if (control->GetControlKind() == qvui::kKindPaperCatalog) {
    if (auto* catalog = dynamic_cast<QVCatalogEntrySelection*>(control)) catalog->SelectEntry(value);
  } else if (auto* sizeName = dynamic_cast<QVSizeNameSelection*>(control)) {
    sizeName->ApplySizeName(value, true);
  }
  if (s) s->UpdatePaperSizeControls();
}

void QVUIContainer::SetControlsCheckFlag(bool check) {
  for (QVUIBase* c : Controls()) c->SetCheckBeforeConflict(check);
}

// For a conflict that the caller has already met: no commit is made here. Accepted, the control's
// items are refreshed; cancelled, it goes back to the model's value.
bool QVUIContainer::ResolveConflictFor(QVUIBase* control, bool checkFlag) {
  if (!control) return false;
  const bool accepted = ResolveConflict(control->GetParent(), checkFlag);
  if (accepted)
    control->RefreshItems(false);
  else
    control->LoadValue();
  return accepted;
}

bool QVUIContainer::CommitPrintSize() {
  QVUIBase* print = FindControlByKey(L"*ZQPrintSize");
  // No print size control counts as success, so SyncPageSize goes on to the page size. A busy one
  // counts as failure and makes it revert.
  if (!print) return true;
  if (print->IsUpdating() || print->IsPending()) return false;
  return HandleCommitStatus(print, print->CommitValue());
}

void QVUIContainer::OnSyncPageSize(wxCommandEvent&) { SyncPageSize(); }

void QVUIContainer::SyncPageSize() {
  QVUIBase* page = FindControlByKey(L"*PageSize");
  auto* document = dynamic_cast<QVDocumentSizeSync*>(page);
  if (!document) return;
  document->BeginSync();
  // The print size goes first. If it is refused, the sync is taken back and the page size is never
  // committed, so the two do not end up half changed.
  if (!CommitPrintSize()) {
    document->RevertSync();
    page->LoadValue();
  } else if (!page->IsUpdating() && !page->IsPending()) {
    HandleCommitStatus(page, page->CommitValue());
  }
  // Runs after success and failure alike.
  page->RefreshItems(false);
}

namespace {

// After keys changed past a control: the settings that hang on them follow,
// the job overview reads every value again and, with `presets`, the preset
// choice looks at them. The keys' controls show what the session published.
void FollowChangedKeys(QVUISession* session, QVSessionFrame* frame, const std::vector<String>& keys, bool presets) {
  if (session)
    for (const String& k : keys) session->UpdateDependentSettings(k);
  if (!frame) return;
  frame->UpdateJobOverview(String(), String());
  if (presets && !keys.empty()) frame->RefreshPresets(keys);
}

String PageSizeTextOf(QVUIContainer& container) {
  QVUIBase* page = container.FindControlByKey(L"*PageSize");
  // An empty answer is allowed: QVDlgConstraint then looks up the page size text itself.
  if (!page) return String();
  wxString text;
  page->GetValueText(text);
  return text;
}

}  // namespace

bool QVUIContainer::ResolveConflict(wxWindow* parent, bool checkFlag) {
  // The last argument makes OK write the choices, so they are already in the model when ShowModal
  // returns OK. On Cancel nothing further is done here; reloading the control is the caller's
  // part.
  QVDlgConstraint dialog(m_instance, parent ? parent : this, Translate("Conflict"), PageSizeTextOf(*this), true);
  if (dialog.ShowModal() != ID_DIALOG_OK) return false;
  std::vector<StringPair> chosen;
  dialog.GetChosenValues(chosen);
  std::vector<String> keys;
  for (const StringPair& p : chosen) keys.push_back(p.key);
  const ZQControlInfo* model = GetModel();
  // A new colour mode brings the curve key along if the model has that control. A choice of
  // *ZQColorMode alone thus becomes the two keys *ZQColorMode and *ZQCurveAdjust.
  const bool curves = model && std::find(keys.begin(), keys.end(), String(L"*ZQColorMode")) != keys.end() &&
                      model->FindControl(L"*ZQCurveAdjust");
  if (curves) keys.push_back(L"*ZQCurveAdjust");
  if (QVDlgContainer* settings = FindEnclosingSettingsDialog(GetParent() ? GetParent() : this)) {
    // The outer dialog's Cancel also undoes what the resolution changed.
    settings->MergeInitialValues(dialog.GetInitialValues());
    RefreshAll();
  } else {
    // The chosen values are written; the curves' options follow the colour
    // mode without a write.
    QVUISession* s = GetSession();
    if (s && curves) s->Changes().Mention(L"*ZQCurveAdjust");
    // Presets are refreshed only if this container has a control for the first key. The test for
    // an empty list must stay in front, since front() on an empty vector is undefined.
    FollowChangedKeys(s, GetFrame(), keys, !keys.empty() && FindControlByKey(keys.front()));
  }
  return true;
}

bool QVUIContainer::AskConflict(wxWindow* parent, std::vector<StringPair>& chosen, const String& pageSizeText) {
  // With false as the last argument a click on OK writes nothing; the caller gets the choices and
  // applies them, to a single job for example.
  QVDlgConstraint dialog(m_instance, parent ? parent : this, Translate("Conflict"), pageSizeText, false);
  if (dialog.ShowModal() != ID_DIALOG_OK) return false;
  dialog.GetChosenValues(chosen);
  return true;
}

bool QVUIContainer::AskConflictForJob(wxWindow* parent, int job, std::vector<StringPair>& chosen) {
  wxString title = Translate("Conflict");
  QVUISession* s = GetSession();
  const ZQControlInfo* model = GetModel();
  std::vector<int> selected;
  if (model) model->GetSelectedJobs(selected);
  // The job's name is added to the title only when several jobs are selected, where the user could
  // not tell which one is meant. One selected job gives plain "Conflict".
  if (s && s->GetJobManager() && selected.size() > 1) {
    const String name = s->GetJobManager()->GetJobName(job);
    if (!name.empty()) title += Translate(": ") + name;
  }
  QVDlgConstraint dialog(m_instance, parent ? parent : this, title, String(), false);
  if (dialog.ShowModal() != ID_DIALOG_OK) return false;
  dialog.GetChosenValues(chosen);
  return true;
}

// ---- refreshing and enabling from the model ------------------------------------------

void QVUIContainer::RefreshControlForKey(const String& key, QVUIBase* except) {
  QVUIBase* c = FindControlByKey(key);
  // `except` lets a control that caused the refresh leave itself out.
  if (!c || c == except) return;
  // Options are reloaded and rebuilt before the control itself, so that its value meets the new
  // list. State and items follow, and the settings that depend on the key come last.
  c->ReloadCatalogOptions();
  c->ReloadOptions();
  c->RebuildOptions();
  c->ReloadControl();
  AfterControlEvent(c, false);
  c->RefreshState();
  c->RefreshItems(true);
  ApplyDependentSettings(c->GetKey());
}

bool QVUIContainer::UpdateControlForKey(const String& key) {
  QVUIBase* c = FindControlByKey(key);
  if (!c) return false;
  // Only the enabled state is worked out again; value and options stay. The result tells whether
  // the key has a control here.
  EnableControl(c, true);
  return true;
}

void QVUIContainer::RefreshAll() {
  // Reloads values only. RefreshAllControls below does the opposite: it refreshes states and runs
  // the follow-up of an event, marked as not caused by the user.
  for (QVUIBase* c : Controls()) c->LoadValue();
}

void QVUIContainer::RefreshAllControls() {
  for (QVUIBase* c : Controls()) {
    c->RefreshState();
    AfterControlEvent(c, false);
  }
}

void QVUIContainer::EnableControls(bool enable) {
  for (QVUIBase* c : Controls()) EnableControl(c, enable);
}

void QVUIContainer::EnableControl(QVUIBase* control, bool enable) {
  if (!control) return;
  bool on = enable;
  // Enabling is a request that the model may turn down, while disabling is not questioned. If
  // IsEnabled succeeds and sets `known` to false, the control goes off; if it returns a negative
  // result, the control stays on.
  if (enable) {
    const ZQControlInfo* model = GetModel();
    bool known = true;
    if (model && model->IsEnabled(control->GetKey(), known) >= 0) on = known;
  }
  control->EnableItems(on);
}

void QVUIContainer::EnableControlForKey(const String& key, bool enable) { EnableControl(FindControlByKey(key), enable); }

void QVUIContainer::CollectKeys(std::vector<String>& keys) {
  // A control may add several keys. The list is appended to, and duplicates are kept.
  for (QVUIBase* c : Controls()) {
    wxArrayString own;
    c->CollectKeys(own);
    for (const wxString& k : own) keys.push_back(k);
  }
}

void QVUIContainer::CollectAllKeys(std::vector<String>& keys) {
  CollectKeys(keys);
  const ZQControlInfo* model = GetModel();
  QVUISession* s = GetSession();
  // Without a session the host counts as kHostOPDOther. Without a model the list holds just the
  // controls' own keys.
  if (model) qvui::CompleteMediaKeys(*model, s ? s->GetHostKind() : kHostOPDOther, GetPage() != nullptr, keys);
}

void QVUIContainer::RefreshListStateForKey(const String& key) {
  if (QVUIBase* c = FindControlByKey(key)) c->RefreshListState();
}

void QVUIContainer::SetControlItems(const String& key, const wxArrayString& texts) {
  if (QVUIBase* c = FindControlByKey(key)) c->SetItems(texts, true);
}

void QVUIContainer::ApplyKeyValues(const std::vector<String>& keys) {
  const ZQControlInfo* model = GetModel();
  QVUISession* session = GetSession();
  if (!model || !session) return;
  // The defaults that follow a pick: the writes alone, published together.
  qvchange::ChangeSink::Batch batch = session->BeginChange();
  // What is written is the model's default for each key, not a value from the caller. The batch
  // lives until the method returns, so all the writes fall inside it.
  for (const String& key : keys) {
    String value;
    model->GetPPDDefault(key, value);
    session->ApplyChange(QVUISession::Change::Alone(key, value));
  }
}

void QVUIContainer::ApplyDisplayUnits() {
  const ZQControlInfo* model = GetModel();
  if (!model) return;
  const String unit = model->GetDisplayUnits();
  for (QVUIBase* c : Controls())
    if (c->GetControlKind() == qvui::kKindMargin)
      if (auto* size = dynamic_cast<QVUIUnitSize*>(c)) size->SetDisplayUnit(unit);
}

void QVUIContainer::ApplyDependentSettings(const String& key) {
  const ZQControlInfo* model = GetModel();
  QVSessionFrame* frame = GetFrame();
  if (!model || !frame) return;
  std::vector<StringPair> pairs;
  model->GetDependentSettings(key, pairs);
  // The pairs come from the model, but the main window applies them, so without one nothing
  // happens.
  for (const StringPair& p : pairs) frame->ApplyDependentSetting(p);
}

// Meant for keys whose values changed without a write that would have published them. The mention
// comes first, then the dependent settings and the overview.
void QVUIContainer::MentionChangedKeys(const std::vector<String>& keys, bool refreshPresets) {
  QVUISession* s = GetSession();
  if (!s) return;
  // Shown again in full on every control of theirs.
  s->Changes().Mention(keys);
  FollowChangedKeys(s, GetFrame(), keys, refreshPresets && !keys.empty() && FindControlByKey(keys.front()));
}

// ---- initial values and jobs ------------------------------------------------------------

void QVUIContainer::RecordInitialValue(const String& key, qvui::InitialValueMap& map) {
  if (const ZQControlInfo* model = GetModel()) qvui::RecordInitialValue(*model, key, map);
}

void QVUIContainer::RecordControlValues(qvui::InitialValueMap& map) {
  // Controls of kind kKindNone are left out of the record.
  for (QVUIBase* c : Controls())
    if (c->GetControlKind() != qvui::kKindNone) RecordInitialValue(c->GetKey(), map);
}

void QVUIContainer::RecordInitialValues(const std::vector<String>& keys, qvui::InitialValueMap& map) {
  for (const String& key : keys) RecordInitialValue(key, map);
}

void QVUIContainer::CollectRecordedKeys(std::vector<String>& keys, const qvui::InitialValueMap& map) {
  for (const String& key : qvui::RecordedKeys(map)) keys.push_back(key);
}

void QVUIContainer::MergeInitialValues(const qvui::InitialValueMap& other, qvui::InitialValueMap& map) {
  qvui::MergeInitialValues(other, map);
}

void QVUIContainer::ApplyValuesToJob(int job, const std::vector<StringPair>& pairs) {
  // Goes to the named job directly, with no conflict handling here.
  if (QVUISession* session = GetSession())
    for (const StringPair& p : pairs) session->WriteJobValue(job, p.key, p.value);
}

bool QVUIContainer::RestoreInitialValues(const qvui::InitialValueMap& map) {
  const ZQControlInfo* model = GetModel();
  QVUISession* session = GetSession();
  if (!model || !session) return false;
  // The first callback asks the user when the write-back meets a conflict; the second announces
  // the keys that came back. Presets are not refreshed, in keeping with EndWithButton, which
  // switches their tracking off around this call.
  return qvui::RestoreInitialValues(
      *model, *session, session->States(), map, [this] { return ResolveConflict(this, false); },
      [this, session](const std::vector<String>& keys) {
        // As on OK: a record edited in place comes back without a write.
        session->Changes().Mention(keys);
        FollowChangedKeys(session, GetFrame(), keys, false);
      });
}

void QVUIContainer::WriteInitialValues(const qvui::InitialValueMap& map) {
  const ZQControlInfo* model = GetModel();
  // Unlike RestoreInitialValues, this passes no callbacks, so no conflict dialog is offered and no
  // keys are announced from here.
  if (QVUISession* session = GetSession(); model && session) qvui::WriteInitialValues(*model, *session, map);
}

void QVUIContainer::ApplyMediaKeysToJobs(std::vector<String>& keys, bool notify) {
  const ZQControlInfo* model = GetModel();
  QVUISession* s = GetSession();
  if (!model || !s) return;
  qvui::MultiJobHooks hooks;
  hooks.hostKind = s->GetHostKind();
  // The lambda refers to the hooks object that holds it, so it must not be kept or called after
  // this method returns.
  hooks.askConflict = [this, model, &hooks](int job, const String& key, std::vector<StringPair>& chosen) {
    // The print size of the DorAZ host is asked against the job's own page size.
    if (hooks.hostKind == kHostDorAZ && key == L"*ZQPrintSize" && qvui::IsPageSizeEnabledForFirstJob(*model))
      return AskConflict(this, chosen, qvui::OriginalPageSizeText(*model));
    return AskConflictForJob(this, job, chosen);
  };
  // These updates run only when the call reports true. The size lists need configuration mode and
  // both the media and size name keys; the toner profiles need one of the two profile keys.
  if (qvui::ApplyMediaKeysToJobs(*model, *s, s->States(), keys, hooks)) {
    auto has = [&keys](const wchar_t* k) { return std::find(keys.begin(), keys.end(), String(k)) != keys.end(); };
    if (model->IsConfigModeOn() && has(L"*ZQPCMID") && has(L"*ZQSizeName")) {
      s->UpdateSizeOptionList();
      s->UpdatePaperSizeControls();
    }
    if (s->IsTrimmerProfileOn() && (has(L"*ZQTUProfileBody") || has(L"*ZQTUProfileCover")))
      GetSession()->UpdateTonerProfiles();
  }
  if (notify) {
    // The jobs' values went in again and the options that follow them were
    // worked out anew: every media key's controls show them in full.
    s->Changes().Mention(keys);
    FollowChangedKeys(s, GetFrame(), keys, !keys.empty() && FindControlByKey(keys.front()));
  }
  // The host is told in any case, whether or not the call above succeeded and whatever `notify`
  // says.
  s->NotifyHost(1, KeyValuePairList());
}

void QVUIContainer::RefreshMediaControls(bool notify) {
  std::vector<String> keys;
  CollectAllKeys(keys);
  QVUISession* s = GetSession();
  // Locked keys leave the list before it is applied, so for these two hosts they are not sent to
  // the jobs.
  if (s && (s->GetHostKind() == kHostDriver || s->GetHostKind() == kHostDorAZ)) s->RemoveLockedKeys(keys);
  ApplyMediaKeysToJobs(keys, notify);
  // The markers look at the list as ApplyMediaKeysToJobs left it, since it takes the list by
  // reference. Moving them ahead of that call could change what they find.
  MarkSPDMediaMapping(keys);
  MarkEnhancedDV(keys);
  MarkPadCover(keys);
  MarkCoverPagePaperCatalog(keys);
  MarkSlipsheet(keys);
  if (s) {
    s->UpdateCurveAdjust(false, false);
    s->UpdateOutputProfiles(false, false);
  }
}

namespace {

void MarkMediaKey(QVUISession* session, const std::vector<String>& keys, const wchar_t* key,
                  QVUISession::MediaKeyMarker marker) {
  // Sets the marker both ways: a key missing from the list passes false, so an earlier mark does
  // not linger.
  if (session) session->SetMediaKeyMarker(marker, std::find(keys.begin(), keys.end(), String(key)) != keys.end());
}

}  // namespace

void QVUIContainer::MarkSPDMediaMapping(const std::vector<String>& keys) {
  MarkMediaKey(GetSession(), keys, L"*ZQUseSPDMediaMapping", QVUISession::kMarkSPDMediaMapping);
}

void QVUIContainer::MarkEnhancedDV(const std::vector<String>& keys) {
  MarkMediaKey(GetSession(), keys, L"*ZQEnhancedDV", QVUISession::kMarkEnhancedDV);
}

void QVUIContainer::MarkPadCover(const std::vector<String>& keys) {
  MarkMediaKey(GetSession(), keys, L"*ZQPadCover", QVUISession::kMarkPadCover);
}

void QVUIContainer::MarkCoverPagePaperCatalog(const std::vector<String>& keys) {
  MarkMediaKey(GetSession(), keys, L"*ZQCoverPagePaperCatalog", QVUISession::kMarkCoverPagePaperCatalog);
}

void QVUIContainer::MarkSlipsheet(const std::vector<String>& keys) {
  MarkMediaKey(GetSession(), keys, L"*ZQSlipsheet", QVUISession::kMarkSlipsheet);
}

void QVUIContainer::ScrollToShow(wxWindow* window) {
  if (window && window != this) ScrollChildIntoView(this, window);
}

void ForceRelayout(wxWindow* window) {
  wxWindow* outer = nullptr;
  // Finds the outermost container of the unbroken run above the window. With window, A, B, plain
  // panel, C, where A, B and C are containers, the walk ends at the panel and B is chosen.
  for (wxWindow* w = window; w; w = w->GetParent()) {
    if (dynamic_cast<UIContainer_X*>(w)) outer = w;
    else if (outer) break;
  }
  if (!outer) return;
  const wxSize size = outer->GetSize();
  // Setting the same size again would raise no size event, so the container shrinks by one pixel
  // and grows back, which lays it out twice.
  outer->SetSize(wxSize(size.x - 1, size.y - 1));
  outer->SetSize(size);
}

void EqualizeSizerWidths(wxSizer* a, wxSizer* b) {
  if (!a || !b) return;
  // Widths of 80 and 120 both become 120; the -1 leaves the height free. GetMinSize includes a
  // minimum set earlier, so repeated calls can widen the sizers but not narrow them.
  const int w = std::max(a->GetMinSize().x, b->GetMinSize().x);
  a->SetMinSize(wxSize(w, -1));
  b->SetMinSize(wxSize(w, -1));
}

void EqualizeSizerWidths3(wxSizer* a, wxSizer* b, wxSizer* c) {
  // All three are needed: if one is null, the other two are not matched either.
  if (!a || !b || !c) return;
  const int w = std::max({a->GetMinSize().x, b->GetMinSize().x, c->GetMinSize().x});
  for (wxSizer* s : {a, b, c}) s->SetMinSize(wxSize(w, -1));
}

void EqualizeSizerHeights(wxSizer* a, wxSizer* b) {
  if (!a || !b) return;
  // The counterpart for heights, with the width left free.
  const int h = std::max(a->GetMinSize().y, b->GetMinSize().y);
  a->SetMinSize(wxSize(-1, h));
  b->SetMinSize(wxSize(-1, h));
}

QVDlgContainer* FindEnclosingSettingsDialog(wxWindow* window) {
  for (wxWindow* w = window; w; w = w->GetParent()) {
    // Tested before the top-level check, because the dialog sought is itself a top-level window.
    // The walk stops there, so a dialog that merely owns this window's dialog is not found.
    if (auto* d = dynamic_cast<QVDlgContainer*>(w)) return d;
    if (w->IsTopLevel()) break;
  }
  return nullptr;
}
