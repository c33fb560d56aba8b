#include "tintkit/coreui/ColorProcessFlowView.h"

#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/settings.h>

#include "platform/os/Prompt.h"

namespace {

const wxString kCatalog = "Tintkit";

wxButton* BoldButton(wxWindow* parent, int id, const wxString& label) {
  auto* button = new wxButton(parent, id, label, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "button");
  button->SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).Bold());
  return button;
}

}  // namespace

ColorProcessFlowView::ColorProcessFlowView(wxWindow* parent, wxWindowID id, ITintkit2* kit, bool showFlow)
    : wxPanel(parent, id, showFlow ? wxDefaultPosition : wxPoint(500, 500), wxDefaultSize,
              wxTAB_TRAVERSAL | wxNO_BORDER, "panel"),
      m_data(new ColorSetupData(kit, true)),
      m_showFlow(showFlow) {
  if (wxLocale* locale = wxGetLocale())
    if (!locale->IsLoaded(kCatalog)) locale->AddCatalog(kCatalog);
  SetBackgroundColour(*wxWHITE);
  if (m_showFlow) {
    parent->SetLabel(wxGetTranslation("Color Management"));
    CreateControls();
  }
  LoadValues();

  for (int id : {ID_CMYK_SOURCE_MODE, ID_CMYK_LINK_MODE, ID_RGB_SOURCE_MODE, ID_RGB_LINK_MODE})
    Bind(wxEVT_RADIOBUTTON, &ColorProcessFlowView::OnControlChange, this, id);
  for (int id : {ID_CMYK_SOURCE, ID_CMYK_METHOD, ID_RGB_SOURCE, ID_RGB_INTENT, ID_RGB_GRAY, ID_CMYK_GRAY,
                 ID_BLACK_TEXT, ID_BLACK_OVERPRINT, ID_OUTPUT_PROFILE})
    Bind(wxEVT_CHOICE, &ColorProcessFlowView::OnControlChange, this, id);
  Bind(wxEVT_CHECKBOX, &ColorProcessFlowView::OnControlChange, this, ID_SPOT_MATCHING);
  Bind(wxEVT_BUTTON, &ColorProcessFlowView::OnOK, this, wxID_OK);
  Bind(wxEVT_BUTTON, &ColorProcessFlowView::OnCancel, this, wxID_CANCEL);
  Bind(wxEVT_BUTTON, &ColorProcessFlowView::OnDefaults, this, ID_DEFAULTS_BUTTON);
  Bind(wxEVT_SIZE, &ColorProcessFlowView::OnSize, this);
}

void ColorProcessFlowView::CreateControls() {
  Freeze();
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  m_flow = new ColorSetupPanel(this, *m_data, m_data->IsJobMode());

  auto* row = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
  row->SetBackgroundColour(wxColour(45, 45, 45));
  auto* rowSizer = new wxBoxSizer(wxHORIZONTAL);
  m_defaults = BoldButton(row, ID_DEFAULTS_BUTTON, wxGetTranslation("Server &Defaults"));
  auto* ok = new wxButton(row, wxID_OK, wxGetTranslation("OK"));
  auto* cancel = new wxButton(row, wxID_CANCEL, wxGetTranslation("Cancel"));
  ok->SetDefault();
  rowSizer->AddSpacer(FromDIP(4));
  rowSizer->Add(m_defaults, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, FromDIP(8));
  rowSizer->AddStretchSpacer(1);
  rowSizer->Add(ok, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, FromDIP(12));
  rowSizer->Add(cancel, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, FromDIP(10));
  auto* rowColumn = new wxBoxSizer(wxVERTICAL);
  rowColumn->Add(rowSizer, 0, wxEXPAND | wxTOP | wxBOTTOM, FromDIP(5));
  row->SetSizerAndFit(rowColumn);

  sizer->AddSpacer(FromDIP(2));
  sizer->Add(m_flow, 1, wxEXPAND | wxLEFT | wxRIGHT, FromDIP(5));
  sizer->AddSpacer(FromDIP(2));
  sizer->Add(row, 0, wxEXPAND);
  SetSizer(sizer);
  sizer->SetSizeHints(this);
  Layout();
  Thaw();
  Refresh();
}

