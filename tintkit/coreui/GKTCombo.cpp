/*
 * Implements a custom drop-down: a painted control with a button, a popup window holding a list,
 * and a choice whose entries carry bitmaps. Mouse and key events enter at the control, which opens
 * the popup or passes them to the list; the list feeds its model, and the model's callbacks send
 * the combo box event and close the popup. Both ways of closing end in OnPopupDismiss, which
 * undoes what ShowPopup changed. The control owns the popup interface and its window, and the list
 * must be destroyed before the window. A control has to be created before entries are added, since
 * its list is made there.
 */
#include "tintkit/coreui/GKTCombo.h"

#include <algorithm>

#include <wx/dcbuffer.h>
#include <wx/renderer.h>
#include <wx/settings.h>
#include <wx/time.h>

#include "framework/Seam.h"
#include "quillset/uibase/controls/FocusRepaint.h"
#include "quillset/uibase/controls/ReaderName.h"

namespace {

// Holds the replaceable clock. It is made on first use and not deleted, so it can still be read
// while other statics are being destroyed.
qv::Seam<std::function<int64_t()>>& ClockFunction() {
  static auto* clock = new qv::Seam<std::function<int64_t()>>;
  return *clock;
}

bool IsMouseButtonPress(const wxMouseEvent& e) { return e.LeftDown() || e.RightDown(); }

// Every mouse event type the control and the list filter see.
const wxEventTypeTag<wxMouseEvent>* MouseTypes(size_t& count) {
  // Static because callers keep a pointer into the table. The control and the popup's handler bind
  // from this one list, so an event type added here reaches both.
  static const wxEventTypeTag<wxMouseEvent> types[] = {
      wxEVT_LEFT_DOWN,   wxEVT_LEFT_UP,     wxEVT_LEFT_DCLICK, wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_UP,
      wxEVT_MIDDLE_DCLICK, wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP,   wxEVT_RIGHT_DCLICK, wxEVT_AUX1_DOWN,
      wxEVT_AUX1_UP,     wxEVT_AUX1_DCLICK, wxEVT_AUX2_DOWN,   wxEVT_AUX2_UP,     wxEVT_AUX2_DCLICK,
      wxEVT_MOTION,      wxEVT_ENTER_WINDOW, wxEVT_LEAVE_WINDOW, wxEVT_MOUSEWHEEL, wxEVT_MAGNIFY};
  count = sizeof(types) / sizeof(types[0]);
  return types;
}

}  // namespace

// --- the popup interface -------------------------------------------------

void GKTComboPopup::PaintComboControl(wxDC& dc, const wxRect& rect) {
  // An editable combo paints nothing here. The text is centred by integer division: height 18,
  // character height 13 and border 1 give (18 - 13) / 2 + 1 = 3.
  if (!combo || !combo->HasFlag(wxCB_READONLY)) return;
  combo->DrawFocusBackground(dc, rect, 0);
  dc.DrawText(GetStringValue(), rect.x + combo->GetTextIndent(),
              (rect.height - dc.GetCharHeight()) / 2 + combo->GetCustomBorder());
}

// --- the drop-down window --------------------------------------------------

GKTComboPopupWindow::GKTComboPopupWindow(GKTComboControlBase* parent, int style)
    : wxPopupTransientWindow(parent, style), m_combo(parent) {
  // Keys that land on the popup window itself are handed to the list it contains, which does the
  // key handling.
  Bind(wxEVT_KEY_DOWN, &GKTComboPopupWindow::OnKey, this);
  Bind(wxEVT_KEY_UP, &GKTComboPopupWindow::OnKey, this);
}

// wxWidgets calls this when the window closes for another reason than a direct Dismiss(), such as
// a click elsewhere. HidePopup calls Dismiss() and therefore has to run OnPopupDismiss itself.
void GKTComboPopupWindow::OnDismiss() { m_combo->OnPopupDismiss(); }

void GKTComboPopupWindow::OnKey(wxKeyEvent& event) {
  wxWindowList& children = GetChildren();
  if (children.empty()) return;
  // QueueEvent takes ownership, hence the clone.
  children.front()->GetEventHandler()->QueueEvent(event.Clone());
}

GKTComboPopupEventHandler::GKTComboPopupEventHandler(GKTComboControlBase* combo) : m_combo(combo) {
  size_t count = 0;
  const wxEventTypeTag<wxMouseEvent>* types = MouseTypes(count);
  for (size_t i = 0; i < count; ++i) Bind(types[i], &GKTComboPopupEventHandler::OnMouse, this);
}

// Runs ahead of the list's own handlers, because this handler is pushed on top of them. An event
// that is not skipped here does not reach the list.
void GKTComboPopupEventHandler::OnMouse(wxMouseEvent& event) {
  wxWindow* list = m_combo->GetPopupList();
  wxSize size = list ? list->GetClientSize() : wxSize();
  wxPoint at = event.GetPosition();
  bool inside = at.x >= 0 && at.y >= 0 && at.x < size.x && at.y < size.y;
  wxEventType type = event.GetEventType();
  // Motion and presses outside the client area are swallowed, so the list does not react to
  // positions it does not cover.
  if (type == wxEVT_MOTION || type == wxEVT_LEFT_DOWN || type == wxEVT_RIGHT_DOWN) {
    if (inside) event.Skip();
    return;
  }
  // The button press that opened the list is often released over the control. Until a first
  // release has landed inside, one outside goes back to the control, which then drops its pressed
  // state and capture. OnPopupDismiss resets the flag for the next opening.
  if (type == wxEVT_LEFT_UP && !beenInside) {
    if (!inside) {
      m_combo->GetEventHandler()->QueueEvent(event.Clone());
      return;
    }
    beenInside = true;
  }
  event.Skip();
}

