// Watermark definitions of a job, chosen by "*ZQ_WATERMARK" (definition n is
// option n, "0" none), and their comma-separated value text:
// specialty, x, y, red, green, blue, flag 7, 0, flag 9, angle x 10,
// weight (700 bold, else 400), italic, size, font, text (to the end).
#pragma once

#include <vector>

#include "framework/String.h"
#include "quillset/Qvcc/ZQClasses/ZQResults.h"

class ZQControlInfo;
class ZQOptionControl;

class ZQWatermark {
 public:
  ZQWatermark(const String& font, int32_t colour, int32_t unitFactor);

  // Copies everything but flags 7 and 9 and the unit factor; none does nothing.
  void CopyFrom(const ZQWatermark* other);
  int32_t GetStyle() const { return m_iItalic + 2 * m_iBold; }
  // Empty fields do not exist (commas in a row are one separator); a text
  // that ends early leaves the remaining fields as they were.
  void ParseValueText(const String& text);
  String FormatValueText() const;
  // Positions are kept in the unit times the factor.
  void SetUnitFactor(int32_t factor);

  String m_strText;
  int32_t m_iAngle = 0;
  String m_strFont;
  int32_t m_iSize = 72;
  int32_t m_iItalic = 0;
  int32_t m_iBold = 0;
  int32_t m_iColour;
  int32_t m_iX = 0;
  int32_t m_iY = 0;
  bool m_bFlag7 = false;
  bool m_bFlag9 = false;
  int32_t m_iUnitFactor;
  bool m_bSpecialtyColour = false;
  // Drawn in light grey whatever the colour (previews).
  bool m_bLightGrey = false;
};

class ZQWatermarkInfo {
 public:
  // Builds "*ZQ_WATERMARK", "*ZQ_WATERMARK_FIRSTPAGEONLY" and, when the kind
  // flag is clear (model kind 1), "*ZQ_WATERMARK_TRANSPARENT" in the model.
  ZQWatermarkInfo(ZQControlInfo* owner, bool colourDevice, bool kindFlag);
  virtual ~ZQWatermarkInfo();
  ZQWatermarkInfo(const ZQWatermarkInfo&) = delete;
  ZQWatermarkInfo& operator=(const ZQWatermarkInfo&) = delete;

  void ClearAll();
  // A new definition with the list's defaults; the caller owns it.
  ZQWatermark* CreateWatermark() const;
  const ZQWatermark* GetWatermark(int index) const;
  ZQWatermark* GetWatermark(int index);
  ZQResult GetValueText(int index, String& text) const;
  // Takes ownership.
  void AddWatermark(ZQWatermark* watermark);
  void AddWatermarkFromValueText(const String& text);
  void AddWatermarksFromValueTexts(const std::vector<String>& texts);
  // The list becomes one watermark per value text.
  void SetWatermarksFromValueTexts(const std::vector<String>& texts);
  // Option n selects definition n throughout: options are found by their
  // number, whatever their position (a refreshed option moves to the end).
  void DeleteWatermark(int index);
  void DeleteWatermarkAndRenumber(int index);
  void RefreshWatermarkOption(int index);
  void UpdateOptionText(int index);
  void SetUnitFactor(int32_t factor);
  bool IsValidIndex(int index) const { return index >= 1 && index <= GetCount(); }
  // The first definition with exactly this text; -1.
  int FindByText(const String& text) const;

  int GetCount() const { return static_cast<int>(m_vWatermarks.size()); }
  bool GetKindFlag() const { return m_bKindFlag; }
  int32_t GetDefaultColour() const { return m_bColourDevice ? 0x787878 : 0x404040; }
  const String& GetDefaultFont() const { return m_strDefaultFont; }
  // The "*ZQ_WATERMARK" setting, read only: the record writes it itself.
  const ZQOptionControl* GetWatermarkSetting() const { return m_pSetting; }

 private:
  void BuildSettings();
  // The position of option `number`; -1.
  int OptionPosition(int number) const;
  // Replaces the options numbered `from` and above with (n, text of n).
  void RenumberFrom(int from);

  bool m_bColourDevice;
  bool m_bKindFlag;
  int32_t m_iUnitFactor = 1;
  String m_strDefaultFont;
  ZQOptionControl* m_pSetting = nullptr;
  std::vector<ZQWatermark*> m_vWatermarks;
  ZQControlInfo* m_pOwner;
};
