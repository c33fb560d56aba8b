#include "quillset/uibase/controls/ReaderName.h"

#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <wx/anybutton.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <atk/atk.h>
#include <gtk/gtk-a11y.h>
#include <gtk/gtk.h>

namespace qvui {

wxString ReaderNameOfLabel(const wxString& label) {
  wxString name = wxStripMenuCodes(label, wxStrip_Mnemonics);
  name.Trim().Trim(false);
  while (name.EndsWith(":") || name.EndsWith(L"\uFF1A")) name.RemoveLast().Trim();
  return name;
}

namespace {

AtkRole AtkRoleOf(ReaderRole role) {
  switch (role) {
    case ReaderRole::Canvas: return ATK_ROLE_CANVAS;
    case ReaderRole::CheckBox: return ATK_ROLE_CHECK_BOX;
    case ReaderRole::ComboBox: return ATK_ROLE_COMBO_BOX;
    case ReaderRole::List: return ATK_ROLE_LIST;
    case ReaderRole::PageTab: return ATK_ROLE_PAGE_TAB;
    case ReaderRole::PageTabList: return ATK_ROLE_PAGE_TAB_LIST;
    case ReaderRole::PushButton: return ATK_ROLE_PUSH_BUTTON;
    case ReaderRole::RadioButton: return ATK_ROLE_RADIO_BUTTON;
    case ReaderRole::Redundant: return ATK_ROLE_REDUNDANT_OBJECT;
    case ReaderRole::SpinButton: return ATK_ROLE_SPIN_BUTTON;
    case ReaderRole::Text: return ATK_ROLE_TEXT;
    case ReaderRole::ToggleButton: return ATK_ROLE_TOGGLE_BUTTON;
    case ReaderRole::Keep: break;
  }
  return ATK_ROLE_INVALID;
}

// ---- accessible objects of the library's own ----------------------------------
// The toolkit's accessible object of a widget knows only what the widget
// shows natively. A widget the library marks gets an object of a subclass of
// the toolkit's own (its class's accessible getter asks first for the mark),
// which adds the states and the text the library keeps for it.

enum class Kind {
  Drawn,   // a drawn window (the window library's own widget), its value read as its text
  Button,  // a native push button
  Choice,  // a native drop-down list, whose focus may be on a part of it
  Part     // that part: it shares its list's object
};

struct Record {
  Kind kind = Kind::Drawn;
  std::string value;  // UTF-8
  ReaderState state;
  AtkRole role = ATK_ROLE_INVALID;
  AtkObject* accessible = nullptr;
  GtkWidget* owner = nullptr;      // a part's list
  GtkWidget* focusPart = nullptr;  // a list's part that takes the focus
  const ReaderRows* rows = nullptr;
  std::vector<AtkObject*> rowObjects;  // made when first asked for
  // What a reader was last told of the rows.
  std::vector<ReaderState> toldStates;
  std::vector<std::string> toldTexts;
  int toldCurrent = -1;
  bool destroyed = false;
};

GQuark RecordQuark() {
  static const GQuark quark = g_quark_from_static_string("qv-reader-record");
  return quark;
}

Record* RecordOf(GtkWidget* widget) {
  return widget ? static_cast<Record*>(g_object_get_qdata(G_OBJECT(widget), RecordQuark())) : nullptr;
}

Record* RecordOfAccessible(gpointer object) {
  return RecordOf(gtk_accessible_get_widget(GTK_ACCESSIBLE(object)));
}

void ReleaseRows(Record* record);

void ReleaseAccessible(Record* record) {
  ReleaseRows(record);
  if (!record->accessible) return;
  // A reader still holding the object finds it without its widget.
  gtk_accessible_set_widget(GTK_ACCESSIBLE(record->accessible), nullptr);
  g_object_unref(record->accessible);
  record->accessible = nullptr;
}

void FreeRecord(gpointer data) {
  auto* record = static_cast<Record*>(data);
  ReleaseAccessible(record);
  delete record;
}

void OnWidgetDestroyed(GtkWidget* widget, gpointer) {
  if (Record* record = RecordOf(widget)) {
    record->destroyed = true;
    ReleaseAccessible(record);
  }
}

AtkStateSet* RefStateSet(AtkObject* object) {
  auto* parent = static_cast<AtkObjectClass*>(g_type_class_peek_parent(G_OBJECT_GET_CLASS(object)));
  AtkStateSet* set = parent->ref_state_set(object);
  const Record* record = RecordOfAccessible(object);
  if (!set) {
    // The widget is gone (the toolkit's button tells nothing then).
    set = atk_state_set_new();
    atk_state_set_add_state(set, ATK_STATE_DEFUNCT);
    return set;
  }
  if (!record) return set;
  const ReaderState& s = record->state;
  if (s.checkable) atk_state_set_add_state(set, ATK_STATE_CHECKABLE);
  if (s.checked) atk_state_set_add_state(set, ATK_STATE_CHECKED);
  if (s.selectable) atk_state_set_add_state(set, ATK_STATE_SELECTABLE);
  if (s.selected) atk_state_set_add_state(set, ATK_STATE_SELECTED);
  if (s.expandable) {
    atk_state_set_add_state(set, ATK_STATE_EXPANDABLE);
    atk_state_set_add_state(set, s.expanded ? ATK_STATE_EXPANDED : ATK_STATE_COLLAPSED);
  }
  if (record->rows && !record->destroyed && record->rows->ReaderMultipleRows())
    atk_state_set_add_state(set, ATK_STATE_MULTISELECTABLE);
  if (record->focusPart) {
    atk_state_set_add_state(set, ATK_STATE_FOCUSABLE);
    if (gtk_widget_has_focus(record->focusPart)) atk_state_set_add_state(set, ATK_STATE_FOCUSED);
  }
  return set;
}

// The value as the text of a one-line, read-only text object.
const std::string& ValueOf(AtkText* text) {
  static const std::string none;
  const Record* record = RecordOfAccessible(text);
  return record ? record->value : none;
}

gint Count(const std::string& value) { return gint(g_utf8_strlen(value.c_str(), -1)); }

gchar* Slice(const std::string& value, gint start, gint end) {
  const gint count = Count(value);
  if (end < 0 || end > count) end = count;
  if (start < 0) start = 0;
  if (start > end) start = end;
  const gchar* from = g_utf8_offset_to_pointer(value.c_str(), start);
  const gchar* to = g_utf8_offset_to_pointer(value.c_str(), end);
  return g_strndup(from, gsize(to - from));
}

gchar* GetText(AtkText* text, gint start, gint end) { return Slice(ValueOf(text), start, end); }

gint GetCharacterCount(AtkText* text) { return Count(ValueOf(text)); }

gint GetCaretOffset(AtkText*) { return -1; }

gunichar GetCharacterAtOffset(AtkText* text, gint offset) {
  const std::string& value = ValueOf(text);
  if (offset < 0 || offset >= Count(value)) return 0;
  return g_utf8_get_char(g_utf8_offset_to_pointer(value.c_str(), offset));
}

// A character, the word around the offset (with the blanks after it), or the
// whole one-line text.
gchar* GetStringAtOffset(AtkText* text, gint offset, AtkTextGranularity granularity, gint* start, gint* end) {
  const std::string& value = ValueOf(text);
  const gint count = Count(value);
  gint from = 0, to = count;
  if (offset < 0 || offset > count) {
    from = to = 0;
  } else if (granularity == ATK_TEXT_GRANULARITY_CHAR) {
    from = offset;
    to = offset < count ? offset + 1 : offset;
  } else if (granularity == ATK_TEXT_GRANULARITY_WORD) {
    auto blank = [&](gint i) { return g_unichar_isspace(GetCharacterAtOffset(text, i)); };
    from = offset;
    while (from > 0 && !blank(from - 1)) --from;
    to = offset;
    while (to < count && !blank(to)) ++to;
    while (to < count && blank(to)) ++to;
  }
  *start = from;
  *end = to;
  return Slice(value, from, to);
}

gchar* GetTextAtOffset(AtkText* text, gint offset, AtkTextBoundary boundary, gint* start, gint* end) {
  const AtkTextGranularity granularity =
      boundary == ATK_TEXT_BOUNDARY_CHAR ? ATK_TEXT_GRANULARITY_CHAR
      : boundary == ATK_TEXT_BOUNDARY_WORD_START || boundary == ATK_TEXT_BOUNDARY_WORD_END
          ? ATK_TEXT_GRANULARITY_WORD
          : ATK_TEXT_GRANULARITY_LINE;
  return GetStringAtOffset(text, offset, granularity, start, end);
}

gint GetNoSelections(AtkText*) { return 0; }

void InitText(gpointer iface, gpointer) {
  auto* text = static_cast<AtkTextIface*>(iface);
  text->get_text = GetText;
  text->get_character_count = GetCharacterCount;
  text->get_caret_offset = GetCaretOffset;
  text->get_character_at_offset = GetCharacterAtOffset;
  text->get_string_at_offset = GetStringAtOffset;
  text->get_text_at_offset = GetTextAtOffset;
  text->get_n_selections = GetNoSelections;
}

// ---- a drawn list's rows -----------------------------------------------------------

struct RowObject {
  AtkObject parent;
  GtkWidget* owner;  // weak: null once the list is gone
  int index;
  gchar* name;
};

struct RowObjectClass {
  AtkObjectClass parent;
};

// The row the keyboard is on: the list's own, else its first selected row.
int CurrentRow(const ReaderRows& rows) {
  const int count = rows.ReaderRowCount();
  const int current = rows.ReaderCurrentRow();
  if (current >= 0 && current < count) return current;
  for (int i = 0; i < count; ++i)
    if (rows.ReaderRowState(i).selected) return i;
  return -1;
}

const ReaderRows* RowsOf(const RowObject* row) {
  const Record* record = row->owner ? RecordOf(row->owner) : nullptr;
  return record && !record->destroyed ? record->rows : nullptr;
}

const gchar* RowName(AtkObject* object) {
  auto* row = reinterpret_cast<RowObject*>(object);
  const ReaderRows* rows = RowsOf(row);
  g_free(row->name);
  row->name = rows && row->index < rows->ReaderRowCount()
                  ? g_strdup(rows->ReaderRowText(row->index).utf8_str().data())
                  : nullptr;
  return row->name;
}

AtkObject* RowParent(AtkObject* object) {
  auto* row = reinterpret_cast<RowObject*>(object);
  return row->owner ? gtk_widget_get_accessible(row->owner) : nullptr;
}

gint RowIndex(AtkObject* object) { return reinterpret_cast<RowObject*>(object)->index; }

AtkStateSet* RowStates(AtkObject* object) {
  auto* row = reinterpret_cast<RowObject*>(object);
  AtkStateSet* set = atk_state_set_new();
  const ReaderRows* rows = RowsOf(row);
  if (!rows || row->index >= rows->ReaderRowCount()) {
    atk_state_set_add_state(set, ATK_STATE_DEFUNCT);
    return set;
  }
  for (AtkStateType type : {ATK_STATE_VISIBLE, ATK_STATE_ENABLED, ATK_STATE_SENSITIVE})
    atk_state_set_add_state(set, type);
  if (!rows->ReaderRowRect(row->index).IsEmpty()) atk_state_set_add_state(set, ATK_STATE_SHOWING);
  const ReaderState s = rows->ReaderRowState(row->index);
  // The keyboard moves over the rows: the one it is on has the focus while
  // the list has it.
  if (s.selectable || s.expandable) atk_state_set_add_state(set, ATK_STATE_FOCUSABLE);
  if (row->index == CurrentRow(*rows) && gtk_widget_has_focus(row->owner))
    atk_state_set_add_state(set, ATK_STATE_FOCUSED);
  if (s.selectable) atk_state_set_add_state(set, ATK_STATE_SELECTABLE);
  if (s.selected) atk_state_set_add_state(set, ATK_STATE_SELECTED);
  if (s.checkable) atk_state_set_add_state(set, ATK_STATE_CHECKABLE);
  if (s.checked) atk_state_set_add_state(set, ATK_STATE_CHECKED);
  if (s.expandable) {
    atk_state_set_add_state(set, ATK_STATE_EXPANDABLE);
    atk_state_set_add_state(set, s.expanded ? ATK_STATE_EXPANDED : ATK_STATE_COLLAPSED);
  }
  return set;
}

void RowExtents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height, AtkCoordType type) {
  auto* row = reinterpret_cast<RowObject*>(component);
  const ReaderRows* rows = RowsOf(row);
  wxRect r = rows && row->index < rows->ReaderRowCount() ? rows->ReaderRowRect(row->index) : wxRect();
  if (type == ATK_XY_WINDOW && row->owner) {
    // From the screen to the top-level window's origin.
    if (GdkWindow* top = gtk_widget_get_window(gtk_widget_get_toplevel(row->owner))) {
      gint tx = 0, ty = 0;
      gdk_window_get_origin(top, &tx, &ty);
      r.x -= tx;
      r.y -= ty;
    }
  }
  *x = r.x, *y = r.y, *width = r.width, *height = r.height;
}

void InitRowComponent(gpointer iface, gpointer) { static_cast<AtkComponentIface*>(iface)->get_extents = RowExtents; }

void FinalizeRow(GObject* object) {
  auto* row = reinterpret_cast<RowObject*>(object);
  if (row->owner) g_object_remove_weak_pointer(G_OBJECT(row->owner), reinterpret_cast<gpointer*>(&row->owner));
  g_free(row->name);
  G_OBJECT_CLASS(g_type_class_peek_parent(G_OBJECT_GET_CLASS(object)))->finalize(object);
}

void InitRowClass(gpointer klass, gpointer) {
  G_OBJECT_CLASS(klass)->finalize = FinalizeRow;
  AtkObjectClass* atk = ATK_OBJECT_CLASS(klass);
  atk->get_name = RowName;
  atk->get_parent = RowParent;
  atk->get_index_in_parent = RowIndex;
  atk->ref_state_set = RowStates;
}

GType RowType() {
  static const GType type = [] {
    if (const GType made = g_type_from_name("QvReaderRow")) return made;
    GTypeInfo info{};
    info.class_size = sizeof(RowObjectClass);
    info.class_init = InitRowClass;
    info.instance_size = sizeof(RowObject);
    const GType t = g_type_register_static(ATK_TYPE_OBJECT, "QvReaderRow", &info, GTypeFlags(0));
    static const GInterfaceInfo component{InitRowComponent, nullptr, nullptr};
    g_type_add_interface_static(t, ATK_TYPE_COMPONENT, &component);
    return t;
  }();
  return type;
}

AtkObject* RowObjectAt(GtkWidget* widget, Record* record, int index) {
  if (index < 0 || !record->rows || index >= record->rows->ReaderRowCount()) return nullptr;
  if (record->rowObjects.size() <= std::size_t(index)) record->rowObjects.resize(std::size_t(index) + 1, nullptr);
  AtkObject*& object = record->rowObjects[std::size_t(index)];
  if (!object) {
    object = ATK_OBJECT(g_object_new(RowType(), nullptr));
    auto* row = reinterpret_cast<RowObject*>(object);
    row->owner = widget;
    g_object_add_weak_pointer(G_OBJECT(widget), reinterpret_cast<gpointer*>(&row->owner));
    row->index = index;
    row->name = nullptr;
    atk_object_set_role(object, ATK_ROLE_LIST_ITEM);
  }
  return object;
}

void ReleaseRows(Record* record) {
  for (AtkObject* object : record->rowObjects)
    if (object) {
      auto* row = reinterpret_cast<RowObject*>(object);
      if (row->owner) g_object_remove_weak_pointer(G_OBJECT(row->owner), reinterpret_cast<gpointer*>(&row->owner));
      row->owner = nullptr;
      g_object_unref(object);
    }
  record->rowObjects.clear();
}

gint ChildCount(AtkObject* object) {
  GtkWidget* widget = gtk_accessible_get_widget(GTK_ACCESSIBLE(object));
  const Record* record = RecordOf(widget);
  if (record && record->rows) return record->destroyed ? 0 : record->rows->ReaderRowCount();
  auto* parent = static_cast<AtkObjectClass*>(g_type_class_peek_parent(G_OBJECT_GET_CLASS(object)));
  return parent->get_n_children(object);
}

AtkObject* RefChild(AtkObject* object, gint index) {
  GtkWidget* widget = gtk_accessible_get_widget(GTK_ACCESSIBLE(object));
  Record* record = RecordOf(widget);
  if (record && record->rows) {
    AtkObject* row = record->destroyed ? nullptr : RowObjectAt(widget, record, index);
    return row ? ATK_OBJECT(g_object_ref(row)) : nullptr;
  }
  auto* parent = static_cast<AtkObjectClass*>(g_type_class_peek_parent(G_OBJECT_GET_CLASS(object)));
  return parent->ref_child(object, index);
}

// A drawn list's selection: its selected rows, as the reader reads them.
// The list is chosen from by the keyboard and the pointer, not by a reader.
const ReaderRows* ListRows(AtkSelection* selection) {
  const Record* record = RecordOfAccessible(selection);
  return record && !record->destroyed ? record->rows : nullptr;
}

gint SelectionCount(AtkSelection* selection) {
  const ReaderRows* rows = ListRows(selection);
  gint count = 0;
  for (int i = 0; rows && i < rows->ReaderRowCount(); ++i)
    if (rows->ReaderRowState(i).selected) ++count;
  return count;
}

AtkObject* RefSelection(AtkSelection* selection, gint nth) {
  const ReaderRows* rows = ListRows(selection);
  for (int i = 0; rows && i < rows->ReaderRowCount(); ++i)
    if (rows->ReaderRowState(i).selected && nth-- == 0) return RefChild(ATK_OBJECT(selection), i);
  return nullptr;
}

gboolean IsChildSelected(AtkSelection* selection, gint index) {
  const ReaderRows* rows = ListRows(selection);
  return rows && index >= 0 && index < rows->ReaderRowCount() && rows->ReaderRowState(index).selected;
}

gboolean NoSelectionChange(AtkSelection*, gint) { return FALSE; }
gboolean NoSelectionClear(AtkSelection*) { return FALSE; }

void InitSelection(gpointer iface, gpointer) {
  auto* selection = static_cast<AtkSelectionIface*>(iface);
  selection->get_selection_count = SelectionCount;
  selection->ref_selection = RefSelection;
  selection->is_child_selected = IsChildSelected;
  selection->add_selection = NoSelectionChange;
  selection->remove_selection = NoSelectionChange;
  selection->clear_selection = NoSelectionClear;
}

void InitClass(gpointer klass, gpointer) {
  AtkObjectClass* atk = ATK_OBJECT_CLASS(klass);
  atk->ref_state_set = RefStateSet;
  atk->get_n_children = ChildCount;
  atk->ref_child = RefChild;
}

GType Subtype(GType parent, const char* name, bool text, bool selection = false) {
  // Another copy of this code in the process may have made it.
  if (const GType made = g_type_from_name(name)) return made;
  GTypeQuery query;
  g_type_query(parent, &query);
  GTypeInfo info{};
  info.class_size = guint16(query.class_size);
  info.class_init = InitClass;
  info.instance_size = guint16(query.instance_size);
  const GType type = g_type_register_static(parent, name, &info, GTypeFlags(0));
  if (text) {
    static const GInterfaceInfo textInfo{InitText, nullptr, nullptr};
    g_type_add_interface_static(type, ATK_TYPE_TEXT, &textInfo);
  }
  if (selection) {
    static const GInterfaceInfo selectionInfo{InitSelection, nullptr, nullptr};
    g_type_add_interface_static(type, ATK_TYPE_SELECTION, &selectionInfo);
  }
  return type;
}

GType AccessibleType(const Record& record) {
  switch (record.kind) {
    case Kind::Button: {
      static const GType type = Subtype(GTK_TYPE_BUTTON_ACCESSIBLE, "QvButtonAccessible", false);
      return type;
    }
    case Kind::Choice: {
      static const GType type = Subtype(GTK_TYPE_COMBO_BOX_ACCESSIBLE, "QvChoiceAccessible", false);
      return type;
    }
    case Kind::Drawn:
    case Kind::Part: break;
  }
  // A drawn list tells its selected rows.
  if (record.rows || record.role == ATK_ROLE_LIST) {
    static const GType type = Subtype(GTK_TYPE_CONTAINER_ACCESSIBLE, "QvDrawnListAccessible", false, true);
    return type;
  }
  // A drawn window's text is its value: none for most (a panel's is empty).
  static const GType type = Subtype(GTK_TYPE_CONTAINER_ACCESSIBLE, "QvDrawnAccessible", true);
  return type;
}

using AccessibleGetter = AtkObject* (*)(GtkWidget*);

std::map<GType, AccessibleGetter>& Getters() {
  static std::map<GType, AccessibleGetter> getters;
  return getters;
}

// The getter the widget's class had before the library's (a class made
// since inherits the library's: the nearest class that had one).
AtkObject* ToolkitAccessible(GtkWidget* widget) {
  for (GType type = G_OBJECT_TYPE(widget); type; type = g_type_parent(type)) {
    const auto it = Getters().find(type);
    if (it != Getters().end()) return it->second(widget);
  }
  return nullptr;
}

bool KindFor(GtkWidget* widget, Kind& kind);
Record* Mark(GtkWidget* widget, Kind kind);

AtkObject* GetAccessible(GtkWidget* widget) {
  Record* record = RecordOf(widget);
  // Every widget of the kinds the library describes gets its object, so
  // that what the library tells it later reaches the one a reader holds.
  Kind kind;
  if (!record && KindFor(widget, kind)) record = Mark(widget, kind);
  if (!record || record->destroyed) return ToolkitAccessible(widget);
  if (record->kind == Kind::Part) return gtk_widget_get_accessible(record->owner);
  if (!record->accessible) {
    record->accessible = ATK_OBJECT(g_object_new(AccessibleType(*record), "widget", widget, nullptr));
    atk_object_initialize(record->accessible, widget);
    if (record->kind == Kind::Button) atk_object_set_role(record->accessible, ATK_ROLE_PUSH_BUTTON);
    if (record->role != ATK_ROLE_INVALID) atk_object_set_role(record->accessible, record->role);
  }
  return record->accessible;
}

void HookClass(GType type) {
  auto* klass = static_cast<GtkWidgetClass*>(g_type_class_ref(type));
  if (klass->get_accessible != GetAccessible) {
    Getters()[type] = klass->get_accessible;
    klass->get_accessible = GetAccessible;
  }
  g_type_class_unref(klass);
}

void Hook(GtkWidget* widget) { HookClass(G_OBJECT_TYPE(widget)); }

// The toolkit's objects of most widgets (a push, check or radio button, a
// label, a text field, a window) tell no states, and every widget's object
// no relations, once their widget is gone, while a reader may still hold
// them (the bridge asks every object it knows): they say they are defunct
// and related to nothing. The library's getters stand in the slots of every
// class of widget objects, each keeping the toolkit's getter its class had.
template <class Getter>
struct ToolkitGetters {
  std::map<GType, Getter> getters;
  // The object and the class whose getter runs now: a getter that chains to
  // its parent's (the library's again) goes on from there.
  AtkObject* object = nullptr;
  GType running = 0;

