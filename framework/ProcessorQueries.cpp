// The processor's forwarders and blocking server queries: each makes sure the server is connected
// (gate C: AP_ERROR_DATA_SOURCE_NOT_FOUND) or the adapter exists (gate A:
// AP_ERROR_NOT_INITIALIZED), applies its feature gate, and passes the adapter's result back
// unchanged.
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

namespace {
String Wide(const wchar_t* text) { return text ? String(text) : String(); }
}  // namespace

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

// --- Jobs -------------------------------------------------------------------------------------

int CApplicationProcessor::GetJobList(const String& ds, std::vector<String>& jobs) {
  return WithConnected(ds, [&](CComm& comm) { return comm.GetJobList(ds, jobs); });
}

int CApplicationProcessor::GetJobPageCount(const String& ds, const String& jobId, int& count) {
  return WithConnected(ds, [&](CComm& comm) { return comm.GetJobPageCount(ds, jobId, count); });
}

int CApplicationProcessor::GetJobAttribute(const String& ds, const String& jobId,
                                           const String& key, String& value) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    return comm.GetJobAttribute(ds, jobId, key, value);
  });
}

int CApplicationProcessor::BlockGetJobAttributes(const String& ds, const String& jobId,
                                                 StringPairList& attributes) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    return comm.BlockGetJobAttributes(ds, jobId, attributes);
  });
}

int CApplicationProcessor::SetJobAttributes(const String& ds, const String& jobId,
                                            const StringPairList& attributes) {
  return WithAdapter([&](CComm& comm) -> int {
    JobAttributesRecord record;
    record.jobId = jobId.ToStdString();
    if (GetEncodingName() != "UTF8")
      comm.ConvertJobAttributes(comm.FindServerSession(ds), attributes, record.keys,
                                 record.values);
    else
      SplitPairsToUtf8(attributes, record.keys, record.values);
    return comm.SetJobAttributes(ds, record);
  });
}

int CApplicationProcessor::BlockUnarchiveJob(const String& ds, const String& jobId,
                                             String& result) {
  return WithConnected(ds, [&](CComm& comm) { return comm.BlockUnarchiveJob(ds, jobId, result); });
}

int CApplicationProcessor::BlockPerformPressQueueJobAction(const String& ds, const String& jobId,
                                                           bool first, bool second) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    return comm.BlockPerformPressQueueJobAction(ds, jobId, first, second);
  });
}

int CApplicationProcessor::GetJobQueueId(const String& ds, const String& jobId, uint32_t& id) {
  return WithConnected(ds, [&](CComm& comm) { return comm.GetJobQueueId(ds, jobId, id); });
}

int CApplicationProcessor::GetJobPreviewFile(const String& ds, const String& jobId, int page,
                                             String& localPath, int& rotation) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    if (localPath.empty()) {
      if (!IsSinglePathComponent(jobId)) return AP_ERROR_JOB_ID_NOT_FOUND;
      String fileName = jobId + "_" + IntToString(page) + ".jpg";
      String folder;
      int result = GetTempFolder(folder, true);
      if (result != AP_OK) return result;
      if (!EnsurePrivateFolder(folder)) return AP_ERROR_TMP_PATH_INCOMPLETE;
      String path = folder + "/" + fileName;
      ::unlink(path.ToStdString().c_str());
      localPath = path;
    }
    return comm.GetJobPreviewFile(ds, jobId, page, localPath, rotation);
  });
}

int CApplicationProcessor::PrepareJobPreview(const String& ds, const String& jobId, int page) {
  return WithConnected(ds, [&](CComm& comm) { return comm.PrepareJobPreview(ds, jobId, page); });
}

int CApplicationProcessor::DeleteJobPageInfo(const String& ds, const String& jobId) {
  return WithConnected(ds, [&](CComm& comm) { return comm.DeleteJobPageInfo(ds, jobId); });
}

int CApplicationProcessor::BlockGetDatavaneNames(const String& ds, DatavaneMasterMap& masters) {
  return WithConnected(ds, [&](CComm& comm) { return comm.BlockGetDatavaneNames(ds, masters); });
}

int CApplicationProcessor::GetDatavaneMasters(const String& ds, StringPairList& masters,
                                              std::vector<String>& texts) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    return comm.GetDatavaneMasters(ds, masters, texts);
  });
}

