// Document entries: finish sets, the numbered subset-finishing keys, ranges
// taken by entry id, and the expansion of overlapping finishing ranges.
#include "quillset/Qvcc/ZQClasses/ZQMMFinishing.h"
#include "quillset/Qvcc/ZQClasses/ZQMMRange.h"
#include "quillset/Qvcc/ZQClasses/ZQMMRangeList.h"
#include "quillset/Qvcc/ZQClasses/ZQTextHelpers.h"

namespace {

bool HasKey(const std::vector<StringPair>& list, const String& key) {
  for (const StringPair& p : list)
    if (p.key == key) return true;
  return false;
}

// Leading decimal digits, 0 when there are none.
int32_t ReadId(const String& text) { return ReadLeadingInt(text); }

}  // namespace

// The settings decide the kind: a single finishing key makes it a document entry. When nothing
// matches and add is false, id keeps the caller's value. The result is 1 in each case, so callers
// have to look at id.
int32_t ZQMMRangeList::FindOrAddFinishEntry(int32_t& id, const std::vector<StringPair>& settings, bool add) {
  int32_t kind = MMPageRange;
  if (Finishing())
    for (const StringPair& p : settings)
      if (Finishing()->GetFinishKind(p.key) != FinishKindNone) kind = MMDocument;
  int32_t index = FindEntryBySettings(kind, settings);
  if (index >= 0) {
    id = GetEntryId(index);
  } else if (add) {
    AddEntry(kind, settings, String(), false, 1);
    // The new entry is looked up again by its settings, as its place is needed to read the id. If
    // the lookup finds none, id becomes -1.
    index = FindEntryBySettings(kind, settings);
    id = index >= 0 ? GetEntryId(index) : -1;
  }
  return 1;
}

// Takes the pairs two at a time: the first holds the main text and the id, the second has the page
// text as its key, and its value is not read. A last pair without a partner is ignored.
bool ZQMMRangeList::ApplyDocumentRangePairs(const std::vector<StringPair>& pairs) {
  for (size_t i = 0; i + 1 < pairs.size(); i += 2) {
    const String& mainText = pairs[i].key;
    const String& pageText = pairs[i + 1].key;
    const int32_t id = ReadId(pairs[i].value);
    int32_t target;
    // The id -1 names no entry. With two empty texts it becomes target -1, which clears the ranges
    // of all document entries; with some text it stands for the entry at index 0. Another id that
    // is not found skips its two pairs.
    if (id == -1)
      target = mainText.empty() && pageText.empty() ? -1 : 0;
    else if ((target = FindEntryById(id)) < 0)
      continue;
    SetDocumentEntryRanges(target, pageText, mainText);
  }
  return true;
}

bool ZQMMRangeList::AppendRangesById(const std::vector<StringPair>& pairs) {
  // One map serves all pairs, since adding a range changes neither ids nor places.
  const std::unordered_map<int32_t, int32_t> at = IndexById();
  for (const StringPair& p : pairs) {
    const int32_t index = FindEntryById(ReadId(p.value), at);
    if (index >= 0) AddRangeToEntry(index, p.key);
  }
  return true;
}

// Clears the text of the active range mode and sets the insert position back to before. Document
// entries and covers keep theirs.
void ZQMMRangeList::ClearRangeTexts() {
  for (auto& e : m_vEntries) {
    if (!e || e->m_iKind == MMDocument || e->m_iKind == MMFrontCover || e->m_iKind == MMBackCover) continue;
    e->m_bInsertBefore = true;
    SetActiveRangeText(*e, String());
  }
}

// The clearing has to come first: the ranges are then built up from nothing, and an entry that no
// pair names ends with an empty active range.
bool ZQMMRangeList::ResetRangesById(const std::vector<StringPair>& pairs) {
  ClearRangeTexts();
  return AppendRangesById(pairs);
}

// In each pair the key is the range to split off and the value lists the entry indexes it is taken
// from.
bool ZQMMRangeList::RebuildEntries(const std::vector<StringPair>& pairs) {
  std::vector<std::pair<String, std::vector<int32_t>>> splits;
  splits.reserve(pairs.size());
  for (const StringPair& p : pairs) splits.emplace_back(p.key, ReadEntryIndexes(p.value));
  RebuildEntriesAt(splits);
  return true;
}

