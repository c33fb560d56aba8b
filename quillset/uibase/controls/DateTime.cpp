/*
 * Lets the user edit a date and a time of day and gives the moment back as seconds since 1970. The
 * time lives as text in its fields and is parsed on demand, while the date is kept as numbers that
 * its field only displays. The panel around the time fields remembers which one last had the
 * focus, for the spin arrows to step, and checks a field as the focus leaves it. Changes climb as
 * text events to the outer control, which tells its parent unless it made them itself. The
 * calendar popup exists only from opening to closing.
 */
#include "quillset/uibase/controls/DateTime.h"

#include <algorithm>

#include <wx/dcbuffer.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/valtext.h>

#include "quillset/uitext/Translate.h"
#include "quillset/uibase/controls/Calendar.h"
#include "quillset/uibase/controls/Events.h"
#include "quillset/uibase/controls/Measure.h"
#include "quillset/uibase/controls/TextArrow.h"
#include "quillset/uibase/controls/TimeText.h"
#include "quillset/uibase/controls/KeptSize.h"

namespace {

bool IsTimeStepKey(int key) {
  return key == WXK_UP || key == WXK_NUMPAD_UP || key == WXK_DOWN || key == WXK_NUMPAD_DOWN;
}

// The field's text as a whole decimal number.
bool ReadTimeFieldNumber(const CNTimeTextCtrl* field, long& out) {
  // An hour padded to " 3" by the twelve-hour format reads as 3; a field holding only blanks
  // yields false, not 0.
  wxString text = field->GetValue();
  text.Trim(true).Trim(false);
  return !text.empty() && text.ToLong(&out);
}

}  // namespace

wxBEGIN_EVENT_TABLE(CNTimeTextCtrl, wxTextCtrl)
  EVT_KEY_UP(CNTimeTextCtrl::OnKeyUp)
  EVT_KEY_DOWN(CNTimeTextCtrl::OnKeyDown)
  EVT_SET_FOCUS(CNTimeTextCtrl::OnFocus)
  EVT_KILL_FOCUS(CNTimeTextCtrl::OnFocus)
wxEND_EVENT_TABLE()

CNTimeTextCtrl::CNTimeTextCtrl(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style) {
  wxTextCtrl::Create(parent, id, wxString(), pos, size, style, wxDefaultValidator, "text");
}

CNTimeTextCtrl::~CNTimeTextCtrl() = default;

// In word mode the field's number is the index of its word, so AM and PM give the range 0 to 1.
// Otherwise the entries are the characters that may be typed, and the range is left to the caller.
void CNTimeTextCtrl::SetAllowed(const wxArrayString& allowed, bool asWords) {
  if (asWords) {
    words = allowed;
    wordMode = true;
    minValue = 0;
    maxValue = long(allowed.size()) - 1;
    return;
  }
  wxTextValidator validator(wxFILTER_INCLUDE_CHAR_LIST);
  validator.SetIncludes(allowed);
  // The control keeps its own clone, so the local validator may go out of scope.
  SetValidator(validator);
}

// A text that is not in the word list counts as one past the last index, which IsInRange then
// rejects: with two words that is 2 against a maximum of 1. Text that is not a number counts as 0.
long CNTimeTextCtrl::GetNumber() const {
  if (wordMode) {
    const int at = words.Index(GetValue());
    return at == wxNOT_FOUND ? long(words.size()) : long(at);
  }
  long value = 0;
  return ReadTimeFieldNumber(this, value) ? value : 0;
}

// An index outside the word list empties the field. SetValue sends a text event, and that is how a
// step by key or arrow becomes known to the owner.
void CNTimeTextCtrl::SetNumber(long value) {
  wxString text;
  if (wordMode)
    text = value >= 0 && value < long(words.size()) ? words[value] : wxString();
  else
    text = wxString::Format(numberFormat, value);
  SetValue(text);
  SelectAll();
}