// --- the control -------------------------------------------------------------

void GKTComboControlBase::SetClock(std::function<int64_t()> clock) { ClockFunction().Set(std::move(clock)); }

int64_t GKTComboControlBase::Now() {
  const auto& clock = ClockFunction();
  // Milliseconds from the replacement clock if one is set, otherwise local time.
  return clock ? clock() : wxGetLocalTimeMillis().GetValue();
}

bool GKTComboControlBase::Create(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                                 const wxSize& size, long style, const wxValidator& validator, const wxString& name,
                                 int height) {
  if (!(style & wxBORDER_MASK)) {
    // Themes are always active here: no window border, one custom pixel.
    style |= wxBORDER_NONE;
    // The pixel takes the place of the missing window border: LayoutCombo receives it, and the
    // plain text painting shifts down by it.
    m_customBorder = 1;
  }
  // wxWANTS_CHARS brings Tab and Return to this control as key events, so OnKeyDown has to forward
  // them. Position and size are left at their defaults here and applied at the end.
  if (!wxControl::Create(parent, id, wxDefaultPosition, wxDefaultSize, style | wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE,
                         validator, name))
    return false;
  m_valueText = value;
  OnThemeChange();
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    // No layout happens until DoMoveWindow has set m_created.
    if (!m_created) return;
    OnResize();
    event.Skip();
  });
  qvui::RepaintOnFocusChange(this);
  Bind(wxEVT_KEY_DOWN, &GKTComboControlBase::OnKeyDown, this);
  // While the list is open every key is the list's: Escape and Return must
  // not reach the dialog's own handling.
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
    if (!m_popupShown || !m_popupControl) {
      event.Skip();
      return;
    }
    // The list handles a copy retyped as key down, at once. The hook event itself is not skipped,
    // so the key produces nothing further.
    wxKeyEvent down(event);
    down.SetEventType(wxEVT_KEY_DOWN);
    down.SetEventObject(m_popupControl);
    m_popupControl->GetEventHandler()->ProcessEvent(down);
  });
  Bind(wxEVT_SYS_COLOUR_CHANGED, [this](wxSysColourChangedEvent&) {
    OnThemeChange();
    m_textIndent = 3;
    RecalcAndRefresh();
  });
  // Sizing comes last, when the handlers are bound, so that it can trigger the first layout. A
  // positive height overrides size.y: the bitmap choice passes 20 and is 20 pixels high whatever
  // size it was given.
  SetSize(pos.x, pos.y, size.x, height > 0 ? height : size.y, wxSIZE_AUTO);
  return true;
}

GKTComboControlBase::~GKTComboControlBase() {
  // Set before HidePopup, since OnPopupDismiss would otherwise try to move the focus to a control
  // that is going away.
  m_destroying = true;
  if (HasCapture()) ReleaseMouse();
  if (m_popupShown) HidePopup();
  // wxWidgets requires pushed handlers to be off a window before it is destroyed.
  // RemoveEventHandler only unlinks the handler, so it is deleted separately.
  if (m_popupControl && m_popupHandler) m_popupControl->RemoveEventHandler(m_popupHandler);
  delete m_popupHandler;
  m_popupHandler = nullptr;
  // The popup interface may be the list window itself: it goes before the
  // popup window that holds it.
  m_popupControl = nullptr;
  m_popup.reset();
  delete m_popupWindow;
  m_popupWindow = nullptr;
}

wxSize GKTComboControlBase::DoGetBestSize() const {
  int width = 0, height = 0;
  // A font that is not usable is reported as size 0, both for the control and for the fallback.
  int fallback = wxNORMAL_FONT->IsOk() ? wxNORMAL_FONT->GetPointSize() : 0;
  ComboBestSize(GetFont().IsOk() ? GetFont().GetPointSize() : 0, fallback, width, height);
  wxSize best(width, height);
  CacheBestSize(best);
  return best;
}

void GKTComboControlBase::DoMoveWindow(int x, int y, int width, int height) {
  m_created = true;
  wxControl::DoMoveWindow(x, y, width, height);
}

void GKTComboControlBase::OnThemeChange() { SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)); }

// Takes ownership of the popup and tears the previous one down in the destructor's order: handler,
// list, window. Null leaves the control without a list, and ShowPopup then does nothing. A popup
// that asks for lazy creation gets its window at the first ShowPopup.
void GKTComboControlBase::SetPopupControl(GKTComboPopup* popup) {
  if (m_popupControl && m_popupHandler) m_popupControl->RemoveEventHandler(m_popupHandler);
  delete m_popupHandler;
  m_popupHandler = nullptr;
  m_popupControl = nullptr;
  m_popup.reset(popup);
  delete m_popupWindow;
  m_popupWindow = nullptr;
  if (!popup) return;
  popup->combo = this;
  if (!popup->LazyCreate()) {
    CreatePopup();
    m_popupWindow->Hide();
  }
  popup->SetStringValue(m_valueText);
}

// Can be called repeatedly: the window and the list are each made once and reused at later
// openings. The list must exist before the mouse handler can be pushed onto it.
void GKTComboControlBase::CreatePopup() {
  if (!m_popupWindow) m_popupWindow = new GKTComboPopupWindow(this, wxBORDER_NONE);
  if (!m_popup->created) {
    m_popup->Create(m_popupWindow);
    m_popupControl = m_popup->GetControl();
    m_popupHandler = new GKTComboPopupEventHandler(this);
    m_popupControl->PushEventHandler(m_popupHandler);
    m_popup->created = true;
  }
}

