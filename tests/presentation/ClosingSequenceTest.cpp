#include "presentation/ClosingSequence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "presentation/ContinuePage.h"
#include "presentation/SponsorPictures.h"
#include "presentation/TitleSequence.h"
#include "tests/presentation/PresentationTestSupport.h"

namespace orvak {
namespace {

using testsupport::drawnAlone;
using testsupport::paintedIn;
using testsupport::rowProfile;
using testsupport::rowRuns;
using testsupport::runThenEnd;
using testsupport::SnapshotDevice;

// A headless machine that keeps every page it was shown, with the moment,
// so a test can read the order in which the sequence did things.
class RecordingDevice : public HeadlessDevice {
 public:
  struct Shot {
    Nanos at;
    Screen screen;
  };
  void present(const Screen& screen) override {
    shots_.push_back({now(), screen});
    HeadlessDevice::present(screen);
  }
  const std::vector<Shot>& shots() const { return shots_; }

 private:
  std::vector<Shot> shots_;
};

// What the victory leaves: the text mode, brown, its text and its continue
// page, the cursor on the row below the read.
void victoryLeaves(const Services& services) {
  Console& console = services.console;
  console.setMode(ScreenMode::TextMode);
  console.setColor(Color::Brown);
  console.printLine("THE ALIEN MOTHER IS NO MORE.");
  console.printLine("THE SHIP AND ITS DIZZY CREW ARE SAVED.");
  continuePage(console);
}

struct ClosingRun {
  int status = -1;
  std::vector<std::string> textAtReads;
  std::vector<std::string> colorsAtReads;
  Screen after;
};

// The victory's read and the two credit pages' reads get `typed`, one line
// each unless a case gives more.
ClosingRun playClosing(RecordingDevice& device,
                       const std::vector<std::string_view>& typed = {"", "",
                                                                     ""}) {
  ClosingRun run;
  device.onRead([&run](const Screen& screen) {
    run.textAtReads.push_back(screen.text());
    run.colorsAtReads.push_back(pageColors(screen));
  });
  for (std::string_view line : typed) {
    device.typeLine(line);
  }
  run.status = runHeadless(
      device,
      [](const Services& services) {
        victoryLeaves(services);
        ClosingSequence(services);
      },
      &run.after);
  return run;
}

bool blankPage(const Screen& screen) {
  return screen.text() == std::string(Screen::kRows - 1, '\n') &&
         screen.cursorRow() == 1 && screen.cursorColumn() == 1 &&
         screen.bitmap() == Bitmap{};
}

// The shots from `first` on as one event a line: mode switches, clears,
// rows printed, draws (a run of them counted), the pause between two
// shots, and the program's end.
std::string events(const std::vector<RecordingDevice::Shot>& shots,
                   std::size_t first) {
  std::vector<std::string> lines;
  int draws = 0;
  const auto flushDraws = [&] {
    if (draws > 0) {
      lines.push_back("draw x" + std::to_string(draws));
      draws = 0;
    }
  };
  for (std::size_t i = std::max<std::size_t>(first, 1); i < shots.size(); ++i) {
    const Screen& now = shots[i].screen;
    const Screen& before = shots[i - 1].screen;
    if (shots[i].at - shots[i - 1].at >= Console::kPauseTime) {
      flushDraws();
      lines.push_back("pause");
    }
    const std::string colour =
        ", colour " + std::to_string(colorNumber(now.color()));
    if (now.mode() != before.mode()) {
      flushDraws();
      lines.push_back(now.mode() == ScreenMode::GraphicsMode
                          ? "graphics mode"
                          : "text mode" + colour);
    } else if (blankPage(now)) {
      flushDraws();
      lines.push_back("clear" + colour);
    } else if (now.text() != before.text()) {
      flushDraws();
      for (int row = 1; row <= Screen::kRows; ++row) {
        if (now.rowText(row) != before.rowText(row)) {
          lines.push_back("row " + std::to_string(row) + ": " +
                          now.rowText(row));
        }
      }
    } else if (now.cursorRow() != before.cursorRow()) {
      flushDraws();
      lines.push_back("new line");
    } else if (now.mode() == ScreenMode::GraphicsMode) {
      ++draws;  // a step may add no pixel of its own
    } else {
      lines.push_back(i + 1 == shots.size() ? "end" : "present");
    }
  }
  flushDraws();
  std::string out;
  for (const std::string& line : lines) {
    out += line + '\n';
  }
  return out;
}

// No clear and no colour of its own: the first credit goes on the row
// right under the victory's read, in brown.
TEST(ClosingCastPageTest, StartsUnderTheVictoryRead) {
  RecordingDevice device;
  const ClosingRun run = playClosing(device);
  ASSERT_EQ(run.status, 0);
  const RecordingDevice::Shot* firstCredit = nullptr;
  for (const auto& shot : device.shots()) {
    if (shot.screen.rowText(5) == "TOBIN Q. VARLO AS THE ALIEN EXTRAS") {
      firstCredit = &shot;
      break;
    }
  }
  ASSERT_NE(firstCredit, nullptr);
  const std::string page = firstCredit->screen.text();
  EXPECT_EQ(page,
            "THE ALIEN MOTHER IS NO MORE.\n"
            "THE SHIP AND ITS DIZZY CREW ARE SAVED.\n"
            "PRESS ANY KEY TO CONTINUE\n"
            "?\n"
            "TOBIN Q. VARLO AS THE ALIEN EXTRAS" +
                std::string(20, '\n'));
  EXPECT_EQ(pageColors(firstCredit->screen), paintedIn(page, Color::Brown));
}

// The 22 credits, the continue line and its read fill the text window: the
// page scrolls and the victory text is gone by the read.
TEST(ClosingCastPageTest, FillsTheWindowByItsRead) {
  RecordingDevice device;
  const ClosingRun run = playClosing(device);
  ASSERT_EQ(run.status, 0);
  ASSERT_EQ(run.textAtReads.size(), 3u);
  const std::string& page = run.textAtReads[1];
  EXPECT_EQ(page,
            "TOBIN Q. VARLO AS THE ALIEN EXTRAS\n"
            "TOBIN Q. VARLO AS THE ALIEN MOTHER\n"
            "CASTING BY TOBIN Q. VARLO\n"
            "CAMERA CREW (ICELAND)\n"
            "TOBIN Q. VARLO\n"
            "CAMERA CREW (NEW ZEALAND)\n"
            "TOBIN Q. VARLO\n"
            "CAMERA CREW (TINSELBURG AND ALL ITS SETS)\n"
            "TOBIN Q. VARLO\n"
            "PUPPETEERING BY TOBIN Q. VARLO\n"
            "PUPPETS BY TOBIN Q. VARLO'S WOBBLY PUPPET WORKS\n"
            "SOUND EFFECTS BY TOBIN Q. VARLO\n"
            "PROGRAMMING BY TOBIN Q. VARLO\n"
            "PROGRAM DESIGN BY TOBIN Q. VARLO\n"
            "PROGRAM CONCEPTS BY TOBIN Q. VARLO\n"
            "SCRIPT AND LINES BY TOBIN Q. VARLO\n"
            "ART WORK BY TOBIN Q. VARLO\n"
            "BACKGROUNDS BY TOBIN Q. VARLO\n"
            "ENGINEERING BY TOBIN Q. VARLO\n"
            "CASTING OF THE EXTRAS BY TOBIN Q. VARLO\n"
            "SPECIAL EFFECTS BY TOBIN Q. VARLO\n"
            "WARDROBE BY TOBIN Q. VARLO\n"
            "PRESS ANY KEY TO CONTINUE\n"
            "?\n");
  EXPECT_EQ(run.colorsAtReads[1], paintedIn(page, Color::Brown));
}

// The crew page goes on below the cast page's read, again without a clear:
// the last credits of the cast page and its read are still on rows 1 to 6.
TEST(ClosingCrewPageTest, FollowsTheCastPageRead) {
  RecordingDevice device;
  const ClosingRun run = playClosing(device);
  ASSERT_EQ(run.status, 0);
  ASSERT_EQ(run.textAtReads.size(), 3u);
  const std::string& page = run.textAtReads[2];
  EXPECT_EQ(page,
            "ENGINEERING BY TOBIN Q. VARLO\n"
            "CASTING OF THE EXTRAS BY TOBIN Q. VARLO\n"
            "SPECIAL EFFECTS BY TOBIN Q. VARLO\n"
            "WARDROBE BY TOBIN Q. VARLO\n"
            "PRESS ANY KEY TO CONTINUE\n"
            "?\n"
            "COSTUMES BY TOBIN Q. VARLO\n"
            "MAKE-UP BY TOBIN Q. VARLO\n"
            "HAIRSTYLIST TOBIN Q. VARLO\n"
            "ALIEN TRAINER TOBIN Q. VARLO\n"
            "VOICE SUPERVISION BY TOBIN Q. VARLO\n"
            "ORIGINAL IDEA BY TOBIN Q. VARLO\n"
            "ROBOT TRAINER TOBIN Q. VARLO\n"
            "ELEVATOR TRAINER TOBIN Q. VARLO\n"
            "FILMED ON LOCATION AT VARLOVISION STUDIO LOT 9\n"
            "ROBOTS PROVIDED BY TOBIN Q. VARLO\n"
            "EDITED BY TOBIN Q. VARLO\n"
            "SPECIAL THANKS TO:\n"
            "VARLO'S SPOTLESS MOP AND BUCKET CLEANING SERVICE\n"
            "VARLOVISION PICTURES INC.\n"
            "THE TOBIN Q. VARLO PHILHARMONIC KAZOO AND BAGPIPE ORCHESTRA\n"
            "TOBIN Q. VARLO'S WOBBLY PUPPET WORKS\n"
            "PRESS ANY KEY TO CONTINUE\n"
            "?\n");
  EXPECT_EQ(run.colorsAtReads[2], paintedIn(page, Color::Brown));
}

// After the credit pages, each picture in its frame: the clear (none before
// the crew portrait), the graphics mode, the caption before the first
// line, the drawing, the pause, the text mode (colour 7 again), brown set
// before the clear so the cleared page is brown. Then the final notice from
// the top row, and the end with no read of its own.
TEST(ClosingSequenceTest, FramesInOrderThenTheFinalNotice) {
  RecordingDevice device;
  const ClosingRun run = playClosing(device);
  ASSERT_EQ(run.status, 0);
  const auto& shots = device.shots();
  std::size_t firstGraphics = 0;
  while (firstGraphics < shots.size() &&
         shots[firstGraphics].screen.mode() != ScreenMode::GraphicsMode) {
    ++firstGraphics;
  }
  ASSERT_GE(firstGraphics, 2u);
  ASSERT_LT(firstGraphics, shots.size());
  EXPECT_EQ(events(shots, firstGraphics - 1),
            "clear, colour 6\n"
            "graphics mode\n"
            "row 1: BLORP TABS (TM)\n"
            "draw x24\n"
            "pause\n"
            "text mode, colour 7\n"
            "clear, colour 6\n"
            "clear, colour 6\n"
            "graphics mode\n"
            "row 1: M.T. SLOPBOT TALKING MENU CORPORATIONS\n"
            "draw x8\n"
            "pause\n"
            "text mode, colour 7\n"
            "clear, colour 6\n"
            "graphics mode\n"
            "row 1: THE CREW OF THE STARSHIP WANDERLUST\n"
            "draw x18\n"
            "pause\n"
            "text mode, colour 7\n"
            "clear, colour 6\n"
            "clear, colour 6\n"
            "graphics mode\n"
            "row 1: PLANET OF TRIAL ZOO\n"
            "row 2: (FOR ALIENS ONLY. THE JABBERWOCK PEES OUTSIDE!)\n"
            "draw x6\n"
            "pause\n"
            "text mode, colour 7\n"
            "clear, colour 6\n"
            "row 1: NO ALIENS WERE HARMED IN THE FILMING OF THIS FILM.\n"
            "new line\n"
            "row 3: VERSION 1.0\n"
            "end\n");
  // Four pauses and nothing else waited: the pictures wait for no key, and
  // no tone sounds anywhere in the sequence.
  EXPECT_EQ(shots.back().at, 4 * Console::kPauseTime);
  EXPECT_TRUE(device.toneLog().empty());
}

// Whatever is typed at the two continue reads is thrown away, a line the
// read refuses included (it is asked for again); the end is always the same
// final page, in brown, with status 0, and nothing read after it.
TEST(ClosingSequenceTest, EndsOnTheFinalNoticeWhateverIsTyped) {
  struct Case {
    const char* name;
    std::vector<std::string_view> typed;
  };
  const Case kCases[] = {
      {"empty lines", {"", "", ""}},
      {"answers", {"", "Y", "NO THANK YOU"}},
      {"refused line asked again", {"", "A,B", "", ""}},
  };
  const std::string kFinalPage =
      "NO ALIENS WERE HARMED IN THE FILMING OF THIS FILM.\n"
      "\n"
      "VERSION 1.0" +
      std::string(22, '\n');
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    RecordingDevice device;
    std::vector<std::string_view> typed = c.typed;
    typed.push_back("NEVER READ");
    const ClosingRun run = playClosing(device, typed);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.textAtReads.size(), c.typed.size());
    EXPECT_EQ(run.after.text(), kFinalPage);
    EXPECT_EQ(pageColors(run.after), paintedIn(kFinalPage, Color::Brown));
    EXPECT_EQ(run.after.mode(), ScreenMode::TextMode);
    EXPECT_EQ(run.after.color(), Color::Brown);
    // The page was cleared in brown, blanks and all.
    EXPECT_EQ(run.after.cell(10, 1).color(), Color::Brown);
    EXPECT_EQ(run.after.cursorRow(), 4);
    EXPECT_FALSE(run.after.cursorVisible());
  }
}

