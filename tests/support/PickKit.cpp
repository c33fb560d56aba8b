// A person's picks in a window (support/PickKit.h).
#include "tests/support/PickKit.h"

#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/uiaction.h>
#include <wx/vlbox.h>

#include "tests/support/GuiTest.h"
#include "tests/support/HostRoadKit.h"
#include "tests/support/WindowChecks.h"

namespace qvtest {

namespace {

// -1 stands for no row, for a kind of list not known here, and for a list of several selections
// with none or more than one row taken.
int SelectedRow(wxWindow* list) {
  if (auto* control = dynamic_cast<wxListCtrl*>(list))
    return int(control->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
  if (auto* box = dynamic_cast<wxVListBox*>(list)) return box->GetSelection();
  if (auto* box = dynamic_cast<wxListBox*>(list)) {
    if (!box->HasMultipleSelection()) return box->GetSelection();
    // A list of several selections: the keys leave the row they reach the
    // one selected.
    wxArrayInt rows;
    return box->GetSelections(rows) == 1 ? rows[0] : -1;
  }
  return -1;
}

}  // namespace

bool ChooseListRowByKeys(wxWindow* list, int row) {
  if (!list || row < 0 || !FocusWithKeyboard(list)) return false;
  PressKey(WXK_DOWN);
  PressKey(WXK_HOME);
  for (int i = 0; i < row; ++i) PressKey(WXK_DOWN);
  // The short wait lets the selection settle before Space is considered below: on a row already
  // taken, Space could release it again.
  if (PumpUntil([&] { return SelectedRow(list) == row; }, 500)) return true;
  // A list of several choices may move only its cursor: Space takes the row.
  auto* box = dynamic_cast<wxListBox*>(list);
  // A check list is left out because Space there turns the row's check, which is for
  // SetListCheckByKeys to decide.
  if (box && box->HasMultipleSelection() && !dynamic_cast<wxCheckListBox*>(list) && !box->IsSelected(row))
    PressKey(WXK_SPACE);
  return PumpUntil([&] { return SelectedRow(list) == row || (box && box->HasMultipleSelection() && box->IsSelected(row)); }, 2000);
}

bool SetListCheckByKeys(wxCheckListBox* list, unsigned row, bool checked) {
  if (!list || row >= list->GetCount() || !ChooseListRowByKeys(list, int(row))) return false;
  // The row is selected by now, even when no Space is needed.
  if (list->IsChecked(row) == checked) return true;
  PressKey(WXK_SPACE);
  return PumpUntil([&] { return list->IsChecked(row) == checked; }, 2000);
}

bool SetCheckByKeys(wxCheckBox* box, bool checked) {
  if (!box) return false;
  if (box->GetValue() == checked) return true;
  if (!PressByKeys(box)) return false;
  return PumpUntil([&] { return box->GetValue() == checked; }, 2000);
}

bool ChooseEntryByKeys(wxChoice* choice, int row) {
  if (!choice || row < 0 || row >= int(choice->GetCount()) || !FocusWithKeyboard(choice)) return false;
  wxUIActionSimulator& keys = KeySimulator();
  const wxSize screen = wxGetDisplaySize();
  keys.MouseMove(screen.x - 2, screen.y - 2);
  auto press = [&](int key, int presses, int modifiers = 0) {
    for (int i = 0; i < presses; ++i) {
      keys.Char(key, modifiers);
      // A condition that stays false turns PumpUntil into a plain timed wait, so the open list has
      // time to take the key.
      PumpUntil([] { return false; }, 50);
    }
  };
  auto open = [&] {
    press(WXK_DOWN, 1, wxMOD_ALT);
    PumpUntil([] { return false; }, 200);
  };
  open();
  press(WXK_HOME, 1);
  press(WXK_DOWN, row);
  press(WXK_RETURN, 1);
  PumpUntil([] { return false; }, 200);
  // A second walk counts from the entry the first one ended on: with row 7 wanted and 5 taken, it
  // opens the list and presses Down twice; with 9 taken, Up twice. No entry at all (-1) gives
  // nothing to count from, and the result is then false.
  const int now = choice->GetSelection();
  if (now != row && now >= 0) {
    open();
    press(row > now ? WXK_DOWN : WXK_UP, row > now ? row - now : now - row);
    press(WXK_RETURN, 1);
    PumpUntil([] { return false; }, 200);
  }
  return choice->GetSelection() == row;
}

bool PressKeyOn(wxWindow* control, int key, int modifiers) {
  if (!FocusWithKeyboard(control)) return false;
  PressKey(key, modifiers);
  return true;
}

bool ClickButton(wxWindow* button) {
  if (!button || !button->IsShownOnScreen() || !button->IsEnabled()) return false;
  ClickOn(button);
  // Lets the click's handlers run before the caller looks at what they did.
  PumpEventsInAnyLoop();
  return true;
}

}  // namespace qvtest
