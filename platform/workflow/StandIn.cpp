// Our stand-in for the Routewise workflow client library: the entry points of
// Routewise.h answered from a fixture file, for tests and demonstrations.
//
// QV_WORKFLOW_FIXTURE names the fixture, one tab-separated record a line:
//   credentials <address> <user> <password>   a login the "server" accepts
//   workflow <number> <folder> <key> <name>   one workflow, in reporting order
//   generate <count>                          that many more: "Flow i", key "flow-i"
//   refuse <entry point>                      that entry point fails
// The jobs live in QV_WORKFLOW_STATE (default: the fixture's path and
// ".jobs"), so they outlast every unload of the library. Each call appends
// a line to QV_WORKFLOW_LOG when it is set; a password is never written.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/workflow/Routewise.h"

#define RW_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

struct Workflow {
  std::string folder, key, name;
  int32_t id = 0;
};

struct Fixture {
  std::vector<std::vector<std::string>> logins;
  std::vector<Workflow> workflows;
  std::vector<std::string> refused;
};

struct Job {
  std::string id, folder, name, data;
};

struct State {
  long next = 1;
  std::vector<Job> jobs;
};

struct Session {
  std::string address, user;
};

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> out;
  std::string field;
  std::istringstream in(line);
  while (std::getline(in, field, '\t')) out.push_back(field);
  return out;
}

Fixture ReadFixture() {
  Fixture f;
  std::ifstream in(Env("QV_WORKFLOW_FIXTURE"));
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string> v = Fields(line);
    if (v[0] == "credentials" && v.size() >= 4) {
      f.logins.push_back({v[1], v[2], v[3]});
    } else if (v[0] == "workflow" && v.size() >= 5) {
      f.workflows.push_back({v[2], v[3], v[4], static_cast<int32_t>(std::atol(v[1].c_str()))});
    } else if (v[0] == "generate" && v.size() >= 2) {
      const long count = std::atol(v[1].c_str());
      for (long i = 1; i <= count; ++i)
        f.workflows.push_back({"Folder " + std::to_string(i), "flow-" + std::to_string(i),
                               "Flow " + std::to_string(i), static_cast<int32_t>(1000 + i)});
    } else if (v[0] == "refuse" && v.size() >= 2) {
      f.refused.push_back(v[1]);
    }
  }
  return f;
}

std::string StatePath() {
  const std::string path = Env("QV_WORKFLOW_STATE");
  return path.empty() ? Env("QV_WORKFLOW_FIXTURE") + ".jobs" : path;
}

State ReadState() {
  State s;
  std::ifstream in(StatePath());
  std::string line;
  while (std::getline(in, line)) {
    const std::vector<std::string> v = Fields(line);
    if (v.empty()) continue;
    if (v[0] == "next" && v.size() >= 2) s.next = std::atol(v[1].c_str());
    if (v[0] == "job" && v.size() >= 2) {
      Job job;
      job.id = v[1];
      if (v.size() > 2) job.folder = v[2];
      if (v.size() > 3) job.name = v[3];
      if (v.size() > 4) job.data = v[4];
      s.jobs.push_back(job);
    }
  }
  return s;
}

void WriteState(const State& s) {
  std::ofstream out(StatePath(), std::ios::trunc);
  out << "next\t" << s.next << "\n";
  for (const Job& j : s.jobs) out << "job\t" << j.id << "\t" << j.folder << "\t" << j.name << "\t" << j.data << "\n";
}

void Log(const std::string& line) {
  const std::string path = Env("QV_WORKFLOW_LOG");
  if (path.empty()) return;
  std::ofstream out(path, std::ios::app);
  out << line << "\n";
}

std::string Text(const char* text) { return text ? text : ""; }

bool Refused(const Fixture& f, const char* entry) {
  for (const std::string& r : f.refused)
    if (r == entry) return true;
  return false;
}

bool WriteFile(const char* path, const std::string& content) {
  if (!path || !*path) return false;
  std::ofstream out(path, std::ios::trunc);
  out << content;
  return static_cast<bool>(out);
}

std::string ReadFirstLine(const char* path) {
  std::ifstream in(Text(path));
  std::string line;
  std::getline(in, line);
  return line;
}

// The job id into the caller's 256-byte buffer, cut and terminated.
void StoreId(char* buffer, const std::string& id) {
  if (!buffer) return;
  const size_t n = id.size() < RW_JOB_ID_SIZE - 1 ? id.size() : RW_JOB_ID_SIZE - 1;
  std::memcpy(buffer, id.data(), n);
  buffer[n] = '\0';
}

Job* FindJob(State& s, const std::string& id) {
  for (Job& j : s.jobs)
    if (j.id == id) return &j;
  return nullptr;
}

}  // namespace

RW_EXPORT int RWOpenSession(const char* address, const char* user, const char* password, const char* language,
                            RWSessionHandle* session, int) {
  if (session) *session = nullptr;
  const Fixture f = ReadFixture();
  bool accepted = false;
  for (const std::vector<std::string>& login : f.logins)
    accepted = accepted || (login[0] == Text(address) && login[1] == Text(user) && login[2] == Text(password));
  if (Refused(f, "RWOpenSession")) accepted = false;
  Log("RWOpenSession\t" + Text(address) + "\t" + Text(user) + "\t" + Text(language) + "\t" +
      (accepted ? "open" : "refused"));
  if (!accepted || !session) return 1;
  *session = new Session{Text(address), Text(user)};
  return 0;
}

