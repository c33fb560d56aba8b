#include "quillset/Qvcc/ZQClasses/ZQHuecraftExpertInfo.h"

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQOptionControl.h"

namespace {

const char* const kColorKeys[] = {
    "*ZQRGBOverride",     "*ZQSimulation",        "*ZQSimSpeed",        "*ZQSpotColors",
    "*ZQPureBlack",       "*ZQBlkOverprint",      "*ZQBlkOvpCtrl",      "*ZQBlkOvpStyle",
    "*ZQColorRendDict",   "*ZQRGBSep",            "*ZQPaperSim",        "*ZQOutProfile",
    "*ZQOutProfileNonSpot", "*ZQProofProfile",    "*ZQKOnlyGrayCMYK",   "*ZQKOnlyGrayRGB",
    "*ZQUsePDFXOutputIntent", "*ZQDevLinkRGB",    "*ZQDevLinkCMYK",     "*ZQEmbeddedRGB",
    "*ZQEmbeddedCMYK",    "*ZQBlackPointCompCMYK", "*ZQCMYKColorRendDict", "*ZQGrayOverride",
    "*ZQEmbeddedGray",    "*ZQGrayColorRendDict", "*ZQKOnlyGray",       "*ZQSpotPriority",
    "*ZQSpotOvpStrategy", "*ZQCurveAdjSpotBypass"};

const char* const kAttributes[][2] = {
    {"RGBSOURCEPROFILE", "*ZQRGBOverride"},       {"EMBEDDEDRGB", "*ZQEmbeddedRGB"},
    {"DEFAULTCRD", "*ZQColorRendDict"},           {"KONLYGRAYRGB", "*ZQKOnlyGrayRGB"},
    {"CMYKSIMPROFILE", "*ZQSimulation"},          {"EMBEDDEDCMYK", "*ZQEmbeddedCMYK"},
    {"CMYKRENDINTENT", "*ZQCMYKColorRendDict"},   {"BLACKPOINTCOMP", "*ZQBlackPointCompCMYK"},
    {"KONLYGRAYCMYK", "*ZQKOnlyGrayCMYK"},        {"CMYKSIMSTYLE", "*ZQSimSpeed"},
    {"GRAYSOURCEPROFILE", "*ZQGrayOverride"},     {"EMBEDDEDGRAY", "*ZQEmbeddedGray"},
    {"GRAYRENDINTENT", "*ZQGrayColorRendDict"},   {"KONLYGRAYSOURCE", "*ZQKOnlyGray"},
    {"SPOTCOLORMATCH", "*ZQSpotColors"},          {"RGBSEPARATION", "*ZQRGBSep"},
    {"BLACKCONTROL", "*ZQPureBlack"},             {"KOVRPRTCNTRL", "*ZQBlkOvpCtrl"},
    {"USEPDFXPROFILE", "*ZQUsePDFXOutputIntent"}, {"COMPOSITEOVRPRNT", "*ZQCompOverprint"},
    {"SUBSTITUTECOLOR", "*ZQSubstColors"},        {"PAPERSIMULATION", "*ZQPaperSim"},
    {"OUTPUTPROFILE", "*ZQOutProfile"}};

const char* const kPressStandards[][2] = {{"DIC (ZQN)", "DIC"},
                                          {"Euroscale (ZQN)", "EUROSCALE"},
                                          {"ISO Coated", "ISOCOATED"},
                                          {"ISO Uncoated", "ISOUNCOATED"},
                                          {"Japan Color", "JCOLOR"},
                                          {"SWOP-Coated (ZQN)", "SWOPCOATED"},
                                          {"TOYO Offset Coated", "TOYOCOATED"}};

StringPair* FindPair(std::vector<StringPair>& list, const String& key) {
  for (StringPair& p : list)
    if (p.key == key) return &p;
  return nullptr;
}

}  // namespace

ZQHuecraftExpertInfo::ZQHuecraftExpertInfo(ZQControlInfo* owner) : m_pOwner(owner) {
  CollectKeys();
  if (owner && owner->IsOnline())
    for (const auto& p : kPressStandards) m_vPressStandards.push_back(StringPair(p[0], p[1]));
  BuildAttributeMap();
}

ZQResult ZQHuecraftExpertInfo::CollectKeys() {
  if (!m_pOwner) return ZQ_OK;
  const bool brava = m_pOwner->IsBravaPrinter();
  for (const char* key : kColorKeys) {
    ZQControl* c = m_pOwner->FindControl(key);
    if (!c) continue;
    if (!brava) c->AppendListValue("HucrftExp");
    m_vColorKeys.push_back(key);
  }
  if (IsExpertKey("*ZQOutProfile") == ZQ_OK) {
    ZQOptionControl* out = m_pOwner->FindOptionControl("*ZQOutProfile");
    if (ZQOption* o = out ? out->FindOption("DEFAULT_MEDIA") : nullptr)
      m_DefaultOutputProfile = StringPair(o->GetKeyword(), o->GetDisplayText());
  }
  ZQOptionControl* spot = m_pOwner->FindOptionControl("*ZQSpotPriority");
  if (ZQOption* o = spot ? spot->FindOption("Default") : nullptr)
    m_DefaultSpotPriority = StringPair(o->GetKeyword(), o->GetDisplayText());
  return ZQ_OK;
}

