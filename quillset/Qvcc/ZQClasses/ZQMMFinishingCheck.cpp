// The check of a finishing request against the finisher's constraint groups:
// sheet counts, page sizes, feed direction and mixed sheet sizes.
#include <cstdlib>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMMFinishing.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"

namespace {

// A decimal whole number at the start of the text; 0 when there is none.
int64_t FinishReadNumber(const String& text) {
  // wcstoll stops at the first character that is no digit, so "12 sheets" reads as 12. A number
  // too large for the type comes back as its nearest bound, not wrapped.
  const std::wstring w = text.ToStdWstring();
  wchar_t* end = nullptr;
  const long long n = std::wcstoll(w.c_str(), &end, 10);
  return end == w.c_str() ? 0 : static_cast<int64_t>(n);
}

}  // namespace

// The limit itself is still allowed: a maximum of 50 passes 50 and reports 51. A limit text
// without a number counts as 0, which puts every positive number beyond a maximum.
bool ZQMMFinishing::IsBeyondLimit(const StringPair& pair, const String& key, int64_t number, bool maximum) {
  if (pair.key != key) return false;
  const int64_t limit = FinishReadNumber(pair.value);
  return maximum ? number > limit : number < limit;
}

// The result tells whether the groups were gone through, not whether the request fits; violations
// stand in flags alone. Flag 1024 is set before the page size is looked at, so it can come with a
// false result.
bool ZQMMFinishing::CheckFinishConstraints(const std::vector<StringPair>& request, int32_t& flags) const {
  flags = 0;
  const String count = FindPairValue(request, L"SheetCount");
  if (count.empty()) {
    flags = 1;
    return false;
  }
  const String range = FindPairValue(request, L"RasterRange");
  const String fold = FindPairValue(request, L"*ZQFold");
  const String stapler = FindPairValue(request, L"*ZQStapler");
  bool zFold = false;
  for (const String& o : m_aZFoldOptions) zFold = zFold || o == fold;
  // Flags are a set: a violation reported by two groups stays one flag.
  if ((zFold || stapler != L"False") && HasMixedSheetSizes(range, request, zFold)) flags |= 1024;
  const int64_t sheets = FinishReadNumber(count);
  const String page = FindPairValue(request, L"*PageSize");
  if (page.empty()) return false;
  int32_t width = 0, height = 0;
  bool shortEdge = false;
  if (m_pControlInfo) {
    // A size the model can't resolve becomes 0 by 0, and the "at least 1" guards below then skip
    // every height and width limit.
    if (m_pControlInfo->GetCustomSizeInfo(page, width, height, L"Point") < 0) width = height = 0;
    shortEdge = m_pControlInfo->IsShortEdgeFeed(page);
  }
  for (const ZQMMFinishConstraintGroup& group : m_vConstraintGroups) {
    // One group gives one code: a later violated item replaces the code of an earlier one, while
    // different groups add up in flags.
    int32_t code = 0;
    for (const StringPair& p : group) {
      if (p.key == L"*MaxSheets") {
        if (sheets >= 1 && IsBeyondLimit(p, p.key, sheets, true)) code = 4;
      } else if (p.key == L"*MinSheets") {
        if (sheets >= 1 && IsBeyondLimit(p, p.key, sheets, false)) code = 8;
      } else if (p.key == L"*MaxPaperHeight") {
        if (height >= 1 && IsBeyondLimit(p, p.key, height, true)) code = 16;
      } else if (p.key == L"*MinPaperHeight") {
        if (height >= 1 && IsBeyondLimit(p, p.key, height, false)) code = 32;
      } else if (p.key == L"*MaxPaperWidth") {
        if (width >= 1 && IsBeyondLimit(p, p.key, width, true)) code = 64;
      } else if (p.key == L"*MinPaperWidth") {
        if (width >= 1 && IsBeyondLimit(p, p.key, width, false)) code = 128;
      } else if (p.key == L"*FeedDir") {
        if (p.value == L"SEF" && !shortEdge) code = 512;
        if (p.value == L"LEF" && shortEdge) code = 256;
      } else {
        // Any other key is a condition on the request, and an empty value in the group accepts any
        // value. An unmet condition ends the group, so it holds back only the limits after it; a
        // code set before it still counts.
        bool held = false;
        String value;
        for (const StringPair& r : request) {
          if (r.key == p.key) {
            held = true;
            value = r.value;
            break;
          }
        }
        if (!held || (!p.value.empty() && value != p.value)) break;
      }
    }
    flags |= code;
  }
  return true;
}

