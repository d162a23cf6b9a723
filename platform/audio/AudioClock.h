#pragma once

#include <cstdint>

#include "platform/core/Time.h"

namespace orvak {

// The program's clock on a sound card: the samples the audio callback has
// rendered, as time. The callback renders a buffer at a time, so between
// callbacks the clock runs on with the steady clock, but never more than
// one buffer past the samples rendered (a late callback holds it there),
// and it never goes backwards (a callback that comes early, or a card that
// runs slow, leaves it where it was until the samples catch up). Pure: the
// steady time is handed in. Not locked; its owner serialises the calls.
class AudioClock {
 public:
  AudioClock(int sampleRateHz, int bufferSamples, Nanos openedAt);

  // The callback has rendered `samples` more, finishing at `at`.
  void rendered(std::int64_t samples, Nanos at);
  // The time since the output opened, as of the steady time `at`.
  Nanos now(Nanos at);

  std::int64_t renderedSamples() const { return rendered_; }

 private:
  int sampleRateHz_;
  Nanos buffer_;
  std::int64_t rendered_ = 0;
  Nanos lastCallback_;
  Nanos last_{0};
};

}  // namespace orvak
