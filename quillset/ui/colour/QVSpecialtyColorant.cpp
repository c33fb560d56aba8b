#include "quillset/ui/colour/QVSpecialtyColorant.h"

#include <algorithm>

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "platform/text/Utf16.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/uitext/QVCtrlData.h"
#include "quillset/uitext/Translate.h"
#include "quillset/qvmanager/QVServer.h"
#include "quillset/session/QVHostKinds.h"
#include "quillset/session/QVSessionFrame.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/containers/QVUIContainer.h"
#include "quillset/ui/mixedmedia/PageSheetsRangeUI.h"
#include "quillset/uibase/controls/Measure.h"
#include "quillset/uibase/controls/SpinCtrl.h"
#include "quillset/uibase/controls/KeptSize.h"
#include "serverdatamanager/zqsdm/SDMMemory.h"

using namespace qvcolour;

namespace {

const wchar_t kNoTonerLimit[] = L"*ZQColorant_NoTonerLimit";
const wchar_t kGlossReduction[] = L"*ZQClearDryInk_GlossReduction";

bool PanelContains(wxObject* object, wxWindow* window) {
  for (auto* w = dynamic_cast<wxWindow*>(object); w; w = w->GetParent())
    if (w == window) return true;
  return false;
}

// A horizontal box of a spacer and the window.
wxBoxSizer* PanelRow(wxWindow* window, int spacer, int flags, int border) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  if (spacer > 0) row->AddSpacer(spacer);
  row->Add(window, 0, flags, border);
  return row;
}

QVUIContainer* PanelContainer(wxWindow* window) {
  for (wxWindow* w = window ? window->GetParent() : nullptr; w; w = w->GetParent())
    if (auto* c = dynamic_cast<QVUIContainer*>(w)) return c;
  return nullptr;
}

}  // namespace

// ---- the factory ---------------------------------------------------------------------

QVUIBaseControl* CreateSpecialtyColorantControl(int instance, wxWindow* parent, String key) {
  const long style = 0x101;
  QVUISession* session = GetUISession(instance);
  ZQControlInfo* model = session ? session->GetControlInfo() : nullptr;
  const String version = model ? model->GetCDIVersion() : String();
  switch (ColorantPanelForVersion(version)) {
    case ColorantPanel::ClearDryInkV2: return new ClearDryInkUI_V2(instance, parent, key, style);
    case ColorantPanel::ClearDryInkV3: return new ClearDryInkUI_V3(instance, parent, key, style);
    case ColorantPanel::ClearDryInkV4: return new ClearDryInkUI_V4(instance, parent, key, style);
    case ColorantPanel::SelectiveWhiteV5: return new SelectiveWhiteUI_V5(instance, key, parent, style);
    case ColorantPanel::Marlo: return new SpecialtyColorantUI_Marlo(instance, parent, key, style);
    case ColorantPanel::ClearCoatRadio: break;
  }
  return new QVClearCoatRadio(instance, parent, key, style);
}

// ---- QVClearCoatRadio ------------------------------------------------------------------

namespace {

wxString ClearCoatDescription(int position) {
  const wxString objects =
      Translate("Adds a layer of clear dry ink over the page(s) of the document based on the 'Clear' spot color "
                "defined within the document, and to selected object types. Use Tintpoint 'Clear Dry Ink' group "
                "to add additional names of Spot colors to be used for clear dry ink.");
  switch (position) {
    case 1: return Translate("Adds a layer of clear dry ink over the entire page(s) of the document.");
    case 2: return objects;
    case 3:
      return Translate("Ignores the 'Clear' spot color defined within the document, and ensures this spot color "
                       "is not printed. Does not apply clear dry ink.");
    case 4:
      return objects + "\n\n" +
             Translate("Automatically detects object elements within the document and adds a layer of clear dry "
                       "ink over the selected regions.");
    default:
      return Translate(
          "When selected, this feature allows the choice of how to apply clear dry ink to the printed output.");
  }
}

}  // namespace

