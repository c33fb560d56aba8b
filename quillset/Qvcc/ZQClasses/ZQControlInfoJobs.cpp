// Jobs of a multi-job edit: per-job values and enabled bits, the merge of the
// selected jobs, and the enabling of the paper-catalog size settings.
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQConstraint.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaSettings.h"
#include "quillset/Qvcc/ZQClasses/ZQMultiJobInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMultiJobKeyValues.h"
#include "quillset/Qvcc/ZQClasses/ZQOptionControl.h"
#include "quillset/Qvcc/ZQClasses/ZQPaperCatalogFamilyInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQSizeCatalogInfo.h"

namespace zq_jobs_detail {

// The pointer leads into the list and lasts until the list changes; null means the key is absent.
// With a repeated key the first pair is the one found.
const KeyValuePair* FindIn(const KeyValuePairList& list, const String& key) {
  for (const KeyValuePair& p : list)
    if (p.key == key) return &p;
  return nullptr;
}

// The merge of one setting over the jobs: their common value or the no-value
// marker, enabled only where every job enables it.
void MergeSetting(const ZQControlInfo& m, ZQSettingControl& s, const std::vector<int>& jobs) {
  String merged;
  s.GetMergedJobValue(merged, jobs);
  // Two jobs can share the custom option and still differ in size, so an equal keyword is not
  // enough. With job 0 at 612 x 792 and job 1 at 612 x 1008, both hold the custom option, but the
  // height merges to the no-value marker and the page size then gets that marker too. A side that
  // the model lacks is skipped.
  if (jobs.size() >= 2 && s.HasOptions() && merged == ZQControlInfo::GetCustomPageSizeOption()) {
    for (const String& key : {m.GetCustomWidthKey(), m.GetCustomHeightKey()}) {
      const ZQSettingControl* side = m.FindSettingControl(key);
      if (!side) continue;
      String v;
      side->GetMergedJobValue(v, jobs);
      if (IsEmptyString(v)) {
        merged = MakeEmptyString();
        break;
      }
    }
  }
  s.SetCurrentValue(merged);
  // With no job selected there are no job bits to combine, so the setting's own enabled state is
  // taken.
  if (jobs.empty()) {
    s.m_bEnabled = s.IsEnabled();
    return;
  }
  const bool all = s.AreJobsEnabled(jobs);
  s.m_bEnabled = all;
}

// The target option takes a copy of every source constraint, and each option
// that a source constraint names learns that the target is blocked with it.
void InheritConstraints(ZQControl* targetSetting, ZQOption* target, std::vector<ZQConstraint*> source) {
  // The list comes in by value on purpose: AddConstraint below may extend the very list that the
  // caller read it from, and the loop must not walk a vector that grows under it. Null entries and
  // constraints without an owner are passed over.
  for (ZQConstraint* c : source) {
    if (!c || !c->GetOwner()) continue;
    // The copy keeps the three flags of its source, while the reverse constraints added below are
    // set to active, resolvable and not temporary, whatever the source says.
    target->AddConstraint(new ZQConstraint(c->GetOwner(), c->GetOption(), c->m_bActive, c->m_bResolvable, c->m_bTemporary));
    if (ZQOption* o = c->GetOption()) {
      o->AddConstraint(new ZQConstraint(targetSetting, target, true, true, false));
    } else if (ZQOptionControl* named = dynamic_cast<ZQOptionControl*>(c->GetOwner())) {
      // A constraint that names no option stands for its whole owner. The reverse one then goes to
      // each option of that owner except the off keywords, so turning the owner off stays
      // compatible with the target.
      for (ZQOption* each : named->GetOptions())
        if (each && !IsOffKeyword(each->GetKeyword()))
          each->AddConstraint(new ZQConstraint(targetSetting, target, true, true, false));
    }
  }
}

// Undoes InheritConstraints in both directions. Nothing records which constraints were added, so
// the source option must still hold the constraints it had at the copy; one that has left the
// source since then is not undone here.
void RemoveInheritedConstraints(ZQOption* target, std::vector<ZQConstraint*> source) {
  for (ZQConstraint* c : source) {
    if (!c || !c->GetOwner()) continue;
    target->RemoveConstraintsFor(c->GetOption());
    if (ZQOption* o = c->GetOption())
      o->RemoveConstraintsFor(target);
    else
      c->GetOwner()->RemoveConstraintsFor(target);
  }
}

// The print size's "SameAsPageSize" and the constraints it follows for a page
// size; false when a piece is missing.
bool FindPrintSizeSource(ZQControlInfo& m, const String& keyword, ZQOptionControl*& print, ZQOption*& same,
                         std::vector<ZQConstraint*>& source) {
  // The print control and its option are written even when the result is false, so a caller may
  // use the outputs after true alone. A true result can still come with an empty source, in which
  // case the copy and the removal have nothing to walk.
  print = m.FindOptionControl(ZQControlInfo::GetPrintSizeName());
  ZQOptionControl* page = m.FindOptionControl(ZQControlInfo::GetPageSizeName());
  same = print ? print->FindOption(L"SameAsPageSize") : nullptr;
  ZQOption* chosen = page ? page->FindOption(keyword) : nullptr;
  if (!same || !chosen) return false;
  source = chosen->GetConstraints();
  // A page size without constraints of its own falls back on those of the print size option of the
  // same name. The custom option is named differently in the two settings, so "CustomPageSize0" is
  // translated before the lookup; other keywords are looked up as they are.
  if (source.empty()) {
    const String printKeyword =
        keyword.CmpNoCase(L"CustomPageSize0") == 0 ? ZQControlInfo::GetCustomPrintSizeOption() : keyword;
    if (ZQOption* p = print->FindOption(printKeyword)) source = p->GetConstraints();
  }
  return true;
}

}  // namespace zq_jobs_detail

