#include "platform/terminal/CursesDevice.h"

#include <curses.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <span>
#include <vector>

#include "platform/core/Color.h"
#include "platform/terminal/FinalPage.h"
#include "platform/terminal/TerminalSignals.h"
#include "platform/terminal/TerminfoPadding.h"

namespace orvak {

namespace {

// Esc on its own acts after this long without more bytes behind it; the
// key sequences of a local terminal arrive within a few milliseconds.
constexpr int kEscapeDelayMs = 25;
// Inputs taken in one read, so that a flood of pasted text cannot hold the
// game up.
constexpr int kMostInputsPerRead = 4096;
// Wakeups with input announced but none read before the terminal counts
// as hung up (the line at its end of file).
constexpr int kMostEmptyWakeups = 3;
// What curses's byte reads return at most for a byte; key codes lie above.
constexpr int kLastByte = 0xFF;
constexpr char32_t kReplacementCharacter = 0xFFFD;
// Key codes for the extended keys that the terminal entry lacks; curses
// gives its own extended key names codes from KEY_MAX up, far below this.
constexpr int kFirstOwnKeyCode = 0x4000;
// DECSCUSR shapes: blinking like the PC's text cursor, steady like the
// one it draws in graphics mode.
constexpr int kBlockShape = 1;
constexpr int kSteadyBlockShape = 2;
constexpr int kUnderlineShape = 3;
constexpr int kSteadyUnderlineShape = 4;
constexpr int kResetShape = 0;

// The terminal's colour numbers of the PC palette's first eight; the
// bright half is 8 more on a 16-colour terminal, and bold on an 8-colour
// one.
constexpr short kAnsiOfPc[8] = {COLOR_BLACK,  COLOR_BLUE, COLOR_GREEN,
                                COLOR_CYAN,   COLOR_RED,  COLOR_MAGENTA,
                                COLOR_YELLOW, COLOR_WHITE};
constexpr int kBrightOffset = 8;

// How the terminal shows a PC colour: its colour pair (on eight colours
// the bright half shares the pairs of the dark one), the foreground of
// that pair, and whether it needs bold to look bright.
struct TerminalColor {
  short pair;
  short foreground;
  bool bold;
};

TerminalColor terminalColorOf(Color color, bool sixteenColors) {
  const int number = colorNumber(color);
  const bool bright = number >= kBrightOffset;
  return TerminalColor{
      static_cast<short>(1 + (sixteenColors ? number : number & 7)),
      static_cast<short>(kAnsiOfPc[number & 7] +
                         (bright && sixteenColors ? kBrightOffset : 0)),
      bright && !sixteenColors};
}

constexpr const char* kTooSmall[] = {
    "ORVAK 9 needs a window of at least 80 x 24.",
    "Please make this one larger.",
    "(Ctrl+C and then any key leave the game.)",
};

// A terminfo string capability, empty when the entry lacks it. Its
// padding is taken out: the game's own writes go straight to the terminal,
// and no terminal it plays on needs the delays.
std::string capability(const char* name) {
  const char* value = tigetstr(const_cast<char*>(name));
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) {
    return {};
  }
  return withoutPadding(value);
}

std::string withParameter(const std::string& format, int parameter) {
  if (format.empty()) {
    return {};
  }
  const char* text = tiparm(format.c_str(), parameter);
  return text == nullptr ? std::string() : std::string(text);
}

// Sends a capability string now. putp goes through the C library's
// buffer of standard output, which curses does not flush.
void sendNow(const std::string& text) {
  putp(text.c_str());
  std::fflush(stdout);
}

void writeAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = write(fd, text.data(), text.size());
    if (written <= 0) {
      return;
    }
    text.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace

std::unique_ptr<CursesDevice> CursesDevice::open(AudioOutput& audio,
                                                 TerminalSignals& signals,
                                                 const CodePage437& codePage,
                                                 const PageView& view) {
  termios shellMode{};
  if (tcgetattr(STDIN_FILENO, &shellMode) != 0) {
    return nullptr;
  }
  ::screen* curses = newterm(nullptr, stdout, stdin);
  if (curses == nullptr) {
    return nullptr;
  }
  set_term(curses);
  // A terminal whose entry cannot put the cursor on a given cell
  // (TERM=dumb, a printing terminal) cannot hold the page: the game then
  // plays in plain lines, as it does where the entry is unknown.
  if (capability("cup").empty()) {
    endwin();
    delscreen(curses);
    tcsetattr(STDIN_FILENO, TCSANOW, &shellMode);
    return nullptr;
  }
  return std::make_unique<CursesDevice>(audio, signals, codePage, view, curses,
                                        shellMode);
}

CursesDevice::CursesDevice(AudioOutput& audio,
                           TerminalSignals& signals,
                           const CodePage437& codePage,
                           const PageView& view,
                           ::screen* curses,
                           const termios& shellMode)
    : audio_(audio),
      signals_(signals),
      view_(view),
      decoder_(codePage),
      curses_(curses),
      shellMode_(shellMode) {
  setUpModes();
  setUpColors();
  bindExtendedKeys();
  setCursorShape_ = capability("Ss");
  resetCursorShape_ = capability("Se");
  if (resetCursorShape_.empty()) {
    resetCursorShape_ = withParameter(setCursorShape_, kResetShape);
  }
  signals_.armCrashRestore(STDOUT_FILENO, restoreText(), shellMode_);
  erase();
  checkSize(true);
}

CursesDevice::~CursesDevice() {
  leave();
  delscreen(curses_);
}

void CursesDevice::setUpModes() {
  // Raw: Ctrl+C, Ctrl+S and Ctrl+Z reach the game as keys, and Enter
  // stays a carriage return, apart from Ctrl+J's line feed.
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  nodelay(stdscr, TRUE);
  meta(stdscr, TRUE);
  leaveok(stdscr, TRUE);
  set_escdelay(kEscapeDelayMs);
  // No look for typed keys in the middle of an update: the game reads
  // them itself when it waits, and a look costs a system call per line.
  typeahead(-1);
  termios mode{};
  if (tcgetattr(STDIN_FILENO, &mode) == 0) {
    mode.c_iflag &=
        ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON | IXOFF | ISTRIP);
    tcsetattr(STDIN_FILENO, TCSANOW, &mode);
    def_prog_mode();
  }
  curs_set(0);
  cursorVisible_ = false;
}

