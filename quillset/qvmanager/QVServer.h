// QVServer: one print server for one host session. It reads the server's data
// through the host's server-data table (and only through it), builds one
// settings model per device from the server's printer descriptions, applies
// the server's data to the models and answers the server questions of the
// user interface.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <wx/strconv.h>

#include "framework/OwnedPtr.h"
#include "framework/String.h"
#include "quillset/Qvcc/ZQClasses/ZQResults.h"
#include "quillset/qvmanager/QVJob.h"
#include "quillset/qvmanager/QVJobInfo.h"
#include "serverdatamanager/zqsdm/SDMData.h"
#include "serverdatamanager/zqsdm/SDMTypes.h"

class ZQControlInfo;
class ZQVKRInfo;
class TolvaLocaleResource;

// What the server record keeps for a settings model beside the model itself.
struct QVModelExtras {
  String descriptionFile;       // the file the model was built from
  bool newGeneration = false;
  bool serverInfo20Off = false;
  bool colorantHelp = false;
  bool userDefinedSize = false;
  bool paperCatalogFamilies = false;
  bool pdlDescription = false;  // built from a printer-language description
  String oemKey;                // the password cipher's key material, from the server
  String oemIV;
  // The local favourites file is read only with the flag set and mode 1.
  bool localFavorites = false;
  int32_t favoritesMode = 0;
  OwnedPtr<ZQVKRInfo> vkr;  // host mode 1 only
  QVModelExtras();
  ~QVModelExtras();
};

// Status codes of a start-up.
enum QVServerStatus : int32_t {
  kStatusNone = 0,
  kStatusModelFailed = 0xA001,
  kStatusNoModel = 0xA002,
  kStatusStartFailed = 0xA003,
};

// Host mode of the server data: 1 "Driver", 2 "OPD", 0 otherwise.
int HostModeOfScope(const String& scope);
// A converter for reading a printer description of that locale (or "utf8"):
// UTF-8 or a qvtext::CodePageConverter; the caller owns it.
wxMBConv* MakeTextConverter(const String& locale);
bool IsUnicodeLocale(const String& locale);

class QVServer {
 public:
  QVServer(uint64_t serverIndex, SDMFuncList* table);
  virtual ~QVServer();
  QVServer(const QVServer&) = delete;
  QVServer& operator=(const QVServer&) = delete;

  // ---- start-up and models ------------------------------------------------
  // Hears the language index of the server's locale as soon as the start-up
  // knows it, before the models are built (their texts are translated in that
  // language): the caller makes it the user-interface language.
  typedef std::function<void(int32_t language)> LanguageReport;
  bool InitInfo(const LanguageReport& languageFound = LanguageReport());
  bool RunInitInfo(const LanguageReport& languageFound = LanguageReport());
  // The model for a new settings session; null (after a message) when none.
  ZQControlInfo* GetControlInfo(int32_t device);
  void ReleaseControlInfo(ZQControlInfo* model);
  ZQControlInfo* CreateControlInfo(int32_t device);
  bool BuildControlInfos();
  void DeleteControlInfos();
  bool PrepareControlInfo(ZQControlInfo* model, int32_t device);
  const std::vector<ZQControlInfo*>& GetControlInfos() const { return m_models; }
  // Marks the device's models as made anew for each session.
  void SetPerRequest(int32_t device, bool perRequest);
  QVModelExtras* GetModelExtras(const ZQControlInfo* model);
  const String& GetDescriptionFileLocation(int32_t index) const;

