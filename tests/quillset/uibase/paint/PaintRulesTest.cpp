// The drawing helpers' pieces, strips, dots and shortened texts.
#include <gtest/gtest.h>

#include "quillset/uibase/paint/Contrast.h"
#include "quillset/uibase/paint/PaintRules.h"

namespace {

// The functions under test are plain calculations, so no window or device context is needed: they
// take sizes, colours or a measuring callback and return lists, colours or texts that are compared
// with values worked out by hand. A BitmapPiece reads as source x and y, then target x and y, then
// width and height. The Contrast test at the end checks that ReadableOn gives results that
// IsReadable accepts.
TEST(PaintRules, RepeatCutsTheLastCopy) {
  // A bitmap 10 wide over 25 pixels from x 3 puts copies at 3, 13 and 23. The area ends at 28, so
  // the last copy is 5 wide.
  auto pieces = RepeatPieces(10, 4, 3, 7, 25, 4, true);
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_EQ(pieces[0], (BitmapPiece{0, 0, 3, 7, 10, 4}));
  EXPECT_EQ(pieces[2], (BitmapPiece{0, 0, 23, 7, 5, 4}));
  auto down = RepeatPieces(4, 10, 0, 0, 4, 12, false);
  ASSERT_EQ(down.size(), 2u);
  EXPECT_EQ(down[1], (BitmapPiece{0, 0, 0, 10, 4, 2}));
  EXPECT_TRUE(RepeatPieces(10, 4, 0, 0, 0, 4, true).empty());
  EXPECT_TRUE(RepeatPieces(0, 4, 0, 0, 20, 4, true).empty());  // never a zero step
}

TEST(PaintRules, ThreeSlices) {
  // A 9-wide bitmap (slices of 3) over 20 pixels: left, middles, right.
  auto p = ThreeSlicePieces(9, 5, 0, 0, 20, 5, true);
  ASSERT_GE(p.size(), 3u);
  EXPECT_EQ(p.front(), (BitmapPiece{0, 0, 0, 0, 3, 5}));
  EXPECT_EQ(p.back(), (BitmapPiece{5, 0, 16, 0, 4, 5}));  // columns W - c - 1 on at e
  // The middle pieces all repeat source column 3 onwards and must stop at 16, where the right
  // piece begins.
  for (size_t i = 1; i + 1 < p.size(); ++i) {
    EXPECT_EQ(p[i].srcX, 3);
    EXPECT_LE(p[i].x + p[i].width, 16);
  }
  // Narrower than two slices: the one middle piece lands at e - c.
  auto narrow = ThreeSlicePieces(9, 5, 10, 0, 5, 5, true);
  ASSERT_EQ(narrow.size(), 3u);
  EXPECT_EQ(narrow[1].x, 10 + 5 - 3 - 1 - 3);
  // A width of 2 gives slices of 2 / 3 = 0 pixels, so there is nothing to draw.
  EXPECT_TRUE(ThreeSlicePieces(2, 5, 0, 0, 20, 5, true).empty());
  auto vertical = ThreeSlicePieces(5, 6, 0, 0, 5, 10, false);
  EXPECT_EQ(vertical.back(), (BitmapPiece{0, 3, 0, 7, 5, 3}));
}

TEST(PaintRules, GradientEnds) {
  Rgb black{0, 0, 0}, white{255, 255, 255};
  // The strips run from the second colour to the first, and the middle one is 255 / 2 cut to 127.
  // kGradientLeft reverses the order; a single strip takes the start colour.
  auto right = GradientStrips(3, white, black, kGradientRight);
  EXPECT_EQ(right, (std::vector<Rgb>{black, Rgb{127, 127, 127}, white}));
  auto left = GradientStrips(3, white, black, kGradientLeft);
  EXPECT_EQ(left.front(), white);
  EXPECT_EQ(left.back(), black);
  EXPECT_EQ(GradientStrips(1, white, black, kGradientDown), (std::vector<Rgb>{black}));
  EXPECT_TRUE(GradientStrips(0, white, black, kGradientUp).empty());
}

TEST(PaintRules, DottedFrameLeavesTheCorners) {
  auto dots = DottedFrame(0, 0, 6, 4);
  // Columns 0 and 6 at y 1, 3; rows 0 and 4 at x 1, 3, 5.
  ASSERT_EQ(dots.size(), 2u * 2u + 2u * 3u);
  // The columns come first in the list, and a dot's end lies one past its start.
  EXPECT_EQ(dots[0].y1, 1);
  EXPECT_EQ(dots[0].y2, 2);
  for (const DotLine& d : dots) {
    bool corner = (d.x1 == 0 || d.x1 == 6) && (d.y1 == 0 || d.y1 == 4);
    EXPECT_FALSE(corner);
  }
}

TEST(PaintRules, ShortenedTexts) {
  auto measure = [](const String& t) { return static_cast<int>(t.length()) * 10; };  // 10 px a character
  EXPECT_EQ(ShortenTextToWidth("", 5, false, measure), "");
  EXPECT_EQ(ShortenTextToWidth("Fits", 40, false, measure), "Fits");
  // "Prof" and the dots are 7 characters, exactly 70 pixels: a text as wide as the room still
  // fits.
  EXPECT_EQ(ShortenTextToWidth("Profile name", 70, false, measure), "Prof...");
  EXPECT_EQ(ShortenTextToWidth("Profile", 30, false, measure), "...");  // "..." is not narrower
  EXPECT_EQ(ShortenTextToWidth("Profile", 31, false, measure), "...");  // no character fits
  EXPECT_EQ(ShortenTextToWidth("W", 5, true, [](const String&) { return 4; }), "W");
  EXPECT_EQ(ShortenTextToWidth("W", 31, true, measure), "W");
  auto wide = [](const String& t) { return t == "..." ? 30 : 50; };
  // The dots alone would fit in 40, but a single character that is too wide gives an empty text in
  // the middle form.
  EXPECT_EQ(ShortenTextToWidth("W", 40, true, wide), "");
  // A room of 80 holds 8 characters; the dots take 3, leaving at most 5 to share between the two
  // ends.
  String m = ShortenTextToWidth("abcdefghij", 80, true, measure);
  EXPECT_LE(measure(m), 80);
  EXPECT_TRUE(m.StartsWith("ab"));
  EXPECT_TRUE(m.EndsWith("j"));
  EXPECT_TRUE(m.Contains("..."));
}

}  // namespace

