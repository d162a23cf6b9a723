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

// Broken little tables, each with the faults the check must name; the
// scenes a table leaves out are stand-ins that end the program.
// clang-format off
constexpr SceneStep kBannerSteps[] = {
    {.op = StepOp::EndBanner, .color = blinking(Color::Red), .text = "--THE END--"},
};
constexpr SceneStep kBannerThenMoreSteps[] = {
    {.op = StepOp::EndBanner, .color = blinking(Color::Red), .text = "--THE END--"},
    {.op = StepOp::PrintLine, .text = "NEVER SHOWN"},
};
// Fields an operation does not read would be dropped without a word; the
// fields it does read must be there.
constexpr SceneStep kStrayFieldSteps[] = {
    {.op = StepOp::PrintLine, .color = Color::Yellow, .text = "IN YELLOW?"},
    {.op = StepOp::Clear, .text = "NOT PRINTED"},
    {.op = StepOp::SetMode, .mode = ScreenMode::TextMode, .picture = ScenePicture::Console},
    {.op = StepOp::Sweep, .slot = RememberedSlot::EngineSpeed, .upTicks = 0.1f, .downTicks = 0.1f},
    {.op = StepOp::ContinuePage, .suffix = "!"},
};
constexpr SceneStep kMissingFieldSteps[] = {
    {.op = StepOp::PrintLine},
    {.op = StepOp::SetColor},
    {.op = StepOp::Sweep, .upTicks = 0.1f},
    {.op = StepOp::EchoAnswer, .text = "SPEED "},
    {.op = StepOp::EndBanner, .text = "--THE END--"},
};
constexpr SceneStep kEveryFieldInUseSteps[] = {
    {.op = StepOp::Clear},
    {.op = StepOp::SetMode, .mode = ScreenMode::TextMode},
    {.op = StepOp::SetColor, .color = Color::Yellow},
    {.op = StepOp::PrintLine, .text = ""},
    {.op = StepOp::PrintInline, .text = "? "},
    {.op = StepOp::ShowPicture, .picture = ScenePicture::Corridor},
    {.op = StepOp::Sweep, .upTicks = 0.1f, .downTicks = 0.1f},
    {.op = StepOp::ContinuePage},
    {.op = StepOp::ReadInto, .slot = RememberedSlot::EngineSpeed},
    {.op = StepOp::EchoAnswer, .slot = RememberedSlot::EngineSpeed, .text = "AT ", .suffix = "."},
    {.op = StepOp::EndBanner, .color = blinking(Color::Red), .text = "--THE END--"},
};
constexpr BranchRow kYesRows[] = {
    {.text = "Y", .next = SceneId::Boarding},
};
constexpr BranchRow kTwiceYesRows[] = {
    {.text = "Y", .next = SceneId::Boarding},
    {.text = "Y", .next = SceneId::Elevator},
};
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
constexpr Scene kStrayFields[] = {
    {.id = SceneId::Transmission, .steps = kStrayFieldSteps, .fallThrough = SceneId::Boarding},
};
constexpr Scene kMissingFields[] = {
    {.id = SceneId::DevouredEnd, .steps = kMissingFieldSteps},
};
constexpr Scene kEveryFieldInUse[] = {
    {.id = SceneId::DevouredEnd, .steps = kEveryFieldInUseSteps},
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
    {.name = "fields the operation does not use", .scenes = kStrayFields,
     .faults = "Transmission: step 1 carries a colour, which its operation does not use\n"
               "Transmission: step 2 carries a text, which its operation does not use\n"
               "Transmission: step 3 carries a picture, which its operation does not use\n"
               "Transmission: step 4 carries a slot, which its operation does not use\n"
               "Transmission: step 5 carries a suffix, which its operation does not use\n"},
    {.name = "fields the operation needs", .scenes = kMissingFields,
     .faults = "DevouredEnd: step 1 lacks a text, which its operation needs\n"
               "DevouredEnd: step 2 lacks a colour, which its operation needs\n"
               "DevouredEnd: step 3 lacks down ticks, which its operation needs\n"
               "DevouredEnd: step 4 lacks a slot, which its operation needs\n"
               "DevouredEnd: step 4 lacks a suffix, which its operation needs\n"
               "DevouredEnd: step 5 lacks a colour, which its operation needs\n"},
    {.name = "every operation with its fields", .scenes = kEveryFieldInUse, .faults = ""},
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
    EXPECT_EQ(joined(SceneTable(scenes).faults()), fault.faults);
  }
}

TEST(SceneTableTest, AStoryRefusesATableThatIsNotWhole) {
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
