// The colour-management interface between the colour setup view and its
// data source: a job's colour settings as one record of display texts and
// flags, the choices of each setting, device links and calibration texts.
// The settings session's implementation lives with the colour settings; the
// view knows only this.
#pragma once

#include <cstdint>
#include <vector>

#include <wx/arrstr.h>

#include "framework/String.h"

class UILanguageManager;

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
