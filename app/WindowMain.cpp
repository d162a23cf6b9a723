// orvak9: the game in a window with sound. Without a display it plays in
// the terminal it was started from; with neither it says so and stops.

#include <unistd.h>

#include <exception>
#include <functional>
#include <iostream>
#include <optional>

#include "platform/Services.h"
#include "platform/terminal/TerminalEdition.h"
#include "platform/window/WindowEdition.h"
#include "story/Story.h"

namespace {

// Nothing to play on: no display for a window and no terminal.
constexpr int kNoDisplayStatus = 2;
constexpr int kTableFaultStatus = 1;

void playGame(const orvak::Services& services) {
  orvak::Story story(services);
  story.run();
}

}  // namespace

int main() {
  const std::function<void(const orvak::Services&)> game = playGame;
  try {
    if (const std::optional<int> status = orvak::runWindowEdition(game)) {
      return *status;
    }
    if (isatty(STDIN_FILENO) != 0 && isatty(STDOUT_FILENO) != 0) {
      return orvak::runTerminalEdition(game);
    }
    std::cerr << "orvak9: no display to open a window on and no terminal "
                 "to play in\n";
    return kNoDisplayStatus;
  } catch (const std::exception& fault) {
    std::cerr << "orvak9: " << fault.what() << '\n';
    return kTableFaultStatus;
  }
}
