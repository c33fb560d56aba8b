/*
 * Runs a settings panel that offers one key's values as radio buttons, places controls for related
 * keys under them and shows matching help text beside them. m_children holds both sorts of window,
 * radios under their value and sub-controls under their key, and a dynamic_cast tells them apart.
 * Layout comes first, then CreateSubControls adds the related controls and loads them. After that
 * a choice is committed, reloaded, used to work out which sub-controls are enabled or reset, and
 * finally reflected in the description. The panel type in m_panel selects the key set and the
 * rules along the way.
 */
#include "quillset/ui/colour/ClearDryInkUI_V2.h"

#include <algorithm>

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/colour/ColorantPanelParts.h"
#include "quillset/ui/colour/SpecialtyColorantUI_Marlo.h"
#include "quillset/ui/containers/QVUIContainer.h"
#include "quillset/ui/mixedmedia/PageSheetsRangeUI.h"
#include "quillset/uibase/controls/KeptSize.h"
#include "quillset/uibase/controls/SpinCtrl.h"
#include "quillset/uitext/Translate.h"

using namespace qvcolour;
using namespace qvcolorant;

// Sets up the window, keys and event bindings but builds no layout, so a constructor that
// delegates here has to build its own. The Clear Dry Ink panel has a fixed key set, other panels
// derive theirs from the key; either way the own key is overwritten with the one passed in.
ClearDryInkUI_V2::ClearDryInkUI_V2(int instance, const String& key, wxWindow* parent, long style,
                                   ColorantPanel panel, Bare)
    : m_panel(panel), m_instance(instance) {
  Create(instance, parent, key, style | qvui::kStyleStateIcons);
  m_keys = panel == ColorantPanel::ClearDryInkV2 ? ClearDryInkKeys() : ColorantKeysFor(key);
  m_keys.own = key;
  Bind(PageSheetsRangeChanged, &ClearDryInkUI_V2::OnRangeChanged, this);
  Bind(wxEVT_TEXT, &ClearDryInkUI_V2::OnSpinChanged, this);
}

ClearDryInkUI_V2::ClearDryInkUI_V2(int instance, wxWindow* parent, const String& key, long style)
    : ClearDryInkUI_V2(instance, key, parent, style, ColorantPanel::ClearDryInkV2, Bare{}) {
  std::vector<String> options;
  GetOptions(options, false);
  BuildLayout(options);
  RefreshState();
}

ClearDryInkUI_V2::~ClearDryInkUI_V2() = default;

// Leaves the option column with the radios at position 0, the object area at 1 and the range area
// at 2. AddToOptionArea inserts by these positions, so a change of order here moves the controls
// placed later.
void ClearDryInkUI_V2::BuildLayout(const std::vector<String>& options) {
  StartLayout();
  m_rangeArea = new wxBoxSizer(wxVERTICAL);
  m_optionColumn->Add(CreateOptionButtons(options), 0, wxEXPAND);
  m_optionColumn->Add(m_objectArea, 0, wxEXPAND);
  m_optionColumn->Add(m_rangeArea, 0, wxEXPAND);
  FinishLayout();
}

// Creates the sizers that the other layout methods fill, so it has to run before any of them. The
// object area is not yet in the option column; BuildLayout puts it there.
void ClearDryInkUI_V2::StartLayout() {
  m_grid = new wxFlexGridSizer(1, 2, FromDIP(10), FromDIP(40));
  m_grid->AddGrowableCol(1, 1);
  m_optionColumn = new wxBoxSizer(wxVERTICAL);
  m_descriptionColumn = new wxBoxSizer(wxVERTICAL);
  m_objectArea = new wxBoxSizer(wxVERTICAL);
}

void ClearDryInkUI_V2::FinishLayout() {
  m_grid->Add(m_optionColumn, 0, wxEXPAND);
  AddDescriptionBox(m_descriptionColumn);
  m_grid->Add(m_descriptionColumn, 1, wxEXPAND);
  m_grid->Layout();
  AddSizer(m_grid, wxEXPAND | wxBOTTOM, FromDIP(2));
  if (auto* first = GetOptionButtons().empty() ? nullptr : GetOptionButtons().front()) SetInner(first);
}

