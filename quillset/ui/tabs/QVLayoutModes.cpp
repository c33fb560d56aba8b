// The Layout tab's modes: the choice of Normal, Gangup, Booklet and Impose,
// the switches between them with each mode's settings, what the choice and
// the mode pages enable, and the booklet maker's and gang-up dialogs.
#include "quillset/ui/tabs/QVLayoutTab.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>

#include "framework/Seam.h"
#include "platform/os/Prompt.h"
#include "quillset/Qvcc/ZQClasses/ZQBookTrimCalculator.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaSettings.h"
#include "quillset/Qvcc/ZQClasses/ZQResults.h"
#include "quillset/uitext/Translate.h"
#include "quillset/qvmanager/JobManager.h"
#include "quillset/qvmanager/QVJob.h"
#include "quillset/qvmanager/QVServer.h"
#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/session/ChangeRules.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/bookletcontrols/BookletCalculator.h"
#include "quillset/ui/controls/ControlRules.h"
#include "quillset/ui/controls/QVUIBase.h"
#include "quillset/ui/controls/QVUIControls.h"
#include "quillset/ui/mainwindow/MainWindowRules.h"
#include "quillset/ui/mainwindow/QVFrameBase.h"
#include "quillset/ui/mainwindow/QVGroupContainer.h"
#include "quillset/ui/mainwindow/SettingControlFactory.h"
#include "quillset/uibase/controls/ComboBase.h"
#include "quillset/uibase/controls/Events.h"
#include "quillset/uibase/controls/TextArrow.h"
#include "quillset/uibase/controls/KeptSize.h"

namespace {

// The runner is a local static, built at the first call, so it can be set during another unit's
// start-up without depending on the order in which globals are built.
qv::Seam<QVLayoutControls::BookletDialogRunner>& DialogRunner() {
  static qv::Seam<QVLayoutControls::BookletDialogRunner> runner;
  return runner;
}

}  // namespace

// Until a runner is set, RunBookletDialog opens nothing and answers as if the user had cancelled.
QVLayoutControls::BookletDialogRunner QVLayoutControls::SetBookletDialogRunner(BookletDialogRunner runner) {
  return DialogRunner().Set(std::move(runner));
}

// ---- the modes ------------------------------------------------------------------------

void QVLayoutControls::OnChoice(wxCommandEvent& event) {
  event.Skip();
  // A button's position in the choice is also its layout index, so m_entries must keep the same
  // order as the buttons.
  const auto& buttons = m_choice->GetButtons();
  for (size_t i = 0; i < buttons.size(); ++i)
    if (static_cast<wxObject*>(buttons[i]) == event.GetEventObject()) {
      // After the button is done with its own click.
      CallAfter([this, i] { ChooseLayout(static_cast<int>(i)); });
      return;
    }
}

// False is returned for an index out of range alone. A call during a running switch is dropped and
// a mode that was refused is put back, yet both answer true, so the result does not tell whether
// the layout changed.
bool QVLayoutControls::ChooseLayout(int index) {
  if (m_busy) return true;
  if (index < 0 || index >= static_cast<int>(m_entries.size())) return false;
  m_busy = true;
  QVUISession* session = GetSession();
  qvmain::ReportUsage(L"Layout", {{L"option", m_entries[static_cast<size_t>(index)]}}, {});
  QVFrameBase* frame = FindFrameOf(this);
  if (index == m_imposeIndex && m_template) {
    // Impose starts from Normal: the booklet keys and the cover are taken back before a template
    // is applied, so that the two do not hold at once.
    RestoreNormalLayout();
    m_current = m_imposeIndex;
    m_choice->SelectIndex(m_imposeIndex);
    ShowLayoutPanel(m_imposeIndex);
    const std::vector<int> jobs = SelectedJobs();
    // Template names are kept by the first selected job, with -1 standing for no selection. If job
    // 3 has no name yet, Get gives an empty one, and the default template is stored under 3 and
    // shown.
    const int first = jobs.empty() ? -1 : jobs.front();
    String name = m_templateNames.Get(first);
    if (name.empty()) name = qvlayout::kDefaultTemplate;
    m_templateNames.Set(first, name);
    // The control shows the job's template without writing it; applying it
    // asks before a custom imposition is lost.
    m_applying = true;
    {
      const auto shown = ShownChange();
      m_template->ApplyValueText(name);
      ApplyTemplateChoice();
    }
    m_applying = false;
    NotifyBookletMakerKey(false);
  } else {
    // Leaving Impose applies an empty template name before the new mode's values are written. It
    // must come before SwitchLayout, which changes m_current.
    if (m_current == m_imposeIndex && session) {
      m_applying = true;
      {
        const auto shown = session->BeginShownChange();
        session->ApplyImposeTemplate(String());
      }
      m_applying = false;
    }
    if (index != qvlayout::kBooklet) NotifyBookletMakerKey(false);
    // After a refusal SwitchLayout has dealt with the choice and the panel itself, so the new page
    // is shown only on success.
    if (SwitchLayout(index)) {
      ShowLayoutPanel(index);
      EnableControls(true);
    }
  }
  if (frame) frame->RefreshPresets({});
  {
    const auto shown = ShownChange();
    UpdateRangeControls();
  }
  m_busy = false;
  return true;
}

