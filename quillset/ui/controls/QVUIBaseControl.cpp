/*
 * Moves one setting's value between the job's model and the control that shows it. Reads go
 * straight to the model, while writes run through the session: CommitValue takes the shown value,
 * SetKeyValue packs it into a change, and CommitChange has the session apply it and then refreshes
 * what the change touched. Values written elsewhere enter through OnValueChanged and join the same
 * path at ShowValueChange. Number fields add a second cycle: the value is remembered on entry,
 * checked once the focus settles, and put back if the text is refused.
 */
#include <algorithm>
#include <utility>
#include <vector>

#include <wx/button.h>
#include <wx/textctrl.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/uitext/Translate.h"
#include "quillset/images/BuiltinImages.h"
#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/session/QVSessionFrame.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/controls/ChoiceBinder.h"
#include "quillset/ui/controls/ControlRules.h"
#include "framework/DialogResult.h"
#include "quillset/ui/controls/QVUIBase.h"
#include "quillset/uibase/controls/BitmapButtonBase.h"
#include "quillset/uibase/controls/ScreenPicture.h"

QVUIBaseControl::QVUIBaseControl() = default;
QVUIBaseControl::QVUIBaseControl(UIValueKind kind) : QVUIBase(kind) {}

bool QVUIBaseControl::ReadCurrentValue(String& value) {
  const ZQControlInfo* model = GetModel();
  // A negative status means the read failed, so true with an empty value is a valid answer: the
  // key was read and holds nothing.
  return model && model->GetCurrentValue(GetKey(), value) >= 0;
}

bool QVUIBaseControl::LoadValue() {
  String value;
  bool ok = ReadCurrentValue(value);
  if (ok) {
    if (m_numericValue) {
      long index = -1;
      value.ToLong(&index);
      // Selecting an item may raise the control's own change handling; while the flag is set
      // CommitValue returns at once, so loading does not write the value back.
      SetUpdating(true);
      SelectIndex(int(index));
      SetUpdating(false);
    } else {
      ok = ApplyValueText(value);
    }
  }
  RefreshButtonState();
  return ok;
}

ZQResult QVUIBaseControl::CommitValue() {
  if (IsUpdating()) return 0;
  String value;
  if (m_numericValue) {
    value = String::Format(L"%d", GetSelectedIndex());
  } else {
    GetStoredValue(value);
  }
  return SetKeyValue(value);
}

bool QVUIBaseControl::IsMultiJobSelection() const {
  const ZQControlInfo* model = GetModel();
  if (!model) return false;
  std::vector<int> jobs;
  model->GetSelectedJobs(jobs);
  return jobs.size() > 1;
}

bool QVUIBaseControl::IsChangedValue(const String& value) {
  const ZQControlInfo* model = GetModel();
  if (!model) return false;
  String current;
  model->GetCurrentValue(GetKey(), current);
  return current != value;
}

std::vector<String> QVUIBaseControl::OwnKeys() {
  wxArrayString collected;
  CollectKeys(collected);
  std::vector<String> own;
  for (const wxString& k : collected) own.push_back(k);
  // The list is never empty on return, which MakeChange and OnValueChanged rely on when they take
  // front() as the key for the follow-up rules.
  if (own.empty()) own.push_back(GetKey());
  return own;
}

QVUISession::Change QVUIBaseControl::MakeChange(const String& value) {
  QVUISession::Change change;
  change.key = GetKey();
  change.value = value;
  change.rulesKey = OwnKeys().front();
  change.extraOption = NeedsExtraOption();
  // With two jobs selected, "" gives true; with one job, or with a value such as "5", it gives
  // false and the model's rules apply.
  change.valueOnly = value.empty() && IsMultiJobSelection();
  change.source = this;
  return change;
}

ZQResult QVUIBaseControl::CommitChange(const QVUISession::Change& change) {
  QVUISession* s = GetSession();
  if (!s || !GetModel()) return ZQ_FAILED;
  const QVUISession::ChangeResult result = s->ApplyChange(change, [this] { WriteWithValue(); });
  // The first entry is left out because ShowValueChange expects just the keys that followed: {A,
  // B, C} passes on {B, C}. The test for an empty list must stay, since begin() + 1 needs an
  // element.
  if (result.status >= 0 && !result.changed.empty())
    ShowValueChange(std::vector<String>(result.changed.begin() + 1, result.changed.end()));
  return result.status;
}

ZQResult QVUIBaseControl::SetKeyValue(const String& value) {
  if (!GetSession() || !GetModel()) return ZQ_FAILED;
  QVUISession::Change change = MakeChange(value);
  // Replaces the default of MakeChange. The comparison has to come before CommitChange, as
  // afterwards the model may already hold the new value. An equal value still goes to the session,
  // marked as not counting.
  change.counts = IsChangedValue(value) ? QVUISession::Change::kAlways : QVUISession::Change::kNever;
  return CommitChange(change);
}

