#pragma once

#include "story/SceneTable.h"

namespace orvak {

// The story's scene table: the records of the bridge, the decks and the
// corridor battle, every scene of the game.
const SceneTable& gameSceneTable();

}  // namespace orvak
