/*
 * Converts a number setting between its stored scaled integer and the text a field shows, and
 * words the refusal for a text out of range. The stored range, decimals and units set beforehand
 * drive it all: bounds are converted by the same path as values, so a typed text is compared at
 * the shown scale. Read judges a text when the field is left, while DisplayToValue and
 * ValueToDisplay carry values across and hold them to the stored range.
 */
#include "quillset/ui/controls/NumberBinder.h"

#include <algorithm>

#include "quillset/uibase/controls/NumberText.h"
#include "quillset/uitext/Translate.h"

namespace qvui {

int64_t RescaleDecimals(int64_t value, unsigned from, unsigned to) {
  for (; from < to; ++from) value *= 10;
  // Half a unit is added away from zero before the cut: from two decimals to one, 125 becomes 13
  // and -125 becomes -13.
  for (; from > to; --from) value = (value + (value < 0 ? -5 : 5)) / 10;
  return value;
}

void NumberBinder::SetStoredRange(int64_t minimum, int64_t maximum) {
  m_min = minimum;
  m_max = maximum;
}

int64_t NumberBinder::ToShown(int64_t stored) const {
  // The unit is converted at the finer of the two scales, so decimals are dropped after the
  // conversion and not before it.
  const unsigned wide = std::max(m_decimals, m_shownDecimals);
  const int64_t converted = ConvertScaledLength(RescaleDecimals(stored, m_decimals, wide), m_storedUnit, ShownUnit());
  return RescaleDecimals(converted, wide, m_shownDecimals);
}

int64_t NumberBinder::ToStored(int64_t shown) const {
  const unsigned wide = std::max(m_decimals, m_shownDecimals);
  const int64_t converted = ConvertScaledLength(RescaleDecimals(shown, m_shownDecimals, wide), ShownUnit(), m_storedUnit);
  return RescaleDecimals(converted, wide, m_decimals);
}

NumberBinder::Reading NumberBinder::Read(const String& text, bool emptyAllowed) const {
  Reading reading;
  reading.accepted =
      ParseDecimalInRange(text, m_shownDecimals, m_point, ShownMin(), ShownMax(), emptyAllowed, reading.shown,
                          &reading.check);
  return reading;
}

bool NumberBinder::DisplayToValue(const String& text, String& value) const {
  // A number with more decimals than the field shows (a paste) is rounded
  // to them; a minus where the range has no negative numbers is no number.
  int64_t shown = 0;
  if (text.empty() || !ParseScaled(text, m_shownDecimals, m_point, shown)) return false;
  if (ShownMin() >= 0 && text.Find('-') != wxNOT_FOUND) return false;
  // The clamp comes after the conversion, since rounding at a shown bound can land just outside
  // the stored range.
  value = String::Format(L"%lld", static_cast<long long>(Clamp(ToStored(shown), m_min, m_max)));
  return true;
}

bool NumberBinder::ValueToDisplay(const String& value, String& text) const {
  long long stored = 0;
  if (!value.ToLongLong(&stored)) return false;
  text = Format(ToShown(Clamp(stored, m_min, m_max)));
  return true;
}

String NumberBinder::Format(int64_t shown) const { return FormatScaled(shown, m_shownDecimals, m_point); }

String NumberBinder::UnitWord() const {
  // A unit without a word yields an empty string here, and Bound then adds no trailing space.
  const wchar_t* word = LengthUnitWord(ShownUnit());
  return m_unitWordShown && *word ? Translate(word) : String();
}

String NumberBinder::Bound(int64_t shown) const {
  String text = Format(shown);
  const String word = UnitWord();
  if (!word.empty()) text += L" " + word;
  return text;
}

String NumberBinder::RefusalMessage() const { return String(qvnum::RangeMessage(MinText(), MaxText())); }

String NumberBinder::RefusalMessage(RangeCheck check) const {
  if (check == RangeCheck::NotWhole) return String(qvnum::WholeNumberMessage(MinText(), MaxText()));
  return RefusalMessage();
}

NumberBinder IntegerBinder(int64_t minimum, int64_t maximum) {
  NumberBinder binder;
  binder.SetStoredRange(minimum, maximum);
  return binder;
}

}  // namespace qvui
