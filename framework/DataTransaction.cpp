/*
 * Creates a connect transaction with an empty server record and overwrites its password on
 * destruction.
 */
#include "framework/DataTransaction.h"

#include <algorithm>

namespace zqn_ap_internal_framework {

namespace {
void Wipe(std::string& secret) {
  // volatile makes the zero writes happen although the text is cleared next.
  volatile char* p = secret.empty() ? nullptr : &secret[0];
  for (std::size_t i = 0; i < secret.size(); ++i) p[i] = 0;
  secret.clear();
}
}  // namespace

CDataTransConnect::CDataTransConnect() : serverInfo(new CServerInfoRecord()) {}

CDataTransConnect::~CDataTransConnect() { Wipe(password); }

}  // namespace zqn_ap_internal_framework
