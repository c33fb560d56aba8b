#include "tintkit/coreui/FlowInterlocks.h"

#include <wx/intl.h>

String FlowList::Shown() const {
  return selection >= 0 && static_cast<size_t>(selection) < items.size() ? String(items[selection]) : String();
}

bool FlowList::Select(const String& name) {
  int at = items.Index(name, true);
  if (at == wxNOT_FOUND) return false;
  selection = at;
  return true;
}

void FlowList::SelectFirst() { selection = items.empty() ? -1 : 0; }

void FlowList::Fill(const wxArrayString& names) {
  items = names;
  available.assign(items.size(), true);
  selection = -1;
}

bool FlowList::SelectedAvailable() const {
  if (selection < 0 || static_cast<size_t>(selection) >= items.size()) return false;
  return static_cast<size_t>(selection) >= available.size() || available[selection];
}

String DeviceLinkActivateHint() {
  return wxGetTranslation("To activate selected \"Device Link\", select its associated output profile.");
}
String RgbDeviceLinkMessage() {
  return wxGetTranslation(
      "When RGB \"Device Link\" is activated, \"Separate RGB/Lab to CMYK source\" and custom processing for RGB "
      "grays are disabled.");
}
String CmykDeviceLinkMessage(bool jobMode) {
  return jobMode ? wxGetTranslation(
                       "When CMYK \"Device Link\" is activated, processing method, paper simulation and custom "
                       "processing for incoming CMYK grays are disabled.")
                 : wxGetTranslation(
                       "When CMYK \"Device Link\" is activated, processing method and custom processing for CMYK "
                       "grays are disabled.");
}
String SeparateRgbMessage() {
  return wxGetTranslation(
      "When \"Separate RGB/Lab to CMYK source\" is activated, custom processing for RGB grays is disabled.");
}
String RgbGrayMessage() {
  return wxGetTranslation(
      "When custom processing for RGB grays is activated, \"Separate RGB/Lab to CMYK source\" is disabled.");
}

String BuildInterlockMessage(const InterlockInputs& in) {
  String message;
  bool hint = false;
  if (in.hasRgbLinks) {
    if (in.rgbLinkMode) {
      if (in.rgbInForce) {
        AppendText(message, RgbDeviceLinkMessage());
      } else {
        AppendText(message, DeviceLinkActivateHint());
        hint = true;
      }
      AppendText(message, "\n");
    } else if (in.rgbInForce) {
      AppendText(message, RgbDeviceLinkMessage());
      AppendText(message, "\n");
    }
  }
  if (in.hasCmykLinks) {
    String cmyk = CmykDeviceLinkMessage(in.jobMode);
    if (in.cmykLinkMode) {
      if (in.cmykInForce) {
        AppendText(message, cmyk);
        AppendText(message, "\n");
      } else if (!hint) {
        AppendText(message, DeviceLinkActivateHint());
        AppendText(message, "\n");
      }
    } else if (in.cmykInForce) {
      AppendText(message, cmyk);
      AppendText(message, "\n");
    }
  }
  if (in.separate)
    AppendText(message, SeparateRgbMessage());
  else if (!in.rgbGrayValue.empty() && in.rgbGrayValue != "OFF")
    AppendText(message, RgbGrayMessage());
  return message;
}

bool FlowInterlocks::IsCmykLinkActive(bool linkMode) const {
  return m_data.IsLinkInForce(m_s.cmykSource.Shown(), m_s.output.Shown(), true, linkMode);
}

bool FlowInterlocks::IsRgbLinkActive(bool linkMode) const {
  return m_data.IsLinkInForce(m_s.rgbSource.Shown(), m_s.output.Shown(), false, linkMode);
}

bool FlowInterlocks::PassesConversion(const String& shownCmykSource) const {
  return m_data.SkipsConversion(shownCmykSource);
}

void FlowInterlocks::UpdateMethodState(bool enable) {
  if (!enable || PassesConversion(m_s.cmykSource.Shown())) {
    m_s.method.selection = -1;
    enable = false;
  }
  if (m_s.controlsEnabled) m_s.method.enabled = enable;
  if (m_data.IsPreserveDocumentSetting(6010)) return;
  if (enable && m_s.method.Shown().empty()) {
    if (m_s.method.defaultItem.empty() || !m_s.method.Select(m_s.method.defaultItem)) m_s.method.SelectFirst();
  }
}

