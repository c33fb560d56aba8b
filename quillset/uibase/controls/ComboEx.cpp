/*
 * Wraps a read-only owner-drawn combo in a framed panel and keeps three things in step: the
 * panel's item list, the combo's strings and one drawing object per item. Opening and closing are
 * reported synchronously to the panel, which tells its own parent, asks about item availability on
 * opening and measures the list anew. An accepted choice travels as a selection event followed by
 * a text event; the panel uses the first to allow or refuse the second. Hidden items keep their
 * index in all three lists but are drawn with no height, skipped by the keys and left out of the
 * rows told to a screen reader.
 */
#include "quillset/uibase/controls/ComboEx.h"

#include <algorithm>

#include <wx/control.h>
#include <wx/dcclient.h>
#include <wx/renderer.h>
#include <wx/log.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "quillset/uitext/Translate.h"
#include "quillset/uibase/controls/Events.h"
#include "quillset/uibase/controls/Measure.h"
#include "quillset/uibase/paint/ThemeColours.h"
#include "quillset/uibase/controls/ReaderName.h"

namespace {

// The trace mask of the owner-drawn combo's drawing lines.
const char* const kComboExTrace = "comboex";

// The metric is -1 where the platform has none, so a fixed width stands in and the margins never
// turn negative.
int ComboExEdgeX(const wxWindow* window) {
  const int edge = wxSystemSettings::GetMetric(wxSYS_EDGE_X, window);
  return edge > 0 ? edge : 2;
}

// The fallback of 16 keeps room for a scroll bar in the list width where the platform gives no
// metric.
int ComboExScrollBarWidth(const wxWindow* window) {
  const int width = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, window);
  return width > 0 ? width : 16;
}

// The room the field frame takes on each side of the combo.
constexpr int kComboExFrame = 2;
// The inner native combo's window id.
constexpr int kComboExInnerId = 10000;

wxString ComboExEscaped(wxString text) {
  EscapeMnemonics(text);
  return text;
}

}  // namespace

ComboBoxItem::ComboBoxItem(const wxString& text) : m_strName(text) {}

ComboBoxItem::~ComboBoxItem() = default;

ComboBoxItem* NewComboBoxItem() { return new ComboBoxItem(wxString()); }

// Draws one entry, for the list rows as well as for the closed field. The text is centred in
// height: in a row 20 high, text 14 high starts 3 below the top. The bitmap goes at the left edge,
// in the room that RefreshItemMargins adds to m_nMargin.
bool ComboBoxItem::OnDrawItem(wxDC& dc, const wxRect& rect, bool selected) const {
  if (m_font.IsOk()) dc.SetFont(m_font);
  // An item's own colour (or the theme's) as it reads on the list.
  wxColour text = qvpaint::ReadableText(m_colText, wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
  if (selected) text = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT);
  dc.SetTextForeground(text);
  // The name holds "&&" for a shown "&", as a label does.
  const wxString shown = wxControl::RemoveMnemonics(m_strName);
  const wxSize extent = dc.GetTextExtent(shown);
  dc.DrawText(shown, rect.x + m_nMargin, rect.y + (rect.height - extent.y) / 2);
  if (m_bitmap.IsOk()) dc.DrawBitmap(m_bitmap, rect.x + 2, rect.y + 1, true);
  return true;
}

wxBEGIN_EVENT_TABLE(ComboBoxEx, wxOwnerDrawnComboBox)
  EVT_KEY_DOWN(ComboBoxEx::OnKeyDown)
  EVT_LEFT_DOWN(ComboBoxEx::OnLeftDown)
  EVT_COMBOBOX_DROPDOWN(wxID_ANY, ComboBoxEx::OnNativeDropDown)
  EVT_COMBOBOX_CLOSEUP(wxID_ANY, ComboBoxEx::OnNativeCloseUp)
  EVT_COMBOBOX(wxID_ANY, ComboBoxEx::OnNativeSelection)
wxEND_EVENT_TABLE()

