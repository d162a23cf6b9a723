#include "story/GameScenes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/Screen.h"
#include "story/ActOne.h"
#include "story/ActThree.h"
#include "story/ActTwo.h"
#include "tests/story/StoryTestSupport.h"

namespace orvak {
namespace {

const Scene& record(SceneId id) {
  const Scene* scene = gameSceneTable().find(id);
  EXPECT_NE(scene, nullptr) << storytest::nameOf(id);
  static const Scene kNone{};
  return scene == nullptr ? kNone : *scene;
}

// Where a scene can go: each row's scene and the fall-through.
std::vector<SceneId> waysOn(const Scene& scene) {
  std::vector<SceneId> ways;
  for (const BranchRow& row : scene.branches) {
    ways.push_back(row.next);
  }
  if (scene.fallThrough) {
    ways.push_back(*scene.fallThrough);
  }
  return ways;
}

std::string names(const std::set<SceneId>& ids) {
  std::string text;
  for (const SceneId id : ids) {
    text += std::string(text.empty() ? "" : " ") + storytest::nameOf(id);
  }
  return text;
}

std::set<SceneId> allScenes() {
  std::set<SceneId> ids;
  for (int value = 0; value < kSceneIdCount; ++value) {
    ids.insert(static_cast<SceneId>(value));
  }
  return ids;
}

TEST(GameScenesTest, FromTheTransmissionEveryWayEndsTheProgramOrWinsTheGame) {
  // Every scene can be reached from the story's first scene.
  std::set<SceneId> reached = {SceneId::Transmission};
  std::deque<SceneId> toVisit = {SceneId::Transmission};
  while (!toVisit.empty()) {
    const SceneId id = toVisit.front();
    toVisit.pop_front();
    for (const SceneId next : waysOn(record(id))) {
      if (reached.insert(next).second) {
        toVisit.push_back(next);
      }
    }
  }
  EXPECT_EQ(names(reached), names(allScenes()));

  // The scenes that lead nowhere are the ten endings, each ending the
  // program in its last step, and the victory.
  std::set<SceneId> ends;
  for (const Scene& scene : gameSceneTable().scenes()) {
    if (waysOn(scene).empty()) {
      ends.insert(scene.id);
      const bool endsProgram =
          !scene.steps.empty() && orvak::endsProgram(scene.steps.back());
      EXPECT_TRUE(endsProgram || scene.id == SceneId::Victory)
          << storytest::nameOf(scene.id);
    }
  }
  const std::set<SceneId> expectedEnds = {
      SceneId::UnansweredCallEnd, SceneId::ReversedEnd,
      SceneId::DevouredEnd,       SceneId::OverRunEnd,
      SceneId::SelfDestructEnd,   SceneId::SilentExit,
      SceneId::KindSapEnd,        SceneId::OutrunEnd,
      SceneId::WatchRotEnd,       SceneId::NoFlameThrowerEnd,
      SceneId::Victory,
  };
  EXPECT_EQ(names(ends), names(expectedEnds));

  // No way gets caught in a loop for good: from every scene one of those
  // ends can still be reached (found by walking the ways backwards).
  std::set<SceneId> canEnd = ends;
  for (bool grew = true; grew;) {
    grew = false;
    for (const Scene& scene : gameSceneTable().scenes()) {
      const std::vector<SceneId> ways = waysOn(scene);
      if (!canEnd.contains(scene.id) &&
          std::any_of(ways.begin(), ways.end(),
                      [&](SceneId next) { return canEnd.contains(next); })) {
        canEnd.insert(scene.id);
        grew = true;
      }
    }
  }
  EXPECT_EQ(names(canEnd), names(allScenes()));
}

int actOf(SceneId id) {
  const std::span<const Scene> acts[] = {actOneScenes(), actTwoScenes(),
                                         actThreeScenes()};
  for (int act = 0; act < 3; ++act) {
    if (std::any_of(acts[act].begin(), acts[act].end(),
                    [id](const Scene& scene) { return scene.id == id; })) {
      return act + 1;
    }
  }
  ADD_FAILURE() << storytest::nameOf(id) << " belongs to no act";
  return 0;
}

struct Way {
  SceneId from;
  SceneId to;
};

// Whether the ways among `scenes` (but `leftOut`) form a loop. Takes away,
// again and again, the scenes that no remaining scene leads to; what is
// left in the end lies on a loop or leads only into one.
bool hasLoop(std::span<const Scene> scenes,
             std::optional<Way> leftOut = std::nullopt) {
  std::set<SceneId> left;
  for (const Scene& scene : scenes) {
    left.insert(scene.id);
  }
  auto leadsTo = [&](const Scene& from, SceneId to) {
    const std::vector<SceneId> ways = waysOn(from);
    const bool isLeftOut =
        leftOut && leftOut->from == from.id && leftOut->to == to;
    return !isLeftOut && std::find(ways.begin(), ways.end(), to) != ways.end();
  };
  for (bool shrank = true; shrank;) {
    shrank = false;
    for (const Scene& scene : scenes) {
      const bool ledTo =
          std::any_of(scenes.begin(), scenes.end(), [&](const Scene& other) {
            return left.contains(other.id) && leadsTo(other, scene.id);
          });
      if (left.contains(scene.id) && !ledTo) {
        left.erase(scene.id);
        shrank = true;
      }
    }
  }
  return !left.empty();
}

TEST(GameScenesTest, TheActsOnlyGoForwardAndOnlyTheDecksAndTheMotherLoop) {
  for (const Scene& scene : gameSceneTable().scenes()) {
    for (const SceneId next : waysOn(scene)) {
      EXPECT_LE(actOf(scene.id), actOf(next))
          << storytest::nameOf(scene.id) << " leads back to "
          << storytest::nameOf(next);
    }
  }
  // The bridge is played straight through; the decks loop through the
  // elevator; the corridor's one loop is the phaser at the mother.
  EXPECT_FALSE(hasLoop(actOneScenes()));
  EXPECT_TRUE(hasLoop(actTwoScenes()));
  EXPECT_TRUE(hasLoop(actThreeScenes()));
  EXPECT_FALSE(hasLoop(actThreeScenes(),
                       Way{SceneId::MotherPhaser, SceneId::MotherFight}));
}

struct FloorPrompt {
  SceneId scene;
  std::vector<float> floors;  // the rows, in the order they are tested
  SceneId otherwise;
};

TEST(GameScenesTest, EveryFloorPromptFollowsTheFloorMapInItsOwnOrder) {
  // Whichever prompt asks, a floor leads to the same deck.
  const SceneId kFloorMap[] = {SceneId::BridgeReturn, SceneId::Cafeteria,
                               SceneId::ArmoryDeck, SceneId::EngineRoom,
                               SceneId::Quarters};
  const FloorPrompt kPrompts[] = {
      {SceneId::Elevator, {2, 3, 4, 5}, SceneId::Cafeteria},
      {SceneId::AfterMeal, {1, 3, 4, 5}, SceneId::ArmoryDeck},
      {SceneId::EngineRoom, {1, 3, 2, 5}, SceneId::QuartersCleared},
      {SceneId::Quarters, {1, 3, 2, 4}, SceneId::BridgeReturn},
      {SceneId::BridgeIdle, {4, 3, 2, 5}, SceneId::SilentExit},
  };
  for (const FloorPrompt& prompt : kPrompts) {
    SCOPED_TRACE(storytest::nameOf(prompt.scene));
    const Scene& scene = record(prompt.scene);
    EXPECT_EQ(scene.prompt.kind, PromptKind::Number);
    ASSERT_EQ(scene.branches.size(), prompt.floors.size());
    for (std::size_t i = 0; i < prompt.floors.size(); ++i) {
      const BranchRow& row = scene.branches[i];
      EXPECT_EQ(row.number, prompt.floors[i]) << "row " << i + 1;
      EXPECT_EQ(row.next,
                kFloorMap[static_cast<std::size_t>(prompt.floors[i]) - 1])
          << "row " << i + 1;
    }
    EXPECT_EQ(scene.fallThrough, prompt.otherwise);
  }
}

// The texts a step prints of its own, the answer it echoes aside.
std::vector<std::string_view> printedTexts(const SceneStep& step) {
  if (const auto* line = std::get_if<PrintLine>(&step)) {
    return {*line->text};
  }
  if (const auto* piece = std::get_if<PrintInline>(&step)) {
    return {*piece->text};
  }
  if (const auto* echo = std::get_if<EchoAnswer>(&step)) {
    return {*echo->prefix, *echo->suffix};
  }
  if (const auto* banner = std::get_if<EndBanner>(&step)) {
    return {*banner->text};
  }
  return {};
}

TEST(GameScenesTest, EveryLineOfTheDecksAndTheCorridorFitsOnOneRow) {
  // Only the bridge has lines that the screen wraps; the engine room's echo
  // is three prints, each shorter than a row.
  for (const std::span<const Scene> act : {actTwoScenes(), actThreeScenes()}) {
    for (const Scene& scene : act) {
      for (const SceneStep& step : scene.steps) {
        for (const std::string_view text : printedTexts(step)) {
          EXPECT_LT(text.size(), static_cast<std::size_t>(Screen::kColumns))
              << sceneName(scene.id) << ": " << text;
        }
      }
    }
  }
}

}  // namespace
}  // namespace orvak
