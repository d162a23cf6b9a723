#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <span>
#include <string_view>
#include <variant>

#include "platform/core/Color.h"
#include "platform/core/Screen.h"
#include "presentation/ScenePictures.h"

namespace orvak {

// Every scene of the story, act by act in the order the acts are played;
// ending scenes carry the suffix End. Each scene is named here and nowhere
// else: this one list makes the SceneId values, their names (for messages
// and tests) and their count, so a scene added anywhere in it is counted.
// clang-format off
#define ORVAK_SCENES(SCENE)             \
  /* Act one, the bridge. */            \
  SCENE(Transmission)                   \
  SCENE(UnansweredCallEnd)              \
  SCENE(RestrictedSector)               \
  SCENE(ReversedEnd)                    \
  SCENE(Boarding)                       \
  SCENE(DevouredEnd)                    \
  SCENE(RedAlert)                       \
  SCENE(OverRunEnd)                     \
  SCENE(Elevator)                       \
  /* Act two, the decks. */             \
  SCENE(Cafeteria)                      \
  SCENE(FishMeal)                       \
  SCENE(SoupMeal)                       \
  SCENE(BeefMeal)                       \
  SCENE(AfterMeal)                      \
  SCENE(EngineRoom)                     \
  SCENE(QuartersCleared)                \
  SCENE(Quarters)                       \
  SCENE(BridgeReturn)                   \
  SCENE(SectorChallenge)                \
  SCENE(SelfDestructEnd)                \
  SCENE(PresidentCall)                  \
  SCENE(BridgeIdle)                     \
  SCENE(SilentExit)                     \
  /* Act three, the corridor battle. */ \
  SCENE(ArmoryDeck)                     \
  SCENE(FlameThrowerTaken)              \
  SCENE(AlienChild)                     \
  SCENE(KindSapEnd)                     \
  SCENE(ChildShot)                      \
  SCENE(LadyFlees)                      \
  SCENE(LadyShot)                       \
  SCENE(SixChildren)                    \
  SCENE(OutrunEnd)                      \
  SCENE(OpenFire)                       \
  SCENE(WatchRotEnd)                    \
  SCENE(SaveScienceOfficer)             \
  SCENE(MotherFight)                    \
  SCENE(MotherPhaser)                   \
  SCENE(FlameCheck)                     \
  SCENE(NoFlameThrowerEnd)              \
  SCENE(Victory)

#define ORVAK_SCENE_ID(name) name,
enum class SceneId : std::uint8_t { ORVAK_SCENES(ORVAK_SCENE_ID) };
#undef ORVAK_SCENE_ID

#define ORVAK_SCENE_NAME(name) #name,
inline constexpr std::string_view kSceneNames[] = {
    ORVAK_SCENES(ORVAK_SCENE_NAME)};
#undef ORVAK_SCENE_NAME
#undef ORVAK_SCENES
// clang-format on

inline constexpr int kSceneIdCount = static_cast<int>(std::size(kSceneNames));

// The scene's id as written in the list ("RedAlert").
constexpr std::string_view sceneName(SceneId id) {
  return kSceneNames[static_cast<std::size_t>(id)];
}

// The only answers the story keeps beyond their own scene; all start empty.
enum class RememberedSlot : std::uint8_t {
  FlameThrower,  // flameThrowerAnswer: the armory deck's answer, tested later
  EngineSpeed,   // engineSpeedAnswer: the engine room's free text, echoed back
};

inline constexpr int kRememberedSlotCount =
    static_cast<int>(RememberedSlot::EngineSpeed) + 1;

// A field that a step of its kind cannot do without: it has no default, so
// a row that leaves it out does not build. Read it with `*`.
template <typename T>
class Required {
 public:
  template <std::convertible_to<T> Given>
  constexpr Required(Given given) : value_(given) {}
  constexpr const T& operator*() const { return value_; }

 private:
  T value_;
};

// The operations of a scene step, one record each, holding exactly the
// fields the operation reads: a field it does not read cannot be written,
// and one it reads cannot be left out.

// Console::clear.
struct Clear {};
// Console::setMode.
struct SetMode {
  Required<ScreenMode> mode;
};
// Console::setColor, in force until the next.
struct SetColor {
  Required<TextColor> color;
};
// Console::printLine; an empty text is a blank line.
struct PrintLine {
  Required<std::string_view> text;
};
// Console::printInline.
struct PrintInline {
  Required<std::string_view> text;
};
// showScenePicture.
struct ShowPicture {
  Required<ScenePicture> picture;
};
// Speaker::sweep: the ticks that each rising and each falling tone lasts.
struct Sweep {
  Required<float> upTicks;
  Required<float> downTicks;
};
// "PRESS ANY KEY TO CONTINUE" and a read nobody looks at.
struct ContinuePage {};
// Console::readAnswer into `slot`; no branch is taken on it.
struct ReadInto {
  Required<RememberedSlot> slot;
};
// `prefix`, the text of `slot` and `suffix` as one line.
struct EchoAnswer {
  Required<std::string_view> prefix;
  Required<RememberedSlot> slot;
  Required<std::string_view> suffix;
};
// The blinking banner `text` in `color`; ends the program.
struct EndBanner {
  Required<TextColor> color;
  Required<std::string_view> text;
};
// Console::endProgram.
struct EndProgram {};

// One step of a scene. The scene tables write each step as one row, the
// operation's record with designated initialisers.
using SceneStep = std::variant<Clear,
                               SetMode,
                               SetColor,
                               PrintLine,
                               PrintInline,
                               ShowPicture,
                               Sweep,
                               ContinuePage,
                               ReadInto,
                               EchoAnswer,
                               EndBanner,
                               EndProgram>;

// The two steps after which nothing of the scene runs any more.
constexpr bool endsProgram(const SceneStep& step) {
  return std::holds_alternative<EndBanner>(step) ||
         std::holds_alternative<EndProgram>(step);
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
// is over and the closing pages follow.
struct Scene {
  SceneId id = SceneId::Transmission;
  std::span<const SceneStep> steps{};
  ScenePrompt prompt{};
  std::span<const BranchRow> branches{};
  std::optional<SceneId> fallThrough{};
};

}  // namespace orvak
