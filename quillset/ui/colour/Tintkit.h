// The colour-management interface: the colour setup view reads a job's colour
// settings as one record of display texts and flags, with the choices of each
// setting, device links and calibration texts, and hands the edited record
// back. QVTintkit and QVTintkit2 convert between that record and the job's
// settings keys, testing the description's constraints on every write.
// Window-free: the conflict dialog is reached through TintkitConflictDialog.
#pragma once

#include <cstdint>
#include <vector>

#include <wx/arrstr.h>

#include "framework/String.h"

class QVUISession;
class UILanguageManager;
class ZQControlInfo;
class wxWindow;

// Setting indexes: the position of each colour setting in the record.
enum TintkitSettingIndex : int32_t {
  kTintRGBOverride = 0,
  kTintColorRendDict = 1,
  kTintSimulation = 2,
  kTintSimSpeed = 3,
  kTintRGBSep = 4,
  kTintOutProfile = 5,
  kTintPureBlack = 6,
  kTintBlkOvpCtrl = 7,
  kTintSpotColors = 8,
  kTintKOnlyGrayRGB = 9,
  kTintKOnlyGrayCMYK = 10,
  kTintReserved = 11,
  kTintUsePDFXOutputIntent = 12,
  kTintCompOverprint = 13,
  kTintSubstColors = 14,
  kTintEmbeddedRGB = 15,
  kTintEmbeddedCMYK = 16,
  kTintPaperSim = 17,
  kTintBlackPointCompCMYK = 18,
  kTintUnknownSetting = 19,
};

// A job's colour settings: display texts (the preserve label for an empty
// value) and flags (0 or 1), in setting-index order.
struct TintkitSettings {
  String rgbOverride;
  String colorRendDict;
  String simulation;
  String simSpeed;
  uint8_t rgbSep = 0;  // 1: "SEPSIM"
  String outProfile;
  String pureBlack;
  String blkOvpCtrl;
  uint8_t spotColors = 0;
  String kOnlyGrayRGB;
  String kOnlyGrayCMYK;
  uint8_t reserved11 = 0;
  uint8_t usePDFXOutputIntent = 0;
  uint8_t compOverprint = 0;
  uint8_t substColors = 0;
  uint8_t embeddedRGB = 0;
  uint8_t embeddedCMYK = 0;
  String reservedTexts[2];
  uint8_t paperSim = 0;
  uint8_t blackPointCompCMYK = 0;
};

// One device-link profile of the server.
struct TextTriple {
  String name;
  String outputProfile;
  String sourceProfile;
  uint8_t cmykSource = 0;
};

// The choices of the list settings: entry i of a setting's names is the
// display text of entry i of its values. Filled by appending.
struct TintkitOptions {
  wxArrayString rgbOverrideNames;
  wxArrayString simulationNames;
  wxArrayString outProfileNames;
  std::vector<TextTriple> deviceLinks;
  wxArrayString rgbOverrideValues;
  wxArrayString simulationValues;
  wxArrayString outProfileValues;
  wxArrayString viewList;  // the colour setup view's own
  wxArrayString colorRendDictNames;
  wxArrayString simSpeedNames;
  wxArrayString kOnlyGrayRGBNames;
  wxArrayString kOnlyGrayCMYKNames;
  wxArrayString blkOvpCtrlNames;
  wxArrayString pureBlackNames;
  wxArrayString colorRendDictValues;
  wxArrayString simSpeedValues;
  wxArrayString kOnlyGrayRGBValues;
  wxArrayString kOnlyGrayCMYKValues;
  wxArrayString blkOvpCtrlValues;
  wxArrayString pureBlackValues;
  uint8_t viewByte = 0;  // the colour setup view's own
  uint8_t hasEmbeddedRGB = 0;
  uint8_t hasEmbeddedCMYK = 0;
  uint8_t hasKOnlyGrayRGB = 0;
  uint8_t hasKOnlyGrayCMYK = 0;
  uint8_t hasUsePDFXOutputIntent = 0;
  uint8_t hasCompOverprint = 0;
  uint8_t hasPureBlack = 0;
  uint8_t hasPaperSim = 0;
  uint8_t nonTolvaCalibration = 0;
  uint8_t hasBlackPointCompCMYK = 0;
  String nonTolvaCalibrationText;
};

// Seven (true, false) pairs, the last ("SEPSIM", "SEPOUT").
struct FlagTextPair {
  const wchar_t* trueText;
  const wchar_t* falseText;
};
extern const FlagTextPair FlagTexts[7];

class ITintkit {
 public:
  virtual int32_t GetDefaultSettings(TintkitSettings& settings) = 0;
  virtual int32_t GetCurrentSettings(TintkitSettings& settings) = 0;
  virtual int32_t ApplySettings(TintkitSettings& settings, int32_t applied) = 0;
  virtual int32_t GetOptions(TintkitOptions& options) = 0;
  virtual bool WouldConflict(int32_t index, const String& display) = 0;
  virtual bool ApplySettingsChecked(TintkitSettings& settings) = 0;
  virtual int32_t GetCalibration(const String& profile, String& name, String& time) = 0;
  virtual int32_t GetCalibrationList(const String& profile, wxArrayString& names, wxArrayString& times,
                                     std::vector<int32_t>& expiry) = 0;
  virtual int32_t GetInitialSetting() = 0;

 protected:
  // The owner destroys the object through its own type.
  ~ITintkit() = default;
};

class ITintkit2 : public ITintkit {
 public:
  virtual UILanguageManager* GetLanguageManager() = 0;

 protected:
  ~ITintkit2() = default;
};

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
  // 1 when the key went through a resolution.
  int32_t WriteSetting(TintkitSettings& settings, const String& key, bool reread);
  // The first candidate of the pairs the key offers, with its display text;
  // false (both empty) when the key offers none.
  bool FlagToValue(const String& key, bool flag, String& value, String& display) const;
  void GetDeviceLinks(std::vector<TextTriple>& links);

  const std::vector<String>& GetColorKeys() const { return m_vColorKeys; }
  bool WasApplied() const { return m_bApplied != 0; }
  QVUISession* GetSession() const { return m_pSession; }

 protected:
  ZQControlInfo* Model() const;
  // The raw value of a key read with defaults, before the display step.
  virtual String ReadDefaultValue(const String& key);
  virtual void FilterOutputProfiles(std::vector<String>& keywords);
  virtual bool FiltersOutputProfiles() const { return false; }

 private:
  String MemberValue(const TintkitSettings& settings, const String& key, String& display) const;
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