// With a maximum of 59, a step up from 59 asks for 60 and gets 0 when wrapAround is set, 59 when
// it is not. The excess is not carried over: 75 gives the same two answers.
long CNTimeTextCtrl::ClampOrWrap(long value) const {
  if (value > maxValue) return wrapAround ? minValue : maxValue;
  if (value < minValue) return wrapAround ? maxValue : minValue;
  return value;
}

void CNTimeTextCtrl::Increment() { SetNumber(ClampOrWrap(GetNumber() + 1)); }

void CNTimeTextCtrl::Decrement() { SetNumber(ClampOrWrap(GetNumber() - 1)); }

// Writes out only when returning false, and then with the limit that was passed; an empty field
// gets the minimum. A minute field showing 75 yields 59.
bool CNTimeTextCtrl::IsInRange(long& out) const {
  if (GetValue().empty()) {
    out = minValue;
    return false;
  }
  const long value = GetNumber();
  if (value > maxValue) {
    out = maxValue;
    return false;
  }
  if (value < minValue) {
    out = minValue;
    return false;
  }
  return true;
}

void CNTimeTextCtrl::Step() {
  if (keyUp)
    Increment();
  else
    Decrement();
  SelectAll();
}

// The first press only notes the direction and that the key is down; the steps come from the
// repeats and the release. A short tap therefore steps once, and a press with two repeats steps
// three times in all. The arrows are not skipped, so the text control does not move its caret as
// well.
void CNTimeTextCtrl::OnKeyDown(wxKeyEvent& event) {
  const int key = event.GetKeyCode();
  if (IsTimeStepKey(key)) {
    keyUp = key == WXK_UP || key == WXK_NUMPAD_UP;
    if (keyHeld)
      Step();
    else
      keyHeld = true;
    return;
  }
  // Words cannot be typed; the Tab key still moves on.
  if (wordMode && key != WXK_TAB) return;
  event.Skip();
}

void CNTimeTextCtrl::OnKeyUp(wxKeyEvent& event) {
  if (!IsTimeStepKey(event.GetKeyCode())) {
    event.Skip();
    return;
  }
  // The step must come before the flags are cleared, because Step reads keyUp for its direction.
  Step();
  keyHeld = false;
  keyUp = false;
}

void CNTimeTextCtrl::OnFocus(wxFocusEvent& event) {
  // The time panel hears of its fields' focus changes first; handing the
  // event to the panel's handler would also run the panel's own focus logic.
  if (auto* panel = dynamic_cast<CNTimeCtrl*>(GetParent())) {
    if (event.GetEventType() == wxEVT_SET_FOCUS)
      panel->OnSetFocus(event);
    else
      panel->OnKillFocus(event);
  }
  // Skipped whatever the panel did with the event, because the native text control needs its focus
  // events to handle its caret.
  event.Skip();
}

wxBEGIN_EVENT_TABLE(CNTimeCtrl, wxPanel)
  EVT_PAINT(CNTimeCtrl::OnPaint)
wxEND_EVENT_TABLE()

