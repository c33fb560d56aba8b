// OfficeDriverPresetsModel: the data model behind the office view's panels.
// It holds the presets as view records in three groups, the description of
// every setting a preset shows, the current preset, group and tab and the
// settings that differ from the current preset; beside them the view's other
// data: user authentication, accounting and job information, text rules,
// driver, server and device information and the tools lists. It keeps no
// pointer to the office session: every operation looks it up and does
// nothing without one. User-interface thread only, except the status slot.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include <boost/signals2/connection.hpp>
#include <boost/signals2/signal.hpp>

#include "framework/String.h"
#include "quillset/Qvcc/ZQClasses/ZQOfficePreset.h"
#include "quillset/officeview/model/OfficeSeams.h"

class QVUIOfficeSession;
struct OfficeServerPicture;

struct OfficeStringHash {
  std::size_t operator()(const String& s) const { return std::hash<std::wstring>()(s.ToStdWstring()); }
};
typedef std::unordered_map<String, String, OfficeStringHash> OfficeChangedSettings;

enum PresetGroup : int32_t { kPresetGroupAll = 0, kPresetGroupFactory = 1, kPresetGroupCustom = 2 };
enum TolvaDeviceStatus : int32_t { kDeviceNoNotification = 0, kDeviceWarning = 1, kDeviceError = 2 };

class PresetData {
 public:
  int32_t GetIsCustom() const { return m_isCustom; }
  const String& GetIconName() const { return m_iconName; }
  const String& GetId() const { return m_id; }
  const String& GetTitle() const { return m_title; }
  const String& GetDescription() const { return m_description; }
  const KeyValuePairList& GetSettings() const { return m_settings; }
  void SetIsCustom(int32_t v) { m_isCustom = v; }
  void SetIconName(const String& v) { m_iconName = v; }
  void SetId(const String& v) { m_id = v; }
  void SetTitle(const String& v) { m_title = v; }
  void SetDescription(const String& v) { m_description = v; }
  void SetSettings(const KeyValuePairList& v) { m_settings = v; }

 private:
  int32_t m_isCustom = 0;
  String m_iconName;
  String m_id;
  String m_title;
  String m_description;
  KeyValuePairList m_settings;
};

class PresetGroupData {
 public:
  const String& GetName() const { return m_name; }
  void SetName(const String& name) { m_name = name; }
  const std::vector<std::shared_ptr<PresetData>>& GetPresets() const { return m_presets; }
  void AddPreset(const std::shared_ptr<PresetData>& preset) { m_presets.push_back(preset); }
  void RemovePreset(const String& id);
  void ClearPresets() { m_presets.clear(); }

 private:
  String m_name;
  std::vector<std::shared_ptr<PresetData>> m_presets;
};

// The views of a preset control (PresetControlSettings::GetControlKind).
enum : int32_t {
  kPresetViewComboBox = 0,
  kPresetViewRadioButtons = 1,
  kPresetViewCheckBox = 2,
  kPresetViewWatermarks = 3,
};

class PresetControlSettings {
 public:
  // `kind`: a kPresetView* view.
  void Set(const String& key, const String& label, const std::vector<String>& optionKeys,
           const std::vector<String>& optionTexts, const String& defaultText, const std::vector<String>& iconNames,
           int32_t kind);
  const String& GetKey() const { return m_key; }
  const String& GetLabel() const { return m_label; }
  const std::vector<String>& GetOptionKeys() const { return m_optionKeys; }
  const std::vector<String>& GetOptionTexts() const { return m_optionTexts; }
  const String& GetDefaultText() const { return m_defaultText; }
  const std::vector<String>& GetOptionIconNames() const { return m_iconNames; }
  int32_t GetControlKind() const { return m_kind; }

  String GetOptionText(const String& optionKey) const;
  String GetOptionKeyForText(const String& text) const;
  String GetOptionIconName(const String& optionKey) const;
  String GetOptionIconNameForText(const String& text) const;
  static bool IsTrueText(const String& text) { return text.CmpNoCase(L"True") == 0; }
  static String BoolText(bool on) { return on ? L"True" : L"False"; }