std::unique_ptr<Screen> pictureAlone(Picture picture) {
  return drawnAlone([picture](const Services& services) {
    drawPicture(services.canvas, picture);
  });
}

// The bottle and its neck in one outline, the cap on the neck's top, the
// label, and the letters on rows 70 to 90. The half-pixel right edges land
// on the even neighbour (264.5 -> 264, 289.5 -> 290, 314.5 -> 314, 339.5
// -> 340, 364.5 -> 364) and the stem at 331.6 on column 332.
TEST(AntacidPictureTest, Edges) {
  const auto screen = pictureAlone(kAntacidPicture);
  EXPECT_EQ(rowProfile(screen->bitmap(), 0, 199),
            "30: 250-350\n"
            "31-39: 250 350\n"
            "40: 250-350\n"
            "41-54: 275 325\n"
            "55: 200-275 325-400\n"
            "56-59: 200 400\n"
            "60: 200 225-375 400\n"
            "61-69: 200 225 375 400\n"
            "70: 200 225 250-264 275-290 300-314 325-340 350-364 375 400\n"
            "71-79: 200 225 250 264 275 300 314 332 350 364 375 400\n"
            "80: 200 225 250-264 275-290 300-314 332 350 364 375 400\n"
            "81-89: 200 225 250 275 300 332 350 364 375 400\n"
            "90: 200 225 250 275-290 300 332 350-364 375 400\n"
            "91-99: 200 225 375 400\n"
            "100: 200 225-375 400\n"
            "101-124: 200 400\n"
            "125: 200-400\n");
  // The last step's second corner, rounded.
  EXPECT_EQ(screen->lastPoint(), (Point{364, 90}));
}

