/*
 * Places a booklet's pages on numbered sheets as a list of segments, from the cover layout and the
 * owner's range, insert and chapter texts. The reading methods store state and return whether it
 * changed; a new cover layout rebuilds the segments at once, while duplex, range, insert and
 * chapter changes leave the call to RebuildSheetMap to the caller. The rebuild takes cover pages
 * from both ends of the page count and cuts the rest at inserts, chapters and ranges. Entry texts
 * and labels are parallel lists, from which a selected entry is traced back to a page or sheet.
 */
#include "quillset/ui/mixedmedia/BookletSheetMap.h"

#include <algorithm>

#include <wx/arrstr.h>

#include "quillset/Qvcc/ZQClasses/ZQMMRange.h"
#include "quillset/ui/mixedmedia/BookletNumberText.h"

namespace {

// Pairs that touch (the end of one plus 1 is the start of another) become one.
std::vector<BookletSheetMap::Range> MergeTouching(std::vector<BookletSheetMap::Range> pairs) {
  bool merged = true;
  while (merged) {
    merged = false;
    // The scan starts afresh after each merge, because erase shifts the indexes. Pairs 1-3, 7-9
    // and 4-6 become 1-6 and 7-9, then 1-9. Overlapping pairs are left as they are.
    for (size_t i = 0; i < pairs.size() && !merged; ++i)
      for (size_t j = 0; j < pairs.size() && !merged; ++j)
        if (i != j && pairs[i].second + 1 == pairs[j].first) {
          pairs[i].second = pairs[j].second;
          pairs.erase(pairs.begin() + static_cast<std::ptrdiff_t>(j));
          merged = true;
        }
  }
  return pairs;
}

}  // namespace

// ---- the map ----

bool BookletSheetMap::ReadDuplex(const String& value) {
  // Any text other than empty or "False" counts as two-sided. The segments keep their old
  // sidedness until the next rebuild.
  const int sides = !value.empty() && value != L"False" ? 2 : 1;
  const bool changed = sides != sidesPerSheet;
  sidesPerSheet = sides;
  return changed;
}

bool BookletSheetMap::ReadCoverLayout(const String& type, const String& front, const String& back, bool spine) {
  std::vector<int> layout;
  bool none = false;
  if (type == L"SinglePageSpread") {
    layout = {1, 0};
  } else if (type == L"TwoPageSpread") {
    layout = {1, 1};
  } else if (type == L"MultiPageNoSpine") {
    // Entries 0 and 1 are the front cover's sides, 2 and 3 the back cover's, 4 the spine. Front
    // "Both" with back "Side2" and a printed spine gives 1, 1, 0, 1, 1.
    layout = {0, 0, 0, 0, 0};
    const String* keys[2] = {&front, &back};
    for (int k = 0; k < 2; ++k) {
      const String& v = *keys[k];
      if (v == L"Side1" || v == L"Both") layout[2 * k] = 1;
      if (v == L"Side2" || v == L"Both") layout[2 * k + 1] = 1;
    }
    layout[4] = spine ? 1 : 0;
  } else {
    // An unknown type leaves the layout empty, so no page is taken for the cover and the body
    // starts at page 1.
    none = true;
  }
  return SetCoverLayout(layout, none);
}

bool BookletSheetMap::SetCoverLayout(const std::vector<int>& layout, bool noLayout) {
  if (noLayout == noCoverLayout && layout == coverLayout) return false;
  noCoverLayout = noLayout;
  coverLayout = layout;
  RebuildSheetMap();
  Repaint();
  return true;
}

bool BookletSheetMap::ReadSpineContent(bool spine) {
  if (coverLayout.size() != 5) return false;
  std::vector<int> copy = coverLayout;
  copy[4] = spine ? 1 : 0;
  if (copy[4] == coverLayout[4]) return false;
  return SetCoverLayout(copy, noCoverLayout);
}

int BookletSheetMap::FirstBodyPage() const {
  if (noCoverLayout || coverLayout.size() < 2) return 1;
  return 1 + coverLayout[0] + coverLayout[1];
}

// The first page that belongs to the back cover or spine, which is also the last place an insert
// can go. With 20 pages and both back sides and the spine set it is 18; with none set it is 21,
// one past the last page.
int BookletSheetMap::BackCoverStart() const {
  int set = 0;
  for (size_t i = 2; i < coverLayout.size(); ++i) set += coverLayout[i] ? 1 : 0;
  return GetPageCount() + 1 - set;
}