ComboBoxEx::ComboBoxEx(CNComboBoxEx* parent, int id, const wxString& value, const wxPoint& pos, const wxSize& size,
                       long style, const wxValidator& validator, const wxString& name)
    : m_owner(parent) {
  wxOwnerDrawnComboBox::Create(parent, id, value, pos, size, 0, nullptr, style, validator, name);
  m_list = new ComboBoxExList;
  SetPopupControl(m_list);
  qvui::SetReaderRole(this, qvui::ReaderRole::ComboBox);
}

ComboBoxEx::~ComboBoxEx() { wxLogTrace(kComboExTrace, "Destroying Combox ownerdrawn %d", int(GetCount())); }

// Gives null for an index outside the list, including -1 for no selection, so callers test the
// result and not the index.
ComboBoxItem* ComboBoxEx::GetItemObject(int index) const {
  return index >= 0 && index < int(m_objects.size()) ? m_objects[index].get() : nullptr;
}

// Takes ownership in either case: an item that finds no place is deleted, so the caller must not
// use it after a bad index.
void ComboBoxEx::SetItemObject(int index, ComboBoxItem* item) {
  if (index >= 0 && index < int(m_objects.size()))
    m_objects[index].reset(item);
  else
    delete item;
}

// Takes ownership of the item. The string and the object go in at the same clamped index, because
// drawing and the reader look up the object by the string's index; a lone Insert would shift the
// two against each other.
void ComboBoxEx::InsertItem(int index, const wxString& text, ComboBoxItem* item) {
  index = std::max(0, std::min(index, int(m_objects.size())));
  Insert(text, unsigned(index));
  m_objects.emplace(m_objects.begin() + index, item);
}

// Removes the string and its object together, for the same reason that InsertItem adds both.
void ComboBoxEx::DeleteItem(int index) {
  if (index < 0 || index >= int(m_objects.size())) return;
  Delete(unsigned(index));
  m_objects.erase(m_objects.begin() + index);
}

bool ComboBoxEx::IsItemDisabled(int index) const {
  return index >= 0 && index < int(GetCount()) && !m_owner->IsItemEnabled(index);
}

bool ComboBoxEx::IsItemHidden(int index) const { return m_owner && m_owner->IsItemHidden(index); }

// Looks strictly beyond from, so -1 going down finds the first shown item and the count going up
// finds the last. With 5 items and 3 hidden, going down from 2 gives 4, and from 4 gives -1.
int ComboBoxEx::NextShownItem(int from, bool up) const {
  const int count = int(GetCount());
  for (int next = from + (up ? -1 : 1); next >= 0 && next < count; next += up ? -1 : 1)
    if (!IsItemHidden(next)) return next;
  return -1;
}

// With the list open only the highlight moves and the choice waits for acceptance; with it closed
// the item is selected at once.
void ComboBoxEx::Highlight(int index) {
  m_nHighlighted = index;
  if (IsPopupShown() && m_list)
    m_list->Highlight(index);
  else
    SetSelection(index);
}

void ComboBoxEx::MoveHighlight(bool up) {
  // Hidden items are stepped over; at either end the highlight stays. The
  // open list's highlight may have followed the pointer since it was drawn.
  const int from = IsPopupShown() && m_list ? m_list->GetHighlightedItem() : m_nHighlighted;
  const int next = NextShownItem(from, up);
  if (next >= 0) Highlight(next);
}

// Returns true for each movement key even when nothing moved, for instance at an end of the list,
// so that the callers treat the key as used and do not pass it on.
bool ComboBoxEx::MoveHighlightByKey(int key) {
  switch (key) {
    case WXK_HOME:
    case WXK_NUMPAD_HOME:
    case WXK_END:
    case WXK_NUMPAD_END: {
      const bool end = key == WXK_END || key == WXK_NUMPAD_END;
      const int index = NextShownItem(end ? int(GetCount()) : -1, end);
      if (index >= 0) Highlight(index);
      return true;
    }
    case WXK_UP:
    case WXK_NUMPAD_UP: MoveHighlight(true); return true;
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN: MoveHighlight(false); return true;
    default: return false;
  }
}

void ComboBoxEx::SetDroppedWidth(int width) {
  m_droppedWidth = width;
  SetPopupMinWidth(width);
}

