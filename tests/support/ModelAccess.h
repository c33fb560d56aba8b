#pragma once

#include "quillset/session/QVUISession.h"

class ZQControlInfo;

namespace qvtest {

// The session's model to arrange a test's state on. Windows only read the
// model; a test sets it up as the server and the host would.
inline ZQControlInfo& EditModel(const QVUISession& session) {
  return *const_cast<ZQControlInfo*>(session.GetControlInfo());
}

}  // namespace qvtest