// Splits ranges off and puts the results behind the remaining entries, in split order. With A at
// "1-5" and B at "6", the splits "2" from index 0 and "6" from index 1 leave A without page 2,
// followed by a copy of A for page 2, and then B itself.
void ZQMMRangeList::RebuildEntriesAt(const std::vector<std::pair<String, std::vector<int32_t>>>& splits) {
  ZQMMEntryList moved;
  // All splits run before any slot is erased, because their indexes refer to the list as it was at
  // the start.
  for (const auto& split : splits) SplitOffRange(split.first, split.second, moved);
  for (size_t i = m_vEntries.size(); i-- > 0;)
    if (!m_vEntries[i]) m_vEntries.erase(m_vEntries.begin() + static_cast<std::ptrdiff_t>(i));
  for (auto& e : moved) m_vEntries.push_back(std::move(e));
}

// Writes the labels of each document entry that has a range, followed by its settings. With
// withIds the entry's own settings are written as stored; without it they come from
// DocumentSettings.
bool ZQMMRangeList::WriteFinishSets(std::vector<StringPair>& out, bool withIds) const {
  for (size_t i = 0; i < m_vEntries.size(); ++i) {
    const ZQMMSetting* e = m_vEntries[i].get();
    if (!e || e->m_iKind != MMDocument || (e->m_szPaperRange.empty() && e->m_szPageRange.empty())) continue;
    std::vector<StringPair> labels;
    WriteEntryLabels(MMDocument, labels, e->m_szPaperRange, e->m_szPageRange, e->m_bInsertBefore, withIds,
                     static_cast<int32_t>(i), e->GetInsertCount());
    out.insert(out.end(), labels.begin(), labels.end());
    std::vector<StringPair> settings = withIds ? e->m_vSettings : DocumentSettings(static_cast<int32_t>(i));
    NormalizeTabInsertPairs(settings);
    out.insert(out.end(), settings.begin(), settings.end());
  }
  return true;
}

// Writes numbered keys for the finishing and ranges of the document entries. Staples, folds,
// punches and ranges each have their own counter: two stapled entries with pages "1-3" and "4-6"
// get staple numbers 0 and 1, whatever their places in the list.
bool ZQMMRangeList::WriteFinishKeys(std::vector<StringPair>& out) const {
  int32_t staples = 0, folds = 0, punches = 0, ranges = 0;
  for (size_t i = 0; i < m_vEntries.size(); ++i) {
    const ZQMMSetting* e = m_vEntries[i].get();
    if (!e || e->m_iKind != MMDocument) continue;
    const String& pages = e->m_szPageRange;
    // An entry for all pages ("*") gets no finishing key, but it still takes a range number below.
    if (!pages.empty() && pages != L"*" && Finishing()) {
      // The three flags limit an entry to one key of each kind, so several staple settings in one
      // entry use up a single number.
      bool staple = false, fold = false, punch = false;
      for (const StringPair& p : DocumentSettings(static_cast<int32_t>(i))) {
        const int32_t kind = Finishing()->GetFinishKind(p.key);
        if (kind == FinishKindStaple && !staple) {
          out.push_back(StringPair(Finishing()->GetFinishSetKey(p.key, staples++), pages));
          staple = true;
        } else if (kind == FinishKindFold && !fold) {
          out.push_back(StringPair(Finishing()->GetFinishSetKey(p.key, folds++), pages));
          fold = true;
        } else if (kind == FinishKindPunch && !punch) {
          out.push_back(StringPair(Finishing()->GetFinishSetKey(p.key, punches++), pages));
          punch = true;
        }
      }
    }
    // Entries without page text take no number, so the range numbers have no gaps. The page text
    // goes out under SheetRange and the main text under PageRange; without a main text, an insert
    // position is written in its place.
    if (!pages.empty()) {
      const String n = IntToString(ranges++);
      String mainText = e->m_szPaperRange;
      if (mainText.empty()) {
        mainText = L"Insert";
        if (Finishing()) mainText += Finishing()->GetInsertPositionInEntry(static_cast<int32_t>(i), m_vEntries);
      }
      out.push_back(StringPair(L"SheetRange" + n, pages));
      out.push_back(StringPair(L"PageRange" + n, mainText));
    }
  }
  // Fills up with empty values, so that each number below the entry count has all five keys. Keys
  // already in out, including those the caller put there, are left alone.
  for (size_t n = 0; n < m_vEntries.size(); ++n) {
    const String number = IntToString(static_cast<int32_t>(n));
    for (const String& key : {ZQMMFinishing::GetStapleSetKey(static_cast<int32_t>(n)),
                              ZQMMFinishing::GetPunchSetKey(static_cast<int32_t>(n)),
                              ZQMMFinishing::GetFoldSetKey(static_cast<int32_t>(n)), String(L"PageRange" + number),
                              String(L"SheetRange" + number)})
      if (!HasKey(out, key)) out.push_back(StringPair(key, String()));
  }
  return true;
}

