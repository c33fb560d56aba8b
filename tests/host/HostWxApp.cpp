// A host that is itself a toolkit application, linked with libqv2.so: its
// own application object counts its OnInit and OnExit. From its main loop it
// opens the settings window modally over its frame (the person cancels it)
// and shows the embedded panel in its frame's area three times (Init, Init2,
// Run, Term2, Term). Its OnInit runs once, at its own start, and its OnExit
// once, at its own end; the library makes no second host frame, leaves the
// host's top window alone and puts no window of its own into the host's
// frame while the modal window is open. Exit code 0 when all of that held.
//   host_wxapp
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <thread>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/timer.h>

#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include "qv2/qv2.h"

namespace {

int g_onInit = 0;
int g_onExit = 0;
int g_failed = 0;
std::string g_root;

#define EXPECT(cond)                                                              \
  do {                                                                            \
    if (!(cond)) {                                                                \
      std::fprintf(stderr, "%s:%d: not as expected: %s\n", __FILE__, __LINE__, #cond); \
      g_failed = 1;                                                               \
    }                                                                             \
  } while (0)

QVChar16* Text(const char* ascii) {
  void* block = nullptr;
  const std::size_t n = std::strlen(ascii);
  if (QV1_1Alloc(&block, (n + 1) * sizeof(QVChar16)) != 0) return nullptr;
  auto* text = static_cast<QVChar16*>(block);
  for (std::size_t i = 0; i <= n; ++i) text[i] = static_cast<QVChar16>(static_cast<unsigned char>(ascii[i]));
  return text;
}

void HandInJob(uint64_t server) {
  void* block = nullptr;
  QV1_1Alloc(&block, sizeof(KeyValueArray));
  auto* array = static_cast<KeyValueArray*>(block);
  QV1_1Alloc(&block, sizeof(SDMKeyValue));
  array->count = 1;
  array->pairs = static_cast<SDMKeyValue*>(block);
  array->pairs[0].key = Text("ZQDuplex");
  array->pairs[0].value = Text("None");
  QV1_1SetJobKeyValues(server, array);
  QV1_1Free(reinterpret_cast<void**>(&array->pairs[0].key));
  QV1_1Free(reinterpret_cast<void**>(&array->pairs[0].value));
  QV1_1Free(reinterpret_cast<void**>(&array->pairs));
  block = array;
  QV1_1Free(&block);
}

::Window XidOf(wxWindow* window) {
  GdkWindow* own = gtk_widget_get_window(static_cast<GtkWidget*>(window->GetHandle()));
  return own && gdk_window_ensure_native(own) ? gdk_x11_window_get_xid(own) : 0;
}

// The mapped child windows of an X window.
std::set<::Window> MappedChildren(Display* display, ::Window window) {
  std::set<::Window> found;
  ::Window root, parent, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, window, &root, &parent, &children, &count)) return found;
  for (unsigned i = 0; i < count; ++i) {
    XWindowAttributes a;
    if (XGetWindowAttributes(display, children[i], &a) && a.map_state != IsUnmapped) found.insert(children[i]);
  }
  if (children) XFree(children);
  return found;
}

int HostFrames() {
  int frames = 0;
  for (wxWindow* w : wxTopLevelWindows)
    if (w->GetLabel() == "wx host") ++frames;
  return frames;
}

// The host's own loop for a while.
void Pump(int milliseconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (std::chrono::steady_clock::now() < end) {
    wxTheApp->Yield(true);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

class HostApp : public wxApp {
 public:
  bool OnInit() override {
    ++g_onInit;
    m_frame = new wxFrame(nullptr, wxID_ANY, "wx host");
    m_area = new wxPanel(m_frame, wxID_ANY, wxDefaultPosition, wxSize(760, 520));
    m_frame->SetClientSize(760, 520);
    m_frame->Show();
    SetTopWindow(m_frame);
    CallAfter(&HostApp::Roads);
    return true;
  }
  int OnExit() override {
    ++g_onExit;
    return wxApp::OnExit();
  }

 private:
  void Roads();
  void Modal(uint64_t server);
  void Embedded(uint64_t server);

  wxFrame* m_frame = nullptr;
  wxPanel* m_area = nullptr;
};

void HostApp::Modal(uint64_t server) {
  Display* display = XOpenDisplay(nullptr);
  EXPECT(display != nullptr);
  if (!display) return;
  const ::Window frame = XidOf(m_frame);
  const std::set<::Window> before = MappedChildren(display, frame);
  // While the window is open: what the host's frame holds, then the person's
  // Escape on the window (there is no window manager to give it the focus).
  bool grey = false;
  int ticks = 0;
  wxTimer timer;
  timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (MappedChildren(display, frame) != before) grey = true;
    if (++ticks % 7 != 0) return;
    ::Window focus = 0;
    ::Window root = DefaultRootWindow(display), parent, *children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, root, &root, &parent, &children, &count))
      for (unsigned i = count; i-- > 0 && !focus;) {
        XWindowAttributes a;
        if (children[i] != frame && XGetWindowAttributes(display, children[i], &a) && a.map_state == IsViewable &&
            a.width >= 50)
          focus = children[i];
      }
    if (children) XFree(children);
    if (!focus) return;
    XSetInputFocus(display, focus, RevertToParent, CurrentTime);
    const KeyCode escape = XKeysymToKeycode(display, XK_Escape);
    XTestFakeKeyEvent(display, escape, True, CurrentTime);
    XTestFakeKeyEvent(display, escape, False, CurrentTime);
    XSync(display, False);
  });
  timer.Start(100);
  QVJobRecord job;
  std::memset(&job, 0, sizeof job);
  std::strncpy(job.title, "modal", sizeof job.title - 1);
  int32_t result = 9;
  EXPECT(QV1_1OpenUI(server, &job, QV_HOST_DRIVER, frame, &result) == 0);
  timer.Stop();
  EXPECT(result == QV_UI_CANCELLED);
  EXPECT(ticks > 0);
  EXPECT(!grey);
  XCloseDisplay(display);
}

