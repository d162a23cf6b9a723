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
    {.op = StepOp::Clear},
    {.op = StepOp::SetColor, .color = Color::BrightWhite},
    // 129 characters: the row ends on the blank after "HOUR,".
    {.op = StepOp::PrintLine, .text = "YOU HAVE BEEN FLOATING AROUND THE BRIDGE IN YOUR HOVER CHAIR FOR ABOUT AN HOUR, WHEN THE COMMUNICATIONS OFFICER TURNS TOWARD YOU."},
    {.op = StepOp::PrintLine, .text = "'CAPTAIN, A TRANSMISSION IS COMING IN,' SHE REPORTS."},
    {.op = StepOp::PrintLine, .text = "DO YOU WISH TO ANSWER THE CALL?"},
    {.op = StepOp::PrintLine, .text = "TYPE (Y)ES OR (N)O"},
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
    {.op = StepOp::Clear},
    {.op = StepOp::SetColor, .color = Color::Yellow},
    // 172 characters: two full rows, each ending on a blank, and the
    // lead-in "THIS IS....." alone on the third.
    {.op = StepOp::PrintLine, .text = "SINCE NOBODY ANSWERS THE CALL, ALIENS SOON TAKE OVER THE SHIP. THEY PLANT THEIR EGGS IN YOUR CREW AND BREED THEIR YOUNG IN THE BODIES. WHAT A WAY TO GO, AND SO THIS IS....."},
    // 28 "-", THE END, 32 "-".
    {.op = StepOp::EndBanner, .color = blinking(Color::Red), .text = "----------------------------THE END--------------------------------"},
};
constexpr Scene kUnansweredCallEnd = {
    .id = SceneId::UnansweredCallEnd,
    .steps = kUnansweredCallEndSteps,
};

// RestrictedSector: the blinking warning and the message about sector
// 7-58QK, the code that the private message asks for on the decks. Only
// exactly "V" ventures further.
constexpr SceneStep kRestrictedSectorSteps[] = {
    {.op = StepOp::Clear},
    {.op = StepOp::SetColor, .color = Color::Brown},
    {.op = StepOp::PrintLine, .text = "THE SCREEN ON THE MAIN CONSOLE LIGHTS UP AND SHOWS A MESSAGE:"},
    {.op = StepOp::SetColor, .color = blinking(Color::Red)},
    {.op = StepOp::PrintLine, .text = "'-------WARRING, WARRNING!_______'"},
    {.op = StepOp::SetColor, .color = Color::LightGrey},
    // 196 characters: two blanks after the 78th character and six after
    // the 155th, so both wraps fall in a run of blanks.
    {.op = StepOp::PrintLine, .text = "'CAPTAIN, YOUR SHIP HAS ENTERED A RESTRICTED AREA. SECTOR 7-58QK IS RESTRICTED  AND HIGHLY DANGEROUS. ALL SHIPS THAT PASS THE SHIELD CONVEYOR CANNOT LEAVE.      YOU MUST EXIT THIS SECTOR AT ONCE.'"},
    {.op = StepOp::SetColor, .color = Color::Yellow},
    {.op = StepOp::PrintLine, .text = "DO YOU WISH TO EXIT THE SECTOR 7-58QK, OR VENTURE FURTHER?"},
    {.op = StepOp::PrintLine, .text = "TYPE (E)XIT OR (V)ENTURE"},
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
    {.op = StepOp::Clear},
    {.op = StepOp::SetColor, .color = Color::LightBlue},
    // 240 characters, exactly three full rows: three blanks after the 78th
    // character close the first row and open the second; the second row
    // ends on a blank of its own.
    {.op = StepOp::PrintLine, .text = "YOU THROW THE SHIP INTO REVERSE AND BACK STRAIGHT INTO THE LASER FORCE SHIELD.   THE STARSHIP IS WRECKED. WHEN THE TOW SHIP ARRIVES, TWELVE YEARS LATER, ALL IT FINDS IS THE SHIP'S DOCTOR, THE LAST SURVIVOR, WITH HIS BEARD DOWN TO HIS KNEES."},
    {.op = StepOp::EndProgram},
};
constexpr Scene kReversedEnd = {
    .id = SceneId::ReversedEnd,
    .steps = kReversedEndSteps,
};

