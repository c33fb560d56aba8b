// A person's input on the host's road: the window the host opened takes the
// input focus as a window manager gives it, fields are reached by Tab, and
// the toolkit's question boxes are answered from the keyboard on the box
// itself. For GUI test programs (they link qv_test_gui).
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include <wx/gdicmn.h>
#include <wx/string.h>
#include <wx/timer.h>

#include "tests/support/WindowChecks.h"

class CNComboBox;
class wxChoice;
class CNComboBoxBase;
class wxListBox;
class wxListCtrl;
class wxWindow;

class wxDialog;

namespace qvtest {

// The window's top-level window takes the display's input focus, as a window
// manager gives it to a window that comes up; false when the focus did not
// arrive in it.
bool ActivateWindow(wxWindow* window);

// Waits up to `rounds` for `window` to leave its modal loop; one that stays
// fails the test (`what` says how) and is ended with `endId`, so that
// nothing hangs.
bool ClosesOrFails(wxDialog* window, const wxString& what, int endId = wxID_CANCEL, int rounds = 2000);

// A modal window left as a person leaves it: activated and Escape pressed,
// then waited for. A window that stays open is a test failure, ended with
// `cancelId` so that nothing hangs. True when Escape closed it (or it was
// closed already).
bool LeaveByEscape(wxDialog* window, int cancelId);

// Tab (Shift+Tab when `forward` is false) pressed until the keyboard focus is
// in `target` (it or a part of it); false when `limit` presses did not bring
// it there.
bool TabTo(wxWindow* target, bool forward = true, int limit = 80);

// Ctrl+A over the focused field, then the text typed whole.
void TypeOver(const wxString& text);

// A field reached by Tab (FocusWithKeyboard), its text selected with Ctrl+A
// and `text` typed over it whole (an empty text: Delete); with `thenTab` the
// field is left by Tab, so its own check runs. False when the focus did not
// arrive.
bool TypeInto(wxWindow* field, const wxString& text, bool thenTab = false);

// A click on a window: ClickOn in support/WindowChecks.h.
// A click at the left of a window, on the box of a check box or radio button
// (or a tool's face, clear of its menu arrow).
void ClickOnBox(wxWindow* window);

// A button (or a check box, a radio button) pressed from the keyboard: the
// focus brought to it by Tab, then Space. False when it is disabled or the
// focus did not arrive.
bool PressByKeys(wxWindow* control);

// A drawn combo's row of that text chosen with the mouse and keys: a click on
// its face opens the list, Home and Down walk to the row (hidden rows are
// passed over), Enter takes it. False when the list has no row of that text
// or the choice did not arrive.
bool ChooseRow(CNComboBoxBase* box, const wxString& text);
// The same for the row at `row` (a caller that knows its place, not its text).
bool ChooseRowAt(CNComboBoxBase* box, int row);

// The same with keys alone: the focus brought to the combo by Tab, Alt+Down
// opens its list, Home and Down walk to the row (hidden rows are passed
// over), Enter takes it and closes the list (what the choice then leads to
// is the caller's to check). False
// when the list has no row of that text, the focus did not arrive, or the
// list did not open or close.
bool ChooseRowByKeys(CNComboBox* box, const wxString& text);

// A native drop-down's row chosen as a person does: a click opens its list,
// Home and Down walk to the row, Enter takes it (each key given its time in
// the list's own loop).
void ChooseEntry(wxChoice* choice, int row);

// The same over a setting-bound control's drawn combo (its GetInnerBox, or
// its GetComboBox); false for no control.
template <class Control, class = decltype(std::declval<Control&>().GetInnerBox())>
bool ChooseRow(Control* control, const wxString& text) {
  return control && ChooseRow(control->GetInnerBox(), text);
}
template <class Control, class = decltype(std::declval<Control&>().GetInnerBox())>
bool ChooseRowAt(Control* control, int row) {
  return control && ChooseRowAt(control->GetInnerBox(), row);
}
template <class Control, class = decltype(std::declval<Control&>().GetComboBox())>
bool ChooseRowByKeys(Control* control, const wxString& text) {
  return control && ChooseRowByKeys(control->GetComboBox(), text);
}

// A click on a report list's row (scrolled into view first), with Ctrl or
// Shift held when `modifiers` says so (wxMOD_CONTROL, wxMOD_SHIFT).
void ClickListRow(wxListCtrl* list, long row, int modifiers = 0);

// A report list's column made `width` wide as a person makes it: the
// header's border at the column's right edge taken with the mouse, dragged
// and let go. False when the list shows no header or the width did not
// arrive.
bool DragColumnEdge(wxListCtrl* list, int column, int width);

// A double click at a point of a window's client area.
void DoubleClickOn(wxWindow* window, wxPoint at);

// The mouse wheel turned over a window as a person turns it: the pointer
// moved onto its middle, then `notches` turns (towards the person for a
// positive count, away for a negative one) through the display server.
void TurnWheel(wxWindow* window, int notches);

// A tab opened by its tool (a side strip's tab button) as a person opens it:
// a click on the tool's face, then a wait until the tab's page shows. False
// when the tool or page is missing, the tool is disabled or the page did not
// show.
bool OpenTab(wxWindow* tool, wxWindow* page);

// While it lives, every question box the toolkit shows (a message box) is
// answered on the box from the keyboard, as a person answers it: the
// answers in turn (wxYES: Alt+Y, wxNO: Alt+N, wxOK: Return, wxCANCEL:
// Escape); a box beyond them gets Escape. The boxes' texts are recorded.
class BoxAnswers : public wxTimer {
 public:
  explicit BoxAnswers(std::vector<int> answers = {});
  ~BoxAnswers() override;
  void Notify() override;
  // The texts of the boxes answered, their main text and any further text
  // after a line break.
  std::vector<wxString> texts;

