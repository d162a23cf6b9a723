#include "platform/terminal/PlainDevice.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <string>

#include "platform/terminal/KeyDecoder.h"
#include "platform/terminal/TerminalSignals.h"
#include "platform/text/CodePage437.h"

namespace orvak {

namespace {

constexpr std::size_t kReadBytes = 4096;
constexpr std::string_view kOutputLost =
    "cannot write the page to standard output";
// Keys the game may hold typed ahead while it does not wait for one, as the
// PC's keyboard buffer held 15; the rest wait in the input, none lost.
constexpr int kTypeAheadKeys = 15;

// Whether the lines typed already show where the output goes: input from a
// terminal in its own line mode that shows what is typed (an unknown or
// dumb terminal, left as the shell had it), and output to a terminal too.
// Output to a pipe or a file gets the typed lines from the transcript.
bool typedLinesShown(int inputFd, int outputFd) {
  termios mode{};
  return isatty(inputFd) != 0 && isatty(outputFd) != 0 &&
         tcgetattr(inputFd, &mode) == 0 && (mode.c_lflag & ECHO) != 0 &&
         (mode.c_lflag & ICANON) != 0;
}

}  // namespace

PlainDevice::PlainDevice(AudioOutput& audio,
                         TerminalSignals& signals,
                         const CodePage437& codePage,
                         const PageView& view,
                         int inputFd,
                         int outputFd)
    : audio_(audio),
      signals_(signals),
      codePage_(codePage),
      transcript_(view),
      inputFd_(inputFd),
      outputFd_(outputFd),
      bellToTerminal_(isatty(STDERR_FILENO) != 0),
      inputEchoed_(typedLinesShown(inputFd, outputFd)) {}

void PlainDevice::write(std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(outputFd_, text.data(), text.size());
    if (written > 0) {
      text.remove_prefix(static_cast<std::size_t>(written));
      continue;
    }
    const int error = written < 0 ? errno : EIO;
    if (error == EINTR) {
      continue;
    }
    if (error == EAGAIN) {
      // An output left without blocking by whoever opened it: wait for
      // room, as a blocking write would.
      pollfd output{outputFd_, POLLOUT, 0};
      poll(&output, 1, -1);
      continue;
    }
    if (error == EPIPE) {
      // Nobody reads on: the game ends by the SIGPIPE that came with it,
      // unless the program was started with it ignored.
      handleSignals();
    }
    throw OutputLost{std::string(kOutputLost) + ": " + std::strerror(error)};
  }
}

void PlainDevice::present(const Screen& page) {
  page_ = &page;
  write(transcript_.update(page, false));
}

void PlainDevice::afterProgram(const Screen& page, const RunResult& result) {
  page_ = nullptr;
  // After a hang-up nobody reads on; after a fault the message says it.
  if (result.signal != SIGHUP && result.fault.empty()) {
    write(transcript_.finish(page));
  }
}

void PlainDevice::ringBell() {
  // A transcript holds no control codes; a person at a terminal still
  // hears the bell.
  if (bellToTerminal_) {
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, "\a", 1);
  }
}

void PlainDevice::handleSignals() {
  for (const TakenSignal& taken : signals_.take()) {
    const int signal = taken.signal;
    if (signal == SIGINT && taken.typed) {
      // Ctrl+C at a terminal in its own line mode is the terminal's
      // interrupt: to the game it is Break, as in the full-screen page.
      keys_.push_back(Key::of(KeyCode::Break));
      continue;
    }
    if (TerminalSignals::ends(signal)) {
      throw SignalEnd{signal};
    }
    if (signal == SIGTSTP) {
      // Ctrl+Z at a terminal in its own line mode: stop as asked.
      signals_.stopProcess();
    }
  }
}

