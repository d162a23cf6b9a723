/*
 * Turns each cell of a page into one character with a colour, and joins the cells into UTF-8 rows
 * and a whole-page text. In the text mode the character comes from the cell's byte alone. In the
 * graphics mode the cell's pixels are packed into eight row bytes and compared with the glyph of
 * the byte recorded there, and the picture style decides what a mismatch shows. pageText builds on
 * rowText and rowText on cell, so all three agree. Rows and columns count from 1.
 */
#include "platform/page/PageView.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <span>

#include "platform/core/Glyphs.h"
#include "platform/text/CodePage437.h"
#include "platform/text/Utf8.h"

namespace orvak {

namespace {

// The PC's own arrow down (byte 0x19 of code page 437).
constexpr char32_t kOutOfViewArrow = U'\u2193';
// The cell's pixel rows, bit 7 the leftmost pixel, like the glyph tables;
// none for a cell off the page. The eight pixels of a row, a byte of 0 or
// 1 each, are gathered in one multiply: byte i's low bit lands on bit
// 63 - i, and nothing else reaches the top byte.
std::array<std::uint8_t, 8> cellRows(const Bitmap& bitmap,
                                     int row,
                                     int column) {
  // These zeros make a cell off the page read as unlit, so brailleDots gives 0 for it and the
  // bitmap is not read outside its bounds.
  std::array<std::uint8_t, 8> rows{};
  if (row < 1 || row > Screen::kRows || column < 1 ||
      column > Screen::kColumns) {
    return rows;
  }
  const int x0 = (column - 1) * kCellPixels;
  const int y0 = (row - 1) * kCellPixels;
  for (int y = 0; y < kCellPixels; ++y) {
    const std::uint8_t* pixels = bitmap.rowPixels(y0 + y) + x0;
    std::uint8_t bits = 0;
    if constexpr (std::endian::native == std::endian::little) {
      // With only the leftmost pixel set, the word is 1 and the product is the constant itself,
      // whose top byte is 0x80. With only the rightmost set, the word is 1 << 56 and the top byte
      // is 0x01.
      constexpr std::uint64_t kGather = 0x8040201008040201;
      std::uint64_t eight = 0;
      std::memcpy(&eight, pixels, sizeof eight);
      bits = static_cast<std::uint8_t>((eight * kGather) >> 56);
    } else {
      for (int x = 0; x < kCellPixels; ++x) {
        bits |= static_cast<std::uint8_t>(pixels[x] << (7 - x));
      }
    }
    rows[static_cast<std::size_t>(y)] = bits;
  }
  return rows;
}

// All eight rows must match, so one extra pixel drawn through a letter is enough to make this
// false.
bool isGlyph(CellPixels rows, std::uint8_t byte) {
  const std::span<const std::uint8_t, 8> glyph = glyph8x8(byte);
  return std::equal(rows.begin(), rows.end(), glyph.begin());
}

}  // namespace

std::uint8_t brailleDots(const Bitmap& bitmap, int row, int column) {
  const std::array<std::uint8_t, 8> rows = cellRows(bitmap, row, column);
  return brailleDotsOf(rows);
}

bool cellShowsGlyph(const Bitmap& bitmap,
                    int row,
                    int column,
                    std::uint8_t byte) {
  return isGlyph(cellRows(bitmap, row, column), byte);
}

std::string pictureLine(std::string_view description) {
  return "[PICTURE: " + std::string(description) + "]\n";
}

// The code page is held by reference and must outlive the view. Without Unicode, Blocks draws as
// Ascii; with Unicode, Words draws as Braille, because pictureCharacter gives only blanks for
// Words.
PageView::PageView(const CodePage437& codePage,
                   bool unicode,
                   PictureStyle pictures)
    : codePage_(codePage),
      unicode_(unicode),
      pictures_(pictures),
      drawing_(!unicode                          ? PictureStyle::Ascii
               : pictures == PictureStyle::Words ? PictureStyle::Braille
                                                 : pictures) {}

char32_t PageView::drawn(CellPixels rows) const {
  return pictureCharacter(drawing_, rows);
}

char32_t PageView::characterOf(std::uint8_t byte) const {
  const std::optional<char32_t> character = codePage_.character(byte);
  // The drawn character can skip the '?' test below, since drawing_ is already Ascii when unicode_
  // is false.
  if (!character) {
    return drawn(glyph8x8(byte));
  }
  if (!unicode_ && *character > 0x7E) {
    return U'?';
  }
  return *character;
}

ShownCell PageView::textCell(const Screen& screen, int row, int column) const {
  const Cell& cell = screen.cell(row, column);
  if (screen.mode() == ScreenMode::TextMode) {
    return ShownCell{characterOf(cell.byte), cell.color()};
  }
  const std::array<std::uint8_t, 8> rows =
      cellRows(screen.bitmap(), row, column);
  return ShownCell{isGlyph(rows, cell.byte) ? characterOf(cell.byte) : U' ',
                   kGraphicsColor};
}

ShownCell PageView::cell(const Screen& screen, int row, int column) const {
  if (screen.mode() == ScreenMode::TextMode) {
    return textCell(screen, row, column);
  }
  if (pictures_ != PictureStyle::Words) {
    const std::array<std::uint8_t, 8> rows =
        cellRows(screen.bitmap(), row, column);
    const std::uint8_t byte = screen.cell(row, column).byte;
    return ShownCell{isGlyph(rows, byte) ? characterOf(byte) : drawn(rows),
                     kGraphicsColor};
  }
  const ShownCell text = textCell(screen, row, column);
  const std::string& description = screen.pictureDescription();
  // Text wins over the words: a character showing in this row replaces the one letter of the line
  // that falls in its column.
  if (text.character != U' ' || row != kWordsRow || description.empty()) {
    return text;
  }
  // The line of words, centred, without its newline.
  const std::string words = pictureLine(description);
  const int length = static_cast<int>(words.size()) - 1;
  // A description of 9 characters gives a line of 20, which starts 30 cells in, at column 31 of
  // 80. A line wider than the page starts at column 1 and loses its end.
  const int index = column - 1 - std::max(0, (Screen::kColumns - length) / 2);
  const bool inWords = index >= 0 && index < length;
  return ShownCell{
      inWords ? static_cast<char32_t>(words[static_cast<std::size_t>(index)])
              : U' ',
      kGraphicsColor};
}

ShownCell PageView::outOfViewMark() const {
  return ShownCell{unicode_ ? kOutOfViewArrow : U'v', kGraphicsColor};
}

std::string PageView::rowText(const Screen& screen, int row) const {
  std::u32string characters;
  for (int column = 1; column <= Screen::kColumns; ++column) {
    characters.push_back(cell(screen, row, column).character);
  }
  const std::size_t end = characters.find_last_not_of(U' ');
  // A row of blanks gives npos and becomes empty, which is how pageText recognises it.
  characters.resize(end == std::u32string::npos ? 0 : end + 1);
  return utf8Of(characters);
}

std::string PageView::pageText(const Screen& screen) const {
  // A blank page takes this down to 0 and adds no rows; blank rows above the last filled one stay
  // as bare newlines.
  int lastRow = Screen::kRows;
  while (lastRow > 0 && rowText(screen, lastRow).empty()) {
    --lastRow;
  }
  std::string text;
  for (int row = 1; row <= lastRow; ++row) {
    text += rowText(screen, row) + '\n';
  }
  if (!screen.pictureDescription().empty()) {
    text += pictureLine(screen.pictureDescription());
  }
  return text;
}

}  // namespace orvak
