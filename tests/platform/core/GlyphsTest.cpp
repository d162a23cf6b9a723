/*
 * Checks the two bitmap fonts against glyphs written out row by row, looking each one up by its
 * code page 437 byte.
 */
#include "platform/core/Glyphs.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace orvak {
namespace {

TEST(GlyphsTest, PcGlyphsSitInCodePage437Order) {
  struct Case {
    std::uint8_t byte;
    std::array<std::uint8_t, 8> rows;
  };
  // Rows run from the top down: the lower half block, 220, is blank in its first four and filled
  // in its last four.
  constexpr Case kCases[] = {
      {'A', {0x30, 0x78, 0xCC, 0xCC, 0xFC, 0xCC, 0xCC, 0x00}},
      {' ', {0, 0, 0, 0, 0, 0, 0, 0}},
      {219, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},  // full block
      {220, {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}},              // lower half
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(static_cast<int>(c.byte));
    const auto glyph = glyph8x8(c.byte);
    EXPECT_TRUE(std::equal(glyph.begin(), glyph.end(), c.rows.begin()));
  }
}

// The tall A is no 8x8 glyph with doubled rows: that would begin 0x30, 0x30, not with two blank
// rows.
TEST(GlyphsTest, TallGlyphsHaveTheirOwnShapes) {
  const auto a = glyph8x16('A');
  const std::array<std::uint8_t, 16> kA = {0x00, 0x00, 0x10, 0x38, 0x6C, 0xC6,
                                           0xC6, 0xFE, 0xC6, 0xC6, 0xC6, 0xC6,
                                           0x00, 0x00, 0x00, 0x00};
  EXPECT_TRUE(std::equal(a.begin(), a.end(), kA.begin()));
  const auto block = glyph8x16(219);
  EXPECT_TRUE(std::all_of(block.begin(), block.end(),
                          [](std::uint8_t row) { return row == 0xFF; }));
}

}  // namespace
}  // namespace orvak
