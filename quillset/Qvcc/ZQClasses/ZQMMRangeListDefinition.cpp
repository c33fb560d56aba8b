// Writing and reading a list as definition pairs: the list-level pairs, one
// group per entry, and the numbered subset-finishing pairs.
#include <algorithm>
#include <map>

#include "quillset/Qvcc/ZQClasses/ZQMMFinishing.h"
#include "quillset/Qvcc/ZQClasses/ZQMMRange.h"
#include "quillset/Qvcc/ZQClasses/ZQMMRangeList.h"
#include "quillset/Qvcc/ZQClasses/ZQTextHelpers.h"

namespace {

bool IsTabInsertType(const String& type) { return type == L"TabInsert" || type == L"TabPage"; }

int32_t FindKey(const std::vector<StringPair>& list, const String& key) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].key == key) return static_cast<int32_t>(i);
  return -1;
}

bool HasKey(const std::vector<StringPair>& list, const String& key) { return FindKey(list, key) >= 0; }

// Tab cut counts from outside: 1 to 50, else the default.
int32_t ReadTabCuts(const String& text) {
  const int32_t n = ReadLeadingInt(text);
  return n >= 1 && n <= 50 ? n : 5;
}

// For every pair of target whose key source holds with a non-empty value,
// target takes source's value; nothing is added.
void MergeValues(const std::vector<StringPair>& source, std::vector<StringPair>& target) {
  for (StringPair& p : target) {
    const int32_t at = FindKey(source, p.key);
    if (at >= 0 && !source[static_cast<size_t>(at)].value.empty()) p.value = source[static_cast<size_t>(at)].value;
  }
}

// The settings the source gave a value come first, in the source's order
// (a list read and written again keeps its order); the others follow.
void OrderLikeSource(const std::vector<StringPair>& source, std::vector<StringPair>& target) {
  std::vector<StringPair> ordered;
  std::vector<bool> taken(target.size(), false);
  ordered.reserve(target.size());
  for (const StringPair& p : source) {
    if (p.value.empty()) continue;
    for (size_t i = 0; i < target.size(); ++i)
      if (!taken[i] && target[i].key == p.key) {
        taken[i] = true;
        ordered.push_back(target[i]);
        break;
      }
  }
  for (size_t i = 0; i < target.size(); ++i)
    if (!taken[i]) ordered.push_back(target[i]);
  target.swap(ordered);
}

}  // namespace

// The numbered subset-finishing pairs PageRange<n> and SheetRange<n> of a
// definition, looked up once: the first pair of each key counts.
struct ZQMMRangeList::NumberedPairs {
  explicit NumberedPairs(const std::vector<StringPair>& pairs) : m_Pairs(pairs) {}

  const String* Page(size_t n) {
    Build();
    return n < m_Page.size() ? m_Page[n] : nullptr;
  }
  const String* Sheet(size_t n) {
    Build();
    return n < m_Sheet.size() ? m_Sheet[n] : nullptr;
  }
  // The numbers n, ascending, whose PageRange<n> holds the value.
  const std::vector<size_t>& PagesHolding(const String& value) {
    Build();
    static const std::vector<size_t> none;
    auto it = m_ByValue.find(value);
    return it == m_ByValue.end() ? none : it->second;
  }