void ComboBoxEx::DropDown() {
  // The parent is told before the popup opens, so that its availability query and the new widths
  // and margins are in place when the list is first drawn.
  TellParentDropDown(1);
  Popup();
}

void ComboBoxEx::Select(int index) {
  wxOwnerDrawnComboBox::Select(index);
  TellReaderValue();
}

void ComboBoxEx::DoSetValue(const wxString& value, int flags) {
  wxOwnerDrawnComboBox::DoSetValue(value, flags);
  TellReaderValue();
}

// The item's name is used only while the field really shows that item's string; any other value is
// told as it stands. Both Select and DoSetValue end here, so the reader hears the value whichever
// way it was set.
void ComboBoxEx::TellReaderValue() {
  // The field draws the chosen item's name with each "&" once.
  const int index = GetSelection();
  const ComboBoxItem* item = GetItemObject(index);
  const bool chosen = item && index < int(GetCount()) && GetString(unsigned(index)) == GetValue();
  qvui::SetReaderValue(this, chosen ? wxControl::RemoveMnemonics(item->GetName()) : GetValue());
}

wxCoord ComboBoxEx::OnMeasureItem(size_t item) const {
  // A hidden item takes no room in the list.
  if (m_owner->IsItemHidden(int(item))) return 0;
  return m_itemHeight > 0 ? m_itemHeight : GetCharHeightForWindow(this) + 2;
}

// Paints both the closed field and the list rows; the field is handed to the panel, which draws it
// without the item's bitmap.
void ComboBoxEx::OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const {
  if (flags & wxODCB_PAINTING_CONTROL) {
    m_owner->DrawSelectionField(dc, rect, item, flags);
    return;
  }
  if (item == -1) return;
  ComboBoxItem* object = GetItemObject(item);
  if (!object) return;
  if (object->m_colBack != wxColour(0, 255, 0)) object->m_colBack = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
  const bool selected = (flags & wxODCB_PAINTING_SELECTED) != 0;
  wxLogTrace(kComboExTrace, "Item %ud-%d", unsigned(item), flags);
  // Painting records the highlighted row, so m_nHighlighted also follows moves that did not pass
  // through Highlight.
  if (selected) m_nHighlighted = item;
  object->OnDrawItem(dc, rect, selected);
}

void ComboBoxEx::OnDrawBackground(wxDC& dc, const wxRect& rect, int item, int flags) const {
  if (!(flags & wxODCB_PAINTING_CONTROL)) {
    wxOwnerDrawnComboBox::OnDrawBackground(dc, rect, item, flags);
    return;
  }
  // The field keeps the window colour while focused; the focus shows as a
  // focus rectangle around the text instead of a highlight fill.
  dc.SetClippingRegion(rect);
  dc.SetBrush(wxBrush(wxSystemSettings::GetColour(IsEnabled() ? wxSYS_COLOUR_WINDOW : wxSYS_COLOUR_BTNFACE)));
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.DrawRectangle(rect);
}

// Sends 1 for opening and 0 for closing in the extra long. ProcessEvent runs the panel's
// OnDropDown before this returns, and callers that open the list rely on that.
void ComboBoxEx::TellParentDropDown(long open) {
  if (!GetParent()) return;
  wxCommandEvent event(EVT_CNCOMBOEX_DROPDOWN, 0);
  event.SetExtraLong(open);
  event.SetEventObject(this);
  GetParent()->GetEventHandler()->ProcessEvent(event);
}

void ComboBoxEx::OnKeyDown(wxKeyEvent& event) {
  const int key = event.GetKeyCode();
  // Enter and Escape are the list's own; Tab moves on as in any dialog.
  if (key == WXK_RETURN || key == WXK_NUMPAD_ENTER || key == WXK_ESCAPE || key == WXK_TAB) {
    event.Skip();
    return;
  }
  if (IsPopupShown()) {
    // Keys that do not move the highlight are left to the toolkit.
    if (!MoveHighlightByKey(key)) event.Skip();
    return;
  }
  // Space and the toolkit's own drop-down keys (Alt+Down, F4) open the list.
  if (key == WXK_SPACE || IsKeyPopupToggle(event)) DropDown();
  // Every other key on the closed list is consumed.
}

