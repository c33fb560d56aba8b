/*
 * Holds the loaded, working and default settings with the choice lists, and passes changes between
 * them and the kit. Load fills everything and takes the loaded record as a snapshot; edits then go
 * to the working copy, through CommitChange when the kit is to have them at once. Apply sends the
 * working copy and makes it the new loaded record, while Cancel sends the loaded record back. The
 * remaining methods answer questions from these records: which device link fits a pair of
 * profiles, which stored value belongs to a shown name, and which choices would conflict. Without
 * a kit, loading, committing, applying and cancelling do nothing.
 */
#include "tintkit/coreui/ColorSetupData.h"

#include <wx/intl.h>

#include "tintkit/coreui/ColorSetupIds.h"

void AppendText(String& target, const String& text) {
  if (target.empty())
    target = text;
  else
    target += text;
}

String PreserveDocumentSettingLabel() { return wxGetTranslation("Preserve Document Setting"); }

namespace {

// The printf conversions of a format, in order ("%%" is no conversion).
std::vector<wxString> Conversions(const wxString& format) {
  // A conversion runs from the percent sign over flags, width, precision and length to its type
  // letter, so "%5.2f of %s" gives "%5.2f" and "%s".
  std::vector<wxString> out;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') continue;
    size_t j = i + 1;
    if (j < format.size() && format[j] == '%') {
      // Moves to the second percent sign; the loop's own step then passes it, so it cannot start a
      // conversion.
      i = j;
      continue;
    }
    while (j < format.size() && wxString("-+ #0123456789.*lhzjtL").Find(format[j]) != wxNOT_FOUND) ++j;
    // A format that ends inside a conversion still yields the unfinished piece, so the comparison
    // in CheckedFormat sees it.
    out.push_back(format.Mid(i, j < format.size() ? j - i + 1 : j - i));
    i = j;
  }
  return out;
}

}  // namespace

String CheckedFormat(const String& english, const String& translated) {
  // Number, order and spelling of the conversions must all agree. A translation that turns "%s
  // [%d]" into "%d [%s]" is rejected and the English text is used.
  if (Conversions(english) != Conversions(translated)) return english;
  return translated;
}

// "%s [%s]" with A and B gives "A [B]". Inserted text is not scanned again, so a name that
// contains "%s" appears as written. A placeholder without an argument vanishes, and surplus
// arguments are ignored.
String FillTextPlaceholders(const String& format, const std::vector<String>& args) {
  String out;
  size_t next = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '%' && i + 1 < format.size()) {
      if (format[i + 1] == '%') {
        out += '%';
        ++i;
        continue;
      }
      if (format[i + 1] == 's') {
        if (next < args.size()) out += args[next++];
        ++i;
        continue;
      }
    }
    // Any other conversion, and a percent sign at the very end, is copied as plain text.
    out += format[i];
  }
  return out;
}

// Gives the text under which a flag is put to WouldConflict, since that call takes the setting's
// value as text.
String FlagConflictText(int32_t code, bool flag) {
  if (code == kTintRGBSep) return flag ? "SEPSIM" : "SEPOUT";
  return flag ? "ON" : "OFF";
}

ColorSetupData::ColorSetupData(ITintkit2* kit, bool jobMode) : m_kit(kit), m_jobMode(jobMode) {}

void ColorSetupData::Load() {
  if (!m_kit) return;
  // Emptied first, so a field the kit leaves alone does not keep its value from an earlier load.
  m_working = TintkitSettings();
  m_choices = TintkitOptions();
  m_defaults = TintkitSettings();
  m_kit->GetCurrentSettings(m_working);
  m_kit->GetOptions(m_choices);
  m_kit->GetDefaultSettings(m_defaults);
  // The snapshot must be taken after the kit has filled the working record; Reset and Cancel go
  // back to it.
  m_loaded = m_working;
  SplitDeviceLinks();
}

