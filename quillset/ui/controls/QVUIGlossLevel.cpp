/*
 * Couples a gloss-level spin with an adjustment control, a check box or a choice, that decides
 * whether the level may be typed. While the adjustment is off, the level falls back to the
 * description's default and the spin is locked. BuildSubControls makes the spin first and hands it
 * to the adjustment, so that either side can set it. Events from the adjustment climb to the
 * owner, where CommitAdjustment stores them. The updating flag marks changes made by the code, so
 * that they are not committed as the person's.
 */
#include "quillset/ui/controls/QVUIGlossLevel.h"

#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/images/BuiltinImages.h"
#include "quillset/session/QVSessionFrame.h"
#include "quillset/session/QVUISession.h"
#include "quillset/uibase/controls/Measure.h"
#include "quillset/uibase/controls/SpinCtrl.h"
#include "quillset/uibase/controls/UIContainer.h"
#include "quillset/uitext/Translate.h"

namespace {

// The leading whole number of a text; 0 without one.
long RangeLeadingNumber(const String& text) {
  // A minus sign counts only as the first character, and the digits end at the first other one:
  // "-12 to 5" gives -12, " 7" gives 0.
  long value = 0;
  std::size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) i = 1;
  for (; i < text.size() && wxIsdigit(text[i]); ++i) value = value * 10 + long(text[i].GetValue() - '0');
  return negative ? -value : value;
}

}  // namespace

// DeferSpin leaves the spin to BuildSubControls. MakeAdjustment belongs to the derived classes and
// could not be reached from this constructor.
QVUIGlossLevel::QVUIGlossLevel(int instance, wxWindow* parent, const String& adjustmentKey)
    : QVUISpinCtrl(instance, parent, L"*ZQGlossLevel", qvui::kStyleNoLabel, DeferSpin{}),
      m_adjustmentKey(adjustmentKey) {}

// Null until BuildSubControls has run, and after it when the model lacks the adjustment key, so
// callers test the result.
QVUIBase* QVUIGlossLevel::GetAdjustment() const {
  auto it = m_subControls.find(m_adjustmentKey);
  return it == m_subControls.end() ? nullptr : it->second;
}

void QVUIGlossLevel::BuildSubControls(std::vector<String>) {
  UIContainer_X* container = nullptr;
  if (GetParent() && GetParent()->GetClassInfo()->IsKindOf(wxClassInfo::FindClass("UIContainer_X")))
    container = dynamic_cast<UIContainer_X*>(GetParent());
  auto* outer = new wxBoxSizer(wxVERTICAL);
  CNSpinCtrl* spin = MakeSpin(wxSP_ARROW_KEYS | wxSP_VERTICAL);
  const ZQControlInfo* model = GetModel();
  if (model && model->FindControl(m_adjustmentKey)) {
    QVUIBase* adjustment = MakeAdjustment(spin);
    if (container) container->AddControl(adjustment, false);
    m_subControls[m_adjustmentKey] = adjustment;
    outer->Add(adjustment, 0, 0, 0);
  }
  auto* box = new wxStaticBox(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0, "groupBox");
  auto* inBox = new wxStaticBoxSizer(box, wxVERTICAL);
  // The spin was made before the box existed; a static box sizer expects its windows to be
  // children of its box.
  spin->Reparent(box);
  // The spin tells its parent when it loses the focus: from inside the box
  // the word goes on to this control, whose check runs then.
  box->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) { OnKillFocus(event); });
  inBox->AddSpacer(FromDIP(6));
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(spin, 0, wxLEFT, FromDIP(2));
  m_rangeLabel = CreateStaticText(box, wxString::Format("(%i - %i)", spin->GetMin(), spin->GetMax()), false);
  row->Add(m_rangeLabel, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, FromDIP(2));
  inBox->Add(row, 0, wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(10));
  wxStaticText* note = CreateStaticText(
      box,
      Translate("Note: Decreasing or increasing the gloss level adjustment sharply may cause defective image prints."),
      true);
  note->Wrap(FromDIP(360));
  // Room beside and under the small text, so that the frame does not touch it.
  inBox->Add(note, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(4));
  outer->Add(inBox, 0, wxLEFT, QVBuiltinImages::GetIconSize().x + FromDIP(6));
  AddSizer(outer, wxBOTTOM, FromDIP(2));
  Layout();
  if (GetSizer()) GetSizer()->Fit(this);
}