CNTimeCtrl::CNTimeCtrl(wxWindow* parent, bool twelveHour, int id, const wxPoint& pos, const wxSize& size) {
  // Visual themes count as active here.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  wxPanel::Create(parent, id, pos, size, wxBORDER_THEME, "panel");
  SetBackgroundColour(wxColour(255, 255, 255));

  auto* sizer = new wxBoxSizer(wxHORIZONTAL);
  hourField = NumberField(12);
  // Gives the spin arrows a field to step before any field has had the focus.
  currentField = hourField;
  sizer->Add(hourField, 0, wxEXPAND);
  firstSeparator = MakeKept<wxStaticText>(this, wxID_ANY, ":");
  // Saved before the panel's white replaces it; Enable puts this colour back while the control is
  // disabled.
  separatorBackground = firstSeparator->GetBackgroundColour();
  firstSeparator->SetBackgroundColour(GetBackgroundColour());
  sizer->Add(firstSeparator, 0, wxEXPAND);
  minuteField = NumberField(59);
  sizer->Add(minuteField, 0, wxEXPAND);
  secondSeparator = MakeKept<wxStaticText>(this, wxID_ANY, ":");
  secondSeparator->SetBackgroundColour(GetBackgroundColour());
  sizer->Add(secondSeparator, 0, wxEXPAND);
  secondField = NumberField(59);
  sizer->Add(secondField, 0, wxEXPAND);

  wxString am, pm;
  wxDateTime::GetAmPmStrings(&am, &pm);
  // The word field needs the caller's wish, a locale that has both words, and TwelveHourClockInUse
  // agreeing. Otherwise hours run from 0 to 23 and no ampmField is made, which is why the other
  // methods test for it.
  if (twelveHour && !am.empty() && !pm.empty() && TwelveHourClockInUse()) {
    ampmField = new CNTimeTextCtrl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
    // As wide as the native field needs for the wider word (and 6 pixels more).
    const int wider = std::max(GetTextExtentForWindow(ampmField, am).x, GetTextExtentForWindow(ampmField, pm).x);
    ampmField->SetInitialSize(ampmField->GetSizeFromTextSize(wider + FromDIP(6)));
    wxArrayString words;
    words.Add(am);
    words.Add(pm);
    ampmField->SetAllowed(words, true);
    // A little room, so the word does not run into the seconds.
    sizer->Add(ampmField, 0, wxEXPAND | wxLEFT, FromDIP(3));
    hourField->numberFormat = "%2ld";
  } else {
    hourField->maxValue = 23;
  }
  SetSizer(sizer);
  sizer->SetSizeHints(this);
}

CNTimeCtrl::~CNTimeCtrl() = default;

// Typing is limited to two digits, not to the range: 75 can stand in a minute field until the
// focus moves on and ValidateTime replaces it with 59.
CNTimeTextCtrl* CNTimeCtrl::NumberField(long max) {
  auto* field = new CNTimeTextCtrl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxTE_RIGHT);
  // Two digits and the room the native field keeps around its text.
  field->SetInitialSize(field->GetSizeFromTextSize(GetTextExtentForWindow(field, "99").x));
  field->SetMaxLength(2);
  wxArrayString digits;
  for (char c = '0'; c <= '9'; ++c) digits.Add(wxString(c));
  field->SetAllowed(digits, false);
  field->minValue = 0;
  field->maxValue = max;
  return field;
}

void CNTimeCtrl::OnPaint(wxPaintEvent&) {
  // wxAutoBufferedPaintDC needs the paint background style set in the constructor. With that style
  // nothing is erased beforehand, so the whole panel has to be cleared here.
  wxAutoBufferedPaintDC dc(this);
  dc.SetBackground(wxBrush(GetBackgroundColour()));
  dc.Clear();
}

// currentField is not reset when the focus goes: ValidateTime runs after the loss and still needs
// it, as do SpinUp and SpinDown once the button has been clicked.
void CNTimeCtrl::OnSetFocus(wxFocusEvent& event) {
  if (event.GetEventObject() == this) {
    event.Skip();
    return;
  }
  if (auto* field = dynamic_cast<CNTimeTextCtrl*>(event.GetEventObject())) currentField = field;
}

void CNTimeCtrl::OnKillFocus(wxFocusEvent& event) {
  if (event.GetEventObject() == this) {
    event.Skip();
    return;
  }
  // The event may not name the window that gains the focus, so the toolkit is asked as a fallback.
  // If there is still none, or it is the Cancel button, the check is left out, so that giving up a
  // dialog raises no range message.
  wxWindow* next = event.GetWindow();
  if (!next) next = wxWindow::FindFocus();
  if (!next || next->GetId() == ID_DIALOG_CANCEL) {
    event.Skip();
    return;
  }
  // A failed check has already put the focus back into the field, so the event goes no further
  // here.
  if (!ValidateTime()) return;
  if (dynamic_cast<wxSpinButton*>(next)) {
    wxNavigationKeyEvent nav;
    nav.SetDirection(true);
    nav.SetFromTab(true);
    nav.SetEventObject(next);
    if (GetParent()) GetParent()->GetEventHandler()->ProcessEvent(nav);
    return;
  }
  event.Skip();
}

