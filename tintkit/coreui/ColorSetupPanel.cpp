#include "tintkit/coreui/ColorSetupPanel.h"

#include <wx/dcbuffer.h>
#include <wx/intl.h>
#include <wx/settings.h>
#include <wx/sizer.h>

wxDEFINE_EVENT(COLOR_FLOW_HOVER_EVENT, wxCommandEvent);

namespace {

const int kHeadingHeight = 26;
const wxColour kDark(72, 72, 72);
const wxColour kBody(250, 250, 250);

wxChoice* MakeList(wxWindow* parent, int id) {
  auto* list = new wxChoice(parent, id);
  list->SetMinSize(wxSize(parent->FromDIP(120), -1));
  return list;
}

// Puts the list's items, selection and enabled state into the control.
void ShowList(wxChoice* control, const FlowList& list, bool controlsEnabled) {
  wxArrayString shown = control->GetStrings();
  if (shown != list.items) control->Set(list.items);
  control->SetSelection(list.selection);
  control->Enable(list.enabled && controlsEnabled && !list.items.empty());
}

void Select(wxChoice* control, const String& name) { control->SetSelection(control->FindString(name, true)); }

}  // namespace

ColorSourceTile::ColorSourceTile(wxWindow* parent, int id, const String& title, int height)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER, "panel"), m_title(title) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  SetLabel(title);
  SetBackgroundColour(*wxWHITE);
  // The native lists are taller than the drawn ones: the tile is at least
  // its height and grows with its controls.
  m_minHeight = FromDIP(height);
  Bind(wxEVT_PAINT, &ColorSourceTile::OnPaint, this);
  Bind(wxEVT_ENTER_WINDOW, &ColorSourceTile::OnEnter, this);
  Bind(wxEVT_SIZE, [this](wxSizeEvent&) {
    Layout();
    Refresh();
  });
}

wxSize ColorSourceTile::DoGetBestSize() const {
  wxSize best = wxPanel::DoGetBestSize();
  if (best.y < m_minHeight) best.y = m_minHeight;
  return best;
}

void ColorSourceTile::SetTitle(const String& title) {
  m_title = title;
  Refresh();
}

void ColorSourceTile::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  wxSize size = GetClientSize();
  int band = FromDIP(kHeadingHeight);
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(*wxWHITE_BRUSH);
  dc.DrawRectangle(0, 0, size.x, size.y);
  // The body with its dark left and bottom edges, then the heading band.
  dc.SetBrush(wxBrush(kBody));
  dc.SetPen(wxPen(kDark));
  dc.DrawRoundedRectangle(0, 0, size.x, size.y, FromDIP(6));
  dc.GradientFillLinear(wxRect(1, 2, size.x - 2, band - 2), kDark, wxColour(89, 89, 89), wxSOUTH);
  dc.SetPen(wxPen(wxColour(110, 110, 110)));
  dc.DrawLine(FromDIP(4), 1, size.x - FromDIP(4), 1);
  wxFont bold = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).Bold();
  dc.SetFont(bold);
  dc.SetTextForeground(*wxWHITE);
  dc.DrawText(m_title, FromDIP(10), (band - dc.GetCharHeight()) / 2 + 1);
}

void ColorSourceTile::OnEnter(wxMouseEvent& event) {
  wxCommandEvent hover(COLOR_FLOW_HOVER_EVENT, GetId());
  hover.SetEventObject(this);
  hover.ResumePropagation(wxEVENT_PROPAGATE_MAX);
  GetEventHandler()->ProcessEvent(hover);
  event.Skip();
}

namespace {

// Heading space, then rows of controls indented under it.
wxBoxSizer* TileSizer(ColorSourceTile* tile) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->AddSpacer(tile->FromDIP(kHeadingHeight + 4));
  return sizer;
}

void AddRow(wxBoxSizer* sizer, wxWindow* control, int indent) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->AddSpacer(control->FromDIP(indent));
  row->Add(control, 1, wxEXPAND | wxRIGHT, control->FromDIP(6));
  sizer->Add(row, 0, wxEXPAND | wxBOTTOM, control->FromDIP(4));
}

