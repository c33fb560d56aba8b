// A list filled from a file or the server: the whole list in one call, a long
// one opening as a scrolled list that a person opens with a click and walks
// with the keys; a short one stays the toolkit's menu.
#include <wx/choice.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/filename.h>
#include <wx/uiaction.h>

#include "tests/quillset/uibase/controls/GuiFixture.h"
#include "quillset/uibase/controls/ChoiceFill.h"
#include "tests/support/WindowChecks.h"

using namespace uitest;

namespace {

wxArrayString Presets(int from, int count) {
  wxArrayString names;
  for (int i = from; i < from + count; ++i) names.Add(wxString::Format("Preset %05d", i));
  return names;
}

// What the screen shows below and around the choice (its open list is a
// window of its own), saved as <build>/screenshots/<name>.png.
bool SaveScreenAround(wxWindow* window, const wxString& name) {
  for (int i = 0; i < 30; ++i) {
    qvtest::PumpEvents();
    wxMilliSleep(3);
  }
  const wxRect r = window->GetScreenRect();
  const wxRect area(r.x - 10, r.y - 10, r.width + 120, 360);
  wxBitmap bitmap(area.width, area.height);
  {
    wxMemoryDC memory(bitmap);
    wxScreenDC screen;
    memory.Blit(0, 0, area.width, area.height, &screen, area.x, area.y);
  }
  const wxString dir = wxString(QV_BINARY_DIR) + "/screenshots";
  wxFileName::Mkdir(dir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
  return bitmap.SaveFile(dir + "/" + name + ".png", wxBITMAP_TYPE_PNG);
}

}  // namespace

class ChoiceFill : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    choice = new wxChoice(panel, 810, wxPoint(10, 10), wxSize(220, -1));
    ShowAndSettle();
    chosen = &Log(wxEVT_CHOICE);
  }
  // A real click on the choice, then keys in its open list; a picture of it
  // open when named.
  void ClickAndKeys(std::initializer_list<int> keys, const wxString& openPicture = wxString()) {
    wxUIActionSimulator sim;
    const wxRect r = choice->GetScreenRect();
    sim.MouseMove(r.GetLeft() + r.width / 2, r.GetTop() + r.height / 2);
    qvtest::PumpEvents();
    sim.MouseClick();
    for (int i = 0; i < 20; ++i) qvtest::PumpEvents();
    if (!openPicture.empty()) EXPECT_TRUE(SaveScreenAround(choice, openPicture));
    for (int k : keys) {
      sim.Char(k);
      for (int i = 0; i < 5; ++i) qvtest::PumpEvents();
    }
  }

  wxChoice* choice = nullptr;
  EventLog* chosen = nullptr;
};

TEST_F(ChoiceFill, ALongListOpensAsAScrolledListAndIsWalkedByKeys) {
  const int n = 2000;
  EXPECT_EQ(cnlists::AppendEntries(choice, Presets(0, n)), n - 1);
  ASSERT_EQ(choice->GetCount(), unsigned(n));
  EXPECT_EQ(choice->GetString(0), "Preset 00000");
  EXPECT_EQ(choice->GetString(n - 1), wxString::Format("Preset %05d", n - 1));
  EXPECT_TRUE(cnlists::OpensAsScrolledList(choice));
  choice->SetSelection(0);
  ClickAndKeys({WXK_DOWN, WXK_DOWN, WXK_RETURN}, "choicefill-long-open");
  EXPECT_EQ(choice->GetStringSelection(), "Preset 00002");
  ASSERT_EQ(chosen->size(), 1u);
  EXPECT_EQ(chosen->texts[0], "Preset 00002");
  EXPECT_TRUE(SaveScreenshot(frame, "choicefill-long-chosen"));
  // Escape leaves the choice as it was.
  ClickAndKeys({WXK_DOWN, WXK_ESCAPE});
  EXPECT_EQ(choice->GetStringSelection(), "Preset 00002");
  EXPECT_EQ(chosen->size(), 1u);

  // Emptied and filled short, it is the toolkit's menu again; filled past
  // the bound by a second call, a scrolled list again.
  choice->Clear();
  cnlists::AppendEntries(choice, Presets(0, 3));
  EXPECT_FALSE(cnlists::OpensAsScrolledList(choice));
  EXPECT_EQ(choice->GetCount(), 3u);
  choice->SetSelection(0);
  ClickAndKeys({WXK_DOWN, WXK_RETURN});
  EXPECT_TRUE(SaveScreenshot(frame, "choicefill-short-chosen"));
  EXPECT_EQ(choice->GetStringSelection(), "Preset 00001");
  cnlists::AppendEntries(choice, Presets(3, int(cnlists::kScrolledListEntries)));
  EXPECT_TRUE(cnlists::OpensAsScrolledList(choice));
  EXPECT_EQ(choice->GetCount(), 3u + cnlists::kScrolledListEntries);
  EXPECT_EQ(choice->GetStringSelection(), "Preset 00001");
  EXPECT_EQ(cnlists::AppendEntries(choice, wxArrayString()), -1);
}
