// Covers of a list: the pad back cover, booklet cover sides, and the turns
// between ordinary covers and imposition covers.
#include "quillset/Qvcc/ZQClasses/ZQMMRangeList.h"

namespace {

bool HasKey(const std::vector<StringPair>& list, const String& key) {
  for (const StringPair& p : list)
    if (p.key == key) return true;
  return false;
}

void RemoveAll(std::vector<StringPair>& list, const String& key) {
  KeyValuePairList l(list.begin(), list.end());
  l.RemoveAll(key, false);
  list.assign(l.begin(), l.end());
}

void SetOrAppend(std::vector<StringPair>& list, const StringPair& pair) {
  if (!SetPairValue(list, pair)) list.push_back(pair);
}

// The first "*ZQBookCoverTray" pair becomes an "*InputSlot" pair.
bool RenameCoverTray(std::vector<StringPair>& list) {
  for (StringPair& p : list) {
    if (p.key != L"*ZQBookCoverTray") continue;
    p.key = L"*InputSlot";
    return true;
  }
  return false;
}

String SideOf(const String& value) {
  if (value == L"Side1") return L"PrintFront";
  if (value == L"Side2") return L"PrintBack";
  if (value == L"Both") return L"PrintBoth";
  if (value == L"AnySide") return L"PrintAny";
  return L"None";
}

}  // namespace

bool ZQMMRangeList::SetPadCover(bool value) {
  m_bPadCover = value;
  if (value || FindPadBackCover() < 0) return false;
  int32_t real = 0;
  for (const auto& e : m_vEntries)
    if (e && e->m_iKind != MMDocument) ++real;
  return real == 1;
}

void ZQMMRangeList::ApplyBookCoverSides(const std::vector<StringPair>& pairs) {
  if (pairs.size() < 4) return;
  std::vector<StringPair> s = m_vFrontCoverSettings;
  if (const ZQMMSetting* front = GetEntry(FindFrontCover()))
    s = front->m_vSettings;
  else
    s.insert(s.begin(), pairs[3]);
  s.insert(s.begin(), pairs[0]);
  String frontSide = L"None", backSide = L"None";
  if (pairs[0].value == L"PrePrinted") {
    frontSide = backSide = L"PrePrinted";
  } else {
    frontSide = SideOf(pairs[1].value);
    backSide = SideOf(pairs[2].value);
  }
  RemoveAll(s, L"*ZQMMCover");
  s.push_back(StringPair(L"*ZQMMCover", L"PrintBoth"));
  RemoveAll(s, L"*ImposeMMFrCover");
  s.push_back(StringPair(L"*ImposeMMFrCover", frontSide));
  RemoveAll(s, L"*ImposeMMBkCover");
  s.push_back(StringPair(L"*ImposeMMBkCover", backSide));
  m_vFrontCoverSettings = s;
  SetCover(MMFrontCover, true);
}

void ZQMMRangeList::SetImposeCoverSide(int32_t binding, ZQMMSetting& entry, bool duplex) {
  std::vector<StringPair> s = entry.m_vSettings;
  if (!HasKey(s, L"*ZQMMCover")) return;
  const bool front = entry.m_iKind == MMFrontCover;
  const String sideKey = front ? L"*ImposeMMFrCover" : L"*ImposeMMBkCover";
  const String otherKey = front ? L"*ImposeMMBkCover" : L"*ImposeMMFrCover";
  const StringPair side(sideKey, FindPairValue(s, L"*ZQMMCover"));
  const bool hadSide = HasKey(s, sideKey);
  if (binding == 3 || (binding == 5 && duplex)) {
    entry.ReplaceSetting(StringPair(L"*ZQMMCover", L"PrintBoth"));
    s = entry.m_vSettings;
  }
  if (binding == 1) RemoveAll(s, L"*ImposeMMCover");
  RemoveAll(s, otherKey);
  if (hadSide)
    SetPairValue(s, side);
  else
    s.push_back(side);
  entry.m_vSettings = s;
}

bool ZQMMRangeList::CoversToImposeCovers(int32_t binding, bool duplex) {
  ZQMMSetting* second = GetEntry(1);
  if (!second || (second->m_iKind != MMFrontCover && second->m_iKind != MMBackCover)) return false;
  SetImposeCoverSide(binding, *second, duplex);
  if (second->m_iKind == MMBackCover) return true;
  if (ZQMMSetting* third = GetEntry(2)) {
    if (third->m_iKind == MMFrontCover || third->m_iKind == MMBackCover) SetImposeCoverSide(binding, *third, duplex);
    if (binding == 3) {
      for (const StringPair& p : third->m_vSettings) {
        if (p.key != L"*ImposeMMBkCover") continue;
        SetOrAppend(second->m_vSettings, p);
        break;
      }
      // Only a real back cover goes; without one nothing is removed.
      const int32_t back = FindBackCover();
      if (back >= 0) RemoveEntryAt(back);
    }
  }
  return true;
}

bool ZQMMRangeList::ImposeCoversToCovers(int32_t binding) {
  if (binding != 1 && binding != 3 && binding != 5) return false;
  ZQMMSetting* front = GetEntry(FindFrontCover());
  if (!front) return false;
  std::vector<StringPair> s = front->m_vSettings;
  if (RenameCoverTray(s)) front->m_vSettings = s;
  const String frontSide = FindPairValue(s, L"*ImposeMMFrCover");
  String backSide = FindPairValue(s, L"*ImposeMMBkCover");
  if (!frontSide.empty()) {
    SetPairValue(s, StringPair(L"*ZQMMCover", frontSide));
    m_vFrontCoverSettings = s;
    front->m_vSettings = s;
  }
  if (ZQMMSetting* back = GetEntry(FindBackCover())) {
    std::vector<StringPair> b = back->m_vSettings;
    RenameCoverTray(b);
    back->m_vSettings = b;
    backSide = FindPairValue(back->m_vSettings, L"*ImposeMMBkCover");
    if (!backSide.empty()) back->ReplaceSetting(StringPair(L"*ZQMMCover", backSide));
  } else if (binding == 3 && !backSide.empty()) {
    SetPairValue(s, StringPair(L"*ZQMMCover", backSide));
    m_vBackCoverSettings = s;
    SetCover(MMBackCover, true);
  }
  return true;
}