bool ZQControlInfo::IsJobIndexValid(int job) const {
  // Callers dereference m_pMultiJobInfo right after this test, so it covers both the missing
  // record and the range. With three jobs, 0 to 2 pass; -1, which other methods use for the merged
  // state, is refused.
  return m_pMultiJobInfo && job >= 0 && job < m_pMultiJobInfo->GetJobCount();
}

ZQResult ZQControlInfo::SetEnabledForJob(int job, const String& key, bool enabled) {
  ZQSettingControl* s = FindSettingControl(key);
  if (!s || !IsJobIndexValid(job)) return ZQ_FAILED;
  // The bit says whether the job lets the setting change; the disabling
  // conditions are tested apart, for the job's own values.
  return s->SetJobEnabled(job, enabled);
}

ZQResult ZQControlInfo::IsEnabledForJob(int job, const String& key, bool& enabled) const {
  ZQSettingControl* s = LookUpSettingControl(key);
  if (!s || !IsJobIndexValid(job)) return ZQ_FAILED;
  return s->IsEnabledForJob(job, enabled);
}

// The bits belong to the jobs by position, and a missing bit counts as false. Jobs {0, 1, 2} with
// bits {true} enable job 0 and disable jobs 1 and 2; with onlyDisable, job 0 is left as it was. An
// unknown key or a refused job does not show in the result, which is ZQ_OK either way.
ZQResult ZQControlInfo::SetEnabledForJobs(const std::vector<int>& jobs, const String& key,
                                          const std::vector<bool>& bits, bool onlyDisable) {
  if (!FindSettingControl(key)) return ZQ_OK;
  for (size_t i = 0; i < jobs.size(); ++i) {
    const bool bit = i < bits.size() && bits[i];
    if (onlyDisable && bit) continue;
    SetEnabledForJob(jobs[i], key, bit);
  }
  return ZQ_OK;
}

