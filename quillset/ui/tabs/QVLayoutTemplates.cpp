// The Layout tab's imposition templates: the template choice, its list from
// the plug-in or the plug-in's own list window, the template editor.
#include "quillset/ui/tabs/QVLayoutTab.h"

#include <algorithm>
#include <utility>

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

// Keeps the template control, *ZQImposeTemplate in the model and the remembered template names in
// agreement. ReloadTemplateList reads the list for the first selected job and FillTemplateChoice
// puts it into the control. A pick arrives either as the control's own event or as the answer of
// the plug-in's list window, and both routes end in ApplyTemplateChoice. m_busy stops one route
// from setting off the other, m_applying marks values the code itself puts into the control, and
// m_lastTemplate is the template a new pick is compared with.
String Stripped(const wchar_t* label) {
  wxString text = TranslateLabel(label);
  StripMnemonicsInPlace(text);
  return String(text);
}

}  // namespace

// ---- templates ------------------------------------------------------------------------
void QVLayoutControls::AfterControlEvent(QVUIBase* control, bool byUser) {
  QVUIContainer::AfterControlEvent(control, byUser);
  // A pick from the list window also changes the control, but m_busy is set then, so the template
  // is not applied twice. m_applying keeps out the changes made while filling or restoring the
  // control.
  if (control == m_template && !m_applying && !m_busy) {
    m_busy = true;
    // The choice may ask first: what it wrote before is shown behind the question.
    ApplyTemplateChoice();
    {
      // Opened only after the template is applied and closed before m_busy is cleared, so showing
      // these changes cannot start another round.
      const auto shown = ShownChange();
      UpdateRangeControls();
    }
    m_busy = false;
  }
}

void QVLayoutControls::ReloadTemplateList() {
  // The list counts as stale until a non-empty one has been read. No session, no selected job or
  // an empty answer all leave it empty and stale.
  m_templateListStale = true;
  m_templateList.clear();
  QVUISession* session = GetSession();
  const std::vector<int> jobs = SelectedJobs();
  // Without a selected job nothing is read.
  if (!session || jobs.empty()) return;
  String printer;
  session->GetLogicalPrinter(printer);
  KeyValuePairList templates;
  // Only the first selected job is asked: for jobs {3, 7} the list is that of job 3.
  session->GetImposeTemplates(jobs.front(), printer, templates);
  m_templateList = qvlayout::TemplateList(templates, session->HasCustomImposition(0), Stripped(L"Custom Imposition"));
  if (!m_templateList.empty()) m_templateListStale = false;
}

void QVLayoutControls::FillTemplateChoice() {
  const ZQControlInfo* model = Model();
  QVUISession* session = GetSession();
  if (!model || !session || !m_template) return;
  String current;
  model->GetCurrentValue(kTemplateKey, current);
  const String value = qvlayout::InitialTemplateValue(current, session->HasCustomImposition(0));
  // An empty list leaves the control's present items alone; the current value is still written and
  // shown.
  if (!m_templateList.empty()) {
    session->ReplaceOptions(kTemplateKey, m_templateList);
    // The control's items are the list's names, not the description's.
    wxArrayString texts;
    for (const StringPair& t : m_templateList) texts.Add(t.value);
    m_template->SetItems(texts, true);
  }
  const bool saved = m_applying;
  // Without the guard, loading the value could look like a pick to AfterControlEvent and apply the
  // template.
  m_applying = true;
  {
    const auto shown = session->BeginShownChange();
    // Set-up: the control's items come with the template they show.
    session->WriteValue(kTemplateKey, value);
    m_template->LoadValue();
  }
  m_applying = saved;
  // The starting point for the next pick: ApplyTemplateChoice asks its question by comparing with
  // this value.
  m_lastTemplate = value;
}

void QVLayoutControls::ApplyTemplateChoice() {
  const ZQControlInfo* model = Model();
  QVUISession* session = GetSession();
  if (!model || !session || !m_template) return;
  // Taken from the member, because the model may hold the new pick already and could no longer
  // tell what was there before.
  const String before = m_lastTemplate;
  // The control's choice into the model (a change from the user's choice
  // is there already).
  m_template->CommitValue();
  String now;
  model->GetCurrentValue(kTemplateKey, now);
  // Asks only when a custom imposition would be lost. Going from the custom template to another
  // one asks; choosing the custom one again, or changing between two others, applies at once.
  if (session->HasCustomImposition(0) && before == qvlayout::kCustomTemplate && now != before) {
    JobManager* manager = session->GetJobManager();
    const String title = Translate(L"Warning") + L": " + (manager && !manager->Jobs().empty() ? manager->GetJobName(0) : String());
    const int answer = qvos::ShowPrompt(
        Translate(L"This action will delete custom imposition settings of the job.\nDo you wish to continue?"), title,
        wxYES_NO | wxICON_EXCLAMATION, this);
    if (answer != wxYES) {
      // Refusing writes the old value back under the guard, so the control returns to it without
      // applying a template.
      const bool saved = m_applying;
      m_applying = true;
      {
        const auto shown = session->BeginShownChange();
        // Restore: "No" keeps the custom imposition's template.
        session->WriteValue(kTemplateKey, before);
        m_template->LoadValue();
      }
      m_applying = saved;
      // Makes the code below record the old template, so that the names and m_lastTemplate match
      // what the control shows.
      now = before;
    } else {
      session->ApplyImposeTemplate(now);
    }
  } else {
    session->ApplyImposeTemplate(now);
  }
  const std::vector<int> jobs = SelectedJobs();
  // Recorded for the first selected job only, or under -1 when none is selected.
  m_templateNames.Set(jobs.empty() ? -1 : jobs.front(), now);
  m_lastTemplate = now;
  NotifyBookletMakerKey(false);
}

