#include "quillset/Qvcc/ZQClasses/ZQMMTabText.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQCustomSizeInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMMRangeList.h"
#include "quillset/Qvcc/ZQClasses/ZQOptionControl.h"
#include "quillset/Qvcc/ZQClasses/ZQSettingControl.h"
#include "quillset/Qvcc/ZQClasses/ZQTextHelpers.h"

namespace {

const wchar_t* const kColorTexts[] = {L"0.00:0.00:0.00", L"1.00:0.00:0.00", L"0.00:1.00:0.00", L"0.00:0.00:1.00"};

String ColorIndexToText(int32_t index) { return kColorTexts[index >= 1 && index <= 3 ? index : 0]; }

String RotationIndexToText(int32_t index) {
  if (index == 1) return L"90";
  if (index == 2) return L"0";
  return L"270";
}

String AlignIndexToText(int32_t index) {
  if (index == 0) return L"left";
  if (index == 2) return L"right";
  return L"center";
}

int64_t Trunc(double v) { return static_cast<int64_t>(std::trunc(v)); }

bool FitsInt32(int64_t v) {
  return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
}

}  // namespace

// ---- TabTextStyle ----

TabTextStyle::TabTextStyle()
    : m_szFontName(L"Helvetica"), m_szFontSize(L"12"), m_iColor(0), m_szColorSpace(L"RGB"), m_iRotation(0),
      m_iAlign(1) {}

TabTextStyle::TabTextStyle(const String& fontName, const String& fontSize, int32_t rotation, int32_t align,
                           int32_t color)
    : m_szFontName(fontName), m_szFontSize(fontSize), m_iColor(color), m_szColorSpace(L"RGB"),
      m_iRotation(rotation), m_iAlign(align) {}

String TabTextStyle::ColorTextToIndex(const String& text) {
  int32_t index = 0;
  if (!text.empty()) {
    int32_t position = 1;
    size_t start = 0;
    for (;;) {
      const size_t colon = text.find(':', start);
      const String part = text.Mid(start, colon == String::npos ? String::npos : colon - start);
      double value = 0;
      if (!ParseDecimalText(part, value)) value = 0;
      if (static_cast<float>(value) == 1.0f) {
        index = position;
        break;
      }
      if (colon == String::npos) break;
      start = colon + 1;
      ++position;
    }
  }
  return ZQIntText(index);
}

String TabTextStyle::AlignTextToIndex(const String& text) {
  if (text == L"left") return L"0";
  if (text == L"right") return L"2";
  return L"1";
}

void TabTextStyle::SetColorFromText(const String& text) { m_iColor = ReadLeadingInt(ColorTextToIndex(text)); }

void TabTextStyle::SetRotationFromText(const String& text) {
  const int32_t degrees = ReadLeadingInt(text);
  if (degrees == 0)
    m_iRotation = 2;
  else if (degrees == 90)
    m_iRotation = 1;
  else if (degrees == 270)
    m_iRotation = 0;
  else
    m_iRotation = degrees;
}

void TabTextStyle::SetAlignFromText(const String& text) { m_iAlign = ReadLeadingInt(AlignTextToIndex(text)); }

void TabTextStyle::ReadSettings(const std::vector<StringPair>& settings) {
  m_szFontName = FindPairValue(settings, L"*Font");
  m_szFontSize = FindPairValue(settings, L"*Fontsize");
  SetColorFromText(FindPairValue(settings, L"*Color"));
  m_szColorSpace = FindPairValue(settings, L"*CSpace");
  SetRotationFromText(FindPairValue(settings, L"*Rotation"));
  SetAlignFromText(FindPairValue(settings, L"*Align"));
}