  bool Chaining(AtkObject* target) const { return running && object == target; }

  // The toolkit's getter of the class: its own, or the one it inherits.
  Getter Of(GType type) const {
    for (; type; type = g_type_parent(type)) {
      const auto it = getters.find(type);
      if (it != getters.end()) return it->second;
    }
    return nullptr;
  }

  template <class... Args>
  auto Call(AtkObject* target, Args... args) {
    using Result = decltype(std::declval<Getter>()(target, args...));
    for (GType type = Chaining(target) ? g_type_parent(running) : G_OBJECT_TYPE(target); type;
         type = g_type_parent(type)) {
      const auto it = getters.find(type);
      if (it == getters.end()) continue;
      struct Restore {
        ToolkitGetters& owner;
        AtkObject* object;
        GType running;
        ~Restore() { owner.object = object, owner.running = running; }
      } restore{*this, object, running};
      object = target;
      running = type;
      return it->second(target, args...);
    }
    return Result();
  }

  // The library's getter in the slot of a class whose parent has it already
  // (or of the first class): the toolkit's is kept when it is the class's
  // own; one it inherits from a class made before the hook is its parent's.
  void Hook(GType type, Getter& slot, Getter mine) {
    if (slot == mine) return;
    if (slot != Of(g_type_parent(type))) getters[type] = slot;
    slot = mine;
  }
};

ToolkitGetters<AtkStateSet* (*)(AtkObject*)>& ToolkitStates() {
  static ToolkitGetters<AtkStateSet* (*)(AtkObject*)> getters;
  return getters;
}

ToolkitGetters<AtkRelationSet* (*)(AtkObject*)>& ToolkitRelations() {
  static ToolkitGetters<AtkRelationSet* (*)(AtkObject*)> getters;
  return getters;
}

ToolkitGetters<void (*)(AtkObject*, gpointer)>& ToolkitInitializers() {
  static ToolkitGetters<void (*)(AtkObject*, gpointer)> getters;
  return getters;
}

AtkStateSet* DefunctSafeStates(AtkObject* object) {
  if (AtkStateSet* set = ToolkitStates().Call(object)) return set;
  AtkStateSet* set = atk_state_set_new();
  atk_state_set_add_state(set, ATK_STATE_DEFUNCT);
  return set;
}

// The toolkit's radio button object, asked for its relations while its
// group is new to it (the first time, or after the group changed), takes
// its old member-of relation out of the set without looking whether there
// is one: in a set that already holds another relation (the labelled-by of
// the label before the button, which the window library makes the button's
// mnemonic label) and none of the group, it logs a critical. The set gets
// the group's relation first; the toolkit puts its own in its place.
void GiveRadioItsGroup(AtkObject* object) {
  GtkWidget* widget = GTK_IS_ACCESSIBLE(object) ? gtk_accessible_get_widget(GTK_ACCESSIBLE(object)) : nullptr;
  AtkRelationSet* set = object->relation_set;
  if (!widget || !GTK_IS_RADIO_BUTTON(widget) || !set || atk_relation_set_contains(set, ATK_RELATION_MEMBER_OF))
    return;
  for (GSList* member = gtk_radio_button_get_group(GTK_RADIO_BUTTON(widget)); member; member = member->next)
    if (AtkObject* other = gtk_widget_get_accessible(GTK_WIDGET(member->data)))
      atk_relation_set_add_relation_by_type(set, ATK_RELATION_MEMBER_OF, other);
}

AtkRelationSet* DefunctSafeRelations(AtkObject* object) {
  // Once, before the toolkit's getters of the object's classes run.
  if (!ToolkitRelations().Chaining(object)) GiveRadioItsGroup(object);
  AtkRelationSet* set = ToolkitRelations().Call(object);
  return set ? set : atk_relation_set_new();
}

std::set<GType>& HookedClasses() {
  static std::set<GType> classes;
  return classes;
}

// The getters of one class whose parent is hooked (or of the first class).
void HookDefunctClass(GType type) {
  auto* klass = static_cast<AtkObjectClass*>(g_type_class_peek(type));
  ToolkitStates().Hook(type, klass->ref_state_set, DefunctSafeStates);
  ToolkitRelations().Hook(type, klass->ref_relation_set, DefunctSafeRelations);
  HookedClasses().insert(type);
}

// A class made since the hook, and the classes above it made with it, get
// the getters before their first object is known to anyone: each chains its
// initializer to its parent's, which ends in the library's.
void DefunctSafeInitialize(AtkObject* object, gpointer data) {
  if (!ToolkitInitializers().Chaining(object)) {
    std::vector<GType> made;
    for (GType type = G_OBJECT_TYPE(object); type && !HookedClasses().count(type); type = g_type_parent(type))
      made.push_back(type);
    for (auto type = made.rbegin(); type != made.rend(); ++type) HookDefunctClass(*type);
  }
  ToolkitInitializers().Call(object, data);
}

// Every class of widget objects made so far (and, through their
// initializers, every one made later).
void HookDefunctObjects(GType type) {
  auto* klass = static_cast<AtkObjectClass*>(g_type_class_peek(type));
  if (!klass) return;  // nor its subclasses: each is hooked with its first object
  HookDefunctClass(type);
  ToolkitInitializers().Hook(type, klass->initialize, DefunctSafeInitialize);
  guint count = 0;
  GType* children = g_type_children(type, &count);
  for (guint i = 0; i < count; ++i) HookDefunctObjects(children[i]);
  g_free(children);
}

// The window library's drawn widget, the native push button and drop-down
// list: their classes ask the library first, and the objects of every
// widget are safe once their widget is gone, from when the library describes
// any window (before their objects are made, as a reader may ask for them
// first).
void HookLibraryKinds(GtkWidget* drawn) {
  static bool hooked = false, drawnHooked = false;
  if (!hooked) {
    hooked = true;
    g_type_class_unref(g_type_class_ref(GTK_TYPE_WIDGET_ACCESSIBLE));
    HookDefunctObjects(GTK_TYPE_WIDGET_ACCESSIBLE);
    HookClass(GTK_TYPE_BUTTON);
    HookClass(GTK_TYPE_COMBO_BOX);
  }
  // The drawn widget's class once there is one (the first window described
  // may be a native one).
  if (drawnHooked) return;
  if (const GType pizza = drawn ? G_OBJECT_TYPE(drawn) : g_type_from_name("wxPizza")) {
    drawnHooked = true;
    HookClass(pizza);
  }
}

bool IsDrawn(GtkWidget* widget) { return std::strcmp(G_OBJECT_TYPE_NAME(widget), "wxPizza") == 0; }

// The kind of object the library gives the widget; false for a widget the
// toolkit's own object describes well enough.
bool KindFor(GtkWidget* widget, Kind& kind) {
  if (!widget) return false;
  if (IsDrawn(widget)) {
    HookLibraryKinds(widget);
    kind = Kind::Drawn;
    return true;
  }
  if (G_OBJECT_TYPE(widget) == GTK_TYPE_BUTTON) {
    kind = Kind::Button;
    return true;
  }
  if (G_OBJECT_TYPE(widget) == GTK_TYPE_COMBO_BOX) {
    kind = Kind::Choice;
    return true;
  }
  return false;
}

// The widget's record, made (before its accessible object) when it has none.
Record* Mark(GtkWidget* widget, Kind kind) {
  if (Record* record = RecordOf(widget)) return record;
  auto* record = new Record;
  record->kind = kind;
  g_object_set_qdata_full(G_OBJECT(widget), RecordQuark(), record, FreeRecord);
  g_signal_connect(widget, "destroy", G_CALLBACK(OnWidgetDestroyed), nullptr);
  Hook(widget);
  return record;
}

// The record of a window the library can describe, made when missing.
Record* MarkWindow(const wxWindow* window) {
  GtkWidget* widget = window ? const_cast<wxWindow*>(window)->GetConnectWidget() : nullptr;
  if (widget) HookLibraryKinds(IsDrawn(widget) ? widget : nullptr);
  if (Record* record = RecordOf(widget)) return record;
  Kind kind;
  return KindFor(widget, kind) ? Mark(widget, kind) : nullptr;
}

void Name(GtkWidget* widget, const char* name) {
  if (AtkObject* object = widget ? gtk_widget_get_accessible(widget) : nullptr) atk_object_set_name(object, name);
}

// The parts inside a window that take the focus themselves (the entry of a
// spin control, the face of a drawn list) and have no name of their own, or
// the one the window had before (a control named again).
struct PartNames {
  const char* name;
  std::string before;
};

void NameParts(GtkWidget* widget, gpointer data) {
  const auto* names = static_cast<const PartNames*>(data);
  if (gtk_widget_get_can_focus(widget)) {
    AtkObject* object = gtk_widget_get_accessible(widget);
    const char* own = object ? atk_object_get_name(object) : nullptr;
    if (object && (!own || !*own || (!names->before.empty() && names->before == own)))
      atk_object_set_name(object, names->name);
  }
  if (GTK_IS_CONTAINER(widget)) gtk_container_forall(GTK_CONTAINER(widget), &NameParts, data);
}

// The text a native button, check box or radio button shows, when it has
// words (the toolkit reads it as the name; a drawn one tells nothing itself).
wxString ShownText(wxWindow* window) {
  const bool shows = dynamic_cast<const wxAnyButton*>(window) || dynamic_cast<const wxCheckBox*>(window) ||
                     dynamic_cast<const wxRadioButton*>(window);
  GtkWidget* widget = window->GetConnectWidget();
  if (!shows || !widget || std::strcmp(G_OBJECT_TYPE_NAME(widget), "wxPizza") == 0) return wxString();
  const wxString text = ReaderNameOfLabel(window->GetLabel());
  for (wxUniChar c : text)
    if (wxIsalnum(c)) return text;
  return wxString();
}

// ---- a drop-down list's focus part ----------------------------------------------

void FindFocusPart(GtkWidget* widget, gpointer found) {
  auto** part = static_cast<GtkWidget**>(found);
  if (*part) return;
  if (gtk_widget_get_can_focus(widget)) {
    *part = widget;
    return;
  }
  if (GTK_IS_CONTAINER(widget)) gtk_container_forall(GTK_CONTAINER(widget), &FindFocusPart, found);
}

void TellFocus(GtkWidget* part, bool in) {
  const Record* record = RecordOf(part);
  const Record* list = record ? RecordOf(record->owner) : nullptr;
  if (list && list->accessible) atk_object_notify_state_change(list->accessible, ATK_STATE_FOCUSED, in);
}

gboolean OnPartFocusIn(GtkWidget* part, GdkEventFocus*, gpointer choice) {
  static_cast<wxChoice*>(choice)->GTKHandleFocusIn();
  TellFocus(part, true);
  return FALSE;
}

// Tab and Shift+Tab on the list move on in the window's own order: the
// toolkit's chain of a list shown as a scrolled list keeps Shift+Tab.
gboolean OnPartKey(GtkWidget*, GdkEventKey* key, gpointer choice) {
  const bool tab = key->keyval == GDK_KEY_Tab || key->keyval == GDK_KEY_ISO_Left_Tab;
  if (!tab || (key->state & (GDK_CONTROL_MASK | GDK_MOD1_MASK))) return FALSE;
  const bool back = key->keyval == GDK_KEY_ISO_Left_Tab || (key->state & GDK_SHIFT_MASK);
  static_cast<wxChoice*>(choice)->Navigate(back ? wxNavigationKeyEvent::IsBackward : wxNavigationKeyEvent::IsForward);
  return TRUE;
}

gboolean OnPartFocusOut(GtkWidget* part, GdkEventFocus*, gpointer choice) {
  // Through the window base, whose call is public; the list's own runs.
  static_cast<wxWindow*>(static_cast<wxChoice*>(choice))->GTKHandleFocusOut();
  TellFocus(part, false);
  return FALSE;
}

// ---- a drop-down list's open list ------------------------------------------------

// The toolkit tells the open list (the menu, or the rows of a list shown as
// a list) under its drop-down, and also the window that holds it among the
// program's windows: a reader met every row twice. That window is passed
// over as the toolkit passes over a redundant one. The list (made again when
// the drop-down's look changes) is told once, under its drop-down.
void KeepOpenListUnderItsChoice(GtkWidget* combo) {
  AtkObject* list = gtk_combo_box_get_popup_accessible(GTK_COMBO_BOX(combo));
  GtkWidget* shown = list && GTK_IS_ACCESSIBLE(list) ? gtk_accessible_get_widget(GTK_ACCESSIBLE(list)) : nullptr;
  GtkWidget* window = shown ? gtk_widget_get_toplevel(shown) : nullptr;
  if (!window || !GTK_IS_WINDOW(window) || window == gtk_widget_get_toplevel(combo)) return;
  if (AtkObject* object = gtk_widget_get_accessible(window))
    if (atk_object_get_role(object) != ATK_ROLE_REDUNDANT_OBJECT) atk_object_set_role(object, ATK_ROLE_REDUNDANT_OBJECT);
}

void OnChoiceRestyled(GtkWidget* combo, gpointer) { KeepOpenListUnderItsChoice(combo); }

// The open list is named as its drop-down.
void OnChoicePopupShown(GtkWidget* combo, GParamSpec*, gpointer) {
  gboolean shown = FALSE;
  g_object_get(combo, "popup-shown", &shown, nullptr);
  AtkObject* list = shown ? gtk_combo_box_get_popup_accessible(GTK_COMBO_BOX(combo)) : nullptr;
  const char* name = list ? atk_object_get_name(gtk_widget_get_accessible(combo)) : nullptr;
  if (name && *name) atk_object_set_name(list, name);
}

}  // namespace

