// Windows under the desktop's themes and scales: the toolkit's theme (light,
// dark, high contrast) and its window scale switched inside the running
// program, and a check that every text a window shows can be read against
// what stands behind it, measured from the window's pixels on the screen.
// For GUI test programs (they link qv_test_gui). Windows take the theme's
// colours when they are made: open the window inside the scope.
#pragma once

#include <functional>
#include <vector>

#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/string.h>

class wxWindow;

namespace qvtest {

enum class Theme { Light, Dark, HighContrast, HighContrastInverse };
// "light", "dark", "contrast", "contrast-inverse": the state names of the
// pictures.
const char* ThemeName(Theme theme);
// Every theme, the program's own (light) first.
constexpr Theme kThemes[] = {Theme::Light, Theme::Dark, Theme::HighContrast, Theme::HighContrastInverse};

// The toolkit draws with the theme while the scope lives (the program's
// theme, Adwaita, again after it). Loading a theme takes a second or two:
// a walk over several themes switches one scope from theme to theme.
class ThemeScope {
 public:
  explicit ThemeScope(Theme theme);
  ~ThemeScope();
  void Switch(Theme theme);
  ThemeScope(const ThemeScope&) = delete;
  ThemeScope& operator=(const ThemeScope&) = delete;
};

// Windows made while the scope lives are drawn at the scale (device pixels
// to a logical one), as on a desktop of that scale; 1 again after it.
class ScaleScope {
 public:
  explicit ScaleScope(int scale);
  ~ScaleScope();
  ScaleScope(const ScaleScope&) = delete;
  ScaleScope& operator=(const ScaleScope&) = delete;
};

// Every shown, enabled window under `root` (itself included) that shows a
// text (labels, buttons, check and radio boxes, text fields, choices and
// lists with items, drawn faces with a label) shows it readably: within the
// part of it on screen, enough pixels stand at least at the readable
// contrast ratio against its most common colour (what stands behind the
// text). A fault names the window, its text and the best ratio found.
::testing::AssertionResult CheckReadable(wxWindow* root);

// A window to look at under each theme: `open` makes and shows it (nullptr
// when it could not), `close` takes it down.
struct ThemeSubject {
  wxString name;
  std::function<wxWindow*()> open;
  std::function<void(wxWindow*)> close;
};

// For each theme, at scale 1 and at scale 2, each subject: opened, its texts
// checked readable (and, under the light theme at scale 1, its controls
// named for screen readers), a picture of it saved as
// <folder>/<name>-<theme>.png at scale 1 (none for the light one, which the
// family's own tests keep) and <folder>/<name>-<theme>-x2.png at the device
// pixels of scale 2, closed. The theme is loaded once for both scales.
// The pointer in the screen's far corner, off the windows a walk or a test
// opens: one left over a control would show that control's tip in the
// pictures (and could change the texts the readability check compares). It
// needs no window open.
void ParkPointer();

::testing::AssertionResult CheckThemes(const std::vector<ThemeSubject>& subjects, const wxString& folder);
::testing::AssertionResult CheckThemes(const std::function<wxWindow*()>& open,
                                       const std::function<void(wxWindow*)>& close, const wxString& folder,
                                       const wxString& name);

// The window made and shown by `open` at scale 2, its picture saved as
// <name>-x2.png at the screen's device pixels; it fails when the picture
// is not twice the window's logical size or is of one colour.
::testing::AssertionResult SaveScaledScreenshot(const std::function<wxWindow*()>& open,
                                                const std::function<void(wxWindow*)>& close, const wxString& folder,
                                                const wxString& name);

// What the screen shows of a window at its device pixels (at scale 2 twice
// its logical size, cut at the screen's edge); invalid when it cannot be read.
wxImage DevicePixelsOf(wxWindow* window);
// Saves a picture as <folder>/<name>-<state>.png under the screenshots; it
// fails when the picture is missing, not written or of one colour.
::testing::AssertionResult SaveDevicePicture(const wxImage& picture, const wxString& folder, const wxString& name,
                                             const wxString& state);

// Whether a picture at the pixels of scale 2 was drawn with them, not blown
// up from fewer: some of its aligned 2 x 2 blocks hold more than one colour
// and some pixels are smoothed (partly covered, or of a colour between two
// different neighbours).
::testing::AssertionResult DrawnWithDevicePixels(const wxImage& picture);
// The same for what the screen shows of a window at scale 2 (painted first;
// cut at the screen's edge).
::testing::AssertionResult ScreenShowsDevicePixels(wxWindow* window);

}  // namespace qvtest
