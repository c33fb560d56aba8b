// Loading, the post-load fix-ups and initialisation, and the reset for a job.
#include <algorithm>
#include <iterator>
#include <string_view>
#include <utility>

#include <wx/filename.h>

#include "quillset/Qvcc/ZQClasses/ZQJobTemplateInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQConstraint.h"
#include "quillset/Qvcc/ZQClasses/ZQCustomSizeInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQGroupControl.h"
#include "quillset/Qvcc/ZQClasses/ZQHuecraftExpertInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQIconInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQKeyIndex.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMultiJobInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQOptionControl.h"
#include "quillset/Qvcc/ZQClasses/ZQParser.h"
#include "quillset/Qvcc/ZQClasses/ZQServices.h"
#include "quillset/Qvcc/ZQClasses/ZQSizeCatalogInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQTextHelpers.h"
#include "quillset/Qvcc/ZQClasses/ZQTextPool.h"
#include "quillset/Qvcc/ZQClasses/ZQValueControl.h"
#include "quillset/Qvcc/ZQClasses/ZQOfficeCtlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQPaneIds.h"
#include "quillset/Qvcc/ZQClasses/ZQWatermarkInfo.h"

namespace {

// More master slots than this are not offered, whatever the description says.
const int32_t kMaxMasterSlots = 9999;

// The lists a load fills grow by doubling; a loaded model keeps what it holds.
template <typename... Lists>
void ReleaseSpareRoom(Lists&... lists) {
  (lists.shrink_to_fit(), ...);
}

// The pair's texts become the side's, in the room they have.
void AssignSide(StringPair& pair, const ZQParser::ConstraintSide& side) {
  pair.key.assign(side.key.data(), side.key.size());
  pair.value.assign(side.option.data(), side.option.size());
}

}  // namespace

// ---- Loading ----

int ZQControlInfo::GetDescriptionFileKind(const String& path) {
  // The last three characters after a dot, compared without case in place.
  const size_t n = path.length();
  if (n < 4 || path[n - 4] != '.') return 0;
  const wchar_t* ext = path.wc_str() + n - 3;
  auto is = [ext](const wchar_t* name) {
    for (int i = 0; i < 3; ++i)
      if (ext[i] != name[i] && !(ext[i] >= L'A' && ext[i] <= L'Z' && ext[i] - L'A' + L'a' == name[i])) return false;
    return true;
  };
  if (is(L"ppd")) return 1;
  if (is(L"pdd")) return 2;
  if (is(L"xml")) return 3;
  return 0;
}

ZQResult ZQControlInfo::LoadPrinterDescription(const String& path, const wxMBConv& converter) {
  ZQParser parser(this);
  const int kind = GetDescriptionFileKind(path);
  if (kind == 0) return ZQ_FAILED;
  if (kind == 3) return parser.ReadUIConfiguration(path);
  if (kind == 2) m_zqPDL = 1;
  ZQResult r = parser.ReadPrinterDescription(path, converter);
  if (r < 0) return r;
  FixUpLoadedSettings();
  // The sides are parts of the parser's text: two pairs of texts serve them all.
  const std::vector<ZQParser::ConstraintSide>& sides = parser.GetConstraints();
  StringPair first, second;
  for (size_t i = 0; i + 1 < sides.size(); i += 2) {
    AssignSide(first, sides[i]);
    AssignSide(second, sides[i + 1]);
    AddUIConstraint(first, second, false, 0);
  }
  ParseBookExtraConditions();
  if (parser.HasKeywordIndex()) AddPaperCatalogConstraints();
  ReleaseSpareRoom(m_szWatermarks, m_szPaperDimensions, m_szImageableAreas, m_szShortEdgeFeed, m_szZQKeyValues,
                   m_szZQSpecialOptions, m_szPPDHeaderInfo, m_szZQShortCutKeys);
  return ZQ_OK;
}

ZQResult ZQControlInfo::ReadXmlKeyValues(const String& path, std::vector<StringPair>& pairs) {
  ZQParser parser(this);
  std::vector<StringPair> read;
  if (parser.ReadUIConfigurationList(path, read) < 0) return ZQ_FAILED;
  pairs.insert(pairs.end(), read.begin(), read.end());
  return ZQ_OK;
}

ZQResult ZQControlInfo::AddKeyValue(const String& key, const String& value) {
  String k(m_bConvert && key == L"ZQMixedMediaInsertion" ? String(L"ZQEnableMixedMediaInsertion") : key), v(value);
  ZQAppendPair(m_szZQKeyValues, k, v);
  return ZQ_OK;
}