// Applies the adjustment to the spin. Index 0 counts as off, and then the default level is shown
// and written even when enable is false. The adjustment must hold its new state before this is
// called, since its selected index decides.
void QVUIGlossLevel::EnableItems(bool enable) {
  UIBase_X::EnableItems(enable);
  QVUIBase* adjustment = GetAdjustment();
  const bool on = adjustment && adjustment->GetSelectedIndex() != 0;
  const ZQControlInfo* model = GetModel();
  CNSpinCtrl* spin = GetSpin();
  if (!on && model && spin) {
    String level;
    model->GetPPDDefault(GetKey(), level);
    // The spin shows only the leading number of the default, while the job gets the default's
    // whole text.
    spin->SetValueText(wxString::Format("%ld", RangeLeadingNumber(level)));
    // The level that follows the adjustment: the write alone.
    if (QVUISession* session = GetSession()) session->ApplyChange(QVUISession::Change::Alone(GetKey(), level));
  }
  // The spin sits in the box, outside the control's own items: a disabled
  // control disables it too.
  if (!enable && spin) spin->Enable(false);
  if (enable && adjustment) {
    adjustment->EnableItems(true);
    adjustment->UpdateStateTip();
    // While the adjustment is off the level is the description's and takes
    // no typing, whatever the job held before (a typed number would be put
    // back to the default when the field is left).
    if (spin && (!on || !CurrentValueOf(GetKey()).empty())) {
      // Callers such as OnCheckBox have the flag set already, so the former value is put back
      // afterwards instead of false.
      const bool updating = IsUpdating();
      SetUpdating(true);
      spin->Enable(on);
      SetUpdating(updating);
    }
  }
}

void QVUIGlossLevel::CommitAdjustment(wxCommandEvent& event) {
  // The adjustment is a sub-control, which the container does not commit:
  // its changes go in here.
  QVUIBase* adjustment = GetAdjustment();
  auto* source = dynamic_cast<wxWindow*>(event.GetEventObject());
  // The handlers of the derived classes can see events from other children too, so the source must
  // lie inside the adjustment. The two flags drop changes made while code is filling either
  // control.
  if (!adjustment || IsUpdating() || adjustment->IsUpdating() || !source || FindOwningControl(source) != adjustment)
    return;
  // A negative result is a failed commit, after which no change is announced.
  if (adjustment->CommitValue() >= 0) adjustment->OnValueChanged();
}

bool QVUIGlossLevel::LoadValue() {
  // The order matters: the adjustment's load may replace the level that the spin has just loaded,
  // and EnableItems reads the index that the adjustment has just loaded. The result is the spin's
  // alone.
  const bool result = QVUISpinCtrl::LoadValue();
  for (auto& entry : m_subControls) entry.second->LoadValue();
  bool enabled = true;
  if (const ZQControlInfo* model = GetModel()) model->IsEnabled(m_adjustmentKey, enabled);
  EnableItems(enabled);
  return result;
}

QVUIGlossLevelCheckBox::QVUIGlossLevelCheckBox(int instance, wxWindow* parent)
    : QVUIGlossLevel(instance, parent, L"*ZQGlossAdjustment") {}

QVUIBase* QVUIGlossLevelCheckBox::MakeAdjustment(CNSpinCtrl* spin) {
  return new QVUICheckBoxGlossLevelAdj(GetInstance(), this, GetAdjustmentKey(), spin,
                                       qvui::kStyleItemBitmap | qvui::kStyleNoLabel | qvui::kStyleStateIcons |
                                           qvui::kStyleCentreNoColon);
}

void QVUIGlossLevelCheckBox::OnCheckBox(wxCommandEvent& event) {
  // The new state is stored first, then EnableItems sets the spin by it; the flag marks what
  // EnableItems changes as the code's own.
  CommitAdjustment(event);
  QVSessionFrame* frame = GetFrame();
  if (frame && frame->FindControlForKey(L"*ZQGlossAdjustment") && !IsUpdating()) {
    SetUpdating(true);
    EnableItems(true);
    SetUpdating(false);
  }
  event.Skip();
}

QVUIGlossLevelComboBox::QVUIGlossLevelComboBox(int instance, wxWindow* parent)
    : QVUIGlossLevel(instance, parent, L"*ZQGlossAdjustmentD") {
  // The choice reports a pick as a choice or a text event.
  auto commit = [this](wxCommandEvent& e) {
    CommitAdjustment(e);
    e.Skip();
  };
  // Command events climb from child windows, so text events of the spin can arrive here as well;
  // CommitAdjustment drops them by their source.
  Bind(wxEVT_CHOICE, commit);
  Bind(wxEVT_TEXT, commit);
}

QVUIBase* QVUIGlossLevelComboBox::MakeAdjustment(CNSpinCtrl* spin) {
  return new QVUIComboBoxGlossLevelAdj(GetInstance(), this, GetAdjustmentKey(), spin,
                                       qvui::kStyleItemBitmap | qvui::kStyleNoStateIconDW | qvui::kStyleStateIcons);
}