// The body with the mouth slot, the legs (the left one's corners given with
// the larger x first draw the same outline), the feet, and the eyes: radius
// 5 is 2 pixels up and down, so each eye spans rows 48 to 52 and 11 columns.
TEST(MenuRobotPictureTest, Edges) {
  const auto screen = pictureAlone(kMenuRobotPicture);
  EXPECT_EQ(rowProfile(screen->bitmap(), 0, 199),
            "35: 150-275\n"
            "36-47: 150 275\n"
            "48: 150 177-183 242-248 275\n"
            "49: 150 175-176 184-185 240-241 249-250 275\n"
            "50: 150 175 185 240 250 275\n"
            "51: 150 175-176 184-185 240-241 249-250 275\n"
            "52: 150 177-183 242-248 275\n"
            "53-69: 150 275\n"
            "70: 150 175-250 275\n"
            "71-74: 150 175 250 275\n"
            "75: 150 175-250 275\n"
            "76-109: 150 275\n"
            "110: 150-275\n"
            "111-129: 150 175 250 275\n"
            "130: 100-175 250-325\n"
            "131-144: 100 175 250 325\n"
            "145: 100-175 250-325\n");
  EXPECT_EQ(screen->lastPoint(), (Point{245, 50}));
}

// The signboard, the two O's and the Z, whose diagonal runs from (200, 55)
// down to (150, 65) in steps of five pixels, each step a quarter early.
TEST(ZooPictureTest, Edges) {
  const auto screen = pictureAlone(kZooPicture);
  EXPECT_EQ(rowProfile(screen->bitmap(), 0, 199),
            "50: 100-450\n"
            "51-54: 100 450\n"
            "55: 100 150-200 250-300 350-400 450\n"
            "56: 100 192-196 250 300 350 400 450\n"
            "57: 100 187-191 250 300 350 400 450\n"
            "58: 100 182-186 250 300 350 400 450\n"
            "59: 100 177-181 250 300 350 400 450\n"
            "60: 100 172-176 250 300 350 400 450\n"
            "61: 100 167-171 250 300 350 400 450\n"
            "62: 100 162-166 250 300 350 400 450\n"
            "63: 100 157-161 250 300 350 400 450\n"
            "64: 100 152-156 250 300 350 400 450\n"
            "65: 100 150-200 250-300 350-400 450\n"
            "66-69: 100 450\n"
            "70: 100-450\n");
}

