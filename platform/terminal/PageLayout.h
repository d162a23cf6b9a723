#pragma once

#include <optional>

#include "platform/core/Screen.h"

namespace orvak {

class PageView;

// Where the page stands in a terminal of a given size: centred in a
// larger one; in one row short of the page (80 x 24, most terminals'
// default) a view of as many rows as there are, which keeps the cursor's
// row and the rows above it in sight, with a mark in the view's corner
// while a row out of view holds anything.
struct PageLayout {
  // The least a terminal needs: the page's columns, all its rows but one.
  static constexpr int kLeastRows = Screen::kRows - 1;
  static constexpr int kLeastColumns = Screen::kColumns;

  int top = 0;       // the terminal row (from 0) of the first row in view
  int left = 0;      // the terminal column (from 0) of page column 1
  int firstRow = 1;  // the page rows in view: firstRow to lastRow()
  int rows = Screen::kRows;

  int lastRow() const { return firstRow + rows - 1; }
  bool shows(int row) const { return row >= firstRow && row <= lastRow(); }
  // The terminal row and column (from 0) of the page's cell.
  int terminalRow(int row) const { return top + row - firstRow; }
  int terminalColumn(int column) const { return left + column - 1; }

  friend constexpr bool operator==(const PageLayout&,
                                   const PageLayout&) = default;
};

// The layout in a terminal of `terminalRows` x `terminalColumns` with the
// cursor on `cursorRow`, or nullopt when the terminal is too small.
std::optional<PageLayout> pageLayout(int terminalRows,
                                     int terminalColumns,
                                     int cursorRow);

// Whether any row of the page out of the layout's view shows anything:
// the view then marks it.
bool rowsOutOfViewShow(const PageLayout& layout,
                       const Screen& screen,
                       const PageView& view);

}  // namespace orvak
