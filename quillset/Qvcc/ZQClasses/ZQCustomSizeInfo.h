// Custom page and print sizes over three settings (width, height, unit) and
// the conversion of lengths between "Point", "Inch" and "MM".
#pragma once

#include <vector>

#include "framework/String.h"
#include "quillset/Qvcc/ZQClasses/ZQResults.h"
#include "quillset/Qvcc/ZQClasses/ZQTextHelpers.h"

class ZQControlInfo;
class ZQOptionControl;

// Lengths are 32-bit integers in thousandths of a unit.
int32_t ConvertLengthUnits(int32_t value, const String& fromUnit, const String& toUnit);
int32_t RoundAwayFromZero(double value, double bias);
int32_t PointsToInches(int32_t value, double bias);
int32_t InchesToPoints(int32_t value, double bias);
int32_t PointsToMillimetres(int32_t value, double bias);
int32_t MillimetresToPoints(int32_t value, double bias);
int32_t InchesToMillimetres(int32_t value, double bias);
int32_t MillimetresToInches(int32_t value, double bias);

struct CustomSizeKeys {
  CustomSizeKeys(const wchar_t* w, const wchar_t* h, const wchar_t* u)
      : widthKey(w), heightKey(h), unitKey(u), width(w), height(h), unit(u) {}

  String widthKey;
  String heightKey;
  String unitKey;
  // The same keys with their hashes, for the look-ups.
  ZQFixedKey width;
  ZQFixedKey height;
  ZQFixedKey unit;
};

class ZQCustomSizeInfo {
 public:
  // The keys are referred to: they live as long as the process.
  ZQCustomSizeInfo(const CustomSizeKeys& keys, ZQControlInfo* owner);
  virtual ~ZQCustomSizeInfo() = default;

  void GetWidthRange(int32_t& minimum, int32_t& maximum) const;
  void GetHeightRange(int32_t& minimum, int32_t& maximum) const;
  String GetUnit(int job) const;
  void SetUnit(const String& unit);
  int32_t GetLengthValue(const String& key, int job) const;
  ZQResult SetLengthValue(const String& key, int32_t value, int job);
  String FormatSize(const String& separator, const String& unit, int job) const;
  // Malformed text changes nothing and fails.
  ZQResult SetSize(const String& text, const String& unit, int job);
  void SetDefaultSize(const String& text);
  bool IsJobSizeChanged(int job) const;
  bool SizeTextToSettings(const String& text, std::vector<StringPair>& settings) const;
  bool IsSizeInRange(const String& text) const;
  ZQResult ValueToDisplay(const String& value, String& display) const;
  ZQResult ValueToDisplayInUnit(const String& value, const String& unit, String& display) const;
  ZQResult DisplayToValue(const String& display, String& value) const;
  // False, outputs untouched, when the text does not split or either side is
  // not a number: optional sign, digits, optional "." or "," and fraction.
  static bool ParseSizeText(const String& text, int32_t& width, int32_t& height, const String& fromUnit,
                            const String& toUnit, const String& separator);
  static bool SplitSizeText(const String& text, String& left, String& right, const String& separator);
  static String FormatSizeText(int32_t width, int32_t height, const String& fromUnit, const String& toUnit,
                               const String& separator);
  void ApplyDefaults(const std::vector<StringPair>& settings);
  void ApplyDefault(const String& key, const String& value);
  // The unit setting made, or null when its key is taken (or no owner).
  ZQOptionControl* CreateUnitSetting(const String& groupKey);
  void CollapseSizeSettings(std::vector<StringPair>& settings, std::size_t start) const;
  String GetJobSizeText(int job) const;
  ZQResult RevertJobSize(int job);
  void GetKeyRange(const String& key, int32_t& minimum, int32_t& maximum) const;
  void ApplyPPDDefaults(const std::vector<StringPair>& settings);

  const String& GetWidthKey() const { return m_keys.widthKey; }
  const String& GetHeightKey() const { return m_keys.heightKey; }
  const String& GetUnitKey() const { return m_keys.unitKey; }
  // The unit SetUnit gave, else the one of every size, "Point".
  const String& GetOwnUnit() const;

 private:
  void GetRange(ZQFixedKey key, ZQFixedKey fallbackKey, int32_t& minimum, int32_t& maximum) const;

  ZQControlInfo* m_pOwner;
  const CustomSizeKeys& m_keys;
  bool m_bUnitSet = false;
  String m_strUnit;
};
