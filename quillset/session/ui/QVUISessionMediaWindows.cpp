// The host's native window as a toolkit window, for the media dialogs made
// over it.
#include <wx/nativewin.h>

#include "quillset/session/QVUISession.h"

wxWindow* QVUISession::WrapNativeParent(void* handle) {
  if (!handle) return nullptr;
#if defined(wxHAS_NATIVE_CONTAINER_WINDOW) && defined(__WXGTK__)
  // The handle is the X11 id of the host's window; the object joins the
  // toolkit's top-level list and leaves the native window alone when it goes.
  auto* window = new wxNativeContainerWindow();
  if (!window->Create(static_cast<wxNativeContainerWindowId>(reinterpret_cast<uintptr_t>(handle)))) {
    delete window;
    return nullptr;
  }
  return window;
#else
  return nullptr;
#endif
}
