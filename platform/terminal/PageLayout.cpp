#include "platform/terminal/PageLayout.h"

#include <algorithm>

#include "platform/page/PageView.h"

namespace orvak {

std::optional<PageLayout> pageLayout(int terminalRows,
                                     int terminalColumns,
                                     int cursorRow) {
  if (terminalRows < PageLayout::kLeastRows ||
      terminalColumns < PageLayout::kLeastColumns) {
    return std::nullopt;
  }
  PageLayout layout;
  layout.rows = std::min(terminalRows, Screen::kRows);
  layout.top = (terminalRows - layout.rows) / 2;
  layout.left = (terminalColumns - Screen::kColumns) / 2;
  // The cursor's row at the foot of the view at the lowest; the text
  // window's rows then all stay in sight, and only row 25 goes.
  const int cursor = std::clamp(cursorRow, 1, Screen::kRows);
  layout.firstRow =
      std::clamp(cursor - layout.rows + 1, 1, Screen::kRows - layout.rows + 1);
  return layout;
}

bool rowsOutOfViewShow(const PageLayout& layout,
                       const Screen& screen,
                       const PageView& view) {
  for (int row = 1; row <= Screen::kRows; ++row) {
    if (layout.shows(row)) {
      continue;
    }
    for (int column = 1; column <= Screen::kColumns; ++column) {
      if (view.cell(screen, row, column).character != U' ') {
        return true;
      }
    }
  }
  return false;
}

}  // namespace orvak