// Enters the link mode of each active side and takes that side's source from
// the device link its list now shows.
void ColorProcessFlowView::EnterLinkModes(bool cmykActive, bool rgbActive) {
  TintkitSettings& w = m_data->Working();
  if (cmykActive) {
    m_flow->SelectCmykLinkMode();
    w.simulation = ColorSetupData::GetDeviceLinkSourceProfile(m_data->CmykDeviceLinks(), m_flow->GetCmykSource());
  }
  if (rgbActive) {
    m_flow->SelectRgbLinkMode();
    w.rgbOverride = ColorSetupData::GetDeviceLinkSourceProfile(m_data->RgbDeviceLinks(), m_flow->GetRgbSource());
  }
}

void ColorProcessFlowView::LoadValues() {
  m_data->Load();
  if (!m_showFlow || !m_flow) return;
  m_flow->Initialize(m_data->Working(), m_data->Choices());
  m_flow->SetDefaults(m_data->DefaultsMarks());
  bool cmyk = false, rgb = false;
  m_data->FindActiveDeviceLinks(m_data->Working(), false, cmyk, rgb);
  m_flow->SetValues(m_data->Working());
  String output = m_data->Working().outProfile;
  EnterLinkModes(cmyk, rgb);
  if (cmyk != rgb)
    m_flow->SelectDeviceLink(cmyk ? m_data->CmykDeviceLinkName() : m_data->RgbDeviceLinkName(), cmyk);
  m_flow->OnOutputProfileChanged(output);
  m_flow->UpdateLinkMarks(m_data->CmykLinkActive(), m_data->RgbLinkActive());
  m_flow->SyncLinkState();
  m_flow->UpdateSpotRoute();
  if (!m_editable) {
    m_defaults->Disable();
    m_flow->DisableAll();
  }
}

void ColorProcessFlowView::OnControlChange(wxCommandEvent& event) {
  if (!m_flow) return;
  TintkitSettings changed = m_data->Working();
  const ColorSetupData& d = *m_data;
  bool cmykLink = d.CmykLinkActive(), rgbLink = d.RgbLinkActive();
  auto cmykLinkSource = [&] { return ColorSetupData::GetDeviceLinkSourceProfile(d.CmykDeviceLinks(), m_flow->GetCmykSource()); };
  auto rgbLinkSource = [&] { return ColorSetupData::GetDeviceLinkSourceProfile(d.RgbDeviceLinks(), m_flow->GetRgbSource()); };
  int id = event.GetId();
  switch (id) {
    case ID_CMYK_SOURCE_MODE:
      cmykLink = false;
      changed.outProfile = m_flow->GetOutputProfile();
      changed.simulation = m_flow->GetCmykSource();
      break;
    case ID_CMYK_LINK_MODE:
      cmykLink = true;
      changed.simulation = cmykLinkSource();
      changed.outProfile = m_flow->GetOutputProfile();
      break;
    case ID_CMYK_SOURCE:
      changed.simulation = cmykLink ? cmykLinkSource() : String(event.GetString());
      changed.outProfile = m_flow->GetOutputProfile();
      break;
    case ID_CMYK_METHOD: changed.simSpeed = event.GetString(); break;
    case ID_RGB_SOURCE_MODE:
      rgbLink = false;
      changed.outProfile = m_flow->GetOutputProfile();
      changed.rgbOverride = m_flow->GetRgbSource();
      break;
    case ID_RGB_LINK_MODE:
      rgbLink = true;
      changed.rgbOverride = rgbLinkSource();
      changed.outProfile = m_flow->GetOutputProfile();
      break;
    case ID_RGB_SOURCE:
      changed.rgbOverride = rgbLink ? rgbLinkSource() : String(event.GetString());
      changed.outProfile = m_flow->GetOutputProfile();
      break;
    case ID_RGB_INTENT: changed.colorRendDict = event.GetString(); break;
    case ID_SPOT_MATCHING: changed.spotColors = event.IsChecked() ? 1 : 0; break;
    case ID_RGB_GRAY: changed.kOnlyGrayRGB = event.GetString(); break;
    case ID_CMYK_GRAY: changed.kOnlyGrayCMYK = event.GetString(); break;
    case ID_BLACK_TEXT:
      changed.pureBlack = event.GetString();
      changed.blkOvpCtrl = m_flow->GetBlackOverprint();
      break;
    case ID_BLACK_OVERPRINT: changed.blkOvpCtrl = event.GetString(); break;
    case ID_OUTPUT_PROFILE:
      changed.outProfile = event.GetString();
      if (rgbLink) changed.rgbOverride = rgbLinkSource();
      if (cmykLink) changed.simulation = cmykLinkSource();
      break;
    default: return;
  }
  m_data->SetDeviceLinkStates(cmykLink, rgbLink);
  if (m_data->IsJobMode())
    m_data->CommitChange(changed);
  else
    m_data->SetWorkingSettings(changed);
  if (id == ID_CMYK_SOURCE_MODE || id == ID_RGB_SOURCE_MODE) m_flow->SetDefaults(m_data->DefaultsMarks());
  m_data->Working().kOnlyGrayCMYK = m_flow->GetCmykGray();
  m_data->Working().kOnlyGrayRGB = m_flow->GetRgbGray();
  m_flow->UpdateLinkMarks(cmykLink, rgbLink);
  m_flow->SyncLinkState();
  m_flow->UpdateSpotRoute();
}

