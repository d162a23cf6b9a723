/*
 * Opens the window first, builds the console, canvas and speaker on top of it, and turns the
 * game's end, whether by return or by a thrown ProgramEnd, into an exit status.
 */
#include "platform/window/WindowEdition.h"

#include "platform/ProgramEnd.h"
#include "platform/window/WindowDevice.h"

namespace orvak {

std::optional<int> runWindowEdition(
    const std::function<void(const Services&)>& game) {
  const std::unique_ptr<WindowDevice> device = WindowDevice::open();
  if (!device) {
    return std::nullopt;
  }
  Console console(*device);
  Canvas canvas(console);
  Speaker speaker(console);
  // Stays 0 when the game simply returns.
  int status = 0;
  try {
    game(Services{console, canvas, speaker});
  } catch (const ProgramEnd& end) {
    status = end.status;
  }
  device->holdLastPage();
  return status;
}

}  // namespace orvak
