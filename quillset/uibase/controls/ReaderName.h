// The name (and, for a control the library draws itself, the role) that a
// screen reader gives a window.
#pragma once

#include <functional>

#include <wx/gdicmn.h>
#include <wx/string.h>

class wxChoice;
class wxListCtrl;
class wxWindow;

namespace qvui {

// What a reader calls a control for its label: the label without its
// mnemonic marks and without a closing colon.
wxString ReaderNameOfLabel(const wxString& label);

enum class ReaderRole {
  Keep,
  Canvas,
  CheckBox,
  ComboBox,
  List,
  PageTab,
  PageTabList,
  PushButton,
  RadioButton,
  Redundant,  // a part a reader passes over: another object says what it holds
  SpinButton,
  Text,
  ToggleButton
};

// Names the window's widgets (its outer widget, the one that takes the
// focus, and the parts inside that take the focus without a name of their
// own) for screen readers; an empty name changes nothing. A button, check
// box or radio button that shows a text of its own keeps it for its name
// (a person hears what the screen shows) and gets the label as its
// description. A role other than Keep replaces the one the toolkit gives the
// widget that takes the focus of a drawn window.
void SetReaderName(wxWindow* window, const wxString& label, ReaderRole role = ReaderRole::Keep);
// A button, check box or radio button that shows the same text as another
// of its window (one in each of two columns): a reader hears its text and
// the group it sits in ("Print Front Cover, Outside"). Called again when the
// shown text changes.
void SetReaderNameInGroup(wxWindow* window, const wxString& group);
// The role alone, for a drawn control that learns its name later.
void SetReaderRole(wxWindow* window, ReaderRole role);
// What a reader says after the name (a tip the control shows its own way).
void SetReaderDescription(wxWindow* window, const wxString& text);

// What a control tells a screen reader beyond its name and role, where the
// toolkit cannot know it: a drawn window (a drop-down's face) or a native
// button that stands for a tab or a fold.
struct ReaderState {
  bool checkable = false, checked = false;
  bool selectable = false, selected = false;
  bool expandable = false, expanded = false;
  bool operator==(const ReaderState& o) const {
    return checkable == o.checkable && checked == o.checked && selectable == o.selectable &&
           selected == o.selected && expandable == o.expandable && expanded == o.expanded;
  }
};
// The value a drawn window shows (a drop-down face's whole entry, even when
// the face shows it shortened), read as its text.
void SetReaderValue(wxWindow* window, const wxString& value);
// The states a drawn window or a native push button shows.
void SetReaderState(wxWindow* window, const ReaderState& state);
// A window's reader value and states as set here (for tests and callers that
// keep them in step); empty and all false when none were set.
wxString GetReaderValue(const wxWindow* window);
ReaderState GetReaderState(const wxWindow* window);

// The rows of a drawn list as a reader reads them: one list item each, with
// its text and states. The list keeps them and says when they change.
class ReaderRows {
 public:
  virtual ~ReaderRows() = default;
  virtual int ReaderRowCount() const = 0;
  virtual wxString ReaderRowText(int row) const = 0;
  virtual ReaderState ReaderRowState(int row) const = 0;
  // Where the row stands on the screen (empty when it is scrolled away).
  virtual wxRect ReaderRowRect(int row) const = 0;
  // The row the keyboard is on (the highlight Up and Down move), -1 for
  // none: a reader then follows the first selected row.
  virtual int ReaderCurrentRow() const { return -1; }
  // Whether more than one row may be chosen at once.
  virtual bool ReaderMultipleRows() const { return false; }
};
// The drawn window's children for a reader become its rows (null: none);
// the rows must outlive their use, so a list clears them before it goes.
void SetReaderRows(wxWindow* window, const ReaderRows* rows);
// The rows changed (added, removed, folded, selected, the highlight moved):
// a reader is told what differs from what it was last told: the rows again
// when their number changed, else each row's new text and states, the new
// selection and the row the keyboard is on now (its focus, when the list
// has the focus).
void ReaderRowsChanged(wxWindow* window);

// The rows of a report list, told on its rows window (the part that takes
// the focus) as a reader reads them: one item per row, named by the row's
// label when `label` gives one and its cells (each after the first with its
// column's title), selected as the list shows it, the list's focused row
// the one the keyboard is on. They follow the list's selection, its keys
// and clicks, and rows it adds or deletes; an owner that fills the rows of
// a virtual list tells ReaderRowsChanged(rowsWindow).
void TellReaderListRows(wxListCtrl* list, wxWindow* rowsWindow,
                        std::function<wxString(long row)> label = nullptr);
// A report list's row as those rows read it: `label`, then its cells.
wxString ReaderListRowText(const wxListCtrl* list, long row, const wxString& label);

// The name a reader gives the window (empty when it has none).
wxString GetReaderName(const wxWindow* window);

// A label whose marked letter (Alt with it) takes the focus to `target`, the
// field it names, and which a reader reads as that field's label.
void SetLabelFor(wxWindow* label, wxWindow* target);

// A part that another control already tells a reader about (the arrows
// beside a number field, which read a number of their own): read as
// redundant, and never a focus of its own.
void MarkRedundantPart(wxWindow* part);

// A native drop-down list takes the keyboard focus on the toolkit's button
// inside it: the list reports that focus as its own, to the window library
// (FindFocus, focus events) and to screen readers (it is focusable and says
// when it is focused), and Tab and Shift+Tab on it move on in the window's
// order. Its open list is told once, under it and by its name (not again as
// a window of the program's own). Call it when the list is made, before it
// is named.
void ReportFocusAsOwn(wxChoice* choice);

}  // namespace qvui
