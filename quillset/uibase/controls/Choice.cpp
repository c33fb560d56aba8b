#include "quillset/uibase/controls/Choice.h"
#include "quillset/uibase/controls/ReaderName.h"

#include <algorithm>

#include <wx/display.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

namespace {

#ifdef __WXGTK__

// The list of a native choice (a menu), or null.
GtkWidget* ChoiceList(GtkWidget* combo) {
  if (!combo || !GTK_IS_COMBO_BOX(combo)) return nullptr;
  AtkObject* accessible = gtk_combo_box_get_popup_accessible(GTK_COMBO_BOX(combo));
  return accessible && GTK_IS_ACCESSIBLE(accessible) ? gtk_accessible_get_widget(GTK_ACCESSIBLE(accessible)) : nullptr;
}

// The width every entry's text cell asks for (-1: its text's own).
void SetCellWidth(GtkWidget* combo, int width) {
  GList* cells = gtk_cell_layout_get_cells(GTK_CELL_LAYOUT(combo));
  for (GList* c = cells; c; c = c->next)
    if (GTK_IS_CELL_RENDERER_TEXT(c->data)) gtk_cell_renderer_set_fixed_size(GTK_CELL_RENDERER(c->data), width, -1);
  g_list_free(cells);
}

// The list's entries share one measure of their cells, kept until the items
// change: it is taken again.
void Remeasure(GtkWidget* list) {
  GList* items = gtk_container_get_children(GTK_CONTAINER(list));
  for (GList* i = items; i; i = i->next) {
    GtkWidget* view = GTK_IS_BIN(i->data) ? gtk_bin_get_child(GTK_BIN(i->data)) : nullptr;
    if (!view || !GTK_IS_CELL_VIEW(view)) continue;
    GtkCellAreaContext* context = nullptr;
    g_object_get(view, "cell-area-context", &context, nullptr);
    if (context) {
      gtk_cell_area_context_reset(context);
      g_object_unref(context);
    }
  }
  g_list_free(items);
  gtk_widget_queue_resize(list);
}

int NaturalWidth(GtkWidget* widget) {
  int minimum = 0, natural = 0;
  gtk_widget_get_preferred_width(widget, &minimum, &natural);
  return natural;
}

// The list's width while it is open; closed, the cells take their texts'
// own width again: the face draws through the same cells, and one wider
// than the face would show only the end of its text.
void OnPopupShown(GtkWidget* combo, GParamSpec*, gpointer choice) {
  gboolean shown = FALSE;
  g_object_get(combo, "popup-shown", &shown, nullptr);
  if (shown)
    static_cast<CNChoice*>(choice)->ApplyDroppedWidth();
  else
    SetCellWidth(combo, -1);
}

void OnPressed(GtkGestureMultiPress*, gint, gdouble x, gdouble y, gpointer choice) {
  static_cast<CNChoice*>(choice)->TellPress(wxPoint(int(x), int(y)));
}

#endif

}  // namespace

CNChoice::CNChoice(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, int n,
                   const wxString choices[], long style, const wxValidator& validator, const wxString& name) {
  Create(parent, id, pos, size, n, choices, style, validator, name);
}

bool CNChoice::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, int n,
                      const wxString choices[], long style, const wxValidator& validator, const wxString& name) {
  if (!wxChoice::Create(parent, id, pos, size, n, choices, style, validator, name)) return false;
  HookNative();
  qvui::ReportFocusAsOwn(this);
  return true;
}

void CNChoice::HookNative() {
#ifdef __WXGTK__
  GtkWidget* combo = GetHandle();
  if (!combo) return;
  // The toolkit sizes the list as it opens; the stored width goes on after.
  m_popupHook = g_signal_connect(combo, "notify::popup-shown", G_CALLBACK(OnPopupShown), this);
  // The press goes to the choice's inner button, which keeps it: it is seen
  // on its way there, before the list opens, and let through.
  GtkGesture* press = gtk_gesture_multi_press_new(combo);
  gtk_gesture_single_set_button(GTK_GESTURE_SINGLE(press), GDK_BUTTON_PRIMARY);
  gtk_event_controller_set_propagation_phase(GTK_EVENT_CONTROLLER(press), GTK_PHASE_CAPTURE);
  g_signal_connect(press, "pressed", G_CALLBACK(OnPressed), this);
  m_pressGesture = press;
#endif
}

