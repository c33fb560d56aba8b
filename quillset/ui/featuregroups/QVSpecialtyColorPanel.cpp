/*
 * Builds one group per colorant area, numbered from 1 to the model's colorant count. AddPageGroups
 * also notes the range key of each area that has one, and CollectAllKeys adds those to the tab's
 * keys, so they are found only after the groups were built. FilterSubGroups takes the same areas
 * and the clear-coat sub-groups out of the general list.
 */
#include "quillset/ui/featuregroups/QVSpecialtyColorPanel.h"

#include <algorithm>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQTextHelpers.h"
#include "quillset/ui/featuregroups/QVUISpecialtyColorant.h"

void QVSpecialtyColorPanel::AddPageGroups(wxSizer* sizer) {
  const ZQControlInfo* model = GetModel();
  if (!model || ReadLeadingInt(model->GetCDIVersion()) < 20) return;
  std::vector<String> rows;
  GetPageKeys(rows);
  // One row key that is not hidden is enough for the line; when all are hidden the groups get
  // none.
  const bool separator =
      std::any_of(rows.begin(), rows.end(), [model](const String& key) { return !model->IsHiddenInDriverUI(key); });
  std::vector<StringPair> subs;
  model->GetSubGroups(GetGroupName(), subs);
  const int32_t count = model->GetColorantCount();
  for (int32_t i = 1; i <= count; ++i) {
    // For i = 2 the sub-group is KDColorant2Area, and the keys formed below are *ZQColorant2Area
    // and *ZQColorant2_RangeValue.
    const String id = String::Format(L"KDColorant%dArea", i);
    std::vector<String> keys;
    const StringPair* first = nullptr;
    for (const StringPair& sub : subs)
      if (sub.key == id) {
        if (!first) first = &sub;
        model->GetSubGroupKeys(GetGroupName(), sub.key, keys);
      }
    // An area without keys is left out, and the loop goes on with the next number.
    if (keys.empty() || !first) continue;
    const String area = String::Format(L"*ZQColorant%dArea", i);
    AddFeatureGroup(CreateColorantGroup(GetInstance(), this, first->key, keys, area, separator), *first, sizer);
    const String range = String::Format(L"*ZQColorant%d_RangeValue", i);
    if (std::find(keys.begin(), keys.end(), range) != keys.end()) m_rangeKeys.push_back(range);
  }
}

void QVSpecialtyColorPanel::CollectAllKeys(std::vector<String>& keys) {
  QVGroupPanel::CollectAllKeys(keys);
  for (const String& range : m_rangeKeys)
    if (std::find(keys.begin(), keys.end(), range) == keys.end()) keys.push_back(range);
}

void QVSpecialtyColorPanel::FilterSubGroups(std::vector<StringPair>& subGroups) {
  const ZQControlInfo* model = GetModel();
  // Without a model the count is 0, so only the two clear-coat names are filtered.
  const int32_t count = model ? model->GetColorantCount() : 0;
  subGroups.erase(std::remove_if(subGroups.begin(), subGroups.end(),
                                 [count](const StringPair& s) {
                                   if (s.key == L"KDClearCoat" || s.key == L"KDClearDryInk") return true;
                                   for (int32_t i = 1; i <= count; ++i)
                                     if (s.key == String::Format(L"KDColorant%dArea", i)) return true;
                                   return false;
                                 }),
                  subGroups.end());
}
