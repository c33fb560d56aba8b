// CComm: the server adapter as the application processor and the data-source
// manager see it.
//
// The processor owns exactly one adapter, made by the factory given to
// CApplicationProcessor::SetCommFactory (the server adapter's CComm_Corvane in
// the product, a fake in tests). InitRequestHandlers creates it, hands it the
// processor's option flags with ApplyOptions, and binds the ten request types to
// its step handlers, each with the shared PollRequestStep and
// UpdateRequestProgress:
//
//   "AddDataSrc"                   AddDataSourceStep
//   "Connect"                      ConnectStep
//   "Disconnect"                   DisconnectStep
//   "ReadDisplayStringFromDataSrc" ReadDisplayStringStep
//   "GetPPDFile"                   GetPPDFileFinalize
//   "GetDeviceKeys"                GetDeviceKeysStep
//   "GetKeysOptionsOutsidePPD"     GetKeysOptionsOutsidePPDStep
//   "GetJSONFile"                  GetJSONFileFinalize
//   "GetKeysDefaultValues"         GetKeysDefaultValuesStep
//   "PerformJobAction"             PerformJobsAsyncActionFinalize
//
// Handler contract (all run on the request-queue worker, under the queue's
// request-list mutex, so they must not submit or cancel requests):
// - a step handler sets the state to started (1) and begins or advances the
//   current step; a failing one sets the state to failed (5) and returns the
//   code; the last step sets the overall progress to 100;
// - PollRequestStep: a step with the step-finished mark gets step progress 100
//   (mark cleared); no action ticket: -3017; state cancelled (4): release the
//   ticket, call the completion handler, -3018; else step progress from the
//   ticket (99 while it reports -101, otherwise 1..100);
// - UpdateRequestProgress: overall progress = (step index * 100 + step
//   progress) / step count, at most 99; returns 0.
//
// Connection steps drive the data-source manager: the final connect step calls
// CDataMgr::StoreConnectionData and then CDataMgr::SetServerState 2 (or 0 on a
// failed check); a failing connect step sets 0; the disconnect step sets 4.
//
// Blocking operations run on the caller's thread and return 0, a framework code
// (ResultCodes.h) or the client library's code, which the processor
// passes back unchanged. Most operations have a body answering -3014 (Not
// Implemented), so that an adapter can serve its operations one by one; the
// product adapter overrides all of them. Operations without such a body must be
// overridden by every adapter. Virtual functions may be added here; existing
// ones do not change.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/strconv.h>

#include "framework/ResultCodes.h"
#include "framework/ServerRecords.h"
#include "framework/String.h"
#include "framework/UserRequest.h"

namespace zqn_ap_internal_framework {

class CLogicalPrinter;
typedef std::vector<std::unique_ptr<CLogicalPrinter>> LogicalPrinterList;

// The adapter's session record of one server, as far as callers read it.
class IServerSession {
 public:
  virtual ~IServerSession() = default;
  // True when the server delivers the key's values as UTF-8; false for null.
  virtual bool IsUtf8Key(const char* key) const = 0;
};

class CComm {
 public:
  CComm() = default;
  CComm(const CComm&) = delete;
  CComm& operator=(const CComm&) = delete;
  virtual ~CComm() = default;

  // --- Localised-string lookups (the adapter's eight virtual slots) ---------
  // Slot 1: the key's text from the server's first localisation session; the
  // out text is written only when found; -3003 without session.
  virtual int GetLocalizedString(const String& server, const String& key, String& text) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  // Slot 2: GetKeyOptionDisplayString with device index 0.
  virtual int GetOptionDisplayString(const String& server, const String& context,
                                     const String& key, String& text) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  // Slot 3: display text of a key's option; -3003 without session or for a
  // device index outside the list; the text is left as it was when none.
  virtual int GetKeyOptionDisplayString(const String& server, int deviceIndex,
                                        const String& context, const String& key, String& text) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  // Slot 4: lookup by context and key in "en"; the out text only when found.
  virtual int GetContextString(const String& server, int deviceIndex, const String& context,
                               const String& key, String& text) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  // Slot 5: one text per key; -3017 for an empty key list, -3003 without session.
  virtual int GetContextStrings(const String& server, int deviceIndex,
                                const std::vector<String>& contexts,
                                const std::vector<String>& keys, std::vector<String>& texts) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  // Slot 6: as slot 4 in the locale of the server's session ("en" without).
  virtual int GetContextStringLocalized(const String& server, int deviceIndex,
                                        const String& context, const String& key, String& text) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  // Slot 7: the texts of a context from a "UTF8" localisation session: the
  // pairs' keys in, their texts out as the values; -3017 for an empty list,
  // -3003 without session.
  virtual int GetContextStringsUtf8(const String& server, const String& context,
                                    StringPairList& texts) = 0;
  // Slot 8: by context in the server's locale; -12 for an invalid session handle.
  virtual int GetContextStringChecked(const String& server, int deviceIndex,
                                      const String& context, const String& key, String& text) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }

  // Opens a "UTF8" localisation session in the server's locale ("en" without a
  // session record) and reads the text by context and key; -3003 without session.
  virtual int GetStringWithContext(const String& server, int deviceIndex, const String& context,
                                   const String& key, String& text) = 0;

  // --- Set-up ----------------------------------------------------------------
  // Stores the processor's option flags and builds the connection steps.
  virtual int ApplyOptions(uint64_t optionFlags) { return AP_ERROR_NOT_IMPLEMENTED; }
  // The processor's host-path flag, set before a direct connect.
  virtual void SetHostPathFlag(bool flag) {}
  // The processor's connection timeout in seconds (its settings), given once
  // the adapter is made.
  virtual void SetProcessorTimeout(int seconds) {}

  // --- Request handlers --------------------------------------------------------
  virtual int AddDataSourceStep(CUserRequest& request) { return AP_ERROR_NOT_IMPLEMENTED; }
  virtual int ConnectStep(CUserRequest& request) { return AP_ERROR_NOT_IMPLEMENTED; }
  virtual int DisconnectStep(CUserRequest& request) { return AP_ERROR_NOT_IMPLEMENTED; }
  virtual int ReadDisplayStringStep(CUserRequest& request) { return AP_ERROR_NOT_IMPLEMENTED; }
  virtual int GetPPDFileFinalize(CUserRequest& request) { return AP_ERROR_NOT_IMPLEMENTED; }
  virtual int GetDeviceKeysStep(CUserRequest& request) { return AP_ERROR_NOT_IMPLEMENTED; }
  virtual int GetKeysOptionsOutsidePPDStep(CUserRequest& request) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  virtual int GetJSONFileFinalize(CUserRequest& request) { return AP_ERROR_NOT_IMPLEMENTED; }
  virtual int GetKeysDefaultValuesStep(CUserRequest& request) { return AP_ERROR_NOT_IMPLEMENTED; }
  virtual int PerformJobsAsyncActionFinalize(CUserRequest& request) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  virtual int PollRequestStep(CUserRequest& request) { return AP_ERROR_NOT_IMPLEMENTED; }
  virtual int UpdateRequestProgress(CUserRequest& request) { return AP_ERROR_NOT_IMPLEMENTED; }

  // --- Connection and sessions --------------------------------------------------
  // Connects the request's server on the calling thread with its
  // CDataTransConnect; fills the transaction and the out values.
  virtual int ConnectDirect(CUserRequest& request, int& deviceCount, String& text,
                            std::string& narrowText) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  // As ConnectDirect with the given time-out (seconds), then waits for the
  // server to report ready.
  virtual int ConnectWithTimeout(CUserRequest& request, int timeout) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  // The last connection result stored for the server; -3003 without one. -9
  // ends the processor's waits.
  virtual int GetConnectionResult(const String& server) { return AP_ERROR_DATA_SOURCE_NOT_FOUND; }
  virtual int SetConnectionStatus(const String& server, int code) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  // +1 on the session's reference count; -3003 without session.
  virtual int AddSessionReference(const String& server) { return AP_ERROR_NOT_IMPLEMENTED; }
  // -3004 for a null out pointer; -3003 (and null) without session or handle.
  virtual int GetSessionHandle(const String& server, void** handle) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  // The client library's connection handle of the server, or null. A
  // disconnect may free it at any time: callers that use it must not outlive
  // the connection.
  virtual void* GetConnectionHandle(const String& server) { return nullptr; }
  // True when the server's session reports ready (INIT_serverIsReady), asked
  // while the adapter holds the session so that a disconnect cannot free the
  // handle meanwhile; false without a session.
  virtual bool IsServerReady(const String& server) { return false; }
  virtual IServerSession* FindServerSession(const String& server) { return nullptr; }
  // "en" when the adapter has no session for the server.
  virtual int GetServerLocale(const String& server, String& locale) {
    locale = "en";
    return AP_OK;
  }
  // 49 when the server has no session.
  virtual int GetServerEncodingId(const String& server) { return 49; }
  // The session's converter; the local converter without session.
  virtual const wxMBConv& GetServerConverter(const String& server) { return wxConvLocal; }
  virtual int GetServerHandleTexts(const String& server, String& first, String& second) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  // Cancels and destroys every pending blocking call.
  virtual void CancelPendingBlocks() {}