QVClearCoatRadio::QVClearCoatRadio(int instance, wxWindow* parent, const String& key, long style)
    : m_instance(instance) {
  Create(instance, parent, key, style | qvui::kStyleNoLabel);
  std::vector<String> options;
  GetOptions(options, false);
  m_objectArea = new wxBoxSizer(wxVERTICAL);
  auto* grid = new wxFlexGridSizer(1, 2, FromDIP(10), FromDIP(40));
  auto* optionColumn = new wxBoxSizer(wxVERTICAL);
  auto* itemBox = new wxBoxSizer(wxVERTICAL);
  bool first = true;
  for (const String& display : options) {
    String value;
    DisplayToValue(display, value);
    if (value.CmpNoCase(L"None") == 0) {
      String label;
      ValueToDisplay(L"None", label);
      auto* box = MakeKept<wxCheckBox>(this, GetId(), MnemonicsEscaped(label), wxDefaultPosition, wxDefaultSize, 0,
                                 wxDefaultValidator, "check");
      itemBox->Add(box, 0, wxLEFT, FromDIP(8));
      m_items.push_back(box);
    } else {
      String label;
      ValueToDisplay(value, label);
      auto* radio = MakeKept<wxRadioButton>(this, GetId(), MnemonicsEscaped(label), wxDefaultPosition, wxDefaultSize,
                                      first ? wxRB_GROUP : 0, wxDefaultValidator, "radioButton");
      first = false;
      itemBox->Add(PanelRow(radio, 0, wxALL, FromDIP(8)), 0, wxLEFT, FromDIP(16));
      m_items.push_back(radio);
      // The object types stand under the option that governs them.
      if (m_items.size() == 3) itemBox->Add(m_objectArea, 0, wxEXPAND);
    }
  }
  if (m_items.size() < 3) itemBox->Add(m_objectArea, 0, wxEXPAND);
  if (!m_items.empty()) SetInner(m_items.front());
  optionColumn->Add(itemBox, 0, wxEXPAND);
  grid->Add(optionColumn, 0, wxEXPAND);
  auto* descriptionColumn = new wxBoxSizer(wxVERTICAL);
  auto* box = new wxStaticBoxSizer(
      new wxStaticBox(this, wxID_ANY, Translate("Description"), wxDefaultPosition, wxDefaultSize, 0, "groupBox"),
      wxHORIZONTAL);
  m_description = MakeKept<wxStaticText>(box->GetStaticBox(), wxID_ANY, " ", wxDefaultPosition, wxDefaultSize, 0,
                                   "staticText");
  box->Add(m_description, 1, wxALL | wxEXPAND, FromDIP(5));
  descriptionColumn->Add(box, 1, wxEXPAND);
  grid->Add(descriptionColumn, 0, wxEXPAND);
  grid->Layout();
  AddSizer(grid, wxBOTTOM, FromDIP(2));
  ShowDescription(0);
  RefreshState();
}

bool QVClearCoatRadio::IsItemOn(int position) const {
  if (position < 0 || std::size_t(position) >= m_items.size()) return false;
  if (auto* box = dynamic_cast<wxCheckBox*>(m_items[position])) return box->GetValue();
  if (auto* radio = dynamic_cast<wxRadioButton*>(m_items[position])) return radio->GetValue();
  return false;
}

bool QVClearCoatRadio::IsItemEnabled(int position) const {
  return position >= 0 && std::size_t(position) < m_items.size() && m_items[position]->IsThisEnabled();
}

wxString QVClearCoatRadio::LabelOf(int position) const {
  if (position < 0 || std::size_t(position) >= m_items.size()) return wxString();
  return m_items[position]->GetLabel();
}

void QVClearCoatRadio::SelectItem(int position) {
  if (auto* box = dynamic_cast<wxCheckBox*>(m_items[position])) box->SetValue(true);
  if (auto* radio = dynamic_cast<wxRadioButton*>(m_items[position])) radio->SetValue(true);
}