 private:
  // n of a key that is the prefix and n in plain decimal; only n below the
  // number of pairs can be asked for.
  bool ReadNumber(const String& key, const wchar_t* prefix, size_t length, size_t& n) const {
    if (key.length() <= length || key.compare(0, length, prefix) != 0) return false;
    const size_t digits = key.length() - length;
    if (digits > 10 || (digits > 1 && key[length] == '0')) return false;
    uint64_t v = 0;
    for (size_t i = length; i < key.length(); ++i) {
      if (key[i] < '0' || key[i] > '9') return false;
      v = v * 10 + static_cast<uint64_t>(key[i].GetValue() - '0');
    }
    if (v >= m_Pairs.size()) return false;
    n = static_cast<size_t>(v);
    return true;
  }
  void Build() {
    if (m_Built) return;
    m_Built = true;
    m_Page.assign(m_Pairs.size(), nullptr);
    m_Sheet.assign(m_Pairs.size(), nullptr);
    for (const StringPair& p : m_Pairs) {
      size_t n = 0;
      if (ReadNumber(p.key, L"PageRange", 9, n)) {
        if (!m_Page[n]) {
          m_Page[n] = &p.value;
          m_ByValue[p.value].push_back(n);
        }
      } else if (ReadNumber(p.key, L"SheetRange", 10, n) && !m_Sheet[n]) {
        m_Sheet[n] = &p.value;
      }
    }
    for (auto& held : m_ByValue) std::sort(held.second.begin(), held.second.end());
  }

  const std::vector<StringPair>& m_Pairs;
  bool m_Built = false;
  std::vector<const String*> m_Page, m_Sheet;
  std::map<String, std::vector<size_t>> m_ByValue;
};

int32_t ZQMMRangeList::WriteDefinition(std::vector<StringPair>& out, bool withIds) const {
  out.push_back(StringPair(L"Chapters", m_szChapters));
  const bool hasChapters = !m_szChapters.empty() && !IsEmptyString(m_szChapters);
  out.push_back(StringPair(L"SubsetFinishing",
                           hasChapters ? String(m_bSubsetFinishing ? L"True" : L"False") : m_szChapters));
  WriteRangeEntries(out, withIds);
  return 0;
}

void ZQMMRangeList::WriteRangeEntries(std::vector<StringPair>& out, bool withIds) const {
  const int32_t pad = FindPadBackCover();
  for (size_t i = 0; i < m_vEntries.size(); ++i) {
    const ZQMMSetting* e = m_vEntries[i].get();
    if (!e || e->m_iKind == MMDocument || (e->m_szPaperRange.empty() && e->m_szPageRange.empty())) continue;
    String mainText = e->m_szPaperRange, pageText = e->m_szPageRange;
    std::vector<StringPair> settings = e->m_vSettings;
    if (e->m_bOutOfRange) {
      pageText = mainText;
      mainText.clear();
    }
    if (static_cast<int32_t>(i) == pad) mainText = m_bPadCover ? L"-1" : L"*";
    const String& edge = e->m_szEdgeMark;
    const int32_t pageKey = FindKey(settings, L"*PageRange");
    if (edge.empty() && pageKey >= 0) {
      settings.erase(settings.begin() + pageKey);
      mainText.clear();
    }
    if (!edge.empty()) pageText = mainText;
    std::vector<StringPair> labels;
    const int32_t count = e->IsInsertWithoutContent() ? e->m_iInsertCount : 0;
    // Settings without a label would join the group before them when read.
    if (!WriteEntryLabels(e->m_iKind, labels, mainText, pageText, e->m_bInsertBefore, withIds,
                          static_cast<int32_t>(i), count))
      continue;
    if (!edge.empty()) SetPairValue(labels, StringPair(L"PaperRange", edge));
    out.insert(out.end(), labels.begin(), labels.end());
    NormalizeTabInsertPairs(settings);
    out.insert(out.end(), settings.begin(), settings.end());
  }
}

