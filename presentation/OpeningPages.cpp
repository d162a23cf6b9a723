#include "presentation/OpeningPages.h"

#include <cstddef>
#include <iterator>
#include <string_view>

#include "platform/core/Color.h"
#include "presentation/ContinuePage.h"
#include "presentation/PageLines.h"

namespace orvak {
namespace {

constexpr TextColor kCreditsColor = Color::Cyan;
constexpr TextColor kCastColor = Color::Red;
constexpr TextColor kBriefingColor = Color::Magenta;

// Four empty rows put the first credit on row 5 and the continue line on
// row 20.
constexpr int kCreditsTopRows = 4;

// One role a row, all under 80 columns.
constexpr std::string_view kCreditLines[] = {
    "CREATED BY TOBIN Q. VARLO",
    "WRITTEN BY TOBIN Q. VARLO",
    "SCREENPLAY BY TOBIN Q. VARLO",
    "DIRECTED BY TOBIN Q. VARLO",
    "PRODUCED BY VARLOVISION PICTURES INC.",
    "LIGHTING BY TOBIN Q. VARLO",
    "ALL RIGTHS RESERVED BY VARLOVISION PICTURES INC.",
    "SOUND DIRECTION BY TOBIN Q. VARLO",
    "MUSIC BY THE TOBIN Q. VARLO PHILHARMONIC KAZOO AND BAGPIPE ORCHESTRA",
    "SOUNDTRACK AVAILABLE ON VARLOVISION TAPES AND CDS",
    "LIGHTING DIRECTION BY TOBIN Q. VARLO",
    "SETS BY TOBIN Q. VARLO",
    "SET DIRECTIONS BY TOBIN Q. VARLO",
    "SET DESIGN BY TOBIN Q. VARLO",
    "CLEAN-UP CREW BY VARLO'S SPOTLESS MOP AND BUCKET CLEANING SERVICE",
};

constexpr std::string_view kCastLeadIn = "STARING IN ALPHABETICAL ORDER....";

// Every part goes to the same man, whatever the alphabet says.
constexpr std::string_view kCastLines[] = {
    "TOBIN Q. VARLO AS CAPTAIN BRANDT KESTLE",
    "TOBIN Q. VARLO AS HELMSMAN OSKAR PLOVIK",
    "TOBIN Q. VARLO AS SCIENCE OFFICER TOLLUX",
    "(POINTED EARS BY PLASTIPOINT INC.)",
    "TOBIN Q. VARLO AS CHIEF ENGINEER HAMISH DRUMLOCH",
    "TOBIN Q. VARLO AS DOCTOR WENDELL PRATCH",
    "TOBIN Q. VARLO AS PRESIDENT ELWOOD P. GRUMBACH",
    "TOBIN Q. VARLO AS ALIEN CHILD ONE",
    "TOBIN Q. VARLO AS ALIEN CHILD TWO",
    "TOBIN Q. VARLO AS ALIEN CHILD THREE",
    "TOBIN Q. VARLO AS ALIEN CHILD FOUR",
    "TOBIN Q. VARLO AS ALIEN CHILD FIVE",
    "TOBIN Q. VARLO AS ALIEN CHILD SIX",
    "TOBIN Q. VARLO AS ALIEN CHILD SEVEN",
    "TOBIN Q. VARLO AS THE DOCTOR'S CHILD, BINKY PRATCH",
    "TOBIN Q. VARLO AS THE SCIENCE OFFICER'S CHILD, TOLLUX JR.",
    "WITH SPECIAL APPEARANCES BY AUNT MATILDA AND COUSIN EGBERT",
};

// One print each, wrapped by the screen at 80 columns onto 2, 3, 3, 1 and
// 2 rows: with the lead-in they fill rows 1 to 12 exactly.
// Each paragraph is one literal over several lines, not a missing comma.
// NOLINTBEGIN(bugprone-suspicious-missing-comma)
constexpr std::string_view kBriefingParagraphs[] = {
    "YOU WILL BE IN CONTROL OF THE CAPTAIN AND, THROUGH HIM, OF THE ACTIONS "
    "TAKEN BY HIS LOYAL BUT VERY DIZZY CREW.",
    "YOU ARE ARMED WITH THE FIFTY WATT TURBO-CHARGED MEGA-BLASTING "
    "NEUTRON-PULSATING DELUXE PHASER, AND RIDE A STATE OF THE ART HOVER CHAIR "
    "THAT FLOATS ABOUT TWELVE CENTIMETRES ABOVE THE GROUND!!!",
    "(THE HOVER CHAIR HAS NOW REPLACED THE WHEELCHAIR ON ALL STARSHIPS. IT "
    "SAVES THE CAPTAIN'S ARMS A LOT OF PUSHING, ALTHOUGH IT HAS SLIGHT "
    "CLEARANCE PROBLEMS WITH THE ODD DOORSTEP.)",
    "I HOPE YOU ENJOY THIS GAME AND HAVE FUN!!!!",
    "MAY THE FARCE BE WITH YOU AND WITH YOUR SISTER, WHO IS YOUR DAD'S "
    "DAUGHTER TOO. SMALL GALAXY!!!!",
};
// NOLINTEND(bugprone-suspicious-missing-comma)

constexpr std::string_view kBriefingLeadIn = "HERE WE GO:";
// Rows 13 to 19, so the continue line lands on row 20.
constexpr int kBriefingGapRows = 7;

constexpr int rowsOnScreen(std::size_t length) {
  constexpr std::size_t kColumns = Screen::kColumns;
  return static_cast<int>((length + kColumns - 1) / kColumns);
}

constexpr int briefingRows() {
  int rows = 0;
  for (std::string_view paragraph : kBriefingParagraphs) {
    rows += rowsOnScreen(paragraph.size());
  }
  return rows;
}

// Every credit and cast line is shorter than a row, so each takes exactly
// one and the pages keep the rows counted above.
static_assert(oneRowEach(kCreditLines) && oneRowEach(kCastLines));
static_assert(std::size(kCreditLines) == 15);
static_assert(std::size(kCastLines) == 17);
// Paragraphs, lead-in and empty rows fill rows 1 to 19; the continue line
// and its read take rows 20 and 21, so the briefing never scrolls.
static_assert(briefingRows() + 1 + kBriefingGapRows == 19);

}  // namespace

void creditsPage(Console& console) {
  console.clear();
  console.setColor(kCreditsColor);
  for (int row = 0; row < kCreditsTopRows; ++row) {
    console.printLine("");
  }
  printLines(console, kCreditLines);
  continuePage(console, kCastColor);
}

void castPage(Console& console) {
  console.printLine(kCastLeadIn);
  printLines(console, kCastLines);
  continuePage(console, kBriefingColor);
}

void briefingPage(Console& console) {
  console.clear();
  printLines(console, kBriefingParagraphs);
  console.printLine(kBriefingLeadIn);
  for (int row = 0; row < kBriefingGapRows; ++row) {
    console.printLine("");
  }
  continuePage(console);
}

void openingPages(const Services& services) {
  creditsPage(services.console);
  castPage(services.console);
  briefingPage(services.console);
}

}  // namespace orvak
