/*
 * Implements a panel that stands for one logical control whose items carry consecutive window ids,
 * starting at m_firstId. Item lookup, enabling and focus moves all go from that id run through
 * FindChild, so the run must match the ids of the windows inside. Events enter through the event
 * table and reach virtual handlers, most of which skip them so that they travel on to the parent.
 * The free functions at the end notify the parent, scroll a child into view and refit the layout
 * after a change of size.
 */
#include "quillset/uibase/controls/UIBase.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include "quillset/uitext/Translate.h"
#include "quillset/uibase/controls/Events.h"
#include "quillset/uibase/controls/UIContainer.h"
#include "quillset/uibase/controls/KeptSize.h"
#include "quillset/uibase/controls/ScreenPicture.h"
#include "quillset/uibase/controls/TabStops.h"

wxIMPLEMENT_ABSTRACT_CLASS(UIBase_X, wxPanel);

namespace {

// The window with the id among the descendants (the panel itself not included:
// it carries its first item's id).
wxWindow* FindDescendant(const wxWindow* parent, int id) {
  // Depth first, and a child is tested before its own descendants. A nested panel made with Create
  // carries its first item's id, so the search returns that panel and not the item inside it.
  for (wxWindow* child : parent->GetChildren()) {
    if (child->GetId() == id) return child;
    if (wxWindow* deeper = FindDescendant(child, id)) return deeper;
  }
  return nullptr;
}

}  // namespace

// The entries name private forwarders that call the virtual handlers, so a subclass overrides a
// handler and needs no table entry of its own.
wxBEGIN_EVENT_TABLE(UIBase_X, wxPanel)
  EVT_RADIOBUTTON(wxID_ANY, UIBase_X::ForwardRadioButton)
  EVT_BUTTON(wxID_ANY, UIBase_X::ForwardButton)
  EVT_NAVIGATION_KEY(UIBase_X::ForwardNavigationKey)
  EVT_CHECKBOX(wxID_ANY, UIBase_X::ForwardCheckBox)
  EVT_SIZE(UIBase_X::ForwardSize)
  wx__DECLARE_EVT1(EVT_CNSPIN_SETFOCUS, wxID_ANY, wxNotifyEventHandler(UIBase_X::ForwardSpinSetFocus))
  EVT_KILL_FOCUS(UIBase_X::ForwardKillFocus)
wxEND_EVENT_TABLE()

UIBase_X::UIBase_X() = default;

UIBase_X::UIBase_X(UIValueKind kind) : m_kind(kind) {}

UIBase_X::~UIBase_X() = default;

bool UIBase_X::Create(wxWindow* parent, const wxString& key, int id, const wxPoint& pos, const wxSize& size,
                      long style) {
  // The id goes to the panel as well as to m_firstId, and the key serves as window name and label.
  bool ok = wxPanel::Create(parent, id, pos, size, style | wxTAB_TRAVERSAL, key);
  SetLabel(key);
  m_firstId = id;
  m_itemCount = 1;
  m_key = key;
  m_caption.clear();
  m_noScrollOnNavigation = false;
  if (ok) KeepTabStopsCurrent(this);
  return ok;
}

bool UIBase_X::CreateButtonPanel(wxWindow* parent, int id, const wxString& label) {
  // Unlike Create, the panel gets no id of its own and the button takes the given one.
  // GetFirstItem, which looks up m_firstId, therefore returns the button.
  bool ok = wxPanel::Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "panel");
  m_firstId = id;
  m_itemCount = 1;
  m_key.clear();
  m_caption.clear();
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  SetSizer(sizer);
  sizer->Add(MakeKept<wxButton>(this, id, label, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "button"), 0, 0, 0);
  // Fits the panel to the button and makes that size its minimum.
  sizer->SetSizeHints(this);
  return ok;
}

// Changes only the records: the window keeps the id, name and label it was created with. The item
// count falls back to 1, so a control with several items needs SetItemCount again afterwards.
void UIBase_X::SetKeyAndId(const wxString& key, int id) {
  m_itemCount = 1;
  m_firstId = id;
  m_key = key;
  m_caption.clear();
  m_noScrollOnNavigation = false;
}

// Index -1 means the whole panel, and an index without a window gives an empty rectangle. The
// result is in the coordinates of the panel's parent: with the panel at (20, 30), an item placed
// directly in it at (5, 4) is reported at (25, 34).
wxRect UIBase_X::GetItemRect(int index) const {
  if (index == -1) return wxRect(GetPosition(), GetSize());
  wxWindow* item = FindDescendant(this, m_firstId + index);
  if (!item) return wxRect();
  return wxRect(GetPosition() + item->GetPosition(), item->GetSize());
}

