// The watermark preview under a display: the page drawn with its watermark,
// the text moved and turned by the real mouse, a drag dropped off the page
// put back, the change events the parent gets, and the summary's lines.
#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/uiaction.h>

#include "quillset/Qvcc/ZQClasses/ZQWatermarkInfo.h"
#include "quillset/ui/presets/QVWMPreview.h"
#include "tests/support/GuiTest.h"
#include "tests/support/WindowChecks.h"

namespace {

class WatermarkPreviewGui : public ::testing::Test {
 protected:
  void SetUp() override {
    frame = new wxFrame(nullptr, wxID_ANY, "Watermark", wxPoint(40, 40), wxSize(420, 520));
    host = new wxPanel(frame);
    host->Bind(EVT_QVWM_POSITION_CHANGED, [this](wxNotifyEvent& e) {
      ++moves;
      EXPECT_EQ(e.GetId(), 7001);
    });
    host->Bind(EVT_QVWM_ANGLE_CHANGED, [this](wxNotifyEvent&) { ++turns; });
    watermark.m_strText = L"DRAFT";
    watermark.m_strFont = L"Sans";
    watermark.m_iSize = 72;
  }
  void TearDown() override {
    frame->Destroy();
    qvtest::PumpEvents();
  }

  // As the watermark dialog does: a centred letter page, millimetres.
  QVWMPreview* Make(bool colour = false, bool position = true) {
    preview = new QVWMPreview(-1, host, wxSize(300, 380), true, colour, position, wxBORDER_SUNKEN, 7001,
                              wxPoint(10, 10));
    preview->m_pWatermark = &watermark;
    preview->m_PageSize = wxSize(61200, 79200);
    preview->m_szUnits = L"MM";
    preview->SetPageGeometry(true);
    preview->Redraw();
    frame->Show();
    frame->Raise();
    qvtest::PumpEvents();
    preview->Refresh();
    preview->Update();
    qvtest::PumpEvents();
    return preview;
  }

  wxPoint TextCentreOnPanel() const {
    const wxRect& box = preview->m_TextBox;
    return preview->m_PageOrigin + wxPoint(box.x + box.width / 2, box.y + box.height / 2);
  }

  void Drag(wxPoint from, wxPoint to) {
    wxUIActionSimulator sim;
    sim.MouseMove(preview->ClientToScreen(from + wxPoint(1, 1)));
    qvtest::PumpEvents();
    sim.MouseMove(preview->ClientToScreen(from));
    qvtest::PumpEvents();
    sim.MouseDown();
    qvtest::PumpEvents();
    const int steps = 4;
    for (int i = 1; i <= steps; ++i) {
      sim.MouseMove(preview->ClientToScreen(from + (to - from) * i / steps));
      qvtest::PumpEvents();
    }
    // The last step must land before the release (a busy display may lag).
    qvtest::PumpUntil([&] { return wxGetMousePosition() == preview->ClientToScreen(to); }, 2000);
    sim.MouseMove(preview->ClientToScreen(to));
    qvtest::PumpEvents();
    qvtest::PumpEvents();
    sim.MouseUp();
    qvtest::PumpEvents();
  }

