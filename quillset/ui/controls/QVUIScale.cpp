/*
 * Drives one control that edits two settings at once: a scaling key shown as radio buttons and a
 * scale key shown as a percentage spin. The base class works on one current key, so methods call
 * UseKey to point it at the right setting first, and text reads and writes branch on which key is
 * current. Radio 0 stands for the off value and is the one beside the number; higher radios are
 * fixed scalings. Loading and committing both take the scaling key first, then the scale. Typed
 * digits are held back by m_typedPending until Validate passes them on.
 */
#include "quillset/ui/controls/QVUIScale.h"

#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/uitext/Translate.h"
#include "quillset/uibase/controls/Measure.h"
#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/controls/ControlRules.h"
#include "quillset/uibase/controls/Events.h"
#include "quillset/uibase/controls/SpinCtrl.h"
#include "quillset/uibase/controls/KeptSize.h"
#include "quillset/uibase/controls/ReaderName.h"

namespace {
// An ampersand in an option text must be doubled to show on a button. RadioText undoes this, so
// labels can be compared with the model's texts.
wxString RadioLabel(const wxString& text) {
  wxString out = text;
  EscapeMnemonics(out);
  return out;
}
wxString RadioText(const wxRadioButton* b) {
  wxString out = b->GetLabel();
  StripMnemonicsInPlace(out);
  return out;
}
}  // namespace

QVUIScale::QVUIScale(int instance, wxWindow* parent, const String& scalingKey, const String& scaleKey)
    : QVUIScale(instance, parent, scalingKey, scaleKey, false) {}

// The scaling key has to be current while the on and off texts are read. The scale key is then
// made current again, before the layout is built.
QVUIScale::QVUIScale(int instance, wxWindow* parent, const String& scalingKey, const String& scaleKey,
                     bool optionRadios)
    : QVUISpinCtrl(instance, parent, scaleKey, qvui::kStyleItemBitmap | qvui::kStyleStateIcons),
      m_optionRadios(optionRadios),
      m_scalingKey(scalingKey),
      m_scaleKey(scaleKey) {
  UseKey(m_scalingKey);
  GetOnOffTexts(m_on, m_off);
  if (m_optionRadios) m_on.clear();
  UseKey(m_scaleKey);
  // The leading empty text becomes radio 0, the one beside the number. Without a model, option
  // radios stop there and no others are made.
  std::vector<String> texts{String()};
  QVUISession* s = GetSession();
  const ZQControlInfo* model = GetModel();
  if (!m_optionRadios) {
    String name = m_scalingKey;
    if (s) s->GetKeyDisplayName(m_scalingKey, name);
    texts.push_back(name);
  } else if (model) {
    std::vector<String> shown, keys;
    model->GetOptionDisplayTexts(m_scalingKey, shown);
    model->GetOptionKeys(m_scalingKey, keys);
    for (std::size_t i = 0; i < shown.size(); ++i) {
      String value;
      // Keys pair with texts by index only if both lists have the same length; otherwise each text
      // is converted back to its value. The off value gets no radio here because radio 0 already
      // stands for it.
      if (keys.size() == shown.size())
        value = keys[i];
      else
        model->DisplayToValue(m_scalingKey, shown[i], value, false, -1);
      if (value != m_off) texts.push_back(shown[i]);
    }
  }
  BuildLayout(texts);
  // A typed percentage is complete once the field is left: until then its
  // digits are not written (a conflict they make is offered then, once).
  Bind(wxEVT_TEXT, [this](wxCommandEvent& event) {
    if (event.GetEventObject() == GetSpin() && !IsUpdating()) m_typedPending = true;
    event.Skip();
  });
}

