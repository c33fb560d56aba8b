/*
 * Lets the user edit the booklet's head, foot and face trim angles in a modal dialog that works
 * directly on the session's settings. In inch mode the values and their ranges are held at ten
 * times their own scale while the dialog is open. Building the content records the unscaled values
 * first, then scales, then creates the controls. Ending with a button brings the values back to
 * their own scale, and destruction brings back the ranges, so both steps are needed to leave the
 * settings as other code expects them.
 */
#include "quillset/ui/bookletmaker/BmDlgTrimAngles.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/registry/QVCtrlData.h"
#include "quillset/uitext/Translate.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/bookletmaker/BmGroupControlBase.h"
#include "quillset/ui/bookletmaker/BmSizeLayoutRules.h"
#include "quillset/ui/containers/QVUIContainer.h"
#include "quillset/ui/controls/QVUIControls.h"
#include "quillset/uibase/controls/Measure.h"
#include "quillset/uibase/controls/KeptSize.h"

namespace {

const ZQControlInfo* ModelOfInstance(int instance) {
  QVUISession* s = GetUISession(instance);
  return s ? s->GetControlInfo() : nullptr;
}

}  // namespace

// The order here is also the order of the rows in the dialog.
const std::vector<String>& BmDlgTrimAngles::Keys() {
  static const std::vector<String> keys = {L"*ZQBookHeadTrimAngle", L"*ZQBookFootTrimAngle",
                                           L"*ZQBookFaceTrimAngle"};
  return keys;
}

// Only the exact text "Inch" selects the tenfold scale; any other unit is handled as millimeters.
BmDlgTrimAngles::BmDlgTrimAngles(int instance, wxWindow* parent, const wxString& title, const String& unit)
    : QVDlgContainer(instance, parent, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE),
      m_inch(unit == L"Inch") {
  BuildContent(unit);
}

BmDlgTrimAngles::~BmDlgTrimAngles() {
  // An end that skipped the buttons (a throw, a destroyed parent) still
  // gives the settings their own scale back.
  UnscaleValues();
  if (ModelOfInstance(GetInstance()))
    for (const SavedRange& r : m_savedRanges)
      GetUISession(GetInstance())->SetKeyRange(r.key, StringPair(r.minimum, r.maximum));
}

