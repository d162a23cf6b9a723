#pragma once

#include <functional>

#include "platform/audio/AudioOutput.h"
#include "platform/core/ToneQueue.h"

namespace orvak {

// The player for a machine without a sound card: it only keeps time. Its
// clock is the steady clock since it opened, and reading the clock plays
// the queue up to that moment, so tone pacing and the tone log go exactly
// as they would with a sound card.
class SilentOutput final : public AudioOutput {
 public:
  static constexpr int kSampleRateHz = 48000;

  // Any monotonic time; only differences count.
  using Clock = std::function<Nanos()>;

  SilentOutput();  // the steady clock
  explicit SilentOutput(Clock clock);

  ToneQueue& tones() override { return tones_; }
  // Never goes backwards, even if the clock does.
  Nanos now() override;
  bool playsTones() const override { return false; }

 private:
  Clock clock_;
  Nanos start_;
  Nanos last_{0};
  ToneQueue tones_{kSampleRateHz};
};

}  // namespace orvak
