/*
 * Flattens a page to a string of colour letters and a bitmap to grey bytes for writePngFile. The
 * two functions share no state, and each reads its argument cell by cell or pixel by pixel without
 * changing it.
 */
#include "platform/headless/PageDump.h"

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/image/Png.h"

namespace orvak {

std::string pageColors(const Screen& screen) {
  std::string colors;
  for (int row = 1; row <= Screen::kRows; ++row) {
    // The break goes before each row but the first, so the string does not end in one.
    if (row > 1) {
      colors += '\n';
    }
    // The length of the row's text sets where the row stops; a row with empty text adds nothing
    // but its line break.
    const int width = static_cast<int>(screen.rowText(row).size());
    for (int column = 1; column <= width; ++column) {
      const Cell& cell = screen.cell(row, column);
      if (cell.byte == ' ') {
        colors += '.';
        continue;
      }
      colors += colorLetter(cell.color());
    }
  }
  return colors;
}

std::optional<std::string> writeBitmapPng(const Bitmap& bitmap,
                                          const std::filesystem::path& path) {
  std::vector<std::uint8_t> samples(
      static_cast<std::size_t>(Bitmap::kWidthPixels * Bitmap::kHeightPixels));
  for (int y = 0; y < Bitmap::kHeightPixels; ++y) {
    for (int x = 0; x < Bitmap::kWidthPixels; ++x) {
      samples[static_cast<std::size_t>(y * Bitmap::kWidthPixels + x)] =
          bitmap.get(x, y) ? 255 : 0;
    }
  }
  // PngImage holds a span, not a copy, so `samples` has to outlive this call.
  return writePngFile(PngImage{.widthPixels = Bitmap::kWidthPixels,
                               .heightPixels = Bitmap::kHeightPixels,
                               .channels = PngImage::Channels::Gray,
                               .samples = samples,
                               .aspect = std::nullopt},
                      path);
}

}  // namespace orvak
