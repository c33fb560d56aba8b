// The calendar drop-down of the date field: a drawn month view (title between
// previous- and next-month arrows, weekday names from the week's first day,
// the days in a grid, a "Today" button) in a transient popup. A day clicked,
// Enter or "Today" closes it with OK (ID_DIALOG_OK), Escape with Cancel
// (ID_DIALOG_CANCEL); the owner hears it as EVT_CNPOPUP_CLOSED and reads the
// date back.
#pragma once

#include <vector>

#include <wx/button.h>
#include <wx/datetime.h>
#include <wx/popupwin.h>

#include "quillset/uibase/controls/Automation.h"
#include "quillset/uibase/controls/BitmapButtonBase.h"
#include "quillset/uibase/controls/Popup.h"

// Where the date controls read the current moment; the system clock unless a
// test or host sets its own (none restores it).
wxDateTime DateClockNow();
void SetDateClock(wxDateTime (*now)());
// Where the calendar reads the system's first day of the week, 0 Monday ...
// 6 Sunday; the locale's unless set (none restores it).
void SetWeekStartSource(int (*source)());

class CNCalendarCtrl : public AUTLGenericItemCtrlT<CNCalendarCtrl, CNPopup, 0, 1> {
 public:
  CNCalendarCtrl(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize);
  ~CNCalendarCtrl() override;

  void SetDate(const wxDateTime& date);
  wxDateTime GetDate() const;
  // Sets the shown month and selected day directly (month 0 = January).
  void SetYearMonthDay(int year, int month, int day);
  wxString MonthTitle() const;

  int ItemCount() const { return DaysInMonth() + 10; }
  wxString ItemText(int index) const;
  int ItemState(int index) const;
  wxRect ItemRect(int index) const;
  void ItemRange(int& first, int& last) const;

  void PaintHeader(wxDC& dc);
  void CloseWithResult(bool skip, bool ok);
  void Choose(int id);
  void NextMonth();
  void PreviousMonth();

  void OnButton(wxCommandEvent& event) override;
  void OnKillFocus(wxFocusEvent& event) override;
  long AutlQuery(unsigned message, unsigned long wParam, long lParam, void* buffer, std::size_t bytes) override;

  // The list-box questions the item template asks.
  int AutlItemCount() const { return ItemCount(); }
  wxString AutlItemText(int index) const { return ItemText(index); }
  int AutlTopIndex() const { return 0; }
  bool AutlItemRect(int index, wxRect& out) const {
    out = ItemRect(index);
    return true;
  }
  long AutlItemQuery(long, void*, std::size_t) const { return 0; }

  int GetYear() const { return m_year; }
  int GetMonth() const { return m_month; }
  int GetDay() const { return m_day; }
  void SetOwnerWindow(wxWindow* owner) { m_ownerWindow = owner; }
  wxWindow* GetOwnerWindow() const { return m_ownerWindow; }
  int GetCellWidth() const { return m_cellWidth; }
  int GetRowHeight() const { return m_rowHeight; }
  const wxArrayString& GetWeekdayNames() const { return m_weekdayNames; }
  CNBitmapExpandButton* GetPreviousButton() const { return m_prevButton; }
  CNBitmapExpandButton* GetNextButton() const { return m_nextButton; }
  wxButton* GetTodayButton() const { return m_todayButton; }
  // Origin of a day's cell in the grid.
  wxPoint DayCellOrigin(int day) const;
  int DaysInMonth() const;
  static int FirstWeekDay();

  // The day columns' width and the title's room in a window's font (none: the
  // default GUI font, which the calendar uses; the date field sizes by it).
  static int CellWidthFor(const wxWindow* window);
  static int TitleWidthFor(const wxWindow* window);

 private:
  void OnPaint(wxPaintEvent& event);
  void OnKeyDown(wxKeyEvent& event);
  void OnKeyUp(wxKeyEvent&) {}
  void OnMouseMove(wxMouseEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void SelectDay(int day);
  void MonthChanged();
  wxRect DayTextRect(int day) const;
  int DayAt(const wxPoint& point) const;

  wxWindow* m_ownerWindow = nullptr;
  wxArrayString m_weekdayNames;
  wxRect m_headerRect;
  std::vector<int> m_columnX;
  int m_cellWidth = 0;
  int m_year = 1970, m_month = 0, m_day = 1;
  int m_rowHeight = 0;
  int m_titleWidth = 0;
  CNBitmapExpandButton* m_prevButton = nullptr;
  CNBitmapExpandButton* m_nextButton = nullptr;
  wxButton* m_todayButton = nullptr;

  wxDECLARE_EVENT_TABLE();
};

class CNCalendarPopupWindow : public wxPopupTransientWindow {
 public:
  explicit CNCalendarPopupWindow(wxWindow* parent);
  ~CNCalendarPopupWindow() override;
  CNCalendarCtrl* GetCalendar() const { return m_calendarCtrl; }

 private:
  void OnKey(wxKeyEvent& event);

  CNCalendarCtrl* m_calendarCtrl = nullptr;

  wxDECLARE_EVENT_TABLE();
};
