/*
 * Builds and runs the panel that pictures a job's colour flow: source tiles, the pipes that join
 * them to the output and calibration tiles, and a description card. Most of what it displays is
 * held in m_shown; handlers and setters change it there, often through m_rules, and ShowState then
 * copies it to the controls. The intent, black text and overprint lists bypass m_shown and are set
 * directly on their tiles. Initialize fills the choice lists that SetValues later selects in, so
 * it has to run before other values are set. Hovering takes a separate path: a window id chooses a
 * text, and ShowDescription wraps it into the card as plain text or as a warning.
 */
#include "tintkit/coreui/ColorSetupPanel.h"

#include <algorithm>

#include <wx/artprov.h>
#include <wx/intl.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include "quillset/uibase/controls/ReaderName.h"
#include "quillset/uibase/controls/StaticBitmap.h"
#include "quillset/uibase/controls/TextFitting.h"
#include "tintkit/coreui/FlowPictures.h"

namespace {

// The panel height above which OnSize starts to centre the flow; half of the height beyond it is
// the first guess for the gap.
const int kDesignHeight = 485;

// Compares option values, not the translated names in the list, so a shown name has to go through
// TranslateProfileChoice first, as SetValues does.
bool NoConversion(const String& key) { return key == "NONE" || key == "SIMNONE" || key == "MATCHCOPY"; }

// A panel that only shows text: no Tab stop of its own.
class SetupTextPanel : public wxPanel {
 public:
  explicit SetupTextPanel(wxWindow* parent)
      : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxNO_BORDER, "panel") {
    // Without this the panel could take the keyboard focus itself when it has no child that
    // accepts it.
    m_container.DisableSelfFocus();
  }
};


}  // namespace

// The rules work on the same m_shown that ShowState reads, so a call on m_rules changes nothing on
// screen until ShowState has run.
ColorSetupPanel::ColorSetupPanel(wxWindow* parent, ColorSetupData& data, bool jobMode, bool mediaProfileOption)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxNO_BORDER | wxTAB_TRAVERSAL, "panel"),
      m_data(data),
      m_jobMode(jobMode),
      m_rules(data, m_shown) {
  m_warningIcon = wxArtProvider::GetBitmap(wxART_WARNING, wxART_CMN_DIALOG);
  // Lets the rules ask for a fresh calibration list without knowing the panel or its tiles.
  m_rules.onUpdateCalibration = [this] { UpdateCalibration(); };
  CreateControls(mediaProfileOption);
  // Bound without an id: command events travel up from the controls inside the tiles, and
  // OnControlChanged tells them apart by window id.
  Bind(wxEVT_RADIOBUTTON, &ColorSetupPanel::OnControlChanged, this);
  Bind(wxEVT_COMBOBOX, &ColorSetupPanel::OnControlChanged, this);
  Bind(wxEVT_CHECKBOX, &ColorSetupPanel::OnSpot, this, ID_SPOT_MATCHING);
  Bind(COLOR_FLOW_HOVER_EVENT, &ColorSetupPanel::OnFlowHover, this);
  Bind(OPTION_HOVER_EVENT, &ColorSetupPanel::OnOptionHover, this);
  Bind(wxEVT_SIZE, &ColorSetupPanel::OnSize, this);
  // Mouse events do not travel up to a parent as command events do, so OnMouse sees those sent to
  // the panel itself, chiefly over its bare background.
  for (auto type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_UP,
                    wxEVT_MIDDLE_DCLICK, wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP, wxEVT_RIGHT_DCLICK, wxEVT_AUX1_DOWN,
                    wxEVT_AUX1_UP, wxEVT_AUX1_DCLICK, wxEVT_AUX2_DOWN, wxEVT_AUX2_UP, wxEVT_AUX2_DCLICK, wxEVT_MOTION,
                    wxEVT_ENTER_WINDOW, wxEVT_LEAVE_WINDOW, wxEVT_MOUSEWHEEL, wxEVT_MAGNIFY})
    Bind(type, &ColorSetupPanel::OnMouse, this);
}