// Has to run again whenever the choices are reloaded, because the two lists hold copies of the
// links.
void ColorSetupData::SplitDeviceLinks() {
  m_cmykLinks.clear();
  m_rgbLinks.clear();
  for (const TextTriple& link : m_choices.deviceLinks) (link.cmykSource ? m_cmykLinks : m_rgbLinks).push_back(link);
}

void ColorSetupData::ListDeviceLinkNames(const DeviceLinkList& links, wxArrayString& names, String& firstOutput) {
  names.clear();
  firstOutput.clear();
  for (const TextTriple& link : links) {
    names.Add(link.name);
    // Links without an output profile are listed too, but passed over when looking for the first
    // output.
    if (firstOutput.empty() && !link.outputProfile.empty()) firstOutput = link.outputProfile;
  }
}

// Only the first link for the output is reported; later ones for the same output go into neither
// result. With A to X, B to Y and C to X, asking for X gives A as the match and B in the others.
void ColorSetupData::SplitDeviceLinksByOutput(const DeviceLinkList& links, const String& output,
                                              wxArrayString& others, String& firstMatch) {
  others.clear();
  firstMatch.clear();
  bool matched = false;
  for (const TextTriple& link : links) {
    if (link.outputProfile != output) {
      others.Add(link.name);
    } else if (!matched) {
      firstMatch = link.name;
      matched = true;
    }
  }
}

// Leaves output untouched when no link has the name, so the caller must give it a starting value.
void ColorSetupData::GetDeviceLinkOutputProfile(const DeviceLinkList& links, const String& name, String& output) {
  for (const TextTriple& link : links) {
    if (link.name == name) {
      output = link.outputProfile;
      return;
    }
  }
}

String ColorSetupData::GetDeviceLinkSourceProfile(const DeviceLinkList& links, const String& name) {
  for (const TextTriple& link : links)
    if (link.name == name) return link.sourceProfile;
  return String();
}

// The first link that fits both profiles wins; name is left alone when none does.
bool ColorSetupData::FindDeviceLink(const String& source, const String& output, bool cmyk, String& name) const {
  for (const TextTriple& link : DeviceLinks(cmyk)) {
    if (link.sourceProfile == source && link.outputProfile == output) {
      name = link.name;
      return true;
    }
  }
  return false;
}

// In link mode the shown source is a link's name, in source mode a profile. A link name that is
// not listed leaves linkOutput empty, which matches only an empty shown output.
bool ColorSetupData::IsLinkInForce(const String& shownSource, const String& shownOutput, bool cmyk,
                                  bool linkMode) const {
  if (linkMode) {
    String linkOutput;
    GetDeviceLinkOutputProfile(cmyk ? CmykDeviceLinks() : RgbDeviceLinks(), shownSource, linkOutput);
    return linkOutput == shownOutput;
  }
  return HasDeviceLink(shownSource, shownOutput, cmyk);
}

// The shown name is turned into its stored value first, so the test does not depend on the
// language. A name that is not listed becomes empty and gives false.
bool ColorSetupData::SkipsConversion(const String& shownSimulation) const {
  const String key = TranslateProfileChoice(kTintSimulation, shownSimulation, true);
  return key == "NONE" || key == "SIMNONE" || key == "MATCHCOPY";
}

bool ColorSetupData::HasDeviceLink(const String& source, const String& output, bool cmyk) const {
  String scratch;
  return FindDeviceLink(source, output, cmyk, scratch);
}

// Both result flags are always rewritten. For a side without a match, reset decides whether the
// stored flag is cleared or kept, and the stored link name stays either way.
void ColorSetupData::FindActiveDeviceLinks(const TintkitSettings& record, bool reset, bool& cmykFound,
                                           bool& rgbFound) {
  String name;
  cmykFound = FindDeviceLink(record.simulation, record.outProfile, true, name);
  if (cmykFound) {
    m_cmykLinkActive = true;
    m_cmykLinkName = name;
  } else if (reset) {
    m_cmykLinkActive = false;
  }
  name.clear();
  rgbFound = FindDeviceLink(record.rgbOverride, record.outProfile, false, name);
  if (rgbFound) {
    m_rgbLinkActive = true;
    m_rgbLinkName = name;
  } else if (reset) {
    m_rgbLinkActive = false;
  }
}