ZQResult ZQControlInfo::SetJobOriginalValues(int job, const KeyValuePairList& settings,
                                             const KeyValuePairList& mixedMedia) {
  if (!IsJobIndexValid(job)) return ZQ_FAILED;
  for (const KeyValuePair& p : settings) SetJobOriginalValue(job, p);
  String range;
  // A job that has a print range text gets an empty page range as its original value. This comes
  // after the loop, so it overrides a page range that the incoming settings brought along.
  if (GetPrintRangeText(range, job)) SetJobOriginalValue(job, StringPair(GetPageRangeKey(), MakeEmptyString()));
  ZQMixedMediaSettings* lists = m_pMixedMediaInfo ? m_pMixedMediaInfo->GetSettings() : nullptr;
  // The plain settings are already stored at this point, so ZQ_FAILED here means that there is no
  // mixed-media model to fill, not that nothing was changed.
  if (!lists) return ZQ_FAILED;
  if (!mixedMedia.empty()) {
    lists->ReadSavedDefinition(mixedMedia, job);
    lists->RestoreJobList(job);
    m_pMixedMediaInfo->UpdateInUseKeyDefault(job);
    m_pMixedMediaInfo->UpdateInUseKey(job);
    m_pMixedMediaInfo->UpdateSubsetFinishingInUse(job);
    if (IsDriverScope()) m_pMixedMediaInfo->RemoveDocumentEntries(job);
  }
  return ZQ_OK;
}

ZQResult ZQControlInfo::SetJobValues(int job, const KeyValuePairList& settings, const KeyValuePairList& mixedMedia,
                                     bool alsoOriginal) {
  if (!IsJobIndexValid(job)) return ZQ_FAILED;
  // A job's values come in as the job holds them (a server master's id
  // too); refusing what no option offers is the setters' part.
  for (const KeyValuePair& p : settings) {
    // A key without a setting in this model is passed over without an error.
    if (ZQSettingControl* s = FindSettingControl(p.key)) s->SetJobValue(job, p.value);
    if (alsoOriginal) SetJobOriginalValue(job, p);
  }
  const String unitKey = GetImageUnitKey();
  // When the list carries the image unit, the job's unit is written a second time with the name
  // that GetImageShiftUnitName yields. It has to follow the loop, which would otherwise put the
  // incoming text back.
  if (!unitKey.empty() && zq_jobs_detail::FindIn(settings, unitKey)) {
    StringPair unit(unitKey);
    GetImageShiftUnitName(unit.value);
    SetJobValue(job, unit);
  }
  String range;
  // Same rule as for the originals: a print range text empties the page range, after the loop has
  // set it. The original value follows just when the caller asked for originals too, so that the
  // two stay alike.
  if (GetPrintRangeText(range, job)) {
    const StringPair cleared(GetPageRangeKey(), MakeEmptyString());
    SetJobValue(job, cleared);
    if (alsoOriginal) SetJobOriginalValue(job, cleared);
  }
  // A job bound to a server master shows that master as its one choice.
  NarrowMasterOptions(job);
  ZQMixedMediaSettings* lists = m_pMixedMediaInfo ? m_pMixedMediaInfo->GetSettings() : nullptr;
  if (!lists) return ZQ_FAILED;
  lists->GetFinishing().SetDefaultFinishSettings(settings);
  // An empty list means that the caller has no mixed media to set, and the job keeps the list it
  // holds. It does not clear that list.
  if (!mixedMedia.empty()) {
    // With originals wanted, the definition goes in as the saved one, the job's list is restored,
    // and the default of the in-use key is brought up to date. Otherwise the definition is read as
    // the current one and that default stays.
    if (alsoOriginal) {
      lists->ReadSavedDefinition(mixedMedia, job);
      lists->RestoreJobList(job);
      m_pMixedMediaInfo->UpdateInUseKeyDefault(job);
    } else {
      lists->ReadDefinition(mixedMedia, job);
    }
    // The job's in-use keys follow the list it now holds.
    m_pMixedMediaInfo->UpdateInUseKey(job);
    m_pMixedMediaInfo->UpdateSubsetFinishingInUse(job);
    if (IsDriverScope()) m_pMixedMediaInfo->RemoveDocumentEntries(job);
  }
  return ZQ_OK;
}

