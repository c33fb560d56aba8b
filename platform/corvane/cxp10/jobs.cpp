// Job calls of the job session: the job list (plain and by selected
// attributes), pages, attributes (read and written for the session), key
// attributes, previews, archive, job actions and the rerun of a job.
#include <cstring>

#include "../sim/Family.h"
#include "corvane/cxp10.h"

using namespace corvanesim;

namespace {
// A job id into its buffer: cut to the buffer, NUL-terminated only when shorter.
void WriteId(char* buffer, const std::string& id) {
  std::memset(buffer, 0, CORVANE_JOB_ID_SIZE);
  std::memcpy(buffer, id.data(), id.size() < CORVANE_JOB_ID_SIZE ? id.size() : CORVANE_JOB_ID_SIZE);
}

std::string JobDetail(const char* job) { return "job=" + Narrow(job); }

// The job session's server and job, or an error set on the call.
struct JobRef {
  Session* session = nullptr;
  std::shared_ptr<Server> server;
  Json* job = nullptr;
};

JobRef FindJobOf(Call& call, CorvaneSession* session, const char* job) {
  JobRef r;
  r.session = call.Sess(session, SessionKind::Job);
  if (!r.session) return r;
  r.server = ServerOf(r.session);
  if (job) r.job = FindJob(*r.server, job);
  return r;
}

const Json* AttributeOf(const Json& job, const std::string& name) {
  return job["attributes"].Find(name);
}

int PreviewName(const char* callName, CorvaneSession* session, const char* job, int32_t page,
                char* name, int32_t* orientation, bool older) {
  Call call(callName, JobDetail(job) + " page=" + std::to_string(page));
  if (call.Fault()) return call.Fault();
  call.Pace();
  JobRef r = FindJobOf(call, session, job);
  if (!r.session) return call.Error();
  if (!job || !name) return call.Done(CORVANE_E_ARGUMENT);
  if (!r.job) return call.Done(CORVANE_E_NOT_FOUND);
  const Json& preview = (*r.job)["previews"][static_cast<std::size_t>(page - 1)];
  if (page < 1 || preview.IsNull()) return call.Done(CORVANE_E_NOT_FOUND);
  // A preview the server names only through the older call.
  if (!older && preview["older"].Bool(false)) return call.Done(CORVANE_E_NOT_FOUND);
  std::string file = preview["file"].Str();
  std::memset(name, 0, 256);
  std::strncpy(name, file.c_str(), 255);
  if (orientation) *orientation = static_cast<int32_t>(preview["orientation"].Int(1));
  return call.Done(0);
}
}  // namespace

