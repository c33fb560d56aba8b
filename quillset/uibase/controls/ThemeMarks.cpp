/*
 * Installs or removes a GTK 3 style sheet on the default screen that draws check and radio marks
 * from pictures in GTK's own resources. UseThemeMarkPictures records the wish in g_wanted, lets
 * Follow connect or disconnect the settings handlers, then hands over to Apply or Remove. Apply
 * asks ThemeAllows and leaves the sheet either installed or gone. A later change of theme name or
 * dark preference reaches Apply again through OnThemeChanged. Without GTK 3 both public functions
 * just return false.
 */
#include "quillset/uibase/controls/ThemeMarks.h"

#include <cstdlib>
#include <cstring>

#include <wx/app.h>

#ifdef __WXGTK3__
#include <gtk/gtk.h>
#endif

namespace {

#ifdef __WXGTK3__

// The theme's rules for these marks, with only the pre-rendered pictures; its
// content views keep the marks they set, which these rules would otherwise
// outrank.
constexpr const char kMarks[] =
    "check:checked { -gtk-icon-source: -gtk-recolor(url(\"resource:///org/gtk/libgtk/theme/Adwaita/assets/"
    "check-symbolic.symbolic.png\")); }\n"
    "check:indeterminate { -gtk-icon-source: -gtk-recolor(url(\"resource:///org/gtk/libgtk/theme/Adwaita/assets/"
    "dash-symbolic.symbolic.png\")); }\n"
    "treeview.view radio:checked:selected, radio:checked { -gtk-icon-source: "
    "-gtk-recolor(url(\"resource:///org/gtk/libgtk/theme/Adwaita/assets/bullet-symbolic.symbolic.png\")); }\n"
    "treeview.view radio:indeterminate:selected, radio:indeterminate { -gtk-icon-source: "
    "-gtk-recolor(url(\"resource:///org/gtk/libgtk/theme/Adwaita/assets/dash-symbolic.symbolic.png\")); }\n"
    ".view.content-view.check:not(list), iconview.content-view.check:not(list), .content-view:not(list) check, "
    ".view.content-view.check:hover:not(list), iconview.content-view.check:hover:not(list), "
    ".content-view:not(list) check:hover, .view.content-view.check:active:not(list), "
    "iconview.content-view.check:active:not(list), .content-view:not(list) check:active, "
    ".view.content-view.check:backdrop:not(list), iconview.content-view.check:backdrop:not(list), "
    ".content-view:not(list) check:backdrop { -gtk-icon-source: none; }\n"
    ".view.content-view.check:checked:not(list), iconview.content-view.check:checked:not(list), "
    ".content-view:not(list) check:checked, .view.content-view.check:checked:hover:not(list), "
    "iconview.content-view.check:checked:hover:not(list), .content-view:not(list) check:checked:hover, "
    ".view.content-view.check:checked:active:not(list), iconview.content-view.check:checked:active:not(list), "
    ".content-view:not(list) check:checked:active, .view.content-view.check:backdrop:checked:not(list), "
    "iconview.content-view.check:backdrop:checked:not(list), .content-view:not(list) check:backdrop:checked "
    "{ -gtk-icon-source: -gtk-icontheme('object-select-symbolic'); }\n";

// Set only after the sheet has loaded and been added to the screen, so non-null means installed.
// Holds the reference that gtk_css_provider_new returned.
GtkCssProvider* g_provider = nullptr;
// 0 means not connected. Both ids are set and cleared together, which is why Follow tests this one
// alone.
gulong g_themeHandler = 0;
gulong g_darkHandler = 0;
// Kept apart from g_provider because the wish can stand while the theme rules the sheet out; the
// next theme change may then install it.
bool g_wanted = false;

// The light theme in force: GTK_THEME names it (without a variant), or the
// settings do and ask for no dark variant; every monitor at scale 1.
bool ThemeAllows(GdkScreen* screen) {
  GtkSettings* settings = gtk_settings_get_for_screen(screen);
  if (!settings) return false;
  // When the variable is set, the settings are not read at all. The whole text must match, so
  // "Adwaita:dark" is turned down here.
  if (const char* forced = std::getenv("GTK_THEME"); forced && *forced) {
    if (std::strcmp(forced, "Adwaita") != 0) return false;
  } else {
    gchar* name = nullptr;
    gboolean dark = FALSE;
    // g_object_get hands out a copy of the name, so it is freed after the comparison and before
    // either way out.
    g_object_get(settings, "gtk-theme-name", &name, "gtk-application-prefer-dark-theme", &dark, nullptr);
    const bool light = name && std::strcmp(name, "Adwaita") == 0 && !dark;
    g_free(name);
    if (!light) return false;
  }
  GdkDisplay* display = gdk_screen_get_display(screen);
  const int monitors = display ? gdk_display_get_n_monitors(display) : 0;
  // The sheet applies to the whole screen, so a single monitor at scale 2 rules it out for the
  // others too.
  for (int i = 0; i < monitors; ++i)
    if (gdk_monitor_get_scale_factor(gdk_display_get_monitor(display, i)) != 1) return false;
  if (const char* scale = std::getenv("GDK_SCALE"); scale && *scale && std::strcmp(scale, "1") != 0) return false;
  return true;
}

void Remove(GdkScreen* screen) {
  if (!g_provider) return;
  // A null screen skips only this step; the reference is still dropped and the pointer cleared.
  if (screen) gtk_style_context_remove_provider_for_screen(screen, GTK_STYLE_PROVIDER(g_provider));
  g_object_unref(g_provider);
  g_provider = nullptr;
}

bool Apply(GdkScreen* screen) {
  if (!screen || !ThemeAllows(screen)) {
    Remove(screen);
    return false;
  }
  // Adding a second provider would overwrite the only pointer to the first, which could then no
  // longer be removed.
  if (g_provider) return true;
  GtkCssProvider* provider = gtk_css_provider_new();
  // The length -1 tells GTK that the text is zero-terminated.
  if (!gtk_css_provider_load_from_data(provider, kMarks, -1, nullptr)) {
    g_object_unref(provider);
    return false;
  }
  // A provider of higher priority wins over the theme whatever the selectors' specificity.
  gtk_style_context_add_provider_for_screen(screen, GTK_STYLE_PROVIDER(provider),
                                            GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  g_provider = provider;
  return true;
}

void OnThemeChanged(GObject*, GParamSpec*, gpointer) {
  if (g_wanted) Apply(gdk_screen_get_default());
}

void Follow(bool on) {
  GdkScreen* screen = gdk_screen_get_default();
  GtkSettings* settings = screen ? gtk_settings_get_for_screen(screen) : nullptr;
  if (!settings) return;
  if (on && !g_themeHandler) {
    g_themeHandler = g_signal_connect(settings, "notify::gtk-theme-name", G_CALLBACK(OnThemeChanged), nullptr);
    g_darkHandler =
        g_signal_connect(settings, "notify::gtk-application-prefer-dark-theme", G_CALLBACK(OnThemeChanged), nullptr);
  } else if (!on && g_themeHandler) {
    g_signal_handler_disconnect(settings, g_themeHandler);
    g_signal_handler_disconnect(settings, g_darkHandler);
    g_themeHandler = g_darkHandler = 0;
  }
}

#endif

}  // namespace

bool ThemeMarkPicturesInUse() {
#ifdef __WXGTK3__
  return g_provider != nullptr;
#else
  return false;
#endif
}

bool UseThemeMarkPictures(bool on) {
#ifdef __WXGTK3__
  // A console start (no display) has no screen to style.
  const wxAppConsole* app = wxAppConsole::GetInstance();
  GdkScreen* screen = app && app->IsGUI() ? gdk_screen_get_default() : nullptr;
  g_wanted = on && screen;
  // Comes before Apply and does not depend on its result: under a dark theme Apply declines, but
  // the handlers stay connected and a later switch to the light theme installs the sheet.
  Follow(g_wanted);
  if (!g_wanted) {
    Remove(screen);
    return false;
  }
  return Apply(screen);
#else
  (void)on;
  return false;
#endif
}
