// The workflow tab's side of the Routewise workflow system: where the client
// library and the editor are, the private work folder and its files, the
// workflow list, and the operations, each of which loads the client library
// anew by its absolute path and frees it before it returns.
#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <vector>

#include <wx/string.h>

namespace qvworkflow {

constexpr int32_t kDone = 0;
constexpr int32_t kFailed = static_cast<int32_t>(0x80000000u);
// The workflow list: the None entry and at most 255 workflows.
constexpr size_t kMaxEntries = 256;
constexpr size_t kEntryTextRoom = 255;
constexpr size_t kCredentialRoom = 128;
constexpr size_t kJobTextRoom = 256;

// A narrow (UTF-8) copy of a text in a buffer of fixed room: cut on a
// character boundary, always terminated, wiped when it goes.
class NarrowText {
 public:
  explicit NarrowText(size_t room);
  ~NarrowText();
  NarrowText(const NarrowText&) = delete;
  NarrowText& operator=(const NarrowText&) = delete;
  void Set(const wxString& text);
  void Wipe();
  const char* c_str() const { return m_buffer.data(); }
  char* data() { return m_buffer.data(); }
  size_t room() const { return m_buffer.size(); }

 private:
  std::vector<char> m_buffer;
};

// The workflow system's address, user name and password; the copies are
// wiped when the credentials go.
struct Credentials {
  NarrowText address{kCredentialRoom};
  NarrowText user{kCredentialRoom};
  NarrowText password{kCredentialRoom};
};

struct WorkflowEntry {
  int32_t id = 0;  // 0: None, or a workflow that cannot be edited
  bool edited = false;
  wxString folder;
  wxString key;
  wxString name;
};

// Entry 0 is None; entries 1 to 255 the workflows as the library reported them.
class WorkflowList {
 public:
  // Only the None entry (id 0, no folder, key and name `none`); the
  // definitions fetched so far are forgotten.
  void Reset(const wxString& none);
  // The next workflow, its texts cut to 255 characters; false when the list is full.
  bool Add(int32_t id, const wxString& folder, const wxString& key, const wxString& name);
  const std::vector<WorkflowEntry>& Entries() const { return m_entries; }
  std::vector<WorkflowEntry>& Entries() { return m_entries; }
  // The first entry of that exact name; none.
  WorkflowEntry* FindByName(const wxString& name);
  // Whether this list fetched the key's definition since it was filled: a
  // definition file found on disk is not trusted otherwise.
  bool WasFetched(const wxString& key) const { return m_fetched.count(key) != 0; }
  void MarkFetched(const wxString& key) { m_fetched.insert(key); }
  // Whether the last refill reached the workflow system.
  bool IsLoaded() const { return m_loaded; }
  void SetLoaded(bool loaded) { m_loaded = loaded; }

 private:
  std::vector<WorkflowEntry> m_entries;
  std::set<wxString> m_fetched;
  bool m_loaded = false;
};

// A base name from the workflow system names a file inside the work folder
// only when it is not empty and holds no path separator, drive colon or "..".
bool IsPlainBaseName(const wxString& name);

// The per-user work folder, "Routewise" in the user's settings folder, made
// with its parents and kept private (0700, owned by the user, no symbolic
// link); empty when it cannot be made so. `create` false: the path only
// when it already is such a folder.
wxString WorkFolder(bool create);
// work folder / base + extension; empty when the base is not plain.
wxString WorkFile(const wxString& folder, const wxString& base, const wxString& extension);

// The client library and editor: in the folder that the machine-wide setting
// "/Quillset/Workflow/Folder" names (absolute only), the description's name
// with ".rw2" and ".set" for the driver hosts, else "rw2_client.so" and
// "rw2_edit.set". Empty paths when the setting is missing or relative, or
// the description name is not plain.
struct ClientFiles {
  wxString library;
  wxString editor;
};
ClientFiles FindClientFiles(bool descriptionNamed, const wxString& descriptionFile);
// An absolute regular file owned by the super-user or the user and writable
// by no one else: only such a file is loaded or started.
bool IsTrustedProgramFile(const wxString& path);

// The job texts of an operation.
struct JobTexts {
  NarrowText jobId{kJobTextRoom};
  NarrowText workflowFolder{kJobTextRoom};
  NarrowText jobName{kJobTextRoom};
};

enum class JobAction : int { Duplicate = 1, Create = 2, SendData = 3, Delete = 4 };

class WorkflowClient {
 public:
  explicit WorkflowClient(const wxString& libraryPath) : m_library(libraryPath) {}

  // Refills the list from the library: None first, then each reported
  // workflow (the first 255); the definition file of every listed key is
  // deleted. The work folder is made once the list came. kFailed when the
  // library or its entry points are missing or no session opens: the list
  // then holds only None.
  int32_t RetrieveWorkflows(const Credentials& credentials, WorkflowList& list, const wxString& none);
  // Makes sure the key's definition file exists: a file this list fetched is
  // used as it is; else the job's workflow data (`forJob` with a job id) or
  // the workflow's definition is downloaded into it.
  int32_t FetchWorkflowData(const Credentials& credentials, WorkflowList& list, const wxString& key,
                            const JobTexts& job, bool forJob);
  // The job action; `definition` is the file sent with it. A new id (create,
  // duplicate) comes back in `newId`. kFailed when no session opens, the
  // call is refused, or a delete has no job id.
  int32_t RunJobAction(const Credentials& credentials, JobAction action, const JobTexts& job,
                       const wxString& definition, wxString& newId);

  const wxString& LibraryPath() const { return m_library; }

 private:
  wxString m_library;
};

// Starts the editor by its absolute path with the definition and output
// files as its arguments: no shell, not waited for. False when it is not a
// trusted program file or does not start.
using ProgramStarter = bool (*)(const std::vector<wxString>& argv);
ProgramStarter SetProgramStarter(ProgramStarter starter);
bool StartEditor(const wxString& editor, const wxString& definition, const wxString& output);

}  // namespace qvworkflow
