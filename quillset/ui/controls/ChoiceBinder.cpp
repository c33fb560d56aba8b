#include "quillset/ui/controls/ChoiceBinder.h"

#include <algorithm>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/ui/controls/ControlRules.h"

namespace qvui {

SettingBinder::SettingBinder(const ZQControlInfo* model, const String& key, bool extraOption, const String& extraText)
    : m_model(model), m_key(key), m_extra(extraOption), m_extraText(extraText) {}

bool SettingBinder::DisplayToValue(const String& text, String& value) const {
  if (m_extra && text == m_extraText) {
    value.clear();
    return true;
  }
  if (!m_model || m_model->DisplayToValue(m_key, text, value, false, 0) < 0) {
    value.clear();
    return false;
  }
  return true;
}

bool SettingBinder::ValueToDisplay(const String& value, String& text) const {
  if (value.empty() || IsEmptyString(value)) {
    text = m_extra ? m_extraText : String();
    return true;
  }
  return m_model && m_model->ValueToDisplayWithSize(m_key, value, text, -1) >= 0;
}

std::vector<String> ChoiceBinder::Keywords() const {
  std::vector<String> keywords;
  if (m_model) m_model->GetOptionKeys(m_key, keywords);
  return keywords;
}

std::vector<String> ChoiceBinder::Items() const {
  std::vector<String> texts;
  if (m_model) m_model->GetOptionDisplayTexts(m_key, texts);
  if (m_extra) texts.push_back(m_extraText);
  return texts;
}

int ChoiceBinder::ExtraIndex() const { return m_extra ? int(Keywords().size()) : -1; }

bool ChoiceBinder::ValueAt(int index, String& value) const {
  return KeywordForIndex(Keywords(), index, m_extra, value);
}

int ChoiceBinder::IndexOfText(const String& text) const {
  const std::vector<String> items = Items();
  const auto at = std::find(items.begin(), items.end(), text);
  return at == items.end() ? -1 : int(at - items.begin());
}

void ChoiceBinder::OnOffValues(String& on, String& off) const { GetOnOffTexts(Keywords(), on, off); }

}  // namespace qvui