void FlowInterlocks::EnableRgbGray(bool enable) {
  if (!m_s.rgbGrayOffered) return;
  if (!enable) m_s.rgbGray.Select(m_data.TranslateChoice(kTintKOnlyGrayRGB, "OFF", false));
  if (m_s.controlsEnabled) m_s.rgbGray.enabled = enable;
}

void FlowInterlocks::EnableCmykGray(bool enable) {
  if (!m_s.cmykGrayOffered) return;
  if (!enable) m_s.cmykGray.Select(m_data.TranslateChoice(kTintKOnlyGrayCMYK, "OFF", false));
  if (m_s.controlsEnabled) m_s.cmykGray.enabled = enable;
}

void FlowInterlocks::ReplaceSourceList(bool cmyk, const wxArrayString& names, const String& name) {
  FlowList& list = cmyk ? m_s.cmykSource : m_s.rgbSource;
  list.Fill(names);
  if (list.items.empty()) return;
  if (name.empty() || !list.Select(name)) list.SelectFirst();
}

void FlowInterlocks::SetUnavailableSources(bool cmyk, const wxArrayString& names, const String& name) {
  FlowList& list = cmyk ? m_s.cmykSource : m_s.rgbSource;
  list.available.resize(list.items.size());
  for (size_t i = 0; i < list.items.size(); ++i) list.available[i] = names.Index(list.items[i], true) == wxNOT_FOUND;
  if (name.empty() || !list.Select(name)) list.SelectFirst();
}

void FlowInterlocks::SetLinkMark(const String& profile) {
  m_s.linkMark.clear();
  if (!profile.empty() && m_s.output.items.Index(profile, true) != wxNOT_FOUND) m_s.linkMark = profile;
}

void FlowInterlocks::SelectCmykLinkMode() {
  UpdateMethodState(false);
  String link;
  m_data.FindDeviceLink(m_s.cmykSource.Shown(), m_s.output.Shown(), true, link);
  wxArrayString names;
  String firstOutput;
  ColorSetupData::ListDeviceLinkNames(m_data.CmykDeviceLinks(), names, firstOutput);
  ReplaceSourceList(true, names, link);
  if (m_s.rgbLinkMode) {
    m_s.cmykLinkMode = true;
    OnOutputProfileChanged(m_s.output.Shown());
  } else {
    SetLinkMark(firstOutput);
  }
  m_s.rememberedCmykSource =
      ColorSetupData::GetDeviceLinkSourceProfile(m_data.CmykDeviceLinks(), m_s.cmykSource.Shown());
  m_s.cmykLinkMode = true;
}

void FlowInterlocks::SelectRgbLinkMode() {
  String link;
  m_data.FindDeviceLink(m_s.rgbSource.Shown(), m_s.output.Shown(), false, link);
  wxArrayString names;
  String firstOutput;
  ColorSetupData::ListDeviceLinkNames(m_data.RgbDeviceLinks(), names, firstOutput);
  ReplaceSourceList(false, names, link);
  if (m_s.cmykLinkMode) {
    m_s.rgbLinkMode = true;
    OnOutputProfileChanged(m_s.output.Shown());
  } else {
    SetLinkMark(firstOutput);
  }
  m_s.rememberedRgbSource = ColorSetupData::GetDeviceLinkSourceProfile(m_data.RgbDeviceLinks(), m_s.rgbSource.Shown());
  m_s.rgbLinkMode = true;
}

void FlowInterlocks::SelectCmykSourceMode() {
  UpdateMethodState(true);
  ReplaceSourceList(true, m_data.GetCmykProfileNames(), m_s.rememberedCmykSource);
  ClearLinkMark();
  if (m_s.rgbLinkMode) {
    wxArrayString names;
    String firstOutput;
    ColorSetupData::ListDeviceLinkNames(m_data.RgbDeviceLinks(), names, firstOutput);
    ReplaceSourceList(false, names, m_s.rgbSource.Shown());
    SetLinkMark(firstOutput);
  }
  m_s.cmykLinkMode = false;
  UpdateMethodState(true);
}