// Makes the controls once and keeps three column sizers as members. OnSize reaches into these
// columns by item index, so adding, removing or reordering items here means changing the indices
// there too.
void ColorSetupPanel::CreateControls(bool mediaProfileOption) {
  m_tileCmyk = new CMYKSourceTile(this);
  m_tileRgb = new RGBSourceTile(this);
  m_tileSpot = new SpotColorSourceTile(this);
  m_tileGray = new GrayAndBlackTile(this);
  m_sourceColumn = new wxBoxSizer(wxVERTICAL);
  // An empty spacer at index 0, which OnSize grows to push the tiles down.
  m_sourceColumn->Add(0, 0);
  m_sourceColumn->AddSpacer(FromDIP(9));
  const ColorSourceTile* tiles[] = {m_tileCmyk, m_tileRgb, m_tileSpot, m_tileGray};
  for (const ColorSourceTile* tile : tiles) {
    m_sourceColumn->Add(const_cast<ColorSourceTile*>(tile), 0, wxEXPAND | wxLEFT, FromDIP(10));
    m_sourceColumn->AddSpacer(FromDIP(tile == m_tileGray ? 20 : 19));
  }
  m_sourceColumn->Add(0, 0);

  m_connector = new ConnectorPanel(this);
  m_connectorColumn = new wxBoxSizer(wxVERTICAL);
  // The spacers at index 0 and index 3 of this column are resized by OnSize; the pipes sit at
  // index 1 and the fixed gap of 20 at index 2.
  m_connectorColumn->Add(0, 0);
  m_connectorColumn->Add(m_connector, 0, wxEXPAND | wxTOP | wxBOTTOM, 0);
  m_connectorColumn->AddSpacer(FromDIP(20));
  m_connectorColumn->Add(0, 0);

  // The media option is offered only outside job mode, whatever the caller passes in.
  m_tileOutput = new OutputProfileTile(this, !m_jobMode && mediaProfileOption);
  m_tileCalibration = new CalibrationTile(this);
  m_printer = new CustomCNVisualElement(this, ID_PRINTER_PICTURE, FlowBitmap(kPicPrinter), wxNullBitmap);
  m_printer->SetBackgroundColour(*wxWHITE);
  m_upper = new SubConnectorPanel(this, 1);
  auto* outputRow = new wxBoxSizer(wxHORIZONTAL);
  outputRow->Add(m_tileOutput, 1, wxEXPAND, 0);
  outputRow->Add(m_tileCalibration, 1, wxEXPAND, 0);
  outputRow->Add(m_printer, 0, wxEXPAND, 0);
  m_lower = new SubConnectorPanel(this, 2);
  // The pipes and the printer only picture the flow the tiles tell.
  for (wxWindow* picture : {static_cast<wxWindow*>(m_connector), static_cast<wxWindow*>(m_printer),
                            static_cast<wxWindow*>(m_upper), static_cast<wxWindow*>(m_lower)})
    qvui::MarkRedundantPart(picture);

  m_card = new CurvedPanel(this, wxID_ANY, wxDefaultPosition, FromDIP(wxSize(400, 150)), wxNO_BORDER | wxTAB_TRAVERSAL,
                           "panel");
  // The card keeps its width; its height gives way to the flow above it.
  m_card->SetMinSize(FromDIP(wxSize(400, 100)));
  auto* label = new wxStaticText(m_card, wxID_ANY, wxGetTranslation("Description:"), wxPoint(5, 2), wxDefaultSize, 0,
                                 "staticText");
  label->SetForegroundColour(wxColour(85, 130, 175));
  label->SetBackgroundColour(*wxWHITE);
  label->SetFont(FontNormalBold());
  m_textPanel = new SetupTextPanel(m_card);
  m_description = new wxStaticText(m_textPanel, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0, "staticText");
  m_textSizer = new wxBoxSizer(wxVERTICAL);
  m_textSizer->Add(m_description, 1, wxEXPAND | wxALL, FromDIP(4));
  m_textPanel->SetSizer(m_textSizer);
  // Both text panels start hidden; ShowDescriptionText and ShowWarningText each show one and hide
  // the other, so the two share the same place in the card.
  m_textPanel->Hide();
  m_warningPanel = new SetupTextPanel(m_card);
  auto* icon = new wxStaticBitmap(m_warningPanel, wxID_ANY, m_warningIcon, wxDefaultPosition, wxDefaultSize,
                                  wxBORDER_NONE);
  icon->SetBackgroundColour(*wxWHITE);
  m_warning = new wxStaticText(m_warningPanel, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0, "staticText");
  m_warningSizer = new wxBoxSizer(wxHORIZONTAL);
  m_warningSizer->Add(icon, 0, wxBOTTOM, FromDIP(10));
  m_warningSizer->Add(m_warning, 1, wxEXPAND | wxLEFT | wxBOTTOM, FromDIP(10));
  m_warningPanel->SetSizer(m_warningSizer);
  m_warningPanel->Hide();
  m_areaSizer = new wxBoxSizer(wxHORIZONTAL);
  m_areaSizer->AddSpacer(FromDIP(10));
  m_areaSizer->Add(m_textPanel, 1, wxEXPAND | wxALL, FromDIP(4));
  m_areaSizer->Add(m_warningPanel, 1, wxEXPAND | wxTOP, FromDIP(4));
  auto* cardSizer = new wxBoxSizer(wxVERTICAL);
  cardSizer->Add(0, FromDIP(1));
  cardSizer->Add(label, 0, wxLEFT, FromDIP(10));
  cardSizer->Add(m_areaSizer, 1, wxEXPAND | wxRIGHT, FromDIP(2));
  cardSizer->Add(0, FromDIP(2));
  m_card->SetSizer(cardSizer);
  m_card->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    // The card's texts are wrapped to its width.
    if (event.GetSize().x != m_cardWidth) {
      m_cardWidth = event.GetSize().x;
      // Deferred until the size event is over, because ShowDescription changes labels and lays the
      // card out again. The width test above keeps a change of height alone from wrapping the text
      // anew, and an m_cardId of 0 means that nothing has been shown yet.
      if (m_cardId) CallAfter([this] { ShowDescription(m_cardText, m_cardId); });
    }
    // Passing the event on lets the default handling lay out the card's sizer.
    event.Skip();
  });

  // OnSize addresses the spacers at index 0 and index 4. The card at index 5 is the only item that
  // stretches in height, so it takes what the others leave.
  m_outputColumn = new wxBoxSizer(wxVERTICAL);
  m_outputColumn->Add(0, 0);
  m_outputColumn->Add(m_upper, 0, wxEXPAND, 0);
  m_outputColumn->Add(outputRow, 0, wxEXPAND, 0);
  m_outputColumn->Add(m_lower, 0, wxEXPAND, 0);
  m_outputColumn->Add(0, 0);
  m_outputColumn->Add(m_card, 1, wxEXPAND | wxRIGHT, FromDIP(5));

  auto* row = new wxBoxSizer(wxHORIZONTAL);
  // The sources and the output side share the width beside the pipes at 9 to 20: 290 free pixels
  // give 90 and 200, unless a minimum size demands more.
  row->Add(m_sourceColumn, 9, wxEXPAND | wxRIGHT, 0);
  row->Add(m_connectorColumn, 0, wxEXPAND, 0);
  row->Add(m_outputColumn, 20, wxEXPAND | wxLEFT, 0);
  auto* root = new wxBoxSizer(wxVERTICAL);
  root->Add(row, 1, wxEXPAND, 0);
  SetSizer(root);
  root->SetSizeHints(this);
  for (wxWindow* w : {static_cast<wxWindow*>(this), static_cast<wxWindow*>(m_textPanel),
                      static_cast<wxWindow*>(m_warningPanel), static_cast<wxWindow*>(m_description),
                      static_cast<wxWindow*>(m_warning)})
    w->SetBackgroundColour(*wxWHITE);
  Layout();
  Refresh();
}

