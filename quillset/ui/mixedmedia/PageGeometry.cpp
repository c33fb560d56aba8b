/*
 * Turns a session's print settings into sheet descriptions, one for the job and one for the
 * current mixed-media entry. The constructor picks one key per slot from a candidate table, and
 * UpdateSetting and LoadEntry both send values through ApplySetting, which writes the sheet it is
 * given. LoadEntry starts from several job sheet values, so the job sheet has to be up to date
 * first, for instance through RefreshAll. The entry number m_iEntry, counted from 1, is shared:
 * loading, resetting and searching move it, and GetEntryInfo reads it. The last methods scale a
 * sheet's size to pixels.
 */
#include "quillset/ui/mixedmedia/PageGeometry.h"

#include <algorithm>
#include <cstdlib>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQCustomSizeInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMMSetting.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaSettings.h"
#include "quillset/Qvcc/ZQClasses/ZQResults.h"
#include "quillset/Qvcc/ZQClasses/ZQTextHelpers.h"
#include "quillset/registry/QVCtrlData.h"
#include "quillset/uitext/Translate.h"
#include "quillset/session/QVUISession.h"

namespace {

// A row's position is its slot number, so the rows must stay in the order of the slot constants
// that ApplySetting switches on. Within a row the leftmost key that the model knows wins; nullptr
// only fills up the row.
const wchar_t* const kCandidates[PageGeometry::kSlotCount][3] = {
    {L"*ZQOrientation", L"*ZQDrvOrientation", nullptr},
    {L"*ZQUserRotate180", L"*ZQEngRotate180", L"*ZQDoRotate180"},
    {L"*ZQDuplex", nullptr, nullptr},
    {L"*PageSize", nullptr, nullptr},
    {L"*ZQStapler", nullptr, nullptr},
    {L"*ZQPunchEdge", L"*ZQPunch", nullptr},
    {L"*ZQPunchHoleType", L"*ZQPunchHoleNum", nullptr},
    {L"*ZQMediaType", nullptr, nullptr},
    {L"*ZQFold", nullptr, nullptr},
    {L"*ZQMediaColor", nullptr, nullptr},
    {L"*ZQMediaWeight", nullptr, nullptr},
};

// Only the top bit marks a failure, so a positive status other than zero still counts as success.
bool PgSucceeded(ZQResult r) { return (static_cast<uint32_t>(r) & 0x80000000u) == 0; }

bool Has(const String& value, const wchar_t* word) { return value.Find(word) != wxNOT_FOUND; }

// Two, three or four holes by the value's words; 0 when none matches.
int32_t HoleCount(const String& v) {
  // The tests look for the word or digit anywhere in the value, and the first match decides: a
  // text holding both "2" and "4" gives 2.
  if (Has(v, L"Two") || Has(v, L"2")) return 2;
  if (Has(v, L"Three") || Has(v, L"3")) return 3;
  if (Has(v, L"Four") || Has(v, L"4") || Has(v, L"WireComb") || Has(v, L"MultiPunch")) return 4;
  return 0;
}

// The pointer leads into the given list, so it holds only while that list lives and is not
// changed. The first of several equal keys is taken.
const String* FindValue(const std::vector<StringPair>& list, const String& key) {
  for (const StringPair& p : list)
    if (p.key == key) return &p.value;
  return nullptr;
}

}  // namespace

PageGeometry::PageGeometry(int32_t session) : m_iSessionID(session) {
  // Without a model both limits stay at 612 x 792 points.
  int32_t minW = 612, maxW = 612, minH = 792, maxH = 792;
  if (const ZQControlInfo* m = Model()) {
    m->GetCustomWidthRange(minW, maxW);
    m->GetCustomHeightRange(minH, maxH);
  }
  m_JobSheet.m_MinSize = SizeInfo(minW, minH);
  m_JobSheet.m_MaxSize = SizeInfo(maxW, maxH);
  ResetSheet(m_JobSheet);
  ResetSheet(m_EntrySheet);
  m_EntrySheet.m_MinSize = m_JobSheet.m_MinSize;
  m_EntrySheet.m_MaxSize = m_JobSheet.m_MaxSize;
  for (const auto& row : kCandidates) {
    std::vector<String> candidates;
    for (const wchar_t* c : row)
      if (c) candidates.push_back(c);
    // An empty key is stored too when no candidate exists, because the index in m_arrKeys has to
    // remain the slot number.
    m_arrKeys.push_back(SelectKey(candidates));
  }
}

