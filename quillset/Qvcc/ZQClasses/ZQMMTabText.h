// The look of a tab's printed text and where on the tab sheet it goes.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/String.h"
#include "quillset/Qvcc/ZQClasses/ZQMMSetting.h"

class ZQControlInfo;
class ZQMMRangeList;

// Font, size, colour, colour space, rotation and alignment of a tab's text,
// read from and written to the "*Font" ... "*Align" settings of a tab entry.
class TabTextStyle {
 public:
  TabTextStyle();
  // Colour space "RGB".
  TabTextStyle(const String& fontName, const String& fontSize, int32_t rotation, int32_t align, int32_t color);

  void SetColorFromText(const String& text);
  // 0 gives 2, 90 gives 1, 270 gives 0; any other number is kept.
  void SetRotationFromText(const String& text);
  void SetAlignFromText(const String& text);
  // Absent keys give empty texts, black, 0 degrees and center.
  void ReadSettings(const std::vector<StringPair>& settings);
  // Appends the six pairs, even when the list holds them already.
  void WriteSettings(std::vector<StringPair>& settings) const;

  // 1-based position of the first ":"-separated component equal to 1, else 0.
  static String ColorTextToIndex(const String& text);
  // "left" 0, "center" 1, "right" 2; anything else 1.
  static String AlignTextToIndex(const String& text);

  String m_szFontName;
  String m_szFontSize;
  int32_t m_iColor;
  String m_szColorSpace;
  int32_t m_iRotation;
  int32_t m_iAlign;
};

// One line of the tab-text editor.
struct TabTextLine {
  void SetTextAndStyle(const String& text, const String& fontName, const String& fontSize, int32_t rotation,
                       int32_t align, int32_t color);

  String m_szText;
  TabTextStyle m_Style;
};

// Places the text of tab entries: "*Coord" = "x:y" in points.
class ZQMMTabLayout {
 public:
  // sharedTabSet: the tab-set settings of the shared list, whose page size is
  // used whichever list is laid out.
  ZQMMTabLayout(const ZQControlInfo* model, const std::vector<StringPair>& sharedTabSet)
      : m_pModel(model), m_vSharedTabSet(sharedTabSet) {}

  // Lays out the list's tab entries from its own tab-set settings, with the
  // shared list's cut count and page size.
  void LayOutTabs(ZQMMRangeList& list, const ZQMMRangeList& shared) const;
  // Writes "*Coord" into every tab entry that can be placed; cuts outside 1
  // to 50 count as 5.
  void ComputeTabCoordinates(ZQMMEntryList& entries, const std::vector<StringPair>& tabSet, int32_t cuts) const;
  // Page size and right margin of the shared tab-set size, then PlaceTabText.
  bool ComputeTabTextPosition(int32_t cuts, int32_t tabNumber, int32_t lines, int32_t align, int32_t rotation,
                              int32_t& x, int32_t& y, int32_t fontSize, int32_t indent, bool firstToLast) const;

  // The geometry, all in points; false (outputs untouched) for an alignment
  // other than 0 to 2, fewer than one cut, a tab number that gives no
  // position, a negative page size or a position beyond 32 bits.
  static bool PlaceTabText(int32_t cuts, int32_t tabNumber, int32_t width, int32_t height, int32_t align,
                           int32_t rotation, int32_t& x, int32_t& y, int32_t fontSize, int32_t indent,
                           bool firstToLast, int32_t rightMargin, int32_t lines);
  // 1 plus the line feeds of the text, not counting a final one.
  static int32_t CountTextLines(const String& text);
  // The cut count in 1 to 50, else 5.
  static int32_t ClampTabCuts(int32_t cuts) { return cuts >= 1 && cuts <= 50 ? cuts : 5; }

 private:
  int32_t ReadIndent(const std::vector<StringPair>& tabSet) const;

  const ZQControlInfo* m_pModel;
  std::vector<StringPair> m_vSharedTabSet;
};
