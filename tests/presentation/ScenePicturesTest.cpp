#include "presentation/ScenePictures.h"

#include <gtest/gtest.h>

#include "tests/presentation/PresentationTestSupport.h"

namespace orvak {
namespace {

using testsupport::columnRuns;
using testsupport::drawnAlone;
using testsupport::rowProfile;
using testsupport::rowRuns;
using testsupport::runThenEnd;

// The story's picture step for the message screen: no frame and no pause;
// the screen stays up in the graphics mode for the read, with the message
// on row 4 and the page saying what it shows. The console and the corridor
// pass through the picture frame, tested with every framed picture.
TEST(ShowScenePictureTest, TheMessageScreenStaysUpForTheRead) {
  HeadlessDevice device;
  const auto outcome = runThenEnd(device, [](const Services& services) {
    services.console.setColor(Color::Yellow);
    services.console.printLine("THE BRIDGE");
    showScenePicture(services, ScenePicture::MessageScreen);
  });
  ASSERT_EQ(outcome.status, 0);
  const Screen& screen = *outcome.screen;
  EXPECT_EQ(screen.mode(), ScreenMode::GraphicsMode);
  EXPECT_EQ(screen.rowText(4),
            "        THIS IS A PRIVATE MESSAGE FOR CAPT. KESTLE OF THE");
  EXPECT_EQ(screen.pictureDescription(), "A FRAMED MESSAGE ON THE MAIN SCREEN");
  EXPECT_LT(device.now(), Console::kPauseTime);
  const auto frame = drawnAlone([](const Services& services) {
    drawPicture(services.canvas,
                scenePictureDrawing(ScenePicture::MessageScreen));
  });
  EXPECT_EQ(rowProfile(frame->bitmap(), 0, 199),
            "10: 50-550\n"
            "11-189: 50 550\n"
            "190: 50-550\n");
}

// The frame, the two message lines on rows 4 and 6, and the cursor on row
// 8, column 14, where the sector read prints its "? " inside the frame.
TEST(MessageScreenPictureTest, MessageInsideTheFrameAndTheReadOnRowEight) {
  HeadlessDevice device;
  device.typeLine("7-58QK");
  int rowAfter = 0;
  int columnAfter = 0;
  ScreenMode modeAfter = ScreenMode::TextMode;
  const auto outcome = runThenEnd(device, [&](const Services& services) {
    services.console.setColor(Color::Yellow);
    services.console.printLine("THE BRIDGE");
    messageScreenPicture(services);
    rowAfter = services.console.screen().cursorRow();
    columnAfter = services.console.screen().cursorColumn();
    modeAfter = services.console.screen().mode();
    static_cast<void>(services.console.readAnswer());
  });
  ASSERT_EQ(outcome.status, 0);
  EXPECT_EQ(modeAfter, ScreenMode::GraphicsMode);
  EXPECT_EQ(rowAfter, 8);
  EXPECT_EQ(columnAfter, 14);

  const Screen& screen = *outcome.screen;
  EXPECT_EQ(screen.text(),
            "\n"
            "\n"
            "\n"
            "        THIS IS A PRIVATE MESSAGE FOR CAPT. KESTLE OF THE\n"
            "\n"
            "        K.S.S. WANDERLUST. WHAT IS YOUR SECTOR?\n"
            "\n"
            "             ? 7-58QK" +
                std::string(17, '\n'));
}

// The blanks in front of the three printed rows replace their cells, column
// 7 among them, so the frame's left edge (x = 50) has gaps at pixel rows
// 24-31, 40-47 and 56-63. The empty rows touch no pixel, and the top,
// bottom and right edges stay whole.
TEST(MessageScreenPictureTest, IndentCutsThreeGapsInTheLeftEdge) {
  HeadlessDevice device;
  const auto outcome = runThenEnd(
      device, [](const Services& services) { messageScreenPicture(services); });
  ASSERT_EQ(outcome.status, 0);
  const Bitmap& bitmap = outcome.screen->bitmap();
  EXPECT_EQ(columnRuns(bitmap, 50), "10-23 32-39 48-55 64-190");
  EXPECT_EQ(columnRuns(bitmap, 550), "10-190");
  EXPECT_EQ(rowRuns(bitmap, 10), "50-550");
  EXPECT_EQ(rowRuns(bitmap, 190), "50-550");
  // Between the message rows the frame's inside is empty.
  EXPECT_EQ(rowRuns(bitmap, 36), "50 550");
  EXPECT_EQ(rowRuns(bitmap, 100), "50 550");
}

}  // namespace
}  // namespace orvak
