#pragma once

#include <span>

#include "story/Scene.h"

namespace orvak {

// Act two, the decks: the cafeteria, the engine room, the captain's quarters
// and the bridge with its private message, all joined by the elevator, with
// the self-destruct ending and the silent end.
std::span<const Scene> actTwoScenes();

}  // namespace orvak
