// The C control interface of the simulation.
#include <cstring>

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
