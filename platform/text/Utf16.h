// UTF-16 text at the library's exported border and in binary records.
//
// Inside the system text is wxString (UTF-32 wchar_t on Linux). Every exported C
// function and every record laid out in bytes carries UTF-16 in QVChar16 units;
// these helpers convert at that border. Unpaired surrogates survive both ways, so
// text that came in malformed goes out unchanged.
#pragma once

#include <cstddef>
#include <string>

#include <wx/string.h>

typedef char16_t QVChar16;

namespace qvtext {

// Length of a NUL-terminated UTF-16 text; 0 for null.
std::size_t Utf16Len(const QVChar16* text);

// The longest text a host may hand in, in UTF-16 units: far above any text
// of settings or server data, and so far below what memory holds that a text
// without its terminator is never read on and on.
constexpr std::size_t kHostTextLimit = std::size_t(64) << 20;
// The length of a text a host handed in: false, nothing read past it, when
// no terminator comes within `limit` units. A null text has length 0.
bool HostTextLength(const QVChar16* text, std::size_t& length, std::size_t limit = kHostTextLimit);

// wxString -> UTF-16. Characters above U+FFFF become surrogate pairs.
std::u16string ToUtf16(const wxString& text);

// UTF-16 -> wxString. A null text gives the empty string. Surrogate pairs join;
// an unpaired surrogate is kept as that single code unit.
wxString FromUtf16(const QVChar16* text);
wxString FromUtf16(const QVChar16* text, std::size_t length);
inline wxString FromUtf16(const std::u16string& text) { return FromUtf16(text.data(), text.size()); }

// Number of UTF-16 code units the text takes.
std::size_t Utf16Units(const wxString& text);

// Copies the text into a fixed UTF-16 buffer of `capacity` units, always
// terminated (when capacity > 0) and cut at a whole character. Returns false
// when the text had to be cut.
bool CopyToUtf16Buffer(const wxString& text, QVChar16* buffer, std::size_t capacity);

// Compares two texts code unit by code unit as UTF-16 (unsigned 16-bit units),
// the shorter first at equal prefixes. Negative, zero or positive.
int CompareUtf16(const wxString& a, const wxString& b);

// Strict UTF-8: false (and empty output) for any unpaired surrogate or a
// code point outside Unicode; never a partial result.
bool ToUtf8Strict(const wxString& text, std::string& out);
// Strict UTF-8 decoding: false (and empty output) for malformed input.
bool FromUtf8Strict(const char* data, std::size_t length, wxString& out);

}  // namespace qvtext
