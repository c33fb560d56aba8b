// The services a connection of the server adapter uses.
#pragma once

#include <cstdint>

namespace zqn_ap_internal_framework {

// Service flags of a connection (the processor's option flags).
enum ServiceFlag : uint64_t {
  kServiceAttributes = 0x2,
  kServiceRips = 0x4,
  kServiceMixedMedia = 0x8,
  kServiceMediaTypes = 0x10,
  kServiceColumns = 0x20,
  kServiceJobSession = 0x40,
  kServiceFeatures = 0x100,
  kServiceInstalledOptions = 0x200,
  kServiceJobEvents = 0x400,
  kServiceDeviceEvents = 0x800,
  kServiceServerEvents = 0x1000,
  kServiceSpecialEvents = 0x2000,  // also the job and file-transfer sessions
  kServiceAccounting = 0x4000,
  kServiceAttributeEvents = 0x8000,
  kServiceDirect = 0x10000000,
};

}  // namespace zqn_ap_internal_framework
