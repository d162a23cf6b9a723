#include "platform/core/Raster.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace orvak {
namespace {

constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

std::string repeat(int count, char c) {
  return std::string(static_cast<std::size_t>(count), c);
}

// The pixels set in one bitmap and not the other, as "+x,y" (only in
// `actual`) and "-x,y" (only in `expected`); empty when they agree.
std::string differences(const Bitmap& actual, const Bitmap& expected) {
  std::string out;
  for (int y = 0; y < Bitmap::kHeightPixels; ++y) {
    for (int x = 0; x < Bitmap::kWidthPixels; ++x) {
      if (actual.get(x, y) != expected.get(x, y)) {
        out += (actual.get(x, y) ? "+" : "-") + std::to_string(x) + "," +
               std::to_string(y) + " ";
      }
    }
  }
  return out;
}

// The whole line pixel by pixel straight from the 3/4 rule, with no
// clipping and no error term: pixel k lies k steps along the major axis and
// floor(k * minor / major + 3/4) along the minor one. For lines short enough
// to walk.
void referenceLine(Bitmap& bitmap, Point from, Point to) {
  if (to.x < from.x) {
    std::swap(from, to);
  }
  const std::int64_t dx = std::int64_t{to.x} - from.x;
  const std::int64_t dy = std::int64_t{to.y} - from.y;
  const std::int64_t ady = dy < 0 ? -dy : dy;
  const int yStep = dy < 0 ? -1 : 1;
  const bool yMajor = ady >= dx;
  const std::int64_t major = yMajor ? ady : dx;
  const std::int64_t minor = yMajor ? dx : ady;
  for (std::int64_t k = 0; k <= major; ++k) {
    const std::int64_t m =
        major == 0 ? 0 : (4 * k * minor + 3 * major) / (4 * major);
    const std::int64_t x = from.x + (yMajor ? m : k);
    const std::int64_t y = from.y + yStep * (yMajor ? k : m);
    if (Bitmap::inside(static_cast<int>(x), static_cast<int>(y))) {
      bitmap.set(static_cast<int>(x), static_cast<int>(y));
    }
  }
}

TEST(RoundHalfEvenTest, LandsOnNearestPixelHalvesOnEven) {
  struct Case {
    float value;
    int expected;
  };
  constexpr Case kCases[] = {
      // Coordinates the pictures use.
      {37.5f, 38},
      {264.5f, 264},
      {289.5f, 290},
      {314.5f, 314},
      {339.5f, 340},
      {364.5f, 364},
      {331.6f, 332},
      {275.0f, 275},
      // Halves and near-halves either side of zero.
      {0.5f, 0},
      {1.5f, 2},
      {0.49999997f, 0},
      {0.50000006f, 1},
      {-0.5f, 0},
      {-1.5f, -2},
      {-2.5f, -2},
      {-331.6f, -332},
      {-0.4f, 0},
      // The ends of the 16-bit coordinate range.
      {32767.5f, 32768},
      {-32768.5f, -32768},
      {-32767.5f, -32768},
      // Beyond the int range the value sticks to its end; NaN lands on 0.
      {1e10f, kIntMax},
      {-1e10f, kIntMin},
      {2147483648.0f, kIntMax},
      {-2147483648.0f, kIntMin},
      {2147483520.0f, 2147483520},
      {std::numeric_limits<float>::infinity(), kIntMax},
      {-std::numeric_limits<float>::infinity(), kIntMin},
      {std::numeric_limits<float>::quiet_NaN(), 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(roundHalfEven(c.value), c.expected);
  }
}

TEST(RoundHalfEvenTest, RoundsBothCoordinatesOfAPoint) {
  EXPECT_EQ(roundPoint({289.5f, 80.0f}), (Point{290, 80}));
  EXPECT_EQ(roundPoint({264.5f, 37.5f}), (Point{264, 38}));
}

TEST(DrawLineTest, StepsByTheThreeQuarterRule) {
  struct Case {
    Point from;
    Point to;
    const char* expected;  // dump of the 12x6 corner at (0, 0)
  };
  const Case kCases[] = {
      {{0, 0},
       {4, 1},
       "#...........\n"
       ".####.......\n"
       "............\n"
       "............\n"
       "............\n"
       "............\n"},
      // From the end with the smaller x, so the same pixels either way.
      {{4, 1},
       {0, 0},
       "#...........\n"
       ".####.......\n"
       "............\n"
       "............\n"
       "............\n"
       "............\n"},
      {{0, 0},
       {10, 2},
       "##..........\n"
       "..#####.....\n"
       ".......####.\n"
       "............\n"
       "............\n"
       "............\n"},
      // Rising: still from the left end, so the early step is at the left.
      {{0, 1},
       {4, 0},
       ".####.......\n"
       "#...........\n"
       "............\n"
       "............\n"
       "............\n"
       "............\n"},
      // Steep lines step along x a quarter early too.
      {{0, 0},
       {1, 4},
       "#...........\n"
       ".#..........\n"
       ".#..........\n"
       ".#..........\n"
       ".#..........\n"
       "............\n"},
      {{1, 4},
       {0, 0},
       "#...........\n"
       ".#..........\n"
       ".#..........\n"
       ".#..........\n"
       ".#..........\n"
       "............\n"},
      {{0, 4},
       {1, 0},
       ".#..........\n"
       ".#..........\n"
       ".#..........\n"
       ".#..........\n"
       "#...........\n"
       "............\n"},
      {{0, 0},
       {2, 5},
       "#...........\n"
       ".#..........\n"
       ".#..........\n"
       ".#..........\n"
       "..#.........\n"
       "..#.........\n"},
      // Equal lengths: y is the major axis, one diagonal step per pixel.
      {{0, 0},
       {4, 4},
       "#...........\n"
       ".#..........\n"
       "..#.........\n"
       "...#........\n"
       "....#.......\n"
       "............\n"},
      {{3, 5},
       {3, 1},
       "............\n"
       "...#........\n"
       "...#........\n"
       "...#........\n"
       "...#........\n"
       "...#........\n"},
      {{7, 2},
       {7, 2},
       "............\n"
       "............\n"
       ".......#....\n"
       "............\n"
       "............\n"
       "............\n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "(" << c.from.x << "," << c.from.y
                                    << ")-(" << c.to.x << "," << c.to.y << ")");
    Bitmap bitmap;
    drawLine(bitmap, c.from, c.to);
    EXPECT_EQ(bitmap.dump(0, 0, 12, 6), c.expected);
  }
}

TEST(DrawLineTest, HorizontalLineSetsBothEndsAndNothingElse) {
  const std::string kRow20 = repeat(2, '.') + repeat(196, '#') + repeat(2, '.');
  const std::string kExpected =
      repeat(200, '.') + "\n" + kRow20 + "\n" + repeat(200, '.') + "\n";
  for (const auto& [from, to] : {std::pair{Point{5, 20}, Point{200, 20}},
                                 std::pair{Point{200, 20}, Point{5, 20}}}) {
    SCOPED_TRACE(from.x);
    Bitmap bitmap;
    drawLine(bitmap, from, to);
    EXPECT_EQ(bitmap.dump(3, 19, 200, 3), kExpected);
    EXPECT_EQ(bitmap.countSet(), 196);
  }
}

TEST(DrawLineTest, LeavesPixelsAlreadySet) {
  Bitmap bitmap;
  bitmap.set(2, 0);
  drawLine(bitmap, {0, 1}, {4, 1});
  drawLine(bitmap, {2, 0}, {2, 2});
  EXPECT_EQ(bitmap.dump(0, 0, 5, 3),
            "..#..\n"
            "#####\n"
            "..#..\n");
}

TEST(DrawLineTest, LineWhollyOutsideDrawsNothing) {
  struct Case {
    Point from;
    Point to;
  };
  constexpr Case kCases[] = {
      {{-10, -10}, {-1, 50}},
      {{640, 0}, {700, 199}},
      {{0, -5}, {639, -1}},
      {{0, 200}, {639, 250}},
      // Ends beyond different edges, line passing outside the corners: only
      // trimming along the line finds that no pixel is left.
      {{-10, 5}, {5, -10}},
      {{-5, 4}, {4, -5}},
      {{635, -5}, {646, 6}},
      {{-5, 195}, {5, 205}},
      {{kIntMin, kIntMax}, {kIntMax, kIntMin}},
      {{kIntMin, kIntMin}, {kIntMin, kIntMax}},
      {{kIntMin, 200}, {kIntMax, 200}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "(" << c.from.x << "," << c.from.y
                                    << ")-(" << c.to.x << "," << c.to.y << ")");
    Bitmap bitmap;
    drawLine(bitmap, c.from, c.to);
    EXPECT_EQ(bitmap.countSet(), 0);
  }
}

TEST(DrawLineTest, LineGrazingTheCornerSetsTheCornerPixel) {
  Bitmap bitmap;
  drawLine(bitmap, {-4, 4}, {4, -4});
  EXPECT_EQ(bitmap.dump(0, 0, 3, 2),
            "#..\n"
            "...\n");
  EXPECT_EQ(bitmap.countSet(), 1);
}

// Clipping keeps every visible pixel where the whole line puts it: lines
// between points inside, on and beyond every edge and corner of the bitmap.
TEST(DrawLineTest, ClippedLineSetsTheVisiblePixelsOfTheWholeLine) {
  constexpr int kXs[] = {-700, -37, -1, 0, 5, 320, 638, 639, 640, 1001};
  constexpr int kYs[] = {-250, -3, -1, 0, 7, 100, 199, 200, 613};
  std::vector<Point> points;
  for (int x : kXs) {
    for (int y : kYs) {
      points.push_back({x, y});
    }
  }
  for (const Point from : points) {
    for (const Point to : points) {
      Bitmap actual;
      Bitmap expected;
      drawLine(actual, from, to);
      referenceLine(expected, from, to);
      ASSERT_TRUE(actual == expected)
          << differences(actual, expected) << "for (" << from.x << "," << from.y
          << ")-(" << to.x << "," << to.y << ")";
    }
  }
}

TEST(DrawLineTest, FarEndPointsKeepTheLinesSlope) {
  struct Case {
    Point from;
    Point to;
    Point sameAsFrom;  // a line inside the bitmap with the same pixels there
    Point sameAsTo;
  };
  constexpr Case kCases[] = {
      // The 16-bit corners: walked in full by the reference too.
      {{-32768, -32768}, {32767, 32767}, {0, 0}, {199, 199}},
      {{-32768, 100}, {32767, 100}, {0, 100}, {639, 100}},
      {{320, -32768}, {320, 32767}, {320, 0}, {320, 199}},
      // The int range: k * minor needs 64 bits here.
      {{kIntMin, kIntMin}, {kIntMax, kIntMax}, {0, 0}, {199, 199}},
      {{kIntMax, kIntMax}, {kIntMin, kIntMin}, {0, 0}, {199, 199}},
      {{kIntMin, 0}, {kIntMax, 199}, {0, 100}, {639, 100}},
      {{kIntMin, 100}, {kIntMax, 100}, {0, 100}, {639, 100}},
      {{7, kIntMin}, {7, kIntMax}, {7, 0}, {7, 199}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "(" << c.from.x << "," << c.from.y
                                    << ")-(" << c.to.x << "," << c.to.y << ")");
    Bitmap actual;
    Bitmap expected;
    drawLine(actual, c.from, c.to);
    drawLine(expected, c.sameAsFrom, c.sameAsTo);
    EXPECT_EQ(differences(actual, expected), "");
  }
  // A 16-bit line at a slope whose visible part is no simple line.
  Bitmap actual;
  Bitmap expected;
  drawLine(actual, {-32768, -8000}, {32767, 8201});
  referenceLine(expected, {-32768, -8000}, {32767, 8201});
  EXPECT_EQ(differences(actual, expected), "");
  EXPECT_GT(actual.countSet(), 0);
}

TEST(DrawBoxTest, DrawsTheFourEdgesWhicheverCornersAreGiven) {
  struct Case {
    Point first;
    Point second;
  };
  constexpr Case kCases[] = {
      {{1, 1}, {6, 3}},
      {{6, 3}, {1, 1}},
      {{1, 3}, {6, 1}},
      {{6, 1}, {1, 3}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message()
                 << "(" << c.first.x << "," << c.first.y << ")-(" << c.second.x
                 << "," << c.second.y << ")");
    Bitmap bitmap;
    drawBox(bitmap, c.first, c.second);
    EXPECT_EQ(bitmap.dump(0, 0, 8, 5),
              "........\n"
              ".######.\n"
              ".#....#.\n"
              ".######.\n"
              "........\n");
  }
}

TEST(DrawBoxTest, DegenerateBoxesDrawALineOrAPixel) {
  Bitmap flat;
  Bitmap line;
  drawBox(flat, {80, 20}, {480, 20});
  drawLine(line, {80, 20}, {480, 20});
  EXPECT_EQ(differences(flat, line), "");

  Bitmap upright;
  drawBox(upright, {3, 1}, {3, 4});
  EXPECT_EQ(upright.dump(2, 0, 3, 6),
            "...\n"
            ".#.\n"
            ".#.\n"
            ".#.\n"
            ".#.\n"
            "...\n");

  Bitmap dot;
  drawBox(dot, {9, 9}, {9, 9});
  EXPECT_EQ(dot.countSet(), 1);
  EXPECT_TRUE(dot.get(9, 9));
}

TEST(DrawBoxTest, BoxOverTheCornerKeepsItsVisibleEdges) {
  Bitmap bitmap;
  drawBox(bitmap, {-2, -2}, {3, 2});
  EXPECT_EQ(bitmap.dump(0, 0, 5, 4),
            "...#.\n"
            "...#.\n"
            "####.\n"
            ".....\n");
}

TEST(DrawCircleTest, SmallCirclesAreFlattenedBy107Over256) {
  struct Case {
    int radius;
    const char* expected;  // dump of the 13x7 region around (10, 10)
  };
  constexpr Case kCases[] = {
      {0,
       ".............\n"
       ".............\n"
       ".............\n"
       "......#......\n"
       ".............\n"
       ".............\n"
       ".............\n"},
      // a(1) = 0: the circle folds flat onto its centre row.
      {1,
       ".............\n"
       ".............\n"
       ".............\n"
       ".....###.....\n"
       ".............\n"
       ".............\n"
       ".............\n"},
      {2,
       ".............\n"
       ".............\n"
       ".....###.....\n"
       "....#...#....\n"
       ".....###.....\n"
       ".............\n"
       ".............\n"},
      // a(5) = 2: 11 pixels wide, 5 high.
      {5,
       ".............\n"
       "...#######...\n"
       ".##.......##.\n"
       ".#.........#.\n"
       ".##.......##.\n"
       "...#######...\n"
       ".............\n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.radius);
    Bitmap bitmap;
    drawCircle(bitmap, {10, 10}, c.radius);
    EXPECT_EQ(bitmap.dump(4, 7, 13, 7), c.expected);
  }
}

TEST(DrawCircleTest, PointsOffTheBitmapAreSkippedOneByOne) {
  Bitmap bitmap;
  drawCircle(bitmap, {0, 0}, 5);
  EXPECT_EQ(bitmap.dump(0, 0, 7, 4),
            ".....#.\n"
            "....##.\n"
            "####...\n"
            ".......\n");
  EXPECT_EQ(bitmap.countSet(), 7);
}

// The planet's horizon: huge circles below the screen leave flat arcs whose
// top is at cy - a(r).
TEST(DrawCircleTest, BigCircleBelowTheScreenShowsItsTopArc) {
  struct Case {
    int radius;
    int topY;
    int firstX;  // the run of the top row, symmetric about x = 300
    int lastX;
  };
  constexpr Case kCases[] = {
      {800, 166, 237, 363},  // a(800) = 334
      {810, 161, 272, 328},  // a(810) = 339
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.radius);
    Bitmap bitmap;
    drawCircle(bitmap, {300, 500}, c.radius);
    const int kLeft = 200;
    const int kWidth = 200;
    const std::string expected =
        repeat(kWidth, '.') + "\n" + repeat(c.firstX - kLeft, '.') +
        repeat(c.lastX - c.firstX + 1, '#') +
        repeat(kLeft + kWidth - 1 - c.lastX, '.') + "\n";
    EXPECT_EQ(bitmap.dump(kLeft, c.topY - 1, kWidth, 2), expected);
    Bitmap above = bitmap;
    above.clearRows(c.topY, Bitmap::kHeightPixels - c.topY);
    EXPECT_EQ(above.countSet(), 0);
  }
}

TEST(DrawCircleTest, RadiiTheGameNeverUsesDrawNothingAndReturn) {
  struct Case {
    Point centre;
    int radius;
  };
  constexpr Case kCases[] = {
      {{320, 100}, -1},
      {{320, 100}, kIntMin},
      {{320, 100}, 32768},
      {{320, 100}, kIntMax},
      // The largest radius works, and all of it lies off the bitmap.
      {{320, 100}, 32767},
      // Far centres: every point is computed without overflow and skipped.
      {{kIntMax, kIntMax}, 32767},
      {{kIntMin, kIntMin}, 32767},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.radius);
    Bitmap bitmap;
    drawCircle(bitmap, c.centre, c.radius);
    EXPECT_EQ(bitmap.countSet(), 0);
  }
}

}  // namespace
}  // namespace orvak
