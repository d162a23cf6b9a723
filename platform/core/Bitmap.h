#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace orvak {

// The 640x200 one-bit bitmap of the graphics mode, one byte per pixel for
// simple access (0 black, 1 white).
class Bitmap {
 public:
  static constexpr int kWidthPixels = 640;
  static constexpr int kHeightPixels = 200;

  static constexpr bool inside(int x, int y) {
    return x >= 0 && x < kWidthPixels && y >= 0 && y < kHeightPixels;
  }
  bool get(int x, int y) const { return inside(x, y) && pixels_[index(x, y)]; }
  // The pixels of row `y` (inside the bitmap), left to right, 0 or 1 each.
  const std::uint8_t* rowPixels(int y) const { return &pixels_[index(0, y)]; }
  // Points outside the bitmap are skipped.
  void set(int x, int y, bool on = true) {
    if (!inside(x, y)) {
      return;
    }
    std::uint8_t& pixel = pixels_[index(x, y)];
    const std::uint8_t value = on ? 1 : 0;
    if (pixel != value) {
      pixel = value;
      ++rowChanges_[static_cast<std::size_t>(y)];
    }
  }
  void clear();
  // Moves pixel rows [fromY, fromY + rows) to start at toY.
  void moveRows(int fromY, int toY, int rows);
  void clearRows(int fromY, int rows);
  int countSet() const;
  // A count that changes whenever a pixel of row `y` may have: a page
  // drawn from the bitmap need look again only at the rows whose count is
  // not what it was.
  std::uint32_t rowChanges(int y) const {
    return rowChanges_[static_cast<std::size_t>(y)];
  }

  // The region as rows of '#' and '.', one line per pixel row, for tests.
  std::string dump(int x0, int y0, int width, int height) const;

  // Equal when their pixels are, whatever changed on the way.
  friend bool operator==(const Bitmap& a, const Bitmap& b) {
    return a.pixels_ == b.pixels_;
  }

 private:
  static constexpr int index(int x, int y) { return y * kWidthPixels + x; }
  void changedRows(int fromY, int rows);

  std::array<std::uint8_t, kWidthPixels * kHeightPixels> pixels_{};
  std::array<std::uint32_t, kHeightPixels> rowChanges_{};
};

}  // namespace orvak