ZQResult ZQControlInfo::GetJobSettings(int job, KeyValuePairList& settings, KeyValuePairList& mixedMedia,
                                       bool changedOnly, bool withMixedMedia) const {
  if (!IsJobIndexValid(job)) return ZQ_FAILED;
  ZQResult r = BuildJobKeyValues(*m_pMultiJobInfo, job, settings, changedOnly);
  if (r < 0) return r;
  String range;
  // SetPairValue reports whether the key was there to change, so the blank page range replaces an
  // existing pair or is appended, and the key does not end up twice. The same pattern returns for
  // the subset key at the end.
  if (GetPrintRangeText(range, job) && !SetPairValue(settings, KeyValuePair(GetPageRangeKey(), String())))
    settings.push_back(KeyValuePair(GetPageRangeKey(), String()));
  ZQMixedMediaSettings* lists = m_pMixedMediaInfo ? m_pMixedMediaInfo->GetSettings() : nullptr;
  if (!lists) return ZQ_OK;

  // The finishing model takes the job's full settings; the document entries
  // read them from there when their finishing sets are written.
  KeyValuePairList full;
  // The list for the caller may hold changed settings alone, so the job is read a second time with
  // changedOnly off. Passing the short list on would hide unchanged finishing values from the
  // finishing model.
  BuildJobKeyValues(*m_pMultiJobInfo, job, full, false);
  lists->GetFinishing().SetDefaultFinishSettings(full);
  m_pMixedMediaInfo->GetKeyValues(settings, job);
  // Mixed media is trivial when only a pad back cover is left besides the
  // document entries and the pad cover is off.
  const bool trivial = lists->SetPadCover(FindPairValue(full, GetPadCoverKey()) == L"True", job);

  const KeyValuePair* pages = zq_jobs_detail::FindIn(mixedMedia, L"num pages");
  // The caller's page count is copied before clear(), which makes the pointer into the list
  // invalid. From then on the pointer tells only that there was a count; its target must not be
  // read.
  const KeyValuePair keptPages = pages ? *pages : KeyValuePair();
  mixedMedia.clear();
  if (withMixedMedia) {
    lists->WriteDefinition(mixedMedia, job, true);
  } else {
    lists->WriteDefinition(mixedMedia, job, false);
    m_pMixedMediaInfo->GetFinishSet(mixedMedia, job);
  }
  // The caller's count goes back in when the written definition brings none of its own; a count
  // from the definition wins.
  if (pages && !zq_jobs_detail::FindIn(mixedMedia, L"num pages")) mixedMedia.push_back(keptPages);

  const String inUseKey = L"*ZQMMInUse";
  // If the job's list already has the in-use key, the one possible change is to "False" for
  // trivial mixed media. If the key is absent, its value is worked out below and may have to be
  // appended.
  if (zq_jobs_detail::FindIn(settings, inUseKey)) {
    if (trivial) SetPairValue(settings, KeyValuePair(inUseKey, L"False"));
  } else {
    const String value = m_pMixedMediaInfo->IsMixedMediaInUse(job) && !trivial ? L"True" : L"False";
    StringPair current(inUseKey);
    GetJobValue(job, current);
    // A changed-only list leaves the key out when the result is "False" and the job already holds
    // "False". If the job holds "True" and the result is "False", the pair is added, since that is
    // a change the receiver has to learn of.
    if (!(changedOnly && value == L"False" && current.value == value)) settings.push_back(StringPair(inUseKey, value));
  }

  if (m_pMixedMediaInfo->m_bEnableSubsetFinishing) {
    StringPair subset(L"*ZQSubsetFinishingInUse");
    const ZQSettingControl* s = FindSettingControl(subset.key);
    // The order of the tests matters: SetPairValue comes last because it writes. It runs once the
    // value is known to be worth reporting, and the append follows when the list had no such pair.
    // "True" is reported even in a changed-only list.
    if (s && GetJobValue(job, subset) >= 0 && !subset.value.empty() && !IsEmptyString(subset.value) &&
        (subset.value == L"True" || !changedOnly || IsJobSettingReported(*m_pMultiJobInfo, *s, job, changedOnly)) &&
        !SetPairValue(settings, subset))
      settings.push_back(subset);
  }
  return ZQ_OK;
}

