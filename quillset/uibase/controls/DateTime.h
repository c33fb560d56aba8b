// The date-and-time entry: time fields stepped with the arrow keys, on a 12- or
// 24-hour clock, a time panel with an up-down arrow pair, and the composite
// date field (with the calendar drop-down) and time. Every change of a time
// field reaches the owner as a text event with the composite's id.
#pragma once

#include <wx/arrstr.h>
#include <wx/datetime.h>
#include <wx/panel.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "quillset/uibase/controls/UIBase.h"

class CNCalendarCtrl;
class CNCalendarPopupWindow;
class CNTextArrow;

// One field of a time: a number within a range, or one word of a short list.
class CNTimeTextCtrl : public wxTextCtrl {
 public:
  CNTimeTextCtrl(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = 0);
  ~CNTimeTextCtrl() override;

  void SetAllowed(const wxArrayString& allowed, bool wordMode);
  long GetNumber() const;
  void SetNumber(long value);
  void Increment();
  void Decrement();
  bool IsInRange(long& out) const;
  bool Contains(long value) const { return minValue <= value && value <= maxValue; }
  long ClampOrWrap(long value) const;

  bool keyUp = false;
  bool keyHeld = false;
  long minValue = 0, maxValue = 0;
  wxString numberFormat = "%02ld";
  bool wrapAround = true;
  bool wordMode = false;
  wxArrayString words;

 private:
  void Step();
  void OnKeyDown(wxKeyEvent& event);
  void OnKeyUp(wxKeyEvent& event);
  void OnFocus(wxFocusEvent& event);

  wxDECLARE_EVENT_TABLE();
};

// Hour : minute : second [AM/PM] in one bordered panel.
class CNTimeCtrl : public wxPanel {
 public:
  CNTimeCtrl(wxWindow* parent, bool twelveHour, int id, const wxPoint& pos = wxDefaultPosition,
             const wxSize& size = wxDefaultSize);
  ~CNTimeCtrl() override;

  bool ValidateTime();
  bool Enable(bool enable = true) override;
  bool AcceptsFocus() const override { return false; }
  bool Validate() override { return ValidateTime(); }
  // A field got or lost the focus (the event's object is the field).
  void OnSetFocus(wxFocusEvent& event);
  void OnKillFocus(wxFocusEvent& event);

  CNTimeTextCtrl* hourField = nullptr;
  wxStaticText* firstSeparator = nullptr;
  CNTimeTextCtrl* minuteField = nullptr;
  wxStaticText* secondSeparator = nullptr;
  CNTimeTextCtrl* secondField = nullptr;
  CNTimeTextCtrl* ampmField = nullptr;
  CNTimeTextCtrl* currentField = nullptr;
  wxColour separatorBackground;

 private:
  CNTimeTextCtrl* NumberField(long max);
  void OnPaint(wxPaintEvent& event);

  wxDECLARE_EVENT_TABLE();
};

// The spin arrows beside the time; they never take the focus from the fields.
class mySpinButton : public wxSpinButton {
 public:
  using wxSpinButton::wxSpinButton;
  bool AcceptsFocus() const override { return false; }
};

class CNTime : public UIBase_X {
 public:
  CNTime(wxWindow* parent, int id, bool twelveHour, const wxPoint& pos = wxDefaultPosition,
         const wxSize& size = wxDefaultSize);
  ~CNTime() override;

  void SetTime(const wxDateTime& time);
  bool GetTime(int& hour, int& minute, int& second) const;
  void SpinUp();
  void SpinDown();
  void FocusEdge(bool first);
  bool Enable(bool enable = true) override;

  CNTimeCtrl* timeCtrl = nullptr;
  mySpinButton* spinButton = nullptr;
};

class CNDateTime : public UIBase_X {
 public:
  CNDateTime(wxWindow* parent, int id, bool twelveHour, bool dateOnly, const wxPoint& pos = wxDefaultPosition,
             const wxSize& size = wxDefaultSize);
  ~CNDateTime() override;

  void SetDateTime(const wxDateTime& time);
  void SetNow(bool enable);
  void EnableAll(bool enable);
  bool IsDateEnabled() const;
  bool IsBeforeNow(const wxDateTime& time) const;
  bool IsPopupShown() const;
  long GetTicks() const;
  void ShowDateText();
  void OpenCalendar();
  void ClosePopup();

  bool AcceptsFocus() const override { return IsDateEnabled(); }
  void OnNavigationKey(wxNavigationKeyEvent& event) override;

  CNTextArrow* GetDateField() const { return dateField; }
  CNTime* GetTimePart() const { return timePart; }
  CNCalendarPopupWindow* GetCalendarPopup() const { return calendarPopup; }
  CNCalendarCtrl* GetCalendar() const { return calendarCtrl; }
  int GetYear() const { return year; }
  int GetMonth() const { return month; }
  int GetDay() const { return day; }

 protected:
  // The shown date as set (month 0 = January); checked only by GetTicks.
  void SetDateParts(int y, int m, int d) {
    year = y;
    month = m;
    day = short(d);
  }

 private:
  void OnDateArrow(wxCommandEvent& event);
  void OnPopupClosed(wxCommandEvent& event);
  void OnSpinDown(wxSpinEvent& event);
  void OnSpinUp(wxSpinEvent& event);
  void OnText(wxCommandEvent& event);
  void OnKeyDown(wxKeyEvent& event);

  CNTextArrow* dateField = nullptr;
  CNTime* timePart = nullptr;
  CNCalendarPopupWindow* calendarPopup = nullptr;
  CNCalendarCtrl* calendarCtrl = nullptr;
  int year = 1970;
  int month = 0;
  short day = 1;
  bool selfUpdating = false;

  wxDECLARE_EVENT_TABLE();
};
