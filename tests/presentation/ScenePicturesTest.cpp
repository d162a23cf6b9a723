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
using testsupport::SnapshotDevice;

std::unique_ptr<Screen> pictureAlone(Picture picture) {
  return drawnAlone([picture](const Services& services) {
    drawPicture(services.canvas, picture);
  });
}

// The console outline, the left panel, the striped bar, the diamond with
// its diagonal, the right panel and the bottom strip. The ten boxes with
// two corners on one row or column are single lines lying on the edges of
// the full rectangles: no row or column is doubled, none is missing.
TEST(ConsolePictureTest, Edges) {
  const auto screen = pictureAlone(kConsolePicture);
  EXPECT_EQ(rowProfile(screen->bitmap(), 0, 199),
            "20: 80-480\n"
            "21-49: 80 480\n"
            "50: 80 100-200 250-450 480\n"
            "51-54: 80 100 200 250 450 480\n"
            "55: 80 100 200 250-450 480\n"
            "56-59: 80 100 200 250 450 480\n"
            "60: 80 100 200 250-450 480\n"
            "61-64: 80 100 200 250 450 480\n"
            "65: 80 100 200 250-450 480\n"
            "66-69: 80 100 200 480\n"
            "70: 80 100 200 325 400-450 480\n"
            "71: 80 100 200 323-324 326 400 450 480\n"
            "72: 80 100 200 322 327 400 450 480\n"
            "73: 80 100 200 321 328-329 400 450 480\n"
            "74: 80 100 200 320 330 400 450 480\n"
            "75: 80 100 200 318-319 331 400 450 480\n"
            "76: 80 100 200 317 332 400 450 480\n"
            "77: 80 100 200 316 333-334 400 450 480\n"
            "78: 80 100 200 315 335 400 450 480\n"
            "79: 80 100 200 313-314 336 400 450 480\n"
            "80: 80 100 200 312 337 400 450 480\n"
            "81: 80 100 200 311 338-339 400 450 480\n"
            "82: 80 100 200 310 340 400 450 480\n"
            "83: 80 100 200 308-309 341 400 450 480\n"
            "84: 80 100 200 307 342 400 450 480\n"
            "85: 80 100 200 306 343-344 400 450 480\n"
            "86: 80 100 200 305 345 400 450 480\n"
            "87: 80 100 200 303-304 346 400 450 480\n"
            "88: 80 100 200 302 347 400 450 480\n"
            "89: 80 100 200 301 348-349 400 450 480\n"
            "90: 80 100 200 300-350 400 450 480\n"
            "91: 80 100 200 301 348-349 400 450 480\n"
            "92: 80 100 200 302 347 400 450 480\n"
            "93: 80 100 200 303-304 346 400 450 480\n"
            "94: 80 100 200 305 345 400 450 480\n"
            "95: 80 100 200 306 343-344 400 450 480\n"
            "96: 80 100 200 307 342 400 450 480\n"
            "97: 80 100 200 308-309 341 400 450 480\n"
            "98: 80 100 200 310 340 400 450 480\n"
            "99: 80 100 200 311 338-339 400 450 480\n"
            "100: 80 100 200 312 337 400 450 480\n"
            "101: 80 100 200 313-314 336 400 450 480\n"
            "102: 80 100 200 315 335 400 450 480\n"
            "103: 80 100 200 316 333-334 400 450 480\n"
            "104: 80 100 200 317 332 400 450 480\n"
            "105: 80 100 200 318-319 331 400 450 480\n"
            "106: 80 100 200 320 330 400 450 480\n"
            "107: 80 100 200 321 328-329 400 450 480\n"
            "108: 80 100 200 322 327 400 450 480\n"
            "109: 80 100 200 323-324 326 400 450 480\n"
            "110: 80 100 200 325 400 450 480\n"
            "111-149: 80 100 200 400 450 480\n"
            "150: 80 100-200 400-450 480\n"
            "151-164: 80 480\n"
            "165: 80 150-450 480\n"
            "166-174: 80 150 450 480\n"
            "175: 80 150-450 480\n"
            "176-179: 80 480\n"
            "180: 80-480\n");
}