int CApplicationProcessor::GetJobPreviewCount(const String& ds, const String& jobId, int& count) {
  return WithConnected(ds, [&](CComm& comm) { return comm.GetJobPreviewCount(ds, jobId, count); });
}

int CApplicationProcessor::BlockSetJobAttributes(const String& ds, const String& jobId,
                                                 const StringPairList& attributes) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    return comm.BlockSetJobAttributes(ds, jobId, attributes);
  });
}

int CApplicationProcessor::BlockRemoveMixedMediaAttributes(const String& ds, const String& jobId) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    return comm.BlockRemoveMixedMediaAttributes(ds, jobId);
  });
}

int CApplicationProcessor::RegisterJobEventCallback(const String& ds, ClientEventCallback cb,
                                                    void* userData) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    return comm.RegisterJobEventCallback(ds, cb, userData);
  });
}

// --- Paper catalog ------------------------------------------------------------------------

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

// --- Setting keys, defaults, attributes -----------------------------------------------------

int CApplicationProcessor::BlockGetKeysOptionsOutsidePPD(const String& ds, KeyOptionsRequest& r,
                                                         bool onlyListedKeys) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    return comm.BlockGetKeysOptionsOutsidePPD(ds, r, onlyListedKeys);
  });
}

int CApplicationProcessor::BlockGetDynamicKeysOptions(const String& ds, KeyOptionsRequest& r) {
  return WithConnected(ds, [&](CComm& comm) { return comm.BlockGetDynamicKeysOptions(ds, r); });
}

int CApplicationProcessor::BlockGetGetAttrKeyValues(const String& ds, const String& key,
                                                    StringPairList& values) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    return comm.BlockGetGetAttrKeyValues(ds, key, values);
  });
}

int CApplicationProcessor::BlockGetKeysDefaultValues(const String& ds, KeyDefaultsRequest& r) {
  return WithConnected(ds, [&](CComm& comm) { return comm.BlockGetKeysDefaultValues(ds, r); });
}

int CApplicationProcessor::BlockGetHuecraftKeys(const String& ds, KeyOptionsRequest& r,
                                                std::map<String, String>& defaults) {
  return WithConnected(ds, [&](CComm& comm) { return comm.BlockGetHuecraftKeys(ds, r, defaults); });
}

int CApplicationProcessor::BlockGetServerMultipleDefaults(const String& ds,
                                                          StringPairList& defaults) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    return comm.BlockGetServerMultipleDefaults(ds, defaults);
  });
}

int CApplicationProcessor::BlockGetControlBarOptions(const String& ds, std::vector<String>& names,
                                                     int device) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    return comm.BlockGetControlBarOptions(ds, names, device);
  });
}

int CApplicationProcessor::GetDeviceKeyOptions(const String& ds, int device, const String& key,
                                               KeyOptionMap& options, std::vector<String>& names) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    return comm.GetDeviceKeyOptions(ds, device, key, options, names);
  });
}

int CApplicationProcessor::GetInstallableOptionDefaults(const String& ds, int device, NarrowMap& options) {
  return WithConnected(ds, [&](CComm& comm) { return comm.GetInstallableOptionDefaults(ds, device, options); });
}

int CApplicationProcessor::GetDeviceKeyDefault(const String& ds, int device, String& value,
                                               const String& key) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    return comm.GetDeviceKeyDefault(ds, device, value, key);
  });
}

int CApplicationProcessor::GetDeviceDefaultsLocalized(const String& ds, int device,
                                                      StringPairList& defaults) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    return comm.GetDeviceDefaultsLocalized(ds, device, defaults);
  });
}

int CApplicationProcessor::GetDeviceDefaultValue(const String& ds, int device, String& value,
                                                 const String& key) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    return comm.GetDeviceDefaultValue(ds, device, value, key);
  });
}

int CApplicationProcessor::IsAppeEnabled(const String& ds, int device, bool& enabled) {
  return WithConnected(ds, [&](CComm& comm) { return comm.IsAppeEnabled(ds, device, enabled); });
}

int CApplicationProcessor::GetOutputProfileOptions(const String& ds, KeyOptionsRequest& r) {
  return WithConnected(ds, [&](CComm& comm) { return comm.GetOutputProfileOptions(ds, r); });
}

