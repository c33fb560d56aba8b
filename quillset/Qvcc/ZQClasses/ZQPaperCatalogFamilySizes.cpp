// The family catalog's page sizes: custom sizes turned to the feed edge and
// fitted to the printer's limits, member sizes, size matching and the
// custom-size form of a job's page size.
#include <algorithm>
#include <cstdlib>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQCustomSizeInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQPaperCatalogFamilyInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQSizeCatalogInfo.h"

namespace {

// Names one size of a family; GetMatchingSizeNames skips members that lack it, and ApplyCustomSize
// finds a member by its value.
const wchar_t kFamSizesNameKey[] = L"*ZQSizeName";
const wchar_t kFamSizesPageKey[] = L"*PageSize";

// Thousandths of a point as "w h" in points with three decimals.
String FamSizesFormat(int32_t width, int32_t height) {
  // Negative lengths are written as zero, and the C form keeps the decimal point whatever the
  // locale, so 612000 and 792000 give "612.000 792.000".
  return wxString::FromCDouble(std::max(width, 0) / 1000.0, 3) + L" " +
         wxString::FromCDouble(std::max(height, 0) / 1000.0, 3);
}

// Key and value must both be equal, letter case included.
bool FamSizesHasPair(const KeyValuePairList& list, const StringPair& pair) {
  return std::find(list.begin(), list.end(), pair) != list.end();
}

// Both limits belong to the range. The sign is tested before the cast, since -1 as unsigned would
// be 4294967295 and could pass a lower limit.
bool FamSizesInRange(int32_t value, const ZQCatalogSizeRange& range) {
  return value >= 0 && static_cast<uint32_t>(value) >= range.first && static_cast<uint32_t>(value) <= range.second;
}

}  // namespace

// A size text "w h" in points, else a size the model knows by name.
bool ZQPaperCatalogFamilyInfo::ReadSize(const ZQControlInfo* model, const String& text, int32_t& width,
                                         int32_t& height) {
  // Only a text with a space is parsed as a pair; one that fails to parse is still tried as a
  // name. Without a model names are unknown and the result is false.
  if (text.find(' ') != String::npos && ParseSizePair(width, height, text)) return true;
  return model && model->GetCustomSizeInfo(text, width, height, L"Point") >= 0;
}

// Looks at the member's own columns and settings when a member id is given, otherwise at the
// family's. An index out of range, a missing owner or an unknown member gives false, which callers
// treat as short edge first.
bool ZQPaperCatalogFamilyInfo::IsLongEdgeFeed(int index, const String& memberId) const {
  if (index < 0 || index >= GetEntryCount() || !m_pOwner) return false;
  // The feed-direction column decides, else the first page size; false
  // when neither says.
  const auto decide = [this](const KeyValuePairList& columns, const KeyValuePairList& settings, bool& answer) {
    for (const KeyValuePair& c : columns)
      if (c.key.CmpNoCase(L"InternalFeedDirection") == 0) {
        // An empty column says nothing, so the search goes on with the settings instead of
        // answering false here.
        if (c.value.empty()) break;
        answer = c.value.CmpNoCase(L"LEF") == 0;
        return true;
      }
    for (std::size_t j = 0; j < settings.size(); ++j) {
      if (settings[j].key != kFamSizesPageKey) continue;
      // A custom size is the pair directly after the page size, so the next position is checked
      // for existence before its key is read.
      if (m_pOwner->IsPageSizeKey(settings[j]) && j + 1 < settings.size() &&
          settings[j + 1].key == ZQControlInfo::GetCustomPageSizeKey()) {
        int32_t w = 0, h = 0;
        // An unreadable custom size becomes 0 by 0, which counts as long edge because 0 >= 0. A
        // readable 612 by 792 gives false, 792 by 612 gives true.
        if (!ReadSize(settings[j + 1].value, w, h)) w = h = 0;
        answer = w >= h;
      } else {
        answer = !m_pOwner->IsShortEdgeFeed(settings[j].value);
      }
      // Only the first page size is looked at; a later one never changes the answer.
      return true;
    }
    return false;
  };
  const Family& f = m_vFamilies[index];
  bool answer = false;
  // The flag found by the lambda counts only if it returned true, so "nothing says" and "short
  // edge" both end as false.
  if (memberId.empty()) return decide(f.columns, f.settings, answer) && answer;
  const Member* m = MemberOf(index, memberId);
  return m && decide(m->columns, m->settings, answer) && answer;
}

