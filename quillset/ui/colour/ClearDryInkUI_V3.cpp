/*
 * Lays out a colorant panel as a column of radio buttons with indented areas between and below
 * them, and keeps the controls in those areas in step with the chosen option. BuildLayout makes
 * the empty areas, so it has to run before PlaceSubControl puts rows into them. EnableSubControls
 * then decides from the chosen value which sub-controls are live, and with reset it writes
 * replacement values into those that are not. Event handlers commit a change and pick the
 * description that goes with it.
 */
#include "quillset/ui/colour/ClearDryInkUI_V3.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/session/QVSessionFrame.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/colour/ColorantPanelParts.h"
#include "quillset/ui/mixedmedia/PageSheetsRangeUI.h"
#include "quillset/uibase/controls/SpinCtrl.h"

using namespace qvcolour;
using namespace qvcolorant;

ClearDryInkUI_V3::ClearDryInkUI_V3(int instance, const String& key, wxWindow* parent, long style, ColorantPanel panel,
                                   Bare)
    : ClearDryInkUI_V2(instance, key, parent, style | qvui::kStyleNoLabel, panel, Bare{}) {
  m_colorant = CurrentOf(m_keys.opt);
}

ClearDryInkUI_V3::ClearDryInkUI_V3(int instance, wxWindow* parent, const String& key, long style, ColorantPanel panel)
    : ClearDryInkUI_V2(instance, key, parent, style, panel, Bare{}) {
  m_colorant = CurrentOf(m_keys.opt);
  std::vector<String> options;
  GetOptions(options, false);
  // Virtual calls made during construction stop at this class, so a ClearDryInkUI_V4 gets this
  // layout too and an override further down would not run from here.
  BuildLayout(options);
  RefreshState();
}

ClearDryInkUI_V3::ClearDryInkUI_V3(int instance, wxWindow* parent, const String& key, long style)
    : ClearDryInkUI_V3(instance, parent, key, style, ColorantPanel::ClearDryInkV3) {}

void ClearDryInkUI_V3::BuildLayout(const std::vector<String>& options) {
  StartLayout();
  // These areas have to exist before CreateOptionButtons, which slots the pass area between the
  // buttons and skips it while it is null.
  m_passArea = new wxBoxSizer(wxVERTICAL);
  m_rangeArea = new wxBoxSizer(wxVERTICAL);
  m_limitArea = new wxBoxSizer(wxVERTICAL);
  m_extraArea = new wxBoxSizer(wxVERTICAL);
  m_optionColumn->Add(CreateOptionButtons(options), 0, wxEXPAND);
  m_optionColumn->Add(m_extraArea, 0, wxEXPAND);
  m_optionColumn->Add(m_rangeArea, 0, wxEXPAND);
  m_optionColumn->Add(m_limitArea, 0, wxEXPAND);
  FinishLayout();
}

wxBoxSizer* ClearDryInkUI_V3::CreateOptionButtons(const std::vector<String>& options) {
  const ColorantButtons buttons = OptionButtonsFor(options);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  bool first = true, passPlaced = false, objectPlaced = false;
  for (const String& value : buttons.values) {
    AddOptionButton(sizer, value, first);
    first = false;
    // The flag matters because the match ignores case: two values differing only in case would
    // otherwise add the same sizer twice, and a sizer can have only one parent.
    if (value.CmpNoCase(buttons.passAfter) == 0 && m_passArea && !passPlaced) {
      sizer->Add(m_passArea, 0, wxEXPAND);
      passPlaced = true;
    }
    if (value.CmpNoCase(buttons.objectAfter) == 0 && m_objectArea && !objectPlaced) {
      sizer->Add(m_objectArea, 0, wxEXPAND);
      objectPlaced = true;
    }
  }
  // Without the button they belong under, the areas follow the buttons, so
  // rows put there are still laid out.
  if (m_passArea && !passPlaced) sizer->Add(m_passArea, 0, wxEXPAND);
  if (m_objectArea && !objectPlaced) sizer->Add(m_objectArea, 0, wxEXPAND);
  return sizer;
}

void ClearDryInkUI_V3::AddToPassArea(wxWindow* window) {
  m_passArea->Add(PanelRow(window, FromDIP(20), wxEXPAND, 0), 0, wxLEFT, FromDIP(16));
  m_grid->Layout();
}

void ClearDryInkUI_V3::PlaceSubControl(ColorantSub sub, const String& key, bool& noTonerMade) {
  switch (sub) {
    case ColorantSub::ObjectType: {
      QVUICheckBox* box = MakeCheckBox(key);
      AddToObjectArea(box);
      Adopt(box);
      break;
    }
    case ColorantSub::Pass: MakePassChoice(key); break;
    case ColorantSub::Range: MakeRange(key); break;
    case ColorantSub::Coverage: MakeCoverageSpin(key, noTonerMade, m_limitArea); break;
    case ColorantSub::NoTonerLimit: {
      QVUICheckBox* box = MakeCheckBox(key);
      m_limitArea->Add(PanelRow(box, 0, wxALL, FromDIP(8)), 0, wxLEFT, FromDIP(16));
      // MakeCoverageSpin receives the same flag, so the spin sees it set only if this key is
      // handled before the coverage key.
      noTonerMade = true;
      Adopt(box);
      break;
    }
    default: break;
  }
}

