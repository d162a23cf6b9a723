#pragma once

#include <span>

#include "story/Scene.h"

namespace orvak {

// Act one, the bridge: from the incoming transmission to the first ride in
// the elevator, with the first four endings.
std::span<const Scene> actOneScenes();

}  // namespace orvak
