#include "tests/support/WindowChecks.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/compositewin.h>
#include <wx/control.h>
#include <wx/dialog.h>
#include <wx/radiobut.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tokenzr.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>

#include <gtk/gtk.h>

#include "platform/os/Prompt.h"
#include "quillset/uibase/controls/ScreenPicture.h"
#include "quillset/uibase/controls/SpinBase.h"
#include "tests/support/GuiTest.h"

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

namespace {

// The stops Tab visits in a top-level window, in window order: shown,
// enabled windows that take the focus; a composite control is one stop.
void CollectStops(wxWindow* parent, std::vector<wxWindow*>& out) {
  for (wxWindow* child : parent->GetChildren()) {
    if (child->IsTopLevel() || !child->IsShown() || !child->IsEnabled()) continue;
    if (dynamic_cast<wxCompositeWindowSettersOnly<wxControl>*>(child) || child->CanAcceptFocus()) {
      if (child->IsShownOnScreen()) out.push_back(child);
      if (child->CanAcceptFocus() && !child->GetChildren().empty() && !dynamic_cast<wxControl*>(child))
        CollectStops(child, out);
      continue;
    }
    CollectStops(child, out);
  }
}

int StopIndex(const std::vector<wxWindow*>& stops, wxWindow* focused) {
  for (std::size_t i = 0; i < stops.size(); ++i)
    if (Belongs(focused, stops[i])) return int(i);
  for (std::size_t i = 0; i < stops.size(); ++i)
    for (wxWindow* w = focused; w; w = w->GetParent())
      if (w == stops[i]) return int(i);
  return -1;
}

// Tab (Shift+Tab backwards) until the focus is in another window; false
// when it did not move. A native control with stops of its own inside (a
// choice with a text field and its button) takes a press for each.
bool StepFocus(bool forward) {
  wxWindow* before = KeyboardFocusWindow();
  for (int press = 0; press < 3 && KeyboardFocusWindow() == before; ++press) {
    PressKey(WXK_TAB, forward ? 0 : wxMOD_SHIFT);
    PumpUntil([&] { return KeyboardFocusWindow() != before; }, press == 0 ? 2000 : 500);
  }
  return KeyboardFocusWindow() != before;
}

}  // namespace

namespace {

// A radio button: Tab reaches its group at the chosen button, the arrow keys
// go on to the others (choosing each as they pass, as they do for a person).
bool ArrowToRadio(wxRadioButton* goal) {
  auto* at = dynamic_cast<wxRadioButton*>(KeyboardFocusWindow());
  if (!at || at == goal || at->GetFirstInGroup() != goal->GetFirstInGroup()) return at == goal;
  int before = 0, after = 0;
  for (wxRadioButton* b = at->GetFirstInGroup(); b && b != at; b = b->GetNextInGroup()) ++before;
  for (wxRadioButton* b = goal->GetFirstInGroup(); b && b != goal; b = b->GetNextInGroup()) ++after;
  // Down and Up go through a column, Right and Left through a row.
  const int keys[2] = {after > before ? WXK_DOWN : WXK_UP, after > before ? WXK_RIGHT : WXK_LEFT};
  for (int i = 0; i < 32 && KeyboardFocusWindow() != goal; ++i) {
    wxWindow* was = KeyboardFocusWindow();
    for (int key : keys) {
      PressKey(key);
      PumpUntil([&] { return KeyboardFocusWindow() != was; }, 1000);
      if (KeyboardFocusWindow() != was) break;
    }
    if (KeyboardFocusWindow() == was) break;
  }
  return KeyboardFocusWindow() == goal;
}

}  // namespace

bool IsNativeListOpen(const wxChoice* choice) {
  GtkWidget* combo = choice ? const_cast<wxChoice*>(choice)->GetHandle() : nullptr;
  gboolean shown = FALSE;
  if (combo && GTK_IS_COMBO_BOX(combo)) g_object_get(combo, "popup-shown", &shown, nullptr);
  return shown;
}

