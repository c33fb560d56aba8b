/*
 * Turns a bitmap file on disk into plain pixel rows and hands them to callers of the adapter.
 * GetServerPicture finds or downloads the logo's path, ReadBitmapFile checks and loads the file,
 * and DecodeBitmapFile tests the header and converts the pixels. The decoded picture is then
 * stored in the adapter's map under a lock, and later calls are answered from there. Failures are
 * not stored, so the next call tries again.
 */
#include "serverdatamanager/zqsdm/SDMPicture.h"

#include <sys/stat.h>

#include <cstdio>
#include <memory>

#include "framework/ApplicationProcessor.h"
#include "framework/DataMgr.h"
#include "serverdatamanager/zqsdm/SDMToAP.h"

namespace zqsdm {

namespace {

constexpr int64_t kMaxSide = 16384;
// The pixel limit is tighter than the two side limits together: 16384 by 1024 just fits, 16384 by
// 16384 does not. It bounds the decoded rows to 48 MB.
constexpr int64_t kMaxPixels = 16 * 1024 * 1024;
constexpr size_t kMaxFile = 64u * 1024u * 1024u;

// Reads a little-endian number, so the bytes 36 00 00 00 (hex) give 54. The index is not tested:
// the caller must know that at + 3 lies inside the data. The casts come before the shifts so that
// a high top byte is not shifted into the sign of an int.
uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
  return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 |
         static_cast<uint32_t>(b[at + 2]) << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
uint16_t U16(const std::vector<uint8_t>& b, size_t at) {
  return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}

}  // namespace

bool DecodeBitmapFile(const std::vector<uint8_t>& bytes, SDMPicture& picture) {
  picture = SDMPicture();
  // File header (14 bytes) and at least the 40-byte information header.
  if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M') return false;
  const uint32_t offset = U32(bytes, 10);
  const uint32_t headerSize = U32(bytes, 14);
  if (headerSize < 40 || 14u + headerSize > bytes.size()) return false;
  const int64_t width = static_cast<int32_t>(U32(bytes, 18));
  // The height is signed, and a negative one means the rows are stored top-down. It is widened to
  // 64 bits so that the negation below cannot overflow, even for the smallest 32-bit value.
  const int64_t rawHeight = static_cast<int32_t>(U32(bytes, 22));
  const uint16_t planes = U16(bytes, 26), bits = U16(bytes, 28);
  const uint32_t compression = U32(bytes, 30);
  // Uncompressed only (bit fields allowed for 32 bits: the standard masks).
  if (planes != 1 || (bits != 24 && bits != 32) || !(compression == 0 || (compression == 3 && bits == 32)))
    return false;
  const bool topDown = rawHeight < 0;
  const int64_t height = topDown ? -rawHeight : rawHeight;
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || width * height > kMaxPixels) return false;
  const int64_t bytesPerPixel = bits / 8;
  // Rows in the file are padded to four bytes: 5 pixels of 24 bits take 15 bytes and a stride of
  // 16.
  const int64_t stride = (width * bytesPerPixel + 3) / 4 * 4;
  // The whole pixel area must lie inside the data. This test is what lets the loops below index
  // without checks, so it has to stay before them.
  if (offset < 14u + headerSize || static_cast<int64_t>(offset) + stride * height > static_cast<int64_t>(bytes.size()))
    return false;
  picture.rgb.resize(static_cast<size_t>(width * height * 3));
  for (int64_t row = 0; row < height; ++row) {
    // Bottom-up files start with the last row. With a height of 3, output row 0 comes from stored
    // row 2.
    const int64_t source = offset + (topDown ? row : height - 1 - row) * stride;
    uint8_t* out = &picture.rgb[static_cast<size_t>(row * width * 3)];
    for (int64_t x = 0; x < width; ++x) {
      const uint8_t* in = &bytes[static_cast<size_t>(source + x * bytesPerPixel)];
      // The file stores blue, green, red, and the order is turned round here. The fourth byte of a
      // 32-bit pixel is ignored.
      out[x * 3] = in[2];
      out[x * 3 + 1] = in[1];
      out[x * 3 + 2] = in[0];
    }
  }
  picture.width = static_cast<int32_t>(width);
  picture.height = static_cast<int32_t>(height);
  picture.depth = bits;
  return true;
}

bool ReadBitmapFile(const String& path, SDMPicture& picture) {
  picture = SDMPicture();
  const std::string name(path.utf8_str());
  struct stat info {};
  // lstat does not follow a symbolic link, so a link is refused as not being a regular file. The
  // size is tested before memory is taken for it.
  if (name.empty() || lstat(name.c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
      static_cast<uint64_t>(info.st_size) > kMaxFile)
    return false;
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(name.c_str(), "rb"), &std::fclose);
  if (!file) return false;
  std::vector<uint8_t> bytes(static_cast<size_t>(info.st_size));
  // A short read is a failure. An empty file skips the read and is then refused by the decoder for
  // its length.
  if (!bytes.empty() && std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) return false;
  return DecodeBitmapFile(bytes, picture);
}

}  // namespace zqsdm

// ---------------------------------------------------------------------------
// The adapter's pictures

namespace zqsdm {

using namespace zqn_ap_internal_framework;

// The handle points into the adapter's own picture, so the caller must not free it and may use it
// only while the adapter keeps the entry.
bool CSDMToAP::GetServerPicture(int32_t kind, void** handle, int32_t* width, int32_t* height, int32_t* depth) {
  if (!handle || !width || !height || !depth || kind != 0) return false;
  if (WaitForConnection() != 0) return false;
  // Taken after the connection wait and held through download and decoding, so a second caller
  // waits and then finds the finished picture.
  std::lock_guard<std::mutex> guard(m_pictureLock);
  auto it = m_pictures.find(kind);
  if (it == m_pictures.end()) {
    // The logo the connection downloaded, else one fetched now.
    CDataSourceUserInfo info;
    String path;
    if (CApplicationProcessor::Instance()->GetServerUserInfo(m_szServer, info) == 0) path = info.logoPath;
    if (path.empty() && !DownloadServerLogo(path)) return false;
    auto picture = std::make_unique<SDMPicture>();
    if (!ReadBitmapFile(path, *picture)) return false;
    it = m_pictures.emplace(kind, std::move(picture)).first;
  }
  const SDMPicture& p = *it->second;
  *handle = const_cast<uint8_t*>(p.rgb.data());
  *width = p.width;
  *height = p.height;
  *depth = p.depth;
  return true;
}

}  // namespace zqsdm