// Copies the record's on/off fields to the tiles. These are not list selections, so ShowState does
// not carry them, and a changed record needs this call as well.
void ColorSetupPanel::SetRecordFlags(const TintkitSettings& r) {
  m_tileRgb->SetSummaryFlags(r.embeddedRGB != 0, r.rgbSep != 0);
  m_tileCmyk->SetSummaryFlags(r.embeddedCMYK != 0, r.usePDFXOutputIntent != 0);
  m_shown.separate = r.rgbSep != 0;
  m_tileOutput->SetMediaDefinedEnabled(r.reserved11 != 0);
  m_tileGray->SetBlackReference(r.pureBlack, r.blkOvpCtrl);
}

// Loads the choices, then the record, then the marks and the first card text. The order matters:
// SetValues selects by text and can only find items already filled in, and the interlock message
// is built from the state that results.
void ColorSetupPanel::Initialize(const TintkitSettings& record, const TintkitOptions& c) {
  m_shown.cmykSource.Fill(c.simulationNames);
  m_shown.rgbSource.Fill(c.rgbOverrideNames);
  m_shown.output.Fill(c.outProfileNames);
  m_shown.method.Fill(c.simSpeedNames);
  // The first flag needs at least two methods; with a single name there is nothing to choose, and
  // it is false.
  m_tileCmyk->LoadChoices(c.simSpeedNames.size() >= 2, c.hasEmbeddedCMYK != 0, c.hasUsePDFXOutputIntent != 0);
  m_tileRgb->LoadChoices(c.hasEmbeddedRGB != 0);
  m_tileRgb->intent->Clear();
  m_tileRgb->intent->Append(c.colorRendDictNames);
  // A list that is not offered is filled with no names, which also clears what an earlier call put
  // there. It is enabled only when it is offered and has names.
  m_shown.rgbGray.Fill(c.hasKOnlyGrayRGB ? c.kOnlyGrayRGBNames : wxArrayString());
  m_shown.rgbGray.enabled = c.hasKOnlyGrayRGB && !c.kOnlyGrayRGBNames.empty();
  m_shown.rgbGrayOffered = m_shown.rgbGray.enabled;
  m_shown.cmykGray.Fill(c.hasKOnlyGrayCMYK ? c.kOnlyGrayCMYKNames : wxArrayString());
  m_shown.cmykGray.enabled = c.hasKOnlyGrayCMYK && !c.kOnlyGrayCMYKNames.empty();
  m_shown.cmykGrayOffered = m_shown.cmykGray.enabled;
  // The gray tile has two faces. Only when neither gray list is offered does it show black text
  // and overprint instead, and ShowState then leaves the gray lists alone.
  if (!c.hasKOnlyGrayRGB && !c.hasKOnlyGrayCMYK) {
    m_tileGray->ShowBlackFace();
    if (c.hasPureBlack)
      m_tileGray->blackText->Append(c.pureBlackNames);
    else
      m_tileGray->blackText->Disable();
    m_tileGray->overprint->Append(c.blkOvpCtrlNames);
  }
  SetRecordFlags(record);
  m_shown.cmykLinkButtonEnabled = m_data.HasCmykDeviceLinks();
  m_shown.rgbLinkButtonEnabled = m_data.HasRgbDeviceLinks();
  m_shown.rememberedCmykSource = record.simulation;
  m_shown.rememberedRgbSource = record.rgbOverride;
  m_shown.spotChecked = record.spotColors != 0;
  SetValues(record, false, false, true);
  if (m_jobMode) MarkAllConflictingChoices();
  String message = m_rules.BuildInterlockMessage();
  // Kept trimmed because ShowNewInterlockMessage trims before it compares; otherwise trailing
  // white space would make the same message look new.
  m_lastMessage = message;
  m_lastMessage.Trim();
  if (!message.empty()) {
    ShowDescription(message, ID_CONNECTOR_AREA);
  } else {
    // The card starts with the first tile's description (or its missing
    // profile) rather than empty.
    m_tileCmyk->RefreshDescription();
    // The handler is called directly rather than through the event queue, so the card has its text
    // before Initialize returns.
    wxCommandEvent hover(COLOR_FLOW_HOVER_EVENT, ID_CMYK_TILE);
    OnFlowHover(hover);
  }
  // UpdateCalibration returns early when no output profile is shown, so the calibration tile has
  // to be told here.
  if (m_shown.output.Shown().empty() && !m_data.IsPreserveDocumentSetting(ID_OUTPUT_TILE))
    m_tileCalibration->ShowNoProfile();
  Layout();
}