ZQResult ZQControlInfo::AddPPDHeaderValue(const String& key, const String& value) {
  String k(key), v(value);
  ZQAppendPair(m_szPPDHeaderInfo, k, v);
  return ZQ_OK;
}

ZQResult ZQControlInfo::SetMaxCopies(int32_t number) {
  ZQValueControl* v = dynamic_cast<ZQValueControl*>(FindControl(L"*num copies"));
  if (!v) return ZQ_FAILED;
  v->SetLimits(v->GetMinimum(), number);
  return ZQ_OK;
}

// ---- Initialisation after loading ----

ZQResult ZQControlInfo::InitializeAfterLoad() {
  // The steps add the names of the settings they make: room for them first,
  // as many as a description without the maker's keywords gets, so that its
  // list needs no trimming at the end; a longer list grows once, then is
  // trimmed.
  const size_t kAddedTexts = 11;
  if (m_szLocStrings.capacity() - m_szLocStrings.size() < kAddedTexts)
    m_szLocStrings.reserve(m_szLocStrings.size() + kAddedTexts);
  PrepareInstallableOptions();
  CreateCustomPageSizeInfo();
  ZQOptionControl* templates = nullptr;
  if (IsDriverScope())
    CreateCustomDocumentSizeInfo();
  else
    templates = MakeImposeTemplateSetting();
  // The imposition template's value is a template's name or file, whatever
  // options the description lists for it: the setting just made, else the
  // description's own.
  static constexpr ZQFixedKey kTemplates(L"*ZQImposeTemplate"), kCatalog(L"*ZQPCMID");
  if (!templates) templates = FindOptionControl(kTemplates);
  if (templates) templates->SetTakesAnyValue();
  // So is the paper catalog's: an entry's id is the server catalog's, which
  // comes after the description and replaces its options.
  if (ZQOptionControl* catalog = FindOptionControl(kCatalog)) catalog->SetTakesAnyValue();
  AddSizeNameSetting();
  PreparePaperCatalog();
  CreatePrintRangeSettings();
  PrepareImageShift();
  PrepareColorMode();
  if (IsDriverScope()) {
    RemoveControl(L"*ZQBookCoverEnabledMM");
    if (FindPairValue(m_szZQSpecialOptions, L"*ZQIsBasicXPSDrvr") != L"True") {
      m_pWatermarkInfo.reset();
      m_pWatermarkInfo = std::make_unique<ZQWatermarkInfo>(this, m_bColorDevice, m_zqPDL != 1);
    }
  }
  AssignSpecialTypeCodes();
  PrepareMixedMediaCover();
  PrepareMixedMedia();
  // The current templates become the saved ones; a new record is current.
  m_pSavedJobTemplateInfo = std::move(m_pJobTemplateInfo);
  m_pJobTemplateInfo = std::make_unique<ZQJobTemplateInfo>(this, m_pWatermarkInfo.get());
  if (IsBriskUIScope()) m_pOfficeCtlInfo = std::make_unique<ZQOfficeCtlInfo>(this);
  SetUpSplitToRecord();
  SetUpEnhancedDVDependents();
  SetUpBookletMaker();
  AssignPaneIds();
  CreateMultiJobInfo();
  if (m_pHuecraftExpertInfo) m_pHuecraftExpertInfo->PrepareSimulationOptions(m_bConvert);
  PrepareHalftoneScreen();
  m_pIconInfo = nullptr;
  OfferRecords(kSPDMappingRecord | kEnDVMappingRecord | kTrayRecord | kPadBackCoverRecord);
  SetUpCoverPageRules();
  SetUpSlipSheetRules();
  SetUpOffsetRules();
  static constexpr ZQFixedKey kSpine(L"*ZQSpineBurnishing"), kSquareWidth(L"*ZQSquareFinishWidth");
  if (ZQControl* spine = FindControl(kSpine)) {
    if (!FindControl(kSquareWidth)) {
      const StringPair keyText(L"*ZQSquareFinishWidth", Translate(L"Finish Size"));
      auto owned = std::make_unique<ZQValueControl>(this, spine->GetGroupName(), keyText, 18, spine->GetFlagWords());
      owned->SetSubGroupName(L"KDTrim");
      if (ZQValueControl* width = AdoptSettingControl(std::move(owned), false)) {
        m_szLocStrings.push_back(keyText);
        width->m_bSynthetic = true;
        width->m_bHiddenInDriver = true;
        width->m_bResettable = false;
        width->SetDecimalPlaces(3);
        width->SetUnitText(L"Point");
      }
    }
  }
  AddThreeWayTrimSettings();
  AddDummyCrease();
  AddSpecialtyColorantOption();
  static const String kCodeBase(L"*ZQCodeBase");
  if (m_szZQSpecialOptions.empty() || ReadLeadingInt(FindPairValue(m_szZQSpecialOptions, kCodeBase)) < 6)
    BuildColourPanes();
  CreateSizeCatalog();
  ReleaseSpareRoom(m_szLocStrings);
  m_pGroupControl->VisitRegisteredControls([](ZQControl* c) {
    if (ZQOptionControl* o = c->AsOptionControl()) o->ReleaseSpareOptionRoom();
  });
  return ZQ_OK;
}

