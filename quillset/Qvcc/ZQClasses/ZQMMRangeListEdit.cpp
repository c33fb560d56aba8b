// Range editing of a list's entries and the per-page values of one setting.
#include "quillset/Qvcc/ZQClasses/ZQMMRange.h"
#include "quillset/Qvcc/ZQClasses/ZQMMRangeList.h"
#include "quillset/Qvcc/ZQClasses/ZQTextHelpers.h"

namespace {

bool IsTabInsertType(const String& type) { return type == L"TabInsert" || type == L"TabPage"; }

// A wholly decimal item, else 0.
int32_t ReadIndexItem(const String& item) {
  if (item.empty()) return 0;
  for (size_t i = 0; i < item.length(); ++i)
    if (item[i] < '0' || item[i] > '9') return 0;
  return ReadLeadingInt(item);
}

}  // namespace

// The constructor puts its range text into m_szPaperRange, so it gets an empty one here and the
// text goes in through SetActiveRangeText instead. The returned index can lie before the last
// entry, because PlaceAtEnd keeps closing padding at the end.
int32_t ZQMMRangeList::AppendEntry(int32_t kind, const std::vector<StringPair>& settings, const String& text) {
  std::unique_ptr<ZQMMSetting> entry(new ZQMMSetting(kind, settings, String(), true, 1));
  SetActiveRangeText(*entry, text);
  entry->m_iEntryID = TakeNextEntryId();
  return PlaceAtEnd(std::move(entry));
}

// Adds at the end, except that back cover padding already standing last stays last. With five
// entries whose last is such padding, a new entry gets index 4 and the padding moves to 5; further
// padding goes behind it at 5.
int32_t ZQMMRangeList::PlaceAtEnd(std::unique_ptr<ZQMMSetting> entry) {
  auto isPad = [](const ZQMMSetting* e) { return e && e->HasSettingValue(L"*Padding", L"BackCover"); };
  ZQMMEntryList& own = m_vEntries.Own();
  const size_t at = !own.empty() && isPad(own.back().get()) && !isPad(entry.get()) ? own.size() - 1 : own.size();
  // These facts are read before the insert, since std::move leaves entry null afterwards.
  const bool competing = entry && IsCompetingTab(*entry);
  const bool range = entry && entry->m_iKind == MMPageRange;
  const bool pad = isPad(entry.get());
  m_bPadAdded = m_bPadAdded || pad;
  m_bPadSeen = m_bPadSeen || pad;
  // The entry goes in as the list's own: the competing texts' index follows
  // it as AddEntry keeps it.
  own.insert(own.begin() + static_cast<std::ptrdiff_t>(at), std::move(entry));
  // A page range is noted in the competitor index at its place. Another competing entry marks that
  // index as no longer valid.
  if (range)
    NoteAddedRange(static_cast<int32_t>(at));
  else if (competing)
    m_Competitors.valid = false;
  return static_cast<int32_t>(at);
}

// Returns the index of the entry that holds the settings, even when AddRangeToEntry takes nothing,
// as with an empty text. The base matters just for a new entry.
int32_t ZQMMRangeList::FindOrAddBySettings(int32_t kind, const std::vector<StringPair>& settings,
                                           const String& text, int32_t base) {
  const int32_t found = FindEntryBySettings(kind, settings);
  if (found >= 0) {
    AddRangeToEntry(found, text);
    return found;
  }
  return AppendEntryFrom(kind, settings, text, base);
}

// A new entry starts from the settings of the base entry, and the given ones override or extend
// them. Base {A=1, B=2} with {B=3, C=4} gives {A=1, B=3, C=4}. Without an entry at base the given
// settings are used alone.
int32_t ZQMMRangeList::AppendEntryFrom(int32_t kind, const std::vector<StringPair>& settings, const String& text,
                                       int32_t base) {
  std::vector<StringPair> s = settings;
  if (const ZQMMSetting* b = GetEntry(base)) {
    s = b->m_vSettings;
    for (const StringPair& p : settings)
      if (!SetPairValue(s, p)) s.push_back(p);
  }
  return AppendEntry(kind, s, text);
}

// The id is both input and output. For a cover the caller may propose an id, and the entry adopts
// it if it is free; otherwise the id the entry really has is written back, or -1 when there is no
// entry. An index of -1 leaves the caller's value as it was.
void ZQMMRangeList::ExchangeEntryId(int32_t kind, int32_t index, int32_t* id) {
  if (index == -1 || !id) return;
  ZQMMSetting* e = GetEntry(index);
  if (kind == MMFrontCover || kind == MMBackCover) {
    const int32_t given = *id;
    const int32_t firstId = m_vEntries.empty() || !m_vEntries[0] ? -1 : m_vEntries[0]->m_iEntryID;
    // An id equal to that of the first entry is not adopted; the call then just reports the
    // cover's own id.
    if (given != firstId) {
      if (!e) {
        *id = -1;
        return;
      }
      // The cover takes the caller's id unless another entry holds it
      // already; ids are never negative, so -3 and -4 keep naming the covers.
      const int32_t holder = given < 0 ? -1 : FindEntryById(given);
      if (given >= 0 && (holder < 0 || holder == index)) {
        e->m_iEntryID = given;
        // The counter moves past an adopted id, so that TakeNextEntryId does not hand it out
        // again: adopting 12 while the counter is at 5 sets it to 13. At INT32_MAX it stays put
        // instead of overflowing.
        if (given >= m_iNextEntryID) m_iNextEntryID = given < INT32_MAX ? given + 1 : INT32_MAX;
        return;
      }
    }
  }
  *id = e ? e->m_iEntryID : -1;
}