// The two sides' buttons carry their own mnemonics.
wxBoxSizer* ModeRow(wxWindow* parent, int sourceId, int linkId, wxRadioButton*& source, wxRadioButton*& link) {
  bool cmyk = sourceId == ID_CMYK_SOURCE_MODE;
  source = new wxRadioButton(parent, sourceId, wxGetTranslation(cmyk ? "&Source" : "So&urce"), wxDefaultPosition,
                             wxDefaultSize, wxRB_GROUP);
  link = new wxRadioButton(parent, linkId, wxGetTranslation(cmyk ? "Device &Link" : "Device Li&nk"));
  source->SetValue(true);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->AddSpacer(parent->FromDIP(8));
  row->Add(source, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, parent->FromDIP(12));
  row->Add(link, 0, wxALIGN_CENTER_VERTICAL);
  return row;
}

}  // namespace

CMYKSourceTile::CMYKSourceTile(wxWindow* parent)
    : ColorSourceTile(parent, ID_CMYK_TILE, wxGetTranslation("CMYK / Grayscale"), 106) {
  wxBoxSizer* sizer = TileSizer(this);
  sizer->Add(ModeRow(this, ID_CMYK_SOURCE_MODE, ID_CMYK_LINK_MODE, sourceButton, linkButton), 0, wxBOTTOM,
             FromDIP(4));
  source = MakeList(this, ID_CMYK_SOURCE);
  method = MakeList(this, ID_CMYK_METHOD);
  AddRow(sizer, source, 8);
  AddRow(sizer, method, 8);
  SetSizer(sizer);
}

void CMYKSourceTile::DisableControls() {
  m_controlsEnabled = false;
  for (wxWindow* w : {static_cast<wxWindow*>(sourceButton), static_cast<wxWindow*>(linkButton),
                      static_cast<wxWindow*>(source), static_cast<wxWindow*>(method)})
    w->Disable();
}

RGBSourceTile::RGBSourceTile(wxWindow* parent)
    : ColorSourceTile(parent, ID_RGB_TILE, wxGetTranslation("RGB / LAB"), 106) {
  wxBoxSizer* sizer = TileSizer(this);
  sizer->Add(ModeRow(this, ID_RGB_SOURCE_MODE, ID_RGB_LINK_MODE, sourceButton, linkButton), 0, wxBOTTOM,
             FromDIP(4));
  source = MakeList(this, ID_RGB_SOURCE);
  intent = MakeList(this, ID_RGB_INTENT);
  AddRow(sizer, source, 8);
  AddRow(sizer, intent, 8);
  SetSizer(sizer);
}

void RGBSourceTile::DisableControls() {
  m_controlsEnabled = false;
  for (wxWindow* w : {static_cast<wxWindow*>(sourceButton), static_cast<wxWindow*>(linkButton),
                      static_cast<wxWindow*>(source), static_cast<wxWindow*>(intent)})
    w->Disable();
}

SpotColorSourceTile::SpotColorSourceTile(wxWindow* parent)
    : ColorSourceTile(parent, ID_SPOT_TILE, wxGetTranslation("Spot Color"), 63) {
  wxBoxSizer* sizer = TileSizer(this);
  matching = new wxCheckBox(this, ID_SPOT_MATCHING, wxGetTranslation("S&pot color matching"), wxDefaultPosition,
                            wxDefaultSize, 0, wxDefaultValidator, "check");
  matching->SetToolTip(wxGetTranslation("Spot color matching"));
  sizer->Add(matching, 0, wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(8));
  SetSizer(sizer);
}

