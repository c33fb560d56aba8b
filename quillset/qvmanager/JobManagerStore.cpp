// The job manager's storing of jobs: the model's values of each job go back
// into its record in the form the server takes, password settings enciphered.
#include <algorithm>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMultiJobKeyValues.h"
#include "quillset/Qvcc/ZQClasses/ZQOfficeCtlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQSettingControl.h"
#include "quillset/Qvcc/ZQClasses/ZQTextHelpers.h"
#include "quillset/Qvcc/ZQClasses/ZQValueControl.h"
#include "quillset/qvmanager/JobManager.h"
#include "quillset/qvmanager/QVJob.h"
#include "quillset/qvmanager/QVUIManager.h"

namespace {

// Looks for the key itself, so a pair with an empty value counts as present. The text returned by
// FindPairValue cannot show that difference.
bool StoreHas(const KeyValuePairList& list, const String& key) {
  for (const StringPair& p : list)
    if (p.key == key) return true;
  return false;
}

// SetPairValue reports whether it found the key to change; only when it did not is a new pair
// appended, so no second pair for the key arises here.
void StoreSet(KeyValuePairList& list, const String& key, const String& value) {
  if (!SetPairValue(list, StringPair(key, value))) list.emplace_back(key, value);
}

// Appends the pairs of from whose keys list does not hold yet.
void StoreMergeMissing(const KeyValuePairList& from, KeyValuePairList& list) {
  // The test runs against the growing list, so a key that stands twice in from is taken once, with
  // its first value, and a value already in list wins.
  for (const StringPair& p : from)
    if (!StoreHas(list, p.key)) list.push_back(p);
}

String StoreJobValue(const ZQControlInfo& m, int32_t index, const String& key) {
  StringPair p(key);
  m.GetJobValue(index, p);
  return p.value;
}

}  // namespace

