// A person's input on the host's road (support/HostRoadKit.h).
#include "tests/support/HostRoadKit.h"

#include <algorithm>

#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>
#include <wx/window.h>

#include "quillset/uibase/controls/Combo.h"
#include "quillset/uibase/controls/ComboBase.h"
#include "quillset/uibase/controls/ScreenPicture.h"
#include "platform/os/Prompt.h"
#include "tests/support/GuiTest.h"
#include "tests/support/WindowChecks.h"

namespace qvtest {

namespace {

// The walk up from the focus stops at its top-level window, so focus inside a dialog does not
// count as focus in the window that owns the dialog. ControlOfFocus is asked only when the walk
// did not meet the target.
bool Within(wxWindow* focused, wxWindow* target) {
  for (wxWindow* w = focused; w; w = w->IsTopLevel() ? nullptr : w->GetParent())
    if (w == target) return true;
  return focused && ControlOfFocus(focused) == target;
}

// The display connection the toolkit draws on.
Display* ToolkitDisplay() { return static_cast<Display*>(wxGetDisplay()); }

// Sets the X input focus directly, without a window manager. The native window must be viewable,
// or the X server answers with a BadMatch error. XSync waits until the server has handled the
// request, but the toolkit learns of the focus through a later event, so callers poll or come back
// on the next tick.
void FocusNative(GtkWidget* widget) {
  GdkWindow* native = widget ? gtk_widget_get_window(widget) : nullptr;
  if (!native || !GDK_IS_X11_WINDOW(native) || !ToolkitDisplay()) return;
  XSetInputFocus(ToolkitDisplay(), GDK_WINDOW_XID(native), RevertToParent, CurrentTime);
  XSync(ToolkitDisplay(), False);
}

// The simulator the answers use, made once: answering runs inside the box's
// own loop, where the shared one's pump must not run.
wxUIActionSimulator& AnswerKeys() {
  // Held by a pointer that is not deleted, so no destructor runs for it during static teardown.
  static wxUIActionSimulator* keys = new wxUIActionSimulator;
  return *keys;
}

// The message box on show, once it holds the keyboard (one that does not is
// given it first, as a window manager gives a window that opens), unless it
// carries `mark`; it is marked, and `said` gets its text. A box once answered
// is marked on itself: the next box may take the place in memory of the one
// that went.
GtkWindow* BoxToAnswer(GQuark mark, wxString& said) {
  // With several message boxes mapped, the last one in the toolkit's list is taken.
  GtkWindow* box = nullptr;
  GList* tops = gtk_window_list_toplevels();
  for (GList* l = tops; l; l = l->next)
    if (GTK_IS_MESSAGE_DIALOG(l->data) && gtk_widget_get_mapped(GTK_WIDGET(l->data))) box = GTK_WINDOW(l->data);
  g_list_free(tops);
  if (!box || g_object_get_qdata(G_OBJECT(box), mark)) return nullptr;
  // An inactive box is given the focus and left unmarked, so a later tick finds it again and
  // answers it then. Keys sent now could go to another window.
  if (!gtk_window_is_active(box)) {
    FocusNative(GTK_WIDGET(box));
    return nullptr;
  }
  gchar* text = nullptr;
  gchar* more = nullptr;
  // The properties come back as newly allocated strings, which are freed below once copied into
  // `said`.
  g_object_get(box, "text", &text, "secondary-text", &more, nullptr);
  said = wxString::FromUTF8(text ? text : "");
  if (more && *more) said += "\n" + wxString::FromUTF8(more);
  g_free(text);
  g_free(more);
  // Only a non-null value matters here. The mark is set once the box is active and its text read,
  // so the caller sees each box once for a given mark, however many ticks pass before it closes.
  g_object_set_qdata(G_OBJECT(box), mark, box);
  return box;
}

}  // namespace

// Pending events are handled first, so that a window just shown can get its native window before
// the focus is asked for. While no window holds the focus, neither test in the wait passes.
bool ActivateWindow(wxWindow* window) {
  wxWindow* top = window ? wxGetTopLevelParent(window) : nullptr;
  if (!top) return false;
  PumpEventsInAnyLoop();
  FocusNative(static_cast<GtkWidget*>(top->GetHandle()));
  return PumpUntil([&] { return Within(KeyboardFocusWindow(), top) || wxGetTopLevelParent(KeyboardFocusWindow()) == top; },
                   5000);
}

// The focus is checked before each press, so a target that already has it gets no key. The check
// after the loop counts the last press.
bool TabTo(wxWindow* target, bool forward, int limit) {
  if (!target) return false;
  for (int i = 0; i < limit; ++i) {
    if (Within(KeyboardFocusWindow(), target)) return true;
    PressKey(WXK_TAB, forward ? 0 : wxMOD_SHIFT);
  }
  return Within(KeyboardFocusWindow(), target);
}

void ClickOnBox(wxWindow* window) {
  if (window) ClickOn(window, wxPoint(8, window->GetClientSize().y / 2));
}

// True says that Space was sent to the focused control, not that its state changed; the caller
// checks the effect.
bool PressByKeys(wxWindow* control) {
  if (!control || !control->IsEnabled() || !FocusWithKeyboard(control)) return false;
  PressKey(WXK_SPACE);
  return true;
}

// A negative row from FindString is turned away by ChooseRowAt, so no click is made for it.
bool ChooseRow(CNComboBoxBase* box, const wxString& text) { return box && ChooseRowAt(box, box->FindString(text)); }

bool ChooseRowAt(CNComboBoxBase* box, int row) {
  if (!box || !box->GetFace() || row < 0 || row >= box->GetCount()) return false;
  int steps = row;
  // Down moves over visible rows only, so hidden rows ahead of the target are taken off the count.
  // Row 5 with rows 1 and 3 hidden needs three presses. A hidden target cannot be reached and is
  // refused before the list is opened.
  for (int hidden : box->GetHiddenItems()) {
    if (hidden == row) return false;
    if (hidden < row) --steps;
  }
  ClickOn(box->GetFace());
  // Home makes the count start at the first visible row, whichever row was selected before.
  PressKey(WXK_HOME);
  for (int i = 0; i < steps; ++i) PressKey(WXK_DOWN);
  PressKey(WXK_RETURN);
  return box->GetSelectionIndex() == row;
}

bool ChooseRowByKeys(CNComboBox* box, const wxString& text) {
  const int row = box ? box->FindString(text) : -1;
  if (row < 0 || !FocusWithKeyboard(box->GetTextArrow())) return false;
  PressKey(WXK_DOWN, wxMOD_ALT);
  // Home and Down must not be sent before the list is up, or they would go to the closed combo.
  if (!PumpUntil([&] { return box->IsPopupShown(); }, 2000)) return false;
  int steps = row;
  for (int hidden : box->GetHiddenItems())
    if (hidden < row) --steps;
  PressKey(WXK_HOME);
  for (int i = 0; i < steps; ++i) PressKey(WXK_DOWN);
  PressKey(WXK_RETURN);
  if (!PumpUntil([&] { return !box->IsPopupShown(); }, 2000)) return false;
  PumpEventsInAnyLoop();
  return true;
}

// Sends keys straight through the simulator with fixed pauses between them. A row of 2 gives Home,
// two Downs and Return. The row is not checked against the number of entries, and nothing is
// reported back, so the caller reads the selection itself.
void ChooseEntry(wxChoice* choice, int row) {
  if (!choice) return;
  ClickOn(choice);
  // A condition that is never true turns PumpUntil into a pause that still handles events; here it
  // gives the native list time to open.
  PumpUntil([] { return false; }, 200);
  wxUIActionSimulator& keys = KeySimulator();
  keys.Char(WXK_HOME);
  PumpUntil([] { return false; }, 50);
  for (int i = 0; i < row; ++i) {
    keys.Char(WXK_DOWN);
    PumpUntil([] { return false; }, 50);
  }
  keys.Char(WXK_RETURN);
  PumpUntil([] { return false; }, 200);
}

void ClickListRow(wxListCtrl* list, long row, int modifiers) {
  if (!list) return;
  // Scrolling comes before the rectangle is read, since it moves the row. The events are pumped in
  // between so that the rectangle belongs to the new position.
  list->EnsureVisible(row);
  PumpEventsInAnyLoop();
  wxRect r;
  if (!list->GetItemRect(row, r)) return;
  wxUIActionSimulator& sim = KeySimulator();
  sim.MouseMove(list->ClientToScreen(wxPoint(r.x + r.width / 2, r.y + r.height / 2)));
  PumpUntil([] { return false; }, 20);
  // The modifier keys go down before the click, so that it carries them, and come up after it in
  // reverse order. A key left down would change every later click and key press.
  if (modifiers & wxMOD_CONTROL) sim.KeyDown(WXK_CONTROL);
  if (modifiers & wxMOD_SHIFT) sim.KeyDown(WXK_SHIFT);
  sim.MouseClick();
  if (modifiers & wxMOD_SHIFT) sim.KeyUp(WXK_SHIFT);
  if (modifiers & wxMOD_CONTROL) sim.KeyUp(WXK_CONTROL);
  PumpUntil([] { return false; }, 40);
}

// Works in the header's client coordinates. With columns 100 and 80 wide, making column 1 120 wide
// gives a start of 100, an edge at 180 and a target of 220.
bool DragColumnEdge(wxListCtrl* list, int column, int width) {
  if (!list || column < 0 || column >= list->GetColumnCount() || width < 8) return false;
  // The report list's header is its child window along its top, above the
  // rows' window.
  if (!list->InReportView() || list->HasFlag(wxLC_NO_HEADER) || list->GetChildren().size() < 2) return false;
  wxWindow* header = nullptr;
  // Of the shown children at the top of the list, the one with the least height is taken as the
  // header.
  for (wxWindow* w : list->GetChildren())
    if (w->IsShown() && w->GetPosition().y == 0 && (!header || w->GetSize().y < header->GetSize().y)) header = w;
  if (!header) return false;
  int start = 0;
  for (int c = 0; c < column; ++c) start += list->GetColumnWidth(c);
  const int edge = start + list->GetColumnWidth(column);
  // The header takes its border only near its top; the list is not scrolled
  // sideways here.
  const int y = std::min(header->GetClientSize().y / 2, 10);
  // Where the header last saw the pointer while dragging: the width
  // follows that place when the button goes up.
  int seen = -1;
  // Skip lets the list's own handling of the event go on after the place is noted.
  auto dragging = [&](wxListEvent& event) {
    seen = event.GetPoint().x;
    event.Skip();
  };
  list->Bind(wxEVT_LIST_COL_DRAGGING, dragging);
  // On a busy machine the display server's events come late: the drag's
  // start is waited for before the pointer moves on.
  bool began = false;
  auto beginning = [&](wxListEvent& event) {
    began = true;
    event.Skip();
  };
  list->Bind(wxEVT_LIST_COL_BEGIN_DRAG, beginning);
  wxUIActionSimulator& sim = KeySimulator();
  sim.MouseMove(header->ClientToScreen(wxPoint(edge, y)));
  PumpUntil([] { return false; }, 20);
  sim.MouseDown();
  // The result is not looked at: if the drag never begins, the width check at the end returns
  // false.
  PumpUntil([&] { return began; }, 2000);
  const int target = start + width;
  const int steps = 4;
  // The pointer goes in four equal moves, so the header gets motion events along the way: from 180
  // to 220 it passes 190, 200 and 210.
  for (int i = 1; i <= steps; ++i) {
    sim.MouseMove(header->ClientToScreen(wxPoint(edge + (target - edge) * i / steps, y)));
    PumpUntil([] { return false; }, 10);
  }
  // A motion the toolkit reported only as a hint can leave the header short
  // of the last place: the pointer is moved off and back until it is seen.
  for (int tries = 0; tries < 5 && !PumpUntil([&] { return seen == target; }, 500); ++tries) {
    sim.MouseMove(header->ClientToScreen(wxPoint(target + 1, y)));
    PumpUntil([] { return false; }, 10);
    sim.MouseMove(header->ClientToScreen(wxPoint(target, y)));
  }
  sim.MouseUp();
  // Unbind needs the same lambda objects that were bound. It must come before the return, because
  // they refer to locals of this function.
  list->Unbind(wxEVT_LIST_COL_DRAGGING, dragging);
  list->Unbind(wxEVT_LIST_COL_BEGIN_DRAG, beginning);
  return PumpUntil([&] { return list->GetColumnWidth(column) == width; }, 2000);
}

void DoubleClickOn(wxWindow* window, wxPoint at) {
  if (!window) return;
  wxUIActionSimulator& sim = KeySimulator();
  sim.MouseMove(window->ClientToScreen(at));
  PumpUntil([] { return false; }, 20);
  sim.MouseDblClick();
  PumpUntil([] { return false; }, 40);
}

void TurnWheel(wxWindow* window, int notches) {
  if (!window || !ToolkitDisplay()) return;
  wxUIActionSimulator sim;
  // The pointer has to be over the window first, as the faked buttons below act wherever it
  // stands.
  sim.MouseMove(window->GetScreenRect().GetLeftTop() + wxPoint(window->GetSize().x / 2, window->GetSize().y / 2));
  PumpEvents();
  // The wheel's notches are the pointer's buttons 4 (away) and 5 (towards).
  const unsigned button = notches > 0 ? 5 : 4;
  // One press and release is one notch, so -3 sends three pairs of button 4, each pumped before
  // the next. Zero notches only moves the pointer.
  for (int i = 0; i < (notches > 0 ? notches : -notches); ++i) {
    XTestFakeButtonEvent(ToolkitDisplay(), button, True, CurrentTime);
    XTestFakeButtonEvent(ToolkitDisplay(), button, False, CurrentTime);
    XSync(ToolkitDisplay(), False);
    PumpEvents();
  }
  PumpUntil([] { return false; }, 20);
}

bool OpenTab(wxWindow* tool, wxWindow* page) {
  if (!tool || !page || !tool->IsEnabled()) return false;
  // A page already on screen gets no click, and the wait below then ends at once.
  if (!page->IsShownOnScreen()) ClickOnBox(tool);
  return PumpUntil([page] { return page->IsShownOnScreen(); }, 2000);
}

void TypeOver(const wxString& text) {
  PressKey('a', wxMOD_CONTROL);
  TypeText(text);
}

bool TypeInto(wxWindow* field, const wxString& text, bool thenTab) {
  if (!field || !FocusWithKeyboard(field)) return false;
  SelectAllByKeys();
  // Typing an empty text would send no key and leave the selected text in place, so Delete clears
  // it.
  if (text.empty())
    PressKey(WXK_DELETE);
  else
    TypeText(text);
  if (thenTab) PressKey(WXK_TAB);
  return true;
}

BoxAnswers::BoxAnswers(std::vector<int> answers) : m_answers(std::move(answers)) {
  // Called to have the simulator made now, not at the first tick inside a box's loop.
  AnswerKeys();
  // The timer also fires in the nested loop a modal box runs, which is how the answer arrives
  // while the code that opened the box is still blocked.
  Start(40);
}

BoxAnswers::~BoxAnswers() { Stop(); }

void BoxAnswers::Notify() {
  wxString said;
  if (!BoxToAnswer(m_mark, said)) return;
  texts.push_back(said);
  // An answer is used up only when a box is really answered, so answers pair with boxes in order.
  // With wxYES and wxNO given, a third box gets wxCANCEL.
  const int answer = m_next < m_answers.size() ? m_answers[m_next++] : wxCANCEL;
  wxUIActionSimulator& keys = AnswerKeys();
  switch (answer) {
    case wxYES: keys.Char('y', wxMOD_ALT); break;
    case wxNO: keys.Char('n', wxMOD_ALT); break;
    case wxOK: keys.Char(WXK_RETURN); break;
    default: keys.Char(WXK_ESCAPE); break;
  }
}

ChooserAnswer::ChooserAnswer(const wxString& path) : m_path(path) { Start(50); }

ChooserAnswer::~ChooserAnswer() { Stop(); }

// Works in two phases. Until the path is typed, each tick looks for a mapped chooser that is
// active; after that, it waits for that chooser to go, then sets `closed` and stops the timer.
void ChooserAnswer::Notify() {
  GtkWindow* chooser = nullptr;
  GList* tops = gtk_window_list_toplevels();
  for (GList* l = tops; l; l = l->next)
    if (GTK_IS_FILE_CHOOSER_DIALOG(l->data) && gtk_widget_get_mapped(GTK_WIDGET(l->data))) chooser = GTK_WINDOW(l->data);
  g_list_free(tops);
  if (typed) {
    // The stored pointer is only compared, never followed, as the chooser may be destroyed by now.
    // Another chooser in its place also counts as closed.
    if (!chooser || chooser != m_chooser) {
      closed = true;
      Stop();
    }
    return;
  }
  // About 10 s for the chooser to come.
  if (!chooser) {
    if (++m_ticks > 200) Stop();
    return;
  }
  if (!gtk_window_is_active(chooser)) {
    FocusNative(GTK_WIDGET(chooser));
    return;
  }
  m_chooser = chooser;
  // Set along with the keys, so that later ticks do not type the path again.
  typed = true;
  wxUIActionSimulator& keys = AnswerKeys();
  keys.Char('l', wxMOD_CONTROL);
  keys.Text(m_path.utf8_str());
  keys.Char(WXK_DELETE);
  keys.Char(WXK_RETURN);
}

StandingBoxAnswer::StandingBoxAnswer(int answer_) : answer(answer_) {
  AnswerKeys();
  Start(40);
}

StandingBoxAnswer::~StandingBoxAnswer() { Stop(); }

void StandingBoxAnswer::Notify() {
  wxString said;
  // The mark is the same for all objects of this class, so two alive at once do not both answer
  // one box. GLib keeps the pointer to the name, which therefore has to be a literal.
  GtkWindow* box = BoxToAnswer(g_quark_from_static_string("qvtest-answered"), said);
  if (!box) return;
  auto has = [box](int response) { return gtk_dialog_get_widget_for_response(GTK_DIALOG(box), response) != nullptr; };
  long offered = 0;
  if (has(GTK_RESPONSE_OK)) offered |= wxOK;
  if (has(GTK_RESPONSE_CANCEL)) offered |= wxCANCEL;
  if (has(GTK_RESPONSE_YES)) offered |= wxYES;
  if (has(GTK_RESPONSE_NO)) offered |= wxNO;
  // The four lists grow together, one entry for each box, so one index describes the same box in
  // all of them.
  texts.push_back(said);
  captions.push_back(wxString::FromUTF8(gtk_window_get_title(box) ? gtk_window_get_title(box) : ""));
  buttons.push_back(offered);
  wxWindow* owner = nullptr;
  // The owner is found by comparing native handles, and stays null when the box has no parent or
  // the parent is no wx top-level window.
  if (GtkWindow* over = gtk_window_get_transient_for(box))
    for (wxWindow* top : wxTopLevelWindows)
      if (static_cast<void*>(top->GetHandle()) == static_cast<void*>(over)) owner = top;
  owners.push_back(owner);
  // A copy is adjusted, so `answer` holds for the next box too. wxNO becomes wxCANCEL on an
  // OK/Cancel box and wxOK on a box with OK alone; wxCANCEL becomes wxNO on a Yes/No box.
  int given = answer;
  if (given == wxYES && !(offered & wxYES)) given = wxOK;
  if (given == wxNO && !(offered & wxNO)) given = (offered & wxCANCEL) ? wxCANCEL : wxOK;
  if (given == wxCANCEL && !(offered & wxCANCEL) && (offered & wxNO)) given = wxNO;
  wxUIActionSimulator& keys = AnswerKeys();
  switch (given) {
    case wxYES: keys.Char('y', wxMOD_ALT); break;
    case wxNO: keys.Char('n', wxMOD_ALT); break;
    case wxOK: keys.Char(WXK_RETURN); break;
    default: keys.Char(WXK_ESCAPE); break;
  }
}

bool LeaveByEscape(wxDialog* window, int cancelId) {
  if (!window || !window->IsModal()) return true;
  if (ActivateWindow(window)) {
    PressKey(WXK_ESCAPE);
    PumpUntil([window] { return !window->IsModal(); }, 5000);
  }
  // No further rounds are given, since the wait was made above. A window that could not be
  // activated gets no Escape and ends up here as well.
  return ClosesOrFails(window, "Escape did not close the window", cancelId, 0);
}

bool ClosesOrFails(wxDialog* window, const wxString& what, int endId, int rounds) {
  if (!window) return true;
  if (PumpUntil([window] { return !window->IsModal(); }, rounds)) return true;
  // ADD_FAILURE records the failure and carries on, so EndModal below is still reached; a fatal
  // assertion would return first.
  ADD_FAILURE() << what;
  window->EndModal(endId);
  return false;
}

}  // namespace qvtest