// Several window ids stand for the same setting. The loaded record is read, not the working one,
// so the answer does not change while the user edits.
bool ColorSetupData::IsPreserveDocumentSetting(int windowId) const {
  const String* field = nullptr;
  switch (windowId) {
    case 6000:
    case 6009:
    case 6032:
      field = &m_loaded.simulation;
      break;
    case 6001:
    case 6013:
    case 6039:
      field = &m_loaded.rgbOverride;
      break;
    case 6003:
    case 6022:
    case 6052:
      field = &m_loaded.outProfile;
      break;
    case 6010:
    case 6034:
      field = &m_loaded.simSpeed;
      break;
    default:
      return false;
  }
  // The label is translated at each call, so the stored text is recognised only if it is in the
  // current language.
  return *field == PreserveDocumentSettingLabel();
}

// The names and values of one setting are parallel lists matched by index. Profile settings are
// not covered here; their codes give null.
const wxArrayString* ColorSetupData::ChoiceNames(const TintkitOptions& c, int32_t code, bool values) {
  switch (code) {
    case kTintColorRendDict:
      return values ? &c.colorRendDictValues : &c.colorRendDictNames;
    case kTintSimSpeed:
      return values ? &c.simSpeedValues : &c.simSpeedNames;
    case kTintKOnlyGrayRGB:
      return values ? &c.kOnlyGrayRGBValues : &c.kOnlyGrayRGBNames;
    case kTintKOnlyGrayCMYK:
      return values ? &c.kOnlyGrayCMYKValues : &c.kOnlyGrayCMYKNames;
    case kTintBlkOvpCtrl:
      return values ? &c.blkOvpCtrlValues : &c.blkOvpCtrlNames;
    case kTintPureBlack:
      return values ? &c.pureBlackValues : &c.pureBlackNames;
    default:
      return nullptr;
  }
}

namespace {

String Lookup(const wxArrayString* from, const wxArrayString* to, const String& text) {
  if (!from || !to) return String();
  // The first equal entry decides. If the other list is shorter, the result is empty: looking up
  // "Off" in On, Off against a list holding only ON finds index 1 and returns nothing.
  for (size_t i = 0; i < from->size(); ++i)
    if ((*from)[i] == text) return i < to->size() ? String((*to)[i]) : String();
  return String();
}

}  // namespace

String ColorSetupData::TranslateChoice(int32_t code, const String& text, bool toValue) const {
  const wxArrayString* names = ChoiceNames(m_choices, code, false);
  const wxArrayString* values = ChoiceNames(m_choices, code, true);
  return toValue ? Lookup(names, values, text) : Lookup(values, names, text);
}

// For a code other than these two both lists stay null, and Lookup turns that into an empty
// result.
String ColorSetupData::TranslateProfileChoice(int32_t code, const String& text, bool toValue) const {
  const wxArrayString* names = nullptr;
  const wxArrayString* values = nullptr;
  if (code == kTintRGBOverride) {
    names = &m_choices.rgbOverrideNames;
    values = &m_choices.rgbOverrideValues;
  } else if (code == kTintSimulation) {
    names = &m_choices.simulationNames;
    values = &m_choices.simulationValues;
  }
  return toValue ? Lookup(names, values, text) : Lookup(values, names, text);
}

