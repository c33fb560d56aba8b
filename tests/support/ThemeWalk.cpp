#include "tests/support/ThemeWalk.h"

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <wx/anybutton.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/tglbtn.h>
#include <wx/checkbox.h>
#include <wx/display.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/filename.h>
#include <wx/hyperlink.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/odcombo.h>
#include <wx/radiobut.h>
#include <wx/settings.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>
#include <wx/vlbox.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include "quillset/uibase/controls/ScreenPicture.h"
#include "quillset/uibase/controls/TextArrow.h"
#include "quillset/uibase/paint/Contrast.h"
#include "tests/support/GuiTest.h"
#include "tests/support/ReaderWalk.h"
#include "tests/support/WindowChecks.h"

namespace qvtest {

namespace {

// What the scripts pin (scripts/env.sh): the program's theme.
const char kProgramTheme[] = "Adwaita";

void Settle(int rounds = 20) {
  for (int i = 0; i < rounds; ++i) {
    PumpEventsInAnyLoop();
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
  }
}

// The toolkit reads the theme from GTK_THEME each time its settings change;
// the windowing library empties its cache of the theme's colours when the
// theme's name changes. Both are made to happen.
void UseTheme(const char* theme, const char* name) {
  // Loading a theme costs a second or two: none when it is the one in use.
  static std::string current = kProgramTheme;
  if (current == theme) return;
  current = theme;
  setenv("GTK_THEME", theme, 1);
  if (GtkSettings* settings = gtk_settings_get_default()) g_object_set(settings, "gtk-theme-name", name, nullptr);
  Settle(5);
}


Rgb RgbOf(const wxColour& c) { return Rgb{c.Red(), c.Green(), c.Blue()}; }
unsigned Key(Rgb c) { return (unsigned(c.r) << 16) | (unsigned(c.g) << 8) | c.b; }

wxString Describe(const wxWindow* window) {
  wxString text = window->GetClassInfo()->GetClassName();
  if (!window->GetName().empty()) text += " '" + window->GetName() + "'";
  return text;
}

// A text window whose text can be taken away for a moment and put back,
// without events: the pixels that change are the text's, and what shows
// without it stands behind it.
struct Blank {
  wxWindow* window = nullptr;
  wxString text;
  // Whether the window is known to draw the text (a native control, the
  // library's drop-down face): no change without it is a text not seen. A
  // drawn control may keep a name for its label and paint other texts.
  bool drawsText = true;
  std::function<void()> clear, restore;
};

// A label set through the control's own class (not a subclass's, which may
// tell its owner).
void Label(Blank& out, wxControl* control, std::function<void(const wxString&)> set,
           const std::function<void()>& keepSize) {
  out.text = control->GetLabelText();
  const wxString label = control->GetLabel();
  // A blank, not an empty label: a button with a stock id shows its stock
  // text for an empty one.
  out.clear = [set] { set(" "); };
  out.restore = [set, label, keepSize] {
    set(label);
    keepSize();
  };
}

bool MakeBlank(wxWindow* w, Blank& out) {
  out.window = w;
  const wxRect rect = w->GetRect();
  auto keepSize = [w, rect] {
    if (w->GetRect() != rect) w->SetSize(rect);
  };
  if (auto* t = dynamic_cast<wxTextCtrl*>(w)) {
    out.text = t->GetValue();
    long from = 0, to = 0;
    t->GetSelection(&from, &to);
    out.clear = [t] { t->wxTextCtrl::ChangeValue(wxString()); };
    out.restore = [t, text = out.text, from, to] {
      t->wxTextCtrl::ChangeValue(text);
      t->wxTextCtrl::SetSelection(from, to);
    };
  } else if (auto* sp = dynamic_cast<wxSpinCtrl*>(w)) {
    out.text = sp->GetTextValue();
    out.clear = [sp] { sp->wxSpinCtrl::SetValue(wxString()); };
    out.restore = [sp, text = out.text] { sp->wxSpinCtrl::SetValue(text); };
  } else if (auto* c = dynamic_cast<wxComboBox*>(w)) {
    out.text = c->GetValue();
    out.clear = [c] { c->wxComboBox::ChangeValue(wxString()); };
    out.restore = [c, text = out.text] { c->wxComboBox::ChangeValue(text); };
  } else if (auto* ch = dynamic_cast<wxChoice*>(w)) {
    out.text = ch->GetStringSelection();
    const int selection = ch->GetSelection();
    out.clear = [ch] { ch->wxChoice::SetSelection(wxNOT_FOUND); };
    out.restore = [ch, selection] { ch->wxChoice::SetSelection(selection); };
  } else if (auto* st = dynamic_cast<wxStaticText*>(w)) {
    out.text = st->GetLabelText();
    const wxString label = st->GetLabel();
    out.clear = [st] { st->wxStaticText::SetLabel(wxString()); };
    out.restore = [st, label, keepSize] {
      st->wxStaticText::SetLabel(label);
      keepSize();
    };
  } else if (auto* cb = dynamic_cast<wxCheckBox*>(w)) {
    Label(out, cb, [cb](const wxString& t) { cb->wxCheckBox::SetLabel(t); }, keepSize);
  } else if (auto* rb = dynamic_cast<wxRadioButton*>(w)) {
    Label(out, rb, [rb](const wxString& t) { rb->wxRadioButton::SetLabel(t); }, keepSize);
  } else if (auto* tb = dynamic_cast<wxToggleButton*>(w)) {
    Label(out, tb, [tb](const wxString& t) { tb->wxToggleButton::SetLabel(t); }, keepSize);
  } else if (dynamic_cast<wxBitmapButton*>(w)) {
    // Its text, if any, is part of its picture.
    return false;
  } else if (auto* b = dynamic_cast<wxButton*>(w)) {
    Label(out, b, [b](const wxString& t) { b->wxButton::SetLabel(t); }, keepSize);
  } else if (auto* sb = dynamic_cast<wxStaticBox*>(w)) {
    Label(out, sb, [sb](const wxString& t) { sb->wxStaticBox::SetLabel(t); }, keepSize);
  } else if (auto* h = dynamic_cast<wxHyperlinkCtrl*>(w)) {
    Label(out, h, [h](const wxString& t) { h->wxHyperlinkCtrl::SetLabel(t); }, keepSize);
  } else if (dynamic_cast<wxControl*>(w) && w->GetChildren().empty() && !dynamic_cast<wxListCtrl*>(w) &&
             !dynamic_cast<wxVListBox*>(w) && !dynamic_cast<wxListBox*>(w) && !dynamic_cast<wxSpinCtrl*>(w) &&
             !dynamic_cast<wxOwnerDrawnComboBox*>(w) && !dynamic_cast<wxAnyButton*>(w)) {
    auto* control = static_cast<wxControl*>(w);
    out.drawsText = dynamic_cast<CNTextArrow*>(w) != nullptr;
    Label(out, control, [control](const wxString& t) { control->wxControl::SetLabel(t); }, keepSize);
  } else {
    return false;
  }
  out.text.Trim(true).Trim(false);
  return !out.text.empty();
}

// The part of the window's screen rectangle that its parents show (a window
// scrolled out of its page is not on screen).
wxRect VisibleRect(wxWindow* w, wxRect rect) {
  for (wxWindow* p = w; p && !rect.IsEmpty(); p = p->GetParent()) {
    if (p != w) rect.Intersect(wxRect(p->ClientToScreen(wxPoint(0, 0)), p->GetClientSize()));
    if (p->IsTopLevel()) break;
  }
  // At scale 2 a window may reach past the screen's edge, where nothing shows.
  if (!rect.IsEmpty()) rect.Intersect(wxDisplay(0u).GetGeometry());
  return rect;
}
wxRect VisibleRect(wxWindow* w) { return VisibleRect(w, w->GetScreenRect()); }

// The screen as the root showed it, with its origin.
struct Picture {
  wxImage image;
  wxPoint origin;
  bool At(const wxPoint& screen, Rgb& out) const {
    const wxPoint p = screen - origin;
    if (p.x < 0 || p.y < 0 || p.x >= image.GetWidth() || p.y >= image.GetHeight()) return false;
    out = Rgb{image.GetRed(p.x, p.y), image.GetGreen(p.x, p.y), image.GetBlue(p.x, p.y)};
    return true;
  }
};

Picture Take(wxWindow* root) {
  Picture p;
  p.image = CaptureOnScreen(root, 0);
  p.origin = ScreenRectWithMargin(root, 0).GetPosition();
  return p;
}

// The ratio a text must reach on the background: the readable one, or less
// on the theme's own selection, which pairs its colours as it chooses.
double Needed(Rgb background) {
  const Rgb selection = RgbOf(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT));
  const Rgb selected = RgbOf(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT));
  if (qvpaint::ContrastRatio(background, selection) < 1.1)
    return std::min(qvpaint::kReadableContrast, qvpaint::ContrastRatio(selection, selected) * 0.95);
  return qvpaint::kReadableContrast;
}

