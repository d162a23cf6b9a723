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
    codes.colors[static_cast<std::size_t>(color)] =
        "<c" + std::to_string(color) + ">";
  }
  codes.blink = "<blink>";
  return codes;
}

void print(Screen& screen, std::string_view text) {
  for (const char byte : text) {
    screen.putByte(static_cast<std::uint8_t>(byte));
  }
}

TEST(FinalPageTest, RowsKeepTheirColoursAndBlinkDownToTheCursor) {
  const CodePage437 codePage;
  const PageView view(codePage, true);
  Screen screen;
  screen.setColor(Color::Yellow);
  print(screen, "THIS IS:");
  screen.endLine();
  screen.endLine();
  screen.setColor(blinking(Color::Red));
  print(screen, "THE END");
  screen.setColor(Color::LightGrey);
  print(screen, "  ?");
  screen.endLine();
  EXPECT_EQ(finalPageText(screen, view, readableCodes()),
            "<0><c14>THIS IS:<0>\r\n"
            "\r\n"
            "<0><c4><blink>THE END  <0><c7>?<0>\r\n");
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
  screen.bitmap().set(0, 199);
  const std::string text = finalPageText(screen, view, readableCodes());
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 25) << text;
  EXPECT_NE(text.rfind("\u2840"), std::string::npos) << text;
}

}  // namespace
}  // namespace orvak