// Shared by the closed control, where these keys open the list, and the open list, where they
// close it. Alt must be the sole modifier for the arrows, so Ctrl+Alt+Down does not count, and F4
// counts only without modifiers.
bool GKTComboControlBase::IsPopupToggleKey(const wxKeyEvent& event) {
  const int key = event.GetKeyCode();
  if (event.GetModifiers() == wxMOD_ALT)
    return key == WXK_DOWN || key == WXK_NUMPAD_DOWN || key == WXK_UP || key == WXK_NUMPAD_UP;
  return key == WXK_F4 && !event.HasAnyModifiers();
}

void GKTComboControlBase::SetButtonPosition(int width, int height, int side, int spacing) {
  m_button.widthAdjust = width;
  m_button.heightAdjust = height;
  m_button.atRight = side == wxRIGHT;
  m_button.spacing = spacing;
  RecalcAndRefresh();
}

void GKTComboControlBase::SetCustomPaintWidth(int width) {
  m_customPaintWidth = width;
  RecalcAndRefresh();
}

// Sends a size event though the size is unchanged, so that the handler bound in Create runs
// OnResize again with the new button, paint width or theme settings.
void GKTComboControlBase::RecalcAndRefresh() {
  if (!m_created) return;
  wxSizeEvent event(GetSize(), GetId());
  event.SetEventObject(this);
  GetEventHandler()->ProcessEvent(event);
  Refresh();
}

void GKTComboControlBase::DrawButton(wxDC& dc, const wxRect& rect, int flags) {
  // The disabled flag is added for this drawing only. Keeping it out of m_buttonState means that
  // state needs no correction when the control is enabled again.
  int state = m_buttonState | (IsEnabled() ? 0 : int(wxCONTROL_DISABLED));
  ComboLayout layout;
  layout.buttonWidth = m_buttonSize.x;
  layout.buttonHeight = m_buttonSize.y;
  ComboRect r = ComboButtonRect({rect.x, rect.y, rect.width, rect.height}, layout, m_button.spacing);
  if (flags & 1) {
    dc.SetBrush(wxBrush(GetBackgroundColour()));
    dc.SetPen(wxPen(GetBackgroundColour(), 1));
    dc.DrawRectangle(rect);
  }
  wxRendererNative::Get().DrawComboBoxDropButton(this, dc, wxRect(r.x, r.y, r.width, r.height), state);
}

// Paints the highlight and also leaves the matching text colour in the dc, which callers rely on
// for the text they draw next. With wxCONTROL_SPECIAL the rectangle is a list row and is filled to
// its edges; without it, it is the closed control, inset by a margin and the custom paint width.
void GKTComboControlBase::DrawFocusBackground(wxDC& dc, const wxRect& rect, int flags) {
  bool entry = (flags & wxCONTROL_SPECIAL) != 0;
  bool enabled, focused;
  int sx, sy, paint;
  if (!entry) {
    enabled = IsEnabled();
    // An open list shows its own highlight, so the control drops its one for that time.
    focused = !m_popupShown && HasFocus() && HasFlag(wxCB_READONLY);
    sx = 1;
    sy = enabled && GetClientSize().y - GetCharHeight() > 500 ? 2 : 1;
    paint = m_customPaintWidth;
  } else {
    enabled = true;
    focused = (flags & wxCONTROL_SELECTED) != 0;
    sx = sy = 0;
    paint = 0;
  }
  // For a closed control with rect (1, 1, 100, 18), no custom paint width and sx = sy = 1, this
  // gives (2, 2, 98, 16).
  wxRect selection(rect.x + paint + sx, rect.y + sy, rect.width - paint - 2 * sx, rect.height - 2 * sy);
  wxColour fill;
  bool filled = true;
  if (!enabled) {
    dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
    fill = GetBackgroundColour();
  } else if (focused) {
    dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT));
    fill = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
  } else {
    dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
    fill = GetBackgroundColour();
    // In the plain state the background is already there, so only the brush and text colour are
    // set.
    filled = false;
  }
  dc.SetBrush(wxBrush(fill));
  if (filled) {
    dc.SetPen(wxPen(fill, 1));
    dc.DrawRectangle(selection);
  }
}

// Placement takes two passes: PlacePopupSpace finds the width and greatest height available, the
// list chooses its size within them, and PlacePopup then fixes the position from the height the
// list really has.
void GKTComboControlBase::ShowPopup() {
  if (!IsEnabled() || !m_popup) return;
  SetFocus();
  wxSize size = GetSize();
  int screenHeight = wxSystemSettings::GetMetric(wxSYS_SCREEN_Y);
  // GetPosition() is relative to the parent's client area, so the parent has to convert it.
  wxPoint screen = GetParent() ? GetParent()->ClientToScreen(GetPosition()) : GetScreenPosition();
  PopupPlacement place = PlacePopupSpace(screen.x, screen.y, size.x, size.y, screenHeight, m_extendLeft,
                                         m_extendRight, m_minPopupWidth);
  wxWindow* parent = GetParent();
  // The parent's keyboard navigation is switched off while the list is open. The flag records that
  // it was on, so OnPopupDismiss does not give the style to a parent that lacked it.
  if (parent && parent->HasFlag(wxTAB_TRAVERSAL)) {
    parent->SetWindowStyleFlag(parent->GetWindowStyleFlag() & ~wxTAB_TRAVERSAL);
    m_parentTabRemoved = true;
  }
  CreatePopup();
  wxSize adjusted =
      m_popup->GetAdjustedSize(place.width, m_prefPopupHeight > 0 ? m_prefPopupHeight : 300, place.maxHeight);
  m_popupControl->SetSize(0, 0, adjusted.x, adjusted.y);
  m_popup->OnPopup();
  // Read back after OnPopup, so a size changed there is the one used for placing.
  wxSize popupSize = m_popupControl->GetSize();
  PlacePopup(place, screen.x, screen.y, size.y, screenHeight, m_extendLeft, popupSize.y);
  m_popupWindow->SetSize(popupSize);
  m_popupWindow->Move(place.x, place.y);
  Refresh();
  // Set before Popup(), because OnPopupDismiss ignores calls while this is false and a dismissal
  // during opening would be lost.
  m_popupShown = true;
  m_popupWindow->Popup(m_popupControl);
}

