#include "platform/terminal/PageLayout.h"

#include <gtest/gtest.h>

#include "platform/page/PageView.h"
#include "platform/text/CodePage437.h"

namespace orvak {
namespace {

TEST(PageLayoutTest, CentredWhereTheTerminalIsLargerAndAViewInOneRowLess) {
  struct Case {
    int terminalRows;
    int terminalColumns;
    int cursorRow;
    std::optional<PageLayout> layout;  // top, left, first row, rows
  };
  const Case kCases[] = {
      {25, 80, 1, PageLayout{0, 0, 1, 25}},
      {25, 80, 24, PageLayout{0, 0, 1, 25}},
      // One row short: rows 1-24, wherever the cursor is in the text
      // window; row 25 is the one out of view.
      {24, 80, 1, PageLayout{0, 0, 1, 24}},
      {24, 80, 24, PageLayout{0, 0, 1, 24}},
      {24, 120, 12, PageLayout{0, 20, 1, 24}},
      // Larger: the spare rows and columns split, the odd one below and
      // to the right.
      {30, 100, 5, PageLayout{2, 10, 1, 25}},
      {26, 81, 5, PageLayout{0, 0, 1, 25}},
      {51, 213, 24, PageLayout{13, 66, 1, 25}},
      // Too small.
      {23, 80, 1, std::nullopt},
      {24, 79, 1, std::nullopt},
      {0, 0, 1, std::nullopt},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message()
                 << c.terminalRows << "x" << c.terminalColumns
                 << ", cursor row " << c.cursorRow);
    EXPECT_EQ(pageLayout(c.terminalRows, c.terminalColumns, c.cursorRow),
              c.layout);
  }
}

TEST(PageLayoutTest, APageCellLandsOnItsTerminalCell) {
  const PageLayout layout = *pageLayout(30, 100, 1);
  EXPECT_EQ(layout.terminalRow(1), 2);
  EXPECT_EQ(layout.terminalColumn(1), 10);
  EXPECT_EQ(layout.terminalRow(25), 26);
  EXPECT_EQ(layout.terminalColumn(80), 89);
}

TEST(PageLayoutTest, ARowOutOfViewIsMarkedOnlyWhileItShowsSomething) {
  const CodePage437 codePage;
  const PageView view(codePage, true);
  const PageLayout whole = *pageLayout(25, 80, 1);
  const PageLayout short24 = *pageLayout(24, 80, 1);
  Screen screen;
  screen.setMode(ScreenMode::GraphicsMode);
  EXPECT_FALSE(rowsOutOfViewShow(short24, screen, view));
  // A drawing down to the foot of the bitmap reaches row 25.
  screen.bitmap().set(320, 199);
  EXPECT_TRUE(rowsOutOfViewShow(short24, screen, view));
  EXPECT_FALSE(rowsOutOfViewShow(whole, screen, view));
  EXPECT_EQ(view.outOfViewMark().character, U'\u2193');
  EXPECT_EQ(PageView(codePage, false).outOfViewMark().character, U'v');
}

}  // namespace
}  // namespace orvak
