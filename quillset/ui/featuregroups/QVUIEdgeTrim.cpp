/*
 * Stacks the trimming settings in one column and lets a leading `*ZQCreaserTrimmer` check box act
 * as the switch for the rest. The constructor creates, registers and loads the controls in key
 * order, notes in m_indent whether the switch leads, and links the unit radio group to the lengths
 * it found. OnControlUpdated then passes a new unit to those lengths, and enables the other rows
 * or reloads and disables them when the switch changes.
 */
#include "quillset/ui/featuregroups/QVUIEdgeTrim.h"

#include <vector>

#include <wx/sizer.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/controls/QVUIControls.h"
#include "quillset/ui/featuregroups/FeatureGroupRules.h"
#include "quillset/ui/mainwindow/SettingControlFactory.h"

QVUIEdgeTrim::QVUIEdgeTrim(int instance, wxWindow* parent, const String& name, const std::vector<String>& keys)
    : QVGroupControls(instance, parent, name) {
  GetMainSizer()->Add(0, FromDIP(18));
  const ZQControlInfo* model = GetModel();
  QVUISession* session = GetSession();
  auto* box = new wxBoxSizer(wxVERTICAL);
  QVUIBase* unitControl = nullptr;
  wxVector<int> sizes;
  // Counts placed controls, not keys, so a hidden or repeated key ahead of the switch doesn't cost
  // it the first place.
  int placed = 0;
  for (const String& key : keys) {
    if (!model || key.empty() || FindControlByKey(key) || model->IsHiddenInDriverUI(key)) continue;
    const int kind = session ? session->GetControlKind(key) : 0;
    QVUIBase* control = nullptr;
    if (IsChoiceKind(kind) && key == L"*ZQCreaseUnit") {
      control = new QVUIRadioButton(GetInstance(), this, key, kRowStyle);
      unitControl = control;
    } else if (kind == qvui::kKindFloatSpin) {
      control = new QVUIUnitSize(GetInstance(), this, key, kRowStyle, L"Point", L"Point");
      sizes.push_back(control->GetId());
    } else {
      control = MakeSettingControl(this, this, key, kRowStyle);
    }
    if (!control) continue;
    Register(control);
    control->LoadValue();
    // Only a check box in the first place sets the flag. Later rows are then inset by 30 instead
    // of 10, and OnControlUpdated treats the box as their master.
    if (placed == 0 && key == L"*ZQCreaserTrimmer" && kind == qvui::kKindCheckBox) m_indent = true;
    box->Add(control, 0, wxLEFT, FromDIP(m_indent && placed > 0 ? 30 : 10));
    box->AddSpacer(FromDIP(10));
    ++placed;
  }
  // A unit control exists only if there was a model, because the loop skips each key without one.
  if (unitControl) {
    String unitDefault;
    model->GetPPDDefault(L"*ZQCreaseUnit", unitDefault);
    unitControl->ApplyValueText(qvfeature::InitialLengthUnit(model->GetCustomUnits(), unitDefault));
    CommitUnitControl(unitControl);
    unitControl->AddAttributeList(0, sizes);
  }
  GetMainSizer()->Add(box, 0, wxEXPAND);
}

void QVUIEdgeTrim::OnControlUpdated(QVUIBase* control, bool byUser) {
  const ZQControlInfo* model = GetModel();
  if (!control || !model) return;
  if (control->GetKey() == L"*ZQCreaseUnit") {
    if (ApplyUnitRecord(control, false)) RelayoutRows();
    return;
  }
  if (!m_indent || control->GetKey() != L"*ZQCreaserTrimmer") return;
  // A person's change has put the other rows back already.
  if (QVUISession* session = GetSession(); session && !byUser)
    session->RefreshFollowUps(control->GetKey(), [this](const String& key) { return FindControlByKey(key) != nullptr; });
  // Index 0 counts as off.
  const bool on = control->GetSelectedIndex() != 0;
  QVUIBase* unitControl = nullptr;
  std::vector<int> reset;
  for (QVUIBase* c : Controls()) {
    if (c == control) continue;
    if (!on) {
      // The row is reloaded because the change rules may have put another value in the model. The
      // unit control is kept apart from the lengths: it is the source for the step after the loop,
      // not a target.
      c->LoadValue();
      if (c->GetKey() == L"*ZQCreaseUnit")
        unitControl = c;
      else
        reset.push_back(c->GetId());
      c->FindOrAddString(L"*ZQCreaserTrimmer");
    }
    c->EnableItems(on);
  }
  // Gives the reloaded rows the current unit again. With the switch on, unitControl is still null
  // and nothing happens here.
  if (unitControl && !reset.empty()) ApplyLengthUnit(unitControl, reset);
}
