// qv_reader_client <pid> <milliseconds>: what a screen reader finds of one
// program on the accessibility bus (AT_SPI_BUS_ADDRESS), read from outside
// it, as a screen reader does. It waits (up to the deadline) for the program
// to join the bus, then prints one line per object of its shown windows:
//   depth role name states x y width height text number selected
// tab-separated; states comma-separated; text, number and selected empty
// when the object has no such interface ("-" for an interface that answers
// nothing); it asks each object's relations as a reader does. Exit status
// 0, 1 when the program never joined, 2 on bad use.
// With --desktop: 0 once the bus's registry answers.
// qv_reader_client --events <milliseconds>: what a screen reader hears as
// the program acts: it listens for the events a reader follows (focus,
// selection, active descendant, selected and focused states, children),
// prints "listening" once it has asked for them, then one line per event:
//   event type detail1 role name about
// tab-separated ("about" the object the event names: a new active
// descendant, a child added), and "mark <text>" for each description the
// program gives an object (its way to say where it is); a description
// "qv-end" ends it with "end". Exit status 0, 1 when the deadline passed.
#include <atspi/atspi.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

// Tabs and line ends inside a text would break the line format.
std::string Clean(const char* text) {
  std::string out = text ? text : "";
  for (char& c : out)
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  return out;
}

std::string Take(gchar* text) {
  std::string out = Clean(text);
  g_free(text);
  return out;
}

std::string States(AtspiAccessible* object) {
  std::string out;
  AtspiStateSet* set = atspi_accessible_get_state_set(object);
  if (!set) return out;
  GArray* states = atspi_state_set_get_states(set);
  GEnumClass* kinds = static_cast<GEnumClass*>(g_type_class_ref(ATSPI_TYPE_STATE_TYPE));
  for (guint i = 0; states && i < states->len; ++i) {
    const GEnumValue* kind = g_enum_get_value(kinds, g_array_index(states, AtspiStateType, i));
    if (!kind) continue;
    if (!out.empty()) out += ",";
    out += kind->value_nick;
  }
  g_type_class_unref(kinds);
  if (states) g_array_free(states, TRUE);
  g_object_unref(set);
  return out;
}

bool Showing(AtspiAccessible* object) {
  AtspiStateSet* set = atspi_accessible_get_state_set(object);
  const bool showing = set && atspi_state_set_contains(set, ATSPI_STATE_SHOWING);
  if (set) g_object_unref(set);
  return showing;
}

// As a screen reader asks each object what names it and what it belongs to
// (its label, its radio group): the program answers over the bus.
void AskRelations(AtspiAccessible* object) {
  GError* error = nullptr;
  GArray* relations = atspi_accessible_get_relation_set(object, &error);
  g_clear_error(&error);
  for (guint i = 0; relations && i < relations->len; ++i) {
    AtspiRelation* relation = g_array_index(relations, AtspiRelation*, i);
    for (gint t = 0; t < atspi_relation_get_n_targets(relation); ++t)
      if (AtspiAccessible* target = atspi_relation_get_target(relation, t)) {
        g_free(atspi_accessible_get_name(target, &error));
        g_clear_error(&error);
        g_object_unref(target);
      }
    g_object_unref(relation);
  }
  if (relations) g_array_free(relations, TRUE);
}

void Print(AtspiAccessible* object, int depth) {
  GError* error = nullptr;
  const std::string role = Take(atspi_accessible_get_role_name(object, &error));
  g_clear_error(&error);
  const std::string name = Take(atspi_accessible_get_name(object, &error));
  g_clear_error(&error);
  int x = 0, y = 0, width = 0, height = 0;
  if (AtspiComponent* component = atspi_accessible_get_component_iface(object)) {
    if (AtspiRect* r = atspi_component_get_extents(component, ATSPI_COORD_TYPE_SCREEN, &error)) {
      x = r->x, y = r->y, width = r->width, height = r->height;
      g_free(r);
    }
    g_clear_error(&error);
    g_object_unref(component);
  }
  std::string text, number, selected;
  if (AtspiText* t = atspi_accessible_get_text_iface(object)) {
    gchar* all = atspi_text_get_text(t, 0, -1, &error);
    text = all ? Take(all) : "-";
    g_clear_error(&error);
    g_object_unref(t);
  }
  if (AtspiValue* v = atspi_accessible_get_value_iface(object)) {
    const double value = atspi_value_get_current_value(v, &error);
    number = error ? "-" : std::to_string(value);
    g_clear_error(&error);
    g_object_unref(v);
  }
  if (AtspiSelection* s = atspi_accessible_get_selection_iface(object)) {
    const int count = atspi_selection_get_n_selected_children(s, &error);
    g_clear_error(&error);
    for (int i = 0; i < count; ++i) {
      AtspiAccessible* child = atspi_selection_get_selected_child(s, i, &error);
      g_clear_error(&error);
      if (!child) continue;
      if (!selected.empty()) selected += " | ";
      selected += Take(atspi_accessible_get_name(child, &error));
      g_clear_error(&error);
      g_object_unref(child);
    }
    if (selected.empty()) selected = "-";
    g_object_unref(s);
  }
  AskRelations(object);
  std::printf("%d\t%s\t%s\t%s\t%d\t%d\t%d\t%d\t%s\t%s\t%s\n", depth, role.c_str(), name.c_str(),
              States(object).c_str(), x, y, width, height, text.c_str(), number.c_str(), selected.c_str());
}

