/*
 * Checks a text and graphics screen by driving it with bytes, cursor moves, line ends, clears and
 * mode switches, then reading back its text, cursor, attributes, pixels and per-row change counts.
 * Tests build their own screen and rely on how a new one starts: in text mode with the cursor at
 * row 1, column 1. Text rows and columns count from 1, while bitmap coordinates count from 0 and
 * each text row covers 8 pixel rows. Rows 1 to 24 form the window that scrolls, and row 25 stays
 * put.
 */
#include "platform/core/Screen.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/core/Glyphs.h"

namespace orvak {
namespace {

void putText(Screen& screen, std::string_view text) {
  for (const char byte : text) {
    // Plain char may be signed; the cast keeps codes from 128 up in the range 128 to 255.
    screen.putByte(static_cast<std::uint8_t>(byte));
  }
}

// The rows whose change count moved, as a string of their numbers.
std::string rowsChanged(const Screen& screen,
                        const std::array<std::uint32_t, Screen::kRows>& was) {
  std::string rows;
  for (int row = 1; row <= Screen::kRows; ++row) {
    // Row numbers start at 1 but the array at 0, hence the shift by one.
    if (screen.rowChanges(row) != was[static_cast<std::size_t>(row - 1)]) {
      rows += (rows.empty() ? "" : " ") + std::to_string(row);
    }
  }
  return rows;
}

TEST(ScreenTest, EachChangeMovesTheCountsOfTheRowsItTouches) {
  using Change = void (*)(Screen&);
  struct Case {
    const char* name;
    ScreenMode mode;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    Change change;
    // Either the expected row numbers in ascending order, or the word "window" or "all", which the
    // check below swaps for the full list.
    const char* rows;
  };
  const std::string all = [] {
    std::string rows;
    for (int row = 1; row <= Screen::kRows; ++row) {
      rows += (row > 1 ? " " : "") + std::to_string(row);
    }
    return rows;
  }();
  // Cutting at the space as well as the number leaves "1 2 ... 24" with no trailing separator, the
  // form rowsChanged produces.
  const std::string window = all.substr(0, all.find(" 25"));
  const Case kCases[] = {
      {"a byte", ScreenMode::TextMode,
       [](Screen& s) {
         s.moveCursor(3, 7);
         s.putByte('A');
       },
       "3"},
      {"the editor's echo", ScreenMode::TextMode,
       [](Screen& s) { s.writeCell(5, 80, 'x'); }, "5"},
      {"a colour or the cursor alone", ScreenMode::TextMode,
       [](Screen& s) {
         s.setColor(Color::Yellow);
         s.moveCursor(9, 9);
         s.showCursor(true);
       },
       ""},
      {"a scroll", ScreenMode::TextMode,
       [](Screen& s) {
         // The screen is still blank here, so the scroll counts as a change to rows 1 to 24 even
         // though their text stays the same.
         s.moveCursor(Screen::kWindowRows, 1);
         s.endLine();
       },
       "window"},
      {"a clear", ScreenMode::TextMode, [](Screen& s) { s.clear(); }, "all"},
      {"a switch of mode", ScreenMode::TextMode,
       [](Screen& s) { s.setMode(ScreenMode::GraphicsMode); }, "all"},
      {"the mode in force", ScreenMode::GraphicsMode,
       [](Screen& s) { s.setMode(ScreenMode::GraphicsMode); }, ""},
      // A pixel under row 25 (pixel rows 192-199) and one under row 2.
      {"pixels", ScreenMode::GraphicsMode,
       [](Screen& s) {
         s.bitmap().set(639, 199);
         s.bitmap().set(0, 8);
       },
       "2 25"},
      {"a pixel set again", ScreenMode::GraphicsMode,
       [](Screen& s) { s.bitmap().set(5, 5, false); }, ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Screen screen;
    screen.setMode(c.mode);
    // The snapshot comes after setMode; taken earlier, the switch to graphics would itself show up
    // as a change to all rows.
    std::array<std::uint32_t, Screen::kRows> was{};
    for (int row = 1; row <= Screen::kRows; ++row) {
      was[static_cast<std::size_t>(row - 1)] = screen.rowChanges(row);
    }
    c.change(screen);
    // As a string_view the comparisons below look at the characters; comparing the raw pointer
    // with a literal would compare addresses.
    const std::string_view expected = c.rows;
    EXPECT_EQ(rowsChanged(screen, was), expected == "all"      ? all
                                        : expected == "window" ? window
                                                               : c.rows);
  }
}

TEST(ScreenTest, ColumnEightyLeavesTheCursorPendingUntilTheNextByte) {
  Screen screen;
  putText(screen, std::string(80, 'X'));
  EXPECT_EQ(screen.cursorRow(), 1);
  EXPECT_EQ(screen.cursorColumn(), Screen::kPendingWrapColumn);
  // A line end from the pending-wrap column only moves to the next row.
  screen.endLine();
  // Y takes column 1 of row 2, so the 79 Zs that follow end exactly at column 80 and leave the
  // wrap pending again.
  putText(screen, "Y");
  EXPECT_EQ(screen.rowText(2), "Y");
  // A byte at the pending-wrap column wraps first.
  putText(screen, std::string(79, 'Z'));
  putText(screen, "W");
  EXPECT_EQ(screen.rowText(3), "W");
}

// The first 23 line ends only move the cursor down. The 24th scrolls once: ROW 1 is lost, ROW 24
// moves to row 23 and row 24 becomes blank.
TEST(ScreenTest, EndingRow24ScrollsTheWindowAndNeverTouchesRow25) {
  Screen screen;
  for (int row = 1; row <= 24; ++row) {
    putText(screen, "ROW " + std::to_string(row));
    screen.endLine();
  }
  EXPECT_EQ(screen.cursorRow(), 24);
  EXPECT_EQ(screen.cursorColumn(), 1);
  EXPECT_EQ(screen.rowText(1), "ROW 2");
  EXPECT_EQ(screen.rowText(23), "ROW 24");
  EXPECT_EQ(screen.rowText(24), "");
  EXPECT_EQ(screen.rowText(25), "");
}

TEST(ScreenTest, ColourSetsTheAttributeBitsAndTheFillOfClearedCells) {
  struct Case {
    TextColor color;
    std::uint8_t attribute;
  };
  constexpr Case kCases[] = {
      {Color::LightGrey, 0x07},         {Color::Yellow, 0x0E},
      {Color::BrightWhite, 0x0F},       {blinking(Color::Red), 0x84},
      {blinking(Color::Magenta), 0x85}, {Color::Cyan, 0x03},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(colorNumber(c.color));
    Screen screen;
    screen.setColor(c.color);
    EXPECT_EQ(screen.attribute(), c.attribute);
    screen.clear();
    // The last cell of row 25 shows that a clear, unlike a scroll, reaches the bottom row.
    EXPECT_EQ(screen.cell(25, 80), (Cell{' ', c.attribute}));
  }
}

TEST(ScreenTest, ModeSwitchBlanksAndResetsButTheModeInForceChangesNothing) {
  Screen screen;
  screen.setColor(Color::LightMagenta);
  putText(screen, "KEEP");
  screen.setMode(ScreenMode::TextMode);
  EXPECT_EQ(screen.rowText(1), "KEEP");
  EXPECT_EQ(screen.color(), Color::LightMagenta);
  EXPECT_EQ(screen.cursorColumn(), 5);

  screen.setMode(ScreenMode::GraphicsMode);
  EXPECT_EQ(screen.rowText(1), "");
  EXPECT_EQ(screen.cursorRow(), 1);
  EXPECT_EQ(screen.cursorColumn(), 1);
  EXPECT_EQ(screen.lastPoint(), (Point{320, 100}));
  EXPECT_EQ(screen.bitmap().countSet(), 0);

  // Moved off the graphics starting point, so that a reset by the next switch would be noticed.
  screen.setLastPoint({5, 5});
  screen.setMode(ScreenMode::TextMode);
  EXPECT_EQ(screen.color(), Color::LightGrey);
  EXPECT_EQ(screen.lastPoint(), (Point{5, 5}));  // only graphics resets it
}

TEST(ScreenTest, GraphicsTextReplacesWholeCells) {
  Screen screen;
  screen.setMode(ScreenMode::GraphicsMode);
  // Fills text rows 1 and 2 across columns 1 to 15, so any pixel that text turns off can be seen.
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 120; ++x) {
      screen.bitmap().set(x, y);
    }
  }
  putText(screen, "A");
  // The ninth dump column belongs to the next cell and must stay set, while the unlit pixels of
  // the glyph's own 8x8 cell are cleared.
  EXPECT_EQ(screen.bitmap().dump(0, 0, 9, 8),
            "..##....#\n"
            ".####...#\n"
            "##..##..#\n"
            "##..##..#\n"
            "######..#\n"
            "##..##..#\n"
            "##..##..#\n"
            "........#\n");
  // Thirteen blanks clear the 104x8 pixels under them and nothing else.
  screen.moveCursor(2, 1);
  putText(screen, std::string(13, ' '));
  int set = 0;
  for (int y = 8; y < 16; ++y) {
    for (int x = 0; x < 120; ++x) {
      set += screen.bitmap().get(x, y) ? 1 : 0;
    }
  }
  // Of the 120 filled columns, 13 x 8 = 104 are blanked, leaving 16 x 8 = 128 pixels set.
  EXPECT_EQ(set, (120 - 104) * 8);
}

TEST(ScreenTest, GraphicsScrollMovesTheWindowPixelsAndKeepsTheBottomStrip) {
  Screen screen;
  screen.setMode(ScreenMode::GraphicsMode);
  screen.bitmap().set(10, 8);    // row 2 of text
  screen.bitmap().set(10, 3);    // row 1: lost
  screen.bitmap().set(10, 190);  // row 24: moves to row 23
  screen.bitmap().set(10, 195);  // under row 25: stays
  screen.moveCursor(24, 1);
  // Ending row 24 moves pixel rows 8 to 191 up by 8, so y = 8 lands on 0 and 190 on 182.
  screen.endLine();
  EXPECT_TRUE(screen.bitmap().get(10, 0));
  EXPECT_FALSE(screen.bitmap().get(10, 3));
  EXPECT_TRUE(screen.bitmap().get(10, 182));
  EXPECT_FALSE(screen.bitmap().get(10, 190));
  EXPECT_TRUE(screen.bitmap().get(10, 195));
  // Four pixels were set and one scrolled off the top; a total of three rules out stray copies.
  EXPECT_EQ(screen.bitmap().countSet(), 3);
}

}  // namespace
}  // namespace orvak
