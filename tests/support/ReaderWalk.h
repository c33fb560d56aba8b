// What a screen reader finds in a window: the toolkit's accessibility tree
// (ATK objects exist in the process even with the bus turned off), and the
// same tree as an outside reader reads it over the accessibility bus.
#pragma once

#include <functional>
#include <set>
#include <vector>

#include <gtest/gtest.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

class wxWindow;

namespace qvtest {

// Every object of the window's accessibility tree that a person can reach
// (shown, focusable and enabled) has a name and a role other than a plain
// box's. A fault names the object's role,
// its widget's kind and the window it belongs to.
::testing::AssertionResult CheckNamedForReaders(wxWindow* root);

// No text the window shows or names a control by (labels, buttons, check
// and radio texts, drawn faces, names for screen readers) is a setting's raw
// key ("*ZQDuplex", "Label *ZQDuplex"): a '*' followed by a letter.
::testing::AssertionResult CheckNoRawKeys(wxWindow* root);

// While one lives, as under G_DEBUG=fatal-criticals: a critical the toolkit
// or its bridge logs ends the program, failing its test. The bus is read and
// listened to under one (a reader's questions answered); a reader session
// holds one from before its window opens until it has closed, so that a
// critical anywhere in it counts (in the window's own loop between two
// readings, as the window closes).
class FatalCriticals {
 public:
  FatalCriticals();
  ~FatalCriticals();
  FatalCriticals(const FatalCriticals&) = delete;
  FatalCriticals& operator=(const FatalCriticals&) = delete;

 private:
  int m_was;  // the fatal levels before
};

// One object as a screen reader reads it over the accessibility bus.
struct ReaderObject {
  int depth = 0;  // 1 for a top-level window
  wxString role, name;
  std::set<wxString> states;  // the bus's names: "focusable", "checked"...
  wxRect extents;             // on the screen
  // What its text, value and selection interfaces say; "has" false for an
  // interface the object lacks.
  wxString text, number, selected;
  bool hasText = false, hasNumber = false, hasSelection = false;
  bool Has(const char* state) const { return states.count(state) > 0; }
  // What a reader says an object holds: a selection's names, else its text,
  // else its number.
  wxString Value() const;
};

// The program's shown windows as an outside client reads them over a
// private accessibility bus (its daemons started, and the toolkit's bridge
// turned on for this program only, on first use). Empty, after a test
// failure, when the bus could not be read.
std::vector<ReaderObject> ReadOverTheBus();
// The objects of one shown window (a top-level window, or a window within
// one: the objects inside its rectangle), read over the bus.
std::vector<ReaderObject> ReadWindowOverTheBus(wxWindow* root);

// One event a screen reader hears: its kind ("object:active-descendant-
// changed", "object:state-changed:focused", "object:selection-changed",
// "focus:"...), its first detail (1 for a state turned on), the object it
// comes from and the one it names (the new active descendant).
struct ReaderEvent {
  wxString type;
  int detail = 0;
  wxString role, name, about;
};

// The events an outside reader hears over the bus while `act` runs (every
// event sent before `act` returns; none when the bus could not be read,
// after a test failure).
std::vector<ReaderEvent> ListenOverTheBus(const std::function<void()>& act);

// What a reader heard of one list's highlight among `events`: the rows it
// became the active descendant of the list named `list`, the rows that took
// the focus and those told selected (in order), and how often the list told
// a change of its selection.
struct HeardOnList {
  std::vector<wxString> active, focused, selected;
  int selections = 0;
};
HeardOnList HeardOf(const std::vector<ReaderEvent>& events, const wxString& list);

// Over the bus, the list that has the focus (an open drop-down's, a list of
// entries) tells its rows: `rows` list items named as the screen shows
// them, the selected one (`selected`, -1 for none) said selected and no
// other. The list is found as the focused object of the program's windows,
// else as the open list of a native drop-down (the menu under it, whose
// rows the toolkit gives the focus); `name` is the name it must have. No
// list of the program's windows may tell more than one chosen row where one
// may be chosen, or its rows twice (the same list met again elsewhere).
::testing::AssertionResult CheckFocusedListOverTheBus(const wxString& name, const std::vector<wxString>& rows,
                                                      int selected);

// Over the bus, every object of the window a person reaches by Tab (shown,
// enabled and focusable, and the drop-down lists, whose inner button takes
// the focus) has a role, a name that is a word (not a sign or a setting's
// key) and states and values that match what the screen shows: a button,
// check box or radio button is named by its own text, a check or radio is
// checked as it shows, and a list, field or number says the value it shows;
// a number no key reaches (a field's arrows) is named or read as redundant.
// No two of them have one role and one name within one group a reader hears
// as it enters it (a panel or canvas with a name of its own, a notebook's
// page, a row of a list, whose fields repeat from row to row), and no list
// tells more than one chosen row where one may be chosen, or its rows twice.
// A fault names the object and the control the screen shows there.
::testing::AssertionResult CheckToldOverTheBus(wxWindow* root);

}  // namespace qvtest