// The job's count wins over the entries' count. Without either, as many pages are assumed as whole
// cells fit in the strip, which is 0 while the strip has no width.
int BookletSheetMap::GetPageCount() const {
  if (jobPageCount > 0) return jobPageCount;
  if (entriesPageCount > 0) return entriesPageCount;
  return std::max(0, stripRect.width / kStripCell);
}

// Takes the cover's pages off both ends and moves nextPage and lastPage to the body that remains;
// 0 stands for a side without a page. With all five entries set, 1 and 20 become 3 and 17 and the
// result is 1, 2, 20, 18, 19.
std::vector<int> BookletSheetMap::BuildCoverPages(int& next, int& last) const {
  if (coverLayout.size() < 2) return {0, 0};
  std::vector<int> pages;
  pages.push_back(coverLayout[0] ? next++ : 0);
  pages.push_back(coverLayout[1] ? next++ : 0);
  if (coverLayout.size() == 5) {
    // The pages are taken from the end backwards, so the spine must come first, then the second
    // back side, then the first. Another order would swap their numbers.
    if (coverLayout[4]) pages.push_back(last--);
    const int back2 = coverLayout[3] ? last-- : 0;
    const int back1 = coverLayout[2] ? last-- : 0;
    pages.push_back(back1);
    pages.push_back(back2);
  }
  return pages;
}

void BookletSheetMap::ClearSegments() {
  segments.clear();
  firstCell = 0;
  selectedNumber = -1;
  // UpdateArrowButtons does nothing when the cell is unchanged, so the highlight is first set to a
  // value other than -1.
  highlightCell = 0;
  UpdateArrowButtons(-1);
}

// An insert position is stored once per blank sheet, so the number of equal entries is the number
// of sheets at that page.
int BookletSheetMap::FindInsertAt(int page, size_t from) const {
  int n = 0;
  for (size_t i = from; i < insertPositions.size(); ++i) n += insertPositions[i] == page;
  return n;
}

void BookletSheetMap::RebuildSheetMap() {
  sheetCount = 0;
  const int n = GetPageCount();
  if (n == 0) return;
  ClearSegments();
  int next = 1, last = n;
  const std::vector<int> pages = BuildCoverPages(next, last);
  auto cover = std::make_unique<CoverPagination>(pages, sidesPerSheet);
  cover->m_bBlank = pages == std::vector<int>{0, 0};
  segments.push_back(std::move(cover));
  // With coverFirst the cover leads the strip but takes the highest sheet number, so the body
  // starts at 1. Otherwise the cover is sheet 1 and the body starts at 2.
  int s = coverFirst ? 1 : 2;
  int d = next;
  bool chapter = false;
  const int start = d;
  // d is the first page not yet placed. The walk goes one past the last body page so that sheets
  // inserted after it are found too.
  for (int i = start; i <= last + 1; ++i) {
    const bool insert = booklettext::Contains(insertPositions, i);
    const bool chapterStart = booklettext::Contains(chapterStarts, i);
    if (!insert && !chapterStart) continue;
    // The waiting run ends before page i and still carries the chapter flag it began with; the
    // flag for the run starting at i is set only afterwards.
    if (i != d) AddBodySegments(SplitAtMediaRanges(d, i - 1), sidesPerSheet, chapter, s);
    if (insert) {
      auto blank = std::make_unique<InsertPagination>(sidesPerSheet, FindInsertAt(i, 0));
      blank->m_iFirstSheet = s;
      s += blank->GetSheetCount();
      segments.push_back(std::move(blank));
    }
    d = i;
    chapter = chapterStart;
  }
  if (last >= d) AddBodySegments(SplitAtMediaRanges(d, last), sidesPerSheet, chapter, s);
  // Only now is the number after the last body sheet known. It must be set before the split below,
  // which copies it to the back part.
  if (coverFirst) segments[0]->m_iFirstSheet = s;
  if (viewMode == 1) SplitCoverForPageView();
  // With three body sheets s ends at 4 under coverFirst, and the cover is sheet 4. Otherwise s
  // ends at 5. The count is 4 both ways.
  sheetCount = coverFirst ? s : s - 1;
  UpdateScrollRange();
  // The arrows are worked out again because ClearSegments ran while sheetCount was still 0, and
  // their limits depend on it.
  highlightCell = 0;
  selectedNumber = -1;
  UpdateArrowButtons(-1);
  sheetsTabLabel = String::Format(L"%s(%d)", sheetsName.wc_str(), sheetCount);
  pagesTabLabel = String::Format(L"%s(%d)", pagesName.wc_str(), jobPageCount);
  const int sw = (measureTab ? measureTab(sheetsTabLabel) : 0) + 40;
  const int pw = (measureTab ? measureTab(pagesTabLabel) : 0) + 40;
  sheetsTabRect = StripRect{16, 0, sw, 30};
  // The second tab starts on the last pixel column of the first, so the two share an edge.
  pagesTabRect = StripRect{16 + sw - 1, 0, pw, 30};
}

