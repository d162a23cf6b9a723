#include "story/ActTwo.h"

#include <string_view>

#include "platform/core/Color.h"

namespace orvak {

namespace {

// The engine room's echo frame around the speed the player typed. The
// prefix leaves 28 columns on its row: an answer of up to 20 characters
// keeps the whole echo on one row, up to 28 pushes the suffix onto the next
// row, and a longer one starts the next row itself.
constexpr std::string_view kEngineEchoPrefix =
    "'AYE! CAPT'N, THE SHIP'S ENGINES ARE NOW RUNNING AT ";
constexpr std::string_view kEngineEchoSuffix = " SPEED.'";
static_assert(kEngineEchoPrefix.size() == 52);
static_assert(kEngineEchoSuffix.size() == 8);

// Every narration line of the decks is shorter than a row: none wraps.

// The floor map. Whichever deck prompt asks, a floor leads to the same
// deck: 1 the bridge, 2 the cafeteria, 3 the armory deck, 4 the engine
// room, 5 the quarters (never with a clear on the way). Each prompt offers
// the floors other than its own, tests them in its own order and sends any
// other number its own way.

// clang-format off

// Cafeteria: the menu robot's three dishes. Brown is set after the
// option line, so the "? " and the answer, the meal and everything after it
// are brown until a later scene sets a colour of its own.
constexpr SceneStep kCafeteriaSteps[] = {
    Clear{},
    SetColor{.color = Color::Yellow},
    PrintLine{.text = "THE ELEVATOR HUMS TO A STOP AT FLOOR TWO, AND THE DOOR WHINES OPEN."},
    PrintLine{.text = "THIS IS THE STARSHIP'S CAFETERIA, FULL OF THE HUSTLE AND BUSTLE OF HUNGRY CREW."},
    PrintLine{.text = "YOU FLOAT INTO LINE TO SEE WHAT THE SLOP OF THE DAY IS."},
    // The robot's quote runs on through the menu; the option line closes it.
    PrintLine{.text = "THE TALKING MENU ROBOT GREETS YOU: 'GOOD DAY, CAPTAIN. TODAY WE HAVE:"},
    SetColor{.color = Color::BrightWhite},
    PrintLine{.text = "FISH FALLET"},
    PrintLine{.text = "CHICKEN SOUP"},
    PrintLine{.text = "AND BEEF STAKE."},
    PrintLine{.text = "WHAT WOULD YOU LIKE?"},
    PrintLine{.text = "(F)ISH, (C)HIKEN, OR (B)EEF?'"},
    SetColor{.color = Color::Brown},
};
constexpr BranchRow kCafeteriaRows[] = {
    {.text = "F", .next = SceneId::FishMeal},
    {.text = "C", .next = SceneId::SoupMeal},
    {.text = "B", .next = SceneId::BeefMeal},
};
constexpr Scene kCafeteria = {
    .id = SceneId::Cafeteria,
    .steps = kCafeteriaSteps,
    .prompt = {.kind = PromptKind::Text},
    .branches = kCafeteriaRows,
    .fallThrough = SceneId::FishMeal,
};

// The three meals, each on a cleared page in the cafeteria's brown.
constexpr SceneStep kFishMealSteps[] = {
    Clear{},
    PrintLine{.text = "THE FISH FILLET TASTES LIKE RUBBER, AND IT IS JUST AS CHEWY."},
};
constexpr Scene kFishMeal = {
    .id = SceneId::FishMeal,
    .steps = kFishMealSteps,
    .fallThrough = SceneId::AfterMeal,
};

constexpr SceneStep kSoupMealSteps[] = {
    Clear{},
    PrintLine{.text = "THE CHICKEN SOUP TASTES LIKE THE URINE OF SOME BEAST, AND IT LOOKS LIKE"},
    PrintLine{.text = "RADIATOR FLUID."},
};
constexpr Scene kSoupMeal = {
    .id = SceneId::SoupMeal,
    .steps = kSoupMealSteps,
    .fallThrough = SceneId::AfterMeal,
};

constexpr SceneStep kBeefMealSteps[] = {
    Clear{},
    PrintLine{.text = "THE BEEF STEAK IS BLOODY AND RAW. IT TASTES LIKE THE TOE JAM OF AN ALIEN RACE."},
};
constexpr Scene kBeefMeal = {
    .id = SceneId::BeefMeal,
    .steps = kBeefMealSteps,
    .fallThrough = SceneId::AfterMeal,
};

// AfterMeal: back into the elevator, under the meal's line and still in
// brown. Floor 2, where the captain is, is not offered: a 2 falls through
// to the armory deck like any unlisted number.
constexpr SceneStep kAfterMealSteps[] = {
    PrintLine{.text = "AFTER A LESS THAN ENJOYABLE MEAL, DURING WHICH YOU MAY HAVE LOST YOUR UPPER"},
    PrintLine{.text = "SET OF DENTURES, AND A GLASS OF ANTACID FOR YOUR UPSET STOMACH, YOU BOARD"},
    PrintLine{.text = "THE ELEVATOR."},
    PrintLine{.text = "YOU ELEVATOR DOORS WHINE CLOSED. WHICH FLOOR?"},
    PrintLine{.text = "FLOOR 1, 3, 4, OR 5?"},
};
constexpr BranchRow kAfterMealRows[] = {
    {.number = 1, .next = SceneId::BridgeReturn},
    {.number = 3, .next = SceneId::ArmoryDeck},
    {.number = 4, .next = SceneId::EngineRoom},
    {.number = 5, .next = SceneId::Quarters},
};
constexpr Scene kAfterMeal = {
    .id = SceneId::AfterMeal,
    .steps = kAfterMealSteps,
    .prompt = {.kind = PromptKind::Number},
    .branches = kAfterMealRows,
    .fallThrough = SceneId::ArmoryDeck,
};

// EngineRoom: the chief engineer asks for a speed, takes whatever the
// captain says and repeats it back inside his own words. The colour comes
// before the clear.
constexpr SceneStep kEngineRoomSteps[] = {
    SetColor{.color = Color::LightGrey},
    Clear{},
    PrintLine{.text = "THE ELEVATOR WHINES OPEN INTO THE ENGINE ROOM."},
    PrintLine{.text = "YOUR CHIEF ENGINEER, DRUMLOCH, HOBBLES UP TO YOU."},
    // His question runs on into the next line.
    PrintLine{.text = "'CAPT'N, THE SHIP'S ENGINES ARE RUNNING AT HALF POWER. AT WHAT SPEED"},
    PrintLine{.text = "WOULD YOU LIKE THE ENGINES TO RUN AT? HALF OR FULL SPEED?'"},
    // Any text will do, the empty line too; nothing is tested on it.
    ReadInto{.slot = RememberedSlot::EngineSpeed},
    Clear{},
    EchoAnswer{.prefix = kEngineEchoPrefix, .slot = RememberedSlot::EngineSpeed, .suffix = kEngineEchoSuffix},
    PrintLine{.text = "THERE IS NOTHING ELSE OF IMPORTANCE HERE, SO YOU TURN AROUND AND FLOAT ONTO"},
    PrintLine{.text = "THE ELEVATOR. ITS DOORS WHINE SHUT BEHIND YOU."},
    PrintLine{.text = "WHICH FLOOR?"},
    PrintLine{.text = "1, 2, 3, OR 5?"},
};
constexpr BranchRow kEngineRoomRows[] = {
    {.number = 1, .next = SceneId::BridgeReturn},
    {.number = 3, .next = SceneId::ArmoryDeck},
    {.number = 2, .next = SceneId::Cafeteria},
    {.number = 5, .next = SceneId::Quarters},  // under the engine room's text
};
constexpr Scene kEngineRoom = {
    .id = SceneId::EngineRoom,
    .steps = kEngineRoomSteps,
    .prompt = {.kind = PromptKind::Number},
    .branches = kEngineRoomRows,
    // Any other number also reaches the quarters, but on a cleared page.
    .fallThrough = SceneId::QuartersCleared,
};

// QuartersCleared: the engine room's other way into the quarters.
constexpr SceneStep kQuartersClearedSteps[] = {
    Clear{},
};
constexpr Scene kQuartersCleared = {
    .id = SceneId::QuartersCleared,
    .steps = kQuartersClearedSteps,
    .fallThrough = SceneId::Quarters,
};

// Quarters: nothing happens here. The text mode is already in force on
// every way in, so the mode step keeps the page, the colour and the cursor:
// the lines follow whatever the deck before left on the screen, in its
// colour.
constexpr SceneStep kQuartersSteps[] = {
    SetMode{.mode = ScreenMode::TextMode},
    PrintLine{.text = "THE ELEVATOR COMES TO A STOP ON THE FIFTH FLOOR, AND THE DOORS OPEN."},
    PrintLine{.text = "YOU FLOAT INTO YOUR PERSONAL QUARTERS. THEY ARE EMPTY AND QUIET."},
    PrintLine{.text = "SEEING NOTHING OF INTEREST, YOU REBOARD THE ELEVATOR."},
    PrintLine{.text = "WHICH FLOOR?"},
    PrintLine{.text = "1, 2, 3, OR 4?"},
};
constexpr BranchRow kQuartersRows[] = {
    {.number = 1, .next = SceneId::BridgeReturn},
    {.number = 3, .next = SceneId::ArmoryDeck},
    {.number = 2, .next = SceneId::Cafeteria},
    {.number = 4, .next = SceneId::EngineRoom},
};
constexpr Scene kQuarters = {
    .id = SceneId::Quarters,
    .steps = kQuartersSteps,
    .prompt = {.kind = PromptKind::Number},
    .branches = kQuartersRows,
    .fallThrough = SceneId::BridgeReturn,
};

// BridgeReturn: back on the bridge, with a message waiting every time.
// Only exactly "N" leaves it unanswered.
constexpr SceneStep kBridgeReturnSteps[] = {
    Clear{},
    SetColor{.color = Color::Yellow},
    PrintLine{.text = "THE ELEVATOR OPENS BACK ONTO THE BRIDGE AND WHINES SHUT BEHIND YOU."},
    PrintLine{.text = "THE COMMUNICATIONS OFFICER GREETS YOU: 'CAPTAIN, THERE IS A MESSAGE FOR YOU.'"},
    PrintLine{.text = "DO YOU WISH TO ANSWER THE MESSAGE?"},
    PrintLine{.text = "(Y)ES OR (N)O"},
};
constexpr BranchRow kBridgeReturnRows[] = {
    {.text = "N", .next = SceneId::BridgeIdle},
    {.text = "Y", .next = SceneId::SectorChallenge},
};
constexpr Scene kBridgeReturn = {
    .id = SceneId::BridgeReturn,
    .steps = kBridgeReturnSteps,
    .prompt = {.kind = PromptKind::Text},
    .branches = kBridgeReturnRows,
    .fallThrough = SceneId::SectorChallenge,
};

// SectorChallenge: the private message asks for the captain's sector. The
// picture leaves the graphics mode on with the cursor at row 8, column 14,
// so the answer is typed inside the frame. Only the code of the warning on
// the bridge, exactly, brings the President.
constexpr SceneStep kSectorChallengeSteps[] = {
    ShowPicture{.picture = ScenePicture::MessageScreen},
};
constexpr BranchRow kSectorChallengeRows[] = {
    {.text = "7-58QK", .next = SceneId::PresidentCall},
};
constexpr Scene kSectorChallenge = {
    .id = SceneId::SectorChallenge,
    .steps = kSectorChallengeSteps,
    .prompt = {.kind = PromptKind::Text},
    .branches = kSectorChallengeRows,
    .fallThrough = SceneId::SelfDestructEnd,
};

// SelfDestructEnd: the wrong sector. The switch back to the text mode sets
// light grey for the message; the banner blinks magenta, not red.
constexpr SceneStep kSelfDestructEndSteps[] = {
    Clear{},
    SetMode{.mode = ScreenMode::TextMode},
    PrintLine{.text = "        'THIS TRANSMISSION IS RESTRICTED. INTRUDER, YOUR SHIP WILL NOW"},
    PrintLine{.text = "        SELF-DESTRUCT IN FIVE SECONDS.'"},
    SetColor{.color = blinking(Color::Red)},
    PrintLine{.text = "5, 4, 3, 2, 1, 0"},
    SetColor{.color = Color::LightGrey},
    PrintLine{.text = "THE SHIP SELF-DESTRUCTS AND BLOWS YOU TO OBLIVION, AND THIS IS:"},
    // 16 "=", THE END, 18 "=".
    EndBanner{.color = blinking(Color::Magenta), .text = "================THE END=================="},
};
constexpr Scene kSelfDestructEnd = {
    .id = SceneId::SelfDestructEnd,
    .steps = kSelfDestructEndSteps,
};

// PresidentCall: the right sector. Back in the text mode, in the light grey
// of the switch.
constexpr SceneStep kPresidentCallSteps[] = {
    Clear{},
    SetMode{.mode = ScreenMode::TextMode},
    PrintLine{.text = "'GREETINGS, CAPTAIN KESTLE. THIS IS PRESIDENT GRUMBACH OF THE UNITED STATES."},
    PrintLine{.text = "YOU ARE OUR ONLY HOPE. SOME SUGGESTED THAT WE SEND YOU REINFORCEMENTS, BUT I"},
    PrintLine{.text = "SAID NO: WE CANNOT SPARE A SINGLE SHIP. YOU ARE OUR ONLY HOPE, CAPTAIN."},
    PrintLine{.text = "CALL ME WHEN YOU ARE DONE.'"},
};
constexpr Scene kPresidentCall = {
    .id = SceneId::PresidentCall,
    .steps = kPresidentCallSteps,
    .fallThrough = SceneId::BridgeIdle,  // below the President's words
};

// BridgeIdle: back into the elevator, under the bridge text (yellow) or
// under the President's words (light grey); it sets no colour of its own. A
// floor it does not offer ends the program without a word.
constexpr SceneStep kBridgeIdleSteps[] = {
    PrintLine{.text = "SEEING NOTHING ELSE OF INTEREST, YOU REBOARD THE ELEVATOR."},
    PrintLine{.text = "WHICH FLOOR?"},
    PrintLine{.text = "2, 3, 4, OR 5?"},
};
constexpr BranchRow kBridgeIdleRows[] = {
    {.number = 4, .next = SceneId::EngineRoom},
    {.number = 3, .next = SceneId::ArmoryDeck},
    {.number = 2, .next = SceneId::Cafeteria},
    {.number = 5, .next = SceneId::Quarters},
};
constexpr Scene kBridgeIdle = {
    .id = SceneId::BridgeIdle,
    .steps = kBridgeIdleSteps,
    .prompt = {.kind = PromptKind::Number},
    .branches = kBridgeIdleRows,
    .fallThrough = SceneId::SilentExit,
};

// SilentExit: the prompt and the typed number stay as the last things on
// the screen.
constexpr SceneStep kSilentExitSteps[] = {
    EndProgram{},
};
constexpr Scene kSilentExit = {
    .id = SceneId::SilentExit,
    .steps = kSilentExitSteps,
};

// clang-format on

constexpr Scene kActTwo[] = {
    kCafeteria,    kFishMeal,        kSoupMeal,        kBeefMeal,
    kAfterMeal,    kEngineRoom,      kQuartersCleared, kQuarters,
    kBridgeReturn, kSectorChallenge, kSelfDestructEnd, kPresidentCall,
    kBridgeIdle,   kSilentExit,
};

}  // namespace

std::span<const Scene> actTwoScenes() {
  return kActTwo;
}

}  // namespace orvak
