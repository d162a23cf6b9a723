#include "platform/page/PageView.h"

#include <gtest/gtest.h>

#include "platform/core/Raster.h"
#include "platform/text/CodePage437.h"

namespace orvak {
namespace {

void print(Screen& screen, std::string_view text) {
  for (const char byte : text) {
    screen.putByte(static_cast<std::uint8_t>(byte));
  }
}

// Rows `first` to `last` as the terminal shows them, one line each.
std::string shownRows(const PageView& view,
                      const Screen& screen,
                      int first,
                      int last) {
  std::string text;
  for (int row = first; row <= last; ++row) {
    text += view.rowText(screen, row) + "\n";
  }
  return text;
}

void horizontalLine(Bitmap& bitmap, int x0, int x1, int y) {
  for (int x = x0; x <= x1; ++x) {
    bitmap.set(x, y);
  }
}

TEST(PageViewTest, BrailleDotsAreTheOrOfEachFourByTwoBlock) {
  struct Case {
    int x;
    int y;
    std::uint8_t dots;
  };
  // One pixel in each block of the cell at row 1, column 1.
  constexpr Case kCases[] = {
      {0, 0, 0x01}, {3, 1, 0x01}, {0, 2, 0x02}, {2, 5, 0x04}, {1, 7, 0x40},
      {4, 0, 0x08}, {7, 3, 0x10}, {5, 4, 0x20}, {6, 6, 0x80},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "pixel " << c.x << "," << c.y);
    Bitmap bitmap;
    bitmap.set(c.x, c.y);
    EXPECT_EQ(brailleDots(bitmap, 1, 1), c.dots);
    EXPECT_EQ(brailleDots(bitmap, 1, 2), 0);
  }
}

TEST(PageViewTest, GraphicsCellsShowGlyphsBrailleOrBlanks) {
  const CodePage437 codePage;
  const PageView view(codePage, true);
  Screen screen;
  screen.setMode(ScreenMode::GraphicsMode);
  print(screen, "SHIP");
  // A line along the foot of row 1 beside the text, one through row 2.
  horizontalLine(screen.bitmap(), 40, 55, 7);
  horizontalLine(screen.bitmap(), 0, 39, 12);
  // The outline of a box over rows 3 and 4, columns 2 to 4.
  horizontalLine(screen.bitmap(), 8, 31, 16);
  horizontalLine(screen.bitmap(), 8, 31, 31);
  for (int y = 16; y <= 31; ++y) {
    screen.bitmap().set(8, y);
    screen.bitmap().set(31, y);
  }
  EXPECT_EQ(shownRows(view, screen, 1, 5),
            "SHIP \u28C0\u28C0\n"
            "\u2824\u2824\u2824\u2824\u2824\n"
            " \u284F\u2809\u28B9\n"
            " \u28C7\u28C0\u28F8\n"
            "\n");
  const ShownCell letter = view.cell(screen, 1, 1);
  EXPECT_EQ(letter, (ShownCell{U'S', PageView::kGraphicsColor}));
}

TEST(PageViewTest, InWordsThePictureIsItsLineOnTheMiddleRow) {
  const CodePage437 codePage;
  const PageView view(codePage, true, PictureStyle::Words);
  Screen screen;
  screen.setMode(ScreenMode::GraphicsMode);
  screen.describePicture("A BOX");
  print(screen, "SHIP");
  // A box from row 12 to row 14, its middle row crossed by the words.
  drawBox(screen.bitmap(), Point{200, 88}, Point{440, 111});
  const std::string words = std::string(32, ' ') + "[PICTURE: A BOX]\n";
  EXPECT_EQ(shownRows(view, screen, 1, 1), "SHIP\n");
  EXPECT_EQ(shownRows(view, screen, 12, 14), "\n" + words + "\n");
  // Text on the middle row stays where it is.
  screen.moveCursor(PageView::kWordsRow, 40);
  print(screen, "ZZ");
  EXPECT_EQ(shownRows(view, screen, 13, 13),
            std::string(32, ' ') + "[PICTURZZ A BOX]\n");
  // With no description there are no words.
  screen.describePicture("");
  EXPECT_EQ(shownRows(view, screen, 13, 13), std::string(39, ' ') + "ZZ\n");
}

TEST(PageViewTest, ALetterDrawnOverShowsAsBraille) {
  const CodePage437 codePage;
  const PageView view(codePage, true);
  Screen screen;
  screen.setMode(ScreenMode::GraphicsMode);
  print(screen, "S");
  ASSERT_TRUE(cellShowsGlyph(screen.bitmap(), 1, 1, 'S'));
  screen.bitmap().set(7, 7);
  EXPECT_FALSE(cellShowsGlyph(screen.bitmap(), 1, 1, 'S'));
  const std::uint8_t dots = brailleDots(screen.bitmap(), 1, 1);
  EXPECT_NE(dots & 0x80, 0);
  EXPECT_EQ(view.cell(screen, 1, 1).character, kBrailleBase + dots);
  // Printing the letter again puts its glyph back whole.
  screen.moveCursor(1, 1);
  print(screen, "S");
  EXPECT_EQ(view.cell(screen, 1, 1).character, U'S');
}

TEST(PageViewTest, TextCellsCarryColourAndBlink) {
  const CodePage437 codePage;
  const PageView view(codePage, true);
  Screen screen;
  screen.setColor(blinking(Color::Red));
  print(screen, "E");
  screen.setColor(Color::Yellow);
  print(screen, "\xB0");
  EXPECT_EQ(view.cell(screen, 1, 1), (ShownCell{U'E', blinking(Color::Red)}));
  EXPECT_EQ(view.cell(screen, 1, 2), (ShownCell{U'\u2591', Color::Yellow}));
}

TEST(PageViewTest, ControlBytesAreDrawnFromTheirGlyphs) {
  const CodePage437 codePage;
  const PageView view(codePage, true);
  Screen screen;
  print(screen, "\x01\x1B");
  // Never a control code sent to the terminal: the smiling face and the
  // arrow come out as the braille of their PC glyphs.
  for (const int column : {1, 2}) {
    const char32_t shown = view.cell(screen, 1, column).character;
    EXPECT_GT(shown, kBrailleBase);
    EXPECT_LE(shown, kBrailleBase + 0xFF);
  }
}

TEST(PageViewTest, AsciiTerminalsGetPlainStandIns) {
  const CodePage437 codePage;
  const PageView view(codePage, false);
  Screen screen;
  screen.setMode(ScreenMode::GraphicsMode);
  print(screen, "A\xB0");
  screen.bitmap().set(16, 0);                  // column 3: one dot
  horizontalLine(screen.bitmap(), 24, 31, 0);  // column 4: four dots
  horizontalLine(screen.bitmap(), 24, 31, 2);
  horizontalLine(screen.bitmap(), 32, 39, 0);  // column 5: six dots
  horizontalLine(screen.bitmap(), 32, 39, 2);
  horizontalLine(screen.bitmap(), 32, 39, 4);
  EXPECT_EQ(shownRows(view, screen, 1, 1), "A?'-#\n");
}

TEST(PageViewTest, ThePageAsTextEndsAtItsLastRowWithAnythingOnIt) {
  const CodePage437 codePage;
  const PageView view(codePage, true);
  Screen screen;
  EXPECT_EQ(view.pageText(screen), "");
  // Blank rows inside the page stay; those below the last text go.
  print(screen, "A SHIP  ");
  screen.moveCursor(3, 5);
  print(screen, "\x9C");
  EXPECT_EQ(view.pageText(screen), "A SHIP\n\n    \u00A3\n");
  screen.describePicture("A STARSHIP");
  EXPECT_EQ(view.pageText(screen),
            "A SHIP\n\n    \u00A3\n[PICTURE: A STARSHIP]\n");
}

}  // namespace
}  // namespace orvak
