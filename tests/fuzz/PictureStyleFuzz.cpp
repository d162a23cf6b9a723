// The picture styles, fuzzed: each eight bytes of the input are a cell of
// the bitmap, drawn in every style. Beyond memory and UB errors it aborts
// when a style breaks a rule, judged by readings of the cell written here
// from the Unicode names of the characters, not from the game's tables:
//  - braille: a blank for a cell with nothing lit, else the pattern whose
//    dots are exactly the 4x2-pixel blocks with any pixel lit;
//  - blocks: a blank or the quadrant character whose quadrants are
//    exactly the 4x4-pixel quarters with any pixel lit;
//  - ascii: a blank for a cell with nothing lit, else a printable ASCII
//    character that depends only on the lit quarters;
//  - words: always a blank;
//  - lighting more pixels never puts out a dot or a quarter;
//  - a style's name gives the style back, and no other text names one.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/page/PictureStyle.h"
#include "tests/fuzz/FuzzSupport.h"

namespace orvak {
namespace {

using fuzz::check;
using Cell = std::array<std::uint8_t, 8>;

bool anyLit(const Cell& cell, int top, int left, int height, int width) {
  for (int y = top; y < top + height; ++y) {
    for (int x = left; x < left + width; ++x) {
      if ((cell[static_cast<std::size_t>(y)] & (0x80 >> x)) != 0) {
        return true;
      }
    }
  }
  return false;
}

// Braille dots 1-8 are bits 0-7: 1, 2, 3 down the left column, 4, 5, 6
// down the right, then 7 and 8 under them.
std::uint8_t dotsOf(const Cell& cell) {
  constexpr int kDotOfRowColumn[4][2] = {{1, 4}, {2, 5}, {3, 6}, {7, 8}};
  std::uint8_t dots = 0;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 2; ++column) {
      if (anyLit(cell, row * 2, column * 4, 2, 4)) {
        dots |=
            static_cast<std::uint8_t>(1 << (kDotOfRowColumn[row][column] - 1));
      }
    }
  }
  return dots;
}

// Bit 0 upper left, 1 upper right, 2 lower left, 3 lower right.
std::uint8_t quartersOf(const Cell& cell) {
  return static_cast<std::uint8_t>(
      (anyLit(cell, 0, 0, 4, 4) ? 1 : 0) | (anyLit(cell, 0, 4, 4, 4) ? 2 : 0) |
      (anyLit(cell, 4, 0, 4, 4) ? 4 : 0) | (anyLit(cell, 4, 4, 4, 4) ? 8 : 0));
}

// The quarters a block element covers, by its Unicode name; -1 for a
// character that is none.
int quartersOfBlock(char32_t character) {
  constexpr int UL = 1, UR = 2, LL = 4, LR = 8;
  switch (character) {
    case U' ':
      return 0;
    case U'\u2598':
      return UL;  // QUADRANT UPPER LEFT
    case U'\u259D':
      return UR;  // QUADRANT UPPER RIGHT
    case U'\u2596':
      return LL;  // QUADRANT LOWER LEFT
    case U'\u2597':
      return LR;  // QUADRANT LOWER RIGHT
    case U'\u2580':
      return UL | UR;  // UPPER HALF BLOCK
    case U'\u2584':
      return LL | LR;  // LOWER HALF BLOCK
    case U'\u258C':
      return UL | LL;  // LEFT HALF BLOCK
    case U'\u2590':
      return UR | LR;  // RIGHT HALF BLOCK
    case U'\u259A':
      return UL | LR;  // ... UPPER LEFT AND LOWER RIGHT
    case U'\u259E':
      return UR | LL;  // ... UPPER RIGHT AND LOWER LEFT
    case U'\u259B':
      return UL | UR | LL;
    case U'\u259C':
      return UL | UR | LR;
    case U'\u2599':
      return UL | LL | LR;
    case U'\u259F':
      return UR | LL | LR;
    case U'\u2588':
      return UL | UR | LL | LR;  // FULL BLOCK
    default:
      return -1;
  }
}

void checkCell(const Cell& cell) {
  const CellPixels pixels(cell);
  const bool lit = dotsOf(cell) != 0;
  check(brailleDotsOf(pixels) == dotsOf(cell), "braille dots misread");
  check(quadrantsOf(pixels) == quartersOf(cell), "quadrants misread");

  const char32_t braille = pictureCharacter(PictureStyle::Braille, pixels);
  check(lit ? braille == kBrailleBase + dotsOf(cell) : braille == U' ',
        "braille draws another pattern");
  check(quartersOfBlock(pictureCharacter(PictureStyle::Blocks, pixels)) ==
            quartersOf(cell),
        "blocks draw other quarters");
  const char32_t ascii = pictureCharacter(PictureStyle::Ascii, pixels);
  check(lit ? ascii >= 0x21 && ascii <= 0x7E : ascii == U' ',
        "ascii draws no printable character");
  // The same quarters in a cell of its own, each quarter's first pixel.
  Cell corners{};
  const std::uint8_t quarters = quartersOf(cell);
  corners[0] = static_cast<std::uint8_t>(((quarters & 1) ? 0x80 : 0) |
                                         ((quarters & 2) ? 0x08 : 0));
  corners[4] = static_cast<std::uint8_t>(((quarters & 4) ? 0x80 : 0) |
                                         ((quarters & 8) ? 0x08 : 0));
  check(pictureCharacter(PictureStyle::Ascii, CellPixels(corners)) == ascii,
        "ascii depends on more than the quarters");
  check(pictureCharacter(PictureStyle::Words, pixels) == U' ',
        "words draw something");
}

void checkMoreLit(const Cell& cell, const Cell& more) {
  Cell both{};
  for (std::size_t i = 0; i < both.size(); ++i) {
    both[i] = static_cast<std::uint8_t>(cell[i] | more[i]);
  }
  const std::uint8_t dots = brailleDotsOf(CellPixels(cell));
  const std::uint8_t quarters = quadrantsOf(CellPixels(cell));
  check((brailleDotsOf(CellPixels(both)) & dots) == dots,
        "more pixels put a dot out");
  check((quadrantsOf(CellPixels(both)) & quarters) == quarters,
        "more pixels put a quarter out");
}

}  // namespace
}  // namespace orvak

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  using namespace orvak;
  Cell previous{};
  for (std::size_t at = 0; at + 8 <= size; at += 8) {
    Cell cell{};
    for (std::size_t i = 0; i < 8; ++i) {
      cell[i] = data[at + i];
    }
    checkCell(cell);
    checkMoreLit(cell, previous);
    previous = cell;
  }
  const std::string_view name(reinterpret_cast<const char*>(data), size);
  if (const std::optional<PictureStyle> style = pictureStyleNamed(name)) {
    check(pictureStyleName(*style) == name, "a name gives another style");
  }
  for (const PictureStyle style : {PictureStyle::Braille, PictureStyle::Blocks,
                                   PictureStyle::Ascii, PictureStyle::Words}) {
    check(pictureStyleNamed(pictureStyleName(style)) == style,
          "a style's name gives another");
  }
  return 0;
}
