// The colour setup view's drawing helpers on a memory context: the pixels
// each one leaves, and the context's pen, brush and font left as found.
#include <gtest/gtest.h>

#include <wx/dcmemory.h>
#include <wx/image.h>

#include "tests/support/GuiTest.h"
#include "quillset/uibase/paint/CUPaintDC.h"

namespace {

// Each test gets a fresh 60 by 40 white bitmap selected into a memory context, draws on it through
// the static CUPaintDC helpers and reads single pixels back through At. Expected pixels sit just
// inside and just outside an edge, so a helper that is off by one fails. Some tests also copy the
// pen, brush or font before drawing and compare it afterwards.
class PaintHelpers : public ::testing::Test {
 protected:
  // The bitmap has to be selected before Clear, as a memory context without one has nothing to
  // draw on. The white start is what the "outside" checks compare with.
  void SetUp() override {
    bitmap.Create(60, 40, 24);
    dc.SelectObject(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
  }
  // wxWidgets wants a bitmap out of its context before it is converted, so it is deselected,
  // copied to an image and selected again for the next drawing call. Each call converts the whole
  // bitmap.
  wxColour At(int x, int y) {
    dc.SelectObject(wxNullBitmap);
    wxImage image = bitmap.ConvertToImage();
    dc.SelectObject(bitmap);
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
  }
  // Declared before dc, so it is destroyed after it: the context never outlives the bitmap
  // selected into it.
  wxBitmap bitmap;
  wxMemoryDC dc;
};

TEST_F(PaintHelpers, FilledAndFramedRectangles) {
  const wxPen pen = dc.GetPen();
  const wxBrush brush = dc.GetBrush();
  // The corner form draws a black line along the top.
  CUPaintDC::FillSolidRect(&dc, 2, 2, 10, 10, cupalette::kMagenta);
  // The rectangle starts at 2 and is 10 wide, so it covers 2 to 11: (11, 11) is the last filled
  // pixel and (12, 12) the first one outside.
  EXPECT_EQ(At(5, 2).GetAsString(), wxBLACK->GetAsString());
  EXPECT_EQ(At(2, 3).GetAsString(), cupalette::kMagenta.GetAsString());
  EXPECT_EQ(At(11, 11).GetAsString(), cupalette::kMagenta.GetAsString());
  EXPECT_EQ(At(12, 12).GetAsString(), wxWHITE->GetAsString());
  CUPaintDC::FillSolidRect(&dc, wxRect(40, 2, 10, 10), cupalette::kLightCyan, false);
  EXPECT_EQ(At(45, 2).GetAsString(), cupalette::kLightCyan.GetAsString());
  CUPaintDC::Draw3dRect(&dc, 20, 2, 10, 10, *wxRED, *wxBLUE);
  EXPECT_EQ(At(24, 2).GetAsString(), wxRED->GetAsString());   // the top edge
  EXPECT_EQ(At(20, 6).GetAsString(), wxRED->GetAsString());   // the left edge
  EXPECT_EQ(At(24, 11).GetAsString(), wxBLUE->GetAsString());  // the bottom edge
  EXPECT_EQ(At(29, 6).GetAsString(), wxBLUE->GetAsString());   // the right edge
  EXPECT_EQ(At(25, 6).GetAsString(), wxWHITE->GetAsString());  // inside stays
  EXPECT_EQ(dc.GetPen(), pen);
  EXPECT_EQ(dc.GetBrush(), brush);
}

TEST_F(PaintHelpers, GradientsRunFromTheStartColour) {
  // The second colour is the one the gradient starts from: with wxRIGHT the left end is near black
  // and the right end near white.
  CUPaintDC::GradientFill(&dc, wxRect(0, 0, 60, 10), *wxWHITE, *wxBLACK, wxRIGHT);
  EXPECT_LT(At(0, 5).Red(), 40);
  EXPECT_GT(At(59, 5).Red(), 215);
  CUPaintDC::GradientFill(&dc, wxRect(0, 20, 60, 20), *wxWHITE, *wxBLACK, wxDOWN);
  EXPECT_LT(At(30, 20).Red(), 40);
  EXPECT_GT(At(30, 39).Red(), 215);
}

TEST_F(PaintHelpers, DottedFramesLeaveTheirCornersOut) {
  dc.SetPen(*wxBLACK_PEN);
  CUPaintDC::DrawDottedRect(&dc, 10, 10, 30, 30);
  int dark = 0;
  // The 21 pixels of the top edge are counted: more than 4 dark ones shows that something was
  // drawn, fewer than 21 that the line is not solid.
  for (int x = 10; x <= 30; ++x)
    if (At(x, 10).Red() < 128) ++dark;
  EXPECT_GT(dark, 4);
  EXPECT_LT(dark, 21);
}

TEST_F(PaintHelpers, ShortenedTextsFitTheirWidth) {
  dc.SetFont(*wxNORMAL_FONT);
  const wxString longText = "A profile name far too long for the room";
  wxString end = CUPaintDC::ShortenTextToWidth(&dc, longText, wxRect(0, 0, 80, 20), false);
  EXPECT_TRUE(end.EndsWith("..."));
  EXPECT_LE(dc.GetTextExtent(end).x, 80);
  wxString middle = CUPaintDC::ShortenTextToWidth(&dc, longText, wxRect(0, 0, 80, 20), true);
  EXPECT_NE(middle.Find("..."), wxNOT_FOUND);
  EXPECT_LE(dc.GetTextExtent(middle).x, 80);
  // A text a little too long keeps both of its ends.
  wxString both = CUPaintDC::ShortenTextToWidth(&dc, "Gloss coated paper", wxRect(0, 0, dc.GetTextExtent("Gloss coated pa").x, 20), true);
  EXPECT_TRUE(both.StartsWith("G")) << both;
  EXPECT_TRUE(both.EndsWith("r")) << both;
  EXPECT_EQ(CUPaintDC::ShortenTextToWidth(&dc, "Short", wxRect(0, 0, 80, 20), false), "Short");
  const wxFont font = dc.GetFont();
  CUPaintDC::DrawShortenedText(&dc, longText, wxRect(0, 0, 60, 20), wxALIGN_LEFT, false);
  EXPECT_EQ(dc.GetFont(), font);
}

TEST_F(PaintHelpers, RepeatedBitmapsCoverTheRectangle) {
  wxBitmap tile(4, 4, 24);
  {
    // The inner block ends this context before tile is drawn from, which releases the bitmap.
    wxMemoryDC t(tile);
    t.SetBackground(*wxRED_BRUSH);
    t.Clear();
  }
  // Copies 4 wide start at 0, 4 and 8; the last is cut to 2 pixels, so 9 is red and 10 still
  // white.
  CUPaintDC::bitmapRepeat(&dc, tile, wxRect(0, 0, 10, 4), false, true);
  EXPECT_EQ(At(0, 0).GetAsString(), wxRED->GetAsString());
  EXPECT_EQ(At(9, 3).GetAsString(), wxRED->GetAsString());
  EXPECT_EQ(At(10, 0).GetAsString(), wxWHITE->GetAsString());
  CUPaintDC::bitmapFill(&dc, tile, wxRect(0, 10, 30, 4), false, true);
  EXPECT_EQ(At(15, 12).GetAsString(), wxRED->GetAsString());
  EXPECT_EQ(At(29, 13).GetAsString(), wxRED->GetAsString());
  EXPECT_EQ(At(30, 12).GetAsString(), wxWHITE->GetAsString());
}

}  // namespace