extern "C" {

int JOBM_getNumJobs(CorvaneSession* session, int32_t* count, int32_t reserved) {
  Call call("JOBM_getNumJobs");
  if (call.Fault()) return call.Fault();
  Session* s = call.Sess(session, SessionKind::Job);
  if (!s) return call.Error();
  if (!count) return call.Done(CORVANE_E_ARGUMENT);
  *count = static_cast<int32_t>(ServerOf(s)->Section("jobs").Size());
  return call.Done(0);
}

int JOBM_getJobList(CorvaneSession* session, int32_t start, int32_t max,
                    char (*ids)[CORVANE_JOB_ID_SIZE], int32_t* count, int32_t reserved) {
  Call call("JOBM_getJobList", "start=" + std::to_string(start));
  if (call.Fault()) return call.Fault();
  Session* s = call.Sess(session, SessionKind::Job);
  if (!s) return call.Error();
  if (!ids || !count || start < 0 || max < 0) return call.Done(CORVANE_E_ARGUMENT);
  const Json& jobs = ServerOf(s)->Section("jobs");
  int32_t n = 0;
  for (std::size_t i = static_cast<std::size_t>(start); i < jobs.Size() && n < max; ++i)
    WriteId(ids[n++], jobs[i]["id"].Str());
  *count = n;
  return call.Done(0);
}

int JOBM_getJobListWithSelectedAttributes(CorvaneSession* session, int32_t start, int32_t max,
                                          char (*ids)[CORVANE_JOB_ID_SIZE],
                                          const CorvaneSelection* selection,
                                          CorvaneKeyList*** jobs, int32_t* count,
                                          int32_t reserved) {
  Call call("JOBM_getJobListWithSelectedAttributes", "start=" + std::to_string(start));
  if (call.Fault()) return call.Fault();
  Session* s = call.Sess(session, SessionKind::Job);
  if (!s) return call.Error();
  if (!ids || !selection || !jobs || !count || start < 0 || max < 0 || selection->count < 0 ||
      (selection->count > 0 && !selection->names))
    return call.Done(CORVANE_E_ARGUMENT);
  const Json& all = ServerOf(s)->Section("jobs");
  std::vector<CorvaneKeyList*> found;
  for (std::size_t i = static_cast<std::size_t>(start);
       i < all.Size() && i < static_cast<std::size_t>(start) + static_cast<std::size_t>(max); ++i) {
    const Json& job = all[i];
    bool wanted = true;
    std::vector<Attr> entries;
    for (int32_t k = 0; k < selection->count; ++k) {
      if (!selection->names[k]) continue;
      const char* want = selection->values ? selection->values[k] : nullptr;
      const Json* v = AttributeOf(job, selection->names[k]);
      if (want && (!v || !EqualNoCase(v->Str(), want))) wanted = false;
      if (v) {
        Attr a;
        a.name = selection->names[k];
        a.value = v->Str();
        entries.push_back(a);
      }
    }
    if (!wanted) continue;
    WriteId(ids[found.size()], job["id"].Str());
    found.push_back(NewAttributes(entries));
  }
  auto** array = static_cast<CorvaneKeyList**>(
      Sim::Get().NewBlock(sizeof(CorvaneKeyList*) * (found.size() ? found.size() : 1)));
  for (std::size_t i = 0; i < found.size(); ++i) array[i] = found[i];
  *jobs = array;
  *count = static_cast<int32_t>(found.size());
  return call.Done(0);
}

int JOBM_getNumPages(CorvaneSession* session, const char* job, int32_t* pages, int32_t reserved) {
  Call call("JOBM_getNumPages", JobDetail(job));
  if (call.Fault()) return call.Fault();
  JobRef r = FindJobOf(call, session, job);
  if (!r.session) return call.Error();
  if (!job || !pages) return call.Done(CORVANE_E_ARGUMENT);
  if (!r.job) return call.Done(CORVANE_E_NOT_FOUND);
  *pages = static_cast<int32_t>((*r.job)["pages"].Int(0));
  return call.Done(0);
}

int JOBM_getJobAttribute(CorvaneSession* session, const char* job, const char* name, char** text,
                         int32_t reserved) {
  Call call("JOBM_getJobAttribute", JobDetail(job) + " name=" + Narrow(name));
  if (call.Fault()) return call.Fault();
  JobRef r = FindJobOf(call, session, job);
  if (!r.session) return call.Error();
  if (!job || !name || !text) return call.Done(CORVANE_E_ARGUMENT);
  if (!r.job) return call.Done(CORVANE_E_NOT_FOUND);
  const Json* v = AttributeOf(*r.job, name);
  if (!v) return call.Done(CORVANE_E_NO_DATA);
  *text = Sim::Get().NewText(v->Str());
  return call.Done(0);
}

int JOBM_getJobAttributes(CorvaneSession* session, const char* job, CorvaneKeyList** attributes,
                          int32_t reserved) {
  Call call("JOBM_getJobAttributes", JobDetail(job));
  if (call.Fault()) return call.Fault();
  JobRef r = FindJobOf(call, session, job);
  if (!r.session) return call.Error();
  if (!job || !attributes) return call.Done(CORVANE_E_ARGUMENT);
  if (!r.job) return call.Done(CORVANE_E_NOT_FOUND);
  *attributes = NewAttributes(AttrsOf((*r.job)["attributes"]));
  return call.Done(0);
}

int JOBM_setJobAttributes(CorvaneSession* session, const char* job,
                          const CorvaneKeyList* attributes, int32_t reserved) {
  // The log names the keys of the batch (values may be anything: not logged).
  std::string keys;
  if (attributes && attributes->count > 0 && attributes->names)
    for (const Attr& a : ReadKeyList(attributes)) keys += (keys.empty() ? "" : ",") + a.name;
  Call call("JOBM_setJobAttributes", JobDetail(job) + " count=" +
                                         std::to_string(attributes ? attributes->count : -1) +
                                         (keys.empty() ? "" : " keys=" + keys));
  if (call.Fault()) return call.Fault();
  JobRef r = FindJobOf(call, session, job);
  if (!r.session) return call.Error();
  if (!job || !attributes || attributes->count < 0 || (attributes->count > 0 && !attributes->names))
    return call.Done(CORVANE_E_ARGUMENT);
  if (!r.job) return call.Done(CORVANE_E_NOT_FOUND);
  Json* stored = r.job->FindMutable("attributes");
  if (!stored || !stored->IsObject()) stored = &r.job->Set("attributes", Json::MakeObject());
  for (const Attr& a : ReadKeyList(attributes)) stored->Set(a.name, Json::MakeString(a.value));
  return call.Done(0);
}

int JOBM_getJobKeyAttributes(CorvaneSession* session, const char* job, const char* key,
                             CorvaneKeyList** attributes, int32_t reserved) {
  Call call("JOBM_getJobKeyAttributes", JobDetail(job) + " key=" + Narrow(key));
  if (call.Fault()) return call.Fault();
  JobRef r = FindJobOf(call, session, job);
  if (!r.session) return call.Error();
  if (!job || !key || !attributes) return call.Done(CORVANE_E_ARGUMENT);
  if (!r.job) return call.Done(CORVANE_E_NOT_FOUND);
  const Json* v = (*r.job)["keyAttributes"].Find(key);
  if (!v) return call.Done(CORVANE_E_NO_DATA);
  Attr top;
  top.name = key;
  if (v->IsArray()) {
    // Several values come as a nested record.
    top.noValue = true;
    top.nested = true;
    int i = 0;
    for (const Json& e : v->Elements()) {
      Attr a;
      a.name = std::to_string(i++);
      a.value = e.Str();
      top.children.push_back(a);
    }
  } else {
    top.value = v->Str();
  }
  *attributes = NewAttributes({top});
  return call.Done(0);
}

int JOBM_unarchiveJob(CorvaneSession* session, const char* job, char** text, int32_t reserved) {
  Call call("JOBM_unarchiveJob", JobDetail(job));
  if (call.Fault()) return call.Fault();
  JobRef r = FindJobOf(call, session, job);
  if (!r.session) return call.Error();
  if (!job || !text) return call.Done(CORVANE_E_ARGUMENT);
  if (!r.job) return call.Done(CORVANE_E_NOT_FOUND);
  if (!(*r.job)["archived"].Bool(false)) return call.Done(CORVANE_E_FAILED);
  r.job->Set("archived", Json::MakeBool(false));
  *text = Sim::Get().NewText((*r.job)["restoredId"].Str((*r.job)["id"].Str()));
  return call.Done(0);
}

int JOBM_getPreviewFilename2(CorvaneSession* session, const char* job, int32_t page,
                             int32_t width, float scale, int32_t x, int32_t y, int32_t format,
                             char* name, int32_t* orientation, int32_t reserved) {
  return PreviewName("JOBM_getPreviewFilename2", session, job, page, name, orientation, false);
}

int JOBM_getPreviewFilename(CorvaneSession* session, const char* job, int32_t page,
                            int32_t width, float scale, int32_t x, int32_t y, int32_t format,
                            char* name, int32_t reserved) {
  return PreviewName("JOBM_getPreviewFilename", session, job, page, name, nullptr, true);
}

int JOBM_performAction(CorvaneSession* session, const char* const* jobs, int32_t count,
                       int32_t action, int32_t reserved) {
  Call call("JOBM_performAction",
            "action=" + std::to_string(action) + " count=" + std::to_string(count));
  if (call.Fault()) return call.Fault();
  Session* s = call.Sess(session, SessionKind::Job);
  if (!s) return call.Error();
  if (count < 0 || (count > 0 && !jobs)) return call.Done(CORVANE_E_ARGUMENT);
  if (action < 0 || action > CORVANE_JOB_ACTION_LAST) return call.Done(CORVANE_E_ARGUMENT);
  auto server = ServerOf(s);
  for (int32_t i = 0; i < count; ++i)
    if (!jobs[i] || !FindJob(*server, jobs[i])) return call.Done(CORVANE_E_NOT_FOUND);
  Json& list = server->Section("jobs");
  for (int32_t i = 0; i < count; ++i) {
    if (action == CORVANE_JOB_ACTION_DELETE || action == CORVANE_JOB_ACTION_PRINT_AND_DELETE) {
      auto& e = list.MutableElements();
      for (auto it = e.begin(); it != e.end(); ++it)
        if ((*it)["id"].Str() == jobs[i]) {
          e.erase(it);
          break;
        }
      continue;
    }
    Json* job = FindJob(*server, jobs[i]);
    Json* attributes = job->FindMutable("attributes");
    if (!attributes) attributes = &job->Set("attributes", Json::MakeObject());
    attributes->Set("last action", Json::MakeString(std::to_string(action)));
    if (action == CORVANE_JOB_ACTION_PRINT) attributes->Set("status", Json::MakeString("printing"));
    if (action == CORVANE_JOB_ACTION_PROCESS) attributes->Set("status", Json::MakeString("processed"));
  }
  return call.Done(0);
}

int JOBM_recallAndRerip(CorvaneSession* session, const char* job, int8_t keepRaster, int8_t print,
                        int32_t reserved) {
  Call call("JOBM_recallAndRerip", JobDetail(job) + " flags=" + std::to_string(keepRaster) +
                                       "," + std::to_string(print));
  if (call.Fault()) return call.Fault();
  JobRef r = FindJobOf(call, session, job);
  if (!r.session) return call.Error();
  if (!job) return call.Done(CORVANE_E_ARGUMENT);
  if (!r.job) return call.Done(CORVANE_E_NOT_FOUND);
  Json* attributes = r.job->FindMutable("attributes");
  if (!attributes) attributes = &r.job->Set("attributes", Json::MakeObject());
  attributes->Set("status", Json::MakeString(print ? "printing" : "processed"));
  attributes->Set("rerip count",
                  Json::MakeString(std::to_string((*attributes)["rerip count"].Int(0) + 1)));
  return call.Done(0);
}

}  // extern "C"