void PlainDevice::decode(char32_t character, bool malformed) {
  // Lines may end in CR LF; the LF after a CR is the same Enter.
  const bool afterCarriageReturn = afterCarriageReturn_;
  afterCarriageReturn_ = !malformed && character == U'\r';
  if (malformed) {
    // No character of the input's set: the byte stands for itself, as a
    // byte of the page would.
    if (character >= 0x20 && character != 0x7F) {
      keys_.push_back(Key::typed(static_cast<std::uint8_t>(character)));
    }
    return;
  }
  switch (character) {
    case U'\r':
    case U'\n':
      if (character == U'\n' && afterCarriageReturn) {
        return;
      }
      keys_.push_back(Key::of(KeyCode::Enter));
      if (inputEchoed_) {
        transcript_.typedRowShown();
      }
      return;
    case kBreakByte:
      keys_.push_back(Key::of(KeyCode::Break));
      return;
    case kPauseByte:
      keys_.push_back(Key::of(KeyCode::Pause));
      return;
    case U'\t':
      keys_.push_back(Key::of(KeyCode::Tab));
      return;
    case 8:
    case 127:
      keys_.push_back(Key::of(KeyCode::Backspace));
      return;
    case 27:
      keys_.push_back(Key::of(KeyCode::Escape));
      return;
    default:
      break;
  }
  if (character < 0x20) {
    keys_.push_back(Key::typed(static_cast<std::uint8_t>(character)));
    return;
  }
  const std::optional<std::uint8_t> byte = codePage_.byteOf(character);
  if (byte && *byte >= 0x20 && *byte != 127) {
    keys_.push_back(Key::typed(*byte));
  } else {
    keys_.push_back(Key::of(KeyCode::NoCharacter));
  }
}

void PlainDevice::readInput() {
  for (;;) {
    char bytes[kReadBytes];
    const ssize_t got = read(inputFd_, bytes, sizeof bytes);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got < 0 && errno == EAGAIN) {
      return;
    }
    if (got <= 0) {
      endOfInput_ = true;
      return;
    }
    for (ssize_t i = 0; i < got; ++i) {
      decoded_.clear();
      typedText_.feed(static_cast<std::uint8_t>(bytes[i]), decoded_);
      for (const TypedTextDecoder::Output& output : decoded_) {
        decode(output.character, output.malformed);
      }
    }
    return;
  }
}

std::optional<Key> PlainDevice::takeKey(bool room) {
  if (room) {
    if (keys_.empty()) {
      return std::nullopt;
    }
    const Key key = keys_.front();
    keys_.pop_front();
    return key;
  }
  // With the keyboard buffer full only Break goes through, ahead of the
  // keys typed before it, which it throws away anyway.
  const auto breakKey =
      std::find(keys_.begin(), keys_.end(), Key::of(KeyCode::Break));
  if (breakKey == keys_.end()) {
    return std::nullopt;
  }
  keys_.erase(keys_.begin(), breakKey + 1);
  return Key::of(KeyCode::Break);
}

std::optional<Key> PlainDevice::waitKey(Nanos deadline) {
  if (page_ == nullptr) {
    page_ = &Screen::blank();
  }
  const bool forever = deadline == kForever;
  if (forever) {
    // The game waits for a key, so it holds none typed ahead.
    keysAhead_ = 0;
  }
  bool promptShown = false;
  bool looked = false;
  for (;;) {
    handleSignals();
    const bool room = forever || keysAhead_ < kTypeAheadKeys;
    if (const std::optional<Key> key = takeKey(room)) {
      keysAhead_ += forever ? 0 : 1;
      return key;
    }
    if (forever && !promptShown) {
      // The game waits for the player: the row typed on so far goes out.
      write(transcript_.update(*page_, true));
      promptShown = true;
    }
    if (endOfInput_ && keys_.empty() && forever) {
      // No more keys will come: the read ends as Break does.
      return Key::of(KeyCode::Break);
    }
    const Nanos now = audio_.now();
    if (now >= deadline && looked) {
      return std::nullopt;
    }
    // A deadline already past only looks at what has come.
    int timeoutMs = now >= deadline ? 0 : -1;
    if (now < deadline && !forever) {
      const auto left =
          std::chrono::ceil<std::chrono::milliseconds>(deadline - now);
      timeoutMs =
          static_cast<int>(std::clamp<std::int64_t>(left.count(), 1, INT_MAX));
    }
    // The input is read a block at a time, and only once the keys of the
    // last block are taken: input without end (a program that types for
    // ever) waits in its pipe until the game gets to it.
    const bool readMore = !endOfInput_ && keys_.empty();
    pollfd fds[2] = {{readMore ? inputFd_ : -1, POLLIN, 0},
                     {signals_.fd(), POLLIN, 0}};
    poll(fds, 2, timeoutMs);
    looked = true;
    if ((fds[0].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) != 0) {
      readInput();
    }
  }
}

}  // namespace orvak
