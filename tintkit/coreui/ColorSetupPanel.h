// The colour flow of a job: the source tiles (CMYK/grayscale, RGB/Lab, spot
// colour, gray and black) joined by pipes to the output row (output profile,
// calibration, the printer), and a description card. The panel keeps the
// flow's shown state, lets the interlock rules change it on each user action
// and shows the result; every control event then goes on to the owning view.
#pragma once

#include <map>
#include <vector>

#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "tintkit/coreui/ColorSetupTiles.h"
#include "tintkit/coreui/FlowConnectors.h"
#include "tintkit/coreui/FlowInterlocks.h"
#include "tintkit/coreui/OptionDescriptions.h"

class ColorSetupPanel : public wxPanel, private OptionQueries {
 public:
  ColorSetupPanel(wxWindow* parent, ColorSetupData& data, bool jobMode, bool mediaProfileOption = false);

  // Fills the lists from the choices and shows the record.
  void Initialize(const TintkitSettings& record, const TintkitOptions& choices);
  void SetDefaults(const TintkitSettings& record);
  void SetValues(const TintkitSettings& record, bool cmykLinkMode, bool rgbLinkMode, bool refreshCalibration);
  // Leaves both link modes and shows the record over the profile lists.
  void ResetSourceLists(const TintkitSettings& record);
  void MergeNonConflictingValues(TintkitSettings& working, const TintkitSettings& incoming);
  void MarkAllConflictingChoices();

  void SelectCmykSourceMode();
  void SelectCmykLinkMode();
  void SelectRgbSourceMode();
  void SelectRgbLinkMode();
  void SelectDeviceLink(const String& name, bool cmyk);
  void OnOutputProfileChanged(const String& output);
  void UpdateLinkMarks(bool cmykActive, bool rgbActive);
  void SyncLinkState();
  void UpdateSpotRoute();
  String BuildInterlockMessage() const { return m_rules.BuildInterlockMessage(); }
  // After a change: a new, non-empty interlock message goes onto the card at
  // once rather than at the next hover. True when it was shown.
  bool ShowNewInterlockMessage();
  bool IsCmykLinkActive(bool linkMode) const { return m_rules.IsCmykLinkActive(linkMode); }
  void DisableAll();
  void UpdateCalibration();

  String GetCmykSource() const { return m_shown.cmykSource.Shown(); }
  String GetRgbSource() const { return m_shown.rgbSource.Shown(); }
  String GetOutputProfile() const { return m_shown.output.Shown(); }
  String GetMethod() const { return m_shown.method.Shown(); }
  String GetRgbGray() const { return m_shown.rgbGray.Shown(); }
  String GetCmykGray() const { return m_shown.cmykGray.Shown(); }
  String GetIntent() const { return m_tileRgb->intent->GetValue(); }
  String GetBlackText() const { return m_tileGray->blackText->GetValue(); }
  String GetBlackOverprint() const { return m_tileGray->overprint->GetValue(); }
  bool GetSpotFlag() const override { return m_tileSpot->matching->GetValue(); }
  bool CmykLinkMode() const { return m_shown.cmykLinkMode; }
  bool RgbLinkMode() const { return m_shown.rgbLinkMode; }

  const FlowShownState& Shown() const { return m_shown; }
  CMYKSourceTile* CmykTile() const { return m_tileCmyk; }
  RGBSourceTile* RgbTile() const { return m_tileRgb; }
  SpotColorSourceTile* SpotTile() const { return m_tileSpot; }
  GrayAndBlackTile* GrayTile() const { return m_tileGray; }
  OutputProfileTile* OutputTile() const { return m_tileOutput; }
  CalibrationTile* CalibrationTileWindow() const { return m_tileCalibration; }
  ConnectorPanel* Connectors() const { return m_connector; }
  SubConnectorPanel* UpperConnector() const { return m_upper; }
  SubConnectorPanel* LowerConnector() const { return m_lower; }
  CustomCNVisualElement* Printer() const { return m_printer; }
  CurvedPanel* Card() const { return m_card; }
  // The card's texts without the line breaks of their wrapping; the warning
  // only while the warning side shows.
  String GetDescriptionText() const { return Unwrapped(m_description->GetLabel()); }
  String GetWarningText() const { return Unwrapped(m_warning->GetLabel()); }
  bool WarningShown() const { return m_warningPanel->IsShown(); }
  bool DescriptionShown() const { return m_textPanel->IsShown(); }

  // Shows the shown state in the controls and the pipes.
  void ShowState();
  // The card: the interlock message for ID_CONNECTOR_AREA, the missing
  // profile message for an empty source or output list, else the text.
  void ShowDescription(const String& text, int id);

 private:
  static String Unwrapped(String text) {
    text.Replace("\n", " ");
    text.Replace("  ", " ");
    return text;
  }
  void CreateControls(bool mediaProfileOption);
  void OnControlChanged(wxCommandEvent& event);
  void OnSpot(wxCommandEvent& event);
  void OnFlowHover(wxCommandEvent& event);
  void OnOptionHover(wxCommandEvent& event);
  void OnMouse(wxMouseEvent& event);
  void OnSize(wxSizeEvent& event);
  void ShowWarningText(const String& text);
  void ShowDescriptionText(const String& text);
  bool IsMissingProfile(int id) const;
  void SetBlackValues(const String& text, const String& overprint);
  void ShowList(AEImageComboBox* box, const FlowList& list, int code, bool enabled);
  void SetRecordFlags(const TintkitSettings& record);

  String GetOptionValue(int32_t code) const override;
  String OptionKey(int32_t code, const String& text) const override;
  bool IsCmykLinkActive() const override { return m_rules.IsCmykLinkActive(m_shown.cmykLinkMode); }
  bool IsRgbLinkActive() const override { return m_rules.IsRgbLinkActive(m_shown.rgbLinkMode); }

  ColorSetupData& m_data;
  bool m_jobMode;
  FlowShownState m_shown;
  FlowInterlocks m_rules;
  CMYKSourceTile* m_tileCmyk;
  RGBSourceTile* m_tileRgb;
  SpotColorSourceTile* m_tileSpot;
  GrayAndBlackTile* m_tileGray;
  ConnectorPanel* m_connector;
  OutputProfileTile* m_tileOutput;
  CalibrationTile* m_tileCalibration;
  CustomCNVisualElement* m_printer;
  SubConnectorPanel* m_upper;
  SubConnectorPanel* m_lower;
  CurvedPanel* m_card;
  wxPanel* m_textPanel;
  wxPanel* m_warningPanel;
  wxStaticText* m_description;
  wxStaticText* m_warning;
  wxBoxSizer* m_areaSizer;
  wxBoxSizer* m_textSizer;
  wxBoxSizer* m_warningSizer;
  wxBoxSizer* m_sourceColumn;
  wxBoxSizer* m_connectorColumn;
  wxBoxSizer* m_outputColumn;
  wxBitmap m_warningIcon;
  String m_blackOverprintDefault;
  // What the card shows, wrapped again when its width changes.
  String m_cardText;
  int m_cardId = 0;
  int m_cardWidth = 0;
  String m_lastMessage;
  // Each list's constraint marks, put back after a refill.
  std::map<int, std::vector<bool>> m_marks;
};
