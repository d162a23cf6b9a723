#pragma once

#include <optional>

#include "platform/ProgramEnd.h"
#include "platform/core/Key.h"
#include "platform/core/Time.h"

namespace orvak {

class Screen;
class ToneQueue;

// What the game needs of a machine: a place to show the page, keys, a clock
// and a speaker. Every wait of the game (a read, the pause, tone pacing) is
// one waitKey call, so a device can keep the page presented while it waits
// and a virtual clock can jump instead of sleeping.
class Device {
 public:
  virtual ~Device() = default;

  // Shows the page as it is now. The page is the run's: it stays in place
  // (and changes only between calls) until afterProgram returns, so a
  // device that redraws while it waits keeps the one it was last given,
  // and Screen::blank() while it was given none.
  virtual void present(const Screen& page) = 0;

  // The next key press, in the order typed; or nullopt once the clock has
  // reached `deadline`. A deadline at or before now() only polls.
  virtual std::optional<Key> waitKey(Nanos deadline) = 0;

  // Time since the device started.
  virtual Nanos now() = 0;

  // The tone queue that this device's audio output plays.
  virtual ToneQueue& tones() = 0;

  // Whether the tone queue reaches a speaker. A device without one may ring
  // a bell of its own for the line editor instead (a terminal's BEL).
  virtual bool playsTones() const { return true; }
  virtual void ringBell() {}

  // Called once the program has ended, by whatever way, with the tones
  // silenced and the page as it stands: reprint it, hold it until a key,
  // or nothing. It may throw OutputLost or SignalEnd, as present and
  // waitKey may. The page goes with the run once this returns: a device
  // that kept it lets go of it here.
  virtual void afterProgram(const Screen& /*page*/,
                            const RunResult& /*result*/) {}
};

}  // namespace orvak
