#include "platform/audio/SquareSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvak {

namespace {

// The correction that turns a naive step at t = 0 into a band-limited one,
// spread over the sample before and the sample after it (a two-sample
// polynomial BLEP). `t` is the place in the cycle, `dt` one sample's worth.
double polyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

}  // namespace

SquareSynth::SquareSynth(int sampleRateHz)
    : SquareSynth(sampleRateHz, Options{}) {}

SquareSynth::SquareSynth(int sampleRateHz, const Options& options)
    : options_(options) {
  const double rate = std::max(1000, sampleRateHz);
  rampStep_ = 1.0 / std::max(1.0, options_.rampSeconds * rate);
  if (options_.highPassHz > 0.0) {
    const double rc = 1.0 / (2.0 * std::numbers::pi * options_.highPassHz);
    highPassA_ = rc / (rc + 1.0 / rate);
  }
  if (options_.lowPassHz > 0.0) {
    // Butterworth (Q = 1 / sqrt 2) from the bilinear transform, held below
    // half the sample rate.
    const double hz = std::min(options_.lowPassHz, 0.45 * rate);
    const double w0 = 2.0 * std::numbers::pi * hz / rate;
    const double alpha = std::sin(w0) / std::numbers::sqrt2;
    const double a0 = 1.0 + alpha;
    b0_ = (1.0 - std::cos(w0)) / 2.0 / a0;
    b1_ = (1.0 - std::cos(w0)) / a0;
    b2_ = b0_;
    a1_ = -2.0 * std::cos(w0) / a0;
    a2_ = (1.0 - alpha) / a0;
  }
}

double SquareSynth::wave(double cycle, double cyclesPerSample) const {
  double y = cycle < 0.5 ? 1.0 : -1.0;
  if (options_.bandLimitedEdges) {
    double falling = cycle + 0.5;
    if (falling >= 1.0) {
      falling -= 1.0;
    }
    y += polyBlep(cycle, cyclesPerSample) - polyBlep(falling, cyclesPerSample);
  }
  return y;
}

double SquareSynth::filter(double x) {
  double y = x;
  if (options_.highPassHz > 0.0) {
    highPassOut_ = highPassA_ * (highPassOut_ + y - highPassIn_);
    highPassIn_ = y;
    y = highPassOut_;
  }
  if (options_.lowPassHz > 0.0) {
    const double out = b0_ * y + z1_;
    z1_ = b1_ * y - a1_ * out + z2_;
    z2_ = b2_ * y - a2_ * out;
    y = out;
  }
  return y;
}

void SquareSynth::restartFilters() {
  highPassIn_ = highPassOut_ = 0.0;
  z1_ = z2_ = 0.0;
}

std::int16_t SquareSynth::output(double y) {
  gain_ += std::clamp(gainTarget_ - gain_, -rampStep_, rampStep_);
  // A raised-cosine gain: no corner where the fade starts or ends.
  const double gain =
      0.5 - 0.5 * std::cos(std::numbers::pi * std::clamp(level_, 0.0, 1.0));
  const double sample =
      std::round(y * gain * gain_ * options_.amplitude * 32767.0);
  return static_cast<std::int16_t>(std::clamp(sample, -32767.0, 32767.0));
}

void SquareSynth::render(ToneQueue& tones, std::span<std::int16_t> out) {
  std::size_t done = 0;
  while (done < out.size()) {
    const ToneQueue::Stretch stretch =
        tones.take(static_cast<std::int64_t>(out.size() - done));
    const auto samples = static_cast<std::size_t>(stretch.samples);
    std::span<std::int16_t> part = out.subspan(done, samples);
    done += samples;

    if (stretch.frequencyHz == 0) {
      // Silence; unless the sound was cut off short, when the last pitch
      // fades out first.
      std::size_t i = 0;
      for (; i < part.size() && level_ > 0.0; ++i) {
        level_ = std::max(0.0, level_ - rampStep_);
        part[i] = output(filter(wave(cycle_, cyclesPerSample_)));
        cycle_ += cyclesPerSample_;
        cycle_ -= std::floor(cycle_);
      }
      std::fill(part.begin() + static_cast<std::ptrdiff_t>(i), part.end(),
                std::int16_t{0});
      continue;
    }

    // A pitch at or above half the sample rate cannot be drawn; it is the
    // same as no wave.
    const double cyclesPerSample =
        stretch.cyclesPerSample < 0.5 ? stretch.cyclesPerSample : 0.0;
    if (level_ == 0.0) {
      // Sound out of silence: the wave starts where the queue says and the
      // filters from rest.
      cycle_ = stretch.startCycle;
      restartFilters();
      gain_ = gainTarget_;
    }
    cyclesPerSample_ = cyclesPerSample;
    for (std::size_t i = 0; i < part.size(); ++i) {
      // Samples after this one until the queue falls silent: the level is
      // 0 at the sound's last sample, so nothing is left to fade after it.
      const auto after = static_cast<double>(stretch.soundingSamples - 1 -
                                             static_cast<std::int64_t>(i));
      level_ = std::min({1.0, level_ + rampStep_, after * rampStep_});
      const double x =
          cyclesPerSample > 0.0 ? wave(cycle_, cyclesPerSample) : 0.0;
      part[i] = output(filter(x));
      cycle_ += cyclesPerSample;
      cycle_ -= std::floor(cycle_);
    }
  }
}

void SquareSynth::renderPlain(ToneQueue& tones,
                              std::span<std::int16_t> out,
                              std::int16_t amplitude) {
  // -32768 has no positive twin; the wave is symmetric about 0.
  const auto high =
      static_cast<std::int16_t>(std::clamp<int>(amplitude, -32767, 32767));
  const auto low = static_cast<std::int16_t>(-high);
  std::size_t done = 0;
  while (done < out.size()) {
    const ToneQueue::Stretch stretch =
        tones.take(static_cast<std::int64_t>(out.size() - done));
    const std::span<std::int16_t> part =
        out.subspan(done, static_cast<std::size_t>(stretch.samples));
    done += part.size();
    if (stretch.frequencyHz == 0) {
      std::fill(part.begin(), part.end(), std::int16_t{0});
      continue;
    }
    const std::int64_t halfCycle = stretch.halfCycle;
    std::int64_t phase = stretch.startPhase;
    bool highHalf = phase < halfCycle;
    if (!highHalf) {
      phase -= halfCycle;
    }
    for (std::int16_t& sample : part) {
      sample = highHalf ? high : low;
      phase += ToneQueue::kPhasePerSample;
      while (phase >= halfCycle) {
        phase -= halfCycle;
        highHalf = !highHalf;
      }
    }
  }
}

}  // namespace orvak
