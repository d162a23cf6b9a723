/*
 * Checks finalPageText, which turns a Screen into one string of colour codes, characters and line
 * ends. The tests fill a Screen byte by byte or through its bitmap, then compare the string or
 * search it. Readable tags take the place of terminal codes, so an expected string shows where
 * each code goes.
 */
#include "platform/terminal/FinalPage.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/page/PageView.h"
#include "platform/text/CodePage437.h"

namespace orvak {
namespace {

ColorCodes readableCodes() {
  ColorCodes codes;
  codes.reset = "<0>";
  for (int color = 0; color < 16; ++color) {
    // The tag carries the colour's number: Yellow gives <c14>, Red <c4>.
    codes.colors[static_cast<std::size_t>(color)] =
        "<c" + std::to_string(color) + ">";
  }
  codes.blink = "<blink>";
  return codes;
}

void print(Screen& screen, std::string_view text) {
  for (const char byte : text) {
    // Where char is signed, the cast makes \xB0 arrive as 176, not as a negative number.
    screen.putByte(static_cast<std::uint8_t>(byte));
  }
}

// A death ending's last rows: the lead-in, a blank row, the blinking
// banner and the prompt after it.
void endingRows(Screen& screen) {
  screen.setColor(Color::Yellow);
  print(screen, "THIS IS:");
  screen.endLine();
  screen.endLine();
  screen.setColor(blinking(Color::Red));
  print(screen, "THE END");
  screen.setColor(Color::LightGrey);
  print(screen, "  ?");
  screen.endLine();
}

TEST(FinalPageTest, RowsKeepTheirColoursAndBlinkDownToTheCursor) {
  const CodePage437 codePage;
  const PageView view(codePage, true);
  Screen screen;
  endingRows(screen);
  // The two blanks before the question mark stay in the banner's run; grey starts only at the
  // mark.
  EXPECT_EQ(finalPageText(screen, view, readableCodes()),
            "<0><c14>THIS IS:<0>\r\n"
            "\r\n"
            "<0><c4><blink>THE END  <0><c7>?<0>\r\n");
}

// On the page's own black, every cell: blanks too, out to the painted
// width, and a row longer than it whole.
TEST(FinalPageTest, EveryCellGetsThePagesBlackWhereItCanBeSet) {
  const CodePage437 codePage;
  const PageView view(codePage, true);
  Screen screen;
  endingRows(screen);
  print(screen, "A LONGER ROW OF TEXT");
  ColorCodes codes = readableCodes();
  codes.background = "<b>";
  codes.paintedColumns = 12;
  // Each run sets <b> again after its reset. "THIS IS:" has 8 cells, so 4 blanks fill it to 12;
  // the 20-cell row gets none.
  EXPECT_EQ(finalPageText(screen, view, codes),
            "<0><b><0><c14><b>THIS IS:    <0>\r\n"
            "<0><b>            <0>\r\n"
            "<0><b><0><c4><blink><b>THE END  <0><c7><b>?  <0>\r\n"
            "<0><b><0><c7><b>A LONGER ROW OF TEXT<0>\r\n");
}

TEST(FinalPageTest, AnUnfinishedRowIsPrintedAndAnEmptyPageIsNothing) {
  const CodePage437 codePage;
  const PageView view(codePage, true);
  Screen screen;
  EXPECT_EQ(finalPageText(screen, view, readableCodes()), "");
  screen.endLine();
  print(screen, "\xB0");
  EXPECT_EQ(finalPageText(screen, view, readableCodes()),
            "\r\n<0><c7>\u2591<0>\r\n");
}

TEST(FinalPageTest, ADrawingInRow25IsPrintedToo) {
  // The title's horizon reaches the bitmap's last pixel rows, 192-199.
  const CodePage437 codePage;
  const PageView view(codePage, true);
  Screen screen;
  screen.setMode(ScreenMode::GraphicsMode);
  // With 8 pixel rows to a text row, 199 / 8 = 24 counted from zero, so this pixel lies in row 25,
  // at the lower left of its first cell: U+2840.
  screen.bitmap().set(0, 199);
  const std::string text = finalPageText(screen, view, readableCodes());
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 25) << text;
  EXPECT_NE(text.rfind("\u2840"), std::string::npos) << text;
}

}  // namespace
}  // namespace orvak
