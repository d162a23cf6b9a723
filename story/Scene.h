#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/core/Color.h"
#include "platform/core/Screen.h"
#include "presentation/ScenePictures.h"

namespace orvak {

// One value per scene of the story, act by act in the order the acts are
// played. Ending scenes carry the suffix End.
enum class SceneId : std::uint8_t {
  // Act one, the bridge.
  Transmission,
  UnansweredCallEnd,
  RestrictedSector,
  ReversedEnd,
  Boarding,
  DevouredEnd,
  RedAlert,
  OverRunEnd,
  Elevator,
  // Act two, the decks.
  Cafeteria,
  FishMeal,
  SoupMeal,
  BeefMeal,
  AfterMeal,
  EngineRoom,
  QuartersCleared,
  Quarters,
  BridgeReturn,
  SectorChallenge,
  SelfDestructEnd,
  PresidentCall,
  BridgeIdle,
  SilentExit,
  // Act three, the corridor battle.
  ArmoryDeck,
  FlameThrowerTaken,
  AlienChild,
  KindSapEnd,
  ChildShot,
  LadyFlees,
  LadyShot,
  SixChildren,
  OutrunEnd,
  OpenFire,
  WatchRotEnd,
  SaveScienceOfficer,
  MotherFight,
  MotherPhaser,
  FlameCheck,
  NoFlameThrowerEnd,
  Victory,
};

inline constexpr int kSceneIdCount = static_cast<int>(SceneId::Victory) + 1;

// The only answers the story keeps beyond their own scene; all start empty.
enum class RememberedSlot : std::uint8_t {
  FlameThrower,  // flameThrowerAnswer: the armory deck's answer, tested later
  EngineSpeed,   // engineSpeedAnswer: the engine room's free text, echoed back
};

inline constexpr int kRememberedSlotCount =
    static_cast<int>(RememberedSlot::EngineSpeed) + 1;

enum class StepOp : std::uint8_t {
  Clear,         // Console::clear
  SetMode,       // Console::setMode with `mode`
  SetColor,      // Console::setColor with `color`, in force until the next
  PrintLine,     // Console::printLine of `text`; an empty text is a blank line
  PrintInline,   // Console::printInline of `text`
  ShowPicture,   // showScenePicture with `picture`
  Sweep,         // Speaker::sweep with `upTicks` and `downTicks`
  ContinuePage,  // "PRESS ANY KEY TO CONTINUE" and a read nobody looks at
  ReadInto,      // Console::readAnswer into `slot`; no branch is taken on it
  EchoAnswer,    // `text`, the text of `slot` and `suffix` as one line
  EndBanner,     // the blinking banner `text` in `color`; ends the program
  EndProgram,    // Console::endProgram
};

// One step of a scene: an operation and the fields it reads. The scene
// tables write each step as one row with designated initialisers, naming
// exactly the fields its operation uses (the table check refuses a step
// that lacks one or carries one more).
struct SceneStep {
  StepOp op = StepOp::Clear;
  std::optional<TextColor> color{};
  std::optional<ScreenMode> mode{};
  std::optional<ScenePicture> picture{};
  std::optional<RememberedSlot> slot{};
  std::optional<std::string_view> text{};
  std::optional<std::string_view> suffix{};
  std::optional<float> upTicks{};
  std::optional<float> downTicks{};
};

// The two steps after which nothing of the scene runs any more.
constexpr bool endsProgram(StepOp op) {
  return op == StepOp::EndBanner || op == StepOp::EndProgram;
}

enum class PromptKind : std::uint8_t {
  None,        // no answer: the scene goes on to its fall-through
  Text,        // Console::readAnswer; the rows hold texts
  Number,      // Console::readNumber; the rows hold the floors 1 to 5
  Remembered,  // no read: the text of `slot` is the answer; rows hold texts
};

// How a scene obtains its answer. For Text, `slot` (if any) also keeps the
// answer; for Remembered it is the slot whose text is the answer.
struct ScenePrompt {
  PromptKind kind = PromptKind::None;
  std::optional<RememberedSlot> slot{};
};

// One row of a scene's branch table: the expected answer and the scene it
// leads to. A text prompt's rows set `text`, a number prompt's `number`.
struct BranchRow {
  std::optional<std::string_view> text{};
  std::optional<float> number{};
  SceneId next = SceneId::Transmission;
};

// One scene of the story: its steps, played first, then its answer, tested
// against the rows in order, and the fall-through taken when no row
// matches (or at once when the scene asks nothing). A scene that ends the
// program has no fall-through, and so has Victory, after which the story
// is over and the closing pages follow. `name` is the scene's id as
// written above ("RedAlert"), for messages and tests.
struct Scene {
  SceneId id = SceneId::Transmission;
  std::string_view name{};
  std::span<const SceneStep> steps{};
  ScenePrompt prompt{};
  std::span<const BranchRow> branches{};
  std::optional<SceneId> fallThrough{};
};

}  // namespace orvak