qvui::ChoiceBinder QVUIBaseControl::KeyBinding() const {
  return qvui::ChoiceBinder(GetModel(), GetKey(), m_hasExtraOption,
                            m_hasExtraOption ? GetExtraOptionText() : String());
}

bool QVUIBaseControl::DisplayToValue(const String& text, String& value) { return KeyBinding().DisplayToValue(text, value); }

bool QVUIBaseControl::ValueToDisplay(const String& value, String& text) { return KeyBinding().ValueToDisplay(value, text); }

void QVUIBaseControl::GetOptions(std::vector<String>& options, bool withExtraOption) {
  // The flag stays on after this call, and a later call without the extra option does not clear
  // it. KeyBinding reads it, so the extra text can still be converted to and from its stored
  // value.
  if (withExtraOption) m_hasExtraOption = true;
  const qvui::ChoiceBinder binder(GetModel(), GetKey(), withExtraOption,
                                  withExtraOption ? GetExtraOptionText() : String());
  for (String& item : binder.Items()) options.push_back(std::move(item));
}

bool QVUIBaseControl::NeedsExtraOption() const {
  QVUISession* s = GetSession();
  return s && s->OffersPreserveDocumentOption(GetKey());
}

String QVUIBaseControl::GetExtraOptionText() const {
  QVUISession* s = GetSession();
  return s ? s->GetPreserveDocumentLabel() : String(Translate("Preserve Document Setting"));
}

void QVUIBaseControl::GetOnOffTexts(String& on, String& off) const { KeyBinding().OnOffValues(on, off); }

bool QVUIBaseControl::IsValueSet() {
  const ZQControlInfo* model = GetModel();
  if (!model) return false;
  // "Set" has two meanings: in hosts where it means locked, the lock state decides and the value
  // is ignored; elsewhere a value that is not empty counts as set.
  if (qvui::SetMeansLocked(GetHostKind())) {
    bool locked = false;
    model->IsLocked(GetKey(), locked);
    return locked;
  }
  String value;
  model->GetCurrentValue(GetKey(), value);
  return !value.empty() && !IsEmptyString(value);
}

bool QVUIBaseControl::SetValueSet(bool set) {
  const ZQControlInfo* model = GetModel();
  QVUISession* s = GetSession();
  if (!model || !s) return false;
  if (qvui::SetMeansLocked(GetHostKind())) {
    {
      // The inner block ends the batch before the lock notification goes out; SetKeyShown keeps
      // the same order.
      qvchange::ChangeSink::Batch batch = s->BeginChange(this);
      s->States().LockKey(GetKey(), set);
    }
    s->NotifyLockedChanged(GetKey(), set);
  } else {
    // Outside the locking hosts a setting can only be cleared here, because there is no value to
    // set it to. Clearing commits an empty value and reloads the control.
    if (set) return false;
    SetKeyValue(String());
    LoadValue();
  }
  return true;
}

bool QVUIBaseControl::IsKeyShown() {
  const ZQControlInfo* model = GetModel();
  bool shown = true;
  // A key the model cannot answer for counts as shown, as does every key without a model.
  if (model && model->IsShown(GetKey(), shown) < 0) shown = true;
  return shown;
}

bool QVUIBaseControl::SetKeyShown(bool shown) {
  const ZQControlInfo* model = GetModel();
  QVUISession* s = GetSession();
  if (!model || !s) return false;
  {
    qvchange::ChangeSink::Batch batch = s->BeginChange(this);
    s->States().ShowKey(GetKey(), shown);
  }
  s->NotifyShownChanged(GetKey(), shown);
  if (GetHostKind() == kHostVKR) RefreshButtonState();
  return true;
}

bool QVUIBaseControl::HasOptionIcons() const {
  const ZQControlInfo* model = GetModel();
  bool has = false;
  return model && model->HasValueIcons(GetKey(), has) >= 0 && has;
}

wxBitmap QVUIBaseControl::GetStateBitmap(wxWindow* itemWindow) {
  wxBitmap picture = GetTransparentItemBitmap();
  QVUISession* s = GetSession();
  String value;
  if (!s || !itemWindow || !HasOptionIcons() || !ReadCurrentValue(value)) return picture;
  // An empty value gets the blank picture, or the plain item picture when option icons are
  // switched off. The scale key is exempt and looks up an icon even for an empty value.
  if (value.empty() && GetKey() != L"*ZQScale") {
    if (!OptionIconSwitch()) return picture;
    const wxBitmap& blank = GetBuiltinImages().GetBitmap(0);
    return blank.IsOk() ? blank : picture;
  }
  // Values other than these two share one icon: "Custom" is looked up as "True", while "False" and
  // "ZQControlBarDEF" keep their own.
  if (GetKey() == L"*ZQControlBar" && value != L"False" && value != L"ZQControlBarDEF") value = L"True";
  const wxBitmap icon = s->GetOptionBitmap(GetKey(), value);
  if (!icon.IsOk()) return picture;
  return CreateButtonBitmap(itemWindow->GetClientSize(), wxColour(240, 240, 240), icon, wxBitmap(), kFaceNoBorder);
}

