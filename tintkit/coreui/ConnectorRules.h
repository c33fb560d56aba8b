// What the colour flow's connector strips draw for their route states: the
// pictures and where they go, in drawing order (later ones cover earlier
// ones). Window-free.
#pragma once

#include <vector>

// The connector strip's pictures, numbered as it holds them.
enum ConnectorImage {
  kConnEdgeCmyk = 1,
  kConnEdgeRgb,
  kConnEdgeSpot,
  kConnEdgeGray,
  kConnBadgeCmyk,
  kConnBadgeRgb,
  kConnSocket,
  kConnBendLeftDown,
  kConnBendBelowRight,
  kConnPipeHorizontal,
  kConnJunctionAbove,
  kConnArrowRight,
  kConnPipeVertical,
  kConnBigBendDown,
  kConnBigBendUp,
  kConnMerge,
  kConnCross,
  kConnJunctionBelow,
  kConnBendLeftUp,
  // The sub-connectors' own arrow heads.
  kConnArrowUp,
  kConnArrowDown,
};

// One picture at (x, y), stretched to width or height where those are not -1
// (a piece stretched one way keeps its size the other way).
struct ConnectorPiece {
  int image;
  int x, y;
  int width = -1, height = -1;
  bool operator==(const ConnectorPiece& o) const {
    return image == o.image && x == o.x && y == o.y && width == o.width && height == o.height;
  }
};

// The strip beside the source tiles: routes[1] CMYK, [2] RGB, [3] spot
// colour, [4] gray and black (index 0 unused).
std::vector<ConnectorPiece> ConnectorPieces(const int routes[5]);

// A sub-connector of the output side (id 1 above the output row, 2 below)
// of client size width x height with its font margin.
std::vector<ConnectorPiece> SubConnectorPieces(int id, int route, int width, int height, int margin);

// The sub-connector's font margin: 2 for a 9-point font.
inline int SubConnectorMargin(int pointSize) { return pointSize == 9 ? 2 : 0; }