GrayAndBlackTile::GrayAndBlackTile(wxWindow* parent)
    : ColorSourceTile(parent, ID_GRAY_TILE, wxGetTranslation("Gray and black"), 85) {
  wxBoxSizer* sizer = TileSizer(this);
  m_grayPanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
  m_grayPanel->SetBackgroundColour(kBody);
  auto* grid = new wxFlexGridSizer(2, FromDIP(4), FromDIP(5));
  grid->AddGrowableCol(1, 1);
  auto* rgbLabel = new wxStaticText(m_grayPanel, ID_RGB_GRAY_LABEL, wxGetTranslation("RGB"));
  rgbGray = MakeList(m_grayPanel, ID_RGB_GRAY);
  auto* cmykLabel = new wxStaticText(m_grayPanel, ID_CMYK_GRAY_LABEL, wxGetTranslation("CMYK"));
  cmykGray = MakeList(m_grayPanel, ID_CMYK_GRAY);
  grid->Add(rgbLabel, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, FromDIP(5));
  grid->Add(rgbGray, 1, wxEXPAND | wxRIGHT, FromDIP(6));
  grid->Add(cmykLabel, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, FromDIP(5));
  grid->Add(cmykGray, 1, wxEXPAND | wxRIGHT, FromDIP(6));
  m_grayPanel->SetSizer(grid);

  m_blackPanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
  m_blackPanel->SetBackgroundColour(kBody);
  auto* column = new wxBoxSizer(wxVERTICAL);
  blackText = MakeList(m_blackPanel, ID_BLACK_TEXT);
  overprint = MakeList(m_blackPanel, ID_BLACK_OVERPRINT);
  AddRow(column, blackText, 20);
  AddRow(column, overprint, 40);
  m_blackPanel->SetSizer(column);
  m_blackPanel->Hide();

  sizer->Add(m_grayPanel, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(2));
  sizer->Add(m_blackPanel, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(2));
  SetSizer(sizer);
}

void GrayAndBlackTile::ShowBlackFace() {
  m_blackFace = true;
  SetTitle(wxGetTranslation("Black"));
  m_grayPanel->Hide();
  m_blackPanel->Show();
  Layout();
}

void GrayAndBlackTile::DisableControls() {
  m_controlsEnabled = false;
  for (wxChoice* w : {rgbGray, cmykGray, blackText, overprint}) w->Disable();
}

OutputProfileTile::OutputProfileTile(wxWindow* parent)
    : ColorSourceTile(parent, ID_OUTPUT_TILE, wxGetTranslation("Output Profile"), 85) {
  wxBoxSizer* sizer = TileSizer(this);
  output = MakeList(this, ID_OUTPUT_PROFILE);
  AddRow(sizer, output, 8);
  SetSizer(sizer);
}

ColorSetupPanel::ColorSetupPanel(wxWindow* parent, ColorSetupData& data, bool jobMode)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER, "panel"),
      m_data(data),
      m_jobMode(jobMode),
      m_rules(data, m_shown) {
  SetBackgroundColour(*wxWHITE);
  m_tileCmyk = new CMYKSourceTile(this);
  m_tileRgb = new RGBSourceTile(this);
  m_tileSpot = new SpotColorSourceTile(this);
  m_tileGray = new GrayAndBlackTile(this);
  m_tileOutput = new OutputProfileTile(this);

  auto* card = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
  card->SetBackgroundColour(wxColour(248, 248, 248));
  auto* cardSizer = new wxBoxSizer(wxVERTICAL);
  m_description = new wxStaticText(card, wxID_ANY, wxString());
  m_warning = new wxStaticText(card, wxID_ANY, wxString());
  m_warning->SetForegroundColour(wxColour(160, 60, 0));
  cardSizer->Add(m_description, 1, wxEXPAND | wxALL, FromDIP(8));
  cardSizer->Add(m_warning, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(8));
  card->SetSizer(cardSizer);

  auto* sources = new wxBoxSizer(wxVERTICAL);
  for (wxWindow* tile : {static_cast<wxWindow*>(m_tileCmyk), static_cast<wxWindow*>(m_tileRgb),
                         static_cast<wxWindow*>(m_tileSpot), static_cast<wxWindow*>(m_tileGray)})
    sources->Add(tile, 0, wxEXPAND | wxBOTTOM, FromDIP(9));
  auto* outputs = new wxBoxSizer(wxVERTICAL);
  outputs->Add(m_tileOutput, 0, wxEXPAND | wxBOTTOM, FromDIP(9));
  outputs->Add(card, 1, wxEXPAND);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(sources, 1, wxEXPAND | wxALL, FromDIP(9));
  row->AddSpacer(FromDIP(40));
  row->Add(outputs, 1, wxEXPAND | wxALL, FromDIP(9));
  SetSizer(row);

  Bind(wxEVT_RADIOBUTTON, &ColorSetupPanel::OnModeButton, this);
  Bind(wxEVT_CHOICE, &ColorSetupPanel::OnChoice, this);
  Bind(wxEVT_CHECKBOX, &ColorSetupPanel::OnSpot, this, ID_SPOT_MATCHING);
  Bind(COLOR_FLOW_HOVER_EVENT, &ColorSetupPanel::OnHover, this);
}

