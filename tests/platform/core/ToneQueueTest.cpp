#include "platform/core/ToneQueue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/SquareSynth.h"

namespace orvak {
namespace {

using ToneStart = ToneQueue::ToneStart;

// Collects every tone start the queue reports.
void watch(ToneQueue& queue, std::vector<ToneStart>& log) {
  queue.onToneStart([&log](const ToneStart& start) { log.push_back(start); });
}

// Samples at +amplitude as '+', at -amplitude as '-', silence as '.',
// anything else as '?'.
std::string waveDump(const std::vector<std::int16_t>& samples,
                     std::int16_t amplitude) {
  std::string dump;
  for (const std::int16_t sample : samples) {
    dump += sample == amplitude    ? '+'
            : sample == -amplitude ? '-'
            : sample == 0          ? '.'
                                   : '?';
  }
  return dump;
}

// The siren's 48 tones: 440 up to 1000 Hz in steps of 20, then 1000 down to
// 460 Hz in steps of 30.
struct SweepTone {
  int frequencyHz;
  int periods;
};
std::vector<SweepTone> sweepTones(float upTicks, float downTicks) {
  std::vector<SweepTone> tones;
  for (int f = 440; f <= 1000; f += 20) {
    tones.push_back({f, tonePeriods(upTicks)});
  }
  for (int f = 1000; f >= 440; f -= 30) {
    tones.push_back({f, tonePeriods(downTicks)});
  }
  return tones;
}

TEST(TonePeriodsTest, DurationsInTicksBecomePeriods) {
  struct Case {
    float durationTicks;
    int k;  // 22 x d rounded half to even
    int periods;
  };
  constexpr float kInf = std::numeric_limits<float>::infinity();
  constexpr Case kCases[] = {
      // The game's own durations.
      {0.11f, 2, 3},
      {0.12f, 3, 4},
      {0.16f, 4, 6},
      {0.37f, 8, 12},
      {0.39f, 9, 13},
      {0.45f, 10, 15},
      {0.7f, 15, 22},
      {0.9f, 20, 30},
      // Too short to sound: dropped.
      {0.02f, 0, 0},
      {0.0f, 0, 0},
      // One tick is a little more than its 32 periods.
      {1.0f, 22, 33},
      // Exact halves go to the even neighbour.
      {0.25f, 6, 9},
      {0.75f, 16, 24},
      // Products that are a half only in single precision: the exact
      // product is 2.50000007 and 3.49999994, which would give 4 and 4.
      {0x1.d1745ep-4f, 2, 3},
      {0x1.45d174p-3f, 4, 6},
      // The caps: n at 65 535, and k at 65 535 before n.
      {1000.0f, 22000, 33000},
      {2000.0f, 44000, 65535},
      {3000.0f, 65535, 65535},
      {kInf, 65535, 65535},
      // Never asked by the game: no tone.
      {-1.0f, 0, 0},
      {-kInf, 0, 0},
      {std::numeric_limits<float>::quiet_NaN(), 0, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "d=" << c.durationTicks << " k=" << c.k);
    EXPECT_EQ(tonePeriods(c.durationTicks), c.periods);
  }
}

TEST(ToneQueueTest, GameToneLengthsInSamplesAt48000) {
  // floor(n x 2048 x 48 000 / 1 193 180) for a tone that starts a run.
  struct Case {
    float durationTicks;
    int periods;
    std::int64_t lengthSamples;
  };
  constexpr Case kCases[] = {
      {0.11f, 3, 247},   {0.12f, 4, 329},   {0.16f, 6, 494},  {0.37f, 12, 988},
      {0.39f, 13, 1071}, {0.45f, 15, 1235}, {0.7f, 22, 1812}, {0.9f, 30, 2471},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "d=" << c.durationTicks);
    ToneQueue queue(48000);
    std::vector<ToneStart> log;
    watch(queue, log);
    queue.push(440, tonePeriods(c.durationTicks));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].startSample, 0);
    EXPECT_EQ(log[0].periods, c.periods);
    EXPECT_EQ(log[0].lengthSamples, c.lengthSamples);
    queue.advance(c.lengthSamples - 1);
    EXPECT_FALSE(queue.idle());
    queue.advance(1);
    EXPECT_TRUE(queue.idle());
  }
}

