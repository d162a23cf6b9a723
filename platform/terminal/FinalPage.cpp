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
  if (screen.cursorColumn() > 1) {
    lastRow = std::max(lastRow, screen.cursorRow());
  }
  std::string out;
  for (int row = 1; row <= lastRow; ++row) {
    const int lastColumn = lastShownColumn(screen, view, row);
    std::optional<ShownCell> style;
    for (int column = 1; column <= lastColumn; ++column) {
      const ShownCell cell = view.cell(screen, row, column);
      // Blanks keep whatever attributes are on: they show no colour.
      const bool needsStyle =
          cell.character != U' ' && (!style || style->color != cell.color);
      if (needsStyle) {
        out += codes.reset;
        out += codes.colors[static_cast<std::size_t>(
            colorNumber(cell.color.color))];
        if (cell.color.blinks()) {
          out += codes.blink;
        }
        style = cell;
      }
      appendUtf8(out, cell.character);
    }
    if (style) {
      out += codes.reset;
    }
    out += "\r\n";
  }
  return out;
}

}  // namespace orvak
