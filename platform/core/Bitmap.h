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
  // Points outside the bitmap are skipped.
  void set(int x, int y, bool on = true) {
    if (inside(x, y)) {
      pixels_[index(x, y)] = on ? 1 : 0;
    }
  }
  void clear() { pixels_.fill(0); }
  // Moves pixel rows [fromY, fromY + rows) to start at toY.
  void moveRows(int fromY, int toY, int rows);
  void clearRows(int fromY, int rows);
  int countSet() const;

  // The region as rows of '#' and '.', one line per pixel row, for tests.
  std::string dump(int x0, int y0, int width, int height) const;

  friend bool operator==(const Bitmap&, const Bitmap&) = default;

 private:
  static constexpr int index(int x, int y) { return y * kWidthPixels + x; }
  std::array<std::uint8_t, kWidthPixels * kHeightPixels> pixels_{};
};

}  // namespace orvak