// The far wall open at the bottom, the floor edges out to (0, 165) and
// (600, 165), and the sign above the wall with its divider at x = 300. The
// zero-length step sets only (325, 30), and the divider drawn down again
// leaves the sign's bottom to finish at (275, 30).
TEST(CorridorPictureTest, Edges) {
  const auto screen = pictureAlone(kCorridorPicture);
  EXPECT_EQ(rowProfile(screen->bitmap(), 0, 199),
            "15: 275-325\n"
            "16-29: 275 300 325\n"
            "30: 275-325\n"
            "60: 200-400\n"
            "61-124: 200 400\n"
            "125: 197-200 400-401\n"
            "126: 192-196 402-406\n"
            "127: 187-191 407-411\n"
            "128: 182-186 412-416\n"
            "129: 177-181 417-421\n"
            "130: 172-176 422-426\n"
            "131: 167-171 427-431\n"
            "132: 162-166 432-436\n"
            "133: 157-161 437-441\n"
            "134: 152-156 442-446\n"
            "135: 147-151 447-451\n"
            "136: 142-146 452-456\n"
            "137: 137-141 457-461\n"
            "138: 132-136 462-466\n"
            "139: 127-131 467-471\n"
            "140: 122-126 472-476\n"
            "141: 117-121 477-481\n"
            "142: 112-116 482-486\n"
            "143: 107-111 487-491\n"
            "144: 102-106 492-496\n"
            "145: 97-101 497-501\n"
            "146: 92-96 502-506\n"
            "147: 87-91 507-511\n"
            "148: 82-86 512-516\n"
            "149: 77-81 517-521\n"
            "150: 72-76 522-526\n"
            "151: 67-71 527-531\n"
            "152: 62-66 532-536\n"
            "153: 57-61 537-541\n"
            "154: 52-56 542-546\n"
            "155: 47-51 547-551\n"
            "156: 42-46 552-556\n"
            "157: 37-41 557-561\n"
            "158: 32-36 562-566\n"
            "159: 27-31 567-571\n"
            "160: 22-26 572-576\n"
            "161: 17-21 577-581\n"
            "162: 12-16 582-586\n"
            "163: 7-11 587-591\n"
            "164: 2-6 592-596\n"
            "165: 0-1 597-600\n");
  EXPECT_EQ(screen->lastPoint(), (Point{275, 30}));
}

// The scene stands in the text mode with its own text and colour; the
// interlude shows the picture alone and comes back to an empty text page in
// light grey, for the scene to set its narration colour.
TEST(PictureInterludeTest, PictureAloneThenAnEmptyTextPage) {
  SnapshotDevice device;
  const auto outcome = runThenEnd(device, [](const Services& services) {
    services.console.setColor(Color::Yellow);
    services.console.printLine("THE ARMORY DECK");
    PictureInterlude(services, kCorridorPicture);
  });
  ASSERT_EQ(outcome.status, 0);

  const Screen* shown = device.lastGraphics();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->text(), std::string(24, '\n'));
  EXPECT_EQ(rowProfile(shown->bitmap(), 0, 199),
            rowProfile(pictureAlone(kCorridorPicture)->bitmap(), 0, 199));
  EXPECT_GE(device.now(), Console::kPauseTime);

  const Screen& after = *outcome.screen;
  EXPECT_EQ(after.mode(), ScreenMode::TextMode);
  EXPECT_EQ(after.color(), Color::LightGrey);
  EXPECT_EQ(after.text(), std::string(24, '\n'));
  EXPECT_EQ(after.cursorRow(), 1);
  EXPECT_EQ(after.cursorColumn(), 1);
}

// The story's picture step: the console and the corridor pass through the
// interlude and end in the text mode; the message screen stays up in the
// graphics mode for the read.
TEST(ShowScenePictureTest, EachPictureEndsWhereItsSceneGoesOn) {
  struct Case {
    ScenePicture picture;
    ScreenMode modeAfter;
    std::string_view rowFour;  // text row 4 of the page left behind
  };
  constexpr Case kCases[] = {
      {ScenePicture::Console, ScreenMode::TextMode, ""},
      {ScenePicture::Corridor, ScreenMode::TextMode, ""},
      {ScenePicture::MessageScreen, ScreenMode::GraphicsMode,
       "        THIS IS A PRIVATE MESSAGE FOR CAPT. KESTLE OF THE"},
  };
  const auto console = pictureAlone(kConsolePicture);
  const auto corridor = pictureAlone(kCorridorPicture);
  for (const Case& c : kCases) {
    SCOPED_TRACE(static_cast<int>(c.picture));
    SnapshotDevice device;
    const auto outcome = runThenEnd(device, [&](const Services& services) {
      showScenePicture(services, c.picture);
    });
    ASSERT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.screen->mode(), c.modeAfter);
    EXPECT_EQ(outcome.screen->rowText(4), c.rowFour);
    ASSERT_NE(device.lastGraphics(), nullptr);
    const Bitmap& shown = device.lastGraphics()->bitmap();
    switch (c.picture) {
      case ScenePicture::Console:
        EXPECT_TRUE(shown == console->bitmap());
        break;
      case ScenePicture::Corridor:
        EXPECT_TRUE(shown == corridor->bitmap());
        break;
      case ScenePicture::MessageScreen:
        EXPECT_EQ(rowRuns(shown, 190), "50-550");
        break;
    }
  }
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
    MessageScreenPicture(services);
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
      device, [](const Services& services) { MessageScreenPicture(services); });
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