bool ZQMMRangeList::WriteEntryLabels(int32_t kind, std::vector<StringPair>& out, String mainText, String pageText,
                                     bool insertBefore, bool withIds, int32_t index, int32_t count) const {
  if (mainText.empty() && pageText.empty()) return false;
  if (kind == MMBlankInsert || (kind == MMTabInsert && m_iTabKind != MMTabRange)) {
    if (!mainText.empty()) mainText = ZQMMSetting::FormatInsertMarks(mainText, insertBefore, count);
    if (!pageText.empty()) pageText = ZQMMSetting::FormatInsertMarks(pageText, insertBefore, count);
  }
  const wchar_t* label = kind == MMFrontCover ? L"Front" : kind == MMBackCover ? L"Back" : L"PaperRange";
  out.push_back(StringPair(label, mainText));
  if (!pageText.empty()) out.push_back(StringPair(L"PageRange", pageText));
  if (withIds && index != -1) {
    const String id = IntToString(GetEntryId(index));
    if (kind == MMDocument)
      out.push_back(StringPair(L"FinishId", id));
    else
      out.push_back(StringPair(L"MediaId", kind == MMFrontCover  ? String(L"FCover" + id)
                                           : kind == MMBackCover ? String(L"BCover" + id)
                                                                 : id));
  }
  if (kind == MMBlankInsert) out.push_back(StringPair(L"*ZQMMInsType", L"Blank"));
  if (kind == MMTabInsert && m_iTabKind == MMTabInsert) {
    const std::vector<StringPair> tabs = GetTabSetPairs();
    out.insert(out.end(), tabs.begin(), tabs.end());
  }
  return true;
}

void ZQMMRangeList::NormalizeTabInsertPairs(std::vector<StringPair>& settings) const {
  const int32_t type = FindKey(settings, L"*Type");
  if (type < 0 || !IsTabInsertType(settings[static_cast<size_t>(type)].value)) return;
  const StringPair typePair = settings[static_cast<size_t>(type)];
  settings.erase(settings.begin() + type);
  settings.insert(settings.begin(), typePair);
  for (const wchar_t* key : {L"*TotalCuts", L"*JobTotalCuts"}) {
    const int32_t at = FindKey(settings, key);
    if (at >= 0) settings.erase(settings.begin() + at);
  }
  settings.insert(settings.begin(), StringPair(L"*JobTotalCuts", IntToString(m_iTabCuts)));
}

int32_t ZQMMRangeList::CollectPairsUntilLabel(const std::vector<StringPair>& pairs, int32_t start,
                                              std::vector<StringPair>& out) {
  if (start < 0) start = 0;
  if (static_cast<size_t>(start) >= pairs.size()) return start;
  for (size_t i = static_cast<size_t>(start); i < pairs.size(); ++i) {
    if (ZQMMSetting::IsRangeLabel(pairs[i].key)) return static_cast<int32_t>(i) - 1;
    out.push_back(pairs[i]);
  }
  return static_cast<int32_t>(pairs.size());
}

int32_t ZQMMRangeList::TakeFinishingPairs(std::vector<StringPair>& pairs, std::vector<StringPair>& out) const {
  if (!Finishing()) return 0;
  int32_t moved = 0;
  for (size_t i = 0; i < pairs.size();) {
    if (Finishing()->GetFinishKind(pairs[i].key) != FinishKindNone) {
      out.push_back(pairs[i]);
      pairs.erase(pairs.begin() + static_cast<std::ptrdiff_t>(i));
      ++moved;
    } else {
      ++i;
    }
  }
  return moved;
}

void ZQMMRangeList::SetPairOnTabInserts(const StringPair& pair) {
  if (pair.value.empty()) return;
  for (auto& e : m_vEntries) {
    if (!e || !IsTabInsertType(e->GetSetting(L"*Type"))) continue;
    if (!SetPairValue(e->m_vSettings, pair)) e->m_vSettings.push_back(pair);
  }
}