void GKTComboControlBase::HidePopup() {
  if (!m_popupShown) return;
  m_popupWindow->Dismiss();
  OnPopupDismiss();
}

void GKTComboControlBase::OnPopupDismiss() {
  if (!m_popupShown) return;
  // Cleared first, so a nested or second call returns at the top and the closing steps run once
  // per opening.
  m_popupShown = false;
  m_popup->OnDismiss();
  if (m_popupHandler) m_popupHandler->beenInside = false;
  // Starts the period in which HandleMouse ignores a left press, so that the click that closed the
  // list does not open it again.
  m_lockout.Dismissed(Now());
  wxPoint at = ScreenToClient(wxGetMousePosition());
  // With the pointer still over the button its hover look stays; elsewhere no leave event may
  // follow to clear it.
  if (!m_buttonArea.Contains(at)) m_buttonState = 0;
  if (m_parentTabRemoved) {
    if (wxWindow* parent = GetParent()) parent->SetWindowStyleFlag(parent->GetWindowStyleFlag() | wxTAB_TRAVERSAL);
    m_parentTabRemoved = false;
  }
  // The open list held the keyboard: it goes back to the control, which had
  // it before the list opened.
  wxWindow* focus = FindFocus();
  // No focus at all counts as the list's. If another window has the focus, the user has moved on
  // and it is left there.
  const bool keyboardInList = !focus || focus == m_popupControl || focus == m_popupWindow;
  if (keyboardInList && !m_destroying && IsShownOnScreen() && IsEnabled()) SetFocus();
  Refresh();
}

// Key-down and mouse button events do not propagate to parents by themselves, so they are handed
// over directly.
void GKTComboControlBase::ToParent(wxEvent& event) {
  if (wxWindow* parent = GetParent()) parent->GetEventHandler()->ProcessEvent(event);
}

// The order of the tests matters: Tab and Return belong to the parent only while the list is
// closed, and an open list gets every key before the opening keys are considered. What remains may
// change the value without opening the list.
void GKTComboControlBase::OnKeyDown(wxKeyEvent& event) {
  int key = event.GetKeyCode();
  bool passes = key == WXK_TAB || key == WXK_RETURN || key == WXK_NUMPAD_ENTER;
  if (passes && !m_popupShown) {
    ToParent(event);
    return;
  }
  if (m_popupShown) {
    if (m_popupControl) m_popupControl->GetEventHandler()->QueueEvent(event.Clone());
    return;
  }
  if (!m_popup) {
    event.Skip();
    return;
  }
  // In an editable combo these move the text cursor, so they must not step through the entries.
  if (!HasFlag(wxCB_READONLY) && (key == WXK_LEFT || key == WXK_RIGHT)) {
    event.Skip();
    return;
  }
  if (IsPopupToggleKey(event)) {
    ShowPopup();
    return;
  }
  m_popup->OnComboKeyEvent(event);
  Refresh();
}

// Keeps the hover and pressed flags and returns whether the event type is one it handles. Motion,
// left press, left release and leave are used up even when nothing changes; double clicks and the
// wheel return false and continue in HandleMouse.
bool GKTComboControlBase::ButtonRules(wxMouseEvent& event, bool onButton) {
  wxEventType type = event.GetEventType();
  if (type == wxEVT_MOTION) {
    if (onButton) {
      if (!(m_buttonState & wxCONTROL_CURRENT)) {
        m_buttonState |= wxCONTROL_CURRENT;
        // Coming back onto the button with the mouse captured restores the pressed look that
        // moving off it removed.
        if (HasCapture()) m_buttonState |= wxCONTROL_PRESSED;
        Refresh();
      }
    } else if (m_buttonState & wxCONTROL_CURRENT) {
      m_buttonState &= ~(wxCONTROL_CURRENT | wxCONTROL_PRESSED);
      Refresh();
    }
    return true;
  }
  if (type == wxEVT_LEFT_DOWN) {
    if (onButton) {
      m_buttonState |= wxCONTROL_PRESSED;
      Refresh();
      OnButtonClick();
    }
    return true;
  }
  if (type == wxEVT_LEFT_UP) {
    if (HasCapture()) ReleaseMouse();
    if (m_buttonState & wxCONTROL_PRESSED) {
      m_buttonState &= ~wxCONTROL_PRESSED;
      Refresh();
    }
    return true;
  }
  if (type == wxEVT_LEAVE_WINDOW) {
    if (m_buttonState & (wxCONTROL_CURRENT | wxCONTROL_PRESSED)) {
      m_buttonState &= ~wxCONTROL_CURRENT;
      // While the list is open the button stays pressed, although the pointer has left for the
      // list.
      if (!m_popupShown) {
        m_buttonState &= ~wxCONTROL_PRESSED;
        Refresh();
      }
    }
    return true;
  }
  return false;
}

