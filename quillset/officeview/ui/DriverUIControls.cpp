/*
 * Draws and runs the small controls of the office view: lines, picture buttons, check and radio
 * controls, a flat combo box and a message popup. A user's click or key goes through Toggle or
 * Click, which set the value and then send the command event; SetValue called from code changes
 * the value without that event. Because these controls paint themselves, each change is also told
 * to screen readers, and this has to stay in step with what is drawn. Sizes are given for 100%
 * scaling and converted with FromDIP.
 */
#include "quillset/officeview/ui/DriverUIControls.h"

#include <wx/stattext.h>
#include <wx/statbmp.h>
#include <wx/sizer.h>

#include "quillset/officeview/ui/HardBreakWrapper.h"
#include "quillset/officeview/ui/OfficeWindowMeasurer.h"

#include <algorithm>

#include <wx/dcclient.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>

#include "quillset/officeview/ui/OfficeBitmaps.h"
#include "quillset/uibase/paint/ThemeColours.h"
#include "quillset/uibase/controls/FocusRepaint.h"
#include "quillset/uibase/controls/ReaderName.h"

// The line is one pixel thick, and -1 leaves its length to the layout: a vertical one is 1 wide, a
// horizontal one 1 high.
DriverUIStaticLine::DriverUIStaticLine(wxWindow* parent, bool vertical)
    : OfficeTextPanel(parent, wxID_ANY, wxDefaultPosition, vertical ? wxSize(1, -1) : wxSize(-1, 1),
              wxBORDER_NONE, "panel") {
  officeui::SetColours(this, wxColour(192, 192, 192));
  SetMinSize(vertical ? wxSize(1, -1) : wxSize(-1, 1));
}

namespace officeui {
const wchar_t kMessageCaption[] = L"Tolva Brisk Driver";
wxColour PageBackground() { return wxColour(242, 244, 245); }
void SetColours(wxWindow* window, const wxColour& background) { qvpaint::SetColours(window, background); }
wxStaticText* PlainText(wxWindow* parent, const wxString& label, long style) {
  auto* text = new wxStaticText(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, style, "staticText");
  // Set separately because SetLabelText shows an "&" as it is, whereas a label given to the
  // constructor would treat it as a shortcut mark.
  text->SetLabelText(label);
  return text;
}
}  // namespace officeui

// Loads four pictures by name: the base name "save" needs save.png, save_over.png,
// save_disabled.png and save_pressed.png. The normal picture alone sets the button's size, so the
// others should be equally large.
wxButton* CreateImageButton(wxWindow* parent, const OfficeDriverResourceManager& resources, const String& baseName) {
  const wxBitmap normal = officeui::GetScaledBitmap(resources, baseName + L".png", parent);
  const wxBitmap hover = officeui::GetScaledBitmap(resources, baseName + L"_over.png", parent);
  const wxBitmap disabled = officeui::GetScaledBitmap(resources, baseName + L"_disabled.png", parent);
  const wxBitmap pressed = officeui::GetScaledBitmap(resources, baseName + L"_pressed.png", parent);
  const wxSize size = normal.IsOk() ? normal.GetSize() : wxSize(0, 0);
  auto* button = new wxButton(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, size,
                              wxBORDER_NONE | wxTRANSPARENT_WINDOW, wxDefaultValidator,
                              "button");
  // The base name names the button for assistive tools; no text is shown.
  button->SetHelpText(baseName);
  button->SetBitmap(normal, wxLEFT);
  button->SetBitmapCurrent(hover);
  button->SetBitmapDisabled(disabled);
  button->SetBitmapPressed(pressed);
  // The parent's colour is taken once, at creation; a later change of the parent's background has
  // to be passed on separately.
  officeui::SetColours(button, parent->GetBackgroundColour());
  return button;
}

// ---- check controls ---------------------------------------------------------------------

