#pragma once

#include <cstdint>
#include <optional>

#include "story/RememberedSlot.h"

namespace orvak {

enum class PromptKind : std::uint8_t {
  None,        // no answer: the scene goes on to its fall-through
  Text,        // Console::readAnswer; the rows hold texts
  Number,      // Console::readNumber; the rows hold the floors 1 to 5
  Remembered,  // no read: the text of `slot` is the answer; rows hold texts
};

// How a scene obtains its answer. For Text, `slot` (if any) also keeps the
// answer; for Remembered it is the slot whose text is the answer.
struct ScenePrompt {
  PromptKind kind = PromptKind::None;
  std::optional<RememberedSlot> slot{};
};

}  // namespace orvak
