#pragma once

#include <algorithm>

#include "platform/core/Time.h"

namespace orvak {

// The pace of an output's frames, for the window and the web page alike:
// presents closer together than the interval go out as one frame.
class FrameClock {
 public:
  explicit constexpr FrameClock(Nanos interval) : interval_(interval) {}

  // Whether a frame may go out at `now`: the interval has passed since the
  // last one.
  bool due(Nanos now) const { return now - last_ >= interval_; }
  void framed(Nanos now) { last_ = now; }
  Nanos lastFrame() const { return last_; }

 private:
  Nanos interval_;
  Nanos last_{0};
};

// How long a wait for a key may sleep: until the first of the moments it
// is given (its deadline, a blink edge, a note's end, the sound made so
// far), each against the clock it is kept on; never less than nothing.
class WakeUp {
 public:
  WakeUp() = default;
  // A first wait of its own.
  explicit WakeUp(Nanos wait) : wait_(std::max(Nanos{0}, wait)) {}

  // Wakes at `moment` too, `now` being the time on its clock; a moment of
  // kForever never comes.
  void at(Nanos moment, Nanos now) {
    if (moment != kForever) {
      wait_ = std::min(wait_, std::max(Nanos{0}, moment - now));
    }
  }
  // kForever when nothing is to wake it.
  Nanos wait() const { return wait_; }

 private:
  Nanos wait_ = kForever;
};

}  // namespace orvak
