// The colour flow's interlock rules over the values its tiles show: each
// flow's source list switches between source profiles and device links, a
// link is in force when its output profile is the shown one, the output list
// marks the output profile a link needs, and the processing method, the gray
// processing lists, the pipes' routes and the record's excluded options
// follow. Window-free: the tiles show the state kept here.
#pragma once

#include <vector>

#include "tintkit/coreui/ColorSetupData.h"

// What one list of the flow shows: its items, the selected item, each item's
// availability and whether the list is enabled.
struct FlowList {
  wxArrayString items;
  int selection = -1;
  std::vector<bool> available;
  bool enabled = true;
  String defaultItem;

  String Shown() const;
  bool Select(const String& name);
  void SelectFirst();
  void Fill(const wxArrayString& names);
  bool SelectedAvailable() const;
};

// Connector indexes of the flow picture.
enum FlowRoute { kRouteCmyk = 1, kRouteRgb = 2, kRouteSpot = 3, kRouteGray = 4 };

struct FlowShownState {
  FlowList cmykSource;
  FlowList rgbSource;
  FlowList method;
  FlowList output;
  FlowList rgbGray;
  FlowList cmykGray;
  String linkMark;  // the output item with the link mark; empty for none
  bool cmykLinkMode = false;
  bool rgbLinkMode = false;
  bool cmykLinkButtonEnabled = true;
  bool rgbLinkButtonEnabled = true;
  String rememberedCmykSource;
  String rememberedRgbSource;
  bool separate = false;
  bool spotChecked = false;
  bool rgbGrayOffered = true;
  bool cmykGrayOffered = true;
  bool controlsEnabled = true;
  int routes[5] = {0, 0, 0, 0, 0};
  int upperSubRoute = 0;
  int lowerSubRoute = 0;
  // The tiles' summary flags.
  bool cmykEmbedded = false;
  bool cmykOutputIntent = false;
  bool rgbEmbedded = false;
  bool rgbSeparate = false;
};

// The six interlock texts, translated at use.
String DeviceLinkActivateHint();
String RgbDeviceLinkMessage();
String CmykDeviceLinkMessage(bool jobMode);
String SeparateRgbMessage();
String RgbGrayMessage();

// What the interlock message is built from.
struct InterlockInputs {
  bool hasRgbLinks = false;
  bool hasCmykLinks = false;
  bool rgbLinkMode = false;
  bool cmykLinkMode = false;
  bool rgbInForce = false;
  bool cmykInForce = false;
  bool jobMode = false;
  bool separate = false;
  String rgbGrayValue;  // the option value of the shown RGB gray processing
};
// The panel's and the advanced edit dialog's interlock message.
String BuildInterlockMessage(const InterlockInputs& in);

class FlowInterlocks {
 public:
  FlowInterlocks(ColorSetupData& data, FlowShownState& shown) : m_data(data), m_s(shown) {}

  bool IsCmykLinkActive(bool linkMode) const;
  bool IsRgbLinkActive(bool linkMode) const;

  void SelectCmykLinkMode();
  void SelectCmykSourceMode();
  void SelectRgbLinkMode();
  void SelectRgbSourceMode();

  void OnCmykSourceChanged(const String& shown);
  void OnRgbSourceChanged(const String& shown);
  void OnOutputProfileChanged(const String& shown);

  void SelectDeviceLink(const String& name, bool cmyk);
  void RefreshDeviceLinks();
  void UpdateLinkMarks(bool cmykLinkMode, bool rgbLinkMode);

  void UpdateCmykRoute();
  void UpdateRgbRoute();
  void UpdateSpotRoute();
  void SyncLinkState();
  String BuildInterlockMessage() const;

  // The tiles' own operations the rules drive.
  void UpdateMethodState(bool enable);
  void EnableRgbGray(bool enable);
  void EnableCmykGray(bool enable);
  void ReplaceSourceList(bool cmyk, const wxArrayString& names, const String& name);
  void SetUnavailableSources(bool cmyk, const wxArrayString& names, const String& name);
  void SetLinkMark(const String& profile);
  void ClearLinkMark() { m_s.linkMark.clear(); }

  // Called for the calibration tile after an output profile change.
  std::function<void()> onUpdateCalibration;

 private:
  bool PassesConversion(const String& shownCmykSource) const;
  void OnSourceChanged(bool cmyk, const String& shown);

  ColorSetupData& m_data;
  FlowShownState& m_s;
};