bool ZQMMFinishing::HasMixedSheetSizes(const String& range, const std::vector<StringPair>& request, bool zFold) const {
  int64_t first = 0, last = 0;
  const int dash = range.Find(L'-');
  if (dash != wxNOT_FOUND) {
    first = FinishReadNumber(range.Left(static_cast<size_t>(dash)));
    last = FinishReadNumber(range.Mid(static_cast<size_t>(dash) + 1));
  } else {
    first = last = FinishReadNumber(range);
  }
  const ZQMixedMediaInfo* mm = m_pControlInfo ? m_pControlInfo->GetMixedMediaInfo() : nullptr;
  // Sheets pair up two by two from the first of the range; the walk counts
  // the pairs left, so no number passes the range's end.
  const int64_t span = first < last ? last - first : 0;  // first is never negative
  // For "3-8" the span is 5 and left starts at 3, which compares the keys SheetSize0/1, 2/3 and
  // 4/5. A single number has span 0, compares nothing and gives false.
  for (int64_t n = 0, left = span / 2 + span % 2; left > 0; n += 2, --left) {
    const String sheet1 = FindPairValue(request, String(L"SheetSize") + String::Format(L"%lld", (long long)n));
    if (sheet1.empty()) return false;
    const String sheet2 =
        FindPairValue(request, String(L"SheetSize") + String::Format(L"%lld", (long long)(n + 1)));
    if (sheet2.empty()) return false;
    int32_t h1 = 0, w1 = 0, h2 = 0, w2 = 0;
    GetSheetDimensions(sheet1, h1, w1);
    GetSheetDimensions(sheet2, h2, w2);
    const bool sef1 = m_pControlInfo && m_pControlInfo->IsShortEdgeFeed(sheet1);
    const bool sef2 = m_pControlInfo && m_pControlInfo->IsShortEdgeFeed(sheet2);
    // Turns a sheet that is not short-edge fed so that its longer side is the height; the same
    // paper in both orientations then compares as equal.
    if (h1 < w1 && !sef1) std::swap(h1, w1);
    if (h2 < w2 && !sef2) std::swap(h2, w2);
    // Dimensions are in thousandths of a point, so 5000 is 5 points; a difference of 4999 still
    // counts as the same size.
    if (std::llabs(static_cast<long long>(h1) - h2) >= 5000) return true;
    if (!zFold && std::llabs(static_cast<long long>(w1) - w2) >= 5000) {
      // mm comes from m_pControlInfo, so past this test the model pointer is not null and is used
      // below without a check.
      if (!mm) return true;
      bool tab = mm->IsTabPageSize(StringPair(L"*PageSize", sheet1)) ||
                 mm->IsTabPageSize(StringPair(L"*PageSize", sheet2));
      if (!tab) {
        // Neither sheet text names a tab size, so the turned dimensions are looked up as a size
        // name and that name is tested instead.
        String name1, name2;
        if (m_pControlInfo->FindPaperSizeName(w1, h1, name1) >= 0)
          tab = mm->IsTabPageSize(StringPair(L"*PageSize", name1));
        if (!tab && m_pControlInfo->FindPaperSizeName(w2, h2, name2) >= 0)
          tab = mm->IsTabPageSize(StringPair(L"*PageSize", name2));
      }
      return !tab;
    }
  }
  return false;
}