void GKTComboControlBase::HandleMouse(wxMouseEvent& event) {
  bool onButton = m_buttonArea.Contains(event.GetPosition());
  // With the list open, a press on the control just closes it. Returning here keeps the same press
  // from reaching the button rules and reopening it.
  if (m_popupShown && IsMouseButtonPress(event)) {
    HidePopup();
    return;
  }
  // When the popup has already closed itself on this press, m_popupShown is false by now and the
  // lockout is what stops the reopening.
  if (event.LeftDown() && m_lockout.Ignores(Now())) {
    event.SetEventType(wxEVT_NULL);
    return;
  }
  // A read-only control without the 0x100 style bit acts as a button over its whole area.
  // Otherwise the button rules apply on the button, or anywhere while it is pressed, so that a
  // release outside still ends the press.
  bool consumed = false;
  if (HasFlag(wxCB_READONLY) && !HasFlag(0x100))
    consumed = ButtonRules(event, true);
  else if (onButton || (m_buttonState & wxCONTROL_PRESSED))
    consumed = ButtonRules(event, onButton);
  else if (m_buttonState) {
    m_buttonState = 0;
    RefreshRect(m_buttonArea);
  }
  if (consumed) return;
  // A double click is not used up by the button rules, so a quick second click arrives here. It
  // acts as another button click, or with the 0x100 bit steps the value through
  // OnComboDoubleClick.
  if ((event.LeftDown() || event.LeftDClick()) && HasFlag(wxCB_READONLY)) {
    if (!m_popupShown) {
      if (!HasFlag(0x100))
        OnButtonClick();
      else if (event.LeftDClick() && m_popup)
        m_popup->OnComboDoubleClick();
    }
  } else if (m_popupShown) {
    if (event.GetEventType() == wxEVT_MOUSEWHEEL && m_popupControl)
      m_popupControl->GetEventHandler()->QueueEvent(event.Clone());
  } else {
    event.Skip();
  }
  ToParent(event);
}

void GKTComboControl::OnResize() {
  // A negative indent means not set yet.
  if (m_textIndent < 0) m_textIndent = 3;
  wxSize client = GetClientSize();
  ComboLayout l = LayoutCombo(client.x, client.y, m_customBorder, m_button);
  m_defaultButtonWidth = kComboButtonWidth;
  m_buttonSize = wxSize(l.buttonWidth, l.buttonHeight);
  // HandleMouse hit-tests against this area and OnPaint draws into it, so both follow one layout.
  m_buttonArea = wxRect(l.buttonArea.x, l.buttonArea.y, l.buttonArea.width, l.buttonArea.height);
  m_textArea = wxRect(l.textArea.x, l.textArea.y, l.textArea.width, l.textArea.height);
}

void GKTComboControl::OnThemeChange() {
  SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
  SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
}

void GKTComboControl::BindControlEvents() {
  Bind(wxEVT_PAINT, &GKTComboControl::OnPaint, this);
  size_t count = 0;
  const wxEventTypeTag<wxMouseEvent>* types = MouseTypes(count);
  for (size_t i = 0; i < count; ++i) Bind(types[i], &GKTComboControl::HandleMouse, this);
}

void GKTComboControl::OnPaint(wxPaintEvent&) {
  // Buffered painting needs the wxBG_STYLE_PAINT style set in Create. The background is not erased
  // beforehand, so the whole client area is filled first.
  wxAutoBufferedPaintDC dc(this);
  wxSize client = GetClientSize();
  dc.SetBrush(wxBrush(GetBackgroundColour()));
  dc.SetPen(wxPen(GetBackgroundColour()));
  dc.DrawRectangle(0, 0, client.x, client.y);
  DrawButton(dc, m_buttonArea, 1);
  dc.SetFont(GetFont());
  // Keeps a long text from running over the button.
  dc.SetClippingRegion(m_textArea);
  if (m_popup) m_popup->PaintComboControl(dc, m_textArea);
  dc.DestroyClippingRegion();
}

// --- the list popup -------------------------------------------------------------

GKTVListBoxComboPopup::GKTVListBoxComboPopup(GKTComboControlBase* owner) : m_combo(owner), m_model(owner->Entries()) {
  // The model decides when an item is chosen and when the list closes; these callbacks carry that
  // out. They capture this, which is sound because the model is a member and lives no longer than
  // the popup.
  m_model.onSelect = [this](int item, const String& text) { SendComboBoxEvent(item, text); };
  m_model.onHide = [this] { m_combo->HidePopup(); };
}

GKTVListBoxComboPopup::~GKTVListBoxComboPopup() {
  // The rows were registered with a pointer to this object, so they are withdrawn before it goes.
  if (IsCreated()) qvui::SetReaderRows(this, nullptr);
}

bool GKTVListBoxComboPopup::Create(wxWindow* parent) {
  if (!wxVListBox::Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                          wxBORDER_SIMPLE | wxLB_INT_HEIGHT | wxWANTS_CHARS, "wxVListBox"))
    return false;
  m_font = m_combo->GetFont();
  SetFont(m_font);
  // Entries may have been added before a lazily created window exists, so the count is taken here
  // too.
  SetItemCount(m_combo->Entries().EntryCount());
  m_entryHeight = GetCharHeight();
  Bind(wxEVT_MOTION, &GKTVListBoxComboPopup::OnMotion, this);
  Bind(wxEVT_KEY_DOWN, &GKTVListBoxComboPopup::OnKey, this);
  Bind(wxEVT_LEFT_UP, &GKTVListBoxComboPopup::OnLeftUp, this);
  // The list's own click handling would move the highlight onto separators.
  Bind(wxEVT_LEFT_DOWN, [](wxMouseEvent&) {});
  qvui::SetReaderRole(this, qvui::ReaderRole::List);
  qvui::SetReaderRows(this, this);
  return true;
}

