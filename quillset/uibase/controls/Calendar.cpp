/*
 * Lays out, paints and operates a one-month calendar and the popup window that holds it. The date
 * lives in m_year, m_month (0 to 11) and m_day; painting, hit testing and the automation items all
 * derive cell positions from it through DayCellOrigin, using metrics the constructor measures
 * once. Mouse and keys change the date through SelectDay or the month steps, and Choose closes the
 * popup with an OK or cancel id, leaving the date to be read by GetDate. Clock and week start come
 * from replaceable sources.
 */
#include "quillset/uibase/controls/Calendar.h"

#include <algorithm>

#include <wx/dcbuffer.h>
#include <wx/settings.h>

#include "framework/Seam.h"
#include "quillset/uitext/Translate.h"
#include "quillset/uibase/controls/Combo.h"
#include "quillset/uibase/controls/Events.h"
#include "quillset/uibase/controls/Measure.h"
#include "quillset/uibase/controls/KeptSize.h"

namespace {

wxDateTime CalendarSystemNow() { return wxDateTime::Now(); }

// The locale's first day of the week, 0 Monday ... 6 Sunday.
int CalendarLocaleWeekStart() {
  wxDateTime::WeekDay first = wxDateTime::Sun;
  if (!wxDateTime::GetFirstWeekDay(&first)) first = wxDateTime::Sun;
  // wxDateTime counts from Sunday as 0: Sunday becomes (0 + 6) % 7 = 6 and Monday (1 + 6) % 7 = 0.
  return (int(first) + 6) % 7;
}

// The clock and week start set in place of the system's; none: the system's.
qv::Seam<wxDateTime (*)()> g_dateClock;
qv::Seam<int (*)()> g_weekStart;
// In wxDateTime's numbering, 0 for Sunday, unlike the week start sources. It is shared by all
// calendars, and each newly constructed one sets it again.
int g_firstWeekDay = 0;

int CalendarDaysIn(int year, int month) {
  return wxDateTime::GetNumberOfDays(static_cast<wxDateTime::Month>(month), year);
}

wxFont CalendarFont() { return wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT); }

// A month arrow: repeats while held and takes the focus when pressed.
CNBitmapExpandButton* MonthButton(wxWindow* parent, int direction, const wxPoint& pos, const wxString& tip) {
  auto* button = new CNBitmapExpandButton;
  button->Create(parent, wxID_ANY, direction, wxSize(10, 10), 4, wxSize(0, 0), *wxBLACK,
                 wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
  // The position arrives already scaled, while the size is scaled here, once the button has a
  // window to scale for.
  button->SetSize(wxRect(pos, button->FromDIP(wxSize(10, 10))));
  button->SetAutoRepeat(true);
  button->SetFocusOnClick(true);
  button->SetToolTip(tip);
  return button;
}

}  // namespace

wxDateTime DateClockNow() { return g_dateClock ? g_dateClock() : CalendarSystemNow(); }
void SetDateClock(wxDateTime (*now)()) { g_dateClock.Set(now); }
// The source is asked when a calendar is constructed, so a change does not reach calendars that
// already exist. It must answer 0 for Monday up to 6 for Sunday.
void SetWeekStartSource(int (*source)()) { g_weekStart.Set(source); }

wxBEGIN_EVENT_TABLE(CNCalendarCtrl, CNPopup)
  EVT_PAINT(CNCalendarCtrl::OnPaint)
  EVT_KEY_DOWN(CNCalendarCtrl::OnKeyDown)
  EVT_KEY_UP(CNCalendarCtrl::OnKeyUp)
  EVT_MOTION(CNCalendarCtrl::OnMouseMove)
  EVT_LEFT_DOWN(CNCalendarCtrl::OnLeftDown)
wxEND_EVENT_TABLE()

int CNCalendarCtrl::FirstWeekDay() { return g_firstWeekDay; }

// Measures the twelve month names with a four-digit year, so the width holds for whichever month
// is shown and the popup need not resize.
int CNCalendarCtrl::TitleWidthFor(const wxWindow* window) {
  WindowTextMeasurer measurer(window);
  int width = 0;
  for (int m = 0; m < 12; ++m) {
    const wxString name = wxDateTime::GetMonthName(static_cast<wxDateTime::Month>(m), wxDateTime::Name_Full);
    width = std::max(width, measurer.TextWidth("      " + name + " " + "9999" + "      "));
  }
  return width + wxWindow::FromDIP(48, window);
}

