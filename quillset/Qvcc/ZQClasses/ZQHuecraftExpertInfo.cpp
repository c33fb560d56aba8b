/*
 * Finds which colour keys a printer model has, keeps the values last saved for them and puts these
 * back where a setting holds only its default marker. The constructor runs CollectKeys, so the
 * other methods can work from m_vColorKeys and the two defaults found then. SaveSettings rewrites
 * m_vSavedSettings, which LoadSettings and RestoreSavedValue read later, so before a first save
 * there is nothing to restore. Server data takes a path of its own: lists handed in through
 * setters are what AttributesToSettings and FindDeviceLink search.
 */
#include "quillset/Qvcc/ZQClasses/ZQHuecraftExpertInfo.h"

#include <iterator>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQOptionControl.h"
#include "quillset/Qvcc/ZQClasses/ZQTextHelpers.h"

namespace {

// Candidates only: CollectKeys keeps those the model has a control for. The order here becomes the
// order of m_vColorKeys, and so that of the key lists and the saved settings built from it.
const wchar_t* const kColorKeys[] = {
    L"*ZQRGBOverride",     L"*ZQSimulation",        L"*ZQSimSpeed",        L"*ZQSpotColors",
    L"*ZQPureBlack",       L"*ZQBlkOverprint",      L"*ZQBlkOvpCtrl",      L"*ZQBlkOvpStyle",
    L"*ZQColorRendDict",   L"*ZQRGBSep",            L"*ZQPaperSim",        L"*ZQOutProfile",
    L"*ZQOutProfileNonSpot", L"*ZQProofProfile",    L"*ZQKOnlyGrayCMYK",   L"*ZQKOnlyGrayRGB",
    L"*ZQUsePDFXOutputIntent", L"*ZQDevLinkRGB",    L"*ZQDevLinkCMYK",     L"*ZQEmbeddedRGB",
    L"*ZQEmbeddedCMYK",    L"*ZQBlackPointCompCMYK", L"*ZQCMYKColorRendDict", L"*ZQGrayOverride",
    L"*ZQEmbeddedGray",    L"*ZQGrayColorRendDict", L"*ZQKOnlyGray",       L"*ZQSpotPriority",
    L"*ZQSpotOvpStrategy", L"*ZQCurveAdjSpotBypass"};

// Rows are (attribute name, control key), the reverse of the map built from them. This table is
// independent of kColorKeys: *ZQCompOverprint is translated here although CollectKeys does not
// look for it.
const wchar_t* const kAttributes[][2] = {
    {L"RGBSOURCEPROFILE", L"*ZQRGBOverride"},       {L"EMBEDDEDRGB", L"*ZQEmbeddedRGB"},
    {L"DEFAULTCRD", L"*ZQColorRendDict"},           {L"KONLYGRAYRGB", L"*ZQKOnlyGrayRGB"},
    {L"CMYKSIMPROFILE", L"*ZQSimulation"},          {L"EMBEDDEDCMYK", L"*ZQEmbeddedCMYK"},
    {L"CMYKRENDINTENT", L"*ZQCMYKColorRendDict"},   {L"BLACKPOINTCOMP", L"*ZQBlackPointCompCMYK"},
    {L"KONLYGRAYCMYK", L"*ZQKOnlyGrayCMYK"},        {L"CMYKSIMSTYLE", L"*ZQSimSpeed"},
    {L"GRAYSOURCEPROFILE", L"*ZQGrayOverride"},     {L"EMBEDDEDGRAY", L"*ZQEmbeddedGray"},
    {L"GRAYRENDINTENT", L"*ZQGrayColorRendDict"},   {L"KONLYGRAYSOURCE", L"*ZQKOnlyGray"},
    {L"SPOTCOLORMATCH", L"*ZQSpotColors"},          {L"RGBSEPARATION", L"*ZQRGBSep"},
    {L"BLACKCONTROL", L"*ZQPureBlack"},             {L"KOVRPRTCNTRL", L"*ZQBlkOvpCtrl"},
    {L"USEPDFXPROFILE", L"*ZQUsePDFXOutputIntent"}, {L"COMPOSITEOVRPRNT", L"*ZQCompOverprint"},
    {L"SUBSTITUTECOLOR", L"*ZQSubstColors"},        {L"PAPERSIMULATION", L"*ZQPaperSim"},
    {L"OUTPUTPROFILE", L"*ZQOutProfile"}};

// Rows are (display text, short name). GetPressStandards hands them out with the display text as
// the key, so "ISO Coated" is a key and "ISOCOATED" its value.
const wchar_t* const kPressStandards[][2] = {{L"DIC (ZQN)", L"DIC"},
                                          {L"Euroscale (ZQN)", L"EUROSCALE"},
                                          {L"ISO Coated", L"ISOCOATED"},
                                          {L"ISO Uncoated", L"ISOUNCOATED"},
                                          {L"Japan Color", L"JCOLOR"},
                                          {L"SWOP-Coated (ZQN)", L"SWOPCOATED"},
                                          {L"TOYO Offset Coated", L"TOYOCOATED"}};

// A list of the process made from a table of text pairs, the key from the
// given column.
template <size_t N>
const std::vector<StringPair>* MakePairList(const wchar_t* const (&rows)[N][2], int keyColumn) {
  // Each call allocates a new list that is not freed, so callers hold the result in a static and
  // share it. That also keeps the member pointers to it valid for any object's lifetime.
  auto* list = new std::vector<StringPair>;
  list->reserve(N);
  // With keyColumn 1 the row {"EMBEDDEDRGB", "*ZQEmbeddedRGB"} gives the key "*ZQEmbeddedRGB" and
  // the value "EMBEDDEDRGB"; with 0 the columns stay as written. Only 0 and 1 are valid.
  for (const auto& r : rows) list->push_back(StringPair(r[keyColumn], r[1 - keyColumn]));
  return list;
}

// Returns a pointer into the list so that callers can change the value in place. It is good only
// until the list grows or shrinks; with duplicate keys the first one is found.
StringPair* FindPair(std::vector<StringPair>& list, const String& key) {
  for (StringPair& p : list)
    if (p.key == key) return &p;
  return nullptr;
}

}  // namespace