void ColorSetupPanel::Initialize(const TintkitSettings& record, const TintkitOptions& c) {
  m_shown.cmykSource.Fill(c.simulationNames);
  m_shown.rgbSource.Fill(c.rgbOverrideNames);
  m_shown.output.Fill(c.outProfileNames);
  m_shown.method.Fill(c.simSpeedNames);
  m_tileCmyk->method->Show(c.simSpeedNames.size() >= 2);
  m_tileRgb->intent->Set(c.colorRendDictNames);
  m_shown.rgbGray.Fill(c.hasKOnlyGrayRGB ? c.kOnlyGrayRGBNames : wxArrayString());
  m_shown.rgbGray.enabled = c.hasKOnlyGrayRGB && !c.kOnlyGrayRGBNames.empty();
  m_shown.rgbGrayOffered = m_shown.rgbGray.enabled;
  m_shown.cmykGray.Fill(c.hasKOnlyGrayCMYK ? c.kOnlyGrayCMYKNames : wxArrayString());
  m_shown.cmykGray.enabled = c.hasKOnlyGrayCMYK && !c.kOnlyGrayCMYKNames.empty();
  m_shown.cmykGrayOffered = m_shown.cmykGray.enabled;
  if (!c.hasKOnlyGrayRGB && !c.hasKOnlyGrayCMYK) {
    m_tileGray->ShowBlackFace();
    if (c.hasPureBlack)
      m_tileGray->blackText->Set(c.pureBlackNames);
    else
      m_tileGray->blackText->Disable();
    m_tileGray->overprint->Set(c.blkOvpCtrlNames);
  }
  m_shown.cmykLinkButtonEnabled = m_data.HasCmykDeviceLinks();
  m_shown.rgbLinkButtonEnabled = m_data.HasRgbDeviceLinks();
  m_shown.rememberedCmykSource = record.simulation;
  m_shown.rememberedRgbSource = record.rgbOverride;
  SetValues(record);
  Layout();
}

void ColorSetupPanel::SetDefaults(const TintkitSettings& record) {
  m_shown.cmykSource.defaultItem = record.simulation;
  m_shown.rgbSource.defaultItem = record.rgbOverride;
  m_shown.output.defaultItem = record.outProfile;
  m_shown.method.defaultItem = record.simSpeed;
  m_shown.rgbGray.defaultItem = record.kOnlyGrayRGB;
  m_shown.cmykGray.defaultItem = record.kOnlyGrayCMYK;
  m_blackOverprintDefault = record.blkOvpCtrl;
}

void ColorSetupPanel::SetValues(const TintkitSettings& record) {
  if (!m_shown.cmykLinkMode) m_shown.cmykSource.Select(record.simulation);
  if (!m_shown.rgbLinkMode) m_shown.rgbSource.Select(record.rgbOverride);
  m_shown.output.Select(record.outProfile);
  String key = m_data.TranslateProfileChoice(kTintSimulation, record.simulation, true);
  if (key != "NONE" && key != "SIMNONE" && key != "MATCHCOPY") m_rules.UpdateMethodState(true);
  if (!m_shown.method.Select(record.simSpeed)) m_shown.method.selection = -1;
  if (!m_shown.rgbGray.Select(record.kOnlyGrayRGB)) m_shown.rgbGray.selection = -1;
  if (!m_shown.cmykGray.Select(record.kOnlyGrayCMYK)) m_shown.cmykGray.selection = -1;
  Select(m_tileRgb->intent, record.colorRendDict);
  SetBlackValues(record.pureBlack, record.blkOvpCtrl);
  m_shown.spotChecked = record.spotColors != 0;
  m_shown.separate = record.rgbSep != 0;
  ShowState();
}