Rgb MostCommon(const Picture& picture, const wxRect& rect) {
  std::map<unsigned, std::size_t> counts;
  Rgb c;
  for (int y = rect.y; y < rect.GetBottom() + 1; ++y)
    for (int x = rect.x; x < rect.GetRight() + 1; ++x)
      if (picture.At(wxPoint(x, y), c)) ++counts[Key(c)];
  unsigned common = 0;
  std::size_t most = 0;
  for (const auto& [key, n] : counts)
    if (n > most) common = key, most = n;
  return Rgb{static_cast<unsigned char>(common >> 16), static_cast<unsigned char>(common >> 8),
             static_cast<unsigned char>(common)};
}

struct Reading {
  int readable = 0;
  double best = 1;
  Rgb text, background;
};

void Fault(wxString& faults, wxWindow* w, const wxString& text, const Reading& r, double needed) {
  faults += wxString::Format("%s \"%s\": best contrast %.2f (#%02X%02X%02X on #%02X%02X%02X), needs %.1f\n",
                             Describe(w), text.Left(40), r.best, r.text.r, r.text.g, r.text.b, r.background.r,
                             r.background.g, r.background.b, needed);
}

// A text taken away: the pixels it changed against what they show without it.
void CheckBlanked(const Blank& b, const Picture& with, const Picture& without, wxString& faults) {
  wxRect rect = VisibleRect(b.window);
  if (dynamic_cast<wxStaticBox*>(b.window)) {
    // A box's text stands on its top edge, which the toolkit may draw above
    // the box's own rectangle.
    const int line = b.window->GetTextExtent("Xy").y + 4;
    const wxPoint top = b.window->GetScreenPosition();
    rect = VisibleRect(b.window->GetParent(), wxRect(top.x, top.y - line, b.window->GetSize().x, 2 * line));
  }
  if (rect.width < 2 || rect.height < 2) return;
  const Rgb behind = MostCommon(without, rect);
  const double needed = Needed(behind);
  Reading r;
  r.background = behind;
  for (int y = rect.y; y <= rect.GetBottom(); ++y)
    for (int x = rect.x; x <= rect.GetRight(); ++x) {
      Rgb a, c;
      if (!with.At(wxPoint(x, y), a) || !without.At(wxPoint(x, y), c) || a == c) continue;
      const double ratio = qvpaint::ContrastRatio(a, c);
      if (ratio > r.best) r.best = ratio, r.text = a, r.background = c;
      if (ratio >= needed) ++r.readable;
    }
  // A few pixels of a glyph's stem at the least.
  if (r.best == 1 && !b.drawsText) return;
  if (r.readable < 3) Fault(faults, b.window, b.text, r, needed);
}

