/*
 * Turns route states into an ordered list of pictures with positions, for a caller that paints
 * them in that order. ConnectorPieces starts from fixed edges and adds sockets, pipes, bends and
 * junctions according to the four routes and their combinations. SubConnectorPieces places one
 * arrowed line relative to the client size.
 */
#include "tintkit/coreui/ConnectorRules.h"

std::vector<ConnectorPiece> ConnectorPieces(const int routes[5]) {
  std::vector<ConnectorPiece> out;
  auto put = [&](int image, int x, int y, int w = -1, int h = -1) { out.push_back({image, x, y, w, h}); };
  int r1 = routes[1], r2 = routes[2];
  const int spot = routes[3], gray = routes[4];
  bool badgeA = false, badgeB = false;
  // Route 8 is drawn as route 5 plus a badge. The badges are put last, so the pipes and junctions
  // don't cover them.
  if (r1 == 8) {
    r1 = 5;
    badgeA = true;
  }
  if (r2 == 8) {
    r2 = 5;
    badgeB = true;
  }
  put(kConnEdgeCmyk, 0, 9);
  put(kConnEdgeRgb, 0, 134);
  put(kConnEdgeSpot, 0, 259);
  put(kConnEdgeGray, 0, 341);
  // A CMYK route of 0 leaves just the four edges, whatever the other routes are.
  if (r1 == 0) return out;
  put(kConnSocket, 12, 48);
  if (r1 == 5) {
    put(kConnBigBendDown, 23, 60);
    put(kConnPipeVertical, 60, 109, -1, 65);
  }
  put(kConnSocket, 12, 171);
  if (r1 == 7) put(kConnPipeHorizontal, 23, 60, 120);
  if (r2 == 5) {
    put(kConnPipeHorizontal, 23, 183, 57);
    put(kConnPipeHorizontal, 80, 183);
    put(kConnArrowRight, 90, 174);
  }
  if (r1 == 5 && r2 == 5) put(kConnJunctionAbove, 60, 162);
  put(kConnSocket, 12, 285);
  put(kConnSocket, 12, 386);
  if (gray == 6) {
    put(kConnBendLeftUp, 43, 383);
    put(kConnPipeHorizontal, 23, 398, 20);
    put(kConnPipeVertical, 57, 376, -1, 7);
    put(kConnPipeHorizontal, 77, 348, 50);
  }
  if (spot == 6 && gray == 6) {
    put(kConnBendLeftDown, 43, 297);
    put(kConnPipeHorizontal, 23, 297, 20);
    put(kConnPipeVertical, 57, 320, -1, 10);
    put(kConnMerge, 57, 328);
  }
  if (r1 == 6 || r1 == 7) {
    if (r2 == 5 && spot == 5) put(kConnJunctionBelow, 60, 183);
    if (r1 == 6) put(kConnPipeHorizontal, 23, 60, 100);
  }
  if (spot == 5) {
    if (gray == 6) {
      put(kConnPipeVertical, 57, 366, -1, 10);
      put(kConnBendBelowRight, 57, 348);
    }
    put(kConnBigBendUp, 24, 253);
    put(kConnPipeVertical, 60, 199, -1, 56);
  }
  if (r1 == 5 && r2 == 5 && spot == 5) put(kConnCross, 60, 163);
  if (badgeA) put(kConnBadgeCmyk, 53, 113);
  if (badgeB) put(kConnBadgeRgb, 28, 176);
  return out;
}

std::vector<ConnectorPiece> SubConnectorPieces(int id, int route, int W, int H, int m) {
  std::vector<ConnectorPiece> out;
  auto put = [&](int image, int x, int y, int w = -1, int h = -1) { out.push_back({image, x, y, w, h}); };
  // With W 338, f is 200 - 165 / 4 = 159, which puts the vertical pipe at x 151 and the arrow at
  // 143; route 12 moves the turn out to g = 159 + 79 = 238.
  const int f = (W - 138) - ((W - 138) - 35) / 4;
  if (id == 1 && route == 9) {
    put(kConnPipeHorizontal, 0, H + m - 80, f);
    put(kConnBigBendDown, f - 45, H + m - 80);
    put(kConnArrowDown, f - 16, H + m - 16);
    put(kConnPipeVertical, f - 8, H + m - 27, -1, 12);
  } else if (id == 1 && route == 12) {
    const int g = f + f / 2;
    put(kConnPipeHorizontal, 0, H + m - 80, g + 20);
    put(kConnBigBendDown, g - 25, H + m - 80);
    put(kConnArrowDown, g + 4, H + m - 16);
    put(kConnPipeVertical, g + 12, H + m - 27, -1, 12);
  } else if (id == 2 && route != 0) {
    // This line runs up to the top edge, so its y positions are fixed, while the lines of id 1 are
    // measured from the bottom edge.
    put(kConnPipeHorizontal, 0, 122, f);
    put(kConnBigBendUp, f - 44, 78);
    put(kConnArrowUp, f - 16, 0);
    put(kConnPipeVertical, f - 8, 14, -1, 75);
  }
  return out;
}