void ClearDryInkUI_V2::AddDescriptionBox(wxBoxSizer* column) {
  auto* box = new wxStaticBoxSizer(
      new wxStaticBox(this, wxID_ANY, Translate("Description"), wxDefaultPosition, wxDefaultSize, 0, "groupBox"),
      wxVERTICAL);
  m_description = MakeKept<wxStaticText>(box->GetStaticBox(), wxID_ANY, " ", wxDefaultPosition, wxDefaultSize, 0,
                                   "staticText");
  // Room for the help texts, which are wrapped to this width.
  m_description->SetMinSize(wxSize(FromDIP(300), -1));
  box->Add(m_description, 0, wxALL | wxEXPAND, FromDIP(5));
  column->Add(box, 1, wxEXPAND);
}

// The options arrive as display texts, while the button rules work on stored values, hence the
// conversion first.
qvcolour::ColorantButtons ClearDryInkUI_V2::OptionButtonsFor(const std::vector<String>& options) {
  std::vector<String> values;
  for (const String& display : options) {
    String value;
    DisplayToValue(display, value);
    values.push_back(value);
  }
  return ColorantButtonsFor(m_panel, values, m_colorant);
}

void ClearDryInkUI_V2::AddOptionButton(wxBoxSizer* sizer, const String& value, bool first) {
  String label;
  ValueToDisplay(value, label);
  // The radio shares the panel's own id, which is how OnRadioButton recognises the panel's
  // options. wxRB_GROUP on the first button starts the group that the following ones join.
  // Escaping keeps an ampersand in the label visible instead of making it a shortcut marker.
  auto* radio = MakeKept<wxRadioButton>(this, GetId(), MnemonicsEscaped(label), wxDefaultPosition, wxDefaultSize,
                                  first ? wxRB_GROUP : 0, wxDefaultValidator, "radioButton");
  sizer->Add(PanelRow(radio, 0, wxALL, FromDIP(8)), 0, wxLEFT, FromDIP(16));
  m_children.emplace(value, radio);
}

wxBoxSizer* ClearDryInkUI_V2::CreateOptionButtons(const std::vector<String>& options) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  bool first = true;
  for (const String& value : OptionButtonsFor(options).values) {
    AddOptionButton(sizer, value, first);
    first = false;
  }
  return sizer;
}

// The order is that of m_children, and the indexes in SetSelection and GetSelection count in this
// same order.
std::vector<wxRadioButton*> ClearDryInkUI_V2::GetOptionButtons() const {
  std::vector<wxRadioButton*> out;
  for (const auto& child : m_children)
    if (auto* radio = dynamic_cast<wxRadioButton*>(child.second)) out.push_back(radio);
  return out;
}

// An exact match may return a radio button as well as a sub-control. The second pass ignores case
// but accepts sub-controls alone, so a differently cased option value does not pass for a key.
// Callers cast the result to the type they need.
wxWindow* ClearDryInkUI_V2::FindSubControl(const String& keyOrValue) const {
  auto it = m_children.find(keyOrValue);
  if (it != m_children.end()) return it->second;
  for (const auto& child : m_children)
    if (child.first.CmpNoCase(keyOrValue) == 0 && dynamic_cast<QVUIBase*>(child.second)) return child.second;
  return nullptr;
}

QVUIBase* ClearDryInkUI_V2::FindSubControlById(int id) const {
  for (const auto& child : m_children)
    if (auto* control = dynamic_cast<QVUIBase*>(child.second))
      if (control->GetId() == id || (id != wxID_ANY && control->FindWindow(id))) return control;
  return nullptr;
}

QVUIBase* ClearDryInkUI_V2::FindSubControlFor(wxObject* object) const {
  for (const auto& child : m_children)
    if (auto* control = dynamic_cast<QVUIBase*>(child.second))
      if (PanelContains(object, control)) return control;
  return nullptr;
}