  // --- Jobs ------------------------------------------------------------------------
  virtual int GetJobList(const String& server, std::vector<String>& jobs) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  virtual int GetJobPageCount(const String& server, const String& jobId, int& count) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  virtual int GetJobAttribute(const String& server, const String& jobId, const String& key,
                              String& value) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  virtual int BlockGetJobAttributes(const String& server, const String& jobId,
                                    StringPairList& attributes) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  virtual int SetJobAttributes(const String& server, const JobAttributesRecord& record) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  // Converts for the server's text encoding (UTF-8 attributes as UTF-8).
  virtual int ConvertJobAttributes(IServerSession* session, const StringPairList& attributes,
                                   std::vector<std::string>& keys,
                                   std::vector<std::string>& values) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  virtual int BlockSetJobAttributes(const String& server, const String& jobId,
                                    const StringPairList& attributes) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  virtual int BlockUnarchiveJob(const String& server, const String& jobId, String& result) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  virtual int BlockPerformPressQueueJobAction(const String& server, const String& jobId,
                                              bool first, bool second) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  virtual int GetJobQueueId(const String& server, const String& jobId, uint32_t& id) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  // Copies the page's preview to the local path; rotation 0, 90, 180 or 270.
  virtual int GetJobPreviewFile(const String& server, const String& jobId, int page,
                                const String& localPath, int& rotation) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  virtual int PrepareJobPreview(const String& server, const String& jobId, int page) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  virtual int GetJobPreviewCount(const String& server, const String& jobId, int& count) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  virtual int DeleteJobPageInfo(const String& server, const String& jobId) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  virtual int BlockGetDatavaneNames(const String& server, DatavaneMasterMap& masters) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  virtual int GetDatavaneMasters(const String& server, StringPairList& masters,
                                 std::vector<String>& texts) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  virtual int BlockRemoveMixedMediaAttributes(const String& server, const String& jobId) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  virtual int RegisterJobEventCallback(const String& server, ClientEventCallback callback,
                                       void* userData) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  // The client library's job action on all ids at once; -3003 without session.
  virtual int PerformJobsAction(const String& server, const std::vector<std::string>& jobIds,
                                int action) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }

  // --- Paper catalog -----------------------------------------------------------------
  virtual int GetPaperCatalogChecksum(const String& server, String& checksum) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  virtual int BlockGetPCData(const String& server, PCMediaMap& media, StringPairList& columns) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  virtual int BlockGetPCFamilyData(const String& server, PCMediaMap& media,
                                   StringPairList& columns) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  virtual int BlockGetFullPCData(const String& server, PCMediaTree& rows) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  virtual int BlockGetFullPCFamilyData(const String& server, PCMediaTree& rows,
                                       StringPairList& columns) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  virtual int GetPaperCatalogColumnNames(const String& server, StringPairList& columns) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  virtual int BlockGetAllPCTrayInfo(const String& server, PCTrayMap& trays) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  virtual int GetPaperCatalogProperty(const String& server, const String& name, String& value) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  virtual int IsOptionalPaperSizeEnabled(const String& server, bool& enabled) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  virtual int GetPaperCatalogMediaIds(const String& server, StringPairList& ids) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  virtual int GetPaperCatalogFamilyIds(const String& server, StringPairList& families,
                                       StringPairList& members) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  virtual int GetPaperCatalogPPDKeys(const String& server, std::vector<String>& keys) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  // The page size of every medium of the catalog: media id (decimal) to its
  // "PageSize" value, or to its custom size when that value names
  // "CustomPageSize". The second form counts a medium in use as read when the
  // server allows in-use updates ("PCAT_ALLOW_IN_USE_UPDATE").
  virtual int GetPaperCatalogPageSizes(const String& server,
                                       std::map<String, String>& sizes) = 0;
  virtual int GetPaperCatalogPageSizesForUpdate(const String& server,
                                                std::map<String, String>& sizes) = 0;
  // Refreshes the printer-description values of media (flat form) and of
  // families with their members (in-use form) from the catalog.
  virtual int UpdatePaperCatalogPPDValues(const String& server, PCMediaMap& media) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  virtual int UpdatePaperCatalogPPDValuesInUse(const String& server, PCMediaMap& families) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  virtual int GetPaperCatalogVersion(const String& server, String& version) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  // Tree form (family entries) and flat form (media entries); the requested
  // column names.
  virtual int BlockGetPCRequestedData(const String& server, PCMediaTree& rows,
                                      const std::vector<String>& columns) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  virtual int BlockGetPCRequestedData(const String& server, PCMediaMap& media,
                                      const std::vector<String>& columns) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }

  // --- Setting keys, defaults and attributes ----------------------------------------------
  virtual int BlockGetKeysOptionsOutsidePPD(const String& server, KeyOptionsRequest& request,
                                            bool onlyListedKeys) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  virtual int BlockGetDynamicKeysOptions(const String& server, KeyOptionsRequest& request) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  virtual int BlockGetGetAttrKeyValues(const String& server, const String& key,
                                       StringPairList& values) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  // -3072 when the session's server handle is missing.
  virtual int BlockGetKeysDefaultValues(const String& server, KeyDefaultsRequest& request) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  // -3004 when the device list is empty.
  virtual int BlockGetHuecraftKeys(const String& server, KeyOptionsRequest& request,
                                   std::map<String, String>& defaults) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  // -3003 when the server is not ready.
  virtual int BlockGetServerMultipleDefaults(const String& server, StringPairList& defaults) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  virtual int BlockGetControlBarOptions(const String& server, std::vector<String>& names,
                                        int deviceIndex) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  virtual int GetDeviceKeyOptions(const String& server, int deviceIndex, const String& key,
                                  KeyOptionMap& options, std::vector<String>& names) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  // Each key's device default as its value; see the processor's operation.
  virtual int GetInstallableOptionDefaults(const String& server, int deviceIndex,
                                           std::map<std::string, std::string>& options) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  virtual int GetDeviceKeyDefault(const String& server, int deviceIndex, String& value,
                                  const String& key) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  virtual int GetDeviceDefaultsLocalized(const String& server, int deviceIndex,
                                         StringPairList& defaults) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  virtual int GetDeviceDefaultValue(const String& server, int deviceIndex, String& value,
                                    const String& key) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  virtual int IsAppeEnabled(const String& server, int deviceIndex, bool& enabled) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  virtual int GetOutputProfileOptions(const String& server, KeyOptionsRequest& request) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  // The options of "ZQOutProfile" on the first device: (value, display text).
  virtual int GetOutputProfileOptionNames(const String& server, StringPairList& names) = 0;
  virtual int GetAttributeValues(const String& server, int deviceIndex, const String& attribute,
                                 std::vector<String>& values, std::vector<int>& flags) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  virtual int GetAttributeKeys(const String& server, KeyOptionsRequest& request,
                               std::vector<String>& keys) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  // -1 when the server does not know the key.
  virtual int GetAttributeDefault(const String& server, int deviceIndex,
                                  AttributeDefaultRecord& record) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  virtual int GetEngineTabKickOut(const String& server, String& value) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  virtual int GetSystemVersionNumber(const String& server, String& value) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  // -3014 when it has no value.
  virtual int GetSystemVersion(const String& server, String& value) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  virtual int GetDefaultLocale(const String& server, String& locale) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  // Mailbox numbers in; each becomes the number, " : " and its localised
  // "ZQMailboxNum" text. -3017 for an empty list.
  virtual int GetMailboxNames(const String& server, int deviceIndex,
                              std::vector<String>& names) = 0;
  virtual int GetMixedMediaSupport(const String& server, int deviceIndex, int& flags) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  virtual int GetAttributeValueList(const String& server, int deviceIndex,
                                    const String& attribute, std::vector<String>& values) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }

  // --- Colour ------------------------------------------------------------------------------
  // Whether the device has a device-link profile from the source profile to
  // the output profile (both given by description).
  virtual int DoesDeviceLinkProfileExist(const String& server, const String& deviceName,
                                         const String& locale, const String& sourceDescription,
                                         const String& outputDescription, bool& exists) = 0;
  virtual int GetDeviceLinkProfiles(const String& server, const String& deviceName,
                                    const String& locale, StringPairList& profiles) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  // The name of the device-link profile between two colour profiles, each a
  // pair (localisation context, description); the link stays as it was when none.
  virtual int GetDeviceLinkProfile(const String& server, const String& deviceName,
                                   const String& locale, const StringPair& source,
                                   const StringPair& output, String& link) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  // One property of the device's colour set.
  virtual int GetColorProperty(const String& server, const String& deviceName, String& value,
                               const String& property) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  // Appends the values of a property.
  virtual int GetColorProperties(const String& server, const String& deviceName,
                                 std::vector<String>& values, const String& property) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  virtual int BlockGetCurvePreset(const String& server, CurvePresetMap& presets) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  virtual int BlockGetNColorOptions(const String& server, StringPairList& options,
                                    bool includeCmyk) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  virtual int BlockGetNColorOptionMap(const String& server, NColorOptionMap& options) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  // `serverHandle` is the client library's connection handle of the server.
  virtual int GetProfilesForDescriptions(const String& server, void* serverHandle,
                                         const std::vector<String>& descriptions,
                                         StringPairList& profiles) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  virtual int GetServerProfilesForDescriptions(const String& server,
                                               const std::vector<String>& descriptions,
                                               StringPairList& profiles) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  virtual int GetNColorOutputProfiles(const String& server, void* serverHandle,
                                      const String& profileKey, std::vector<String>& profiles,
                                      String& current) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  virtual int GetColorSystemProperty(const String& server, void* serverHandle,
                                     const String& property, String& value) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  // Two caller buffers of 256 bytes each.
  virtual int GetCalibration(const String& server, void* serverHandle,
                             const String& profileDescription, char* description, char* time) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  virtual int GetCalibrationEx(const String& server, void* serverHandle, const String& profile,
                               int ripped, std::vector<String>& names,
                               std::vector<String>& values, std::vector<int>& numbers) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  // A caller buffer of 512 bytes.
  virtual int GetNonTolvaCalibrationInfo(const String& server, void* serverHandle, char* text) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }

  // --- Presets, resources and files -------------------------------------------------------
  virtual int GetServerPresetNames(const String& server, std::vector<String>& names,
                                   int deviceIndex) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  virtual int GetServerPresetSettings(const String& server, const String& preset,
                                      StringPairList& jobSettings, StringPairList& imposeSettings,
                                      StringPairList& others) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  virtual int GetServerPresetSettingsEx(const String& server, const String& preset,
                                        StringPairList& jobSettings,
                                        StringPairList& flaggedJobSettings,
                                        StringPairList& imposeSettings,
                                        StringPairList& flaggedImposeSettings,
                                        StringPairList& others) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  virtual int GetServerPresetFile(const String& server, const String& preset,
                                  const String& localPath) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  virtual int SaveServerPreset(const String& server, const String& preset,
                               const StringPairList& settings, int deviceIndex) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  virtual int AddServerPresetFile(const String& server, const String& preset,
                                  const String& localPath) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  virtual int GetResourceSetting(const String& server, const String& type, const String& name,
                                 const String& setting, String& value) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  virtual int GetFimResourceNames(const String& server, bool flag, std::vector<String>& names,
                                  int deviceIndex) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  // Display names of mailbox numbers: the pairs' keys in, their values out.
  virtual int BlockGetMailboxNumberNames(const String& server, int deviceIndex,
                                         StringPairList& mailboxes) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  // -4000 when the download session cannot be opened.
  virtual int DownloadFile(const String& server, const String& localFile, const String& queue,
                           const String& jobName, const String& user) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  // Sends a local file to the server as a job (action: what the queue does
  // with it, such as "hold"); the job's id once the server made it. -4000 for
  // every failure of the submission.
  virtual int BlockSubmitJobFile(const String& server, const std::string& localPath,
                                 const std::string& jobName, const std::string& action,
                                 const std::string& user, String& jobId) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  virtual int PutFile(const String& server, const std::string& remoteName,
                      const std::string& localName, int mode) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  virtual int DeleteFile(const String& server, const std::string& remoteName) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  virtual bool FileExists(const String& server, const std::string& remoteName) { return false; }

  // --- Events, devices, users, logical printers ------------------------------------------
  virtual int RegisterServerEventCallback(const String& server, ClientEventCallback callback,
                                          void* context) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  virtual int RegisterDeviceEventCallback(const String& server, ClientEventCallback callback,
                                          void* context) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  // Ends the subscriptions made for the context; none of their callbacks runs
  // once this has returned (also for a server whose connection is gone).
  virtual int CancelEventCallbacks(const String& server, void* context) { return AP_ERROR_NOT_IMPLEMENTED; }
  virtual int RegisterUtilityEventCallback(const String& server, ClientEventCallback callback,
                                           void* context) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  virtual int MonitorServer(const String& server, ClientNotificationCallback callback) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  virtual int GetDeviceCurrentEvent(const String& server, int index, String& key1,
                                    String& text1, String& key2, String& text2) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  // The count is 0 on failure.
  virtual int GetDeviceCount(const String& server, int& count) {
    count = 0;
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  // Outputs: the disk-information call's second figure, then its first.
  virtual int GetServerDiskInfo(const String& server, int64_t& second, int64_t& first) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  virtual int BlockGetQueueAttributes(const String& server, const String& queue,
                                      StringPairList& first, StringPairList& second) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  // -3003 when the server is not ready.
  virtual int ValidateServerUserAuth(const String& server, const String& user,
                                     const String& password) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  // Bit 1 "AUTH_RIGHT_PRINT", bit 2 "AUTH_RIGHT_PRINT_COLOR".
  virtual int BlockGetServerUserPrintRights(const String& server, const String& user,
                                            int& rights) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  // The directory name the client library forms for a user and a domain, or null.
  virtual void GetLDAPName(const String& first, const String& second, char** name) {}
  // -3004 for a null list, -3003 without session, -3411 when the logical-printer
  // session cannot be opened, -3025 when the name list cannot be read. The
  // printers belong to the caller.
  virtual int GetLogicalPrinters(const String& server, LogicalPrinterList* printers,
                                 const String& path, bool mergeSelected) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  // Reads the font lists and stores them with CDataMgr::SetDeviceFontLists.
  virtual int LoadServerFonts(const String& server, int kind) { return AP_ERROR_NOT_IMPLEMENTED; }

  // --- Desktop plug-in (-12 when the plug-in is missing) -------------------------------
  virtual int GetPluginValueList(const String& server, int index, StringPairList& values) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  virtual int GetPluginValuesForKey(const String& server, int index, const String& key,
                                    StringPairList& values) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  virtual int GetPluginEntries(const String& server, int index, const String& key,
                               StringPairList& values) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  virtual int GetPluginCount(const String& server, const String& key, int& count) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  virtual int SetPluginValue(const String& server, const String& value, int index, int mode,
                             bool flag) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  // Hands a list of jobs to one of the plug-in's two job actions (mode 0 or 1).
  virtual int PerformPluginJobAction(const String& server, const std::vector<std::string>& jobs,
                                     int action, int mode, bool flag) {
    return AP_ERROR_NOT_IMPLEMENTED;
  }
};

// Makes the processor's adapter.
typedef std::function<std::unique_ptr<CComm>()> CommFactory;

}  // namespace zqn_ap_internal_framework
