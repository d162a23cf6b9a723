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
#include "platform/terminal/PageLayout.h"
#include "platform/terminal/ScreenWriter.h"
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

  // Takes the terminal: the game's modes, its own screen, the keypad's
  // application mode. The page is drawn anew after it.
  void enter();
  // Gives the terminal back; safe to call more than once.
  void leave();
  // Writes out what the screen writer has gathered.
  void send();
  void writeOut(std::string_view text);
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
  // Clears the terminal: every cell shows a blank, and the page is drawn
  // anew.
  void clear();
  // How many rows the page's text moved up on the terminal since it was
  // last drawn in `layout_`, now that it shows in `layout`: 0 when a
  // scroll would not save writing.
  int rowsScrolled(const Screen& screen, const PageLayout& layout) const;
  // Draws the rows of the page in view that changed since they were last
  // drawn, and the mark of the rows out of view.
  void drawRows(const Screen& screen);
  // A cell of the page, rows and columns from 1.
  struct PageCell {
    int row = 1;
    int column = 1;
    friend constexpr bool operator==(const PageCell&,
                                     const PageCell&) = default;
  };
  static PageCell cursorCellOf(const Screen& screen);
  // The terminal's cursor where the page's shows, in its shape and colour.
  void showCursor(const Screen& screen);
  // The cells that the game draws in a terminal of `rows` x
  // `columns`: the page's, with its frame, or those of the notice that
  // the terminal is too small. The rest are left as the clear leaves them.
  static TerminalArea drawnArea(int rows, int columns);
  void showTooSmall();
  // Where the terminal has a row below the page, the picture's words stand
  // there while it shows, "[PICTURE: ...]" as in plain lines, written
  // before the drawing: a screen reader reading the terminal says what
  // the picture shows before it gets to its blocks.
  void drawWordsBelow(const Screen& screen);
  // The view's cell as the terminal is to show it now.
  ShownCell shownCell(const Screen& screen, int row, int column) const;
  void putCursorShape(CursorShape shape);
  // The cursor the game draws in its cell, in the PC's shape for the mode.
  ShownCell drawnCursor(const Screen& screen) const;

  AudioOutput& audio_;
  TerminalSignals& signals_;
  const PageView& view_;
  KeyDecoder decoder_;
  ScreenWriter writer_;
  termios shellMode_{};
  termios gameMode_{};
  // The terminal for output, on a description that does not block; -1:
  // standard output, with a look for room before each write.
  int output_ = -1;
  bool left_ = true;
  std::string setCursorShape_;    // terminfo Ss, with the shape as %p1
  std::string resetCursorShape_;  // terminfo Se, or Ss with 0
  bool fits_ = true;
  std::optional<PageLayout> layout_;  // nullopt: not drawn in this size
  // The page whose rows were last drawn in layout_, and each row's change
  // count then; nullptr once the terminal's rows may show anything else.
  const Screen* drawnPage_ = nullptr;
  std::array<std::uint32_t, Screen::kRows> drawnChanges_{};
  std::string drawnDescription_;  // the picture's words, when they show
  // The picture's words as shown on the row below the page, where the
  // terminal has one.
  std::string wordsBelow_;
  bool pageBlank_ = true;  // the page last presented was blank
  // rxvt-unicode shows the blink attribute on the page's black as a grey
  // background, and blinks only on its own default background: there the
  // game blinks its blinking characters itself, by drawing them in their
  // steady colour and as blanks in turn, at the PC's rate.
  bool drawsBlink_ = false;
  bool charactersShown_ = true;  // the blink phase the page was drawn in
  // rxvt-unicode fills the cell under its cursor, while its window has the
  // focus, with its own foreground (black by default), lost on the page's
  // black, and its entry can neither colour nor shape it: there the game
  // hides it and draws the PC's cursor in its cell itself, in the colour a
  // key typed there is written in, blinking at the PC's rate.
  bool drawsCursor_ = false;
  // The page last presented, while it has characters or a cursor the game
  // blinks.
  const Screen* blinkingPage_ = nullptr;
  bool blinkingCursor_ = false;
  // The cell drawn under the cursor: on the terminal's own background, or
  // with the cursor the game draws.
  std::optional<PageCell> cursorCell_;
  CursorShape cursorShape_ = CursorShape::Unknown;
  std::deque<Key> keys_;
  std::vector<TerminalEvent> events_;
  // The bytes of one read: as many as a flood of pasted text may bring
  // at once, so that it cannot hold the game up; the rest waits in the
  // terminal for the next.
  std::array<std::uint8_t, 4096> input_;
  // When the bytes came that left a sequence open: it waits from then.
  std::chrono::steady_clock::time_point lastInput_{};
  bool breakTaken_ = false;  // the game has had a Break and is ending
  // Signals taken while the output waited, for the next wait; the first
  // of them that ends the game, or 0.
  std::vector<TakenSignal> signalsTaken_;
  int endingSignal_ = 0;
};

}  // namespace orvak
