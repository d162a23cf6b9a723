#include "story/GameScenes.h"

#include <vector>

#include "story/ActOne.h"

namespace orvak {

namespace {

std::vector<Scene> writtenScenes() {
  std::vector<Scene> scenes;
  for (const std::span<const Scene> act : {actOneScenes()}) {
    scenes.insert(scenes.end(), act.begin(), act.end());
  }
  return scenes;
}

// The decks and the corridor battle. The elevator already leads into them;
// until their records are written, reaching one of them stops the story.
std::vector<SceneId> scenesStillToWrite() {
  return {
      // Act two, the decks.
      SceneId::Cafeteria,
      SceneId::FishMeal,
      SceneId::SoupMeal,
      SceneId::BeefMeal,
      SceneId::AfterMeal,
      SceneId::EngineRoom,
      SceneId::QuartersCleared,
      SceneId::Quarters,
      SceneId::BridgeReturn,
      SceneId::SectorChallenge,
      SceneId::SelfDestructEnd,
      SceneId::PresidentCall,
      SceneId::BridgeIdle,
      SceneId::SilentExit,
      // Act three, the corridor battle.
      SceneId::ArmoryDeck,
      SceneId::FlameThrowerTaken,
      SceneId::AlienChild,
      SceneId::KindSapEnd,
      SceneId::ChildShot,
      SceneId::LadyFlees,
      SceneId::LadyShot,
      SceneId::SixChildren,
      SceneId::OutrunEnd,
      SceneId::OpenFire,
      SceneId::WatchRotEnd,
      SceneId::SaveScienceOfficer,
      SceneId::MotherFight,
      SceneId::MotherPhaser,
      SceneId::FlameCheck,
      SceneId::NoFlameThrowerEnd,
      SceneId::Victory,
  };
}

}  // namespace

const SceneTable& gameSceneTable() {
  // Built once and never changed.
  static const SceneTable table(writtenScenes(), scenesStillToWrite());
  return table;
}

}  // namespace orvak