ZQHuecraftExpertInfo::ZQHuecraftExpertInfo(ZQControlInfo* owner) : m_pOwner(owner) {
  CollectKeys();
  if (owner && owner->IsOnline()) {
    // One list for the process, read only.
    static const std::vector<StringPair>* const kStandards = MakePairList(kPressStandards, 0);
    m_pPressStandards = kStandards;
  }
  // Done with or without an owner, because GetAttributeMap and AttributesToSettings dereference
  // the map without a null check.
  BuildAttributeMap();
}

// Fills m_vColorKeys with the candidates that have a control, then notes the default output
// profile and spot priority. Keys are appended, not replaced, and the constructor makes the one
// call needed.
ZQResult ZQHuecraftExpertInfo::CollectKeys() {
  if (!m_pOwner) return ZQ_OK;
  const bool brava = m_pOwner->IsBravaPrinter();
  // The keys with their hashes, made once.
  static const std::vector<ZQFixedKey> kKeys = [] {
    std::vector<ZQFixedKey> keys;
    keys.reserve(std::size(kColorKeys));
    for (const wchar_t* key : kColorKeys) keys.emplace_back(key);
    return keys;
  }();
  // The loop takes a copy of the shared entry, so the static list stays as it was built for the
  // next object.
  for (ZQFixedKey key : kKeys) {
    ZQControl* c = m_pOwner->FindControl(key);
    if (!c) continue;
    // This is the tag IsExpertKey asks for. For a Brava printer nothing is added here, so there
    // the answer rests on what the model's controls already carry.
    if (!brava) c->AppendListValue(L"HucrftExp");
    m_vColorKeys.push_back(key.Text());
  }
  // Must follow the loop above, which may be what tags the control. Without the tag or the option,
  // m_DefaultOutputProfile stays an empty pair.
  if (IsExpertKey(L"*ZQOutProfile") == ZQ_OK) {
    ZQOptionControl* out = m_pOwner->FindOptionControl(L"*ZQOutProfile");
    if (ZQOption* o = out ? out->FindOption(L"DEFAULT_MEDIA") : nullptr)
      m_DefaultOutputProfile = StringPair(o->GetKeyword(), o->GetDisplayText());
  }
  ZQOptionControl* spot = m_pOwner->FindOptionControl(L"*ZQSpotPriority");
  if (ZQOption* o = spot ? spot->FindOption(L"Default") : nullptr)
    m_DefaultSpotPriority = StringPair(o->GetKeyword(), o->GetDisplayText());
  return ZQ_OK;
}

// Frees the NONE and MATCHCOPY simulations from constraints tied to *ZQSimSpeed, then on request
// makes the BETR speed and paper simulation exclude each other. Missing controls or options are
// passed over and still give ZQ_OK.
ZQResult ZQHuecraftExpertInfo::PrepareSimulationOptions(bool addConstraint) {
  if (!m_pOwner) return ZQ_OK;
  if (ZQOptionControl* sim = m_pOwner->FindOptionControl(L"*ZQSimulation")) {
    for (const wchar_t* k : {L"NONE", L"MATCHCOPY"})
      if (ZQOption* o = sim->FindOption(k)) o->RemoveConstraintsFromKey(L"*ZQSimSpeed");
  }
  if (!addConstraint) return ZQ_OK;
  std::vector<String> paperSim;
  if (m_pOwner->GetOptionKeys(L"*ZQPaperSim", paperSim) < 0) return ZQ_OK;
  for (const String& k : paperSim) {
    // Reset for each option, so that an answer for one cannot carry over to the next. A single
    // option already constrained by BETR is enough to leave the model as it is.
    bool constrained = false;
    m_pOwner->IsOptionConstrainedBy(StringPair(L"*ZQSimSpeed", L"BETR"), StringPair(L"*ZQPaperSim", k), constrained);
    if (constrained) return ZQ_OK;
  }
  m_pOwner->AddUIConstraintPairs({StringPair(L"*ZQSimSpeed", L"BETR"), StringPair(L"*ZQPaperSim", String())});
  return ZQ_OK;
}

