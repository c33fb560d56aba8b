/*
 * Sorts the entries of a shared list by the page they start at and answers for them by position,
 * from a kept vector of indexes into that list. BuildDisplayOrder fills the vector and
 * ReadDisplayedEntry goes through it back to the list, so the order has to be built again once
 * entries are added, removed or moved to another page. The two free functions rewrite entries in
 * place; ConvertLegacyTabs can change pages and so empties the order.
 */
#include "quillset/Qvcc/ZQClasses/ZQMMDisplayOrder.h"

#include <algorithm>
#include <cstdint>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMMRangeList.h"
#include "quillset/Qvcc/ZQClasses/ZQOptionControl.h"
#include "quillset/Qvcc/ZQClasses/ZQTextHelpers.h"

// "12-15" gives 12. A number past 32 bits stops at UINT32_MAX, and checking after each digit keeps
// the 64-bit sum from overflowing however long the text is.
uint32_t ZQMMDisplayOrder::FirstPageNumber(const String& text) {
  uint64_t n = 0;
  for (size_t i = 0; i < text.length() && text[i] >= '0' && text[i] <= '9'; ++i) {
    n = n * 10 + static_cast<uint64_t>(text[i] - '0');
    if (n > UINT32_MAX) return UINT32_MAX;
  }
  return static_cast<uint32_t>(n);
}

// pages and order run in parallel: pages[i] is the first page of the entry order[i] names, so both
// get their insertion at the same place. With pages 2, 5, 9, an entry at page 5 goes to place 2
// when it does not insert before, and to place 1 when it does and the one already there does not.
void ZQMMDisplayOrder::InsertInDisplayOrder(const ZQMMRangeList& list, const ZQMMSetting& entry, int32_t index,
                                            std::vector<uint32_t>& pages, std::vector<int32_t>& order) {
  const uint32_t page = FirstPageNumber(entry.m_szPaperRange);
  const bool before = entry.GetInsertBefore();
  size_t at = 0;
  for (; at < pages.size() && at < order.size(); ++at) {
    if (pages[at] < page) continue;
    if (pages[at] > page) break;
    const ZQMMSetting* placed = list.GetEntry(order[at]);
    // Passes the before-insertions already placed at this page, so several of them keep their list
    // order.
    if (before && !(placed && placed->GetInsertBefore())) break;
  }
  pages.insert(pages.begin() + static_cast<std::ptrdiff_t>(at), page);
  order.insert(order.begin() + static_cast<std::ptrdiff_t>(at), index);
}

void ZQMMDisplayOrder::BuildDisplayOrder(const ZQMMRangeList& shared) {
  m_aDisplayOrder.clear();
  std::vector<uint32_t> pages;
  int32_t front = -1, back = -1;
  for (size_t i = 0; i < shared.GetEntryCount(); ++i) {
    const int32_t index = static_cast<int32_t>(i);
    const ZQMMSetting* e = shared.GetEntry(index);
    if (!e) continue;
    // Covers are held back from the page sort; of several front or back covers, the last in the
    // list is the one kept.
    if (e->m_iKind == MMFrontCover)
      front = index;
    else if (e->m_iKind == MMBackCover)
      back = index;
    else
      InsertInDisplayOrder(shared, *e, index, pages, m_aDisplayOrder);
  }
  if (back >= 0) m_aDisplayOrder.push_back(back);
  if (front >= 0) m_aDisplayOrder.insert(m_aDisplayOrder.begin(), front);
}

int32_t ZQMMDisplayOrder::GetDisplayedEntryIndex(int32_t position) const {
  if (position < 1 || static_cast<size_t>(position) > m_aDisplayOrder.size()) return -1;
  return m_aDisplayOrder[static_cast<size_t>(position) - 1];
}

