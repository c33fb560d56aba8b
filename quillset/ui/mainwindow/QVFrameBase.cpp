/*
 * Finds a settings frame by climbing a window's parents or through a session's UI manager; either
 * way, no match gives null.
 */
#include "quillset/ui/mainwindow/QVFrameBase.h"

#include <wx/filename.h>
#include <wx/window.h>

#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/session/QVUISession.h"
#include "quillset/registry/QVCtrlData.h"

QVFrameBase* FindFrameOf(wxWindow* window) {
  // The climb starts at the window itself, so a frame finds itself.
  for (wxWindow* w = window; w; w = w->GetParent())
    if (auto* frame = dynamic_cast<QVFrameBase*>(w)) return frame;
  return nullptr;
}

QVFrameBase* FrameOfSession(int session) {
  QVUISession* s = GetUISession(session);
  QVUIManager* manager = s ? s->GetUIManager() : nullptr;
  // A main UI of another class also gives null.
  return manager ? dynamic_cast<QVFrameBase*>(manager->GetMainUI()) : nullptr;
}

bool QVFrameBase::HasBookletMakerHelp() const { return wxFileName::FileExists(GetBookletMakerHelpPath()); }
