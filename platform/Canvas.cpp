/*
 * Draws on the session's screen: each operation checks for a Break before touching anything and
 * presents at the end, and the shapes leave a last point for later lines.
 */
#include "platform/Canvas.h"

#include "platform/Session.h"
#include "platform/core/Raster.h"

namespace orvak {

void Canvas::line(std::optional<PointF> from, PointF to) {
  session_.checkBreak();
  Screen& screen = session_.screen();
  // Read before setLastPoint replaces it, so successive lineTo calls join end to end.
  const Point start = from ? roundPoint(*from) : screen.lastPoint();
  const Point end = roundPoint(to);
  drawLine(screen.bitmap(), start, end);
  screen.setLastPoint(end);
  session_.present();
}

void Canvas::box(PointF first, PointF second) {
  session_.checkBreak();
  Screen& screen = session_.screen();
  const Point corner = roundPoint(second);
  drawBox(screen.bitmap(), roundPoint(first), corner);
  screen.setLastPoint(corner);
  session_.present();
}

void Canvas::circle(PointF centre, float radius) {
  session_.checkBreak();
  Screen& screen = session_.screen();
  const Point middle = roundPoint(centre);
  drawCircle(screen.bitmap(), middle, roundHalfEven(radius));
  // A following lineTo starts from the centre, not from the rim.
  screen.setLastPoint(middle);
  session_.present();
}

void Canvas::describe(std::string_view description) {
  session_.checkBreak();
  session_.screen().describePicture(description);
  session_.present();
}

}  // namespace orvak
