#include "quillset/ui/mixedmedia/BookletSheetMap.h"

#include <algorithm>
#include <cstdlib>

#include <wx/arrstr.h>

#include "quillset/Qvcc/ZQClasses/ZQMMRange.h"
#include "quillset/Qvcc/ZQClasses/ZQTextHelpers.h"
#include "quillset/uitext/Translate.h"

namespace {

String Dec(int n) { return ZQIntText(n); }

String WithoutCarets(String s) {
  s.Replace(L"^", L"");
  return s;
}

// The number at the start of the text as far as its digits go; -1 when it
// does not start with a digit.
int LeadingNumber(const String& text, size_t from = 0) {
  long long v = -1;
  for (size_t i = from; i < text.length(); ++i) {
    const wxUniChar c = text[i];
    if (c < L'0' || c > L'9') break;
    v = (v < 0 ? 0 : v) * 10 + (c.GetValue() - L'0');
    if (v > 1000000000LL) return -1;
  }
  return static_cast<int>(v);
}

// The whole text as a decimal number; -1 when it is not one.
int WholeNumber(const String& text) {
  if (text.empty() || text.find_first_not_of(L"0123456789") != String::npos) return -1;
  return LeadingNumber(text);
}

// An optional "-" and digits; false for any other text.
bool SignedWhole(const String& text, int& out) {
  const bool minus = text.StartsWith(L"-");
  const int n = WholeNumber(minus ? String(text.Mid(1)) : text);
  if (n < 0) return false;
  out = minus ? -n : n;
  return true;
}

bool Contains(const std::vector<int>& list, int v) { return std::find(list.begin(), list.end(), v) != list.end(); }

// Pairs that touch (the end of one plus 1 is the start of another) become one.
std::vector<BookletSheetMap::Range> MergeTouching(std::vector<BookletSheetMap::Range> pairs) {
  bool merged = true;
  while (merged) {
    merged = false;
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

// ---- segments ----

InsertPagination::InsertPagination(int sidesPerSheet, int blankSheets)
    : m_iSidesPerSheet(sidesPerSheet), m_arrLabels(static_cast<size_t>(std::max(0, blankSheets) * 2)) {}

int InsertPagination::CollectLabelsFrom(int start, int n, std::vector<String>& out) const {
  int added = 0;
  for (int i = std::max(0, start); i < GetLabelCount(); ++i, ++added) out.push_back(m_arrLabels[i]);
  return n - added;
}

bool InsertPagination::FindLabel(int page, int& index) const {
  const String want = Dec(page);
  for (int i = 0; i < GetLabelCount(); ++i)
    if (WithoutCarets(m_arrLabels[i]) == want) {
      index = i;
      return true;
    }
  return false;
}

bool InsertPagination::FindSide(int page, int& index) const {
  const String want = Dec(page);
  int printed = 0;
  for (int i = 0; i < GetLabelCount(); ++i) {
    const String label = WithoutCarets(m_arrLabels[i]);
    if (label == want) {
      index = m_iSidesPerSheet == 1 ? printed : i;
      return true;
    }
    if (!m_arrLabels[i].empty()) ++printed;
  }
  return false;
}

bool InsertPagination::DrawPages(StripPainter& p, StripRect& rect, int limit, int startLabel,
                                 std::vector<int>& numbers) const {
  rect.width = kStripCell;
  for (int i = 0; i < GetLabelCount(); ++i) {
    if (rect.x >= limit) return false;
    if (i < startLabel) continue;
    p.Cell(rect);
    String text = m_arrLabels[i];
    if (text.StartsWith(L"^")) {
      p.ChapterMarker(rect.x + 4, rect.y - 1);
      text.Replace(L"^", L"");
    }
    if (!text.empty()) {
      numbers.push_back(LeadingNumber(text));
      p.CentredText(text, rect);
    } else {
      p.DottedBox(StripRect{rect.x + 2, rect.y + 2, rect.width - 4, rect.height - 4});
    }
    p.Line(rect.x + rect.width - 1, rect.y, rect.x + rect.width - 1, rect.y + rect.height - 1);
    rect.x += rect.width;
  }
  return true;
}

bool InsertPagination::DrawSheets(StripPainter& p, StripRect& rect, int limit, int startSide,
                                  std::vector<int>& numbers) const {
  int remaining = GetSheetCount();
  int number = m_iFirstSheet;
  bool record = true;
  if (startSide != 0) {
    const int o = GetSheetOfSide(startSide);
    number += o;
    remaining -= o;
    if (IsCover()) {
      rect.x -= kStripCell * startSide;
    } else if (startSide % 2) {
      rect.x -= kStripCell;
      record = false;
    }
  }
  rect.width = IsCover() ? kStripCell * GetLabelCount() : 2 * kStripCell;
  const int gap = IsCover() ? kStripCoverGap : 0;
  while (rect.x < limit && remaining != 0) {
    if (IsBlank())
      p.BlankSheet(StripRect{rect.x + 1, rect.y + 1, rect.width - 2, rect.height - 2});
    else if (m_iSidesPerSheet == 1)
      p.Cell(rect);
    else
      p.FoldedSheet(rect);
    String text;
    if (IsCover()) {
      const String word = Translate(L"Cover");
      text = IsBlank() ? word : String(Dec(number) + L" " + word);
    } else {
      text = Dec(number);
      if (record && rect.x + rect.width <= limit) numbers.push_back(number);
    }
    p.CentredText(text, rect);
    p.Line(rect.x + rect.width - 1, rect.y, rect.x + rect.width - 1, rect.y + rect.height - 1);
    --remaining;
    rect.x += rect.width + gap;
    ++number;
    record = rect.x + rect.width <= limit;
  }
  return remaining == 0;
}

Pagination::Pagination(int firstPage, int lastPage, int sidesPerSheet, bool chapter) : InsertPagination(sidesPerSheet) {
  for (int page = firstPage; page <= lastPage; ++page) {
    m_arrLabels.push_back(Dec(page));
    if (sidesPerSheet == 1) m_arrLabels.push_back(String());
  }
  if (sidesPerSheet == 2 && m_arrLabels.size() % 2) m_arrLabels.push_back(String());
  if (chapter && !m_arrLabels.empty()) m_arrLabels[0].Prepend(L"^");
}

CoverPagination::CoverPagination(const std::vector<int>& pages, int sidesPerSheet) : InsertPagination(sidesPerSheet) {
  for (int n : pages) m_arrLabels.push_back(n ? Dec(n) : String());
}

String SplitTabNumberText(const String& text, bool& leading, int& count) {
  const int caret = text.Find(L'^');
  const int star = text.Find(L'*');
  leading = caret == 0 || (caret > 0 && star >= 0 && caret == star + 1);
  if (star > 0) {
    const String before = text.Left(static_cast<size_t>(star));
    const String after = text.Mid(static_cast<size_t>(star) + 1);
    const String& countText = leading ? before : after;
    const int n = LeadingNumber(WithoutCarets(countText));
    if (n >= 0) count = n;
    return WithoutCarets(leading ? after : before);
  }
  return WithoutCarets(text);
}

// ---- the map ----

bool BookletSheetMap::ReadDuplex(const String& value) {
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
    layout = {0, 0, 0, 0, 0};
    const String* keys[2] = {&front, &back};
    for (int k = 0; k < 2; ++k) {
      const String& v = *keys[k];
      if (v == L"Side1" || v == L"Both") layout[2 * k] = 1;
      if (v == L"Side2" || v == L"Both") layout[2 * k + 1] = 1;
    }
    layout[4] = spine ? 1 : 0;
  } else {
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

int BookletSheetMap::BackCoverStart() const {
  int set = 0;
  for (size_t i = 2; i < coverLayout.size(); ++i) set += coverLayout[i] ? 1 : 0;
  return GetPageCount() + 1 - set;
}

int BookletSheetMap::GetPageCount() const {
  if (jobPageCount > 0) return jobPageCount;
  if (entriesPageCount > 0) return entriesPageCount;
  return std::max(0, stripRect.width / kStripCell);
}

std::vector<int> BookletSheetMap::BuildCoverPages(int& next, int& last) const {
  if (coverLayout.size() < 2) return {0, 0};
  std::vector<int> pages;
  pages.push_back(coverLayout[0] ? next++ : 0);
  pages.push_back(coverLayout[1] ? next++ : 0);
  if (coverLayout.size() == 5) {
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
  highlightCell = 0;
  UpdateArrowButtons(-1);
}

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
  int s = coverFirst ? 1 : 2;
  int d = next;
  bool chapter = false;
  const int start = d;
  for (int i = start; i <= last + 1; ++i) {
    const bool insert = Contains(insertPositions, i);
    const bool chapterStart = Contains(chapterStarts, i);
    if (!insert && !chapterStart) continue;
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
  if (coverFirst) segments[0]->m_iFirstSheet = s;
  if (viewMode == 1) SplitCoverForPageView();
  sheetCount = coverFirst ? s : s - 1;
  UpdateScrollRange();
  highlightCell = 0;
  selectedNumber = -1;
  UpdateArrowButtons(-1);
  sheetsTabLabel = String::Format(L"%s(%d)", sheetsName.wc_str(), sheetCount);
  pagesTabLabel = String::Format(L"%s(%d)", pagesName.wc_str(), jobPageCount);
  const int sw = (measureTab ? measureTab(sheetsTabLabel) : 0) + 40;
  const int pw = (measureTab ? measureTab(pagesTabLabel) : 0) + 40;
  sheetsTabRect = StripRect{16, 0, sw, 30};
  pagesTabRect = StripRect{16 + sw - 1, 0, pw, 30};
}

std::vector<BookletSheetMap::Range> BookletSheetMap::SplitAtMediaRanges(int from, int to) const {
  std::vector<Range> parts;
  int start = from;
  for (int p = from; p <= to; ++p) {
    const Range* starts = nullptr;
    bool ends = false;
    for (const Range& r : mediaRanges) {
      if (r.first == p && !starts) starts = &r;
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

void BookletSheetMap::AddBodySegments(const std::vector<Range>& parts, int sides, bool chapter, int& sheet) {
  bool mark = chapter;
  auto add = [&](int a, int b, int sidedness) {
    auto seg = std::make_unique<Pagination>(a, b, sidedness, mark);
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
      const int end = std::min(inside->second, part.second);
      add(p, end, other);
      start = end + 1;
      p = end + 1;
    }
    if (start <= part.second) add(start, part.second, sides);
  }
}

void BookletSheetMap::SplitCoverForPageView() {
  if (coverLayout.empty() || segments.empty() || !segments[0]->IsCover()) return;
  InsertPagination& cover = *segments[0];
  if (cover.GetLabelCount() <= 2) return;
  std::vector<String> rest(cover.m_arrLabels.begin() + 2, cover.m_arrLabels.end());
  cover.m_arrLabels.resize(2);
  if (coverLayout.size() == 5 && coverLayout[4] && !rest.empty()) std::rotate(rest.begin(), rest.begin() + 1, rest.end());
  auto back = std::make_unique<CoverPagination>(cover.m_iSidesPerSheet);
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
    int p = -1;
    if (!SignedWhole(pageText, p)) p = -1;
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
      String text;
      if (p == firstBody && !leading)
        text = L"^01";
      else if (p == backStart && leading)
        text = L"-1^";
      setPositionText(e, text);
    }
    for (int c = 0; c < count && c < 10000; ++c)
      positions.insert(std::upper_bound(positions.begin(), positions.end(), p), p);
  }
  if (positions != insertPositions) {
    insertPositions = positions;
    return true;
  }
  const int pages = std::max(jobPageCount, pageCount);
  if (pages != entriesPageCount) {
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
    const int n = WholeNumber(item);
    if (n >= 0) starts.push_back(n);
  }
  if (starts == chapterStarts) return false;
  chapterStarts = starts;
  return true;
}

void BookletSheetMap::AddEntryTexts(const String& positions, const String& displayText, int k) {
  for (const wxString& item : wxSplit(positions, L',', 0)) {
    if (item.Find(L'^') == wxNOT_FOUND) {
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
      pageText = Dec(p);
    } else if (pageText.StartsWith(L"-")) {
      p = BackCoverStart();
      leading = true;
      minus = true;
      pageText = Dec(p);
    } else {
      p = std::max(0, LeadingNumber(pageText));
    }
    int o = FindInsertAt(p, static_cast<size_t>(std::max(0, k + c))) - (minus ? 1 : 0);
    for (int a = std::min(c, 10000); a >= 1; --a) {
      entryTexts.push_back(displayText);
      entryLabels.push_back(String::Format(L"%d%s %s", o + a, leading ? L"^" : L"", pageText.wc_str()));
    }
  }
}

int BookletSheetMap::EntryOfText(int t) const {
  int entry = -1;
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
  highlightCell = -2;
  UpdateArrowButtons(previous);
  Repaint();
}

void BookletSheetMap::SelectCurrentEntryRange() {
  if (currentText < 0 || currentText >= static_cast<int>(entryTexts.size())) return;
  const String& text = entryTexts[currentText];
  String label = entryLabels[currentText];
  if (label.empty()) {
    SelectPage(LeadingNumber(text));
    return;
  }
  int n = LeadingNumber(label);
  if (n < 0) n = 1;
  const bool before = label.Find(L'^') != wxNOT_FOUND;
  label.Replace(L"^", L"");
  const int blank = label.Find(L' ');
  int page = blank == wxNOT_FOUND ? -1 : LeadingNumber(label, static_cast<size_t>(blank) + 1);
  if (before) {
    if (page < 0) page = entriesPageCount;
  } else {
    page = (page < 0 ? entriesPageCount : page) + 1;
  }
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
  if (currentText < 0) currentText = n ? 0 : -1;
  UpdateEntryButtons();
  SelectCurrentEntryRange();
  Repaint();
}

int BookletSheetMap::TotalCells() const {
  int total = 0;
  for (const auto& s : segments) total += s->GetLabelCount();
  return total;
}

int BookletSheetMap::FindSegmentOfCell(int& sideOffset) const {
  int before = 0;
  for (size_t i = 0; i < segments.size(); ++i) {
    const int n = segments[i]->GetLabelCount();
    if (firstCell >= before && firstCell < before + n) {
      sideOffset = firstCell - before;
      return static_cast<int>(i);
    }
    before += n;
  }
  return -1;
}

bool BookletSheetMap::SheetToCell(int sheet, int& cell) const {
  if (sheet <= 0) {
    cell = -1;
    return false;
  }
  int sum = 0;
  for (const auto& s : segments) {
    if (sheet >= s->m_iFirstSheet && sheet < s->m_iFirstSheet + s->GetSheetCount()) {
      cell = sum + 2 * (sheet - s->m_iFirstSheet);
      return true;
    }
    sum += s->GetLabelCount();
  }
  cell = sum;
  return false;
}

int BookletSheetMap::PageToCell(int page) const {
  if (segments.empty()) return -1;
  int index = 0;
  if (segments.front()->IsCover() && segments.front()->FindLabel(page, index)) return index;
  if (segments.size() > 1 && segments.back()->IsCover() && segments.back()->FindLabel(page, index)) {
    int others = 0;
    for (size_t i = 0; i + 1 < segments.size(); ++i) others += segments[i]->GetLabelCount();
    return index + others;
  }
  for (const auto& s : segments) {
    int i = 0;
    if (!s->FindSide(page, i)) continue;
    const int sps = std::max(1, s->m_iSidesPerSheet);
    const int side = i % sps;
    const int sheet = s->IsCover() ? s->m_iFirstSheet - (coverFirst ? 1 : 0) : s->m_iFirstSheet + i / sps;
    if (sheet <= 0) return -1;
    int cell = -1;
    SheetToCell(sheet, cell);
    return cell + side;
  }
  return -1;
}

int BookletSheetMap::PageToSheet(int page, int* side) const {
  for (const auto& s : segments) {
    int i = 0;
    if (!s->FindSide(page, i)) continue;
    const int sps = std::max(1, s->m_iSidesPerSheet);
    if (side) *side = i % sps;
    return s->IsCover() ? s->m_iFirstSheet - (coverFirst ? 1 : 0) : i / sps + s->m_iFirstSheet;
  }
  return -1;
}

bool BookletSheetMap::SelectPage(int page) {
  const int cell = PageToCell(page);
  if (cell == -1 || !UpdateArrowButtons(cell)) return false;
  selectedNumber = page;
  selectionKind = 1;
  ScrollToCell(cell, page);
  Repaint();
  return true;
}

bool BookletSheetMap::SelectSheet(int sheet) {
  int cell = -1;
  const bool found = SheetToCell(sheet, cell);
  if (cell == -1) return false;
  if (!found) {
    cell -= sidesPerSheet;
    if (cell < 0) return false;
  }
  selectionKind = 0;
  selectedNumber = sheet;
  if (UpdateArrowButtons(cell)) {
    ScrollToCell(cell, sheet);
    Repaint();
  }
  return true;
}

int BookletSheetMap::ScrollRangeCells() const {
  return scrollShown ? (scrollVirtualWidth + kStripCell - 1) / kStripCell : 0;
}

void BookletSheetMap::ScrollToCell(int cell, int number) {
  const std::vector<int>& shown = selectionKind == 1 ? pagesDrawn : sheetsDrawn;
  if (Contains(shown, number)) return;
  if (!scrollShown) return;
  int target = cell - stripRect.width / (2 * kStripCell);
  if (selectionKind == 0 && target % 2) target -= 1;
  target = std::min(target, ScrollRangeCells() - stripRect.width / kStripCell);
  target = std::max(target, 0);
  scrollPosition = target;
  ScrollTo(target);
}

void BookletSheetMap::ScrollTo(int cell) {
  if (firstCell == cell) return;
  firstCell = cell;
  Repaint();
}

bool BookletSheetMap::UpdateArrowButtons(int cell) {
  if (cell == highlightCell) return false;
  highlightCell = cell;
  if (viewMode == selectionKind) {
    int first = 1, last = sheetCount;
    if (viewMode == 1) {
      last = GetPageCount();
    } else if (coverFirst) {
      first = sheetCount;
      last = sheetCount - 1;
    }
    arrows.first = selectedNumber != first;
    arrows.previous = selectedNumber != -1 && selectedNumber != first;
    arrows.next = selectedNumber != -1 && selectedNumber != last;
    arrows.last = selectedNumber != last;
  } else {
    arrows.first = arrows.last = true;
    arrows.previous = arrows.next = false;
  }
  return true;
}

void BookletSheetMap::UpdateScrollRange() {
  const int total = 12 + kStripCell * TotalCells();
  scrollShown = stripRect.width < total;
  scrollVirtualWidth = scrollShown ? total - 13 : 0;
  if (!scrollShown) scrollPosition = 0;
}

void BookletSheetMap::OnArrow(Arrow arrow) {
  int prev = selectedNumber - 1, next = selectedNumber + 1;
  int first = 1, last = viewMode == 1 ? GetPageCount() : sheetCount;
  if (viewMode == 0 && coverFirst) {
    first = sheetCount;
    last = sheetCount - 1;
    if (selectedNumber == 1) prev = sheetCount;
    if (selectedNumber == sheetCount) next = 1;
  }
  const int target = arrow == kFirst ? first : arrow == kPrevious ? prev : arrow == kNext ? next : last;
  const int limit = viewMode == 1 ? GetPageCount() : sheetCount;
  if (target <= 0 || target > limit) return;
  selectedNumber = target;
  if (viewMode == 1)
    SelectPage(target);
  else
    SelectSheet(target);
}

void BookletSheetMap::OnNumberEnter(const String& text) {
  if (text.empty()) return;
  const int n = WholeNumber(text);
  if (viewMode != selectionKind) highlightCell = -1;
  const int limit = viewMode == 1 ? GetPageCount() : sheetCount;
  if (n <= 0 || n > limit) return;
  selectedNumber = n;
  if (viewMode == 1)
    SelectPage(n);
  else
    SelectSheet(n);
}

bool BookletSheetMap::SwitchView(int view) {
  if (view == viewMode) return false;
  if (view == 0) {
    highlightCell = -1;
    JoinCoverForSheetView();
  } else {
    highlightCell = selectedNumber;
    SplitCoverForPageView();
  }
  const int previous = highlightCell;
  const int entry = EntryOfText(currentText);
  const bool selecting = currentText != -1 && entry >= 0;
  if (selecting) SelectEntry(entry);
  highlightCell = -2;
  if (view != selectionKind) selectedNumber = -1;
  viewMode = view;
  if (!selecting) selectionKind = view;
  UpdateArrowButtons(previous);
  Repaint();
  return true;
}

bool BookletSheetMap::DragTo(int x) {
  if (dragStartX == 0) return false;
  const int d = dragStartX - x;
  if (std::abs(d) < kStripCell || !scrollShown) return false;
  dragStartX = x;
  const int target = std::max(0, firstCell + d / kStripCell);
  if (target > ScrollRangeCells() - stripRect.width / kStripCell) return false;
  scrollPosition = target;
  ScrollTo(target);
  return true;
}

void BookletSheetMap::DrawRow(StripPainter& painter, bool sheetsRow, int y) {
  StripRect rect{0, y, stripRect.width, 60};
  int offset = 0;
  int index = FindSegmentOfCell(offset);
  std::vector<int>& drawn = sheetsRow ? sheetsDrawn : pagesDrawn;
  drawn.clear();
  if (index < 0) {
    index = 0;
    offset = 0;
  }
  for (size_t i = static_cast<size_t>(index); i < segments.size(); ++i) {
    const InsertPagination& s = *segments[i];
    const int start = i == static_cast<size_t>(index) ? offset : 0;
    const bool more = sheetsRow ? s.DrawSheets(painter, rect, stripRect.width, start, drawn)
                                : s.DrawPages(painter, rect, stripRect.width, start, drawn);
    if (!sheetsRow && s.IsCover()) rect.x += kStripCoverGap;
    if (!more) break;
  }
  if (highlightCell < 0 || (sheetsRow ? selectionKind != 0 : selectionKind != 1)) return;
  int x = (highlightCell - firstCell) * kStripCell;
  if (firstCell < highlightCell && firstCell < 2) x += kStripCoverGap;
  int width = kStripCell;
  if (sheetsRow) {
    width = 2 * kStripCell;
    if (!segments.empty() && segments[0]->IsCover() && highlightCell == 0)
      width = kStripCell * segments[0]->GetLabelCount();
  }
  painter.SelectionFrame(StripRect{x, y, width, 60});
}

bool BookletSheetMap::GetCellText(int row, int cell, String& out) const {
  if (row != 0 && row != 1) return false;
  int offset = 0, before = 0, index = -1;
  for (size_t i = 0; i < segments.size(); ++i) {
    const int n = segments[i]->GetLabelCount();
    if (cell >= before && cell < before + n) {
      index = static_cast<int>(i);
      offset = cell - before;
      break;
    }
    before += n;
  }
  if (index < 0 || cell < 0) return false;
  const InsertPagination& s = *segments[index];
  if (row == viewMode) {
    const int sheet = s.m_iFirstSheet + (offset ? s.GetSheetOfSide(offset) : 0);
    if (sheet == -1) return false;
    out = sheet == 0 ? String(L" ") : Dec(sheet);
    return true;
  }
  const String& label = s.m_arrLabels[offset];
  const int n = label.StartsWith(L"^") ? 0 : LeadingNumber(label);
  out = n <= 0 ? String(L" ") : Dec(n);
  return true;
}
