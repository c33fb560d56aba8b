#include "tests/support/KeyWalk.h"

#include <algorithm>
#include <map>
#include <set>

#include <wx/anybutton.h>
#include <wx/app.h>
#include <wx/control.h>
#include <wx/dialog.h>
#include <wx/eventfilter.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>
#include <wx/window.h>

#include <atk/atk.h>
#include <gtk/gtk.h>

#include "tests/support/GuiTest.h"
#include "tests/support/WindowChecks.h"

namespace qvtest {

namespace {

wxString Named(const wxWindow* window) {
  if (!window) return "nothing";
  wxString text = window->GetClassInfo()->GetClassName();
  const wxString label = wxControl::RemoveMnemonics(window->GetLabel());
  if (!label.empty()) text += " \"" + label.Left(40) + "\"";
  return text;
}

bool Within(const wxWindow* window, const wxWindow* root) {
  for (const wxWindow* w = window; w; w = w->GetParent()) {
    if (w == root) return true;
    if (w->IsTopLevel()) break;
  }
  return false;
}

// The letter a label marks ("De&lete": L), upper case; 0 for none.
wchar_t MarkedLetter(const wxString& label) {
  for (std::size_t i = 0; i + 1 < label.length(); ++i) {
    if (label[i] != '&') continue;
    if (label[i + 1] == '&') {
      ++i;
      continue;
    }
    return static_cast<wchar_t>(wxToupper(label[i + 1]));
  }
  return 0;
}

// The letter a tool tip names: "Layout (Alt+L)".
wchar_t TipLetter(const wxString& tip) {
  const int at = tip.Find("(Alt+");
  if (at == wxNOT_FOUND || std::size_t(at) + 6 >= tip.length() || tip[std::size_t(at) + 6] != ')') return 0;
  return static_cast<wchar_t>(wxToupper(tip[std::size_t(at) + 5]));
}

// What a reader says after a control's name: the toolkit's tool tip, or a
// tip the control shows its own way.
wxString DescriptionOf(wxWindow* window) {
  GtkWidget* widget = window->GetConnectWidget();
  AtkObject* object = widget ? gtk_widget_get_accessible(widget) : nullptr;
  const char* text = object ? atk_object_get_description(object) : nullptr;
  return text ? wxString::FromUTF8(text) : window->GetToolTipText();
}

struct Announced {
  wchar_t letter;
  wxWindow* control;
};

void Collect(wxWindow* window, std::vector<Announced>& out) {
  for (wxWindow* child : window->GetChildren()) {
    if (child->IsTopLevel() || !child->IsShownOnScreen()) continue;
    if (child->IsEnabled()) {
      wchar_t letter = 0;
      if (auto* control = dynamic_cast<wxControl*>(child)) letter = MarkedLetter(control->GetLabel());
      if (!letter) letter = TipLetter(DescriptionOf(child));
      if (letter) out.push_back({letter, child});
    }
    Collect(child, out);
  }
}

// The controls that told of an action while it watched: a click, a check.
class ActionWatch : public wxEventFilter {
 public:
  ActionWatch() { wxEvtHandler::AddFilter(this); }
  ~ActionWatch() override { wxEvtHandler::RemoveFilter(this); }
  int FilterEvent(wxEvent& event) override {
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_BUTTON || type == wxEVT_CHECKBOX || type == wxEVT_RADIOBUTTON || type == wxEVT_TOGGLEBUTTON)
      if (auto* source = dynamic_cast<wxWindow*>(event.GetEventObject())) acted.insert(source);
    return Event_Skip;
  }
  std::set<wxWindow*> acted;
};

// A dialog a press opens is answered with Escape, as a person closes it;
// one that stays is cancelled after a while so that nothing hangs.
class DialogCloser : public wxTimer {
 public:
  explicit DialogCloser(std::vector<wxString>& titles) : m_titles(titles), m_before(ModalCount()) { Start(40); }
  void Notify() override {
    wxDialog* open = nullptr;
    for (wxWindow* w : wxTopLevelWindows)
      if (auto* d = dynamic_cast<wxDialog*>(w); d && d->IsModal()) open = d;
    if (!open || ModalCount() <= m_before) return;
    if (open != m_seen) {
      m_seen = open;
      m_tries = 0;
      m_titles.push_back(open->GetTitle());
    }
    if (m_busy) return;
    m_busy = true;
    if (++m_tries < 10)
      KeySimulator().Char(WXK_ESCAPE);
    else
      open->EndModal(wxID_CANCEL);
    m_busy = false;
  }