namespace {

// A drawn check or radio control tells a reader whether it is checked; one
// told as a tab (selectable) whether it is the selected one.
void TellChecked(wxWindow* control, bool checked) {
  // A fresh state replaces the one told before. Only its kind, tab or check, is looked up and
  // carried over, so a control made selectable once stays a tab through later changes.
  qvui::ReaderState state;
  if (qvui::GetReaderState(control).selectable) {
    state.selectable = true;
    state.selected = checked;
  } else {
    state.checkable = true;
    state.checked = checked;
  }
  qvui::SetReaderState(control, state);
}

}  // namespace


// The reader's name follows the label, because a control that paints its own text offers assistive
// tools no native text.
void OfficeCheckControl::SetLabel(const wxString& label) {
  wxControl::SetLabel(label);
  qvui::SetReaderName(this, label);
}

void OfficeRadioControl::SetLabel(const wxString& label) {
  wxControl::SetLabel(label);
  qvui::SetReaderName(this, label);
}

OfficeCheckControl::OfficeCheckControl(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                                       const wxSize& size, const wxString& name) {
  // Tells the toolkit that the paint handler covers the whole area, so the background is not
  // erased first and the control does not flicker.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  // wxWANTS_CHARS brings Tab and similar keys to the key handler below instead of the dialog's
  // navigation. If creation fails, no handler is bound.
  if (!wxControl::Create(parent, id, pos, size, wxBORDER_NONE | wxWANTS_CHARS, wxDefaultValidator, name)) return;
  SetLabel(label);
  qvui::SetReaderRole(this, qvui::ReaderRole::CheckBox);
  TellChecked(this, false);
  Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) {
    SetFocus();
    e.Skip();
  });
  Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& e) {
    // Acts on release and only inside the control, so a user can still back out by moving the
    // pointer away before letting go.
    if (IsEnabled() && GetClientRect().Contains(e.GetPosition())) Toggle();
    e.Skip();
  });
  Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) {
    // Plain Space is used up here even when the control is disabled; with a modifier it travels on
    // like other keys.
    if (e.GetKeyCode() == WXK_SPACE && !e.HasAnyModifiers()) {
      if (IsEnabled()) Toggle();
      return;
    }
    if (e.GetKeyCode() == WXK_TAB) {
      Navigate(e.ShiftDown() ? wxNavigationKeyEvent::IsBackward : wxNavigationKeyEvent::IsForward);
      return;
    }
    e.Skip();
  });
  qvui::RepaintOnFocusChange(this);
}

// The reader is told even when the value stays the same, while ValueChanged and the repaint follow
// only a real change. No event is sent, so code may call this from an event handler without
// setting off another round.
void OfficeCheckControl::SetValue(bool value) {
  TellChecked(this, value);
  if (m_value == value) return;
  m_value = value;
  ValueChanged();
  Refresh();
}

// The value is changed before the event goes out, so a handler that calls GetValue reads the new
// one.
void OfficeCheckControl::Toggle() {
  SetValue(!m_value);
  wxCommandEvent event(wxEVT_CHECKBOX, GetId());
  event.SetEventObject(this);
  event.SetInt(m_value ? 1 : 0);
  ProcessWindowEvent(event);
}

// The paint handlers call this last, because they fill the whole face first and would cover the
// frame.
void OfficeCheckControl::DrawFocus(wxDC& dc) const {
  if (wxWindow::FindFocus() != this) return;
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  dc.SetPen(wxPen(wxColour(10, 118, 211), 1, wxPENSTYLE_DOT));
  dc.DrawRectangle(wxPoint(0, 0), dc.GetSize());
}

