// The server's pictures as the table's picture entry hands them out: decoded
// once from the file the connection downloaded, kept for the adapter's life.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/String.h"

namespace zqsdm {

// Rows top-down, three bytes (red, green, blue) a pixel, no padding; depth is
// the bits per pixel of the source.
struct SDMPicture {
  int32_t width = 0;
  int32_t height = 0;
  int32_t depth = 0;
  std::vector<uint8_t> rgb;
};

// An uncompressed 24- or 32-bit bitmap file image. False, with the picture
// left empty, for anything else or a file whose sizes do not add up.
bool DecodeBitmapFile(const std::vector<uint8_t>& bytes, SDMPicture& picture);
// The same for a regular file of at most 64 MB.
bool ReadBitmapFile(const String& path, SDMPicture& picture);

}  // namespace zqsdm
