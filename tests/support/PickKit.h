// A person's picks in a window, with real input only (wxUIActionSimulator):
// a list's row chosen by keys, a check box set by Space, a button clicked.
// For GUI test programs (they link qv_test_gui); a setting-bound control's
// option: support/SettingPick.h.
#pragma once

class wxCheckBox;
class wxCheckListBox;
class wxChoice;
class wxWindow;

namespace qvtest {

// The focus brought to a list (a list box, a drawn list, a list control) by
// Tab, then Down (a list without a cursor row takes its first), Home and Down
// to the row (and Space, in a list of several choices where the keys move
// only the cursor). False when the focus did not arrive or the row did not
// come selected.
bool ChooseListRowByKeys(wxWindow* list, int row);

// A check list's row brought to `checked` as a person does: the row reached
// by keys (ChooseListRowByKeys), Space pressed when it shows the other state.
// False when the row was not reached or its check did not change.
bool SetListCheckByKeys(wxCheckListBox* list, unsigned row, bool checked);

// A check box brought to `checked` as a person does: reached by Tab and
// Space pressed when it shows the other state. False when it is disabled,
// the focus did not arrive or the state did not change.
bool SetCheckByKeys(wxCheckBox* box, bool checked);

// A native drop-down's entry chosen with keys alone: the focus brought to it
// by Tab, the pointer away, Alt+Down opens its list, Home and Down walk to
// the entry, Enter takes it (each key given its time in the list's own
// loop); a list that opened scrolled is opened again and walked from the
// entry it shows. False when the focus did not arrive or the entry is not
// the choice's then.
bool ChooseEntryByKeys(wxChoice* choice, int row);

// A key pressed on a control as a person does: the focus brought to it by
// Tab, then the key. False when the focus did not arrive.
bool PressKeyOn(wxWindow* control, int key, int modifiers = 0);

// A button pressed with the mouse: the pointer moved onto it and clicked.
// False when it is not shown or not enabled.
bool ClickButton(wxWindow* button);

}  // namespace qvtest
