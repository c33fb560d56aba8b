// The watermark preview's arithmetic: sizes, scale, the text's box, hit
// areas and modes, drags and turns, the summary's numbers and texts.
#include <gtest/gtest.h>

#include <string>

#include "quillset/ui/presets/WatermarkRules.h"

namespace watermark_rules_test {
namespace {

using namespace qvwatermark;

std::string U(const String& s) { return std::string(s.utf8_str()); }

::testing::AssertionResult Same(const Rect& a, const Rect& b) {
  if (a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.left << ", " << a.top << ", " << a.width << ", " << a.height
                                       << ") is not (" << b.left << ", " << b.top << ", " << b.width << ", "
                                       << b.height << ")";
}

TEST(WatermarkGeometry, SizesAndScaleOfTheLetterPage) {
  Size fitted = FitSizeKeepAspect({612, 792}, {-1, 200});
  EXPECT_EQ(fitted.width, 155);
  EXPECT_EQ(fitted.height, 200);
  fitted = FitSizeKeepAspect({612, 792}, {306, 0});
  EXPECT_EQ(fitted.height, 396);

  const Size preview = PreviewSize({58, 75}, {314, 500}, true);
  EXPECT_EQ(preview.width, 306);
  EXPECT_EQ(preview.height, 396);
  EXPECT_EQ(PreviewSize({58, 75}, {500, 81}, false).width, 58);

  double sx = 0, sy = 0;
  ASSERT_TRUE(PreviewScale({61200, 79200}, {306, 396}, sx, sy));
  EXPECT_DOUBLE_EQ(sx, 0.5);
  EXPECT_DOUBLE_EQ(sy, 0.5);
  // Below one point or without a bitmap there is no scale to hit or drag by.
  for (Size page : {Size{99, 79200}, Size{61200, 0}}) EXPECT_FALSE(PreviewScale(page, {306, 396}, sx, sy));
  EXPECT_FALSE(PreviewScale({61200, 79200}, {0, 396}, sx, sy));
}

TEST(WatermarkGeometry, TheTextIsCentredOnItsPositionFromThePageCentre) {
  TextMetrics m;
  m.width = 100;
  m.height = 20;
  m.descent = 4;
  m.leading = 2;
  // Position (0, 0), angle 0: the middle of the extent on the page centre.
  EXPECT_TRUE(Same(TextBox({306, 396}, {0, 0}, 0, m, 0.5, 0.5), Rect{128, 193, 50, 10}));
  // 72 points right (7200) is 36 pixels at half a pixel a point; 72 up is 36 up.
  EXPECT_TRUE(Same(TextBox({306, 396}, {7200, 7200}, 0, m, 0.5, 0.5), Rect{164, 157, 50, 10}));
  // Turned by 90 degrees the text's left edge lies below the centre.
  EXPECT_TRUE(Same(TextBox({306, 396}, {0, 0}, 90, m, 0.5, 0.5), Rect{147, 223, 50, 10}));
}

TEST(WatermarkGeometry, HitAreasByAngleAndModesByPart) {
  const Rect box{100, 100, 50, 10};
  EXPECT_TRUE(Same(TextSpans(box, 0, {0, 0}), box));
  EXPECT_TRUE(Same(TextSpans(box, 90, {0, 0}), Rect{100, 50, 11, 51}));
  EXPECT_TRUE(Same(TextSpans(box, -90, {0, 0}), Rect{90, 100, 11, 51}));
  EXPECT_TRUE(Same(TextSpans(box, 45, {120, 90}), Rect{90, 80, 72, 15}));

  const Rect area{100, 100, 40, 20};
  struct Case {
    Point p;
    bool movable;
    int mode;
  } cases[] = {
      {{105, 110}, true, 2}, {{135, 110}, true, 3}, {{120, 110}, true, 1},
      {{120, 110}, false, 2}, {{121, 110}, false, 3}, {{99, 110}, true, 0}, {{140, 110}, true, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(HitMode(area, c.p, c.movable), c.mode) << c.p.x << "," << c.p.y;
  // A text one pixel high still has a middle.
  EXPECT_EQ(HitMode(Rect{100, 100, 1, 1}, {100, 100}, true), 1);
}

TEST(WatermarkGeometry, DragsMoveAndTurnTheWatermark) {
  Point moved = DragPosition({100, 100}, {136, 64}, {500, -200}, 0.5, 0.5);
  EXPECT_EQ(moved.x, 7700);
  EXPECT_EQ(moved.y, 7000) << "screen y grows downwards, the position's upwards";

  const Point centre = TextCentre({7200, 0}, {306, 396}, {10, 20}, 0.5, 0.5);
  EXPECT_EQ(centre.x, 199);
  EXPECT_EQ(centre.y, 218);
  struct Case {
    Point p;
    bool left;
    int angle;
  } cases[] = {
      {{150, 218}, true, 1},     // the left half dragged left stays near 0
      {{249, 168}, false, 45},   // the right half upwards
      {{199, 100}, false, 90},   // straight up
      {{189, 100}, false, 90},   // past the top: limited
      {{249, 268}, false, -44},  // truncated towards 0
      {{150, 268}, true, 47},    // the left half downwards turns it up
  };
  for (const Case& c : cases) EXPECT_EQ(DragAngle(c.p, centre, c.left), c.angle) << c.p.x << "," << c.p.y;
}

TEST(WatermarkSummary, NumbersStylesAndFaces) {
  EXPECT_EQ(DarknessPercent(0x336699), 64);
  EXPECT_EQ(DarknessPercent(0xFFFFFF), 0);
  EXPECT_EQ(DarknessPercent(0x000000), 100);
  EXPECT_EQ(U(FormatPositionNumber(2540)), "25.4");
  EXPECT_EQ(U(FormatPositionNumber(100)), "1");
  EXPECT_EQ(U(FormatPositionNumber(-12345)), "-123.45");

  // The style line names the style.
  EXPECT_EQ(U(StyleText(3, L"Arial")), "Bold Italic");
  EXPECT_EQ(U(StyleText(1, L"Arial")), "Italic");
  EXPECT_EQ(U(StyleText(0, L"Arial-ExtraBold")), "Bold");
  EXPECT_EQ(U(StyleText(0, L"Times-Oblique")), "Italic");
  EXPECT_EQ(U(StyleText(0, L"Arial")), "Regular");

  EXPECT_EQ(U(DrawnFace(L"Courier")), "Courier New");
  EXPECT_EQ(U(DrawnFace(L"Helvetica-Regular")), "Helvetica");
  EXPECT_EQ(U(DrawnFace(L"TimesRegular")), "Times");
  EXPECT_EQ(U(DrawnFace(L"Regular")), "Regular") << "the word must follow a first character";
}

}  // namespace
}  // namespace watermark_rules_test
