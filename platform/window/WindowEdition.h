#pragma once

#include <functional>
#include <optional>

#include "platform/Services.h"

namespace orvak {

// Plays `game` in a window with sound until it ends. Returns its exit
// status, or nullopt when no window can be opened (there is no display);
// then nothing has been shown or played.
std::optional<int> runWindowEdition(
    const std::function<void(const Services&)>& game);

}  // namespace orvak
