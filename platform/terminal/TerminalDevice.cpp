#include "platform/terminal/TerminalDevice.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>

#include "platform/core/Color.h"
#include "platform/page/Blink.h"
#include "platform/page/PageRenderer.h"
#include "platform/terminal/FinalPage.h"
#include "platform/terminal/TerminalSignals.h"
#include "platform/terminal/TerminfoEntry.h"
#include "platform/terminal/TypedText.h"

namespace orvak {

namespace {

using SteadyClock = std::chrono::steady_clock;

// Esc on its own acts after this long without more bytes behind it; the
// key sequences of a local terminal arrive within a few milliseconds.
constexpr auto kEscapeDelay = std::chrono::milliseconds(25);
// DECSCUSR shapes: blinking like the PC's text cursor, steady like the
// one it draws in graphics mode.
constexpr int kBlockShape = 1;
constexpr int kSteadyBlockShape = 2;
constexpr int kUnderlineShape = 3;
constexpr int kSteadyUnderlineShape = 4;
constexpr int kResetShape = 0;

constexpr const char* kTooSmall[] = {
    "ORVAK 9 needs a window of at least 80 x 24.",
    "Please make this one larger.",
    "(Ctrl+C and then any key leave the game.)",
};

// Once the game is to end by a signal, a terminal that takes nothing for
// this long gets nothing more: nobody reads it.
constexpr int kLastWordsMs = 500;

// The game's modes: raw, so that Ctrl+C, Ctrl+S and Ctrl+Z reach the game
// as keys and Enter stays a carriage return, apart from Ctrl+J's line
// feed; eight bits a byte; no echo. Output goes out as written, untouched
// by the line discipline (which would cost an echoed key a look at each
// byte): the game places every cell itself.
termios gameModeOf(const termios& shellMode) {
  termios mode = shellMode;
  mode.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON | IXOFF |
                                         ISTRIP | BRKINT | PARMRK | INPCK);
  mode.c_lflag &=
      ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | ISIG | IEXTEN);
  mode.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  mode.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  mode.c_cflag |= CS8;
  mode.c_cc[VMIN] = 1;
  mode.c_cc[VTIME] = 0;
  return mode;
}

// The terminal opened again for the game's output, on a description of
// its own that does not block: standard output's is the shell's too, and
// is left as it was. -1 where it cannot be opened.
int openOutput() {
  const char* name = ttyname(STDOUT_FILENO);
  return name == nullptr
             ? -1
             : open(name, O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
}

std::vector<KeySequence> keySequencesOfEntry() {
  const std::vector<std::string_view> names = terminfoKeyNames();
  return keySequencesOf(
      [](std::string_view name) { return terminfoString(name); }, names);
}

// Whether any character of the page blinks: only the text mode's do.
bool blinks(const Screen& screen) {
  if (screen.mode() != ScreenMode::TextMode) {
    return false;
  }
  for (int row = 1; row <= Screen::kRows; ++row) {
    for (int column = 1; column <= Screen::kColumns; ++column) {
      if (screen.cell(row, column).color().blinks()) {
        return true;
      }
    }
  }
  return false;
}

}  // namespace

std::unique_ptr<TerminalDevice> TerminalDevice::open(
    AudioOutput& audio,
    TerminalSignals& signals,
    const CodePage437& codePage,
    const PageView& view) {
  termios shellMode{};
  if (tcgetattr(STDIN_FILENO, &shellMode) != 0 ||
      !openTerminfo(STDOUT_FILENO)) {
    return nullptr;
  }
  // A terminal whose entry cannot put the cursor on a given cell
  // (TERM=dumb, a printing terminal) cannot hold the page: the game then
  // plays in plain lines, as it does where the entry is unknown.
  if (terminfoString("cup").empty()) {
    return nullptr;
  }
  return std::make_unique<TerminalDevice>(audio, signals, codePage, view,
                                          shellMode);
}

