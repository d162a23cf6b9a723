#include "story/ActThree.h"

#include <string_view>

#include "platform/core/Color.h"
#include "presentation/TitleSequence.h"

namespace orvak {

namespace {

// The act's three sounds, all the siren of the title played faster: the
// ticks that each tone of the rising and of the falling leg lasts.
// A phaser shot: 3 and 4 timer periods a tone, about 0.28 s in all.
constexpr Sweep kPhaserSweep = {.upTicks = 0.11f, .downTicks = 0.12f};
// The alien child's scream: a slow rise (13 periods a tone), a quick fall
// (6).
constexpr Sweep kScreamSweep = {.upTicks = 0.39f, .downTicks = 0.16f};
// The flame-thrower: 12 periods a tone up, 15 down, about 1.1 s.
constexpr Sweep kFlameSweep = {.upTicks = 0.37f, .downTicks = 0.45f};

// The victory names the game by its two title lines, without the blanks
// that set the first one off, joined by one space.
constexpr std::string_view kWonLine =
    "CONGRATULATIONS! YOU HAVE WON ORVAK 9 DUSK OVER KALDOR.";
constexpr std::string_view kGameTitle =
    kTitleLine.substr(kTitleLine.find_first_not_of(' '));
constexpr std::size_t kGameTitleAt = kWonLine.find(kGameTitle);
static_assert(
    kGameTitleAt != std::string_view::npos &&
    kWonLine.substr(kGameTitleAt + kGameTitle.size()).starts_with(' ') &&
    kWonLine.substr(kGameTitleAt + kGameTitle.size() + 1)
        .starts_with(kSubtitleLine));

// Every line of the corridor is at most 79 characters: none wraps.

// clang-format off

// ArmoryDeck: the corridor picture, then the box with the flame-thrower.
// The answer is kept as typed, before any row is tested, for the meeting
// with the alien mother; anything but "C" takes the flame-thrower's way.
constexpr SceneStep kArmoryDeckSteps[] = {
    Clear{},
    SetColor{.color = Color::Yellow},
    // The interlude clears, shows the corridor for the pause and comes back
    // to the text mode in light grey.
    ShowPicture{.picture = ScenePicture::Corridor},
    SetColor{.color = Color::Green},
    PrintLine{.text = "THE ELEVATOR OPENS ON THE THIRD FLOOR. ON THE LEFT WALL HANGS A BOX,"},
    PrintLine{.text = "AND ON THE BOX IS A LABEL THAT READS:"},
    PrintLine{.text = "'FLAME-THROWER INSIDE. FOR USE IN CASE OF ALIEN ATTACK.'"},
    PrintLine{.text = "DO YOU WISH TO TAKE THE FLAME-THROWER?"},
    PrintLine{.text = "(F)LAME-THROWER OR (C)ONTINUE"},
};
constexpr BranchRow kArmoryDeckRows[] = {
    {.text = "F", .next = SceneId::FlameThrowerTaken},
    {.text = "C", .next = SceneId::AlienChild},
};
constexpr Scene kArmoryDeck = {
    .id = SceneId::ArmoryDeck,
    .steps = kArmoryDeckSteps,
    .prompt = {.kind = PromptKind::Text, .slot = RememberedSlot::FlameThrower},
    .branches = kArmoryDeckRows,
    .fallThrough = SceneId::FlameThrowerTaken,
};

// FlameThrowerTaken: the armory deck's way into the corridor with the
// flame-thrower, under the answer, still in green.
constexpr SceneStep kFlameThrowerTakenSteps[] = {
    PrintLine{.text = "YOU TAKE THE FLAME-THROWER AND GO ON DOWN THE HALL."},
};
constexpr Scene kFlameThrowerTaken = {
    .id = SceneId::FlameThrowerTaken,
    .steps = kFlameThrowerTakenSteps,
    .fallThrough = SceneId::AlienChild,
};

// AlienChild: the first alien, on the same page and in green. Only exactly
// "Y" shoots.
constexpr SceneStep kAlienChildSteps[] = {
    PrintLine{.text = "TURNING FROM THE BOX, YOU FLOAT DOWN THE CORRIDOR. YOU HEAR MOVEMENT TO YOUR"},
    PrintLine{.text = "RIGHT, AND YOU TURN TO SEE AN ALIEN CHILD."},
    PrintLine{.text = "DO YOU SHOOT IT WITH YOUR PHASER?"},
    PrintLine{.text = "(Y)ES OR (N)O?"},
};
constexpr BranchRow kAlienChildRows[] = {
    {.text = "N", .next = SceneId::KindSapEnd},
    {.text = "Y", .next = SceneId::ChildShot},
};
constexpr Scene kAlienChild = {
    .id = SceneId::AlienChild,
    .steps = kAlienChildSteps,
    .prompt = {.kind = PromptKind::Text},
    .branches = kAlienChildRows,
    .fallThrough = SceneId::KindSapEnd,
};

// KindSapEnd: sparing the child. The colour comes before the clear.
constexpr SceneStep kKindSapEndSteps[] = {
    SetColor{.color = Color::Cyan},
    Clear{},
    PrintLine{.text = "SINCE YOU ARE KIND AND PEACEFUL, THE ALIEN CHILD LEAPS ONTO YOU AND STARTS TO"},
    PrintLine{.text = "DEVOUR YOU. SIX OF ITS BROTHERS JOIN IN, AND THIS IS:"},
    // 10 "=", THE END, 12 "=".
    EndBanner{.color = blinking(Color::Red), .text = "==========THE END============"},
};
constexpr Scene kKindSapEnd = {
    .id = SceneId::KindSapEnd,
    .steps = kKindSapEndSteps,
};

// ChildShot: the shot, the scream, and the lady in the gown. Any answer but
// exactly "Y" lets her go.
constexpr SceneStep kChildShotSteps[] = {
    Clear{},
    SetColor{.color = Color::LightGrey},
    kPhaserSweep,
    PrintLine{.text = "YOU FIRE YOUR PHASER INTO THE ALIEN CHILD. IT SCREAMS."},
    kScreamSweep,
    PrintLine{.text = "IT DROPS IN FRONT OF YOUR HOVER CHAIR AS A SMOLDERING GREEN HEAP."},
    SetColor{.color = Color::BrightWhite},
    PrintLine{.text = "A BLACK-HAIRED LADY IN A WHITE AND BLUE GOWN WALKS UP TO YOU."},
    PrintLine{.text = "'YOU MURDERER!' SHE CRIES. 'YOU HAVE KILLED ONE OF THE SEVEN DWARFS!"},
    PrintLine{.text = "THAT WAS LITTLE GRUMPKIN, THE SWEETEST OF THEM ALL."},
    PrintLine{.text = "HOW COULD YOU DO IT?'"},
    PrintLine{.text = "DO YOU WISH TO SHOW HER HOW?"},
    PrintLine{.text = "(Y)ES OR (N)O?"},
};
constexpr BranchRow kChildShotRows[] = {
    {.text = "Y", .next = SceneId::LadyShot},
    {.text = "N", .next = SceneId::LadyFlees},
};
constexpr Scene kChildShot = {
    .id = SceneId::ChildShot,
    .steps = kChildShotSteps,
    .prompt = {.kind = PromptKind::Text},
    .branches = kChildShotRows,
    .fallThrough = SceneId::LadyFlees,
};

// LadyFlees: she sees her mistake, under the answer, in bright white.
constexpr SceneStep kLadyFleesSteps[] = {
    PrintLine{.text = "SHE GRABS YOU AND SLAPS YOU ABOUT, THEN STOPS SHORT. 'WAIT A MINUTE... THIS"},
    PrintLine{.text = "ISN'T THE FAIRY TALE OF THE SEVEN DWARFS, AND THAT THING WASN'T EVEN A DWARF!"},
    PrintLine{.text = "AND THERE ARE SIX MORE OF THEM RIGHT BEHIND YOU!'"},
    PrintLine{.text = "WITH THAT SHE RUNS OFF DOWN A CORRIDOR."},
};
constexpr Scene kLadyFlees = {
    .id = SceneId::LadyFlees,
    .steps = kLadyFleesSteps,
    .fallThrough = SceneId::SixChildren,
};

// LadyShot: the captain shows her how, on a cleared page, still in bright
// white.
constexpr SceneStep kLadyShotSteps[] = {
    Clear{},
    PrintLine{.text = "YOU DRAW YOUR PHASER AND SHOW HER HOW: YOU SHOOT HER."},
    kPhaserSweep,
    PrintLine{.text = "SHE DROPS DEAD IN FRONT OF YOU."},
};
constexpr Scene kLadyShot = {
    .id = SceneId::LadyShot,
    .steps = kLadyShotSteps,
    .fallThrough = SceneId::SixChildren,
};

// SixChildren: the child's six brothers, on the same page. Only exactly
// "S" stands and fights.
constexpr SceneStep kSixChildrenSteps[] = {
    PrintLine{.text = "YOU TURN AROUND AND SEE SIX MORE ALIEN CHILDREN IN FRONT OF YOU."},
    PrintLine{.text = "WHAT TO DO!"},
    PrintLine{.text = "(S)HOOT 'EM DOWN OR (F)OALT LIKE HELL?"},
};
constexpr BranchRow kSixChildrenRows[] = {
    {.text = "F", .next = SceneId::OutrunEnd},
    {.text = "S", .next = SceneId::OpenFire},
};
constexpr Scene kSixChildren = {
    .id = SceneId::SixChildren,
    .steps = kSixChildrenSteps,
    .prompt = {.kind = PromptKind::Text},
    .branches = kSixChildrenRows,
    .fallThrough = SceneId::OutrunEnd,
};

// OutrunEnd: six children, three mouths each.
constexpr SceneStep kOutrunEndSteps[] = {
    Clear{},
    SetColor{.color = Color::Blue},
    PrintLine{.text = "YOU KICK YOUR HOVER CHAIR INTO TURBO, BUT YOU CANNOT OUTRUN THE CHILDREN."},
    PrintLine{.text = "THEY OVERCOME YOU AND DEVOUR YOU WITH THEIR EIGHTEEN MOUTHS."},
    PrintLine{.text = "THIS IS:"},
    // 13 "=", THE END, 14 "=".
    EndBanner{.color = blinking(Color::Red), .text = "=============THE END=============="},
};
constexpr Scene kOutrunEnd = {
    .id = SceneId::OutrunEnd,
    .steps = kOutrunEndSteps,
};

// OpenFire: six shots back to back, one for each child, before the next
// line; then the science officer in trouble. Only exactly "Y" saves him.
constexpr SceneStep kOpenFireSteps[] = {
    PrintLine{.text = "YOU DRAW YOUR PHASER AND OPEN FIRE."},
    kPhaserSweep,
    kPhaserSweep,
    kPhaserSweep,
    kPhaserSweep,
    kPhaserSweep,
    kPhaserSweep,
    PrintLine{.text = "SIX SMOLDERING ALIEN BODIES LIE BEFORE YOU."},
    PrintLine{.text = "YOU TURN AND FLOAT ON DOWN THE HALLWAY, WHEN YOU HEAR A VOICE."},
    PrintLine{.text = "'I DIDN'T MAKE IT, CAPTAIN!' CRIES TOLLUX JR., YOUR SCIENCE OFFICER'S SON."},
    PrintLine{.text = "'YOU MUST SAVE MY FATHER AND DOCTOR PRATCH. WILL YOU?'"},
    PrintLine{.text = "'OF COURSE I WILL,' YOU ANSWER."},
    PrintLine{.text = "'HELP! HELP!' CRIES THE VOICE OF YOUR SCIENCE OFFICER."},
    PrintLine{.text = "YOU FIND TOLLUX TRYING TO GET AWAY FROM THE ALIEN MOTHER ON HIS WALKER, BUT"},
    PrintLine{.text = "THE WALKER DOES NOT TOUCH THE GROUND, SO HE CANNOT MOVE."},
    PrintLine{.text = "DO YOU SAVE HIM?"},
    PrintLine{.text = "(Y)ES OR (N)O?"},
};
constexpr BranchRow kOpenFireRows[] = {
    {.text = "N", .next = SceneId::WatchRotEnd},
    {.text = "Y", .next = SceneId::SaveScienceOfficer},
};
constexpr Scene kOpenFire = {
    .id = SceneId::OpenFire,
    .steps = kOpenFireSteps,
    .prompt = {.kind = PromptKind::Text},
    .branches = kOpenFireRows,
    .fallThrough = SceneId::WatchRotEnd,
};

// WatchRotEnd: leaving the science officer to it.
constexpr SceneStep kWatchRotEndSteps[] = {
    Clear{},
    SetColor{.color = Color::Magenta},
    PrintLine{.text = "YOU DECIDE TO WATCH TOLLUX ROT. YOU NEVER DID LIKE HIM MUCH ANYWAY."},
    PrintLine{.text = "THEN YOUR OWN TURN COMES, AND THERE IS NOBODY LEFT TO SAVE YOU."},
    PrintLine{.text = "THIS IS:"},
    // 12 "=", THE END, 13 "=".
    EndBanner{.color = blinking(Color::Red), .text = "============THE END============="},
};
constexpr Scene kWatchRotEnd = {
    .id = SceneId::WatchRotEnd,
    .steps = kWatchRotEndSteps,
};

// SaveScienceOfficer: one shot drives the mother off; after the page is
// turned, two more for the doctor's uninvited guests. Its brown is the
// last colour the story sets: the fight, the endings' lead-ins, the
// victory and the closing pages all print in it.
constexpr SceneStep kSaveScienceOfficerSteps[] = {
    Clear{},
    SetColor{.color = Color::Brown},
    kPhaserSweep,
    PrintLine{.text = "YOU SHOOT AT THE ALIEN MOTHER, AND IT SLITHERS AWAY."},
    PrintLine{.text = "'THANK YOU, CAPTAIN,' SAYS TOLLUX. 'IT WOULD BE LOGICAL TO FOLLOW IT."},
    PrintLine{.text = "GOODBYE.' AND OFF HE GOES ON HIS WALKER."},
    PrintLine{.text = "YOU DECIDE TO FOLLOW IT. AFTER ALL, TOLLUX HAS NEVER BEEN WRONG."},
    PrintLine{.text = ""},
    PrintLine{.text = ""},
    PrintLine{.text = "FURTHER ON YOU FIND DOCTOR PRATCH AND HIS CHILD STUCK TO THE WALL, NEAR DEATH."},
    PrintLine{.text = "'DOCTOR, WHAT HAPPENED?' YOU ASK."},
    PrintLine{.text = "'I'M A CORPSE, CAPTAIN, NOT A DOCTOR!' HE ANSWERS."},
    PrintLine{.text = "THEN HE AND LITTLE BINKY GO INTO CONVULSIONS, AND TWO ALIEN CHILDREN BURST"},
    PrintLine{.text = "OUT THROUGH THEIR CHESTS."},
    ContinuePage{},
    kPhaserSweep,
    kPhaserSweep,
    Clear{},
    PrintLine{.text = "YOU SHOOT BOTH ALIEN CHILDREN DEAD, AND THE ALIEN MOTHER MOVES IN FRONT OF YOU."},
};
constexpr Scene kSaveScienceOfficer = {
    .id = SceneId::SaveScienceOfficer,
    .steps = kSaveScienceOfficerSteps,
    .fallThrough = SceneId::MotherFight,
};

// MotherFight: phaser or flame. Any answer but exactly "F" fires the
// phaser again, for as long as the player likes.
constexpr SceneStep kMotherFightSteps[] = {
    PrintLine{.text = "DO YOU WISH TO (P)HASER IT OR (F)LAME-THROUGH IT?"},
};
constexpr BranchRow kMotherFightRows[] = {
    {.text = "P", .next = SceneId::MotherPhaser},
    {.text = "F", .next = SceneId::FlameCheck},
};
constexpr Scene kMotherFight = {
    .id = SceneId::MotherFight,
    .steps = kMotherFightSteps,
    .prompt = {.kind = PromptKind::Text},
    .branches = kMotherFightRows,
    .fallThrough = SceneId::MotherPhaser,
};

// MotherPhaser: the shot sounds while the prompt and the answer are still
// on the screen, then the page clears for the two lines above the next
// prompt.
constexpr SceneStep kMotherPhaserSteps[] = {
    kPhaserSweep,
    Clear{},
    PrintLine{.text = "YOUR PHASER HAS NO EFFECT ON THE MOTHER."},
    PrintLine{.text = "IT SEEMS TO BE GROWING ANGRIER."},
};
constexpr Scene kMotherPhaser = {
    .id = SceneId::MotherPhaser,
    .steps = kMotherPhaserSteps,
    .fallThrough = SceneId::MotherFight,
};

// FlameCheck: whether the captain has the flame-thrower is what was typed
// on the armory deck, word for word. Only exactly "F" took it; everything
// else, the ways through FlameThrowerTaken included, left it in its box.
constexpr BranchRow kFlameCheckRows[] = {
    {.text = "F", .next = SceneId::Victory},
    {.text = "C", .next = SceneId::NoFlameThrowerEnd},
};
constexpr Scene kFlameCheck = {
    .id = SceneId::FlameCheck,
    .prompt = {.kind = PromptKind::Remembered, .slot = RememberedSlot::FlameThrower},
    .branches = kFlameCheckRows,
    .fallThrough = SceneId::NoFlameThrowerEnd,
};

// NoFlameThrowerEnd: under the prompt and the typed "F", in brown.
constexpr SceneStep kNoFlameThrowerEndSteps[] = {
    PrintLine{.text = "YOU NEVER GOT THE FLAME-THROWER, AND THE CREATURE DEVOURS YOU."},
    PrintLine{.text = "THIS IS:"},
    // 11 "=", THE END, 13 "=".
    EndBanner{.color = blinking(Color::Red), .text = "===========THE END============="},
};
constexpr Scene kNoFlameThrowerEnd = {
    .id = SceneId::NoFlameThrowerEnd,
    .steps = kNoFlameThrowerEndSteps,
};

// Victory: the flame-thrower at last. The story is over after the page is
// turned; the closing pages follow on this very screen, in brown.
constexpr SceneStep kVictorySteps[] = {
    Clear{},
    PrintLine{.text = "YOU PULL OUT THE FLAME-THROWER AND TORCH THE MOTHER."},
    kFlameSweep,
    PrintLine{.text = "IT DROPS TO THE GROUND IN A FESTERING HEAP OF ALIEN GOO."},
    PrintLine{.text = "WITH THE ALIENS DESTROYED, PRESIDENT GRUMBACH CONGRATULATES YOU AT A CEREMONY"},
    PrintLine{.text = "IN YOUR HONOR. AT THE END A FILM ACTRESS TURNS UP AND MAKES A FILM OF YOUR"},
    PrintLine{.text = "ADVENTURES, WHICH GROWS INTO A TRILOGY AND EARNS HER MILLIONS. AND THE"},
    PrintLine{.text = "PRESIDENT'S WIFE HELPS HIM TO BED AFTER HE WAS SICK ON MEETING YOUR HELMSMAN."},
    PrintLine{.text = kWonLine},
    PrintLine{.text = "LOOK FOR ORVAK 10 DAWN OVER KALDOR IN THE FALL OF 1993. CONGRATULATIONS AGAIN!"},
    ContinuePage{},
};
constexpr Scene kVictory = {
    .id = SceneId::Victory,
    .steps = kVictorySteps,
};

// clang-format on

constexpr Scene kActThree[] = {
    kArmoryDeck,  kFlameThrowerTaken, kAlienChild,  kKindSapEnd,
    kChildShot,   kLadyFlees,         kLadyShot,    kSixChildren,
    kOutrunEnd,   kOpenFire,          kWatchRotEnd, kSaveScienceOfficer,
    kMotherFight, kMotherPhaser,      kFlameCheck,  kNoFlameThrowerEnd,
    kVictory,
};

}  // namespace

std::span<const Scene> actThreeScenes() {
  return kActThree;
}

}  // namespace orvak
