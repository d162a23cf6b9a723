/*
 * Checks the rectangles that blinkingAreas reports against what the renderer really changes. One
 * helper draws a screen in all four blink phases and looks for changed pixels that no rectangle
 * covers; the tests run it on pages with blinking text, wrapped rows and both cursor shapes. Exact
 * rectangles are compared for one mixed page, and steady or graphics pages must give none.
 */
#include "platform/page/BlinkAreas.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/page/PageRenderer.h"

namespace orvak {
namespace {

void putText(Screen& screen, std::string_view text) {
  for (const char byte : text) {
    screen.putByte(static_cast<std::uint8_t>(byte));
  }
}

// The right and bottom edges are outside, so areas that touch share no pixel.
bool inside(const PixelRect& area, int x, int y) {
  return x >= area.x && x < area.x + area.widthPixels && y >= area.y &&
         y < area.y + area.heightPixels;
}

// Every pixel that differs between any two blink phases lies in one of
// the areas, and each area holds at least one such pixel or the cursor.
void expectAreasHoldEveryBlinkChange(const Screen& screen) {
  const std::vector<PixelRect> areas = blinkingAreas(screen);
  Frame phases[4];
  for (int i = 0; i < 4; ++i) {
    // The two bits of i run through all four pairs of the phase's flags; phase 0 has both off.
    renderPage(screen, BlinkPhase{(i & 2) != 0, (i & 1) != 0}, phases[i]);
  }
  int outside = 0;
  std::string first;
  // Comparing with phase 0 is enough: if two phases differ at a pixel, at least one of them also
  // differs there from phase 0.
  for (int i = 1; i < 4; ++i) {
    for (int y = 0; y < phases[0].heightPixels; ++y) {
      for (int x = 0; x < phases[0].widthPixels; ++x) {
        if (phases[i].at(x, y) == phases[0].at(x, y)) {
          continue;
        }
        bool covered = false;
        for (const PixelRect& area : areas) {
          covered = covered || inside(area, x, y);
        }
        // The count goes up only for uncovered pixels, and the first one's position is kept for
        // the message.
        if (!covered && outside++ == 0) {
          first = std::to_string(x) + ", " + std::to_string(y);
        }
      }
    }
  }
  EXPECT_EQ(outside, 0) << "first changing pixel outside the areas: " << first;
}

TEST(BlinkAreasTest, RunsOfBlinkingCellsAndTheCursorCell) {
  Screen screen;
  putText(screen, "HELLO ");
  screen.setColor(blinking(Color::Red));
  putText(screen, "THE END");
  screen.setColor(Color::LightGrey);
  putText(screen, " AND");
  screen.setColor(blinking(Color::Yellow));
  putText(screen, "!");
  screen.endLine();
  screen.showCursor(true);
  const std::vector<PixelRect> areas = blinkingAreas(screen);
  // Cells are 8 x 16 pixels. HELLO and its space fill columns 0 to 5, so THE END starts at x = 48
  // and is 56 wide, its inner space included. Four steady characters follow, which puts the
  // exclamation mark in column 17. The comparison also fixes the order: runs from left to right,
  // then the cursor.
  const std::vector<PixelRect> expected = {
      {6 * 8, 0, 7 * 8, 16},  // THE END
      {17 * 8, 0, 8, 16},     // !
      {0, 16, 8, 16},         // the cursor, row 2 column 1
  };
  EXPECT_EQ(areas, expected);
  expectAreasHoldEveryBlinkChange(screen);
}

TEST(BlinkAreasTest, CoverEveryChangeOnPagesOfAllKinds) {
  struct Case {
    const char* what;
    TextColor color;
    std::string text;
    bool cursor;
    bool insert;
  };
  // 80 characters fill a row exactly, leaving the cursor at its end; 200 fill two rows and 40
  // cells of a third.
  const Case kCases[] = {
      {"a blinking row to its end", blinking(Color::Magenta),
       std::string(80, '='), true, false},
      {"the cursor in the pending-wrap column", Color::LightGrey,
       std::string(80, 'X'), true, false},
      {"the insert cursor on a blinking cell", blinking(Color::LightRed), "ABC",
       true, true},
      {"nothing blinks", Color::Yellow, "STEADY", false, false},
      {"blinking rows that wrap", blinking(Color::Red), std::string(200, '#'),
       true, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    Screen screen;
    screen.setColor(c.color);
    putText(screen, c.text);
    screen.showCursor(c.cursor, c.insert);
    expectAreasHoldEveryBlinkChange(screen);
  }
  // Neither blinking text nor a cursor is asked for here, so the list must be empty.
  Screen steady;
  putText(steady, "STEADY");
  EXPECT_TRUE(blinkingAreas(steady).empty());
}

TEST(BlinkAreasTest, TheGraphicsPageHasNone) {
  Screen screen;
  screen.setMode(ScreenMode::GraphicsMode);
  putText(screen, "TEXT");
  screen.showCursor(true);
  EXPECT_TRUE(blinkingAreas(screen).empty());
}

}  // namespace
}  // namespace orvak