ZQResult ZQControlInfo::PrepareInstallableOptions() {
  static const ZQFixedText kGroup(L"ZQPPInstallableOptions");
  std::vector<String> keys;
  if (m_pGroupControl->GetGroupKeys(kGroup, keys, false) < 0) return ZQ_OK;
  for (const String& key : keys) SetInternalMarks(key, false);
  return ZQ_OK;
}

ZQResult ZQControlInfo::PrepareImageShift() {
  for (ZQFixedKey key : m_pGroupControl->ImageShiftFixedKeys())
    if (ZQValueControl* v = dynamic_cast<ZQValueControl*>(FindControl(key))) v->SetDecimalPlaces(2);
  // GetImageUnitKey gives the empty key without the unit setting.
  static constexpr ZQFixedKey kUnit(L"*ZQImageUnit"), kEmpty(L"");
  ZQControl* unit = FindControl(kUnit);
  if (!unit) unit = FindControl(kEmpty);
  if (unit) unit->RemoveListValue(L"Rerip");
  return ZQ_OK;
}

ZQResult ZQControlInfo::PrepareHalftoneScreen() {
  static constexpr ZQFixedKey kCustom(L"*ZQHTScreenCustom");
  ZQSettingControl* custom = FindSettingControl(kCustom);
  if (!custom) return ZQ_OK;
  for (const wchar_t* key : {L"*ZQHTScreenAngle", L"*ZQHTScreenFreq"}) {
    ZQSettingControl* s = FindSettingControl(key);
    if (!s) continue;
    s->m_vEnableConditions.push_back(StringPair(L"*ZQHTScreenCustom", L"False"));
    custom->AddDependentSetting(key, MakeEmptyString());
  }
  return ZQ_OK;
}

ZQResult ZQControlInfo::CreateSizeCatalog() {
  m_pSizeCatalogInfo.reset();  // the old record goes before the new one is made
  m_pSizeCatalogInfo = std::make_unique<ZQSizeCatalogInfo>(this);
  static constexpr ZQFixedKey kPageSize(L"*PageSize");
  std::vector<String> names;
  if (const ZQOptionControl* page = FindOptionControl(kPageSize)) page->GetAvailableOptionKeys(names);
  // The catalog keeps the list as it is handed over: in its size.
  names.shrink_to_fit();
  m_pSizeCatalogInfo->SetPrinterPageSizes(std::move(names));
  return ZQ_OK;
}

// ---- Reset for a job ----

ZQResult ZQControlInfo::ResetAllControls() {
  std::vector<ZQControl*> all;
  m_pGroupControl->GetRegisteredControls(all);
  for (ZQControl* c : all)
    if (c->GetKind() != ZQControl::kPlain) c->Reset();
  return ZQ_OK;
}

ZQResult ZQControlInfo::RestoreControlStates() {
  std::vector<ZQControl*> all;
  m_pGroupControl->GetRegisteredControls(all);
  for (ZQControl* c : all) c->ZQControl::Reset();
  return ZQ_OK;
}

ZQResult ZQControlInfo::ResetJobSettings() {
  ResetAllControls();
  TrimMasterOptions();
  if (m_pMultiJobInfo) m_pMultiJobInfo->m_vecSelectedJobs.clear();
  if (m_pMixedMediaInfo) m_pMixedMediaInfo->Reset();
  m_vecSelectedJobs.clear();
  return ZQ_OK;
}

// ---- Fix-ups right after reading ----

void ZQControlInfo::ReplaceSettingControl(ZQControl* oldControl, std::unique_ptr<ZQControl> newControl) {
  if (!oldControl || !newControl || oldControl == newControl.get()) return;
  UnlinkControl(oldControl);
  ZQGroupControl::Entry e = m_pGroupControl->FindEntryOfControl(oldControl);
  if (e == m_pGroupControl->EndEntry()) return;
  // The new control takes the old one's place in its groups and for its key;
  // the old control is deleted.
  m_pGroupControl->SetEntryControl(e, std::move(newControl));
}

