// The calendar drop-down and the date-and-time entry, on a fixed clock.
#include <cstdlib>
#include <ctime>

#include <wx/button.h>

#include "tests/quillset/uibase/controls/ButtonTestSupport.h"
#include "tests/quillset/uibase/controls/GuiFixture.h"
#include "tests/quillset/uibase/controls/ManualTimer.h"
#include "framework/DialogResult.h"
#include "tests/support/WindowChecks.h"
#include "platform/os/Prompt.h"
#include "quillset/uibase/controls/Automation.h"
#include "quillset/uibase/controls/Calendar.h"
#include "quillset/uibase/controls/DateTime.h"
#include "quillset/uibase/controls/Events.h"
#include "quillset/uibase/controls/TextArrow.h"
#include "quillset/uibase/controls/TimeText.h"

using namespace uitest;

namespace {

// The date falls on a Saturday, and the 10:30 matters where a test asks whether a moment lies
// before now.
wxDateTime FixedNow() { return wxDateTime(15, wxDateTime::Mar, 2025, 10, 30, 0); }
// Week starts count from Monday: 0 is Monday and 6 is Sunday. wxDateTime counts 0 as Sunday, so
// the two numberings must not be mixed.
int WeekFromMonday() { return 0; }
int WeekFromSunday() { return 6; }
bool TwelveHours() { return true; }
bool TwentyFourHours() { return false; }

// Hands the event straight to the window's handler, so neither real focus nor a real keyboard is
// involved and the handler has run when the call returns. The event object is set because handlers
// may look at where a key came from.
void SendDateKey(wxWindow* window, wxEventType type, int code) {
  wxKeyEvent e(type);
  e.m_keyCode = code;
  e.SetEventObject(window);
  window->GetEventHandler()->ProcessEvent(e);
}
void PressDateKey(wxWindow* window, int code) { SendDateKey(window, wxEVT_KEY_DOWN, code); }
// A short press: down, then up.
void TapDateKey(wxWindow* window, int code) {
  SendDateKey(window, wxEVT_KEY_DOWN, code);
  SendDateKey(window, wxEVT_KEY_UP, code);
}

// Runs the event loop several times so that queued events are delivered. An expectation that
// nothing happened needs this too, or it would pass merely because the event was still waiting.
void SettleDates() {
  for (int i = 0; i < 5; ++i) qvtest::PumpEvents();
}

// Collects prompt requests for as long as it lives and answers each with wxOK. The hook captures
// this, so the object must stay where it was built. The destructor puts the earlier hook back.
class PromptCatcher {
 public:
  PromptCatcher() {
    old_ = qvos::SetPromptHook([this](const qvos::PromptRequest& r) {
      seen.push_back(r);
      return wxOK;
    });
  }
  ~PromptCatcher() { qvos::SetPromptHook(old_); }
  std::vector<qvos::PromptRequest> seen;

 private:
  qvos::PromptHook old_;
};

}  // namespace

// Fixture for the calendar on its own, with the panel standing in as its owner. The clock is set
// before a test builds a calendar because a new one starts on today's date. TearDown clears both
// function pointers so that no later test inherits them.
class Calendar : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    SetDateClock(&FixedNow);
    SetWeekStartSource(&WeekFromMonday);
    panel->Bind(EVT_CNPOPUP_CLOSED, [this](wxCommandEvent& e) { closed.push_back(e.GetId()); });
  }
  void TearDown() override {
    SetDateClock(nullptr);
    SetWeekStartSource(nullptr);
    WindowTest::TearDown();
  }
  CNCalendarCtrl* Make() {
    auto* c = new CNCalendarCtrl(panel, 900, wxPoint(10, 10));
    c->SetOwnerWindow(panel);
    return c;
  }
  // The ids of the close events that reached the panel, in order of arrival. The id tells how the
  // calendar closed: ID_DIALOG_OK or ID_DIALOG_CANCEL.
  std::vector<int> closed;
};

