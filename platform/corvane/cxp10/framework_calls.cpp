// Minimal forms of the calls the framework makes directly. They are weak: the
// library's full definitions take their place where present.
#include <limits.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>
#include <unistd.h>

#include <string>

#include "corvane/cxp10_framework.h"

extern "C" {

__attribute__((weak)) int INIT_serverIsReady(struct CorvaneConnection* handle, int32_t) {
  return handle ? 0 : -1;
}

__attribute__((weak)) int DISCOV_isHostLocal(const char* host, int32_t* local, int32_t) {
  if (!host || !local) return -2;
  char name[HOST_NAME_MAX + 1] = {0};
  gethostname(name, sizeof name - 1);
  bool yes = strcasecmp(host, "localhost") == 0 || strncmp(host, "127.", 4) == 0 ||
             strcmp(host, "::1") == 0 || (name[0] && strcasecmp(host, name) == 0);
  *local = yes ? 1 : 0;
  return 0;
}

__attribute__((weak)) int AUTH_setLdapNameEx(const char* user, const char* domain, char** name) {
  if (!user || !name) return -2;
  std::string text = user;
  if (domain && *domain) text += std::string("@") + domain;
  *name = static_cast<char*>(malloc(text.size() + 1));
  if (!*name) return -3;
  memcpy(*name, text.c_str(), text.size() + 1);
  return 0;
}

__attribute__((weak)) void corvane_free(void* block) { free(block); }

}  // extern "C"
