#include "presentation/Picture.h"

#include "presentation/PageLines.h"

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

void pictureInterlude(const Services& services, const PictureFrame& frame) {
  Console& console = services.console;
  if (frame.clearsFirst) {
    console.clear();
  }
  console.setMode(ScreenMode::GraphicsMode);
  if (frame.sweep) {
    // Returns once the last tone is queued, so the picture appears while
    // that tone still sounds.
    services.speaker.sweep(frame.sweep->up, frame.sweep->down);
  }
  // Given with the picture, once the page stands empty for it: the switch
  // has taken away any description before.
  services.canvas.describe(frame.description);
  printLines(console, frame.caption);
  drawPicture(services.canvas, frame.drawing);
  console.pause();
  console.setMode(ScreenMode::TextMode);
  if (frame.colorAfter) {
    // The switch has put light grey back; the colour is set before the
    // clear, so the cleared page is in it too and the next page prints in it.
    console.setColor(*frame.colorAfter);
    console.clear();
  }
}

}  // namespace orvak
