// User authentication, print rights, the directory-service defaults and the
// directory name of a user. Names and passwords travel in fixed zero-filled
// buffers that are wiped when the call is done; they are never logged.
#include <cstring>

#include "corvane/cxp10.h"
#include "framework/ResultCodes.h"
#include "serveradapter/Blocking.h"
#include "serveradapter/Comm_Corvane.h"
#include "serveradapter/Utilities.h"

namespace zqn_ap_internal_framework {

namespace {
const char* const kDirectoryKeys[] = {"LDAP_capable",   "LDAP_enable",    "LDAP_server",
                                      "LDAP_port",      "LDAP_user",      "LDAP_domain",
                                      "LDAP_searchKey", "LDAP_authReq",   "LDAP_secure_comm_enabled",
                                      "LDAP_authType"};

// Overwrites memory with zeros in a way the compiler keeps.
void Wipe(void* data, std::size_t size) {
  volatile unsigned char* p = static_cast<volatile unsigned char*>(data);
  while (size--) *p++ = 0;
}

// A zero-filled buffer holding a text's UTF-8 form (cut to the buffer, never
// inside a character), wiped when it goes.
template <std::size_t N>
class CSecretBuffer {
 public:
  explicit CSecretBuffer(const String& text) {
    std::memset(m_bytes, 0, N);
    std::string utf8 = text.ToStdString();
    CopyBounded(m_bytes, N, utf8);
    Wipe(&utf8[0], utf8.size());
  }
  ~CSecretBuffer() { Wipe(m_bytes, N); }
  CSecretBuffer(const CSecretBuffer&) = delete;
  CSecretBuffer& operator=(const CSecretBuffer&) = delete;
  const char* Get() const { return m_bytes; }

 private:
  char m_bytes[N];
};

}  // namespace

int CComm_Corvane::ValidateServerUserAuth(const String& name, const String& user,
                                          const String& password) {
  {
    TicketUse t = UseTicket(name);
    if (!t || !t->Connection() || INIT_serverIsReady(t->Connection(), 0) != 0)
      return CORVANE_E_CONNECTION_LOST;
  }
  TicketUse t = UseTicket(name);
  if (!t || !t->Connection()) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  CorvaneSession session{};
  int result = AUTH_openSession(t->Connection(), &session, 0);
  if (result != 0) return result;
  int request;
  {
    CSecretBuffer<256> userBuffer(user), passwordBuffer(password);
    request = AUTH_verifyPasswordUTF8(t->Connection(), userBuffer.Get(), passwordBuffer.Get(), 0);
  }
  int closed = AUTH_closeSession(&session, 0);
  return request != 0 ? request : closed;
}

int CComm_Corvane::BlockGetServerUserPrintRights(const String& name, const String& user,
                                                 int& rights) {
  {
    TicketUse t = UseTicket(name);
    if (!t || !t->Connection() || INIT_serverIsReady(t->Connection(), 0) != 0)
      return CORVANE_E_CONNECTION_LOST;
  }
  TicketUse t = UseTicket(name);
  if (!t || !t->Connection()) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  CorvaneConnection* handle = t->Connection();
  int32_t saved = 0;
  INIT_getTimeout(handle, &saved, 0);
  INIT_setTimeout(handle, 0, 0);
  CorvaneSession session{};
  int result = AUTH_openSession(handle, &session, 0);
  if (result != 0) {
    INIT_setTimeout(handle, saved, 0);
    return result;
  }
  char** texts = nullptr;
  int32_t count = 0;
  int request;
  {
    CSecretBuffer<256> userBuffer(user);
    request = AUTH_getUserRights(&session, userBuffer.Get(), &texts, &count, 0);
  }
  INIT_setTimeout(handle, saved, 0);
  if (request != 0) {
    rights = 0;
  } else {
    int found = 0;
    for (int32_t i = 0; i < count; ++i) {
      String right = texts && texts[i] ? FromUtf8(texts[i]).Left(260) : String();
      if (right == "AUTH_RIGHT_PRINT") found |= 1;
      if (right == "AUTH_RIGHT_PRINT_COLOR") found |= 2;
      if (texts) corvane_free(texts[i]);
    }
    corvane_free(texts);
    rights = found ? rights | found : 0;
  }
  int closed = AUTH_closeSession(&session, 0);
  return request != 0 ? request : closed;
}

int CComm_Corvane::BlockGetServerMultipleDefaults(const String& name, StringPairList& defaults) {
  {
    TicketUse t = UseTicket(name);
    if (!t || !t->Connection() || INIT_serverIsReady(t->Connection(), 0) != 0)
      return CORVANE_E_CONNECTION_LOST;
  }
  TicketUse t = UseTicket(name);
  if (!t || !t->Connection()) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  CorvaneSession session{};
  int result = ATTR_openSession(t->Connection(), &session, nullptr, 0);
  if (result != 0) return result;
  char* keys[32] = {nullptr};
  for (std::size_t i = 0; i < 10; ++i) keys[i] = const_cast<char*>(kDirectoryKeys[i]);
  char** values = nullptr;
  int32_t count = 0;
  int request = ATTR_getMultipleDefaults(&session, 0, keys, &values, 10, &count, nullptr);
  if (request == 0) {
    for (int32_t i = 0; i < count && i < 10; ++i)
      defaults.emplace_back(FromUtf8(kDirectoryKeys[i]), FromUtf8(values ? values[i] : nullptr));
  }
  if (values) freeStringList(values, count);
  int closed = ATTR_closeSession(&session, 0);
  return request != 0 ? request : closed;
}

void CComm_Corvane::GetLDAPName(const String& user, const String& domain, char** name) {
  CSecretBuffer<128> userBuffer(user), domainBuffer(domain);
  AUTH_setLdapNameEx(userBuffer.Get(), domainBuffer.Get(), name);
}

}  // namespace zqn_ap_internal_framework
