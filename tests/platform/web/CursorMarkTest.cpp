#include "platform/web/CursorMark.h"

#include <gtest/gtest.h>

#include "platform/page/Palette.h"

namespace orvak {
namespace {

TEST(CursorMarkTest,
     TheTextCursorIsMarkedWhereTheCanvasWouldDrawItAndNoneElse) {
  Screen page;
  page.setColor(Color::Yellow);
  page.putByte('?');
  page.putByte(' ');
  EXPECT_EQ(cursorMark(page, WindowSize{640, 400}), std::nullopt);  // hidden
  page.showCursor(true);
  // At 640x480 each page pixel is one canvas pixel across and 1.2 down: the
  // cursor of column 3 in the first row, at its cell's foot.
  const std::optional<CursorMark> mark = cursorMark(page, WindowSize{640, 480});
  ASSERT_TRUE(mark.has_value());
  EXPECT_EQ(mark->area.x, 16);
  EXPECT_EQ(mark->area.widthPixels, 8);
  EXPECT_GT(mark->area.y, 8);
  EXPECT_LE(mark->area.y + mark->area.heightPixels, 20);
  // In the colour of the cell under it, which nothing has written since
  // the page was cleared in light grey.
  EXPECT_EQ(mark->rgb, rgbOf(Color::LightGrey));
  // The graphics mode's cursor is steady: the canvas keeps it.
  page.setMode(ScreenMode::GraphicsMode);
  page.showCursor(true);
  EXPECT_EQ(cursorMark(page, WindowSize{640, 480}), std::nullopt);
}

}  // namespace
}  // namespace orvak