// Skipping lets the toolkit open the list after this handler has ended, so the parent is again
// told first, as in DropDown.
void ComboBoxEx::OnLeftDown(wxMouseEvent& event) {
  event.Skip();
  TellParentDropDown(1);
}

void ComboBoxEx::OnNativeDropDown(wxCommandEvent& event) {
  // The choice at opening is kept for OnNativeSelection, which compares the accepted item with it.
  m_remembered = GetSelection();
  m_nHighlighted = m_remembered;
  event.Skip();
}

void ComboBoxEx::OnNativeCloseUp(wxCommandEvent& event) {
  TellParentDropDown(0);
  event.Skip();
}

// Replaces the toolkit's selection event with a selection and a text event of its own. Accepting
// the item that was chosen at opening ends here without a Skip, so the panel hears nothing of it.
void ComboBoxEx::OnNativeSelection(wxCommandEvent& event) {
  // The selection event sent below comes back through this same event table; while sending it is
  // only passed on to the panel, or it would be handled again without end.
  if (m_sending) {
    event.Skip();
    return;
  }
  // The list's accepted item; the item chosen already is no change.
  const int accepted = event.GetInt();
  if (accepted == m_remembered) return;
  m_remembered = m_nHighlighted = wxID_NONE;
  const wxString text = accepted >= 0 && accepted < int(GetCount()) ? GetString(unsigned(accepted)) : wxString();
  if (accepted >= 0 && accepted < int(GetCount())) SetSelection(accepted);
  m_sending = true;
  wxCommandEvent chosen(wxEVT_COMBOBOX, GetId());
  chosen.SetEventObject(this);
  chosen.SetInt(accepted);
  chosen.SetString(text);
  // The selection event must go before the text event: it makes the panel's OnComboSelection lift
  // or set the suppression that OnTextChanged then reads. In the other order the report of a new
  // choice would be dropped.
  HandleWindowEvent(chosen);
  wxCommandEvent changed(wxEVT_TEXT, GetId());
  changed.SetEventObject(this);
  changed.SetInt(accepted);
  changed.SetString(text);
  HandleWindowEvent(changed);
  m_sending = false;
}

wxBEGIN_EVENT_TABLE(ComboBoxExList, wxVListBoxComboPopup)
  EVT_KEY_DOWN(ComboBoxExList::OnListKeyDown)
  EVT_MOTION(ComboBoxExList::OnListMotion)
wxEND_EVENT_TABLE()

ComboBoxExList::~ComboBoxExList() { qvui::SetReaderRows(this, nullptr); }

// The reader's role and rows are attached only after the base has created the window; the
// destructor takes the rows away again, as this object itself supplies them.
bool ComboBoxExList::Create(wxWindow* parent) {
  if (!wxVListBoxComboPopup::Create(parent)) return false;
  qvui::SetReaderRole(this, qvui::ReaderRole::List);
  qvui::SetReaderRows(this, this);
  return true;
}

void ComboBoxExList::OnPopup() {
  wxVListBoxComboPopup::OnPopup();
  // A reader hears the open list by the combo's name, its rows as they are now.
  if (ComboBoxEx* owner = Owner()) qvui::SetReaderName(this, qvui::GetReaderName(owner));
  qvui::ReaderRowsChanged(this);
}

void ComboBoxExList::Highlight(int item) {
  // The qualified call moves only the highlight of the list box; the popup class's own
  // SetSelection would also record the item as the chosen value.
  wxVListBox::SetSelection(item);
  qvui::ReaderRowsChanged(this);
}

ComboBoxEx* ComboBoxExList::Owner() const { return dynamic_cast<ComboBoxEx*>(m_combo); }

// A reader's rows count shown items only. With items 0 to 4 and item 1 hidden, row 1 is item 2:
// item 0 uses up row 0, and item 1 is passed without counting. A negative row or one past the end
// gives -1.
int ComboBoxExList::ItemAtRow(int row) const {
  const ComboBoxEx* owner = Owner();
  const int count = owner ? int(owner->GetCount()) : 0;
  for (int item = 0; item < count && row >= 0; ++item)
    if (!owner->IsItemHidden(item) && row-- == 0) return item;
  return -1;
}

