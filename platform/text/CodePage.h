// Narrow text in the Windows code pages the system exchanges with servers and
// files. Conversions go through the toolkit's converters (iconv underneath).
// A conversion that fails yields empty text and false, never part of a text.
#pragma once

#include <string>

#include <wx/strconv.h>
#include <wx/string.h>

namespace qvtext {

// A converter of a named code page that tells its name, so that what a code
// page's bytes read as can be kept per name. It converts exactly as wxCSConv
// of that name; copies and clones are of this class.
class CodePageConverter : public wxCSConv {
 public:
  explicit CodePageConverter(const std::string& name) : wxCSConv(wxString::FromAscii(name.c_str())), m_name(name) {}
  // The name it was made with, as wxCSConv takes it.
  const std::string& Name() const { return m_name; }
  wxMBConv* Clone() const override;

 private:
  std::string m_name;
};

// Known names: "CP932", "CP936", "CP950", "CP1251", "CP1252", "CP1254", "CP874",
// "MacRoman", "UTF-8". Other names are handed to the converter as they are.
bool DecodeCodePage(const std::string& bytes, const wxString& codepage, wxString& out);
bool EncodeCodePage(const wxString& text, const wxString& codepage, std::string& out);

// The "system code page": the setting QV_SYSTEM_CODEPAGE, else "CP1252".
wxString SystemCodePage();
// Decode or encode with the system code page.
wxString FromSystemCodePage(const std::string& bytes);
std::string ToSystemCodePage(const wxString& text);

// Windows code-page number (932, 1252, 65001 ...) to its name; empty when unknown.
wxString CodePageName(unsigned number);

}  // namespace qvtext