void FlowInterlocks::SelectRgbSourceMode() {
  ReplaceSourceList(false, m_data.GetRgbProfileNames(), m_s.rememberedRgbSource);
  ClearLinkMark();
  if (m_s.cmykLinkMode) {
    wxArrayString names;
    String firstOutput;
    ColorSetupData::ListDeviceLinkNames(m_data.CmykDeviceLinks(), names, firstOutput);
    ReplaceSourceList(true, names, m_s.cmykSource.Shown());
    SetLinkMark(firstOutput);
  }
  m_s.rgbLinkMode = false;
}

void FlowInterlocks::OnSourceChanged(bool cmyk, const String& shown) {
  const DeviceLinkList& links = m_data.DeviceLinks(cmyk);
  bool ownMode = cmyk ? m_s.cmykLinkMode : m_s.rgbLinkMode;
  bool otherMode = cmyk ? m_s.rgbLinkMode : m_s.cmykLinkMode;
  const FlowList& other = cmyk ? m_s.rgbSource : m_s.cmykSource;
  String& remembered = cmyk ? m_s.rememberedCmykSource : m_s.rememberedRgbSource;
  if (ownMode) {
    String output;
    if (!otherMode || !other.SelectedAvailable()) ColorSetupData::GetDeviceLinkOutputProfile(links, shown, output);
    remembered = ColorSetupData::GetDeviceLinkSourceProfile(links, shown);
    SetLinkMark(output);
    return;
  }
  remembered = shown;
  String output = m_s.output.Shown();
  if (m_data.HasDeviceLink(shown, output, cmyk))
    SetLinkMark(output);
  else
    ClearLinkMark();
}

void FlowInterlocks::OnCmykSourceChanged(const String& shown) {
  if (!m_s.cmykLinkMode) UpdateMethodState(true);
  OnSourceChanged(true, shown);
}

void FlowInterlocks::OnRgbSourceChanged(const String& shown) { OnSourceChanged(false, shown); }

void FlowInterlocks::OnOutputProfileChanged(const String& shown) {
  if (m_s.cmykLinkMode && m_s.rgbLinkMode) {
    size_t ending = 0;
    for (bool cmyk : {true, false}) {
      const DeviceLinkList& links = m_data.DeviceLinks(cmyk);
      FlowList& list = cmyk ? m_s.cmykSource : m_s.rgbSource;
      wxArrayString others;
      String match;
      ColorSetupData::SplitDeviceLinksByOutput(links, shown, others, match);
      String selected = list.Shown();
      if (others.Index(selected, true) == wxNOT_FOUND && !selected.empty()) match = selected;
      SetUnavailableSources(cmyk, others, match);
      (cmyk ? m_s.rememberedCmykSource : m_s.rememberedRgbSource) =
          ColorSetupData::GetDeviceLinkSourceProfile(links, list.Shown());
      ending += links.size() - others.size();
    }
    if (ending > 0)
      SetLinkMark(shown);
    else
      ClearLinkMark();
  }
  if (onUpdateCalibration) onUpdateCalibration();
  UpdateCmykRoute();
  UpdateRgbRoute();
}

void FlowInterlocks::SelectDeviceLink(const String& name, bool cmyk) {
  const DeviceLinkList& links = m_data.DeviceLinks(cmyk);
  (cmyk ? m_s.cmykSource : m_s.rgbSource).Select(name);
  (cmyk ? m_s.rememberedCmykSource : m_s.rememberedRgbSource) = ColorSetupData::GetDeviceLinkSourceProfile(links, name);
  String output;
  ColorSetupData::GetDeviceLinkOutputProfile(links, name, output);
  SetLinkMark(output);
  UpdateLinkMarks(m_s.cmykLinkMode, m_s.rgbLinkMode);
}

void FlowInterlocks::RefreshDeviceLinks() {
  m_s.rgbLinkButtonEnabled = m_data.HasRgbDeviceLinks();
  m_s.cmykLinkButtonEnabled = m_data.HasCmykDeviceLinks();
  bool wasCmyk = m_s.cmykLinkMode;
  bool wasRgb = m_s.rgbLinkMode;
  if (m_s.cmykLinkMode) {
    if (m_data.HasCmykDeviceLinks())
      SelectCmykLinkMode();
    else
      SelectCmykSourceMode();
  }
  if (!wasCmyk && !wasRgb) return;
  if (m_s.rgbLinkMode) {
    if (m_data.HasRgbDeviceLinks())
      SelectRgbLinkMode();
    else
      SelectRgbSourceMode();
  }
  OnOutputProfileChanged(m_s.output.Shown());
}

