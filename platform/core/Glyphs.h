#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace orvak {

// The PC glyphs for all 256 bytes of code page 437, one byte per pixel row,
// bit 7 the leftmost pixel. Generated at build time from Debian's console
// fonts by tools/psfglyphs.
extern const std::array<std::uint8_t, 256 * 8> kGlyphs8x8;
extern const std::array<std::uint8_t, 256 * 16> kGlyphs8x16;

inline std::span<const std::uint8_t, 8> glyph8x8(std::uint8_t byte) {
  return std::span<const std::uint8_t, 8>(kGlyphs8x8.data() + byte * 8, 8);
}

inline std::span<const std::uint8_t, 16> glyph8x16(std::uint8_t byte) {
  return std::span<const std::uint8_t, 16>(kGlyphs8x16.data() + byte * 16, 16);
}

}  // namespace orvak