  // ---- own data ------------------------------------------------------------
  String GetServerKey() const;
  bool IsLocalServer();
  const KeyValuePairList& GetDeviceDefaults(int32_t device) const;
  const KeyValuePairList& GetInstalledOptions(int32_t device) const;
  String GetDeviceDefaultValue(const String& key, int32_t device) const;
  void SetDeviceDefaultValue(int32_t device, const KeyValuePair& pair);
  void ClearJobs();
  std::vector<QVJob*>& Jobs() { return m_jobs; }
  int32_t GetBookletMakerVersion() const;
  int32_t GetFirstJobDeviceIndex() const;
  String GetFirstJobDeviceName() const;
  zqsdm::CSDMData& ServerData() { return *m_pSDMData; }
  SDMFuncList* Table() const { return m_pTable; }
  // The table or its handle ends: the server reads it no more and answers
  // from what it holds, as a server without a table does.
  void DetachTable() { m_pTable = nullptr; }
  uint64_t ServerIndex() const { return m_uServerIndex; }
  int32_t GetStatus() const { return m_iStatus; }
  void SetStatus(int32_t status) { m_iStatus = status; }
  int32_t GetLanguage() const { return m_iLanguage; }
  int32_t GetHostMode() const { return m_iHostMode; }
  int32_t GetMaxCopies() const { return m_iMaxCopies; }
  void SetServerDataText(const String& text) { m_szServerDataText = text; }
  void SetServerDataText(String&& text) { m_szServerDataText = std::move(text); }
  const String& GetServerDataText() const { return m_szServerDataText; }
  // The user's data folder, where the local paper-catalog favourites file
  // lies; handed in by the server's owner. Empty: no local file is read.
  void SetUserDataFolder(const String& folder) { m_strUserDataFolder = folder; }
  const String& GetUserDataFolder() const { return m_strUserDataFolder; }
  bool IsClosing() const { return m_bClosing.load(); }
  // Asks the background loaders to stop, as the destructor does first.
  void RequestStop() { m_bClosing = true; }
  bool IsInitialising() const { return m_bInitialising.load(); }
  // True once a start-up has loaded the server's data.
  bool IsLoaded() const { return m_bLoaded.load() && !m_bInitialising.load(); }
  void SetPreloading(bool on) { m_bPreloading = on; }
  bool IsResetJobs() const { return m_bResetJobs; }
  // Builds the records of the jobs the host hands in.
  const JobInfo& GetJobInfo() const { return m_jobInfo; }
  TolvaLocaleResource* GetLocaleResource() const { return m_pLocaleResource.get(); }
  static int32_t GetLanguageId(const String& locale);
  static bool IsServerOpen(void* server);

  // ---- job settings exchange with the host -------------------------------------
  // Keys go out without their leading "*"; keys that come in get one. A job
  // index that names no job, or a missing array or model, does nothing. The
  // forms without a job index work on job 0.
  void AddJob(int32_t sessionId, const KeyValueArray* pairs, int32_t* index);
  // What the host reads back: a setting the model holds without a value (its
  // no-value marker) goes out with the server's default, else the printer
  // description's, else (a text setting) the empty text or not at all (ReplaceNoValueMarkers).
  void GetJobKeyValues(int32_t job, QVChar16** id, KeyValueArray** pairs);
  // In place, for keys with or without their "*"; the model may be null
  // (the pairs with the marker are then left out).
  static void ReplaceNoValueMarkers(const ZQControlInfo* model, KeyValuePairList& pairs);
  // The server's usable default of the setting, else the description's;
  // empty when neither has one.
  static String DefaultForNoValue(const ZQControlInfo& model, const String& key);
  // Every setting whose value is the no-value marker takes that default (a
  // job the server hands in names only some settings), unless a selected job
  // holds a value of its own (the jobs differ); how many took one.
  static int FillNoValueSettings(ZQControlInfo& model);
  // Before the selected jobs are merged: a setting a job leaves without a
  // value takes the value the session's start gave the model, where that is
  // one, so the merge keeps what the window shows.
  static void KeepShownValuesOfUnnamedSettings(ZQControlInfo& model, const std::vector<int>& jobs);
  // A job handed in with its custom page size as a text ("*CustomPageSize",
  // width and height in points) and without the size's own settings gets
  // them from that text; the jobs in the model's order.
  static void TakeCustomSizeTexts(ZQControlInfo& model, const std::vector<QVJob*>& jobs);
  // The table's status of the save (0x80000000 when it was not called); the
  // follow-up action runs only after a save that succeeded.
  int32_t SaveJobSettings(int32_t job, const String& id);
  int32_t SaveJobSettingsEx(int32_t job, bool followUp, uint8_t flag);
  int32_t SaveJobAndPerformAction(int32_t job, int32_t printAction, bool confirm);
  // The server job action of a print action, -1 for none.
  static int32_t JobActionOfPrintAction(int32_t printAction, bool confirm);
  void GetJobLockedKeys(int32_t job, KeyValueArray** keys);
  void GetJobHiddenKeys(int32_t job, KeyValueArray** keys);
  void GetJobLockedTabs(int32_t job, KeyValueArray** tabs);
  void GetJobHiddenTabs(int32_t job, KeyValueArray** tabs);
  void GetJobLockedKeys(KeyValueArray** keys) { GetJobLockedKeys(0, keys); }
  void GetJobHiddenKeys(KeyValueArray** keys) { GetJobHiddenKeys(0, keys); }
  void GetJobLockedTabs(KeyValueArray** tabs) { GetJobLockedTabs(0, tabs); }
  void GetJobHiddenTabs(KeyValueArray** tabs) { GetJobHiddenTabs(0, tabs); }
  void SetJobLockedKeys(const KeyValueArray* keys, int32_t job = 0);
  void SetJobReadOnlyKeys(const KeyValueArray* keys, int32_t job = 0);
  void SetJobHiddenKeys(const KeyValueArray* keys, int32_t job = 0);
  void SetJobVeiledKeys(const KeyValueArray* keys, int32_t job = 0);
  void SetJobLockedTabs(const KeyValueArray* tabs, int32_t job = 0);
  void SetJobHiddenTabs(const KeyValueArray* tabs, int32_t job = 0);
  // The most watermarks a job takes, and the longest watermark text (UTF-16
  // units): every watermark becomes an option of the window's watermark
  // choice and goes through the settings model and back at the session's end.
  static constexpr uint64_t kMaxWatermarks = 65536;
  static constexpr std::size_t kMaxWatermarkText = 65536;
  // The values of the pairs become job 0's watermarks, all of them or, when
  // they cannot all be held (more than kMaxWatermarks, a text longer than
  // kMaxWatermarkText, no memory), none (false; the earlier ones stay).
  bool SetWatermarks(const KeyValueArray* watermarks);
  // A new array of job 0's watermarks keyed by position; false, and null,
  // when it cannot be made whole.
  bool GetWatermarks(KeyValueArray** watermarks);
  bool IsBookletKey(const QVChar16* key);

