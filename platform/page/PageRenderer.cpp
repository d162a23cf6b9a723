/*
 * Paints a Screen into a Frame of 0xRRGGBB pixels, and tells from the same cells whether the
 * picture depends on the blink phase or shows nothing at all. renderPage sizes the frame for the
 * screen's mode and then hands over to one painter per mode, which covers the whole page first and
 * lays the cursor on top. The text painter follows the blink phase, while the graphics painter
 * takes none. Nothing is kept between calls, so the frame holds the whole result.
 */
#include "platform/page/PageRenderer.h"

#include <algorithm>

#include "platform/core/Glyphs.h"
#include "platform/page/Palette.h"

namespace orvak {

namespace {

constexpr int kCellWidthPixels = 8;

// The cell the visible cursor sits on: in the pending-wrap column it stays
// on column 80.
int cursorColumnCell(const Screen& screen) {
  return std::clamp(screen.cursorColumn(), 1, Screen::kColumns);
}

// A glyph with some pixel set, in a colour that differs from the
// background (black on black shows nothing).
bool cellShowsSomething(const Cell& cell) {
  const auto glyph = glyph8x16(cell.byte);
  return cell.color().color != cell.background() &&
         std::any_of(glyph.begin(), glyph.end(),
                     [](std::uint8_t bits) { return bits != 0; });
}

int cursorRowCell(const Screen& screen) {
  // Held to the page because the result picks both a cell and pixel lines.
  return std::clamp(screen.cursorRow(), 1, Screen::kRows);
}

void renderText(const Screen& screen,
                BlinkPhase phase,
                Frame& frame,
                bool showCursor) {
  for (int row = 1; row <= Screen::kRows; ++row) {
    for (int column = 1; column <= Screen::kColumns; ++column) {
      const Cell& cell = screen.cell(row, column);
      const TextColor color = cell.color();
      const std::uint32_t background = rgbOf(cell.background());
      const bool hidden = color.blinks() && !phase.charactersShown;
      // A character in its dark phase is painted in its background colour rather than skipped,
      // since a reused frame still holds the pixels of the rendering before.
      const std::uint32_t foreground = hidden ? background : rgbOf(color.color);
      const auto glyph = glyph8x16(cell.byte);
      const int x0 = (column - 1) * kCellWidthPixels;
      const int y0 = (row - 1) * kTextCellHeightPixels;
      for (int y = 0; y < kTextCellHeightPixels; ++y) {
        std::uint32_t* out = &frame.pixels[static_cast<std::size_t>(
            (y0 + y) * frame.widthPixels + x0)];
        for (int x = 0; x < kCellWidthPixels; ++x) {
          // Bit 7 of a glyph byte is the leftmost pixel: a byte of 0xC0 lights x = 0 and 1.
          out[x] = (glyph[static_cast<std::size_t>(y)] & (0x80 >> x)) != 0
                       ? foreground
                       : background;
        }
      }
    }
  }
  if (!showCursor || !screen.cursorVisible() || !phase.cursorShown) {
    return;
  }
  // The card draws the cursor in the foreground colour of the cell under
  // it, over the glyph.
  const int row = cursorRowCell(screen);
  const int column = cursorColumnCell(screen);
  // Taken from the cell, not from the blinked foreground above, so the cursor keeps its colour
  // while a blinking character under it is hidden.
  const std::uint32_t color = rgbOf(screen.cell(row, column).color().color);
  const int lines =
      screen.cursorInsertShape() ? kInsertCursorLines : kUnderlineCursorLines;
  const int x0 = (column - 1) * kCellWidthPixels;
  const int y0 = row * kTextCellHeightPixels - lines;
  for (int y = y0; y < y0 + lines; ++y) {
    for (int x = x0; x < x0 + kCellWidthPixels; ++x) {
      frame.pixels[static_cast<std::size_t>(y * frame.widthPixels + x)] = color;
    }
  }
}

void renderGraphics(const Screen& screen, Frame& frame, bool showCursor) {
  const Bitmap& bitmap = screen.bitmap();
  for (int y = 0; y < Bitmap::kHeightPixels; ++y) {
    for (int x = 0; x < Bitmap::kWidthPixels; ++x) {
      frame.pixels[static_cast<std::size_t>(y * frame.widthPixels + x)] =
          bitmap.get(x, y) ? kGraphicsForeground : kGraphicsBackground;
    }
  }
  if (!showCursor || !screen.cursorVisible()) {
    return;
  }
  const int lines = screen.cursorInsertShape() ? kGraphicsInsertCursorLines
                                               : kGraphicsCellHeightPixels;
  const int x0 = (cursorColumnCell(screen) - 1) * kCellWidthPixels;
  const int y1 = cursorRowCell(screen) * kGraphicsCellHeightPixels;
  for (int y = y1 - lines; y < y1; ++y) {
    for (int x = x0; x < x0 + kCellWidthPixels; ++x) {
      std::uint32_t& pixel =
          frame.pixels[static_cast<std::size_t>(y * frame.widthPixels + x)];
      // The loop over the bitmap has just left one of the two colours in every pixel, so this swap
      // is a full inversion. It must run after that loop.
      pixel = pixel == kGraphicsForeground ? kGraphicsBackground
                                           : kGraphicsForeground;
    }
  }
}

}  // namespace

void renderPage(const Screen& screen,
                BlinkPhase phase,
                Frame& frame,
                bool showCursor) {
  const bool text = screen.mode() == ScreenMode::TextMode;
  frame.widthPixels = Frame::kWidthPixels;
  frame.heightPixels =
      text ? Frame::kTextHeightPixels : Frame::kGraphicsHeightPixels;
  // resize keeps the old pixels of a reused frame, so both painters have to write every pixel. The
  // width must be set before they run, as they index rows with it.
  frame.pixels.resize(
      static_cast<std::size_t>(frame.widthPixels * frame.heightPixels));
  if (text) {
    renderText(screen, phase, frame, showCursor);
  } else {
    renderGraphics(screen, frame, showCursor);
  }
}

bool pageHasBlinkingCharacters(const Screen& screen) {
  if (screen.mode() != ScreenMode::TextMode) {
    return false;
  }
  for (int row = 1; row <= Screen::kRows; ++row) {
    for (int column = 1; column <= Screen::kColumns; ++column) {
      const Cell& cell = screen.cell(row, column);
      // A blinking blank looks the same in both phases.
      if (cell.color().blinks() && cellShowsSomething(cell)) {
        return true;
      }
    }
  }
  return false;
}

bool pageHasBlinkingCursor(const Screen& screen) {
  // The same conditions under which renderText lets the phase decide about the cursor, apart from
  // its showCursor argument.
  return screen.mode() == ScreenMode::TextMode && screen.cursorVisible();
}

bool pageIsBlank(const Screen& screen) {
  if (screen.mode() == ScreenMode::GraphicsMode) {
    // The text of the graphics mode is drawn into the bitmap.
    return screen.bitmap().countSet() == 0;
  }
  for (int row = 1; row <= Screen::kRows; ++row) {
    for (int column = 1; column <= Screen::kColumns; ++column) {
      // The phase plays no part, so blinking text counts as something to see even while it is
      // dark. The cursor is not counted.
      if (cellShowsSomething(screen.cell(row, column))) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace orvak