// Works in place on thousandths of a point, in three steps: turn to the feed edge, snap to the
// limits, then turn back if the size still does not fit. The result tells whether the size fits,
// but width and height may have changed in either case.
bool ZQPaperCatalogFamilyInfo::OrientCustomSize(int index, int32_t& width, int32_t& height,
                                                const String& memberId) const {
  if (!m_pOwner) return false;
  const bool longEdge = IsLongEdgeFeed(index, memberId);
  // Long edge feed wants the larger side as width, short edge feed the smaller one. With long edge
  // feed 612000 by 792000 becomes 792000 by 612000; equal sides stay as they are.
  if ((longEdge && width < height) || (!longEdge && height < width)) std::swap(width, height);
  if (m_pOwner->IsSizeInCustomRange(FamSizesFormat(width, height))) return true;
  int32_t wMin = 0, wMax = 0, hMin = 0, hMax = 0;
  m_pOwner->GetCustomWidthRange(wMin, wMax);
  m_pOwner->GetCustomHeightRange(hMin, hMax);
  // Within 3 points of a limit the limit is taken.
  const auto snap = [](int32_t v, int32_t lo, int32_t hi) {
    // With a lower limit of 612000, a width of 611000 becomes 612000 and one of 608000 stays. A
    // gap of exactly 3000 still snaps. The subtraction is done in 64 bits so that distant values
    // cannot overflow.
    if (v < lo && static_cast<int64_t>(lo) - v <= 3000) return lo;
    if (v > hi && static_cast<int64_t>(v) - hi <= 3000) return hi;
    return v;
  };
  width = snap(width, wMin, wMax);
  height = snap(height, hMin, hMax);
  if (m_pOwner->IsSizeInCustomRange(FamSizesFormat(width, height))) return true;
  // Past this point neither the turned nor the snapped size fits. The sides are exchanged once
  // more, with any snapped value kept, so the caller gets the order opposite to the feed edge.
  std::swap(width, height);
  return false;
}

// Rewrites the first custom size found in the list, so callers that must keep the stored settings
// pass a copy. True means that a custom size was found and rewritten, not that it fits the
// printer.
bool ZQPaperCatalogFamilyInfo::NormaliseCustomPageSize(int index, KeyValuePairList& settings,
                                                       const String& memberId) const {
  if (!m_pOwner) return false;
  // Adding one to i rather than taking one from the size keeps an empty list from wrapping around
  // to a huge bound.
  for (std::size_t i = 0; i + 1 < settings.size(); ++i) {
    if (!m_pOwner->IsPageSizeKey(settings[i]) || settings[i + 1].key != ZQControlInfo::GetCustomPageSizeKey()) continue;
    int32_t w = 0, h = 0;
    ParseSizePair(w, h, settings[i + 1].value);
    // The fit result is not needed here: the size is written back as OrientCustomSize left it.
    OrientCustomSize(index, w, h, memberId);
    settings[i + 1].value = FamSizesFormat(w, h);
    return true;
  }
  return false;
}

// Brings the other two size keys down to the plain page size so that HasMatchingSize can compare
// pairs under one key. A model that has a control for the user page size keeps its keys unchanged.
void ZQPaperCatalogFamilyInfo::NormaliseSizeKeys(KeyValuePairList& settings) const {
  if (FindControl(L"*ZQUserPageSize")) return;
  const auto moveToPageSize = [&settings](const wchar_t* key, const wchar_t* customKey) {
    const auto it = std::find_if(settings.begin(), settings.end(), [key](const KeyValuePair& p) { return p.key == key; });
    if (it == settings.end()) return;
    // The value is copied before the removals below, because removing pairs from the list can
    // invalidate the iterator.
    SetPairValue(settings, KeyValuePair(kFamSizesPageKey, it->value));
    // The old custom size belonged to the page size just replaced, so it must not stay beside the
    // new one.
    settings.RemoveAll(ZQControlInfo::GetCustomPageSizeKey(), false);
    settings.RemoveAll(key, false);
    settings.RemoveAll(customKey, false);
  };
  moveToPageSize(L"*ZQUserPageSize", L"*CustomUserPageSize");
  // Runs second, so when both keys are present the print size is the one that ends up as page
  // size.
  moveToPageSize(L"*ZQPrintSize", L"*CustomPrintSize");
}