void QVLayoutControls::UpdateRangeControls() {
  if (QVUISession* session = GetSession()) {
    session->UpdateClearDryInkRange();
    session->UpdateColorantRangeControls();
  }
}

// The order is remember, write, switch: the mode being left is stored first, then the target's
// remembered values are written, then the mode itself is set. m_current changes last on the way to
// Gangup or Booklet, which is what lets a refusal find its way back.
bool QVLayoutControls::SwitchLayout(int index) {
  const ZQControlInfo* model = Model();
  if (!model) return false;
  // What the mode being left holds is what the user comes back to.
  RememberModeSettings();
  if (index == qvlayout::kNormal) {
    m_current = 0;
    if (m_choice->GetSelectedIndex() != 0) m_choice->SelectIndex(0);
    RestoreNormalLayout();
    MentionChangedKeys(ReportedKeys(), true);
  } else {
    const bool booklet = index == qvlayout::kBooklet;
    // m_current still names the mode being left here, so the button and the page return to it.
    auto back = [&] {
      if (m_choice->GetSelectedIndex() != m_current) m_choice->SelectIndex(m_current);
      ShowLayoutPanel(m_current);
    };
    if (!ApplyModeValues(booklet ? m_bookletMemory : m_gangupMemory)) {
      back();
      return false;
    }
    // A refused booklet may already have written its remembered values, so its keys are returned
    // to each job's own before the old page is shown again.
    if (!SetBookletMode(booklet)) {
      if (booklet) RestoreNormalLayout();
      back();
      EnableControls(true);
      return false;
    }
    m_current = index;
  }
  if (m_panel) {
    m_panel->RefreshAll();
    m_panel->RefreshAllControls();
  }
  // The choice's own refresh runs again on every page, also in a pass that
  // shows the values alone.
  if (QVUISession* session = GetSession()) session->Changes().Mention(kLayoutBooklet);
  return true;
}