String ColorSetupData::GetMissingProfileMessage(int windowId, int wrapWidth, const WrapFn& wrap,
                                                const WrapFn& wrapToOneLine) const {
  String first, second, third;
  const String* profile = nullptr;
  switch (windowId) {
    case 6000:
    case 6009:
    case 6032:
      // The first id of each group gets the general description of the setting, the other ids the
      // one about the selected profile.
      first = windowId == 6000 ? wxGetTranslation("Settings for CMYK and grayscale data.")
                               : wxGetTranslation("Use selected profile for untagged CMYK and grayscale data.");
      second = wxGetTranslation("The CMYK source profile specified in quillset is missing.");
      third = wxGetTranslation("Install or select a different CMYK source profile.");
      profile = &m_loaded.simulation;
      break;
    case 6001:
    case 6013:
    case 6039:
      first = windowId == 6001 ? wxGetTranslation("Settings for handling RGB and Lab data.")
                               : wxGetTranslation("Uses selected profile for RGB data.");
      second = wxGetTranslation("The RGB source profile specified in quillset is missing.");
      third = wxGetTranslation("Install or select a different RGB source profile.");
      profile = &m_loaded.rgbOverride;
      break;
    case 6003:
    case 6022:
    case 6052:
      first = windowId == 6003 ? wxGetTranslation("Setting for handling all color conversion for the output device.")
                               : wxGetTranslation("Uses selected profile for output conversions.");
      second = wxGetTranslation("The output profile specified in quillset is missing.");
      third = wxGetTranslation("Install or select a different output profile.");
      profile = &m_loaded.outProfile;
      break;
    default:
      // Five line breaks, as many as the full message has when nothing wraps, so the text keeps
      // the same number of lines.
      return "\n\n\n\n\n";
  }
  // The format's arguments are inserted by hand, so a translation cannot
  // reach arguments it was not given.
  String format = CheckedFormat("%s %s.", wxGetTranslation("%s %s."));
  String fourth = FillTextPlaceholders(format, {wxGetTranslation("The missing profile name is:"), *profile});
  // A width of -1 asks for unwrapped text. The parts are wrapped before they are joined, and the
  // part with the profile name goes through the one-line wrapper, so a long name need not add
  // lines.
  if (wrapWidth != -1) {
    if (wrap) {
      first = wrap(first, wrapWidth);
      second = wrap(second, wrapWidth);
      third = wrap(third, wrapWidth);
    }
    if (wrapToOneLine) fourth = wrapToOneLine(fourth, wrapWidth);
  }
  return first + "\n\n" + second + "\n" + third + "\n\n" + fourth;
}

void ColorSetupData::MergeNonConflictingValues(TintkitSettings& working, const TintkitSettings& incoming) const {
  // Merging a record into itself would change nothing, and without a kit there is nothing to ask
  // about conflicts.
  if (&working == &incoming || !m_kit) return;
  struct TextField {
    int32_t code;
    String TintkitSettings::*field;
  };
  // A null field marks the spot colour setting, which is a number and so cannot share the text
  // member pointer.
  static const TextField kTexts[] = {
      {kTintRGBOverride, &TintkitSettings::rgbOverride},   {kTintColorRendDict, &TintkitSettings::colorRendDict},
      {kTintSimulation, &TintkitSettings::simulation},     {kTintSimSpeed, &TintkitSettings::simSpeed},
      {kTintOutProfile, &TintkitSettings::outProfile},     {kTintSpotColors, nullptr},
      {kTintPureBlack, &TintkitSettings::pureBlack},       {kTintBlkOvpCtrl, &TintkitSettings::blkOvpCtrl},
      {kTintKOnlyGrayRGB, &TintkitSettings::kOnlyGrayRGB}, {kTintKOnlyGrayCMYK, &TintkitSettings::kOnlyGrayCMYK},
  };
  for (const TextField& f : kTexts) {
    if (!f.field) {
      if (!m_kit->WouldConflict(f.code, FlagConflictText(f.code, incoming.spotColors != 0)))
        working.spotColors = incoming.spotColors;
      continue;
    }
    // Each setting is asked about on its own. If the incoming simSpeed conflicts and the
    // outProfile does not, working takes the new outProfile and keeps its own simSpeed.
    if (!m_kit->WouldConflict(f.code, incoming.*(f.field))) working.*(f.field) = incoming.*(f.field);
  }
}

