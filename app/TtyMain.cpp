// orvak9-tty: ORVAK 9 in the terminal it is started from, with the tones on
// the sound card when there is one. Keys: the PC editing keys as the
// terminal sends them; Ctrl+C is Break, Ctrl+S pauses (any key goes on),
// Ctrl+Z suspends. With no terminal on standard input or output it plays
// as plain lines instead.

#include "app/Options.h"
#include "app/TerminalOptionsOf.h"
#include "app/Transcript.h"
#include "platform/Run.h"
#include "platform/terminal/StandardStreams.h"
#include "platform/terminal/TerminalEdition.h"
#include "story/Story.h"

int main(int argc, char** argv) {
  orvak::openClosedStandardStreams();
  constexpr orvak::Program kEdition = orvak::Program::Terminal;
  return orvak::runMain(
      kEdition, argc, argv, [](const orvak::PlayOptions& options) {
        return orvak::playRecorded(orvak::programName(kEdition), options,
                                   [&options](const orvak::RunHooks& hooks) {
                                     orvak::TerminalEdition terminal(
                                         orvak::terminalOptionsOf(options));
                                     return orvak::playGame(terminal.device(),
                                                            orvak::playStory,
                                                            hooks);
                                   });
      });
}