// Shows the interlock message only when it differs from the last one, and returns whether it did.
// The last message is replaced even by an empty one, so a message that disappears and comes back
// counts as new: from an empty start, the sequence A, A, empty, A returns true, false, false,
// true.
bool ColorSetupPanel::ShowNewInterlockMessage() {
  String message = m_rules.BuildInterlockMessage();
  message.Trim();
  const bool fresh = !message.empty() && message != m_lastMessage;
  m_lastMessage = message;
  if (fresh) ShowDescription(message, ID_CONNECTOR_AREA);
  return fresh;
}

// Sets which item each list marks as its default without changing a selection. The lists held in
// m_shown get their mark on screen through ShowState; the intent, black text and overprint lists
// are told directly.
void ColorSetupPanel::SetDefaults(const TintkitSettings& record) {
  m_shown.cmykSource.defaultItem = record.simulation;
  m_shown.rgbSource.defaultItem = record.rgbOverride;
  m_shown.output.defaultItem = record.outProfile;
  m_shown.method.defaultItem = record.simSpeed;
  m_shown.rgbGray.defaultItem = record.kOnlyGrayRGB;
  m_shown.cmykGray.defaultItem = record.kOnlyGrayCMYK;
  m_tileRgb->intent->SetDefaultItem(record.colorRendDict);
  m_tileGray->blackText->SetDefaultItem(record.pureBlack);
  m_tileGray->overprint->SetDefaultItem(record.blkOvpCtrl);
  m_blackOverprintDefault = record.blkOvpCtrl;
  ShowState();
}

