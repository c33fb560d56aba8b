/*
 * A colorant panel whose option buttons and optimised box are unlocked by an enable check box.
 * BuildLayout makes the areas that PlaceSubControl later fills, so it has to run first.
 * EnableItems and a click on the enable box both go through EnableWhiteControls, which passes the
 * state to the children and then lets UpdateOptimised tie the optimised box to the CMYKArea
 * button.
 */
#include "quillset/ui/colour/SelectiveWhiteUI_V5.h"

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>

#include "quillset/ui/colour/ColorantPanelParts.h"

using namespace qvcolour;
using namespace qvcolorant;

SelectiveWhiteUI_V5::SelectiveWhiteUI_V5(int instance, const String& key, wxWindow* parent, long style)
    : ClearDryInkUI_V3(instance, key, parent, style, ColorantPanel::SelectiveWhiteV5, Bare{}) {
  // Built here and not by the base constructor, where a virtual call would still run the base's
  // own BuildLayout.
  std::vector<String> options;
  GetOptions(options, false);
  BuildLayout(options);
  RefreshState();
}

void SelectiveWhiteUI_V5::BuildLayout(const std::vector<String>&) {
  std::vector<String> options;
  GetOptions(options, false);
  StartLayout();
  m_passArea = new wxBoxSizer(wxVERTICAL);
  m_enableArea = new wxBoxSizer(wxVERTICAL);
  m_optionColumn->Add(m_enableArea, 0, wxEXPAND);
  m_optionColumn->Add(CreateOptionButtons(options), 0, wxEXPAND | wxLEFT, FromDIP(14));
  FinishLayout();
}

void SelectiveWhiteUI_V5::PlaceSubControl(ColorantSub sub, const String& key, bool&) {
  if (sub == ColorantSub::Optimised) {
    QVUICheckBox* box = MakeCheckBox(key);
    m_objectArea->Add(PanelRow(box, FromDIP(25), wxEXPAND, 0), 0, wxLEFT, FromDIP(16));
    Adopt(box);
  } else if (sub == ColorantSub::Enable) {
    QVUICheckBox* box = MakeCheckBox(key);
    m_enableArea->Add(PanelRow(box, 0, wxEXPAND, 0), 0, wxLEFT, FromDIP(16));
    Adopt(box);
  }
}

// The argument is ignored: the state comes from the job. A read-only job, a missing enable box and
// a failed read all leave the options off.
void SelectiveWhiteUI_V5::EnableItems(bool) {
  const bool readOnly = ReadOnlyJob();
  bool on = false;
  if (!readOnly)
    if (auto* enable = dynamic_cast<QVUICheckBox*>(FindSubControl(m_keys.enable))) {
      String value;
      if (enable->ReadCurrentValue(value)) on = value.CmpNoCase(L"True") == 0;
    }
  EnableWhiteControls(readOnly, on);
}

void SelectiveWhiteUI_V5::EnableWhiteControls(bool readOnly, bool on) {
  for (const auto& child : m_children) {
    if (auto* radio = dynamic_cast<wxRadioButton*>(child.second)) {
      radio->Enable(on);
      continue;
    }
    auto* control = dynamic_cast<QVUIBase*>(child.second);
    if (!control) continue;
    if (control->GetKey().CmpNoCase(m_keys.optimised) == 0) control->EnableItems(on);
    // The enable box is touched only for a read-only job, where EnableItems passes false and greys
    // it. In an editable job it must stay usable while off, or white could not be switched on
    // again.
    if (control->GetKey().CmpNoCase(m_keys.enable) == 0 && readOnly) control->EnableItems(on);
  }
  // Comes after the loop, which has enabled the optimised box without looking at the chosen area.
  if (!ReadOnlyJob() && on) UpdateOptimised();
}

void SelectiveWhiteUI_V5::UpdateOptimised() {
  auto* optimised = dynamic_cast<QVUICheckBox*>(FindSubControl(m_keys.optimised));
  auto* cmyk = dynamic_cast<wxRadioButton*>(FindSubControl(L"CMYKArea"));
  if (!optimised || !cmyk) return;
  if (cmyk->GetValue()) {
    optimised->EnableItems(true);
    return;
  }
  // Unchecked on screen and in the job alike.
  optimised->SelectIndex(0);
  // The comparison spares a write when the job already holds False, since this also runs on mere
  // state changes.
  if (CurrentOf(optimised->GetKey()) != L"False") optimised->SetKeyValue(L"False");
  optimised->EnableItems(false);
}

void SelectiveWhiteUI_V5::OnRadioButton(wxCommandEvent& event) {
  if (FindSubControlFor(event.GetEventObject())) {
    event.Skip();
    return;
  }
  UpdateOptimised();
  const ZQResult status = CommitOwnValue();
  // A refused area goes to the container, which settles it.
  if (status != 0 && GetParent()) {
    GetParent()->GetEventHandler()->ProcessEvent(event);
    // Loaded again once the container is done, so the buttons show the value the job ended up
    // with.
    LoadValue();
  }
  RefreshDescription(kDescPasses);
}

void SelectiveWhiteUI_V5::OnCheckBox(wxCommandEvent& event) {
  QVUIBase* sub = FindSubControlFor(event.GetEventObject());
  // The box's shown state is passed on, since CommitValue runs only afterwards.
  if (auto* enable = dynamic_cast<QVUICheckBox*>(sub))
    if (enable->GetKey().CmpNoCase(m_keys.enable) == 0)
      EnableWhiteControls(ReadOnlyJob(), enable->GetCheckBox()->GetValue());
  CommitValue();
  event.Skip();
}
