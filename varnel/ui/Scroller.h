// The scrolling text's motion: its offset, pauses, scroll requests and wheel,
// apart from drawing so that it can be followed tick by tick.
#pragma once

namespace varnel {
namespace ui {

struct ScrollerModel {
  enum Timer { kScrollTimer = 1, kPauseTimer = 2 };
  enum Request { LineUp, LineDown, PageUp, PageDown, Top, Bottom, ThumbPosition, ThumbTrack, Other };

  bool paused = true;
  bool wrap = true;
  bool scrollBarOnHover = true;
  int width = 0, height = 0;  // the client size the layout was made for
  int contentHeight = 0;      // text (and logo) height plus 15
  int offset = 0;             // decreases as the text moves up
  unsigned scrollInterval = 80;
  unsigned pauseLength = 1000;

  struct TickResult {
    bool killPauseTimer = false;
    bool moved = false;
    bool wrapped = false;  // the parent gets a notification
  };
  TickResult OnTick(int timer);

  struct ScrollResult {
    bool restartPauseTimer = false;
    bool changed = false;
  };
  ScrollResult OnScroll(Request request, int position = 0);

  // Whether the scroll bar shows while the pointer rests on the control.
  bool ScrollBarShown(bool windowActive, bool pointerInside) const {
    return scrollBarOnHover && contentHeight > height && windowActive && pointerInside;
  }
  // The line requests one wheel message gives, and their direction.
  static int WheelLines(int delta) { return (delta < 0 ? -delta : delta) / 120 + 1; }
  static Request WheelRequest(int delta) { return delta <= 0 ? LineDown : LineUp; }
};

}  // namespace ui
}  // namespace varnel
