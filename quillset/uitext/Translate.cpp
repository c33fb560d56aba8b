/*
 * Holds one process-wide map from source text to translation, filled from a file whose lines
 * alternate between key and value. Loading finds the file and reads it whole, then the parser
 * splits, unescapes and decodes it inside that same buffer. The lookups afterwards only read the
 * map.
 */
#include "quillset/uitext/Translate.h"

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/log.h>

#include "platform/os/FileRead.h"

namespace {

// Keys compare exactly; the order is that of the toolkit's string.
std::map<wxString, wxString>& Table() {
  static std::map<wxString, wxString> table;
  return table;
}

wxString DecodeLine(char* line) {
  // Escapes are undone on the raw bytes; a backslash byte never occurs inside a longer UTF-8
  // sequence, so no character is split.
  UILanguageManager::UnescapeLine(line);
  std::size_t length = std::strlen(line);
  if (length == 0) return wxString();
  // Strict UTF-8: a line that is not valid decodes to nothing.
  return wxString::FromUTF8(line, length);
}

}  // namespace

wxString Translate(const wxString& text) {
  const auto& table = Table();
  auto it = table.find(text);
  return it == table.end() ? text : it->second;
}

wxString TranslateLabel(const wxString& label) {
  wxString stripped = label;
  StripMnemonicsInPlace(stripped);
  const auto& table = Table();
  auto it = table.find(stripped);
  return it == table.end() ? label : it->second;
}

std::size_t StripMnemonicsInPlace(wxString& label) {
  wxString out;
  out.reserve(label.length());
  for (std::size_t i = 0; i < label.length(); ++i) {
    if (label[i] == '&') {
      // Stepping past the marker lets the next character through untested, which is how "&&"
      // yields "&". A lone marker at the end is dropped.
      if (++i >= label.length()) break;
    }
    out += label[i];
  }
  label = out;
  return label.length();
}

void EscapeMnemonics(wxString& label) { label.Replace("&", "&&"); }

void ClearTranslations() { Table().clear(); }

std::size_t TranslationCount() { return Table().size(); }

void UILanguageManager::UnescapeLine(char* line) {
  std::size_t read = 0, write = 0;
  while (line[read] != '\0') {
    char c = line[read];
    if (c == '\\' && line[read + 1] != '\0') {
      char next = line[read + 1];
      // Both characters are consumed together, so two backslashes and an n give a backslash and an
      // n, not a line feed. Other escapes stay as written.
      if (next == '\\' || next == 'n') {
        line[write++] = next == 'n' ? '\n' : '\\';
        read += 2;
        continue;
      }
    }
    if (c == '\r' || c == '\n') break;
    line[write++] = c;
    ++read;
  }
  line[write] = '\0';
}

void UILanguageManager::ParseBuffer(char* buffer, std::size_t length) {
  char* p = buffer;
  char* end = buffer + length;
  if (length >= 3 && std::memcmp(p, "\xEF\xBB\xBF", 3) == 0) p += 3;
  auto& table = Table();
  while (p < end) {
    char* keyEnd = static_cast<char*>(std::memchr(p, '\n', end - p));
    if (!keyEnd) break;
    *keyEnd = '\0';
    wxString key = DecodeLine(p);
    p = keyEnd + 1;
    if (p >= end) break;
    char* valueEnd = static_cast<char*>(std::memchr(p, '\n', end - p));
    bool last = valueEnd == nullptr;
    if (valueEnd) *valueEnd = '\0';
    wxString value = DecodeLine(p);
    // A blank key still uses up its value line, which keeps later pairs in step. A repeated key
    // takes the later value.
    if (!key.empty()) table[key] = value;
    if (last) break;
    p = valueEnd + 1;
  }
}

bool UILanguageManager::LoadLanguageFile(const wxString& resourcesFolder, int language) {
  // Emptied before any check, so a failed load leaves no texts of the previous language.
  ClearTranslations();
  const wxLanguageInfo* info = wxLocale::GetLanguageInfo(language);
  if (!info) return false;
  // The name with its region ("fr_FR"), as the language table gives it.
  const wxString canonical = info->GetCanonicalWithRegion();
  if (canonical.empty()) return false;
  wxString path = resourcesFolder + canonical + "/qv.lan";
  if (!wxFileExists(path)) {
    if (canonical.length() != 5) return false;
    path = resourcesFolder + canonical.Left(2) + "/qv.lan";
    if (!wxFileExists(path)) return false;
  }
  std::string buffer;
  if (qvos::ReadWholeFile(path, buffer) != qvos::FileReadResult::kOk) return false;
  const std::size_t got = buffer.size();
  // Ends a last value that has no line feed; `got` leaves this byte out.
  buffer.push_back('\0');
  ParseBuffer(&buffer[0], got);
  return true;
}
