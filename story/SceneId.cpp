/*
 * Turns a scene id into its spelling in the enumeration, by one switch with a case per enumerator.
 * The views returned point at string literals, so they stay valid for the whole run and the caller
 * owns nothing. No state is kept, and calls may come in any order.
 */
#include "story/SceneId.h"

namespace orvak {

// A switch rather than a list of names, so that a scene added to the
// enumeration without a name here fails the build (-Wswitch).
std::string_view sceneName(SceneId id) {
  // There is no default label on purpose of that check: with one, the compiler would take a
  // missing enumerator as handled and stay silent. Each text must be kept equal to its enumerator
  // by hand, since nothing here compares the two.
  switch (id) {
    case SceneId::Transmission:
      return "Transmission";
    case SceneId::UnansweredCallEnd:
      return "UnansweredCallEnd";
    case SceneId::RestrictedSector:
      return "RestrictedSector";
    case SceneId::ReversedEnd:
      return "ReversedEnd";
    case SceneId::Boarding:
      return "Boarding";
    case SceneId::DevouredEnd:
      return "DevouredEnd";
    case SceneId::RedAlert:
      return "RedAlert";
    case SceneId::OverRunEnd:
      return "OverRunEnd";
    case SceneId::Elevator:
      return "Elevator";
    // The cases follow the enumeration's order, which makes a gap easy to spot; the order has no
    // effect on the result.
    case SceneId::Cafeteria:
      return "Cafeteria";
    case SceneId::FishMeal:
      return "FishMeal";
    case SceneId::SoupMeal:
      return "SoupMeal";
    case SceneId::BeefMeal:
      return "BeefMeal";
    case SceneId::AfterMeal:
      return "AfterMeal";
    case SceneId::EngineRoom:
      return "EngineRoom";
    case SceneId::QuartersCleared:
      return "QuartersCleared";
    case SceneId::Quarters:
      return "Quarters";
    case SceneId::BridgeReturn:
      return "BridgeReturn";
    case SceneId::SectorChallenge:
      return "SectorChallenge";
    case SceneId::SelfDestructEnd:
      return "SelfDestructEnd";
    case SceneId::PresidentCall:
      return "PresidentCall";
    case SceneId::BridgeIdle:
      return "BridgeIdle";
    case SceneId::SilentExit:
      return "SilentExit";
    case SceneId::ArmoryDeck:
      return "ArmoryDeck";
    case SceneId::FlameThrowerTaken:
      return "FlameThrowerTaken";
    case SceneId::AlienChild:
      return "AlienChild";
    case SceneId::KindSapEnd:
      return "KindSapEnd";
    case SceneId::ChildShot:
      return "ChildShot";
    case SceneId::LadyFlees:
      return "LadyFlees";
    case SceneId::LadyShot:
      return "LadyShot";
    case SceneId::SixChildren:
      return "SixChildren";
    case SceneId::OutrunEnd:
      return "OutrunEnd";
    case SceneId::OpenFire:
      return "OpenFire";
    case SceneId::WatchRotEnd:
      return "WatchRotEnd";
    case SceneId::SaveScienceOfficer:
      return "SaveScienceOfficer";
    case SceneId::MotherFight:
      return "MotherFight";
    case SceneId::MotherPhaser:
      return "MotherPhaser";
    case SceneId::FlameCheck:
      return "FlameCheck";
    case SceneId::NoFlameThrowerEnd:
      return "NoFlameThrowerEnd";
    case SceneId::Victory:
      return "Victory";
  }
  // Reached only when the id holds a value that is no enumerator, such as one cast from
  // kSceneIdCount.
  return "(no such scene)";
}

}  // namespace orvak
