// The job-settings library's module: where it lives on disk.
#include "quillset/dllapi1_1/Qv2Module.h"

#include "platform/os/Module.h"

namespace {
int g_moduleAnchor;
}

wxString QvGetModuleFolder() {
  static const wxString folder = qvos::ModuleFolderOf(&g_moduleAnchor);
  return folder;
}