bool ZQMMDisplayOrder::ReadDisplayedEntry(const ZQMMRangeList& shared, const ZQControlInfo* model, int32_t& kind,
                                          String& text, std::vector<StringPair>& settings, int32_t position,
                                          bool media) const {
  const int32_t index = GetDisplayedEntryIndex(position);
  const ZQMMSetting* entry = shared.GetEntry(index);
  if (!entry) return false;
  if (media) {
    kind = entry->m_iKind;
    settings = kind == MMTabInsert ? shared.m_vTabSetSettings : entry->m_vSettings;
    // text is written only if there is a model and its page size key is among the settings;
    // otherwise the caller's text stays, and the result is still true.
    if (!model) return true;
    const String key = model->GetPageSizeKey();
    for (const StringPair& p : settings)
      if (p.key == key) {
        text = model->IsPageSizeKey(p) ? FindPairValue(settings, model->GetCustomSizeKey()) : p.value;
        break;
      }
    return true;
  }
  String mainText, pageText;
  bool before = false, outOfRange = false;
  int32_t count = 0;
  if (shared.ReadEntry(index, kind, settings, mainText, pageText, before, count, outOfRange) < 0) return false;
  text = shared.GetActiveRangeText(*entry);
  if (ZQMMSetting().IsInsertWithoutContent(kind)) text = ZQMMSetting::FormatInsertMarks(text, before, count);
  if (kind == MMTabInsert) {
    std::vector<StringPair> completed;
    completed.push_back(StringPair(L"TotalCuts", ZQIntText(shared.m_iTabCuts)));
    for (const StringPair& p : settings)
      if (p.key != L"*Coord") completed.push_back(p);
    completed.insert(completed.end(), shared.m_vTabSetSettings.begin(), shared.m_vTabSetSettings.end());
    settings.swap(completed);
  }
  return true;
}

bool ConvertLegacyTabs(ZQMMRangeList& shared, ZQMMDisplayOrder& order, const ZQControlInfo* model, bool tabShift,
                       const ZQMMEntryOptions& entryOptions) {
  bool converted = false;
  int32_t number = 0;
  for (size_t i = 0; i < shared.GetEntryCount(); ++i) {
    ZQMMSetting* entry = shared.GetEntry(static_cast<int32_t>(i));
    if (!entry || entry->m_iKind != MMTabInsert) continue;
    bool typed = false;
    for (const StringPair& p : entry->m_vSettings) typed = typed || p.key == L"*Type";
    if (typed) continue;
    ++number;
    shared.MakeTabInsert(entry, number);
    // After page 5 is the same place as before page 6. The sum is taken in 64 bits so UINT32_MAX
    // cannot wrap to 0, and it is held at INT32_MAX for the signed conversion.
    if (!entry->m_bInsertBefore) {
      const String next = ZQIntText(static_cast<int32_t>(
          std::min<uint64_t>(ZQMMDisplayOrder::FirstPageNumber(entry->m_szPaperRange) + uint64_t{1}, INT32_MAX)));
      entry->m_szPaperRange = next;
      entry->m_szPageRange = next;
      entry->m_bInsertBefore = true;
    }
    std::vector<StringPair> copy = entry->m_vSettings;
    if (!tabShift)
      copy.erase(std::remove_if(copy.begin(), copy.end(),
                                [](const StringPair& p) { return p.key == L"*ZQMMTabShift"; }),
                 copy.end());
    for (StringPair& p : copy) {
      std::vector<String> options;
      // A value stays when its options cannot be listed, when none are offered or when it is among
      // them. Otherwise it becomes the sole option, the model's current value if that is offered,
      // or the first option.
      if (!entryOptions || !entryOptions(p.key, tabShift, options)) continue;
      if (options.empty() || std::find(options.begin(), options.end(), p.value) != options.end()) continue;
      if (options.size() == 1) {
        p.value = options[0];
        continue;
      }
      String current;
      if (model && model->GetCurrentValue(p.key, current) >= 0 &&
          std::find(options.begin(), options.end(), current) != options.end())
        p.value = current;
      else
        p.value = options[0];
    }
    entry->m_vSettings = copy;
    converted = true;
  }
  order.Clear();
  return converted;
}

void MarkTabStockRanges(ZQMMRangeList& list, const ZQControlInfo* model, int32_t binding) {
  // Runs even without a model, which only the tab stock test below needs.
  list.ImposeCoversToCovers(binding);
  if (!model) return;
  for (size_t i = 0; i < list.GetEntryCount(); ++i) {
    ZQMMSetting* entry = list.GetEntry(static_cast<int32_t>(i));
    if (!entry || entry->m_iKind != MMPageRange) continue;
    const String size = entry->GetSetting(L"*PageSize");
    if (size.empty()) continue;
    // A failed lookup counts like a conflict: the entry stays a plain page range.
    bool constrained = false;
    if (model->IsOptionConstrainedBy(StringPair(L"*PageSize", size), StringPair(L"*ZQMMInsType", L"Tab"),
                                     constrained) < 0 ||
        constrained)
      continue;
    if (entry->GetSetting(L"*ZQMediaType").find(L"Tabstock") != String::npos) entry->m_iKind = MMTabRange;
  }
}
