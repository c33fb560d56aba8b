/*
 * Presents a prompt check box, two radio modes and a nested check box as one control, and keeps
 * three keys in step with them. Clicks reach the event handlers, which pass the new values to
 * Write and on to the session as changes; loading uses the same path but writes the values
 * directly. RefreshFromModel goes the other way: it reads the three keys, has one view computed
 * from them and sets the values and enabled states of the four windows. The surrounding group
 * forwards refreshes to the control and, in the VKR host, hands the prompt's shown and locked
 * flags to the other two keys.
 */
#include "quillset/ui/featuregroups/QVUIAccountingPopup.h"

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/controls/ControlRules.h"
#include "quillset/ui/featuregroups/FeatureGroupRules.h"
#include "quillset/uibase/controls/KeptSize.h"

AccountingPopupControl::AccountingPopupControl(int instance, wxWindow* parent) {
  Create(instance, parent, L"*ZQDisplayJobTracking", qvui::kStyleNoLabel);
  SetCaption(String());
  QVUISession* session = GetSession();
  const ZQControlInfo* model = session ? session->GetControlInfo() : nullptr;
  String displayText, showLastText;
  if (session) {
    session->GetKeyDisplayName(L"*ZQDisplayJobTracking", displayText);
    session->GetKeyDisplayName(L"*ZQAccountShowLast", showLastText);
  }
  std::vector<String> optionKeys, optionTexts;
  if (model) {
    model->GetOptionKeys(L"*ZQAccountSetting", optionKeys);
    model->GetOptionDisplayTexts(L"*ZQAccountSetting", optionTexts);
  }
  // A key without a display name is labelled with the key itself, so its box still has a text.
  auto label = [](const String& text, const wchar_t* key) { return text.empty() ? String(key) : text; };
  m_display = MakeKept<wxCheckBox>(this, kIdDisplay, label(displayText, L"*ZQDisplayJobTracking"), wxDefaultPosition,
                             wxDefaultSize, 0, wxDefaultValidator, "check");
  // wxRB_GROUP starts a radio group here, and m_second, made without that style, joins it, so
  // picking one clears the other. The windows are created in the order they are laid out, which
  // also gives the tab order.
  m_first = MakeKept<wxRadioButton>(this, kIdFirstMode, qvfeature::AccountingModeLabel(L"AlwaysEnter", optionKeys, optionTexts),
                              wxDefaultPosition, wxDefaultSize, wxRB_GROUP, wxDefaultValidator, "radioButton");
  m_showLast = MakeKept<wxCheckBox>(this, kIdShowLast, label(showLastText, L"*ZQAccountShowLast"), wxDefaultPosition,
                              wxDefaultSize, 0, wxDefaultValidator, "check");
  m_second = MakeKept<wxRadioButton>(this, kIdSecondMode,
                               qvfeature::AccountingModeLabel(L"AlwaysUseLast", optionKeys, optionTexts),
                               wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "radioButton");
  SetInner(m_display);
  auto* column = new wxBoxSizer(wxVERTICAL);
  m_mainSizer->Add(column, 1, wxEXPAND);
  column->Add(m_display, 0, wxLEFT, FromDIP(16));
  column->AddSpacer(FromDIP(10));
  column->Add(m_first, 0, wxLEFT, FromDIP(32));
  column->AddSpacer(FromDIP(10));
  column->Add(m_showLast, 0, wxLEFT, FromDIP(48));
  column->AddSpacer(FromDIP(10));
  column->Add(m_second, 0, wxLEFT, FromDIP(32));
  Fit();
  // Must come after all four windows exist, as they are set without a null check.
  RefreshFromModel();
}

// The value of job 0 wins whenever the model reports one, even an empty one; only a negative
// result falls back to the current value. Without a session or model the result is empty, which a
// comparison with "True" takes as off.
String AccountingPopupControl::Read(const wchar_t* key) const {
  const ZQControlInfo* model = GetSession() ? GetSession()->GetControlInfo() : nullptr;
  if (!model) return String();
  StringPair pair(key, String());
  if (model->GetJobValue(0, pair) >= 0) return pair.value;
  String value;
  model->GetCurrentValue(key, value);
  return value;
}