void BmDlgTrimAngles::BuildContent(const String& unit) {
  const int instance = GetInstance();
  const ZQControlInfo* model = ModelOfInstance(instance);
  QVUISession* s = GetUISession(instance);
  // The values Cancel gives back are the settings' own, taken before the
  // inch mode scales them; the controls' keys are recorded again once they
  // exist (the first record of a key holds).
  std::vector<String> keys;
  for (const String& key : Keys()) {
    String minimum, maximum;
    // A key without a range gets no row. Without a model the list stays empty, which is why the
    // loops over the keys can use the model and session unchecked.
    if (model && model->GetValueRange(key, minimum, maximum) >= 0) keys.push_back(key);
  }
  qvui::InitialValueMap unscaled;
  GetSettingsContainer()->RecordInitialValues(keys, unscaled);
  MergeInitialValues(unscaled);

  auto* sizer = new wxBoxSizer(wxVERTICAL);
  SetSizer(sizer);
  sizer->AddSpacer(FromDIP(14));
  const wxString unitName = m_inch ? Translate("Inches") : Translate("Millimeters");
  std::vector<wxString> labels;
  for (const String& key : keys) {
    String label;
    if (s) s->GetKeyDisplayName(key, label);
    labels.push_back(label);
    // In millimeters nothing is scaled or saved, so the destructor has no ranges to put back.
    if (!m_inch) continue;
    String minimum, maximum;
    model->GetValueRange(key, minimum, maximum);
    // The range must be saved before it is overwritten. A maximum of 0.5 then becomes 5, and a
    // value of 0.2 is written as 2 with the matching range already in place.
    m_savedRanges.push_back({key, minimum, maximum});
    s->SetKeyRange(key, StringPair(bmrules::ScaleNumberText(minimum, 10), bmrules::ScaleNumberText(maximum, 10)));
    String value;
    model->GetCurrentValue(key, value);
    // Set-up: the value in the dialog's tenfold scale.
    s->WriteValue(key, bmrules::ScaleNumberText(value, 10));
    m_scaled = true;
  }
  int widest = 0;
  for (const wxString& label : labels) widest = std::max(widest, GetTextExtentForWindow(this, label).x);
  // Leading blanks end the labels flush.
  std::vector<wxString> padded;
  for (wxString label : labels) {
    while (GetTextExtentForWindow(this, label).x < widest) {
      const int before = GetTextExtentForWindow(this, label).x;
      label.Prepend(' ');
      // Stops when a blank adds no width, which would otherwise loop forever. With a widest label
      // of 60 and blanks of 4, a label of 50 grows to 54, 58 and 62, so it can overshoot slightly.
      if (GetTextExtentForWindow(this, label).x <= before) break;
    }
    padded.push_back(label);
  }
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const wxString& label = padded[i];
    auto* control = new QVUIUnitSize(instance, this, keys[i], 20, L"MM", m_inch ? L"Inch" : L"MM");
    if (wxStaticText* text = control->GetLabelWindow()) {
      wxString shown = label;
      // A single ampersand would be taken as a mnemonic marker and not shown.
      shown.Replace("&", "&&");
      text->SetLabel(shown);
    }
    if (m_inch)
      control->SetNumberFormat("%0.1f");
    else if (control->GetShownScale() == 0)
      control->SetNumberFormat(QVUIFloatSpin::FormatOfScale(0));
    control->UpdateRange();
    AddSettingControl(control);
    m_controls.push_back(control);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->AddSpacer(FromDIP(20));
    row->Add(control, 0, wxRIGHT, FromDIP(6));
    row->Add(MakeKept<wxStaticText>(this, wxID_ANY, unitName), 0, wxTOP, FromDIP(6));
    row->AddSpacer(FromDIP(20));
    sizer->Add(row, 0, wxTOP, FromDIP(10));
  }
  // The label windows take the widest padded label's width, so that the
  // fields start at one x whatever a blank's width.
  int labelWidth = 0;
  for (QVUIUnitSize* c : m_controls)
    if (wxStaticText* text = c->GetLabelWindow()) labelWidth = std::max(labelWidth, text->GetBestSize().x);
  for (QVUIUnitSize* c : m_controls)
    if (wxStaticText* text = c->GetLabelWindow()) text->SetMinSize(wxSize(labelWidth, -1));
  SaveInitialValues();
  GetSettingsContainer()->RefreshAll();
  GetSettingsContainer()->RefreshAllControls();

  sizer->AddSpacer(FromDIP(6));
  sizer->Add(new wxStaticLine(this), 0, wxEXPAND | wxLEFT | wxRIGHT, FromDIP(10));
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  CreateButtons(buttons, wxRIGHT, FromDIP(10));
  sizer->Add(buttons, 0, wxALIGN_RIGHT | wxTOP | wxBOTTOM, FromDIP(10));
  if (auto* ok = dynamic_cast<wxButton*>(FindWindow(ID_DIALOG_OK))) {
    SetDefaultItem(ok);
    ok->SetDefault();
  }
  // Comes last because the dialog's size and minimum size are worked out from all rows and
  // buttons.
  sizer->SetSizeHints(this);
}

// Divides the current values, not the saved ones, so edits survive: 0.2 shown as 2 and changed to
// 3 ends as 0.3. Clearing the flag first makes the destructor's later call do nothing; a second
// pass would turn 0.3 into 0.03.
void BmDlgTrimAngles::UnscaleValues() {
  if (!m_scaled) return;
  m_scaled = false;
  QVUISession* session = GetUISession(GetInstance());
  const ZQControlInfo* model = session ? session->GetControlInfo() : nullptr;
  if (!model) return;
  for (const SavedRange& r : m_savedRanges) {
    String value;
    model->GetCurrentValue(r.key, value);
    // Restore: the model's own scale.
    session->WriteValue(r.key, bmrules::UnscaleTenfold(value));
  }
}

bool BmDlgTrimAngles::EndWithButton(int id) {
  // A refused OK keeps the dialog open: its settings stay in the dialog's
  // scale until it really ends.
  if (id == ID_DIALOG_OK && !GetSettingsContainer()->ValidateControls()) return false;
  // Must precede the base call: the values Cancel gives back are already unscaled, and dividing
  // them afterwards would make them ten times too small.
  UnscaleValues();
  return QVDlgContainer::EndWithButton(id);
}

int RunBmTrimAnglesDialog(wxWindow* parent, int instance, const String& title, const String& unit) {
  BmDlgTrimAngles dialog(instance, parent, title, unit);
  // The dialog is a local, so its destructor has put the ranges back by the time the caller gets
  // the result.
  return dialog.ShowModal();
}

void InstallBmTrimAnglesDialog() { SetBmTrimAnglesDialog(&RunBmTrimAnglesDialog); }
