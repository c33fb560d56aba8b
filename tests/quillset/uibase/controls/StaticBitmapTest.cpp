// The buffered picture button: its looks under the pointer, the frame, the
// greyed picture, tiling, and the shared fonts.
#include <wx/dcmemory.h>
#include <wx/settings.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "tests/quillset/uibase/controls/ButtonTestSupport.h"
#include "tests/quillset/uibase/controls/GuiFixture.h"
#include "quillset/uibase/controls/StaticBitmap.h"

using namespace uitest;

class BufferedBitmap : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    MoveAsideForPointer(frame);
  }
  ZQNStaticBitmap* Make(long style = wxBORDER_NONE, const wxBitmap& picture = SolidBitmap(*wxRED)) {
    auto* bitmap = new ZQNStaticBitmap(panel, 930, picture, wxDefaultPosition, wxDefaultSize, style);
    Place(bitmap);
    return bitmap;
  }
  // Lets the control paint until its buffer is up to date (bounded).
  bool Painted(ZQNStaticBitmap* b) {
    b->Refresh();
    return qvtest::PumpUntil(
        [&] { return b->GetBuffer() && b->GetBuffer()->GetSize() == b->GetClientSize() && !b->IsDirty(); }, 5000);
  }
};

TEST_F(BufferedBitmap, BestSizeCountsTheFrame) {
  ZQNStaticBitmap* plain = Make();
  EXPECT_EQ(plain->GetBestSize(), wxSize(16, 16));
  EXPECT_FALSE(plain->HasFrame());
  plain->SetHoverBitmap(SolidBitmap(*wxGREEN, 18, 12));
  plain->SetSelectedBitmap(SolidBitmap(*wxGREEN, 40, 40));
  EXPECT_EQ(plain->GetBestSize(), wxSize(18, 16)) << "the selected picture does not count";
  plain->SetFrame(true);
  EXPECT_EQ(plain->GetBestSize(), wxSize(22, 22));
  ZQNStaticBitmap* framed = Make(wxBU_AUTODRAW);
  EXPECT_TRUE(framed->HasFrame());
  EXPECT_EQ(framed->GetBestSize(), wxSize(20, 22));
  EXPECT_FALSE(framed->HasFlag(wxBU_AUTODRAW));
}

TEST_F(BufferedBitmap, PressDragOutAndBackThenReleaseInsideClicks) {
  ZQNStaticBitmap* b = Make();
  b->SetPressedBitmap(SolidBitmap(*wxBLUE));
  EventLog& clicks = Log(wxEVT_BUTTON);
  int ownClicks = 0;
  b->Bind(wxEVT_BUTTON, [&](wxCommandEvent& e) {
    ++ownClicks;
    e.Skip();
  });
  const wxPoint inside = b->GetScreenRect().GetPosition() + wxPoint(8, 8);
  const wxPoint outside = b->GetScreenRect().GetPosition() + wxPoint(60, 60);
  wxUIActionSimulator sim;
  ReleaseButtonAtEnd release;
  ASSERT_TRUE(MovePointerTo(inside));
  sim.MouseDown();
  ASSERT_TRUE(qvtest::PumpUntil([&] { return b->GetState() == ZQNStaticBitmap::kPressed; }, 5000));
  EXPECT_TRUE(b->HasCapture());
  ASSERT_TRUE(MovePointerTo(outside));
  ASSERT_TRUE(qvtest::PumpUntil([&] { return b->GetState() == ZQNStaticBitmap::kNormal; }, 5000));
  ASSERT_TRUE(MovePointerTo(inside));
  ASSERT_TRUE(qvtest::PumpUntil([&] { return b->GetState() == ZQNStaticBitmap::kPressed; }, 5000))
      << "dragging back in restores the pressed look";
  sim.MouseUp();
  ASSERT_TRUE(qvtest::PumpUntil([&] { return clicks.size() > 0; }, 5000));
  EXPECT_EQ(clicks.size(), 1u);
  EXPECT_EQ(ownClicks, 1) << "the click passes the control's own handlers first";
  EXPECT_EQ(b->GetState(), ZQNStaticBitmap::kHover);
  EXPECT_FALSE(b->HasCapture());

  // Far enough from the first press that the toolkit sees no double click.
  ASSERT_TRUE(MovePointerTo(b->GetScreenRect().GetPosition() + wxPoint(1, 1)));
  sim.MouseDown();
  ASSERT_TRUE(qvtest::PumpUntil([&] { return b->GetState() == ZQNStaticBitmap::kPressed; }, 5000));
  ASSERT_TRUE(MovePointerTo(outside));
  ASSERT_TRUE(qvtest::PumpUntil([&] { return b->GetState() == ZQNStaticBitmap::kNormal; }, 5000));
  sim.MouseUp();
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !b->HasCapture(); }, 5000));
  for (int i = 0; i < 5; ++i) qvtest::PumpEvents();
  EXPECT_EQ(clicks.size(), 1u) << "released outside";
  EXPECT_EQ(b->GetState(), ZQNStaticBitmap::kNormal);
}