RW_EXPORT int RWCloseSession(RWSessionHandle session) {
  Log("RWCloseSession");
  delete static_cast<Session*>(session);
  return 0;
}

RW_EXPORT int RWEnumNetworkPrinters(RWSessionHandle session, RWEnumCallback callback, void* user) {
  const Fixture f = ReadFixture();
  Log("RWEnumNetworkPrinters\t" + std::to_string(f.workflows.size()));
  if (!session || !callback || Refused(f, "RWEnumNetworkPrinters")) return 1;
  int index = 0;
  for (const Workflow& w : f.workflows) {
    RWWorkflowRecord record;
    std::memset(&record, 0, sizeof record);
    record.folder = w.folder.c_str();
    record.key = w.key.c_str();
    record.name = w.name.c_str();
    record.id = w.id;
    callback(&record, user, index++);
  }
  return 0;
}

RW_EXPORT int RWGetModulesForWorkflow_DIME(RWSessionHandle session, const char* key, const char* path, int) {
  const Fixture f = ReadFixture();
  Log("RWGetModulesForWorkflow_DIME\t" + Text(key) + "\t" + Text(path));
  if (!session || Refused(f, "RWGetModulesForWorkflow_DIME")) return 1;
  for (const Workflow& w : f.workflows)
    if (w.key == Text(key))
      return WriteFile(path, "<workflow key=\"" + w.key + "\" name=\"" + w.name + "\" folder=\"" + w.folder +
                                 "\"/>\n")
                 ? 0
                 : 1;
  return 1;
}

RW_EXPORT int RWGetWorkflowDataForJob_DIME(RWSessionHandle session, const char* jobId, const char* path, int) {
  const Fixture f = ReadFixture();
  Log("RWGetWorkflowDataForJob_DIME\t" + Text(jobId) + "\t" + Text(path));
  if (!session || Refused(f, "RWGetWorkflowDataForJob_DIME")) return 1;
  State s = ReadState();
  const Job* job = FindJob(s, Text(jobId));
  if (!job) return 1;
  return WriteFile(path, "<job id=\"" + job->id + "\" folder=\"" + job->folder + "\"/>\n") ? 0 : 1;
}

RW_EXPORT int RWCreateNewJobEx(RWSessionHandle session, const char* folder, const char* jobName, const char* path,
                               char* jobId) {
  const Fixture f = ReadFixture();
  Log("RWCreateNewJobEx\t" + Text(folder) + "\t" + Text(jobName) + "\t" + Text(path) + "\t" + Text(jobId));
  if (!session || !jobId || Refused(f, "RWCreateNewJobEx")) return 1;
  State s = ReadState();
  const std::string id = "RW-" + std::to_string(s.next++);
  s.jobs.push_back({id, Text(folder), Text(jobName), ReadFirstLine(path)});
  WriteState(s);
  StoreId(jobId, id);
  return 0;
}

RW_EXPORT int RWDuplicateJob(RWSessionHandle session, const char* jobId, const char* folder, const char* path,
                             char* newJobId, int flag) {
  const Fixture f = ReadFixture();
  Log("RWDuplicateJob\t" + Text(jobId) + "\t" + Text(folder) + "\t" + Text(path) + "\t" + std::to_string(flag));
  if (!session || !newJobId || Refused(f, "RWDuplicateJob")) return 1;
  State s = ReadState();
  const Job* job = FindJob(s, Text(jobId));
  if (!job) return 1;
  const std::string id = "RW-" + std::to_string(s.next++);
  s.jobs.push_back({id, Text(folder), job->name, ReadFirstLine(path)});
  WriteState(s);
  StoreId(newJobId, id);
  return 0;
}

RW_EXPORT int RWSetWorkflowDataForJob_DIME(RWSessionHandle session, const char* jobId, const char* path) {
  const Fixture f = ReadFixture();
  const std::string data = ReadFirstLine(path);
  Log("RWSetWorkflowDataForJob_DIME\t" + Text(jobId) + "\t" + Text(path) + "\t" + data);
  if (!session || Refused(f, "RWSetWorkflowDataForJob_DIME")) return 1;
  State s = ReadState();
  Job* job = FindJob(s, Text(jobId));
  if (!job) return 1;
  job->data = data;
  WriteState(s);
  return 0;
}

RW_EXPORT int RWDeleteJob(RWSessionHandle session, const char* jobId) {
  const Fixture f = ReadFixture();
  Log("RWDeleteJob\t" + Text(jobId));
  if (!session || Refused(f, "RWDeleteJob")) return 1;
  State s = ReadState();
  const std::string id = Text(jobId);
  const size_t before = s.jobs.size();
  s.jobs.erase(std::remove_if(s.jobs.begin(), s.jobs.end(), [&id](const Job& j) { return j.id == id; }), s.jobs.end());
  if (id.empty() || s.jobs.size() == before) return 1;
  WriteState(s);
  return 0;
}
