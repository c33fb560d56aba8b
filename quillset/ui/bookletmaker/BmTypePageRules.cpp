/*
 * Computes picture numbers, rectangles and fills from plain values, without a window.
 */
#include "quillset/ui/bookletmaker/BmTypePageRules.h"

#include <algorithm>

namespace bmrules {

int TypePictureGroup(int pictureIndex, bool version40, bool coverEnabled) {
  // Index 4 is type group 1; a negative index counts as type group 0.
  const int typeGroup = pictureIndex >= 0 ? pictureIndex / 3 : 0;
  if (typeGroup == 0 && !version40) return coverEnabled ? 1 : 0;
  return typeGroup + 1;
}

// Group 2 at the right edge gives 11 + 2 + 10 = 23.
int BindingPictureNumber(int group, int binding) { return 11 + group + 5 * binding; }

wxRect BindingRect(int n, int listLeft, int listBottom, const wxSize& picture, int gap) {
  const int w = std::max(0, picture.x), h = std::max(0, picture.y);
  return wxRect(listLeft + n * (w + 40), listBottom + gap, w + 20, h + 20);
}

BindingFill BindingFillFor(int n, int selected, int hovered) {
  // Selected wins over hovered.
  if (n == selected) return BindingFill::Selected;
  if (n == hovered) return BindingFill::Hovered;
  return BindingFill::Plain;
}

}  // namespace bmrules