TEST_F(BufferedBitmap, ADoubleClickSendsTwoClicks) {
  ZQNStaticBitmap* b = Make();
  EventLog& clicks = Log(wxEVT_BUTTON);
  ASSERT_TRUE(MovePointerTo(b->GetScreenRect().GetPosition() + wxPoint(8, 8)));
  SendMouse(b, wxEVT_LEFT_DOWN, wxPoint(8, 8), true);
  SendMouse(b, wxEVT_LEFT_UP, wxPoint(8, 8));
  SendMouse(b, wxEVT_LEFT_DCLICK, wxPoint(8, 8), true);
  EXPECT_EQ(clicks.size(), 2u);
  EXPECT_EQ(b->GetState(), ZQNStaticBitmap::kHover);
  if (b->HasCapture()) b->ReleaseMouse();
}

TEST_F(BufferedBitmap, ALookThatShowsTheSamePictureIsNotRedrawn) {
  ZQNStaticBitmap* b = Make();
  ASSERT_TRUE(Painted(b));
  SendMouse(b, wxEVT_ENTER_WINDOW);
  EXPECT_EQ(b->GetState(), ZQNStaticBitmap::kHover);
  EXPECT_FALSE(b->IsDirty()) << "no hover picture, no frame: the same look";
  SendMouse(b, wxEVT_LEAVE_WINDOW);
  b->SetHoverBitmap(SolidBitmap(*wxGREEN));
  ASSERT_TRUE(Painted(b));
  SendMouse(b, wxEVT_ENTER_WINDOW);
  EXPECT_TRUE(b->IsDirty());
  ASSERT_TRUE(Painted(b));
  EXPECT_EQ(PixelOf(*b->GetBuffer(), 8, 8), *wxGREEN);
}

