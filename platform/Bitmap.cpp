/*
 * Moves and clears whole rows in one pixel array that stores a byte per pixel, row after row;
 * counting and dumping only read it.
 */
#include "platform/Bitmap.h"

#include <algorithm>
#include <cstring>

namespace orvak {

void Bitmap::moveRows(int fromY, int toY, int rows) {
  // memmove keeps the pixels intact when the two row ranges overlap, which memcpy would not.
  std::memmove(&pixels_[index(0, toY)], &pixels_[index(0, fromY)],
               static_cast<std::size_t>(rows) * kWidthPixels);
}

void Bitmap::clearRows(int fromY, int rows) {
  std::fill_n(&pixels_[index(0, fromY)], rows * kWidthPixels, 0);
}

int Bitmap::countSet() const {
  return static_cast<int>(std::count(pixels_.begin(), pixels_.end(), 1));
}

std::string Bitmap::dump(int x0, int y0, int width, int height) const {
  std::string out;
  for (int y = y0; y < y0 + height; ++y) {
    for (int x = x0; x < x0 + width; ++x) {
      out += get(x, y) ? '#' : '.';
    }
    out += '\n';
  }
  return out;
}

}  // namespace orvak