TEST_F(Calendar, MonthGridsPlaceEveryDayUnderItsWeekday) {
  // Months count from 0, so {2024, 1, 29} is a leap February. February 2026 begins on a Sunday: it
  // fills exactly four rows in a Sunday-first grid and needs five in a Monday-first one. September
  // 2024 also begins on a Sunday and spreads over six Monday-first rows.
  struct Month {
    int year, month, days;
  } months[] = {{2024, 1, 29}, {2023, 1, 28}, {2025, 2, 31}, {2024, 8, 30}, {2026, 1, 28}};
  for (int (*start)() : {&WeekFromMonday, &WeekFromSunday}) {
    SetWeekStartSource(start);
    CNCalendarCtrl* c = Make();
    // Converts the source's numbering to wxDateTime's: 0 (Monday) becomes 1, and 6 (Sunday)
    // becomes 0.
    const int first = start() == 0 ? 1 : 0;  // 0 Sunday ... 6 Saturday
    EXPECT_EQ(CNCalendarCtrl::FirstWeekDay(), first);
    EXPECT_EQ(c->GetWeekdayNames()[0],
              wxDateTime::GetWeekDayName(static_cast<wxDateTime::WeekDay>(first), wxDateTime::Name_Abbr));
    const int W = c->GetCellWidth(), H = c->GetRowHeight();
    for (const Month& m : months) {
      c->SetYearMonthDay(m.year, m.month, 1);
      EXPECT_EQ(c->DaysInMonth(), m.days) << m.year << "-" << m.month + 1;
      // The ten extra items are two ahead of the weekday names, the seven names, and the Today
      // button at the end.
      EXPECT_EQ(c->ItemCount(), m.days + 10);
      // Column of the 1st. Adding 7 keeps the remainder from going negative: for a Sunday in a
      // Monday-first week, (0 - 1 + 7) % 7 = 6, the last column.
      const int col1 = (int(wxDateTime(1, static_cast<wxDateTime::Month>(m.month), m.year).GetWeekDay()) - first + 7) % 7;
      for (int d = 1; d <= m.days; ++d) {
        const int cell = col1 + d - 1;
        // Cells count from the top left of the grid, seven to a row. Rows lie H + 8 apart, the
        // first one at 2 * H + 22. In a Monday-first March 2025, day 31 is cell 5 + 30 = 35, which
        // is column 0 of row 5.
        ASSERT_EQ(c->DayCellOrigin(d), wxPoint(cell % 7 * W + 4, cell / 7 * (H + 8) + 2 * H + 22))
            << m.year << "-" << m.month + 1 << "-" << d << " first " << first;
      }
    }
    c->Destroy();
  }
  SetWeekStartSource(&WeekFromMonday);
  CNCalendarCtrl* c = Make();
  c->SetYearMonthDay(2025, 2, 1);
  // A column worked out by hand, so that an error shared by the formula above and the control
  // would still show.
  EXPECT_EQ(c->DayCellOrigin(1).x, 5 * c->GetCellWidth() + 4) << "Saturday 1 March 2025: sixth column";
  EXPECT_EQ(c->MonthTitle(), wxDateTime::GetMonthName(wxDateTime::Mar) + " 2025");
  EXPECT_EQ(c->GetLabel(), c->MonthTitle());
}

TEST_F(Calendar, KeysAndButtonsMoveTheDayAcrossMonths) {
  CNCalendarCtrl* c = Make();
  EXPECT_EQ(c->GetDate(), wxDateTime(15, wxDateTime::Mar, 2025)) << "today from the clock";
  // Months count from 0 here as well. Page keys keep the day but cut it to the month's length: 31
  // March goes to 28 February. Down adds a week, yet past the end there are two outcomes: 25 April
  // (25 + 7 = 32) stops at 30 April, while 29 April goes on to 1 May. Up from 5 January lands on
  // 31 December, not on 29 December. 'X' stands for a key that moves nothing.
  struct Case {
    int year, month, day, key, year2, month2, day2;
  } cases[] = {
      {2025, 2, 31, WXK_PAGEUP, 2025, 1, 28},   {2024, 2, 31, WXK_PAGEUP, 2024, 1, 29},
      {2025, 0, 31, WXK_PAGEDOWN, 2025, 1, 28}, {2025, 3, 29, WXK_DOWN, 2025, 4, 1},
      {2025, 3, 25, WXK_DOWN, 2025, 3, 30},     {2025, 3, 10, WXK_DOWN, 2025, 3, 17},
      {2025, 2, 1, WXK_LEFT, 2025, 1, 28},      {2025, 0, 5, WXK_UP, 2024, 11, 31},
      {2025, 0, 12, WXK_UP, 2025, 0, 5},        {2024, 11, 31, WXK_RIGHT, 2025, 0, 1},
      {2025, 11, 15, WXK_NUMPAD_PAGEDOWN, 2026, 0, 15}, {2025, 3, 3, 'X', 2025, 3, 3},
  };
  for (const Case& k : cases) {
    c->SetYearMonthDay(k.year, k.month, k.day);
    PressDateKey(c, k.key);
    // wxPoint serves only as a pair here, so that a failure prints year and month together.
    EXPECT_EQ(wxPoint(c->GetYear(), c->GetMonth()), wxPoint(k.year2, k.month2))
        << k.year << "-" << k.month + 1 << "-" << k.day << " key " << k.key;
    EXPECT_EQ(c->GetDay(), k.day2) << k.year << "-" << k.month + 1 << "-" << k.day << " key " << k.key;
  }
  SettleDates();
  EXPECT_TRUE(closed.empty()) << "moving closes nothing";

  c->SetYearMonthDay(2025, 2, 31);
  c->GetPreviousButton()->SendClick();
  EXPECT_EQ(c->GetMonth(), 1);
  EXPECT_EQ(c->GetDay(), 28);
  EXPECT_EQ(c->GetLabel(), c->MonthTitle());
  c->GetNextButton()->SendClick();
  EXPECT_EQ(c->GetMonth(), 2);
  SaveScreenshot(c, "cncalendar");
}

