/*
 * Draws the model's groups and rows, and turns mouse, key and button events into calls on that
 * model, which calls back through its hooks so that the list can repaint, resize its scroll area
 * and tell screen readers. The arrow buttons are child windows kept in the same order as the
 * groups, so one index serves both. Scrolling works in two ways: with the vertical scroll style
 * the toolkit scrolls by whole rows, otherwise SetScrollOffset sets a pixel offset and painting
 * shifts the rows itself. Selection changes and arrow clicks go on to the parent as command
 * events.
 */
#include "quillset/uibase/controls/GroupedList.h"

#include <algorithm>
#include <cstring>

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/renderer.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include "quillset/uibase/controls/Measure.h"
#include "quillset/uibase/controls/UIBase.h"
#include "quillset/uibase/paint/ThemeColours.h"
#include "quillset/uibase/controls/ReaderName.h"

namespace {

const int kGroupArrowSide = 10;
const int kGroupArrowHead = 5;
const wxColour kGroupArrowColour(100, 100, 100);

// The arrow points down (4) while the group is expanded, right (2) while not.
void ShowGroupArrow(CNBitmapExpandButton* button, bool expanded) {
  button->SetExpanded(expanded);
  button->SetupArrowBitmap(button->GetArrowFlag(), expanded ? 4 : 2, wxSize(kGroupArrowSide, kGroupArrowSide),
                           kGroupArrowHead, kGroupArrowColour, wxSize());
}

CNBitmapExpandButton* MakeGroupArrow(wxWindow* parent, bool expanded) {
  auto* button = new CNBitmapExpandButton;
  button->Create(parent, wxID_ANY, expanded ? 4 : 2, wxSize(kGroupArrowSide, kGroupArrowSide), kGroupArrowHead,
                 wxSize(), kGroupArrowColour, *wxWHITE);
  // The list keeps the keyboard focus.
  button->SetFocusOnClick(false);
  button->SetSize(wxRect(wxPoint(2, 0), button->FromDIP(wxSize(kGroupArrowSide, kGroupArrowSide))));
  ShowGroupArrow(button, expanded);
  return button;
}

// Copies at most `units - 1` UTF-16 units of the text and a terminator.
void CopyGroupedListText(const wxString& text, char16_t* out, std::size_t units) {
  // With no units there is no room even for the terminator, and units - 1 below would wrap around.
  if (units == 0) return;
  const std::u16string u = qvtext::ToUtf16(text);
  // With 4 units, "Group" becomes "Gro" and a terminator.
  const std::size_t n = std::min(u.size(), units - 1);
  std::memcpy(out, u.data(), n * sizeof(char16_t));
  out[n] = u'\0';
}

}  // namespace

wxBEGIN_EVENT_TABLE(CNVerticalHeaderCtrl, wxScrolledWindow)
  EVT_BUTTON(wxID_ANY, CNVerticalHeaderCtrl::OnButton)
  EVT_SIZE(CNVerticalHeaderCtrl::OnSize)
  EVT_PAINT(CNVerticalHeaderCtrl::OnPaint)
  EVT_LEFT_DOWN(CNVerticalHeaderCtrl::OnLeftDown)
  EVT_MOTION(CNVerticalHeaderCtrl::OnMouseMove)
  EVT_LEAVE_WINDOW(CNVerticalHeaderCtrl::OnMouseLeave)
  EVT_CHAR(CNVerticalHeaderCtrl::OnChar)
  EVT_SET_FOCUS(CNVerticalHeaderCtrl::OnSetFocus)
  EVT_KILL_FOCUS(CNVerticalHeaderCtrl::OnKillFocus)
wxEND_EVENT_TABLE()