// Sets Gangup or Booklet in the session. DecideModeSwitch turns the remembered value into the
// entry to announce, the value to write, and whether to restore Normal or apply the memory again.
// False comes back when the user does not accept a conflict, or when there is no model or session.
bool QVLayoutControls::SetBookletMode(bool booklet) {
  QVUISession* session = GetSession();
  if (!Model() || !session) return false;
  const qvlayout::ModeMemory& memory = booklet ? m_bookletMemory : m_gangupMemory;
  const String remembered = qvlayout::RememberedBookletValue(memory, SelectedJobs().size());
  // With nothing remembered the mode starts from the jobs' own values. The test for a non-empty
  // value further down keeps this restore from running a second time.
  if (remembered.empty()) RestoreNormalLayout();
  session->ResetBookletCoverEntry(false);
  // The gang-up page's duplex control commits nothing while the switch
  // writes; the suppression always ends with the switch, so that no later
  // edit of the user's is dropped.
  QVUIBase* duplex = nullptr;
  if (m_gangupPanel)
    for (wxWindow* w : m_gangupPanel->GetChildren())
      if (auto* control = dynamic_cast<QVUIBase*>(w))
        if (control->GetKey() == L"*ZQDuplex") duplex = control;
  if (duplex) duplex->SetPending(true);
  // The destructor runs on each way out, including the early return after a refused conflict. A
  // plain call at the end of the method would miss that one.
  struct EndSuppression {
    QVUIBase* control;
    ~EndSuppression() {
      if (control) control->SetPending(false);
    }
  } endSuppression{duplex};
  const qvchange::ModeSwitch change = qvchange::DecideModeSwitch(remembered, booklet);
  session->EnterLayoutMode(change.entry);
  if (change.restoreNormal && !remembered.empty()) RestoreNormalLayout();
  const int32_t status = session->SetLayoutMode(change.value).status;
  // Only these two statuses put the matter to the user. Other answers of SetLayoutMode let the
  // switch go on.
  if (status == ZQ_CONSTRAINED || status == ZQ_EXCLUDED_BY_PREFERENCE) {
    m_busy = true;
    bool accepted = false;
    {
      const auto shown = session->BeginShownChange();
      accepted = ResolveConflict(this, false);
    }
    m_busy = false;
    if (!accepted) return false;
  }
  bool result = true;
  // SwitchLayout wrote the same memory before the mode was set; here it is written again with the
  // mode in force.
  if (change.applyRemembered) result = ApplyModeValues(memory);
  // Reached only when there was no conflict or the user accepted it, so a refused value is not
  // taken on by the session.
  session->AcceptLayoutMode(change.value, m_bookletMaker3);
  // A one-up perfect-bound booklet that took nothing remembered works its
  // cover size out anew.
  if (!change.applyRemembered)
    if (QVLayoutModePage* page = ModePage(true))
      if (page->IsOneUpPerfect()) page->RefreshCoverSize(true);
  // A first booklet takes the job's catalog entry as its cover's.
  if (booklet && remembered.empty()) StartBookletCover();
  session->Changes().Mention(kLayoutBooklet);
  return result;
}

// Writes a mode's memory and then its cover, with m_applying up so that RememberModeSettings and
// CollectCoverSettings do not store half-written values. An empty memory is no failure: the cover
// is still brought in line and true is returned.
bool QVLayoutControls::ApplyModeValues(const qvlayout::ModeMemory& memory) {
  const ZQControlInfo* model = Model();
  QVUISession* session = GetSession();
  if (!model || !session) return false;
  const bool saved = m_applying;
  m_applying = true;
  {
    const auto shown = session->BeginShownChange();
    if (!memory.empty()) qvlayout::WriteBack(*model, *session, session->States(), memory);
    ApplyCoverSettings();
  }
  // The former state is put back rather than false, because the call may sit inside another
  // guarded write. Only the outermost call then refreshes the layout control.
  m_applying = saved;
  if (!saved) RefreshControlForKey(kLayoutBooklet, nullptr);
  return true;
}

// The model's layout value decides which memory is filled, not m_current. Normal fills neither, so
// the last gang-up and booklet settings outlive a stay in Normal.
void QVLayoutControls::RememberModeSettings() {
  const ZQControlInfo* model = Model();
  if (!model || !m_bookletMaker3 || m_applying) return;
  QVUISession* session = GetSession();
  const int32_t host = session && session->GetUIManager() ? session->GetUIManager()->GetKind() : kHostOPD;
  QVLayoutModePage* page = ModePage(true);
  const bool cover = page && MainMediaPanel();
  if (cover && !page->IsOneUpPerfect() && model->FindControl(L"*ZQBookCoverSize")) {
    String initial;
    // Set-up: a cover other than a one-up perfect-bound one takes its default size.
    if (model->GetPPDDefault(L"*ZQBookCoverSize", initial) >= 0) GetSession()->WriteValue(L"*ZQBookCoverSize", initial);
  }
  String value;
  model->GetCurrentValue(kLayoutBooklet, value);
  if (value.empty() || value == L"False") {
    if (cover) RemoveImposeCover();
    return;
  }
  // A gang-up carries no booklet cover, so the cover goes while the gang-up keys are stored.
  if (qvlayout::IsGangupValue(value)) {
    if (cover) RemoveImposeCover();
    qvlayout::RememberModeKeys(*model, host, m_gangupMemory);
    RefreshScaling();
    return;
  }
  qvlayout::RememberModeKeys(*model, host, m_bookletMemory);
  RefreshScaling();
  if (cover) {
    // The page works the cover out first; CollectCoverSettings then reads the entry found in the
    // mixed media. In the other order the list would hold the cover as it was before this
    // computation.
    page->ComputeCoverSettings();
    CollectCoverSettings();
  }
}

