#include "platform/audio/SdlAudioOutput.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/AudioOutput.h"
#include "platform/audio/SquareSynth.h"
#include "platform/core/ToneQueue.h"
#include "tests/platform/audio/SirenRecording.h"
#include "tests/platform/audio/ToneAnalysis.h"

namespace orvak {
namespace {

// Sets an environment variable for one test and puts it back after.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = getenv(name)) {
      old_ = old;
    }
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(SdlAudioOutputTest, WithoutASoundDeviceTheSilentPlayerKeepsTime) {
  // SDL's dummy driver opens but plays nothing: the silent player serves,
  // as it does when no driver works at all.
  for (const char* driver : {"dummy", "no-such-driver"}) {
    SCOPED_TRACE(driver);
    const ScopedEnv env("SDL_AUDIODRIVER", driver);
    const std::unique_ptr<AudioOutput> output =
        openAudioOutput(Synthesis::SmallSpeaker);
    ASSERT_NE(output, nullptr);
    EXPECT_FALSE(output->playsTones());
    EXPECT_EQ(output->tones().sampleRateHz(), 48000);
  }
}

TEST(SdlAudioOutputTest, OpenedLaterTheCardComesInAtTheFirstToneAndTimeGoesOn) {
  struct Case {
    const char* driver;
    bool muted;
    bool plays;  // once settled
  };
  constexpr Case kCases[] = {
      {"disk", false, true},
      {"dummy", false, false},
      {"no-such-driver", false, false},
      // Muted: no card is tried until asked for.
      {"disk", true, true},
  };
  const std::string path =
      testing::TempDir() + "orvak-later-" + std::to_string(getpid()) + ".raw";
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.driver) + (c.muted ? ", muted" : ""));
    const ScopedEnv driver("SDL_AUDIODRIVER", c.driver);
    const ScopedEnv file("SDL_DISKAUDIOFILE", path);
    std::remove(path.c_str());
    const std::unique_ptr<AudioOutput> output = openAudioOutputLater(
        Synthesis::SmallSpeaker, AudioLevel{.muted = c.muted});
    const Nanos before = output->now();
    // Until it is settled it may well play: the game asks for nothing
    // that it would do without a card.
    EXPECT_TRUE(output->playsTones());
    ToneQueue& tones = output->tones();
    if (c.muted) {
      EXPECT_FALSE(output->settled());
      EXPECT_FALSE(std::filesystem::exists(path)) << "a card was opened";
      tones.push(440, 4);
      output->awaitSettled();
    }
    EXPECT_TRUE(output->settled());
    EXPECT_EQ(output->playsTones(), c.plays);
    EXPECT_EQ(std::filesystem::exists(path), c.plays);
    // The clock goes on across the change of player, never back.
    Nanos last = before;
    for (int i = 0; i < 50; ++i) {
      const Nanos now = output->now();
      EXPECT_GE(now, last);
      last = now;
    }
  }
  std::remove(path.c_str());
}