void QVUIScale::BuildLayout(const std::vector<String>& radioTexts) {
  CNSpinCtrl* spin = GetSpin();
  const ZQControlInfo* model = GetModel();
  const bool hasRange = model && qvui::KeySpinRange(*model, m_scaleKey).fromModel;
  // A window may sit in only one sizer, so the spin leaves its present one before it joins the new
  // row.
  if (wxSizer* holder = spin->GetContainingSizer()) holder->Detach(spin);
  auto* group = new wxBoxSizer(wxVERTICAL);
  // Only the first button carries wxRB_GROUP, which puts those after it in the same exclusive
  // group.
  for (std::size_t i = 0; i < radioTexts.size(); ++i)
    m_radios.push_back(MakeKept<wxRadioButton>(this, wxID_ANY, RadioLabel(radioTexts[i]), wxDefaultPosition, wxDefaultSize,
                                         i == 0 ? wxRB_GROUP : 0, wxDefaultValidator, "radioButton"));
  // A radio button without a text of its own (the one beside the number)
  // is called by the setting's label.
  for (wxRadioButton* b : m_radios)
    if (b->GetLabel().empty()) qvui::SetReaderName(b, GetControlLabel());
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  // Lowers the radio to line up with the number's text: a spin 24 high with characters 16 high
  // gives (24 - 16 - 2) / 2 = 3. A spin too low for this gives 0, not a negative border.
  const int top = std::max(0, (spin->GetBestSize().y - GetCharHeight() - 2) / 2);
  row->Add(m_radios.front(), 0, wxTOP, top);
  if (hasRange) {
    row->Add(spin, 0, wxLEFT, FromDIP(2));
  } else {
    spin->Hide();
  }
  row->Add(NewStaticText(this, wxID_ANY, "%", 0, wxStaticTextNameStr), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, FromDIP(2));
  group->Add(row, 0, 0, 0);
  // Hosts with one state icon per key give the scaling key its own, beside
  // the last radio button.
  const int32_t host = GetHostKind();
  const bool secondIcon = (host == kHostDW || host == kHostServerPresetExplicit) && GetLockIcon();
  for (std::size_t i = 1; i < m_radios.size(); ++i) {
    // Only the last radio shares its row with the second icon: with three radios, index 1 is added
    // plainly and index 2 gets the icon. With a single radio the loop doesn't run and no icon is
    // made.
    if (!secondIcon || i + 1 < m_radios.size()) {
      group->Add(m_radios[i], 0, wxTOP, FromDIP(2));
      continue;
    }
    auto* last = new wxBoxSizer(wxHORIZONTAL);
    last->Add(m_radios[i], 0, wxALIGN_CENTER_VERTICAL);
    m_secondIcon = new CNBitmapCheckBox(this, wxID_ANY, qvui::LockImage(false, 0), qvui::LockImage(false, 1));
    last->Add(m_secondIcon, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, FromDIP(2));
    group->Add(last, 0, wxTOP, FromDIP(2));
  }
  SetItemCount(GetItemCount() + int(m_radios.size()));
  AddSizer(group, wxBOTTOM, FromDIP(2));
  Layout();
}

void QVUIScale::UseKey(const String& key) { SetKeyAndId(key, GetFirstId()); }

// Borrows the scaling key to read its state, then puts back whichever key was current, so it can
// be called at any point.
void QVUIScale::UpdateSecondIcon() {
  if (!m_secondIcon) return;
  const String current = String(GetKey());
  UseKey(m_scalingKey);
  const bool set = IsValueSet();
  UseKey(current);
  m_secondIcon->SetChecked(set);
  m_secondIcon->SetImages(qvui::LockImage(set, 0), qvui::LockImage(set, 1));
  m_secondIcon->SetToolTip(Translate(qvui::LockTip(GetHostKind(), set)));
}

void QVUIScale::OnButton(wxCommandEvent& event) {
  if (!m_secondIcon || event.GetEventObject() != m_secondIcon) {
    QVUISpinCtrl::OnButton(event);
    return;
  }
  // The second icon toggles the scaling key's state, and the scale key is current again
  // afterwards. Other buttons go to the base class.
  UseKey(m_scalingKey);
  SetValueSet(!IsValueSet());
  UseKey(m_scaleKey);
  UpdateSecondIcon();
}

void QVUIScale::RefreshButtonState() {
  if (GetHostKind() != kHostVKR) return;
  bool shown = true;
  if (const ZQControlInfo* model = GetModel()) model->IsShown(String(GetKey()), shown);
  for (wxRadioButton* b : m_radios) b->Enable(shown);
  // The percentage is typed only beside its own radio.
  GetSpin()->Enable(shown && GetSelectedRadio() == 0);
}

void QVUIScale::ReloadControl() {
  QVUISpinCtrl::ReloadControl();
  if (GetHostKind() == kHostVKR) RefreshButtonState();
}

