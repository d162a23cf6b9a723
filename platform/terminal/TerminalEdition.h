#pragma once

#include <memory>

#include "platform/Device.h"
#include "platform/audio/AudioOutput.h"
#include "platform/page/PageView.h"
#include "platform/page/PictureStyle.h"
#include "platform/terminal/TerminalSignals.h"
#include "platform/text/CodePage437.h"

namespace orvak {

class TerminalDevice;
class PlainDevice;

// How the terminal edition shows the game, as the command line sets it.
struct TerminalOptions {
  // How the pictures show on a terminal, and as plain lines: by default
  // drawn in blocks, which the common terminals' own fonts all have, and
  // said in words, which a screen reader can read.
  PictureStyle terminalPictures = PictureStyle::Blocks;
  PictureStyle plainPictures = PictureStyle::Words;
  // The tones' loudness, and whether they start muted.
  AudioLevel sound;
  // Plain lines even on a terminal, for a screen reader reading it.
  bool plain = false;
};

// The game in the terminal on standard input and output, or as plain lines
// when either is no terminal or when asked for: the sound card, the signal
// handlers and the device, taken together and given back together. The terminal
// is given back exactly as it was, with the last page left on it and the
// shell's prompt below; a signal from outside that ends the run gives it back
// first, and main then dies of it.
//
// Keys: the PC editing keys as the terminal sends them; Ctrl+C is Break,
// Ctrl+S is Pause (any key goes on), Ctrl+Z suspends.
class TerminalEdition {
 public:
  explicit TerminalEdition(const TerminalOptions& options = {});
  ~TerminalEdition();
  TerminalEdition(const TerminalEdition&) = delete;
  TerminalEdition& operator=(const TerminalEdition&) = delete;

  Device& device();

 private:
  // Only the character set comes from the environment: it tells whether
  // the terminal takes UTF-8, and how wide its characters are.
  // Set before the view is made.
  struct Locale {
    Locale();
  } locale_;
  const CodePage437 codePage_;
  // The page on the terminal, and as plain lines.
  const PageView terminalView_;
  const PageView plainView_;
  // The sound card first, so that the handlers below are the ones in force
  // whatever its library installs.
  const std::unique_ptr<AudioOutput> audio_;
  TerminalSignals signals_;
  std::unique_ptr<TerminalDevice> terminal_;
  std::unique_ptr<PlainDevice> plain_;
};

}  // namespace orvak
