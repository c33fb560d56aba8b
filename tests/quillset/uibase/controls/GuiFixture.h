// A shown frame for each window test, an event counter, and screenshots.
#pragma once

#include <functional>
#include <vector>

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/event.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include "tests/support/GuiTest.h"

namespace uitest {

// Saves what the window shows on screen to <build>/screenshots/<name>.png.
bool SaveScreenshot(wxWindow* window, const wxString& name);

// Both bitmaps are valid, of one size and with the same colours in every pixel.
bool SamePixels(const wxBitmap& a, const wxBitmap& b);

// Counts the events of one type that reach a window, with their ids and texts.
struct EventLog {
  std::vector<int> ids;
  std::vector<wxString> texts;
  std::size_t size() const { return ids.size(); }
  void Record(wxCommandEvent& e) {
    ids.push_back(e.GetId());
    texts.push_back(e.GetString());
  }
};

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Shows the frame and lets it paint.
  void ShowAndSettle();
  // Lays out `window` in the frame's panel (top-left, at its best size).
  void Place(wxWindow* window, const wxPoint& at = wxPoint(10, 10));
  // Records events of the type that reach the panel (command events bubble up to it).
  template <class E>
  EventLog& Log(const wxEventTypeTag<E>& type) {
    logs.emplace_back(new EventLog);
    EventLog* log = logs.back().get();
    panel->Bind(type, [log](E& e) {
      log->Record(e);
      e.Skip();
    });
    return *log;
  }

  wxFrame* frame = nullptr;
  wxPanel* panel = nullptr;
  std::vector<std::unique_ptr<EventLog>> logs;
};

}  // namespace uitest
