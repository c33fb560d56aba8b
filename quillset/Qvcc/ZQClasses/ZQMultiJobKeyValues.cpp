/*
 * Turns one job of a multi-job edit into the key/value list that is reported, and answers which of
 * its settings changed. The functions reach the control model through the owner pointer of the job
 * record and walk the model's keys in the order it gives them. The list and the changed keys share
 * one filter, so both use the same test for a change. Building the list goes in steps: collect the
 * pairs, insert the custom size pairs, then fix the decimal sign of the cover size.
 */
#include "quillset/Qvcc/ZQClasses/ZQMultiJobKeyValues.h"

#include <algorithm>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaSettings.h"
#include "quillset/Qvcc/ZQClasses/ZQMultiJobInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQSettingControl.h"
#include "quillset/Qvcc/ZQClasses/ZQSizeCatalogInfo.h"

namespace {

// Numbers in the list carry a point whatever the locale: where the decimal sign is a comma, "8,5"
// becomes "8.5".
String WithPoint(String text) {
  const String point = GetDecimalPoint();
  if (point != L".") text.Replace(point, L".");
  return text;
}

bool IsValidJob(const ZQMultiJobInfo& jobs, int job) {
  return jobs.GetOwner() && job >= 0 && job < jobs.GetJobCount();
}

std::vector<String> ModelKeys(const ZQControlInfo& m) {
  std::vector<String> keys;
  m.GetAllKeys(keys, !m.m_bBidi);
  return keys;
}

}  // namespace

bool IsJobSettingReported(const ZQMultiJobInfo& jobs, const ZQSettingControl& setting, int job, bool changedOnly) {
  const ZQControlInfo* m = jobs.GetOwner();
  if (!m || setting.m_bSynthetic) return false;
  if (!changedOnly) return true;
  const String key = setting.GetKey();
  const bool bm = m->HasFlag(key, L"ForceSaveBM"), wrap = m->HasFlag(key, L"ForceSaveWrapCover");
  // A forced setting is judged by the job's booklet value alone, whether or not the setting itself
  // changed. With both flags set the first one decides, so a booklet value other than "False" is
  // enough.
  if (bm || wrap) {
    StringPair booklet(ZQControlInfo::GetRIPBookletKey());
    m->GetJobValue(job, booklet);
    if (bm) return booklet.value != L"False";
    return booklet.value.Contains(L"WrapCoverBook");
  }
  bool changed = false;
  m->IsJobValueChanged(key, job, changed);
  return changed;
}

ZQResult BuildJobKeyValues(const ZQMultiJobInfo& jobs, int job, KeyValuePairList& out, bool changedOnly) {
  if (!IsValidJob(jobs, job)) return ZQ_FAILED;
  const ZQControlInfo& m = *jobs.GetOwner();
  for (const String& key : ModelKeys(m)) {
    const ZQSettingControl* s = m.FindSettingControl(key);
    if (!s || !IsJobSettingReported(jobs, *s, job, changedOnly)) continue;
    StringPair pair(key);
    m.GetJobValue(job, pair);
    if (pair.value.empty() || pair.value == L"*" || key == L"*ZQCoverSizePCMID") continue;
    out.push_back(pair);
  }
  // Runs on the collected list, because the step looks up both the size key and the model's page
  // size key in it. A failure is ignored on purpose here: a list without the size key simply gets
  // no custom pair.
  NormalizeJobKeyValues(jobs, out, L"*PageSize", job);
  NormalizeJobKeyValues(jobs, out, L"*ZQPrintSize", job);
  for (KeyValuePair& p : out) {
    if (p.key == L"*ZQBookCoverSize") {
      p.value = WithPoint(p.value);
      break;
    }
  }
  return ZQ_OK;
}

ZQResult NormalizeJobKeyValues(const ZQMultiJobInfo& jobs, KeyValuePairList& list, const String& sizeKey, int job) {
  const ZQControlInfo* m = jobs.GetOwner();
  const bool print = sizeKey.CmpNoCase(L"*ZQPrintSize") == 0;
  if (!m || (!print && sizeKey.CmpNoCase(L"*PageSize") != 0)) return ZQ_FAILED;
  std::size_t at = 0;
  while (at < list.size() && list[at].key != sizeKey) ++at;
  if (at == list.size()) return ZQ_FAILED;
  KeyValuePair pair(print ? L"*CustomPrintSize" : L"*CustomPageSize");
  if (m->IsPageSizeKey(list[at])) {
    pair.value = WithPoint(m->IsDriverScope() && !print ? m->FormatCustomPrintSize(job) : m->FormatCustomPageSize(job));
  } else {
    const String size = FindPairValue(list, m->GetPageSizeKey());
    const ZQSizeCatalogInfo* catalog = m->GetSizeCatalogInfo();
    if (!catalog || !catalog->IsCustomSize(size))
      pair.value = L"False";
    else if (!size.empty())
      pair.value = WithPoint(catalog->GetPaperDimension(size));
  }
  // Each successful call inserts a further pair without looking for one already there, so call it
  // once per list and size key.
  list.Insert(at + 1, pair);
  return ZQ_OK;
}

bool HasReripChange(const ZQMultiJobInfo& jobs, int job) {
  const ZQControlInfo* m = jobs.GetOwner();
  if (!m) return false;
  for (const String& key : ModelKeys(*m)) {
    if (!m->FindSettingControl(key) || !m->HasFlag(key, L"Rerip")) continue;
    bool changed = false;
    // A comparison that fails with a negative result does not count as a change, whatever it left
    // in the flag.
    if (m->IsJobValueChanged(key, job, changed) >= 0 && changed) return true;
  }
  return false;
}

void GetChangedKeys(const ZQMultiJobInfo& jobs, std::vector<String>& keys, int job) {
  const ZQControlInfo* m = jobs.GetOwner();
  if (!m) return;
  for (const String& key : ModelKeys(*m)) {
    const ZQSettingControl* s = m->FindSettingControl(key);
    if (s && IsJobSettingReported(jobs, *s, job, true)) keys.push_back(key);
  }
  // A changed mixed-media list changes the in-use key, once.
  const ZQMixedMediaInfo* mm = m->GetMixedMediaInfo();
  if (mm && mm->GetSettings() && mm->GetSettings()->IsJobModified(job) &&
      std::find(keys.begin(), keys.end(), String(L"*ZQMMInUse")) == keys.end())
    keys.push_back(L"*ZQMMInUse");
}
