// Tabs of a list: adding tabs from page texts, tab inserts, numbering and
// order; and the per-entry accessors by index and id.
#include <algorithm>

#include "quillset/Qvcc/ZQClasses/ZQMMRange.h"
#include "quillset/Qvcc/ZQClasses/ZQMMRangeList.h"
#include "quillset/Qvcc/ZQClasses/ZQTextHelpers.h"

namespace {

bool IsTabInsertType(const String& type) { return type == L"TabInsert" || type == L"TabPage"; }

// Only the id slots that the list really holds are used.
size_t IdSlots(const std::vector<int32_t>* ids) {
  // Element 0 holds the slot count and the slots start at 1. The count is capped by the real size:
  // {3, -1, -1} offers 2 slots, not 3.
  if (!ids || ids->empty() || (*ids)[0] <= 0) return 0;
  return std::min(static_cast<size_t>((*ids)[0]), ids->size() - 1);
}

// A slot number out of bounds is ignored, so callers may report more entries than the list has
// room for. The slot's old value matters, since ExchangeEntryId may adopt it for a cover.
void ReportId(ZQMMRangeList& list, int32_t kind, int32_t index, std::vector<int32_t>* ids, size_t slot) {
  if (slot == 0 || slot > IdSlots(ids)) return;
  list.ExchangeEntryId(kind, index, &(*ids)[slot]);
}

// A position text read as a whole signed decimal number, else 0.
int32_t PositionKey(const String& text, bool& before) {
  // The marks are stripped first: "^12" gives 12 with before true, and "12^" gives 12 with before
  // false. A text with several positions, such as "3,5", gives 0 because of the comma.
  const String bare = ZQMMSetting::StripInsertMarks(text, before);
  size_t i = 0;
  if (i < bare.length() && (bare[i] == '-' || bare[i] == '+')) ++i;
  if (i >= bare.length()) return 0;
  for (size_t k = i; k < bare.length(); ++k)
    if (bare[k] < '0' || bare[k] > '9') return 0;
  return ReadLeadingInt(bare);
}

}  // namespace

// Adds entries according to kind: one per page for tabs, one for a blank insert, one per
// comma-separated piece with flag, and otherwise one that may merge with an existing entry. The
// ids go to the slots from 1 on. Returns false for kind 0 or too many pages, before anything is
// added.
bool ZQMMRangeList::AddEntries(int32_t kind, const String& text, std::vector<int32_t>* ids, bool flag,
                               std::vector<int32_t>* added, std::vector<int32_t>* joined) {
  // Appends the entry as AppendEntry does and notes its index.
  auto append = [&](int32_t k, const std::vector<StringPair>& settings, const String& t) {
    const int32_t index = AppendEntry(k, settings, t);
    if (added) added->push_back(index);
    return index;
  };
  if (kind == MMAnyTab) {
    // The tabs are first made as plain tab ranges. The ids reported for them are then the link by
    // which their settings are rewritten.
    if (!AddEntries(MMTabRange, text, ids, false, added, joined)) return false;
    // The slots hold the ids just reported (a slot left with a caller's value
    // names the entry holding that id, if any; no pseudo-id here).
    const std::unordered_map<int32_t, int32_t> at = IndexById();
    for (size_t k = 1; k <= IdSlots(ids); ++k) {
      const auto found = at.find((*ids)[k]);
      ZQMMSetting* e = found == at.end() ? nullptr : GetEntry(found->second);
      if (!e) continue;
      m_iTabKind = MMTabRange;
      std::vector<StringPair> combined;
      GetDefaultSettings(MMAnyTab, combined);
      // The defaults win: a setting of the tab is kept when its key is not among them. The type is
      // appended last.
      for (const StringPair& p : e->m_vSettings) {
        bool has = false;
        for (const StringPair& q : combined) has = has || q.key == p.key;
        if (!has) combined.push_back(p);
      }
      combined.push_back(StringPair(L"*Type", flag ? L"TabPage" : L"TabInsert"));
      e->m_vSettings = combined;
    }
    return true;
  }
  if (kind == 0) return false;
  std::vector<StringPair> defaults;
  GetDefaultSettings(kind, defaults);
  if (flag) {
    m_iTabKind = MMTabRange;
    // Each of the two keys is taken over at most once, from its first pair in the tab set
    // settings.
    for (const wchar_t* key : {L"*ZQMMTabOrder", L"*ZQTabEjectTray"})
      for (const StringPair& p : m_vTabSetSettings)
        if (p.key == key) {
          defaults.push_back(p);
          break;
        }
  }
  if (kind == MMTabRange) {
    std::vector<ZQRangePair> pairs;
    ZQMMRange().ParseRangeText(text, pairs, false);
    // One tab per page: a text naming more pages than that is refused.
    if (ZQMMRange::CountDistinctPages(pairs) > kMaxExpandedPages) {
      m_iLastCheckCode = kRangeBeyondLimit;
      return false;
    }
    std::vector<int32_t> pages;
    ZQMMRange::ExpandToPages(pairs, pages);
    for (size_t n = 0; n < pages.size(); ++n) {
      const int32_t index = append(MMTabRange, defaults, IntToString(pages[n]));
      ReportId(*this, MMTabRange, index, ids, n + 1);
    }
  } else if (kind == MMBlankInsert) {
    ReportId(*this, kind, append(kind, defaults, text), ids, 1);
  } else if (flag) {
    // Empty pieces use up no slot: "2,,5" makes two entries, reported in slots 1 and 2.
    size_t slot = 1, start = 0;
    while (start <= text.length()) {
      size_t comma = text.find(',', start);
      if (comma == String::npos) comma = text.length();
      const String piece = text.Mid(start, comma - start);
      start = comma + 1;
      if (piece.empty()) continue;
      ReportId(*this, kind, append(kind, defaults, piece), ids, slot++);
    }
  } else {
    // The text joins an entry of equal settings, or a new entry takes it.
    const size_t before = m_vEntries.Own().size();
    const int32_t index = FindOrAddBySettings(kind, defaults, text, -1);
    if (index >= 0) {
      std::vector<int32_t>* noted = m_vEntries.Own().size() == before ? joined : added;
      if (noted) noted->push_back(index);
    }
    ReportId(*this, kind, index, ids, 1);
  }
  return true;
}

