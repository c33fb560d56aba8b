/*
 * Keeps a popup's rows twice: m_items holds what the owner gave, m_shown the text and colours
 * drawn, and Rebuild derives the second from the first. Append alone changes nothing on screen
 * until Rebuild runs. Pointer moves and arrow keys go through SetSelection, so the reader is told
 * of the new highlight, while a click queues an event for the parent. Painting reads m_shown; the
 * enabled state, lookups and the popup's width read m_items.
 */
#include "quillset/uibase/controls/ListBox.h"

#include <algorithm>

#include <wx/dc.h>
#include <wx/settings.h>

#include "quillset/uibase/controls/Events.h"
#include "quillset/uibase/controls/Measure.h"
#include "quillset/uibase/controls/TextArrow.h"
#include "quillset/uibase/paint/ThemeColours.h"
#include "quillset/uibase/controls/ReaderName.h"

wxBEGIN_EVENT_TABLE(CNListBox, wxVListBox)
  EVT_MOTION(CNListBox::OnMotion)
  EVT_LEFT_UP(CNListBox::OnLeftUp)
  EVT_CHAR(CNListBox::OnChar)
wxEND_EVENT_TABLE()

CNListBox::CNListBox(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size)
    : wxVListBox(parent, id, pos, size, wxBORDER_NONE, "listBox") {
  SetItemCount(0);
  qvui::SetReaderRole(this, qvui::ReaderRole::List);
  qvui::SetReaderRows(this, this);
}

// Undoes the constructor's registration in the destructor's body, while m_shown and the row
// methods can still answer.
CNListBox::~CNListBox() { qvui::SetReaderRows(this, nullptr); }

// Hides the base's method rather than overriding it, so a call through a wxVListBox reference
// moves the highlight without telling the reader.
void CNListBox::SetSelection(int index) {
  wxVListBox::SetSelection(index);
  qvui::ReaderRowsChanged(this);
}

wxString CNListBox::ReaderRowText(int row) const {
  // The row shows its text as it stands.
  return row >= 0 && row < GetShownCount() ? m_shown[std::size_t(row)].text : wxString();
}

qvui::ReaderState CNListBox::ReaderRowState(int row) const {
  qvui::ReaderState state;
  state.selectable = IsItemEnabled(row);
  state.selected = row == GetSelection();
  return state;
}

// Screen coordinates, empty for a row scrolled out of view. Rows share one height, so with row 3
// at the top and a height of 18, row 5 starts at 36; the intersection trims a row cut off by the
// bottom edge.
wxRect CNListBox::ReaderRowRect(int row) const {
  if (row < 0 || row >= GetShownCount() || !IsRowVisible(std::size_t(row))) return wxRect();
  const int height = GetItemHeight();
  const wxRect r = wxRect(0, (row - int(GetVisibleRowsBegin())) * height, GetClientSize().x, height)
                       .Intersect(wxRect(GetClientSize()));
  return r.IsEmpty() ? wxRect() : wxRect(ClientToScreen(r.GetPosition()), r.GetSize());
}

void CNListBox::Append(const wxString& text) {
  CNItem item;
  item.m_strText = text;
  m_items.push_back(item);
}

void CNListBox::SetItems(const std::vector<CNItem>& items, int selection) {
  m_items = items;
  Rebuild(selection);
}

void CNListBox::Rebuild(int selection) {
  if (m_items.empty()) return;
  m_shown.clear();
  // Colours given by SetItemTextColour and SetItemBackgroundColour live only in m_shown, so they
  // are lost here.
  for (const CNItem& item : m_items) {
    Shown s;
    s.text = item.m_strText;
    s.bg = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
    // A null colour stands for the theme's text colour, settled when drawn; an item's own colour
    // wins even over the disabled one.
    s.fg = item.m_bEnabled ? wxNullColour : m_colDisabled;
    if (item.m_colText.IsOk()) s.fg = item.m_colText;
    m_shown.push_back(s);
  }
  SetItemCount(m_shown.size());
  if (selection != -1 && selection < int(m_shown.size())) {
    // The base's method is called so that the reader hears once, from the notice at the end, and
    // not twice.
    wxVListBox::SetSelection(selection);
    ScrollToRow(selection);
  }
  Refresh();
  qvui::ReaderRowsChanged(this);
}

// An index outside the list, -1 included, counts as enabled.
bool CNListBox::IsItemEnabled(int index) const {
  return index < 0 || index >= int(m_items.size()) || m_items[index].m_bEnabled;
}

void CNListBox::SetItemEnabled(int index, bool enabled) {
  if (index < 0 || index >= int(m_items.size())) return;
  m_items[index].m_bEnabled = enabled;
  if (index < int(m_shown.size())) {
    m_shown[index].fg = enabled ? wxNullColour : m_colDisabled;
    RefreshRow(index);
  }
}