CNVerticalHeaderCtrl::CNVerticalHeaderCtrl(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                                           int style)
    : AUTLExpandListCtrlT(parent, id, pos, size,
                          wxVSCROLL | wxHSCROLL | ((style & kStyleBorder) ? wxBORDER_SIMPLE : wxBORDER_NONE),
                          "panel"),
      CNGroupedListModel(style),
      groupFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT)) {
  qvui::SetReaderRole(this, qvui::ReaderRole::List);
  qvui::SetReaderRows(this, this);
  fixedWidth = size.x;
  fixedHeight = size.y;
  SetCanFocus(true);  // no child takes the focus from the list
  SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
  // SetFont above has just measured the character height, and the scroll units set next are taken
  // from it.
  rowHeight = m_charHeight;
  SetScrollUnits();
  if (style & (kStyleHScroll | kStyleVScroll)) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // This empty spacer is a placeholder: UpdateVirtualSize replaces it with one as large as the
    // content. Without either scroll style there is no sizer, and UpdateVirtualSize does nothing.
    sizer->Add(0, 0);
    SetSizer(sizer);
  }
}

// The reader was given a plain pointer to this list, so it is withdrawn before the rows go away.
CNVerticalHeaderCtrl::~CNVerticalHeaderCtrl() { qvui::SetReaderRows(this, nullptr); }

wxString CNVerticalHeaderCtrl::ReaderRowText(int row) const {
  if (!RowExists(row)) return wxString();
  int group, item;
  RowToGroupItem(row, group, item);
  const CNGroupRecord& g = groups[std::size_t(group)];
  // An item of -1 stands for the group's header throughout this class.
  return item < 0 ? g.title : wxControl::RemoveMnemonics(g.items[std::size_t(item)].text);
}

qvui::ReaderState CNVerticalHeaderCtrl::ReaderRowState(int row) const {
  qvui::ReaderState state;
  if (!RowExists(row)) return state;
  int group, item;
  RowToGroupItem(row, group, item);
  if (item < 0) {
    state.expandable = true;
    state.expanded = groups[std::size_t(group)].expanded;
  } else {
    state.selectable = true;
    state.selected = IsRowSelected(row);
  }
  return state;
}

wxRect CNVerticalHeaderCtrl::ReaderRowRect(int row) const {
  // The row is cut to the visible client area before it is turned into screen coordinates, so a
  // row scrolled out of sight gives an empty rectangle.
  const wxRect rect = RowRect(row).Intersect(wxRect(GetClientSize()));
  return rect.IsEmpty() ? wxRect() : wxRect(ClientToScreen(rect.GetPosition()), rect.GetSize());
}

int CNVerticalHeaderCtrl::ReaderCurrentRow() const {
  if (RowExists(currentRow)) return currentRow;
  const int group = GetCurrentGroup();
  // The rows of all groups before this one add up to its header's row: after groups showing 4 and
  // 1 rows, the third header is row 5.
  return group >= 0 ? CountRows(group) : -1;
}

// One scroll unit is one row, which is why GetScrollRow can return the view start as a row number.
// A rate of 0 turns scrolling off in that direction.
void CNVerticalHeaderCtrl::SetScrollUnits() {
  SetScrollRate((style & kStyleHScroll) ? RowHeightOrOne() : 0, (style & kStyleVScroll) ? RowHeightOrOne() : 0);
}

bool CNVerticalHeaderCtrl::SetFont(const wxFont& font) {
  const bool changed = wxScrolledWindow::SetFont(font);
  const int height = GetCharHeightForWindow(this);
  // The row height follows the font only when the character height really changes, and the scroll
  // units must change with it or the scroll position would no longer count rows.
  if (height != m_charHeight) {
    m_charHeight = height;
    rowHeight = height;
    SetScrollUnits();
  }
  return changed;
}

// Gives the scrolled area its size by way of a single spacer in the sizer. A direction that does
// not scroll keeps the fixed size from the constructor.
void CNVerticalHeaderCtrl::UpdateVirtualSize(int styleBits) {
  wxSizer* sizer = GetSizer();
  if (!sizer) return;
  const int width = (styleBits & kStyleHScroll) ? GetContentWidth() : fixedWidth;
  const int height = (styleBits & kStyleVScroll) ? GetTotalHeight() : fixedHeight;
  // The old spacer goes first; otherwise the heights would add up with each call.
  if (sizer->GetItemCount() > 0) sizer->Remove(int(sizer->GetItemCount()) - 1);
  sizer->Add(width, height);
  sizer->FitInside(this);
}

