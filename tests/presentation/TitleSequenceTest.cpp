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

// The starship itself, rows 0 to 80, edge by edge. The upper rectangle
// starts on row 20, below the title's pixel rows 0 to 15. The hull's side
// corners, given at y = 37.5, land on row 38 and the next side goes on from
// there: (275, 38) and (575, 38).
TEST(ShipPictureTest, StarshipEdges) {
  const auto screen = shipAlone();
  EXPECT_EQ(rowProfile(screen->bitmap(), 0, 80),
            "20: 5-200\n"
            "21-24: 5 200\n"
            "25: 5 200 323-525\n"
            "26: 5 200 319-322 526-529\n"
            "27: 5 200 315-318 530-533\n"
            "28: 5 200 311-314 534-537\n"
            "29: 5 200 307-310 538-541\n"
            "30: 5 200 303-306 542-545\n"
            "31: 5 200 300-302 546-549\n"
            "32: 5 200 296-299 550-552\n"
            "33: 5 200 292-295 553-556\n"
            "34: 5 200 288-291 557-560\n"
            "35: 5 200 284-287 561-564\n"
            "36: 5 200 280-283 565-568\n"
            "37: 5 200 276-279 569-572\n"
            "38: 5 200 275-276 572-575\n"
            "39: 5 200 277-280 568-571\n"
            "40: 5-200 281-284 564-567\n"
            "41: 101-103 126-128 285-288 560-563\n"
            "42: 104-105 129-130 289-292 556-559\n"
            "43: 106-108 131-133 293-296 552-555\n"
            "44: 109-110 134-135 297-301 547-551\n"
            "45: 111-113 136-138 302-305 543-546\n"
            "46: 114-115 139-140 306-309 539-542\n"
            "47: 116-118 141-143 310-313 535-538\n"
            "48: 119-120 144-145 314-317 531-534\n"
            "49: 121-123 146-148 318-321 527-530\n"
            "50: 75-526\n"
            "51-69: 75 375\n"
            "70: 75-375\n");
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
      device, [](const Services& services) { TitleSequence(services); });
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
      device, [](const Services& services) { TitleSequence(services); });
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

// What stood on the graphics screen during the pause: the title lines at
// the top left, the starship below them, nothing else.
TEST(TitleSequenceTest, ShowsTitleAndStarshipThenAnEmptyTextPage) {
  SnapshotDevice device;
  const auto outcome = runThenEnd(
      device, [](const Services& services) { TitleSequence(services); });
  ASSERT_EQ(outcome.status, 0);

  const Screen* shown = device.lastGraphics();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->text(),
            "     ORVAK 9\n"
            "DUSK OVER KALDOR" +
                std::string(23, '\n'));
  // Below the two title rows the bitmap is the starship alone; above them
  // only the cells that hold letters have pixels: columns 6 to 12 of row 1
  // and 1 to 16 of row 2.
  const auto ship = shipAlone();
  for (int y = 16; y < Bitmap::kHeightPixels; ++y) {
    ASSERT_EQ(rowRuns(shown->bitmap(), y), rowRuns(ship->bitmap(), y))
        << "pixel row " << y;
  }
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
  // The pause held the picture.
  EXPECT_GE(device.now(), Console::kPauseTime);

  // Hand-over to the opening pages: text mode, light grey, an empty page.
  const Screen& after = *outcome.screen;
  EXPECT_EQ(after.mode(), ScreenMode::TextMode);
  EXPECT_EQ(after.color(), Color::LightGrey);
  EXPECT_EQ(after.text(), std::string(24, '\n'));
  EXPECT_EQ(after.cursorRow(), 1);
  EXPECT_EQ(after.cursorColumn(), 1);
}

}  // namespace
}  // namespace orvak
