/*
 * Implements a scrolled window that keeps an ordered list of the UIBase_X controls added to it.
 * Lookups by id or key, validation and enabling walk that list and leave the details to each
 * control's virtual methods. Events from the children are passed to overridable handlers, where
 * the Cancel id turns into an Escape key press. For a disabled control under a given point, it
 * builds a tip from the captions and values of the controls named as reasons.
 */
#include "quillset/uibase/controls/UIContainer.h"

#include <gtk/gtk.h>
#include <wx/sizer.h>
#include <wx/sysopt.h>
#include <wx/textctrl.h>
#include <wx/tooltip.h>

#include "quillset/uitext/Translate.h"
#include "quillset/uibase/controls/Events.h"
#include "quillset/uibase/controls/Measure.h"
#include "quillset/uibase/controls/UIBase.h"

wxIMPLEMENT_ABSTRACT_CLASS(UIContainer_X, wxScrolledWindow);

wxBEGIN_EVENT_TABLE(UIContainer_X, wxScrolledWindow)
  EVT_CHOICE(wxID_ANY, UIContainer_X::ForwardCommand)
  EVT_BUTTON(wxID_ANY, UIContainer_X::ForwardCommand)
  EVT_RADIOBUTTON(wxID_ANY, UIContainer_X::ForwardCommand)
  EVT_CHECKBOX(wxID_ANY, UIContainer_X::ForwardCommand)
  EVT_LISTBOX(wxID_ANY, UIContainer_X::ForwardCommand)
  EVT_TEXT(wxID_ANY, UIContainer_X::ForwardCommand)
  EVT_LIST_ITEM_SELECTED(wxID_ANY, UIContainer_X::ForwardList)
  EVT_LIST_ITEM_DESELECTED(wxID_ANY, UIContainer_X::ForwardList)
  EVT_MOTION(UIContainer_X::ForwardMotion)
  EVT_MOUSEWHEEL(UIContainer_X::ForwardWheel)
  wx__DECLARE_EVT1(EVT_UICONTAINER_1, wxID_ANY, wxCommandEventHandler(UIContainer_X::ForwardCommand))
  wx__DECLARE_EVT1(EVT_UICONTAINER_2, wxID_ANY, wxCommandEventHandler(UIContainer_X::ForwardCommand))
  wx__DECLARE_EVT1(EVT_UICONTAINER_3, wxID_ANY, wxCommandEventHandler(UIContainer_X::ForwardCommand))
  EVT_CHILD_FOCUS(UIContainer_X::OnChildFocus)
wxEND_EVENT_TABLE()

UIContainer_X::UIContainer_X() = default;

UIContainer_X::UIContainer_X(wxWindow* parent, const wxString& name, const wxPoint& pos, const wxSize& size,
                             long style) {
  Create(parent, name, pos, size, style);
}

UIContainer_X::~UIContainer_X() = default;

bool UIContainer_X::Create(wxWindow* parent, const wxString& name, const wxPoint& pos, const wxSize& size,
                           long style) {
  // The scroll bar flags are the high bits of a window style, so a smaller number contains neither
  // and gets both. A style that already names a bar is left as it is.
  if (style < wxHSCROLL) style |= wxHSCROLL | wxVSCROLL;
  bool ok = wxScrolledWindow::Create(parent, wxID_ANY, pos, size, style | wxTAB_TRAVERSAL, name);
  // ScrollChildIntoView and SendScrollThumbTrack count on these 10 pixel units.
  SetScrollRate(10, 10);
  return ok;
}

// Records the pointer but neither reparents the control nor puts it into the container's sizer.
// The order of calls matters: validation follows it, and lookups return the first match.
void UIContainer_X::AddControl(UIBase_X* control, bool noScrollOnNavigation) {
  if (!control) return;
  if (wxSizer* sizer = control->GetSizer()) sizer->Fit(control);
  control->SetNoScrollOnNavigation(noScrollOnNavigation);
  m_controls.push_back(control);
}

UIBase_X* UIContainer_X::GetControl(std::size_t index, bool enabledOnly) {
  if (index >= m_controls.size()) return nullptr;
  UIBase_X* c = m_controls[index];
  if (enabledOnly && !c->IsEnabled()) return nullptr;
  return c;
}

