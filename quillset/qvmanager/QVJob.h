// The server record's view of one job the host handed in: its device and its
// stored settings.
#pragma once

#include <cstdint>

#include "framework/String.h"

class QVJob {
 public:
  virtual ~QVJob() = default;

  int32_t m_iDevIndex = 0;
  String m_szDeviceName;
  String m_szJobID;
  KeyValuePairList m_szSettings;
};
