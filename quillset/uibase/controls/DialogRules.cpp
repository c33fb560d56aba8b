/*
 * Two independent rules: one works on plain coordinates, the other on a host pointer and a counter
 * shared by the whole process. Shown and Closed must be called in pairs, as only the changes
 * between 0 and 1 reach the host.
 */
#include "quillset/uibase/controls/DialogRules.h"

#include <algorithm>

#include "framework/Seam.h"

namespace qvui {

// ---- placement ----------------------------------------------------------------------

int PlacementFromPosition(int x, int y) {
  if (x == -1 && y == -1) return kPlaceCentred;
  if (y != -1) return kPlacePullLeft;
  return kPlacePullUp;
}

bool FitOnScreen(int placement, int& x, int& y, int w, int h, int W, int H) {
  // With W 1920, a 300 wide dialog at x 1800 moves to 1620; one wider than W goes to 0.
  const int x0 = x, y0 = y;
  // As far as it takes to fit, never past the left or top edge.
  if ((placement == kPlacePullLeft || placement == kPlacePullBoth) && x > 0 && x > W - w) x = std::max(0, W - w);
  if ((placement == kPlacePullUp || placement == kPlacePullBoth) && y > 0 && y > H - h) y = std::max(0, H - h);
  return x != x0 || y != y0;
}

// ---- nesting -------------------------------------------------------------------------

namespace {

qv::Seam<ModalNesting::Host*>& HostCell() {
  static qv::Seam<ModalNesting::Host*> host;
  return host;
}

int& CountCell() {
  static int count = 0;
  return count;
}

}  // namespace

void ModalNesting::SetHost(Host* host) {
  HostCell().Set(host);
  CountCell() = 0;
}

ModalNesting::Host* ModalNesting::GetHost() { return HostCell().Get(); }

void ModalNesting::Shown() {
  Host* host = GetHost();
  if (!host) return;
  if (++CountCell() == 1) host->EnableParent(false);
}

void ModalNesting::Closed() {
  Host* host = GetHost();
  // A dialog that was open when SetHost zeroed the count still closes here, and the count must not
  // go below 0.
  if (!host || CountCell() == 0) return;
  if (--CountCell() == 0) {
    host->EnableParent(true);
    host->RaiseParent();
  }
}

int ModalNesting::Count() { return CountCell(); }

}  // namespace qvui
