#include "platform/Canvas.h"

#include "platform/Console.h"
#include "platform/core/Raster.h"

namespace orvak {

void Canvas::line(std::optional<PointF> from, PointF to) {
  console_.checkBreak();
  Screen& screen = console_.screen();
  const Point start = from ? roundPoint(*from) : screen.lastPoint();
  const Point end = roundPoint(to);
  drawLine(screen.bitmap(), start, end);
  screen.setLastPoint(end);
  console_.present();
}

void Canvas::box(PointF first, PointF second) {
  console_.checkBreak();
  Screen& screen = console_.screen();
  const Point corner = roundPoint(second);
  drawBox(screen.bitmap(), roundPoint(first), corner);
  screen.setLastPoint(corner);
  console_.present();
}

void Canvas::circle(PointF centre, float radius) {
  console_.checkBreak();
  Screen& screen = console_.screen();
  const Point middle = roundPoint(centre);
  drawCircle(screen.bitmap(), middle, roundHalfEven(radius));
  screen.setLastPoint(middle);
  console_.present();
}

void Canvas::describe(std::string_view description) {
  console_.checkBreak();
  console_.screen().describePicture(description);
  console_.present();
}

}  // namespace orvak