// Places the arrows when the list does not scroll by rows. It walks the groups by their visible
// rows, so it must run again after a group opens, closes or scrolls; OnPaint sees to that.
void CNVerticalHeaderCtrl::PositionButtons() {
  int y = firstRowY - scrollOffset;
  for (std::size_t g = 0; g < groups.size() && g < m_buttons.size(); ++g) {
    CNBitmapExpandButton* button = m_buttons[g];
    // An arrow that would begin above clipTop but still reach into the window is parked out of
    // sight, since a child window is not clipped by what the list leaves unpainted.
    if (y + button->GetSize().x + 2 > 0 && y + 2 < clipTop)
      button->Move(3, -20);
    else
      button->Move(3, y + 3);
    y += groups[g].VisibleRows() * rowHeight;
  }
}

void CNVerticalHeaderCtrl::SetScrollOffset(int row) {
  // The argument is a row but the stored offset is in pixels: row 4 at a row height of 15 gives
  // 60.
  const int offset = row * rowHeight;
  if (offset == scrollOffset) return;
  scrollOffset = offset;
  Refresh(true);
}

// Finds the widest line by measuring on a throwaway bitmap. Headers are measured in the group font
// with room for the arrow, items in the list font with their indent of 26; items of closed groups
// do not count.
int CNVerticalHeaderCtrl::GetContentWidth() {
  wxBitmap bitmap(1, 1);
  wxMemoryDC dc(bitmap);
  int widest = 0;
  for (std::size_t g = 0; g < groups.size(); ++g) {
    dc.SetFont(groupFont);
    const wxSize button = g < m_buttons.size() ? m_buttons[g]->GetSize() : wxSize(0, 0);
    widest = std::max(widest, dc.GetTextExtent(groups[g].title).x + button.x + button.y + 5);
    if (!groups[g].expanded) continue;
    dc.SetFont(GetFont());
    for (const CNGroupItem& item : groups[g].items) widest = std::max(widest, dc.GetTextExtent(item.text).x + 26);
  }
  return widest;
}

// A horizontal scroll bar takes height from the rows, so it is subtracted when the content is
// wider than the space beside the vertical bar. With a height of 200, a bar of 17 and rows of 15,
// 12 rows fit instead of 13.
int CNVerticalHeaderCtrl::GetVisibleRowCount() const {
  int height = fixedHeight;
  // GetMetric returns a negative number for a metric it does not know, which must not widen the
  // space.
  const int vbar = std::max(0, wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this));
  if (const_cast<CNVerticalHeaderCtrl*>(this)->GetContentWidth() > fixedWidth - vbar)
    height -= std::max(0, wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, this));
  return height / RowHeightOrOne();
}

int CNVerticalHeaderCtrl::GetScrollRow() const { return GetViewStart().y; }

void CNVerticalHeaderCtrl::ScrollToRow(int row) {
  // Scrolling goes through the same event as dragging the scroll bar, so the toolkit moves the
  // view and the bar together. The position is a row because one unit is one row.
  wxScrollWinEvent event(wxEVT_SCROLLWIN_THUMBTRACK, row, wxVERTICAL);
  event.SetEventObject(this);
  GetEventHandler()->ProcessEvent(event);
}

void CNVerticalHeaderCtrl::NotifySelection() {
  Refresh();
  qvui::ReaderRowsChanged(this);
  if (!GetParent()) return;
  wxCommandEvent event(wxEVT_LISTBOX, 0);
  event.SetEventObject(this);
  GetParent()->GetEventHandler()->ProcessEvent(event);
}

void CNVerticalHeaderCtrl::Clear() {
  // The buttons are child windows, so they are destroyed and not just forgotten. The model's Clear
  // is called by its qualified name, as a plain call would come back here.
  for (CNBitmapExpandButton* button : m_buttons) button->Destroy();
  m_buttons.clear();
  CNGroupedListModel::Clear();
  Refresh();
  qvui::ReaderRowsChanged(this);
}

CNBitmapExpandButton* CNVerticalHeaderCtrl::GetGroupButton(int group) const {
  return group >= 0 && std::size_t(group) < m_buttons.size() ? m_buttons[group] : nullptr;
}