void SetReaderName(wxWindow* window, const wxString& label, ReaderRole role) {
  if (!window) return;
  MarkWindow(window);
  SetReaderRole(window, role);
  const wxString name = ReaderNameOfLabel(label);
  if (name.empty()) return;
  const wxScopedCharBuffer text = name.utf8_str();
  GtkWidget* outer = window->GetHandle();
  GtkWidget* focus = window->GetConnectWidget();
  // What the control shows is what a person hears; the label tells more.
  const wxString shown = ShownText(window);
  if (!shown.empty()) {
    if (shown != name)
      if (AtkObject* object = focus ? gtk_widget_get_accessible(focus) : nullptr)
        atk_object_set_description(object, text.data());
    return;
  }
  PartNames names{text.data(), std::string()};
  if (AtkObject* object = focus ? gtk_widget_get_accessible(focus) : nullptr)
    if (const char* before = atk_object_get_name(object)) names.before = before;
  Name(focus, text.data());
  if (outer != focus) Name(outer, text.data());
  if (outer && GTK_IS_CONTAINER(outer)) gtk_container_forall(GTK_CONTAINER(outer), &NameParts, &names);
}

void SetReaderNameInGroup(wxWindow* window, const wxString& group) {
  if (!window) return;
  MarkWindow(window);
  const wxString shown = ReaderNameOfLabel(window->GetLabel());
  const wxString where = ReaderNameOfLabel(group);
  const wxString name = where.empty() ? shown : shown.empty() ? where : shown + ", " + where;
  if (name.empty()) return;
  const wxScopedCharBuffer text = name.utf8_str();
  GtkWidget* outer = window->GetHandle();
  GtkWidget* focus = window->GetConnectWidget();
  Name(focus, text.data());
  if (outer != focus) Name(outer, text.data());
}

