#include "platform/core/Screen.h"

#include "platform/core/Glyphs.h"

namespace orvak {

const Screen& Screen::blank() {
  static const Screen page;
  return page;
}

void Screen::setMode(ScreenMode mode) {
  if (mode == mode_) {
    return;
  }
  // Clearing in the graphics mode also wipes the bitmap and puts the last
  // point back in the middle; a switch to text keeps the last point.
  mode_ = mode;
  bitmap_.clear();
  setColor(kStartColor);
  cursorVisible_ = false;
  cursorInsertShape_ = false;
  clear();
}

void Screen::setColor(TextColor color) {
  color_ = color;
  attribute_ = attributeOf(color);
}

void Screen::clear() {
  for (int row = 1; row <= kRows; ++row) {
    fillRow(row);
  }
  if (mode_ == ScreenMode::GraphicsMode) {
    bitmap_.clear();
    lastPoint_ = kMiddlePoint;
  }
  cursorRow_ = 1;
  cursorColumn_ = 1;
  pictureDescription_.clear();
}

std::uint32_t Screen::rowChanges(int row) const {
  // Every count only grows, so their sum moves whenever any of them does.
  std::uint32_t changes = cellChanges_[static_cast<std::size_t>(row - 1)];
  for (int y = (row - 1) * 8; y < row * 8; ++y) {
    changes += bitmap_.rowChanges(y);
  }
  return changes;
}

void Screen::fillRow(int row) {
  ++cellChanges_[static_cast<std::size_t>(row - 1)];
  for (int column = 1; column <= kColumns; ++column) {
    cells_[index(row, column)] = Cell{' ', attribute_};
  }
}

void Screen::putByte(std::uint8_t byte) {
  if (cursorColumn_ == kPendingWrapColumn) {
    endLine();
  }
  writeCell(cursorRow_, cursorColumn_, byte);
  ++cursorColumn_;
}

void Screen::writeCell(int row, int column, std::uint8_t byte) {
  ++cellChanges_[static_cast<std::size_t>(row - 1)];
  cells_[index(row, column)] = Cell{byte, attribute_};
  if (mode_ == ScreenMode::GraphicsMode) {
    drawCellGlyph(row, column);
  }
}

void Screen::drawCellGlyph(int row, int column) {
  // Text in the bitmap replaces the whole 8x8 cell, so a blank erases what
  // was drawn under it.
  const auto glyph = glyph8x8(cells_[index(row, column)].byte);
  const int x0 = (column - 1) * 8;
  const int y0 = (row - 1) * 8;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      bitmap_.set(x0 + x, y0 + y, (glyph[y] & (0x80 >> x)) != 0);
    }
  }
}

void Screen::endLine() {
  if (cursorRow_ == kWindowRows) {
    scrollUp();
  } else {
    ++cursorRow_;
  }
  cursorColumn_ = 1;
}

void Screen::scrollUp() {
  for (int row = 1; row < kWindowRows; ++row) {
    ++cellChanges_[static_cast<std::size_t>(row - 1)];
    for (int column = 1; column <= kColumns; ++column) {
      cells_[index(row, column)] = cells_[index(row + 1, column)];
    }
  }
  fillRow(kWindowRows);
  if (mode_ == ScreenMode::GraphicsMode) {
    // Pixel rows 192-199 lie under row 25, outside the text window, and keep
    // whatever was drawn there.
    constexpr int kWindowPixelRows = kWindowRows * 8;
    bitmap_.moveRows(8, 0, kWindowPixelRows - 8);
    bitmap_.clearRows(kWindowPixelRows - 8, 8);
  }
}

void Screen::moveCursor(int row, int column) {
  cursorRow_ = row;
  cursorColumn_ = column;
}

std::string Screen::rowText(int row) const {
  std::string text;
  for (int column = 1; column <= kColumns; ++column) {
    text += static_cast<char>(cell(row, column).byte);
  }
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string Screen::text() const {
  std::string text;
  for (int row = 1; row <= kRows; ++row) {
    if (row > 1) {
      text += '\n';
    }
    text += rowText(row);
  }
  return text;
}

}  // namespace orvak
