// The model's helpers for loading and storing jobs: the office state values,
// the imposition binding of the mixed-media covers and the paper-catalog id
// options.
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaSettings.h"
#include "quillset/Qvcc/ZQClasses/ZQOfficeCtlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQPaperCatalogInfo.h"

void ZQControlInfo::LoadOfficeSettings(const std::vector<StringPair>& settings) {
  if (m_pOfficeCtlInfo) m_pOfficeCtlInfo->SetStateFromJobValues(settings);
}

void ZQControlInfo::SetImposeBinding(int job, int32_t binding, bool duplex) {
  if (m_pMixedMediaInfo && m_pMixedMediaInfo->GetSettings())
    m_pMixedMediaInfo->GetSettings()->CoversToImposeCovers(job, binding, duplex);
}

void ZQControlInfo::SetMixedMediaRange(int job, int32_t binding) {
  if (m_pMixedMediaInfo && m_pMixedMediaInfo->GetSettings())
    m_pMixedMediaInfo->GetSettings()->MarkTabStockRanges(job, binding);
}

void ZQControlInfo::RefreshMediaIdOptions() {
  if (m_pPaperCatalogFamilyInfo) m_pPaperCatalogFamilyInfo->RebuildIdOptions();
}
