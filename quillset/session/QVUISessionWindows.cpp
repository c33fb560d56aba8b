// The session's operations that need the toolkit's windows: option pictures
// from the built-in images and the busy cursor around server fetches.
#include "quillset/session/QVUISessionWindows.h"

#include <wx/bitmap.h>
#include <wx/utils.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/dllapi1_1/images/BuiltinImages.h"
#include "quillset/session/QVUISession.h"

namespace {

// The hook sets the cursor: busy once however often it is asked, standard
// again at the end.
void SessionBusyCursor(bool busy) {
  if (busy) {
    if (!wxIsBusy()) wxBeginBusyCursor();
  } else {
    while (wxIsBusy()) wxEndBusyCursor();
  }
}

}  // namespace

void InstallSessionBusyCursor() { QVUISession::SetBusyCursorHook(&SessionBusyCursor); }

wxBitmap QVUISession::GetOptionBitmap(const String& key, const String& option) const {
  int id = -1;
  if (m_pControlInfo) m_pControlInfo->GetValueIconId(key, option, id);
  if (id == -1) return wxBitmap();
  return GetBuiltinImages().GetBitmapById(id);
}
