// The ctp client library. Its calls join this file, family by family, as the
// callers need them (see platform/corvane/README.md).
#include "../sim/Sim.h"
