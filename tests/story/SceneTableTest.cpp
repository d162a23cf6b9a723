#include "story/SceneTable.h"

#include <gtest/gtest.h>

#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/headless/HeadlessDevice.h"
#include "story/GameScenes.h"
#include "story/Story.h"
#include "tests/story/StoryTestSupport.h"

namespace orvak {
namespace {

// Ends each line with a newline, so an empty list gives "" and two faults give "a\nb\n". Comparing
// the joined text checks wording, order and number at once, and a failure prints the faults
// themselves.
std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line + '\n';
  }
  return text;
}

TEST(SceneTableTest, TheGameTableIsWhole) {
  const SceneTable& table = gameSceneTable();
  EXPECT_EQ(joined(table.faults()), "");
  EXPECT_EQ(table.scenes().size(), static_cast<std::size_t>(kSceneIdCount));
  EXPECT_EQ(sceneName(SceneId::Transmission), "Transmission");
  EXPECT_EQ(sceneName(SceneId::RedAlert), "RedAlert");
  EXPECT_EQ(sceneName(SceneId::Victory), "Victory");
}

// A step is built from its operation's own record: a row that gives a field
// the operation does not read, or leaves out one it reads, does not build.
// Each refused shape sits beside an accepted one, so that a refusal means
// the shape and not a slip in the check.
template <typename Step>
concept BuildsBare = requires {
  Step{};
};
template <typename Step>
concept BuildsFromText = requires {
  Step{.text = "A LINE"};
};
// Designated initializers must follow the order in which the fields are declared, so colour stands
// before text here as in the tables below.
template <typename Step>
concept BuildsFromColorAndText = requires {
  Step{.color = Color::Yellow, .text = "A LINE"};
};
template <typename Step>
concept BuildsFromUpTicks = requires {
  Step{.upTicks = 0.1f};
};
template <typename Step>
concept BuildsFromPrefix = requires {
  Step{.prefix = "SPEED "};
};

// Inside a concept, a shape that does not build yields false instead of stopping the compilation,
// which is what lets the refusals below be asserted.
static_assert(BuildsBare<Clear> && BuildsBare<ContinuePage>);
static_assert(BuildsFromText<PrintLine> && BuildsFromColorAndText<EndBanner>);
static_assert(!BuildsFromText<Clear>);
static_assert(!BuildsFromColorAndText<PrintLine>);
static_assert(!BuildsBare<PrintLine> && !BuildsBare<SetColor> &&
              !BuildsBare<SetMode> && !BuildsBare<ReadInto>);
static_assert(!BuildsFromText<EndBanner>);
// One of the two tick counts is not enough; kEveryKindOfStepSteps below holds the full shapes of
// Sweep and EchoAnswer that do build.
static_assert(!BuildsFromUpTicks<Sweep>);
static_assert(!BuildsFromPrefix<EchoAnswer>);

// Broken little tables, each with the faults the check must name; the
// scenes a table leaves out are stand-ins that end the program.
// clang-format off
constexpr SceneStep kBannerSteps[] = {
    EndBanner{.color = blinking(Color::Red), .text = "--THE END--"},
};
// The last step is a plain print, so a scene with these steps earns two faults: it ends too early,
// and its last step does not end the program.
constexpr SceneStep kBannerThenMoreSteps[] = {
    EndBanner{.color = blinking(Color::Red), .text = "--THE END--"},
    PrintLine{.text = "NEVER SHOWN"},
};
// The banner has to stay last, or the table would report a step that ends the program too soon.
constexpr SceneStep kEveryKindOfStepSteps[] = {
    Clear{},
    SetMode{.mode = ScreenMode::TextMode},
    SetColor{.color = Color::Yellow},
    PrintLine{.text = ""},
    PrintInline{.text = "? "},
    ShowPicture{.picture = ScenePicture::Corridor},
    Sweep{.upTicks = 0.1f, .downTicks = 0.1f},
    ContinuePage{},
    ReadInto{.slot = RememberedSlot::EngineSpeed},
    EchoAnswer{.prefix = "AT ", .slot = RememberedSlot::EngineSpeed, .suffix = "."},
    EndBanner{.color = blinking(Color::Red), .text = "--THE END--"},
};
constexpr BranchRow kYesRows[] = {
    {.text = "Y", .next = SceneId::Boarding},
};
constexpr BranchRow kTwiceYesRows[] = {
    {.text = "Y", .next = SceneId::Boarding},
    {.text = "Y", .next = SceneId::Elevator},
};
// Row 1 is a valid floor and must not be reported. The others fail in different ways: 2.5 is not
// whole, 6 is above 5, and the last row holds text where a number is asked for.
constexpr BranchRow kBadFloorRows[] = {
    {.number = 2, .next = SceneId::Boarding},
    {.number = 2.5f, .next = SceneId::Boarding},
    {.number = 6, .next = SceneId::Boarding},
    {.text = "3", .next = SceneId::Boarding},
};