// The rows of a list a person sees (or a picture button's face): each with
// its text readable on the row's own most common colour.
void CheckRows(wxWindow* list, const std::vector<std::pair<wxRect, wxString>>& rows, const Picture& picture,
               wxString& faults) {
  for (const auto& [screen, text] : rows) {
    if (text.empty()) continue;
    const wxRect rect = VisibleRect(list, screen);
    if (rect.width < 4 || rect.height < 4) continue;
    Reading r;
    r.background = MostCommon(picture, rect);
    const double needed = Needed(r.background);
    Rgb c;
    for (int y = rect.y; y <= rect.GetBottom(); ++y)
      for (int x = rect.x; x <= rect.GetRight(); ++x) {
        if (!picture.At(wxPoint(x, y), c)) continue;
        const double ratio = qvpaint::ContrastRatio(c, r.background);
        if (ratio > r.best) r.best = ratio, r.text = c;
        if (ratio >= needed) ++r.readable;
      }
    if (r.readable < 3) Fault(faults, list, text, r, needed);
  }
}

std::vector<std::pair<wxRect, wxString>> RowsOf(wxWindow* w) {
  std::vector<std::pair<wxRect, wxString>> rows;
  if (auto* v = dynamic_cast<wxVListBox*>(w)) {
    for (size_t i = v->GetVisibleBegin(); i < v->GetVisibleEnd() && i < v->GetItemCount(); ++i) {
      const wxRect r = v->GetItemRect(i);
      rows.emplace_back(wxRect(v->ClientToScreen(r.GetPosition()), r.GetSize()), "row " + wxString::Format("%zu", i));
    }
  } else if (auto* bb = dynamic_cast<wxBitmapButton*>(w)) {
    // A picture with its text drawn in: the face inside its frame.
    wxString text = bb->GetLabelText();
    text.Trim(true).Trim(false);
    wxRect face = bb->GetScreenRect();
    if (face.width > 8 && face.height > 8) face.Deflate(2);
    rows.emplace_back(face, text);
  } else if (auto* lc = dynamic_cast<wxListCtrl*>(w)) {
    const long top = lc->GetTopItem();
    for (long i = top; i < lc->GetItemCount() && i < top + lc->GetCountPerPage() + 1; ++i) {
      wxRect r;
      if (!lc->GetItemRect(i, r, wxLIST_RECT_LABEL)) continue;
      rows.emplace_back(wxRect(lc->ClientToScreen(r.GetPosition()), r.GetSize()), lc->GetItemText(i));
    }
  }
  return rows;
}

