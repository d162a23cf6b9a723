#include "platform/terminal/TerminalDevice.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>

#include "platform/OutputFile.h"
#include "platform/core/Color.h"
#include "platform/page/Blink.h"
#include "platform/terminal/FinalPage.h"
#include "platform/terminal/PollTimeout.h"
#include "platform/terminal/TerminalSignals.h"
#include "platform/terminal/TerminfoEntry.h"
#include "platform/terminal/TypedText.h"

namespace orvak {

namespace {

// The steady clock, for the key decoder's Esc deadline.
Nanos steadyNow() {
  return std::chrono::duration_cast<Nanos>(
      std::chrono::steady_clock::now().time_since_epoch());
}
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
      presenter_(terminfoDrawingStrings(), view, terminfoLooks()),
      writer_(presenter_.writer()),
      shellMode_(shellMode),
      gameMode_(gameModeOf(shellMode)),
      output_(openOutput()) {
  // The entry's size, until the terminal tells its own.
  const int rows = terminfoNumber("lines");
  const int columns = terminfoNumber("cols");
  writer_.setSize(rows, columns, TerminalPresenter::drawnArea(rows, columns));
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
  // What the shell cannot do without first: its own screen, a cursor to
  // see; then the cursor's colour and shape, the keypad, the attributes.
  return terminfoString("rmcup") + terminfoString("cnorm") +
         writer_.cursorColorReset() + presenter_.looks().resetShape +
         terminfoString("rmkx") + writer_.attributesReset();
}

void TerminalDevice::send() {
  writeOut(writer_.output());
  writer_.clearOutput();
}

void TerminalDevice::writeOut(std::string_view text) {
  // The terminal may take nothing for as long as it likes (a window that
  // is not read, a flow stop): the signals that came meanwhile are taken
  // for the next wait, and one that ends the game ends the writing too.
  const int fd = output_ >= 0 ? output_ : STDOUT_FILENO;
  for (;;) {
    const WriteOutcome outcome = writeBytes(
        fd, text, {signals_.fd(), endingSignal_ != 0 ? kLastWordsMs : -1});
    text.remove_prefix(outcome.bytes);
    if (!outcome.signalled || !keepSignals()) {
      return;
    }
  }
}

bool TerminalDevice::keepSignals() {
  for (const TakenSignal& taken : signals_.take()) {
    if (TerminalSignals::ends(taken.signal) && endingSignal_ == 0) {
      endingSignal_ = taken.signal;
      return false;
    }
    signalsTaken_.push_back(taken);
  }
  return true;
}

void TerminalDevice::ringBell() {
  const std::string bell = terminfoString("bel");
  writer_.append(bell.empty() ? "\a" : bell);
  send();
}

void TerminalDevice::present(const Screen& screen) {
  page_ = &screen;
  if (!presenter_.fits() || left_) {
    return;
  }
  if (presenter_.present(screen, audio_.now())) {
    send();
  }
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
  presenter_.resize(rows, columns, force);
  if (!presenter_.fits()) {
    presenter_.showTooSmall();
    send();
  } else if (page_ != nullptr) {
    present(*page_);
  } else {
    presenter_.clear();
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
                  steadyNow(), events_);
  takeEvents();
  return true;
}

bool TerminalDevice::waitForInput(int timeoutMs) {
  if (endingSignal_ != 0 || !signalsTaken_.empty()) {
    handleSignals();
    return true;
  }
  // A key sequence begun waits a little for its rest, and no longer.
  const Nanos now = steadyNow();
  if (decoder_.expire(now, events_)) {
    takeEvents();
    return true;
  }
  if (const Nanos deadline = decoder_.deadline(); deadline != kForever) {
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - now);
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
  if (page_ == nullptr) {
    page_ = &Screen::blank();
  }
  bool looked = false;
  for (;;) {
    // While the window is too small the game holds; keys typed meanwhile
    // are kept for it. Break alone goes through at once, and after it the
    // key its notice waits for, so that a player who cannot make the
    // window larger can still leave.
    while (!presenter_.fits() && !breakTaken_) {
      if (const std::optional<Key> key = takeBreakAhead(keys_)) {
        breakTaken_ = true;
        return key;
      }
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
    const Nanos until = std::min(deadline, presenter_.nextBlinkEdge(now));
    if (!waitForInput(pollTimeoutMs(now, until))) {
      throw SignalEnd{SIGHUP};
    }
    const Screen* blinking = presenter_.blinkingPage();
    if (blinking != nullptr && until < deadline && audio_.now() >= until) {
      present(*blinking);
    }
    looked = true;
  }
}

void TerminalDevice::leave() {
  if (left_) {
    return;
  }
  left_ = true;
  presenter_.release();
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
  page_ = nullptr;
  // After a hang-up nobody is there to see the page.
  const bool showPage = result.signal != SIGHUP && result.fault.empty();
  std::string text;
  if (showPage) {
    text = finalPageText(page, view_, presenter_.finalPageCodes());
  }
  leave();
  std::fflush(stdout);
  writeOut(text);
}

}  // namespace orvak