void SetReaderRole(wxWindow* window, ReaderRole role) {
  if (!window || role == ReaderRole::Keep) return;
  GtkWidget* widget = window->GetConnectWidget();
  if (!widget) return;
  if (Record* record = MarkWindow(window)) {
    record->role = AtkRoleOf(role);
    if (!record->accessible) return;  // applied when the object is made
  }
  if (AtkObject* object = gtk_widget_get_accessible(widget)) atk_object_set_role(object, AtkRoleOf(role));
}

void SetReaderDescription(wxWindow* window, const wxString& text) {
  MarkWindow(window);
  GtkWidget* widget = window ? window->GetConnectWidget() : nullptr;
  if (AtkObject* object = widget ? gtk_widget_get_accessible(widget) : nullptr)
    atk_object_set_description(object, text.utf8_str().data());
}

void SetReaderValue(wxWindow* window, const wxString& value) {
  Record* record = MarkWindow(window);
  if (!record) return;
  std::string now(value.utf8_str().data());
  if (now == record->value) return;
  std::swap(now, record->value);
  if (!record->accessible || record->kind != Kind::Drawn) return;
  // The old text removed, the new one inserted, as a text field tells it.
  if (!now.empty()) g_signal_emit_by_name(record->accessible, "text-remove", 0, Count(now), now.c_str());
  if (!record->value.empty())
    g_signal_emit_by_name(record->accessible, "text-insert", 0, Count(record->value), record->value.c_str());
  g_signal_emit_by_name(record->accessible, "visible-data-changed");
}