int32_t ZQMMRangeList::ReadDefinition(const std::vector<StringPair>& pairs) {
  Clear(true);
  // Nothing but this read touches the entries until it ends.
  struct Rebuilding {
    explicit Rebuilding(ZQMMRangeList& list) : m_List(list) {
      m_List.m_bPadAdded = m_List.FindPadBackCover() >= 0;
      m_List.m_bRebuilding = true;
    }
    ~Rebuilding() { m_List.m_bRebuilding = false; }
    ZQMMRangeList& m_List;
  } rebuilding(*this);
  bool tabSetTaken = false;
  StringPair ejectTray;
  NumberedPairs numbered(pairs);
  for (size_t i = 0; i < pairs.size(); ++i) {
    const StringPair& p = pairs[i];
    if (p.key == L"Chapters") {
      m_szChapters = p.value;
    } else if (p.key == L"SubsetFinishing") {
      m_bSubsetFinishing = p.value == L"True";
    } else {
      std::vector<StringPair> group;
      const int32_t last = CollectPairsUntilLabel(pairs, static_cast<int32_t>(i + 1), group);
      ReadEntryGroup(numbered, p.key, p.value, group, tabSetTaken, ejectTray);
      i = static_cast<size_t>(std::max<int32_t>(last, static_cast<int32_t>(i)));
    }
  }
  if (!ejectTray.key.empty() && !ejectTray.value.empty())
    SetPairOnTabInserts(StringPair(L"*ZQTabEjectTray", ejectTray.value));
  return 0;
}