TEST_F(Calendar, MonthArrowsAreExpandButtonsWorkedByMouseAndSpace) {
  // With the repeat timer fired by hand, the real click below cannot turn into a held press,
  // however slowly the events arrive.
  ManualTimers timers;
  MoveAsideForPointer(frame);
  CNCalendarCtrl* c = Make();
  ShowAndSettle();
  CNBitmapExpandButton* prev = c->GetPreviousButton();
  CNBitmapExpandButton* next = c->GetNextButton();
  EXPECT_EQ(prev->GetPosition(), wxPoint(8, 4));
  EXPECT_EQ(next->GetPosition(), wxPoint(c->GetClientSize().x - 32, 4));
  EXPECT_EQ(next->GetSize(), next->FromDIP(wxSize(10, 10)));
  EXPECT_TRUE(next->GetAutoRepeat());
  EXPECT_EQ(prev->GetToolTipText(), "Previous Month");
  // The first element states the buffer's capacity in characters and is overwritten by the text
  // that comes back.
  char16_t name[16] = {16};
  EXPECT_EQ(SendAutlQuery(next, autl::MessageId(), autl::kQueryClassName, 0, name, sizeof name), 1);
  EXPECT_EQ(std::u16string(name), u"ExpandButton");
  EXPECT_EQ(SendAutlQuery(next, autl::kBmGetCheck, 0, 0), 0) << "a month arrow opens nothing";

  c->SetYearMonthDay(2025, 0, 31);
  {
    // The guard has a scope of its own because an ASSERT that fails between MouseDown and MouseUp
    // leaves the test at once, and the real mouse button must not stay down for the tests that
    // follow.
    ReleaseButtonAtEnd release;
    ASSERT_TRUE(MovePointerTo(next->GetScreenRect().GetPosition() + wxPoint(5, 5)));
    wxUIActionSimulator sim;
    sim.MouseDown();
    // Simulated input arrives through the window system at its own pace. The repeat timer exists
    // only once the press has been handled, so waiting for it keeps the release from overtaking
    // the press.
    ASSERT_TRUE(qvtest::PumpUntil([&] { return next->GetRepeatTimer() != nullptr; }, 5000));
    sim.MouseUp();
    ASSERT_TRUE(qvtest::PumpUntil([&] { return c->GetMonth() == 1; }, 5000));
  }
  // The month has already changed once at this point. Pumping further would bring out a second
  // step from the same click.
  SettleDates();
  EXPECT_EQ(wxPoint(c->GetYear(), c->GetMonth()), wxPoint(2025, 1)) << "one click, one month";
  EXPECT_EQ(c->GetDay(), 28);
  EXPECT_EQ(c->GetLabel(), c->MonthTitle());
  EXPECT_TRUE(next->HasFocus()) << "the press takes the focus";

  // Held: after the first delay every tick is another month, and the release one more.
  SendMouse(next, wxEVT_LEFT_DOWN);
  // This first tick ends the initial delay and moves nothing. From February (1), three more ticks
  // and the release give 1 + 3 + 1 = 5, which is June.
  ManualTimers::Last()->Fire();
  for (int i = 0; i < 3; ++i) ManualTimers::Last()->Fire();
  SendMouse(next, wxEVT_LEFT_UP);
  EXPECT_EQ(c->GetMonth(), 5);

  // From the keyboard: Space released on the focused arrow.
  ASSERT_TRUE(qvtest::FocusWithKeyboard(prev));
  qvtest::PressKey(WXK_SPACE);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return c->GetMonth() == 4; }, 5000));
  // As with the mouse, the extra pumping would reveal a key press that counted twice.
  SettleDates();
  EXPECT_EQ(c->GetMonth(), 4);
  EXPECT_TRUE(closed.empty()) << "the arrows close nothing";
  SaveScreenshot(c, "cncalendar-arrow-focused");
}

// The calendar only reports that it wants to close. It is not destroyed by that, so one calendar
// serves every case here, with the list of closes emptied in between.
TEST_F(Calendar, EscapeEnterTodayAndADayClickClose) {
  CNCalendarCtrl* c = Make();
  PressDateKey(c, WXK_ESCAPE);
  PressDateKey(c, WXK_NUMPAD_ENTER);
  SettleDates();
  EXPECT_EQ(closed, (std::vector<int>{ID_DIALOG_CANCEL, ID_DIALOG_OK}));

  closed.clear();
  // Moves well away from the clock's date, so that the Today button has something to bring back.
  c->SetYearMonthDay(2020, 5, 3);
  // Built by hand with the button's own id and object. As a command event it climbs from the
  // button to its parents, like a real click.
  wxCommandEvent today(wxEVT_BUTTON, c->GetTodayButton()->GetId());
  today.SetEventObject(c->GetTodayButton());
  c->GetTodayButton()->GetEventHandler()->ProcessEvent(today);
  SettleDates();
  EXPECT_EQ(closed, std::vector<int>{ID_DIALOG_OK});
  EXPECT_EQ(c->GetDate(), wxDateTime(15, wxDateTime::Mar, 2025));

  closed.clear();
  // Taken after Today has brought March 2025 back, because a day's cell depends on the month
  // shown. The click goes to the middle of the cell's width, just below its top edge.
  const wxPoint cell = c->DayCellOrigin(20);
  wxMouseEvent click(wxEVT_LEFT_DOWN);
  click.m_x = cell.x + c->GetCellWidth() / 2;
  click.m_y = cell.y + 2;
  c->GetEventHandler()->ProcessEvent(click);
  SettleDates();
  EXPECT_EQ(c->GetDay(), 20);
  EXPECT_EQ(closed, std::vector<int>{ID_DIALOG_OK});
  closed.clear();
  // Cells start at x = 4 and lie below the title and weekday rows, so the point (1, 1) belongs to
  // no day.
  click.m_x = 1;
  click.m_y = 1;
  c->GetEventHandler()->ProcessEvent(click);
  SettleDates();
  EXPECT_TRUE(closed.empty()) << "a click beside the days does nothing";
}

