/*
 * Adds the steady time since the last callback to the samples rendered, keeping the highest
 * reading given so far.
 */
#include "platform/audio/AudioClock.h"

#include <algorithm>

namespace orvak {

AudioClock::AudioClock(int sampleRateHz, int bufferSamples, Nanos openedAt)
    : sampleRateHz_(std::max(1, sampleRateHz)),
      buffer_(timeOfSamples(std::max(0, bufferSamples), sampleRateHz_)),
      lastCallback_(openedAt) {}

void AudioClock::rendered(std::int64_t samples, Nanos at) {
  rendered_ += std::max<std::int64_t>(0, samples);
  lastCallback_ = at;
}

Nanos AudioClock::now(Nanos at) {
  // With a 20 ms buffer, 35 ms since the callback counts as 20, and a time before it as 0.
  const Nanos since = std::clamp(at - lastCallback_, Nanos(0), buffer_);
  last_ = std::max(last_, timeOfSamples(rendered_, sampleRateHz_) + since);
  return last_;
}

}  // namespace orvak
