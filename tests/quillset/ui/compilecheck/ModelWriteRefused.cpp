// Compiled, never run: a window's writes of the model must not compile. A
// window reaches the model through the session it is given; the model it gets
// there is const, and so are the setting controls it looks up in it (and the
// model they name as their owner) and their options, the constraints of an
// option and the option a constraint names, the mixed-media, watermark,
// preset and per-job feature records it lends (the model's own members are
// private) and the parts of those records: a range list's finishing and
// entries, the mixed-media insert-type options and the watermark setting.
// With QV_READ_ONLY the same lines read, and must compile.
#include <vector>

#include "quillset/Qvcc/ZQClasses/ZQConstraint.h"
#include "quillset/Qvcc/ZQClasses/ZQControl.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQJobTemplateInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMMFinishing.h"
#include "quillset/Qvcc/ZQClasses/ZQMMRangeList.h"
#include "quillset/Qvcc/ZQClasses/ZQMappingInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMediaSelectionInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaSettings.h"
#include "quillset/Qvcc/ZQClasses/ZQOfficeCtlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQOptionControl.h"
#include "quillset/Qvcc/ZQClasses/ZQPaperCatalogInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQSettingControl.h"
#include "quillset/Qvcc/ZQClasses/ZQTrayInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQWatermarkInfo.h"
#include "quillset/session/QVUISession.h"

int WindowTouchesModel(QVUISession& session) {
  String value;
#if defined(QV_READ_ONLY)
  session.GetControlInfo()->FindSettingControl(L"*ZQDuplex")->GetCurrentValue(value);
  const bool paired = session.GetControlInfo()->GetMixedMediaInfo()->GetCoversPaired();
  const int angle = session.GetControlInfo()->GetWatermark(1)->m_iAngle;
  const int kind = session.GetControlInfo()->GetMixedMediaInfo()->GetSettings()->GetSharedList().m_pFinishing->GetFinishKind(
      L"*ZQStapler");
  value = session.GetControlInfo()->GetMixedMediaInfo()->FindInsertTypeOption(L"Tab")->GetDisplayText();
  value = session.GetControlInfo()->FindOptionControl(L"*PageSize")->FindOption(L"A4")->GetDisplayText();
  value = session.GetControlInfo()->FindOptionControl(L"*PageSize")->FindOptionByDisplayText(L"A4", 0)->GetKeyword();
  value = session.GetControlInfo()->FindOptionControl(L"*PageSize")->FindOptionContaining(L"A")->GetKeyword();
  value = session.GetControlInfo()->FindOptionControl(L"*PageSize")->GetOptionAt(0)->GetKeyword();
  value = session.GetControlInfo()->FindOptionControl(L"*PageSize")->GetOptions()[0]->GetKeyword();
  const ZQMMRangeList& shared = session.GetControlInfo()->GetMixedMediaInfo()->GetSettings()->GetSharedList();
  const int entries = shared.GetEntry(0)->m_iKind + shared.Entries()[0]->m_iKind;
  value = session.GetControlInfo()->GetWatermarkInfo()->GetWatermarkSetting()->CurrentValue();
  const ZQOption* a4 = session.GetControlInfo()->FindOptionControl(L"*PageSize")->FindOption(L"A4");
  value = a4->GetConstraints()[0]->GetOption()->GetKeyword();
  value = a4->FindConstraint(StringPair(L"*Duplex", L"None"))->GetOption()->GetKeyword();
  session.GetControlInfo()->GetTrayInfo()->GetTrayText(1, value);
  KeyValuePairList records;
  session.GetControlInfo()->GetCoverPageInfo()->EncodeForJob(records);
  session.GetControlInfo()->GetSlipSheetInfo()->EncodeForJob(records);
  session.GetControlInfo()->GetPadBackCoverInfo()->EncodeForJob(records);
  session.GetControlInfo()->GetSPDMappingInfo()->GetMediaMapping(0, records);
  session.GetControlInfo()->GetEnDVMappingInfo()->GetMapping(0, records);
  value = session.GetControlInfo()->GetOfficeCtlInfo()->GetStateValues()[0].value;
  const bool unread = session.GetControlInfo()->GetJobTemplateInfo()->FoundUnreadableFile();
  session.GetControlInfo()->FindSettingControl(L"*ZQDuplex")->GetOwner()->GetCurrentValue(L"*ZQDuplex", value);
  std::vector<const ZQControl*> controls;
  session.GetControlInfo()->GetAllControls(controls);
  value = controls[0]->GetKey();
  if (const ZQConstraint* root = session.GetControlInfo()->GetConstraintRoot(0)) value = root->GetOwner()->GetKey();
  const bool inTray = session.GetControlInfo()->GetPaperCatalogInfo()->IsEntryInTray(L"1");
  return session.GetControlInfo()->GetCurrentValue(L"*ZQDuplex", value) + (paired ? 1 : 0) + angle + kind + entries + (unread ? 1 : 0) +
         (inTray ? 1 : 0);
#elif defined(QV_THROUGH_CONTROL)
  return session.GetControlInfo()->FindSettingControl(L"*ZQDuplex")->SetCurrentValue(value);
#elif defined(QV_THROUGH_MIXED_MEDIA)
  session.GetControlInfo()->GetMixedMediaInfo()->SetCoversPaired(true);
  return 0;
#elif defined(QV_THROUGH_FINISHING)
  session.GetControlInfo()->GetMixedMediaInfo()->GetSettings()->GetSharedList().m_pFinishing->SetDefaultFinishSettings(
      {});
  return 0;
#elif defined(QV_THROUGH_MIXED_MEDIA_OPTION)
  session.GetControlInfo()->GetMixedMediaInfo()->FindInsertTypeOption(L"Tab")->SetDisplayText(value);
  return 0;
#elif defined(QV_THROUGH_OPTION)
  session.GetControlInfo()->FindOptionControl(L"*PageSize")->FindOption(L"A4")->SetDisplayText(value);
  return 0;
#elif defined(QV_THROUGH_RECORD)
  session.GetControlInfo()->GetTrayInfo()->SetTrays({});
  return 0;
#elif defined(QV_THROUGH_CONSTRAINT)
  session.GetControlInfo()->FindOptionControl(L"*PageSize")->FindOption(L"A4")->GetConstraints()[0]->GetOption()->SetDisplayText(
      value);
  return 0;
#elif defined(QV_THROUGH_TEMPLATES)
  return session.GetControlInfo()->GetJobTemplateInfo()->RefreshPresetsFile(value);
#elif defined(QV_THROUGH_OWNER)
  return session.GetControlInfo()->FindSettingControl(L"*ZQDuplex")->GetOwner()->SetCurrentValue(L"*ZQDuplex", value);
#elif defined(QV_THROUGH_MEMBER)
  session.GetControlInfo()->m_pMixedMediaInfo->SetCoversPaired(true);
  return 0;
#elif defined(QV_THROUGH_WATERMARK)
  session.GetControlInfo()->GetWatermark(1)->m_iAngle = 90;
  return 0;
#else
  return session.GetControlInfo()->SetCurrentValue(L"*ZQDuplex", value);
#endif
}