// Checks only the field that last had the focus. For 75 in the minutes the message gets the limits
// 0 and 59, then 59 is written and selected for overtyping, and the focus returns there.
bool CNTimeCtrl::ValidateTime() {
  if (!currentField) return true;
  long replacement = 0;
  if (currentField->IsInRange(replacement)) return true;
  wxString title = Translate("Time") + Translate(":");
  if (currentField == hourField)
    title += Translate("Hour");
  else if (currentField == minuteField)
    title += Translate("Minute");
  else if (currentField == secondField)
    title += Translate("Second");
  ShowRangeErrorInt(this, title, currentField->minValue, currentField->maxValue);
  currentField->SetValue(wxString::Format("%ld", replacement));
  currentField->SelectAll();
  currentField->SetFocus();
  return false;
}

// The colons follow the state: the panel's background when enabled, the colour saved at
// construction when disabled.
bool CNTimeCtrl::Enable(bool enable) {
  const bool changed = wxPanel::Enable(enable);
  const wxColour colour = enable ? GetBackgroundColour() : separatorBackground;
  firstSeparator->SetBackgroundColour(colour);
  secondSeparator->SetBackgroundColour(colour);
  return changed;
}

CNTime::CNTime(wxWindow* parent, int id, bool twelveHour, const wxPoint& pos, const wxSize& size) {
  UIBase_X::Create(parent, wxString(), id, pos, size, wxTAB_TRAVERSAL);
  auto* sizer = new wxBoxSizer(wxHORIZONTAL);
  timeCtrl = new CNTimeCtrl(this, twelveHour, wxID_ANY);
  // Expanded in the row, so they stand centred at the same height.
  sizer->Add(timeCtrl, 0, wxEXPAND);
  // Takes its height from timeCtrl, which must therefore be built first.
  spinButton = new mySpinButton(this, wxID_ANY, wxDefaultPosition, wxSize(-1, timeCtrl->GetSize().y),
                                wxSP_VERTICAL | wxSP_ARROW_KEYS, "wxSpinButton");
  // The position carries no time; starting in the middle of the range leaves room for a step
  // either way.
  spinButton->SetRange(-65535, 65535);
  spinButton->SetValue(0);
  sizer->Add(spinButton, 0, wxEXPAND);
  SetSizer(sizer);
  sizer->SetSizeHints(this);
}

CNTime::~CNTime() = default;

// Each SetValue sends a text event, so a caller that wants no report must mute it, as SetDateTime
// does with selfUpdating.
void CNTime::SetTime(const wxDateTime& time) {
  wxString ampm, hour, minute, second;
  SplitTime(time, ampm, hour, minute, second);
  if (timeCtrl->ampmField) timeCtrl->ampmField->SetValue(ampm);
  timeCtrl->hourField->SetValue(hour);
  timeCtrl->minuteField->SetValue(minute);
  timeCtrl->secondField->SetValue(second);
}

// Returns false when a field is blank, not a number or outside its range. The hour is read first,
// so with all fields empty the arguments stay untouched, which GetTicks relies on.
bool CNTime::GetTime(int& hour, int& minute, int& second) const {
  long h = 0, m = 0, s = 0;
  if (!ReadTimeFieldNumber(timeCtrl->hourField, h) || !timeCtrl->hourField->Contains(h)) return false;
  if (CNTimeTextCtrl* ampm = timeCtrl->ampmField) {
    if (h > 12) return false;
    wxString am, pm;
    wxDateTime::GetAmPmStrings(&am, &pm);
    // The remainder turns the clock face's 12 into 0 before the afternoon is added: 12 AM gives 0,
    // 12 PM gives 12 and 3 PM gives 15. Any word other than the locale's PM counts as morning.
    h = h % 12 + (ampm->GetValue() == pm ? 12 : 0);
  }
  hour = int(h);
  if (!ReadTimeFieldNumber(timeCtrl->minuteField, m) || !timeCtrl->minuteField->Contains(m)) return false;
  if (!ReadTimeFieldNumber(timeCtrl->secondField, s) || !timeCtrl->secondField->Contains(s)) return false;
  minute = int(m);
  second = int(s);
  return true;
}

