#include "presentation/OpeningPages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/PageDump.h"
#include "presentation/TitleSequence.h"
#include "tests/presentation/PresentationTestSupport.h"

namespace orvak {
namespace {

using testsupport::paintedIn;
using testsupport::runThenEnd;

struct Page {
  std::string text;
  std::string colors;
};

// Plays the three pages, answering each read with an empty line, and keeps
// the page as it stood at each read.
struct OpeningRun {
  std::vector<Page> atReads;
  int status = -1;
  std::unique_ptr<Screen> after;
};

OpeningRun playOpening() {
  HeadlessDevice device;
  OpeningRun run;
  device.atKeyWait([&run](const Screen& screen) {
    run.atReads.push_back({screen.text(), pageColors(screen)});
  });
  for (int read = 0; read < 3; ++read) {
    device.typeLine("");
  }
  auto outcome = runThenEnd(
      device, [](const Services& services) { openingPages(services); });
  run.status = outcome.status;
  run.after = std::move(outcome.screen);
  return run;
}

std::vector<std::string> rowsOf(const std::string& page) {
  std::vector<std::string> rows(1);
  for (char c : page) {
    if (c == '\n') {
      rows.emplace_back();
    } else {
      rows.back() += c;
    }
  }
  return rows;
}

// Every row of `page` from `firstRow` to `lastRow` (from 1) is in `color`.
void expectRowsIn(const Page& page,
                  int firstRow,
                  int lastRow,
                  TextColor color) {
  const auto text = rowsOf(page.text);
  const auto colors = rowsOf(page.colors);
  ASSERT_EQ(text.size(), 25u);
  ASSERT_EQ(colors.size(), 25u);
  for (int row = firstRow; row <= lastRow; ++row) {
    EXPECT_EQ(colors[row - 1], paintedIn(text[row - 1], color))
        << "row " << row;
  }
}

// Four empty rows, the fifteen credits on rows 5 to 19 and the continue
// line on row 20, all cyan; the read on row 21 is already red.
TEST(OpeningPagesTest, CreditsPageFillsRowsOneToTwenty) {
  const OpeningRun run = playOpening();
  ASSERT_EQ(run.status, 0);
  ASSERT_EQ(run.atReads.size(), 3u);
  const Page& credits = run.atReads[0];
  EXPECT_EQ(
      credits.text,
      "\n"
      "\n"
      "\n"
      "\n"
      "CREATED BY TOBIN Q. VARLO\n"
      "WRITTEN BY TOBIN Q. VARLO\n"
      "SCREENPLAY BY TOBIN Q. VARLO\n"
      "DIRECTED BY TOBIN Q. VARLO\n"
      "PRODUCED BY VARLOVISION PICTURES INC.\n"
      "LIGHTING BY TOBIN Q. VARLO\n"
      "ALL RIGTHS RESERVED BY VARLOVISION PICTURES INC.\n"
      "SOUND DIRECTION BY TOBIN Q. VARLO\n"
      "MUSIC BY THE TOBIN Q. VARLO PHILHARMONIC KAZOO AND BAGPIPE "
      "ORCHESTRA\n"
      "SOUNDTRACK AVAILABLE ON VARLOVISION TAPES AND CDS\n"
      "LIGHTING DIRECTION BY TOBIN Q. VARLO\n"
      "SETS BY TOBIN Q. VARLO\n"
      "SET DIRECTIONS BY TOBIN Q. VARLO\n"
      "SET DESIGN BY TOBIN Q. VARLO\n"
      "CLEAN-UP CREW BY VARLO'S SPOTLESS MOP AND BUCKET CLEANING SERVICE\n"
      "PRESS ANY KEY TO CONTINUE\n"
      "?\n"
      "\n"
      "\n"
      "\n");
  expectRowsIn(credits, 1, 20, Color::Cyan);
  expectRowsIn(credits, 21, 21, Color::Red);
}

// No clear: the cast is printed below the credits' read, in red, and the
// screen scrolls seventeen rows, carrying the top of the credits away. The
// read is magenta.
TEST(OpeningPagesTest, CastPageScrollsBelowTheCredits) {
  const OpeningRun run = playOpening();
  ASSERT_EQ(run.atReads.size(), 3u);
  const Page& cast = run.atReads[1];
  EXPECT_EQ(
      cast.text,
      "SET DESIGN BY TOBIN Q. VARLO\n"
      "CLEAN-UP CREW BY VARLO'S SPOTLESS MOP AND BUCKET CLEANING SERVICE\n"
      "PRESS ANY KEY TO CONTINUE\n"
      "?\n"
      "STARING IN ALPHABETICAL ORDER....\n"
      "TOBIN Q. VARLO AS CAPTAIN BRANDT KESTLE\n"
      "TOBIN Q. VARLO AS HELMSMAN OSKAR PLOVIK\n"
      "TOBIN Q. VARLO AS SCIENCE OFFICER TOLLUX\n"
      "(POINTED EARS BY PLASTIPOINT INC.)\n"
      "TOBIN Q. VARLO AS CHIEF ENGINEER HAMISH DRUMLOCH\n"
      "TOBIN Q. VARLO AS DOCTOR WENDELL PRATCH\n"
      "TOBIN Q. VARLO AS PRESIDENT ELWOOD P. GRUMBACH\n"
      "TOBIN Q. VARLO AS ALIEN CHILD ONE\n"
      "TOBIN Q. VARLO AS ALIEN CHILD TWO\n"
      "TOBIN Q. VARLO AS ALIEN CHILD THREE\n"
      "TOBIN Q. VARLO AS ALIEN CHILD FOUR\n"
      "TOBIN Q. VARLO AS ALIEN CHILD FIVE\n"
      "TOBIN Q. VARLO AS ALIEN CHILD SIX\n"
      "TOBIN Q. VARLO AS ALIEN CHILD SEVEN\n"
      "TOBIN Q. VARLO AS THE DOCTOR'S CHILD, BINKY PRATCH\n"
      "TOBIN Q. VARLO AS THE SCIENCE OFFICER'S CHILD, TOLLUX JR.\n"
      "WITH SPECIAL APPEARANCES BY AUNT MATILDA AND COUSIN EGBERT\n"
      "PRESS ANY KEY TO CONTINUE\n"
      "?\n");
  expectRowsIn(cast, 1, 3, Color::Cyan);
  expectRowsIn(cast, 4, 23, Color::Red);
  expectRowsIn(cast, 24, 24, Color::Magenta);
}

// A fresh page, all magenta: the five paragraphs wrapped by the screen onto
// 2, 3, 3, 1 and 2 rows, the lead-in on row 12, seven empty rows, the
// continue line on row 20 and the read on row 21. Nothing scrolls.
TEST(OpeningPagesTest, BriefingPageFitsOneScreen) {
  const OpeningRun run = playOpening();
  ASSERT_EQ(run.atReads.size(), 3u);
  const Page& briefing = run.atReads[2];
  EXPECT_EQ(briefing.text,
            "YOU WILL BE IN CONTROL OF THE CAPTAIN AND, THROUGH HIM, OF THE "
            "ACTIONS TAKEN BY\n"
            "HIS LOYAL BUT VERY DIZZY CREW.\n"
            "YOU ARE ARMED WITH THE FIFTY WATT TURBO-CHARGED MEGA-BLASTING "
            "NEUTRON-PULSATING\n"
            "DELUXE PHASER, AND RIDE A STATE OF THE ART HOVER CHAIR THAT "
            "FLOATS ABOUT TWELVE\n"
            "CENTIMETRES ABOVE THE GROUND!!!\n"
            "(THE HOVER CHAIR HAS NOW REPLACED THE WHEELCHAIR ON ALL "
            "STARSHIPS. IT SAVES THE\n"
            "CAPTAIN'S ARMS A LOT OF PUSHING, ALTHOUGH IT HAS SLIGHT CLEARANCE "
            "PROBLEMS WITH\n"
            "THE ODD DOORSTEP.)\n"
            "I HOPE YOU ENJOY THIS GAME AND HAVE FUN!!!!\n"
            "MAY THE FARCE BE WITH YOU AND WITH YOUR SISTER, WHO IS YOUR DAD'S "
            "DAUGHTER TOO.\n"
            "SMALL GALAXY!!!!\n"
            "HERE WE GO:\n"
            "\n"
            "\n"
            "\n"
            "\n"
            "\n"
            "\n"
            "\n"
            "PRESS ANY KEY TO CONTINUE\n"
            "?\n"
            "\n"
            "\n"
            "\n");
  expectRowsIn(briefing, 1, 24, Color::Magenta);
}

// Into the first scene: the text mode, magenta, the briefing page on the
// screen and the cursor below its read.
TEST(OpeningPagesTest, HandsOverInMagentaBelowTheBriefing) {
  const OpeningRun run = playOpening();
  ASSERT_EQ(run.status, 0);
  const Screen& after = *run.after;
  EXPECT_EQ(after.mode(), ScreenMode::TextMode);
  EXPECT_EQ(after.color(), Color::Magenta);
  EXPECT_EQ(after.cursorRow(), 22);
  EXPECT_EQ(after.cursorColumn(), 1);
  EXPECT_EQ(after.rowText(20), "PRESS ANY KEY TO CONTINUE");
}

// A refused line at a page's read keeps the player on that page, with
// "Redo from start" in the colour of the read.
TEST(OpeningPagesTest, RefusedLineStaysOnTheCreditsPage) {
  HeadlessDevice device;
  std::vector<Page> atReads;
  device.atKeyWait([&atReads](const Screen& screen) {
    atReads.push_back({screen.text(), pageColors(screen)});
  });
  device.typeLine("A,B");
  device.typeLine("");
  const auto outcome = runThenEnd(
      device, [](const Services& services) { creditsPage(services.console); });
  ASSERT_EQ(outcome.status, 0);
  ASSERT_EQ(atReads.size(), 2u);
  const auto rows = rowsOf(atReads[1].text);
  EXPECT_EQ(rows[20], "? A,B");
  EXPECT_EQ(rows[21], "");
  EXPECT_EQ(rows[22], "Redo from start");
  EXPECT_EQ(rows[23], "?");
  expectRowsIn(atReads[1], 21, 24, Color::Red);
  EXPECT_EQ(outcome.screen->cursorRow(), 24);
}

// An Enter pressed while the title's siren plays waits in the type-ahead
// and turns the credits page as soon as it is printed.
TEST(OpeningPagesTest, EnterTypedDuringTheTitleTurnsTheCreditsPage) {
  HeadlessDevice device;
  device.typeAt(std::chrono::milliseconds(500), Key::of(KeyCode::Enter));
  const auto outcome = runThenEnd(device, [](const Services& services) {
    titleSequence(services);
    creditsPage(services.console);
  });
  ASSERT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.screen->rowText(21), "?");
  EXPECT_EQ(outcome.screen->cursorRow(), 22);
}

// The screen wraps a paragraph at column 80 wherever it falls, so each row
// the briefing fills to the edge must end where a word does: a letter in
// column 80 with another in column 1 of the row below is a word cut in two.
TEST(OpeningPagesTest, BriefingRowsEndBetweenWords) {
  const OpeningRun run = playOpening();
  ASSERT_EQ(run.atReads.size(), 3u);
  const std::vector<std::string> rows = rowsOf(run.atReads[2].text);
  constexpr std::size_t kParagraphRows = 11;
  ASSERT_GT(rows.size(), kParagraphRows);
  for (std::size_t row = 0; row + 1 < kParagraphRows; ++row) {
    const bool fullRow = rows[row].size() == Screen::kColumns;
    const bool nextStartsWord =
        !rows[row + 1].empty() && rows[row + 1][0] != ' ';
    EXPECT_FALSE(fullRow && nextStartsWord)
        << "a word runs from row " << row + 1 << " onto row " << row + 2
        << ":\n"
        << rows[row] << "\n"
        << rows[row + 1];
  }
}

}  // namespace
}  // namespace orvak
