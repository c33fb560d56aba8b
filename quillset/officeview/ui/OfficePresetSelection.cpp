/*
 * Builds the preset page: a header over either the tiles or the settings editor, with the copies
 * row at the bottom. Whether the tiles are shown is the page's mode, and it decides what the
 * header's choice lists: preset groups over the tiles, the presets of the current group over the
 * editor. A pick goes as text from the header through its signal to the page, which sets the
 * model's current group or preset and then refreshes the panel shown. The model holds the state
 * that the panels share, so it is changed before they are updated.
 */
#include "quillset/officeview/ui/OfficePresetSelection.h"

#include "quillset/officeview/ui/OfficePresetDialogs.h"

#include <algorithm>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/image.h>
#include <wx/popupwin.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "platform/os/Prompt.h"
#include "quillset/Qvcc/ZQClasses/ZQServices.h"
#include "quillset/officeview/model/QVUIOfficeSession.h"
#include "quillset/officeview/ui/DriverUIControls.h"
#include "quillset/officeview/ui/OfficeBitmaps.h"
#include "quillset/officeview/ui/OfficeDriverPanel.h"
#include "quillset/officeview/ui/OfficePresetEditPanel.h"
#include "quillset/officeview/ui/OfficePresetProperty.h"
#include "quillset/officeview/ui/OfficePresetTiles.h"
#include "quillset/uibase/controls/ChoiceFill.h"
#include "quillset/uibase/controls/ReaderName.h"

namespace {
const long kPagePanelStyle = wxTAB_TRAVERSAL | wxBORDER_NONE;

// Without a usable picture a white bitmap takes its place; each side keeps the picture's own
// measure where that is positive, else it is 120 wide or 40 high.
wxBitmap LogoBitmap(const OfficeServerPicture& picture) {
  if (!picture.IsOk()) {
    const int w = picture.width > 0 ? picture.width : 120;
    const int h = picture.height > 0 ? picture.height : 40;
    wxImage blank(w, h);
    // A new wxImage is black, so the white has to be painted.
    blank.SetRGB(wxRect(0, 0, w, h), 255, 255, 255);
    return wxBitmap(blank);
  }
  wxImage image(picture.width, picture.height);
  // The copy runs over the whole of picture.rgb into a buffer of width * height * 3 bytes, so the
  // two must agree: 120 x 40 needs 14400.
  std::copy(picture.rgb.begin(), picture.rgb.end(), image.GetData());
  return wxBitmap(image);
}
}  // namespace

// Shrinks a logo to the room and keeps its proportions; one that fits is returned unscaled. 800 x
// 100 in 400 x 75 gives factors 0.5 and 0.75, and the smaller one makes it 400 x 50.
wxSize FitLogoSize(const wxSize& logo, const wxSize& room) {
  if (logo.x <= room.x && logo.y <= room.y) return logo;
  const double f = std::min(static_cast<double>(room.x) / logo.x, static_cast<double>(room.y) / logo.y);
  return wxSize(static_cast<int>(logo.x * f), static_cast<int>(logo.y * f));
}

// ---- the header ------------------------------------------------------------------------

