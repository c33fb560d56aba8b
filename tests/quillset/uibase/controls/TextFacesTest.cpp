// Fitting measured in a window, text bitmaps and the faces of text buttons.
#include <wx/bmpbuttn.h>
#include <wx/dcmemory.h>

#include "tests/quillset/uibase/controls/ButtonTestSupport.h"
#include "tests/quillset/uibase/controls/GuiFixture.h"
#include "quillset/uibase/controls/StaticBitmap.h"
#include "quillset/uibase/controls/TextFitWindow.h"

using namespace uitest;

namespace {

// The first and last columns holding ink, -1 when there is none.
std::pair<int, int> InkColumns(const wxBitmap& bitmap) {
  const wxImage image = bitmap.ConvertToImage();
  int first = -1, last = -1;
  for (int x = 0; x < image.GetWidth(); ++x)
    for (int y = 0; y < image.GetHeight(); ++y)
      if (image.HasAlpha() && image.GetAlpha(x, y) > 128) {
        if (first < 0) first = x;
        last = x;
      }
  return {first, last};
}

}  // namespace

class TextFaces : public WindowTest {};

TEST_F(TextFaces, EllipsizeMeasuresInTheWindowOrTheContext) {
  const wxString text = "A label much too long for its little column";
  const wxString cut = EllipsizeText(text, 2, panel, 120, nullptr, nullptr);
  EXPECT_LT(panel->GetTextExtent(cut).x, 120);
  EXPECT_TRUE(cut.Contains("...") && cut.StartsWith("A la") && cut.EndsWith("mn"));
  const wxFont big = panel->GetFont().Scaled(2.0f);
  const wxString bigCut = EllipsizeText(text, 0, panel, 120, nullptr, &big);
  EXPECT_LT(bigCut.length(), EllipsizeText(text, 0, panel, 120, nullptr, nullptr).length()) << "the given font";
  wxBitmap scratch(1, 1);
  wxMemoryDC dc(scratch);
  dc.SetFont(big);
  EXPECT_EQ(EllipsizeText(text, 0, nullptr, 120, &dc, nullptr), bigCut);
  EXPECT_EQ(EllipsizeText(text, 0, nullptr, 120, nullptr, nullptr), text) << "nothing to measure with";
}

TEST_F(TextFaces, ButtonFacesAreEightyWideOrTheLabelAndTen) {
  auto* button = new wxBitmapButton(panel, 950, wxBitmap(4, 4), wxPoint(10, 10));
  for (const wxString label : {"OK", "A label that is certainly wider than eighty pixels"}) {
    MakeTextButtonFaces(label, *panel, *button);
    EXPECT_EQ(panel->GetFont(), *wxNORMAL_FONT) << "the measuring window gets the normal font back";
    int lw = 0, lh = 0;
    panel->GetTextExtent(label, &lw, &lh, nullptr, nullptr, &FontNormalBold());
    const wxBitmap normal = button->GetBitmapLabel(), disabled = button->GetBitmapDisabled();
    ASSERT_TRUE(normal.IsOk() && disabled.IsOk());
    EXPECT_EQ(normal.GetSize(), wxSize(lw < 80 ? 80 : lw + 10, 15)) << label;
    EXPECT_EQ(disabled.GetSize(), normal.GetSize());
    const auto [first, last] = InkColumns(normal);
    const int x = lw < 80 ? (80 - lw) / 2 : 5;
    EXPECT_NEAR(first, x, 2) << label;
    EXPECT_NEAR(last, x + lw - 1, 3) << label;
    const wxImage grey = disabled.ConvertToImage();
    EXPECT_EQ(wxColour(grey.GetRed(first, 7), grey.GetGreen(first, 7), grey.GetBlue(first, 7)),
              wxColour(190, 190, 190));
    EXPECT_EQ(PixelOf(normal, first, 7), *wxBLACK);
  }
  button->SetSize(button->GetBestSize());
  ShowAndSettle();
  SaveScreenshot(button, "text_button_face");
}

TEST_F(TextFaces, TextBitmapsKeepTheirSizeAndShrinkTheFontToFit) {
  const wxFont font = FontNormalBold().Scaled(3.0f);
  const wxBitmap roomy = MakeTextBitmap(wxSize(400, 40), wxPoint(2, 2), font, "Wide text", *wxBLACK);
  const wxBitmap tight = MakeTextBitmap(wxSize(60, 40), wxPoint(0, 2), font, "Wide text", *wxBLACK);
  EXPECT_EQ(tight.GetSize(), wxSize(60, 40));
  const auto roomyInk = InkColumns(roomy), tightInk = InkColumns(tight);
  EXPECT_LT(tightInk.second - tightInk.first, roomyInk.second - roomyInk.first) << "a smaller font";
  EXPECT_FALSE(MakeTextBitmap(wxSize(0, 4), wxPoint(), font, "x", *wxBLACK).IsOk());
}

TEST_F(TextFaces, WindowWrappingFollowsTheLocaleLanguage) {
  const wxString text = "several short words that wrap";
  const int width = panel->GetTextExtent("several short").x + 2;
  const wxString wrapped = WrapTextWithDC(text, *panel, width);
  EXPECT_TRUE(wrapped.StartsWith("several short\n")) << wrapped;
  EXPECT_EQ(WrapTextAtSpaces(text, *panel, width, nullptr), "several short\nwords that\nwrap");
  EXPECT_EQ(WrapParagraphs("one", *panel, width, nullptr), "one\n");
  EXPECT_EQ(WrapTextByCharacters("abc", *panel, 1000, -1), "abc");
}
