// How a wrap-cover booklet's pages fall onto sheets: the segments of the
// sheet strip (cover, body pages, blank insert sheets), the map built from
// the cover layout, inserts, chapters and page ranges, and the strip's
// navigation, selection and scrolling rules. Window-free: the strip window
// draws through a StripPainter and shows what this decides.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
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

class BookletSheetMap {
 public:
  typedef std::pair<int, int> Range;
  struct ArrowStates {
    bool first = false, previous = false, next = false, last = false;
  };

  // ---- state read from the job ----
  bool ReadDuplex(const String& duplexValue);
  // The layout of the cover type; the cover keys' values ("Side1", "Side2",
  // "Both") and whether the spine is printed apply to "MultiPageNoSpine".
  bool ReadCoverLayout(const String& coverType, const String& frontCover, const String& backCover, bool spine);
  bool SetCoverLayout(const std::vector<int>& layout, bool noLayout);
  // Only a five-entry layout has a spine: any other changes nothing (false).
  bool ReadSpineContent(bool spine);

  int FirstBodyPage() const;
  int BackCoverStart() const;
  int GetPageCount() const;
  std::vector<int> BuildCoverPages(int& nextPage, int& lastPage) const;

  void RebuildSheetMap();
  std::vector<Range> SplitAtMediaRanges(int from, int to) const;
  void AddBodySegments(const std::vector<Range>& parts, int sides, bool chapter, int& sheet);
  void SplitCoverForPageView();
  void JoinCoverForSheetView();

  // ---- the owner's entries ----
  bool SetPageRanges(const std::vector<String>& texts, const std::vector<int>& flags);
  bool SetInserts(const std::vector<String>& texts, int pageCount, const std::vector<int>& entries);
  bool ParseChapterStarts(const String& text);
  void AddEntryTexts(const String& positions, const String& displayText, int k);
  void SelectEntry(int entry);
  // The entry whose texts hold text index t; -1 when none.
  int EntryOfText(int t) const;
  void SelectCurrentEntryRange();

  // ---- cells and selection ----
  int FindSegmentOfCell(int& sideOffset) const;
  bool SheetToCell(int sheet, int& cell) const;
  int PageToCell(int page) const;
  int PageToSheet(int page, int* side = nullptr) const;
  bool SelectPage(int page);
  bool SelectSheet(int sheet);
  void ScrollToCell(int cell, int number);
  void ScrollTo(int cell);
  bool UpdateArrowButtons(int cell);
  void UpdateScrollRange();
  void UpdateEntryButtons();
  int TotalCells() const;

  // ---- user input ----
  enum Arrow { kFirst, kPrevious, kNext, kLast };
  void OnArrow(Arrow arrow);
  void OnNumberEnter(const String& text);
  void OnEntryButton(bool next);
  // A tab click: 0 the sheet view, 1 the page view. False when already there.
  bool SwitchView(int view);
  // A drag on the strip from the press point's x to x; true when it scrolled.
  bool DragTo(int x);

  // ---- drawing and list answers ----
  void DrawRow(StripPainter& painter, bool sheetsRow, int y);
  // The text of a cell of list row 0 (top) or 1; false when there is none.
  bool GetCellText(int row, int cell, String& out) const;

  // Called to write an insert entry's out-of-range flag and position text.
  std::function<void(int entry, bool flagged)> setEntryFlag;
  std::function<void(int entry, const String& text)> setPositionText;
  // Measures a tab label in the tab font; 0 without.
  std::function<int(const String&)> measureTab;
  // Told after something changed that a repaint should show.
  std::function<void()> repaint;

  bool active = false;
  std::vector<std::unique_ptr<InsertPagination>> segments;
  std::vector<int> chapterStarts;
  std::vector<int> coverLayout;
  bool noCoverLayout = false;
  bool coverFirst = true;
  std::vector<String> entryTexts, entryLabels;
  int currentText = -1;
  std::vector<int> entryFirstText;
  String sheetsName = L"Sheets", pagesName = L"Pages";
  String sheetsTabLabel, pagesTabLabel;
  std::vector<Range> mediaRanges, otherSidedRanges;
  std::vector<int> insertPositions;
  int sidesPerSheet = 1;
  int jobPageCount = -1;
  int entriesPageCount = 0;
  int sheetCount = 0;
  StripRect stripRect{16, 110, 0, 124};
  StripRect sheetsTabRect, pagesTabRect;
  int dragStartX = 0;
  int firstCell = 0;
  int viewMode = 0;
  int selectionKind = 0;
  int highlightCell = -1;
  int selectedNumber = -1;
  std::vector<int> sheetsDrawn, pagesDrawn;
  ArrowStates arrows;
  bool entryButtonsShown = false, prevEntryEnabled = false, nextEntryEnabled = false;
  bool scrollShown = false;
  int scrollVirtualWidth = 0;
  int scrollPosition = 0;

 private:
  void ClearSegments();
  int FindInsertAt(int page, size_t from) const;
  int ScrollRangeCells() const;
  void Repaint() {
    if (repaint) repaint();
  }
};