OfficeDriverTopHeaderPanel::OfficeDriverTopHeaderPanel(wxWindow* parent, std::shared_ptr<OfficeDriverPresetsModel> model,
                                                       wxWindowID id, const wxPoint& pos, const wxSize& size,
                                                       long style, const wxString& name)
    : m_model(std::move(model)) {
  if (!wxPanel::Create(parent, id, pos, size, style, name)) return;
  officeui::SetColours(this, *wxWHITE);
  OfficeDriverResourceManager none{String()};
  const OfficeDriverResourceManager& resources =
      m_model && m_model->GetResourceManager() ? *m_model->GetResourceManager() : none;
  auto* main = new wxBoxSizer(wxHORIZONTAL);
  // The spacer's height keeps the header at least 40 DIP tall, whatever else is hidden.
  main->Add(FromDIP(10), FromDIP(40));
  m_choice = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(FromDIP(150), -1), 0, nullptr, 0,
                          wxDefaultValidator, "comboBox");
  qvui::ReportFocusAsOwn(m_choice);
  // Named for readers, who would otherwise hear the entry it shows.
  qvui::SetReaderName(m_choice, Translate(L"Presets"));
  main->Add(m_choice, 0, wxEXPAND | wxTOP | wxBOTTOM, FromDIP(5));
  main->Add(new DriverUIStaticLine(this, true), 0, wxEXPAND);

  // The button and the line after it share a panel, so hiding the panel removes both and leaves no
  // stray separator.
  m_resetArea = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, kPagePanelStyle, "panel");
  officeui::SetColours(m_resetArea, *wxWHITE);
  auto* resetSizer = new wxBoxSizer(wxHORIZONTAL);
  m_reset = CreateImageButton(m_resetArea, resources, L"reset");
  m_reset->SetToolTip(Translate(L"Reset"));
  qvui::SetReaderName(m_reset, Translate(L"Reset"));
  resetSizer->Add(m_reset, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, FromDIP(10));
  resetSizer->Add(new DriverUIStaticLine(m_resetArea, true), 0, wxEXPAND);
  m_resetArea->SetSizer(resetSizer);
  main->Add(m_resetArea, 0, wxEXPAND);
  main->AddStretchSpacer();
  main->Add(new DriverUIStaticLine(this, true), 0, wxEXPAND);

  m_notificationArea = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, kPagePanelStyle, "panel");
  officeui::SetColours(m_notificationArea, *wxWHITE);
  auto* noteSizer = new wxBoxSizer(wxHORIZONTAL);
  m_notification = new wxBitmapButton(m_notificationArea, wxID_ANY, wxNullBitmap, wxDefaultPosition, wxDefaultSize,
                                      wxBORDER_NONE | wxTRANSPARENT_WINDOW, wxDefaultValidator, "button");
  m_notification->SetLabelText("notification_button");
  officeui::SetColours(m_notification, *wxWHITE);
  noteSizer->Add(m_notification, 0, wxALIGN_CENTER_VERTICAL);
  noteSizer->Add(new DriverUIStaticLine(m_notificationArea, true), 0, wxEXPAND);
  m_notificationArea->SetSizer(noteSizer);
  main->Add(m_notificationArea, 0, wxEXPAND);
  main->Add(FromDIP(10), 0);

  OfficeServerPicture picture;
  if (m_model) m_model->GetServerLogo(picture);
  wxBitmap logo = LogoBitmap(picture);
  const wxSize fitted = FitLogoSize(logo.GetSize(), FromDIP(wxSize(400, 75)));
  if (fitted != logo.GetSize()) logo = wxBitmap(logo.ConvertToImage().Scale(fitted.x, fitted.y, wxIMAGE_QUALITY_NORMAL));
  m_logo = new wxStaticBitmap(this, wxID_ANY, logo, wxDefaultPosition, wxDefaultSize, 0, "staticBitmap");
  main->Add(m_logo, 0, wxALIGN_CENTER_VERTICAL);
  main->Add(FromDIP(10), 0);
  SetSizer(main);

  m_choice->Bind(wxEVT_CHOICE, &OfficeDriverTopHeaderPanel::OnChoice, this);
  m_reset->Bind(wxEVT_BUTTON, &OfficeDriverTopHeaderPanel::OnReset, this);
  m_notification->Bind(wxEVT_BUTTON, &OfficeDriverTopHeaderPanel::OnNotificationButton, this);
  if (m_model) {
    // The status of the moment is shown first, because the signal only tells of later changes.
    UpdateDeviceStatus(m_model->GetCurrentDeviceStatus(), m_model->GetCurrentDeviceStatusText());
    m_statusConnection = m_model->GetDeviceStatusSignal().connect(
        [this](TolvaDeviceStatus status, const String& message) { UpdateDeviceStatus(status, message); });
  }
}

// The slot holds a bare this, and the model is shared and can outlive the header, so the
// connection must end here.
OfficeDriverTopHeaderPanel::~OfficeDriverTopHeaderPanel() { m_statusConnection.disconnect(); }

void OfficeDriverTopHeaderPanel::SetChoices(const std::vector<String>& choices, const String& selected) {
  m_choice->Clear();
  const auto found = std::find(choices.begin(), choices.end(), selected);
  cnlists::AppendEntries(m_choice, cnlists::ToArray(choices));
  // A selected text that is not in the list clears the selection; a text listed twice selects its
  // first entry. wxChoice::SetSelection sends no event, so this does not come back through
  // OnChoice.
  m_choice->SetSelection(found == choices.end() ? wxNOT_FOUND : static_cast<int>(found - choices.begin()));
}

void OfficeDriverTopHeaderPanel::ShowResetButton(bool show, bool enable) {
  m_resetArea->Show(show);
  m_reset->Show(show);
  m_reset->Enable(enable);
  Layout();
}

void OfficeDriverTopHeaderPanel::OnChoice(wxCommandEvent& event) {
  // Sends the text and not the position, so the page has to find the group or preset by its title.
  m_selectionSignal(m_choice->GetStringSelection());
  event.Skip();
}

void OfficeDriverTopHeaderPanel::OnReset(wxCommandEvent&) {
  const int answer = qvos::ShowPrompt(
      Translate(L"The settings will be reset to their default values. Do you wish to continue?"),
      L"Tolva Brisk Driver", wxYES_NO | wxICON_EXCLAMATION, this);
  if (answer != wxYES || !m_model) return;
  // The model goes back first, so whoever handles the command finds the reverted settings in it.
  m_model->ReapplyCurrentPreset();
  QueueOfficeCommand(this, kOfficeSettingsReverted);
}