// Plays a siren through SDL's disk writer and checks the recording.
void recordSiren(float upTicks, float downTicks, bool heard) {
  // One file per process: the sanitizer build may run beside this one.
  const std::string path =
      testing::TempDir() + "orvak-siren-" + std::to_string(getpid()) + ".raw";
  const ScopedEnv driver("SDL_AUDIODRIVER", "disk");
  const ScopedEnv file("SDL_DISKAUDIOFILE", path);
  const SirenRecording recording =
      playSiren(Synthesis::SmallSpeaker, upTicks, downTicks);
  ASSERT_TRUE(recording.played) << "SDL's disk writer did not open";
  const std::vector<std::int16_t> pcm = readSamples(path);
  std::remove(path.c_str());
  const int rate = recording.sampleRateHz;

  // The queue played the length table, tone after tone.
  ASSERT_EQ(recording.toneStarts.size(), 48u);
  const std::int64_t runStart = recording.toneStarts.front().startSample;
  const std::vector<ExpectedTone> expected =
      expectedSiren(upTicks, downTicks, rate, runStart);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "tone " << i);
    EXPECT_EQ(recording.toneStarts[i].frequencyHz, expected[i].frequencyHz);
    EXPECT_EQ(recording.toneStarts[i].startSample, expected[i].startSample);
    EXPECT_EQ(recording.toneStarts[i].lengthSamples, expected[i].lengthSamples);
  }

  // Sample for sample what the synthesiser makes of the 48 tones queued in
  // one go: no gap, no cut, nothing lost between the callbacks. The file
  // starts with the silence SDL wrote before the callback first ran.
  const std::int64_t offset =
      bufferedBeforeCallback(pcm, runStart, recording.bufferSamples);
  const std::int64_t runEnd =
      expected.back().startSample + expected.back().lengthSamples;
  ASSERT_GE(static_cast<std::int64_t>(pcm.size()), offset + runEnd);
  {
    ToneQueue queue(rate);
    SquareSynth synth(rate);
    std::vector<std::int16_t> alone(pcm.size() -
                                    static_cast<std::size_t>(offset));
    synth.render(queue,
                 std::span(alone).first(static_cast<std::size_t>(runStart)));
    for (std::size_t i = 0; i < expected.size(); ++i) {
      queue.push(expected[i].frequencyHz,
                 tonePeriods(i < 29 ? upTicks : downTicks));
    }
    synth.render(queue,
                 std::span(alone).subspan(static_cast<std::size_t>(runStart)));
    std::size_t differing = 0;
    for (std::size_t i = 0; i < alone.size(); ++i) {
      differing +=
          pcm[static_cast<std::size_t>(offset) + i] != alone[i] ? 1 : 0;
    }
    EXPECT_EQ(differing, 0u);
  }

  if (!heard) {
    return;
  }
  // And heard from the wave alone: 47 pitches (1000 Hz closes the rise and
  // opens the fall, one sound), changing where the table says, with no
  // drop-out. The filters delay every change alike.
  const Hearing hearing =
      listen(std::span(pcm).subspan(static_cast<std::size_t>(offset)), rate,
             rate * 3 / 1000);
  ASSERT_EQ(hearing.tones.size(), 47u);
  EXPECT_GT(hearing.quietestLevel, 0.5);
  std::vector<double> delays;
  for (std::size_t i = 1; i < hearing.tones.size(); ++i) {
    const std::size_t tone = i < 29 ? i : i + 1;
    delays.push_back(hearing.tones[i].startSample -
                     static_cast<double>(expected[tone].startSample));
  }
  std::vector<double> sorted = delays;
  std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2,
                   sorted.end());
  const double delay = sorted[sorted.size() / 2];
  EXPECT_GT(delay, 0.0);
  EXPECT_LT(delay, 4.0);
  for (std::size_t i = 0; i < hearing.tones.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "heard tone " << i);
    const std::size_t tone = i < 29 ? i : i + 1;
    EXPECT_NEAR(hearing.tones[i].pitchHz, expected[tone].pitchHz, 0.5);
    if (i > 0) {
      EXPECT_NEAR(delays[i - 1], delay, 1.5);
    }
  }
  EXPECT_NEAR(hearing.tones.front().startSample, static_cast<double>(runStart),
              3.0);
  EXPECT_NEAR(hearing.tones.back().endSample, static_cast<double>(runEnd), 3.0);
  EXPECT_LE(hearing.soundEnd, runEnd);
}

TEST(SdlAudioOutputTest, RecordedSirensHaveEveryToneAtItsLength) {
  // The one test that plays in real time (about 2.4 s): SDL's disk writer
  // takes the samples the callback renders, paced as a sound card paces.
  struct Case {
    const char* name;
    float upTicks;
    float downTicks;
    bool heard;  // long enough to hear each tone's pitch
  };
  constexpr Case kCases[] = {
      // Tones of 247 and 329 samples, shorter than the 512 a callback
      // renders: the next tones must be queued a buffer ahead.
      {"the story's siren", 0.11f, 0.12f, false},
      {"the title siren", 0.7f, 0.9f, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    recordSiren(c.upTicks, c.downTicks, c.heard);
  }
}

TEST(SdlAudioOutputTest, PlaysAtTheVolumeAskedAndNothingWhenMuted) {
  // A tone of 120 periods (0.12 s) through SDL's disk writer at each level;
  // the loudest sample against that of the full volume.
  struct Case {
    const char* name;
    AudioLevel level;
    double share;  // of the full volume's peak
  };
  constexpr Case kCases[] = {
      {"full", {.volumePercent = 100, .muted = false}, 1.0},
      {"half: a quarter of the height",
       {.volumePercent = 50, .muted = false},
       0.25},
      {"muted", {.volumePercent = 100, .muted = true}, 0.0},
      {"none", {.volumePercent = 0, .muted = false}, 0.0},
      {"above 100 is 100", {.volumePercent = 250, .muted = false}, 1.0},
  };
  const std::string path =
      testing::TempDir() + "orvak-level-" + std::to_string(getpid()) + ".raw";
  const ScopedEnv driver("SDL_AUDIODRIVER", "disk");
  const ScopedEnv file("SDL_DISKAUDIOFILE", path);
  int fullPeak = 0;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    {
      const std::unique_ptr<AudioOutput> output =
          openAudioOutput(Synthesis::SmallSpeaker, c.level);
      ASSERT_TRUE(output->playsTones()) << "SDL's disk writer did not open";
      output->tones().push(1000, 120);
      const auto end =
          std::chrono::steady_clock::now() + std::chrono::seconds(10);
      while (!output->tones().idle() &&
             std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
      ASSERT_TRUE(output->tones().idle());
    }  // the disk writer closes its file
    const std::vector<std::int16_t> pcm = readSamples(path);
    std::remove(path.c_str());
    int peak = 0;
    for (const std::int16_t sample : pcm) {
      peak = std::max(peak, std::abs(int{sample}));
    }
    if (fullPeak == 0) {
      fullPeak = peak;
      ASSERT_GT(fullPeak, 32767 * 0.15);
    }
    EXPECT_NEAR(peak, fullPeak * c.share, 2.0);
  }
}

}  // namespace
}  // namespace orvak
