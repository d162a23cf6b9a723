/*
 * Turns elapsed time into a count of samples due, and moves the tone queue on to it whenever now()
 * is read.
 */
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

}  // namespace

SilentOutput::SilentOutput() : SilentOutput(steadyNow) {}

// start_ is read through clock_, so clock_ must stay declared before it.
SilentOutput::SilentOutput(Clock clock)
    : clock_(std::move(clock)), start_(clock_()) {}

Nanos SilentOutput::now() {
  last_ = std::max(last_, clock_() - start_);
  const std::int64_t due = samplesDueBy(last_, tones_.sampleRateHz());
  tones_.advance(due - tones_.samplesRendered());
  return last_;
}

}  // namespace orvak