void CNVerticalHeaderCtrl::OnGroupAdded(int group) {
  // Groups are only ever appended, so adding at the end keeps button and group indices equal;
  // OnButton, painting and GetGroupButton rely on it.
  m_buttons.push_back(MakeGroupArrow(this, groups[group].expanded));
  qvui::ReaderRowsChanged(this);
}

void CNVerticalHeaderCtrl::OnItemsChanged(int) { qvui::ReaderRowsChanged(this); }

void CNVerticalHeaderCtrl::OnGroupToggled(int group) {
  if (CNBitmapExpandButton* button = GetGroupButton(group)) ShowGroupArrow(button, groups[group].expanded);
  // Opening or closing a group changes the number of rows and perhaps the widest line, so the
  // scroll area is worked out again.
  UpdateVirtualSize(style);
  Refresh();
  qvui::ReaderRowsChanged(this);
}

void CNVerticalHeaderCtrl::OnRowsDeleted() {
  UpdateVirtualSize(style);
  Refresh();
  qvui::ReaderRowsChanged(this);
}

void CNVerticalHeaderCtrl::OnButton(wxCommandEvent& event) {
  const auto it = std::find(m_buttons.begin(), m_buttons.end(), event.GetEventObject());
  // A button that is not one of the group arrows is left to other handlers.
  if (it == m_buttons.end()) {
    event.Skip();
    return;
  }
  const int group = int(it - m_buttons.begin());
  ToggleGroup(group);
  if (GetParent()) {
    // The parent gets a copy whose id is the group's index and whose source is the list, so it
    // need not know the arrow buttons. The group has already been toggled by then.
    wxCommandEvent passed(event);
    passed.SetId(group);
    passed.SetEventObject(this);
    GetParent()->GetEventHandler()->ProcessEvent(passed);
  }
  // The toggle has updated the size once; this second call takes in any rows the parent's handler
  // changed.
  UpdateVirtualSize(style);
}

void CNVerticalHeaderCtrl::OnSize(wxSizeEvent& event) {
  // A list created with a positive width and height is held to that size, whatever a sizer asks
  // for. If either is not positive, it may be resized freely.
  if (fixedWidth > 0 && fixedHeight > 0) SetSize(fixedWidth, fixedHeight);
  event.Skip();
}

void CNVerticalHeaderCtrl::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  // This shifts the drawing origin by the scroll position. With row scrolling y can therefore
  // start at 0 and count from the top of the whole list; otherwise it starts at the shifted first
  // row.
  DoPrepareDC(dc);
  const bool rowScroll = (style & kStyleVScroll) != 0;
  if (!rowScroll) PositionButtons();
  dc.SetFont(groupFont);
  const int right = GetSize().x + 4;
  // Centres the header text in the row, in the group font; the items use the same offset.
  const int offset = (rowHeight - dc.GetCharHeight()) / 2;
  const int height = GetSize().y;
  int y = rowScroll ? 0 : firstRowY - scrollOffset;
  for (std::size_t g = 0; g < groups.size(); ++g) {
    const CNGroupRecord& group = groups[g];
    const bool last = g + 1 == groups.size();
    CNBitmapExpandButton* button = GetGroupButton(int(g));
    const int buttonWidth = button ? button->GetSize().x : 0;
    if (y >= clipTop) {
      dc.SetPen(wxPen(headerColour, 1));
      for (int line = y; line < y + rowHeight; ++line) dc.DrawLine(0, line, right, line);
      wxString title = group.title;
      if (rowScroll) {
        // A button is a window and does not follow the shifted origin, so the scrolled rows are
        // subtracted: a header at y 150, with 4 rows of 15 scrolled away, puts its arrow at 91.
        if (button) button->Move(button->GetPosition().x, y - GetScrollRow() * rowHeight + 1);
        PadTextToWidth(dc, title, right);
      }
      dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
      dc.SetTextForeground(*wxBLACK);
      dc.SetTextBackground(*wxWHITE);
      dc.DrawText(title, buttonWidth + 5, y + offset);
      // The keyboard's place: the current group, while the list has the focus.
      if (HasFocus() && int(g) == GetCurrentGroup())
        wxRendererNative::Get().DrawFocusRect(this, dc, wxRect(1, y, GetClientSize().x - 2, rowHeight));
    }
    if (style & kStyleSeparators) {
      dc.SetPen(wxPen(lineColour, 1));
      if (y >= clipTop) dc.DrawLine(0, y, right, y);
      if (group.expanded || last) {
        // Under the last group, when it is closed, the line moves up one pixel so that it falls
        // inside the header's own row.
        const int under = y + rowHeight - (last && !group.expanded ? 1 : 0);
        if (under >= clipTop) dc.DrawLine(0, under, right, under);
      }
    }
    if (group.expanded) {
      dc.SetFont(GetFont());
      dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
      dc.SetTextBackground(GetBackgroundColour());
      // The owner's colour, as dark (or light) as it must be to read on the list.
      dc.SetTextForeground(qvpaint::ReadableText(textColour, GetBackgroundColour()));
      PaintItems(dc, group, y + rowHeight, last, right, offset);
      // The next header expects the group font again.
      dc.SetFont(groupFont);
    }
    y += group.VisibleRows() * rowHeight;
    // Only here is y a window position that can pass the bottom edge. With row scrolling the loop
    // must reach every group, because it also moves the arrows.
    if (!rowScroll && y > height) break;
  }
}

