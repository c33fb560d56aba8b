// Custom and named paper sizes, size keys, image shift and key checks.
#include <cstdlib>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQCustomSizeInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQGroupControl.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQOptionControl.h"
#include "quillset/Qvcc/ZQClasses/ZQSizeCatalogInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQTextHelpers.h"
#include "quillset/Qvcc/ZQClasses/ZQTextPool.h"
#include "quillset/Qvcc/ZQClasses/ZQValueControl.h"

namespace {

// The text after the first blank, once or twice.
String AfterBlanks(const String& text, int count) {
  String rest = text;
  for (int i = 0; i < count; ++i) {
    const size_t blank = rest.find(' ');
    if (blank == String::npos) return String();
    rest = rest.Mid(blank + 1);
  }
  return rest;
}

// The third number of the hardware margins, in thousandths.
bool HardwareMarginX(const String& margins, int32_t& x) {
  String rest = margins;
  for (int i = 0; i < 2; ++i) {
    const size_t blank = rest.find(' ');
    if (blank == String::npos) return false;
    rest = rest.Mid(blank + 1);
  }
  float value = 0;
  ParseFloatText(rest, value);
  const double scaled = static_cast<double>(value) * 1000;
  x = scaled >= 2147483647.0 ? INT32_MAX : scaled <= -2147483648.0 ? INT32_MIN : static_cast<int32_t>(scaled);
  return true;
}

}  // namespace

// ---- Custom sizes ----

String ZQControlInfo::GetCustomPrintWidthKey() const {
  return m_pCustomPrintSizeInfo ? m_pCustomPrintSizeInfo->GetWidthKey() : String();
}

String ZQControlInfo::GetCustomPrintHeightKey() const {
  return m_pCustomPrintSizeInfo ? m_pCustomPrintSizeInfo->GetHeightKey() : String();
}

String ZQControlInfo::GetCustomPrintUnitsKey() const {
  return m_pCustomPrintSizeInfo ? m_pCustomPrintSizeInfo->GetUnitKey() : String();
}

bool ZQControlInfo::IsPageSizeKey(const StringPair& keyValue) const {
  if (keyValue.key == GetPageSizeName() && keyValue.value == GetCustomPageSizeOption()) return true;
  return IsDriverScope() && keyValue.key == GetPrintSizeName() &&
         (keyValue.value == GetCustomPageSizeOption() || keyValue.value == GetCustomPrintSizeOption());
}

bool ZQControlInfo::IsCustomPrintSizeSetting(const StringPair& keyValue) {
  return keyValue.key == GetPrintSizeName() && keyValue.value == GetCustomPrintSizeOption();
}

void ZQControlInfo::GetCustomWidthRange(int32_t& minimum, int32_t& maximum) const {
  if (m_pCustomPageSizeInfo) m_pCustomPageSizeInfo->GetWidthRange(minimum, maximum);
}

void ZQControlInfo::GetCustomHeightRange(int32_t& minimum, int32_t& maximum) const {
  if (m_pCustomPageSizeInfo) m_pCustomPageSizeInfo->GetHeightRange(minimum, maximum);
}

void ZQControlInfo::GetCustomPrintWidthRange(int32_t& minimum, int32_t& maximum) const {
  if (m_pCustomPrintSizeInfo) m_pCustomPrintSizeInfo->GetWidthRange(minimum, maximum);
}

void ZQControlInfo::GetCustomPrintHeightRange(int32_t& minimum, int32_t& maximum) const {
  if (m_pCustomPrintSizeInfo) m_pCustomPrintSizeInfo->GetHeightRange(minimum, maximum);
}

bool ZQControlInfo::IsCustomPageSizeInRange(const String& size) const {
  return m_pCustomPageSizeInfo && m_pCustomPageSizeInfo->IsSizeInRange(size);
}

bool ZQControlInfo::IsCustomPrintSizeInRange(const String& size) const {
  return m_pCustomPrintSizeInfo && m_pCustomPrintSizeInfo->IsSizeInRange(size);
}

bool ZQControlInfo::IsSizeInCustomRange(const String& size) const {
  if (size.find(' ') == String::npos) return false;
  int32_t width = 0, height = 0;
  ParseSizePair(width, height, size);
  const uint32_t w = static_cast<uint32_t>(width), h = static_cast<uint32_t>(height);
  return w >= static_cast<uint32_t>(m_szBodyWidth[0]) && w <= static_cast<uint32_t>(m_szBodyWidth[1]) &&
         h >= static_cast<uint32_t>(m_szBodyHeight[0]) && h <= static_cast<uint32_t>(m_szBodyHeight[1]);
}

