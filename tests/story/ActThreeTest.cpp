/*
 * Checks the corridor scenes from the armory deck to the victory: their pages, their sounds, their
 * branches and the one answer the story remembers. Page tests replay a whole game, with the way to
 * the armory deck put in front of their answers; branch and sound tests start at a chosen scene.
 * Several scenes print below the one before without clearing, so expected pages are put together
 * from shared row lists. Sounds are read back from the device's tone log and turned into names,
 * which lets a whole run be compared as one line of text.
 */
#include "story/ActThree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Key.h"
#include "platform/core/Screen.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/headless/PageDump.h"
#include "story/Story.h"
#include "tests/story/StoryTestSupport.h"
#include "tests/support/HeadlessRun.h"

namespace orvak {
namespace {

using storytest::PageRow;
using ToneRecord = HeadlessDevice::ToneRecord;

using storytest::kWaitsForAnswer;

// From the transmission straight to the armory deck with the elevator,
// then `answers`.
std::string fromArmoryDeck(std::string_view answers) {
  // Y answers the call, V ventures on, Y looks, Y sets the red alert and 3 picks the floor. There
  // is no line end after the 3, so with nothing added the game stops at the armory deck's own
  // read.
  std::string script = "Y\nV\nY\nY\n3";
  // Joining an empty string would still add the line end, and with it an empty line. The armory
  // deck takes that as an answer and goes on to FlameThrowerTaken, so its waiting page could not
  // be reached.
  if (!answers.empty()) {
    script += "\n" + std::string(answers);
  }
  // A trailing line end in the answers stays in the script and stands for one more, empty, line;
  // the cases that turn a continue page depend on it.
  return script;
}

// clang-format off
std::vector<PageRow> armoryDeckRows(std::string_view answer) {
  // The last row is a parameter because the page outlives its read: it shows "?" while the scene
  // waits and "? F" or "? C" once the next scene has printed below the echoed answer.
  return {{"THE ELEVATOR OPENS ON THE THIRD FLOOR. ON THE LEFT WALL HANGS A BOX,", Color::Green},
          {"AND ON THE BOX IS A LABEL THAT READS:", Color::Green},
          {"'FLAME-THROWER INSIDE. FOR USE IN CASE OF ALIEN ATTACK.'", Color::Green},
          {"DO YOU WISH TO TAKE THE FLAME-THROWER?", Color::Green},
          {"(F)LAME-THROWER OR (C)ONTINUE", Color::Green},
          {answer, Color::Green}};
}

// Goes below the armory deck's rows, not on a page of its own. It ends in a bare "?", so it can
// only be the last part of a page that waits for an answer.
const std::vector<PageRow> kAlienChildRows = {
    {"TURNING FROM THE BOX, YOU FLOAT DOWN THE CORRIDOR. YOU HEAR MOVEMENT TO YOUR", Color::Green},
    {"RIGHT, AND YOU TURN TO SEE AN ALIEN CHILD.", Color::Green},
    {"DO YOU SHOOT IT WITH YOUR PHASER?", Color::Green},
    {"(Y)ES OR (N)O?", Color::Green},
    {"?", Color::Green},
};

// Two colours on one page: the shot is told in light grey, and the text turns bright white when
// the lady comes in.
std::vector<PageRow> childShotRows(std::string_view answer) {
  // Passed "?" for the waiting page and "? N" when the lady flees, since that scene leaves these
  // rows standing. After a "Y" the page is cleared, so "? Y" is not needed.
  return {{"YOU FIRE YOUR PHASER INTO THE ALIEN CHILD. IT SCREAMS.", Color::LightGrey},
          {"IT DROPS IN FRONT OF YOUR HOVER CHAIR AS A SMOLDERING GREEN HEAP.", Color::LightGrey},
          {"A BLACK-HAIRED LADY IN A WHITE AND BLUE GOWN WALKS UP TO YOU.", Color::BrightWhite},
          {"'YOU MURDERER!' SHE CRIES. 'YOU HAVE KILLED ONE OF THE SEVEN DWARFS!", Color::BrightWhite},
          {"THAT WAS LITTLE GRUMPKIN, THE SWEETEST OF THEM ALL.", Color::BrightWhite},
          {"HOW COULD YOU DO IT?'", Color::BrightWhite},
          {"DO YOU WISH TO SHOW HER HOW?", Color::BrightWhite},
          {"(Y)ES OR (N)O?", Color::BrightWhite},
          {answer, Color::BrightWhite}};
}

// Has no prompt row, as this scene asks nothing and the six children follow directly below. With
// the lady's nine rows above and the four of the children's prompt, the page comes to 17 rows.
const std::vector<PageRow> kLadyFleesRows = {
    {"SHE GRABS YOU AND SLAPS YOU ABOUT, THEN STOPS SHORT. 'WAIT A MINUTE... THIS", Color::BrightWhite},
    {"ISN'T THE FAIRY TALE OF THE SEVEN DWARFS, AND THAT THING WASN'T EVEN A DWARF!", Color::BrightWhite},
    {"AND THERE ARE SIX MORE OF THEM RIGHT BEHIND YOU!'", Color::BrightWhite},
    {"WITH THAT SHE RUNS OFF DOWN A CORRIDOR.", Color::BrightWhite},
};

// Starts at the top of a cleared page, unlike the lady's flight. The six children's rows still
// follow without another clear.
const std::vector<PageRow> kLadyShotRows = {
    {"YOU DRAW YOUR PHASER AND SHOW HER HOW: YOU SHOOT HER.", Color::BrightWhite},
    {"SHE DROPS DEAD IN FRONT OF YOU.", Color::BrightWhite},
};

// Follows either of the lady's two scenes, so it must hold nothing that depends on which one was
// played.
std::vector<PageRow> sixChildrenRows(std::string_view answer) {
  // "? S" is used when the open fire scene has gone on below; after any other answer OutrunEnd
  // replaces the page.
  return {{"YOU TURN AROUND AND SEE SIX MORE ALIEN CHILDREN IN FRONT OF YOU.", Color::BrightWhite},
          {"WHAT TO DO!", Color::BrightWhite},
          {"(S)HOOT 'EM DOWN OR (F)OALT LIKE HELL?", Color::BrightWhite},
          {answer, Color::BrightWhite}};
}

// Stands below the lady and the six children, whose prompt and echoed "? S" stay visible, so the
// finished page shows two answered or waiting prompts.
const std::vector<PageRow> kOpenFireRows = {
    {"YOU DRAW YOUR PHASER AND OPEN FIRE.", Color::BrightWhite},
    {"SIX SMOLDERING ALIEN BODIES LIE BEFORE YOU.", Color::BrightWhite},
    {"YOU TURN AND FLOAT ON DOWN THE HALLWAY, WHEN YOU HEAR A VOICE.", Color::BrightWhite},
    {"'I DIDN'T MAKE IT, CAPTAIN!' CRIES TOLLUX JR., YOUR SCIENCE OFFICER'S SON.", Color::BrightWhite},
    {"'YOU MUST SAVE MY FATHER AND DOCTOR PRATCH. WILL YOU?'", Color::BrightWhite},
    {"'OF COURSE I WILL,' YOU ANSWER.", Color::BrightWhite},
    {"'HELP! HELP!' CRIES THE VOICE OF YOUR SCIENCE OFFICER.", Color::BrightWhite},
    {"YOU FIND TOLLUX TRYING TO GET AWAY FROM THE ALIEN MOTHER ON HIS WALKER, BUT", Color::BrightWhite},
    {"THE WALKER DOES NOT TOUCH THE GROUND, SO HE CANNOT MOVE.", Color::BrightWhite},
    {"DO YOU SAVE HIM?", Color::BrightWhite},
    {"(Y)ES OR (N)O?", Color::BrightWhite},
    {"?", Color::BrightWhite},
};

// The page of the first meeting only. After a phaser shot the page begins with that shot's two
// lines and lacks the opening row here, so that case writes out its own rows.
std::vector<PageRow> motherFightRows(std::string_view answer) {
  // With "? F" it is the upper part of the losing page, because NoFlameThrowerEnd prints below the
  // prompt. The victory clears the page instead and needs nothing from here.
  return {{"YOU SHOOT BOTH ALIEN CHILDREN DEAD, AND THE ALIEN MOTHER MOVES IN FRONT OF YOU.", Color::Brown},
          {"DO YOU WISH TO (P)HASER IT OR (F)LAME-THROUGH IT?", Color::Brown},
          {answer, Color::Brown}};
}

// Used twice: for the page where the game stops at this read, and for the snapshot of the same
// read in the winning run, which goes on past it.
const std::vector<PageRow> kVictoryRows = {
    {"YOU PULL OUT THE FLAME-THROWER AND TORCH THE MOTHER.", Color::Brown},
    {"IT DROPS TO THE GROUND IN A FESTERING HEAP OF ALIEN GOO.", Color::Brown},
    {"WITH THE ALIENS DESTROYED, PRESIDENT GRUMBACH CONGRATULATES YOU AT A CEREMONY", Color::Brown},
    {"IN YOUR HONOR. AT THE END A FILM ACTRESS TURNS UP AND MAKES A FILM OF YOUR", Color::Brown},
    {"ADVENTURES, WHICH GROWS INTO A TRILOGY AND EARNS HER MILLIONS. AND THE", Color::Brown},
    {"PRESIDENT'S WIFE HELPS HIM TO BED AFTER HE WAS SICK ON MEETING YOUR HELMSMAN.", Color::Brown},
    {"CONGRATULATIONS! YOU HAVE WON ORVAK 9 DUSK OVER KALDOR.", Color::Brown},
    {"LOOK FOR ORVAK 10 DAWN OVER KALDOR IN THE FALL OF 1993. CONGRATULATIONS AGAIN!", Color::Brown},
    {"PRESS ANY KEY TO CONTINUE", Color::Brown},
    {"?", Color::Brown},
};
// clang-format on

std::vector<PageRow> joined(std::initializer_list<std::vector<PageRow>> parts) {
  // A row's position in the result is its row on the page, so the parts have to be given in the
  // order the scenes print them.
  std::vector<PageRow> rows;
  for (const std::vector<PageRow>& part : parts) {
    // Copies the rows, as the elements of an initializer list are const and the shared lists are
    // needed again by other cases.
    rows.insert(rows.end(), part.begin(), part.end());
  }
  return rows;
}

// Like the bridge's table, but the answers begin at the armory deck and the status may be left
// out.
struct PageCase {
  const char* name;
  std::string_view answers;  // from the armory deck on, one per line
  std::vector<PageRow> rows;
  // Most corridor pages are caught at a read, so only the endings have to set 0.
  int status = kWaitsForAnswer;
};

// Every page of the corridor as it stands at its read, or after its ending.
// clang-format off
const PageCase kCorridorPages[] = {
    {.name = "ArmoryDeck",
     .answers = "",
     .rows = armoryDeckRows("?")},
    {.name = "FlameThrowerTaken, then AlienChild below it",
     .answers = "F",
     .rows = joined({armoryDeckRows("? F"),
                     {{"YOU TAKE THE FLAME-THROWER AND GO ON DOWN THE HALL.", Color::Green}},
                     kAlienChildRows})},
    {.name = "AlienChild straight after C",
     .answers = "C",
     .rows = joined({armoryDeckRows("? C"), kAlienChildRows})},
    {.name = "KindSapEnd",
     .answers = "F\nN",
     .rows = {{"SINCE YOU ARE KIND AND PEACEFUL, THE ALIEN CHILD LEAPS ONTO YOU AND STARTS TO", Color::Cyan},
              {"DEVOUR YOU. SIX OF ITS BROTHERS JOIN IN, AND THIS IS:", Color::Cyan},
              {"==========THE END============", blinking(Color::Red)}},
     .status = 0},
    {.name = "ChildShot",
     .answers = "F\nY",
     .rows = childShotRows("?")},
    {.name = "LadyFlees, then SixChildren, all below the lady",
     .answers = "F\nY\nN",
     .rows = joined({childShotRows("? N"), kLadyFleesRows, sixChildrenRows("?")})},
    {.name = "LadyShot on a cleared page, then SixChildren",
     .answers = "F\nY\nY",
     .rows = joined({kLadyShotRows, sixChildrenRows("?")})},
    {.name = "OutrunEnd",
     .answers = "F\nY\nY\nF",
     .rows = {{"YOU KICK YOUR HOVER CHAIR INTO TURBO, BUT YOU CANNOT OUTRUN THE CHILDREN.", Color::Blue},
              {"THEY OVERCOME YOU AND DEVOUR YOU WITH THEIR EIGHTEEN MOUTHS.", Color::Blue},
              {"THIS IS:", Color::Blue},
              {"=============THE END==============", blinking(Color::Red)}},
     .status = 0},
    {.name = "OpenFire",
     .answers = "F\nY\nY\nS",
     .rows = joined({kLadyShotRows, sixChildrenRows("? S"), kOpenFireRows})},
    {.name = "WatchRotEnd",
     .answers = "F\nY\nY\nS\nN",
     .rows = {{"YOU DECIDE TO WATCH TOLLUX ROT. YOU NEVER DID LIKE HIM MUCH ANYWAY.", Color::Magenta},
              {"THEN YOUR OWN TURN COMES, AND THERE IS NOBODY LEFT TO SAVE YOU.", Color::Magenta},
              {"THIS IS:", Color::Magenta},
              {"============THE END=============", blinking(Color::Red)}},
     .status = 0},
    {.name = "SaveScienceOfficer at its continue page",
     .answers = "F\nY\nY\nS\nY",
     .rows = {{"YOU SHOOT AT THE ALIEN MOTHER, AND IT SLITHERS AWAY.", Color::Brown},
              {"'THANK YOU, CAPTAIN,' SAYS TOLLUX. 'IT WOULD BE LOGICAL TO FOLLOW IT.", Color::Brown},
              {"GOODBYE.' AND OFF HE GOES ON HIS WALKER.", Color::Brown},
              {"YOU DECIDE TO FOLLOW IT. AFTER ALL, TOLLUX HAS NEVER BEEN WRONG.", Color::Brown},
              {},
              {},
              {"FURTHER ON YOU FIND DOCTOR PRATCH AND HIS CHILD STUCK TO THE WALL, NEAR DEATH.", Color::Brown},
              {"'DOCTOR, WHAT HAPPENED?' YOU ASK.", Color::Brown},
              {"'I'M A CORPSE, CAPTAIN, NOT A DOCTOR!' HE ANSWERS.", Color::Brown},
              {"THEN HE AND LITTLE BINKY GO INTO CONVULSIONS, AND TWO ALIEN CHILDREN BURST", Color::Brown},
              {"OUT THROUGH THEIR CHESTS.", Color::Brown},
              {"PRESS ANY KEY TO CONTINUE", Color::Brown},
              {"?", Color::Brown}}},
    {.name = "MotherFight, the first time",
     .answers = "F\nY\nY\nS\nY\n",
     .rows = motherFightRows("?")},
    {.name = "MotherPhaser, then MotherFight again",
     .answers = "F\nY\nY\nS\nY\n\nP",
     .rows = {{"YOUR PHASER HAS NO EFFECT ON THE MOTHER.", Color::Brown},
              {"IT SEEMS TO BE GROWING ANGRIER.", Color::Brown},
              {"DO YOU WISH TO (P)HASER IT OR (F)LAME-THROUGH IT?", Color::Brown},
              {"?", Color::Brown}}},
    {.name = "NoFlameThrowerEnd below the prompt and the F",
     .answers = "C\nY\nY\nS\nY\n\nF",
     .rows = joined({motherFightRows("? F"),
                     {{"YOU NEVER GOT THE FLAME-THROWER, AND THE CREATURE DEVOURS YOU.", Color::Brown},
                      {"THIS IS:", Color::Brown},
                      {"===========THE END=============", blinking(Color::Red)}}}),
     .status = 0},
    {.name = "Victory at its continue page",
     .answers = "F\nY\nY\nS\nY\n\nF",
     .rows = kVictoryRows},
};
// clang-format on

TEST(ActThreeTest, EveryPageOfTheCorridorAtItsReadOrAfterItsEnding) {
  // The first five answers of the longer cases go to the deck, the child, the lady, the six
  // children and the call for help. In "F\nY\nY\nS\nY\n\nP" the empty line then turns the continue
  // page, and P is the answer to the mother.
  for (const PageCase& page : kCorridorPages) {
    SCOPED_TRACE(page.name);
    const storytest::GameOutcome outcome =
        storytest::playGame(fromArmoryDeck(page.answers));
    EXPECT_EQ(outcome.status, page.status);
    // Compares the whole page, which also checks where scenes clear it: one clear too many drops
    // the upper rows, one too few leaves old rows above the new.
    EXPECT_EQ(outcome.page.text(), storytest::expectedText(page.rows));
    // Several pages change colour halfway down, so a scene that forgets to set its colour, or sets
    // it a line late, shows up only here.
    EXPECT_EQ(pageColors(outcome.page), storytest::expectedColors(page.rows));
    EXPECT_EQ(outcome.page.mode(), ScreenMode::TextMode);
  }
}

// The page table cannot see this, because the colour dump writes blank cells as dots whatever
// their colour.
TEST(ActThreeTest, KindSapEndSetsItsColourBeforeItClears) {
  // Coming from the corridor's green: the cleared cells are cyan.
  const storytest::GameOutcome outcome =
      storytest::playGame(fromArmoryDeck("F\nN"));
  ASSERT_EQ(outcome.status, 0);
  // The bottom right cell is far below the ending's three rows, so nothing was printed there and
  // only the clear can have coloured it. Clearing before setting the colour would have left it
  // green.
  EXPECT_EQ(outcome.page.cell(Screen::kRows, Screen::kColumns).color(),
            Color::Cyan);
}

// The siren's 48 tones named by the length of each leg's tones, in timer
// periods: 3 and 4 a phaser shot, 13 and 6 the scream, 12 and 15 the
// flame, 22 and 30 the title's. Anything else is named as it is.
constexpr std::size_t kSweepTones = 48;

// The siren's name for one sweep of 48 tones.
std::string sweepName(std::span<const ToneRecord> sweep) {
  // From 440 to 1000 Hz in steps of 20 is 560 / 20 + 1 = 29 tones. The fall from 1000 to 460 in
  // steps of 30 has 540 / 30 + 1 = 19, which makes up the 48. The span has to hold all of them, as
  // the loop does not check its size.
  constexpr std::size_t kRisingTones = 29;
  // Once one tone is off this stays false, so a single wrong pitch or length spoils the name of
  // the whole sweep.
  bool siren = true;
  for (std::size_t i = 0; i < kSweepTones; ++i) {
    // The peak sounds twice: tone 28 is 440 + 560 = 1000 and tone 29 starts the fall at 1000
    // again. The last tone, 47, is 1000 - 30 x 18 = 460. The subtraction of the unsigned index is
    // reached only from 29 on, so it cannot wrap.
    const int expectedHz = i < kRisingTones
                               ? 440 + 20 * static_cast<int>(i)
                               : 1000 - 30 * static_cast<int>(i - kRisingTones);
    // The first and last tones stand for their legs: all rising tones must be as long as the first
    // and all falling ones as long as the last.
    const int expectedPeriods =
        i < kRisingTones ? sweep.front().periods : sweep.back().periods;
    siren = siren && sweep[i].frequencyHz == expectedHz &&
            sweep[i].periods == expectedPeriods;
  }
  const int up = sweep.front().periods;
  const int down = sweep.back().periods;
  // The siren check comes first, because two end tones of the right lengths prove nothing about
  // those between. A proper siren with unknown lengths is named by them, such as "sweep 5/9", so a
  // failed comparison tells what was played.
  return !siren                   ? "not a siren"
         : up == 3 && down == 4   ? "phaser"
         : up == 13 && down == 6  ? "scream"
         : up == 12 && down == 15 ? "flame"
         : up == 22 && down == 30
             ? "title"
             : "sweep " + std::to_string(up) + "/" + std::to_string(down);
}

// Cuts the tones into blocks of 48 from the front. One missing or extra tone shifts all the blocks
// after it, so a fault early in a run can spoil every later name.
std::string sweepNames(std::span<const ToneRecord> tones) {
  std::string names;
  std::size_t at = 0;
  // Adding to the position, not subtracting from the size, keeps the unsigned sum right for fewer
  // than 48 tones; the loop is then skipped.
  for (; at + kSweepTones <= tones.size(); at += kSweepTones) {
    const std::string name = sweepName(tones.subspan(at, kSweepTones));
    names += (names.empty() ? "" : ", ") + name;
  }
  // Tones that do not fill a block are reported and not dropped: 100 tones give two names and "4
  // stray tones".
  if (at < tones.size()) {
    names += (names.empty() ? "" : ", ") + std::to_string(tones.size() - at) +
             " stray tones";
  }
  // Silence gets a visible mark, so a silent scene reads "- | -" in the table.
  return names.empty() ? "-" : names;
}

// A scene's read is answered at this moment of the virtual clock, long
// after any sweep played before it: every tone that starts earlier was
// queued before the read, every later one after it.
constexpr Nanos kReadAnsweredAt = std::chrono::seconds(100);

// The sweeps a scene plays, played on its own: those before its read, a
// bar, and those after it (a scene without a read has them all before).
std::string sweepsOfScene(SceneId id) {
  HeadlessDevice device;
  // The key is set before the run starts and answers whichever read the scene has. On a line read
  // it gives an empty line; where that would lead does not matter, as only this one scene is
  // played.
  device.typeAt(kReadAnsweredAt, Key::of(KeyCode::Enter));
  runHeadless(device, [&](const Services& services) {
    Story story(services);
    // Plays the scene on a new Story, without the scenes before it, so no sound of theirs gets
    // into the log.
    story.playScene(id);
    // Lets the virtual clock run on after the scene has returned, still inside the run, before the
    // log is read.
    device.advanceBy(storytest::kTonesDrainTime);
  });
  const std::vector<ToneRecord>& tones = device.toneLog();
  // The search for the first late tone splits the log correctly because tones are logged in
  // playing order. If none starts after the read, the result is the end of the log and the second
  // half is empty.
  const auto read = std::find_if(
      tones.begin(), tones.end(),
      [](const ToneRecord& tone) { return tone.start >= kReadAnsweredAt; });
  // The halves are named apart, so each is counted in blocks from its own first tone and a stray
  // tone before the read cannot spoil the names after it.
  return sweepNames({tones.begin(), read}) + " | " +
         sweepNames({read, tones.end()});
}

// A scene and the sounds it must make, silent scenes included, so that a sweep played in the wrong
// scene is caught as well as a missing one.
struct SweepCase {
  SceneId scene;
  // Written just as sweepsOfScene returns it: names joined by commas, with the bar standing for
  // the read.
  std::string_view sweeps;
};

// clang-format off
constexpr SweepCase kSweepCases[] = {
    {SceneId::ArmoryDeck,         "- | -"},
    {SceneId::FlameThrowerTaken,  "- | -"},
    {SceneId::AlienChild,         "- | -"},
    {SceneId::KindSapEnd,         "- | -"},
    {SceneId::ChildShot,          "phaser, scream | -"},
    {SceneId::LadyFlees,          "- | -"},
    {SceneId::LadyShot,           "phaser | -"},
    {SceneId::SixChildren,        "- | -"},
    {SceneId::OutrunEnd,          "- | -"},
    {SceneId::OpenFire,           "phaser, phaser, phaser, phaser, phaser, phaser | -"},
    {SceneId::WatchRotEnd,        "- | -"},
    // One shot before the page is turned, two after it.
    {SceneId::SaveScienceOfficer, "phaser | phaser, phaser"},
    {SceneId::MotherFight,        "- | -"},
    {SceneId::MotherPhaser,       "phaser | -"},
    {SceneId::FlameCheck,         "- | -"},
    {SceneId::NoFlameThrowerEnd,  "- | -"},
    {SceneId::Victory,            "flame | -"},
};
// clang-format on

TEST(ActThreeTest, EachSceneOfTheCorridorPlaysItsOwnSweeps) {
  for (const SweepCase& sweep : kSweepCases) {
    SCOPED_TRACE(storytest::nameOf(sweep.scene));
    // Compared as text, so the order and number of sweeps count too: OpenFire must fire six
    // separate shots.
    EXPECT_EQ(sweepsOfScene(sweep.scene), sweep.sweeps);
  }
}

// The script ends in three empty lines after the F, one for each page to be turned. One fewer
// would leave the game waiting at the last closing page.
TEST(ActThreeTest, TheWinningRunGoesOnThroughTheClosingPagesToTheEnd) {
  // The lady shot, one phaser at the mother, then the flame; the victory's
  // page and the two closing credit pages turned.
  const storytest::GameOutcome outcome =
      storytest::playGame(fromArmoryDeck("F\nY\nY\nS\nY\n\nP\nF\n\n\n"));
  EXPECT_EQ(outcome.status, 0);
  // The victory's read, then the two closing pages' reads.
  ASSERT_GE(outcome.reads.size(), 3u);
  // Counted from the end, so the number of reads before the victory does not matter here. The size
  // check above keeps the index inside the list.
  const storytest::ReadPage& atVictory = outcome.reads.end()[-3];
  // The page as it stood at that read; by the end of the run the later pages have replaced it, so
  // the final screen cannot be used.
  EXPECT_EQ(atVictory.text, storytest::expectedText(kVictoryRows));
  EXPECT_EQ(atVictory.colors, storytest::expectedColors(kVictoryRows));
  // The final notice, in the brown that Act three set last.
  const PageRow notice[] = {
      {"NO ALIENS WERE HARMED IN THE FILMING OF THIS FILM.", Color::Brown},
      {},
      {"VERSION 1.0", Color::Brown},
  };
  // The whole page must match, so nothing of the closing pages may be left around the notice.
  EXPECT_EQ(outcome.page.text(), storytest::expectedText(notice));
  EXPECT_EQ(pageColors(outcome.page), storytest::expectedColors(notice));
  EXPECT_EQ(outcome.page.mode(), ScreenMode::TextMode);
  // Every sound of the run, in order: the title's siren, the shot and the
  // scream at the child, the lady, the six children, the mother driven off,
  // the doctor's two, one phaser at the mother, and the flame.
  EXPECT_EQ(sweepNames(outcome.tones),
            "title, phaser, scream, phaser, "
            "phaser, phaser, phaser, phaser, phaser, phaser, "
            "phaser, phaser, phaser, phaser, flame");
}

using storytest::AnswerCase;

// Only the exact answers of each row go their own way; everything else,
// the empty line and lower case included, falls through.
// clang-format off
constexpr AnswerCase kAnswers[] = {
    {SceneId::ArmoryDeck,  "F",     SceneId::FlameThrowerTaken},
    {SceneId::ArmoryDeck,  "C",     SceneId::AlienChild},
    {SceneId::ArmoryDeck,  "f",     SceneId::FlameThrowerTaken},
    {SceneId::ArmoryDeck,  "c",     SceneId::FlameThrowerTaken},
    {SceneId::ArmoryDeck,  "Y",     SceneId::FlameThrowerTaken},
    {SceneId::ArmoryDeck,  "",      SceneId::FlameThrowerTaken},
    {SceneId::AlienChild,  "Y",     SceneId::ChildShot},
    {SceneId::AlienChild,  "N",     SceneId::KindSapEnd},
    {SceneId::AlienChild,  "y",     SceneId::KindSapEnd},
    {SceneId::AlienChild,  "",      SceneId::KindSapEnd},
    {SceneId::AlienChild,  "YES",   SceneId::KindSapEnd},
    {SceneId::ChildShot,   "Y",     SceneId::LadyShot},
    {SceneId::ChildShot,   "N",     SceneId::LadyFlees},
    {SceneId::ChildShot,   "n",     SceneId::LadyFlees},
    {SceneId::ChildShot,   "y",     SceneId::LadyFlees},
    {SceneId::ChildShot,   "",      SceneId::LadyFlees},
    {SceneId::SixChildren, "S",     SceneId::OpenFire},
    {SceneId::SixChildren, "F",     SceneId::OutrunEnd},
    {SceneId::SixChildren, "s",     SceneId::OutrunEnd},
    {SceneId::SixChildren, "",      SceneId::OutrunEnd},
    {SceneId::OpenFire,    "Y",     SceneId::SaveScienceOfficer},
    {SceneId::OpenFire,    "N",     SceneId::WatchRotEnd},
    {SceneId::OpenFire,    "y",     SceneId::WatchRotEnd},
    {SceneId::OpenFire,    "",      SceneId::WatchRotEnd},
    {SceneId::MotherFight, "F",     SceneId::FlameCheck},
    {SceneId::MotherFight, "P",     SceneId::MotherPhaser},
    {SceneId::MotherFight, "f",     SceneId::MotherPhaser},
    {SceneId::MotherFight, "p",     SceneId::MotherPhaser},
    {SceneId::MotherFight, "",      SceneId::MotherPhaser},
    {SceneId::MotherFight, "FLAME", SceneId::MotherPhaser},
};
// clang-format on

TEST(ActThreeTest, EachPromptTakesItsExactRowsAndFallsThroughOtherwise) {
  // Falling through is not always the losing way. At the armory deck even "Y" goes through
  // FlameThrowerTaken, and only "C" passes it by; at the mother anything but "F" fires the phaser.
  // At the child, the six children and the call for help it leads to an ending.
  storytest::expectEachAnswerLeadsOn(kAnswers);
}

// Keeps apart two results of one answer: the scene that follows at once and the outcome much later
// at the mother. They can disagree: "f" is told that it takes the flame-thrower and still loses.
struct FlameCase {
  std::string_view typed;  // at the armory deck
  bool takenWay;           // through FlameThrowerTaken
  SceneId atTheMother;     // what FlameCheck leads to
};

// The armory deck's answer as typed decides at the mother, whatever way it
// took through the corridor.
// clang-format off
constexpr FlameCase kFlameCases[] = {
    {"F",      true,  SceneId::Victory},
    {"  F  ",  true,  SceneId::Victory},            // the read trims
    {"\"F\"",  true,  SceneId::Victory},            // and drops the quotes
    {"f",      true,  SceneId::NoFlameThrowerEnd},  // kept as typed
    {"FLAME",  true,  SceneId::NoFlameThrowerEnd},
    {"Y",      true,  SceneId::NoFlameThrowerEnd},
    {"",       true,  SceneId::NoFlameThrowerEnd},
    {"C",      false, SceneId::NoFlameThrowerEnd},
};
// clang-format on

TEST(ActThreeTest, TheFlameThrowerIsTheArmoryAnswerRememberedAsTyped) {
  for (const FlameCase& flame : kFlameCases) {
    // The quotes make the empty and the padded answers readable in a failure message.
    SCOPED_TRACE(std::string("\"") + std::string(flame.typed) + "\"");
    // The winning answers after the armory deck, the mother met with "F".
    const storytest::PathOutcome outcome = storytest::playPath(
        SceneId::ArmoryDeck, std::string(flame.typed) + "\nY\nN\nS\nY\n\nF",
        SceneId::FlameCheck);
    ASSERT_EQ(outcome.status, 0);
    // The result in next is the scene after the last one played, so it tells about the
    // flame-thrower only if that last scene is FlameCheck.
    ASSERT_EQ(outcome.played.back(), SceneId::FlameCheck);
    // Entry 0 is the armory deck itself and entry 1 the scene its answer led to. Entry 1 must
    // exist here, since the path began at the deck and has just been shown to end at another
    // scene.
    EXPECT_EQ(outcome.played[1] == SceneId::FlameThrowerTaken, flame.takenWay);
    // The last answer to the mother is "F" in all cases, so any difference here comes from what
    // was typed at the armory deck.
    EXPECT_EQ(outcome.next, flame.atTheMother);
  }
}

// The empty line in the middle of the script is one of the five misses. Starting at MotherFight
// skips the armory deck, so this also covers a story with no answer to remember.
TEST(ActThreeTest, TheMotherFightGoesOnUntilExactlyF) {
  // Five answers that are not "F" (a lower-case f among them), then "F".
  const storytest::PathOutcome outcome = storytest::playPath(
      SceneId::MotherFight, "P\np\n\nf\nP\nF", SceneId::FlameCheck);
  ASSERT_EQ(outcome.status, 0);
  // Six fights with five phaser scenes between them, then the check: 12 scenes for six answers.
  const std::vector<SceneId> expected = {
      SceneId::MotherFight,  SceneId::MotherPhaser, SceneId::MotherFight,
      SceneId::MotherPhaser, SceneId::MotherFight,  SceneId::MotherPhaser,
      SceneId::MotherFight,  SceneId::MotherPhaser, SceneId::MotherFight,
      SceneId::MotherPhaser, SceneId::MotherFight,  SceneId::FlameCheck,
  };
  // Comparing the full list shows that the loop returns to the same prompt after a miss, and that
  // no answer is skipped or read twice.
  EXPECT_EQ(outcome.played, expected);
  // Nothing was kept from an armory deck this story never saw.
  EXPECT_EQ(outcome.next, SceneId::NoFlameThrowerEnd);
  // One shot for each miss and no flame: the check only chooses the next scene and makes no sound
  // of its own.
  EXPECT_EQ(sweepNames(outcome.tones),
            "phaser, phaser, phaser, phaser, phaser");
  // Each pass cleared the page: only the last pass's lines stand.
  const PageRow rows[] = {
      {"YOUR PHASER HAS NO EFFECT ON THE MOTHER.", Color::LightGrey},
      {"IT SEEMS TO BE GROWING ANGRIER.", Color::LightGrey},
      {"DO YOU WISH TO (P)HASER IT OR (F)LAME-THROUGH IT?", Color::LightGrey},
      {"? F", Color::LightGrey},
  };
  // The page ends with the echoed "? F", so FlameCheck neither prints nor clears. The losing page
  // in the table above relies on that.
  EXPECT_EQ(outcome.page.text(), storytest::expectedText(rows));
  // Light grey here but brown in a full game: the two mother scenes print in whatever colour is
  // current, and the scene that sets the brown was not played in this run.
  EXPECT_EQ(pageColors(outcome.page), storytest::expectedColors(rows));
}

}  // namespace
}  // namespace orvak
