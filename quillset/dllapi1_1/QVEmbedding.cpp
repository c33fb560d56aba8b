// Embedding the job-settings panel in a host's own window: Init starts the
// toolkit and makes the host record, Init2 keeps the host window, Run wraps
// it (an X11 window id, wxNativeContainerWindow) and builds the panel in it,
// Term2 saves and tears the panel down, Term stops the toolkit. The host's
// GLib main loop runs the toolkit's events and idle work, so no message hooks
// are installed. Also the preload of a started server's images.
#include <new>

#include <X11/Xlib.h>

#include <wx/app.h>
#include <wx/toplevel.h>

#include "quillset/uitext/QVCtrlData.h"
#include "quillset/dllapi1_1/QVMinimalMainUI.h"
#include "quillset/dllapi1_1/QVToolkit.h"
#include "quillset/dllapi1_1/Qv2Module.h"
#include "quillset/images/BuiltinImages.h"
#include "quillset/dllapi1_1/include/qv2/qv2.h"
#include "quillset/qvmanager/QVResourceManager.h"
#include "quillset/qvmanager/QVServer.h"
#include "quillset/session/QVUISession.h"
#include "quillset/session/ui/QVUISessionWindows.h"

struct QVHostRecord {
  uint64_t server = 0;
  QVNativeWindow window = 0;
  QVWindowHandleHolder holder;
};

namespace {

// What the preload reads of a server record.
class PreloadServer : public BitmapPreloadServer {
 public:
  explicit PreloadServer(QVServer& server) : m_server(server) {}
  bool IsBeingDestroyed() const override { return m_server.IsClosing(); }
  void SetLoadingBitmaps(bool loading) override { m_server.SetPreloading(loading); }
  int GetBookletMakerLevel() const override { return m_server.GetBookletMakerVersion(); }

 private:
  QVServer& m_server;
};

// The host window's size in device-independent pixels, from the X server.
wxSize HostWindowSize(QVNativeWindow window) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return wxSize();
  XWindowAttributes attributes;
  wxSize size;
  if (XGetWindowAttributes(display, static_cast<Window>(window), &attributes))
    size = wxSize(attributes.width, attributes.height);
  XCloseDisplay(display);
  return size;
}

void PreloadImages(QVServer* server) {
  // Bitmaps need the toolkit with windows; a console start makes none.
  if (!server || !qvtoolkit::HasWindows()) return;
  PreloadServer adapter(*server);
  GetBuiltinImages().PreloadBitmaps(&adapter);
}

void SetLanguageFont(int language) { QVResourceManager::SetLanguageFont(language); }

struct InstallPreload {
  InstallPreload() {
    SetServerStartHook(&PreloadImages);
    QVUISession::SetLanguageFontHook(&SetLanguageFont);
    InstallSessionWindowServices();
  }
} g_installPreload;

}  // namespace

QV_EXPORT QVHostRecord* Init(void) {
  qvtoolkit::Start(true, false);
  InstallMainUIFactory();
  return new (std::nothrow) QVHostRecord;
}

QV_EXPORT int32_t Init2(QVHostRecord* record, QVNativeWindow window) {
  wxSetAssertHandler(nullptr);
  if (!record) return 0;
  record->window = window;
  if (!qvtoolkit::HasWindows()) return 1;
  wxAppConsole::GetInstance()->CallOnInit();
  return 1;
}

QV_EXPORT int32_t Run(QVHostRecord* record, uint64_t serverIndex, const QVJobRecord* job, int32_t hostMode, void*,
                      int32_t* result) {
  if (!record || !record->window) return 0;
  wxTopLevelWindow* wrapper = record->holder.SetupHandle(record->window);
  wxApp* app = dynamic_cast<wxApp*>(wxAppConsole::GetInstance());
  if (app && wrapper) app->SetTopWindow(wrapper);
  record->server = serverIndex;
  const wxSize host = wrapper ? HostWindowSize(record->window) : wxSize();
  QV1_1CreateDrvUI(serverIndex, job, hostMode, wrapper, result);
  if (wrapper) {
    wrapper->Fit();
    wrapper->SetClientSize(qvtoolkit::EmbeddedClientSize(host.x, host.y, wrapper->GetDPI().x));
    wrapper->Show();
  }
  return 1;
}

QV_EXPORT int32_t Term2(QVHostRecord* record) {
  QV1_1SaveDrvUI(nullptr);
  QV1_1DestroyDrvUI(nullptr);
  if (!record) return 1;
  wxApp* app = dynamic_cast<wxApp*>(wxAppConsole::GetInstance());
  if (app && record->holder.Window()) app->SetTopWindow(nullptr);
  record->holder.Release();
  if (app) app->OnExit();
  return 1;
}

QV_EXPORT int32_t Term(QVHostRecord* record) {
  qvtoolkit::Stop();
  delete record;
  return 1;
}
