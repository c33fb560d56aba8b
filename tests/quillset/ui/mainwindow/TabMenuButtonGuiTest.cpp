// The tool strip's entry under a display: its pictures, its slots and the
// press on its margin that reaches the parent with the panel's own id.
#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <vector>

#include <wx/frame.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/uiaction.h>

#include "quillset/ui/mainwindow/ZQTabMenuButton.h"
#include "quillset/uibase/controls/ScreenPicture.h"
#include "tests/support/GuiTest.h"
#include "tests/support/WindowChecks.h"

namespace {

wxBitmap Filled(int size, unsigned char red) {
  wxImage image(size, size);
  image.SetRGB(wxRect(0, 0, size, size), red, 0x40, 0x40);
  return wxBitmap(image);
}

bool Same(const wxBitmap& a, const wxBitmap& b) {
  if (!a.IsOk() || !b.IsOk() || a.GetSize() != b.GetSize()) return false;
  const wxImage x = a.ConvertToImage(), y = b.ConvertToImage();
  return x.GetRed(1, 1) == y.GetRed(1, 1);
}

class TabMenuButtonGui : public ::testing::Test {
 protected:
  void SetUp() override {
    m_frame = new wxFrame(nullptr, wxID_ANY, "Tools", wxPoint(40, 40), wxSize(240, 160));
    m_strip = new wxPanel(m_frame);
    m_strip->SetBackgroundColour(wxColour(0x28, 0x2C, 0x37));
    m_strip->SetSizer(new wxBoxSizer(wxVERTICAL));
    m_strip->Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) {
      m_clicks.push_back({event.GetId(), dynamic_cast<wxWindow*>(event.GetEventObject())});
    });
  }
  void TearDown() override {
    m_frame->Destroy();
    qvtest::PumpEvents();
  }
  ZQTabMenuButton* Add(const wxBitmap& bitmap, const wxString& label, bool toggle, wxWindowID id = wxID_ANY) {
    auto* entry = new ZQTabMenuButton(m_strip, id, bitmap, wxSize(-1, m_strip->FromDIP(30)), label, toggle);
    entry->SetMinSize(wxSize(200, m_strip->FromDIP(30)));
    entry->SetBackgroundColour(wxColour(0x28, 0x2C, 0x37));
    entry->GetButton()->SetForegroundColour(*wxWHITE);
    m_strip->GetSizer()->Add(entry, 0, wxEXPAND | wxALL, 1);
    return entry;
  }
  void Show() {
    m_frame->Show();
    m_frame->Layout();
    qvtest::PumpEvents();
  }

  wxFrame* m_frame = nullptr;
  wxPanel* m_strip = nullptr;
  std::vector<std::pair<int, wxWindow*>> m_clicks;
};

}  // namespace

// Without a valid picture the button still has a 32 x 32 one; the label
// shows its "&" as it is and is the tool tip; the toggle entry has no
// picture of its own for the focus, the others the same picture.
TEST_F(TabMenuButtonGui, PicturesLabelAndFocusPicture) {
  ZQTabMenuButton* blank = Add(wxNullBitmap, "Paper & Media", false, 4711);
  ZQTabMenuButton* toggle = Add(Filled(16, 0xC0), "Collapse", true);
  Show();
  EXPECT_EQ(blank->GetName(), "panel");
  EXPECT_NE(blank->GetId(), 4711) << "the panel has an id of its own";
  EXPECT_EQ(blank->GetButton()->GetId(), 4711);
  EXPECT_EQ(blank->GetButton()->GetName(), "button");
  EXPECT_EQ(blank->GetButton()->GetBitmapLabel().GetSize(), wxSize(32, 32));
  EXPECT_EQ(blank->GetButton()->GetLabelText(), "Paper & Media");
  EXPECT_EQ(blank->GetButton()->GetToolTipText(), "Paper & Media");
  EXPECT_TRUE(blank->GetButton()->GetBitmapFocus().IsOk());
  EXPECT_FALSE(toggle->GetButton()->GetBitmapFocus().IsOk());
  EXPECT_TRUE(toggle->IsToggleEntry());
  EXPECT_FALSE(blank->IsToggleEntry());
  EXPECT_FALSE(blank->m_selected);
  EXPECT_TRUE(qvtest::CheckLayout(m_strip));
  EXPECT_TRUE(qvtest::SaveScreenshot(m_frame, "presets", "tabmenubutton", "normal"));
}

