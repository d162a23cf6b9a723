#pragma once

#include <cstdint>
#include <string_view>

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

// The scene's name as written above ("RedAlert"), for messages and tests.
std::string_view sceneName(SceneId id);

}  // namespace orvak