TerminalDevice::TerminalDevice(AudioOutput& audio,
                               TerminalSignals& signals,
                               const CodePage437& codePage,
                               const PageView& view,
                               const termios& shellMode)
    : audio_(audio),
      signals_(signals),
      view_(view),
      decoder_(codePage, localeCodeset(), keySequencesOfEntry()),
      writer_(terminfoDrawingStrings()),
      shellMode_(shellMode),
      gameMode_(gameModeOf(shellMode)),
      output_(openOutput()) {
  drawsBlink_ = terminfoName().starts_with("rxvt-unicode");
  drawsCursor_ = drawsBlink_;
  setCursorShape_ = terminfoString("Ss");
  resetCursorShape_ = terminfoString("Se");
  if (resetCursorShape_.empty()) {
    resetCursorShape_ = terminfoFormat(setCursorShape_, kResetShape);
  }
  // The entry's size, until the terminal tells its own.
  const int rows = terminfoNumber("lines");
  const int columns = terminfoNumber("cols");
  writer_.setSize(rows, columns, drawnArea(rows, columns));
  enter();
  checkSize(true);
}

TerminalDevice::~TerminalDevice() {
  leave();
  if (output_ >= 0) {
    close(output_);
  }
}

void TerminalDevice::enter() {
  tcsetattr(STDIN_FILENO, TCSANOW, &gameMode_);
  signals_.armCrashRestore(STDOUT_FILENO, restoreText(), shellMode_);
  left_ = false;
  writer_.forget();
  writer_.append(terminfoString("smcup"));
  writer_.append(terminfoString("smkx"));
  writer_.showCursor(false);
}

std::string TerminalDevice::restoreText() const {
  return writer_.attributesReset() + terminfoString("cnorm") +
         resetCursorShape_ + writer_.cursorColorReset() +
         terminfoString("rmkx") + terminfoString("rmcup");
}

void TerminalDevice::send() {
  writeOut(writer_.output());
  writer_.clearOutput();
}