void QVLayoutControls::RefreshScaling() {
  const ZQControlInfo* model = Model();
  QVUIBase* scale = FindControlByKey(L"*ZQScale");
  if (!model || !scale) return;
  // Only a key away from its default is written: a job that holds the
  // printer's default (ZQScaleDEF, which reads as 100) keeps it as handed in.
  std::vector<String> keys;
  // If the default is 100 and the job holds 85, the key is written; if it holds 100, it is
  // skipped. AppendOnce keeps the list to one entry should the scaling key be *ZQScale itself.
  for (const String& key : {model->GetScalingKey(), String(L"*ZQScale")}) {
    String held, fallback;
    if (!model->FindControl(key)) continue;
    model->GetCurrentValue(key, held);
    model->GetPPDDefault(key, fallback);
    if (held != fallback) AppendOnce(keys, key);
  }
  ApplyKeyValues(keys);
  scale->LoadValue();
}

// Puts the booklet maker's keys and the crease keys back to what each selected job was recorded
// with, then takes the cover out. It is also the way back after a refused booklet and the first
// step towards Impose.
void QVLayoutControls::RestoreNormalLayout() {
  const ZQControlInfo* model = Model();
  QVUISession* session = GetSession();
  JobManager* manager = session ? session->GetJobManager() : nullptr;
  if (!model) return;
  std::vector<String> bookletKeys;
  model->GetSubGroupKeys(L"KDLayout", L"KDBookletMaker", bookletKeys);
  for (const wchar_t* crease : {L"*ZQCrease", L"*ZQCreaseType"})
    if (model->FindControl(crease)) bookletKeys.push_back(crease);
  // The layout key is added when its sub-group does not list it; without it the other keys would
  // be reset while the booklet type stayed.
  if (std::find(bookletKeys.begin(), bookletKeys.end(), String(kLayoutBooklet)) == bookletKeys.end() &&
      model->FindControl(kLayoutBooklet))
    bookletKeys.push_back(kLayoutBooklet);
  const bool saved = m_applying;
  m_applying = true;
  // Each job's own entry, the job alone selected; a key the entry lacks
  // takes the description's default, so that Normal never keeps a booklet
  // type.
  {
    const auto shown = ShownChange();
    const std::vector<int> selected = SelectedJobs();
    for (int job : selected) {
      // Selecting one job at a time keeps one job's recorded values from being written to the
      // others. The full selection is given back after the loop.
      GetSession()->States().SelectJobs({job});
      // An index outside the job list gives no record, and the keys then take the description's
      // defaults.
      const QVJob* record = manager && job >= 0 && static_cast<size_t>(job) < manager->Jobs().size()
                                ? manager->Jobs()[static_cast<size_t>(job)]
                                : nullptr;
      for (const String& key : bookletKeys) {
        const StringPair* own = nullptr;
        if (record)
          for (const StringPair& p : record->m_szSettings)
            if (p.key == key) own = &p;
        String value;
        if (own) value = own->value;
        else if (model->GetPPDDefault(key, value) < 0) continue;
        // Normal is written as False: a recorded None or an empty value is turned into it, which
        // RememberModeSettings and the layout choice read as no booklet.
        if (key == kLayoutBooklet && (value.empty() || value == L"None")) value = L"False";
        if (model->FindControl(key)) WriteForPick(key, value);
      }
    }
    if (!selected.empty()) GetSession()->States().SelectJobs(selected);
  }
  m_applying = saved;
  std::vector<String> reported = {L"*ZQOutputBin", L"*ZQPBTrimMode"};
  for (const wchar_t* crease : {L"*ZQCrease", L"*ZQCreaseType"})
    if (model->FindControl(crease)) reported.push_back(crease);
  // Reported only after the guard is back to its former state and the whole selection is in place,
  // so that the report speaks for the selected jobs together.
  MentionChangedKeys(reported, true);
  RemoveImposeCover();
  RefreshControlForKey(L"*ZQPCMID", nullptr);
}

