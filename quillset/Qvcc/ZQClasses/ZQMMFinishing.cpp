/*
 * Collects the finishing keys a model offers for stapling, punching and folding, and works out
 * from them what a key belongs to, which finishing settings apply and which sheet sizes pair up
 * under a Z-fold. Init has to come first: it fills the key map, then the fold options, then the
 * size pairs that depend on those options, and last the constraint groups. The filter on the job's
 * default settings relies on the key map too. Entry lists are handed in by the caller on each call
 * and are only read.
 */
#include "quillset/Qvcc/ZQClasses/ZQMMFinishing.h"

#include <cstdlib>

#include <wx/debug.h>

#include "quillset/Qvcc/ZQClasses/ZQControl.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMMRange.h"
#include "quillset/Qvcc/ZQClasses/ZQTextHelpers.h"

namespace {

const wchar_t* const kFinishingGroup = L"KDFinishing";

void ReportFailure(const char* function) {
#if wxDEBUG_LEVEL
  wxOnAssert(__FILE__, __LINE__, function, "0", static_cast<const char*>(nullptr));
#else
  (void)function;
#endif
}

bool Contains(const std::vector<String>& list, const String& text) {
  for (const String& s : list)
    if (s == text) return true;
  return false;
}

bool HasKey(const std::vector<StringPair>& list, const String& key) {
  for (const StringPair& p : list)
    if (p.key == key) return true;
  return false;
}

// A leading number in the C locale ("%f"); false when the text starts with none.
bool ScanNumber(const String& text, size_t& pos, double& out) {
  // pos moves only on success. At least one digit is needed, so "-" and "." fail, and an exponent
  // is not taken: "1e3" reads 1 and leaves pos at the e.
  const size_t start = pos;
  size_t i = pos;
  if (i < text.length() && (text[i] == '+' || text[i] == '-')) ++i;
  bool digits = false;
  while (i < text.length() && text[i] >= '0' && text[i] <= '9') ++i, digits = true;
  if (i < text.length() && text[i] == '.') {
    ++i;
    while (i < text.length() && text[i] >= '0' && text[i] <= '9') ++i, digits = true;
  }
  if (!digits || !text.Mid(start, i - start).ToCDouble(&out)) return false;
  pos = i;
  return true;
}

bool Near(int64_t a, int64_t b, int64_t tolerance) { return std::llabs(a - b) <= tolerance; }

}  // namespace

// False without a model or without a key flagged "MMFinish"; in the second case the model is kept,
// but fold options, size pairs and constraints are not gathered. Results are appended, so a second
// call on the same object would repeat them.
bool ZQMMFinishing::Init(const ZQControlInfo* model) {
  if (!model) return false;
  m_pControlInfo = model;
  static const wchar_t* const kSubGroups[] = {L"KDStapler", L"KDPunch", L"KDFold"};
  for (const wchar_t* g : kSubGroups) m_aSubGroups.push_back(g);
  bool found = false;
  for (const wchar_t* g : kSubGroups) {
    std::vector<String> keys;
    model->GetSubGroupKeys(kFinishingGroup, g, keys);
    for (const String& key : keys) {
      if (!model->HasFlag(key, L"MMFinish")) continue;
      m_mapSubGroupKeys[g].push_back(key);
      found = true;
    }
  }
  if (!found) return false;
  std::vector<String> folds;
  model->GetOptionKeys(L"*ZQFold", folds);
  // At most one option is kept, the large media one taking precedence.
  for (const wchar_t* candidate : {L"HalfZFoldLargeMedia", L"HalfZFold"}) {
    if (Contains(folds, candidate)) {
      m_aZFoldOptions.push_back(candidate);
      break;
    }
  }
  BuildZFoldSizes();
  ParseFinishConstraints();
  return true;
}

