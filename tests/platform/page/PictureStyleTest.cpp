/*
 * Checks how an 8 by 8 cell of picture pixels becomes one character in each drawing style. The
 * tests draw into a Bitmap or build the eight row bytes directly, then pass those bytes to the
 * functions that reduce them to braille dots, quadrant bits or a character. cellPixels leads from
 * bitmap to bytes, and drawnText runs it over a grid of cells so that a whole drawing can be
 * compared at once. The style names are tested separately, by converting them there and back.
 */
#include "platform/page/PictureStyle.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/core/Bitmap.h"
#include "platform/core/Raster.h"
#include "platform/text/Utf8.h"

namespace orvak {
namespace {

// Cell coordinates count from 0 here. Each byte is one pixel row with the leftmost pixel in the
// top bit, so a pixel at x = 3 sets 0x80 >> 3 = 0x10.
std::array<std::uint8_t, 8> cellPixels(const Bitmap& bitmap,
                                       int cellX,
                                       int cellY) {
  std::array<std::uint8_t, 8> rows{};
  for (int y = 0; y < kCellPixels; ++y) {
    for (int x = 0; x < kCellPixels; ++x) {
      if (bitmap.get(cellX * kCellPixels + x, cellY * kCellPixels + y)) {
        rows[static_cast<std::size_t>(y)] |=
            static_cast<std::uint8_t>(0x80U >> x);
      }
    }
  }
  return rows;
}

// The top left `columns` x `rows` cells of the bitmap in `style`, one line
// per row of cells.
std::string drawnText(const Bitmap& bitmap,
                      PictureStyle style,
                      int columns,
                      int rows) {
  std::string text;
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < columns; ++x) {
      appendUtf8(text, pictureCharacter(style, cellPixels(bitmap, x, y)));
    }
    text += '\n';
  }
  return text;
}

TEST(PictureStyleTest, EachStyleDrawsABoxAndASlantCellByCell) {
  // A box round 4x2 cells, then a line down at 45 degrees through two
  // more: one cell of it on each row.
  Bitmap bitmap;
  drawBox(bitmap, Point{0, 0}, Point{31, 15});
  drawLine(bitmap, Point{32, 0}, Point{47, 15});
  struct Case {
    PictureStyle style;
    const char* text;
  };
  // Blank cells count, since drawnText trims nothing: the slant is in cell 4 of the first row and
  // cell 5 of the second, leaving a space after it and then before it.
  constexpr Case kCases[] = {
      {PictureStyle::Braille,
       "\u284F\u2809\u2809\u28B9\u28A3 \n"
       "\u28C7\u28C0\u28C0\u28F8 \u28A3\n"},
      {PictureStyle::Blocks,
       "\u259B\u2580\u2580\u259C\u259A \n"
       "\u2599\u2584\u2584\u259F \u259A\n"},
      // The box's corners come out round.
      {PictureStyle::Ascii,
       "/--\\\\ \n"
       "\\__/ \\\n"},
      {PictureStyle::Words,
       "      \n"
       "      \n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(pictureStyleName(c.style));
    EXPECT_EQ(drawnText(bitmap, c.style, 6, 2), c.text);
  }
}

TEST(PictureStyleTest, OnePixelLightsTheDotAndQuadrantItFallsIn) {
  struct Case {
    int x;
    int y;
    std::uint8_t dots;
    std::uint8_t quadrants;
    char32_t ascii;
  };
  // Pixel 2,5 is in the left half and the third pair of rows, hence dot 0x04, and in the lower
  // left quadrant, hence bit 0x4.
  constexpr Case kCases[] = {
      {0, 0, 0x01, 0x1, U'\''}, {3, 1, 0x01, 0x1, U'\''},
      {0, 2, 0x02, 0x1, U'\''}, {2, 5, 0x04, 0x4, U'.'},
      {1, 7, 0x40, 0x4, U'.'},  {4, 0, 0x08, 0x2, U'\''},
      {7, 3, 0x10, 0x2, U'\''}, {5, 4, 0x20, 0x8, U'.'},
      {6, 6, 0x80, 0x8, U'.'},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "pixel " << c.x << "," << c.y);
    Bitmap bitmap;
    bitmap.set(c.x, c.y);
    const std::array<std::uint8_t, 8> rows = cellPixels(bitmap, 0, 0);
    EXPECT_EQ(brailleDotsOf(rows), c.dots);
    EXPECT_EQ(quadrantsOf(rows), c.quadrants);
    EXPECT_EQ(pictureCharacter(PictureStyle::Ascii, rows), c.ascii);
  }
}

TEST(PictureStyleTest, EveryQuadrantPatternHasItsOwnBlock) {
  // The sixteen patterns of lit quadrants, each drawn as a whole cell, are
  // sixteen characters: blank, the ten quadrant blocks, four halves, full.
  std::u32string seen;
  for (unsigned pattern = 0; pattern < 16; ++pattern) {
    std::array<std::uint8_t, 8> rows{};
    for (int y = 0; y < kCellPixels; ++y) {
      // Bits 0 and 1 are the upper left and right quadrants, bits 2 and 3 the lower ones. Pattern
      // 6 gives 0x0F in the top four rows and 0xF0 in the bottom four.
      const unsigned half = y < 4 ? pattern : pattern >> 2;
      rows[static_cast<std::size_t>(y)] = static_cast<std::uint8_t>(
          ((half & 1U) != 0 ? 0xF0 : 0) | ((half & 2U) != 0 ? 0x0F : 0));
    }
    ASSERT_EQ(quadrantsOf(rows), pattern);
    const char32_t block = pictureCharacter(PictureStyle::Blocks, rows);
    // The search must come before the push_back below, or each block would find itself.
    EXPECT_EQ(seen.find(block), std::u32string::npos) << pattern;
    EXPECT_TRUE(block == U' ' || (block >= U'\u2580' && block <= U'\u259F'))
        << pattern;
    seen.push_back(block);
  }
  EXPECT_EQ(seen.front(), U' ');
  EXPECT_EQ(seen.back(), U'\u2588');
}

TEST(PictureStyleTest, NamesGoBothWays) {
  for (const PictureStyle style : {PictureStyle::Braille, PictureStyle::Blocks,
                                   PictureStyle::Ascii, PictureStyle::Words}) {
    EXPECT_EQ(pictureStyleNamed(pictureStyleName(style)), style);
  }
  // Lookup is by exact spelling: a capital letter is enough to miss.
  EXPECT_EQ(pictureStyleNamed("Braille"), std::nullopt);
  EXPECT_EQ(pictureStyleNamed(""), std::nullopt);
}

}  // namespace
}  // namespace orvak
