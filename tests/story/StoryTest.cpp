#include "story/Story.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Screen.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/headless/PageDump.h"
#include "story/Scene.h"
#include "story/SceneTable.h"
#include "tests/story/StoryTestSupport.h"
#include "tests/support/HeadlessRun.h"

namespace orvak {
namespace {

using storytest::PageRow;

// A text prompt that keeps its answer, and a later scene that answers from
// that memory: the armory deck's flame-thrower and the check at the mother.
// clang-format off
constexpr SceneStep kAskSteps[] = {
    Clear{},
    PrintLine{.text = "TAKE THE FLAME-THROWER?"},
};
constexpr BranchRow kAskRows[] = {
    {.text = "F", .next = SceneId::RedAlert},
};
constexpr BranchRow kRecallRows[] = {
    {.text = "F", .next = SceneId::Victory},
};
constexpr Scene kMemoryScenes[] = {
    {.id = SceneId::Transmission,
     .steps = kAskSteps,
     .prompt = {.kind = PromptKind::Text, .slot = RememberedSlot::FlameThrower},
     .branches = kAskRows,
     .fallThrough = SceneId::Boarding},
    {.id = SceneId::RedAlert,
     .prompt = {.kind = PromptKind::Remembered, .slot = RememberedSlot::FlameThrower},
     .branches = kRecallRows,
     .fallThrough = SceneId::OverRunEnd},
};
// clang-format on

struct MemoryCase {
  std::string_view typed;
  SceneId askedNext;        // from the asking scene
  std::string_view stored;  // the slot afterwards
  SceneId recalledNext;     // from the scene that answers from memory
};

constexpr MemoryCase kMemoryCases[] = {
    {"F", SceneId::RedAlert, "F", SceneId::Victory},
    // Kept as typed, and kept although no row matched.
    {"f", SceneId::Boarding, "f", SceneId::OverRunEnd},
    {"", SceneId::Boarding, "", SceneId::OverRunEnd},
    {"FLAME", SceneId::Boarding, "FLAME", SceneId::OverRunEnd},
    {"\"F\"", SceneId::RedAlert, "F",
     SceneId::Victory},  // quotes go in the read
};

TEST(StoryTest, ATextAnswerIsKeptBeforeTheRowsAndMatchedExactlyLater) {
  const SceneTable table = storytest::fixtureTable(kMemoryScenes);
  for (const MemoryCase& memory : kMemoryCases) {
    SCOPED_TRACE(std::string("typed \"") + std::string(memory.typed) + "\"");
    HeadlessDevice device;
    device.typeLine(memory.typed);
    std::optional<SceneId> asked;
    std::optional<SceneId> recalled;
    std::string stored;
    std::string storedEngineSpeed;
    const int status = runHeadless(device, [&](const Services& services) {
      Story story(services, table);
      asked = story.playScene(SceneId::Transmission);
      stored = story.remembered(RememberedSlot::FlameThrower);
      storedEngineSpeed = story.remembered(RememberedSlot::EngineSpeed);
      recalled = story.playScene(SceneId::RedAlert);  // reads no key
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(asked, memory.askedNext);
    EXPECT_EQ(stored, memory.stored);
    EXPECT_EQ(storedEngineSpeed, "");
    EXPECT_EQ(recalled, memory.recalledNext);
  }
}

// The engine room's free text: read into its slot with no branch, then
// echoed inside a frame of three prints.
// clang-format off
constexpr SceneStep kEchoSteps[] = {
    Clear{},
    ReadInto{.slot = RememberedSlot::EngineSpeed},
    EchoAnswer{.prefix = "'AYE! CAPT'N, THE SHIP'S ENGINES ARE NOW RUNNING AT ", .slot = RememberedSlot::EngineSpeed, .suffix = " SPEED.'"},
};
constexpr Scene kEchoScenes[] = {
    {.id = SceneId::EngineRoom, .steps = kEchoSteps, .fallThrough = SceneId::Quarters},
};
// clang-format on

struct EchoCase {
  std::string_view answer;
  std::vector<PageRow> rows;
};

// The 52-byte lead-in leaves 28 columns: each piece that does not fit on
// the rest of the row begins the next one.
// clang-format off
const EchoCase kEchoCases[] = {
    {"FULL",
     {{"? FULL", Color::LightGrey},
      {"'AYE! CAPT'N, THE SHIP'S ENGINES ARE NOW RUNNING AT FULL SPEED.'", Color::LightGrey}}},
    {"ONE HUNDRED AND TEN PCT!",  // 24 bytes: the tail moves on
     {{"? ONE HUNDRED AND TEN PCT!", Color::LightGrey},
      {"'AYE! CAPT'N, THE SHIP'S ENGINES ARE NOW RUNNING AT ONE HUNDRED AND TEN PCT!", Color::LightGrey},
      {" SPEED.'", Color::LightGrey}}},
    {"WARP FACTOR NINE AND A HALF!!!",  // 30 bytes: the answer moves on
     {{"? WARP FACTOR NINE AND A HALF!!!", Color::LightGrey},
      {"'AYE! CAPT'N, THE SHIP'S ENGINES ARE NOW RUNNING AT", Color::LightGrey},
      {"WARP FACTOR NINE AND A HALF!!! SPEED.'", Color::LightGrey}}},
    {"",
     {{"?", Color::LightGrey},
      {"'AYE! CAPT'N, THE SHIP'S ENGINES ARE NOW RUNNING AT  SPEED.'", Color::LightGrey}}},
};
// clang-format on

TEST(StoryTest, AnAnswerReadIntoASlotIsEchoedBackOnOneLine) {
  const SceneTable table = storytest::fixtureTable(kEchoScenes);
  for (const EchoCase& echo : kEchoCases) {
    SCOPED_TRACE(std::string(echo.answer));
    const storytest::SceneOutcome outcome =
        storytest::playOneScene(SceneId::EngineRoom, echo.answer, table);
    ASSERT_TRUE(outcome.yielded);
    EXPECT_EQ(outcome.next, SceneId::Quarters);
    EXPECT_EQ(outcome.page.text(), storytest::expectedText(echo.rows));
  }
}

// One scene with the remaining kinds of step, in the order they play.
// clang-format off
constexpr SceneStep kMixedSteps[] = {
    SetMode{.mode = ScreenMode::GraphicsMode},
    SetMode{.mode = ScreenMode::TextMode},  // a blank page
    SetColor{.color = Color::Yellow},
    PrintInline{.text = "ONE "},
    PrintLine{.text = "TWO"},
    Sweep{.upTicks = 0.11f, .downTicks = 0.12f},
    ContinuePage{},
};
constexpr Scene kMixedScenes[] = {
    {.id = SceneId::OpenFire, .steps = kMixedSteps, .fallThrough = SceneId::SaveScienceOfficer},
};
// clang-format on

TEST(StoryTest, StepsPlayInOrderAndAPromptlessSceneGoesOnToItsFallThrough) {
  const SceneTable table = storytest::fixtureTable(kMixedScenes);
  HeadlessDevice device;
  device.typeLine("WHATEVER");
  std::optional<SceneId> next;
  Screen page;
  const int status = runHeadless(
      device,
      [&](const Services& services) {
        Story story(services, table);
        next = story.playScene(SceneId::OpenFire);
        // Lets the last tones of the sweep, still queued, start sounding.
        device.advanceBy(std::chrono::seconds(1));
      },
      &page);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(next, SceneId::SaveScienceOfficer);
  const PageRow rows[] = {
      {"ONE TWO", Color::Yellow},
      {"PRESS ANY KEY TO CONTINUE", Color::Yellow},
      {"? WHATEVER", Color::Yellow},
  };
  EXPECT_EQ(page.text(), storytest::expectedText(rows));
  EXPECT_EQ(pageColors(page), storytest::expectedColors(rows));
  // The siren: 29 tones up from 440 Hz, 19 down to 460 Hz.
  ASSERT_EQ(device.toneLog().size(), 48u);
  EXPECT_EQ(device.toneLog().front().frequencyHz, 440);
  EXPECT_EQ(device.toneLog().back().frequencyHz, 460);
}

// The shortest whole story: the first scene goes straight on to Victory.
// clang-format off
constexpr SceneStep kFirstSteps[] = {
    Clear{},
    PrintLine{.text = "FIRST SCENE"},
};
constexpr SceneStep kVictorySteps[] = {
    PrintLine{.text = "YOU HAVE WON"},
    ContinuePage{},
};
constexpr Scene kShortStory[] = {
    {.id = SceneId::Transmission, .steps = kFirstSteps, .fallThrough = SceneId::Victory},
    {.id = SceneId::Victory, .steps = kVictorySteps},
};
// clang-format on

TEST(StoryTest, TheRunGoesFromTheOpeningToTheFirstSceneAndOnToTheClosingPages) {
  const SceneTable table = storytest::fixtureTable(kShortStory);
  // The victory's page, then the two closing credit pages, are turned.
  const storytest::GameOutcome outcome = storytest::playGame("\n\n", table);
  EXPECT_EQ(outcome.status, 0);
  // The opening's three reads, the victory's, and the closing's two.
  ASSERT_EQ(outcome.reads.size(), 6u);
  const PageRow atVictory[] = {
      {"FIRST SCENE", Color::Magenta},
      {"YOU HAVE WON", Color::Magenta},
      {"PRESS ANY KEY TO CONTINUE", Color::Magenta},
      {"?", Color::Magenta},
  };
  // The colour the briefing page left: the scenes set none.
  EXPECT_EQ(outcome.reads[3].text, storytest::expectedText(atVictory));
  EXPECT_EQ(outcome.reads[3].colors, storytest::expectedColors(atVictory));
  // The closing pages follow and end the program after the final notice.
  EXPECT_EQ(outcome.page.rowText(3), "VERSION 1.0");

  const storytest::SceneOutcome victory =
      storytest::playOneScene(SceneId::Victory, "", table);
  EXPECT_TRUE(victory.yielded);
  EXPECT_EQ(victory.next, std::nullopt);  // the story is over
}

}  // namespace
}  // namespace orvak
