// Small helpers shared by the server data manager's own files.
#pragma once

#include "serverdatamanager/zqsdm/SDMToAP.h"

namespace zqsdm {

// A call's hold on the adapter behind a handle or an entry-table context:
// false for a null handle, one already ended or a value that names no adapter
// of this library (nothing of it is read); while the hold lasts the adapter
// stays, even when a handler that the call runs ends the handle.
class AdapterHold {
 public:
  explicit AdapterHold(const void* handle) : m_adapter(CSDMToAP::Hold(handle)) {}
  ~AdapterHold() {
    if (m_adapter) CSDMToAP::Unhold(m_adapter);
  }
  AdapterHold(const AdapterHold&) = delete;
  AdapterHold& operator=(const AdapterHold&) = delete;
  explicit operator bool() const { return m_adapter != nullptr; }
  CSDMToAP* operator->() const { return m_adapter; }
  CSDMToAP* get() const { return m_adapter; }

 private:
  CSDMToAP* m_adapter;
};

// Whether a server call's result says the connection is gone.
inline bool IsLost(int code) { return code == -9 || code == -102; }

}  // namespace zqsdm