// Does nothing without a session, so callers need not check for one first.
void AccountingPopupControl::Write(const wchar_t* key, const String& value, bool byPerson) {
  QVUISession* session = GetSession();
  if (!session) return;
  if (!byPerson) {
    // Set-up: the values the control puts in as it shows.
    session->WriteValue(key, value);
    return;
  }
  // No follow-up rule names the three keys: the write alone.
  session->ApplyChange(QVUISession::Change::Alone(key, value, this));
}

// SetValue on these wxWidgets controls sends no event, so this can run inside the handlers without
// writing the keys again. Both radio buttons are set from the single firstMode flag and therefore
// always get opposite values.
void AccountingPopupControl::RefreshFromModel() {
  bool shown = true;
  QVUISession* session = GetSession();
  const ZQControlInfo* model = session ? session->GetControlInfo() : nullptr;
  // In the VKR host the prompt's shown state rules; shown when the model cannot tell.
  if (GetHostKind() == kHostVKR && model && model->IsShown(L"*ZQDisplayJobTracking", shown) < 0) shown = true;
  const qvfeature::AccountingView view = qvfeature::AccountingViewFor(
      Read(L"*ZQDisplayJobTracking"), Read(L"*ZQAccountSetting"), Read(L"*ZQAccountShowLast"), shown);
  m_display->SetValue(view.display);
  m_showLast->SetValue(view.showLast);
  m_first->SetValue(view.firstMode);
  m_second->SetValue(!view.firstMode);
  m_display->Enable(view.displayEnabled);
  m_first->Enable(view.modesEnabled);
  m_second->Enable(view.modesEnabled);
  m_showLast->Enable(view.showLastEnabled);
}

// Loading can also write, because OnDisplay puts the box's state back into the keys. A stored
// "true" matches in spite of its case and is written as "True"; an empty value clears the box, so
// the dependent keys go to their defaults and the prompt to "False".
bool AccountingPopupControl::LoadValue() {
  const bool loaded = QVUIBaseControl::LoadValue();
  m_display->SetValue(Read(L"*ZQDisplayJobTracking").CmpNoCase(L"True") == 0);
  OnDisplay(false);
  return loaded;
}

// Takes the new state from the box and not from the key, so the box must be set before the call.
// Without a model a cleared box writes nothing.
void AccountingPopupControl::OnDisplay(bool byPerson) {
  const ZQControlInfo* model = GetSession() ? GetSession()->GetControlInfo() : nullptr;
  if (m_display->GetValue()) {
    Write(L"*ZQDisplayJobTracking", L"True", byPerson);
  } else if (model) {
    // Off: the two dependent keys start from the description's defaults.
    for (const wchar_t* key : {L"*ZQAccountSetting", L"*ZQAccountShowLast"}) {
      String value;
      // A key whose default cannot be read keeps its present value.
      if (model->GetPPDDefault(key, value) >= 0) Write(key, value, byPerson);
    }
    Write(L"*ZQDisplayJobTracking", L"False", byPerson);
  }
  RefreshFromModel();
}

void AccountingPopupControl::OnCheckBox(wxCommandEvent& event) {
  if (event.GetId() == kIdDisplay) {
    // The prompt and the keys it resets: one change.
    if (QVUISession* session = GetSession()) {
      // The batch lives until the end of this block and so spans every write of OnDisplay: one
      // when the box is set, up to three when it is cleared.
      qvchange::ChangeSink::Batch batch = session->BeginChange(this);
      OnDisplay(true);
    }
  } else if (event.GetId() == kIdShowLast) {
    Write(L"*ZQAccountShowLast", m_showLast->GetValue() ? L"True" : L"False", true);
  } else {
    event.Skip();
  }
}

