// The colour flow of a job: the source tiles (CMYK/grayscale, RGB/Lab, spot
// colour, gray and black), the output profile tile and a description card.
// The panel keeps the flow's shown state, lets the interlock rules change it
// on each user action and shows the result; every control event then goes on
// to the owning view.
#pragma once

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/event.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>

#include "tintkit/coreui/FlowInterlocks.h"
#include "tintkit/coreui/OptionDescriptions.h"

// Sent up the window chain when the pointer enters a tile; the id is the tile's.
wxDECLARE_EVENT(COLOR_FLOW_HOVER_EVENT, wxCommandEvent);

enum ColorSetupWindowId {
  ID_CMYK_TILE = 6000,
  ID_RGB_TILE = 6001,
  ID_SPOT_TILE = 6002,
  ID_OUTPUT_TILE = 6003,
  ID_GRAY_TILE = 6004,
  ID_CMYK_SOURCE_MODE = 6007,
  ID_CMYK_LINK_MODE = 6008,
  ID_CMYK_SOURCE = 6009,
  ID_CMYK_METHOD = 6010,
  ID_RGB_SOURCE_MODE = 6011,
  ID_RGB_LINK_MODE = 6012,
  ID_RGB_SOURCE = 6013,
  ID_RGB_INTENT = 6014,
  ID_SPOT_MATCHING = 6015,
  ID_RGB_GRAY_LABEL = 6016,
  ID_RGB_GRAY = 6017,
  ID_CMYK_GRAY_LABEL = 6018,
  ID_CMYK_GRAY = 6019,
  ID_BLACK_TEXT = 6020,
  ID_BLACK_OVERPRINT = 6021,
  ID_OUTPUT_PROFILE = 6022,
  ID_DEFAULTS_BUTTON = 6025,
};

// A borderless tile painted as a dark heading band with its title over a
// light body that holds the tile's controls.
class ColorSourceTile : public wxPanel {
 public:
  ColorSourceTile(wxWindow* parent, int id, const String& title, int height);
  const String& GetTitle() const { return m_title; }
  void SetTitle(const String& title);
  bool ControlsEnabled() const { return m_controlsEnabled; }

 protected:
  bool m_controlsEnabled = true;
  wxSize DoGetBestSize() const override;

 private:
  int m_minHeight;
  void OnPaint(wxPaintEvent&);
  void OnEnter(wxMouseEvent& event);
  String m_title;
};

class CMYKSourceTile : public ColorSourceTile {
 public:
  explicit CMYKSourceTile(wxWindow* parent);
  void DisableControls();
  wxRadioButton* sourceButton;
  wxRadioButton* linkButton;
  wxChoice* source;
  wxChoice* method;
};

class RGBSourceTile : public ColorSourceTile {
 public:
  explicit RGBSourceTile(wxWindow* parent);
  void DisableControls();
  wxRadioButton* sourceButton;
  wxRadioButton* linkButton;
  wxChoice* source;
  wxChoice* intent;
};

class SpotColorSourceTile : public ColorSourceTile {
 public:
  explicit SpotColorSourceTile(wxWindow* parent);
  wxCheckBox* matching;
};

// The gray face (RGB and CMYK gray processing) or, when the server offers
// neither, the black face (black text and graphics, black overprint).
class GrayAndBlackTile : public ColorSourceTile {
 public:
  explicit GrayAndBlackTile(wxWindow* parent);
  void ShowBlackFace();
  bool BlackFace() const { return m_blackFace; }
  void DisableControls();
  wxChoice* rgbGray;
  wxChoice* cmykGray;
  wxChoice* blackText;
  wxChoice* overprint;

 private:
  wxPanel* m_grayPanel;
  wxPanel* m_blackPanel;
  bool m_blackFace = false;
};

class OutputProfileTile : public ColorSourceTile {
 public:
  explicit OutputProfileTile(wxWindow* parent);
  wxChoice* output;
};

class ColorSetupPanel : public wxPanel, private OptionQueries {
 public:
  ColorSetupPanel(wxWindow* parent, ColorSetupData& data, bool jobMode);

  // Fills the lists from the choices and shows the record.
  void Initialize(const TintkitSettings& record, const TintkitOptions& choices);
  void SetDefaults(const TintkitSettings& record);
  void SetValues(const TintkitSettings& record);
  // Leaves both link modes and shows the record over the profile lists.
  void ResetSourceLists(const TintkitSettings& record);

  void SelectCmykLinkMode();
  void SelectRgbLinkMode();
  void SelectDeviceLink(const String& name, bool cmyk);
  void OnOutputProfileChanged(const String& output);
  void UpdateLinkMarks(bool cmykActive, bool rgbActive);
  void SyncLinkState();
  void UpdateSpotRoute();
  bool IsCmykLinkActive(bool linkMode) const { return m_rules.IsCmykLinkActive(linkMode); }
  void DisableAll();

  String GetCmykSource() const { return m_shown.cmykSource.Shown(); }
  String GetRgbSource() const { return m_shown.rgbSource.Shown(); }
  String GetOutputProfile() const { return m_shown.output.Shown(); }
  String GetMethod() const { return m_shown.method.Shown(); }
  String GetRgbGray() const { return m_shown.rgbGray.Shown(); }
  String GetCmykGray() const { return m_shown.cmykGray.Shown(); }
  String GetIntent() const { return m_tileRgb->intent->GetStringSelection(); }
  String GetBlackText() const { return m_tileGray->blackText->GetStringSelection(); }
  String GetBlackOverprint() const { return m_tileGray->overprint->GetStringSelection(); }
  bool GetSpotFlag() const override { return m_tileSpot->matching->GetValue(); }
  bool CmykLinkMode() const { return m_shown.cmykLinkMode; }
  bool RgbLinkMode() const { return m_shown.rgbLinkMode; }

  const FlowShownState& Shown() const { return m_shown; }
  CMYKSourceTile* CmykTile() const { return m_tileCmyk; }
  RGBSourceTile* RgbTile() const { return m_tileRgb; }
  SpotColorSourceTile* SpotTile() const { return m_tileSpot; }
  GrayAndBlackTile* GrayTile() const { return m_tileGray; }
  OutputProfileTile* OutputTile() const { return m_tileOutput; }
  // The card's texts without the line breaks of their wrapping.
  String GetDescriptionText() const { return Unwrapped(m_description->GetLabel()); }
  String GetWarningText() const { return Unwrapped(m_warning->GetLabel()); }

  // Shows the shown state in the controls and the interlock message.
  void ShowState();

 private:
  static String Unwrapped(String text) {
    text.Replace("\n", " ");
    return text;
  }
  void OnModeButton(wxCommandEvent& event);
  void OnChoice(wxCommandEvent& event);
  void OnSpot(wxCommandEvent& event);
  void OnHover(wxCommandEvent& event);
  void SetBlackValues(const String& text, const String& overprint);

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
  OutputProfileTile* m_tileOutput;
  wxStaticText* m_description;
  wxStaticText* m_warning;
  String m_blackOverprintDefault;
};