// Gives the size as "w h" in points where it can be worked out, else the bare name or an empty
// text, still with ZQ_OK. Callers that need numbers therefore look for a space first. On failure
// size and custom are left untouched.
ZQResult ZQPaperCatalogFamilyInfo::GetEntryPageSize(const String& id, String& size, bool& custom,
                                                    const String& memberId) const {
  const int index = FindEntry(id);
  if (index < 0) return ZQ_FAILED;
  const Family& f = m_vFamilies[index];
  const KeyValuePairList* source = &f.settings;
  if (!memberId.empty()) {
    const Member* m = MemberOf(index, memberId);
    if (!m) return ZQ_FAILED;
    source = &m->settings;
  }
  // The copy keeps the stored settings as loaded while the custom size is turned and snapped.
  KeyValuePairList settings = *source;
  const bool isCustom = NormaliseCustomPageSize(index, settings, memberId);
  if (isCustom) {
    size = FindPairValue(settings, ZQControlInfo::GetCustomPageSizeKey());
  } else {
    size = FindPairValue(settings, kFamSizesPageKey);
    int32_t w = 0, h = 0;
    if (!size.empty() && m_pOwner && m_pOwner->GetCustomSizeInfo(size, w, h, L"Point") >= 0)
      size = FamSizesFormat(w, h);
  }
  custom = isCustom;
  return ZQ_OK;
}

// Lists member id and size text for each member whose size can be worked out; the others are left
// out. An unknown id returns before out is cleared, while a family with no usable size fails with
// an empty list.
ZQResult ZQPaperCatalogFamilyInfo::GetEntryForKey(const String& id, KeyValuePairList& out) const {
  const int index = FindEntry(id);
  if (index < 0) return ZQ_FAILED;
  out.clear();
  for (const Member& m : m_vFamilies[index].members) {
    KeyValuePairList settings = m.settings;
    if (NormaliseCustomPageSize(index, settings, m.id)) {
      out.push_back(KeyValuePair(m.id, FindPairValue(settings, ZQControlInfo::GetCustomPageSizeKey())));
      continue;
    }
    const String size = FindPairValue(settings, kFamSizesPageKey);
    int32_t w = 0, h = 0;
    if (!size.empty() && m_pOwner && m_pOwner->GetCustomSizeInfo(size, w, h, L"Point") >= 0)
      out.push_back(KeyValuePair(m.id, FamSizesFormat(w, h)));
  }
  return out.empty() ? ZQ_FAILED : ZQ_OK;
}

// Compares in the order given, so 612 by 792 and 792 by 612 differ; callers turn the sizes first.
// Either text being unreadable gives false.
bool ZQPaperCatalogFamilyInfo::AreSizesEquivalent(const ZQControlInfo* model, const String& a, const String& b) {
  int32_t aw = 0, ah = 0, bw = 0, bh = 0;
  if (!ReadSize(model, a, aw, ah) || !ReadSize(model, b, bw, bh)) return false;
  if (aw == bw && ah == bh) return true;
  aw /= 10, ah /= 10, bw /= 10, bh /= 10;  // hundredths of a point
  // The two sizes must be less than one point apart on each side: 612000 and 613000 become 61200
  // and 61300, a difference of 100, and are refused.
  if (std::abs(int64_t{aw} - bw) >= 100 || std::abs(int64_t{ah} - bh) >= 100) return false;
  // Within that point the sizes still have to convert to the same numbers. Both sides must agree
  // in the same unit; width in inches and height in millimetres is not enough.
  for (const wchar_t* unit : {L"Inch", L"MM"}) {
    const auto to = [unit](int32_t v) { return ConvertLengthUnits(v, L"Point", unit); };
    if (to(aw) == to(bw) && to(ah) == to(bh)) return true;
  }
  return false;
}

// A named size turned to the member's feed edge, and back when the turned
// size does not fit the printer; a custom size as it is.
bool ZQPaperCatalogFamilyInfo::OrientForComparison(int index, const String& memberId, const String& size, bool custom,
                                                   int32_t& width, int32_t& height) const {
  // A name that GetEntryPageSize could not turn into numbers has no space and ends here.
  if (!ParseSizePair(width, height, size) || size.find(' ') == String::npos) return false;
  // Custom sizes were already turned and snapped by NormaliseCustomPageSize; turning them again
  // could undo its last exchange. Below this line m_pOwner is used untested, so callers check it
  // first.
  if (custom) return true;
  const bool longEdge = IsLongEdgeFeed(index, memberId);
  if (longEdge ? width < height : width > height) std::swap(width, height);
  if (!m_pOwner->IsSizeInCustomRange(FamSizesFormat(width, height))) std::swap(width, height);
  return true;
}

