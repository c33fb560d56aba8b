/*
 * Keeps a list of watermark definitions and mirrors it as numbered options of a setting that is
 * added to the owner's control model. Comma-separated value texts are parsed into watermark
 * objects, and FormatValueText writes them back in the same field order. Watermarks are numbered
 * from 1 and the option keyword is that number, while "0" stands for none, so the list and the
 * options have to change together. The list owns its watermarks and deletes them. When there is no
 * setting, the list still works without options.
 */
#include "quillset/Qvcc/ZQClasses/ZQWatermarkInfo.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include <wx/intl.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQOptionControl.h"
#include "quillset/Qvcc/ZQClasses/ZQServices.h"
#include "quillset/Qvcc/ZQClasses/ZQTextHelpers.h"

namespace {

const wchar_t kWatermarkKey[] = L"*ZQ_WATERMARK";

String Num(long value) { return String::Format(L"%ld", value); }

// A position times the unit factor, kept within 32 bits.
int32_t Scaled(int32_t value, int32_t factor) {
  // The product is formed in 64 bits so that it cannot overflow before it is clamped.
  const int64_t v = static_cast<int64_t>(value) * factor;
  return static_cast<int32_t>(std::max<int64_t>(INT32_MIN, std::min<int64_t>(INT32_MAX, v)));
}

}  // namespace

ZQWatermark::ZQWatermark(const String& font, int32_t colour, int32_t unitFactor)
    : m_strFont(font), m_iColour(colour), m_iUnitFactor(unitFactor) {}

// The unit factor and the two numbered flags keep this object's own values. The position is copied
// as it stands, so both watermarks need the same factor for it to mean the same place.
void ZQWatermark::CopyFrom(const ZQWatermark* other) {
  if (!other) return;
  m_strText = other->m_strText;
  m_strFont = other->m_strFont;
  m_iSize = other->m_iSize;
  m_iItalic = other->m_iItalic;
  m_iBold = other->m_iBold;
  m_iAngle = other->m_iAngle;
  m_iColour = other->m_iColour;
  m_iX = other->m_iX;
  m_iY = other->m_iY;
  m_bSpecialtyColour = other->m_bSpecialtyColour;
  m_bLightGrey = other->m_bLightGrey;
}

// Reads 13 numbers, then the font, then the text. "1,10,20,255,0,0,0,0,1,450,700,1,48,Arial,Draft,
// v2" gives position 10, 20 before scaling, colour 0xFF0000, angle 45, bold, italic, size 48, font
// Arial and text "Draft, v2".
void ZQWatermark::ParseValueText(const String& text) {
  const std::size_t n = text.length();
  std::size_t pos = 0;
  int32_t numbers[13] = {0};
  int field = 0;
  bool complete = false;
  // Adjacent commas count as one separator, so an empty field is not counted and the next one
  // takes its number.
  while (field < 14) {
    while (pos < n && text[pos] == L',') ++pos;
    if (pos >= n) break;
    std::size_t end = text.find(L',', pos);
    if (end == String::npos) end = n;
    const String value = text.Mid(pos, end - pos);
    if (field < 13) {
      numbers[field] = ReadLeadingInt(value);
    } else {
      m_strFont = value;
      // Everything behind the font belongs to the text, its commas included. When nothing follows,
      // the earlier text stays.
      if (end < n && end + 1 < n) m_strText = text.Mid(end + 1);
      complete = true;
    }
    ++field;
    pos = end;
  }
  // Each field that was present takes effect.
  const int have = complete ? 13 : field;
  if (have > 0) m_bSpecialtyColour = numbers[0] == 1;
  if (have > 1) m_iX = numbers[1];
  if (have > 2) m_iY = numbers[2];
  if (have > 5)
    m_iColour = static_cast<int32_t>(static_cast<uint32_t>(numbers[3]) * 65536u + static_cast<uint32_t>(numbers[4]) * 256u +
                                     static_cast<uint32_t>(numbers[5]));
  if (have > 6) m_bFlag7 = numbers[6] == 1;
  if (have > 8) m_bFlag9 = numbers[8] == 1;
  // The text carries ten times the angle, and FormatValueText multiplies it back.
  if (have > 9) m_iAngle = numbers[9] / 10;
  // Bold is the weight, written in field 11; field 12 is italic (older texts
  // carry the style number there, bold as its second bit).
  if (have > 10) m_iBold = numbers[10] >= 700 ? 1 : 0;
  if (have > 11) {
    m_iItalic = numbers[11] % 2 != 0 ? 1 : 0;
    // An older style number 2 means bold alone, and 3 means bold and italic. The bit only adds
    // bold; it never takes away what the weight has set.
    if ((numbers[11] / 2) % 2 != 0) m_iBold = 1;
  }
  if (have > 12) m_iSize = numbers[12];
  // The factor is applied to whatever position the object holds, given in the text or not, so
  // parsing belongs on a newly created watermark, as in AddWatermarkFromValueText.
  m_iX = Scaled(m_iX, m_iUnitFactor);
  m_iY = Scaled(m_iY, m_iUnitFactor);
}