// Items are addressed by index. February 2025 has 28 + 10 = 38 of them, 0 to 37: the weekday names
// start at 2, day d sits at 8 + d, and Today is 37. The answer to a text query is the text's
// length, or -1 when it is refused.
TEST_F(Calendar, AutomationItems) {
  CNCalendarCtrl* c = Make();
  c->SetYearMonthDay(2025, 1, 14);
  const unsigned msg = autl::MessageId();
  EXPECT_EQ(SendAutlQuery(c, autl::kLbGetCount, 0, 0), 38);
  char16_t text[32];
  EXPECT_EQ(SendAutlQuery(c, autl::kLbGetText, 9, 0, text, sizeof text), 1);
  EXPECT_EQ(std::u16string(text), u"1");
  EXPECT_EQ(SendAutlQuery(c, autl::kLbGetText, 36, 0, text, sizeof text), 2);
  EXPECT_EQ(std::u16string(text), u"28");
  // A mark that is certainly not a terminator, so that the check below proves the call wrote one.
  text[0] = u'#';
  EXPECT_EQ(SendAutlQuery(c, autl::kLbGetText, static_cast<unsigned long>(-1), 0, text, sizeof text), 0);
  EXPECT_EQ(text[0], u'\0') << "a negative index reads as an empty text";
  // 38 is the first index past the end. Unlike a negative index, it is refused and not answered
  // with an empty text.
  EXPECT_EQ(SendAutlQuery(c, autl::kLbGetText, 38, 0, text, sizeof text), -1);
  // The size is given in bytes, and a single byte cannot hold even one char16_t.
  EXPECT_EQ(SendAutlQuery(c, autl::kLbGetText, 9, 0, text, 1), -1) << "no room";
  EXPECT_EQ(SendAutlQuery(c, autl::kLbGetTextLen, static_cast<unsigned long>(-1), 0), 0);
  EXPECT_EQ(SendAutlQuery(c, autl::kLbGetTextLen, 38, 0), -1);
  EXPECT_EQ(SendAutlQuery(c, autl::kLbGetTopIndex, 0, 0), 0);
  EXPECT_EQ(c->ItemText(0), c->GetPreviousButton()->GetToolTipText());
  EXPECT_EQ(c->ItemText(37), c->GetTodayButton()->GetLabel());
  EXPECT_EQ(c->ItemText(2), c->GetWeekdayNames()[0]);

  // Query 201 takes an item index and answers with a number: 1 for a weekday name, 2 for the
  // selected day (8 + 14 = 22 is day 14), and 0 for day 1, which is not selected.
  EXPECT_EQ(SendAutlQuery(c, msg, 201, 2), 1) << "weekday name";
  EXPECT_EQ(SendAutlQuery(c, msg, 201, 8 + 14), 2) << "the selected day";
  EXPECT_EQ(SendAutlQuery(c, msg, 201, 9), 0);
  EXPECT_EQ(SendAutlQuery(c, msg, 200, 9), 0);

  autl::Rect32 r{};
  EXPECT_EQ(SendAutlQuery(c, autl::kLbGetItemRect, 8 + 14, 0, &r, sizeof r), 1);
  const wxPoint cell = c->DayCellOrigin(14);
  EXPECT_EQ(r.left, cell.x);
  EXPECT_EQ(r.top, cell.y);
  EXPECT_EQ(r.right - r.left, c->GetCellWidth());
  // Rectangles treat bad indexes the other way round from texts: past the end succeeds with an
  // empty rectangle, and a negative index is refused. r still holds the cell of day 14, so the
  // zeros must have been written by this call.
  EXPECT_EQ(SendAutlQuery(c, autl::kLbGetItemRect, 40, 0, &r, sizeof r), 1);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.right, 0) << "past the last item: an empty rectangle";
  EXPECT_EQ(SendAutlQuery(c, autl::kLbGetItemRect, static_cast<unsigned long>(-1), 0, &r, sizeof r), -1);
  // One byte less than the structure is refused; there is no partly filled answer.
  EXPECT_EQ(SendAutlQuery(c, autl::kLbGetItemRect, 9, 0, &r, sizeof r - 1), -1);

  // The class name goes into a buffer that states its own capacity.
  char16_t name[16] = {16};
  EXPECT_EQ(SendAutlQuery(c, msg, 100, 0, name, sizeof name), 1);
  EXPECT_EQ(std::u16string(name), u"ItemCtrl");
  // The stated 8 counts here, although the array really has 16 elements. "ItemCtrl" is 8
  // characters long and needs a ninth for the terminator.
  char16_t tight[16] = {8};
  EXPECT_EQ(SendAutlQuery(c, msg, 100, 0, tight, sizeof tight), 0) << "no room for the terminator";
  // States 200 characters in a buffer of four. The element after the capacity must still be 0,
  // which shows that no text was written before the refusal.
  char16_t liar[4] = {200};
  EXPECT_EQ(SendAutlQuery(c, msg, 100, 0, liar, sizeof liar), 0) << "a capacity beyond the buffer";
  EXPECT_EQ(liar[1], 0);
}