void SetReaderState(wxWindow* window, const ReaderState& state) {
  Record* record = MarkWindow(window);
  if (!record || record->state == state) return;
  const ReaderState was = record->state;
  record->state = state;
  AtkObject* object = record->accessible;
  if (!object) return;
  auto tell = [object](bool before, bool now, AtkStateType type) {
    if (before != now) atk_object_notify_state_change(object, type, now);
  };
  tell(was.checkable, state.checkable, ATK_STATE_CHECKABLE);
  tell(was.checked, state.checked, ATK_STATE_CHECKED);
  tell(was.selectable, state.selectable, ATK_STATE_SELECTABLE);
  tell(was.selected, state.selected, ATK_STATE_SELECTED);
  tell(was.expandable, state.expandable, ATK_STATE_EXPANDABLE);
  tell(was.expandable && was.expanded, state.expandable && state.expanded, ATK_STATE_EXPANDED);
}

wxString GetReaderValue(const wxWindow* window) {
  const Record* record = window ? RecordOf(const_cast<wxWindow*>(window)->GetConnectWidget()) : nullptr;
  return record ? wxString::FromUTF8(record->value.c_str()) : wxString();
}

ReaderState GetReaderState(const wxWindow* window) {
  const Record* record = window ? RecordOf(const_cast<wxWindow*>(window)->GetConnectWidget()) : nullptr;
  return record ? record->state : ReaderState();
}