// Takes the display text, not the stored value. The first matching radio is checked and the others
// are cleared; without a match all are cleared and the result is false.
bool ClearDryInkUI_V2::SelectValue(const String& text) {
  bool matched = false;
  for (wxRadioButton* radio : GetOptionButtons()) {
    const bool hit = !matched && MnemonicsStripped(radio->GetLabel()) == text;
    radio->SetValue(hit);
    matched = matched || hit;
  }
  return matched;
}

String ClearDryInkUI_V2::GetCheckedValue() {
  for (wxRadioButton* radio : GetOptionButtons())
    if (radio->GetValue()) return MnemonicsStripped(radio->GetLabel());
  return String();
}

// Translates the checked label back to its stored value. With nothing checked the result is empty.
String ClearDryInkUI_V2::ChosenValue() {
  const String shown = GetCheckedValue();
  String value;
  if (!shown.empty()) DisplayToValue(shown, value);
  return value;
}

void ClearDryInkUI_V2::SetValueText(const wxString& text) {
  SelectValue(text);
  // Which sub-controls are enabled depends on the chosen value, so this follows the selection, and
  // the description comes last because it reads their enabled state.
  EnableItems(true);
  RefreshDescription(kDescValue);
}

void ClearDryInkUI_V2::SetSelection(int index) {
  const std::vector<wxRadioButton*> radios = GetOptionButtons();
  // An index outside the list clears every radio.
  for (std::size_t i = 0; i < radios.size(); ++i) radios[i]->SetValue(int(i) == index);
  EnableItems(true);
  RefreshDescription(kDescValue);
}

void ClearDryInkUI_V2::GetValueText(wxString& out) {
  const String shown = GetCheckedValue();
  if (!shown.empty()) out = shown;
}

// With nothing checked the result is the number of radios, not -1: three options and no choice
// give 3.
int ClearDryInkUI_V2::GetSelection() {
  const std::vector<wxRadioButton*> radios = GetOptionButtons();
  for (std::size_t i = 0; i < radios.size(); ++i)
    if (radios[i]->GetValue()) return int(i);
  return int(radios.size());
}

bool ClearDryInkUI_V2::ReadOnlyJob() const {
  QVUISession* session = GetSession();
  return session && session->IsAnySelectedJobReadOnly();
}

// Turns the request into an enable flag and a reset flag. On a writable job, true gives (true,
// true) and false gives (false, true), which falls back to None. On a read-only job both give
// (false, false), so the controls are greyed but keep their values. The VKR host is disabled and
// reset whatever was asked.
void ClearDryInkUI_V2::EnableItems(bool enable) {
  if (GetHostKind() == kHostVKR) {
    QVUIBase::EnableItems(false);
    EnableOptions(false, true);
    return;
  }
  const bool readOnly = ReadOnlyJob();
  if (enable && !readOnly)
    EnableOptions(true, true);
  else
    EnableOptions(false, !readOnly);
}

void ClearDryInkUI_V2::EnableOptions(bool enable, bool reset) {
  // None has to be selected before EnableSubControls runs, because that method derives its rules
  // from the checked option. If None has no display text, the selection stays.
  if (!enable && reset) {
    String label;
    if (ValueToDisplay(L"None", label)) SelectValue(label);
  }
  for (wxRadioButton* radio : GetOptionButtons()) radio->Enable(enable);
  EnableSubControls(enable, reset);
}

// Like CurrentOf, this gives an empty string when there is no model.
String ClearDryInkUI_V2::DefaultOf(const String& key) const {
  String value;
  if (const ZQControlInfo* model = GetModel()) model->GetPPDDefault(key, value);
  return value;
}

String ClearDryInkUI_V2::CurrentOf(const String& key) const {
  String value;
  if (const ZQControlInfo* model = GetModel()) model->GetCurrentValue(key, value);
  return value;
}

// The value is written first and loaded afterwards, so the control shows what it was reset to.
void ClearDryInkUI_V2::ResetSubControl(QVUIBase* control, const String& value) {
  if (!control) return;
  control->SetKeyValue(value);
  control->LoadValue();
}