ZQResult ZQControlInfo::MergeSelectedJobValues() {
  std::vector<int> jobs;
  GetSelectedJobs(jobs);
  std::vector<String> keys;
  GetAllKeys(keys, !m_bBidi);
  // The model's selection stays empty while the settings are merged and is filled again at the
  // end, so anything that reads it during SetCurrentValue sees no selected jobs. The local jobs
  // list is what drives the merge.
  m_vecSelectedJobs.clear();
  bool mixedMedia = false;
  for (const String& key : keys) {
    if (ZQSettingControl* s = FindSettingControl(key)) zq_jobs_detail::MergeSetting(*this, *s, jobs);
    mixedMedia = mixedMedia || key == L"*ZQMMInUse";
  }
  // The mixed-media merge waits for the loop to end, so it finds the settings merged, and it is
  // skipped when the in-use key is not among the model's keys.
  if (m_pMixedMediaInfo && mixedMedia) UpdateMixedMediaForJobs(jobs);
  m_vecSelectedJobs = jobs;
  return ZQ_OK;
}

void ZQControlInfo::MergeSelectedJobValuesForKeys(const std::vector<String>& keys) {
  if (!m_pMultiJobInfo) return;
  // The selection is taken from the multi-job record here, and as a copy. Neither the model's own
  // m_vecSelectedJobs nor the mixed media is touched, so this suits a refresh of a few settings
  // but does not replace the full merge.
  const std::vector<int> jobs = m_pMultiJobInfo->m_vecSelectedJobs;
  for (const String& key : keys)
    if (ZQSettingControl* s = FindSettingControl(key)) zq_jobs_detail::MergeSetting(*this, *s, jobs);
}

void ZQControlInfo::UpdateMixedMediaForJobs(const std::vector<int>& jobs) {
  if (!m_pMixedMediaInfo) return;
  if (m_pMixedMediaInfo->GetSettings()) m_pMixedMediaInfo->GetSettings()->MergeSelectedJobs(jobs);
  // The index -1 addresses the merged state instead of a job. The lists are merged first, and the
  // in-use key and its default are updated afterwards.
  m_pMixedMediaInfo->UpdateInUseKeyDefault(-1);
  m_pMixedMediaInfo->UpdateInUseKey(-1);
}

bool ZQControlInfo::NeedsRerip(int job) const {
  return IsJobIndexValid(job) && HasReripChange(*m_pMultiJobInfo, job);
}

// The scope mark before the inner call is needed: without it the name would resolve to this
// member, which takes other parameters, and the call would not compile.
ZQResult ZQControlInfo::GetChangedKeys(std::vector<String>& keys, int job) const {
  if (!IsJobIndexValid(job)) return ZQ_FAILED;
  ::GetChangedKeys(*m_pMultiJobInfo, keys, job);
  return ZQ_OK;
}

ZQResult ZQControlInfo::ConvertValueFromPoints(const String& key, String& value) const {
  ZQSettingControl* s = LookUpSettingControl(key);
  return s ? s->ConvertValueFromPoints(value) : ZQ_FAILED;
}

ZQResult ZQControlInfo::ConvertValueToPoints(const String& key, String& value) const {
  ZQSettingControl* s = LookUpSettingControl(key);
  return s ? s->ConvertValueToPoints(value) : ZQ_FAILED;
}

void ZQControlInfo::CollectSettings(KeyValuePairList& settings, KeyValuePairList& mixedMedia, bool openRange) {
  if (m_pMixedMediaInfo && m_pMixedMediaInfo->GetSettings()) {
    m_pMixedMediaInfo->GetSettings()->WriteDefinition(mixedMedia, -1, false);
    // An open range "1-" is closed as "1-999999" for receivers that need an end. The search stops
    // at the first PaperRange whatever it holds, so a "1-4" found first stays and a later "1-" is
    // not reached.
    if (openRange) {
      for (KeyValuePair& p : mixedMedia) {
        if (p.key != L"PaperRange") continue;
        if (p.value == L"1-") p.value = L"1-999999";
        break;
      }
    }
  }
  FinishCollectedSettings(settings);
}

// ---- Enabling of the paper-catalog size settings ----