bool ZQPaperCatalogFamilyInfo::FamilyHasEquivalentSize(const String& id, const String& pageSize,
                                                       const String& memberId) const {
  const Family* family = Find(id);
  if (!m_pOwner || !family) return false;
  // Find returns a pointer into the vector, so the distance from its start is the family's index.
  const int n = static_cast<int>(family - m_vFamilies.data());
  {
    const Family& f = m_vFamilies[n];
    for (const Member& m : f.members) {
      // An empty member id tries the members in order until one matches; otherwise only the named
      // member counts.
      if (!memberId.empty() && m.id != memberId) continue;
      String size;
      bool custom = false;
      int32_t w = 0, h = 0;
      // A member without a readable size is passed over and does not end the search.
      if (GetEntryPageSize(id, size, custom, m.id) != ZQ_OK ||
          !OrientForComparison(n, m.id, size, custom, w, h))
        continue;
      if (AreSizesEquivalent(pageSize, FamSizesFormat(w, h))) return true;
    }
  }
  return false;
}

bool ZQPaperCatalogFamilyInfo::MemberHasEquivalentSize(const String& id, const String& memberId,
                                                       const String& pageSize) const {
  // Unlike FamilyHasEquivalentSize, an empty member id is refused here rather than taken as "any
  // member".
  if (id.empty() || memberId.empty() || !m_pOwner) return false;
  String size;
  bool custom = false;
  int32_t w = 0, h = 0;
  if (GetEntryPageSize(id, size, custom, memberId) != ZQ_OK ||
      !OrientForComparison(FindEntry(id), memberId, size, custom, w, h))
    return false;
  return AreSizesEquivalent(pageSize, FamSizesFormat(w, h));
}

// The member's size, turned when it is not fed long edge first and the turned
// size fits or the pair's size is fed short edge first, within both ranges.
bool ZQPaperCatalogFamilyInfo::MemberInSizeRanges(int index, const String& memberId, const StringPair& pair,
                                                  const ZQCatalogSizeRange& width,
                                                  const ZQCatalogSizeRange& height) const {
  String size;
  bool custom = false;
  int32_t w = 0, h = 0;
  if (!m_pOwner || GetEntryPageSize(GetEntryId(index), size, custom, memberId) != ZQ_OK ||
      size.find(' ') == String::npos || !ParseSizePair(w, h, size))
    return false;
  if (!IsLongEdgeFeed(index, memberId) &&
      (m_pOwner->IsSizeInCustomRange(FamSizesFormat(h, w)) || m_pOwner->IsShortEdgeFeed(pair.value)))
    std::swap(w, h);
  // The ranges are in the same thousandths of a point as w and h, so no conversion is needed.
  return FamSizesInRange(w, width) && FamSizesInRange(h, height);
}

bool ZQPaperCatalogFamilyInfo::MemberMatchesSizeRanges(const String& id, const String& memberId,
                                                       const String& sizeName, const StringPair& pair,
                                                       const ZQCatalogSizeRange& width,
                                                       const ZQCatalogSizeRange& height, bool checkSize) const {
  KeyValuePairList settings;
  GetSizes(id, sizeName, settings);
  // The pair must be among the settings that GetSizes gives for the size name before the member's
  // own size is measured. Without a member id there is nothing to measure, so the answer is false.
  if (!FamSizesHasPair(settings, pair) || memberId.empty()) return false;
  return !checkSize || MemberInSizeRanges(FindEntry(id), memberId, pair, width, height);
}

bool ZQPaperCatalogFamilyInfo::HasMatchingSize(const String& id, const StringPair& pair, bool bySize,
                                               const ZQCatalogSizeRange& width, const ZQCatalogSizeRange& height,
                                               bool checkSize, const String& memberId) const {
  // Matching by size uses the pair's value alone; its key and the two ranges play no part.
  if (bySize) return FamilyHasEquivalentSize(id, pair.value, memberId);
  const Family* family = Find(id);
  if (!family) return false;
  const int n = static_cast<int>(family - m_vFamilies.data());
  for (const Member& m : family->members) {
    if (!memberId.empty() && m.id != memberId) continue;
    KeyValuePairList settings = m.settings;
    NormaliseSizeKeys(settings);
    // The first member holding the pair decides, also when its size is out of range; later members
    // are not asked.
    if (FamSizesHasPair(settings, pair)) return !checkSize || MemberInSizeRanges(n, m.id, pair, width, height);
  }
  return false;
}