TEST(ToneQueueTest, PacedSweepPlaysBackToBackWithoutDrift) {
  // Each tone rounded on its own would lose samples: at 48 000 Hz the title
  // sweep's tones alone come to 29 x 1812 + 19 x 2471 = 99 497 samples,
  // while its 1208 periods last floor(1208 x 2048 x 48 000 / 1 193 180).
  struct Case {
    int sampleRateHz;
    float upTicks;
    float downTicks;
    std::int64_t totalPeriods;
    std::int64_t totalSamples;
  };
  constexpr Case kCases[] = {
      {48000, 0.7f, 0.9f, 1208, 99524},
      {44100, 0.7f, 0.9f, 1208, 91438},
      {48000, 0.11f, 0.12f, 163, 13429},
      {44100, 0.11f, 0.12f, 163, 12338},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.sampleRateHz << " Hz, " << c.upTicks
                                    << "/" << c.downTicks);
    ToneQueue queue(c.sampleRateHz);
    std::vector<ToneStart> log;
    watch(queue, log);
    const std::vector<SweepTone> tones = sweepTones(c.upTicks, c.downTicks);
    ASSERT_EQ(tones.size(), 48u);
    std::int64_t periods = 0;
    for (const SweepTone& tone : tones) {
      // Speaker::tone's wait, on a clock made of samples.
      queue.advance(queue.samplesUntilPaced());
      ASSERT_EQ(queue.samplesUntilPaced(), 0);
      queue.push(tone.frequencyHz, tone.periods);
      periods += tone.periods;
    }
    EXPECT_EQ(periods, c.totalPeriods);
    // The last push returns while the last tone is still to finish.
    EXPECT_FALSE(queue.idle());
    queue.advance(c.totalSamples);
    EXPECT_TRUE(queue.idle());

    ASSERT_EQ(log.size(), tones.size());
    EXPECT_EQ(log.front().startSample, 0);
    for (std::size_t i = 0; i < log.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "tone " << i);
      EXPECT_EQ(log[i].frequencyHz, tones[i].frequencyHz);
      EXPECT_EQ(log[i].periods, tones[i].periods);
      if (i + 1 < log.size()) {
        EXPECT_EQ(log[i + 1].startSample,
                  log[i].startSample + log[i].lengthSamples);
      }
    }
    EXPECT_EQ(log.back().startSample + log.back().lengthSamples,
              c.totalSamples);
  }
}

TEST(ToneQueueTest, PushWaitsUntilNoToneWaitsAndTheLastPeriodSounds) {
  // At 48 000 Hz the periods of a run end at samples 82, 164, 247, 329, 411,
  // 494, 576, 659, ... (floor(P x 82.39)).
  ToneQueue queue(48000);
  EXPECT_EQ(queue.samplesUntilPaced(), 0);  // silent: push at once

  queue.push(440, 3);  // sounds over [0, 247), last period from 164
  EXPECT_EQ(queue.samplesUntilPaced(), 164);
  queue.push(460, 3);  // waits; [247, 494), last period from 411
  EXPECT_EQ(queue.samplesUntilPaced(), 411);
  queue.push(480, 3);  // [494, 741), last period from 659
  EXPECT_EQ(queue.samplesUntilPaced(), 659);

  queue.advance(658);
  EXPECT_EQ(queue.samplesUntilPaced(), 1);
  queue.advance(1);
  EXPECT_EQ(queue.samplesUntilPaced(), 0);
  queue.push(500, 3);
  // 500 Hz follows at 741; its last period begins at floor(11 x 82.39) = 906.
  EXPECT_EQ(queue.samplesUntilPaced(), 906 - 659);
}