int CNCalendarCtrl::CellWidthFor(const wxWindow* window) {
  WindowTextMeasurer measurer(window);
  int widest = 0;
  for (int d = 0; d < 7; ++d)
    widest = std::max(widest, measurer.TextWidth(wxDateTime::GetWeekDayName(
                                  static_cast<wxDateTime::WeekDay>(d), wxDateTime::Name_Abbr)));
  int width = widest + 2 * measurer.TextWidth(" ");
  width = std::max(width, measurer.TextWidth(" 99 "));
  width = std::max(width, wxWindow::FromDIP(30, window));
  // The columns are widened until the title fits: with a title of 300, a margin of 8 and a start
  // of 40, 288 and 295 are too narrow, and 42 gives 302.
  const int title = TitleWidthFor(window);
  const int margin = wxWindow::FromDIP(8, window);
  while (7 * width + margin < title) ++width;
  return width;
}

CNCalendarCtrl::CNCalendarCtrl(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size) {
  CNPopup::Create(parent, id, pos, size, wxTAB_TRAVERSAL);
  // wxAutoBufferedPaintDC in OnPaint requires this background style.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  SetFont(CalendarFont());
  // Converts a Monday-based day to wxDateTime's numbering: Monday 0 becomes 1, Sunday 6 becomes 7
  // and wraps to 0. The weekday names and day cells below depend on it.
  const int start = (g_weekStart ? g_weekStart() : CalendarLocaleWeekStart()) + 1;
  g_firstWeekDay = start > 6 ? 0 : start;
  SetDate(DateClockNow().GetDateOnly());

  WindowTextMeasurer measurer(this);
  m_titleWidth = TitleWidthFor(this);
  for (int i = 0; i < 7; ++i)
    m_weekdayNames.Add(wxDateTime::GetWeekDayName(static_cast<wxDateTime::WeekDay>((g_firstWeekDay + i) % 7),
                                                  wxDateTime::Name_Abbr));
  m_cellWidth = CellWidthFor(this);
  // Each name is centred in its column: a name 20 wide in cells of 30 starts at 5, then 35 in the
  // next column. The 4 DIP left margin is not included and is added where the names are drawn.
  for (int i = 0; i < 7; ++i) m_columnX.push_back(i * m_cellWidth + (m_cellWidth - measurer.TextWidth(m_weekdayNames[i])) / 2);
  const int width = std::max(7 * m_cellWidth + FromDIP(16), m_titleWidth);

  m_prevButton = MonthButton(this, kArrowLeft, FromDIP(wxPoint(8, 4)), Translate("Previous Month"));
  m_nextButton = MonthButton(this, kArrowRight, wxPoint(width - FromDIP(32), FromDIP(4)), Translate("Next Month"));

  m_rowHeight = GetCharHeightForWindow(this);
  const int H = m_rowHeight;
  m_headerRect = wxRect(m_columnX[0] + FromDIP(4), H + FromDIP(14), m_cellWidth, H);
  m_todayButton = MakeKept<wxButton>(this, wxID_ANY, Translate("Today"), wxDefaultPosition, wxDefaultSize, 0,
                               wxDefaultValidator, "button");
  const wxSize button = m_todayButton->GetBestSize();
  // Leaves room for the title, the weekday row and six week rows. At 100% scaling with H = 16, the
  // sixth week starts at 174 and its text row ends at 190, and the button starts at 194.
  const int todayTop = 8 * H + FromDIP(66);
  m_todayButton->SetSize((width - button.x - FromDIP(4)) / 2, todayTop, button.x, button.y);
  SetSize(width, todayTop + button.y + FromDIP(12));
  m_todayButton->SetToolTip("\n");
  m_todayButton->SetToolTip(Translate("Set date to today"));
  SetLabel(MonthTitle());
}

CNCalendarCtrl::~CNCalendarCtrl() = default;

// The date must be valid. The window label is not updated here, so callers that may change the
// month set it afterwards.
void CNCalendarCtrl::SetDate(const wxDateTime& date) {
  const wxDateTime::Tm tm = date.GetTm(wxDateTime::Local);
  m_year = tm.year;
  m_month = int(tm.mon);
  m_day = tm.mday;
  Refresh();
}

wxDateTime CNCalendarCtrl::GetDate() const {
  return wxDateTime(wxDateTime::wxDateTime_t(m_day), static_cast<wxDateTime::Month>(m_month), m_year);
}