ZQResult ZQControlInfo::SetPaperCatalogEnablingForJobs(const std::vector<int>& jobs, const std::vector<bool>& bits) {
  std::vector<int> allJobs = jobs;
  // An empty job list means all jobs of the model. The bits then count from job 0, so bits {true}
  // enable job 0 and disable the others.
  if (allJobs.empty() && m_pMultiJobInfo)
    for (int j = 0; j < m_pMultiJobInfo->GetJobCount(); ++j) allJobs.push_back(j);
  ZQCatalogRows sizeRows;
  if (m_pPaperCatalogFamilyInfo) m_pPaperCatalogFamilyInfo->GetTableRows(sizeRows);
  const bool hasSizes = !sizeRows.empty();
  std::vector<bool> allBits;
  // Without rows in the paper catalog each bit becomes false, whatever the caller asked for. The
  // list also gets exactly one bit per job, so the unchecked allBits[i] below stays in range.
  for (size_t i = 0; i < allJobs.size(); ++i) allBits.push_back(hasSizes && i < bits.size() && bits[i]);
  SetSizeNameEnablingForJobs(allJobs, allBits);
  for (size_t i = 0; i < allJobs.size(); ++i) SetEnabledForJob(allJobs[i], L"*ZQPCMID", allBits[i]);
  return ZQ_OK;
}

ZQResult ZQControlInfo::SetSizeNameEnablingForJobs(const std::vector<int>& jobs, const std::vector<bool>& bits) {
  if (!m_pPaperCatalogFamilyInfo) return ZQ_OK;
  // In config mode 1 the caller's bits decide. In the other modes they are ignored: the size name
  // is hidden in the driver and disabled for each job given.
  if (m_iConfigMode == 1) return SetEnabledForJobs(jobs, GetSizeNameKey(), bits, false);
  SetHiddenInDriverUI(GetSizeNameKey(), true);
  for (int job : jobs) SetEnabledForJob(job, GetSizeNameKey(), false);
  return ZQ_OK;
}

std::vector<StringPair> ZQControlInfo::GetDisablingConditions(const String& key) const {
  ZQSettingControl* s = LookUpSettingControl(key);
  // The conditions come back as a copy, so edits take effect only through SetDisablingConditions,
  // which replaces the whole list. An unknown key gives an empty list, the same as a setting
  // without conditions.
  return s ? s->m_vEnableConditions : std::vector<StringPair>();
}

void ZQControlInfo::SetDisablingConditions(const String& key, const std::vector<StringPair>& conditions) {
  ZQSettingControl* s = FindSettingControl(key);
  if (s) s->m_vEnableConditions = conditions;
}

// ---- Constraints that the print size and the size names inherit ----

void ZQControlInfo::CopyPageSizeConstraintsToPrintSize(const String& pageSizeOption) {
  ZQOptionControl* print = nullptr;
  ZQOption* same = nullptr;
  std::vector<ZQConstraint*> source;
  if (zq_jobs_detail::FindPrintSizeSource(*this, pageSizeOption, print, same, source))
    zq_jobs_detail::InheritConstraints(print, same, source);
}

void ZQControlInfo::RemovePageSizeConstraintsFromPrintSize(const String& pageSizeOption) {
  ZQOptionControl* print = nullptr;
  ZQOption* same = nullptr;
  std::vector<ZQConstraint*> source;
  if (zq_jobs_detail::FindPrintSizeSource(*this, pageSizeOption, print, same, source))
    zq_jobs_detail::RemoveInheritedConstraints(same, source);
}

void ZQControlInfo::CopyPageSizeConstraintsToSizeNames() {
  String id;
  if (FindSettingControl(L"*ZQPCMID")) GetCurrentValue(L"*ZQPCMID", id);
  // An empty id, "-1" and the no-value marker all mean that no catalog entry is chosen, so there
  // are no sizes to inherit from.
  if (id.empty() || id.CmpNoCase(L"-1") == 0 || IsEmptyString(id)) return;
  ZQOptionControl* names = FindOptionControl(GetSizeNameKey());
  ZQOptionControl* sizes = FindOptionControl(IsDriverScope() ? GetPrintSizeName() : GetPageSizeName());
  if (!names || !sizes) return;
  KeyValuePairList recorded;
  for (ZQOption* a : names->GetOptions()) {
    if (!a) continue;
    KeyValuePairList settings;
    if (m_pPaperCatalogFamilyInfo) m_pPaperCatalogFamilyInfo->GetSizes(id, a->GetKeyword(), settings);
    const String size = FindPairValue(settings, GetPageSizeName());
    if (size.empty() || IsPageSizeKey(StringPair(GetPageSizeName(), size))) continue;
    ZQOption* b = sizes->FindOption(size);
    if (!b) continue;
    zq_jobs_detail::InheritConstraints(names, a, b->GetConstraints());
    // The pairs of size name and page size are recorded so that the removal can find them again
    // without asking the catalog, whose selected id may have changed by then. Names whose page
    // size has no constraints are left out, as there is nothing to undo.
    if (!b->GetConstraints().empty()) recorded.push_back(KeyValuePair(a->GetKeyword(), size));
  }
  if (m_pSizeCatalogInfo) m_pSizeCatalogInfo->SetSizePairs(recorded);
}

