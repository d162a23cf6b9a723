#pragma once

#include <cstdint>
#include <span>

#include "platform/Canvas.h"
#include "platform/core/Point.h"

namespace orvak {

enum class DrawOp : std::uint8_t {
  Line,          // Canvas::line from `from` to `to`
  LineFromLast,  // Canvas::line from the last point to `to`
  Box,           // Canvas::box with the opposite corners `from` and `to`
  Circle,        // Canvas::circle around `from` with `radius`
};

// One call of a line picture. The pictures are constexpr tables of these,
// one row per call in the order they are drawn; a picture draws only with
// its own steps, so it looks the same wherever it is shown.
struct DrawStep {
  DrawOp op = DrawOp::Line;
  PointF from{};     // the first point, box corner or circle centre
  PointF to{};       // the end point or second box corner; unused by Circle
  float radius = 0;  // only for Circle
};

using Picture = std::span<const DrawStep>;

// Draws the steps in order on the bitmap of the graphics mode in force.
void drawPicture(Canvas& canvas, Picture picture);

}  // namespace orvak
