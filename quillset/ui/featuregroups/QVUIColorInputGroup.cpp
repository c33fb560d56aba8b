/*
 * Lays out a block of rows per colour space and applies the rules that link them. While building,
 * each control gets a list of record numbers, kept by control; when a control is updated,
 * OnControlUpdated walks that list and runs the rule for each number. The rules read current
 * values from the model, not from the event, so they can run in any order of updates. Enabling
 * goes through EnableByRule, which adds the read-only and model conditions to the rule's own
 * answer.
 */
#include "quillset/ui/featuregroups/QVUIColorInputGroup.h"

#include <wx/gbsizer.h>
#include <wx/image.h>
#include <wx/statbmp.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQServices.h"
#include "quillset/Qvcc/ZQClasses/ZQTextHelpers.h"
#include "quillset/images/BuiltinImages.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/featuregroups/ColourGroupRules.h"
#include "quillset/ui/featuregroups/QVColourGroups.h"
#include "quillset/uibase/controls/KeptSize.h"
#include "quillset/uibase/controls/Measure.h"

using namespace qvcolourgroup;

namespace {

// The block's icon: bands of the space's colours (a round patch for spot colour).
wxBitmap SpaceIcon(int space, wxWindow* window) {
  const int size = 24;
  wxImage image(size, size);
  image.InitAlpha();
  static const unsigned char kBands[3][4][3] = {
      {{220, 40, 40}, {40, 170, 60}, {40, 80, 220}, {0, 0, 0}},
      {{0, 170, 230}, {230, 0, 140}, {250, 220, 0}, {30, 30, 30}},
      {{230, 230, 230}, {160, 160, 160}, {90, 90, 90}, {30, 30, 30}}};
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      unsigned char alpha = 255;
      if (space == qvfeature::kSpaceSpot) {
        const int dx = x - 12, dy = y - 12;
        // A disc of radius 10 around (12, 12): pixel (12, 2) gives 100 and is opaque, (12, 1)
        // gives 121 and is transparent.
        alpha = dx * dx + dy * dy <= 100 ? 255 : 0;
        image.SetRGB(x, y, 200, 120, 20);
      } else {
        const int bands = space == qvfeature::kSpaceRGB ? 3 : 4;
        // Integer division splits the width into equal bands: 8 pixels each for three, 6 for four.
        // With four bands x = 23 gives 92 / 24 = 3, the last colour, so the index stays in the
        // row. RGB and CMYK pick their table row by their own value, so those constants must match
        // the table's order.
        const unsigned char* c = kBands[space == qvfeature::kSpaceGray ? 2 : space][x * bands / size];
        image.SetRGB(x, y, c[0], c[1], c[2]);
        // Rows 3 to 20 are opaque, which leaves a clear margin of 3 pixels above and below.
        alpha = (y >= 3 && y < 21) ? 255 : 0;
      }
      image.SetAlpha(x, y, alpha);
    }
  (void)window;
  return wxBitmap(image);
}

}  // namespace

QVUIColorInputGroup::QVUIColorInputGroup(int instance, wxWindow* parent, const String& name,
                                         const std::vector<String>& keys)
    : QVGroupControls(instance, parent, name), m_keys(keys) {
  auto* grid = new wxGridBagSizer(0, 0);
  auto place = [this, grid](int space, int row, int column) {
    wxSizer* block = BuildSpaceBlock(CollectSpaceKeys(space), space);
    grid->Add(block, wxGBPosition(row, column), wxDefaultSpan, wxLEFT, FromDIP(column == 0 ? 16 : 32));
    m_positions[space] = wxPoint(row, column);
  };
  place(qvfeature::kSpaceRGB, 0, 0);
  place(qvfeature::kSpaceCMYK, 0, 1);
  // The gray block is built only when it has keys; without it the spot block moves to column 0 of
  // the second row, and GetBlockPosition reports gray as not built.
  const bool gray = !CollectSpaceKeys(qvfeature::kSpaceGray).empty();
  if (gray) place(qvfeature::kSpaceGray, 1, 0);
  place(qvfeature::kSpaceSpot, 1, gray ? 1 : 0);
  GetMainSizer()->Add(grid, 0, 0);
  GetMainSizer()->AddSpacer(FromDIP(14));
}