String ZQWatermark::FormatValueText() const {
  // A factor of 0 counts as 1 to avoid dividing by zero. Using a double lets lround round to the
  // nearest position.
  const double factor = m_iUnitFactor ? m_iUnitFactor : 1;
  const long x = std::lround(m_iX / factor), y = std::lround(m_iY / factor);
  String s;
  // Writes the 13 numbers, font and text in the order ParseValueText reads them. The eighth field
  // is a fixed 0, which the parser reads past without using. A colour of 0xFF8000 comes out as
  // 255,128,0.
  s << (m_bSpecialtyColour ? L"1" : L"0") << L"," << Num(x) << L"," << Num(y) << L"," << Num((m_iColour >> 16) & 0xFF)
    << L"," << Num((m_iColour >> 8) & 0xFF) << L"," << Num(m_iColour & 0xFF) << L"," << (m_bFlag7 ? L"1" : L"0")
    << L",0," << (m_bFlag9 ? L"1" : L"0") << L"," << Num(static_cast<long>(m_iAngle) * 10) << L","
    << (m_iBold ? L"700" : L"400") << L"," << (m_iItalic ? L"1" : L"0") << L"," << Num(m_iSize) << L"," << m_strFont
    << L"," << m_strText;
  return s;
}

void ZQWatermark::SetUnitFactor(int32_t factor) {
  // A factor of 0 is ignored, as it would wipe out the position.
  if (factor == m_iUnitFactor || factor == 0) return;
  const int32_t old = m_iUnitFactor ? m_iUnitFactor : 1;
  // Dividing by the old factor first recovers the plain position: 1000 at factor 10 is 100, and at
  // factor 20 becomes 2000. A remainder is dropped, so only multiples of the old factor convert
  // exactly.
  m_iX = Scaled(m_iX / old, factor);
  m_iY = Scaled(m_iY / old, factor);
  m_iUnitFactor = factor;
}

ZQWatermarkInfo::ZQWatermarkInfo(ZQControlInfo* owner, bool colourDevice, bool kindFlag)
    : m_bColourDevice(colourDevice), m_bKindFlag(kindFlag), m_pOwner(owner) {
  if (owner) m_strDefaultFont = owner->m_strDefaultFont;
  if (m_strDefaultFont.empty()) m_strDefaultFont = kindFlag ? L"Helvetica" : L"Arial";
  // BuildSettings dereferences the owner, so it may run only when there is one.
  if (owner) BuildSettings();
}

ZQWatermarkInfo::~ZQWatermarkInfo() {
  for (ZQWatermark* w : m_vWatermarks) delete w;
}

