// Server information, RIPs, disk figures, server events and features.
#include <cstdio>
#include <ctime>

#include "../sim/Family.h"
#include "corvane/control.h"
#include "corvane/cxp10.h"

using namespace corvanesim;

namespace {
// Names and values of a fixture object, as two text arrays.
void PairArrays(const Json& object, char*** names, char*** values, int32_t* count) {
  std::vector<std::string> n, v;
  for (const auto& m : object.Members()) {
    n.push_back(m.first);
    v.push_back(m.second.Str());
  }
  *names = Sim::Get().NewTextArray(n);
  *values = Sim::Get().NewTextArray(v);
  *count = static_cast<int32_t>(n.size());
}
}  // namespace

// "systemTime" of server.json ("YYYY-MM-DD HH:MM"), else the local time.
namespace {
bool SystemTime(const Server& server, int& year, int& month, int& day, int& hour, int& minute) {
  const Json* fixed = server.Root().Find("systemTime");
  if (fixed)
    return std::sscanf(fixed->Str().c_str(), "%d-%d-%d %d:%d", &year, &month, &day, &hour,
                       &minute) == 5;
  std::time_t now = std::time(nullptr);
  std::tm tm {};
  localtime_r(&now, &tm);
  year = tm.tm_year + 1900;
  month = tm.tm_mon + 1;
  day = tm.tm_mday;
  hour = tm.tm_hour;
  minute = tm.tm_min;
  return true;
}
}  // namespace