void TerminalDevice::writeOut(std::string_view text) {
  // The terminal may take nothing for as long as it likes (a window that
  // is not read, a flow stop): the signals that came meanwhile are taken
  // for the next wait, and one that ends the game ends the writing too.
  // On a description that does not block a write is tried at once, and
  // waited for only when the terminal is full; on standard output's own,
  // every write waits to be sure of room first.
  const int fd = output_ >= 0 ? output_ : STDOUT_FILENO;
  bool room = output_ >= 0;
  while (!text.empty()) {
    if (room) {
      // On standard output's own description this blocks no longer than
      // until a signal comes, once some of the text is in.
      const ssize_t written = write(fd, text.data(), text.size());
      if (written >= 0) {
        text.remove_prefix(static_cast<std::size_t>(written));
        room = output_ >= 0;
        continue;
      }
      if (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK) {
        return;
      }
      room = errno == EINTR;
      continue;
    }
    pollfd fds[2] = {{fd, POLLOUT, 0}, {signals_.fd(), POLLIN, 0}};
    const int ready = poll(fds, 2, endingSignal_ != 0 ? kLastWordsMs : -1);
    if (ready < 0 && errno == EINTR) {
      continue;
    }
    if (ready <= 0) {
      return;
    }
    if ((fds[1].revents & POLLIN) != 0) {
      for (const TakenSignal& taken : signals_.take()) {
        if (TerminalSignals::ends(taken.signal) && endingSignal_ == 0) {
          endingSignal_ = taken.signal;
          return;
        }
        signalsTaken_.push_back(taken);
      }
    }
    if ((fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) {
      return;
    }
    room = (fds[0].revents & POLLOUT) != 0;
  }
}

void TerminalDevice::ringBell() {
  const std::string bell = terminfoString("bel");
  writer_.append(bell.empty() ? "\a" : bell);
  send();
}

void TerminalDevice::putCursorShape(CursorShape shape) {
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
  writer_.append(terminfoFormat(setCursorShape_, parameter));
}

void TerminalDevice::present(const Screen& screen) {
  if (!fits_ || left_) {
    return;
  }
  const std::optional<PageLayout> layout =
      pageLayout(writer_.rows(), writer_.columns(), screen.cursorRow());
  if (!layout) {
    return;
  }
  if (!layout_ || layout->top != layout_->top ||
      layout->left != layout_->left || layout->rows != layout_->rows) {
    // A new size: everything is drawn afresh.
    layout_ = layout;
    clear();
  }
  // Where the page scrolled, the terminal scrolls its rows too rather than
  // have them written again, and the rows are looked at afresh.
  const int scrolled = rowsScrolled(screen, *layout);
  if (scrolled > 0) {
    writer_.scrollUp(layout->top, layout->top + layout->rows - 1, scrolled);
  }
  if (scrolled > 0 || layout->firstRow != layout_->firstRow) {
    drawnPage_ = nullptr;
  }
  layout_ = layout;
  if (!screen.cursorVisible()) {
    writer_.showCursor(false);
  }
  // A page cleared is cleared on the terminal too, not overwritten cell by
  // cell: a screen reader reading the terminal then gets the next page as
  // new text, whole, rather than as changes to the rows of the last one.
  const bool blank = pageIsBlank(screen);
  if (blank && !pageBlank_) {
    clear();
  }
  pageBlank_ = blank;
  drawWordsBelow(screen);
  drawRows(screen);
  if (screen.cursorVisible()) {
    showCursor(screen);
  }
  send();
}

ShownCell TerminalDevice::shownCell(const Screen& screen,
                                    int row,
                                    int column) const {
  ShownCell cell = view_.cell(screen, row, column);
  if (drawsBlink_ && cell.color.blinks()) {
    cell.color = cell.color.color;
    if (!charactersShown_) {
      cell.character = U' ';
    }
  }
  return cell;
}

void TerminalDevice::drawRows(const Screen& screen) {
  // A row whose change count is what it was when last drawn still shows
  // as drawn; of the others the writer writes only the cells that differ
  // from what the terminal shows: an echoed key costs one cell.
  const BlinkPhase phase = blinkPhaseAt(audio_.now());
  const bool shown = !drawsBlink_ || phase.charactersShown;
  // A new phase of the blink is looked at afresh: the writer writes only
  // the cells that come out otherwise, the blinking ones.
  const bool known = drawnPage_ == &screen && shown == charactersShown_;
  charactersShown_ = shown;
  // Only the text mode's cursor blinks; the graphics mode's is steady.
  blinkingCursor_ = drawsCursor_ && screen.cursorVisible() &&
                    screen.mode() == ScreenMode::TextMode;
  blinkingPage_ =
      (drawsBlink_ && blinks(screen)) || blinkingCursor_ ? &screen : nullptr;
  const bool mark = rowsOutOfViewShow(*layout_, screen, view_);
  // In words the picture's line stands on its row whatever the row does.
  const bool wordsChanged = view_.pictures() == PictureStyle::Words &&
                            screen.pictureDescription() != drawnDescription_;
  if (wordsChanged) {
    drawnDescription_ = screen.pictureDescription();
  }
  const int lastRow = layout_->lastRow();
  // Where the terminal's cursor keeps a colour of its own, which may be
  // the page's black, the cell under it keeps the terminal's background,
  // on which that colour shows; the cell it left gets the page's again.
  // Where the game draws the cursor itself, its cell shows it while lit
  // and the page's cell in between; the cell it left gets the page's back.
  std::optional<PageCell> cursorCell;
  if (screen.cursorVisible() && (drawsCursor_ || !writer_.setsCursorColor())) {
    cursorCell = cursorCellOf(screen);
  }
  const bool cursorLit = !blinkingCursor_ || phase.cursorShown;
  const auto put = [&](int row, int column) {
    const bool markCell = mark && row == lastRow && column == Screen::kColumns;
    const bool underCursor = cursorCell == PageCell{row, column};
    ShownCell cell =
        markCell ? view_.outOfViewMark() : shownCell(screen, row, column);
    if (underCursor && drawsCursor_ && cursorLit) {
      cell = drawnCursor(screen);
    }
    writer_.put(
        layout_->terminalRow(row), layout_->terminalColumn(column), cell,
        underCursor && !drawsCursor_ ? Background::Terminal : Background::Page);
  };
  if (cursorCell_ && cursorCell_ != cursorCell &&
      layout_->shows(cursorCell_->row)) {
    put(cursorCell_->row, cursorCell_->column);
  }
  cursorCell_ = cursorCell;
  for (int row = layout_->firstRow; row <= lastRow; ++row) {
    std::uint32_t& drawn = drawnChanges_[static_cast<std::size_t>(row - 1)];
    const std::uint32_t changes = screen.rowChanges(row);
    if (known && changes == drawn &&
        !(wordsChanged && row == PageView::kWordsRow)) {
      continue;
    }
    for (int column = 1; column <= Screen::kColumns; ++column) {
      put(row, column);
    }
    drawn = changes;
  }
  // The mark comes and goes with the rows out of view, whatever its own
  // row does.
  put(lastRow, Screen::kColumns);
  if (cursorCell && layout_->shows(cursorCell->row)) {
    put(cursorCell->row, cursorCell->column);
  }
  drawnPage_ = &screen;
}

TerminalDevice::PageCell TerminalDevice::cursorCellOf(const Screen& screen) {
  // In the pending-wrap column the cursor shows on column 80.
  return PageCell{std::clamp(screen.cursorRow(), 1, Screen::kRows),
                  std::clamp(screen.cursorColumn(), 1, Screen::kColumns)};
}

ShownCell TerminalDevice::drawnCursor(const Screen& screen) const {
  // The text mode's underline and half block; the graphics mode's
  // inverted cell and its lower half, as blocks in the bitmap's white.
  const bool unicode = view_.unicode();
  const bool insert = screen.cursorInsertShape();
  if (screen.mode() == ScreenMode::GraphicsMode) {
    return ShownCell{insert    ? (unicode ? U'\u2584' : U'_')
                     : unicode ? U'\u2588'
                               : U'#',
                     PageView::kGraphicsColor.color};
  }
  return ShownCell{insert    ? (unicode ? U'\u2584' : U'#')
                   : unicode ? U'\u2581'
                             : U'_',
                   screen.color().color};
}

void TerminalDevice::showCursor(const Screen& screen) {
  const PageCell cell = cursorCellOf(screen);
  writer_.placeCursor(layout_->terminalRow(cell.row),
                      layout_->terminalColumn(cell.column));
  if (drawsCursor_) {
    writer_.showCursor(false);
    return;
  }
  const bool insert = screen.cursorInsertShape();
  // The cursor takes the colour that a key typed there is written in (in
  // the graphics mode the bitmap's white), not one left in its cell from
  // an earlier page; it stays the same all through a read, so an echoed
  // key still costs only its character.
  if (screen.mode() == ScreenMode::GraphicsMode) {
    putCursorShape(insert ? CursorShape::SteadyUnderline
                          : CursorShape::SteadyBlock);
    writer_.setCursorColor(PageView::kGraphicsColor.color);
  } else {
    putCursorShape(insert ? CursorShape::Block : CursorShape::Underline);
    writer_.setCursorColor(screen.color().color);
  }
  writer_.showCursor(true);
}

int TerminalDevice::rowsScrolled(const Screen& screen,
                                 const PageLayout& layout) const {
  // Only text moves up as it scrolls; a drawing is drawn.
  constexpr int kMostScrolled = 4;
  if (screen.mode() != ScreenMode::TextMode || &screen != drawnPage_) {
    return 0;
  }
  // With the view where it was, a scroll changes every row; where one row
  // changed at most, the rows still in place outnumber any moved.
  if (layout.firstRow == layout_->firstRow) {
    int changed = 0;
    for (int row = 1; row <= Screen::kRows; ++row) {
      changed += screen.rowChanges(row) !=
                         drawnChanges_[static_cast<std::size_t>(row - 1)]
                     ? 1
                     : 0;
    }
    if (changed < 2) {
      return 0;
    }
  }
  // The view's rows as the terminal would show them now; only rows with
  // something on them count.
  std::array<std::array<ShownCell, Screen::kColumns>, Screen::kRows> cells;
  std::array<bool, Screen::kRows> shows{};
  for (int at = 0; at < layout.rows; ++at) {
    auto& row = cells[static_cast<std::size_t>(at)];
    for (int column = 1; column <= Screen::kColumns; ++column) {
      row[static_cast<std::size_t>(column - 1)] =
          view_.cell(screen, layout.firstRow + at, column);
    }
    shows[static_cast<std::size_t>(at)] = std::any_of(
        row.begin(), row.end(),
        [](const ShownCell& cell) { return cell.character != U' '; });
  }
  // Whether the row `at` rows down the view is on the terminal already,
  // `scrolled` rows further down.
  const auto moved = [&](int at, int scrolled) {
    const auto index = static_cast<std::size_t>(at);
    return shows[index] &&
           writer_.shows(layout.top + at + scrolled, layout.left, cells[index]);
  };
  const auto rowsMoved = [&](int scrolled) {
    int count = 0;
    for (int at = 0; at + scrolled < layout.rows; ++at) {
      count += moved(at, scrolled) ? 1 : 0;
    }
    return count;
  };
  const int still = rowsMoved(0);
  int best = 0;
  int bestRows = still + 1;  // a scroll must save more than a row
  for (int scrolled = 1; scrolled <= kMostScrolled; ++scrolled) {
    const int count = rowsMoved(scrolled);
    if (count > bestRows) {
      best = scrolled;
      bestRows = count;
    }
  }
  return best;
}

void TerminalDevice::drawWordsBelow(const Screen& screen) {
  // Only the whole page has a row below it, and in words the picture's
  // line stands on the page already.
  const int row = layout_->top + layout_->rows;
  if (layout_->rows < Screen::kRows || row >= writer_.rows() ||
      view_.pictures() == PictureStyle::Words) {
    return;
  }
  const std::string& description = screen.pictureDescription();
  if (description == wordsBelow_) {
    return;
  }
  wordsBelow_ = description;
  std::string text = description.empty() ? std::string()
                                         : pictureLine(description);
  if (!text.empty() && text.back() == '\n') {
    text.pop_back();
  }
  // ASCII words, cut to the page's width; the rest of the row blank.
  for (int column = 1; column <= Screen::kColumns; ++column) {
    const std::size_t at = static_cast<std::size_t>(column - 1);
    const char32_t character =
        at < text.size() ? static_cast<unsigned char>(text[at]) : U' ';
    writer_.put(row, layout_->terminalColumn(column),
                ShownCell{character, Color::LightGrey});
  }
}

void TerminalDevice::clear() {
  writer_.clear();
  wordsBelow_.clear();
  drawnPage_ = nullptr;
  cursorCell_.reset();
}

TerminalArea TerminalDevice::drawnArea(int rows, int columns) {
  if (const std::optional<PageLayout> layout = pageLayout(rows, columns, 1)) {
    // The page and a frame of a cell round it, where there is room: on a
    // terminal that clears to its own background the page stands in black
    // with a margin, not flush against that background.
    return TerminalArea{layout->top - 1, layout->left - 1, layout->rows + 2,
                        Screen::kColumns + 2};
  }
  const int lines = static_cast<int>(std::size(kTooSmall));
  int widest = 0;
  for (const std::string_view text : kTooSmall) {
    widest = std::max(widest, static_cast<int>(text.size()));
  }
  const int width = std::min(widest, columns);
  return TerminalArea{(rows - lines) / 2, (columns - width) / 2, lines, width};
}

void TerminalDevice::showTooSmall() {
  writer_.showCursor(false);
  writer_.clear();
  // Each line centred, as far as the terminal is wide.
  const TerminalArea& area = writer_.area();
  for (int line = 0; line < area.rows; ++line) {
    const std::string_view text = kTooSmall[line];
    const int width = std::min(static_cast<int>(text.size()), area.columns);
    writer_.putPlain(area.top + line, (writer_.columns() - width) / 2,
                     text.substr(0, static_cast<std::size_t>(width)));
  }
  send();
}

void TerminalDevice::checkSize(bool force) {
  winsize size{};
  int rows = writer_.rows();
  int columns = writer_.columns();
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 &&
      size.ws_col > 0 && (size.ws_row != rows || size.ws_col != columns)) {
    rows = size.ws_row;
    columns = size.ws_col;
  } else if (!force) {
    return;
  }
  // The page is the truth: everything the terminal showed is drawn anew
  // from it, since a shrink has cut off whatever fell outside.
  writer_.setSize(rows, columns, drawnArea(rows, columns));
  fits_ = pageLayout(rows, columns, 1).has_value();
  layout_.reset();
  if (force) {
    writer_.forget();
    cursorShape_ = CursorShape::Unknown;
  }
  if (!fits_) {
    showTooSmall();
  } else if (page() != nullptr) {
    present(*page());
  } else {
    clear();
    send();
  }
}