void Collect(wxWindow* w, std::vector<Blank>& blanks, std::vector<wxWindow*>& lists) {
  if (!w->IsShownOnScreen()) return;
  if (w->IsEnabled()) {
    if (dynamic_cast<wxVListBox*>(w) || dynamic_cast<wxListCtrl*>(w) || dynamic_cast<wxBitmapButton*>(w)) {
      lists.push_back(w);
      return;
    }
    Blank b;
    if (MakeBlank(w, b)) blanks.push_back(std::move(b));
  }
  for (wxWindow* child : w->GetChildren())
    if (!child->IsTopLevel()) Collect(child, blanks, lists);
}

::testing::AssertionResult SavePicture(const wxImage& picture, const wxString& folder, const wxString& name,
                                       const wxString& state) {
  const wxString dir = wxString(QV_BINARY_DIR) + "/screenshots/" + folder;
  const wxString path = dir + "/" + name + "-" + state + ".png";
  if (!picture.IsOk()) return ::testing::AssertionFailure() << "no picture for " << path;
  wxFileName::Mkdir(dir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
  if (!SavePng(picture, path)) return ::testing::AssertionFailure() << path << " was not written";
  if (IsOneColour(picture)) return ::testing::AssertionFailure() << path << " is of one colour";
  return ::testing::AssertionSuccess();
}

// What the screen shows of the window at its device pixels, read from the
// display server: the toolkit's own picture of a window is at its logical size.
wxImage CaptureDevicePixels(wxWindow* window) {
  wxWindow* top = wxGetTopLevelParent(window);
  GtkWidget* widget = top ? static_cast<GtkWidget*>(top->GetHandle()) : nullptr;
  GdkWindow* gdk = widget ? gtk_widget_get_window(widget) : nullptr;
  if (!gdk || !GDK_IS_X11_WINDOW(gdk)) return wxImage();
  Display* display = GDK_WINDOW_XDISPLAY(gdk);
  const int scale = gdk_window_get_scale_factor(gdk);
  const wxPoint offset = window->GetScreenPosition() - top->GetScreenPosition();
  int x = 0, y = 0;
  Window child = 0;
  const Window root = DefaultRootWindow(display);
  if (!XTranslateCoordinates(display, GDK_WINDOW_XID(gdk), root, offset.x * scale, offset.y * scale, &x, &y, &child))
    return wxImage();
  wxSize size = window->GetSize() * scale;
  // What lies beyond the screen's edge is not shown.
  XWindowAttributes screen;
  if (!XGetWindowAttributes(display, root, &screen)) return wxImage();
  size.x = std::min(size.x, screen.width - x);
  size.y = std::min(size.y, screen.height - y);
  if (x < 0 || y < 0 || size.x <= 0 || size.y <= 0) return wxImage();
  XImage* image = XGetImage(display, root, x, y, size.x, size.y, AllPlanes, ZPixmap);
  if (!image) return wxImage();
  wxImage out(size.x, size.y);
  for (int py = 0; py < size.y; ++py)
    for (int px = 0; px < size.x; ++px) {
      const unsigned long pixel = XGetPixel(image, px, py);
      out.SetRGB(px, py, (pixel >> 16) & 0xff, (pixel >> 8) & 0xff, pixel & 0xff);
    }
  XDestroyImage(image);
  return out;
}

}  // namespace