void UIBase_X::AddAttribute(int type, int value) {
  UIAttribute a;
  a.type = type;
  a.values.reserve(16);
  a.values.push_back(value);
  m_attributes.push_back(a);
}

void UIBase_X::AddAttributeList(int type, const wxVector<int>& values) {
  UIAttribute a;
  a.type = type;
  a.values = values;
  m_attributes.push_back(a);
}

void UIBase_X::InsertAttribute(int type, std::size_t position, int value) {
  UIAttribute a;
  a.type = type;
  a.values.reserve(16);
  a.values.push_back(value);
  // A position past the end appends: with 3 records, position 9 becomes 3. Unclamped, the iterator
  // below would lie outside the vector.
  position = std::min(position, m_attributes.size());
  m_attributes.insert(m_attributes.begin() + position, a);
}

// Returns the index of the key among the disabled reasons, adding it when absent, so a key is
// listed once. The comparison is case-sensitive. An index holds only until EnableItems(true)
// empties the list.
int UIBase_X::FindOrAddString(const wxString& key) {
  int at = m_disabledReasons.Index(key, true);
  if (at != wxNOT_FOUND) return at;
  m_disabledReasons.Add(key);
  return int(m_disabledReasons.size()) - 1;
}

// The search starts at the parent, so the nearest enclosing container wins; null when there is
// none.
UIContainer_X* UIBase_X::FindContainer() {
  for (wxWindow* p = GetParent(); p; p = p->GetParent())
    if (auto* c = dynamic_cast<UIContainer_X*>(p)) return c;
  return nullptr;
}

void UIBase_X::CollectKeys(wxArrayString& out) {
  if (!m_key.empty()) out.Add(m_key);
}

wxWindow* UIBase_X::GetPanel() { return this; }

wxWindow* UIBase_X::GetFirstItem() { return FindChild(m_firstId); }

wxWindow* UIBase_X::FindChild(int id) { return FindDescendant(this, id); }

void UIBase_X::SetValueText(const wxString&) {}

void UIBase_X::SetSelection(int) {}

void UIBase_X::GetValueText(wxString& out) { out.clear(); }

int UIBase_X::GetSelection() { return -1; }

bool UIBase_X::GetDisplayText(wxString& out) {
  GetValueText(out);
  return true;
}

void UIBase_X::EnableItems(bool enable) {
  // The drop-down combos enable their own parts.
  static const char* const kCombos[] = {"CNComboBox", "CNComboPopup"};
  // With first id 100 and 3 items this visits 100, 101 and 102; ids without a window are passed
  // over.
  for (int id = m_firstId; id < m_firstId + m_itemCount; ++id) {
    wxWindow* child = FindChild(id);
    // FindChild is virtual and an override may return the panel itself, which is enabled once
    // after the loop.
    if (!child || child == this) continue;
    bool isCombo = false;
    for (const char* name : kCombos) {
      // Looking the class up by name spares this code the combos' headers. FindClass returns null
      // for a class that is not registered, and the item is then treated as an ordinary one.
      const wxClassInfo* info = wxClassInfo::FindClass(name);
      if (info && child->IsKindOf(info)) isCombo = true;
    }
    auto* base = dynamic_cast<UIBase_X*>(child);
    if (isCombo && base)
      base->EnableItems(enable);
    else
      child->Enable(enable);
  }
  wxPanel::Enable(enable);
  // The reasons matter only while the control is disabled. Disabling leaves them alone, so
  // UIContainer_X can still build its tip from them.
  if (enable) m_disabledReasons.clear();
}

// A minimum above the maximum is an empty range: the base control has no limits to report.
void UIBase_X::GetRange(int& min, int& max) {
  min = 1;
  max = 0;
}

void UIBase_X::SetRange(int, int) {}

bool UIBase_X::Validate(wxWindow**) { return true; }

bool UIBase_X::Validate2(wxWindow**) { return true; }

bool UIBase_X::IsValueInRange(const wxString&, int&) { return true; }

bool UIBase_X::IsDecimalInRange(const wxString&, int&) { return true; }

int UIBase_X::GetHeight() { return GetSize().y; }

int UIBase_X::GetWidth() { return GetSize().x; }

bool UIBase_X::HasKey(const wxString& key) { return key == m_key; }

// The run is half open: first id 100 with 3 items owns 100 to 102, and a count of 0 owns nothing.
bool UIBase_X::OwnsId(int id) { return m_firstId <= id && id < m_firstId + m_itemCount; }