void GKTVListBoxComboPopup::EntriesChanged() {
  TellValue();
  // Measured afresh from zero, since the entry that set the old maximum may be gone. This also
  // works before the window exists; just the list's own count and repaint wait for it.
  m_widest = 0;
  for (int e = 0; e < m_combo->Entries().EntryCount(); ++e) CheckWidth(e);
  if (IsCreated()) {
    SetItemCount(m_combo->Entries().EntryCount());
    Refresh();
    qvui::ReaderRowsChanged(this);
  }
}

void GKTVListBoxComboPopup::CheckWidth(int entry) {
  int width = m_combo->OnMeasureItemWidth(entry);
  // A negative width from the owner asks for the default, the text's extent plus 4: a 60 pixel
  // text counts as 64.
  if (width < 0) {
    if (!m_font.IsOk()) m_font = m_combo->GetFont();
    wxClientDC dc(m_combo);
    dc.SetFont(m_font);
    width = dc.GetTextExtent(m_combo->Entries().EntryText(entry)).x + 4;
  }
  m_widest = std::max(m_widest, width);
}

void GKTVListBoxComboPopup::SetSelection(int entry) {
  m_model.SetSelection(entry);
  TellValue();
  ShowListSelection();
}

void GKTVListBoxComboPopup::ShowListSelection() {
  if (!IsCreated()) return;
  int at = m_model.ListSelection();
  // The model holds the highlight and the list box mirrors it. An index the list box has no row
  // for, such as 5 with three rows, becomes wxNOT_FOUND instead of being passed on.
  wxVListBox::SetSelection(at >= 0 && at < int(GetItemCount()) ? at : wxNOT_FOUND);
  Refresh();
  qvui::ReaderRowsChanged(this);
}

void GKTVListBoxComboPopup::OnPopup() {
  // A reader hears the open list by the control's name.
  qvui::SetReaderName(this, qvui::GetReaderName(m_combo));
  ScrollToRow(0);
  // The model sets up its highlight first; then the list box copies it and scrolls to it. Without
  // a highlight the list stays at the top.
  m_model.OnPopup();
  ShowListSelection();
  if (m_model.ListSelection() >= 0) ScrollToRow(m_model.ListSelection());
}

void GKTVListBoxComboPopup::PaintComboControl(wxDC& dc, const wxRect& rect) {
  m_combo->DrawFocusBackground(dc, rect, 0);
  // The flag 1 tells the owner it is painting the closed control, not a row. If the owner
  // declines, the plain text is drawn.
  if (!m_combo->OnDrawItem(dc, rect, m_model.Value(), 1)) GKTComboPopup::PaintComboControl(dc, rect);
}

void GKTVListBoxComboPopup::OnComboKeyEvent(wxKeyEvent& event) {
  int key = event.GetKeyCode();
  bool down = key == WXK_DOWN || key == WXK_RIGHT;
  bool up = key == WXK_UP || key == WXK_LEFT;
  // The model is asked only for arrow keys. Other keys, and a step the model refuses, are skipped
  // so that others can handle them.
  if ((!down && !up) || !m_model.HandleKey(down)) event.Skip();
  TellValue();
}

void GKTVListBoxComboPopup::OnComboDoubleClick() {
  // Steps forward, or backward with Shift held.
  m_model.HandleKey(!wxGetKeyState(WXK_SHIFT));
  TellValue();
}

wxSize GKTVListBoxComboPopup::GetAdjustedSize(int minWidth, int prefHeight, int maxHeight) {
  std::vector<int> heights;
  // Heights are collected one by one because entries can differ: item, separator, item in the
  // bitmap choice gives 18, 8, 18.
  for (int e = 0; e < m_combo->Entries().EntryCount(); ++e) heights.push_back(int(OnMeasureItem(e)));
  int width = 0, height = 0;
  ComboListModel::AdjustedSize(heights, m_widest, minWidth, prefHeight, maxHeight, width, height);
  return wxSize(width, height);
}

wxCoord GKTVListBoxComboPopup::OnMeasureItem(size_t n) const {
  int h = m_combo->OnMeasureItem(int(n));
  // A negative height from the owner selects the character height taken in Create.
  return h >= 0 ? h : m_entryHeight;
}

void GKTVListBoxComboPopup::OnDrawBackground(wxDC& dc, const wxRect& rect, size_t n) const {
  if (int(n) != wxVListBox::GetSelection()) return;
  const ComboEntries& entries = m_combo->Entries();
  // Separators and disabled entries get no highlight even when the list box has them selected.
  if (entries.ItemOfEntry(int(n)) < 0 || entries.IsDisabledEntry(int(n))) return;
  m_combo->DrawFocusBackground(dc, rect, wxCONTROL_SPECIAL | wxCONTROL_SELECTED);
}

void GKTVListBoxComboPopup::OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const {
  dc.SetFont(m_font);
  bool selected = int(n) == wxVListBox::GetSelection();
  // Set before the owner draws, so that the owner can replace it, as the bitmap choice does for
  // disabled entries.
  dc.SetTextForeground(wxSystemSettings::GetColour(selected ? wxSYS_COLOUR_HIGHLIGHTTEXT : wxSYS_COLOUR_WINDOWTEXT));
  if (!m_combo->OnDrawItem(dc, rect, int(n), 0))
    dc.DrawText(m_combo->Entries().EntryText(int(n)), rect.x + 2, rect.y);
}

void GKTVListBoxComboPopup::OnMotion(wxMouseEvent& event) {
  int row = VirtualHitTest(event.GetPosition().y);
  m_model.OnHover(row, event.GetPosition().x, event.GetPosition().y);
  ShowListSelection();
  event.Skip();
}