void CursesDevice::setUpColors() {
  if (!has_colors() || start_color() == ERR) {
    return;
  }
  colors_ = true;
  sixteenColors_ = COLORS >= 16 && COLOR_PAIRS > 16;
  // One pair for each colour that has its own: all sixteen, or the dark
  // eight.
  const std::size_t pairs = sixteenColors_ ? 16 : 8;
  for (const Color color : std::span(kAllColors).first(pairs)) {
    const TerminalColor shown = terminalColorOf(color, sixteenColors_);
    init_pair(shown.pair, shown.foreground, COLOR_BLACK);
  }
}

void CursesDevice::bindExtendedKeys() {
  int ownCode = kFirstOwnKeyCode;
  for (const ExtendedKey& key : kExtendedKeys) {
    std::vector<std::string> sequences;
    if (!key.capability.empty()) {
      const std::string fromEntry =
          capability(std::string(key.capability).c_str());
      if (!fromEntry.empty()) {
        sequences.push_back(fromEntry);
      }
    }
    sequences.emplace_back(key.commonSequence);
    for (const std::string& sequence : sequences) {
      const int code = key_defined(sequence.c_str());
      if (code > KEY_MAX || (code > 0 && !key.capability.empty())) {
        decoder_.bind(code, key.code);
      } else if (code == 0 && define_key(sequence.c_str(), ownCode) == OK) {
        decoder_.bind(ownCode++, key.code);
      }
      // A code of curses's own stays as curses means it; a sequence that
      // clashes with the start of another key is left alone.
    }
  }
  // The keypad's sequences type their keys even where curses has a code
  // of its own for them.
  for (const KeypadKey& key : kKeypadKeys) {
    const std::string sequence(key.sequence);
    const int code = key_defined(sequence.c_str());
    if (code > 0) {
      decoder_.bind(code, key.key);
    } else if (code == 0 && define_key(sequence.c_str(), ownCode) == OK) {
      decoder_.bind(ownCode++, key.key);
    }
  }
}