void QVLayoutControls::ShowLayoutPanel(int index) {
  // A mode whose page was not built falls back to the plain rows: index 2 without a booklet panel
  // leaves modePanel false and shows them, where a blank tab would appear otherwise.
  const bool modePanel = (index == 1 && m_gangupPanel) || (index == 2 && m_bookletPanel);
  const bool rows = !modePanel && index != m_imposeIndex;
  if (m_rowsPanel) m_rowsPanel->Show(rows);
  // The tab's sub-groups (the booklet maker's among them) go with its rows.
  if (m_panel) m_panel->ShowSubGroups(rows);
  if (m_gangupPanel) m_gangupPanel->Show(index == 1);
  if (m_bookletPanel) m_bookletPanel->Show(index == 2);
  if (m_wizard) m_wizard->Show(index == 2);
  if (m_template) m_template->Show(index == m_imposeIndex);
  if (m_edit) m_edit->Show(index == m_imposeIndex);
  if (index == m_imposeIndex && m_template) {
    // The list is reloaded late, when Impose is shown, and only for a single selected job;
    // EnableControls merely marks it stale.
    if (m_templateListStale && m_singleJob >= 0) ReloadTemplateList();
    FillTemplateChoice();
  }
  // The group is a scrolled window: its room is what its shown rows need.
  SetMinSize(wxDefaultSize);
  if (GetSizer()) SetMinSize(GetSizer()->CalcMin());
  Layout();
  if (m_panel) {
    m_panel->Layout();
    m_panel->FitInside();
  }
  Refresh();
}

// Changes the button and the visible page only. The model and m_current are not written here, so a
// later SyncLayoutChoice shows the model's layout again.
void QVLayoutControls::ShowLayoutChoice(int32_t choice) {
  if (choice < 0 || choice >= static_cast<int>(m_entries.size())) return;
  m_choice->SelectIndex(choice);
  ShowLayoutPanel(choice);
}

// One imposed job is enough for the whole selection: with two jobs, one of them holding a template
// other than the default, the answer is true. An empty selection gives false.
bool QVLayoutControls::IsImposeInForce() const {
  QVUISession* session = GetSession();
  JobManager* manager = session ? session->GetJobManager() : nullptr;
  const ZQControlInfo* model = Model();
  if (!manager || !model) return false;
  const std::vector<int> jobs = SelectedJobs();
  if (!jobs.empty() && manager->GetJobsImposeFlag(jobs)) return true;
  for (int job : jobs) {
    if (manager->GetJobsImposeFlag({job})) return true;
    StringPair pair(kTemplateKey, String());
    model->GetJobValue(job, pair);
    if (!pair.value.empty() && pair.value != qvlayout::kDefaultTemplate) return true;
  }
  return false;
}

void QVLayoutControls::SyncLayoutChoice() {
  // During a switch the choice is ahead of the model, and syncing then would throw the user's pick
  // back to the old layout.
  if (m_busy) return;
  const ZQControlInfo* model = Model();
  if (!model) return;
  // Impose is tested before the booklet value and wins over it, since an imposed job may still
  // hold a layout value.
  if (m_template && !m_applying && IsImposeInForce()) {
    m_current = m_imposeIndex;
  } else {
    String value;
    model->GetCurrentValue(kLayoutBooklet, value);
    std::vector<String> offered;
    model->GetOptionKeys(kLayoutBooklet, offered);
    // Whether the model offers the value is passed along, so that LayoutOfValue can tell a listed
    // value from a foreign one. Without the third-generation booklet maker the layout is 0,
    // Normal.
    const bool listed = std::find(offered.begin(), offered.end(), value) != offered.end();
    m_current = m_bookletMaker3 ? qvlayout::LayoutOfValue(value, listed) : 0;
  }
  if (m_choice->GetSelectedIndex() != m_current) m_choice->SelectIndex(m_current);
  ShowLayoutPanel(m_current);
}

void QVLayoutControls::RefreshAll() {
  QVUIContainer::RefreshAll();
  for (bool booklet : {true, false})
    if (QVUIContainer* page = PageContainer(booklet)) page->RefreshAll();
  const int before = m_current;
  SyncLayoutChoice();
  // Each refresh also renews the memory of the mode in force, so edits made on its page are there
  // when the user leaves and comes back. The method does nothing while values are being applied.
  RememberModeSettings();
  // A page the model brought takes part as one the user chose.
  if (m_current != before) EnableControls(true);
}

