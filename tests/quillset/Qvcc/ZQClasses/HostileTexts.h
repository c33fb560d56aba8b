// Inputs that the model's records and writers must survive: credential keys
// however they are written, texts that XML cannot carry, and a file-size
// limit that makes a save fail half-way.
#pragma once

#include <csignal>
#include <string>
#include <vector>

#include <sys/resource.h>

#include <wx/log.h>
#include <wx/xml/xml.h>

#include "framework/String.h"

namespace zqtest {

struct CredentialCase {
  const wchar_t* key;
  const wchar_t* secret;  // unique, so a file can be searched for it
};

// Logins and passwords that no template, preset or file may keep: the fixed
// keys without their "*", in another case, padded, doubled "*", and keys
// outside the fixed list that name a password.
inline std::vector<CredentialCase> CredentialCases() {
  return {
      {L"*ZQUserAuthPwd", L"secret-01"},   {L"ZQUserAuthPwd", L"secret-02"},   {L"*zquserauthpwd", L"secret-03"},
      {L"*ZQDSUserName", L"secret-04"},    {L"ZQDSUSERNAME", L"secret-05"},    {L" *ZQDocServer ", L"secret-06"},
      {L"**ZQServerAuthName", L"secret-07"}, {L"zqpersuserid2", L"secret-08"}, {L"*ZQMailboxPassword", L"secret-09"},
      {L"AccountPwd", L"secret-10"},       {L"*ZQSecuredPASSWD", L"secret-11"}, {L"*DeptPassword", L"secret-12"},
  };
}

// Keys next to them that are kept.
inline std::vector<const wchar_t*> OrdinaryKeys() {
  return {L"*ZQDuplex", L"*ZQPersUserID", L"*ZQDSFileName", L"*ZQAccountNum", L"*ZQUserAuth"};
}

struct HostileText {
  const char* name;
  String text;   // as handed to the writer
  String legal;  // what the file carries: the characters XML 1.0 can hold
};

inline String Units(std::initializer_list<wchar_t> units) {
  String s;
  for (wchar_t u : units) s.append(1, u);
  return s;
}

inline std::vector<HostileText> HostileTexts() {
  return {
      {"C0 controls and NUL", Units({L'a', 0x01, L'b', 0x08, 0x0B, 0x0C, L'c', 0x1F, 0x00, L'd'}), L"abcd"},
      {"tab kept", L"a\tb", L"a\tb"},
      {"non-characters", Units({L'x', 0xFFFE, L'y', 0xFFFF}), L"xy"},
      {"lone surrogates", Units({L'p', 0xD800, L'q', 0xDFFF, 0xDBFF}), L"pq"},
      {"surrogate pair", Units({0xD83D, 0xDE00, L'!'}), Units({0x1F600, L'!'})},
      {"markup", L"&<>\"' ]]> \"/><Key Control=\"*Evil\">\"1", L"&<>\"' ]]> \"/><Key Control=\"*Evil\">\"1"},
      // The model's reader takes a text that starts with a quote as a quoted
      // token: a lone one must not swallow the rest of the file.
      {"leading lone apostrophe", L"'1", L"'1"},
      {"leading lone quote", L"\"2", L"\"2"},
      {"beyond ASCII", Units({0xE9, 0x20AC, 0x1F600}), Units({0xE9, 0x20AC, 0x1F600})},
  };
}

// The toolkit's reader takes the whole file.
inline bool LoadsInToolkitReader(const wxString& path, wxXmlDocument& doc) {
  wxLogNull quiet;
  return doc.Load(path) && doc.IsOk() && doc.GetRoot();
}

inline int ElementChildren(const wxXmlNode* node) {
  int n = 0;
  for (const wxXmlNode* c = node ? node->GetChildren() : nullptr; c; c = c->GetNext())
    n += c->GetType() == wxXML_ELEMENT_NODE;
  return n;
}

// Files of this process grow no larger than the limit while it stands: a
// write past it fails (SIGXFSZ ignored) as on a full disk.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &m_old);
    m_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = m_old;
    limit.rlim_cur = bytes;
    m_set = setrlimit(RLIMIT_FSIZE, &limit) == 0;
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &m_old);
    std::signal(SIGXFSZ, m_handler);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  bool IsSet() const { return m_set; }

 private:
  rlimit m_old{};
  void (*m_handler)(int) = SIG_DFL;
  bool m_set = false;
};

}  // namespace zqtest
