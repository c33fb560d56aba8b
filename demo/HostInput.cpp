/*
 * Drives and pictures windows on an X display: it finds a window by title, sends it key and mouse
 * input through the XTest extension, provides a plain window to embed another in, and saves what
 * the screen shows as PNG. KeyInput and HostWindow each keep a connection of their own, and
 * CaptureWindow opens one for each picture. Windows pass between them as ids, which hold across
 * connections to the same server. Keys go to whichever window has the focus, so a focus call comes
 * before Press or PressWith.
 */
#include "demo/HostInput.h"

#include <dlfcn.h>
#include <png.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace qvhost {
namespace {

Display* D(void* display) { return static_cast<Display*>(display); }

// Tried in this order until one loads; full paths keep the loader's own search out of it.
const char* const kXtstPaths[] = {"/usr/lib/x86_64-linux-gnu/libXtst.so.6", "/usr/lib/libXtst.so.6",
                                  "/usr/lib64/libXtst.so.6"};

}  // namespace

// Stops at the first thing it cannot get, the display or the library. The motion and button
// entries are looked up apart from the key entry, and Click tests them itself.
KeyInput::KeyInput() {
  m_display = XOpenDisplay(nullptr);
  if (!m_display) return;
  for (const char* path : kXtstPaths)
    if ((m_xtst = dlopen(path, RTLD_NOW | RTLD_LOCAL))) break;
  if (!m_xtst) return;
  m_fakeKey = reinterpret_cast<int (*)(void*, unsigned, int, unsigned long)>(dlsym(m_xtst, "XTestFakeKeyEvent"));
  m_fakeMotion =
      reinterpret_cast<int (*)(void*, int, int, int, unsigned long)>(dlsym(m_xtst, "XTestFakeMotionEvent"));
  m_fakeButton =
      reinterpret_cast<int (*)(void*, unsigned, int, unsigned long)>(dlsym(m_xtst, "XTestFakeButtonEvent"));
}

// The display must close first: libXtst hooks its own clean-up into the connection, and
// XCloseDisplay would otherwise call into unloaded code.
KeyInput::~KeyInput() {
  if (m_display) XCloseDisplay(D(m_display));
  if (m_xtst) dlclose(m_xtst);
}

namespace {

// Depth first, a window before its children. The title must match exactly and the window be
// viewable; a hidden match is passed over, but its children are still searched. Siblings come
// bottom to top, so the lowest of two equal titles wins.
Window FindTitled(Display* display, Window window, const std::string& title) {
  char* name = nullptr;
  if (XFetchName(display, window, &name) && name) {
    const bool match = title == name;
    XFree(name);
    XWindowAttributes attributes;
    if (match && XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable)
      return window;
  }
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, window, &root, &parent, &children, &count)) return 0;
  Window found = 0;
  for (unsigned i = 0; i < count && !found; ++i) found = FindTitled(display, children[i], title);
  if (children) XFree(children);
  return found;
}

}  // namespace

// Searches the whole tree again about every 20 ms, since the window may not be mapped yet. With a
// time of 0 it returns 0 without a search.
uint64_t KeyInput::FocusWindowTitled(const std::string& title, int milliseconds) {
  if (!m_display) return 0;
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (std::chrono::steady_clock::now() < end) {
    if (Window w = FindTitled(D(m_display), DefaultRootWindow(D(m_display)), title)) {
      // The server refuses the focus to a window that is not viewable, which is why FindTitled
      // tests the map state.
      XSetInputFocus(D(m_display), w, RevertToParent, CurrentTime);
      XSync(D(m_display), False);
      return w;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return 0;
}

// True means the request was sent. A window manager may choose another place or size, so read the
// result with Geometry.
bool KeyInput::MoveResize(uint64_t window, int x, int y, int width, int height) {
  if (!m_display || !window) return false;
  XMoveResizeWindow(D(m_display), window, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height));
  XSync(D(m_display), False);
  return true;
}

bool KeyInput::Geometry(uint64_t window, int& x, int& y, int& width, int& height) {
  if (!m_display || !window) return false;
  ::Display* d = D(m_display);
  XWindowAttributes attributes;
  Window child = 0;
  if (!XGetWindowAttributes(d, window, &attributes)) return false;
  // The position in the attributes is relative to the parent, which may be a window manager's
  // frame, so the window's origin is translated to root coordinates instead.
  if (!XTranslateCoordinates(d, window, DefaultRootWindow(d), 0, 0, &x, &y, &child)) return false;
  width = attributes.width;
  height = attributes.height;
  return true;
}

// Looks at the root's direct children only, bottom to top, where FindTitled goes down the whole
// tree. An untitled window adds an empty string, so the size of the list is the number of viewable
// windows.
std::vector<std::string> KeyInput::ViewableTitles() {
  std::vector<std::string> titles;
  if (!m_display) return titles;
  ::Display* d = D(m_display);
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count)) return titles;
  for (unsigned i = 0; i < count; ++i) {
    XWindowAttributes attributes;
    char* name = nullptr;
    if (!XGetWindowAttributes(d, children[i], &attributes) || attributes.map_state != IsViewable) continue;
    if (XFetchName(d, children[i], &name) && name) {
      titles.push_back(name);
      XFree(name);
    } else {
      titles.push_back(std::string());
    }
  }
  if (children) XFree(children);
  return titles;
}

