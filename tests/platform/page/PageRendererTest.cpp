/*
 * Renders small Screen contents into a Frame and compares the pixels as text pictures, so a
 * failure shows the shape that came out. Tests fill a Screen through putText and its setters, call
 * renderPage with a BlinkPhase, then read a rectangle back with dump for text colours or dumpBits
 * for the graphics frame. Text mode gives 640 by 400 pixels in cells of 8 by 16, graphics mode 640
 * by 200 in cells of 8 by 8. The queries about blinking and blank pages take the Screen alone and
 * need no frame.
 */
#include "platform/page/PageRenderer.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/page/Palette.h"

namespace orvak {
namespace {

// One character per frame pixel: the palette number in hex ('0'-'f'), '?'
// for a colour outside the palette.
std::string dump(const Frame& frame, int x0, int y0, int width, int height) {
  std::string text;
  for (int y = y0; y < y0 + height; ++y) {
    for (int x = x0; x < x0 + width; ++x) {
      const std::uint32_t color = frame.at(x, y);
      char shown = '?';
      // Colours are matched by their exact RGB value, so a pixel that is slightly off shows as '?'
      // and not as the nearest colour.
      for (const Color number : kAllColors) {
        if (rgbOf(number) == color) {
          shown = "0123456789abcdef"[colorNumber(number)];
        }
      }
      text += shown;
    }
    text += '\n';
  }
  return text;
}

// The graphics frame as '#' (white) and '.' (black).
std::string dumpBits(const Frame& frame,
                     int x0,
                     int y0,
                     int width,
                     int height) {
  std::string text;
  for (int y = y0; y < y0 + height; ++y) {
    for (int x = x0; x < x0 + width; ++x) {
      // Anything other than the foreground value prints as '.', so a wrong colour here looks
      // black.
      text += frame.at(x, y) == kGraphicsForeground ? '#' : '.';
    }
    text += '\n';
  }
  return text;
}

void putText(Screen& screen, std::string_view text) {
  for (const char byte : text) {
    screen.putByte(static_cast<std::uint8_t>(byte));
  }
}

constexpr BlinkPhase kAllLit{true, true};

TEST(PageRendererTest, TextCellsAreGlyphsInTheirColourOnBlack) {
  Screen screen;
  screen.setColor(Color::Yellow);
  putText(screen, "A");
  screen.setColor(Color::LightBlue);
  putText(screen, "=");
  Frame frame;
  renderPage(screen, kAllLit, frame);
  // renderPage sizes the empty frame itself. Asserting stops the test here on a wrong size, before
  // dump reads pixels that would not exist.
  ASSERT_EQ(frame.widthPixels, 640);
  ASSERT_EQ(frame.heightPixels, 400);
  EXPECT_EQ(dump(frame, 0, 0, 16, 16),
            "0000000000000000\n"
            "0000000000000000\n"
            "000e000000000000\n"
            "00eee00000000000\n"
            "0ee0ee0000000000\n"
            "ee000ee009999990\n"
            "ee000ee000000000\n"
            "eeeeeee000000000\n"
            "ee000ee009999990\n"
            "ee000ee000000000\n"
            "ee000ee000000000\n"
            "ee000ee000000000\n"
            "0000000000000000\n"
            "0000000000000000\n"
            "0000000000000000\n"
            "0000000000000000\n");
  // Row 25, far from anything printed, is black.
  EXPECT_EQ(dump(frame, 632, 384, 8, 1), "00000000\n");
}

TEST(PageRendererTest, BlinkingCharactersVanishInTheDarkPhase) {
  Screen screen;
  screen.setColor(blinking(Color::Red));
  putText(screen, "I");
  // A steady letter beside the blinking one shows that the phase acts per cell and not on the
  // whole page.
  screen.setColor(Color::Red);
  putText(screen, "I");
  struct Case {
    bool charactersShown;
    std::string_view row;  // pixel row 5 of the two cells
  };
  constexpr Case kCases[] = {
      {true, "0004400000044000\n"},
      {false, "0000000000044000\n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.charactersShown);
    Frame frame;
    renderPage(screen, BlinkPhase{c.charactersShown, true}, frame);
    EXPECT_EQ(dump(frame, 0, 5, 16, 1), c.row);
  }
  EXPECT_TRUE(pageHasBlinkingCharacters(screen));
}

TEST(PageRendererTest, TextCursorIsAnUnderlineOrTheLowerHalfAndBlinks) {
  struct Case {
    std::string_view name;
    bool visible;
    bool insertShape;
    bool cursorShown;
    std::string_view cell;  // the 16 pixel rows of cell (1, 2), one char each
  };
  // '7' marks a row the cursor covers, '0' an empty one.
  constexpr Case kCases[] = {
      {"underline", true, false, true, "0000000000000077"},
      {"insert", true, true, true, "0000000077777777"},
      {"dark phase", true, false, false, "0000000000000000"},
      {"hidden", false, false, true, "0000000000000000"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Screen screen;
    // The blank moves the cursor to column 2, so the cell under test starts at x = 8.
    putText(screen, " ");
    screen.showCursor(c.visible, c.insertShape);
    Frame frame;
    renderPage(screen, BlinkPhase{true, c.cursorShown}, frame);
    std::string column;
    for (int y = 0; y < 16; ++y) {
      // The whole width of the cell is covered alike.
      const std::string row = dump(frame, 8, y, 8, 1);
      // Once the eight characters are known to be equal, the first can stand for the row in the
      // 16-character column compared below.
      EXPECT_EQ(row, std::string(8, row[0]) + "\n") << "row " << y;
      column += row[0];
    }
    EXPECT_EQ(column, c.cell);
  }
}

TEST(PageRendererTest, TextCursorTakesTheCellColourAndStaysOnColumn80) {
  Screen screen;
  screen.setColor(Color::LightGreen);
  putText(screen, std::string(80, '_'));
  // After 80 characters the cursor waits past the last column and has not wrapped yet. renderPage
  // still has to draw it on column 80, x = 632 to 639, and not outside the frame or on the next
  // row.
  ASSERT_EQ(screen.cursorColumn(), Screen::kPendingWrapColumn);
  screen.showCursor(true);
  Frame frame;
  renderPage(screen, kAllLit, frame);
  // The underline sits under the glyph of column 80 (its stroke is scan
  // line 13), in its light green; column 79 has only the glyph.
  EXPECT_EQ(dump(frame, 632, 12, 8, 4),
            "00000000\n"
            "aaaaaaaa\n"
            "aaaaaaaa\n"
            "aaaaaaaa\n");
  EXPECT_EQ(dump(frame, 624, 12, 8, 4),
            "00000000\n"
            "aaaaaaaa\n"
            "00000000\n"
            "00000000\n");
  // Only the cursor blinks on this page.
  EXPECT_FALSE(pageHasBlinkingCharacters(screen));
  EXPECT_TRUE(pageHasBlinkingCursor(screen));
}

TEST(PageRendererTest, GraphicsShowsTheBitmapWithTheCursorAsAnInvertedCell) {
  Screen screen;
  screen.setMode(ScreenMode::GraphicsMode);
  putText(screen, "-");
  // A drawn diagonal through the second cell.
  for (int i = 0; i < 8; ++i) {
    // Pixels (8,0) to (15,7), set straight in the bitmap, check that a drawing beside the cursor's
    // cell is left alone while the '-' inside it is inverted.
    screen.bitmap().set(8 + i, i);
  }
  struct Case {
    std::string_view name;
    bool visible;
    bool insertShape;
    std::string_view cells;
  };
  constexpr Case kCases[] = {
      {"no cursor", false, false,
       "........#.......\n"
       ".........#......\n"
       "..........#.....\n"
       "######.....#....\n"
       "............#...\n"
       ".............#..\n"
       "..............#.\n"
       "...............#\n"},
      {"whole cell", true, false,
       "#########.......\n"
       "########.#......\n"
       "########..#.....\n"
       "......##...#....\n"
       "########....#...\n"
       "########.....#..\n"
       "########......#.\n"
       "########.......#\n"},
      {"lower half", true, true,
       "........#.......\n"
       ".........#......\n"
       "..........#.....\n"
       "######.....#....\n"
       "########....#...\n"
       "########.....#..\n"
       "########......#.\n"
       "########.......#\n"},
  };
  // The cursor stays on the first cell: move it back there.
  screen.moveCursor(1, 1);
  // One screen serves the three cases. Inverting must happen in the frame: if it changed the
  // bitmap, the whole-cell case would leave its mark in the lower-half picture after it.
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    screen.showCursor(c.visible, c.insertShape);
    Frame frame;
    // The graphics cursor does not blink: the dark phase changes nothing.
    renderPage(screen, BlinkPhase{true, false}, frame);
    ASSERT_EQ(frame.heightPixels, 200);
    EXPECT_EQ(dumpBits(frame, 0, 0, 16, 8), c.cells);
  }
  // The last case left the cursor visible, so the answer here comes from the graphics mode.
  EXPECT_FALSE(pageHasBlinkingCursor(screen));
}

TEST(PageRendererTest, ScreenshotLeavesTheCursorOut) {
  Screen screen;
  screen.showCursor(true);
  Frame frame;
  // Rows 14 and 15 are where the underline would be drawn; the last argument keeps it out though
  // the screen has its cursor on.
  renderPage(screen, kAllLit, frame, /*showCursor=*/false);
  EXPECT_EQ(dump(frame, 0, 14, 8, 2), "00000000\n00000000\n");
}

TEST(PageRendererTest, BlankPagesAreThoseWithNothingToSee) {
  struct Case {
    std::string_view name;
    ScreenMode mode;
    std::string_view text;
    Color color;
    bool drawPixel;
    bool blank;
  };
  // clang-format off
  constexpr Case kCases[] = {
      {"empty text page", ScreenMode::TextMode,     "",     Color::LightGrey, false, true},
      {"blanks only",     ScreenMode::TextMode,     "    ", Color::LightGrey, false, true},
      {"a letter",        ScreenMode::TextMode,     "X",    Color::LightGrey, false, false},
      {"black on black",  ScreenMode::TextMode,     "X",    Color::Black,     false, true},
      {"empty bitmap",    ScreenMode::GraphicsMode, "",     Color::LightGrey, false, true},
      {"a drawn pixel",   ScreenMode::GraphicsMode, "",     Color::LightGrey, true,  false},
      {"graphics text",   ScreenMode::GraphicsMode, "X",    Color::LightGrey, false, false},
  };
  // clang-format on
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Screen screen;
    screen.setMode(c.mode);
    // Blankness is judged by what can be seen: a black X counts as blank in text mode. The
    // graphics rows leave the colour unset, so their table entry is just a filler.
    if (c.mode == ScreenMode::TextMode) {
      screen.setColor(c.color);
    }
    putText(screen, c.text);
    if (c.drawPixel) {
      screen.bitmap().set(300, 150);
    }
    EXPECT_EQ(pageIsBlank(screen), c.blank);
  }
}

}  // namespace
}  // namespace orvak
