#pragma once

#include <optional>

#include "platform/core/Point.h"

namespace orvak {

class Console;

// Line drawing into the bitmap of the graphics mode, always in white.
class Canvas {
 public:
  explicit Canvas(Console& console) : console_(console) {}

  // From `from`, or from the last point when there is none, to `to`.
  void line(std::optional<PointF> from, PointF to);
  void line(PointF from, PointF to) { line(std::optional<PointF>(from), to); }
  void lineTo(PointF to) { line(std::nullopt, to); }
  void box(PointF first, PointF second);
  void circle(PointF centre, float radius);

 private:
  Console& console_;
};

}  // namespace orvak