// Draws the items of one open group from y downwards. The caller has set the list font,
// transparent text background and text colour, and each highlighted row must put the last two
// back.
void CNVerticalHeaderCtrl::PaintItems(wxDC& dc, const CNGroupRecord& group, int y, bool lastGroup, int right,
                                      int offset) {
  const bool separators = (style & kStyleSeparators) != 0;
  const bool multi = (style & kStyleMultiSelect) != 0;
  const int avail = multi ? std::max(GetContentWidth(), fixedWidth) : GetSize().x;
  dc.SetPen(wxPen(headerColour, 1));
  for (std::size_t i = 0; i < group.items.size(); ++i) {
    // Rows above clipTop are not drawn but still take their height, and the line below one is
    // drawn once it reaches clipTop.
    if (y < clipTop) {
      y += rowHeight;
      if (separators && y >= clipTop) dc.DrawLine(0, y, right, y);
      continue;
    }
    const bool selected = i < group.selected.size() && group.selected[i];
    if ((style & kStyleCheckMarks) && checkBitmap.IsOk() && selected) dc.DrawBitmap(checkBitmap, 6, y + 1, true);
    wxString text = group.items[i].text;
    if (multi && selected) {
      dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
      dc.SetTextBackground(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT));
      dc.SetTextForeground(*wxWHITE);
      // The highlight is only the background of the text, so blanks fill the indent to the left
      // and padding fills the row to the right.
      dc.DrawText(wxString(' ', 9), 0, y + offset);
      PadTextToWidth(dc, text, avail);
    } else if (!(style & kStyleHScroll)) {
      // Text is cut to fit only when the list cannot scroll sideways to show the rest.
      ShortenTextInDC(dc, text, avail - 26);
    }
    dc.DrawText(text, 26, y + offset);
    y += rowHeight;
    // The line under the very last item is drawn in the separator colour and one pixel higher,
    // inside the item's row.
    if (lastGroup && i + 1 == group.items.size()) {
      dc.SetPen(wxPen(lineColour, 1));
      --y;
    }
    if (separators) dc.DrawLine(0, y, right, y);
    if (multi && selected) {
      dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
      dc.SetTextBackground(GetBackgroundColour());
      dc.SetTextForeground(qvpaint::ReadableText(textColour, GetBackgroundColour()));
    }
  }
}

void CNVerticalHeaderCtrl::OnLeftDown(wxMouseEvent& event) {
  // Without multiple selection the list does not treat clicks as its own; the parent decides what
  // they mean.
  if (!(style & kStyleMultiSelect)) {
    if (GetParent()) GetParent()->GetEventHandler()->ProcessEvent(event);
    return;
  }
  // Taking the focus makes a group current in OnSetFocus, so it comes before ClickRow, which may
  // choose another group.
  SetFocus();
  ClickRow(GetScrollRow() + event.GetY() / RowHeightOrOne(), event.ShiftDown(), event.ControlDown());
}

