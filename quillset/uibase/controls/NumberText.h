// The text of a number field, window-free: what it may hold while a person
// types, how it reads when the field is left, and how a value is shown. The
// spin controls, the setting-bound number controls and their value binders
// share these rules, so that a number reads the same wherever it is typed.
#pragma once

#include <cstdint>

#include <wx/string.h>

namespace qvnum {

// Whether a field may hold `text` while a person types: digits after at most
// one sign ('+' or '-', first), and at most one decimal separator, a point or
// a comma (both read as the decimal point, whatever the locale shows). A
// field with decimals takes at most that many digits after the separator; a
// whole-number field takes a separator with any digits after it, so that a
// decimal typed into it is refused when the field is left instead of losing
// its separator on the way in. The empty text is allowed. Range and sign are
// checked when the field is left, not while the person types.
bool IsTypedNumber(const wxString& text, unsigned decimals);

// How a text reads when the field is left.
enum class Reading {
  InRange,     // a number within the range
  Below,       // a number below the minimum (also one too long to hold)
  Above,       // a number above the maximum (also one too long to hold)
  Empty,       // no text (blanks only)
  NotANumber,  // a sign or separator alone, a letter, two separators
  NotWhole,    // a number with decimals in a whole-number field
};

// The text as a scaled integer (value x 10^decimals, rounded half away from
// zero at the last place; blanks around it ignored) against [minimum,
// maximum] (scaled): the number read for InRange, the nearer bound for Below
// and Above, the minimum for Empty; `value` is left alone for NotANumber and
// NotWhole.
Reading ReadNumber(const wxString& text, unsigned decimals, int64_t minimum, int64_t maximum, int64_t& value);

// The number alone, without a range: false for Empty, NotANumber and
// NotWhole, and for a number too long to hold.
bool ReadScaled(const wxString& text, unsigned decimals, int64_t& value);

// One step of a spin from the number its field shows, read as the field is
// read when it is left (either separator, a sign, blanks around it) whatever
// its decimals: the next number of the field's grid (one unit of its last
// shown place) above the shown number plus `step` (Up) or below the shown
// number minus `step` (Down); `step` and the result are scaled by
// 10^decimals, and the result is held to [minimum, maximum]. So 1,5 steps to
// 1.6 with one decimal and step 1, and a whole-number field's 1,5 steps to 2
// and to 1. False, `value` untouched, when the text shows no number.
bool StepNumber(const wxString& text, unsigned decimals, int64_t step, bool up, int64_t minimum, int64_t maximum,
                int64_t& value);

// The decimal point of the C library's numbers now (the host's locale, which
// may change while the library runs); '.' when the locale gives none.
wxUniChar LocaleDecimalPoint();

// A scaled value as the field shows it: `decimals` places after `point`, a
// minus sign for a negative value.
wxString FormatNumber(int64_t value, unsigned decimals, wxUniChar point);

// The message for a refused number, translated: "Numeric value must be
// between %s and %s." with the bounds as the field shows them (a unit's
// word included), filled in as plain text.
wxString RangeMessage(const wxString& minText, const wxString& maxText);
// The message for a number with decimals in a whole-number field:
// "Numeric value must be a whole number between %s and %s.", the same way.
wxString WholeNumberMessage(const wxString& minText, const wxString& maxText);

}  // namespace qvnum
