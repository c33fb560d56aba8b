/*
 * Turns the text of a number field into a scaled integer and back, without floating point. One
 * parser trims, scans and classifies the text; reading against a range, reading alone and stepping
 * all go through it and differ in what they do with its result. The check made during typing scans
 * on its own, because it must let through unfinished text such as a lone sign. The messages put
 * already formatted bounds into a translated sentence.
 */
#include "quillset/uibase/controls/NumberText.h"

#include <wx/intl.h>

#include "quillset/uitext/Translate.h"

namespace qvnum {

namespace {

bool IsDigit(wxUniChar c) { return c >= '0' && c <= '9'; }
bool IsSeparator(wxUniChar c) { return c == '.' || c == ','; }
bool IsSign(wxUniChar c) { return c == '+' || c == '-'; }

// Beyond this a number no longer fits once scaled: it is out of every range.
constexpr int64_t kLongest = 100000000000000000LL;  // 10^17

enum class Parse { Number, Empty, NotANumber, NotWhole, TooLong };

// Collects whole and fraction digits apart, then joins them as whole x 10^decimals + fraction. For
// TooLong `value` carries only the sign, as -1 or 1; the other failures leave it untouched.
Parse ParseText(const wxString& raw, unsigned decimals, int64_t& value) {
  wxString text = raw;
  text.Trim(true).Trim(false);
  if (text.empty()) return Parse::Empty;
  std::size_t i = 0;
  bool negative = false;
  if (IsSign(text[0])) {
    negative = text[0] == '-';
    i = 1;
  }
  int64_t whole = 0, fraction = 0;
  unsigned places = 0;
  int roundDigit = -1;
  bool digits = false, separator = false, tooLong = false;
  for (; i < text.length(); ++i) {
    const wxUniChar c = text[i];
    if (IsSeparator(c)) {
      if (separator) return Parse::NotANumber;
      separator = true;
      continue;
    }
    if (!IsDigit(c)) return Parse::NotANumber;
    digits = true;
    const int d = int(c.GetValue() - '0');
    if (!separator) {
      // Stopping at 10^16 keeps `whole` below 10^17 after one more digit. The scan still goes on,
      // so a letter further along makes the text NotANumber.
      if (whole >= kLongest / 10)
        tooLong = true;
      else
        whole = whole * 10 + d;
    } else if (places < decimals) {
      fraction = fraction * 10 + d;
      ++places;
    } else if (roundDigit < 0) {
      // Only the first digit past the field's places decides the rounding: with one decimal, 1.25
      // keeps fraction 2 and round digit 5 and reads 13; -1.25 reads -13.
      roundDigit = d;
    }
  }
  if (!digits) return Parse::NotANumber;
  // A whole-number field takes no decimals.
  if (separator && decimals == 0) return Parse::NotWhole;
  int64_t scale = 1;
  for (unsigned k = 0; k < decimals; ++k) scale *= 10;
  if (tooLong || whole > kLongest / scale) {
    value = negative ? -1 : 1;
    return Parse::TooLong;
  }
  // Missing places become zeros: 1.5 with three decimals has fraction 5, then 500, and reads 1500.
  for (; places < decimals; ++places) fraction *= 10;
  int64_t v = whole * scale + fraction;
  if (roundDigit >= 5) ++v;
  value = negative ? -v : v;
  return Parse::Number;
}

}  // namespace

bool IsTypedNumber(const wxString& text, unsigned decimals) {
  std::size_t i = 0;
  if (!text.empty() && IsSign(text[0])) i = 1;
  bool separator = false;
  unsigned after = 0;
  for (; i < text.length(); ++i) {
    const wxUniChar c = text[i];
    if (IsSeparator(c)) {
      if (separator) return false;
      separator = true;
    } else if (IsDigit(c)) {
      if (separator && decimals > 0 && ++after > decimals) return false;
    } else {
      return false;
    }
  }
  return true;
}

Reading ReadNumber(const wxString& text, unsigned decimals, int64_t minimum, int64_t maximum, int64_t& value) {
  int64_t read = 0;
  switch (ParseText(text, decimals, read)) {
    case Parse::Empty: value = minimum; return Reading::Empty;
    case Parse::NotANumber: return Reading::NotANumber;
    case Parse::NotWhole: return Reading::NotWhole;
    case Parse::TooLong:
      value = read < 0 ? minimum : maximum;
      return read < 0 ? Reading::Below : Reading::Above;
    case Parse::Number: break;
  }
  if (read < minimum) {
    value = minimum;
    return Reading::Below;
  }
  if (read > maximum) {
    value = maximum;
    return Reading::Above;
  }
  value = read;
  return Reading::InRange;
}

bool ReadScaled(const wxString& text, unsigned decimals, int64_t& value) {
  int64_t read = 0;
  if (ParseText(text, decimals, read) != Parse::Number) return false;
  value = read;
  return true;
}

bool StepNumber(const wxString& text, unsigned decimals, int64_t step, bool up, int64_t minimum, int64_t maximum,
                int64_t& value) {
  // Read finer than the field shows, so that a number typed with more
  // decimals (a whole-number field's 1,5) steps to its neighbours on the grid.
  constexpr unsigned kFiner = 6;
  constexpr int64_t kGrid = 1000000;  // 10^kFiner
  int64_t shown = 0;
  if (ParseText(text, decimals + kFiner, shown) != Parse::Number) return false;
  if (step < 0) step = -step;
  // Holds step * kGrid to 10^17, so that the sum with `shown` fits in 64 bits.
  if (step > kLongest / kGrid) step = kLongest / kGrid;
  const int64_t moved = up ? shown + step * kGrid : shown - step * kGrid;
  // Up: the grid's number at or below the moved one; Down: at or above.
  int64_t units = moved / kGrid;
  // Division truncates toward zero, hence the corrections. In a whole-number field with step 1,
  // 1,5 is 1500000: Up gives 2500000, already 2; Down gives 500000, truncated to 0 and raised to
  // 1. For -1,5 Up gives -500000, truncated to 0 and lowered to -1.
  const int64_t rest = moved % kGrid;
  if (up && rest < 0) --units;
  if (!up && rest > 0) ++units;
  value = units < minimum ? minimum : units > maximum ? maximum : units;
  return true;
}

wxUniChar LocaleDecimalPoint() {
  const wxString point = wxLocale::GetInfo(wxLOCALE_DECIMAL_POINT, wxLOCALE_CAT_NUMBER);
  return point.empty() ? wxUniChar('.') : point[0];
}

wxString FormatNumber(int64_t value, unsigned decimals, wxUniChar point) {
  int64_t factor = 1;
  for (unsigned k = 0; k < decimals; ++k) factor *= 10;
  const bool negative = value < 0;
  // Negating in unsigned arithmetic also works for the smallest int64_t, whose magnitude has no
  // signed form.
  const uint64_t magnitude = negative ? uint64_t(0) - uint64_t(value) : uint64_t(value);
  // The sign is written apart from the digits because the whole part may be 0: -5 with two
  // decimals becomes "-0", the point, then "05".
  wxString text = wxString::Format("%s%llu", negative ? "-" : "", static_cast<unsigned long long>(magnitude / uint64_t(factor)));
  if (decimals) {
    text += point;
    text += wxString::Format("%0*llu", int(decimals), static_cast<unsigned long long>(magnitude % uint64_t(factor)));
  }
  return text;
}

namespace {

// A translation comes from a file: its placeholders are filled as plain
// text, never used as a format.
wxString FillBounds(const wxString& format, const wxString& minText, const wxString& maxText) {
  wxString text;
  const wxString* fill[] = {&minText, &maxText};
  std::size_t next = 0, from = 0;
  for (;;) {
    const std::size_t at = format.find("%s", from);
    if (at == wxString::npos || next == 2) {
      text += format.substr(from);
      break;
    }
    // The search resumes in `format` after the placeholder, so a "%s" inside a bound stays plain
    // text.
    text += format.substr(from, at - from) + *fill[next++];
    from = at + 2;
  }
  return text;
}

}  // namespace

wxString RangeMessage(const wxString& minText, const wxString& maxText) {
  return FillBounds(Translate("Numeric value must be between %s and %s."), minText, maxText);
}

wxString WholeNumberMessage(const wxString& minText, const wxString& maxText) {
  return FillBounds(Translate("Numeric value must be a whole number between %s and %s."), minText, maxText);
}

}  // namespace qvnum