std::vector<String> QVUIColorInputGroup::CollectSpaceKeys(int space) {
  const ZQControlInfo* model = GetModel();
  if (!model) return {};
  std::vector<String> flagged, expert;
  model->GetKeysWithFlag(flagged, qvfeature::ColourSpaceFlag(space));
  model->GetHuecraftKeys(expert, false);
  return qvfeature::SelectSpaceKeys(m_keys, flagged, model->IsCodeBaseAbove5(),
                                    qvfeature::ExpertSpaceKeys(space, expert));
}

wxSizer* QVUIColorInputGroup::BuildSpaceBlock(const std::vector<String>& keys, int space) {
  auto* block = new wxBoxSizer(wxVERTICAL);
  if (space >= 0 && space < 4) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* icon = new wxStaticBitmap(this, wxID_ANY, SpaceIcon(space, this), wxDefaultPosition, wxDefaultSize, 0,
                                    "staticBitmap");
    auto* title = MakeKept<wxStaticText>(this, wxID_ANY, Translate(qvfeature::ColourSpaceTitle(space)), wxDefaultPosition,
                                   wxDefaultSize, 0, "staticText");
    title->SetFont(wxFont(wxFontInfo(8).Bold().FaceName("Tahoma")));
    row->Add(icon, 0, wxTOP | wxEXPAND, FromDIP(3));
    row->Add(title, 1, wxLEFT | wxRIGHT | wxTOP | wxALIGN_CENTER_VERTICAL, FromDIP(7));
    block->Add(row, 0, wxLEFT | wxTOP, FromDIP(10));
  }
  const ZQControlInfo* model = GetModel();
  QVUISession* session = GetSession();
  for (const String& key : keys) {
    // Without a model every key is skipped, so the lines below can use the model unchecked.
    if (!model || model->IsHiddenInDriverUI(key)) continue;
    const uint32_t kind = session ? static_cast<uint32_t>(session->GetControlKind(key)) : 0;
    QVUIBase* control = QVGroupControls::CreateSettingControl(this, key, kind, kRowStyle);
    if (!control) continue;
    Register(control);
    control->LoadValue();
    // Worked out once, here: whether the rendering and simulation speed controls exist in the
    // model is settled at build time. A control missing from this map triggers no rule.
    m_records[control] = qvfeature::ColourInputRecords(key, space, model->FindControl(L"*ZQCMYKColorRendDict"),
                                                        model->FindControl(L"*ZQSimSpeed"));
    block->Add(control, 0, wxTOP | wxBOTTOM, FromDIP(6));
    if (qvfeature::IsColourInputMaster(key) && space != qvfeature::kSpaceSpot) {
      auto* notice = MakeKept<wxStaticText>(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0, "staticText");
      // Hidden until EvaluateMaster has a link to name. Spot masters get no notice, so lookups in
      // m_notices must allow for none.
      notice->Hide();
      m_notices[control] = notice;
      // Under the master's label and field, past its state icon.
      block->Add(notice, 0, wxLEFT | wxBOTTOM, QVBuiltinImages::GetIconSize().x + FromDIP(4));
    }
  }
  return block;
}

wxPoint QVUIColorInputGroup::GetBlockPosition(int space) const {
  auto it = m_positions.find(space);
  return it == m_positions.end() ? wxPoint(-1, -1) : it->second;
}

wxWindow* QVUIColorInputGroup::GetNotice(QVUIBase* master) const {
  auto it = m_notices.find(master);
  return it == m_notices.end() ? nullptr : it->second;
}