 private:
  std::vector<wxString>& m_titles;
  int m_before;
  wxDialog* m_seen = nullptr;
  int m_tries = 0;
  bool m_busy = false;
};

}  // namespace

::testing::AssertionResult PressEachMnemonic(MnemonicWalk& walk) {
  if (!walk.root || !walk.root->IsShownOnScreen()) return ::testing::AssertionFailure() << "no window";
  std::vector<Announced> announced;
  Collect(walk.root, announced);
  std::map<wchar_t, std::vector<wxWindow*>> byLetter;
  for (const Announced& a : announced) {
    std::vector<wxWindow*>& controls = byLetter[a.letter];
    if (std::find(controls.begin(), controls.end(), a.control) == controls.end()) controls.push_back(a.control);
  }
  wxString faults;
  for (const auto& [letter, controls] : byLetter)
    if (controls.size() > 1) {
      faults << "  Alt+" << wxString(letter) << " is announced by";
      for (wxWindow* c : controls) faults << " " << Named(c);
      faults << "\n";
    }
  if (!faults.empty()) return ::testing::AssertionFailure() << "letters announced twice:\n" << faults.utf8_str();
  for (const auto& [letter, controls] : byLetter) {
    wxWindow* control = controls.front();
    if (walk.leaveAlone && walk.leaveAlone(control)) continue;
    const wxString name = Named(control);
    walk.letters.push_back("Alt+" + wxString(letter) + ": " + name);
    wxWindow* before = wxWindow::FindFocus();
    bool acted = false;
    {
      ActionWatch watch;
      DialogCloser closer(walk.dialogs);
      PressKey(wxTolower(letter), wxMOD_ALT);
      // A focus that moves is told a moment after the key.
      PumpUntil([&] { return wxWindow::FindFocus() != before || watch.acted.count(control) > 0; }, 3000);
      acted = watch.acted.count(control) > 0;
    }
    wxWindow* focus = wxWindow::FindFocus();
    const bool label = dynamic_cast<wxStaticText*>(control) != nullptr;
    // A label the toolkit ties to its field reaches that field; another, a
    // control after it.
    GtkWidget* tied = label && GTK_IS_LABEL(control->GetHandle())
                          ? gtk_label_get_mnemonic_widget(GTK_LABEL(control->GetHandle()))
                          : nullptr;
    const bool reachedLabel = tied ? focus && focus->GetConnectWidget() == tied
                                   : focus && focus != before && Within(focus, control->GetParent());
    const bool reached = acted || Within(focus, control) || (label && reachedLabel);
    if (!reached)
      faults << "  Alt+" << wxString(letter) << " announced by " << name << " reached " << Named(focus) << "\n";
    if (walk.restore) walk.restore();
  }
  if (!faults.empty()) return ::testing::AssertionFailure() << "letters that miss their control:\n" << faults.utf8_str();
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult TabRoundTrip(wxWindow* root, std::vector<wxWindow*>* stops) {
  wxWindow* start = wxWindow::FindFocus();
  if (!start || !Within(start, root))
    return ::testing::AssertionFailure() << "the walk has no focus to start from (" << Named(start) << ")";
  std::vector<wxWindow*> forward{start};
  auto press = [&](bool back, wxWindow* from, wxWindow*& now) -> ::testing::AssertionResult {
    PressKey(WXK_TAB, back ? wxMOD_SHIFT : 0);
    PumpUntil([&] { return wxWindow::FindFocus() != from; }, 2000);
    // Where the focus rests: the toolkit may pass it on once more.
    now = wxWindow::FindFocus();
    for (int same = 0, rounds = 0; same < 3 && rounds < 50; ++rounds) {
      PumpEventsInAnyLoop();
      wxWindow* again = wxWindow::FindFocus();
      same = again == now ? same + 1 : 0;
      now = again;
    }
    const char* key = back ? "Shift+Tab" : "Tab";
    if (!now)
      return ::testing::AssertionFailure() << key << " from " << Named(from)
                                           << ": the window library knows of no focus";
    if (!Within(now, root))
      return ::testing::AssertionFailure() << key << " from " << Named(from) << " left the window for "
                                           << Named(now);
    if (!now->IsShownOnScreen()) return ::testing::AssertionFailure() << Named(now) << " has the focus, hidden";
    if (now == from) return ::testing::AssertionFailure() << key << " on " << Named(from) << " was swallowed";
    return ::testing::AssertionSuccess();
  };
  bool round = false;
  for (int i = 0; i < 200 && !round; ++i) {
    wxWindow* now = nullptr;
    ::testing::AssertionResult moved = press(false, forward.back(), now);
    if (!moved) return moved;
    round = now == start;
    if (!round) forward.push_back(now);
  }
  if (!round) return ::testing::AssertionFailure() << "Tab did not come round to " << Named(start);
  if (stops) *stops = forward;
  // Back from the start: the last stop first, the start last.
  wxWindow* at = start;
  for (std::size_t k = forward.size(); k-- > 0;) {
    wxWindow* now = nullptr;
    ::testing::AssertionResult moved = press(true, at, now);
    if (!moved) return moved;
    const wxWindow* want = forward[k];
    if (now != want) {
      wxString way;
      for (wxWindow* stop : forward) way << "\n  " << Named(stop);
      return ::testing::AssertionFailure() << "Shift+Tab from " << Named(at) << " went to " << Named(now)
                                           << ", not back to " << Named(want) << "; the way forward:"
                                           << way.utf8_str();
    }
    at = now;
  }
  return ::testing::AssertionSuccess();
}

namespace {

AtkRole RoleOf(wxWindow* window) {
  GtkWidget* widget = window->GetConnectWidget();
  AtkObject* object = widget ? gtk_widget_get_accessible(widget) : nullptr;
  return object ? atk_object_get_role(object) : ATK_ROLE_INVALID;
}

// A radio button or a tab of a strip is one of a group that takes one Tab
// stop, the arrows moving within it.
bool InRovingGroup(AtkRole role) { return role == ATK_ROLE_RADIO_BUTTON || role == ATK_ROLE_PAGE_TAB; }

// The controls a person works with: shown, enabled, taking the focus from
// the keyboard, and no window of their own inside (a container's fields
// count, not the container).
void CollectOperable(wxWindow* window, std::vector<wxWindow*>& out) {
  for (wxWindow* child : window->GetChildren()) {
    if (child->IsTopLevel() || !child->IsShownOnScreen() || !child->IsEnabled()) continue;
    std::vector<wxWindow*> inner;
    CollectOperable(child, inner);
    if (!inner.empty())
      out.insert(out.end(), inner.begin(), inner.end());
    // A window of read-only children (texts, pictures in boxes) is a
    // container with nothing to work, whatever focus it would take itself.
    else if (child->AcceptsFocusFromKeyboard() && child->GetChildren().empty())
      out.push_back(child);
  }
}

bool Related(const wxWindow* a, const wxWindow* b) { return a && b && (Within(a, b) || Within(b, a)); }

}  // namespace

::testing::AssertionResult TabReachesEveryControl(wxWindow* root, std::vector<wxWindow*>* stops) {
  std::vector<wxWindow*> way;
  ::testing::AssertionResult round = TabRoundTrip(root, &way);
  if (!round) return round;
  if (stops) *stops = way;
  std::vector<wxWindow*> operable;
  CollectOperable(root, operable);
  wxString missed;
  for (wxWindow* control : operable) {
    bool reached = false;
    for (wxWindow* stop : way) reached = reached || Related(stop, control);
    // One of a group is reached by the arrows from the group's stop.
    const AtkRole role = RoleOf(control);
    if (!reached && InRovingGroup(role)) {
      const wxWindow* group = control->GetParent();
      for (wxWindow* stop : way)
        for (const wxWindow* g = group; g && !reached && g != root->GetParent(); g = g->GetParent()) {
          reached = RoleOf(stop) == role && Within(stop, g);
          if (g == group->GetParent()) break;
        }
    }
    if (!reached) {
      missed << "\n  " << Named(control) << " \"" << control->GetName() << "\" "
             << control->GetSize().x << "x" << control->GetSize().y;
      if (const wxWindow* parent = control->GetParent()) missed << " in " << Named(parent);
    }
  }
  if (missed.empty()) return ::testing::AssertionSuccess();
  wxString path;
  for (wxWindow* stop : way) path << "\n  " << Named(stop);
  return ::testing::AssertionFailure() << "controls Tab never reaches, either way:" << missed.utf8_str()
                                       << "\nthe way Tab goes:" << path.utf8_str();
}

}  // namespace qvtest
