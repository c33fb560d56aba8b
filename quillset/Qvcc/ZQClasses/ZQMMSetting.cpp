/*
 * Holds one list entry as a kind, two range texts, an insert position with a count, and a list of
 * key/value settings, and defines when two entries count as equal. Equality skips the settings
 * that do not set entries apart, and the hash is built from parts that equal entries share, so the
 * two have to change together. Settings are kept as an ordered list in which lookups take the
 * first match. Insert marks are written into range texts and split off again by a matching pair of
 * functions, which must agree on the notation.
 */
#include "quillset/Qvcc/ZQClasses/ZQMMSetting.h"

#include <cwchar>
#include <functional>
#include <string_view>

#include "quillset/Qvcc/ZQClasses/ZQMMRange.h"
#include "quillset/Qvcc/ZQClasses/ZQTextHelpers.h"

namespace {

bool IsDigitChar(wxUniChar c) { return c >= '0' && c <= '9'; }

// Leading decimal digits of the text; false when it starts with none.
bool ReadDigits(const String& text, int32_t& out) {
  // The separate result tells a text that reads 0 from one with no number at all.
  if (text.empty() || !IsDigitChar(text[0])) return false;
  out = ReadLeadingInt(text);
  return true;
}

// Characters below the surrogates stand for themselves in UTF-16.
bool IsPlainChar(wchar_t c) { return static_cast<uint32_t>(c) < 0xD800u; }

// The text up to its first NUL or first character that is not plain: equal
// UTF-16 texts share it.
std::wstring_view PlainPrefix(const String& text) {
  // Stopping early is harmless for a hash: texts that differ later just share a value and are told
  // apart by SameText.
  const wchar_t* s = text.wc_str();
  size_t n = 0;
  while (n < text.length() && s[n] != L'\0' && IsPlainChar(s[n])) ++n;
  return std::wstring_view(s, n);
}

void MixHash(size_t& seed, size_t value) { seed ^= value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2); }

bool IsFinishSetKey(const String& key) {
  static const String finishSet(L"*FinishSet");
  // The length is compared first, which settles most keys without comparing characters.
  return key.length() == finishSet.length() && key == finishSet;
}

size_t CountWithoutFinishSet(const std::vector<StringPair>& settings) {
  size_t n = 0;
  for (const StringPair& p : settings)
    if (!IsFinishSetKey(p.key)) ++n;
  return n;
}

}  // namespace

// The range text goes to the main range, and the page range starts empty. A PageRange pair is
// dropped, because ranges are kept outside the settings.
ZQMMSetting::ZQMMSetting(int32_t kind, const std::vector<StringPair>& settings, const String& rangeText,
                         bool insertBefore, int32_t insertCount)
    : m_iKind(kind), m_szPaperRange(rangeText), m_bInsertBefore(insertBefore), m_iInsertCount(insertCount) {
  m_vSettings.reserve(settings.size() + 1);
  for (const StringPair& p : settings)
    if (p.key != L"PageRange") m_vSettings.push_back(p);
  // A document entry carries *FinishSet from the start; a value that was passed in is kept.
  if (kind == MMDocument) {
    bool has = false;
    for (const StringPair& p : m_vSettings) has = has || p.key == L"*FinishSet";
    if (!has) m_vSettings.push_back(StringPair(L"*FinishSet", L"True"));
  }
}

// The id is copied too, so a copy that joins the same list needs a new one, as SplitOffRange gives
// it. The insert count survives just for inserts without content and becomes 0 otherwise.
ZQMMSetting::ZQMMSetting(const ZQMMSetting& other)
    : m_iEntryID(other.m_iEntryID),
      m_iKind(other.m_iKind),
      m_szPaperRange(other.m_szPaperRange),
      m_szPageRange(other.m_szPageRange),
      m_szEdgeMark(other.m_szEdgeMark),
      m_bInsertBefore(other.m_bInsertBefore),
      m_iInsertCount(other.IsInsertWithoutContent() ? other.m_iInsertCount : 0),
      m_vSettings(other.m_vSettings),
      m_bOutOfRange(other.m_bOutOfRange),
      m_bFixedRange(other.m_bFixedRange) {}