void CNTime::SpinUp() {
  CNTimeTextCtrl* field = timeCtrl->currentField;
  if (!field) return;
  field->Increment();
  // With the focus back in the field, OnKillFocus can check the value when the user next moves on.
  field->SetFocus();
  // Back to 0 once the arrow's own event is done (the native button keeps
  // its position until then and would miss the next step).
  CallAfter([this] { spinButton->SetValue(0); });
}

void CNTime::SpinDown() {
  CNTimeTextCtrl* field = timeCtrl->currentField;
  if (!field) return;
  field->Decrement();
  field->SetFocus();
  CallAfter([this] { spinButton->SetValue(0); });
}

// The last field in the row is the AM/PM word where there is one, otherwise the seconds.
void CNTime::FocusEdge(bool first) {
  if (first)
    timeCtrl->hourField->SetFocus();
  else if (timeCtrl->ampmField)
    timeCtrl->ampmField->SetFocus();
  else
    timeCtrl->secondField->SetFocus();
}

bool CNTime::Enable(bool enable) {
  const bool changed = UIBase_X::Enable(enable);
  // The children are set whether or not the outer state changed; only the repaint depends on that.
  timeCtrl->Enable(enable);
  spinButton->Enable(enable);
  if (changed) Refresh(true);
  return changed;
}

// The children are made with wxID_ANY, so events are caught by type alone; text and spin events
// climb from the inner fields and the button through their parents to this table.
wxBEGIN_EVENT_TABLE(CNDateTime, UIBase_X)
  wx__DECLARE_EVT1(EVT_CNTEXTARROW_TOGGLED, wxID_ANY, wxCommandEventHandler(CNDateTime::OnDateArrow))
  wx__DECLARE_EVT1(EVT_CNPOPUP_CLOSED, wxID_ANY, wxCommandEventHandler(CNDateTime::OnPopupClosed))
  EVT_SPIN_DOWN(wxID_ANY, CNDateTime::OnSpinDown)
  EVT_SPIN_UP(wxID_ANY, CNDateTime::OnSpinUp)
  EVT_TEXT(wxID_ANY, CNDateTime::OnText)
  EVT_KEY_DOWN(CNDateTime::OnKeyDown)
wxEND_EVENT_TABLE()

CNDateTime::CNDateTime(wxWindow* parent, int id, bool twelveHour, bool dateOnly, const wxPoint& pos,
                       const wxSize& size) {
  UIBase_X::Create(parent, wxString(), id, pos, size, wxBORDER_NONE);
  auto* outer = new wxBoxSizer(wxVERTICAL);
  // Two columns filled row by row, so both captions must be added before the fields below them. A
  // date-only control has no captions, and its date field takes the first cell.
  auto* grid = new wxFlexGridSizer(2, 0, FromDIP(6));
  outer->Add(grid, 0, wxLEFT, FromDIP(6));
  if (!dateOnly) {
    grid->Add(CreateStaticText(this, Translate("Date") + Translate(":"), false));
    grid->Add(CreateStaticText(this, Translate("Time") + Translate(":"), false));
  }
  // A day and month of two digits each make a wide sample in the locale's own date format.
  const wxString sample = wxDateTime(29, wxDateTime::Dec, 5555).Format("%x") + " ";
  // GetMetric answers -1 for a metric the platform lacks, which must not narrow the field.
  const int scrollBar = std::max(0, wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this));
  dateField = new CNTextArrow(this, wxID_ANY);
  // The calendar's cell stands for the weekday's name; never narrower than
  // the face needs to show the widest date beside its arrow.
  wxString widestDay;
  for (int d = 0; d < 7; ++d) {
    const wxString name = wxDateTime::GetWeekDayName(static_cast<wxDateTime::WeekDay>(d), wxDateTime::Name_Abbr);
    if (GetTextExtentForWindow(dateField, name).x > GetTextExtentForWindow(dateField, widestDay).x) widestDay = name;
  }
  const int width = std::max(CNCalendarCtrl::CellWidthFor(nullptr) + GetTextExtentForWindow(this, sample).x + scrollBar + FromDIP(4),
                             dateField->WidthFor(sample + widestDay));
  dateField->SetInitialSize(wxSize(width, -1));
  grid->Add(dateField, 0, wxEXPAND | wxTOP, FromDIP(2));
  if (!dateOnly) {
    timePart = new CNTime(this, wxID_ANY, twelveHour);
    grid->Add(timePart, 0, wxEXPAND | wxTOP, FromDIP(2));
  }
  SetSizer(outer);
  outer->SetSizeHints(this);

  // Until the owner sets a moment: today at midnight.
  const wxDateTime::Tm today = DateClockNow().GetTm(wxDateTime::Local);
  year = today.year;
  // Months count from 0, as in wxDateTime, and days from 1.
  month = int(today.mon);
  day = short(today.mday);
  ShowDateText();
}

