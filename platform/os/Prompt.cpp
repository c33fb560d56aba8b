/*
 * Sends a prompt to the installed hook, else to the registered message box, else to the log with a
 * default answer. Hook and box are shared between threads under one mutex. The box is used only on
 * the main thread of a GUI application.
 */
#include "platform/os/Prompt.h"

#include <mutex>

#include <wx/app.h>
#include <wx/defs.h>
#include <wx/log.h>
#include <wx/thread.h>

namespace qvos {

namespace {
std::mutex g_lock;
PromptHook& Hook() {
  static PromptHook hook;
  return hook;
}
PromptBox g_box = nullptr;
}  // namespace

void SetPromptBox(PromptBox box) {
  std::lock_guard<std::mutex> guard(g_lock);
  g_box = box;
}

PromptHook SetPromptHook(PromptHook hook) {
  std::lock_guard<std::mutex> guard(g_lock);
  PromptHook old = std::move(Hook());
  Hook() = std::move(hook);
  return old;
}

int DefaultAnswer(long style) {
  if (style & wxYES_NO) return (style & wxNO_DEFAULT) ? wxNO : wxYES;
  if ((style & wxCANCEL) && (style & wxCANCEL_DEFAULT)) return wxCANCEL;
  return wxOK;
}

int ShowPrompt(const wxString& message, const wxString& caption, long style, wxWindow* parent) {
  PromptHook hook;
  PromptBox box;
  {
    // Both are copied under the lock and called after its release, so a hook may itself raise a
    // prompt or replace the hook without deadlock.
    std::lock_guard<std::mutex> guard(g_lock);
    hook = Hook();
    box = g_box;
  }
  PromptRequest request{message, caption, style, parent};
  if (hook) return hook(request);
  wxAppConsole* app = wxAppConsole::GetInstance();
  if (box && app && app->IsGUI() && wxIsMainThread()) return box(request);
  wxLogMessage("%s: %s", caption, message);
  return DefaultAnswer(style);
}

}  // namespace qvos