// Selects the record's values in the lists and updates what depends on them. The two mode
// arguments only decide whether the remembered sources are overwritten; whether the source lists
// themselves are moved depends on the modes in m_shown.
void ColorSetupPanel::SetValues(const TintkitSettings& record, bool cmykLinkMode, bool rgbLinkMode,
                                bool refreshCalibration) {
  // In link mode the source list is left alone, as the record's profile name is meant for the list
  // of profiles.
  if (!m_shown.rgbLinkMode) m_shown.rgbSource.Select(record.rgbOverride);
  m_tileRgb->intent->SetStringSelection(record.colorRendDict);
  if (!m_shown.cmykLinkMode) m_shown.cmykSource.Select(record.simulation);
  // A method missing from the list leaves no selection, so the panel does not show one the record
  // does not hold. The gray lists below are treated alike.
  if (!m_shown.method.Select(record.simSpeed)) m_shown.method.selection = -1;
  SetRecordFlags(record);
  // While the caller reports link mode, the earlier remembered source survives.
  if (!cmykLinkMode) m_shown.rememberedCmykSource = record.simulation;
  if (!rgbLinkMode) m_shown.rememberedRgbSource = record.rgbOverride;
  m_shown.spotChecked = record.spotColors != 0;
  m_rules.UpdateSpotRoute();
  m_shown.output.Select(record.outProfile);
  if (!m_shown.rgbGray.Select(record.kOnlyGrayRGB)) m_shown.rgbGray.selection = -1;
  if (!m_shown.cmykGray.Select(record.kOnlyGrayCMYK)) m_shown.cmykGray.selection = -1;
  SetBlackValues(record.pureBlack, record.blkOvpCtrl);
  // Read after the selection above, so the key belongs to the source now shown. A key of "NONE",
  // for example, passes false to UpdateMethodState, and so does link mode with any key.
  String key = m_data.TranslateProfileChoice(kTintSimulation, m_shown.cmykSource.Shown(), true);
  m_rules.UpdateMethodState(!NoConversion(key) && !m_shown.cmykLinkMode);
  m_rules.UpdateLinkMarks(m_shown.cmykLinkMode, m_shown.rgbLinkMode);
  // Optional because it asks the data source for the list again.
  if (refreshCalibration) UpdateCalibration();
  ShowState();
}

// Leaves link mode on both sides and puts the profile lists back. The modes must be cleared first,
// since SetValues skips the source selections while they are set.
void ColorSetupPanel::ResetSourceLists(const TintkitSettings& record) {
  m_shown.cmykLinkMode = m_shown.rgbLinkMode = false;
  m_rules.ReplaceSourceList(true, m_data.GetCmykProfileNames(), record.simulation);
  m_rules.ReplaceSourceList(false, m_data.GetRgbProfileNames(), record.rgbOverride);
  m_shown.rememberedCmykSource = record.simulation;
  m_shown.rememberedRgbSource = record.rgbOverride;
  m_rules.ClearLinkMark();
  SetValues(record, false, false, true);
}

void ColorSetupPanel::MergeNonConflictingValues(TintkitSettings& w, const TintkitSettings& in) {
  // The merge runs on a copy, so `in` stays unaltered while it is read, even if the caller passes
  // the same record twice.
  TintkitSettings merged = w;
  m_data.MergeNonConflictingValues(merged, in);
  if (&w != &in) w = merged;
  if (!m_shown.rgbLinkMode) m_shown.rgbSource.Select(w.rgbOverride);
  m_tileRgb->intent->SetStringSelection(w.colorRendDict);
  if (!m_shown.cmykLinkMode) m_shown.cmykSource.Select(w.simulation);
  // Unlike SetValues, this method does not itself set the record flags, the remembered sources or
  // the calibration list.
  m_shown.method.Select(w.simSpeed);
  m_shown.output.Select(w.outProfile);
  m_shown.spotChecked = w.spotColors != 0;
  SetBlackValues(w.pureBlack, w.blkOvpCtrl);
  m_shown.rgbGray.Select(w.kOnlyGrayRGB);
  m_shown.cmykGray.Select(w.kOnlyGrayCMYK);
  m_rules.UpdateSpotRoute();
  ShowState();
}

void ColorSetupPanel::MarkAllConflictingChoices() {
  // Marks are kept by option code so that ShowList can put them back each time it fills a box. The
  // three lists marked below do not pass through ShowList and need their own calls.
  for (int32_t code : ColorSetupData::MarkedCodes()) m_marks[code] = m_data.ConflictMarks(code);
  m_tileRgb->intent->UpdateItemMarks(m_marks[kTintColorRendDict]);
  m_tileGray->blackText->UpdateItemMarks(m_marks[kTintPureBlack]);
  m_tileGray->overprint->UpdateItemMarks(m_marks[kTintBlkOvpCtrl]);
  ShowState();
}

// No overprint for the black text settings that keep no pure black.
void ColorSetupPanel::SetBlackValues(const String& text, const String& overprint) {
  AEImageComboBox* list = m_tileGray->overprint;
  m_tileGray->blackText->SetStringSelection(text);
  if (!m_data.KeepsPureBlack(text)) {
    // Cleared as well as disabled, so that no overprint stays visible for a black text setting
    // that does not allow one.
    list->SetSelection(-1);
    list->Disable();
    return;
  }
  list->Enable(true);
  // With the items X and Y and the default Y, a value Z that is not listed shows Y; without a
  // listed default it would show X.
  const String shown = ColorSetupData::OverprintToShow(overprint, list->GetDefaultItem(), list->GetStrings());
  if (shown.empty() || !list->SetStringSelection(shown)) list->SetSelection(-1);
}