void OfficeDriverTopHeaderPanel::OnNotificationButton(wxCommandEvent&) {
  if (!m_model) return;
  if (!m_popup) m_popup = new DriverUIPopup(m_notificationArea, FromDIP(300), FromDIP(50));
  const TolvaDeviceStatus status = m_model->GetCurrentDeviceStatus();
  wxBitmap icon;
  if (status == kDeviceError || status == kDeviceWarning)
    icon = officeui::GetScaledBitmap(officeui::ResourcesOf(m_model.get()),
                                     status == kDeviceError ? L"error_16.png" : L"warning_16.png", this);
  const String message = m_model->GetCurrentDeviceStatusText();
  if (message.empty()) return;
  m_popup->SetContent(message, icon);
  m_popup->Popup();
}

// The message is not needed here, since OnNotificationButton asks the model for it at the click.
// An open popup is closed because its text belongs to the former status.
void OfficeDriverTopHeaderPanel::UpdateDeviceStatus(TolvaDeviceStatus status, const String&) {
  if (m_popup && m_popup->IsShown()) m_popup->Dismiss();
  wxBitmap icon;
  if (m_model && m_model->GetResourceManager() && (status == kDeviceError || status == kDeviceWarning))
    icon = officeui::GetScaledBitmap(*m_model->GetResourceManager(),
                                     status == kDeviceError ? L"Notifications-error.png" : L"Notifications-warning.png",
                                     this);
  // Other states, and a picture that can't be loaded, hide the button together with its line.
  if (icon.IsOk() && (status == kDeviceError || status == kDeviceWarning)) {
    m_notification->SetBitmap(icon, wxLEFT);
    m_notificationArea->Show();
  } else {
    m_notificationArea->Hide();
  }
  Layout();
}

// ---- the page ---------------------------------------------------------------------------

OfficeDriverPresetSelectionPanel::OfficeDriverPresetSelectionPanel(wxWindow* parent,
                                                                   std::shared_ptr<OfficeDriverPresetsModel> model,
                                                                   wxWindowID id, const wxPoint& pos,
                                                                   const wxSize& size, long style,
                                                                   const wxString& name)
    : m_model(std::move(model)) {
  if (!wxPanel::Create(parent, id, pos, size, style, name)) return;
  officeui::SetColours(this, wxColour(242, 244, 245));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  m_header = new OfficeDriverTopHeaderPanel(this, m_model, wxID_ANY, wxDefaultPosition, wxDefaultSize, kPagePanelStyle,
                                            "OfficeDriverTopHeaderPanel");
  sizer->Add(m_header, 0, wxEXPAND);
  sizer->Add(new DriverUIStaticLine(this, false), 0, wxEXPAND);
  m_headerConnection = m_header->GetSelectionSignal().connect([this](const String& text) { OnHeaderSelection(text); });
  m_tiles = new OfficeDriverPresetTilesPanel(this, m_model, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                             wxVSCROLL | kPagePanelStyle, "OfficeDriverPresetTilesPanel");
  sizer->Add(m_tiles, 1, wxEXPAND);
  m_edit = new OfficeDriverPresetEditPanel(this, m_model, wxID_ANY, wxDefaultPosition, wxDefaultSize, kPagePanelStyle,
                                           "OfficeDriverPresetEditPanel");
  // The page starts with the tiles. Both panels have proportion 1, and a hidden window takes no
  // room in a sizer, so the one shown fills the space.
  m_edit->Hide();
  sizer->Add(m_edit, 1, wxEXPAND);
  sizer->Add(new DriverUIStaticLine(this, false), 0, wxEXPAND);
  m_copies = new OfficeDriverPresetSelectionPropertyPanel(this, m_model, wxID_ANY, wxDefaultPosition,
                                                          wxSize(-1, FromDIP(50)), kPagePanelStyle,
                                                          "OfficeDriverPresetSelectionPropertyPanel");
  sizer->Add(m_copies, 0, wxEXPAND);
  SetSizer(sizer);
  if (m_model) {
    // The order of this list is the order of the titles in the header. A group without a name is
    // left out, and the titles are collected once, here.
    for (int32_t group : {kPresetGroupAll, kPresetGroupFactory, kPresetGroupCustom}) {
      auto found = m_model->GetPresetGroupNames().find(group);
      if (found != m_model->GetPresetGroupNames().end()) m_groupTitles.emplace_back(group, found->second);
    }
  }
}

OfficeDriverPresetSelectionPanel::~OfficeDriverPresetSelectionPanel() = default;

bool OfficeDriverPresetSelectionPanel::IsShowingTiles() const { return m_tiles->IsShown(); }