// Fills settings with the job's own pairs and mixedMedia with the pairs of its entries, which
// SaveJob joins later. Without a model both lists stay as they came in.
void JobManager::GetJobKeyValues(int32_t index, KeyValuePairList& settings, KeyValuePairList& mixedMedia, bool first,
                                 bool /*second*/, bool third) {
  ZQControlInfo* m = m_pControlInfo;
  if (!m) return;
  m->GetJobSettings(index, settings, mixedMedia, first, third);

  // The pre-printed cover is reported among the mixed-media pairs only for a booklet value that
  // contains TwoUp.
  if (StoreJobValue(*m, index, L"*ZQBookCoverInType") == L"PrePrinted" &&
      StoreJobValue(*m, index, L"*ZQRIPBooklet").Contains(L"TwoUp"))
    mixedMedia.emplace_back(L"*ZQBookCoverInType", L"PrePrinted");
  AddPageSizeFromCatalog(index, settings);
  AddPaperCatalogKeys(index, settings);
  // The model's lengths are scaled points already; the finish pass converts
  // lengths given in their own unit, so these keep the model's value.
  KeyValuePairList lengths;
  // The values are noted before FinishCollectedSettings changes them and are written back straight
  // after it, so this loop has to stay ahead of that call.
  for (const StringPair& p : settings) {
    const auto* v = dynamic_cast<const ZQValueControl*>(m->FindControl(p.key));
    if (v && !v->GetUnit().empty()) lengths.push_back(p);
  }
  m->FinishCollectedSettings(settings);
  for (const StringPair& p : lengths) SetPairValue(settings, p);
  // The entries go out in the template form, numbered ranges in the job's
  // flat list; their settings never stand as the job's own. The entries' ids
  // are the session's own (a new load numbers them anew): they stay behind.
  mixedMedia.RemoveAll(L"MediaId", false);
  mixedMedia.RemoveAll(L"FinishId", false);
  // The page count is held aside with a flag for its presence, since reading the template entries
  // may drop the pair. It goes back only if it was there before and is gone afterwards, even when
  // its value is empty.
  const String pages = FindPairValue(mixedMedia, L"num pages");
  const bool counted = StoreHas(mixedMedia, L"num pages");
  m->ReadMixedMediaTemplateEntries(mixedMedia);
  if (counted && !StoreHas(mixedMedia, L"num pages")) mixedMedia.emplace_back(L"num pages", pages);
  m->ApplyPaperCatalogSelection(settings);
  m->SaveMixedMediaSettings(mixedMedia);
  ConvertToUserPageSize(settings);

  const bool printSizeKind = m_iHostKind == kHostOPD || m_iHostKind == kHostVP || m_iHostKind == kHostDW ||
                             m_iHostKind == kHostOPD2 || m_iHostKind == kHostServerPreset ||
                             m_iHostKind == kHostServerPresetExplicit;
  // A print size is derived from the page size only when the model has no control for it, its
  // version is at least 30 and the host is one of the kinds above.
  if (m->m_iBMVersion >= 30 && !m->FindControl(L"*ZQPrintSize") && printSizeKind) {
    const String customOption = ZQControlInfo::GetCustomPageSizeOption();
    String page = FindPairValue(settings, L"*PageSize");
    // In the imposition window the collected settings may lack a page size. It is then read from
    // the model and added, and a custom size, or a catalog size under user page sizes, is
    // normalized as well.
    if (!StoreHas(settings, L"*PageSize") && m_bImposeWindow) {
      page = StoreJobValue(*m, index, L"*PageSize");
      if (!IsEmptyString(page)) settings.emplace_back(L"*PageSize", page);
      if ((page == customOption || (m->m_bUserPageSize && m->IsCatalogSize(page))) && m->GetMultiJobInfo())
        NormalizeJobKeyValues(*m->GetMultiJobInfo(), settings, L"*PageSize", index);
    }
    if (!page.empty() && !IsEmptyString(page)) {
      // A named size is repeated as it is, so a page size of A4 gives a print size of A4. The
      // custom option becomes CustomPrintSize instead, and its dimensions follow in a pair of
      // their own.
      settings.emplace_back(L"*ZQPrintSize", page != customOption ? page : String(L"CustomPrintSize"));
      const String custom = FindPairValue(settings, L"*CustomPageSize");
      if (!custom.empty()) settings.emplace_back(L"*CustomPrintSize", custom);
    }
  }
  NormalizeSizeSettings(settings, m_bSkipUserPageSize);
  KeepScaleDefaultKeyword(index, settings);
}

// With a printer default of 100, a job handed in with the keyword and still at 100 gets the
// keyword back; one changed to 80 keeps 80. The handed value is looked up without the leading star
// first, then with it.
void JobManager::KeepScaleDefaultKeyword(int32_t index, KeyValuePairList& settings) const {
  // The model holds the scale as a number: the printer's default keyword the
  // host handed in reads as the default's number. A job that still holds
  // that number gets its keyword back, as it was handed in.
  const ZQControlInfo* m = m_pControlInfo;
  QVJob* job = FindJob(index);
  if (!m || !job || !StoreHas(settings, L"*ZQScale")) return;
  const String keyword = ZQControlInfo::MakeDefaultKey(L"*ZQScale");
  String handed = FindPairValue(job->m_szSettings, L"ZQScale");
  if (handed.empty()) handed = FindPairValue(job->m_szSettings, L"*ZQScale");
  String fallback;
  m->GetPPDDefault(L"*ZQScale", fallback);
  if (handed == keyword && !fallback.empty() && FindPairValue(settings, L"*ZQScale") == fallback)
    SetPairValue(settings, StringPair(L"*ZQScale", keyword));
}

