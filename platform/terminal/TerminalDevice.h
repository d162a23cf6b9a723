#pragma once

#include <termios.h>

#include <array>
#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Device.h"
#include "platform/audio/AudioOutput.h"
#include "platform/core/Screen.h"
#include "platform/page/PageView.h"
#include "platform/terminal/KeyDecoder.h"
#include "platform/terminal/ScreenWriter.h"
#include "platform/terminal/TerminalPresenter.h"
#include "platform/terminal/TerminalSignals.h"

namespace orvak {

class CodePage437;

// The game in a terminal, drawn and read through its terminfo entry: the
// page in the middle (in a terminal one row short, a view of it that keeps
// the cursor's row), keys decoded from the terminal's key sequences, the
// audio output's clock and tones. Only what changed since the last present
// is written, in one write. The terminal is given back exactly as it was
// when the device is destroyed (or after the program), when the process
// is stopped, and on a crash.
class TerminalDevice : public Device {
 public:
  // Takes over the terminal on standard input and output, or nullptr when
  // terminfo does not know it or it cannot hold the page.
  static std::unique_ptr<TerminalDevice> open(AudioOutput& audio,
                                              TerminalSignals& signals,
                                              const CodePage437& codePage,
                                              const PageView& view);
  TerminalDevice(AudioOutput& audio,
                 TerminalSignals& signals,
                 const CodePage437& codePage,
                 const PageView& view,
                 const termios& shellMode);
  ~TerminalDevice() override;
  TerminalDevice(const TerminalDevice&) = delete;
  TerminalDevice& operator=(const TerminalDevice&) = delete;

  void present(const Screen& screen) override;
  std::optional<Key> waitKey(Nanos deadline) override;
  Nanos now() override { return audio_.now(); }
  ToneQueue& tones() override { return audio_.tones(); }
  bool playsTones() const override { return audio_.playsTones(); }
  void ringBell() override;

  // Gives the terminal back and prints `page` once more on the normal
  // screen with plain colour codes, so it stays visible with the shell's
  // prompt on the line below it; after a hang-up or a fault only gives the
  // terminal back.
  void afterProgram(const Screen& page, const RunResult& result) override;

 private:
  // Takes the terminal: the game's modes, its own screen, the keypad's
  // application mode. The page is drawn anew after it.
  void enter();
  // Gives the terminal back; safe to call more than once.
  void leave();
  // Writes out what the screen writer has gathered.
  void send();
  void writeOut(std::string_view text);
  // Keeps the signals that came while the output waited for the next
  // wait; false once one of them ends the game.
  bool keepSignals();
  std::string restoreText() const;
  // Reads what the terminal has sent; false when it hung up.
  bool readInput();
  void takeEvents();
  // Waits for a key, a signal or `timeoutMs` (-1: no end), and for the
  // rest of a key sequence begun; false when the terminal hung up.
  bool waitForInput(int timeoutMs);
  void handleSignals();
  void suspend();
  // After a stop or a resize: the new size is taken and the page drawn
  // again in full; `force` after a stop, when anything may have happened
  // to the terminal.
  void checkSize(bool force);

  AudioOutput& audio_;
  TerminalSignals& signals_;
  const PageView& view_;
  KeyDecoder decoder_;
  TerminalPresenter presenter_;
  ScreenWriter& writer_;  // the presenter's
  termios shellMode_{};
  termios gameMode_{};
  // The terminal for output, on a description that does not block; -1:
  // standard output, with a look for room before each write.
  int output_ = -1;
  bool left_ = true;
  // The page last presented, drawn again after a resize; nullptr outside a
  // run.
  const Screen* page_ = nullptr;
  std::deque<Key> keys_;
  std::vector<TerminalEvent> events_;
  // The bytes of one read: as many as a flood of pasted text may bring
  // at once, so that it cannot hold the game up; the rest waits in the
  // terminal for the next.
  std::array<std::uint8_t, 4096> input_;
  bool breakTaken_ = false;  // the game has had a Break and is ending
  // Signals taken while the output waited, for the next wait; the first
  // of them that ends the game, or 0.
  std::vector<TakenSignal> signalsTaken_;
  int endingSignal_ = 0;
};

}  // namespace orvak
