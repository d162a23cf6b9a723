#include "story/ActOne.h"

#include <string_view>

#include "platform/core/Color.h"

namespace orvak {

namespace {

// Being devoured and being overrun end under the same short banner.
constexpr std::string_view kShortEndBanner = "-----------THE END-----------";

// Lines longer than a row are one print each; the screen wraps them at 80
// columns. Where a wrap would split a word, extra blanks pad the row out so
// that the next word starts the next row.

// clang-format off

// Transmission: the story's first scene, entered with the briefing page on
// the screen. Only exactly "N" leaves the call unanswered.
constexpr SceneStep kTransmissionSteps[] = {
    Clear{},
    SetColor{.color = Color::BrightWhite},
    // 129 characters: the row ends on the blank after "HOUR,".
    PrintLine{.text = "YOU HAVE BEEN FLOATING AROUND THE BRIDGE IN YOUR HOVER CHAIR FOR ABOUT AN HOUR, WHEN THE COMMUNICATIONS OFFICER TURNS TOWARD YOU."},
    PrintLine{.text = "'CAPTAIN, A TRANSMISSION IS COMING IN,' SHE REPORTS."},
    PrintLine{.text = "DO YOU WISH TO ANSWER THE CALL?"},
    PrintLine{.text = "TYPE (Y)ES OR (N)O"},
};
constexpr BranchRow kTransmissionRows[] = {
    {.text = "Y", .next = SceneId::RestrictedSector},
    {.text = "N", .next = SceneId::UnansweredCallEnd},
};
constexpr Scene kTransmission = {
    .id = SceneId::Transmission,
    .steps = kTransmissionSteps,
    .prompt = {.kind = PromptKind::Text},
    .branches = kTransmissionRows,
    .fallThrough = SceneId::RestrictedSector,
};

// UnansweredCallEnd: the call goes unanswered and the aliens move in.
constexpr SceneStep kUnansweredCallEndSteps[] = {
    Clear{},
    SetColor{.color = Color::Yellow},
    // 172 characters: two full rows, each ending on a blank, and the
    // lead-in "THIS IS....." alone on the third.
    PrintLine{.text = "SINCE NOBODY ANSWERS THE CALL, ALIENS SOON TAKE OVER THE SHIP. THEY PLANT THEIR EGGS IN YOUR CREW AND BREED THEIR YOUNG IN THE BODIES. WHAT A WAY TO GO, AND SO THIS IS....."},
    // 28 "-", THE END, 32 "-".
    EndBanner{.color = blinking(Color::Red), .text = "----------------------------THE END--------------------------------"},
};
constexpr Scene kUnansweredCallEnd = {
    .id = SceneId::UnansweredCallEnd,
    .steps = kUnansweredCallEndSteps,
};

// RestrictedSector: the blinking warning and the message about sector
// 7-58QK, the code that the private message asks for on the decks. Only
// exactly "V" ventures further.
constexpr SceneStep kRestrictedSectorSteps[] = {
    Clear{},
    SetColor{.color = Color::Brown},
    PrintLine{.text = "THE SCREEN ON THE MAIN CONSOLE LIGHTS UP AND SHOWS A MESSAGE:"},
    SetColor{.color = blinking(Color::Red)},
    PrintLine{.text = "'-------WARRING, WARRNING!_______'"},
    SetColor{.color = Color::LightGrey},
    // 196 characters: two blanks after the 78th character and six after
    // the 155th, so both wraps fall in a run of blanks.
    PrintLine{.text = "'CAPTAIN, YOUR SHIP HAS ENTERED A RESTRICTED AREA. SECTOR 7-58QK IS RESTRICTED  AND HIGHLY DANGEROUS. ALL SHIPS THAT PASS THE SHIELD CONVEYOR CANNOT LEAVE.      YOU MUST EXIT THIS SECTOR AT ONCE.'"},
    SetColor{.color = Color::Yellow},
    PrintLine{.text = "DO YOU WISH TO EXIT THE SECTOR 7-58QK, OR VENTURE FURTHER?"},
    PrintLine{.text = "TYPE (E)XIT OR (V)ENTURE"},
};
constexpr BranchRow kRestrictedSectorRows[] = {
    {.text = "E", .next = SceneId::ReversedEnd},
    {.text = "V", .next = SceneId::Boarding},
};
constexpr Scene kRestrictedSector = {
    .id = SceneId::RestrictedSector,
    .steps = kRestrictedSectorSteps,
    .prompt = {.kind = PromptKind::Text},
    .branches = kRestrictedSectorRows,
    .fallThrough = SceneId::ReversedEnd,
};

// ReversedEnd: backing out wrecks the ship on the force shield. The one
// ending with neither lead-in nor banner.
constexpr SceneStep kReversedEndSteps[] = {
    Clear{},
    SetColor{.color = Color::LightBlue},
    // 240 characters, exactly three full rows: three blanks after the 78th
    // character close the first row and open the second; the second row
    // ends on a blank of its own.
    PrintLine{.text = "YOU THROW THE SHIP INTO REVERSE AND BACK STRAIGHT INTO THE LASER FORCE SHIELD.   THE STARSHIP IS WRECKED. WHEN THE TOW SHIP ARRIVES, TWELVE YEARS LATER, ALL IT FINDS IS THE SHIP'S DOCTOR, THE LAST SURVIVOR, WITH HIS BEARD DOWN TO HIS KNEES."},
    EndProgram{},
};
constexpr Scene kReversedEnd = {
    .id = SceneId::ReversedEnd,
    .steps = kReversedEndSteps,
};

// Boarding: past the shield after all, and someone has beamed aboard. Only
// exactly "Y" goes to look.
constexpr SceneStep kBoardingSteps[] = {
    Clear{},
    SetColor{.color = Color::LightGreen},
    PrintLine{.text = "YOU KEEP TO YOUR COURSE, ONLY TO FIND THAT THE SHIP HAD ALREADY PASSED"},
    PrintLine{.text = "THROUGH THE LASER FORCE SHIELD FIVE MINUTES BEFORE THE MESSAGE PLAYED."},
    PrintLine{.text = "THE SHIP IS STRANGELY QUIET."},
    PrintLine{.text = ""},
    PrintLine{.text = ""},
    PrintLine{.text = "SUDDENLY A BEEPING FROM THE CONTROL DECK BREAKS THE SILENCE."},
    PrintLine{.text = "'CAPTAIN, THE COMPUTER SAYS SOMEONE HAS BEAMED ABOARD,' SHE REPORTS."},
    PrintLine{.text = "'MAYBE YOU SHOULD TAKE A LOOK,' SHE SUGGESTS."},
    PrintLine{.text = "DO YOU WISH TO LOOK?"},
    PrintLine{.text = "(Y)ES OR (N)O"},
};
constexpr BranchRow kBoardingRows[] = {
    {.text = "N", .next = SceneId::DevouredEnd},
    {.text = "Y", .next = SceneId::RedAlert},
};
constexpr Scene kBoarding = {
    .id = SceneId::Boarding,
    .steps = kBoardingSteps,
    .prompt = {.kind = PromptKind::Text},
    .branches = kBoardingRows,
    .fallThrough = SceneId::DevouredEnd,
};

// DevouredEnd: whoever beamed aboard comes to the captain instead. The
// lead-in is split: "THIS" ends the narration and "IS:" stands alone.
constexpr SceneStep kDevouredEndSteps[] = {
    Clear{},
    SetColor{.color = Color::LightCyan},
    PrintLine{.text = "THE CONSOLE STOPS BEEPING, AND THE DOORS OF THE ELEVATOR SLIDE OPEN."},
    PrintLine{.text = "OUT OF IT HOBBLES YOUR SCIENCE OFFICER, TOLLUX, ON A PAIR OF CRUTCHES."},
    PrintLine{.text = "HE DROPS TO THE FLOOR RIGHT IN FRONT OF YOUR HOVER CHAIR."},
    PrintLine{.text = "DOCTOR PRATCH EXAMINES HIM AND SAYS: 'HE'S DYING, CAPTAIN.'"},
    PrintLine{.text = "'HIGHLY IMPROBABLE,' SAYS TOLLUX, AS HIS STOMACH BEGINS TO SHAKE."},
    PrintLine{.text = "AN ALIEN RIPS OUT THROUGH HIS CHEST AND DEVOURS THE WHOLE CREW, AND THIS"},
    PrintLine{.text = "IS:"},
    EndBanner{.color = blinking(Color::Red), .text = kShortEndBanner},
};
constexpr Scene kDevouredEnd = {
    .id = SceneId::DevouredEnd,
    .steps = kDevouredEndSteps,
};

// RedAlert: the console picture, then what it reads. Only exactly "Y" sets
// the alert.
constexpr SceneStep kRedAlertSteps[] = {
    // The interlude clears, shows the console for the pause and comes back
    // to the text mode in light grey.
    ShowPicture{.picture = ScenePicture::Console},
    SetColor{.color = Color::LightRed},
    PrintLine{.text = ""},
    PrintLine{.text = ""},
    PrintLine{.text = "THE CONSOLE READS: 'A GROUP OF TWELVE CREATURES WAS ACCIDENTALLY PICKED UP"},
    PrintLine{.text = "BY THE SHIP'S COMPUTERS ON DECK THREE. A RED ALERT IS SUGGESTED UNTIL THEY"},
    PrintLine{.text = "ARE LOCATED AND CONTAINED.'"},
    PrintLine{.text = "DO YOU WISH TO SET THE SHIP ON RED ALERT?"},
    PrintLine{.text = "(Y)ES OR (N)O?"},
};
constexpr BranchRow kRedAlertRows[] = {
    {.text = "Y", .next = SceneId::Elevator},
    {.text = "N", .next = SceneId::OverRunEnd},
};
constexpr Scene kRedAlert = {
    .id = SceneId::RedAlert,
    .steps = kRedAlertSteps,
    .prompt = {.kind = PromptKind::Text},
    .branches = kRedAlertRows,
    .fallThrough = SceneId::OverRunEnd,
};

// OverRunEnd: no red alert, and the twelve creatures have their way.
constexpr SceneStep kOverRunEndSteps[] = {
    Clear{},
    SetColor{.color = Color::LightMagenta},
    PrintLine{.text = "YOU DECIDE AGAINST A RED ALERT. WITHIN AN HOUR YOUR SHIP IS OVERRUN BY"},
    PrintLine{.text = "ALIENS WITH THREE MOUTHS EACH, AND THIS IS:"},
    EndBanner{.color = blinking(Color::Red), .text = kShortEndBanner},
};
constexpr Scene kOverRunEnd = {
    .id = SceneId::OverRunEnd,
    .steps = kOverRunEndSteps,
};

// Elevator: the first deck question and the way off the bridge. Light
// magenta stays in force into the decks. Floor 1, the bridge itself, is not on
// offer: it falls through to the cafeteria like any unlisted number.
constexpr SceneStep kElevatorSteps[] = {
    Clear{},
    SetColor{.color = Color::LightMagenta},
    PrintLine{.text = "YOU PRESS THE BUTTON, AND THE SHIP GOES TO RED ALERT."},
    PrintLine{.text = "TO BE ON THE SAFE SIDE, YOU FLOAT OVER TO THE ELEVATOR AND IN."},
    PrintLine{.text = "WHAT FLOOR DO YOU WISH TO GO TO?"},
    PrintLine{.text = "FLOOR 2, 3, 4, OR 5?"},
};
constexpr BranchRow kElevatorRows[] = {
    {.number = 2, .next = SceneId::Cafeteria},
    {.number = 3, .next = SceneId::ArmoryDeck},
    {.number = 4, .next = SceneId::EngineRoom},
    {.number = 5, .next = SceneId::Quarters},  // printed below, no clear
};
constexpr Scene kElevator = {
    .id = SceneId::Elevator,
    .steps = kElevatorSteps,
    .prompt = {.kind = PromptKind::Number},
    .branches = kElevatorRows,
    .fallThrough = SceneId::Cafeteria,
};

// clang-format on

constexpr Scene kActOne[] = {
    kTransmission, kUnansweredCallEnd, kRestrictedSector,
    kReversedEnd,  kBoarding,          kDevouredEnd,
    kRedAlert,     kOverRunEnd,        kElevator,
};

}  // namespace

std::span<const Scene> actOneScenes() {
  return kActOne;
}

}  // namespace orvak
