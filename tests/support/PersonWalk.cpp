#include "tests/support/PersonWalk.h"

#include <algorithm>
#include <chrono>
#include <set>
#include <thread>

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combo.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/radiobut.h>
#include <wx/spinbutt.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>

#include "framework/DialogResult.h"
#include "quillset/uibase/controls/BitmapButtonBase.h"
#include "quillset/uibase/controls/BmpButton.h"
#include "quillset/uibase/controls/ScreenPicture.h"
#include "quillset/uibase/controls/SpinBase.h"
#include "quillset/uibase/controls/TextArrow.h"
#include "tests/support/GuiTest.h"
#include "tests/support/WindowChecks.h"

namespace qvtest {

namespace {

enum class Kind { None, Choice, Combo, Radio, Check, Spin, PictureButton };

Kind KindOf(wxWindow* w) {
  if (dynamic_cast<CNSpinCompositeBase*>(w) || dynamic_cast<wxSpinCtrl*>(w) || dynamic_cast<wxSpinCtrlDouble*>(w))
    return Kind::Spin;
  if (dynamic_cast<wxChoice*>(w)) return Kind::Choice;
  if (dynamic_cast<wxComboBox*>(w) || dynamic_cast<wxComboCtrl*>(w) || dynamic_cast<CNTextArrow*>(w))
    return Kind::Combo;
  if (dynamic_cast<wxRadioButton*>(w)) return Kind::Radio;
  if (dynamic_cast<wxCheckBox*>(w)) return Kind::Check;
  if (dynamic_cast<CBmpButton*>(w) || dynamic_cast<CNBitmapButtonBase*>(w) || dynamic_cast<wxBitmapButton*>(w))
    return Kind::PictureButton;
  return Kind::None;
}

const char* NameOf(Kind kind) {
  switch (kind) {
    case Kind::Choice: return "choice";
    case Kind::Combo: return "combo";
    case Kind::Radio: return "radio button";
    case Kind::Check: return "check box";
    case Kind::Spin: return "spin";
    case Kind::PictureButton: return "picture button";
    default: return "control";
  }
}

wxString Named(const wxWindow* window) {
  if (!window) return "no window";
  wxString text = window->GetClassInfo()->GetClassName();
  if (!window->GetName().empty()) text += " '" + window->GetName() + "'";
  const wxString label = window->GetLabel();
  if (!label.empty()) text += " \"" + label.Left(40) + "\"";
  return text;
}

bool Usable(wxWindow* w) { return w->IsShownOnScreen() && w->IsEnabled() && w->GetSize().x > 0 && w->GetSize().y > 0; }

void Collect(wxWindow* parent, std::vector<wxWindow*>& out) {
  for (wxWindow* child : parent->GetChildren()) {
    if (child->IsTopLevel() || !child->IsShown()) continue;
    const Kind kind = KindOf(child);
    if (kind != Kind::None) {
      if (Usable(child)) out.push_back(child);
      // A composite and a native control are one stop: their parts are not walked.
      continue;
    }
    Collect(child, out);
  }
}

void Rest(int rounds = 6) {
  for (int i = 0; i < rounds; ++i) {
    PumpEventsInAnyLoop();
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
  }
}

// While a step runs: every question is answered on the screen with its
// default button and every dialog that opens in a modal loop is closed with
// Escape, both recorded, so a click that asks or opens something never
// blocks the walk.
class StepGuard {
 public:
  explicit StepGuard(PersonWalk& walk) : m_walk(walk) {}
  ~StepGuard() {
    m_walk.questions.insert(m_walk.questions.end(), m_answers.boxes.begin(), m_answers.boxes.end());
    m_walk.dialogs.insert(m_walk.dialogs.end(), m_answers.dialogs.begin(), m_answers.dialogs.end());
    m_walk.dialogs.insert(m_walk.dialogs.end(), m_answers.stuck.begin(), m_answers.stuck.end());
  }
  StepGuard(const StepGuard&) = delete;
  StepGuard& operator=(const StepGuard&) = delete;

