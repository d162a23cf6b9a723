#pragma once

#include <string_view>

#include "platform/Console.h"
#include "platform/core/Color.h"

namespace orvak {

// Completes a death ending's lead-in ("THIS IS:") with its banner line in
// `color` and ends the program there: no key is awaited and nothing follows.
[[noreturn]] void endBanner(Console& console,
                            TextColor color,
                            std::string_view banner);

}  // namespace orvak
