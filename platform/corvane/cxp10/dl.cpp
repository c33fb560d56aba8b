// Job submission: a download session turns a local file into a new job of
// the server's job list, with the job name, user and queue it was given.
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <fstream>

#include "../sim/Family.h"
#include "corvane/cxp10.h"

using namespace corvanesim;

namespace {
// The next free numeric job id of the server.
std::string NextJobId(Server& server) {
  long long highest = 0;
  for (const Json& j : server.Section("jobs").Elements()) highest = std::max(highest, j["id"].Int(0));
  long long next = std::max<long long>(highest, server.State()["lastSubmitted"].Int(0)) + 1;
  server.State().Set("lastSubmitted", Json::MakeNumber(static_cast<double>(next)));
  return std::to_string(next);
}
}  // namespace

extern "C" {

int DL_openSession(CorvaneConnection* handle, const char* action, const char* jobName,
                   const char* user, CorvaneSession* session, int32_t reserved) {
  Call call("DL_openSession", "action=" + Narrow(action));
  if (call.Fault()) return call.Fault();
  Connection* c = call.Conn(handle);
  if (!c) return call.Error();
  if (!action || !jobName || !session) return call.Done(CORVANE_E_ARGUMENT);
  session->handle = Sim::Get().OpenSession(SessionKind::Download, c->id, 0);
  Session* s = Sim::Get().FindSession(session->handle);
  s->category = action;
  s->name = jobName;
  s->data.Set("user", Json::MakeString(Narrow(user)));
  s->data.Set("id", Json::MakeString(NextJobId(*c->server)));
  return call.Done(0);
}

int DL_getJobID(CorvaneSession* session, char* id, int32_t reserved) {
  Call call("DL_getJobID");
  if (call.Fault()) return call.Fault();
  Session* s = call.Sess(session, SessionKind::Download);
  if (!s) return call.Error();
  if (!id) return call.Done(CORVANE_E_ARGUMENT);
  std::string text = s->data["id"].Str();
  std::memset(id, 0, CORVANE_JOB_ID_SIZE);
  std::strncpy(id, text.c_str(), CORVANE_JOB_ID_SIZE - 1);
  return call.Done(0);
}

int DL_writeFile(CorvaneSession* session, const char* local, CorvaneTicket* ticket,
                 int32_t reserved) {
  Call call("DL_writeFile");
  if (call.Fault()) return call.Fault();
  Session* s = call.Sess(session, SessionKind::Download);
  if (!s) return call.Error();
  if (!local || !*local) return call.Done(CORVANE_E_ARGUMENT);
  auto server = ServerOf(s);
  std::string from = local, id = s->data["id"].Str(), name = s->name, queue = s->category,
              user = s->data["user"].Str();
  return call.Run(ticket, s->connection, [=] {
    struct stat st {};
    if (stat(from.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return CORVANE_E_NOT_FOUND;
    std::string remote = "/spool/jobs/" + id + "/" + from.substr(from.rfind('/') + 1);
    std::string path = server->WritePath(remote);
    std::ifstream in(from, std::ios::binary);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!in || !out) return CORVANE_E_FAILED;
    out << in.rdbuf();
    Json job = Json::MakeObject();
    job.Set("id", Json::MakeString(id));
    job.Set("pages", Json::MakeNumber(1));
    job.Set("file", Json::MakeString(remote));
    Json attributes = Json::MakeObject();
    attributes.Set("title", Json::MakeString(name));
    attributes.Set("username", Json::MakeString(user));
    attributes.Set("queue", Json::MakeString(queue));
    job.Set("attributes", attributes);
    server->Section("jobs").Append(job);
    return 0;
  });
}

int DL_closeSession(CorvaneSession* session, int32_t reserved) {
  Call call("DL_closeSession");
  if (!session) return call.Done(CORVANE_E_ARGUMENT);
  return CloseHandle(call, session->handle, SessionKind::Download);
}

}  // extern "C"