TEST(ToneQueueTest, RunThatEndsLeavesTheQueueIdleAndTheNextStartsAfresh) {
  ToneQueue queue(48000);
  std::vector<ToneStart> log;
  watch(queue, log);
  queue.push(440, 1);  // [0, 82)
  queue.push(460, 1);  // [82, 164)
  queue.advance(163);
  EXPECT_FALSE(queue.idle());
  queue.advance(1);
  EXPECT_TRUE(queue.idle());
  EXPECT_EQ(queue.samplesUntilPaced(), 0);

  queue.advance(10);
  queue.push(480, 1);
  // A new run from the next sample, with no remainder from the last one:
  // as a third period of the old run it would have lasted 83 samples.
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[2].startSample, 174);
  EXPECT_EQ(log[2].lengthSamples, 82);
  EXPECT_EQ(queue.samplesRendered(), 174);
}

TEST(ToneQueueTest, SilenceCutsTheToneAndDropsTheQueue) {
  ToneQueue queue(48000);
  std::vector<ToneStart> log;
  watch(queue, log);
  queue.push(440, 3);
  queue.push(460, 3);
  queue.push(480, 3);
  queue.advance(100);
  queue.silence();

  EXPECT_TRUE(queue.idle());
  EXPECT_EQ(queue.samplesUntilPaced(), 0);
  std::vector<std::int16_t> out(600, 1);
  SquareSynth::renderPlain(queue, out);
  EXPECT_EQ(out, std::vector<std::int16_t>(600, 0));
  EXPECT_EQ(log.size(), 1u);  // the dropped tones never started

  queue.push(500, 3);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[1].startSample, 700);
  EXPECT_EQ(log[1].lengthSamples, 247);
}

TEST(ToneQueueTest, RenderDrawsTheSquareWaveThenSilence) {
  // 4000 Hz is timer divisor 298, 4003.96 Hz: a half wave of 5.99 samples
  // at 48 000 Hz. One period is 82 samples; '.' is silence.
  ToneQueue queue(48000);
  queue.push(4000, 1);
  std::vector<std::int16_t> out(90, 7);
  SquareSynth::renderPlain(queue, out, 1000);
  const std::string dump = waveDump(out, 1000);
  EXPECT_EQ(dump,
            "++++++------++++++------++++++------++++++------"
            "++++++------++++++------++++++----"
            "........");
  EXPECT_TRUE(queue.idle());
}

TEST(ToneQueueTest, WaveRunsOnFromToneToTone) {
  // 4000 Hz for one period (82 samples) stops two thirds into a low half;
  // the 2000 Hz tone after it (half wave 11.98 samples) finishes that low
  // half, the same part of its own cycle, before its first high half: no
  // seam, no restart on the high half.
  ToneQueue queue(48000);
  queue.push(4000, 1);
  queue.push(2000, 1);
  std::vector<std::int16_t> out(170, 7);
  SquareSynth::renderPlain(queue, out, 1000);
  const std::string dump = waveDump(out, 1000);
  EXPECT_EQ(dump,
            "++++++------++++++------++++++------++++++------"
            "++++++------++++++------++++++----"
            "----++++++++++++------------++++++++++++------------"
            "++++++++++++------------++++++"
            "......");
}

