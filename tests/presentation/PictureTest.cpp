#include "presentation/Picture.h"

#include <gtest/gtest.h>

#include "tests/presentation/PresentationTestSupport.h"

namespace orvak {
namespace {

using testsupport::drawnAlone;

// Each kind of step reaches the canvas as the call it names: a polyline
// continues from the point the step before it ended on, a box draws its
// outline from either pair of corners, a circle is centred on its first
// point.
TEST(DrawPictureTest, EachStepKindDrawsItsCall) {
  // clang-format off
  constexpr DrawStep kSteps[] = {
      {.op = DrawOp::Line,         .from = {1, 1},  .to = {6, 1}},
      {.op = DrawOp::LineFromLast,                  .to = {6, 4}},
      {.op = DrawOp::Box,          .from = {11, 4}, .to = {8, 1}},
      {.op = DrawOp::Circle,       .from = {16, 3}, .radius = 2},
  };
  // clang-format on
  const auto screen = drawnAlone(
      [&](const Services& services) { drawPicture(services.canvas, kSteps); });
  EXPECT_EQ(screen->bitmap().dump(0, 0, 20, 6),
            "....................\n"
            ".######.####........\n"
            "......#.#..#...###..\n"
            "......#.#..#..#...#.\n"
            "......#.####...###..\n"
            "....................\n");
  EXPECT_EQ(screen->lastPoint(), (Point{16, 3}));
}

TEST(DrawPictureTest, EmptyPictureDrawsNothing) {
  const auto screen = drawnAlone(
      [](const Services& services) { drawPicture(services.canvas, {}); });
  EXPECT_EQ(screen->bitmap().countSet(), 0);
  EXPECT_EQ(screen->lastPoint(), Screen::kMiddlePoint);
}

}  // namespace
}  // namespace orvak