void QVClearCoatRadio::SelectIndex(int p) {
  if (p >= 0 && std::size_t(p) < m_items.size()) {
    if (p == 0) {
      if (auto* box = dynamic_cast<wxCheckBox*>(m_items[0])) box->SetValue(false);
      if (auto* radio = dynamic_cast<wxRadioButton*>(m_items[0])) radio->SetValue(false);
      bool any = false;
      for (std::size_t i = 1; i < m_items.size(); ++i) any = any || IsItemOn(int(i));
      if (!any && m_items.size() > 1) SelectItem(1);
    } else {
      if (!IsItemOn(0)) SelectItem(0);
      SelectItem(p);
    }
  }
  ShowDescription(p);
}

void QVClearCoatRadio::SetValueText(const wxString& text) {
  int found = -1;
  for (std::size_t i = 0; i < m_items.size() && found < 0; ++i)
    if (MnemonicsStripped(m_items[i]->GetLabel()).CmpNoCase(text) == 0) found = int(i);
  if (found < 0) return;
  SelectIndex(found);
  EnableOptionItems(IsItemOn(0), false);
}

void QVClearCoatRadio::SetSelection(int index) {
  EnableOptionItems(IsItemOn(0), false);
  SelectIndex(index);
}

int QVClearCoatRadio::GetSelection() {
  if (!m_items.empty() && !IsItemOn(0)) return 0;
  for (QVUICheckBox* box : m_objectTypes) {
    String value;
    if (box->GetStoredValue(value) && value.CmpNoCase(L"true") == 0) return 4;
  }
  for (std::size_t i = 1; i < m_items.size(); ++i)
    if (dynamic_cast<wxRadioButton*>(m_items[i]) && IsItemOn(int(i))) return int(i);
  return -1;
}

void QVClearCoatRadio::GetValueText(wxString& out) {
  const int p = GetSelection();
  out.clear();
  if (p < 0 || std::size_t(p) > m_items.size()) return;
  wxString label = MnemonicsStripped(LabelOf(p == 4 ? 2 : p));
  std::vector<String> shown;
  if (ZQControlInfo* model = GetModel()) model->GetOptionDisplayTexts(GetKey(), shown);
  if (std::find(shown.begin(), shown.end(), String(label)) == shown.end() && std::size_t(p) < shown.size())
    label = shown[p];
  out = label;
}

bool QVClearCoatRadio::DisplayToValue(const String& text, String& value) {
  if (!m_items.empty() && dynamic_cast<wxCheckBox*>(m_items[0]) &&
      MnemonicsStripped(m_items[0]->GetLabel()).CmpNoCase(text) == 0) {
    value = L"None";
    return true;
  }
  return QVUIBaseControl::DisplayToValue(text, value);
}

bool QVClearCoatRadio::ValueToDisplay(const String& value, String& text) {
  if (value.CmpNoCase(L"None") != 0) return QVUIBaseControl::ValueToDisplay(value, text);
  // The label the main window gives the setting, else its display name.
  text.clear();
  QVUISession* session = GetSession();
  QVSessionFrame* frame = session ? session->GetMainUI() : nullptr;
  auto* shown = frame ? dynamic_cast<QVUIBase*>(frame->FindControlForKey(L"*ZQClearCoat")) : nullptr;
  if (shown && shown != this) text = shown->GetControlLabel();
  if (text.empty() && session) session->GetKeyDisplayName(L"*ZQClearCoat", text);
  if (text.empty()) text = GetKey();
  return true;
}

