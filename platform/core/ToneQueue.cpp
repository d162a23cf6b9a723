#include "platform/core/ToneQueue.h"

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

// What one sample adds to a tone's phase (see Tone::startPhase).
constexpr std::int64_t kEdgeStep = ToneQueue::kPhasePerSample;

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

ToneQueue::ToneQueue(int sampleRateHz, std::int64_t pacingLeadSamples)
    : sampleRateHz_(
          std::clamp(sampleRateHz, kLowestSampleRateHz, kHighestSampleRateHz)),
      pacingLeadSamples_(std::clamp<std::int64_t>(pacingLeadSamples,
                                                  0,
                                                  kHighestSampleRateHz)) {
  const std::int64_t num = kPitCountsPerPeriod * sampleRateHz_;
  const std::int64_t divisor = std::gcd(num, kPitHz);
  samplesPerPeriodNum_ = num / divisor;
  samplesPerPeriodDen_ = kPitHz / divisor;
}

std::int64_t ToneQueue::boundaryLocked(std::int64_t periods) const {
  return runStartSample_ +
         periods * samplesPerPeriodNum_ / samplesPerPeriodDen_;
}

// The wave flips every half of the timer's cycle, floor(1 193 180 / f)
// timer counts: in samples, every R x divisor / (2 x 1 193 180). Both sides
// are kept in whole units so the edges never drift.
std::int64_t ToneQueue::halfCycleLocked(const Tone& tone) const {
  return sampleRateHz_ * (kPitHz / tone.frequencyHz);
}

std::int64_t ToneQueue::phaseLocked(const Tone& tone,
                                    std::int64_t intoTone) const {
  // Within 64 bits: a tone lasts at most 65 535 periods of at most 1717
  // samples, and each sample adds 2 x 1 193 180.
  return (tone.startPhase + intoTone * kEdgeStep) % (2 * halfCycleLocked(tone));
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
      .startPhase = 0,  // a run starts on the high half
      .announced = false,
  };
  if (!tones_.empty()) {
    // The same point of the cycle, scaled to this tone's cycle: the ratio
    // of the two cycles is that of their divisors (at most 2 x 10^6 x 32 247
    // x 32 247 here, well within 64 bits).
    const Tone& before = tones_.back();
    const std::int64_t endPhase =
        phaseLocked(before, before.endSample - before.startSample);
    tone.startPhase =
        endPhase * (kPitHz / tone.frequencyHz) / (kPitHz / before.frequencyHz);
  }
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
  // Once this call's tone is queued, at most that one tone waits: so the
  // last tone queued must already sound, and be in its last period. Each
  // call of a run thus returns as the tone before it ends, and the title
  // appears as the siren's last tone starts.
  return std::max<std::int64_t>(
      0, tones_.back().lastPeriodSample - pacingLeadSamples_ - rendered_);
}

std::int64_t ToneQueue::samplesUntilSilent() const {
  const std::lock_guard lock(mutex_);
  return tones_.empty()
             ? 0
             : std::max<std::int64_t>(0, tones_.back().endSample - rendered_);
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

void ToneQueue::consumeLocked(std::int64_t samples) {
  // The play position stops at the last sample; anything asked beyond it
  // is silence.
  const std::int64_t target =
      rendered_ + std::min(samples, kLastSample - rendered_);
  while (rendered_ < target) {
    if (tones_.empty()) {
      rendered_ = target;
      return;
    }
    rendered_ = std::min(target, tones_.front().endSample);
    settleLocked();
  }
}

void ToneQueue::advance(std::int64_t samples) {
  if (samples <= 0) {
    return;
  }
  const std::lock_guard lock(mutex_);
  consumeLocked(samples);
}

ToneQueue::Stretch ToneQueue::take(std::int64_t maxSamples) {
  const std::int64_t wanted = std::max<std::int64_t>(1, maxSamples);
  const std::lock_guard lock(mutex_);
  // Tones follow each other from the run's first sample on, so the front
  // tone, if any, is sounding.
  if (tones_.empty()) {
    consumeLocked(wanted);
    return Stretch{.frequencyHz = 0,
                   .samples = wanted,
                   .soundingSamples = 0,
                   .startCycle = 0.0,
                   .cyclesPerSample = 0.0,
                   .startPhase = 0,
                   .halfCycle = 0};
  }
  const Tone& tone = tones_.front();
  const std::int64_t halfCycle = halfCycleLocked(tone);
  const std::int64_t phase = phaseLocked(tone, rendered_ - tone.startSample);
  const Stretch stretch{
      .frequencyHz = tone.frequencyHz,
      .samples = std::min(wanted, tone.endSample - rendered_),
      .soundingSamples = tones_.back().endSample - rendered_,
      .startCycle =
          static_cast<double>(phase) / static_cast<double>(2 * halfCycle),
      .cyclesPerSample =
          static_cast<double>(kEdgeStep) / static_cast<double>(2 * halfCycle),
      .startPhase = phase,
      .halfCycle = halfCycle,
  };
  consumeLocked(stretch.samples);
  return stretch;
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
