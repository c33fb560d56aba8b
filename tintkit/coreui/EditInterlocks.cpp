/*
 * Keeps the colour controls consistent by rewriting the shared state m_s when a source, output,
 * mode or link list changes; m_data answers which profiles and links exist. The CMYK and RGB sides
 * are each in source mode or link mode, and their lists hold profile names or link names to match.
 * The handlers refill lists, remember the source profile for a return to source mode and mark the
 * output a link leads to. UpdateInterlocks derives which other controls are enabled. ReadSettings
 * turns the state back into a settings record, and CommitPageValues applies that record.
 */
#include "tintkit/coreui/EditInterlocks.h"

namespace {

bool Unmarked(const FlowList& list) { return list.selection < 0 || list.SelectedAvailable(); }

}  // namespace

// The argument decides how the shown name is taken, as a link name when true and as a source
// profile when false, so it must agree with what the list holds at that moment.
bool EditInterlocks::IsCmykLinkActive(bool linkMode) const {
  return m_data.IsLinkInForce(m_s.cmykSource.Shown(), m_s.output.Shown(), true, linkMode);
}

bool EditInterlocks::IsRgbLinkActive(bool linkMode) const {
  return m_data.IsLinkInForce(m_s.rgbSource.Shown(), m_s.output.Shown(), false, linkMode);
}

bool EditInterlocks::SkipsConversion(const String& shown) const {
  return m_data.SkipsConversion(shown);
}

void EditInterlocks::FillSourceList(bool cmyk, const wxArrayString& names, const String& name) {
  FlowList& list = cmyk ? m_s.cmykSource : m_s.rgbSource;
  list.Fill(names);
  if (name.empty() || !list.Select(name)) list.SelectFirst();
}

void EditInterlocks::DisableListedSources(const wxArrayString& names, const String& name, bool cmyk) {
  FlowList& list = cmyk ? m_s.cmykSource : m_s.rgbSource;
  list.available.resize(list.items.size());
  // Names are compared case-sensitively. A listed name stays in the list and is flagged
  // unavailable; available must run parallel to items, hence the resize.
  for (size_t i = 0; i < list.items.size(); ++i) list.available[i] = names.Index(list.items[i], true) == wxNOT_FOUND;
  if (name.empty() || !list.Select(name)) list.SelectFirst();
}

void EditInterlocks::MarkLinkedProfile(const String& profile) {
  // Cleared first, so an empty name or one the output list lacks leaves no mark; callers pass
  // String() to remove it.
  m_s.linkedProfile.clear();
  if (!profile.empty() && m_s.output.items.Index(profile, true) != wxNOT_FOUND) m_s.linkedProfile = profile;
}

void EditInterlocks::UpdateProcessingControls(bool enable) {
  bool allowed = enable && !SkipsConversion(m_s.cmykSource.Shown());
  if (!allowed) m_s.method.selection = -1;
  m_s.processingEnabled = allowed;
  m_s.method.enabled = allowed;
  m_s.paperSim.enabled = allowed;
  if (m_s.cmykEmbedded.offered) {
    // The check can be cleared here but not set, so allowing processing again doesn't tick the box
    // by itself.
    if (m_s.cmykEmbedded.checked) m_s.cmykEmbedded.checked = allowed;
    m_s.cmykEmbedded.enabled = allowed;
  }
  // A method blanked earlier gets its default back, or the first item if there is no usable
  // default, unless the document setting is to be preserved.
  if (allowed && m_s.method.Shown().empty() && !m_data.IsPreserveDocumentSetting(6010)) {
    if (m_s.method.defaultItem.empty() || !m_s.method.Select(m_s.method.defaultItem)) m_s.method.SelectFirst();
  }
  // Last, because it reads the method chosen above and may turn off the paper simulation that was
  // just enabled.
  UpdatePaperSimulation();
}

void EditInterlocks::UpdatePaperSimulation() {
  String method = m_s.method.Shown();
  // Read before the flag changes: the default is applied on the step from disabled to enabled, so
  // a user's choice survives later calls while the box stays enabled.
  bool blackPointWasDisabled = !m_s.blackPoint.enabled;
  bool usable = method.empty() || m_data.TranslateChoice(kTintSimSpeed, method, true) == "S4X4";
  if (usable) usable = !IsCmykLinkActive(m_s.cmykLinkMode) && !SkipsConversion(m_s.cmykSource.Shown());
  if (!usable) {
    m_s.paperSim.checked = m_s.paperSim.enabled = false;
    m_s.blackPoint.checked = m_s.blackPoint.enabled = false;
    return;
  }
  m_s.paperSim.enabled = true;
  m_s.blackPoint.enabled = true;
  if (blackPointWasDisabled) m_s.blackPoint.checked = m_data.Defaults().blackPointCompCMYK != 0;
}

