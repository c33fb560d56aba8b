/*
 * Builds the colour-mode control from an icon and radio button per offered mode plus the
 * sub-setting controls placed under a mode, and keeps model, radios and sub-settings in step. The
 * constructor lays out the radios and empty sizers; AddSubControls has to run afterwards, as it
 * fills those sizers. Radios and sub-settings share the map m_children and are told apart by
 * dynamic_cast. A pick is committed in OnRadioButton, then LoadValue reads everything back and
 * ends in EnableItems, which applies the rules of the chosen mode to the sub-settings.
 */
#include "quillset/ui/colour/QVColorMode.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/image.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/registry/QVCtrlData.h"
#include "quillset/uitext/Translate.h"
#include "quillset/images/BuiltinImages.h"
#include "quillset/session/QVHostKinds.h"
#include "quillset/session/QVSessionFrame.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/colour/ColorProcessBasicSettings.h"
#include "quillset/ui/colour/ColourModeRules.h"
#include "quillset/ui/colour/QVColourDialogs.h"
#include "quillset/ui/colour/QVUIColorMode.h"
#include "quillset/ui/containers/QVUIContainer.h"
#include "quillset/uibase/controls/KeptSize.h"

namespace {

const wchar_t kProcessColorants[] = L"*ZQProcessNColorants";
const wchar_t kSpotOnly[] = L"*ZQProcessColorantsSpotOnly";
const wchar_t kGrayInk[] = L"*ZQUseGrayInk";

// Climbs the parent chain from the event's source, so an event from a part inside a composite
// control counts as that control's own. The window itself counts too; an object that is no window
// gives false.
bool IsWithin(wxObject* object, wxWindow* window) {
  for (auto* w = dynamic_cast<wxWindow*>(object); w; w = w->GetParent())
    if (w == window) return true;
  return false;
}

}  // namespace

QVColorMode::QVColorMode(int instance, wxWindow* parent, const String& key, long style) : m_instance(instance) {
  Create(instance, parent, key, style | qvui::kStyleNoLabel);
  wxStaticBoxSizer* box = CreateStaticBoxSizer();
  m_row = new wxBoxSizer(wxHORIZONTAL);
  auto* block = new wxBoxSizer(wxVERTICAL);
  BuildRadioBlock(block);
  m_row->Add(block, 0, wxALIGN_TOP);
  m_row->AddSpacer(FromDIP(20));
  // Both buttons get a place in the row although UpdateButtonStates hides them at the end of
  // construction: OnButton recognises the two routes by comparing the event's source with these
  // pointers.
  m_basic = MakeKept<wxButton>(this, wxID_ANY, TranslateLabel(L"Basic Settings"));
  m_row->Add(m_basic);
  m_row->AddSpacer(FromDIP(20));
  m_expert = MakeKept<wxButton>(this, wxID_ANY, TranslateLabel(L"Expert Settings"));
  m_row->Add(m_expert);
  box->Add(m_row, 0, wxALL, FromDIP(4));
  AddSizer(box, wxEXPAND, 0);
  UpdateButtonStates();
}

QVColorMode::~QVColorMode() {
  // The basic route receives this pointer by reference and stores its dialog there, so a dialog it
  // left behind is disposed of here.
  if (m_dialog) {
    m_dialog->Hide();
    delete m_dialog;
    m_dialog = nullptr;
  }
  // The map owns nothing. Radios and sub-settings are child windows, which wxWidgets destroys with
  // their parent.
  m_children.clear();
}

