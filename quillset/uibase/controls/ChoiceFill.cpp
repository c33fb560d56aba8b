#include "quillset/uibase/controls/ChoiceFill.h"

#ifdef __WXGTK3__
#include <gtk/gtk.h>
#endif

namespace cnlists {

namespace {

#ifdef __WXGTK3__

// The rule that makes a combo box open its list as a scrolled list.
GtkStyleProvider* ScrolledListRule() {
  static GtkCssProvider* const rule = [] {
    GtkCssProvider* css = gtk_css_provider_new();
    gtk_css_provider_load_from_data(css, "combobox { -GtkComboBox-appears-as-list: 1; }", -1, nullptr);
    return css;
  }();
  return GTK_STYLE_PROVIDER(rule);
}

const char kScrolledListKey[] = "cn-scrolled-list";

// The combo box reads its style only when its style changes: the rule alone
// is not such a change, so the change is announced.
void SetScrolledList(wxChoice* choice, bool scrolled) {
  GtkWidget* combo = choice->GetHandle();
  if (!combo || !GTK_IS_COMBO_BOX(combo)) return;
  const bool now = g_object_get_data(G_OBJECT(combo), kScrolledListKey) != nullptr;
  if (now == scrolled) return;
  GtkStyleContext* style = gtk_widget_get_style_context(combo);
  if (scrolled)
    gtk_style_context_add_provider(style, ScrolledListRule(), GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  else
    gtk_style_context_remove_provider(style, ScrolledListRule());
  g_object_set_data(G_OBJECT(combo), kScrolledListKey, scrolled ? combo : nullptr);
  g_signal_emit_by_name(combo, "style-updated");
}

#else

void SetScrolledList(wxChoice*, bool) {}

#endif

}  // namespace

int AppendEntries(wxChoice* choice, const wxArrayString& entries) {
  if (!choice) return -1;
  SetScrolledList(choice, choice->GetCount() + entries.size() > kScrolledListEntries);
  return entries.empty() ? -1 : choice->Append(entries);
}

int AppendEntries(wxItemContainer* list, const wxArrayString& entries) {
  if (!list || entries.empty()) return -1;
  return list->Append(entries);
}

bool OpensAsScrolledList(const wxChoice* choice) {
#ifdef __WXGTK3__
  GtkWidget* combo = choice ? choice->GetHandle() : nullptr;
  return combo && g_object_get_data(G_OBJECT(combo), kScrolledListKey) != nullptr;
#else
  (void)choice;
  return false;
#endif
}

}  // namespace cnlists