  // ---- server data and feature values --------------------------------------
  bool LoadServerData();
  bool GetServerFeatureValue(const String& name, String& value);
  int32_t GetBookletVersion();
  bool IsUtf8Server();
  void ReadMaxCopies();
  void ReadFeatureFlags();
  // The nine job flags and the three further ones, in their order.
  const bool* JobFlags() const { return m_bJobFlags; }
  const bool* FurtherFeatureFlags() const { return m_bFurtherFlags; }

  // ---- features and capability flags ---------------------------------------
  bool IsFeatureEnabled(const String& name);
  bool IsRipToDocumentSize() { return IsFeatureEnabled("RIP_TO_DOCUMENT_SIZE"); }
  bool IsMailboxNameSupported() { return IsFeatureEnabled("FEAT_mailbox_name_supported"); }
  bool IsMarkhueAppEnabled() { return IsFeatureEnabled("FEAT_ENABLE_MARKHUE_APP"); }
  void ReadSpdMappingEnable(int32_t device);
  void ReadAllowCustomSizeWithPaperCatalog(const int32_t* device);
  bool IsSubstrateHeightToLength();
  void ReadAppeFlag(int32_t device);
  void ReadMultiColorMapSeparations();
  uint8_t GetAppeFlag() const { return m_uAppeFlag; }
  void SetAppeFlag(uint8_t v) { m_uAppeFlag = v; }
  bool IsSpdMappingEnabled() const { return m_uSpdMapping != 0; }
  void SetSpdMappingEnabled(bool v) { m_uSpdMapping = v ? 1 : 0; }
  bool IsCustomSizeWithPaperCatalog() const { return m_uCustomSizeWithPC != 0; }
  bool IsMultiColorMap() const { return m_uMultiColorMap != 0; }
  String GetPaperCatalogDisplayName() const { return m_szPCDisplayName; }
  bool IsNewServerGeneration();
  int32_t GetSheetwrightTabVersion();
  bool IsNewGenerationOrTabVersion() { return IsNewServerGeneration() || GetSheetwrightTabVersion() > 0; }
  bool IsServerInfo20NotOff();
  bool IsReserved552Set();

