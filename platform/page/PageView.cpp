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
constexpr int kDotHeightPixels = 2;
// The braille bit of the dot in dot row r (0-3, top down) and half h (0
// left, 1 right): dots 1, 2, 3, 7 on the left and 4, 5, 6, 8 on the right.
constexpr std::uint8_t kDotBits[4][2] = {
    {0x01, 0x08},
    {0x02, 0x10},
    {0x04, 0x20},
    {0x40, 0x80},
};

std::uint8_t dotsOfRows(std::span<const std::uint8_t, 8> rows) {
  std::uint8_t dots = 0;
  for (int y = 0; y < kCellPixels; ++y) {
    const std::uint8_t row = rows[static_cast<std::size_t>(y)];
    const int dotRow = y / kDotHeightPixels;
    // Each dot covers four pixels of its pixel row: the left half of the
    // cell, bits 7-4, or the right half, bits 3-0.
    if ((row & 0xF0) != 0) {
      dots |= kDotBits[dotRow][0];
    }
    if ((row & 0x0F) != 0) {
      dots |= kDotBits[dotRow][1];
    }
  }
  return dots;
}

// The cell's pixel rows, bit 7 the leftmost pixel, like the glyph tables;
// none for a cell off the page. The eight pixels of a row, a byte of 0 or
// 1 each, are gathered in one multiply: byte i's low bit lands on bit
// 63 - i, and nothing else reaches the top byte.
std::array<std::uint8_t, 8> cellRows(const Bitmap& bitmap,
                                     int row,
                                     int column) {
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

}  // namespace

std::uint8_t brailleDots(const Bitmap& bitmap, int row, int column) {
  const std::array<std::uint8_t, 8> rows = cellRows(bitmap, row, column);
  return dotsOfRows(rows);
}

bool cellShowsGlyph(const Bitmap& bitmap,
                    int row,
                    int column,
                    std::uint8_t byte) {
  const std::array<std::uint8_t, 8> rows = cellRows(bitmap, row, column);
  const std::span<const std::uint8_t, 8> glyph = glyph8x8(byte);
  return std::equal(rows.begin(), rows.end(), glyph.begin());
}

std::string pictureLine(std::string_view description) {
  return "[PICTURE: " + std::string(description) + "]\n";
}

PageView::PageView(const CodePage437& codePage, bool unicode)
    : codePage_(codePage), unicode_(unicode) {}

char32_t PageView::fromDots(std::uint8_t dots) const {
  if (dots == 0) {
    return U' ';
  }
  if (unicode_) {
    return kBrailleBase + dots;
  }
  const int lit = std::popcount(dots);
  return lit <= 2 ? U'.' : lit <= 4 ? U':' : U'#';
}

char32_t PageView::characterOf(std::uint8_t byte) const {
  const std::optional<char32_t> character = codePage_.character(byte);
  if (!character) {
    return fromDots(dotsOfRows(glyph8x8(byte)));
  }
  if (!unicode_ && *character > 0x7E) {
    return U'?';
  }
  return *character;
}

ShownCell PageView::cell(const Screen& screen, int row, int column) const {
  const Cell& cell = screen.cell(row, column);
  if (screen.mode() == ScreenMode::TextMode) {
    return ShownCell{characterOf(cell.byte), cell.color()};
  }
  const std::array<std::uint8_t, 8> rows =
      cellRows(screen.bitmap(), row, column);
  const std::span<const std::uint8_t, 8> glyph = glyph8x8(cell.byte);
  if (std::equal(rows.begin(), rows.end(), glyph.begin())) {
    return ShownCell{characterOf(cell.byte), kGraphicsColor};
  }
  return ShownCell{fromDots(dotsOfRows(rows)), kGraphicsColor};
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
  characters.resize(end == std::u32string::npos ? 0 : end + 1);
  return utf8Of(characters);
}

std::string PageView::pageText(const Screen& screen) const {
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
