#include "tools/icon/ShipIcon.h"

#include <gtest/gtest.h>

#include <string>

namespace orvak {
namespace {

// An icon's pixels as grey and opacity, read by row and column.
struct Icon {
  explicit Icon(int size) : sizePixels(size), pixels(shipIcon(size)) {}
  std::uint8_t grey(int row, int column) const { return at(row, column, 0); }
  std::uint8_t opacity(int row, int column) const { return at(row, column, 1); }
  // White enough to read on a dark panel, opaque enough to count.
  bool light(int row, int column) const {
    return grey(row, column) >= 128 && opacity(row, column) >= 128;
  }
  bool transparent(int row, int column) const {
    return opacity(row, column) == 0;
  }
  std::uint8_t at(int row, int column, int channel) const {
    return pixels[static_cast<std::size_t>(2 * (row * sizePixels + column) +
                                           channel)];
  }
  // ' ' the ground, '+' the black edge, '#' the white line.
  std::string dump() const {
    std::string text;
    for (int row = 0; row < sizePixels; ++row) {
      for (int column = 0; column < sizePixels; ++column) {
        text += opacity(row, column) < 128 ? ' '
                : light(row, column)       ? '#'
                                           : '+';
      }
      text += '\n';
    }
    return text;
  }
  int sizePixels;
  std::vector<std::uint8_t> pixels;
};

// The smallest icon a panel shows: the ship as a white silhouette over the
// planet's horizon, each edged in black, on nothing.
TEST(ShipIconTest, TheSmallestIconIsTheShipsSilhouetteOverTheHorizon) {
  EXPECT_EQ(Icon(16).dump(),
            "                \n"
            "                \n"
            "                \n"
            " ++++++++++++   \n"
            " +##########++  \n"
            " +###########+  \n"
            "  +#######+++   \n"
            "   +++++++      \n"
            "                \n"
            "  +++++++++++   \n"
            " +###########++ \n"
            " +##+++++++###+ \n"
            "  ++       ++++ \n"
            "                \n"
            "                \n"
            "                \n");
}

// At every size the ground is transparent up to the border, the white line
// is there, and no white pixel meets the ground without its black edge
// between: on a light panel the ship is drawn by its edges, on a dark one
// by its white.
TEST(ShipIconTest, WhiteLinesEdgedInBlackOverATransparentGroundAtEverySize) {
  constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256, 512, 1000};
  for (const int size : kSizes) {
    SCOPED_TRACE("size " + std::to_string(size));
    const Icon icon(size);
    int lightPixels = 0;
    for (int row = 0; row < size; ++row) {
      for (int column = 0; column < size; ++column) {
        const bool border =
            row == 0 || column == 0 || row == size - 1 || column == size - 1;
        if (border) {
          ASSERT_TRUE(icon.transparent(row, column))
              << "row " << row << " column " << column;
        }
        if (!icon.light(row, column)) {
          continue;
        }
        ++lightPixels;
        ASSERT_FALSE(border);
        for (const auto& [down, across] : {std::pair{-1, 0}, std::pair{1, 0},
                                           std::pair{0, -1}, std::pair{0, 1}}) {
          ASSERT_GE(icon.opacity(row + down, column + across), 128)
              << "beside row " << row << " column " << column;
        }
      }
    }
    EXPECT_GT(lightPixels, size * size / 50);
  }
}

// Down through the top edge of the upper rectangle: from 128 pixels up a
// white line several pixels wide, and the panel showing inside the shape.
TEST(ShipIconTest, LargeIconsKeepTheirShapesOpen) {
  struct Case {
    int sizePixels;
    int leastWhitePixels;
  };
  constexpr Case kCases[] = {{128, 3}, {256, 4}, {512, 6}};
  for (const Case& c : kCases) {
    SCOPED_TRACE("size " + std::to_string(c.sizePixels));
    const Icon icon(c.sizePixels);
    // The top row with a white pixel is the upper rectangle's top edge; a
    // little in from its left end lies the rectangle's inside.
    int top = 0;
    int left = 0;
    while (!icon.light(top, left)) {
      left = (left + 1) % c.sizePixels;
      top += left == 0 ? 1 : 0;
    }
    const int column = left + c.sizePixels / 16;
    int row = top;
    int whitePixels = 0;
    while (icon.light(row, column)) {
      ++whitePixels;
      ++row;
    }
    EXPECT_GE(whitePixels, c.leastWhitePixels);
    // Below the edge: the inside, then the bottom edge's white again.
    int insidePixels = 0;
    while (row < c.sizePixels && !icon.light(row, column)) {
      insidePixels += icon.transparent(row, column) ? 1 : 0;
      ++row;
    }
    EXPECT_LT(row, c.sizePixels / 2) << "no bottom edge";
    EXPECT_GT(insidePixels, 0);
  }
}

}  // namespace
}  // namespace orvak
