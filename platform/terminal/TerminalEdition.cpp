/*
 * Chooses between the full-screen terminal and plain lines once, at construction, and hands out
 * that one device for as long as the edition lives.
 */
#include "platform/terminal/TerminalEdition.h"

#include <unistd.h>

#include <clocale>

#include "platform/terminal/PlainDevice.h"
#include "platform/terminal/TerminalDevice.h"
#include "platform/terminal/TypedText.h"

namespace orvak {

namespace {

bool localeIsUtf8() {
  return localeCodeset() == "UTF-8";
}

}  // namespace

TerminalEdition::Locale::Locale() {
  // The other categories, such as number formatting, are left as they are.
  std::setlocale(LC_CTYPE, "");
}

TerminalEdition::TerminalEdition(const TerminalOptions& options)
    : terminalView_(codePage_, localeIsUtf8(), options.terminalPictures),
      plainView_(codePage_, localeIsUtf8(), options.plainPictures),
      audio_(openAudioOutputLater(Synthesis::Plain, options.sound)) {
  // With output piped to a file, say, the second isatty gives 0 and terminal_ stays null.
  if (!options.plain && isatty(STDIN_FILENO) != 0 &&
      isatty(STDOUT_FILENO) != 0) {
    terminal_ =
        TerminalDevice::open(*audio_, signals_, codePage_, terminalView_);
  }
  // Also reached when open() refuses a real terminal, so one device is set either way, which
  // device() relies on.
  if (!terminal_) {
    plain_ = std::make_unique<PlainDevice>(
        *audio_, signals_, codePage_, plainView_, STDIN_FILENO, STDOUT_FILENO);
  }
}

// The device goes first: it gives the terminal back while the signal
// handlers and the sound are still there.
TerminalEdition::~TerminalEdition() {
  terminal_.reset();
  plain_.reset();
}

Device& TerminalEdition::device() {
  if (terminal_) {
    return *terminal_;
  }
  return *plain_;
}

}  // namespace orvak
