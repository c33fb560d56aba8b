// Compiled, never run: a window's writes of the model must not compile. A
// window reaches the model through the session it is given; the model it gets
// there is const. With QV_READ_ONLY the same line reads, and must compile.
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/session/QVUISession.h"

int WindowTouchesModel(QVUISession& session) {
  String value;
#ifdef QV_READ_ONLY
  return session.GetControlInfo()->GetCurrentValue(L"*ZQDuplex", value);
#else
  return session.GetControlInfo()->SetCurrentValue(L"*ZQDuplex", value);
#endif
}