const char* ThemeName(Theme theme) {
  switch (theme) {
    case Theme::Dark: return "dark";
    case Theme::HighContrast: return "contrast";
    case Theme::HighContrastInverse: return "contrast-inverse";
    default: return "light";
  }
}

ThemeScope::ThemeScope(Theme theme) { Switch(theme); }

void ThemeScope::Switch(Theme theme) {
  switch (theme) {
    case Theme::Dark: UseTheme("Adwaita:dark", "Adwaita-dark"); break;
    case Theme::HighContrast: UseTheme("HighContrast", "HighContrast"); break;
    case Theme::HighContrastInverse: UseTheme("HighContrastInverse", "HighContrastInverse"); break;
    default: UseTheme(kProgramTheme, kProgramTheme); break;
  }
}

ThemeScope::~ThemeScope() { UseTheme(kProgramTheme, kProgramTheme); }

ScaleScope::ScaleScope(int scale) {
  if (GdkDisplay* display = gdk_display_get_default(); display && GDK_IS_X11_DISPLAY(display))
    gdk_x11_display_set_window_scale(display, scale);
  Settle(5);
}

ScaleScope::~ScaleScope() {
  if (GdkDisplay* display = gdk_display_get_default(); display && GDK_IS_X11_DISPLAY(display))
    gdk_x11_display_set_window_scale(display, 1);
  Settle(5);
}