TEST_F(BufferedBitmap, TheFrameIsRaisedOnHoverAndSunkenWhenPressed) {
  ZQNStaticBitmap* b = Make(wxBU_AUTODRAW);
  b->SetSize(28, 26);
  const wxColour bg = b->GetBackgroundColour();
  auto sys = [](wxSystemColour c) {
    const wxColour s = wxSystemSettings::GetColour(c);
    return wxColour(s.Red(), s.Green(), s.Blue());
  };
  ASSERT_TRUE(Painted(b));
  EXPECT_EQ(PixelOf(*b->GetBuffer(), 0, 12), bg) << "no frame in the normal look";
  EXPECT_EQ(PixelOf(*b->GetBuffer(), 14, 13), *wxRED);

  SendMouse(b, wxEVT_ENTER_WINDOW);
  ASSERT_TRUE(Painted(b));
  EXPECT_EQ(PixelOf(*b->GetBuffer(), 0, 12), sys(wxSYS_COLOUR_BTNSHADOW)) << "raised: upper-left edge";
  EXPECT_EQ(PixelOf(*b->GetBuffer(), 27, 12), sys(wxSYS_COLOUR_3DDKSHADOW));
  EXPECT_EQ(PixelOf(*b->GetBuffer(), 14, 13), *wxRED) << "the normal picture inside the frame";
  SaveScreenshot(b->GetParent(), "buffered_bitmap_hover_frame");

  SendMouse(b, wxEVT_LEFT_DOWN);
  ASSERT_TRUE(Painted(b));
  EXPECT_EQ(PixelOf(*b->GetBuffer(), 0, 12), sys(wxSYS_COLOUR_3DDKSHADOW)) << "sunken";
  EXPECT_EQ(PixelOf(*b->GetBuffer(), 27, 12), sys(wxSYS_COLOUR_BTNFACE));
  EXPECT_EQ(PixelOf(*b->GetBuffer(), 5, 2), sys(wxSYS_COLOUR_BTNSHADOW)) << "flat face";
  if (b->HasCapture()) b->ReleaseMouse();
  b->SetSelected(true);
  SendMouse(b, wxEVT_LEAVE_WINDOW);
  ASSERT_TRUE(Painted(b));
  EXPECT_EQ(PixelOf(*b->GetBuffer(), 27, 12), sys(wxSYS_COLOUR_3DLIGHT)) << "selected";
  SaveScreenshot(b->GetParent(), "buffered_bitmap_selected");
}

TEST_F(BufferedBitmap, TheGreyedPictureFollowsTheBackgroundUntilOneIsSet) {
  ZQNStaticBitmap* b = Make(wxBORDER_NONE, SolidBitmap(wxColour(200, 0, 0)));
  b->SetBackgroundColour(wxColour(0, 0, 200));
  EXPECT_EQ(PixelOf(b->GetDisabledBitmap(), 3, 3), wxColour(100, 0, 100)) << "half way";
  b->SetBackgroundColour(*wxWHITE);
  EXPECT_EQ(PixelOf(b->GetDisabledBitmap(), 3, 3), wxColour(227, 127, 127));
  b->Disable();
  ASSERT_TRUE(Painted(b));
  EXPECT_EQ(PixelOf(*b->GetBuffer(), 8, 8), wxColour(227, 127, 127));
  SaveScreenshot(b->GetParent(), "buffered_bitmap_disabled");

  b->SetDisabledBitmap(SolidBitmap(*wxGREEN));
  b->SetBackgroundColour(*wxBLACK);
  wxSysColourChangedEvent changed;
  b->GetEventHandler()->ProcessEvent(changed);
  EXPECT_EQ(PixelOf(b->GetDisabledBitmap(), 3, 3), *wxGREEN) << "an explicit picture stays";
}

TEST_F(BufferedBitmap, ATiledStripLiesUnderTheNormalPictureInEveryLook) {
  ZQNStaticBitmap* b = Make();
  b->SetSize(30, 20);
  b->SetHoverBitmap(SolidBitmap(*wxBLUE));
  b->SetBackgroundBitmap(SolidBitmap(*wxGREEN, 4, 20));
  ASSERT_TRUE(Painted(b));
  EXPECT_EQ(PixelOf(*b->GetBuffer(), 1, 1), *wxGREEN);
  EXPECT_EQ(PixelOf(*b->GetBuffer(), 29, 19), *wxGREEN);
  EXPECT_EQ(PixelOf(*b->GetBuffer(), 15, 10), *wxRED);
  SendMouse(b, wxEVT_ENTER_WINDOW);
  ASSERT_TRUE(Painted(b));
  EXPECT_EQ(PixelOf(*b->GetBuffer(), 15, 10), *wxRED) << "the normal picture, also on hover";
  EXPECT_EQ(PixelOf(*b->GetBuffer(), 1, 1), *wxGREEN);
}

