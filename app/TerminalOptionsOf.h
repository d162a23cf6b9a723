#pragma once

#include "app/Options.h"
#include "platform/terminal/TerminalEdition.h"

namespace orvak {

// What the command line asks of the terminal edition (orvak9-tty, and
// orvak9 when it has no display).
inline TerminalOptions terminalOptionsOf(const PlayOptions& options) {
  TerminalOptions terminal;
  if (options.pictures) {
    terminal.terminalPictures = terminal.plainPictures = *options.pictures;
  }
  terminal.sound.volumePercent = options.volumePercent;
  terminal.sound.muted = options.mute;
  terminal.plain = options.plain;
  return terminal;
}

}  // namespace orvak
