#pragma once

#include <span>

#include "story/Scene.h"

namespace orvak {

// Act three, the corridor battle: from the armory deck and its
// flame-thrower to the alien mother, with the last four endings and the
// victory.
std::span<const Scene> actThreeScenes();

}  // namespace orvak
