/*
 * Keeps every tab as a record in m_rows and shows a stretch of them through a few reused row
 * widgets, where widget k stands for record m_top + k. LoadRow carries a record into a widget and
 * StoreRow brings the user's input back, so shown widgets can be newer than their records until
 * they are stored. A pixel offset decides which record is on top; it comes from the outside scroll
 * bar, from keyboard focus or from a request to show a row. Whatever changes m_top or reloads
 * widgets has to store the shown rows first, or typed input is lost. Column widths are read from
 * the header control and passed on to the widgets.
 */
#include "quillset/ui/media/QVUITabText.h"

#include <algorithm>
#include <cstring>

#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include "platform/os/Prompt.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMMSetting.h"
#include "quillset/registry/QVCtrlData.h"
#include "quillset/uitext/Translate.h"
#include "quillset/images/BuiltinImages.h"
#include "quillset/qvmanager/QVUIConfig.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/popup/QVUIPopup.h"
#include "quillset/ui/media/QVTabPresets.h"
#include "quillset/ui/media/QVUIMixedMediaListCtl.h"
#include "quillset/uibase/controls/Measure.h"
#include "quillset/uibase/controls/ReportList.h"
#include "quillset/uibase/controls/TabText.h"
#include "quillset/uibase/controls/TextCtrl.h"
#include "quillset/uibase/controls/KeptSize.h"
#include "quillset/uibase/paint/ThemeColours.h"
#include "quillset/uibase/controls/FocusRepaint.h"
#include "quillset/uibase/controls/ReaderName.h"

namespace {

// The position in this table is the attribute number used throughout: labels, attribute fields and
// choosers are all indexed by it, so the order must not change on its own.
const char* const kAttributeKeys[5] = {"*Font", "*Fontsize", "*Color", "*Rotation", "*Align"};

int ScrollBarHeight(const wxWindow* w) { return wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, w); }

wxFont GuiFont() { return wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT); }

wxBitmap BuiltinBitmap(int id) {
  return GetBuiltinImages().GetBitmapById(id);
}

// One attribute of a row (its font, size, colour, rotation or alignment) as
// the keyboard reaches it: a field over the value the row draws, which it
// draws the same, with a focus ring; Space, Enter, Alt+Down or F4 (or a
// click) open the attribute's chooser.
class AttributeField : public wxWindow {
 public:
  // The field is a child of the row widget, so its position is in the row's coordinates; Open and
  // OnPaint depend on that. It starts at 1 by 1 pixel and gets its real place from
  // PlaceAttributeFields.
  AttributeField(UITabText* row, QVUITabText* owner, int attribute)
      : wxWindow(row, wxID_ANY, wxDefaultPosition, wxSize(1, 1), wxBORDER_NONE, "tabAttribute"),
        m_row(row),
        m_owner(owner),
        m_attribute(attribute) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &AttributeField::OnPaint, this);
    qvui::RepaintOnFocusChange(this);
    // The event is not skipped, so no default mouse handling follows; Open sets the focus itself.
    Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent&) { Open(); });
    Bind(wxEVT_KEY_DOWN, &AttributeField::OnKey, this);
  }

 private:
  void Open() {
    SetFocus();
    const wxPoint at = GetPosition();
    m_owner->OpenChooser(m_row, m_attribute, wxPoint(at.x, at.y));
  }
  void OnKey(wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    const bool plain = !event.HasAnyModifiers();
    // F4, Space and Enter count only without modifiers, and the Down keys only with Alt alone.
    // Other keys are skipped, so Tab and the rest keep their usual effect.
    const bool opens = (plain && (key == WXK_SPACE || key == WXK_RETURN || key == WXK_NUMPAD_ENTER || key == WXK_F4)) ||
                       (event.GetModifiers() == wxMOD_ALT && (key == WXK_DOWN || key == WXK_NUMPAD_DOWN));
    if (!opens) {
      event.Skip();
      return;
    }
    Open();
  }
  void OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    dc.SetBackground(wxBrush(m_row->GetBackgroundColour()));
    dc.Clear();
    // The row's own picture of this place.
    const wxPoint at = GetPosition();
    // DrawRow draws in row coordinates. With the field at (288, 24), an origin of (-288, -24)
    // brings that point of the row to the field's own corner. The origin goes back to zero below
    // because the focus ring is measured from the field.
    dc.SetDeviceOrigin(-at.x, -at.y);
    m_owner->DrawRow(dc, m_row);
    dc.SetDeviceOrigin(0, 0);
    if (FindFocus() == this) {
      dc.SetBrush(*wxTRANSPARENT_BRUSH);
      dc.SetPen(wxPen(qvpaint::TextColourOf(m_owner), 1, wxPENSTYLE_DOT));
      dc.DrawRectangle(wxPoint(0, 0), GetClientSize());
    }
  }

  UITabText* m_row;
  QVUITabText* m_owner;
  int m_attribute;
};

}  // namespace

