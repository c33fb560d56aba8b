#include "quillset/dllapi1_1/QVToolkit.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/nativewin.h>
#include <wx/stdpaths.h>
#include <wx/filename.h>
#include <wx/toplevel.h>

#include "platform/os/LogFile.h"
#include "serverdatamanager/zqsdm/SDMExports.h"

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

// The toolkit's first start with windows in the process asks GTK to leave
// the locale alone (gtk_disable_setlocale), which is as it must be: the
// locale is the host's. When the host has started GTK itself already, GTK
// answers with a warning on standard error that the request comes too late.
// That warning is kept off the host's standard error while the toolkit
// starts; everything else written meanwhile, on any thread, is passed on
// when the start is over.
const char kLateLocaleWarning[] = "gtk_disable_setlocale() must be called before gtk_init()";
bool g_windowsStartedOnce = false;

// What was written, without the warning's line (and the empty line GLib
// writes before it).
std::string WithoutLateLocaleWarning(const std::string& text) {
  std::string kept;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    end = end == std::string::npos ? text.size() : end + 1;
    const std::string line = text.substr(start, end - start);
    if (line.find(kLateLocaleWarning) != std::string::npos) {
      if (kept.size() >= 2 && kept.compare(kept.size() - 2, 2, "\n\n") == 0) kept.pop_back();
      else if (kept == "\n") kept.clear();
    } else {
      kept += line;
    }
    start = end;
  }
  return kept;
}