void ColorProcessFlowView::ApplyValues() {
  bool cmykInForce = m_flow && m_flow->IsCmykLinkActive(m_data->CmykLinkActive());
  m_data->Apply(m_showFlow, cmykInForce);
  if (m_flow) {
    m_flow->SetDefaults(m_data->DefaultsMarks());
    m_flow->UpdateLinkMarks(m_data->CmykLinkActive(), m_data->RgbLinkActive());
  }
}

void ColorProcessFlowView::OnOK(wxCommandEvent& event) {
  ApplyValues();
  event.Skip();
}

void ColorProcessFlowView::OnCancel(wxCommandEvent& event) {
  m_data->Cancel();
  event.Skip();
}

void ColorProcessFlowView::OnDefaults(wxCommandEvent&) {
  wxString question = m_data->IsJobMode()
                          ? wxGetTranslation("Reset the color management system to Server Defaults?")
                          : wxGetTranslation("Reset the color management system to the factory settings?");
  if (qvos::ShowPrompt(question, wxGetTranslation("Color Management"), wxYES_NO | wxICON_WARNING, this) == wxNO)
    return;
  m_defaults->Disable();
  m_defaults->Update();
  TintkitSettings defaults;
  m_data->Kit()->GetDefaultSettings(defaults);
  m_data->Defaults() = defaults;
  m_flow->SetDefaults(defaults);
  m_data->SetDeviceLinkStates(false, false);
  if (m_data->IsJobMode())
    m_data->CommitChange(defaults);
  else
    m_data->SetWorkingSettings(defaults);
  m_flow->ResetSourceLists(m_data->Working());
  m_flow->UpdateLinkMarks(false, false);
  m_flow->SyncLinkState();
  m_defaults->Enable(m_editable);
}

bool ColorProcessFlowView::ConfirmClose() {
  if (m_data->IsJobMode() && m_showFlow) m_data->Cancel();
  return true;
}

void ColorProcessFlowView::OnSize(wxSizeEvent& event) {
  if (event.GetSize().x > 610) event.Skip();
}

ColourSetupView* MakeColorProcessFlowView(wxWindow* parent, ITintkit2* kit, bool dialogMode) {
  // Only the flow is built: the expert editor of the dialog-only form is not.
  if (!dialogMode || !kit) return nullptr;
  return new ColorProcessFlowView(parent, wxID_ANY, kit, true);
}