void OfficeDriverPresetSelectionPanel::ShowPresets() {
  std::vector<String> choices;
  String selected;
  for (const auto& entry : m_groupTitles) {
    std::shared_ptr<PresetGroupData> group = m_model->GetPresetGroup(entry.first);
    if (!group || group->GetPresets().empty()) continue;
    choices.push_back(entry.second);
    if (entry.first == m_model->GetCurrentPresetGroup()) selected = entry.second;
  }
  // Reached when the current group is empty or has no title: the group of the first title then
  // becomes the current one in the model too.
  if (selected.empty() && !m_groupTitles.empty()) {
    m_model->SetCurrentPresetGroup(m_groupTitles.front().first);
    selected = m_groupTitles.front().second;
  }
  // A command among the group titles; OnHeaderSelection knows it by the same translated text, so
  // the two literals must stay equal.
  choices.push_back(Translate(L"Manage presets..."));
  m_header->SetChoices(choices, selected);
  m_header->ShowResetButton(false, false);
  m_tiles->SelectCurrentPresetTile();
  m_edit->Hide();
  m_tiles->Show();
  Layout();
}

// Fills the header with the presets of the current group, then swaps the panels. If that group has
// no title entry, the choice keeps its former content but the editor still opens.
void OfficeDriverPresetSelectionPanel::ShowPresetSettings() {
  for (const auto& entry : m_groupTitles) {
    if (entry.first != m_model->GetCurrentPresetGroup()) continue;
    std::vector<String> choices;
    String selected;
    if (std::shared_ptr<PresetGroupData> group = m_model->GetPresetGroup(entry.first))
      for (const std::shared_ptr<PresetData>& preset : group->GetPresets()) {
        choices.push_back(preset->GetTitle());
        if (preset->GetId() == m_model->GetCurrentPresetName()) selected = preset->GetTitle();
      }
    m_header->SetChoices(choices, selected);
    const bool unsaved = m_model->HasUnsavedChanges();
    m_header->ShowResetButton(unsaved, unsaved);
    break;
  }
  m_tiles->Hide();
  m_edit->Show();
  Layout();
  // Comes after Layout, when the editor is visible and has its size. Passing false lets the editor
  // decide anew whether the other settings are open.
  m_edit->UpdateSettings(false);
}

void OfficeDriverPresetSelectionPanel::UpdateChangeState(bool changed, bool enable) {
  // Over the tiles the reset button stays hidden, whatever the settings report.
  if (!m_tiles->IsShown()) m_header->ShowResetButton(changed, enable);
}

void OfficeDriverPresetSelectionPanel::ApplyCopies() {
  if (m_copies) m_copies->ApplyCopies();
}

void OfficeDriverPresetSelectionPanel::OnPresetsChanged() {
  // The tiles are refreshed even while hidden, so they are up to date at the next switch.
  m_tiles->RefreshTiles();
  if (!m_tiles->IsShown()) ShowPresetSettings();
}

void OfficeDriverPresetSelectionPanel::OnSettingsReverted() {
  if (!m_tiles->IsShown()) ShowPresetSettings();
}

void OfficeDriverPresetSelectionPanel::OnHeaderSelection(const String& text) {
  if (!m_tiles->IsShown()) {
    m_model->SetCurrentPreset(m_model->GetPresetIdByTitle(text));
    m_edit->UpdateSettings(false);
    return;
  }
  if (text == Translate(L"Manage presets...")) {
    {
      // The inner block destroys the dialog before the views are rebuilt.
      OfficeDriverManagePresetsDlg dialog(this, m_model);
      dialog.ShowModal();
    }
    QueueOfficeCommand(this, kOfficePresetReplaced);
    // Rebuilds the choice, which still shows the manage entry, from the presets as the dialog left
    // them.
    ShowPresets();
    return;
  }
  bool currentInGroup = false;
  for (const auto& entry : m_groupTitles) {
    if (entry.second != text) continue;
    m_model->SetCurrentPresetGroup(entry.first);
    std::shared_ptr<PresetGroupData> group = m_model->GetPresetGroup(entry.first);
    if (!group || group->GetPresets().empty()) continue;
    for (const std::shared_ptr<PresetData>& preset : group->GetPresets())
      if (preset->GetId() == m_model->GetCurrentPresetName()) currentInGroup = true;
    // A current preset that is also in the new group is kept; else the group's first one takes
    // over. Going from a group with A to one with B and C selects B.
    if (!currentInGroup) m_model->SetCurrentPreset(group->GetPresets().front()->GetId());
  }
  m_tiles->ShowCurrentGroupTiles();
  // Left out when the current preset was found in the group, as the model's preset has not changed
  // then.
  if (!currentInGroup) m_tiles->SelectCurrentPresetTile();
}
