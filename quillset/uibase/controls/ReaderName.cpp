#include "quillset/uibase/controls/ReaderName.h"

#include <wx/window.h>

#include <atk/atk.h>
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
    case ReaderRole::PushButton: return ATK_ROLE_PUSH_BUTTON;
    case ReaderRole::RadioButton: return ATK_ROLE_RADIO_BUTTON;
    case ReaderRole::SpinButton: return ATK_ROLE_SPIN_BUTTON;
    case ReaderRole::Text: return ATK_ROLE_TEXT;
    case ReaderRole::ToggleButton: return ATK_ROLE_TOGGLE_BUTTON;
    case ReaderRole::Keep: break;
  }
  return ATK_ROLE_INVALID;
}

void Name(GtkWidget* widget, const char* name) {
  if (AtkObject* object = widget ? gtk_widget_get_accessible(widget) : nullptr) atk_object_set_name(object, name);
}

// The parts inside a window that take the focus themselves (the entry of a
// spin control, the face of a drawn list) and have no name of their own.
void NameParts(GtkWidget* widget, gpointer name) {
  if (gtk_widget_get_can_focus(widget)) {
    AtkObject* object = gtk_widget_get_accessible(widget);
    const char* own = object ? atk_object_get_name(object) : nullptr;
    if (object && (!own || !*own)) atk_object_set_name(object, static_cast<const char*>(name));
  }
  if (GTK_IS_CONTAINER(widget)) gtk_container_forall(GTK_CONTAINER(widget), &NameParts, name);
}

}  // namespace

void SetReaderName(wxWindow* window, const wxString& label, ReaderRole role) {
  if (!window) return;
  SetReaderRole(window, role);
  const wxString name = ReaderNameOfLabel(label);
  if (name.empty()) return;
  const wxScopedCharBuffer text = name.utf8_str();
  GtkWidget* outer = window->GetHandle();
  GtkWidget* focus = window->GetConnectWidget();
  Name(focus, text.data());
  if (outer != focus) Name(outer, text.data());
  if (outer && GTK_IS_CONTAINER(outer))
    gtk_container_forall(GTK_CONTAINER(outer), &NameParts, const_cast<char*>(text.data()));
}

void SetReaderRole(wxWindow* window, ReaderRole role) {
  if (!window || role == ReaderRole::Keep) return;
  if (GtkWidget* widget = window->GetConnectWidget())
    if (AtkObject* object = gtk_widget_get_accessible(widget)) atk_object_set_role(object, AtkRoleOf(role));
}

}  // namespace qvui