void QVColorMode::BuildRadioBlock(wxBoxSizer* block) {
  const ZQControlInfo* model = GetModel();
  // Without a model there are no radios and no sizers, and AddSubControls then finds no place for
  // any key.
  if (!model) return;
  std::vector<String> modes;
  model->GetOptionKeys(GetKey(), modes);
  std::vector<String> colorants;
  model->GetOptionDisplayTexts(kProcessColorants, colorants);
  // Decides both whether "CMYKPLUS" gets a row and whether gray ink gets a place. An offline model
  // counts as not offering process colorants, even when it lists them.
  const bool processOffered = !colorants.empty() && model->IsOnline();
  QVBuiltinImages& images = GetBuiltinImages();
  bool first = true;
  for (const String& mode : modes) {
    wxBitmap icon;
    // A mode matching none of these tests gets no row and stays out of m_children, so GetRadioFor
    // gives null for it. That includes "CMYKPLUS" while processOffered is false.
    if (mode == L"CMYK" || (mode == L"CMYKPLUS" && processOffered))
      icon = images.GetBitmap(31);
    else if (mode == L"Grayscale")
      icon = images.GetBitmap(32);
    else if (mode == L"ZQColorModeDEF")
      icon = images.GetBitmapById(QVBuiltinImages::kFallbackId);
    else
      continue;
    String label;
    if (!ValueToDisplay(mode, label)) label = mode;
    // Each radio carries the control's own id, by which OnRadioButton knows its events. wxRB_GROUP
    // on the first one ties those that follow into a single exclusive group. The escaped label has
    // to be stripped again wherever it is compared or returned.
    auto* radio = MakeKept<wxRadioButton>(this, GetId(), MnemonicsEscaped(label), wxDefaultPosition, wxDefaultSize,
                                    first ? wxRB_GROUP : 0, wxDefaultValidator, "radioButton");
    first = false;
    auto* line = new wxBoxSizer(wxHORIZONTAL);
    line->Add(new wxStaticBitmap(this, wxID_ANY, FramedModeIcon(icon)), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT,
              FromDIP(4));
    line->Add(radio, 0, wxALIGN_CENTER_VERTICAL);
    block->Add(line);
    if (mode == L"CMYKPLUS") {
      // The sizers stay empty until AddSubControls; a null one means its settings have no place.
      // This pair and m_graySizer exclude each other, since "CMYKPLUS" gets here only with
      // processOffered true and the gray sizer needs it false.
      m_processSizer = new wxBoxSizer(wxVERTICAL);
      m_spotSizer = new wxBoxSizer(wxVERTICAL);
      block->Add(m_processSizer, 0, wxEXPAND);
      block->Add(m_spotSizer, 0, wxEXPAND);
    } else if (mode == L"Grayscale" && !processOffered) {
      m_graySizer = new wxBoxSizer(wxVERTICAL);
      block->Add(m_graySizer, 0, wxEXPAND);
    }
    m_children[mode] = radio;
    // These hosts keep the input focus on the control, never on a mode.
    const int32_t kind = GetHostKind();
    if (kind == kHostDW || kind == kHostServerPresetExplicit)
      radio->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
        // The focus event is passed on first and the move is deferred with CallAfter, so the focus
        // does not change again in the middle of its own event. A panel's plain SetFocus would
        // hand the focus on to a child, perhaps the same radio.
        event.Skip();
        CallAfter([this] { SetFocusIgnoringChildren(); });
      });
  }
  // The front radio is the first by option keyword, not the top row: modes listed as
  // "ZQColorModeDEF", "CMYK", "Grayscale" give "CMYK" here.
  if (auto* radio = GetRadioButtons().empty() ? nullptr : GetRadioButtons().front()) SetInner(radio);
}

void QVColorMode::AddSubControls(const std::vector<String>& keys) {
  // The sub-settings belong to the container the control sits in, so the
  // page makes no second control for them.
  QVUIContainer* container = nullptr;
  for (wxWindow* w = GetParent(); w && !container; w = w->GetParent()) container = dynamic_cast<QVUIContainer*>(w);
  for (const String& key : keys) {
    // The pane's key list can name the colour mode itself, which must not become its own
    // sub-setting.
    if (key.IsSameAs(GetKey(), false)) continue;
    QVUIBase* made = nullptr;
    // With the process sizers present the gray-ink key is passed over, because the else branch is
    // then never tried.
    if (m_processSizer && m_spotSizer) {
      if (key.IsSameAs(kSpotOnly, false)) {
        made = new QVUICheckBox(m_instance, this, key, qvui::kStyleNoLabel);
        m_spotSizer->AddSpacer(FromDIP(5));
        m_spotSizer->Add(made, 0, wxLEFT, FromDIP(51));
        m_spotSizer->AddSpacer(FromDIP(10));
      } else if (key.IsSameAs(kProcessColorants, false)) {
        auto* combo = new QVUIComboBox(m_instance, this, key, qvui::kStyleNoLabel);
        // Wide enough for its longest colorant set.
        wxArrayString items;
        // The width is measured from the texts the combo itself lists. Texts of 120 and 200 pixels
        // give 200 plus the scaled 48; an empty list gives the scaled 48 alone.
        combo->GetItemTexts(items, 0);
        int widest = 0;
        for (const wxString& item : items) widest = std::max(widest, combo->GetTextExtent(item).x);
        combo->SetControlWidth(widest + FromDIP(48));
        made = combo;
        m_processSizer->Add(made, 0, wxLEFT, FromDIP(51));
      }
    } else if (m_graySizer && key.IsSameAs(kGrayInk, false)) {
      made = new QVUICheckBox(m_instance, this, key, qvui::kStyleNoLabel);
      m_graySizer->Add(made, 0, wxLEFT, FromDIP(51));
    }
    if (!made) continue;
    Layout();
    if (container) container->Register(made);
    // Once in the map the sub-setting takes part in loading, committing and SetValueSet, which
    // walk m_children, and can be found by the rules through SubAt.
    m_children.emplace(made->GetKey(), made);
  }
}

