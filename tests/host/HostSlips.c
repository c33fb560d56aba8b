/* A host's slips over libqv2.so's exports: each row is one sequence of
 * documented calls in an order a host may make them (a failed begin, a table
 * ended or freed under its settings server, an end from a callback or
 * another thread, a window the host destroyed, a repeated or nested call).
 * Every call must give its documented answer and the host must end with its
 * own exit code: 0 when every answer was the documented one, 1 when one was
 * not (printed on standard error), 2 for an unknown row.
 *   host_slips <row>     runs one row (each row in a process of its own)
 *   host_slips --list    prints the rows' names
 * Rows with windows need a display; all run on the simulated demo server. */
#define _GNU_SOURCE

#include <qv2/qv2.h>

#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <pthread.h>
#include <stdatomic.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#ifndef QV_FIXTURES_DIR
#error QV_FIXTURES_DIR must name the fixture folder
#endif

static const char* g_row = "";
static int g_failed = 0;
static char g_root[512];

#define EXPECT(cond)                                                        \
  do {                                                                      \
    if (!(cond)) {                                                          \
      fprintf(stderr, "%s:%d: %s: not as documented: %s\n", __FILE__, __LINE__, g_row, #cond); \
      g_failed = 1;                                                         \
    }                                                                       \
  } while (0)

/* ---- the host's own helpers ----------------------------------------------------------------- */

static double Now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec + t.tv_nsec / 1e9;
}

static void Sleep5(void) {
  struct timespec t = {0, 5000000};
  nanosleep(&t, NULL);
}

/* Runs the host's own loop (the toolkit's events come through it). */
static void Pump(int milliseconds) {
  const double end = Now() + milliseconds / 1000.0;
  while (Now() < end)
    if (!g_main_context_iteration(NULL, FALSE)) Sleep5();
}

static QVChar16* Text(const char* ascii) {
  void* block = NULL;
  const size_t n = strlen(ascii);
  if (QV1_1Alloc(&block, (n + 1) * sizeof(QVChar16)) != 0) return NULL;
  QVChar16* text = (QVChar16*)block;
  for (size_t i = 0; i <= n; ++i) text[i] = (QVChar16)(unsigned char)ascii[i];
  return text;
}

static int SameText(const QVChar16* text, const char* ascii) {
  if (!text) return 0;
  size_t i = 0;
  for (; ascii[i]; ++i)
    if (text[i] != (QVChar16)(unsigned char)ascii[i]) return 0;
  return text[i] == 0;
}

/* The host's job: three pairs, handed in as a driver host hands them. */
static void HandInJob(uint64_t server) {
  static const char* pairs[][2] = {{"ID", "job-1"}, {"title", "Brochure"}, {"ZQDuplex", "None"}};
  void* block = NULL;
  if (QV1_1Alloc(&block, sizeof(KeyValueArray)) != 0) return;
  KeyValueArray* array = (KeyValueArray*)block;
  array->count = 3;
  block = NULL;
  QV1_1Alloc(&block, 3 * sizeof(SDMKeyValue));
  array->pairs = (SDMKeyValue*)block;
  for (int i = 0; i < 3; ++i) {
    array->pairs[i].key = Text(pairs[i][0]);
    array->pairs[i].value = Text(pairs[i][1]);
  }
  QV1_1SetJobKeyValues(server, array);
  for (int i = 0; i < 3; ++i) {
    QV1_1Free((void**)&array->pairs[i].key);
    QV1_1Free((void**)&array->pairs[i].value);
  }
  QV1_1Free((void**)&array->pairs);
  block = array;
  QV1_1Free(&block);
}

/* The number of pairs of job 0 as the host reads them back, -1 when the
 * host's duplex setting is not among them as it was handed in. */
static long JobPairs(uint64_t server) {
  QVChar16* id = NULL;
  KeyValueArray* pairs = NULL;
  if (QV1_1GetJobKeyValues(server, 0, &id, &pairs) != 0 || !pairs) return -1;
  long count = (long)pairs->count;
  int duplex = 0;
  for (uint64_t i = 0; i < pairs->count; ++i)
    if (SameText(pairs->pairs[i].key, "ZQDuplex") && SameText(pairs->pairs[i].value, "None")) duplex = 1;
  QV1_1Free((void**)&id);
  QV1_1Free((void**)&pairs);
  return duplex ? count : -1;
}

static QVJobRecord Job(const char* title) {
  QVJobRecord job;
  memset(&job, 0, sizeof job);
  strncpy(job.title, title, sizeof job.title - 1);
  return job;
}

/* ---- server data -------------------------------------------------------------------------- */

typedef struct Server {
  SDMFuncList* table;
  void* handle;
  SDMInitStatus status;
} Server;

static void Params(SDMConnectParams* p, const char* address) {
  memset(p, 0, sizeof *p);
  strncpy(p->server, address, sizeof p->server - 1);
  strncpy(p->userName, "admin", sizeof p->userName - 1);
  strncpy(p->password, "demo-admin", sizeof p->password - 1);
  snprintf(p->tempFolder, sizeof p->tempFolder, "%s/download", g_root);
  mkdir(p->tempFolder, 0700);
  strncpy(p->locale, "en", sizeof p->locale - 1);
  strncpy(p->encoding, "ISO8859_1", sizeof p->encoding - 1);
  p->dataFlags = SDM_FLAG_ALL & ~SDM_FLAG_POLL;
  p->requestLimit = 64;
}

/* Starts the server data with a start record and waits (at most a minute)
 * for its report; the report's progress: 100 ready, -1 failed. */
static int StartServer(Server* s, const char* address, SDMInitCallback callback) {
  memset(s, 0, sizeof *s);
  if (SDMAllocateFuncList(&s->table) != SDM_OK || !s->table) return 0;
  memset(s->table, 0, sizeof *s->table);
  s->table->version = 25;
  SDMConnectParams p;
  Params(&p, address);
  s->status.callback = callback;
  if (SDMInitialize(&p, s->table, &s->status, &s->handle) != SDM_OK) return -1;
  for (double end = Now() + 60; Now() < end;) {
    const int progress = __atomic_load_n(&s->status.progress, __ATOMIC_ACQUIRE);
    if (!__atomic_load_n(&s->status.busy, __ATOMIC_ACQUIRE) && (progress == 100 || progress == -1)) return progress;
    Sleep5();
  }
  return 0;
}