void CNVerticalHeaderCtrl::ClearTip() {
  tipGroup = tipItem = -1;
  SetToolTip(wxString());
}

// Shows a tip for a closed group, listing its items, or for an item whose text is too wide. An
// open group's header and the space below the rows have no target, and so an empty tip.
void CNVerticalHeaderCtrl::OnMouseMove(wxMouseEvent& event) {
  if (event.GetY() < firstRowY) {
    ClearTip();
    return;
  }
  int group, item;
  FindTipTarget(event.GetY(), group, item);
  // The tip is rebuilt only when the mouse reaches another target, not on each motion within a
  // row.
  if (group == tipGroup && item == tipItem) return;
  wxString tip;
  if (group >= 0 && item < 0) {
    wxArrayString values, labels;
    for (const CNGroupItem& entry : groups[group].items) {
      values.Add(entry.text);
      labels.Add(wxString());
    }
    // The labels are measured in the default font (no window: a hidden child
    // would be moved, unshown, each time the list scrolls).
    tip = FormatToolTipText(nullptr, this, labels, values);
    const int width = GetToolTipWidth(nullptr, this, labels, values);
    if (width > 0) SetToolTipMaxWidth(width);
  } else if (group >= 0) {
    const wxString& text = groups[group].items[item].text;
    // The indent of 26 is lost to the text: in a list 200 wide, a text of 174 or more gets a tip.
    if (GetTextExtentForWindow(this, text).x >= GetSize().x - 26) tip = text;
  }
  SetToolTip(tip);
  tipGroup = group;
  tipItem = item;
}

void CNVerticalHeaderCtrl::OnMouseLeave(wxMouseEvent&) { ClearTip(); }

void CNVerticalHeaderCtrl::OnChar(wxKeyEvent& event) {
  if (!HandleKey(event.GetKeyCode(), event.ShiftDown())) event.Skip();
}

void CNVerticalHeaderCtrl::OnSetFocus(wxFocusEvent& event) {
  const int current = GetCurrentGroup();
  // With no current group the first one becomes current, so Space and the arrow keys have a place
  // to start.
  SetCurrentGroup(current >= 0 ? current : 0);
  Refresh();
  event.Skip();
}

void CNVerticalHeaderCtrl::OnKillFocus(wxFocusEvent& event) {
  // This also removes the focus rectangle, but leaves the selection and currentRow as they are.
  SetCurrentGroup(-1);
  Refresh();
  event.Skip();
}

wxRect CNVerticalHeaderCtrl::RowRect(int row) const {
  // The result is in client coordinates: with firstRowY 0 and rows of 15, row 5 after scrolling 3
  // rows lies at 30. It may be negative or below the window.
  const int top = firstRowY + row * rowHeight - GetScrollPixels();
  return wxRect(0, top, GetClientSize().x, rowHeight);
}

long CNVerticalHeaderCtrl::RowState(int row) const {
  int group, item;
  RowToGroupItem(row, group, item);
  // A header's state lies above the low byte, so the callers' masks on the low byte do not hide
  // it; bit 25 is added when the group is open.
  if (item < 0) return (1L << 24) | (groups[group].expanded ? (1L << 25) : 0);
  return IsRowSelected(row) ? long(autl::kLvisSelected) : 0;
}

bool CNVerticalHeaderCtrl::AutlIsRowEntry(long row) const {
  if (!RowExists(row)) return false;
  int group, item;
  RowToGroupItem(int(row), group, item);
  return item >= 0;
}