// The height argument covers the rows alone, and the header's height is added for the window. The
// header has to be built before the rows panel, whose width comes from the widths read back from
// the header.
QVUITabText::QVUITabText(int instance, wxWindow* parent, const wxArrayString& titles, const int widths[3],
                         int height, long style)
    : AUTLListCtrlT<QVUITabText, UIContainer_X>(parent, "QVUITabText", wxDefaultPosition,
                                                wxSize(-1, height + kHeaderHeight), style),
      m_instance(instance),
      m_height(height),
      m_titles(titles) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  qvpaint::SetColours(this, parent->GetBackgroundColour());
  SetFont(GuiFont());
  BuildAttributeLabels();
  QVUISession* session = GetUISession(instance);
  const ZQControlInfo* model = session ? session->GetControlInfo() : nullptr;
  // Without a session or a control info the device counts as having no colour.
  m_colourNames = qvmedia::TabColourNames(model && model->m_bColorDevice);
  MakeBitmaps();
  // Steps of 10 pixels sideways; the vertical rate of 0 leaves vertical movement to
  // ScrollToOffset.
  SetScrollRate(10, 0);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  SetSizer(sizer);

  m_header = new CNListCtrl(this, wxID_ANY, wxPoint(0, 0), wxSize(std::max(parent->GetClientSize().x, 100), kHeaderHeight),
                            wxLC_REPORT | wxLC_NO_SORT_HEADER | wxBORDER_NONE);
  qvpaint::SetColours(m_header, GetBackgroundColour());
  std::vector<int> given;
  // A width of zero or less is replaced by 100.
  for (int i = 0; i < 3; ++i) given.push_back(widths[i] > 0 ? widths[i] : 100);
  m_header->InsertColumns(m_titles, given, 100);
  // The header only names and sizes the columns: no Tab stop.
  m_header->DisableFocusFromKeyboard();
  // The list control may consist of inner windows that could take the focus by themselves, so they
  // are excluded too.
  for (wxWindow* part : m_header->GetChildren()) part->DisableFocusFromKeyboard();
  m_header->Bind(wxEVT_LIST_COL_DRAGGING, &QVUITabText::OnHeaderResize, this);
  m_header->Bind(wxEVT_LIST_COL_END_DRAG, &QVUITabText::OnHeaderResize, this);
  // Read back rather than copied from the arguments, so m_widths holds what the header really uses
  // and has at least three entries.
  ReadHeaderWidths(m_widths);

  const int sum = ColumnsWidth();
  m_rowsPanel = new RowsPanel(this, wxPoint(0, kHeaderHeight), wxSize(sum + 2 * ScrollBarHeight(this), height));
  // The list of the tabs' texts, for a screen reader.
  qvui::SetReaderName(m_rowsPanel, Translate(L"Tab Text"), qvui::ReaderRole::List);
  qvpaint::SetColours(m_rowsPanel, GetBackgroundColour());
  // The panel is placed by hand under the header; the sizer holds only the
  // room the rows take when the editor scrolls by itself.
  sizer->Add(0, 0);

  // The handlers are bound last because they use the header and the rows panel without checking
  // for null.
  Bind(wxEVT_LEFT_DOWN, &QVUITabText::OnLeftDown, this);
  Bind(wxEVT_PAINT, &QVUITabText::OnPaintBackground, this);
  Bind(wxEVT_SIZE, &QVUITabText::OnSize, this);
  // Bound to the panel, so focus changes inside the rows arrive here but those in the header do
  // not.
  m_rowsPanel->Bind(wxEVT_CHILD_FOCUS, &QVUITabText::OnRowFocus, this);
  for (const wxEventTypeTag<wxScrollWinEvent>& type :
       {wxEVT_SCROLLWIN_TOP, wxEVT_SCROLLWIN_BOTTOM, wxEVT_SCROLLWIN_LINEUP, wxEVT_SCROLLWIN_LINEDOWN,
        wxEVT_SCROLLWIN_PAGEUP, wxEVT_SCROLLWIN_PAGEDOWN, wxEVT_SCROLLWIN_THUMBTRACK, wxEVT_SCROLLWIN_THUMBRELEASE})
    Bind(type, &QVUITabText::OnBarScroll, this);
}