void HostApp::Embedded(uint64_t server) {
  QVHostRecord* record = Init();
  EXPECT(record != nullptr);
  EXPECT(Init2(record, XidOf(m_area)) == 1);
  EXPECT(g_onInit == 1);
  EXPECT(HostFrames() == 1);
  QVJobRecord job;
  std::memset(&job, 0, sizeof job);
  int32_t result = 9;
  EXPECT(Run(record, server, &job, QV_HOST_EMBEDDED, nullptr, &result) == 1);
  Pump(400);
  EXPECT(GetTopWindow() == m_frame);
  EXPECT(Term2(record) == 1);
  EXPECT(g_onExit == 0);
  EXPECT(GetTopWindow() == m_frame);
  EXPECT(Term(record) == 1);
  EXPECT(HostFrames() == 1);
}

void HostApp::Roads() {
  SDMFuncList* table = nullptr;
  EXPECT(SDMAllocateFuncList(&table) == SDM_OK);
  std::memset(table, 0, sizeof *table);
  table->version = 25;
  SDMConnectParams p;
  std::memset(&p, 0, sizeof p);
  std::strncpy(p.server, "192.168.10.20", sizeof p.server - 1);
  std::strncpy(p.userName, "admin", sizeof p.userName - 1);
  std::strncpy(p.password, "demo-admin", sizeof p.password - 1);
  std::snprintf(p.tempFolder, sizeof p.tempFolder, "%s/download", g_root.c_str());
  mkdir(p.tempFolder, 0700);
  std::strncpy(p.encoding, "ISO8859_1", sizeof p.encoding - 1);
  p.dataFlags = SDM_FLAG_ALL & ~SDM_FLAG_POLL;
  p.requestLimit = 64;
  SDMInitStatus status;
  std::memset(&status, 0, sizeof status);
  void* handle = nullptr;
  EXPECT(SDMInitialize(&p, table, &status, &handle) == SDM_OK);
  for (int i = 0; i < 6000 && (__atomic_load_n(&status.busy, __ATOMIC_ACQUIRE) ||
                               (status.progress != 100 && status.progress != -1));
       ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT(status.progress == 100);
  uint64_t server = 99;
  if (status.progress == 100 && QV1_1BeginSession(table, &server) == 0) {
    HandInJob(server);
    Modal(server);
    EXPECT(g_onInit == 1);
    EXPECT(g_onExit == 0);
    EXPECT(HostFrames() == 1);
    for (int road = 0; road < 3; ++road) Embedded(server);
    EXPECT(QV1_1EndSession(server) == 0);
  } else {
    EXPECT(!"the server began");
  }
  EXPECT(SDMTerminate(handle) == SDM_OK);
  EXPECT(SDMDeAllocateFuncList(&table) == SDM_OK);
  QV1_1DllEnd();
  // The host's application is still the host's, and it ends as it chooses.
  EXPECT(wxTheApp == this);
  EXPECT(g_onExit == 0);
  m_frame->Destroy();
}

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(HostApp);

int main(int argc, char** argv) {
  const char* base = std::getenv("QV_TEST_TMP");
  std::string templ = std::string(base && *base ? base : "/tmp") + "/qvwxhost-XXXXXX";
  if (base && *base) mkdir(base, 0755);
  if (!mkdtemp(&templ[0])) return 3;
  g_root = templ;
  setenv("QV_CONFIG_DIR", (g_root + "/config").c_str(), 1);
  mkdir((g_root + "/config").c_str(), 0700);
  setenv("QV_SYSTEM_CONFIG", (g_root + "/system.ini").c_str(), 1);
  setenv("QV_CORVANE_SERVERS", QV_FIXTURES_DIR "/servers/servers.txt", 1);
  const int rc = wxEntry(argc, argv);
  EXPECT(rc == 0);
  EXPECT(g_onInit == 1);
  EXPECT(g_onExit == 1);
  return g_failed;
}