// Answers one list-view message. A case that can answer returns with handled true; one with a bad
// row, a missing or short buffer or an unknown message breaks out to the end, where handled
// becomes false. Records are copied out of the buffer, filled in and copied back.
long CNVerticalHeaderCtrl::AutlListViewQuery(unsigned message, unsigned long wParam, long lParam, void* buffer,
                                             std::size_t bytes, bool& handled) {
  handled = true;
  const long row = long(wParam);
  switch (message) {
    case autl::kLvmGetItemCount: return GetRowCount();
    case autl::kLvmGetTopIndex: return GetScrollRow();
    case autl::kLvmGetSelectedCount: return (style & kStyleMultiSelect) ? GetSelectedCount() : 0;
    case autl::kLvmGetItemRect:
      if (RowExists(row) && buffer && bytes >= sizeof(autl::Rect32))
        return autl::WriteRect(RowRect(int(row)), buffer, bytes);
      break;
    case autl::kLvmGetSubItemRect: {
      if (!RowExists(row) || !buffer || bytes < sizeof(autl::Rect32)) break;
      autl::Rect32 asked;
      // The caller's rectangle carries the question on entry: top names the column and left the
      // part wanted. The same buffer then receives the answer.
      std::memcpy(&asked, buffer, sizeof asked);
      if (asked.top != 0 && asked.top != 1) break;
      wxRect r = RowRect(int(row));
      int group, item;
      RowToGroupItem(int(row), group, item);
      // For a header this part is the arrow, so only the horizontal extent is narrowed to the
      // button.
      if (asked.left == 4 && item < 0) {
        if (CNBitmapExpandButton* button = GetGroupButton(group)) {
          r.x = button->GetPosition().x;
          r.width = button->GetSize().x;
        }
      }
      return autl::WriteRect(r, buffer, bytes);
    }
    case autl::kLvmGetItemState:
      if (RowExists(row)) {
        const long state = RowState(int(row));
        // The caller's mask applies to the low byte only; the bits above it are returned even for
        // a mask of 0.
        return (state & lParam & 0xFF) | (state & ~0xFFL);
      }
      break;
    case autl::kLvmGetItemW: {
      if (!buffer || bytes < sizeof(autl::ListViewItem)) break;
      autl::ListViewItem record;
      std::memcpy(&record, buffer, sizeof record);
      // The row comes from the record here, not from wParam.
      if (!RowExists(record.item)) break;
      int group, item;
      RowToGroupItem(record.item, group, item);
      if (record.mask & 1) {
        // The text follows the record in the same buffer. It gets the smaller of the space left
        // and the caller's limit, and a negative limit counts as 0: with a limit of 260 but room
        // for 10, 9 units and a terminator are written.
        const std::size_t room = (bytes - sizeof record) / sizeof(char16_t);
        const std::size_t units = std::min<std::size_t>(room, std::size_t(std::max(record.textMax, 0)));
        const wxString& text = item < 0 ? groups[group].title : groups[group].items[item].text;
        // One spare unit keeps the area from being empty when units is 0.
        std::vector<char16_t> area(units + 1);
        CopyGroupedListText(text, area.data(), units);
        std::memcpy(static_cast<char*>(buffer) + sizeof record, area.data(), units * sizeof(char16_t));
      }
      if (record.mask & 8) {
        const long state = RowState(record.item);
        record.state = std::uint32_t((state & record.stateMask & 0xFF) | (state & ~0xFFL));
      }
      std::memcpy(buffer, &record, sizeof record);
      return 1;
    }
    case autl::kLvmHasRow:
      if (RowExists(row)) return 1;
      break;
    case autl::kLvmRowQuery:
      // An existing row is answered with 0 but handled stays true, which tells it apart from a
      // missing row.
      if (RowExists(row)) return 0;
      break;
    case autl::kLvmGetColumnW: {
      if (wParam != 0 || !buffer || bytes < sizeof(autl::ListViewColumn)) break;
      autl::ListViewColumn column;
      std::memcpy(&column, buffer, sizeof column);
      column.format = 2;
      column.width = 0;
      if (column.mask & 4) {
        const std::size_t room = (bytes - sizeof column) / sizeof(char16_t);
        const std::size_t units = std::min<std::size_t>(room, std::size_t(std::max(column.textMax, 0)));
        // The name needs five units and a terminator; with less room the text is left out
        // altogether.
        if (units > 5) autl::CopyText("Group", static_cast<char*>(buffer) + sizeof column, units * sizeof(char16_t));
      }
      std::memcpy(buffer, &column, sizeof column);
      return 1;
    }
    default: break;
  }
  handled = false;
  return 0;
}