wxWindow* UIContainer_X::GetLastEnabledControl(std::size_t count) {
  // Looks only at the first `count` controls, from the back: a count of 3 tries indexes 2, 1 and
  // 0. The test comes before the decrement takes effect, so the unsigned index does not wrap
  // inside the body.
  for (std::size_t i = std::min(count, m_controls.size()); i-- > 0;)
    if (m_controls[i] && m_controls[i]->IsEnabled()) return m_controls[i];
  return nullptr;
}

void UIContainer_X::AddAttributeForId(int id, int type, int value) {
  if (UIBase_X* c = FindControl(id)) c->AddAttribute(type, value);
}

void UIContainer_X::AddAttributeListForId(int id, int type, const wxVector<int>& values) {
  if (UIBase_X* c = FindControl(id)) c->AddAttributeList(type, values);
}

void UIContainer_X::ScrollToPosition(wxWindow* scrollWindow, int position, int orientation) {
  SendScrollThumbTrack(scrollWindow, position, orientation);
}

UIBase_X* UIContainer_X::FindControl(int id) {
  for (UIBase_X* c : m_controls)
    if (c->OwnsId(id)) return c;
  return nullptr;
}

wxWindow* UIContainer_X::FindControlForKey(const wxString& key, int n) {
  // n is lowered only when the key matches, so it counts matches from zero: 0 gives the first
  // control with the key, 1 the second.
  for (UIBase_X* c : m_controls)
    if (c->HasKey(key) && n-- == 0) return c->GetPanel();
  return nullptr;
}

void UIContainer_X::EnableControls(bool enable) {
  // EnableItems is virtual, and an override might add or remove controls. The copy keeps the
  // loop's iterators valid.
  std::vector<UIBase_X*> copy = m_controls;
  for (UIBase_X* c : copy) c->EnableItems(enable);
}

void UIContainer_X::OnControlChanged(wxWindow*, bool) {}

wxWindow* UIContainer_X::GetLastControl(bool enabledOnly) {
  for (std::size_t i = m_controls.size(); i-- > 0;) {
    if (!enabledOnly || m_controls[i]->IsEnabled()) return m_controls[i];
  }
  return nullptr;
}

void UIContainer_X::ReplaceLastSizerItemWithSpacer(int width, int height) {
  wxSizer* sizer = GetSizer();
  if (!sizer) return;
  // Removing by index needs an existing item, so an empty sizer simply gains the spacer.
  if (sizer->GetItemCount() > 0) sizer->Remove(int(sizer->GetItemCount()) - 1);
  sizer->Add(width, height);
  sizer->SetSizeHints(this);
}

// Stops at the first control that fails; later ones are not asked. The focus moves only if that
// control named a window for it.
bool UIContainer_X::ValidateControls() {
  for (UIBase_X* c : m_controls) {
    wxWindow* focus = nullptr;
    if (!c->Validate(&focus)) {
      if (focus) focus->SetFocus();
      return false;
    }
  }
  return true;
}

bool UIContainer_X::ValidateControls2() {
  for (UIBase_X* c : m_controls) {
    wxWindow* focus = nullptr;
    if (!c->Validate2(&focus)) {
      if (focus) focus->SetFocus();
      return false;
    }
  }
  return true;
}

// Returns true only when the Escape press was handled. Other ids, OK among them, do nothing here
// and are left to overrides.
bool UIContainer_X::OnDialogButton(int id) {
  if (id == ID_DIALOG_CANCEL) return SendKeyToFocusWindow(WXK_ESCAPE);
  return false;
}

void UIContainer_X::OnCommand(wxCommandEvent& event) { OnDialogButton(event.GetId()); }

void UIContainer_X::OnListEvent(wxListEvent& event) { OnDialogButton(event.GetId()); }

void UIContainer_X::OnMouseMotion(wxMouseEvent& event) { event.Skip(); }

void UIContainer_X::OnMouseWheel(wxMouseEvent& event) {
  // Key code 0 serves as a probe: the wheel event is skipped, and so open to the default
  // scrolling, only if no handler takes it.
  bool consumed = SendKeyToFocusWindow(0);
  event.StopPropagation();
  // After the stop above, the event may climb one parent level and no further.
  event.ResumePropagation(1);
  if (!consumed) event.Skip();
}

wxWindow* UIContainer_X::GetScrollWindow() { return this; }

