/*
 * Converts text between narrow and wide forms, and searches, edits and compares pair lists and
 * text lists. Lookups by key scan from the front, so the first of several equal keys decides both
 * what is read and what is replaced. Float parsing goes through the decimal-point helpers before
 * it reaches the C library, because that scan follows the current locale. The one piece of shared
 * state is an atomic marker character, read both when a no-value text is made and when one is
 * recognised.
 */
#include "framework/String.h"

#include <clocale>
#include <cstdio>
#include <cwchar>
#include <cwctype>
#include <algorithm>
#include <atomic>
#include <sstream>

#include "platform/text/Utf16.h"

String::String(const std::string& utf8) {
  std::size_t skip = (utf8.size() >= 3 && static_cast<unsigned char>(utf8[0]) == 0xEF &&
                      static_cast<unsigned char>(utf8[1]) == 0xBB &&
                      static_cast<unsigned char>(utf8[2]) == 0xBF)
                         ? 3
                         : 0;
  wxString out;
  // On refusal the base string stays as constructed, which is empty. The bytes EF BB BF 41 give
  // "A".
  if (qvtext::FromUtf8Strict(utf8.data() + skip, utf8.size() - skip, out)) wxString::operator=(out);
}

std::string String::ToStdString() const {
  std::string out;
  qvtext::ToUtf8Strict(*this, out);
  return out;
}

String String::FromNarrow(const char* data, std::size_t length, const wxMBConv& conv) {
  if (!data || length == 0) return String();
  // The mark outranks conv, which is not consulted on this path.
  if (length >= 3 && static_cast<unsigned char>(data[0]) == 0xEF &&
      static_cast<unsigned char>(data[1]) == 0xBB && static_cast<unsigned char>(data[2]) == 0xBF)
    return String(std::string(data, length));
  // The first call only measures, so that the buffer can be sized before the second call fills it.
  size_t n = conv.ToWChar(nullptr, 0, data, length);
  if (n == wxCONV_FAILED) return String();
  std::wstring buf(n, L'\0');
  if (conv.ToWChar(&buf[0], n, data, length) == wxCONV_FAILED) return String();
  // ToWChar counts a terminating NUL only when the input had one.
  while (!buf.empty() && buf.back() == L'\0' && (length == 0 || data[length - 1] != '\0')) buf.pop_back();
  return String(wxString(buf.data(), buf.size()));
}

bool operator<(const String& a, const String& b) { return qvtext::CompareUtf16(a, b) < 0; }

void KeyValuePairList::RemoveAll(const String& text, bool matchValue) {
  std::size_t out = 0;
  for (std::size_t i = 0; i < size(); ++i) {
    const KeyValuePair& p = (*this)[i];
    if ((matchValue ? p.value : p.key) == text) continue;
    // Kept pairs slide down over removed ones. Removing key a from a, b, a, c moves b to 0 and c
    // to 1, and the list is then cut to 2.
    if (out != i) (*this)[out] = (*this)[i];
    ++out;
  }
  resize(out);
}

// A position past the end changes nothing. Otherwise the returned position now holds the following
// pair, so a loop that erases must not advance.
KeyValuePairList::position KeyValuePairList::Erase(position pos) {
  if (pos < size()) erase(begin() + static_cast<std::ptrdiff_t>(pos));
  return pos;
}

KeyValuePairList::position KeyValuePairList::Insert(position pos, const KeyValuePair& pair) {
  // With 3 pairs, position 9 inserts at 3 and returns 3, so callers should use the result.
  if (pos > size()) pos = size();
  insert(begin() + static_cast<std::ptrdiff_t>(pos), pair);
  return pos;
}

int KeyValuePairList::IndexOfPair(const std::vector<KeyValuePair>& list, const KeyValuePair& pair) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i] == pair) return static_cast<int>(i);
  return -1;
}

int KeyValuePairList::IndexOfValue(const std::vector<KeyValuePair>& list, const String& value) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].value == value) return static_cast<int>(i);
  return -1;
}

void KeyValuePairList::CopyValuesInto(const std::vector<KeyValuePair>& source, std::vector<KeyValuePair>& target) {
  for (KeyValuePair& t : target) {
    // The first match counts even when its value is empty: a later source pair with the same key
    // and a real value is not tried.
    const String value = FindPairValue(source, t.key);
    if (!value.empty()) t.value = value;
  }
}

