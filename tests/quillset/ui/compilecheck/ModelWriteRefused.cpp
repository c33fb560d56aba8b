// Compiled, never run: a window's writes of the model must not compile. A
// window reaches the model through the session it is given; the model it gets
// there is const, and so are the setting controls it looks up in it. With
// QV_READ_ONLY the same lines read, and must compile.
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQSettingControl.h"
#include "quillset/session/QVUISession.h"

int WindowTouchesModel(QVUISession& session) {
  String value;
#if defined(QV_READ_ONLY)
  session.GetControlInfo()->FindSettingControl(L"*ZQDuplex")->GetCurrentValue(value);
  return session.GetControlInfo()->GetCurrentValue(L"*ZQDuplex", value);
#elif defined(QV_THROUGH_CONTROL)
  return session.GetControlInfo()->FindSettingControl(L"*ZQDuplex")->SetCurrentValue(value);
#else
  return session.GetControlInfo()->SetCurrentValue(L"*ZQDuplex", value);
#endif
}
