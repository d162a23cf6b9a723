// orvak9-tty: ORVAK 9 in the terminal it is started from, with the tones on
// the sound card when there is one. Keys: the PC editing keys as the
// terminal sends them; Ctrl+C is Break, Ctrl+S pauses (any key goes on),
// Ctrl+Z suspends. With no terminal on standard input or output it plays
// as plain lines instead.

#include "platform/Run.h"
#include "platform/terminal/StandardStreams.h"
#include "platform/terminal/TerminalEdition.h"
#include "story/Story.h"

namespace {

constexpr const char* kProgram = "orvak9-tty";

}  // namespace

int main() {
  orvak::openClosedStandardStreams();
  return orvak::guardMain(kProgram, [] {
    orvak::RunResult result;
    {
      orvak::TerminalEdition terminal;
      result = orvak::playGame(terminal.device(), orvak::playStory);
    }
    return orvak::finishRun(kProgram, result);
  });
}