void GKTVListBoxComboPopup::OnLeftUp(wxMouseEvent& event) {
  int row = VirtualHitTest(event.GetPosition().y);
  m_model.OnClick(row);
  ShowListSelection();
}

void GKTVListBoxComboPopup::OnKey(wxKeyEvent& event) {
  int key = event.GetKeyCode();
  // The toggle keys are tested first, since Alt+Down would otherwise be taken as a plain Down and
  // move the highlight. Key-down codes for letters are upper case, so A to Z covers both cases.
  bool taken = false;
  // The keys that opened the list close it as Escape does.
  if (GKTComboControlBase::IsPopupToggleKey(event))
    taken = m_model.OnListKey(ComboListModel::kEscape);
  else if (key == WXK_RETURN || key == WXK_NUMPAD_ENTER)
    taken = m_model.OnListKey(ComboListModel::kReturn);
  else if (key == WXK_ESCAPE)
    taken = m_model.OnListKey(ComboListModel::kEscape);
  else if (key == WXK_UP || key == WXK_NUMPAD_UP)
    taken = m_model.OnListKey(ComboListModel::kUp);
  else if (key == WXK_DOWN || key == WXK_NUMPAD_DOWN)
    taken = m_model.OnListKey(ComboListModel::kDown);
  else if (key == WXK_HOME || key == WXK_NUMPAD_HOME)
    taken = m_model.OnListKey(ComboListModel::kHome);
  else if (key == WXK_END || key == WXK_NUMPAD_END)
    taken = m_model.OnListKey(ComboListModel::kEnd);
  else if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z'))
    taken = m_model.OnListChar(wxChar(key));
  if (!taken) {
    event.Skip();
    return;
  }
  ShowListSelection();
  if (m_model.ListSelection() >= 0 && IsCreated()) ScrollToRow(m_model.ListSelection());
}

void GKTVListBoxComboPopup::TellValue() {
  const int value = m_model.Value();
  const ComboEntries& entries = m_combo->Entries();
  // No value, or one beyond the entries, is told as an empty text.
  qvui::SetReaderValue(m_combo, value >= 0 && value < entries.EntryCount() ? entries.EntryText(value) : wxString());
}

void GKTVListBoxComboPopup::SendComboBoxEvent(int item, const String& text) {
  // The reader's value is brought up to date before the handlers run. The event carries the
  // control's id and object, so handlers see the control as its source, not the list.
  TellValue();
  wxCommandEvent event(wxEVT_COMBOBOX, m_combo->GetId());
  event.SetEventObject(m_combo);
  event.SetInt(item);
  event.SetString(text);
  m_combo->GetEventHandler()->ProcessEvent(event);
}

qvui::ReaderState GKTVListBoxComboPopup::ReaderRowState(int row) const {
  qvui::ReaderState state;
  const ComboEntries& entries = m_combo->Entries();
  // Rows here count items, while the list box and the model's highlight count entries, hence the
  // conversion through EntryOfItem.
  if (row < 0 || row >= entries.ItemCount()) return state;
  // Chosen as the list draws it: the highlight shows on an enabled item only.
  state.selectable = entries.IsItemEnabled(row);
  state.selected = state.selectable && entries.EntryOfItem(row) == m_model.ListSelection();
  return state;
}

wxRect GKTVListBoxComboPopup::ReaderRowRect(int row) const {
  wxRect r;
  if (row < 0 || row >= m_combo->Entries().ItemCount() || !AutlItemRect(m_combo->Entries().EntryOfItem(row), r))
    return wxRect();
  // A partly visible row is cut to the client area before conversion to screen coordinates. A row
  // out of range or scrolled away gives an empty rectangle.
  r.Intersect(wxRect(GetClientSize()));
  return r.IsEmpty() ? wxRect() : wxRect(ClientToScreen(r.GetPosition()), r.GetSize());
}

bool GKTVListBoxComboPopup::AutlItemRect(int entry, wxRect& rect) const {
  if (!IsCreated() || !IsRowVisible(entry)) return false;
  int y = 0;
  // Sums the heights from the first visible row: with rows 0 and 1 being 18 and 8 high and row 0
  // on top, entry 2 starts at 26.
  for (size_t r = GetVisibleRowsBegin(); int(r) < entry; ++r) y += OnMeasureItem(r);
  rect = wxRect(0, y, GetClientSize().x, OnMeasureItem(entry));
  return true;
}

// --- the bitmap choice ---------------------------------------------------------

bool GKTBitmapChoiceWIN::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size) {
  // Set before the base Create, whose final sizing can already lay out the button from these
  // values.
  m_button.widthAdjust = -1;
  m_button.heightAdjust = -2;
  m_button.atRight = true;
  m_button.spacing = 0;
  if (!GKTComboControlBase::Create(parent, id, wxString(), pos, size, wxCB_READONLY, wxDefaultValidator, "comboBox",
                                   20))
    return false;
  BindControlEvents();
  // A reader hears a drop-down that says the entry it shows.
  qvui::SetReaderRole(this, qvui::ReaderRole::ComboBox);
  m_list = new GKTVListBoxComboPopup(this);
  // Ownership passes to the control here. m_list is a plain second pointer for reaching the list's
  // own methods.
  SetPopupControl(m_list);
  return true;
}

int GKTBitmapChoiceWIN::AppendItem(const wxString& text, const wxBitmap& bitmap) {
  m_entries.AppendItem(text);
  m_bitmaps.push_back(bitmap);
  m_list->EntriesChanged();
  // The new count, not the new index: the first entry returns 1.
  return m_entries.EntryCount();
}