ZQMMSetting& ZQMMSetting::operator=(const ZQMMSetting& other) {
  if (this != &other) {
    // Going through the copy constructor applies the same rule for the insert count, and the
    // members are changed after all copying has succeeded.
    ZQMMSetting copy(other);
    m_iEntryID = copy.m_iEntryID;
    m_iKind = copy.m_iKind;
    m_szPaperRange.swap(copy.m_szPaperRange);
    m_szPageRange.swap(copy.m_szPageRange);
    m_szEdgeMark.swap(copy.m_szEdgeMark);
    m_bInsertBefore = copy.m_bInsertBefore;
    m_iInsertCount = copy.m_iInsertCount;
    m_vSettings.swap(copy.m_vSettings);
    m_bOutOfRange = copy.m_bOutOfRange;
    m_bFixedRange = copy.m_bFixedRange;
  }
  return *this;
}

// The id, the edge mark and the two range flags are not compared, so entries at different places
// can be equal.
bool ZQMMSetting::IsEqual(const ZQMMSetting* other) const {
  if (!other) return false;
  return m_iKind == other->m_iKind && GetInsertCount() == other->GetInsertCount() &&
         SameText(m_szPaperRange, other->m_szPaperRange) && SameText(m_szPageRange, other->m_szPageRange) &&
         m_bInsertBefore == other->m_bInsertBefore && AreSettingsEqual(m_vSettings, other->m_vSettings);
}

// Texts made up of characters below 0xD800 are compared directly; as soon as one lies above,
// CompareText decides.
bool ZQMMSetting::SameText(const String& text, const String& other) {
  const wchar_t* a = text.wc_str();
  const wchar_t* b = other.wc_str();
  const size_t na = text.length(), nb = std::wcslen(b);
  bool plain = true;
  for (size_t i = 0; i < na && plain; ++i) plain = IsPlainChar(a[i]);
  for (size_t i = 0; i < nb && plain; ++i) plain = IsPlainChar(b[i]);
  if (plain) return na == nb && std::wmemcmp(a, b, na) == 0;
  return CompareText(text, b, false) == 0;
}

// Equal entries must get equal hashes. The settings therefore enter by their number alone, since
// AreSettingsEqual disregards their order and the value of *TabNum.
size_t ZQMMSetting::EqualityHash() const {
  const std::hash<std::wstring_view> text;
  size_t h = static_cast<size_t>(m_iKind);
  MixHash(h, static_cast<size_t>(GetInsertCount()));
  MixHash(h, text(PlainPrefix(m_szPaperRange)));
  MixHash(h, text(PlainPrefix(m_szPageRange)));
  MixHash(h, m_bInsertBefore ? 1 : 0);
  MixHash(h, CountWithoutFinishSet(m_vSettings));
  return h;
}

// A null result means the key is absent, as opposed to present with an empty value. The pointer
// leads into the list and holds until the list changes.
const String* ZQMMSetting::FindValue(const std::vector<StringPair>& settings, const String& key) {
  for (const StringPair& p : settings)
    if (SameChars(p.key, key)) return &p.value;
  return nullptr;
}

// A blank insert has no content. A tab insert has some when its type is TabInsert or TabPage;
// without a type it counts as having none.
bool ZQMMSetting::IsInsertWithoutContent(int32_t kind) const {
  if (kind != MMTabInsert) return kind == MMBlankInsert;
  const String* type = FindSetting(L"*Type");
  return !type || (!Is(*type, L"TabInsert") && !Is(*type, L"TabPage"));
}

bool ZQMMSetting::ReplaceSetting(const StringPair& pair) { return SetPairValue(m_vSettings, pair); }

int32_t ZQMMSetting::GetTabNumber() const {
  int32_t n = 0;
  return ReadDigits(FindPairValue(m_vSettings, L"*TabNum"), n) ? n : 0;
}

// Replaces the number or appends it, so it also works on an entry that had none.
void ZQMMSetting::SetTabNumber(int32_t number) {
  const StringPair pair(L"*TabNum", IntToString(number));
  if (!SetPairValue(m_vSettings, pair)) m_vSettings.push_back(pair);
}

