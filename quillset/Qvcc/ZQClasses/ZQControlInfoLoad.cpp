// Loading, the post-load fix-ups and initialisation, and the reset for a job.
#include <algorithm>
#include <utility>

#include <wx/filename.h>

#include "quillset/Qvcc/ZQClasses/ZQJobTemplateInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQConstraint.h"
#include "quillset/Qvcc/ZQClasses/ZQCustomSizeInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQGroupControl.h"
#include "quillset/Qvcc/ZQClasses/ZQHuecraftExpertInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQIconInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMultiJobInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQOptionControl.h"
#include "quillset/Qvcc/ZQClasses/ZQParser.h"
#include "quillset/Qvcc/ZQClasses/ZQServices.h"
#include "quillset/Qvcc/ZQClasses/ZQSizeCatalogInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQTextHelpers.h"
#include "quillset/Qvcc/ZQClasses/ZQValueControl.h"
#include "quillset/Qvcc/ZQClasses/ZQMappingInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMediaSelectionInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQOfficeCtlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQTrayInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQWatermarkInfo.h"

namespace {

// More master slots than this are not offered, whatever the description says.
const int32_t kMaxMasterSlots = 9999;

// The lists a load fills grow by doubling; a loaded model keeps what it holds.
template <typename... Lists>
void ReleaseSpareRoom(Lists&... lists) {
  (lists.shrink_to_fit(), ...);
}

}  // namespace

// ---- Loading ----

