/*
 * Builds the setting rows and carries values between their controls and the change signal. The
 * base constructor creates the panel, and BuildRow gives the icon and the label; a derived
 * constructor then adds its control and binds the control's event, or stops early when the panel
 * was not built. The choice, check box and watermark rows pass a value set by the program through
 * the handler for user changes, in an event without an object, so the icon follows while the
 * signal stays quiet. The watermark row reads the shared description again after the model has
 * changed it.
 */
#include "quillset/officeview/ui/OfficePresetItemViews.h"

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "quillset/officeview/ui/DriverUIControls.h"
#include "quillset/officeview/ui/OfficeBitmaps.h"
#include "quillset/uibase/controls/ReaderName.h"

namespace {
const long kViewStyle = wxBORDER_NONE | wxTAB_TRAVERSAL;

wxArrayString ToArray(const std::vector<String>& texts) {
  wxArrayString out;
  for (const String& t : texts) out.Add(t);
  return out;
}

// Gives the first match, so a key listed twice resolves to its earlier position. wxNOT_FOUND is
// -1, and callers test for it before they use the result as a position.
int PositionOf(const std::vector<String>& keys, const String& key) {
  for (size_t i = 0; i < keys.size(); ++i)
    if (keys[i] == key) return static_cast<int>(i);
  return wxNOT_FOUND;
}
}  // namespace

// ---- common ------------------------------------------------------------------------------