// Cuts a run of pages wherever a media range starts or ends, so that no part crosses such a
// border. For pages 5 to 12 with ranges 3-6 and 9-20 the parts are 5-6, 7-8 and 9-12.
std::vector<BookletSheetMap::Range> BookletSheetMap::SplitAtMediaRanges(int from, int to) const {
  std::vector<Range> parts;
  int start = from;
  for (int p = from; p <= to; ++p) {
    const Range* starts = nullptr;
    bool ends = false;
    for (const Range& r : mediaRanges) {
      if (r.first == p && !starts) starts = &r;
      // A range that began before this run has no start inside it, so its end has to close the
      // part here.
      if (r.second == p && r.first < from) ends = true;
    }
    if (starts) {
      if (p > start) parts.push_back(Range(start, p - 1));
      const int end = std::min(starts->second, to);
      parts.push_back(Range(p, end));
      start = end + 1;
      p = end;
    } else if (ends && p >= start) {
      parts.push_back(Range(start, p));
      start = p + 1;
    }
  }
  if (start <= to) parts.push_back(Range(start, to));
  return parts;
}

// Appends segments for the parts and moves sheet on past them. Pages in otherSidedRanges get the
// opposite sidedness: in a two-sided part 1-10 with such a range 4-6, pages 1-3 and 7-10 stay
// two-sided and 4-6 become one-sided.
void BookletSheetMap::AddBodySegments(const std::vector<Range>& parts, int sides, bool chapter, int& sheet) {
  bool mark = chapter;
  auto add = [&](int a, int b, int sidedness) {
    auto seg = std::make_unique<Pagination>(a, b, sidedness, mark);
    // Only the first segment of the run carries the chapter mark, however many pieces follow.
    mark = false;
    seg->m_iFirstSheet = sheet;
    sheet += seg->GetSheetCount();
    segments.push_back(std::move(seg));
  };
  const int other = sides == 2 ? 1 : 2;
  for (const Range& part : parts) {
    int start = part.first;
    for (int p = part.first; p <= part.second;) {
      const Range* inside = nullptr;
      for (const Range& r : otherSidedRanges)
        if (r.first <= p && p <= r.second) {
          inside = &r;
          break;
        }
      if (!inside) {
        ++p;
        continue;
      }
      if (p > start) add(start, p - 1, sides);
      // The range may reach beyond this part; the remainder is found again when the next part is
      // walked.
      const int end = std::min(inside->second, part.second);
      add(p, end, other);
      start = end + 1;
      p = end + 1;
    }
    if (start <= part.second) add(start, part.second, sides);
  }
}

// In page view the front cover stands before the body and the rest of the cover after it. Calling
// it again changes nothing, since the front then has just two labels.
void BookletSheetMap::SplitCoverForPageView() {
  if (coverLayout.empty() || segments.empty() || !segments[0]->IsCover()) return;
  InsertPagination& cover = *segments[0];
  if (cover.GetLabelCount() <= 2) return;
  std::vector<String> rest(cover.m_arrLabels.begin() + 2, cover.m_arrLabels.end());
  cover.m_arrLabels.resize(2);
  // The spine comes first among the remaining labels but has the highest page, so it moves to the
  // end: 20, 18, 19 becomes 18, 19, 20.
  if (coverLayout.size() == 5 && coverLayout[4] && !rest.empty()) std::rotate(rest.begin(), rest.begin() + 1, rest.end());
  auto back = std::make_unique<CoverPagination>(cover.m_iSidesPerSheet);
  // Both parts lie on the same physical sheet and share its number.
  back->m_iFirstSheet = cover.m_iFirstSheet;
  back->m_arrLabels = rest;
  segments.push_back(std::move(back));
}