// Gives pages to one document entry and takes them from the others. Index -1 clears the ranges of
// all document entries, and two empty texts clear those of the target. Returns false when the
// index does not name a document entry.
bool ZQMMRangeList::SetDocumentEntryRanges(int32_t index, const String& pageText, const String& mainText) {
  if (index == -1) {
    for (auto& e : m_vEntries) {
      if (!e || e->m_iKind != MMDocument) continue;
      e->m_szPaperRange.clear();
      e->m_szPageRange.clear();
    }
    return true;
  }
  ZQMMSetting* target = GetEntry(index);
  if (!target || target->m_iKind != MMDocument) return false;
  if (pageText.empty() && mainText.empty()) {
    target->m_szPaperRange.clear();
    target->m_szPageRange.clear();
    return true;
  }
  ZQMMRange range;
  range.m_uLastNumber = static_cast<uint32_t>(m_iPageLimit);
  // The pages are removed from every document entry, the target included, and then added to the
  // target, so no two of them claim the same page. With A at "1-5" and B at "6-9", giving "4-7" to
  // B leaves A with 1-3 and B with 4-9.
  for (auto& e : m_vEntries) {
    if (!e || e->m_iKind != MMDocument) continue;
    e->m_szPageRange = range.RemoveRanges(pageText, e->m_szPageRange, false);
    e->m_szPaperRange = range.RemoveRanges(mainText, e->m_szPaperRange, false);
  }
  target->m_szPageRange = range.AddRanges(pageText, target->m_szPageRange);
  target->m_szPaperRange = range.AddRanges(mainText, target->m_szPaperRange);
  return true;
}

