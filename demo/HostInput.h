// What a host does on the X display beside the library: sends real key
// presses (XTest, loaded by absolute path) to the focused window and saves a
// PNG of a window. Both work on their own display connection, so they can
// run on a thread while the host's thread is inside a modal export.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qvhost {

class KeyInput {
 public:
  KeyInput();
  ~KeyInput();
  KeyInput(const KeyInput&) = delete;
  KeyInput& operator=(const KeyInput&) = delete;
  // False without a display or without XTest.
  bool IsReady() const { return m_display && m_fakeKey; }
  // Waits (up to the deadline) until a window other than `except` has the
  // input focus; that window, 0 when none got it in time.
  uint64_t WaitForFocusChange(uint64_t except, int milliseconds);
  uint64_t FocusedWindow();
  // The top-level window that holds the focus (its last ancestor below the root).
  uint64_t FocusedTopLevel();
  // Waits (up to the deadline) for a viewable window of that title and gives
  // it the input focus (there is no window manager to do it); 0 when none
  // came in time.
  uint64_t FocusWindowTitled(const std::string& title, int milliseconds);
  // Presses and releases the key of an X keysym name ("space", "Return", "Escape").
  bool Press(const char* keysymName);

 private:
  void* m_display = nullptr;
  void* m_xtst = nullptr;
  int (*m_fakeKey)(void*, unsigned, int, unsigned long) = nullptr;
};

// Saves the window's picture as an RGB PNG; false when it cannot be read,
// when the picture is of one colour, or when the file cannot be written.
bool SaveWindowPng(uint64_t window, const std::string& path);

}  // namespace qvhost