// The popup is a child of the top-level window, not of this control, so it would otherwise live on
// with this control still set as its owner.
CNDateTime::~CNDateTime() { ClosePopup(); }

// An invalid time leaves the shown moment as it was. The flag stays set over both parts, so OnText
// reports nothing of this change.
void CNDateTime::SetDateTime(const wxDateTime& time) {
  if (!time.IsValid()) return;
  selfUpdating = true;
  const wxDateTime::Tm tm = time.GetTm(wxDateTime::Local);
  year = tm.year;
  month = int(tm.mon);
  day = short(tm.mday);
  ShowDateText();
  if (timePart) timePart->SetTime(time);
  selfUpdating = false;
}

void CNDateTime::SetNow(bool enable) {
  SetDateTime(DateClockNow());
  EnableAll(enable);
}

void CNDateTime::EnableAll(bool enable) {
  dateField->Enable(enable);
  if (timePart) timePart->Enable(enable);
  Enable(enable);
}

bool CNDateTime::IsDateEnabled() const { return dateField && dateField->IsEnabled(); }

bool CNDateTime::IsBeforeNow(const wxDateTime& time) const { return time.IsEarlierThan(DateClockNow()); }

bool CNDateTime::IsPopupShown() const { return calendarPopup && calendarPopup->IsShown(); }

// Reads the fields as local time and counts from the start of 1970 in UTC; -1 stands for no usable
// moment. The month is tested first because GetNumberOfDays needs a real one: day 31 with month 3,
// April, fails against 30.
long CNDateTime::GetTicks() const {
  if (month < 0 || month > 11 || day < 1 ||
      day > wxDateTime::GetNumberOfDays(static_cast<wxDateTime::Month>(month), year))
    return -1;
  int hour = 0, minute = 0, second = 0;
  // The result is not needed: without a time part, or with its fields still empty, the three zeros
  // stand and the moment is midnight of the shown day.
  if (timePart) timePart->GetTime(hour, minute, second);
  const wxDateTime moment(wxDateTime::wxDateTime_t(day), static_cast<wxDateTime::Month>(month), year,
                          wxDateTime::wxDateTime_t(hour), wxDateTime::wxDateTime_t(minute),
                          wxDateTime::wxDateTime_t(second));
  if (!moment.IsValid()) return -1;
  const wxLongLong ms = moment.GetValue();
  if (ms < 0) return -1;
  const wxLongLong seconds = ms / 1000;
  // The highest value returned is 2147483646, which fits a long even where that has 32 bits, as on
  // Windows.
  if (seconds >= 2147483647) return -1;
  return long(seconds.GetValue());
}

// A date that does not exist, such as day 31 in a month of 30, leaves the old text in place.
void CNDateTime::ShowDateText() {
  if (month < 0 || month > 11 || day < 1 ||
      day > wxDateTime::GetNumberOfDays(static_cast<wxDateTime::Month>(month), year))
    return;
  // The shown date is read back by the owner, never reported.
  const bool wasUpdating = selfUpdating;
  selfUpdating = true;
  dateField->SetLabel(FormatDateText(wxDateTime(wxDateTime::wxDateTime_t(day), static_cast<wxDateTime::Month>(month), year)));
  // Restored rather than cleared, because SetDateTime calls this with the flag set and still has
  // the time fields to fill.
  selfUpdating = wasUpdating;
}

