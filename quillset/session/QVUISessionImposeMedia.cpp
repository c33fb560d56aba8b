// Booklet and media choices made outside the settings window: the settings
// of a paper-catalog entry, the book trim calculator's values and the booklet
// cover as range 0 of an imposition action's job list, and cover and
// tab-page settings for the mixed-media model and its panel.
#include <vector>

#include "quillset/Qvcc/ZQClasses/ZQBookTrimCalculator.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaSettings.h"
#include "quillset/qvmanager/QVServer.h"
#include "quillset/session/QVSessionPanels.h"
#include "quillset/session/QVUISession.h"

namespace {

// Passed to BuildDefaultEntrySettings as the kind whose default pairs AddBookletCoverRange starts
// from.
const int32_t kMediaImposeCoverKind = 10;
// Only tells the two sides apart inside setSize below: 109 picks kTrimBodySide, and any other
// number, here 110, picks kTrimCoverSide.
const int32_t kMediaPageSizeParameter = 109;

// The key has to match with its asterisk: "PageSize" does not find "*PageSize". Both spellings
// occur in this code, as action lists carry the asterisk and job lists do not.
bool MediaHas(const KeyValuePairList& list, const wchar_t* key) {
  for (const StringPair& p : list)
    if (p.key == key) return true;
  return false;
}

// Replaces the first pair with the key, or appends one.
void MediaPut(KeyValuePairList& list, const String& key, const String& value) {
  if (!SetPairValue(list, StringPair(key, value))) list.push_back(StringPair(key, value));
}

}  // namespace

// Fills out only on success, so a caller keeps its old list when false comes back. An entry that
// is not found gets one more try after the server has refreshed the job settings.
bool QVUISession::GetPaperCatalogEntrySettings(const String& text, bool byName, KeyValuePairList& out) const {
  if (!m_pControlInfo) return false;
  ZQControlInfo& model = *m_pControlInfo;
  String id = text;
  KeyValuePairList entry;
  if (byName) {
    if (model.DisplayToValue(L"*ZQPCMID", text, id, false, 0) < 0) {
      if (m_pServer) m_pServer->RefreshJobSettings();
      if (model.DisplayToValue(L"*ZQPCMID", text, id, false, 0) < 0) return false;
    }
  } else if (GetPaperCatalogKeyValues(id, entry) < 0 && m_pServer) {
    m_pServer->RefreshJobSettings();
  }
  entry.clear();
  if (GetPaperCatalogKeyValues(id, entry) < 0) return false;
  String name;
  if (model.GetPaperCatalogEntryValue(id, name) < 0) name = L"-1";
  // Both inserts go to the front, so the later one wins the first place: the id ends at index 0
  // and the name at index 1, ahead of the catalog's own pairs.
  entry.insert(entry.begin(), StringPair(L"*ZQPCName", name));
  entry.insert(entry.begin(), StringPair(L"*ZQPCMID", id));
  if (!MediaHas(entry, L"*CustomPageSize")) entry.push_back(StringPair(L"*CustomPageSize", L"False"));
  out = entry;
  return true;
}