// Writes the change into the record and updates the link flags in c, which the caller must store
// afterwards. The link lookups read c when they are called, not when they are defined.
bool ColorSetupData::RecordControlChange(TintkitSettings& changed, FlowControlChange& c) const {
  auto cmykLinkSource = [&] { return GetDeviceLinkSourceProfile(m_cmykLinks, c.cmykSource); };
  auto rgbLinkSource = [&] { return GetDeviceLinkSourceProfile(m_rgbLinks, c.rgbSource); };
  switch (c.id) {
    case ID_CMYK_SOURCE_MODE:
      // Leaving link mode means the source list's text is a profile again, so it is stored as it
      // stands.
      c.cmykLink = false;
      changed.outProfile = c.outputProfile;
      changed.simulation = c.cmykSource;
      return true;
    case ID_CMYK_LINK_MODE:
      c.cmykLink = true;
      changed.simulation = cmykLinkSource();
      changed.outProfile = c.outputProfile;
      return true;
    case ID_CMYK_SOURCE:
      // In link mode the event's text is a link name; the setting must hold that link's source
      // profile instead.
      changed.simulation = c.cmykLink ? cmykLinkSource() : c.text;
      changed.outProfile = c.outputProfile;
      return true;
    case ID_CMYK_METHOD: changed.simSpeed = c.text; return true;
    case ID_RGB_SOURCE_MODE:
      c.rgbLink = false;
      changed.outProfile = c.outputProfile;
      changed.rgbOverride = c.rgbSource;
      return true;
    case ID_RGB_LINK_MODE:
      c.rgbLink = true;
      changed.rgbOverride = rgbLinkSource();
      changed.outProfile = c.outputProfile;
      return true;
    case ID_RGB_SOURCE:
      changed.rgbOverride = c.rgbLink ? rgbLinkSource() : c.text;
      changed.outProfile = c.outputProfile;
      return true;
    case ID_RGB_INTENT: changed.colorRendDict = c.text; return true;
    case ID_SPOT_MATCHING: changed.spotColors = c.checked ? 1 : 0; return true;
    case ID_RGB_GRAY: changed.kOnlyGrayRGB = c.text; return true;
    case ID_CMYK_GRAY: changed.kOnlyGrayCMYK = c.text; return true;
    case ID_BLACK_TEXT:
      changed.pureBlack = c.text;
      // The overprint choice the panel shows is stored together with the black text choice, so the
      // record matches the panel for both.
      changed.blkOvpCtrl = c.blackOverprint;
      return true;
    case ID_BLACK_OVERPRINT: changed.blkOvpCtrl = c.text; return true;
    case ID_OUTPUT_PROFILE:
      changed.outProfile = c.text;
      // A side in link mode has its source profile looked up again, so it is recorded along with
      // the new output profile.
      if (c.rgbLink) changed.rgbOverride = rgbLinkSource();
      if (c.cmykLink) changed.simulation = cmykLinkSource();
      return true;
    // An unknown id leaves both the record and c unchanged, and the caller stops there.
    default: return false;
  }
}

// Each code here has a names list that ConflictMarks can walk. Spot colours are absent because
// they have no such list.
const std::vector<int32_t>& ColorSetupData::MarkedCodes() {
  static const std::vector<int32_t> kCodes = {kTintRGBOverride, kTintColorRendDict, kTintSimulation,
                                              kTintSimSpeed,    kTintOutProfile,    kTintKOnlyGrayRGB,
                                              kTintKOnlyGrayCMYK, kTintPureBlack,   kTintBlkOvpCtrl};
  return kCodes;
}

