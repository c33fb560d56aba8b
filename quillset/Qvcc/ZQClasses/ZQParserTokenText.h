// The parser's small helpers for its tokens and texts, shared by the files
// of ZQParser, and the parser's two small members that every part of it
// calls, inline in each.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "framework/String.h"
#include "quillset/Qvcc/ZQClasses/ZQParser.h"
#include "quillset/Qvcc/ZQClasses/ZQToken.h"

namespace zqparser {

// Most words differ from the one looked for in their first two characters,
// which are compared before the call.
inline bool Is(const wchar_t* token, const wchar_t* word) {
  return token && token[0] == word[0] && (!word[0] || (token[1] == word[1] && std::wcscmp(token, word) == 0));
}

inline bool Contains(const String& text, const wchar_t* part) { return text.find(part) != String::npos; }

inline String Text(const wchar_t* token) { return token ? String(token) : String(); }

// The n characters from p: the standard string's constructor, sized to the
// text, where the toolkit's (pointer, length) constructor goes through its
// general replace.
String Text(const wchar_t* p, size_t n);

// Whether the text holds a "<", with which a hexadecimal escape begins.
inline bool HasEscapeStart(const String& text) {
  const wchar_t* p = text.wc_str();
  for (const wchar_t* const end = p + text.length(); p != end; ++p)
    if (*p == L'<') return true;
  return false;
}

inline std::wstring_view View(const String& text) { return std::wstring_view(text.wc_str(), text.length()); }

inline void TrimTrailingBlanks(String& text) {
  size_t n = text.length();
  while (n > 0 && (text[n - 1] == ' ' || text[n - 1] == '\t')) --n;
  if (n != text.length()) text.Truncate(n);
}

// The token's text without its double quotes, made in one pass, in room for
// exactly the text (as a text kept in the model is sized).
String Unquoted(const wchar_t* token);

}  // namespace zqparser

inline bool ZQParser::SkipRestOfLine(ZQToken& tok) { return tok.RestOfLineIsBlank() || tok.NextToken(zqdelim::kLine); }

inline void ZQParser::CleanDisplayText(String& text, bool trim) const {
  if (trim) zqparser::TrimTrailingBlanks(text);
  if (m_bDecodeHex && zqparser::HasEscapeStart(text)) DecodeHexEscapes(text);
}
