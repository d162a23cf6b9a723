#include "presentation/TitleSequence.h"

namespace orvak {

void TitleSequence(const Services& services) {
  Console& console = services.console;
  // The program's first screen operation: nothing is cleared or coloured
  // before it, the switch itself leaves the empty bitmap.
  console.setMode(ScreenMode::GraphicsMode);
  // Returns once the last tone (460 Hz) is queued, so the title and the
  // starship appear while that tone still sounds.
  services.speaker.sweep(kTitleSweepUpTicks, kTitleSweepDownTicks);
  console.printLine(kTitleLine);
  console.printLine(kSubtitleLine);
  drawPicture(services.canvas, kShipPicture);
  console.pause();
  console.setMode(ScreenMode::TextMode);
}

}  // namespace orvak