 private:
  std::vector<int> m_answers;
  std::size_t m_next = 0;
  // The mark this answerer leaves on the boxes it answered.
  unsigned m_mark = NewAnswerMark();
};

// While it lives, the next toolkit folder or file chooser that shows (a
// native one, which the window list does not hold) is given `path` as a
// person types it: once it has the focus, Ctrl+L opens its location field,
// the path is typed whole, Delete takes off what the chooser completed and
// Enter chooses it. `typed` tells that it came; `closed` that it went.
class ChooserAnswer : public wxTimer {
 public:
  explicit ChooserAnswer(const wxString& path);
  ~ChooserAnswer() override;
  void Notify() override;
  bool typed = false;
  bool closed = false;

 private:
  wxString m_path;
  void* m_chooser = nullptr;
  int m_ticks = 0;
};

// While it lives, every question box the toolkit shows is answered on the
// box from the keyboard with the answer `answer` holds when the box shows,
// as a person answers it: wxYES Alt+Y, wxNO Alt+N, wxOK Return, wxCANCEL
// Escape. A box without the button asked for gets its nearest one: Yes means
// OK and No means Cancel on an OK/Cancel box, and a box with OK alone gets
// OK. The box is given the keyboard first, as a window manager gives it to a
// window that comes up. The prompt hook is taken away meanwhile, so that
// each question shows as a box. Each box's text (its main text, and any
// further text after a line break), caption, buttons (wxOK, wxCANCEL,
// wxYES, wxNO) and owner (the top-level window it stands over, or none) are
// recorded.
class StandingBoxAnswer : public wxTimer {
 public:
  explicit StandingBoxAnswer(int answer = wxOK);
  ~StandingBoxAnswer() override;
  void Notify() override;
  int answer;
  std::vector<wxString> texts;
  std::vector<wxString> captions;
  std::vector<long> buttons;
  std::vector<wxWindow*> owners;

 private:
  BoxesOnScreen m_onScreen;
};

}  // namespace qvtest