// A month outside 0 to 11 is ignored. The day is clamped to the month: 31 in April (month 3)
// becomes 30, and 0 becomes 1.
void CNCalendarCtrl::SetYearMonthDay(int year, int month, int day) {
  if (month < 0 || month > 11) return;
  m_year = year;
  m_month = month;
  m_day = std::max(1, std::min(day, CalendarDaysIn(year, month)));
  MonthChanged();
}

int CNCalendarCtrl::DaysInMonth() const { return CalendarDaysIn(m_year, m_month); }

wxString CNCalendarCtrl::MonthTitle() const {
  return wxDateTime::GetMonthName(static_cast<wxDateTime::Month>(m_month), wxDateTime::Name_Full) + " " +
         wxString::Format("%4d", m_year);
}

// Top left of a day's cell, from its position p counted from the first cell. With weeks starting
// on Monday (1) and the 1st on a Wednesday (3), day 1 has p = 3 + 1 - 1 - 1 = 2, the third column.
// A 1st on Sunday counts as 7, giving p = 6, the last column.
wxPoint CNCalendarCtrl::DayCellOrigin(int day) const {
  const int w1 = int(wxDateTime(1, static_cast<wxDateTime::Month>(m_month), m_year).GetWeekDay());
  const int p = (w1 < g_firstWeekDay ? w1 + 7 : w1) + day - g_firstWeekDay - 1;
  const int top = 2 * m_rowHeight + FromDIP(22);
  return wxPoint((p % 7) * m_cellWidth + FromDIP(4), (p / 7) * (m_rowHeight + FromDIP(8)) + top);
}

// Covers the padded number alone, placed as OnPaint draws it, so the space around it does not
// count as a hit.
wxRect CNCalendarCtrl::DayTextRect(int day) const {
  WindowTextMeasurer measurer(this);
  const wxSize extent = measurer.Extent(wxString::Format(" %d ", day));
  const wxPoint cell = DayCellOrigin(day);
  return wxRect(cell.x + (m_cellWidth - extent.x) / 2, cell.y, extent.x, extent.y);
}

// Returns 0 between the numbers and outside them; callers rely on that, as days start at 1.
int CNCalendarCtrl::DayAt(const wxPoint& point) const {
  for (int d = 1; d <= DaysInMonth(); ++d)
    if (DayTextRect(d).Contains(point)) return d;
  return 0;
}

// Items are numbered: 0 and 1 the month arrows, 2 to 8 the weekday names, then the days, then the
// Today button. In a month of 30 days the 15th is item 23 and Today is item 39. ItemState,
// ItemRect and ItemRange must keep to the same numbering.
wxString CNCalendarCtrl::ItemText(int index) const {
  const int days = DaysInMonth();
  if (index < 0) return wxString();
  if (index == 0) return m_prevButton->GetToolTipText();
  if (index == 1) return m_nextButton->GetToolTipText();
  if (index <= 8) return m_weekdayNames[index - 2];
  if (index <= 8 + days) return wxString::Format("%d", index - 8);
  if (index == 9 + days) return m_todayButton->GetLabel();
  return wxString();
}

// 1 marks a weekday name, 2 the selected day; the other items, and indexes out of range, give 0.
int CNCalendarCtrl::ItemState(int index) const {
  if (index >= 2 && index <= 8) return 1;
  if (index >= 9 && index <= 8 + DaysInMonth()) return index - 8 == m_day ? 2 : 0;
  return 0;
}

// A day's rectangle spans the full cell width, wider than the text area DayTextRect uses for the
// mouse. An unknown index gives an empty rectangle.
wxRect CNCalendarCtrl::ItemRect(int index) const {
  const int days = DaysInMonth();
  if (index == 0) return m_prevButton->GetRect();
  if (index == 1) return m_nextButton->GetRect();
  if (index >= 2 && index <= 8)
    return wxRect(m_columnX[index - 2] + FromDIP(4), m_headerRect.y, m_headerRect.width, m_headerRect.height);
  if (index >= 9 && index <= 8 + days)
    return wxRect(DayCellOrigin(index - 8), wxSize(m_headerRect.width, m_headerRect.height));
  if (index == 9 + days) return m_todayButton->GetRect();
  return wxRect(0, 0, 0, 0);
}

void CNCalendarCtrl::ItemRange(int& first, int& last) const {
  first = 0;
  // Inclusive: the index of the Today button.
  last = DaysInMonth() + 9;
}