// Six pictures fill the four slots and drop the rest; one changes slot 0
// only. The state picture shows slot 0 or 1; an empty slot leaves the
// picture shown; an invalid picture leaves it too.
TEST_F(TabMenuButtonGui, TheSlotsAndTheStatePicture) {
  ZQTabMenuButton* entry = Add(Filled(16, 10), "Basic", true);
  Show();
  std::vector<wxBitmap> six;
  for (unsigned char red : {20, 30, 40, 50, 60, 70}) six.push_back(Filled(16, red));
  entry->SetBitmaps(six);
  for (int slot = 0; slot < 4; ++slot) EXPECT_TRUE(Same(entry->GetSlotBitmap(slot), six[slot])) << slot;
  EXPECT_TRUE(Same(entry->GetButton()->GetBitmapLabel(), Filled(16, 10))) << "nothing shown yet";
  entry->SetBitmaps({Filled(16, 90)});
  EXPECT_TRUE(Same(entry->GetSlotBitmap(0), Filled(16, 90)));
  EXPECT_TRUE(Same(entry->GetSlotBitmap(1), six[1]));
  entry->ShowStateBitmap(false);
  EXPECT_TRUE(Same(entry->GetButton()->GetBitmapLabel(), six[1]));
  entry->ShowStateBitmap(true);
  EXPECT_TRUE(Same(entry->GetButton()->GetBitmapLabel(), Filled(16, 90)));

  ZQTabMenuButton* bare = Add(Filled(16, 10), "Media", false);
  m_strip->Layout();
  bare->SetBitmaps({Filled(16, 120)});
  bare->ShowStateBitmap(false);
  EXPECT_TRUE(Same(bare->GetButton()->GetBitmapLabel(), Filled(16, 10))) << "slot 1 is empty";
  EXPECT_TRUE(bare->SetNormalBitmap(wxNullBitmap));
  EXPECT_TRUE(Same(bare->GetButton()->GetBitmapLabel(), Filled(16, 10)));
  EXPECT_TRUE(bare->SetNormalBitmap(Filled(16, 200)));
  EXPECT_TRUE(Same(bare->GetButton()->GetBitmapLabel(), Filled(16, 200)));
  EXPECT_TRUE(bare->SetBackgroundColour(wxColour(0x6C, 0xAD, 0xE5)));
  EXPECT_EQ(bare->GetButton()->GetBackgroundColour(), wxColour(0x6C, 0xAD, 0xE5));
  EXPECT_TRUE(bare->SetBackgroundColour(wxColour(0x6C, 0xAD, 0xE5))) << "true when nothing changed";
  bare->SetLabel("Media && Paper");
  EXPECT_EQ(bare->GetButton()->GetLabel(), "Media && Paper");
  qvtest::PumpEvents();
  EXPECT_TRUE(qvtest::SaveScreenshot(m_frame, "presets", "tabmenubutton", "selected"));
}

// A real press on the panel's margin reaches the parent with the panel's id
// and the panel as the event's object; one on the button with the button's.
TEST_F(TabMenuButtonGui, APressOnTheMarginIsTheEntrysClick) {
  ZQTabMenuButton* entry = Add(Filled(16, 10), "Layout", false, 4712);
  Show();
  wxUIActionSimulator sim;
  const wxRect panel = entry->GetScreenRect();
  sim.MouseMove(panel.GetLeftTop() + wxPoint(3, panel.GetHeight() / 2));
  qvtest::PumpEvents();
  sim.MouseClick();
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !m_clicks.empty(); }, 5000));
  EXPECT_EQ(m_clicks.front().first, entry->GetId());
  EXPECT_EQ(m_clicks.front().second, entry);
  m_clicks.clear();
  const wxRect button = entry->GetButton()->GetScreenRect();
  sim.MouseMove(button.GetLeftTop() + wxPoint(button.GetWidth() / 2, button.GetHeight() / 2));
  qvtest::PumpEvents();
  sim.MouseClick();
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !m_clicks.empty(); }, 5000));
  EXPECT_EQ(m_clicks.front().first, 4712);
  EXPECT_EQ(m_clicks.front().second, entry->GetButton());
  EXPECT_EQ(m_clicks.size(), 1u);
}

// Under the pointer, and pressed, the button keeps the entry's colour along
// its edges: the theme's frame and light top line are not drawn over it.
TEST_F(TabMenuButtonGui, UnderThePointerAndPressedTheEdgesKeepTheEntrysColour) {
  const wxColour selected(0x6C, 0xAD, 0xE5);
  ZQTabMenuButton* entry = Add(wxNullBitmap, "Finishing", false);
  Show();
  entry->SetBackgroundColour(selected);
  // Pixels of the button's top and bottom rows and side columns unlike the
  // entry's colour.
  auto offEdges = [&] {
    const wxImage shot = CaptureOnScreen(entry->GetButton(), 0);
    if (!shot.IsOk()) return -1;
    int off = 0;
    auto check = [&](int x, int y) {
      if (std::abs(shot.GetRed(x, y) - selected.Red()) + std::abs(shot.GetGreen(x, y) - selected.Green()) +
              std::abs(shot.GetBlue(x, y) - selected.Blue()) > 6)
        ++off;
    };
    for (int x = 0; x < shot.GetWidth(); ++x) check(x, 0), check(x, shot.GetHeight() - 1);
    for (int y = 0; y < shot.GetHeight(); ++y) check(0, y), check(shot.GetWidth() - 1, y);
    return off;
  };
  bool entered = false, pressed = false;
  entry->GetButton()->Bind(wxEVT_ENTER_WINDOW, [&](wxMouseEvent& e) { entered = true; e.Skip(); });
  entry->GetButton()->Bind(wxEVT_LEFT_DOWN, [&](wxMouseEvent& e) { pressed = true; e.Skip(); });
  wxUIActionSimulator sim;
  sim.MouseMove(m_frame->GetScreenRect().GetBottomRight() + wxPoint(20, 20));
  qvtest::PumpEvents();
  ASSERT_TRUE(qvtest::PumpUntil([&] { return offEdges() == 0; }, 5000)) << "away from the pointer";
  const wxRect button = entry->GetButton()->GetScreenRect();
  sim.MouseMove(button.GetLeftTop() + wxPoint(button.GetWidth() - 8, button.GetHeight() / 2));
  ASSERT_TRUE(qvtest::PumpUntil([&] { return entered; }, 5000));
  qvtest::PumpEvents();
  EXPECT_EQ(offEdges(), 0) << "under the pointer";
  sim.MouseDown();
  ASSERT_TRUE(qvtest::PumpUntil([&] { return pressed; }, 5000));
  qvtest::PumpEvents();
  EXPECT_EQ(offEdges(), 0) << "pressed";
  EXPECT_TRUE(qvtest::SaveScreenshot(m_frame, "presets", "tabmenubutton", "pressed"));
  sim.MouseUp();
  qvtest::PumpEvents();
}
