// The processor's paper-catalog queries behind the connected-server and
// paper-catalog gates.
#include "framework/ApplicationProcessor.h"
#include "framework/ResultCodes.h"

namespace zqn_ap_internal_framework {

int CApplicationProcessor::GetPaperCatalogChecksum(const String& ds, String& checksum) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    if (!PaperCatalogGate(ds)) return AP_OK;
    return comm.GetPaperCatalogChecksum(ds, checksum);
  });
}

int CApplicationProcessor::BlockGetPCData(const String& ds, PCMediaMap& media,
                                          StringPairList& columns) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    if (!PaperCatalogGate(ds)) return AP_OK;
    return comm.BlockGetPCData(ds, media, columns);
  });
}

int CApplicationProcessor::BlockGetPCFamilyData(const String& ds, PCMediaMap& media,
                                                StringPairList& columns) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    if (!PaperCatalogGate(ds)) return AP_OK;
    return comm.BlockGetPCFamilyData(ds, media, columns);
  });
}

int CApplicationProcessor::BlockGetFullPCData(const String& ds, PCMediaTree& rows) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    if (!PaperCatalogGate(ds)) return AP_OK;
    return comm.BlockGetFullPCData(ds, rows);
  });
}

int CApplicationProcessor::BlockGetFullPCFamilyData(const String& ds, PCMediaTree& rows,
                                                    StringPairList& columns) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    if (!PaperCatalogGate(ds)) return AP_OK;
    return comm.BlockGetFullPCFamilyData(ds, rows, columns);
  });
}

int CApplicationProcessor::GetPaperCatalogColumnNames(const String& ds, StringPairList& columns) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    if (!PaperCatalogGate(ds)) return AP_OK;
    return comm.GetPaperCatalogColumnNames(ds, columns);
  });
}

int CApplicationProcessor::BlockGetAllPCTrayInfo(const String& ds, PCTrayMap& trays) {
  return WithConnected(ds, [&](CComm& comm) { return comm.BlockGetAllPCTrayInfo(ds, trays); });
}

int CApplicationProcessor::GetPaperCatalogProperty(const String& ds, const String& name,
                                                   String& value) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    return comm.GetPaperCatalogProperty(ds, name, value);
  });
}

int CApplicationProcessor::IsOptionalPaperSizeEnabled(const String& ds, bool& enabled) {
  return WithAdapter([&](CComm& comm) { return comm.IsOptionalPaperSizeEnabled(ds, enabled); });
}

int CApplicationProcessor::GetPaperCatalogMediaIds(const String& ds, StringPairList& ids) {
  return WithConnected(ds, [&](CComm& comm) { return comm.GetPaperCatalogMediaIds(ds, ids); });
}

int CApplicationProcessor::GetPaperCatalogFamilyIds(const String& ds, StringPairList& families,
                                                    StringPairList& members) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    return comm.GetPaperCatalogFamilyIds(ds, families, members);
  });
}

int CApplicationProcessor::GetPaperCatalogPPDKeys(const String& ds, std::vector<String>& keys) {
  return WithConnected(ds, [&](CComm& comm) { return comm.GetPaperCatalogPPDKeys(ds, keys); });
}

int CApplicationProcessor::UpdatePaperCatalogPPDValues(const String& ds, PCMediaMap& media) {
  return WithConnected(ds, [&](CComm& comm) { return comm.UpdatePaperCatalogPPDValues(ds, media); });
}

int CApplicationProcessor::UpdatePaperCatalogPPDValuesInUse(const String& ds, PCMediaMap& families) {
  return WithConnected(ds, [&](CComm& comm) { return comm.UpdatePaperCatalogPPDValuesInUse(ds, families); });
}

int CApplicationProcessor::GetPaperCatalogPageSizes(const String& ds,
                                                    std::map<String, String>& sizes) {
  return WithConnected(ds, [&](CComm& comm) { return comm.GetPaperCatalogPageSizes(ds, sizes); });
}

int CApplicationProcessor::GetPaperCatalogPageSizesForUpdate(const String& ds,
                                                             std::map<String, String>& sizes) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    return comm.GetPaperCatalogPageSizesForUpdate(ds, sizes);
  });
}

int CApplicationProcessor::GetPaperCatalogVersion(const String& ds, String& version) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    if (!PaperCatalogGate(ds)) return AP_OK;
    return comm.GetPaperCatalogVersion(ds, version);
  });
}

int CApplicationProcessor::BlockGetPCRequestedData(const String& ds, PCMediaTree& rows,
                                                   const std::vector<String>& columns) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    if (!PaperCatalogGate(ds)) return AP_OK;
    return comm.BlockGetPCRequestedData(ds, rows, columns);
  });
}

int CApplicationProcessor::BlockGetPCRequestedData(const String& ds, PCMediaMap& media,
                                                   const std::vector<String>& columns) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    if (!PaperCatalogGate(ds)) return AP_OK;
    return comm.BlockGetPCRequestedData(ds, media, columns);
  });
}

}  // namespace zqn_ap_internal_framework