void ZQMMRangeList::ReadEntryGroup(NumberedPairs& numbered, const String& label, const String& labelText,
                                   std::vector<StringPair> group, bool& tabSetTaken, StringPair& ejectTray) {
  String h = labelText;
  // Finishing: the numbered pairs give the document entries their ranges.
  // PageRange<n> holds a set's main text (or "Insert" and an insertion's
  // position) and SheetRange<n> its page-range text, as the writer puts them.
  std::vector<StringPair> rest = group, finishing;
  TakeFinishingPairs(rest, finishing);
  if (!finishing.empty()) {
    auto findOrAdd = [&](const String& text) {
      int32_t d = FindEntryBySettings(MMDocument, finishing);
      if (d < 0) {
        AddEntry(MMDocument, finishing, text, false, 1);
        d = FindEntryBySettings(MMDocument, finishing);
      }
      return d;
    };
    bool met = false;
    if (h.find('^') == String::npos) {
      ZQMMRange range;
      range.m_uLastNumber = static_cast<uint32_t>(m_iPageLimit);
      for (size_t n = 0;; ++n) {
        const String* page = numbered.Page(n);
        if (!page || page->empty()) break;
        const String mainText = *page;
        if (range.RemoveRanges(range.RemoveRanges(h, mainText, false), mainText, false).empty()) continue;
        met = true;
        ZQMMSetting* d = GetEntry(findOrAdd(mainText));
        if (!d) continue;
        d->m_szPaperRange = mainText;
        const String* sheet = numbered.Sheet(n);
        d->m_szPageRange = sheet ? *sheet : String();
      }
    } else {
      bool before = true;
      int32_t count = 1;
      const String position = L"Insert" + ZQMMSetting::SplitInsertMarks(h, before, count);
      for (size_t n : numbered.PagesHolding(position)) {
        if (ZQMMSetting* d = GetEntry(findOrAdd(String()))) {
          const String* sheet = numbered.Sheet(n);
          d->m_szPageRange = sheet ? *sheet : String();
        }
      }
      met = true;
    }
    if (met) group = rest;
  }
  if (group.empty()) return;

  bool before = true, cover = false, kickout = false;
  int32_t count = 1, kind = MMPageRange;
  String u = h;
  String r = FindPairValue(group, L"*PageRange");
  const bool impose = HasKey(group, L"*ImposeMMCover");
  const String insType = FindPairValue(group, L"*ZQMMInsType");
  const String type = FindPairValue(group, L"*Type");

  const String jobCuts = FindPairValue(group, L"*JobTotalCuts");
  if (!jobCuts.empty())
    m_iTabCuts = ReadTabCuts(jobCuts);
  else if (!FindPairValue(group, L"*TotalCuts").empty())
    m_iTabCuts = ReadTabCuts(FindPairValue(group, L"*TotalCuts"));

  if (IsTabInsertType(type)) {
    kind = MMAnyTab;
    m_iTabKind = MMTabRange;
  } else if (type == L"TabKickout") {
    kickout = true;
    int32_t at = FindKey(group, L"*ZQTabEjectTray");
    if (at < 0) at = FindKey(group, L"*ZQOutputBin");
    if (at >= 0) ejectTray = group[static_cast<size_t>(at)];
  }

  if (!insType.empty()) {
    if (u.empty()) {
      u = h = r;
      r.Replace(L"^", L"");
    }
    if (u.find('^') != String::npos) {
      kind = MMBlankInsert;
      u = ZQMMSetting::SplitInsertMarks(h, before, count);
      if (insType != L"Tab") {
        if (FindPairValue(group, L"*ZQBookCoverInType") == L"PrePrinted") {
          cover = true;
          if (u == L"1") {
            kind = MMFrontCover;
          } else {
            kind = MMBackCover;
            u = L"-1";
          }
        }
      } else {
        const int32_t cuts = FindKey(group, L"*TotalCuts");
        if (cuts >= 0 && !group[static_cast<size_t>(cuts)].value.empty()) {
          m_iTabCuts = ReadTabCuts(group[static_cast<size_t>(cuts)].value);
          group.erase(group.begin() + cuts);
        }
        std::vector<StringPair> tabSet;
        GetDefaultSettings(MMTabMedia, tabSet);
        if (!tabSetTaken) {
          MergeValues(group, tabSet);
          SetTabSetSettings(tabSet);
          tabSetTaken = true;
        }
        group.erase(std::remove_if(group.begin(), group.end(),
                                   [&tabSet](const StringPair& p) { return HasKey(tabSet, p.key); }),
                    group.end());
        kind = MMTabInsert;
      }
    }
  } else if (label == L"Front") {
    kind = MMFrontCover;
    u = L"1";
    cover = true;
  } else if (label == L"Back") {
    kind = MMBackCover;
    u = L"-1";
    cover = true;
  } else if (label != L"PageRange" && label != L"PaperRange") {
    return;
  }

  std::vector<StringPair> settings;
  if (kind == MMAnyTab) {
    settings = group;
  } else {
    if (!impose) {
      GetDefaultSettings(kind, settings);
      for (const wchar_t* key : {L"*ImposeMMFrCover", L"*ImposeMMBkCover"}) {
        const int32_t at = FindKey(group, key);
        if (at < 0) continue;
        SetPairValue(settings, StringPair(L"*ZQMMCover", group[static_cast<size_t>(at)].value));
        break;
      }
      const int32_t padding = FindKey(group, L"*Padding");
      if (kind == MMBlankInsert && padding >= 0) {
        u = L"-1";
        before = false;
        settings.insert(settings.begin(), group[static_cast<size_t>(padding)]);
      }
    } else {
      GetDefaultSettings(MMImposeCover, settings);
    }
    MergeValues(group, settings);
    // A cover keeps its content and impose sides beyond its defaults; they
    // take their place in the source's order with the rest.
    if (cover) {
      for (const wchar_t* key : {L"*ZQBookCoverInType", L"*ImposeMMFrCover", L"*ImposeMMBkCover"}) {
        const int32_t at = FindKey(group, key);
        if (!HasKey(settings, key) && at >= 0) settings.push_back(group[static_cast<size_t>(at)]);
      }
    }
    OrderLikeSource(group, settings);
  }
  if (!r.empty()) settings.insert(settings.begin(), StringPair(L"PageRange", r));
  if (kind == MMPageRange) {
    u.Replace(L"^", L"");
    if (!type.empty()) settings.push_back(StringPair(L"*Type", type));
  } else if (kind == MMAnyTab) {
    kind = MMTabRange;
    m_iTabKind = MMTabRange;
  }
  if (!kickout) AddEntry(kind, settings, u, before, count);
}