bool FocusWithKeyboard(wxWindow* window) {
  if (!window || !window->IsShownOnScreen() || !window->IsEnabled()) return false;
  // A part of a composite control is reached with the control.
  wxWindow* const goal = ControlOfFocus(window);
  auto* radio = dynamic_cast<wxRadioButton*>(window);
  auto arrived = [&] {
    if (radio) return ArrowToRadio(radio);
    return Belongs(KeyboardFocusWindow(), goal) || KeyboardFocusWindow() == window;
  };
  if (arrived()) return true;
  wxWindow* top = wxGetTopLevelParent(window);
  if (!top) return false;
  // The window must hold the keyboard before its keys move the focus.
  if (wxGetTopLevelParent(KeyboardFocusWindow()) != top || !static_cast<wxTopLevelWindow*>(top)->IsActive()) {
    auto* window = static_cast<wxTopLevelWindow*>(top);
    window->Raise();
    PumpUntil([&] { return window->IsActive(); }, 1000);
    // With no window manager to give it the keyboard, the window under the
    // pointer has it: the person's hand moves the mouse over it.
    if (!window->IsActive()) {
      KeySimulator().MouseMove(window->GetScreenPosition() + wxPoint(window->GetSize().x / 2, 4));
      PumpUntil([&] { return window->IsActive(); }, 3000);
    }
    Settle();
  }
  // The shorter way round the window's stops first, then the other way.
  std::vector<wxWindow*> stops;
  CollectStops(top, stops);
  const int count = int(stops.size());
  const int from = StopIndex(stops, KeyboardFocusWindow());
  const int to = StopIndex(stops, goal);
  bool forward = true;
  if (from >= 0 && to >= 0) forward = (to - from + count) % count <= (from - to + count) % count;
  bool moved = false;
  for (int way = 0; way < 2; ++way, forward = !forward) {
    wxWindow* start = KeyboardFocusWindow();
    for (int i = 0; i < count + 8; ++i) {
      if (!StepFocus(forward)) {
        moved = moved || i > 0;
        break;
      }
      moved = true;
          if (arrived()) return true;
      // Round once: back where this way started.
      if (start && KeyboardFocusWindow() == start) break;
    }
  }
  // A window whose focus sits on a bare container (a panel that took it
  // before it had controls) moves it by no key: the person clicks into a
  // text field, where a click does nothing else.
  if (!moved && !arrived() && (dynamic_cast<wxTextCtrl*>(window) || dynamic_cast<CNSpinCompositeBase*>(goal))) {
    ClickOn(window);
    PumpUntil(arrived, 2000);
  }
  return arrived();
}

void SelectAllByKeys() { PressKey('a', wxMOD_CONTROL); }

void ClickOn(wxWindow* window, wxPoint at) {
  if (!window) return;
  wxUIActionSimulator& sim = KeySimulator();
  if (at == wxDefaultPosition) at = wxPoint(window->GetClientSize().x / 2, window->GetClientSize().y / 2);
  sim.MouseMove(window->ClientToScreen(at));
  // The pointer's arrival is handled first: a button takes a click only
  // once it knows the pointer is on it.
  Settle();
  sim.MouseClick();
  SettleKey();
}

namespace {

// The simulator the answers use from inside a box's own loop: made beforehand,
// it handles nothing itself (the loop that runs does).
wxUIActionSimulator& AnswerKeys() {
  static wxUIActionSimulator* keys = new wxUIActionSimulator;
  return *keys;
}

wxString Utf8Text(const gchar* text) { return text ? wxString::FromUTF8(text) : wxString(); }

// The message box on screen: the toolkit's own, shown modally.
GtkWidget* ShownMessageBox() {
  GtkWidget* found = nullptr;
  GList* tops = gtk_window_list_toplevels();
  for (GList* at = tops; at; at = at->next) {
    GtkWidget* w = GTK_WIDGET(at->data);
    if (GTK_IS_MESSAGE_DIALOG(w) && gtk_widget_get_mapped(w)) found = w;
  }
  g_list_free(tops);
  return found;
}

// A click with the mouse, through the display server, in the middle of the
// box's OK button (the one that answers OK whichever button is the default).
void ClickOkOnBox(GtkWidget* box) {
  GtkWidget* ok = gtk_dialog_get_widget_for_response(GTK_DIALOG(box), GTK_RESPONSE_OK);
  GdkWindow* window = gtk_widget_get_window(box);
  gint x = 0, y = 0, originX = 0, originY = 0;
  if (!ok || !window || !gtk_widget_translate_coordinates(ok, box, 0, 0, &x, &y)) {
    AnswerKeys().Char(WXK_RETURN);
    return;
  }
  gdk_window_get_origin(window, &originX, &originY);
  GtkAllocation place;
  gtk_widget_get_allocation(ok, &place);
  AnswerKeys().MouseMove(originX + x + place.width / 2, originY + y + place.height / 2);
  AnswerKeys().MouseClick();
}

// The dialog's default button pressed as a person presses it: its mnemonic,
// or Enter.
void PressDefaultButton(wxDialog& dialog) {
  auto* button = dynamic_cast<wxButton*>(dialog.GetDefaultItem());
  const wxString label = button ? button->GetLabel() : wxString();
  const int at = label.Find('&');
  if (at != wxNOT_FOUND && std::size_t(at + 1) < label.length() && wxIsalnum(label[std::size_t(at + 1)]))
    AnswerKeys().Char(int(wxTolower(label[std::size_t(at + 1)])), wxMOD_ALT);
  else
    AnswerKeys().Char(WXK_RETURN);
}

}  // namespace

BoxesOnScreen::BoxesOnScreen() {
  qvos::PromptHook previous = qvos::SetPromptHook(nullptr);
  m_restore = [previous] { qvos::SetPromptHook(previous); };
}

BoxesOnScreen::~BoxesOnScreen() { m_restore(); }

unsigned NewAnswerMark() {
  static int made = 0;
  return g_quark_from_string(("qvtest-answered-" + std::to_string(++made)).c_str());
}