const ZQControlInfo* PageGeometry::Model() const {
  // The session is looked up anew on each call, so callers must test for null each time rather
  // than keep the pointer between calls.
  QVUISession* s = GetUISession(m_iSessionID);
  return s ? s->GetControlInfo() : nullptr;
}

int PageGeometry::SlotOf(const String& key) const {
  // Slots without a key hold an empty string, so an empty key would otherwise match the first of
  // them.
  if (key.empty()) return -1;
  for (size_t i = 0; i < m_arrKeys.size(); ++i)
    if (m_arrKeys[i] == key) return static_cast<int>(i);
  return -1;
}

String PageGeometry::SelectKey(const std::vector<String>& candidates) const {
  const ZQControlInfo* m = Model();
  if (!m) return String();
  for (const String& c : candidates)
    if (m->FindControl(c)) return c;
  return String();
}

// The size limits are left alone, which lets the constructor set the job sheet's limits before it
// calls this.
void PageGeometry::ResetSheet(SheetGeometry& s) {
  s.m_iKind = 0;
  s.m_bPortrait = 1;
  s.m_iDuplex = 0;
  s.m_bRotate180 = 0;
  s.m_strText = L"X";
  s.m_PageSize = SizeInfo(ConvertLengthUnits(850, L"Inch", L"Point"), ConvertLengthUnits(1100, L"Inch", L"Point"));
  s.m_strPageSize.clear();
  s.m_strStapler = L"False";
  s.m_iStaplerIcon = -1;
  s.m_strPunchEdge = L"None";
  s.m_iPunchIcon = -1;
  s.m_iHoles = 0;
  s.m_iFrontShift = 0;
  s.m_iBackShift = 0;
  s.m_iMediaClass = 0;
}

bool PageGeometry::SetOrientation(SheetGeometry& sheet, const String& value) {
  sheet.m_bPortrait = value == L"Landscape" ? 0 : 1;
  return sheet.m_bPortrait != 0;
}