  wxFrame* frame = nullptr;
  wxPanel* host = nullptr;
  QVWMPreview* preview = nullptr;
  ZQWatermark watermark{L"Sans", 0x000000, 1};
  int moves = 0;
  int turns = 0;
};

TEST_F(WatermarkPreviewGui, CentredTextIsDrawnOnThePageCentreInItsColour) {
  watermark.m_iColour = 0x336699;
  Make(true);
  const int client = preview->GetClientSize().x;
  ASSERT_EQ(preview->m_PreviewSize.x, client - 8);
  EXPECT_GT(preview->m_PreviewSize.y, preview->m_PreviewSize.x);
  const wxRect& box = preview->m_TextBox;
  ASSERT_GT(box.width, 0);
  EXPECT_NEAR(box.x + box.width / 2.0, preview->m_PreviewSize.x / 2.0, 1.0);
  EXPECT_NEAR(box.y + box.height / 2.0, preview->m_PreviewSize.y / 2.0, 1.0);
  // The page lies centred in the panel.
  EXPECT_EQ(preview->m_PageOrigin.x, (preview->GetSizer()->GetSize().x - (client - 8)) / 2);

  // The text's pixels are in the watermark's colour; outside them, white.
  const wxImage image = preview->m_Bitmap.ConvertToImage();
  bool coloured = false;
  for (int y = box.y; y < box.GetBottom() && !coloured; ++y)
    for (int x = box.x; x < box.GetRight() && !coloured; ++x)
      coloured = image.GetRed(x, y) == 0x33 && image.GetGreen(x, y) == 0x66 && image.GetBlue(x, y) == 0x99;
  EXPECT_TRUE(coloured);
  EXPECT_EQ(image.GetRed(2, 2), 255);
  EXPECT_TRUE(qvtest::SaveScreenshot(frame, "presets", "watermark-preview", "centred"));

  watermark.m_bLightGrey = true;
  EXPECT_EQ(preview->GetTextColour(), wxColour(220, 220, 220));
}

TEST_F(WatermarkPreviewGui, DraggingTheMiddleMovesTheWatermarkAndTellsTheParent) {
  Make();
  const double sx = preview->GetScaleX(), sy = preview->GetScaleY();
  ASSERT_GT(sx, 0);
  const wxPoint start = TextCentreOnPanel();
  Drag(start, start + wxPoint(40, -30));
  EXPECT_EQ(watermark.m_iX, int(40 / sx * 100 + 0.5));
  EXPECT_EQ(watermark.m_iY, int(30 / sy * 100 + 0.5));  // upwards is positive
  EXPECT_EQ(watermark.m_iAngle, 0);
  EXPECT_GT(moves, 0);
  EXPECT_EQ(turns, 0);
  EXPECT_EQ(preview->m_iDragMode, 0);
  // The text is drawn where the record now says.
  EXPECT_NEAR(TextCentreOnPanel().x, start.x + 40, 1);
  EXPECT_NEAR(TextCentreOnPanel().y, start.y - 30, 1);
  EXPECT_TRUE(qvtest::SaveScreenshot(frame, "presets", "watermark-preview", "moved"));
}

TEST_F(WatermarkPreviewGui, DraggingAnEndTurnsTheTextWithinNinetyDegrees) {
  Make();
  const wxRect box(preview->m_TextBox.GetPosition() + preview->m_PageOrigin, preview->m_TextBox.GetSize());
  const wxPoint centre = TextCentreOnPanel();
  // The right end pulled up and over the top: positive, at most 90.
  Drag(wxPoint(box.GetRight() - 2, centre.y), wxPoint(centre.x + 5, centre.y - 150));
  EXPECT_GE(watermark.m_iAngle, 80);
  EXPECT_LE(watermark.m_iAngle, 90);
  EXPECT_GT(turns, 0);
  EXPECT_EQ(moves, 0);
  EXPECT_EQ(watermark.m_iX, 0);
  EXPECT_TRUE(qvtest::SaveScreenshot(frame, "presets", "watermark-preview", "turned"));

  // The left end pulled further left stays level (the left half flips).
  watermark.m_iAngle = 0;
  preview->Redraw();
  const wxRect level(preview->m_TextBox.GetPosition() + preview->m_PageOrigin, preview->m_TextBox.GetSize());
  turns = 0;
  Drag(wxPoint(level.x + 2, centre.y), wxPoint(level.x - 40, centre.y - 12));
  EXPECT_GE(watermark.m_iAngle, -20);
  EXPECT_LE(watermark.m_iAngle, 0);
  EXPECT_TRUE(qvtest::SaveScreenshot(frame, "presets", "watermark-preview", "turned-left"));
}

TEST_F(WatermarkPreviewGui, AMoveDroppedWithTheTextOffThePageIsPutBack) {
  Make();
  const wxPoint start = TextCentreOnPanel();
  // Dropped on the page it stands.
  Drag(start, start + wxPoint(0, 60));
  const int y = watermark.m_iY;
  EXPECT_LT(y, 0);
  const int steps = moves;

  // Far beyond the panel's right edge (the mouse is captured on leaving),
  // with no part of the text over the page: back to where it started.
  const wxPoint moved = TextCentreOnPanel();
  Drag(moved, moved + wxPoint(600, 0));
  EXPECT_EQ(watermark.m_iX, 0);
  EXPECT_EQ(watermark.m_iY, y);
  EXPECT_FALSE(preview->HasCapture());
  EXPECT_GT(moves, steps + 1);  // the steps and the undo
  EXPECT_NEAR(TextCentreOnPanel().x, moved.x, 1);
}

TEST_F(WatermarkPreviewGui, WithoutAWatermarkOrAScaleNothingIsHitOrDragged) {
  Make();
  const wxPoint centre = TextCentreOnPanel();
  int mode = -1;
  ASSERT_TRUE(preview->HitTest(centre, mode));
  EXPECT_EQ(mode, 1);

  // A page of less than one point: no redraw, the old picture stays, and
  // the stale box is no target.
  const wxBitmap before = preview->m_Bitmap;
  preview->m_PageSize = wxSize(99, 79200);
  preview->Redraw();
  EXPECT_TRUE(preview->m_Bitmap.IsSameAs(before));
  EXPECT_FALSE(preview->HitTest(centre, mode));
  Drag(centre, centre + wxPoint(30, 0));
  EXPECT_EQ(watermark.m_iX, 0);
  EXPECT_EQ(moves, 0);

  preview->m_PageSize = wxSize(61200, 79200);
  preview->m_pWatermark = nullptr;
  EXPECT_FALSE(preview->HitTest(centre, mode));
  preview->UpdateSummary();
  EXPECT_TRUE(preview->m_szToolTip.empty());
  Drag(centre, centre + wxPoint(30, 0));
  EXPECT_EQ(moves, 0);
}

TEST_F(WatermarkPreviewGui, SummaryLinesByColourPositionAndUnits) {
  watermark.m_iColour = 0x336699;
  watermark.m_iBold = 1;
  struct Case {
    bool colour, position;
    int x;
    const wchar_t* units;
    std::vector<const char*> present, absent;
  } cases[] = {
      {true, true, 0, L"MM", {"Red:", "51", "102", "153", "Automatically center"}, {"Darkness", "Style"}},
      {false, true, 7200, L"MM", {"Darkness", "64%", "x: 25.4; y: 0 Millimeters"}, {"Red", "Style"}},
      {false, true, 7200, L"Inch", {"x: 1; y: 0 Inches"}, {"Millimeters"}},
      {false, false, 7200, L"MM", {"Style", "Bold"}, {"Position", "TBD"}},
  };
  Make();
  for (const Case& c : cases) {
    preview->m_bColour = c.colour;
    preview->m_bPosition = c.position;
    preview->m_szUnits = c.units;
    watermark.m_iX = c.x;
    preview->UpdateSummary();
    const wxString tip = preview->m_szToolTip;
    for (const char* p : c.present) EXPECT_TRUE(tip.Contains(p)) << p << " in " << tip;
    for (const char* a : c.absent) EXPECT_FALSE(tip.Contains(a)) << a << " in " << tip;
    EXPECT_TRUE(tip.Contains("Font")) << tip;
  }
  EXPECT_EQ(preview->FormatPosition(7200), L"25.4");
  EXPECT_EQ(preview->PositionToPoints(2540), 7200);
}

TEST(WatermarkPreviewSize, FitSizeKeepAspectFollowsTheGivenSide) {
  EXPECT_EQ(FitSizeKeepAspect(wxSize(612, 792), wxSize(-1, 396)), wxSize(306, 396));
  EXPECT_EQ(FitSizeKeepAspect(wxSize(612, 792), wxSize(306, 0)), wxSize(306, 396));
}

}  // namespace
