// The model's helpers for loading and storing jobs: the office state values
// and the paper-catalog id options.
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQOfficeCtlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQPaperCatalogInfo.h"

void ZQControlInfo::LoadOfficeSettings(const std::vector<StringPair>& settings) {
  if (m_pOfficeCtlInfo) m_pOfficeCtlInfo->SetStateFromJobValues(settings);
}

void ZQControlInfo::RefreshMediaIdOptions() {
  if (m_pPaperCatalogFamilyInfo) m_pPaperCatalogFamilyInfo->RebuildIdOptions();
}
