#pragma once

#include <chrono>
#include <cstdint>
#include <limits>

namespace orvak {

using Nanos = std::chrono::nanoseconds;
inline constexpr Nanos kForever = Nanos::max();

// Clock time and sample counts meet by one rule: sample n has sounded from
// the first nanosecond at which n samples are due, so that
// samplesDueBy(timeOfSamples(n)) == n. Both are split into whole seconds
// and the rest, so neither overflows for any time a clock can hold (a
// virtual clock reaches days after enough refused keys, each with its bell).
namespace time_detail {
inline constexpr std::int64_t kNanosPerSecond = 1'000'000'000;
}

// The samples due by `elapsed`: rounded down.
constexpr std::int64_t samplesDueBy(Nanos elapsed, int sampleRateHz) {
  using time_detail::kNanosPerSecond;
  const std::int64_t ns = elapsed.count() < 0 ? 0 : elapsed.count();
  return ns / kNanosPerSecond * sampleRateHz +
         ns % kNanosPerSecond * sampleRateHz / kNanosPerSecond;
}

// The moment by which `samples` samples are due: rounded up, so that waiting
// until then has rendered them all. Saturates at kForever.
constexpr Nanos timeOfSamples(std::int64_t samples, int sampleRateHz) {
  using time_detail::kNanosPerSecond;
  if (samples <= 0) {
    return Nanos(0);
  }
  const std::int64_t seconds = samples / sampleRateHz;
  if (seconds >= std::numeric_limits<std::int64_t>::max() / kNanosPerSecond) {
    return kForever;
  }
  const std::int64_t rest = samples % sampleRateHz;
  return Nanos(seconds * kNanosPerSecond +
               (rest * kNanosPerSecond + sampleRateHz - 1) / sampleRateHz);
}

}  // namespace orvak
