// The dialogs' window-free rules: where a dialog is placed on the screen, and
// the nesting count of modal dialogs over an embedded host.
#pragma once

namespace qvui {

// ---- placement ----------------------------------------------------------------------
// How a dialog is placed: centred on the screen, or at its position and
// pulled left, up or both until it fits.
enum : int { kPlaceCentred = 0, kPlacePullLeft = 4, kPlacePullUp = 8, kPlacePullBoth = 12 };
// kPlaceCentred for the default position (-1, -1); kPlacePullLeft when y is
// given; kPlacePullUp when only x is given.
int PlacementFromPosition(int x, int y);
// Moves (x, y) left (kPlacePullLeft, kPlacePullBoth) or up (kPlacePullUp,
// kPlacePullBoth) until the dialog fits the work area W x H; true when it
// moved.
bool FitOnScreen(int placement, int& x, int& y, int w, int h, int W, int H);

// ---- nesting of modal dialogs over an embedded host ----------------------------------
// The host window that the job-settings page was embedded in and its parent,
// with one process-wide count: the first dialog shown disables the parent,
// the last one closed enables it and brings it to the top. One raise per
// show, one lowering per close.
class ModalNesting {
 public:
  struct Host {
    virtual ~Host() = default;
    virtual void EnableParent(bool enable) = 0;
    virtual void RaiseParent() = 0;
  };
  static void SetHost(Host* host);
  static Host* GetHost();
  static void Shown();
  static void Closed();
  static int Count();
};

}  // namespace qvui
