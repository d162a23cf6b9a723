#include "presentation/ClosingSequence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/PageDump.h"
#include "presentation/ContinuePage.h"
#include "tests/presentation/PresentationTestSupport.h"
#include "tests/support/HeadlessRun.h"

namespace orvak {
namespace {

using testsupport::paintedIn;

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
  device.atKeyWait([&run](const Screen& screen) {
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
        closingSequence(services);
      },
      &run.after);
  return run;
}

bool blankPage(const Screen& screen) {
  return screen.text() == std::string(Screen::kRows - 1, '\n') &&
         screen.cursorRow() == 1 && screen.cursorColumn() == 1 &&
         screen.bitmap() == Bitmap{};
}

// Each row of `now` that differs from `before`, one line each.
void changedRows(const Screen& now,
                 const Screen& before,
                 std::vector<std::string>& lines) {
  for (int row = 1; row <= Screen::kRows; ++row) {
    if (now.rowText(row) != before.rowText(row)) {
      lines.push_back("row " + std::to_string(row) + ": " + now.rowText(row));
    }
  }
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
    } else if (now.pictureDescription() != before.pictureDescription()) {
      flushDraws();
      lines.push_back("described: " + now.pictureDescription());
    } else if (blankPage(now)) {
      flushDraws();
      lines.push_back("clear" + colour);
    } else if (now.text() != before.text()) {
      flushDraws();
      changedRows(now, before, lines);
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
// the crew portrait), the graphics mode, the words for the picture, the
// caption before the first line, the drawing, the pause, the text mode (colour
// 7 again), brown set before the clear so the cleared page is brown. Then the
// final notice from the top row, and the end with no read of its own.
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
            "described: A BOTTLE OF ANTACID WITH A CAP AND FIVE BLOCK LETTERS "
            "ON ITS LABEL\n"
            "row 1: BLORP TABS (TM)\n"
            "draw x24\n"
            "pause\n"
            "text mode, colour 7\n"
            "clear, colour 6\n"
            "clear, colour 6\n"
            "graphics mode\n"
            "described: THE MENU ROBOT: A BOX WITH TWO ROUND EYES, A MOUTH "
            "SLOT AND BIG FEET\n"
            "row 1: M.T. SLOPBOT TALKING MENU CORPORATIONS\n"
            "draw x8\n"
            "pause\n"
            "text mode, colour 7\n"
            "clear, colour 6\n"
            "graphics mode\n"
            "described: THE STARSHIP ABOVE THE CURVE OF A PLANET\n"
            "row 1: THE CREW OF THE STARSHIP WANDERLUST\n"
            "draw x18\n"
            "pause\n"
            "text mode, colour 7\n"
            "clear, colour 6\n"
            "clear, colour 6\n"
            "graphics mode\n"
            "described: A LONG SIGNBOARD THAT READS ZOO\n"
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

}  // namespace
}  // namespace orvak