int CApplicationProcessor::GetAttributeValues(const String& ds, int device,
                                              const String& attribute,
                                              std::vector<String>& values,
                                              std::vector<int>& flags) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    return comm.GetAttributeValues(ds, device, attribute, values, flags);
  });
}

int CApplicationProcessor::GetAttributeKeys(const String& ds, KeyOptionsRequest& r,
                                            std::vector<String>& keys) {
  return WithConnected(ds, [&](CComm& comm) { return comm.GetAttributeKeys(ds, r, keys); });
}

int CApplicationProcessor::GetAttributeDefault(const String& ds, int device,
                                               AttributeDefaultRecord& record) {
  return WithAdapter([&](CComm& comm) { return comm.GetAttributeDefault(ds, device, record); });
}

int CApplicationProcessor::GetEngineTabKickOut(const String& ds, String& value) {
  return WithAdapter([&](CComm& comm) { return comm.GetEngineTabKickOut(ds, value); });
}

int CApplicationProcessor::GetSystemVersionNumber(const String& ds, String& value) {
  return WithAdapter([&](CComm& comm) { return comm.GetSystemVersionNumber(ds, value); });
}

int CApplicationProcessor::GetSystemVersion(const String& ds, String& value) {
  return WithAdapter([&](CComm& comm) { return comm.GetSystemVersion(ds, value); });
}

int CApplicationProcessor::GetDefaultLocale(const String& ds, String& locale) {
  return WithConnected(ds, [&](CComm& comm) { return comm.GetDefaultLocale(ds, locale); });
}

int CApplicationProcessor::BlockGetMailboxNumberNames(const String& ds, int device,
                                                      StringPairList& mailboxes) {
  return WithConnected(ds, [&](CComm& comm) {
    return comm.BlockGetMailboxNumberNames(ds, device, mailboxes);
  });
}

int CApplicationProcessor::GetMailboxNames(const String& ds, int device,
                                           std::vector<String>& names) {
  return WithConnected(ds, [&](CComm& comm) { return comm.GetMailboxNames(ds, device, names); });
}

int CApplicationProcessor::GetMixedMediaSupport(const String& ds, int device, int& flags) {
  return WithAdapter([&](CComm& comm) { return comm.GetMixedMediaSupport(ds, device, flags); });
}

int CApplicationProcessor::GetAttributeValueList(const String& ds, int device,
                                                 const String& attribute,
                                                 std::vector<String>& values) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    return comm.GetAttributeValueList(ds, device, attribute, values);
  });
}

int CApplicationProcessor::GetOutputProfileOptionNames(const String& ds, StringPairList& names) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    return comm.GetOutputProfileOptionNames(ds, names);
  });
}

// --- Colour --------------------------------------------------------------------------------------

int CApplicationProcessor::DeviceAndLocale(CComm& comm, const String& ds, int device, String& deviceName,
                                           String& locale) {
  if (int gate = CheckConnected(ds)) return gate;
  int result = DeviceLookup(ds, device, deviceName);
  if (result != AP_OK) return result;
  comm.GetServerLocale(ds, locale);
  if (locale.empty()) locale = "en";
  return AP_OK;
}

int CApplicationProcessor::DoesDeviceLinkProfileExist(const String& ds, int device,
                                                      const String& source,
                                                      const String& output, bool& exists) {
  return WithAdapter([&](CComm& comm) -> int {
    String deviceName, locale;
    if (int result = DeviceAndLocale(comm, ds, device, deviceName, locale)) return result;
    return comm.DoesDeviceLinkProfileExist(ds, deviceName, locale, source, output, exists);
  });
}

int CApplicationProcessor::GetDeviceLinkProfiles(const String& ds, int device,
                                                 StringPairList& profiles) {
  return WithAdapter([&](CComm& comm) -> int {
    String deviceName, locale;
    if (int result = DeviceAndLocale(comm, ds, device, deviceName, locale)) return result;
    return comm.GetDeviceLinkProfiles(ds, deviceName, locale, profiles);
  });
}