TEST(ToneQueueTest, StretchesFollowTheTonesAndTheWave) {
  // The same run taken in stretches and rendered as the plain wave: the
  // stretches name each tone, how long the queue still sounds, and where
  // the wave stands, and that wave is the one render draws.
  struct Pushed {
    int frequencyHz;
    int periods;
  };
  constexpr Pushed kRun[] = {{440, 3}, {1000, 4}, {37, 2}, {32767, 1}};
  ToneQueue taken(48000);
  ToneQueue rendered(48000);
  for (const Pushed& tone : kRun) {
    taken.push(tone.frequencyHz, tone.periods);
    rendered.push(tone.frequencyHz, tone.periods);
  }
  constexpr std::int64_t kRunSamples = 823;  // floor(10 x 82.389)
  std::vector<std::int16_t> wave(kRunSamples + 40);
  SquareSynth::renderPlain(rendered, wave, 1000);

  std::vector<int> frequencies;
  std::int64_t at = 0;
  double expectedCycle = 0.0;  // a run starts on its rising edge
  while (at < static_cast<std::int64_t>(wave.size())) {
    SCOPED_TRACE(testing::Message() << "sample " << at);
    const std::int64_t wanted =
        std::min<std::int64_t>(37, static_cast<std::int64_t>(wave.size()) - at);
    const ToneQueue::Stretch stretch = taken.take(wanted);
    ASSERT_GE(stretch.samples, 1);
    ASSERT_LE(stretch.samples, wanted);
    if (frequencies.empty() || frequencies.back() != stretch.frequencyHz) {
      frequencies.push_back(stretch.frequencyHz);
    }
    if (stretch.frequencyHz == 0) {
      EXPECT_GE(at, kRunSamples);
      EXPECT_EQ(stretch.soundingSamples, 0);
      at += stretch.samples;
      continue;
    }
    EXPECT_EQ(stretch.soundingSamples, kRunSamples - at);
    // Carried in whole units of the new tone's cycle: exact to within one
    // such unit (1 / (2 x 48 000 x 36) at 32 767 Hz).
    EXPECT_NEAR(stretch.startCycle, expectedCycle, 1e-6);
    for (std::int64_t i = 0; i < stretch.samples; ++i) {
      const double cycle = std::fmod(
          stretch.startCycle + static_cast<double>(i) * stretch.cyclesPerSample,
          1.0);
      const std::int16_t sample = wave[static_cast<std::size_t>(at + i)];
      ASSERT_EQ(sample, cycle < 0.5 ? 1000 : -1000) << "at " << at + i;
    }
    expectedCycle =
        std::fmod(stretch.startCycle + static_cast<double>(stretch.samples) *
                                           stretch.cyclesPerSample,
                  1.0);
    at += stretch.samples;
  }
  EXPECT_EQ(frequencies, (std::vector<int>{440, 1000, 37, 32767, 0}));
  EXPECT_EQ(taken.samplesRendered(), rendered.samplesRendered());
  EXPECT_TRUE(taken.idle());
}

TEST(ToneQueueTest, PacingLeadLetsPushesComeThatMuchEarlier) {
  // As in the pacing test above, with the last period of the last queued
  // tone from 164, 659 and 906; a lead of 100 samples moves each wait
  // forward.
  ToneQueue queue(48000, 100);
  EXPECT_EQ(queue.pacingLeadSamples(), 100);
  queue.push(440, 3);
  EXPECT_EQ(queue.samplesUntilPaced(), 64);
  queue.push(460, 3);
  queue.push(480, 3);
  EXPECT_EQ(queue.samplesUntilPaced(), 559);
  queue.advance(559);
  EXPECT_EQ(queue.samplesUntilPaced(), 0);
  queue.push(500, 3);
  EXPECT_EQ(queue.samplesUntilPaced(), 906 - 100 - 559);
  // A lead longer than the whole queue: push at once.
  ToneQueue eager(48000, 100000);
  eager.push(440, 3);
  eager.push(460, 3);
  EXPECT_EQ(eager.samplesUntilPaced(), 0);
  EXPECT_EQ(ToneQueue(48000, -5).pacingLeadSamples(), 0);
}

