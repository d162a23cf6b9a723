#pragma once

#include <optional>
#include <string_view>

#include "platform/core/Point.h"

namespace orvak {

class Session;

// Line drawing into the bitmap of the graphics mode, always in white.
class Canvas {
 public:
  explicit Canvas(Session& session) : session_(session) {}

  // From `from`, or from the last point when there is none, to `to`.
  void line(std::optional<PointF> from, PointF to);
  void line(PointF from, PointF to) { line(std::optional<PointF>(from), to); }
  void lineTo(PointF to) { line(std::nullopt, to); }
  void box(PointF first, PointF second);
  void circle(PointF centre, float radius);
  // Says in words what the picture being drawn shows, for the editions that
  // cannot show the bitmap (plain lines, screen readers). Given after the
  // page is cleared for the picture.
  void describe(std::string_view description);

 private:
  Session& session_;
};

}  // namespace orvak