 private:
  String m_key;
  String m_label;
  std::vector<String> m_optionKeys;
  std::vector<String> m_optionTexts;
  String m_defaultText;
  std::vector<String> m_iconNames;
  int32_t m_kind = 0;
};

// How the user signs in (OfficeDriverPresetsModel::GetUserAuthMode): as the
// logged-on account, with a name and password, or as a guest.
enum : int32_t { kUserAuthWindows = 0, kUserAuthName = 1, kUserAuthGuest = 2 };

// The kinds of a setting shown outside the presets (OfficeSettingEntry::kind).
enum : int32_t { kSettingEntryCheckBox = 2, kSettingEntryTextBox = 4 };

// One setting shown outside the presets; its kind a kSettingEntry* one.
struct OfficeSettingEntry {
  String key;
  String label;
  int32_t kind = 0;
  String value;
  String defaultText;
  String iconName;
};
typedef std::vector<std::pair<String, std::vector<OfficeSettingEntry>>> OfficeSettingGroups;

struct ToolsListEntry {
  String pictureName;
  String title;
  String description;
  String link;
};

// The office view's image cache over a folder.
class OfficeDriverResourceManager {
 public:
  explicit OfficeDriverResourceManager(const String& folder) : m_folder(folder) {}
  const String& GetFolder() const { return m_folder; }
  // The image file's full path below the folder; empty for a name that is no
  // plain file name.
  String GetImagePath(const String& name) const;

 private:
  String m_folder;
};

class OfficeDriverPresetsModel {
 public:
  typedef boost::signals2::signal<void(TolvaDeviceStatus, const String&)> DeviceStatusSignal;
  static constexpr const wchar_t* kCustomIcon = L"custom_preset.png";
  static constexpr const wchar_t* kDriverQuillsetVersion = L"3.5.2.015";

  // Made as a shared object (the status relay holds it weakly).
  static std::shared_ptr<OfficeDriverPresetsModel> Create();
  virtual ~OfficeDriverPresetsModel();
  OfficeDriverPresetsModel(const OfficeDriverPresetsModel&) = delete;
  OfficeDriverPresetsModel& operator=(const OfficeDriverPresetsModel&) = delete;

  DeviceStatusSignal& GetDeviceStatusSignal() { return m_deviceStatusSignal; }

  // ---- presets -----------------------------------------------------------------
  std::shared_ptr<OfficeDriverResourceManager> GetResourceManager() const { return m_resourceManager; }
  const std::unordered_map<int32_t, String>& GetPresetGroupNames() const { return m_groupNames; }
  std::shared_ptr<PresetGroupData> GetPresetGroup(int32_t group) const;
  std::shared_ptr<PresetData> FindPresetData(const String& id) const;
  std::vector<String> GetPresetOrder() const { return m_presetOrder; }
  int32_t GetCurrentPresetGroup() const { return m_currentGroup; }
  void SetCurrentPresetGroup(int32_t group);
  String GetPresetIdByTitle(const String& title) const;
  const String& GetCurrentPresetName() const { return m_currentPresetId; }
  void SetCurrentPreset(const String& id);
  void ReapplyCurrentPreset();
  std::vector<String> GetPresetControlKeys() const;
  std::shared_ptr<PresetControlSettings> GetPresetControlSettings(const String& key) const;
  const KeyValuePairList& GetDefaultValues() const { return m_defaultValues; }
  const KeyValuePairList& GetUnsavedChanges() const { return m_unsavedChanges; }
  bool HasUnsavedChanges() const { return !m_unsavedChanges.empty(); }
  bool ChangeSetting(const String& key, const String& value, OfficeChangedSettings& changed);
  void SetSelectedTab(const String& tab);
  const String& GetSelectedTab() const { return m_selectedTab; }
  // The server's picture of kind 0; without a session one of 120 by 40.
  void GetServerLogo(OfficeServerPicture& picture) const;
  String GetDescriptionFileName() const;
  // The proxy for fetching `address`, as the computer's Internet settings
  // give it. The proxy password goes to the caller only; the model keeps
  // none of it. Needs no model: the online help asks it too.
  static void GetInternetProxy(const String& address, String& proxy, String& user, String& password);
  const KeyValuePairList& GetDriverInformation() const { return m_driverInfo; }
  const KeyValuePairList& GetServerInformation() const { return m_serverInfo; }
  TolvaDeviceStatus GetCurrentDeviceStatus() const { return GetDeviceStatus(m_deviceStatusText, m_deviceErrorText); }
  String GetCurrentDeviceStatusText() const { return GetDeviceStatusText(m_deviceStatusText, m_deviceErrorText); }
  bool IsUpdaterAvailable() const;
  bool RunUpdater() const;
  void LoadPresets(int32_t selection);
  void RebuildPresetGroups();
  void NoteSettingValue(const String& key, const String& value);

