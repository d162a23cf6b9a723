#include "tools/icon/ShipIcon.h"

#include <gtest/gtest.h>

#include <string>

namespace orvak {
namespace {

std::string dump(const std::vector<std::uint8_t>& pixels, int sizePixels) {
  std::string text;
  for (int row = 0; row < sizePixels; ++row) {
    for (int column = 0; column < sizePixels; ++column) {
      const std::uint8_t value =
          pixels[static_cast<std::size_t>(row * sizePixels + column)];
      text += value == 0 ? '.' : value == 255 ? '#' : '?';
    }
    text += '\n';
  }
  return text;
}

// The smallest icon the desktop shows: the upper rectangle, the struts, the
// lower rectangle and the hull, and the planet's two arcs below, centred.
TEST(ShipIconTest, TheSmallestIconShowsTheWholeShipAndThePlanet) {
  constexpr int kSizePixels = 48;
  EXPECT_EQ(dump(shipIcon(kSizePixels), kSizePixels),
            "................................................\n"
            "................................................\n"
            "................................................\n"
            "................................................\n"
            "................................................\n"
            "................................................\n"
            "................................................\n"
            "................................................\n"
            "################........################........\n"
            "#..............#......###..............##.......\n"
            "#..............#.....##.................###.....\n"
            "################....##....................##....\n"
            ".......####..........###................##......\n"
            ".....####################################.......\n"
            ".....#......................#...................\n"
            ".....#......................#...................\n"
            ".....#......................#...................\n"
            ".....########################...................\n"
            "................................................\n"
            "................................................\n"
            "................................................\n"
            "................................................\n"
            "................................................\n"
            "................................................\n"
            "................................................\n"
            "................................................\n"
            "................................................\n"
            "................................................\n"
            "................................................\n"
            "................................................\n"
            "................................................\n"
            "................................................\n"
            "................................................\n"
            "..............#################.................\n"
            ".........###########################............\n"
            ".....#########.................#########........\n"
            "..#######............................######.....\n"
            "#####...................................######..\n"
            "##.........................................#####\n"
            ".............................................###\n"
            "................................................\n"
            "................................................\n"
            "................................................\n"
            "................................................\n"
            "................................................\n"
            "................................................\n"
            "................................................\n"
            "................................................\n");
}

// Each lit bitmap pixel lands in exactly one icon pixel, so a line stays
// one icon pixel wide, and at the largest size, where an icon pixel is
// still as high as a bitmap row on the screen, no edge breaks.
TEST(ShipIconTest, LinesStayOnePixelWideAndUnbrokenAtTheLargestSize) {
  constexpr int kSizePixels = kLargestShipIconPixels;
  const std::vector<std::uint8_t> pixels = shipIcon(kSizePixels);
  const auto lit = [&](int row, int column) {
    return pixels[static_cast<std::size_t>(row * kSizePixels + column)] != 0;
  };
  // The upper rectangle's top left corner is the first lit pixel.
  int top = 0;
  int left = 0;
  while (!lit(top, left)) {
    left = (left + 1) % kSizePixels;
    top += left == 0 ? 1 : 0;
  }
  // Its left edge runs down unbroken to the bottom edge, 20 bitmap rows
  // (48 screen units) below, with nothing lit beside it inside.
  int bottom = top;
  while (lit(bottom + 1, left)) {
    ++bottom;
  }
  EXPECT_NEAR(bottom - top, 19, 1);
  for (int row = top + 1; row < bottom; ++row) {
    EXPECT_FALSE(lit(row, left + 1)) << "row " << row;
  }
  // The top and bottom edges are one row each.
  EXPECT_TRUE(lit(top, left + 10));
  EXPECT_FALSE(lit(top + 1, left + 10));
  EXPECT_TRUE(lit(bottom, left + 10));
  EXPECT_FALSE(lit(bottom - 1, left + 10));
}

}  // namespace
}  // namespace orvak
