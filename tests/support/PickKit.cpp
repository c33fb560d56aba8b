// A person's picks in a window (support/PickKit.h).
#include "support/PickKit.h"

#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/vlbox.h>

#include "support/GuiTest.h"
#include "support/HostRoadKit.h"
#include "support/WindowChecks.h"

namespace qvtest {

namespace {

int SelectedRow(wxWindow* list) {
  if (auto* control = dynamic_cast<wxListCtrl*>(list))
    return int(control->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
  if (auto* box = dynamic_cast<wxVListBox*>(list)) return box->GetSelection();
  if (auto* box = dynamic_cast<wxListBox*>(list)) return box->GetSelection();
  return -1;
}

}  // namespace

bool ChooseListRowByKeys(wxWindow* list, int row) {
  if (!list || row < 0 || !FocusWithKeyboard(list)) return false;
  PressKey(WXK_HOME);
  for (int i = 0; i < row; ++i) PressKey(WXK_DOWN);
  return PumpUntil([&] { return SelectedRow(list) == row; }, 2000);
}

bool SetCheckByKeys(wxCheckBox* box, bool checked) {
  if (!box) return false;
  if (box->GetValue() == checked) return true;
  if (!PressByKeys(box)) return false;
  return PumpUntil([&] { return box->GetValue() == checked; }, 2000);
}

bool PressKeyOn(wxWindow* control, int key, int modifiers) {
  if (!FocusWithKeyboard(control)) return false;
  PressKey(key, modifiers);
  return true;
}

bool ClickButton(wxWindow* button) {
  if (!button || !button->IsShownOnScreen() || !button->IsEnabled()) return false;
  ClickOn(button);
  PumpEventsInAnyLoop();
  return true;
}

}  // namespace qvtest
