// A GTK host of libqv2.so: the library is loaded by its path and reached
// through its exports only; the host is a GTK program with a window of its
// own: an entry, the area it hands the library for the embedded panel (a
// native window of its own that takes the keyboard focus in its turn), and a
// second entry. A person walks it with real keys.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "demo/HostDriver.h"
#include "demo/HostInput.h"

// After GTK: X11's None and Bool are macros.
#include <gdk/gdkx.h>

using qvhost::Library;

namespace {

Library& g_lib = *new Library;
std::string g_root;

#define FN(name) QVHOST_FN(g_lib, name)
#define GLOBAL_FN(name) (g_lib.Get<decltype(::name)>(#name))

std::string Folder(const std::string& name) {
  const std::string path = g_root + "/" + name;
  mkdir(path.c_str(), 0700);
  return path;
}

// The toolkit's critical and warning messages since the start (every log
// message reaches this writer, structured or not).
std::atomic<int> g_warnings{0};
GLogWriterOutput CountWarnings(GLogLevelFlags level, const GLogField* fields, gsize count, gpointer data) {
  if (level & (G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING | G_LOG_FLAG_FATAL)) {
    ++g_warnings;
    std::string text;
    for (gsize i = 0; i < count; ++i)
      if (std::strcmp(fields[i].key, "MESSAGE") == 0 && fields[i].length < 0)
        text = static_cast<const char*>(fields[i].value);
    std::fprintf(stderr, "toolkit warning: %s\n", text.c_str());
  }
  return g_log_writer_default(level, fields, count, data);
}

void Pump(int milliseconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (std::chrono::steady_clock::now() < end)
    if (!g_main_context_iteration(nullptr, FALSE)) std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

// Runs the work on a thread of its own while the host's loop runs; waits
// until it is done or the deadline passes.
void WhileLoopRuns(const std::function<void()>& work, int seconds = 40) {
  std::atomic<bool> done{false};
  std::thread person([&] {
    work();
    done = true;
  });
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (!done && std::chrono::steady_clock::now() < end) Pump(20);
  person.join();
  Pump(300);
}

// The host's window: an entry, the area, an entry.
struct GtkHost {
  GtkWidget* window = nullptr;
  GtkWidget* before = nullptr;
  GtkWidget* area = nullptr;
  GtkWidget* after = nullptr;

  GtkHost() {
    window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "GTK host");
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 4);
    before = gtk_entry_new();
    area = gtk_drawing_area_new();
    gtk_widget_set_size_request(area, 760, 520);
    gtk_widget_set_can_focus(area, TRUE);
    after = gtk_entry_new();
    gtk_box_pack_start(GTK_BOX(box), before, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(box), area, TRUE, TRUE, 0);
    gtk_box_pack_start(GTK_BOX(box), after, FALSE, FALSE, 0);
    gtk_container_add(GTK_CONTAINER(window), box);
    gtk_widget_show_all(window);
    Pump(300);
  }
  ~GtkHost() { gtk_widget_destroy(window); }
  uint64_t AreaId() const {
    GdkWindow* w = gtk_widget_get_window(area);
    return w && gdk_window_ensure_native(w) ? gdk_x11_window_get_xid(w) : 0;
  }
  uint64_t WindowId() const { return gdk_x11_window_get_xid(gtk_widget_get_window(window)); }
  std::string Text(GtkWidget* entry) const { return gtk_entry_get_text(GTK_ENTRY(entry)); }
  // Which of the host's own widgets holds the keyboard focus: "before",
  // "after", "area" or "" (none of them: the panel has it).
  std::string Focused() const {
    GtkWidget* f = gtk_window_get_focus(GTK_WINDOW(window));
    if (!gtk_window_is_active(GTK_WINDOW(window)) || !f) return "";
    return f == before ? "before" : f == after ? "after" : f == area ? "area" : "other";
  }
};

}  // namespace

class GtkHostWindow : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_data = new qvhost::ServerData(g_lib);
    std::string error;
    if (!s_data->Start("192.168.10.20", "admin", "demo-admin", Folder("download"), 60, error)) {
      s_error = error;
      return;
    }
    if (FN(QV1_1BeginSession)(s_data->Table(), &s_server) != 0) s_error = "QV1_1BeginSession failed";
  }
  static void TearDownTestSuite() {
    FN(QV1_1EndSession)(s_server);
    delete s_data;
    s_data = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(s_error.empty()) << s_error;
    KeyValueArray* job = qvhost::MakeArray(g_lib, {{"ID", "job-1"}, {"title", "Brochure"}, {"ZQDuplex", "None"}});
    FN(QV1_1SetJobKeyValues)(s_server, job);
    qvhost::FreeArray(g_lib, job);
  }
  std::map<std::string, std::string> JobValues() {
    QVChar16* jobId = nullptr;
    KeyValueArray* pairs = nullptr;
    EXPECT_EQ(FN(QV1_1GetJobKeyValues)(s_server, 0, &jobId, &pairs), 0);
    void* block = jobId;
    FN(QV1_1Free)(&block);
    return qvhost::TakeArray(g_lib, pairs);
  }
  static qvhost::ServerData* s_data;
  static uint64_t s_server;
  static std::string s_error;
};
qvhost::ServerData* GtkHostWindow::s_data = nullptr;
uint64_t GtkHostWindow::s_server = 0;
std::string GtkHostWindow::s_error;

