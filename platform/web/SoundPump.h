#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <span>
#include <utility>
#include <vector>

#include "platform/audio/SquareSynth.h"
#include "platform/core/Time.h"
#include "platform/core/ToneQueue.h"

namespace orvak {

// The tones for an output that is handed its samples ahead of time and
// plays each at the moment it was made for (Web Audio's scheduled
// buffers): while tones sound, their samples are made up to kLead ahead
// of the clock, in the small speaker's sound; but while the game may still
// push, the last kStartMargin of what is queued is made only once it is
// that near, so that a tone pushed meanwhile follows without a seam. Silence
// costs nothing and only moves the queue on with the clock. Pure: the clock is
// handed in.
class SoundPump {
 public:
  // The samples from number `first` on, counted from the clock's start:
  // sample n is due at timeOfSamples(n).
  using Sink = std::function<void(std::span<const std::int16_t> samples,
                                  std::int64_t first)>;

  // How far ahead of the clock sounding samples are made: a page's timers
  // may come late by about this much without the sound breaking up.
  static constexpr Nanos kLead = std::chrono::milliseconds(120);
  // Where a tone pushed into silence starts, after the clock: time for its
  // first samples to reach the output before they are due.
  static constexpr Nanos kStartMargin = std::chrono::milliseconds(20);

  SoundPump(int sampleRateHz, Sink sink);

  ToneQueue& tones() { return tones_; }

  // Called when the queue was cut off (silence(): Break, the program's
  // end) while samples made ahead of the clock were still to play: the
  // output drops them.
  void onCut(std::function<void()> cut) { cut_ = std::move(cut); }

  // Brings the queue up to the clock at `now` and returns when to call
  // again (kForever while silent: a push starts the sound at the next call).
  // `quietUntil`: the game pushes no tone before then (it sleeps until
  // then), so a sound that ends before it is made to its end at once.
  Nanos pump(Nanos now, Nanos quietUntil);
  Nanos pump(Nanos now) { return pump(now, now); }

 private:
  ToneQueue tones_;
  SquareSynth synth_;
  Sink sink_;
  std::function<void()> cut_;
  std::vector<std::int16_t> chunk_;
  // What the queue held at the last pump: a sound, and how far it was made.
  bool sounding_ = false;
  std::int64_t madeUntil_ = 0;
};

}  // namespace orvak
