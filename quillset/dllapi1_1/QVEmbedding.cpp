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

#include "quillset/Qvcc/ZQClasses/ZQServices.h"
#include "quillset/registry/QVCtrlData.h"
#include "quillset/dllapi1_1/QVMinimalMainUI.h"
#include "quillset/dllapi1_1/QVToolkit.h"
#include "quillset/dllapi1_1/Qv2Module.h"
#include "quillset/images/BuiltinImages.h"
#include "qv2/qv2.h"
#include "quillset/qvmanager/QVResourceManager.h"
#include "quillset/qvmanager/QVServer.h"
#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/session/QVUISession.h"
#include "quillset/session/ui/QVUISessionWindows.h"
#include "quillset/ui/mainwindow/QVFrame.h"
#include "quillset/uibase/controls/Dialog.h"
#include "quillset/uitext/Translate.h"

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
    qvtoolkit::XErrorTrap trap;
    m_host = gdk_x11_window_foreign_new_for_display(display, static_cast<Window>(host));
    if (!m_host) return;
    gdk_window_set_events(m_host, static_cast<GdkEventMask>(gdk_window_get_events(m_host) | GDK_STRUCTURE_MASK));
    gdk_window_add_filter(m_host, &HostSizeFollower::Filter, this);
  }
  ~HostSizeFollower() {
    if (!m_host) return;
    qvtoolkit::XErrorTrap trap;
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

// The keyboard between the panel and a host whose window belongs to this
// process's own toolkit (one of the host's widgets holds the panel, its
// slot): Tab from the panel's last control (Shift+Tab from its first) goes on
// to the host's next (previous) widget, and the host's own Tab that comes to
// the slot goes on into the panel's first (last) control. The X input focus
// follows: on the wrapper while the panel has the keyboard, on the host's
// window otherwise; a key the X server hands the wrapper only because the
// pointer is over it goes on to the window that has the focus. Another
// program's window (or one of no toolkit) gets nothing of this.
class HostKeyboard {
 public:
  HostKeyboard(wxTopLevelWindow* wrapper, QVNativeWindow host) {
    GdkDisplay* display = gdk_display_get_default();
    if (!wrapper || !display || !GDK_IS_X11_DISPLAY(display)) return;
    GdkWindow* slot = gdk_x11_window_lookup_for_display(display, static_cast<Window>(host));
    if (!slot || gdk_window_get_window_type(slot) == GDK_WINDOW_FOREIGN) return;
    gpointer user = nullptr;
    gdk_window_get_user_data(slot, &user);
    GtkWidget* panel = static_cast<GtkWidget*>(wrapper->GetHandle());
    if (!user || !GTK_IS_WIDGET(user) || !GTK_IS_WINDOW(panel)) return;
    GtkWidget* top = gtk_widget_get_toplevel(GTK_WIDGET(user));
    if (!GTK_IS_WINDOW(top) || top == panel) return;
    m_slot = GTK_WIDGET(user);
    m_host = top;
    m_panel = panel;
    g_object_add_weak_pointer(G_OBJECT(m_panel), reinterpret_cast<gpointer*>(&m_panel));
    g_object_add_weak_pointer(G_OBJECT(m_slot), reinterpret_cast<gpointer*>(&m_slot));
    g_object_add_weak_pointer(G_OBJECT(m_host), reinterpret_cast<gpointer*>(&m_host));
    // The slot is a stop of the host's traversal: the panel's.
    m_slotCouldFocus = gtk_widget_get_can_focus(m_slot);
    gtk_widget_set_can_focus(m_slot, TRUE);
    m_slotFocus = g_signal_connect(m_slot, "focus", G_CALLBACK(&HostKeyboard::OnSlotFocus), this);
    m_slotIn = g_signal_connect(m_slot, "focus-in-event", G_CALLBACK(&HostKeyboard::OnSlotFocusIn), this);
    m_slotOut = g_signal_connect(m_slot, "focus-out-event", G_CALLBACK(&HostKeyboard::OnSlotFocusOut), this);
    m_slotPress = g_signal_connect(m_slot, "key-press-event", G_CALLBACK(&HostKeyboard::OnSlotKey), this);
    m_slotRelease = g_signal_connect(m_slot, "key-release-event", G_CALLBACK(&HostKeyboard::OnSlotKey), this);
    m_panelFocus = g_signal_connect(m_panel, "focus", G_CALLBACK(&HostKeyboard::OnPanelFocus), this);
    // Before the toolkit's own key handling of the wrapper ("event" comes
    // before the events' own signals).
    m_panelPress = g_signal_connect(m_panel, "event", G_CALLBACK(&HostKeyboard::PassKey), this);
  }
  ~HostKeyboard() {
    if (m_panel) {
      g_signal_handler_disconnect(m_panel, m_panelFocus);
      g_signal_handler_disconnect(m_panel, m_panelPress);
      g_object_remove_weak_pointer(G_OBJECT(m_panel), reinterpret_cast<gpointer*>(&m_panel));
    }
    if (m_slot) {
      g_signal_handler_disconnect(m_slot, m_slotFocus);
      g_signal_handler_disconnect(m_slot, m_slotIn);
      g_signal_handler_disconnect(m_slot, m_slotOut);
      g_signal_handler_disconnect(m_slot, m_slotPress);
      g_signal_handler_disconnect(m_slot, m_slotRelease);
      gtk_widget_set_can_focus(m_slot, m_slotCouldFocus);
      g_object_remove_weak_pointer(G_OBJECT(m_slot), reinterpret_cast<gpointer*>(&m_slot));
    }
    if (m_host) g_object_remove_weak_pointer(G_OBJECT(m_host), reinterpret_cast<gpointer*>(&m_host));
  }
  HostKeyboard(const HostKeyboard&) = delete;
  HostKeyboard& operator=(const HostKeyboard&) = delete;

  // The panel's control with the focus keeps it; the slot is the host's
  // focus, and the panel takes the keyboard when the host's window is active.
  void Start() {
    if (!m_slot || !m_host) return;
    Moving moving(m_moving);
    gtk_widget_grab_focus(m_slot);
    if (gtk_window_is_active(GTK_WINDOW(m_host))) FocusX(Own());
  }

 private:
  struct Moving {
    explicit Moving(bool& flag) : m_flag(flag), m_was(flag) { flag = true; }
    ~Moving() { m_flag = m_was; }
    bool& m_flag;
    bool m_was;
  };
  static bool IsTab(GtkDirectionType direction) {
    return direction == GTK_DIR_TAB_FORWARD || direction == GTK_DIR_TAB_BACKWARD;
  }

  // The panel's traversal: within the panel as ever; past its end, on into
  // the host instead of starting over.
  static gboolean OnPanelFocus(GtkWidget* panel, GtkDirectionType direction, gpointer data) {
    auto* self = static_cast<HostKeyboard*>(data);
    if (self->m_moving || !IsTab(direction) || !self->m_slot || !self->m_host) return FALSE;
    GtkWidget* child = gtk_bin_get_child(GTK_BIN(panel));
    if (child && gtk_widget_child_focus(child, direction)) return TRUE;
    self->GiveKeyboard(direction);
    return TRUE;
  }

  // The host's traversal came to the slot: on into the panel.
  static gboolean OnSlotFocus(GtkWidget*, GtkDirectionType direction, gpointer data) {
    auto* self = static_cast<HostKeyboard*>(data);
    if (self->m_moving || !IsTab(direction)) return FALSE;
    self->TakeKeyboard(direction);
    return TRUE;
  }
  // The slot took the host's focus otherwise (a click, the host's window
  // activated): the panel takes the keyboard as it left it.
  static gboolean OnSlotFocusIn(GtkWidget*, GdkEventFocus*, gpointer data) {
    auto* self = static_cast<HostKeyboard*>(data);
    if (!self->m_moving) self->FocusX(self->Own());
    return FALSE;
  }
  // The host moved its focus away from the slot: the keyboard is the host's.
  static gboolean OnSlotFocusOut(GtkWidget*, GdkEventFocus*, gpointer data) {
    auto* self = static_cast<HostKeyboard*>(data);
    if (!self->m_moving && self->m_host) self->FocusX(gtk_widget_get_window(self->m_host));
    return FALSE;
  }

  // A key that reached the wrapper while the host's window has the X focus
  // (the pointer was over the panel) is the host's.
  static gboolean PassKey(GtkWidget*, GdkEvent* event, gpointer data) {
    auto* self = static_cast<HostKeyboard*>(data);
    const bool key = event->type == GDK_KEY_PRESS || event->type == GDK_KEY_RELEASE;
    if (!key || !self->m_host || !self->Own()) return FALSE;
    GdkWindow* host = gtk_widget_get_window(self->m_host);
    if (!host) return FALSE;
    Window focus = 0;
    int revert = 0;
    qvtoolkit::XErrorTrap trap;
    XGetInputFocus(GDK_WINDOW_XDISPLAY(self->Own()), &focus, &revert);
    if (focus != gdk_x11_window_get_xid(host)) return FALSE;
    // While the slot is the host's focus the keys are the panel's.
    if (self->m_slot && gtk_window_get_focus(GTK_WINDOW(self->m_host)) == self->m_slot) {
      self->FocusX(self->Own());
      return FALSE;
    }
    Deliver(self->m_host, event);
    return TRUE;
  }
  // The host's window sent the slot a key: the panel's.
  static gboolean OnSlotKey(GtkWidget*, GdkEvent* event, gpointer data) {
    auto* self = static_cast<HostKeyboard*>(data);
    if (self->m_moving || !self->Own()) return FALSE;
    self->FocusX(self->Own());
    Deliver(self->m_panel, event);
    return TRUE;
  }
  // The key event as the window's own.
  static void Deliver(GtkWidget* window, GdkEvent* event) {
    GdkWindow* target = window ? gtk_widget_get_window(window) : nullptr;
    if (!target) return;
    GdkEvent* copy = gdk_event_copy(event);
    g_object_unref(copy->key.window);
    copy->key.window = GDK_WINDOW(g_object_ref(target));
    gtk_widget_event(window, copy);
    gdk_event_free(copy);
  }

  void TakeKeyboard(GtkDirectionType direction) {
    if (!m_slot || !m_panel) return;
    {
      Moving moving(m_moving);
      if (!gtk_widget_is_focus(m_slot)) gtk_widget_grab_focus(m_slot);
      // From the host's previous widget the panel's first control; from its
      // next widget the panel's last.
      gtk_window_set_focus(GTK_WINDOW(m_panel), nullptr);
      gtk_widget_child_focus(m_panel, direction);
    }
    FocusX(Own());
  }

  void GiveKeyboard(GtkDirectionType direction) {
    bool moved = false;
    {
      Moving moving(m_moving);
      if (!gtk_widget_is_focus(m_slot)) gtk_widget_grab_focus(m_slot);
      moved = gtk_widget_child_focus(m_host, direction) && m_slot &&
              gtk_window_get_focus(GTK_WINDOW(m_host)) != m_slot;
      if (!moved) {
        // The host has nothing else to go to: the panel starts over.
        if (m_slot) gtk_widget_grab_focus(m_slot);
        gtk_window_set_focus(GTK_WINDOW(m_panel), nullptr);
        gtk_widget_child_focus(m_panel, direction);
        return;
      }
    }
    FocusX(gtk_widget_get_window(m_host));
  }

  // The host may have destroyed the window (the wrapper's goes with the host's).
  static void FocusX(GdkWindow* window) {
    if (!window || gdk_window_is_destroyed(window)) return;
    qvtoolkit::XErrorTrap trap;
    XSetInputFocus(GDK_WINDOW_XDISPLAY(window), gdk_x11_window_get_xid(window), RevertToParent, CurrentTime);
  }

  GdkWindow* Own() const { return m_panel ? gtk_widget_get_window(m_panel) : nullptr; }

  GtkWidget* m_panel = nullptr;  // the wrapper's own window
  GtkWidget* m_slot = nullptr;   // the host's widget that holds the panel
  GtkWidget* m_host = nullptr;   // the host's window
  bool m_slotCouldFocus = false;
  bool m_moving = false;  // a focus change of this link's own is under way
  gulong m_slotFocus = 0, m_slotIn = 0, m_slotOut = 0, m_slotPress = 0, m_slotRelease = 0;
  gulong m_panelFocus = 0, m_panelPress = 0;
};

}  // namespace