// Appends to the list without clearing it, so callers pass an empty one.
void ClearDryInkUI_V2::GetObjectTypeKeys(std::vector<String>& keys) {
  keys.insert(keys.end(), m_keys.objectTypes.begin(), m_keys.objectTypes.end());
}

void ClearDryInkUI_V2::EnableSubControls(bool enable, bool reset) {
  // The base version is named explicitly: this class's own EnableItems leads back here through
  // EnableOptions and would recurse without end.
  QVUIBase::EnableItems(enable);
  const String v = ChosenValue();
  const ClearDryInkEnables e = ClearDryInkEnablesFor(v, enable);
  std::vector<String> objects;
  GetObjectTypeKeys(objects);
  for (const String& key : objects) {
    auto* box = dynamic_cast<QVUIBase*>(FindSubControl(key));
    if (!box) continue;
    box->EnableItems(e.objectTypes);
    // Just a key that currently holds True is written, so boxes that are already off cause no
    // change in the model.
    if (!e.objectTypes && reset && CurrentOf(box->GetKey()) == L"True") ResetSubControl(box, L"False");
  }
  if (auto* gloss = dynamic_cast<QVUIBase*>(FindSubControl(kGlossReduction))) {
    gloss->EnableItems(e.glossReduction);
    // A disabled gloss control returns to its default rather than to a fixed value. It is reloaded
    // in either case.
    if (reset && !e.glossReduction) gloss->SetKeyValue(DefaultOf(gloss->GetKey()));
    gloss->LoadValue();
  }
  EnableRangeControl(enable);
  if (m_panel != ColorantPanel::ClearDryInkV2) return;
  if (auto* spin = dynamic_cast<QVUISpinCtrl*>(FindSubControl(m_keys.limitCoverage))) {
    spin->EnableItems(e.coverageLimit);
    // A coverage limit that does not apply is set to the spin control's maximum; with a range of 0
    // to 100 that writes 100.
    if (!e.coverageLimit && reset) ResetSubControl(spin, String::Format(L"%d", spin->GetSpin()->GetMax()));
  }
}

void ClearDryInkUI_V2::EnableRangeControl(bool enable) {
  auto* range = dynamic_cast<PageSheetsRangeUI*>(FindSubControl(m_keys.rangeType));
  if (!range) return;
  range->SetEnabledFlag(ColorantRangeAllowed(m_panel, ChosenValue(), enable));
  range->RefreshAndNotify();
}

String ClearDryInkUI_V2::GetRangeTypeValue() { return CurrentOf(m_keys.rangeType); }

// Reads the tick boxes themselves, not the model. Keys without a check box on the panel are left
// out.
std::vector<String> ClearDryInkUI_V2::GetCheckedObjectTypeKeys() {
  std::vector<String> keys, checked;
  GetObjectTypeKeys(keys);
  for (const String& key : keys)
    if (auto* box = dynamic_cast<QVUICheckBox*>(FindSubControl(key)))
      if (box->GetCheckBox()->GetValue()) checked.push_back(key);
  return checked;
}

bool ClearDryInkUI_V2::IsDescriptionHidden() const {
  const int32_t kind = GetHostKind();
  return kind == kHostDW || kind == kHostServerPresetExplicit;
}

String ClearDryInkUI_V2::WrappedText(const String& text) const {
  wxString wrapped = text;
  // Before the first layout the description is still narrow: never wrap below its minimum width.
  const int width = m_description ? std::max({m_description->GetSize().x, m_description->GetMinSize().x, FromDIP(300)})
                                  : FromDIP(300);
  WrapTextToWidth(m_description ? static_cast<const wxWindow*>(m_description) : this, wrapped, width, -1);
  return wrapped;
}