namespace {

// The row objects a reader holds go (it is told), and, with `announce`, it
// is told of the rows there are now.
void ReplaceRows(GtkWidget* widget, Record* record, bool announce) {
  AtkObject* list = record->accessible;
  std::vector<AtkObject*> old;
  old.swap(record->rowObjects);
  for (std::size_t i = old.size(); i-- > 0;) {
    if (!old[i]) continue;
    if (list) g_signal_emit_by_name(list, "children-changed::remove", gint(i), old[i]);
    auto* row = reinterpret_cast<RowObject*>(old[i]);
    if (row->owner) g_object_remove_weak_pointer(G_OBJECT(row->owner), reinterpret_cast<gpointer*>(&row->owner));
    row->owner = nullptr;
    g_object_unref(old[i]);
  }
  if (!announce || !list || record->destroyed || !record->rows) return;
  const int count = record->rows->ReaderRowCount();
  for (int i = 0; i < count; ++i)
    if (AtkObject* row = RowObjectAt(widget, record, i)) g_signal_emit_by_name(list, "children-changed::add", i, row);
}

// What the rows are now, as a reader was last told.
void RememberRows(Record* record) {
  record->toldStates.clear();
  record->toldTexts.clear();
  record->toldCurrent = -1;
  if (!record->rows || record->destroyed) return;
  const ReaderRows& rows = *record->rows;
  for (int i = 0; i < rows.ReaderRowCount(); ++i) {
    record->toldStates.push_back(rows.ReaderRowState(i));
    record->toldTexts.emplace_back(rows.ReaderRowText(i).utf8_str().data());
  }
  record->toldCurrent = CurrentRow(rows);
}

// The row the keyboard is on, when it moved: the list's active descendant,
// and the focus with it while the list has the focus.
void TellCurrentRow(GtkWidget* widget, Record* record, int was) {
  const int now = record->toldCurrent;
  AtkObject* list = record->accessible;
  if (now == was || !list) return;
  const bool focused = gtk_widget_has_focus(widget);
  if (focused && was >= 0 && std::size_t(was) < record->rowObjects.size() && record->rowObjects[std::size_t(was)])
    atk_object_notify_state_change(record->rowObjects[std::size_t(was)], ATK_STATE_FOCUSED, FALSE);
  AtkObject* row = now >= 0 ? RowObjectAt(widget, record, now) : nullptr;
  if (!row) return;
  g_signal_emit_by_name(list, "active-descendant-changed", row);
  if (focused) atk_object_notify_state_change(row, ATK_STATE_FOCUSED, TRUE);
}

}  // namespace

