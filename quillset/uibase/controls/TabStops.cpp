#include "quillset/uibase/controls/TabStops.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include <wx/app.h>
#include <wx/event.h>
#include <wx/toplevel.h>
#include <wx/window.h>

namespace {

// What the toolkit's order among a window's children depends on: which
// children there are, in which order, and whether each takes the focus.
struct ChildState {
  wxWindow* child;
  bool takesFocus;
  bool shown;
  bool enabled;
  bool operator==(const ChildState& other) const {
    return child == other.child && takesFocus == other.takesFocus && shown == other.shown &&
           enabled == other.enabled;
  }
};
using Children = std::vector<ChildState>;
using Seen = std::unordered_map<wxWindow*, Children>;

Children StateOfChildren(wxWindow* window) {
  Children state;
  for (wxWindow* child : window->GetChildren()) {
    if (child->IsTopLevel()) continue;
    state.push_back({child, child->AcceptsFocusFromKeyboard(), child->IsShownOnScreen(), child->IsEnabled()});
  }
  return state;
}

// Walks the tree, marks the order of each window whose children changed
// since the last walk (or that is new to it) to be worked out again, and
// keeps what it saw for the next walk. Windows gone drop out with the walk.
void LookOver(wxWindow* window, const Seen& before, Seen& now, std::vector<wxWindow*>& marked) {
  if (!window->GetChildren().empty()) {
    Children state = StateOfChildren(window);
    auto found = before.find(window);
    if (found == before.end() || !(found->second == state)) {
#ifdef __WXGTK__
      window->m_dirtyTabOrder = true;
#endif
      marked.push_back(window);
    }
    now.emplace(window, std::move(state));
  }
  for (wxWindow* child : window->GetChildren())
    if (!child->IsTopLevel()) LookOver(child, before, now, marked);
}

struct Watch {
  Seen seen;
};

std::vector<wxWindow*>& Watched() {
  static std::vector<wxWindow*> watched;
  return watched;
}

}  // namespace

void KeepTabStopsCurrent(wxWindow* window) {
  wxWindow* top = window ? wxGetTopLevelParent(window) : nullptr;
  if (!top) return;
  auto& watched = Watched();
  if (std::find(watched.begin(), watched.end(), top) != watched.end()) return;
  watched.push_back(top);
  auto watch = std::make_shared<Watch>();
  // The order matters only when Tab moves the focus: the window is looked
  // over then, before the toolkit moves it, and each container marked works
  // its order out at once (walking the tree at every idle time costs every
  // window's events). The key goes on to the toolkit.
  top->Bind(wxEVT_CHAR_HOOK, [top, watch](wxKeyEvent& event) {
    event.Skip();
    if (event.GetKeyCode() != WXK_TAB) return;
    Seen now;
    now.reserve(watch->seen.size());
    std::vector<wxWindow*> marked;
    LookOver(top, watch->seen, now, marked);
    watch->seen = std::move(now);
    for (wxWindow* w : marked) w->OnInternalIdle();
  });
  top->Bind(wxEVT_DESTROY, [top](wxWindowDestroyEvent& event) {
    event.Skip();
    if (event.GetEventObject() != top) return;
    auto& list = Watched();
    list.erase(std::remove(list.begin(), list.end(), top), list.end());
  });
}
