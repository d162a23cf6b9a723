#pragma once

namespace orvak {

// A pixel position; may lie outside the bitmap.
struct Point {
  int x = 0;
  int y = 0;
  friend constexpr bool operator==(const Point&, const Point&) = default;
};

// A single-precision position as the pictures give it (37.5, 331.6, ...);
// rounded half to even when drawing starts.
struct PointF {
  float x = 0;
  float y = 0;
  constexpr PointF() = default;
  constexpr PointF(float px, float py) : x(px), y(py) {}
  constexpr PointF(Point p)
      : x(static_cast<float>(p.x)), y(static_cast<float>(p.y)) {}
};

}  // namespace orvak
