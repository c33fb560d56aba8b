// QVUIOfficeSession: the session of the simplified office view beside one
// settings session. It owns nothing of the job: it reaches the settings model,
// its office control information and preset set, the server record and the
// managers through the settings session, and adds what the office view needs
// on top (its configuration files, presets, checked values with the booklet
// rules, watermarks) and the signal that carries the server's status texts.
// All operations run on the user-interface thread; the signal may be emitted
// from another thread.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <boost/signals2/signal.hpp>

#include "framework/String.h"
#include "quillset/Qvcc/ZQClasses/ZQOfficeCtlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQOfficePreset.h"

class QVUISession;
class QVServer;
class ZQControlInfo;
struct ZQBriskPresetTile;
class wxWindow;

// The server's picture as the server-data table hands it over, with its own
// copy of the pixels (rows top-down, red, green, blue); the numbers stay -1
// until the entry answers.
struct OfficeServerPicture {
  void* handle = nullptr;
  int32_t width = -1;
  int32_t height = -1;
  int32_t depth = -1;
  std::vector<unsigned char> rgb;
  bool IsOk() const {
    return handle != nullptr && width > 0 && height > 0 &&
           rgb.size() == static_cast<size_t>(width) * static_cast<size_t>(height) * 3u;
  }
};

class QVUIOfficeSession {
 public:
  static constexpr int32_t kFailed = static_cast<int32_t>(0x80000000u);
  static constexpr int32_t kTitleExists = static_cast<int32_t>(0x80001000u);
  static constexpr int32_t kConflictA = static_cast<int32_t>(0x80000100u);
  static constexpr int32_t kConflictB = static_cast<int32_t>(0x80000010u);
  static bool IsConflict(int32_t r) { return r == kConflictA || r == kConflictB; }

  typedef boost::signals2::signal<void(const String&, const String&, const String&)> StatusSignal;

  explicit QVUIOfficeSession(QVUISession* session);
  virtual ~QVUIOfficeSession();
  QVUIOfficeSession(const QVUIOfficeSession&) = delete;
  QVUIOfficeSession& operator=(const QVUIOfficeSession&) = delete;

  // The registry emits the server's three status texts here (any thread).
  StatusSignal& GetStatusSignal() { return m_statusSignal; }
  void EmitStatus(const String& state, const String& detail, const String& third) {
    m_statusSignal(state, detail, third);
  }

  // ---- start-up ------------------------------------------------------------
  void LoadOfficeConfiguration();
  void LoadUIConfiguration();
  void LoadIconConfiguration();
  void LoadPresetsFile(bool factory);
  void LoadPresetOrder();

  // ---- preset set and office control information ------------------------------
  int32_t GetAllPresets(std::vector<ZQOfficePreset*>& out) const;
  int32_t GetFactoryPresets(std::vector<ZQOfficePreset*>& out) const;
  int32_t GetCustomPresets(std::vector<ZQOfficePreset*>& out) const;
  int32_t GetPresetSettings(const String& id, std::vector<ZQOfficePresetSetting>& out) const;
  int32_t GetPresetIdByTitle(const String& title, String& id) const;
  int32_t GetPresetTitle(const String& id, bool translate, String& title) const;
  void GetOfficeControls(std::vector<UIControl>& out) const;
  void GetOfficeControl(const String& key, UIControl& out) const;
  void GetOfficeControlValues(std::vector<StringPair>& out) const;
  void GetOptionIconName(const String& key, const String& option, String& out, bool fallback) const;
  bool IsOfficeControlKey(const String& key) const;
  bool IsAdditionalSettingKey(const String& key) const;
  bool GetAccountingControls(String& title, std::vector<UIControl>& out) const;
  void GetAdditionalSettingGroups(ZQOfficeControlGroups& out) const;
  void GetPopUpMenuKeys(std::vector<String>& out) const;
  bool GetThirdPartyAuthControls(String& title, std::vector<UIControl>& out) const;
  void GetUIStateText(int index, String& out) const;
  void SetUIStateText(int index, const String& text);
  void SetSelectedPresetId(const String& id) { SetUIStateText(ZQOfficeCtlInfo::kSelectedPresetId, id); }
  ZQOfficeCtlInfo* GetOfficeControlInfo() const { return m_pOffice; }