// True means that the key was handled, not that the sheet changed: a page size the model cannot
// resolve also returns true with the old size kept. UpdateSetting finds real changes by comparing.
bool PageGeometry::ApplySetting(const String& key, const String& given, SheetGeometry& sheet) const {
  const ZQControlInfo* m = Model();
  const int slot = SlotOf(key);
  if (slot < 0) {
    // The given value is not used for an image offset. A direction needs both x and y, so all four
    // offsets are read again from the model.
    if (!ZQControlInfo::IsImageOffsetKey(key)) return false;
    ReadImageShift(sheet);
    return true;
  }
  String value = given;
  // A wildcard stands for the job's current value. If that cannot be read or is empty, the sheet
  // stays as it was.
  if (ZQMMSetting::IsWildcard(value)) {
    value.clear();
    if (!m || !PgSucceeded(m->GetCurrentValue(key, value)) || value.empty()) return false;
  }
  switch (slot) {
    case kOrientation:
      SetOrientation(sheet, value);
      break;
    case kRotation:
      sheet.m_bRotate180 = (value == L"True" || value.IsSameAs(L"ON", false)) ? 1 : 0;
      break;
    // 0 is one-sided, 2 turns on the short edge, and 1 takes any other text, "LongEdge" for
    // example.
    case kDuplex:
      // The description's own keywords too: "None" one-sided, "DuplexTumble"
      // head to head.
      if (value == L"False" || value.IsSameAs(L"OFF", false) || value == L"ZQDuplexDEF" || value == L"None")
        sheet.m_iDuplex = 0;
      else
        sheet.m_iDuplex = (value == L"TopBottom" || value == L"ShortEdge" || value == L"DuplexTumble") ? 2 : 1;
      break;
    case kPageSize: {
      if (!m) break;
      // A custom size is replaced by its formatted dimensions first, so that the size lookup below
      // gets a text with the measurements in it. Name and size are then stored together or not at
      // all.
      if (m->IsPageSizeKey(StringPair(key, value))) value = m->FormatCustomPageSize(-1);
      int32_t w = 0, h = 0;
      if (PgSucceeded(m->GetCustomSizeInfo(value, w, h, L"Point"))) {
        sheet.m_strPageSize = value;
        sheet.m_PageSize = SizeInfo(w, h);
      }
      break;
    }
    case kStapler: {
      sheet.m_strStapler = value;
      int id = -1;
      if (m) m->GetValueIconId(key, value, id);
      sheet.m_iStaplerIcon = id;
      break;
    }
    // Edge and hole settings share this case because the icon depends on both. A value that names
    // no count keeps the earlier one: with 3 holes stored, edge "None" hides the icon, and a later
    // edge "Left" brings it back with 3 holes.
    case kPunchEdge:
    case kPunchHoles: {
      if (slot == kPunchEdge) sheet.m_strPunchEdge = value;
      if (slot == kPunchHoles && value == L"None") {
        sheet.m_iHoles = 0;
      } else if (const int32_t holes = HoleCount(value)) {
        sheet.m_iHoles = holes;
      }
      const String& edgeKey = m_arrKeys[kPunchEdge];
      // Edge "None" hides the icon only when the model has an edge key. ResetSheet stores "None"
      // as the default, so without that test a device with only a hole key would get no icon.
      if (sheet.m_iHoles == 0 || (!edgeKey.empty() && sheet.m_strPunchEdge == L"None")) {
        sheet.m_iPunchIcon = -1;
      } else {
        int id = -1;
        if (m) {
          // A hole value looks up the icon of the edge stored earlier. RefreshAll runs in slot
          // order, edge before holes, so that edge is already current.
          if (slot == kPunchHoles && !edgeKey.empty())
            m->GetValueIconId(edgeKey, sheet.m_strPunchEdge, id);
          else
            m->GetValueIconId(key, value, id);
        }
        sheet.m_iPunchIcon = id;
      }
      break;
    }
    // The order of the tests matters where a name holds several words: "SpecialColor" gives 2, not
    // 3.
    case kMediaType:
      if (Has(value, L"Transparen"))
        sheet.m_iMediaClass = 1;
      else if (Has(value, L"Special") || Has(value, L"Gloss"))
        sheet.m_iMediaClass = 2;
      else if (Has(value, L"Color"))
        sheet.m_iMediaClass = 3;
      else if (Has(value, L"Tab"))
        sheet.m_iMediaClass = 4;
      else
        sheet.m_iMediaClass = 0;
      break;
    // Fold, media colour and media weight have slots but change nothing on the sheet. Their keys
    // still count for SlotOf and CollectSummary.
    default:
      return false;
  }
  return true;
}

void PageGeometry::ReadImageShift(SheetGeometry& sheet) const {
  const ZQControlInfo* m = Model();
  // An offset that the model does not give counts as 0, that is, no shift along that axis.
  float v[4] = {0, 0, 0, 0};
  const wchar_t* const keys[4] = {L"*ZQImageFrontX", L"*ZQImageFrontY", L"*ZQImageBackX", L"*ZQImageBackY"};
  for (int i = 0; i < 4; ++i) {
    String text;
    if (m && PgSucceeded(m->GetCurrentValue(keys[i], text))) ParseFloat(text, v[i]);
  }
  sheet.m_iFrontShift = ShiftDirection(v[0], v[1]);
  sheet.m_iBackShift = ShiftDirection(v[2], v[3]);
}

