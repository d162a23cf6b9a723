/*
 * Turns a page into terminal text in two passes: the first finds the last row worth printing, the
 * second writes the rows cell by cell, with colour codes only where a visible character needs a
 * change. Both go by the character the view gives for a cell.
 */
#include "platform/terminal/FinalPage.h"

#include <algorithm>
#include <optional>

#include "platform/page/PageView.h"
#include "platform/text/Utf8.h"

namespace orvak {

namespace {

int lastShownColumn(const Screen& screen, const PageView& view, int row) {
  for (int column = Screen::kColumns; column >= 1; --column) {
    if (view.cell(screen, row, column).character != U' ') {
      return column;
    }
  }
  return 0;
}

}  // namespace

std::string finalPageText(const Screen& screen,
                          const PageView& view,
                          const ColorCodes& codes) {
  // Text never reaches row 25, but a drawing in graphics mode may.
  int lastRow = 0;
  for (int row = 1; row <= Screen::kRows; ++row) {
    if (lastShownColumn(screen, view, row) > 0) {
      lastRow = row;
    }
  }
  // A blank row still counts when the cursor stands past its first column; with text down to row 9
  // and the cursor at column 1 of row 10, nine rows are printed.
  if (screen.cursorColumn() > 1) {
    lastRow = std::max(lastRow, screen.cursorRow());
  }
  const bool painted = !codes.background.empty();
  std::string out;
  for (int row = 1; row <= lastRow; ++row) {
    const int lastColumn = lastShownColumn(screen, view, row);
    // With 79 painted columns, a character in column 80 still makes this 80.
    const int columns =
        painted ? std::max(lastColumn, codes.paintedColumns) : lastColumn;
    // Blanks keep whatever attributes are on: they show no colour, only
    // the black behind them.
    std::optional<TextColor> color;
    const bool styled = painted || lastColumn > 0;
    if (painted) {
      out += codes.reset;
      out += codes.background;
    }
    for (int column = 1; column <= columns; ++column) {
      const ShownCell cell = view.cell(screen, row, column);
      if (cell.character != U' ' && color != cell.color) {
        // The reset clears the previous colour's bold and blink, but the background too, hence its
        // repeat below.
        out += codes.reset;
        out += codes.colors[static_cast<std::size_t>(
            colorNumber(cell.color.color))];
        if (cell.color.blinks()) {
          out += codes.blink;
        }
        out += codes.background;
        color = cell.color;
      }
      appendUtf8(out, cell.character);
    }
    if (styled) {
      out += codes.reset;
    }
    out += "\r\n";
  }
  return out;
}

}  // namespace orvak
