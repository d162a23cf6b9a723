#include "platform/page/WindowGeometry.h"

#include <gtest/gtest.h>

namespace orvak {
namespace {

TEST(WindowGeometryTest, LetterboxIsTheLargestCentredFourByThree) {
  struct Case {
    int width;
    int height;
    PixelRect picture;
  };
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
  // The left and top margins are half the spare pixels, rounded down: 643 by 481 holds a picture
  // 641 wide, leaving 2, so x is 1. In the last row the width times 3 would overflow 32 bits.
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    EXPECT_EQ(letterbox(c.width, c.height), c.picture);
  }
}

TEST(WindowGeometryTest, GraphicsPixelsComeOutTwoPointFourTimesAsHighAsWide) {
  for (const int width : {640, 1280, 1920}) {
    // The window is twice as wide as needed, so the height decides and the picture is exactly 4:3;
    // a width of 640 gives 480 / 200 = 2.4.
    const PixelRect picture = letterbox(width * 2, width * 3 / 4);
    const double pixelWidth = picture.widthPixels / 640.0;
    const double pixelHeight = picture.heightPixels / 200.0;
    EXPECT_DOUBLE_EQ(pixelHeight / pixelWidth, 2.4) << width;
  }
}

TEST(WindowGeometryTest, DefaultWindowIsTheLargestFourByThreeThatFits) {
  struct Case {
    int desktopWidth;
    int desktopHeight;
    WindowSize window;
  };
  constexpr Case kCases[] = {
      {1366, 768, {960, 720}},  // the common laptop: not 640x480
      {1366, 1024, {1280, 960}},
      {1280, 1024, {1184, 888}},  // the width decides
      {1920, 1080, {1344, 1008}},
      {1920, 1050, {1312, 984}},  // a panel's worth less
      {1440, 900, {1120, 840}},
      {1024, 768, {960, 720}},
      {2560, 1440, {1792, 1344}},
      {3840, 2160, {2688, 2016}},
      {640, 480, {576, 432}},
      {200, 150, {160, 120}},  // never below the smallest window
      {0, 0, {160, 120}},
      {-100, 768, {160, 120}},
      {2147483647, 2147483647, {2013265888, 1509949416}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message()
                 << c.desktopWidth << "x" << c.desktopHeight);
    const WindowSize window =
        defaultWindowSize(c.desktopWidth, c.desktopHeight);
    EXPECT_EQ(window, c.window);
    // The long long factors keep the product from overflowing in the last row, where the width is
    // 2013265888. Equality can be exact because the expected sizes are multiples of 32 by 24.
    EXPECT_EQ(window.widthPixels * 3LL, window.heightPixels * 4LL);
  }
}

TEST(WindowGeometryTest, AScaleTooLargeForTheDesktopShrinksToOneThatFits) {
  struct Case {
    int scale;
    int desktopWidth;
    int desktopHeight;
    ScaledWindow window;
  };
  constexpr Case kCases[] = {
      {1, 1366, 768, {{640, 480}, 1, false}},  // asked for, if smaller
      {2, 1366, 768, {{960, 720}, 0, true}},   // 960 rows are too many
      {4, 1366, 768, {{960, 720}, 0, true}},
      {8, 1366, 768, {{960, 720}, 0, true}},
      {2, 1366, 1024, {{1280, 960}, 2, false}},  // exactly 15/16 high
      {3, 1366, 1024, {{1280, 960}, 0, true}},
      {3, 1920, 1080, {{1344, 1008}, 0, true}},  // more than --scale 2
      {3, 2560, 1600, {{1920, 1440}, 3, false}},
      {8, 7680, 4320, {{5120, 3840}, 8, false}},
      {1, 800, 480, {{576, 432}, 0, true}},  // not even 640x480 fits
      {2, 0, 0, {{160, 120}, 0, true}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message()
                 << "--scale " << c.scale << " on " << c.desktopWidth << "x"
                 << c.desktopHeight);
    EXPECT_EQ(scaledWindowSize(c.scale, c.desktopWidth, c.desktopHeight),
              c.window);
  }
}

TEST(WindowGeometryTest, AWindowOpensCentredAndNeverAboveOrLeftOfTheDesktop) {
  struct Case {
    WindowSize window;
    PixelRect desktop;
    WindowFrame frame;
    PixelRect placed;  // the window inside its frame
  };
  constexpr Case kCases[] = {
      {{640, 480}, {0, 0, 1366, 768}, {}, {363, 144, 640, 480}},
      {{960, 720}, {0, 28, 1366, 740}, {}, {203, 38, 960, 720}},  // a panel
      {{2560, 1920}, {0, 0, 1366, 768}, {}, {0, 0, 2560, 1920}},
      {{640, 480}, {1366, 0, 1920, 1080}, {}, {2006, 300, 640, 480}},
      // A laptop's first size with a title bar of 21 and borders of 2: the
      // frame, 964x743, centred, its foot on the screen.
      {{960, 720}, {0, 0, 1366, 768}, {21, 2, 2, 2}, {203, 33, 960, 720}},
      // A frame too large for the desktop: its title bar at the top.
      {{2560, 1920}, {0, 0, 1366, 768}, {21, 2, 2, 2}, {2, 21, 2560, 1920}},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(windowPlacement(c.window, c.desktop, c.frame), c.placed);
  }
}

TEST(WindowGeometryTest, SharpScalingBlowsUpByWholeFactorsToAtLeastThePicture) {
  struct Case {
    PixelRect picture;
    int pageHeight;
    WholeScale whole;
  };
  constexpr Case kCases[] = {
      {{0, 0, 1280, 960}, 400, {2, 3}},  // 2 x 2.4: up to 3, then down
      {{0, 0, 1280, 960}, 200, {2, 5}},  // 2 x 4.8
      {{0, 0, 640, 480}, 400, {1, 2}},
      {{0, 0, 640, 480}, 200, {1, 3}},
      {{240, 0, 1440, 1080}, 200, {3, 6}},
      {{0, 0, 320, 240}, 400, {1, 1}},  // smaller than the page: no blow-up
      {{}, 400, {1, 1}},
  };
  // Both factors round up: 1440 / 640 = 2.25 gives 3 and 1080 / 200 = 5.4 gives 6, so what is left
  // to do is shrink the blown-up page, not stretch it.
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message()
                 << c.picture.widthPixels << "x" << c.picture.heightPixels
                 << " page " << c.pageHeight);
    EXPECT_EQ(sharpPrescale(c.picture, 640, c.pageHeight), c.whole);
  }
  EXPECT_EQ(sharpPrescale(PixelRect{0, 0, 100, 100}, 0, 0), WholeScale{});
}

}  // namespace
}  // namespace orvak
