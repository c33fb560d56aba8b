// The client-default (colour) session of one call and the library-version
// check that tells whether the server has client defaults at all.
#pragma once

#include <string>

#include "corvane/cxp10.h"
#include "corvane/zqn_color.h"

namespace zqn_ap_internal_framework {

class CColourDefaults {
 public:
  CColourDefaults(CorvaneConnection* handle, const std::string& device) {
    CLDF_openSession(handle, device.c_str(), nullptr, nullptr, nullptr, nullptr, 2, &m_session, 0);
  }
  ~CColourDefaults() { CLDF_closeSession(&m_session, 0); }
  CColourDefaults(const CColourDefaults&) = delete;
  CColourDefaults& operator=(const CColourDefaults&) = delete;
  CorvaneSession* Get() { return &m_session; }

 private:
  CorvaneSession m_session{};
};

inline bool HasClientDefaults(CorvaneConnection* handle) {
  int32_t major = -1, minor = -1;
  CLDF_query_api_version(handle, &major, &minor, 0);
  return major != -1 && minor != -1;
}

}  // namespace zqn_ap_internal_framework