// Rebuilds the settings with the tab defaults in front; the entry's own pairs stay where the
// defaults lack the key. The type set here is not one that IsTabInsertType accepts, so
// HasTabInsertOrPage does not count such an entry.
bool ZQMMRangeList::MakeTabInsert(ZQMMSetting* entry, int32_t number) {
  if (!entry) return false;
  m_iTabKind = MMTabRange;
  std::vector<StringPair> combined;
  GetDefaultSettings(MMAnyTab, combined);
  for (const StringPair& p : entry->m_vSettings) {
    bool has = false;
    for (const StringPair& q : combined) has = has || q.key == p.key;
    if (!has) combined.push_back(p);
  }
  combined.push_back(StringPair(L"*Type", L"QVTabInsert"));
  entry->m_vSettings = combined;
  // ReplaceSetting changes an existing pair and adds none, so the number is stored when *TabNum is
  // in the defaults or the entry. SetTabNumber, in contrast, appends a missing pair.
  entry->ReplaceSetting(StringPair(L"*TabNum", IntToString(number)));
  return true;
}

bool ZQMMRangeList::HasTabInsertOrPage() const {
  for (const auto& e : m_vEntries) {
    if (!e || (e->m_iKind != MMPageRange && e->m_iKind != MMTabRange && e->m_iKind != MMTabInsert)) continue;
    if (IsTabInsertType(e->GetSetting(L"*Type"))) return true;
  }
  return false;
}

// Builds a position text for each tab, such as "^5" for before and "5^" for after page 5. The
// texts must follow list order and the same kind filter as RenumberTabsByPosition, which pairs
// them up by counting.
void ZQMMRangeList::RenumberTabs() {
  std::vector<String> texts;
  for (const auto& e : m_vEntries)
    if (e && e->m_iKind == m_iTabKind)
      texts.push_back(ZQMMSetting::FormatInsertMarks(e->m_szPaperRange, e->m_bInsertBefore, 1));
  RenumberTabsByPosition(texts);
}

// A missing order setting counts as first to last.
bool ZQMMRangeList::IsTabOrderFirstToLast() const {
  const String order = FindPairValue(m_vTabSetSettings, L"*ZQMMTabOrder");
  return order.empty() || order == L"FirstToLast";
}

// Numbers the texts from 1 by position, with results in the order of the input. The texts "5^",
// "^5", "2", "5^" get 3, 2, 1, 4: page 2 leads, then before page 5, then both texts after page 5
// in the order they came.
void ZQMMRangeList::NumberTabPositions(const std::vector<String>& texts, std::vector<int32_t>& numbers) {
  numbers.assign(texts.size(), 1);
  struct Group {
    String text;
    int32_t key;
    bool before;
    std::vector<size_t> at;
  };
  std::vector<Group> groups;
  for (size_t i = 0; i < texts.size(); ++i) {
    auto it = std::find_if(groups.begin(), groups.end(), [&](const Group& g) { return g.text == texts[i]; });
    if (it != groups.end()) {
      it->at.push_back(i);
      continue;
    }
    Group g;
    g.text = texts[i];
    g.key = PositionKey(texts[i], g.before);
    g.at.push_back(i);
    groups.push_back(g);
  }
  // The pointers refer into groups, which must not grow from here on; that is why grouping is
  // finished before ordering starts.
  std::vector<const Group*> ordered;
  for (const Group& g : groups) {
    size_t place = ordered.size();
    for (size_t k = 0; k < ordered.size(); ++k) {
      if (ordered[k]->key > g.key) {
        place = k;
        break;
      }
      // At an equal position, a mark before the page goes ahead of the group found and a mark
      // after it goes behind.
      if (ordered[k]->key == g.key) {
        place = g.before ? k : k + 1;
        break;
      }
    }
    ordered.insert(ordered.begin() + static_cast<std::ptrdiff_t>(place), &g);
  }
  int32_t counter = 1;
  for (const Group* g : ordered)
    for (size_t i : g->at) numbers[i] = counter++;
}