// Returns false and leaves the entry unchanged for a missing entry, an empty text, a cover, or
// insertion points beyond the bound.
bool ZQMMRangeList::AddRangeToEntry(int32_t index, const String& text) {
  ZQMMSetting* e = GetEntry(index);
  if (!e || text.empty() || e->m_iKind == MMFrontCover || e->m_iKind == MMBackCover) return false;
  const ZQMMRange range;
  const bool separate = e->IsInsertWithoutContent();
  if (separate) {
    // Insertion points are listed one by one: the list stays within the bound.
    std::vector<ZQRangePair> pairs;
    // Both texts are parsed into the same vector, so the bound applies to their sum before
    // anything is merged.
    range.ParseRangeText(GetActiveRangeText(*e), pairs, false);
    range.ParseRangeText(text, pairs, false);
    if (ZQMMRange::CountPages(pairs) > ZQMMRange::kMaxPages) return false;
  }
  SetActiveRangeText(*e, range.MergePages(GetActiveRangeText(*e), text, separate));
  return true;
}

// Each comma ends an item, and the loop also runs once for the text after the last comma. So
// "1,,3" gives 1, 0, 3, and an empty text gives a single 0.
std::vector<int32_t> ZQMMRangeList::ReadEntryIndexes(const String& indexes) {
  std::vector<int32_t> out;
  size_t start = 0;
  while (start <= indexes.length()) {
    size_t comma = indexes.find(',', start);
    if (comma == String::npos) comma = indexes.length();
    out.push_back(ReadIndexItem(indexes.Mid(start, comma - start)));
    start = comma + 1;
  }
  return out;
}

void ZQMMRangeList::SplitOffRange(const String& text, const String& indexes, ZQMMEntryList& out) {
  SplitOffRange(text, ReadEntryIndexes(indexes), out);
}

// Moves the named range out of each listed entry into out. If the entry has other pages too, it
// keeps them and its id, while a copy with a new id takes the text.
void ZQMMRangeList::SplitOffRange(const String& text, const std::vector<int32_t>& indexes, ZQMMEntryList& out) {
  for (const int32_t index : indexes) {
    // An index outside the list or an emptied slot is passed over.
    ZQMMSetting* e = GetEntry(index);
    if (!e) continue;
    // The texts are compared as written, not as page sets: "1-3" against "1,2,3" takes the copying
    // branch.
    if (GetActiveRangeText(*e) != text) {
      std::unique_ptr<ZQMMSetting> copy(new ZQMMSetting(*e));
      String rest = GetActiveRangeText(*e);
      e->RemovePagesFromText(text, rest);
      SetActiveRangeText(*e, rest);
      SetActiveRangeText(*copy, text);
      copy->m_iEntryID = TakeNextEntryId();
      out.push_back(std::move(copy));
    } else {
      // The whole entry moves with its id and leaves a null slot, so the remaining indexes still
      // fit. An index listed twice finds the null and is passed over. RebuildEntriesAt closes the
      // gaps later.
      out.push_back(std::move(m_vEntries[static_cast<size_t>(index)]));
    }
  }
}

// Appends one "range=value" line for each page range entry that has a concrete value for the key,
// with later entries written first. Tab inserts and wildcard values are passed over.
bool ZQMMRangeList::ExtractKeyRanges(String& out, const String& key) {
  std::vector<StringPair> base;
  if (const ZQMMSetting* d = FindDefaultEntry(MMPageRange)) base = d->m_vSettings;
  // Walking backwards keeps the indexes still to be visited valid when RemoveEntryAt shortens the
  // list.
  for (size_t i = m_vEntries.size(); i-- > 0;) {
    const ZQMMSetting* e = m_vEntries[i].get();
    if (!e || e->m_iKind != MMPageRange || IsTabInsertType(e->GetSetting(L"*Type"))) continue;
    std::vector<StringPair> s = e->m_vSettings;
    const String value = FindPairValue(s, key);
    if (value.empty() || ZQMMSetting::IsWildcard(value)) continue;
    // The page range, or the main range when there is none; an entry without
    // either is neither written nor dropped.
    const String& range = e->m_szPageRange.empty() ? e->m_szPaperRange : e->m_szPageRange;
    if (range.empty()) continue;
    out += String::Format(L"%s%s=%s", out.empty() ? L"" : L"\n", range.wc_str(), value.wc_str());
    // The wildcard is set in the copy s, as a test: if the entry then equals the defaults, the key
    // was all that set it apart and the entry goes. Otherwise it stays with its value intact.
    SetPairValue(s, StringPair(key, L"*"));
    if (ZQMMSetting::AreSettingsEqual(s, base)) RemoveEntryAt(static_cast<int32_t>(i));
  }
  return true;
}