void SetReaderRows(wxWindow* window, const ReaderRows* rows) {
  Record* record = MarkWindow(window);
  if (!record || record->rows == rows) return;
  GtkWidget* widget = window->GetConnectWidget();
  ReplaceRows(widget, record, false);
  record->rows = rows;
  if (rows) ReplaceRows(widget, record, true);
  RememberRows(record);
}

void ReaderRowsChanged(wxWindow* window) {
  GtkWidget* widget = window ? window->GetConnectWidget() : nullptr;
  Record* record = RecordOf(widget);
  if (!record || !record->rows || record->destroyed) return;
  const ReaderRows& rows = *record->rows;
  const int count = rows.ReaderRowCount();
  const int was = record->toldCurrent;
  if (std::size_t(count) != record->toldStates.size()) {
    // Rows came or went: a reader reads them all again, and the selection
    // when it is another.
    std::vector<std::string> chosen;
    for (std::size_t i = 0; i < record->toldStates.size(); ++i)
      if (record->toldStates[i].selected) chosen.push_back(record->toldTexts[i]);
    ReplaceRows(widget, record, true);
    RememberRows(record);
    std::vector<std::string> now;
    for (std::size_t i = 0; i < record->toldStates.size(); ++i)
      if (record->toldStates[i].selected) now.push_back(record->toldTexts[i]);
    if (now != chosen && record->accessible) g_signal_emit_by_name(record->accessible, "selection-changed");
    TellCurrentRow(widget, record, -1);
    return;
  }
  AtkObject* list = record->accessible;
  bool selection = false;
  for (int i = 0; i < count; ++i) {
    const ReaderState now = rows.ReaderRowState(i);
    std::string text(rows.ReaderRowText(i).utf8_str().data());
    ReaderState& before = record->toldStates[std::size_t(i)];
    std::string& told = record->toldTexts[std::size_t(i)];
    selection = selection || now.selected != before.selected;
    // Only the objects a reader has asked for have anything to be told.
    AtkObject* row = std::size_t(i) < record->rowObjects.size() ? record->rowObjects[std::size_t(i)] : nullptr;
    if (row) {
      auto tell = [row](bool a, bool b, AtkStateType type) {
        if (a != b) atk_object_notify_state_change(row, type, b);
      };
      tell(before.selectable, now.selectable, ATK_STATE_SELECTABLE);
      tell(before.selected, now.selected, ATK_STATE_SELECTED);
      tell(before.checked, now.checked, ATK_STATE_CHECKED);
      tell(before.expandable && before.expanded, now.expandable && now.expanded, ATK_STATE_EXPANDED);
      if (text != told) g_object_notify(G_OBJECT(row), "accessible-name");
    }
    before = now;
    told.swap(text);
  }
  if (selection && list) g_signal_emit_by_name(list, "selection-changed");
  record->toldCurrent = CurrentRow(rows);
  TellCurrentRow(widget, record, was);
}

wxString GetReaderName(const wxWindow* window) {
  GtkWidget* widget = window ? const_cast<wxWindow*>(window)->GetConnectWidget() : nullptr;
  AtkObject* object = widget ? gtk_widget_get_accessible(widget) : nullptr;
  const char* name = object ? atk_object_get_name(object) : nullptr;
  return name ? wxString::FromUTF8(name) : wxString();
}

