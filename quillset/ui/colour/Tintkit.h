// The settings session's colour-management objects: QVTintkit and QVTintkit2
// convert between the colour setup view's record (tintkit/ITintkit.h) and the
// job's settings keys, testing the description's constraints on every write.
// Window-free: the conflict dialog is reached through TintkitConflictDialog.
#pragma once

#include <cstdint>
#include <vector>

#include <wx/arrstr.h>

#include "framework/String.h"
#include "tintkit/ITintkit.h"

class QVUISession;
class ZQControlInfo;
class wxWindow;

// The conflict dialog for a written colour value: shown to the user, or its
// resolution applied at once; true when the resolution was accepted. The
// windows library installs the real dialog; with none, a resolution that
// needs it is refused.
class TintkitConflictDialog {
 public:
  virtual ~TintkitConflictDialog() = default;
  virtual bool Resolve(int32_t sessionIndex, wxWindow* parent, const String& title, bool show) = 0;
};
void SetTintkitConflictDialog(TintkitConflictDialog* dialog);
TintkitConflictDialog* GetTintkitConflictDialog();

// The calibration of an output profile's display text: the server's name
// (the profile when it answers none) and time ("FACTORY" kept, else "%c"; the
// number after "ExpTime" goes to `expiry`); when it does not answer, the
// selected jobs' calibrations: one empty pair when they differ, "Calibration
// is media defined" without jobs or for media-defined ones.
void GetProfileCalibrationLists(QVUISession* session, const String& profile, wxArrayString& names,
                                wxArrayString& times, std::vector<int32_t>& expiry);

// Modal colour views over an embedded host: one nesting count with the
// settings dialogs.
void DisableHostWindow();
void EnableHostWindow();

class QVTintkit : public ITintkit2 {
 public:
  QVTintkit(int32_t sessionIndex, wxWindow* parent, const String& preserveLabel, const String& initialKey);
  QVTintkit(const QVTintkit&) = delete;
  QVTintkit& operator=(const QVTintkit&) = delete;
  ~QVTintkit();

  int32_t GetDefaultSettings(TintkitSettings& settings) override;
  int32_t GetCurrentSettings(TintkitSettings& settings) override;
  int32_t ApplySettings(TintkitSettings& settings, int32_t applied) override;
  int32_t GetOptions(TintkitOptions& options) override;
  bool WouldConflict(int32_t index, const String& display) override;
  bool ApplySettingsChecked(TintkitSettings& settings) override;
  int32_t GetCalibration(const String& profile, String& name, String& time) override;
  int32_t GetCalibrationList(const String& profile, wxArrayString& names, wxArrayString& times,
                             std::vector<int32_t>& expiry) override;
  int32_t GetInitialSetting() override;
  UILanguageManager* GetLanguageManager() override;

  // Empty for 11 and outside 0..18; 19 for a key outside the table.
  static String KeyOfSettingIndex(int32_t index);
  static int32_t SettingIndexOfKey(const String& key);
  // True for "True", "Yes", "ON", "SEPSIM" in any case.
  static bool ParseFlag(const String& value);
  // "%Y%m%d%H%M%S" in local time as "%c"; empty when it does not parse.
  static String FormatCalibrationTime(const String& stamp);
  // A device-link value: tab-separated, empty parts dropped, exactly three.
  static bool ParseDeviceLink(const String& name, const String& value, TextTriple& link);

  void ReadSetting(TintkitSettings& settings, const String& key, bool defaults);
  // Resolved when the key went through a resolution of its conflicts (and,
  // after the conflict dialog, was read again).
  enum class WriteOutcome { Plain, Resolved };
  WriteOutcome WriteSetting(TintkitSettings& settings, const String& key, bool reread);
  // The first candidate of the pairs the key offers, with its display text;
  // false (both empty) when the key offers none.
  bool FlagToValue(const String& key, bool flag, String& value, String& display) const;
  void GetDeviceLinks(std::vector<TextTriple>& links);

  const std::vector<String>& GetColorKeys() const { return m_vColorKeys; }
  bool WasApplied() const { return m_bApplied != 0; }
  QVUISession* GetSession() const { return m_pSession; }

 protected:
  const ZQControlInfo* Model() const;
  // The raw value of a key read with defaults, before the display step.
  virtual String ReadDefaultValue(const String& key);
  virtual void FilterOutputProfiles(std::vector<String>& keywords);
  virtual bool FiltersOutputProfiles() const { return false; }

 private:
  String MemberValue(const TintkitSettings& settings, const String& key, String& display) const;
  // The server's defaults for the job's device, with the option lists they
  // bring, taken once before the view reads the job or its choices: what the
  // view lists is what the settings offer while it is open.
  void TakeDeviceDefaults();
  void RefreshDeviceDefaults();
  void AppendChoices(const String& key, wxArrayString& names, wxArrayString& values);
  // The value a key had before the first accepted resolution that changed it.
  void RememberResolved(const String& key, const String& value);

  int32_t m_iSessionIndex;
  QVUISession* m_pSession;
  wxWindow* m_pParent;
  String m_strPreserveLabel;
  String m_strEmpty;
  std::vector<String> m_vColorKeys;
  String m_strInitialKey;
  uint8_t m_bApplied = 0;
  bool m_bDefaultsTaken = false;
  // Keys changed by accepted resolutions since the record was last applied,
  // with their values before.
  std::vector<StringPair> m_vResolvedBefore;
};

class QVTintkit2 : public QVTintkit {
 public:
  QVTintkit2(int32_t sessionIndex, wxWindow* parent, const String& preserveLabel, const String& initialKey);
  ~QVTintkit2();
  const String& GetServerDefaultProfile() const { return m_strServerDefaultProfile; }
  void FilterOutputProfiles(std::vector<String>& keywords) override;

 protected:
  String ReadDefaultValue(const String& key) override;
  bool FiltersOutputProfiles() const override;

 private:
  String m_strServerDefaultProfile;
};
