#pragma once

#include <optional>
#include <string>

namespace orvak {

// Thrown by Console::endProgram and the Break ending, and by a device whose
// keys have run out; the runner catches it, so the devices' destructors
// restore the terminal or close the window on the way out.
struct ProgramEnd {
  int status = 0;
};

// Thrown out of a device's wait when a signal from outside ends the run:
// the edition gives back what it took and then dies of the same signal, as
// a program that had not caught it would.
struct SignalEnd {
  int signal = 0;
};

// Thrown by a device that can no longer write the page where it goes (a
// full disk, a file cut off): nobody sees the game any more, so the run
// ends at once, and the program says `message` in one line and exits with
// kOutputLostStatus, as for a command line it cannot carry out.
struct OutputLost {
  static constexpr int kOutputLostStatus = 2;
  std::string message;
};

// How a run ended: the status to exit with, or the signal to die of, or a
// fault that escaped the game (its message; the status is then 1).
struct RunResult {
  int status = 0;
  std::optional<int> signal;
  std::string fault;

  bool endedNormally() const { return !signal && fault.empty(); }
};

}  // namespace orvak
