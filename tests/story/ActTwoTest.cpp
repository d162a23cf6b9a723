/*
 * Plays the decks of the story with scripted answers and checks what the player sees and where
 * each answer leads. Tables of cases drive most of the tests. Page cases run the whole game from
 * its start through playGame and compare the status, text, colours and mode left at the last read
 * or ending. Floor and echo cases start a single scene with playOneScene, which also reports the
 * scene chosen next. Small row builders supply the text that several pages share, so one change of
 * wording is made in one place.
 */
#include "story/ActTwo.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Screen.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/headless/PageDump.h"
#include "tests/story/StoryTestSupport.h"

namespace orvak {
namespace {

using storytest::PageRow;

using storytest::kWaitsForAnswer;

// From the transmission to the elevator's floor question.
constexpr std::string_view kToElevator = "Y\nV\nY\nY\n";

// One page to reach and what it must show. The table fills it with designated initializers, which
// C++ accepts only in the order the members are declared, so moving a member here means reordering
// the rows too.
struct PageCase {
  const char* name;
  // Appended straight to kToElevator, whose closing newline starts the first of these on its own
  // line: "2\nF\n1" makes seven typed lines in all. The last one is written without a newline.
  std::string_view answers;  // after the elevator's question, one per line
  // The full page from the top, with an empty PageRow for a blank row. Whatever an earlier scene
  // leaves standing has to be listed too, and that is how a case tells a scene that clears from
  // one that writes below.
  std::vector<PageRow> rows;
  // The default fits the cases that stop at an open read. Those whose answers carry the story to
  // an end, such as SelfDestructEnd and SilentExit, set 0 instead.
  int status = kWaitsForAnswer;
  // Just the SectorChallenge case overrides this. The pages after it, the President's call and the
  // self-destruction, keep the default and so also check that the game has come back to text mode.
  ScreenMode mode = ScreenMode::TextMode;
};

// clang-format off
const std::vector<PageRow> kAfterMealRows = {
    {"AFTER A LESS THAN ENJOYABLE MEAL, DURING WHICH YOU MAY HAVE LOST YOUR UPPER", Color::Brown},
    {"SET OF DENTURES, AND A GLASS OF ANTACID FOR YOUR UPSET STOMACH, YOU BOARD", Color::Brown},
    {"THE ELEVATOR.", Color::Brown},
    {"YOU ELEVATOR DOORS WHINE CLOSED. WHICH FLOOR?", Color::Brown},
    {"FLOOR 1, 3, 4, OR 5?", Color::Brown},
};

// The colour is a parameter because the scene writes in whatever colour the page before it left:
// light magenta from the elevator, brown from the meal, light grey from the engine room. The block
// ends in a bare "?", as the cases that use it stop at this read.
std::vector<PageRow> quartersRows(TextColor color) {
  return {{"THE ELEVATOR COMES TO A STOP ON THE FIFTH FLOOR, AND THE DOORS OPEN.", color},
          {"YOU FLOAT INTO YOUR PERSONAL QUARTERS. THEY ARE EMPTY AND QUIET.", color},
          {"SEEING NOTHING OF INTEREST, YOU REBOARD THE ELEVATOR.", color},
          {"WHICH FLOOR?", color},
          {"1, 2, 3, OR 4?", color},
          {"?", color}};
}

// The answer is the whole last row, prompt included: "?" while the read is open, "? N" once N has
// been typed and BridgeIdle has gone on below. The colour is fixed, since the scene turns yellow
// even when it is reached from the brown meal page.
std::vector<PageRow> bridgeReturnRows(std::string_view answer) {
  return {{"THE ELEVATOR OPENS BACK ONTO THE BRIDGE AND WHINES SHUT BEHIND YOU.", Color::Yellow},
          {"THE COMMUNICATIONS OFFICER GREETS YOU: 'CAPTAIN, THERE IS A MESSAGE FOR YOU.'", Color::Yellow},
          {"DO YOU WISH TO ANSWER THE MESSAGE?", Color::Yellow},
          {"(Y)ES OR (N)O", Color::Yellow},
          {answer, Color::Yellow}};
}

// Takes both the colour and the last row, because BridgeIdle clears nothing and sets no colour of
// its own: it follows the bridge text in yellow or the President's call in light grey. The last
// row is "?" at the open read, or the prompt with the floor typed, as in "? 1" before the silent
// exit.
std::vector<PageRow> bridgeIdleRows(TextColor color, std::string_view answer) {
  return {{"SEEING NOTHING ELSE OF INTEREST, YOU REBOARD THE ELEVATOR.", color},
          {"WHICH FLOOR?", color},
          {"2, 3, 4, OR 5?", color},
          {answer, color}};
}

// Holds no prompt, since the call asks nothing and runs on into BridgeIdle; the cases join
// bridgeIdleRows in light grey below it. These shared vectors have to stay above kDeckPages, which
// copies them while it is being built: within one source file, such globals are initialized in the
// order they are defined.
const std::vector<PageRow> kPresidentRows = {
    {"'GREETINGS, CAPTAIN KESTLE. THIS IS PRESIDENT GRUMBACH OF THE UNITED STATES.", Color::LightGrey},
    {"YOU ARE OUR ONLY HOPE. SOME SUGGESTED THAT WE SEND YOU REINFORCEMENTS, BUT I", Color::LightGrey},
    {"SAID NO: WE CANNOT SPARE A SINGLE SHIP. YOU ARE OUR ONLY HOPE, CAPTAIN.", Color::LightGrey},
    {"CALL ME WHEN YOU ARE DONE.'", Color::LightGrey},
};

// The whole page of this ending, with nothing left of the challenge above it. Two cases expect it:
// a wrong sector at the first message, and a wrong one at a second message after a right answer to
// the first, so an earlier success does not carry over.
const std::vector<PageRow> kSelfDestructRows = {
    {"        'THIS TRANSMISSION IS RESTRICTED. INTRUDER, YOUR SHIP WILL NOW", Color::LightGrey},
    {"        SELF-DESTRUCT IN FIVE SECONDS.'", Color::LightGrey},
    {"5, 4, 3, 2, 1, 0", blinking(Color::Red)},
    {"THE SHIP SELF-DESTRUCTS AND BLOWS YOU TO OBLIVION, AND THIS IS:", Color::LightGrey},
    {"================THE END==================", blinking(Color::Magenta)},
};
// clang-format on

std::vector<PageRow> joined(std::initializer_list<std::vector<PageRow>> parts) {
  // Stacks the parts in the order given, with no blank row between them, just as scenes that do
  // not clear write below each other. The fish meal page, for instance, is 1 row of meal, 5 of
  // kAfterMealRows and 1 of prompt, 7 rows in all.
  std::vector<PageRow> rows;
  for (const std::vector<PageRow>& part : parts) {
    rows.insert(rows.end(), part.begin(), part.end());
  }
  return rows;
}

// Every page of the decks as it stands at its read, or after its ending.
// clang-format off
const PageCase kDeckPages[] = {
    {.name = "Cafeteria: the option line in bright white, the read in brown",
     .answers = "2",
     .rows = {{"THE ELEVATOR HUMS TO A STOP AT FLOOR TWO, AND THE DOOR WHINES OPEN.", Color::Yellow},
              {"THIS IS THE STARSHIP'S CAFETERIA, FULL OF THE HUSTLE AND BUSTLE OF HUNGRY CREW.", Color::Yellow},
              {"YOU FLOAT INTO LINE TO SEE WHAT THE SLOP OF THE DAY IS.", Color::Yellow},
              {"THE TALKING MENU ROBOT GREETS YOU: 'GOOD DAY, CAPTAIN. TODAY WE HAVE:", Color::Yellow},
              {"FISH FALLET", Color::BrightWhite},
              {"CHICKEN SOUP", Color::BrightWhite},
              {"AND BEEF STAKE.", Color::BrightWhite},
              {"WHAT WOULD YOU LIKE?", Color::BrightWhite},
              {"(F)ISH, (C)HIKEN, OR (B)EEF?'", Color::BrightWhite},
              {"?", Color::Brown}}},
    {.name = "FishMeal, then AfterMeal below it",
     .answers = "2\nF",
     .rows = joined({{{"THE FISH FILLET TASTES LIKE RUBBER, AND IT IS JUST AS CHEWY.", Color::Brown}},
                     kAfterMealRows, {{"?", Color::Brown}}})},
    {.name = "a lower-case c is not the soup",
     .answers = "2\nc",
     .rows = joined({{{"THE FISH FILLET TASTES LIKE RUBBER, AND IT IS JUST AS CHEWY.", Color::Brown}},
                     kAfterMealRows, {{"?", Color::Brown}}})},
    {.name = "SoupMeal",
     .answers = "2\nC",
     .rows = joined({{{"THE CHICKEN SOUP TASTES LIKE THE URINE OF SOME BEAST, AND IT LOOKS LIKE", Color::Brown},
                      {"RADIATOR FLUID.", Color::Brown}},
                     kAfterMealRows, {{"?", Color::Brown}}})},
    {.name = "BeefMeal",
     .answers = "2\nB",
     .rows = joined({{{"THE BEEF STEAK IS BLOODY AND RAW. IT TASTES LIKE THE TOE JAM OF AN ALIEN RACE.", Color::Brown}},
                     kAfterMealRows, {{"?", Color::Brown}}})},
    {.name = "EngineRoom: the engineer's question",
     .answers = "4",
     .rows = {{"THE ELEVATOR WHINES OPEN INTO THE ENGINE ROOM.", Color::LightGrey},
              {"YOUR CHIEF ENGINEER, DRUMLOCH, HOBBLES UP TO YOU.", Color::LightGrey},
              {"'CAPT'N, THE SHIP'S ENGINES ARE RUNNING AT HALF POWER. AT WHAT SPEED", Color::LightGrey},
              {"WOULD YOU LIKE THE ENGINES TO RUN AT? HALF OR FULL SPEED?'", Color::LightGrey},
              {"?", Color::LightGrey}}},
    {.name = "Quarters from the elevator: below its text, in its light magenta",
     .answers = "5",
     .rows = joined({{{"YOU PRESS THE BUTTON, AND THE SHIP GOES TO RED ALERT.", Color::LightMagenta},
                      {"TO BE ON THE SAFE SIDE, YOU FLOAT OVER TO THE ELEVATOR AND IN.", Color::LightMagenta},
                      {"WHAT FLOOR DO YOU WISH TO GO TO?", Color::LightMagenta},
                      {"FLOOR 2, 3, 4, OR 5?", Color::LightMagenta},
                      {"? 5", Color::LightMagenta}},
                     quartersRows(Color::LightMagenta)})},
    {.name = "Quarters from AfterMeal: below the meal, in brown",
     .answers = "2\nF\n5",
     .rows = joined({{{"THE FISH FILLET TASTES LIKE RUBBER, AND IT IS JUST AS CHEWY.", Color::Brown}},
                     kAfterMealRows, {{"? 5", Color::Brown}}, quartersRows(Color::Brown)})},
    {.name = "Quarters from the engine room on 5: below its text",
     .answers = "4\nfull\n5",
     .rows = joined({{{"'AYE! CAPT'N, THE SHIP'S ENGINES ARE NOW RUNNING AT full SPEED.'", Color::LightGrey},
                      {"THERE IS NOTHING ELSE OF IMPORTANCE HERE, SO YOU TURN AROUND AND FLOAT ONTO", Color::LightGrey},
                      {"THE ELEVATOR. ITS DOORS WHINE SHUT BEHIND YOU.", Color::LightGrey},
                      {"WHICH FLOOR?", Color::LightGrey},
                      {"1, 2, 3, OR 5?", Color::LightGrey},
                      {"? 5", Color::LightGrey}},
                     quartersRows(Color::LightGrey)})},
    {.name = "Quarters from the engine room on an unlisted number: cleared first",
     .answers = "4\nFULL\n7",
     .rows = quartersRows(Color::LightGrey)},
    {.name = "BridgeReturn",
     .answers = "2\nF\n1",
     .rows = bridgeReturnRows("?")},
    {.name = "SectorChallenge: the read inside the frame",
     .answers = "2\nF\n1\nY",
     .rows = {{},
              {},
              {},
              {"        THIS IS A PRIVATE MESSAGE FOR CAPT. KESTLE OF THE", Color::LightGrey},
              {},
              {"        K.S.S. WANDERLUST. WHAT IS YOUR SECTOR?", Color::LightGrey},
              {},
              {"             ?", Color::LightGrey}},
     .mode = ScreenMode::GraphicsMode},
    {.name = "SelfDestructEnd",
     .answers = "2\nF\n1\nY\n7-58qk",
     .rows = kSelfDestructRows,
     .status = 0},
    {.name = "PresidentCall, then BridgeIdle below it in light grey",
     .answers = "2\nF\n1\nY\n7-58QK",
     .rows = joined({kPresidentRows, bridgeIdleRows(Color::LightGrey, "?")})},
    {.name = "BridgeIdle below the bridge text in yellow",
     .answers = "2\nF\n1\nN",
     .rows = joined({bridgeReturnRows("? N"), bridgeIdleRows(Color::Yellow, "?")})},
    {.name = "SilentExit: the prompt and the number are the last things shown",
     .answers = "2\nF\n1\nN\n1",
     .rows = joined({bridgeReturnRows("? N"), bridgeIdleRows(Color::Yellow, "? 1")}),
     .status = 0},
    {.name = "Quarters from BridgeIdle after the President: light grey",
     .answers = "2\nF\n1\nY\n7-58QK\n5",
     .rows = joined({kPresidentRows, bridgeIdleRows(Color::LightGrey, "? 5"), quartersRows(Color::LightGrey)})},
    {.name = "the message asked again after the President's call, and failed",
     .answers = "2\nF\n1\nY\n7-58QK\n4\nFULL\n1\nY\n7-58 QK",
     .rows = kSelfDestructRows,
     .status = 0},
};
// clang-format on

TEST(ActTwoTest, EveryPageOfTheDecksAtItsReadOrAfterItsEnding) {
  // Each case plays a new game from the first question, so a case depends on no other and the
  // table can be reordered or extended freely.
  for (const PageCase& page : kDeckPages) {
    SCOPED_TRACE(page.name);
    // Both pieces are turned into std::string first because operator+ does not join two
    // string_views.
    const std::string answers =
        std::string(kToElevator) + std::string(page.answers);
    const storytest::GameOutcome outcome = storytest::playGame(answers);
    // These four are EXPECT checks, so a wrong page reports its status, text, colours and mode
    // together, and the cases after it still run.
    EXPECT_EQ(outcome.status, page.status);
    // The text is compared as a whole, so a row left over from an earlier page fails as surely as
    // a missing one. Quarters reached from the engine room shows this: on 5 the engine room's six
    // rows must still stand above it, on 7 they must be gone.
    EXPECT_EQ(outcome.page.text(), storytest::expectedText(page.rows));
    EXPECT_EQ(pageColors(outcome.page), storytest::expectedColors(page.rows));
    EXPECT_EQ(outcome.page.mode(), page.mode);
  }
}

TEST(ActTwoTest, TheEngineRoomSetsItsColourBeforeItClears) {
  // Coming from the elevator's light magenta: the cleared cells are light
  // grey.
  const storytest::GameOutcome outcome =
      storytest::playGame(std::string(kToElevator) + "4");
  // Fatal on purpose: if the game is not waiting at the engineer's question, the colour checked
  // next would belong to some other page.
  ASSERT_EQ(outcome.status, kWaitsForAnswer);
  // The last cell of the screen lies far below the five rows of text, so its colour comes from the
  // clear and not from a printed letter. Were the screen cleared before the colour is set, it
  // would still be light magenta.
  EXPECT_EQ(outcome.page.cell(Screen::kRows, Screen::kColumns).color(),
            Color::LightGrey);
}

using storytest::AnswerCase;

// The text prompts of the decks: only the exact answers of each row go
// their own way.
// clang-format off
constexpr AnswerCase kTextAnswers[] = {
    {SceneId::Cafeteria,       "F",        SceneId::FishMeal},
    {SceneId::Cafeteria,       "C",        SceneId::SoupMeal},
    {SceneId::Cafeteria,       "B",        SceneId::BeefMeal},
    {SceneId::Cafeteria,       "c",        SceneId::FishMeal},
    {SceneId::Cafeteria,       "b",        SceneId::FishMeal},
    {SceneId::Cafeteria,       "",         SceneId::FishMeal},
    {SceneId::Cafeteria,       "BEEF",     SceneId::FishMeal},
    {SceneId::BridgeReturn,    "N",        SceneId::BridgeIdle},
    {SceneId::BridgeReturn,    "Y",        SceneId::SectorChallenge},
    {SceneId::BridgeReturn,    "n",        SceneId::SectorChallenge},
    {SceneId::BridgeReturn,    "",         SceneId::SectorChallenge},
    {SceneId::BridgeReturn,    "NO",       SceneId::SectorChallenge},
    {SceneId::SectorChallenge, "7-58QK",   SceneId::PresidentCall},
    {SceneId::SectorChallenge, "  7-58QK", SceneId::PresidentCall},  // the read trims
    {SceneId::SectorChallenge, "7-58qk",   SceneId::SelfDestructEnd},
    {SceneId::SectorChallenge, "7-58 QK",  SceneId::SelfDestructEnd},
    {SceneId::SectorChallenge, "758QK",    SceneId::SelfDestructEnd},
    {SceneId::SectorChallenge, "7-58QKX",  SceneId::SelfDestructEnd},
    {SceneId::SectorChallenge, "",         SceneId::SelfDestructEnd},
};
// clang-format on

TEST(ActTwoTest, EachTextPromptTakesItsExactRowsAndFallsThroughOtherwise) {
  // Each row gives a scene, the line typed and the scene that must follow. The default differs by
  // prompt: whatever is not exactly C or B gets the fish, whatever is not exactly N counts as a
  // yes, and whatever is not the exact sector ends in self-destruction. Leading blanks are dropped
  // by the read, but a blank inside, as in "7-58 QK", is kept and makes the answer wrong.
  storytest::expectEachAnswerLeadsOn(kTextAnswers);
}

// The five floor prompts: where each number from 0 to 6 leads, and where
// any number that is not a whole floor goes.
struct FloorCase {
  SceneId scene;
  // Needed by the engine room alone, which asks for a speed before it asks for a floor. Without
  // "FULL\n" the number would be taken as the speed. It has to end in a newline to keep the two
  // answers apart.
  std::string_view before{};  // lines typed before the floor
  // Indexed directly by the number typed, so it needs all seven entries in order. Numbers a prompt
  // does not offer are listed as well: 1 at the elevator leads to the cafeteria, although its
  // prompt names 2 to 5.
  SceneId byFloor[7];         // 0 to 6
  // For numbers such as 4.5 or -3, which have no entry in byFloor.
  SceneId otherwise;
};

// clang-format off
constexpr FloorCase kFloorCases[] = {
    {.scene = SceneId::Elevator,
     .byFloor = {SceneId::Cafeteria, SceneId::Cafeteria, SceneId::Cafeteria, SceneId::ArmoryDeck,
                 SceneId::EngineRoom, SceneId::Quarters, SceneId::Cafeteria},
     .otherwise = SceneId::Cafeteria},
    {.scene = SceneId::AfterMeal,
     .byFloor = {SceneId::ArmoryDeck, SceneId::BridgeReturn, SceneId::ArmoryDeck, SceneId::ArmoryDeck,
                 SceneId::EngineRoom, SceneId::Quarters, SceneId::ArmoryDeck},
     .otherwise = SceneId::ArmoryDeck},
    {.scene = SceneId::EngineRoom, .before = "FULL\n",
     .byFloor = {SceneId::QuartersCleared, SceneId::BridgeReturn, SceneId::Cafeteria, SceneId::ArmoryDeck,
                 SceneId::QuartersCleared, SceneId::Quarters, SceneId::QuartersCleared},
     .otherwise = SceneId::QuartersCleared},
    {.scene = SceneId::Quarters,
     .byFloor = {SceneId::BridgeReturn, SceneId::BridgeReturn, SceneId::Cafeteria, SceneId::ArmoryDeck,
                 SceneId::EngineRoom, SceneId::BridgeReturn, SceneId::BridgeReturn},
     .otherwise = SceneId::BridgeReturn},
    {.scene = SceneId::BridgeIdle,
     .byFloor = {SceneId::SilentExit, SceneId::SilentExit, SceneId::Cafeteria, SceneId::ArmoryDeck,
                 SceneId::EngineRoom, SceneId::Quarters, SceneId::SilentExit},
     .otherwise = SceneId::SilentExit},
};

// What is typed, and which floor it is when it is one.
struct TypedFloor {
  // May hold more than one line: in "TWO\n3" the first is refused and the second answers the
  // repeated question.
  std::string_view typed;
  // Empty when the number is no whole floor from 0 to 6, which sends the test to otherwise. A
  // value must stay within 0 to 6, because it is used as an index without a bounds check.
  std::optional<int> floor;
};
// Every entry is tried at each of the five prompts, 14 times 5 or 70 plays. The fractions would
// expose a read that rounds or cuts: at the elevator 4.5 must lead to the cafeteria, while 4 leads
// to the engine room.
constexpr TypedFloor kTypedFloors[] = {
    {"0", 0}, {"1", 1}, {"2", 2}, {"3", 3}, {"4", 4}, {"5", 5}, {"6", 6},
    {"", 0},           // an empty line is the number 0
    {"4.0", 4},        // exactly 4
    {"TWO\n3", 3},     // not a number: asked again
    {"4.5", {}}, {"2.5", {}}, {"1.5", {}}, {"-3", {}},
};
// clang-format on

TEST(ActTwoTest, EveryFloorPromptSendsEachNumberWhereTheFloorMapSays) {
  for (const FloorCase& prompt : kFloorCases) {
    for (const TypedFloor& typed : kTypedFloors) {
      SCOPED_TRACE(storytest::nameOf(prompt.scene) + " <- \"" +
                   std::string(typed.typed) + "\"");
      const storytest::SceneOutcome outcome = storytest::playOneScene(
          prompt.scene, std::string(prompt.before) + std::string(typed.typed));
      // A scene that did not hand over has no next scene to compare. The check is fatal, so the
      // first such failure ends the whole test, and the trace above names the prompt and the line
      // typed.
      ASSERT_TRUE(outcome.yielded) << "status " << outcome.status;
      // At AfterMeal, "1" picks byFloor[1], the bridge, while "1.5" has no floor and picks
      // otherwise, the armory deck.
      const SceneId expected =
          typed.floor ? prompt.byFloor[*typed.floor] : prompt.otherwise;
      // Comparing an empty next with a scene counts as unequal, so that case fails cleanly, and
      // the message tests next before reading it.
      EXPECT_EQ(outcome.next, expected)
          << "went to "
          << (outcome.next ? storytest::nameOf(*outcome.next) : "nothing");
    }
  }
}

// An engine speed as typed and the rows its echo must fill. The table fills the members by
// position, so their order matters.
struct EchoCase {
  std::string_view answer;
  // The answer's length written out by hand, so the column sums can be followed in the table. The
  // test checks it against the real size.
  std::size_t length;
  // Just the one or two rows of the echo itself; the test adds the rest of the page. With the
  // suffix taking 8 columns, 20 letters give 52 + 20 + 8 = 80 and stay on one row. With 21 the
  // suffix moves down, with 28 the answer ends exactly at column 80, and with 29 the answer itself
  // moves down and the suffix follows it.
  std::vector<PageRow> echo;
};

// The prefix takes 52 columns and leaves 28: the answer and the suffix
// each begin the next row when they do not fit on the rest of this one.
// clang-format off
const EchoCase kEchoCases[] = {
    {"", 0,
     {{"'AYE! CAPT'N, THE SHIP'S ENGINES ARE NOW RUNNING AT  SPEED.'", Color::LightGrey}}},
    {"full", 4,  // echoed as typed, lower case and all
     {{"'AYE! CAPT'N, THE SHIP'S ENGINES ARE NOW RUNNING AT full SPEED.'", Color::LightGrey}}},
    {"ONE HUNDRED PERCENT!", 20,  // exactly the 80 columns of one row
     {{"'AYE! CAPT'N, THE SHIP'S ENGINES ARE NOW RUNNING AT ONE HUNDRED PERCENT! SPEED.'", Color::LightGrey}}},
    {"FASTER THAN THE LIGHT", 21,
     {{"'AYE! CAPT'N, THE SHIP'S ENGINES ARE NOW RUNNING AT FASTER THAN THE LIGHT", Color::LightGrey},
      {" SPEED.'", Color::LightGrey}}},
    {"AS FAST AS SHE CAN GO LADDIE", 28,
     {{"'AYE! CAPT'N, THE SHIP'S ENGINES ARE NOW RUNNING AT AS FAST AS SHE CAN GO LADDIE", Color::LightGrey},
      {" SPEED.'", Color::LightGrey}}},
    {"FULL SPEED AND THEN SOME MORE", 29,
     {{"'AYE! CAPT'N, THE SHIP'S ENGINES ARE NOW RUNNING AT", Color::LightGrey},
      {"FULL SPEED AND THEN SOME MORE SPEED.'", Color::LightGrey}}},
};

// Follows directly below the echo, so it starts on row 2 or row 3 depending on whether the echo
// wrapped. That also shows that a suffix moved down leaves no blank row behind.
const std::vector<PageRow> kEngineRoomTail = {
    {"THERE IS NOTHING ELSE OF IMPORTANCE HERE, SO YOU TURN AROUND AND FLOAT ONTO", Color::LightGrey},
    {"THE ELEVATOR. ITS DOORS WHINE SHUT BEHIND YOU.", Color::LightGrey},
    {"WHICH FLOOR?", Color::LightGrey},
    {"1, 2, 3, OR 5?", Color::LightGrey},
    {"?", Color::LightGrey},
};
// clang-format on

TEST(ActTwoTest, TheEngineSpeedEchoMovesOnWhereAPieceDoesNotFit) {
  for (const EchoCase& echo : kEchoCases) {
    SCOPED_TRACE(std::string("\"") + std::string(echo.answer) + "\"");
    // Stops the test if an edited answer no longer has the length its case is about, since a wrap
    // at 28 or 29 letters would then prove nothing.
    ASSERT_EQ(echo.answer.size(), echo.length);
    // Only the speed is typed, so the scene prints the echo and the tail and then stops at its
    // second read. Even the empty speed counts as an answer: the echo then shows two blanks
    // between AT and SPEED.
    const storytest::SceneOutcome outcome =
        storytest::playOneScene(SceneId::EngineRoom, echo.answer);
    EXPECT_EQ(outcome.status, kWaitsForAnswer);  // at the floor question
    const std::vector<PageRow> rows = joined({echo.echo, kEngineRoomTail});
    EXPECT_EQ(outcome.page.text(), storytest::expectedText(rows));
    EXPECT_EQ(pageColors(outcome.page), storytest::expectedColors(rows));
  }
}

}  // namespace
}  // namespace orvak
