/*
 * Plays the bridge scenes with scripted answers and checks them from two sides. One table replays
 * a whole game for each page and compares text, colours, mode and exit status; the other starts
 * from a single scene and checks where a typed answer leads. The two tables share their scenes, so
 * a changed branch usually has to be changed in both. A separate test covers the one ending whose
 * text runs exactly to the right edge of the screen, where a line end could cost a row too many.
 */
#include "story/ActOne.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/headless/HeadlessDevice.h"
#include "platform/headless/PageDump.h"
#include "story/GameScenes.h"
#include "tests/story/StoryTestSupport.h"

namespace orvak {
namespace {

using storytest::PageRow;

using storytest::kWaitsForAnswer;

// One page to reach and what must stand on it. The cases use designated initializers, so the
// fields have to be named in the order they are declared here.
struct PageCase {
  // Only labels a failure, through the trace in the loop; it is not looked up as a scene.
  const char* name;
  std::string_view answers;  // after the opening pages, one per line
  // Counted from the top of the page. An empty {} holds the place of a blank row, as between the
  // two halves of the Boarding page; leaving it out would move all later rows up by one.
  std::vector<PageRow> rows;
  // 0 when the story came to an ending, kWaitsForAnswer when the answers ran out at a read. There
  // is no default, so each case has to say which.
  int status;
};

// Every page of the bridge as it stands at its read, or after its ending.
// clang-format off
const PageCase kBridgePages[] = {
    {.name = "Transmission",
     .answers = {},
     .rows = {{"YOU HAVE BEEN FLOATING AROUND THE BRIDGE IN YOUR HOVER CHAIR FOR ABOUT AN HOUR,", Color::BrightWhite},
              {"WHEN THE COMMUNICATIONS OFFICER TURNS TOWARD YOU.", Color::BrightWhite},
              {"'CAPTAIN, A TRANSMISSION IS COMING IN,' SHE REPORTS.", Color::BrightWhite},
              {"DO YOU WISH TO ANSWER THE CALL?", Color::BrightWhite},
              {"TYPE (Y)ES OR (N)O", Color::BrightWhite},
              {"?", Color::BrightWhite}},
     .status = kWaitsForAnswer},
    {.name = "UnansweredCallEnd",
     .answers = "N",
     .rows = {{"SINCE NOBODY ANSWERS THE CALL, ALIENS SOON TAKE OVER THE SHIP. THEY PLANT THEIR", Color::Yellow},
              {"EGGS IN YOUR CREW AND BREED THEIR YOUNG IN THE BODIES. WHAT A WAY TO GO, AND SO", Color::Yellow},
              {"THIS IS.....", Color::Yellow},
              {"----------------------------THE END--------------------------------", blinking(Color::Red)}},
     .status = 0},
    {.name = "RestrictedSector",
     .answers = "Y",
     .rows = {{"THE SCREEN ON THE MAIN CONSOLE LIGHTS UP AND SHOWS A MESSAGE:", Color::Brown},
              {"'-------WARRING, WARRNING!_______'", blinking(Color::Red)},
              {"'CAPTAIN, YOUR SHIP HAS ENTERED A RESTRICTED AREA. SECTOR 7-58QK IS RESTRICTED", Color::LightGrey},
              {"AND HIGHLY DANGEROUS. ALL SHIPS THAT PASS THE SHIELD CONVEYOR CANNOT LEAVE.", Color::LightGrey},
              {" YOU MUST EXIT THIS SECTOR AT ONCE.'", Color::LightGrey},
              {"DO YOU WISH TO EXIT THE SECTOR 7-58QK, OR VENTURE FURTHER?", Color::Yellow},
              {"TYPE (E)XIT OR (V)ENTURE", Color::Yellow},
              {"?", Color::Yellow}},
     .status = kWaitsForAnswer},
    {.name = "ReversedEnd",
     .answers = "Y\nE",
     .rows = {{"YOU THROW THE SHIP INTO REVERSE AND BACK STRAIGHT INTO THE LASER FORCE SHIELD.", Color::LightBlue},
              {" THE STARSHIP IS WRECKED. WHEN THE TOW SHIP ARRIVES, TWELVE YEARS LATER, ALL IT", Color::LightBlue},
              {"FINDS IS THE SHIP'S DOCTOR, THE LAST SURVIVOR, WITH HIS BEARD DOWN TO HIS KNEES.", Color::LightBlue}},
     .status = 0},
    {.name = "Boarding",
     .answers = "Y\nV",
     .rows = {{"YOU KEEP TO YOUR COURSE, ONLY TO FIND THAT THE SHIP HAD ALREADY PASSED", Color::LightGreen},
              {"THROUGH THE LASER FORCE SHIELD FIVE MINUTES BEFORE THE MESSAGE PLAYED.", Color::LightGreen},
              {"THE SHIP IS STRANGELY QUIET.", Color::LightGreen},
              {},
              {},
              {"SUDDENLY A BEEPING FROM THE CONTROL DECK BREAKS THE SILENCE.", Color::LightGreen},
              {"'CAPTAIN, THE COMPUTER SAYS SOMEONE HAS BEAMED ABOARD,' SHE REPORTS.", Color::LightGreen},
              {"'MAYBE YOU SHOULD TAKE A LOOK,' SHE SUGGESTS.", Color::LightGreen},
              {"DO YOU WISH TO LOOK?", Color::LightGreen},
              {"(Y)ES OR (N)O", Color::LightGreen},
              {"?", Color::LightGreen}},
     .status = kWaitsForAnswer},
    {.name = "DevouredEnd",
     .answers = "Y\nV\nN",
     .rows = {{"THE CONSOLE STOPS BEEPING, AND THE DOORS OF THE ELEVATOR SLIDE OPEN.", Color::LightCyan},
              {"OUT OF IT HOBBLES YOUR SCIENCE OFFICER, TOLLUX, ON A PAIR OF CRUTCHES.", Color::LightCyan},
              {"HE DROPS TO THE FLOOR RIGHT IN FRONT OF YOUR HOVER CHAIR.", Color::LightCyan},
              {"DOCTOR PRATCH EXAMINES HIM AND SAYS: 'HE'S DYING, CAPTAIN.'", Color::LightCyan},
              {"'HIGHLY IMPROBABLE,' SAYS TOLLUX, AS HIS STOMACH BEGINS TO SHAKE.", Color::LightCyan},
              {"AN ALIEN RIPS OUT THROUGH HIS CHEST AND DEVOURS THE WHOLE CREW, AND THIS", Color::LightCyan},
              {"IS:", Color::LightCyan},
              {"-----------THE END-----------", blinking(Color::Red)}},
     .status = 0},
    {.name = "RedAlert",
     .answers = "Y\nV\nY",
     .rows = {{},
              {},
              {"THE CONSOLE READS: 'A GROUP OF TWELVE CREATURES WAS ACCIDENTALLY PICKED UP", Color::LightRed},
              {"BY THE SHIP'S COMPUTERS ON DECK THREE. A RED ALERT IS SUGGESTED UNTIL THEY", Color::LightRed},
              {"ARE LOCATED AND CONTAINED.'", Color::LightRed},
              {"DO YOU WISH TO SET THE SHIP ON RED ALERT?", Color::LightRed},
              {"(Y)ES OR (N)O?", Color::LightRed},
              {"?", Color::LightRed}},
     .status = kWaitsForAnswer},
    {.name = "OverRunEnd",
     .answers = "Y\nV\nY\nN",
     .rows = {{"YOU DECIDE AGAINST A RED ALERT. WITHIN AN HOUR YOUR SHIP IS OVERRUN BY", Color::LightMagenta},
              {"ALIENS WITH THREE MOUTHS EACH, AND THIS IS:", Color::LightMagenta},
              {"-----------THE END-----------", blinking(Color::Red)}},
     .status = 0},
    {.name = "Elevator",
     .answers = "Y\nV\nY\nY",
     .rows = {{"YOU PRESS THE BUTTON, AND THE SHIP GOES TO RED ALERT.", Color::LightMagenta},
              {"TO BE ON THE SAFE SIDE, YOU FLOAT OVER TO THE ELEVATOR AND IN.", Color::LightMagenta},
              {"WHAT FLOOR DO YOU WISH TO GO TO?", Color::LightMagenta},
              {"FLOOR 2, 3, 4, OR 5?", Color::LightMagenta},
              {"?", Color::LightMagenta}},
     .status = kWaitsForAnswer},
};
// clang-format on

TEST(ActOneTest, EveryPageOfTheBridgeAtItsReadOrAfterItsEnding) {
  // A case starts its own game, so its answers hold the whole way from the first prompt.
  // "Y\nV\nY\nN" answers the call, ventures on, looks at the console and refuses the red alert,
  // which ends on the OverRunEnd page.
  for (const PageCase& page : kBridgePages) {
    SCOPED_TRACE(page.name);
    // No answer at all and an empty line are different things: an empty line at the first prompt
    // counts as an answer and leads on to RestrictedSector. So the case that must stop at the
    // first read passes nullopt and not an empty string.
    const storytest::GameOutcome outcome = storytest::playGame(
        page.answers.empty() ? std::nullopt
                             : std::optional<std::string_view>(page.answers));
    // These are EXPECTs, so a wrong status still lets the page comparison below show where the
    // story really stopped.
    EXPECT_EQ(outcome.status, page.status);
    EXPECT_EQ(outcome.page.text(), storytest::expectedText(page.rows));
    // The text alone would match even if a line were printed in the wrong colour or a closing line
    // did not blink, so the colours are compared on their own.
    EXPECT_EQ(pageColors(outcome.page), storytest::expectedColors(page.rows));
    // Matching text does not prove the mode, since a graphics page can hold text rows too.
    EXPECT_EQ(outcome.page.mode(), ScreenMode::TextMode);
  }
}

// With their trailing blanks the three rows are 78 + 2, 79 + 1 and 80 columns. The last one leaves
// no room at the right edge, so the wrap after column 80 and the line end come together and must
// count as one move.
TEST(ActOneTest, TheReversedEndLineFillsExactlyThreeRows) {
  // 240 bytes from column 1: the third row ends in column 80, and the line
  // end after it moves on by one row only, leaving no blank row. The
  // program ends with the cursor at the start of row 4.
  const storytest::GameOutcome outcome = storytest::playGame("Y\nE");
  // The cursor checks below describe an ended program, so they are pointless if the run stopped
  // anywhere else.
  ASSERT_EQ(outcome.status, 0);
  // Guards the test itself. If the text were ever shortened, a plain line end would also lead to
  // row 4, and the checks below would pass without touching the full-row case.
  EXPECT_EQ(outcome.page.rowText(3).size(), 80u);
  EXPECT_EQ(outcome.page.rowText(4), "");
  // Taking the wrap and the line end as two moves would put the cursor on row 5. The empty row 4
  // above cannot show that, because it would be blank either way.
  EXPECT_EQ(outcome.page.cursorRow(), 4);
  EXPECT_EQ(outcome.page.cursorColumn(), 1);
}

using storytest::AnswerCase;

// Only the exact answers of each row go their own way; everything else,
// the empty line, lower case and whole words included, falls through.
// clang-format off
constexpr AnswerCase kAnswers[] = {
    {SceneId::Transmission,     "Y",       SceneId::RestrictedSector},
    {SceneId::Transmission,     "N",       SceneId::UnansweredCallEnd},
    {SceneId::Transmission,     "  N  ",   SceneId::UnansweredCallEnd},  // the read trims
    {SceneId::Transmission,     "y",       SceneId::RestrictedSector},
    {SceneId::Transmission,     "n",       SceneId::RestrictedSector},
    {SceneId::Transmission,     "",        SceneId::RestrictedSector},
    {SceneId::Transmission,     "NO",      SceneId::RestrictedSector},
    {SceneId::Transmission,     "YES",     SceneId::RestrictedSector},
    {SceneId::RestrictedSector, "V",       SceneId::Boarding},
    {SceneId::RestrictedSector, "E",       SceneId::ReversedEnd},
    {SceneId::RestrictedSector, "v",       SceneId::ReversedEnd},
    {SceneId::RestrictedSector, "",        SceneId::ReversedEnd},
    {SceneId::RestrictedSector, "VENTURE", SceneId::ReversedEnd},
    {SceneId::Boarding,         "Y",       SceneId::RedAlert},
    {SceneId::Boarding,         "N",       SceneId::DevouredEnd},
    {SceneId::Boarding,         "y",       SceneId::DevouredEnd},
    {SceneId::Boarding,         "",        SceneId::DevouredEnd},
    {SceneId::Boarding,         "YES",     SceneId::DevouredEnd},
    {SceneId::Boarding,         "Yes",     SceneId::DevouredEnd},
    {SceneId::RedAlert,         "Y",       SceneId::Elevator},
    {SceneId::RedAlert,         "N",       SceneId::OverRunEnd},
    {SceneId::RedAlert,         "y",       SceneId::OverRunEnd},
    {SceneId::RedAlert,         "",        SceneId::OverRunEnd},
    {SceneId::RedAlert,         "YES",     SceneId::OverRunEnd},
    {SceneId::Elevator,         "2",       SceneId::Cafeteria},
    {SceneId::Elevator,         "3",       SceneId::ArmoryDeck},
    {SceneId::Elevator,         "4",       SceneId::EngineRoom},
    {SceneId::Elevator,         "5",       SceneId::Quarters},
    {SceneId::Elevator,         "4.0",     SceneId::EngineRoom},
    {SceneId::Elevator,         "4.5",     SceneId::Cafeteria},
    {SceneId::Elevator,         "2.5",     SceneId::Cafeteria},
    {SceneId::Elevator,         "1",       SceneId::Cafeteria},   // the bridge is not offered
    {SceneId::Elevator,         "6",       SceneId::Cafeteria},
    {SceneId::Elevator,         "0",       SceneId::Cafeteria},
    {SceneId::Elevator,         "",        SceneId::Cafeteria},   // an empty line is 0
    {SceneId::Elevator,         "-3",      SceneId::Cafeteria},
    {SceneId::Elevator,         "TWO\n3",  SceneId::ArmoryDeck},  // asked again
};
// clang-format on

TEST(ActOneTest, EachPromptTakesItsExactRowsAndFallsThroughOtherwise) {
  // What falling through means differs by prompt: at Transmission it carries the story on, at the
  // next three it leads to an ending, and at the elevator it is the cafeteria. The elevator
  // compares numbers, not text: "4.0" equals 4 and reaches the engine room, while "4.5" is not
  // rounded to a floor and goes to the cafeteria. "TWO\n3" needs two lines, because a word is not
  // accepted as a number and the second read takes the 3.
  storytest::expectEachAnswerLeadsOn(kAnswers);
}

}  // namespace
}  // namespace orvak