  // ---- server data calls ----------------------------------------------------
  bool GetServerInfo(uint32_t id, String& out);
  bool GetServerString(int32_t id, String& out);
  int32_t GetColorProperties(int32_t device, KeyValuePairList& out);
  int32_t GetColorProfileName(int32_t device, const StringPair& a, const StringPair& b, String& out);
  // The table's picture entry: a server picture's handle, size and depth.
  bool CallServerEntry312(void** handle, int32_t* width, int32_t* height, int32_t* depth, int32_t kind);
  // The server's logo of that index through the picture entry: its answer,
  // 0 (no logo) when the table has no such entry.
  int32_t GetServerLogo(void** handle, int32_t* width, int32_t* height, int32_t* depth, int32_t index);
  int32_t GetCalibrationList(const String& device, int32_t flag, std::vector<String>& names,
                             std::vector<String>& values, std::vector<int32_t>& ids);
  int32_t GetOutputProfiles(const std::vector<String>& names, KeyValuePairList& out);
  int32_t GetProfileList(const String& name, std::vector<String>& items, String& defaultName);
  int32_t CallServerEntry328(const String& key, String& a, String& b);
  bool ReadDeviceStatus(String& a, String& b, String& c, String& d);
  int32_t GetOutsideCalibrationInfo(String& out);
  bool GetJobPreview(const String& jobId, int32_t page, const String& file, int32_t* value);
  int32_t GetJobPageCount(const String& jobId);
  bool GetInputTrays(std::vector<String>& slots, std::vector<String>& sizes, std::vector<String>& types,
                     std::vector<String>& weights, std::vector<int32_t>& levels);
  bool GetMarkerSupplies(String& letters, std::vector<int32_t>& levels,
                         std::map<String, std::vector<int32_t>>& values, std::vector<bool>& named);
  // The same with each supply's own name (its letter, or the server's name
  // of a named colorant), so that names of several characters stay apart.
  bool GetMarkerSupplies(std::vector<String>& names, std::vector<int32_t>& levels,
                         std::map<String, std::vector<int32_t>>& values, std::vector<bool>& named);
  int32_t QueryServerAttribute(int32_t id, QVChar16** data, const String& name);
  int32_t ValidateUser(int32_t kind, const QVChar16* user, const QVChar16* password, int32_t* rights);

  // ---- status texts -----------------------------------------------------------
  void SetStatus(int32_t kind, const String& id, const String& text);
  void GetStatusTexts(String& state, String& detail, String& third) const;
  bool HasThirdStatusText() const;

  // ---- server presets and resources -------------------------------------------
  int32_t ListServerPresets(std::vector<String>& names, int32_t device);
  int32_t GetServerPresetFile(const String& presetId, const String& localPath);
  // The job's settings as a server preset; the save's status (0x80000000
  // without the entry or the job).
  int32_t SaveServerPreset(int32_t job, const String& presetId, ZQControlInfo* model);
  int32_t GetPaperCatalogPPDKeys(std::vector<String>& keys);
  int32_t ReadCustomSizeKeys(const String& key, zqsdm::CSDMData* record);
  int32_t GetLocalizedStrings(int32_t context, KeyValuePairList& list);
  bool GetAttributeValue(int32_t device, const String& name, String& out);
  void GetServerPresetSettings(const String& presetId, KeyValuePairList& a, KeyValuePairList& b,
                               KeyValuePairList& c);
  void GetServerPresetSettingsEx(const String& presetId, KeyValuePairList& a, KeyValuePairList& b,
                                 KeyValuePairList& c, KeyValuePairList& d, KeyValuePairList& e);
  bool GetAttributeValues(int32_t device, const String& name, String& first, std::vector<String>& values);
  void GetPaperCatalogIds(KeyValuePairList& ids);
  void GetPaperCatalogFamilyIds(KeyValuePairList& families, KeyValuePairList& members);
  int32_t LoadPaperCatalog(zqsdm::CSDMData* record);
  int32_t LoadPaperCatalogFamily(zqsdm::CSDMData* record);
  bool IsPaperCatalogChanged();
  int32_t LoadPaperCatalogTrays(zqsdm::CSDMData* record);
  void GetHoldQueueAttributes(KeyValuePairList& list);
  void ReadDeviceDefaults(int32_t device, KeyValuePairList& list);
  bool GetColorProperty(const String& name, String& out);
  bool ReadFeatureListArray(KeyValuePairList& list);
  bool ReadInfoListArray(KeyValuePairList& list);
  int32_t LoadCurvePresets(zqsdm::CSDMData* record);
  int32_t LoadMasters(zqsdm::CSDMData* record);
  int32_t LoadControlBarOptions(int32_t device, zqsdm::CSDMData* record);
  int32_t LoadNColorOptions(int32_t device, zqsdm::CSDMData* record);
  bool ServerFileExists(const String& path);
  int32_t ListResourcesByKind(int32_t kind, std::vector<String>& names, int32_t device);
  int32_t GetResourceSetting(int32_t value, const String& a, const String& b, const String& c, String& out);
  int32_t GetPaperCatalogPPDValues(zqsdm::CSDMData* record, bool flag);
  bool GetMasterJobs(int32_t device, KeyValuePairList& list, std::vector<String>& names);
  String GetFavoritesLocation(int32_t device) const;
  bool GetCorvaneServerHandle(void** handle);
  String GetMasterNameForOption(const ZQControlInfo* model, const String& option) const;
  bool IsHsijPrintMethod();
  bool GetLocalizedTexts(const std::vector<String>& contexts, const std::vector<String>& keys,
                         std::vector<String>& out, int32_t device);