// Header, panel, row widgets and attribute fields are child windows that wxWidgets destroys with
// their parent; the vectors only point to them.
QVUITabText::~QVUITabText() = default;

// Without a session the raw key serves as the label. The widest label fixes where the values start
// in every row, so all values line up.
void QVUITabText::BuildAttributeLabels() {
  m_labels.clear();
  QVUISession* session = GetUISession(m_instance);
  wxMemoryDC dc;
  dc.SetFont(GuiFont());
  m_labelWidth = 0;
  for (const char* key : kAttributeKeys) {
    String label = key;
    if (session) session->GetKeyDisplayName(key, label);
    m_labels.push_back(label);
    m_labelWidth = std::max(m_labelWidth, dc.GetTextExtent(label).x);
  }
}

void QVUITabText::MakeBitmaps() {
  m_alignBitmaps.clear();
  m_previewBitmaps.clear();
  // Position i holds the bitmap with id 10145 + i, and in the next list 10150 + i, so the ids must
  // stay consecutive.
  for (int id = 10145; id <= 10147; ++id) m_alignBitmaps.push_back(BuiltinBitmap(id));
  for (int id = 10150; id <= 10158; ++id) m_previewBitmaps.push_back(BuiltinBitmap(id));
}

int QVUITabText::ColumnsWidth() const {
  int sum = 0;
  for (int w : m_widths) sum += w;
  return sum;
}

// Zero until the first widget exists, since the height is derived from that widget's character
// height. Scrolling code takes zero as nothing to move.
int QVUITabText::GetRowHeight() const {
  return m_widgets.empty() ? 0 : qvmedia::TabRowHeight(m_widgets.front()->m_iCharHeight);
}

int QVUITabText::GetVisibleHeight() const {
  const int sum = ColumnsWidth();
  const wxSize client = GetClientSize();
  return qvmedia::VisibleRowsHeight(client.x, client.y, sum, ScrollBarHeight(this));
}

// Gives -1 for null or for a window that is not a row widget.
int QVUITabText::WidgetIndex(const wxWindow* widget) const {
  for (std::size_t k = 0; k < m_widgets.size(); ++k)
    if (m_widgets[k] == widget) return int(k);
  return -1;
}

// ---- rows ---------------------------------------------------------------------------------
QVUITabText::RowsPanel::RowsPanel(wxWindow* parent, const wxPoint& pos, const wxSize& size)
    : wxPanel(parent, wxID_ANY, pos, size, wxTAB_TRAVERSAL | wxBORDER_NONE, "panel") {}

bool QVUITabText::RowsPanel::AcceptsFocus() const { return !GetChildren().empty() && wxPanel::AcceptsFocus(); }

bool QVUITabText::RowsPanel::AcceptsFocusFromKeyboard() const {
  return !GetChildren().empty() && wxPanel::AcceptsFocusFromKeyboard();
}

