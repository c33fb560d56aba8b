/*
 * Merges the KDClearCoat and KDClearDryInk sub-groups into one group above the tab's rows. Both
 * overrides ask HasDatavaneForm and must give the same answer: with the form present nothing is
 * merged and the sub-groups stay in the general list, otherwise they are built here and filtered
 * out there.
 */
#include "quillset/ui/featuregroups/QVImagePanel.h"

#include <algorithm>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/ui/featuregroups/QVUIClearCoat.h"

bool QVImagePanel::HasDatavaneForm() {
  const ZQControlInfo* model = GetModel();
  return model && model->FindControl(L"*ZQClearCoatDatavane");
}

void QVImagePanel::AddPageGroups(wxSizer* sizer) {
  const ZQControlInfo* model = GetModel();
  if (!model || HasDatavaneForm()) return;
  std::vector<StringPair> subs;
  model->GetSubGroups(GetGroupName(), subs);
  std::vector<String> keys;
  const StringPair* first = nullptr;
  for (const StringPair& sub : subs) {
    if (sub.key != L"KDClearCoat" && sub.key != L"KDClearDryInk") continue;
    // The sub-group listed first lends the merged group its name. The pointer stays valid because
    // subs is not changed afterwards.
    if (!first) first = &sub;
    model->GetSubGroupKeys(GetGroupName(), sub.key, keys);
  }
  if (keys.empty() || !first) return;
  AddFeatureGroup(CreateClearCoatGroup(GetInstance(), this, first->key, keys), *first, sizer);
}

void QVImagePanel::FilterSubGroups(std::vector<StringPair>& subGroups) {
  if (HasDatavaneForm()) return;
  subGroups.erase(std::remove_if(subGroups.begin(), subGroups.end(),
                                 [](const StringPair& s) { return s.key == L"KDClearCoat" || s.key == L"KDClearDryInk"; }),
                  subGroups.end());
}
