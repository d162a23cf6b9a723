#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/Screen.h"
#include "platform/page/Blink.h"

namespace orvak {

// The page as the colour card puts it out: 640x400 in the text mode (80x25
// cells of 8x16 glyphs), 640x200 in the graphics mode (the bitmap itself).
// Pixels are 0xRRGGBB, row by row.
struct Frame {
  static constexpr int kWidthPixels = 640;
  static constexpr int kTextHeightPixels = 400;
  static constexpr int kGraphicsHeightPixels = 200;

  int widthPixels = kWidthPixels;
  int heightPixels = kTextHeightPixels;
  std::vector<std::uint32_t> pixels;

  std::uint32_t at(int x, int y) const {
    return pixels[static_cast<std::size_t>(y * widthPixels + x)];
  }
};

// A pixel of a frame (0xRRGGBB) as its red, green and blue bytes.
constexpr std::array<std::uint8_t, 3> rgbBytes(std::uint32_t pixel) {
  return {static_cast<std::uint8_t>(pixel >> 16),
          static_cast<std::uint8_t>(pixel >> 8),
          static_cast<std::uint8_t>(pixel)};
}

// The text cursor covers the bottom scan lines of its 16-line cell: two for
// the underline, the lower half in insert mode.
inline constexpr int kTextCellHeightPixels = 16;
inline constexpr int kUnderlineCursorLines = 2;
inline constexpr int kInsertCursorLines = 8;
// In the graphics mode the cursor inverts its 8x8 cell, or its lower half.
inline constexpr int kGraphicsCellHeightPixels = 8;
inline constexpr int kGraphicsInsertCursorLines = 4;

// Renders `screen` into `frame` (resized to fit the mode). Blinking
// characters and the text cursor follow `phase`; the graphics cursor is a
// steady inverted cell. `showCursor` false leaves the cursor out whatever
// the page says (the screenshot of the page).
void renderPage(const Screen& screen,
                BlinkPhase phase,
                Frame& frame,
                bool showCursor = true);

// Whether anything on the page changes with the blink phase.
bool pageHasBlinkingCharacters(const Screen& screen);
bool pageHasBlinkingCursor(const Screen& screen);

// Nothing to see: every cell blank and, in the graphics mode, no pixel set.
bool pageIsBlank(const Screen& screen);

}  // namespace orvak