// Skipping lets the command event climb to the parent, where a container's event table can pick it
// up.
void UIBase_X::OnButton(wxCommandEvent& event) { event.Skip(); }

void UIBase_X::OnRadioButton(wxCommandEvent& event) { event.Skip(); }

void UIBase_X::OnCheckBox(wxCommandEvent& event) { event.Skip(); }

void UIBase_X::OnSize(wxSizeEvent& event) { event.Skip(); }

void UIBase_X::OnKillFocus(wxFocusEvent&) {}

void UIBase_X::OnNavigationKey(wxNavigationKeyEvent& event) {
  UIContainer_X* container = FindContainer();
  // Scrolls before the focus moves, and for any navigation key, not just Tab.
  if (container && !m_noScrollOnNavigation) ScrollChildIntoView(container->GetScrollWindow(), this);
  if (event.IsFromTab()) {
    wxWindow* focused = wxWindow::FindFocus();
    // Returning without Skip marks the key as handled. At either end of the run MoveFocus returns
    // false, and the skipped event lets the toolkit carry the focus out of the control.
    if (focused && MoveFocus(focused, event.GetDirection())) return;
  }
  event.Skip();
}

void UIBase_X::OnSpinSetFocus(wxCommandEvent& event) { event.Skip(); }

// CreateOkCancelButtons makes its panels through this virtual method, so a subclass can supply
// another kind. The parent window owns the new panel.
wxWindow* UIBase_X::NewSubPanel(wxWindow* parent, int id, const wxString& label) {
  auto* panel = new UIBase_X;
  panel->CreateButtonPanel(parent, id, label);
  return panel;
}

bool UIBase_X::MoveFocus(wxWindow* focused, bool forward) {
  // The item count stands for "focus not found". With 3 items, moving forward then gives up at
  // once, while moving backward starts at the last item, index 2.
  int i = m_itemCount;
  for (int k = 0; k < m_itemCount; ++k) {
    wxWindow* item = FindChild(m_firstId + k);
    // The focus may sit in an inner window of a composite item, so the focused window's parent is
    // compared as well, one level up.
    if (item && (item == focused || item == focused->GetParent())) {
      i = k;
      break;
    }
  }
  if (forward) {
    if (i >= m_itemCount - 1) return false;
    for (int k = i + 1; k < m_itemCount; ++k) {
      wxWindow* item = FindChild(m_firstId + k);
      // Missing and disabled items are stepped over: from item 0 with item 1 disabled, the focus
      // lands on item 2. There is no wrap-around.
      if (item && item->IsEnabled()) {
        item->SetFocus();
        return true;
      }
    }
  } else {
    if (i < 1) return false;
    for (int k = i - 1; k >= 0; --k) {
      wxWindow* item = FindChild(m_firstId + k);
      if (item && item->IsEnabled()) {
        item->SetFocus();
        return true;
      }
    }
  }
  return false;
}

void UIBase_X::CreateOkCancelButtons(wxWindow* parent, std::vector<wxWindow*>& out) {
  wxWindow* ok = NewSubPanel(parent, ID_DIALOG_OK, TranslateLabel("&OK"));
  wxWindow* cancel = NewSubPanel(parent, ID_DIALOG_CANCEL, TranslateLabel("&Cancel"));
  if (ok) out.push_back(ok);
  if (cancel) out.push_back(cancel);
  // The new window is a panel around the button, so the button must be fetched from it before it
  // can become the default. If an override returns something else, no default is set.
  if (auto* panel = dynamic_cast<UIBase_X*>(ok))
    if (auto* button = dynamic_cast<wxButton*>(panel->GetFirstItem())) button->SetDefault();
}

std::vector<wxWindow*> UIBase_X::AddOkCancelButtons(wxWindow* parent, wxSizer* sizer, int flags, int border) {
  std::vector<wxWindow*> buttons;
  CreateOkCancelButtons(parent, buttons);
  for (wxWindow* w : buttons) sizer->Add(w, 0, flags, border);
  return buttons;
}

void SendControlEvent(UIBase_X* control, wxEventType eventType) {
  if (!control || !control->GetParent()) return;
  wxCommandEvent event(eventType, 0);
  event.SetEventObject(control);
  event.SetId(control->GetFirstId());
  event.ResumePropagation(wxEVENT_PROPAGATE_MAX);
  // Starts at the parent, so the control's own event table does not see the notice; from there it
  // can climb through the ancestors.
  control->GetParent()->GetEventHandler()->ProcessEvent(event);
}

