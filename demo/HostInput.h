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
  // Waits (up to the deadline) for a viewable window of that title and gives
  // it the input focus (there is no window manager to do it); 0 when none
  // came in time.
  uint64_t FocusWindowTitled(const std::string& title, int milliseconds);
  // As a window manager does when the person drags a window: the window at
  // (x, y) of the screen with that size.
  bool MoveResize(uint64_t window, int x, int y, int width, int height);
  // The window's place on the screen and its size.
  bool Geometry(uint64_t window, int& x, int& y, int& width, int& height);
  // The titles of the viewable top-level windows, in stacking order.
  std::vector<std::string> ViewableTitles();
  // Presses and releases the key of an X keysym name ("space", "Return", "Escape").
  bool Press(const char* keysymName);
  // The same with a modifier key held ("Alt_L", "Shift_L").
  bool PressWith(const char* modifierName, const char* keysymName);
  // Moves the pointer to the window's point and clicks the first button.
  bool Click(uint64_t window, int x, int y);
  void* Display() const { return m_display; }

 private:
  void* m_display = nullptr;
  void* m_xtst = nullptr;
  int (*m_fakeKey)(void*, unsigned, int, unsigned long) = nullptr;
  int (*m_fakeMotion)(void*, int, int, int, unsigned long) = nullptr;
  int (*m_fakeButton)(void*, unsigned, int, unsigned long) = nullptr;
};

// A plain X11 window of the host (no toolkit), mapped; 0 without a display.
class HostWindow {
 public:
  HostWindow(int width, int height, const std::string& title);
  ~HostWindow();
  HostWindow(const HostWindow&) = delete;
  HostWindow& operator=(const HostWindow&) = delete;
  uint64_t Id() const { return m_window; }
  // The first child window (the library's wrapper), 0 for none.
  uint64_t FirstChild() const;
  // As a window manager does when the person drags the window's edge.
  bool Resize(int width, int height);
  // Whether the window manager's close box was pressed since the last call.
  bool CloseRequested();

 private:
  void* m_display = nullptr;
  uint64_t m_window = 0;
  unsigned long m_deleteAtom = 0;
};

// Gives the window the input focus on the connection of `input`.
bool FocusWindow(KeyInput& input, uint64_t window);

// A window's picture as the screen shows it, RGB rows.
struct WindowPicture {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;
  bool operator==(const WindowPicture& o) const { return width == o.width && height == o.height && rgb == o.rgb; }
  bool operator!=(const WindowPicture& o) const { return !(*this == o); }
};

// False, the picture empty, when the window cannot be read or shows one colour.
bool CaptureWindow(uint64_t window, WindowPicture& picture);
// The part of the picture of that size at its bottom-right (or top-left)
// corner; empty when the picture is smaller.
WindowPicture CornerOf(const WindowPicture& picture, int width, int height, bool bottomRight);
// False when the picture is empty or the file cannot be written.
bool SavePng(const WindowPicture& picture, const std::string& path);
// Saves the window's picture as an RGB PNG; false when it cannot be read,
// when the picture is of one colour, or when the file cannot be written.
bool SaveWindowPng(uint64_t window, const std::string& path);

}  // namespace qvhost
