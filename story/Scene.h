#pragma once

#include <optional>
#include <span>

#include "story/BranchRow.h"
#include "story/SceneId.h"
#include "story/ScenePrompt.h"
#include "story/SceneStep.h"

namespace orvak {

// One scene of the story: its steps, played first, then its answer, tested
// against the rows in order, and the fall-through taken when no row
// matches (or at once when the scene asks nothing). A scene that ends the
// program has no fall-through, and so has Victory, after which the story
// is over and the closing pages follow.
struct Scene {
  SceneId id = SceneId::Transmission;
  std::span<const SceneStep> steps{};
  ScenePrompt prompt{};
  std::span<const BranchRow> branches{};
  std::optional<SceneId> fallThrough{};
};

}  // namespace orvak