DriverUICustomCheckBox::DriverUICustomCheckBox(wxWindow* parent, wxWindowID id, const wxString& label,
                                               const OfficeDriverResourceManager& resources, const wxPoint& pos,
                                               const wxSize& size)
    : OfficeCheckControl(parent, id, label, pos, size, "check") {
  // Has to come before the size is worked out, since that is measured from the checked picture.
  SetBitmaps(officeui::GetScaledBitmap(resources, L"checked_checkbox.png", this),
             officeui::GetScaledBitmap(resources, L"unchecked_checkbox.png", this),
             officeui::GetScaledBitmap(resources, L"checked_checkbox_disabled.png", this),
             officeui::GetScaledBitmap(resources, L"unchecked_checkbox_disabled.png", this));
  if (size == wxDefaultSize) {
    const wxSize picture = m_checked.IsOk() ? m_checked.GetSize() : wxSize(0, 0);
    const int text = label.empty() ? 0 : GetTextExtent(label).x;
    // At 100% scaling a picture 16 wide and a text 60 wide give 16 + 5 + 60 = 81. The height is
    // that of the taller of picture and text line.
    const wxSize best(picture.x + FromDIP(5) + text, std::max(picture.y, label.empty() ? 0 : GetCharHeight()));
    SetInitialSize(best);
    SetMinSize(best);
  }
  Bind(wxEVT_PAINT, &DriverUICustomCheckBox::OnPaint, this);
}

DriverUICustomCheckBox::~DriverUICustomCheckBox() = default;

void DriverUICustomCheckBox::SetBitmaps(const wxBitmap& checked, const wxBitmap& unchecked,
                                        const wxBitmap& checkedDisabled, const wxBitmap& uncheckedDisabled) {
  m_checked = checked;
  m_unchecked = unchecked;
  m_checkedDisabled = checkedDisabled;
  m_uncheckedDisabled = uncheckedDisabled;
}

// Picture and text colour depend on the enabled state, hence the repaint. The answer is true even
// if the state was already the one asked for.
bool DriverUICustomCheckBox::Enable(bool enable) {
  OfficeCheckControl::Enable(enable);
  Refresh();
  return true;
}

const wxBitmap& DriverUICustomCheckBox::CurrentBitmap() const {
  if (GetValue()) return IsEnabled() ? m_checked : m_checkedDisabled;
  return IsEnabled() ? m_unchecked : m_uncheckedDisabled;
}

void DriverUICustomCheckBox::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  const wxSize size = dc.GetSize();
  dc.SetPen(*wxWHITE_PEN);
  dc.SetBrush(*wxWHITE_BRUSH);
  dc.DrawRectangle(0, 0, size.x, size.y);
  const wxBitmap& picture = CurrentBitmap();
  if (picture.IsOk()) dc.DrawBitmap(picture, 0, 0, false);
  const wxString label = GetLabel();
  // An empty label is measured as "X", so the height is still that of a line of text.
  const int th = dc.GetTextExtent(label.empty() ? wxString("X") : label).y;
  // On its white face: a disabled label's grey darkened as far as it must be
  // to read.
  dc.SetTextForeground(IsEnabled() ? *wxBLACK : qvpaint::ReadableText(wxColour(150, 150, 150), *wxWHITE));
  // The checked picture's width is used in every state, so the label does not move when the box is
  // toggled.
  const int x = (m_checked.IsOk() ? m_checked.GetWidth() : 0) + FromDIP(5);
  dc.DrawLabel(label, wxNullBitmap, wxRect(x, (size.y - th) / 2, size.x, size.y), wxALIGN_LEFT | wxALIGN_TOP, -1);
  DrawFocus(dc);
}