// Only the signs count, not the distances. Columns are x below, at and above zero; rows are y at,
// above and below zero. So (0, 0) gives 0, (-3, 0) gives 1 and (5, -2) gives 8.
int32_t PageGeometry::ShiftDirection(float x, float y) {
  const int col = x < 0 ? 0 : (x == 0 ? 1 : 2);
  static const int32_t kTable[3][3] = {{1, 0, 2}, {5, 3, 6}, {7, 4, 8}};
  const int row = y == 0 ? 0 : (y > 0 ? 1 : 2);
  return kTable[row][col];
}

// The job sheet takes the value in any case; the result tells whether a compared field differs
// afterwards. Icon ids and size limits are not compared.
bool PageGeometry::UpdateSetting(const String& key, const String& value) {
  if (value.empty()) return false;
  const SheetGeometry before = m_JobSheet;
  if (!ApplySetting(key, value, m_JobSheet)) return false;
  const SheetGeometry& a = before;
  const SheetGeometry& b = m_JobSheet;
  return a.m_iKind != b.m_iKind || a.m_iDuplex != b.m_iDuplex || a.m_bRotate180 != b.m_bRotate180 ||
         a.m_strText != b.m_strText || a.m_PageSize != b.m_PageSize || a.m_strPageSize != b.m_strPageSize ||
         a.m_strStapler != b.m_strStapler || a.m_bPortrait != b.m_bPortrait || a.m_strPunchEdge != b.m_strPunchEdge ||
         a.m_iHoles != b.m_iHoles || a.m_iFrontShift != b.m_iFrontShift || a.m_iBackShift != b.m_iBackShift ||
         a.m_iMediaClass != b.m_iMediaClass;
}

bool PageGeometry::RefreshAll() {
  bool changed = false;
  const ZQControlInfo* m = Model();
  for (const String& key : m_arrKeys) {
    String value;
    if (key.empty() || !m || !PgSucceeded(m->GetCurrentValue(key, value))) continue;
    // UpdateSetting must stand before the "||": the other way round, the first change would keep
    // the remaining keys from being applied.
    changed = UpdateSetting(key, value) || changed;
  }
  // The offset keys have no slot, so the loop does not reach them.
  ReadImageShift(m_JobSheet);
  return changed;
}

bool PageGeometry::LoadEntry(int32_t entry, bool sizeOnly) {
  // The number is stored before any check, so it stays the current entry even when loading fails.
  m_iEntry = entry;
  // These job values are the starting point for whatever the entry does not set itself. Without
  // the copy, an entry lacking a duplex setting would show that of the entry loaded before it.
  m_EntrySheet.m_iDuplex = m_JobSheet.m_iDuplex;
  m_EntrySheet.m_bRotate180 = m_JobSheet.m_bRotate180;
  m_EntrySheet.m_iMediaClass = m_JobSheet.m_iMediaClass;
  m_EntrySheet.m_PageSize = m_JobSheet.m_PageSize;
  const ZQControlInfo* m = Model();
  if (!m || !m->GetMixedMediaInfo()) return false;
  int32_t kind = 0;
  String text;
  std::vector<StringPair> settings;
  if (!m->GetMixedMediaEntryText(kind, text, settings, m_iEntry, sizeOnly)) return false;
  m_EntrySheet.m_iKind = kind;
  // In this mode the text is the entry's page size, while in the full mode it is kept as the
  // entry's own text. Only page size and duplex are applied.
  if (sizeOnly) {
    if (!text.empty() && text != m_EntrySheet.m_strPageSize) ApplySetting(m_arrKeys[kPageSize], text, m_EntrySheet);
    if (!m_arrKeys[kDuplex].empty())
      if (const String* duplex = FindValue(settings, m_arrKeys[kDuplex]))
        ApplySetting(m_arrKeys[kDuplex], *duplex, m_EntrySheet);
    return true;
  }
  m_EntrySheet.m_strText = text;
  for (const StringPair& p : settings) {
    String value = p.value;
    // The measurements of a custom page size stand under a separate key of the entry, so that
    // value is fetched and applied in place of the page size's own.
    if (m->IsPageSizeKey(p)) {
      const String* custom = FindValue(settings, ZQControlInfo::GetCustomPageSizeKey());
      value = custom ? *custom : String();
    }
    // The result is ignored on purpose of the loop: an entry also holds settings that have no
    // bearing on the sheet.
    ApplySetting(p.key, value, m_EntrySheet);
  }
  return true;
}

