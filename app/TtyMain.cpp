// orvak9-tty: ORVAK 9 in the terminal it is started from, with the tones on
// the sound card when there is one. Keys: the PC editing keys as the
// terminal sends them; Ctrl+C is Break, Ctrl+S pauses (any key goes on),
// Ctrl+Z suspends. With no terminal on standard input or output it plays
// as plain lines instead.

#include <iostream>
#include <optional>

#include "app/Options.h"
#include "app/Transcript.h"
#include "platform/Run.h"
#include "platform/terminal/TerminalEdition.h"
#include "story/Story.h"

namespace {

constexpr orvak::Program kEdition = orvak::Program::Terminal;

}  // namespace

int main(int argc, char** argv) {
  const std::string_view program = orvak::programName(kEdition);
  return orvak::guardMain(program, [&] {
    const orvak::ParsedOptions parsed =
        orvak::parseOptions(kEdition, argc, argv);
    if (const std::optional<int> stop =
            orvak::answerOptions(kEdition, parsed, std::cout, std::cerr)) {
      return *stop;
    }
    return orvak::playWithTranscript(
        program, parsed.options.transcriptPath,
        [](const orvak::RunHooks& hooks) {
          orvak::TerminalEdition terminal;
          return orvak::playGame(terminal.device(), orvak::playStory, hooks);
        });
  });
}