// Hands the comma-separated values to the pages in order, and the last value serves the pages left
// over: pages "1-4" with "A,B" give A to page 1 and B to pages 2, 3 and 4. Page range mode is
// forced on while it runs, and the caller's mode is restored on both ways out.
bool ZQMMRangeList::ApplyKeyValuesToPages(const String& pageText, const StringPair& pair, bool pageIsSheet) {
  const bool mode = m_bPageRangeMode;
  m_bPageRangeMode = true;
  ZQMMRange range;
  std::vector<ZQRangePair> pairs;
  range.ParseRangeText(pageText, pairs, false);
  // Each page takes its own value: a text naming more pages than that is refused.
  if (ZQMMRange::CountDistinctPages(pairs) > kMaxExpandedPages) {
    m_bPageRangeMode = mode;
    m_iLastCheckCode = kRangeBeyondLimit;
    return false;
  }
  std::vector<int32_t> pages;
  ZQMMRange::ExpandToPages(pairs, pages);
  const String& values = pair.value;
  size_t from = 0;  // the values not yet taken start here
  for (int32_t p : pages) {
    const size_t comma = values.find(',', from);
    const String v = comma == String::npos ? String(values.Mid(from)) : String(values.Mid(from, comma - from));
    const String number = String::Format(L"%d", p);
    // The search is repeated for each page, because earlier passes may have added entries or
    // changed their ranges. A page range entry is preferred to a tab range.
    int32_t found = FindEntryForNumber(static_cast<uint32_t>(p), MMPageRange);
    if (found < 0) found = FindEntryForNumber(static_cast<uint32_t>(p), MMTabRange);
    ZQMMSetting* e = GetEntry(found);
    String sheet = pageIsSheet ? number : String();
    std::vector<StringPair> s;
    bool done = false;
    if (e) {
      s = e->m_vSettings;
      const String current = FindPairValue(s, pair.key);
      if (!current.empty() && current == v) {
        done = true;
      } else {
        // The old value is taken out of the copied settings here, and the new pair is appended
        // further down, so the key does not appear twice.
        KeyValuePairList list(s.begin(), s.end());
        list.RemoveAll(pair.key, false);
        s.assign(list.begin(), list.end());
        std::vector<ZQRangePair> pagePairs, sheetPairs;
        range.ParseRangeText(e->m_szPageRange, pagePairs, false);
        range.ParseRangeText(e->m_szPaperRange, sheetPairs, false);
        std::vector<int32_t> pageList, sheetList;
        // Both ranges are expanded before the page is removed, because its position in the old
        // page list tells which sheet belongs to it.
        ZQMMRange::ExpandToPages(pagePairs, pageList);
        ZQMMRange::ExpandToPages(sheetPairs, sheetList);
        if (e->RemovePagesFromText(number, e->m_szPageRange)) {
          size_t k = 0;
          while (k < pageList.size() && pageList[k] != p) ++k;
          // Page and sheet ranges run in parallel. With pages "5-7" and sheets "1-3", page 6 is at
          // position 1, so sheet 2 moves along with it and sheets 1 and 3 stay.
          if (k < sheetList.size()) {
            sheet = IntToString(sheetList[k]);
            sheetList.erase(sheetList.begin() + static_cast<std::ptrdiff_t>(k));
            e->m_szPaperRange = ZQMMRange::FormatPageList(sheetList, false);
          }
        }
      }
    }
    if (!done) {
      s.push_back(StringPair(pair.key, v));
      int32_t same = -1;
      for (size_t i = 0; i < m_vEntries.size() && same < 0; ++i)
        if (m_vEntries[i] && m_vEntries[i]->m_iKind == MMPageRange &&
            ZQMMSetting::AreSettingsEqual(m_vEntries[i]->m_vSettings, s))
          same = static_cast<int32_t>(i);
      if (same < 0)
        AppendEntry(MMPageRange, s, number);
      else
        AddRangeToEntry(same, number);
      if (!sheet.empty()) {
        // With the mode off, the sheet number goes to the main range of the entry that has just
        // received the page, which is found again by its settings. The mode must be on again
        // before the next page.
        m_bPageRangeMode = false;
        FindOrAddBySettings(MMPageRange, s, sheet, -1);
        m_bPageRangeMode = true;
      }
    }
    if (comma != String::npos) from = comma + 1;
  }
  m_bPageRangeMode = mode;
  return true;
}