// The cast drops the sub-settings from the shared map. The result follows the order of the
// keywords, and SelectIndex and GetSelectedIndex count in that order rather than in the order of
// the rows.
std::vector<wxRadioButton*> QVColorMode::GetRadioButtons() const {
  std::vector<wxRadioButton*> radios;
  for (const auto& child : m_children)
    if (auto* radio = dynamic_cast<wxRadioButton*>(child.second)) radios.push_back(radio);
  return radios;
}

// Gives null for an unknown value and also for a sub-setting's key, whose entry is no radio
// button.
wxRadioButton* QVColorMode::GetRadioFor(const String& value) const {
  auto it = m_children.find(value);
  return it == m_children.end() ? nullptr : dynamic_cast<wxRadioButton*>(it->second);
}

// Scans instead of using find, because the map orders keys by exact comparison while this match
// ignores case.
QVUIBase* QVColorMode::GetSubControl(const String& key) const {
  for (const auto& child : m_children)
    if (auto* control = dynamic_cast<QVUIBase*>(child.second))
      if (child.first.IsSameAs(key, false)) return control;
  return nullptr;
}

QVUIBase* QVColorMode::SubAt(const wchar_t* key) const { return GetSubControl(key); }

// Matches by shown text, not by keyword. A text that no radio bears sends false to each of them.
// EnableItems follows because the sub-setting rules depend on the chosen mode.
void QVColorMode::SetValueText(const wxString& text) {
  for (wxRadioButton* radio : GetRadioButtons()) radio->SetValue(MnemonicsStripped(radio->GetLabel()) == text);
  EnableItems(true);
}

// With no radio on, the output is left as it came in; SelectedValue relies on that and starts from
// an empty text.
void QVColorMode::GetValueText(wxString& out) {
  for (wxRadioButton* radio : GetRadioButtons())
    if (radio->GetValue()) {
      out = MnemonicsStripped(radio->GetLabel());
      return;
    }
}

void QVColorMode::SelectIndex(int index) {
  const std::vector<wxRadioButton*> radios = GetRadioButtons();
  for (std::size_t i = 0; i < radios.size(); ++i) radios[i]->SetValue(int(i) == index);
  EnableItems(true);
}

int QVColorMode::GetSelectedIndex() {
  const std::vector<wxRadioButton*> radios = GetRadioButtons();
  for (std::size_t i = 0; i < radios.size(); ++i)
    if (radios[i]->GetValue()) return int(i);
  // No selection is reported as one past the last index, for example 3 with three radios. Handing
  // that number to SelectIndex matches no radio.
  return int(radios.size());
}

// Turns the shown label back into the option keyword. It is empty when no radio is on, and the
// rules are then planned for an empty mode.
String QVColorMode::SelectedValue() {
  wxString text;
  GetValueText(text);
  String value;
  if (!text.empty()) DisplayToValue(text, value);
  return value;
}

// The mode is loaded first, then the sub-settings, and EnableItems comes last: its rules read the
// mode from the radios, so they need the freshly loaded one.
bool QVColorMode::LoadValue() {
  QVUIBaseControl::LoadValue();
  for (const auto& child : m_children)
    if (auto* control = dynamic_cast<QVUIBase*>(child.second)) control->LoadValue();
  EnableItems(true);
  return true;
}

