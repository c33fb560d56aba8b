// What a job's outgoing lists take from the mixed-media model: the job-level
// mixed-media settings and the finish-set groups of the job's list.
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMMRangeList.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaSettings.h"

void ZQMixedMediaInfo::GetKeyValues(std::vector<StringPair>& out, int job) const {
  if (!m_pControlInfo) return;
  std::vector<StringPair> table;
  GetJobKeyDefaults(table);
  for (const StringPair& entry : table) {
    if (!m_pControlInfo->FindSettingControl(entry.key)) continue;
    StringPair p(entry.key);
    if (m_pControlInfo->GetJobValue(job, p) < 0 || p.value.empty() || p.value == L"*" || IsEmptyString(p.value))
      continue;
    out.push_back(p);
  }
}

bool ZQMixedMediaInfo::GetFinishSet(std::vector<StringPair>& out, int job) const {
  const ZQMMRangeList* list = m_pSettings ? m_pSettings->GetList(job) : nullptr;
  return list && list->WriteFinishSets(out, false);
}
