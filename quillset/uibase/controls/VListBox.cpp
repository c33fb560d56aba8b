/*
 * Shows a copy of the caller's items as rows of one common height, and moves the highlight with
 * the pointer and the arrow keys. SetItems fixes the row height, the count and the selection; the
 * toolkit then calls OnMeasureItem and OnDrawItem for the rows in view. Images must be added
 * before SetItems, because it takes the row size from them. Selection changes made here go through
 * SetSelection, which also tells the screen reader.
 */
#include "quillset/uibase/controls/VListBox.h"

#include <algorithm>

#include <wx/dc.h>
#include <wx/control.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>

#include "quillset/uitext/Translate.h"
#include "quillset/uibase/controls/Events.h"
#include "quillset/uibase/controls/ListBox.h"
#include "quillset/uibase/paint/ThemeColours.h"
#include "quillset/uibase/controls/ReaderName.h"

wxBEGIN_EVENT_TABLE(CNVListBox, wxVListBox)
  EVT_MOTION(CNVListBox::OnMotion)
  EVT_LEFT_UP(CNVListBox::OnLeftUp)
  EVT_CHAR(CNVListBox::OnChar)
wxEND_EVENT_TABLE()

CNVListBox::CNVListBox(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size)
    : AUTLListBoxT(parent, id, pos, size, wxBORDER_NONE | wxLB_OWNERDRAW, "wxVListBox") {
  // Drawing and measuring use this copy, so a later SetFont on the window alone does not change
  // the rows' text.
  m_font = GetFont();
  SetItemCount(0);
  qvui::SetReaderRole(this, qvui::ReaderRole::List);
  qvui::SetReaderRows(this, this);
}

// Ends the registration made in the constructor before the items that the reader's answers are
// taken from go away.
CNVListBox::~CNVListBox() { qvui::SetReaderRows(this, nullptr); }

void CNVListBox::SetSelection(int index) {
  wxVListBox::SetSelection(index);
  qvui::ReaderRowsChanged(this);
}

qvui::ReaderState CNVListBox::ReaderRowState(int row) const {
  qvui::ReaderState state;
  state.selectable = row >= 0 && std::size_t(row) < m_items.size() && m_items[std::size_t(row)].m_bEnabled;
  state.selected = row == GetSelection();
  return state;
}

// Cuts the row to the client area before converting to screen coordinates: a row 20 high at top 90
// in a client area 100 high is reported 10 high. A row out of view gives an empty rectangle.
wxRect CNVListBox::ReaderRowRect(int row) const {
  wxRect r;
  if (row < 0 || !AutlItemRect(row, r)) return wxRect();
  r.Intersect(wxRect(GetClientSize()));
  return r.IsEmpty() ? wxRect() : wxRect(ClientToScreen(r.GetPosition()), r.GetSize());
}

void CNVListBox::SetItems(const std::vector<CNItem>& items, int selection) {
  m_items = items;
  // The first valid image sizes the rows: 16 by 16 gives an image width and a row height of 18.
  for (const wxBitmap& image : m_images) {
    if (image.IsOk()) {
      m_nImageWidth = image.GetWidth() + 2;
      m_nItemHeight = image.GetHeight() + 2;
      break;
    }
  }
  // Without an image the font decides. A height left by an earlier SetItems is not zero and is
  // kept.
  if (m_nItemHeight == 0) {
    wxBitmap bitmap(1, 1);
    wxMemoryDC dc(bitmap);
    dc.SetFont(m_font);
    m_nItemHeight = dc.GetCharHeight() + 2;
  }
  // The height must be known by now, as the toolkit measures rows to lay them out. The selection
  // follows the count, because it is checked against it.
  SetItemCount(m_items.size());
  // Changes the list's own copy, not the caller's: "A & B" is stored as "A && B" and GetShownText
  // turns it back.
  for (CNItem& item : m_items) EscapeMnemonics(item.m_strText);
  SetSelection(selection >= 0 && selection < int(m_items.size()) ? selection : wxNOT_FOUND);
  Refresh();
  qvui::ReaderRowsChanged(this);
}