int CApplicationProcessor::GetDeviceLinkProfile(const String& ds, int device,
                                                const StringPair& source,
                                                const StringPair& output, String& link) {
  return WithAdapter([&](CComm& comm) -> int {
    String deviceName, locale;
    if (int result = DeviceAndLocale(comm, ds, device, deviceName, locale)) return result;
    return comm.GetDeviceLinkProfile(ds, deviceName, locale, source, output, link);
  });
}

int CApplicationProcessor::SpecialtyTonerProperty(const String& ds, int device,
                                                  const String& colorantKey, const char* suffix,
                                                  String& property, String& deviceName) {
  CComm* comm = Adapter();
  String name;
  int result = comm->GetContextString(ds, device, String(), colorantKey, name);
  if (result != AP_OK) return result;
  property = "SPECIALTYTONERS." + name + suffix;
  return DeviceLookup(ds, device, deviceName);
}

int CApplicationProcessor::GetSpecialtyTonerAbbreviation(const String& ds, int device,
                                                         String& abbreviation,
                                                         const String& colorantKey) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    String property, deviceName;
    int result = SpecialtyTonerProperty(ds, device, colorantKey, ".ABBREVIATION", property,
                                        deviceName);
    if (result != AP_OK) return result;
    result = comm.GetColorProperty(ds, deviceName, abbreviation, property);
    if (result != AP_OK) return result;
    String text;
    comm.GetContextStringLocalized(ds, device, String(), "ABBREVIATION_" + abbreviation, text);
    if (text.length() == 1) abbreviation = text;
    return AP_OK;
  });
}

int CApplicationProcessor::GetSpecialtyTonerRGBValues(const String& ds, int device,
                                                      std::vector<String>& values,
                                                      const String& colorantKey) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    String property, deviceName;
    int result = SpecialtyTonerProperty(ds, device, colorantKey, ".OPD.RGBVALUES", property,
                                        deviceName);
    if (result != AP_OK) return result;
    return comm.GetColorProperties(ds, deviceName, values, property);
  });
}

int CApplicationProcessor::BlockGetCurvePreset(const String& ds, CurvePresetMap& presets) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    if (!IsFeatureEnabled(ds, "IMAGEVIEWER_CURVES")) return AP_OK;
    return comm.BlockGetCurvePreset(ds, presets);
  });
}

int CApplicationProcessor::BlockGetNColorOptions(const String& ds, StringPairList& options) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    return comm.BlockGetNColorOptions(ds, options, false);
  });
}

int CApplicationProcessor::BlockGetNColorOptions(const String& ds, NColorOptionMap& options) {
  return WithConnected(ds, [&](CComm& comm) { return comm.BlockGetNColorOptionMap(ds, options); });
}

int CApplicationProcessor::GetProfilesForDescriptions(const String& ds, void* handle,
                                                      const std::vector<String>& descriptions,
                                                      StringPairList& profiles) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    return comm.GetProfilesForDescriptions(ds, handle, descriptions, profiles);
  });
}

int CApplicationProcessor::GetServerProfilesForDescriptions(
    const String& ds, const std::vector<String>& descriptions, StringPairList& profiles) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    return comm.GetServerProfilesForDescriptions(ds, descriptions, profiles);
  });
}

int CApplicationProcessor::GetNColorOutputProfiles(const String& ds, void* handle,
                                                   const String& profileKey,
                                                   std::vector<String>& profiles,
                                                   String& current) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    return comm.GetNColorOutputProfiles(ds, handle, profileKey, profiles, current);
  });
}

int CApplicationProcessor::GetColorSystemProperty(const String& ds, void* handle,
                                                  const String& property, String& value) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    return comm.GetColorSystemProperty(ds, handle, property, value);
  });
}

int CApplicationProcessor::GetCalibration(const String& ds, void* handle,
                                          const String& profileDescription, char* description,
                                          char* time) {
  return WithAdapter([&](CComm& comm) -> int {
    return comm.GetCalibration(ds, handle, profileDescription, description, time);
  });
}

int CApplicationProcessor::GetCalibrationEx(const String& ds, void* handle,
                                            const String& profile, int ripped,
                                            std::vector<String>& names,
                                            std::vector<String>& values,
                                            std::vector<int>& numbers) {
  return WithAdapter([&](CComm& comm) -> int {
    return comm.GetCalibrationEx(ds, handle, profile, ripped, names, values, numbers);
  });
}