TEST(Contrast, RatiosAndReadableTexts) {
  const Rgb black{0, 0, 0}, white{255, 255, 255}, lime{0, 255, 0}, darkGrey{45, 45, 45};
  EXPECT_NEAR(qvpaint::ContrastRatio(black, white), 21.0, 0.01);
  EXPECT_NEAR(qvpaint::ContrastRatio(white, black), 21.0, 0.01);
  EXPECT_NEAR(qvpaint::ContrastRatio(lime, lime), 1.0, 1e-9);
  EXPECT_FALSE(qvpaint::IsReadable(lime, white)) << "the catalog's lime on white";
  EXPECT_FALSE(qvpaint::IsReadable(black, darkGrey)) << "black on the dark theme's fields";
  EXPECT_TRUE(qvpaint::IsDark(darkGrey));
  EXPECT_FALSE(qvpaint::IsDark(white));
  struct Case {
    Rgb background, preferred;
  };
  // The last two cases prefer the background colour itself, a contrast of 1, so ReadableOn has to
  // move away from it.
  for (const Case& c : {Case{white, lime}, Case{darkGrey, black}, Case{darkGrey, Rgb{0, 128, 0}}, Case{white, white},
                        Case{Rgb{128, 128, 128}, Rgb{128, 128, 128}}}) {
    const Rgb shown = qvpaint::ReadableOn(c.background, c.preferred);
    EXPECT_TRUE(qvpaint::IsReadable(shown, c.background))
        << int(c.preferred.r) << "," << int(c.preferred.g) << "," << int(c.preferred.b);
  }
  // A readable colour stays; an unreadable green stays green.
  EXPECT_EQ(qvpaint::ReadableOn(white, Rgb{0, 100, 0}), (Rgb{0, 100, 0}));
  const Rgb green = qvpaint::ReadableOn(white, lime);
  EXPECT_GT(green.g, green.r);
  EXPECT_GT(green.g, green.b);
  const Rgb light = qvpaint::ReadableOn(darkGrey, Rgb{0, 128, 0});
  EXPECT_GT(light.g, 128) << "lightened on a dark background";
}