void ColorSetupPanel::ResetSourceLists(const TintkitSettings& record) {
  m_shown.cmykLinkMode = m_shown.rgbLinkMode = false;
  m_shown.cmykSource.Fill(m_data.GetCmykProfileNames());
  m_shown.rgbSource.Fill(m_data.GetRgbProfileNames());
  m_shown.rememberedCmykSource = record.simulation;
  m_shown.rememberedRgbSource = record.rgbOverride;
  m_rules.ClearLinkMark();
  SetValues(record);
}

// No overprint for the black text settings that keep no pure black.
void ColorSetupPanel::SetBlackValues(const String& text, const String& overprint) {
  wxChoice* list = m_tileGray->overprint;
  Select(m_tileGray->blackText, text);
  Select(list, overprint);
  String key = m_data.TranslateChoice(kTintPureBlack, text, true);
  if (key == "OFF" || key == "BLACKRICHON" || key == "BLACKNORMAL") {
    list->SetSelection(wxNOT_FOUND);
    list->Disable();
    return;
  }
  list->Enable(list->GetCount() > 0);
  if (overprint.empty() || list->GetSelection() == wxNOT_FOUND) {
    int at = m_blackOverprintDefault.empty() ? wxNOT_FOUND : list->FindString(m_blackOverprintDefault, true);
    list->SetSelection(at != wxNOT_FOUND ? at : (list->GetCount() ? 0 : wxNOT_FOUND));
  }
}

void ColorSetupPanel::SelectCmykLinkMode() {
  m_rules.SelectCmykLinkMode();
  ShowState();
}
void ColorSetupPanel::SelectRgbLinkMode() {
  m_rules.SelectRgbLinkMode();
  ShowState();
}
void ColorSetupPanel::SelectDeviceLink(const String& name, bool cmyk) {
  m_rules.SelectDeviceLink(name, cmyk);
  ShowState();
}
void ColorSetupPanel::OnOutputProfileChanged(const String& output) {
  m_rules.OnOutputProfileChanged(output);
  ShowState();
}
void ColorSetupPanel::UpdateLinkMarks(bool cmykActive, bool rgbActive) {
  m_rules.UpdateLinkMarks(cmykActive, rgbActive);
  ShowState();
}
void ColorSetupPanel::SyncLinkState() {
  m_rules.SyncLinkState();
  ShowState();
}
void ColorSetupPanel::UpdateSpotRoute() { m_rules.UpdateSpotRoute(); }

void ColorSetupPanel::DisableAll() {
  m_shown.controlsEnabled = false;
  m_tileCmyk->DisableControls();
  m_tileRgb->DisableControls();
  m_tileGray->DisableControls();
  m_tileSpot->matching->Disable();
  m_tileOutput->output->Disable();
}

void ColorSetupPanel::ShowState() {
  bool enabled = m_shown.controlsEnabled;
  ShowList(m_tileCmyk->source, m_shown.cmykSource, enabled);
  ShowList(m_tileCmyk->method, m_shown.method, enabled && m_tileCmyk->ControlsEnabled());
  ShowList(m_tileRgb->source, m_shown.rgbSource, enabled);
  ShowList(m_tileOutput->output, m_shown.output, enabled);
  if (!m_tileGray->BlackFace()) {
    ShowList(m_tileGray->rgbGray, m_shown.rgbGray, enabled && m_tileGray->ControlsEnabled());
    ShowList(m_tileGray->cmykGray, m_shown.cmykGray, enabled && m_tileGray->ControlsEnabled());
  }
  m_tileCmyk->linkButton->SetValue(m_shown.cmykLinkMode);
  m_tileCmyk->sourceButton->SetValue(!m_shown.cmykLinkMode);
  m_tileCmyk->linkButton->Enable(enabled && m_shown.cmykLinkButtonEnabled);
  m_tileRgb->linkButton->SetValue(m_shown.rgbLinkMode);
  m_tileRgb->sourceButton->SetValue(!m_shown.rgbLinkMode);
  m_tileRgb->linkButton->Enable(enabled && m_shown.rgbLinkButtonEnabled);
  m_tileSpot->matching->SetValue(m_shown.spotChecked);
  String message = m_rules.BuildInterlockMessage();
  message.Trim();
  if (m_warning->GetLabel() != message) {
    m_warning->SetLabel(message);
    m_warning->Wrap(m_warning->GetParent()->GetClientSize().x - FromDIP(16));
    m_warning->GetParent()->Layout();
  }
}

