/*
 * Works out where the colour settings' controls go in the grid, and which records, keys and off
 * values the blocks of the colour input group use. The functions keep no state, so each result
 * depends on the arguments alone. ExpertSpaceKeys makes the list that SelectSpaceKeys takes as its
 * fallback.
 */
#include "quillset/ui/featuregroups/ColourGroupRules.h"

namespace qvfeature {

namespace {
constexpr int kWide = 232;
constexpr int kGap = 10;
constexpr int kTaller = 22;
}  // namespace

// Walks the items once, keeping the filled height of both columns of the current row. Three items
// 100 wide and 30, 20 and 10 high go left, right and left: 30 is less than 20 + 22, so the third
// returns to the left under a gap of 10, and that column grows to 50.
std::vector<ColumnPlace> PlanColourSettingsColumns(const std::vector<ColumnItem>& items) {
  std::vector<ColumnPlace> places;
  int row = -1;
  int columns = 2;
  bool rowEnded = true;
  int height[2] = {0, 0};
  for (size_t k = 0; k < items.size(); ++k) {
    const ColumnItem& item = items[k];
    const bool wide = item.width >= kWide;
    ColumnPlace place;
    if (rowEnded || wide) {
      ++row;
      columns = wide ? 1 : 2;
      // With a width of 240 and a next state icon of 20, 240 is below 252, so the row keeps two
      // columns.
      if (wide && k + 1 < items.size() && !items[k + 1].valueIcons)
        columns = item.width >= kWide + items[k + 1].stateIconWidth ? 1 : 2;
      height[0] = height[1] = 0;
      place.column = 0;
    } else {
      place.column = (height[0] >= height[1] + kTaller || (height[1] == 0 && height[0] > 0)) ? 1 : 0;
    }
    place.row = row;
    place.columns = columns;
    place.topBorder = height[place.column] > 0 ? kGap : 0;
    height[place.column] += item.height + place.topBorder;
    // A one-column row closes after its control; a two-column row stays open until a wide control
    // comes.
    rowEnded = columns == 1;
    places.push_back(place);
  }
  return places;
}

// ---- the colour input group ----

String ColourSpaceFlag(int space) {
  static const wchar_t* const kFlags[] = {L"RGB", L"CMYK", L"GrayScale", L"SpotColor"};
  return space >= 0 && space < 4 ? String(kFlags[space]) : String();
}

String ColourSpaceTitle(int space) {
  static const wchar_t* const kTitles[] = {L"RGB/Lab", L"CMYK", L"Grayscale", L"Spot color"};
  return space >= 0 && space < 4 ? String(kTitles[space]) : String();
}

bool IsColourInputMaster(const String& key) {
  return key == L"*ZQSpotColors" || key == L"*ZQRGBOverride" || key == L"*ZQSimulation" || key == L"*ZQGrayOverride";
}

// For "*ZQSimulation" in space 1 with both model keys present, the result is 1, 4, 5.
std::vector<int> ColourInputRecords(const String& key, int space, bool modelHasRendering, bool modelHasSpeed) {
  std::vector<int> records;
  const bool master = IsColourInputMaster(key);
  if (master) records.push_back(space);
  const bool cmykMaster = master && space == kSpaceCMYK;
  if (key == L"*ZQCMYKColorRendDict" || (cmykMaster && modelHasRendering)) records.push_back(kRecordRendering);
  if (key == L"*ZQSimSpeed" || (cmykMaster && modelHasSpeed)) records.push_back(kRecordSimSpeed);
  return records;
}

bool SimulationTurnsCmykOff(const String& value) {
  return value == L"NONE" || value == L"SIMNONE" || value == L"MATCHCOPY";
}

std::vector<String> SelectSpaceKeys(const std::vector<String>& groupKeys, const std::vector<String>& flagged,
                                    bool codeBaseAbove5, const std::vector<String>& expertSpaceKeys) {
  std::vector<String> keys;
  for (const String& key : groupKeys)
    for (const String& f : flagged)
      if (f == key) {
        keys.push_back(key);
        break;
      }
  // The fallback applies to an empty result only; a single flagged key is enough to keep the
  // expert's keys out.
  if (keys.empty() && !codeBaseAbove5) keys = expertSpaceKeys;
  return keys;
}

std::vector<String> ExpertSpaceKeys(int space, const std::vector<String>& expertKeys) {
  static const std::vector<std::vector<String>> kByName = {
      {L"*ZQRGBOverride", L"*ZQRGBSep", L"*ZQRGBColorRendDict", L"*ZQBlackPointCompRGB", L"*ZQEmbeddedRGB"},
      {L"*ZQSimulation", L"*ZQSimSpeed", L"*ZQCMYKColorRendDict", L"*ZQBlackPointCompCMYK", L"*ZQPaperSim"},
      {L"*ZQGrayOverride", L"*ZQGrayColorRendDict"},
      {L"*ZQSpotColors", L"*ZQSpotPriority"}};
  std::vector<String> keys;
  if (space < 0 || space >= 4) return keys;
  for (const String& key : expertKeys)
    for (const String& named : kByName[space])
      if (named == key) keys.push_back(key);
  return keys;
}

String OffOption(const std::vector<String>& options) {
  // The order of the off words decides, not that of the options: from "0" and "False" the result
  // is "False".
  for (const wchar_t* off : {L"OFF", L"False", L"0", L"No"})
    for (const String& option : options)
      if (option.CmpNoCase(off) == 0) return option;
  return options.empty() ? String() : options.front();
}

}  // namespace qvfeature