void CNListBox::SetItemTextColour(int index, const wxColour& colour) {
  if (index < 0 || index >= int(m_items.size()) || index >= int(m_shown.size())) return;
  m_shown[index].fg = colour;
  RefreshRow(index);
}

void CNListBox::SetItemBackgroundColour(int index, const wxColour& colour) {
  if (index < 0 || index >= int(m_items.size()) || index >= int(m_shown.size())) return;
  m_shown[index].bg = colour;
  RefreshRow(index);
}

wxString CNListBox::GetString(int index) const {
  return index >= 0 && index < int(m_items.size()) ? m_items[index].m_strText : wxString();
}

// Exact comparison; among duplicates the lowest index wins, and -1 means not found.
int CNListBox::FindString(const wxString& text) const {
  for (std::size_t i = 0; i < m_items.size(); ++i)
    if (m_items[i].m_strText == text) return int(i);
  return -1;
}

// The two extra pixels leave one above and one below the text, which OnDrawItem draws at rect.y +
// 1.
int CNListBox::GetItemHeight() const { return GetCharHeightForWindow(this) + 2; }

// Stops at both ends without wrapping, and disabled rows are not skipped. With nothing selected
// (-1), either arrow lands on row 0.
void CNListBox::MoveSelection(int delta) {
  const int count = int(GetItemCount());
  if (count == 0) return;
  SetSelection(std::max(0, std::min(GetSelection() + delta, count - 1)));
}

// On entry size.x is the least text width and size.y is height added to the rows'. With size (0,
// 4), three rows of 18, a widest text of 80 and a scroll bar of 16, the width is 80 + 16 + 10 =
// 106 and the height asked for 3 * 18 + 4 = 58.
void CNListBox::FitPopupRect(wxPoint& pos, wxSize& size, int anchorHeight) {
  int width = size.x;
  for (const CNItem& item : m_items) width = std::max(width, GetTextExtentForWindow(this, item.m_strText).x);
  if (width == 0) width = 60;
  width += std::max(0, wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this)) + 10;
  int height = int(m_items.size()) * GetItemHeight() + size.y;
  const int x = ClampPopupX(pos.x, width);
  const int y = PlacePopupY(x, pos.y, anchorHeight, height);
  pos = wxPoint(x, y);
  size = wxSize(width, height);
}

wxColour CNListBox::GetShownTextColour(int index) const {
  // A row's own colour (the theme's when it has none) as it reads on the row.
  return qvpaint::ReadableText(m_shown[index].fg, m_shown[index].bg);
}

void CNListBox::OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const {
  if (n >= m_shown.size()) return;
  const bool selected = IsSelected(n);
  dc.SetTextForeground(selected ? wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT)
                                : GetShownTextColour(int(n)));
  dc.SetFont(GetFont());
  dc.DrawText(m_shown[n].text, rect.x + 2, rect.y + 1);
}

wxCoord CNListBox::OnMeasureItem(size_t) const { return GetItemHeight(); }

void CNListBox::OnDrawBackground(wxDC& dc, const wxRect& rect, size_t n) const {
  if (n >= m_shown.size()) return;
  const bool selected = IsSelected(n);
  dc.SetBrush(wxBrush(selected ? wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT) : m_shown[n].bg));
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.DrawRectangle(rect);
}

void CNListBox::OnMotion(wxMouseEvent& event) {
  if (!IsPointerInside(this)) return;
  // With row 4 at the top, a height of 18 and the pointer at y 40, this gives 4 + 2 = 6. Below, an
  // unchanged row is left alone so the reader isn't told again at every pixel.
  const int index = int(GetVisibleRowsBegin()) + event.GetY() / std::max(1, GetItemHeight());
  if (index >= 0 && index < int(GetItemCount()) && index != GetSelection()) SetSelection(index);
}

void CNListBox::OnLeftUp(wxMouseEvent& event) {
  event.Skip();
  if (m_bNotifyOnClick && IsPointerInside(this) && GetParent()) PostPopupClosed(GetParent(), ID_DIALOG_OK);
}

void CNListBox::OnChar(wxKeyEvent& event) {
  switch (event.GetKeyCode()) {
    case WXK_UP:
    case WXK_NUMPAD_UP: MoveSelection(-1); return;
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN: MoveSelection(1); return;
    default: event.Skip();
  }
}

bool IsPointerInside(wxWindow* window) {
  if (!window) return false;
  const wxPoint p = window->ScreenToClient(wxGetMousePosition());
  return window->HitTest(p) == wxHT_WINDOW_INSIDE;
}

// The event is copied into the target's queue, so the caller's handler finishes before the target
// acts on it, for instance by closing the popup.
void PostPopupClosed(wxWindow* target, int id) {
  if (!target) return;
  wxCommandEvent event(EVT_CNPOPUP_CLOSED, id);
  target->GetEventHandler()->AddPendingEvent(event);
}
