// Feeds arbitrary text to the server-data XML reader. Whatever it accepts must
// write out and read back to the same document; whatever it refuses must leave
// the record as it was. The same bytes also fill a record's texts directly:
// written and read back, the record must hold exactly those texts (every
// reference the writer makes is decoded once, and only once).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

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

// The input's texts: the parts between zero characters.
std::vector<String> Parts(const String& text) {
  std::vector<String> parts(1);
  for (wxUniChar c : text) {
    if (c == 0)
      parts.emplace_back();
    else
      parts.back() += c;
  }
  return parts;
}

// A record made from the texts, written and read back, keeps them.
void RecordRoundTrip(const String& text) {
  using namespace zqsdm;
  const std::vector<String> parts = Parts(text);
  auto part = [&](std::size_t i) { return parts[i % parts.size()]; };
  CSDMData record;
  record.m_szServer = part(0);
  record.m_szLocale = part(1);
  record.SetDevices(1, part(2));
  record.m_ppdLocations[0] = part(3);
  SDMDatavaneMaster master;
  master.name = part(4);
  master.number = part(5);
  master.title = part(6);
  record.m_mapDatavaneMasters[part(7)] = master;
  // Pairs with an empty key or value are not written.
  if (!part(8).empty() && !part(9).empty()) record.m_NColor.push_back(StringPair(part(8), part(9)));
  String written;
  if (CSDMDataXMLWriter(&record).WriteToText(written, kMaskServerData, -1) != 0) return;  // not UTF-8 text
  CSDMData read;
  if (CSDMDataXMLReader(&read).ReadText(written) != 0) std::abort();
  if (read.m_szServer != record.m_szServer || read.m_szLocale != record.m_szLocale) std::abort();
  if (read.m_devices.size() != 1 || read.m_devices[0].m_szDeviceName != record.m_devices[0].m_szDeviceName)
    std::abort();
  if (read.m_ppdLocations.size() != 1 || read.m_ppdLocations[0] != record.m_ppdLocations[0]) std::abort();
  if (read.m_mapDatavaneMasters.size() != 1) std::abort();
  const auto& m = *read.m_mapDatavaneMasters.begin();
  if (m.first != part(7) || m.second.name != master.name || m.second.number != master.number ||
      m.second.title != master.title)
    std::abort();
  if (read.m_NColor.size() != record.m_NColor.size()) std::abort();
  for (std::size_t i = 0; i < read.m_NColor.size(); ++i)
    if (read.m_NColor[i].key != record.m_NColor[i].key || read.m_NColor[i].value != record.m_NColor[i].value)
      std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zqsdm;
  RecordRoundTrip(ToText(data, size));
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