UITabText* QVUITabText::NewRowWidget() {
  // Asked before the widget is created, because the new child would make the panel non-empty.
  const bool first = m_rowsPanel->GetChildren().empty();
  auto* widget = new UITabText(m_rowsPanel);
  // The first row makes the rows a Tab stop: the editor's Tab chain is
  // built again to take them.
  if (first) m_header->MoveBeforeInTabOrder(m_rowsPanel);
  qvpaint::SetColours(widget, GetBackgroundColour());
  // A reader calls the row's fields by their columns' titles.
  if (m_titles.size() >= 2) {
    qvui::SetReaderName(widget->m_pPageCtrl, m_titles[0]);
    qvui::SetReaderName(widget->m_pTabTextCtrl, m_titles[1]);
  }
  widget->LayoutColumns(m_widths);
  // m_widgets and m_attributeFields grow together, so one index k serves both. The caller still
  // has to load a record into the widget and, for rows after the first, move it into place.
  m_widgets.push_back(widget);
  // After the row's own fields: Tab goes on from its text to its attributes.
  std::array<wxWindow*, 5> fields{};
  for (int a = 0; a < 5; ++a) fields[std::size_t(a)] = new AttributeField(widget, this, a);
  m_attributeFields.push_back(fields);
  return widget;
}

// Null for an unknown widget or an attribute outside 0 to 4, so a caller comparing the result with
// the focused window has to rule out a null focus first.
wxWindow* QVUITabText::GetAttributeField(const UITabText* widget, int attribute) const {
  const int k = WidgetIndex(widget);
  if (k < 0 || attribute < 0 || attribute > 4 || std::size_t(k) >= m_attributeFields.size()) return nullptr;
  return m_attributeFields[std::size_t(k)][std::size_t(attribute)];
}

void QVUITabText::PlaceAttributeFields(UITabText* widget) {
  const int k = WidgetIndex(widget);
  if (k < 0 || std::size_t(k) >= m_attributeFields.size() || m_widths.size() < 2) return;
  const int ch = GetCharHeightForWindow(this);
  // Where a click chooses the attribute: the value and its arrow.
  const int left = m_widths[0] + m_widths[1] + m_labelWidth + 8, width = widget->m_iExtraWidth + 12;
  TabTextStyle style(widget->m_strExtra1, widget->m_strExtra2, widget->m_iExtra1, widget->m_iExtra2,
                     widget->m_iExtra3);
  for (int a = 0; a < 5; ++a) {
    wxWindow* field = m_attributeFields[std::size_t(k)][std::size_t(a)];
    // Choosing a colour needs at least two names, so the colour field (2) is hidden when there are
    // fewer, even if the row shows its other attributes.
    const bool shown = widget->m_bHasExtra && (a != 2 || m_colourNames.size() > 1);
    // With a character height of 16 the fields start at y = 4, 24, 44, 64 and 84, each 16 high
    // with a gap of 4. Sizes are held to at least 1 pixel.
    field->SetSize(left, 4 + a * (ch + 4), std::max(width, 1), std::max(ch, 1));
    field->Show(shown);
    const wxString label = a < int(m_labels.size()) ? m_labels[std::size_t(a)] : wxString();
    qvui::SetReaderName(field, label, qvui::ReaderRole::ComboBox);
    // The attributes follow the first three automation columns, so attribute a is column 3 + a,
    // running from 3 to 7.
    qvui::SetReaderValue(field, qvmedia::AutomationCellText(3 + a, style, m_colourNames));
    field->Refresh();
  }
}

// Here k counts widgets and row counts records. Pairs out of range are ignored, which lets callers
// loop over all widgets even when the last ones lie beyond the final record.
void QVUITabText::LoadRow(int k, int row) {
  if (k < 0 || k >= int(m_widgets.size()) || row < 0 || row >= int(m_rows.size())) return;
  UITabText* w = m_widgets[std::size_t(k)];
  const qvmedia::TabTextRow& r = m_rows[std::size_t(row)];
  // Set before the fields are placed, since PlaceAttributeFields reads it to decide whether they
  // are shown.
  w->m_bHasExtra = r.attributesShown;
  w->SetRowValues(r.tabNumber, r.pageNumber, r.before, r.tabText, r.style.m_szFontName, r.style.m_szFontSize,
                  r.style.m_iRotation, r.style.m_iAlign, r.style.m_iColor);
  PlaceAttributeFields(w);
}