void EditInterlocks::EnableGrayRgb(bool enable) {
  if (!m_s.rgbGrayOffered) return;
  // The list is selected by its shown name, so the option value OFF is translated first. Enabling
  // again leaves OFF selected; the earlier choice isn't restored.
  if (!enable) m_s.rgbGray.Select(m_data.TranslateChoice(kTintKOnlyGrayRGB, "OFF", false));
  m_s.rgbGray.enabled = enable;
}

void EditInterlocks::EnableGrayCmyk(bool enable) {
  if (!m_s.cmykGrayOffered) return;
  if (!enable) m_s.cmykGray.Select(m_data.TranslateChoice(kTintKOnlyGrayCMYK, "OFF", false));
  m_s.cmykGray.enabled = enable;
}

void EditInterlocks::EnableSeparateRgbLab(bool enable) {
  m_s.separate.enabled = enable;
  if (!enable) m_s.separate.checked = false;
}

void EditInterlocks::EnableRgbEmbeddedProfile(bool enable) {
  m_s.rgbEmbedded.enabled = enable;
  if (!enable) m_s.rgbEmbedded.checked = false;
}

void EditInterlocks::SelectCmykSource(const String& name) {
  if (!SkipsConversion(name)) {
    // The list shows the new source before the processing rule reads it.
    m_s.cmykSource.Select(name);
    UpdateProcessingControls(true);
  } else {
    m_s.method.enabled = false;
  }
  m_s.cmykSource.Select(name);
}

void EditInterlocks::UpdateInterlocks(bool cmykLinkMode, bool rgbLinkMode) {
  bool cmyk = IsCmykLinkActive(cmykLinkMode);
  UpdateProcessingControls(!cmyk);
  bool rgb = IsRgbLinkActive(rgbLinkMode);
  if ((rgb && rgbLinkMode) || (cmyk && cmykLinkMode)) MarkLinkedProfile(m_s.output.Shown());
  EnableGrayCmyk(!cmyk);
  // RGB gray and separate exclude each other, and separate wins: if it is checked, an offered gray
  // list is set to OFF here, so the value read next is OFF and separate stays enabled. With
  // separate unchecked, a gray other than OFF disables it. The read must therefore follow this
  // call.
  EnableGrayRgb(!rgb && !m_s.separate.checked);
  String gray = m_data.TranslateChoice(kTintKOnlyGrayRGB, m_s.rgbGray.Shown(), true);
  EnableSeparateRgbLab(!rgb && !(m_s.rgbGrayOffered && gray != "OFF"));
  EnableRgbEmbeddedProfile(!rgb);
  BuildInterlockMessage();
}

void EditInterlocks::SelectCmykSourceMode() {
  FillSourceList(true, m_data.GetCmykProfileNames(), m_s.rememberedCmykSource);
  MarkLinkedProfile(String());
  if (m_s.rgbLinkMode) {
    wxArrayString names;
    String firstOutput;
    ColorSetupData::ListDeviceLinkNames(m_data.RgbDeviceLinks(), names, firstOutput);
    FillSourceList(false, names, m_s.rgbSource.Shown());
    MarkLinkedProfile(firstOutput);
  }
  // Cleared before the call below, since UpdatePaperSimulation reads cmykLinkMode to judge the
  // list's new names.
  m_s.cmykLinkMode = false;
  String source = m_s.cmykSource.Shown();
  UpdateProcessingControls(!SkipsConversion(source) && !m_data.HasDeviceLink(source, m_s.output.Shown(), true));
}

void EditInterlocks::SelectCmykLinkMode() {
  String link;
  // The link is looked up before the list is refilled, while the list still shows the earlier
  // source. If link stays empty, FillSourceList picks the first entry.
  m_data.FindDeviceLink(m_s.cmykSource.Shown(), m_s.output.Shown(), true, link);
  wxArrayString names;
  String firstOutput;
  ColorSetupData::ListDeviceLinkNames(m_data.CmykDeviceLinks(), names, firstOutput);
  FillSourceList(true, names, link);
  if (m_s.rgbLinkMode) {
    // With both sides in link mode OnOutputProfileChanged has to take its two-link branch, so the
    // flag is set before the call.
    m_s.cmykLinkMode = true;
    OnOutputProfileChanged(m_s.output.Shown());
  } else {
    MarkLinkedProfile(firstOutput);
  }
  // Taken from the link finally selected, after the calls above may have changed it, so that
  // source mode returns to the matching profile.
  m_s.rememberedCmykSource =
      ColorSetupData::GetDeviceLinkSourceProfile(m_data.CmykDeviceLinks(), m_s.cmykSource.Shown());
  m_s.cmykLinkMode = true;
}