/* A host's normal end: the server data, the table, the library. */
static void EndServer(Server* s) {
  if (s->handle) EXPECT(SDMTerminate(s->handle) == SDM_OK);
  if (s->table) EXPECT(SDMDeAllocateFuncList(&s->table) == SDM_OK);
  QV1_1DllEnd();
}

/* The demo server's data, its settings server begun and the host's job
 * handed in: the settings server's index. */
static uint64_t BeginWithJob(Server* s) {
  EXPECT(StartServer(s, "192.168.10.20", NULL) == 100);
  uint64_t server = 99;
  EXPECT(QV1_1BeginSession(s->table, &server) == 0);
  HandInJob(server);
  return server;
}

/* A session begun after the slip may or may not be made; one that was made ends. */
static void SessionAfter(uint64_t server, const char* title) {
  QVJobRecord job = Job(title);
  int32_t session = 7;
  if (QV1_1BeginUISession(server, &job, QV_HOST_DRIVER, &session) == 0) EXPECT(QV1_1DeleteUISession(session) == 0);
}

/* A table entry by its byte offset. */
typedef int32_t (*Entry32)(void*, QVChar16**);
typedef int32_t (*EntryRefresh)(void*);
static void* TableEntry(const SDMFuncList* table, size_t offset) { return table->entries[(offset - 16) / 8]; }

/* ---- the display: a person's Escape, the host's windows ------------------------------------ */

static Display* g_display;

/* Gives the topmost viewable top-level window that is not the host's the
 * input focus (there is no window manager) and presses Escape on it. */
static void PressEscapeOnTopWindow(unsigned long hostTop) {
  if (!g_display) g_display = XOpenDisplay(NULL);
  if (!g_display) return;
  Window root = DefaultRootWindow(g_display), parent, *children = NULL;
  unsigned count = 0;
  if (!XQueryTree(g_display, root, &root, &parent, &children, &count)) return;
  for (unsigned i = count; i-- > 0;) {
    XWindowAttributes a;
    if (children[i] == hostTop || !XGetWindowAttributes(g_display, children[i], &a)) continue;
    if (a.map_state != IsViewable || a.class != InputOutput || a.width < 50) continue;
    XSetInputFocus(g_display, children[i], RevertToParent, CurrentTime);
    const KeyCode escape = XKeysymToKeycode(g_display, XK_Escape);
    XTestFakeKeyEvent(g_display, escape, True, CurrentTime);
    XTestFakeKeyEvent(g_display, escape, False, CurrentTime);
    break;
  }
  if (children) XFree(children);
  XSync(g_display, False);
}

/* Whether a top-level window other than the host's is shown (a window of
 * the library's). */
static int LibraryWindowShown(void) {
  if (!g_display) g_display = XOpenDisplay(NULL);
  if (!g_display) return 0;
  Window root = DefaultRootWindow(g_display), parent, *children = NULL;
  unsigned count = 0;
  int shown = 0;
  if (!XQueryTree(g_display, root, &root, &parent, &children, &count)) return 0;
  for (unsigned i = 0; i < count; ++i) {
    XWindowAttributes a;
    char* name = NULL;
    if (!XGetWindowAttributes(g_display, children[i], &a) || a.map_state != IsViewable || a.width < 50) continue;
    if (XFetchName(g_display, children[i], &name) && name) {
      if (strcmp(name, "slip host") != 0) shown = 1;
      XFree(name);
    }
  }
  if (children) XFree(children);
  return shown;
}

/* Every 700 ms until the window goes (and, given a flag, once it is set):
 * the person presses Escape. */
static gboolean PersonCancels(gpointer data) {
  const int* after = (const int*)data;
  if (!after || *after) PressEscapeOnTopWindow(0);
  return G_SOURCE_CONTINUE;
}

typedef struct Host {
  GtkWidget* window;
  GtkWidget* area;
} Host;

/* The host's GTK window with an area for the panel. */
static void MakeHost(Host* h) {
  h->window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(h->window), "slip host");
  h->area = gtk_drawing_area_new();
  gtk_widget_set_size_request(h->area, 760, 520);
  gtk_container_add(GTK_CONTAINER(h->window), h->area);
  gtk_widget_show_all(h->window);
  Pump(300);
}

static QVNativeWindow AreaId(const Host* h) {
  GdkWindow* w = gtk_widget_get_window(h->area);
  return w && gdk_window_ensure_native(w) ? gdk_x11_window_get_xid(w) : 0;
}

/* The first child X window of a window (the library's wrapper), 0 for none. */
static Window FirstChild(Window window) {
  if (!g_display) g_display = XOpenDisplay(NULL);
  Window root, parent, *children = NULL, found = 0;
  unsigned count = 0;
  if (g_display && XQueryTree(g_display, window, &root, &parent, &children, &count) && count) found = children[0];
  if (children) XFree(children);
  return found;
}

