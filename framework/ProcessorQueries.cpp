// The processor's gates, its forwarders and the logical-printer queries; its
// other server queries, by feature, are in the Processor*.cpp files beside it.
// Each makes sure the server is connected (gate C: AP_ERROR_DATA_SOURCE_NOT_FOUND) or the adapter
// exists (gate A: AP_ERROR_NOT_INITIALIZED), applies its feature gate, and passes the adapter's
// result back unchanged.
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "corvane/cxp10.h"
#include "framework/ApplicationProcessor.h"
#include "framework/LogicalPrinter.h"
#include "framework/PathUtil.h"
#include "framework/ResultCodes.h"
#include "platform/text/CodePage.h"

namespace zqn_ap_internal_framework {

int CApplicationProcessor::CheckConnected(const String& dataSource) const {
  int32_t state = kServerNotConnected;
  if (CDataMgr::Instance()->GetServerState(dataSource, state) != AP_OK ||
      state != kServerConnected)
    return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  return AP_OK;
}

bool CApplicationProcessor::IsFeatureEnabled(const String& dataSource, const String& feature) {
  if (CheckConnected(dataSource) != AP_OK) return false;
  CDataSourceUserInfo info;
  if (CDataMgr::Instance()->GetServerUserInfo(dataSource, info) != AP_OK) return false;
  auto it = info.features.find(feature);
  if (it == info.features.end()) return false;
  const String& value = it->second;
  if (CmpNoCaseChars(value, L"yes") == 0 || value == "1") return true;
  std::string narrow = value.ToStdString();
  errno = 0;
  long number = std::strtol(narrow.c_str(), nullptr, 10);
  if (errno == ERANGE || number > INT_MAX || number < INT_MIN) number = 0;
  return number >= 1;
}

int CApplicationProcessor::GetDataSourceUserValue(const String& dataSource, const String& key,
                                                  String& value) {
  value.clear();
  if (CheckConnected(dataSource) != AP_OK) return 0;
  CDataSourceUserInfo info;
  if (CDataMgr::Instance()->GetServerUserInfo(dataSource, info) != AP_OK) return 0;
  auto it = info.features.find(key);
  if (it == info.features.end()) return 0;
  value = it->second;
  return 1;
}

bool CApplicationProcessor::PaperCatalogGate(const String& dataSource) {
  return IsFeatureEnabled(dataSource, "PRODUCTION1_PAPER_CATALOG") ||
         IsFeatureEnabled(dataSource, "NONPPP_PAPER_CATALOG");
}

int CApplicationProcessor::DeviceLookup(const String& dataSource, int deviceIndex,
                                        String& deviceName) {
  CDataSourceUserInfo info;
  int result = CDataMgr::Instance()->GetServerUserInfo(dataSource, info);
  if (result != AP_OK) return result;
  if (deviceIndex < 0 || static_cast<std::size_t>(deviceIndex) >= info.devices.size())
    return AP_ERROR_NO_DEVICES;
  deviceName = qvtext::FromSystemCodePage(info.devices[deviceIndex].name);
  return AP_OK;
}

// --- Forwarders --------------------------------------------------------------------------

int CApplicationProcessor::GetKeyOptionDisplayString(const String& ds, int device,
                                                     const String& context, const String& key,
                                                     String& text) {
  return WithAdapter([&](CComm& comm) -> int {
    return comm.GetKeyOptionDisplayString(ds, device, context, key, text);
  });
}

int CApplicationProcessor::GetContextStrings(const String& ds, int device,
                                             const std::vector<String>& contexts,
                                             const std::vector<String>& keys,
                                             std::vector<String>& texts) {
  return WithAdapter([&](CComm& comm) -> int {
    return comm.GetContextStrings(ds, device, contexts, keys, texts);
  });
}

int CApplicationProcessor::GetContextStringChecked(const String& ds, int device,
                                                   const String& context, const String& key,
                                                   String& text) {
  return WithAdapter([&](CComm& comm) -> int {
    return comm.GetContextStringChecked(ds, device, context, key, text);
  });
}

int CApplicationProcessor::GetStringWithContext(const String& ds, int device,
                                                const String& context, const String& key,
                                                String& text) {
  return WithAdapter([&](CComm& comm) -> int {
    if (key.empty()) {
      text = key;
      return AP_OK;
    }
    return comm.GetStringWithContext(ds, device, context, key, text);
  });
}

int CApplicationProcessor::GetLocalizedString(const String& ds, const String& key, String& text) {
  return WithAdapter([&](CComm& comm) { return comm.GetLocalizedString(ds, key, text); });
}

int CApplicationProcessor::GetOptionDisplayString(const String& ds, const String& context,
                                                  const String& key, String& text) {
  return WithAdapter([&](CComm& comm) -> int {
    return comm.GetOptionDisplayString(ds, context, key, text);
  });
}

int CApplicationProcessor::GetContextString(const String& ds, int device, const String& context,
                                            const String& key, String& text) {
  return WithAdapter([&](CComm& comm) -> int {
    return comm.GetContextString(ds, device, context, key, text);
  });
}

int CApplicationProcessor::GetContextStringLocalized(const String& ds, int device,
                                                     const String& context, const String& key,
                                                     String& text) {
  return WithAdapter([&](CComm& comm) -> int {
    return comm.GetContextStringLocalized(ds, device, context, key, text);
  });
}

int CApplicationProcessor::GetContextStringsUtf8(const String& ds, const String& context,
                                                 StringPairList& texts) {
  return WithAdapter([&](CComm& comm) { return comm.GetContextStringsUtf8(ds, context, texts); });
}

void CApplicationProcessor::CancelPendingBlocks() {
  if (CComm* comm = Adapter()) comm->CancelPendingBlocks();
}

int CApplicationProcessor::LoadServerFonts(const String& ds, int kind) {
  return WithAdapter([&](CComm& comm) { return comm.LoadServerFonts(ds, kind); });
}

int CApplicationProcessor::GetServerSessionHandle(const String& ds, void** handle) {
  return WithConnected(ds, [&](CComm& comm) { return comm.GetSessionHandle(ds, handle); });
}

IServerSession* CApplicationProcessor::FindServerSession(const String& ds) {
  CComm* comm = Adapter();
  return comm ? comm->FindServerSession(ds) : nullptr;
}

int CApplicationProcessor::GetServerLocale(const String& ds, String& locale) {
  CComm* comm = Adapter();
  if (!comm) {
    locale = "en";
    return AP_ERROR_NOT_INITIALIZED;
  }
  return comm->GetServerLocale(ds, locale);
}

int CApplicationProcessor::GetServerEncodingId(const String& ds) {
  CComm* comm = Adapter();
  return comm ? comm->GetServerEncodingId(ds) : 49;
}

const wxMBConv& CApplicationProcessor::GetServerConverter(const String& ds) {
  CComm* comm = Adapter();
  return comm ? comm->GetServerConverter(ds) : static_cast<const wxMBConv&>(wxConvLocal);
}

int CApplicationProcessor::GetServerUserInfo(const String& ds, CDataSourceUserInfo& info) {
  if (int gate = CheckConnected(ds)) return gate;
  return CDataMgr::Instance()->GetServerUserInfo(ds, info);
}

int CApplicationProcessor::GetDeviceFontLists(const String& ds, std::vector<CFontList>& lists) {
  if (int gate = CheckConnected(ds)) return gate;
  return CDataMgr::Instance()->GetDeviceFontLists(ds, lists);
}

int CApplicationProcessor::GetCachedJobAttribute(const String& ds, const String& jobId,
                                                 const String& key, String& value,
                                                 String& wideValue) {
  return CDataMgr::Instance()->GetJobAttribute(ds, jobId, key, value, wideValue);
}

int CApplicationProcessor::AddSessionReference(const String& ds) {
  return WithConnected(ds, [&](CComm& comm) { return comm.AddSessionReference(ds); });
}

bool CApplicationProcessor::TestServerReady(const String& ds) {
  if (CheckConnected(ds) != AP_OK) return false;
  CComm* comm = Adapter();
  return comm && comm->IsServerReady(ds);
}

int CApplicationProcessor::AddDataSources(const std::vector<CDataSourceDescription>& d) {
  return CDataMgr::Instance()->AddDataSources(d);
}

int CApplicationProcessor::ResetServerState(const String& ds) {
  return CDataMgr::Instance()->StoreServerState(ds, kServerNotConnected);
}

int CApplicationProcessor::GetServerDisplayName(const String& ds, String& name) {
  return CDataMgr::Instance()->GetServerDisplayName(ds, name);
}

int CApplicationProcessor::GetAllUserInfo(std::vector<CDataSourceUserInfo>& infos) {
  return CDataMgr::Instance()->GetAllUserInfo(infos);
}

int CApplicationProcessor::GetDataSourceValue(const String& ds, const String& key,
                                              const String& valueIn, String& valueOut) {
  return CDataMgr::Instance()->GetDataSourceValue(ds, key, valueIn, valueOut);
}

int CApplicationProcessor::CheckJob(const String& ds, const String& jobId) {
  return CDataMgr::Instance()->CheckJob(ds, jobId);
}

int CApplicationProcessor::GetJobPrinterDescription(const String& ds, const String& jobId,
                                                    String& path) {
  return CDataMgr::Instance()->GetJobPrinterDescription(ds, jobId, path);
}

int CApplicationProcessor::RemoveConnectedDataSource(const String& ds) {
  if (int gate = CheckConnected(ds)) return gate;
  return CDataMgr::Instance()->RemoveDataSource(ds);
}

// --- Logical printers ---------------------------------------------------------------------

int CApplicationProcessor::GetTemplateFiles(const String& ds, const String& path,
                                            StringPairList& templates,
                                            LogicalPrinterList& printers, bool mergeSelected) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    int result = comm.GetLogicalPrinters(ds, &printers, path, mergeSelected);
    if (result != AP_OK) return result;
    for (const auto& p : printers) {
      if (!p || p->GetPath() != path || !p->UsesTemplate()) continue;
      const String& name = p->GetTemplateDisplayName();
      if (!name.empty()) templates.emplace_back(name, p->GetTemplateFilePath());
    }
    return AP_OK;
  });
}

int CApplicationProcessor::GetTemplateFileList(const String& ds, const String& path,
                                               StringPairList& templates) {
  LogicalPrinterList printers;
  return GetTemplateFiles(ds, path, templates, printers, false);
}

int CApplicationProcessor::GetLogicalPrinterData(const String& ds, const String& path,
                                                 StringPairList& attributes,
                                                 StringPairList& templates, bool mergeSelected) {
  LogicalPrinterList printers;
  int result = GetTemplateFiles(ds, path, templates, printers, mergeSelected);
  for (const auto& p : printers)
    if (p)
      for (const auto& a : p->GetAttributes()) attributes.emplace_back(a.first, a.second);
  return result;
}

int CApplicationProcessor::GetLogicalPrinterLists(const String& ds, const String& name,
                                                  StringPairList& attributes,
                                                  StringPairList& templates, int first,
                                                  int /*second*/) {
  StringPairList a, t;
  if (GetLogicalPrinterData(ds, name, a, t, first != 0) != AP_OK)
    return AP_ERROR_FILE_TRANSFER_FAILED;
  attributes.insert(attributes.end(), a.begin(), a.end());
  templates.insert(templates.end(), t.begin(), t.end());
  return AP_OK;
}

}  // namespace zqn_ap_internal_framework