// Replaces default markers in the settings by the values last saved, but only when the colour mode
// comes out as CMYK. The mode is taken from the settings first and from the saved values when it
// is missing or empty there.
ZQResult ZQHuecraftExpertInfo::LoadSettings(std::vector<StringPair>& settings) const {
  if (!m_pOwner) return ZQ_OK;
  const String modeKey = m_pOwner->GetColorModeKey();
  StringPair* modePair = FindPair(settings, modeKey);
  String mode = modePair ? modePair->value : String();
  if (mode.empty()) mode = GetSavedValue(modeKey);
  if (mode.empty()) return ZQ_OK;
  // A mode that is itself the default marker says nothing about CMYK, so the saved mode stands in.
  // With CMYK saved, the pair in the list becomes CMYK too; with nothing saved, mode is empty and
  // the next check ends the method.
  if (mode.CmpNoCase(ZQControlInfo::MakeDefaultKey(modeKey)) == 0) {
    mode = GetSavedValue(modeKey);
    if (!mode.empty() && modePair) modePair->value = mode;
  }
  if (!IsCMYKMode(mode)) return ZQ_OK;
  for (StringPair& p : settings) {
    // Explicit values are kept: a pair is touched only when its key is tagged and its value is the
    // marker made from that same key.
    if (IsExpertKey(p.key) != ZQ_OK || !IsDefaultMarker(p)) continue;
    String saved = GetSavedValue(p.key);
    if (!saved.empty()) p.value = saved;
  }
  return ZQ_OK;
}

