#pragma once

#include <optional>
#include <string_view>

#include "story/SceneId.h"

namespace orvak {

// One row of a scene's branch table: the expected answer and the scene it
// leads to. A text prompt's rows set `text`, a number prompt's `number`.
struct BranchRow {
  std::optional<std::string_view> text{};
  std::optional<float> number{};
  SceneId next = SceneId::Transmission;
};

}  // namespace orvak