void CNDateTime::OpenCalendar() {
  // ClosePopup nulls the pointer, so the next opening builds a new calendar on the kept date. A
  // popup that is merely hidden is shown again as it is.
  if (!calendarPopup) {
    calendarPopup = new CNCalendarPopupWindow(wxGetTopLevelParent(this));
    calendarCtrl = calendarPopup->GetCalendar();
    calendarCtrl->SetYearMonthDay(year, month, day);
    calendarCtrl->SetOwnerWindow(this);
  }
  // The popup is placed in screen coordinates, while the field's position is relative to this
  // control.
  const wxPoint at = ClientToScreen(dateField->GetPosition());
  const wxSize size = calendarPopup->GetSize();
  int height = size.y;
  const int x = ClampPopupX(at.x, size.x);
  const int y = PlacePopupY(x, at.y, dateField->GetSize().y, height);
  calendarPopup->SetSize(x, y, size.x, size.y);
  calendarPopup->Popup();
}

// Does nothing when no popup exists, so it may be called repeatedly. The calendar loses its owner
// before the popup is dismissed, and both pointers are nulled at the end because IsPopupShown,
// OnPopupClosed and OnKeyDown test them.
void CNDateTime::ClosePopup() {
  if (!calendarPopup) return;
  dateField->SetOpenFlag(false);
  dateField->ReleaseArrow();
  calendarCtrl->SetOwnerWindow(nullptr);
  if (calendarPopup->IsShown()) calendarPopup->Dismiss();
  calendarPopup->Destroy();
  calendarPopup = nullptr;
  calendarCtrl = nullptr;
}

void CNDateTime::OnDateArrow(wxCommandEvent&) {
  if (IsPopupShown())
    ClosePopup();
  else
    OpenCalendar();
}

void CNDateTime::OnPopupClosed(wxCommandEvent& event) {
  if (event.GetEventObject() == dateField) return;
  // A close from a calendar that is gone (or never was) changes nothing.
  if (!calendarCtrl) return;
  // Only an OK changes the kept date. It has to be read before ClosePopup, which drops the
  // calendar.
  if (event.GetId() == ID_DIALOG_OK) {
    year = calendarCtrl->GetYear();
    month = calendarCtrl->GetMonth();
    day = short(calendarCtrl->GetDay());
  } else {
    calendarCtrl->SetYearMonthDay(year, month, day);
  }
  ClosePopup();
  ShowDateText();
}

void CNDateTime::OnSpinDown(wxSpinEvent&) {
  if (timePart) timePart->SpinDown();
}

void CNDateTime::OnSpinUp(wxSpinEvent&) {
  if (timePart) timePart->SpinUp();
}

void CNDateTime::OnText(wxCommandEvent& event) {
  if (selfUpdating || !GetParent()) return;
  // A new event makes this control, not an inner field, the source the parent sees. The original
  // is not skipped and ends here.
  wxCommandEvent changed(wxEVT_TEXT, GetId());
  changed.SetEventObject(this);
  changed.SetString(event.GetString());
  GetParent()->GetEventHandler()->ProcessEvent(changed);
}

void CNDateTime::OnKeyDown(wxKeyEvent& event) {
  // From OpenCalendar to ClosePopup the keys go to the calendar instead of this window's default
  // handling.
  if (calendarCtrl)
    calendarCtrl->GetEventHandler()->ProcessEvent(event);
  else
    event.Skip();
}

// Two ways in are handled: forward from this control itself leads to the hour, backward from the
// parent to the last field. Other navigation is passed on.
void CNDateTime::OnNavigationKey(wxNavigationKeyEvent& event) {
  // Without a time part (date only) there is nowhere to go inside.
  if (timePart && event.GetDirection() && event.GetEventObject() == this) {
    timePart->FocusEdge(true);
    return;
  }
  if (timePart && !event.GetDirection() && event.GetEventObject() == GetParent()) {
    timePart->FocusEdge(false);
    return;
  }
  event.Skip();
}
