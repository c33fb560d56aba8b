// Result codes of the settings model.
#pragma once

#include <cstdint>

// 0 is success; every failure is negative when read as a signed 32-bit number.
typedef int32_t ZQResult;

const ZQResult ZQ_OK = 0;
// Missing key, option, index, job or group, or a refused value.
const ZQResult ZQ_FAILED = static_cast<ZQResult>(0x80000000u);
// The value is blocked by a constraint in force.
const ZQResult ZQ_CONSTRAINED = static_cast<ZQResult>(0x80000100u);
// The value is excluded by the preference setting.
const ZQResult ZQ_EXCLUDED_BY_PREFERENCE = static_cast<ZQResult>(0x80000010u);

// A job template or office preset with that title exists already.
const ZQResult ZQ_TITLE_EXISTS = static_cast<ZQResult>(0x80001000u);

inline bool ZQIsConflict(ZQResult r) { return r == ZQ_CONSTRAINED || r == ZQ_EXCLUDED_BY_PREFERENCE; }
