/*
 * Gives window tests a live frame with one panel, and helpers that compare and save what is drawn.
 * SetUp builds and shows the frame before a test body runs; Place and ShowAndSettle pump events so
 * that later reads see settled windows. TearDown destroys the frame together with its child
 * windows.
 */
#include "tests/quillset/uibase/controls/GuiFixture.h"

#include <algorithm>

#include <wx/dcmemory.h>
#include <wx/dcclient.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/utils.h>

#include "quillset/uibase/controls/ScreenPicture.h"

namespace uitest {

bool SamePixels(const wxBitmap& a, const wxBitmap& b) {
  // An invalid bitmap stops the && before any conversion, so two invalid bitmaps count as
  // different.
  return a.IsOk() && b.IsOk() && ::SamePixels(a.ConvertToImage(), b.ConvertToImage());
}

bool SaveScreenshot(wxWindow* window, const wxString& name) {
  if (!window || (getenv("QV_NO_SHOT") && name == getenv("QV_NO_SHOT"))) return false;
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  qvtest::PumpUntil([&] { return window->IsShownOnScreen(); }, 2000);
  // Let the display server draw what was queued (bounded).
  for (int i = 0; i < 30; ++i) {
    qvtest::PumpEvents();
    wxMilliSleep(3);
  }
  const wxSize size = window->GetSize();
  if (size.x <= 0 || size.y <= 0) return false;
  wxBitmap bitmap(size.x, size.y);
  {
    // The inner scope ends both DCs before SaveFile, which needs the bitmap released from the
    // memory DC.
    wxMemoryDC memory(bitmap);
    wxWindowDC source(window);
    memory.Blit(0, 0, size.x, size.y, &source, 0, 0);
  }
  const wxString dir = wxString(QV_BINARY_DIR) + "/screenshots";
  wxFileName::Mkdir(dir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
  return bitmap.SaveFile(dir + "/" + name + ".png", wxBITMAP_TYPE_PNG);
}

void WindowTest::SetUp() {
  frame = new wxFrame(nullptr, wxID_ANY, "widgets", wxPoint(40, 40), wxSize(520, 360));
  panel = new wxPanel(frame, wxID_ANY);
  frame->Show();
  ShowAndSettle();
}

void WindowTest::TearDown() {
  frame->Destroy();
  // Destroy only queues a frame for deletion; pumping lets that happen before the next test.
  for (int i = 0; i < 5; ++i) qvtest::PumpEvents();
}

void WindowTest::ShowAndSettle() {
  frame->Raise();
  for (int i = 0; i < 10; ++i) qvtest::PumpEvents();
}

void WindowTest::Place(wxWindow* window, const wxPoint& at) {
  window->SetPosition(at);
  wxSize best = window->GetBestSize();
  wxSize now = window->GetSize();
  // Grows but never shrinks: best 80x26 and current 120x20 give 120x26.
  window->SetSize(std::max(best.x, now.x), std::max(best.y, now.y));
  ShowAndSettle();
}

}  // namespace uitest
