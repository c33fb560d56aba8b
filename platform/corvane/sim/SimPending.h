// A call or subscription of the simulated server held by a ticket.
#pragma once

#include <stdint.h>

#include <string>

#include "Sim.h"
#include "SimDispatcher.h"

namespace corvanesim {

struct Sim::Pending {
  uint64_t id = 0;
  std::string name;
  bool subscription = false;
  Subscription sub;
  uint32_t connection = 0;
  Work work;
  int needed = 1;
  int polls = 0;
  long long start = 0;
  long duration = 0;
  bool done = false;
  int result = 0;
  float finalPercent = 100.0f;
  int ticketFault = 0;
};

}  // namespace corvanesim
