// Embedding the job-settings panel in a host's own window: Init starts the
// toolkit and makes the host record, Init2 keeps the host window, Run wraps
// it (an X11 window id, wxNativeContainerWindow) and builds the panel in it,
// Term2 saves and tears the panel down, Term stops the toolkit. The host's
// GLib main loop runs the toolkit's events and idle work, so no message hooks
// are installed. Also the preload of a started server's images.
#include <memory>
#include <new>
#include <unordered_set>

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
#include "quillset/ui/mainwindow/QVFrame.h"
#include "quillset/uibase/controls/Dialog.h"

// After the library's headers: X11's None, Bool and Status are macros.
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <X11/Xlib.h>

namespace {

// The wrapper and the panel in it take the client size. The panel first:
// the toolkit keeps a window at least as large as what it holds.
void FitToHost(wxTopLevelWindow* wrapper, const wxSize& size) {
  for (wxWindow* child : wrapper->GetChildren())
    if (!child->IsTopLevel()) child->SetSize(wxRect(wxPoint(0, 0), size));
  wrapper->SetClientSize(size);
}

// The wrapper follows the host window's size: the toolkit's connection asks
// for the host window's structure notices and each new size of it sizes the
// wrapper (and with it the panel) as Run did.
class HostSizeFollower {
 public:
  HostSizeFollower(wxTopLevelWindow* wrapper, QVNativeWindow host) : m_wrapper(wrapper), m_id(host) {
    GdkDisplay* display = gdk_display_get_default();
    if (!display || !GDK_IS_X11_DISPLAY(display)) return;
    m_host = gdk_x11_window_foreign_new_for_display(display, static_cast<Window>(host));
    if (!m_host) return;
    gdk_window_set_events(m_host, static_cast<GdkEventMask>(gdk_window_get_events(m_host) | GDK_STRUCTURE_MASK));
    gdk_window_add_filter(m_host, &HostSizeFollower::Filter, this);
  }
  ~HostSizeFollower() {
    if (!m_host) return;
    gdk_window_remove_filter(m_host, &HostSizeFollower::Filter, this);
    g_object_unref(m_host);
  }
  HostSizeFollower(const HostSizeFollower&) = delete;
  HostSizeFollower& operator=(const HostSizeFollower&) = delete;

 private:
  static GdkFilterReturn Filter(GdkXEvent* native, GdkEvent*, gpointer data) {
    auto* self = static_cast<HostSizeFollower*>(data);
    const XEvent* event = static_cast<const XEvent*>(native);
    if (event->type == ConfigureNotify && event->xconfigure.window == static_cast<Window>(self->m_id)) {
      const wxSize size =
          qvtoolkit::EmbeddedClientSize(event->xconfigure.width, event->xconfigure.height, self->m_wrapper->GetDPI().x);
      if (size != self->m_wrapper->GetClientSize()) FitToHost(self->m_wrapper, size);
    }
    return GDK_FILTER_CONTINUE;
  }

  wxTopLevelWindow* m_wrapper;
  QVNativeWindow m_id;
  GdkWindow* m_host = nullptr;
};

}  // namespace

struct QVHostRecord {
  uint64_t server = 0;
  QVNativeWindow window = 0;
  QVWindowHandleHolder holder;
  std::unique_ptr<HostSizeFollower> follower;
};

namespace {

// The host records Init made and Term has not freed: a record is looked up
// here before it is read, so one freed already, or an address that is no
// record, is refused.
std::unordered_set<const QVHostRecord*>& LiveRecords() {
  static std::unordered_set<const QVHostRecord*> records;
  return records;
}
bool IsLiveRecord(const QVHostRecord* record) { return record && LiveRecords().count(record) != 0; }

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
  QVHostRecord* record = new (std::nothrow) QVHostRecord;
  if (record) LiveRecords().insert(record);
  return record;
}

QV_EXPORT int32_t Init2(QVHostRecord* record, QVNativeWindow window) {
  wxSetAssertHandler(nullptr);
  if (!IsLiveRecord(record)) return 0;
  record->window = window;
  if (!qvtoolkit::HasWindows()) return 1;
  wxAppConsole::GetInstance()->CallOnInit();
  return 1;
}

QV_EXPORT int32_t Run(QVHostRecord* record, uint64_t serverIndex, const QVJobRecord* job, int32_t hostMode, void*,
                      int32_t* result) {
  if (!IsLiveRecord(record) || !record->window) return 0;
  wxTopLevelWindow* wrapper = record->holder.SetupHandle(record->window);
  wxApp* app = dynamic_cast<wxApp*>(wxAppConsole::GetInstance());
  if (app && wrapper) app->SetTopWindow(wrapper);
  record->server = serverIndex;
  const wxSize host = wrapper ? HostWindowSize(record->window) : wxSize();
  QV1_1CreateDrvUI(serverIndex, job, hostMode, wrapper, result);
  if (wrapper) {
    // The panel fills whatever area the host gives it: no minimum of its own
    // keeps it larger than the host's window.
    for (wxWindow* child : wrapper->GetChildren())
      if (!child->IsTopLevel()) child->SetMinSize(wxDefaultSize);
    wrapper->Fit();
    FitToHost(wrapper, qvtoolkit::EmbeddedClientSize(host.x, host.y, wrapper->GetDPI().x));
    wrapper->Show();
    record->follower = std::make_unique<HostSizeFollower>(wrapper, record->window);
    // The panel's dialogs disable the wrapper while they are open.
    CUDialog::SetEmbeddingHost(wrapper, wrapper);
    // The keyboard focus starts in the panel, on its page's first control.
    for (wxWindow* child : wrapper->GetChildren())
      if (auto* frame = dynamic_cast<QVFrame*>(child))
        frame->FocusFirstControl();
      else if (!child->IsTopLevel() && child->AcceptsFocusFromKeyboard())
        child->SetFocus();
  }
  return 1;
}

QV_EXPORT int32_t Term2(QVHostRecord* record) {
  // A record that is not live (freed by Term, or no record) changes nothing.
  if (record && !IsLiveRecord(record)) return 0;
  QV1_1SaveDrvUI(nullptr);
  QV1_1DestroyDrvUI(nullptr);
  if (!record) return 1;
  CUDialog::SetEmbeddingHost(nullptr, nullptr);
  record->follower.reset();
  wxApp* app = dynamic_cast<wxApp*>(wxAppConsole::GetInstance());
  if (app && record->holder.Window()) app->SetTopWindow(nullptr);
  record->holder.Release();
  // What the teardown left for the toolkit's idle time (windows deleted
  // later, their unmapping) runs now, while the host's window still stands:
  // after Term2 the host may destroy it, and the toolkit ends the process on
  // a request for a window that is gone.
  if (app) {
    app->ProcessPendingEvents();
    app->ProcessIdle();
  }
  if (GdkDisplay* display = gdk_display_get_default()) gdk_display_sync(display);
  if (app) app->OnExit();
  return 1;
}

QV_EXPORT int32_t Term(QVHostRecord* record) {
  // A record freed already, or an address that is no record, changes nothing:
  // a second Term neither frees it again nor releases the toolkit again.
  if (record && LiveRecords().erase(record) == 0) return 0;
  qvtoolkit::Stop();
  delete record;
  return 1;
}
