/*
 * Draws through a Canvas in a headless run and checks what the run leaves behind: pixels, last
 * point and picture description. Tests that need just drawing steps go through draw(), which
 * enters graphics mode first and returns the final Screen; those that also clear the page or
 * switch modes run their own program. The last point carries over from one drawing to the next, so
 * the order of the steps matters.
 */
#include "platform/Canvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/HeadlessDevice.h"
#include "tests/support/HeadlessRun.h"

namespace orvak {
namespace {

Screen draw(const std::function<void(Canvas&)>& steps) {
  HeadlessDevice device;
  Screen screen;
  runHeadless(
      device,
      [&](const Services& s) {
        s.console.setMode(ScreenMode::GraphicsMode);
        steps(s.canvas);
      },
      &screen);
  return screen;
}

TEST(CanvasTest, ALineWithoutAFirstPointStartsAtTheLastPoint) {
  // With nothing drawn yet the line starts at (320, 100): the dump begins at x 319, y 99, so its
  // first lit pixel is one in and one down.
  const Screen fresh = draw([](Canvas& canvas) { canvas.lineTo({322, 101}); });
  EXPECT_EQ(fresh.bitmap().dump(319, 99, 5, 4),
            ".....\n"
            ".#...\n"
            "..##.\n"
            ".....\n");

  const Screen polyline = draw([](Canvas& canvas) {
    canvas.line(PointF{10, 10}, PointF{12, 10});
    canvas.lineTo({12, 12});
  });
  EXPECT_EQ(polyline.bitmap().dump(9, 9, 5, 5),
            ".....\n"
            ".###.\n"
            "...#.\n"
            "...#.\n"
            ".....\n");
  EXPECT_EQ(polyline.lastPoint(), (Point{12, 12}));
}

TEST(CanvasTest, EachDrawingLeavesItsOwnLastPoint) {
  struct Case {
    const char* name;
    std::function<void(Canvas&)> steps;
    Point last;
  };
  // Halves go to the even neighbour, so 264.5 becomes 264 while 37.5 becomes 38; rounding halves
  // up would give 265.
  const Case kCases[] = {
      {"box: its second corner",
       [](Canvas& c) {
         c.box({100, 40}, {200, 70});
       },
       {200, 70}},
      {"circle: its centre",
       [](Canvas& c) {
         c.circle({300, 50}, 5);
       },
       {300, 50}},
      {"line: its end, rounded half to even",
       [](Canvas& c) {
         c.line(PointF{1, 1}, PointF{264.5f, 37.5f});
       },
       {264, 38}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(draw(c.steps).lastPoint(), c.last);
  }
}

TEST(CanvasTest, SingleFirstPointsLandOnTheEvenNeighbour) {
  const Screen screen = draw([](Canvas& canvas) {
    // A line of no length still lights one pixel, and 289.5 lands on 290, the even side.
    canvas.line(PointF{289.5f, 80}, PointF{289.5f, 80});
  });
  EXPECT_TRUE(screen.bitmap().get(290, 80));
  EXPECT_EQ(screen.bitmap().countSet(), 1);
}

TEST(CanvasTest, ClearInGraphicsModeWipesTheBitmapAndResetsTheLastPoint) {
  HeadlessDevice device;
  Screen screen;
  runHeadless(
      device,
      [](const Services& s) {
        s.console.setMode(ScreenMode::GraphicsMode);
        // This box moves the last point to (639, 199) and lights pixels, so the clear has
        // something to undo in both checks.
        s.canvas.box({0, 0}, {639, 199});
        s.console.clear();
      },
      &screen);
  EXPECT_EQ(screen.bitmap().countSet(), 0);
  EXPECT_EQ(screen.lastPoint(), Screen::kMiddlePoint);
}

TEST(CanvasTest, APictureIsDescribedUntilThePageIsClearedOrTheModeChanges) {
  HeadlessDevice device;
  std::vector<std::string> seen;
  runHeadless(device, [&](const Services& s) {
    s.console.setMode(ScreenMode::GraphicsMode);
    s.canvas.describe("A STARSHIP");
    seen.push_back(s.console.screen().pictureDescription());
    s.console.setMode(ScreenMode::GraphicsMode);  // the mode in force
    seen.push_back(s.console.screen().pictureDescription());
    s.console.clear();
    seen.push_back(s.console.screen().pictureDescription());
    s.canvas.describe("A CORRIDOR");
    s.console.setMode(ScreenMode::TextMode);
    seen.push_back(s.console.screen().pictureDescription());
  });
  EXPECT_EQ(seen,
            (std::vector<std::string>{"A STARSHIP", "A STARSHIP", "", ""}));
}

}  // namespace
}  // namespace orvak