std::string CursesDevice::restoreText() const {
  return capability("sgr0") + capability("cnorm") + resetCursorShape_ +
         capability("rmkx") + capability("rmcup");
}

void CursesDevice::ringBell() {
  beep();
}

void CursesDevice::drawCell(int row, int column, const ShownCell& cell) {
  const TerminalColor color = terminalColorOf(cell.color.color, sixteenColors_);
  attr_t attributes = color.bold ? A_BOLD : A_NORMAL;
  const short pair = colors_ ? color.pair : 0;
  if (cell.color.blinks()) {
    attributes |= A_BLINK;
  }
  const wchar_t text[2] = {static_cast<wchar_t>(cell.character), L'\0'};
  cchar_t shown;
  setcchar(&shown, text, attributes, pair, nullptr);
  mvwadd_wch(stdscr, row - 1, column - 1, &shown);
}

void CursesDevice::putCursorShape(CursorShape shape) {
  if (shape == cursorShape_ || setCursorShape_.empty()) {
    return;
  }
  cursorShape_ = shape;
  int parameter = kUnderlineShape;
  switch (shape) {
    case CursorShape::Block:
      parameter = kBlockShape;
      break;
    case CursorShape::SteadyBlock:
      parameter = kSteadyBlockShape;
      break;
    case CursorShape::SteadyUnderline:
      parameter = kSteadyUnderlineShape;
      break;
    case CursorShape::Underline:
    case CursorShape::Unknown:
      break;
  }
  sendNow(withParameter(setCursorShape_, parameter));
}

void CursesDevice::present(const Screen& screen) {
  if (!fits_ || left_) {
    return;
  }
  const std::optional<PageLayout> layout =
      pageLayout(LINES, COLS, screen.cursorRow());
  if (!layout) {
    return;
  }
  if (layout != layout_) {
    // Other rows in view: each terminal cell shows another page cell.
    layout_ = layout;
    forgetShown();
    erase();
  }
  const bool mark = rowsOutOfViewShow(*layout, screen, view_);
  // In the text mode a cell shows what its byte and attribute say, so only
  // the rows whose bytes or attributes changed need looking at: an echoed
  // key costs one row, not the page.
  const bool text = screen.mode() == ScreenMode::TextMode;
  int drawnNow = 0;
  int lastDrawnRow = 0;
  int lastDrawnColumn = 0;
  for (int row = layout->firstRow; row <= layout->lastRow(); ++row) {
    const auto first = static_cast<std::size_t>((row - 1) * Screen::kColumns);
    const Cell* cells = &screen.cell(row, 1);
    const bool markRow = mark && row == layout->lastRow();
    bool& rowDrawn = rowsDrawn_[static_cast<std::size_t>(row - 1)];
    if (text && drawnText_ && rowDrawn && !markRow &&
        std::equal(cells, cells + Screen::kColumns,
                   drawnCells_.begin() + static_cast<std::ptrdiff_t>(first))) {
      continue;
    }
    std::copy(cells, cells + Screen::kColumns,
              drawnCells_.begin() + static_cast<std::ptrdiff_t>(first));
    rowDrawn = true;
    for (int column = 1; column <= Screen::kColumns; ++column) {
      const std::size_t index = first + static_cast<std::size_t>(column - 1);
      const bool markCell = markRow && column == Screen::kColumns;
      std::optional<ShownCell>& shown = shown_[index];
      const ShownCell cell =
          markCell ? view_.outOfViewMark() : view_.cell(screen, row, column);
      if (shown != cell) {
        drawCell(layout->terminalRow(row) + 1,
                 layout->terminalColumn(column) + 1, cell);
        shown = cell;
        ++drawnNow;
        lastDrawnRow = row;
        lastDrawnColumn = column;
      }
    }
  }
  drawnText_ = text;
  const bool visible = screen.cursorVisible();
  if (visible) {
    // In the pending-wrap column the cursor shows on column 80.
    const int row = std::clamp(screen.cursorRow(), 1, Screen::kRows);
    const int column = std::clamp(screen.cursorColumn(), 1, Screen::kColumns);
    // A key echoed at the cursor leaves the terminal's cursor just behind
    // it, where the page's cursor is: curses then need not place it, and
    // the echo goes out in one write (placing the cursor flushes what
    // came before it on its own).
    const bool echo = drawnNow == 1 && lastDrawnRow == row &&
                      lastDrawnColumn + 1 == column &&
                      screen.cursorColumn() <= Screen::kColumns;
    leaveok(stdscr, echo ? TRUE : FALSE);
    wmove(stdscr, layout->terminalRow(row), layout->terminalColumn(column));
    const bool insert = screen.cursorInsertShape();
    if (screen.mode() == ScreenMode::GraphicsMode) {
      putCursorShape(insert ? CursorShape::SteadyUnderline
                            : CursorShape::SteadyBlock);
    } else {
      putCursorShape(insert ? CursorShape::Block : CursorShape::Underline);
    }
  } else {
    leaveok(stdscr, TRUE);
  }
  if (cursorVisible_ != visible) {
    curs_set(visible ? 1 : 0);
    cursorVisible_ = visible;
  }
  wnoutrefresh(stdscr);
  doupdate();
}

