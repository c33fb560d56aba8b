/*
 * Answers a control's questions about a text setting or the print range from the settings model,
 * without touching a window. Both binders read through the base's model pointer and key and test
 * the pointer first, so a binder without a model still gives an answer. For the range, Commit
 * leads: it asks Accepts, then HoldsARange for a cleared row, and fills in what NoRangeValue
 * returns.
 */
#include "quillset/ui/controls/TextBinder.h"

#include <cstdint>

#include <wx/string.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/uitext/Translate.h"

namespace qvui {

// ---- text ----------------------------------------------------------------------

TextFieldRules TextBinder::FieldRules(long style) const {
  return m_model ? MakeTextFieldRules(*m_model, m_key, style) : TextFieldRules();
}

bool TextBinder::IsSecret() const { return m_model && IsSecretSetting(*m_model, m_key); }

bool TextBinder::CheckLengths(String& message) const {
  uint32_t minimum = 0;
  if (!m_model || !GetMinLength(*m_model, m_key, minimum)) return true;
  const uint32_t maximum = m_model->GetNoteMaxLength(m_key);
  if (FindTooShortJob(*m_model, m_key, minimum, maximum) < 0) return true;
  wxString text = Translate("Password must be between %d - %d digits.");
  // The false argument replaces just the first "%d", so the minimum goes in here and the second
  // mark is left for the maximum.
  text.Replace("%d", wxString::Format("%u", minimum), false);
  text.Replace("%d", maximum ? wxString::Format("%u", maximum) : wxString(L"\u221e"), false);
  message = text;
  return false;
}

// ---- print range -----------------------------------------------------------------

String RangeBinder::NoRangeValue() const {
  String value;
  // A default that is itself a valid range is passed over, since writing it would limit the job
  // again.
  if (m_model && m_model->GetPPDDefault(m_key, value) >= 0 && !IsEmptyString(value) && !IsValidPrintRange(value))
    return value;
  return String();
}

bool RangeBinder::HoldsARange() const {
  if (!m_model) return false;
  for (const wchar_t* key : {L"*ZQInpPrintRange", L"*ZQOutPrintRange"}) {
    String range;
    m_model->GetCurrentValue(key, range);
    if (!range.empty() && !IsEmptyString(range)) return true;
  }
  String value;
  m_model->GetCurrentValue(m_key, value);
  // With a default of "All", a value of "All" counts as no range and "1-3" as one.
  return !value.empty() && !IsEmptyString(value) && value != NoRangeValue();
}

bool RangeBinder::Accepts(RangeRow row, const String& text) {
  return row == RangeRow::None || text.empty() || IsValidPrintRange(text);
}

PrintRangeWrite RangeBinder::Commit(RangeRow row, bool locked, const String& text) const {
  if (!Accepts(row, text)) return PrintRangeWrite();
  const bool emptied = row != RangeRow::None && text.empty();
  if (emptied && !HoldsARange()) return PrintRangeWrite();
  PrintRangeWrite w = MakePrintRangeWrite(row, locked, text);
  // The write was built from an empty text, so the key's value is replaced here with the keyword
  // or with nothing.
  if (w.writes && emptied) w.keyValue = NoRangeValue();
  return w;
}

String RangeBinder::RefusalMessage() {
  return Translate("The print range is not valid.") + " " +
         Translate("Enter print range separated by commas and in ascending order (e.g. 1, 4, 5-20).");
}

}  // namespace qvui