// Presses the keys ("Shift_L+Tab" holds a modifier), each checked as the
// host sees its own widgets afterwards, on the person's thread while the
// host's loop runs.
struct Walk {
  qvhost::KeyInput input;
  bool Key(const std::string& key) {
    const std::size_t plus = key.find('+');
    const bool pressed = plus == std::string::npos
                             ? input.Press(key.c_str())
                             : input.PressWith(key.substr(0, plus).c_str(), key.substr(plus + 1).c_str());
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    return pressed;
  }
};

// The panel in the host's GTK window, between the host's two entries. The
// person gives the host's window the focus (as a window manager does on a
// click) and the keys go to the panel's focused control (Copies, "3").
// Shift+Tab walks back through the panel and on to the host's entry before
// it ("b" lands there); Tab comes back into the panel and walks it to its end
// and on to the host's entry after it ("a"), past as many stops as the way
// back; Shift+Tab from there comes back into the panel's last control, from
// which one Tab leaves again. Run, a resize of the host's window and Term2
// raise no toolkit warning, and the job holds what the person typed.
TEST_F(GtkHostWindow, TabAndShiftTabGoBetweenThePanelAndTheHostsWidgets) {
  GtkHost host;
  ASSERT_NE(host.AreaId(), 0u);
  QVHostRecord* record = GLOBAL_FN(Init)();
  ASSERT_NE(record, nullptr);
  ASSERT_EQ(GLOBAL_FN(Init2)(record, host.AreaId()), 1);
  const int warnings = g_warnings;
  QVJobRecord job;
  std::memset(&job, 0, sizeof job);
  std::strncpy(job.title, "embedded", sizeof job.title - 1);
  int32_t result = 9;
  ASSERT_EQ(GLOBAL_FN(Run)(record, s_server, &job, QV_HOST_EMBEDDED, nullptr, &result), 1);
  Pump(800);
  EXPECT_EQ(g_warnings, warnings) << "at Run";
  gtk_window_resize(GTK_WINDOW(host.window), 900, 700);
  Pump(800);
  EXPECT_EQ(g_warnings, warnings) << "at the resize";

  std::vector<std::string> seen;  // the host's focus after the checked steps
  int back = 0, forward = 0;      // Shift+Tabs from Copies out, Tabs from the first control out
  const uint64_t top = host.WindowId();
  WhileLoopRuns([&] {
    Walk walk;
    if (!walk.input.IsReady()) return;
    qvhost::FocusWindow(walk.input, top);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    walk.Key("3");
    seen.push_back(host.Focused());
    while (back < 40 && host.Focused() != "before") {
      walk.Key("Shift_L+Tab");
      ++back;
    }
    walk.Key("b");
    walk.Key("Tab");
    seen.push_back(host.Focused());
    while (forward < 80 && host.Focused() != "after") {
      walk.Key("Tab");
      ++forward;
    }
    walk.Key("a");
    walk.Key("Shift_L+Tab");
    seen.push_back(host.Focused());
    walk.Key("Tab");
    seen.push_back(host.Focused());
  }, 90);
  EXPECT_EQ(seen, (std::vector<std::string>{"area", "area", "area", "after"}));
  EXPECT_GT(back, 1) << "Shift+Tab walks the panel's controls before it leaves";
  EXPECT_LT(back, 40);
  EXPECT_GT(forward, back) << "Tab from the panel's first control passes Copies too";
  EXPECT_LT(forward, 80);
  EXPECT_EQ(host.Text(host.before), "b");
  EXPECT_EQ(host.Text(host.after), "a");
  EXPECT_EQ(GLOBAL_FN(Term2)(record), 1);
  Pump(300);
  EXPECT_EQ(g_warnings, warnings) << "at Term2";
  const auto values = JobValues();
  EXPECT_EQ(values.count("num copies") ? values.at("num copies") : "", "3");
  EXPECT_EQ(values.count("ZQDuplex") ? values.at("ZQDuplex") : "", "None");
  EXPECT_EQ(GLOBAL_FN(Term)(record), 1);
}

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  const char* base = std::getenv("QV_TEST_TMP");
  std::string templ = base && *base ? std::string(base) + "/qvgtkhost-XXXXXX" : std::string("/tmp/qvgtkhost-XXXXXX");
  if (base && *base) mkdir(base, 0755);
  if (!mkdtemp(&templ[0])) return 2;
  g_root = templ;
  setenv("QV_CONFIG_DIR", Folder("config").c_str(), 1);
  setenv("QV_SYSTEM_CONFIG", (g_root + "/system.ini").c_str(), 1);
  setenv("QV_CORVANE_SERVERS", QV_FIXTURES_DIR "/servers/servers.txt", 1);
  g_log_set_writer_func(&CountWarnings, nullptr, nullptr);
  // A GTK host sets its toolkit up first.
  if (!gtk_init_check(&argc, &argv)) return 2;
  if (!g_lib.Load(QV_LIBQV2_PATH)) {
    std::fprintf(stderr, "cannot load %s: %s\n", QV_LIBQV2_PATH, g_lib.Error().c_str());
    return 2;
  }
  const int rc = RUN_ALL_TESTS();
  FN(QV1_1DllEnd)();
  return rc;
}
