// What the media dialogs' window tests share: pumping, keys, a step run
// inside the next modal loop, finding a dialog or button, and a fixture over
// a controls session whose prompts are recorded instead of shown.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "framework/DialogResult.h"
#include "tests/support/WindowChecks.h"
#include "quillset/ui/controls/QVUIControls.h"
#include "quillset/ui/media/QVUIMedia.h"
#include "quillset/ui/media/QVUITabText.h"
#include "quillset/uibase/controls/Measure.h"
#include "quillset/uibase/controls/TabText.h"
#include "quillset/uibase/controls/Combo.h"
#include "tests/support/GuiTest.h"
#include "tests/support/HostRoadKit.h"
#include "tests/quillset/ui/controls/UiControlsEnv.h"

namespace mediagui {

inline void Pump() { qvtest::PumpEventsInAnyLoop(); }

using qvtest::ModalCount;
using ModalStep = qvtest::NextModalStep;

template <class T>
T* OpenDialog() {
  for (wxWindow* w : wxTopLevelWindows)
    if (auto* d = dynamic_cast<T*>(w))
      if (d->IsShown()) return d;
  return nullptr;
}

// A person's pick in a combo: the window takes the keyboard, a click on the
// face opens the list, the keys walk to the row and Enter takes it; false
// when the row was not taken or the list stayed open.
inline bool Pick(QVUIComboBox* combo, int index) {
  if (!combo || !qvtest::ActivateWindow(combo)) return false;
  const bool taken = qvtest::ChooseRowAt(combo, index);
  Pump();
  CNComboBox* box = combo->GetComboBox();
  return taken && !(box && box->IsPopupShown());
}

// Picks the option of that keyword in an entry's choice; false without one.
inline bool PickKeyword(QVUIBase* control, const wchar_t* keyword) {
  auto* choice = dynamic_cast<QVUIMediaChoice*>(control);
  if (!choice) return false;
  const std::vector<String>& keywords = choice->GetKeywords();
  auto at = std::find(keywords.begin(), keywords.end(), String(keyword));
  if (at == keywords.end()) return false;
  return Pick(choice, int(at - keywords.begin()));
}

// The row widget that shows the tab at `row`, or none while it is out of view.
inline UITabText* WidgetOfRow(QVUITabText* editor, int row) {
  const int k = row - editor->GetTopRow();
  const auto& widgets = editor->GetRowWidgets();
  return k >= 0 && k < int(widgets.size()) && widgets[std::size_t(k)]->IsShown() ? widgets[std::size_t(k)] : nullptr;
}

// A click on an attribute line of a tab's row widget (0 font ... 4
// alignment), which opens its chooser.
inline void ClickAttribute(QVUITabText* editor, UITabText* widget, int attribute) {
  const std::vector<int>& w = editor->GetColumnWidths();
  const int ch = GetCharHeightForWindow(editor);
  const wxPoint at(w[0] + w[1] + editor->GetLabelWidth() + 12, 4 + attribute * (ch + 4) + ch / 2);
  wxUIActionSimulator& sim = qvtest::KeySimulator();
  sim.MouseMove(widget->ClientToScreen(at));
  Pump();
  sim.MouseClick();
}

// The push button of that id under the window.
inline wxButton* FindButton(wxWindow* root, int id) {
  for (wxWindow* child : root->GetChildren()) {
    if (auto* b = dynamic_cast<wxButton*>(child))
      if (b->GetId() == id) return b;
    if (wxButton* b = FindButton(child, id)) return b;
  }
  return nullptr;
}

// A step's dialog must be closed by the step's own input: one still open
// when the step ends (its last key not taken, or a failed assertion) fails
// the test and is ended, so that no test is left in a modal loop.
struct EndsModal {
  wxDialog* dialog;
  ~EndsModal() {
    if (dialog) qvtest::ClosesOrFails(dialog, "the step left the dialog open", ID_DIALOG_CANCEL);
  }
};

// The window and its children, depth first, that are of class T.
template <class T>
void FindAll(wxWindow* root, std::vector<T*>& out) {
  for (wxWindow* child : root->GetChildren()) {
    if (auto* t = dynamic_cast<T*>(child)) out.push_back(t);
    FindAll(child, out);
  }
}

// A controls session whose question boxes are answered on the screen by their
// OK button and recorded ("caption: message"); steps run inside the next
// modal loop.
class PromptingTest : public uictest::ControlsTest {
 protected:
  void AnswerBoxes() {
    // The dialogs a test opens are its own to drive.
    screen = std::make_unique<qvtest::ScreenAnswers>(qvtest::ScreenAnswers::Answer::Ok, false);
  }
  const std::vector<wxString>& Prompts() const {
    static const std::vector<wxString> none;
    return screen ? screen->boxes : none;
  }
  void TearDown() override {
    screen.reset();
    steps.clear();
    qvtest::PumpEvents();
    uictest::ControlsTest::TearDown();
  }
  void InModalLoop(std::function<void()> step) { steps.push_back(std::make_unique<ModalStep>(std::move(step))); }
  // Runs `step` in the dialog of class T that `open` brings up, and waits
  // until that dialog has closed; false when no such dialog came.
  template <class T>
  bool InDialog(const std::function<void()>& open, const std::function<void(T*)>& step) {
    bool ran = false;
    InModalLoop([&] {
      auto* dialog = OpenDialog<T>();
      if (!dialog) return;
      EndsModal guard{dialog};
      ran = true;
      Pump();
      step(dialog);
    });
    open();
    qvtest::PumpUntil([&] { return ran && !qvtest::AnyModalDialog(); }, 4000);
    steps.clear();
    return ran;
  }

  std::unique_ptr<qvtest::ScreenAnswers> screen;
  std::vector<std::unique_ptr<wxTimer>> steps;
};

}  // namespace mediagui
