#include "story/SceneTable.h"

#include <gtest/gtest.h>

#include <algorithm>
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
  EXPECT_TRUE(table.stillToWrite().empty());
  for (int value = 0; value < kSceneIdCount; ++value) {
    const auto id = static_cast<SceneId>(value);
    EXPECT_NE(table.find(id), nullptr) << sceneName(id);
  }
  EXPECT_EQ(table.scenes().size(), static_cast<std::size_t>(kSceneIdCount));
}

// Broken little tables, each with the faults the check must name.
// clang-format off
constexpr SceneStep kBannerSteps[] = {
    {.op = StepOp::EndBanner, .color = blinking(Color::Red), .text = "--THE END--"},
};
constexpr SceneStep kBannerThenMoreSteps[] = {
    {.op = StepOp::EndBanner, .color = blinking(Color::Red), .text = "--THE END--"},
    {.op = StepOp::PrintLine, .text = "NEVER SHOWN"},
};
constexpr SceneStep kNoColorSteps[] = {
    {.op = StepOp::SetColor},
    {.op = StepOp::EndBanner, .text = "--THE END--"},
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
constexpr Scene kNoColor[] = {
    {.id = SceneId::DevouredEnd, .steps = kNoColorSteps},
};
constexpr Scene kFine[] = {
    {.id = SceneId::Transmission, .fallThrough = SceneId::Boarding},
};
// clang-format on

struct FaultCase {
  const char* name;
  std::span<const Scene> scenes;
  // Taken off the list of scenes still to write, or put on it once more.
  std::optional<SceneId> unlisted{};
  std::optional<SceneId> alsoListed{};
  const char* faults = "";
};

// clang-format off
const FaultCase kFaultCases[] = {
    {.name = "two records", .scenes = kTwoRecords,
     .faults = "Transmission has 2 records\n"},
    {.name = "a record also listed", .scenes = kFine, .alsoListed = SceneId::Transmission,
     .faults = "Transmission has a record and is listed as still to be written\n"},
    {.name = "listed twice", .scenes = kFine, .alsoListed = SceneId::Boarding,
     .faults = "Boarding is listed 2 times as still to be written\n"},
    {.name = "neither written nor listed", .scenes = kFine, .unlisted = SceneId::Boarding,
     .faults = "Boarding has no record and is not listed as still to be written\n"
               "Transmission: the fall-through leads to Boarding, which has no record and is not listed as still to be written\n"},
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
    {.name = "colour steps without a colour", .scenes = kNoColor,
     .faults = "DevouredEnd: step 1 has no colour\n"
               "DevouredEnd: step 2 has no colour\n"},
    {.name = "a whole table", .scenes = kFine, .faults = ""},
};
// clang-format on

TEST(SceneTableTest, EveryWayOfNotBeingWholeIsNamed) {
  for (const FaultCase& fault : kFaultCases) {
    SCOPED_TRACE(fault.name);
    std::vector<SceneId> listed = storytest::allScenesBut(fault.scenes);
    if (fault.unlisted) {
      listed.erase(std::find(listed.begin(), listed.end(), *fault.unlisted));
    }
    if (fault.alsoListed) {
      listed.push_back(*fault.alsoListed);
    }
    const SceneTable table(
        std::vector<Scene>(fault.scenes.begin(), fault.scenes.end()), listed);
    EXPECT_EQ(joined(table.faults()), fault.faults);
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
