#include "presentation/TitleSequence.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/ToneQueue.h"
#include "tests/presentation/PresentationTestSupport.h"

namespace orvak {
namespace {

using testsupport::columnRuns;
using testsupport::drawnAlone;
using testsupport::rowProfile;
using testsupport::rowRuns;
using testsupport::runThenEnd;
using testsupport::SnapshotDevice;

std::unique_ptr<Screen> shipAlone() {
  return drawnAlone([](const Services& services) {
    drawPicture(services.canvas, kShipPicture);
  });
}

// The two circles around (300, 500) show only their tops: the lower arc's
// top pixel is on row 166 (800 x 107/256 = 334 up), the upper one's on row
// 161 (339 up), both straight above the centre; between the starship and
// the arcs nothing is drawn, and the arcs run out through the side edges.
TEST(ShipPictureTest, HorizonArcs) {
  const auto screen = shipAlone();
  const Bitmap& bitmap = screen->bitmap();
  EXPECT_EQ(rowProfile(bitmap, 71, 160), "");
  EXPECT_EQ(rowRuns(bitmap, 161), "272-328");
  EXPECT_EQ(rowRuns(bitmap, 166), "159-176 237-363 424-441");
  EXPECT_EQ(columnRuns(bitmap, 300), "31 44 50 70 161 166");
  // Cut off at the bitmap's edges, with no wrap-around.
  EXPECT_EQ(columnRuns(bitmap, 0), "186 190");
  EXPECT_EQ(columnRuns(bitmap, 639), "192 197");
  EXPECT_EQ(rowProfile(bitmap, 198, 199), "");
}

// The crew portrait draws the starship again on a screen where other lines
// were drawn: every step that goes on from the last point follows a step of
// its own, so the figure comes out the same.
TEST(ShipPictureTest, SameFigureWhateverTheLastPoint) {
  const auto fresh = shipAlone();
  const auto again = drawnAlone([](const Services& services) {
    services.canvas.line(PointF{630, 5}, PointF{639, 5});
    drawPicture(services.canvas, kShipPicture);
  });
  Bitmap expected = fresh->bitmap();
  for (int x = 630; x <= 639; ++x) {
    expected.set(x, 5);
  }
  EXPECT_TRUE(again->bitmap() == expected);
}

TEST(TitleSequenceTest, SirenRisesToOneThousandAndFallsToFourSixty) {
  SnapshotDevice device;
  const auto outcome = runThenEnd(
      device, [](const Services& services) { titleSequence(services); });
  ASSERT_EQ(outcome.status, 0);

  std::vector<int> expected;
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
  }
  EXPECT_EQ(played, expected);
}

// The screen stays empty while the siren plays its first 47 tones: the
// title and the starship first show once the 460 Hz tone is queued, which
// is at most one period before it starts (the sweep's last call returns as
// the tone before it ends; the device keeps time in whole samples), and
// stand there while it sounds.
TEST(TitleSequenceTest, TitleAppearsOnlyWithTheLastTone) {
  class FirstSightDevice : public HeadlessDevice {
   public:
    void present(const Screen& screen) override {
      if (!firstShown && (screen.text() != std::string(24, '\n') ||
                          screen.bitmap().countSet() > 0)) {
        firstShown = now();
      }
      HeadlessDevice::present(screen);
    }
    std::optional<Nanos> firstShown;
  };
  FirstSightDevice device;
  const auto outcome = runThenEnd(
      device, [](const Services& services) { titleSequence(services); });
  ASSERT_EQ(outcome.status, 0);
  ASSERT_EQ(device.toneLog().size(), 48u);
  const auto& lastTone = device.toneLog().back();
  ASSERT_EQ(lastTone.frequencyHz, 460);
  ASSERT_TRUE(device.firstShown.has_value());
  constexpr Nanos kOnePeriod{kPitCountsPerPeriod * 1'000'000'000 / kPitHz};
  constexpr Nanos kOneSample{1'000'000'000 / HeadlessDevice::kSampleRateHz};
  EXPECT_GE(*device.firstShown, lastTone.start - kOnePeriod - kOneSample);
  const Nanos lastToneLength{lastTone.lengthSamples * 1'000'000'000 /
                             HeadlessDevice::kSampleRateHz};
  EXPECT_LT(*device.firstShown, lastTone.start + lastToneLength);
}

// Above the starship only the cells that hold the title's letters have
// pixels: columns 6 to 12 of row 1 and 1 to 16 of row 2. The rest of what
// stood on the screen, and the empty page after it, is checked with every
// framed picture.
TEST(TitleSequenceTest, TitlePixelsOnlyInTheCellsOfItsLetters) {
  SnapshotDevice device;
  const auto outcome = runThenEnd(
      device, [](const Services& services) { titleSequence(services); });
  ASSERT_EQ(outcome.status, 0);
  const Screen* shown = device.lastGraphics();
  ASSERT_NE(shown, nullptr);
  int titlePixels = 0;
  for (int y = 0; y < 16; ++y) {
    const int firstX = y < 8 ? 5 * 8 : 0;
    const int endX = y < 8 ? 12 * 8 : 16 * 8;
    for (int x = 0; x < Bitmap::kWidthPixels; ++x) {
      if (shown->bitmap().get(x, y)) {
        ASSERT_TRUE(x >= firstX && x < endX) << "pixel " << x << "," << y;
        ++titlePixels;
      }
    }
  }
  EXPECT_GT(titlePixels, 0);
}

}  // namespace
}  // namespace orvak
