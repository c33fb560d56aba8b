// How a wrap-cover booklet's pages fall onto sheets: the segments of the
// sheet strip (cover, body pages, blank insert sheets), the map built from
// the cover layout, inserts, chapters and page ranges, and the strip's
// navigation, selection and scrolling rules. Window-free: the strip window
// draws through a StripPainter and shows what this decides.
#pragma once
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "framework/String.h"
#include "quillset/ui/mixedmedia/BookletSegments.h"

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
