// Discovery: the servers of the simulated network that answer, by address
// range or by broadcast.
#include <algorithm>
#include <cstdio>

#include "../sim/Family.h"
#include "corvane/cxp10.h"

using namespace corvanesim;

namespace {
// A dotted IPv4 address as a number; false for any other text.
bool ParseIPv4(const std::string& text, uint32_t& out) {
  unsigned a, b, c, d;
  char tail;
  if (std::sscanf(text.c_str(), "%3u.%3u.%3u.%3u%c", &a, &b, &c, &d, &tail) != 4) return false;
  if (a > 255 || b > 255 || c > 255 || d > 255) return false;
  out = (a << 24) | (b << 16) | (c << 8) | d;
  return true;
}

// Runs a discovery: 0 and the list, or the code of a refused one.
int Discover(const char* first, const char* second, CorvaneDiscoveredServer*** list,
             int32_t* count) {
  bool range = first && second;
  uint32_t from = 0, to = 0;
  if (range && (!ParseIPv4(first, from) || !ParseIPv4(second, to) || from > to))
    return CORVANE_E_ARGUMENT;
  Sim& sim = Sim::Get();
  std::vector<std::pair<uint32_t, std::shared_ptr<Server>>> found;
  for (const std::string& address : sim.KnownAddresses()) {
    uint32_t ip = 0;
    if (!ParseIPv4(address, ip)) continue;
    if (range ? (ip < from || ip > to) : (ip >> 24) == 127) continue;
    std::shared_ptr<Server> server = sim.FindServer(address);
    if (server && server->Root()["discoverable"].Bool(true)) found.emplace_back(ip, server);
  }
  std::sort(found.begin(), found.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  auto arena = std::make_unique<Arena>();
  CorvaneDiscoveredServer** array = arena->New<CorvaneDiscoveredServer*>(found.size());
  for (std::size_t i = 0; i < found.size(); ++i) {
    CorvaneDiscoveredServer* r = arena->New<CorvaneDiscoveredServer>();
    const Server& server = *found[i].second;
    r->address = arena->Text(server.Address());
    r->name = arena->Text(server.Root()["name"].Str(server.Address()));
    array[i] = r;
  }
  sim.TrackRecord(array, Kind::Discovery, std::move(arena));
  *list = array;
  *count = static_cast<int32_t>(found.size());
  return 0;
}

int FreeList(CorvaneDiscoveredServer** list) {
  if (!list) return CORVANE_E_ARGUMENT;
  return Sim::Get().Release(list, Kind::Discovery) ? 0 : CORVANE_E_ARGUMENT;
}
}  // namespace

extern "C" {

int DISCOV_getTolvaList(int32_t number, int32_t reserved1, const char* first, const char* second,
                        int32_t reserved2, int32_t reserved3, int32_t reserved4,
                        CorvaneDiscoveredServer*** list, int32_t* count, int32_t reserved) {
  Call call("DISCOV_getTolvaList", "number=" + std::to_string(number) + " range=" +
                                       Narrow(first) + "-" + Narrow(second));
  if (call.Fault()) return call.Fault();
  if (!list || !count || (!first != !second)) return call.Done(CORVANE_E_ARGUMENT);
  return call.Done(Discover(first, second, list, count));
}

int DISCOV_freeDiscoveredTolvaExList(CorvaneDiscoveredServer** list, int32_t count,
                                     int32_t reserved) {
  return FreeList(list);
}

int DISCOV_getTolvaListEx(int32_t number, CorvaneDiscoveredServer*** list, int32_t* count,
                          const char* first, const char* second, CorvaneTicket* ticket) {
  Call call("DISCOV_getTolvaListEx", "number=" + std::to_string(number) + " range=" +
                                         Narrow(first) + "-" + Narrow(second));
  if (call.Fault()) return call.Fault();
  if (!list || !count || (!first != !second)) return call.Done(CORVANE_E_ARGUMENT);
  std::string a = Narrow(first), b = Narrow(second);
  bool range = first != nullptr;
  return call.Run(ticket, 0, [=] {
    return Discover(range ? a.c_str() : nullptr, range ? b.c_str() : nullptr, list, count);
  });
}

int DISCOV_freeTolvaList(CorvaneDiscoveredServer** list, int32_t count, int32_t reserved) {
  return FreeList(list);
}

}  // extern "C"