// Records the mode and the colour keys found in the settings, and corrects the caller's list on
// the way. The old record is dropped first, so after a call without an owner nothing is saved.
ZQResult ZQHuecraftExpertInfo::SaveSettings(std::vector<StringPair>& settings) {
  m_vSavedSettings.clear();
  if (!m_pOwner) return ZQ_OK;
  const bool online = m_pOwner->IsOnline();
  if (StringPair* mode = FindPair(settings, m_pOwner->GetColorModeKey())) {
    // Only an online model is asked whether it takes the mode; if it refuses, CMYK is written to
    // the caller's list and then saved. Offline, the mode is stored as it came.
    if (online && m_pOwner->ValidateValueForKey(*mode) < 0) mode->value = L"CMYK";
    m_vSavedSettings.push_back(*mode);
  }
  // The key may come with or without its star. This has to precede the loop below, which then
  // records the default output profile instead of the one the list held.
  StringPair* mixed = FindPair(settings, L"USEMIXEDMEDIA");
  if (!mixed) mixed = FindPair(settings, L"*USEMIXEDMEDIA");
  if (mixed && mixed->value == L"ON")
    if (StringPair* out = FindPair(settings, L"*ZQOutProfile")) out->value = m_DefaultOutputProfile.key;
  for (const String& key : m_vColorKeys) {
    StringPair* p = FindPair(settings, key);
    if (!p) continue;
    String value = p->value;
    if (online) {
      const String marker = ZQControlInfo::MakeDefaultKey(key);
      ZQOptionControl* options = m_pOwner->FindOptionControl(key);
      // Online, a marker is resolved to the first option that is not itself the marker: with the
      // options (marker, A, B) the saved value is A. If there is no such option, the marker is
      // saved unchanged.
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
  // Walks from the back, so an erase moves only entries already checked. Without an owner no flag
  // can be confirmed and the list ends up empty.
  for (size_t i = keys.size(); i-- > 0;)
    if (!m_pOwner || !m_pOwner->HasFlag(keys[i], L"Dynamic")) keys.erase(keys.begin() + static_cast<std::ptrdiff_t>(i));
}

// Appends to the caller's list. Flags in the model win: one flagged key is enough to leave the
// built-in lists out, and a mode other than RGB, CMYK or SpotColor has no built-in keys.
void ZQHuecraftExpertInfo::GetKeysForColorMode(std::vector<String>& keys, const String& colorMode) const {
  bool any = false;
  for (const String& key : m_vColorKeys) {
    if (m_pOwner && m_pOwner->HasFlag(key, colorMode)) {
      keys.push_back(key);
      any = true;
    }
  }
  if (any) return;
  std::vector<const wchar_t*> builtIn;
  if (colorMode == L"RGB")
    builtIn = {L"*ZQRGBOverride", L"*ZQEmbeddedRGB", L"*ZQColorRendDict", L"*ZQKOnlyGrayRGB"};
  else if (colorMode == L"CMYK")
    builtIn = {L"*ZQSimulation", L"*ZQEmbeddedCMYK", L"*ZQSimSpeed", L"*ZQPaperSim", L"*ZQBlackPointCompCMYK",
               L"*ZQKOnlyGrayCMYK"};
  else if (colorMode == L"SpotColor")
    builtIn = {L"*ZQSpotColors"};
  for (const wchar_t* k : builtIn) keys.push_back(k);
}

// For a key other than *ZQSimulation the list is left untouched; for that key it is emptied when
// the object was made without an online model.
void ZQHuecraftExpertInfo::GetPressStandards(const String& key, std::vector<StringPair>& list) const {
  if (key != L"*ZQSimulation") return;
  if (m_pPressStandards)
    list = *m_pPressStandards;
  else
    list.clear();
}

void ZQHuecraftExpertInfo::SetDeviceLinks(const std::vector<StringPair>& list) {
  m_vDeviceLinks.clear();
  for (const StringPair& p : list) {
    std::vector<String> pieces;
    String piece;
    // Runs one step past the end so that the last piece is flushed as if a tab followed it; the
    // length test comes first, so no character is read there.
    for (size_t i = 0; i <= p.value.length(); ++i) {
      if (i == p.value.length() || p.value[i] == '\t') {
        if (!piece.empty()) pieces.push_back(piece);
        piece.clear();
      } else {
        piece += p.value[i];
      }
    }
    // Empty pieces were dropped, so "Out\tSrc\tCMYK" makes a link with output profile Out and
    // source profile Src, while "Out\t\tCMYK" has two pieces and is skipped.
    if (pieces.size() != 3) continue;
    ZQDeviceLink link;
    link.key = p.key;
    link.outputProfile = pieces[0];
    link.sourceProfile = pieces[1];
    link.colorSpace = pieces[2];
    link.isCMYK = pieces[2].CmpNoCase(L"CMYK") == 0;
    m_vDeviceLinks.push_back(link);
  }
}

// The first link with both names wins, compared with case. The key is written only on success.
bool ZQHuecraftExpertInfo::FindDeviceLink(const String& sourceProfile, const String& outputProfile, String& key) const {
  for (const ZQDeviceLink& link : m_vDeviceLinks) {
    if (link.sourceProfile == sourceProfile && link.outputProfile == outputProfile) {
      key = link.key;
      return true;
    }
  }
  return false;
}

// Turns server attributes into settings in place, for example RGBSOURCEPROFILE into
// *ZQRGBOverride. Names not in the map and values the server list does not know stay as they are.
void ZQHuecraftExpertInfo::AttributesToSettings(std::vector<StringPair>& attributes) const {
  for (StringPair& a : attributes) {
    for (const StringPair& m : *m_pAttributeMap) {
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
  // A second pass, so an exact match anywhere in the list beats a percent form placed before it:
  // "Matte" finds "%Matte" only when no entry reads "Matte".
  for (const StringPair& p : m_vServerProfileNames)
    if (p.value == L"%" + value) return p.key;
  return String();
}

// The answer is a ZQResult, not a bool, so callers compare it with ZQ_OK. Without an owner no key
// is an expert key.
ZQResult ZQHuecraftExpertInfo::IsExpertKey(const String& key) const {
  return m_pOwner && m_pOwner->HasFlag(key, L"HucrftExp") ? ZQ_OK : ZQ_FAILED;
}

bool ZQHuecraftExpertInfo::IsDefaultMarker(const StringPair& pair) const {
  return pair.value.CmpNoCase(ZQControlInfo::MakeDefaultKey(pair.key)) == 0;
}

void ZQHuecraftExpertInfo::BuildAttributeMap() {
  static const std::vector<StringPair>* const kMap = MakePairList(kAttributes, 1);
  m_pAttributeMap = kMap;
}

// A fixed preference among three keys. The last is returned unchecked, so a result does not prove
// that the model has that control.
String ZQHuecraftExpertInfo::GetBlackOverprintKey() const {
  if (IsExpertKey(L"*ZQBlkOverprint") == ZQ_OK) return L"*ZQBlkOverprint";
  if (IsExpertKey(L"*ZQBlkOvpCtrl") == ZQ_OK) return L"*ZQBlkOvpCtrl";
  return L"*ZQBlkOvpStyle";
}

void ZQHuecraftExpertInfo::RestoreSavedValue(StringPair& pair) const {
  String saved = GetSavedValue(pair.key);
  if (!saved.empty()) pair.value = saved;
}