void ZQControlInfo::ReplaceWithPageRangeControl(ZQFixedKey key) {
  ZQOptionControl* o = FindOptionControl(key);
  if (!o || o->GetOptions().empty()) return;
  ReplaceSettingControl(o, std::make_unique<ZQPageRangeControl>(*o));
}

void ZQControlInfo::FixUpLoadedSettings() {
  static constexpr ZQFixedKey kPageSize(L"*PageSize"), kPrintSize(L"*ZQPrintSize"), kScale(L"*ZQScale");
  if (ZQOptionControl* page = FindOptionControl(kPageSize)) {
    // The keyword is a fixed text, which the option holds.
    static const ZQFixedText kCustom(GetCustomPageSizeOption());
    page->AddOption(kCustom, ZQTextPool::Empty(), false);
    if (IsDriverScope()) page->SetOptionText(GetCustomPageSizeOption(), String());
  }
  if (ZQOptionControl* print = FindOptionControl(kPrintSize)) {
    static const ZQFixedText kCustomPrint(GetCustomPrintSizeOption());
    if (print->FindOption(GetCustomPrintSizeOption()))
      print->SetOptionText(GetCustomPrintSizeOption(), String());
    else if (m_bHasCustomPrintSize)
      print->AddOption(kCustomPrint, ZQTextPool::Empty(), false);
  }
  AddCopiesSetting();
  if (!IsDriverScope()) ExtendMasterOptions();
  if (ZQOptionControl* scale = FindOptionControl(kScale)) {
    if (!scale->GetOptions().empty())
      if (std::unique_ptr<ZQValueControl> v = BuildScaleValueSetting(scale)) ReplaceSettingControl(scale, std::move(v));
  }
  // GetPageRangeKey's choice, by the keys made once.
  static constexpr ZQFixedKey kPageRange(L"*ZQPageRange"), kPrange(L"*ZQPrange"), kNoKey(L""),
      kTonegrade(L"*ZQTonegrade_RangeValue");
  ReplaceWithPageRangeControl(FindControl(kPageRange) ? kPageRange : FindControl(kPrange) ? kPrange : kNoKey);
  ReplaceWithPageRangeControl(kTonegrade);
  if (IsDriverScope()) ApplyFixedPanes();
}

void ZQControlInfo::ApplyFixedPanes() {
  if (m_bBidi) AddFixedPane(kPaneTools, Translate(L"Tools"), false);
  if (!IsConsumableHideToner()) {
    AddFixedPane(kPanePrinter, Translate(L"Printer"), false);
    AddOnOffSetting(L"KDPrinterStatus", String(), L"*ZQShowSpoolscope", L"Show Spoolscope");
    AddOnOffSetting(L"KDPrinterStatus", String(), L"*ZQSpoolscope", L"Monitor my print job");
  }
  if (HasBriskFactoryPresetsFile()) AddFixedPane(kPanePreferences, Translate(L"Preferences"), false);
}

ZQResult ZQControlInfo::AddCopiesSetting() {
  static const ZQFixedText kGroups[] = {ZQFixedText(L"KDJobInfo"), ZQFixedText(L"KDZQNotes"), ZQFixedText(L"KDBasic")};
  const ZQFixedText* group = std::find_if(std::begin(kGroups), std::end(kGroups),
                                          [this](const ZQFixedText& g) { return HasGroup(g); });
  if (group == std::end(kGroups)) return ZQ_FAILED;
  static const ZQFixedText kKey(L"*num copies"), kText(L"Copies"), kFlags(L"Impose"), kOne(L"1");
  m_szLocStrings.AddFixed(kKey, kText);
  // A value setting (type 3) or none.
  ZQValueControl* v =
      static_cast<ZQValueControl*>(CreateSettingControl(*group, 3, kFlags, ZQControlKey(kKey, kText), true));
  if (!v) return ZQ_FAILED;
  v->SetLimits(1, 9999);
  // The fixed texts are shared as they are, without a look-up.
  v->SetPPDDefault(kOne, ZQTextPool::Empty());
  return ZQ_OK;
}