void SetLabelFor(wxWindow* label, wxWindow* target) {
  if (!label || !target) return;
  // For readers: the toolkit relates the label and its field.
  GtkWidget* text = label->GetHandle();
  if (GtkWidget* field = target->GetConnectWidget(); text && GTK_IS_LABEL(text) && field)
    gtk_label_set_mnemonic_widget(GTK_LABEL(text), field);
  // The toolkit's own Alt+letter reaches the field's button of the window,
  // not the field: the window hands the letter on.
  const wxString marked = label->GetLabel();
  wxUniChar letter = 0;
  for (std::size_t i = 0; i + 1 < marked.length() && letter == 0; ++i)
    if (marked[i] == '&') {
      if (marked[i + 1] != '&') letter = wxToupper(marked[i + 1]);
      ++i;
    }
  wxWindow* top = wxGetTopLevelParent(label);
  if (!letter || !top) return;
  top->Bind(wxEVT_CHAR_HOOK, [labelRef = wxWeakRef<wxWindow>(label), targetRef = wxWeakRef<wxWindow>(target),
                              letter](wxKeyEvent& event) {
    wxWindow* shown = labelRef.get();
    wxWindow* field = targetRef.get();
    if (shown && field && event.GetModifiers() == wxMOD_ALT && event.GetKeyCode() < 128 &&
        wxUniChar(wxToupper(event.GetKeyCode())) == letter && shown->IsShownOnScreen() && field->IsEnabled()) {
      field->SetFocus();
      return;
    }
    event.Skip();
  });
}

void MarkRedundantPart(wxWindow* part) {
  GtkWidget* widget = part ? part->GetConnectWidget() : nullptr;
  if (!widget) return;
  gtk_widget_set_can_focus(widget, FALSE);
  SetReaderRole(part, ReaderRole::Redundant);
}

void ReportFocusAsOwn(wxChoice* choice) {
  GtkWidget* combo = choice ? choice->GetHandle() : nullptr;
  if (!combo || !GTK_IS_COMBO_BOX(combo)) return;
  HookLibraryKinds(nullptr);
  Record* list = Mark(combo, Kind::Choice);
  if (list->focusPart) return;
  GtkWidget* part = nullptr;
  gtk_container_forall(GTK_CONTAINER(combo), &FindFocusPart, &part);
  if (!part || RecordOf(part)) return;
  list->focusPart = part;
  Record* own = Mark(part, Kind::Part);
  own->owner = combo;
  g_signal_connect(part, "focus-in-event", G_CALLBACK(OnPartFocusIn), choice);
  g_signal_connect(part, "focus-out-event", G_CALLBACK(OnPartFocusOut), choice);
  g_signal_connect(part, "key-press-event", G_CALLBACK(OnPartKey), choice);
  KeepOpenListUnderItsChoice(combo);
  g_signal_connect_after(combo, "style-updated", G_CALLBACK(OnChoiceRestyled), nullptr);
  g_signal_connect(combo, "notify::popup-shown", G_CALLBACK(OnChoicePopupShown), nullptr);
  // The list's window goes before its widgets: its focus is told no more.
  choice->Bind(wxEVT_DESTROY, [choice, part](wxWindowDestroyEvent& event) {
    if (event.GetEventObject() == choice) g_signal_handlers_disconnect_by_data(part, choice);
    event.Skip();
  });
}

wxString ReaderListRowText(const wxListCtrl* list, long row, const wxString& label) {
  wxString text = label;
  text.Trim().Trim(false);
  if (!list || row < 0 || row >= list->GetItemCount()) return text;
  for (int c = 0; c < list->GetColumnCount(); ++c) {
    wxString cell = list->GetItemText(row, c);
    cell.Trim().Trim(false);
    if (cell.empty()) continue;
    if (!text.empty()) text << ", ";
    wxListItem column;
    column.SetMask(wxLIST_MASK_TEXT);
    if (c > 0 && list->GetColumn(c, column) && !column.GetText().empty()) text << column.GetText() << ": ";
    text << cell;
  }
  return text;
}

namespace {

// A report list's rows for a reader, kept by its rows window.
class ListCtrlRows : public ReaderRows {
 public:
  ListCtrlRows(wxListCtrl* list, wxWindow* rows, std::function<wxString(long)> label)
      : m_list(list), m_rows(rows), m_label(std::move(label)) {}

  int ReaderRowCount() const override { return m_list->GetItemCount(); }

  wxString ReaderRowText(int row) const override {
    return ReaderListRowText(m_list, row, m_label ? m_label(row) : wxString());
  }

  ReaderState ReaderRowState(int row) const override {
    ReaderState state;
    state.selectable = true;
    state.selected = (m_list->GetItemState(row, wxLIST_STATE_SELECTED) & wxLIST_STATE_SELECTED) != 0;
    return state;
  }

  wxRect ReaderRowRect(int row) const override {
    wxRect r;
    if (!m_list->GetItemRect(row, r)) return wxRect();
    // The list answers in its own client area, the rows window lies in it.
    r.Offset(-m_rows->GetPosition());
    r.Intersect(wxRect(m_rows->GetClientSize()));
    return r.IsEmpty() ? wxRect() : wxRect(m_rows->ClientToScreen(r.GetPosition()), r.GetSize());
  }

  int ReaderCurrentRow() const override {
    return int(m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED));
  }

  bool ReaderMultipleRows() const override { return !m_list->HasFlag(wxLC_SINGLE_SEL); }

  // Told once the list has handled what changed it; nothing once the rows
  // window is gone (the list may still tell of its rows as it goes).
  static void Follow(const std::shared_ptr<ListCtrlRows>& rows) {
    if (rows->m_gone || rows->m_queued) return;
    rows->m_queued = true;
    rows->m_rows->CallAfter([rows] {
      rows->m_queued = false;
      if (!rows->m_gone) ReaderRowsChanged(rows->m_rows);
    });
  }
  void Gone() { m_gone = true; }

 private:
  wxListCtrl* m_list;
  wxWindow* m_rows;
  std::function<wxString(long)> m_label;
  bool m_queued = false, m_gone = false;
};

}  // namespace

void TellReaderListRows(wxListCtrl* list, wxWindow* rowsWindow, std::function<wxString(long)> label) {
  if (!list || !rowsWindow) return;
  SetReaderRole(rowsWindow, ReaderRole::List);
  const auto rows = std::make_shared<ListCtrlRows>(list, rowsWindow, std::move(label));
  SetReaderRows(rowsWindow, rows.get());
  const auto follow = [rows](wxEvent& event) {
    event.Skip();
    ListCtrlRows::Follow(rows);
  };
  for (const wxEventTypeTag<wxListEvent>& type :
       {wxEVT_LIST_ITEM_SELECTED, wxEVT_LIST_ITEM_DESELECTED, wxEVT_LIST_ITEM_FOCUSED, wxEVT_LIST_INSERT_ITEM,
        wxEVT_LIST_DELETE_ITEM, wxEVT_LIST_DELETE_ALL_ITEMS})
    list->Bind(type, follow);
  for (const wxEventTypeTag<wxKeyEvent>& type : {wxEVT_KEY_DOWN, wxEVT_KEY_UP}) rowsWindow->Bind(type, follow);
  for (const wxEventTypeTag<wxMouseEvent>& type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) rowsWindow->Bind(type, follow);
  // The rows go with their window, before the list.
  rowsWindow->Bind(wxEVT_DESTROY, [rowsWindow, rows](wxWindowDestroyEvent& event) {
    event.Skip();
    if (event.GetEventObject() != rowsWindow) return;
    rows->Gone();
    SetReaderRows(rowsWindow, nullptr);
  });
}

}  // namespace qvui
