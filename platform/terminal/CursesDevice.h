#pragma once

#include <termios.h>

#include <array>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Device.h"
#include "platform/audio/AudioOutput.h"
#include "platform/core/Screen.h"
#include "platform/terminal/KeyDecoder.h"
#include "platform/terminal/PageLayout.h"
#include "platform/terminal/PageView.h"
#include "platform/terminal/TypedText.h"

struct screen;

namespace orvak {

class CodePage437;
class TerminalSignals;

// The game in a terminal through curses: the page in the middle (in a
// terminal one row short, a view of it that keeps the cursor's row), keys
// decoded from the terminal's key sequences, the audio output's clock and
// tones. Only what changed since the last present is written. The
// terminal is given back exactly as it was when the device is destroyed
// (or after the program), when the process is stopped, and on a crash.
class CursesDevice : public Device {
 public:
  // Takes over the terminal on standard input and output, or nullptr when
  // curses does not know the terminal.
  static std::unique_ptr<CursesDevice> open(AudioOutput& audio,
                                            TerminalSignals& signals,
                                            const CodePage437& codePage,
                                            const PageView& view);
  CursesDevice(AudioOutput& audio,
               TerminalSignals& signals,
               const CodePage437& codePage,
               const PageView& view,
               ::screen* curses,
               const termios& shellMode);
  ~CursesDevice() override;
  CursesDevice(const CursesDevice&) = delete;
  CursesDevice& operator=(const CursesDevice&) = delete;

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
  // The PC's cursors in the terminal's shapes: the text mode's blinking
  // underline and half block, the graphics mode's steady inverted cell and
  // its lower half, each as the nearer of a block and an underline.
  enum class CursorShape : std::uint8_t {
    Unknown,
    Underline,
    Block,
    SteadyBlock,
    SteadyUnderline,
  };

  void setUpModes();
  void bindExtendedKeys();
  void setUpColors();
  std::string restoreText() const;
  // Reads what the terminal has sent; false when it hung up.
  bool readInput();
  // Waits for a key, a signal or `timeoutMs` (-1: no end); false when the
  // terminal hung up.
  bool waitForInput(int timeoutMs);
  void handleSignals();
  void suspend();
  // After a stop or a resize: curses takes the new size and the page is
  // drawn again in full.
  // `force` after a stop, when anything may have happened to the terminal.
  void checkSize(bool force);
  // Draws `cell` at the terminal's `row` and `column`, counted from 1.
  void drawCell(int row, int column, const ShownCell& cell);
  // Every terminal cell is to be drawn anew.
  void forgetShown();
  void showTooSmall();
  void putCursorShape(CursorShape shape);
  // Gives the terminal back; safe to call more than once.
  void leave();

  AudioOutput& audio_;
  TerminalSignals& signals_;
  const PageView& view_;
  KeyDecoder decoder_;
  ::screen* curses_;
  termios shellMode_{};
  bool left_ = false;
  bool sixteenColors_ = false;
  bool colors_ = false;
  std::string setCursorShape_;    // terminfo Ss, with the shape as %p1
  std::string resetCursorShape_;  // terminfo Se, or Ss with 0
  bool fits_ = true;
  std::optional<PageLayout> layout_;  // nullopt: not drawn in this size
  // What each cell of the terminal shows now; nullopt forces a redraw.
  std::array<std::optional<ShownCell>, Screen::kRows * Screen::kColumns>
      shown_{};
  // The page's cells as they were when last drawn, row by row where
  // rowsDrawn_, and whether that page was in the text mode.
  std::array<Cell, Screen::kRows * Screen::kColumns> drawnCells_{};
  std::array<bool, Screen::kRows> rowsDrawn_{};
  bool drawnText_ = false;
  std::optional<bool> cursorVisible_;  // nullopt: not known after a stop
  CursorShape cursorShape_ = CursorShape::Unknown;
  std::deque<Key> keys_;
  bool breakTaken_ = false;  // the game has had a Break and is ending
  TypedTextDecoder typedText_{localeCodeset()};
  std::vector<TypedTextDecoder::Output> decoded_;
  int emptyWakeups_ = 0;
  bool inputLeft_ = false;  // a read stopped at its most inputs
};

}  // namespace orvak
