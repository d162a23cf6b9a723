#pragma once

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdint>

#include "platform/core/Time.h"

namespace orvak {

// The wait for poll() from `now` until `until`: whole milliseconds rounded
// up, at least 1, so that waking early never turns into a spin; 0 for a
// moment already come, which only looks at what has come; -1, no end, for
// kForever.
inline int pollTimeoutMs(Nanos now, Nanos until) {
  if (now >= until) {
    return 0;
  }
  if (until == kForever) {
    return -1;
  }
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - now);
  return static_cast<int>(std::clamp<std::int64_t>(left.count(), 1, INT_MAX));
}

}  // namespace orvak
