/*
 * Checks a user's name and password and, when they are accepted, fetches the user's print rights.
 * ValidateUser sends a name with a domain through the directory check and a plain name to the
 * print server's own check. The directory check reads the server's settings, builds a bind name
 * from search key, user and domain, and attempts a bind over TLS. A step that fails ends the
 * chain, so the rights request comes only after an accepted password. Nothing is cached here: each
 * check reads the settings again.
 */
#include "serverdatamanager/zqsdm/SDMLdap.h"

#include <ldap.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "corvane/cxp10.h"
#include "framework/ApplicationProcessor.h"
#include "platform/os/Settings.h"
#include "serverdatamanager/zqsdm/SDMMemory.h"
#include "serverdatamanager/zqsdm/SDMToAP.h"

namespace zqsdm {

using namespace zqn_ap_internal_framework;

namespace {

// The volatile writes keep the compiler from dropping the zeroing of a string that is about to be
// destroyed; clear() alone would leave the characters in memory.
void Wipe(std::string& text) {
  volatile char* p = &text[0];
  for (std::size_t i = 0; i < text.size(); ++i) p[i] = 0;
  text.clear();
}

// RFC 4514 escaping of one attribute value.
String EscapeDnValue(const String& value) {
  String out;
  const std::size_t n = value.length();
  for (std::size_t i = 0; i < n; ++i) {
    wxUniChar c = value[i];
    wxUint32 v = c.GetValue();
    // The space and '#' matter only by position: a leading space or '#' and a trailing space are
    // escaped, inner ones are not. So "a,b c" becomes "a\,b c".
    bool special = v == ',' || v == '+' || v == '"' || v == '\\' || v == '<' || v == '>' ||
                   v == ';' || v == '=' || (i == 0 && (v == ' ' || v == '#')) ||
                   (i + 1 == n && v == ' ');
    // Control characters become a backslash and two hex digits, so a tab (0x09) is written "\09".
    if (v < 0x20 || v == 0x7f) {
      out += String::Format("\\%02X", static_cast<unsigned>(v));
    } else {
      if (special) out += '\\';
      out += c;
    }
  }
  return out;
}

// Host names and addresses only: no scheme, path, credentials or spaces.
bool IsPlainHost(const String& host) {
  // 253 characters is the limit of a DNS name. A colon is refused below, so the text cannot bring
  // its own port into the URL, and IPv6 literals do not pass either.
  if (host.empty() || host.length() > 253) return false;
  for (wxUniChar c : host) {
    wxUint32 v = c.GetValue();
    bool ok = (v >= 'a' && v <= 'z') || (v >= 'A' && v <= 'Z') || (v >= '0' && v <= '9') ||
              v == '.' || v == '-';
    if (!ok) return false;
  }
  return true;
}

}  // namespace

void ParseLDAPSettings(const std::vector<StringPair>& pairs, LDAPSettings& s) {
  for (const StringPair& p : pairs) {
    if (p.key == "LDAP_enable") s.enable = p.value;
    else if (p.key == "LDAP_server") s.server = p.value;
    else if (p.key == "LDAP_port") s.port = p.value;
    else if (p.key == "LDAP_searchKey") s.searchKey = p.value;
  }
  // The default port is set after the loop because "LDAP_enable" may come after the other pairs in
  // the list.
  if (s.enable == "YES" && !s.server.empty() && s.port.empty()) s.port = "389";
}

int GetLDAPSettings(const String& server, LDAPSettings& settings) {
  StringPairList pairs;
  int rc = CApplicationProcessor::Instance()->BlockGetServerMultipleDefaults(server, pairs);
  // On failure the settings stay as the caller passed them, so the result must be tested before
  // they are used.
  if (rc == 0) ParseLDAPSettings(pairs, settings);
  return rc;
}

String DirectoryBindName(const String& searchKey, const String& domain, const String& user) {
  String key = searchKey.empty() ? String("uid") : searchKey;
  // The key goes into the name unescaped, so it is held to letters, digits and hyphens; anything
  // else gives an empty name, which the callers treat as a refusal.
  for (wxUniChar c : key) {
    wxUint32 v = c.GetValue();
    if (!((v >= 'a' && v <= 'z') || (v >= 'A' && v <= 'Z') || (v >= '0' && v <= '9') || v == '-'))
      return String();
  }
  if (user.empty() || domain.empty()) return String();
  String dn = key + "=" + EscapeDnValue(user);
  // The '\0' switches off wxSplit's escape character, so a backslash does not join two parts. User
  // "jo" in domain "a.b" gives "uid=jo,dc=a,dc=b", while "a..b" has an empty part and is refused.
  wxArrayString parts = wxSplit(domain, '.', '\0');
  for (const wxString& part : parts) {
    if (part.empty()) return String();
    dn += ",dc=" + EscapeDnValue(part);
  }
  return dn;
}

int BindLDAPUser(const String& host, const String* port, const String& bindName,
                 const String& password) {
  if (!IsPlainHost(host) || bindName.empty() || password.empty()) return -1;
  long number = 389;
  if (port) {
    std::string text = port->ToStdString();
    char* end = nullptr;
    number = text.empty() ? 0 : std::strtol(text.c_str(), &end, 10);
    // The empty text is tested first because the end pointer is still null then. Trailing
    // characters and values outside 0 to 65535 become 0, and 0 becomes 389: "636" stays 636, while
    // "70000" and "38x" both give 389.
    if (text.empty() || *end != '\0' || number < 0 || number > 65535) number = 0;
  }
  if (number == 0) number = 389;
  std::string ca = qvos::ReadSystemSetting("/Quillset/Directory/CACertificate").ToStdString();
  if (ca.empty()) return -1;  // never a bind that is not verified

  // Only port 636 speaks TLS from the first byte; on other ports the connection starts plain and
  // is raised by StartTLS before the bind.
  const bool ldaps = number == 636;
  std::string url = std::string(ldaps ? "ldaps://" : "ldap://") + host.ToStdString() + ":" +
                    std::to_string(number);
  LDAP* ld = nullptr;
  if (ldap_initialize(&ld, url.c_str()) != LDAP_SUCCESS || !ld) return -1;
  int result = -1;
  int version = LDAP_VERSION3;
  int demand = LDAP_OPT_X_TLS_DEMAND;
  int zero = 0;
  int noLimit = 0;
  struct timeval timeout = {120, 0};
  // The order counts: LDAP_OPT_X_TLS_NEWCTX builds the TLS context from the options set so far, so
  // the CA file and the certificate demand must precede it. The first option that fails ends the
  // chain and no bind is made. With referrals off the library does not follow the server to other
  // hosts.
  bool ready = ldap_set_option(ld, LDAP_OPT_PROTOCOL_VERSION, &version) == LDAP_OPT_SUCCESS &&
               ldap_set_option(ld, LDAP_OPT_X_TLS_CACERTFILE, ca.c_str()) == LDAP_OPT_SUCCESS &&
               ldap_set_option(ld, LDAP_OPT_X_TLS_REQUIRE_CERT, &demand) == LDAP_OPT_SUCCESS &&
               ldap_set_option(ld, LDAP_OPT_X_TLS_NEWCTX, &zero) == LDAP_OPT_SUCCESS &&
               ldap_set_option(ld, LDAP_OPT_NETWORK_TIMEOUT, &timeout) == LDAP_OPT_SUCCESS &&
               ldap_set_option(ld, LDAP_OPT_TIMEOUT, &timeout) == LDAP_OPT_SUCCESS &&
               ldap_set_option(ld, LDAP_OPT_TIMELIMIT, &noLimit) == LDAP_OPT_SUCCESS &&
               ldap_set_option(ld, LDAP_OPT_REFERRALS, LDAP_OPT_OFF) == LDAP_OPT_SUCCESS;
  // A failed StartTLS clears the flag, so the password is not sent over a plain connection.
  if (ready && !ldaps) ready = ldap_start_tls_s(ld, nullptr, nullptr) == LDAP_SUCCESS;
  if (ready) {
    std::string dn = bindName.ToStdString();
    std::string secret = password.ToStdString();
    if (!dn.empty() && !secret.empty()) {
      struct berval credential;
      // The credential points into the secret's own buffer, so the secret is wiped only after the
      // synchronous bind has returned.
      credential.bv_val = &secret[0];
      credential.bv_len = secret.size();
      if (ldap_sasl_bind_s(ld, dn.c_str(), LDAP_SASL_SIMPLE, &credential, nullptr, nullptr, nullptr) ==
          LDAP_SUCCESS)
        result = 0;
    }
    Wipe(secret);
  }
  // This also releases the handle, so it runs on the paths where an option, StartTLS or the bind
  // failed too.
  ldap_unbind_ext_s(ld, nullptr, nullptr);
  return result;
}

int ValidateLDAPUser(const String& server, const String& domain, const String& user,
                     const String& password) {
  if (password.empty()) return -1;
  LDAPSettings settings;
  if (GetLDAPSettings(server, settings) != 0 || settings.server.empty()) return -1;
  String dn = DirectoryBindName(settings.searchKey, domain, user);
  if (dn.empty()) return -1;
  // A null port makes BindLDAPUser use 389.
  return BindLDAPUser(settings.server, settings.port.empty() ? nullptr : &settings.port, dn, password);
}

int CheckDirectoryLogin(const String& server, const String& domain, const String& user,
                        const String& password) {
  LDAPSettings settings;
  if (GetLDAPSettings(server, settings) != 0 || settings.server.empty()) return -1;
  return ValidateLDAPUser(server, domain, user, password);
}

// ---------------------------------------------------------------------------

int32_t CSDMToAP::ValidateUser(int32_t verify, const QVChar16* user, const QVChar16* password,
                               int32_t* rights) {
  // The rights are zeroed before any test, so every failing return leaves the caller with 0.
  if (rights) *rights = 0;
  if (!user || !rights) return SDM_INVALID;
  if (int32_t wait = WaitForConnection()) return wait;
  String name = qvtext::FromUtf16(user);
  String secret = qvtext::FromUtf16(password);
  String domain;
  // The split is at the first backslash: "CORP\jo" gives domain "CORP" and name "jo". With no
  // backslash the domain stays empty and the print server checks the password.
  if (name.Find('\\') != wxNOT_FOUND) {
    domain = name.BeforeFirst('\\');
    name = name.AfterFirst('\\');
  }
  // Rights are given only after a password check that succeeded.
  if (!verify || secret.empty() || name.empty()) return -1;
  CApplicationProcessor* ap = CApplicationProcessor::Instance();
  String rightsName = name;
  if (!domain.empty()) {
    if (ValidateLDAPUser(m_szServer, domain, name, secret) != 0) return -1;
    // For a domain user the rights are looked up under the name that GetLDAPName returns. Its
    // buffer is copied before corvane_free releases it, and a null or empty name ends the call
    // without rights.
    char* directoryName = nullptr;
    ap->GetLDAPName(name, domain, &directoryName);
    if (!directoryName) return SDM_PLAIN_FAILURE;
    String converted = String(std::string(directoryName));
    corvane_free(directoryName);
    if (converted.empty()) return SDM_PLAIN_FAILURE;
    rightsName = converted;
  } else {
    int rc = ap->ValidateServerUserAuth(m_szServer, name, secret);
    if (rc != 0) return TranslateResultCode(rc);
  }
  int granted = 0;
  // The answer goes into a local first, so a failed request cannot leave a partial value in the
  // caller's rights.
  int rc = ap->BlockGetServerUserPrintRights(m_szServer, rightsName, granted);
  if (rc != 0) return TranslateResultCode(rc);
  *rights = granted;
  return 0;
}

}  // namespace zqsdm