void ZQWatermarkInfo::BuildSettings() {
  ZQControlInfo& m = *m_pOwner;
  std::vector<StringPair>& synthetic = m.m_szLocStrings;
  const StringPair group(L"KDStamping", L"Stamping");
  String subGroup;
  std::vector<StringPair> shown;
  m.GetVisibleGroups(shown, false);
  bool hasStamping = false;
  for (const StringPair& g : shown) hasStamping = hasStamping || g.key == group.key;
  if (hasStamping) {
    // The subgroup is used only when the stamping group is already shown. Otherwise the group is
    // added and subGroup stays empty, which places the settings directly in the group.
    subGroup = L"KDWatermark";
    std::vector<StringPair> subGroups;
    m.GetSubGroups(group.key, subGroups);
    bool has = false;
    for (const StringPair& s : subGroups) has = has || s.key == subGroup;
    if (!has) {
      // In this list a pair with an empty text names the parent of the pair pushed right after it,
      // so the two must stay together and in this order.
      synthetic.push_back(StringPair(group.key, String()));
      synthetic.push_back(StringPair(L"KDWatermark", L"Watermark"));
      m.AddSubPane(group.key, StringPair(L"KDWatermark", L"Watermark"), String());
    }
  } else {
    synthetic.push_back(group);
    m.AddControlToGroup(group, false);
  }

  const StringPair key(kWatermarkKey, L"Watermark");
  synthetic.push_back(key);
  // The cast gives null when the model returns no option control; every later use of m_pSetting
  // tests for that.
  m_pSetting = dynamic_cast<ZQOptionControl*>(m.CreateSettingControl(group.key, 5, L"Watermark", key, false));
  if (m_pSetting) {
    synthetic.push_back(StringPair(key.key, String()));
    synthetic.push_back(StringPair(L"0", L"None"));
    m_pSetting->AddOption(StringPair(L"0", L"None"), false);
    m_pSetting->SetSubGroupName(subGroup);
    m_pSetting->SetPPDDefault(L"0", String());
  }

  const StringPair options[2] = {StringPair(L"False", wxGetTranslation(L"No")),
                                 StringPair(L"True", wxGetTranslation(L"Yes"))};
  struct Check {
    const wchar_t* key;
    const wchar_t* text;
    const wchar_t* def;
  };
  const Check checks[2] = {{L"*ZQ_WATERMARK_FIRSTPAGEONLY", L"First Page Only", L"False"},
                           {L"*ZQ_WATERMARK_TRANSPARENT", L"Transparent", L"True"}};
  // With the kind flag set only the first check is created, and the transparency setting is left
  // out.
  for (int i = 0; i < (m_bKindFlag ? 1 : 2); ++i) {
    const StringPair pair(checks[i].key, checks[i].text);
    synthetic.push_back(pair);
    auto* c = dynamic_cast<ZQOptionControl*>(m.CreateSettingControl(group.key, 2, L"Watermark", pair, false));
    if (!c) continue;
    for (const StringPair& o : options) {
      synthetic.push_back(StringPair(pair.key, String()));
      synthetic.push_back(o);
      c->AddOption(o, false);
    }
    c->SetSubGroupName(subGroup);
    c->SetPPDDefault(checks[i].def, String());
  }
}

void ZQWatermarkInfo::ClearAll() {
  for (ZQWatermark* w : m_vWatermarks) delete w;
  // The list must be empty before RenumberFrom runs, because that adds an option for each
  // watermark still listed and would read the deleted objects.
  m_vWatermarks.clear();
  // Every numbered option goes, in one pass from the end.
  RenumberFrom(1);
}

void ZQWatermarkInfo::SetWatermarksFromValueTexts(const std::vector<String>& texts) {
  ClearAll();
  AddWatermarksFromValueTexts(texts);
}

// The caller owns the new object until AddWatermark takes it over.
ZQWatermark* ZQWatermarkInfo::CreateWatermark() const {
  return new ZQWatermark(m_strDefaultFont, GetDefaultColour(), m_iUnitFactor);
}

const ZQWatermark* ZQWatermarkInfo::GetWatermark(int index) const {
  return IsValidIndex(index) ? m_vWatermarks[index - 1] : nullptr;
}

ZQWatermark* ZQWatermarkInfo::GetWatermark(int index) {
  return IsValidIndex(index) ? m_vWatermarks[index - 1] : nullptr;
}

ZQResult ZQWatermarkInfo::GetValueText(int index, String& text) const {
  if (!IsValidIndex(index)) return ZQ_FAILED;
  text = m_vWatermarks[index - 1]->FormatValueText();
  return ZQ_OK;
}

void ZQWatermarkInfo::AddWatermark(ZQWatermark* watermark) {
  if (!watermark) return;
  m_vWatermarks.push_back(watermark);
  // The watermark is already in the list, so the count is its own number: the third one gets
  // keyword "3".
  if (m_pSetting) m_pSetting->AddOption(StringPair(ZQIntText(GetCount()), watermark->m_strText), false);
}