// Changes text in place and reports whether it changed; ApplyKeyValuesToPages relies on this to
// know whether the page was there. Inserts without content pass their flag on to RemovePages.
bool ZQMMSetting::RemovePagesFromText(const String& pages, String& text) const {
  const String result = ZQMMRange().RemovePages(text, pages, IsInsertWithoutContent());
  if (result == text) return false;
  text = result;
  return true;
}

// Marks each comma-separated item. "3,5" becomes "^3,^5" for before, and with a count of 2 it
// becomes "2*^3,2*^5" or, for after, "3^*2,5^*2". An empty text gives the bare mark for after and
// stays empty for before.
String ZQMMSetting::FormatInsertMarks(const String& text, bool insertBefore, int32_t count) {
  String mark = L"^";
  if (count > 1) mark = insertBefore ? String::Format(L"%d*^", count) : String::Format(L"^*%d", count);
  if (text.empty()) return insertBefore ? String() : mark;
  String out;
  if (insertBefore) out += mark;
  for (size_t i = 0; i < text.length(); ++i) {
    if (text[i] == ',') {
      if (!insertBefore) out += mark;
      out += text[i];
      if (insertBefore) out += mark;
    } else {
      out += text[i];
    }
  }
  if (!insertBefore) out += mark;
  return out;
}

// Undoes FormatInsertMarks: "3*^5" gives "5", before, count 3, and "5^*3" gives "5", after, count
// 3. The first caret decides the position for the whole text. The count is written when a number
// is found, so callers must set it beforehand.
String ZQMMSetting::SplitInsertMarks(const String& text, bool& insertBefore, int32_t& count) {
  const size_t caret = text.find('^');
  insertBefore = caret != String::npos && (caret == 0 || text[caret - 1] == '*');
  const size_t star = text.find('*');
  if (star != String::npos && star > 0) {
    int32_t n = 0;
    if (insertBefore) {
      size_t from = star;
      while (from > 0 && IsDigitChar(text[from - 1])) --from;
      if (ReadDigits(text.Mid(from, star - from), n)) count = n;
    } else if (ReadDigits(text.Mid(star + 1), n)) {
      count = n;
    }
  }
  String out;
  for (size_t i = 0; i < text.length(); ++i) {
    if (text[i] != '^') {
      out += text[i];
      continue;
    }
    // A count in front ("3*^") or behind ("^*3") belongs to the mark.
    if (!out.empty() && out.Last() == '*') {
      out.RemoveLast();
      while (!out.empty() && IsDigitChar(out.Last())) out.RemoveLast();
    }
    if (i + 1 < text.length() && text[i + 1] == '*') {
      ++i;
      while (i + 1 < text.length() && IsDigitChar(text[i + 1])) ++i;
    }
  }
  return out;
}

String ZQMMSetting::StripInsertMarks(const String& text, bool& insertBefore) {
  int32_t count = 0;
  return SplitInsertMarks(text, insertBefore, count);
}

size_t ZQMMSetting::CountComparedSettings(const std::vector<StringPair>& settings) {
  return CountWithoutFinishSet(settings);
}

// Order does not matter, and *FinishSet is left out altogether. *TabNum may differ in value but
// still counts as a setting: {A=1, *TabNum=2} equals {*TabNum=7, A=1}, but not {A=1}.
bool ZQMMSetting::AreSettingsEqual(const std::vector<StringPair>& a, const std::vector<StringPair>& b) {
  if (CountWithoutFinishSet(a) != CountWithoutFinishSet(b)) return false;
  static const String empty;
  static const String tabNumber(L"*TabNum");
  for (const StringPair& p : a) {
    if (IsFinishSetKey(p.key) || (p.key.length() == tabNumber.length() && p.key == tabNumber)) continue;
    const String* value = nullptr;
    for (const StringPair& q : b) {
      if (q.key == p.key) {
        value = &q.value;
        break;
      }
    }
    // A key missing from b is treated as having an empty value.
    if ((value ? *value : empty) != p.value) return false;
  }
  return true;
}

bool ZQMMSetting::IsRangeLabel(const String& key) {
  return key == L"PaperRange" || key == L"Front" || key == L"Back" || key == L"Chapters" ||
         key == L"SubsetFinishing";
}
