/*
 * Converts between wxString and bytes in a named code page. Names are normalised first; UTF-8 then
 * goes to the strict converters and other names to wxCSConv, which may not know them. The system
 * variants look up their code page in the environment on each call and use CP1252 when it is unset
 * or empty.
 */
#include "platform/text/CodePage.h"

#include <cstdlib>
#include <memory>

#include <wx/strconv.h>

#include "platform/text/Utf16.h"

namespace qvtext {

namespace {

// Upper-casing makes names match in any case: MacRoman, as CodePageName gives for 10000, becomes
// MACROMAN and then MACINTOSH.
wxString ConverterName(const wxString& codepage) {
  wxString n = codepage.Upper();
  if (n == "MACROMAN" || n == "MAC ROMAN" || n == "MAC") return "MACINTOSH";
  if (n == "UTF8") return "UTF-8";
  return n;
}

bool IsUtf8(const wxString& name) { return name == "UTF-8"; }

}  // namespace

wxMBConv* CodePageConverter::Clone() const { return new CodePageConverter(*this); }

bool DecodeCodePage(const std::string& bytes, const wxString& codepage, wxString& out) {
  out.clear();
  if (bytes.empty()) return true;
  wxString name = ConverterName(codepage);
  if (IsUtf8(name)) return FromUtf8Strict(bytes.data(), bytes.size(), out);
  wxCSConv conv(name);
  if (!conv.IsOk()) return false;
  // The first pass only measures and the second converts; the explicit length lets zero bytes pass
  // as text instead of ending it.
  size_t n = conv.ToWChar(nullptr, 0, bytes.data(), bytes.size());
  if (n == wxCONV_FAILED) return false;
  std::unique_ptr<wchar_t[]> buf(new wchar_t[n + 1]);
  if (conv.ToWChar(buf.get(), n, bytes.data(), bytes.size()) == wxCONV_FAILED) return false;
  out.assign(buf.get(), n);
  return true;
}

bool EncodeCodePage(const wxString& text, const wxString& codepage, std::string& out) {
  out.clear();
  if (text.empty()) return true;
  wxString name = ConverterName(codepage);
  if (IsUtf8(name)) return ToUtf8Strict(text, out);
  wxCSConv conv(name);
  if (!conv.IsOk()) return false;
  const wxWCharBuffer wide = text.wc_str();
  size_t n = conv.FromWChar(nullptr, 0, wide.data(), text.length());
  if (n == wxCONV_FAILED) return false;
  std::string s(n, '\0');
  // Converted into a local first, so a failure here leaves out empty.
  if (conv.FromWChar(&s[0], n, wide.data(), text.length()) == wxCONV_FAILED) return false;
  out.swap(s);
  return true;
}

wxString SystemCodePage() {
  const char* v = std::getenv("QV_SYSTEM_CODEPAGE");
  if (v && *v) return wxString::FromUTF8(v);
  return "CP1252";
}

// Failure is not reported: bytes that wxCSConv cannot decode give an empty string, the same as
// empty input does.
wxString FromSystemCodePage(const std::string& bytes) {
  wxString out;
  DecodeCodePage(bytes, SystemCodePage(), out);
  return out;
}

std::string ToSystemCodePage(const wxString& text) {
  std::string out;
  EncodeCodePage(text, SystemCodePage(), out);
  return out;
}

wxString CodePageName(unsigned number) {
  switch (number) {
    case 874: return "CP874";
    case 932: return "CP932";
    case 936: return "CP936";
    case 950: return "CP950";
    case 1251: return "CP1251";
    case 1252: return "CP1252";
    case 1254: return "CP1254";
    case 10000: return "MacRoman";
    case 65001: return "UTF-8";
    default: return wxString();
  }
}

}  // namespace qvtext
