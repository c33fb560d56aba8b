// Numeric settings within limits (optionally lengths) and free-text notes.
#pragma once

#include "quillset/Qvcc/ZQClasses/ZQSettingControl.h"

// The text that a default narrow output stream writes for the number.
String FloatToText(float value);

// A number stored as a whole number scaled by 10^decimal places; a value outside
// [minimum, maximum] is not set and reads as the no-value marker.
class ZQValueControl : public ZQSettingControl {
 public:
  ZQValueControl(ZQControlInfo* owner, const String& groupName, const ZQControlKey& key,
                 uint32_t typeCode, const String& flagWords);

  void Reset() override;
  int GetKind() const override { return kValue; }
  ZQResult GetDefaultValue(String& value) override;
  ZQResult SetDefaultValue(const String& value) override;
  ZQResult ValueToDisplay(const String& value, String& display) override;
  ZQResult DisplayToValue(const String& display, String& value, int occurrence) override;
  ZQResult SetCurrentValue(const String& value) override;
  ZQResult GetCurrentValue(String& value) const override;
  bool AreValuesEqual(const String& a, const String& b) const override;
  void AssignValue(const String& source, String& target) override;
  ZQResult IsValidValue(const String& value) override;
  ZQResult ConvertValueFromPoints(String& value) const override;
  ZQResult ConvertValueToPoints(String& value) override;

  bool ParseValue(const String& text, int32_t& number) const;
  void GetMinimumText(String& text) const { text = IntToString(m_iMinimum); }
  void GetMaximumText(String& text) const { text = IntToString(m_iMaximum); }
  ZQResult SetMinimum(const String& text);
  ZQResult SetMaximum(const String& text);
  int32_t GetScale() const;
  void SetDecimalPlaces(uint32_t places);
  void SetUnit(const String& unit, const String& targetUnit);
  ZQResult ConvertUnitText(String& text, const String& fromUnit, const String& toUnit) const;
  void FormatScaled(String& text, const String& value) const;

  int32_t GetMinimum() const { return m_iMinimum; }
  int32_t GetMaximum() const { return m_iMaximum; }
  void SetLimits(int32_t minimum, int32_t maximum);
  int32_t GetStep() const { return m_iStep; }
  void SetStep(int32_t step) { m_iStep = step; }
  uint32_t GetDecimalPlaces() const { return m_uDecimalPlaces; }
  const String& GetUnit() const { return m_strUnit; }
  // Names the unit without converting anything.
  void SetUnitText(const String& unit) { m_strUnit = unit; }
  // Whether the description's default text is in the stored form (scaled and
  // in points, as SetUnit leaves it) rather than the description's number.
  bool IsPPDDefaultStored() const { return m_bPPDDefaultStored; }
  int32_t m_iShownDecimalPlaces = -1;
  float m_fUnscaledMaximum = 0;
  float m_fUnscaledMinimum = 0;

 private:
  bool InRange(int64_t n) const { return n >= m_iMinimum && n <= m_iMaximum; }
  ZQResult ValueText(int32_t n, String& text) const;
  ZQResult AssignNumber(const String& value, int32_t& slot) const;
  int32_t NotSet() const { return m_iMinimum == INT32_MIN ? INT32_MIN : m_iMinimum - 1; }

  int32_t m_iCurrentValue = -1;
  int32_t m_iDefaultValue = -1;
  int32_t m_iMaximum = 0;
  int32_t m_iMinimum = 0;
  int32_t m_iStep = 1;
  uint32_t m_uDecimalPlaces = 0;
  String m_strUnit;
  bool m_bPPDDefaultStored = false;
};

// Free text of limited length.
class ZQNoteControl : public ZQSettingControl {
 public:
  ZQNoteControl(ZQControlInfo* owner, const String& groupName, const ZQControlKey& key,
                uint32_t typeCode, const String& flagWords, uint32_t maxLength);

  int GetKind() const override { return kNote; }
  // A reset for another job leaves no text of the last job behind: the
  // current text is the default again.
  void Reset() override {
    m_strCurrentText = m_strDefaultText;
    ZQSettingControl::Reset();
  }
  ZQResult GetDefaultValue(String& value) override {
    value = m_strDefaultText;
    return ZQ_OK;
  }
  ZQResult SetDefaultValue(const String& value) override {
    m_strDefaultText = value;
    return ZQ_OK;
  }
  ZQResult SetCurrentValue(const String& value) override;
  ZQResult GetCurrentValue(String& value) const override {
    value = m_strCurrentText;
    return ZQ_OK;
  }

  ZQResult SetMaxLength(uint32_t count) {
    m_uMaxLength = count;
    return ZQ_OK;
  }
  uint32_t GetMaxLength() const { return m_uMaxLength; }
  void ClearTexts();

 private:
  String m_strDefaultText;
  String m_strCurrentText;
  uint32_t m_uMaxLength;
};
