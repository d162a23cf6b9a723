#pragma once

namespace orvak {

// Thrown by Console::endProgram and the Break ending; main() catches it and
// returns its status, so the devices' destructors restore the terminal or
// close the window on the way out.
struct ProgramEnd {
  int status = 0;
};

}  // namespace orvak
