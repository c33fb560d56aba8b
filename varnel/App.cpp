#include "varnel/App.h"


#include "varnel/DialogInventory.h"
#include "varnel/Resources.h"

namespace varnel {

namespace {

const WString kServerLanguageFile = u"e:\\zqn\\server\\lcdstr\\current.lang";

// Lines as a wide line reader in text mode gives them, at most 99 units each.
std::vector<WString> ReadTextLines(const std::string& bytes) {
  std::vector<WString> lines;
  WString cur;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(bytes[i]);
    if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
    cur.push_back(static_cast<char16_t>(c));
    if (c == '\n' || cur.size() == 99) {
      lines.push_back(cur);
      cur.clear();
    }
  }
  if (!cur.empty()) lines.push_back(cur);
  return lines;
}

bool IsAnyOf(char16_t c, const char16_t* set) {
  for (; *set; ++set)
    if (c == *set) return true;
  return false;
}

// The next token of text from pos as the C library's tokenizer gives it.
bool NextToken(const WString& text, std::size_t* pos, const char16_t* delims, WString* token) {
  std::size_t i = *pos;
  while (i < text.size() && IsAnyOf(text[i], delims)) ++i;
  if (i >= text.size()) return false;
  std::size_t end = i;
  while (end < text.size() && !IsAnyOf(text[end], delims)) ++end;
  *token = text.substr(i, end - i);
  *pos = end < text.size() ? end + 1 : end;
  return true;
}

bool EqualAsciiNoCase(const WString& a, const char* b) {
  std::size_t n = 0;
  for (; b[n]; ++n) {
    if (n >= a.size()) return false;
    char16_t x = a[n], y = static_cast<char16_t>(b[n]);
    if (x >= u'A' && x <= u'Z') x = static_cast<char16_t>(x + 32);
    if (x != y) return false;
  }
  return n == a.size();
}

}  // namespace

WString ReadServerLanguage() {
  static const struct {
    const char* value;
    const char16_t* code;
  } kTable[] = {
      {"en", u"ENU"}, {"es", u"ESP"}, {"it", u"ITA"}, {"fr", u"FRA"}, {"de", u"DEU"},
      {"ja", u"JPN"}, {"pt", u"PTB"}, {"nl", u"NLD"}, {"cz", u"CSY"}, {"da", u"DAN"},
      {"fi", u"FIN"}, {"ko", u"KOR"}, {"no", u"NOR"}, {"pl", u"PLK"}, {"ru", u"RUS"},
      {"sc", u"CHS"}, {"sw", u"SME"}, {"tc", u"TCH"}, {"tu", u"TRK"},
  };
  std::string bytes;
  if (winsim::fs::ReadFile(kServerLanguageFile, true, &bytes) != winsim::kErrorSuccess) return WString();
  for (const WString& line : ReadTextLines(bytes)) {
    std::size_t at = line.find(u"serverlang=");
    if (at == WString::npos) continue;
    std::size_t pos = at;
    WString key, value;
    if (!NextToken(line, &pos, u"=", &key) || !NextToken(line, &pos, u" \t\n", &value)) continue;
    for (const auto& entry : kTable)
      if (EqualAsciiNoCase(value, entry.value)) return entry.code;
  }
  return WString();
}

WString ChooseLanguageCode() {
  std::string bytes;
  if (winsim::fs::ReadFile(kServerLanguageFile, true, &bytes) == winsim::kErrorSuccess) {
    WString code = ReadServerLanguage();
    if (!code.empty()) return code;
  }
  WString code;
  if (!winsim::sys::LocaleAbbrevLangName(4, &code)) return WString();
  if (code == u"ESN") code = u"ESP";
  else if (code == u"CHT") code = u"TCH";
  return code;
}

WString LanguageModulePath(const WString& programPath, const WString& code) {
  std::size_t slash = programPath.find_last_of(u"\\/");
  std::size_t dot = programPath.rfind(u'.');
  WString base = programPath;
  if (dot != WString::npos && (slash == WString::npos || dot > slash)) base = programPath.substr(0, dot);
  return base + code + u".dll";
}

bool LoadLanguageModule() {
  const WString code = ChooseLanguageCode();
  if (code.empty()) return false;
  WString program = winsim::sys::ModuleFileName();
  if (program.size() > 260) return false;
  winsim::sys::ResourceModule module;
  if (!winsim::sys::LoadResourceModule(LanguageModulePath(program, code), &module)) return false;
  Resources::Current().UseModule(module);
  return true;
}

bool UserMayRemovePrinters() {
  if (winsim::svc::OpenManager(true) != winsim::kErrorSuccess) return false;
  DWORD locked = winsim::svc::LockDatabase();
  if (locked == winsim::kErrorSuccess) {
    winsim::svc::UnlockDatabase();
    return true;
  }
  return locked == winsim::kErrorServiceDatabaseLocked;
}

namespace {

class NullOutput : public Output {
 public:
  void Write(const std::string&) override {}
};

}  // namespace

bool CVarnelApp::InitInstance(const std::vector<WString>& args, Host& host) {
  if (!UserMayRemovePrinters()) {
    host.messageBox(
        u"You do not have sufficient security privileges to Uninstall Printers. Please contact your "
        u"site administrator, or logout and log in again as an administrator and try again...",
        u"Error", MB_ICONERROR);
    return false;
  }

  NullOutput lost;
  Output& out = winsim::sys::AttachParentConsole() && host.console ? *host.console : lost;
  {
    // Faults inside the platform's delete calls reach the removal as exceptions.
    ScopedSeTranslator translator;
    CCustomCommandLineInfo info(out);
    ParseCommandLine(info, args);
    if (info.m_bArgumentsPassed) {
      WriteLogLine("Command Line Arguments Passed so No UI is launched.");
      return false;
    }
  }

  LoadLanguageModule();
  if (host.runDialog) host.runDialog();
  return false;
}

}  // namespace varnel
