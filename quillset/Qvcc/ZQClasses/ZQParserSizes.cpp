// The description reader's custom-size parameters, size values and fonts.
#include "quillset/Qvcc/ZQClasses/ZQParser.h"

#include <limits>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQCustomSizeInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQOptionControl.h"
#include "quillset/Qvcc/ZQClasses/ZQParserTokenText.h"
#include "quillset/Qvcc/ZQClasses/ZQTextHelpers.h"
#include "quillset/Qvcc/ZQClasses/ZQToken.h"
#include "quillset/Qvcc/ZQClasses/ZQValueControl.h"

using namespace zqdelim;
using namespace zqparser;

namespace {

// Lengths of the description in thousandths of a point: (v + 0.0005) x 1000
// in single precision, truncated; out-of-range numbers saturate.
int32_t ToThousandths(float value) {
  // Adding half a thousandth before scaling makes the truncation below round a positive length to
  // the nearest thousandth: 612 becomes about 612000.5 and is returned as 612000.
  float scaled = (value + 0.0005f) * 1000.0f;
  // Only NaN differs from itself. It has to leave here, because it would pass both range tests and
  // its cast to an integer is undefined.
  if (!(scaled == scaled)) return 0;
  // As a float this bound is exactly 2^31, so >= stops every value too large for the cast.
  if (scaled >= 2147483647.0f) return std::numeric_limits<int32_t>::max();
  if (scaled <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(scaled);
}

}  // namespace

// ---- Sizes and fonts ----

int ZQParser::GetCustomSizeControlIndex(const String& keyword, bool width, int scope) {
  // The result selects a case of CreateCustomSizeControl: odd numbers are widths, even ones
  // heights, and 0 makes it return null.
  const bool page = keyword.CmpNoCase(L"*ParamCustomPageSize") == 0;
  const bool print = keyword.CmpNoCase(L"*%ParamCustomPrintSize") == 0;
  if (scope == 1) {
    if (page) return width ? 1 : 2;
    if (print) return width ? 3 : 4;
    return 0;
  }
  // Outside scope 1 the page and print keywords share 3 and 4, so both describe the same pair of
  // controls and ParseCustomSizeParameter must settle which one stays.
  if (page || print) return width ? 3 : 4;
  if (keyword.CmpNoCase(L"*%ParamCustomUserPagesize") == 0) return width ? 5 : 6;
  return 0;
}

// The caller owns the result. The base control lends only its group name, but it must already
// exist: without it, or for an unknown index, the result is null.
ZQValueControl* ZQParser::CreateCustomSizeControl(int index) {
  String base, key;
  switch (index) {
    case 1: base = L"*PageSize"; key = L"*ZQCustomDocumentSizeWidth"; break;
    case 2: base = L"*PageSize"; key = L"*ZQCustomDocumentSizeHeight"; break;
    case 3: base = m_pOwner->GetPageSizeKey(); key = L"*ZQCustomPrintSizeWidth"; break;
    case 4: base = m_pOwner->GetPageSizeKey(); key = L"*ZQCustomPrintSizeHeight"; break;
    case 5: base = L"*ZQUserPageSize"; key = L"*ZQCustomPrintSizeWidth"; break;
    case 6: base = L"*ZQUserPageSize"; key = L"*ZQCustomPrintSizeHeight"; break;
    default: return nullptr;
  }
  ZQControl* b = m_pOwner->FindControl(base);
  if (!b) return nullptr;
  return new ZQValueControl(m_pOwner, b->GetGroupName(), StringPair(key, String()), 3, String());
}

// After the parameter name, Width and Height skip two words and take the next two as minimum and
// maximum: 36 and 612 become the limits 36000 and 612000.
void ZQParser::ParseCustomSizeParameter(ZQToken& tok, const String& keyword) {
  ZQControlInfo& m = *m_pOwner;
  const wchar_t* n = tok.NextToken(kText);
  if (!n) return;
  const String name(n);
  if (name == L"WidthOffset" || name == L"HeightOffset" || name == L"Orientation") {
    if (!tok.NextToken(kWord) || !tok.NextToken(kWord)) return;
    const wchar_t* rest = tok.NextToken(kLine);
    if (!rest) return;
    (name == L"WidthOffset" ? m.m_strWidthOffset : name == L"HeightOffset" ? m.m_strHeightOffset : m.m_strOrientation) =
        rest;
    return;
  }
  const bool width = name == L"Width";
  if (!width && name != L"Height") return;
  if (!tok.NextToken(kWord) || !tok.NextToken(kWord)) return;
  const wchar_t* lo = tok.NextToken(kWord);
  if (!lo) return;
  float low = 0, high = 0;
  ParseFloatText(String(lo), low);
  const wchar_t* hi = tok.NextToken(kWord);
  if (!hi) return;
  ParseFloatText(String(hi), high);
  const int32_t minimum = ToThousandths(low), maximum = ToThousandths(high);
  // Offsets and orientation have been stored and returned above, so this value suppresses only the
  // controls and the cover limits.
  if (m.m_zqPDL == 1) return;
  // An index without a control is silently ignored. The limits are whole thousandths, which is why
  // three decimal places are set: 612000 stands for 612.000.
  auto create = [&](int index) {
    std::unique_ptr<ZQValueControl> v(CreateCustomSizeControl(index));
    if (!v) return;
    v->m_bHiddenInDriver = true;
    v->m_bSynthetic = true;
    v->m_bResettable = false;
    v->SetLimits(minimum, maximum);
    v->SetDecimalPlaces(3);
    m.AdoptSettingControl(std::move(v), false);
  };
  auto storeCover = [&]() {
    int32_t* target = width ? m.m_szCoverWidth : m.m_szCoverHeight;
    target[0] = minimum;
    target[1] = maximum;
  };
  const bool isCover = keyword == L"*%ParamCustomCoverSize";
  if (m.m_Scope == 1) {
    // The cover keyword gets index 0 here, so it creates no control and only its limits are
    // stored.
    create(GetCustomSizeControlIndex(keyword, width, 1));
    if (isCover) storeCover();
    return;
  }
  const bool page = keyword == L"*ParamCustomPageSize";
  const bool userOnly = m.FindControl(L"*ZQUserPageSize") && !m.FindControl(L"*PageSize");
  const String target = width ? L"*ZQCustomPrintSizeWidth" : L"*ZQCustomPrintSizeHeight";
  if (page || keyword == L"*%ParamCustomPrintSize") {
    // A page line never replaces an existing control, while a print line does unless only the user
    // page size exists. The print limits therefore win over the page limits in either order of the
    // lines.
    if (m.FindControl(target)) {
      if (page || userOnly) return;
      m.RemoveControl(target);
    }
    create(GetCustomSizeControlIndex(keyword, width, m.m_Scope));
  } else if (isCover) {
    storeCover();
  } else if (keyword == L"*%ParamCustomUserPagesize" && userOnly) {
    // Indexes 5 and 6 use the same control keys as 3 and 4, so the earlier control goes first.
    if (m.FindControl(target)) m.RemoveControl(target);
    create(GetCustomSizeControlIndex(keyword, width, m.m_Scope));
  }
}

void ZQParser::ParseSizeValue(ZQToken& tok, bool dimension) {
  const wchar_t* n = tok.NextToken(kName);
  if (!n) return;
  String key(n);
  // The display text is not kept: only an empty one (as ReadKeyText reads
  // it) drops the line.
  if (tok.SavedDelimiter() == L'/') {
    // A colon directly after the slash means an empty display text.
    if (*tok.CurrentPosition() == L':') return;
    const wchar_t* t = tok.NextToken(kText);
    if (!t || !*t) return;
  } else if (key.empty() || (key.length() == 1 && key[0] == L'*')) {
    // This test applies only to a key without display text.
    return;
  }
  const wchar_t* v = tok.NextToken(kText);
  if (!v || !*v) return;
  const String value = Unquoted(v);
  (dimension ? m_pOwner->m_szPaperDimensions : m_pOwner->m_szImageableAreas)
      .Append(key.wc_str(), key.length(), value.wc_str(), value.length());
}

void ZQParser::ParseFonts(ZQToken& tok) {
  ZQControlInfo& m = *m_pOwner;
  const wchar_t* d = tok.NextToken(kWord);
  if (!d) return;
  const String defaultFont(d);
  // These names are added even in plain mode, and stand before those read from the description.
  switch (m.m_zqLang) {
    case 9:
      m.m_szWatermarks.push_back(L"AdobeHeitiStd-Regular (Bold)");
      m.m_szWatermarks.push_back(L"AdobeSongStd-Light (Regular)");
      break;
    case 10:
      m.m_szWatermarks.push_back(L"AdobeMingStd-Light-UniCNS-UTF8-H");
      break;
    case 18:
      m.m_szWatermarks.push_back(L"AdobeMyungjoStd-Medium");
      m.m_szWatermarks.push_back(L"MyriadPro-Regular");
      break;
    case 15: case 16: case 17: case 19:
      m.m_szWatermarks.push_back(L"MyriadPro-Regular");
      break;
    default:
      break;
  }
  m.m_strDefaultFont = defaultFont;
  // Without the maker's keywords the fonts are read where they stand.
  if (m_bPlain) return;
  // The loop consumes the closing keyword too, and also stops when the words run out.
  while (const wchar_t* w = tok.NextToken(kWord)) {
    if (Is(w, L"*End") || Is(w, L"*EndUI")) break;
    if (Is(w, L"*Font")) m.m_szWatermarks.push_back(Text(tok.NextToken(kWord)));
  }
}

void ZQParser::ParseFontAttribute(ZQToken& tok) {
  String name = Text(tok.NextToken(kWord));
  // Just one asterisk is dropped, so "*Name" is looked up as "Name".
  if (name.StartsWith(L"*")) name.Remove(0, 1);
  m_pOwner->RemoveWatermarkName(name);
}
