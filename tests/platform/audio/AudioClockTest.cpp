#include "platform/audio/AudioClock.h"

#include <gtest/gtest.h>

#include <chrono>

namespace orvak {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;

TEST(AudioClockTest, FollowsTheRenderedSamplesSmoothly) {
  // 48 000 Hz, buffers of 480 samples (10 ms), opened at a steady time of
  // 5 s. Each step: a callback that rendered `samples` (0 for none), then
  // the clock read at `readAt` since opening.
  struct Step {
    const char* what;
    std::int64_t samples;
    Nanos callbackAt;
    Nanos readAt;
    Nanos expected;
  };
  const Step kSteps[] = {
      {"before the first callback, on the steady clock",
       0,
       {},
       milliseconds(4),
       milliseconds(4)},
      {"a late first callback: held one buffer in",
       0,
       {},
       milliseconds(25),
       milliseconds(10)},
      {"it comes: the samples' time", 480, milliseconds(26), milliseconds(26),
       milliseconds(10)},
      {"and on from there", 0, {}, milliseconds(29), milliseconds(13)},
      {"two buffers at once", 960, milliseconds(30), milliseconds(30),
       milliseconds(30)},
      {"an early callback: not backwards, then on", 480, milliseconds(31),
       milliseconds(35), milliseconds(44)},
      {"at most a buffer past the samples",
       0,
       {},
       milliseconds(60),
       milliseconds(50)},
      {"a card that stalls holds the clock",
       0,
       {},
       milliseconds(900),
       milliseconds(50)},
      {"a card that runs slow: held until the samples catch up", 480,
       milliseconds(901), milliseconds(901), milliseconds(50)},
      {"", 0, {}, milliseconds(905), milliseconds(54)},
  };
  const Nanos opened = std::chrono::seconds(5);
  AudioClock clock(48000, 480, opened);
  for (const Step& step : kSteps) {
    SCOPED_TRACE(step.what);
    if (step.samples > 0) {
      clock.rendered(step.samples, opened + step.callbackAt);
    }
    EXPECT_EQ(clock.now(opened + step.readAt), step.expected);
  }
  EXPECT_EQ(clock.renderedSamples(), 2400);
}

TEST(AudioClockTest, SampleTimeIsExactOverLongRuns) {
  // Eight days of samples at 44 100 Hz, beyond what nanoseconds times the
  // rate hold in 64 bits.
  AudioClock clock(44100, 512, Nanos(0));
  const std::int64_t samples = 44100LL * 86400 * 8 + 441;
  clock.rendered(samples, Nanos(0));
  EXPECT_EQ(clock.now(Nanos(0)), std::chrono::hours(192) + milliseconds(10));
  EXPECT_EQ(clock.now(microseconds(-5)),
            std::chrono::hours(192) + milliseconds(10));
}

}  // namespace
}  // namespace orvak