void TerminalDevice::suspend() {
  leave();
  signals_.stopProcess();
  // Continued: the game takes the terminal again as it had it.
  enter();
  checkSize(true);
}

void TerminalDevice::handleSignals() {
  if (endingSignal_ != 0) {
    throw SignalEnd{endingSignal_};
  }
  // Those taken while the output waited come first.
  std::vector<TakenSignal> signals = std::move(signalsTaken_);
  signalsTaken_.clear();
  const std::vector<TakenSignal> more = signals_.take();
  signals.insert(signals.end(), more.begin(), more.end());
  for (const TakenSignal& taken : signals) {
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
        enter();
        checkSize(true);
        break;
      default:
        throw SignalEnd{signal};
    }
  }
}

void TerminalDevice::takeEvents() {
  for (const TerminalEvent& event : events_) {
    switch (event.type) {
      case TerminalEvent::Type::Key:
        keys_.push_back(event.key);
        break;
      case TerminalEvent::Type::Suspend:
        suspend();
        break;
    }
  }
  events_.clear();
}

bool TerminalDevice::readInput() {
  const ssize_t count = read(STDIN_FILENO, input_.data(), input_.size());
  if (count < 0) {
    return errno == EINTR || errno == EAGAIN;
  }
  if (count == 0) {
    return false;  // the line's end of file: the terminal hung up
  }
  decoder_.decode(std::span(input_).first(static_cast<std::size_t>(count)),
                  events_);
  if (decoder_.holding()) {
    lastInput_ = SteadyClock::now();
  }
  takeEvents();
  return true;
}