void QVClearCoatRadio::CreateSubControls(const std::vector<String>& keys) {
  QVUIContainer* container = PanelContainer(this);
  static const wchar_t* const kObjects[] = {L"*ZQTextClearCoat", L"*ZQGraphicClearCoat", L"*ZQImageClearCoat",
                                            L"*ZQSpotColorClearCoat"};
  for (const String& key : keys) {
    if (key.CmpNoCase(L"*ZQClearCoat") == 0) continue;
    if (std::none_of(std::begin(kObjects), std::end(kObjects), [&key](const wchar_t* k) { return key.CmpNoCase(k) == 0; }))
      continue;
    auto* box = new QVUICheckBox(m_instance, this, key, qvui::kStyleNoLabel);
    box->Disable();
    // Nested under the option that governs them.
    m_objectArea->Add(box, 0, wxLEFT, FromDIP(32));
    m_objectTypes.push_back(box);
    if (container) container->Register(box);
  }
  Layout();
  EnableOptionItems(IsItemOn(0), false);
}

void QVClearCoatRadio::EnableOptionItems(bool on, bool reset) {
  QVUISession* session = GetSession();
  const bool e = on && !(session && session->IsAnySelectedJobReadOnly());
  for (std::size_t i = 1; i < m_items.size(); ++i) m_items[i]->Enable(e);
  const bool objects = IsItemOn(0) && m_items.size() > 2 && IsItemOn(2) && IsItemEnabled(2);
  EnableObjectTypes(objects, reset);
}

void QVClearCoatRadio::EnableObjectTypes(bool enable, bool reset) {
  for (QVUICheckBox* box : m_objectTypes) {
    box->EnableItems(enable);
    if (reset) box->SetKeyValue(L"False");
    box->LoadValue();
  }
  ShowDescription(GetSelection());
}

void QVClearCoatRadio::ShowDescription(int position) {
  if (!m_description) return;
  wxString text = ClearCoatDescription(position);
  SplitTextIntoLines(m_description, text, FromDIP(300), false);
  m_description->SetLabel(text);
  Layout();
}

void QVClearCoatRadio::OnCheckBox(wxCommandEvent& event) {
  if (!m_items.empty() && event.GetEventObject() == m_items[0]) {
    EnableOptionItems(IsItemOn(0), true);
  } else {
    for (QVUICheckBox* box : m_objectTypes) box->CommitValue();
  }
  ShowDescription(GetSelection());
  event.Skip();
}

void QVClearCoatRadio::OnRadioButton(wxCommandEvent& event) {
  EnableObjectTypes(m_items.size() > 2 && event.GetEventObject() == m_items[2], true);
  ShowDescription(GetSelection());
  event.Skip();
}

// ---- ClearDryInkUI_V2 ------------------------------------------------------------------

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

void ClearDryInkUI_V2::BuildLayout(const std::vector<String>& options) {
  StartLayout();
  m_rangeArea = new wxBoxSizer(wxVERTICAL);
  m_optionColumn->Add(CreateOptionButtons(options), 0, wxEXPAND);
  m_optionColumn->Add(m_objectArea, 0, wxEXPAND);
  m_optionColumn->Add(m_rangeArea, 0, wxEXPAND);
  FinishLayout();
}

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

std::vector<wxRadioButton*> ClearDryInkUI_V2::GetOptionButtons() const {
  std::vector<wxRadioButton*> out;
  for (const auto& child : m_children)
    if (auto* radio = dynamic_cast<wxRadioButton*>(child.second)) out.push_back(radio);
  return out;
}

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

String ClearDryInkUI_V2::ChosenValue() {
  const String shown = GetCheckedValue();
  String value;
  if (!shown.empty()) DisplayToValue(shown, value);
  return value;
}

void ClearDryInkUI_V2::SetValueText(const wxString& text) {
  SelectValue(text);
  EnableItems(true);
  RefreshDescription(kDescValue);
}

void ClearDryInkUI_V2::SetSelection(int index) {
  const std::vector<wxRadioButton*> radios = GetOptionButtons();
  for (std::size_t i = 0; i < radios.size(); ++i) radios[i]->SetValue(int(i) == index);
  EnableItems(true);
  RefreshDescription(kDescValue);
}

void ClearDryInkUI_V2::GetValueText(wxString& out) {
  const String shown = GetCheckedValue();
  if (!shown.empty()) out = shown;
}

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
  if (!enable && reset) {
    String label;
    if (ValueToDisplay(L"None", label)) SelectValue(label);
  }
  for (wxRadioButton* radio : GetOptionButtons()) radio->Enable(enable);
  EnableSubControls(enable, reset);
}

