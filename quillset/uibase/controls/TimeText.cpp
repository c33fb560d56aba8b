#include "quillset/uibase/controls/TimeText.h"

#include <wx/crt.h>

#include "framework/Seam.h"
#include "quillset/uitext/LanguageFolders.h"

namespace {
// The rule set in place of the language's; none: the language's.
qv::Seam<bool (*)()> g_twelveHour;
}

void SetTwelveHourClockRule(bool (*rule)()) { g_twelveHour.Set(rule); }

bool TwelveHourClockInUse() { return g_twelveHour ? g_twelveHour() : UsesTwelveHourClock(); }

void SplitTime(const wxDateTime& time, wxString& ampm, wxString& hour, wxString& minute, wxString& second) {
  const wxDateTime::Tm tm = time.GetTm();
  int h = tm.hour;
  ampm.clear();
  wxString am, pm;
  wxDateTime::GetAmPmStrings(&am, &pm);
  if (!am.empty() && !pm.empty() && TwelveHourClockInUse()) {
    ampm = h < 12 ? am : pm;
    // 13:00 to 23:59 show 1 to 11, midnight's hour shows 12.
    if (h > 12) h -= 12;
    if (h == 0) h = 12;
  }
  hour = wxString::Format("%d", h);
  minute = wxString::Format("%02d", int(tm.min));
  second = wxString::Format("%02d", int(tm.sec));
}

wxString FormatTimeText(const wxDateTime& time) {
  wxString ampm, h, m, s;
  SplitTime(time, ampm, h, m, s);
  return h + ":" + m + ":" + s + " " + ampm;
}

wxString FormatDateText(const wxDateTime& time) { return time.Format("%x") + " " + time.Format("%a"); }

wxString FormatTimestampText(const wxString& text) {
  // Only a whole count of seconds after the epoch names a time; "0", "-1",
  // an empty or unreadable text is a missing one and shows nothing.
  const wxString digits = wxString(text).Trim(true).Trim(false);
  if (digits.empty()) return wxString();
  wxLongLong_t seconds = 0;
  for (wxUniChar c : digits) {
    if (!wxIsdigit(c)) return wxString();
    seconds = seconds * 10 + (c.GetValue() - '0');
    if (seconds > (static_cast<wxLongLong_t>(1) << 40)) return wxString();  // far beyond any real date
  }
  if (seconds == 0) return wxString();
  wxDateTime time(wxLongLong(seconds) * 1000);
  if (!time.IsValid()) return wxString();
  return FormatDateText(time) + " " + FormatTimeText(time);
}
