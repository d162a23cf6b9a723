#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace orvak {

// How a page of text cells shows the graphics mode's drawing: each 8x8
// cell of the bitmap as one character, in braille (2x4 dots), in block
// elements (2x2 quadrants) or in plain ASCII, or not at all, the picture
// said in one line of words instead.
enum class PictureStyle : std::uint8_t { Braille, Blocks, Ascii, Words };

// The style's name on the command line ("braille", "blocks", "ascii",
// "words"), and the style of a name; nullopt for any other.
std::string_view pictureStyleName(PictureStyle style);
std::optional<PictureStyle> pictureStyleNamed(std::string_view name);

// The side of a cell of the graphics mode's bitmap, in pixels.
inline constexpr int kCellPixels = 8;

// Unicode braille patterns: U+2800 plus one bit per dot.
inline constexpr char32_t kBrailleBase = U'\u2800';

// A cell's eight pixel rows, top down, bit 7 the leftmost pixel, like the
// glyph tables.
using CellPixels = std::span<const std::uint8_t, 8>;

// The cell's braille dots: dot d is set when any pixel of its 4x2 block
// is, in the bit order of the braille patterns (dots 1-3 and 7 down the
// left half, 4-6 and 8 down the right).
std::uint8_t brailleDotsOf(CellPixels rows);

// The cell's lit quadrants, each lit when any of its 4x4 pixels is: bit 0
// the upper left, 1 the upper right, 2 the lower left, 3 the lower right.
std::uint8_t quadrantsOf(CellPixels rows);

// The character that draws the cell in `style`; a blank for a cell with
// nothing lit, and for every cell in words.
char32_t pictureCharacter(PictureStyle style, CellPixels rows);

}  // namespace orvak
