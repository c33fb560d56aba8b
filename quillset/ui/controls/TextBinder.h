// The binders of a text setting and of the print range, window-free: the
// text field's filters and lengths and the check of its jobs' texts; the
// range rows' rule, what a commit of a row writes and the message for a
// refused range.
#pragma once

#include "framework/String.h"
#include "quillset/ui/controls/ChoiceBinder.h"
#include "quillset/ui/controls/ControlRules.h"

namespace qvui {

class TextBinder : public SettingBinder {
 public:
  using SettingBinder::SettingBinder;
  // The field's filter, allowed characters, length and shape for the
  // control's style; the defaults without a model.
  TextFieldRules FieldRules(long style) const;
  // A password or credential: shown as the mask wherever it is shown.
  bool IsSecret() const;
  // The length check when the field is left: true when the key has no
  // minimum length or every changed job's text is within it and the key's
  // maximum; else false with the message, "Password must be between 4 - 8
  // digits." (an unbounded maximum reads as the infinity sign).
  bool CheckLengths(String& message) const;
};

class RangeBinder : public SettingBinder {
 public:
  using SettingBinder::SettingBinder;
  // The way back to the whole job: the key's description default when it is
  // no range itself (a keyword such as "All"), else no value.
  String NoRangeValue() const;
  // Whether the job holds a range now: one of the range keys, or a value of
  // the key other than the way back.
  bool HoldsARange() const;
  // Whether a row's text is one the row takes: an emptied row asks for no
  // range; another text must be a valid range.
  static bool Accepts(RangeRow row, const String& text);
  // What a commit of the selected row writes: nothing for a refused range,
  // nor for a row emptied while the job holds no range; a row emptied once
  // the job holds one writes the way back, the range keys emptied.
  PrintRangeWrite Commit(RangeRow row, bool locked, const String& text) const;
  // "The print range is not valid. Enter print range ...", translated.
  static String RefusalMessage();
};

}  // namespace qvui
