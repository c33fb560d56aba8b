/*
 * A colorant panel that adds invert and knockout boxes to its base and lets an enable key switch
 * the options. BuildLayout creates the areas, and PlaceSubControl fills three of them itself and
 * leaves the other sub-controls to the base. State changes enter through EnableOptions, which
 * works out the effective state and hands it through EnableSubControls to the base, invert and
 * knockout. Switching off can also put settings back to their defaults, if the caller asks for it
 * and AllowReset permits it.
 */
#include "quillset/ui/colour/SpecialtyColorantUI_Marlo.h"

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>

#include "platform/text/Utf16.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/qvmanager/QVServer.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/colour/ColorantPanelParts.h"
#include "serverdatamanager/zqsdm/SDMMemory.h"

using namespace qvcolour;
using namespace qvcolorant;

SpecialtyColorantUI_Marlo::SpecialtyColorantUI_Marlo(int instance, wxWindow* parent, const String& key, long style)
    : ClearDryInkUI_V3(instance, key, parent, style, ColorantPanel::Marlo, Bare{}) {
  std::vector<String> options;
  GetOptions(options, false);
  BuildLayout(options);
  RefreshState();
}

// False without a session or server, on a nonzero status, and for any text but TRUE in either
// case. The answer's buffer is freed whatever the status, after its text has been converted.
bool SpecialtyColorantUI_Marlo::IsWhiteFirst() const {
  QVUISession* session = GetSession();
  QVServer* server = session ? session->GetServer() : nullptr;
  if (!server) return false;
  QVChar16* data = nullptr;
  const int32_t status = server->QueryServerAttribute(0, &data, L"ZQCOLORANTWHITEFIRST");
  const String text = data ? String(qvtext::FromUtf16(data)) : String();
  if (data) zqsdm::SDMFreeTyped(data);
  return status == 0 && text.CmpNoCase(L"TRUE") == 0;
}

void SpecialtyColorantUI_Marlo::BuildLayout(const std::vector<String>& options) {
  StartLayout();
  m_optimisedArea = new wxBoxSizer(wxVERTICAL);
  m_passArea = new wxBoxSizer(wxVERTICAL);
  m_rangeArea = new wxBoxSizer(wxVERTICAL);
  m_limitArea = new wxBoxSizer(wxVERTICAL);
  m_extraArea = new wxBoxSizer(wxVERTICAL);
  m_invertArea = new wxBoxSizer(wxVERTICAL);
  m_knockoutArea = new wxBoxSizer(wxVERTICAL);
  m_optionColumn->Add(CreateOptionButtons(options), 0, wxEXPAND);
  // This list sets the order on screen from top to bottom; the order of creation above does not.
  for (wxBoxSizer* area : {m_extraArea, m_rangeArea, m_optimisedArea, m_limitArea, m_invertArea, m_knockoutArea})
    m_optionColumn->Add(area, 0, wxEXPAND);
  FinishLayout();
}

void SpecialtyColorantUI_Marlo::PlaceSubControl(ColorantSub sub, const String& key, bool& noTonerMade) {
  // The indent of 16 is applied once, by the spacer inside the row or, with a spacer of 0, by the
  // left border.
  auto boxIn = [this, &key](wxBoxSizer* area, int spacer) {
    QVUICheckBox* box = MakeCheckBox(key);
    area->Add(PanelRow(box, spacer, wxALL, FromDIP(8)), 0, wxLEFT, spacer ? 0 : FromDIP(16));
    Adopt(box);
  };
  switch (sub) {
    case ColorantSub::Knockout: boxIn(m_knockoutArea, 0); break;
    case ColorantSub::Invert: boxIn(m_invertArea, 0); break;
    case ColorantSub::Optimised: boxIn(m_optimisedArea, FromDIP(16)); break;
    default: ClearDryInkUI_V3::PlaceSubControl(sub, key, noTonerMade); break;
  }
}

void SpecialtyColorantUI_Marlo::EnableOptions(bool enable, bool reset) {
  const bool f = m_resetsAllowed && reset;
  // Tests the state as the caller gave it, before the enable key narrows it. With enable and reset
  // both true and the key at False, the chosen option is kept, yet EnableSubControls gets (false,
  // true) and resets invert and knockout.
  if (!enable && f) {
    String label;
    if (ValueToDisplay(DefaultOf(GetKey()), label)) SelectValue(label);
    RefreshDescription(kDescValue);
  }
  String value;
  const ZQControlInfo* model = GetModel();
  // The key can only narrow the state: it never enables what the caller disabled. If the model has
  // no such control, the caller's state stands.
  if (model && model->GetCurrentValue(m_keys.enable, value) >= 0 && model->FindControl(m_keys.enable)) {
    enable = enable && value == L"True";
    RefreshDescription(kDescValue);
  }
  for (wxRadioButton* radio : GetOptionButtons()) radio->Enable(enable);
  EnableSubControls(enable, f);
}

void SpecialtyColorantUI_Marlo::EnableSubControls(bool enable, bool reset) {
  ClearDryInkUI_V3::EnableSubControls(enable, reset);
  EnableInvert(enable, reset);
  EnableKnockout(enable, reset);
}

void SpecialtyColorantUI_Marlo::ResetAndEnable(const String& key, bool enable, bool reset) {
  auto* control = dynamic_cast<QVUIBase*>(FindSubControl(key));
  if (!control) return;
  // The default is written before LoadValue, so the box shows it at once. A box that stays
  // enabled, or goes off without a reset, keeps its value.
  if (!enable && reset) control->SetKeyValue(DefaultOf(key));
  control->LoadValue();
  control->EnableItems(enable);
}

void SpecialtyColorantUI_Marlo::EnableInvert(bool enable, bool reset) { ResetAndEnable(m_keys.invert, enable, reset); }

void SpecialtyColorantUI_Marlo::EnableKnockout(bool enable, bool reset) {
  ResetAndEnable(m_keys.knockout, enable, reset);
}

void SpecialtyColorantUI_Marlo::EnableCoverageLimit(bool enable, bool reset) {
  ClearDryInkUI_V3::EnableCoverageLimit(enable, reset);
}

void SpecialtyColorantUI_Marlo::OnCheckBox(wxCommandEvent& event) {
  QVUIBase* sub = FindSubControlFor(event.GetEventObject());
  if (!sub) {
    RefreshDescription(kDescObjects);
    event.Skip();
    return;
  }
  sub->CommitValue();
  const String& key = sub->GetKey();
  // The optimised box has a description of its own only while checked; cleared, it falls back to
  // the objects text, as does any key not named here.
  int kind = kDescObjects;
  if (key == kNoTonerLimit)
    kind = kDescNoToner;
  else if (key == m_keys.invert)
    kind = kDescInvert;
  else if (key == m_keys.knockout)
    kind = kDescKnockout;
  else if (key.CmpNoCase(m_keys.optimised) == 0)
    if (auto* box = dynamic_cast<QVUICheckBox*>(sub)) kind = box->GetCheckBox()->GetValue() ? kDescOptimised : kDescObjects;
  RefreshDescription(kind);
  event.Skip();
}