// When the scaling key is already current, only that key is handled. Otherwise both are, and the
// result returned is the scale's.
bool QVUIScale::SetKeyShown(bool shown) {
  // The scale and its scaling key are hidden and shown together.
  if (GetHostKind() != kHostVKR || ScalingKeyCurrent()) return QVUISpinCtrl::SetKeyShown(shown);
  const bool result = QVUISpinCtrl::SetKeyShown(shown);
  UseKey(m_scalingKey);
  QVUISpinCtrl::SetKeyShown(shown);
  UseKey(m_scaleKey);
  return result;
}

void QVUIScale::CollectKeys(wxArrayString& out) {
  out.Add(m_scaleKey);
  out.Add(m_scalingKey);
}

bool QVUIScale::HasKey(const wxString& key) { return String(key) == m_scaleKey || String(key) == m_scalingKey; }

wxRadioButton* QVUIScale::GetRadio(int index) const {
  return index >= 0 && std::size_t(index) < m_radios.size() ? m_radios[std::size_t(index)] : nullptr;
}

int QVUIScale::GetSelectedRadio() const {
  for (std::size_t i = 0; i < m_radios.size(); ++i)
    if (m_radios[i]->GetValue()) return int(i);
  return -1;
}

void QVUIScale::SelectRadio(int index) {
  // Clearing a native radio may turn a neighbour on: the chosen one last.
  for (std::size_t i = 0; i < m_radios.size(); ++i)
    if (int(i) != index) m_radios[i]->SetValue(false);
  if (wxRadioButton* b = GetRadio(index)) b->SetValue(true);
}

// Gives -1 for an empty value, so no radio is chosen. With a plain on/off pair, anything but the
// on value falls to radio 0. With option radios the text is matched from index 1, and an unmatched
// text also falls to radio 0.
int QVUIScale::RadioOfScaling(const String& value, const wxString& text) const {
  if (value.empty() || IsEmptyString(value)) return -1;
  if (!m_optionRadios) return value == m_on ? 1 : 0;
  int at = 0;
  for (std::size_t i = 1; i < m_radios.size(); ++i)
    if (RadioText(m_radios[i]) == text) at = int(i);
  return at;
}

void QVUIScale::SetValueText(const wxString& text) {
  if (!ScalingKeyCurrent()) {
    QVUISpinCtrl::SetValueText(text);
    return;
  }
  String value;
  DisplayToValue(String(text), value);
  SelectRadio(RadioOfScaling(value, text));
}

bool QVUIScale::ScalingShowsAsChosen() {
  // With the scaling key current: the job's value stands for the radio
  // chosen now, so writing it again changes nothing the person chose (a
  // printer's default shows as the percentage's radio and stays).
  String value, text;
  if (!ReadCurrentValue(value)) return false;
  ValueToDisplay(value, text);
  const int radio = RadioOfScaling(value, text);
  return radio >= 0 && radio == GetSelectedRadio();
}

void QVUIScale::GetValueText(wxString& out) {
  if (!ScalingKeyCurrent()) {
    QVUISpinCtrl::GetValueText(out);
    return;
  }
  const int selected = GetSelectedRadio();
  String text;
  // Radio 0 reads as the off value's text. A higher radio gives its own label if it is an option,
  // else the on value's text. With none selected, option radios leave the text empty.
  if (selected == 0) {
    ValueToDisplay(m_off, text);
  } else if (selected > 0 && m_optionRadios) {
    text = String(RadioText(m_radios[std::size_t(selected)]));
  } else if (selected > 0) {
    ValueToDisplay(m_on, text);
  } else if (!m_optionRadios) {
    ValueToDisplay(String(), text);
  }
  out = text;
}

// Enabled state is asked for the current key, so callers choose the key first. If the model says
// it is not enabled, the spin is left as it is.
void QVUIScale::UpdateSpinState() {
  if (IsUpdating()) return;
  const ZQControlInfo* model = GetModel();
  if (!model) return;
  bool enabled = false;
  model->IsEnabled(String(GetKey()), enabled);
  if (enabled) {
    const int selected = GetSelectedRadio();
    if (selected == 0) {
      GetSpin()->Enable(IsEnabled());
    } else if (selected > 0) {
      // A fixed scaling's percentage goes with it, the write alone.
      if (QVUISession* session = GetSession())
        session->ApplyChange(QVUISession::Change::Alone(m_scaleKey, qvui::kForcedScale));
      // Reloads the spin so it shows the forced percentage, then restores the caller's key.
      const String current = String(GetKey());
      UseKey(m_scaleKey);
      QVUIBaseControl::LoadValue();
      UseKey(current);
      GetSpin()->Enable(false);
    } else {
      GetSpin()->Enable(false);
    }
  }
}

