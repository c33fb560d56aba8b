#include "quillset/uibase/controls/DialogRules.h"

namespace qvui {

// ---- placement ----------------------------------------------------------------------

int PlacementFromPosition(int x, int y) {
  if (x == -1 && y == -1) return 0;
  if (y != -1) return 4;
  return 8;
}

bool FitOnScreen(int placement, int& x, int& y, int w, int h, int W, int H) {
  const int x0 = x, y0 = y;
  if ((placement == 4 || placement == 12) && x != 0)
    while (x + w > W && x > 0) --x;
  if ((placement == 8 || placement == 12) && y != 0)
    while (y + h > H && y > 0) --y;
  return x != x0 || y != y0;
}

// ---- nesting -------------------------------------------------------------------------

namespace {

ModalNesting::Host*& HostCell() {
  static ModalNesting::Host* host = nullptr;
  return host;
}

int& CountCell() {
  static int count = 0;
  return count;
}

}  // namespace

void ModalNesting::SetHost(Host* host) {
  HostCell() = host;
  CountCell() = 0;
}

ModalNesting::Host* ModalNesting::GetHost() { return HostCell(); }

void ModalNesting::Shown() {
  if (!HostCell()) return;
  if (++CountCell() == 1) HostCell()->EnableParent(false);
}

void ModalNesting::Closed() {
  if (!HostCell() || CountCell() == 0) return;
  if (--CountCell() == 0) {
    HostCell()->EnableParent(true);
    HostCell()->RaiseParent();
  }
}

int ModalNesting::Count() { return CountCell(); }

}  // namespace qvui