void ZQControlInfo::RemovePageSizeConstraintsFromSizeNames() {
  ZQOptionControl* names = FindOptionControl(GetSizeNameKey());
  ZQOptionControl* sizes = FindOptionControl(IsDriverScope() ? GetPrintSizeName() : GetPageSizeName());
  if (!names || !sizes || !m_pSizeCatalogInfo) return;
  for (const KeyValuePair& p : m_pSizeCatalogInfo->GetSizePairs()) {
    ZQOption* a = names->FindOption(p.key);
    ZQOption* b = sizes->FindOption(p.value);
    // Works from the recorded pairs; a name or size that has since left its control is skipped.
    if (a && b) zq_jobs_detail::RemoveInheritedConstraints(a, b->GetConstraints());
  }
}

// ---- The user page size as the model's page size ----

ZQSettingControl* ZQControlInfo::CloneSettingControl(ZQSettingControl* source, const String& key) {
  if (!source) return nullptr;
  ZQControl* made = CreateSettingControl(source->GetGroupName(), source->GetTypeCode(), source->GetFlagWords(),
                                         StringPair(key, source->GetKeyText()), false);
  // The copy is fetched from the model by its key, so the pointer returned is the one that later
  // lookups of that key give. Null means that the source was missing or the control could not be
  // made.
  ZQSettingControl* copy = made ? FindSettingControl(key) : nullptr;
  if (!copy) return nullptr;
  StringPair ppdDefault;
  source->GetPPDDefaultPair(ppdDefault);
  copy->SetPPDDefault(ppdDefault.key, ppdDefault.value);
  ZQOptionControl* from = dynamic_cast<ZQOptionControl*>(source);
  ZQOptionControl* to = dynamic_cast<ZQOptionControl*>(copy);
  if (from && to) {
    for (ZQOption* o : from->GetOptions()) {
      if (!o) continue;
      to->AddOption(StringPair(o->GetKeyword(), o->GetDisplayText()), false);
      // The new option is looked up again by keyword because its constraints must hang on the
      // copy's option, not on the source's. InheritConstraints also tells the options on the other
      // side about the copy.
      if (ZQOption* mine = to->FindOption(o->GetKeyword()))
        zq_jobs_detail::InheritConstraints(to, mine, o->GetConstraints());
    }
  }
  return copy;
}

void ZQControlInfo::InitUserPageSizeSetting() {
  // A model with a page size of its own keeps it, and m_bUserPageSize is not set by this call.
  if (FindControl(GetPageSizeName())) return;
  ZQSettingControl* user = FindSettingControl(L"*ZQUserPageSize");
  if (!user) return;
  // The user page size names its custom option differently, so the page size's own custom keyword
  // is added to the copied options.
  if (ZQOptionControl* copy = dynamic_cast<ZQOptionControl*>(CloneSettingControl(user, GetPageSizeName())))
    copy->AddOption(StringPair(GetCustomPageSizeOption(), String()), false);
  // This flag switches on the conversions between the two key families, such as
  // ConvertPageSizeToUserPageSize and ApplyUserPageSize, which return at once while it is false.
  m_bUserPageSize = true;
}

void ZQControlInfo::SetSizeCatalogData(const std::map<String, KeyValuePairList>& entries,
                                       const std::vector<String>& names) {
  if (m_pSizeCatalogInfo) m_pSizeCatalogInfo->Load(entries, names);
}

void ZQControlInfo::FillSizeCatalog(KeyValuePairList& out, bool publishedOnly) const {
  if (m_pSizeCatalogInfo) m_pSizeCatalogInfo->FillSizeList(out, publishedOnly, IsDriverScope());
}