DriverUIToggleButton::DriverUIToggleButton(wxWindow* parent, wxWindowID id, const wxString& label,
                                           const wxString& offText, const wxString& onText,
                                           const wxBitmap& offBitmap, const wxBitmap& onBitmap, const wxSize& size)
    : OfficeCheckControl(parent, id, label, wxDefaultPosition, size, "check"),
      m_offText(offText),
      m_onText(onText),
      m_offBitmap(offBitmap),
      m_onBitmap(onBitmap) {
  qvui::SetReaderRole(this, qvui::ReaderRole::ToggleButton);
  // Replaces the name the base constructor took from label: the reader is to hear the text on
  // show, and the control starts as off.
  qvui::SetReaderName(this, offText);
  // Room is kept for the wider of the two texts, so the control need not change its size when it
  // is toggled.
  m_textWidth = std::max(GetTextExtent(offText).x, GetTextExtent(onText).x);
  if (size == wxDefaultSize) {
    const int picture = offBitmap.IsOk() ? offBitmap.GetWidth() : 0;
    const int height = std::max(GetTextExtent(offText).y, GetTextExtent(onText).y);
    const wxSize best(picture + FromDIP(5) + m_textWidth, height);
    SetInitialSize(best);
    SetMinSize(best);
  }
  Bind(wxEVT_PAINT, &DriverUIToggleButton::OnPaint, this);
}

DriverUIToggleButton::~DriverUIToggleButton() = default;

// SetValue calls this after storing the new value, so the reader's name changes together with the
// drawn text.
void DriverUIToggleButton::ValueChanged() { qvui::SetReaderName(this, CurrentText()); }

void DriverUIToggleButton::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  const wxSize size = dc.GetSize();
  dc.SetPen(*wxWHITE_PEN);
  dc.SetBrush(*wxWHITE_BRUSH);
  dc.DrawRectangle(0, 0, size.x, size.y);
  const wxString& text = GetValue() ? m_onText : m_offText;
  const wxBitmap& picture = GetValue() ? m_onBitmap : m_offBitmap;
  dc.SetTextForeground(wxColour(10, 118, 211));
  const wxSize t = dc.GetTextExtent(text);
  const int pw = picture.IsOk() ? picture.GetWidth() : 0;
  const int ph = picture.IsOk() ? picture.GetHeight() : 0;
  // Text and picture are placed from the right edge. At 100% scaling, with a width of 120, a
  // picture 12 wide and a text 60 wide, the text starts at 120 - 12 - 5 - 60 = 43 and the picture
  // at 108.
  dc.DrawLabel(text, wxNullBitmap, wxRect(size.x - pw - FromDIP(5) - t.x, 0, t.x, t.y), wxALIGN_LEFT | wxALIGN_TOP,
               -1);
  // Puts the picture's lower edge level with that of the text: a text 16 high and a picture 12
  // high give a top of 4.
  if (picture.IsOk()) dc.DrawBitmap(picture, size.x - pw, t.y - ph, false);
  DrawFocus(dc);
}

// ---- the flat choice ----------------------------------------------------------------------

DriverUICustomVListBoxComboPopup::~DriverUICustomVListBoxComboPopup() = default;

// An index outside the list gives an empty text and never reaches GetString.
wxString DriverUICustomVListBoxComboPopup::AutlItemText(int index) const {
  return index >= 0 && index < AutlItemCount() ? GetString(index) : wxString();
}

// Works out where a row stands in the list window; a row scrolled out of view answers false and
// leaves rect alone.
bool DriverUICustomVListBoxComboPopup::AutlItemRect(int index, wxRect& rect) const {
  if (index < 0 || index >= AutlItemCount() || !IsRowVisible(static_cast<size_t>(index))) return false;
  int top = 0;
  // The heights are added up from the first visible row: with row 3 on top and rows 30 high, row 5
  // starts at 60.
  for (size_t row = GetVisibleRowsBegin(); row < static_cast<size_t>(index); ++row) top += OnMeasureItem(row);
  rect = wxRect(0, top, GetClientSize().x, OnMeasureItem(static_cast<size_t>(index)));
  return true;
}

