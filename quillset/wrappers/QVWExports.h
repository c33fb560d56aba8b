// The wrapper exports of libqv2.so as the library defines them: the public
// header declares them (the QVW session family and the QVW2 server-session
// family, also reached through the QVW2 entry table, whose slot 0 is the
// session handle).
#pragma once

#include <cstdint>

#include "qv2/qv2.h"

// The definitions of the exports that the public header declares.
#define QVW_EXPORT extern "C" QV2_API