// Each pair is (folded, unfolded), two sizes of equal height with one about twice as wide. A
// short-edge size 1000 wide is the unfolded one and looks for a partner 500 wide; a size 500 wide
// that is not short-edge is the folded one and looks for 1000. Both may yield the same pair, which
// does not matter to a lookup that stops at the first match.
void ZQMMFinishing::BuildZFoldSizes() {
  std::vector<String> sizes;
  m_pControlInfo->GetOptionKeys(L"*PageSize", sizes);
  for (const String& size : sizes) {
    int32_t w = 0, h = 0;
    if (m_pControlInfo->GetOrientedPaperSize(size, w, h, L"Point") < 0) continue;
    const bool shortEdge = m_pControlInfo->IsShortEdgeFeed(size);
    const int64_t partnerWidth = shortEdge ? w / 2 : static_cast<int64_t>(w) * 2;
    if (partnerWidth > INT32_MAX) continue;
    String partner;
    if (m_pControlInfo->FindPaperSizeName(static_cast<int32_t>(partnerWidth), h, partner) < 0) continue;
    const String unfolded = shortEdge ? size : partner;
    const String folded = shortEdge ? partner : size;
    const bool bothShortEdge = shortEdge && m_pControlInfo->IsShortEdgeFeed(partner);
    for (const String& option : m_aZFoldOptions) {
      bool constrained = false;
      m_pControlInfo->IsOptionConstrainedBy(StringPair(L"*PageSize", unfolded), StringPair(L"*ZQFold", option),
                                            constrained);
      if (!constrained && !bothShortEdge) m_vZFoldSizes.push_back(StringPair(folded, unfolded));
    }
  }
}

// Keeps just the finishing keys and "*FinishSet". Before Init the key map is empty, so nothing but
// "*FinishSet" would remain.
void ZQMMFinishing::SetDefaultFinishSettings(const std::vector<StringPair>& settings) {
  m_vJobFinishSettings = settings;
  // Backwards, so that an erase shifts only elements already looked at.
  for (size_t i = m_vJobFinishSettings.size(); i-- > 0;)
    if (GetFinishKind(m_vJobFinishSettings[i].key) == FinishKindNone)
      m_vJobFinishSettings.erase(m_vJobFinishSettings.begin() + static_cast<std::ptrdiff_t>(i));
}

std::vector<StringPair> ZQMMFinishing::GetDefaultFinishSettings() const {
  return m_pControlInfo ? m_vJobFinishSettings : std::vector<StringPair>();
}

std::vector<StringPair> ZQMMFinishing::GetFinishSettings(const ZQMMEntryList& entries, int32_t index) const {
  if (index < 0 || static_cast<size_t>(index) >= entries.size()) {
    ReportFailure("ZQMMFinishing::GetFinishSettings");
    return std::vector<StringPair>();
  }
  if (!entries[static_cast<size_t>(index)]) return std::vector<StringPair>();
  std::vector<StringPair> result = entries[static_cast<size_t>(index)]->m_vSettings;
  // Only the first entry takes on job settings: those whose key it lacks, so its own values win,
  // and never the job's "*FinishSet".
  if (index == 0) {
    for (const StringPair& p : m_vJobFinishSettings)
      if (p.key != L"*FinishSet" && !HasKey(result, p.key)) result.push_back(p);
  }
  return result;
}

String ZQMMFinishing::GetSubGroupOfKey(const String& key) const {
  for (const auto& group : m_mapSubGroupKeys)
    if (Contains(group.second, key)) return group.first;
  return String();
}

int32_t ZQMMFinishing::GetFinishKind(const String& key) const {
  const String group = GetSubGroupOfKey(key);
  if (group == L"KDStapler") return FinishKindStaple;
  if (group == L"KDPunch") return FinishKindPunch;
  if (group == L"KDFold") return FinishKindFold;
  return key == L"*FinishSet" ? FinishKindSetFlag : FinishKindNone;
}

// type becomes 2 for a Z-fold option kept by Init, 1 for the staple and punch keys listed here and
// 0 for the rest, other folds included. False means just a null type.
bool ZQMMFinishing::GetFinishType(const String& key, const String& option, int32_t* type) const {
  if (!type) return false;
  *type = 0;
  static const wchar_t* const kStapleOrPunch[] = {L"*ZQStapler", L"*ZQPunch", L"*ZQPunchEdge", L"*ZQPunchHoleType",
                                                  L"*ZQPunchHoleNumbers"};
  for (const wchar_t* k : kStapleOrPunch)
    if (key == k) *type = 1;
  if (key == L"*ZQFold") *type = Contains(m_aZFoldOptions, option) ? 2 : 0;
  return true;
}