std::unique_ptr<ZQValueControl> ZQControlInfo::BuildScaleValueSetting(ZQOptionControl* o) {
  if (!o) return nullptr;
  std::vector<String> keys;
  o->GetAvailableOptionKeys(keys);
  StringPair ppd;
  o->GetPPDDefaultPair(ppd);
  const bool isDef = ppd.key == MakeDefaultKey(o->GetKey());
  // The limits come from the first (after the DEF option) and the last
  // enabled option; without them the option setting stays as it is.
  if (keys.size() < (isDef ? 2u : 1u)) return nullptr;
  auto v = std::make_unique<ZQValueControl>(o->GetOwner(), o->GetGroupName(), StringPair(o->GetKey(), o->GetKeyText()),
                                            3, o->GetFlagWords());
  v->SetSubGroupName(o->GetSubGroupName());
  v->SetPPDDefault(ppd.key, String());
  int32_t maximum = ReadLeadingInt(keys[isDef ? 1 : 0]);
  int32_t minimum = ReadLeadingInt(keys.back());
  if (maximum < minimum) std::swap(maximum, minimum);
  v->SetLimits(minimum, maximum);
  v->SetDefaultValue(MakeEmptyString());
  v->SetCurrentValue(MakeEmptyString());
  if (isDef) v->SetPPDDefault(L"100", L"100");
  v->SetStep(1);
  return v;
}

int32_t ZQControlInfo::GetNumberOfDatavaneMasters() const {
  const String text = FindPairValue(m_szZQSpecialOptions, L"*NumberOfDatavaneMasters");
  if (text.empty()) return 100;
  // A negative count reads as none, so that trimming keeps the first option.
  const int32_t n = ReadLeadingInt(text);
  return n < 0 ? 0 : n;
}

void ZQControlInfo::GetMasterKeys(std::vector<String>& keys) const {
  keys.push_back(L"*ZQUseMaster");
  keys.push_back(L"*ZQCreateMaster");
  if (GetCDIVersion() != L"10") return;
  ZQControl* c = LookUpControl(L"*ZQClearCoatDatavane");
  if (c && c->GetGroupName() == L"KDImage" && c->GetSubGroupName() == L"KDClearCoat")
    keys.push_back(L"*ZQClearCoatDatavane");
}

ZQResult ZQControlInfo::ExtendMasterOptions() {
  // Without any of the keys GetMasterKeys may name there is nothing to extend.
  static constexpr ZQFixedKey kMasterKeys[] = {ZQFixedKey(L"*ZQUseMaster"), ZQFixedKey(L"*ZQCreateMaster"),
                                           ZQFixedKey(L"*ZQClearCoatDatavane")};
  if (std::none_of(std::begin(kMasterKeys), std::end(kMasterKeys),
                   [this](ZQFixedKey k) { return FindControl(k) != nullptr; }))
    return ZQ_OK;
  std::vector<String> keys;
  GetMasterKeys(keys);
  const int32_t masters = std::min(GetNumberOfDatavaneMasters(), kMaxMasterSlots);
  for (const String& key : keys) {
    ZQOptionControl* o = FindOptionControl(key);
    if (!o) continue;
    int n = 0;
    o->GetOptionCount(n);
    String second;
    if (o->GetOptionKeyAt(1, second) < 0) continue;
    const size_t stem = second.empty() ? 0 : second.length() - 1;
    if (n <= masters) o->ReserveOptions(static_cast<size_t>(masters) + 1);
    // Each option is made in place: its keyword is the stem and the number,
    // its text the number.
    for (int32_t i = n; i <= masters; ++i) {
      StringPair option;
      const String* fixed = ZQTextPool::FixedNumber(i);
      option.value = fixed ? *fixed : ZQIntText(i);
      option.key.reserve(stem + option.value.length());
      option.key.append(second.wc_str(), stem);
      option.key.append(option.value);
      o->AddOption(std::move(option), false);
    }
  }
  return ZQ_OK;
}

ZQResult ZQControlInfo::TrimMasterOptions() {
  std::vector<String> keys;
  GetMasterKeys(keys);
  const int32_t masters = GetNumberOfDatavaneMasters();
  for (const String& key : keys) {
    ZQOptionControl* o = FindOptionControl(key);
    if (!o) continue;
    int n = 0;
    o->GetOptionCount(n);
    // Constraints that name a removed option go with it.
    for (; n > 0 && static_cast<int64_t>(n) > static_cast<int64_t>(masters) + 1; --n) o->RemoveOption(n - 1, true);
  }
  return ZQ_OK;
}

