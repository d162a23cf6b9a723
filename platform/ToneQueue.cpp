#include "platform/ToneQueue.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <utility>

namespace orvak {

namespace {

constexpr int kLowestSampleRateHz = 1000;
constexpr int kHighestSampleRateHz = 1000000;
// Far beyond any run of the game (over 70 000 years at the highest rate),
// and low enough that no tone boundary past it can overflow.
constexpr std::int64_t kLastSample =
    std::numeric_limits<std::int64_t>::max() / 4;

// A duration of d clock ticks asks for 22 x d timer steps; each tone then
// lasts one and a half times that many periods.
constexpr float kStepsPerTick = 22.0f;

}  // namespace

int tonePeriods(float durationTicks) {
  // Formed in single precision on purpose: a product that rounds to an
  // exact half here rounds to even, where the exact product would not.
  const float steps = kStepsPerTick * durationTicks;
  if (!(steps > 0.0f)) {
    return 0;  // negative, zero or NaN
  }
  if (steps >= static_cast<float>(kMostTonePeriods)) {
    return kMostTonePeriods;  // k capped; n is capped too
  }
  const float whole = std::floor(steps);
  const float fraction = steps - whole;  // exact below 65 535
  int k = static_cast<int>(whole);
  if (fraction > 0.5f || (fraction == 0.5f && k % 2 != 0)) {
    ++k;
  }
  return std::min(k + k / 2, kMostTonePeriods);
}

ToneQueue::ToneQueue(int sampleRateHz)
    : sampleRateHz_(
          std::clamp(sampleRateHz, kLowestSampleRateHz, kHighestSampleRateHz)) {
  const std::int64_t num = kPitCountsPerPeriod * sampleRateHz_;
  const std::int64_t divisor = std::gcd(num, kPitHz);
  samplesPerPeriodNum_ = num / divisor;
  samplesPerPeriodDen_ = kPitHz / divisor;
}

std::int64_t ToneQueue::boundaryLocked(std::int64_t periods) const {
  return runStartSample_ +
         periods * samplesPerPeriodNum_ / samplesPerPeriodDen_;
}

void ToneQueue::push(int frequencyHz, int periods) {
  if (periods < 1) {
    return;
  }
  const int heldPeriods = std::min(periods, kMostTonePeriods);
  const std::lock_guard lock(mutex_);
  if (tones_.empty()) {
    runStartSample_ = rendered_;
    runPeriods_ = 0;
  }
  Tone tone{
      .frequencyHz = std::clamp(frequencyHz, kLowestToneHz, kHighestToneHz),
      .periods = heldPeriods,
      .startSample = boundaryLocked(runPeriods_),
      .lastPeriodSample = boundaryLocked(runPeriods_ + heldPeriods - 1),
      .endSample = boundaryLocked(runPeriods_ + heldPeriods),
      .announced = false,
  };
  runPeriods_ += heldPeriods;
  // floor((P + D) x N / D) = floor(P x N / D) + N: moving whole ratios into
  // the run's start keeps every boundary exact and the products small.
  if (runPeriods_ >= samplesPerPeriodDen_) {
    runPeriods_ -= samplesPerPeriodDen_;
    runStartSample_ += samplesPerPeriodNum_;
  }
  tones_.push_back(tone);
  settleLocked();
}

std::int64_t ToneQueue::samplesUntilPaced() const {
  const std::lock_guard lock(mutex_);
  if (tones_.empty()) {
    return 0;
  }
  // With the front tone sounding and m - 1 waiting, at most one waits once
  // tone m - 2 sounds; it must then be in its last period. With one tone
  // waiting or none, that is the front tone's last period.
  const std::size_t sounding = tones_.size() >= 2 ? tones_.size() - 2 : 0;
  return std::max<std::int64_t>(0,
                                tones_[sounding].lastPeriodSample - rendered_);
}

void ToneQueue::settleLocked() {
  while (!tones_.empty()) {
    Tone& front = tones_.front();
    if (front.endSample <= rendered_) {
      tones_.pop_front();
      continue;
    }
    if (!front.announced && front.startSample <= rendered_) {
      front.announced = true;
      if (observer_) {
        observer_(ToneStart{
            .startSample = front.startSample,
            .frequencyHz = front.frequencyHz,
            .periods = front.periods,
            .lengthSamples = front.endSample - front.startSample,
        });
      }
    }
    return;
  }
}

void ToneQueue::consumeLocked(std::int64_t samples,
                              std::int16_t* out,
                              std::int16_t amplitude) {
  // The play position stops at the last sample; anything asked beyond it
  // is silence.
  const std::int64_t target =
      rendered_ + std::min(samples, kLastSample - rendered_);
  if (out != nullptr) {
    std::fill(out + (target - rendered_), out + samples, std::int16_t{0});
  }
  while (rendered_ < target) {
    if (tones_.empty()) {
      if (out != nullptr) {
        std::fill(out, out + (target - rendered_), std::int16_t{0});
      }
      rendered_ = target;
      return;
    }
    const Tone& tone = tones_.front();
    const std::int64_t stop = std::min(target, tone.endSample);
    if (out != nullptr) {
      // The wave flips every half of the timer's cycle, floor(1 193 180 / f)
      // timer counts: in samples, every R x divisor / (2 x 1 193 180). Both
      // sides are kept in whole units so the edges never drift.
      const std::int64_t divisor = kPitHz / tone.frequencyHz;
      const std::int64_t edgeStep = 2 * kPitHz;
      const std::int64_t edgeSpan = sampleRateHz_ * divisor;
      const std::int64_t intoTone = rendered_ - tone.startSample;
      const std::int64_t edges = intoTone * edgeStep / edgeSpan;
      std::int64_t phase = intoTone * edgeStep - edges * edgeSpan;
      bool high = edges % 2 == 0;
      const std::int16_t low = static_cast<std::int16_t>(-amplitude);
      for (std::int64_t i = rendered_; i < stop; ++i) {
        *out++ = high ? amplitude : low;
        phase += edgeStep;
        while (phase >= edgeSpan) {
          phase -= edgeSpan;
          high = !high;
        }
      }
    }
    rendered_ = stop;
    settleLocked();
  }
}

void ToneQueue::render(std::span<std::int16_t> out, std::int16_t amplitude) {
  // -32768 has no positive twin; the wave is symmetric about 0.
  const std::int16_t held =
      static_cast<std::int16_t>(std::clamp<int>(amplitude, -32767, 32767));
  const std::lock_guard lock(mutex_);
  consumeLocked(static_cast<std::int64_t>(out.size()), out.data(), held);
}

void ToneQueue::advance(std::int64_t samples) {
  if (samples <= 0) {
    return;
  }
  const std::lock_guard lock(mutex_);
  consumeLocked(samples, nullptr, 0);
}

void ToneQueue::silence() {
  const std::lock_guard lock(mutex_);
  tones_.clear();
  runPeriods_ = 0;
}

bool ToneQueue::idle() const {
  const std::lock_guard lock(mutex_);
  return tones_.empty();
}

std::int64_t ToneQueue::samplesRendered() const {
  const std::lock_guard lock(mutex_);
  return rendered_;
}

void ToneQueue::onToneStart(std::function<void(const ToneStart&)> observer) {
  const std::lock_guard lock(mutex_);
  observer_ = std::move(observer);
}

}  // namespace orvak