  // ---- saving, copies, import and export -----------------------------------------
  void SetCopies(int32_t number);
  bool GetCopies(int32_t& minimum, int32_t& maximum, uint32_t& current) const;
  void SaveAsNewPreset(String& id, const String& title, const String& description);
  bool SaveChangesToPreset(const String& id, const String& description);
  bool DeleteCustomPreset(const String& id);
  bool SetPresetOrder(const std::vector<String>& ids);
  bool ImportPresets(wxWindow* parent, const String& path);
  bool ExportPresets(const String& path) const;
  void MergeUnsavedChanges(const String& id, const KeyValuePairList& changes,
                           std::vector<ZQOfficePresetSetting>& out) const;

  // ---- user authentication -----------------------------------------------------------
  // How the user signs in: a kUserAuth* mode.
  int32_t GetUserAuthMode() const { return m_userAuthMode; }
  void SetUserAuthMode(int32_t mode) { m_userAuthMode = mode; }
  bool UsesSpecialAlgorithm() const { return m_specialAlgorithm; }
  void GetUserAuthCredentials(int32_t mode, String& name, String& password) const;
  void GetUserAuthLabels(String& nameLabel, String& passwordLabel) const;
  void GetUserAuthMaxLengths(uint32_t& nameMax, uint32_t& passwordMax) const;
  bool ValidateUser(const String& name, const String& password, int32_t& level) const;
  // Whether the job's server has a connection text; not written without a
  // session.
  void HasServerConnection(bool& connected) const;
  void ApplyUserAuth(const String& name, const String& password, const String& thirdPartyValue);
  bool GetThirdPartyAuthSection(std::pair<String, std::vector<OfficeSettingEntry>>& section) const;
  static String GetWindowsUserName();
  String GetPasswordPlaceholder() const;

  // ---- accounting, job information and watermarks -------------------------------------
  bool IsAccountingAvailable() const { return m_accountingAvailable; }
  bool HasAccountingPanel() const { return m_accountingPanel; }
  void GetAccountingTitle(String& title) const { title = m_accountingTitle; }
  const std::vector<OfficeSettingEntry>& GetAccountingEntries() const { return m_accountingEntries; }
  bool GetJobTrackingEntry(OfficeSettingEntry& entry) const;
  bool GetAccountSettingEntry(OfficeSettingEntry& entry, KeyValuePairList& options) const;
  bool GetAccountShowLastEntry(OfficeSettingEntry& entry) const;
  void ApplyAccountingValues(const OfficeChangedSettings& values);
  bool GetJobInformationGroups(OfficeSettingGroups& out) const;
  void SetJobInformationValue(const String& key, const String& value);
  bool AddWatermark(String& name);
  bool EditWatermark(int32_t index, String& name);
  bool DeleteWatermark(int32_t index);
  void RefreshPresetControlSettings(const String& key);