// The way back from widget to record, with the same range checks as LoadRow. It is right only
// while widget k still shows this record, so it must run before m_top changes.
void QVUITabText::StoreRow(int k, int row) {
  if (k < 0 || k >= int(m_widgets.size()) || row < 0 || row >= int(m_rows.size())) return;
  UITabText* w = m_widgets[std::size_t(k)];
  qvmedia::TabTextRow& r = m_rows[std::size_t(row)];
  int tab = 0, rotation = 0, align = 0, colour = 0;
  wxString page, text, font, size;
  bool before = true;
  w->GetRowValues(tab, page, before, text, font, size, rotation, align, colour);
  r.tabNumber = tab;
  r.tabText = text;
  r.pageNumber = page;
  r.before = before;
  // The style is taken only from a widget that shows attributes; otherwise the record keeps the
  // style it had. The text is then the one held by the TabTextLine, replacing the one set above.
  if (w->m_bHasExtra) {
    TabTextLine line;
    line.SetTextAndStyle(text, font, size, rotation, align, colour);
    r.tabText = line.m_szText;
    r.style = line.m_Style;
  }
}

void QVUITabText::StoreShownRows() {
  for (std::size_t k = 0; k < m_widgets.size(); ++k) StoreRow(int(k), m_top + int(k));
}

// Not const, because it first stores what the user has typed in the shown rows. The reference
// lasts until the next AddRow, which may move the vector's contents.
const std::vector<qvmedia::TabTextRow>& QVUITabText::GetRows() {
  StoreShownRows();
  return m_rows;
}

void QVUITabText::EnsureRowWidgets() {
  if (m_rows.empty()) return;
  // One widget has to exist before the row height is known, and the number of widgets wanted
  // depends on that height.
  if (m_widgets.empty()) {
    NewRowWidget();
    LoadRow(0, m_top);
  }
  const int wanted = qvmedia::RowWidgetCount(m_height, GetRowHeight(), int(m_rows.size()));
  const int h = GetRowHeight();
  // Widgets are only added here, never removed; ScrollToOffset hides the ones not needed.
  while (int(m_widgets.size()) < wanted) {
    const int k = int(m_widgets.size());
    UITabText* w = NewRowWidget();
    LoadRow(k, m_top + k);
    w->Move(0, qvmedia::RowWidgetTop(m_top, m_offset, k, h));
  }
}

// The tab number is worked out from the list with m_tabsPerSet, so SetTabsPerSet has to come
// first. The scroll range is not updated here; call RefreshLayout once the rows are added.
void QVUITabText::AddRow(int pageNumber, const String& tabText, const std::vector<StringPair>& list,
                         bool attributesShown, bool before) {
  qvmedia::TabTextRow row;
  row.tabNumber = qvmedia::TabNumberFromList(list, m_tabsPerSet);
  row.tabText = tabText;
  row.pageNumber = IntToString(pageNumber);
  row.attributesShown = attributesShown;
  row.before = before;
  row.style.ReadSettings(list);
  m_rows.push_back(row);
  EnsureRowWidgets();
}

void QVUITabText::RefreshLayout() {
  ReadHeaderWidths(m_widths);
  const int sum = ColumnsWidth();
  m_rowsPanel->SetSize(sum + 2 * ScrollBarHeight(this), m_height);
  LayoutRows();
}

void QVUITabText::OnSize(wxSizeEvent& event) {
  event.Skip();
  // The rows fill the height the editor is given under its header.
  const int rows = std::max(GetClientSize().y - kHeaderHeight, 1);
  // With the row height area unchanged only the header may need a new width. A client height of
  // 222 leaves 200 for the rows; any other value than before may call for more widgets and a new
  // layout.
  if (rows == m_height) {
    const int sum = ColumnsWidth();
    m_header->SetSize(std::max(sum, GetClientSize().x), kHeaderHeight);
    return;
  }
  m_height = rows;
  m_rowsPanel->SetSize(m_rowsPanel->GetSize().x, rows);
  EnsureRowWidgets();
  LayoutRows();
}