// The inverse of ItemAtRow: with item 1 hidden, item 2 is row 1, and item 1 itself gives -1.
int ComboBoxExList::RowOfItem(int item) const {
  const ComboBoxEx* owner = Owner();
  if (!owner || item < 0 || item >= int(owner->GetCount()) || owner->IsItemHidden(item)) return -1;
  int row = 0;
  for (int before = 0; before < item; ++before)
    if (!owner->IsItemHidden(before)) ++row;
  return row;
}

// Must count by the same rule as ItemAtRow, so that each row below this count has an item.
int ComboBoxExList::ReaderRowCount() const {
  const ComboBoxEx* owner = Owner();
  int rows = 0;
  for (int item = 0; owner && item < int(owner->GetCount()); ++item)
    if (!owner->IsItemHidden(item)) ++rows;
  return rows;
}

wxString ComboBoxExList::ReaderRowText(int row) const {
  // The text the row is drawn with.
  const ComboBoxEx* owner = Owner();
  const int item = ItemAtRow(row);
  if (!owner || item < 0) return wxString();
  const ComboBoxItem* object = owner->GetItemObject(item);
  return object ? wxControl::RemoveMnemonics(object->GetName()) : owner->GetString(unsigned(item));
}

qvui::ReaderState ComboBoxExList::ReaderRowState(int row) const {
  qvui::ReaderState state;
  const int item = ItemAtRow(row);
  const ComboBoxEx* owner = Owner();
  const CNComboBoxEx* box = owner ? dynamic_cast<const CNComboBoxEx*>(owner->GetParent()) : nullptr;
  // Separators are told as not selectable. Without a CNComboBoxEx around the combo there are no
  // marks to ask, and each existing row counts as selectable.
  state.selectable = item >= 0 && (!box || box->IsSelectable(item));
  // This follows the highlight in the open list, not the choice accepted last.
  state.selected = item >= 0 && item == GetHighlightedItem();
  return state;
}

// In screen coordinates and cut to the visible part of the list; a row scrolled out of view gives
// an empty rectangle.
wxRect ComboBoxExList::ReaderRowRect(int row) const {
  const int item = ItemAtRow(row);
  if (item < 0 || !IsRowVisible(std::size_t(item))) return wxRect();
  const wxRect r = GetItemRect(std::size_t(item)).Intersect(wxRect(GetClientSize()));
  return r.IsEmpty() ? wxRect() : wxRect(ClientToScreen(r.GetPosition()), r.GetSize());
}

int ComboBoxExList::ReaderCurrentRow() const { return RowOfItem(GetHighlightedItem()); }

void ComboBoxExList::OnListKeyDown(wxKeyEvent& event) {
  // The open list holds the keyboard: its moves are the combo's.
  ComboBoxEx* owner = Owner();
  // Keys with a modifier, and those that move nothing, go on to the toolkit's list, which handles
  // accepting and closing.
  if (owner && !event.HasAnyModifiers() && owner->MoveHighlightByKey(event.GetKeyCode())) return;
  event.Skip();
}

void ComboBoxExList::OnListMotion(wxMouseEvent& event) {
  // The toolkit's list moves the highlight under the pointer; a reader follows.
  OnMouseMove(event);
  event.Skip(false);
  qvui::ReaderRowsChanged(this);
}

wxBEGIN_EVENT_TABLE(CNComboBoxEx, CNComboBoxBase)
  wx__DECLARE_EVT1(EVT_CNCOMBOEX_DROPDOWN, wxID_ANY, wxCommandEventHandler(CNComboBoxEx::OnDropDown))
  EVT_TEXT(wxID_ANY, CNComboBoxEx::OnTextChanged)
  EVT_COMBOBOX(wxID_ANY, CNComboBoxEx::OnComboSelection)
wxEND_EVENT_TABLE()