struct QVHostRecord {
  uint64_t server = 0;
  QVNativeWindow window = 0;
  bool ran = false;  // Run built the panel; Term2 ends it
  QVWindowHandleHolder holder;
  std::unique_ptr<HostSizeFollower> follower;
  std::unique_ptr<HostKeyboard> keyboard;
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

void PreloadImages(QVServer* server) {
  // Bitmaps need the toolkit with windows; a console start makes none.
  if (!server || !qvtoolkit::HasWindows()) return;
  PreloadServer adapter(*server);
  GetBuiltinImages().PreloadBitmaps(&adapter);
}

void SetLanguageFont(int language) { QVResourceManager::SetLanguageFont(language); }

// What the person left on the embedded panel (copies still being typed in)
// is the job's before the panel's settings are saved.
void KeepShownValues(uint64_t server) {
  QVUISession* session = GetUISession(GetCtrlData().FindSessionOfServer(server));
  QVUIManager* ui = session ? session->GetUIManager() : nullptr;
  if (QVMainFrame* frame = ui ? ui->GetMainUI() : nullptr) frame->KeepShownValues();
}

// The settings model's own texts come from the language table of the
// session's language file.
String TranslateModelText(const String& english) { return String(Translate(static_cast<const wxString&>(english))); }

struct InstallPreload {
  InstallPreload() {
    SetServerStartHook(&PreloadImages);
    QVUISession::SetLanguageFontHook(&SetLanguageFont);
    SetTranslator(&TranslateModelText);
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
  // A window the host has destroyed, or one that never was, is refused: the
  // record keeps no window, and Run builds no panel.
  if (window && qvtoolkit::HasWindows() && !qvtoolkit::NativeWindowExists(window)) {
    record->window = 0;
    return 0;
  }
  record->window = window;
  // The initialisation of the library's own application object only: a host
  // that is a toolkit application itself has run its own already.
  if (qvtoolkit::IsOwnApp()) wxAppConsole::GetInstance()->CallOnInit();
  return 1;
}

QV_EXPORT int32_t Run(QVHostRecord* record, uint64_t serverIndex, const QVJobRecord* job, int32_t hostMode, void*,
                      int32_t* result) {
  // A record whose panel runs already keeps it; a window id that names no
  // window gets no panel.
  if (!IsLiveRecord(record) || !record->window || record->ran) return 0;
  // The host's window may go at any time: what is asked of it (and of the
  // wrapper in it) meanwhile fails instead of ending the process.
  qvtoolkit::XErrorTrap trap;
  wxTopLevelWindow* wrapper = record->holder.SetupHandle(record->window, true);
  if (!wrapper && qvtoolkit::HasWindows()) return 0;
  record->ran = true;
  wxApp* app = qvtoolkit::IsOwnApp() ? dynamic_cast<wxApp*>(wxAppConsole::GetInstance()) : nullptr;
  if (app && wrapper) app->SetTopWindow(wrapper);
  record->server = serverIndex;
  // The host window's size in device-independent pixels.
  const wxSize host = wrapper ? qvtoolkit::NativeWindowSize(record->window) : wxSize();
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
    record->keyboard = std::make_unique<HostKeyboard>(wrapper, record->window);
    record->keyboard->Start();
  }
  return 1;
}

QV_EXPORT int32_t Term2(QVHostRecord* record) {
  // A record that is not live (freed by Term, or no record) changes nothing.
  if (record && !IsLiveRecord(record)) return 0;
  // The host may have destroyed its window, and the wrapper's with it.
  qvtoolkit::XErrorTrap trap;
  if (record && record->holder.Window()) KeepShownValues(record->server);
  QV1_1SaveDrvUI(nullptr);
  QV1_1DestroyDrvUI(nullptr);
  if (!record) return 1;
  record->ran = false;
  CUDialog::SetEmbeddingHost(nullptr, nullptr);
  record->keyboard.reset();
  record->follower.reset();
  wxApp* app = dynamic_cast<wxApp*>(wxAppConsole::GetInstance());
  const bool own = qvtoolkit::IsOwnApp();
  if (own && app && record->holder.Window()) app->SetTopWindow(nullptr);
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
  // The exit step of the library's own application object only.
  if (own && app) app->OnExit();
  return 1;
}

QV_EXPORT int32_t Term(QVHostRecord* record) {
  // A record freed already, or an address that is no record, changes nothing:
  // a second Term neither frees it again nor releases the toolkit again.
  if (record && !IsLiveRecord(record)) return 0;
  // A panel the host did not end with Term2 ends first.
  if (record && record->ran) Term2(record);
  if (record) LiveRecords().erase(record);
  qvtoolkit::Stop();
  delete record;
  return 1;
}
