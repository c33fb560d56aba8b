/*
 * Takes pictures of windows from the screen, compares such pictures, and finds or repairs keyboard
 * focus and Tab order. CaptureOnScreen copies the area that ScreenRectWithMargin computes, and its
 * image can go to IsOneColour or SamePixels. The focus and Tab order parts hold extra work for
 * GTK, where they walk the window tree.
 */
#include "quillset/uibase/controls/ScreenPicture.h"

#include <cstring>

#ifdef __WXGTK__
#include <dlfcn.h>
#endif

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/dcclient.h>
#include <wx/toplevel.h>
#include <wx/window.h>

wxRect ScreenRectWithMargin(wxWindow* window, int margin) {
  if (!window) return wxRect();
  wxWindow* top = wxGetTopLevelParent(window);
  wxRect rect = window->GetScreenRect();
  rect.Inflate(margin);
  // Clipped after the margin is added, so a window flush with its top-level window's left edge
  // gains no margin on that side.
  if (top) rect.Intersect(top->GetScreenRect());
  return rect;
}

wxImage CaptureOnScreen(wxWindow* window, int margin) {
  if (!window || !window->IsShownOnScreen()) return wxImage();
  const wxRect rect = ScreenRectWithMargin(window, margin);
  if (rect.IsEmpty()) return wxImage();
  // Read from the top-level window, which holds its children's pixels too.
  wxWindow* top = wxGetTopLevelParent(window);
  const wxPoint origin = top->GetScreenPosition();
  wxBitmap bitmap(rect.GetSize());
  {
    wxMemoryDC memory(bitmap);
    memory.SetBackground(*wxBLACK_BRUSH);
    memory.Clear();
    wxWindowDC source(top);
    // The source counts from the top-level window's corner, so screen coordinates are shifted:
    // rect.x 296 with origin.x 200 reads from 96.
    memory.Blit(0, 0, rect.width, rect.height, &source, rect.x - origin.x, rect.y - origin.y);
  }
  return bitmap.ConvertToImage();
}

bool IsOneColour(const wxImage& image) {
  if (!image.IsOk()) return true;
  const unsigned char* data = image.GetData();
  const std::size_t pixels = std::size_t(image.GetWidth()) * std::size_t(image.GetHeight());
  for (std::size_t i = 1; i < pixels; ++i)
    if (std::memcmp(data, data + 3 * i, 3) != 0) return false;
  return true;
}

bool SamePixels(const wxImage& a, const wxImage& b) {
  // The size test must come before memcmp, which reads a's byte count from both buffers. Alpha is
  // not compared.
  return a.IsOk() && b.IsOk() && a.GetSize() == b.GetSize() &&
         std::memcmp(a.GetData(), b.GetData(), 3 * std::size_t(a.GetWidth()) * std::size_t(a.GetHeight())) == 0;
}

wxWindow* ControlOfFocus(wxWindow* focused) { return focused ? focused->GetMainWindowOfCompositeControl() : nullptr; }

#ifdef __WXGTK__
namespace {

void MarkTabOrderStale(wxWindow* window) {
  window->m_dirtyTabOrder = true;
  for (wxWindow* child : window->GetChildren())
    if (!child->IsTopLevel()) MarkTabOrderStale(child);
}

}  // namespace
#endif

void RenewTabStops(wxWindow* window) {
  if (!window) return;
#ifdef __WXGTK__
  MarkTabOrderStale(window);
  // The order among the window's siblings is kept by their parent, so that is marked too; a
  // top-level window has no place in its parent's order.
  if (wxWindow* parent = window->GetParent(); parent && !window->IsTopLevel()) parent->m_dirtyTabOrder = true;
  wxWakeUpIdle();
#endif
}

namespace {

wxWindow* FindByHandle(wxWindow* window, const void* handle) {
  if (window->GetHandle() == handle) return window;
  for (wxWindow* child : window->GetChildren())
    if (wxWindow* found = FindByHandle(child, handle)) return found;
  return nullptr;
}

}  // namespace

wxWindow* KeyboardFocusWindow() {
  if (wxWindow* focused = wxWindow::FindFocus()) return focused;
#ifdef __WXGTK__
  // The toolkit's own library is loaded already; its focus calls are looked up, not linked.
  using WidgetCall = void* (*)(void*);
  static const auto focusOf = reinterpret_cast<WidgetCall>(dlsym(RTLD_DEFAULT, "gtk_window_get_focus"));
  static const auto parentOf = reinterpret_cast<WidgetCall>(dlsym(RTLD_DEFAULT, "gtk_widget_get_parent"));
  if (!focusOf || !parentOf) return nullptr;
  for (wxWindow* window : wxTopLevelWindows) {
    auto* top = dynamic_cast<wxTopLevelWindow*>(window);
    // Each GTK top-level window remembers a focus widget of its own, so only the active one tells
    // where the keys go.
    if (!top || !top->IsShown() || !top->IsActive()) continue;
    // The focused widget may be an inner part that no window has as its handle, so the search
    // climbs from parent to parent until a handle matches.
    for (void* widget = focusOf(top->GetHandle()); widget; widget = parentOf(widget))
      if (wxWindow* found = FindByHandle(top, widget)) return found;
  }
#endif
  return nullptr;
}