int ZQControlInfo::GetDescriptionFileKind(const String& path) {
  const size_t dot = path.rfind('.');
  if (dot == String::npos) return 0;
  const String ext = path.Mid(dot + 1);
  if (ext.CmpNoCase(L"ppd") == 0) return 1;
  if (ext.CmpNoCase(L"pdd") == 0) return 2;
  if (ext.CmpNoCase(L"xml") == 0) return 3;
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
  const std::vector<StringPair>& pairs = parser.GetConstraintList();
  for (size_t i = 0; i + 1 < pairs.size(); i += 2) AddUIConstraint(pairs[i], pairs[i + 1], false, 0);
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
  PrepareInstallableOptions();
  CreateCustomPageSizeInfo();
  if (IsDriverScope())
    CreateCustomDocumentSizeInfo();
  else
    CreateImposeTemplateSetting();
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
  m_pIconInfo.reset();
  m_pSPDMappingInfo = std::make_unique<ZQSPDMappingInfo>();
  m_pEnDVMappingInfo = std::make_unique<ZQEnDVMappingInfo>();
  m_pTrayInfo = std::make_unique<ZQTrayInfo>();
  m_pPadBackCoverInfo = std::make_unique<ZQPadBackCoverInfo>(this);
  SetUpCoverPageRules();
  SetUpSlipSheetRules();
  SetUpOffsetRules();
  if (ZQControl* spine = FindControl(L"*ZQSpineBurnishing")) {
    if (!FindControl(L"*ZQSquareFinishWidth")) {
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
  if (ReadLeadingInt(FindPairValue(m_szZQSpecialOptions, L"*ZQCodeBase")) < 6) BuildColourPanes();
  CreateSizeCatalog();
  ReleaseSpareRoom(m_szLocStrings);
  std::vector<ZQControl*> controls;
  m_pGroupControl->GetRegisteredControls(controls);
  for (ZQControl* c : controls)
    if (ZQOptionControl* o = c->AsOptionControl()) o->ReleaseSpareOptionRoom();
  return ZQ_OK;
}

ZQResult ZQControlInfo::PrepareInstallableOptions() {
  std::vector<String> keys;
  if (m_pGroupControl->GetGroupKeys(L"ZQPPInstallableOptions", keys, false) < 0) return ZQ_OK;
  for (const String& key : keys) SetInternalMarks(key, false);
  return ZQ_OK;
}

ZQResult ZQControlInfo::PrepareImageShift() {
  for (const String& key : m_pGroupControl->ImageShiftKeys())
    if (ZQValueControl* v = dynamic_cast<ZQValueControl*>(FindControl(key))) v->SetDecimalPlaces(2);
  if (ZQControl* unit = FindControl(GetImageUnitKey())) unit->RemoveListValue(L"Rerip");
  return ZQ_OK;
}

ZQResult ZQControlInfo::PrepareHalftoneScreen() {
  ZQSettingControl* custom = FindSettingControl(L"*ZQHTScreenCustom");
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
  std::vector<String> names;
  GetOptionKeys(L"*PageSize", names);
  m_pSizeCatalogInfo->SetPrinterPageSizes(names);
  return ZQ_OK;
}

// ---- Reset for a job ----

ZQResult ZQControlInfo::ResetAllControls() {
  std::vector<ZQControl*> all;
  m_pGroupControl->GetRegisteredControls(all);
  for (ZQControl* c : all)
    if (c->GetKind() != 0) c->Reset();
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
  if (e == m_pGroupControl->EndEntry() || e->second.get() != oldControl) return;
  // Group lists hold the map entry, so the control changes everywhere at once;
  // the old control goes with the entry's old value.
  m_pGroupControl->SetEntryControl(e, std::move(newControl));
}

void ZQControlInfo::ReplaceWithPageRangeControl(const String& key) {
  ZQOptionControl* o = FindOptionControl(key);
  if (!o || o->GetOptions().empty()) return;
  ReplaceSettingControl(o, std::make_unique<ZQPageRangeControl>(*o));
}

void ZQControlInfo::FixUpLoadedSettings() {
  if (ZQOptionControl* page = FindOptionControl(L"*PageSize")) {
    page->AddOption(StringPair(GetCustomPageSizeOption(), String()), false);
    if (IsDriverScope()) page->SetOptionText(GetCustomPageSizeOption(), String());
  }
  if (ZQOptionControl* print = FindOptionControl(L"*ZQPrintSize")) {
    if (print->FindOption(GetCustomPrintSizeOption()))
      print->SetOptionText(GetCustomPrintSizeOption(), String());
    else if (m_bHasCustomPrintSize)
      print->AddOption(StringPair(GetCustomPrintSizeOption(), String()), false);
  }
  AddCopiesSetting();
  if (!IsDriverScope()) ExtendMasterOptions();
  if (ZQOptionControl* scale = FindOptionControl(L"*ZQScale")) {
    if (!scale->GetOptions().empty())
      if (std::unique_ptr<ZQValueControl> v = BuildScaleValueSetting(scale)) ReplaceSettingControl(scale, std::move(v));
  }
  ReplaceWithPageRangeControl(GetPageRangeKey());
  ReplaceWithPageRangeControl(L"*ZQTonegrade_RangeValue");
  if (IsDriverScope()) ApplyFixedPanes();
}

void ZQControlInfo::ApplyFixedPanes() {
  if (m_bBidi) AddFixedPane(2519, Translate(L"Tools"), false);
  if (!IsConsumableHideToner()) {
    AddFixedPane(2514, Translate(L"Printer"), false);
    AddOnOffSetting(L"KDPrinterStatus", String(), L"*ZQShowSpoolscope", L"Show Spoolscope");
    AddOnOffSetting(L"KDPrinterStatus", String(), L"*ZQSpoolscope", L"Monitor my print job");
  }
  if (HasBriskFactoryPresetsFile()) AddFixedPane(2520, Translate(L"Preferences"), false);
}

ZQResult ZQControlInfo::AddCopiesSetting() {
  String group;
  for (const wchar_t* g : {L"KDJobInfo", L"KDZQNotes", L"KDBasic"}) {
    if (HasGroup(g)) {
      group = g;
      break;
    }
  }
  if (group.empty()) return ZQ_FAILED;
  static const StringPair keyText(L"*num copies", L"Copies");
  static const String kFlags(L"Impose");
  m_szLocStrings.push_back(keyText);
  ZQValueControl* v = dynamic_cast<ZQValueControl*>(CreateSettingControl(group, 3, kFlags, keyText, true));
  if (!v) return ZQ_FAILED;
  v->SetLimits(1, 9999);
  v->SetPPDDefault(L"1", String());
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
  ZQControl* c = FindControl(L"*ZQClearCoatDatavane");
  if (c && c->GetGroupName() == L"KDImage" && c->GetSubGroupName() == L"KDClearCoat")
    keys.push_back(L"*ZQClearCoatDatavane");
}

ZQResult ZQControlInfo::ExtendMasterOptions() {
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
      option.value = ZQIntText(i);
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

ZQResult ZQControlInfo::SetSettingTypeCode(const String& key, uint32_t code, const String& unit) {
  ZQControl* c = FindControl(key);
  if (!c) return ZQ_FAILED;
  c->SetTypeCode(code);
  ZQValueControl* v = dynamic_cast<ZQValueControl*>(c);
  if (code == 18 && !unit.empty() && v) {
    const uint32_t decimals = v->GetDecimalPlaces();
    v->SetDecimalPlaces(3);
    v->SetUnit(unit, L"Point");
    v->m_iShownDecimalPlaces = static_cast<int32_t>(decimals);
  }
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
  // A fixed key is looked up before a text is made of it.
  auto setCode = [this](const wchar_t* key, uint32_t typeCode, const wchar_t* unit) {
    if (FindControl(key)) SetSettingTypeCode(key, typeCode, unit);
  };
  const String scaling = GetScalingKey();
  ZQControl* s = FindControl(scaling);
  ZQControl* scale = FindControl(L"*ZQScale");
  if (s && scale && !s->m_bHiddenInDriver && !scale->m_bHiddenInDriver) {
    std::vector<String> enabled;
    ZQOptionControl* options = dynamic_cast<ZQOptionControl*>(s);
    if (options) {
      options->GetAvailableOptionKeys(enabled);
      options->SetOptionAvailable(MakeDefaultKey(scaling), false);
    }
    const uint32_t code = scaling.CmpNoCase(L"*ZQScaleToFit") == 0 ? 26 : enabled.size() < 3 ? 12 : 26;
    SetSettingTypeCode(scaling, code, String());
    SetSettingTypeCode(L"*ZQScale", code, String());
  }
  if (IsDriverScope() && FindControl(L"*ZQPrintSize")) {
    setCode(L"*ZQPrintSize", 13, L"");
    setCode(L"*PageSize", 20, L"");
  } else {
    setCode(L"*PageSize", 13, L"");
  }
  struct Code {
    const wchar_t* key;
    uint32_t code;
    const wchar_t* unit;
  };
  setCode(L"*ZQPCMID", 14, L"");
  if (!IsBravaPrinter()) SetSettingTypeCode(GetColorModeKey(), 15, String());
  SetSettingTypeCode(GetPageRangeKey(), 16, String());
  static const Code kFirst[] = {{L"*ZQIPrintTime", 11, L""}, {L"*ZQVDPFilePath", 8, L""}, {L"*ZQUseMaster", 9, L""},
                                {L"*ZQMailboxNum", 10, L""}};
  for (const Code& c : kFirst) setCode(c.key, c.code, c.unit);
  const String margin = GetBookMarginKey(), spine = GetBookSpineKey();
  SetSettingTypeCode(margin, 18, margin == L"*ZQBookMargin" ? L"MM" : L"Point");
  SetSettingTypeCode(spine, 18, spine == L"*ZQBookSpine" ? L"MM" : L"Point");
  setCode(L"*ZQMMTabIndent", 18, L"Point");
  setCode(L"*ZQMMTabImageX", 18, L"Point");
  setCode(L"*ZQNUpOption", 19, L"");
  if (m_bClearCoat) {
    setCode(L"*ZQClearCoat", 21, L"");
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
  static const Code kRest[] = {
      {L"*ZQFloatTrimPosition", 18, L"MM"}, {L"*ZQTonegradeRange", 22, L""},     {L"*ZQUseSPDMediaMapping", 23, L""},
      {L"*ZQUseSPDOutputMapping", 23, L""}, {L"*ZQEnhancedDV", 24, L""},         {L"*ZQCoverPagePaperCatalog", 25, L""},
      {L"*ZQSlipSheetPaperCatalog", 25, L""}, {L"*ZQSizeName", 32, L""},         {L"*ZQOutProfile", 27, L""},
      {L"*ZQEmbeddedRGB", 2, L""},          {L"*ZQEmbeddedCMYK", 2, L""},        {L"*ZQBlackPointCompCMYK", 2, L""},
      {L"*ZQPaperSim", 2, L""},             {L"*ZQSpotColors", 2, L""},          {L"*ZQRGBSep", 2, L""},
      {L"*ZQEmbeddedGray", 2, L""},         {L"*ZQRGBOverride", 30, L""},        {L"*ZQSimulation", 30, L""},
      {L"*ZQGrayOverride", 30, L""},        {L"*ZQCurveAdjust", 29, L""},        {L"*ZQBannerSource", 31, L""},
      {L"*ZQPunchHoleType", 33, L""}};
  for (const Code& c : kRest) setCode(c.key, c.code, c.unit);
}

// ---- Files beside the library ----

String ZQControlInfo::GetBriskFactoryPresetsFilePath() const {
  // Only the name part of the description's file name counts: folders,
  // drive letters and ".." in a server-supplied name never move the look-up.
  String name = m_strPPDName;
  const size_t slash = name.find_last_of(L"/\\:");
  if (slash != String::npos) name = name.Mid(slash + 1);
  const size_t dot = name.rfind('.');
  if (dot != String::npos) name.Truncate(dot);
  if (name.empty() || name == L"." || name == L"..") return String();
  const String module = GetModuleFolder();
  if (module.empty()) return String();
  wxFileName folder = wxFileName::DirName(module);
  if (folder.GetDirCount() > 0) folder.RemoveLastDir();
  return folder.GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR) + name + L"briskfactorypresets.xml";
}

bool ZQControlInfo::HasBriskFactoryPresetsFile() const {
  const String path = GetBriskFactoryPresetsFilePath();
  return !path.empty() && wxFileName::FileExists(path);
}
