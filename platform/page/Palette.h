#pragma once

#include <array>
#include <cstdint>

#include "platform/core/Color.h"

namespace orvak {

// The 16 colours of the PC text palette as 0xRRGGBB, by colour number. The
// two-thirds level AA and the third 55 are the colour card's; number 6 is
// brown rather than dark yellow because the card halves its green.
// clang-format off
inline constexpr std::array<std::uint32_t, 16> kPalette = {
    0x000000,  //  0 black
    0x0000AA,  //  1 blue
    0x00AA00,  //  2 green
    0x00AAAA,  //  3 cyan
    0xAA0000,  //  4 red
    0xAA00AA,  //  5 magenta
    0xAA5500,  //  6 brown
    0xAAAAAA,  //  7 light grey
    0x555555,  //  8 dark grey
    0x5555FF,  //  9 light blue
    0x55FF55,  // 10 light green
    0x55FFFF,  // 11 light cyan
    0xFF5555,  // 12 light red
    0xFF55FF,  // 13 light magenta
    0xFFFF55,  // 14 yellow
    0xFFFFFF,  // 15 bright white
};
// clang-format on

constexpr std::uint32_t rgbOf(Color color) {
  return kPalette[static_cast<std::size_t>(colorNumber(color))];
}

// The graphics mode's two colours: its pixels are black or bright white.
inline constexpr std::uint32_t kGraphicsBackground = rgbOf(Color::Black);
inline constexpr std::uint32_t kGraphicsForeground = rgbOf(Color::BrightWhite);

}  // namespace orvak
