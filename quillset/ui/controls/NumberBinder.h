// The binder of a number setting: what a number field shows for a stored
// value and what it stores for a typed text, window-free. It owns the
// stored range, the decimals and unit on both sides (a length stored in
// points may show in millimetres), the check of a typed text against the
// shown range and the message for a refused one with its bounds and unit
// word. The integer spins are the case without decimals and unit.
#pragma once

#include <cstdint>

#include <wx/string.h>

#include "framework/String.h"
#include "quillset/ui/controls/ControlRules.h"

namespace qvui {

class NumberBinder {
 public:
  // ---- the stored side: the range scaled by 10 per decimal place ----
  void SetStoredRange(int64_t minimum, int64_t maximum);
  void SetStoredDecimals(unsigned decimals) { m_decimals = decimals; }
  // "Point", "Inch" or "MM" convert into one another; another unit (or
  // none) is shown as it is stored.
  void SetStoredUnit(const String& unit) { m_storedUnit = unit; }
  int64_t StoredMin() const { return m_min; }
  int64_t StoredMax() const { return m_max; }
  unsigned StoredDecimals() const { return m_decimals; }
  const String& StoredUnit() const { return m_storedUnit; }

  // ---- the shown side ----
  void SetShownDecimals(unsigned decimals) { m_shownDecimals = decimals; }
  unsigned ShownDecimals() const { return m_shownDecimals; }
  // A unit that does not convert from the stored one shows the stored number.
  void SetShownUnit(const String& unit) { m_shownUnit = unit; }
  const String& ShownUnit() const { return m_shownUnit; }
  // Whether the shown unit's word ("mm", "in", "pt") goes beside a bound in
  // the message and beside the field.
  void SetUnitWordShown(bool shown) { m_unitWordShown = shown; }
  bool IsUnitWordShown() const { return m_unitWordShown; }
  // The word, translated; empty when it is not shown or the unit has none.
  String UnitWord() const;
  // The point a shown number is written with; typed texts take a point and
  // a comma alike.
  void SetDecimalPoint(wxUniChar point) { m_point = point; }
  wxUniChar DecimalPoint() const { return m_point; }

  // Scaled values between the stored unit and decimals and the shown ones
  // (half away from zero).
  int64_t ToShown(int64_t stored) const;
  int64_t ToStored(int64_t shown) const;
  // The range as the field shows it.
  int64_t ShownMin() const { return ToShown(m_min); }
  int64_t ShownMax() const { return ToShown(m_max); }

  // ---- typed text ----
  struct Reading {
    RangeCheck check = RangeCheck::InRange;
    // A number in range, or no text where no text is allowed (a multi-job
    // edit, the extra option).
    bool accepted = false;
    // The number read (shown scale); the nearer bound for one out of range,
    // the minimum for no text or no number.
    int64_t shown = 0;
  };
  // How a text reads against the shown range when the field is left: a sign
  // or separator alone is Invalid, a decimal in a whole-number field
  // NotWhole; a number too long to hold is Below or Above by its sign; more
  // decimals than the field shows are rounded to them.
  Reading Read(const String& text, bool emptyAllowed) const;
  // The stored value of a typed or pasted number, rounded to the decimals
  // the field shows and held to the range; false (value untouched) for a
  // text that is no number the field takes: a minus where the range has no
  // negative numbers, a decimal in a whole-number field.
  bool DisplayToValue(const String& text, String& value) const;
  // A stored value (scaled integer text) as the field shows it, held to the
  // range; false for a text that is no number.
  bool ValueToDisplay(const String& value, String& text) const;
  // A shown number as the field writes it.
  String Format(int64_t shown) const;
  // A bound as the message names it: the number and the unit's word.
  String Bound(int64_t shown) const;
  String MinText() const { return Bound(ShownMin()); }
  String MaxText() const { return Bound(ShownMax()); }
  // "Numeric value must be between 1.0 mm and 50.0 mm." (translated).
  String RefusalMessage() const;
  // The message for a refused reading: a decimal in a whole-number field is
  // said to be no whole number ("Numeric value must be a whole number
  // between -360 and 360."), anything else with the range.
  String RefusalMessage(RangeCheck check) const;

 private:
  int64_t m_min = 0, m_max = 1;
  unsigned m_decimals = 0;
  unsigned m_shownDecimals = 0;
  String m_storedUnit;
  String m_shownUnit;
  bool m_unitWordShown = false;
  wxUniChar m_point = '.';
};

// A scaled value at another number of decimals (half away from zero).
int64_t RescaleDecimals(int64_t value, unsigned from, unsigned to);

// The binder of an integer spin over [minimum, maximum].
NumberBinder IntegerBinder(int64_t minimum, int64_t maximum);

}  // namespace qvui