DriverUICustomComboBox::DriverUICustomComboBox(wxWindow* parent, wxWindowID id, const wxString& value,
                                               const wxPoint& pos, const wxSize& size, const wxArrayString& choices,
                                               long style) {
  // The list goes in before the items so that they land in it.
  if (!Create(parent, id, value, pos, size, wxArrayString(), style, wxDefaultValidator, "comboBox")) return;
  // The combo box owns the popup once it is set and deletes it; m_list is only a pointer for later
  // access.
  m_list = new DriverUICustomVListBoxComboPopup();
  SetPopupControl(m_list);
  qvui::SetReaderRole(this, qvui::ReaderRole::ComboBox);
  if (!choices.empty()) Append(choices);
  SetValue(value);
  // Only a height left open is replaced by 30; the width stays as the caller gave it.
  if (size.y == -1) {
    const wxSize initial(size.x, FromDIP(30));
    SetInitialSize(initial);
    SetMinSize(initial);
  }
  Bind(wxEVT_MOUSEWHEEL, &DriverUICustomComboBox::OnWheel, this);
  // A pick from the list or by the arrow keys on the face.
  Bind(wxEVT_COMBOBOX, [this](wxCommandEvent& e) {
    TellValue();
    e.Skip();
  });
  TellValue();
}

DriverUICustomComboBox::~DriverUICustomComboBox() = default;

void DriverUICustomComboBox::TellValue() { qvui::SetReaderValue(this, GetValue()); }

// Setting a value from code does not raise the combo box event bound in the constructor, so the
// reader has to be told here. The same goes for SetSelection.
void DriverUICustomComboBox::SetValue(const wxString& value) {
  wxOwnerDrawnComboBox::SetValue(value);
  TellValue();
}

void DriverUICustomComboBox::SetSelection(int item) {
  wxOwnerDrawnComboBox::SetSelection(item);
  TellValue();
}

// Replaces all items. Clearing also empties the value, which the reader is told at once, so a
// caller that wants a choice shown has to select it afterwards.
void DriverUICustomComboBox::SetItems(const wxArrayString& texts) {
  Clear();
  TellValue();
  if (!texts.empty()) Append(texts);
  int widest = 0;
  for (const wxString& t : texts) widest = std::max(widest, GetTextExtent(t).x);
  // Wide enough for the longest text beside the scroll bar: a text of 120, a bar of 17 and 10 on
  // either side make 157.
  SetPopupMinWidth(widest + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this) + 2 * FromDIP(10));
}

void DriverUICustomComboBox::OnDrawItem(wxDC& dc, const wxRect& rect, int item, int) const {
  // The toolkit passes wxNOT_FOUND when the face is painted with nothing selected.
  if (item == wxNOT_FOUND) return;
  const wxString text = GetString(item);
  const wxSize extent = dc.GetTextExtent(text);
  dc.DrawText(text, rect.x + FromDIP(10), rect.y + (rect.height - extent.y) / 2);
}

wxCoord DriverUICustomComboBox::OnMeasureItem(size_t) const { return FromDIP(30); }

wxString DriverUICustomComboBox::AutlItemText(int index) const {
  return index >= 0 && index < AutlItemCount() ? GetString(index) : wxString();
}

wxRect DriverUICustomComboBox::AutlButtonRect() const {
  // GetButtonSize is not a const method, hence the cast. The rectangle takes the button to stand
  // at the right edge, from the top.
  const wxSize button = const_cast<DriverUICustomComboBox*>(this)->GetButtonSize();
  return wxRect(wxPoint(GetClientSize().x - button.x, 0), button);
}

wxWindow* DriverUICustomComboBox::AutlListWindow() const { return m_list ? m_list->GetControl() : nullptr; }

// Passes the wheel to the nearest scrolling ancestor, or to the top-level window if there is none.
// Turning the wheel over the closed box therefore scrolls the page and does not change the choice.
void DriverUICustomComboBox::OnWheel(wxMouseEvent& event) {
  for (wxWindow* w = GetParent(); w; w = w->GetParent()) {
    if (dynamic_cast<wxScrolledWindow*>(w) || w->IsTopLevel()) {
      w->GetEventHandler()->ProcessEvent(event);
      return;
    }
  }
}

