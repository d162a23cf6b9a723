/*
 * Edits whole rows of the bitmap and raises the change count of each row written, even where its
 * pixels come out the same.
 */
#include "platform/core/Bitmap.h"

#include <algorithm>
#include <cstring>

namespace orvak {

void Bitmap::clear() {
  pixels_.fill(0);
  changedRows(0, kHeightPixels);
}

void Bitmap::changedRows(int fromY, int rows) {
  for (int y = std::max(fromY, 0); y < std::min(fromY + rows, kHeightPixels);
       ++y) {
    ++rowChanges_[static_cast<std::size_t>(y)];
  }
}

void Bitmap::moveRows(int fromY, int toY, int rows) {
  if (rows <= 0 || std::min(fromY, toY) < 0 ||
      std::max(fromY, toY) + rows > kHeightPixels) {
    return;  // only whole ranges inside the bitmap move
  }
  // Source and target may overlap, as when rows 8 to 199 move up to 0, so memcpy would not do.
  std::memmove(&pixels_[index(0, toY)], &pixels_[index(0, fromY)],
               static_cast<std::size_t>(rows) * kWidthPixels);
  changedRows(toY, rows);
}

void Bitmap::clearRows(int fromY, int rows) {
  // Only the part of the range that lies inside the bitmap is cleared.
  const int first = std::clamp(fromY, 0, kHeightPixels);
  // From -5 with 10 rows, first is 0 and last is 5: rows 0 to 4 are cleared.
  const int last = std::clamp(fromY + std::max(rows, 0), 0, kHeightPixels);
  std::fill_n(&pixels_[index(0, first)], (last - first) * kWidthPixels, 0);
  changedRows(first, last - first);
}

int Bitmap::countSet() const {
  return static_cast<int>(std::count(pixels_.begin(), pixels_.end(), 1));
}

std::string Bitmap::dump(int x0, int y0, int width, int height) const {
  std::string out;
  for (int y = y0; y < y0 + height; ++y) {
    for (int x = x0; x < x0 + width; ++x) {
      // get() is false outside the bitmap, so a region past the edge shows '.' there.
      out += get(x, y) ? '#' : '.';
    }
    out += '\n';
  }
  return out;
}

}  // namespace orvak
