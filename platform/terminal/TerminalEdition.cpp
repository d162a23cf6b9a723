#include "platform/terminal/TerminalEdition.h"

#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <csignal>
#include <cstring>
#include <memory>
#include <optional>

#include "platform/text/CodePage437.h"
#include "platform/ProgramEnd.h"
#include "platform/core/ToneQueue.h"
#include "platform/audio/AudioOutput.h"
#include "platform/terminal/CursesDevice.h"
#include "platform/terminal/PageView.h"
#include "platform/terminal/PlainDevice.h"
#include "platform/terminal/TerminalSignalEnd.h"
#include "platform/terminal/TerminalSignals.h"

namespace orvak {

namespace {

// How a run of the game ended.
struct Ending {
  int status = 0;
  std::optional<int> signal;  // died of a signal from outside
};

// Runs the game on `device` until it ends; `finish` then gives the
// terminal back, with or without the last page. A fault that escapes the
// game gives the terminal back too before it goes on up.
template <typename Finish>
Ending play(Device& device,
            const std::function<void(const Services&)>& game,
            Finish finish) {
  Console console(device);
  Canvas canvas(console);
  Speaker speaker(console);
  Ending ending;
  try {
    game(Services{console, canvas, speaker});
  } catch (const ProgramEnd& end) {
    ending.status = end.status;
  } catch (const TerminalSignalEnd& end) {
    ending.signal = end.signal;
  } catch (...) {
    device.tones().silence();
    finish(console.screen(), false);
    throw;
  }
  device.tones().silence();
  // After a hang-up nobody is there to see the page.
  finish(console.screen(), ending.signal != SIGHUP);
  return ending;
}

bool localeIsUtf8() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;
}

}  // namespace

int runTerminalEdition(const std::function<void(const Services&)>& game) {
  // Only the character set comes from the environment: it tells whether
  // the terminal takes UTF-8, and curses needs it for wide characters.
  std::setlocale(LC_CTYPE, "");
  const CodePage437 codePage;
  const PageView view(codePage, localeIsUtf8());
  Ending ending;
  {
    // The sound card first, so that the handlers below are the ones in
    // force whatever its library installs.
    const std::unique_ptr<AudioOutput> audio =
        openAudioOutput(Synthesis::Plain);
    TerminalSignals signals;
    std::unique_ptr<CursesDevice> terminal;
    if (isatty(STDIN_FILENO) != 0 && isatty(STDOUT_FILENO) != 0) {
      terminal = CursesDevice::open(*audio, signals, codePage, view);
    }
    if (terminal) {
      ending = play(*terminal, game, [&](const Screen& page, bool showPage) {
        terminal->finish(page, showPage);
      });
    } else {
      PlainDevice plain(*audio, signals, codePage, view, STDIN_FILENO,
                        STDOUT_FILENO);
      ending = play(plain, game, [&](const Screen& page, bool showPage) {
        if (showPage) {
          plain.finish(page);
        }
      });
    }
  }
  if (ending.signal) {
    // Everything is given back: now end as the signal would have.
    std::signal(*ending.signal, SIG_DFL);
    std::raise(*ending.signal);
    return 128 + *ending.signal;
  }
  return ending.status;
}

}  // namespace orvak