TEST_F(BufferedBitmap, AControlWithoutAreaKeepsNoBuffer) {
  auto* b = new ZQNStaticBitmap(panel, 931, SolidBitmap(*wxRED), wxPoint(10, 10), wxSize(0, 16));
  ShowAndSettle();
  b->Refresh();
  for (int i = 0; i < 30; ++i) {
    qvtest::PumpEvents();
    wxMilliSleep(3);
  }
  EXPECT_EQ(b->GetClientSize().x, 0);
  EXPECT_EQ(b->GetBuffer(), nullptr);
  char16_t name[16] = {16};
  EXPECT_EQ(SendAutlQuery(b, autl::MessageId(), autl::kQueryClassName, 0, name, sizeof name), 1);
  EXPECT_EQ(std::u16string(name), u"Button");
}

TEST(DisabledBitmap, MixesEachChannelWithTheBackground) {
  EXPECT_FALSE(MakeDisabledBitmap(wxBitmap(), *wxWHITE, 0.5f).IsOk());
  const wxBitmap red = SolidBitmap(wxColour(200, 0, 0), 4, 4);
  EXPECT_EQ(PixelOf(MakeDisabledBitmap(red, *wxWHITE, 2.0f), 1, 1), wxColour(200, 0, 0)) << "weight held to 1";
  EXPECT_EQ(PixelOf(MakeDisabledBitmap(red, *wxWHITE, -1.0f), 1, 1), *wxWHITE) << "weight held to 0";
  wxImage clear(4, 4);
  clear.InitAlpha();
  clear.SetAlpha(2, 1, 77);
  const wxImage greyed = MakeDisabledBitmap(wxBitmap(clear), *wxWHITE, 0.5f).ConvertToImage();
  ASSERT_TRUE(greyed.HasAlpha());
  EXPECT_EQ(greyed.GetAlpha(2, 1), 77);
}

TEST(BitmapRepeat, CopiesTheStripAndCutsTheLastCopy) {
  wxImage strip(3, 2);
  strip.SetRGB(0, 0, 255, 0, 0);
  strip.SetRGB(1, 0, 0, 255, 0);
  strip.SetRGB(2, 0, 0, 0, 255);
  strip.SetRGB(wxRect(0, 1, 3, 1), 9, 9, 9);
  wxBitmap target(12, 8);
  {
    wxMemoryDC dc(target);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    CUPaintDC::bitmapRepeat(&dc, wxBitmap(strip), wxRect(1, 1, 8, 2), false, true);
    CUPaintDC::bitmapRepeat(&dc, wxBitmap(strip), wxRect(1, 4, 0, 2), false, true);
    CUPaintDC::bitmapRepeat(&dc, wxBitmap(strip), wxRect(10, 3, 3, 3), false, false);
  }
  const wxColour r(255, 0, 0), g(0, 255, 0), b(0, 0, 255);
  const wxColour row[] = {*wxWHITE, r, g, b, r, g, b, r, g, *wxWHITE};
  for (int x = 0; x < 10; ++x) EXPECT_EQ(PixelOf(target, x, 1), row[x]) << "x " << x;
  EXPECT_EQ(PixelOf(target, 4, 4), *wxWHITE) << "an empty rectangle draws nothing";
  EXPECT_EQ(PixelOf(target, 10, 3), r);
  EXPECT_EQ(PixelOf(target, 10, 4), wxColour(9, 9, 9));
  EXPECT_EQ(PixelOf(target, 10, 5), r) << "the second copy, cut to one row";
  EXPECT_EQ(PixelOf(target, 10, 6), *wxWHITE);
}

TEST(SharedFonts, SizesAndWeights) {
  EXPECT_EQ(FontNormal().GetPointSize(), 8);
  EXPECT_EQ(FontNormal().GetWeight(), wxFONTWEIGHT_NORMAL);
  EXPECT_EQ(FontNormalBold().GetPointSize(), 8);
  EXPECT_EQ(FontNormalBold().GetWeight(), wxFONTWEIGHT_BOLD);
  EXPECT_EQ(FontLargeBold().GetPointSize(), 10);
  EXPECT_EQ(FontLargeBold().GetWeight(), wxFONTWEIGHT_BOLD);
  EXPECT_EQ(&FontNormal(), &FontNormal()) << "made once";
  EXPECT_TRUE(FontNormal().IsOk());
}
