// The directory-server login check of domain users: a simple bind with the
// user's name and password, made only over TLS (StartTLS, or ldaps on port
// 636) whose server certificate is verified against the CA that the machine
// settings name ("/Quillset/Directory/CACertificate"). Anonymous and
// unauthenticated binds never count: an empty password is refused before any
// connection. The password is handed to the LDAP client only; it is never
// stored or logged.
#pragma once

#include "framework/String.h"

namespace zqsdm {


struct LDAPSettings {
  String enable;
  String server;
  String port;
  String searchKey;
};

// Reads the print server's directory settings; the processor's result.
int GetLDAPSettings(const String& server, LDAPSettings& settings);
// From a settings list: the port defaults to "389" when "LDAP_enable" is "YES".
void ParseLDAPSettings(const std::vector<StringPair>& pairs, LDAPSettings& settings);
// The bind DN of a user: <key>=<user>,dc=<part>,... from the domain's dotted
// parts, every value escaped; empty when the user or the domain is unusable.
String DirectoryBindName(const String& searchKey, const String& domain, const String& user);
// 0 when the directory server accepted the credentials, -1 otherwise.
int BindLDAPUser(const String& host, const String* port, const String& bindName,
                 const String& password);
// 0 when the directory server that the print server names accepted the
// credentials; -1 otherwise (no settings, no directory server, refused).
int ValidateLDAPUser(const String& server, const String& domain, const String& user,
                     const String& password);
// -1 when the print server names no directory server, 0 on a successful bind,
// else the directory's refusal as -1.
int CheckDirectoryLogin(const String& server, const String& domain, const String& user,
                        const String& password);

}  // namespace zqsdm