void ColorSetupPanel::OnModeButton(wxCommandEvent& event) {
  switch (event.GetId()) {
    case ID_CMYK_SOURCE_MODE:
      if (m_shown.cmykLinkMode) m_rules.SelectCmykSourceMode();
      break;
    case ID_CMYK_LINK_MODE:
      if (!m_shown.cmykLinkMode) m_rules.SelectCmykLinkMode();
      break;
    case ID_RGB_SOURCE_MODE:
      if (m_shown.rgbLinkMode) m_rules.SelectRgbSourceMode();
      break;
    case ID_RGB_LINK_MODE:
      if (!m_shown.rgbLinkMode) m_rules.SelectRgbLinkMode();
      break;
  }
  ShowState();
  event.Skip();
}

void ColorSetupPanel::OnChoice(wxCommandEvent& event) {
  auto* control = wxDynamicCast(event.GetEventObject(), wxChoice);
  int at = control ? control->GetSelection() : wxNOT_FOUND;
  switch (event.GetId()) {
    case ID_CMYK_SOURCE:
      m_shown.cmykSource.selection = at;
      m_rules.OnCmykSourceChanged(m_shown.cmykSource.Shown());
      break;
    case ID_RGB_SOURCE:
      m_shown.rgbSource.selection = at;
      m_rules.OnRgbSourceChanged(m_shown.rgbSource.Shown());
      break;
    case ID_OUTPUT_PROFILE:
      m_shown.output.selection = at;
      m_rules.OnOutputProfileChanged(m_shown.output.Shown());
      break;
    case ID_CMYK_METHOD:
      m_shown.method.selection = at;
      break;
    case ID_RGB_GRAY:
      m_shown.rgbGray.selection = at;
      break;
    case ID_CMYK_GRAY:
      m_shown.cmykGray.selection = at;
      break;
    case ID_BLACK_TEXT:
      SetBlackValues(event.GetString(), GetBlackOverprint());
      break;
  }
  ShowState();
  event.Skip();
}

void ColorSetupPanel::OnSpot(wxCommandEvent& event) {
  m_shown.spotChecked = event.IsChecked();
  event.Skip();
}

void ColorSetupPanel::OnHover(wxCommandEvent& event) {
  String text;
  if (DescribeOption(event.GetId(), m_jobMode, *this, text)) {
    m_description->SetLabel(text);
    m_description->Wrap(m_description->GetParent()->GetClientSize().x - FromDIP(16));
    m_description->GetParent()->Layout();
  }
}

String ColorSetupPanel::GetOptionValue(int32_t code) const {
  switch (code) {
    case kTintRGBOverride: return GetRgbSource();
    case kTintColorRendDict: return GetIntent();
    case kTintSimulation: return GetCmykSource();
    case kTintSimSpeed: return GetMethod();
    case kTintOutProfile: return GetOutputProfile();
    case kTintPureBlack: return GetBlackText();
    case kTintBlkOvpCtrl: return GetBlackOverprint();
    case kTintKOnlyGrayRGB: return GetRgbGray();
    case kTintKOnlyGrayCMYK: return GetCmykGray();
    default: return String();
  }
}

String ColorSetupPanel::OptionKey(int32_t code, const String& text) const {
  if (code == kTintRGBOverride || code == kTintSimulation) return m_data.TranslateProfileChoice(code, text, true);
  return m_data.TranslateChoice(code, text, true);
}