bool ScrollTargetFor(int childPos, int childSize, int viewPos, int visibleSize, int scrollPos, bool limitToOffset,
                     int& target) {
  // The child starts before the view, so the view moves back by the gap: child at 80, view at 100
  // and scroll position 50 give 30.
  if (childPos < viewPos) {
    target = scrollPos + (childPos - viewPos);
    return true;
  }
  const int childEnd = childPos + childSize - 1;
  const int viewEnd = viewPos + visibleSize - 1;
  if (childEnd <= viewEnd) return false;
  const int overflow = childEnd - viewEnd;
  // Goes no further than the child's start, so a child larger than the view shows its beginning.
  // Child at 130 with size 300, view at 100 with size 150: the overflow is 180 but the step is 30.
  const int step = childPos > viewPos ? std::min(overflow, childPos - viewPos) : overflow;
  target = scrollPos + step;
  // SendScrollThumbTrack divides by 10 and drops the remainder, so this rounds up: 95 becomes 105,
  // then 10 units or 100 pixels. Without it the last pixels would stay hidden.
  if (target % 10 != 0) target += 10;
  if (limitToOffset) target = std::min(target, childPos - viewPos);
  return true;
}

void ScrollChildIntoView(wxWindow* scrollWindow, wxWindow* child) {
  if (!scrollWindow || !child) return;
  // Screen positions let the child sit at any depth below the scrolled window.
  const wxPoint c = child->GetScreenPosition();
  const wxSize cs = child->GetSize();
  const wxPoint s = scrollWindow->GetScreenPosition();
  const wxSize ss = scrollWindow->GetSize();
  // Scroll positions count units of 10 pixels, the rate UIContainer_X::Create sets; both must
  // change together.
  const int vpos = scrollWindow->GetScrollPos(wxVERTICAL) * 10;
  const int hpos = scrollWindow->GetScrollPos(wxHORIZONTAL) * 10;
  int visibleHeight = ss.y, visibleWidth = ss.x;
  // A range of 1 is taken as no bar in that direction. GetMetric returns -1 for an unknown metric,
  // which max turns into 0.
  if (scrollWindow->GetScrollRange(wxHORIZONTAL) != 1)
    visibleHeight -= std::max(0, wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, scrollWindow));
  if (scrollWindow->GetScrollRange(wxVERTICAL) != 1)
    visibleWidth -= std::max(0, wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, scrollWindow));
  int target = 0;
  if (ScrollTargetFor(c.y, cs.y, s.y, visibleHeight, vpos, false, target))
    SendScrollThumbTrack(scrollWindow, target, wxVERTICAL);
  if (ScrollTargetFor(c.x, cs.x, s.x, visibleWidth, hpos, true, target))
    SendScrollThumbTrack(scrollWindow, target, wxHORIZONTAL);
}

void SendScrollThumbTrack(wxWindow* scrollWindow, int target, int orientation) {
  if (!scrollWindow) return;
  wxScrollWinEvent event(wxEVT_SCROLLWIN_THUMBTRACK, target / 10, orientation);
  event.SetEventObject(scrollWindow);
  scrollWindow->GetEventHandler()->ProcessEvent(event);
}

void RefreshParentLayout(wxWindow* window) {
  if (!window || !window->GetParent()) return;
  wxWindow* parent = window->GetParent();
  if (wxSizer* sizer = parent->GetSizer()) {
    wxSize size = window->GetSize();
    // The current size becomes the item's minimum, or Fit could shrink the window again. A window
    // with a zero side has no useful size to keep yet.
    if (size.x != 0 && size.y != 0) sizer->SetItemMinSize(window, size);
    sizer->Fit(parent);
    sizer->Layout();
  }
  wxWindow* grand = parent->GetParent();
  if (!grand || dynamic_cast<UIContainer_X*>(grand)) return;
  wxSize size = grand->GetSize();
  if (size.x != 0 && size.y != 0) {
    // Setting an unchanged size may trigger nothing, so the window shrinks by a pixel and is
    // restored to make it lay out its content again.
    grand->SetSize(size.x - 1, size.y - 1);
    grand->SetSize(size);
  }
  if (wxSizer* sizer = grand->GetSizer()) {
    sizer->Fit(grand);
    sizer->Layout();
  }
}

void UIBase_X::DoEnable(bool enable) {
  wxPanel::DoEnable(enable);
  // Runs after the base call, when the panel already counts as enabled.
  if (enable) RenewTabStops(this);
}