namespace {

// The value of the control the main window holds for a key; empty without.
String FrameValueOf(QVUIBase& from, const String& key) {
  QVSessionFrame* frame = from.GetFrame();
  auto* control = frame ? dynamic_cast<QVUIBase*>(frame->FindControlForKey(key)) : nullptr;
  String value;
  if (control) control->GetStoredValue(value);
  return value;
}

bool FrameHasLevel(QVUIBase& from) {
  QVSessionFrame* frame = from.GetFrame();
  return frame && frame->FindControlForKey(L"*ZQGlossLevel");
}

// The level that follows the adjustment, shown and written alone; the spin
// enabled as asked.
void SetLevel(QVUISession& session, CNSpinCtrl& spin, const String& level, bool enable) {
  spin.SetValueText(wxString::Format("%ld", RangeLeadingNumber(level)));
  session.ApplyChange(QVUISession::Change::Alone(L"*ZQGlossLevel", level));
  spin.Enable(enable);
}

}  // namespace

QVUICheckBoxGlossLevelAdj::QVUICheckBoxGlossLevelAdj(int instance, QVUIGlossLevel* owner, const String& key,
                                                     CNSpinCtrl* spin, long style)
    : QVUICheckBox(instance, owner, key, style), m_spin(spin), m_owner(owner) {}

// Only "-1" under *ZQPCMID leaves the adjustment to the person. Any other value, an empty one
// included, puts the adjustment back to its default and disables it.
bool QVUICheckBoxGlossLevelAdj::LoadValue() {
  const ZQControlInfo* model = GetModel();
  QVUISession* session = GetSession();
  if (!model || !session) return QVUICheckBox::LoadValue();
  const bool noEntry = CurrentValueOf(L"*ZQPCMID") == L"-1";
  if (!noEntry) {
    String def;
    model->GetPPDDefault(GetKey(), def);
    // Set-up: a catalog entry's adjustment is the description's.
    session->WriteValue(GetKey(), def, true);
  }
  session->States().EnableKey(GetKey(), noEntry);
  // Loads after the default has been written, so that the box shows it.
  const bool result = QVUICheckBox::LoadValue();
  QVUIBase::EnableItems(noEntry);
  // An adjustment that is off pulls the level to its default; one that is on leaves the level
  // alone here.
  if (FrameValueOf(*this, GetKey()) == L"False" && FrameHasLevel(*this) && m_spin) {
    String def;
    model->GetPPDDefault(L"*ZQGlossLevel", def);
    SetLevel(*session, *m_spin, def, false);
  }
  return result;
}

bool QVUICheckBoxGlossLevelAdj::SetValueSet(bool set) {
  // The mark goes to the owner as well, so level and adjustment carry it together; with an owner,
  // its result is the one returned.
  const bool result = QVUICheckBox::SetValueSet(set);
  return m_owner ? m_owner->SetValueSet(set) : result;
}

QVUIComboBoxGlossLevelAdj::QVUIComboBoxGlossLevelAdj(int instance, QVUIGlossLevel* owner, const String& key,
                                                     CNSpinCtrl* spin, long style)
    : QVUIComboBox(instance, owner, key, style), m_spin(spin), m_owner(owner) {}

// Sets the level by the adjustment: "True" keeps the current level and opens the spin, "False" and
// "EngineSetting" bring the default and lock it. Any other value, such as the empty one when the
// window has no control for the key, changes nothing.
void QVUIComboBoxGlossLevelAdj::ApplyLevelRule() {
  const ZQControlInfo* model = GetModel();
  QVUISession* session = GetSession();
  if (!model || !session || !m_spin || !FrameHasLevel(*this)) return;
  const String v = FrameValueOf(*this, GetKey());
  if (v == L"True") {
    SetLevel(*session, *m_spin, CurrentValueOf(L"*ZQGlossLevel"), true);
  } else if (v == L"False" || v == L"EngineSetting") {
    String def;
    model->GetPPDDefault(L"*ZQGlossLevel", def);
    SetLevel(*session, *m_spin, def, false);
  }
}

bool QVUIComboBoxGlossLevelAdj::LoadValue() {
  if (QVUISession* session = GetSession()) session->States().EnableKey(GetKey(), true);
  const bool result = QVUIComboBox::LoadValue();
  QVUIBase::EnableItems(true);
  // Comes last because the rule reads the value just loaded.
  ApplyLevelRule();
  return result;
}

ZQResult QVUIComboBoxGlossLevelAdj::CommitValue() {
  // Stored before the rule runs, which reads the value back from the window's control. The rule
  // runs whatever the commit returned, and also while the updating flag is set.
  const ZQResult result = QVUIComboBox::CommitValue();
  QVSessionFrame* frame = GetFrame();
  if (frame && frame->FindControlForKey(GetKey())) {
    if (!IsUpdating()) {
      SetUpdating(true);
      EnableItems(true);
      SetUpdating(false);
    }
    ApplyLevelRule();
  }
  return result;
}

bool QVUIComboBoxGlossLevelAdj::SetValueSet(bool set) {
  const bool result = QVUIComboBox::SetValueSet(set);
  return m_owner ? m_owner->SetValueSet(set) : result;
}
