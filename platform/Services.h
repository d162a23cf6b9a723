#pragma once

#include "platform/Canvas.h"
#include "platform/Console.h"
#include "platform/Speaker.h"

namespace orvak {

// The three services the story and the presentation talk to the player
// through; passed down, never reached for.
struct Services {
  Console& console;
  Canvas& canvas;
  Speaker& speaker;
};

}  // namespace orvak