// Image i is drawn in row i, so a row without a picture needs an invalid bitmap to keep the later
// ones in step.
void CNVListBox::AddImage(const wxBitmap& image) { m_images.push_back(image); }

wxBitmap CNVListBox::GetImage(int index) const {
  if (index < 0 || std::size_t(index) >= m_images.size()) return wxNullBitmap;
  return m_images[index];
}

// The row whose stored text equals m_strCurrent starts at 2, with no room left for an image.
// Others start after it: 18 + 4 = 22, or 4 without images.
int CNVListBox::GetTextOffset(int n) const {
  const wxString text = n >= 0 && std::size_t(n) < m_items.size() ? m_items[n].m_strText : wxString();
  return text == m_strCurrent ? 2 : m_nImageWidth + 4;
}

wxString CNVListBox::AutlItemText(int index) const {
  return index >= 0 && std::size_t(index) < m_items.size() ? m_items[index].m_strText : wxString();
}

// Adds up the heights from the first visible row: with rows 18 high and row 5 on top, row 7 starts
// at 36. A negative index casts to a huge row, which is not visible.
bool CNVListBox::AutlItemRect(int index, wxRect& rect) const {
  if (!IsRowVisible(std::size_t(index))) return false;
  int top = 0;
  for (std::size_t row = GetVisibleRowsBegin(); row < std::size_t(index); ++row) top += OnMeasureItem(row);
  rect = wxRect(0, top, GetClientSize().x, OnMeasureItem(std::size_t(index)));
  return true;
}

// The selection is tested first, so a selected row has the highlight text colour even when it is
// disabled.
wxColour CNVListBox::GetTextColour(std::size_t n) const {
  if (int(n) == GetSelection()) return wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT);
  // An item's own colour wins over the enabled state, as in the plain list;
  // the theme's without either, each as it reads on the list.
  const wxColour background = GetBackgroundColour();
  if (n >= m_items.size()) return qvpaint::ThemeTextOn(background);
  const CNItem& item = m_items[n];
  if (item.m_colText.IsOk()) return qvpaint::ReadableText(item.m_colText, background);
  return item.m_bEnabled ? qvpaint::ThemeTextOn(background) : m_colDisabled;
}

void CNVListBox::OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const {
  dc.SetFont(m_font);
  dc.SetTextForeground(GetTextColour(n));
  const wxBitmap image = GetImage(int(n));
  if (image.IsOk()) dc.DrawBitmap(image, rect.x + 2, rect.y, true);
  dc.DrawText(GetShownText(n), rect.x + GetTextOffset(int(n)), rect.y);
}

wxString CNVListBox::GetShownText(std::size_t n) const {
  // The texts are kept with every "&" doubled.
  return n < m_items.size() ? wxControl::RemoveMnemonics(m_items[n].m_strText) : wxString();
}

wxCoord CNVListBox::OnMeasureItem(size_t) const { return m_nItemHeight; }

// Below the last row the hit test finds nothing and the highlight stays where it was.
void CNVListBox::OnMotion(wxMouseEvent& event) {
  if (!IsPointerInside(this)) return;
  const int row = VirtualHitTest(event.GetY());
  if (row == wxNOT_FOUND) return;
  SetSelection(row);
  event.Skip();
}

// Sends no row: the parent has to read the selection, which pointer motion has already set. A
// release outside the list posts nothing.
void CNVListBox::OnLeftUp(wxMouseEvent& event) {
  event.Skip();
  if (IsPointerInside(this) && GetParent()) PostPopupClosed(GetParent(), ID_DIALOG_OK);
}

void CNVListBox::OnChar(wxKeyEvent& event) {
  int step = 0;
  switch (event.GetKeyCode()) {
    case WXK_UP:
    case WXK_NUMPAD_UP: step = -1; break;
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN: step = 1; break;
    default: event.Skip(); return;
  }
  const int count = int(GetItemCount());
  if (count == 0) return;
  // Stops at both ends: in a list of 5, Down on row 4 stays at 4. With no selection (-1), Down and
  // Up both give row 0, hence the earlier return for an empty list.
  SetSelection(std::max(0, std::min(GetSelection() + step, count - 1)));
}