// Only controls of the note kind are considered. The model is used without a null check, so the
// caller must have one, as SaveJob does.
void JobManager::KeepEmptyTexts(int32_t index, const KeyValuePairList& handed, KeyValuePairList& settings) const {
  // The model lists no empty value: a text the host handed in empty and the
  // job still holds empty goes back among the host's keys.
  const ZQControlInfo* m = m_pControlInfo;
  for (const StringPair& p : handed) {
    if (!p.value.empty()) continue;
    String key = p.key;
    EnsureLeadingChar(key, '*');
    const ZQSettingControl* s = m->FindSettingControl(key);
    if (!s || s->GetKind() != ZQControl::kNote || StoreHas(settings, key)) continue;
    if (StoreJobValue(*m, index, key).empty()) settings.emplace_back(key, String());
  }
}

// Brings the model up to date, collects its pairs into list, adds the other sources and replaces
// the job's settings at the end. Several steps still read the old m_szSettings on the way, so
// SetSettings must not move up. The result is that of the enciphering, and the settings are stored
// even when it is false; a missing job or model counts as success.
bool JobManager::SaveJob(int32_t index, bool editorKind) {
  QVJob* job = FindJob(index);
  ZQControlInfo* m = m_pControlInfo;
  if (!job || !m) return true;

  // This is a copy: a change to it reaches the job only through SetExtraSettings below.
  KeyValuePairList extra = job->m_szExtraSettings;
  String pages = FindPairValue(extra, L"num pages");
  if (pages.empty()) pages = IntToString(job->m_iOriginalNumPages);
  const bool imposed = job->HasSetting(L"ZQImpLayout");

  // The imposition binding reaches the mixed-media covers of an imposed job
  // (or one in the imposition window); the booklet value comes from the model.
  if (m_bImposeWindow || job->m_bImposedJob) {
    KeyValuePairList bindingList = extra;
    bindingList.emplace_back(L"*ZQRIPBooklet", StoreJobValue(*m, index, L"*ZQRIPBooklet"));
    const String duplex = StoreJobValue(*m, index, L"*ZQDuplex");
    // Any duplex value other than an empty one or False counts as on, whichever edge it names.
    const bool duplexOn = !duplex.empty() && !IsEmptyString(duplex) && duplex != L"False";
    m->SetMixedMediaCoverValues(index, GetImposeBinding(bindingList, L"*ZQImpBinding"), duplexOn);
  }
  m->UpdateMixedMediaForJobs({index});
  m->ResetOtherBookletKeys(index);

  const String autoScaling = FindPairValue(extra, L"*ZQAutoScaling");
  String scale = FindPairValue(extra, L"*ZQScale");
  // Automatic scaling set to True overrides a stored scale: with True and 80 in the extra
  // settings, the model is given 100.
  if (!autoScaling.empty()) {
    m->SetJobValue(index, StringPair(L"*ZQAutoScaling", autoScaling));
    if (autoScaling == L"True") scale = L"100";
  }
  if (!scale.empty()) m->SetJobValue(index, StringPair(L"*ZQScale", scale));

  KeyValuePairList mixedMedia = {StringPair(L"num pages", pages)};
  KeyValuePairList list;
  GetJobKeyValues(index, list, mixedMedia, editorKind, imposed, true);
  if (!editorKind) KeepEmptyTexts(index, job->m_szSettings, list);

  const String templateKey = ZQControlInfo::GetImposeTemplateKey();
  // After this step list holds the template key in either case, if need be with an empty value.
  // The copy without the first character is refreshed in the extra settings only if they already
  // had it.
  if (StoreHas(list, templateKey)) {
    const String plainKey = templateKey.Mid(1);
    if (StoreHas(extra, plainKey)) {
      SetPairValue(extra, StringPair(plainKey, FindPairValue(list, templateKey)));
      job->SetExtraSettings(extra);
    }
  } else {
    String value = StoreJobValue(*m, index, templateKey);
    if (IsEmptyString(value)) value.clear();
    list.emplace_back(templateKey, value);
  }

  // The order of merging sets the precedence: values collected from the model win over the
  // snapshot, and both win over the office controls.
  KeyValuePairList snapshot;
  if (m->GetSettingsSnapshot(index, snapshot) && !snapshot.empty()) StoreMergeMissing(snapshot, list);
  if (m->GetOfficeCtlInfo()) {
    KeyValuePairList office;
    m->GetOfficeCtlInfo()->GetControlValues(office);
    StoreMergeMissing(office, list);
  }

  GetMediaMapping(index, list);
  GetOutputMapping(index, list);
  GetVariableDataMapping(index, list);
  GetPadBackCover(index, list);
  if (IsCoverPageOwnCatalog(list)) GetCoverPage(index, list);
  GetSlipSheet(index, list);

  if (m_bSubsetFinishingKept)
    for (StringPair& p : mixedMedia)
      if (p.key == L"SubsetFinishing") {
        if (p.value.empty()) p.value = m_strSubsetFinishing;
        break;
      }

  const bool subsets = m->IsSubsetFinishingInUse(index);
  if (!job->m_bRNXJob) {
    if (subsets) {
      std::vector<size_t> positions;
      m->FindSubsetFinishingKeys(list, positions);
      // Erasing from the highest position down keeps the remaining positions valid. With 2 and 5,
      // erasing 2 first would move the pair at 5 to 4.
      std::sort(positions.begin(), positions.end());
      for (std::size_t i = positions.size(); i-- > 0;)
        if (positions[i] < list.size()) list.Erase(positions[i]);
      // With subset finishing in use, the collected mixed-media pairs, the page count among them,
      // give way to those found in the settings the job held before this save.
      mixedMedia.clear();
      m->CollectSubsetFinishingPairs(job->m_szSettings, mixedMedia);
    } else {
      m->BlankSubsetFinishingKeys(list, job->m_szSettings);
    }
  }
  list.emplace_back(L"*ZQSubsetBindingForVideoRotation", subsets ? String(L"1") : String());
  list.insert(list.end(), mixedMedia.begin(), mixedMedia.end());

  String key, iv;
  m->GetEncryptKey(key);
  m->GetEncryptIV(iv);
  // Runs after the last source has been added to list, so passwords merged from the snapshot or
  // the office controls pass through it too. A pair added below this call would not.
  const bool enciphered = EncipherPasswordSettings(list, key, iv);

  if (m_iHostKind == kHostServerPresetExplicit) {
    KeyValuePairList removal;
    // An explicit server preset carries no empty values and no False for the two in-use keys. The
    // empty video rotation pair, added above when no subsets are in use, is dropped here as well.
    for (const StringPair& p : list)
      if (p.value.empty() ||
          ((p.key == L"*ZQMMInUse" || p.key == L"*ZQSubsetFinishingInUse") && p.value.CmpNoCase(L"False") == 0))
        removal.push_back(p);
    RemoveKeys(removal, list);
  }
  job->SetSettings(list);
  job->RenameChapterKeysForServer(L"ZQImpLayout");
  return enciphered;
}

// The state is written after SaveJob because SaveJob replaces the whole settings list and would
// discard it. It is set even when enciphering failed.
bool JobManager::SaveJobForPlanning(int32_t index, bool editorKind) {
  const bool ok = SaveJob(index, editorKind);
  QVJob* job = FindJob(index);
  if (job && m_pControlInfo && m_pControlInfo->m_bMakeReady)
    StoreSet(job->m_szSettings, L"*ZQMakeReadyState", L"SendingToPlan");
  return ok;
}

bool JobManager::SaveAllJobs(bool editorKind) {
  bool ok = true;
  // SaveJob stands left of the && so that it still runs for the remaining jobs after one has
  // failed.
  for (std::size_t i = 0; i < m_jobs.size(); ++i) ok = SaveJob(static_cast<int32_t>(i), editorKind) && ok;
  return ok;
}

bool JobManager::SaveAllJobsForPlanning(bool editorKind) {
  bool ok = true;
  // As in SaveAllJobs, the call comes before ok, so one failure does not stop the later jobs.
  for (std::size_t i = 0; i < m_jobs.size(); ++i) ok = SaveJobForPlanning(static_cast<int32_t>(i), editorKind) && ok;
  return ok;
}
