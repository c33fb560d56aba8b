// The default prompt's message box, registered when a program with windows
// starts.
#include <wx/msgdlg.h>

#include "platform/os/Prompt.h"

namespace qvos {

namespace {

int ShowMessageBox(const PromptRequest& r) {
  return wxMessageBox(r.message, r.caption, r.style ? r.style : wxOK, r.parent);
}

const bool g_registered = (SetPromptBox(&ShowMessageBox), true);

}  // namespace

}  // namespace qvos