void QVLayoutControls::UpdateOutputBinRule() {
  const ZQControlInfo* model = Model();
  if (!model || !model->FindControl(L"*ZQOutputBin")) return;
  const bool cover = qvlayout::CoverUsesOutputBin(*model, SelectedJobs());
  bool enabled = false;
  // When the cover uses the output bin the key is disabled without asking the model, and
  // m_outputBinEnabled keeps its last answer.
  if (!cover && m_outputBinEnabled) {
    model->IsEnabled(L"*ZQOutputBin", enabled);
    m_outputBinEnabled = enabled;
  }
  GetSession()->States().EnableKey(L"*ZQOutputBin", enabled);
  if (QVFrameBase* frame = FindFrameOf(this)) frame->EnableKeyControls(L"*ZQOutputBin", !cover);
}

// Settles in turn the Normal button, the two mode pages, the output bin and the Impose controls.
// It reads the selected button and not m_current, so the choice must be up to date before the
// call.
void QVLayoutControls::EnableControls(bool enable) {
  QVUIContainer::EnableControls(enable);
  const ZQControlInfo* model = Model();
  QVUISession* session = GetSession();
  if (!model || !session) return;
  JobManager* manager = session->GetJobManager();
  bool locked = false;
  if (manager && !manager->Jobs().empty()) {
    const std::vector<String>& locks = manager->GetLocks(0);
    locked = std::find(locks.begin(), locks.end(), String(kLayoutBooklet)) != locks.end();
  }
  m_choice->EnableButton(0, qvlayout::IsNormalEnabled(enable, session->IsAnySelectedJobArchived(), locked));
  if (m_bookletMaker3) {
    // Each mode's page takes part only while its mode is chosen.
    const int selected = m_choice->GetSelectedIndex();
    for (int mode : {1, 2}) {
      const bool on = ModesEnabled(enable);
      m_choice->EnableButton(mode, on);
      if (mode == 2 && m_wizard) m_wizard->Enable(on);
      if (wxWindow* page = mode == 1 ? m_gangupPanel : m_bookletPanel) {
        page->Enable(on && selected == mode);
        if (on && selected == mode)
          if (QVUIContainer* container = PageContainer(mode == 2)) container->RefreshAllControls();
      }
    }
    // The customisation host's rule.
    const int32_t host = session->GetUIManager() ? session->GetUIManager()->GetKind() : kHostOPD;
    bool changes = false;
    const bool modes = qvlayout::ModesEnabledForCustomisation(*model, host, changes);
    // Passing false makes ModesEnabled answer false without asking the model, so the buttons, the
    // pages and the wizard go off together, overriding what the loop above set.
    if (changes && !modes) {
      EnableLayoutChoice(false, 1);
      EnableLayoutChoice(false, 2);
    }
  }
  UpdateOutputBinRule();
  if (m_template) {
    const std::vector<int> jobs = SelectedJobs();
    bool imposable = false;
    // Imposition is offered for exactly one job, which must be imposable and use neither subset
    // finishing nor mixed media.
    if (jobs.size() == 1) {
      const int job = jobs.front();
      if (job != m_singleJob) {
        m_templateListStale = true;
        m_singleJob = job;
      }
      imposable = manager && manager->IsJobImposable(job) && !model->IsSubsetFinishingInUse(job) &&
                  !model->IsMixedMediaInUseForJob(job);
    } else {
      // Forgetting the job makes the next single selection count as new. Going from job 2 to jobs
      // 2 and 5 and back to 2 marks the template list stale, even though job 2 was shown before.
      m_singleJob = -1;
    }
    m_choice->EnableButton(m_imposeIndex, imposable);
    m_template->EnableItems(imposable);
    bool canModify = imposable;
    if (imposable) canModify = session->CanModifyImposeJob(jobs.front());
    // Without an imposable job the control itself stays enabled and only its items are off. An
    // imposable job that may not be modified disables the whole control.
    m_template->Enable(!imposable || canModify);
    if (m_edit) m_edit->Enable(imposable && canModify);
  }
}

// The model can only narrow the request: false stays false, and true is checked against the layout
// key. If there is no booklet page or key, or the model answers with a negative status, the
// caller's value stands.
bool QVLayoutControls::ModesEnabled(bool enable) {
  const ZQControlInfo* model = Model();
  bool enabled = true;
  if (enable && m_bookletPanel && model && model->FindControl(kLayoutBooklet) &&
      model->IsEnabled(kLayoutBooklet, enabled) >= 0)
    return enabled;
  return enable;
}