std::vector<bool> ColorSetupData::ConflictMarks(int32_t code) const {
  const wxArrayString* names = nullptr;
  switch (code) {
    case kTintRGBOverride: names = &m_choices.rgbOverrideNames; break;
    case kTintSimulation: names = &m_choices.simulationNames; break;
    case kTintOutProfile: names = &m_choices.outProfileNames; break;
    default: names = ChoiceNames(m_choices, code, false); break;
  }
  // Mark i belongs to name i of the list. A code without a list gives no marks at all, while a
  // missing kit gives a full set of false ones.
  std::vector<bool> bits;
  if (!names) return bits;
  for (const wxString& name : *names) bits.push_back(m_kit && m_kit->WouldConflict(code, name));
  return bits;
}

bool ColorSetupData::KeepsPureBlack(const String& blackText) const {
  const String key = TranslateChoice(kTintPureBlack, blackText, true);
  // A text that is not in the list translates to an empty string and therefore counts as keeping
  // pure black.
  return key != "OFF" && key != "BLACKRICHON" && key != "BLACKNORMAL";
}

// The shown item wins while the list still has it, then the default, then the first item. With
// items A and B, shown C and default B, the result is B; an empty list gives an empty text.
String ColorSetupData::OverprintToShow(const String& shown, const String& defaultItem, const wxArrayString& items) {
  if (!shown.empty() && items.Index(shown) != wxNOT_FOUND) return shown;
  if (!defaultItem.empty() && items.Index(defaultItem) != wxNOT_FOUND) return defaultItem;
  return items.empty() ? String() : String(items[0]);
}

// Returns true when the change was refused at least in part, and false both on success and without
// a kit.
bool ColorSetupData::CommitChange(const TintkitSettings& changed) {
  if (!m_kit) return false;
  TintkitSettings record = changed;
  bool conflict = m_kit->ApplySettingsChecked(record);
  if (!conflict) {
    // The record is taken as it stands after the kit's call, not as the caller passed it.
    m_working = record;
    return false;
  }
  // Covers the text settings and spot colours; the flags below have to be merged separately, by
  // the same one-by-one question.
  MergeNonConflictingValues(m_working, record);
  struct FlagField {
    int32_t code;
    uint8_t TintkitSettings::*field;
  };
  static const FlagField kFlags[] = {
      {kTintRGBSep, &TintkitSettings::rgbSep},
      {kTintUsePDFXOutputIntent, &TintkitSettings::usePDFXOutputIntent},
      {kTintEmbeddedRGB, &TintkitSettings::embeddedRGB},
      {kTintEmbeddedCMYK, &TintkitSettings::embeddedCMYK},
      {kTintPaperSim, &TintkitSettings::paperSim},
      {kTintBlackPointCompCMYK, &TintkitSettings::blackPointCompCMYK},
  };
  for (const FlagField& f : kFlags)
    if (!m_kit->WouldConflict(f.code, FlagConflictText(f.code, record.*(f.field) != 0)))
      m_working.*(f.field) = record.*(f.field);
  return true;
}

void ColorSetupData::Apply(bool flowShown, bool cmykLinkInForce) {
  if (!m_kit) return;
  if (m_jobMode && flowShown) {
    // Paper simulation stays only if the choices offer it, the method is unset or translates to
    // S4X4, and no CMYK link is in force; otherwise it is switched off in the working copy before
    // the kit sees it. Server mode and a view without the flow skip this.
    bool methodAllows =
        m_working.simSpeed.empty() || TranslateChoice(kTintSimSpeed, m_working.simSpeed, true) == "S4X4";
    if (!m_choices.hasPaperSim || !methodAllows || cmykLinkInForce) m_working.paperSim = 0;
  }
  m_kit->ApplySettings(m_working, 1);
  // From here on Reset and Cancel return to the applied values.
  m_loaded = m_working;
}

void ColorSetupData::Cancel() {
  if (!m_kit) return;
  // The kit gets a copy, so the loaded record cannot be altered by the call. The working copy is
  // not put back here.
  TintkitSettings loaded = m_loaded;
  m_kit->ApplySettings(loaded, 0);
}
