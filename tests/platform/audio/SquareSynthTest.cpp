#include "platform/audio/SquareSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "platform/core/ToneQueue.h"

namespace orvak {
namespace {

constexpr int kRateHz = 48000;
constexpr std::int64_t kRampSamples = 144;  // 3 ms at 48 000 Hz

struct Tone {
  int frequencyHz;
  int periods;
};

// The sound of `tones` pushed at once, `samples` long.
std::vector<std::int16_t> play(const std::vector<Tone>& tones,
                               std::size_t samples,
                               const SquareSynth::Options& options = {}) {
  ToneQueue queue(kRateHz);
  for (const Tone& tone : tones) {
    queue.push(tone.frequencyHz, tone.periods);
  }
  SquareSynth synth(kRateHz, options);
  std::vector<std::int16_t> out(samples);
  // Odd pieces, as a sound card asks for them.
  for (std::size_t at = 0; at < out.size(); at += 331) {
    synth.render(queue, std::span(out).subspan(
                            at, std::min<std::size_t>(331, out.size() - at)));
  }
  return out;
}

// The timer pitch of a tone.
double pitchHz(int frequencyHz) {
  // The timer counts whole periods of its clock.
  const int divisor = kPitHz / frequencyHz;
  return static_cast<double>(kPitHz) / static_cast<double>(divisor);
}

// Shares of a wave's power: above 12 kHz, and at frequencies below 4 kHz
// that are none of the square's odd harmonics (harmonics above half the
// sample rate folded back). Hann window, radix-2 FFT.
struct Shares {
  double above12k;
  double foldedBelow4k;
};
Shares shares(const std::vector<std::int16_t>& wave,
              std::size_t from,
              double pitch) {
  constexpr std::size_t kSize = 8192;
  std::vector<std::complex<double>> x(kSize);
  for (std::size_t i = 0; i < kSize; ++i) {
    const double window = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi *
                                               static_cast<double>(i) / kSize);
    x[i] = window * wave[from + i];
  }
  for (std::size_t i = 1, j = 0; i < kSize; ++i) {
    std::size_t bit = kSize >> 1;
    for (; j & bit; bit >>= 1) {
      j ^= bit;
    }
    j ^= bit;
    if (i < j) {
      std::swap(x[i], x[j]);
    }
  }
  for (std::size_t len = 2; len <= kSize; len <<= 1) {
    const std::complex<double> step =
        std::polar(1.0, -2.0 * std::numbers::pi / static_cast<double>(len));
    for (std::size_t i = 0; i < kSize; i += len) {
      std::complex<double> w = 1.0;
      for (std::size_t k = 0; k < len / 2; ++k) {
        const std::complex<double> u = x[i + k];
        const std::complex<double> v = x[i + k + len / 2] * w;
        x[i + k] = u + v;
        x[i + k + len / 2] = u - v;
        w *= step;
      }
    }
  }
  const double binHz = static_cast<double>(kRateHz) / kSize;
  double total = 0, high = 0, folded = 0;
  for (std::size_t k = 1; k < kSize / 2; ++k) {
    const double hz = static_cast<double>(k) * binHz;
    const double power = std::norm(x[k]);
    total += power;
    if (hz > 12000) {
      high += power;
    }
    if (hz > 200 && hz < 4000) {
      const double harmonic = std::round(hz / pitch);
      const bool odd = static_cast<long>(harmonic) % 2 == 1;
      if (!odd || std::abs(hz - harmonic * pitch) > 4 * binHz) {
        folded += power;
      }
    }
  }
  return {high / total, folded / total};
}

// The largest change from one sample to the next in [from, to).
int largestStep(const std::vector<std::int16_t>& wave,
                std::size_t from,
                std::size_t to) {
  int step = 0;
  for (std::size_t i = std::max<std::size_t>(from, 1); i < to; ++i) {
    step = std::max(step, std::abs(wave[i] - wave[i - 1]));
  }
  return step;
}

// Where the wave passes 0, between samples.
std::vector<double> zeroCrossings(const std::vector<std::int16_t>& wave,
                                  std::size_t from,
                                  std::size_t to) {
  std::vector<double> at;
  for (std::size_t i = from + 1; i < to; ++i) {
    const int a = wave[i - 1];
    const int b = wave[i];
    if ((a < 0 && b >= 0) || (a >= 0 && b < 0)) {
      at.push_back(static_cast<double>(i - 1) +
                   static_cast<double>(a) / static_cast<double>(a - b));
    }
  }
  return at;
}

TEST(SquareSynthTest, BandLimitedEdgesKeepFoldedHarmonicsOut) {
  // A naive square's harmonics above 24 kHz fold back as tones that are no
  // harmonic of the note: a whistle under it. The band-limited edges alone
  // (no filters) remove most of them; the small speaker's low-pass then
  // takes off the top.
  SquareSynth::Options naive;
  naive.bandLimitedEdges = false;
  naive.highPassHz = 0;
  naive.lowPassHz = 0;
  SquareSynth::Options edgesOnly = naive;
  edgesOnly.bandLimitedEdges = true;
  for (const int hz : {440, 1000, 2000}) {
    SCOPED_TRACE(testing::Message() << hz << " Hz");
    const std::vector<Tone> tone = {{hz, 400}};
    constexpr std::size_t kFrom = 2000;  // past the fade in
    const Shares bare = shares(play(tone, 12000, naive), kFrom, pitchHz(hz));
    const Shares edges =
        shares(play(tone, 12000, edgesOnly), kFrom, pitchHz(hz));
    const Shares speaker = shares(play(tone, 12000), kFrom, pitchHz(hz));
    EXPECT_LT(edges.foldedBelow4k, bare.foldedBelow4k / 20);
    EXPECT_LT(edges.above12k, bare.above12k / 2);
    EXPECT_LT(speaker.foldedBelow4k, bare.foldedBelow4k / 20);
    EXPECT_LT(speaker.above12k, bare.above12k / 100);
  }
}

TEST(SquareSynthTest, WaveRunsOnAcrossToneBoundaries) {
  // Without filters the band-limited wave crosses 0 where the plain wave
  // has its edges, through every change of pitch: the new tone takes the
  // wave up where the old one left it. A wave restarted at each tone would
  // put a short half cycle at the change.
  SquareSynth::Options edgesOnly;
  edgesOnly.highPassHz = 0;
  edgesOnly.lowPassHz = 0;
  const std::vector<Tone> tones = {{440, 5}, {1000, 3}, {460, 4}, {990, 2}};
  constexpr std::size_t kSamples = 1153;  // floor(14 x 82.389)
  const std::vector<std::int16_t> smooth = play(tones, kSamples, edgesOnly);

  ToneQueue queue(kRateHz);
  for (const Tone& tone : tones) {
    queue.push(tone.frequencyHz, tone.periods);
  }
  std::vector<std::int16_t> plain(kSamples);
  SquareSynth::renderPlain(queue, plain);
  std::vector<std::size_t> edges;  // first sample of each new half
  for (std::size_t i = 1; i < kSamples; ++i) {
    if (plain[i] != plain[i - 1]) {
      edges.push_back(i);
    }
  }

  // Past the fade in, before the fade out.
  const std::vector<double> crossings =
      zeroCrossings(smooth, kRampSamples, kSamples - kRampSamples);
  ASSERT_GT(crossings.size(), 20u);
  const double shortestHalf = kRateHz / (2 * pitchHz(1000));
  const double longestHalf = kRateHz / (2 * pitchHz(440));
  for (std::size_t k = 0; k < crossings.size(); ++k) {
    SCOPED_TRACE(testing::Message() << "crossing at " << crossings[k]);
    const auto nearest = std::min_element(
        edges.begin(), edges.end(), [&](std::size_t a, std::size_t b) {
          return std::abs(static_cast<double>(a) - crossings[k]) <
                 std::abs(static_cast<double>(b) - crossings[k]);
        });
    // The plain edge is the first sample past the crossing.
    EXPECT_NEAR(static_cast<double>(*nearest) - 0.5, crossings[k], 0.6);
    if (k > 0) {
      const double half = crossings[k] - crossings[k - 1];
      EXPECT_GT(half, shortestHalf - 1);
      EXPECT_LT(half, longestHalf + 1);
    }
  }
}

TEST(SquareSynthTest, FadesInAndOutWithoutAStepAtModerateVolume) {
  // 1000 Hz for 30 periods, 2471 samples: the fades take its first and
  // last 3 ms; in the first and last millisecond the wave moves by at most
  // a quarter of what its edges move in the middle.
  constexpr std::size_t kLength = 2471;
  const std::vector<std::int16_t> wave = play({{1000, 30}}, kLength + 100);
  const int middleStep = largestStep(wave, 500, 2000);
  EXPECT_EQ(wave[0], 0);
  EXPECT_EQ(wave[kLength - 1], 0);
  EXPECT_LT(largestStep(wave, 0, 48), middleStep / 4);
  EXPECT_LT(largestStep(wave, kLength - 48, kLength + 100), middleStep / 4);

  int peak = 0;
  for (std::size_t i = 0; i < kLength; ++i) {
    peak = std::max(peak, std::abs(int{wave[i]}));
  }
  EXPECT_GT(peak, 32767 * 0.15);
  EXPECT_LT(peak, 32767 * 0.45);
}

TEST(SquareSynthTest, NothingSoundsFromTheLastTonesEndOn) {
  // The fade out lies inside the last tone, so its end sample is the end
  // of the sound, however short the tones.
  struct Case {
    const char* name;
    std::vector<Tone> tones;
    std::size_t endSample;
  };
  const Case kCases[] = {
      {"one short tone", {{440, 3}}, 247},
      {"one period", {{1000, 1}}, 82},
      {"the story's siren", {}, 13429},
      {"a long low tone", {{37, 100}}, 8238},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    std::vector<Tone> tones = c.tones;
    if (tones.empty()) {
      for (int f = 440; f <= 1000; f += 20) {
        tones.push_back({f, 3});
      }
      for (int f = 1000; f >= 440; f -= 30) {
        tones.push_back({f, 4});
      }
    }
    const std::vector<std::int16_t> wave = play(tones, c.endSample + 2000);
    std::size_t lastHeard = 0;
    for (std::size_t i = 0; i < wave.size(); ++i) {
      if (wave[i] != 0) {
        lastHeard = i;
      }
    }
    EXPECT_LT(lastHeard, c.endSample);
    EXPECT_GT(lastHeard, c.endSample - 20);
  }
}

// The gain a broken sound has against the same sound unbroken: the wave
// and its filters run on alike in both, only the level differs.
std::vector<double> gainAgainst(const std::vector<std::int16_t>& broken,
                                const std::vector<std::int16_t>& unbroken) {
  std::vector<double> gain;
  for (std::size_t i = 0; i < broken.size(); ++i) {
    if (std::abs(unbroken[i]) > 1500) {
      gain.push_back(static_cast<double>(broken[i]) / unbroken[i]);
    }
  }
  return gain;
}

// A raised-cosine fade over 144 samples moves the gain by at most
// pi / 2 / 144 = 0.011 a sample; between the samples compared here, a few
// samples apart where the wave passes 0, by a few times that.
constexpr double kMostGainChange = 0.06;

TEST(SquareSynthTest, ToneQueuedDuringTheFadeOutLiftsTheLevelBackSmoothly) {
  // The next tone comes 60 samples before the sounding one ends, when its
  // fade out has begun: the level dips and comes back, never jumps.
  const std::vector<std::int16_t> unbroken =
      play({{1000, 30}, {900, 30}}, 5000);
  ToneQueue queue(kRateHz);
  queue.push(1000, 30);  // 2471 samples
  SquareSynth synth(kRateHz);
  std::vector<std::int16_t> broken(5000);
  synth.render(queue, std::span(broken).first(2411));
  queue.push(900, 30);
  synth.render(queue, std::span(broken).subspan(2411));

  const std::vector<double> gain = gainAgainst(broken, unbroken);
  double lowest = 1;
  for (std::size_t i = 1; i < gain.size(); ++i) {
    EXPECT_LT(std::abs(gain[i] - gain[i - 1]), kMostGainChange) << i;
    lowest = std::min(lowest, gain[i]);
  }
  EXPECT_LT(lowest, 0.9);             // it did dip
  EXPECT_NEAR(gain.back(), 1, 0.01);  // and came back
}

TEST(SquareSynthTest, CutToneFadesOutOnItsPitch) {
  // The program ends while a tone sounds: the queue drops it at once, and
  // the sound fades over 3 ms on the same wave instead of clicking off.
  const std::vector<std::int16_t> unbroken = play({{700, 40}}, 2000);
  ToneQueue queue(kRateHz);
  queue.push(700, 40);
  SquareSynth synth(kRateHz);
  std::vector<std::int16_t> cut(2000);
  synth.render(queue, std::span(cut).first(1000));
  queue.silence();
  synth.render(queue, std::span(cut).subspan(1000));

  const std::vector<double> gain = gainAgainst(cut, unbroken);
  for (std::size_t i = 1; i < gain.size(); ++i) {
    EXPECT_LT(std::abs(gain[i] - gain[i - 1]), kMostGainChange) << i;
  }
  for (std::size_t i = 1000 + kRampSamples; i < cut.size(); ++i) {
    ASSERT_EQ(cut[i], 0) << "sample " << i;
  }
  EXPECT_NE(cut[1000 + kRampSamples / 2], 0);
}

// 1000 Hz for 60 periods, rendered in two parts with `gainAt` set before
// each: the gain of the whole sound, then the one from `switchSample` on.
std::vector<std::int16_t> playWithGain(double gainAtStart,
                                       std::size_t switchSample,
                                       double gainAfter) {
  ToneQueue queue(kRateHz);
  queue.push(1000, 60);
  SquareSynth synth(kRateHz);
  std::vector<std::int16_t> out(5000);
  synth.setOutputGain(gainAtStart);
  synth.render(queue, std::span(out).first(switchSample));
  synth.setOutputGain(gainAfter);
  synth.render(queue, std::span(out).subspan(switchSample));
  return out;
}

int peakOf(const std::vector<std::int16_t>& wave,
           std::size_t from,
           std::size_t to) {
  int peak = 0;
  for (std::size_t i = from; i < to; ++i) {
    peak = std::max(peak, std::abs(int{wave[i]}));
  }
  return peak;
}

TEST(SquareSynthTest, OutputGainScalesTheSoundAndGlidesWhenItChanges) {
  const std::vector<std::int16_t> full = playWithGain(1.0, 10, 1.0);
  const std::vector<std::int16_t> quarter = playWithGain(0.25, 10, 0.25);
  const int fullPeak = peakOf(full, 500, 4000);
  EXPECT_NEAR(peakOf(quarter, 500, 4000), fullPeak / 4.0, 2.0);

  // Turned off in the middle of the tone: gone within the fade's length,
  // with no step larger than the wave's own edges.
  const std::vector<std::int16_t> muted = playWithGain(1.0, 2000, 0.0);
  EXPECT_EQ(peakOf(muted, 2000 + kRampSamples + 1, muted.size()), 0);
  EXPECT_LE(largestStep(muted, 1990, 2000 + kRampSamples + 2),
            largestStep(full, 1990, 2000 + kRampSamples + 2));
  // And on again: back to the full height, gliding up.
  const std::vector<std::int16_t> unmuted = playWithGain(0.0, 2000, 1.0);
  EXPECT_EQ(peakOf(unmuted, 0, 2000), 0);
  EXPECT_LT(peakOf(unmuted, 2000, 2010), fullPeak / 4);
  EXPECT_EQ(peakOf(unmuted, 2400, 4000), peakOf(full, 2400, 4000));
}

}  // namespace
}  // namespace orvak