String ZQControlInfo::FormatCustomPageSize(int job) const {
  return m_pCustomPageSizeInfo ? m_pCustomPageSizeInfo->FormatSize(L" ", L"Point", job) : MakeEmptyString();
}

String ZQControlInfo::FormatCustomPrintSize(int job) const {
  return m_pCustomPrintSizeInfo ? m_pCustomPrintSizeInfo->FormatSize(L" ", L"Point", job) : MakeEmptyString();
}

void ZQControlInfo::SetCustomPageSize(const String& size) {
  if (m_pCustomPageSizeInfo) m_pCustomPageSizeInfo->SetSize(size, L"Point", -1);
}

void ZQControlInfo::SetCustomPrintSize(const String& size) {
  if (m_pCustomPrintSizeInfo) m_pCustomPrintSizeInfo->SetSize(size, L"Point", -1);
}

void ZQControlInfo::SetCustomPageSizeDefaults(const String& size) {
  if (m_pCustomPageSizeInfo) m_pCustomPageSizeInfo->SetDefaultSize(size);
}

void ZQControlInfo::SetCustomPrintSizeDefaults(const String& size) {
  if (m_pCustomPrintSizeInfo) m_pCustomPrintSizeInfo->SetDefaultSize(size);
}

bool ZQControlInfo::PageSizeValueToDisplay(const StringPair& keyValue, String& display, int job) const {
  if (!IsPageSizeKey(keyValue)) return false;
  // The custom option shows the job's own custom size.
  const String size = FormatCustomPageSize(job);
  if (m_pCustomPageSizeInfo)
    return m_pCustomPageSizeInfo->ValueToDisplayInUnit(size, m_pCustomPageSizeInfo->GetUnit(job), display) >= 0;
  ZQSettingControl* s = LookUpSettingControl(GetCustomPageSizeKey());
  return s && s->ValueToDisplay(size, display) >= 0;
}

ZQResult ZQControlInfo::GetCustomSizeInfo(const String& name, int32_t& width, int32_t& height,
                                          const String& unit) const {
  if (!m_pCustomPageSizeInfo) return ZQ_FAILED;
  String text;
  if (name == GetCustomPageSizeOption()) {
    text = FormatCustomPageSize(-1);
  } else {
    text = FindPairValue(m_szPaperDimensions, name);
    if (text.empty() && m_bUserPageSize && m_pSizeCatalogInfo) text = m_pSizeCatalogInfo->GetPaperDimension(name);
  }
  const String separator = text.find('x') != String::npos ? L"x" : L" ";
  return ZQCustomSizeInfo::ParseSizeText(text, width, height, L"Point", unit, separator) ? ZQ_OK : ZQ_FAILED;
}

ZQResult ZQControlInfo::GetOrientedPaperSize(const String& name, int32_t& width, int32_t& height,
                                             const String& unit) const {
  int32_t w = 0, h = 0;
  if (GetCustomSizeInfo(name, w, h, unit) < 0) return ZQ_FAILED;
  const int32_t larger = w > h ? w : h, smaller = w > h ? h : w;
  const bool shortEdge = IsShortEdgeFeed(name);
  width = shortEdge ? larger : smaller;
  height = shortEdge ? smaller : larger;
  return ZQ_OK;
}

ZQResult ZQControlInfo::FindPaperSizeName(int32_t width, int32_t height, String& name) const {
  for (const StringPair& p : m_szPaperDimensions) {
    int32_t w = 0, h = 0;
    if (GetOrientedPaperSize(p.key, w, h, L"Point") < 0) continue;
    if (std::llabs(static_cast<int64_t>(w) - width) < 3000 && std::llabs(static_cast<int64_t>(h) - height) < 3000) {
      name = p.key;
      return ZQ_OK;
    }
  }
  if (m_bUserPageSize && m_pSizeCatalogInfo) return m_pSizeCatalogInfo->FindSizeByDimensions(width, height, name);
  return ZQ_FAILED;
}

bool ZQControlInfo::IsShortEdgeFeed(const String& name) const {
  for (const StringPair& p : m_szShortEdgeFeed)
    if (p.key == name) return p.value == L"1";
  if (m_bUserPageSize && m_pSizeCatalogInfo) {
    const String feed = m_pSizeCatalogInfo->GetFeedDirection(name);
    return !feed.empty() && feed.CmpNoCase(L"ShortEdge") == 0;
  }
  return false;
}