const std::vector<int>& QVUIColorInputGroup::GetRecords(QVUIBase* control) const {
  // Static, so the reference returned for an unknown control stays valid after the call.
  static const std::vector<int> kNone;
  auto it = m_records.find(control);
  return it == m_records.end() ? kNone : it->second;
}

String QVUIColorInputGroup::ShownText(const String& key) {
  const ZQControlInfo* model = GetModel();
  String value, display;
  // A missing model, a failed read and an empty value all give an empty text, which FindDeviceLink
  // still passes on to the lookup.
  if (!model || model->GetCurrentValue(key, value) < 0 || IsEmptyString(value)) return String();
  if (model->ValueToDisplayWithSize(key, value, display, -1) < 0) display.clear();
  return display;
}

bool QVUIColorInputGroup::FindDeviceLink(const String& source, String& link) {
  const ZQControlInfo* model = GetModel();
  // The lookup goes by display texts, not by stored option values, so callers must pass the source
  // through ShownText first.
  return model && model->GetHuecraftAttribute(source, ShownText(L"*ZQOutProfile"), link);
}

String QVUIColorInputGroup::BuildSelectedNotice(QVUIBase* control, const String& link, bool& shortened) {
  const wxString prefix = Translate("** ");
  const wxString pattern = Translate("\"%s\" is selected");
  wxWindow* measureOn = control->GetInnerControl() ? control->GetInnerControl() : static_cast<wxWindow*>(control);
  // The width taken by everything but the name. On a control 300 wide with 120 of fixed text, the
  // name is shortened to fit 180.
  const int overhead = measureOn->GetTextExtent(prefix + pattern).x - measureOn->GetTextExtent("%s").x;
  wxString name = link;
  shortened = ShortenTextToWidth(name, measureOn->GetSize().x - overhead, measureOn);
  wxString notice = pattern;
  notice.Replace("%s", name);
  return prefix + notice;
}

void QVUIColorInputGroup::EnableByRule(QVUIBase* control, bool on) {
  const ZQControlInfo* model = GetModel();
  // Starts true, so without a model the other two conditions decide alone.
  bool enabled = true;
  if (model) model->IsEnabled(control->GetKey(), enabled);
  control->EnableItems(on && !AnySelectedJobReadOnly() && enabled);
}

void QVUIColorInputGroup::TurnOff(QVUIBase* control) {
  const ZQControlInfo* model = GetModel();
  if (!model) return;
  std::vector<String> options;
  model->GetOptionKeys(control->GetKey(), options);
  // The off value is chosen from the key's own options, then shown and committed, so a row that is
  // turned off doesn't keep its earlier setting.
  control->SetKeyValue(qvfeature::OffOption(options));
  control->LoadValue();
  control->CommitValue();
}

void QVUIColorInputGroup::EnableSpaceControls(int space, const String& masterKey, bool enable) {
  const ZQControlInfo* model = GetModel();
  if (!model) return;
  std::vector<String> flagged, expert;
  model->GetKeysWithFlag(flagged, qvfeature::ColourSpaceFlag(space));
  // The expert keys stand in only when the model flags none for this space and its code base is
  // not above 5.
  if (flagged.empty() && !model->IsCodeBaseAbove5()) {
    model->GetHuecraftKeys(expert, false);
    flagged = qvfeature::ExpertSpaceKeys(space, expert);
  }
  for (const String& key : flagged)
    if (key != masterKey)
      if (QVUIBase* c = FindControlByKey(key)) EnableByRule(c, enable);
}