void EditInterlocks::OnCmykSourceChanged(const String& shown) {
  if (!m_s.cmykLinkMode) {
    String key = m_data.TranslateProfileChoice(kTintSimulation, shown, true);
    // IsCmykLinkActive and UpdateProcessingControls read the list itself, so it must already show
    // the new source.
    UpdateProcessingControls(key != "NONE" && key != "SIMNONE" && !IsCmykLinkActive(false) && key != "MATCHCOPY");
    m_s.rememberedCmykSource = shown;
    if (m_data.HasDeviceLink(shown, m_s.output.Shown(), true))
      MarkLinkedProfile(m_s.output.Shown());
    else
      MarkLinkedProfile(String());
    return;
  }
  String output;
  // With both sides in link mode and the RGB selection available, output stays empty and the mark
  // is removed below; otherwise the mark moves to the output of the new link.
  if (!m_s.rgbLinkMode || !Unmarked(m_s.rgbSource))
    ColorSetupData::GetDeviceLinkOutputProfile(m_data.CmykDeviceLinks(), shown, output);
  m_s.rememberedCmykSource = ColorSetupData::GetDeviceLinkSourceProfile(m_data.CmykDeviceLinks(), shown);
  MarkLinkedProfile(output);
}

void EditInterlocks::SelectRgbSourceMode() {
  m_s.separate.enabled = true;
  FillSourceList(false, m_data.GetRgbProfileNames(), m_s.rememberedRgbSource);
  MarkLinkedProfile(String());
  if (m_s.cmykLinkMode) {
    wxArrayString names;
    String firstOutput;
    ColorSetupData::ListDeviceLinkNames(m_data.CmykDeviceLinks(), names, firstOutput);
    FillSourceList(true, names, m_s.cmykSource.Shown());
    MarkLinkedProfile(firstOutput);
  }
  m_s.rgbLinkMode = false;
}

void EditInterlocks::SelectRgbLinkMode() {
  m_s.separate.enabled = false;
  String link;
  m_data.FindDeviceLink(m_s.rgbSource.Shown(), m_s.output.Shown(), false, link);
  wxArrayString names;
  String firstOutput;
  ColorSetupData::ListDeviceLinkNames(m_data.RgbDeviceLinks(), names, firstOutput);
  FillSourceList(false, names, link);
  if (m_s.cmykLinkMode) {
    m_s.rgbLinkMode = true;
    OnOutputProfileChanged(m_s.output.Shown());
  } else {
    MarkLinkedProfile(firstOutput);
  }
  m_s.rememberedRgbSource = ColorSetupData::GetDeviceLinkSourceProfile(m_data.RgbDeviceLinks(), m_s.rgbSource.Shown());
  m_s.rgbLinkMode = true;
}

void EditInterlocks::OnRgbSourceChanged(const String& shown) {
  if (m_s.rgbLinkMode) {
    String output;
    if (!m_s.cmykLinkMode || !Unmarked(m_s.cmykSource))
      ColorSetupData::GetDeviceLinkOutputProfile(m_data.RgbDeviceLinks(), shown, output);
    m_s.rememberedRgbSource = ColorSetupData::GetDeviceLinkSourceProfile(m_data.RgbDeviceLinks(), shown);
    MarkLinkedProfile(output);
    return;
  }
  m_s.rememberedRgbSource = shown;
  if (m_data.HasDeviceLink(shown, m_s.output.Shown(), false))
    MarkLinkedProfile(m_s.output.Shown());
  else
    MarkLinkedProfile(String());
}