ZQResult ZQHuecraftExpertInfo::PrepareSimulationOptions(bool addConstraint) {
  if (!m_pOwner) return ZQ_OK;
  if (ZQOptionControl* sim = m_pOwner->FindOptionControl("*ZQSimulation")) {
    for (const char* k : {"NONE", "MATCHCOPY"})
      if (ZQOption* o = sim->FindOption(k)) o->RemoveConstraintsFromKey("*ZQSimSpeed");
  }
  if (!addConstraint) return ZQ_OK;
  std::vector<String> paperSim;
  if (m_pOwner->GetOptionKeys("*ZQPaperSim", paperSim) < 0) return ZQ_OK;
  for (const String& k : paperSim) {
    bool constrained = false;
    m_pOwner->IsOptionConstrainedBy(StringPair("*ZQSimSpeed", "BETR"), StringPair("*ZQPaperSim", k), constrained);
    if (constrained) return ZQ_OK;
  }
  m_pOwner->AddUIConstraintPairs({StringPair("*ZQSimSpeed", "BETR"), StringPair("*ZQPaperSim", String())});
  return ZQ_OK;
}

ZQResult ZQHuecraftExpertInfo::LoadSettings(std::vector<StringPair>& settings) const {
  if (!m_pOwner) return ZQ_OK;
  const String modeKey = m_pOwner->GetColorModeKey();
  StringPair* modePair = FindPair(settings, modeKey);
  String mode = modePair ? modePair->value : String();
  if (mode.empty()) mode = GetSavedValue(modeKey);
  if (mode.empty()) return ZQ_OK;
  if (mode.CmpNoCase(ZQControlInfo::MakeDefaultKey(modeKey)) == 0) {
    mode = GetSavedValue(modeKey);
    if (!mode.empty() && modePair) modePair->value = mode;
  }
  if (!IsCMYKMode(mode)) return ZQ_OK;
  for (StringPair& p : settings) {
    if (IsExpertKey(p.key) != ZQ_OK || !IsDefaultMarker(p)) continue;
    String saved = GetSavedValue(p.key);
    if (!saved.empty()) p.value = saved;
  }
  return ZQ_OK;
}

ZQResult ZQHuecraftExpertInfo::SaveSettings(std::vector<StringPair>& settings) {
  m_vSavedSettings.clear();
  if (!m_pOwner) return ZQ_OK;
  const bool online = m_pOwner->IsOnline();
  if (StringPair* mode = FindPair(settings, m_pOwner->GetColorModeKey())) {
    if (online && m_pOwner->ValidateValueForKey(*mode) < 0) mode->value = "CMYK";
    m_vSavedSettings.push_back(*mode);
  }
  StringPair* mixed = FindPair(settings, "USEMIXEDMEDIA");
  if (!mixed) mixed = FindPair(settings, "*USEMIXEDMEDIA");
  if (mixed && mixed->value == "ON")
    if (StringPair* out = FindPair(settings, "*ZQOutProfile")) out->value = m_DefaultOutputProfile.key;
  for (const String& key : m_vColorKeys) {
    StringPair* p = FindPair(settings, key);
    if (!p) continue;
    String value = p->value;
    if (online) {
      const String marker = ZQControlInfo::MakeDefaultKey(key);
      ZQOptionControl* options = m_pOwner->FindOptionControl(key);
      if (value.CmpNoCase(marker) == 0 && options && !options->GetOptions().empty()) {
        for (const ZQOption* o : options->GetOptions()) {
          if (o && o->GetKeyword().CmpNoCase(marker) != 0) {
            value = o->GetKeyword();
            break;
          }
        }
      }
      p->value = value;
    }
    m_vSavedSettings.push_back(StringPair(key, value));
  }
  return ZQ_OK;
}

ZQResult ZQHuecraftExpertInfo::SetDefaultOptionAvailable(const String& key, bool available) {
  return m_pOwner ? m_pOwner->SetDefaultOptionAvailable(key, available) : ZQ_FAILED;
}

void ZQHuecraftExpertInfo::ApplyToAllKeys(bool available) {
  for (const String& key : m_vColorKeys) SetDefaultOptionAvailable(key, available);
}