// Fixture for the time fields, on a 24-hour clock unless a test says otherwise. The rule decides
// whether a control gets an AM/PM field, so a test that wants one sets the rule before it builds
// the control.
class TimeEntry : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    SetDateClock(&FixedNow);
    SetTwelveHourClockRule(&TwentyFourHours);
  }
  void TearDown() override {
    SetDateClock(nullptr);
    SetTwelveHourClockRule(nullptr);
    WindowTest::TearDown();
  }
};

TEST_F(TimeEntry, TwentyFourHourFieldsWrapAndStepOnRelease) {
  auto* time = new CNTimeCtrl(panel, true, wxID_ANY, wxPoint(10, 10));
  ASSERT_EQ(time->ampmField, nullptr) << "the clock rule says 24 hours";
  CNTimeTextCtrl* hour = time->hourField;
  EXPECT_EQ(hour->maxValue, 23);
  // ChangeValue, unlike SetValue, sends no text event, so the tests can prepare a field without
  // looking like a user typing.
  hour->ChangeValue("23");
  TapDateKey(hour, WXK_UP);
  EXPECT_EQ(hour->GetValue(), "00");
  TapDateKey(hour, WXK_DOWN);
  EXPECT_EQ(hour->GetValue(), "23");
  // Held: a step per repeat and one more on release.
  SendDateKey(hour, wxEVT_KEY_DOWN, WXK_NUMPAD_DOWN);
  EXPECT_EQ(hour->GetValue(), "23") << "the first press only arms";
  SendDateKey(hour, wxEVT_KEY_DOWN, WXK_NUMPAD_DOWN);
  SendDateKey(hour, wxEVT_KEY_DOWN, WXK_NUMPAD_DOWN);
  SendDateKey(hour, wxEVT_KEY_UP, WXK_NUMPAD_DOWN);
  // Two repeats take 23 to 21, and the release takes it to 20.
  EXPECT_EQ(hour->GetValue(), "20");
  EXPECT_FALSE(hour->keyHeld);

  // The flag is read when a step is made, so changing it on a live field takes effect at once.
  hour->wrapAround = false;
  hour->ChangeValue("23");
  TapDateKey(hour, WXK_UP);
  EXPECT_EQ(hour->GetValue(), "23") << "without wrapping it stops at the end";
  SaveScreenshot(time, "cntimectrl_24h");
}

TEST_F(TimeEntry, TwelveHourClockHoursAndTheAmPmWords) {
  SetTwelveHourClockRule(&TwelveHours);
  wxString am, pm;
  wxDateTime::GetAmPmStrings(&am, &pm);
  // The words come from the locale and some locales have none. The cases below cannot be expressed
  // without them.
  if (am.empty() || pm.empty()) GTEST_SKIP() << "the locale has no AM and PM texts";
  auto* t = new CNTime(panel, wxID_ANY, true, wxPoint(10, 10));
  CNTimeCtrl* ctrl = t->timeCtrl;
  ASSERT_NE(ctrl->ampmField, nullptr);
  EXPECT_EQ(ctrl->hourField->maxValue, 12);
  // Twelve is the exception in both halves of the day: 12 PM stays 12 and 12 AM becomes 0.
  // Otherwise PM adds 12, so 3 PM is 15.
  struct Case {
    const char* hour;
    bool pm;
    int expect;
  } cases[] = {{"12", true, 12}, {"12", false, 0}, {"3", true, 15}, {"11", false, 11}};
  for (const Case& k : cases) {
    ctrl->hourField->ChangeValue(k.hour);
    ctrl->minuteField->ChangeValue("05");
    ctrl->secondField->ChangeValue("09");
    ctrl->ampmField->ChangeValue(k.pm ? pm : am);
    // GetTime writes through references and may stop halfway. Starting from -1 shows which parts
    // it has written.
    int h = -1, m = -1, s = -1;
    EXPECT_TRUE(t->GetTime(h, m, s)) << k.hour;
    EXPECT_EQ(h, k.expect) << k.hour << (k.pm ? " PM" : " AM");
    EXPECT_EQ(m, 5);
    EXPECT_EQ(s, 9);
  }
  ctrl->hourField->ChangeValue("13");
  int h = -1, m = -1, s = -1;
  EXPECT_FALSE(t->GetTime(h, m, s));
  EXPECT_EQ(h, -1) << "a failed hour is not written";
  // The AM/PM field still says AM from the last case, so 2 reads back as hour 2. The empty minute
  // then fails, after the hour has been written.
  ctrl->hourField->ChangeValue("2");
  ctrl->minuteField->ChangeValue("");
  EXPECT_FALSE(t->GetTime(h, m, s));
  EXPECT_EQ(h, 2) << "the hour is written once it passed";
  EXPECT_EQ(m, -1);

  // Stepping pads the hour to two places with a space, where SetTime further down writes a plain
  // "3".
  ctrl->hourField->ChangeValue("0");
  TapDateKey(ctrl->hourField, WXK_UP);
  EXPECT_EQ(ctrl->hourField->GetValue(), " 1") << "stepped hours use %2ld";

  CNTimeTextCtrl* words = ctrl->ampmField;
  words->ChangeValue(am);
  wxKeyEvent letter(wxEVT_KEY_DOWN);
  letter.m_keyCode = 'X';
  letter.SetEventObject(words);
  // True means the handler did not skip the event. The native field therefore never gets the
  // letter, and the words can change only by stepping.
  EXPECT_TRUE(words->GetEventHandler()->ProcessEvent(letter)) << "typed letters are swallowed";
  TapDateKey(words, WXK_UP);
  EXPECT_EQ(words->GetValue(), pm);
  TapDateKey(words, WXK_UP);
  EXPECT_EQ(words->GetValue(), am) << "wraps";
  TapDateKey(words, WXK_DOWN);
  EXPECT_EQ(words->GetValue(), pm);
  EXPECT_EQ(words->GetNumber(), 1);
  words->ChangeValue("noon");
  // GetNumber gives the word's position in the list, 1 for PM. An unknown text gives 2, one past
  // the last position.
  EXPECT_EQ(words->GetNumber(), 2) << "a text not in the list";

  t->SetTime(wxDateTime(1, wxDateTime::Jan, 2025, 15, 4, 5));
  EXPECT_EQ(ctrl->hourField->GetValue(), "3");
  EXPECT_EQ(ctrl->ampmField->GetValue(), pm);
  // The hour after midnight shows 12 and reads back as hour 0.
  t->SetTime(wxDateTime(1, wxDateTime::Jan, 2025, 0, 30, 0));
  EXPECT_EQ(ctrl->hourField->GetValue(), "12");
  EXPECT_EQ(ctrl->ampmField->GetValue(), am);
  EXPECT_TRUE(t->GetTime(h, m, s));
  EXPECT_EQ(h, 0);
  EXPECT_EQ(m, 30);
  SaveScreenshot(t, "cntime_12h");
}

