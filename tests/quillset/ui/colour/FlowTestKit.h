// A colour data source for the colour setup view's tests: it answers from
// tables, records what the view writes and can be told to report conflicts,
// a start page and calibrations.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/quillset/ui/colour/ColourTables.h"
#include "quillset/ui/colour/Tintkit.h"

namespace colourtest {

class FlowTableKit : public ITintkit2 {
 public:
  TintkitSettings current, defaults;
  TintkitOptions options;
  std::vector<TintkitSettings> commits;
  std::vector<std::pair<TintkitSettings, int32_t>> applied;
  // Codes whose every value the data source calls conflicting, and single
  // values it refuses.
  std::set<int32_t> conflicting;
  std::set<std::pair<int32_t, std::string>> refused;
  int32_t startSetting = 0;
  wxArrayString calibrationNames, calibrationDates;
  std::vector<int32_t> calibrationTimes;
  std::vector<String> calibrationAsked;
  // What a conflict's solution changes in a written record.
  std::function<void(TintkitSettings&)> resolve;

  int32_t GetDefaultSettings(TintkitSettings& s) override {
    s = defaults;
    return 0;
  }
  int32_t GetCurrentSettings(TintkitSettings& s) override {
    s = current;
    return 0;
  }
  int32_t ApplySettings(TintkitSettings& s, int32_t accepted) override {
    applied.emplace_back(s, accepted);
    current = s;
    return 0;
  }
  int32_t GetOptions(TintkitOptions& o) override {
    o = options;
    return 0;
  }
  bool WouldConflict(int32_t code, const String& text) override {
    return conflicting.count(code) != 0 || refused.count({code, text.ToStdString()}) != 0;
  }
  bool ApplySettingsChecked(TintkitSettings& s) override {
    commits.push_back(s);
    if (resolve) resolve(s);
    current = s;
    return !conflicting.empty() || !refused.empty();
  }
  int32_t GetCalibration(const String&, String&, String&) override { return 0; }
  int32_t GetCalibrationList(const String& profile, wxArrayString& names, wxArrayString& dates,
                             std::vector<int32_t>& times) override {
    calibrationAsked.push_back(profile);
    names = calibrationNames;
    dates = calibrationDates;
    times = calibrationTimes;
    return 0;
  }
  int32_t GetInitialSetting() override { return startSetting; }
  UILanguageManager* GetLanguageManager() override { return nullptr; }
};

// Two CMYK sources and a pass-through, two RGB sources, two output profiles,
// every list, and one device link per side; the job on the first of each,
// the defaults on "Uncoated" and "Press B".
inline void FillFlowTables(FlowTableKit& kit) {
  TintkitOptions& o = kit.options;
  o.simulationNames = Texts({"Coated", "Uncoated", "None"});
  o.simulationValues = Texts({"COATED", "UNCOATED", "NONE"});
  o.rgbOverrideNames = Texts({"sRGB", "Wide RGB"});
  o.rgbOverrideValues = Texts({"SRGB", "WIDE"});
  o.outProfileNames = Texts({"Press A", "Press B"});
  o.outProfileValues = Texts({"PA", "PB"});
  o.simSpeedNames = Texts({"Full", "Fast"});
  o.simSpeedValues = Texts({"S4X4", "FAST"});
  o.colorRendDictNames = Texts({"Photographic", "Presentation"});
  o.colorRendDictValues = Texts({"PHOTOGRAPHIC", "PRESENTATION"});
  o.kOnlyGrayRGBNames = Texts({"Off", "Text and Graphics"});
  o.kOnlyGrayRGBValues = Texts({"OFF", "TEXTGRAPHICS"});
  o.kOnlyGrayCMYKNames = Texts({"Off", "Text and Graphics"});
  o.kOnlyGrayCMYKValues = Texts({"OFF", "TEXTGRAPHICS"});
  o.hasKOnlyGrayRGB = o.hasKOnlyGrayCMYK = 1;
  o.pureBlackNames = Texts({"Normal", "Pure Black On"});
  o.pureBlackValues = Texts({"BLACKNORMAL", "BLACKPUREON"});
  o.blkOvpCtrlNames = Texts({"Off", "Text"});
  o.blkOvpCtrlValues = Texts({"OFF", "TEXT"});
  o.hasPureBlack = 1;
  o.deviceLinks = {Link("Link C1", "Uncoated", "Press B", true), Link("Link R1", "Wide RGB", "Press A", false)};
  TintkitSettings& c = kit.current;
  c.simulation = "Coated";
  c.simSpeed = "Full";
  c.rgbOverride = "sRGB";
  c.colorRendDict = "Photographic";
  c.outProfile = "Press A";
  c.kOnlyGrayRGB = "Off";
  c.kOnlyGrayCMYK = "Off";
  c.pureBlack = "Normal";
  kit.defaults = c;
  kit.defaults.simulation = "Uncoated";
  kit.defaults.outProfile = "Press B";
}

}  // namespace colourtest