void ZQHuecraftExpertInfo::GetKeys(std::vector<String>& keys, bool onlyDynamic) const {
  keys = m_vColorKeys;
  if (!onlyDynamic) return;
  for (size_t i = keys.size(); i-- > 0;)
    if (!m_pOwner || !m_pOwner->HasFlag(keys[i], "Dynamic")) keys.erase(keys.begin() + static_cast<std::ptrdiff_t>(i));
}

void ZQHuecraftExpertInfo::GetKeysForColorMode(std::vector<String>& keys, const String& colorMode) const {
  bool any = false;
  for (const String& key : m_vColorKeys) {
    if (m_pOwner && m_pOwner->HasFlag(key, colorMode)) {
      keys.push_back(key);
      any = true;
    }
  }
  if (any) return;
  std::vector<const char*> builtIn;
  if (colorMode == "RGB")
    builtIn = {"*ZQRGBOverride", "*ZQEmbeddedRGB", "*ZQColorRendDict", "*ZQKOnlyGrayRGB"};
  else if (colorMode == "CMYK")
    builtIn = {"*ZQSimulation", "*ZQEmbeddedCMYK", "*ZQSimSpeed", "*ZQPaperSim", "*ZQBlackPointCompCMYK",
               "*ZQKOnlyGrayCMYK"};
  else if (colorMode == "SpotColor")
    builtIn = {"*ZQSpotColors"};
  for (const char* k : builtIn) keys.push_back(k);
}

void ZQHuecraftExpertInfo::GetPressStandards(const String& key, std::vector<StringPair>& list) const {
  if (key == "*ZQSimulation") list = m_vPressStandards;
}

void ZQHuecraftExpertInfo::SetDeviceLinks(const std::vector<StringPair>& list) {
  m_vDeviceLinks.clear();
  for (const StringPair& p : list) {
    std::vector<String> pieces;
    String piece;
    for (size_t i = 0; i <= p.value.length(); ++i) {
      if (i == p.value.length() || p.value[i] == '\t') {
        if (!piece.empty()) pieces.push_back(piece);
        piece.clear();
      } else {
        piece += p.value[i];
      }
    }
    if (pieces.size() != 3) continue;
    ZQDeviceLink link;
    link.key = p.key;
    link.outputProfile = pieces[0];
    link.sourceProfile = pieces[1];
    link.colorSpace = pieces[2];
    link.isCMYK = pieces[2].CmpNoCase("CMYK") == 0;
    m_vDeviceLinks.push_back(link);
  }
}

bool ZQHuecraftExpertInfo::FindDeviceLink(const String& sourceProfile, const String& outputProfile, String& key) const {
  for (const ZQDeviceLink& link : m_vDeviceLinks) {
    if (link.sourceProfile == sourceProfile && link.outputProfile == outputProfile) {
      key = link.key;
      return true;
    }
  }
  return false;
}

void ZQHuecraftExpertInfo::AttributesToSettings(std::vector<StringPair>& attributes) const {
  for (StringPair& a : attributes) {
    for (const StringPair& m : m_vAttributeMap) {
      if (m.value == a.key) {
        a.key = m.key;
        break;
      }
    }
    String option = ServerValueToOption(a.value);
    if (!option.empty()) a.value = option;
  }
}

String ZQHuecraftExpertInfo::ServerValueToOption(const String& value) const {
  if (m_vServerProfileNames.empty()) return String();
  for (const StringPair& p : m_vServerProfileNames)
    if (p.value == value) return p.key;
  for (const StringPair& p : m_vServerProfileNames)
    if (p.value == "%" + value) return p.key;
  return String();
}

ZQResult ZQHuecraftExpertInfo::IsExpertKey(const String& key) const {
  return m_pOwner && m_pOwner->HasFlag(key, "HucrftExp") ? ZQ_OK : ZQ_FAILED;
}

bool ZQHuecraftExpertInfo::IsDefaultMarker(const StringPair& pair) const {
  return pair.value.CmpNoCase(ZQControlInfo::MakeDefaultKey(pair.key)) == 0;
}

void ZQHuecraftExpertInfo::BuildAttributeMap() {
  for (const auto& a : kAttributes) m_vAttributeMap.push_back(StringPair(a[1], a[0]));
}

String ZQHuecraftExpertInfo::GetBlackOverprintKey() const {
  if (IsExpertKey("*ZQBlkOverprint") == ZQ_OK) return "*ZQBlkOverprint";
  if (IsExpertKey("*ZQBlkOvpCtrl") == ZQ_OK) return "*ZQBlkOvpCtrl";
  return "*ZQBlkOvpStyle";
}

void ZQHuecraftExpertInfo::RestoreSavedValue(StringPair& pair) const {
  String saved = GetSavedValue(pair.key);
  if (!saved.empty()) pair.value = saved;
}
