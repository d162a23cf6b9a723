#include "platform/page/PictureStyle.h"

#include <array>

namespace orvak {

namespace {

struct StyleName {
  PictureStyle style;
  std::string_view name;
};

constexpr StyleName kStyleNames[] = {
    {PictureStyle::Braille, "braille"},
    {PictureStyle::Blocks, "blocks"},
    {PictureStyle::Ascii, "ascii"},
    {PictureStyle::Words, "words"},
};

constexpr int kDotHeightPixels = 2;
constexpr int kQuadrantPixels = 4;
// The braille bit of the dot in dot row r (0-3, top down) and half h (0
// left, 1 right): dots 1, 2, 3, 7 on the left and 4, 5, 6, 8 on the right.
constexpr std::uint8_t kDotBits[4][2] = {
    {0x01, 0x08},
    {0x02, 0x10},
    {0x04, 0x20},
    {0x40, 0x80},
};

// Each style's character for the sixteen ways a cell's quadrants are lit
// (bit 0 upper left, 1 upper right, 2 lower left, 3 lower right).
// clang-format off
constexpr std::array<char32_t, 16> kQuadrantBlocks = {
    U' ',      U'\u2598', U'\u259D', U'\u2580',  // -, UL, UR, upper half
    U'\u2596', U'\u258C', U'\u259E', U'\u259B',  // LL, left half, UR+LL, all but LR
    U'\u2597', U'\u259A', U'\u2590', U'\u259C',  // LR, UL+LR, right half, all but LL
    U'\u2584', U'\u2599', U'\u259F', U'\u2588',  // lower half, all but UR, all but UL, full
};
// The pictures are lines, so ASCII draws the line a cell's quadrants
// suggest: a half is an edge, two opposite corners or three quadrants a
// slant (a box comes out with round corners), one corner a dot.
constexpr std::array<char32_t, 16> kQuadrantAscii = {
    U' ',  U'\'', U'\'', U'-',
    U'.',  U'|',  U'/',  U'/',
    U'.',  U'\\', U'|',  U'\\',
    U'_',  U'\\', U'/',  U'#',
};
// clang-format on

}  // namespace

std::string_view pictureStyleName(PictureStyle style) {
  for (const StyleName& row : kStyleNames) {
    if (row.style == style) {
      return row.name;
    }
  }
  return {};
}

std::optional<PictureStyle> pictureStyleNamed(std::string_view name) {
  for (const StyleName& row : kStyleNames) {
    if (row.name == name) {
      return row.style;
    }
  }
  return std::nullopt;
}

std::uint8_t brailleDotsOf(CellPixels rows) {
  std::uint8_t dots = 0;
  for (int y = 0; y < kCellPixels; ++y) {
    const std::uint8_t row = rows[static_cast<std::size_t>(y)];
    const int dotRow = y / kDotHeightPixels;
    // Each dot covers four pixels of its pixel row: the left half of the
    // cell, bits 7-4, or the right half, bits 3-0.
    if ((row & 0xF0) != 0) {
      dots |= kDotBits[dotRow][0];
    }
    if ((row & 0x0F) != 0) {
      dots |= kDotBits[dotRow][1];
    }
  }
  return dots;
}

std::uint8_t quadrantsOf(CellPixels rows) {
  std::uint8_t quadrants = 0;
  for (int y = 0; y < kCellPixels; ++y) {
    const std::uint8_t row = rows[static_cast<std::size_t>(y)];
    const int shift = y < kQuadrantPixels ? 0 : 2;
    if ((row & 0xF0) != 0) {
      quadrants |= static_cast<std::uint8_t>(1U << shift);
    }
    if ((row & 0x0F) != 0) {
      quadrants |= static_cast<std::uint8_t>(2U << shift);
    }
  }
  return quadrants;
}

char32_t pictureCharacter(PictureStyle style, CellPixels rows) {
  switch (style) {
    case PictureStyle::Braille: {
      const std::uint8_t dots = brailleDotsOf(rows);
      return dots == 0 ? U' ' : kBrailleBase + dots;
    }
    case PictureStyle::Blocks:
      return kQuadrantBlocks[quadrantsOf(rows)];
    case PictureStyle::Ascii:
      return kQuadrantAscii[quadrantsOf(rows)];
    case PictureStyle::Words:
      break;
  }
  return U' ';
}

}  // namespace orvak