// Number 3 with a key of the punch group gives "*PunchSet3"; a key of no group gives an empty
// text.
String ZQMMFinishing::GetFinishSetKey(const String& key, int32_t number) const {
  const String group = GetSubGroupOfKey(key);
  if (group == L"KDStapler") return GetStapleSetKey(number);
  if (group == L"KDPunch") return GetPunchSetKey(number);
  if (group == L"KDFold") return GetFoldSetKey(number);
  return String();
}

String ZQMMFinishing::GetStapleSetKey(int32_t number) { return L"*StapleSet" + IntToString(number); }
String ZQMMFinishing::GetFoldSetKey(int32_t number) { return L"*FoldSet" + IntToString(number); }
String ZQMMFinishing::GetPunchSetKey(int32_t number) { return L"*PunchSet" + IntToString(number); }

bool ZQMMFinishing::GetFinishSubGroups(std::vector<StringPair>& out) const {
  for (const auto& group : m_mapSubGroupKeys) {
    String text;
    if (m_pControlInfo) m_pControlInfo->GetSubGroupText(kFinishingGroup, group.first, text);
    out.push_back(StringPair(group.first, text));
  }
  return true;
}

bool ZQMMFinishing::GetKeysInSubGroup(const String* subGroup, std::vector<StringPair>& out) const {
  if (!subGroup) return true;
  auto it = m_mapSubGroupKeys.find(*subGroup);
  if (it == m_mapSubGroupKeys.end()) return true;
  for (const String& key : it->second) {
    String text;
    if (m_pControlInfo)
      if (const ZQControl* c = m_pControlInfo->FindControl(key)) text = c->GetKeyText();
    out.push_back(StringPair(key, text));
  }
  return true;
}

void ZQMMFinishing::GetAllFinishKeys(std::vector<String>& keys) const {
  for (const auto& group : m_mapSubGroupKeys) keys.insert(keys.end(), group.second.begin(), group.second.end());
}

// isFolded tells which side the given size is on, and partner names the other side. Names are
// tried first, folded sides before unfolded ones, so a size that is both answers as folded. Only
// then are custom size measures compared.
bool ZQMMFinishing::GetZFoldSheetSize(const String* size, String& partner, bool& isFolded) const {
  if (!size) return false;
  for (const StringPair& p : m_vZFoldSizes) {
    if (p.key == *size) {
      isFolded = true;
      partner = p.value;
      return true;
    }
  }
  for (const StringPair& p : m_vZFoldSizes) {
    if (p.value == *size) {
      isFolded = false;
      partner = p.key;
      return true;
    }
  }
  // From here a false result leaves partner empty and isFolded false; the null size above returns
  // without touching them.
  partner.clear();
  isFolded = false;
  int32_t w = 0, h = 0;
  if (!m_pControlInfo || m_vZFoldSizes.empty() || m_pControlInfo->GetCustomSizeInfo(*size, w, h, L"Point") < 0)
    return false;
  auto matches = [&](const String& name) {
    int32_t nw = 0, nh = 0;
    if (m_pControlInfo->GetCustomSizeInfo(name, nw, nh, L"Point") < 0) return false;
    // Either orientation will do, each side within 5000: 595000 by 842000 matches 838000 by
    // 598000, with differences of 4000 and 3000.
    return (Near(w, nw, 5000) && Near(h, nh, 5000)) || (Near(w, nh, 5000) && Near(h, nw, 5000));
  };
  for (const StringPair& p : m_vZFoldSizes) {
    if (matches(p.key)) {
      isFolded = true;
      partner = p.value;
      return true;
    }
    if (matches(p.value)) {
      isFolded = false;
      partner = p.key;
      return true;
    }
  }
  return false;
}