  // ---- settings session, model and server ------------------------------------
  QVUISession* GetSession() const { return m_pSession; }
  int32_t GetModelState() const;
  bool IsPrintingPreferences() const;
  int32_t GetKeyDisplayName(const String& key, String& out) const;
  void GetServerStatusTexts(String& state, String& detail, String& third) const;
  void GetDiagnosticText(String& out) const;
  void IsServerCommunication(bool& out) const;
  void UsesSpecialAlgorithm(bool& out) const;
  bool HasFlag(const String& key, const String& word) const;
  // The model's credential rule (ZQControlInfo::IsCredential); the known
  // keys without a model.
  bool IsCredential(const String& key) const;
  uint32_t GetNoteMaxLength(const String& key) const;
  int32_t GetValueRange(const String& key, String& minimum, String& maximum) const;
  String GetDescriptionFileName() const;
  void GetServerInfo(uint32_t id, String& out) const;
  void GetServerString(String& out) const;
  void GetServerKey(String& out) const;
  bool IsMarkhueAppEnabled() const;
  bool QueryServerFlag() const;
  int32_t ValidateUser(bool check, const String& user, const String& password, int32_t& privileges) const;
  void GetServerBitmap(OfficeServerPicture& picture, int32_t kind) const;

  // ---- presets ------------------------------------------------------------------
  int32_t ApplyPreset(const String& id, std::vector<String>& keys, bool keepJobValues);
  void ResetToJobSettings(bool keepUserSettings);
  String EnsureSelectedPreset();
  String SaveAsPreset(const String& title, const String& description,
                      const std::vector<ZQOfficePresetSetting>& settings, bool allowDuplicate, int32_t origin);
  int32_t UpdatePreset(const String& id, const String& description, const std::vector<ZQOfficePresetSetting>& settings);
  int32_t RenamePreset(const String& id, const String& title);
  int32_t DeletePreset(const String& id);
  bool PresetTitleExists(const String& title) const;
  int32_t ImportPresets(wxWindow* parent, const String& path);
  int32_t ReadPresetsFile(const String& path, std::vector<ZQBriskPresetTile>& records);
  void MergeImportedPresets(wxWindow* parent, const std::vector<ZQBriskPresetTile>& records);
  int32_t ExportPresets(const String& path) const;
  void GetPresetOrder(std::vector<String>& out) const;
  void SetPresetOrder(const std::vector<String>& ids);
  void UpdatePresetOrder(const String& id, bool remove);
  int32_t SaveCustomPresets() const;
  int32_t SavePresetOrder() const;
  String GetPresetsFilePath(bool factory) const;
  static void GetUserAuthKeys(std::vector<String>& out);

  // ---- settings and conflicts ------------------------------------------------------
  int32_t GetValue(const String& key, String& out) const;
  bool ValueDiffers(const String& key, const String& value) const;
  int32_t SetValue(const String& key, const String& value, KeyValuePairList& changes);
  int32_t ResolveConflicts(const String& key, const String& value, KeyValuePairList& changes, bool ask);
  void ResetKeysToDefaults(const std::vector<String>& keys);
  void AdjustBookletSettings();
  void OnBookletChanged(bool off);

  // ---- watermarks ---------------------------------------------------------------------
  bool AddWatermark(String& name);
  bool EditWatermark(int32_t number, String& name);
  bool DeleteWatermark(int32_t number);

 private:
  ZQControlInfo* Model() const;
  QVServer* Server() const;
  // The job's settings as the host handed them over.
  KeyValuePairList GetHostJobEntry() const;
  bool IsShownKey(const String& key) const;
  std::vector<ZQOfficePresetSetting> WithoutSecrets(const std::vector<ZQOfficePresetSetting>& settings) const;
  void SetPairsUnguarded(const std::vector<StringPair>& pairs, const std::vector<String>& keys);
  wxWindow* MainWindow() const;

  StatusSignal m_statusSignal;
  QVUISession* m_pSession;
  ZQOfficeCtlInfo* m_pOffice;
};

// What the registry calls to make the office session of a new settings
// session; it owns the result.
std::unique_ptr<QVUIOfficeSession> CreateOfficeSession(QVUISession* session);