  // ---- text input rules ------------------------------------------------------------------
  bool IsPasswordKey(const String& key) const;
  long GetValidatorStyle(const String& key) const;
  officeview::TextValidatorRules GetTextValidatorRules(const String& key) const;
  // The toolkit's validator (owned by the caller) from the windows layer's
  // factory; none without one.
  wxValidator* MakeTextValidator(const String& key) const;
  void GetMaxLength(const String& key, uint32_t& maximum) const;
  static bool CheckDocumentServerPassword(const String& key, const String& value, String& message);
  static void BuildAllowedCharacters(std::vector<String>& list, bool noComma);
  static void AppendCharacterRange(std::vector<String>& list, uint16_t first, uint16_t last);

  // ---- information, device status and updater --------------------------------------------
  String FormatDiskSpace() const;
  String FormatMemory() const;
  // The updater named by the machine-wide settings; empty unless both the
  // settings file and the program are root-owned and writable by nobody else.
  static String FindUpdaterPath();
  void OnServerStatusTexts(const String& first, const String& status, const String& error);
  static TolvaDeviceStatus GetDeviceStatus(const String& status, const String& error);
  static String GetDeviceStatusText(const String& status, const String& error);

  // ---- tools ---------------------------------------------------------------------------------
  const std::vector<ToolsListEntry>& GetToolsList() const { return m_toolsList; }
  const std::vector<ToolsListEntry>& GetResourcesList() const { return m_resourcesList; }

 protected:
  OfficeDriverPresetsModel();

 private:
  // What a queued status call reaches: the model while it lives, nothing after.
  struct Relay {
    OfficeDriverPresetsModel* model = nullptr;
  };
  void Construct();
  void BuildPresetControlSettings();
  void InitUnsavedChanges();
  void ApplyCurrent(bool force);
  void LoadDriverInformation();
  void LoadServerInformation();
  void LoadThirdPartyAuth();
  void LoadUserAuth();
  void LoadToolsLists();
  void LoadAccounting();
  // Runs on the user-interface thread with the texts the slot posted.
  void TakeDeviceStatus(const String& status, const String& error);
  bool IsSecretKey(const String& key) const;
  bool FindAccountingEntry(const wchar_t* key, OfficeSettingEntry& entry) const;

  DeviceStatusSignal m_deviceStatusSignal;
  KeyValuePairList m_driverInfo;
  KeyValuePairList m_serverInfo;
  String m_updaterPath;
  std::unordered_map<int32_t, String> m_groupNames;
  std::unordered_map<String, std::shared_ptr<PresetData>, OfficeStringHash> m_presetsById;
  std::unordered_map<int32_t, std::shared_ptr<PresetGroupData>> m_groups;
  std::vector<String> m_presetOrder;
  std::shared_ptr<OfficeDriverResourceManager> m_resourceManager;
  int32_t m_currentGroup = 0;
  String m_currentPresetId;
  KeyValuePairList m_defaultValues;
  KeyValuePairList m_unsavedChanges;
  std::map<String, std::shared_ptr<PresetControlSettings>> m_controlSettings;
  int32_t m_userAuthMode = 1;
  String m_userName;
  String m_userPassword;
  bool m_specialAlgorithm = false;
  bool m_thirdPartyAvailable = false;
  bool m_accountingAvailable = false;
  bool m_accountingPanel = false;
  String m_thirdPartyTitle;
  String m_thirdPartyKey;
  String m_thirdPartyLabel;
  String m_thirdPartyValue;
  String m_accountingTitle;
  std::vector<OfficeSettingEntry> m_accountingEntries;
  KeyValuePairList m_accountOptions;
  OfficeSettingGroups m_jobInfoGroups;
  String m_deviceStatusText;
  String m_deviceErrorText;
  boost::signals2::connection m_statusConnection;
  String m_selectedTab;
  std::vector<ToolsListEntry> m_toolsList;
  std::vector<ToolsListEntry> m_resourcesList;
  bool m_updaterFlag = false;
  std::shared_ptr<Relay> m_relay;
};