// Applies m_widths to the widgets, renews the scroll range and finally places the rows again at
// the offset they already had.
void QVUITabText::LayoutRows() {
  const int h = GetRowHeight();
  const int total = h * int(m_rows.size());
  const int sum = ColumnsWidth();
  m_rowsPanel->SetSize(wxSize(sum, m_rowsPanel->GetSize().y));
  // The header spans the columns, or the editor's width when that is more.
  m_header->SetSize(std::max(sum, GetClientSize().x), kHeaderHeight);
  for (UITabText* w : m_widgets) {
    w->LayoutColumns(m_widths);
    PlaceAttributeFields(w);
    w->Refresh();
  }
  // Without an outside bar the spacer takes the height of all rows, so 10 rows of 100 give 1000,
  // plus a scroll bar's height when the columns are wider than the client area. With an outside
  // bar it has width only.
  int spacer = 0;
  if (!m_scrollBar) {
    spacer = total;
    if (GetClientSize().x < sum) spacer += ScrollBarHeight(this);
  }
  wxSizer* sizer = GetSizer();
  // The spacer is the sizer's last item, first added in the constructor; it is replaced so that
  // spacers do not pile up with each layout. FitInside then takes the virtual size from the sizer.
  if (sizer->GetItemCount() > 0) sizer->Remove(int(sizer->GetItemCount()) - 1);
  sizer->Add(sum, spacer);
  FitInside();
  if (m_scrollBar) UpdateScrollBar(total);
  ScrollToOffset(m_offset);
}

// Called only with a scroll bar set. The bar is hidden when all rows fit in the visible height.
void QVUITabText::UpdateScrollBar(int total) {
  const int visible = GetVisibleHeight();
  m_scrollBar->SetVisibleLength(visible);
  m_scrollBar->Show(visible < total);
  m_scrollBar->SetScrollLength(total);
}

// For an offset of 137 the bar would answer with 13 steps, which is 130; OnBarScroll ignores that
// answer while m_tellingBar is set.
void QVUITabText::TellScrollBar(int offset) {
  if (!m_scrollBar) return;
  // The bar moves in steps of ten: its answer would round the offset the
  // rows already stand at.
  m_tellingBar = true;
  SendScrollThumbTrack(m_scrollBar, offset, wxVERTICAL);
  m_tellingBar = false;
}

// Moves the rows without telling the scroll bar and without limiting the offset. Callers that did
// not get the offset from the bar follow up with TellScrollBar.
void QVUITabText::ScrollToOffset(int offset) {
  const int h = GetRowHeight();
  if (h <= 0) return;
  const int top = qvmedia::TopRowForOffset(offset, h);
  if (top != m_top) {
    // Has to run while m_top is still the old value; afterwards the typed texts would land in the
    // wrong records.
    StoreShownRows();
    m_top = top;
    for (std::size_t k = 0; k < m_widgets.size(); ++k) LoadRow(int(k), m_top + int(k));
  }
  m_offset = offset;
  for (std::size_t k = 0; k < m_widgets.size(); ++k) {
    UITabText* w = m_widgets[k];
    // With 10 records, 5 widgets and m_top at 7, widgets 0 to 2 show records 7 to 9, and widgets 3
    // and 4 are hidden.
    if (m_top + int(k) >= int(m_rows.size())) {
      w->Hide();
      continue;
    }
    w->Move(0, qvmedia::RowWidgetTop(m_top, m_offset, int(k), h));
    w->Show();
    w->Refresh();
  }
}

void QVUITabText::ScrollToRow(int row) {
  const int offset = qvmedia::OffsetForRow(row, GetRowHeight(), GetVisibleHeight());
  ScrollToOffset(offset);
  TellScrollBar(offset);
}

void QVUITabText::EnsureRowVisible(int row) {
  // The test is whether the record has a widget, not whether the whole row can be seen. Having a
  // widget is what ValidatePages needs to hand out a page field.
  if (row >= m_top && row < m_top + int(m_widgets.size())) return;
  ScrollToRow(row);
}

void QVUITabText::OnBarScroll(wxScrollWinEvent& event) {
  // Events from anything but the outside bar, and horizontal ones, go on to the editor's own
  // scrolling.
  if (!m_scrollBar || event.GetEventObject() != m_scrollBar || event.GetOrientation() != wxVERTICAL) {
    event.Skip();
    return;
  }
  if (m_tellingBar) return;
  // The bar's position counts steps of 10 pixels, so step 13 means offset 130.
  ScrollToOffset(m_scrollBar->GetViewStart().y * 10);
}