bool KeyInput::Press(const char* keysymName) { return PressWith(nullptr, keysymName); }

bool KeyInput::PressWith(const char* modifierName, const char* keysymName) {
  if (!IsReady()) return false;
  const KeyCode code = XKeysymToKeycode(D(m_display), XStringToKeysym(keysymName));
  const KeyCode modifier = modifierName ? XKeysymToKeycode(D(m_display), XStringToKeysym(modifierName)) : 0;
  // Both codes are checked before the first event, so an unknown key name cannot leave the
  // modifier held down.
  if (!code || (modifierName && !modifier)) return false;
  // The modifier goes down first and up last, so the key falls inside it. A key name gives only a
  // key, not its shift state: "A" and "a" share one on the usual layout, and a capital needs
  // Shift_L as the modifier.
  if (modifier) m_fakeKey(m_display, modifier, True, 0);
  m_fakeKey(m_display, code, True, 0);
  m_fakeKey(m_display, code, False, 0);
  if (modifier) m_fakeKey(m_display, modifier, False, 0);
  XFlush(D(m_display));
  return true;
}

bool KeyInput::Click(uint64_t window, int x, int y) {
  if (!IsReady() || !m_fakeMotion || !m_fakeButton || !window) return false;
  ::Display* d = D(m_display);
  int rootX = 0, rootY = 0;
  Window child = 0;
  // XTest moves the pointer in root coordinates: with the window's origin at (40, 40), a click at
  // (10, 5) goes to (50, 45). It lands on whatever window is topmost there.
  if (!XTranslateCoordinates(d, window, DefaultRootWindow(d), x, y, &rootX, &rootY, &child)) return false;
  m_fakeMotion(m_display, DefaultScreen(d), rootX, rootY, 0);
  XFlush(d);
  // Gives the window under the pointer time to handle the motion before the button goes down.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  m_fakeButton(m_display, 1, True, 0);
  m_fakeButton(m_display, 1, False, 0);
  XFlush(d);
  return true;
}

HostWindow::HostWindow(int width, int height, const std::string& title) {
  m_display = XOpenDisplay(nullptr);
  if (!m_display) return;
  Display* d = D(m_display);
  const int screen = DefaultScreen(d);
  m_window = XCreateSimpleWindow(d, RootWindow(d, screen), 40, 40, width, height, 0, BlackPixel(d, screen),
                                 WhitePixel(d, screen));
  XStoreName(d, m_window, title.c_str());
  // The window manager's close box asks rather than ends the connection.
  m_deleteAtom = XInternAtom(d, "WM_DELETE_WINDOW", False);
  Atom protocol = m_deleteAtom;
  XSetWMProtocols(d, m_window, &protocol, 1);
  XMapWindow(d, m_window);
  // Waits until the server has handled the requests, so other connections can use the window's id
  // once the constructor returns.
  XSync(d, False);
}

HostWindow::~HostWindow() {
  if (!m_display) return;
  // The server destroys the child windows along with this one, even those of another connection,
  // so an embedded window must be finished with by now.
  if (m_window) XDestroyWindow(D(m_display), m_window);
  XCloseDisplay(D(m_display));
}

uint64_t HostWindow::FirstChild() const {
  if (!m_display || !m_window) return 0;
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(D(m_display), m_window, &root, &parent, &children, &count)) return 0;
  // Children are listed bottom to top, so with several this is the lowest.
  const uint64_t first = count ? children[0] : 0;
  if (children) XFree(children);
  return first;
}

// Does not wait. Client messages reach the window without an event mask. Others met on the way are
// dropped, while a second close request stays queued for the next call.
bool HostWindow::CloseRequested() {
  if (!m_display || !m_window) return false;
  Display* d = D(m_display);
  XEvent event;
  while (XCheckTypedWindowEvent(d, m_window, ClientMessage, &event))
    if (static_cast<unsigned long>(event.xclient.data.l[0]) == m_deleteAtom) return true;
  return false;
}

bool HostWindow::Resize(int width, int height) {
  if (!m_display || !m_window) return false;
  XResizeWindow(D(m_display), m_window, static_cast<unsigned>(width), static_cast<unsigned>(height));
  XSync(D(m_display), False);
  return true;
}