// Text whose first blank is not at its start is read as width and height in points, other text as
// a size name. "595.7 842" gives width 595000 and height 842000; a part that is not a number
// counts as 0. A failed name lookup leaves both outputs as they were.
void ZQMMFinishing::GetSheetDimensions(const String& sheet, int32_t& height, int32_t& width) const {
  const size_t blank = sheet.find(' ');
  if (blank != String::npos && blank != 0) {
    double first = 0, second = 0;
    size_t pos = 0;
    if (ScanNumber(sheet, pos, first)) {
      while (pos < sheet.length() && sheet[pos] == ' ') ++pos;
      ScanNumber(sheet, pos, second);
    }
    auto thousandths = [](double points) {
      const double whole = points < 0 ? -static_cast<double>(static_cast<int64_t>(-points))
                                      : static_cast<double>(static_cast<int64_t>(points));
      const double v = whole * 1000.0;
      return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : static_cast<int32_t>(v);
    };
    width = thousandths(first);
    height = thousandths(second);
    return;
  }
  if (!m_pControlInfo) {
    ReportFailure("ZQMMFinishing::GetSheetDimensions");
    return;
  }
  int32_t w = 0, h = 0;
  if (m_pControlInfo->GetOrientedPaperSize(sheet, w, h, L"Point") < 0) return;
  width = w;
  height = h;
}

// Moves the page past insertions that have no content, then finds the document entry holding the
// result. With page 5 and insertions at 2 and 5, the page becomes 7 if the second one's index is
// below count, and 6 if not. Gives -1 when no entry holds it.
int32_t ZQMMFinishing::FindDocumentEntryForPage(const String& page, const ZQMMEntryList& entries,
                                                int32_t count) const {
  const int64_t p = ReadLeadingInt(page);
  int64_t inserts = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    const ZQMMSetting* e = entries[i].get();
    if (!e || !e->IsInsertWithoutContent() || e->m_szPaperRange.empty()) continue;
    const int64_t b = ReadLeadingInt(e->m_szPaperRange);
    if (b < p || (b == p && static_cast<int64_t>(i) < count)) ++inserts;
  }
  const String q = String::Format(L"%ld", static_cast<long>(p + inserts));
  ZQMMRange range;
  for (size_t i = 0; i < entries.size(); ++i) {
    const ZQMMSetting* e = entries[i].get();
    if (!e || e->m_iKind != MMDocument) continue;
    // Removing the page alters the range text only if the range contained it, so a difference
    // marks the entry.
    if (range.RemoveRanges(q, e->m_szPageRange, false) != e->m_szPageRange) return static_cast<int32_t>(i);
  }
  return -1;
}

String ZQMMFinishing::GetInsertPositionInEntry(int32_t index, const ZQMMEntryList& entries) const {
  if (index < 0 || static_cast<size_t>(index) >= entries.size() || !entries[static_cast<size_t>(index)] ||
      entries[static_cast<size_t>(index)]->m_iKind != MMDocument)
    return String();
  for (size_t i = 0; i < entries.size(); ++i) {
    const ZQMMSetting* e = entries[i].get();
    if (!e || !e->IsInsertWithoutContent()) continue;
    // Passing the insertion's own index as count makes it follow earlier insertions at the same
    // page without counting itself.
    if (FindDocumentEntryForPage(e->m_szPaperRange, entries, static_cast<int32_t>(i)) == index)
      return e->m_szPaperRange;
  }
  return String();
}

// Reads the first bracket of each attribute as key,value pairs parted by bars:
// "(ZQFold,HalfZFold|*ZQPunch,On)" makes one group, "*ZQFold" with "HalfZFold" and "*ZQPunch" with
// "On". A key without its star gets one.
void ZQMMFinishing::ParseFinishConstraints() {
  if (!m_pControlInfo) return;
  for (const StringPair& attribute : m_pControlInfo->m_szZQKeyValues) {
    if (attribute.key != L"*ZQFinishConstraints") continue;
    const String& value = attribute.value;
    size_t pos = value.find('(');
    if (pos == String::npos) continue;
    ++pos;
    ZQMMFinishConstraintGroup group;
    bool last = false;
    while (!last) {
      const size_t comma = value.find(',', pos);
      if (comma == String::npos) break;
      String key = value.Mid(pos, comma - pos);
      if (key.empty() || key[0] != '*') key.Prepend(L"*");
      pos = comma + 1;
      size_t end = value.find('|', pos);
      if (end == String::npos) {
        end = value.find(')', pos);
        last = true;
      }
      // An unclosed last pair is dropped; the pairs before it still form a group.
      if (end == String::npos) break;
      group.push_back(StringPair(key, value.Mid(pos, end - pos)));
      pos = end + 1;
    }
    if (!group.empty()) m_vConstraintGroups.push_back(group);
  }
}
