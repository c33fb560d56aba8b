// The advanced edit dialog's interlock rules over what its pages show: the
// same source and device-link modes as the colour flow, the processing,
// paper simulation and separation boxes a link in force switches off, and in
// job mode the constraint conflicts of each change. Window-free: the pages
// show the state kept here.
#pragma once

#include <vector>

#include "tintkit/coreui/FlowInterlocks.h"

struct EditBox {
  bool checked = false;
  bool enabled = true;
  bool offered = true;
};

struct EditShownState {
  FlowList cmykSource;
  FlowList rgbSource;
  FlowList method;
  FlowList output;
  FlowList rgbGray;
  FlowList cmykGray;
  FlowList intent;
  FlowList pureBlack;
  FlowList overprint;
  String linkedProfile;  // the output page's link mark
  bool cmykLinkMode = false;
  bool rgbLinkMode = false;
  bool cmykLinkButtonEnabled = true;
  bool rgbLinkButtonEnabled = true;
  String rememberedCmykSource;
  String rememberedRgbSource;
  bool rgbGrayOffered = true;
  bool cmykGrayOffered = true;
  EditBox separate;      // "Separate RGB/Lab to CMYK source"
  EditBox rgbEmbedded;   // RGB "Use embedded profile when present"
  EditBox cmykEmbedded;  // CMYK "Use embedded profile when present"
  EditBox paperSim;
  EditBox blackPoint;
  EditBox outputIntent;
  EditBox spot;
  EditBox mediaProfiles;  // "Use media defined profiles if available"
  bool processingEnabled = true;
  String interlockMessage;
};

class EditInterlocks {
 public:
  EditInterlocks(ColorSetupData& data, EditShownState& shown) : m_data(data), m_s(shown) {}

  bool IsCmykLinkActive(bool linkMode) const;
  bool IsRgbLinkActive(bool linkMode) const;

  void SelectCmykSourceMode();
  void SelectCmykLinkMode();
  void OnCmykSourceChanged(const String& shown);
  void SelectRgbSourceMode();
  void SelectRgbLinkMode();
  void OnRgbSourceChanged(const String& shown);
  void OnOutputProfileChanged(const String& shown);
  void SelectDeviceLink(const String& name, bool cmyk);
  void OnDeviceLinksChanged();
  void UpdateInterlocks(bool cmykLinkMode, bool rgbLinkMode);
  void BuildInterlockMessage();

  // The pages' own rules the interlocks drive.
  void UpdateProcessingControls(bool enable);
  void UpdatePaperSimulation();
  void EnableGrayRgb(bool enable);
  void EnableGrayCmyk(bool enable);
  void EnableSeparateRgbLab(bool enable);
  void EnableRgbEmbeddedProfile(bool enable);
  void SelectCmykSource(const String& name);
  void MarkLinkedProfile(const String& profile);

  // What the pages show, as a record over the working copy; a source list
  // in link mode gives its link's source profile.
  TintkitSettings ReadSettings() const;

  // Job mode: commits what the pages show; where the data source reports a
  // conflict the dialog copy's value is shown again. True on a conflict.
  bool CommitPageValues(const TintkitSettings& dialogCopy);
  // For each display text of a code's list, whether choosing it conflicts;
  // empty for a code without a list.
  std::vector<bool> MarkConflictingChoices(int32_t code) const;

 private:
  bool SkipsConversion(const String& shown) const;
  void FillSourceList(bool cmyk, const wxArrayString& names, const String& name);
  void DisableListedSources(const wxArrayString& names, const String& name, bool cmyk);

  ColorSetupData& m_data;
  EditShownState& m_s;
};