/* As a window manager's close box: WM_DELETE_WINDOW to the window. */
static void WindowManagerCloses(Window window) {
  XEvent e;
  memset(&e, 0, sizeof e);
  e.xclient.type = ClientMessage;
  e.xclient.window = window;
  e.xclient.message_type = XInternAtom(g_display, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = (long)XInternAtom(g_display, "WM_DELETE_WINDOW", False);
  e.xclient.data.l[1] = CurrentTime;
  XSendEvent(g_display, window, False, NoEventMask, &e);
  XSync(g_display, False);
}

/* ---- rows: server data and settings servers -------------------------------------------------- */

/* The server cannot be reached: the start reports -1, the begin answers 1,
 * and the host ends as ever, without a server index to end. */
static void FailedBeginUnreachable(void) {
  Server s;
  EXPECT(StartServer(&s, "unreachable-server", NULL) == -1);
  uint64_t index = 99;
  EXPECT(QV1_1BeginSession(s.table, &index) == 1);
  EXPECT(QV1_1IsServerReady(index) == 0);
  EndServer(&s);
}

/* A second begin on one table answers 1; the host ends the first only. */
static void SecondBeginOnOneTable(void) {
  Server s;
  EXPECT(StartServer(&s, "192.168.10.20", NULL) == 100);
  uint64_t first = 99, second = 99;
  EXPECT(QV1_1BeginSession(s.table, &first) == 0);
  EXPECT(QV1_1BeginSession(s.table, &second) == 1);
  EXPECT(QV1_1EndSession(first) == 0);
  EndServer(&s);
}

/* The server data end while a settings server reads them: the table's
 * entries refuse the ended handle, the host's job stays, a second end is
 * refused, and the settings server still ends. */
static void TerminateUnderItsSettingsServer(void) {
  Server s;
  const uint64_t server = BeginWithJob(&s);
  const long pairs = JobPairs(server);
  EXPECT(pairs == 3);
  EXPECT(SDMTerminate(s.handle) == SDM_OK);
  QVChar16* text = NULL;
  EXPECT(((Entry32)TableEntry(s.table, 32))(s.handle, &text) == SDM_INVALID);
  EXPECT(((EntryRefresh)TableEntry(s.table, 160))(s.handle) == SDM_INVALID);
  SessionAfter(server, "after the end");
  EXPECT(JobPairs(server) == pairs);
  EXPECT(SDMTerminate(s.handle) == SDM_INVALID);
  s.handle = NULL;
  EXPECT(QV1_1EndSession(server) == 0);
  EndServer(&s);
}

/* The host frees the table first: the settings server no longer reads it. */
static void FreeTableUnderItsSettingsServer(void) {
  Server s;
  const uint64_t server = BeginWithJob(&s);
  EXPECT(SDMDeAllocateFuncList(&s.table) == SDM_OK);
  EXPECT(s.table == NULL);
  SessionAfter(server, "after the free");
  EXPECT(JobPairs(server) == 3);
  EXPECT(QV1_1EndSession(server) == 0);
  EndServer(&s);
}

/* The start's own report ends the server data (on the start's thread). */
static void* volatile g_startHandle;
static atomic_int g_reportEnded = -1;
static void EndInReport(SDMInitStatus* status) {
  (void)status;
  atomic_store(&g_reportEnded, SDMTerminate(g_startHandle));
}
static void TerminateFromTheStartsReport(void) {
  SDMFuncList* table = NULL;
  EXPECT(SDMAllocateFuncList(&table) == SDM_OK);
  memset(table, 0, sizeof *table);
  table->version = 25;
  SDMConnectParams p;
  Params(&p, "192.168.10.20");
  static SDMInitStatus status;
  status.callback = &EndInReport;
  void* handle = NULL;
  /* The handle is stored before the start runs: the report may read it. */
  EXPECT(SDMInitialize(&p, table, &status, (void**)&g_startHandle) == SDM_OK);
  handle = g_startHandle;
  for (double end = Now() + 60; Now() < end && atomic_load(&g_reportEnded) == -1;) Sleep5();
  EXPECT(atomic_load(&g_reportEnded) == SDM_OK);
  EXPECT(SDMTerminate(handle) == SDM_INVALID);
  EXPECT(SDMDeAllocateFuncList(&table) == SDM_OK);
  SDMDllEnd();
  QV1_1DllEnd();
}

/* The server data end on a thread of the host's (the SDM calls may come
 * from any thread). */
static void* EndOnThread(void* handle) {
  return (void*)(intptr_t)SDMTerminate(handle);
}
static void TerminateOnAWorkerThread(void) {
  Server s;
  const uint64_t server = BeginWithJob(&s);
  pthread_t thread;
  void* answer = (void*)(intptr_t)-1;
  EXPECT(pthread_create(&thread, NULL, &EndOnThread, s.handle) == 0);
  pthread_join(thread, &answer);
  EXPECT((intptr_t)answer == SDM_OK);
  s.handle = NULL;
  EXPECT(QV1_1EndSession(server) == 0);
  EndServer(&s);
}

/* ---- rows: threads of the host's -------------------------------------------------------------- */

static void* StartOnThread(void* s) { return (void*)(intptr_t)StartServer((Server*)s, "192.168.10.20", NULL); }

/* The server data end on a thread of the host's, the table with them. */
static void* EndServerDataOnThread(void* data) {
  Server* s = (Server*)data;
  intptr_t failed = 0;
  if (SDMTerminate(s->handle) != SDM_OK) failed = 1;
  if (SDMDeAllocateFuncList(&s->table) != SDM_OK) failed = 1;
  s->handle = NULL;
  return (void*)failed;
}

static intptr_t RunOnThread(void* (*run)(void*), void* data) {
  pthread_t thread;
  void* answer = (void*)(intptr_t)-1;
  if (pthread_create(&thread, NULL, run, data) != 0) return -1;
  pthread_join(thread, &answer);
  return (intptr_t)answer;
}

/* The window of the server's job on the main thread, cancelled by the person. */
static void WindowOnMain(uint64_t server) {
  QVJobRecord job = Job("threads");
  int32_t result = 9;
  const guint person = g_timeout_add(700, PersonCancels, NULL);
  EXPECT(QV1_1OpenUI(server, &job, QV_HOST_DRIVER, 0, &result) == 0);
  g_source_remove(person);
  EXPECT(result == QV_UI_CANCELLED);
  EXPECT(JobPairs(server) == 3);
}

/* The server data start on a worker thread, the process's first use of the
 * library; the window runs on the main thread, the server data end on
 * another worker after QV1_1DllEnd; then the whole road again on the main
 * thread, and the host exits. */
static void WorkerThreadStart(void) {
  Server s;
  EXPECT(RunOnThread(&StartOnThread, &s) == 100);
  uint64_t server = 99;
  EXPECT(QV1_1BeginSession(s.table, &server) == 0);
  HandInJob(server);
  WindowOnMain(server);
  EXPECT(QV1_1EndSession(server) == 0);
  QV1_1DllEnd();
  EXPECT(RunOnThread(&EndServerDataOnThread, &s) == 0);
  server = BeginWithJob(&s);
  WindowOnMain(server);
  EXPECT(QV1_1EndSession(server) == 0);
  EndServer(&s);
}

/* The same start on a worker thread; the host exits with a session and its
 * settings server begun and not ended (the unload leaves them as they are)
 * and a second settings server without a session, not ended either (the
 * unload frees it). */
static void ExitWithASessionLeft(void) {
  Server s, other;
  EXPECT(RunOnThread(&StartOnThread, &s) == 100);
  uint64_t server = 99;
  EXPECT(QV1_1BeginSession(s.table, &server) == 0);
  HandInJob(server);
  QVJobRecord job = Job("left");
  int32_t session = -1;
  EXPECT(QV1_1BeginUISession(server, &job, QV_HOST_DRIVER, &session) == 0);
  EXPECT(JobPairs(server) == 3);
  const uint64_t second = BeginWithJob(&other);
  EXPECT(second != server && JobPairs(second) == 3);
  EXPECT(SDMTerminate(other.handle) == SDM_OK);
  EXPECT(SDMDeAllocateFuncList(&other.table) == SDM_OK);
  EndServer(&s);
}

/* Eight threads of the host's at once, each with server data of its own
 * (its start, table entries, end) and all with the one live handle of the
 * server data they share. */
enum { kThreads = 8 };
typedef struct Shared {
  pthread_mutex_t lock;
  pthread_cond_t changed;
  int started; /* threads whose own start has ended */
  Server* live; /* the shared server data, once they are started */
} Shared;

typedef struct Worker {
  Shared* shared;
  Server own;
  int failed;
} Worker;

/* The server-data exports on a live handle that answer alike every time:
 * its address and its connection text, each freed again. */
static int AskServer(const Server* s) {
  QVChar16* ip = NULL;
  QVChar16* xml = NULL;
  const int ok = SDMGetServerIp(s->handle, &ip) == SDM_OK && SameText(ip, "192.168.10.20") &&
                 SDMGetServerConnectionXML(s->handle, &xml) == SDM_OK && xml && xml[0];
  if (ip) SDMFreeMemory(s->handle, (void**)&ip);
  if (xml) SDMFreeMemory(s->handle, (void**)&xml);
  return ok;
}

/* The server data of a handle just started, handed out once. */
static int TakeServerData(const Server* s) {
  QVChar16* data = NULL;
  const int ok = SDMGetServerData(s->handle, &data) == SDM_OK && data && data[0];
  if (data) SDMFreeMemory(s->handle, (void**)&data);
  return ok;
}

static void* ServerDataOnThread(void* data) {
  Worker* w = (Worker*)data;
  Shared* shared = w->shared;
  if (StartServer(&w->own, "192.168.10.20", NULL) != 100 || !TakeServerData(&w->own)) w->failed = 1;
  pthread_mutex_lock(&shared->lock);
  ++shared->started;
  pthread_cond_broadcast(&shared->changed);
  for (double end = Now() + 60; !shared->live && Now() < end;) {
    struct timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    t.tv_sec += 1;
    pthread_cond_timedwait(&shared->changed, &shared->lock, &t);
  }
  Server* live = shared->live;
  pthread_mutex_unlock(&shared->lock);
  for (int i = 0; live && i < 20; ++i)
    if (!AskServer(live) || !AskServer(&w->own)) w->failed = 1;
  if (!live) w->failed = 1;
  if (EndServerDataOnThread(&w->own) != 0) w->failed = 1;
  return NULL;
}

static void EightThreadsAtOnce(void) {
  Shared shared = {PTHREAD_MUTEX_INITIALIZER, PTHREAD_COND_INITIALIZER, 0, NULL};
  Worker workers[kThreads];
  pthread_t threads[kThreads];
  int made = 0;
  memset(workers, 0, sizeof workers);
  for (; made < kThreads; ++made) {
    workers[made].shared = &shared;
    if (pthread_create(&threads[made], NULL, &ServerDataOnThread, &workers[made]) != 0) break;
  }
  EXPECT(made == kThreads);
  /* The shared server data start once every thread's own start has ended. */
  pthread_mutex_lock(&shared.lock);
  for (double end = Now() + 120; shared.started < made && Now() < end;) {
    struct timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    t.tv_sec += 1;
    pthread_cond_timedwait(&shared.changed, &shared.lock, &t);
  }
  pthread_mutex_unlock(&shared.lock);
  static Server live;
  EXPECT(StartServer(&live, "192.168.10.20", NULL) == 100);
  pthread_mutex_lock(&shared.lock);
  shared.live = &live;
  pthread_cond_broadcast(&shared.changed);
  pthread_mutex_unlock(&shared.lock);
  for (int i = 0; i < made; ++i) {
    pthread_join(threads[i], NULL);
    EXPECT(!workers[i].failed);
  }
  EXPECT(AskServer(&live));
  EndServer(&live);
}

/* ---- rows: windows ----------------------------------------------------------------------- */

typedef struct InLoop {
  Server* server;
  uint64_t index;
  int fired;
  int32_t terminated, entry, nested, nestedResult;
} InLoop;

/* A connection-lost handler in the window's loop ends the server data. */
static gboolean ConnectionLost(gpointer data) {
  InLoop* in = (InLoop*)data;
  if (!LibraryWindowShown()) return G_SOURCE_CONTINUE;
  in->fired = 1;
  in->terminated = SDMTerminate(in->server->handle);
  QVChar16* text = NULL;
  in->entry = ((Entry32)TableEntry(in->server->table, 32))(in->server->handle, &text);
  return G_SOURCE_REMOVE;
}

/* The host opens the same server's window again from inside its window. */
static gboolean OpenAgain(gpointer data) {
  InLoop* in = (InLoop*)data;
  if (!LibraryWindowShown()) return G_SOURCE_CONTINUE;
  in->fired = 1;
  QVJobRecord job = Job("nested");
  in->nestedResult = 5;
  in->nested = QV1_1OpenUI(in->index, &job, QV_HOST_DRIVER, 0, &in->nestedResult);
  return G_SOURCE_REMOVE;
}

/* The window of QV1_1OpenUI, with a handler of the host's inside its loop;
 * the person cancels it. The result of the window. */
static int32_t OpenWithHandler(InLoop* in, GSourceFunc handler) {
  QVJobRecord job = Job("slip");
  int32_t result = 9;
  const guint person = g_timeout_add(700, PersonCancels, handler ? &in->fired : NULL);
  const guint inside = handler ? g_timeout_add(300, handler, in) : 0;
  EXPECT(QV1_1OpenUI(in->index, &job, QV_HOST_DRIVER, 0, &result) == 0);
  g_source_remove(person);
  if (handler && !in->fired) g_source_remove(inside);
  return result;
}

static void TerminateInTheWindowsLoop(void) {
  Server s;
  InLoop in = {&s, BeginWithJob(&s), 0, -1, -1, -1, -1};
  EXPECT(OpenWithHandler(&in, ConnectionLost) == QV_UI_CANCELLED);
  EXPECT(in.fired);
  EXPECT(in.terminated == SDM_OK);
  EXPECT(in.entry == SDM_INVALID);
  EXPECT(JobPairs(in.index) >= 3);
  s.handle = NULL;
  EXPECT(QV1_1EndSession(in.index) == 0);
  EndServer(&s);
}

/* The nested window is refused (1, its result left at 1); the outer one
 * cancelled leaves the host's job as a plain cancel does. */
static void OpenTheSameServerInsideItsWindow(void) {
  Server s;
  InLoop in = {&s, BeginWithJob(&s), 0, -1, -1, -1, -1};
  EXPECT(OpenWithHandler(&in, NULL) == QV_UI_CANCELLED);
  const long cancelled = JobPairs(in.index);
  EXPECT(cancelled >= 3);
  EXPECT(OpenWithHandler(&in, OpenAgain) == QV_UI_CANCELLED);
  EXPECT(in.fired);
  EXPECT(in.nested == 1);
  EXPECT(in.nestedResult == 1);
  EXPECT(JobPairs(in.index) == cancelled);
  EXPECT(QV1_1EndSession(in.index) == 0);
  EndServer(&s);
}

/* ---- rows: embedding ----------------------------------------------------------------------- */

enum Slip {
  kWindowDestroyed,
  kAreaDestroyed,
  kWindowManagerCloses,
  kRunTwice,
  kTermWithoutTerm2,
  kNoWindow,
  kGoneWindow,
  kGoneGtkWindow,
  kGoneBeforeRun
};

/* A GTK window of the host's, shown; its X window's id. */
static QVNativeWindow ShownGtkWindow(GtkWidget** window) {
  *window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_widget_set_size_request(*window, 200, 100);
  gtk_widget_show_all(*window);
  Pump(300);
  return gdk_x11_window_get_xid(gtk_widget_get_window(*window));
}

/* A GTK window of the host's, destroyed just now: the toolkit has not yet
 * seen the X server's notice of its end. */
static QVNativeWindow GoneGtkWindow(void) {
  GtkWidget* window = NULL;
  const QVNativeWindow id = ShownGtkWindow(&window);
  gtk_widget_destroy(window);
  return id;
}

/* The id of an X window the host made with Xlib and destroyed again. */
static QVNativeWindow GoneWindow(void) {
  if (!g_display) g_display = XOpenDisplay(NULL);
  if (!g_display) return 0;
  const Window window = XCreateSimpleWindow(g_display, DefaultRootWindow(g_display), 0, 0, 200, 100, 0, 0, 0);
  XMapWindow(g_display, window);
  XSync(g_display, False);
  XDestroyWindow(g_display, window);
  XSync(g_display, False);
  return window;
}

static void Embedded(enum Slip slip) {
  Server s;
  Host host;
  MakeHost(&host);
  QVHostRecord* record = Init();
  EXPECT(record != NULL);
  QVNativeWindow area = 0;
  GtkWidget* own = NULL;
  if (slip == kNoWindow)
    area = (QVNativeWindow)0x7ffffff0;
  else if (slip == kGoneWindow)
    area = GoneWindow();
  else if (slip == kGoneGtkWindow)
    area = GoneGtkWindow();
  else if (slip == kGoneBeforeRun)
    area = ShownGtkWindow(&own);
  else
    area = AreaId(&host);
  EXPECT(area != 0);
  /* A window that never was, or is gone, is refused; Run builds no panel. */
  const int gone = slip == kNoWindow || slip == kGoneWindow || slip == kGoneGtkWindow;
  EXPECT(Init2(record, area) == !gone);
  const uint64_t server = BeginWithJob(&s);
  QVJobRecord job = Job("embedded");
  int32_t result = 9;
  /* The host's window goes after Init2 took it, just before Run. */
  if (own) gtk_widget_destroy(own);
  const int noWindow = gone || slip == kGoneBeforeRun;
  EXPECT(Run(record, server, &job, QV_HOST_EMBEDDED, NULL, &result) == !noWindow);
  Pump(500);
  switch (slip) {
    case kWindowDestroyed:
      gtk_widget_destroy(host.window);
      host.window = NULL;
      break;
    case kAreaDestroyed:
      gtk_widget_destroy(host.area);
      host.area = NULL;
      break;
    case kWindowManagerCloses: {
      const Window wrapper = FirstChild(area);
      EXPECT(wrapper != 0);
      if (wrapper) WindowManagerCloses(wrapper);
      break;
    }
    case kRunTwice:
      EXPECT(Run(record, server, &job, QV_HOST_EMBEDDED, NULL, &result) == 0);
      break;
    default:
      break;
  }
  Pump(500);
  if (slip == kWindowManagerCloses) EXPECT(FirstChild(area) != 0);
  if (slip != kTermWithoutTerm2) EXPECT(Term2(record) == 1);
  Pump(200);
  EXPECT(JobPairs(server) >= 3);
  EXPECT(Term(record) == 1);
  EXPECT(Term2(record) == 0);
  EXPECT(QV1_1EndSession(server) == 0);
  if (host.window) gtk_widget_destroy(host.window);
  Pump(200);
  EndServer(&s);
}

static void EmbeddedHostWindowDestroyed(void) { Embedded(kWindowDestroyed); }
static void EmbeddedAreaDestroyed(void) { Embedded(kAreaDestroyed); }
static void EmbeddedWindowManagerCloses(void) { Embedded(kWindowManagerCloses); }
static void EmbeddedRunTwice(void) { Embedded(kRunTwice); }
static void EmbeddedTermWithoutTerm2(void) { Embedded(kTermWithoutTerm2); }
static void EmbeddedNoSuchWindow(void) { Embedded(kNoWindow); }
static void EmbeddedGoneWindow(void) { Embedded(kGoneWindow); }
static void EmbeddedGoneGtkWindow(void) { Embedded(kGoneGtkWindow); }
static void EmbeddedGoneBeforeRun(void) { Embedded(kGoneBeforeRun); }

/* ---- rows: the wrapper session ---------------------------------------------------------------- */

static QVChar16* Wide(const char* ascii) {
  const size_t n = strlen(ascii);
  QVChar16* text = (QVChar16*)calloc(n + 1, sizeof(QVChar16));
  for (size_t i = 0; text && i < n; ++i) text[i] = (QVChar16)(unsigned char)ascii[i];
  return text;
}

static QVChar16* Connection(void) {
  char xml[1024];
  snprintf(xml, sizeof xml,
           "<QVServerData version=\"1\"><Configuration ServerIPAddress=\"192.168.10.20\" UserID=\"admin\" "
           "Pswd=\"demo-admin\" Locale=\"en_US\" Encoding=\"ISO8859_1\" TemporaryPath=\"%s/download\"/>"
           "</QVServerData>",
           g_root);
  return Wide(xml);
}

typedef struct WrapperSlip {
  void* handle;
  int fired;
  int32_t ended, nested;
} WrapperSlip;

/* While the wrapper's window call still waits for its server: the host asks
 * to end the session. */
static gboolean EndWhileWaiting(gpointer data) {
  WrapperSlip* w = (WrapperSlip*)data;
  w->fired = 1;
  w->ended = QVWEndSession(w->handle);
  return G_SOURCE_REMOVE;
}

/* Inside the wrapper's window: the same session's window call again (it
 * answers at once), then an end. */
static gboolean NestedThenEnd(gpointer data) {
  WrapperSlip* w = (WrapperSlip*)data;
  if (!LibraryWindowShown()) return G_SOURCE_CONTINUE;
  w->fired = 1;
  int32_t code = 0;
  QVChar16* text = NULL;
  QVChar16* job = Wide("<QVJobData><JobConfiguration Flags=\"0\"/></QVJobData>");
  w->nested = QVWOpenUI(w->handle, 0, job, &code, &text);
  free(job);
  w->ended = QVWEndSession(w->handle);
  return G_SOURCE_REMOVE;
}

static void WrapperEndWhileItsWindowCallWaits(void) {
  QVChar16* connection = Connection();
  WrapperSlip w = {NULL, 0, 99, 99};
  EXPECT(QVWBeginSession(connection, &w.handle) == 0);
  /* The call's wait runs the toolkit, and with it the host's sources. */
  const guint source = g_idle_add(EndWhileWaiting, &w);
  int32_t code = 0;
  QVChar16* text = NULL;
  QVWOpenUI(w.handle, 0, NULL, &code, &text);
  if (!w.fired) g_source_remove(source);
  EXPECT(w.fired);
  EXPECT(w.ended == -1);
  EXPECT(QVWEndSession(w.handle) == 0);
  EXPECT(QVWEndSession(w.handle) == -1);
  free(connection);
  QVWDllUnLoad();
}

static void WrapperEndAfterANestedWindowCall(void) {
  QVChar16* connection = Connection();
  WrapperSlip w = {NULL, 0, 99, 99};
  EXPECT(QVWBeginSession(connection, &w.handle) == 0);
  QVChar16* job = Wide(
      "<QVJobData><JobConfiguration Flags=\"0\"/><ListOfJobs><Quillset JobID=\"\"><KeyValue key=\"ZQDuplex\" "
      "value=\"None\"/></Quillset></ListOfJobs></QVJobData>");
  int32_t code = 0;
  QVChar16* text = NULL;
  const guint person = g_timeout_add(700, PersonCancels, &w.fired);
  const guint inside = g_timeout_add(300, NestedThenEnd, &w);
  EXPECT(QVWOpenUI(w.handle, 0, job, &code, &text) == 0);
  g_source_remove(person);
  if (!w.fired) g_source_remove(inside);
  EXPECT(w.fired);
  EXPECT(w.ended == -1);
  EXPECT(QVWEndSession(w.handle) == 0);
  free(job);
  free(connection);
  QVWDllUnLoad();
}

/* ---- rows: the media exports ------------------------------------------------------------------ */

typedef struct Wide64 {
  QVChar16 c[64];
} Wide64;

static Wide64 W64(const char* ascii) {
  Wide64 w;
  memset(&w, 0, sizeof w);
  for (size_t i = 0; ascii[i] && i + 1 < sizeof w.c / sizeof w.c[0]; ++i) w.c[i] = (QVChar16)(unsigned char)ascii[i];
  return w;
}

/* QV2AddMediaRanges for one range (a null kind or text is passed as null);
 * the id slot as the call left it goes to *id. */
static int32_t AddRange(int32_t session, const char* kind, const char* text, int32_t* id) {
  const Wide64 k = W64(kind ? kind : ""), t = W64(text ? text : "");
  int32_t ids[2] = {1, -1};
  const int32_t rc = QV2AddMediaRanges(session, kind ? k.c : NULL, text ? t.c : NULL, ids);
  if (id) *id = ids[1];
  return rc;
}

static int32_t RemoveId(int32_t session, int32_t id) {
  const int32_t ids[2] = {1, id};
  return QVResetMixedMedia(session, 0, ids);
}

/* Whether the entry of the id is there (QV2GetMMSetting answers 0). */
static int HasEntry(int32_t session, int32_t id) {
  KeyValueArray* out = NULL;
  const int32_t rc = QV2GetMMSetting(session, id, &out);
  if (out) QV1_1Free((void**)&out);
  return rc == 0;
}

/* Every media export on a session index that names no session with a main
 * window: 1 with nothing written, QVResetMixedMedia 0 with nothing done. */
static void MediaExportsRefused(int32_t session) {
  int32_t id = 99;
  EXPECT(AddRange(session, "Page", "4", &id) == 1);
  EXPECT(id == -1);
  EXPECT(AddRange(session, NULL, NULL, NULL) == 1);
  EXPECT(QV2SetMMSetting(session, NULL, 1) == 1);
  KeyValueArray* out = NULL;
  EXPECT(QV2GetMMSetting(session, 1, &out) == 1);
  EXPECT(out == NULL);
  EXPECT(QV2GetMediaRanges(session, &out) == 1);
  EXPECT(out == NULL);
  EXPECT(QV2SetMediaRanges(session, NULL, 0, NULL) == 1);
  EXPECT(QVResetMixedMedia(session, 1, NULL) == 0);
  EXPECT(RemoveId(session, 1) == 0);
  EXPECT(QVResetMixedMedia(session, 0, NULL) == 0);
}

static void MediaBadSessionIndex(void) {
  Server s;
  const uint64_t server = BeginWithJob(&s);
  const int32_t indexes[] = {-1, 0, 9, 10, 12345, INT32_MIN, INT32_MAX};
  for (size_t i = 0; i < sizeof indexes / sizeof indexes[0]; ++i) MediaExportsRefused(indexes[i]);
  EXPECT(JobPairs(server) == 3);
  EXPECT(QV1_1EndSession(server) == 0);
  EndServer(&s);
}

/* A session without a window, then ended: refused both ways, the job kept. */
static void MediaEndedSession(void) {
  Server s;
  const uint64_t server = BeginWithJob(&s);
  QVJobRecord job = Job("no window");
  int32_t session = -1;
  EXPECT(QV1_1BeginUISession(server, &job, QV_HOST_DRIVER, &session) == 0);
  MediaExportsRefused(session);
  EXPECT(QV1_1DeleteUISession(session) == 0);
  MediaExportsRefused(session);
  EXPECT(JobPairs(server) == 3);
  EXPECT(QV1_1EndSession(server) == 0);
  EndServer(&s);
}

typedef struct MediaSlip {
  int32_t session;
  int fired;
  int32_t id; /* an entry the slip added, -1 for none */
  void (*slip)(struct MediaSlip*);
} MediaSlip;

static gboolean MediaInTheWindow(gpointer data) {
  MediaSlip* m = (MediaSlip*)data;
  if (!LibraryWindowShown()) return G_SOURCE_CONTINUE;
  m->slip(m);
  m->fired = 1;
  return G_SOURCE_REMOVE;
}

/* The window of QV1_1OpenUI with the host's slip in its loop; the person
 * cancels, and the job comes back as it was handed in. The session index
 * is the one a session begun and deleted just before had: the window's
 * session takes it. The slip's record, with the window's ended index. */
static MediaSlip WindowWithMediaSlip(uint64_t server, void (*slip)(MediaSlip*)) {
  QVJobRecord probe = Job("probe");
  MediaSlip m = {-1, 0, -1, slip};
  EXPECT(QV1_1BeginUISession(server, &probe, QV_HOST_DRIVER, &m.session) == 0);
  EXPECT(QV1_1DeleteUISession(m.session) == 0);
  const long pairs = JobPairs(server);
  QVJobRecord job = Job("media slip");
  int32_t result = 9;
  const guint person = g_timeout_add(700, PersonCancels, &m.fired);
  const guint inside = g_timeout_add(300, MediaInTheWindow, &m);
  EXPECT(QV1_1OpenUI(server, &job, QV_HOST_DRIVER, 0, &result) == 0);
  g_source_remove(person);
  if (!m.fired) g_source_remove(inside);
  EXPECT(m.fired);
  EXPECT(result == QV_UI_CANCELLED);
  EXPECT(JobPairs(server) == pairs);
  return m;
}

/* Range texts the page-range dialog refuses answer 1 and add nothing (the
 * id slot stays); a null kind is "Page", a null range text an empty one. */
static void OddRangeTexts(MediaSlip* m) {
  static const char* const odd[] = {"", "0", "5-3", "1,,2", "1-", "abc", "99999999999", "-1", "^3", "4", "3-5"};
  EXPECT(AddRange(m->session, NULL, "4", &m->id) == 0);
  EXPECT(m->id >= 0);
  for (size_t i = 0; i < sizeof odd / sizeof odd[0]; ++i) {
    int32_t id = 99;
    EXPECT(AddRange(m->session, "Page", odd[i], &id) == 1);
    EXPECT(id == -1);
  }
  int32_t id = 99;
  EXPECT(AddRange(m->session, "Page", NULL, &id) == 1);
  EXPECT(AddRange(m->session, "Bogus", "6", &id) == 1);
  EXPECT(AddRange(m->session, "Blank", NULL, &id) == 1);
  EXPECT(id == -1);
  EXPECT(HasEntry(m->session, m->id));
}

/* A row of one slip in the window; `after` (or none) runs once it ended. */
static void MediaSlipRow(void (*slip)(MediaSlip*), void (*after)(uint64_t, const MediaSlip*)) {
  Server s;
  const uint64_t server = BeginWithJob(&s);
  const MediaSlip m = WindowWithMediaSlip(server, slip);
  if (after) after(server, &m);
  EXPECT(QV1_1EndSession(server) == 0);
  EndServer(&s);
}

static void MediaOddRangeTexts(void) { MediaSlipRow(OddRangeTexts, NULL); }

/* An id removed twice: 0 both times, the second removes nothing; an empty
 * or negative id list removes nothing either. */
static void RemoveTwice(MediaSlip* m) {
  int32_t other = -1;
  EXPECT(AddRange(m->session, "Page", "4", &m->id) == 0);
  EXPECT(AddRange(m->session, "Blank", "6", &other) == 0);
  EXPECT(m->id >= 0 && other >= 0 && other != m->id);
  EXPECT(RemoveId(m->session, m->id) == 0);
  EXPECT(!HasEntry(m->session, m->id));
  EXPECT(RemoveId(m->session, m->id) == 0);
  const int32_t none[1] = {0}, negative[2] = {-1, other};
  EXPECT(QVResetMixedMedia(m->session, 0, none) == 0);
  EXPECT(QVResetMixedMedia(m->session, 0, negative) == 0);
  EXPECT(HasEntry(m->session, other));
}

static void MediaRemoveAnIdTwice(void) { MediaSlipRow(RemoveTwice, NULL); }

static void AddOne(MediaSlip* m) {
  EXPECT(AddRange(m->session, "Page", "4", &m->id) == 0);
  EXPECT(HasEntry(m->session, m->id));
}

/* After the window ended, its index names no session: the reset answers 0
 * and changes nothing of the job, the other exports answer 1. */
static void ResetAfterTheWindow(uint64_t server, const MediaSlip* m) {
  const long pairs = JobPairs(server);
  EXPECT(QVResetMixedMedia(m->session, 1, NULL) == 0);
  EXPECT(RemoveId(m->session, m->id) == 0);
  EXPECT(!HasEntry(m->session, m->id));
  MediaExportsRefused(m->session);
  EXPECT(JobPairs(server) == pairs);
}

static void MediaResetOnAnEndedWindow(void) { MediaSlipRow(AddOne, ResetAfterTheWindow); }

/* ---- the table of rows ---------------------------------------------------------------------- */

typedef struct Row {
  const char* name;
  void (*run)(void);
} Row;

#define ROW(name, run) {#name, run}
static const Row kRows[] = {
  ROW(failed_begin_unreachable, FailedBeginUnreachable),
  ROW(second_begin_on_one_table, SecondBeginOnOneTable),
  ROW(terminate_under_its_settings_server, TerminateUnderItsSettingsServer),
  ROW(free_table_under_its_settings_server, FreeTableUnderItsSettingsServer),
  ROW(terminate_from_the_starts_report, TerminateFromTheStartsReport),
  ROW(terminate_on_a_worker_thread, TerminateOnAWorkerThread),
  ROW(worker_thread_start, WorkerThreadStart),
  ROW(exit_with_a_session_left, ExitWithASessionLeft),
  ROW(eight_threads_at_once, EightThreadsAtOnce),
  ROW(terminate_in_the_windows_loop, TerminateInTheWindowsLoop),
  ROW(open_the_same_server_inside_its_window, OpenTheSameServerInsideItsWindow),
  ROW(embedded_host_window_destroyed, EmbeddedHostWindowDestroyed),
  ROW(embedded_area_destroyed, EmbeddedAreaDestroyed),
  ROW(embedded_window_manager_closes, EmbeddedWindowManagerCloses),
  ROW(embedded_run_twice, EmbeddedRunTwice),
  ROW(embedded_term_without_term2, EmbeddedTermWithoutTerm2),
  ROW(embedded_no_such_window, EmbeddedNoSuchWindow),
  ROW(embedded_gone_window, EmbeddedGoneWindow),
  ROW(embedded_gone_gtk_window, EmbeddedGoneGtkWindow),
  ROW(embedded_gone_before_run, EmbeddedGoneBeforeRun),
  ROW(wrapper_end_while_its_window_call_waits, WrapperEndWhileItsWindowCallWaits),
  ROW(wrapper_end_after_a_nested_window_call, WrapperEndAfterANestedWindowCall),
  ROW(media_bad_session_index, MediaBadSessionIndex),
  ROW(media_ended_session, MediaEndedSession),
  ROW(media_odd_range_texts, MediaOddRangeTexts),
  ROW(media_remove_an_id_twice, MediaRemoveAnIdTwice),
  ROW(media_reset_on_an_ended_window, MediaResetOnAnEndedWindow),
};

int main(int argc, char** argv) {
  const size_t rows = sizeof kRows / sizeof kRows[0];
  if (argc == 2 && strcmp(argv[1], "--list") == 0) {
    for (size_t i = 0; i < rows; ++i) printf("%s\n", kRows[i].name);
    return 0;
  }
  const Row* row = NULL;
  for (size_t i = 0; argc == 2 && i < rows; ++i)
    if (strcmp(argv[1], kRows[i].name) == 0) row = &kRows[i];
  if (!row) {
    fprintf(stderr, "usage: %s <row> | --list\n", argv[0]);
    return 2;
  }
  g_row = row->name;
  const char* base = getenv("QV_TEST_TMP");
  snprintf(g_root, sizeof g_root, "%s/qvslips-XXXXXX", base && *base ? base : "/tmp");
  if (base && *base) mkdir(base, 0755);
  if (!mkdtemp(g_root)) return 3;
  char path[600];
  snprintf(path, sizeof path, "%s/config", g_root);
  mkdir(path, 0700);
  setenv("QV_CONFIG_DIR", path, 1);
  snprintf(path, sizeof path, "%s/system.ini", g_root);
  setenv("QV_SYSTEM_CONFIG", path, 1);
  setenv("QV_CORVANE_SERVERS", QV_FIXTURES_DIR "/servers/servers.txt", 1);
  /* The host's own toolkit first, as a GTK host has it. */
  if (!gtk_init_check(&argc, &argv)) {
    fprintf(stderr, "%s: no display\n", g_row);
    return 3;
  }
  row->run();
  if (g_display) XCloseDisplay(g_display);
  return g_failed;
}