bool TerminalDevice::waitForInput(int timeoutMs) {
  if (endingSignal_ != 0 || !signalsTaken_.empty()) {
    handleSignals();
    return true;
  }
  // A key sequence begun waits a little for its rest, and no longer.
  if (decoder_.holding()) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(
        lastInput_ + kEscapeDelay - SteadyClock::now());
    if (left.count() <= 0) {
      decoder_.finish(events_);
      takeEvents();
      return true;
    }
    const int escapeMs = static_cast<int>(left.count());
    timeoutMs = timeoutMs < 0 ? escapeMs : std::min(timeoutMs, escapeMs);
  }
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
  if ((fds[0].revents & POLLIN) != 0) {
    return readInput();
  }
  return (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) == 0;
}

std::optional<Key> TerminalDevice::waitKey(Nanos deadline) {
  bool looked = false;
  for (;;) {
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
    // The blinking the game draws itself wakes it at each change.
    Nanos until = deadline;
    if (blinkingPage_ != nullptr) {
      until = std::min(until, nextBlinkEdge(now, true, blinkingCursor_));
    }
    // A deadline already past only looks at what has come.
    int timeoutMs = now >= until ? 0 : -1;
    if (now < until && until != kForever) {
      const auto left =
          std::chrono::ceil<std::chrono::milliseconds>(until - now);
      timeoutMs =
          static_cast<int>(std::clamp<std::int64_t>(left.count(), 1, INT_MAX));
    }
    if (!waitForInput(timeoutMs)) {
      throw SignalEnd{SIGHUP};
    }
    if (blinkingPage_ != nullptr && until < deadline && audio_.now() >= until) {
      present(*blinkingPage_);
    }
    looked = true;
  }
}

