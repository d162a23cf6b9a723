// orvak9-tty: ORVAK 9 in the terminal it is started from, with the tones on
// the sound card when there is one. Keys: the PC editing keys as the
// terminal sends them; Ctrl+C is Break, Ctrl+S pauses (any key goes on),
// Ctrl+Z suspends. With no terminal on standard input or output it plays
// as plain lines instead.

#include <cstdio>
#include <exception>

#include "platform/terminal/StandardStreams.h"
#include "platform/terminal/TerminalEdition.h"
#include "story/Story.h"

namespace {

constexpr int kTableFaultStatus = 1;

}  // namespace

int main() {
  orvak::openClosedStandardStreams();
  try {
    return orvak::runTerminalEdition([](const orvak::Services& services) {
      orvak::Story story(services);
      story.run();
    });
  } catch (const std::exception& fault) {
    // The terminal is already given back when a fault gets this far.
    std::fprintf(stderr, "orvak9-tty: %s\n", fault.what());
    return kTableFaultStatus;
  }
}