// ---- the popup -------------------------------------------------------------------------------

DriverUIPopup::DriverUIPopup(wxWindow* parent, int width, int minHeight)
    : wxPopupTransientWindow(parent, wxBORDER_THEME), m_width(width), m_minHeight(minHeight) {
  officeui::SetColours(this, *wxWHITE);
  m_sizer = new wxBoxSizer(wxHORIZONTAL);
  SetSizer(m_sizer);
}

DriverUIPopup::~DriverUIPopup() = default;

void DriverUIPopup::SetContent(const String& message, const wxBitmap& icon) {
  // The sizer is detached without being deleted so that it can be used again. Clearing it leaves
  // the windows alone, which is why the old icon and text are destroyed by hand after it has let
  // go of them.
  SetSizer(nullptr, false);
  m_sizer->Clear(false);
  if (m_icon) m_icon->Destroy();
  if (m_message) m_message->Destroy();
  const int margin = FromDIP(20);
  m_icon = new wxStaticBitmap(this, wxID_ANY, icon, wxDefaultPosition, wxDefaultSize, 0, "staticBitmap");
  m_sizer->Add(m_icon, 0, wxTOP | wxLEFT, margin);
  m_sizer->AddSpacer(FromDIP(10));
  m_message = new wxStaticText(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, "staticText");
  // No picture takes no room.
  const int iconWidth = icon.IsOk() ? icon.GetWidth() : 0;
  // At 100% scaling a popup 300 wide with a picture 32 wide leaves 300 - (40 + 32 + 10 + 10) = 208
  // for the text. With no room left the message is shown unwrapped.
  const int room = m_width - (2 * margin + iconWidth + FromDIP(10) + FromDIP(10));
  if (room > 0) {
    HardBreakWrapper wrapper;
    wrapper.WrapText(OfficeWindowMeasurer(*m_message), message, room);
    m_message->SetLabelText(wrapper.GetWrappedText());
  } else {
    m_message->SetLabelText(message);
  }
  m_sizer->Add(m_message, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM | wxRIGHT, margin);
  SetSizer(m_sizer, false);
}

// Puts the popup under the parent with their right edges in line. At 100% scaling a parent at x
// 100 and 200 wide with a popup 150 wide gives 100 + 200 - 150 - 1 + 1 = 150. Without a parent the
// present position stays.
wxPoint DriverUIPopup::PopupOrigin() const {
  wxWindow* parent = GetParent();
  if (!parent) return GetPosition();
  const wxPoint at = parent->GetScreenPosition();
  const wxSize size = parent->GetSize();
  return wxPoint(at.x + size.x - m_width - 1 + FromDIP(1), at.y + size.y - 1 + FromDIP(1));
}

void DriverUIPopup::Popup(wxWindow* focus) {
  if (GetParent()) {
    const wxSize fitted = m_sizer->ComputeFittingWindowSize(this);
    // The width is fixed, and the height follows the content but does not go below m_minHeight.
    SetSize(wxSize(m_width, std::max(fitted.y, m_minHeight)));
  }
  Position(PopupOrigin(), wxDefaultSize);
  wxPopupTransientWindow::Popup(focus);
  Layout();
  Refresh();
}

// ---- radio controls ---------------------------------------------------------------------------

