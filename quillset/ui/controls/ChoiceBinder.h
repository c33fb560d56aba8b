// The binders of a setting's value and of a choice among its options,
// window-free: what a control shows for the value the job holds and what it
// stores for what the person picked. A binder is made over the key in the
// model as it is now (the session's model is looked up on every use), so it
// never holds options that have changed since.
#pragma once

#include <vector>

#include "framework/String.h"

class ZQControlInfo;

namespace qvui {

// A value as the control shows it: the key's own conversion in the model,
// with the extra option ("Preserve Document Setting": the job holds no
// value) where the control offers it.
class SettingBinder {
 public:
  SettingBinder(const ZQControlInfo* model, const String& key, bool extraOption = false,
                const String& extraText = String());
  const String& Key() const { return m_key; }
  bool HasExtraOption() const { return m_extra; }
  const String& ExtraText() const { return m_extraText; }
  // The extra option's text is no value (empty); another text is the key's
  // value of that text; false, value empty, for a text the key does not know.
  bool DisplayToValue(const String& text, String& value) const;
  // No value (empty or the model's no-value marker) shows as the extra
  // option, or as nothing; false for a value the key cannot show.
  bool ValueToDisplay(const String& value, String& text) const;

 protected:
  const ZQControlInfo* m_model;
  String m_key;
  bool m_extra;
  String m_extraText;
};

// A choice among the key's options (a drop-down list, radio buttons, a
// list): the items are the options' texts in the model's order with the
// extra option last, and an item's position is its option's.
class ChoiceBinder : public SettingBinder {
 public:
  using SettingBinder::SettingBinder;
  // The keywords of the options offered, in item order.
  std::vector<String> Keywords() const;
  // The items' texts: the options' and the extra option's last.
  std::vector<String> Items() const;
  // The extra option's item; -1 without one.
  int ExtraIndex() const;
  // The stored value of an item: its option's keyword, empty for the extra
  // option; false (write nothing) for no choice or a position outside the
  // list. By position, so that options whose texts repeat keep their own.
  bool ValueAt(int index, String& value) const;
  // The first item of a text; -1 for none.
  int IndexOfText(const String& text) const;
  // The on and off keywords of a two-state setting among its options
  // (qvui::GetOnOffTexts).
  void OnOffValues(String& on, String& off) const;
};

}  // namespace qvui