  // ---- applying server data to models -------------------------------------------
  // With `applyToValues` a driver model's settings also take the refreshed
  // defaults as their values (the start-up's step, before any job is loaded).
  void RefreshKeyDefaults(ZQControlInfo* model, int32_t device, bool applyToValues = true);
  void RefreshColourSettings(ZQControlInfo* model, zqsdm::CSDMData& data, int32_t device, bool withProperties);
  void ApplyProcessColorants(ZQControlInfo* model, const KeyValuePairList& list);
  // The cached catalog (columns, media with their family members, fetch
  // flag) to the model's catalog record, which rebuilds its choices and
  // constraints while the server stays open; the model's result.
  ZQResult ApplyPaperCatalogToModel(ZQControlInfo* model, const KeyValuePairList& columns,
                                    const std::map<String, zqsdm::PCMediaEntry>& media, bool fetched);
  // The size catalog as the options of the user page size and of the page
  // size (with the custom size), for a model with user-defined sizes.
  void ApplyUserSizeCatalog(ZQControlInfo* model, const std::map<String, KeyValuePairList>& catalog,
                            const std::vector<String>& sizes);
  // Adds the server's fonts the font map lacks; the entry's status.
  int32_t LoadFontMap();
  const std::map<String, std::vector<String>>& GetFontMap() const { return m_fontMap; }
  static void RecordColourSelection(std::map<String, zqsdm::SDMKeyOptions>& lists, const String& key,
                                    const StringPair& pair);
  static void FilterColourOptions(ZQControlInfo* model, const std::map<String, zqsdm::SDMKeyOptions>& lists,
                                  std::map<String, zqsdm::SDMKeyOptions>& out);

  // ---- refresh of open models ------------------------------------------------------
  void RefreshSessions(int32_t kind, bool flag);
  // The job-dependent settings of every model brought up to date: each
  // selected job's mixed-media in-use key and the shared list's.
  void RefreshJobSettings();
  // The cached masters to one model; true when the model changed.
  bool ApplyMasters(ZQControlInfo* model);
  // The record's media with the cached columns and fetch flag to every
  // model; nothing without a record.
  void ApplyPaperCatalogToSessions(const zqsdm::CSDMData* record);
  // The option lists replace those of every model.
  void ApplyOptionListsToSessions(const std::map<String, zqsdm::SDMKeyOptions>& lists);
  void ApplyOptionListsToSessions2(const std::map<String, zqsdm::SDMKeyOptions>& lists) {
    ApplyOptionListsToSessions(lists);
  }
  bool RefreshMasters(ZQControlInfo* model);
  bool ReplaceMasters(const zqsdm::CSDMData* record);
  bool RefreshDeviceDefaults(ZQControlInfo* model, int32_t device);
  void MergeServerData(zqsdm::CSDMData& record);
  // Reads the stored server-data text, takes it into the cached data and
  // applies its sections to every model; false when the text does not read.
  // The models' values stay those of the jobs their sessions hold.
  bool ApplyServerDataText();
  // Re-reads the size catalog and the key defaults (applied to the models'
  // values only with `applyToValues`); the answer of LoadPaperCatalogFavorites.
  bool RefreshServerSettings(bool applyToValues = true);
  // The favourites file of the first job's device (the server's location, or
  // the local file when the server names none and the model asks for it) into
  // that model's paper catalog; false without a file that reads.
  bool LoadPaperCatalogFavorites();
  // Re-reads the size catalog for the user or print size and applies it.
  void RefreshCustomSizeKeys();
  // The options of the map (and each model's colour selections) to every
  // model up to the first for a Brava printer; with properties also the
  // colour-service properties of the first device.
  void ApplyOutputProfiles(std::map<String, zqsdm::SDMKeyOptions>& lists, bool withProperties, bool merge);
  // The map's option lists (keys get a leading "*") to one model, replacing
  // or merged with the options it has.
  void ApplyOptionListsToModel(ZQControlInfo* model, const std::map<String, zqsdm::SDMKeyOptions>& lists,
                               bool merge);