void CursesDevice::forgetShown() {
  shown_.fill(std::nullopt);
  rowsDrawn_.fill(false);
}

void CursesDevice::showTooSmall() {
  erase();
  const int lines = static_cast<int>(std::size(kTooSmall));
  const int top = std::max(0, (LINES - lines) / 2);
  for (int line = 0; line < lines; ++line) {
    const std::string_view text = kTooSmall[line];
    const int width = std::min(static_cast<int>(text.size()), COLS);
    const int left = std::max(0, (COLS - width) / 2);
    mvaddnstr(top + line, left, text.data(), width);
  }
  leaveok(stdscr, TRUE);
  curs_set(0);
  cursorVisible_ = false;
  wnoutrefresh(stdscr);
  doupdate();
}

void CursesDevice::checkSize(bool force) {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 &&
      size.ws_col > 0 && (size.ws_row != LINES || size.ws_col != COLS)) {
    resizeterm(size.ws_row, size.ws_col);
  } else if (!force) {
    return;
  }
  // The page is the truth: everything the terminal showed is drawn anew
  // from it, since a shrink has cut off whatever fell outside.
  fits_ = pageLayout(LINES, COLS, 1).has_value();
  layout_.reset();
  forgetShown();
  cursorVisible_.reset();
  cursorShape_ = CursorShape::Unknown;
  erase();
  clearok(curscr, TRUE);
  if (!fits_) {
    showTooSmall();
  } else if (page() != nullptr) {
    present(*page());
  } else {
    wnoutrefresh(stdscr);
    doupdate();
  }
}

void CursesDevice::suspend() {
  leave();
  signals_.stopProcess();
  // Continued: curses takes the terminal again as it had it.
  left_ = false;
  reset_prog_mode();
  keypad(stdscr, TRUE);
  signals_.armCrashRestore(STDOUT_FILENO, restoreText(), shellMode_);
  checkSize(true);
}

void CursesDevice::handleSignals() {
  for (const TakenSignal& taken : signals_.take()) {
    const int signal = taken.signal;
    switch (signal) {
      case SIGWINCH:
        checkSize(false);
        break;
      case SIGTSTP:
        suspend();
        break;
      case SIGCONT:
        // Stopped and continued from outside: the shell may have changed
        // the modes and the screen in between.
        reset_prog_mode();
        checkSize(true);
        break;
      default:
        throw SignalEnd{signal};
    }
  }
}

bool CursesDevice::readInput() {
  // Bytes, decoded here in the terminal's own character set rather than by
  // curses: curses drops a malformed form together with the bytes it had
  // taken as its rest, the Enter after it included. A byte that begins no
  // valid form is no character the game knows, and gets the bell.
  std::vector<TerminalInput> batch;
  inputLeft_ = true;
  for (int count = 0; count < kMostInputsPerRead; ++count) {
    const int value = wgetch(stdscr);
    if (value == ERR) {
      inputLeft_ = false;
      break;
    }
    if (value > kLastByte) {
      batch.push_back(TerminalInput::keyCode(value));
      continue;
    }
    decoded_.clear();
    typedText_.feed(static_cast<std::uint8_t>(value), decoded_);
    for (const TypedTextDecoder::Output& output : decoded_) {
      batch.push_back(TerminalInput::character(
          output.malformed ? kReplacementCharacter : output.character));
    }
  }
  for (const TerminalEvent& event : decoder_.decode(batch)) {
    switch (event.type) {
      case TerminalEvent::Type::Key:
        keys_.push_back(event.key);
        break;
      case TerminalEvent::Type::Suspend:
        suspend();
        break;
      case TerminalEvent::Type::Resize:
        checkSize(false);
        break;
    }
  }
  return !batch.empty();
}