int CApplicationProcessor::GetNonTolvaCalibrationInfo(const String& ds, void* handle,
                                                      char* text) {
  return WithAdapter([&](CComm& comm) -> int {
    return comm.GetNonTolvaCalibrationInfo(ds, handle, text);
  });
}

// --- Presets, resources, files --------------------------------------------------------------------

int CApplicationProcessor::GetServerPresetNames(const String& ds, std::vector<String>& names,
                                                int device) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    return comm.GetServerPresetNames(ds, names, device);
  });
}

int CApplicationProcessor::GetServerPresetSettings(const String& ds, const wchar_t* preset,
                                                   StringPairList& jobSettings,
                                                   StringPairList& imposeSettings,
                                                   StringPairList& others) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    return comm.GetServerPresetSettings(ds, Wide(preset), jobSettings, imposeSettings, others);
  });
}

int CApplicationProcessor::GetServerPresetSettingsEx(
    const String& ds, const wchar_t* preset, StringPairList& jobSettings,
    StringPairList& flaggedJobSettings, StringPairList& imposeSettings,
    StringPairList& flaggedImposeSettings, StringPairList& others) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    return comm.GetServerPresetSettingsEx(ds, Wide(preset), jobSettings, flaggedJobSettings,
                                           imposeSettings, flaggedImposeSettings, others);
  });
}

int CApplicationProcessor::GetServerPresetFile(const String& ds, const String& preset,
                                               const String& localPath) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    return comm.GetServerPresetFile(ds, preset, localPath);
  });
}

int CApplicationProcessor::SaveServerPreset(const String& ds, const wchar_t* preset,
                                            const StringPairList& settings, int device) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    return comm.SaveServerPreset(ds, Wide(preset), settings, device);
  });
}

int CApplicationProcessor::AddServerPresetFile(const String& ds, const wchar_t* preset,
                                               const wchar_t* localPath) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    return comm.AddServerPresetFile(ds, Wide(preset), Wide(localPath));
  });
}

int CApplicationProcessor::GetResourceSetting(const String& ds, const String& type,
                                              const String& name, const String& setting,
                                              String& value) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    return comm.GetResourceSetting(ds, type, name, setting, value);
  });
}

int CApplicationProcessor::GetFimResourceNames(const String& ds, bool flag,
                                               std::vector<String>& names, int device) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    return comm.GetFimResourceNames(ds, flag, names, device);
  });
}

int CApplicationProcessor::DownloadFile(const String& ds, const String& localFile,
                                        const String& queue, const String& jobName,
                                        const String& user) {
  return WithAdapter([&](CComm& comm) -> int {
    return comm.DownloadFile(ds, localFile, queue, jobName, user);
  });
}

int CApplicationProcessor::BlockSubmitJobFile(const String& ds, const std::string& localPath,
                                              const std::string& jobName,
                                              const std::string& action, String& jobId) {
  return WithAdapter([&](CComm& comm) -> int {
    return comm.BlockSubmitJobFile(ds, localPath, jobName, action, std::string(), jobId);
  });
}

int CApplicationProcessor::PutFile(const String& ds, const std::string& remoteName,
                                   const std::string& localName, int mode) {
  return WithAdapter([&](CComm& comm) { return comm.PutFile(ds, remoteName, localName, mode); });
}

int CApplicationProcessor::DeleteFile(const String& ds, const std::string& remoteName) {
  return WithAdapter([&](CComm& comm) { return comm.DeleteFile(ds, remoteName); });
}

bool CApplicationProcessor::FileExists(const String& ds, const std::string& remoteName) {
  if (CheckConnected(ds) != AP_OK) return false;
  CComm* comm = Adapter();
  return comm && comm->FileExists(ds, remoteName);
}

// --- Events, devices, users, connection ----------------------------------------------------------

int CApplicationProcessor::RegisterServerEventCallback(const String& ds, ClientEventCallback cb,
                                                       void* context) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    return comm.RegisterServerEventCallback(ds, cb, context);
  });
}

int CApplicationProcessor::RegisterDeviceEventCallback(const String& ds, ClientEventCallback cb,
                                                       void* context) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    return comm.RegisterDeviceEventCallback(ds, cb, context);
  });
}

