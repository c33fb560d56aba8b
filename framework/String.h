// The framework's text, pair and pair-list types and the helpers every layer
// calls on them.
#pragma once

#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <wx/string.h>

// String: the toolkit's string under the framework's name. It adds no data.
// Ordering is by UTF-16 code unit (unsigned), the shorter text first, so that
// maps keyed by String order the same on every platform. Narrow text converts
// as strict UTF-8: a text the converter refuses becomes empty, never partial.
class String : public wxString {
 public:
  using wxString::wxString;
  String() = default;
  String(const wxString& s) : wxString(s) {}
  // The toolkit's string of this version has no move operations of its own:
  // moves take the standard string's buffer by its inline move (not the
  // library's out-of-line swap) and leave the source empty.
  String(wxString&& s) noexcept { TakeText(s); }
  // Decodes UTF-8 strictly; invalid UTF-8 gives an empty String. A leading
  // UTF-8 byte-order mark is dropped.
  String(const std::string& utf8);
  String(const String&) = default;
  String(String&& s) noexcept { TakeText(s); }
  String& operator=(const String&) = default;
  String& operator=(String&& s) noexcept {
    if (this != &s) TakeText(s);
    return *this;
  }
  String& operator=(const wxString& s) {
    wxString::operator=(s);
    return *this;
  }
  String& operator=(const std::string& utf8) { return *this = String(utf8); }
  String& operator=(const char* s) {
    wxString::operator=(s);
    return *this;
  }
  String& operator=(const wchar_t* s) {
    wxString::operator=(s);
    return *this;
  }
  String& operator=(wxUniChar c) {
    wxString::operator=(c);
    return *this;
  }

  // Strict UTF-8 of the whole text; empty when any character cannot be encoded.
  std::string ToStdString() const;

  // Narrow text through a named converter; text that starts with a UTF-8
  // byte-order mark is always read as UTF-8. Conversion failure gives empty.
  static String FromNarrow(const char* data, std::size_t length, const wxMBConv& conv);
  static String FromUtf8(const std::string& utf8) { return String(utf8); }

 private:
  static_assert(std::is_same<decltype(std::declval<const wxString&>().ToStdWstring()), const std::wstring&>::value,
                "the toolkit's string is a standard wide string");
  // This text becomes the source's, the source left empty.
  void TakeText(wxString& s) noexcept {
    const_cast<std::wstring&>(ToStdWstring()) = std::move(const_cast<std::wstring&>(s.ToStdWstring()));
  }
};

bool operator<(const String& a, const String& b);
inline bool operator>(const String& a, const String& b) { return b < a; }
inline bool operator<=(const String& a, const String& b) { return !(b < a); }
inline bool operator>=(const String& a, const String& b) { return !(a < b); }

struct StringPair {
  String key;
  String value;

  StringPair() = default;
  StringPair(const String& k, const String& v) : key(k), value(v) {}
  explicit StringPair(const String& k) : key(k) {}
  bool operator==(const StringPair& o) const { return key == o.key && value == o.value; }
  bool operator!=(const StringPair& o) const { return !(*this == o); }
};

typedef StringPair KeyValuePair;

// Ordered list of pairs; keys need not be unique and every lookup takes the
// first match in list order.
class KeyValuePairList : public std::vector<KeyValuePair> {
 public:
  using std::vector<KeyValuePair>::vector;
  using position = std::size_t;

  // Removes every pair whose key (matchValue false) or value (true) equals text.
  void RemoveAll(const String& text, bool matchValue);
  // Removes the pair at pos; later pairs move up. Returns pos.
  position Erase(position pos);
  // Inserts a copy before pos (at the end when pos is the size); returns its position.
  position Insert(position pos, const KeyValuePair& pair);
  position InsertAt(position pos, const KeyValuePair& pair) { return Insert(pos, pair); }

  // Exact comparisons; -1 when no pair matches.
  static int IndexOfPair(const std::vector<KeyValuePair>& list, const KeyValuePair& pair);
  static int IndexOfValue(const std::vector<KeyValuePair>& list, const String& value);
  // Each target pair takes the value of the first source pair with its key,
  // unless that value is empty; nothing is added or removed.
  static void CopyValuesInto(const std::vector<KeyValuePair>& source, std::vector<KeyValuePair>& target);
};

// Operations on ordered text lists; exact comparisons.
struct TextList {
  // -1 when no entry equals the text.
  static int IndexOf(const std::vector<String>& list, const String& text);
  // Every equal entry goes; the others keep their order.
  static void Remove(std::vector<String>& list, const String& text);
};

typedef std::vector<StringPair> StringPairList;

// Value of the first pair whose key equals key; empty when none.
String FindPairValue(const std::vector<KeyValuePair>& list, const String& key);
// Replaces the value of the first pair with the pair's key; false (list
// unchanged) when there is none.
bool SetPairValue(std::vector<KeyValuePair>& list, const KeyValuePair& pair);

// Appends the UTF-8 form of each key and value; position i of both lists
// belongs to pair i.
void SplitPairsToUtf8(const std::vector<StringPair>& pairs, std::vector<std::string>& keys,
                      std::vector<std::string>& values);

// Case-insensitive comparison as the C library's wide comparison; texts with
// NUL characters compare piecewise. A null t counts as empty.
int CmpNoCaseChars(const String& s, const wchar_t* t);
int CompareText(const String& s, const wchar_t* t, bool ignoreCase);

// Inserts c at the front unless s already starts with it.
void EnsureLeadingChar(String& s, char c);

// The no-value marker: one character, a space until the first settings model
// exists and code 255 from then on (InstallNoValueMarker).
bool IsEmptyString(const String& s);
String MakeEmptyString();
// Called by the settings model's constructor.
void InstallNoValueMarker();

String IntToString(int value);
String GetDecimalPoint();
String LocalizeDecimalPoint(const String& number);
// Scans a leading number (localised decimal point, "%lf"); 0 when none.
void ParseFloat(const String& text, float& out);

// One entry of a server paper catalog.
struct PCMediaEntry {
  std::map<String, StringPair> columns;
  KeyValuePairList values;
  String name;
  bool flag = false;
  std::map<String, PCMediaEntry*> children;  // owned by the reader that fills them
};