// Writes what was held back to standard error, the warning left out.
void PassOn(int held) {
  std::string text;
  char buffer[4096];
  ssize_t n;
  lseek(held, 0, SEEK_SET);
  while ((n = read(held, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(n));
  const std::string kept = WithoutLateLocaleWarning(text);
  for (std::size_t done = 0; done < kept.size();) {
    const ssize_t w = write(STDERR_FILENO, kept.data() + done, kept.size() - done);
    if (w <= 0) break;
    done += static_cast<std::size_t>(w);
  }
}

bool InitializeToolkit() {
  // Standard error is held in a memory file while the toolkit starts on GTK
  // that the host started; when that cannot be had, it is not held.
  int saved = -1;
  int held = -1;
  if (!g_windowsStartedOnce && DisplayAvailable() && gdk_display_get_default() != nullptr) {
    std::fflush(stderr);
    saved = dup(STDERR_FILENO);
    held = memfd_create("qv-toolkit-start", MFD_CLOEXEC);
    if (saved < 0 || held < 0 || dup2(held, STDERR_FILENO) < 0) {
      if (saved >= 0) close(saved);
      if (held >= 0) close(held);
      saved = held = -1;
    }
  }
  const bool started = wxInitialize();
  if (started && qvtoolkit::HasWindows()) g_windowsStartedOnce = true;
  if (held >= 0) {
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    PassOn(held);
    close(held);
  }
  return started;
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

// The toolkit's display when it is an X display, else null.
GdkDisplay* XDisplayOfToolkit() {
  GdkDisplay* display = gdk_display_get_default();
  return display && GDK_IS_X11_DISPLAY(display) ? display : nullptr;
}

// The toolkit's record of a foreign window (one of another client) goes; the
// window itself stays. Kept, it would be asked for its geometry once the host
// has destroyed the window.
void ForgetForeignWindow(uint64_t handle) {
  GdkDisplay* display = XDisplayOfToolkit();
  GdkWindow* host = display ? gdk_x11_window_lookup_for_display(display, static_cast<::Window>(handle)) : nullptr;
  if (host && gdk_window_get_window_type(host) == GDK_WINDOW_FOREIGN) gdk_window_destroy_notify(host);
}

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
  // `shown`: the wrapper holds a panel in the host's window; otherwise it
  // only carries the host's window as the parent of a dialog and is never
  // shown there.
  // False, with the wrapper's window not in the host's, when the host's
  // window is gone (or goes meanwhile): its owner deletes the wrapper then.
  bool CreateIn(::Window host, bool shown) {
    GdkDisplay* display = XDisplayOfToolkit();
    if (!display) return false;
    qvtoolkit::XErrorTrap trap;
    GdkWindow* known = gdk_x11_window_lookup_for_display(display, host);
    if (!known || gdk_window_get_window_type(known) == GDK_WINDOW_FOREIGN) {
      if (!Create(static_cast<wxNativeContainerWindowId>(host)) || trap.Failed()) return false;
    } else {
      if (!wxTopLevelWindow::Create(nullptr, wxID_ANY, wxString())) return false;
      gtk_widget_realize(m_widget);
      GdkWindow* own = gtk_widget_get_window(m_widget);
      XReparentWindow(GDK_DISPLAY_XDISPLAY(display), gdk_x11_window_get_xid(own), host, 0, 0);
      if (trap.Failed()) return false;
      gdk_window_add_filter(own, &HostContainer::Destroyed, this);
      // Before the host's widget loses its window, the wrapper leaves it:
      // the wrapper's own windows stay whole until their owner ends them.
      gpointer user = nullptr;
      gdk_window_get_user_data(known, &user);
      if (user && GTK_IS_WIDGET(user)) {
        m_hostWidget = GTK_WIDGET(user);
        g_object_add_weak_pointer(G_OBJECT(m_hostWidget), reinterpret_cast<gpointer*>(&m_hostWidget));
        m_unrealized = g_signal_connect(m_hostWidget, "unrealize", G_CALLBACK(&HostContainer::HostUnrealized), this);
      }
      if (shown) Show();
    }
    // The wrapper's window goes with the host's: the wrapper stays until its
    // owner ends it (the toolkit's own handling would destroy it now).
    g_signal_connect(m_widget, "destroy-event", G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer) -> gboolean {
                       return TRUE;
                     }),
                     nullptr);
    // The host's window is the host's to close: a window manager's close
    // that reaches the wrapper changes nothing.
    Bind(wxEVT_CLOSE_WINDOW, [](wxCloseEvent& event) {
      if (event.CanVeto()) event.Veto();
    });
    return true;
  }
  bool HostGone() const { return m_hostGone; }
  ~HostContainer() override {
    if (!m_hostWidget) return;
    g_signal_handler_disconnect(m_hostWidget, m_unrealized);
    g_object_remove_weak_pointer(G_OBJECT(m_hostWidget), reinterpret_cast<gpointer*>(&m_hostWidget));
  }

  // The host destroyed its window, and the wrapper's window with it: the
  // wrapper and the panel in it stay until their owners end them, so that
  // nothing holds a window that is gone; their own windows are gone already.
  void OnNativeDestroyed() override { m_hostGone = true; }

 private:
  static GdkFilterReturn Destroyed(GdkXEvent* native, GdkEvent* event, gpointer data) {
    if (static_cast<XEvent*>(native)->type == DestroyNotify) {
      gdk_window_remove_filter(event->any.window, &HostContainer::Destroyed, data);
      static_cast<HostContainer*>(data)->OnNativeDestroyed();
    }
    return GDK_FILTER_CONTINUE;
  }

  static void HostUnrealized(GtkWidget*, gpointer data) {
    auto* self = static_cast<HostContainer*>(data);
    GdkWindow* own = self->m_widget ? gtk_widget_get_window(self->m_widget) : nullptr;
    if (own && !gdk_window_is_destroyed(own)) {
      qvtoolkit::XErrorTrap trap;
      Display* display = GDK_WINDOW_XDISPLAY(own);
      const ::Window id = gdk_x11_window_get_xid(own);
      XUnmapWindow(display, id);
      XReparentWindow(display, id, DefaultRootWindow(display), 0, 0);
      XSync(display, False);
      gdk_window_remove_filter(own, &HostContainer::Destroyed, self);
    }
    self->m_hostGone = true;
  }

  bool m_hostGone = false;
  GtkWidget* m_hostWidget = nullptr;  // the host's widget whose window holds the wrapper
  gulong m_unrealized = 0;
};

// The toolkit's own top-level window whose X window the handle names.
wxTopLevelWindow* ToolkitWindowOf(uint64_t handle) {
  for (wxWindow* window : wxTopLevelWindows) {
    auto* top = dynamic_cast<wxTopLevelWindow*>(window);
    GtkWidget* widget = top ? static_cast<GtkWidget*>(top->GetHandle()) : nullptr;
    GdkWindow* own = widget ? gtk_widget_get_window(widget) : nullptr;
    if (own && GDK_IS_X11_WINDOW(own) && gdk_x11_window_get_xid(own) == handle) return top;
  }
  return nullptr;
}

}  // namespace