int CApplicationProcessor::RegisterUtilityEventCallback(const String& ds, ClientEventCallback cb,
                                                        void* context) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    return comm.RegisterUtilityEventCallback(ds, cb, context);
  });
}

int CApplicationProcessor::CancelEventCallbacks(const String& ds, void* context) {
  return WithAdapter([&](CComm& comm) { return comm.CancelEventCallbacks(ds, context); });
}

int CApplicationProcessor::MonitorServer(const String& ds, ClientNotificationCallback cb) {
  return WithConnected(ds, [&](CComm& comm) { return comm.MonitorServer(ds, cb); });
}

int CApplicationProcessor::GetDeviceCurrentEvent(const String& ds, int index, String& key1,
                                                 String& text1, String& key2, String& text2) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    return comm.GetDeviceCurrentEvent(ds, index, key1, text1, key2, text2);
  });
}

int CApplicationProcessor::GetDeviceCount(const String& ds, int& count) {
  return WithAdapter([&](CComm& comm) { return comm.GetDeviceCount(ds, count); });
}

int CApplicationProcessor::GetServerDiskInfo(const String& ds, int64_t& first, int64_t& second) {
  return WithConnected(ds, [&](CComm& comm) { return comm.GetServerDiskInfo(ds, first, second); });
}

int CApplicationProcessor::BlockGetQueueAttributes(const String& ds, const String& queue,
                                                   StringPairList& first,
                                                   StringPairList& second) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    return comm.BlockGetQueueAttributes(ds, queue, first, second);
  });
}

int CApplicationProcessor::ValidateServerUserAuth(const String& ds, const String& user,
                                                  const String& password) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    return comm.ValidateServerUserAuth(ds, user, password);
  });
}

int CApplicationProcessor::BlockGetServerUserPrintRights(const String& ds, const String& user,
                                                         int& rights) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    return comm.BlockGetServerUserPrintRights(ds, user, rights);
  });
}

void CApplicationProcessor::GetLDAPName(const String& first, const String& second, char** name) {
  if (CComm* comm = Adapter()) comm->GetLDAPName(first, second, name);
}

int CApplicationProcessor::SetConnectionStatus(const String& ds, int code) {
  return WithAdapter([&](CComm& comm) { return comm.SetConnectionStatus(ds, code); });
}

int CApplicationProcessor::GetConnectionResult(const String& ds) {
  return WithAdapter([&](CComm& comm) { return comm.GetConnectionResult(ds); });
}

int CApplicationProcessor::GetLogicalPrinters(const String& ds, LogicalPrinterList* printers,
                                              const String& path, bool mergeSelected) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    return comm.GetLogicalPrinters(ds, printers, path, mergeSelected);
  });
}

int CApplicationProcessor::GetServerHandleTexts(const String& ds, String& first, String& second) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    return comm.GetServerHandleTexts(ds, first, second);
  });
}

int CApplicationProcessor::GetPluginValueList(const String& ds, int index,
                                              StringPairList& values) {
  return WithConnected(ds, [&](CComm& comm) { return comm.GetPluginValueList(ds, index, values); });
}

int CApplicationProcessor::GetPluginValuesForKey(const String& ds, int index, const String& key,
                                                 StringPairList& values) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    return comm.GetPluginValuesForKey(ds, index, key, values);
  });
}

int CApplicationProcessor::GetPluginEntries(const String& ds, int index, const String& key,
                                            StringPairList& values) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    return comm.GetPluginEntries(ds, index, key, values);
  });
}

int CApplicationProcessor::GetPluginCount(const String& ds, const String& key, int& count) {
  return WithConnected(ds, [&](CComm& comm) { return comm.GetPluginCount(ds, key, count); });
}

int CApplicationProcessor::SetPluginValue(const String& ds, const String& value, int index,
                                          int mode, bool flag) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    return comm.SetPluginValue(ds, value, index, mode, flag);
  });
}

int CApplicationProcessor::PerformPluginJobAction(const String& ds,
                                                  const std::vector<std::string>& jobs, int action,
                                                  int mode, bool flag) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    return comm.PerformPluginJobAction(ds, jobs, action, mode, flag);
  });
}

}  // namespace zqn_ap_internal_framework
