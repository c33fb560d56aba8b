#include "varnel/ui/Scroller.h"

namespace varnel {
namespace ui {

ScrollerModel::TickResult ScrollerModel::OnTick(int timer) {
  TickResult r;
  if (timer == kPauseTimer) {
    paused = false;
    r.killPauseTimer = true;
  }
  if (paused) return r;
  --offset;
  if (contentHeight + offset < 0) {
    offset = wrap ? 0 : height;
    r.wrapped = true;
  }
  // At the pause points the pause length drops below the interval, so the
  // text does not stop there and later scroll requests do not pause it.
  if (offset == 0 || (contentHeight > height && offset == height - contentHeight))
    pauseLength = scrollInterval - 1;
  r.moved = true;
  return r;
}

ScrollerModel::ScrollResult ScrollerModel::OnScroll(Request request, int position) {
  ScrollResult r;
  if (pauseLength > scrollInterval) {
    paused = true;
    r.restartPauseTimer = true;
  }
  int next = offset;
  switch (request) {
    case LineUp: next += 8; break;
    case LineDown: next -= 8; break;
    case PageUp: next += height; break;
    case PageDown: next -= height; break;
    case Top: next = 0; break;
    case Bottom: next = height - contentHeight; break;
    case ThumbPosition:
    case ThumbTrack: next = -position; break;
    case Other: return r;
  }
  if (next < height - contentHeight) next = height - contentHeight;
  if (next > 0) next = 0;
  r.changed = next != offset;
  offset = next;
  return r;
}

}  // namespace ui
}  // namespace varnel