// The nested box is usable only in the first mode. Choosing that mode enables the box but leaves
// its key alone; choosing the second clears and disables it and writes "False" too, so no old
// "True" stays behind.
void AccountingPopupControl::OnRadioButton(wxCommandEvent& event) {
  if (event.GetId() == kIdFirstMode) {
    m_showLast->Enable(true);
    Write(L"*ZQAccountSetting", L"AlwaysEnter", true);
  } else if (event.GetId() == kIdSecondMode) {
    m_showLast->Enable(false);
    m_showLast->SetValue(false);
    if (QVUISession* session = GetSession()) {
      // The mode and the offer it turns off: one change.
      qvchange::ChangeSink::Batch batch = session->BeginChange(this);
      Write(L"*ZQAccountSetting", L"AlwaysUseLast", true);
      Write(L"*ZQAccountShowLast", L"False", true);
    }
  } else {
    return;
  }
  event.Skip();
}

QVUIAccountingPopup::QVUIAccountingPopup(int instance, wxWindow* parent, const String& name)
    : QVGroupControls(instance, parent, name) {
  // A child window of the group, so wxWidgets destroys it along with the group; m_control must not
  // be deleted by hand.
  m_control = new AccountingPopupControl(instance, this);
  GetMainSizer()->Add(m_control, 1, wxEXPAND | wxLEFT, FromDIP(32));
  Register(m_control);
  GetMainSizer()->Fit(this);
}

void QVUIAccountingPopup::OnControlUpdated(QVUIBase* control, bool) {
  if (control == m_control) m_control->RefreshFromModel();
}

void QVUIAccountingPopup::RefreshControls(bool enable) {
  QVGroupControls::RefreshControls(enable);
  // Skipped when disabling, because the refresh sets enabled states from the keys and could turn
  // windows on again.
  if (enable) m_control->RefreshFromModel();
}

namespace {
const wchar_t* const kAccountingKeys[] = {L"*ZQDisplayJobTracking", L"*ZQAccountSetting", L"*ZQAccountShowLast"};
}

// The second argument is ignored, so the control is refreshed even when it made the change itself.
// A change to any of the three keys refreshes all four windows; the part after the early return
// runs only for the prompt in the VKR host.
void QVUIAccountingPopup::RefreshControlForKey(const String& key, QVUIBase*) {
  bool ours = false;
  for (const wchar_t* k : kAccountingKeys) ours = ours || key.CmpNoCase(k) == 0;
  if (ours) m_control->RefreshFromModel();
  const ZQControlInfo* model = GetModel();
  if (!model || !IsVKRHost() || key.CmpNoCase(kAccountingKeys[0]) != 0) return;
  bool shown = true;
  if (model->IsShown(kAccountingKeys[0], shown) < 0) shown = true;
  if (QVUIBase* prompt = FindControlByKey(kAccountingKeys[0])) prompt->EnableItems(shown);
  EnableControlForKey(kAccountingKeys[1], shown);
  EnableControlForKey(kAccountingKeys[2], shown);
  // The prompt's own windows follow the model again.
  if (shown) m_control->RefreshFromModel();
  NotifyOwner();
}

void QVUIAccountingPopup::RefreshAllControls() {
  m_control->RefreshFromModel();
  if (IsVKRHost()) NotifyOwner();
}

// Asks the model for the state instead of using the argument, and counts a failed query as shown.
// Only the prompt gets past the test, so setting the other two keys cannot loop back through here.
void QVUIAccountingPopup::OnKeyShownChanged(const String& key, bool) {
  const ZQControlInfo* model = GetModel();
  if (!model || !IsVKRHost() || key.CmpNoCase(kAccountingKeys[0]) != 0) return;
  bool shown = true;
  if (model->IsShown(kAccountingKeys[0], shown) < 0) shown = true;
  GetSession()->States().ShowKey(kAccountingKeys[1], shown);
  GetSession()->States().ShowKey(kAccountingKeys[2], shown);
}

// Same path as for the shown flag, except that a failed query counts as unlocked.
void QVUIAccountingPopup::OnKeyLockedChanged(const String& key, bool) {
  const ZQControlInfo* model = GetModel();
  if (!model || !IsVKRHost() || key.CmpNoCase(kAccountingKeys[0]) != 0) return;
  bool locked = false;
  if (model->IsLocked(kAccountingKeys[0], locked) < 0) locked = false;
  GetSession()->States().LockKey(kAccountingKeys[1], locked);
  GetSession()->States().LockKey(kAccountingKeys[2], locked);
}
