// A person's input on the host's road: the window the host opened takes the
// input focus as a window manager gives it, fields are reached by Tab, and
// the toolkit's question boxes are answered from the keyboard on the box
// itself. For GUI test programs (they link qv_test_gui).
#pragma once

#include <vector>

#include <wx/string.h>
#include <wx/timer.h>

class wxWindow;

namespace qvtest {

// The window's top-level window takes the display's input focus, as a window
// manager gives it to a window that comes up; false when the focus did not
// arrive in it.
bool ActivateWindow(wxWindow* window);

// Tab (Shift+Tab when `forward` is false) pressed until the keyboard focus is
// in `target` (it or a part of it); false when `limit` presses did not bring
// it there.
bool TabTo(wxWindow* target, bool forward = true, int limit = 80);

// Ctrl+A over the focused field, then the text typed whole.
void TypeOver(const wxString& text);

// A click of the first mouse button in the middle of the window.
void ClickOn(wxWindow* window);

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
  void* m_answered = nullptr;  // the box last answered, until it goes
};

}  // namespace qvtest
