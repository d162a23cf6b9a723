#include "platform/audio/SilentOutput.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <utility>

namespace orvak {

namespace {

Nanos steadyNow() {
  return std::chrono::duration_cast<Nanos>(
      std::chrono::steady_clock::now().time_since_epoch());
}

// The samples due by `elapsed`, rounded down, without overflow for any
// elapsed time.
std::int64_t samplesBy(Nanos elapsed, int sampleRateHz) {
  constexpr std::int64_t kNanosPerSecond = 1'000'000'000;
  const std::int64_t ns = elapsed.count();
  return ns / kNanosPerSecond * sampleRateHz +
         ns % kNanosPerSecond * sampleRateHz / kNanosPerSecond;
}

}  // namespace

SilentOutput::SilentOutput() : SilentOutput(steadyNow) {}

SilentOutput::SilentOutput(Clock clock)
    : clock_(std::move(clock)), start_(clock_()) {}

Nanos SilentOutput::now() {
  last_ = std::max(last_, clock_() - start_);
  const std::int64_t due = samplesBy(last_, tones_.sampleRateHz());
  tones_.advance(due - tones_.samplesRendered());
  return last_;
}

}  // namespace orvak
