#pragma once

#include "platform/Run.h"
#include "platform/core/Screen.h"
#include "platform/headless/HeadlessDevice.h"

namespace orvak {

// Plays `program` on `device` until it ends: the exit status, the
// program's own or 3 when the script ran out while the game still waited
// for a key. `finalScreen` gets the page.
inline int runHeadless(HeadlessDevice& device,
                       const Game& program,
                       Screen* finalScreen = nullptr) {
  const RunResult result = playGame(device, program);
  if (finalScreen != nullptr) {
    *finalScreen = device.finalPage();
  }
  return result.status;
}

}  // namespace orvak
