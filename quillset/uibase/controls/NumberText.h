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
  NotANumber,  // a sign or separator alone, a decimal in a whole-number field
};

// The text as a scaled integer (value x 10^decimals, rounded half away from
// zero at the last place; blanks around it ignored) against [minimum,
// maximum] (scaled): the number read for InRange, the nearer bound for Below
// and Above, the minimum for Empty; `value` is left alone for NotANumber.
Reading ReadNumber(const wxString& text, unsigned decimals, int64_t minimum, int64_t maximum, int64_t& value);

// The number alone, without a range: false for Empty and NotANumber, and
// for a number too long to hold.
bool ReadScaled(const wxString& text, unsigned decimals, int64_t& value);

// A scaled value as the field shows it: `decimals` places after `point`, a
// minus sign for a negative value.
wxString FormatNumber(int64_t value, unsigned decimals, wxUniChar point);

// The message for a refused number, translated: "Numeric value must be
// between %s and %s." with the bounds as the field shows them (a unit's
// word included), filled in as plain text.
wxString RangeMessage(const wxString& minText, const wxString& maxText);

}  // namespace qvnum