// Runs the calculator from Open to Close and gathers what it reports in result, which reaches job
// only at the end. Once Open has succeeded no path may return before Close.
bool QVUISession::AddBookletTrimSettings(const String& trimType, const KeyValuePairList& booklet,
                                         KeyValuePairList& job) {
  if (!m_pControlInfo || !BookTrimCalculator::Open(m_iSessionIndex, m_pControlInfo)) return false;
  const uint32_t type = BookTrimCalculator::TrimTypeFromName(trimType);
  KeyValuePairList result;
  TrimChangeList changes;
  // Moves one step's changes into result and empties the list, so that the next step does not
  // store them a second time.
  auto store = [&] {
    StoreBookTrimResults(changes, result);
    changes.clear();
  };

  // Trim type 1 forces the shift on whatever the action says; for other types a missing value
  // counts as False. What the two switches report is cleared and does not reach the job.
  String shift = FindPairValue(booklet, L"*ZQBookTrimShift");
  if (type == 1) shift = L"True";
  if (shift.empty()) shift = L"False";
  BookTrimCalculator::SetSwitch121(shift == L"True", changes);
  String faceOnly = FindPairValue(booklet, L"*ZQBookFaceTrimOnly");
  if (faceOnly.empty()) faceOnly = L"False";
  BookTrimCalculator::SetSwitch120(faceOnly == L"True", changes);
  changes.clear();

  SetBookTrimValuesWithDefaults(booklet, changes);
  store();

  // Starting sizes for both sides, in points: 612 x 792 is 8.5 x 11 inches and 792 x 1224 is 11 x
  // 17. Their changes are cleared; those from setting the trim type afterwards are stored.
  const String custom = ZQControlInfo::GetCustomPageSizeOption();
  double width = 612, height = 792;
  BookTrimCalculator::SetValue(kTrimBodySide, custom.wc_str(), width, height, 0, changes);
  width = 792;
  height = 1224;
  BookTrimCalculator::SetValue(kTrimCoverSide, custom.wc_str(), width, height, 1, changes);
  changes.clear();
  BookTrimCalculator::SetTrimType(type, changes);
  store();

  // The sizes the action names, in points.
  auto setSize = [&](int32_t parameter, const String& size) {
    // GetCustomSizeInfo gives thousandths of a point here: 612000 by 792000 becomes 612.0 by
    // 792.0, with 1 as the last number because the width is the smaller.
    int32_t w = 0, h = 0;
    m_pControlInfo->GetCustomSizeInfo(size, w, h, L"Point");
    double pw = w / 1000.0, ph = h / 1000.0;
    BookTrimCalculator::SetValue(parameter == kMediaPageSizeParameter ? kTrimBodySide : kTrimCoverSide, size.wc_str(),
                                 pw, ph, w < h ? 1 : 0, changes);
    store();
  };
  const String pageSize = FindPairValue(booklet, L"*PageSize");
  const String coverSize = FindPairValue(booklet, L"*ZQBookCoverSize");
  if (!pageSize.empty()) setSize(kMediaPageSizeParameter, pageSize);
  if (!coverSize.empty()) setSize(kMediaPageSizeParameter + 1, coverSize);

  // The action's own trim values go in after the trim type and the sizes, so they are the last
  // input the calculator gets.
  BookTrimCalculator::SetBookTrimValues(booklet, changes);
  store();

  // A size the action names is not answered with the calculator's version of it: those pairs are
  // taken out, and whatever the job list already holds for them stays.
  if (!pageSize.empty()) {
    result.RemoveAll(L"*PageSize", false);
    result.RemoveAll(L"*CustomPageSize", false);
  }
  if (!coverSize.empty()) result.RemoveAll(L"*ZQBookCoverSize", false);
  // Job keys have no asterisk, so "*ZQBookCoverSize" is stored as "ZQBookCoverSize".
  // AddBookletCoverRange looks for that spelling in the same list.
  for (const StringPair& p : result)
    MediaPut(job, p.key.StartsWith(L"*") ? String(p.key.Mid(1)) : p.key, p.value);
  BookTrimCalculator::Close();
  return true;
}

