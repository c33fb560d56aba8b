// The dialogs' window-free rules: where a dialog is placed on the screen, and
// the nesting count of modal dialogs over an embedded host.
#pragma once

namespace qvui {

// ---- placement ----------------------------------------------------------------------
// 0 (centre) for the default position (-1, -1); 4 when y is given (pull left
// to fit); 8 when only x is given (pull up to fit).
int PlacementFromPosition(int x, int y);
// Moves (x, y) left (4, 12) or up (8, 12) until the dialog fits the work
// area W x H; true when it moved.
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