void GKTBitmapChoiceWIN::AppendSeparator() {
  m_entries.AppendSeparator();
  // Separators get an empty bitmap so that m_bitmaps keeps the same indexes as the entries.
  m_bitmaps.emplace_back();
  m_list->EntriesChanged();
}

void GKTBitmapChoiceWIN::Clear() {
  m_entries.Clear();
  m_bitmaps.clear();
  m_list->SetSelection(-1);
  m_list->EntriesChanged();
  // EntriesChanged repaints just the list; the closed control needs its own refresh.
  Refresh();
}

void GKTBitmapChoiceWIN::SetItemBitmap(int entry, const wxBitmap& bitmap) {
  if (entry < 0 || entry >= GetCount()) return;
  m_bitmaps[entry] = bitmap;
  if (GetPopupList()) GetPopupList()->Refresh();
}

wxBitmap GKTBitmapChoiceWIN::GetItemBitmap(int entry) const {
  return entry >= 0 && entry < GetCount() ? m_bitmaps[entry] : wxNullBitmap;
}

void GKTBitmapChoiceWIN::SetSelection(int entry) {
  // -1 is accepted and means no selection; anything else outside the range leaves the selection as
  // it is.
  if (entry < -1 || entry >= GetCount()) return;
  m_list->SetSelection(entry);
  Refresh();
}

bool GKTBitmapChoiceWIN::SetStringSelection(const wxString& text) {
  for (int e = 0; e < GetCount(); ++e) {
    // Case is ignored, separators are passed over and the first match wins. Without a match the
    // selection is unchanged.
    if (m_entries.ItemOfEntry(e) >= 0 && m_entries.EntryText(e).IsSameAs(text, false)) {
      SetSelection(e);
      return true;
    }
  }
  return false;
}

int GKTBitmapChoiceWIN::OnMeasureItem(int entry) const { return m_entries.IsSeparator(entry) ? 8 : 18; }

wxString GKTBitmapChoiceWIN::ShortenToWidth(const wxString& text, int width,
                                            const std::function<int(const wxString&)>& measure) {
  // Ten pixels are held back. At 10 pixels per character and width 100 the limit is 90, so
  // "ABCDEFGHIJ" loses letters until "ABCDEF..." measures exactly 90. If not even one letter fits,
  // the dots are returned alone, however narrow the room.
  if (text.empty() || measure(text) <= width - 10) return text;
  wxString kept = text;
  while (!kept.empty()) {
    kept.RemoveLast();
    if (measure(kept + "...") <= width - 10) return kept + "...";
  }
  return "...";
}

void GKTBitmapChoiceWIN::DrawEntry(wxDC& dc, const wxRect& rect, int entry, const wxString& text) {
  wxRect r = rect;
  r.Deflate(3);
  r.height -= 2;
  // For a row at y 0, 18 high, with character height 13: deflating leaves y 3 and height 12, then
  // 10, and (10 - 13) / 2 truncates to -1, so the text starts at 2.
  int ty = r.y + (r.height - dc.GetCharHeight()) / 2;
  // Not range-checked here; OnDrawItem rejects a bad entry before calling.
  const wxBitmap& bitmap = m_bitmaps[entry];
  if (bitmap.IsOk()) dc.DrawBitmap(bitmap, r.x - 1, ty - 1, true);
  // The offset is the same with and without a bitmap, which keeps the texts aligned.
  dc.DrawText(text, r.x + 17, ty);
}

bool GKTBitmapChoiceWIN::OnDrawItem(wxDC& dc, const wxRect& rect, int entry, int flags) {
  // Bit 1 clear means a list row, set means the closed control. Every path returns true, so the
  // popup's plain text fallback is not used for this control.
  if (!(flags & 1)) {
    if (entry < 0 || entry >= GetCount()) return true;
    if (m_entries.IsSeparator(entry)) {
      wxRect r = rect;
      r.Deflate(3);
      r.height -= 2;
      // In an 8 pixel row with character height 13, ty is 3 - 6 = -3, which puts the two lines at
      // 4 and 5, inside the row.
      int ty = r.y + (r.height - dc.GetCharHeight()) / 2;
      dc.SetPen(wxPen(wxColour(192, 192, 192)));
      dc.DrawLine(r.x + 2, ty + 7, r.x + r.width - 2, ty + 7);
      dc.SetPen(wxPen(wxColour(128, 128, 128)));
      dc.DrawLine(r.x + 2, ty + 8, r.x + r.width - 2, ty + 8);
      return true;
    }
    if (m_entries.IsDisabledEntry(entry)) dc.SetTextForeground(wxColour(192, 192, 192));
    DrawEntry(dc, rect, entry, m_entries.EntryText(entry));
    return true;
  }
  // With nothing selected the text area stays empty.
  if (entry < 0 || GetCount() == 0 || entry >= GetCount()) return true;
  wxString text = GetStringSelection();
  int margin = m_bitmaps[entry].IsOk() ? 50 : 28;
  int room = GetSize().x - margin;
  dc.SetFont(GetFont());
  // The extra 10 matches what ShortenToWidth holds back. A control 150 wide with a bitmap has room
  // 100: a 95 pixel text gives 105 and is shortened to at most 90.
  if (dc.GetTextExtent(text).x + 10 > room)
    text = ShortenToWidth(text, room, [&dc](const wxString& t) { return dc.GetTextExtent(t).x; });
  if (m_entries.IsDisabledEntry(entry)) dc.SetTextForeground(wxColour(192, 192, 192));
  DrawEntry(dc, rect, entry, text);
  return true;
}