CNComboBoxEx::CNComboBoxEx(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style) {
  // The panel window has to exist before the inner combo can be created as its child.
  Create(parent, id, pos, size);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  // A read-only drop-down list inside a field frame drawn here: the combo
  // draws none of its own under every toolkit.
  m_pCombo = new ComboBoxEx(this, kComboExInnerId, wxString(), wxPoint(kComboExFrame, kComboExFrame), size,
                            (style & ~wxBORDER_MASK) | wxBORDER_NONE | wxCB_READONLY, wxDefaultValidator, "comboBox");
  sizer->Add(m_pCombo, 0, wxFIXED_MINSIZE | wxALL, kComboExFrame);
  Bind(wxEVT_PAINT, &CNComboBoxEx::OnPaintFrame, this);
  // The combo fills the panel inside the frame, whatever size it is given.
  Bind(wxEVT_SIZE, [this](wxSizeEvent&) {
    // Leaves the frame's width free on each side: a client area of 120 by 24 gives the combo 116
    // by 20 at (2, 2). A panel too small to leave any room keeps the combo at its last size.
    const wxRect inside = wxRect(wxPoint(0, 0), GetClientSize()).Deflate(kComboExFrame);
    if (m_pCombo && inside.width > 0 && inside.height > 0) m_pCombo->SetSize(inside);
    Refresh();
  });
  // The frame shows the focus and the enabled state of the combo.
  auto refresh = [this](wxFocusEvent& event) {
    event.Skip();
    Refresh();
  };
  m_pCombo->Bind(wxEVT_SET_FOCUS, refresh);
  m_pCombo->Bind(wxEVT_KILL_FOCUS, refresh);
  SetSizer(sizer);
  sizer->SetSizeHints(this);
  m_nBitmapWidth = m_nBitmapHeight = 0;
}

CNComboBoxEx::~CNComboBoxEx() = default;

// The caller owns the result until it passes it to InsertItem. The margin holds no room for
// bitmaps yet; RefreshItemMargins adds that when the list opens or closes.
ComboBoxItem* CNComboBoxEx::MakeItemObject(const wxString& name) const {
  auto* item = new ComboBoxItem(name);
  item->m_nMargin = 2 * ComboExEdgeX(this);
  item->m_font = GetFont();
  item->m_bOwnerDrawn = true;
  return item;
}

// The list is as wide as the combo or as its widest text with edges and scroll bar, whichever is
// more, plus the bitmaps. With an edge of 2, text of 100, a scroll bar of 16 and bitmaps taking
// 18, the text needs 4 + 100 + 16 + 4 = 124; for a combo 90 wide the list becomes 142.
void CNComboBoxEx::UpdateDroppedWidth() {
  if (!m_pCombo) return;
  const int list = 2 * ComboExEdgeX(this) + GetMaxItemWidth() + ComboExScrollBarWidth(this) + 4;
  m_pCombo->SetDroppedWidth(std::max(m_pCombo->GetSize().x, list) + m_nBitmapWidth);
}

// The first bitmap found sets the size for the whole list, so bitmaps are expected to be equally
// large. The 2 added is the gap beside it, and without bitmaps both sizes are 0.
void CNComboBoxEx::MeasureBitmaps() {
  m_nBitmapWidth = m_nBitmapHeight = 0;
  if (!m_pCombo) return;
  for (int i = 0; i < int(m_pCombo->GetCount()); ++i) {
    ComboBoxItem* item = m_pCombo->GetItemObject(i);
    if (item && item->m_bitmap.IsOk()) {
      m_nBitmapWidth = item->m_bitmap.GetWidth() + 2;
      m_nBitmapHeight = item->m_bitmap.GetHeight() + 2;
      return;
    }
  }
}

// Gives rows without a bitmap the same margin as those with one, so that the texts line up.
void CNComboBoxEx::RefreshItemMargins() {
  if (!m_pCombo) return;
  for (int i = 0; i < int(m_pCombo->GetCount()); ++i)
    if (ComboBoxItem* item = m_pCombo->GetItemObject(i)) item->m_nMargin = 2 * ComboExEdgeX(this) + m_nBitmapWidth;
}