TEST_F(TimeEntry, LeavingAFieldOutOfRangeIsCaughtUnlessForCancel) {
  auto* time = new CNTimeCtrl(panel, false, wxID_ANY, wxPoint(10, 10));
  auto* other = new wxButton(panel, wxID_ANY, "Other", wxPoint(10, 60));
  auto* cancel = new wxButton(panel, ID_DIALOG_CANCEL, "Cancel", wxPoint(100, 60));
  CNTimeTextCtrl* minute = time->minuteField;
  // Plays a visit to the minute field without moving the real focus. The gain comes first, as in
  // real use, and makes minute the current field. The loss names the window that takes the focus,
  // and that window decides whether the value is checked.
  auto leave = [&](wxWindow* to) {
    wxFocusEvent set(wxEVT_SET_FOCUS, minute->GetId());
    set.SetEventObject(minute);
    minute->GetEventHandler()->ProcessEvent(set);
    wxFocusEvent kill(wxEVT_KILL_FOCUS, minute->GetId());
    kill.SetEventObject(minute);
    kill.SetWindow(to);
    minute->GetEventHandler()->ProcessEvent(kill);
  };
  // Must be in place before a field is left with a bad value, so that the message is recorded
  // here.
  PromptCatcher prompts;
  minute->ChangeValue("75");
  leave(cancel);
  EXPECT_TRUE(prompts.seen.empty());
  EXPECT_EQ(minute->GetValue(), "75") << "towards Cancel: unchecked";
  EXPECT_EQ(time->currentField, minute);

  leave(other);
  ASSERT_EQ(prompts.seen.size(), 1u);
  EXPECT_EQ(prompts.seen[0].message, "Numeric value must be between 0 and 59.");
  EXPECT_TRUE(prompts.seen[0].caption.Contains("Time:Minute"));
  // The value is pulled to the nearest limit: 75 becomes 59. An empty field counts as out of range
  // as well and becomes 0.
  EXPECT_EQ(minute->GetValue(), "59");

  minute->ChangeValue("");
  leave(other);
  ASSERT_EQ(prompts.seen.size(), 2u);
  EXPECT_EQ(minute->GetValue(), "0");
  leave(other);
  EXPECT_EQ(prompts.seen.size(), 2u) << "an accepted value leaves quietly";
  EXPECT_TRUE(time->Validate());
}

// Inherits the fixed clock and the 24-hour rule. Probe opens up SetDateParts so that a test can
// hold a date such as 31 April, which a wxDateTime could not carry in.
class DateEntry : public TimeEntry {
 protected:
  // Sets the date members directly, as no input can.
  class Probe : public CNDateTime {
   public:
    using CNDateTime::CNDateTime;
    using CNDateTime::SetDateParts;
  };
};

TEST_F(DateEntry, SpinStepsTheLastFocusedFieldAndTellsTheOwner) {
  auto* dt = new Probe(panel, 950, false, false, wxPoint(10, 10));
  Place(dt);
  // The log is opened before the value is set, since its staying empty is part of the test.
  EventLog& texts = Log(wxEVT_TEXT);
  dt->SetDateTime(wxDateTime(2, wxDateTime::Apr, 2025, 9, 15, 0));
  SettleDates();
  EXPECT_EQ(texts.size(), 0u) << "setting the value reports nothing";
  CNTime* t = dt->GetTimePart();
  wxSpinEvent up(wxEVT_SPIN_UP, t->spinButton->GetId());
  up.SetEventObject(t->spinButton);
  t->spinButton->GetEventHandler()->ProcessEvent(up);
  EXPECT_EQ(t->timeCtrl->hourField->GetValue(), "10");
  // Checked without pumping first: the owner is told within ProcessEvent. The event carries the
  // composite's id, 950, and not that of the field or the spin button.
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts.ids[0], 950);
  wxSpinEvent down(wxEVT_SPIN_DOWN, t->spinButton->GetId());
  down.SetEventObject(t->spinButton);
  t->spinButton->GetEventHandler()->ProcessEvent(down);
  t->spinButton->GetEventHandler()->ProcessEvent(down);
  SettleDates();
  EXPECT_EQ(t->timeCtrl->hourField->GetValue(), "08");
  // The number lives in the text field; the spin button itself is expected to stay at 0 while the
  // hour goes from 10 to 08.
  EXPECT_EQ(t->spinButton->GetValue(), 0);
  EXPECT_EQ(texts.size(), 3u);
  EXPECT_EQ(dt->GetTicks(), wxDateTime(2, wxDateTime::Apr, 2025, 8, 15, 0).GetTicks());
  SaveScreenshot(dt, "cndatetime");
}

