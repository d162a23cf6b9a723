// The key log's place between a device and the session: replayed keys at
// their moments, the player's keys kept out of a replay but for Break, the
// device's clock taking over where the log ends, and what is recorded.

#include "platform/KeyLogDevice.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Screen.h"
#include "platform/headless/HeadlessDevice.h"

namespace orvak {
namespace {

using namespace std::chrono_literals;

struct Recorded {
  std::vector<LoggedKey> keys;
  KeyLogDevice::Recorder recorder() {
    return [this](const LoggedKey& logged) { keys.push_back(logged); };
  }
};

const std::vector<LoggedKey> kLog = {
    {1500us, Key::typed('Y')},
    {2250us, Key::of(KeyCode::Enter)},
};

TEST(KeyLogDeviceTest, AReplayOnAWholeMillisecondClockRecordsTheSameLog) {
  HeadlessDevice player;
  player.advanceBy(40ms);  // the device was open a while before the run
  Recorded recorded;
  KeyLogDevice device(player, {.replay = kLog,
                               .record = recorded.recorder(),
                               .wholeMilliseconds = true});
  EXPECT_EQ(device.waitKey(kForever), Key::typed('Y'));
  EXPECT_EQ(device.now(), 1500us);
  EXPECT_EQ(device.waitKey(kForever), Key::of(KeyCode::Enter));
  EXPECT_FALSE(device.replaying());
  EXPECT_EQ(recorded.keys, kLog);

  // The device's clock goes on from the log's last moment, in whole
  // milliseconds, and the player's keys now come through and are recorded.
  EXPECT_EQ(device.now(), 3ms);
  // A look at the keys at that moment only polls the device, though its
  // own clock is not yet there.
  const Nanos before = player.now();
  EXPECT_EQ(device.waitKey(device.now()), std::nullopt);
  EXPECT_EQ(player.now(), before);
  player.typeAt(40ms + 2250us + 10ms, Key::typed('N'));
  EXPECT_EQ(device.waitKey(device.now() + 20ms), Key::typed('N'));
  EXPECT_EQ(recorded.keys.back(), (LoggedKey{13ms, Key::typed('N')}));
}

TEST(KeyLogDeviceTest, ThePlayersKeysAreKeptOutOfAReplayButBreakEndsIt) {
  HeadlessDevice player;
  player.typeAt(500us, Key::typed('N'));
  player.typeAt(1ms, Key::of(KeyCode::Enter));
  Recorded recorded;
  KeyLogDevice device(player, {.replay = kLog, .record = recorded.recorder()});
  // A wait that ends before the log's first key: nothing, though the
  // player typed.
  EXPECT_EQ(device.waitKey(1200us), std::nullopt);
  EXPECT_EQ(device.now(), 1200us);
  EXPECT_EQ(device.waitKey(kForever), Key::typed('Y'));

  player.typeAt(2ms, Key::of(KeyCode::Break));
  EXPECT_EQ(device.waitKey(kForever), Key::of(KeyCode::Break));
  EXPECT_FALSE(device.replaying());
  EXPECT_EQ(recorded.keys,
            (std::vector<LoggedKey>{kLog[0], {2ms, Key::of(KeyCode::Break)}}));
}

TEST(KeyLogDeviceTest, ASilentReplayShowsAndSoundsNothingUntilItsEnd) {
  HeadlessDevice player;
  KeyLogDevice device(player, {.replay = kLog, .pace = ReplayPace::Silent});
  Screen page;
  page.putByte('W');
  device.present(page);
  device.tones().push(440, 1000);
  EXPECT_EQ(device.waitKey(kForever), Key::typed('Y'));
  EXPECT_EQ(player.presentCount(), 0);
  // At once, whatever the log's moments.
  EXPECT_EQ(player.now(), 0ns);
  EXPECT_EQ(device.waitKey(kForever), Key::of(KeyCode::Enter));
  EXPECT_EQ(player.presentCount(), 1);  // the page where the log ended
  EXPECT_EQ(player.tones().samplesUntilSilent(), 0);
  EXPECT_EQ(device.now(), 2250us);
}

}  // namespace
}  // namespace orvak