// Collects the help texts that fit the current state, each wrapped and followed by a blank line.
// It appends to text, so the caller starts with an empty string. Without a session or model the
// text stays untouched, and offline the fallback text replaces the lookup, except for Marlo's
// coverage description, which stays empty.
void ClearDryInkUI_V2::BuildDescription(String& text, int kind) {
  QVUISession* session = GetSession();
  const ZQControlInfo* model = GetModel();
  if (!session || !model) return;
  const bool marlo = m_panel == ColorantPanel::Marlo;
  const String fallback = Translate(ColorantFallbackText());
  if (!model->IsOnline()) {
    if (!marlo || kind != kDescCoverage) text = WrappedText(fallback);
    return;
  }
  ColorantDescriptionState state;
  state.chosen = ChosenValue();
  state.colorant = m_colorant;
  state.checkedObjects = GetCheckedObjectTypeKeys();
  if (auto* range = dynamic_cast<QVUIBase*>(FindSubControl(m_keys.rangeType)))
    state.rangeEnabled = range->IsThisEnabled() && IsThisEnabled();
  state.rangeType = GetRangeTypeValue();
  if (auto* pass = dynamic_cast<QVUIBase*>(FindSubControl(m_keys.pass))) {
    state.passEnabled = pass->IsThisEnabled() && IsThisEnabled();
    state.passValue = CurrentOf(m_keys.pass);
  }
  state.enableValue = CurrentOf(m_keys.enable);
  state.noTonerLimit = CurrentOf(kNoTonerLimit);
  state.invert = CurrentOf(m_keys.invert);
  state.knockout = CurrentOf(m_keys.knockout);
  state.optimised = CurrentOf(m_keys.optimised);
  // An unset value falls back to the default, so the help text matches what applies without a
  // choice.
  if (state.optimised.empty()) state.optimised = DefaultOf(m_keys.optimised);
  state.optimisedExists = FindSubControl(m_keys.optimised) != nullptr;
  for (const String& name : ColorantHelpNames(m_panel, m_keys, kind, state)) {
    String help;
    model->GetCDIHelpText(name, help);
    if (!help.empty()) text += WrappedText(help) + L"\n\n";
  }
  if (!text.empty()) return;
  // Reached when no help text was found. Clear Dry Ink shows the fallback on every host; other
  // panels leave the box empty where descriptions are hidden, and Marlo also does so for coverage.
  if (m_panel == ColorantPanel::ClearDryInkV2 || (!IsDescriptionHidden() && !(marlo && kind == kDescCoverage)))
    text = WrappedText(fallback);
}

void ClearDryInkUI_V2::RefreshDescription(int kind) {
  // Selection and enabling can run before AddDescriptionBox has made the label.
  if (!m_description) return;
  Freeze();
  String text;
  BuildDescription(text, kind);
  m_description->SetLabel(text);
  Thaw();
  // The new text may need more or fewer lines, so the grid and then the parent are laid out again.
  if (m_grid) m_grid->Layout();
  if (wxWindow* parent = GetParent()) parent->Layout();
}

// Asks the spin and range controls and stops at the first failure, so focusOnFailure is not
// overwritten by a later control.
bool ClearDryInkUI_V2::Validate(wxWindow** focusOnFailure) {
  for (const auto& child : m_children)
    if (dynamic_cast<QVUISpinCtrl*>(child.second) || dynamic_cast<PageSheetsRangeUI*>(child.second))
      if (!static_cast<QVUIBase*>(child.second)->Validate(focusOnFailure)) return false;
  return true;
}

bool ClearDryInkUI_V2::LoadValue() {
  QVUIBaseControl::LoadValue();
  // Enabling comes before the children load, because it may write reset values to their keys,
  // which the loop then shows.
  EnableItems(true);
  for (const auto& child : m_children)
    if (auto* control = dynamic_cast<QVUIBase*>(child.second)) control->LoadValue();
  return true;
}

ZQResult ClearDryInkUI_V2::CommitOwnValue() {
  // With no option chosen the key keeps its value.
  if (GetCheckedValue().empty()) return 0;
  return QVUIBaseControl::CommitValue();
}

// The panel's own key is committed before the sub-controls, and the returned status is that of the
// own key alone.
ZQResult ClearDryInkUI_V2::CommitValue() {
  const ZQResult status = CommitOwnValue();
  for (const auto& child : m_children)
    if (auto* control = dynamic_cast<QVUIBase*>(child.second)) control->CommitValue();
  return status;
}

