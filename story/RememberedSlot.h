#pragma once

#include <cstdint>

namespace orvak {

// The only two answers the story keeps beyond their own scene; both start
// empty.
enum class RememberedSlot : std::uint8_t {
  FlameThrower,  // flameThrowerAnswer: the armory deck's answer, tested later
  EngineSpeed,   // engineSpeedAnswer: the engine room's free text, echoed back
};

}  // namespace orvak