// The sub-settings are committed after the mode, but the status returned is the mode's own, which
// OnRadioButton tests to see whether the pick was refused.
ZQResult QVColorMode::CommitValue() {
  const ZQResult status = QVUIBaseControl::CommitValue();
  for (const auto& child : m_children)
    if (auto* control = dynamic_cast<QVUIBase*>(child.second)) control->CommitValue();
  return status;
}

ZQResult QVColorMode::SetKeyValue(const String& value) {
  QVUISession* session = GetSession();
  if (!session || !GetModel()) return QVUIBaseControl::SetKeyValue(value);
  // WriteColorMode gets the actual write as a callback, in which a conflict is settled before the
  // status is handed back. The callback holds the value by reference and so may run only during
  // this call.
  return qvcolour::WriteColorMode(*session, GetKey(), value, [this, &value]() -> ZQResult {
    return qvcolour::ResolveModeConflict(*this, QVUIBaseControl::SetKeyValue(value));
  });
}

bool QVColorMode::SetValueSet(bool set) {
  bool status = QVUIBaseControl::SetValueSet(set);
  const int32_t kind = GetHostKind();
  for (const auto& child : m_children)
    if (auto* control = dynamic_cast<QVUIBase*>(child.second)) {
      // On these two hosts the process colorants are marked as set even when the mode is being
      // unset; the other sub-settings follow the mode.
      const bool always = (kind == kHostDW || kind == kHostServerPresetExplicit) &&
                          control->GetKey().IsSameAs(kProcessColorants, false);
      status = control->SetValueSet(always ? true : set);
    }
  return status;
}

void QVColorMode::ShowValueChange(const std::vector<String>& followed) {
  QVUIBaseControl::ShowValueChange(followed);
  qvcolour::AfterModeChange(*this);
}

// On kHostVKR the items are disabled whatever the caller asks. A read-only job among the selected
// ones disables them too; having no session counts as writable.
void QVColorMode::EnableItems(bool enable) {
  const bool e = enable && GetHostKind() != kHostVKR;
  QVUIBaseControl::EnableItems(e);
  QVUISession* session = GetSession();
  const bool writable = !(session && session->IsAnySelectedJobReadOnly());
  for (wxRadioButton* radio : GetRadioButtons()) radio->Enable(e && writable);
  // The two flags are passed apart on purpose: with enable false and a writable job the
  // sub-settings are disabled but may still be reset, whereas a read-only job also bars the
  // resets.
  ApplyProcessColorantRule(e && writable, writable);
  ApplyGrayInkRule(e && writable, writable);
  UpdateButtonStates();
  ApplyNonSpotRule();
}

// Carries out one planned step in a fixed order: the default is written first, so that the
// following load shows it, and enabling comes last. A null control is ignored, which lets the
// rules pass on SubAt's result unchecked.
void QVColorMode::ApplySubSetting(QVUIBase* control, const qvcolour::SubSettingPlan& plan) {
  const ZQControlInfo* model = GetModel();
  if (!control || !model) return;
  if (plan.reset) {
    String fallback;
    model->GetPPDDefault(control->GetKey(), fallback);
    control->SetKeyValue(fallback);
  }
  control->LoadValue();
  control->EnableItems(plan.enabled);
}

void QVColorMode::ApplyProcessColorantRule(bool allowed, bool resets) {
  const ZQControlInfo* model = GetModel();
  if (!model) return;
  QVUIBase* colorants = SubAt(kProcessColorants);
  QVUIBase* spot = SubAt(kSpotOnly);
  // A sub-setting without a control leaves its value empty here; for the colorants the plan is
  // also told whether the control exists.
  String colorantsValue, spotValue;
  if (colorants) model->GetCurrentValue(kProcessColorants, colorantsValue);
  if (spot) model->GetCurrentValue(kSpotOnly, spotValue);
  const qvcolour::ProcessColorantPlan plan =
      qvcolour::PlanProcessColorants(SelectedValue(), allowed, resets, colorants != nullptr, colorantsValue, spotValue);
  ApplySubSetting(colorants, plan.colorants);
  ApplySubSetting(spot, plan.spot);
}