void FlowInterlocks::UpdateLinkMarks(bool cmykLinkMode, bool rgbLinkMode) {
  if ((rgbLinkMode && IsRgbLinkActive(rgbLinkMode)) || (cmykLinkMode && IsCmykLinkActive(cmykLinkMode)))
    SetLinkMark(m_s.output.Shown());
  UpdateCmykRoute();
  UpdateRgbRoute();
}

void FlowInterlocks::UpdateCmykRoute() {
  String source = m_s.cmykSource.Shown();
  String key = m_data.TranslateProfileChoice(kTintSimulation, source, true);
  if (key == "NONE" || key == "SIMNONE") {
    m_s.routes[kRouteCmyk] = 6;
    m_s.upperSubRoute = 9;
  } else if (key == "MATCHCOPY") {
    m_s.routes[kRouteCmyk] = 7;
    m_s.upperSubRoute = 12;
  } else {
    m_s.upperSubRoute = 0;
    bool inForce = m_s.cmykLinkMode ? IsCmykLinkActive(true) : m_data.HasDeviceLink(source, m_s.output.Shown(), true);
    UpdateMethodState(!inForce);
    m_s.routes[kRouteCmyk] = inForce ? 8 : 5;
  }
  EnableCmykGray(!IsCmykLinkActive(m_s.cmykLinkMode));
}

void FlowInterlocks::UpdateRgbRoute() {
  bool inForce = m_s.rgbLinkMode ? IsRgbLinkActive(true)
                                 : m_data.HasDeviceLink(m_s.rgbSource.Shown(), m_s.output.Shown(), false);
  m_s.routes[kRouteRgb] = inForce ? 8 : 5;
  EnableRgbGray(!(m_data.GetSeparateRgbFlag() || IsRgbLinkActive(m_s.rgbLinkMode)));
}

void FlowInterlocks::UpdateSpotRoute() {
  m_s.routes[kRouteSpot] = m_s.spotChecked ? 6 : 5;
  m_s.lowerSubRoute = m_s.spotChecked ? 10 : 11;
  m_s.routes[kRouteGray] = 6;
}

void FlowInterlocks::SyncLinkState() {
  bool cmykInForce = IsCmykLinkActive(m_s.cmykLinkMode);
  bool rgbInForce = IsRgbLinkActive(m_s.rgbLinkMode);
  TintkitSettings t = m_data.Working();
  if (cmykInForce) t.embeddedCMYK = 0;
  if (rgbInForce) {
    t.rgbSep = 0;
    t.embeddedRGB = 0;
  }
  // Only a real custom gray processing excludes the separation; a list that
  // offers nothing leaves it alone.
  String gray = m_data.TranslateChoice(kTintKOnlyGrayRGB, t.kOnlyGrayRGB, true);
  if (!gray.empty() && gray != "OFF") t.rgbSep = 0;
  m_s.cmykEmbedded = t.embeddedCMYK != 0;
  m_s.cmykOutputIntent = t.usePDFXOutputIntent != 0;
  m_s.rgbEmbedded = t.embeddedRGB != 0;
  m_s.rgbSeparate = t.rgbSep != 0;
  m_s.separate = t.rgbSep != 0;
  m_data.SetWorkingSettings(t);
}

String FlowInterlocks::BuildInterlockMessage() const {
  InterlockInputs in;
  in.hasRgbLinks = m_data.HasRgbDeviceLinks();
  in.hasCmykLinks = m_data.HasCmykDeviceLinks();
  in.rgbLinkMode = m_s.rgbLinkMode;
  in.cmykLinkMode = m_s.cmykLinkMode;
  in.rgbInForce = IsRgbLinkActive(m_s.rgbLinkMode);
  in.cmykInForce = IsCmykLinkActive(m_s.cmykLinkMode);
  in.jobMode = m_data.IsJobMode();
  in.separate = m_s.separate;
  in.rgbGrayValue = m_data.TranslateChoice(kTintKOnlyGrayRGB, m_s.rgbGray.Shown(), true);
  return ::BuildInterlockMessage(in);
}
