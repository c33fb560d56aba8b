/*
 * Lays out the crease settings in one of three ways: a column of labelled controls for the booklet
 * form, a column with a unit radio group when `*ZQCreaseUnit` is listed and visible, or else a
 * one-column grid. Both constructors end in Build, which picks the layout. Controls are registered
 * and then loaded as they are made, and later changes arrive in OnControlUpdated, which shows or
 * hides the crease type and hands a new unit on to the lengths.
 */
#include "quillset/ui/featuregroups/QVUICrease.h"

#include <algorithm>
#include <vector>

#include <wx/gbsizer.h>
#include <wx/sizer.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/controls/QVUIControls.h"
#include "quillset/ui/featuregroups/FeatureGroupRules.h"
#include "quillset/ui/mainwindow/SettingControlFactory.h"

QVUICrease::QVUICrease(int instance, wxWindow* parent, const String& name, const std::vector<String>& keys)
    : QVGroupControls(instance, parent, name) {
  Build(keys);
}

// m_booklet is set in the initialiser list because Build, called from the body, reads it to pick
// the layout.
QVUICrease::QVUICrease(int instance, wxWindow* parent, const String& name, const std::vector<String>& keys,
                       bool booklet)
    : QVGroupControls(instance, parent, name), m_booklet(booklet) {
  Build(keys);
}

void QVUICrease::Build(const std::vector<String>& keys) {
  GetMainSizer()->Add(0, FromDIP(18));
  const ZQControlInfo* model = GetModel();
  if (m_booklet) {
    auto* box = new wxBoxSizer(wxVERTICAL);
    for (const String& key : keys) {
      if (key.empty() || FindControlByKey(key)) continue;
      // A key without options (a length) gets its own control: an empty
      // choice could not be set.
      std::vector<String> options;
      // A negative result from GetOptionKeys marks a key without options. With no model to ask,
      // the key is taken for a choice.
      const bool choice = !model || model->GetOptionKeys(key, options) >= 0;
      QVUIBase* control = choice ? new QVUIComboBox(GetInstance(), this, key, kRowStyle | qvui::kStyleLabelBeside)
                                 : MakeSettingControl(this, this, key, kRowStyle | qvui::kStyleLabelBeside);
      if (!control) continue;
      Register(control);
      control->LoadValue();
      box->Add(control, 0);
    }
    GetMainSizer()->Add(box, 0, wxEXPAND);
    return;
  }
  const bool unitKey = std::find(keys.begin(), keys.end(), String(L"*ZQCreaseUnit")) != keys.end();
  // A hidden unit key falls through to the grid, whose loop leaves it out. The test on `model`
  // also matters to BuildUnitLayout, which uses the model without checking it again.
  if (unitKey && model && !model->IsHiddenInDriverUI(L"*ZQCreaseUnit")) {
    BuildUnitLayout(keys);
    return;
  }
  QVUISession* session = GetSession();
  auto* grid = new wxGridBagSizer(0, 0);
  int row = 0;
  for (const String& key : keys) {
    if (key.empty() || FindControlByKey(key) || (model && model->IsHiddenInDriverUI(key))) continue;
    const uint32_t kind = session ? static_cast<uint32_t>(session->GetControlKind(key)) : 0;
    QVUIBase* control = CreateSettingControl(this, key, kind, kRowStyle);
    if (!control) continue;
    Register(control);
    control->LoadValue();
    // The row number advances only for controls that were made, so skipped keys leave no empty
    // grid rows.
    grid->Add(control, wxGBPosition(row++, 0), wxDefaultSpan, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(10));
  }
  GetMainSizer()->Add(grid, 0, wxEXPAND);
}

// Needs a model, which Build has checked. The unit key may come before or after the lengths in the
// list, so the loop only collects the length ids and the unit control is tied to them afterwards.
void QVUICrease::BuildUnitLayout(const std::vector<String>& keys) {
  const ZQControlInfo* model = GetModel();
  QVUISession* session = GetSession();
  auto* box = new wxBoxSizer(wxVERTICAL);
  QVUIBase* unitControl = nullptr;
  wxVector<int> sizes;
  for (const String& key : keys) {
    if (key.empty() || FindControlByKey(key) || model->IsHiddenInDriverUI(key)) continue;
    const int kind = session ? session->GetControlKind(key) : 0;
    QVUIBase* control = nullptr;
    // A unit key of another kind takes one of the branches below; unitControl then stays null and
    // no unit is linked to the lengths.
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
    box->Add(control, 0, wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(10));
  }
  if (unitControl) {
    String unitDefault;
    model->GetPPDDefault(L"*ZQCreaseUnit", unitDefault);
    // The starting unit comes from the model's custom units and the PPD default. It is shown and
    // committed first, and the list of length ids is attached last.
    unitControl->ApplyValueText(qvfeature::InitialLengthUnit(model->GetCustomUnits(), unitDefault));
    CommitUnitControl(unitControl);
    unitControl->AddAttributeList(0, sizes);
  }
  GetMainSizer()->Add(box, 0, wxEXPAND);
}

void QVUICrease::FilterCreaseOptions() {
  KeepOptions(FindControlByKey(L"*ZQCrease"), &qvfeature::IsBookletCreaseOption);
}

// The keys given to the constructor decide which of the two controls exist, so either may be
// missing.
void QVUICrease::EnableCreaseControls(bool enable) {
  for (const wchar_t* key : {L"*ZQCrease", L"*ZQCreaseType"})
    if (QVUIBase* c = FindControlByKey(key)) c->EnableItems(enable);
  Refresh();
}

void QVUICrease::OnControlUpdated(QVUIBase* control, bool byUser) {
  const ZQControlInfo* model = GetModel();
  if (!control || !model) return;
  const String key = control->GetKey();
  if (key == L"*ZQCrease") {
    String value;
    model->GetCurrentValue(key, value);
    if (QVUIBase* type = FindControlByKey(L"*ZQCreaseType")) {
      // Visibility and enabling are separate: the type shows only for "Perfect", compared without
      // regard to case, and a visible type is still disabled while the session has the crease
      // option off.
      type->Show(value.CmpNoCase(L"Perfect") == 0);
      QVUISession* session = GetSession();
      type->EnableItems(session && session->IsCreaseOptionOn());
      // A person's change has written the dummy crease already.
      if (!byUser && session) session->RefreshFollowUps(key);
    }
    // Hiding or showing the type changes the space the rows need.
    RelayoutRows();
  } else if (key == L"*ZQCreaseUnit") {
    if (ApplyUnitRecord(control, false)) RelayoutRows();
  }
}