void ClearDryInkUI_V3::GetObjectTypeKeys(std::vector<String>& keys) {
  keys.insert(keys.end(), m_keys.objectTypes.begin(), m_keys.objectTypes.end());
}

String ClearDryInkUI_V3::GetRangeTypeValue() { return CurrentOf(m_keys.rangeType); }

void ClearDryInkUI_V3::EnableSubControls(bool enable, bool reset) {
  ClearDryInkUI_V2::EnableSubControls(enable, reset);
  EnablePassControl(enable, reset);
  EnableCoverageLimit(enable, reset);
}

void ClearDryInkUI_V3::EnableRangeControl(bool enable) { ClearDryInkUI_V2::EnableRangeControl(enable); }

void ClearDryInkUI_V3::EnablePassControl(bool enable, bool reset) {
  auto* pass = dynamic_cast<QVUIBase*>(FindSubControl(m_keys.pass));
  if (!pass) return;
  // Passes can be chosen for FullPrintArea only. Otherwise a reset writes the default first, so
  // the LoadValue after it does not bring back the old choice.
  const bool e = enable && ChosenValue() == L"FullPrintArea";
  if (!e && reset) pass->SetKeyValue(DefaultOf(m_keys.pass));
  pass->LoadValue();
  pass->EnableItems(e);
  if (e) RefreshDescription(kDescPasses);
}

QVUIBase* ClearDryInkUI_V3::NoTonerLimitControl() const {
  // ClearDryInkV3Sub grants this check box to the Clear and Special colorants only; the rest fall
  // back to the main window's control, or to null without a session or main window.
  if (auto* own = dynamic_cast<QVUIBase*>(FindSubControl(kNoTonerLimit))) return own;
  QVUISession* session = GetSession();
  QVSessionFrame* frame = session ? session->GetMainUI() : nullptr;
  return frame ? dynamic_cast<QVUIBase*>(frame->FindControlForKey(kNoTonerLimit)) : nullptr;
}

void ClearDryInkUI_V3::EnableCoverageLimit(bool enable, bool reset) {
  const String v = ChosenValue();
  // Only the no-toner half of this plan is used, because the reset below can change the value that
  // the spin depends on.
  const CoverageLimitPlan plan = PlanCoverageLimit(m_panel, v, enable, reset, CurrentOf(kNoTonerLimit));
  if (QVUIBase* noToner = NoTonerLimitControl()) {
    if (plan.noTonerReset) noToner->SetKeyValue(DefaultOf(kNoTonerLimit));
    noToner->LoadValue();
    if (GetModel()) GetSession()->States().EnableKey(kNoTonerLimit, plan.noTonerEnabled);
    noToner->EnableItems(plan.noTonerEnabled);
  }
  auto* spin = dynamic_cast<QVUISpinCtrl*>(FindSubControl(m_keys.limitCoverage));
  if (!spin) return;
  // The spin follows the no-toner-limit value as it is now.
  const CoverageLimitPlan now = PlanCoverageLimit(m_panel, v, enable, reset, CurrentOf(kNoTonerLimit));
  // The replacement is the spin's own maximum, not the key's default: a maximum of 100 is written
  // as "100".
  if (now.spinReset) ResetSubControl(spin, String::Format(L"%d", spin->GetSpin()->GetMax()));
  spin->EnableItems(now.spinEnabled);
  if (m_percent) m_percent->Enable(now.spinEnabled);
}

void ClearDryInkUI_V3::OnRadioButton(wxCommandEvent& event) {
  QVUIBase* sub = FindSubControlFor(event.GetEventObject());
  // An event from the panel's own option buttons carries the panel's id and belongs to no
  // sub-control. CommitOwnAndPassOn deals with it, so the Skip below is not reached.
  if (!sub && event.GetId() == GetId()) {
    CommitOwnAndPassOn(event);
    LoadValue();
    return;
  }
  if (sub) {
    sub->CommitValue();
    RefreshDescription(kDescPasses);
  }
  event.Skip();
}

void ClearDryInkUI_V3::OnRangeChanged(wxCommandEvent&) {
  const ZQControlInfo* model = GetModel();
  if (model && model->GetCDIVersion() != L"20" && dynamic_cast<PageSheetsRangeUI*>(FindSubControl(m_keys.rangeType)))
    RefreshDescription(kDescRange);
}

void ClearDryInkUI_V3::OnSpinChanged(wxCommandEvent& event) {
  event.Skip();
  const ZQControlInfo* model = GetModel();
  QVUIBase* spin = dynamic_cast<QVUIBase*>(FindSubControl(m_keys.limitCoverage));
  // The event can come from a child window inside the spin control, hence the walk up the parents
  // instead of a plain comparison.
  if (model && model->GetCDIVersion() != L"20" && spin && PanelContains(event.GetEventObject(), spin))
    RefreshDescription(kDescCoverage);
}