long CNCalendarCtrl::AutlQuery(unsigned message, unsigned long wParam, long lParam, void* buffer,
                               std::size_t bytes) {
  const long index = long(wParam);
  if (message == autl::MessageId()) {
    if (wParam == autl::kQueryClassName) return autl::AnswerClassName("ItemCtrl", buffer, bytes);
    // For this query the item index comes in lParam, not in wParam as for the messages below.
    if (wParam == autl::kQueryFlaggedOff) return ItemState(int(lParam));
    if (wParam == autl::kQuerySeparator) return 0;
    return 0;
  }
  // Negative indexes are answered here for these messages; other text requests go on to the base
  // class.
  switch (message) {
    case autl::kLbGetText:
      if (index < 0) return autl::CopyText(wxString(), buffer, bytes) ? 0 : -1;
      break;
    case autl::kLbGetTextLen:
      if (index < 0) return 0;
      break;
    case autl::kLbGetItemRect:
      if (index < 0) return -1;
      return autl::WriteRect(ItemRect(int(index)), buffer, bytes);
    default: break;
  }
  return AUTLGenericItemCtrlT::AutlQuery(message, wParam, lParam, buffer, bytes);
}

void CNCalendarCtrl::PaintHeader(wxDC& dc) {
  dc.SetFont(CalendarFont());
  dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
  for (int i = 0; i < 7; ++i) dc.DrawText(m_weekdayNames[i], m_columnX[i] + FromDIP(4), m_rowHeight + FromDIP(14));
}

// With skip set, nothing happens and the popup stays open.
void CNCalendarCtrl::CloseWithResult(bool skip, bool ok) {
  if (!skip) Choose(ok ? ID_DIALOG_OK : ID_DIALOG_CANCEL);
}

void CNCalendarCtrl::Choose(int id) {
  // Mouse capture is given up first, so that a dismissed popup does not go on holding the pointer.
  if (HasCapture()) ReleaseMouse();
  CNPopup::Dismiss(m_ownerWindow, id);
}

void CNCalendarCtrl::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  const int H = m_rowHeight;
  const wxSize client = GetClientSize();
  dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)));
  dc.Clear();
  m_headerRect = wxRect(m_columnX[0] + FromDIP(4), H + FromDIP(14), m_cellWidth, H);
  // Also sets the font and text colour that the title below is measured and drawn with.
  PaintHeader(dc);
  const wxString title = MonthTitle();
  dc.DrawText(title, (client.x - dc.GetTextExtent(title).x) / 2, FromDIP(6));
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)));
  dc.DrawRectangle(0, 2 * H + FromDIP(18), client.x - FromDIP(2), 6 * H + FromDIP(44));
  for (int d = 1; d <= DaysInMonth(); ++d) {
    const wxString text = wxString::Format(" %d ", d);
    const wxPoint cell = DayCellOrigin(d);
    if (d == m_day) {
      dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT)));
      dc.DrawRectangle(cell.x, cell.y, m_headerRect.width, m_headerRect.height);
      // The text colour stays in the DC from one day to the next, so both branches must set it.
      dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT));
    } else {
      dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
    }
    dc.DrawText(text, cell.x + (m_cellWidth - dc.GetTextExtent(text).x) / 2, cell.y);
  }
}

// Repaints just the old and new cells, which match the highlight drawn in OnPaint. The day is not
// checked, so callers must pass one that the current month has.
void CNCalendarCtrl::SelectDay(int day) {
  if (day == m_day) return;
  const int old = m_day;
  m_day = day;
  RefreshRect(wxRect(DayCellOrigin(old), wxSize(m_cellWidth, m_rowHeight)));
  RefreshRect(wxRect(DayCellOrigin(day), wxSize(m_cellWidth, m_rowHeight)));
}

void CNCalendarCtrl::MonthChanged() {
  SetLabel(MonthTitle());
  Refresh();
}

void CNCalendarCtrl::NextMonth() {
  if (++m_month > 11) {
    m_month = 0;
    ++m_year;
  }
  // From 31 January this lands on the last day of February. The earlier day is not remembered, so
  // stepping back gives 28 or 29 January.
  m_day = std::min(m_day, DaysInMonth());
  MonthChanged();
}

void CNCalendarCtrl::PreviousMonth() {
  if (--m_month < 0) {
    m_month = 11;
    --m_year;
  }
  m_day = std::min(m_day, DaysInMonth());
  MonthChanged();
}

