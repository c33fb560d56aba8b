// A setting-bound control given an option as a person picks it
// (support/SettingPick.h).
#include "tests/support/SettingPick.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>

#include "quillset/ui/controls/QVUIBase.h"
#include "quillset/ui/controls/QVUICheckBox.h"
#include "quillset/ui/controls/QVUIChoices.h"
#include "quillset/ui/controls/QVUIComboBox.h"
#include "quillset/ui/controls/QVUIRadioButton.h"
#include "quillset/uibase/controls/ListBox.h"
#include "quillset/uitext/Translate.h"
#include "tests/support/GuiTest.h"
#include "tests/support/HostRoadKit.h"
#include "tests/support/PickKit.h"
#include "tests/support/WindowChecks.h"

namespace qvtest {

// The display text finds the row, entry or button, while the keyword decides whether the pick
// took. Each branch only sends input and returns false as soon as its control offers no way to the
// option; the ones that get through share the wait at the end.
bool PickOption(QVUIBase* control, const String& keyword) {
  if (!control) return false;
  const String key = String(control->GetKey());
  String text;
  // An option without a display text is looked up by its bare keyword.
  if (!control->ValueToDisplay(keyword, text)) text = keyword;
  if (auto* combo = dynamic_cast<QVUIComboBox*>(control)) {
    // By keys where the combo takes them (the mouse's pointer then rests on
    // nothing the list could take for a hover), else with the mouse.
    const bool chosen = combo->GetComboBox() ? ChooseRowByKeys(combo->GetComboBox(), wxString(text))
                                             : ChooseRow(combo->GetInnerBox(), wxString(text));
    if (!chosen) return false;
  } else if (auto* check = dynamic_cast<QVUICheckBox*>(control)) {
    // A check box stands for two values only, so a third keyword is refused before any key is
    // sent.
    if (keyword != check->GetOnValue() && keyword != check->GetOffValue()) return false;
    if (!SetCheckByKeys(check->GetCheckBox(), keyword == check->GetOnValue())) return false;
  } else if (auto* radio = dynamic_cast<QVUIRadioButton*>(control)) {
    wxRadioButton* button = nullptr;
    // Labels are compared without their mnemonic marks, so "&Left" matches the text "Left".
    for (wxRadioButton* b : radio->GetButtons())
      if (MnemonicsStripped(b->GetLabel()) == wxString(text)) button = b;
    if (!button || !FocusWithKeyboard(button)) return false;
  } else if (auto* open = dynamic_cast<QVUIListBox*>(control)) {
    if (!ChooseListRowByKeys(open->GetList(), open->GetList()->FindString(wxString(text)))) return false;
  } else if (auto* choice = dynamic_cast<QVUIChoice*>(control)) {
    const int row = choice->GetChoice()->FindString(wxString(text));
    // FindString answers wxNOT_FOUND (-1) for a missing text.
    if (row < 0) return false;
    ChooseEntry(choice->GetChoice(), row);
  } else {
    return false;
  }
  // Input that went through is not yet a pick: events are pumped until the control reports the
  // keyword for its key, and running out of time gives false.
  return PumpUntil([&] { return control->CurrentValueOf(key) == keyword; }, 2000);
}

}  // namespace qvtest