bool CursesDevice::waitForInput(int timeoutMs) {
  // One poll says whether a signal or a key came; each is read only then,
  // so a key typed costs its one read.
  pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {signals_.fd(), POLLIN, 0}};
  const int ready = poll(fds, 2, timeoutMs);
  if (ready <= 0) {
    return true;
  }
  if ((fds[1].revents & POLLIN) != 0) {
    handleSignals();
  }
  if ((fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
    return false;
  }
  if ((fds[0].revents & POLLIN) != 0) {
    if (readInput()) {
      emptyWakeups_ = 0;
    } else if (++emptyWakeups_ >= kMostEmptyWakeups) {
      int waiting = 0;
      if (ioctl(STDIN_FILENO, FIONREAD, &waiting) == 0 && waiting == 0) {
        return false;
      }
      emptyWakeups_ = 0;
    }
  }
  return true;
}

std::optional<Key> CursesDevice::waitKey(Nanos deadline) {
  bool looked = false;
  for (;;) {
    if (inputLeft_) {
      // The last read stopped at its most; curses holds the rest.
      readInput();
    }
    // While the window is too small the game holds; keys typed meanwhile
    // are kept for it. Break alone goes through at once, and after it the
    // key its notice waits for, so that a player who cannot make the
    // window larger can still leave.
    while (!fits_ && !breakTaken_ &&
           std::find(keys_.begin(), keys_.end(), Key::of(KeyCode::Break)) ==
               keys_.end()) {
      if (!waitForInput(-1)) {
        throw SignalEnd{SIGHUP};
      }
    }
    if (!keys_.empty()) {
      const Key key = keys_.front();
      keys_.pop_front();
      breakTaken_ = breakTaken_ || key.code == KeyCode::Break;
      return key;
    }
    const Nanos now = audio_.now();
    if (now >= deadline && looked) {
      return std::nullopt;
    }
    // A deadline already past only looks at what has come.
    int timeoutMs = now >= deadline ? 0 : -1;
    if (now < deadline && deadline != kForever) {
      const auto left =
          std::chrono::ceil<std::chrono::milliseconds>(deadline - now);
      timeoutMs =
          static_cast<int>(std::clamp<std::int64_t>(left.count(), 1, INT_MAX));
    }
    if (!waitForInput(timeoutMs)) {
      throw SignalEnd{SIGHUP};
    }
    looked = true;
  }
}

void CursesDevice::leave() {
  if (left_) {
    return;
  }
  left_ = true;
  if (cursorShape_ != CursorShape::Unknown && !resetCursorShape_.empty()) {
    sendNow(resetCursorShape_);
  }
  curs_set(1);
  endwin();
  tcsetattr(STDIN_FILENO, TCSADRAIN, &shellMode_);
  signals_.disarmCrashRestore();
  cursorShape_ = CursorShape::Unknown;
}

void CursesDevice::afterProgram(const Screen& page, const RunResult& result) {
  // After a hang-up nobody is there to see the page.
  const bool showPage = result.signal != SIGHUP && result.fault.empty();
  std::string text;
  if (showPage) {
    ColorCodes codes;
    codes.reset = capability("sgr0");
    const std::string setForeground = capability("setaf");
    const std::string bold = capability("bold");
    for (const Color color : kAllColors) {
      const TerminalColor shown = terminalColorOf(color, sixteenColors_);
      std::string& code =
          codes.colors[static_cast<std::size_t>(colorNumber(color))];
      if (colors_) {
        code = withParameter(setForeground, shown.foreground);
      }
      if (shown.bold) {
        code += bold;
      }
    }
    codes.blink = capability("blink");
    text = finalPageText(page, view_, codes);
  }
  leave();
  std::fflush(stdout);
  writeAll(STDOUT_FILENO, text);
}

}  // namespace orvak
