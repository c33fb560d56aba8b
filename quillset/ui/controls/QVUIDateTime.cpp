#include "quillset/ui/controls/QVUIDateTime.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>

#include "platform/os/Prompt.h"
#include "quillset/ui/controls/ChoiceRules.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/qvmanager/JobManager.h"
#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/session/QVUISession.h"
#include "quillset/uibase/controls/Calendar.h"
#include "quillset/uibase/controls/DateTime.h"
#include "quillset/uibase/controls/KeptSize.h"
#include "quillset/uibase/controls/TimeText.h"
#include "quillset/uitext/Translate.h"

QVUIDateTime::QVUIDateTime(int instance, wxWindow* parent, const String& key, long style) {
  Create(instance, parent, key, style | qvui::kStyleNoLabel);
  m_check = MakeKept<wxCheckBox>(this, wxID_ANY, MnemonicsEscaped(GetControlLabel()), wxDefaultPosition, wxDefaultSize, 0,
                           wxDefaultValidator, "check");
  SetInner(m_check);
  m_mainSizer->Add(m_check, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, FromDIP(6));
  m_picker = new CNDateTime(this, wxWindow::NewControlId(), TwelveHourClockInUse(), false);
  AddWindow(m_picker, FromDIP(2));
  if ((style & qvui::kStyleStateIcons) && HasStateIconFor())
    BuildLabelRow(qvui::kStyleStateIcons | qvui::kStyleLabelBeside | qvui::kStyleNoLabel);
  RefreshState();
}

void QVUIDateTime::GetValueText(wxString& out) {
  if (!m_picker->IsDateEnabled() || !IsEnabled()) {
    out.clear();
    return;
  }
  out = qvui::ScheduleValueOfSeconds(m_picker->GetTicks());
}

bool QVUIDateTime::ApplyValueText(const String& value) {
  SetUpdating(true);
  if (value.empty() || IsEmptyString(value)) {
    m_picker->SetNow(false);
    m_check->SetValue(false);
  } else {
    const int64_t seconds = qvui::ScheduleSecondsOfValue(value);
    if (seconds != -1) m_picker->SetDateTime(wxDateTime(wxLongLong(seconds) * 1000));
    m_picker->EnableAll(true);
    m_check->SetValue(true);
    if (GetHostKind() == kHostVKR) m_picker->EnableAll(IsKeyShown());
  }
  SetUpdating(false);
  return true;
}

ZQResult QVUIDateTime::CommitValue() {
  if (IsUpdating()) return 0;
  wxString value;
  GetValueText(value);
  return SetKeyValue(String(value));
}

bool QVUIDateTime::DisplayToValue(const String& text, String& value) {
  wxDateTime moment;
  wxString::const_iterator end;
  if (!moment.ParseDateTime(text, &end) && !moment.ParseDate(text, &end)) return false;
  if (!moment.IsValid()) return false;
  const wxLongLong ms = moment.GetValue();
  value = qvui::ScheduleValueOfSeconds(ms < 0 ? -1 : (ms / 1000).GetValue());
  return true;
}

bool QVUIDateTime::ValueToDisplay(const String& value, String& text) {
  text = FormatTimestampText(value);
  return !text.empty() || QVUIBaseControl::ValueToDisplay(value, text);
}

bool QVUIDateTime::Validate(wxWindow** focusOnFailure) {
  if (!m_askPast) return true;
  if (IsSummaryMode()) {
    SetPending(true);
    const bool ok = !m_picker->GetTimePart() || m_picker->GetTimePart()->timeCtrl->ValidateTime();
    SetPending(false);
    return ok;
  }
  if (focusOnFailure) *focusOnFailure = nullptr;
  QVUISession* s = GetSession();
  const ZQControlInfo* model = GetModel();
  if (!s || !model || !s->GetJobManager()) return true;
  const int64_t now = (DateClockNow().GetValue() / 1000).GetValue();
  const int jobs = int(s->GetJobManager()->Jobs().size());
  for (int i = 0; i < jobs; ++i) {
    StringPair p(GetKey(), String());
    model->GetJobValue(i, p);
    if (!qvui::IsSchedulePast(p.value, now)) continue;
    wxString message =
        Translate("The Schedule Printing date/time '%s' occurs in the past. Continue?");
    message.Replace("%s", FormatTimestampText(p.value), false);
    SetPending(true);
    const int answer = qvos::ShowPrompt(message, Translate("Warning") + ": " + s->GetJobManager()->GetJobName(i),
                                        wxYES_NO | wxICON_WARNING, this);
    SetPending(false);
    if (answer != wxYES) return false;
    m_askPast = false;
  }
  return true;
}

void QVUIDateTime::OnCheckBox(wxCommandEvent& event) {
  if (event.GetEventObject() == m_check) m_picker->EnableAll(event.IsChecked());
  event.Skip();
}

void QVUIDateTime::OnNavigationKey(wxNavigationKeyEvent& event) {
  if (event.GetEventObject() != this && event.IsFromTab() && !event.GetDirection()) {
    // The picker takes a backward Tab from its parent into its last field.
    event.SetEventObject(this);
    m_picker->OnNavigationKey(event);
    return;
  }
  event.Skip();
}

void QVUIDateTime::ShowValueChange(const std::vector<String>& followed) {
  QVUIBaseControl::ShowValueChange(followed);
  m_askPast = true;
}

void QVUIDateTime::ReloadControl() {
  LoadValue();
  if (GetHostKind() == kHostVKR) EnablePicker(IsKeyShown());
}

void QVUIDateTime::RefreshButtonState() {
  if (GetHostKind() == kHostVKR) EnablePicker(IsKeyShown());
}

void QVUIDateTime::EnablePicker(bool on) {
  if (GetHostKind() != kHostVKR || !m_check->GetValue()) return;
  m_picker->EnableAll(on);
}
