#pragma once

#include "story/SceneTable.h"

namespace orvak {

// The story's scene table: the acts written so far, and the scenes of the
// acts still to come.
const SceneTable& gameSceneTable();

}  // namespace orvak
