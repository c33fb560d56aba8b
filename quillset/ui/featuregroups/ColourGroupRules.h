// The colour settings group's arrangement in rows of one or two columns,
// window-free: sizes in device-independent pixels.
#pragma once

#include <vector>

namespace qvfeature {

struct ColumnItem {
  int width = 0;
  int height = 0;
  bool valueIcons = false;
  int stateIconWidth = 0;
};

struct ColumnPlace {
  int row = 0;
  int column = 0;     // 0 left, 1 right
  int topBorder = 0;  // 10 when the column already holds something
  int columns = 2;    // of the control's row
};

// A control of 232 or more is wide and starts a row of its own (of one
// column, unless the next control has no value icons and the wide one is
// narrower than 232 plus that control's state icon); a narrow one joins the
// current row: the right column while the left is at least 22 higher, or
// while the right is empty and the left is not; else the left.
std::vector<ColumnPlace> PlanColourSettingsColumns(const std::vector<ColumnItem>& items);

}  // namespace qvfeature
