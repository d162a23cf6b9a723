/*
 * Checks the window arithmetic as pure functions from integers to rectangles, sizes and scale
 * factors, so no window or display is opened. Three of the tests walk a table of worked cases, and
 * a failed expectation does not stop the loop, so one run reports each bad row. The remaining test
 * derives the pixel shape from the rectangle that letterbox returns.
 */
#include "platform/window/WindowGeometry.h"

#include <gtest/gtest.h>

namespace orvak {
namespace {

TEST(WindowGeometryTest, LetterboxIsTheLargestCentredFourByThree) {
  struct Case {
    int width;
    int height;
    PixelRect picture;
  };
  // Sizes round down: 643x481 gives 481 * 4 / 3 = 641 columns, and the 2 spare columns put the
  // left edge at 1. In the last row, multiplying the width by 3 in int would overflow.
  constexpr Case kCases[] = {
      {640, 480, {0, 0, 640, 480}},
      {1280, 960, {0, 0, 1280, 960}},
      {1000, 600, {100, 0, 800, 600}},  // bars left and right
      {800, 800, {0, 100, 800, 600}},   // bars top and bottom
      {1920, 1080, {240, 0, 1440, 1080}},
      {641, 480, {0, 0, 640, 480}},  // odd pixel left over on the right
      {643, 481, {1, 0, 641, 481}},
      {0, 480, {}},
      {640, 0, {}},
      {-5, 10, {}},
      {1, 1, {}},  // too small for a row of picture
      {2147483647, 3, {1073741821, 0, 4, 3}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    EXPECT_EQ(letterbox(c.width, c.height), c.picture);
  }
}

TEST(WindowGeometryTest, GraphicsPixelsComeOutTwoPointFourTimesAsHighAsWide) {
  for (const int width : {640, 1280, 1920}) {
    // Twice the needed width makes height the limit: 640 gives a 1280x480 window and a 640x480
    // picture, so the ratio is (480 / 200) / (640 / 640) = 2.4.
    const PixelRect picture = letterbox(width * 2, width * 3 / 4);
    const double pixelWidth = picture.widthPixels / 640.0;
    const double pixelHeight = picture.heightPixels / 200.0;
    EXPECT_DOUBLE_EQ(pixelHeight / pixelWidth, 2.4) << width;
  }
}

TEST(WindowGeometryTest, DefaultWindowIsTheLargestWholeMultipleThatFits) {
  struct Case {
    int desktopWidth;
    int desktopHeight;
    WindowSize window;
  };
  // The smaller of the two whole quotients decides: 1280x959 fits 640 twice but 480 only once, so
  // the window stays at 640x480.
  constexpr Case kCases[] = {
      {1920, 1080, {1280, 960}},  {1920, 1050, {1280, 960}},
      {1280, 1024, {1280, 960}},  {1280, 959, {640, 480}},
      {1024, 768, {640, 480}},    {3840, 2160, {2560, 1920}},
      {2560, 1440, {1920, 1440}}, {640, 480, {640, 480}},
      {600, 400, {640, 480}},  // smaller than 640x480: still 640x480
      {0, 0, {640, 480}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message()
                 << c.desktopWidth << "x" << c.desktopHeight);
    EXPECT_EQ(defaultWindowSize(c.desktopWidth, c.desktopHeight), c.window);
  }
}

TEST(WindowGeometryTest, SharpScalingBlowsUpByWholeFactorsToAtLeastThePicture) {
  struct Case {
    PixelRect picture;
    int pageHeight;
    WholeScale whole;
  };
  // Each axis rounds up on its own: 1440 / 640 = 2.25 becomes 3 and 1080 / 200 = 5.4 becomes 6.
  constexpr Case kCases[] = {
      {{0, 0, 1280, 960}, 400, {2, 3}},  // 2 x 2.4: up to 3, then down
      {{0, 0, 1280, 960}, 200, {2, 5}},  // 2 x 4.8
      {{0, 0, 640, 480}, 400, {1, 2}},
      {{0, 0, 640, 480}, 200, {1, 3}},
      {{240, 0, 1440, 1080}, 200, {3, 6}},
      {{0, 0, 320, 240}, 400, {1, 1}},  // smaller than the page: no blow-up
      {{}, 400, {1, 1}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message()
                 << c.picture.widthPixels << "x" << c.picture.heightPixels
                 << " page " << c.pageHeight);
    EXPECT_EQ(sharpPrescale(c.picture, 640, c.pageHeight), c.whole);
  }
  // A page of zero size must yield the default scale instead of reaching a division by zero.
  EXPECT_EQ(sharpPrescale(PixelRect{0, 0, 100, 100}, 0, 0), WholeScale{});
}

}  // namespace
}  // namespace orvak
