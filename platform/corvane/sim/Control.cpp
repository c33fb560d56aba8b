// The C control interface of the simulation.
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Sim.h"
#include "corvane/control.h"

using corvanesim::Sim;

namespace {
std::string Text(const char* s) { return s ? std::string(s) : std::string(); }
}  // namespace

extern "C" {

void corvane_ctl_set_servers_file(const char* path) { Sim::Get().SetServersFile(Text(path)); }

void corvane_ctl_add_server(const char* address, const char* folder) {
  if (address && folder) Sim::Get().AddServer(address, folder);
}

void corvane_ctl_reload_servers(void) { Sim::Get().ReloadServers(); }

void corvane_ctl_reset(void) { Sim::Get().Reset(); }

int corvane_ctl_set_value(const char* address, int device, const char* path, const char* json) {
  if (!address || !path || !json) return -1;
  Sim& sim = Sim::Get();
  std::lock_guard<std::recursive_mutex> lock(sim.Mutex());
  std::shared_ptr<corvanesim::Server> server = sim.FindServer(address);
  if (!server) return -1;
  corvanesim::Json value;
  std::string error;
  if (!corvanesim::Json::Parse(json, value, error)) return -1;
  corvanesim::Json* node = device < 0 ? &server->MutableRoot() : server->MutableDevice(device);
  std::vector<std::string> parts;
  std::string rest = path;
  for (std::size_t slash; (slash = rest.find('/')) != std::string::npos; rest.erase(0, slash + 1))
    parts.push_back(rest.substr(0, slash));
  parts.push_back(rest);
  for (std::size_t i = 0; node && i < parts.size(); ++i) {
    const std::string& part = parts[i];
    const bool last = i + 1 == parts.size();
    if (node->IsArray()) {
      char* end = nullptr;
      const unsigned long index = std::strtoul(part.c_str(), &end, 10);
      if (part.empty() || *end || index >= node->Size()) return -1;
      node = &node->MutableElements()[index];
      if (last) *node = value;
    } else if (node->IsObject() || node->IsNull()) {
      if (last) {
        node->Set(part, value);
      } else {
        corvanesim::Json* next = node->FindMutable(part);
        node = next ? next : &node->Set(part, corvanesim::Json::MakeObject());
      }
    } else {
      return -1;
    }
  }
  return node ? 0 : -1;
}

size_t corvane_ctl_call_log(char* buffer, size_t size) {
  std::string text = Sim::Get().LogText();
  if (buffer && size) {
    std::size_t n = text.size() < size - 1 ? text.size() : size - 1;
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
  }
  return text.size();
}

void corvane_ctl_clear_log(void) { Sim::Get().ClearLog(); }

int corvane_ctl_call_count(const char* name) { return Sim::Get().CallCount(Text(name)); }

long corvane_ctl_outstanding_allocations(void) { return Sim::Get().Outstanding(); }

long corvane_ctl_bad_frees(void) {
  std::lock_guard<std::recursive_mutex> lock(Sim::Get().Mutex());
  return Sim::Get().BadFrees();
}

int corvane_ctl_open_connections(void) { return Sim::Get().OpenConnections(); }

int corvane_ctl_open_sessions(void) { return Sim::Get().OpenSessions(); }

int corvane_ctl_held_tickets(void) {
  std::lock_guard<std::recursive_mutex> lock(Sim::Get().Mutex());
  return Sim::Get().HeldTickets();
}

int corvane_ctl_ticket_reuses(void) {
  std::lock_guard<std::recursive_mutex> lock(Sim::Get().Mutex());
  return Sim::Get().TicketReuses();
}

int corvane_ctl_connection_timeout(const char* address) {
  return Sim::Get().ConnectionTimeout(Text(address));
}

void corvane_ctl_set_ticket_polls(int polls) {
  std::lock_guard<std::recursive_mutex> lock(Sim::Get().Mutex());
  Sim::Get().SetTicketPolls(polls);
}

void corvane_ctl_set_ticket_duration(long ms) {
  std::lock_guard<std::recursive_mutex> lock(Sim::Get().Mutex());
  Sim::Get().SetTicketDuration(ms);
}

void corvane_ctl_use_manual_clock(int on) {
  std::lock_guard<std::recursive_mutex> lock(Sim::Get().Mutex());
  Sim::Get().UseManualClock(on != 0);
}

void corvane_ctl_advance_clock(long ms) {
  std::lock_guard<std::recursive_mutex> lock(Sim::Get().Mutex());
  Sim::Get().AdvanceClock(ms);
}

void corvane_ctl_fail_call(const char* name, int code, int times, int flags) {
  if (name) Sim::Get().FailCall(name, code, times, flags);
}

void corvane_ctl_slow_call(const char* name, int polls) {
  std::lock_guard<std::recursive_mutex> lock(Sim::Get().Mutex());
  if (name) Sim::Get().SlowCall(name, polls < 1 ? 1 : polls);
}

void corvane_ctl_delay_call(const char* name, long ms) {
  std::lock_guard<std::recursive_mutex> lock(Sim::Get().Mutex());
  if (name) Sim::Get().DelayCall(name, ms < 0 ? 0 : ms);
}

void corvane_ctl_pace_call(const char* name, long ms) {
  std::lock_guard<std::recursive_mutex> lock(Sim::Get().Mutex());
  if (name) Sim::Get().PaceCall(name, ms);
}

int corvane_ctl_paced_calls_waiting(void) {
  std::lock_guard<std::recursive_mutex> lock(Sim::Get().Mutex());
  return Sim::Get().PacedCallsWaiting();
}

void corvane_ctl_set_final_percent(const char* name, float percent) {
  std::lock_guard<std::recursive_mutex> lock(Sim::Get().Mutex());
  if (name) Sim::Get().SetFinalPercent(name, percent);
}

void corvane_ctl_refuse_language(const char* address, const char* locale) {
  std::lock_guard<std::recursive_mutex> lock(Sim::Get().Mutex());
  auto server = Sim::Get().FindServer(Text(address));
  if (server && locale) server->RefuseLocale(locale);
}

void corvane_ctl_set_not_ready(const char* address, int polls) {
  std::lock_guard<std::recursive_mutex> lock(Sim::Get().Mutex());
  auto server = Sim::Get().FindServer(Text(address));
  if (server) server->notReadyPolls = polls;
}

void corvane_ctl_drop_connection(const char* address, int code) {
  Sim::Get().DropConnections(Text(address), code);
}

int corvane_ctl_post_event(const char* address, int kind, int number, int code, const char* text1,
                           const char* text2) {
  return Sim::Get().PostEvent(Text(address), kind, number, code, Text(text1), Text(text2));
}

void corvane_ctl_wait_events(void) { Sim::Get().WaitEvents(); }

int corvane_ctl_subscriptions(const char* address, int kind) {
  return Sim::Get().Subscriptions(Text(address), kind);
}

}  // extern "C"
