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

// Whether the X window of the id exists now: false for one the host has
// destroyed or that never was (asked with X errors trapped); true when
// there is no X display to ask (a console start, another display server).
bool NativeWindowExists(uint64_t handle);
// The host window's size from the X server; empty for a window that is gone.
wxSize NativeWindowSize(uint64_t handle);

// While it lives, X errors on the toolkit's display are trapped instead of
// ending the process (the toolkit's handler ends it on any error it did not
// expect): every use of a host's window, which the host may have destroyed,
// runs under one. Failed() syncs and tells whether an error came so far;
// the trap stays set until its end. Nothing without an X display.
class XErrorTrap {
 public:
  XErrorTrap();
  ~XErrorTrap();
  XErrorTrap(const XErrorTrap&) = delete;
  XErrorTrap& operator=(const XErrorTrap&) = delete;
  bool Failed();

 private:
  void* m_display = nullptr;  // the toolkit's X display (a GdkDisplay)
  bool m_failed = false;
};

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
