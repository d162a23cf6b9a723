// orvak9: the game in a window with sound. Without a display it plays in
// the terminal it was started from; with neither it says so and stops.

#include <unistd.h>

#include <cstdio>
#include <memory>

#include "platform/Run.h"
#include "platform/terminal/TerminalEdition.h"
#include "platform/window/WindowDevice.h"
#include "story/Story.h"

namespace {

constexpr const char* kProgram = "orvak9";
// Nothing to play on: no display for a window and no terminal.
constexpr int kNoDisplayStatus = 2;

}  // namespace

int main() {
  return orvak::guardMain(kProgram, [] {
    orvak::RunResult result;
    if (const std::unique_ptr<orvak::WindowDevice> window =
            orvak::WindowDevice::open()) {
      result = orvak::playGame(*window, orvak::playStory);
    } else if (isatty(STDIN_FILENO) != 0 && isatty(STDOUT_FILENO) != 0) {
      orvak::TerminalEdition terminal;
      result = orvak::playGame(terminal.device(), orvak::playStory);
    } else {
      std::fputs(
          "orvak9: no display to open a window on and no terminal to play "
          "in\n",
          stderr);
      return kNoDisplayStatus;
    }
    return orvak::finishRun(kProgram, result);
  });
}