// Boarding: past the shield after all, and someone has beamed aboard. Only
// exactly "Y" goes to look.
constexpr SceneStep kBoardingSteps[] = {
    {.op = StepOp::Clear},
    {.op = StepOp::SetColor, .color = Color::LightGreen},
    {.op = StepOp::PrintLine, .text = "YOU KEEP TO YOUR COURSE, ONLY TO FIND THAT THE SHIP HAD ALREADY PASSED"},
    {.op = StepOp::PrintLine, .text = "THROUGH THE LASER FORCE SHIELD FIVE MINUTES BEFORE THE MESSAGE PLAYED."},
    {.op = StepOp::PrintLine, .text = "THE SHIP IS STRANGELY QUIET."},
    {.op = StepOp::PrintLine, .text = ""},
    {.op = StepOp::PrintLine, .text = ""},
    {.op = StepOp::PrintLine, .text = "SUDDENLY A BEEPING FROM THE CONTROL DECK BREAKS THE SILENCE."},
    {.op = StepOp::PrintLine, .text = "'CAPTAIN, THE COMPUTER SAYS SOMEONE HAS BEAMED ABOARD,' SHE REPORTS."},
    {.op = StepOp::PrintLine, .text = "'MAYBE YOU SHOULD TAKE A LOOK,' SHE SUGGESTS."},
    {.op = StepOp::PrintLine, .text = "DO YOU WISH TO LOOK?"},
    {.op = StepOp::PrintLine, .text = "(Y)ES OR (N)O"},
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
    {.op = StepOp::Clear},
    {.op = StepOp::SetColor, .color = Color::LightCyan},
    {.op = StepOp::PrintLine, .text = "THE CONSOLE STOPS BEEPING, AND THE DOORS OF THE ELEVATOR SLIDE OPEN."},
    {.op = StepOp::PrintLine, .text = "OUT OF IT HOBBLES YOUR SCIENCE OFFICER, TOLLUX, ON A PAIR OF CRUTCHES."},
    {.op = StepOp::PrintLine, .text = "HE DROPS TO THE FLOOR RIGHT IN FRONT OF YOUR HOVER CHAIR."},
    {.op = StepOp::PrintLine, .text = "DOCTOR PRATCH EXAMINES HIM AND SAYS: 'HE'S DYING, CAPTAIN.'"},
    {.op = StepOp::PrintLine, .text = "'HIGHLY IMPROBABLE,' SAYS TOLLUX, AS HIS STOMACH BEGINS TO SHAKE."},
    {.op = StepOp::PrintLine, .text = "AN ALIEN RIPS OUT THROUGH HIS CHEST AND DEVOURS THE WHOLE CREW, AND THIS"},
    {.op = StepOp::PrintLine, .text = "IS:"},
    {.op = StepOp::EndBanner, .color = blinking(Color::Red), .text = kShortEndBanner},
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
    {.op = StepOp::ShowPicture, .picture = ScenePicture::Console},
    {.op = StepOp::SetColor, .color = Color::LightRed},
    {.op = StepOp::PrintLine, .text = ""},
    {.op = StepOp::PrintLine, .text = ""},
    {.op = StepOp::PrintLine, .text = "THE CONSOLE READS: 'A GROUP OF TWELVE CREATURES WAS ACCIDENTALLY PICKED UP"},
    {.op = StepOp::PrintLine, .text = "BY THE SHIP'S COMPUTERS ON DECK THREE. A RED ALERT IS SUGGESTED UNTIL THEY"},
    {.op = StepOp::PrintLine, .text = "ARE LOCATED AND CONTAINED.'"},
    {.op = StepOp::PrintLine, .text = "DO YOU WISH TO SET THE SHIP ON RED ALERT?"},
    {.op = StepOp::PrintLine, .text = "(Y)ES OR (N)O?"},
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
    {.op = StepOp::Clear},
    {.op = StepOp::SetColor, .color = Color::LightMagenta},
    {.op = StepOp::PrintLine, .text = "YOU DECIDE AGAINST A RED ALERT. WITHIN AN HOUR YOUR SHIP IS OVERRUN BY"},
    {.op = StepOp::PrintLine, .text = "ALIENS WITH THREE MOUTHS EACH, AND THIS IS:"},
    {.op = StepOp::EndBanner, .color = blinking(Color::Red), .text = kShortEndBanner},
};
constexpr Scene kOverRunEnd = {
    .id = SceneId::OverRunEnd,
    .steps = kOverRunEndSteps,
};

// Elevator: the first deck question and the way off the bridge. Light
// magenta stays in force into the decks. Floor 1, the bridge itself, is not on
// offer: it falls through to the cafeteria like any unlisted number.
constexpr SceneStep kElevatorSteps[] = {
    {.op = StepOp::Clear},
    {.op = StepOp::SetColor, .color = Color::LightMagenta},
    {.op = StepOp::PrintLine, .text = "YOU PRESS THE BUTTON, AND THE SHIP GOES TO RED ALERT."},
    {.op = StepOp::PrintLine, .text = "TO BE ON THE SAFE SIDE, YOU FLOAT OVER TO THE ELEVATOR AND IN."},
    {.op = StepOp::PrintLine, .text = "WHAT FLOOR DO YOU WISH TO GO TO?"},
    {.op = StepOp::PrintLine, .text = "FLOOR 2, 3, 4, OR 5?"},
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
