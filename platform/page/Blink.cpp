#include "platform/page/Blink.h"

namespace orvak {

namespace {

bool firstHalf(Nanos sinceStart, Nanos halfPeriod) {
  return (sinceStart.count() / halfPeriod.count()) % 2 == 0;
}

Nanos nextMultiple(Nanos sinceStart, Nanos step) {
  return Nanos((sinceStart.count() / step.count() + 1) * step.count());
}

}  // namespace

BlinkPhase blinkPhaseAt(Nanos sinceStart) {
  if (sinceStart < Nanos(0)) {
    return BlinkPhase{};
  }
  return BlinkPhase{firstHalf(sinceStart, kCharacterBlinkHalfPeriod),
                    firstHalf(sinceStart, kCursorBlinkHalfPeriod)};
}

Nanos nextBlinkEdge(Nanos sinceStart, bool charactersBlink, bool cursorBlinks) {
  if (sinceStart < Nanos(0)) {
    sinceStart = Nanos(0);
  }
  // The character half period is two cursor half periods, so the cursor's
  // edges include the characters'.
  if (cursorBlinks) {
    return nextMultiple(sinceStart, kCursorBlinkHalfPeriod);
  }
  if (charactersBlink) {
    return nextMultiple(sinceStart, kCharacterBlinkHalfPeriod);
  }
  return kForever;
}

}  // namespace orvak
