#include "support/ReaderWalk.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>
#include <vector>

#include <atk/atk.h>
#include <gtk/gtk.h>
#include <wx/control.h>
#include <wx/window.h>

namespace qvtest {

namespace {

// The window whose widget is the given one or holds it, searched from root.
const wxWindow* OwnerOf(const wxWindow* root, GtkWidget* widget) {
  for (GtkWidget* w = widget; w; w = gtk_widget_get_parent(w)) {
    std::vector<const wxWindow*> todo = {root};
    while (!todo.empty()) {
      const wxWindow* at = todo.back();
      todo.pop_back();
      if (GTK_WIDGET(at->GetHandle()) == w || at->GTKGetDrawingWindow() == gtk_widget_get_window(w)) return at;
      for (const wxWindow* child : at->GetChildren()) todo.push_back(child);
    }
  }
  return nullptr;
}

wxString KindOf(const wxWindow* window) {
  int status = 0;
  char* name = abi::__cxa_demangle(typeid(*window).name(), nullptr, nullptr, &status);
  const wxString kind = status == 0 && name ? wxString(name) : wxString(typeid(*window).name());
  std::free(name);
  return kind;
}

void Walk(const wxWindow* root, AtkObject* object, wxString& faults, int depth) {
  if (!object || depth > 60) return;
  AtkStateSet* states = atk_object_ref_state_set(object);
  const bool showing = atk_state_set_contains_state(states, ATK_STATE_SHOWING);
  const bool reachable = showing && atk_state_set_contains_state(states, ATK_STATE_FOCUSABLE) &&
                         atk_state_set_contains_state(states, ATK_STATE_SENSITIVE);
  g_object_unref(states);
  if (!showing && depth > 0) return;
  const char* name = atk_object_get_name(object);
  const AtkRole role = atk_object_get_role(object);
  // A drawn window keeps the toolkit's role of a plain box: a reader cannot
  // say what it is.
  const bool plainBox = role == ATK_ROLE_PANEL || role == ATK_ROLE_FILLER || role == ATK_ROLE_UNKNOWN;
  if (reachable && (!name || !*name || plainBox)) {
    faults << (plainBox ? "  no role: " : "  no name: ");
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
    AtkObject* child = atk_object_ref_accessible_child(object, i);
    Walk(root, child, faults, depth + 1);
    if (child) g_object_unref(child);
  }
}

bool LooksLikeKey(const wxString& text) {
  for (std::size_t i = 0; i + 1 < text.length(); ++i)
    if (text[i] == '*' && wxIsalpha(text[i + 1]) && (i == 0 || wxIsspace(text[i - 1]) || text[i - 1] == '('))
      return true;
  return false;
}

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

}  // namespace qvtest