TEST(ToneQueueTest, WaveSoundsAtTheTimerPitch) {
  // The pitch is 1 193 180 / floor(1 193 180 / f); at 12 000 Hz that is
  // 12 052.3 Hz, 180 edges more than the nominal pitch over this tone.
  struct Case {
    int frequencyHz;
    double pitchHz;
  };
  constexpr Case kCases[] = {
      {440, 440.1254},
      {1000, 1000.1509},
      {12000, 12052.3232},
  };
  constexpr int kRateHz = 48000;
  constexpr int kPeriods = 1000;
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.frequencyHz << " Hz");
    ToneQueue queue(kRateHz);
    std::vector<ToneStart> log;
    watch(queue, log);
    queue.push(c.frequencyHz, kPeriods);
    ASSERT_EQ(log.size(), 1u);
    const std::int64_t length = log[0].lengthSamples;

    // Odd-sized buffers, so the wave must carry its phase across calls.
    std::vector<std::int16_t> wave;
    std::vector<std::int16_t> buffer(997);
    while (static_cast<std::int64_t>(wave.size()) < length) {
      SquareSynth::renderPlain(queue, buffer, 500);
      wave.insert(wave.end(), buffer.begin(), buffer.end());
    }
    wave.resize(static_cast<std::size_t>(length));

    EXPECT_EQ(wave.front(), 500);  // starts on its high half
    int edges = 0;
    for (std::size_t i = 0; i < wave.size(); ++i) {
      ASSERT_TRUE(wave[i] == 500 || wave[i] == -500) << "sample " << i;
      if (i > 0 && wave[i] != wave[i - 1]) {
        ++edges;
      }
    }
    const double expectedEdges =
        2.0 * c.pitchHz * static_cast<double>(length - 1) / kRateHz;
    EXPECT_NEAR(edges, expectedEdges, 1.0);
  }
}

TEST(ToneQueueTest, InputsTheGameNeverGivesAreHeld) {
  struct Case {
    int frequencyHz;
    int periods;
    int heldFrequencyHz;
    int heldPeriods;  // 0: dropped
  };
  constexpr Case kCases[] = {
      {10, 3, 37, 3},        {-440, 3, 37, 3},
      {100000, 3, 32767, 3}, {440, 100000, 440, 65535},
      {440, 0, 0, 0},        {440, -5, 0, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.frequencyHz << " Hz, " << c.periods);
    ToneQueue queue(48000);
    std::vector<ToneStart> log;
    watch(queue, log);
    queue.push(c.frequencyHz, c.periods);
    if (c.heldPeriods == 0) {
      EXPECT_TRUE(queue.idle());
      EXPECT_TRUE(log.empty());
      continue;
    }
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].frequencyHz, c.heldFrequencyHz);
    EXPECT_EQ(log[0].periods, c.heldPeriods);
    std::vector<std::int16_t> out(static_cast<std::size_t>(
        std::min<std::int64_t>(log[0].lengthSamples, 4096)));
    SquareSynth::renderPlain(queue, out,
                             std::numeric_limits<std::int16_t>::min());
    for (std::int16_t sample : out) {
      ASSERT_EQ(std::abs(sample), 32767);
    }
  }

  EXPECT_EQ(ToneQueue(0).sampleRateHz(), 1000);
  EXPECT_EQ(ToneQueue(-48000).sampleRateHz(), 1000);
  EXPECT_EQ(ToneQueue(std::numeric_limits<int>::max()).sampleRateHz(), 1000000);

  ToneQueue queue(48000);
  queue.push(440, 3);
  queue.advance(-5);
  queue.advance(std::numeric_limits<std::int64_t>::max());
  EXPECT_TRUE(queue.idle());
}

TEST(ToneQueueTest, GameThreadPacesWhileTheAudioThreadRenders) {
  ToneQueue queue(48000);
  std::vector<ToneStart> log;  // written under the queue's lock
  watch(queue, log);
  std::atomic<bool> pushed{false};
  std::thread audio([&] {
    std::vector<std::int16_t> buffer(256);
    while (!pushed.load() || !queue.idle()) {
      SquareSynth::renderPlain(queue, buffer);
    }
  });
  const std::vector<SweepTone> tones = sweepTones(0.11f, 0.12f);
  for (const SweepTone& tone : tones) {
    while (queue.samplesUntilPaced() > 0) {
      std::this_thread::yield();
    }
    queue.push(tone.frequencyHz, tone.periods);
  }
  pushed.store(true);
  audio.join();

  ASSERT_EQ(log.size(), tones.size());
  for (std::size_t i = 0; i < log.size(); ++i) {
    EXPECT_EQ(log[i].frequencyHz, tones[i].frequencyHz) << "tone " << i;
  }
}

}  // namespace
}  // namespace orvak
