/*
 * Checks what a screen reader is told about this program's windows, in two ways. One walks the ATK
 * objects inside the process and lists those without a name or role, and labels that still read as
 * raw keys. The other starts a private accessibility bus at its first use, runs the reader client
 * as a child process against this program, and parses its tab-separated lines into objects or
 * events that the bus checks compare with the wx windows. While a client runs, this program must
 * keep handling its own events, since its answers come from them; the pipes are therefore read
 * without blocking, between event pumps.
 */
#include "tests/support/ReaderWalk.h"

#include <cxxabi.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <typeinfo>
#include <vector>

#include <atk-bridge.h>
#include <atk/atk.h>
#include <gtk/gtk.h>
#include <wx/anybutton.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combo.h>
#include <wx/combobox.h>
#include <wx/control.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>
#include <wx/tokenzr.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include "quillset/uibase/controls/TextArrow.h"
#include "tests/support/GuiTest.h"

namespace qvtest {

namespace {

// The window whose widget is the given one or holds it, searched from root.
const wxWindow* OwnerOf(const wxWindow* root, GtkWidget* widget) {
  // The climb goes from the widget outwards and searches the whole window tree at each step, so
  // the first match is the innermost window around the widget.
  for (GtkWidget* w = widget; w; w = gtk_widget_get_parent(w)) {
    std::vector<const wxWindow*> todo = {root};
    while (!todo.empty()) {
      const wxWindow* at = todo.back();
      todo.pop_back();
      // A window may draw inside a widget other than its handle, so the drawing window is compared
      // as well.
      if (GTK_WIDGET(at->GetHandle()) == w || at->GTKGetDrawingWindow() == gtk_widget_get_window(w)) return at;
      for (const wxWindow* child : at->GetChildren()) todo.push_back(child);
    }
  }
  return nullptr;
}

// The class of the object itself, not of the pointer, in readable form; the raw type name stands
// in when it cannot be demangled. The demangled text is allocated with malloc, hence the free.
wxString KindOf(const wxWindow* window) {
  int status = 0;
  char* name = abi::__cxa_demangle(typeid(*window).name(), nullptr, nullptr, &status);
  const wxString kind = status == 0 && name ? wxString(name) : wxString(typeid(*window).name());
  std::free(name);
  return kind;
}

// Adds one line to faults for each object that can take the focus but has no name or only a box's
// role. The depth limit stops a tree that leads back into itself.
void Walk(const wxWindow* root, AtkObject* object, wxString& faults, int depth) {
  if (!object || depth > 60) return;
  AtkStateSet* states = atk_object_ref_state_set(object);
  const bool showing = atk_state_set_contains_state(states, ATK_STATE_SHOWING);
  const bool reachable = showing && atk_state_set_contains_state(states, ATK_STATE_FOCUSABLE) &&
                         atk_state_set_contains_state(states, ATK_STATE_SENSITIVE);
  g_object_unref(states);
  // A hidden object hides all below it. The root (depth 0) is looked into even when it is not said
  // to be showing.
  if (!showing && depth > 0) return;
  const char* name = atk_object_get_name(object);
  const AtkRole role = atk_object_get_role(object);
  // A drawn window keeps the toolkit's role of a plain box: a reader cannot
  // say what it is.
  const bool plainBox = role == ATK_ROLE_PANEL || role == ATK_ROLE_FILLER || role == ATK_ROLE_UNKNOWN;
  // With both faults on one object the line says "no role"; the name is then not mentioned.
  if (reachable && (!name || !*name || plainBox)) {
    faults << (plainBox ? "  no role: " : "  no name: ");
    // Only a GtkAccessible knows its widget. Objects without one are still reported, as "no
    // widget" in "?".
    GtkWidget* widget = GTK_IS_ACCESSIBLE(object) ? gtk_accessible_get_widget(GTK_ACCESSIBLE(object)) : nullptr;
    const wxWindow* owner = widget ? OwnerOf(root, widget) : nullptr;
    faults << atk_role_get_name(role) << " ("
           << (widget ? G_OBJECT_TYPE_NAME(widget) : "no widget") << ") in "
           << (owner ? KindOf(owner) : wxString("?")) << " \"" << (owner ? owner->GetName() : wxString()) << "\"";
    if (const wxWindow* parent = owner ? owner->GetParent() : nullptr)
      faults << " within " << KindOf(parent) << " \"" << parent->GetName() << "\"";
    faults << "\n";
  }
  const int children = atk_object_get_n_accessible_children(object);
  for (int i = 0; i < children; ++i) {
    // The child comes with a reference that belongs to this loop and is dropped once its subtree
    // is walked. A null child is turned away at the top of the call.
    AtkObject* child = atk_object_ref_accessible_child(object, i);
    Walk(root, child, faults, depth + 1);
    if (child) g_object_unref(child);
  }
}

// A star counts when a letter follows it and it starts a word: "*ZQDuplex" and "Size (*ZQDuplex)"
// match, "2*x" and "* note" do not. Writing the bound as i + 1 < length keeps an empty text from
// wrapping below zero.
bool LooksLikeKey(const wxString& text) {
  for (std::size_t i = 0; i + 1 < text.length(); ++i)
    if (text[i] == '*' && wxIsalpha(text[i + 1]) && (i == 0 || wxIsspace(text[i - 1]) || text[i - 1] == '('))
      return true;
  return false;
}

// The same descent as Walk, but it looks at the name of each showing object, whether or not the
// focus can reach it.
void CollectKeys(const wxWindow* root, AtkObject* object, wxString& faults, int depth) {
  if (!object || depth > 60) return;
  AtkStateSet* states = atk_object_ref_state_set(object);
  const bool showing = atk_state_set_contains_state(states, ATK_STATE_SHOWING);
  g_object_unref(states);
  if (!showing && depth > 0) return;
  const char* name = atk_object_get_name(object);
  if (name && LooksLikeKey(wxString::FromUTF8(name))) faults << "  read as \"" << wxString::FromUTF8(name) << "\"\n";
  const int children = atk_object_get_n_accessible_children(object);
  for (int i = 0; i < children; ++i) {
    AtkObject* child = atk_object_ref_accessible_child(object, i);
    CollectKeys(root, child, faults, depth + 1);
    if (child) g_object_unref(child);
  }
}

// The counterpart of CollectKeys for what is drawn: a label can show a key although the object's
// accessible name is right.
void CollectShownKeys(const wxWindow* window, wxString& faults) {
  if (!window->IsShown()) return;
  // Controls show their labels; a panel's label is only its name.
  const wxString label = dynamic_cast<const wxControl*>(window) ? window->GetLabel() : wxString();
  if (LooksLikeKey(label)) faults << "  shown as \"" << label << "\" in " << KindOf(window) << "\n";
  for (const wxWindow* child : window->GetChildren())
    if (!child->IsTopLevel()) CollectShownKeys(child, faults);
}

}  // namespace

::testing::AssertionResult CheckNoRawKeys(wxWindow* root) {
  if (!root || !root->GetHandle()) return ::testing::AssertionFailure() << "no window";
  wxString faults;
  CollectShownKeys(root, faults);
  // The root's handle was tested first because a window not yet created has no widget to ask. One
  // text gathers both searches, so a single failure lists the shown and the read keys together.
  CollectKeys(root, gtk_widget_get_accessible(GTK_WIDGET(root->GetHandle())), faults, 0);
  if (faults.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "raw keys where a person reads a label:\n" << faults.utf8_str();
}

::testing::AssertionResult CheckNamedForReaders(wxWindow* root) {
  if (!root || !root->GetHandle()) return ::testing::AssertionFailure() << "no window";
  wxString faults;
  Walk(root, gtk_widget_get_accessible(GTK_WIDGET(root->GetHandle())), faults, 0);
  if (faults.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "objects a person reaches without a name or a role:\n" << faults.utf8_str();
}

// ---- over the accessibility bus ---------------------------------------------

namespace {

// A child process that dies with this program (its parent thread), its
// output on a pipe when asked.
struct Child {
  // Above 0 once forked, -1 when nothing was started. It does not tell whether the program could
  // be run: that shows later as exit status 127.
  pid_t pid = -1;
  // The reading end of the child's output, owned by whoever holds the Child; -1 without a pipe.
  int out = -1;
};

// Runs args[0], which must be a full path since execve does not search PATH. With a pipe only the
// error output goes to the log, otherwise both outputs do; an empty log name means they are thrown
// away.
Child Start(const std::vector<std::string>& args, const std::vector<std::string>& env, bool readOutput,
            const std::string& log) {
  Child child;
  int pipeFds[2] = {-1, -1};
  // Close-on-exec keeps the pipe's ends out of other children. One that held the writing end would
  // keep the reader from seeing the end of the output. The dup2 below makes a copy without that
  // flag, so the child's own output survives execve.
  if (readOutput && pipe2(pipeFds, O_CLOEXEC) != 0) return child;
  // Both arrays are built before the fork, because allocating memory in the child of a program
  // with several threads can hang. They point into args and env, which outlive the fork.
  std::vector<char*> argv, envp;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  // The inherited variables follow the caller's, so a lookup that takes the first match finds the
  // caller's value.
  for (char** e = environ; *e; ++e) envp.push_back(*e);
  envp.push_back(nullptr);
  const pid_t parent = getpid();
  child.pid = fork();
  if (child.pid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The parent may have died between fork and prctl. No signal would come any more, and the
    // child would live on alone; a changed parent process tells of this.
    if (getppid() != parent) _exit(127);
    const int quiet = open(log.empty() ? "/dev/null" : log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (quiet >= 0) dup2(quiet, 2);
    if (readOutput)
      dup2(pipeFds[1], 1);
    else if (quiet >= 0)
      dup2(quiet, 1);
    execve(argv[0], argv.data(), envp.data());
    // Reached only when execve failed. _exit skips the exit handlers and stdio buffers copied from
    // the parent, which a plain exit would run a second time.
    _exit(127);
  }
  if (readOutput) {
    // The parent must drop its own writing end, or read would not report the end when the child
    // exits.
    close(pipeFds[1]);
    if (child.pid < 0)
      close(pipeFds[0]);
    else
      child.out = pipeFds[0];
  }
  return child;
}

// Reads the child's output until it ends and the child exits, handling the
// program's events meanwhile (the bridge answers the reader from them). The
// exit status, -1 when the deadline passed (the child is then killed).
int Collect(Child& child, std::string& output, int milliseconds) {
  // One deadline covers both the reading and the wait for the exit. The child must have been
  // started with a pipe.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  fcntl(child.out, F_SETFL, fcntl(child.out, F_GETFL) | O_NONBLOCK);
  bool open = true;
  while (open && std::chrono::steady_clock::now() < deadline) {
    pollfd fd{child.out, POLLIN, 0};
    // A wait of 2 ms at most: the child may be blocked on an answer that this program gives only
    // when its events are handled below.
    poll(&fd, 1, 2);
    char buffer[65536];
    for (;;) {
      const ssize_t n = read(child.out, buffer, sizeof buffer);
      if (n > 0) {
        output.append(buffer, std::size_t(n));
        continue;
      }
      // Zero is the end of the output. A negative result mostly means that nothing is there yet,
      // so only the inner loop ends.
      if (n == 0) open = false;
      break;
    }
    PumpEventsInAnyLoop();
  }
  close(child.out);
  child.out = -1;
  int status = 0;
  if (open) {
    kill(child.pid, SIGKILL);
    waitpid(child.pid, &status, 0);
    return -1;
  }
  // The output can close a little before the process is gone. Waiting without blocking keeps the
  // events going until then.
  while (waitpid(child.pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() >= deadline) {
      kill(child.pid, SIGKILL);
      waitpid(child.pid, &status, 0);
      return -1;
    }
    PumpEventsInAnyLoop();
    poll(nullptr, 0, 1);
  }
  // A child ended by a signal has no exit status and also gives -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The private bus, its registry and the toolkit's bridge onto it, for the
// rest of the program; the daemons end with it.
class ReaderBus {
 public:
  // Each step needs the one before it: folder, daemon, address, registry, bridge. The first that
  // fails leaves its text in m_error and ends the start; the destructor copes with whatever was
  // reached.
  ReaderBus() {
    const char* tmp = std::getenv("TMPDIR");
    std::string folder = std::string(tmp && *tmp ? tmp : "/tmp") + "/qv-bus-XXXXXX";
    // mkdtemp writes the final name over the X's in place, hence the pointer into the string
    // itself.
    if (!mkdtemp(&folder[0])) {
      m_error = "no folder for the bus";
      return;
    }
    m_folder = folder;
    const std::string config = folder + "/bus.conf";
    if (FILE* f = std::fopen(config.c_str(), "w")) {
      std::fprintf(f,
                   "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
                   "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                   "<busconfig><type>accessibility</type><listen>unix:dir=%s</listen><auth>EXTERNAL</auth>"
                   "<policy context=\"default\"><allow user=\"*\"/><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                   "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n",
                   folder.c_str());
      std::fclose(f);
    }
    // With --nofork the pid is that of the daemon itself, so the destructor can end it. The
    // address is printed to descriptor 1, which is the pipe.
    m_daemon = Start({kDaemon, "--config-file=" + config, "--nofork", "--print-address=1"}, {}, true,
                     folder + "/daemon.log");
    if (m_daemon.pid < 0) {
      m_error = std::string("the bus daemon did not start (") + kDaemon + ")";
      return;
    }
    // Its first line: the address.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::string address;
    // A read may bring only part of the line, so the pieces are joined until a line end arrives.
    // An ended daemon breaks the loop early.
    while (address.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
      pollfd fd{m_daemon.out, POLLIN, 0};
      if (poll(&fd, 1, 50) <= 0) continue;
      char buffer[512];
      const ssize_t n = read(m_daemon.out, buffer, sizeof buffer);
      if (n <= 0) break;
      address.append(buffer, std::size_t(n));
    }
    if (address.find('\n') == std::string::npos) {
      m_error = "the bus daemon gave no address";
      return;
    }
    address.resize(address.find('\n'));
    // Must come before the registry, the clients and the bridge start: Start hands on the
    // environment as it is at that moment.
    setenv("AT_SPI_BUS_ADDRESS", address.c_str(), 1);
    m_registry = Start({kRegistry}, {}, false, folder + "/registry.log");
    if (m_registry.pid < 0) {
      m_error = std::string("the registry did not start (") + kRegistry + ")";
      return;
    }
    // The registry answers once the reader can list the desktop.
    std::string output;
    // A started process is not yet a registry that answers. Each round runs a fresh client with
    // --desktop, whose exit status 0 means the desktop's programs could be counted; after a
    // failure the next try follows 50 ms later.
    bool up = false;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!up && std::chrono::steady_clock::now() < until) {
      Child ready = Start({QV_READER_CLIENT, "--desktop"}, {}, true, "");
      output.clear();
      up = ready.pid > 0 && Collect(ready, output, 5000) == 0;
      if (!up) poll(nullptr, 0, 50);
    }
    if (!up) {
      m_error = "the registry did not answer";
      return;
    }
    // Every window test program runs without the bridge (scripts/env.sh):
    // this one turns it on for itself.
    unsetenv("NO_AT_BRIDGE");
    // Last, so that the bridge finds a registry already answering when it brings this program onto
    // the bus.
    if (atk_bridge_adaptor_init(nullptr, nullptr) != 0) m_error = "the toolkit's bridge did not start";
  }
  // The registry goes first, while its bus is still there. Each child is waited for before the
  // files are removed, so neither writes to a log afterwards.
  ~ReaderBus() {
    for (Child* c : {&m_registry, &m_daemon})
      if (c->pid > 0) {
        kill(c->pid, SIGTERM);
        int status = 0;
        waitpid(c->pid, &status, 0);
        if (c->out >= 0) close(c->out);
      }
    if (!m_folder.empty()) {
      // rmdir takes only an empty folder, so the files made above go first.
      for (const char* f : {"/bus.conf", "/daemon.log", "/registry.log"}) unlink((m_folder + f).c_str());
      rmdir(m_folder.c_str());
    }
  }
  const std::string& Error() const { return m_error; }

 private:
  static constexpr const char* kDaemon = "/usr/bin/dbus-daemon";
  static constexpr const char* kRegistry = "/usr/libexec/at-spi2-registryd";
  std::string m_folder, m_error;
  Child m_daemon, m_registry;
};

// Started at the first call and kept until the program exits. A start that failed is not tried
// again: later callers get the same error.
ReaderBus& Bus() {
  static ReaderBus bus;
  return bus;
}

// Turns the client's lines into objects, in the order of its walk from parent to children. The
// depths are all that is left of the tree; ParentsOf rebuilds it from them.
std::vector<ReaderObject> Parse(const std::string& output) {
  std::vector<ReaderObject> objects;
  wxStringTokenizer lines(wxString::FromUTF8(output.c_str()), "\n", wxTOKEN_STRTOK);
  while (lines.HasMoreTokens()) {
    // The last argument 0 turns off wxSplit's escape character, so a backslash in a name stays as
    // it is and does not swallow a tab.
    const wxArrayString f = wxSplit(lines.GetNextToken(), '\t', 0);
    // The client prints 11 fields per object; a line with another count cannot be matched to them
    // and is dropped.
    if (f.size() != 11) continue;
    ReaderObject o;
    long n[5] = {0, 0, 0, 0, 0};
    f[0].ToLong(&n[0]);
    // Fields 4 to 7 are x, y, width and height and land in n[1] to n[4]; n[0] holds the depth.
    for (int i = 0; i < 4; ++i) f[4 + i].ToLong(&n[1 + i]);
    o.depth = int(n[0]);
    o.role = f[1];
    o.name = f[2];
    for (const wxString& state : wxSplit(f[3], ',', 0))
      if (!state.empty()) o.states.insert(state);
    o.extents = wxRect(int(n[1]), int(n[2]), int(n[3]), int(n[4]));
    // An interface that answers nothing says "-".
    auto take = [](const wxString& field, wxString& value, bool& has) {
      // An empty field gives has = false and "-" gives has = true with an empty value, so a list
      // with nothing chosen differs from one that tells no selection.
      has = !field.empty();
      value = field == "-" ? wxString() : field;
    };
    take(f[8], o.text, o.hasText);
    take(f[9], o.number, o.hasNumber);
    take(f[10], o.selected, o.hasSelection);
    objects.push_back(o);
  }
  return objects;
}

}  // namespace

// Adds criticals to the messages that abort the program, so one logged while a reader asks ends
// the test on the spot. The former mask is kept for the destructor, so these objects must end in
// the reverse order of their making.
FatalCriticals::FatalCriticals()
    : m_was(int(g_log_set_always_fatal(GLogLevelFlags(G_LOG_FATAL_MASK | G_LOG_LEVEL_CRITICAL)))) {}

FatalCriticals::~FatalCriticals() { g_log_set_always_fatal(GLogLevelFlags(m_was)); }

// The chosen entries come before the text and the text before the number, so a combo box that
// tells both gives its entry.
wxString ReaderObject::Value() const {
  if (!selected.empty()) return selected;
  if (!text.empty()) return text;
  return number;
}

// The client waits up to 10 seconds for this program to join the bus, while the whole read may
// take 60. An empty result after a failure has already been reported to the test.
std::vector<ReaderObject> ReadOverTheBus() {
  ReaderBus& bus = Bus();
  if (!bus.Error().empty()) {
    ADD_FAILURE() << "the accessibility bus: " << bus.Error();
    return {};
  }
  Child client = Start({QV_READER_CLIENT, std::to_string(getpid()), "10000"}, {}, true, "");
  std::string output;
  int status = -1;
  if (client.pid > 0) {
    // Lives only as long as the read, so criticals elsewhere in the test keep their usual effect.
    FatalCriticals fatal;
    status = Collect(client, output, 60000);
  }
  if (status != 0) {
    ADD_FAILURE() << "the reader could not read the program over the bus (status " << status << ")";
    return {};
  }
  return Parse(output);
}

std::vector<ReaderObject> ReadWindowOverTheBus(wxWindow* root) {
  std::vector<ReaderObject> objects;
  if (!root) return objects;
  // Changes still waiting in the event queue are made before the reader looks.
  PumpEventsInAnyLoop();
  const std::vector<ReaderObject> all = ReadOverTheBus();
  wxTopLevelWindow* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(root));
  const wxString title = top ? top->GetTitle() : wxString();
  const wxRect area = root->GetScreenRect();
  // The top-level window of that title (the last one opened when several
  // share it), then, within it, what lies in the window's rectangle.
  std::size_t start = all.size();
  // No break, so the last match wins. Without a match start stays at the end and the result is
  // empty.
  for (std::size_t i = 0; i < all.size(); ++i)
    if (all[i].depth == 1 && all[i].name == title) start = i;
  for (std::size_t i = start; i < all.size(); ++i) {
    // The next object of depth 1 is another window and ends this one.
    if (i > start && all[i].depth <= 1) break;
    const wxRect& r = all[i].extents;
    // The top-level window takes its whole subtree; a part of it takes objects by their centre.
    // One at x 100 with width 50 is judged at 125, so a control that sticks out a little still
    // counts.
    if (root == top || area.Contains(wxPoint(r.x + r.width / 2, r.y + r.height / 2))) objects.push_back(all[i]);
  }
  return objects;
}

namespace {

// Reads what the child printed so far (without waiting), handling the
// program's events, until a line satisfies `done` or the deadline passes.
bool ReadUntil(Child& child, std::string& output, const std::function<bool(const std::string&)>& done,
               std::chrono::steady_clock::time_point deadline) {
  // The output grows over several calls and done sees all of it, so a line read by an earlier call
  // can satisfy a later one at once.
  fcntl(child.out, F_SETFL, fcntl(child.out, F_GETFL) | O_NONBLOCK);
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd fd{child.out, POLLIN, 0};
    poll(&fd, 1, 2);
    char buffer[4096];
    ssize_t n;
    while ((n = read(child.out, buffer, sizeof buffer)) > 0) output.append(buffer, std::size_t(n));
    if (done(output)) return true;
    if (n == 0) return done(output);
    PumpEventsInAnyLoop();
  }
  return false;
}

// Matches a whole line with its line end, at the start of the output or after another line. "mark
// qv-ready-1" is thus not found in "mark qv-ready-10", nor in a line that is only half read.
bool HasLine(const std::string& output, const std::string& line) {
  return output.find("\n" + line + "\n") != std::string::npos || output.rfind(line + "\n", 0) == 0;
}

// A description the program gives its root object: the listener says it
// saw it, in the order of the events sent before it.
void Mark(const std::string& text) {
  if (AtkObject* root = atk_get_root()) atk_object_set_description(root, text.c_str());
}

}  // namespace

// Active rows and selection changes are counted for the list of that name. Focused and selected
// rows carry no list name and are taken from the whole program. A detail of 1 means the state was
// gained; losses are passed over.
HeardOnList HeardOf(const std::vector<ReaderEvent>& events, const wxString& list) {
  HeardOnList heard;
  for (const ReaderEvent& e : events) {
    if (e.type == "object:active-descendant-changed" && e.name == list) heard.active.push_back(e.about);
    if (e.type == "object:state-changed:focused" && e.detail == 1 && e.role == "list item") heard.focused.push_back(e.name);
    if (e.type == "object:state-changed:selected" && e.detail == 1) heard.selected.push_back(e.name);
    if (e.type == "object:selection-changed" && e.name == list) ++heard.selections;
  }
  return heard;
}

std::vector<ReaderEvent> ListenOverTheBus(const std::function<void()>& act) {
  std::vector<ReaderEvent> events;
  ReaderBus& bus = Bus();
  if (!bus.Error().empty()) {
    ADD_FAILURE() << "the accessibility bus: " << bus.Error();
    return events;
  }
  // The bridge is on once the program has been read over the bus.
  PumpEventsInAnyLoop();
  // An empty read has nothing to listen to, and a failed one has already been reported.
  if (ReadOverTheBus().empty()) return events;
  // The 60 seconds are the listener's own limit for its whole life, so the waits here and act
  // together must stay within it.
  Child listener = Start({QV_READER_CLIENT, "--events", "60000"}, {}, true, "");
  if (listener.pid < 0) {
    ADD_FAILURE() << "the listener did not start";
    return events;
  }
  std::string output;
  // Covers act as well: a critical that the action itself raises aborts the program.
  FatalCriticals fatal;
  // Each way out after the start must call this, or the child stays unreaped and its pipe open.
  const auto stop = [&] {
    kill(listener.pid, SIGKILL);
    int status = 0;
    waitpid(listener.pid, &status, 0);
    close(listener.out);
  };
  // One limit for both the "listening" line and the ready marks that follow.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  if (!ReadUntil(listener, output, [](const std::string& o) { return HasLine(o, "listening"); }, until)) {
    ADD_FAILURE() << "the listener did not listen";
    stop();
    return events;
  }
  // The program learns of the listener over the bus: marks until one is heard.
  std::string ready;
  // Each try sends a mark with its own number and waits up to 200 ms for that very one; a mark
  // sent before the program knew of the listener is simply lost.
  for (int i = 0; ready.empty() && std::chrono::steady_clock::now() < until; ++i) {
    const std::string mark = "qv-ready-" + std::to_string(i);
    Mark(mark);
    if (ReadUntil(listener, output, [&](const std::string& o) { return HasLine(o, "mark " + mark); },
                  std::min(until, std::chrono::steady_clock::now() + std::chrono::milliseconds(200))))
      ready = "mark " + mark;
  }
  if (ready.empty()) {
    ADD_FAILURE() << "the program never told the listener";
    stop();
    return events;
  }
  // What was heard before the ready mark does not belong to act. "mark qv-ready-0" has 15
  // characters, so with its line end the events begin 16 after its start.
  const std::size_t from = output.find(ready + "\n") + ready.size() + 1;
  act();
  // Whatever act left in the queue must be sent before the end mark. Events arrive in the order
  // they were sent, so "end" then means that all of act's were printed.
  PumpEventsInAnyLoop();
  Mark("qv-end");
  const bool ended = ReadUntil(listener, output, [](const std::string& o) { return HasLine(o, "end"); },
                               std::chrono::steady_clock::now() + std::chrono::seconds(20));
  // Done on success and failure alike, so the program does not keep a test mark as its
  // description.
  Mark("");
  stop();
  if (!ended) {
    ADD_FAILURE() << "the listener did not hear the end";
    return events;
  }
  wxStringTokenizer lines(wxString::FromUTF8(output.substr(from).c_str()), "\n", wxTOKEN_STRTOK);
  while (lines.HasMoreTokens()) {
    const wxArrayString f = wxSplit(lines.GetNextToken(), '\t', 0);
    // An event line has six fields, the word "event" first. Marks and the end line fall out here.
    if (f.size() != 6 || f[0] != "event") continue;
    ReaderEvent e;
    e.type = f[1];
    long detail = 0;
    f[2].ToLong(&detail);
    e.detail = int(detail);
    e.role = f[3];
    e.name = f[4];
    e.about = f[5];
    events.push_back(e);
  }
  return events;
}

namespace {

// The object each one sits in (its parent in the reader's tree), -1 for a
// top-level window.
std::vector<int> ParentsOf(const std::vector<ReaderObject>& all) {
  // Keeps a stack of open ancestors. For the depths 1, 2, 3, 2 the last object closes the two
  // before it and finds the first: the parents are -1, 0, 1, 0.
  std::vector<int> parents(all.size(), -1);
  std::vector<int> open;  // the ancestors of the object at hand, by depth
  for (std::size_t i = 0; i < all.size(); ++i) {
    while (!open.empty() && all[std::size_t(open.back())].depth >= all[i].depth) open.pop_back();
    // The depth must be exactly one more. In a list cut to a rectangle the real parent may be left
    // out, and a more distant ancestor must not take its place.
    if (!open.empty() && all[std::size_t(open.back())].depth == all[i].depth - 1) parents[i] = open.back();
    open.push_back(int(i));
  }
  return parents;
}

// A menu counts as a list because a native drop-down tells its open list as one.
bool IsListRole(const wxString& role) { return role == "list" || role == "list box" || role == "menu"; }

bool IsRowRole(const wxString& role) {
  return role == "list item" || role == "menu item" || role == "check menu item" || role == "radio menu item";
}

// The rows of the list at `at`: its children that are list or menu items.
std::vector<std::size_t> RowsOf(const std::vector<ReaderObject>& all, const std::vector<int>& parents, std::size_t at) {
  std::vector<std::size_t> rows;
  // The first object no deeper than the list ends its subtree. The parent test keeps out the rows
  // of a list nested in a row.
  for (std::size_t i = at + 1; i < all.size() && all[i].depth > all[at].depth; ++i)
    if (parents[i] == int(at) && IsRowRole(all[i].role)) rows.push_back(i);
  return rows;
}

// What no list may tell a reader: more than one chosen row where one may be
// chosen (its rows' states or its selection), and its rows a second time
// (the same list, at the same place, met again elsewhere in the tree).
wxString ListFaults(const std::vector<ReaderObject>& all) {
  // The indexes refer to this very list of objects, so the parents are worked out anew for
  // whatever part the caller passes.
  const std::vector<int> parents = ParentsOf(all);
  wxString faults;
  std::set<wxString> told;
  for (std::size_t at = 0; at < all.size(); ++at) {
    const ReaderObject& list = all[at];
    if (!IsListRole(list.role)) continue;
    const std::vector<std::size_t> rows = RowsOf(all, parents, at);
    wxString names, chosen;
    int selected = 0;
    for (std::size_t r : rows) {
      names << all[r].name << "\n";
      if (!all[r].Has("selected")) continue;
      ++selected;
      chosen << (chosen.empty() ? "" : ", ") << "\"" << all[r].name << "\"";
    }
    // The client joins the chosen names with " | ", so "A | B" splits into 2. Rows' states and the
    // selection are counted apart, since either alone can be wrong.
    const int inSelection = list.selected.empty() ? 0 : int(wxSplit(list.selected, '|', 0).size());
    if (!list.Has("multiselectable") && (selected > 1 || inSelection > 1))
      faults << "  " << list.role << " \"" << list.name << "\" tells " << std::max(selected, inSelection)
             << " chosen rows where one may be chosen: " << (selected > 1 ? chosen : list.selected) << "\n";
    // Without rows or without a size nothing tells one list from another, so these are not
    // compared.
    if (rows.empty() || list.extents.IsEmpty()) continue;
    const wxRect& r = list.extents;
    // Role, name, place and all row names make up the key. Two lists with equal rows at different
    // places are two lists and no fault.
    const wxString key = wxString::Format("%s\t%s\t%d %d %d %d\t", list.role, list.name, r.x, r.y, r.width, r.height) + names;
    if (!told.insert(key).second)
      faults << "  " << list.role << " \"" << list.name << "\" and its " << rows.size() << " rows told twice\n";
  }
  return faults;
}

}  // namespace

::testing::AssertionResult CheckFocusedListOverTheBus(const wxString& name, const std::vector<wxString>& rows,
                                                      int selected) {
  const std::vector<ReaderObject> all = ReadOverTheBus();
  const std::vector<int> parents = ParentsOf(all);
  // The list with the focus; else an open native drop-down's: the menu
  // under its drop-down (the toolkit puts the focus on its rows).
  std::size_t at = all.size();
  // If several lists say they have the focus, the last one is taken.
  for (std::size_t i = 0; i < all.size(); ++i)
    if (all[i].role == "list" && all[i].Has("focused")) at = i;
  // Tried only while at still holds the "not found" value, so a focused list wins over an open
  // menu.
  for (std::size_t i = 0; at == all.size() && i < all.size(); ++i)
    if (all[i].role == "menu" && all[i].Has("showing") && parents[i] >= 0 &&
        all[std::size_t(parents[i])].role == "combo box")
      at = i;
  if (at == all.size()) return ::testing::AssertionFailure() << "no list has the focus";
  const ReaderObject& list = all[at];
  // Looks at all lists of the program, so a fault in another list fails this check too.
  wxString faults = ListFaults(all);
  if (list.name != name) faults << "  the list is named \"" << list.name << "\", not \"" << name << "\"\n";
  std::vector<const ReaderObject*> items;
  for (std::size_t i : RowsOf(all, parents, at)) items.push_back(&all[i]);
  if (items.size() != rows.size()) faults << "  " << items.size() << " rows told, " << rows.size() << " shown\n";
  // With different counts the rows both sides have are still compared, so the failure shows where
  // they part.
  for (std::size_t i = 0; i < items.size() && i < rows.size(); ++i) {
    const ReaderObject& o = *items[i];
    if (o.role != (list.role == "menu" ? "menu item" : "list item")) faults << "  row " << i << " is a " << o.role << "\n";
    if (o.name != rows[i]) faults << "  row " << i << " is named \"" << o.name << "\", not \"" << rows[i] << "\"\n";
    // With selected at -1 no index matches, and a row that says it is selected is a fault.
    if (o.Has("selected") != (int(i) == selected))
      faults << "  row " << i << " \"" << o.name << "\" " << (o.Has("selected") ? "said" : "not said") << " selected\n";
  }
  // Without a valid row the expected selection is empty, yet the list must still have a selection
  // to ask for.
  const wxString chosen = selected >= 0 && std::size_t(selected) < rows.size() ? rows[std::size_t(selected)] : wxString();
  if (!list.hasSelection)
    faults << "  the list tells no selection\n";
  else if (list.selected != chosen)
    faults << "  the list's selection is \"" << list.selected << "\", not \"" << chosen << "\"\n";
  if (faults.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the focused list as a screen reader reads it:\n" << faults.utf8_str();
}

namespace {

// The deepest shown window under root whose rectangle on the screen is the
// object's.
const wxWindow* WindowAt(const wxWindow* root, const wxRect& extents, int depth = 0) {
  if (!root->IsShown() || depth > 60) return nullptr;
  // Children are asked before the window itself, so a control that fills its panel exactly is
  // found rather than the panel. Top-level children are windows of their own and are skipped.
  for (const wxWindow* child : root->GetChildren()) {
    if (child->IsTopLevel()) continue;
    if (const wxWindow* found = WindowAt(child, extents, depth + 1)) return found;
  }
  // The rectangles must be equal to the pixel. A part drawn within a window has no match, and
  // callers must expect a null.
  return root->GetScreenRect() == extents ? root : nullptr;
}

// One letter or digit is enough; a name such as "..." or an empty one has none.
bool HasWord(const wxString& name) {
  for (wxUniChar c : name)
    if (wxIsalnum(c)) return true;
  return false;
}

// A setting's key where a person expects a label: "*ZQDuplex", or one
// word with a capital inside it ("PaperRange", "ZQDuplex").
bool IsKeyName(const wxString& name) {
  if (LooksLikeKey(name)) return true;
  // A text with a space is taken for a label, whatever capitals it has.
  if (name.empty() || name.find(' ') != wxString::npos) return false;
  // A capital counts right after a small letter, as the R in "PaperRange"; "Paper" and "PDF" have
  // none.
  for (std::size_t i = 1; i < name.length(); ++i)
    if (wxIsupper(name[i]) && wxIslower(name[i - 1])) return true;
  return false;
}

// What the screen shows in a value control: its text, or its chosen
// entry; empty for a window this walk does not know.
bool ShownValue(const wxWindow* w, wxString& value) {
  if (auto* t = dynamic_cast<const wxTextCtrl*>(w)) {
    // A password's text is neither compared nor written into a failure message.
    if (t->HasFlag(wxTE_PASSWORD)) return false;
    value = t->GetValue();
  } else if (auto* c = dynamic_cast<const wxComboBox*>(w)) {
    // Must be tested before wxChoice, from which wxComboBox derives under GTK: a typed text that
    // is no entry would otherwise read as an empty selection.
    value = c->GetValue();
  } else if (auto* ch = dynamic_cast<const wxChoice*>(w)) {
    value = ch->GetStringSelection();
  } else if (auto* drawn = dynamic_cast<const wxComboCtrl*>(w)) {
    value = drawn->GetValue();
  } else if (auto* face = dynamic_cast<const CNTextArrow*>(w)) {
    value = face->GetLabel();
  } else {
    // Also the way out for a null window, which matches none of the casts.
    return false;
  }
  return true;
}

// The roles of the windows that hold others and that a reader names as it
// enters them.
bool IsGroupRole(const wxString& role) {
  return role == "panel" || role == "filler" || role == "canvas" || role == "grouping" || role == "section" ||
         role == "page tab";
}

bool IsValueRole(const wxString& role) {
  return role == "combo box" || role == "spin button" || role == "slider" || role == "text" ||
         role == "password text";
}

}  // namespace

::testing::AssertionResult CheckToldOverTheBus(wxWindow* root) {
  // Reads the window once and goes over the objects twice: first for names that occur twice in a
  // scope, then for what each object says against what its window shows.
  if (!root || !root->IsShown()) return ::testing::AssertionFailure() << "no window";
  const std::vector<ReaderObject> objects = ReadWindowOverTheBus(root);
  if (objects.empty()) return ::testing::AssertionFailure() << "nothing of the window on the bus";
  wxString faults = ListFaults(objects);
  const std::vector<int> parents = ParentsOf(objects);
  // Controls a reader cannot tell apart: one role and one name twice within
  // one scope. A reader hears the group a control sits in as it enters it
  // (a panel or a canvas with a name of its own, a notebook's page), and the
  // fields of a list's rows repeat from row to row: each is a scope.
  std::map<std::pair<int, wxString>, wxString> named;  // the first one's kind
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const ReaderObject& o = objects[i];
    const bool reachable = (o.Has("focusable") || o.role == "combo box") && o.Has("showing") && o.Has("sensitive");
    // A name without a word is left to the second pass, which reports it by itself.
    if (o.role == "redundant object" || !reachable || !HasWord(o.name)) continue;
    int scope = -1;
    // Climbs from the object to the nearest scope: a row directly in a list, or a group with a
    // name other than the object's own. Two "Delete" buttons in two rows get two scopes and pass;
    // two in one row share a scope and fail. -1 is the whole window.
    for (int at = int(i); at >= 0 && scope < 0; at = parents[std::size_t(at)]) {
      const ReaderObject& a = objects[std::size_t(at)];
      const int up = parents[std::size_t(at)];
      if (up >= 0 && IsListRole(objects[std::size_t(up)].role)) scope = at;
      if (at != int(i) && IsGroupRole(a.role) && HasWord(a.name) && a.name != o.name) scope = at;
    }
    const wxWindow* w = WindowAt(root, o.extents);
    const wxString kind = w ? KindOf(w) + " in " + (w->GetParent() ? KindOf(w->GetParent()) : wxString()) : "?";
    // emplace leaves an existing entry as it is, so first->second still holds the kind met first
    // and the message can name both.
    const auto [first, added] = named.emplace(std::make_pair(scope, o.role + "\t" + o.name), kind);
    if (!added)
      faults << "  " << o.role << " \"" << o.name << "\" twice [" << first->second << "; " << kind
             << "]: a reader cannot tell them apart\n";
  }
  for (const ReaderObject& o : objects) {
    if (o.role == "redundant object") continue;
    // A combo box passes without being focusable, so that the missing state can be reported below
    // instead of hiding the object.
    const bool reachable = (o.Has("focusable") || o.role == "combo box") && o.Has("showing") && o.Has("sensitive");
    // A number a reader meets on its way through the window (the arrows
    // beside a field) says what it is, even when Tab passes it by.
    if (!reachable && (o.role == "spin button" || o.role == "slider") && !HasWord(o.name))
      faults << "  " << o.role << " \"" << o.name << "\" reading \"" << o.Value() << "\": no name that is a word\n";
    if (!reachable) continue;
    // Null when no window has exactly this rectangle. The casts below then give null too, and only
    // what the bus itself tells is judged.
    const wxWindow* w = WindowAt(root, o.extents);
    wxString fault;
    if (o.role == "panel" || o.role == "filler" || o.role == "unknown" || o.role == "invalid")
      fault << "no role; ";
    // A list takes the focus on a part of its own: a reader must hear it.
    if (!o.Has("focusable")) fault << "not focusable; ";
    if (!HasWord(o.name))
      fault << "no name that is a word; ";
    else if (IsKeyName(o.name))
      fault << "named by a key; ";
    if (auto* b = dynamic_cast<const wxAnyButton*>(w)) {
      const wxString label = b->GetLabelText();
      // The name may say more than the button's text but must begin with it: "Save as PDF" is fine
      // for a button that shows "Save".
      if (HasWord(label) && !o.name.StartsWith(label)) fault << "not named by its text \"" << label << "\"; ";
    }
    bool checked = false, checkable = false;
    wxString label;
    if (auto* c = dynamic_cast<const wxCheckBox*>(w)) {
      checkable = true, checked = c->GetValue(), label = c->GetLabelText();
    } else if (auto* r = dynamic_cast<const wxRadioButton*>(w)) {
      checkable = true, checked = r->GetValue(), label = r->GetLabelText();
    } else if (auto* t = dynamic_cast<const wxToggleButton*>(w)) {
      // No label is set here: a toggle button is a wxAnyButton, and its text was compared above.
      checkable = true, checked = t->GetValue();
    }
    if (HasWord(label) && !o.name.StartsWith(label)) fault << "not named by its text \"" << label << "\"; ";
    // Wrong both ways: checked on the screen but not told, and told but not checked.
    if (checkable && checked != o.Has("checked")) fault << (checked ? "not said checked; " : "said checked; ");
    wxString shown;
    if (ShownValue(w, shown)) {
      // The comparison is exact, and Value() puts the chosen entry before the text.
      if (o.Value() != shown) fault << "says \"" << o.Value() << "\" where the screen shows \"" << shown << "\"; ";
    } else if (IsValueRole(o.role) && o.role != "text" && o.role != "password text" && o.Value().empty()) {
      // A password field never tells what it holds; another field may be empty.
      fault << "says no value; ";
    }
    // The parts were joined in one text, so an object with several faults takes one line.
    if (fault.empty()) continue;
    faults << "  " << o.role << " \"" << o.name << "\" [" << (w ? KindOf(w) : wxString("?")) << "]: " << fault
           << "\n";
  }
  if (faults.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "what a screen reader is told over the bus:\n" << faults.utf8_str();
}

}  // namespace qvtest