OfficeDriverPresetSettingsItemView::OfficeDriverPresetSettingsItemView(
    wxWindow* parent, std::shared_ptr<OfficeDriverPresetsModel> model,
    std::shared_ptr<PresetControlSettings> description, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : m_model(std::move(model)), m_description(std::move(description)) {
  // A null description skips Create, so no native window exists and m_built stays false. The test
  // reads the member, because the parameter has been moved from.
  m_built = m_description && wxPanel::Create(parent, id, pos, size, kViewStyle, "panel");
  if (m_built) SetBackgroundColour(parent->GetBackgroundColour());
}

OfficeDriverPresetSettingsItemView::~OfficeDriverPresetSettingsItemView() { m_changeSignal.disconnect_all_slots(); }

wxBitmap OfficeDriverPresetSettingsItemView::IconFor(const String& iconName) {
  if (!m_model || !m_model->GetResourceManager()) return wxBitmap();
  return officeui::GetScaledBitmap(*m_model->GetResourceManager(), iconName, this);
}

void OfficeDriverPresetSettingsItemView::ShowIcon(const String& iconName) {
  const wxBitmap icon = IconFor(iconName);
  // An icon that can't be loaded leaves the former picture in place, and a row that was not built
  // has no m_icon to set.
  if (icon.IsOk() && m_icon) m_icon->SetBitmap(icon);
}

// Creates the icon of the default option and the label above the place for the control. The column
// is handed back without being added to the row: the caller must add it, or the label is never
// laid out.
wxBoxSizer* OfficeDriverPresetSettingsItemView::BuildRow(wxBoxSizer*& column) {
  m_icon = new wxStaticBitmap(this, wxID_ANY, IconFor(m_description->GetOptionIconName(m_description->GetDefaultText())),
                              wxDefaultPosition, wxDefaultSize, 0, "staticBitmap");
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(m_icon, 0, wxALIGN_BOTTOM | wxRIGHT, FromDIP(10));
  column = new wxBoxSizer(wxVERTICAL);
  auto* label = new wxStaticText(this, wxID_ANY, m_description->GetLabel(), wxDefaultPosition, wxDefaultSize, 0,
                                 "staticText");
  column->Add(label, 0, wxBOTTOM, FromDIP(5));
  return row;
}

// ---- combo box -------------------------------------------------------------------------------

OfficeDriverPresetSettingsComboboxItemView::OfficeDriverPresetSettingsComboboxItemView(
    wxWindow* parent, std::shared_ptr<OfficeDriverPresetsModel> model,
    std::shared_ptr<PresetControlSettings> description, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : OfficeDriverPresetSettingsItemView(parent, std::move(model), std::move(description), id, pos, size) {
  if (!m_built) return;
  wxBoxSizer* column = nullptr;
  wxBoxSizer* row = BuildRow(column);
  const int iconWidth = m_icon->GetBitmap().IsOk() ? m_icon->GetBitmap().GetWidth() : 0;
  m_iconColumn = iconWidth + FromDIP(10);
  // At 100% scaling this is 600 + 40 - 250 - 10 = 380 less the icon's width. A 48 pixel icon gives
  // a choice of 332, and 48 + 10 + 332 = 390, the same total as for other icon widths, so the
  // choices of several rows end at the same place.
  const int width = 3 * FromDIP(200) + 2 * FromDIP(20) - iconWidth - FromDIP(250) - FromDIP(10);
  const wxArrayString texts = ToArray(m_description->GetOptionTexts());
  m_choice = new DriverUICustomComboBox(this, wxID_ANY, m_description->GetOptionText(m_description->GetDefaultText()),
                                        wxDefaultPosition, wxSize(width, -1), texts, wxCB_READONLY | wxBORDER_SIMPLE);
  m_choice->SetItems(texts);
  qvui::SetReaderName(m_choice, m_description->GetLabel());
  column->Add(m_choice, 0, wxALIGN_RIGHT);
  row->Add(column, 0);
  m_main = new wxBoxSizer(wxVERTICAL);
  m_main->Add(row, 0);
  SetSizer(m_main);
  Layout();
  // OnSelectionChanged is virtual, and a call through this member pointer still reaches the
  // override in the watermark row.
  m_choice->Bind(wxEVT_COMBOBOX, &OfficeDriverPresetSettingsComboboxItemView::OnSelectionChanged, this);
}

void OfficeDriverPresetSettingsComboboxItemView::SetValue(const String& value) {
  if (!m_choice) return;
  const int at = PositionOf(m_description->GetOptionKeys(), value);
  // An unknown key shows the first option instead of nothing; an empty list has no position to
  // select.
  if (m_choice->GetCount()) m_choice->SetSelection(at == wxNOT_FOUND ? 0 : at);
  wxCommandEvent silent(wxEVT_COMBOBOX);
  OnSelectionChanged(silent);
}

void OfficeDriverPresetSettingsComboboxItemView::OnSelectionChanged(wxCommandEvent& event) {
  const String text = m_choice->GetValue();
  ShowIcon(m_description->GetOptionIconNameForText(text));
  // Two options of the same text report the first one's key.
  if (event.GetEventObject()) m_changeSignal(m_description->GetKey(), m_description->GetOptionKeyForText(text));
  event.Skip();
}

// ---- radio buttons ------------------------------------------------------------------------------

OfficeDriverPresetSettingsRadioButtonItemView::OfficeDriverPresetSettingsRadioButtonItemView(
    wxWindow* parent, std::shared_ptr<OfficeDriverPresetsModel> model,
    std::shared_ptr<PresetControlSettings> description, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : OfficeDriverPresetSettingsItemView(parent, std::move(model), std::move(description), id, pos, size) {
  if (!m_built) return;
  wxBoxSizer* column = nullptr;
  wxBoxSizer* row = BuildRow(column);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  const std::vector<String>& keys = m_description->GetOptionKeys();
  for (size_t i = 0; i < keys.size(); ++i) {
    // wxRB_GROUP on the first button starts the group and the later ones join it, which makes the
    // options exclude one another.
    auto* button = new wxRadioButton(this, wxID_ANY, m_description->GetOptionText(keys[i]), wxDefaultPosition,
                                     wxDefaultSize, i == 0 ? wxRB_GROUP : 0, wxDefaultValidator, "radioButton");
    buttons->Add(button, 0, wxRIGHT, i + 1 == keys.size() ? 0 : 5);
    button->Bind(wxEVT_RADIOBUTTON, &OfficeDriverPresetSettingsRadioButtonItemView::OnRadio, this);
    m_buttons[keys[i]] = button;
  }
  column->Add(buttons, 0, wxALL, 0);
  row->Add(column, 1, wxALIGN_BOTTOM | wxRIGHT, 0);
  SetSizer(row);
  Layout();
}

wxRadioButton* OfficeDriverPresetSettingsRadioButtonItemView::GetButton(const String& optionKey) const {
  auto found = m_buttons.find(optionKey);
  return found == m_buttons.end() ? nullptr : found->second;
}

// An unknown key leaves the buttons and the icon as they were, where the choice row would fall
// back to its first option. wxRadioButton::SetValue sends no event, so the icon is set here and
// nothing is reported.
void OfficeDriverPresetSettingsRadioButtonItemView::SetValue(const String& value) {
  wxRadioButton* button = GetButton(value);
  if (!button) return;
  button->SetValue(true);
  ShowIcon(m_description->GetOptionIconName(value));
}

void OfficeDriverPresetSettingsRadioButtonItemView::OnRadio(wxCommandEvent& event) {
  if (auto* button = dynamic_cast<wxRadioButton*>(event.GetEventObject())) {
    // GetLabel returns the text with its mnemonics as it was given to the button, so it can be
    // looked up as an option text.
    const String label = button->GetLabel();
    ShowIcon(m_description->GetOptionIconNameForText(label));
    m_changeSignal(m_description->GetKey(), m_description->GetOptionKeyForText(label));
  }
  event.Skip();
}

// ---- check box -------------------------------------------------------------------------------------

OfficeDriverPresetSettingsCheckboxItemView::OfficeDriverPresetSettingsCheckboxItemView(
    wxWindow* parent, std::shared_ptr<OfficeDriverPresetsModel> model,
    std::shared_ptr<PresetControlSettings> description, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : OfficeDriverPresetSettingsItemView(parent, std::move(model), std::move(description), id, pos, size) {
  if (!m_built) return;
  wxBoxSizer* column = nullptr;
  wxBoxSizer* row = BuildRow(column);
  String label;
  // The label is the text of the first option whose key reads as true; without such an option it
  // stays empty.
  for (const String& key : m_description->GetOptionKeys())
    if (PresetControlSettings::IsTrueText(key)) {
      label = m_description->GetOptionText(key);
      break;
    }
  OfficeDriverResourceManager none{String()};
  const OfficeDriverResourceManager& resources =
      m_model && m_model->GetResourceManager() ? *m_model->GetResourceManager() : none;
  m_check = new DriverUICustomCheckBox(this, wxID_ANY, label, resources);
  // The box shows the option's text ("On"): a reader calls it by its row.
  qvui::SetReaderName(m_check, m_description->GetLabel());
  column->Add(m_check, 0, wxALIGN_LEFT);
  row->Add(column, 1);
  SetSizer(row);
  Layout();
  m_check->Bind(wxEVT_CHECKBOX, &OfficeDriverPresetSettingsCheckboxItemView::OnCheck, this);
}

void OfficeDriverPresetSettingsCheckboxItemView::SetValue(const String& value) {
  if (!m_check) return;
  m_check->SetValue(PresetControlSettings::IsTrueText(value));
  wxCommandEvent silent(wxEVT_CHECKBOX);
  OnCheck(silent);
}

void OfficeDriverPresetSettingsCheckboxItemView::OnCheck(wxCommandEvent& event) {
  // The state is turned into a key text once, and the same text picks the icon and goes out as the
  // option key.
  const String value = PresetControlSettings::BoolText(m_check->GetValue());
  ShowIcon(m_description->GetOptionIconName(value));
  if (event.GetEventObject()) m_changeSignal(m_description->GetKey(), value);
  event.Skip();
}

// ---- watermarks --------------------------------------------------------------------------------------

OfficeDriverPresetSettingsWatermarkItemView::OfficeDriverPresetSettingsWatermarkItemView(
    wxWindow* parent, std::shared_ptr<OfficeDriverPresetsModel> model,
    std::shared_ptr<PresetControlSettings> description, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : OfficeDriverPresetSettingsComboboxItemView(parent, std::move(model), std::move(description), id, pos, size) {
  if (!m_choice) return;
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto make = [&](const char* label, void (OfficeDriverPresetSettingsWatermarkItemView::*handler)(wxCommandEvent&)) {
    auto* button = new wxButton(this, wxID_ANY, wxControl::RemoveMnemonics(label), wxDefaultPosition, wxDefaultSize,
                                0, wxDefaultValidator, "button");
    buttons->Add(button, 0, wxLEFT, FromDIP(20));
    button->Bind(wxEVT_BUTTON, handler, this);
    return button;
  };
  m_add = make("&Add", &OfficeDriverPresetSettingsWatermarkItemView::OnAdd);
  m_edit = make("&Edit", &OfficeDriverPresetSettingsWatermarkItemView::OnEdit);
  m_delete = make("De&lete", &OfficeDriverPresetSettingsWatermarkItemView::OnDelete);
  m_main->Add(0, FromDIP(10));
  // Indents the button line by the icon and its gap. With a 48 pixel icon at 100% that is 58, and
  // the first button's own left border puts it at 78.
  m_main->Add(buttons, 0, wxLEFT, m_iconColumn);
  Layout();
  UpdateButtons();
}

// Position 0 and an empty selection (-1) allow neither button, positions 1 to 5 allow Edit, and
// from 6 on both are enabled. The limits are list positions, so the order of the options matters
// here.
void OfficeDriverPresetSettingsWatermarkItemView::UpdateButtons() {
  const int s = m_choice->GetSelection();
  m_edit->Enable(s > 0);
  m_delete->Enable(s > 5);
}

void OfficeDriverPresetSettingsWatermarkItemView::SetValue(const String& value) {
  if (!m_choice) return;
  const int at = PositionOf(m_description->GetOptionKeys(), value);
  const int s = at == wxNOT_FOUND ? 0 : at;
  if (m_choice->GetCount()) m_choice->SetSelection(s);
  wxCommandEvent silent(wxEVT_COMBOBOX);
  silent.SetInt(s);
  OnSelectionChanged(silent);
}

void OfficeDriverPresetSettingsWatermarkItemView::OnSelectionChanged(wxCommandEvent& event) {
  const int s = event.GetInt();
  const std::vector<String>& keys = m_description->GetOptionKeys();
  // -1 and positions past the keys end here; with no options SetValue passes 0, and 0 >= 0 stops
  // it before keys[0] is read.
  if (s < 0 || static_cast<size_t>(s) >= keys.size()) {
    event.Skip();
    return;
  }
  ShowIcon(m_description->GetOptionIconName(keys[s]));
  if (event.GetEventObject()) m_changeSignal(m_description->GetKey(), keys[s]);
  // Comes before UpdateButtons, which reads the selection back from the control.
  m_choice->SetSelection(s);
  UpdateButtons();
  event.Skip();
}

void OfficeDriverPresetSettingsWatermarkItemView::Refill(const String& text, int select) {
  m_choice->SetItems(ToArray(m_description->GetOptionTexts()));
  if (select >= 0 && select < static_cast<int>(m_choice->GetCount())) m_choice->SetSelection(select);
  if (!text.empty()) m_choice->SetValue(text);
}

void OfficeDriverPresetSettingsWatermarkItemView::OnAdd(wxCommandEvent&) {
  String name;
  if (!m_model || !m_model->AddWatermark(name)) return;
  // Counted after AddWatermark has changed the description: six options become seven, last is 6,
  // and Delete becomes available. The new watermark is expected at the end of the list.
  const int last = static_cast<int>(m_description->GetOptionKeys().size()) - 1;
  Refill(name, last);
  if (last >= 0) m_changeSignal(m_description->GetKey(), m_description->GetOptionKeys()[last]);
  UpdateButtons();
}

void OfficeDriverPresetSettingsWatermarkItemView::OnEdit(wxCommandEvent&) {
  const int s = m_choice->GetSelection();
  String name;
  // The position goes to the model as it is, so the model's watermarks and the options here must
  // be in the same order. False leaves the row unchanged.
  if (s < 0 || !m_model || !m_model->EditWatermark(s, name)) return;
  Refill(name, s);
  if (static_cast<size_t>(s) < m_description->GetOptionKeys().size())
    m_changeSignal(m_description->GetKey(), m_description->GetOptionKeys()[s]);
  UpdateButtons();
}

void OfficeDriverPresetSettingsWatermarkItemView::OnDelete(wxCommandEvent&) {
  const int s = m_choice->GetSelection();
  if (s < 0 || !m_model || !m_model->DeleteWatermark(s)) return;
  // The selection returns to the first option, which is then reported as the new value, as the
  // deleted one can't stay current.
  Refill(String(), 0);
  // With no option left there is nothing to report.
  if (!m_description->GetOptionKeys().empty())
    m_changeSignal(m_description->GetKey(), m_description->GetOptionKeys().front());
  UpdateButtons();
}