ScreenAnswers::ScreenAnswers(Answer answer_, bool closeDialogs) : answer(answer_), m_closeDialogs(closeDialogs) {
  AnswerKeys();
  for (wxWindow* w : wxTopLevelWindows) m_before.push_back(w);
  Start(30);
}

ScreenAnswers::~ScreenAnswers() { Stop(); }

void ScreenAnswers::Notify() {
  if (GtkWidget* box = ShownMessageBox()) {
    // A box once answered is marked on itself, by this answerer: the next
    // box may take the place in memory of the one that went.
    if (g_object_get_qdata(G_OBJECT(box), m_mark)) return;
    // Once it holds the keyboard: a window manager gives a box that opens
    // the keyboard; with none on the test's display it is given as one
    // would (after a while its keys go anyway).
    if (!gtk_window_is_active(GTK_WINDOW(box))) {
      if (++m_boxTicks % 4 == 2)
        if (GdkWindow* native = gtk_widget_get_window(box)) gdk_window_focus(native, GDK_CURRENT_TIME);
      if (m_boxTicks < 20) return;
    }
    g_object_set_qdata(G_OBJECT(box), m_mark, box);
    m_boxTicks = 0;
    gchar *text = nullptr, *secondary = nullptr;
    g_object_get(box, "text", &text, "secondary-text", &secondary, nullptr);
    wxString message = Utf8Text(text);
    if (secondary && *secondary) message += " " + Utf8Text(secondary);
    g_free(text);
    g_free(secondary);
    const wxString caption = Utf8Text(gtk_window_get_title(GTK_WINDOW(box)));
    boxes.push_back(caption + ": " + message);
    GtkMessageType type = GTK_MESSAGE_OTHER;
    g_object_get(box, "message-type", &type, nullptr);
    shown.push_back({caption, message, type == GTK_MESSAGE_ERROR});
    wxUIActionSimulator& keys = AnswerKeys();
    switch (answer) {
      case Answer::Default: keys.Char(WXK_RETURN); break;
      case Answer::Escape: keys.Char(WXK_ESCAPE); break;
      case Answer::Yes: keys.Char('y', wxMOD_ALT); break;
      case Answer::No: keys.Char('n', wxMOD_ALT); break;
      case Answer::Ok: ClickOkOnBox(box); break;
    }
    return;
  }
  m_boxTicks = 0;
  if (!m_closeDialogs) return;
  for (wxWindow* w : wxTopLevelWindows) {
    auto* d = dynamic_cast<wxDialog*>(w);
    if (!d || !d->IsModal() || std::find(m_before.begin(), m_before.end(), w) != m_before.end()) continue;
    if (spare && spare(d)) continue;
    if (d != m_dialog) {
      m_dialog = d;
      m_dialogTicks = 0;
      dialogs.push_back(d->GetTitle());
    }
    // Escape once the dialog holds the keyboard, again now and then; a
    // dialog that stays is ended after a few seconds and reported.
    ++m_dialogTicks;
    if (m_dialogTicks > 150) {
      stuck.push_back(d->GetTitle());
      d->EndModal(d->GetEscapeId() == wxID_ANY || d->GetEscapeId() == wxID_NONE ? wxID_CANCEL : d->GetEscapeId());
      m_dialog = nullptr;
    } else if (!d->IsActive() && m_dialogTicks == 4) {
      // A window manager gives a window that opens the keyboard; with none
      // on the test's display, the window is presented as one would.
      d->Raise();
    } else if (d->IsActive() && m_dialogTicks % 10 == 2) {
      if (dialogAnswer == Answer::Default && m_dialogTicks < 30)
        PressDefaultButton(*d);
      else
        AnswerKeys().Char(WXK_ESCAPE);
    }
    return;
  }
  m_dialog = nullptr;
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

bool SavePng(const wxImage& picture, const wxString& path) {
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  wxImage light = picture;
  light.SetOption(wxIMAGE_OPTION_PNG_COMPRESSION_LEVEL, 1);
  return light.SaveFile(path, wxBITMAP_TYPE_PNG);
}

::testing::AssertionResult SaveScreenshot(wxWindow* window, const wxString& folder, const wxString& window_name,
                                          const wxString& state) {
  if (!window) return ::testing::AssertionFailure() << "no window";
  PumpUntil([&] { return window->IsShownOnScreen(); }, 2000);
  Settle(30);
  const wxImage picture = CaptureOnScreen(window, 4);
  const wxString dir = wxString(QV_BINARY_DIR) + "/screenshots/" + folder;
  const wxString path = dir + "/" + window_name + "-" + state + ".png";
  if (!picture.IsOk()) return ::testing::AssertionFailure() << "no picture of " << path << ": the window is not shown";
  wxFileName::Mkdir(dir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
  if (!SavePng(picture, path)) return ::testing::AssertionFailure() << path << " was not written";
  if (IsOneColour(picture)) return ::testing::AssertionFailure() << path << " is of one colour";
  return ::testing::AssertionSuccess();
}

}  // namespace qvtest
