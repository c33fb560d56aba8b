// Date and time texts for display.
#pragma once

#include <wx/datetime.h>
#include <wx/string.h>

// Hour, minute and second of the local time; minute and second with two
// digits. On a 12-hour clock (when the locale has AM and PM texts) the hour is
// reduced by 12 from 13:00 on, the hour after midnight shows 12, and `ampm`
// holds the AM or PM text; else empty.
void SplitTime(const wxDateTime& time, wxString& ampm, wxString& hour, wxString& minute, wxString& second);
// "h:mm:ss " followed by the AM/PM text (the blank is always there).
wxString FormatTimeText(const wxDateTime& time);
// The locale's date and the abbreviated week day.
wxString FormatDateText(const wxDateTime& time);
// Seconds since 1970 (UTC) as date and time text. A missing time shows
// nothing: an empty text, "0", "-1" (no date) and any text that is not a
// whole number of seconds (blanks around it aside).
wxString FormatTimestampText(const wxString& text);

// The clock rule the time texts follow; by default the user-interface
// language's. Tests and hosts may set their own.
void SetTwelveHourClockRule(bool (*rule)());
// What the rule says now.
bool TwelveHourClockInUse();
