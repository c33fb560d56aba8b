#include "support/WindowChecks.h"

#include <chrono>
#include <thread>

#include <wx/button.h>
#include <wx/control.h>
#include <wx/filename.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tokenzr.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>

#include <gtk/gtk.h>

#include "quillset/uibase/controls/ScreenPicture.h"
#include "support/GuiTest.h"

namespace qvtest {

namespace {

void CollectUnreachable(wxScrolledWindow* page, wxWindow* window, wxString& faults) {
  for (wxWindow* child : window->GetChildren()) {
    if (child->IsTopLevel() || !child->IsShown()) continue;
    if (dynamic_cast<wxControl*>(child)) {
      const wxPoint at = page->CalcUnscrolledPosition(page->ScreenToClient(child->GetScreenPosition()));
      const int right = at.x + child->GetSize().x;
      const int width = page->GetClientSize().x;
      if (right > width + 1 && !HasVisibleScrollbar(page, wxHORIZONTAL))
        faults += wxString::Format("%s \"%s\" ends at %d past the page's %d with no scroll bar to see\n",
                                   child->GetClassInfo()->GetClassName(), child->GetLabel(), right, width);
    }
    CollectUnreachable(page, child, faults);
  }
}

}  // namespace

::testing::AssertionResult ControlsReachable(wxScrolledWindow* page) {
  if (!page) return ::testing::AssertionFailure() << "no page";
  wxString faults;
  CollectUnreachable(page, page, faults);
  if (faults.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << faults.utf8_str().data();
}

bool HasVisibleScrollbar(wxWindow* window, int orientation) {
  if (!window || !window->HasScrollbar(orientation)) return false;
  GtkWidget* widget = static_cast<GtkWidget*>(window->GetHandle());
  if (!widget || !GTK_IS_SCROLLED_WINDOW(widget)) return true;
  GtkScrolledWindow* scrolled = GTK_SCROLLED_WINDOW(widget);
  GtkWidget* bar = orientation == wxHORIZONTAL ? gtk_scrolled_window_get_hscrollbar(scrolled)
                                               : gtk_scrolled_window_get_vscrollbar(scrolled);
  return bar && gtk_widget_get_visible(bar) && gtk_widget_get_mapped(bar) &&
         !gtk_scrolled_window_get_overlay_scrolling(scrolled);
}

namespace {

// Lets the display server and the toolkit draw what was queued (bounded).
void Settle(int rounds = 12) {
  for (int i = 0; i < rounds; ++i) {
    // Also from inside a modal dialog's loop, which the plain pump must not run.
    PumpEventsInAnyLoop();
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
  }
}

wxString Describe(const wxWindow* window) {
  if (!window) return "no window";
  wxString text = window->GetClassInfo()->GetClassName();
  if (!window->GetName().empty()) text += " '" + window->GetName() + "'";
  const wxString label = window->GetLabel();
  if (!label.empty()) text += " \"" + label.Left(40) + "\"";
  return text;
}

bool Belongs(wxWindow* focused, wxWindow* control) {
  return focused && (focused == control || ControlOfFocus(focused) == control);
}

int TextWidth(const wxWindow* window, const wxString& text) {
  int widest = 0;
  wxStringTokenizer lines(text, "\n", wxTOKEN_RET_EMPTY_ALL);
  while (lines.HasMoreTokens()) widest = std::max(widest, window->GetTextExtent(lines.GetNextToken()).x);
  return widest;
}

// The width a control needs to show its whole label, by the toolkit's own
// measure; 0 when it shows no label of its own.
int NeededWidth(wxWindow* window) {
  if (auto* text = dynamic_cast<wxTextCtrl*>(window)) {
    if (text->IsMultiLine() || text->GetValue().empty()) return 0;
    return text->GetSizeFromTextSize(TextWidth(text, text->GetValue())).x;
  }
  auto* control = dynamic_cast<wxControl*>(window);
  if (!control || control->GetLabelText().empty()) return 0;
  if (dynamic_cast<wxStaticText*>(window) &&
      window->HasFlag(wxST_ELLIPSIZE_START | wxST_ELLIPSIZE_MIDDLE | wxST_ELLIPSIZE_END))
    return 0;
  if (auto* button = dynamic_cast<wxButton*>(window); button && !button->HasFlag(wxBU_EXACTFIT)) {
    // A button's best size has a least width; its text needs only the exact fit.
    button->ToggleWindowStyle(wxBU_EXACTFIT);
    button->InvalidateBestSize();
    const int exact = button->GetBestSize().x;
    button->ToggleWindowStyle(wxBU_EXACTFIT);
    button->InvalidateBestSize();
    return exact;
  }
  return std::max(control->GetBestSize().x, TextWidth(control, control->GetLabelText()));
}

void CheckWindow(wxWindow* window, wxString& faults) {
  std::vector<wxWindow*> shown;
  for (wxWindow* child : window->GetChildren())
    if (!child->IsTopLevel() && child->IsShown()) shown.push_back(child);
  const wxSize area(std::max(window->GetClientSize().x, window->GetVirtualSize().x),
                    std::max(window->GetClientSize().y, window->GetVirtualSize().y));
  for (std::size_t i = 0; i < shown.size(); ++i) {
    wxWindow* child = shown[i];
    const wxRect rect = child->GetRect();
    if (rect.x < 0 || rect.y < 0 || rect.GetRight() >= area.x || rect.GetBottom() >= area.y)
      faults += wxString::Format("%s at (%d,%d %dx%d) lies outside %s (%dx%d)\n", Describe(child), rect.x, rect.y,
                                 rect.width, rect.height, Describe(window), area.x, area.y);
    if (const int needed = NeededWidth(child); needed > child->GetSize().x)
      faults += wxString::Format("%s is %d wide, its text needs %d\n", Describe(child), child->GetSize().x, needed);
    for (std::size_t j = i + 1; j < shown.size(); ++j) {
      // A static box stands around its siblings.
      if (dynamic_cast<wxStaticBox*>(child) || dynamic_cast<wxStaticBox*>(shown[j])) continue;
      wxRect both = rect;
      both.Intersect(shown[j]->GetRect());
      if (both.width > 0 && both.height > 0)
        faults += Describe(child) + " overlaps " + Describe(shown[j]) + "\n";
    }
    CheckWindow(child, faults);
  }
}

// A key's effects, also a button it activated, which the toolkit clicks
// after a delay of its own.
void SettleKey() {
  Settle(4);
  PumpUntil([] { return !AnyButtonPressed(); }, 5000);
}

}  // namespace

void PressKey(int keyCode, int modifiers) {
  KeySimulator().Char(keyCode, modifiers);
  SettleKey();
}

void TypeText(const wxString& text) {
  KeySimulator().Text(text.utf8_str());
  SettleKey();
}

bool FocusWithKeyboard(wxWindow* window) {
  if (!window) return false;
  wxWindow* top = wxGetTopLevelParent(window);
  if (top) top->Raise();
  Settle();
  window->SetFocus();
  return PumpUntil([&] { return Belongs(KeyboardFocusWindow(), window) || KeyboardFocusWindow() == window; }, 5000);
}

::testing::AssertionResult WalkTab(const std::vector<TabStop>& stops, bool forward) {
  const int modifiers = forward ? 0 : wxMOD_SHIFT;
  const char* const key = forward ? "Tab" : "Shift+Tab";
  const char* from = "the start";
  for (const TabStop& stop : stops) {
    wxWindow* before = KeyboardFocusWindow();
    Settle();
    const wxImage unfocused = CaptureOnScreen(stop.control, 0);
    PressKey(WXK_TAB, modifiers);
    PumpUntil([&] { return KeyboardFocusWindow() != before; }, 5000);
    wxWindow* now = KeyboardFocusWindow();
    if (now == before && before)
      return ::testing::AssertionFailure() << key << " at " << from << " did not move the focus (the key was swallowed)";
    if (!Belongs(now, stop.control))
      return ::testing::AssertionFailure() << key << " from " << from << ": the focus went to " << Describe(now)
                                           << ", not to " << stop.name;
    if (!now->IsShownOnScreen() || now->GetSize().x <= 0 || now->GetSize().y <= 0)
      return ::testing::AssertionFailure() << stop.name << " takes the focus but is not shown";
    // The focus is drawn on a later paint; a loaded machine may take a while.
    if (!PumpUntil([&] { return !SamePixels(unfocused, CaptureOnScreen(stop.control, 0)); }, 400))
      return ::testing::AssertionFailure() << stop.name << " shows no focus: its picture did not change";
    from = stop.name;
  }
  if (!stops.empty()) {
    wxWindow* last = KeyboardFocusWindow();
    PressKey(WXK_TAB, modifiers);
    PumpUntil([&] { return KeyboardFocusWindow() != last; }, 5000);
    if (Belongs(KeyboardFocusWindow(), stops.back().control))
      return ::testing::AssertionFailure() << key << " at " << from << " did not move the focus (the key was swallowed)";
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult CheckLayout(wxWindow* root) {
  if (!root) return ::testing::AssertionFailure() << "no window";
  wxString faults;
  CheckWindow(root, faults);
  if (faults.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << faults.utf8_str();
}

::testing::AssertionResult SaveScreenshot(wxWindow* window, const wxString& folder, const wxString& window_name,
                                          const wxString& state) {
  if (!window) return ::testing::AssertionFailure() << "no window";
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  PumpUntil([&] { return window->IsShownOnScreen(); }, 2000);
  Settle(30);
  const wxImage picture = CaptureOnScreen(window, 4);
  const wxString dir = wxString(QV_BINARY_DIR) + "/screenshots/" + folder;
  const wxString path = dir + "/" + window_name + "-" + state + ".png";
  if (!picture.IsOk()) return ::testing::AssertionFailure() << "no picture of " << path << ": the window is not shown";
  wxFileName::Mkdir(dir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
  if (!picture.SaveFile(path, wxBITMAP_TYPE_PNG)) return ::testing::AssertionFailure() << path << " was not written";
  if (IsOneColour(picture)) return ::testing::AssertionFailure() << path << " is of one colour";
  return ::testing::AssertionSuccess();
}

}  // namespace qvtest
