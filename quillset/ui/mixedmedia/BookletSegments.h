// The segments of a wrap-cover booklet's sheet strip: a run of blank insert
// sheets, body pages and the cover, each with its page labels, drawn cell by
// cell through a StripPainter; and the text form of an insert position.
// Window-free.
#pragma once

#include <vector>

#include "framework/String.h"

struct StripRect {
  int x = 0, y = 0, width = 0, height = 0;
};

// What the segments and rows draw; the window's painter draws on a device
// context, tests record the calls.
class StripPainter {
 public:
  virtual ~StripPainter() = default;
  virtual void Cell(const StripRect& r) = 0;
  virtual void ChapterMarker(int x, int y) = 0;
  virtual void CentredText(const String& text, const StripRect& r) = 0;
  // A grey dotted outline: a blank side.
  virtual void DottedBox(const StripRect& r) = 0;
  virtual void Line(int x1, int y1, int x2, int y2) = 0;
  // A yellow sheet: blank insert sheets and a blank cover.
  virtual void BlankSheet(const StripRect& r) = 0;
  // A printed sheet with a folded corner.
  virtual void FoldedSheet(const StripRect& r) = 0;
  virtual void SelectionFrame(const StripRect& r) = 0;
};

const int kStripCell = 48;
const int kStripCoverGap = 12;

// A run of blank inserted sheets, and the base of the other segments.
class InsertPagination {
 public:
  InsertPagination(int sidesPerSheet, int blankSheets);
  virtual ~InsertPagination() = default;

  virtual bool IsBlank() const { return true; }
  virtual bool IsCover() const { return false; }
  int GetLabelCount() const { return static_cast<int>(m_arrLabels.size()); }
  int CollectLabelsFrom(int start, int n, std::vector<String>& out) const;
  virtual int GetSheetCount() const { return GetLabelCount() / 2; }
  virtual int GetSheetOfSide(int side) const { return side / 2; }
  bool FindLabel(int page, int& index) const;
  // With one side per sheet only printed sides count.
  bool FindSide(int page, int& index) const;

  // Draw the row from a start label or side, moving rect.x on and appending
  // the numbers shown; false when the right limit stopped the segment.
  bool DrawPages(StripPainter& painter, StripRect& rect, int limit, int startLabel, std::vector<int>& numbers) const;
  bool DrawSheets(StripPainter& painter, StripRect& rect, int limit, int startSide, std::vector<int>& numbers) const;

  int m_iFirstSheet = 1;
  int m_iSidesPerSheet = 1;
  std::vector<String> m_arrLabels;

 protected:
  explicit InsertPagination(int sidesPerSheet) : m_iSidesPerSheet(sidesPerSheet) {}
};

class Pagination : public InsertPagination {
 public:
  Pagination(int firstPage, int lastPage, int sidesPerSheet, bool chapter);
  bool IsBlank() const override { return false; }
};

class CoverPagination : public InsertPagination {
 public:
  CoverPagination(const std::vector<int>& pages, int sidesPerSheet);
  explicit CoverPagination(int sidesPerSheet) : InsertPagination(sidesPerSheet) {}
  bool IsBlank() const override { return m_bBlank; }
  bool IsCover() const override { return true; }
  int GetSheetCount() const override { return 1; }
  int GetSheetOfSide(int) const override { return 0; }
  bool m_bBlank = false;
};

// The text's "*" count and "^" form of an insert position: "2*^5" is two
// sheets before page 5, "5^*2" two after it. Returns the page text without
// "^"; the count is left as it was without "*".
String SplitTabNumberText(const String& text, bool& leading, int& count);