  // ---- help texts and derived answers ------------------------------------------------
  bool GetColorantHelpTexts(int32_t device, std::vector<String>& keys, std::vector<String>& texts,
                            const String& version);
  bool FetchColorantHelp(const std::vector<String>& defaults, const std::vector<String>& keys,
                         std::vector<String>& texts, int32_t device);
  bool IsColorantWhiteFirst(int32_t device);
  bool IsPressQueueSupported();
  bool IsSubstrateSizeByWidth();
  bool IsSubstrateCatalog() const;
  // Whether the option is constrained for that job of the first model; the
  // model's selected jobs are as before afterwards.
  bool IsOptionConstrainedForJob(int32_t hostMode, const StringPair& option, int32_t job);

  // ---- imposition plug-in ------------------------------------------------------------------
  bool IsImposePluginInstalled();
  bool OpenImposeTemplateEditor(void* parent, int32_t first, int32_t second, int64_t a, int64_t b, int32_t last);
  bool OpenImposeEditor(const String& jobId, void* parent, int32_t a, int32_t b);
  bool EnumerateImposeTemplates(const String& jobId, const String& second, KeyValuePairList& out);
  bool SetImposeTemplate(const String& jobId, const String& name);
  bool SetImposeTemplateFolder(const String& jobId, const String& folder);
  bool GetImposeFinishSizeType(const String& jobId);
  bool BindImposeJob(const String& jobId);
  bool UploadImposeFile(const String& jobId, const String& file);

  // ---- model creation details ----------------------------------------------------------
  void ReadDynamicKeyValues(int32_t device, ZQControlInfo* model);
  void ReadOEMEncryptionKeys(ZQControlInfo* model, int32_t device);
  void ReadUserDefinedSizeSupport(int32_t device, ZQControlInfo* model);
  void ReadOutputPaperSizeKeys(int32_t device, ZQControlInfo* model);
  void ReadPaperCatalogDisplayName(const int32_t* device);

 private:
  int32_t DeviceRecordIndex(int32_t device) const;
  // True when a master setting of the model changed.
  bool ApplyMasterList(ZQControlInfo* model, const std::map<String, zqsdm::SDMDatavaneMaster>& masters);
  bool QueryAttributeText(int32_t device, const char* name, String& out);
  QVJob* ExchangeJob(int32_t job) const;
  ZQControlInfo* ExchangeModel(int32_t index) const;
  void CollectJobKeyValues(int32_t job, KeyValuePairList& out);
  // The job's settings as the server's save takes them (markers kept).
  void JobKeyValuesForServer(int32_t job, QVChar16** id, KeyValueArray** pairs);

  OwnedPtr<zqsdm::CSDMData> m_pSDMData;
  SDMFuncList* m_pTable;
  uint64_t m_uServerIndex;
  std::vector<ZQControlInfo*> m_models;
  std::vector<bool> m_perRequest;
  std::map<const ZQControlInfo*, std::unique_ptr<QVModelExtras>> m_extras;
  std::map<String, std::vector<String>> m_fontMap;
  String m_szServerDataText;
  String m_strUserDataFolder;
  std::atomic<bool> m_bPreloading{false};
  std::atomic<bool> m_bInitialising{false};
  std::atomic<bool> m_bLoaded{false};
  std::atomic<bool> m_bClosing{false};
  int32_t m_iStatus = 0;
  int32_t m_iLanguage = 0;
  int32_t m_iHostMode = 0;
  bool m_bJobFlags[9] = {};
  int32_t m_iMaxCopies = 9999;
  bool m_bFurtherFlags[3] = {};
  JobInfo m_jobInfo;
  std::vector<QVJob*> m_jobs;
  bool m_bResetJobs = false;
  uint8_t m_uAppeFlag = 0;
  uint8_t m_uSpdMapping = 0;
  String m_szStateText;
  String m_szDetailText;
  String m_szThirdText;
  std::atomic<bool> m_bHasThirdText{false};
  uint8_t m_uCustomSizeWithPC = 0;
  uint8_t m_uMultiColorMap = 0;
  String m_szPCDisplayName;
  OwnedPtr<TolvaLocaleResource> m_pLocaleResource;
};
