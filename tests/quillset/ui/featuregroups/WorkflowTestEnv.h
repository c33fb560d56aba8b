// The workflow system the workflow tests talk to: our stand-in client
// library and its editor, under both the plain and the driver-host names, in
// a folder the machine-wide settings name; the fixture copied beside them
// and the call log.
#pragma once

#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include <wx/filefn.h>
#include <wx/filename.h>

#include "tests/support/TestEnv.h"

namespace workflowtest {

struct WorkflowSystem {
  wxString lib;      // the folder of the library and editor
  wxString fixture;  // the fixture the library reads
  wxString log;      // the library's call log
};

// Places the system under `dir`; false when a file could not be written.
inline bool PlaceWorkflowSystem(const qvtest::TempDir& dir, WorkflowSystem& out) {
  out.lib = dir.File("lib");
  if (!wxFileName::Mkdir(out.lib, 0755, wxPATH_MKDIR_FULL)) return false;
  for (const char* name : {"rw2_client.so", "WORKFLOW.rw2", "rw2_edit.set", "WORKFLOW.set"}) {
    const bool library = std::string(name).find(".set") == std::string::npos;
    if (!wxCopyFile(library ? QV_WORKFLOW_STANDIN : QV_WORKFLOW_EDITOR, out.lib + "/" + name)) return false;
    ::chmod((out.lib + "/" + name).utf8_str(), 0755);
  }
  const wxString system = dir.File("system.ini");
  if (!qvtest::WriteFile(system, "[Quillset/Workflow]\nFolder=" + std::string(out.lib.utf8_str()) + "\n")) return false;
  setenv("QV_SYSTEM_CONFIG", system.utf8_str(), 1);
  out.fixture = dir.File("routewise.txt");
  if (!qvtest::WriteFile(out.fixture, qvtest::ReadFile(qvtest::Fixture("workflow/routewise.txt")))) return false;
  setenv("QV_WORKFLOW_FIXTURE", out.fixture.utf8_str(), 1);
  out.log = dir.File("calls.log");
  setenv("QV_WORKFLOW_LOG", out.log.utf8_str(), 1);
  return true;
}

inline void RemoveWorkflowSystem() {
  for (const char* name : {"QV_SYSTEM_CONFIG", "QV_WORKFLOW_FIXTURE", "QV_WORKFLOW_LOG"}) unsetenv(name);
}

}  // namespace workflowtest