// Builds the cover entry in three layers: the default pairs, then the cover's values, then the job
// entry's cover tray. The result is appended to job as range 0; job is untouched when there are no
// mixed-media settings.
bool QVUISession::AddBookletCoverRange(const KeyValuePairList& cover, bool twoUp, KeyValuePairList& job) {
  ZQMixedMediaInfo* mixedMedia = m_pControlInfo ? m_pControlInfo->GetMixedMediaInfo() : nullptr;
  if (!mixedMedia || !mixedMedia->GetSettings()) return false;
  ZQControlInfo& model = *m_pControlInfo;
  KeyValuePairList copy = cover;
  std::vector<StringPair> built;
  mixedMedia->GetSettings()->BuildDefaultEntrySettings(kMediaImposeCoverKind, built);
  KeyValuePairList defaults(built.begin(), built.end());

  // A cover with a catalog paper brings its own size, and a two-up cover keeps the one given.
  // Otherwise the size comes from the job list, where AddBookletTrimSettings may have put it, or
  // else from the model.
  if (!twoUp && !MediaHas(copy, L"*ZQPCMID")) {
    String size = FindPairValue(job, L"ZQBookCoverSize");
    if (size.empty() && MediaHas(copy, L"*PageSize")) {
      const String page = FindPairValue(copy, L"*PageSize");
      // GetBookletCoverSize is given no page size, so the model must hold the cover's page size,
      // and its custom size where there is one, before the call.
      model.SetCurrentValue(L"*PageSize", page);
      if (page == ZQControlInfo::GetCustomPageSizeOption())
        model.SetCustomPageSize(FindPairValue(copy, ZQControlInfo::GetCustomPageSizeKey()));
      size = model.GetBookletCoverSize(String(), -1);
      job.push_back(StringPair(L"ZQBookCoverSize", size));
    }
    if (!size.empty()) {
      String display;
      // A negative result means the size has no display text in the model, so it is passed as a
      // custom size. SetPairValue changes existing pairs only; a cover without these keys does not
      // gain them.
      if (model.ValueToDisplayWithSize(L"*ZQBookCoverSize", size, display, -1) < 0) {
        SetPairValue(copy, StringPair(L"*PageSize", ZQControlInfo::GetCustomPageSizeOption()));
        SetPairValue(copy, StringPair(ZQControlInfo::GetCustomPageSizeKey(), size));
      } else {
        SetPairValue(copy, StringPair(L"*PageSize", size));
        SetPairValue(copy, StringPair(ZQControlInfo::GetCustomPageSizeKey(), L"False"));
      }
    }
  }
  // The name pair has to be in place before the cover's values are copied in. Its -1 is the same
  // value GetPaperCatalogEntrySettings gives an entry without a name.
  if (MediaHas(copy, L"*ZQPCName")) {
    for (std::size_t i = 0; i < defaults.size(); ++i) {
      if (defaults[i].key != L"*ZQPCMID") continue;
      defaults.Insert(i + 1, StringPair(L"*ZQPCName", L"-1"));
      break;
    }
  }
  KeyValuePairList::CopyValuesInto(copy, defaults);
  SetPairValue(defaults, StringPair(L"*ZQBookCoverTray", FindPairValue(GetJobEntry(), L"*ZQBookCoverTray")));

  job.push_back(StringPair(L"RangeNum0", twoUp ? L"1" : L"-1"));
  int32_t property = 0;
  for (const StringPair& p : defaults) {
    // A value of "*" is left out of the range altogether.
    if (p.value == L"*") continue;
    const String key = ZQMixedMediaInfo::MakeRangePropKey(0, property);
    job.push_back(StringPair(key, ZQMixedMediaInfo::MakeRangePropValue(p.key, p.value)));
  }
  return true;
}

// Lays the given settings over the cover entry found in the shared list and writes it back to the
// side it came from: kind 1 is the front cover, any other kind the back. The cover is switched on
// after its settings are stored.
bool QVUISession::ApplyImposeCoverSettings(const KeyValuePairList& settings) {
  ZQMixedMediaInfo* mixedMedia = m_pControlInfo ? m_pControlInfo->GetMixedMediaInfo() : nullptr;
  if (!mixedMedia || !mixedMedia->GetSettings()) return false;
  int32_t kind = 0;
  std::vector<StringPair> entry;
  if (!mixedMedia->FindImposeCoverEntry(kind, entry, ZQMixedMediaInfo::kSharedList)) return false;
  KeyValuePairList::CopyValuesInto(settings, entry);
  if (kind == 1) {
    mixedMedia->SetFrontCoverSettings(entry);
    mixedMedia->GetSettings()->SetFrontCover(true, ZQMixedMediaInfo::kSharedList);
  } else {
    mixedMedia->SetBackCoverSettings(entry);
    mixedMedia->GetSettings()->SetBackCover(true, ZQMixedMediaInfo::kSharedList);
  }
  return true;
}

// Returns 0 when there is no media panel; otherwise the panel's own result is passed through.
int32_t QVUISession::ApplyEntryToMixedMediaPanel(int32_t* kind, const KeyValuePairList& settings, bool flag) {
  QVSessionMediaPanel* panel = GetMediaPanel();
  return panel ? panel->ApplyEntrySettings(kind, settings, flag) : 0;
}
