#include "story/SceneId.h"

#include <array>

namespace orvak {

namespace {

// In the order of the enumeration.
constexpr std::array<std::string_view, kSceneIdCount> kSceneNames = {
    "Transmission",       "UnansweredCallEnd", "RestrictedSector",
    "ReversedEnd",        "Boarding",          "DevouredEnd",
    "RedAlert",           "OverRunEnd",        "Elevator",
    "Cafeteria",          "FishMeal",          "SoupMeal",
    "BeefMeal",           "AfterMeal",         "EngineRoom",
    "QuartersCleared",    "Quarters",          "BridgeReturn",
    "SectorChallenge",    "SelfDestructEnd",   "PresidentCall",
    "BridgeIdle",         "SilentExit",        "ArmoryDeck",
    "FlameThrowerTaken",  "AlienChild",        "KindSapEnd",
    "ChildShot",          "LadyFlees",         "LadyShot",
    "SixChildren",        "OutrunEnd",         "OpenFire",
    "WatchRotEnd",        "SaveScienceOfficer", "MotherFight",
    "MotherPhaser",       "FlameCheck",        "NoFlameThrowerEnd",
    "Victory",
};

}  // namespace

std::string_view sceneName(SceneId id) {
  const auto index = static_cast<std::size_t>(id);
  return index < kSceneNames.size() ? kSceneNames[index] : "(no such scene)";
}

}  // namespace orvak
