// Feeds arbitrary text to the watermark value-text reader: writing what it
// read and reading that again must give the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "quillset/Qvcc/ZQClasses/ZQWatermarkInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const int32_t factor = data[0] & 1 ? 100 : 1;
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  String text(bytes);
  if (text.empty() && size > 1) text = String(bytes.data(), wxConvISO8859_1, bytes.size());

  ZQWatermark first(L"Arial", 0x787878, factor);
  first.ParseValueText(text);
  const String once = first.FormatValueText();
  ZQWatermark second(L"Arial", 0x787878, factor);
  second.ParseValueText(once);
  if (second.FormatValueText() != once) std::abort();
  return 0;
}