ZQResult ZQControlInfo::GetImageableAreaUpperRight(const String& name, int32_t& x, int32_t& y,
                                                   const String& unit) const {
  x = y = 0;
  if (name == GetCustomPageSizeOption()) return HardwareMarginX(m_strHWMargin, x) ? ZQ_OK : ZQ_FAILED;
  const String area = FindPairValue(m_szImageableAreas, name);
  if (area.empty() || area.find(' ') == String::npos) return ZQ_FAILED;
  String rest = AfterBlanks(area, 1);
  if (rest.find(' ') != String::npos) rest = AfterBlanks(rest, 1);
  return ZQCustomSizeInfo::ParseSizeText(rest, x, y, L"Point", unit, L" ") ? ZQ_OK : ZQ_FAILED;
}

ZQResult ZQControlInfo::GetImageableArea(const String& name, int32_t& llx, int32_t& lly, int32_t& urx, int32_t& ury,
                                         const String& unit) const {
  llx = lly = urx = ury = 0;
  if (name == GetCustomPageSizeOption()) return HardwareMarginX(m_strHWMargin, urx) ? ZQ_OK : ZQ_FAILED;
  const String area = FindPairValue(m_szImageableAreas, name);
  const size_t p1 = area.find(' ');
  if (p1 == String::npos) return ZQ_FAILED;
  const size_t p2 = area.find(' ', p1 + 1);
  if (p2 == String::npos) return ZQ_FAILED;
  // Both corners must read; a failed read reports failure, not zeros.
  int32_t a = 0, b = 0, c = 0, d = 0;
  if (!ZQCustomSizeInfo::ParseSizeText(area.Left(p2), a, b, L"Point", unit, L" ") ||
      !ZQCustomSizeInfo::ParseSizeText(area.Mid(p2 + 1), c, d, L"Point", unit, L" "))
    return ZQ_FAILED;
  llx = a;
  lly = b;
  urx = c;
  ury = d;
  return ZQ_OK;
}

// ---- Size keys, ranges and image shift ----

String ZQControlInfo::GetPageSizeKey() const {
  return IsDriverScope() && FindControl(GetPrintSizeName()) ? GetPrintSizeName() : GetPageSizeName();
}

String ZQControlInfo::GetCustomSizeKey() const {
  return IsDriverScope() && FindControl(GetPrintSizeName()) ? GetCustomPrintSizeKey() : GetCustomPageSizeKey();
}

String ZQControlInfo::GetCustomSizeOption() const {
  return IsDriverScope() && FindControl(GetPrintSizeName()) ? GetCustomPrintSizeOption() : GetCustomPageSizeOption();
}

String ZQControlInfo::GetPageRangeKey() const {
  if (FindControl(L"*ZQPageRange")) return L"*ZQPageRange";
  if (FindControl(L"*ZQPrange")) return L"*ZQPrange";
  return String();
}

bool ZQControlInfo::IsPageRangeKey(const String& key) const { return key == GetPageRangeKey(); }

String ZQControlInfo::GetImageUnitKey() const { return FindControl(L"*ZQImageUnit") ? String(L"*ZQImageUnit") : String(); }

bool ZQControlInfo::IsImageUnitKey(const String& key) const { return key == GetImageUnitKey(); }

String ZQControlInfo::GetImageOffsetPartner(const String& key) {
  if (key == L"*ZQImageFrontX") return L"*ZQImageBackX";
  if (key == L"*ZQImageBackX") return L"*ZQImageFrontX";
  if (key == L"*ZQImageFrontY") return L"*ZQImageBackY";
  if (key == L"*ZQImageBackY") return L"*ZQImageFrontY";
  return String();
}

bool ZQControlInfo::IsImageOffsetKey(const String& key) { return !GetImageOffsetPartner(key).empty(); }

bool ZQControlInfo::IsImageShiftKey(const String& key) const { return IsInSubPane(key, L"KDImageShift"); }

bool ZQControlInfo::IsSplitToRecordOn(int job) const {
  String value;
  return ReadKeyForJob(L"*ZQSplitToRec", job, value) && value == L"True";
}

ZQResult ZQControlInfo::GetVVPreferenceIndex(int& index) const {
  index = -1;
  return GetPreferenceIndex(index);
}

ZQResult ZQControlInfo::SetOptionTableBits(const StringPair& keyValue, uint32_t mask) {
  ZQOptionControl* o = FindOptionControl(keyValue.key);
  return o ? o->SetOptionPreferenceMask(keyValue.value, mask) : ZQ_FAILED;
}

bool ZQControlInfo::GetDuplexSecondOption(String& option) const {
  std::vector<String> keys;
  if (GetOptionKeys(GetDuplexKey(), keys) < 0 || keys.size() < 2) return false;
  option = keys[1];
  return true;
}

