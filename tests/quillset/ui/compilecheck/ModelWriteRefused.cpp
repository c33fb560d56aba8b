// Compiled, never run: a window's writes of the model must not compile. A
// window reaches the model through the session it is given; the model it gets
// there is const, and so are the setting controls it looks up in it, the
// mixed-media and watermark records it lends and the parts of those records:
// a range list's finishing and the mixed-media insert-type options. With
// QV_READ_ONLY the same lines read, and must compile.
#include "quillset/Qvcc/ZQClasses/ZQControl.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMMFinishing.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaSettings.h"
#include "quillset/Qvcc/ZQClasses/ZQSettingControl.h"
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
  return session.GetControlInfo()->GetCurrentValue(L"*ZQDuplex", value) + (paired ? 1 : 0) + angle + kind;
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
#elif defined(QV_THROUGH_WATERMARK)
  session.GetControlInfo()->GetWatermark(1)->m_iAngle = 90;
  return 0;
#else
  return session.GetControlInfo()->SetCurrentValue(L"*ZQDuplex", value);
#endif
}