TEST_F(DateEntry, TicksOfImpossibleAndOutOfRangeMoments) {
  auto* dt = new Probe(panel, 951, false, false, wxPoint(10, 10));
  dt->SetDateTime(wxDateTime(29, wxDateTime::Feb, 2024, 13, 45, 30));
  EXPECT_EQ(dt->GetTicks(), long(wxDateTime(29, wxDateTime::Feb, 2024, 13, 45, 30).GetTicks()));
  // Months count from 0, so {2025, 3, 31} is 31 April and month 12 does not exist. The last three
  // are real dates outside the accepted range: one before 1970, and two beyond what a signed
  // 32-bit count of seconds can hold, which ends on 19 January 2038.
  struct Case {
    int year, month, day;
  } impossible[] = {{2025, 3, 31}, {2023, 1, 29}, {2025, 12, 1}, {2025, -1, 1}, {2025, 0, 0},
                    {1969, 11, 31}, {2038, 0, 20}, {2500, 0, 1}};
  for (const Case& k : impossible) {
    dt->SetDateParts(k.year, k.month, k.day);
    EXPECT_EQ(dt->GetTicks(), -1) << k.year << "-" << k.month + 1 << "-" << k.day;
  }
  dt->SetDateParts(2024, 1, 29);
  dt->GetTimePart()->timeCtrl->minuteField->ChangeValue("99");
  // The seconds field still holds 30, yet the result is 13:00:00. Reading stops at the bad minute,
  // so the seconds count as 0 too, while the hour already read is kept.
  EXPECT_EQ(dt->GetTicks(), long(wxDateTime(29, wxDateTime::Feb, 2024, 13, 0, 0).GetTicks()))
      << "a field that does not pass counts as 0";
}

TEST_F(DateEntry, FirstMomentOf1970EastOfGreenwichIsBeforeTheEpoch) {
  const char* old = std::getenv("TZ");
  // Copied because the pointer from getenv may no longer be valid after setenv changes the
  // variable.
  const std::string saved = old ? old : "";
  // POSIX counts zones west of Greenwich as positive, so CET-1 is one hour ahead of UTC. Local
  // midnight on 1 January 1970 is then 3600 seconds before the epoch and comes back as -1; a day
  // later it is 86400 - 3600 = 82800.
  setenv("TZ", "CET-1", 1);
  tzset();
  auto* dt = new Probe(panel, 952, false, true, wxPoint(10, 10));
  dt->SetDateParts(1970, 0, 1);
  const long ticks = dt->GetTicks();
  dt->SetDateParts(1970, 0, 2);
  const long nextDay = dt->GetTicks();
  // The zone belongs to the whole process, so it is put back before the results are checked. An
  // unset variable is removed again and not left as an empty one, and tzset makes the C library
  // take notice.
  if (old)
    setenv("TZ", saved.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
  EXPECT_EQ(ticks, -1);
  EXPECT_EQ(nextDay, 86400 - 3600);
}

TEST_F(DateEntry, CalendarOkChangesTheDateEscapeKeepsIt) {
  auto* dt = new Probe(panel, 953, false, false, wxPoint(10, 10));
  Place(dt);
  EventLog& texts = Log(wxEVT_TEXT);
  dt->SetDateTime(wxDateTime(10, wxDateTime::Jun, 2025, 12, 0, 0));
  const wxString shown = dt->GetDateField()->GetLabel();
  EXPECT_EQ(shown, FormatDateText(wxDateTime(10, wxDateTime::Jun, 2025)));

  // Stands in for a click on the date field's arrow. The same event object opens the calendar a
  // second time further down.
  wxCommandEvent toggle(EVT_CNTEXTARROW_TOGGLED, 0);
  toggle.SetEventObject(dt->GetDateField());
  dt->GetEventHandler()->ProcessEvent(toggle);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return dt->IsPopupShown(); }, 5000));
  CNCalendarCtrl* cal = dt->GetCalendar();
  ASSERT_NE(cal, nullptr);
  EXPECT_EQ(cal->GetDate(), wxDateTime(10, wxDateTime::Jun, 2025));
  PressDateKey(dt, WXK_RIGHT);  // the composite hands keys to the open calendar
  PressDateKey(dt, WXK_DOWN);
  // Right goes from 10 to 11, and Down adds a week: 18.
  EXPECT_EQ(cal->GetDay(), 18);
  SaveScreenshot(dt->GetCalendarPopup(), "cncalendar_popup");
  PressDateKey(dt, WXK_ESCAPE);
  // Closing takes the calendar away, so cal must not be used from here on; the second round asks
  // for the new one.
  ASSERT_TRUE(qvtest::PumpUntil([&] { return dt->GetCalendar() == nullptr; }, 5000));
  EXPECT_EQ(dt->GetDay(), 10);
  EXPECT_EQ(dt->GetDateField()->GetLabel(), shown);

  dt->GetEventHandler()->ProcessEvent(toggle);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return dt->IsPopupShown(); }, 5000));
  EXPECT_EQ(dt->GetCalendar()->GetDay(), 10) << "a new calendar starts from the shown date";
  PressDateKey(dt, WXK_PAGEDOWN);
  PressDateKey(dt, WXK_RETURN);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return dt->GetCalendar() == nullptr; }, 5000));
  SettleDates();
  EXPECT_EQ(dt->GetMonth(), 6);
  EXPECT_EQ(dt->GetDateField()->GetLabel(), FormatDateText(wxDateTime(10, wxDateTime::Jul, 2025)));
  EXPECT_EQ(texts.size(), 0u) << "a new date is read back, not reported";
  EXPECT_FALSE(dt->GetDateField()->IsPressed());
}