void ZQWatermarkInfo::AddWatermarkFromValueText(const String& text) {
  ZQWatermark* w = CreateWatermark();
  w->ParseValueText(text);
  AddWatermark(w);
}

void ZQWatermarkInfo::AddWatermarksFromValueTexts(const std::vector<String>& texts) {
  for (const String& t : texts) AddWatermarkFromValueText(t);
}

// Options are found by their number, never by position: refreshing one
// moves it to the end of the list.
int ZQWatermarkInfo::OptionPosition(int number) const {
  if (!m_pSetting) return -1;
  const String keyword = ZQIntText(number);
  const std::vector<ZQOption*>& options = m_pSetting->GetOptions();
  for (size_t i = 0; i < options.size(); ++i)
    if (options[i] && options[i]->GetKeyword() == keyword) return static_cast<int>(i);
  return -1;
}

void ZQWatermarkInfo::RenumberFrom(int from) {
  if (!m_pSetting) return;
  const std::vector<ZQOption*>& options = m_pSetting->GetOptions();
  // Going backwards keeps the positions still to be visited valid after a removal.
  for (size_t i = options.size(); i-- > 0;) {
    long n = 0;
    const String keyword = options[i] ? options[i]->GetKeyword() : String();
    // Comparing with the number's own spelling spares keywords such as "01", which convert to a
    // number but were not made here. With from at 1 or more, the "0" option stays as well.
    if (keyword.ToLong(&n) && n >= from && keyword == ZQIntText(static_cast<int32_t>(n)))
      m_pSetting->RemoveOption(static_cast<int>(i), true);
  }
  // After the second of three watermarks is deleted, options 2 and 3 are gone, and the former
  // third one is added as 2.
  for (int n = from; n <= GetCount(); ++n)
    m_pSetting->AddOption(StringPair(ZQIntText(n), m_vWatermarks[n - 1]->m_strText), false);
}

void ZQWatermarkInfo::DeleteWatermark(int index) {
  if (!IsValidIndex(index)) return;
  delete m_vWatermarks[index - 1];
  m_vWatermarks.erase(m_vWatermarks.begin() + (index - 1));
  // The later options move down with their definitions.
  RenumberFrom(index);
}

void ZQWatermarkInfo::DeleteWatermarkAndRenumber(int index) {
  if (!IsValidIndex(index)) return;
  delete m_vWatermarks[index - 1];
  m_vWatermarks.erase(m_vWatermarks.begin() + (index - 1));
  if (!m_pSetting) return;
  // Rebuilds the whole option list, where DeleteWatermark touches only the numbers from the
  // deleted one on. The "0" entry goes with it and has to be added again before the numbered ones
  // to stand first.
  m_pSetting->RemoveAllOptions(true);
  m_pSetting->AddOption(StringPair(L"0", L"[" + Translate(L"None") + L"]"), false);
  RenumberFrom(1);
}

void ZQWatermarkInfo::RefreshWatermarkOption(int index) {
  if (!IsValidIndex(index) || !m_pSetting) return;
  // The watermark itself stays; only its option is replaced, and nothing is added when the removal
  // fails.
  if (m_pSetting->RemoveOption(OptionPosition(index), true) < 0) return;
  m_pSetting->AddOption(StringPair(ZQIntText(index), m_vWatermarks[index - 1]->m_strText), false);
}

void ZQWatermarkInfo::UpdateOptionText(int index) {
  if (!IsValidIndex(index) || !m_pSetting) return;
  m_pSetting->SetOptionText(ZQIntText(index), m_vWatermarks[index - 1]->m_strText);
}

void ZQWatermarkInfo::SetUnitFactor(int32_t factor) {
  if (factor == m_iUnitFactor) return;
  m_iUnitFactor = factor;
  // Rescales the watermarks already listed; later ones receive the factor in CreateWatermark.
  for (ZQWatermark* w : m_vWatermarks) w->SetUnitFactor(factor);
}

// Returns the number counted from 1, not the position in the list; of several equal texts the
// first one wins, and -1 means none.
int ZQWatermarkInfo::FindByText(const String& text) const {
  for (int i = 0; i < GetCount(); ++i)
    if (m_vWatermarks[i]->m_strText == text) return i + 1;
  return -1;
}