// With the stored page size text empty, the next size-only LoadEntry applies any text that is not
// empty.
void PageGeometry::ResetEntry() {
  m_iEntry = 1;
  m_EntrySheet.m_strPageSize.clear();
}

bool PageGeometry::LoadEntryInfo(int32_t entry, int32_t& kind, String& text, std::vector<StringPair>& settings) {
  if (!LoadEntry(entry, false)) return false;
  return GetEntryInfo(kind, text, settings, false);
}

// Reads the entry that m_iEntry names at the moment and leaves the entry sheet alone.
bool PageGeometry::GetEntryInfo(int32_t& kind, String& text, std::vector<StringPair>& settings, bool media) const {
  const ZQControlInfo* m = Model();
  if (!m || !m->GetMixedMediaInfo()) return false;
  return m->GetMixedMediaEntryText(kind, text, settings, m_iEntry, media);
}

// An entry inherits a key when its value is the wildcard or, for slot keys only, when it lacks the
// key. The search leaves m_iEntry on the entry found; with three entries and no match it ends at
// 4.
bool PageGeometry::FindInheritingEntry(const String& key) {
  const bool geometry = SlotOf(key) >= 0;
  const ZQControlInfo* m = Model();
  if (!m || !m->GetMixedMediaInfo()) return false;
  for (int32_t n = 1;; ++n) {
    m_iEntry = n;
    int32_t kind = 0;
    String text;
    std::vector<StringPair> settings;
    if (!m->GetMixedMediaEntryText(kind, text, settings, n, false)) return false;
    if (const String* v = FindValue(settings, key)) {
      if (ZQMMSetting::IsWildcard(*v)) return true;
    } else if (geometry) {
      return true;
    }
  }
}

bool PageGeometry::IsRelevantKey(const String& key) {
  // For a key without a slot this runs the search and so moves the current entry; a slot key
  // returns before that.
  if (SlotOf(key) >= 0 || FindInheritingEntry(key)) return true;
  const ZQControlInfo* m = Model();
  return m && key == m->GetMixedMediaKey();
}

void PageGeometry::CollectSummary(std::vector<String>& labels, std::vector<String>& values) const {
  QVUISession* s = GetUISession(m_iSessionID);
  const ZQControlInfo* m = s ? s->GetControlInfo() : nullptr;
  if (!m) return;
  for (const String& key : m_arrKeys) {
    String name;
    if (key.empty() || !PgSucceeded(s->GetKeyDisplayName(key, name)) || name.empty()) continue;
    String value, display;
    m->GetCurrentValue(key, value);
    // Page sizes have a display form of their own; the general value text is used when that one
    // does not apply.
    if (!m->PageSizeValueToDisplay(StringPair(key, value), display, -1)) display = m->ShownValueText(key, value, -1);
    labels.push_back(name + Translate(L": "));
    values.push_back(display);
  }
}

bool PageGeometry::CollectToolTipSettings(int32_t entry, std::vector<StringPair>& settings) const {
  settings.clear();
  const ZQControlInfo* m = Model();
  const ZQMixedMediaInfo* media = m ? m->GetMixedMediaInfo() : nullptr;
  if (!media || entry <= 0) return false;
  int32_t kind = 0;
  String text;
  // Entries count from 1 here but from 0 in the model, hence the check for a positive number
  // above.
  if (!media->GetEntry(entry - 1, kind, settings, text, -1)) return false;
  if (kind == MMTabInsert) {
    for (const wchar_t* drop : {L"*Coord", L"*TabNum"})
      settings.erase(std::remove_if(settings.begin(), settings.end(),
                                    [drop](const StringPair& p) { return p.key == drop; }),
                     settings.end());
    // The tab set's shared settings follow the entry's own, and the cut count goes in front of
    // them all. It is 5 when the model has no mixed-media settings object.
    std::vector<StringPair> base;
    media->GetTabSetSettings(base, -1);
    settings.insert(settings.end(), base.begin(), base.end());
    const int32_t cuts = media->GetSettings() ? media->GetSettings()->GetTabCutCount(-1) : 5;
    settings.insert(settings.begin(), StringPair(L"TotalCuts", ZQIntText(cuts)));
  }
  return true;
}