int TextList::IndexOf(const std::vector<String>& list, const String& text) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i] == text) return static_cast<int>(i);
  return -1;
}

void TextList::Remove(std::vector<String>& list, const String& text) {
  list.erase(std::remove(list.begin(), list.end(), text), list.end());
}

String FindPairValue(const std::vector<KeyValuePair>& list, const String& key) {
  for (const KeyValuePair& p : list)
    if (p.key == key) return p.value;
  return String();
}

bool SetPairValue(std::vector<KeyValuePair>& list, const KeyValuePair& pair) {
  for (KeyValuePair& p : list) {
    if (p.key == pair.key) {
      p.value = pair.value;
      return true;
    }
  }
  return false;
}

// The lists are not cleared, so pair i lands at index i only if both arrive empty.
void SplitPairsToUtf8(const std::vector<StringPair>& pairs, std::vector<std::string>& keys,
                      std::vector<std::string>& values) {
  for (const StringPair& p : pairs) {
    keys.push_back(p.key.ToStdString());
    values.push_back(p.value.ToStdString());
  }
}

int CmpNoCaseChars(const String& s, const wchar_t* t) {
  const wchar_t* a = s.wc_str();
  std::size_t na = s.length();
  std::size_t nb = t ? std::wcslen(t) : 0;
  // A NUL-terminated t holds no inner NULs; s may, and is compared piecewise.
  std::size_t i = 0;
  for (; i < na && i < nb; ++i) {
    // Case folding follows the C library's current locale.
    wint_t ca = std::towlower(static_cast<wint_t>(a[i]));
    wint_t cb = std::towlower(static_cast<wint_t>(t[i]));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  // The common part is equal here, so length decides: "ab" against L"ABC" gives -1.
  if (na == nb) return 0;
  return na < nb ? -1 : 1;
}

int CompareText(const String& s, const wchar_t* t, bool ignoreCase) {
  if (ignoreCase) return CmpNoCaseChars(s, t);
  return qvtext::CompareUtf16(s, t ? wxString(t) : wxString());
}

void EnsureLeadingChar(String& s, char c) {
  wxString ch;
  // The cast matters where char is signed. A high byte has no fixed meaning, so the C library's
  // conversion decides; if it yields nothing, s stays unchanged.
  if (static_cast<unsigned char>(c) >= 0x80) {
    char buf[2] = {c, 0};
    ch = wxString(buf, wxConvLibc);
    if (ch.empty()) return;
  } else {
    ch = wxString(1, static_cast<wchar_t>(c));
  }
  if (s.empty() || s[0] != ch[0]) s.insert(0, ch);
}

namespace {
// One character: a space until the first settings model exists, then code 255.
std::atomic<wchar_t> g_markerChar{L' '};
}  // namespace

// Markers made earlier, while it was a space, are no longer recognised after this call.
void InstallNoValueMarker() { g_markerChar.store(static_cast<wchar_t>(255)); }

bool IsEmptyString(const String& s) {
  // A zero-length String is not the marker and gives false.
  return s.length() == 1 && static_cast<wchar_t>(s[0].GetValue()) == g_markerChar.load();
}

String MakeEmptyString() {
  const wchar_t marker = g_markerChar.load();
  return String(&marker, 1);
}

String IntToString(int value) {
  std::ostringstream os;
  // Keeps a global locale from adding digit grouping: 12345 stays "12345".
  os.imbue(std::locale::classic());
  os << value;
  return String(wxString(os.str().c_str(), wxConvLocal));
}

String GetDecimalPoint() {
  const struct lconv* lc = std::localeconv();
  if (!lc || !lc->decimal_point || !*lc->decimal_point) return String(".");
  String p(wxString(lc->decimal_point, *wxConvCurrent));
  return p.empty() ? String(".") : p;
}

String LocalizeDecimalPoint(const String& number) {
  String point = GetDecimalPoint();
  if (point.empty() || point[0] == '.') return number;
  String out(number);
  // Every point is replaced, not just the first; with a decimal comma, "0.5" becomes "0,5".
  out.Replace(".", wxString(1, point[0]));
  return out;
}

void ParseFloat(const String& text, float& out) {
  String localized = LocalizeDecimalPoint(text);
  double d = 0;
  // Trailing text is ignored, so "12.5mm" gives 12.5. Empty input returns EOF rather than 0, hence
  // the test against 1.
  if (std::swscanf(localized.wc_str(), L"%lf", &d) != 1) d = 0;
  out = static_cast<float>(d);
}
