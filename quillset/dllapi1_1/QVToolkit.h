// The library's start and stop of the toolkit (shared by QV1_1BeginSession,
// QV1_1DllEnd and the embedding exports), its application object, and the
// holder that wraps a host's native window in a toolkit window.
#pragma once

#include <cstdint>

#include <wx/gdicmn.h>

class wxWindow;
class wxTopLevelWindow;

namespace qvtoolkit {

// Takes a reference on the toolkit's initialisation and registers the JPEG
// and PNG image handlers the toolkit lacks (once). `quietAsserts` switches
// the toolkit's assertion reports off first. With `once` (every server a host
// begins) only the first call takes a reference, so a host's one
// QV1_1DllEnd ends what all its servers started.
void Start(bool quietAsserts, bool once);
// Removes the handlers this library registered and releases one reference
// this library holds.
void Stop();
// Whether the toolkit runs with windows (a display was there at its start).
bool HasWindows();
// Whether the toolkit's application object is this library's own (not the
// application of a host that is itself a toolkit application).
bool IsOwnApp();
// Counters for the tests of the start and stop rules.
bool StartedFlag();
bool RegisteredJpegHandler();
bool RegisteredPngHandler();

// The client size of the wrapper of an embedded host window: the host
// window's width and height plus one, from device-independent pixels to the
// window's resolution (96 when it is unknown).
wxSize EmbeddedClientSize(int width, int height, int dpi);

}  // namespace qvtoolkit

// Wraps a native window (an X11 window id) in a toolkit top-level window. A
// dialog's parent that is a top-level window of the toolkit already is used
// as it is; a wrapper that only carries a dialog's parent is never shown in
// the host's window. The wrapper the holder made goes with Release, the
// host's window stays.
class QVWindowHandleHolder {
 public:
  QVWindowHandleHolder() = default;
  ~QVWindowHandleHolder() { Release(); }
  QVWindowHandleHolder(const QVWindowHandleHolder&) = delete;
  QVWindowHandleHolder& operator=(const QVWindowHandleHolder&) = delete;
  // Null for the handle 0, one that names no window, or without windows.
  // `embed`: the wrapper holds a panel in the host's window.
  wxTopLevelWindow* SetupHandle(uint64_t handle, bool embed);
  // Whether the host destroyed the window the holder's wrapper is in.
  bool HostGone() const;
  void Release();
  wxTopLevelWindow* Window() const { return m_window; }
  bool Owns() const { return m_owner; }

 private:
  uint64_t m_handle = 0;
  wxTopLevelWindow* m_window = nullptr;
  bool m_owner = false;
};