// Asks the model again instead of using the limits stored at construction. When custom sizes are
// not offered, MaximumSize returns the same 612 x 792, so the range shrinks to one size.
SizeInfo PageGeometry::MinimumSize() const {
  int32_t w = 612, ignored = 612, h = 792, ignoredH = 792;
  if (const ZQControlInfo* m = Model()) {
    if (!m->GetCustomPageSizeInfo()) return SizeInfo(612, 792);
    m->GetCustomWidthRange(w, ignored);
    m->GetCustomHeightRange(h, ignoredH);
  }
  return SizeInfo(w, h);
}

SizeInfo PageGeometry::MaximumSize() const {
  int32_t ignored = 612, w = 612, ignoredH = 792, h = 792;
  if (const ZQControlInfo* m = Model()) {
    if (!m->GetCustomPageSizeInfo()) return SizeInfo(612, 792);
    m->GetCustomWidthRange(ignored, w);
    m->GetCustomHeightRange(ignoredH, h);
  }
  return SizeInfo(w, h);
}

// Adds 0 to 32 pixels to the base by where the long side lies between its limits. With limits 792
// to 1224, length 1008 and base 64, (1008 - 792) * 32 / 432 is 16, giving 80. If the limits are
// equal the division is skipped, and a page of just that length gets the base.
int32_t PageGeometry::LongSidePixels(const SheetGeometry& sheet, int32_t base) const {
  const bool wide = sheet.m_PageSize.width > sheet.m_PageSize.height;
  const int32_t L = wide ? sheet.m_PageSize.width : sheet.m_PageSize.height;
  const int32_t lo = wide ? sheet.m_MinSize.width : sheet.m_MinSize.height;
  const int32_t hi = wide ? sheet.m_MaxSize.width : sheet.m_MaxSize.height;
  float d = static_cast<float>((static_cast<int64_t>(L) - lo) * 32);
  if (hi - lo != 0) d = d / static_cast<float>(hi - lo);
  const float sum = static_cast<float>(base) + d;
  return static_cast<int32_t>(static_cast<double>(sum) + 0.5);
}

// Keeps the page's proportions: 612 x 792 with a long side of 80 gives 612 * 80 / 792 = 61.8,
// rounded to 62. L is the larger side, so it is 0 only for a page without size, and the result is
// then 0.
int32_t PageGeometry::ShortSidePixels(const SheetGeometry& sheet, int32_t longSide) const {
  const bool wide = sheet.m_PageSize.width > sheet.m_PageSize.height;
  const int32_t L = wide ? sheet.m_PageSize.width : sheet.m_PageSize.height;
  const int32_t other = wide ? sheet.m_PageSize.height : sheet.m_PageSize.width;
  float v = static_cast<float>(static_cast<int64_t>(other) * longSide);
  if (L != 0) v = v / static_cast<float>(L);
  return static_cast<int32_t>(v + 0.5);
}

void PageGeometry::ScaledPageSize(int32_t& width, int32_t& height, const SheetGeometry& sheet, int32_t base) const {
  // The short side is worked out from the rounded long side, so this order is needed.
  const int32_t longSide = LongSidePixels(sheet, base);
  const int32_t shortSide = ShortSidePixels(sheet, longSide);
  const bool wide = sheet.m_PageSize.width > sheet.m_PageSize.height;
  width = wide ? longSide : shortSide;
  height = wide ? shortSide : longSide;
  // Landscape turns the page as it is: 62 x 80 becomes 80 x 62, and a page already wider than tall
  // becomes upright.
  if (sheet.m_bPortrait == 0) std::swap(width, height);
}