CNChoice::~CNChoice() {
#ifdef __WXGTK__
  if (m_popupHook && GetHandle()) g_signal_handler_disconnect(GetHandle(), m_popupHook);
  if (m_pressGesture) {
    g_signal_handlers_disconnect_by_data(m_pressGesture, this);
    g_object_unref(m_pressGesture);
  }
#endif
}

void CNChoice::TellPress(const wxPoint& at) {
  wxMouseEvent press(wxEVT_LEFT_DOWN);
  press.SetEventObject(this);
  press.SetId(GetId());
  press.SetPosition(at);
  press.SetLeftDown(true);
  HandleWindowEvent(press);
}

void CNChoice::SetDroppedWidth(int width) {
  if (width == -1) width = GetDroppedWidth();
  m_droppedWidth = width;
  ApplyDroppedWidth();
}

void CNChoice::ApplyDroppedWidth() {
#ifdef __WXGTK__
  if (m_droppedWidth < 0) return;
  GtkWidget* combo = GetHandle();
  GtkWidget* list = ChoiceList(combo);
  if (!list) return;
  GtkWidget* window = gtk_widget_get_toplevel(list);
  if (!window || window == list) return;
  int width = std::max(m_droppedWidth, GetSize().x);
  // The list starts at the choice's left edge and ends inside the screen.
  const int display = wxDisplay::GetFromWindow(this);
  const wxRect area = wxDisplay(display == wxNOT_FOUND ? 0u : unsigned(display)).GetClientArea();
  const int room = area.GetRight() + 1 - std::max(GetScreenPosition().x, area.x);
  if (room > 0) width = std::min(width, room);
  // The window around the list takes what its cells leave over: measured
  // with a known cell width, then the cells get the rest.
  int listWidth = -1, listHeight = -1;
  gtk_widget_get_size_request(list, &listWidth, &listHeight);
  gtk_widget_set_size_request(list, -1, -1);
  gtk_widget_set_size_request(window, -1, -1);
  const int probe = 100;
  SetCellWidth(combo, probe);
  Remeasure(list);
  const int edges = std::max(0, NaturalWidth(window) - probe);
  // The choice's own least width for its list stays, within the width.
  gtk_widget_set_size_request(list, std::min(listWidth, width), listHeight);
  SetCellWidth(combo, std::max(1, width - edges));
  Remeasure(list);
  gtk_widget_set_size_request(window, width, -1);
  // A long list opens as a scrolled list (ChoiceFill.h), which places itself.
  if (GTK_IS_MENU(list) && gtk_widget_get_visible(list)) gtk_menu_reposition(GTK_MENU(list));
#endif
}

int CNChoice::GetListWidth() const {
#ifdef __WXGTK__
  GtkWidget* list = ChoiceList(GetHandle());
  return list ? gtk_widget_get_allocated_width(list) : 0;
#else
  return 0;
#endif
}

wxRect CNChoice::GetListRect() const {
#ifdef __WXGTK__
  GtkWidget* list = ChoiceList(GetHandle());
  GtkWidget* window = list ? gtk_widget_get_toplevel(list) : nullptr;
  if (!window || !gtk_widget_get_mapped(window)) return wxRect();
  GdkWindow* native = gtk_widget_get_window(window);
  if (!native) return wxRect();
  int x = 0, y = 0;
  gdk_window_get_origin(native, &x, &y);
  return wxRect(x, y, gdk_window_get_width(native), gdk_window_get_height(native));
#else
  return wxRect();
#endif
}