void QVUIColorInputGroup::EvaluateMaster(QVUIBase* control, int space) {
  String link;
  const bool found = FindDeviceLink(ShownText(control->GetKey()), link);
  bool shortened = false;
  String notice = found && !link.empty() ? BuildSelectedNotice(control, link, shortened) : String();
  // A link that is found but has an empty name still turns the rows off, just without a notice.
  // For CMYK the value counts too: "SIMNONE" with no link starts as enabled and is then switched
  // to off below.
  bool enable = !found;
  if (space == qvfeature::kSpaceCMYK) {
    String value;
    if (const ZQControlInfo* model = GetModel()) model->GetCurrentValue(control->GetKey(), value);
    if (qvfeature::SimulationTurnsCmykOff(value)) enable = false;
  }
  // Counting first keeps the index operator from adding a null entry for a master without a
  // notice.
  if (wxStaticText* label = m_notices.count(control) ? m_notices[control] : nullptr) {
    label->SetLabel(notice);
    label->SetToolTip(shortened ? wxString(link) : wxString());
    label->Show(!notice.empty());
  }
  EnableSpaceControls(space, control->GetKey(), enable);
  // The output profile's controls follow the master's device link.
  if (QVUISession* session = GetSession()) session->Changes().Mention(L"*ZQOutProfile");
}

bool QVUIColorInputGroup::CmykConversionApplies() {
  const ZQControlInfo* model = GetModel();
  String simulation;
  if (model) model->GetCurrentValue(L"*ZQSimulation", simulation);
  String link;
  // The same two conditions EvaluateMaster uses for CMYK, so the two must change together.
  return !FindDeviceLink(ShownText(L"*ZQSimulation"), link) && !qvfeature::SimulationTurnsCmykOff(simulation);
}

void QVUIColorInputGroup::ApplyRendering() {
  const ZQControlInfo* model = GetModel();
  // When a link or the simulation has already turned the CMYK rows off, returning here keeps this
  // rule from enabling one of them again.
  if (!model || !CmykConversionApplies()) return;
  String rendering;
  model->GetCurrentValue(L"*ZQCMYKColorRendDict", rendering);
  if (QVUIBase* bpc = FindControlByKey(L"*ZQBlackPointCompCMYK")) {
    // With "RELATIVE" the row may be used and keeps its value; any other rendering disables it and
    // also sets it to off.
    EnableByRule(bpc, rendering == L"RELATIVE");
    if (rendering != L"RELATIVE") TurnOff(bpc);
  }
}

void QVUIColorInputGroup::ApplySimSpeed() {
  const ZQControlInfo* model = GetModel();
  if (!model || !CmykConversionApplies()) return;
  String speed;
  model->GetCurrentValue(L"*ZQSimSpeed", speed);
  const bool fast = speed == L"S4X4";
  // Black-point compensation is also set by ApplyRendering; where both rules run, the later one
  // decides its state.
  for (const wchar_t* key : {L"*ZQBlackPointCompCMYK", L"*ZQPaperSim"})
    if (QVUIBase* c = FindControlByKey(key)) {
      EnableByRule(c, fast);
      if (!fast) TurnOff(c);
    }
}

void QVUIColorInputGroup::OnControlUpdated(QVUIBase* control, bool) {
  if (!control) return;
  const std::vector<int> records = GetRecords(control);
  for (int record : records) {
    // The space numbers mark a control as that space's master; the two others mark the controls
    // that drive black-point compensation and paper simulation.
    switch (record) {
      case qvfeature::kSpaceRGB:
      case qvfeature::kSpaceCMYK:
      case qvfeature::kSpaceGray:
        EvaluateMaster(control, record);
        break;
      case qvfeature::kSpaceSpot: {
        String value;
        if (const ZQControlInfo* model = GetModel()) model->GetCurrentValue(control->GetKey(), value);
        // Spot matching has no device link to look up; its value alone drives the priority row.
        if (QVUIBase* priority = FindControlByKey(L"*ZQSpotPriority")) EnableByRule(priority, value == L"ON");
        break;
      }
      case qvfeature::kRecordRendering:
        ApplyRendering();
        break;
      case qvfeature::kRecordSimSpeed:
        ApplySimSpeed();
        break;
    }
    // A notice shown or hidden changes the height of its block, so the rows are placed again after
    // each rule.
    Layout();
  }
}