void TabTextStyle::WriteSettings(std::vector<StringPair>& settings) const {
  settings.push_back(StringPair(L"*Font", m_szFontName));
  settings.push_back(StringPair(L"*Fontsize", m_szFontSize));
  settings.push_back(StringPair(L"*Color", ColorIndexToText(m_iColor)));
  settings.push_back(StringPair(L"*CSpace", m_szColorSpace));
  settings.push_back(StringPair(L"*Rotation", RotationIndexToText(m_iRotation)));
  settings.push_back(StringPair(L"*Align", AlignIndexToText(m_iAlign)));
}

void TabTextLine::SetTextAndStyle(const String& text, const String& fontName, const String& fontSize,
                                  int32_t rotation, int32_t align, int32_t color) {
  m_szText = text;
  m_Style = TabTextStyle(fontName, fontSize, rotation, align, color);
}

// ---- ZQMMTabLayout ----

int32_t ZQMMTabLayout::CountTextLines(const String& text) {
  int32_t lines = 1;
  for (size_t i = 0; i + 1 < text.length(); ++i)
    if (text[i] == '\n') ++lines;
  return lines;
}

bool ZQMMTabLayout::PlaceTabText(int32_t cuts, int32_t tabNumber, int32_t width, int32_t height, int32_t align,
                                 int32_t rotation, int32_t& x, int32_t& y, int32_t fontSize, int32_t indent,
                                 bool firstToLast, int32_t rightMargin, int32_t lines) {
  // The cut count divides below: it is checked before any use.
  if (cuts < 1) return false;
  const int64_t a = cuts, e = align, m = rightMargin, k = lines;
  const double g = fontSize;
  int64_t p = tabNumber < 0 ? -static_cast<int64_t>(tabNumber) : tabNumber;
  if (!firstToLast) p = a - (p - 1) % a;
  if (e < 0 || e > 2 || p < 1 || width < 0 || height < 0) return false;

  const int64_t L = width > height ? width : height;
  const int64_t S = width > height ? height : width;
  const int64_t t0 = (L - 2 * static_cast<int64_t>(indent)) / a;
  const int64_t q = (p - 1) % a + 1;
  const int64_t r = Trunc(static_cast<double>(L) + 0.1 * t0 - indent - static_cast<double>(q * t0));
  const int64_t s = r - Trunc(-0.8 * t0);
  const int64_t c = (rotation / 90) % 4;
  const int64_t t = c % 2 != 0 ? 36 : t0;
  const double D = static_cast<double>(k - 1) * (0.2 * g) + g * static_cast<double>(k);

  double C = g;
  if (D > static_cast<double>(t - 2 * m)) {
    if (c == 1 || c == -3) {
      C = g - static_cast<double>(m);
      if (fontSize <= 9)
        C += 2;
      else if (fontSize <= 11)
        C += 1;
    }
  } else if (c != 0) {
    C = g + (static_cast<double>(t) - D) * 0.5 - static_cast<double>(m);
  } else {
    C = g + (static_cast<double>(t0) - D) * 0.5 - 0.1 * t0;
  }
  const int64_t G = Trunc(C + 0.9);

  int64_t px = 0, py = 0;
  if (c == 0) {
    px = ((2 - e) * (S - 36) + e * (S - m)) / 2;
    py = s - G;
  } else if (c == 2 || c == -2) {
    px = ((2 - e) * (S - m) + e * (S - 36)) / 2;
    py = r + G;
  } else if (c == 3 || c == -1) {
    px = (S - m) - G;
    py = (e * r + (2 - e) * s) / 2;
  } else {
    px = Trunc(static_cast<double>(m) + C + 0.9) + S - 36;
    py = (e * s + (2 - e) * r) / 2;
  }
  if (!FitsInt32(px) || !FitsInt32(py)) return false;
  x = static_cast<int32_t>(px);
  y = static_cast<int32_t>(py);
  return true;
}

