#include "platform/workflow/WorkflowClient.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include <wx/filename.h>

#include "platform/os/Module.h"
#include "platform/os/PrivateFiles.h"
#include "platform/os/Settings.h"
#include "platform/workflow/Routewise.h"

namespace qvworkflow {

// ---- narrow texts ---------------------------------------------------------------------------

NarrowText::NarrowText(size_t room) : m_buffer(room ? room : 1, '\0') {}

NarrowText::~NarrowText() { Wipe(); }

void NarrowText::Wipe() {
  // Through a volatile pointer, so that the clearing is not left out.
  volatile char* p = m_buffer.data();
  for (size_t i = 0; i < m_buffer.size(); ++i) p[i] = '\0';
}

void NarrowText::Set(const wxString& text) {
  Wipe();
  const wxScopedCharBuffer utf8 = text.utf8_str();
  size_t n = std::min(utf8.length(), m_buffer.size() - 1);
  // Never cut inside a character.
  while (n > 0 && n < utf8.length() && (static_cast<unsigned char>(utf8.data()[n]) & 0xC0) == 0x80) --n;
  std::memcpy(m_buffer.data(), utf8.data(), n);
  m_buffer[n] = '\0';
  // The converted copy is cleared as well.
  volatile char* q = const_cast<char*>(utf8.data());
  for (size_t i = 0; i < utf8.length(); ++i) q[i] = '\0';
}

// ---- the list -------------------------------------------------------------------------------

namespace {

wxString Cut(const wxString& text) { return text.length() > kEntryTextRoom ? text.Left(kEntryTextRoom) : text; }

}  // namespace

void WorkflowList::Reset(const wxString& none) {
  m_entries.clear();
  m_fetched.clear();
  m_loaded = false;
  WorkflowEntry entry;
  entry.key = entry.name = none;
  m_entries.push_back(entry);
}

bool WorkflowList::Add(int32_t id, const wxString& folder, const wxString& key, const wxString& name) {
  if (m_entries.size() >= kMaxEntries) return false;
  WorkflowEntry entry;
  entry.id = id;
  entry.folder = Cut(folder);
  entry.key = Cut(key);
  entry.name = Cut(name);
  m_entries.push_back(entry);
  return true;
}

WorkflowEntry* WorkflowList::FindByName(const wxString& name) {
  for (WorkflowEntry& entry : m_entries)
    if (entry.name == name) return &entry;
  return nullptr;
}

// ---- files ----------------------------------------------------------------------------------

bool IsPlainBaseName(const wxString& name) {
  return !name.empty() && name != L"." && name.find_first_of(L"/\\:") == wxString::npos && name.Find(L"..") == wxNOT_FOUND;
}

wxString WorkFolder(bool create) {
  const wxFileName settings(qvos::UserConfigPath());
  const wxString base = settings.GetPath();
  if (base.empty() || !wxFileName(base).IsAbsolute()) return wxString();
  const wxString folder = base + L"/Routewise";
  const std::string path(folder.fn_str());
  struct stat st;
  if (!create && ::lstat(path.c_str(), &st) != 0) return wxString();
  // Missing folders above it are made private too; those there are the user's.
  if (!qvos::EnsurePrivateFolder(path, true)) return wxString();
  return folder;
}

wxString WorkFile(const wxString& folder, const wxString& base, const wxString& extension) {
  if (folder.empty() || !IsPlainBaseName(base)) return wxString();
  return folder + L"/" + base + extension;
}

ClientFiles FindClientFiles(bool descriptionNamed, const wxString& descriptionFile) {
  ClientFiles files;
  wxString folder = qvos::ReadSystemSetting(L"/Quillset/Workflow/Folder");
  if (folder.empty() || !wxFileName(folder).IsAbsolute()) return files;
  while (folder.length() > 1 && folder.EndsWith(L"/")) folder.RemoveLast();
  if (descriptionNamed) {
    const wxString name = wxFileName(descriptionFile).GetName();
    if (!IsPlainBaseName(name)) return files;
    files.library = folder + L"/" + name + L".rw2";
    files.editor = folder + L"/" + name + L".set";
  } else {
    files.library = folder + L"/rw2_client" + qvos::SharedLibraryExtension();
    files.editor = folder + L"/rw2_edit.set";
  }
  return files;
}

bool IsTrustedProgramFile(const wxString& path) {
  if (path.empty() || !wxFileName(path).IsAbsolute()) return false;
  struct stat st;
  const std::string p(path.utf8_str());
  if (::stat(p.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  return (st.st_uid == 0 || st.st_uid == ::geteuid()) && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// ---- the operations -------------------------------------------------------------------------

namespace {

// The client library for one operation, with its needed entry points.
struct Loaded {
  qvos::DynamicLibrary library;
  bool ok = false;
  Loaded(const wxString& path, std::initializer_list<const char*> names) {
    if (!IsTrustedProgramFile(path) || !library.Load(path)) return;
    for (const char* name : names)
      if (!library.Symbol(name)) {
        library.Unload();
        return;
      }
    ok = true;
  }
  template <typename F> F Get(const char* name) const { return library.Function<F>(name); }
};

// A session for the length of one operation.
class Session {
 public:
  Session(const Loaded& lib, const Credentials& c) : m_close(lib.Get<RWCloseSessionFn>("RWCloseSession")) {
    auto open = lib.Get<RWOpenSessionFn>("RWOpenSession");
    open(c.address.c_str(), c.user.c_str(), c.password.c_str(), "english", &m_handle, 0);
  }
  ~Session() {
    if (m_handle) m_close(m_handle);
  }
  RWSessionHandle get() const { return m_handle; }

 private:
  RWCloseSessionFn m_close;
  RWSessionHandle m_handle = nullptr;
};

// The list being filled by the enumeration (the library runs on this thread
// and calls back before it returns).
struct Enumeration {
  WorkflowList* list = nullptr;
  wxString folder;
};
Enumeration* g_enumeration = nullptr;

wxString Wide(const char* text) { return text ? wxString::FromUTF8(text) : wxString(); }

int OnWorkflowEnumerated(const RWWorkflowRecord* record, void*, int) {
  Enumeration* e = g_enumeration;
  if (!e || !e->list || !record) return 0;
  const wxString key = Wide(record->key);
  if (!e->list->Add(record->id, Wide(record->folder), key, Wide(record->name))) return 0;
  // An old definition is never reused after a refresh.
  const wxString file = WorkFile(e->folder, key, L".xml");
  if (!file.empty() && wxFileName::FileExists(file)) wxRemoveFile(file);
  return 0;
}

bool Exists(const wxString& path) { return !path.empty() && wxFileName::FileExists(path); }

}  // namespace

int32_t WorkflowClient::RetrieveWorkflows(const Credentials& credentials, WorkflowList& list, const wxString& none) {
  list.Reset(none);
  Loaded lib(m_library, {"RWCloseSession", "RWOpenSession", "RWEnumNetworkPrinters"});
  if (!lib.ok) return kFailed;
  Session session(lib, credentials);
  if (!session.get()) return kFailed;
  Enumeration e;
  e.list = &list;
  e.folder = WorkFolder(false);
  g_enumeration = &e;
  const int result = lib.Get<RWEnumNetworkPrintersFn>("RWEnumNetworkPrinters")(session.get(), OnWorkflowEnumerated,
                                                                                nullptr);
  g_enumeration = nullptr;
  if (result != 0) {
    list.Reset(none);
    return kFailed;
  }
  list.SetLoaded(true);
  WorkFolder(true);
  return kDone;
}

int32_t WorkflowClient::FetchWorkflowData(const Credentials& credentials, WorkflowList& list, const wxString& key,
                                          const JobTexts& job, bool forJob) {
  const wxString path = WorkFile(WorkFolder(true), key, L".xml");
  if (path.empty()) return kFailed;
  // Only a definition this list fetched is used from the disk.
  if (list.WasFetched(key) && Exists(path)) return kDone;
  Loaded lib(m_library, {"RWCloseSession", "RWOpenSession", "RWGetModulesForWorkflow_DIME",
                         "RWGetWorkflowDataForJob_DIME"});
  if (!lib.ok) return kFailed;
  if (Exists(path)) wxRemoveFile(path);
  Session session(lib, credentials);
  if (!session.get()) return kFailed;
  NarrowText narrowKey(kJobTextRoom), narrowPath(4096);
  narrowKey.Set(key);
  narrowPath.Set(path);
  int result;
  if (forJob && *job.jobId.c_str())
    result = lib.Get<RWGetWorkflowDataForJobFn>("RWGetWorkflowDataForJob_DIME")(session.get(), job.jobId.c_str(),
                                                                               narrowPath.c_str(), 0);
  else
    result = lib.Get<RWGetModulesForWorkflowFn>("RWGetModulesForWorkflow_DIME")(session.get(), narrowKey.c_str(),
                                                                               narrowPath.c_str(), 0);
  if (result != 0 || !Exists(path)) return kFailed;
  list.MarkFetched(key);
  return kDone;
}

int32_t WorkflowClient::RunJobAction(const Credentials& credentials, JobAction action, const JobTexts& job,
                                     const wxString& definition, wxString& newId) {
  newId.clear();
  // A job is never deleted or changed without its id.
  if ((action == JobAction::Delete || action == JobAction::SendData || action == JobAction::Duplicate) &&
      !*job.jobId.c_str())
    return kFailed;
  Loaded lib(m_library, {"RWCloseSession", "RWOpenSession", "RWCreateNewJobEx", "RWDuplicateJob",
                         "RWSetWorkflowDataForJob_DIME", "RWDeleteJob"});
  if (!lib.ok) return kFailed;
  Session session(lib, credentials);
  if (!session.get()) return kFailed;
  NarrowText path(4096);
  path.Set(definition);
  NarrowText id(RW_JOB_ID_SIZE);
  int result = 1;
  switch (action) {
    case JobAction::Duplicate:
      result = lib.Get<RWDuplicateJobFn>("RWDuplicateJob")(session.get(), job.jobId.c_str(),
                                                           job.workflowFolder.c_str(), path.c_str(), id.data(), 1);
      break;
    case JobAction::Create:
      std::memcpy(id.data(), job.jobId.c_str(), std::strlen(job.jobId.c_str()) + 1);
      result = lib.Get<RWCreateNewJobExFn>("RWCreateNewJobEx")(session.get(), job.workflowFolder.c_str(),
                                                               job.jobName.c_str(), path.c_str(), id.data());
      break;
    case JobAction::SendData:
      result = lib.Get<RWSetWorkflowDataForJobFn>("RWSetWorkflowDataForJob_DIME")(session.get(), job.jobId.c_str(),
                                                                                  path.c_str());
      break;
    case JobAction::Delete:
      result = lib.Get<RWDeleteJobFn>("RWDeleteJob")(session.get(), job.jobId.c_str());
      break;
  }
  if (result != 0) return kFailed;
  if (action == JobAction::Duplicate || action == JobAction::Create) {
    id.data()[id.room() - 1] = '\0';
    newId = Wide(id.c_str());
    if (newId.empty()) return kFailed;
  }
  return kDone;
}

// ---- the editor -----------------------------------------------------------------------------

namespace {

ProgramStarter g_starter = nullptr;

// Started apart from this process (its parent ends at once, so nothing waits
// for it and nothing is left to reap), without a shell, with no descriptor
// but the standard three.
bool SpawnDetached(const std::vector<wxString>& argv) {
  std::vector<std::string> copies;
  for (const wxString& a : argv) copies.emplace_back(a.utf8_str());
  std::vector<char*> args;
  for (std::string& c : copies) args.push_back(c.data());
  args.push_back(nullptr);
  const long maxFd = ::sysconf(_SC_OPEN_MAX);
  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    ::setsid();
    const pid_t grandchild = ::fork();
    if (grandchild != 0) ::_exit(grandchild < 0 ? 1 : 0);
    for (long fd = 3; fd < (maxFd > 0 ? maxFd : 1024); ++fd) ::close(static_cast<int>(fd));
    ::execv(args[0], args.data());
    ::_exit(127);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

ProgramStarter SetProgramStarter(ProgramStarter starter) {
  ProgramStarter old = g_starter;
  g_starter = starter;
  return old;
}

bool StartEditor(const wxString& editor, const wxString& definition, const wxString& output) {
  if (!IsTrustedProgramFile(editor) || definition.empty() || output.empty()) return false;
  const std::vector<wxString> argv{editor, definition, output};
  return g_starter ? g_starter(argv) : SpawnDetached(argv);
}

}  // namespace qvworkflow