void BookletSheetMap::JoinCoverForSheetView() {
  if (segments.size() <= 1) return;
  int sheet = coverFirst ? sheetCount : 1;
  if (segments.back()->IsCover()) {
    sheet = segments.back()->m_iFirstSheet;
    segments.pop_back();
  }
  int next = 1, last = GetPageCount();
  // The split cut the front's labels down to two, so the whole cover is built again from the
  // layout.
  const std::vector<int> pages = BuildCoverPages(next, last);
  auto cover = std::make_unique<CoverPagination>(pages, sidesPerSheet);
  cover->m_bBlank = pages == std::vector<int>{0, 0};
  cover->m_iFirstSheet = sheet;
  segments[0] = std::move(cover);
}

bool BookletSheetMap::SetPageRanges(const std::vector<String>& texts, const std::vector<int>& flags) {
  std::vector<Range> media, other;
  ZQMMRange parser;
  for (size_t i = 0; i < texts.size(); ++i) {
    std::vector<ZQRangePair> pairs;
    parser.ParseRangeText(texts[i], pairs, false);
    std::vector<Range> ranges;
    for (const ZQRangePair& p : pairs)
      if (p.first <= 1000000000u && p.second <= 1000000000u)
        ranges.push_back(Range(static_cast<int>(p.first), static_cast<int>(p.second)));
    // Merging stays within one entry. Touching ranges of two entries remain apart, so the strip is
    // still cut between them.
    ranges = MergeTouching(ranges);
    media.insert(media.end(), ranges.begin(), ranges.end());
    if (i < flags.size() && flags[i]) other.insert(other.end(), ranges.begin(), ranges.end());
  }
  bool changed = false;
  if (other != otherSidedRanges) {
    otherSidedRanges = other;
    changed = true;
  }
  if (media != mediaRanges) {
    mediaRanges = media;
    changed = true;
  }
  return changed;
}

bool BookletSheetMap::SetInserts(const std::vector<String>& texts, int pageCount, const std::vector<int>& entries) {
  std::vector<int> positions;
  const int firstBody = FirstBodyPage();
  const int backStart = BackCoverStart();
  for (size_t j = 0; j < texts.size(); ++j) {
    const int e = j < entries.size() ? entries[j] : -1;
    bool leading = false;
    int count = 1;
    const String pageText = SplitTabNumberText(texts[j], leading, count);
    // p becomes the page that the sheets go before. "^5" gives 5 and "5^" gives 6; text starting
    // with 0 and longer than one character gives the first body page, and -1 or text that is no
    // number gives the start of the back cover.
    int p = -1;
    if (!booklettext::SignedWhole(pageText, p)) p = -1;
    if (pageText.length() > 1 && pageText.StartsWith(L"0"))
      p = firstBody;
    else if (p == -1)
      p = backStart;
    else if (!leading)
      p = p + 1;
    if (p < firstBody || p > backStart) {
      if (setEntryFlag) setEntryFlag(e, true);
      if (setPositionText) setPositionText(e, String());
    } else if (setPositionText) {
      // The two ends of the body have fixed forms. With the body starting at page 3, "2^" is
      // written back as "^01"; a position that needs no such form gets an empty text.
      String text;
      if (p == firstBody && !leading)
        text = L"^01";
      else if (p == backStart && leading)
        text = L"-1^";
      setPositionText(e, text);
    }
    // One entry per sheet, at most 10000 for a text, placed so that the list stays sorted.
    for (int c = 0; c < count && c < 10000; ++c)
      positions.insert(std::upper_bound(positions.begin(), positions.end(), p), p);
  }
  if (positions != insertPositions) {
    insertPositions = positions;
    return true;
  }
  const int pages = std::max(jobPageCount, pageCount);
  if (pages != entriesPageCount) {
    // While the job has its own page count, GetPageCount ignores the entries' count, so a new
    // value is stored without reporting a change.
    const int before = GetPageCount();
    entriesPageCount = pages;
    if (GetPageCount() != before) {
      insertPositions = positions;
      return true;
    }
  }
  return false;
}

bool BookletSheetMap::ParseChapterStarts(const String& text) {
  std::vector<int> starts;
  for (const wxString& item : wxSplit(text, L',', 0)) {
    if (item.empty()) continue;
    const int n = booklettext::WholeNumber(item);
    if (n >= 0) starts.push_back(n);
  }
  // The comparison minds order, though the rebuild only looks pages up: the same starts in another
  // order count as a change.
  if (starts == chapterStarts) return false;
  chapterStarts = starts;
  return true;
}