void QVUITabText::OnRowFocus(wxChildFocusEvent& event) {
  event.Skip();
  // The SetFocus call at the end raises this event again; the flag stops it from scrolling a
  // second time.
  if (m_refocusing) return;
  // Keys walk through every tab: a row reached by Tab or Shift+Tab is
  // scrolled whole into view and keeps the focus in the same field.
  wxWindow* focus = wxWindow::FindFocus();
  // The row widget that holds the focused field, however far up the event
  // names it.
  wxWindow* holder = event.GetWindow();
  while (holder && holder->GetParent() != m_rowsPanel) holder = holder->GetParent();
  const int k = WidgetIndex(holder);
  const int h = GetRowHeight();
  if (k < 0 || h <= 0) return;
  UITabText* w = m_widgets[std::size_t(k)];
  const int row = m_top + k;
  const int top = qvmedia::RowWidgetTop(m_top, m_offset, k, h);
  const int visible = GetVisibleHeight();
  int offset = m_offset;
  // A row cut off at the top is put at the top edge, and one cut off at the bottom is moved up.
  // With 300 visible and rows of 100, a top of 250 ends at 350 and needs scrolling; a row wholly
  // in view leaves the offset alone.
  if (top < 0)
    offset = row * h;
  else if (top + h > visible)
    offset = qvmedia::OffsetForRow(row, h, visible);
  if (offset == m_offset) return;
  ScrollToOffset(offset);
  TellScrollBar(offset);
  // After scrolling, another widget may show the same record: record 6 in widget 3 with m_top at 3
  // is in widget 2 once m_top is 4. The focus has to follow the record, or the user would go on
  // typing in another tab.
  const int now = row - m_top;
  if (now == k || now < 0 || now >= int(m_widgets.size())) return;
  UITabText* target = m_widgets[std::size_t(now)];
  // The page field is the fallback when neither the checkbox nor the text field had the focus; the
  // loop below replaces it if an attribute field had it.
  wxWindow* field = focus == w->m_pCheckBefore   ? static_cast<wxWindow*>(target->m_pCheckBefore)
                    : focus == w->m_pTabTextCtrl ? static_cast<wxWindow*>(target->m_pTabTextCtrl)
                                                 : static_cast<wxWindow*>(target->m_pPageCtrl);
  for (int a = 0; a < 5; ++a)
    if (focus && focus == GetAttributeField(w, a)) field = GetAttributeField(target, a);
  m_refocusing = true;
  field->SetFocus();
  m_refocusing = false;
}

void QVUITabText::OnHeaderResize(wxListEvent& event) {
  event.Skip();
  std::vector<int> widths;
  ReadHeaderWidths(widths);
  if (widths == m_widths) return;
  // Taken before m_widths changes, because the visible height depends on the sum of the columns.
  // If it differs afterwards, the rows are set to the bar's position again.
  const int visible = GetVisibleHeight();
  m_widths = widths;
  LayoutRows();
  if (GetVisibleHeight() != visible && m_scrollBar) ScrollToOffset(m_scrollBar->GetViewStart().y * 10);
}

// ---- what the dialog reads and writes ----------------------------------------------------
void QVUITabText::SetTabNumbers(const std::vector<int>& absolute) {
  // Only the number is changed below, so input in the shown rows is saved first.
  StoreShownRows();
  for (std::size_t i = 0; i < m_rows.size() && i < absolute.size(); ++i)
    m_rows[i].tabNumber = qvmedia::TabNumberInSet(absolute[i], m_tabsPerSet);
  for (std::size_t k = 0; k < m_widgets.size(); ++k) {
    const std::size_t row = std::size_t(m_top) + k;
    if (row >= m_rows.size()) continue;
    // StoreRow copies the tab number from the widget, so the widget needs the new number as well
    // or the next store could bring back the old one.
    m_widgets[k]->m_iRow = m_rows[row].tabNumber;
    m_widgets[k]->Refresh();
  }
}