void TerminalDevice::leave() {
  if (left_) {
    return;
  }
  left_ = true;
  blinkingPage_ = nullptr;
  if (cursorShape_ != CursorShape::Unknown) {
    writer_.append(resetCursorShape_);
  }
  cursorShape_ = CursorShape::Unknown;
  writer_.resetCursorColor();
  // The shell's prompt comes on the bottom row, where a terminal without
  // a screen of the game's own has the page above it.
  writer_.append(writer_.attributesReset());
  writer_.showCursor(true);
  writer_.placeCursor(writer_.rows() - 1, 0);
  writer_.append(terminfoString("rmkx"));
  writer_.append(terminfoString("rmcup"));
  send();
  writer_.forget();
  tcsetattr(STDIN_FILENO, TCSADRAIN, &shellMode_);
  signals_.disarmCrashRestore();
}

void TerminalDevice::afterProgram(const Screen& page, const RunResult& result) {
  // After a hang-up nobody is there to see the page.
  const bool showPage = result.signal != SIGHUP && result.fault.empty();
  std::string text;
  if (showPage) {
    ColorCodes codes = writer_.colorCodes();
    // Left to the terminal, the blink would be its grey background.
    if (drawsBlink_) {
      codes.blink.clear();
    }
    text = finalPageText(page, view_, codes);
  }
  leave();
  std::fflush(stdout);
  writeOut(text);
}

}  // namespace orvak
