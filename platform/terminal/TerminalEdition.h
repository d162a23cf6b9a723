#pragma once

#include <functional>

#include "platform/Services.h"

namespace orvak {

// Plays `game` in the terminal on standard input and output, or as plain
// lines when either is no terminal, and returns the exit status. The
// terminal is given back exactly as it was, with the last page left on it
// and the shell's prompt below; SIGTERM, SIGHUP and SIGINT from outside
// give it back and end the program by that signal.
//
// Keys: the PC editing keys as the terminal sends them; Ctrl+C is Break,
// Ctrl+S is Pause (any key goes on), Ctrl+Z suspends.
int runTerminalEdition(const std::function<void(const Services&)>& game);

}  // namespace orvak