// The rules change only the state, so this method and the similar ones below follow each rule call
// with ShowState. OnControlChanged calls the rules directly instead and updates the controls once
// at its end.
void ColorSetupPanel::SelectCmykSourceMode() {
  m_rules.SelectCmykSourceMode();
  ShowState();
}
void ColorSetupPanel::SelectCmykLinkMode() {
  m_rules.SelectCmykLinkMode();
  ShowState();
}
void ColorSetupPanel::SelectRgbSourceMode() {
  m_rules.SelectRgbSourceMode();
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
  // Read after the rules have run, so that whatever they changed in the working copy reaches the
  // tiles.
  SetRecordFlags(m_data.Working());
  ShowState();
}
void ColorSetupPanel::UpdateSpotRoute() {
  m_rules.UpdateSpotRoute();
  ShowState();
}

void ColorSetupPanel::DisableAll() {
  // ShowState passes this on to the lists and link buttons it handles; without it the next update
  // would enable them again.
  m_shown.controlsEnabled = false;
  m_tileCmyk->DisableControls();
  m_tileRgb->DisableControls();
  m_tileGray->DisableControls();
  m_tileSpot->matching->Disable();
  m_tileOutput->output->Disable();
}

void ColorSetupPanel::UpdateCalibration() {
  String output = m_shown.output.Shown();
  ITintkit2* kit = m_data.Kit();
  // Without an output profile or a data source there is nothing to ask for, and the calibration
  // tile keeps what it shows.
  if (output.empty() || !kit) return;
  wxArrayString names, dates;
  std::vector<int32_t> timeLeft;
  kit->GetCalibrationList(output, names, dates, timeLeft);
  const TintkitOptions& c = m_data.Choices();
  if (c.nonTolvaCalibration) m_tileCalibration->SetOutsideCalibration(c.nonTolvaCalibrationText);
  m_tileCalibration->SetCalibrations(names, dates, timeLeft);
}

// Copies one list of m_shown to its box. The code selects how the entries are built and which
// marks apply; for a code without a special fill, `fill` stays empty.
void ColorSetupPanel::ShowList(AEImageComboBox* box, const FlowList& list, int code, bool enabled) {
  EntryFill fill;
  if (code == kTintSimulation)
    fill = [this](ComboEntries& e, const wxArrayString& names) {
      FillCmykSourceEntries(e, names, [this](const String& n) { return m_data.TranslateProfileChoice(kTintSimulation, n, true); });
    };
  else if (code == kTintRGBOverride)
    fill = [this](ComboEntries& e, const wxArrayString& names) {
      FillRgbSourceEntries(e, names, [this](const String& n) { return m_data.TranslateProfileChoice(kTintRGBOverride, n, true); });
    };
  else if (code == kTintKOnlyGrayRGB || code == kTintKOnlyGrayCMYK)
    fill = FillFirstApartEntries;
  ShowFlowList(box, list, fill, enabled);
  if (code == kTintOutProfile) m_tileOutput->ShowMarks(list.defaultItem, m_shown.linkMark);
  // Looked up with find, so a code without marks is skipped and no empty entry is added. The marks
  // go on after ShowFlowList has dealt with the box's items.
  auto marks = m_marks.find(code);
  if (m_jobMode && marks != m_marks.end()) box->UpdateItemMarks(marks->second);
  box->Refresh();
}

// Brings the controls into line with m_shown. It can be called after any change, however small,
// and callers that change several things need it only once, at the end.
void ColorSetupPanel::ShowState() {
  bool enabled = m_shown.controlsEnabled;
  ShowList(m_tileCmyk->source, m_shown.cmykSource, kTintSimulation, enabled);
  // The method list also depends on its tile being enabled, not only on the panel as a whole; the
  // gray lists follow the same rule.
  ShowList(m_tileCmyk->method, m_shown.method, kTintSimSpeed, enabled && m_tileCmyk->ControlsEnabled());
  ShowList(m_tileRgb->source, m_shown.rgbSource, kTintRGBOverride, enabled);
  ShowList(m_tileOutput->output, m_shown.output, kTintOutProfile, enabled);
  if (!m_tileGray->BlackFace()) {
    ShowList(m_tileGray->rgbGray, m_shown.rgbGray, kTintKOnlyGrayRGB, enabled && m_tileGray->ControlsEnabled());
    ShowList(m_tileGray->cmykGray, m_shown.cmykGray, kTintKOnlyGrayCMYK, enabled && m_tileGray->ControlsEnabled());
  }
  m_tileCmyk->SetLinkMode(m_shown.cmykLinkMode);
  m_tileCmyk->linkButton->Enable(enabled && m_shown.cmykLinkButtonEnabled);
  m_tileRgb->SetLinkMode(m_shown.rgbLinkMode);
  m_tileRgb->linkButton->Enable(enabled && m_shown.rgbLinkButtonEnabled);
  m_tileSpot->matching->SetValue(m_shown.spotChecked);
  // Routes are numbered from 1 to 4. Each is compared first, so a route that has not changed is
  // not set again.
  for (int i = 1; i <= 4; ++i)
    if (m_connector->GetRouteState(i) != m_shown.routes[i]) m_connector->SetRouteState(i, m_shown.routes[i]);
  if (m_upper->GetRouteState() != m_shown.upperSubRoute) m_upper->SetRouteState(m_shown.upperSubRoute);
  if (m_lower->GetRouteState() != m_shown.lowerSubRoute) m_lower->SetRouteState(m_shown.lowerSubRoute);
}

