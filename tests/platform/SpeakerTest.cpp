/*
 * Checks the tones a Speaker queues and how long its calls hold up the game. Each test runs a game
 * lambda on a HeadlessDevice, then reads the device's tone log and its clock, which stands still
 * at zero when nothing has waited. The log gives pitch, periods, start and length in samples,
 * enough to tell the order of the tones and any gap between them.
 */
#include "platform/Speaker.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/ToneQueue.h"
#include "platform/headless/HeadlessDevice.h"
#include "tests/support/HeadlessRun.h"

namespace orvak {
namespace {

using std::chrono::milliseconds;

TEST(SpeakerTest, SweepPlaysFortyEightTonesUpThenDown) {
  HeadlessDevice device;
  runHeadless(device, [](const Services& s) {
    s.speaker.sweep(0.11f, 0.12f);
    s.console.pause();  // let the last tone sound out
  });
  std::vector<int> expected;
  // The rise has 29 tones, (1000 - 440) / 20 + 1, and the fall 19, (1000 - 460) / 30 + 1. 1000 Hz
  // is played twice, closing the one and opening the other.
  for (int hz = 440; hz <= 1000; hz += 20) {
    expected.push_back(hz);
  }
  for (int hz = 1000; hz >= 460; hz -= 30) {
    expected.push_back(hz);
  }
  ASSERT_EQ(expected.size(), 48u);
  std::vector<int> played;
  for (const auto& tone : device.toneLog()) {
    played.push_back(tone.frequencyHz);
    // The tone is already in played here, so sizes 1 to 29 are the rise, at 3 periods each, and
    // the rest the fall, at 4.
    EXPECT_EQ(tone.periods, played.size() <= 29 ? 3 : 4);
  }
  EXPECT_EQ(played, expected);
}

TEST(SpeakerTest, QueuedTonesFollowEachOtherWithNoGap) {
  HeadlessDevice device;
  runHeadless(device, [](const Services& s) {
    s.speaker.sweep(0.7f, 0.9f);
    s.console.pause();
  });
  const auto& log = device.toneLog();
  ASSERT_EQ(log.size(), 48u);
  std::int64_t expectedStart = 0;
  for (const auto& tone : log) {
    const std::int64_t startSample =
        tone.start.count() * HeadlessDevice::kSampleRateHz / 1'000'000'000;
    EXPECT_NEAR(static_cast<double>(startSample),
                static_cast<double>(expectedStart), 1.0);
    // Each tone must start where the lengths before it add up to, so a gap anywhere would shift
    // every later start. The tolerance of one sample covers the rounding down of nanoseconds to
    // samples.
    expectedStart += tone.lengthSamples;
  }
  // About 2.07 s with the title's durations.
  EXPECT_NEAR(
      static_cast<double>(expectedStart) / HeadlessDevice::kSampleRateHz, 2.07,
      0.01);
}

TEST(SpeakerTest, SweepReturnsWhileItsLastToneStillSounds) {
  HeadlessDevice device;
  Nanos returnedAt{};
  runHeadless(device, [&](const Services& s) {
    s.speaker.sweep(0.11f, 0.12f);
    returnedAt = device.now();
    s.console.printLine("SHOWN WHILE IT PLAYS");
    s.console.endProgram();  // cuts the 460 Hz tone short
  });
  // The last call returns once at most one tone waits and the sounding one
  // has at most one period left: the 460 Hz tone (4 periods) and at most
  // one more have yet to sound.
  const auto periodsToTime = [](std::int64_t periods) {
    // A period lasts the same at every pitch, so a count of periods is enough to give a time.
    // Multiplying before dividing keeps the fraction that kPitHz would otherwise cut off.
    return Nanos(periods * kPitCountsPerPeriod * 1'000'000'000 / kPitHz);
  };
  // 87 periods of rise and 76 of fall, 163 in all: the sweep must return no later than period 159
  // and no earlier than 154, less a millisecond.
  const Nanos wholeSweep = periodsToTime(29 * 3 + 19 * 4);
  EXPECT_LE(returnedAt, wholeSweep - periodsToTime(4));
  EXPECT_GE(returnedAt,
            wholeSweep - periodsToTime(4 + 4 + 1) - milliseconds(1));
  EXPECT_TRUE(device.tones().idle());
}

TEST(SpeakerTest, TooShortATonePlaysNothingAndDoesNotWait) {
  HeadlessDevice device;
  runHeadless(device, [](const Services& s) {
    // This tone starts at once and is not waited for; the clock at zero below shows that neither
    // it nor the two empty ones held up the game.
    s.speaker.tone(440, 0.7f);
    s.speaker.tone(500, 0.02f);  // k = 0
    s.speaker.tone(600, 0.02f);
  });
  EXPECT_EQ(device.now(), Nanos(0));
  ASSERT_EQ(device.toneLog().size(), 1u);
  EXPECT_EQ(device.toneLog()[0].frequencyHz, 440);
}

TEST(SpeakerTest, BreakDuringASweepEndsTheProgramWithTheBreakMessages) {
  HeadlessDevice device;
  device.typeAt(milliseconds(100), Key::of(KeyCode::Break));
  // Answers the prompt to hit any key that follows the break message.
  device.type(Key::typed('X'));
  Screen screen;
  bool returned = false;
  const int status = runHeadless(
      device,
      [&](const Services& s) {
        s.speaker.sweep(0.7f, 0.9f);
        returned = true;
      },
      &screen);
  EXPECT_EQ(status, 0);
  EXPECT_FALSE(returned);
  EXPECT_EQ(screen.rowText(1), "*Break*");
  EXPECT_EQ(screen.rowText(2), "Hit any key to return to system");
  EXPECT_TRUE(device.tones().idle());
  // Break comes at 100 ms, about a twentieth of the way through a sweep of some 2.07 s, so only
  // the first few of its 48 tones can have started.
  EXPECT_LT(device.toneLog().size(), 10u);
}

}  // namespace
}  // namespace orvak