::testing::AssertionResult CheckReadable(wxWindow* root) {
  if (!root) return ::testing::AssertionFailure() << "no window";
  PumpUntil([&] { return root->IsShownOnScreen(); }, 2000);
  Settle(30);
  std::vector<Blank> blanks;
  std::vector<wxWindow*> lists;
  Collect(root, blanks, lists);
  // A field's selected text shows in the theme's own highlight, not in the
  // field's colours: looked at without it (put back with the text below).
  bool collapsed = false;
  for (const Blank& b : blanks)
    if (auto* t = dynamic_cast<wxTextCtrl*>(b.window)) {
      long from = 0, to = 0;
      t->GetSelection(&from, &to);
      if (from != to) {
        t->SetInsertionPoint(to);
        collapsed = true;
      }
    }
  if (collapsed) Settle(10);
  wxString faults;
  const Picture with = Take(root);
  for (wxWindow* list : lists) CheckRows(list, RowsOf(list), with, faults);
  if (!blanks.empty()) {
    for (const Blank& b : blanks) b.clear();
    for (const Blank& b : blanks) b.window->Refresh();
    Settle(30);
    const Picture without = Take(root);
    for (auto b = blanks.rbegin(); b != blanks.rend(); ++b) b->restore();
    for (const Blank& b : blanks) b.window->Refresh();
    Settle(10);
    for (const Blank& b : blanks) CheckBlanked(b, with, without, faults);
  }
  if (faults.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "texts that cannot be read:\n" << faults.utf8_str();
}

// The pointer is moved and the screen asked of the display itself: between
// two windows there is no top-level one, whose scale the windowing library's
// display and its simulated pointer ask for.
void ParkPointer() {
  GdkDisplay* display = gdk_display_get_default();
  GdkMonitor* monitor = display ? gdk_display_get_monitor(display, 0) : nullptr;
  GdkSeat* seat = display ? gdk_display_get_default_seat(display) : nullptr;
  GdkDevice* pointer = seat ? gdk_seat_get_pointer(seat) : nullptr;
  if (!monitor || !pointer) return;
  GdkRectangle screen{0, 0, 0, 0};
  gdk_monitor_get_geometry(monitor, &screen);
  gdk_device_warp(pointer, gdk_display_get_default_screen(display), screen.x + screen.width - 1,
                  screen.y + screen.height - 1);
  Settle(5);
}

::testing::AssertionResult CheckThemes(const std::vector<ThemeSubject>& subjects, const wxString& folder) {
  ThemeScope scope(Theme::Light);
  for (Theme theme : kThemes) {
    scope.Switch(theme);
    for (const int scale : {1, 2})
      for (const ThemeSubject& subject : subjects) {
        std::unique_ptr<ScaleScope> scaled = scale == 2 ? std::make_unique<ScaleScope>(2) : nullptr;
        const wxString where = wxString::Format("under the %s theme at scale %d", ThemeName(theme), scale);
        ParkPointer();
        wxWindow* window = subject.open();
        if (!window) return ::testing::AssertionFailure() << subject.name << " did not open " << where;
        // Above the program's other windows, which may cover it.
        if (wxWindow* top = wxGetTopLevelParent(window)) top->Raise();
        ::testing::AssertionResult readable = CheckReadable(window);
        // What a screen reader finds does not hang on the theme: looked at once.
        const bool first = theme == Theme::Light && scale == 1;
        ::testing::AssertionResult named = first ? CheckNamedForReaders(window) : ::testing::AssertionSuccess();
        ::testing::AssertionResult plain = first ? CheckNoRawKeys(window) : ::testing::AssertionSuccess();
        ::testing::AssertionResult saved = ::testing::AssertionSuccess();
        if (scale == 2) {
          Settle(10);
          saved = SaveDevicePicture(DevicePixelsOf(window), folder, subject.name,
                                    wxString(ThemeName(theme)) + "-x2");
        } else if (theme != Theme::Light) {
          Settle(10);
          saved = SavePicture(CaptureOnScreen(window, 4), folder, subject.name, ThemeName(theme));
        }
        subject.close(window);
        Settle(5);
        if (!readable) return ::testing::AssertionFailure() << subject.name << " " << where << ": " << readable.message();
        if (!named) return ::testing::AssertionFailure() << subject.name << ": " << named.message();
        if (!plain) return ::testing::AssertionFailure() << subject.name << ": " << plain.message();
        if (!saved) return saved;
      }
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult CheckThemes(const std::function<wxWindow*()>& open,
                                       const std::function<void(wxWindow*)>& close, const wxString& folder,
                                       const wxString& name) {
  return CheckThemes({ThemeSubject{name, open, close}}, folder);
}

wxImage DevicePixelsOf(wxWindow* window) { return window ? CaptureDevicePixels(window) : wxImage(); }

::testing::AssertionResult SaveDevicePicture(const wxImage& picture, const wxString& folder, const wxString& name,
                                             const wxString& state) {
  return SavePicture(picture, folder, name, state);
}

::testing::AssertionResult SaveScaledScreenshot(const std::function<wxWindow*()>& open,
                                                const std::function<void(wxWindow*)>& close, const wxString& folder,
                                                const wxString& name) {
  ScaleScope scope(2);
  wxWindow* window = open();
  if (!window) return ::testing::AssertionFailure() << name << " did not open at scale 2";
  if (wxWindow* top = wxGetTopLevelParent(window)) top->Raise();
  PumpUntil([&] { return window->IsShownOnScreen(); }, 2000);
  Settle(40);
  const double scale = window->GetContentScaleFactor();
  const wxImage picture = CaptureDevicePixels(window);
  const wxSize logical = window->GetSize();
  close(window);
  Settle(5);
  if (scale != 2) return ::testing::AssertionFailure() << name << " was drawn at scale " << scale << ", not 2";
  // Cut at the screen's edge, as the screen shows it; at scale 1 it would be
  // no larger than the window's logical size.
  if (!picture.IsOk() || (picture.GetWidth() <= logical.x && picture.GetHeight() <= logical.y))
    return ::testing::AssertionFailure() << "the picture of " << name << " is not at the device pixels of scale 2 ("
                                         << picture.GetWidth() << "x" << picture.GetHeight() << " for " << logical.x
                                         << "x" << logical.y << ")";
  return SavePicture(picture, folder, name, "x2");
}

::testing::AssertionResult DrawnWithDevicePixels(const wxImage& picture) {
  if (!picture.IsOk()) return ::testing::AssertionFailure() << "no picture";
  const bool alpha = picture.HasAlpha();
  auto at = [&](int x, int y) {
    return (unsigned long)picture.GetRed(x, y) << 24 | picture.GetGreen(x, y) << 16 | picture.GetBlue(x, y) << 8 |
           (alpha ? picture.GetAlpha(x, y) : 255);
  };
  int mixedBlocks = 0, smoothed = 0;
  for (int y = 0; y + 1 < picture.GetHeight(); y += 2)
    for (int x = 0; x + 1 < picture.GetWidth(); x += 2) {
      const unsigned long c = at(x, y);
      if (at(x + 1, y) != c || at(x, y + 1) != c || at(x + 1, y + 1) != c) ++mixedBlocks;
    }
  for (int y = 0; y < picture.GetHeight(); ++y)
    for (int x = 1; x + 1 < picture.GetWidth(); ++x) {
      const unsigned long left = at(x - 1, y), self = at(x, y), right = at(x + 1, y);
      if ((alpha && picture.GetAlpha(x, y) > 0 && picture.GetAlpha(x, y) < 255) ||
          (left != right && self != left && self != right))
        ++smoothed;
    }
  if (mixedBlocks == 0 || smoothed == 0)
    return ::testing::AssertionFailure() << "blown up: " << mixedBlocks << " mixed 2 x 2 blocks, " << smoothed
                                         << " smoothed pixels";
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult ScreenShowsDevicePixels(wxWindow* window) {
  if (!window) return ::testing::AssertionFailure() << "no window";
  if (wxWindow* top = wxGetTopLevelParent(window)) top->Raise();
  window->Refresh();
  window->Update();
  Settle(10);
  const wxImage screen = CaptureDevicePixels(window);
  const wxSize logical = window->GetSize();
  if (!screen.IsOk() || (screen.GetWidth() <= logical.x && screen.GetHeight() <= logical.y))
    return ::testing::AssertionFailure() << "the screen's picture of " << window->GetName()
                                         << " is not at the device pixels of scale 2 (" << screen.GetWidth() << "x"
                                         << screen.GetHeight() << " for " << logical.x << "x" << logical.y << ")";
  ::testing::AssertionResult drawn = DrawnWithDevicePixels(screen);
  if (!drawn) return ::testing::AssertionFailure() << window->GetName() << " on the screen: " << drawn.message();
  return drawn;
}

}  // namespace qvtest