bool ClearDryInkUI_V2::SetValueSet(bool set) {
  const bool status = QVUIBaseControl::SetValueSet(set);
  for (const auto& child : m_children)
    if (auto* control = dynamic_cast<QVUIBase*>(child.second)) control->SetValueSet(set);
  return status;
}

QVUIContainer* ClearDryInkUI_V2::Container() const { return PanelContainer(const_cast<ClearDryInkUI_V2*>(this)); }

// Registers a sub-control with the container and files it under its key, from where loading,
// committing, validating and enabling reach it. Callers place the window in a sizer first, so the
// layout here already includes it. The map holds plain pointers; the windows belong to their wx
// parent.
void ClearDryInkUI_V2::Adopt(QVUIBase* control) {
  if (!control) return;
  if (m_grid) m_grid->Layout();
  Layout();
  if (QVUIContainer* container = Container()) container->Register(control);
  m_children.emplace(control->GetKey(), control);
}

void ClearDryInkUI_V2::AddToOptionArea(wxWindow* window, int position, int indent) {
  auto* row = PanelRow(window, indent, wxALL, FromDIP(8));
  const int count = int(m_optionColumn->GetItemCount());
  // A position past the end is cut to the item count, which appends. In the Clear Dry Ink panel
  // the note goes in at 1 and makes four items, so the coverage spin's position 4 puts it after
  // the range area.
  m_optionColumn->Insert(std::min(position, count), row, 0, wxEXPAND);
  m_optionColumn->Layout();
  m_grid->Layout();
}

void ClearDryInkUI_V2::AddToObjectArea(wxWindow* window) {
  m_objectArea->Add(PanelRow(window, FromDIP(20), wxEXPAND, 0), 0, wxLEFT, FromDIP(16));
  m_grid->Layout();
}

void ClearDryInkUI_V2::AddToRangeArea(wxWindow* window) {
  m_rangeArea->Add(PanelRow(window, FromDIP(20), wxALL, FromDIP(8)), 0, wxEXPAND);
  m_grid->Layout();
}

QVUICheckBox* ClearDryInkUI_V2::MakeCheckBox(const String& key) {
  return new QVUICheckBox(m_instance, this, key, qvui::kStyleNoLabel);
}

void ClearDryInkUI_V2::MakeRange(const String& key) {
  auto* range = new PageSheetsRangeUI(m_instance, this, key, m_keys.rangeValue);
  AddToRangeArea(range);
  Adopt(range);
}

// The caller supplies the area. The extra 30 indents the row when a no-toner control was made
// before it.
void ClearDryInkUI_V2::MakeCoverageSpin(const String& key, bool noTonerMade, wxBoxSizer* area) {
  auto* spin = new QVUISpinCtrl(m_instance, this, key, qvui::kStyleLabelBeside);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  if (noTonerMade) row->AddSpacer(FromDIP(30));
  row->Add(spin, 0, wxLEFT, FromDIP(2));
  m_percent = CreateStaticText(this, "%", false);
  row->Add(m_percent, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, FromDIP(2));
  area->Add(row, 0, wxLEFT, FromDIP(16));
  Adopt(spin);
}

// Needs m_passArea to exist already; StartLayout does not create it. The control's own label is
// hidden where it has one.
void ClearDryInkUI_V2::MakePassChoice(const String& key) {
  auto* pass = new QVUIRadioButton(m_instance, this, key, qvui::kStyleLabelBeside);
  if (pass->GetLabelWindow()) pass->GetLabelWindow()->Hide();
  m_passArea->Add(PanelRow(pass, FromDIP(20), wxEXPAND, 0), 0, wxLEFT, FromDIP(16));
  m_grid->Layout();
  Adopt(pass);
}

