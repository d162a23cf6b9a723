#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Bitmap.h"
#include "platform/core/Color.h"
#include "platform/core/Point.h"

namespace orvak {

enum class ScreenMode : std::uint8_t {
  TextMode = 0,      // 80x25 colour text
  GraphicsMode = 2,  // 640x200 one-bit bitmap, text in 8x8 cells
};

struct Cell {
  std::uint8_t byte = ' ';
  std::uint8_t attribute = attributeOf(Color::LightGrey);
  // What every frontend shows of the attribute.
  constexpr TextColor color() const { return textColorOf(attribute); }
  constexpr Color background() const { return backgroundOf(attribute); }
  friend constexpr bool operator==(const Cell&, const Cell&) = default;
};

// The page: the single source of truth that every frontend renders from.
// The mode, the 80x25 cells, the bitmap, the cursor, the colour and the last
// point. Rows and columns count from 1.
class Screen {
 public:
  static constexpr int kColumns = 80;
  static constexpr int kRows = 25;
  static constexpr int kWindowRows = 24;  // row 25 is never written
  // After a byte lands in column 80 the cursor waits here; the next byte or
  // line end moves it on.
  static constexpr int kPendingWrapColumn = 81;
  static constexpr TextColor kStartColor = Color::LightGrey;
  static constexpr Point kMiddlePoint{320, 100};

  // The page as every run starts: the text mode, blank, the cursor at the
  // top left. A device shows it while it waits before anything was
  // presented.
  static const Screen& blank();

  ScreenMode mode() const { return mode_; }
  const Cell& cell(int row, int column) const {
    return cells_[index(row, column)];
  }
  int cursorRow() const { return cursorRow_; }
  int cursorColumn() const { return cursorColumn_; }
  TextColor color() const { return color_; }
  // The attribute byte written with each character and given to cleared
  // and scrolled-in cells: the colour on black.
  std::uint8_t attribute() const { return attribute_; }
  const Bitmap& bitmap() const { return bitmap_; }
  Bitmap& bitmap() { return bitmap_; }
  // A count that changes whenever a cell of `row`, or a pixel of the
  // bitmap under it, may have: a presenter of the page need look again
  // only at the rows whose count is not what it was.
  std::uint32_t rowChanges(int row) const;
  Point lastPoint() const { return lastPoint_; }
  void setLastPoint(Point point) { lastPoint_ = point; }

  // Shown only while a read waits; the insert shape while insert mode is on.
  bool cursorVisible() const { return cursorVisible_; }
  bool cursorInsertShape() const { return cursorInsertShape_; }
  void showCursor(bool visible, bool insertShape = false) {
    cursorVisible_ = visible;
    cursorInsertShape_ = insertShape;
  }

  // The picture on the page in one sentence of words, for plain text and
  // screen readers; empty when there is none. Clearing the page or a real
  // mode switch takes it away with the picture.
  const std::string& pictureDescription() const { return pictureDescription_; }
  void describePicture(std::string_view description) {
    pictureDescription_ = description;
  }

  // A real switch blanks everything; the mode in force changes nothing.
  void setMode(ScreenMode mode);
  void setColor(TextColor color);
  void clear();

  // Writes one byte at the cursor with the pending-wrap rule.
  void putByte(std::uint8_t byte);
  // Column 1 of the next row, scrolling rows 1-24 at row 24.
  void endLine();
  void moveCursor(int row, int column);
  // Writes a byte into a cell without moving the cursor (the editor's echo).
  void writeCell(int row, int column, std::uint8_t byte);
  void scrollUp();

  // Row text with trailing blanks trimmed, for tests and dumps.
  std::string rowText(int row) const;
  // The 25 rows of text, trailing blanks trimmed, joined by newlines.
  std::string text() const;

 private:
  static constexpr int index(int row, int column) {
    return (row - 1) * kColumns + (column - 1);
  }
  void drawCellGlyph(int row, int column);
  void fillRow(int row);

  ScreenMode mode_ = ScreenMode::TextMode;
  std::array<Cell, kColumns * kRows> cells_{};
  std::array<std::uint32_t, kRows> cellChanges_{};
  Bitmap bitmap_;
  int cursorRow_ = 1;
  int cursorColumn_ = 1;
  TextColor color_ = kStartColor;
  std::uint8_t attribute_ = attributeOf(kStartColor);
  Point lastPoint_ = kMiddlePoint;
  bool cursorVisible_ = false;
  bool cursorInsertShape_ = false;
  std::string pictureDescription_;
};

}  // namespace orvak
