// The preview geometry of a job: the geometry keys its description has, the
// sheet of the job's own settings and that of the mixed-media entry shown,
// thumbnail sizes, and the texts of the mixed-media tool tip.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/String.h"

class wxWindow;
class ZQControlInfo;

class SizeInfo {
 public:
  SizeInfo() = default;
  SizeInfo(int32_t w, int32_t h) : width(w), height(h) {}
  virtual ~SizeInfo() = default;
  bool operator==(const SizeInfo& o) const { return width == o.width && height == o.height; }
  bool operator!=(const SizeInfo& o) const { return !(*this == o); }
  int32_t width = 0;
  int32_t height = 0;
};

struct SheetGeometry {
  int32_t m_iKind = 0;
  uint8_t m_bPortrait = 0;
  int32_t m_iDuplex = 0;  // 0 one-sided, 1 long edge, 2 short edge
  uint8_t m_bRotate180 = 0;
  String m_strText;
  SizeInfo m_PageSize;  // in the custom-size unit (points x 100)
  String m_strPageSize;
  String m_strStapler;
  int32_t m_iStaplerIcon = 0;
  String m_strPunchEdge;
  int32_t m_iPunchIcon = 0;
  int32_t m_iHoles = 0;
  int32_t m_iFrontShift = 0;
  int32_t m_iBackShift = 0;
  int32_t m_iMediaClass = 0;  // 0 other, 1 transparency, 2 special/gloss, 3 colour, 4 tab
  SizeInfo m_MinSize;
  SizeInfo m_MaxSize;
};

class PageGeometry {
 public:
  enum Slot {
    kOrientation,
    kRotation,
    kDuplex,
    kPageSize,
    kStapler,
    kPunchEdge,
    kPunchHoles,
    kMediaType,
    kFold,
    kMediaColor,
    kMediaWeight,
    kSlotCount
  };

  explicit PageGeometry(int32_t session);

  // The thumbnail of the sheet, the longer side base .. base + 32 pixels
  // across the custom-size range.
  void ScaledPageSize(int32_t& width, int32_t& height, const SheetGeometry& sheet, int32_t base) const;
  int32_t LongSidePixels(const SheetGeometry& sheet, int32_t base) const;
  int32_t ShortSidePixels(const SheetGeometry& sheet, int32_t longSide) const;

  bool LoadEntry(int32_t entry, bool sizeOnly);
  void ResetEntry();
  bool LoadEntryInfo(int32_t entry, int32_t& kind, String& text, std::vector<StringPair>& settings);
  bool GetEntryInfo(int32_t& kind, String& text, std::vector<StringPair>& settings, bool media) const;
  // True when the job sheet changed in what a preview shows.
  bool UpdateSetting(const String& key, const String& value);
  bool RefreshAll();
  bool IsRelevantKey(const String& key);
  bool FindInheritingEntry(const String& key);
  void CollectSummary(std::vector<String>& labels, std::vector<String>& values) const;
  // The tool tip of entry number n (from 1), or of the job's geometry keys
  // for 0; false without a mixed-media model or such an entry.
  bool BuildToolTip(wxWindow* parent, int32_t entry, const String& extra, String& out) const;
  // The labels and values the tool tip shows (BuildToolTip without the
  // window's measuring); the tab entry's settings are reshaped first.
  bool CollectToolTipSettings(int32_t entry, std::vector<StringPair>& settings) const;

  bool ApplySetting(const String& key, const String& value, SheetGeometry& sheet) const;
  static void ResetSheet(SheetGeometry& sheet);
  String SelectKey(const std::vector<String>& candidates) const;
  void ReadImageShift(SheetGeometry& sheet) const;
  static int32_t ShiftDirection(float x, float y);

  bool IsPortrait() const { return m_JobSheet.m_bPortrait != 0; }
  static bool SetOrientation(SheetGeometry& sheet, const String& value);
  SizeInfo MinimumSize() const;
  SizeInfo MaximumSize() const;

  int32_t m_iEntry = 1;
  std::vector<String> m_arrKeys;
  SheetGeometry m_JobSheet;
  SheetGeometry m_EntrySheet;
  int32_t m_iSessionID = -1;

 private:
  const ZQControlInfo* Model() const;
  int SlotOf(const String& key) const;
};