// --- the description card --------------------------------------------------------------------

void ColorSetupPanel::ShowWarningText(const String& text) {
  m_textPanel->Hide();
  m_warningPanel->Show();
  m_description->SetLabel(String());
  m_warning->SetLabel(text);
  // The card is laid out first to size the panel just shown; the inner sizers then place the new
  // text within it.
  m_card->Layout();
  m_warningSizer->Layout();
  m_areaSizer->Layout();
  m_card->Refresh();
}

void ColorSetupPanel::ShowDescriptionText(const String& text) {
  m_textPanel->Show();
  m_warningPanel->Hide();
  m_warning->SetLabel(String());
  // An empty text leaves the label as it was instead of blanking the card.
  if (!text.empty()) m_description->SetLabel(text);
  m_card->Layout();
  m_textSizer->Layout();
  m_areaSizer->Layout();
  m_card->Refresh();
}

// A tile and the list inside it count as one, so hovering either gives the same answer. A list
// showing nothing is not missing a profile when its loaded field holds the preserve setting. Other
// ids are never missing one.
bool ColorSetupPanel::IsMissingProfile(int id) const {
  const FlowList* list = nullptr;
  switch (id) {
    case ID_CMYK_SOURCE:
    case ID_CMYK_TILE: list = &m_shown.cmykSource; break;
    case ID_RGB_SOURCE:
    case ID_RGB_TILE: list = &m_shown.rgbSource; break;
    case ID_OUTPUT_PROFILE:
    case ID_OUTPUT_TILE: list = &m_shown.output; break;
    default: return false;
  }
  return list->Shown().empty() && !m_data.IsPreserveDocumentSetting(id);
}

// Chooses what the card shows: the interlock message for the connector area, the missing profile
// message where one applies, and the given text otherwise.
void ColorSetupPanel::ShowDescription(const String& text, int id) {
  // A client width of 400 gives 360 for the text, and a warning beside a 32 pixel icon gets 318. A
  // card only 80 wide would give 40 and is raised to 50.
  int width = std::max(50, m_card->GetClientSize().x - 40);
  if (id == ID_CONNECTOR_AREA) {
    String message = m_rules.BuildInterlockMessage();
    message.Trim();
    // Returns before the text and id are stored, so without an interlock message the card keeps
    // its content and a later resize wraps that again.
    if (message.empty()) return;
    m_cardText = text;
    m_cardId = id;
    ShowWarningText(WrapLinesToWidth(*m_warning, message, width - m_warningIcon.GetWidth() - 10));
    return;
  }
  // The text is stored unwrapped, together with its id, so the card's size handler can wrap it
  // afresh for a new width.
  m_cardText = text;
  m_cardId = id;
  if (IsMissingProfile(id)) {
    int wrap = width - m_warningIcon.GetWidth() - 10;
    ShowWarningText(m_data.GetMissingProfileMessage(
        id, wrap, [this](const String& t, int w) { return WrapLinesToWidth(*m_warning, t, w); },
        [this](const String& t, int w) { return WrapToOneLine(*m_warning, t, w); }));
    return;
  }
  ShowDescriptionText(WrapLinesToWidth(*m_description, text, width));
}

void ColorSetupPanel::OnFlowHover(wxCommandEvent& event) {
  int id = event.GetId();
  if (id == ID_CONNECTOR_AREA || IsMissingProfile(id)) {
    // No text is needed here, as ShowDescription builds its own message in both cases.
    ShowDescription(String(), id);
    return;
  }
  String text;
  switch (id) {
    case ID_CMYK_TILE: text = m_tileCmyk->GetDescription(); break;
    case ID_RGB_TILE: text = m_tileRgb->GetDescription(); break;
    case ID_OUTPUT_TILE: text = m_tileOutput->GetDescription(); break;
    case ID_GRAY_TILE: text = m_tileGray->GetDescription(); break;
    case ID_CALIBRATION_TILE: text = m_tileCalibration->GetDescription(); break;
    case ID_SPOT_TILE: text = wxGetTranslation("Setting for handling spot color data."); break;
    default: break;
  }
  // An empty description leaves the text as it was.
  if (text.empty()) text = m_cardId == id ? m_cardText : String(m_description->GetLabel());
  ShowDescription(text, id);
}