// Adds to names without clearing it and keeps repeated names, in member order. An empty page size
// value turns the filter off, and then each member with a size name is listed.
void ZQPaperCatalogFamilyInfo::GetMatchingSizeNames(const String& id, const StringPair& pageSize, bool bySize,
                                                    const ZQCatalogSizeRange& width,
                                                    const ZQCatalogSizeRange& height, bool checkSize,
                                                    std::vector<String>& names) const {
  const bool filter = !pageSize.value.empty();
  if (const Family* family = Find(id)) {
    const Family& f = *family;
    for (const Member& m : f.members) {
      const auto name = std::find_if(m.settings.begin(), m.settings.end(),
                                     [](const KeyValuePair& p) { return p.key == kFamSizesNameKey; });
      if (name == m.settings.end()) continue;
      if (filter && !(bySize ? MemberHasEquivalentSize(id, m.id, pageSize.value)
                             : MemberMatchesSizeRanges(id, m.id, name->value, pageSize, width, height, checkSize)))
        continue;
      names.push_back(name->value);
    }
  }
}

// Replaces a page size that has to be sent as numbers by the custom option plus its dimensions.
// Settings already on the custom option stay as they are, and so do those for which no size is
// found.
void ZQPaperCatalogFamilyInfo::ApplyCustomSize(const String& id, KeyValuePairList& settings,
                                               const String& sizeName) const {
  if (!m_pOwner) return;
  const String pageKey = m_pOwner->GetPageSizeKey();
  const String page = FindPairValue(settings, pageKey);
  const String option = m_pOwner->GetCustomSizeOption();
  const String customKey = m_pOwner->GetCustomSizeKey();
  if (page == option) return;
  const auto write = [&](const String& size) {
    SetPairValue(settings, KeyValuePair(pageKey, option));
    // The custom size is appended when no pair with its key exists yet.
    if (!SetPairValue(settings, KeyValuePair(customKey, size))) settings.push_back(KeyValuePair(customKey, size));
  };
  // A size of the size catalog that the server does not publish goes as its
  // dimensions.
  KeyValuePairList catalog;
  m_pOwner->FillSizeCatalog(catalog, false);
  if (!page.empty() && std::any_of(catalog.begin(), catalog.end(), [&page](const KeyValuePair& p) { return p.key == page; })) {
    String dimension;
    m_pOwner->GetSizeCatalogName(dimension, page);
    const ZQSizeCatalogInfo* sizes = m_pOwner->GetSizeCatalogInfo();
    if (sizes && !sizes->IsSizePublished(page) && !dimension.empty()) write(dimension);
    // A size of the catalog ends the work here whether or not it was written; the family is not
    // consulted for it.
    return;
  }
  const auto family = m_mapFamilyIndex.find(View(id));
  if (family != m_mapFamilyIndex.end()) {
    const std::size_t n = static_cast<std::size_t>(family->second);
    const Family& f = m_vFamilies[n];
    KeyValuePairList sized;
    String memberId;
    if (sizeName.empty()) {
      // Without a size name the family's own settings serve, but only when they carry a size name
      // themselves.
      if (std::none_of(f.settings.begin(), f.settings.end(),
                       [](const KeyValuePair& p) { return p.key == kFamSizesNameKey; }))
        return;
      sized = f.settings;
    } else {
      const auto m = std::find_if(f.members.begin(), f.members.end(), [&sizeName](const Member& member) {
        return FindPairValue(member.settings, kFamSizesNameKey) == sizeName;
      });
      if (m == f.members.end()) return;
      sized = m->settings;
      // The member id goes along so that the feed edge is taken from this member; it stays empty
      // when the family's settings are used.
      memberId = m->id;
    }
    NormaliseCustomPageSize(static_cast<int>(n), sized, memberId);
    // The size is read under the fixed custom page size key but written under the key the owner
    // gives, and the two need not be the same.
    const String size = FindPairValue(sized, ZQControlInfo::GetCustomPageSizeKey());
    if (!size.empty()) write(size);
  }
}
