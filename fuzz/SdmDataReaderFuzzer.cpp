// Feeds arbitrary text to the server-data XML reader. Whatever it accepts must
// write out and read back to the same document; whatever it refuses must leave
// the record as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "serverdatamanager/zqsdm/SDMDataXML.h"

namespace {

// Bytes become characters one by one; a 0xFF byte and the two after it make
// one character up to U+FFFF.
String ToText(const std::uint8_t* data, std::size_t size) {
  std::wstring text;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0xFF && i + 2 < size) {
      text += static_cast<wchar_t>((data[i + 1] << 8) | data[i + 2]);
      i += 2;
    } else {
      text += static_cast<wchar_t>(data[i]);
    }
  }
  return String(text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zqsdm;
  CSDMData record;
  record.m_szServer = "kept";
  record.SetDevices(1, "device");
  int result = CSDMDataXMLReader(&record).ReadText(ToText(data, size));
  if (result == 1) {
    if (record.m_szServer != "kept" || record.m_devices.size() != 1) std::abort();
    return 0;
  }
  if (result != 0) std::abort();
  String first;
  if (CSDMDataXMLWriter(&record).WriteToText(first, kMaskServerData, -1) != 0) return 0;  // text UTF-8 cannot carry
  CSDMData again;
  if (CSDMDataXMLReader(&again).ReadText(first) != 0) std::abort();
  String second;
  if (CSDMDataXMLWriter(&again).WriteToText(second, kMaskServerData, -1) != 0) std::abort();
  if (first != second) std::abort();
  return 0;
}