void QVUIBaseControl::RefreshButtonState() {
  if (GetHostKind() != kHostVKR) return;
  const bool shown = IsKeyShown();
  for (wxWindow* child : GetChildren()) {
    auto* button = dynamic_cast<wxButton*>(child);
    if (!button) continue;
    // Buttons of this one key stay disabled even while the key is shown; the comparison ignores
    // case.
    button->Enable(shown && GetKey().CmpNoCase(L"*ZQPCPadCover") != 0);
  }
}

void QVUIBaseControl::ShowHeldValue() {
  // The value a refusal set back is shown on every control of the key, this
  // one included (its write spares its source).
  if (QVUISession* s = GetSession()) s->Changes().Mention(GetKey());
}

void QVUIBaseControl::ValidateWhenFocusSettles() {
  // Several focus losses before the queued call runs lead to a single check.
  if (m_validationQueued) return;
  m_validationQueued = true;
  CallAfter([this] {
    // Cleared ahead of the early returns below; otherwise one skipped check would block all later
    // ones.
    m_validationQueued = false;
    // A native choice on GTK keeps the focus where the toolkit does not
    // name it: where its native widget holds it.
    wxWindow* next = KeyboardFocusWindow();
    if (!next || !GetParent() || !GetParent()->IsShown()) return;
    if (FocusStaysInField(next)) return;
    // Cancel is handled before the general rule so that the text is dropped without a message. A
    // pending control skips this branch, since its refusal message may still be open.
    if (next->GetId() == ID_DIALOG_CANCEL && !IsPending() && !IsSummaryMode()) {
      DropRefusedText();
      return;
    }
    if (!qvui::ValidatesOnFocusLoss(next->GetId(), IsPending(), IsSummaryMode())) return;
    Validate(nullptr);
  });
}

bool QVUIBaseControl::FocusStaysInField(wxWindow* next) {
  for (wxWindow* w = next; w; w = w->GetParent())
    if (w == this) return true;
  return false;
}

void QVUIBaseControl::OnValueChanged() {
  QVUISession* s = GetSession();
  if (!GetModel() || !s) return;
  std::vector<String> followed;
  {
    // What the control's value leads to is the control's change.
    qvchange::ChangeSink::Batch batch = s->BeginChange(this);
    // The accompanying writes come first, so the follow-up rules work on a model that already
    // holds them.
    WriteWithValue();
    followed = s->ApplyFollowUps(OwnKeys().front(), NeedsExtraOption());
  }
  ShowValueChange(followed);
}

void QVUIBaseControl::ShowValueChange(const std::vector<String>& followed) {
  QVUISession* s = GetSession();
  if (!GetModel() || !s) return;
  const std::vector<String> own = OwnKeys();
  // The window shows the keys the change published, with its overview and
  // preset choice. What the follow-up rules wrote (a key the model refused
  // too) is shown in full on every control of its key, before the control's
  // own keys.
  std::vector<String> keys;
  // Leaves out the control's own keys and repeats, keeping the order: with own {A}, followed {B,
  // A, B, C} becomes {B, C}.
  for (const String& k : followed)
    if (std::find(own.begin(), own.end(), k) == own.end() && std::find(keys.begin(), keys.end(), k) == keys.end())
      keys.push_back(k);
  s->Changes().Mention(keys);
  RefreshState();
  AfterValueChanged();
}

void QVUIBaseControl::RejectOutOfRange(const String& message, int index, wxWindow* field) {
  ShowRefusal(message);
  // The index must be selected before the commit, because CommitValue reads what the control shows
  // at that moment.
  SelectIndex(index);
  CommitValue();
  ShowHeldValue();
  ReturnToField(field);
}

void QVUIBaseControl::RejectNotANumber(const String& message, wxWindow* field) {
  ShowRefusal(message);
  // Restoring comes before loading: LoadValue reads the model, which may still hold the partly
  // typed number.
  RestoreEnteredValue();
  LoadValue();
  ReturnToField(field);
}

void QVUIBaseControl::RememberEnteredValue() {
  // A failed read clears the flag, so RestoreEnteredValue then writes nothing.
  m_hasEnteredValue = ReadCurrentValue(m_enteredValue);
}

void QVUIBaseControl::RestoreEnteredValue() {
  String held;
  // If the job held "12" on entry and typing has left "1", the two differ and "12" is written
  // back. If it still holds "12", no change is made.
  if (!m_hasEnteredValue || !ReadCurrentValue(held) || held == m_enteredValue) return;
  SetKeyValue(m_enteredValue);
  ShowHeldValue();
}

void QVUIBaseControl::ReturnToField(wxWindow* field) {
  // The tab comes forward first, since a field on a hidden page cannot usefully take the focus.
  // With a null field this is the only step.
  if (QVSessionFrame* frame = GetFrame()) frame->SelectGroupTab(this);
  if (auto* text = dynamic_cast<wxTextCtrl*>(field)) {
    text->SelectAll();
    text->SetFocus();
  } else if (field) {
    field->SetFocus();
  }
}