bool ZQControlInfo::SetMasterOptionTexts(const String& key, const std::vector<StringPair>& names,
                                         const String& fallback) {
  ZQOptionControl* o = FindOptionControl(key);
  if (!o) return false;
  const int32_t masters = GetNumberOfDatavaneMasters();
  int n = 0;
  o->GetOptionCount(n);
  bool changed = false;
  for (int i = 1; i < n && i <= masters; ++i) {
    const String number = ZQIntText(i);
    String name = fallback;
    for (const StringPair& p : names) {
      if (p.value == number) {
        name = p.key;
        break;
      }
    }
    const String text = number + Translate(L": ") + name;
    ZQOption* option = o->GetOptionAt(i);
    if (option && option->GetDisplayText() != text) {
      option->SetDisplayText(text);
      changed = true;
    }
  }
  return changed;
}

void ZQControlInfo::DisableJobsByMask(const std::vector<int>& jobs, const std::vector<String>& keys,
                                      const std::vector<bool>& mask) {
  for (size_t i = 0; i < jobs.size(); ++i) {
    if (i < mask.size() && mask[i]) continue;
    for (const String& key : keys)
      if (ZQSettingControl* s = FindSettingControl(key)) s->SetJobEnabled(jobs[i], false);
  }
}

void ZQControlInfo::ExchangeValueRanges(const std::vector<String>& keys, int32_t rangeA[2], int32_t rangeB[2]) {
  bool first = true;
  for (const String& key : keys) {
    ZQValueControl* v = dynamic_cast<ZQValueControl*>(FindControl(key));
    if (!v) continue;
    int32_t* range = first ? rangeA : rangeB;
    first = false;
    const int32_t minimum = v->GetMinimum(), maximum = v->GetMaximum();
    v->SetLimits(range[0], range[1]);
    range[0] = minimum;
    range[1] = maximum;
  }
}

// ---- Special type codes ----

namespace {

// SetSettingTypeCode on the control itself.
void ApplyTypeCode(ZQControl* c, uint32_t code, const String& unit) {
  c->SetTypeCode(code);
  if (code != 18 || unit.empty()) return;
  if (ZQValueControl* v = dynamic_cast<ZQValueControl*>(c)) {
    const uint32_t decimals = v->GetDecimalPlaces();
    v->SetDecimalPlaces(3);
    v->SetUnit(unit, L"Point");
    v->m_iShownDecimalPlaces = static_cast<int32_t>(decimals);
  }
}

}  // namespace

ZQResult ZQControlInfo::SetSettingTypeCode(const String& key, uint32_t code, const String& unit) {
  ZQControl* c = FindControl(key);
  if (!c) return ZQ_FAILED;
  ApplyTypeCode(c, code, unit);
  return ZQ_OK;
}

String ZQControlInfo::GetScalingKey() const {
  if (FindControl(L"*ZQAutoScaling")) return L"*ZQAutoScaling";
  if (FindControl(L"*ZQScaleToFit")) return L"*ZQScaleToFit";
  return L"*ZQFitToPrint";
}

String ZQControlInfo::GetBookMarginKey() const {
  return FindControl(L"*ZQBookMargin") ? String(L"*ZQBookMargin") : String(L"*ZQBookMarginFloatPoints");
}

String ZQControlInfo::GetBookSpineKey() const {
  return FindControl(L"*ZQBookSpine") ? String(L"*ZQBookSpine") : String(L"*ZQBookSpineFloatPoints");
}