void ColorSetupPanel::OnOptionHover(wxCommandEvent& event) {
  String text;
  // When DescribeOption returns false, the card is left as it is.
  if (DescribeOption(event.GetId(), m_jobMode, *this, text)) ShowDescription(text, event.GetId());
}

// Treats the pointer as being over the connector area when it is over none of the tiles. The
// position is taken from the screen and converted, which puts it in the same coordinates as the
// tiles' rectangles.
void ColorSetupPanel::OnMouse(wxMouseEvent& event) {
  wxPoint at = ScreenToClient(wxGetMousePosition());
  for (wxWindow* tile : {static_cast<wxWindow*>(m_tileCmyk), static_cast<wxWindow*>(m_tileRgb),
                         static_cast<wxWindow*>(m_tileSpot), static_cast<wxWindow*>(m_tileGray),
                         static_cast<wxWindow*>(m_tileOutput), static_cast<wxWindow*>(m_tileCalibration)}) {
    if (tile->GetRect().Contains(at)) {
      event.Skip();
      return;
    }
  }
  wxCommandEvent hover(COLOR_FLOW_HOVER_EVENT, ID_CONNECTOR_AREA);
  OnFlowHover(hover);
}

void ColorSetupPanel::OnSize(wxSizeEvent& event) {
  // A height of 685 gives 100 here. If the output column needs at least 545, the slack is 140 and
  // the gap is cut to 70 below. Heights up to 486 give 0 or less and leave the spacers alone.
  int a = (event.GetSize().y - kDesignHeight) / 2;
  if (a >= 1) {
    // The centring never pushes the card out of the panel.
    m_outputColumn->GetItem(size_t(0))->AssignSpacer(wxSize(0, 0));
    m_outputColumn->GetItem(size_t(4))->AssignSpacer(wxSize(0, 0));
    // Measured only after both spacers are set to zero; otherwise the gap of an earlier resize
    // would count as needed height.
    int slack = event.GetSize().y - m_outputColumn->CalcMin().y;
    a = std::min(a, std::max(0, slack / 2));
    m_connectorColumn->GetItem(size_t(0))->AssignSpacer(wxSize(2, a));
    m_connectorColumn->GetItem(size_t(3))->AssignSpacer(wxSize(2, a));
    m_sourceColumn->GetItem(size_t(0))->AssignSpacer(wxSize(a, a));
    // The gap below the lower sub-connector goes to the card, whose longest
    // message (a missing profile) needs it.
    m_outputColumn->GetItem(size_t(0))->AssignSpacer(wxSize(a, a));
  }
  // The default handling that follows lays the columns out with the new spacers.
  event.Skip();
}

// --- control events ---------------------------------------------------------------------------

void ColorSetupPanel::OnControlChanged(wxCommandEvent& event) {
  // For the lists this is the index of the chosen item; the mode buttons do not use it.
  int at = event.GetInt();
  switch (event.GetId()) {
    case ID_CMYK_SOURCE_MODE:
      // The mode cases act only on a real change, so choosing the mode already in force does not
      // run its rule again.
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
    case ID_CMYK_SOURCE:
      // Stored before the rule is called, because Shown reads the selection to find the text
      // passed on.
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
    case ID_CMYK_METHOD: m_shown.method.selection = at; break;
    case ID_RGB_GRAY: m_shown.rgbGray.selection = at; break;
    case ID_CMYK_GRAY: m_shown.cmykGray.selection = at; break;
    // The current overprint is passed along so that it stays selected if the new black text
    // setting still allows one.
    case ID_BLACK_TEXT: SetBlackValues(event.GetString(), GetBlackOverprint()); break;
    default: break;
  }
  // Run for whichever control changed, since a source, an output profile or a link mode can each
  // affect a route.
  m_rules.UpdateCmykRoute();
  m_rules.UpdateRgbRoute();
  // Copies the link modes to the shared data, where CmykLinkActive and RgbLinkActive report them.
  m_data.SetDeviceLinkStates(m_shown.cmykLinkMode, m_shown.rgbLinkMode);
  ShowState();
  // Passed on so that windows further up can handle the same change, after the panel's own state
  // is up to date.
  event.Skip();
}

void ColorSetupPanel::OnSpot(wxCommandEvent& event) {
  m_shown.spotChecked = event.IsChecked();
  m_rules.UpdateSpotRoute();
  ShowState();
  event.Skip();
}

// Returns the display text shown for an option code, or an empty text for a code not listed here.
// OptionKey turns such a text into the option's value.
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
  // These two codes have profile lists with a lookup of their own; the other codes use the general
  // one. Either gives an empty text when the name is not found.
  if (code == kTintRGBOverride || code == kTintSimulation) return m_data.TranslateProfileChoice(code, text, true);
  return m_data.TranslateChoice(code, text, true);
}