String ClearDryInkUI_V2::DefaultOf(const String& key) const {
  String value;
  if (ZQControlInfo* model = GetModel()) model->GetPPDDefault(key, value);
  return value;
}

String ClearDryInkUI_V2::CurrentOf(const String& key) const {
  String value;
  if (ZQControlInfo* model = GetModel()) model->GetCurrentValue(key, value);
  return value;
}

void ClearDryInkUI_V2::ResetSubControl(QVUIBase* control, const String& value) {
  if (!control) return;
  control->SetKeyValue(value);
  control->LoadValue();
}

void ClearDryInkUI_V2::GetObjectTypeKeys(std::vector<String>& keys) {
  keys.insert(keys.end(), m_keys.objectTypes.begin(), m_keys.objectTypes.end());
}

void ClearDryInkUI_V2::EnableSubControls(bool enable, bool reset) {
  QVUIBase::EnableItems(enable);
  const String v = ChosenValue();
  const ClearDryInkEnables e = ClearDryInkEnablesFor(v, enable);
  std::vector<String> objects;
  GetObjectTypeKeys(objects);
  for (const String& key : objects) {
    auto* box = dynamic_cast<QVUIBase*>(FindSubControl(key));
    if (!box) continue;
    box->EnableItems(e.objectTypes);
    if (!e.objectTypes && reset && CurrentOf(box->GetKey()) == L"True") ResetSubControl(box, L"False");
  }
  if (auto* gloss = dynamic_cast<QVUIBase*>(FindSubControl(kGlossReduction))) {
    gloss->EnableItems(e.glossReduction);
    if (reset && !e.glossReduction) gloss->SetKeyValue(DefaultOf(gloss->GetKey()));
    gloss->LoadValue();
  }
  EnableRangeControl(enable);
  if (m_panel != ColorantPanel::ClearDryInkV2) return;
  if (auto* spin = dynamic_cast<QVUISpinCtrl*>(FindSubControl(m_keys.limitCoverage))) {
    spin->EnableItems(e.coverageLimit);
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

void ClearDryInkUI_V2::BuildDescription(String& text, int kind) {
  QVUISession* session = GetSession();
  ZQControlInfo* model = GetModel();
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
  if (state.optimised.empty()) state.optimised = DefaultOf(m_keys.optimised);
  state.optimisedExists = FindSubControl(m_keys.optimised) != nullptr;
  for (const String& name : ColorantHelpNames(m_panel, m_keys, kind, state)) {
    String help;
    model->GetCDIHelpText(name, help);
    if (!help.empty()) text += WrappedText(help) + L"\n\n";
  }
  if (!text.empty()) return;
  if (m_panel == ColorantPanel::ClearDryInkV2 || (!IsDescriptionHidden() && !(marlo && kind == kDescCoverage)))
    text = WrappedText(fallback);
}

void ClearDryInkUI_V2::RefreshDescription(int kind) {
  if (!m_description) return;
  Freeze();
  String text;
  BuildDescription(text, kind);
  m_description->SetLabel(text);
  Thaw();
  if (m_grid) m_grid->Layout();
  if (wxWindow* parent = GetParent()) parent->Layout();
}

bool ClearDryInkUI_V2::Validate(wxWindow** focusOnFailure) {
  for (const auto& child : m_children)
    if (dynamic_cast<QVUISpinCtrl*>(child.second) || dynamic_cast<PageSheetsRangeUI*>(child.second))
      if (!static_cast<QVUIBase*>(child.second)->Validate(focusOnFailure)) return false;
  return true;
}

bool ClearDryInkUI_V2::LoadValue() {
  QVUIBaseControl::LoadValue();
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

void ClearDryInkUI_V2::MakePassChoice(const String& key) {
  auto* pass = new QVUIRadioButton(m_instance, this, key, qvui::kStyleLabelBeside);
  if (pass->GetLabelWindow()) pass->GetLabelWindow()->Hide();
  m_passArea->Add(PanelRow(pass, FromDIP(20), wxEXPAND, 0), 0, wxLEFT, FromDIP(16));
  m_grid->Layout();
  Adopt(pass);
}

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
  if (auto* marlo = dynamic_cast<SpecialtyColorantUI_Marlo*>(this)) context.whiteFirstLive = marlo->IsWhiteFirst();
  QVUISession* session = GetSession();
  context.autoTwoPass = session && session->IsAutoTwoPass();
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
  if (event.GetId() != GetId() || FindSubControlFor(event.GetEventObject())) {
    event.Skip();
    return;
  }
  CommitOwnAndPassOn(event);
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
    sub->CommitValue();
    if (sub->GetKey() == kNoTonerLimit) {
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
  if (spin && PanelContains(event.GetEventObject(), spin)) RefreshDescription(kDescCoverage);
}

// ---- ClearDryInkUI_V3 and V4 -------------------------------------------------------------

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
  BuildLayout(options);
  RefreshState();
}

ClearDryInkUI_V3::ClearDryInkUI_V3(int instance, wxWindow* parent, const String& key, long style)
    : ClearDryInkUI_V3(instance, parent, key, style, ColorantPanel::ClearDryInkV3) {}

void ClearDryInkUI_V3::BuildLayout(const std::vector<String>& options) {
  StartLayout();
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
  const bool e = enable && ChosenValue() == L"FullPrintArea";
  if (!e && reset) pass->SetKeyValue(DefaultOf(m_keys.pass));
  pass->LoadValue();
  pass->EnableItems(e);
  if (e) RefreshDescription(kDescPasses);
}

QVUIBase* ClearDryInkUI_V3::NoTonerLimitControl() const {
  if (auto* own = dynamic_cast<QVUIBase*>(FindSubControl(kNoTonerLimit))) return own;
  QVUISession* session = GetSession();
  QVSessionFrame* frame = session ? session->GetMainUI() : nullptr;
  return frame ? dynamic_cast<QVUIBase*>(frame->FindControlForKey(kNoTonerLimit)) : nullptr;
}

void ClearDryInkUI_V3::EnableCoverageLimit(bool enable, bool reset) {
  const String v = ChosenValue();
  const CoverageLimitPlan plan = PlanCoverageLimit(m_panel, v, enable, reset, CurrentOf(kNoTonerLimit));
  if (QVUIBase* noToner = NoTonerLimitControl()) {
    if (plan.noTonerReset) noToner->SetKeyValue(DefaultOf(kNoTonerLimit));
    noToner->LoadValue();
    if (ZQControlInfo* model = GetModel()) model->SetEnabled(kNoTonerLimit, plan.noTonerEnabled);
    noToner->EnableItems(plan.noTonerEnabled);
  }
  auto* spin = dynamic_cast<QVUISpinCtrl*>(FindSubControl(m_keys.limitCoverage));
  if (!spin) return;
  // The spin follows the no-toner-limit value as it is now.
  const CoverageLimitPlan now = PlanCoverageLimit(m_panel, v, enable, reset, CurrentOf(kNoTonerLimit));
  if (now.spinReset) ResetSubControl(spin, String::Format(L"%d", spin->GetSpin()->GetMax()));
  spin->EnableItems(now.spinEnabled);
  if (m_percent) m_percent->Enable(now.spinEnabled);
}

void ClearDryInkUI_V3::OnRadioButton(wxCommandEvent& event) {
  QVUIBase* sub = FindSubControlFor(event.GetEventObject());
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
  ZQControlInfo* model = GetModel();
  if (model && model->GetCDIVersion() != L"20" && dynamic_cast<PageSheetsRangeUI*>(FindSubControl(m_keys.rangeType)))
    RefreshDescription(kDescRange);
}

void ClearDryInkUI_V3::OnSpinChanged(wxCommandEvent& event) {
  event.Skip();
  ZQControlInfo* model = GetModel();
  QVUIBase* spin = dynamic_cast<QVUIBase*>(FindSubControl(m_keys.limitCoverage));
  if (model && model->GetCDIVersion() != L"20" && spin && PanelContains(event.GetEventObject(), spin))
    RefreshDescription(kDescCoverage);
}

ClearDryInkUI_V4::ClearDryInkUI_V4(int instance, wxWindow* parent, const String& key, long style)
    : ClearDryInkUI_V3(instance, parent, key, style, ColorantPanel::ClearDryInkV4) {}

void ClearDryInkUI_V4::PlaceSubControl(ColorantSub sub, const String& key, bool& noTonerMade) {
  if (sub != ColorantSub::PrintOrder) {
    ClearDryInkUI_V3::PlaceSubControl(sub, key, noTonerMade);
    return;
  }
  auto* order = new QVUIComboBox(m_instance, this, key, qvui::kStyleLabelBeside);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(order, 0, wxLEFT | wxRIGHT | wxTOP, FromDIP(8));
  m_extraArea->Add(row, 0, wxLEFT, FromDIP(16));
  Adopt(order);
}

void ClearDryInkUI_V4::EnableSubControls(bool enable, bool reset) {
  ClearDryInkUI_V3::EnableSubControls(enable, reset);
  EnablePrintOrder(enable, reset);
}

void ClearDryInkUI_V4::EnablePrintOrder(bool enable, bool reset) {
  auto* order = dynamic_cast<QVUIBase*>(FindSubControl(m_keys.printOrder));
  if (!order) return;
  const bool e = enable && ChosenValue() != L"DoNotApply";
  if (!e && reset) order->SetKeyValue(DefaultOf(m_keys.printOrder));
  order->LoadValue();
  order->EnableItems(e);
}

// ---- SelectiveWhiteUI_V5 -----------------------------------------------------------------

SelectiveWhiteUI_V5::SelectiveWhiteUI_V5(int instance, const String& key, wxWindow* parent, long style)
    : ClearDryInkUI_V3(instance, key, parent, style, ColorantPanel::SelectiveWhiteV5, Bare{}) {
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
    if (control->GetKey().CmpNoCase(m_keys.enable) == 0 && readOnly) control->EnableItems(on);
  }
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
    LoadValue();
  }
  RefreshDescription(kDescPasses);
}