// The counter k advances on tabs of the current kind alone, so the n-th text belongs to the n-th
// such tab. If there are fewer texts than tabs, the remaining tabs keep their numbers.
void ZQMMRangeList::RenumberTabsByPosition(const std::vector<String>& texts) {
  std::vector<int32_t> numbers;
  NumberTabPositions(texts, numbers);
  size_t k = 0;
  for (auto& e : m_vEntries) {
    if (!e || e->m_iKind != m_iTabKind) continue;
    if (k >= numbers.size()) break;
    e->SetTabNumber(numbers[k++]);
  }
}

// Tabs are exchanged among the slots that tabs already occupy, and other entries stay in place:
// tab 3, page range, tab 1 becomes tab 1, page range, tab 3. Equal numbers keep their order, and a
// tab without a number counts as 0 and comes first.
void ZQMMRangeList::SortTabsByNumber() {
  std::vector<size_t> slots;
  ZQMMEntryList tabs;
  for (size_t i = 0; i < m_vEntries.size(); ++i) {
    if (!m_vEntries[i] || m_vEntries[i]->m_iKind != m_iTabKind) continue;
    slots.push_back(i);
    tabs.push_back(std::move(m_vEntries[i]));
  }
  std::stable_sort(tabs.begin(), tabs.end(),
                   [](const std::unique_ptr<ZQMMSetting>& a, const std::unique_ptr<ZQMMSetting>& b) {
                     return a->GetTabNumber() < b->GetTabNumber();
                   });
  for (size_t k = 0; k < slots.size(); ++k) m_vEntries[slots[k]] = std::move(tabs[k]);
}

void ZQMMRangeList::SetTabNumbersById(const std::vector<int32_t>& numbers, const std::vector<int32_t>& ids) {
  // Ids without a number are passed over.
  const size_t count = std::min(numbers.size(), ids.size());
  // The map stays valid through the loop, since setting a tab number changes no id or place. An
  // unknown id yields no entry and is skipped.
  const std::unordered_map<int32_t, int32_t> at = IndexById();
  for (size_t i = 0; i < count; ++i) {
    if (ZQMMSetting* e = GetEntry(FindEntryById(ids[i], at))) e->SetTabNumber(numbers[i]);
  }
}

// The two cover ids are pseudo-ids that do not stand in the map, so they are resolved by searching
// for the cover. Other ids need one lookup instead of a walk through the list.
int32_t ZQMMRangeList::FindEntryById(int32_t id, const std::unordered_map<int32_t, int32_t>& byId) const {
  if (id == kMMFrontCoverId || id == kMMBackCoverId) return FindEntryById(id);
  const auto found = byId.find(id);
  return found == byId.end() ? -1 : found->second;
}

// Ids and places are read without handing an entry out.
std::unordered_map<int32_t, int32_t> ZQMMRangeList::IndexById() const {
  const ZQMMEntryList& entries = m_vEntries.Own();
  std::unordered_map<int32_t, int32_t> at;
  at.reserve(entries.size());
  // Going backwards lets the lowest index win when an id occurs twice, which matches the first hit
  // of FindEntryById.
  for (size_t i = entries.size(); i-- > 0;)
    if (entries[i]) at[entries[i]->m_iEntryID] = static_cast<int32_t>(i);
  return at;
}

// Gives the first entry with the id, or -1. Empty slots are passed over.
int32_t ZQMMRangeList::FindEntryById(int32_t id) const {
  if (id == kMMFrontCoverId) return FindFrontCover();
  if (id == kMMBackCoverId) return FindBackCover();
  const ZQMMEntryList& entries = m_vEntries.Own();
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i] && entries[i]->m_iEntryID == id) return static_cast<int32_t>(i);
  return -1;
}

int32_t ZQMMRangeList::GetEntryId(int32_t index) const {
  const ZQMMSetting* e = EntryAt(index);
  return e ? e->m_iEntryID : -1;
}

void ZQMMRangeList::SetEntryEdgeMark(int32_t index, const String& text) {
  if (ZQMMSetting* e = GetEntry(index)) e->m_szEdgeMark = text;
}

void ZQMMRangeList::SetEntryOutOfRange(int32_t index, bool value) {
  if (ZQMMSetting* e = GetEntry(index)) e->m_bOutOfRange = value;
}