void Walk(AtspiAccessible* object, int depth) {
  if (depth > 60) return;
  if (depth > 1 && !Showing(object)) return;
  // The program's windows: only those shown.
  if (depth == 1 && !Showing(object)) return;
  if (depth > 0) Print(object, depth);
  GError* error = nullptr;
  const int children = atspi_accessible_get_child_count(object, &error);
  g_clear_error(&error);
  for (int i = 0; i < children; ++i) {
    AtspiAccessible* child = atspi_accessible_get_child_at_index(object, i, &error);
    g_clear_error(&error);
    if (!child) continue;
    Walk(child, depth + 1);
    g_object_unref(child);
  }
}

AtspiAccessible* FindProgram(unsigned pid) {
  AtspiAccessible* desktop = atspi_get_desktop(0);
  AtspiAccessible* found = nullptr;
  GError* error = nullptr;
  const int count = desktop ? atspi_accessible_get_child_count(desktop, &error) : 0;
  g_clear_error(&error);
  for (int i = 0; i < count && !found; ++i) {
    AtspiAccessible* app = atspi_accessible_get_child_at_index(desktop, i, &error);
    g_clear_error(&error);
    if (!app) continue;
    if (atspi_accessible_get_process_id(app, &error) == pid)
      found = app;
    else
      g_object_unref(app);
    g_clear_error(&error);
  }
  if (desktop) g_object_unref(desktop);
  return found;
}

// ---- listening ----------------------------------------------------------------

GMainLoop* g_loop = nullptr;
bool g_ended = false;

std::string NameOf(AtspiAccessible* object) {
  if (!object) return "";
  GError* error = nullptr;
  std::string name = Take(atspi_accessible_get_name(object, &error));
  g_clear_error(&error);
  return name;
}

std::string RoleOf(AtspiAccessible* object) {
  if (!object) return "";
  GError* error = nullptr;
  std::string role = Take(atspi_accessible_get_role_name(object, &error));
  g_clear_error(&error);
  return role;
}

void OnEvent(AtspiEvent* event, void*) {
  const std::string type = event->type ? event->type : "";
  if (type == "object:property-change:accessible-description") {
    const char* text = G_VALUE_HOLDS_STRING(&event->any_data) ? g_value_get_string(&event->any_data) : nullptr;
    const std::string mark = Clean(text);
    if (mark == "qv-end") {
      std::printf("end\n");
      g_ended = true;
      g_main_loop_quit(g_loop);
    } else if (mark.rfind("qv-", 0) == 0) {
      std::printf("mark %s\n", mark.c_str());
    }
  } else {
    std::string about;
    if (G_VALUE_HOLDS(&event->any_data, ATSPI_TYPE_ACCESSIBLE))
      about = NameOf(static_cast<AtspiAccessible*>(g_value_get_object(&event->any_data)));
    std::printf("event\t%s\t%d\t%s\t%s\t%s\n", type.c_str(), event->detail1, RoleOf(event->source).c_str(),
                NameOf(event->source).c_str(), about.c_str());
  }
  std::fflush(stdout);
  g_boxed_free(ATSPI_TYPE_EVENT, event);
}

gboolean OnDeadline(gpointer) {
  g_main_loop_quit(g_loop);
  return G_SOURCE_REMOVE;
}

int Listen(int milliseconds) {
  if (atspi_init() > 1) {
    std::fprintf(stderr, "qv_reader_client: no accessibility bus\n");
    return 1;
  }
  AtspiEventListener* listener = atspi_event_listener_new(OnEvent, nullptr, nullptr);
  // The marks last: once one arrives the program knows of every other kind.
  for (const char* type : {"focus:", "object:state-changed:focused", "object:state-changed:selected",
                           "object:selection-changed", "object:active-descendant-changed", "object:children-changed",
                           "object:property-change:accessible-description"}) {
    GError* error = nullptr;
    if (!atspi_event_listener_register(listener, type, &error)) {
      std::fprintf(stderr, "qv_reader_client: cannot listen for %s\n", type);
      g_clear_error(&error);
      return 1;
    }
  }
  std::printf("listening\n");
  std::fflush(stdout);
  g_loop = g_main_loop_new(nullptr, FALSE);
  g_timeout_add(guint(milliseconds), OnDeadline, nullptr);
  g_main_loop_run(g_loop);
  g_main_loop_unref(g_loop);
  g_object_unref(listener);
  std::fflush(stdout);
  return g_ended ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--desktop") {
    // Whether the registry answers: the desktop's programs can be counted.
    if (atspi_init() > 1) return 1;
    AtspiAccessible* desktop = atspi_get_desktop(0);
    GError* error = nullptr;
    if (desktop) atspi_accessible_get_child_count(desktop, &error);
    const bool answered = desktop && !error;
    g_clear_error(&error);
    if (desktop) g_object_unref(desktop);
    return answered ? 0 : 1;
  }
  if (argc == 3 && std::string(argv[1]) == "--events") return Listen(std::atoi(argv[2]));
  if (argc != 3) {
    std::fprintf(stderr, "usage: qv_reader_client <pid> <milliseconds> | --desktop | --events <milliseconds>\n");
    return 2;
  }
  const unsigned pid = static_cast<unsigned>(std::strtoul(argv[1], nullptr, 10));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::atoi(argv[2]));
  if (atspi_init() > 1) {
    std::fprintf(stderr, "qv_reader_client: no accessibility bus\n");
    return 1;
  }
  AtspiAccessible* program = nullptr;
  while (!(program = FindProgram(pid)) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  if (!program) {
    std::fprintf(stderr, "qv_reader_client: program %u is not on the bus\n", pid);
    return 1;
  }
  // Every answer read at once, not one call per property.
  atspi_accessible_set_cache_mask(program, ATSPI_CACHE_ALL);
  Walk(program, 0);
  g_object_unref(program);
  std::fflush(stdout);
  atspi_exit();
  return 0;
}
