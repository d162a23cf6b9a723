/*
 * Scans a text page for cells that blink and returns rectangles in frame pixels, one per unbroken
 * run in a row. The cursor's cell comes last, as its own rectangle, and may overlap a run.
 */
#include "platform/page/BlinkAreas.h"

#include <algorithm>

#include "platform/page/PageRenderer.h"

namespace orvak {

namespace {

constexpr int kCellWidthPixels = 8;

// Rows and columns count from 1, pixels from 0: four cells from column 3 start at x = 16 and are
// 32 wide.
PixelRect cellsArea(int row, int firstColumn, int columns) {
  return PixelRect{(firstColumn - 1) * kCellWidthPixels,
                   (row - 1) * kTextCellHeightPixels,
                   columns * kCellWidthPixels, kTextCellHeightPixels};
}

}  // namespace

std::vector<PixelRect> blinkingAreas(const Screen& screen) {
  std::vector<PixelRect> areas;
  if (screen.mode() != ScreenMode::TextMode) {
    return areas;
  }
  for (int row = 1; row <= Screen::kRows; ++row) {
    int column = 1;
    while (column <= Screen::kColumns) {
      if (!screen.cell(row, column).color().blinks()) {
        ++column;
        continue;
      }
      const int first = column;
      // The column limit ends a run at the row's edge, so none continues into the next row.
      while (column <= Screen::kColumns &&
             screen.cell(row, column).color().blinks()) {
        ++column;
      }
      areas.push_back(cellsArea(row, first, column - first));
    }
  }
  if (screen.cursorVisible()) {
    // In the pending-wrap column the cursor shows on column 80.
    areas.push_back(
        cellsArea(std::clamp(screen.cursorRow(), 1, Screen::kRows),
                  std::clamp(screen.cursorColumn(), 1, Screen::kColumns), 1));
  }
  return areas;
}

}  // namespace orvak
