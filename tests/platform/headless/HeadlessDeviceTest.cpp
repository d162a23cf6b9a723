#include "platform/headless/HeadlessDevice.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>

namespace orvak {
namespace {

using std::chrono::seconds;

TEST(HeadlessDeviceTest, TheClockJumpsToDeadlinesAndPollsDoNotMoveIt) {
  HeadlessDevice device;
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
  device.typeAt(seconds(3), Key::typed('B'));
  device.typeAt(seconds(2), Key::typed('A'));
  device.typeLine("C");
  EXPECT_FALSE(device.waitKey(seconds(1)));
  EXPECT_EQ(device.waitKey(seconds(10)), Key::typed('A'));
  EXPECT_EQ(device.now(), seconds(2));
  EXPECT_EQ(device.waitKey(kForever),
            Key::typed('C'));  // typed before B is due
  EXPECT_EQ(device.waitKey(kForever), Key::of(KeyCode::Enter));
  EXPECT_EQ(device.waitKey(kForever), Key::typed('B'));
  EXPECT_EQ(device.now(), seconds(3));
  EXPECT_THROW(device.waitKey(kForever), InputExhausted);
}

TEST(HeadlessDeviceTest, ScriptedKeysWaitUntilTheSpeakerFallsSilent) {
  HeadlessDevice device;
  device.tones().push(440, 30);  // 2471 samples at 48 000 Hz
  device.tones().push(460, 30);
  device.typeLine("A");
  EXPECT_EQ(device.waitKey(kForever), Key::typed('A'));
  EXPECT_TRUE(device.tones().idle());
  ASSERT_EQ(device.toneLog().size(), 2u);
  EXPECT_EQ(device.toneLog()[1].start.count(), (2471 * 1'000'000'000LL + 47'999) / 48000);
  const Nanos afterSound = device.now();
  EXPECT_EQ(device.waitKey(kForever), Key::of(KeyCode::Enter));
  EXPECT_EQ(device.now(), afterSound);  // nothing more to wait for
}

TEST(HeadlessDeviceTest, ThePageDumpsShowTextAndColourNumbers) {
  Screen screen;
  screen.setColor(Color::BrightWhite);
  for (const char byte : std::string("AB C")) {
    screen.putByte(static_cast<std::uint8_t>(byte));
  }
  screen.setColor(blinking(Color::Magenta));
  screen.putByte('!');
  const std::string text = pageText(screen);
  EXPECT_EQ(text.substr(0, text.find('\n')), "AB C!");
  const std::string colors = pageColors(screen);
  EXPECT_EQ(colors.substr(0, colors.find('\n')), "ff.fl");
}

TEST(HeadlessDeviceTest, TheBitmapIsWrittenAsPbmAndPng) {
  Bitmap bitmap;
  bitmap.set(0, 0);
  bitmap.set(639, 199);
  const std::string pbm = testing::TempDir() + "bitmap.pbm";
  const std::string png = testing::TempDir() + "bitmap.png";
  ASSERT_TRUE(writeBitmapPbm(bitmap, pbm));
  ASSERT_TRUE(writeBitmapPng(bitmap, png));
  std::ifstream pbmIn(pbm);
  const std::string pbmText((std::istreambuf_iterator<char>(pbmIn)), {});
  EXPECT_EQ(pbmText.substr(0, 13), "P1\n640 200\n10");
  std::ifstream pngIn(png, std::ios::binary);
  const std::string pngBytes((std::istreambuf_iterator<char>(pngIn)), {});
  EXPECT_EQ(pngBytes.substr(1, 3), "PNG");
  EXPECT_FALSE(writeBitmapPng(bitmap, "/nonexistent-dir/x.png"));
  std::remove(pbm.c_str());
  std::remove(png.c_str());
}

}  // namespace
}  // namespace orvak