void BookletSheetMap::AddEntryTexts(const String& positions, const String& displayText, int k) {
  for (const wxString& item : wxSplit(positions, L',', 0)) {
    if (item.Find(L'^') == wxNOT_FOUND) {
      // A plain page item gets an empty label, which keeps both lists the same length and tells
      // SelectCurrentEntryRange to select a page.
      entryTexts.push_back(item);
      entryLabels.push_back(String());
      continue;
    }
    bool leading = false;
    int c = 1;
    String pageText = SplitTabNumberText(item, leading, c);
    int p = 0;
    bool minus = false;
    if (pageText.StartsWith(L"0")) {
      p = FirstBodyPage();
      leading = true;
      pageText = booklettext::Dec(p);
    } else if (pageText.StartsWith(L"-")) {
      p = BackCoverStart();
      leading = true;
      minus = true;
      pageText = booklettext::Dec(p);
    } else {
      p = std::max(0, booklettext::LeadingNumber(pageText));
    }
    // Sheets inserted at the same page from index k + c on are added to the distance. One is taken
    // off for "-" because PageToSheet, with coverFirst, already answers one sheet before the
    // cover.
    int o = FindInsertAt(p, static_cast<size_t>(std::max(0, k + c))) - (minus ? 1 : 0);
    // The label number tells how many sheets before the page the blank sheet lies, so it falls:
    // "3*^5" with no further inserts gives "3^ 5", "2^ 5" and "1^ 5".
    for (int a = std::min(c, 10000); a >= 1; --a) {
      entryTexts.push_back(displayText);
      entryLabels.push_back(String::Format(L"%d%s %s", o + a, leading ? L"^" : L"", pageText.wc_str()));
    }
  }
}

int BookletSheetMap::EntryOfText(int t) const {
  int entry = -1;
  // The last match wins, so an entry without texts, which shares its start with the next one, is
  // passed over: with starts 0, 3, 3, text 3 belongs to entry 2.
  for (size_t i = 0; i < entryFirstText.size(); ++i)
    if (entryFirstText[i] <= t) entry = static_cast<int>(i);
  return t < 0 ? -1 : entry;
}

void BookletSheetMap::UpdateEntryButtons() {
  entryButtonsShown = !entryTexts.empty();
  const int n = static_cast<int>(entryTexts.size());
  prevEntryEnabled = entryButtonsShown && currentText > 0;
  nextEntryEnabled = entryButtonsShown && currentText < n - 1;
}

void BookletSheetMap::SelectEntry(int entry) {
  currentText = entry >= 0 && entry < static_cast<int>(entryFirstText.size()) ? entryFirstText[entry] : -1;
  if (currentText >= static_cast<int>(entryTexts.size())) currentText = -1;
  UpdateEntryButtons();
  if (selectionKind == 0) selectionKind = 1;
  SelectCurrentEntryRange();
  const int previous = highlightCell;
  // No cell is -2, so the call below cannot return early; it puts the highlight back and works out
  // the arrows for the new selection.
  highlightCell = -2;
  UpdateArrowButtons(previous);
  Repaint();
}

void BookletSheetMap::SelectCurrentEntryRange() {
  if (currentText < 0 || currentText >= static_cast<int>(entryTexts.size())) return;
  const String& text = entryTexts[currentText];
  String label = entryLabels[currentText];
  if (label.empty()) {
    SelectPage(booklettext::LeadingNumber(text));
    return;
  }
  int n = booklettext::LeadingNumber(label);
  if (n < 0) n = 1;
  // The caret has to be looked for before it is removed below.
  const bool before = label.Find(L'^') != wxNOT_FOUND;
  label.Replace(L"^", L"");
  const int blank = label.Find(L' ');
  int page = blank == wxNOT_FOUND ? -1 : booklettext::LeadingNumber(label, static_cast<size_t>(blank) + 1);
  if (before) {
    if (page < 0) page = entriesPageCount;
  } else {
    page = (page < 0 ? entriesPageCount : page) + 1;
  }
  // The blank sheet is found by counting back from the page's sheet. If page 5 is on sheet 4, "2^
  // 5" selects sheet 2.
  const int s = PageToSheet(page);
  if (s == -1)
    selectionKind = 0;
  else
    SelectSheet(s - n);
}

void BookletSheetMap::OnEntryButton(bool next) {
  currentText += next ? 1 : -1;
  const int n = static_cast<int>(entryTexts.size());
  if (currentText >= n) currentText = n - 1;
  // An empty list ends at -1, otherwise the index stays on an existing text.
  if (currentText < 0) currentText = n ? 0 : -1;
  UpdateEntryButtons();
  SelectCurrentEntryRange();
  Repaint();
}
