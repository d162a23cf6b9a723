#include "platform/headless/HeadlessDevice.h"

#include <gtest/gtest.h>

namespace orvak {
namespace {

using std::chrono::seconds;

TEST(HeadlessDeviceTest, TheClockJumpsToDeadlinesAndPollsDoNotMoveIt) {
  HeadlessDevice device;
  // A deadline equal to the present time makes this a poll.
  EXPECT_FALSE(device.waitKey(device.now()));
  EXPECT_EQ(device.now(), Nanos(0));
  EXPECT_FALSE(device.waitKey(seconds(5)));
  EXPECT_EQ(device.now(), seconds(5));
  EXPECT_FALSE(device.waitKey(seconds(1)));  // a deadline gone by
  EXPECT_EQ(device.now(), seconds(5));
}

TEST(HeadlessDeviceTest,
     TimedKeysArriveAtTheirMomentAndScriptedOnesWhenBlocked) {
  HeadlessDevice device;
  // Queued out of order on purpose: the due time decides, not the order of the calls.
  device.typeAt(seconds(3), Key::typed('B'));
  device.typeAt(seconds(2), Key::typed('A'));
  device.typeLine("C");
  // "C" is already scripted, but a wait with a deadline does not take it.
  EXPECT_FALSE(device.waitKey(seconds(1)));
  EXPECT_EQ(device.waitKey(seconds(10)), Key::typed('A'));
  EXPECT_EQ(device.now(), seconds(2));
  EXPECT_EQ(device.waitKey(kForever),
            Key::typed('C'));  // typed before B is due
  EXPECT_EQ(device.waitKey(kForever), Key::of(KeyCode::Enter));
  EXPECT_EQ(device.waitKey(kForever), Key::typed('B'));
  EXPECT_EQ(device.now(), seconds(3));
  // With no key left an endless wait could never return, so it ends by throwing ProgramEnd.
  try {
    device.waitKey(kForever);
    ADD_FAILURE() << "the script had no keys left";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.status, HeadlessDevice::kInputExhaustedStatus);
  }
}

TEST(HeadlessDeviceTest, ScriptedKeysWaitUntilTheSpeakerFallsSilent) {
  HeadlessDevice device;
  device.tones().push(440, 30);  // 2471 samples at 48 000 Hz
  device.tones().push(460, 30);
  device.typeLine("A");
  EXPECT_EQ(device.waitKey(kForever), Key::typed('A'));
  EXPECT_TRUE(device.tones().idle());
  ASSERT_EQ(device.toneLog().size(), 2u);
  // The second tone starts at sample 2471. Adding 47 999 before dividing rounds up to a whole
  // nanosecond: 51 479 166.67 becomes 51 479 167.
  EXPECT_EQ(device.toneLog()[1].start.count(),
            (2471 * 1'000'000'000LL + 47'999) / 48000);
  const Nanos afterSound = device.now();
  EXPECT_EQ(device.waitKey(kForever), Key::of(KeyCode::Enter));
  EXPECT_EQ(device.now(), afterSound);  // nothing more to wait for
}

TEST(HeadlessDeviceTest, KeysFromASourceAreTakenOnlyAsTheGameWaits) {
  HeadlessDevice device;
  int taken = 0;
  device.typeFrom([&taken]() -> std::optional<Key> {
    ++taken;
    return taken <= 2 ? std::optional(Key::typed('A')) : std::nullopt;
  });
  device.type(Key::typed('Z'));
  EXPECT_EQ(device.waitKey(device.now()), std::nullopt);  // a Break check
  EXPECT_EQ(taken, 0);
  EXPECT_EQ(device.waitKey(kForever), Key::typed('Z'));
  // Typed keys go first; the source is not even asked while one is left.
  EXPECT_EQ(taken, 0);
  EXPECT_EQ(device.waitKey(kForever), Key::typed('A'));
  EXPECT_EQ(device.waitKey(kForever), Key::typed('A'));
  // One call per key delivered, with no reading ahead.
  EXPECT_EQ(taken, 2);
  EXPECT_THROW(device.waitKey(kForever), ProgramEnd);
}

TEST(HeadlessDeviceTest, ALineStartsOnceTheTonesHaveSoundedAndGoesOnAtOnce) {
  // A bell rung within the line does not hold up the line's next key, so
  // a long line costs the bells it rings no time; the next line's first
  // key waits for them again.
  HeadlessDevice device;
  device.typeLine("AB");
  device.typeLine("C");
  device.tones().push(800, 30);
  const Nanos silent = timeOfSamples(device.tones().samplesUntilSilent(),
                                     HeadlessDevice::kSampleRateHz);
  EXPECT_EQ(device.waitKey(kForever), Key::typed('A'));
  EXPECT_EQ(device.now(), silent);
  device.tones().push(800, 30);
  EXPECT_EQ(device.waitKey(kForever), Key::typed('B'));
  EXPECT_EQ(device.waitKey(kForever), Key::of(KeyCode::Enter));
  EXPECT_EQ(device.now(), silent);
  EXPECT_EQ(device.waitKey(kForever), Key::typed('C'));
  EXPECT_GT(device.now(), silent);
  EXPECT_TRUE(device.tones().idle());
}

TEST(HeadlessDeviceTest, TheClockAndTheToneLogHoldForDaysOfRefusedKeys) {
  // A line of refused keys rings a bell each, and a quarter second of bell
  // each adds up: the clock must still move the tones on after days.
  HeadlessDevice device;
  // About 3.5e16 ns, which fits 64 bits, but multiplying it by 48 000 in one step to get samples
  // would not.
  const Nanos days = std::chrono::hours(24 * 400);
  device.advanceBy(days);
  device.tones().push(800, 30);
  device.typeLine("");
  EXPECT_EQ(device.waitKey(kForever), Key::of(KeyCode::Enter));
  EXPECT_TRUE(device.tones().idle());
  ASSERT_EQ(device.toneLog().size(), 1u);
  EXPECT_GE(device.toneLog()[0].start, days);
  // A range, not an exact time, as a tone starts on a whole sample.
  EXPECT_LT(device.toneLog()[0].start, days + std::chrono::milliseconds(1));
}

}  // namespace
}  // namespace orvak