// For the bottom right 20 x 10 of a 100 x 50 picture, x0 is 80 and y0 is 40, so the first row
// starts at byte (40 * 100 + 80) * 3 = 12240. A part larger than the picture, or without area,
// gives an empty picture.
WindowPicture CornerOf(const WindowPicture& picture, int width, int height, bool bottomRight) {
  WindowPicture part;
  if (picture.width < width || picture.height < height || width <= 0 || height <= 0) return part;
  const int x0 = bottomRight ? picture.width - width : 0;
  const int y0 = bottomRight ? picture.height - height : 0;
  part.width = width;
  part.height = height;
  for (int y = y0; y < y0 + height; ++y) {
    const auto row = picture.rgb.begin() + (static_cast<std::size_t>(y) * picture.width + x0) * 3;
    part.rgb.insert(part.rgb.end(), row, row + static_cast<std::size_t>(width) * 3);
  }
  return part;
}

// Unlike FocusWindowTitled it neither waits nor looks at the map state: the window must already be
// viewable.
bool FocusWindow(KeyInput& input, uint64_t window) {
  if (!input.Display() || !window) return false;
  XSetInputFocus(D(input.Display()), window, RevertToParent, CurrentTime);
  XSync(D(input.Display()), False);
  return true;
}

// Since the pixels come from the root window, anything lying over the window is in the picture
// too, and the window's area must be wholly on the screen.
bool CaptureWindow(uint64_t window, WindowPicture& picture) {
  picture = WindowPicture();
  Display* display = XOpenDisplay(nullptr);
  if (!display || !window) {
    if (display) XCloseDisplay(display);
    return false;
  }
  // The window's area of the root window, as the screen shows it.
  XWindowAttributes attributes;
  bool ok = XGetWindowAttributes(display, window, &attributes) && attributes.width > 0 && attributes.height > 0;
  int x = 0, y = 0;
  Window child = 0;
  const Window root = DefaultRootWindow(display);
  ok = ok && XTranslateCoordinates(display, window, root, 0, 0, &x, &y, &child);
  XImage* image =
      ok ? XGetImage(display, root, x, y, attributes.width, attributes.height, AllPlanes, ZPixmap) : nullptr;
  ok = image != nullptr;
  bool oneColour = true;
  if (ok) {
    picture.rgb.resize(static_cast<std::size_t>(image->width) * image->height * 3);
    unsigned char* out = picture.rgb.data();
    // The usual layout (32 bits a pixel, blue in the lowest byte first) is
    // read straight from the image's rows; others pixel by pixel.
    const bool direct = image->bits_per_pixel == 32 && image->byte_order == LSBFirst &&
                        image->red_mask == 0xff0000 && image->green_mask == 0xff00 && image->blue_mask == 0xff;
    for (int y = 0; y < image->height; ++y) {
      // Rows may be padded, so each one is found by bytes_per_line, not by the width.
      const unsigned char* in = reinterpret_cast<const unsigned char*>(image->data) +
                                static_cast<std::size_t>(y) * image->bytes_per_line;
      for (int x = 0; x < image->width; ++x, out += 3) {
        if (direct) {
          // The pixel 0x112233 lies in memory as 33 22 11 and a fourth byte; reading offsets 2, 1,
          // 0 gives red 11, green 22, blue 33.
          out[0] = in[4 * x + 2];
          out[1] = in[4 * x + 1];
          out[2] = in[4 * x];
          continue;
        }
        const unsigned long pixel = XGetPixel(image, x, y);
        out[0] = static_cast<unsigned char>((pixel & image->red_mask) >> 16);
        out[1] = static_cast<unsigned char>((pixel & image->green_mask) >> 8);
        out[2] = static_cast<unsigned char>(pixel & image->blue_mask);
      }
    }
    const unsigned char* rgb = picture.rgb.data();
    // Compares with the first pixel and stops at the first difference.
    for (std::size_t i = 3; i < picture.rgb.size() && oneColour; i += 3)
      oneColour = rgb[i] == rgb[0] && rgb[i + 1] == rgb[1] && rgb[i + 2] == rgb[2];
    picture.width = image->width;
    picture.height = image->height;
  }
  if (image) XDestroyImage(image);
  XCloseDisplay(display);
  // A picture in one colour throughout, as a window not yet painted may give, counts as a failure;
  // so does a single pixel.
  if (!ok || oneColour) {
    picture = WindowPicture();
    return false;
  }
  return true;
}

bool SavePng(const WindowPicture& picture, const std::string& path) {
  const int width = picture.width, height = picture.height;
  // The rows below are addressed straight into rgb, so its size must match exactly.
  if (width <= 0 || height <= 0 || picture.rgb.size() != static_cast<std::size_t>(width) * height * 3) return false;
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // libpng reports an error in a later call by jumping back here, which leads to the clean-up.
  // Create no object with a destructor below this line, as the jump would skip it.
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) png_write_row(png, &picture.rgb[static_cast<std::size_t>(y) * width * 3]);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  // Buffered data may be written only at the close, so a full disk can show up here first.
  return std::fclose(file) == 0;
}

bool SaveWindowPng(uint64_t window, const std::string& path) {
  WindowPicture picture;
  // The capture comes first, so a failed one neither creates nor overwrites the file.
  return CaptureWindow(window, picture) && SavePng(picture, path);
}

}  // namespace qvhost
