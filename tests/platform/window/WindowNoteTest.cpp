/*
 * Checks where a short text note lands in a window and how its image is drawn. The first test
 * letterboxes each window size and compares the note's rectangle with one worked out by hand. The
 * second checks the whole-number glyph scale, then samples a drawn note back into text rows.
 */
#include "platform/window/WindowNote.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/page/Palette.h"

namespace orvak {
namespace {

TEST(WindowNoteTest, GoesInTheMarginWhereOneHoldsItElseOverThePageFoot) {
  struct Case {
    const char* what;
    WindowSize window;
    WindowSize note;
    // Left, top, width and height in window pixels; the size stays that of the note.
    PixelRect placed;
  };
  // At 1366x768 the 4:3 picture is 1024 wide, leaving 171 columns each side: a 128-wide note
  // starts at 1195 + 21 = 1216, but a 200-wide one does not fit. At 640x519 the picture ends at
  // row 499, so the note over its foot starts at 459, not at 479.
  constexpr Case kCases[] = {
      {"a tall window: centred in the margin below",
       {800, 800},
       {160, 40},
       {320, 730, 160, 40}},
      {"a full screen of 16:9: at the foot of the margin beside",
       {1366, 768},
       {128, 40},
       {1216, 728, 128, 40}},
      {"a margin too narrow for it: over the page's foot",
       {1366, 768},
       {200, 40},
       {583, 728, 200, 40}},
      {"an exact 4:3 window: over the page's foot",
       {1280, 960},
       {336, 40},
       {472, 920, 336, 40}},
      {"a margin below one row too low",
       {640, 519},
       {100, 40},
       {270, 459, 100, 40}},
      {"a note wider than the window starts at its left edge",
       {160, 120},
       {200, 20},
       {0, 100, 200, 20}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const PixelRect picture =
        letterbox(c.window.widthPixels, c.window.heightPixels);
    EXPECT_EQ(notePlacement(c.window, picture, c.note), c.placed);
  }
}

TEST(WindowNoteTest, IsThePcTextInGreyOnBlackAtThePagesSize) {
  EXPECT_EQ(noteGlyphScale(letterbox(640, 480)), 1);
  // The scale rounds down: 768 / 480 is 1.6, giving 1.
  EXPECT_EQ(noteGlyphScale(letterbox(1366, 768)), 1);
  EXPECT_EQ(noteGlyphScale(letterbox(1280, 960)), 2);
  // A picture smaller than the page still gets scale 1, never 0.
  EXPECT_EQ(noteGlyphScale(letterbox(160, 120)), 1);

  const Frame note = noteImage("Hi", 2);
  // Two glyphs of 8x16 and half a glyph each side, an eighth above and
  // below, all twice over.
  EXPECT_EQ(note.widthPixels, (2 * 8 + 8) * 2);
  EXPECT_EQ(note.heightPixels, (16 + 4) * 2);
  std::string rows;
  // Steps of 2 match the scale, so one pixel stands for each 2x2 block.
  for (int y = 0; y < note.heightPixels; y += 2) {
    for (int x = 0; x < note.widthPixels; x += 2) {
      const std::uint32_t pixel = note.at(x, y);
      // Checked here because any other colour would pass as a dot below.
      EXPECT_TRUE(pixel == rgbOf(Color::Black) ||
                  pixel == rgbOf(Color::LightGrey));
      rows += pixel == rgbOf(Color::LightGrey) ? '#' : '.';
    }
    rows += '\n';
  }
  // The PC's H and i, one pixel of the note for each of the glyph's.
  EXPECT_EQ(rows,
            "........................\n"
            "........................\n"
            "........................\n"
            "........................\n"
            "....##...##....##.......\n"
            "....##...##....##.......\n"
            "....##...##.............\n"
            "....##...##...###.......\n"
            "....#######....##.......\n"
            "....##...##....##.......\n"
            "....##...##....##.......\n"
            "....##...##....##.......\n"
            "....##...##....##.......\n"
            "....##...##...####......\n"
            "........................\n"
            "........................\n"
            "........................\n"
            "........................\n"
            "........................\n"
            "........................\n");
}

}  // namespace
}  // namespace orvak