// Each picture on its own: while it is held, the caption stands on the top
// rows and the bitmap below them is the drawing and nothing else; after
// it, an empty brown text page.
TEST(SponsorPictureTest, CaptionOverTheDrawingThenAnEmptyBrownPage) {
  struct Case {
    SponsorPicture picture;
    Picture drawing;
    std::string_view caption;  // rows 1 and 2 of the graphics page
    int captionRows;
  };
  const Case kCases[] = {
      {SponsorPicture::Antacid, kAntacidPicture, "BLORP TABS (TM)\n", 1},
      {SponsorPicture::MenuRobot, kMenuRobotPicture,
       "M.T. SLOPBOT TALKING MENU CORPORATIONS\n", 1},
      {SponsorPicture::CrewPortrait, kShipPicture,
       "THE CREW OF THE STARSHIP WANDERLUST\n", 1},
      {SponsorPicture::Zoo, kZooPicture,
       "PLANET OF TRIAL ZOO\n"
       "(FOR ALIENS ONLY. THE JABBERWOCK PEES OUTSIDE!)\n",
       2},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(static_cast<int>(c.picture));
    SnapshotDevice device;
    const auto outcome = runThenEnd(device, [&](const Services& services) {
      services.console.setColor(Color::Brown);
      services.console.printLine("THE LAST PAGE");
      showSponsorPicture(services, c.picture);
    });
    ASSERT_EQ(outcome.status, 0);
    const Screen* shown = device.lastGraphics();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text(),
              std::string(c.caption) + std::string(24 - c.captionRows, '\n'));
    const auto alone = pictureAlone(c.drawing);
    for (int y = 0; y < Bitmap::kHeightPixels; ++y) {
      if (y < 8 * c.captionRows) {
        // Under the caption the drawing reaches no pixel.
        ASSERT_EQ(rowRuns(alone->bitmap(), y), "") << "pixel row " << y;
      } else {
        ASSERT_EQ(rowRuns(shown->bitmap(), y), rowRuns(alone->bitmap(), y))
            << "pixel row " << y;
      }
    }
    EXPECT_GE(device.now(), Console::kPauseTime);
    const Screen& after = *outcome.screen;
    EXPECT_EQ(after.mode(), ScreenMode::TextMode);
    EXPECT_EQ(after.color(), Color::Brown);
    EXPECT_EQ(after.text(), std::string(24, '\n'));
    EXPECT_EQ(after.cell(1, 1).color(), Color::Brown);
  }
}