extern "C" {

int SERVER_getInfo(CorvaneConnection* handle, CorvaneServerInfo** info, CorvaneTicket* ticket,
                   int32_t reserved) {
  Call call("SERVER_getInfo");
  if (call.Fault()) return call.Fault();
  Connection* c = call.Conn(handle);
  if (!c) return call.Error();
  if (!info) return call.Done(CORVANE_E_ARGUMENT);
  auto server = c->server;
  return call.Run(ticket, c->id, [=] {
    const Json& i = server->Root()["info"];
    auto arena = std::make_unique<Arena>();
    CorvaneServerInfo* r = arena->New<CorvaneServerInfo>();
    r->name = arena->Text(i["name"].Str(server->Root()["name"].Str()));
    r->version = arena->Text(i["version"].Str());
    r->text3 = arena->Text(i["texts"][0].Str());
    r->text4 = arena->Text(i["texts"][1].Str());
    r->text5 = arena->Text(i["texts"][2].Str());
    const Json& n = i["numbers"];
    r->number1 = static_cast<int32_t>(n[0].Int());
    r->number2 = static_cast<int32_t>(n[1].Int());
    r->number3 = static_cast<int32_t>(n[2].Int());
    r->number4 = static_cast<int32_t>(n[3].Int());
    r->number5 = n[4].Int();
    r->number6 = n[5].Int();
    Sim::Get().TrackRecord(r, Kind::ServerInfo, std::move(arena));
    *info = r;
    return 0;
  });
}

int SERVER_freeInfo(CorvaneConnection* handle, CorvaneServerInfo* info, int32_t reserved) {
  if (!info) return CORVANE_E_ARGUMENT;
  return Sim::Get().Release(info, Kind::ServerInfo) ? 0 : CORVANE_E_ARGUMENT;
}

int SERVER_getNumRips(CorvaneConnection* handle, int32_t* count, CorvaneTicket* ticket,
                      int32_t reserved) {
  Call call("SERVER_getNumRips");
  if (call.Fault()) return call.Fault();
  Connection* c = call.Conn(handle);
  if (!c) return call.Error();
  if (!count) return call.Done(CORVANE_E_ARGUMENT);
  auto server = c->server;
  return call.Run(ticket, c->id, [=] {
    *count = static_cast<int32_t>(server->Root()["rips"].Size());
    return 0;
  });
}

int SERVER_getRipInfo(CorvaneConnection* handle, int32_t index, CorvaneRipInfo** info,
                      CorvaneTicket* ticket, int32_t reserved) {
  Call call("SERVER_getRipInfo", "index=" + std::to_string(index));
  if (call.Fault()) return call.Fault();
  Connection* c = call.Conn(handle);
  if (!c) return call.Error();
  auto server = c->server;
  if (!info || index < 0 || index >= static_cast<int32_t>(server->Root()["rips"].Size()))
    return call.Done(CORVANE_E_ARGUMENT);
  return call.Run(ticket, c->id, [=] {
    const Json& rip = server->Root()["rips"][index];
    auto arena = std::make_unique<Arena>();
    CorvaneRipInfo* r = arena->New<CorvaneRipInfo>();
    r->id = static_cast<int32_t>(rip["id"].Int(index));
    r->kind = static_cast<int32_t>(rip["kind"].Int(0));
    r->number = static_cast<int32_t>(rip["number"].Int(0));
    r->text1 = arena->Text(rip["texts"][0].Str());
    r->text2 = arena->Text(rip["texts"][1].Str());
    Sim::Get().TrackRecord(r, Kind::RipInfo, std::move(arena));
    *info = r;
    return 0;
  });
}

int SERVER_freeRipInfo(CorvaneConnection* handle, CorvaneRipInfo* info, int32_t reserved) {
  if (!info) return CORVANE_E_ARGUMENT;
  return Sim::Get().Release(info, Kind::RipInfo) ? 0 : CORVANE_E_ARGUMENT;
}

int SERVER_getDiskInfo(CorvaneConnection* handle, int64_t* first, int64_t* second,
                       int32_t reserved) {
  Call call("SERVER_getDiskInfo");
  if (call.Fault()) return call.Fault();
  Connection* c = call.Conn(handle);
  if (!c) return call.Error();
  if (!first || !second) return call.Done(CORVANE_E_ARGUMENT);
  const Json& disk = c->server->Root()["disk"];
  *first = disk[0].Int();
  *second = disk[1].Int();
  return call.Done(0);
}

int SERVER_getEventsEx(CorvaneConnection* handle, CorvaneServerEventCallback callback,
                       void* context, CorvaneTicket* ticket, int32_t reserved) {
  Call call("SERVER_getEventsEx");
  if (call.Fault()) return call.Fault();
  Connection* c = call.Conn(handle);
  if (!c) return call.Error();
  if (!ticket || !callback) return call.Done(CORVANE_E_ARGUMENT);
  return call.Done(Sim::Get().Subscribe(ticket, c->id, CORVANE_EVENT_SERVER,
                                        reinterpret_cast<void*>(callback), context));
}

int FEAT_getFeatureList(CorvaneConnection* handle, char*** names, char*** values, int32_t* count,
                        CorvaneTicket* ticket, int32_t reserved) {
  Call call("FEAT_getFeatureList");
  if (call.Fault()) return call.Fault();
  Connection* c = call.Conn(handle);
  if (!c) return call.Error();
  if (!names || !values || !count) return call.Done(CORVANE_E_ARGUMENT);
  auto server = c->server;
  return call.Run(ticket, c->id, [=] {
    PairArrays(server->Root()["features"], names, values, count);
    return 0;
  });
}

int FEAT_getFeatureOptions(CorvaneConnection* handle, char*** names, char*** values,
                           int32_t* count, CorvaneTicket* ticket, int32_t reserved) {
  Call call("FEAT_getFeatureOptions");
  if (call.Fault()) return call.Fault();
  Connection* c = call.Conn(handle);
  if (!c) return call.Error();
  if (!names || !values || !count) return call.Done(CORVANE_E_ARGUMENT);
  auto server = c->server;
  return call.Run(ticket, c->id, [=] {
    const Json& options = server->Root()["installedOptions"];
    if (!options.IsObject()) return CORVANE_E_NO_DATA;
    PairArrays(options, names, values, count);
    return 0;
  });
}


int SERVER_getSystemDate(CorvaneConnection* handle, int32_t* month, int32_t* day, int32_t* year,
                         int32_t reserved) {
  Call call("SERVER_getSystemDate");
  if (call.Fault()) return call.Fault();
  Connection* c = call.Conn(handle);
  if (!c) return call.Error();
  if (!month || !day || !year) return call.Done(CORVANE_E_ARGUMENT);
  int y, mo, d, h, mi;
  if (!SystemTime(*c->server, y, mo, d, h, mi)) return call.Done(CORVANE_E_FAILED);
  *month = mo;
  *day = d;
  *year = y - 2000;
  return call.Done(0);
}

int SERVER_getSystemTime(CorvaneConnection* handle, int32_t* hour, int32_t* minute,
                         int32_t reserved) {
  Call call("SERVER_getSystemTime");
  if (call.Fault()) return call.Fault();
  Connection* c = call.Conn(handle);
  if (!c) return call.Error();
  if (!hour || !minute) return call.Done(CORVANE_E_ARGUMENT);
  int y, mo, d, h, mi;
  if (!SystemTime(*c->server, y, mo, d, h, mi)) return call.Done(CORVANE_E_FAILED);
  *hour = h;
  *minute = mi;
  return call.Done(0);
}

}  // extern "C"