void QVLayoutControls::EnableLayoutChoice(bool enable, int32_t choice) {
  QVUISession* session = GetSession();
  if (!session || choice < 0 || choice >= static_cast<int>(m_entries.size())) return;
  if (choice == qvlayout::kNormal) {
    m_choice->EnableButton(0, enable && !session->IsAnySelectedJobArchived());
    return;
  }
  // Impose is not switched here; its button depends on the selected job and is set by
  // EnableControls.
  if (!m_bookletMaker3 || choice > qvlayout::kBooklet) return;
  const bool booklet = choice == qvlayout::kBooklet;
  const bool on = ModesEnabled(enable);
  if (wxWindow* page = booklet ? m_bookletPanel : m_gangupPanel) {
    page->Enable(on);
    if (on)
      if (QVUIContainer* container = PageContainer(booklet)) container->RefreshAllControls();
  }
  m_choice->EnableButton(choice, on);
  if (booklet && m_wizard) m_wizard->Enable(on);
}

// ---- the dialogs ----------------------------------------------------------------------
int QVLayoutControls::RunBookletDialog(wxWindow* parent, bool booklet, int option) {
  // Both flags are up while the dialog runs, so that refreshes it causes neither change the layout
  // choice nor overwrite the memories. They end as false instead of being restored, so a caller
  // must not rely on an outer guard after this call.
  m_busy = m_applying = true;
  std::vector<String> changed;
  const int end =
      DialogRunner() ? DialogRunner()(GetInstance(), parent, booklet, option, changed) : int(ID_DIALOG_CANCEL);
  // The dialog's writes are shown in full while it runs; what its end wrote
  // waits, and is shown here before the guard goes.
  ShowWaitingKeys();
  m_busy = m_applying = false;
  // Only OK reports the collected keys; after a cancel the list is dropped.
  if (end == ID_DIALOG_OK) MentionChangedKeys(changed, true);
  return end;
}

int QVLayoutControls::RunDialogFromPopup(wxWindow* content, bool booklet) {
  bool fromHere = false;
  // Walks up the parents to see whether the popup belongs to this group. From elsewhere the mode
  // is switched first, and if that is refused the dialog does not open and the caller gets a
  // cancel.
  for (wxWindow* w = content; w; w = w->GetParent()) fromHere = fromHere || w == this;
  if (!fromHere && !SwitchLayout(booklet ? qvlayout::kBooklet : qvlayout::kGangup)) return ID_DIALOG_CANCEL;
  const int end = RunBookletDialog(content, booklet, 1);
  if (booklet) AfterBookletMaker();
  if (m_panel) m_panel->RefreshAllControls();
  return end;
}

void QVLayoutControls::AfterBookletMaker() {
  // Also after a cancel: the page and the cover follow what the maker left.
  if (QVLayoutModePage* page = ModePage(true)) page->UpdateTrimValues(false);
  ApplyCoverSettings();
}

void QVLayoutControls::OnButton(wxCommandEvent& event) {
  if (m_wizard && event.GetEventObject() == m_wizard) {
    // A click during a running switch or dialog is swallowed, since the event is not skipped.
    if (m_busy) return;
    qvmain::TrackViewEvent(L"Launch Booklet Wizard", String());
    const int end = RunBookletDialog(this, true, 1);
    AfterBookletMaker();
    if (m_panel) m_panel->RefreshAllControls();
    if (end == ID_DIALOG_OK)
      if (QVFrameBase* frame = FindFrameOf(this)) frame->RefreshPresets({});
    return;
  }
  if (m_edit && event.GetEventObject() == m_edit) {
    if (m_busy) return;
    // Keeps the wizard and the layout buttons from starting anything while the template is being
    // edited.
    m_busy = true;
    EditTemplate();
    m_busy = false;
    return;
  }
  // The plug-in's list window answers without a sender; the group's own
  // buttons with these ids go on as before.
  if ((event.GetId() == ID_DIALOG_OK || event.GetId() == ID_DIALOG_CANCEL) && !event.GetEventObject() && m_template) {
    OnListWindowAnswer(event.GetId(), event.GetInt());
    return;
  }
  event.Skip();
}