namespace qvtoolkit {

void Start(bool quietAsserts, bool once) {
  std::lock_guard<std::recursive_mutex> hold(zqsdm::ToolkitStartLock());
  if (quietAsserts) wxSetAssertHandler(nullptr);
  if (!once || !g_sessionHeld) {
    g_started = InitializeToolkit();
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
  std::lock_guard<std::recursive_mutex> hold(zqsdm::ToolkitStartLock());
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
bool IsOwnApp() { return dynamic_cast<QVFrameApp*>(wxAppConsole::GetInstance()) != nullptr; }
bool StartedFlag() { return g_started; }
bool RegisteredJpegHandler() { return g_jpegHandler; }
bool RegisteredPngHandler() { return g_pngHandler; }

XErrorTrap::XErrorTrap() {
  GdkDisplay* display = XDisplayOfToolkit();
  if (!display) return;
  gdk_x11_display_error_trap_push(display);
  m_display = display;
}

XErrorTrap::~XErrorTrap() {
  // Errors of the requests made meanwhile that come later are ignored too.
  if (m_display) gdk_x11_display_error_trap_pop_ignored(static_cast<GdkDisplay*>(m_display));
}

bool XErrorTrap::Failed() {
  if (!m_display) return m_failed;
  auto* display = static_cast<GdkDisplay*>(m_display);
  if (gdk_x11_display_error_trap_pop(display) != 0) m_failed = true;
  gdk_x11_display_error_trap_push(display);
  return m_failed;
}

bool NativeWindowExists(uint64_t handle) {
  GdkDisplay* display = XDisplayOfToolkit();
  if (!display) return true;
  if (!handle) return false;
  XErrorTrap trap;
  XWindowAttributes attributes;
  const bool found = XGetWindowAttributes(GDK_DISPLAY_XDISPLAY(display), static_cast<::Window>(handle), &attributes);
  return found && !trap.Failed();
}

wxSize NativeWindowSize(uint64_t handle) {
  GdkDisplay* display = XDisplayOfToolkit();
  if (!display || !handle) return wxSize();
  XErrorTrap trap;
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(GDK_DISPLAY_XDISPLAY(display), static_cast<::Window>(handle), &attributes) ||
      trap.Failed())
    return wxSize();
  return wxSize(attributes.width, attributes.height);
}

wxSize EmbeddedClientSize(int width, int height, int dpi) {
  if (dpi <= 0) dpi = 96;
  auto scale = [dpi](int v) { return static_cast<int>(std::lround(static_cast<double>(v + 1) * dpi / 96.0)); };
  return wxSize(scale(width), scale(height));
}

}  // namespace qvtoolkit

wxTopLevelWindow* QVWindowHandleHolder::SetupHandle(uint64_t handle, bool embed) {
  if (m_window || !handle || !qvtoolkit::HasWindows()) return m_window;
  // A dialog over a window of the host's own toolkit windows has that window as its parent.
  if (!embed) {
    if (wxTopLevelWindow* own = ToolkitWindowOf(handle)) {
      m_window = own;
      m_handle = handle;
      return m_window;
    }
  }
  auto* window = new HostContainer;
  if (!window->CreateIn(static_cast<::Window>(handle), embed)) {
    qvtoolkit::XErrorTrap trap;
    delete window;
    ForgetForeignWindow(handle);
    return nullptr;
  }
  m_window = window;
  m_owner = true;
  m_handle = handle;
  return m_window;
}

bool QVWindowHandleHolder::HostGone() const {
  auto* container = m_owner ? dynamic_cast<HostContainer*>(m_window) : nullptr;
  return container && container->HostGone();
}

void QVWindowHandleHolder::Release() {
  if (m_owner && m_window) {
    // The host's window stays: only the wrapper and its list entry go (the
    // host may have destroyed its window, and the wrapper's with it).
    qvtoolkit::XErrorTrap trap;
    wxTopLevelWindows.DeleteObject(m_window);
    m_window->GetChildren().Clear();
    delete m_window;
    ForgetForeignWindow(m_handle);
  }
  m_window = nullptr;
  m_owner = false;
  m_handle = 0;
}