// A date-only control has neither a time part nor, until it is opened, a calendar. Each event here
// is meant for one of those, and the handlers must cope with its absence and leave 3 March as it
// is.
TEST_F(DateEntry, DateOnlyNavigationAndStrayClosesWriteNothing) {
  auto* dt = new Probe(panel, 954, false, true, wxPoint(10, 10));
  EXPECT_EQ(dt->GetTimePart(), nullptr);
  dt->SetDateTime(wxDateTime(3, wxDateTime::Mar, 2025, 17, 30, 0));
  EXPECT_EQ(dt->GetTicks(), long(wxDateTime(3, wxDateTime::Mar, 2025).GetTicks())) << "midnight without a time";
  wxNavigationKeyEvent forward;
  forward.SetDirection(true);
  forward.SetEventObject(dt);
  dt->OnNavigationKey(forward);
  wxNavigationKeyEvent backward;
  backward.SetDirection(false);
  backward.SetEventObject(panel);
  dt->OnNavigationKey(backward);
  // Skipped means that the event goes on to the default handling, so backward navigation coming
  // from the parent is not held up here.
  EXPECT_TRUE(backward.GetSkipped());

  wxCommandEvent stray(EVT_CNPOPUP_CLOSED, ID_DIALOG_OK);
  dt->GetEventHandler()->ProcessEvent(stray);
  EXPECT_EQ(dt->GetDay(), 3) << "a close with no calendar changes nothing";
  wxSpinEvent up(wxEVT_SPIN_UP, 1);
  dt->GetEventHandler()->ProcessEvent(up);
  PressDateKey(dt, WXK_RIGHT);
  EXPECT_EQ(dt->GetDay(), 3);

  // Takes the date from the clock, hence day 15. Passing false also disables the date, and with no
  // time part there is nothing left that could accept the focus.
  dt->SetNow(false);
  EXPECT_EQ(dt->GetDay(), 15);
  EXPECT_FALSE(dt->IsDateEnabled());
  EXPECT_FALSE(dt->AcceptsFocus());
  EXPECT_TRUE(dt->IsBeforeNow(wxDateTime(14, wxDateTime::Mar, 2025)));
  EXPECT_FALSE(dt->IsBeforeNow(wxDateTime(16, wxDateTime::Mar, 2025)));
}

TEST_F(DateEntry, FieldsTakeTheirWidthFromTheNativeFieldAndTabThroughThem) {
  SetTwelveHourClockRule(&TwelveHours);
  auto* dt = new CNDateTime(panel, 952, true, false, wxPoint(10, 10));
  auto* next = new wxButton(panel, wxID_ANY, "Next", wxPoint(10, 140));
  // Two-digit values throughout, so that the layout check has full-width texts to measure.
  dt->SetDateTime(wxDateTime(29, wxDateTime::Dec, 2025, 10, 58, 59));
  Place(dt);
  // Every field shows its whole text: seconds "59", the AM/PM word, the date.
  EXPECT_TRUE(qvtest::CheckLayout(panel));
  EXPECT_TRUE(qvtest::SaveScreenshot(dt, "uibase", "cndatetime", "normal"));

  CNTimeCtrl* time = dt->GetTimePart()->timeCtrl;
  ASSERT_TRUE(qvtest::FocusWithKeyboard(dt->GetDateField()));
  std::vector<qvtest::TabStop> stops = {
      {time->hourField, "hour"}, {time->minuteField, "minute"}, {time->secondField, "second"}};
  // The field is missing when the locale has no AM and PM words, and the tab order is then one
  // stop shorter.
  if (time->ampmField) stops.push_back({time->ampmField, "AM/PM"});
  stops.push_back({next, "Next"});
  EXPECT_TRUE(qvtest::WalkTab(stops));
  ASSERT_TRUE(qvtest::FocusWithKeyboard(time->minuteField));
  EXPECT_TRUE(qvtest::SaveScreenshot(dt, "uibase", "cndatetime", "focused"));

  // Comes last because disabled fields can no longer take the focus that the steps above rely on.
  dt->EnableAll(false);
  EXPECT_TRUE(qvtest::SaveScreenshot(dt, "uibase", "cndatetime", "disabled"));
}