// The crew portrait is the title's starship, pixel for pixel: below the
// two title rows both graphics pages are the same, and under the
// portrait's single caption row the second row stays empty.
TEST(CrewPortraitTest, SameStarshipAsTheTitle) {
  SnapshotDevice title;
  ASSERT_EQ(
      runThenEnd(title,
                 [](const Services& services) { TitleSequence(services); })
          .status,
      0);
  SnapshotDevice portrait;
  ASSERT_EQ(
      runThenEnd(portrait,
                 [](const Services& services) {
                   // Follows the robot on its cleared page, whose
                   // drawing left the last point on the right eye.
                   showSponsorPicture(services, SponsorPicture::MenuRobot);
                   showSponsorPicture(services, SponsorPicture::CrewPortrait);
                 })
          .status,
      0);
  ASSERT_NE(title.lastGraphics(), nullptr);
  ASSERT_NE(portrait.lastGraphics(), nullptr);
  const Bitmap& fromTitle = title.lastGraphics()->bitmap();
  const Bitmap& fromPortrait = portrait.lastGraphics()->bitmap();
  EXPECT_EQ(rowProfile(fromPortrait, 8, 15), "");
  EXPECT_EQ(rowProfile(fromPortrait, 16, 199), rowProfile(fromTitle, 16, 199));
  EXPECT_EQ(portrait.lastGraphics()->rowText(1),
            "THE CREW OF THE STARSHIP WANDERLUST");
  // No siren before the portrait: the only tones were the title's.
  EXPECT_TRUE(portrait.toneLog().empty());
}

}  // namespace
}  // namespace orvak