void SelectiveWhiteUI_V5::OnCheckBox(wxCommandEvent& event) {
  QVUIBase* sub = FindSubControlFor(event.GetEventObject());
  if (auto* enable = dynamic_cast<QVUICheckBox*>(sub))
    if (enable->GetKey().CmpNoCase(m_keys.enable) == 0)
      EnableWhiteControls(ReadOnlyJob(), enable->GetCheckBox()->GetValue());
  CommitValue();
  event.Skip();
}

// ---- SpecialtyColorantUI_Marlo -----------------------------------------------------------

SpecialtyColorantUI_Marlo::SpecialtyColorantUI_Marlo(int instance, wxWindow* parent, const String& key, long style)
    : ClearDryInkUI_V3(instance, key, parent, style, ColorantPanel::Marlo, Bare{}) {
  std::vector<String> options;
  GetOptions(options, false);
  BuildLayout(options);
  RefreshState();
}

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
  for (wxBoxSizer* area : {m_extraArea, m_rangeArea, m_optimisedArea, m_limitArea, m_invertArea, m_knockoutArea})
    m_optionColumn->Add(area, 0, wxEXPAND);
  FinishLayout();
}

void SpecialtyColorantUI_Marlo::PlaceSubControl(ColorantSub sub, const String& key, bool& noTonerMade) {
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
  if (!enable && f) {
    String label;
    if (ValueToDisplay(DefaultOf(GetKey()), label)) SelectValue(label);
    RefreshDescription(kDescValue);
  }
  String value;
  ZQControlInfo* model = GetModel();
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
