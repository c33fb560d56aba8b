// Control interface of the simulated print server behind the client-library
// stand-ins (libcorvanesim.so), for tests and the demo: the servers file, the
// call log, allocation and session counts, ticket pacing, a manual clock,
// fault injection and event posting.
#pragma once

#include "corvane/cxp_export.h"
#include "corvane/types.h"

#ifdef __cplusplus
extern "C" {
#endif

// ---- Servers --------------------------------------------------------------------
// The servers file maps addresses to fixture folders. Null or empty: the file
// that QV_CORVANE_SERVERS names, else the first installed one
// (quillset/servers/servers.txt in $XDG_DATA_HOME, in the installation's data
// folder, in $XDG_DATA_DIRS); without any, no address reaches a server.
// Loaded servers and their state are forgotten.
CXP_API void corvane_ctl_set_servers_file(const char* path);
// Adds or replaces one address -> fixture folder mapping (absolute folder).
CXP_API void corvane_ctl_add_server(const char* address, const char* folder);
// Forgets the servers' run-time state (reloaded from their fixtures on next use).
CXP_API void corvane_ctl_reload_servers(void);

// Clears the call log, the faults, the counters of misuse and the pacing
// settings; live connections, sessions and tickets stay.
CXP_API void corvane_ctl_reset(void);

// Sets a member of a loaded server's fixture while it runs: of server.json
// (device -1) or of a device's file. `path` names the member, its parts
// separated by '/' (an array element by its index); members missing on the
// way are made as objects. `json` is the new value as JSON text. Calls made
// afterwards, on live connections too, see the change. 0, or -1 for an unknown
// server or device, a path through a value that is neither object nor array,
// an index out of range, or a value that is no JSON.
CXP_API int corvane_ctl_set_value(const char* address, int device, const char* path, const char* json);

// ---- Observation ------------------------------------------------------------
// The call log as lines "NAME detail -> result". Copies at most size-1 bytes
// and a NUL; returns the full length.
CXP_API size_t corvane_ctl_call_log(char* buffer, size_t size);
CXP_API void corvane_ctl_clear_log(void);
// How often a call was made since the last reset (exact name).
CXP_API int corvane_ctl_call_count(const char* name);
// Blocks and records the library handed out and has not had back.
CXP_API long corvane_ctl_outstanding_allocations(void);
// Frees of unknown or already freed memory, or through the wrong free function.
CXP_API long corvane_ctl_bad_frees(void);
CXP_API int corvane_ctl_open_connections(void);
CXP_API int corvane_ctl_open_sessions(void);
// Tickets the library holds (running calls, finished calls not destroyed,
// subscriptions).
CXP_API int corvane_ctl_held_tickets(void);
// Calls started on a ticket that still held a call.
CXP_API int corvane_ctl_ticket_reuses(void);
// The timeout of the connection to an address (-1 without one).
CXP_API int corvane_ctl_connection_timeout(const char* address);

// ---- Ticket pacing and clock ----------------------------------------------------
// A ticket finishes on its n-th NB_checkTicket (default 2; 1 finishes at once).
CXP_API void corvane_ctl_set_ticket_polls(int polls);
// A ticket finishes `ms` after its call on the library's clock (0: by polls).
CXP_API void corvane_ctl_set_ticket_duration(long ms);
// With the manual clock on, time moves only by corvane_ctl_advance_clock.
CXP_API void corvane_ctl_use_manual_clock(int on);
CXP_API void corvane_ctl_advance_clock(long ms);

// ---- Faults ------------------------------------------------------------------
#define CORVANE_FAULT_ON_TICKET 0x1  // the call starts; its ticket reports the code
// The next `times` calls of `name` (-1: every call) fail with `code`.
CXP_API void corvane_ctl_fail_call(const char* name, int code, int times, int flags);
// Tickets of calls of `name` need `polls` checks to finish.
CXP_API void corvane_ctl_slow_call(const char* name, int polls);
// A call of `name` (a login, or a call on a connection)
// takes `ms` on the library's clock (the manual clock moves by it). One longer
// than the connection's time-out fails with -102 once the time-out has passed.
CXP_API void corvane_ctl_delay_call(const char* name, long ms);
// A call of `name` takes `ms` on the library's clock before it answers, while
// the library's other calls go on (0 ends it): the preview calls
// JOBM_getPreviewFilename2, JOBM_getPreviewFilename and FT_getFile pace so.
// QV_CORVANE_PREVIEW_MS paces all three.
CXP_API void corvane_ctl_pace_call(const char* name, long ms);
// Paced calls now waiting to answer.
CXP_API int corvane_ctl_paced_calls_waiting(void);
// A finished ticket of `name` reports this percent instead of 100.
CXP_API void corvane_ctl_set_final_percent(const char* name, float percent);
// The server refuses the locale with -34 (in addition to its fixture).
CXP_API void corvane_ctl_refuse_language(const char* address, const char* locale);
// INIT_serverIsReady answers "not ready" for the next `polls` calls.
CXP_API void corvane_ctl_set_not_ready(const char* address, int polls);
// Every connection to the address is lost: calls on it answer `code` (-9 or
// -102), INIT_handleIsValid answers non-zero, and monitor callbacks fire.
CXP_API void corvane_ctl_drop_connection(const char* address, int code);

// ---- Events -------------------------------------------------------------------
#define CORVANE_EVENT_JOB 1
#define CORVANE_EVENT_DEVICE 2
#define CORVANE_EVENT_SERVER 3
#define CORVANE_EVENT_SPECIAL 4
#define CORVANE_EVENT_ATTRIBUTE 5
#define CORVANE_EVENT_ACCOUNTING 6
#define CORVANE_EVENT_MONITOR 7
#define CORVANE_EVENT_UTILITY 8
// Queues an event for every subscription of that kind on connections to the
// address; the library's event thread delivers it. Returns the number of
// subscriptions it will reach. The arguments fill the kind's record:
//   job:        type = number, job id = text1 (none when empty), attributes =
//               the "key=value" lines of text2
//   accounting: kind = number, entry = code, attributes = lines of text1
//   special:    empty lists
//   device:     type = code (51, 52), text = text1, device name = text2
//   server:     type = number; type 0 carries the fixture's server information,
//               types 1 to 3 its RIP number `code`
//   attribute:  device = number, code, key = text1, value = text2
//   monitor:    server text = text1
//   utility:    the event's text = text1 ("Tags", "PCFavorites", ...)
// Job and accounting records name the address as their data source.
CXP_API int corvane_ctl_post_event(const char* address, int kind, int number, int code,
                                   const char* text1, const char* text2);
// Waits until every queued event has been delivered and its callback returned.
CXP_API void corvane_ctl_wait_events(void);
// Live subscriptions of a kind on connections to the address (0: every kind).
CXP_API int corvane_ctl_subscriptions(const char* address, int kind);

#ifdef __cplusplus
}
#endif
