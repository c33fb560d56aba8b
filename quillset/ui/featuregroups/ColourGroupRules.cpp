#include "quillset/ui/featuregroups/ColourGroupRules.h"

namespace qvfeature {

namespace {
constexpr int kWide = 232;
constexpr int kGap = 10;
constexpr int kTaller = 22;
}  // namespace

std::vector<ColumnPlace> PlanColourSettingsColumns(const std::vector<ColumnItem>& items) {
  std::vector<ColumnPlace> places;
  int row = -1;
  int columns = 2;
  bool rowEnded = true;
  int height[2] = {0, 0};
  for (size_t k = 0; k < items.size(); ++k) {
    const ColumnItem& item = items[k];
    const bool wide = item.width >= kWide;
    ColumnPlace place;
    if (rowEnded || wide) {
      ++row;
      columns = wide ? 1 : 2;
      if (wide && k + 1 < items.size() && !items[k + 1].valueIcons)
        columns = item.width >= kWide + items[k + 1].stateIconWidth ? 1 : 2;
      height[0] = height[1] = 0;
      place.column = 0;
    } else {
      place.column = (height[0] >= height[1] + kTaller || (height[1] == 0 && height[0] > 0)) ? 1 : 0;
    }
    place.row = row;
    place.columns = columns;
    place.topBorder = height[place.column] > 0 ? kGap : 0;
    height[place.column] += item.height + place.topBorder;
    rowEnded = columns == 1;
    places.push_back(place);
  }
  return places;
}

}  // namespace qvfeature