void EditInterlocks::OnOutputProfileChanged(const String& shown) {
  if (m_s.cmykLinkMode && m_s.rgbLinkMode) {
    size_t ending = 0;
    for (bool cmyk : {true, false}) {
      const DeviceLinkList& links = m_data.DeviceLinks(cmyk);
      FlowList& list = cmyk ? m_s.cmykSource : m_s.rgbSource;
      wxArrayString others;
      String match;
      ColorSetupData::SplitDeviceLinksByOutput(links, shown, others, match);
      String selected = list.Shown();
      // A selected link that leads to this output, and so isn't in others, is kept in preference
      // to the match found.
      if (!selected.empty() && others.Index(selected, true) == wxNOT_FOUND) match = selected;
      DisableListedSources(others, match, cmyk);
      (cmyk ? m_s.rememberedCmykSource : m_s.rememberedRgbSource) =
          ColorSetupData::GetDeviceLinkSourceProfile(links, list.Shown());
      // Counts the links on both sides that end at this output: 5 links with 3 in others add 2. At
      // zero the mark is removed.
      ending += links.size() - others.size();
    }
    MarkLinkedProfile(ending ? shown : String());
  } else {
    // The dialog's own link modes: with false for a side in link mode its
    // link names would be compared as source profiles.
    UpdateInterlocks(m_s.cmykLinkMode, m_s.rgbLinkMode);
  }
  m_s.output.Select(shown);
}

void EditInterlocks::SelectDeviceLink(const String& name, bool cmyk) {
  const DeviceLinkList& links = m_data.DeviceLinks(cmyk);
  if (cmyk) {
    SelectCmykSource(name);
    m_s.rememberedCmykSource = ColorSetupData::GetDeviceLinkSourceProfile(links, name);
  } else {
    m_s.rgbSource.Select(name);
    m_s.rememberedRgbSource = ColorSetupData::GetDeviceLinkSourceProfile(links, name);
  }
  String output;
  ColorSetupData::GetDeviceLinkOutputProfile(links, name, output);
  MarkLinkedProfile(output);
  EnableGrayCmyk(!IsCmykLinkActive(m_s.cmykLinkMode));
  bool rgb = IsRgbLinkActive(m_s.rgbLinkMode);
  EnableGrayRgb(!m_s.separate.checked && !rgb);
  EnableSeparateRgbLab(!rgb);
  EnableRgbEmbeddedProfile(!rgb);
  // Needed after the calls above: EnableSeparateRgbLab(!rgb) ignores the RGB gray choice, and this
  // applies the exclusion between the two and rebuilds the message.
  UpdateInterlocks(m_s.cmykLinkMode, m_s.rgbLinkMode);
}

void EditInterlocks::OnDeviceLinksChanged() {
  m_s.rgbLinkButtonEnabled = m_data.HasRgbDeviceLinks();
  m_s.cmykLinkButtonEnabled = m_data.HasCmykDeviceLinks();
  if (m_s.cmykLinkMode) {
    SelectCmykLinkMode();
    if (m_s.rgbLinkMode) SelectRgbLinkMode();
  } else if (m_s.rgbLinkMode) {
    SelectRgbLinkMode();
  } else {
    // With both sides in source mode the link buttons are the sole change, and the lists stay as
    // they are.
    return;
  }
  OnOutputProfileChanged(m_s.output.Shown());
}

void EditInterlocks::BuildInterlockMessage() {
  InterlockInputs in;
  in.hasRgbLinks = m_data.HasRgbDeviceLinks();
  in.hasCmykLinks = m_data.HasCmykDeviceLinks();
  in.rgbLinkMode = m_s.rgbLinkMode;
  in.cmykLinkMode = m_s.cmykLinkMode;
  in.rgbInForce = IsRgbLinkActive(m_s.rgbLinkMode);
  in.cmykInForce = IsCmykLinkActive(m_s.cmykLinkMode);
  in.jobMode = m_data.IsJobMode();
  in.separate = m_s.separate.checked;
  in.rgbGrayValue = m_data.TranslateChoice(kTintKOnlyGrayRGB, m_s.rgbGray.Shown(), true);
  // The leading :: is needed: the member of the same name hides the free function.
  m_s.interlockMessage = ::BuildInterlockMessage(in);
}

TintkitSettings EditInterlocks::ReadSettings() const {
  // Starting from the working record keeps the fields that no control here covers.
  TintkitSettings s = m_data.Working();
  // In link mode the list holds link names, while the record needs a source profile, so the link's
  // source is stored.
  s.rgbOverride = m_s.rgbLinkMode
                      ? ColorSetupData::GetDeviceLinkSourceProfile(m_data.RgbDeviceLinks(), m_s.rgbSource.Shown())
                      : m_s.rgbSource.Shown();
  s.simulation = m_s.cmykLinkMode
                     ? ColorSetupData::GetDeviceLinkSourceProfile(m_data.CmykDeviceLinks(), m_s.cmykSource.Shown())
                     : m_s.cmykSource.Shown();
  s.colorRendDict = m_s.intent.Shown();
  // A blank method, as left by UpdateProcessingControls, must not overwrite the stored simSpeed.
  if (!m_s.method.Shown().empty()) s.simSpeed = m_s.method.Shown();
  s.outProfile = m_s.output.Shown();
  s.pureBlack = m_s.pureBlack.Shown();
  s.blkOvpCtrl = m_s.overprint.Shown();
  s.kOnlyGrayRGB = m_s.rgbGray.Shown();
  s.kOnlyGrayCMYK = m_s.cmykGray.Shown();
  s.rgbSep = m_s.separate.checked;
  s.spotColors = m_s.spot.checked;
  s.usePDFXOutputIntent = m_s.outputIntent.checked;
  s.embeddedRGB = m_s.rgbEmbedded.checked;
  s.embeddedCMYK = m_s.cmykEmbedded.checked;
  s.paperSim = m_s.paperSim.checked;
  s.blackPointCompCMYK = m_s.blackPoint.checked;
  s.reserved11 = m_s.mediaProfiles.checked;
  return s;
}

