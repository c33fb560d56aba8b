#include "quillset/dllapi1_1/QVToolkit.h"

#include <cmath>
#include <cstdlib>

#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/nativewin.h>
#include <wx/stdpaths.h>
#include <wx/filename.h>
#include <wx/toplevel.h>

#include "platform/os/LogFile.h"

// After the toolkit's headers: X11's None, Bool and Status are macros.
#include <gdk/gdkprivate.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <X11/Xlib.h>

namespace {

bool g_started = false;
int g_references = 0;      // references on the toolkit this library holds
bool g_sessionHeld = false;  // QV1_1BeginSession's one reference is among them
bool g_jpegHandler = false;
bool g_pngHandler = false;
// The log target while this library holds the toolkit, and the one it replaced.
wxLog* g_previousLog = nullptr;
bool g_ownLog = false;

void TakeLog() {
  if (g_ownLog) return;
  wxString app = wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetName();
  g_previousLog = wxLog::SetActiveTarget(new qvos::LogFile(qvos::LogFilePath(app)));
  g_ownLog = true;
}

void GiveLogBack() {
  if (!g_ownLog) return;
  delete wxLog::SetActiveTarget(g_previousLog);
  g_previousLog = nullptr;
  g_ownLog = false;
}

bool DisplayAvailable() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

// The library's application object: no command line of its own.
class QVFrameApp : public wxApp {
 public:
  bool OnInit() override { return true; }
};

// Without a display the toolkit starts as a console application, so the
// headless work (server data, sessions, job settings) still runs.
class QVConsoleApp : public wxAppConsole {
 public:
  bool OnInit() override { return true; }
  int OnRun() override { return 0; }
};

wxAppConsole* MakeApp() {
  if (!wxAppConsole::CheckBuildOptions(WX_BUILD_OPTIONS_SIGNATURE, "libqv2")) return nullptr;
  if (DisplayAvailable()) return new QVFrameApp;
  return new QVConsoleApp;
}

// The factory is installed when the library loads.
struct InstallFactory {
  InstallFactory() { wxApp::SetInitializerFunction(&MakeApp); }
} g_installFactory;

// The wrapper of a host's window. A window of another program (or of no
// toolkit) is wrapped as the toolkit does it. A window of the host's own
// toolkit, in this process, is one the display layer already knows: the
// wrapper's window is put into it by the X server alone, so the display
// layer goes on treating the wrapper as a top-level window (as when a window
// manager frames it) instead of turning it into a child window, which the
// toolkit's top-level code then warns about at every showing, sizing and
// hiding.
class HostContainer : public wxNativeContainerWindow {
 public:
  bool CreateIn(::Window host) {
    GdkDisplay* display = gdk_display_get_default();
    GdkWindow* known = display && GDK_IS_X11_DISPLAY(display) ? gdk_x11_window_lookup_for_display(display, host)
                                                              : nullptr;
    if (!known || gdk_window_get_window_type(known) == GDK_WINDOW_FOREIGN)
      return Create(static_cast<wxNativeContainerWindowId>(host));
    if (!wxTopLevelWindow::Create(nullptr, wxID_ANY, wxString())) return false;
    gtk_widget_realize(m_widget);
    GdkWindow* own = gtk_widget_get_window(m_widget);
    XReparentWindow(GDK_DISPLAY_XDISPLAY(display), gdk_x11_window_get_xid(own), host, 0, 0);
    gdk_window_add_filter(own, &HostContainer::Destroyed, this);
    Show();
    return true;
  }

 private:
  // The host's window went, and the wrapper's window with it.
  static GdkFilterReturn Destroyed(GdkXEvent* native, GdkEvent* event, gpointer data) {
    if (static_cast<XEvent*>(native)->type == DestroyNotify) {
      gdk_window_remove_filter(event->any.window, &HostContainer::Destroyed, data);
      static_cast<HostContainer*>(data)->OnNativeDestroyed();
    }
    return GDK_FILTER_CONTINUE;
  }
};

}  // namespace

namespace qvtoolkit {

void Start(bool quietAsserts, bool once) {
  if (quietAsserts) wxSetAssertHandler(nullptr);
  if (!once || !g_sessionHeld) {
    g_started = wxInitialize();
    if (g_started) {
      if (g_references == 0) TakeLog();
      ++g_references;
      if (once) g_sessionHeld = true;
    }
  }
  if (!g_started || g_jpegHandler) return;
  if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG)) {
    wxImage::AddHandler(new wxJPEGHandler);
    g_jpegHandler = true;
  }
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) {
    wxImage::AddHandler(new wxPNGHandler);
    g_pngHandler = true;
  }
}

void Stop() {
  // The handlers stay while another reference of this library still uses
  // the toolkit; they go before its last release, which would free them itself.
  if (g_references > 1) {
    --g_references;
    wxUninitialize();
    return;
  }
  if (g_jpegHandler) {
    g_jpegHandler = false;
    wxImage::RemoveHandler(wxImage::FindHandler(wxBITMAP_TYPE_JPEG)->GetName());
  }
  if (g_pngHandler) {
    g_pngHandler = false;
    wxImage::RemoveHandler(wxImage::FindHandler(wxBITMAP_TYPE_PNG)->GetName());
  }
  if (g_references > 0) {
    --g_references;
    if (g_references == 0) {
      g_sessionHeld = false;
      GiveLogBack();
    }
    wxUninitialize();
  }
}

bool HasWindows() { return dynamic_cast<wxApp*>(wxAppConsole::GetInstance()) != nullptr; }
bool StartedFlag() { return g_started; }
bool RegisteredJpegHandler() { return g_jpegHandler; }
bool RegisteredPngHandler() { return g_pngHandler; }

wxSize EmbeddedClientSize(int width, int height, int dpi) {
  if (dpi <= 0) dpi = 96;
  auto scale = [dpi](int v) { return static_cast<int>(std::lround(static_cast<double>(v + 1) * dpi / 96.0)); };
  return wxSize(scale(width), scale(height));
}

}  // namespace qvtoolkit

wxTopLevelWindow* QVWindowHandleHolder::SetupHandle(uint64_t handle) {
  if (m_window || !handle || !qvtoolkit::HasWindows()) return m_window;
  auto* window = new HostContainer;
  if (!window->CreateIn(static_cast<::Window>(handle))) {
    delete window;
    return nullptr;
  }
  m_window = window;
  m_owner = true;
  m_handle = handle;
  return m_window;
}

void QVWindowHandleHolder::Release() {
  if (m_owner && m_window) {
    // The host's window stays: only the wrapper and its list entry go.
    wxTopLevelWindows.DeleteObject(m_window);
    m_window->GetChildren().Clear();
    delete m_window;
    // The toolkit's record of the host's window goes too (the window itself
    // stays): kept, it would be asked for its geometry once the host has
    // destroyed the window, and the toolkit ends the process on that error.
    GdkDisplay* display = gdk_display_get_default();
    GdkWindow* host = display && GDK_IS_X11_DISPLAY(display)
                          ? gdk_x11_window_lookup_for_display(display, static_cast<::Window>(m_handle))
                          : nullptr;
    if (host && gdk_window_get_window_type(host) == GDK_WINDOW_FOREIGN) gdk_window_destroy_notify(host);
  }
  m_window = nullptr;
  m_owner = false;
  m_handle = 0;
}