constexpr Scene kTwoRecords[] = {
    {.id = SceneId::Transmission, .fallThrough = SceneId::Boarding},
    {.id = SceneId::Transmission, .fallThrough = SceneId::Elevator},
};
// A row alone is no sure way on, since an answer other than Y would match nothing.
constexpr Scene kNowhereToGo[] = {
    {.id = SceneId::Transmission, .prompt = {.kind = PromptKind::Text}, .branches = kYesRows},
};
constexpr Scene kEndingGoesOn[] = {
    {.id = SceneId::DevouredEnd, .steps = kBannerSteps, .fallThrough = SceneId::Boarding},
};
constexpr Scene kStepAfterTheEnd[] = {
    {.id = SceneId::DevouredEnd, .steps = kBannerThenMoreSteps},
};
constexpr Scene kVictoryGoesOn[] = {
    {.id = SceneId::Victory, .fallThrough = SceneId::Boarding},
};
// The two rows lead to different scenes, yet the repeated answer alone is the fault.
constexpr Scene kSameAnswerTwice[] = {
    {.id = SceneId::Transmission, .prompt = {.kind = PromptKind::Text}, .branches = kTwiceYesRows, .fallThrough = SceneId::Boarding},
};
constexpr Scene kNotFloors[] = {
    {.id = SceneId::Elevator, .prompt = {.kind = PromptKind::Number}, .branches = kBadFloorRows, .fallThrough = SceneId::Boarding},
};
constexpr Scene kRowsWithoutPrompt[] = {
    {.id = SceneId::Transmission, .branches = kYesRows, .fallThrough = SceneId::Boarding},
};
constexpr Scene kMemoryWithoutSlot[] = {
    {.id = SceneId::FlameCheck, .prompt = {.kind = PromptKind::Remembered}, .branches = kYesRows, .fallThrough = SceneId::Boarding},
};
constexpr Scene kEveryKindOfStep[] = {
    {.id = SceneId::DevouredEnd, .steps = kEveryKindOfStepSteps},
};
constexpr Scene kFine[] = {
    {.id = SceneId::Transmission, .fallThrough = SceneId::Boarding},
};
// clang-format on

struct FaultCase {
  const char* name;
  std::span<const Scene> scenes;
  // A scene whose stand-in is left out as well.
  std::optional<SceneId> leftOut{};
  // One line per fault, in the order reported; empty means the table must be whole.
  const char* faults = "";
};

// clang-format off
const FaultCase kFaultCases[] = {
    {.name = "two records", .scenes = kTwoRecords,
     .faults = "Transmission has 2 records\n"},
    {.name = "a scene without a record", .scenes = kFine, .leftOut = SceneId::Boarding,
     .faults = "Boarding has no record\n"},
    {.name = "a prompt without fall-through", .scenes = kNowhereToGo,
     .faults = "Transmission: has no fall-through and does not end the program\n"},
    {.name = "an ending that goes on", .scenes = kEndingGoesOn,
     .faults = "DevouredEnd: ends the program but has a fall-through\n"},
    {.name = "a step after the banner", .scenes = kStepAfterTheEnd,
     .faults = "DevouredEnd: step 1 ends the program before the last step\n"
               "DevouredEnd: has no fall-through and does not end the program\n"},
    {.name = "victory that goes on", .scenes = kVictoryGoesOn,
     .faults = "Victory: ends the story but has a fall-through\n"},
    {.name = "the same answer twice", .scenes = kSameAnswerTwice,
     .faults = "Transmission: row 2 expects the same answer as row 1\n"},
    {.name = "rows that are not floors", .scenes = kNotFloors,
     .faults = "Elevator: row 2 does not hold a floor from 1 to 5\n"
               "Elevator: row 3 does not hold a floor from 1 to 5\n"
               "Elevator: row 4 does not hold a floor from 1 to 5\n"},
    {.name = "rows without a prompt", .scenes = kRowsWithoutPrompt,
     .faults = "Transmission: asks nothing but has branch rows\n"},
    {.name = "memory without a slot", .scenes = kMemoryWithoutSlot,
     .faults = "FlameCheck: answers from memory but names no slot\n"},
    {.name = "every kind of step", .scenes = kEveryKindOfStep, .faults = ""},
    {.name = "a whole table", .scenes = kFine, .faults = ""},
};
// clang-format on

TEST(SceneTableTest, EveryWayOfNotBeingWholeIsNamed) {
  for (const FaultCase& fault : kFaultCases) {
    SCOPED_TRACE(fault.name);
    std::vector<Scene> scenes = storytest::withStandIns(fault.scenes);
    if (fault.leftOut) {
      std::erase_if(scenes,
                    [&](const Scene& s) { return s.id == *fault.leftOut; });
    }
    // Building a faulty table does not throw; it only lists its faults when asked.
    EXPECT_EQ(joined(SceneTable(scenes).faults()), fault.faults);
  }
}

TEST(SceneTableTest, AStoryRefusesATableThatIsNotWhole) {
  // The table is built outside the EXPECT_THROW, so the exception checked there can only come from
  // making the story. No scene is played and no key is typed.
  const SceneTable broken = storytest::fixtureTable(kNowhereToGo);
  HeadlessDevice device;
  Session session(device);
  Console console(session);
  Canvas canvas(session);
  Speaker speaker(session);
  const Services services{console, canvas, speaker};
  EXPECT_THROW(Story(services, broken), std::logic_error);
}

}  // namespace
}  // namespace orvak