bool EditInterlocks::CommitPageValues(const TintkitSettings& dialogCopy) {
  ITintkit2* kit = m_data.Kit();
  // The result false covers three outcomes: no kit, not in job mode, and applied without a
  // conflict. True means that the kit reported a conflict and the controls were gone through
  // below.
  if (!kit || !m_data.IsJobMode()) return false;
  TintkitSettings record = ReadSettings();
  bool conflict = kit->ApplySettingsChecked(record);
  // Values are tested one by one: one that would conflict goes back to the dialog's copy, the
  // others keep what the user set. This changes the controls; the record isn't applied a second
  // time.
  if (conflict) {
    auto pick = [&](int32_t code, const String& value, const String& copy) {
      return kit->WouldConflict(code, value) ? copy : value;
    };
    auto pickFlag = [&](int32_t code, uint8_t value, uint8_t copy) {
      return kit->WouldConflict(code, FlagConflictText(code, value != 0)) ? copy != 0 : value != 0;
    };
    // In link mode the list holds link names, not source profiles, so the record's source can't be
    // selected there and the list is left alone.
    if (!m_s.rgbLinkMode)
      m_s.rgbSource.Select(pick(kTintRGBOverride, record.rgbOverride, dialogCopy.rgbOverride));
    m_s.intent.Select(pick(kTintColorRendDict, record.colorRendDict, dialogCopy.colorRendDict));
    if (!m_s.cmykLinkMode) SelectCmykSource(pick(kTintSimulation, record.simulation, dialogCopy.simulation));
    m_s.method.Select(pick(kTintSimSpeed, record.simSpeed, dialogCopy.simSpeed));
    UpdatePaperSimulation();
    m_s.output.Select(pick(kTintOutProfile, record.outProfile, dialogCopy.outProfile));
    m_s.pureBlack.Select(pick(kTintPureBlack, record.pureBlack, dialogCopy.pureBlack));
    m_s.overprint.Select(pick(kTintBlkOvpCtrl, record.blkOvpCtrl, dialogCopy.blkOvpCtrl));
    m_s.rgbGray.Select(pick(kTintKOnlyGrayRGB, record.kOnlyGrayRGB, dialogCopy.kOnlyGrayRGB));
    m_s.cmykGray.Select(pick(kTintKOnlyGrayCMYK, record.kOnlyGrayCMYK, dialogCopy.kOnlyGrayCMYK));
    m_s.outputIntent.checked =
        pickFlag(kTintUsePDFXOutputIntent, record.usePDFXOutputIntent, dialogCopy.usePDFXOutputIntent);
    if (m_s.rgbEmbedded.offered)
      m_s.rgbEmbedded.checked = pickFlag(kTintEmbeddedRGB, record.embeddedRGB, dialogCopy.embeddedRGB);
    if (m_s.cmykEmbedded.offered)
      m_s.cmykEmbedded.checked = pickFlag(kTintEmbeddedCMYK, record.embeddedCMYK, dialogCopy.embeddedCMYK);
    m_s.paperSim.checked = pickFlag(kTintPaperSim, record.paperSim, dialogCopy.paperSim);
    m_s.separate.checked = pickFlag(kTintRGBSep, record.rgbSep, dialogCopy.rgbSep);
    m_s.spot.checked = pickFlag(kTintSpotColors, record.spotColors, dialogCopy.spotColors);
    m_s.blackPoint.checked =
        pickFlag(kTintBlackPointCompCMYK, record.blackPointCompCMYK, dialogCopy.blackPointCompCMYK);
  }
  return conflict;
}

std::vector<bool> EditInterlocks::MarkConflictingChoices(int32_t code) const { return m_data.ConflictMarks(code); }