void ZQControlInfo::AppendPrintRangeKeys(std::vector<String>& keys) {
  for (const wchar_t* k : {L"*ZQInpPrintRange", L"*ZQInpPrintUnits", L"*ZQOutPrintRange", L"*ZQOutPrintUnits"})
    keys.push_back(k);
}

void ZQControlInfo::AppendClearDryInkRangeKeys(std::vector<String>& keys) {
  keys.push_back(L"*ZQClearDryInk_RangeType");
  keys.push_back(L"*ZQClearDryInk_RangeValue");
}

void ZQControlInfo::GetImageShiftKeys(std::vector<String>& keys) const { m_pGroupControl->GetImageShiftKeys(keys); }

void ZQControlInfo::GetImageShiftValueKeys(std::vector<String>& keys) const {
  std::vector<String> all;
  GetImageShiftKeys(all);
  for (const String& key : all) {
    ZQControl* c = LookUpControl(key);
    if (c && c->GetKind() == ZQControl::kValue) keys.push_back(key);
  }
}

void ZQControlInfo::GetSplitToRecordKeys(std::vector<String>& keys) const {
  // The pane's fixed String, which its group holds: found by address.
  static const ZQFixedText kPane(L"KDVDP"), kSubPane(L"KDSplitToRecord");
  m_pGroupControl->GetSubGroupKeys(kPane, kSubPane, keys);
}

void ZQControlInfo::DisableSplitToRecordKeys(const std::vector<int>& jobs, const std::vector<bool>& mask) {
  std::vector<String> keys;
  GetSplitToRecordKeys(keys);
  DisableJobsByMask(jobs, keys, mask);
}

bool ZQControlInfo::GetPrintRangeText(String& text, int job) const {
  text.clear();
  if (job < 0) return false;
  String value = MakeEmptyString();
  ZQSettingControl* out = LookUpSettingControl(L"*ZQOutPrintRange");
  if (out && out->GetJobValue(job, value) >= 0) {
    if (IsEmptyString(value) || value.empty()) {
      value = MakeEmptyString();
      if (ZQSettingControl* in = LookUpSettingControl(L"*ZQInpPrintRange")) in->GetJobValue(job, value);
    }
    text = value;
  }
  return !IsEmptyString(text) && !text.empty();
}

void ZQControlInfo::GetImageShiftUnitName(String& name) const {
  name.clear();
  const String key = GetImageUnitKey();
  if (key.empty()) return;
  GetDefaultValue(key, name);
  std::vector<String> enabled;
  GetOptionKeys(key, enabled);
  auto offered = [&enabled](const wchar_t* unit) {
    for (const String& e : enabled)
      if (e == unit) return true;
    return false;
  };
  const String unit = GetCustomUnits();
  if (unit.find(L"Inch") != String::npos) {
    if (offered(L"Inches")) name = L"Inches";
  } else if (unit.find(L"Point") != String::npos) {
    if (offered(L"Points")) name = L"Points";
  } else if (offered(L"MM")) {
    name = L"MM";
  }
}

void ZQControlInfo::ExchangeCustomPageSizeRanges(int32_t width[2], int32_t height[2]) {
  if (!m_pCustomPageSizeInfo) return;
  ExchangeValueRanges({m_pCustomPageSizeInfo->GetWidthKey()}, width, height);
  ExchangeValueRanges({m_pCustomPageSizeInfo->GetHeightKey()}, height, width);
}

void ZQControlInfo::ExchangeCustomPrintSizeRanges(int32_t width[2], int32_t height[2]) {
  if (!m_pCustomPrintSizeInfo) return;
  ExchangeValueRanges({m_pCustomPrintSizeInfo->GetWidthKey()}, width, height);
  ExchangeValueRanges({m_pCustomPrintSizeInfo->GetHeightKey()}, height, width);
}

bool ZQControlInfo::AreKeyValuesValid(const std::vector<StringPair>& settings) const {
  for (const StringPair& p : settings) {
    if (p.key == L"*ZQUserPageSize" || p.key == GetPrintSizeName() || p.key == GetCustomPageSizeKey()) continue;
    if (m_bUserPageSize && p.key == GetPageSizeName()) {
      if (!m_pSizeCatalogInfo || !m_pSizeCatalogInfo->IsKnownSize(p.value)) return false;
      continue;
    }
    ZQSettingControl* s = LookUpSettingControl(p.key);
    if (!s || s->IsValidValue(p.value) < 0) return false;
  }
  return true;
}