// Makes the control for one kind of sub-key; kinds without a case here add nothing. The flag is
// shared by all keys of one CreateSubControls run but is not used in this version.
void ClearDryInkUI_V2::PlaceSubControl(ColorantSub sub, const String& key, bool&) {
  switch (sub) {
    case ColorantSub::Range: MakeRange(key); break;
    case ColorantSub::Coverage: {
      auto* spin = new QVUISpinCtrl(m_instance, this, key, qvui::kStyleLabelBeside);
      spin->GetSpin()->SetRange(0, 100);
      AddToOptionArea(spin, 4, FromDIP(14));
      Adopt(spin);
      break;
    }
    case ColorantSub::ObjectType: {
      QVUICheckBox* box = MakeCheckBox(key);
      AddToObjectArea(box);
      Adopt(box);
      break;
    }
    default: break;
  }
}

// Adds a control for each key that the panel's rules give a place, then loads them all. It relies
// on the layout being built, since the controls go into its sizers.
void ClearDryInkUI_V2::CreateSubControls(const std::vector<String>& keys) {
  if (m_panel == ColorantPanel::ClearDryInkV2) {
    auto* note = MakeKept<wxStaticText>(this, wxID_ANY, Translate("Also apply Clear Dry Ink on selected objects below:"),
                                  wxDefaultPosition, wxDefaultSize, 0, "staticText");
    AddToOptionArea(note, 1, FromDIP(20));
  }
  ColorantSubContext context;
  context.panel = m_panel;
  context.colorant = m_colorant;
  context.whiteFirstModel = GetModel() && GetModel()->m_bColorantWhiteFirst;
  // The cast succeeds once the derived constructor has begun; called from this class's own
  // constructor it would give null.
  if (auto* marlo = dynamic_cast<SpecialtyColorantUI_Marlo*>(this)) context.whiteFirstLive = marlo->IsWhiteFirst();
  QVUISession* session = GetSession();
  context.autoTwoPass = session && session->IsAutoTwoPass();
  // The lambda keeps the session pointer and answers 0 when there is no session.
  context.kindOf = [session](const String& key) { return session ? int(session->GetControlKind(key)) : 0; };
  bool noTonerMade = false;
  for (const String& key : keys) {
    // A key listed twice gets one control.
    if (FindSubControl(key)) continue;
    const ColorantSub sub = ColorantSubFor(m_keys, key, context);
    if (sub != ColorantSub::None) PlaceSubControl(sub, key, noTonerMade);
  }
  Layout();
  LoadValue();
}

void ClearDryInkUI_V2::OnRadioButton(wxCommandEvent& event) {
  // Sub-controls can contain radio buttons too, so both the id and the source are checked. Foreign
  // events are skipped on to other handlers.
  if (event.GetId() != GetId() || FindSubControlFor(event.GetEventObject())) {
    event.Skip();
    return;
  }
  CommitOwnAndPassOn(event);
  // Reloading shows what the model holds after the commit and applies the enable rules for the new
  // choice.
  LoadValue();
}

ZQResult ClearDryInkUI_V2::CommitOwnAndPassOn(wxCommandEvent& event) {
  const ZQResult status = CommitValue();
  // The container settles what the model refused, conflicts included.
  if (status != 0 && GetParent()) GetParent()->GetEventHandler()->ProcessEvent(event);
  return status;
}

void ClearDryInkUI_V2::OnCheckBox(wxCommandEvent& event) {
  if (QVUIBase* sub = FindSubControlFor(event.GetEventObject())) {
    // Committed before the description is rebuilt, because that reads several values, the no-toner
    // limit among them, from the model.
    sub->CommitValue();
    if (sub->GetKey() == kNoTonerLimit) {
      // A read-only job passes false for both arguments.
      const bool e = !ReadOnlyJob();
      EnableCoverageLimit(e, e);
    }
  }
  RefreshDescription(kDescObjects);
  event.Skip();
}

void ClearDryInkUI_V2::OnRangeChanged(wxCommandEvent&) { RefreshDescription(kDescRange); }

void ClearDryInkUI_V2::OnSpinChanged(wxCommandEvent& event) {
  event.Skip();
  QVUIBase* spin = dynamic_cast<QVUIBase*>(FindSubControl(m_keys.limitCoverage));
  // Text events from any field inside the panel can arrive here, so the source is checked before
  // the coverage description is rebuilt.
  if (spin && PanelContains(event.GetEventObject(), spin)) RefreshDescription(kDescCoverage);
}