void QVColorMode::ApplyGrayInkRule(bool allowed, bool resets) {
  const ZQControlInfo* model = GetModel();
  QVUIBase* gray = SubAt(kGrayInk);
  if (!model || !gray) return;
  String value;
  model->GetCurrentValue(kGrayInk, value);
  ApplySubSetting(gray, qvcolour::PlanGrayInk(SelectedValue(), allowed, resets, value));
}

void QVColorMode::ApplyNonSpotRule() {
  QVUISession* session = GetSession();
  if (session && SubAt(kSpotOnly)) qvcolour::ApplyNonSpotProfileRule(*session);
}

void QVColorMode::UpdateButtonStates() {
  // The buttons are null until the constructor has made them, so an earlier call does nothing.
  if (!m_basic || !m_expert) return;
  QVUISession* session = GetSession();
  const ZQControlInfo* model = GetModel();
  // The customisation tool keeps the routes of the process-colorant mode shut.
  const bool enabled = session && model && model->IsOnline() && !session->IsAnySelectedJobArchived() &&
                       !(session->GetHostKind() == kHostVKR && qvcolour::WantsExtendedColorMode(*model));
  m_basic->Enable(enabled);
  m_expert->Enable(enabled);
  // The routes are reached through the buttons' events only.
  m_basic->Hide();
  m_expert->Hide();
}

void QVColorMode::OnButton(wxCommandEvent& event) {
  if (event.GetEventObject() == m_expert) {
    // The expert route leaves the pending mark to its caller, while the basic route sets and
    // clears it itself.
    SetPending(true);
    RunColourExpertRoute(*this, true);
    SetPending(false);
    return;
  }
  if (event.GetEventObject() == m_basic) {
    RunColourBasicRoute(*this, m_dialog, true);
    return;
  }
  QVUIBaseControl::OnButton(event);
}

void QVColorMode::OnRadioButton(wxCommandEvent& event) {
  if (event.GetId() != GetId()) {
    event.Skip();
    return;
  }
  const ZQResult status = CommitValue();
  if (status != 0) {
    // The container settles what the model refused.
    if (GetParent()) GetParent()->GetEventHandler()->ProcessEvent(event);
    LoadValue();
    return;
  }
  LoadValue();
  if (QVUISession* session = GetSession()) {
    // The profiles and curves are updated once the model holds the new mode and the sub-settings
    // have been reloaded.
    session->UpdateOutputProfiles(true, true);
    session->UpdateCurveAdjust(true, true);
    session->UpdateOutProfileNonSpot(true, false);
  }
  QVUIBase* gray = SubAt(kGrayInk);
  if (gray && SelectedValue() == L"Grayscale") {
    // Picking "Grayscale" turns gray ink off. The write follows LoadValue, whose gray-ink rule may
    // itself have reset the setting, so this value is the one that stays.
    gray->SetKeyValue(L"False");
    gray->LoadValue();
  }
}

// Commits just the sub-setting that holds the clicked box, not the mode. The event is passed on in
// either case, also when no sub-setting claimed it.
void QVColorMode::OnCheckBox(wxCommandEvent& event) {
  for (const auto& child : m_children) {
    auto* control = dynamic_cast<QVUIBase*>(child.second);
    if (!control || !IsWithin(event.GetEventObject(), control)) continue;
    control->CommitValue();
    if (control->GetKey() == kSpotOnly) ApplyNonSpotRule();
    break;
  }
  event.Skip();
}

// Gives null without a session or model. The given style reaches the plain control only; the
// extended one gets a fixed style and receives its sub-settings after construction, when their
// sizers exist.
QVUIBase* MakeColorModeControl(int instance, wxWindow* parent, const String& key, long style) {
  QVUISession* session = GetUISession(instance);
  const ZQControlInfo* model = session ? session->GetControlInfo() : nullptr;
  if (!model) return nullptr;
  if (!qvcolour::WantsExtendedColorMode(*model)) return new QVUIColorMode(instance, parent, key, style);
  auto* control = new QVColorMode(instance, parent, key, qvui::kStyleStateIcons | qvui::kStyleNoLabel);
  std::vector<String> keys;
  model->GetSubGroupKeys(L"KDColor", L"KDColorMode", keys);
  control->AddSubControls(keys);
  return control;
}
