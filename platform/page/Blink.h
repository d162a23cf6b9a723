#pragma once

#include "platform/core/Time.h"

namespace orvak {

// Which blinking things are lit at a moment. The colour card counts
// frames of its 60 Hz picture: blinking characters change every 16 frames
// (1.875 Hz) and the text cursor every 8, twice as fast.
struct BlinkPhase {
  bool charactersShown = true;
  bool cursorShown = true;
  friend constexpr bool operator==(const BlinkPhase&,
                                   const BlinkPhase&) = default;
};

inline constexpr Nanos kCharacterBlinkHalfPeriod =
    Nanos(1'000'000'000LL * 16 / 60);
inline constexpr Nanos kCursorBlinkHalfPeriod = Nanos(1'000'000'000LL * 8 / 60);

// The phase `sinceStart` after the window opened; both start lit.
BlinkPhase blinkPhaseAt(Nanos sinceStart);

// The next moment after `sinceStart` at which something that blinks on
// this page changes, or kForever when nothing blinks.
Nanos nextBlinkEdge(Nanos sinceStart, bool charactersBlink, bool cursorBlinks);

}  // namespace orvak
