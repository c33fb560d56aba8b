/*
 * Serves the pictures of the colour flow as bitmaps, decoding each from its embedded bytes on
 * first request and keeping it for later calls. Connector image numbers are translated to picture
 * numbers and take the same path.
 */
#include "tintkit/coreui/FlowPictures.h"

#include <cstddef>
#include <vector>

#include "quillset/uibase/controls/BitmapFromMemory.h"
#include "tintkit/coreui/ConnectorRules.h"

namespace {

struct FlowPictureBytes {
  const unsigned char* data;
  std::size_t size;
};

#include "tintkit/coreui/pictures/FlowPictureData.inc"

static_assert(sizeof(kFlowPictureData) / sizeof(kFlowPictureData[0]) == kFlowPictureCount,
              "one picture per FlowPicture");

}  // namespace

const wxBitmap& FlowBitmap(FlowPicture picture) {
  // Both vectors are left undeleted, so the returned references stay valid until the program ends.
  static std::vector<wxBitmap>* cache = new std::vector<wxBitmap>(kFlowPictureCount);
  static std::vector<bool>* loaded = new std::vector<bool>(kFlowPictureCount);
  if (picture < 0 || picture >= kFlowPictureCount) {
    static const wxBitmap none;
    return none;
  }
  if (!(*loaded)[picture]) {
    (*cache)[picture] = BitmapFromMemory(kFlowPictureData[picture].data, kFlowPictureData[picture].size);
    (*loaded)[picture] = true;
  }
  return (*cache)[picture];
}

const wxBitmap& ConnectorBitmap(int image) {
  // Slot 0 is a filler because image numbers start at 1: image 1 gives kPicEdgeCmyk. The order
  // must follow the connector numbers.
  static const FlowPicture kByImage[] = {
      kFlowPictureCount, kPicEdgeCmyk,        kPicEdgeRgb,      kPicEdgeSpot,   kPicEdgeGray,      kPicBadgeCmyk,
      kPicBadgeRgb,         kPicSocket,          kPicBendLeftDown, kPicBendBelowRight, kPicPipeHorizontal, kPicJunctionAbove,
      kPicArrowRight,       kPicPipeVertical,    kPicBigBendDown,  kPicBigBendUp,  kPicMerge,         kPicCross,
      kPicJunctionBelow,    kPicBendLeftUp,      kPicArrowUp,      kPicArrowDown};
  // kFlowPictureCount is out of range for FlowBitmap, which answers with the empty bitmap.
  if (image < 1 || image > kConnArrowDown) return FlowBitmap(kFlowPictureCount);
  return FlowBitmap(kByImage[image]);
}