OfficeRadioControl::OfficeRadioControl(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                                       const wxSize& size, long style, const wxString& name) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  // Of the caller's style only the group flag is passed on; Group needs it to find where a group
  // begins.
  if (!wxControl::Create(parent, id, pos, size, (style & wxRB_GROUP) | wxBORDER_NONE | wxWANTS_CHARS,
                         wxDefaultValidator, name))
    return;
  SetLabel(label);
  qvui::SetReaderRole(this, qvui::ReaderRole::RadioButton);
  TellChecked(this, false);
  Bind(wxEVT_KEY_DOWN, &OfficeRadioControl::OnKey, this);
  Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) {
    SetFocus();
    e.Skip();
  });
  Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& e) {
    if (GetClientRect().Contains(e.GetPosition())) Click();
    e.Skip();
  });
  // Pointer and focus changes store nothing; they only ask for a repaint, and the look is decided
  // when painting.
  auto repaintOnMouse = [this](wxMouseEvent& e) {
    Refresh();
    e.Skip();
  };
  auto repaintOnFocus = [this](wxFocusEvent& e) {
    Refresh();
    e.Skip();
  };
  Bind(wxEVT_ENTER_WINDOW, repaintOnMouse);
  Bind(wxEVT_LEAVE_WINDOW, repaintOnMouse);
  Bind(wxEVT_SET_FOCUS, repaintOnFocus);
  Bind(wxEVT_KILL_FOCUS, repaintOnFocus);
}

// A group runs from the nearest control with wxRB_GROUP, at or before this one, up to the next one
// that has it; other kinds of sibling are passed over. With A and C flagged among A, B, C, D,
// calling this on B gives A and B, and on D gives C and D.
std::vector<OfficeRadioControl*> OfficeRadioControl::Group() {
  std::vector<OfficeRadioControl*> all;
  if (GetParent())
    for (wxWindow* w : GetParent()->GetChildren())
      if (auto* b = dynamic_cast<OfficeRadioControl*>(w)) all.push_back(b);
  const std::size_t me = static_cast<std::size_t>(std::find(all.begin(), all.end(), this) - all.begin());
  std::size_t first = me;
  while (first > 0 && !all[first]->HasFlag(wxRB_GROUP)) --first;
  std::size_t end = me + 1;
  while (end < all.size() && !all[end]->HasFlag(wxRB_GROUP)) ++end;
  return std::vector<OfficeRadioControl*>(all.begin() + static_cast<std::ptrdiff_t>(first),
                                          all.begin() + static_cast<std::ptrdiff_t>(end));
}

// Checking a control unchecks the rest of its group first, so no two are checked at once. Passing
// false clears just this one and can leave the group with none checked. No event is sent in either
// case.
void OfficeRadioControl::SetValue(bool value) {
  if (value)
    for (OfficeRadioControl* b : Group())
      if (b != this && b->m_value) {
        b->m_value = false;
        TellChecked(b, false);
        b->Refresh();
      }
  TellChecked(this, value);
  if (m_value != value) {
    m_value = value;
    Refresh();
  }
}

// As the toolkit's radio button: checking an unchecked control sends the
// event; a checked one sends nothing.
void OfficeRadioControl::Click() {
  if (m_value) return;
  // The whole group is settled before the event goes out, so a handler reads the final values.
  SetValue(true);
  wxCommandEvent click(wxEVT_RADIOBUTTON, GetId());
  click.SetEventObject(this);
  click.SetInt(1);
  ProcessWindowEvent(click);
}

bool OfficeRadioControl::IsPointerOver() const {
  const wxPoint at = wxGetMousePosition();
  // Walks up from the window under the pointer, so a child window of this control counts as the
  // control itself.
  for (wxWindow* w = wxFindWindowAtPoint(at); w; w = w->GetParent())
    if (w == this) return true;
  return false;
}

// Enter selects as Space does, and both are used up even if the control is already checked. Tab is
// turned into navigation by hand, because wxWANTS_CHARS keeps it from the toolkit's own handling.
void OfficeRadioControl::OnKey(wxKeyEvent& event) {
  const int key = event.GetKeyCode();
  if ((key == WXK_SPACE || key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && !event.HasAnyModifiers()) {
    Click();
    return;
  }
  if (key == WXK_TAB) {
    Navigate(event.ShiftDown() ? wxNavigationKeyEvent::IsBackward : wxNavigationKeyEvent::IsForward);
    return;
  }
  event.Skip();
}