// Resolves overlaps between document entries and other entries: shared pages get an entry with the
// settings of both, and what remains is split into one entry per item. The list itself is cut up
// on the way and put back from saved at the end, so pointers to its entries do not outlast the
// call.
void ZQMMRangeList::ExpandSubsetFinishing(ZQMMEntryList& out) {
  ZQMMEntryList saved;
  CopyEntries(saved, m_vEntries);
  ZQMMRange range;
  range.m_uLastNumber = static_cast<uint32_t>(m_iPageLimit);
  auto fin = [this](const ZQMMEntryList& entries, size_t k) {
    if (Finishing()) return Finishing()->GetFinishSettings(entries, static_cast<int32_t>(k));
    return entries[k] ? entries[k]->m_vSettings : std::vector<StringPair>();
  };
  for (size_t i = 0; i < m_vEntries.size(); ++i) {
    for (size_t j = 0; j < m_vEntries.size(); ++j) {
      ZQMMSetting* a = m_vEntries[i].get();
      ZQMMSetting* b = m_vEntries[j].get();
      if (i == j || !a || !b || a->IsInsertWithoutContent() || b->IsInsertWithoutContent()) continue;
      if (a->m_iKind != MMDocument && b->m_iKind != MMDocument) continue;
      // Removing from b what lies outside a leaves the pages they share. With a at "1-5" and b at
      // "4-8", the inner call gives 6-8 and the outer one 4-5.
      const String overlap =
          range.RemoveRanges(range.RemoveRanges(a->m_szPaperRange, b->m_szPaperRange, false), b->m_szPaperRange,
                             false);
      if (overlap.empty()) continue;
      std::vector<StringPair> combined = fin(m_vEntries, i);
      const std::vector<StringPair> second = fin(m_vEntries, j);
      combined.insert(combined.end(), second.begin(), second.end());
      bool matched = false;
      // Pages whose combined settings already stand in out join that entry rather than forming a
      // new one.
      for (auto& x : out) {
        if (x->m_vSettings.size() != combined.size()) continue;
        bool same = true;
        for (const StringPair& p : combined)
          same = same && FindPairValue(x->m_vSettings, p.key) == FindPairValue(combined, p.key);
        if (!same) continue;
        x->m_szPaperRange = range.AddRanges(overlap, x->m_szPaperRange);
        x->m_szPageRange = range.AddRanges(overlap, x->m_szPageRange);
        matched = true;
      }
      if (!matched) {
        std::unique_ptr<ZQMMSetting> copy(new ZQMMSetting(*b));
        copy->m_vSettings = combined;
        copy->m_szPaperRange = copy->m_szPageRange = overlap;
        out.push_back(std::move(copy));
      }
      // The shared pages leave both entries, so the same pair finds no overlap when it comes up
      // with i and j exchanged, and the split below does not write these pages a second time.
      b->m_szPaperRange = range.RemoveRanges(overlap, b->m_szPaperRange, true);
      // For entries other than document entries the page range follows the main range.
      if (b->m_iKind != MMDocument) b->m_szPageRange = b->m_szPaperRange;
      a->m_szPaperRange = range.RemoveRanges(overlap, a->m_szPaperRange, true);
      if (a->m_iKind != MMDocument) a->m_szPageRange = a->m_szPaperRange;
    }
  }
  // Going backwards and inserting at the front puts the entries in list order, ahead of the
  // combined ones. The items of a single entry end up reversed: "1,3" gives 3, then 1.
  for (size_t n = m_vEntries.size(); n-- > 0;) {
    const ZQMMSetting* e = m_vEntries[n].get();
    if (!e || e->m_szPaperRange.empty()) continue;
    const String text = e->m_szPaperRange;
    ZQMMEntryList items;
    size_t start = 0;
    while (start <= text.length()) {
      size_t comma = text.find(',', start);
      if (comma == String::npos) comma = text.length();
      const String item = text.Mid(start, comma - start);
      start = comma + 1;
      std::unique_ptr<ZQMMSetting> y(new ZQMMSetting(*e));
      y->m_szPaperRange = y->m_szPageRange = item;
      y->m_vSettings = fin(m_vEntries, n);
      if (e->IsInsertWithoutContent() && Finishing()) {
        // An insert takes on the finishing of the document entry around its page, with its own
        // settings after it. The search uses saved, because the ranges in m_vEntries have already
        // been cut.
        const int32_t k = Finishing()->FindDocumentEntryForPage(item, saved, static_cast<int32_t>(n));
        if (k >= 0) {
          y->m_vSettings = fin(saved, static_cast<size_t>(k));
          y->m_vSettings.insert(y->m_vSettings.end(), e->m_vSettings.begin(), e->m_vSettings.end());
        }
      }
      out.insert(out.begin(), std::move(y));
    }
  }
  CopyEntries(m_vEntries, saved);
}

// Writes the definition as if the expanded entries were the list, then swaps the saved entries
// back in. Without a finishing range for a subset, the plain definition is enough.
void ZQMMRangeList::WriteDefinitionExpanded(std::vector<StringPair>& out) {
  if (!HasSubsetFinishingRange()) {
    WriteDefinition(out, false);
    return;
  }
  ZQMMEntryList saved, expanded;
  CopyEntries(saved, m_vEntries);
  ExpandSubsetFinishing(expanded);
  CopyEntries(m_vEntries, expanded);
  out.clear();
  WriteDefinition(out, false);
  // The flag makes WriteFinishSets use the stored settings, which already hold the combined values
  // from the expansion.
  WriteFinishSets(out, true);
  m_vEntries.swap(saved);
}