// Children that are hidden count as shown while the base class scrolls, then return to their
// former state. Top-level children are left out, since they do not move with the content.
void UIContainer_X::ScrollWindow(int dx, int dy, const wxRect* rect) {
  std::vector<GtkWidget*> hidden;
  for (wxWindow* child : GetChildren()) {
    GtkWidget* widget = child->IsTopLevel() ? nullptr : static_cast<GtkWidget*>(child->GetHandle());
    if (!widget || gtk_widget_get_visible(widget)) continue;
    // Comes before the show call, so the widget does not appear on the screen for a moment. The
    // loop below hides it first for the same reason.
    gtk_widget_set_child_visible(widget, FALSE);
    gtk_widget_show(widget);
    hidden.push_back(widget);
  }
  wxScrolledWindow::ScrollWindow(dx, dy, rect);
  for (GtkWidget* widget : hidden) {
    gtk_widget_hide(widget);
    gtk_widget_set_child_visible(widget, TRUE);
  }
}

void UIContainer_X::DrawRow(wxDC&, wxWindow*) {}

void UIContainer_X::OnChildFocus(wxChildFocusEvent& event) {
  // The base class scrolls to the focused child when it gets this event. Setting the system option
  // to a nonzero number withholds it; an unset option reads as 0.
  if (wxSystemOptions::GetOptionInt("scroll-window-no-scrolling-when-focus") == 0) event.Skip();
}

// The point must be in this window's coordinates, as GetItemRect(-1) reports controls relative to
// their parent. The first shown, disabled control containing it decides.
void UIContainer_X::UpdateDisabledTip(const wxPoint& point) {
  std::vector<UIBase_X*> copy = m_controls;
  for (UIBase_X* c : copy) {
    if (c->IsEnabled() || !c->IsShown()) continue;
    if (!c->GetItemRect(-1).Contains(point)) continue;
    if (m_disabledTipShown) return;
    wxString tip = BuildDisabledTip(c->GetDisabledReasons());
    if (!tip.empty()) {
      SetToolTip(tip);
      m_disabledTipShown = true;
    }
    return;
  }
  // Reached only when no shown, disabled control lies under the point.
  SetToolTip(wxString());
  m_disabledTipShown = false;
}

namespace {

bool HasPasswordField(const wxWindow* window) {
  for (const wxWindow* child : window->GetChildren()) {
    auto* text = dynamic_cast<const wxTextCtrl*>(child);
    // The recursion finds fields nested at any depth.
    if ((text && text->HasFlag(wxTE_PASSWORD)) || HasPasswordField(child)) return true;
  }
  return false;
}

}  // namespace

bool IsSecretControl(UIBase_X* control) {
  // Declared when the control was made; a password field inside it counts too.
  return control && (control->HoldsSecret() || HasPasswordField(control));
}

// Builds two parallel lists, one row per reason, with the introductory sentence as row 0 beside an
// empty label. Keys without a matching control are dropped, and if none remain the result is
// empty, which means no tip.
wxString UIContainer_X::BuildDisabledTip(const wxArrayString& reasons) {
  wxArrayString labels, values;
  UIBase_X* last = nullptr;
  for (const wxString& key : reasons) {
    // FindControlForKey returns whatever GetPanel gives, which an override may make a plain
    // window; the cast then yields null and the reason is passed over.
    auto* control = dynamic_cast<UIBase_X*>(FindControlForKey(key, 0));
    if (!control) continue;
    wxString label = control->GetCaption();
    if (!label.empty()) label += Translate(": ");
    wxString value;
    // A password-style value never shows; its caption says enough.
    if (IsSecretControl(control))
      value = "********";
    else
      control->GetValueText(value);
    labels.Add(label);
    values.Add(value);
    last = control;
  }
  if (!last || labels.empty()) return wxString();
  labels.Insert(wxString(), 0);
  values.Insert(Translate("This UI is disabled, because of :"), 0);
  return FormatToolTipText(last, this, labels, values);
}

bool SendKeyToFocusWindow(int keyCode) {
  wxWindow* focused = wxWindow::FindFocus();
  if (!focused || !focused->GetParent()) return false;
  wxKeyEvent event(wxEVT_KEY_DOWN);
  event.m_keyCode = keyCode;
  event.SetEventObject(focused);
  // The key goes to the focused window's parent, not to the window itself. An unhandled key gives
  // false and leaves the focus untouched.
  if (!focused->GetParent()->GetEventHandler()->ProcessEvent(event)) return false;
  // A handler may have moved the focus, so it is given back to the window that had it.
  focused->SetFocus();
  return true;
}