void QVUIScale::EnableItems(bool enable) {
  QVUIBase::EnableItems(enable);
  for (wxRadioButton* b : m_radios) b->Enable(enable);
  // Runs after the general enabling, so that the spin is disabled again when a fixed scaling or no
  // radio is selected.
  if (enable) UpdateSpinState();
}

void QVUIScale::OnRadioButton(wxCommandEvent& event) {
  UseKey(m_scaleKey);
  UpdateSpinState();
  // Skip only marks the event; later handlers run once this returns, and so find the scaling key
  // current.
  event.Skip();
  UseKey(m_scalingKey);
}

// The scaling loads first because UpdateSpinState goes by the selected radio. Digits still waiting
// are dropped in favour of the stored value.
bool QVUIScale::LoadValue() {
  m_typedPending = false;
  UseKey(m_scalingKey);
  QVUIBaseControl::LoadValue();
  UseKey(m_scaleKey);
  QVUIBaseControl::LoadValue();
  UpdateSpinState();
  UpdateSecondIcon();
  return true;
}

ZQResult QVUIScale::CommitValue() {
  if (!IsEnabled() || IsUpdating()) return 0;
  // A percentage being typed waits until the field is left (Validate).
  if (m_typedPending) return 0;
  UseKey(m_scalingKey);
  // The scaling is written only if the stored one would show as a different radio. If that write
  // fails, the percentage is not written, and the scale key is already current again.
  const ZQResult status = ScalingShowsAsChosen() ? 0 : QVUIBaseControl::CommitValue();
  UseKey(m_scaleKey);
  if (status < 0) return status;
  return QVUISpinCtrl::CommitValue();
}

void QVUIScale::CommitTypedPercentage() {
  if (!m_typedPending) return;
  // Cleared before the event goes out, since ProcessEvent runs handlers at once and CommitValue
  // would return early while it is set.
  m_typedPending = false;
  // The container commits it, and offers a conflict it makes.
  wxCommandEvent complete(EVT_UICONTAINER_1, GetId());
  complete.SetEventObject(this);
  if (GetParent()) GetParent()->GetEventHandler()->ProcessEvent(complete);
}

void QVUIScale::DropRefusedText() {
  // On the way to Cancel nothing typed is written.
  if (m_typedPending) LoadValue();
  QVUISpinCtrl::DropRefusedText();
}

bool QVUIScale::FocusStaysInField(wxWindow* next) {
  // Moving to the number's own radio counts as leaving the field, whatever the base class would
  // say.
  if (!m_radios.empty() && next == m_radios.front()) return false;
  return QVUISpinCtrl::FocusStaysInField(next);
}

// The number is checked only while its own radio is selected; with a fixed scaling it passes
// unchecked.
bool QVUIScale::Validate(wxWindow** focusOnFailure) {
  UseKey(m_scaleKey);
  if (GetSelectedRadio() != 0) return true;
  // A refused text is said, and its nearer bound written, by the check.
  const bool typed = m_typedPending;
  // The mark is down during the check, because CommitValue writes nothing while it is up. It comes
  // back only when the check passes, so that CommitTypedPercentage sends the digits on; after a
  // refusal it stays cleared.
  m_typedPending = false;
  if (!QVUISpinCtrl::Validate(focusOnFailure)) return false;
  m_typedPending = typed;
  CommitTypedPercentage();
  return true;
}

QVUIScale2::QVUIScale2(int instance, wxWindow* parent, const String& scalingKey, const String& scaleKey)
    : QVUIScale(instance, parent, scalingKey, scaleKey, true) {}

// Unlike RadioOfScaling, this compares radio 0's label too. No match gives 0, and among equal
// labels the last one wins.
int QVUIScale2::FindRadio(const wxString& text) const {
  int at = 0;
  for (int i = 0; i < GetRadioCount(); ++i)
    if (RadioText(GetRadio(i)) == text) at = i;
  return at;
}