// Works on the first selected job. The editing mark and the enabled state of *PageSize are changed
// for the length of the editor and put back right after it, before the list is read again.
void QVLayoutControls::EditTemplate() {
  const ZQControlInfo* model = Model();
  QVUISession* session = GetSession();
  if (!model || !session || !m_template) return;
  const std::vector<int> jobs = SelectedJobs();
  if (jobs.empty()) return;
  const int job = jobs.front();
  session->SetImposeTemplateEditing(true);
  String before;
  model->GetCurrentValue(kTemplateKey, before);
  // Stays true when the model does not fill it in, so *PageSize then ends up enabled.
  bool pageSizeEnabled = true;
  model->IsEnabled(L"*PageSize", pageSizeEnabled);
  GetSession()->States().EnableKey(L"*PageSize", true);
  session->OpenImposeUI(job, FindFrameOf(this), 2, qvlayout::UnitCodeFromName(model->GetCustomUnits()));
  // What follows the editor is shown before the caller's guard goes.
  const auto shown = session->BeginShownChange();
  session->SetImposeTemplateEditing(false);
  GetSession()->States().EnableKey(L"*PageSize", pageSizeEnabled);
  ReloadTemplateList();
  FillTemplateChoice();
  String value;
  model->GetCurrentValue(kTemplateKey, value);
  // The editor may leave no template behind. The default is then written and applied as well,
  // since the write alone sets only the value.
  if (value.empty() || IsEmptyString(value)) {
    value = qvlayout::kDefaultTemplate;
    WriteForPick(kTemplateKey, value);
    session->ApplyImposeTemplate(value);
  }
  m_templateNames.Set(job, value);
  // The presets are refreshed only when the edit ended with another template than it began with.
  if (value != before)
    if (QVFrameBase* frame = FindFrameOf(this)) frame->RefreshPresets({});
  // Needed again although FillTemplateChoice loaded the control, because the default may have been
  // written since.
  m_template->LoadValue();
}

bool QVLayoutControls::OpenTemplateListWindow() {
  const ZQControlInfo* model = Model();
  QVUISession* session = GetSession();
  if (!model || !session || !m_template || !m_template->GetInnerControl()) return false;
  wxWindow* inner = m_template->GetInnerControl();
  // Screen coordinates with the height, so that the plug-in can place its window relative to the
  // control.
  const wxRect at = inner->GetScreenRect();
  const std::pair<int32_t, int32_t> position = qvlayout::PackListPosition(at.x, at.y, at.height);
  std::vector<String> texts;
  for (const StringPair& t : m_templateList) texts.push_back(t.value);
  const int selected = m_template->GetSelectedIndex();
  wxString shown;
  m_template->GetValueText(shown);
  if (!session->OpenImposeTemplateUI(inner, position, String(shown), texts,
                                     qvlayout::UnitCodeFromName(model->GetCustomUnits())))
    return false;
  // Recorded only once the window has opened; the number of entries and the selected one are kept
  // for judging the answer.
  m_listRequest.Open(static_cast<int>(texts.size()), selected);
  return true;
}

// Skipping the event passes it on to the box, which then opens its own list. When the plug-in's
// window opened, the event stops here, so there are not two lists.
void QVLayoutControls::OnTemplateArrow(wxCommandEvent& event) {
  if (!OnArrowNotify()) {
    event.Skip();
    return;
  }
  // The face took the press as an open list: it is not one, so that its
  // keys and clicks open the window again.
  if (auto* face = dynamic_cast<CNTextArrow*>(event.GetEventObject())) face->SetOpenFlag(false);
}

// While a pick is being applied no list window is opened, and the false answer leaves the press to
// the control.
bool QVLayoutControls::OnArrowNotify() {
  if (!m_template || m_busy) return false;
  return OpenTemplateListWindow();
}

bool QVLayoutControls::OnListWindowAnswer(int id, int index) {
  if (id != ID_DIALOG_OK && id != ID_DIALOG_CANCEL) return false;
  // Read before Answer deals with the request, because the window has to be ended for OK and
  // Cancel alike.
  const bool open = m_listRequest.IsOpen();
  const int chosen = m_listRequest.Answer(id, index);
  // The window ends.
  if (open)
    if (QVUISession* session = GetSession()) session->OpenImposeTemplateUI(nullptr, {0, 0}, String(), {}, 0);
  // A negative index means nothing was chosen. The window has been ended by now, so leaving here
  // does not keep it open.
  if (chosen < 0 || !m_template || m_busy) return false;
  // Set before the control is changed: selecting the entry could otherwise reach
  // ApplyTemplateChoice through AfterControlEvent as well as through the direct call.
  m_busy = true;
  m_template->SelectIndex(chosen);
  m_template->CommitValue();
  ApplyTemplateChoice();
  {
    const auto shown = ShownChange();
    UpdateRangeControls();
  }
  m_busy = false;
  return true;
}

// The memories are emptied even without a session; only the applying of the empty template needs
// one.
void QVLayoutControls::ResetImposition() {
  ClearMemories();
  if (QVUISession* session = GetSession()) session->ApplyImposeTemplate(String());
  m_templateNames.Clear(SelectedJobs());
}