bool QVUITabText::AreAllStylesEqual() { return qvmedia::AreAllStylesEqual(GetRows()); }

// Only the requested record is stored first, and only if a widget shows it. An index out of range
// empties the list and leaves pageText and before untouched.
void QVUITabText::GetRow(int index, std::vector<StringPair>& list, String& pageText, bool& before) {
  if (index >= m_top && index < m_top + int(m_widgets.size())) StoreRow(index - m_top, index);
  if (index < 0 || index >= int(m_rows.size())) {
    list.clear();
    return;
  }
  const qvmedia::TabTextRow& row = m_rows[std::size_t(index)];
  pageText = row.pageNumber;
  before = row.before;
  qvmedia::RowKeyList(index, m_tabsPerSet, row, list);
}

void QVUITabText::GetRowStyle(int index, std::vector<StringPair>& list) {
  if (index >= m_top && index < m_top + int(m_widgets.size())) StoreRow(index - m_top, index);
  if (index < 0 || index >= int(m_rows.size())) {
    // Unlike GetRow, an index out of range yields the settings of a default style.
    TabTextStyle().WriteSettings(list);
    return;
  }
  m_rows[std::size_t(index)].style.WriteSettings(list);
}

void QVUITabText::ApplyStyleList(const std::vector<StringPair>& list) {
  TabTextStyle style;
  style.ReadSettings(list);
  // Stored before the styles are replaced: the reload below overwrites the widgets from the
  // records, and the texts typed so far must be in them.
  StoreShownRows();
  for (qvmedia::TabTextRow& row : m_rows) row.style = style;
  ReloadVisibleRows();
}

// Overwrites the widgets from the records, so call StoreShownRows first if their input should
// survive.
void QVUITabText::ReloadVisibleRows() {
  for (std::size_t k = 0; k < m_widgets.size(); ++k) {
    LoadRow(int(k), m_top + int(k));
    m_widgets[k]->Refresh();
  }
}

// Affects the page field and the Before box; the tab text and the attribute fields stay as they
// are. The state belongs to the widgets and is not kept in the records.
void QVUITabText::EnableRows(bool enable) {
  for (UITabText* w : m_widgets) {
    w->m_pPageCtrl->Enable(enable);
    w->m_pCheckBefore->Enable(enable);
  }
}

// Appends one entry per tab in row order; what is already in the vector stays.
void QVUITabText::GetPageReferences(std::vector<String>& out) {
  for (const qvmedia::TabTextRow& row : GetRows())
    out.push_back(ZQMMSetting::FormatInsertMarks(row.pageNumber, row.before, 1));
}

// Stores only the page and Before, leaving the record's text and style alone. An unknown widget is
// ignored.
void QVUITabText::CapturePage(UITabText* widget) {
  const int k = WidgetIndex(widget);
  const int row = m_top + k;
  if (k < 0 || row >= int(m_rows.size())) return;
  wxString page;
  bool before = true;
  widget->GetPageAndBefore(page, before);
  m_rows[std::size_t(row)].pageNumber = page;
  m_rows[std::size_t(row)].before = before;
}

// The focus pointer is null when all pages pass. Setting the focus is left to the caller.
bool QVUITabText::ValidatePages(wxTextCtrl*& focus) {
  focus = nullptr;
  const int row = qvmedia::FirstInvalidPageRow(GetRows());
  if (row < 0) return true;
  qvos::ShowPrompt(Translate("Invalid Page Number."), Translate("Error"), wxOK | wxICON_ERROR, this);
  // The failing row may have no widget yet, so it is scrolled in first, and k is worked out
  // afterwards from the new m_top.
  EnsureRowVisible(row);
  const int k = row - m_top;
  if (k >= 0 && k < int(m_widgets.size())) focus = m_widgets[std::size_t(k)]->m_pPageCtrl;
  return false;
}

// Missing columns are filled up with 100, so the result has at least three widths.
void QVUITabText::ReadHeaderWidths(std::vector<int>& widths) {
  widths.clear();
  for (int c = 0; c < m_header->GetColumnCount(); ++c) widths.push_back(m_header->GetColumnWidth(c));
  while (widths.size() < 3) widths.push_back(100);
}