void ZQControlInfo::AssignSpecialTypeCodes() {
  // The keys and units are made once; each key is looked up once, by its
  // stored hash. Without a colour-mode or page-range setting the empty key is
  // looked up, as the empty text of its key getter was.
  struct Code {
    ZQFixedKey key;
    uint32_t code;
    const String& unit;
  };
  static const String kNone, kMM(L"MM"), kPoint(L"Point");
  // The keys the choices below look up, by their places.
  enum Place {
    kAutoScaling, kScaleToFit, kFitToPrint, kScale, kPrintSize, kPageSize, kColorMode, kPageRange, kPrange,
    kEmpty, kBookMargin, kBookMarginPoints, kBookSpine, kBookSpinePoints, kClearCoat, kPlaces
  };
  static constexpr ZQFixedKey kPlaceKeys[kPlaces] = {
      ZQFixedKey(L"*ZQAutoScaling"), ZQFixedKey(L"*ZQScaleToFit"), ZQFixedKey(L"*ZQFitToPrint"),
      ZQFixedKey(L"*ZQScale"), ZQFixedKey(L"*ZQPrintSize"), ZQFixedKey(L"*PageSize"),
      ZQFixedKey(L"*ZQColorMode"), ZQFixedKey(L"*ZQPageRange"), ZQFixedKey(L"*ZQPrange"),
      ZQFixedKey(L""), ZQFixedKey(L"*ZQBookMargin"), ZQFixedKey(L"*ZQBookMarginFloatPoints"),
      ZQFixedKey(L"*ZQBookSpine"), ZQFixedKey(L"*ZQBookSpineFloatPoints"), ZQFixedKey(L"*ZQClearCoat")};
  // The codes of single keys, each key's own setting and no other's: they
  // are given last.
  static const Code kSingle[] = {
      {ZQFixedKey(L"*ZQPCMID"), 14, kNone},              {ZQFixedKey(L"*ZQIPrintTime"), 11, kNone},
      {ZQFixedKey(L"*ZQVDPFilePath"), 8, kNone},         {ZQFixedKey(L"*ZQUseMaster"), 9, kNone},
      {ZQFixedKey(L"*ZQMailboxNum"), 10, kNone},         {ZQFixedKey(L"*ZQMMTabIndent"), 18, kPoint},
      {ZQFixedKey(L"*ZQMMTabImageX"), 18, kPoint},       {ZQFixedKey(L"*ZQNUpOption"), 19, kNone},
      {ZQFixedKey(L"*ZQFloatTrimPosition"), 18, kMM},    {ZQFixedKey(L"*ZQTonegradeRange"), 22, kNone},
      {ZQFixedKey(L"*ZQUseSPDMediaMapping"), 23, kNone}, {ZQFixedKey(L"*ZQUseSPDOutputMapping"), 23, kNone},
      {ZQFixedKey(L"*ZQEnhancedDV"), 24, kNone},         {ZQFixedKey(L"*ZQCoverPagePaperCatalog"), 25, kNone},
      {ZQFixedKey(L"*ZQSlipSheetPaperCatalog"), 25, kNone}, {ZQFixedKey(L"*ZQSizeName"), 32, kNone},
      {ZQFixedKey(L"*ZQOutProfile"), 27, kNone},         {ZQFixedKey(L"*ZQEmbeddedRGB"), 2, kNone},
      {ZQFixedKey(L"*ZQEmbeddedCMYK"), 2, kNone},        {ZQFixedKey(L"*ZQBlackPointCompCMYK"), 2, kNone},
      {ZQFixedKey(L"*ZQPaperSim"), 2, kNone},            {ZQFixedKey(L"*ZQSpotColors"), 2, kNone},
      {ZQFixedKey(L"*ZQRGBSep"), 2, kNone},              {ZQFixedKey(L"*ZQEmbeddedGray"), 2, kNone},
      {ZQFixedKey(L"*ZQRGBOverride"), 30, kNone},        {ZQFixedKey(L"*ZQSimulation"), 30, kNone},
      {ZQFixedKey(L"*ZQGrayOverride"), 30, kNone},       {ZQFixedKey(L"*ZQCurveAdjust"), 29, kNone},
      {ZQFixedKey(L"*ZQBannerSource"), 31, kNone},       {ZQFixedKey(L"*ZQPunchHoleType"), 33, kNone}};
  constexpr std::size_t kSingles = std::size(kSingle);
  // Every key above in one index: a place's key, or a single key's code.
  struct Key {
    ZQFixedKey key;
    int place;
    const Code* code;
  };
  struct KeyOfKey {
    std::wstring_view operator()(const Key* k) const { return k->key.View(); }
  };
  static const std::vector<Key> kKeys = [] {
    std::vector<Key> keys;
    keys.reserve(kPlaces + kSingles);
    for (int p = 0; p < kPlaces; ++p) keys.push_back(Key{kPlaceKeys[p], p, nullptr});
    for (const Code& c : kSingle) keys.push_back(Key{c.key, -1, &c});
    return keys;
  }();
  static const ZQKeyIndex<const Key*, KeyOfKey> kKeyIndex = [] {
    ZQKeyIndex<const Key*, KeyOfKey> index;
    index.reserve(kKeys.size());
    for (const Key& k : kKeys) index.emplace(&k, k.key.hash);
    return index;
  }();
  // A model with few settings (fewer than two thirds of the keys: a setting
  // visited costs about half as much again as a key looked up) finds them all
  // in one pass over its settings, a key naming one setting at most; a larger
  // one looks each key up when it is wanted.
  const bool visited = 3 * m_pGroupControl->GetControlCount() < 2 * kKeys.size();
  ZQControl* placed[kPlaces] = {};
  // Written before read: no initialisation.
  struct Single {
    ZQControl* first;
    const Code* second;
  } singles[kSingles];
  std::size_t singleCount = 0;
  if (visited) {
    m_pGroupControl->VisitRegisteredControls([&](ZQControl* c) {
      const String& key = c->GetKey();
      const Key* const* k = kKeyIndex.find(std::wstring_view(key.wc_str(), key.length()), ZQTextPool::Hash(key));
      if (!k) return;
      if ((*k)->code) {
        if (singleCount < kSingles) singles[singleCount++] = Single{c, (*k)->code};
      } else {
        placed[(*k)->place] = c;
      }
    });
  }
  auto find = [&](Place p) { return visited ? placed[p] : FindControl(kPlaceKeys[p]); };
  auto setCode = [&](Place p, uint32_t code, const String& unit) {
    if (ZQControl* c = find(p)) ApplyTypeCode(c, code, unit);
  };
  Place scaling = kAutoScaling;
  ZQControl* s = find(kAutoScaling);
  if (!s) s = find(scaling = kScaleToFit);
  if (!s) s = find(scaling = kFitToPrint);
  ZQControl* scale = find(kScale);
  if (s && scale && !s->m_bHiddenInDriver && !scale->m_bHiddenInDriver) {
    std::vector<String> enabled;
    ZQOptionControl* options = dynamic_cast<ZQOptionControl*>(s);
    if (options) {
      options->GetAvailableOptionKeys(enabled);
      options->SetOptionAvailable(MakeDefaultKey(kPlaceKeys[scaling].Text()), false);
    }
    const uint32_t code = scaling == kScaleToFit ? 26 : enabled.size() < 3 ? 12 : 26;
    ApplyTypeCode(s, code, kNone);
    ApplyTypeCode(scale, code, kNone);
  }
  ZQControl* printSize = IsDriverScope() ? find(kPrintSize) : nullptr;
  if (printSize) ApplyTypeCode(printSize, 13, kNone);
  setCode(kPageSize, printSize ? 20 : 13, kNone);
  if (!IsBravaPrinter()) setCode(m_pHuecraftExpertInfo ? kColorMode : kEmpty, 15, kNone);
  ZQControl* range = find(kPageRange);
  if (!range) range = find(kPrange);
  if (!range) range = find(kEmpty);
  if (range) ApplyTypeCode(range, 16, kNone);
  if (ZQControl* margin = find(kBookMargin))
    ApplyTypeCode(margin, 18, kMM);
  else
    setCode(kBookMarginPoints, 18, kPoint);
  if (ZQControl* spine = find(kBookSpine))
    ApplyTypeCode(spine, 18, kMM);
  else
    setCode(kBookSpinePoints, 18, kPoint);
  if (m_bClearCoat) {
    setCode(kClearCoat, 21, kNone);
    // The colorant area settings that exist, up to the printer's colorant count.
    const int32_t colorants = GetColorantCount();
    std::vector<ZQControl*> all;
    m_pGroupControl->GetRegisteredControls(all);
    for (ZQControl* c : all) {
      const String& key = c->GetKey();
      if (!key.StartsWith(L"*ZQColorant") || !key.EndsWith(L"Area")) continue;
      const String number = key.Mid(11, key.length() - 15);
      const int32_t n = ReadLeadingInt(number);
      if (n >= 1 && n <= colorants && ZQIntText(n) == number) c->SetTypeCode(21);
    }
  }
  if (visited) {
    for (std::size_t i = 0; i < singleCount; ++i) ApplyTypeCode(singles[i].first, singles[i].second->code, singles[i].second->unit);
  } else {
    for (const Code& c : kSingle)
      if (ZQControl* found = FindControl(c.key)) ApplyTypeCode(found, c.code, c.unit);
  }
}

// ---- Files beside the library ----

String ZQControlInfo::GetBriskFileStem() const {
  // Only the name part of the description's file name counts: folders,
  // drive letters and ".." in a server-supplied name never move the look-up.
  String name = m_strPPDName;
  const size_t slash = name.find_last_of(L"/\\:");
  if (slash != String::npos) name = name.Mid(slash + 1);
  const size_t dot = name.rfind('.');
  if (dot != String::npos) name.Truncate(dot);
  if (name.empty() || name == L"." || name == L"..") return String();
  return name;
}

String ZQControlInfo::GetBriskFactoryPresetsFilePath() const {
  const String stem = GetBriskFileStem();
  return stem.empty() ? String() : FindOfficeDataPath(OfficeData::kPrinterFile, stem + L"briskfactorypresets.xml");
}

bool ZQControlInfo::HasBriskFactoryPresetsFile() const {
  const String path = GetBriskFactoryPresetsFilePath();
  return !path.empty() && wxFileName::FileExists(path);
}