void CNCalendarCtrl::OnButton(wxCommandEvent& event) {
  wxObject* source = event.GetEventObject();
  if (source == m_todayButton) {
    SetDate(DateClockNow().GetDateOnly());
    // Today closes the popup with OK at once, while the arrows leave it open.
    Choose(ID_DIALOG_OK);
  } else if (source == m_prevButton) {
    PreviousMonth();
  } else if (source == m_nextButton) {
    NextMonth();
  }
  // Needed for Today, because SetDate leaves the label as it was; the month steps have already set
  // it.
  SetLabel(MonthTitle());
}

void CNCalendarCtrl::OnKillFocus(wxFocusEvent&) {}

void CNCalendarCtrl::OnKeyDown(wxKeyEvent& event) {
  const int days = DaysInMonth();
  switch (event.GetKeyCode()) {
    case WXK_ESCAPE: Choose(ID_DIALOG_CANCEL); break;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER: Choose(ID_DIALOG_OK); break;
    case WXK_LEFT:
    case WXK_NUMPAD_LEFT:
      if (m_day > 1) {
        SelectDay(m_day - 1);
      } else {
        PreviousMonth();
        // Setting the day after the month step is enough: Refresh merely queues the paint, which
        // reads m_day later.
        m_day = DaysInMonth();
      }
      break;
    case WXK_UP:
    case WXK_NUMPAD_UP:
      if (m_day > 7) {
        SelectDay(m_day - 7);
      } else {
        PreviousMonth();
        // From the first seven days, Up goes to the last day of the previous month, not to the
        // same weekday.
        m_day = DaysInMonth();
      }
      break;
    case WXK_RIGHT:
    case WXK_NUMPAD_RIGHT:
      if (m_day < days) {
        SelectDay(m_day + 1);
      } else {
        m_day = 1;
        NextMonth();
      }
      break;
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN:
      if (m_day + 7 <= days) {
        // Past the end, the remainders by 7 decide. In a month of 30 days, day 25 compares 2 with
        // 32 % 7 = 4 and stops at the 30th; day 29 compares 2 with 36 % 7 = 1 and goes on to the
        // 1st of the next month.
        SelectDay(m_day + 7);
      } else if (days % 7 >= (m_day + 7) % 7) {
        m_day = 1;
        NextMonth();
      } else {
        SelectDay(days);
      }
      break;
    case WXK_PAGEDOWN:
    case WXK_NUMPAD_PAGEDOWN: NextMonth(); break;
    case WXK_PAGEUP:
    case WXK_NUMPAD_PAGEUP: PreviousMonth(); break;
    default: break;  // swallowed
  }
}

// Hovering moves the same selection as the keys, so Enter picks the day last pointed at. Between
// numbers the selection stays.
void CNCalendarCtrl::OnMouseMove(wxMouseEvent& event) {
  if (!GetClientRect().Contains(event.GetPosition())) return;
  const int day = DayAt(event.GetPosition());
  if (day) SelectDay(day);
}

void CNCalendarCtrl::OnLeftDown(wxMouseEvent& event) {
  const int day = DayAt(event.GetPosition());
  // A click beside the numbers neither selects nor closes.
  if (!day) return;
  SelectDay(day);
  Choose(ID_DIALOG_OK);
}

wxBEGIN_EVENT_TABLE(CNCalendarPopupWindow, wxPopupTransientWindow)
  EVT_KEY_DOWN(CNCalendarPopupWindow::OnKey)
  EVT_KEY_UP(CNCalendarPopupWindow::OnKey)
wxEND_EVENT_TABLE()

CNCalendarPopupWindow::CNCalendarPopupWindow(wxWindow* parent) : wxPopupTransientWindow(parent, wxBORDER_RAISED) {
  SetLabel("Calendar");
  m_calendarCtrl = new CNCalendarCtrl(this, wxID_ANY, wxPoint(0, 0), GetClientSize());
  m_calendarCtrl->SetNoScrollOnNavigation(true);
  // The calendar works out its own size in its constructor, so the popup is fitted to it
  // afterwards. As a child window it is destroyed along with the popup.
  SetClientSize(m_calendarCtrl->GetSize());
}

CNCalendarPopupWindow::~CNCalendarPopupWindow() = default;

// Keys that reach the popup window itself are handed to the calendar, so they work whichever of
// the two has the focus.
void CNCalendarPopupWindow::OnKey(wxKeyEvent& event) { m_calendarCtrl->GetEventHandler()->ProcessEvent(event); }
