#pragma once

namespace orvak {

// Thrown out of a wait when SIGTERM, SIGHUP or SIGINT came from outside:
// the terminal edition gives the terminal back and then dies by the same
// signal, as a program that had not caught it would.
struct TerminalSignalEnd {
  int signal = 0;
};

}  // namespace orvak
