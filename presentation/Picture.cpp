#include "presentation/Picture.h"

namespace orvak {

void drawPicture(Canvas& canvas, Picture picture) {
  for (const DrawStep& step : picture) {
    switch (step.op) {
      case DrawOp::Line:
        canvas.line(step.from, step.to);
        break;
      case DrawOp::LineFromLast:
        canvas.lineTo(step.to);
        break;
      case DrawOp::Box:
        canvas.box(step.from, step.to);
        break;
      case DrawOp::Circle:
        canvas.circle(step.from, step.radius);
        break;
    }
  }
}

}  // namespace orvak