void CNComboBoxEx::DrawSelectionField(wxDC& dc, const wxRect& rect, int index, int flags) const {
  ComboBoxItem* stored = m_pCombo ? m_pCombo->GetItemObject(index) : nullptr;
  if (!stored) return;
  // A temporary item is drawn so that the stored one keeps its list margin, which includes the
  // bitmap room; the field has no bitmap and uses the plain margin.
  ComboBoxItem shown(stored->GetName());
  shown.m_colText = stored->m_colText;
  shown.m_nMargin = 2 * ComboExEdgeX(this);
  shown.m_font = GetFont();
  shown.m_colBack = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
  // A disabled combo overrides the item's own colour, so this has to come after that colour was
  // copied.
  if (!m_pCombo->IsEnabled()) shown.m_colText = wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT);
  // The text keeps its own colour on the field; a focused field gets a focus
  // rectangle around it.
  shown.OnDrawItem(dc, rect, false);
  if ((flags & wxODCB_PAINTING_SELECTED) && m_pCombo->HasFocus()) {
    wxRect focus = rect;
    focus.Deflate(1);
    wxRendererNative::Get().DrawFocusRect(m_pCombo, dc, focus, 0);
  }
}

void CNComboBoxEx::OnPaintFrame(wxPaintEvent&) {
  wxPaintDC dc(this);
  int flags = 0;
  if (m_pCombo && m_pCombo->HasFocus()) flags |= wxCONTROL_FOCUSED;
  if (!IsEnabled() || (m_pCombo && !m_pCombo->IsEnabled())) flags |= wxCONTROL_DISABLED;
  wxRect frame(wxPoint(0, 0), GetClientSize());
  // The frame follows the combo's actual rectangle, so it stays tight around it even when the
  // panel is larger.
  if (m_pCombo) frame = m_pCombo->GetRect().Inflate(kComboExFrame);
  wxRendererNative::Get().DrawTextCtrl(this, dc, frame, flags);
}

int CNComboBoxEx::Append(const wxString& text, bool enabled) {
  // The base goes first: it yields the index for the combo's entry, and UpdateDroppedWidth
  // measures the base's list, which must hold the new text by then.
  const int index = CNComboBoxBase::Append(text, enabled);
  if (m_pCombo) {
    UpdateDroppedWidth();
    ComboBoxItem* item = MakeItemObject(ComboExEscaped(text));
    item->m_colText = enabled ? wxNullColour : m_colDisabledText;
    m_pCombo->InsertItem(index, text, item);
  }
  return index;
}

void CNComboBoxEx::SetItemText(int index, const wxString& text, bool updateWidth) {
  CNComboBoxBase::SetItemText(index, text, updateWidth);
  if (!m_pCombo) return;
  UpdateDroppedWidth();
  const wxString escaped = ComboExEscaped(text);
  // The text is changed by deleting and inserting the combo's entry at the same index. That can
  // lose the selection, so it is noted first and set again afterwards.
  const bool wasSelected = m_pCombo->GetSelection() == index;
  m_pCombo->DeleteItem(index);
  m_pCombo->InsertItem(index, escaped, MakeItemObject(escaped));
  if (wasSelected) m_pCombo->SetSelection(index);
}

void CNComboBoxEx::Delete(int index) {
  if (index < 0 || index >= GetCount()) return;
  // The base list shrinks first, so the width worked out at the end no longer counts the deleted
  // text. Clear also comes through here for each item, which empties the combo as well.
  CNComboBoxBase::Delete(index);
  if (!m_pCombo) return;
  m_pCombo->DeleteItem(index);
  UpdateDroppedWidth();
}

// Changes the stored drawing object in place, so the combo's strings and selection stay untouched
// and a repaint is enough.
void CNComboBoxEx::SetItemEnabled(int index, bool enabled) {
  CNComboBoxBase::SetItemEnabled(index, enabled);
  if (ComboBoxItem* item = m_pCombo ? m_pCombo->GetItemObject(index) : nullptr) {
    item->m_colText = enabled ? wxNullColour : m_colDisabledText;
    m_pCombo->Refresh();
  }
}

// The position must lie from 0 to the item count; both callers check this. The base list, the
// separator mark and the combo's entry are updated together, as each uses the same index.
void CNComboBoxEx::InsertSeparatorItem(int pos, const wxString& text) {
  CNItem item;
  item.m_strText = text;
  m_items.insert(m_items.begin() + pos, item);
  m_separators.push_back(pos);
  if (m_pCombo) m_pCombo->InsertItem(pos, text, MakeItemObject(text));
  m_separatorTexts.Add(text);
}