bool ZQMMTabLayout::ComputeTabTextPosition(int32_t cuts, int32_t tabNumber, int32_t lines, int32_t align,
                                           int32_t rotation, int32_t& x, int32_t& y, int32_t fontSize,
                                           int32_t indent, bool firstToLast) const {
  if (!m_pModel) return false;
  int32_t width = 0, height = 0;
  const String key = m_pModel->GetPageSizeKey();
  String size = FindPairValue(m_vSharedTabSet, key);
  const bool custom = m_pModel->IsPageSizeKey(StringPair(key, size));
  if (custom) {
    size = FindPairValue(m_vSharedTabSet, m_pModel->GetCustomSizeKey());
    int32_t w = 0, h = 0;
    if (ZQCustomSizeInfo::ParseSizeText(size, w, h, L"Point", L"Point", L" ")) {
      width = w;
      height = h;
    }
  } else {
    const ZQOptionControl* setting = m_pModel->FindOptionControl(key);
    if (!setting) return false;
    if (ZQMMSetting::IsWildcard(size) && m_pModel->GetCurrentValue(key, size) < 0) return false;
    if (!setting->FindOption(size)) return false;
    int32_t w = 0, h = 0;
    if (m_pModel->GetCustomSizeInfo(size, w, h, L"Point") >= 0) {
      width = w;
      height = h;
    }
  }
  int32_t corner = 0, unused = 0;
  if (m_pModel->GetImageableAreaUpperRight(size, corner, unused, L"Point") < 0) corner = 0;
  const int64_t margin = custom ? corner / 1000 : (static_cast<int64_t>(width) - corner) / 1000;
  if (!FitsInt32(margin)) return false;
  return PlaceTabText(cuts, tabNumber, width / 1000, height / 1000, align, rotation, x, y, fontSize, indent,
                      firstToLast, static_cast<int32_t>(margin), lines);
}

int32_t ZQMMTabLayout::ReadIndent(const std::vector<StringPair>& tabSet) const {
  const String key = L"*ZQMMTabIndent";
  bool found = false;
  for (const StringPair& p : tabSet) found = found || p.key == key;
  if (!found) return 36;
  String value = FindPairValue(tabSet, key);
  if (m_pModel) {
    const ZQSettingControl* setting = dynamic_cast<const ZQSettingControl*>(m_pModel->FindControl(key));
    if (setting) {
      String converted = value;
      if (setting->ConvertValueFromPoints(converted) >= 0) value = converted;
    }
  }
  return ReadLeadingInt(value);
}

void ZQMMTabLayout::ComputeTabCoordinates(ZQMMEntryList& entries, const std::vector<StringPair>& tabSet,
                                          int32_t cuts) const {
  const int32_t indent = ReadIndent(tabSet);
  bool firstToLast = true;
  for (const StringPair& p : tabSet)
    if (p.key == L"*ZQMMTabOrder") {
      firstToLast = p.value == L"FirstToLast";
      break;
    }
  const int32_t a = ClampTabCuts(cuts);
  for (std::unique_ptr<ZQMMSetting>& entry : entries) {
    if (!entry || entry->m_iKind != MMTabInsert) continue;
    const std::vector<StringPair> settings = entry->m_vSettings;
    const int32_t align = ReadLeadingInt(TabTextStyle::AlignTextToIndex(FindPairValue(settings, L"*Align")));
    int32_t x = 0, y = 0;
    if (!ComputeTabTextPosition(a, entry->GetTabNumber(), CountTextLines(FindPairValue(settings, L"*Text")), align,
                                ReadLeadingInt(FindPairValue(settings, L"*Rotation")), x, y,
                                ReadLeadingInt(FindPairValue(settings, L"*Fontsize")), indent, firstToLast))
      continue;
    const StringPair coord(L"*Coord", ZQIntText(x) + L":" + ZQIntText(y));
    if (!SetPairValue(entry->m_vSettings, coord)) entry->m_vSettings.push_back(coord);
  }
}

void ZQMMTabLayout::LayOutTabs(ZQMMRangeList& list, const ZQMMRangeList& shared) const {
  ComputeTabCoordinates(list.Entries(), list.m_vTabSetSettings, shared.m_iTabCuts);
}