 private:
  PersonWalk& m_walk;
  ScreenAnswers m_answers;
};

void ClickAt(const wxPoint& screen) {
  wxUIActionSimulator& sim = KeySimulator();
  sim.MouseMove(screen);
  Rest(2);
  sim.MouseClick();
  Rest();
  PumpUntil([] { return !AnyButtonPressed(); }, 3000);
}

wxPoint Centre(wxWindow* w) { return w->ClientToScreen(wxPoint(w->GetClientSize().x / 2, w->GetClientSize().y / 2)); }

::testing::AssertionResult Agrees(PersonWalk& walk, const wxString& step) {
  if (!walk.agrees) return ::testing::AssertionSuccess();
  ::testing::AssertionResult r = walk.agrees();
  if (r) return r;
  return ::testing::AssertionFailure() << "after " << step.utf8_str().data() << ": " << r.message();
}

// The spin's arrows on screen: the arrow button of a composite, or the end of
// a native spin (GTK draws "-" and "+" side by side at its right end).
void SpinArrows(wxWindow* spin, wxPoint& up, wxPoint& down) {
  if (auto* composite = dynamic_cast<CNSpinCompositeBase*>(spin)) {
    wxSpinButton* arrows = composite->GetSpinButton();
    if (arrows && arrows->IsShownOnScreen()) {
      const wxSize s = arrows->GetClientSize();
      if (s.x >= s.y) {  // side by side
        down = arrows->ClientToScreen(wxPoint(s.x / 4, s.y / 2));
        up = arrows->ClientToScreen(wxPoint(3 * s.x / 4, s.y / 2));
      } else {
        up = arrows->ClientToScreen(wxPoint(s.x / 2, s.y / 4));
        down = arrows->ClientToScreen(wxPoint(s.x / 2, 3 * s.y / 4));
      }
      return;
    }
  }
  const wxSize s = spin->GetClientSize();
  const int h = s.y;
  up = spin->ClientToScreen(wxPoint(s.x - h / 2, h / 2));
  down = spin->ClientToScreen(wxPoint(s.x - h - h / 2, h / 2));
}

// The field a person types into: the composite's text field, else the spin.
wxWindow* TypingTarget(wxWindow* field) {
  if (auto* composite = dynamic_cast<CNSpinCompositeBase*>(field)) return composite->GetTextCtrl();
  return field;
}

wxString Shown(wxWindow* field) {
  if (auto* composite = dynamic_cast<CNSpinCompositeBase*>(field)) return composite->GetTextValue();
  if (auto* spin = dynamic_cast<wxSpinCtrl*>(field)) return wxString::Format("%d", spin->GetValue());
  if (auto* spin = dynamic_cast<wxSpinCtrlDouble*>(field)) return spin->GetTextValue();
  return field->GetLabel();
}

bool HoldsFocus(wxWindow* focused, wxWindow* control) {
  return focused && (focused == control || ControlOfFocus(focused) == control);
}

// The text field a person types into, or none for a field without one.
wxTextCtrl* TextOf(wxWindow* field) { return dynamic_cast<wxTextCtrl*>(TypingTarget(field)); }

// Types the text a character at a time: a character the field refuses must
// change nothing, its caret included.
::testing::AssertionResult TypeCheckingRefusals(wxWindow* field, const wxString& text) {
  wxTextCtrl* box = TextOf(field);
  for (wxUniChar c : text) {
    const wxString before = box ? box->GetValue() : wxString();
    long from = 0, to = 0;
    if (box) box->GetSelection(&from, &to);
    const long caret = box ? box->GetInsertionPoint() : 0;
    // A question the character raised (a conflict) takes the focus away
    // while it is on screen; the field then shows the job's answer afresh.
    bool asked = false;
    auto away = [&asked](wxFocusEvent& event) {
      asked = true;
      event.Skip();
    };
    if (box) box->Bind(wxEVT_KILL_FOCUS, away);
    TypeText(wxString(c));
    if (box) box->Unbind(wxEVT_KILL_FOCUS, away);
    if (!box || asked || box->GetValue() != before) continue;
    // A refused character changes nothing: a selection stays selected, a
    // caret stays where it was.
    long nowFrom = 0, nowTo = 0;
    box->GetSelection(&nowFrom, &nowTo);
    const bool same = from != to ? nowFrom == from && nowTo == to : box->GetInsertionPoint() == caret;
    if (!same)
      return ::testing::AssertionFailure() << Named(field) << " refused '" << wxString(c).utf8_str().data()
                                           << "' of \"" << text.utf8_str().data() << "\" but moved its caret from "
                                           << caret << " (selected " << from << "-" << to << ") to "
                                           << box->GetInsertionPoint() << " (selected " << nowFrom << "-" << nowTo
                                           << ")";
  }
  return ::testing::AssertionSuccess();
}

bool InsideRoot(wxWindow* w, wxWindow* root) {
  for (; w; w = w->GetParent())
    if (w == root) return true;
  return false;
}

}  // namespace

std::vector<wxWindow*> ClickableControls(wxWindow* root) {
  std::vector<wxWindow*> out;
  if (root) Collect(root, out);
  return out;
}

std::vector<wxWindow*> NumberFields(wxWindow* root) {
  std::vector<wxWindow*> out;
  for (wxWindow* w : ClickableControls(root))
    if (KindOf(w) == Kind::Spin) out.push_back(w);
  return out;
}

::testing::AssertionResult ClickEachControl(PersonWalk& walk) {
  if (!walk.root) return ::testing::AssertionFailure() << "no window";
  std::map<Kind, std::size_t> count;
  for (wxWindow* control : ClickableControls(walk.root)) {
    const Kind kind = KindOf(control);
    if (walk.leaveAlone && walk.leaveAlone(control)) continue;
    if (count[kind]++ >= walk.perKind) continue;
    // An earlier step may have hidden or disabled it.
    if (!Usable(control)) continue;
    const wxString what = wxString(NameOf(kind)) + " " + Named(control);
    StepGuard guard(walk);
    switch (kind) {
      case Kind::Choice:
      case Kind::Combo:
        // Opens the list, and Escape closes it again without a choice.
        ClickAt(Centre(control));
        PressKey(WXK_ESCAPE);
        break;
      case Kind::Check: {
        ClickAt(Centre(control));
        ::testing::AssertionResult once = Agrees(walk, "a click on " + what);
        if (!once) return once;
        ClickAt(Centre(control));
        break;
      }
      case Kind::Spin: {
        wxPoint up, down;
        SpinArrows(control, up, down);
        ClickAt(up);
        ::testing::AssertionResult once = Agrees(walk, "a click on the up arrow of " + what);
        if (!once) return once;
        ClickAt(down);
        break;
      }
      default: ClickAt(Centre(control)); break;
    }
    ++walk.clicked;
    ::testing::AssertionResult r = Agrees(walk, "a click on " + what);
    if (!r) return r;
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult TypeIntoNumberFields(PersonWalk& walk) {
  if (!walk.root) return ::testing::AssertionFailure() << "no window";
  std::size_t n = 0;
  for (wxWindow* field : NumberFields(walk.root)) {
    if (walk.leaveAlone && walk.leaveAlone(field)) continue;
    if (n++ >= walk.perKind) break;
    // A letter between digits, a number out of range, a decimal with a comma.
    for (const wxString& text : {wxString("1x2"), walk.outOfRange, wxString("1,5")}) {
      if (!Usable(field)) break;
      StepGuard guard(walk);
      if (!FocusWithKeyboard(TypingTarget(field)))
        return ::testing::AssertionFailure() << Named(field) << " is not reached by Tab (the focus is with "
                                             << Named(KeyboardFocusWindow()) << ")";
      SelectAllByKeys();
      ::testing::AssertionResult typed = TypeCheckingRefusals(field, text);
      if (!typed) return typed;
      // The person moves on: the field checks what it was given.
      PressKey(WXK_TAB);
      Rest();
      ++walk.typedInto;
      ::testing::AssertionResult r =
          Agrees(walk, "typing \"" + text + "\" into " + Named(field) + " (it shows \"" + Shown(field) + "\")");
      if (!r) return r;
    }
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult TabAround(PersonWalk& walk) {
  if (!walk.root) return ::testing::AssertionFailure() << "no window";
  // The walk starts at the first control Tab reaches.
  wxWindow* first = nullptr;
  wxWindow* unreached = nullptr;
  StepGuard guard(walk);
  for (wxWindow* w : ClickableControls(walk.root)) {
    if (!w->IsShownOnScreen() || !w->IsEnabled() || !(w->CanAcceptFocus() || dynamic_cast<CNSpinCompositeBase*>(w)))
      continue;
    // The arrow keys that reach another radio button choose it.
    if (auto* radio = dynamic_cast<wxRadioButton*>(w); radio && !radio->GetValue()) continue;
    if (FocusWithKeyboard(w)) {
      first = w;
      break;
    }
    if (!unreached) unreached = w;
  }
  if (!first && unreached) return ::testing::AssertionFailure() << Named(unreached) << " does not take the focus";
  if (!first) return ::testing::AssertionSuccess();
  auto press = [](int modifiers, wxWindow*& now) {
    wxWindow* before = KeyboardFocusWindow();
    PressKey(WXK_TAB, modifiers);
    PumpUntil([&] { return KeyboardFocusWindow() != before; }, 3000);
    now = KeyboardFocusWindow();
    if (!now || now == before)
      return ::testing::AssertionFailure() << (modifiers ? "Shift+Tab" : "Tab") << " on " << Named(before)
                                           << " did not move the focus";
    if (!now->IsShownOnScreen())
      return ::testing::AssertionFailure() << (modifiers ? "Shift+Tab" : "Tab") << " went to " << Named(now)
                                           << ", which is not shown";
    return ::testing::AssertionSuccess();
  };
  // One Tab first: from there on the focus follows the window's own order.
  wxWindow* now = nullptr;
  ::testing::AssertionResult moved = press(0, now);
  if (!moved) return moved;
  wxWindow* const top = wxGetTopLevelParent(walk.root);
  std::vector<wxWindow*> forward{ControlOfFocus(now)};
  // What a stop looks like with the focus, against what it looks like once
  // the focus has moved on: a stop that shows no focus fails.
  Rest();
  wxImage focusedLook = CaptureOnScreen(forward.back(), 0);
  const std::size_t limit = 3 * ClickableControls(walk.root).size() + 40;
  for (std::size_t i = 0; i < limit; ++i) {
    moved = press(0, now);
    if (!moved) return moved;
    wxWindow* const left = forward.back();
    if (!PumpUntil([&] { return !SamePixels(focusedLook, CaptureOnScreen(left, 0)); }, 400))
      return ::testing::AssertionFailure() << Named(left) << " shows no focus: it looks the same with it and without";
    wxWindow* control = ControlOfFocus(now);
    // Round once: back at the start, or out of the walked window (a page of a
    // window hands the focus on to the rest of it, an embedded page to its
    // host).
    if (!InsideRoot(now, walk.root) || !InsideRoot(now, top)) break;
    if (std::find(forward.begin(), forward.end(), control) != forward.end()) {
      if (control != forward.front())
        return ::testing::AssertionFailure() << "Tab goes round through " << Named(control)
                                             << " without coming back to " << Named(forward.front());
      break;
    }
    forward.push_back(control);
    Rest();
    focusedLook = CaptureOnScreen(control, 0);
  }
  walk.tabStops = static_cast<int>(forward.size());
  // Back again: Shift+Tab from the last stop visits the same stops in reverse.
  if (!FocusWithKeyboard(forward.back()))
    return ::testing::AssertionFailure() << Named(forward.back()) << " does not take the focus again";
  for (std::size_t i = forward.size() - 1; i-- > 0;) {
    moved = press(wxMOD_SHIFT, now);
    if (!moved) return moved;
    if (!HoldsFocus(now, forward[i]))
      return ::testing::AssertionFailure() << "Shift+Tab went to " << Named(now) << ", not back to "
                                           << Named(forward[i]);
  }
  return Agrees(walk, "Tab and Shift+Tab over the window");
}

::testing::AssertionResult WalkAsPerson(PersonWalk& walk) {
  ::testing::AssertionResult r = ClickEachControl(walk);
  if (!r) return r;
  r = TypeIntoNumberFields(walk);
  if (!r) return r;
  return TabAround(walk);
}

}  // namespace qvtest