// Positions count the separators inserted earlier in the same call and must ascend, because marks
// already set are not moved.
void CNComboBoxEx::InsertSeparators(const std::vector<int>& positions) {
  const wxString text = MakeSeparatorText();
  for (int pos : positions)
    if (pos >= 0 && pos <= GetCount()) InsertSeparatorItem(pos, text);
}

void CNComboBoxEx::InsertTitledSeparators(const std::vector<int>& positions, const wxArrayString& titles) {
  // Positions and titles are paired by index, so lists of different length insert nothing at all.
  if (positions.empty() || positions.size() != titles.size()) return;
  for (std::size_t i = 0; i < positions.size(); ++i)
    if (positions[i] >= 0 && positions[i] <= GetCount())
      InsertSeparatorItem(positions[i], MakeTitledSeparatorText(titles[i]));
}

void CNComboBoxEx::SetItemColour(int index, const wxColour& colour) { CNComboBoxBase::SetItemColour(index, colour); }

void CNComboBoxEx::SetItemBitmap(int index, const wxBitmap& bitmap) {
  // Only stores the bitmap. The margins and the list width take it in when OnDropDown next
  // measures.
  if (ComboBoxItem* item = m_pCombo ? m_pCombo->GetItemObject(index) : nullptr) item->m_bitmap = bitmap;
}

void CNComboBoxEx::SetItemHeight(int height) {
  if (m_pCombo) m_pCombo->SetItemHeightForAll(height);
}

void CNComboBoxEx::UpdateText() {
  if (!m_pCombo) return;
  // A selection outside the combo's entries, such as -1, clears the field.
  const bool valid = m_nSelection >= 0 && m_nSelection < int(m_pCombo->GetCount());
  m_pCombo->SetSelection(valid ? m_nSelection : wxNOT_FOUND);
}

// Runs before OnTextChanged for the same choice and decides whether that one reports. With item 1
// selected, picking separator 3 leaves m_nSelection at 1, UpdateText shows item 1 again and the
// report stays off.
void CNComboBoxEx::OnComboSelection(wxCommandEvent& event) {
  const int index = event.GetInt();
  if (IsSelectable(index)) {
    m_nSelection = index;
    m_bSuppressReport = false;
  } else {
    UpdateText();
    m_bSuppressReport = true;
  }
  event.Skip();
}

// Passes on one text event per accepted choice, under the panel's id instead of the inner combo's.
// It is queued, so the owner's handler runs after the combo has finished with the choice.
void CNComboBoxEx::OnTextChanged(wxCommandEvent& event) {
  event.SetId(GetId());
  if (m_bSuppressReport) return;
  event.SetEventObject(this);
  if (GetParent()) GetParent()->GetEventHandler()->AddPendingEvent(event);
  m_bSuppressReport = true;
}

// The parent hears of the drop-down first, so items it changes in that handler are covered by the
// availability query and by the measuring below. The query is made on opening only. Both events
// carry the id 0, so a handler tells combos apart by the event object.
void CNComboBoxEx::OnDropDown(wxCommandEvent& event) {
  event.Skip();
  if (wxWindow* parent = GetParent()) {
    wxCommandEvent dropDown(EVT_CNCOMBO_DROPDOWN, event.GetId());
    dropDown.SetEventObject(this);
    parent->GetEventHandler()->ProcessEvent(dropDown);
    if (event.GetExtraLong() != 0) QueryItemAvailability();
    wxCommandEvent state(event.GetExtraLong() != 0 ? EVT_CNTEXTARROW_TOGGLED : EVT_CNPOPUP_CLOSED, 0);
    state.SetEventObject(this);
    parent->GetEventHandler()->ProcessEvent(state);
  }
  // Measuring the bitmaps comes first, because the list width and the margins are both worked out
  // from m_nBitmapWidth.
  MeasureBitmaps();
  UpdateDroppedWidth();
  RefreshItemMargins();
}
