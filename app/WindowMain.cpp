// orvak9: the game in a window with sound. Without a display, or with
// --plain, it plays in the terminal it was started from; with neither it
// says so and stops.

#include <unistd.h>

#include <cstdio>
#include <memory>

#include "app/Options.h"
#include "app/TerminalOptionsOf.h"
#include "app/Transcript.h"
#include "platform/Run.h"
#include "platform/terminal/StandardStreams.h"
#include "platform/terminal/TerminalEdition.h"
#include "platform/window/WindowDevice.h"
#include "story/Story.h"

namespace {

// Nothing to play on: no display for a window and no terminal.
constexpr int kNoDisplayStatus = 2;

orvak::WindowOptions windowOptionsOf(const orvak::PlayOptions& options) {
  orvak::WindowOptions window;
  window.mute = options.mute;
  window.volumePercent = options.volumePercent;
  window.fullscreen = options.fullscreen;
  window.scale = options.scale.value_or(0);
  window.speak = options.speak;
  if (options.screenshotsFolder) {
    window.screenshotsDir = *options.screenshotsFolder;
  }
  return window;
}

orvak::RunResult playOnWhatThereIs(const orvak::PlayOptions& options,
                                   const orvak::RunHooks& hooks) {
  if (!options.plain) {
    if (const std::unique_ptr<orvak::WindowDevice> window =
            orvak::WindowDevice::open(windowOptionsOf(options))) {
      return orvak::playGame(*window, orvak::playStory, hooks);
    }
  }
  if (options.plain ||
      (isatty(STDIN_FILENO) != 0 && isatty(STDOUT_FILENO) != 0)) {
    orvak::TerminalEdition terminal(orvak::terminalOptionsOf(options));
    return orvak::playGame(terminal.device(), orvak::playStory, hooks);
  }
  std::fputs(
      "orvak9: no display to open a window on and no terminal to play in\n",
      stderr);
  orvak::RunResult nowhere;
  nowhere.status = kNoDisplayStatus;
  return nowhere;
}

}  // namespace

int main(int argc, char** argv) {
  orvak::openClosedStandardStreams();
  constexpr orvak::Program kEdition = orvak::Program::Window;
  return orvak::runMain(
      kEdition, argc, argv, [](const orvak::PlayOptions& options) {
        return orvak::playRecorded(orvak::programName(kEdition), options,
                                   [&options](const orvak::RunHooks& hooks) {
                                     return playOnWhatThereIs(options, hooks);
                                   });
      });
}
