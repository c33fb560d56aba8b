// The model's forwards that give the mixed-media lists the job's binding.
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaSettings.h"

// Passes a job's number and binding to the mixed-media settings, which convert its covers or mark
// its tab-stock ranges; nothing happens while the model has no mixed-media record or the record
// has no settings.
void ZQControlInfo::SetMixedMediaCoverValues(int job, int32_t binding, bool duplex) {
  if (m_pMixedMediaInfo && m_pMixedMediaInfo->GetSettings())
    m_pMixedMediaInfo->GetSettings()->CoversToImposeCovers(job, binding, duplex);
}

void ZQControlInfo::SetMixedMediaRange(int job, int32_t binding) {
  if (m_pMixedMediaInfo && m_pMixedMediaInfo->GetSettings())
    m_pMixedMediaInfo->GetSettings()->MarkTabStockRanges(job, binding);
}
